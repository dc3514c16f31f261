/*
 * Sets up the search screen over the records of the open password archive and tells it how to turn
 * a record into a result line. The constructor passes the base screen its captions, the record
 * size and the list printer. It registers ten per-field criteria, closes the set, and adds one
 * quick search over the text fields. The base screen reads the file named by filePath, offers each
 * record's bytes to lineFor, and lists the lines that come back.
 */
#include "archives/TrovaPassword.h"

#include "output/StampaReport.h"
#include "archives/RigaPassword.h"
#include "records/Testi.h"

#include <QLabel>

using Campo = TSchedaPassword::Campo;

// The base screen receives its captions, the fixed record size it steps through the file by, and
// the report title together with the routine that prints the list.
TfrmTrovaPassword::TfrmTrovaPassword(QWidget *parent)
    : ResultListScreen({QStringLiteral(" Trova credenziali in archivio"),
                        QStringLiteral("Trova credenziali in archivio"), true, TSchedaPassword::Size,
                        QStringLiteral("Riepilogo credenziali in archivio")},
                       parent, ReportOutput::printList)
{
    // Each criterion pairs an edit, its frame and its caption with one record field. The ten
    // fields include Domanda but not Risposta, so the secret answer cannot be searched here.
    addCriterion(txtTitolo, effTitolo, lblCampo01, "Titolo", "lblCampo01", "Titolo sito Web:", Campo::Titolo);
    addCriterion(txtURL, effURL, lblCampo02, "URL", "lblCampo02", "URL:", Campo::URL);
    addCriterion(txtProprietario, effProprietario, lblCampo03, "Proprietario", "lblCampo03",
                 "Proprietario sito Web:", Campo::Proprietario);
    addCriterion(txtDescrizione, effDescrizione, lblCampo04, "Descrizione", "lblCampo04",
                 "Descrizione:", Campo::Descrizione);
    addCriterion(txtUtente, effUtente, lblCampo05, "Utente", "lblCampo05", "Nome Utente:", Campo::Utente);
    addCriterion(txtPassword, effPassword, lblCampo06, "Password", "lblCampo06", "Password:", Campo::Password);
    addCriterion(txtDomanda, effDomanda, lblCampo07, "Domanda", "lblCampo07", "Domanda segreta:", Campo::Domanda);
    addCriterion(txtNote, effNote, lblCampo08, "Note", "lblCampo08", "Note:", Campo::Note);
    addCriterion(txtIntestatario, effIntestatario, lblCampo09, "Intestatario", "lblCampo09",
                 "Intestatario account:", Campo::Intestatario);
    addCriterion(txtCodFisc, effCodFisc, lblCampo10, "CodFisc", "lblCampo10", "Codice fiscale:", Campo::CodFisc);
    // Must come after the last addCriterion call and before addQuickSearch, which closes the set
    // of criteria first.
    finishCriteria();
    // Titolo and Tel are the first and last of the record's text fields ahead of File01 to Desc03
    // in the field order.
    addQuickSearch(passwordLine, Campo::Titolo, Campo::Tel);
}

// The archive path is the one stored in openFile when the screen was opened, not one the screen
// chooses itself.
QString TfrmTrovaPassword::filePath() const { return openFile; }

// Each record is judged against the quick-search line and the criteria by the shared lineIfMet
// helper, which yields the line shown for a matching record.
QString TfrmTrovaPassword::lineFor(const QByteArray &bytes) const { return lineIfMet(bytes, passwordLine); }
