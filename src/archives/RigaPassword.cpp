/*
 * Builds the one-line view of a password record from its trimmed fields, and tells whether its
 * expiry date has passed.
 */
#include "archives/RigaPassword.h"

#include "records/Date.h"
#include "records/Elenchi.h"
#include "records/Testi.h"

namespace {
// Password fields are stored as typed, blanks included: the list shows them trimmed.
QString field(const TSchedaPassword &record, TSchedaPassword::Campo which)
{
    return trimBlanks(record.text(which));
}
}

QString passwordLine(const TSchedaPassword &record)
{
    // Title, user, holder and telephone are fitted to 42, 28, 28 and 16 characters; the expiry
    // comes last, at its own length.
    return fitted(field(record, TSchedaPassword::Titolo), 42) + QStringLiteral("  ID: ")
           + fitted(field(record, TSchedaPassword::Utente), 28) + QStringLiteral("  Nome: ")
           + fitted(field(record, TSchedaPassword::Intestatario), 28) + QStringLiteral("  Tel. ")
           + fitted(field(record, TSchedaPassword::Tel), 16) + QStringLiteral("  Scad. ")
           + field(record, TSchedaPassword::Scadenza);
}

bool passwordExpired(const TSchedaPassword &record, const QDate &today)
{
    const QDate expiry = dateFromText(field(record, TSchedaPassword::Scadenza));
    // The comparison is strict: a record expiring today is not yet expired, and an expiry that is
    // no date never is.
    return expiry.isValid() && expiry < today;
}
