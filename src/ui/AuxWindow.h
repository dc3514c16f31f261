#pragma once
// What the information, notice and help windows share: a link text with its icon, which opens
// a target through the desktop and turns orange while pressed, and the "Chiudi" button.
#include "ui/Artwork.h"
#include "ui/ScreenBase.h"

class QPushButton;

class AuxWindow : public SchermataModale
{
    Q_OBJECT
public:
    ComandoImmagine *lnkWeb = nullptr;
    QPushButton *btnChiudi = nullptr;

public slots:
    void lnkWebClick();
    void lnkWebMouseDown();
    void lnkWebMouseUp();
    void btnChiudiClick();

protected:
    AuxWindow(const QString &caption, int width, int height, const QString &linkText, QWidget *parent);
    // The text handed to the desktop by the link and its icon.
    virtual QString linkCommand() const = 0;
    // A picture that acts like the link; returns it for the layout.
    ComandoImmagine *linkIcon(const QString &name, Artwork::Icon which);
    // The link row: icon and link text side by side, centred.
    QWidget *linkRow(ComandoImmagine *icon);
    // The bottom row with "Chiudi" on the right.
    QWidget *closeRow();

private:
    void setLinkColour(const QColor &colour);
};

// A drawn note: an icon on the left and a word-wrapped text beside it, on a light card.
QPixmap notePicture(Artwork::Icon which, const QString &text, int width, int height);
