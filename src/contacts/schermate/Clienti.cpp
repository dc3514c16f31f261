/*
 * Builds and runs the contact editor: five titled sections of fields beside a column of commands
 * and a record navigator, with a hint strip below. The constructor lays out every widget first and
 * calls buildRules last. buildRules binds each field to its Campo in a RecordEditor, sets the
 * Enter and Tab orders and hands the editor to RecordScreen together with the contacts file path.
 * The column's commands open the search, reminder, export, import and checker screens, and print,
 * preview and PDF fill the repScheda template from the edited record.
 */
#include "contacts/schermate/Clienti.h"
#include "validators/schermate/SegnoControllo.h"

#include "attachments/schermate/AllegaCartella.h"
#include "contacts/ContactCard.h"
#include "contacts/schermate/ExpClienti.h"
#include "contacts/schermate/ImportaContatti.h"
#include "contacts/schermate/Ricontatta.h"
#include "contacts/schermate/TrovaClienti.h"
#include "output/schermate/StampaReport.h"
#include "folder/ProgramFolder.h"
#include "ui/FolderOf.h"
#include "text/Date.h"
#include "records/FileRecord.h"
#include "text/TextHelpers.h"
#include "ui/FieldKeys.h"
#include "ui/FormParts.h"
#include "ui/Guarded.h"
#include "ui/Guida.h"
#include "ui/HintStrip.h"
#include "ui/MessageBoxes.h"
#include "ui/Modale.h"
#include "ui/OpenURL.h"
#include "ui/PlaceForOthers.h"
#include "validators/schermate/Carta.h"
#include "validators/schermate/CodFisc.h"
#include "validators/schermate/Iban.h"
#include "validators/schermate/PartitaIva.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>

namespace {
using Campo = TSchedaContatto::Campo;

// Status text for a screen that is ready for a new card; the constructor hands it to RecordScreen.
const QString kReady = QStringLiteral("Pronto per archiviare una nuova scheda...");
// readyToSave shows this when the name is blank, then moves focus to the name field.
const QString kNameMissing = QStringLiteral(
    "Attenzione: per salvare la scheda è necessario indicare il nome del contatto.");
// Style of each section's frame, applied through m_hints->background in section().
const QString kSectionStyle = QStringLiteral("background: #F0EFEE; border-radius: 6px;");
// commandFace draws every column command at this width; the arrows use arrowFace instead.
constexpr int kCommandWidth = 128;
// Thirteen commands, the decoration and the navigator stand in one column within the window's
// restored height.
constexpr int kCommandHeight = 42;

// The face of a column command has its icon and caption drawn together at kCommandWidth by
// kCommandHeight pixels.
QPixmap commandFace(Artwork::Icon icon, const QString &caption)
{
    return Artwork::command(icon, caption, kCommandWidth, kCommandHeight);
}

// An arrow's caption names it for a screen reader; its face is the arrow alone.
QPixmap arrowFace(Artwork::Icon icon, const QString &) { return Artwork::icon(icon, 22); }

// The field is never narrower than the sample, so that a text as long stays whole in sight.
void showsWhole(QLineEdit *edit, const QString &sample)
{
    // The floor is the sample's pixel width in the edit's own font plus 12 pixels, so a larger
    // font raises it.
    edit->setMinimumWidth(QFontMetrics(edit->font()).horizontalAdvance(sample) + 12);
}
// The longest telephone number (15 digits, international prefix included), and a long e-mail
// address: 40 characters as wide as an "n", wider than most.
const QString kLongPhone = QStringLiteral("003906123456789");
// Forty copies of the letter n.
const QString kLongMail(40, u'n');

// Entering a province field forgets the list's selection but keeps the code shown.
void forgetSelection(QComboBox *combo)
{
    // Clearing the index of an editable combo also clears its edit text, so the text is kept here
    // and written back afterwards.
    const QString shown = combo->currentText();
    combo->setCurrentIndex(-1);
    combo->setEditText(shown);
}
}

