/*
 * Gives today's date, fixed by setToday until an invalid date restores the clock, and converts
 * dates to and from dd/MM/yyyy text under an Italian default locale.
 */
#include "records/Date.h"

#include <QLocale>

namespace {
QDate g_today;
}

QDate today()
{
    return g_today.isValid() ? g_today : QDate::currentDate();
}

void setToday(const QDate &date)
{
    g_today = date;
}

QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QDate dateFromText(const QString &text)
{
    return QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
}

void applyDateSettings()
{
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
}
