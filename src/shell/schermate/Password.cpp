/*
 * The login screen. The password field enables OK only for text that is not blank. OK checks the
 * password through the handed session under a wait cursor. In lock mode a right password runs the
 * stored unlock callback; otherwise it resumes any folder conversion cut short and emits
 * accessGranted. showLocked and leaveLocked set or clear that callback, and setLockedFace switches
 * the labels and buttons between the two faces. setSession must come before any check, since
 * m_session is used directly.
 */
#include "shell/schermate/Password.h"

#include "keys/KeyFile.h"
#include "folder/ProgramFolder.h"
#include "ui/FolderOf.h"
#include "text/TextHelpers.h"
#include "shell/Protezione.h"
#include "shell/Sessione.h"
#include "shell/schermate/CodiceRecupero.h"
#include "shell/schermate/Protezione.h"
#include "shell/schermate/Recupero.h"
#include "ui/Artwork.h"
#include "ui/CursoreAttesa.h"
#include "ui/FieldKeys.h"
#include "ui/FormParts.h"
#include "ui/MessageBoxes.h"
#include "ui/Modale.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// All buttons share one minimum size so their captions fit.
QPushButton *button(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setMinimumSize(110, 34);
    return b;
}
}

TfrmPassword::TfrmPassword(QWidget *parent) : SchermataPrincipale(QStringLiteral(" Chiavaro - Autenticazione"), parent)
{
    makeFixedWindow(this, 388, 405);
    setGradientBackground(this, Colori::steelBlue);

    imgLogo = namedPicture(QStringLiteral("imgLogo"), Artwork::banner(356, 120, QStringLiteral("Accesso riservato")),
                           this);

    lblRigo05 = new QLabel(QStringLiteral("Immetti la password e premi OK."), this);
    lblRigo05->setObjectName(QStringLiteral("lblRigo05"));
    lblRigo05->setFont(uiFont(QStringLiteral("Verdana"), 11, true));
    lblRigo05->setAlignment(Qt::AlignCenter);

    lblBloccato = new QLabel(QStringLiteral("Sessione bloccata per inattività: immetti la password per continuare."),
                             this);
    lblBloccato->setObjectName(QStringLiteral("lblBloccato"));
    lblBloccato->setFont(uiFont(QStringLiteral("Verdana"), 11, true));
    lblBloccato->setAlignment(Qt::AlignCenter);
    lblBloccato->setWordWrap(true);
    // Hidden until setLockedFace picks the face.
    lblBloccato->hide();

    lblPrimoAccesso = new QLabel(QStringLiteral("Primo accesso: la password iniziale è scritta nella guida, il file "
                                                "Guida.pdf nella cartella del programma."),
                                 this);
    lblPrimoAccesso->setObjectName(QStringLiteral("lblPrimoAccesso"));
    lblPrimoAccesso->setFont(uiFont(QStringLiteral("Verdana"), 9));
    lblPrimoAccesso->setAlignment(Qt::AlignCenter);
    lblPrimoAccesso->setWordWrap(true);
    // Shown only outside a lock, while the session reports the first-access password in use.
    lblPrimoAccesso->hide();

    txtPassword = passwordEdit(QStringLiteral("txtPassword"), this);
    txtPassword->setAccessibleName(QStringLiteral("Password"));
    connect(txtPassword, &QLineEdit::textChanged, this, &TfrmPassword::txtPasswordChange);
    // wrapWithFocusFrame fills effPassword, so it must run before FieldKeys receives effPassword
    // as the field's frame.
    QWidget *passwordHolder = wrapWithFocusFrame(txtPassword, &effPassword, QStringLiteral("effPassword"));
    // Enter checks the password, but only one that is not blank.
    (new FieldKeys(this))
        ->add({.field = txtPassword,
               .enter =
                   [this] {
                       // The same blank test as cmdOKClick, so Enter never sends what the disabled
                       // OK would refuse.
                       if (!trimBlanks(txtPassword->text()).isEmpty())
                           cmdOKClick();
                   },
               .frame = effPassword});

    cmdOK = button(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    // Stays disabled until txtPasswordChange sees text that is not blank.
    cmdOK->setEnabled(false);
    cmdEsci = button(this, QStringLiteral("cmdEsci"), QStringLiteral("Esci"));
    btnCambiaPassword = button(this, QStringLiteral("btnCambiaPassword"), QStringLiteral("Cambia password"));
    connect(cmdOK, &QPushButton::clicked, this, &TfrmPassword::cmdOKClick);
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmPassword::cmdEsciClick);
    connect(btnCambiaPassword, &QPushButton::clicked, this, &TfrmPassword::btnCambiaPasswordClick);
    btnRecupero = button(this, QStringLiteral("btnRecupero"), QStringLiteral("Password dimenticata?"));
    btnRecupero->setVisible(false);  // shown at FormShow for a protected folder
    connect(btnRecupero, &QPushButton::clicked, this, &TfrmPassword::btnRecuperoClick);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addSpacing(12);
    buttons->addWidget(cmdEsci);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(10);
    layout->addWidget(imgLogo, 0, Qt::AlignHCenter);
    layout->addSpacing(8);
    layout->addWidget(lblRigo05);
    layout->addWidget(lblBloccato);
    layout->addWidget(passwordHolder);
    layout->addWidget(lblPrimoAccesso);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    layout->addStretch();
    auto *others = new QHBoxLayout;
    others->addStretch();
    others->addWidget(btnCambiaPassword);
    others->addWidget(btnRecupero);
    others->addStretch();
    layout->addLayout(others);

    setTabOrder(txtPassword, cmdOK);
    setTabOrder(cmdOK, cmdEsci);
    setTabOrder(cmdEsci, btnCambiaPassword);
    setTabOrder(btnCambiaPassword, btnRecupero);
    centreOnScreen(this);
}

