/*
 * Builds and runs the password archive editor: a toolbar of image commands, a grid of record
 * fields, and a strip that shows each control's hint as the mouse passes over it. One event filter
 * serves the whole screen. It keeps Space and Enter off the focus button, drives the hint strip,
 * and applies each edit's FieldRule: focus colours, Enter moving to the next field, and calendar
 * keys on date fields. Each record command opens the archive named by the hidden lblFile, moves by
 * the number in lblPosizione, and copies fields between TSchedaPassword and the controls through
 * m_recordControls, indexed by Campo. An empty position makes the next Save append.
 */
#include "archives/ArchivioPassword.h"

#include "archives/AspettoArchivi.h"
#include "attachments/Calendario.h"
#include "records/Messaggi.h"
#include "ui/Modale.h"
#include "records/Testi.h"
#include "ui/Aspetto.h"
#include "shell/Avvio.h"
#include "shell/Guida.h"
#include "shell/OpenURL.h"
#include "shell/Schermate.h"
#include "validators/CodFisc.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <memory>

namespace {
// These are the keys that would press a focused QPushButton; the filter on btnFocus swallows them.
bool activatesButton(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Select || key == Qt::Key_Return || key == Qt::Key_Enter;
}

using Campo = TSchedaPassword::Campo;

// The messages the record commands show. The "\n\r\n\r" pairs are kept as they are in the text
// shown to the user.
const QString kNoRecords = QStringLiteral("L'archivio non contiene nessuna scheda.");
const QString kAccessFailure = QStringLiteral(
    "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
    "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");
const QString kUpdated = QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString kAppended = QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString kDuplicateUnsaved = QStringLiteral(
    "Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che questa è stata inserita in archivio.");
const QString kDuplicated = QStringLiteral(
    "E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
    "Al termine premere Salva per inserire la scheda in archivio.");
const QString kNoAddress = QStringLiteral(
    "Attenzione: per collegarsi al sito è necessario indicare il suo Indirizzo.");
const QString kReady = QStringLiteral("Pronto per archiviare una nuova scheda...");
const QString kScheme = QStringLiteral("https://");
// The height of every toolbar command image, each 54 wide.
constexpr int kCommandHeight = 58;
const QString kGreyPanel = QStringLiteral("background: #F0EFEE; border-radius: 6px;");

// A field that Save refuses to leave empty, and the warning shown for it. The edit is named
// through a member pointer, so one table serves every instance.
struct Required
{
    QLineEdit *TfrmArchivioPassword::*edit;
    const char *message;
};
// The order here is the order of the checks: the first empty field in the list is the one reported
// and focused.
const Required kRequired[] = {
    {&TfrmArchivioPassword::txtTitolo, "Attenzione: per salvare la scheda è necessario indicare il titolo del sito Web."},
    {&TfrmArchivioPassword::txtUtente, "Attenzione: per salvare la scheda è necessario indicare il Nome Utente."},
    {&TfrmArchivioPassword::txtPassword, "Attenzione: per salvare la scheda è necessario indicare la password."},
    {&TfrmArchivioPassword::txtScadenza,
     "Attenzione: per salvare la scheda è necessario indicare la data di scadenza della password."},
    {&TfrmArchivioPassword::txtIntestatario,
     "Attenzione: per salvare la scheda è necessario indicare l'intestatario dell'account."},
};

// An address the user typed without its scheme gains "https://"; one that starts with
// "http" (exactly so) is left alone.
QString withScheme(const QString &address)
{
    return address.startsWith(QLatin1String("http")) ? address : kScheme + trimBlanks(address);
}

// Memo lines are kept as CR LF pairs in the archive. The raw text keeps every character the
// user typed (a no-break space stays one).
QString memoText(const QPlainTextEdit *memo)
{
    // Qt ends each paragraph with U+2029 and each soft break with U+2028; both become CR LF.
    // setControlText turns CR LF back into "\n" when a record is shown.
    QString text = memo->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return text;
}

QString controlText(const QWidget *control)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(control))
        return memoText(memo);
    // Any control that is neither an edit nor a memo is taken to be one of the hidden QLabels that
    // hold the attachment fields.
    return static_cast<const QLabel *>(control)->text();
}

void setControlText(QWidget *control, const QString &text)
{
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->setText(text);
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(control))
        memo->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    else
        static_cast<QLabel *>(control)->setText(text);
}

// Replaces what the user typed by its cleaned form, keeping the cursor where it was.
void replaceTyped(QLineEdit *edit, const QString &cleaned)
{
    const QString typed = edit->text();
    if (typed == cleaned)
        return;
    // Counts the leading characters at or below space, which the trimming took off, so the cursor
    // moves left by as many. Example: typed "  abc" with the cursor at 5 leaves "ABC" with the
    // cursor at 3. qBound keeps the cursor inside the cleaned text.
    int leading = 0;
    while (leading < typed.size() && typed.at(leading).unicode() <= 32)
        ++leading;
    const int cursor = qBound(0, edit->cursorPosition() - leading, int(cleaned.size()));
    edit->setText(cleaned);
    edit->setCursorPosition(cursor);
}

