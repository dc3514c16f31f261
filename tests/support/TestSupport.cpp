/*
 * Builds the life of the shared screen-test fixture and the helpers that drive widgets as a user
 * would. TestProgram starts every recording seam in its constructor and stops them in its
 * destructor, with today's date set to a null QDate at both ends. The screen set is built after
 * the seams start and destroyed before they stop. pointerClick and pointerDoubleClick share
 * pointAt, which lets pending events run, maps the point into the top-level window and checks that
 * the widget found there is the control or lies inside it; only then is a QTest event sent to that
 * window. TemporaryHome swaps HOME and clears XDG_CONFIG_HOME for its lifetime.
 */
#include "support/TestSupport.h"

#include "archives/schermate/ApriArchivio.h"
#include "archives/schermate/ArchivioPassword.h"
#include "archives/schermate/CreaArchivio.h"
#include "contacts/schermate/Clienti.h"
#include "output/schermate/StampaReport.h"
#include "text/Date.h"
#include "shell/schermate/Avvio.h"
#include "shell/schermate/CambiaPassword.h"
#include "shell/schermate/Password.h"
#include "ui/ScreenBase.h"
#include "ui/OpenURL.h"
#include "ui/FileChooser.h"

#include <QFile>
#include <QLineEdit>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWindow>

TestProgram::TestProgram(bool withScreens)
{
    // Setting a null date at both construction and destruction means a date fixed through setToday
    // during one test is not left in place for the next one.
    setToday(QDate());
    MessageRecorder::start();
    ModalSeam::start();
    OpenSeam::start();
    FileChooserSeam::start();
    PrintSeam::start();
    ProgramEndSeam::start();
    // The screens are built only after every seam records, so anything their construction shows or
    // opens already reaches the recorders.
    if (withScreens)
        m_screens = std::make_unique<Schermate>(programFolder());
}

TestProgram::~TestProgram()
{
    // The screens go first, while the seams are still recording, so anything shown during their
    // teardown is recorded rather than reaching the real desktop.
    m_screens.reset();
    MessageRecorder::stop();
    ModalSeam::stop();
    OpenSeam::stop();
    FileChooserSeam::stop();
    PrintSeam::stop();
    ProgramEndSeam::stop();
    setToday(QDate());
    // The folder's key and the files written for other programs go with the folder.
}

QStringList &TestProgram::opened() { return OpenSeam::opened(); }
bool TestProgram::programEnded() const { return ProgramEndSeam::requested(); }

// Counts the visible screens among those already built. It returns the screen only when exactly
// one is visible; with none visible, or two, it returns null.
QWidget *visibleLongLivedScreen(Schermate &set)
{
    QWidget *visible = nullptr;
    int count = 0;
    for (QWidget *w : set.built())
        if (w->isVisible()) {
            visible = w;
            ++count;
        }
    return count == 1 ? visible : nullptr;
}

void pressControl(QWidget *screen, const QString &name)
{
    auto *control = screen->findChild<QWidget *>(name);
    QVERIFY2(control, qPrintable(name));
    // QVERIFY2 returns from this void function on failure, so a hidden or disabled control is
    // reported by name and no click is sent.
    QVERIFY2(control->isVisible() && control->isEnabled(), qPrintable(name + QStringLiteral(" cannot be pressed")));
    pointerClick(control);
}

void settle()
{
    // Posted events, such as deferred layout requests, are delivered first; then the event loop
    // runs once for what the window system queued.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

namespace {

// The window that shows the control, with at mapped from the control into it (the centre when
// null); null, with the reason, when a pointer there would not reach the control.
QWindow *pointAt(QWidget *control, QPoint &at, QString &why)
{
    settle();
    // QPoint(0, 0) counts as null, so the default {} and an explicit top-left corner both become
    // the control's centre.
    if (at.isNull())
        at = control->rect().center();
    QWidget *top = control->window();
    at = control->mapTo(top, at);
    // The point is now in window coordinates, and childAt gives the deepest visible child under
    // it, which may belong to another control laid over this one.
    QWidget *hit = top->childAt(at);
    if (!hit)
        hit = top;  // the window itself, where it has no child
    // A window with no native handle cannot receive QTest window events, and a point outside the
    // window rectangle would miss it. Either case gives a reason instead of a window.
    if (!top->windowHandle() || !top->rect().contains(at))
        why = control->objectName() + QStringLiteral(" lies outside its window");
    else if (hit != control && !control->isAncestorOf(hit))
        why = control->objectName() + QStringLiteral(" is covered by ")
              + (hit ? hit->objectName() + u' ' + QLatin1String(hit->metaObject()->className()) : QString());
    return why.isEmpty() ? top->windowHandle() : nullptr;
}
}

void pointerClick(QWidget *control, QPoint at)
{
    QString why;
    QWindow *window = pointAt(control, at, why);
    QVERIFY2(window, qPrintable(why));
    // The press and the release are separated by settle, so whatever the press triggers runs
    // before the release arrives at the same window point.
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    settle();
    QTest::mouseRelease(window, Qt::LeftButton, {}, at);
}

void pointerDoubleClick(QWidget *control, QPoint at)
{
    QString why;
    QWindow *window = pointAt(control, at, why);
    QVERIFY2(window, qPrintable(why));
    QTest::mouseDClick(window, Qt::LeftButton, {}, at);
}

QColor hintStripColour(QWidget *screen)
{
    auto *strip = screen->findChild<QWidget *>(QStringLiteral("shpInfo"));
    // Samples the pixel four pixels in from the strip's left edge at half its height, beside any
    // text. A screen with no shpInfo gives an invalid QColor.
    return strip ? strip->grab().toImage().pixelColor(4, strip->height() / 2) : QColor();
}

void typeText(QWidget *widget, const QString &text)
{
    // One key event per character; Qt's key codes of Latin-1 letters are their capitals, and
    // QTest::keyClicks would refuse characters outside ASCII. Control characters cannot be
    // typed into an edit: they arrive there pasted.
    auto *edit = qobject_cast<QLineEdit *>(widget);
    for (const QChar c : text) {
        if (edit && c.unicode() < 32)
            edit->insert(QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
}

QString diskQuestion(const QString &fileName, const QString &folder)
{
    return QStringLiteral("Attenzione: su questo computer non c'è una cartella in memoria per i file temporanei. Il "
                          "file %1 sarà scritto in chiaro sul disco, nella cartella %2, e cancellato quando Chiavaro "
                          "viene bloccato o chiuso. Continuare?")
        .arg(fileName, folder);
}

// qgetenv returns a null QByteArray for an unset variable, and the destructor relies on that to
// tell whether XDG_CONFIG_HOME existed before.
TemporaryHome::TemporaryHome(const QString &home) : m_home(qgetenv("HOME")), m_config(qgetenv("XDG_CONFIG_HOME"))
{
    QDir().mkpath(home);
    qputenv("HOME", QFile::encodeName(home));
    qunsetenv("XDG_CONFIG_HOME");
}

TemporaryHome::~TemporaryHome()
{
    qputenv("HOME", m_home);
    // XDG_CONFIG_HOME is put back only when it had a value before. Otherwise it stays unset, as
    // the constructor left it.
    if (!m_config.isNull())
        qputenv("XDG_CONFIG_HOME", m_config);
}
