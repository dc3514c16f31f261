/*
 * Runs the window that turns the folder's protection on, off or to a new recovery code, plus
 * helpers that other screens reuse. m_protected, read once when the window is built, decides which
 * fields and buttons show and where Enter leads. Each button checks the current password first: a
 * blank one counts as wrong without asking the folder, any other is checked under a wait cursor.
 * Then it asks for confirmation and runs the Protezione conversion inside underConversionProgress,
 * a progress window that cannot be closed. Refused checks go through refuse; results with a
 * recovery code go through finish.
 */
#include "shell/schermate/Protezione.h"

#include "shell/schermate/BloccoInattivita.h"

#include "archives/PasswordGenerator.h"
#include "folder/ProgramFolder.h"
#include "ui/FolderOf.h"
#include "text/TextHelpers.h"
#include "shell/Sessione.h"
#include "shell/schermate/CambiaPassword.h"
#include "shell/schermate/CodiceRecupero.h"
#include "ui/Artwork.h"
#include "ui/CursoreAttesa.h"
#include "ui/FieldKeys.h"
#include "ui/FormParts.h"
#include "ui/Guarded.h"
#include "ui/MessageBoxes.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

namespace {
const QString kWrongPassword = QStringLiteral("Attenzione: password errata.");
const QString kNotNew = QStringLiteral("Attenzione: per proteggere i file scegliere una password nuova, diversa dalla "
                                       "password attuale e da quella di primo accesso.");
const QString kWeak = QStringLiteral("Attenzione: la nuova password è troppo debole per proteggere i file: "
                                     "sceglierne una più lunga o più varia.");
const QString kAskTurnOn = QStringLiteral(
    "Tutti gli archivi, la rubrica, gli allegati e le copie di sicurezza saranno cifrati con la nuova password. "
    "Senza la password o il codice di recupero nessuno, nemmeno Chiavaro, potrà più leggerli.");
const QString kAskTurnOff = QStringLiteral(
    "I file torneranno leggibili da chiunque abbia la cartella e la password sarà di nuovo conservata "
    "nel file delle credenziali. Continuare?");
const QString kAskNewCode = QStringLiteral(
    "Sarà creato un nuovo codice di recupero e tutti i file saranno cifrati di nuovo: il codice di recupero di "
    "prima non aprirà più nulla. Continuare?");
// Starts with a space so it can follow a sentence; kAskTurnOff and kAskNewCode already end in
// their own question.
const QString kContinue = QStringLiteral(" Continuare?");

// The question before turning on, naming the plain files it removes.
QString askTurnOnText(ProgramFolder &folder)
{
    // With no leftovers the question is the plain one plus kContinue.
    const QStringList leftovers = Protezione::plainLeftovers(folder);
    if (leftovers.isEmpty())
        return kAskTurnOn + kContinue;
    QStringList quoted;
    for (const QString &name : leftovers)
        quoted.append(QStringLiteral("«%1»").arg(name));
    // The count picks the wording: leftovers "a" and "b" give " Saranno eliminati i file «a», «b»,
    // leggibili ...", while one name takes the singular.
    const QString removed = leftovers.size() == 1
                                ? QStringLiteral(" Sarà eliminato il file %1, leggibile da chiunque abbia la cartella.")
                                : QStringLiteral(
                                    " Saranno eliminati i file %1, leggibili da chiunque abbia la cartella.");
    return kAskTurnOn + removed.arg(quoted.join(QStringLiteral(", "))) + kContinue;
}
}

// Valida, or any value the switch does not list, yields an empty string.
QString refusalText(Protezione::Verifica why)
{
    switch (why) {
    case Protezione::Verifica::PasswordErrata: return kWrongPassword;
    case Protezione::Verifica::NonNuova: return kNotNew;
    case Protezione::Verifica::Debole: return kWeak;
    case Protezione::Verifica::NonConfermata: return MessaggiPassword::nonConfermata;
    case Protezione::Verifica::CaratteriNonAmmessi: return MessaggiPassword::caratteriNonAmmessi;
    case Protezione::Verifica::Valida: break;
    }
    return {};
}

bool askTurnOff(QWidget *owner) { return confirmationBox(owner, kAskTurnOff); }

