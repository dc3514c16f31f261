#pragma once
// The contact card: one A4 page with the program's mark, a title, 24 rows of a caption and a
// value, and a footer with the date and time it was made.
#include "contacts/SchedaContatto.h"
#include "output/Report.h"

#include <QDateTime>

namespace Report {

Template contactCard();
// Fills the card with the record's printed rows; the PDF names row 22 "Zona di appartenenza:",
// paper and screen "Zona:".
void fillContactCard(Template &card, const TSchedaContatto &record, bool forPdf, const QDateTime &now);

}
