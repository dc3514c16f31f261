/*
 * Builds the main menu screen. Every command is a picture drawn at start from icons, text and
 * gradient strips, laid out in a fixed-size panel centred on a maximized window with a gradient
 * background. command() makes each picture clickable and ties it to one handler; each of the three
 * groups gets a large icon, a caption strip and a small icon that share the same handler, and
 * addMnemonics then adds the Alt keys. The handlers either emit a signal the screen set answers or
 * open a window for that one use, and the import emits its archive only after its window has
 * reported one.
 */
#include "shell/schermate/Avvio.h"

#include "archives/schermate/ApriArchivio.h"
#include "archives/schermate/Importa.h"
#include "shell/SettingsFile.h"
#include "shell/schermate/Copie.h"
#include "shell/schermate/Impostazioni.h"
#include "shell/schermate/Info.h"
#include "shell/schermate/Splash.h"
#include "ui/Artwork.h"
#include "ui/Creatore.h"
#include "ui/Guida.h"
#include "ui/Modale.h"
#include "ui/OpenURL.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <vector>

namespace {
// A new QPixmap's pixels are undefined, so it is cleared to transparent: whatever is not drawn
// lets the background show through.
QPixmap blank(int width, int height)
{
    QPixmap pm(width, height);
    pm.fill(Qt::transparent);
    return pm;
}

QFont drawingFont(int pixelSize, bool bold)
{
    // A fixed family and pixel size keep each picture's text the same size whatever the screen's
    // DPI; installFolderFonts can supply the family where the machine lacks it.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// A line of text as a picture, with a soft shadow.
QPixmap textPicture(const QString &text, int pixelSize, bool bold, const QColor &colour, int width, int height)
{
    QPixmap pm = blank(width, height);
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(drawingFont(pixelSize, bold));
    // The shadow is drawn first, 2 pixels right and down in translucent black, so that the
    // coloured text covers it.
    p.setPen(QColor(0, 0, 0, 60));
    p.drawText(QRect(2, 2, width, height), Qt::AlignLeft | Qt::AlignVCenter, text);
    p.setPen(colour);
    p.drawText(QRect(0, 0, width, height), Qt::AlignLeft | Qt::AlignVCenter, text);
    return pm;
}

// A command's caption strip: a rounded gradient band with the caption and a short description.
QPixmap captionStrip(const QString &caption, const QString &description, int width, int height)
{
    QPixmap pm = blank(width, height);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, width, 0);
    g.setColorAt(0, QColor(0x1E, 0x4E, 0x8C));
    g.setColorAt(1, Colori::lightBlue);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    // A corner radius of half the height gives the strip round ends.
    p.drawRoundedRect(QRectF(0, 0, width, height), height / 2.0, height / 2.0);
    // For a 600 by 64 strip the text box is at x 32, y 4, and is 536 wide and 56 high; the caption
    // is 25 px bold and the description 16 px.
    const QRect text(height / 2, 4, width - height, height - 8);
    p.setPen(Qt::white);
    p.setFont(drawingFont(height * 2 / 5, true));
    // Without a description the caption is centred vertically; with one, the caption sits at the
    // top and the description at the bottom of the same box.
    p.drawText(text, int(Qt::AlignLeft | (description.isEmpty() ? Qt::AlignVCenter : Qt::AlignTop)), caption);
    if (!description.isEmpty()) {
        p.setPen(QColor(0xFF, 0xF3, 0xB0));
        p.setFont(drawingFont(height / 4, false));
        p.drawText(text, Qt::AlignLeft | Qt::AlignBottom, description);
    }
    return pm;
}

// The maker's web address beside a globe, on a light band.
QPixmap siteStrip(int width, int height)
{
    QPixmap pm = blank(width, height);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Colori::steelBlue, 1));
    p.setBrush(QColor(255, 255, 255, 200));
    // The half-pixel offsets and the one pixel less each way keep the 1-pixel outline on whole
    // pixels inside the picture.
    p.drawRoundedRect(QRectF(0.5, 0.5, width - 1, height - 1), height / 2.0, height / 2.0);
    // For a 36-pixel band the globe is 28 pixels, and in a 420 strip the address box starts at 46
    // and is 364 wide.
    const int side = height - 8;
    p.drawPixmap(10, 4, Artwork::icon(Artwork::Icon::Web, side));
    p.setPen(Colori::darkBlue);
    p.setFont(drawingFont(height * 2 / 5, true));
    p.drawText(QRect(side + 18, 0, width - side - 28, height), Qt::AlignCenter, Creatore::webSite);
    return pm;
}

