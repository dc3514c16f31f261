// Laying out the list-summary report: bands stacking, the list block running over pages
// whole lines at a time, the footer after the last line, and texts printed literally.
#include "output/ListSummary.h"

#include <QTest>

using namespace Report;

namespace {
const QDate kToday(2025, 3, 15);

// The lines of the text object of that name, page by page.
QList<QStringList> linesOf(const Prepared &prepared, const QString &name)
{
    QList<QStringList> pages;
    for (const PreparedPage &page : prepared.pages) {
        QStringList lines;
        for (const Placed &item : page.items)
            if (item.object->name == name)
                lines += item.lines;
        pages << lines;
    }
    return pages;
}

const Placed *itemOf(const PreparedPage &page, const QString &name)
{
    for (const Placed &item : page.items)
        if (item.object->name == name)
            return &item;
    return nullptr;
}

QStringList numbered(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("riga %1").arg(i);
    return lines;
}
}

class TestReport : public QObject
{
    Q_OBJECT
private slots:
    void listSummaryPages_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("pages");
        QTest::newRow("empty list") << 0 << 1;
        QTest::newRow("one line") << 1 << 1;
        QTest::newRow("a page full") << 50 << 1;
        QTest::newRow("100 lines run onto a second page") << 100 << 2;
        QTest::newRow("1,000 lines") << 1000 << 18;
    }
    void listSummaryPages()
    {
        QFETCH(int, count);
        QFETCH(int, pages);
        Template report = listSummary();
        fillListSummary(report, QStringLiteral("Riepilogo password scadute"), numbered(count));
        const Prepared prepared = report.prepare(kToday);

        QCOMPARE(int(prepared.pages.size()), pages);
        QVERIFY(prepared.landscape);
        // The title once, on the first page only; the footer once, after the last line.
        QCOMPARE(linesOf(prepared, QStringLiteral("txtTitolo")).first(), QStringList{"Riepilogo password scadute"});
        for (int page = 1; page < pages; ++page)
            QVERIFY(!itemOf(prepared.pages[page], QStringLiteral("txtTitolo")));
        const Placed *footer = itemOf(prepared.pages.back(), QStringLiteral("txtPagina"));
        QVERIFY(footer);
        QCOMPARE(footer->lines, QStringList{"Stampa eseguita in data 15/03/2025"});
        // Every line once, in order, none cut across pages, none below the printable area.
        QStringList all;
        const double height = report.printableSize().height();
        double lastBottom = 0;
        for (const PreparedPage &page : prepared.pages)
            for (const Placed &item : page.items) {
                QVERIFY2(item.rect.bottom() <= height + 0.01, qPrintable(item.object->name));
                if (item.object->name == QLatin1String("txtRiepilogo")) {
                    all += item.lines;
                    QCOMPARE(item.rect.height(), item.lines.size() * 12.822);
                    if (&page == &prepared.pages.back())
                        lastBottom = item.rect.bottom();
                }
            }
        QCOMPARE(all, numbered(count));
        if (count > 0)
            QVERIFY(footer->rect.top() >= lastBottom);
    }

    // Whatever the user typed prints as typed: only the footer knows "[DATE]".
    void textsPrintLiterally()
    {
        Template report = listSummary();
        fillListSummary(report, QStringLiteral("[DATE] titolo"), {QStringLiteral("Banca [DATE] 100% <b>x</b>")});
        const Prepared prepared = report.prepare(kToday);
        QCOMPARE(linesOf(prepared, QStringLiteral("txtTitolo")).first(), QStringList{"[DATE] titolo"});
        QCOMPARE(linesOf(prepared, QStringLiteral("txtRiepilogo")).first(), QStringList{"Banca [DATE] 100% <b>x</b>"});
    }

    // An empty list keeps a block 10 units high between title and footer.
    void anEmptyListKeepsItsBlock()
    {
        Template report = listSummary();
        fillListSummary(report, QStringLiteral("Riepilogo contatti"), {});
        const Prepared prepared = report.prepare(kToday);
        const Placed *footer = itemOf(prepared.pages.front(), QStringLiteral("txtPagina"));
        QVERIFY(footer);
        QCOMPARE(footer->rect.top(), mm(8) + 10 + mm(2));
    }

    void aMissingObjectIsAFault()
    {
        Template report = listSummary();
        QVERIFY_THROWS_EXCEPTION(std::logic_error, report.findObject(QStringLiteral("txtInesistente")));
    }
};

QTEST_APPLESS_MAIN(TestReport)
#include "tst_Report.moc"
