#pragma once
// The parts the two record editors build their screens from: field captions and edits, the
// small picture buttons beside a field, the record number between the navigator's arrows and
// the picture commands made from a table.
#include "ui/Artwork.h"
#include "ui/HintStrip.h"

#include <QHBoxLayout>
#include <QObject>
#include <QVBoxLayout>

class QLineEdit;

// Field captions are plain Verdana; edits Verdana 12 bold.
QLabel *fieldCaption(QLabel *&member, const QString &name, const QString &text);
QLineEdit *fieldEdit(QLineEdit *&member, const QString &name);
// A password field of the small windows: Verdana 14 bold, the characters hidden, no limit on the
// length.
QLineEdit *passwordEdit(const QString &name, QWidget *parent = nullptr);
QHBoxLayout *withButton(QWidget *field, QWidget *button);
QHBoxLayout *alone(QWidget *field);
QVBoxLayout *labelled(QLabel *label, QLayout *field);
// The record number shown between the navigator's arrows (lblPosizione).
QLabel *positionLabel();
// A small command's name from its hint: the sentence without its closing full stop.
QString commandName(const QString &hint);

// A whole number typed in the edit (blanks around it aside), when it lies between least and most.
bool numberIn(const QLineEdit *edit, int least, int most, int *number);

// A push button of the small windows: Verdana 9 bold, 110 x 32.
class QPushButton;
QPushButton *windowButton(const QString &name, const QString &caption);

// A 22 x 22 picture button beside a field, with a hand cursor: named, stored in its member,
// connected to its handler and given its status hint.
template <class Screen>
ComandoImmagine *smallButton(Screen *screen, HintStrip &hints, ComandoImmagine *Screen::*member, const char *name,
                             Artwork::Icon icon, void (Screen::*slot)(), const char *hint)
{
    auto *button = new ComandoImmagine(QString::fromLatin1(name), Artwork::icon(icon, 22));
    button->setFixedSize(22, 22);
    button->setCaption(commandName(QString::fromUtf8(hint)));
    hints.addHint(button, QString::fromUtf8(hint));
    QObject::connect(button, &ComandoImmagine::clicked, screen, slot);
    screen->*member = button;
    return button;
}

// One picture command of a screen's command table: the member it fills, its name, picture,
// caption, handler and status hint.
template <class Screen> struct CommandRow
{
    ComandoImmagine *Screen::*member;
    const char *name;
    Artwork::Icon icon;
    const char *caption;
    void (Screen::*slot)();
    const char *hint;
};

// Makes the commands of a table into the layout, each face drawn by face(icon, caption).
template <class Screen, class Face>
void placeCommands(Screen *screen, HintStrip &hints, const std::vector<CommandRow<Screen>> &rows, QBoxLayout *layout,
                   Face face)
{
    for (const CommandRow<Screen> &row : rows) {
        auto *command = new ComandoImmagine(QString::fromLatin1(row.name),
                                            face(row.icon, QString::fromUtf8(row.caption)));
        command->setCaption(QString::fromUtf8(row.caption));
        screen->*row.member = command;
        QObject::connect(command, &ComandoImmagine::clicked, screen, row.slot);
        hints.addHint(command, QString::fromUtf8(row.hint));
        layout->addWidget(command);
    }
}
