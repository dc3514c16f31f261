/*
 * Builds a contact's line for the two contact lists: the name, preferred telephone, occupation and
 * products, fitted to 26, 15, 25 and 30 characters, then the notes in the general line or the
 * pending questions in the recontact line, left at full length.
 */
#include "contacts/RigaContatto.h"

#include "records/Elenchi.h"

namespace {
// The columns both lists share; text() already trims every field.
QString fixedColumns(const TSchedaContatto &record)
{
    return fitted(record.text(TSchedaContatto::Cliente), 26) + QStringLiteral("  Tel. ")
           + fitted(record.text(TSchedaContatto::Recapito), 15) + QStringLiteral("  ")
           + fitted(record.text(TSchedaContatto::Occupazione), 25) + QStringLiteral("  Prod. ")
           + fitted(record.text(TSchedaContatto::Prodotti), 30) + QStringLiteral("  ");
}
}

QString contactLine(const TSchedaContatto &record)
{
    return fixedColumns(record) + record.text(TSchedaContatto::Note);
}

QString recontactLine(const TSchedaContatto &record)
{
    return fixedColumns(record) + record.text(TSchedaContatto::Questioni);
}
