/*
 * Paints the artwork the archive screens share, each piece into a fresh pixmap filled transparent:
 * an advice card, three icons built from one ruled-page shape, and command faces with a picture
 * above a caption. It also styles edits and tells a focus loss caused by another window from an
 * ordinary one. captionHeight sets both the caption band and, through commandPictureSide, the
 * picture square above it, so the two sizes move together.
 */
#include "archives/AspettoArchivi.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

namespace {
// Pixel size is a quarter of the face height less 3, never under 10: height 64 gives 13, height 40
// gives 10.
QFont captionFont(int height)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(qMax(10, height / 4 - 3));
    return f;
}

// At least 14 pixels: height 64 gives 16, height 40 gives 14.
int captionHeight(int height)
{
    return qMax(14, height / 4);
}

// Pen widths and corner radius scale with the page width, so the page looks the same at any size;
// the three rules sit at 40, 60 and 80 percent of its height.
void drawPage(QPainter &p, const QRectF &r)
{
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, QColor(0xDD, 0xE6, 0xF0));
    p.setPen(QPen(QColor(0x45, 0x5A, 0x78), r.width() * 0.06));
    p.setBrush(g);
    p.drawRoundedRect(r, r.width() * 0.08, r.width() * 0.08);
    p.setPen(QPen(QColor(0x8A, 0xA0, 0xBC), r.width() * 0.05));
    for (int line = 1; line <= 3; ++line) {
        const qreal y = r.top() + r.height() * (0.2 + 0.2 * line);
        p.drawLine(QPointF(r.left() + r.width() * 0.2, y), QPointF(r.right() - r.width() * 0.2, y));
    }
}
}

void paintEditBackground(QLineEdit *edit, const QColor &fill)
{
    // The sheet replaces any earlier one on the edit; QColor::name gives #rrggbb, so any
    // transparency in fill is dropped.
    edit->setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; border: 1px solid %2; padding: 1px 3px; }")
                            .arg(fill.name(), Colori::skyBlue.name()));
}

bool isWindowFocusLoss(const QEvent *event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

QPixmap instructionsPicture(const QString &text, int width, int height)
{
    QPixmap pm(width, height);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card(1, 1, width - 2, height - 2);
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, QColor(0xFF, 0xFD, 0xE7));
    g.setColorAt(1, QColor(0xFF, 0xF3, 0xB0));
    p.setPen(QPen(QColor(0xC8, 0xA8, 0x40), 1.5));
    p.setBrush(g);
    p.drawRoundedRect(card, 10, 10);
    // The icon side is at most 56 and smaller on short cards: height 60 gives 36, centred 12
    // pixels from the top.
    const int side = qMin(56, height - 24);
    p.drawPixmap(14, (height - side) / 2, Artwork::icon(Artwork::Icon::Info, side));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(15);
    p.setFont(f);
    p.setPen(QColor(0x20, 0x30, 0x50));
    // Text starts 16 pixels right of the icon (14 + side + 16) and ends 14 pixels before the right
    // edge.
    const QRect textArea(side + 30, 10, width - side - 44, height - 20);
    p.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, text);
    return pm;
}

QPixmap drawnIcon(DrawnIcon which, int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    switch (which) {
    case DrawnIcon::Duplicate:
        drawPage(p, QRectF(s * 0.12, s * 0.06, s * 0.52, s * 0.64));
        drawPage(p, QRectF(s * 0.36, s * 0.30, s * 0.52, s * 0.64));
        break;
    case DrawnIcon::Attach: {
        drawPage(p, QRectF(s * 0.18, s * 0.12, s * 0.56, s * 0.80));
        // A paper clip over the page's corner.
        QPainterPath clip;
        clip.moveTo(s * 0.62, s * 0.62);
        clip.lineTo(s * 0.62, s * 0.16);
        clip.arcTo(QRectF(s * 0.62, s * 0.04, s * 0.22, s * 0.22), 180, -180);
        clip.lineTo(s * 0.84, s * 0.70);
        clip.arcTo(QRectF(s * 0.56, s * 0.58, s * 0.28, s * 0.28), 0, -180);
        clip.lineTo(s * 0.56, s * 0.30);
        p.setPen(QPen(QColor(0x60, 0x68, 0x78), s * 0.07, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(clip);
        break;
    }
    case DrawnIcon::Print: {
        // The paper is drawn before the body, so the body hides its lower part; the exit sheet,
        // drawn last, lies in front of the body.
        drawPage(p, QRectF(s * 0.26, s * 0.06, s * 0.48, s * 0.40));
        QLinearGradient body(0, s * 0.36, 0, s * 0.78);
        body.setColorAt(0, QColor(0x7C, 0x88, 0x98));
        body.setColorAt(1, QColor(0x3C, 0x46, 0x54));
        p.setPen(QPen(QColor(0x2A, 0x30, 0x3A), s * 0.04));
        p.setBrush(body);
        p.drawRoundedRect(QRectF(s * 0.08, s * 0.36, s * 0.84, s * 0.40), s * 0.08, s * 0.08);
        p.setBrush(QColor(0x7F, 0xFF, 0x7F));
        p.drawEllipse(QPointF(s * 0.80, s * 0.48), s * 0.04, s * 0.04);
        drawPage(p, QRectF(s * 0.24, s * 0.60, s * 0.52, s * 0.34));
        break;
    }
    }
    return pm;
}

int commandPictureSide(int height)
{
    // Height 64 gives 64 − 16 − 4 = 44, the picture square above the caption band.
    return height - captionHeight(height) - 4;
}

QPixmap captionedCommand(const QPixmap &picture, const QString &caption, int minWidth, int height)
{
    const QFont font = captionFont(height);
    // Five pixels of margin on each side of the caption, but never narrower than minWidth.
    const int width = qMax(minWidth, QFontMetrics(font).horizontalAdvance(caption) + 10);
    QPixmap pm(width, height);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const int side = commandPictureSide(height);
    // At height 64 the picture fills rows 2 to 45 and the caption band starts at row 48, leaving a
    // two-pixel gap.
    p.drawPixmap(QRect((width - side) / 2, 2, side, side), picture);
    p.setFont(font);
    p.setPen(QColor(0x10, 0x20, 0x40));
    const int ch = captionHeight(height);
    p.drawText(QRect(0, height - ch, width, ch), Qt::AlignCenter, caption);
    return pm;
}
