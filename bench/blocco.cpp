// The lock and the unlock of a session left alone: from lock() to the login painted, and from
// the right password to the password editor painted again, against the floor of hiding a bare
// window with one edit and showing another until it is painted, in the same run. Headless by
// default; QT_QPA_PLATFORM=xcb with a DISPLAY measures on X.
#include "archives/schermate/ArchivioPassword.h"
#include "shell/CredentialsFile.h"
#include "shell/Crypt.h"
#include "shell/Sessione.h"
#include "shell/schermate/Avvio.h"
#include "shell/schermate/BloccoInattivita.h"
#include "shell/schermate/Password.h"
#include "shell/schermate/Schermate.h"

#include "Banco.h"
#include "Misure.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QTextStream>
#include <QVBoxLayout>
#include <functional>

namespace {
constexpr int kRuns = 15;

// Runs the action and the event loop until the window has painted; milliseconds it took.
double untilPainted(QWidget *window, const std::function<void()> &action)
{
    struct Watch : QObject
    {
        bool painted = false;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                painted = true;
            return false;
        }
    } watch;
    window->installEventFilter(&watch);
    QElapsedTimer timer;
    timer.start();
    action();
    while (!watch.painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double ms = timer.nsecsElapsed() / 1e6;
    window->removeEventFilter(&watch);
    QCoreApplication::processEvents();
    return ms;
}
}

int main(int argc, char **argv)
{
    Banco banco(argc, argv);
    writeCredential(banco.folder, Encrypt(QStringLiteral("COBALTOGIRASOL")));
    Schermate set(banco.folder);
    set.frmPassword->show();
    while (set.buildNext()) {
    }
    set.session.checkAccess(QStringLiteral("cobaltogirasol"));
    set.session.openArchive(banco.folder.file(QStringLiteral("Banco.vlt")), QStringLiteral("Banco"));
    moveBetween(set.frmPassword, set.frmArchivioPassword);
    untilPainted(set.frmArchivioPassword, [] {});

    // The floor: one bare window with an edit hidden, another shown and painted.
    QWidget one, other;
    for (QWidget *w : {&one, &other}) {
        auto *layout = new QVBoxLayout(w);
        layout->addWidget(new QLineEdit);
        w->resize(400, 300);
    }
    QWidget *first = &one, *second = &other;
    first->show();
    untilPainted(first, [] {});

    std::vector<double> floor, lock, unlock;
    for (int run = 0; run < kRuns; ++run) {
        floor.push_back(untilPainted(second, [&] {
            first->hide();
            second->show();
        }));
        std::swap(first, second);
        lock.push_back(untilPainted(set.frmPassword, [&] { set.lock->lock(); }));
        unlock.push_back(untilPainted(set.frmArchivioPassword, [&] { set.lock->unlock(); }));
    }
    const double f = Misure::median(floor);
    QTextStream out(stdout);
    out << "platform " << QGuiApplication::platformName() << ", medians of " << kRuns << " runs\n";
    out << "floor: hide a bare window, show another until painted " << f << " ms\n";
    out << "lock:   hide the editor, show the locked login until painted " << Misure::median(lock) << " ms ("
        << Misure::median(lock) / f << " x floor)\n";
    out << "unlock: hide the login, show the editor again until painted " << Misure::median(unlock) << " ms ("
        << Misure::median(unlock) / f << " x floor)\n";
    return 0;
}
