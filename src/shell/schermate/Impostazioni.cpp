/*
 * The settings dialog. FormShow loads the folder's values into two number fields and a check box,
 * and sets the protection button's caption. Salva checks each number against its setting's row
 * bounds, then writes all three values through the handed ModificaImpostazioni or a local one, and
 * accepts. Chiudi rejects without writing. The protection button opens TfrmProtezione for one use
 * and, after it closes, shows any recovery code it handed back. Values travel in a
 * SettingsFile::Valori indexed by the Impostazione cast to size_t.
 */
#include "shell/schermate/Impostazioni.h"

#include "folder/ProgramFolder.h"
#include "ui/FolderOf.h"
#include "shell/SettingsFile.h"
#include "shell/schermate/CodiceRecupero.h"
#include "shell/schermate/Protezione.h"
#include "ui/Artwork.h"
#include "ui/FormParts.h"
#include "ui/Guida.h"
#include "ui/MessageBoxes.h"
#include "ui/Modale.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>
#include <tuple>

namespace {
using SettingsFile::Impostazione;
// The upper limit is formatted from SettingsFile::kLongestLockMinutes. The check itself uses the
// row's least and most in btnSalvaClick.
const QString kBadMinutes =
    QStringLiteral("Attenzione: indicare i minuti con un numero intero da 0 a %1 (0: la sessione non si blocca mai).")
        .arg(SettingsFile::kLongestLockMinutes);
const QString kBadCopies = QStringLiteral(
    "Attenzione: indicare quante copie di sicurezza conservare con un numero intero da 1 a 99.");
const QString kSaved = QStringLiteral("Le impostazioni sono state salvate.");
const QString kNotSaved = QStringLiteral(
    "Attenzione: il sistema non permette di salvare le impostazioni.\n\r\n\r"
    "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");

// A centred, fixed-width field for a small whole number. Its range is checked only at Salva.
QLineEdit *numberEdit(const QString &name)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
    // Four characters at most, so nothing longer than 9999 can be typed.
    edit->setMaxLength(4);
    edit->setFixedWidth(90);
    edit->setAlignment(Qt::AlignCenter);
    return edit;
}

// A wrapping caption tied to its field through the buddy, so an accelerator in the caption, if
// there is one, moves focus to the field.
QLabel *fieldLabel(const QString &name, const QString &text, QLineEdit *buddy)
{
    auto *label = new QLabel(text);
    label->setObjectName(name);
    label->setFont(uiFont(QStringLiteral("Verdana"), 9, true));
    label->setWordWrap(true);
    label->setBuddy(buddy);
    return label;
}
}

// Only builds widgets and layout; the stored values are loaded in FormShow each time the dialog
// shows.
TfrmImpostazioni::TfrmImpostazioni(QWidget *parent) : SchermataModale(QStringLiteral(" Impostazioni"), 440, 390, parent)
{
    setGradientBackground(this, Colori::steelBlue, Qt::white);
    imgLogo = namedPicture(QStringLiteral("imgLogo"), Artwork::banner(346, 72, QStringLiteral("Impostazioni")));
    cmdGuida = Guida::command(this, Guida::settingsTopic);
    lblIstruzioni = new QLabel(QStringLiteral("Modificare i valori e premere Salva; Chiudi lascia le impostazioni "
                                              "come sono."));
    lblIstruzioni->setObjectName(QStringLiteral("lblIstruzioni"));
    lblIstruzioni->setFont(uiFont(QStringLiteral("Verdana"), 9));
    lblIstruzioni->setWordWrap(true);

    // Captions come from the settings rows as UTF-8, so this screen shows the same text the
    // settings table holds.
    const auto caption = [](Impostazione setting) { return QString::fromUtf8(SettingsFile::riga(setting).caption); };
    txtMinutiBlocco = numberEdit(QStringLiteral("txtMinutiBlocco"));
    lblMinutiBlocco = fieldLabel(QStringLiteral("lblMinutiBlocco"), caption(Impostazione::MinutiBlocco),
                                 txtMinutiBlocco);
    txtCopie = numberEdit(QStringLiteral("txtCopie"));
    lblCopie = fieldLabel(QStringLiteral("lblCopie"), caption(Impostazione::CopieConservate), txtCopie);
    chkConferma = new QCheckBox(caption(Impostazione::ConfermaSalvataggio));
    chkConferma->setObjectName(QStringLiteral("chkConferma"));
    chkConferma->setFont(uiFont(QStringLiteral("Verdana"), 9, true));
    chkConferma->setToolTip(QStringLiteral("Se non è spuntata, il salvataggio di una scheda è segnalato nella "
                                           "striscia in fondo alla sua finestra invece che con un messaggio da "
                                           "chiudere."));
    lblSpiegazione = new QLabel(
        QStringLiteral("Trascorso questo tempo senza che si usino tastiera o mouse, tutte le finestre del programma "
                       "si nascondono e per riprendere il lavoro occorre la password. Con 0 la sessione non si "
                       "blocca mai."));
    lblSpiegazione->setObjectName(QStringLiteral("lblSpiegazione"));
    lblSpiegazione->setFont(uiFont(QStringLiteral("Verdana"), 9));
    lblSpiegazione->setWordWrap(true);

    btnProtezione = windowButton(QStringLiteral("btnProtezione"), QStringLiteral("Proteggi i file..."));
    btnProtezione->setFixedWidth(170);
    connect(btnProtezione, &QPushButton::clicked, this, &TfrmImpostazioni::btnProtezioneClick);
    btnSalva = windowButton(QStringLiteral("btnSalva"), QStringLiteral("Salva"));
    btnChiudi = windowButton(QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"));
    btnSalva->setDefault(true);
    connect(btnSalva, &QPushButton::clicked, this, &TfrmImpostazioni::btnSalvaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmImpostazioni::btnChiudiClick);

    // The label gets stretch 1, so it takes the width left beside the 90-pixel field and wraps
    // there.
    auto *field = new QHBoxLayout;
    field->addWidget(lblMinutiBlocco, 1);
    field->addWidget(txtMinutiBlocco);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnProtezione);
    buttons->addStretch();
    buttons->addWidget(btnSalva);
    buttons->addWidget(btnChiudi);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);
    auto *top = new QHBoxLayout;
    top->addWidget(imgLogo);
    top->addStretch();
    top->addWidget(cmdGuida, 0, Qt::AlignVCenter);
    layout->addLayout(top);
    layout->addWidget(lblIstruzioni);
    layout->addLayout(field);
    layout->addWidget(lblSpiegazione);
    auto *copies = new QHBoxLayout;
    copies->addWidget(lblCopie, 1);
    copies->addWidget(txtCopie);
    layout->addLayout(copies);
    layout->addWidget(chkConferma);
    layout->addStretch();
    layout->addLayout(buttons);
    // Tab order follows the screen from top to bottom, ending on Chiudi.
    setTabOrder(txtMinutiBlocco, txtCopie);
    setTabOrder(txtCopie, chkConferma);
    setTabOrder(chkConferma, btnProtezione);
    setTabOrder(btnProtezione, btnSalva);
    setTabOrder(btnSalva, btnChiudi);
}