QLabel *separatorBar(QWidget *parent, const QString &name)
{
    QPixmap pm(820, 4);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    QLinearGradient g(0, 0, pm.width(), 0);
    g.setColorAt(0, Qt::white);
    g.setColorAt(0.5, Colori::steelBlue);
    g.setColorAt(1, Qt::white);
    p.fillRect(pm.rect(), g);
    // The painter is ended before the picture is handed on, so the gradient is complete in it.
    p.end();
    QLabel *bar = namedPicture(name, pm, parent);
    bar->setAlignment(Qt::AlignCenter);
    return bar;
}
}

TfrmAvvio::TfrmAvvio(QWidget *parent) : SchermataPrincipale(QStringLiteral(" Chiavaro"), parent)
{
    setGradientBackground(this, Colori::steelBlue);

    auto *content = new QWidget(this);
    // Because the content has a fixed size and the outer grid centres it, the menu's layout stays
    // the same on any screen, and the maximized window's gradient fills the rest.
    content->setFixedSize(1016, 713);

    imgIcona = namedPicture(QStringLiteral("imgIcona"), Artwork::icon(Artwork::Icon::Logo, 96), content);
    imgTitolo = namedPicture(QStringLiteral("imgTitolo"),
                             textPicture(QStringLiteral("Chiavaro"), 52, true, Qt::white, 420, 64), content);
    imgSottotitolo = namedPicture(QStringLiteral("imgSottotitolo"),
                                  textPicture(QStringLiteral("Archivi di password e rubrica contatti"), 20, false,
                                              QColor(0xFF, 0xF3, 0xB0), 420, 30),
                                  content);
    imgInfo = command(QStringLiteral("imgInfo"), Artwork::icon(Artwork::Icon::Info, 48), QStringLiteral("Informazioni"),
                      &TfrmAvvio::imgInfoClick);
    imgGuida = command(QStringLiteral("imgGuida"), Artwork::icon(Artwork::Icon::Help, 48), QStringLiteral("Guida"),
                       &TfrmAvvio::imgGuidaClick);
    imgImpostazioni = command(QStringLiteral("imgImpostazioni"), Artwork::icon(Artwork::Icon::Settings, 48),
                              QStringLiteral("Impostazioni"), &TfrmAvvio::imgImpostazioniClick);
    imgCopie = command(QStringLiteral("imgCopie"), Artwork::icon(Artwork::Icon::Copy, 48),
                       QStringLiteral("Copie di sicurezza"), &TfrmAvvio::imgCopieClick);
    imgImporta = command(QStringLiteral("imgImporta"), Artwork::icon(Artwork::Icon::ImportCsv, 48),
                         QStringLiteral("Importa password da un altro programma"), &TfrmAvvio::imgImportaClick);

    // Each group holds the addresses of its three member fields, so the loop below can fill the
    // screen's large icon, strip and small icon fields for it.
    struct Group
    {
        const char *name;
        Artwork::Icon icon;
        const char *caption;
        const char *description;
        void (TfrmAvvio::*handler)();
        ComandoImmagine **large, **strip, **small;
    };
    const Group groups[] = {
        {"Contatti", Artwork::Icon::Contacts, "Rubrica contatti",
         "Persone e aziende, controlli fiscali e bancari, posta elettronica", &TfrmAvvio::imgContattiClick,
         &imgContatti, &btnContatti, &appContatti},
        {"Crea", Artwork::Icon::NewArchive, "Crea nuovo archivio PW",
         "Un nuovo archivio di password per un gruppo di account", &TfrmAvvio::imgCreaClick, &imgCrea, &btnCrea,
         &appCrea},
        {"Apri", Artwork::Icon::OpenArchive, "Apri archivio PW esistente",
         "L'elenco degli archivi nella cartella del programma", &TfrmAvvio::imgApriClick, &imgApri, &btnApri, &appApri},
    };

    auto *panel = new QFrame(content);
    panel->setObjectName(QStringLiteral("whitePanel"));
    panel->setStyleSheet(QStringLiteral("QFrame#whitePanel { background: white; border: 1px solid #8FAACC;"
                                        " border-radius: 16px; }"));
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(40, 18, 40, 18);
    grid->setHorizontalSpacing(28);
    grid->setVerticalSpacing(10);
    linSepara01 = separatorBar(panel, QStringLiteral("linSepara01"));
    linSepara02 = separatorBar(panel, QStringLiteral("linSepara02"));
    QLabel *const separators[] = {linSepara01, linSepara02};
    int row = 0;
    for (const Group &g : groups) {
        if (row > 0) {
            // Rows run group, bar, group, bar, group: the second group reaches here with row 1 and
            // takes separators[0], and the third arrives with row 3 and takes separators[1].
            grid->addWidget(separators[row / 2], row, 0, 1, 3);
            ++row;
        }
        // Object names join a prefix to the group's name: "img" and "Contatti" give imgContatti,
        // the same as the field that command fills.
        const QString name = QString::fromLatin1(g.name);
        const QString caption = QString::fromUtf8(g.caption);
        *g.large = command(QStringLiteral("img") + name, Artwork::icon(g.icon, 96), caption, g.handler);
        *g.strip = command(QStringLiteral("btn") + name,
                           captionStrip(caption, QString::fromUtf8(g.description), 600, 64), caption, g.handler);
        *g.small = command(QStringLiteral("app") + name, Artwork::icon(g.icon, 40), caption, g.handler);
        // Each group fills one grid row, with the large icon, the caption strip and the small icon
        // in columns 0 to 2.
        grid->addWidget(*g.large, row, 0);
        grid->addWidget(*g.strip, row, 1);
        grid->addWidget(*g.small, row, 2);
        ++row;
    }

    imgSito = command(QStringLiteral("imgSito"), siteStrip(420, 36), Creatore::webSite, &TfrmAvvio::imgSitoClick);
    imgCopyright = command(QStringLiteral("imgCopyright"), Artwork::icon(Artwork::Icon::Notice, 36),
                           QStringLiteral("Copyright"), &TfrmAvvio::imgCopyrightClick);
    imgEsci = command(QStringLiteral("imgEsci"), Artwork::icon(Artwork::Icon::Exit, 36), QStringLiteral("Esci"),
                      &TfrmAvvio::imgEsciClick);
    // This has to run after every command exists, since it reads the member pointers, which are
    // null before that.
    addMnemonics();

    auto *titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addWidget(imgTitolo);
    titles->addWidget(imgSottotitolo);
    auto *top = new QHBoxLayout;
    top->addWidget(imgInfo, 0, Qt::AlignTop);
    top->addStretch();
    top->addWidget(imgIcona);
    top->addSpacing(16);
    top->addLayout(titles);
    top->addStretch();
    top->addWidget(imgImporta, 0, Qt::AlignTop);
    top->addWidget(imgCopie, 0, Qt::AlignTop);
    top->addWidget(imgImpostazioni, 0, Qt::AlignTop);
    top->addWidget(imgGuida, 0, Qt::AlignTop);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(imgCopyright);
    bottom->addStretch();
    bottom->addWidget(imgSito);
    bottom->addStretch();
    bottom->addWidget(imgEsci);

    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addLayout(top);
    layout->addSpacing(10);
    layout->addWidget(panel, 1);
    layout->addSpacing(10);
    layout->addLayout(bottom);

    auto *outer = new QGridLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(content, 0, 0, Qt::AlignCenter);
    setWindowState(Qt::WindowMaximized);
}

