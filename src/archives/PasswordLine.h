#pragma once
// How a password record stands in the search and in the expired-password summary.
#include "archives/SchedaPassword.h"

#include <QDate>
#include <QString>

// Title (42), "  ID: ", user name (28), "  Nome: ", holder (28), "  Tel. ", telephone (16),
// "  Scad. ", expiry date whole; each field trimmed, then filled with blanks or cut.
QString passwordLine(const TSchedaPassword &record);

// True when the expiry date is a valid "dd/MM/yyyy" date earlier than today (whole days).
// A record whose expiry is empty or not a date is not expired: the summary skips it.
bool passwordExpired(const TSchedaPassword &record, const QDate &today);