// Both province combos load this list through addItems; they are editable with NoInsert, so a code
// typed that is not here stays only as edit text and is not added.
const QStringList TfrmClienti::province = {
    "AG", "AL", "AN", "AO", "AP", "AQ", "AR", "AT", "AV", "BA", "BG", "BI", "BL", "BN", "BO", "BR", "BS", "BT", "BZ",
    "CA", "CB", "CE", "CH", "CI", "CL", "CN", "CO", "CR", "CS", "CT", "CZ", "EE", "EN", "FC", "FE", "FG", "FI", "FM",
    "FO", "FR", "GE", "GO", "GR", "IM", "IS", "KR", "LC", "LE", "LI", "LO", "LT", "LU", "MB", "MC", "MD", "ME", "MI",
    "MN", "MO", "MS", "MT", "NA", "NO", "NU", "OG", "OR", "OT", "PA", "PC", "PD", "PE", "PG", "PI", "PN", "PO", "PR",
    "PT", "PU", "PV", "PZ", "RA", "RC", "RE", "RG", "RI", "RM", "RN", "RO", "SA", "SI", "SO", "SP", "SR", "SS", "SV",
    "TA", "TE", "TN", "TO", "TP", "TR", "TS", "TV", "UD", "VA", "VB", "VC", "VE", "VI", "VR", "VT", "VV",
};

// repScheda starts as the contact card template, and preparedCard fills it anew on each call.
TfrmClienti::TfrmClienti(QWidget *parent)
    : RecordScreen(QStringLiteral(" Chiavaro - Rubrica contatti"), kReady, parent), repScheda(Report::contactCard())
{

    auto *columns = new QHBoxLayout;
    columns->setSpacing(8);
    // The field area takes all spare width (stretch 1), while the command column keeps its own
    // width.
    columns->addWidget(buildFieldArea(), 1);
    columns->addWidget(buildCommandColumn());
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(8, 6, 8, 6);
    root->setSpacing(6);
    root->addLayout(columns, 1);
    // The hint strip sits under both columns.
    root->addWidget(m_hints->strip(Colori::slateBlue));

    // Must run last: it reads every field, frame and the check box that the builders above set,
    // and these are null until then.
    buildRules();
}

QWidget *TfrmClienti::section(int number, Artwork::Icon picture, QGridLayout *&grid)
{
    // Two digits, zero-padded: section 3 gives "03", so its frame is named shpSezione03 and its
    // picture icoSezione03.
    const QString suffix = QStringLiteral("%1").arg(number, 2, 10, QChar('0'));
    auto *frame = m_hints->background(new QFrame, QStringLiteral("shpSezione") + suffix, kSectionStyle);
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(8, 6, 8, 8);
    row->setSpacing(10);
    // A 40-pixel picture at the top of the section, to the left of the grid.
    row->addWidget(namedPicture(QStringLiteral("icoSezione") + suffix, Artwork::icon(picture, 40)), 0, Qt::AlignTop);
    // grid is an out parameter, so the caller receives this grid and fills it through the
    // section's build method.
    grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(2);
    row->addLayout(grid, 1);
    return frame;
}

template <class Field>
QLayout *TfrmClienti::field(Field *&member, QWidget *&frame, QLabel *&caption, const char *name,
                            const char *captionName, Campo campo, ComandoImmagine *button)
{
    // name builds the object names: "Cliente" gives the edit txtCliente and its focus frame
    // effCliente.
    member = new Field;
    member->setObjectName(QStringLiteral("txt") + QLatin1String(name));
    member->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
    member->setMinimumHeight(26);
    QWidget *holder = wrapWithFocusFrame(member, &frame, QStringLiteral("eff") + QLatin1String(name));
    holder->layout()->setContentsMargins(4, 3, 4, 3);
    // The caption, made from captionName and the field table's entry for campo, is joined with the
    // holder; with a button, withButton sets the button beside the holder, and without one the
    // holder stands alone.
    return labelled(fieldCaption(caption, QString::fromLatin1(captionName), TSchedaContatto::campo(campo)),
                    button ? withButton(holder, button) : alone(holder));
}

QWidget *TfrmClienti::buildFieldArea()
{
    auto *area = m_hints->background(new QWidget, QStringLiteral("panContainer"));
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QGridLayout *grid = nullptr;
    // Each entry pairs a section's icon with the member function that fills its grid, and the
    // order here is the sections' order from top to bottom.
    const struct
    {
        Artwork::Icon picture;
        void (TfrmClienti::*build)(QGridLayout *);
    } sections[] = {
        {Artwork::Icon::User, &TfrmClienti::buildPersonSection},
        {Artwork::Icon::Contacts, &TfrmClienti::buildContactSection},
        {Artwork::Icon::Key, &TfrmClienti::buildCodesSection},
        {Artwork::Icon::Info, &TfrmClienti::buildWorkSection},
        {Artwork::Icon::Calendar, &TfrmClienti::buildPendingSection},
    };
    int number = 0;
    for (const auto &s : sections) {
        // section() must run before the build call that follows, because it creates the grid that
        // call fills; the pre-increment numbers the sections 1 to 5.
        layout->addWidget(section(++number, s.picture, grid));
        (this->*s.build)(grid);
        layout->addStretch();  // what room is left goes between the sections
    }
    return area;
}