bool isModifierKey(int key)
{
    // calendarKey swallows these keys on their own, so Shift pressed before a letter does not open
    // the calendar.
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
        || key == Qt::Key_AltGr;
}

// The record-number box that sits between Indietro and Avanti. Its text is the position the
// navigation commands read back.
QLabel *positionLabel()
{
    auto *label = new QLabel;
    label->setObjectName(QStringLiteral("lblPosizione"));
    label->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
    label->setAlignment(Qt::AlignCenter);
    label->setFixedSize(72, 30);
    label->setStyleSheet(QStringLiteral("background: white; color: #102040; border: 1px solid %1; border-radius: 4px;")
                             .arg(Colori::skyBlue.name()));
    return label;
}

// Field labels are plain Verdana; edits and memos Verdana 12 bold.
QLabel *caption(QLabel *&member, const QString &name, const QString &text)
{
    member = new QLabel(text);
    member->setObjectName(name);
    member->setFont(uiFont(QStringLiteral("Verdana"), 10));
    return member;
}

QLineEdit *edit(QLineEdit *&member, const QString &name)
{
    member = new QLineEdit;
    member->setObjectName(name);
    member->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
    member->setMinimumHeight(28);
    return member;
}

QPlainTextEdit *memo(QPlainTextEdit *&member, const QString &name)
{
    // Tab moves to the next field instead of typing a tab into the memo. Mouse moves over the memo
    // stop here, as on hinted controls, so they do not reach the grey panel behind it and empty
    // the strip.
    member = new QPlainTextEdit;
    member->setObjectName(name);
    member->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
    member->setTabChangesFocus(true);
    member->setAttribute(Qt::WA_NoMousePropagation);
    member->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; border: 1px solid %1; }")
                              .arg(Colori::skyBlue.name()));
    return member;
}

// The field stretches and the button keeps its own size at its right.
QHBoxLayout *withButton(QWidget *field, QWidget *button)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(4);
    row->addWidget(field, 1);
    row->addWidget(button);
    return row;
}

QHBoxLayout *alone(QWidget *field)
{
    auto *row = new QHBoxLayout;
    row->addWidget(field);
    return row;
}

QVBoxLayout *labelled(QLabel *label, QLayout *field)
{
    auto *box = new QVBoxLayout;
    box->setSpacing(2);
    box->addWidget(label);
    box->addLayout(field);
    return box;
}
}

// setUpArchiveScreen runs before the screen is built, and the rules come last because they need
// every edit to exist.
TfrmArchivioPassword::TfrmArchivioPassword(QWidget *parent)
    : SchermataPrincipale(QStringLiteral(" Chiavaro - Gestione archivio password"), parent)
{
    setUpArchiveScreen(this);
    buildScreen();
    buildRules();
}

void TfrmArchivioPassword::buildScreen()
{
    // With mouse tracking on, the filter receives MouseMove without a button held, and that is
    // what changes the hint strip.
    setMouseTracking(true);
    installEventFilter(this);
    m_backgrounds.insert(this);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(8, 6, 8, 6);
    root->setSpacing(6);
    root->addWidget(buildToolbar());
    root->addWidget(buildTitleBand());
    root->addWidget(buildFieldArea(), 1);
    root->addWidget(buildHintStrip());
    buildHiddenControls();
}

// Registers a shape as a background: hovering over it empties the hint strip. The style is scoped
// with "#name" so that it does not reach the shape's child widgets.
QWidget *TfrmArchivioPassword::background(QWidget *shape, const QString &name, const QString &style)
{
    shape->setObjectName(name);
    if (!style.isEmpty())
        shape->setStyleSheet(QStringLiteral("#%1 { %2 }").arg(name, style));
    shape->setMouseTracking(true);
    shape->installEventFilter(this);
    m_backgrounds.insert(shape);
    return shape;
}

void TfrmArchivioPassword::addHint(QWidget *control, const char *hint)
{
    control->setMouseTracking(true);
    // Moving over the control must not reach the background beneath, which empties the strip.
    control->setAttribute(Qt::WA_NoMousePropagation);
    control->installEventFilter(this);
    m_hints.insert(control, QString::fromUtf8(hint));
}

