// Start-up: from the start of the process to the login's first paint, against a bare Qt Widgets
// window holding one QLineEdit (so that both pay for the font database), started the same way in
// the same run; and the resident memory of each at that moment. The program is started as users
// start it, with "--diagnosi", which reports as soon as the login is painted. Runs offscreen,
// and on the X display too when DISPLAY is set (for example under Xvfb).
//   startup [path of the program ...]   (default: the program of this build; give an installed
//                                        folder's program to measure that, or several programs,
//                                        for example an older build, to compare them in one run)
#include "Misure.h"
#include "ui/ScreenBase.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>

namespace {
constexpr int kProcessRuns = 15;

// The floor: a bare window with one edit, reporting its first paint as the program does.
int bareWindow(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    QApplication app(argc, argv);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLineEdit);
    window.resize(388, 405);
    whenFirstPainted(&window, [] {
        std::printf("schermata: finestra vuota\nmemoria residente: %.1f MB\n", Misure::statusMB("VmRSS"));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    window.show();
    return app.exec();
}

struct Start
{
    double ms;
    double residentMB;
};

// Starts a process and times it to its first line (the first paint); the second line holds the
// resident memory at that moment.
Start startToFirstPaint(const QString &program, const QStringList &arguments, const QString &platform)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    process.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    if (!process.waitForReadyRead(60000))
        qFatal("%s did not report its first paint", qPrintable(program));
    const double ms = timer.nsecsElapsed() / 1e6;
    process.waitForFinished(60000);
    double residentMB = 0;
    for (const QByteArray &line : process.readAllStandardOutput().split('\n'))
        if (line.startsWith("memoria residente: "))
            residentMB = line.mid(19).split(' ').front().toDouble();
    return {ms, residentMB};
}

void compareStarts(const QStringList &programs, const QString &platform)
{
    std::vector<std::vector<double>> programMs(programs.size()), programMB(programs.size());
    std::vector<double> floorMs, floorMB;
    for (int i = 0; i < kProcessRuns; ++i) {
        // Interleaved, so that a busy moment of the machine hits all alike.
        for (qsizetype k = 0; k < programs.size(); ++k) {
            const Start p = startToFirstPaint(programs.at(k), {QStringLiteral("--diagnosi")}, platform);
            programMs[k].push_back(p.ms);
            programMB[k].push_back(p.residentMB);
        }
        const Start f = startToFirstPaint(QCoreApplication::applicationFilePath(), {QStringLiteral("--finestra-vuota")},
                                          platform);
        floorMs.push_back(f.ms);
        floorMB.push_back(f.residentMB);
    }
    const double f = Misure::median(floorMs);
    for (qsizetype k = 0; k < programs.size(); ++k) {
        const double p = Misure::median(programMs[k]);
        std::printf("%-9s %s\n", qPrintable(platform), qPrintable(programs.at(k)));
        std::printf("%-9s start to first paint: program %7.2f ms   bare window %7.2f ms   ratio %5.2f   (medians of "
                    "%d)\n",
                    qPrintable(platform), p, f, p / f, kProcessRuns);
        std::printf("%-9s resident at first paint: program %6.1f MB   bare window %6.1f MB\n", qPrintable(platform),
                    Misure::median(programMB[k]), Misure::median(floorMB));
    }
}
}

int main(int argc, char **argv)
{
    if (argc == 2 && qstrcmp(argv[1], "--finestra-vuota") == 0)
        return bareWindow(argc, argv);

    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    QStringList programs = app.arguments().mid(1);
    if (programs.isEmpty())
        programs << QStringLiteral(CHIAVARO_PROGRAM);

    compareStarts(programs, QStringLiteral("offscreen"));
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        compareStarts(programs, QStringLiteral("xcb"));
    return 0;
}