void TfrmClienti::buildPersonSection(QGridLayout *grid)
{
    // Three rows, each laid out on its own: the second holds a whole telephone number beside the
    // long caption of the address, and the postcode opens the third.
    const auto row = [grid](int at, std::initializer_list<std::pair<QLayout *, int>> fields) {
        auto *line = new QHBoxLayout;
        line->setSpacing(8);
        for (const auto &[layout, stretch] : fields)
            line->addLayout(layout, stretch);
        // Each row's box goes into column 0 at its own grid row, so the three rows do not share
        // column widths.
        grid->addLayout(line, at, 0);
    };
    // Stretch factors share out spare width: here the name takes 4 parts, the birth date 2 and the
    // birth town 3, while the province and sex fields, at 0, keep the fixed widths set below.
    row(0, {{field(txtCliente, effCliente, lblCampo01, "Cliente", "lblCampo01", Campo::Cliente), 4},
            {field(txtDataNasc, effDataNasc, lblCampo27, "DataNasc", "lblCampo27", Campo::DataNasc), 2},
            {field(txtComuneNasc, effComuneNasc, lblCampo29, "ComuneNasc", "lblCampo29", Campo::ComuneNasc), 3},
            {field(txtProvNasc, effProvNasc, lblCampo28, "ProvNasc", "lblCampo28", Campo::ProvNasc), 0},
            {field(txtSesso, effSesso, lblCampo02, "Sesso", "lblCampo02", Campo::Sesso), 0}});
    // Shared 2:4:3, with the residence province at 0 keeping its fixed 72 pixels.
    row(1, {{field(txtRecapito, effRecapito, lblCampo03, "Recapito", "lblCampo03", Campo::Recapito), 2},
            {field(txtIndirizzoRes, effIndirizzoRes, lblCampo04, "IndirizzoRes", "lblCampo04", Campo::IndirizzoRes), 4},
            {field(txtComuneRes, effComuneRes, lblCampo06, "ComuneRes", "lblCampo06", Campo::ComuneRes), 3},
            {field(txtProvRes, effProvRes, lblCampo07, "ProvRes", "lblCampo07", Campo::ProvRes), 0}});
    // The postcode, at 0, keeps its fixed width, and Estremi takes the rest of the row.
    row(2, {{field(txtCapRes, effCapRes, lblCampo05, "CapRes", "lblCampo05", Campo::CapRes), 0},
            {field(txtEstremi, effEstremi, lblCampo08, "Estremi", "lblCampo08", Campo::Estremi), 1}});
    // Both captions read "Prov.": a screen reader tells the two apart.
    const std::pair<QComboBox *, const char *> provinces[] = {{txtProvNasc, "Provincia di nascita"},
                                                              {txtProvRes, "Provincia di residenza"}};
    // setEditable comes first because lineEdit() exists only on an editable combo, and the steps
    // below set the line edit's name and font.
    for (const auto &[combo, name] : provinces) {
        combo->setEditable(true);
        combo->setAccessibleName(QString::fromUtf8(name));
        combo->lineEdit()->setAccessibleName(combo->accessibleName());
        combo->lineEdit()->setFont(combo->font());
        // NoInsert keeps a typed code out of the list, so every combo offers exactly the province
        // list.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(province);
        combo->setCurrentIndex(-1);  // no code until the user gives one
        combo->setMaxVisibleItems(16);
        // 72 pixels, the same as the postcode field.
        combo->setFixedWidth(72);
    }
    for (QLineEdit *centred : {txtDataNasc, txtSesso})
        centred->setAlignment(Qt::AlignCenter);
    // A whole date stays in sight.
    txtDataNasc->setMinimumWidth(QFontMetrics(txtDataNasc->font()).horizontalAdvance(QStringLiteral("00/00/0000"))
                                 + 16);
    showsWhole(txtRecapito, kLongPhone);
    txtSesso->setFixedWidth(52);
    txtCapRes->setFixedWidth(72);
}

