/*
 * Builds the single-line text a contact shows in the contact search and in the recontact summary:
 * fixed-width columns, then one free text at the end.
 */
#include "contacts/ContactLine.h"

#include "text/ListRules.h"

namespace {
// The columns both lists share; text() already trims every field.
QString fixedColumns(const TSchedaContatto &record)
{
    QString line;
    // The fixed part is 26 + 7 + 15 + 2 + 25 + 8 + 30 + 2 = 115 characters, within the 120
    // reserved; the 250 are room for the notes or issues that follow.
    line.reserve(120 + 250);
    appendFitted(line, record.text(TSchedaContatto::Cliente), 26);
    line += u"  Tel. ";
    appendFitted(line, record.text(TSchedaContatto::Recapito), 15);
    line += u"  ";
    appendFitted(line, record.text(TSchedaContatto::Occupazione), 25);
    line += u"  Prod. ";
    appendFitted(line, record.text(TSchedaContatto::Prodotti), 30);
    line += u"  ";
    return line;
}
}

// The notes are appended whole after the columns, with no cutting.
QString contactLine(const TSchedaContatto &record) { return fixedColumns(record) + record.text(TSchedaContatto::Note); }

QString recontactLine(const TSchedaContatto &record)
{
    return fixedColumns(record) + record.text(TSchedaContatto::Questioni);
}