ComandoImmagine *TfrmAvvio::command(const QString &name, const QPixmap &picture, const QString &caption,
                                    void (TfrmAvvio::*handler)())
{
    // The command is a child of the screen, which owns it; its click calls the given member
    // function.
    auto *c = new ComandoImmagine(name, picture, this);
    c->setCaption(caption);
    connect(c, &ComandoImmagine::clicked, this, handler);
    return c;
}

// Alt and a letter of its caption press each command; the three pictures of a group are one
// command, named in each one's tip, met by Tab and a screen reader once, at its caption.
void TfrmAvvio::addMnemonics()
{
    const struct
    {
        ComandoImmagine *command;
        Qt::Key letter;
        std::vector<ComandoImmagine *> alike;
    } mnemonics[] = {
        {btnContatti, Qt::Key_R, {imgContatti, appContatti}},
        {btnCrea, Qt::Key_C, {imgCrea, appCrea}},
        {btnApri, Qt::Key_A, {imgApri, appApri}},
        {imgInfo, Qt::Key_I, {}},
        {imgImporta, Qt::Key_M, {}},
        {imgCopie, Qt::Key_S, {}},
        {imgImpostazioni, Qt::Key_P, {}},
        {imgGuida, Qt::Key_G, {}},
        {imgCopyright, Qt::Key_O, {}},
        {imgSito, Qt::Key_W, {}},
        {imgEsci, Qt::Key_E, {}},
    };
    for (const auto &m : mnemonics) {
        // For example, Alt+R for the contacts group.
        const QKeySequence keys(Qt::ALT | m.letter);
        // Only the listed command takes the keys; its alike pictures just show them and are marked
        // as twins.
        m.command->addKeys(this, keys);
        for (ComandoImmagine *other : m.alike) {
            other->showKeys(keys);
            other->makeTwin();
        }
    }
}