void TfrmClienti::buildContactSection(QGridLayout *grid)
{
    // The e-mail icon and button are made before the e-mail field, because that field takes
    // btnEmail as its side button.
    icoEmail = namedPicture(QStringLiteral("icoEmail"), Artwork::icon(Artwork::Icon::Mail, 22));
    smallButton(this, *m_hints, &TfrmClienti::btnEmail, "btnEmail", Artwork::Icon::Mail, &TfrmClienti::btnEmailClick,
                "Invia una e-mail all'indirizzo indicato.");
    // The telephones on the first row; PEC and e-mail, the longer addresses, on the second.
    grid->addLayout(field(txtTelCasa, effTelCasa, lblCampo09, "TelCasa", "lblCampo09", Campo::TelCasa), 0, 0);
    grid->addLayout(field(txtTelUff, effTelUff, lblCampo10, "TelUff", "lblCampo10", Campo::TelUff), 0, 1);
    grid->addLayout(field(txtTelCel, effTelCel, lblCampo11, "TelCel", "lblCampo11", Campo::TelCel), 0, 2);
    auto *addresses = new QHBoxLayout;
    addresses->setSpacing(8);
    addresses->addLayout(field(txtFax, effFax, lblCampo12, "Fax", "lblCampo12", Campo::Fax), 1);
    addresses->addWidget(icoEmail, 0, Qt::AlignBottom | Qt::AlignHCenter);
    addresses->addLayout(field(txtEmail, effEmail, lblCampo13, "Email", "lblCampo13", Campo::Email, btnEmail));
    // The row of addresses spans all three columns of grid row 1.
    grid->addLayout(addresses, 1, 0, 1, 3);
    for (QLineEdit *phone : {txtTelCasa, txtTelUff, txtTelCel})
        showsWhole(phone, kLongPhone);
    showsWhole(txtEmail, kLongMail);
    // Equal stretch, so the three telephones share the width evenly.
    for (int column = 0; column < 3; ++column)
        grid->setColumnStretch(column, 1);
}

void TfrmClienti::buildCodesSection(QGridLayout *grid)
{
    using T = TfrmClienti;
    using I = Artwork::Icon;
    // The tax codes on the first row, the payment data on the second: each number stays whole
    // in sight, the IBAN's 27 characters too, at the window's restored size.
    grid->addLayout(field(txtCodFisc, effCodFisc, lblCampo14, "CodFisc", "lblCampo14", Campo::CodFisc,
                          smallButton(this, *m_hints, &TfrmClienti::btnCodFisc, "btnCodFisc", I::Check,
                                      &T::btnCodFiscClick, "Controlla il codice fiscale.")),
                    0, 0);
    // Each code that can be checked gets a Check button, which smallButton makes inline and field
    // places beside it.
    grid->addLayout(field(txtPartitaIva, effPartitaIva, lblCampo17, "PartitaIva", "lblCampo17", Campo::PartitaIva,
                          smallButton(this, *m_hints, &TfrmClienti::btnPartitaIva, "btnPartitaIva", I::Check,
                                      &T::btnPartitaIvaClick, "Controlla il numero di partita IVA.")),
                    0, 1);
    grid->addLayout(field(txtIban, effIban, lblCampo18, "Iban", "lblCampo18", Campo::Iban,
                          smallButton(this, *m_hints, &TfrmClienti::btnIban, "btnIban", I::Check, &T::btnIbanClick,
                                      "Controlla l'IBAN.")),
                    1, 0);
    grid->addLayout(field(txtCarta, effCarta, lblCampo15, "Carta", "lblCampo15", Campo::Carta,
                          smallButton(this, *m_hints, &TfrmClienti::btnCarta, "btnCarta", I::Check, &T::btnCartaClick,
                                      "Controlla il numero di carta di credito.")),
                    1, 1);
    // The card expiry goes in column 2 of row 1 and has no button.
    grid->addLayout(field(txtScadeCarta, effScadeCarta, lblCampo16, "ScadeCarta", "lblCampo16", Campo::ScadeCarta), 1,
                    2);
    // One entry per mark: the SegnoControllo member to set, the field it watches, its description,
    // its object name and its check function.
    const struct
    {
        SegnoControllo *TfrmClienti::*member;
        QLineEdit *field;
        const char *what, *name;
        SegnoControllo::Controllo check;
    } marks[] = {{&T::sgnCodFisc, txtCodFisc, "Codice fiscale", "sgnCodFisc", EsitoCodFisc},
                 {&T::sgnPartitaIva, txtPartitaIva, "Partita IVA", "sgnPartitaIva", EsitoPartitaIva},
                 {&T::sgnIban, txtIban, "IBAN", "sgnIban", EsitoIban},
                 {&T::sgnCarta, txtCarta, "Numero di carta", "sgnCarta", EsitoCarta}};
    for (const auto &mark : marks) {
        // The pointer to member writes the new mark into sgnCodFisc, sgnPartitaIva, sgnIban or
        // sgnCarta.
        this->*mark.member = new SegnoControllo(mark.field, QString::fromUtf8(mark.what), mark.check,
                                                QString::fromLatin1(mark.name));
        // The mark goes into the layout of the field's parent widget, next to the field, so the
        // fields must already exist and have parents.
        mark.field->parentWidget()->layout()->addWidget(this->*mark.member);
    }
    // Sample lengths: 16 characters for the tax code, 11 for the VAT number, 27 for the IBAN and
    // 19 for the card number.
    showsWhole(txtCodFisc, QStringLiteral("RSSMRA80A01H501U"));
    showsWhole(txtPartitaIva, QStringLiteral("01234567890"));
    showsWhole(txtIban, QStringLiteral("IT60X0542811101000000123456"));
    showsWhole(txtCarta, QStringLiteral("4111111111111111111"));
    // The columns share width 3:2:1, so column 0, which holds the tax code and the IBAN, is the
    // widest.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 1);
}

