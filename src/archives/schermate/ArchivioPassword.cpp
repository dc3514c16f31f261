/*
 * Runs the editor for the records of one password archive. The constructor builds the toolbar, the
 * name band, the field area and the hint strip, then binds each control to its record field and
 * key rule through a RecordEditor handed to the base screen. Toolbar commands open the search,
 * expiry and password-check lists, the print and export dialogs, and the generator. readyToSave
 * pulls the focus off the current field so its leaving rules run, then requires the five mandatory
 * texts. A hidden zero-size button exists only to hold the focus during that step, and its event
 * filter stops keys from pressing it.
 */
#include "archives/schermate/ArchivioPassword.h"

#include "archives/schermate/AspettoArchivi.h"
#include "archives/schermate/ControlloPassword.h"
#include "archives/schermate/ExpPassword.h"
#include "archives/schermate/GeneraPassword.h"
#include "archives/schermate/Segnalati.h"
#include "archives/schermate/StampaCredenziali.h"
#include "archives/schermate/TrovaPassword.h"
#include "attachments/schermate/AllegaCartella.h"
#include "attachments/schermate/Calendario.h"
#include "text/Date.h"
#include "text/TextHelpers.h"
#include "ui/Appunti.h"
#include "ui/Artwork.h"
#include "ui/FieldKeys.h"
#include "ui/ScreenBase.h"
#include "ui/FormParts.h"
#include "ui/Guida.h"
#include "ui/HintStrip.h"
#include "ui/MessageBoxes.h"
#include "ui/Modale.h"
#include "ui/OpenURL.h"
#include "validators/schermate/CodFisc.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace {
// These are the keys that would press a focused push button. eventFilter swallows them on the
// hidden focus button.
bool activatesButton(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Select || key == Qt::Key_Return || key == Qt::Key_Enter;
}

using Campo = TSchedaPassword::Campo;

const QString kNoAddress = QStringLiteral("Attenzione: per collegarsi al sito è necessario indicare il suo Indirizzo.");
// Also the text the hint strip returns to after a clipboard copy when the clipboard turned out to
// have changed in the meantime.
const QString kReady = QStringLiteral("Pronto per archiviare una nuova scheda...");
// Used three ways: it fills the address of a new record, it is added by withScheme, and it counts
// as no address at all in btnSitoClick.
const QString kScheme = QStringLiteral("https://");
constexpr int kCommandHeight = 58;
// The narrowest command: its icon still whole, and the toolbar within the least editor's width.
constexpr int kCommandWidth = 48;
// Shared by the credentials, question and memo panels so they look alike.
const QString kGreyPanel = QStringLiteral("background: #F0EFEE; border-radius: 6px;");

// Pairs a member pointer to a required edit with the warning shown when that edit is blank.
struct Required
{
    QLineEdit *TfrmArchivioPassword::*edit;
    const char *message;
};
// readyToSave checks these edits in this order and stops at the first blank one. With both title
// and user name blank, only the title warning appears.
const Required kRequired[] = {
    {&TfrmArchivioPassword::txtTitolo,
     "Attenzione: per salvare la scheda è necessario indicare il titolo del sito Web."},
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

// A field's caption, from the archive's field table.
QLabel *caption(QLabel *&member, const char *name, Campo field)
{
    // The caption text comes from the archive's field table, so the caption matches the names used
    // by the import and by the lists.
    return fieldCaption(member, QString::fromLatin1(name), TSchedaPassword::campo(field));
}

// Creates the memo and stores it in the member, so the caller can place it and bind it in one
// expression.
QPlainTextEdit *memo(QPlainTextEdit *&member, const QString &name)
{
    member = new QPlainTextEdit;
    member->setObjectName(name);
    member->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
    // Tab moves on to the next control instead of inserting a tab into the text.
    member->setTabChangesFocus(true);
    // Mouse events stop at the memo and do not reach the panel behind it.
    member->setAttribute(Qt::WA_NoMousePropagation);
    member->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: white; border: 1px solid %1; }").arg(Colori::skyBlue.name()));
    return member;
}
}