// work runs under the same progress window as the screen's own conversions; done starts
// default-built and is filled only there.
bool newKeyBeforeLogin(QWidget *owner, const std::function<Protezione::Attivazione(const Protezione::Progress &)> &work)
{
    Protezione::Attivazione done;
    underConversionProgress(owner, [&](const Protezione::Progress &progress) { done = work(progress); });
    // The code is shown before the lock, and only when there was no error.
    if (!done.error)
        showNewRecoveryCode(owner, done.recoveryCode);
    // Locks on success and failure alike, after the code dialog has closed, since the key must not
    // outlive the step.
    folderOf(owner).lock();
    if (done.error) {
        warningBox(owner, done.error->text);
        return false;
    }
    plainMessage(owner, MessaggiPassword::fatto);
    return true;
}

namespace {
// A conversion's progress: no cancel button, and neither Esc nor the window's close box ends it.
class ConversionWindow : public QProgressDialog
{
public:
    explicit ConversionWindow(QWidget *owner) : QProgressDialog(owner) {}
    // Empty, so Esc does nothing while a conversion runs.
    void reject() override {}

protected:
    // Ignoring the event keeps the window's close box from ending the dialog.
    void closeEvent(QCloseEvent *event) override { event->ignore(); }
};
}

// Reads the protection state of the parent's folder once; later changes do not reshape this
// window.
TfrmProtezione::TfrmProtezione(QWidget *parent) : TfrmProtezione(folderOf(parent).isProtected(), parent) {}

// A protected folder gets 540x260 and shows only one field; otherwise 440x430 for all three
// fields. Each banner is 24 narrower than its window (516, 416), matching the 12-pixel margins on
// both sides.
TfrmProtezione::TfrmProtezione(bool folderProtected, QWidget *parent)
    : SchermataModale(QStringLiteral(" Protezione dei file"), folderProtected ? 540 : 440, folderProtected ? 260 : 430,
                      parent),
      m_protected(folderProtected)
{
    // The first child, so that it goes first: no field it watches is gone while it is there.
    auto *keys = new FieldKeys(this);
    setGradientBackground(this, Colori::steelBlue, Qt::white);
    imgLogo = namedPicture(QStringLiteral("imgLogo"),
                           Artwork::banner(folderProtected ? 516 : 416, 72, QStringLiteral("Protezione dei file")));

    txtPasswordAttuale = passwordEdit(QStringLiteral("txtPasswordAttuale"));
    txtNuovaPassword = passwordEdit(QStringLiteral("txtNuovaPassword"));
    txtConferma = passwordEdit(QStringLiteral("txtConferma"));
    fieldCaption(lblPasswordAttuale, QStringLiteral("lblPasswordAttuale"), QStringLiteral("Password attuale:"))
        ->setBuddy(txtPasswordAttuale);
    fieldCaption(lblNuovaPassword, QStringLiteral("lblNuovaPassword"), QStringLiteral("Nuova password:"))
        ->setBuddy(txtNuovaPassword);
    fieldCaption(lblConferma, QStringLiteral("lblConferma"), QStringLiteral("Conferma nuova password:"))
        ->setBuddy(txtConferma);
    lblRobustezza = new QLabel;
    lblRobustezza->setObjectName(QStringLiteral("lblRobustezza"));
    lblRobustezza->setFont(uiFont(QStringLiteral("Verdana"), 9, true));
    connect(txtNuovaPassword, &QLineEdit::textChanged, this, &TfrmProtezione::txtNuovaPasswordChange);

    btnProteggi = windowButton(QStringLiteral("btnProteggi"), QStringLiteral("Proteggi"));
    btnTogli = windowButton(QStringLiteral("btnTogli"), QStringLiteral("Togli la protezione"));
    btnTogli->setFixedWidth(170);
    btnNuovoCodice = windowButton(QStringLiteral("btnNuovoCodice"), QStringLiteral("Nuovo codice di recupero..."));
    btnNuovoCodice->setFixedWidth(220);
    btnAnnulla = windowButton(QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"));
    connect(btnProteggi, &QPushButton::clicked, this, &TfrmProtezione::btnProteggiClick);
    connect(btnTogli, &QPushButton::clicked, this, &TfrmProtezione::btnTogliClick);
    connect(btnNuovoCodice, &QPushButton::clicked, this, &TfrmProtezione::btnNuovoCodiceClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmProtezione::btnAnnullaClick);
    // The default button is always the only action button that stays visible.
    QPushButton *action = m_protected ? btnTogli : btnProteggi;
    action->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(4);
    layout->addWidget(imgLogo);
    layout->addSpacing(8);
    for (QWidget *w : {static_cast<QWidget *>(lblPasswordAttuale), static_cast<QWidget *>(txtPasswordAttuale)})
        layout->addWidget(w);
    layout->addSpacing(6);
    const QList<QWidget *> newPassword{lblNuovaPassword, txtNuovaPassword, lblRobustezza, lblConferma, txtConferma};
    for (QWidget *w : newPassword)
        layout->addWidget(w);
    layout->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnProteggi);
    buttons->addWidget(btnNuovoCodice);
    buttons->addWidget(btnTogli);
    buttons->addWidget(btnAnnulla);
    layout->addLayout(buttons);

    // A protected folder asks only for the current password, to turn protection off.
    for (QWidget *w : newPassword)
        w->setVisible(!m_protected);
    btnProteggi->setVisible(!m_protected);
    btnTogli->setVisible(m_protected);
    btnNuovoCodice->setVisible(m_protected);

    // Enter goes from field to field and, on the last one, presses the window's command.
    if (m_protected) {
        // Protected: Enter in the single field presses Togli, never Nuovo codice.
        keys->add({.field = txtPasswordAttuale, .enter = [this] { btnTogli->click(); }});
    } else {
        keys->add({.field = txtPasswordAttuale, .next = txtNuovaPassword});
        keys->add({.field = txtNuovaPassword, .next = txtConferma});
        keys->add({.field = txtConferma, .enter = [this] { btnProteggi->click(); }});
    }
    // One chain serves both layouts: hidden widgets take no focus, so Tab skips the hidden fields
    // and buttons.
    setTabOrder(txtPasswordAttuale, txtNuovaPassword);
    setTabOrder(txtNuovaPassword, txtConferma);
    setTabOrder(txtConferma, btnProteggi);
    setTabOrder(btnProteggi, btnNuovoCodice);
    setTabOrder(btnNuovoCodice, btnTogli);
    setTabOrder(btnTogli, btnAnnulla);
}

