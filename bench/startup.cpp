// Start-up time: from the start of the process to the login window shown, against a minimal
// Qt Widgets window started the same way in the same run. Also the same two in-process, where
// only the program's own work (the screen set and the login window) differs.
// Runs headless: QT_QPA_PLATFORM=offscreen unless another platform is set.
#include "shell/Applicazione.h"
#include "shell/Password.h"
#include "shell/Schermate.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {
constexpr int kProcessRuns = 9;
constexpr int kInProcessRuns = 31;

void waitUntilExposed(QWidget *window)
{
    window->show();
    while (!window->windowHandle() || !window->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Child mode: start as the program does, report once the window is on screen, leave.
int child(int argc, char **argv, bool program)
{
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    Applicazione app(argc, argv);
    if (program) {
        installItalian(app);
        Schermate set;
        waitUntilExposed(set.frmPassword);
        std::puts("shown");
    } else {
        QWidget window;
        window.resize(388, 405);
        waitUntilExposed(&window);
        std::puts("shown");
    }
    std::fflush(stdout);
    return 0;
}

double processStartToShown(const QString &mode)
{
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), mode});
    if (!process.waitForReadyRead(60000))
        qFatal("the child process did not show its window");
    const double ms = timer.nsecsElapsed() / 1e6;
    process.waitForFinished(60000);
    return ms;
}

double timeOnce(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

void report(const char *what, const std::vector<double> &program, const std::vector<double> &floor)
{
    const double p = median(program), f = median(floor);
    std::printf("%-44s program %8.2f ms   minimal window %8.2f ms   ratio %5.2f   (medians of %zu)\n", what, p, f,
                p / f, program.size());
}
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && qstrcmp(argv[1], "--child") == 0)
        return child(argc, argv, qstrcmp(argv[2], "program") == 0);

    Applicazione app(argc, argv);
    installItalian(app);

    std::vector<double> program, floor;
    for (int i = 0; i < kProcessRuns; ++i) {
        // Interleaved, so that a busy moment of the machine hits both alike.
        program.push_back(processStartToShown(QStringLiteral("program")));
        floor.push_back(processStartToShown(QStringLiteral("baseline")));
    }
    report("process start to window shown", program, floor);

    program.clear();
    floor.clear();
    for (int i = 0; i < kInProcessRuns; ++i) {
        program.push_back(timeOnce([] {
            auto set = std::make_unique<Schermate>();
            waitUntilExposed(set->frmPassword);
        }));
        floor.push_back(timeOnce([] {
            QWidget window;
            window.resize(388, 405);
            waitUntilExposed(&window);
        }));
    }
    report("in process: screen set and login shown", program, floor);
    return 0;
}
