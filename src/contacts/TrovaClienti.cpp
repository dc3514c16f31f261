/*
 * Sets up a search screen over the contacts file with ten labelled criteria, each tied to one
 * contact field, plus a quick search built on contactLine; the result list prints through
 * ReportOutput::printList. filePath points the search at the default contacts file, and lineFor
 * turns each raw record into a result line through lineIfMet. chooseHolderInContacts reuses the
 * same screen as a picker: it reads the chosen record and hands four of its fields to the caller
 * as a Titolare.
 */
#include "contacts/TrovaClienti.h"

#include "output/StampaReport.h"
#include "contacts/RigaContatto.h"
#include "records/Testi.h"
#include "ui/Modale.h"

#include <QLabel>
#include <QLineEdit>

using Campo = TSchedaContatto::Campo;

// The base gets the two window titles, a flag, the record length TSchedaContatto::Size and the
// heading of the printed summary.
TfrmTrovaClienti::TfrmTrovaClienti(QWidget *parent)
    : ResultListScreen({QStringLiteral(" Trova contatti in rubrica"), QStringLiteral("Trova contatti in rubrica"), true,
                        TSchedaContatto::Size, QStringLiteral("Riepilogo contatti")},
                       parent, ReportOutput::printList)
{
    // Each criterion ties an edit, its focus frame and its caption to one Campo; the two strings
    // become object names and the third is the caption text.
    addCriterion(txtCliente, effCliente, lblCampo01, "Cliente", "lblCampo01", "Cognome e nome:", Campo::Cliente);
    addCriterion(txtComuneRes, effComuneRes, lblCampo02, "ComuneRes", "lblCampo02",
                 "Comune di residenza:", Campo::ComuneRes);
    addCriterion(txtPartitaIva, effPartitaIva, lblCampo03, "PartitaIva", "lblCampo03",
                 "Partita IVA:", Campo::PartitaIva);
    addCriterion(txtCodFisc, effCodFisc, lblCampo04, "CodFisc", "lblCampo04", "Codice fiscale:", Campo::CodFisc);
    addCriterion(txtDocumento, effDocumento, lblCampo05, "Documento", "lblCampo05",
                 "Estremi documento:", Campo::Documento);
    addCriterion(txtOccupazione, effOccupazione, lblCampo06, "Occupazione", "lblCampo06",
                 "Occupazione:", Campo::Occupazione);
    addCriterion(txtProdotti, effProdotti, lblCampo07, "Prodotti", "lblCampo07",
                 "Prodotti e servizi di interesse:", Campo::Prodotti);
    addCriterion(txtZona, effZona, lblCampo08, "Zona", "lblCampo08", "Zona di appartenenza:", Campo::Zona);
    addCriterion(txtQuestioni, effQuestioni, lblCampo09, "Questioni", "lblCampo09",
                 "Questioni in sospeso:", Campo::Questioni);
    addCriterion(txtNote, effNote, lblCampo10, "Note", "lblCampo10", "Note:", Campo::Note);
    // Runs once, after all ten criteria are in place.
    finishCriteria();
    addQuickSearch(contactLine, Campo::Cliente, Campo::Note);
}

QString TfrmTrovaClienti::filePath() const { return FileContatti::defaultPath(); }

QString TfrmTrovaClienti::lineFor(const QByteArray &bytes) const { return lineIfMet(bytes, contactLine); }

void chooseHolderInContacts(QWidget *owner, const std::function<void(const Titolare &)> &take)
{
    // The outer lambda uses take by reference only while the screen is set up; onPick copies it,
    // so the handler stays usable after this function returns.
    showPerUse<TfrmTrovaClienti>(owner, [&take](TfrmTrovaClienti &search) {
        search.onPick = [take](FileRecord &file, qint64 index) {
            TSchedaContatto contact;
            // The pick arrives as a position in the file, so seek must come before read, which
            // fills the contact's raw bytes.
            file.seek(index);
            file.read(contact.data());
            take({contact.text(Campo::Cliente), contact.text(Campo::CodFisc), contact.text(Campo::Recapito),
                  contact.text(Campo::Email)});
        };
    });
}
