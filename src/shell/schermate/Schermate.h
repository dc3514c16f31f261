#pragma once
// The program's composition root: the session, the settings and the long-lived screens, and
// what leads from one screen to the next. The login screen, the main window, is made at once;
// the others are made right after the login is first painted, or earlier if the user gets to
// one first, and each is wired as it is made: it is handed what it needs and says what happened
// (closed, an archive chosen, ...); the set decides where the user goes. Every other screen is
// made when it opens and destroyed when it closes.
#include "folder/ProgramFolder.h"
#include "shell/SettingsFile.h"
#include "shell/Sessione.h"

#include <QList>
#include <functional>
#include <memory>

class BloccoInattivita;
class SchermataPrincipale;
class QWidget;

// The long-lived screens: the login first, then the others in the order they are made after
// its first paint (the main menu first, where the login leads). A new one is one line here
// (and its header in Schermate.cpp).
#define CHIAVARO_LONG_LIVED_SCREENS(X)                                                                                 \
    X(TfrmPassword, frmPassword)                                                                                       \
    X(TfrmAvvio, frmAvvio)                                                                                             \
    X(TfrmApriArchivio, frmApriArchivio)                                                                               \
    X(TfrmArchivioPassword, frmArchivioPassword)                                                                       \
    X(TfrmCambiaPassword, frmCambiaPassword)                                                                           \
    X(TfrmCreaArchivio, frmCreaArchivio)                                                                               \
    X(TfrmClienti, frmClienti)

// NOLINTNEXTLINE(bugprone-macro-parentheses): a class's name cannot stand in parentheses
#define CHIAVARO_DECLARE_SCREEN(Screen, member) class Screen;
CHIAVARO_LONG_LIVED_SCREENS(CHIAVARO_DECLARE_SCREEN)
#undef CHIAVARO_DECLARE_SCREEN

// One long-lived screen, made on first use: `set.frmAvvio->show()` makes it if need be, and
// wires it as the set said.
template <class Screen> class SchermataDifferita
{
public:
    SchermataDifferita() = default;
    SchermataDifferita(const SchermataDifferita &) = delete;
    SchermataDifferita &operator=(const SchermataDifferita &) = delete;
    ~SchermataDifferita() { destroy(); }

    Screen *get() const;
    // The folder each screen made is handed.
    void inFolder(ProgramFolder &folder) { m_folder = &folder; }
    Screen *operator->() const { return get(); }
    operator Screen *() const { return get(); }
    bool built() const { return m_screen != nullptr; }
    QWidget *widgetIfBuilt() const;
    void destroy();
    // What is done to the screen as soon as it is made.
    void whenBuilt(std::function<void(Screen &)> wire) { m_wire = std::move(wire); }

private:
    mutable Screen *m_screen = nullptr;
    ProgramFolder *m_folder = nullptr;
    std::function<void(Screen &)> m_wire;
};

struct Schermate
{
    // The screens of the folder the program lies in, or of folder.
    Schermate();
    explicit Schermate(ProgramFolder &folder);
    ~Schermate();
    Schermate(const Schermate &) = delete;
    Schermate &operator=(const Schermate &) = delete;

    // The screens made so far, the login first.
    QList<QWidget *> built() const;
    // Makes the next screen not yet made; false when all are there.
    bool buildNext();

private:
    std::unique_ptr<ProgramFolder> m_ownFolder;

public:
    // Before the screens, which are handed them, and gone after them.
    ProgramFolder &folder;
    Sessione session;
    ModificaImpostazioni settings;

#define CHIAVARO_SCREEN_MEMBER(Screen, member) SchermataDifferita<Screen> member;
    CHIAVARO_LONG_LIVED_SCREENS(CHIAVARO_SCREEN_MEMBER)
#undef CHIAVARO_SCREEN_MEMBER

    // The lock of the session left alone; it belongs to the login.
    BloccoInattivita *lock = nullptr;

private:
    void wire();
    void buildTheRest();
    void wireScreens();
    // The screen's closed() leads to the screen `to` gives.
    void closesTo(SchermataPrincipale &screen, const std::function<QWidget *()> &to);
    // The archive goes to the session and the editor takes the place of from.
    void openArchive(QWidget *from, const QString &path, const QString &name);
};