QWidget *TfrmArchivioPassword::buildToolbar()
{
    // One toolbar command: the member it fills, its object name, its artwork, its slot and its
    // hint.
    struct CommandRow
    {
        ComandoImmagine *TfrmArchivioPassword::*member;
        const char *name;
        Artwork::Icon icon;
        const char *caption;
        void (TfrmArchivioPassword::*slot)();
        const char *hint;
    };
    using I = Artwork::Icon;
    using T = TfrmArchivioPassword;
    // Each inner list becomes one framed group, in this order from left to right.
    const std::vector<std::vector<CommandRow>> groups = {
        {{&T::cmdNuovo, "cmdNuovo", I::New, "Nuova", &T::cmdNuovoClick,
          "Prepara la schermata per l'inserimento di una nuova scheda."},
         {&T::cmdDuplica, "cmdDuplica", I::Copy, "Duplica", &T::cmdDuplicaClick,
          "Prepara la schermata per l'inserimento di una nuova scheda duplicando i dati correnti."},
         {&T::cmdSalva, "cmdSalva", I::Save, "Salva", &T::cmdSalvaClick, "Salva la scheda in archivio."},
         {&T::cmdTrova, "cmdTrova", I::Find, "Trova", &T::cmdTrovaClick, "Trova una scheda in archivio."}},
        {{&T::cmdFile, "cmdFile", I::Attach, "Allega file", &T::cmdFileClick, "Allega file alla scheda."},
         {&T::cmdStampa, "cmdStampa", I::Print, "Stampa", &T::cmdStampaClick, "Stampa la scheda."}},
        {{&T::cmdPrimo, "cmdPrimo", I::First, "Prima", &T::cmdPrimoClick, "Visualizza la prima scheda in archivio."},
         {&T::cmdIndietro, "cmdIndietro", I::Previous, "Indietro", &T::cmdIndietroClick,
          "Visualizza la scheda precedente in archivio."},
         {&T::cmdAvanti, "cmdAvanti", I::Next, "Avanti", &T::cmdAvantiClick,
          "Visualizza la scheda successiva in archivio."},
         {&T::cmdUltimo, "cmdUltimo", I::Last, "Ultima", &T::cmdUltimoClick, "Visualizza l'ultima scheda in archivio."}},
        {{&T::cmdEsporta, "cmdEsporta", I::Export, "Esporta", &T::cmdEsportaClick,
          "Esporta l'archivio in un file di Microsoft Excel."},
         {&T::cmdScadenze, "cmdScadenze", I::Expired, "Scadenze", &T::cmdScadenzeClick,
          "Visualizza il riepilogo delle password scadute."},
         {&T::cmdGuida, "cmdGuida", I::Help, "Guida", &T::cmdGuidaClick,
          "Visualizza la pagina della guida in linea sensibile al contesto."},
         {&T::cmdEsci, "cmdEsci", I::Exit, "Esci", &T::cmdEsciClick, "Esci da questa schermata di lavoro."}},
    };

    auto *toolbar = background(new QWidget, QStringLiteral("shpContenitore"), {});
    auto *layout = new QHBoxLayout(toolbar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    int groupNumber = 0;
    for (const auto &group : groups) {
        // The frames are named shpComandi01, shpComandi02 and so on, with the group number padded
        // to two digits.
        auto *frame = background(new QFrame, QStringLiteral("shpComandi%1").arg(++groupNumber, 2, 10, QChar('0')),
                                 QStringLiteral("background: rgba(255,255,255,70); border: 1px solid rgba(255,255,255,150);"
                                                " border-radius: 6px;"));
        auto *row = new QHBoxLayout(frame);
        row->setContentsMargins(4, 3, 4, 3);
        row->setSpacing(2);
        for (const CommandRow &c : group) {
            auto *command = new ComandoImmagine(QString::fromLatin1(c.name),
                                                Artwork::command(c.icon, QString::fromUtf8(c.caption), 54, kCommandHeight));
            // Fills the member named in the table, so the slots can reach the command later.
            this->*c.member = command;
            connect(command, &ComandoImmagine::clicked, this, c.slot);
            addHint(command, c.hint);
            row->addWidget(command);
            // The position label goes right after Indietro, between it and Avanti.
            if (c.member == &T::cmdIndietro)
                row->addWidget(lblPosizione = positionLabel());
        }
        layout->addWidget(frame);
    }
    layout->addStretch();
    return toolbar;
}

QWidget *TfrmArchivioPassword::buildTitleBand()
{
    auto *band = background(new QFrame, QStringLiteral("bkgTitolo"), QStringLiteral("background: #1E4E8C; border-radius: 4px;"));
    auto *layout = new QHBoxLayout(band);
    layout->setContentsMargins(6, 3, 6, 3);
    lblNome = new QLabel(QStringLiteral("Nome archivio password"));
    // lblNome is registered as a background too, so hovering over the title empties the strip.
    background(lblNome, QStringLiteral("lblNome"), QStringLiteral("color: yellow; background: transparent;"));
    lblNome->setFont(uiFont(QStringLiteral("Verdana"), 14));
    lblNome->setAlignment(Qt::AlignCenter);
    layout->addWidget(lblNome);
    return band;
}

// Builds a 22-pixel icon button with its slot and hint, and places it to the right of field.
QLayout *TfrmArchivioPassword::smallButton(ComandoImmagine *&member, const QString &name, Artwork::Icon icon,
                                           void (TfrmArchivioPassword::*slot)(), const char *hint, QWidget *field)
{
    member = new ComandoImmagine(name, Artwork::icon(icon, 22));
    member->setFixedSize(22, 22);
    connect(member, &ComandoImmagine::clicked, this, slot);
    addHint(member, hint);
    return withButton(field, member);
}

QWidget *TfrmArchivioPassword::buildFieldArea()
{
    using T = TfrmArchivioPassword;
    // The grid has five rows: site fields, URL and description, the two grey panels, the two
    // memos, and the holder row spanning both columns. Only the memo row stretches vertically.
    auto *area = background(new QFrame, QStringLiteral("shpCampi"), QStringLiteral("background: white; border-radius: 6px;"));
    auto *grid = new QGridLayout(area);
    grid->setContentsMargins(12, 10, 12, 10);
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(8);

    // The site.
    icoWeb = namedPicture(QStringLiteral("icoWeb"), Artwork::icon(Artwork::Icon::Web, 36));
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(icoWeb, 0, Qt::AlignBottom);
    titleRow->addLayout(labelled(caption(lblCampo01, QStringLiteral("lblCampo01"), QStringLiteral("Titolo sito Web:")),
                                 alone(edit(txtTitolo, QStringLiteral("txtTitolo")))), 1);
    grid->addLayout(titleRow, 0, 0);
    grid->addLayout(labelled(caption(lblCampo03, QStringLiteral("lblCampo03"), QStringLiteral("Proprietario sito Web:")),
                             alone(edit(txtProprietario, QStringLiteral("txtProprietario")))), 0, 1);
    grid->addLayout(labelled(caption(lblCampo02, QStringLiteral("lblCampo02"), QStringLiteral("URL:")),
                             smallButton(btnSito, QStringLiteral("btnSito"), Artwork::Icon::Web, &T::btnSitoClick,
                                         "Visita il sito Web.", edit(txtURL, QStringLiteral("txtURL")))), 1, 0);
    grid->addLayout(labelled(caption(lblCampo04, QStringLiteral("lblCampo04"), QStringLiteral("Descrizione:")),
                             alone(edit(txtDescrizione, QStringLiteral("txtDescrizione")))), 1, 1);

    grid->addWidget(buildCredentialsPanel(), 2, 0);
    grid->addWidget(buildQuestionPanel(), 2, 1);
    grid->addWidget(memoPanel(QStringLiteral("panUtilizzate"), caption(lblCampo11, QStringLiteral("lblCampo11"),
                                                                       QStringLiteral("Password già utilizzate:")),
                              memo(txtUtilizzate, QStringLiteral("txtUtilizzate"))), 3, 0);
    grid->addWidget(memoPanel(QStringLiteral("panNote"), caption(lblCampo12, QStringLiteral("lblCampo12"), QStringLiteral("Note:")),
                              memo(txtNote, QStringLiteral("txtNote"))), 3, 1);
    grid->addLayout(buildHolderRow(), 4, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);

    // An empty URL field still starts with the scheme, so the user types only the address.
    txtURL->setText(kScheme);
    for (QLineEdit *masked : {txtPassword, txtRisposta})
        masked->setEchoMode(QLineEdit::Password);
    // textEdited fires only on the user's own typing, not on setText, so replaceTyped's setText
    // does not call these slots again.
    connect(txtCodFisc, &QLineEdit::textEdited, this, &T::txtCodFiscTyping);
    connect(txtEmail, &QLineEdit::textEdited, this, &T::txtEmailTyping);
    // Tab follows this list from field to field. The date fields are included although they are
    // read-only.
    QWidget *tabOrder[] = {txtTitolo, txtURL, txtProprietario, txtDescrizione, txtUtente, txtCreazione,
                           txtPassword, txtScadenza, txtDomanda, txtRisposta, txtUtilizzate, txtNote,
                           txtIntestatario, txtCodFisc, txtEmail, txtTel};
    for (size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    return area;
}

QWidget *TfrmArchivioPassword::buildCredentialsPanel()
{
    auto *panel = background(new QFrame, QStringLiteral("panCredenziali"), kGreyPanel);
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(10, 8, 10, 10);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    // The lock icon spans both rows of the credentials grid.
    icoLucchetto = namedPicture(QStringLiteral("icoLucchetto"), Artwork::icon(Artwork::Icon::Key, 40));
    grid->addWidget(icoLucchetto, 0, 0, 2, 1, Qt::AlignCenter);
    grid->addLayout(labelled(caption(lblCampo05, QStringLiteral("lblCampo05"), QStringLiteral("Nome Utente:")),
                             alone(edit(txtUtente, QStringLiteral("txtUtente")))), 0, 1);
    grid->addLayout(labelled(caption(lblCampo06, QStringLiteral("lblCampo06"), QStringLiteral("Data creazione:")),
                             alone(edit(txtCreazione, QStringLiteral("txtCreazione")))), 0, 2);
    grid->addLayout(labelled(caption(lblCampo07, QStringLiteral("lblCampo07"), QStringLiteral("Password:")),
                             smallButton(btnPassword, QStringLiteral("btnPassword"), Artwork::Icon::Eye,
                                         &TfrmArchivioPassword::btnPasswordClick, "Mostra / Nascondi password.",
                                         edit(txtPassword, QStringLiteral("txtPassword")))), 1, 1);
    grid->addLayout(labelled(caption(lblCampo08, QStringLiteral("lblCampo08"), QStringLiteral("Data scadenza:")),
                             alone(edit(txtScadenza, QStringLiteral("txtScadenza")))), 1, 2);
    grid->setColumnStretch(1, 1);
    const char *dateHint = "Fai clic su questo campo e premi un tasto qualsiasi per importare una data dal calendario.";
    // The date fields are read-only, so a key pressed in them reaches fieldEvent and calendarKey
    // instead of being typed into the text.
    for (QLineEdit *date : {txtCreazione, txtScadenza}) {
        date->setReadOnly(true);
        date->setAlignment(Qt::AlignCenter);
        date->setFixedWidth(140);
        addHint(date, dateHint);
    }
    return panel;
}

QWidget *TfrmArchivioPassword::buildQuestionPanel()
{
    auto *panel = background(new QFrame, QStringLiteral("panDomanda"), kGreyPanel);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(10, 8, 10, 10);
    layout->setSpacing(6);
    layout->addLayout(labelled(caption(lblCampo09, QStringLiteral("lblCampo09"), QStringLiteral("Domanda segreta:")),
                               alone(edit(txtDomanda, QStringLiteral("txtDomanda")))));
    layout->addLayout(labelled(caption(lblCampo10, QStringLiteral("lblCampo10"), QStringLiteral("Risposta segreta:")),
                               smallButton(btnRisposta, QStringLiteral("btnRisposta"), Artwork::Icon::Eye,
                                           &TfrmArchivioPassword::btnRispostaClick, "Mostra / Nascondi risposta segreta.",
                                           edit(txtRisposta, QStringLiteral("txtRisposta")))));
    return panel;
}

QWidget *TfrmArchivioPassword::memoPanel(const QString &name, QLabel *label, QPlainTextEdit *memo)
{
    auto *panel = background(new QFrame, name, kGreyPanel);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(10, 6, 10, 10);
    layout->setSpacing(2);
    layout->addWidget(label);
    layout->addWidget(memo, 1);
    return panel;
}

QLayout *TfrmArchivioPassword::buildHolderRow()
{
    using T = TfrmArchivioPassword;
    auto *row = new QHBoxLayout;
    row->setSpacing(14);
    row->addLayout(labelled(caption(lblCampo13, QStringLiteral("lblCampo13"), QStringLiteral("Intestatario account:")),
                            smallButton(btnContatto, QStringLiteral("btnContatto"), Artwork::Icon::Contacts,
                                        &T::btnContattoClick, "Importa i dati dalla rubrica contatti.",
                                        edit(txtIntestatario, QStringLiteral("txtIntestatario")))), 3);
    row->addLayout(labelled(caption(lblCampo14, QStringLiteral("lblCampo14"), QStringLiteral("Codice fiscale:")),
                            smallButton(btnCodFisc, QStringLiteral("btnCodFisc"), Artwork::Icon::Check,
                                        &T::btnCodFiscClick, "Controlla il codice fiscale.",
                                        edit(txtCodFisc, QStringLiteral("txtCodFisc")))), 2);
    row->addLayout(labelled(caption(lblCampo15, QStringLiteral("lblCampo15"), QStringLiteral("E-mail:")),
                            smallButton(btnEmail, QStringLiteral("btnEmail"), Artwork::Icon::Mail, &T::btnEmailClick,
                                        "Invia una e-mail all'indirizzo indicato.",
                                        edit(txtEmail, QStringLiteral("txtEmail")))), 3);
    row->addLayout(labelled(caption(lblCampo16, QStringLiteral("lblCampo16"), QStringLiteral("Tel.")),
                            alone(edit(txtTel, QStringLiteral("txtTel")))), 2);
    // A whole codice fiscale stays in sight.
    txtCodFisc->setMinimumWidth(QFontMetrics(txtCodFisc->font()).horizontalAdvance(QStringLiteral("RSSMRA80A01H501U")) + 16);
    return row;
}

QWidget *TfrmArchivioPassword::buildHintStrip()
{
    auto *strip = background(new QFrame, QStringLiteral("shpInfo"), QStringLiteral("background: #3030DD; border-radius: 4px;"));
    auto *layout = new QHBoxLayout(strip);
    layout->setContentsMargins(8, 3, 8, 3);
    // The strip starts with kReady. hintEvent later replaces it with a hint or empties it.
    panInfo = new QLabel(kReady);
    panInfo->setObjectName(QStringLiteral("panInfo"));
    panInfo->setFont(uiFont(QStringLiteral("Tahoma"), 12));
    panInfo->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    layout->addWidget(panInfo);
    return strip;
}

void TfrmArchivioPassword::buildHiddenControls()
{
    // Hidden labels carry record data that has no visible field: lblFile holds the archive path
    // read by archivePath, and the others hold the three attachments and their descriptions.
    lblFile = hiddenLabel(this, QStringLiteral("lblFile"));
    lblFile01 = hiddenLabel(this, QStringLiteral("lblFile01"));
    lblFile02 = hiddenLabel(this, QStringLiteral("lblFile02"));
    lblFile03 = hiddenLabel(this, QStringLiteral("lblFile03"));
    lblDesc01 = hiddenLabel(this, QStringLiteral("lblDesc01"));
    lblDesc02 = hiddenLabel(this, QStringLiteral("lblDesc02"));
    lblDesc03 = hiddenLabel(this, QStringLiteral("lblDesc03"));
    // Out of sight but not hidden: a hidden widget cannot take the focus off the field
    // being edited, which is all this button is for.
    btnFocus = new QPushButton(this);
    // NoFocus only stops the mouse and Tab from focusing the button. setFocus in cmdSalvaClick
    // still gives it the focus.
    btnFocus->setObjectName(QStringLiteral("btnFocus"));
    btnFocus->setFocusPolicy(Qt::NoFocus);
    btnFocus->setGeometry(0, 0, 0, 0);
    // It holds the focus after a Save, but the user never activates it: Space or Enter there
    // would trim the title the user typed.
    btnFocus->installEventFilter(this);
    // The key filter blocks activation by keyboard; the button is never visible to click.
    connect(btnFocus, &QPushButton::clicked, this, &TfrmArchivioPassword::btnFocusClick);
}

void TfrmArchivioPassword::buildRules()
{
    const QColor blue = Colori::aliceBlue;
    const QColor white = Qt::white;
    // Each rule gives an edit its Campo, its resting colour, the field that Enter moves to, and,
    // for dates only, the calendar tag. Date fields have no next field, because every key in them
    // goes to the calendar. Tel's next field is Titolo, so Enter wraps around.
    m_rules = {
        {txtTitolo, Campo::Titolo, blue, txtURL, {}},
        {txtURL, Campo::URL, blue, txtProprietario, {}},
        {txtProprietario, Campo::Proprietario, blue, txtDescrizione, {}},
        {txtDescrizione, Campo::Descrizione, blue, txtUtente, {}},
        {txtUtente, Campo::Utente, white, txtCreazione, {}},
        {txtCreazione, Campo::Creazione, white, nullptr, QStringLiteral("data_creazione")},
        {txtPassword, Campo::Password, white, txtScadenza, {}},
        {txtScadenza, Campo::Scadenza, white, nullptr, QStringLiteral("data_scadenza")},
        {txtDomanda, Campo::Domanda, white, txtRisposta, {}},
        {txtRisposta, Campo::Risposta, white, txtUtilizzate, {}},
        {txtIntestatario, Campo::Intestatario, blue, txtCodFisc, {}},
        {txtCodFisc, Campo::CodFisc, blue, txtEmail, {}},
        {txtEmail, Campo::Email, blue, txtTel, {}},
        {txtTel, Campo::Tel, blue, txtTitolo, {}},
    };
    for (const FieldRule &rule : m_rules) {
        // The edit's length limit is the field's capacity in the record, so the record always
        // holds what is typed.
        rule.edit->setMaxLength(TSchedaPassword::capacity(rule.field));
        paintEditBackground(rule.edit, rule.resting);
        rule.edit->installEventFilter(this);
        // m_recordControls is indexed by Campo. The rules fill the edits, and the lines below add
        // the memos and hidden labels that have no rule. showRecord and currentRecord then read
        // every index up to NumeroCampi.
        m_recordControls[rule.field] = rule.edit;
    }
    m_recordControls[Campo::Utilizzate] = txtUtilizzate;
    m_recordControls[Campo::Note] = txtNote;
    m_recordControls[Campo::File01] = lblFile01;
    m_recordControls[Campo::File02] = lblFile02;
    m_recordControls[Campo::File03] = lblFile03;
    m_recordControls[Campo::Desc01] = lblDesc01;
    m_recordControls[Campo::Desc02] = lblDesc02;
    m_recordControls[Campo::Desc03] = lblDesc03;
}

const TfrmArchivioPassword::FieldRule *TfrmArchivioPassword::ruleFor(QObject *object) const
{
    // A linear search over the fourteen rules, run for every event the filter sees.
    for (const FieldRule &rule : m_rules)
        if (rule.edit == object)
            return &rule;
    return nullptr;
}

bool TfrmArchivioPassword::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses and releases of the activating keys are swallowed on btnFocus; every other
    // event passes. The button's events never reach the hint or field handling.
    if (watched == btnFocus)
        return event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease
            ? activatesButton(static_cast<QKeyEvent *>(event)->key())
            : false;
    // Hints are handled before the rule check and do not consume the event, so a field can be
    // hinted and also ruled.
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)
        hintEvent(watched, event);
    // Only edits with a rule can have an event consumed; every other watched object gets false.
    if (const FieldRule *rule = ruleFor(watched))
        return fieldEvent(*rule, event);
    return false;
}

