/*
 * Lists the contacts marked for a call back: ResultListScreen reads the contacts file given by
 * filePath and asks lineFor for each record, which returns an empty string for any contact not
 * listed.
 */
#include "contacts/schermate/Ricontatta.h"

#include "folder/ProgramFolder.h"
#include "ui/FolderOf.h"

#include "contacts/ContactLine.h"
#include "output/schermate/StampaReport.h"

TfrmRicontatta::TfrmRicontatta(QWidget *parent)
    : ResultListScreen({QStringLiteral(" Riepilogo persone da ricontattare"),
                        QStringLiteral("Riepilogo persone da ricontattare"), false, TSchedaContatto::Size,
                        QStringLiteral("Riepilogo persone da ricontattare")},
                       parent, ReportOutput::printList)
{}

QString TfrmRicontatta::filePath() const { return folderOf(this).contactsFile(); }

// Only a flag of exactly "Sì" lists the contact.
QString TfrmRicontatta::lineFor(const QByteArray &bytes) const
{
    const auto record = recordFrom<TSchedaContatto>(bytes);
    return record.ricontatta() == true ? recontactLine(record) : QString();
}