void TfrmClienti::buildWorkSection(QGridLayout *grid)
{
    // Two rows of three fields.
    grid->addLayout(field(txtDocumento, effDocumento, lblCampo19, "Documento", "lblCampo19", Campo::Documento), 0, 0);
    grid->addLayout(field(txtOccupazione, effOccupazione, lblCampo20, "Occupazione", "lblCampo20", Campo::Occupazione),
                    0, 1);
    grid->addLayout(field(txtCivile, effCivile, lblCampo21, "Civile", "lblCampo21", Campo::Civile), 0, 2);
    grid->addLayout(field(txtTitoli, effTitoli, lblCampo22, "Titoli", "lblCampo22", Campo::Titoli), 1, 0);
    grid->addLayout(field(txtProdotti, effProdotti, lblCampo23, "Prodotti", "lblCampo23", Campo::Prodotti), 1, 1);
    grid->addLayout(field(txtZona, effZona, lblCampo26, "Zona", "lblCampo26", Campo::Zona), 1, 2);
    // Shared 3:3:2, so the third column, with Civile and Zona, is the narrowest.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(2, 2);
}

void TfrmClienti::buildPendingSection(QGridLayout *grid)
{
    // The caption comes from the field table's editor entry for Ricontatta, the same table the
    // other captions are read from.
    chkRicontatta = new QCheckBox(QString::fromUtf8(TSchedaContatto::campo(Campo::Ricontatta).editor.caption));
    chkRicontatta->setObjectName(QStringLiteral("chkRicontatta"));
    chkRicontatta->setFont(uiFont(QStringLiteral("Verdana"), 10, true));
    m_hints->addHint(chkRicontatta,
                     QStringLiteral("Annota che il contatto è da ricontattare per questioni in sospeso."));
    grid->addLayout(field(txtQuestioni, effQuestioni, lblCampo24, "Questioni", "lblCampo24", Campo::Questioni), 0, 0);
    // The check box sits between the two text fields, at the bottom of its cell.
    grid->addWidget(chkRicontatta, 0, 1, Qt::AlignBottom);
    grid->addLayout(field(txtNote, effNote, lblCampo25, "Note", "lblCampo25", Campo::Note), 0, 2);
    // Only the two text columns stretch; the check box column keeps its own width.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
}