void TfrmAvvio::imgContattiClick() { emit contactsWanted(); }
void TfrmAvvio::imgCreaClick() { emit newArchiveWanted(); }
void TfrmAvvio::imgApriClick() { emit catalogueWanted(); }

void TfrmAvvio::imgInfoClick() { showPerUse<TfrmInfo>(this); }
void TfrmAvvio::imgCopyrightClick() { showPerUse<TfrmSplash>(this); }

void TfrmAvvio::imgImpostazioniClick()
{
    // The window gets the settings handed over by setSettings; until that call m_settings is null.
    showPerUse<TfrmImpostazioni>(this, [this](TfrmImpostazioni &window) { window.settings = m_settings; });
}
void TfrmAvvio::imgCopieClick() { showPerUse<TfrmCopie>(this); }
// An archive just imported opens in the editor once the import's window is gone, if the user
// asked for it.
void TfrmAvvio::imgImportaClick()
{
    QString imported;
    // imported is filled only if the import window calls onOpen, and it stays empty otherwise.
    showPerUse<TfrmImporta>(this, [&imported](TfrmImporta &window) {
        window.onOpen = [&imported](const QString &path) { imported = path; };
    });
    if (imported.isEmpty())
        return;
    // archiveOf gives the path and the name that are handed on with the signal.
    const ArchivioAperto archive = archiveOf(imported);
    emit archivePicked(archive.path, archive.name);
}
void TfrmAvvio::imgGuidaClick()
{
    // The help text is built with the default lock minutes, not with the value in the folder's
    // settings.
    Guida::show(this, Guida::mainTitle, Guida::mainParagraphs(SettingsFile::kDefaultLockMinutes));
}
void TfrmAvvio::imgSitoClick() { TMisc::Open(Creatore::webSite); }
void TfrmAvvio::imgEsciClick() { endProgram(); }