void TfrmArchivioPassword::hintEvent(QObject *watched, QEvent *event)
{
    // A move with a button held, such as a drag or a text selection, leaves the strip as it is.
    if (event->type() == QEvent::MouseMove && static_cast<QMouseEvent *>(event)->buttons() != Qt::NoButton)
        return;
    const auto hint = m_hints.constFind(watched);
    // A hinted control shows its hint, and a bare background empties the strip. Any other object
    // leaves the text unchanged.
    if (hint != m_hints.cend())
        panInfo->setText(*hint);
    else if (m_backgrounds.contains(watched))
        panInfo->clear();
}

bool TfrmArchivioPassword::fieldEvent(const FieldRule &rule, QEvent *event)
{
    // Events that isWindowFocusLoss reports are passed on with nothing painted.
    if (isWindowFocusLoss(event))
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        // The focused field turns yellow, and FocusOut restores its resting colour from the rule.
        paintEditBackground(rule.edit, Colori::yellow);
        return false;
    case QEvent::FocusOut:
        // The scheme is added as the URL field loses focus. Save moves the focus first, so the
        // scheme is added before the record is written.
        if (rule.edit == txtURL)
            txtURL->setText(withScheme(txtURL->text()));
        paintEditBackground(rule.edit, rule.resting);
        return false;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Every key in a date field is handled by calendarKey and never reaches the read-only
        // edit.
        if (!rule.calendarTag.isEmpty())
            return calendarKey(rule, key);
        // Enter moves to the rule's next field and is consumed. Without a next field, Enter is
        // left to the edit.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && rule.next) {
            rule.next->setFocus();
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

bool TfrmArchivioPassword::calendarKey(const FieldRule &rule, int key)
{
    // Backspace and Delete empty the date field without opening the calendar.
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        rule.edit->clear();
        return true;
    }
    // A modifier on its own is not a key press the user means (Shift before a letter).
    if (isModifierKey(key))
        return true;
    // Any other key opens the calendar as a modal window. lblMemory carries this field's tag,
    // data_creazione or data_scadenza. The unique_ptr deletes the calendar after showModal
    // returns.
    auto calendar = std::make_unique<TfrmCalendario>(this);
    calendar->lblMemory->setText(rule.calendarTag);
    showModal(calendar.get());
    return true;
}

