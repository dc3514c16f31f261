#pragma once
// Look shared by the archive screens: their window, the drawn pictures that explain each
// screen and the heading of the creation and catalogue screens.
#include "ui/Artwork.h"

#include <QColor>
#include <QPixmap>
#include <QString>

class QEvent;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;

// A rounded note with an information sign and the given advice, word-wrapped.
QPixmap instructionsPicture(const QString &text, int width, int height);
// That note as the screen's instructions ("icoIstruzioni"), which a screen reader reads.
QLabel *instructionsNote(const QString &text, int width, int height);

// The heading row of the creation and catalogue screens: the product mark (mark,
// "icoIcona04"), the title in white and the help command (help, "imgGuida").
QHBoxLayout *archiveHeading(const QString &title, QLabel *&mark, ComandoImmagine *&help);

// A content area of a fixed size at the centre of the screen; returns its grid.
QGridLayout *centredContent(QWidget *screen, const QSize &size, int spacing);
