// The spreadsheet file, byte for byte, and the cells each record gives.
#include "archives/SchedaPassword.h"
#include "contacts/SchedaContatto.h"
#include "output/Foglio.h"
#include "text/TextHelpers.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {
// Everything before the header row: the Office markup that makes the table a worksheet.
QByteArray head(const QByteArray &worksheet)
{
    // Worksheet name spliced into x:Name; the head declares Windows-1252, matching the single-byte
    // characters in the expected rows, and ends by opening the table.
    return "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
           "xmlns=\"http://www.w3.org/TR/REC-html40\"><head><meta http-equiv=\"Content-Type\" "
           "content=\"text/html; charset=windows-1252\"><!--[if gte mso 9]><xml><x:ExcelWorkbook><x:ExcelWorksheets>"
           "<x:ExcelWorksheet><x:Name>"
           + worksheet
           + "</x:Name><x:WorksheetOptions><x:Selected/><x:Panes><x:Pane>"
             "<x:Number>1</x:Number><x:ActiveRow>3</x:ActiveRow></x:Pane></x:Panes>"
             "<x:ProtectContents>False</x:ProtectContents><x:ProtectObjects>False</x:ProtectObjects>"
             "<x:ProtectScenarios>False</x:ProtectScenarios></x:WorksheetOptions></x:ExcelWorksheet>"
             "</x:ExcelWorksheets></x:ExcelWorkbook></xml><![endif]--></head><body><table x:str>";
}

// Two columns whose header texts and widths appear in kHeader's cells.
const std::vector<SheetColumn> kTwo = {{"A", "Titolo", 400, true}, {"B", "Città", 250, false}};
// Header cells are bold and carry the column width; "à" is its single Windows-1252 byte.
const QByteArray kHeader = "<tr><td style=\"text-align: left; font-weight: bold;\" width=400>Titolo</td>"
                           "<td style=\"text-align: left; font-weight: bold;\" width=250>Citt\xE0</td></tr>";
const QByteArray kEnd = "</table></body></html>";

// A data row: both cells left-aligned, with no number format.
QByteArray row(const QByteArray &a, const QByteArray &b)
{
    return "<tr><td style=\"text-align: left;\">" + a + "</td><td style=\"text-align: left;\">" + b + "</td></tr>";
}
// A first cell in the text format of Excel and of LibreOffice, which neither reads as a formula.
QByteArray textRow(const QByteArray &a, const QByteArray &b)
{
    // Only the first cell takes the text format; the second cell stays plain, as in row().
    return "<tr><td style='text-align: left; mso-number-format:\"\\@\";' sdnum=\"1040;0;@\">" + a
           + "</td><td style=\"text-align: left;\">" + b + "</td></tr>";
}
}

class TestFoglio : public QObject
{
    Q_OBJECT
private slots:
    void wholeFile_data()
    {
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QByteArray>("body");
        // No records give the header row alone, with nothing between it and kEnd.
        QTest::newRow("no record") << QList<QStringList>{} << QByteArray();
        // Blanks around a value are trimmed (" Posta " gives "Posta"), an empty cell stays empty,
        // and "ù" becomes one byte.
        QTest::newRow("two records") << QList<QStringList>{{"Banca", "Cantù"}, {" Posta ", ""}}
                                     << row("Banca", "Cant\xF9") + row("Posta", "");
        // What a spreadsheet would read as markup is written as character references.
        QTest::newRow("markup typed by the user")
            << QList<QStringList>{{"<b>Banca</b> & \"Soci\"", "a</td><table>"}}
            << row("&lt;b&gt;Banca&lt;/b&gt; &amp; &quot;Soci&quot;", "a&lt;/td&gt;&lt;table&gt;");
        // "Ω" has no Windows-1252 byte and becomes "?", while "€" maps to its single byte.
        QTest::newRow("outside Windows-1252")
            << QList<QStringList>{{QStringLiteral("Ωmega €"), "ok"}} << row("?mega \x80", "ok");
    }
    void wholeFile()
    {
        QFETCH(QList<QStringList>, rows);
        QFETCH(QByteArray, body);
        // The rows are handed over as a vector built from the list.
        const QByteArray file = spreadsheet(QStringLiteral("Archivio Password"), kTwo, {rows.begin(), rows.end()});
        QCOMPARE(file, head("Archivio Password") + kHeader + body + kEnd);
        // The whole file is one line, with no carriage return or line feed anywhere.
        QVERIFY(!file.contains('\n') && !file.contains('\r'));
    }

