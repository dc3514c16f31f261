#pragma once
// Dates are kept as "dd/MM/yyyy" texts, with '/' on every platform.
#include <QDate>
#include <QString>

QDate today();
void setToday(const QDate &date);  // test seam; an invalid date restores the system clock
QString dateText(const QDate &date);
QDate dateFromText(const QString &text);  // invalid when the text is not dd/MM/yyyy
// Italian number and date conventions for the whole process (decimal separator ",").
void applyDateSettings();
