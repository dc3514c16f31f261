/*
 * Builds the parts shared by the information, notice and help windows: an underlined link label,
 * icons that act like it, and a close button, which a subclass places through linkRow and
 * closeRow. Pressing the link or any of its icons turns the link text orange, and releasing it
 * turns the text back to dark blue. A click hands linkCommand's text to TMisc::Open. notePicture
 * is a separate helper that draws a note card.
 */
#include "ui/AuxWindow.h"

#include "ui/OpenURL.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

AuxWindow::AuxWindow(const QString &caption, int width, int height, const QString &linkText, QWidget *parent)
    : SchermataModale(caption, width, height, parent)
{
    // The link is a picture command with no picture: setText gives the label's visible words, and
    // setCaption gives the same words to a screen reader and the tip.
    lnkWeb = new ComandoImmagine(QStringLiteral("lnkWeb"), QPixmap(), this);
    lnkWeb->setText(linkText);
    lnkWeb->setCaption(linkText);
    QFont font = uiFont(QStringLiteral("Tahoma"), 14);
    font.setUnderline(true);
    lnkWeb->setFont(font);
    // Dark blue is the resting colour. The press and release slots switch between it and orange,
    // and a click sets it back before opening.
    setLinkColour(Colori::darkBlue);
    connect(lnkWeb, &ComandoImmagine::pressed, this, &AuxWindow::lnkWebMouseDown);
    connect(lnkWeb, &ComandoImmagine::released, this, &AuxWindow::lnkWebMouseUp);
    connect(lnkWeb, &ComandoImmagine::clicked, this, &AuxWindow::lnkWebClick);

    btnChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    btnChiudi->setObjectName(QStringLiteral("btnChiudi"));
    btnChiudi->setMinimumSize(110, 32);
    connect(btnChiudi, &QPushButton::clicked, this, &AuxWindow::btnChiudiClick);
}

void AuxWindow::lnkWebClick()
{
    setLinkColour(Colori::darkBlue);
    TMisc::Open(linkCommand());
}

void AuxWindow::lnkWebMouseDown() { setLinkColour(Colori::orange); }
void AuxWindow::lnkWebMouseUp() { setLinkColour(Colori::darkBlue); }
void AuxWindow::btnChiudiClick() { close(); }

// Call this only after the constructor has run, because the icon copies lnkWeb's text as its
// caption. Its three signals drive the same slots as the link, so pressing the icon recolours the
// link text too.
ComandoImmagine *AuxWindow::linkIcon(const QString &name, Artwork::Icon which)
{
    auto *icon = new ComandoImmagine(name, Artwork::icon(which, 32), this);
    icon->setCaption(lnkWeb->text());
    connect(icon, &ComandoImmagine::pressed, this, &AuxWindow::lnkWebMouseDown);
    connect(icon, &ComandoImmagine::released, this, &AuxWindow::lnkWebMouseUp);
    connect(icon, &ComandoImmagine::clicked, this, &AuxWindow::lnkWebClick);
    return icon;
}

// Adding lnkWeb to this layout reparents it into the row, so each window builds one link row. The
// stretches on both sides centre the pair, with 8 units between the icon and the text.
QWidget *AuxWindow::linkRow(ComandoImmagine *icon)
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(icon);
    layout->addSpacing(8);
    layout->addWidget(lnkWeb);
    layout->addStretch();
    return row;
}

QWidget *AuxWindow::closeRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(btnChiudi);
    return row;
}

// Only WindowText changes, on a copy of the label's palette, since that is the role a QLabel draws
// its text with.
void AuxWindow::setLinkColour(const QColor &colour)
{
    QPalette pal = lnkWeb->palette();
    pal.setColor(QPalette::WindowText, colour);
    lnkWeb->setPalette(pal);
}

QPixmap notePicture(Artwork::Icon which, const QString &text, int width, int height)
{
    QPixmap pm(width, height);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xB0, 0xB8, 0xC8), 1));
    // An alpha of 225 leaves the card slightly see-through over whatever lies behind the picture.
    p.setBrush(QColor(255, 255, 255, 225));
    // The half-unit offset puts the 1-unit border on pixel centres, so it stays crisp just inside
    // the picture's edge.
    p.drawRoundedRect(QRectF(0.5, 0.5, width - 1, height - 1), 10, 10);
    // The icon is at most 56 square and leaves at least 10 above and below. For example, a 60-high
    // card gives side 40 at y 10, and the text then starts at x 66.
    const int side = qMin(56, height - 20);
    p.drawPixmap(12, (height - side) / 2, Artwork::icon(which, side));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(13);
    p.setFont(f);
    p.setPen(QColor(0x20, 0x20, 0x30));
    p.drawText(QRect(side + 26, 8, width - side - 36, height - 16), Qt::AlignVCenter | Qt::TextWordWrap, text);
    return pm;
}
