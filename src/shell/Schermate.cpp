#include "shell/Schermate.h"

#include "archives/ApriArchivio.h"
#include "archives/ArchivioPassword.h"
#include "archives/CreaArchivio.h"
#include "contacts/Clienti.h"
#include "contacts/TrovaClienti.h"
#include "shell/Avvio.h"
#include "records/CopieSicurezza.h"
#include "shell/Blocco.h"
#include "shell/FileImpostazioni.h"
#include "shell/CambiaPassword.h"
#include "shell/Password.h"
#include "shell/Sessione.h"
#include "ui/Finestre.h"
#include "ui/TastoInvio.h"

#include <QCoreApplication>
#include <QTimer>
#include <functional>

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

#define CHIAVARO_INSTANTIATE(Screen, member) template class SchermataDifferita<Screen>;
CHIAVARO_LONG_LIVED_SCREENS(CHIAVARO_INSTANTIATE)
#undef CHIAVARO_INSTANTIATE

namespace {
// Each long-lived screen of a set, in the order of the list.
template <class Visit> void forEachScreen(Schermate &set, Visit visit)
{
#define CHIAVARO_VISIT(Screen, member) visit(set.member);
    CHIAVARO_LONG_LIVED_SCREENS(CHIAVARO_VISIT)
#undef CHIAVARO_VISIT
}
}

Schermate::Schermate()
{
    g_current = this;
    Sessione::reset();  // a new run of the screens: nobody in, no archive open
    returnPressesFocusedButtons(QCoreApplication::instance());
    whenFirstPainted(frmPassword, [this] { buildTheRest(); });
    lock = new BloccoInattivita(frmPassword);
    holderChooser() = chooseHolderInContacts;
    CopieSicurezza::setKeptCopies(FileImpostazioni::keptCopies);  // read when a copy is made  // the password editor's
                                                                  // holders come from the contacts book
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
    QList<std::function<void()>> destroyers;
    forEachScreen(*this, [&destroyers](auto &screen) { destroyers.prepend([&screen] { screen.destroy(); }); });
    for (const auto &destroy : destroyers)
        destroy();
    if (g_current == this)
        g_current = nullptr;
}

QList<QWidget *> Schermate::built() const
{
    QList<QWidget *> screens;
    forEachScreen(const_cast<Schermate &>(*this), [&screens](auto &screen) {
        if (QWidget *w = screen.widgetIfBuilt())
            screens.append(w);
    });
    return screens;
}

bool Schermate::buildNext()
{
    bool made = false;
    forEachScreen(*this, [&made](auto &screen) {
        if (!made && !screen.built()) {
            screen.get();
            made = true;
        }
    });
    return made;
}

Schermate &screens()
{
    Q_ASSERT(g_current);
    return *g_current;
}