// buildScreen must run first, because buildRules binds the edit pointers that buildScreen creates.
TfrmArchivioPassword::TfrmArchivioPassword(QWidget *parent)
    : RecordScreen(QStringLiteral(" Chiavaro - Gestione archivio password"), kReady, parent)
{
    buildScreen();
    buildRules();
}

// The widgets are stacked as toolbar, name band, field area and hint strip, and only the field
// area takes extra height.
void TfrmArchivioPassword::buildScreen()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(8, 6, 8, 6);
    root->setSpacing(6);
    root->addWidget(buildToolbar());
    root->addWidget(buildNameBand(QStringLiteral("Nome archivio password")));
    root->addWidget(buildFieldArea(), 1);
    root->addWidget(m_hints->strip(Colori::hintBlue));
    // Added last, so this child of the window is created after the visible layout is complete.
    buildHiddenControls();
}

// Builds one frame per command group from a table of member, object name, icon, caption, slot and
// hint, so adding a command takes one table row.
QWidget *TfrmArchivioPassword::buildToolbar()
{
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
    // Four groups: record editing, attach and print, navigation, and archive-wide tools with help
    // and exit.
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
         {&T::cmdUltimo, "cmdUltimo", I::Last, "Ultima", &T::cmdUltimoClick,
          "Visualizza l'ultima scheda in archivio."}},
        {{&T::cmdEsporta, "cmdEsporta", I::Export, "Esporta", &T::cmdEsportaClick,
          "Esporta l'archivio in un file di Microsoft Excel."},
         {&T::cmdScadenze, "cmdScadenze", I::Expired, "Scadenze", &T::cmdScadenzeClick,
          "Visualizza il riepilogo delle password scadute."},
         {&T::cmdControllo, "cmdControllo", I::Key, "Controllo\npassword", &T::cmdControlloClick,
          "Elenca le schede con la password vuota, debole, ripetuta o che contiene il nome dell'utente o "
          "dell'intestatario."},
         {&T::cmdGuida, "cmdGuida", I::Help, "Guida", &T::cmdGuidaClick,
          "Visualizza la pagina della guida in linea sensibile al contesto."},
         {&T::cmdEsci, "cmdEsci", I::Exit, "Esci", &T::cmdEsciClick, "Esci da questa schermata di lavoro."}},
    };

    auto *toolbar = m_hints->background(new QWidget, QStringLiteral("shpContenitore"), {});
    auto *layout = new QHBoxLayout(toolbar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    int groupNumber = 0;
    for (const auto &group : groups) {
        // The group number is zero-padded to two digits: the first frame is named "shpComandi01"
        // and the last "shpComandi04".
        auto *frame = m_hints->background(
            new QFrame, QStringLiteral("shpComandi%1").arg(++groupNumber, 2, 10, QChar('0')),
            QStringLiteral("background: rgba(255,255,255,70); border: 1px solid rgba(255,255,255,150);"
                           " border-radius: 6px;"));
        auto *row = new QHBoxLayout(frame);
        row->setContentsMargins(4, 3, 4, 3);
        row->setSpacing(2);
        for (const CommandRow &c : group) {
            auto *command = pictureCommand(QString::fromLatin1(c.name), c.icon, QString::fromUtf8(c.caption),
                                           kCommandWidth, kCommandHeight);
            // Stores the new command in its member, so other code can reach it by name after the
            // loop.
            this->*c.member = command;
            connect(command, &ComandoImmagine::clicked, this, c.slot);
            m_hints->addHint(command, QString::fromUtf8(c.hint));
            row->addWidget(command);
            // The position label is placed right after Indietro, so it sits between the back and
            // forward commands.
            if (c.member == &T::cmdIndietro)
                row->addWidget(lblPosizione = positionLabel());
        }
        layout->addWidget(frame);
    }
    layout->addStretch();
    return toolbar;
}

