#include "output/schermate/StampaReport.h"

#include "output/ListSummary.h"
#include "text/Date.h"
#include "system/WholeFile.h"
#include "ui/SeamRecord.h"
#include "ui/Artwork.h"
#include "ui/Creatore.h"
#include "ui/Guarded.h"
#include "ui/Modale.h"
#include "ui/Nascondibile.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QScrollBar>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QToolBar>

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <stdexcept>

namespace {
SeamRecord<QString, QString> g_seam;  // shows the print dialog's document titles

QColor colourOf(Report::Argb argb) { return QColor::fromRgba(argb); }

// Room between a text and the sides of its box, the same for a caption on its band and for a
// value: 1 mm, in report units.
constexpr double kInset = 96 / 25.4;

void drawText(QPainter &painter, const Report::Placed &item, const QRectF &box, double scale)
{
    const Report::TextStyle &style = item.object->style;
    if (style.fill)
        painter.fillRect(box, colourOf(*style.fill));
    const QRectF rect = box.adjusted(kInset * scale, 0, -kInset * scale, 0);
    QFont font = uiFont(style.family, 10, style.bold);
    font.setPointSizeF(style.points);
    painter.setFont(font);
    painter.setPen(colourOf(style.colour));
    const int horizontal = style.align == Report::Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft;
    painter.save();
    painter.setClipRect(box);  // a value longer than its box is cut at its edge
    if (item.lineHeight > 0) {
        // One line under the other, each centred in its own height: placed by its baseline,
        // which spares a text layout per line of a list of thousands.
        const QFontMetricsF metrics(painter.font(), painter.device());
        const double lineHeight = item.lineHeight * scale;
        const double baseline = (lineHeight - metrics.height()) / 2 + metrics.ascent();
        for (qsizetype i = 0; i < item.lines.size(); ++i) {
            const QString &line = item.lines.at(i);
            const double left = style.align == Report::Align::Centre
                                    ? rect.left() + (rect.width() - metrics.horizontalAdvance(line)) / 2
                                    : rect.left();
            painter.drawText(QPointF(left, rect.top() + i * lineHeight + baseline), line);
        }
    } else {
        const int vertical = style.centredVertically ? Qt::AlignVCenter : Qt::AlignTop;
        const int wrap = style.wordWrap ? Qt::TextWordWrap : 0;
        painter.drawText(rect, horizontal | vertical | wrap, item.lines.join(u'\n'));
    }
    painter.restore();
}

void drawItem(QPainter &painter, const Report::Placed &item, double scale)
{
    const QRectF rect(item.rect.left() * scale, item.rect.top() * scale, item.rect.width() * scale,
                      item.rect.height() * scale);
    switch (item.object->kind) {
    case Report::Kind::Text: drawText(painter, item, rect, scale); break;
    case Report::Kind::Line:
        painter.setPen(QPen(colourOf(item.object->colour), 0));
        painter.drawLine(rect.topLeft(), rect.topRight());
        break;
    case Report::Kind::Box:
        if (item.object->fill)
            painter.fillRect(rect, colourOf(*item.object->fill));
        painter.setPen(QPen(colourOf(item.object->colour), 0));
        painter.drawRect(rect);
        break;
    case Report::Kind::Picture: {
        // The picture keeps its proportions, as large as its box allows and centred in it.
        QImage image;
        image.loadFromData(item.object->png, "PNG");
        if (image.isNull())
            break;
        QSizeF size = image.size();
        size.scale(rect.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRectF(rect.center() - QPointF(size.width() / 2, size.height() / 2), size), image);
        break;
    }
    case Report::Kind::Band: break;
    }
}

// The document's XMP metadata: the card's name as its title and subject, the program as its
// author and the tool that made it.
QByteArray xmpMetadata(const QString &title)
{
    const QString name = title.toHtmlEscaped();
    const QString maker = Creatore::name.toHtmlEscaped();
    return QStringLiteral(
               "<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
               "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
               "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
               "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">"
               "<dc:format>application/pdf</dc:format>"
               "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>"
               "<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:description>"
               "<dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>"
               "<xmp:CreatorTool>%2</xmp:CreatorTool><pdf:Producer>%2</pdf:Producer>"
               "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>")
        .arg(name, maker)
        .toUtf8();
}

QPageLayout layoutOf(const Report::Prepared &pages)
{
    return QPageLayout(QPageSize(QPageSize::A4), pages.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       pages.marginsMm, QPageLayout::Millimeter);
}

// The system's default printer, the document named and laid out as the report.
void setUpPrinter(QPrinter &printer, const Report::Prepared &pages)
{
    printer.setDocName(pages.title);
    printer.setPageLayout(layoutOf(pages));
}

// The preview window of the cards: the pages as they will print, at 100 %, with print, zoom,
// full screen and close only.
class CardPreview : public Nascondibile<QPrintPreviewDialog>
{
public:
    CardPreview(QPrinter *printer, QWidget *parent) : Nascondibile<QPrintPreviewDialog>(printer, parent)
    {
        setWindowTitle(QStringLiteral(" Anteprima di stampa"));
        resize(900, 940);
        QToolBar *tools = findChild<QToolBar *>();
        if (!tools)
            return;
        // Qt's own toolbar: fit width, fit page | zoom box, zoom out, zoom in | orientation |
        // page moves | page modes | page setup, print. The orientation and the page setup would
        // change the card; the rest has nothing to do on one page.
        const QList<QAction *> actions = tools->actions();
        const qsizetype zoom = actions.indexOf(findChild<QAction *>(QStringLiteral("fitPageAction"))) + 2;
        for (qsizetype i = 0; i < actions.size(); ++i) {
            const bool kept = i < zoom + 3 || i == actions.size() - 1;
            actions[i]->setVisible(kept);
        }
        tools->addSeparator();
        QAction *fullScreen = tools->addAction(QStringLiteral("Schermo intero"));
        fullScreen->setObjectName(QStringLiteral("fullScreenAction"));
        fullScreen->setCheckable(true);
        connect(fullScreen, &QAction::toggled, this, [this](bool on) { on ? showFullScreen() : showNormal(); });
        QAction *close = tools->addAction(QStringLiteral("Chiudi"));
        close->setObjectName(QStringLiteral("closeAction"));
        connect(close, &QAction::triggered, this, &QDialog::reject);
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QPrintPreviewDialog::showEvent(event);
        if (auto *pages = findChild<QPrintPreviewWidget *>()) {
            pages->setZoomMode(QPrintPreviewWidget::CustomZoom);
            pages->setZoomFactor(1.0);
            pages->updatePreview();  // the toolbar's zoom box follows
            for (const char *fit : {"fitWidthAction", "fitPageAction"})
                if (auto *action = findChild<QAction *>(QLatin1String(fit)))
                    action->setChecked(false);
            // The top of the card first, where its title is.
            if (auto *view = pages->findChild<QAbstractScrollArea *>())
                view->verticalScrollBar()->setValue(0);
        }
    }
};
}

