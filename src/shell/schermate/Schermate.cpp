/*
 * Builds the long-lived screens lazily and wires where each one leads. SchermataDifferita::get
 * makes its screen on first use, hands it the folder, then runs the wiring stored by whenBuilt.
 * The list macro drives explicit instantiation, visiting in list order and destruction in reverse.
 * wire sets every folder and wiring callback before the login is first asked for. After the
 * login's first paint, buildTheRest makes one missing screen per turn of the event loop.
 */
#include "shell/schermate/Schermate.h"

#include "archives/schermate/ApriArchivio.h"
#include "archives/schermate/ArchivioPassword.h"
#include "archives/schermate/CreaArchivio.h"
#include "contacts/schermate/Clienti.h"
#include "contacts/schermate/TrovaClienti.h"
#include "records/FileRecord.h"
#include "shell/SettingsFile.h"
#include "shell/schermate/Avvio.h"
#include "shell/schermate/BloccoInattivita.h"
#include "shell/schermate/CambiaPassword.h"
#include "shell/schermate/Password.h"
#include "shell/schermate/Protezione.h"
#include "ui/ScreenBase.h"
#include "ui/FolderOf.h"
#include "ui/ReturnKey.h"

#include <QCoreApplication>
#include <QTimer>
#include <functional>

template <class Screen> Screen *SchermataDifferita<Screen>::get() const
{
    if (!m_screen) {
        // get is const, but m_screen is mutable, so the first call still builds.
        m_screen = new Screen;
        // The folder is handed before m_wire runs, so the wiring sees a screen that already has
        // it.
        if (m_folder)
            handFolder(m_screen, *m_folder);
        if (m_wire)
            m_wire(*m_screen);
    }
    return m_screen;
}

template <class Screen> QWidget *SchermataDifferita<Screen>::widgetIfBuilt() const { return m_screen; }

// After destroy, the next get builds and wires a fresh screen.
template <class Screen> void SchermataDifferita<Screen>::destroy()
{
    delete m_screen;
    m_screen = nullptr;
}

// Template members are defined here, so each listed screen is instantiated explicitly.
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

// m_ownFolder is declared before folder, so it exists when folder binds to it and still exists
// while session and settings are built.
Schermate::Schermate()
    : m_ownFolder(std::make_unique<ProgramFolder>(ProgramFolder::besideProgram())), folder(*m_ownFolder),
      session(folder), settings(folder)
{
    wire();
}

// m_ownFolder stays null; programFolder must outlive the set.
Schermate::Schermate(ProgramFolder &programFolder) : folder(programFolder), session(folder), settings(folder)
{
    wire();
}

void Schermate::wire()
{
    returnPressesFocusedButtons(QCoreApplication::instance());
    // Every holder knows the folder before any screen is made.
    forEachScreen(*this, [this](auto &screen) { screen.inFolder(folder); });
    wireScreens();
    // Converting frmPassword calls get, so the login is made here, after wireScreens has stored
    // its wiring; swapping these lines would leave it unwired.
    whenFirstPainted(frmPassword, [this] { buildTheRest(); });
    // The lock's signals are connected with the lock itself as context, so they end when it does.
    lock = new BloccoInattivita(frmPassword, session);
    QObject::connect(lock, &BloccoInattivita::lockedUp, lock,
                     [this] { frmPassword->showLocked([this] { lock->unlock(); }); });
    QObject::connect(lock, &BloccoInattivita::unlocking, lock, [this] { frmPassword->leaveLocked(); });
    QObject::connect(&settings, &ModificaImpostazioni::lockTimeChanged, lock, &BloccoInattivita::waitChanged);
    // The lambda reads the settings file at each copy, so a changed setting takes effect without
    // rewiring.
    folder.copies().setKeptCopies([this] { return SettingsFile::keptCopies(folder); });  // read at each copy
}

void Schermate::closesTo(SchermataPrincipale &screen, const std::function<QWidget *()> &to)
{
    // to is copied into the lambda and the screen is the context, so the connection ends with the
    // screen.
    QObject::connect(&screen, &SchermataPrincipale::closed, &screen, [&screen, to] { moveBetween(&screen, to()); });
}

void Schermate::openArchive(QWidget *from, const QString &path, const QString &name)
{
    // Not opened: the user is back where the archive was chosen, once that screen has closed.
    if (!protectedBeforeOpening(from, path, kArchiveRecordSize,
                                QStringLiteral("L'archivio «%1» non è protetto. Proteggerlo ora?").arg(name))) {
        // Zero delay with from as context: it runs after the current event, and not at all once
        // from is gone.
        QTimer::singleShot(0, from, [from] {
            from->show();
            from->raise();
            from->activateWindow();
        });
        return;
    }
    session.openArchive(path, name);
    moveBetween(from, frmArchivioPassword);
}

