#pragma once
// The contact card: one A4 page with the program's mark, a title, 24 rows of a caption and a
// value, and a footer with the date and time it was made.
#include "output/Report.h"

#include <QDateTime>
#include <functional>

namespace Report {

Template contactCard();
// The 24 values of the card from the contact editor's texts (textOf gives the trimmed text
// of the editor control of that name).
QStringList contactCardValues(const std::function<QString(const char *control)> &textOf);
// Fills the card; the PDF names row 22 "Zona di appartenenza:", paper and screen "Zona:".
void fillContactCard(Template &card, const QStringList &values, bool forPdf, const QDateTime &now);

}
