// Tab round of the two record editors, key by key, as a keyboard user goes through a record:
// each Tab moves the focus, repaints the frames and runs the field's leaving rules. The time of
// each key, from its press to the end of the work it queued (the repaint included), is taken on
// the real editors, headless unless a platform is set; the median and the slowest of a few rounds
// are reported against a goal of 50 ms a key.
#include "Banco.h"
#include "Misure.h"
#include "archives/SchedaPassword.h"
#include "archives/schermate/ArchivioPassword.h"
#include "contacts/schermate/Clienti.h"
#include "shell/schermate/Avvio.h"
#include "records/FileRecord.h"
#include "shell/schermate/Schermate.h"
#include "ui/ScreenBase.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextStream>
#include <algorithm>
#include <vector>

namespace {
constexpr int kRounds = 5;

// The time of one key, in milliseconds, the events it queued done.
double keyMs(QWidget *to, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QElapsedTimer timer;
    timer.start();
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(to, &press);
    QCoreApplication::sendEvent(to, &release);
    QCoreApplication::processEvents();
    return timer.nsecsElapsed() / 1e6;
}

void round(QWidget *window, QWidget *first, const QString &name, QTextStream &out)
{
    window->show();
    window->activateWindow();
    QCoreApplication::processEvents();
    std::vector<double> keys;
    int stops = 0;
    for (int r = 0; r < kRounds; ++r) {
        first->setFocus();
        QCoreApplication::processEvents();
        for (int step = 0; step < 200; ++step) {
            QWidget *now = QApplication::focusWidget();
            if (!now)
                qFatal("the focus left %s", qPrintable(name));
            keys.push_back(keyMs(now, Qt::Key_Tab));
            if (r == 0)
                ++stops;
            if (QApplication::focusWidget() == first)
                break;
        }
    }
    const double slowest = *std::max_element(keys.begin(), keys.end());
    out << name << ": " << stops << " stops a round, " << keys.size() << " keys; median " << Misure::median(keys)
        << " ms, slowest " << slowest << " ms a key (goal: under 50)\n";
}
}

int main(int argc, char **argv)
{
    Banco banco(argc, argv);
    const QString archive = banco.folder.file(QStringLiteral("Banco.vlt"));
    {
        TSchedaPassword record;
        record.setText(TSchedaPassword::Titolo, QStringLiteral("Banca"));
        record.setText(TSchedaPassword::Utente, QStringLiteral("mario.rossi"));
        record.setText(TSchedaPassword::Password, QStringLiteral("Segreto-77!"));
        record.setText(TSchedaPassword::Scadenza, QStringLiteral("31/12/2027"));
        record.setText(TSchedaPassword::Intestatario, QStringLiteral("Mario Rossi"));
        record.setText(TSchedaPassword::Note, QString(3000, u'n'));
        const auto file = banco.folder.records(archive, TSchedaPassword::Size);
        file->writeWhole([&](const FileRecord::PutRecord &put) { return put(record.data()); });
    }
    Schermate set(banco.folder);
    QTextStream out(stdout);
    set.session.openArchive(archive, QStringLiteral("Banco"));
    moveBetween(set.frmAvvio.get(), set.frmArchivioPassword.get());
    set.frmArchivioPassword->cmdPrimoClick();
    round(set.frmArchivioPassword, set.frmArchivioPassword->txtTitolo, QStringLiteral("password editor"), out);
    moveBetween(set.frmArchivioPassword.get(), set.frmClienti.get());
    round(set.frmClienti, set.frmClienti->txtCliente, QStringLiteral("contacts editor"), out);
    return 0;
}