// smallButton creates the button, stores it in the given member, connects it to the slot and
// registers its hint. withButton then puts it beside the field.
QHBoxLayout *TfrmArchivioPassword::besideButton(ComandoImmagine *TfrmArchivioPassword::*member, const char *name,
                                                Artwork::Icon icon, void (TfrmArchivioPassword::*slot)(),
                                                const char *hint, QWidget *field)
{
    return withButton(field, smallButton(this, *m_hints, member, name, icon, slot, hint));
}

// The two-column grid holds title and owner, then address and description, then the credentials
// and question panels, then the two memos, and last the holder row across both columns. Only the
// memo row grows taller.
QWidget *TfrmArchivioPassword::buildFieldArea()
{
    using T = TfrmArchivioPassword;
    auto *area = m_hints->background(new QFrame, QStringLiteral("shpCampi"),
                                     QStringLiteral("background: white; border-radius: 6px;"));
    auto *grid = new QGridLayout(area);
    grid->setContentsMargins(12, 10, 12, 10);
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(8);

    // The site.
    icoWeb = namedPicture(QStringLiteral("icoWeb"), Artwork::icon(Artwork::Icon::Web, 36));
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(icoWeb, 0, Qt::AlignBottom);
    titleRow->addLayout(labelled(caption(lblCampo01, "lblCampo01", Campo::Titolo),
                                 alone(fieldEdit(txtTitolo, QStringLiteral("txtTitolo")))),
                        1);
    grid->addLayout(titleRow, 0, 0);
    grid->addLayout(labelled(caption(lblCampo03, "lblCampo03", Campo::Proprietario),
                             alone(fieldEdit(txtProprietario, QStringLiteral("txtProprietario")))),
                    0, 1);
    grid->addLayout(
        labelled(caption(lblCampo02, "lblCampo02", Campo::URL),
                 besideButton(&TfrmArchivioPassword::btnSito, "btnSito", Artwork::Icon::Web, &T::btnSitoClick,
                              "Visita il sito Web.", fieldEdit(txtURL, QStringLiteral("txtURL")))),
        1, 0);
    grid->addLayout(labelled(caption(lblCampo04, "lblCampo04", Campo::Descrizione),
                             alone(fieldEdit(txtDescrizione, QStringLiteral("txtDescrizione")))),
                    1, 1);

    grid->addWidget(buildCredentialsPanel(), 2, 0);
    grid->addWidget(buildQuestionPanel(), 2, 1);
    grid->addWidget(memoPanel(QStringLiteral("panUtilizzate"), caption(lblCampo11, "lblCampo11", Campo::Utilizzate),
                              memo(txtUtilizzate, QStringLiteral("txtUtilizzate"))),
                    3, 0);
    grid->addWidget(memoPanel(QStringLiteral("panNote"), caption(lblCampo12, "lblCampo12", Campo::Note),
                              memo(txtNote, QStringLiteral("txtNote"))),
                    3, 1);
    grid->addLayout(buildHolderRow(), 4, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);

    // A new screen shows the scheme already typed. The RecordEditor's new-record callback restores
    // it for every new record.
    txtURL->setText(kScheme);
    // Both secret fields start masked. The eye buttons switch each one between masked and plain.
    for (QLineEdit *masked : {txtPassword, txtRisposta}) {
        masked->setEchoMode(QLineEdit::Password);
        Appunti::guardSelection(masked);
    }
    // setTabOrder is chained pairwise from title to phone. The two calendar buttons are part of
    // the chain, while the password-row buttons are ordered by followInTabs.
    QWidget *tabOrder[] = {txtTitolo,        txtURL,      txtProprietario, txtDescrizione,  txtUtente,  txtCreazione,
                           btnDataCreazione, txtPassword, txtScadenza,     btnDataScadenza, txtDomanda, txtRisposta,
                           txtUtilizzate,    txtNote,     txtIntestatario, txtCodFisc,      txtEmail,   txtTel};
    for (size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    return area;
}

// The lock icon spans both rows in column 0. User name and creation date form row 0, password and
// expiry date form row 1, and column 1 stretches.
QWidget *TfrmArchivioPassword::buildCredentialsPanel()
{
    auto *panel = m_hints->background(new QFrame, QStringLiteral("panCredenziali"), kGreyPanel);
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(10, 8, 10, 10);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    icoLucchetto = namedPicture(QStringLiteral("icoLucchetto"), Artwork::icon(Artwork::Icon::Key, 40));
    grid->addWidget(icoLucchetto, 0, 0, 2, 1, Qt::AlignCenter);
    grid->addLayout(
        labelled(caption(lblCampo05, "lblCampo05", Campo::Utente),
                 besideButton(&TfrmArchivioPassword::btnCopiaUtente, "btnCopiaUtente", Artwork::Icon::Copy,
                              &TfrmArchivioPassword::btnCopiaUtenteClick, "Copia il nome utente negli appunti.",
                              fieldEdit(txtUtente, QStringLiteral("txtUtente")))),
        0, 1);
    grid->addLayout(
        labelled(caption(lblCampo06, "lblCampo06", Campo::Creazione),
                 besideButton(&TfrmArchivioPassword::btnDataCreazione, "btnDataCreazione", Artwork::Icon::Calendar,
                              &TfrmArchivioPassword::btnDataCreazioneClick, "Scegli la data di creazione.",
                              fieldEdit(txtCreazione, QStringLiteral("txtCreazione")))),
        0, 2);
    // The password row carries three buttons: show or hide, copy, and generate.
    QHBoxLayout *password = besideButton(&TfrmArchivioPassword::btnPassword, "btnPassword", Artwork::Icon::Eye,
                                         &TfrmArchivioPassword::btnPasswordClick, "Mostra / Nascondi password.",
                                         fieldEdit(txtPassword, QStringLiteral("txtPassword")));
    password->addWidget(smallButton(this, *m_hints, &TfrmArchivioPassword::btnCopiaPassword, "btnCopiaPassword",
                                    Artwork::Icon::Copy, &TfrmArchivioPassword::btnCopiaPasswordClick,
                                    "Copia la password negli appunti."));
    password->addWidget(smallButton(this, *m_hints, &TfrmArchivioPassword::btnGenera, "btnGenera", Artwork::Icon::Key,
                                    &TfrmArchivioPassword::btnGeneraClick, "Genera una nuova password."));
    // These calls pair the copy button with the eye button and the generate button with the copy
    // button, so the three are reached one after another.
    followInTabs(btnCopiaPassword, btnPassword);
    followInTabs(btnGenera, btnCopiaPassword);
    grid->addLayout(labelled(caption(lblCampo07, "lblCampo07", Campo::Password), password), 1, 1);
    grid->addLayout(
        labelled(caption(lblCampo08, "lblCampo08", Campo::Scadenza),
                 besideButton(&TfrmArchivioPassword::btnDataScadenza, "btnDataScadenza", Artwork::Icon::Calendar,
                              &TfrmArchivioPassword::btnDataScadenzaClick, "Scegli la data di scadenza.",
                              fieldEdit(txtScadenza, QStringLiteral("txtScadenza")))),
        1, 2);
    grid->setColumnStretch(1, 1);
    const char *dateHint = "Fai clic su questo campo e premi un tasto qualsiasi per importare una data dal calendario.";
    // Both date fields are centred and given a fixed width. Their keys are handled by the calendar
    // rule set in buildRules.
    for (QLineEdit *date : {txtCreazione, txtScadenza}) {
        new CampoData(date, CampoData::SenzaTasti);  // the keys go by the editor's field rules
        date->setAlignment(Qt::AlignCenter);
        date->setFixedWidth(140);
        m_hints->addHint(date, QString::fromUtf8(dateHint));
    }
    return panel;
}

// The question and its answer are stacked in one grey panel, and only the answer has a show or
// hide button.
QWidget *TfrmArchivioPassword::buildQuestionPanel()
{
    auto *panel = m_hints->background(new QFrame, QStringLiteral("panDomanda"), kGreyPanel);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(10, 8, 10, 10);
    layout->setSpacing(6);
    layout->addLayout(labelled(caption(lblCampo09, "lblCampo09", Campo::Domanda),
                               alone(fieldEdit(txtDomanda, QStringLiteral("txtDomanda")))));
    layout->addLayout(
        labelled(caption(lblCampo10, "lblCampo10", Campo::Risposta),
                 besideButton(&TfrmArchivioPassword::btnRisposta, "btnRisposta", Artwork::Icon::Eye,
                              &TfrmArchivioPassword::btnRispostaClick, "Mostra / Nascondi risposta segreta.",
                              fieldEdit(txtRisposta, QStringLiteral("txtRisposta")))));
    return panel;
}

QWidget *TfrmArchivioPassword::memoPanel(const QString &name, QLabel *label, QPlainTextEdit *memo)
{
    auto *panel = m_hints->background(new QFrame, name, kGreyPanel);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(10, 6, 10, 10);
    layout->setSpacing(2);
    // The memo is associated with its caption before both are added to the panel.
    nameByCaption(memo, label);
    layout->addWidget(label);
    layout->addWidget(memo, 1);
    return panel;
}

// The stretch factors 3, 2, 3, 2 give the holder and email fields more width than the tax code and
// phone fields.
QLayout *TfrmArchivioPassword::buildHolderRow()
{
    using T = TfrmArchivioPassword;
    auto *row = new QHBoxLayout;
    row->setSpacing(14);
    row->addLayout(labelled(caption(lblCampo13, "lblCampo13", Campo::Intestatario),
                            besideButton(&TfrmArchivioPassword::btnContatto, "btnContatto", Artwork::Icon::Contacts,
                                         &T::btnContattoClick, "Importa i dati dalla rubrica contatti.",
                                         fieldEdit(txtIntestatario, QStringLiteral("txtIntestatario")))),
                   3);
    row->addLayout(labelled(caption(lblCampo14, "lblCampo14", Campo::CodFisc),
                            besideButton(&TfrmArchivioPassword::btnCodFisc, "btnCodFisc", Artwork::Icon::Check,
                                         &T::btnCodFiscClick, "Controlla il codice fiscale.",
                                         fieldEdit(txtCodFisc, QStringLiteral("txtCodFisc")))),
                   2);
    row->addLayout(labelled(caption(lblCampo15, "lblCampo15", Campo::Email),
                            besideButton(&TfrmArchivioPassword::btnEmail, "btnEmail", Artwork::Icon::Mail,
                                         &T::btnEmailClick, "Invia una e-mail all'indirizzo indicato.",
                                         fieldEdit(txtEmail, QStringLiteral("txtEmail")))),
                   3);
    row->addLayout(
        labelled(caption(lblCampo16, "lblCampo16", Campo::Tel), alone(fieldEdit(txtTel, QStringLiteral("txtTel")))), 2);
    // A whole codice fiscale stays in sight.
    txtCodFisc->setMinimumWidth(QFontMetrics(txtCodFisc->font()).horizontalAdvance(QStringLiteral("RSSMRA80A01H501U"))
                                + 16);
    return row;
}

void TfrmArchivioPassword::buildHiddenControls()
{
    // Out of sight but not hidden: a hidden widget cannot take the focus off the field
    // being edited, which is all this button is for.
    btnFocus = new QPushButton(this);
    // NoFocus keeps Tab and clicks from ever reaching it. Only the explicit setFocus in
    // readyToSave gives it the focus.
    btnFocus->setObjectName(QStringLiteral("btnFocus"));
    btnFocus->setFocusPolicy(Qt::NoFocus);
    silenceForScreenReaders(btnFocus);
    // Zero size keeps it out of sight while it stays a visible widget that can hold the focus.
    btnFocus->setGeometry(0, 0, 0, 0);
    // It holds the focus after a Save, but the user never activates it: Space or Enter there
    // would trim the title the user typed.
    btnFocus->installEventFilter(this);
    // The click handler trims the title in place. The event filter keeps keyboard activation from
    // triggering it.
    connect(btnFocus, &QPushButton::clicked, this, &TfrmArchivioPassword::btnFocusClick);
}

// Builds the field bindings and key rules, then hands the record editor to the base screen
// together with the path, focus and save-failure hooks.
void TfrmArchivioPassword::buildRules()
{
    // A new record starts with the scheme in its address.
    auto records = std::make_unique<RecordEditor<TSchedaPassword>>([this] { txtURL->setText(kScheme); });

    // The single-line edits: their field, their resting colour and where Enter sends the
    // focus; their tidying comes from the field table. The address gains its scheme on leaving.
    // The two date fields take their dates from the calendar instead of the keyboard.
    struct Row
    {
        QLineEdit *edit;
        Campo field;
        QColor resting;
        QWidget *next;
        Tidy leaving = nullptr;  // the editor's own rule on leaving, in place of the table's
        bool calendar = false;   // a key opens the calendar, whose date fills the field
    };
    const QColor blue = Colori::aliceBlue;
    const QColor white = Qt::white;
    // Enter moves through the fields in reading order, and the phone field wraps back to the
    // title. The two date fields have no Enter target because their keys go to the calendar. Site
    // and holder fields rest in blue, credential and question fields in white.
    const Row rows[] = {
        {txtTitolo, Campo::Titolo, blue, txtURL},
        {txtURL, Campo::URL, blue, txtProprietario, withScheme},
        {txtProprietario, Campo::Proprietario, blue, txtDescrizione},
        {txtDescrizione, Campo::Descrizione, blue, txtUtente},
        {txtUtente, Campo::Utente, white, txtCreazione},
        {txtCreazione, Campo::Creazione, white, nullptr, nullptr, true},
        {txtPassword, Campo::Password, white, txtScadenza},
        {txtScadenza, Campo::Scadenza, white, nullptr, nullptr, true},
        {txtDomanda, Campo::Domanda, white, txtRisposta},
        {txtRisposta, Campo::Risposta, white, txtUtilizzate},
        {txtIntestatario, Campo::Intestatario, blue, txtCodFisc},
        {txtCodFisc, Campo::CodFisc, blue, txtEmail},
        {txtEmail, Campo::Email, blue, txtTel},
        {txtTel, Campo::Tel, blue, txtTitolo},
    };
    for (const Row &row : rows) {
        // bindEdit binds the edit and returns a rule filled from the field table. The table's
        // values are then overridden only where the row supplies its own.
        FieldRule rule = records->bindEdit(row.field, row.edit);
        rule.next = row.next;
        rule.resting = row.resting;
        // Only the address row has its own leaving rule, withScheme. Every other field keeps the
        // table's tidying.
        if (row.leaving)
            rule.leaving = row.leaving;
        if (row.calendar)
            rule.keys = [edit = row.edit](int key) { return CampoData::keyPressed(edit, key); };
        m_keys->add(rule);
    }
    // The memos are bound to their record fields without any key rule.
    records->bind(Campo::Utilizzate, txtUtilizzate);
    records->bind(Campo::Note, txtNote);
    // The path is read through a lambda at the moment it is needed, so an archive assigned after
    // construction is the one that gets used.
    setRecords(std::move(records), {.path = [this] { return archivePath(); },
                                    .focusFirst = [this] { txtTitolo->setFocus(); },
                                    .saveFailure = plainMessage,
                                    .opensOnFirst = true});
}

bool TfrmArchivioPassword::eventFilter(QObject *watched, QEvent *event)
{
    // Key presses and releases of the activation keys are both consumed on the hidden button.
    // Every other event goes to the base handler.
    if (watched == btnFocus && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease))
        return activatesButton(static_cast<QKeyEvent *>(event)->key());
    return SchermataPrincipale::eventFilter(watched, event);
}