QWidget *TfrmClienti::buildCommandColumn()
{
    using T = TfrmClienti;
    using I = Artwork::Icon;
    // Each row gives the member to set, the object name, the icon, the caption, the handler and
    // the hint.
    const std::vector<CommandRow<T>> commands = {
        {&T::cmdNuovo, "cmdNuovo", I::New, "Nuovo", &T::cmdNuovoClick,
         "Prepara la schermata per la registrazione di una nuova scheda."},
        {&T::cmdDuplica, "cmdDuplica", I::Copy, "Duplica", &T::cmdDuplicaClick,
         "Prepara la schermata per la registrazione di una nuova scheda duplicando i dati correnti."},
        {&T::cmdFile, "cmdFile", I::Attach, "Allega file", &T::cmdFileClick, "Allega file alla scheda corrente."},
        {&T::cmdSalva, "cmdSalva", I::Save, "Salva", &T::cmdSalvaClick, "Salva la scheda corrente in archivio."},
        {&T::cmdTrova, "cmdTrova", I::Find, "Trova", &T::cmdTrovaClick, "Trova una scheda in archivio."},
        {&T::cmdAnteprima, "cmdAnteprima", I::Eye, "Anteprima", &T::cmdAnteprimaClick,
         "Visualizza l'anteprima di stampa."},
        {&T::cmdStampa, "cmdStampa", I::Print, "Stampa", &T::cmdStampaClick, "Stampa la scheda corrente."},
        {&T::cmdPDF, "cmdPDF", I::Pdf, "Crea PDF", &T::cmdPDFClick, "Esporta la scheda in formato PDF."},
        {&T::cmdRicontatta, "cmdRicontatta", I::Calendar, "Da ricontattare", &T::cmdRicontattaClick,
         "Visualizza il riepilogo delle persone da ricontattare."},
        {&T::cmdEsporta, "cmdEsporta", I::Export, "Esporta archivio", &T::cmdEsportaClick,
         "Esporta le schede in archivio in un file di Microsoft Excel."},
        {&T::cmdImporta, "cmdImporta", I::ImportCsv, "Importa", &T::cmdImportaClick,
         "Importa contatti da un file vCard o CSV (Google, Outlook)."},
        {&T::cmdGuida, "cmdGuida", I::Help, "Guida", &T::cmdGuidaClick, "Visualizza la guida in linea."},
        {&T::cmdEsci, "cmdEsci", I::Exit, "Esci", &T::cmdEsciClick, "Esci dalla schermata di lavoro corrente."},
    };
    // The four navigator arrows, placed below in two pairs.
    const std::vector<CommandRow<T>> arrows = {
        {&T::cmdPrimo, "cmdPrimo", I::First, "Prima", &T::cmdPrimoClick, "Visualizza la prima scheda in archivio."},
        {&T::cmdIndietro, "cmdIndietro", I::Previous, "Indietro", &T::cmdIndietroClick,
         "Visualizza la scheda precedente in archivio."},
        {&T::cmdAvanti, "cmdAvanti", I::Next, "Avanti", &T::cmdAvantiClick,
         "Visualizza la scheda successiva in archivio."},
        {&T::cmdUltimo, "cmdUltimo", I::Last, "Ultima", &T::cmdUltimoClick, "Visualizza l'ultima scheda in archivio."},
    };

    // A translucent white frame around the whole column.
    auto *column = m_hints->background(new QFrame, QStringLiteral("shpContainer"),
                                       QStringLiteral("background: rgba(255,255,255,70); border: 1px solid "
                                                      "rgba(255,255,255,150); border-radius: 6px;"));
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(2);
    // The decoration stands at the top, above the commands.
    imgDecoro = namedPicture(QStringLiteral("imgDecoro"), Artwork::icon(Artwork::Icon::Contacts, 40));
    m_hints->background(imgDecoro, QStringLiteral("imgDecoro"));
    layout->addWidget(imgDecoro, 0, Qt::AlignHCenter);
    auto *panControlli = m_hints->background(new QWidget, QStringLiteral("panControlli"));
    auto *commandList = new QVBoxLayout(panControlli);
    commandList->setContentsMargins(0, 0, 0, 0);
    commandList->setSpacing(2);
    // commandFace draws each command's face.
    placeCommands(this, *m_hints, commands, commandList, commandFace);
    layout->addWidget(panControlli);
    // The stretch pushes the navigator to the bottom of the column.
    layout->addStretch();

    auto *frecce = m_hints->background(new QFrame, QStringLiteral("shpFrecce"),
                                       QStringLiteral("background: #1E4E8C; border-radius: 4px;"));
    auto *navigator = new QHBoxLayout(frecce);
    navigator->setContentsMargins(4, 4, 4, 4);
    navigator->setSpacing(2);
    // Two arrows, then the position label, then the other two arrows, so the label sits between
    // Indietro and Avanti.
    placeCommands(this, *m_hints, {arrows[0], arrows[1]}, navigator, arrowFace);
    lblPosizione = positionLabel();
    m_hints->background(lblPosizione, QStringLiteral("lblPosizione"));
    navigator->addWidget(lblPosizione);
    placeCommands(this, *m_hints, {arrows[2], arrows[3]}, navigator, arrowFace);
    layout->addWidget(frecce);
    return column;
}

