/*
 * Draws the program's pictures and sets up shared widget behaviour. Artwork::icon picks a way to
 * make each picture: hand-drawn badges on a gradient card, flat drawings on a transparent square,
 * the style's standard icons, or a text glyph on a badge; command stacks such an icon over its
 * caption lines, and banner uses a raw prebuilt resource when one matches before drawing one.
 * ComandoImmagine is a label that acts as a button: a mouse release inside it, Space or Return,
 * its shortcuts and the screen reader's press action all end in clicked. One accessibility
 * factory, installed once by the first command or silenced widget, reads the kTwin and kDecoration
 * properties to present commands as buttons and to hide decorations and twins. The remaining
 * helpers cover gradient backgrounds, fixed and centred windows, font fallback cached per family,
 * caption-derived accessible names and yellow focus frames.
 */
#include "ui/Artwork.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLinearGradient>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QResource>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <cstring>
#include <functional>

namespace {
class GradientPainter : public QObject
{
public:
    // Parented to the widget it paints, so the filter is destroyed with it.
    GradientPainter(QWidget *owner, QColor top, QColor bottom) : QObject(owner), m_top(top), m_bottom(bottom) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // An event filter runs before the widget's own handler, so the gradient goes down first;
        // returning false still delivers the paint event, and the widget draws its contents over
        // the gradient.
        if (event->type() == QEvent::Paint) {
            auto *w = static_cast<QWidget *>(watched);
            QPainter p(w);
            // Built from the current height on each paint, so a resized widget gets a gradient
            // stretched top to bottom.
            QLinearGradient g(0, 0, 0, w->height());
            g.setColorAt(0, m_top);
            g.setColorAt(1, m_bottom);
            p.fillRect(w->rect(), g);
        }
        return false;
    }

private:
    QColor m_top, m_bottom;
};

// Keeps the focus rectangle as large as its holder.
class FocusFrameKeeper : public QObject
{
public:
    // The filter is installed on the holder (see wrapWithFocusFrame), which is the frame's parent,
    // so on each resize of the holder the frame is stretched to cover all of it, margins included.
    FocusFrameKeeper(QWidget *frame) : QObject(frame), m_frame(frame) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            m_frame->setGeometry(m_frame->parentWidget()->rect());
        return false;
    }

private:
    QWidget *m_frame;
};

// Sets found to false and returns SP_CustomBase as a placeholder for icons without a standard
// picture, so callers must check found before using the result. Warning and Expired share a
// picture, as do Apply and Check.
QStyle::StandardPixmap standardFor(Artwork::Icon which, bool *found)
{
    using I = Artwork::Icon;
    *found = true;
    switch (which) {
    case I::Info: return QStyle::SP_MessageBoxInformation;
    case I::Help: return QStyle::SP_MessageBoxQuestion;
    case I::Warning:
    case I::Expired: return QStyle::SP_MessageBoxWarning;
    case I::Trash: return QStyle::SP_TrashIcon;
    case I::Save: return QStyle::SP_DialogSaveButton;
    case I::First: return QStyle::SP_MediaSkipBackward;
    case I::Previous: return QStyle::SP_MediaSeekBackward;
    case I::Next: return QStyle::SP_MediaSeekForward;
    case I::Last: return QStyle::SP_MediaSkipForward;
    case I::Cancel: return QStyle::SP_DialogCancelButton;
    case I::Apply:
    case I::Check: return QStyle::SP_DialogApplyButton;
    case I::NewArchive: return QStyle::SP_FileDialogNewFolder;
    case I::New: return QStyle::SP_FileIcon;
    case I::Find: return QStyle::SP_FileDialogContentsView;
    case I::Exit: return QStyle::SP_DialogCloseButton;
    case I::Import: return QStyle::SP_ArrowLeft;
    default: *found = false; return QStyle::SP_CustomBase;
    }
}

// Any icon not listed gets a star. Glyphs longer than two characters (PDF, CSV) are drawn smaller
// by Artwork::icon, while the two-character "31" keeps the large size.
QString glyphFor(Artwork::Icon which)
{
    using I = Artwork::Icon;
    switch (which) {
    case I::Contacts: return QStringLiteral("\u260E");
    case I::Notice: return QStringLiteral("\u00A9");
    case I::Mail: return QStringLiteral("\u2709");
    case I::Pdf: return QStringLiteral("PDF");
    case I::ImportCsv: return QStringLiteral("CSV");
    case I::User: return QStringLiteral("\u263A");
    case I::Calendar: return QStringLiteral("31");
    case I::Eye: return QStringLiteral("\u25C9");
    case I::Hand: return QStringLiteral("\u261B");
    case I::Settings: return QStringLiteral("\u2699");
    default: return QStringLiteral("\u2605");
    }
}

