/*
 * The attachments screen for a record: three slots, each with a read-only file name, a clear icon,
 * a browse button, an open button and a description. Browse checks the chosen file in a fixed
 * order and lets AttachedFiles copy it into the program folder's attachments folder before the
 * slot shows its name. Open either hands the attachment straight to the desktop or, in a protected
 * folder, has a plain copy written first. Apply passes the six trimmed texts to onApply and
 * closes. openAttachments builds the screen for one use and fills it through the public pointers,
 * which alias the widgets kept in m_allegati.
 */
#include "attachments/schermate/AllegaCartella.h"

#include "attachments/AttachedFiles.h"

#include "folder/ProgramFolder.h"
#include "ui/FolderOf.h"
#include "text/TextHelpers.h"
#include "ui/Artwork.h"
#include "ui/Guarded.h"
#include "ui/MessageBoxes.h"
#include "ui/Modale.h"
#include "ui/OpenURL.h"
#include "ui/PlaceForOthers.h"
#include "ui/FileChooser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <climits>

namespace {
// Window size in pixels; the banner spans the width less both margins, 634 - 2 * 10 = 614 pixels
// wide.
constexpr int kWidth = 634;
constexpr int kHeight = 534;
constexpr int kMargin = 10;
constexpr int kBannerHeight = 72;

const QString kChooseTitle = QStringLiteral("Selezionare il file da allegare:");
const QString kAllFiles = QStringLiteral("Tutti i file (*)");
const QString kOverwrite = QStringLiteral(
    "Attenzione: nella cartella dei documenti allegati è presente un file con lo stesso nome.\r\n\r\n"
    "Si vuole sovrascrivere il file esistente?");
const QString kNotCopied = QStringLiteral(
    "Attenzione: non è stato possibile copiare il file nella cartella dei documenti allegati.");
const QString kBadName = QStringLiteral("Attenzione: il nome del file allegato non è valido.");
const QString kNotDocument = QStringLiteral("Attenzione: il file scelto non è un documento e non può essere allegato.");
const QString kNameTooLong = QStringLiteral("Attenzione: il nome del file è troppo lungo (al massimo 250 caratteri).");
// Checked against the name in its stored form, after nameFor, not against the chosen path.
constexpr qsizetype kLongestName = 250;  // what a record's name field holds

// Bold 9-point Verdana in dark blue, the style of every caption above a name or description edit.
QLabel *caption(const QString &text)
{
    auto *label = new QLabel(text);
    label->setFont(uiFont(QStringLiteral("Verdana"), 9, true));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(Colori::darkBlue.name()));
    return label;
}

// The object name set here lets a button be found by name, e.g. "btnSfoglia01"; the height is
// always 28 and only the width varies.
QPushButton *button(const QString &name, const QString &text, int width)
{
    auto *b = new QPushButton(text);
    b->setObjectName(name);
    b->setFont(uiFont(QStringLiteral("Verdana"), 9, true));
    b->setFixedSize(width, 28);
    return b;
}

// INT_MAX lifts QLineEdit's default limit of 32767 characters, so a long stored description is
// shown whole and not cut when it is put in.
QLineEdit *edit(const QString &name)
{
    auto *e = new QLineEdit;
    e->setObjectName(name);
    e->setFont(uiFont(QStringLiteral("Verdana"), 9, true));
    e->setMaxLength(INT_MAX);
    return e;
}

// Turns a 0-based index into a two-digit 1-based suffix: numbered("txtFile", 0) gives "txtFile01",
// index 9 gives "txtFile10".
QString numbered(const QString &prefix, int index)
{
    return prefix + QStringLiteral("%1").arg(index + 1, 2, 10, QLatin1Char('0'));
}
}

