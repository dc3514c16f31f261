#pragma once
// Shared test fixture: a temporary program folder, the seams switched to recording, and a
// fresh screen set. Construct one at the start of each test function.
#include "records/Messaggi.h"
#include "records/Modale.h"
#include "shell/Schermate.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <memory>

class QWidget;

class TestProgram
{
public:
    explicit TestProgram(bool withScreens = true);
    ~TestProgram();

    QString folder() const;                 // ends with '/'
    QString path(const QString &name) const; // folder() + name
    Schermate &set() { return *m_screens; }
    QList<ShownBox> &boxes() { return MessageRecorder::shown(); }
    QStringList &opened();                   // texts handed to the desktop
    QStringList &dialogs() { return ModalSeam::shown(); }
    bool programEnded() const;

    void writeFile(const QString &name, const QByteArray &bytes) const;
    QByteArray readFile(const QString &name) const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Schermate> m_screens;
};

// The one long-lived screen that is visible; fails the test (returns null) when not exactly one.
QWidget *visibleLongLivedScreen(Schermate &set);
// Types text into the widget with real key events, one per character (any Unicode text);
// control characters are pasted into an edit, as they cannot be typed.
void typeText(QWidget *widget, const QString &text);