// The button opens the calendar for the creation date, the same way a key pressed in that field
// does.
void TfrmArchivioPassword::btnDataCreazioneClick() { CampoData::choose(txtCreazione); }

void TfrmArchivioPassword::btnDataScadenzaClick() { CampoData::choose(txtScadenza); }

// Empty when no archive has been assigned to the editor.
QString TfrmArchivioPassword::archivePath() const { return m_archive ? m_archive->path : QString(); }

// The archive the catalogue opened gives its name to the band over the fields; the editor
// stands on its first record.
void TfrmArchivioPassword::FormShow()
{
    // A missing or empty name leaves the band with its default text.
    if (m_archive && !m_archive->name.isEmpty())
        setBandName(m_archive->name);
    RecordScreen::FormShow();
}

// Answers false and puts the focus on the first missing required field. Otherwise it answers true
// and returns the focus to where it was.
bool TfrmArchivioPassword::readyToSave()
{
    // Taking the focus off the field being edited applies its leaving rules first; then the
    // focus goes back to it.
    QWidget *had = focusWidget();
    // Leaving the current field runs its leaving rule before the texts are checked. For example, a
    // bare address gains its scheme and the title gets trimmed.
    btnFocus->setFocus();
    for (const Required &required : kRequired) {
        QLineEdit *field = this->*required.edit;
        // The check runs on the trimmed text, so a title of only blanks counts as missing.
        if (trimBlanks(field->text()).isEmpty()) {
            warningBox(this, QString::fromUtf8(required.message));
            field->setFocus();
            return false;
        }
    }
    // The focus is not restored when nothing had it or when the hidden button already had it, so
    // the hidden button never ends up holding the focus by restoration.
    if (had && had != btnFocus)
        had->setFocus();
    return true;
}

