/*
 * Builds the window that asks before printing a credential card. Two painted notes, drawn by
 * notePicture, sit in a white rounded panel above Annulla and Stampa. Stampa fills repScheda from
 * the archive and record the opener set, prepares it with today's date, prints it and closes with
 * accept. archive and record must therefore be set before Stampa is pressed.
 */
#include "archives/schermate/StampaCredenziali.h"

#include "ui/RecordEditor.h"

#include "archives/CredentialCard.h"
#include "output/schermate/StampaReport.h"
#include "text/Date.h"
#include "ui/Artwork.h"
#include "ui/FormParts.h"
#include "ui/Guarded.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {
constexpr int kMargin = 10;
// Every note is this wide, whatever its height.
constexpr int kPictureWidth = 318;
// Colour of the body text and of the restored pen after a heading.
const QColor kInk(0x20, 0x30, 0x50);

// An icon at the left and, beside it, an optional bold heading over a word-wrapped sentence.
QPixmap notePicture(Artwork::Icon icon, const QString &heading, const QString &sentence, int height)
{
    // White background, so the note blends with the white panel.
    QPixmap pm(kPictureWidth, height);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const int side = 48;
    // The 48-pixel icon is centred vertically; a 112-pixel note puts it at y 32, a 72-pixel one at
    // y 12.
    p.drawPixmap(4, (height - side) / 2, Artwork::icon(icon, side));
    // The text area starts right of the icon. For height 112 it is 248 wide and 104 high, starting
    // at x 66, y 4.
    QRect text(side + 18, 4, kPictureWidth - side - 22, height - 8);
    p.setPen(kInk);
    if (!heading.isEmpty()) {
        QFont title(QStringLiteral("DejaVu Sans"));
        title.setBold(true);
        title.setPixelSize(17);
        p.setFont(title);
        const int titleHeight = QFontMetrics(title).height() + 6;
        p.setPen(Colori::steelBlue.darker(130));
        // Shrinking the bottom by the height minus titleHeight leaves a band titleHeight tall at
        // the top, where the heading is centred.
        p.drawText(text.adjusted(0, 0, 0, -(text.height() - titleHeight)), Qt::AlignLeft | Qt::AlignVCenter, heading);
        // The sentence then starts under the heading band.
        text.setTop(text.top() + titleHeight);
        p.setPen(kInk);
    }
    QFont body(QStringLiteral("DejaVu Sans"));
    body.setPixelSize(13);
    p.setFont(body);
    // Without a heading the sentence is centred vertically beside the icon; with one it starts
    // right under it.
    p.drawText(text, int(Qt::AlignLeft | (heading.isEmpty() ? Qt::AlignVCenter : Qt::AlignTop) | Qt::TextWordWrap),
               sentence);
    return pm;
}

}

// A 362 by 287 window whose report template starts from Report::credentialCard.
TfrmStampaCredenziali::TfrmStampaCredenziali(QWidget *parent)
    : SchermataModale(QStringLiteral(" Stampa scheda"), 362, 287, parent), repScheda(Report::credentialCard())
{
    setGradientBackground(this, Colori::steelBlue, Qt::white);

    auto *panel = new QFrame;
    panel->setObjectName(QStringLiteral("shpPannello"));
    panel->setStyleSheet(QStringLiteral("QFrame#shpPannello { background: white; border: 1px solid #8FAACC;"
                                        " border-radius: 8px; }"));
    // The heading note, 112 pixels tall.
    auto *imgStampa = namedPicture(
        QStringLiteral("imgStampa"),
        notePicture(Artwork::Icon::Print, QStringLiteral("Stampa scheda"),
                    QStringLiteral("Questa operazione stampa su carta la scheda corrente con i dati che sono stati "
                                   "inseriti."),
                    112));
    auto *linSepara = new QFrame;
    linSepara->setObjectName(QStringLiteral("linSepara"));
    linSepara->setFixedHeight(2);
    linSepara->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(Colori::steelBlue.name()));
    // A note without heading, 72 pixels tall, so its sentence is centred beside the hand icon.
    auto *imgIstruzioni = namedPicture(
        QStringLiteral("imgIstruzioni"),
        notePicture(Artwork::Icon::Hand, {},
                    QStringLiteral("Premere Stampa per avviare la stampa oppure Annulla per annullare l'operazione."),
                    72));

    auto *inside = new QVBoxLayout(panel);
    inside->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    inside->setSpacing(8);
    inside->addWidget(imgStampa);
    inside->addWidget(linSepara);
    inside->addWidget(imgIstruzioni);
    // Keeps the notes at the top of the panel when the window is taller.
    inside->addStretch();

    btnAnnulla = windowButton(QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"));
    btnStampa = windowButton(QStringLiteral("btnStampa"), QStringLiteral("Stampa"));
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmStampaCredenziali::btnAnnullaClick);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmStampaCredenziali::btnStampaClick);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnAnnulla);
    buttons->addStretch();
    buttons->addWidget(btnStampa);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(8);
    layout->addWidget(panel, 1);
    layout->addLayout(buttons);
}

// A failure of the printing engine throws past this screen, which stays open.
// A printer that fails is reported and the screen stays for another try.
void TfrmStampaCredenziali::btnStampaClick()
{
    guarded(this, [this] {
        // Reset to portrait on every press, before the card is filled.
        repScheda.landscape = false;
        Report::fillCredentialCard(repScheda, archive, record);
        ReportOutput::print(this, repScheda.prepare(today()));
        // Reached only when print returns normally, so the window closes only after a print.
        accept();
    });
}

void TfrmStampaCredenziali::btnAnnullaClick() { reject(); }
