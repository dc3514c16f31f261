#include "shell/Schermate.h"

#include "archives/ApriArchivio.h"
#include "archives/ArchivioPassword.h"
#include "archives/CreaArchivio.h"
#include "contacts/Clienti.h"
#include "shell/Avvio.h"
#include "shell/CambiaPassword.h"
#include "shell/Password.h"
#include "shell/Sessione.h"
#include "ui/Finestre.h"
#include "ui/TastoInvio.h"

#include <QCoreApplication>
#include <QTimer>

namespace {
Schermate *g_current = nullptr;
}

template <class Screen> Screen *SchermataDifferita<Screen>::get() const
{
    if (!m_screen)
        m_screen = new Screen;
    return m_screen;
}

template <class Screen> QWidget *SchermataDifferita<Screen>::widgetIfBuilt() const { return m_screen; }

template <class Screen> void SchermataDifferita<Screen>::destroy()
{
    delete m_screen;
    m_screen = nullptr;
}

template class SchermataDifferita<TfrmPassword>;
template class SchermataDifferita<TfrmAvvio>;
template class SchermataDifferita<TfrmApriArchivio>;
template class SchermataDifferita<TfrmArchivioPassword>;
template class SchermataDifferita<TfrmCambiaPassword>;
template class SchermataDifferita<TfrmCreaArchivio>;
template class SchermataDifferita<TfrmClienti>;

Schermate::Schermate()
{
    g_current = this;
    Sessione::closeArchive();  // a new run of the screens starts with no archive open
    returnPressesFocusedButtons(QCoreApplication::instance());
    whenFirstPainted(frmPassword, [this] { buildTheRest(); });
}

void Schermate::buildTheRest()
{
    // One screen per turn of the event loop, so that a key the user presses meanwhile is served
    // between two of them. The timer belongs to the login, which goes last.
    if (buildNext())
        QTimer::singleShot(0, frmPassword.get(), [this] { buildTheRest(); });
}

Schermate::~Schermate()
{
    // The others go first, in the reverse of the order they are made in; the login last.
    frmClienti.destroy();
    frmCreaArchivio.destroy();
    frmCambiaPassword.destroy();
    frmArchivioPassword.destroy();
    frmApriArchivio.destroy();
    frmAvvio.destroy();
    frmPassword.destroy();
    if (g_current == this)
        g_current = nullptr;
}

QList<QWidget *> Schermate::built() const
{
    QList<QWidget *> screens;
    for (QWidget *w : {frmPassword.widgetIfBuilt(), frmAvvio.widgetIfBuilt(), frmApriArchivio.widgetIfBuilt(),
                       frmArchivioPassword.widgetIfBuilt(), frmCambiaPassword.widgetIfBuilt(),
                       frmCreaArchivio.widgetIfBuilt(), frmClienti.widgetIfBuilt()})
        if (w)
            screens.append(w);
    return screens;
}

bool Schermate::buildNext()
{
    // The main menu first: it is where the login leads.
    auto next = [](auto &screen) {
        if (screen.built())
            return false;
        screen.get();
        return true;
    };
    return next(frmAvvio) || next(frmApriArchivio) || next(frmArchivioPassword) || next(frmCambiaPassword)
           || next(frmCreaArchivio) || next(frmClienti);
}

Schermate &screens()
{
    Q_ASSERT(g_current);
    return *g_current;
}
