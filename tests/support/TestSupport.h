#pragma once
// Shared test fixture of the screen tests: a temporary program folder, the seams switched to
// recording (message boxes, modal screens, the desktop, the file chooser, the print dialog),
// and a fresh screen set. Construct one at the start of each test function.
#include "shell/schermate/Schermate.h"
#include "support/CartellaProva.h"
#include "ui/MessageBoxes.h"
#include "ui/Modale.h"

#include <functional>
#include <memory>

#include <QColor>
#include <QDialog>
#include <QPoint>
#include <QTest>

class QWidget;

class TestProgram : public TemporaryProgramFolder
{
public:
    explicit TestProgram(bool withScreens = true);
    ~TestProgram();

    Schermate &set() { return *m_screens; }
    QList<ShownBox> &boxes() { return MessageRecorder::shown(); }
    QStringList &opened();  // texts handed to the desktop
    QStringList &dialogs() { return ModalSeam::shown(); }
    bool programEnded() const;

private:
    std::unique_ptr<Schermate> m_screens;
};

// The one long-lived screen that is visible; fails the test (returns null) when not exactly one.
QWidget *visibleLongLivedScreen(Schermate &set);
// Lets the events waiting run: what a user sees before pointing, the window shown and laid out.
void settle();
// A left click as a real pointer gives it, at a point of the control (its centre by default):
// the button goes down there, events run (a label may appear, a layout settle), and it comes
// up at the same point of the screen. As under X, the release reaches the control that took
// the press at the place where the pointer now is on it, so a control that moved from under
// the pointer is not clicked, as a user finds.
void pointerClick(QWidget *control, QPoint at = {});
// A double click at a point of the control (a list's line), through its window as a pointer.
void pointerDoubleClick(QWidget *control, QPoint at);
// Presses the control of the screen with the given object name as a user does, with a
// pointer click at its centre, so that the press reaches the command only through its
// connection. Fails the test when the screen has no such control or it cannot be pressed.
void pressControl(QWidget *screen, const QString &name);
// Opens a per-use screen with the command of the screen under it (pressed as pressControl
// does) and runs the steps on it while it is shown; fails the test when no such screen opens.
template <class Screen> void onScreen(QWidget *under, const char *command, const std::function<void(Screen *)> &steps)
{
    bool ran = false;
    ModalSeam::push([&](QDialog *dialog) {
        auto *screen = qobject_cast<Screen *>(dialog);
        QVERIFY(screen);
        ran = true;
        steps(screen);
    });
    pressControl(under, QString::fromLatin1(command));
    QVERIFY(ran);
}
// The colour of the screen's hint strip (shpInfo) as it is painted, beside its text.
QColor hintStripColour(QWidget *screen);
// Types text into the widget with real key events, one per character (any Unicode text);
// control characters are pasted into an edit, as they cannot be typed.
void typeText(QWidget *widget, const QString &text);
// The question a protected folder asks before the file named fileName, for other programs, is
// written plain on a disk, in folder.
QString diskQuestion(const QString &fileName, const QString &folder);

// The user's home folder is home, made if need be, for the life of the object, with no desktop
// settings of its own: the downloads are home + "/Downloads" when that folder exists, so that
// the folder a chooser opens in is the test's.
class TemporaryHome
{
public:
    explicit TemporaryHome(const QString &home);
    ~TemporaryHome();
    TemporaryHome(const TemporaryHome &) = delete;
    TemporaryHome &operator=(const TemporaryHome &) = delete;

private:
    QByteArray m_home, m_config;
};