void TfrmProtezione::FormShow() { txtPasswordAttuale->setFocus(); }

// The strength of the new password as the user types it, rated as the folder keeps it (ASCII
// upper case, no blanks around), so that the line agrees with the check of Proteggi.
void TfrmProtezione::txtNuovaPasswordChange()
{
    // Rated on the kept form, not the raw text, so "  abc " is rated as "ABC".
    const QString kept = Sessione::keptForm(txtNuovaPassword->text());
    try {
        // An empty kept form clears the line rather than rating nothing.
        lblRobustezza->setText(kept.isEmpty() ? QString() : rigaRobustezza(estimateStrength(kept)));
    } catch (const std::exception &) {
        // estimateStrength may throw a std::exception; the label is simply left blank then.
        lblRobustezza->clear();  // no estimate on this machine: Proteggi says why
    }
}

// Said, and the field at fault to type again.
void TfrmProtezione::refuse(Protezione::Verifica why)
{
    plainMessage(this, refusalText(why));
    // A wrong current password clears only that field; any other refusal keeps it and clears both
    // new fields.
    if (why == Protezione::Verifica::PasswordErrata) {
        txtPasswordAttuale->clear();
        txtPasswordAttuale->setFocus();
        return;
    }
    txtNuovaPassword->clear();
    txtConferma->clear();
    txtNuovaPassword->setFocus();
}

void TfrmProtezione::btnProteggiClick()
{
    guarded(this, [this] {
        const QString current = txtPasswordAttuale->text(), newPassword = txtNuovaPassword->text();
        // A blank password is never checked: with no credentials file it would match the empty value.
        const Protezione::Verifica check = trimBlanks(current).isEmpty()
                                               ? Protezione::Verifica::PasswordErrata
                                               : underWaitCursor([&] {
                                                     return Protezione::checkTurnOn(folderOf(this), current,
                                                                                    newPassword, txtConferma->text());
                                                 });
        // refuse returns void, so returning its call just ends the lambda.
        if (check != Protezione::Verifica::Valida)
            return refuse(check);
        // The leftovers are listed now, after the check, so the question names the files as they
        // are at this moment.
        if (!confirmationBox(this, askTurnOnText(folderOf(this))))
            return;
        Protezione::Attivazione done;
        // The conversion runs on this thread; done is set only when turnOn returns.
        underConversionProgress(this, [&](const Protezione::Progress &progress) {
            done = Protezione::turnOn(folderOf(this), newPassword, progress);
        });
        // finish decides whether the window closes.
        finish(done);
    });
}

