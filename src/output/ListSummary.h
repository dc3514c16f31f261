#pragma once
// The report templates of the program and how each is filled.
#include "output/Report.h"

namespace Report {

// The list-summary report the four result lists print: a grey title bar, the list in a
// monospaced block that runs over as many landscape pages as it needs, a grey footer with
// the date of printing.
Template listSummary();
// Puts the title and the list's lines in it, the block as tall as its lines.
void fillListSummary(Template &report, const QString &title, const QStringList &lines);

// The recovery code's card: a framed block at the top of a portrait page with the code in large
// monospaced type, the advice that goes with it and the date of printing.
Template recoveryCodeCard();
void fillRecoveryCodeCard(Template &report, const QString &code, const QString &advice);

}