QString TfrmArchivioPassword::archivePath() const
{
    // The path lives in the hidden lblFile and is read again by every command, so each command
    // opens whatever archive is set at that moment.
    return trimBlanks(lblFile->text());
}

void TfrmArchivioPassword::FormShow()
{
    // Each showing starts on an empty record with no position, ready for a new card.
    clearRecord();
}

void TfrmArchivioPassword::FormClose()
{
    moveBetween(this, screens().frmAvvio);
}

void TfrmArchivioPassword::clearRecord()
{
    // Empties every field, memo and hidden attachment label together.
    for (QWidget *control : m_recordControls)
        setControlText(control, QString());
    txtURL->setText(kScheme);
    // An empty position makes the next Save append instead of overwriting.
    lblPosizione->clear();
    txtTitolo->setFocus();
}

void TfrmArchivioPassword::showRecord(FilePassword &file, qint64 index)
{
    TSchedaPassword record;
    // The label shows file.position() after the read. The commands here treat it as the record's
    // 1-based number: Avanti uses it as the next index and Save writes at it minus one.
    file.seek(index);
    file.read(record);
    // Every index from 0 to NumeroCampi - 1 is looked up, so m_recordControls must hold a control
    // for each Campo.
    for (int field = 0; field < TSchedaPassword::NumeroCampi; ++field)
        setControlText(m_recordControls[field], record.text(Campo(field)));
    lblPosizione->setText(QString::number(file.position()));
}

