#pragma once
// The program's look, shared by every screen: gradient backgrounds, picture commands, focus
// frames and the drawn artwork.
#include <QColor>
#include <QFont>
#include <QKeySequence>
#include <QLabel>
#include <QPen>
#include <QPixmap>

class QEvent;
class QLineEdit;

namespace Colori {
inline const QColor steelBlue{0x46, 0x82, 0xB4};
inline const QColor editorBlue{0x42, 0x7A, 0xA8};
inline const QColor lightBlue{0xAD, 0xD8, 0xE6};
inline const QColor aliceBlue{0xF0, 0xF8, 0xFF};
inline const QColor skyBlue{0x87, 0xCE, 0xEB};
inline const QColor yellow{0xFF, 0xFF, 0x00};
inline const QColor darkBlue{0x00, 0x00, 0x8B};
inline const QColor orange{0xFF, 0xA5, 0x00};
inline const QColor crimson{0xDC, 0x14, 0x3C};
inline const QColor lightGrey{0xF0, 0xEF, 0xEE};
inline const QColor hintBlue{0x30, 0x30, 0xDD};   // the password editor's hint strip
inline const QColor slateBlue{0x6A, 0x5A, 0xCD};  // the contacts' and exports' hint strips
}

// Paints a vertical gradient behind the widget's children.
void setGradientBackground(QWidget *widget, const QColor &top, const QColor &bottom = Qt::white);

// Fixed window with a single border, a caption and no title-bar buttons.
void makeFixedWindow(QWidget *window, int width, int height);
void centreOnScreen(QWidget *window);
// A working screen's window (archives, contacts): maximised, 1016 x 713 when restored, on the
// editors' blue.
void setUpWorkingScreen(QWidget *screen);

// A font of the named family with sans-serif (or monospace) fallback.
QFont uiFont(const QString &family, int pointSize, bool bold = false);

// A label that shows a picture, named so that tests can find it. Unless it is given an
// accessible name (a picture holding a text), a screen reader takes it for decoration and says
// nothing of it.
QLabel *namedPicture(const QString &name, const QPixmap &picture, QWidget *parent = nullptr);
// A widget a screen reader passes over: a decoration, or a helper out of sight.
void silenceForScreenReaders(QWidget *widget);

// The field's name for a screen reader: its caption, without the colon and the line breaks.
// The caption becomes the field's buddy.
void nameByCaption(QWidget *field, QLabel *caption);
QString captionName(const QString &caption);

// A picture that acts as a button: a click (hand cursor), or Space or Enter while it has the
// focus, which it shows with a frame. A screen reader finds a button named by its caption.
class ComandoImmagine : public QLabel
{
    Q_OBJECT
public:
    ComandoImmagine(const QString &name, const QPixmap &picture, QWidget *parent = nullptr);
    // What the command is called for a screen reader and in its tip: the caption drawn into
    // its picture, or what it does. A two-line caption is read as one line.
    void setCaption(const QString &caption);
    QString caption() const { return accessibleName(); }
    // Keys that press the command anywhere on the window, named at the end of its tip.
    void addKeys(QWidget *window, const QKeySequence &keys);
    // Keys named in the tip that another part of the screen handles.
    void showKeys(const QKeySequence &keys);
    // Another picture of a command shown beside it (a group's large and small icons): the mouse
    // presses it, but Tab and a screen reader meet the command once, at its main control.
    void makeTwin();
    // What a click does; nothing while the command is disabled or out of sight.
    void press();
signals:
    void clicked();
    void pressed();
    void released();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void updateTip();
    QStringList m_keys;  // named in the tip
};

// True when the edit loses the focus only because another window came to the front (the
// calendar, a message box, another program) or a context menu opened: the field keeps the
// user's focus, so neither its highlight nor its leaving rules change.
bool isWindowFocusLoss(const QEvent *event);

// A yellow rectangle 4 units larger than the field on every side, lying behind it, hidden
// until the field's keys show it (FieldKeys). Returns the holder to put in the layout;
// *frame gets the rectangle itself.
QWidget *wrapWithFocusFrame(QWidget *field, QWidget **frame, const QString &frameName);

// Flat background in the given colour with a sky-blue border: the focus highlight of an edit
// is this in yellow.
void paintEditBackground(QLineEdit *edit, const QColor &fill);

// Drawn artwork.
namespace Artwork {
enum class Icon {
    Logo,
    Contacts,
    NewArchive,
    OpenArchive,
    Info,
    Help,
    Exit,
    Notice,
    Web,
    Mail,
    Pdf,
    User,
    Warning,
    Key,
    Trash,
    Calendar,
    Check,
    Eye,
    Save,
    New,
    Copy,
    Find,
    Attach,
    Print,
    First,
    Previous,
    Next,
    Last,
    Export,  // a spreadsheet: every export writes one
    Expired,
    Import,
    ImportCsv,  // passwords from another program's CSV export
    Cancel,
    Apply,
    Hand,
    Settings
};
QPixmap icon(Icon which, int size);
// A transparent picture holding a rounded card, filled with a vertical gradient from top to
// bottom and edged with the border, one unit inside the picture's edge.
QPixmap card(int width, int height, const QColor &top, const QColor &bottom, const QPen &border, qreal radius);
// A banner across the top of a window: the product mark, its name and a subtitle. A banner the
// program carries ready-drawn (prebuiltBanner) comes from there, any other is drawn now.
QPixmap banner(int width, int height, const QString &subtitle);
// The banner drawn now, as the build draws the ones the program carries.
QPixmap drawBanner(int width, int height, const QString &subtitle);
// The banner the program carries ready-drawn for this size and subtitle; null where it carries
// none. The build draws the login's (crea_stemma), so that start-up does not load two more sizes
// of the font before the login appears. A carried banner is a resource named by
// bannerResource, holding the picture's premultiplied ARGB pixels row by row.
QPixmap prebuiltBanner(int width, int height, const QString &subtitle);
QString bannerResource(int width, int height, const QString &subtitle);
// A picture command's face: the icon above its caption, as wide as the caption needs (never
// narrower than minWidth). A caption with a line break takes two lines under a smaller icon.
QPixmap command(Icon which, const QString &caption, int minWidth, int height);
}

// A picture command whose face is the icon above its caption (Artwork::command), named by the
// caption.
ComandoImmagine *pictureCommand(const QString &name, Artwork::Icon which, const QString &caption, int minWidth,
                                int height, QWidget *parent = nullptr);