    // Which cells go in the text format: those a spreadsheet would run as a formula, and digits
    // it would turn into a number that loses leading zeros or the digits past the fifteenth.
    // Every other cell is written as it always was.
    void textFormat_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("asText");
        QTest::newRow("formula") << "=1+1" << true;
        // Blanks are trimmed before the test, so " +39 02" starts with "+" and goes as text.
        QTest::newRow("plus") << " +39 02" << true;
        // A leading tab is trimmed as well, leaving "-2", which starts with a minus.
        QTest::newRow("minus after a tab") << "\t-2" << true;
        QTest::newRow("at") << "@SOMMA(A1)" << true;
        // A leading zero would be lost as a number, so eleven digits starting with 0 go as text.
        QTest::newRow("partita IVA") << "05622410016" << true;
        QTest::newRow("CAP, blanks around") << " 00184 " << true;
        // Sixteen digits pass the fifteen a number keeps, so the card number goes as text.
        QTest::newRow("card number, 16 digits") << "4111111111111111" << true;
        // Exactly fifteen digits with no leading zero stay a plain cell.
        QTest::newRow("15 digits") << "123456789012345" << false;
        QTest::newRow("plain number") << "123" << false;
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("decimal") << "0,5" << false;
        // Blanks inside make it not all digits, so it stays plain even with leading zeros.
        QTest::newRow("digits and blanks") << "0039 02 1234" << false;
        QTest::newRow("equals inside") << "a=b" << false;
        QTest::newRow("empty") << "" << false;
    }
    void textFormat()
    {
        QFETCH(QString, cell);
        QFETCH(bool, asText);
        // The expected bytes are the trimmed text in Latin-1; every case here is ASCII.
        const QByteArray written = trimBlanks(cell).toLatin1();
        QCOMPARE(spreadsheet(QStringLiteral("Archivio Password"), kTwo, {{cell, "x"}}),
                 head("Archivio Password") + kHeader + (asText ? textRow(written, "x") : row(written, "x")) + kEnd);
    }

    // LibreOffice Calc, where it is installed, opens every cell as the text typed: no formula
    // runs and no link is made, whatever character the cell starts with, and codes and card
    // numbers keep every digit. A plain number is still a number.
    void calcKeepsCellsAsTyped()
    {
        // Found on PATH; when it is missing the test is skipped, not failed.
        const QString calc = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (calc.isEmpty())
            QSKIP("LibreOffice is not installed (scripts/test installs it)");
        // Each first cell and what Calc makes of it: its kind and its text.
        const QList<std::pair<QString, QString>> cells = {
            {QStringLiteral("=HYPERLINK(\"http://example.invalid\";\"clicca\")"),
             QStringLiteral("string:=HYPERLINK(\"http://example.invalid\";\"clicca\")")},
            {QStringLiteral("=cmd|' /C calc'!A0"), QStringLiteral("string:=cmd|' /C calc'!A0")},
            {QStringLiteral("+1+2"), QStringLiteral("string:+1+2")},
            {QStringLiteral("-3+4"), QStringLiteral("string:-3+4")},
            {QStringLiteral("@SUM(1;2)"), QStringLiteral("string:@SUM(1;2)")},
            {QStringLiteral("\t=4+4"), QStringLiteral("string:=4+4")},
            {QStringLiteral("Caffè & <soci>"), QStringLiteral("string:Caffè & <soci>")},
            {QStringLiteral("05622410016"), QStringLiteral("string:05622410016")},
            {QStringLiteral("00184"), QStringLiteral("string:00184")},
            {QStringLiteral("4111111111111111"), QStringLiteral("string:4111111111111111")},
            {QStringLiteral("123"), QStringLiteral("float:123")},
        };
        std::vector<QStringList> rows;
        for (const auto &cell : cells)
            rows.push_back({cell.first, QStringLiteral("x")});
        // Sheet, profile and converted output all live in this folder, removed when it goes out of
        // scope.
        QTemporaryDir dir;
        QFile sheet(dir.filePath(QStringLiteral("Archivio_Password.xls")));
        QVERIFY(sheet.open(QIODevice::WriteOnly));
        sheet.write(spreadsheet(QStringLiteral("Archivio Password"), kTwo, rows));
        sheet.close();

        QProcess convert;
        // A fresh profile inside the temporary folder keeps the conversion off the user's own
        // profile; fods is the flat XML format read below.
        convert.start(calc, {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profilo")),
                             QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("fods"),
                             QStringLiteral("--outdir"), dir.path(), sheet.fileName()});
        // Waits up to two minutes for the headless conversion.
        QVERIFY(convert.waitForFinished(120000));
        QFile opened(dir.filePath(QStringLiteral("Archivio_Password.fods")));
        // If no output appeared, LibreOffice's error output becomes the failure message.
        QVERIFY2(opened.open(QIODevice::ReadOnly), convert.readAllStandardError().constData());

        // The first column of every row after the header, as Calc holds it.
        QStringList texts;
        QXmlStreamReader xml(&opened);
        // Reset at each row start, so only each row's first cell is examined.
        int column = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("table-row"))
                column = 0;
            if (!xml.isStartElement() || xml.name() != QLatin1String("table-cell"))
                continue;
            if (column++ != 0)
                continue;
            // A formula attribute would mean Calc turned the cell into a formula; the texts read
            // so far identify where.
            QVERIFY2(!xml.attributes().hasAttribute(QStringLiteral("table:formula")), qPrintable(texts.join(u'|')));
            const QString kind = xml.attributes().value(QStringLiteral("office:value-type")).toString();
            QString text;
            // Reads to the cell's end tag, joining its non-blank text and failing if a link
            // element appears inside it.
            while (!(xml.isEndElement() && xml.name() == QLatin1String("table-cell"))) {
                xml.readNext();
                QVERIFY2(!(xml.isStartElement() && xml.name() == QLatin1String("a")), "a link was made");
                if (xml.isCharacters() && !xml.isWhitespace())
                    text += xml.text();
            }
            // Cells without a value type, such as empty ones, are left out of the list.
            if (!kind.isEmpty())
                texts.append(kind + u':' + text);
        }
        // The header row's first cell comes first, then each row's expected kind and text in
        // order.
        QStringList expected{QStringLiteral("string:Titolo")};
        for (const auto &cell : cells)
            expected.append(cell.second);
        QCOMPARE(texts, expected);
    }

    void columnsOfBothTables()
    {
        // Fourteen password columns and twenty-five contact columns.
        QCOMPARE(sheetColumns<TSchedaPassword>().size(), size_t(14));
        QCOMPARE(sheetColumns<TSchedaContatto>().size(), size_t(25));
        // A column can carry a sheet header distinct from its grid header.
        QCOMPARE(sheetColumns<TSchedaContatto>()[2].header, "Comune di nascita");
        QCOMPARE(sheetColumns<TSchedaContatto>()[2].gridHeader, "Comune / Stato estero di nascita");
        TSchedaPassword password;
        password.setText(TSchedaPassword::Titolo, QStringLiteral("  Banca "));
        password.setText(TSchedaPassword::Tel, QStringLiteral("02 123"));
        password.setText(TSchedaPassword::Note, QStringLiteral("non esportata"));
        // Text is trimmed, the first cell is the title, the last is Tel, and Note is not among the
        // cells.
        const QStringList cells = sheetRow(password);
        QCOMPARE(cells.size(), 14);
        QCOMPARE(cells.first(), QStringLiteral("Banca"));
        QCOMPARE(cells.last(), QStringLiteral("02 123"));
        QVERIFY(!cells.contains(QStringLiteral("non esportata")));
    }

    // Town and province joined by one blank; without a province the cell has no trailing blank.
    void joinedColumns_data()
    {
        QTest::addColumn<QString>("town");
        QTest::addColumn<QString>("province");
        QTest::addColumn<QString>("cell");
        QTest::newRow("both") << "Roma"
                              << "RM"
                              << "Roma RM";
        QTest::newRow("no province") << "Roma"
                                     << ""
                                     << "Roma";
        QTest::newRow("no town") << ""
                                 << "MI"
                                 << "MI";
    }
    void joinedColumns()
    {
        QFETCH(QString, town);
        QFETCH(QString, province);
        QFETCH(QString, cell);
        TSchedaContatto contact;
        // The same town and province go into birth and residence, so cells 2 and 5 must both hold
        // the joined text.
        contact.setText(TSchedaContatto::ComuneNasc, town);
        contact.setText(TSchedaContatto::ProvNasc, province);
        contact.setText(TSchedaContatto::ComuneRes, town);
        contact.setText(TSchedaContatto::ProvRes, province);
        const QStringList cells = sheetRow(contact);
        QCOMPARE(cells.size(), 25);
        QCOMPARE(cells.at(2), cell);
        QCOMPARE(cells.at(5), cell);
    }
};

// No application object is needed, since only functions and records are tested.
QTEST_APPLESS_MAIN(TestFoglio)
#include "tst_Foglio.moc"
