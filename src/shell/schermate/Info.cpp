/*
 * The about window, built on AuxWindow with the maker's e-mail address. The constructor stacks a
 * banner, a crimson title, two note pictures, an e-mail link icon and a close row. linkCommand
 * supplies the mailto text for the link, and FormShow centres the window and puts focus on the
 * close button.
 */
#include "shell/schermate/Info.h"

#include "ui/Creatore.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Centring the pixmap keeps it in the middle when the layout makes the label wider than the
// picture.
QLabel *picture(QWidget *parent, const QString &name, const QPixmap &pixmap)
{
    QLabel *label = namedPicture(name, pixmap, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}
}

TfrmInfo::TfrmInfo(QWidget *parent)
    : AuxWindow(QStringLiteral(" Informazioni su Chiavaro"), 473, 579, Creatore::email, parent)
{
    setGradientBackground(this, Qt::black);

    imgLogo = picture(this, QStringLiteral("imgLogo"),
                      Artwork::banner(441, 110, QStringLiteral("Password e contatti al sicuro")));
    lblTitolo = new QLabel(QStringLiteral("Chiavaro: il custode delle tue credenziali"), this);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    lblTitolo->setFont(uiFont(QStringLiteral("Arial"), 14));
    lblTitolo->setAlignment(Qt::AlignCenter);
    // Only the palette's text colour changes; the rest is copied from the label.
    QPalette pal = lblTitolo->palette();
    pal.setColor(QPalette::WindowText, Colori::crimson);
    lblTitolo->setPalette(pal);

    imgUtente = picture(this, QStringLiteral("imgUtente"),
                        notePicture(Artwork::Icon::User,
                                    QStringLiteral("Chiavaro custodisce in un'unica cartella le password dei siti "
                                                   "web e delle caselle di posta, i dati dei loro titolari e la "
                                                   "rubrica dei contatti."),
                                    441, 104));
    imgWarning = picture(this, QStringLiteral("imgWarning"),
                         notePicture(Artwork::Icon::Warning,
                                     QStringLiteral("Conservare sempre una copia della cartella del programma: "
                                                    "contiene tutti gli archivi. Per richiedere informazioni "
                                                    "scrivere all'indirizzo qui sotto."),
                                     441, 104));
    imgEmail = linkIcon(QStringLiteral("imgEmail"), Artwork::Icon::Mail);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 14);
    layout->setSpacing(10);
    layout->addWidget(imgLogo);
    layout->addWidget(lblTitolo);
    layout->addWidget(imgUtente);
    layout->addWidget(imgWarning);
    // A stretch above and below the link row keeps it midway in any spare height, with the close
    // row at the bottom.
    layout->addStretch();
    layout->addWidget(linkRow(imgEmail));
    layout->addStretch();
    layout->addWidget(closeRow());
}

QString TfrmInfo::linkCommand() const
{
    // A mailto URL carrying the address, a subject and a body, wrapped whole in double quotes, so
    // the spaces in the subject and body stay inside one quoted string.
    return u'"' + QStringLiteral("mailto:") + Creatore::email + QStringLiteral("?subject=")
           + QStringLiteral("Software Chiavaro") + QStringLiteral("&body=")
           + QStringLiteral("Salve, desidererei avere le seguenti informazioni sul software in oggetto:") + u'"';
}

void TfrmInfo::FormShow()
{
    centreOnScreen(this);
    // Focus on the close button, which comes from closeRow in the base.
    btnChiudi->setFocus();
}