// The screen comes back empty: the password typed last time is not kept in it.
void TfrmPassword::FormShow()
{
    // The face follows whether an unlock is pending. Clearing the field also fires textChanged,
    // which disables OK again.
    setLockedFace(bool(m_unlock));
    txtPassword->clear();
    txtPassword->setFocus();
}

// OK is offered only for a password that is not blank.
void TfrmPassword::txtPasswordChange() { cmdOK->setEnabled(!trimBlanks(txtPassword->text()).isEmpty()); }

namespace {
// Lowers the first letter so a fault sentence reads on after "Attenzione: "; "Il file…" becomes
// "il file…". Empty text is returned unchanged.
QString lowerFirst(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}
}

namespace {
const QString kJournalDamaged = QStringLiteral(
    "Attenzione: il file Conversione.dat, che guida la conversione dei file, è danneggiato o è stato modificato: "
    "nessun file è stato convertito. Se nessuna conversione era in corso, chiudere Chiavaro ed eliminare il file.");
const QString kNotChanged = QStringLiteral(
    "Attenzione: la modifica della password non è stata completata: vale ancora la password di prima.");
const QString kForeignKeyFile = QStringLiteral(
    "Attenzione: il file delle chiavi Chiavi.dat non apre nessuno dei file protetti di questa cartella: forse è una "
    "copia di prima di un cambio di password. Chiudere Chiavaro e rimettere al suo posto il file delle chiavi "
    "giusto.");
const QString kWeakKeyFile = QStringLiteral(
    "Attenzione: il file delle chiavi Chiavi.dat è protetto da un calcolo più debole di quello che Chiavaro usa "
    "oggi. Per rinforzarlo, cambiare la password.");

// A conversion of the folder cut short (a power cut, a crash) goes on after the login that
// follows, under the same progress window, as its journal tells; a turning off is asked again.
void finishConversion(QWidget *owner, const QString &password)
{
    // One reaction for each outcome the journal gives after login. Nessuna does nothing.
    // Danneggiata and NonFatta only warn; NonFatta first discards the unfinished work, so the old
    // password stays valid. Togli and Continua or PrimaForma run their work under the progress
    // window.
    switch (Protezione::afterLogin(folderOf(owner))) {
    case Protezione::Ripresa::Nessuna: break;
    case Protezione::Ripresa::Danneggiata: warningBox(owner, kJournalDamaged); break;
    case Protezione::Ripresa::NonFatta:
        Protezione::discardUnfinished(folderOf(owner));
        warningBox(owner, kNotChanged);
        break;
    case Protezione::Ripresa::Togli: {
        // The question is asked before the progress window opens, and the answer decides inside
        // resumeTurnOff whether the turning off goes on.
        const bool goOn = askTurnOff(owner);
        std::optional<Protezione::Errore> error;
        underConversionProgress(owner, [&](const Protezione::Progress &progress) {
            error = Protezione::resumeTurnOff(folderOf(owner), password, goOn, progress);
        });
        if (error)
            warningBox(owner, error->text);
        break;
    }
    case Protezione::Ripresa::Continua:
    case Protezione::Ripresa::PrimaForma: {
        Protezione::Attivazione done;
        underConversionProgress(
            owner, [&](const Protezione::Progress &progress) { done = Protezione::resume(folderOf(owner), progress); });
        if (done.error)
            warningBox(owner, done.error->text);
        else if (!done.recoveryCode.isEmpty())
            showNewRecoveryCode(owner, done.recoveryCode);
        break;
    }
    }
    // The key-file checks apply only to a folder still protected after any resumption. Only one
    // warning is shown: a key that opens nothing takes precedence over a weak one.
    if (!folderOf(owner).isProtected())
        return;
    if (Protezione::keyOpensNothing(folderOf(owner)))
        warningBox(owner, kForeignKeyFile);
    else if (Protezione::weakKeyFile(folderOf(owner)))
        warningBox(owner, kWeakKeyFile);
}
}

