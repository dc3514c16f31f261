#include "archives/PasswordLine.h"

#include "text/Date.h"
#include "text/ListRules.h"
#include "text/TextHelpers.h"

namespace {
// Password fields are stored as typed, blanks included: the list shows them trimmed.
QString field(const TSchedaPassword &record, TSchedaPassword::Campo which) { return trimBlanks(record.text(which)); }
}

QString passwordLine(const TSchedaPassword &record)
{
    // Built in one string: a search may make a hundred thousand of these.
    QString line;
    line.reserve(160);
    const auto column = [&](TSchedaPassword::Campo which, int width) {
        appendFitted(line, trimBlanks(QStringView(record.text(which))), width);
    };
    column(TSchedaPassword::Titolo, 42);
    line += u"  ID: ";
    column(TSchedaPassword::Utente, 28);
    line += u"  Nome: ";
    column(TSchedaPassword::Intestatario, 28);
    line += u"  Tel. ";
    column(TSchedaPassword::Tel, 16);
    line += u"  Scad. ";
    line += trimBlanks(QStringView(record.text(TSchedaPassword::Scadenza)));
    return line;
}

bool passwordExpired(const TSchedaPassword &record, const QDate &today)
{
    const QDate expiry = dateFromText(field(record, TSchedaPassword::Scadenza));
    return expiry.isValid() && expiry < today;
}