TfrmAllegaCartella::TfrmAllegaCartella(QWidget *parent)
    : SchermataModale(QStringLiteral(" Allega file"), kWidth, kHeight, parent)
{
    setGradientBackground(this, Colori::lightGrey, Qt::white);

    imgLogo = namedPicture(QStringLiteral("imgLogo"),
                           Artwork::banner(kWidth - 2 * kMargin, kBannerHeight, QStringLiteral("Allega file")));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(8);
    layout->addWidget(imgLogo);

    // The names are read-only, so a slot's name only changes through browse, clearName or
    // openAttachments, never by typing.
    for (int i = 0; i < 3; ++i) {
        Allegato &a = m_allegati[i];
        a.name = edit(numbered(QStringLiteral("txtFile"), i));
        a.name->setReadOnly(true);
        a.name->setStyleSheet(QStringLiteral("color: grey;"));
        a.clear = new ComandoImmagine(numbered(QStringLiteral("imgCancella"), i),
                                      Artwork::icon(Artwork::Icon::Trash, 24));
        a.clear->setCaption(QStringLiteral("Togli il file dall'elenco"));
        a.browse = button(numbered(QStringLiteral("btnSfoglia"), i), QStringLiteral("Sfoglia..."), 90);
        a.open = button(numbered(QStringLiteral("btnApri"), i), QStringLiteral("Apri"), 70);
        // Open starts disabled; nameChanged turns it on once the slot holds a non-blank name.
        a.open->setEnabled(false);
        a.description = edit(numbered(QStringLiteral("txtDesc"), i));

        auto *panel = new QFrame;
        panel->setObjectName(numbered(QStringLiteral("panAllegato"), i));
        panel->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 6px; }")
                                 .arg(panel->objectName(), Colori::aliceBlue.name(), Colori::skyBlue.name()));
        auto *grid = new QGridLayout(panel);
        grid->setContentsMargins(8, 6, 8, 6);
        grid->setHorizontalSpacing(6);
        grid->setVerticalSpacing(3);
        QLabel *nameCaption = caption(QStringLiteral("Nome %1° file allegato:").arg(i + 1));
        nameByCaption(a.name, nameCaption);
        grid->addWidget(nameCaption, 0, 0, 1, 4);
        grid->addWidget(a.name, 1, 0);
        grid->addWidget(a.clear, 1, 1);
        grid->addWidget(a.browse, 1, 2);
        grid->addWidget(a.open, 1, 3);
        QLabel *descriptionCaption = caption(QStringLiteral("Descrizione %1° file allegato:").arg(i + 1));
        nameByCaption(a.description, descriptionCaption);
        grid->addWidget(descriptionCaption, 2, 0, 1, 4);
        grid->addWidget(a.description, 3, 0, 1, 4);
        grid->setColumnStretch(0, 1);
        layout->addWidget(panel);
    }
    // Extra height goes below the three panels, so the panels keep their natural size and the
    // buttons stay at the bottom.
    layout->addStretch();

    btnApplica = button(QStringLiteral("btnApplica"), QStringLiteral("Applica e chiudi"), 150);
    btnAnnulla = button(QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), 110);
    // Enter in an edit applies; without this Qt would pick the first browse button.
    btnApplica->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnApplica);
    buttons->addWidget(btnAnnulla);
    layout->addLayout(buttons);

    // These public pointers name the same widgets as m_allegati; openAttachments fills the screen
    // through them, and the connections below use them.
    txtFile01 = m_allegati[0].name, txtFile02 = m_allegati[1].name, txtFile03 = m_allegati[2].name;
    imgCancella01 = m_allegati[0].clear, imgCancella02 = m_allegati[1].clear, imgCancella03 = m_allegati[2].clear;
    btnSfoglia01 = m_allegati[0].browse, btnSfoglia02 = m_allegati[1].browse, btnSfoglia03 = m_allegati[2].browse;
    btnApri01 = m_allegati[0].open, btnApri02 = m_allegati[1].open, btnApri03 = m_allegati[2].open;
    txtDesc01 = m_allegati[0].description, txtDesc02 = m_allegati[1].description, txtDesc03 = m_allegati[2].description;

    // Chains name, browse, open and description for slot 1, then slot 2 and slot 3, then Applica
    // and Annulla; the clear icons are left out of this chain.
    QWidget *previous = nullptr;
    for (const Allegato &a : m_allegati)
        for (QWidget *w : {static_cast<QWidget *>(a.name), static_cast<QWidget *>(a.browse),
                           static_cast<QWidget *>(a.open), static_cast<QWidget *>(a.description)}) {
            if (previous)
                setTabOrder(previous, w);
            previous = w;
        }
    setTabOrder(previous, btnApplica);
    setTabOrder(btnApplica, btnAnnulla);

    connect(btnSfoglia01, &QPushButton::clicked, this, &TfrmAllegaCartella::btnSfoglia01Click);
    connect(btnSfoglia02, &QPushButton::clicked, this, &TfrmAllegaCartella::btnSfoglia02Click);
    connect(btnSfoglia03, &QPushButton::clicked, this, &TfrmAllegaCartella::btnSfoglia03Click);
    connect(btnApri01, &QPushButton::clicked, this, &TfrmAllegaCartella::btnApri01Click);
    connect(btnApri02, &QPushButton::clicked, this, &TfrmAllegaCartella::btnApri02Click);
    connect(btnApri03, &QPushButton::clicked, this, &TfrmAllegaCartella::btnApri03Click);
    connect(imgCancella01, &ComandoImmagine::clicked, this, &TfrmAllegaCartella::imgCancella01Click);
    connect(imgCancella02, &ComandoImmagine::clicked, this, &TfrmAllegaCartella::imgCancella02Click);
    connect(imgCancella03, &ComandoImmagine::clicked, this, &TfrmAllegaCartella::imgCancella03Click);
    // textChanged also fires when code calls setText or clear, so filling a slot from
    // openAttachments or clearing it keeps Apri in step.
    connect(txtFile01, &QLineEdit::textChanged, this, &TfrmAllegaCartella::txtFile01Change);
    connect(txtFile02, &QLineEdit::textChanged, this, &TfrmAllegaCartella::txtFile02Change);
    connect(txtFile03, &QLineEdit::textChanged, this, &TfrmAllegaCartella::txtFile03Change);
    connect(btnApplica, &QPushButton::clicked, this, &TfrmAllegaCartella::btnApplicaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmAllegaCartella::btnAnnullaClick);
}

