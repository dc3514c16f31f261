#include "text/Date.h"

#include <QLocale>

namespace {
QDate g_today;
}

QDate today() { return g_today.isValid() ? g_today : QDate::currentDate(); }

void setToday(const QDate &date) { g_today = date; }

QString dateText(const QDate &date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

QDate dateFromText(const QString &text)
{
    // The program writes every date as dd/MM/yyyy: read that shape directly (a summary reads
    // one per record), anything else the slow and careful way.
    const auto digit = [&text](qsizetype i) { return text.at(i) >= u'0' && text.at(i) <= u'9'; };
    const auto number = [&text](qsizetype from, qsizetype count) {
        int value = 0;
        for (qsizetype i = from; i < from + count; ++i)
            value = value * 10 + (text.at(i).unicode() - u'0');
        return value;
    };
    if (text.size() == 10 && text.at(2) == u'/' && text.at(5) == u'/' && digit(0) && digit(1) && digit(3) && digit(4)
        && digit(6) && digit(7) && digit(8) && digit(9))
        return QDate(number(6, 4), number(3, 2), number(0, 2));  // invalid for an impossible day
    return QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
}

void applyDateSettings() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }
