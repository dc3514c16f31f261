/*
 * Changes the access password from a fixed window of three password fields, with OK enabled only
 * while all three hold more than blanks. For an unprotected folder, OK goes through
 * Sessione::changePassword, whose single Cambio outcome decides the message. For a protected
 * folder it goes through changeProtected, which first checks under a wait cursor and then hands
 * the re-keying to newKeyBeforeLogin. A refusal clears only the fields that must be typed again
 * and keeps the window open; only a completed change closes it.
 */
#include "shell/schermate/CambiaPassword.h"

#include "folder/ProgramFolder.h"
#include "ui/FolderOf.h"
#include "text/TextHelpers.h"
#include "shell/Protezione.h"
#include "shell/schermate/CodiceRecupero.h"
#include "shell/schermate/Protezione.h"
#include "ui/CursoreAttesa.h"
#include "shell/Sessione.h"
#include "ui/Artwork.h"
#include "ui/FieldKeys.h"
#include "ui/FormParts.h"
#include "ui/Guarded.h"
#include "ui/MessageBoxes.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace {
QLabel *caption(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(uiFont(QStringLiteral("Verdana"), 10, true));
    return label;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setMinimumSize(110, 34);
    return b;
}

}

TfrmCambiaPassword::TfrmCambiaPassword(QWidget *parent)
    : SchermataPrincipale(QStringLiteral(" Cambia password"), parent)
{
    makeFixedWindow(this, 411, 418);
    setGradientBackground(this, Colori::steelBlue);

    imgLogo = namedPicture(QStringLiteral("imgLogo"), Artwork::banner(379, 96, QStringLiteral("Cambio della password")),
                           this);

    lblRigo05 = caption(this, QStringLiteral("lblRigo05"), QStringLiteral("Vecchia password:"));
    txtPasswordOld = passwordField(QStringLiteral("txtPasswordOld"));
    lblRigo06 = caption(this, QStringLiteral("lblRigo06"), QStringLiteral("Nuova password:"));
    txtPasswordNew = passwordField(QStringLiteral("txtPasswordNew"));
    lblRigo07 = caption(this, QStringLiteral("lblRigo07"), QStringLiteral("Conferma nuova password:"));
    txtConferma = passwordField(QStringLiteral("txtConferma"));

    cmdEsci = button(this, QStringLiteral("cmdEsci"), QStringLiteral("Chiudi"));
    cmdOK = button(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    // Starts disabled: fieldsChange, run on each textChanged of the three fields, is the only
    // thing that turns it on.
    cmdOK->setEnabled(false);
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdEsciClick);
    connect(cmdOK, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdOKClick);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setVerticalSpacing(2);
    layout->addWidget(imgLogo, 0, 0, 1, 2, Qt::AlignHCenter);
    layout->setRowMinimumHeight(1, 10);
    auto *keys = new FieldKeys(this);
    // The arrays run in parallel: index 0 is the old password, 1 the new one, 2 the confirmation.
    // next wraps with (i + 1) % 3, so for i = 2 the confirmation leads back to the old password
    // field.
    QLineEdit *fields[] = {txtPasswordOld, txtPasswordNew, txtConferma};
    QWidget **frames[] = {&effPasswordOld, &effPasswordNew, &effConferma};
    const char *frameNames[] = {"effPasswordOld", "effPasswordNew", "effConferma"};
    QWidget *holders[3];
    QLabel *captions[] = {lblRigo05, lblRigo06, lblRigo07};
    for (int i = 0; i < 3; ++i) {
        nameByCaption(fields[i], captions[i]);
        // wrapWithFocusFrame gets the address of the eff* member, and *frames[i] is read on the
        // next line, so the add must stay after this call.
        holders[i] = wrapWithFocusFrame(fields[i], frames[i], QString::fromLatin1(frameNames[i]));
        keys->add({.field = fields[i], .next = fields[(i + 1) % 3], .frame = *frames[i]});
    }

    layout->addWidget(lblRigo05, 2, 0, 1, 2);
    layout->addWidget(holders[0], 3, 0, 1, 2);
    layout->addWidget(lblRigo06, 4, 0, 1, 2);
    layout->addWidget(holders[1], 5, 0, 1, 2);
    layout->addWidget(lblRigo07, 6, 0, 1, 2);
    layout->addWidget(holders[2], 7, 0, 1, 2);
    layout->setRowStretch(8, 1);
    layout->addWidget(cmdEsci, 9, 0, Qt::AlignHCenter);
    layout->addWidget(cmdOK, 9, 1, Qt::AlignHCenter);

    setTabOrder(txtPasswordOld, txtPasswordNew);
    setTabOrder(txtPasswordNew, txtConferma);
    setTabOrder(txtConferma, cmdEsci);
    setTabOrder(cmdEsci, cmdOK);
    centreOnScreen(this);
}

