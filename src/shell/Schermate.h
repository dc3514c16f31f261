#pragma once
// The program's long-lived screens. The login screen, the main window, is made at once; the
// others are made right after the login is first painted, or earlier if the user gets to one
// first. Every other screen is made when it opens and destroyed when it closes. Screens reach
// each other through this set.
#include <QList>

class BloccoInattivita;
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

#define CHIAVARO_DECLARE_SCREEN(Screen, member) class Screen;
CHIAVARO_LONG_LIVED_SCREENS(CHIAVARO_DECLARE_SCREEN)
#undef CHIAVARO_DECLARE_SCREEN

// One long-lived screen, made on first use: `screens().frmAvvio->show()` makes it if need be.
template <class Screen> class SchermataDifferita
{
public:
    SchermataDifferita() = default;
    SchermataDifferita(const SchermataDifferita &) = delete;
    SchermataDifferita &operator=(const SchermataDifferita &) = delete;
    ~SchermataDifferita() { destroy(); }

    Screen *get() const;
    Screen *operator->() const { return get(); }
    operator Screen *() const { return get(); }
    bool built() const { return m_screen != nullptr; }
    QWidget *widgetIfBuilt() const;
    void destroy();

private:
    mutable Screen *m_screen = nullptr;
};

struct Schermate
{
    Schermate();
    ~Schermate();
    Schermate(const Schermate &) = delete;
    Schermate &operator=(const Schermate &) = delete;

    // The screens made so far, the login first.
    QList<QWidget *> built() const;
    // Makes the next screen not yet made; false when all are there.
    bool buildNext();

#define CHIAVARO_SCREEN_MEMBER(Screen, member) SchermataDifferita<Screen> member;
    CHIAVARO_LONG_LIVED_SCREENS(CHIAVARO_SCREEN_MEMBER)
#undef CHIAVARO_SCREEN_MEMBER

    // The lock of the session left alone; it belongs to the login.
    BloccoInattivita *lock = nullptr;

private:
    void buildTheRest();
};

// The screen set in use (the one most recently created and not yet destroyed).
Schermate &screens();