TSchedaPassword TfrmArchivioPassword::currentRecord() const
{
    TSchedaPassword record;
    for (int field = 0; field < TSchedaPassword::NumeroCampi; ++field)
        record.setText(Campo(field), controlText(m_recordControls[field]));
    return record;
}

template <typename Action>
void TfrmArchivioPassword::navigate(Action action)
{
    // Each command opens the archive afresh. Any FileRecordError from opening, seeking, reading or
    // writing inside action ends the command with the access warning.
    try {
        FilePassword file(archivePath());
        file.open();
        action(file);
    } catch (const FileRecordError &) {
        errorBox(this, kAccessFailure);
    }
}

void TfrmArchivioPassword::cmdPrimoClick()
{
    navigate([this](FilePassword &file) {
        // An empty archive shows the no-records message and leaves the fields as they are.
        if (file.count() == 0) {
            file.close();
            informationBox(this, kNoRecords);
            return;
        }
        showRecord(file, 0);
    });
}

void TfrmArchivioPassword::cmdUltimoClick()
{
    navigate([this](FilePassword &file) {
        if (file.count() == 0) {
            file.close();
            informationBox(this, kNoRecords);
            return;
        }
        // The last record is at index count - 1.
        showRecord(file, file.count() - 1);
    });
}

void TfrmArchivioPassword::cmdAvantiClick()
{
    navigate([this](FilePassword &file) {
        // The shown 1-based number is the index of the next record. Example: with 5 records and
        // "3" shown, index 3 is read and the label becomes "4". An empty label gives 0, so Avanti
        // with nothing shown shows the first record.
        const qint64 shown = trimBlanks(lblPosizione->text()).toLongLong();  // empty: 0
        if (file.count() == 0) {
            lblPosizione->clear();
            file.close();
            informationBox(this, kNoRecords);
            return;
        }
        // On the last record ("5" of 5) nothing happens, so there is no wrap to the first.
        if (shown >= file.count())
            return;
        showRecord(file, shown);
    });
}