void TfrmArchivioPassword::cmdGuidaClick() { Guida::show(this, Guida::archiveTitle, Guida::archiveParagraphs()); }

// The search, expiry and password-check screens are all opened the same way, through showList.
void TfrmArchivioPassword::cmdTrovaClick() { showList<TfrmTrovaPassword>(); }

void TfrmArchivioPassword::cmdScadenzeClick() { showList<TfrmSegnalati>(); }

void TfrmArchivioPassword::cmdControlloClick() { showList<TfrmControlloPassword>(); }

// The holder of the account from the contacts book.
void TfrmArchivioPassword::btnContattoClick()
{
    // Without a contacts chooser the button does nothing.
    if (!m_chooseHolder)
        return;
    // The chosen contact fills all four holder fields, replacing their current text even when the
    // contact's value is empty.
    m_chooseHolder(this, [this](const Titolare &holder) {
        txtIntestatario->setText(holder.nome);
        txtCodFisc->setText(holder.codiceFiscale);
        txtTel->setText(holder.telefono);
        txtEmail->setText(holder.email);
    });
}

// What the editor holds now, saved or not; a masked password is printed in clear.
void TfrmArchivioPassword::cmdStampaClick()
{
    // The card receives the band's archive name and a record built from the current edits.
    showPerUse<TfrmStampaCredenziali>(this, [this](TfrmStampaCredenziali &card) {
        card.archive = bandName();
        card.record = editedRecord<TSchedaPassword>();
    });
}

