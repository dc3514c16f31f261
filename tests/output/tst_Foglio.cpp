// The spreadsheet file, byte for byte, and the cells each record gives.
#include "output/Foglio.h"

#include <QTest>

namespace {
// Everything before the header row: the Office markup that makes the table a worksheet.
QByteArray head(const QByteArray &worksheet)
{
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

const std::vector<SheetColumn> kTwo = {{"A", "Titolo", 400, true}, {"B", "Città", 250, false}};
const QByteArray kHeader = "<tr><td style=\"text-align: left; font-weight: bold;\" width=400>Titolo</td>"
                           "<td style=\"text-align: left; font-weight: bold;\" width=250>Citt\xE0</td></tr>";
const QByteArray kEnd = "</table></body></html>";

QByteArray row(const QByteArray &a, const QByteArray &b)
{
    return "<tr><td style=\"text-align: left;\">" + a + "</td><td style=\"text-align: left;\">" + b + "</td></tr>";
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
        QTest::newRow("no record") << QList<QStringList>{} << QByteArray();
        QTest::newRow("two records") << QList<QStringList>{{"Banca", "Cantù"}, {" Posta ", ""}}
                                     << row("Banca", "Cant\xF9") + row("Posta", "");
        // What a spreadsheet would read as markup is written as character references.
        QTest::newRow("markup typed by the user")
            << QList<QStringList>{{"<b>Banca</b> & \"Soci\"", "a</td><table>"}}
            << row("&lt;b&gt;Banca&lt;/b&gt; &amp; &quot;Soci&quot;", "a&lt;/td&gt;&lt;table&gt;");
        QTest::newRow("outside Windows-1252")
            << QList<QStringList>{{QStringLiteral("Ωmega €"), "ok"}} << row("?mega \x80", "ok");
    }
    void wholeFile()
    {
        QFETCH(QList<QStringList>, rows);
        QFETCH(QByteArray, body);
        const QByteArray file = spreadsheet(QStringLiteral("Archivio Password"), kTwo, {rows.begin(), rows.end()});
        QCOMPARE(file, head("Archivio Password") + kHeader + body + kEnd);
        QVERIFY(!file.contains('\n') && !file.contains('\r'));
    }

    void columnsOfBothTables()
    {
        QCOMPARE(passwordSheetColumns().size(), size_t(14));
        QCOMPARE(contactSheetColumns().size(), size_t(25));
        QCOMPARE(contactSheetColumns()[2].header, "Comune di nascita");
        QCOMPARE(contactSheetColumns()[2].gridHeader, "Comune / Stato estero di nascita");
        TSchedaPassword password;
        password.setText(TSchedaPassword::Titolo, QStringLiteral("  Banca "));
        password.setText(TSchedaPassword::Tel, QStringLiteral("02 123"));
        password.setText(TSchedaPassword::Note, QStringLiteral("non esportata"));
        const QStringList cells = passwordSheetRow(password);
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
        contact.setText(TSchedaContatto::ComuneNasc, town);
        contact.setText(TSchedaContatto::ProvNasc, province);
        contact.setText(TSchedaContatto::ComuneRes, town);
        contact.setText(TSchedaContatto::ProvRes, province);
        const QStringList cells = contactSheetRow(contact);
        QCOMPARE(cells.size(), 25);
        QCOMPARE(cells.at(2), cell);
        QCOMPARE(cells.at(5), cell);
    }
};

QTEST_APPLESS_MAIN(TestFoglio)
#include "tst_Foglio.moc"
