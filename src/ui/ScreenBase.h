#pragma once
// Base classes of the program's windows and the move between long-lived screens.
#include <QDialog>
#include <QWidget>
#include <functional>

// A long-lived screen: created once (the login at start-up, the others right after it is
// painted or on first use), shown and hidden, never destroyed before the end. Closing it (by a
// command or the window's close box) runs FormClose, which by default says so with closed():
// where the user goes next is the screen set's choice, never the screen's.
class SchermataPrincipale : public QWidget
{
    Q_OBJECT
public:
    explicit SchermataPrincipale(const QString &caption, QWidget *parent = nullptr);

signals:
    void closed();

protected:
    virtual void FormShow() {}
    virtual void FormClose() { emit closed(); }
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
};

// A per-use screen: fixed size, single border, no title-bar buttons, shown modally by its
// opener and destroyed when the modal call returns.
class SchermataModale : public QDialog
{
    Q_OBJECT
public:
    SchermataModale(const QString &caption, int width, int height, QWidget *parent = nullptr);
    // Hidden by the inactivity lock, it keeps waiting for its answer (see Nascondibile).
    void setVisible(bool visible) override;

protected:
    virtual void FormShow() {}
    void showEvent(QShowEvent *event) override;
};

// Tab comes to the button right after `after` (a field, or the button beside it before this
// one), instead of with the window's other commands at the end.
void followInTabs(QWidget *button, QWidget *after);

// Shows the target first, then hides the source: exactly one long-lived screen is visible.
void moveBetween(QWidget *from, QWidget *to);

// Runs `then` once the window has been painted for the first time, as soon as that paint is
// done; nothing if the window goes first.
void whenFirstPainted(QWidget *window, std::function<void()> then);

// Ends the program (the event loop) at once, without confirmation.
void endProgram();
namespace ProgramEndSeam {
void start();  // tests: record the request instead of leaving the event loop
void stop();
bool requested();
}