void TfrmImpostazioni::FormShow()
{
    // Values are read fresh from the folder on every show, so numbers typed but not saved are
    // replaced when the dialog comes back.
    const SettingsFile::Valori values = SettingsFile::values(folderOf(this));
    txtMinutiBlocco->setText(QString::number(values[std::size_t(Impostazione::MinutiBlocco)]));
    txtCopie->setText(QString::number(values[std::size_t(Impostazione::CopieConservate)]));
    // The setting is stored as an integer; only 1 ticks the box, and any other value leaves it
    // clear.
    chkConferma->setChecked(values[std::size_t(Impostazione::ConfermaSalvataggio)] == 1);
    // Selecting all lets the first keystroke replace the minutes.
    txtMinutiBlocco->selectAll();
    txtMinutiBlocco->setFocus();
    showProtection();
}

void TfrmImpostazioni::showProtection()
{
    // The caption follows the folder's current state. It is called at show and again after the
    // protection window closes, since that window can change the state.
    btnProtezione->setText(folderOf(this).isProtected() ? QStringLiteral("Togli la protezione...")
                                                        : QStringLiteral("Proteggi i file..."));
}

// The recovery code is shown once the protection window has closed, over this one.
void TfrmImpostazioni::btnProtezioneClick()
{
    QString recoveryCode;
    // The handler only records the code into the local string; the code is shown below, once
    // showPerUse has returned.
    showPerUse<TfrmProtezione>(this, [&recoveryCode](TfrmProtezione &screen) {
        screen.onRecoveryCode = [&recoveryCode](const QString &code) { recoveryCode = code; };
    });
    // The protection may have been turned on or off, so the caption is refreshed before anything
    // else is shown.
    showProtection();
    if (!recoveryCode.isEmpty())
        showNewRecoveryCode(this, recoveryCode);
}

void TfrmImpostazioni::btnSalvaClick()
{
    // The typed numbers within their rows' bounds.
    SettingsFile::Valori values{};
    // Minutes are checked before copies, and the first failure stops everything: "abc" in the
    // minutes shows kBadMinutes, selects that field and returns, so the copies are not checked and
    // nothing is written. numberIn writes the accepted number straight into its setting's slot.
    for (const auto &[edit, setting, refusal] : {std::tuple{txtMinutiBlocco, Impostazione::MinutiBlocco, kBadMinutes},
                                                 std::tuple{txtCopie, Impostazione::CopieConservate, kBadCopies}}) {
        const SettingsFile::Riga &row = SettingsFile::riga(setting);
        if (!numberIn(edit, row.least, row.most, &values[std::size_t(setting)])) {
            warningBox(this, refusal);
            edit->selectAll();
            edit->setFocus();
            return;
        }
    }
    // The check box is stored as 1 or 0, matching the == 1 test in FormShow.
    values[std::size_t(Impostazione::ConfermaSalvataggio)] = chkConferma->isChecked() ? 1 : 0;
    try {
        // The local object is built every time but is used only when no settings object was
        // handed. Then the file is written and no listener is told. Any std::exception from
        // building or saving shows kNotSaved and leaves the dialog open with its values.
        ModificaImpostazioni unheard(folderOf(this));
        (settings ? *settings : unheard).save(values);
    } catch (const std::exception &) {
        errorBox(this, kNotSaved);
        return;
    }
    // Success is confirmed in a box, then the dialog closes as accepted.
    informationBox(this, kSaved);
    accept();
}

// Closes as rejected; nothing typed is written.
void TfrmImpostazioni::btnChiudiClick() { reject(); }