// Every measure is a fraction of r: for a rectangle 100 wide from x 0, the pen is 9 wide, the ring
// 36 by 36 at (12, 30), the shaft runs to x 90 and the two teeth hang at x 82 and x 68, 16 and 12
// long.
void drawKey(QPainter &p, const QRectF &r, const QColor &colour)
{
    p.setPen(QPen(colour, r.width() * 0.09, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QRectF ring(r.left() + r.width() * 0.12, r.top() + r.height() * 0.3, r.width() * 0.36, r.height() * 0.36);
    p.drawEllipse(ring);
    const qreal y = ring.center().y();
    p.drawLine(QPointF(ring.right(), y), QPointF(r.right() - r.width() * 0.1, y));
    p.drawLine(QPointF(r.right() - r.width() * 0.18, y), QPointF(r.right() - r.width() * 0.18, y + r.height() * 0.16));
    p.drawLine(QPointF(r.right() - r.width() * 0.32, y), QPointF(r.right() - r.width() * 0.32, y + r.height() * 0.12));
}

// The polygon through the points given as fractions of the rectangle's width and height.
QPolygonF within(const QRectF &r, std::initializer_list<QPointF> fractions)
{
    // Example: for r (10, 10, 100, 50), the fraction (0.5, 0.2) becomes the point (60, 20).
    QPolygonF polygon;
    for (const QPointF &f : fractions)
        polygon << QPointF(r.left() + r.width() * f.x(), r.top() + r.height() * f.y());
    return polygon;
}

// An open folder with an arrow coming out of it.
void drawOpenFolder(QPainter &p, const QRectF &r)
{
    const qreal w = r.width(), h = r.height();
    p.setPen(QPen(QColor(0x8A, 0x5A, 0x00), w * 0.03));
    p.setBrush(QColor(0xF5, 0xC2, 0x42));
    // The back of the folder first, so the lighter front flap drawn next covers its lower half.
    p.drawPolygon(within(r, {{0.14, 0.78}, {0.14, 0.30}, {0.38, 0.30}, {0.44, 0.38}, {0.80, 0.38}, {0.80, 0.78}}));
    p.setBrush(QColor(0xFF, 0xDD, 0x77));
    p.drawPolygon(within(r, {{0.14, 0.78}, {0.26, 0.50}, {0.90, 0.50}, {0.80, 0.78}}));
    // The white arrow is drawn last so it lies over both flaps; its two short arms from the tip
    // form the head.
    p.setPen(QPen(Qt::white, w * 0.07, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF tip(r.left() + w * 0.78, r.top() + h * 0.14);
    p.drawLine(QPointF(r.left() + w * 0.52, r.top() + h * 0.40), tip);
    p.drawLine(tip, tip + QPointF(-w * 0.16, 0));
    p.drawLine(tip, tip + QPointF(0, h * 0.16));
}

// A globe: outline, equator, two parallels and the meridians.
void drawGlobe(QPainter &p, const QRectF &r)
{
    // The globe is inset 16% on each side, so it spans 68% of the badge.
    const QRectF g = r.adjusted(r.width() * 0.16, r.height() * 0.16, -r.width() * 0.16, -r.height() * 0.16);
    p.setPen(QPen(Qt::white, r.width() * 0.05));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(g);
    // An ellipse half as wide as the globe gives the two curved meridians; the straight vertical
    // line adds the central one.
    p.drawEllipse(g.adjusted(g.width() * 0.25, 0, -g.width() * 0.25, 0));
    p.drawLine(QPointF(g.center().x(), g.top()), QPointF(g.center().x(), g.bottom()));
    p.drawLine(QPointF(g.left(), g.center().y()), QPointF(g.right(), g.center().y()));
    // The parallels are shortened by dx at each end so they stop close to the curved outline
    // instead of crossing it.
    const qreal dy = g.height() * 0.25, dx = g.width() * 0.067;
    p.drawLine(QPointF(g.left() + dx, g.center().y() - dy), QPointF(g.right() - dx, g.center().y() - dy));
    p.drawLine(QPointF(g.left() + dx, g.center().y() + dy), QPointF(g.right() - dx, g.center().y() + dy));
}

// The card is a square with a vertical gradient from the fill lightened to the fill, a darker
// one-pixel border and corners rounded by 20% of the size; for size 32 the radius is 6.4 and face
// draws in the rectangle (1, 1, 30, 30).
QPixmap badge(int size, const QColor &fill, const std::function<void(QPainter &, const QRectF &)> &face)
{
    QPixmap pm = Artwork::card(size, size, fill.lighter(130), fill, QPen(fill.darker(130), 1), size * 0.2);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    face(p, QRectF(1, 1, size - 2, size - 2));
    return pm;
}

// A sheet of paper with three lines of text.
void drawPage(QPainter &p, const QRectF &r)
{
    // The three rules sit at 40%, 60% and 80% of the page height, inset 20% from each side.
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

// Two sheets, the second lying over the first.
void drawCopy(QPainter &p, qreal s)
{
    drawPage(p, QRectF(s * 0.12, s * 0.06, s * 0.52, s * 0.64));
    // Drawn second, so this sheet covers the lower right of the first.
    drawPage(p, QRectF(s * 0.36, s * 0.30, s * 0.52, s * 0.64));
}

// A sheet with a paper clip over its corner.
void drawAttach(QPainter &p, qreal s)
{
    drawPage(p, QRectF(s * 0.18, s * 0.12, s * 0.56, s * 0.80));
    QPainterPath clip;
    // The path goes up the clip's right leg, round a half circle at the top, down the outer leg,
    // round a half circle at the bottom and back up the inner leg, forming the clip's loop.
    clip.moveTo(s * 0.62, s * 0.62);
    clip.lineTo(s * 0.62, s * 0.16);
    clip.arcTo(QRectF(s * 0.62, s * 0.04, s * 0.22, s * 0.22), 180, -180);
    clip.lineTo(s * 0.84, s * 0.70);
    clip.arcTo(QRectF(s * 0.56, s * 0.58, s * 0.28, s * 0.28), 0, -180);
    clip.lineTo(s * 0.56, s * 0.30);
    p.setPen(QPen(QColor(0x60, 0x68, 0x78), s * 0.07, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(clip);
}

// A printer with a sheet going in at the back and one coming out at the front.
void drawPrint(QPainter &p, qreal s)
{
    // Order matters: the back sheet first, then the body hides its lower part, then the front
    // sheet is drawn over the body.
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
}

// A spreadsheet: a sheet ruled in cells, its heading row and first column shaded green.
void drawSpreadsheet(QPainter &p, qreal s)
{
    const QRectF sheet(s * 0.12, s * 0.14, s * 0.76, s * 0.72);
    const QColor green(0x1E, 0x7B, 0x45);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(sheet, s * 0.05, s * 0.05);
    // The sheet is four columns by five rows; for s 32 a cell is 6.08 wide and 4.608 high.
    const qreal cellWidth = sheet.width() / 4, cellHeight = sheet.height() / 5;
    p.setBrush(green);
    p.drawRect(QRectF(sheet.left(), sheet.top(), sheet.width(), cellHeight));
    p.setBrush(QColor(0xC8, 0xE6, 0xD2));
    p.drawRect(QRectF(sheet.left(), sheet.top() + cellHeight, cellWidth, sheet.height() - cellHeight));
    p.setPen(QPen(QColor(0x6F, 0x9F, 0x80), s * 0.025));
    // Inner lines start below the heading row, so the green heading stays a solid band.
    for (int column = 1; column < 4; ++column)
        p.drawLine(QPointF(sheet.left() + column * cellWidth, sheet.top() + cellHeight),
                   QPointF(sheet.left() + column * cellWidth, sheet.bottom()));
    for (int row = 2; row < 5; ++row)
        p.drawLine(QPointF(sheet.left(), sheet.top() + row * cellHeight),
                   QPointF(sheet.right(), sheet.top() + row * cellHeight));
    // The border is drawn last so it covers the edges of the shaded cells.
    p.setPen(QPen(green.darker(130), s * 0.04));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(sheet, s * 0.05, s * 0.05);
}

// A drawing straight on a transparent square, like a desktop theme's icon.
QPixmap drawn(int size, void (*draw)(QPainter &, qreal))
{
    // Unlike badge, no card is drawn behind: the drawing function gets the size as its scale and
    // draws straight on transparency.
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p, size);
    return pm;
}
// Set by ComandoImmagine::makeTwin and read by AccessibleCommand on each query.
const char *const kTwin = "gemello";

// A drawn picture command as a screen reader sees it: a button that a press action clicks. The
// twin of another command is passed over in silence, as a decoration.
class AccessibleCommand : public QAccessibleWidget
{
public:
    explicit AccessibleCommand(ComandoImmagine *command) : QAccessibleWidget(command, QAccessible::Button) {}
    // Read on each call rather than stored, so a command made a twin after its interface exists is
    // still hidden.
    bool twin() const { return widget()->property(kTwin).toBool(); }
    QAccessible::Role role() const override { return twin() ? QAccessible::Graphic : QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = s.invisible || twin();
        return s;
    }
    QString text(QAccessible::Text t) const override { return twin() ? QString() : QAccessibleWidget::text(t); }
    // The press action is listed first, ahead of what the base interface offers.
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
    void doAction(const QString &action) override
    {
        if (action == pressAction())
            static_cast<ComandoImmagine *>(widget())->press();
        else
            QAccessibleWidget::doAction(action);
    }
};

// A picture that only decorates, or a helper out of sight: a screen reader passes over it in
// silence.
class AccessibleDecoration : public QAccessibleWidget
{
public:
    explicit AccessibleDecoration(QWidget *widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Always hidden, whatever the base state says.
        s.invisible = true;
        return s;
    }
    QString text(QAccessible::Text) const override { return {}; }
};

// Set by silenceForScreenReaders and read by the factory.
const char *const kDecoration = "decorazione";

QAccessibleInterface *pictureAccessible(const QString &, QObject *object)
{
    // Commands are tested first, so a ComandoImmagine is always presented as a command or twin
    // even if it also carries the decoration property.
    if (auto *command = qobject_cast<ComandoImmagine *>(object))
        return new AccessibleCommand(command);
    auto *widget = qobject_cast<QWidget *>(object);
    // A marked widget that has an accessible name when its interface is built is not silenced;
    // returning null lets Qt try its other factories and its own interfaces.
    if (widget && widget->property(kDecoration).toBool() && widget->accessibleName().isEmpty())
        return new AccessibleDecoration(widget);
    return nullptr;
}

void installAccessibleFactory()
{
    // The static flag keeps the factory from being installed more than once, however many commands
    // and silenced widgets are created.
    static bool installed = false;
    if (!installed)
        QAccessible::installFactory(pictureAccessible);
    installed = true;
}
}

bool isWindowFocusLoss(const QEvent *event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    // Only a focus loss caused by the window losing activation or by a popup opening counts;
    // moving focus with Tab or the mouse inside the window does not.
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

void setGradientBackground(QWidget *widget, const QColor &top, const QColor &bottom)
{
    // The filter is a child of the widget, so nothing else needs to delete it.
    widget->installEventFilter(new GradientPainter(widget, top, bottom));
}

void makeFixedWindow(QWidget *window, int width, int height)
{
    // A top-level widget without a type yet is a plain window; dialogs keep their type.
    const Qt::WindowFlags type = window->windowType() == Qt::Widget ? Qt::Window : window->windowType();
    // Setting window flags hides a widget that is already shown, so this belongs before show. Only
    // the title hint is asked for, so the default title-bar buttons are not requested, and the
    // size is locked.
    window->setWindowFlags(type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    window->setFixedSize(width, height);
}

void centreOnScreen(QWidget *window)
{
    if (const QScreen *screen = QApplication::primaryScreen()) {
        // The frame geometry includes the window decorations when they are known. Example: an
        // available area of 1920 by 1040 from the origin has centre (959, 519); a 400 by 300 frame
        // is then moved to (760, 370).
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}

void setUpWorkingScreen(QWidget *screen)
{
    // The fixed size is the one the screen returns to when it is no longer maximised.
    screen->resize(1016, 713);
    screen->setWindowState(Qt::WindowMaximized);
    setGradientBackground(screen, Colori::editorBlue);
}

QFont uiFont(const QString &family, int pointSize, bool bold)
{
    QFont font(family, pointSize, bold ? QFont::Bold : QFont::Normal);
    // Any family whose name starts with "Courier" counts as monospaced, for both the style hint
    // and the fallback.
    const bool mono = family.startsWith(QLatin1String("Courier"));
    font.setStyleHint(mono ? QFont::TypeWriter : QFont::SansSerif);
    // The families the screens and reports name, by the free fonts of the same measures;
    // listing the installed families is slow, and the answer does not change while running.
    static const QHash<QString, QStringList> kStandIns = {
        {QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}},
        {QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")}},
        {QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans")}},
        {QStringLiteral("Tahoma"), {QStringLiteral("DejaVu Sans")}},
    };
    static QHash<QString, QString> resolved;
    // Each family is resolved once and cached, so the font database is queried only on the first
    // request for it.
    auto known = resolved.find(family);
    if (known == resolved.end()) {
        const QStringList installed = QFontDatabase::families();
        QString chosen = family;
        if (!installed.contains(family)) {
            chosen = mono ? QStringLiteral("DejaVu Sans Mono") : QStringLiteral("DejaVu Sans");
            for (const QString &standIn : kStandIns.value(family))
                if (installed.contains(standIn)) {
                    chosen = standIn;
                    break;
                }
        }
        known = resolved.insert(family, chosen);
    }
    font.setFamily(*known);
    return font;
}

QLabel *namedPicture(const QString &name, const QPixmap &picture, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // The object name lets other code find the label by name.
    label->setObjectName(name);
    label->setPixmap(picture);
    silenceForScreenReaders(label);
    return label;
}

void silenceForScreenReaders(QWidget *widget)
{
    // The property is read when the widget's accessible interface is built, and the factory is
    // installed here so that it is there to read it.
    widget->setProperty(kDecoration, true);
    installAccessibleFactory();
}

QString captionName(const QString &caption)
{
    // Example: "&User name :" is simplified to the same text, loses the ampersand, then its
    // trailing colon and space, giving "User name". Simplifying also turns line breaks into single
    // spaces.
    QString name = caption.simplified();
    name.remove(u'&');
    while (name.endsWith(u':') || name.endsWith(u' '))
        name.chop(1);
    return name;
}

void nameByCaption(QWidget *field, QLabel *caption)
{
    // With the buddy set, the caption's mnemonic moves focus to the field.
    caption->setBuddy(field);
    field->setAccessibleName(captionName(caption->text()));
}

ComandoImmagine::ComandoImmagine(const QString &name, const QPixmap &picture, QWidget *parent) : QLabel(parent)
{
    setObjectName(name);
    setPixmap(picture);
    // StrongFocus lets Tab and clicks reach the command so that it can draw its focus frame and
    // take keys.
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::StrongFocus);
    // Needed so that the command's accessible interface is AccessibleCommand instead of a plain
    // label.
    installAccessibleFactory();
}

void ComandoImmagine::setCaption(const QString &caption)
{
    // Multi-line captions become one line for screen readers.
    setAccessibleName(QString(caption).replace(u'\n', u' '));
    updateTip();
}

void ComandoImmagine::addKeys(QWidget *window, const QKeySequence &keys)
{
    // The shortcut belongs to the window, so it works while that window is active, and it goes
    // through press, so a disabled or hidden command ignores it.
    auto *shortcut = new QShortcut(keys, window);
    connect(shortcut, &QShortcut::activated, this, &ComandoImmagine::press);
    showKeys(keys);
}

void ComandoImmagine::showKeys(const QKeySequence &keys)
{
    // Keys accumulate over repeated calls; with two, the tip reads like "Save (Ctrl+S, F2)".
    m_keys << keys.toString(QKeySequence::NativeText);
    updateTip();
}

void ComandoImmagine::makeTwin()
{
    // A twin is skipped by Tab and, through the property, is hidden from screen readers; it still
    // draws and still emits its mouse signals.
    setFocusPolicy(Qt::NoFocus);
    setProperty(kTwin, true);
}

void ComandoImmagine::updateTip()
{
    setToolTip(m_keys.isEmpty() ? caption() : QStringLiteral("%1 (%2)").arg(caption(), m_keys.join(u", ")));
}

void ComandoImmagine::press()
{
    // The single gate shared by shortcuts, keys and the accessible action.
    if (isEnabled() && isVisible())
        emit clicked();
}

void ComandoImmagine::mousePressEvent(QMouseEvent *event)
{
    // Only the left button counts; other buttons are ignored, not passed on.
    if (event->button() == Qt::LeftButton)
        emit pressed();
}

void ComandoImmagine::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // released is emitted for every left release, but clicked only when the release is still
    // inside the picture, so dragging off cancels the click.
    emit released();
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

void ComandoImmagine::keyPressEvent(QKeyEvent *event)
{
    // The keypad modifier is ignored so that the keypad's Enter counts as plain; Space or Return
    // with Shift, Ctrl or Alt goes to QLabel.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const int key = event->key();
    if (plain && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        press();
        return;
    }
    QLabel::keyPressEvent(event);
}

// The focus frame: yellow, as the fields' focus frames, round a dark line that shows it on the
// white panels too.
void ComandoImmagine::paintEvent(QPaintEvent *event)
{
    // The picture is drawn first so the frame lies over it.
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Colori::yellow, 3));
    // A 3-pixel pen centred 1.5 pixels inside the edge fills the outer 3 pixels exactly; the
    // 1-pixel dark line centred at 3.5 sits just inside it.
    p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 5, 5);
    p.setPen(QPen(Colori::darkBlue, 1));
    p.drawRoundedRect(QRectF(rect()).adjusted(3.5, 3.5, -3.5, -3.5), 4, 4);
}

ComandoImmagine *pictureCommand(const QString &name, Artwork::Icon which, const QString &caption, int minWidth,
                                int height, QWidget *parent)
{
    auto *command = new ComandoImmagine(name, Artwork::command(which, caption, minWidth, height), parent);
    // The caption is set after the picture is built; it feeds the accessible name and the tooltip.
    command->setCaption(caption);
    return command;
}

QWidget *wrapWithFocusFrame(QWidget *field, QWidget **frame, const QString &frameName)
{
    // The holder has no parent; adding it to a layout gives it one.
    auto *holder = new QWidget;
    auto *layout = new QHBoxLayout(holder);
    // These 4-pixel margins are the band in which the yellow frame shows around the field.
    layout->setContentsMargins(4, 4, 4, 4);
    auto *rect = new QWidget(holder);
    rect->setObjectName(frameName);
    rect->setAutoFillBackground(true);
    QPalette pal = rect->palette();
    pal.setColor(QPalette::Window, Colori::yellow);
    rect->setPalette(pal);
    // Hidden until the caller shows it, typically when the field takes focus.
    rect->hide();
    layout->addWidget(field);
    // The frame is not in the layout, so the keeper sizes it, and lowering it keeps the field
    // drawn on top.
    rect->lower();
    holder->installEventFilter(new FocusFrameKeeper(rect));
    *frame = rect;
    return holder;
}

void paintEditBackground(QLineEdit *edit, const QColor &fill)
{
    // fill.name() gives the colour as #rrggbb, so any transparency in fill is dropped.
    edit->setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; border: 1px solid %2; padding: 1px 3px; }")
                            .arg(fill.name(), Colori::skyBlue.name()));
}

namespace Artwork {
QPixmap icon(Icon which, int size)
{
    // Drawn pictures are checked first, then the style's standard pictures, and any icon left over
    // gets a glyph badge; Logo and Key share the same key badge.
    if (which == Icon::Logo || which == Icon::Key)
        return badge(size, QColor(0x1E, 0x4E, 0x8C),
                     [](QPainter &p, const QRectF &r) { drawKey(p, r, QColor(0xFF, 0xD7, 0x00)); });
    if (which == Icon::OpenArchive)
        return badge(size, QColor(0x2E, 0x6E, 0xB0), drawOpenFolder);
    if (which == Icon::Web)
        return badge(size, QColor(0x2E, 0x8B, 0x57), drawGlobe);
    if (which == Icon::Copy)
        return drawn(size, drawCopy);
    if (which == Icon::Attach)
        return drawn(size, drawAttach);
    if (which == Icon::Print)
        return drawn(size, drawPrint);
    if (which == Icon::Export)
        return drawn(size, drawSpreadsheet);
    bool found = false;
    const auto sp = standardFor(which, &found);
    if (found) {
        QPixmap pm = QApplication::style()->standardIcon(sp).pixmap(size, size);
        // Some standard pictures exist only small: bring them to the size asked for.
        if (pm.width() < size && pm.height() < size)
            pm = pm.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return pm;
    }
    const QString glyph = glyphFor(which);
    return badge(size, Colori::steelBlue, [glyph, size](QPainter &p, const QRectF &r) {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        // Example at size 48: "PDF" is drawn at 12 pixels, a single glyph at 28.
        f.setPixelSize(glyph.size() > 2 ? size / 4 : int(size * 0.6));
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter, glyph);
    });
}

QPixmap card(int width, int height, const QColor &top, const QColor &bottom, const QPen &border, qreal radius)
{
    QPixmap pm(width, height);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(border);
    p.setBrush(g);
    // The one-pixel inset keeps a one-pixel border pen from being clipped at the pixmap's edges.
    p.drawRoundedRect(QRectF(1, 1, width - 2, height - 2), radius, radius);
    return pm;
}

QPixmap banner(int width, int height, const QString &subtitle)
{
    // A null pixmap means no usable prebuilt picture, so the banner is drawn instead.
    const QPixmap ready = prebuiltBanner(width, height, subtitle);
    return ready.isNull() ? drawBanner(width, height, subtitle) : ready;
}

QString bannerResource(int width, int height, const QString &subtitle)
{
    // The subtitle goes into the path as its UTF-8 bytes in hexadecimal, so any subtitle gives a
    // valid resource name; 400 by 60 with "Ab" gives ":/stemmi/400x60-4162".
    return QStringLiteral(":/stemmi/%1x%2-%3")
        .arg(width)
        .arg(height)
        .arg(QString::fromLatin1(subtitle.toUtf8().toHex()));
}

QPixmap prebuiltBanner(int width, int height, const QString &subtitle)
{
    const QResource carried(bannerResource(width, height, subtitle));
    // 64-bit arithmetic so that the product cannot overflow an int; 400 by 60 needs exactly 96000
    // bytes.
    const qint64 bytes = qint64(width) * height * 4;
    // Only an uncompressed resource of exactly that size is taken as raw premultiplied ARGB32
    // pixels; anything else returns a null pixmap and the caller draws the banner.
    if (!carried.isValid() || carried.compressionAlgorithm() != QResource::NoCompression || carried.size() != bytes)
        return {};
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    // Copied: a resource's bytes need not be aligned for pixels.
    std::memcpy(picture.bits(), carried.data(), size_t(bytes));
    return QPixmap::fromImage(std::move(picture));
}

QPixmap drawBanner(int width, int height, const QString &subtitle)
{
    QPixmap pm(width, height);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, width, 0);
    g.setColorAt(0, QColor(0x1E, 0x4E, 0x8C));
    g.setColorAt(1, Colori::steelBlue.lighter(140));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0, 0, width, height), 8, 8);
    // The logo is a square with a 6-pixel margin. Example at height 60: the logo is 48, the title
    // 20 pixels, the subtitle 10, and the text rectangle is (64, 4, width − 68, 52).
    const int mark = height - 12;
    p.drawPixmap(6, 6, icon(Icon::Logo, mark));
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setBold(true);
    title.setPixelSize(qMax(12, height / 3));
    p.setFont(title);
    p.setPen(Qt::white);
    const QRect text(mark + 16, 4, width - mark - 20, height - 8);
    // Title and subtitle share one rectangle, the title aligned to its top and the subtitle to its
    // bottom.
    p.drawText(text, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Chiavaro"));
    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPixelSize(qMax(10, height / 6));
    p.setFont(sub);
    p.setPen(QColor(0xFF, 0xF3, 0xB0));
    p.drawText(text, Qt::AlignLeft | Qt::AlignBottom, subtitle);
    return pm;
}

QPixmap command(Icon which, const QString &caption, int minWidth, int height)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(qMax(10, height / 5));
    const QStringList lines = caption.split(u'\n');
    int widest = 0;
    for (const QString &line : lines)
        widest = qMax(widest, QFontMetrics(font).horizontalAdvance(line));
    // The picture widens to the longest caption line plus 10 pixels, but is never narrower than
    // minWidth.
    const int width = qMax(minWidth, widest + 10);
    const int lineHeight = qMax(14, height / 4);
    const int captionHeight = lineHeight * int(lines.size());
    QPixmap pm(width, height);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const int side = qMin(width, height - captionHeight) - 4;
    p.drawPixmap((width - side) / 2, 2, icon(which, side));
    p.setFont(font);
    p.setPen(QColor(0x10, 0x20, 0x40));
    // The caption lines are stacked from the bottom band upward, each centred in a row as wide as
    // the picture.
    for (int i = 0; i < lines.size(); ++i)
        p.drawText(QRect(0, height - captionHeight + i * lineHeight, width, lineHeight), Qt::AlignCenter, lines[i]);
    return pm;
}
}