void TfrmArchivioPassword::cmdIndietroClick()
{
    navigate([this](FilePassword &file) {
        const QString shown = trimBlanks(lblPosizione->text());
        // The first record has nothing before it, so this returns before the file's size is even
        // checked.
        if (shown == QLatin1String("1"))
            return;
        if (file.count() == 0) {
            file.close();
            informationBox(this, kNoRecords);
            return;
        }
        // Number n is at index n - 1, so the one before it is at n - 2. Example: "3" shown reads
        // index 1 and shows "2". An empty label shows the first record.
        showRecord(file, shown.isEmpty() ? 0 : shown.toLongLong() - 2);
    });
}

void TfrmArchivioPassword::cmdNuovoClick()
{
    clearRecord();
}

// Blanks alone count as empty. Only the first missing field is reported and focused, and the rest
// are not checked.
bool TfrmArchivioPassword::requiredFieldsFilled()
{
    for (const Required &required : kRequired) {
        QLineEdit *field = this->*required.edit;
        if (trimBlanks(field->text()).isEmpty()) {
            warningBox(this, QString::fromUtf8(required.message));
            field->setFocus();
            return false;
        }
    }
    return true;
}

void TfrmArchivioPassword::cmdSalvaClick()
{
    // Taking the focus off the field being edited applies its leaving rules first.
    btnFocus->setFocus();
    if (!requiredFieldsFilled())
        return;
    try {
        FilePassword file(archivePath());
        file.open();
        const QString shown = trimBlanks(lblPosizione->text());
        const bool update = !shown.isEmpty();
        // A shown record is overwritten at index number - 1; with none shown, the record is
        // written at count, after the last one. Example: an empty label on a 4-record archive
        // writes index 4 and shows "5".
        file.seek(update ? shown.toLongLong() - 1 : file.count());
        file.write(currentRecord());
        // After an append the label holds the new record's number, so a second Save updates it
        // instead of appending again.
        lblPosizione->setText(QString::number(file.position()));
        file.close();
        informationBox(this, update ? kUpdated : kAppended);
    } catch (const FileRecordError &) {
        plainMessage(this, kAccessFailure);
    }
}