void TfrmArchivioPassword::cmdEsportaClick()
{
    // The export dialog receives the archive path, which is empty when no archive is open.
    showPerUse<TfrmExpPassword>(this, [this](TfrmExpPassword &exported) { exported.archive = archivePath(); });
}

void TfrmArchivioPassword::btnSitoClick()
{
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

void TfrmArchivioPassword::btnEmailClick() { openMailProgram(txtEmail->text()); }

void TfrmArchivioPassword::btnCodFiscClick() { openTaxCodeChecker(this, txtCodFisc->text()); }

void TfrmArchivioPassword::btnPasswordClick()
{
    // Toggles between masked and plain each time the button is pressed.
    txtPassword->setEchoMode(txtPassword->echoMode() == QLineEdit::Password ? QLineEdit::Normal : QLineEdit::Password);
}

void TfrmArchivioPassword::btnRispostaClick()
{
    txtRisposta->setEchoMode(txtRisposta->echoMode() == QLineEdit::Password ? QLineEdit::Normal : QLineEdit::Password);
}

// The user name or the password to the clipboard, for a while only.
void TfrmArchivioPassword::copyToClipboard(const QLineEdit *field)
{
    // An empty field copies nothing and leaves the strip unchanged.
    if (field->text().isEmpty())
        return;
    // Once the program is done with the copy the strip no longer says it will be emptied, if it
    // still says so: it tells that it was, or goes back to its first hint where the user copied
    // something else meanwhile and the clipboard was left alone.
    auto copied = std::make_shared<QString>();
    const int seconds = Appunti::copySecret(field->text(), [strip = QPointer<QLabel>(panInfo), copied](bool emptied) {
        // QPointer guards against the strip having been destroyed. Comparing the text makes sure
        // only the copy notice itself gets replaced.
        if (strip && strip->text() == *copied)
            strip->setText(emptied ? QStringLiteral("Gli appunti sono stati svuotati.") : kReady);
    });
    *copied = QStringLiteral("Copiato negli appunti: verrà cancellato tra %1 secondi.").arg(seconds);
    panInfo->setText(*copied);
}

// A new password from the generator, made today; the one it replaces goes first among the used
// ones.
void TfrmArchivioPassword::btnGeneraClick()
{
    // The callback runs each time the generator hands back a password for use.
    showPerUse<TfrmGeneraPassword>(this, [this](TfrmGeneraPassword &generator) {
        generator.onUse = [this](const QString &password) {
            const QString old = txtPassword->text();
            // A blank old password, or one equal to the new password, is not added to the list of
            // used passwords.
            if (!trimBlanks(old).isEmpty() && old != password) {
                // Windows line breaks are turned into plain ones before prepending. For example,
                // old "abc" with used "x\r\ny" becomes "abc\nx\ny".
                const QString used = memoText(txtUtilizzate).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
                txtUtilizzate->setPlainText(used.isEmpty() ? old : old + u'\n' + used);
            }
            txtPassword->setText(password);
            // The creation date is set to today, because the password now in the field was made
            // today.
            txtCreazione->setText(dateText(today()));
        };
    });
}

// The user name and the password share copyToClipboard, so both get the same timed copy and strip
// message.
void TfrmArchivioPassword::btnCopiaUtenteClick() { copyToClipboard(txtUtente); }
void TfrmArchivioPassword::btnCopiaPasswordClick() { copyToClipboard(txtPassword); }

// Runs only when the hidden focus button is clicked. The event filter blocks key activation, so
// keys never trigger this trimming.
void TfrmArchivioPassword::btnFocusClick() { txtTitolo->setText(trimBlanks(txtTitolo->text())); }

// The global qualifier reaches the free function of the same name, with this screen as its parent.
void TfrmArchivioPassword::openAttachments(const AttachmentTexts &current,
                                           const std::function<void(const AttachmentTexts &)> &apply)
{
    ::openAttachments(this, current, apply);
}
