/*
 * Builds the notice window: a card painted once into a transparent pixmap, showing the product
 * mark, its name, a tagline and the authorship line, with a link row and a close row below it.
 * authorshipArtwork draws at whatever size it is given. The constructor draws it at 625 by 320,
 * puts it at the top, and pushes the two rows to the bottom. linkCommand gives the same web site
 * that the base constructor receives.
 */
#include "shell/schermate/Splash.h"

#include "ui/Creatore.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {
// The product mark large, its name, and the authorship notice below.
QPixmap authorshipArtwork(int width, int height)
{
    QPixmap pm(width, height);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, width, height);
    g.setColorAt(0, QColor(0x12, 0x2E, 0x5A));
    g.setColorAt(1, Colori::steelBlue);
    p.setPen(QPen(QColor(0xFF, 0xD7, 0x00), 2));
    p.setBrush(g);
    // The rectangle is inset by one pixel on each side, so the 2-pixel gold border stays inside
    // the pixmap instead of being clipped.
    p.drawRoundedRect(QRectF(1, 1, width - 2, height - 2), 14, 14);

    const int mark = height / 2;
    // The mark is half the card's height. At 320 high it is 160 pixels, drawn at y = (320 - 160) /
    // 2 - 20 = 60, which raises it to leave room for the notice at the bottom.
    p.drawPixmap(28, (height - mark) / 2 - 20, Artwork::icon(Artwork::Icon::Logo, mark));
    // The text column starts after a 28-pixel margin, the mark and a 28-pixel gap. At 625 by 320
    // it runs from x 216 to 601 and from y 24 to 296.
    const QRect text(mark + 56, 24, width - mark - 80, height - 48);
    QFont name(QStringLiteral("DejaVu Sans"));
    name.setBold(true);
    name.setPixelSize(56);
    p.setFont(name);
    p.setPen(Qt::white);
    p.drawText(text, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Chiavaro"));
    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPixelSize(18);
    p.setFont(sub);
    p.setPen(QColor(0xFF, 0xF3, 0xB0));
    // The tagline starts 76 pixels down, below the 56-pixel name.
    p.drawText(text.adjusted(0, 76, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("Password, credenziali e contatti\nin un'unica cartella, sempre con te."));
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(14);
    p.setFont(small);
    p.setPen(Qt::white);
    // This box spans from 64 to 16 pixels above the bottom edge, and its text is bottom-aligned.
    p.drawText(QRect(24, height - 64, width - 48, 48), Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap,
               Creatore::authorship + QStringLiteral("\nTutti i diritti riservati."));
    return pm;
}
}

TfrmSplash::TfrmSplash(QWidget *parent)
    : AuxWindow(QStringLiteral(" Chiavaro - ") + Creatore::authorship, 661, 467, Creatore::webSite, parent)
{
    setGradientBackground(this, QColor(0x1A, 0x1A, 0x2E));

    // 625 is the 661-pixel window width less the 18-pixel left and right margins, so the card
    // fills the row exactly.
    imgLogo = namedPicture(QStringLiteral("imgLogo"), authorshipArtwork(625, 320), this);
    imgWeb = linkIcon(QStringLiteral("imgWeb"), Artwork::Icon::Web);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 14);
    layout->setSpacing(10);
    layout->addWidget(imgLogo, 0, Qt::AlignHCenter);
    // The stretch takes all spare height, keeping the card at the top and the link and close rows
    // at the bottom.
    layout->addStretch();
    layout->addWidget(linkRow(imgWeb));
    layout->addWidget(closeRow());
}

QString TfrmSplash::linkCommand() const { return Creatore::webSite; }