void TfrmArchivioPassword::cmdDuplicaClick()
{
    // Without a position the card was never saved, so there is nothing to duplicate.
    if (trimBlanks(lblPosizione->text()).isEmpty()) {
        warningBox(this, kDuplicateUnsaved);
        return;
    }
    // The attachment fields run from File01 to Desc03 in Campo's order. The copy keeps every other
    // field but none of the attachments.
    for (int field = Campo::File01; field <= Campo::Desc03; ++field)
        setControlText(m_recordControls[field], QString());
    // An empty position makes the next Save append the copy as a new record.
    lblPosizione->clear();
    txtTitolo->setFocus();
    informationBox(this, kDuplicated);
}

void TfrmArchivioPassword::cmdEsciClick()
{
    close();
}

void TfrmArchivioPassword::cmdGuidaClick()
{
    Guida::show(this, Guida::archiveTitle, Guida::archiveParagraphs());
}

// The search, expired-password summary, card print, export and attachments screens, and the
// contact import, come with the screens they open; until then these commands do nothing.
void TfrmArchivioPassword::cmdTrovaClick() {}
void TfrmArchivioPassword::cmdScadenzeClick() {}
void TfrmArchivioPassword::cmdStampaClick() {}
void TfrmArchivioPassword::cmdEsportaClick() {}
void TfrmArchivioPassword::cmdFileClick() {}
void TfrmArchivioPassword::btnContattoClick() {}

void TfrmArchivioPassword::btnSitoClick()
{
    // The scheme is added first, as on leaving the field, so the check below also catches a field
    // holding only spaces.
    txtURL->setText(withScheme(txtURL->text()));
    const QString address = trimBlanks(txtURL->text());
    // A field left with the bare scheme names no site: ask for the address instead.
    if (address.isEmpty() || address == kScheme) {
        warningBox(this, kNoAddress);
        txtURL->setText(kScheme);
        txtURL->setFocus();
        return;
    }
    TMisc::Open(address);
}

void TfrmArchivioPassword::btnEmailClick()
{
    // The mailto address is wrapped in double quotes before TMisc::Open receives it.
    TMisc::Open(QStringLiteral("\"mailto:") + trimBlanks(txtEmail->text()) + QStringLiteral("\""));
}

void TfrmArchivioPassword::btnCodFiscClick()
{
    openTaxCodeChecker(this, txtCodFisc->text());
}

void TfrmArchivioPassword::btnPasswordClick()
{
    // Each click toggles between masked and plain text.
    txtPassword->setEchoMode(txtPassword->echoMode() == QLineEdit::Password ? QLineEdit::Normal : QLineEdit::Password);
}

void TfrmArchivioPassword::btnRispostaClick()
{
    txtRisposta->setEchoMode(txtRisposta->echoMode() == QLineEdit::Password ? QLineEdit::Normal : QLineEdit::Password);
}

void TfrmArchivioPassword::btnFocusClick()
{
    // Runs only if btnFocus is clicked; its key filter and zero size keep the user from pressing
    // it.
    txtTitolo->setText(trimBlanks(txtTitolo->text()));
}

void TfrmArchivioPassword::txtCodFiscTyping()
{
    // The codice fiscale is kept trimmed and in ASCII capitals as the user types. replaceTyped
    // keeps the cursor in place.
    replaceTyped(txtCodFisc, upperAscii(trimBlanks(txtCodFisc->text())));
}

void TfrmArchivioPassword::txtEmailTyping()
{
    // Blanks are taken out of the e-mail address as it is typed.
    replaceTyped(txtEmail, trimBlanks(txtEmail->text()));
}
