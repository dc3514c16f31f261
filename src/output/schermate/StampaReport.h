#pragma once
// Output of prepared reports: painted through one QPainter path onto any paged device, so the
// printed, previewed and PDF pages are the same pages.
#include "output/Report.h"

class QPagedPaintDevice;
class QWidget;

namespace ReportOutput {
// Paints every page onto the device (a printer or a PDF writer), the page layout set from
// the report. Throws when the device cannot be painted on.
void paint(const Report::Prepared &pages, QPagedPaintDevice *device);
// The print dialog, with the system's default printer chosen; cancelled, nothing is printed
// and nothing is said.
void print(QWidget *parent, const Report::Prepared &pages);
// The pages in a preview window at 100 %: print, zoom, full screen and close, nothing else.
void preview(QWidget *parent, const Report::Prepared &pages);
// Writes the pages as a PDF file, whole or not at all and readable by its owner only (see
// writeWholeFile); throws with the reason.
void exportPdf(const Report::Prepared &pages, const QString &path);
// A list's lines under its title, on the list-summary report, through the print dialog (the
// result lists' print).
void printList(QWidget *parent, const QString &title, const QStringList &lines);
}

// Test seam: while started, no print dialog is built; the next answer prints to the PDF file
// it names, or cancels (an empty answer, or none queued).
namespace PrintSeam {
void start();
void stop();
void queueAnswer(const QString &pdfPath);
int dialogs();  // how many print dialogs were asked for
}
