/*
 * Builds the visual pieces that the archive screens share: a drawn card of advice, a label that
 * carries that card, the heading row, and a fixed-size content area centred on a screen. The
 * functions are independent of one another, except that instructionsNote draws its card through
 * instructionsPicture. archiveHeading hands back the widgets it makes through its reference
 * parameters, so the caller can keep them as members.
 */
#include "archives/schermate/AspettoArchivi.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

QPixmap instructionsPicture(const QString &text, int width, int height)
{
    QPixmap pm = Artwork::card(width, height, QColor(0xFF, 0xFD, 0xE7), QColor(0xFF, 0xF3, 0xB0),
                               QPen(QColor(0xC8, 0xA8, 0x40), 1.5), 10);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The icon side is capped at 56 and otherwise leaves 12 pixels above and below: a 120-high
    // card gets 56, a 60-high card gets 36.
    const int side = qMin(56, height - 24);
    p.drawPixmap(14, (height - side) / 2, Artwork::icon(Artwork::Icon::Info, side));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(15);
    p.setFont(f);
    p.setPen(QColor(0x20, 0x30, 0x50));
    // The text starts 16 pixels past the icon and stops 14 pixels from the right edge, matching
    // the icon's left margin; for a 540 by 120 card it spans x 86 to 526.
    const QRect textArea(side + 30, 10, width - side - 44, height - 20);
    p.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, text);
    return pm;
}

QLabel *instructionsNote(const QString &text, int width, int height)
{
    QLabel *note = namedPicture(QStringLiteral("icoIstruzioni"), instructionsPicture(text, width, height));
    // The advice exists only as pixels, so this name is the only way a screen reader gets the
    // text.
    note->setAccessibleName(text);
    return note;
}

// The new labels and command have no parent until the returned row is placed in a layout that
// belongs to a widget.
QHBoxLayout *archiveHeading(const QString &title, QLabel *&mark, ComandoImmagine *&help)
{
    mark = namedPicture(QStringLiteral("icoIcona04"), Artwork::icon(Artwork::Icon::Logo, 56));
    auto *heading = new QLabel(title);
    heading->setFont(uiFont(QStringLiteral("Verdana"), 18, true));
    heading->setStyleSheet(QStringLiteral("color: white;"));
    help = new ComandoImmagine(QStringLiteral("imgGuida"), Artwork::icon(Artwork::Icon::Help, 48));
    help->setCaption(QStringLiteral("Guida"));
    auto *row = new QHBoxLayout;
    row->addWidget(mark);
    row->addSpacing(10);
    row->addWidget(heading, 1);
    row->addWidget(help);
    return row;
}

// The content widget keeps its fixed size and stays in the single centred cell when the screen
// resizes; the caller fills the returned inner grid.
QGridLayout *centredContent(QWidget *screen, const QSize &size, int spacing)
{
    auto *content = new QWidget;
    content->setFixedSize(size);
    auto *grid = new QGridLayout(content);
    grid->setSpacing(spacing);
    auto *outer = new QGridLayout(screen);
    outer->addWidget(content, 0, 0, Qt::AlignCenter);
    return grid;
}
