#pragma once
// Look shared by the archive screens: the focus highlight of their edits, the drawn pictures
// that explain each screen and the faces of the editor's picture commands.
#include "shell/Aspetto.h"

#include <QColor>
#include <QPixmap>
#include <QString>

class QEvent;
class QLineEdit;

// Flat background in the given colour with a sky-blue border. The archive screens paint
// their edits yellow while they have the focus and in their resting colour otherwise.
void paintEditBackground(QLineEdit *edit, const QColor &fill);

// True when the edit loses the focus only because another window came to the front (the
// calendar, a message box, another program) or a context menu opened: the field keeps the
// user's focus, so neither its highlight nor its leaving rules change.
bool isWindowFocusLoss(const QEvent *event);

// A rounded note with an information sign and the given advice, word-wrapped.
QPixmap instructionsPicture(const QString &text, int width, int height);

// Pictures the shared artwork lacks, drawn like a desktop theme's icons.
enum class DrawnIcon { Duplicate, Attach, Print };
QPixmap drawnIcon(DrawnIcon which, int size);

// A picture command's face: the picture above its caption, as wide as the caption needs
// (never narrower than minWidth).
QPixmap captionedCommand(const QPixmap &picture, const QString &caption, int minWidth, int height);
int commandPictureSide(int height);