// A name made only of blanks counts as empty, so its Apri stays disabled.
void TfrmAllegaCartella::nameChanged(int index)
{
    const Allegato &a = m_allegati[index];
    a.open->setEnabled(!trimBlanks(a.name->text()).isEmpty());
}

void TfrmAllegaCartella::clearName(int index)
{
    // The file stays in the folder: another record may name it too.
    m_allegati[index].name->clear();
}

// The checks run from cheapest to costliest: cancelled choice, not a document, a name that leaves
// the folder, a name longer than 250, a folder that cannot be made; only then is the folder
// touched. Each failure leaves the slot as it was.
void TfrmAllegaCartella::browse(int index)
{
    const QString chosen = chooseFile(this, kChooseTitle, kAllFiles);
    // An empty path means the user cancelled the chooser; nothing is reported.
    if (chosen.isEmpty())
        return;
    if (!AttachedFiles::isDocument(chosen)) {
        warningBox(this, kNotDocument);
        return;
    }
    const QString name = AttachedFiles::nameFor(chosen);
    if (!AttachedFiles::isPlainName(name)) {
        warningBox(this, kBadName);
        return;
    }
    if (name.size() > kLongestName) {
        warningBox(this, kNameTooLong);
        return;
    }
    const AttachedFiles files(folderOf(this));
    // prepare must succeed before exists or attach, since both look inside the folder it makes.
    if (!files.prepare()) {
        errorBox(this, kNotCopied);
        return;
    }
    // The name goes into the slot only once a file of that name is in the folder, so that a
    // record never names an attachment that is not there.
    if (files.exists(name) && !confirmationBox(this, kOverwrite)) {
        // The user kept the existing file, which already has that name, so the slot can still name
        // it without copying anything.
        m_allegati[index].name->setText(name);
        return;
    }
    // attach replaces the file whole or not at all, so on failure the attachment already there
    // stays usable.
    if (!files.attach(chosen, name)) {
        errorBox(this, kNotCopied);
        return;
    }
    m_allegati[index].name->setText(name);
}

// The name is trimmed and checked again because it may have come from a record, not from browse.
void TfrmAllegaCartella::openAttached(int index)
{
    const QString name = trimBlanks(m_allegati[index].name->text());
    if (name.isEmpty())
        return;
    // isPlainName keeps a damaged or hand-edited name from opening a file outside the attachments
    // folder.
    if (!AttachedFiles::isPlainName(name)) {
        warningBox(this, kBadName);
        return;
    }
    const AttachedFiles files(folderOf(this));
    // In a plain folder openable returns the attachment itself, so no target is passed.
    if (!files.isProtected()) {
        TMisc::Open(u'"' + files.openable(name, {}) + u'"');
        return;
    }
    // Other programs read it plain from the private folder, for as long as the program is open.
    // A damaged stored file, or one missing, is reported and nothing plain is written.
    guarded(this, [this, &files, &name] {
        // An empty path from placeForOthers means there is nowhere to write the plain copy, and
        // nothing is opened.
        const QString plain = placeForOthers(this, name);
        if (plain.isEmpty())
            return;
        TMisc::Open(u'"' + files.openable(name, plain) + u'"');
    });
}

// Without onApply the screen stays open and nothing is handed on; with one, the texts go out first
// and the screen closes only after the call returns.
void TfrmAllegaCartella::btnApplicaClick()
{
    if (!onApply)
        return;
    AttachmentTexts texts;
    for (int i = 0; i < 3; ++i) {
        // Names and descriptions are trimmed, so blanks typed around a description are never
        // stored.
        texts.files[i] = trimBlanks(m_allegati[i].name->text());
        texts.descriptions[i] = trimBlanks(m_allegati[i].description->text());
    }
    onApply(texts);
    accept();
}

// Closes without calling onApply, so the record keeps its old texts; files already copied stay in
// the folder.
void TfrmAllegaCartella::btnAnnullaClick() { reject(); }

// The setup runs on a new screen for this use only; the record's texts are trimmed as they go in,
// which enables Apri for each filled slot.
void openAttachments(QWidget *owner, const AttachmentTexts &current,
                     const std::function<void(const AttachmentTexts &)> &apply)
{
    showPerUse<TfrmAllegaCartella>(owner, [&](TfrmAllegaCartella &screen) {
        const std::array<QLineEdit *, 3> names{screen.txtFile01, screen.txtFile02, screen.txtFile03};
        const std::array<QLineEdit *, 3> notes{screen.txtDesc01, screen.txtDesc02, screen.txtDesc03};
        for (int i = 0; i < 3; ++i) {
            names[i]->setText(trimBlanks(current.files[i]));
            notes[i]->setText(trimBlanks(current.descriptions[i]));
        }
        // std::function assignment copies apply, so the screen keeps its own callback after
        // openAttachments returns.
        screen.onApply = apply;
    });
}