QLineEdit *TfrmCambiaPassword::passwordField(const QString &name)
{
    QLineEdit *edit = passwordEdit(name, this);
    connect(edit, &QLineEdit::textChanged, this, &TfrmCambiaPassword::fieldsChange);
    return edit;
}

void TfrmCambiaPassword::FormShow()
{
    // Each clear emits textChanged when the field held text, so fieldsChange turns OK off again
    // when the window is shown a second time.
    txtPasswordOld->clear();
    txtPasswordNew->clear();
    txtConferma->clear();
    txtPasswordOld->setFocus();
}

// Back to the login, which shows itself empty.

bool TfrmCambiaPassword::allFilled() const
{
    // Blanks are trimmed only for this test: a field of spaces counts as empty, while cmdOKClick
    // passes on the untrimmed text.
    return !trimBlanks(txtPasswordOld->text()).isEmpty() && !trimBlanks(txtPasswordNew->text()).isEmpty()
           && !trimBlanks(txtConferma->text()).isEmpty();
}

void TfrmCambiaPassword::fieldsChange() { cmdOK->setEnabled(allFilled()); }

void TfrmCambiaPassword::cmdOKClick()
{
    // Blank fields are never checked: with no credentials file a blank old password would match.
    if (!allFilled())
        return;
    if (folderOf(this).isProtected())
        return changeProtected();
    const Sessione::Cambio outcome =
        Sessione(folderOf(this)).changePassword(txtPasswordOld->text(), txtPasswordNew->text(), txtConferma->text());
    // Runs for every outcome, before any message from the switch.
    reportCopyFailures(this);
    // Only Fatto breaks out to the success message and close(). Every other case returns with the
    // window open: a wrong old password clears that field alone, a refused new password clears the
    // new and confirmation fields, and Errore keeps all three.
    switch (outcome) {
    case Sessione::Cambio::Fatto: break;
    case Sessione::Cambio::VecchiaErrata:
        plainMessage(this, QStringLiteral("Attenzione: vecchia password errata."));
        txtPasswordOld->clear();
        txtPasswordOld->setFocus();
        return;
    case Sessione::Cambio::NonConfermata: askNewAgain(MessaggiPassword::nonConfermata); return;
    case Sessione::Cambio::CaratteriNonAmmessi: askNewAgain(MessaggiPassword::caratteriNonAmmessi); return;
    case Sessione::Cambio::Errore: plainMessage(this, MessaggiPassword::errore); return;
    }
    plainMessage(this, MessaggiPassword::fatto);
    close();
}

// A protected folder's new password is a new data key: every file enciphered anew under a
// progress window, and a new recovery code, since the old one opens only the old key. Nobody is
// logged in here, so the key goes once it is done.
void TfrmCambiaPassword::changeProtected()
{
    guarded(this, [this] {
        // Both passwords are copied once, so the check and the re-keying get the same texts.
        const QString oldPassword = txtPasswordOld->text(), newPassword = txtPasswordNew->text();
        const Protezione::Verifica check = underWaitCursor(
            [&] { return Protezione::checkChange(folderOf(this), oldPassword, newPassword, txtConferma->text()); });
        // Handled as on the unprotected path: only the old password is typed again.
        if (check == Protezione::Verifica::PasswordErrata) {
            plainMessage(this, QStringLiteral("Attenzione: vecchia password errata."));
            txtPasswordOld->clear();
            txtPasswordOld->setFocus();
            return;
        }
        // Any other refusal is worded by refusalText and asks for the new password twice again.
        if (check != Protezione::Verifica::Valida)
            return askNewAgain(refusalText(check));
        // The window closes only when newKeyBeforeLogin returns true; otherwise the fields stay as
        // typed.
        if (newKeyBeforeLogin(this, [&](const Protezione::Progress &progress) {
                return Protezione::changePassword(folderOf(this), oldPassword, newPassword, progress);
            }))
            close();
    });
}

// The new password refused: said, and both fields to type again.
void TfrmCambiaPassword::askNewAgain(const QString &why)
{
    // The old password stays, so only the refused pair is typed again.
    plainMessage(this, why);
    txtPasswordNew->clear();
    txtConferma->clear();
    txtPasswordNew->setFocus();
}

void TfrmCambiaPassword::cmdEsciClick() { close(); }
