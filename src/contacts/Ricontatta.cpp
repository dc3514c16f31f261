/*
 * Lists the contacts of the default contacts file whose recontact flag is set, one line each in
 * the recontact layout, and opens a chosen contact in the clients screen.
 */
#include "contacts/Ricontatta.h"

#include "contacts/Clienti.h"
#include "contacts/RigaContatto.h"
#include "shell/Schermate.h"

TfrmRicontatta::TfrmRicontatta(QWidget *parent)
    : ResultListScreen({QStringLiteral(" Riepilogo persone da ricontattare"),
                        QStringLiteral("Riepilogo persone da ricontattare"), false, TSchedaContatto::Size,
                        QStringLiteral("Riepilogo persone da ricontattare")},
                       parent)
{}

QString TfrmRicontatta::filePath() const { return FileContatti::defaultPath(); }

// Only a flag of exactly "Sì" lists the contact.
QString TfrmRicontatta::lineFor(const QByteArray &bytes) const
{
    const auto record = recordFrom<TSchedaContatto>(bytes);
    // An optional holding false or holding nothing compares unequal to true, so "No" and any
    // unrecognised flag both give an empty line.
    return record.ricontatta() == true ? recontactLine(record) : QString();
}

void TfrmRicontatta::pick(FileRecord &file, qint64 index) { screens().frmClienti->records().showAt(file, index); }