void TfrmClienti::buildRules()
{
    // Every field is bound into this editor before it moves into setRecords at the end; after that
    // move records no longer holds it.
    auto records = std::make_unique<RecordEditor<TSchedaContatto>>();

    // The text fields in the order Enter goes through them, with their focus frames; their
    // tidying and the keys they take come from the field table.
    struct Row
    {
        QWidget *field;
        QWidget *frame;
        Campo campo;
    };
    // The Enter order differs from the layout in places: the residence province comes before the
    // residence town, and the card number and expiry come before the VAT number.
    const Row rows[] = {
        {txtCliente, effCliente, Campo::Cliente},
        {txtDataNasc, effDataNasc, Campo::DataNasc},
        {txtComuneNasc, effComuneNasc, Campo::ComuneNasc},
        {txtProvNasc, effProvNasc, Campo::ProvNasc},
        {txtSesso, effSesso, Campo::Sesso},
        {txtRecapito, effRecapito, Campo::Recapito},
        {txtIndirizzoRes, effIndirizzoRes, Campo::IndirizzoRes},
        {txtProvRes, effProvRes, Campo::ProvRes},
        {txtComuneRes, effComuneRes, Campo::ComuneRes},
        {txtCapRes, effCapRes, Campo::CapRes},
        {txtEstremi, effEstremi, Campo::Estremi},
        {txtTelCasa, effTelCasa, Campo::TelCasa},
        {txtTelUff, effTelUff, Campo::TelUff},
        {txtTelCel, effTelCel, Campo::TelCel},
        {txtFax, effFax, Campo::Fax},
        {txtEmail, effEmail, Campo::Email},
        {txtCodFisc, effCodFisc, Campo::CodFisc},
        {txtCarta, effCarta, Campo::Carta},
        {txtScadeCarta, effScadeCarta, Campo::ScadeCarta},
        {txtPartitaIva, effPartitaIva, Campo::PartitaIva},
        {txtIban, effIban, Campo::Iban},
        {txtDocumento, effDocumento, Campo::Documento},
        {txtOccupazione, effOccupazione, Campo::Occupazione},
        {txtCivile, effCivile, Campo::Civile},
        {txtTitoli, effTitoli, Campo::Titoli},
        {txtProdotti, effProdotti, Campo::Prodotti},
        {txtZona, effZona, Campo::Zona},
        {txtQuestioni, effQuestioni, Campo::Questioni},
        {txtNote, effNote, Campo::Note},
    };
    // 29 rows.
    constexpr int count = int(std::size(rows));
    for (int i = 0; i < count; ++i) {
        const Row &row = rows[i];
        FieldRule rule = records->bindEdit(row.campo, row.field);
        // The modulo closes the cycle: for the last row (i = 28, Note) it gives rows[0], so Enter
        // on the notes goes back to the name.
        rule.next = rows[(i + 1) % count].field;
        rule.frame = row.frame;
        // Only the two province combos pass this cast, and their entering hook runs
        // forgetSelection.
        if (auto *combo = qobject_cast<QComboBox *>(row.field))
            rule.entering = [combo] { forgetSelection(combo); };
        m_keys->add(rule);
    }
    // The check box is outside the Enter cycle; Tab visits it between the last two fields.
    QList<QWidget *> tabOrder;
    for (const Row &row : rows)
        tabOrder << row.field;
    // Inserted just before Note, so Tab runs from the pending questions to the check box and then
    // to the notes.
    tabOrder.insert(tabOrder.indexOf(txtNote), chkRicontatta);
    // Each call links one widget to the next, so the 30 widgets take 29 calls.
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder.at(i - 1), tabOrder.at(i));
    // Bound apart from the table with the texts Sì and No, so the check box gets no FieldRule in
    // m_keys.
    records->bind(Campo::Ricontatta, chkRicontatta, QStringLiteral("Sì"), QStringLiteral("No"));
    // path is a function, so the contacts file is looked up from this screen's folder each time it
    // is called, not fixed here.
    setRecords(std::move(records), {.path = [this] { return folderOf(this).contactsFile(); },
                                    .focusFirst = [this] { txtCliente->setFocus(); },
                                    .saveFailure = errorBox,
                                    .duplicateOpensFile = true});
}

