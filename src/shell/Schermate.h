#pragma once
// The program's long-lived screens. The login screen, the main window, is made at once; the
// others are made right after the login is first painted, or earlier if the user gets to one
// first. Every other screen is made when it opens and destroyed when it closes. Screens reach
// each other through this set.
#include <QList>

class QWidget;
class TfrmPassword;
class TfrmAvvio;
class TfrmApriArchivio;
class TfrmArchivioPassword;
class TfrmCambiaPassword;
class TfrmCreaArchivio;
class TfrmClienti;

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

    SchermataDifferita<TfrmPassword> frmPassword;
    SchermataDifferita<TfrmAvvio> frmAvvio;
    SchermataDifferita<TfrmApriArchivio> frmApriArchivio;
    SchermataDifferita<TfrmArchivioPassword> frmArchivioPassword;
    SchermataDifferita<TfrmCambiaPassword> frmCambiaPassword;
    SchermataDifferita<TfrmCreaArchivio> frmCreaArchivio;
    SchermataDifferita<TfrmClienti> frmClienti;

private:
    void buildTheRest();
};

// The screen set in use (the one most recently created and not yet destroyed).
Schermate &screens();