// Where each long-lived screen leads, and what it is handed.
void Schermate::wireScreens()
{
    // Returning frmAvvio calls get, so the menu is made if it is not yet built.
    const auto menu = [this]() -> QWidget * { return frmAvvio; };
    // Gives each source screen its own handler, so openArchive knows which screen to replace.
    const auto chosen = [this](QWidget *from) {
        return [this, from](const QString &path, const QString &name) { openArchive(from, path, name); };
    };
    frmPassword.whenBuilt([this](TfrmPassword &login) {
        login.setSession(&session);
        QObject::connect(&login, &TfrmPassword::accessGranted, &login,
                         [this, &login] { moveBetween(&login, frmAvvio); });
        QObject::connect(&login, &TfrmPassword::changePasswordWanted, &login,
                         [this, &login] { moveBetween(&login, frmCambiaPassword); });
    });
    frmAvvio.whenBuilt([this, chosen](TfrmAvvio &main) {
        main.setSettings(&settings);
        const std::pair<void (TfrmAvvio::*)(), std::function<QWidget *()>> leads[] = {
            {&TfrmAvvio::newArchiveWanted, [this] { return frmCreaArchivio.get(); }},
            {&TfrmAvvio::catalogueWanted, [this] { return frmApriArchivio.get(); }},
        };
        // Each lambda takes its own copy of to: clang captures no structured binding by its name.
        for (const auto &[wanted, to] : leads)
            QObject::connect(&main, wanted, &main, [&main, to = to] { moveBetween(&main, to()); });
        QObject::connect(&main, &TfrmAvvio::contactsWanted, &main, [this, &main] {
            // The contacts open only once protectedBeforeOpening allows it; otherwise the menu
            // stays.
            if (protectedBeforeOpening(&main, folder.contactsFile(), kContactRecordSize,
                                       QStringLiteral("La rubrica contatti non è protetta. Proteggerla ora?")))
                moveBetween(&main, frmClienti.get());
        });
        QObject::connect(&main, &TfrmAvvio::archivePicked, &main, chosen(&main));
        // Closing the main menu ends the program.
        QObject::connect(&main, &TfrmAvvio::closed, &main, [] { endProgram(); });
    });
    frmApriArchivio.whenBuilt([this, menu, chosen](TfrmApriArchivio &catalogue) {
        closesTo(catalogue, menu);
        QObject::connect(&catalogue, &TfrmApriArchivio::archivePicked, &catalogue, chosen(&catalogue));
    });
    frmArchivioPassword.whenBuilt([this, menu](TfrmArchivioPassword &editor) {
        editor.setArchive(&session.archive());
        editor.setHolderChooser(chooseHolderInContacts);  // the holders come from the contacts book
        editor.setSaveConfirmation([this] { return SettingsFile::confirmSaves(folder); });
        closesTo(editor, menu);
    });
    frmCambiaPassword.whenBuilt(
        [this](TfrmCambiaPassword &change) { closesTo(change, [this]() -> QWidget * { return frmPassword; }); });
    frmCreaArchivio.whenBuilt([this, menu, chosen](TfrmCreaArchivio &creation) {
        closesTo(creation, menu);
        QObject::connect(&creation, &TfrmCreaArchivio::archivePicked, &creation, chosen(&creation));
    });
    frmClienti.whenBuilt([this, menu](TfrmClienti &contacts) {
        contacts.setSaveConfirmation([this] { return SettingsFile::confirmSaves(folder); });
        closesTo(contacts, menu);
    });
}

// buildNext returns false when all screens exist, which stops the rescheduling.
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
    // Prepending reverses the list order, so the login, listed first, is destroyed last.
    forEachScreen(*this, [&destroyers](auto &screen) { destroyers.prepend([&screen] { screen.destroy(); }); });
    for (const auto &destroy : destroyers)
        destroy();
}

QList<QWidget *> Schermate::built() const
{
    QList<QWidget *> screens;
    // The const_cast only lets the visitor run: widgetIfBuilt never builds anything.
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
        // Only the first unbuilt screen in list order is made; made stops the later visits.
        if (!made && !screen.built()) {
            screen.get();
            made = true;
        }
    });
    return made;
}