// The name is the only field a contact needs.
bool TfrmClienti::readyToSave()
{
    // Blanks are trimmed first, so a name made only of spaces counts as missing.
    if (!trimBlanks(txtCliente->text()).isEmpty())
        return true;
    warningBox(this, kNameMissing);
    // Focus goes to the name so it can be typed at once, and false stops the save.
    txtCliente->setFocus();
    return false;
}

void TfrmClienti::cmdGuidaClick() { Guida::show(this, Guida::contactsTitle, Guida::contactsParagraphs()); }

void TfrmClienti::cmdTrovaClick() { showList<TfrmTrovaClienti>(); }

void TfrmClienti::cmdRicontattaClick() { showList<TfrmRicontatta>(); }

Report::Prepared TfrmClienti::preparedCard(bool forPdf)
{
    // The mark is drawn the first time a card is made, not when the program starts.
    QByteArray &logo = repScheda.findObject(QStringLiteral("imgLogo")).png;
    // The reference writes the PNG bytes straight into the template object, so later cards find
    // them non-empty and skip the drawing.
    if (logo.isEmpty()) {
        QBuffer png(&logo);
        png.open(QIODevice::WriteOnly);
        Artwork::icon(Artwork::Icon::Logo, 160).save(&png, "PNG");
    }
    // Filled from the record as the controls hold it, with the current date and time; forPdf is
    // passed on as given.
    Report::fillContactCard(repScheda, editedRecord<TSchedaContatto>(), forPdf, QDateTime::currentDateTime());
    return repScheda.prepare(today());
}

// Print, preview and PDF leave a failure of the printer or of the file to the program's
// general error report.
void TfrmClienti::cmdStampaClick()
{
    guarded(this, [this] { ReportOutput::print(this, preparedCard(false)); });
}

void TfrmClienti::cmdAnteprimaClick()
{
    guarded(this, [this] { ReportOutput::preview(this, preparedCard(false)); });
}

void TfrmClienti::cmdPDFClick()
{
    guarded(this, [this] {
        // An empty path ends the export before any file is written.
        const QString path = placeForOthers(this, kContactCardName);
        if (path.isEmpty())
            return;
        ReportOutput::exportPdf(preparedCard(true), path);
        // The message adds the private folder's temporary note before asking; if the user
        // confirms, the path is opened wrapped in double quotes.
        if (confirmationBox(this, QStringLiteral("L'esportazione della scheda in PDF è terminata con successo.\r\n\r\n")
                                      + folderOf(this).privateFolder().temporaryNote()
                                      + QStringLiteral("Si vuole aprire il file?")))
            TMisc::Open(u'"' + path + u'"');
    });
}

// The export screen opens with no setup.
void TfrmClienti::cmdEsportaClick() { showPerUse<TfrmExpClienti>(this); }

// The contacts added go after those in the book: the editor then shows the first of them.
void TfrmClienti::cmdImportaClick()
{
    // -1 means nothing was imported; onImported sets the index of the first added contact, and
    // only then does the editor move to it.
    qint64 first = -1;
    showPerUse<TfrmImportaContatti>(
        this, [&first](TfrmImportaContatti &screen) { screen.onImported = [&first](qint64 index) { first = index; }; });
    if (first >= 0)
        showRecord(first);
}

// Each checker gets the field's text as it stands, unsaved edits included.
void TfrmClienti::btnCodFiscClick() { openTaxCodeChecker(this, txtCodFisc->text()); }
void TfrmClienti::btnPartitaIvaClick() { openVatChecker(this, txtPartitaIva->text()); }
void TfrmClienti::btnIbanClick() { openIbanChecker(this, txtIban->text()); }
void TfrmClienti::btnCartaClick() { openCardChecker(this, txtCarta->text()); }
// The mail program receives the address as it stands in the field.
void TfrmClienti::btnEmailClick() { openMailProgram(txtEmail->text()); }

// The leading :: reaches the free function of the same name; an unqualified call here would find
// this member first.
void TfrmClienti::openAttachments(const AttachmentTexts &current,
                                  const std::function<void(const AttachmentTexts &)> &apply)
{
    ::openAttachments(this, current, apply);
}
