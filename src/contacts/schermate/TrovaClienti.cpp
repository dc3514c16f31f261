/*
 * Builds the contacts search on ResultListScreen, with criteria from TSchedaContatto's fields and
 * a quick search that shows each hit as a contactLine. chooseHolderInContacts opens the same
 * screen to fill an account holder from the contact picked.
 */
#include "contacts/schermate/TrovaClienti.h"

#include "folder/ProgramFolder.h"
#include "ui/FolderOf.h"

#include "contacts/ContactLine.h"
#include "output/schermate/StampaReport.h"
#include "text/TextHelpers.h"
#include "ui/Modale.h"

#include <QLabel>
#include <QLineEdit>

using Campo = TSchedaContatto::Campo;

TfrmTrovaClienti::TfrmTrovaClienti(QWidget *parent)
    : ResultListScreen({QStringLiteral(" Trova contatti in rubrica"), QStringLiteral("Trova contatti in rubrica"), true,
                        TSchedaContatto::Size, QStringLiteral("Riepilogo contatti")},
                       parent, ReportOutput::printList)
{
    addCriteria<TSchedaContatto>();
    addQuickSearch(contactLine, Campo::Cliente, Campo::Note);
}

QString TfrmTrovaClienti::filePath() const { return folderOf(this).contactsFile(); }

// lineIfMet gives the contact's line only when the record meets the criteria set.
QString TfrmTrovaClienti::lineFor(const QByteArray &bytes) const { return lineIfMet(bytes, contactLine); }

void chooseHolderInContacts(QWidget *owner, const std::function<void(const Titolare &)> &take)
{
    showPerUse<TfrmTrovaClienti>(owner, [&take](TfrmTrovaClienti &search) {
        // take is captured by value because the callback lives on in the search screen after this
        // function, and its reference, have returned.
        search.onPick = [take](FileRecord &file, qint64 index) {
            TSchedaContatto contact;
            // The record at the picked index is read whole into the contact before any field is
            // taken.
            file.seek(index);
            file.read(contact.data());
            // The Titolare gets, in order, the contact's name, tax code, phone and e-mail.
            take({contact.text(Campo::Cliente), contact.text(Campo::CodFisc), contact.text(Campo::Recapito),
                  contact.text(Campo::Email)});
        };
    });
}