void TfrmPassword::cmdOKClick()
{
    // A blank password is never checked: with no credentials file it would match the empty value.
    if (trimBlanks(txtPassword->text()).isEmpty())
        return;
    // A protected folder's password is stretched into its key, which takes a moment.
    switch (underWaitCursor([this] { return m_session->checkAccess(txtPassword->text()); })) {
    case Sessione::Accesso::Concesso:
        if (m_unlock) {
            // The callback is moved out and the member cleared, so a later OK cannot run it twice.
            // The local copy runs even if unlock itself calls showLocked again and refills
            // m_unlock.
            const auto unlock = std::move(m_unlock);
            m_unlock = nullptr;
            // The lock wiped what a conversion cut short left held.
            Protezione::recallUnfinished(folderOf(this));
            unlock();
        } else {
            // Any interrupted conversion, and its boxes, is finished before accessGranted leads to
            // the main menu.
            finishConversion(this, txtPassword->text());
            emit accessGranted();
        }
        txtPassword->clear();  // once the program is back, nothing holds the password typed
        return;
    case Sessione::Accesso::Illeggibile:
        plainMessage(this, QStringLiteral("Attenzione: si è verificato un errore durante la procedura di lettura "
                                          "della password. Si consiglia di reinstallare il software."));
        return;
    case Sessione::Accesso::ChiaviIlleggibili:
        // The fault text is lowered to fit the sentence. Only the last name of the copies folder's
        // path is given, with the key file's own name.
        plainMessage(this,
                     QStringLiteral("Attenzione: %1 Senza il file delle chiavi i file protetti non possono essere "
                                    "aperti. Le sue copie si trovano nella cartella %2: chiudere Chiavaro e "
                                    "copiarne una nella cartella del programma col nome %3.")
                         .arg(lowerFirst(m_session->keyFileFault()), QDir(folderOf(this).copies().folder()).dirName(),
                              KeyFile::fileName()));
        return;
    // Only Negato reaches the message below; every other outcome has returned.
    case Sessione::Accesso::Negato: break;
    }
    // A protected folder's key file can be changed so that no password opens it.
    plainMessage(this, folderOf(this).isProtected() ? QStringLiteral(
                           "Attenzione: password errata, oppure il file delle chiavi è stato modificato.")
                                                    : QStringLiteral("Attenzione: password errata."));
    // The wrong password is cleared, which also disables OK, ready for the next try.
    txtPassword->clear();
    txtPassword->setFocus();
}

void TfrmPassword::showLocked(std::function<void()> unlock)
{
    // m_unlock is set before show(), since FormShow picks the face from whether it is set.
    m_unlock = std::move(unlock);
    setLockedFace(true);
    show();
    // Brings the login to the front and gives it the keyboard, over the windows the lock hid.
    raise();
    activateWindow();
}

void TfrmPassword::leaveLocked()
{
    // Without the callback, a later right password takes the usual path to accessGranted.
    m_unlock = nullptr;
    hide();
    setLockedFace(false);
}

void TfrmPassword::setLockedFace(bool locked)
{
    lblRigo05->setVisible(!locked);
    lblBloccato->setVisible(locked);
    // A Sessione on the folder is built here only to ask whether the first-access password is in
    // use.
    lblPrimoAccesso->setVisible(!locked && Sessione(folderOf(this)).firstAccessPassword());
    // A screen reader hears the line above the field, and the first access's hint, with it.
    QStringList said{(locked ? lblBloccato : lblRigo05)->text()};
    // isVisibleTo is used rather than isVisible, because the window itself may still be hidden
    // when the face is set, as in showLocked before show().
    if (lblPrimoAccesso->isVisibleTo(this))
        said << lblPrimoAccesso->text();
    txtPassword->setAccessibleDescription(said.join(u' '));
    btnCambiaPassword->setVisible(!locked);
    // Recovery is offered only outside a lock and only for a protected folder.
    btnRecupero->setVisible(!locked && folderOf(this).isProtected());
}

void TfrmPassword::cmdEsciClick()
{
    // The window closes first, then endProgram ends the program the way the end signals do.
    close();
    endProgram();
}

void TfrmPassword::btnCambiaPasswordClick() { emit changePasswordWanted(); }

// The login stays, whatever the outcome, for the new password.
void TfrmPassword::btnRecuperoClick()
{
    // Whether or not a new password was set, focus returns to the field for typing it.
    showPerUse<TfrmRecupero>(this);
    txtPassword->setFocus();
}