// A conversion that made a recovery code: the window closes and the code is shown over its owner;
// one that stopped says why, and the window stays.
void TfrmProtezione::finish(const Protezione::Attivazione &done)
{
    // The window stays open with its fields as typed, so the user can try again.
    if (done.error)
        return warningBox(this, done.error->text);
    // Closed before the callback, so the recovery code appears over the owner and not over this
    // window; an empty onRecoveryCode shows nothing.
    accept();
    if (onRecoveryCode)
        onRecoveryCode(done.recoveryCode);
}

void TfrmProtezione::btnNuovoCodiceClick()
{
    guarded(this, [this] {
        const QString current = txtPasswordAttuale->text();
        // Only the current password is checked: a new code keeps the password and is passed the
        // current one.
        if (trimBlanks(current).isEmpty()
            || !underWaitCursor([&] { return Protezione::checkCurrent(folderOf(this), current); }))
            return refuse(Protezione::Verifica::PasswordErrata);
        if (!confirmationBox(this, kAskNewCode))
            return;
        Protezione::Attivazione done;
        underConversionProgress(this, [&](const Protezione::Progress &progress) {
            done = Protezione::newRecoveryCode(folderOf(this), current, progress);
        });
        finish(done);
    });
}

void TfrmProtezione::btnTogliClick()
{
    guarded(this, [this] {
        const QString current = txtPasswordAttuale->text();
        if (trimBlanks(current).isEmpty()
            || !underWaitCursor([&] { return Protezione::checkCurrent(folderOf(this), current); }))
            return refuse(Protezione::Verifica::PasswordErrata);
        if (!askTurnOff(this))
            return;
        // turnOff returns only an optional error and no recovery code, so this path skips finish
        // and onRecoveryCode.
        std::optional<Protezione::Errore> error;
        underConversionProgress(this, [&](const Protezione::Progress &progress) {
            error = Protezione::turnOff(folderOf(this), current, progress);
        });
        if (error)
            return warningBox(this, error->text);
        accept();
    });
}

void TfrmProtezione::btnAnnullaClick() { reject(); }

void underConversionProgress(QWidget *owner, const std::function<void(const Protezione::Progress &)> &work)
{
    // Held for the whole call, work included.
    const LockHeldOff heldOff;  // the folder's key is needed to the end
    ConversionWindow window(owner);
    window.setObjectName(QStringLiteral("frmConversione"));
    window.setWindowTitle(QStringLiteral(" Protezione dei file"));
    window.setAccessibleName(QStringLiteral("Avanzamento"));
    // With no cancel button, and with reject and closeEvent overridden, the user has no way to
    // stop a conversion.
    window.setCancelButton(nullptr);
    window.setRange(0, 100);
    // With autoClose and autoReset off, reaching 100 neither hides nor resets the window; it goes
    // when this function returns.
    window.setAutoClose(false);
    window.setAutoReset(false);
    // Zero delay, show and processEvents make the window appear before the first file is touched.
    window.setMinimumDuration(0);
    window.setMinimumWidth(380);
    window.setWindowModality(Qt::ApplicationModal);
    window.setValue(0);
    window.show();
    QCoreApplication::processEvents();
    // Each report sets the file name and a clamped percent (130 becomes 100, -5 becomes 0), then
    // processes events so windows repaint between files.
    work([&window](const QString &fileName, int percent) {
        window.setLabelText(fileName);
        window.setValue(std::clamp(percent, 0, 100));
        QCoreApplication::processEvents();
    });
}

bool protectedBeforeOpening(QWidget *owner, const QString &path, qint64 recordSize, const QString &question)
{
    // A file that needs no protecting (plainInProtected false) opens at once, without a question.
    if (!folderOf(owner).plainInProtected(path, recordSize))
        return true;
    // Declining leaves the file unprotected and unopened.
    if (!confirmationBox(owner, question))
        return false;
    std::optional<Protezione::Errore> error;
    underConversionProgress(owner, [&](const Protezione::Progress &progress) {
        error = Protezione::protectFile(folderOf(owner), path, recordSize, progress);
    });
    if (error)
        warningBox(owner, error->text);
    // True only when protectFile reported no error.
    return !error;
}
