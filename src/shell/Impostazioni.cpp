/*
 * Shows a modal settings dialog for the lock minutes. The constructor builds a banner, a labelled
 * field, an explanation and two buttons. FormShow loads the stored value each time the dialog
 * appears. Saving accepts only a whole number from 0 to kLongestLockMinutes, writes it, confirms,
 * and closes with accept. A rejected or unwritable value keeps the dialog open. Closing rejects
 * without writing.
 */
#include "shell/Impostazioni.h"

#include "records/Messaggi.h"
#include "shell/FileImpostazioni.h"
#include "ui/Aspetto.h"
#include "ui/FormParts.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

namespace {
// Built once with the upper bound, so the message always matches the check in btnSalvaClick.
const QString kBadMinutes =
    QStringLiteral("Attenzione: indicare i minuti con un numero intero da 0 a %1 (0: la sessione non si blocca mai).")
        .arg(FileImpostazioni::kLongestLockMinutes);
const QString kSaved = QStringLiteral("Le impostazioni sono state salvate.");
const QString kNotSaved = QStringLiteral(
    "Attenzione: il sistema non permette di salvare le impostazioni.\n\r\n\r"
    "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");
}

TfrmImpostazioni::TfrmImpostazioni(QWidget *parent) : SchermataModale(QStringLiteral(" Impostazioni"), 420, 290, parent)
{
    setGradientBackground(this, Colori::steelBlue, Qt::white);
    imgLogo = namedPicture(QStringLiteral("imgLogo"), Artwork::banner(396, 72, QStringLiteral("Impostazioni")));

    lblMinutiBlocco = new QLabel(QStringLiteral("Minuti di inattività prima del blocco della sessione:"));
    lblMinutiBlocco->setObjectName(QStringLiteral("lblMinutiBlocco"));
    lblMinutiBlocco->setFont(uiFont(QStringLiteral("Verdana"), 9, true));
    lblMinutiBlocco->setWordWrap(true);
    txtMinutiBlocco = new QLineEdit;
    txtMinutiBlocco->setObjectName(QStringLiteral("txtMinutiBlocco"));
    txtMinutiBlocco->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
    // Caps typing at four characters. The range is still checked on saving.
    txtMinutiBlocco->setMaxLength(4);
    txtMinutiBlocco->setFixedWidth(90);
    txtMinutiBlocco->setAlignment(Qt::AlignCenter);
    lblMinutiBlocco->setBuddy(txtMinutiBlocco);
    lblSpiegazione = new QLabel(
        QStringLiteral("Trascorso questo tempo senza che si usino tastiera o mouse, tutte le finestre del programma "
                       "si nascondono e per riprendere il lavoro occorre la password. Con 0 la sessione non si "
                       "blocca mai."));
    lblSpiegazione->setObjectName(QStringLiteral("lblSpiegazione"));
    lblSpiegazione->setFont(uiFont(QStringLiteral("Verdana"), 9));
    lblSpiegazione->setWordWrap(true);

    btnSalva = windowButton(QStringLiteral("btnSalva"), QStringLiteral("Salva"));
    btnChiudi = windowButton(QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"));
    // The default button, so Enter in the field runs the same check and save.
    btnSalva->setDefault(true);
    connect(btnSalva, &QPushButton::clicked, this, &TfrmImpostazioni::btnSalvaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmImpostazioni::btnChiudiClick);

    auto *field = new QHBoxLayout;
    field->addWidget(lblMinutiBlocco, 1);
    field->addWidget(txtMinutiBlocco);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSalva);
    buttons->addWidget(btnChiudi);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);
    layout->addWidget(imgLogo);
    layout->addLayout(field);
    layout->addWidget(lblSpiegazione);
    layout->addStretch();
    layout->addLayout(buttons);
    // Tab moves from the field to Save, then to Close.
    setTabOrder(txtMinutiBlocco, btnSalva);
    setTabOrder(btnSalva, btnChiudi);
}

void TfrmImpostazioni::FormShow()
{
    // Reads through the settings file each time, so a stored value that is missing or out of range
    // shows as the default.
    txtMinutiBlocco->setText(QString::number(FileImpostazioni::lockMinutes()));
    // Selected, so typing replaces the old number at once.
    txtMinutiBlocco->selectAll();
    txtMinutiBlocco->setFocus();
}

void TfrmImpostazioni::btnSalvaClick()
{
    bool ok = false;
    // Trimming accepts " 10 ". "-1", "abc" or an empty field fail the check below.
    const int minutes = txtMinutiBlocco->text().trimmed().toInt(&ok);
    if (!ok || minutes < 0 || minutes > FileImpostazioni::kLongestLockMinutes) {
        warningBox(this, kBadMinutes);
        txtMinutiBlocco->selectAll();
        txtMinutiBlocco->setFocus();
        return;
    }
    // A failed write shows the permission error and keeps the dialog open with the typed value.
    try {
        FileImpostazioni::setLockMinutes(minutes);
    } catch (const std::exception &) {
        errorBox(this, kNotSaved);
        return;
    }
    informationBox(this, kSaved);
    // Reached only after the value was written.
    accept();
}

void TfrmImpostazioni::btnChiudiClick() { reject(); }
