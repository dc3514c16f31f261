/*
 * Shows a recovery code in a read-only, centred Courier field, with the advice to keep it, and
 * lets it be printed on a card. showRecoveryCode opens the window through showPerUse, which sets
 * the code before the window appears. showNewRecoveryCode does the same and then calls
 * Protezione::codeShown for the owner's folder.
 */
#include "shell/schermate/CodiceRecupero.h"

#include "folder/ProgramFolder.h"
#include "ui/FolderOf.h"

#include "output/ListSummary.h"
#include "output/schermate/StampaReport.h"
#include "text/Date.h"
#include "shell/Protezione.h"
#include "ui/Artwork.h"
#include "ui/FormParts.h"
#include "ui/Guarded.h"
#include "ui/Modale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kAdvice = QStringLiteral("Annotare il codice di recupero e conservarlo in un luogo sicuro: se la "
                                       "password viene dimenticata, è l'unico modo per riaprire i file.");
}

TfrmCodiceRecupero::TfrmCodiceRecupero(QWidget *parent)
    : SchermataModale(QStringLiteral(" Codice di recupero"), 520, 300, parent)
{
    setGradientBackground(this, Colori::steelBlue, Qt::white);
    imgLogo = namedPicture(QStringLiteral("imgLogo"), Artwork::banner(496, 72, QStringLiteral("Codice di recupero")));

    // Read-only, so the code can be selected and copied but not altered.
    txtCodice = new QLineEdit;
    txtCodice->setObjectName(QStringLiteral("txtCodice"));
    txtCodice->setReadOnly(true);
    txtCodice->setFont(uiFont(QStringLiteral("Courier New"), 14, true));
    txtCodice->setAlignment(Qt::AlignCenter);
    txtCodice->setMinimumHeight(36);
    txtCodice->setAccessibleName(QStringLiteral("Codice di recupero"));

    lblAvviso = new QLabel(kAdvice);
    lblAvviso->setObjectName(QStringLiteral("lblAvviso"));
    lblAvviso->setFont(uiFont(QStringLiteral("Verdana"), 9, true));
    lblAvviso->setWordWrap(true);

    btnStampa = windowButton(QStringLiteral("btnStampa"), QStringLiteral("Stampa"));
    btnChiudi = windowButton(QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"));
    // Default button: Enter closes the window rather than printing.
    btnChiudi->setDefault(true);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmCodiceRecupero::btnStampaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmCodiceRecupero::btnChiudiClick);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnStampa);
    buttons->addStretch();
    buttons->addWidget(btnChiudi);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);
    layout->addWidget(imgLogo);
    layout->addWidget(txtCodice);
    layout->addWidget(lblAvviso);
    layout->addStretch();
    layout->addLayout(buttons);
    setTabOrder(txtCodice, btnStampa);
    setTabOrder(btnStampa, btnChiudi);
}

void TfrmCodiceRecupero::setCode(const QString &code) { txtCodice->setText(code); }

void TfrmCodiceRecupero::FormShow()
{
    // The cursor goes to the start before select-all, so a long code shows from its first
    // character and can be copied at once.
    txtCodice->setCursorPosition(0);
    txtCodice->selectAll();
    txtCodice->setFocus();
}

// A printer that fails is reported and the window stays, the code still in view.
void TfrmCodiceRecupero::btnStampaClick()
{
    guarded(this, [this] {
        Report::Template card = Report::recoveryCodeCard();
        // The printed card carries the same advice text as the window.
        Report::fillRecoveryCodeCard(card, txtCodice->text(), kAdvice);
        ReportOutput::print(this, card.prepare(today()));
    });
}

void TfrmCodiceRecupero::btnChiudiClick() { accept(); }

void showRecoveryCode(QWidget *owner, const QString &code)
{
    showPerUse<TfrmCodiceRecupero>(owner, [&code](TfrmCodiceRecupero &screen) { screen.setCode(code); });
}

void showNewRecoveryCode(QWidget *owner, const QString &code)
{
    showRecoveryCode(owner, code);
    // Runs only after showRecoveryCode returns, once the window is closed, so a crash while the
    // code is on screen leaves the journal for the next login.
    Protezione::codeShown(folderOf(owner));
}