namespace ReportOutput {
void paint(const Report::Prepared &pages, QPagedPaintDevice *device)
{
    device->setPageLayout(layoutOf(pages));
    QPainter painter;
    if (!painter.begin(device))
        throw std::runtime_error(
            "Impossibile avviare la stampa: la stampante o il file di destinazione non sono disponibili.");
    // Report units are 1/96 inch; the painter draws in the device's own resolution, with the
    // origin at the top-left corner of the printable area.
    const double scale = device->logicalDpiX() / 96.0;
    for (size_t page = 0; page < pages.pages.size(); ++page) {
        if (page > 0 && !device->newPage())
            throw std::runtime_error("Impossibile aggiungere una pagina alla stampa.");
        for (const Report::Placed &item : pages.pages[page].items)
            drawItem(painter, item, scale);
    }
    if (!painter.end())
        throw std::runtime_error("La stampa non è stata completata.");
}

void print(QWidget *parent, const Report::Prepared &pages)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, pages);
    if (g_seam.recording) {
        g_seam.shown.append(pages.title);
        const QString answer = g_seam.next();
        if (answer.isEmpty())
            return;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(answer);
    } else {
        Nascondibile<QPrintDialog> dialog(&printer, parent);
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    paint(pages, &printer);
}

void preview(QWidget *parent, const Report::Prepared &pages)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, pages);
    CardPreview window(&printer, parent);
    QObject::connect(&window, &QPrintPreviewDialog::paintRequested, &window,
                     [&pages, &window](QPrinter *target) { guarded(&window, [&] { paint(pages, target); }); });
    showModal(&window);
}

void exportPdf(const Report::Prepared &pages, const QString &path)
{
    writeWholeFile(path, [&pages](QIODevice &file) {
        // Qt 6.4 writes the title and the creator into the document's information; the subject
        // and the author go into its XMP metadata. It has no compression or viewer settings.
        QPdfWriter writer(&file);
        writer.setTitle(pages.title);
        writer.setCreator(Creatore::name);
        writer.setDocumentXmpMetadata(xmpMetadata(pages.title));
        writer.setResolution(300);
        paint(pages, &writer);
        return true;
    });
}
}

namespace PrintSeam {
void start() { g_seam.start(); }
void stop() { g_seam.stop(); }
void queueAnswer(const QString &pdfPath) { g_seam.answers.enqueue(pdfPath); }
int dialogs() { return int(g_seam.shown.size()); }
}

void ReportOutput::printList(QWidget *parent, const QString &title, const QStringList &lines)
{
    Report::Template report = Report::listSummary();
    Report::fillListSummary(report, title, lines);
    print(parent, report.prepare(today()));
}
