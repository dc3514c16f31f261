#include "shell/schermate/Recupero.h"

#include "folder/ProgramFolder.h"
#include "ui/FolderOf.h"
#include "text/TextHelpers.h"
#include "shell/schermate/CodiceRecupero.h"
#include "shell/schermate/Protezione.h"
#include "shell/Protezione.h"
#include "shell/schermate/CambiaPassword.h"
#include "ui/Artwork.h"
#include "ui/CursoreAttesa.h"
#include "ui/FieldKeys.h"
#include "ui/FormParts.h"
#include "ui/Guarded.h"
#include "ui/MessageBoxes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmRecupero::TfrmRecupero(QWidget *parent)
    : SchermataModale(QStringLiteral(" Recupero della password"), 460, 400, parent)
{
    // The first child, so that it goes first: no field it watches is gone while it is there.
    auto *keys = new FieldKeys(this);
    setGradientBackground(this, Colori::steelBlue, Qt::white);
    imgLogo = namedPicture(QStringLiteral("imgLogo"),
                           Artwork::banner(436, 72, QStringLiteral("Recupero della password")));

    txtCodice = new QLineEdit;
    txtCodice->setObjectName(QStringLiteral("txtCodice"));
    txtCodice->setFont(uiFont(QStringLiteral("Courier New"), 13, true));
    txtCodice->setMinimumHeight(34);
    txtNuovaPassword = passwordEdit(QStringLiteral("txtNuovaPassword"));
    txtConferma = passwordEdit(QStringLiteral("txtConferma"));
    fieldCaption(lblCodice, QStringLiteral("lblCodice"), QStringLiteral("Codice di recupero:"))->setBuddy(txtCodice);
    fieldCaption(lblNuovaPassword, QStringLiteral("lblNuovaPassword"), QStringLiteral("Nuova password:"))
        ->setBuddy(txtNuovaPassword);
    fieldCaption(lblConferma, QStringLiteral("lblConferma"), QStringLiteral("Conferma nuova password:"))
        ->setBuddy(txtConferma);

    btnConferma = windowButton(QStringLiteral("btnConferma"), QStringLiteral("Conferma"));
    btnAnnulla = windowButton(QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"));
    btnConferma->setDefault(true);
    btnConferma->setEnabled(false);
    connect(btnConferma, &QPushButton::clicked, this, &TfrmRecupero::btnConfermaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmRecupero::btnAnnullaClick);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(4);
    layout->addWidget(imgLogo);
    layout->addSpacing(8);
    const QList<std::pair<QLabel *, QLineEdit *>> rows{
        {lblCodice, txtCodice}, {lblNuovaPassword, txtNuovaPassword}, {lblConferma, txtConferma}};
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const auto [caption, field] = rows.at(i);
        layout->addWidget(caption);
        layout->addWidget(field);
        layout->addSpacing(4);
        connect(field, &QLineEdit::textChanged, this, &TfrmRecupero::fieldsChange);
        // Enter goes from field to field and, on the last one, presses Conferma.
        if (i + 1 < rows.size())
            keys->add({.field = field, .next = rows.at(i + 1).second});
        else
            keys->add({.field = field, .enter = [this] { btnConferma->click(); }});
    }
    layout->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnConferma);
    buttons->addWidget(btnAnnulla);
    layout->addLayout(buttons);
    setTabOrder(txtCodice, txtNuovaPassword);
    setTabOrder(txtNuovaPassword, txtConferma);
    setTabOrder(txtConferma, btnConferma);
    setTabOrder(btnConferma, btnAnnulla);
}

void TfrmRecupero::FormShow() { txtCodice->setFocus(); }

// A blank new password would leave a folder nobody can open: the login never checks one.
bool TfrmRecupero::allFilled() const
{
    return !trimBlanks(txtCodice->text()).isEmpty() && !trimBlanks(txtNuovaPassword->text()).isEmpty()
           && !trimBlanks(txtConferma->text()).isEmpty();
}

void TfrmRecupero::fieldsChange() { btnConferma->setEnabled(allFilled()); }

// The code opens the key file's data key, and a new password is a new data key: every file
// enciphered anew under a progress window, and a new recovery code (the one used is spent).
// Nobody is logged in here, so the key goes once it is done.
void TfrmRecupero::btnConfermaClick()
{
    if (!allFilled())
        return;
    guarded(this, [this] {
        const QString code = txtCodice->text(), newPassword = txtNuovaPassword->text();
        const Protezione::Verifica check = underWaitCursor(
            [&] { return Protezione::checkRecovery(folderOf(this), code, newPassword, txtConferma->text()); });
        if (check == Protezione::Verifica::PasswordErrata) {
            plainMessage(this, QStringLiteral("Attenzione: codice di recupero errato."));
            txtCodice->selectAll();  // kept, to mend a symbol mistyped
            txtCodice->setFocus();
            return;
        }
        if (check != Protezione::Verifica::Valida)
            return askNewAgain(refusalText(check));
        if (newKeyBeforeLogin(this, [&](const Protezione::Progress &progress) {
                return Protezione::recover(folderOf(this), code, newPassword, progress);
            }))
            accept();
    });
}

// The new password refused: said, and both fields to type again.
void TfrmRecupero::askNewAgain(const QString &why)
{
    plainMessage(this, why);
    txtNuovaPassword->clear();
    txtConferma->clear();
    txtNuovaPassword->setFocus();
}

void TfrmRecupero::btnAnnullaClick() { reject(); }
