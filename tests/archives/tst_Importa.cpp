// Import of the CSV files that other password keepers and browsers export, read back from the
// new archive's bytes.
#include "ArchiviFixture.h"

#include "archives/schermate/ArchivioPassword.h"
#include "archives/schermate/Importa.h"
#include "text/Date.h"
#include "shell/Sessione.h"
#include "shell/schermate/Avvio.h"
#include "ui/FileChooser.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QProgressBar>
#include <QStringEncoder>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <sys/stat.h>

namespace {
using Rows = QList<QStringList>;  // Titolo, URL, Utente, Password, Note, Descrizione, Creazione, Avvisi

// These are the seven fields archiveRows reads by default, in the order of Rows. Avvisi appears
// only in the preview and is never stored, so the tests drop it before comparing.
const std::vector<TSchedaPassword::Campo> kStored = {
    TSchedaPassword::Titolo, TSchedaPassword::URL,         TSchedaPassword::Utente,   TSchedaPassword::Password,
    TSchedaPassword::Note,   TSchedaPassword::Descrizione, TSchedaPassword::Creazione};

// Reads the archive as back-to-back records of TSchedaPassword::Size bytes each. A tail shorter
// than one record is ignored, so a file of two records plus 5 bytes gives two rows.
Rows archiveRows(const QString &path, const std::vector<TSchedaPassword::Campo> &fields = kStored)
{
    QFile file(path);
    // A file that cannot be opened gives an empty list, which differs from any non-empty expected
    // Rows.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    Rows rows;
    // The loop condition stops before a partial record, so mid never returns fewer bytes than one
    // record.
    for (qsizetype at = 0; at + TSchedaPassword::Size <= bytes.size(); at += TSchedaPassword::Size) {
        const auto record = recordFrom<TSchedaPassword>(bytes.mid(at, TSchedaPassword::Size));
        QStringList row;
        for (const auto field : fields)
            row << record.text(field);
        rows << row;
    }
    return rows;
}

// The screen as the main menu opens it, with the file chosen through Sfoglia.
void onImportScreen(TestProgram &program, const QString &csv, const std::function<void(TfrmImporta &)> &work)
{
    // The answer must be queued before the handler clicks Sfoglia, so that the chooser returns
    // this path without showing anything. An empty path makes it return nothing.
    FileChooserSeam::queueAnswer(csv);
    bool shown = false;
    ModalSeam::push([&](QDialog *dialog) {
        // The cast gives null for any other dialog, and QVERIFY then leaves the handler before
        // work runs.
        auto *screen = qobject_cast<TfrmImporta *>(dialog);
        QVERIFY(screen);
        shown = true;
        pointerClick(screen->btnSfoglia);
        work(*screen);
    });
    // The main menu must be visible for the press on imgImporta to reach it.
    program.set().frmAvvio->show();
    pressControl(program.set().frmAvvio, QStringLiteral("imgImporta"));
    // Without this flag, a dialog that never opened would leave every check inside work unrun, and
    // the test would still pass.
    QVERIFY(shown);
    QCOMPARE(FileChooserSeam::shown().last(), QStringLiteral("Scegli il file CSV da importare"));
}

void importAs(TfrmImporta &screen, const QString &name)
{
    // The screen already proposes a name taken from the file, so it is cleared before typing,
    // otherwise the new text would be added to it.
    screen.txtArchivio->clear();
    typeText(screen.txtArchivio, name);
    pointerClick(screen.btnImporta);
}

// 51 characters are one more than the archive keeps for a user name. The tests expect it cut to
// 50, with a warning.
const QString kLong51 = QString(51, u'u');
const QString kDeleteQuestion = QStringLiteral("Il file CSV contiene le password in chiaro. Eliminarlo?");
QString openQuestion(const QString &name) { return QStringLiteral("Aprire ora l'archivio «%1»?").arg(name); }

QList<ShownBox> confirmations(const QList<ShownBox> &boxes)
{
    // Keeps only the Confirmation boxes, in the order they were shown, so warnings and information
    // boxes do not shift the compared list.
    QList<ShownBox> asked;
    std::copy_if(boxes.begin(), boxes.end(), std::back_inserter(asked),
                 [](const ShownBox &box) { return box.kind == BoxKind::Confirmation; });
    return asked;
}

QByteArray utf16(const QString &text, QStringConverter::Encoding encoding)
{
    // A byte-order mark is written first, so the reader can tell the two UTF-16 byte orders apart.
    return QStringEncoder(encoding, QStringConverter::Flag::WriteBom)(text);
}

// Chrome's export: name, url, username, password.
QByteArray chrome(const QByteArray &rows) { return "name,url,username,password\n" + rows; }

// The values of the progress bar each time the events ran while it was shown.
class ProgressWatch
{
public:
    // A zero-interval timer fires only when the event loop runs, so m_seen fills only if the
    // import lets events through while it works. The lambda holds the screen by reference, so the
    // watch must not outlive the screen.
    explicit ProgressWatch(TfrmImporta &screen)
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this, &screen] {
            if (screen.prgAvanzamento->isVisible())
                m_seen << screen.prgAvanzamento->value();
        });
        m_timer.start();
    }
    // True when the bar was seen on its way: neither empty nor full.
    bool sawItMove() const
    {
        // 0 counts as empty and 1000 as full, so only values strictly between them show progress.
        return std::any_of(m_seen.begin(), m_seen.end(), [](int value) { return value > 0 && value < 1000; });
    }

private:
    QTimer m_timer;
    QList<int> m_seen;
};
}

class TestImporta : public QObject
{
    Q_OBJECT
private slots:
    // One real export per format: what the preview shows, what the archive holds.
    void importsEachFormat_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("format");
        QTest::addColumn<Rows>("rows");

        // Doubled quotes become one quote, and commas and line breaks inside quotes stay in the
        // value. Notes get CR LF line ends with a TOTP line added, Group becomes Descrizione, and
        // Created becomes Creazione as dd/MM/yyyy. Empty fields in the second login stay empty.
        QTest::newRow("KeePassXC: quotes, commas, line breaks")
            << QByteArray("\"Group\",\"Title\",\"Username\",\"Password\",\"URL\",\"Notes\",\"TOTP\",\"Icon\","
                          "\"Last Modified\",\"Created\"\n"
                          "\"Root/Banca\",\"Banca, conto \"\"casa\"\"\",\"mario.rossi\",\"p,a\"\"ss\",\"https://"
                          "banca.example.it\",\"Prima riga\nSeconda riga\",\"otpauth://totp/x?secret=ABC\",\"0\","
                          "\"2024-02-01T10:00:00Z\",\"2023-05-17T12:00:00Z\"\n"
                          "\"Root\",\"Senza note\",\"anna\",\"x\",\"\",\"\",\"\",\"0\",\"\",\"\"\n")
            << "KeePassXC"
            << Rows{{"Banca, conto \"casa\"", "https://banca.example.it", "mario.rossi", "p,a\"ss",
                     "Prima riga\r\nSeconda riga\r\nTOTP: otpauth://totp/x?secret=ABC", "Root/Banca", "17/05/2023", ""},
                    {"Senza note", "", "anna", "x", "", "Root", "", ""}};
        // Only items of type login are kept, and the note and card are counted in the format
        // label. A letter the archive cannot hold is stored as '?', with a warning. The fields
        // column is added to the notes after the TOTP line, and the 51-character user name is cut
        // to 50.
        QTest::newRow("Bitwarden: other items left out, a long name, a Polish letter")
            << QByteArray("folder,favorite,type,name,notes,fields,reprompt,login_uri,login_username,login_password,"
                          "login_totp\n"
                          "Lavoro,,login,Posta aziendale,,,0,https://mail.example.com,anna@example.com,S3gret0!,\n"
                          ",,note,Nota sicura,testo segreto,,0,,,,\n"
                          ",1,login,\xC5\xBB"
                          "abka,\"Note\nsu due righe\",\"PIN: 1234\",0,https://zabka.example.pl,"
                          "anna,x,JBSWY3DPEHPK3PXP\n"
                          "Personale,,card,Carta,,,0,,,,\n"
                          ",,login,Lungo,,,0,https://example.org,"
                          + kLong51.toUtf8() + ",pw,\n")
            << "Bitwarden, 2 voci non di accesso escluse"
            << Rows{{"Posta aziendale", "https://mail.example.com", "anna@example.com", "S3gret0!", "", "Lavoro", "",
                     ""},
                    {"?abka", "https://zabka.example.pl", "anna", "x",
                     "Note\r\nsu due righe\r\nTOTP: JBSWY3DPEHPK3PXP\r\nPIN: 1234", "", "",
                     "Caratteri non rappresentabili in Titolo"},
                    {"Lungo", "https://example.org", kLong51.left(50), "pw", "", "", "", "Nome utente troppo lungo"}};
        // Firefox has no title column, so the title is the URL's host, without scheme, port or
        // path. Creazione comes from timePasswordChanged and not from timeCreated, and the
        // non-ASCII letters survive UTF-8 decoding.
        QTest::newRow("Firefox: the site's host, accents and the euro, CR LF")
            << QByteArray(
                   "\"url\",\"username\",\"password\",\"httpRealm\",\"formActionOrigin\",\"guid\","
                   "\"timeCreated\",\"timeLastUsed\",\"timePasswordChanged\"\r\n"
                   "\"https://www.caff\xC3\xA8.example.it:8443/login\",\"gi\xC3\xB2\",\"p\xC3\xA4ss\xE2\x82\xAC\","
                   "\"\",\"https://www.caff\xC3\xA8.example.it\",\"{a1}\",\"1600000000000\",\"1700000000000\","
                   "\"1700049600000\"\r\n")
            << "Firefox"
            << Rows{{"www.caffè.example.it", "https://www.caffè.example.it:8443/login", "giò", "päss€", "", "",
                     "15/11/2023", ""}};
        // The byte-order mark is skipped, so the first header is still recognised as name. The
        // spaces around the password are kept, and an empty name falls back to the URL's host.
        QTest::newRow("Chrome: a byte-order mark, CR LF, blanks kept, no name")
            << QByteArray("\xEF\xBB\xBFname,url,username,password,note\r\n"
                          "example.com,https://example.com/,luca,\"a\"\"b,c\",\r\n"
                          ",https://senza-nome.example.net/x,u2, spazi ,\"riga1\r\nriga2\"\r\n")
            << "Chrome / Edge"
            << Rows{{"example.com", "https://example.com/", "luca", "a\"b,c", "", "", "", ""},
                    {"senza-nome.example.net", "https://senza-nome.example.net/x", "u2", " spazi ", "riga1\r\nriga2",
                     "", "", ""}};
        // The separator is taken to be the semicolon, and bytes that are not valid UTF-8 are read
        // as Windows-1252, which gives the è and the € in the expected row.
        QTest::newRow("Chrome saved again by a spreadsheet: semicolons, Windows-1252")
            << QByteArray("name;url;username;password\r\n"
                          "caff\xE8.example;https://caff\xE8.example/;\x80uro;\"a;b\"\r\n")
            << "Chrome / Edge" << Rows{{"caffè.example", "https://caffè.example/", "€uro", "a;b", "", "", "", ""}};
    }
    void importsEachFormat()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QString, format);
        QFETCH(Rows, rows);
        TestProgram program;
        const QString source = program.path(QStringLiteral("esportate.csv"));
        program.writeFile(QStringLiteral("esportate.csv"), csv);
        // Counts the logins with a warning; each has a text cut to fit, and their number appears
        // in the first confirmation.
        int marked = 0;
        for (const QStringList &row : rows)
            marked += row.last().isEmpty() ? 0 : 1;

        onImportScreen(program, source, [&](TfrmImporta &screen) {
            QCOMPARE(screen.lblFormato->text(), format);
            const QAbstractItemModel *preview = screen.grdAnteprima->model();
            QCOMPARE(preview->rowCount(), rows.size());
            for (int r = 0; r < rows.size(); ++r) {
                // The preview still shows the letter the archive stores as '?', so the expected
                // title gets it back before comparing.
                QCOMPARE(preview->index(r, 0).data().toString(), QString(rows[r][0]).replace(u'?', QChar(0x17B)));
                // The password column shows dots only, so the real password never appears in it.
                QCOMPARE(preview->index(r, 3).data().toString().contains(rows[r][3]), false);  // dots only
                QCOMPARE(preview->index(r, 6).data().toString(), rows[r][6]);
                // Preview column 9 holds the warnings, which are the eighth value of each expected
                // row.
                QCOMPARE(preview->index(r, 9).data().toString(), rows[r][7]);  // the warnings
                // The file gives no expiry date nor holder: every login takes those below.
                QCOMPARE(preview->index(r, 7).data().toString(), dateText(today().addYears(1)));
                QCOMPARE(preview->index(r, 8).data().toString(), QStringLiteral("esportate"));
            }
            // The proposed name is the CSV file's name without its extension.
            QCOMPARE(screen.txtArchivio->text(), QStringLiteral("esportate"));  // proposed from the file
            // Tab and Shift+Tab leave the preview; the arrows move inside it.
            screen.grdAnteprima->setFocus();
            QTest::keyClick(screen.grdAnteprima, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), screen.txtScadenza);
            screen.grdAnteprima->setFocus();
            QTest::keyClick(screen.grdAnteprima, Qt::Key_Tab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), screen.txtFile);
            // A name other than the proposed one shows which name the holder is taken from.
            importAs(screen, QStringLiteral("Importate"));
        });

        QList<ShownBox> expected;
        if (marked > 0)
            expected << ShownBox{BoxKind::Confirmation,
                                 QStringLiteral("%1 schede contengono testi che non entrano nei campi dell'archivio: "
                                                "importarle comunque, tagliando i testi?")
                                     .arg(marked)};
        expected << ShownBox{BoxKind::Information,
                             QStringLiteral("Importate %1 schede nell'archivio «Importate».").arg(rows.size())};
        // Exactly one login uses the singular wording.
        if (rows.size() == 1)
            expected.last().text = QStringLiteral("Importata 1 scheda nell'archivio «Importate».");
        expected << ShownBox{BoxKind::Confirmation, kDeleteQuestion}
                 << ShownBox{BoxKind::Confirmation, openQuestion(QStringLiteral("Importate"))};
        QCOMPARE(program.boxes(), expected);
        // No answer was queued, and the file is gone, so the delete question was taken as Sì.
        QVERIFY(!QFile::exists(source));  // Sì
        Rows stored;
        // The loop copies each row so it can drop the warnings column, which the archive never
        // stores.
        for (QStringList row : rows) {
            row.removeLast();
            stored << row;
        }
        QCOMPARE(archiveRows(program.path(QStringLiteral("Importate.vlt"))), stored);
        // The holder followed the archive's name as it was typed.
        const Rows completed = archiveRows(program.path(QStringLiteral("Importate.vlt")),
                                           {TSchedaPassword::Scadenza, TSchedaPassword::Intestatario});
        QCOMPARE(completed, Rows(rows.size(), QStringList{dateText(today().addYears(1)), QStringLiteral("Importate")}));
    }

    // Exports a spreadsheet or a hand edit has damaged, or that come in another code: the
    // preview names what is wrong with each login (Titolo, Avvisi), the questions come with
    // their counts, and the archive holds the logins as read.
    void readsFlawedExports_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QString>("format");
        QTest::addColumn<Rows>("preview");  // Titolo, Avvisi
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<Rows>("stored");

        // The count is 2 here; a single login uses the singular text, as in the repeated-column
        // row.
        const QString twoOutOfPlace = QStringLiteral(
            "2 schede potrebbero avere i valori nelle colonne sbagliate: le loro righe hanno più o meno campi "
            "dell'intestazione, o valori diversi in una colonna ripetuta (vedere gli avvisi). Importarle comunque? "
            "Con No vengono lasciate fuori.");
        const QByteArray fieldCounts("name,url,username,password,note\r\n"
                                     "Uno,https://uno.example/,u1,p1,\r\n"
                                     "Due,https://due.example/,u2,p2,\"nota\r\nsu due righe\",in più\r\n"
                                     "\r\n"
                                     "Tre,https://tre.example/,u3\r\n"
                                     "Quattro,https://quattro.example/,u4,p4,ok\r\n");
        const Rows fieldCountPreview{{"Uno", ""},
                                     {"Due", "Riga 3: 6 campi invece di 5"},
                                     {"Tre", "Riga 6: 3 campi invece di 5"},
                                     {"Quattro", ""}};
        const QStringList uno{"Uno", "https://uno.example/", "u1", "p1", "", "", ""};
        const QStringList quattro{"Quattro", "https://quattro.example/", "u4", "p4", "ok", "", ""};
        // The answer No to the out-of-place question leaves Due and Tre out, so only Uno and
        // Quattro are stored.
        QTest::newRow("extra and missing fields, left out")
            << fieldCounts << QList<bool>{false} << "Chrome / Edge" << fieldCountPreview << QStringList{twoOutOfPlace}
            << Rows{uno, quattro};
        // When accepted, Due keeps its first five fields and loses the extra one, and Tre's
        // missing password and note stay empty.
        QTest::newRow("extra and missing fields, accepted")
            << fieldCounts << QList<bool>{true} << "Chrome / Edge" << fieldCountPreview << QStringList{twoOutOfPlace}
            << Rows{uno,
                    {"Due", "https://due.example/", "u2", "p2", "nota\r\nsu due righe", "", ""},
                    {"Tre", "https://tre.example/", "u3", "", "", "", ""},
                    quattro};

        // A single invalid byte does not turn the whole file to Windows-1252: the accents still
        // decode as UTF-8. Only that byte becomes '?', with a warning. No answer is queued, yet
        // Banca is stored, so the question to cut texts was accepted.
        QTest::newRow("one byte that is no UTF-8 among accented letters")
            << chrome("Caff\xC3\xA8,https://a.example/,gi\xC3\xB2,p\xC3\xA0ss\n"
                      "Banca,https://b.example/,anna,pw\xFFx\n"
                      "T\xC3\xA8,https://c.example/,luca,citt\xC3\xA0\n")
            << QList<bool>{} << "Chrome / Edge"
            << Rows{{"Caffè", ""}, {"Banca", "Caratteri illeggibili in Password"}, {"Tè", ""}}
            << QStringList{QStringLiteral("1 scheda contiene testi che non entrano nei campi dell'archivio: "
                                          "importarla comunque, tagliando i testi?")}
            << Rows{{"Caffè", "https://a.example/", "giò", "pàss", "", "", ""},
                    {"Banca", "https://b.example/", "anna", "pw?x", "", "", ""},
                    {"Tè", "https://c.example/", "luca", "città", "", "", ""}};
        // A file that is Windows-1252 from start to end raises no warning and asks nothing.
        QTest::newRow("Windows-1252 throughout")
            << chrome("Citt\xE0,https://a.example/,Jos\xE9,p\xE8ss\x80\n") << QList<bool>{} << "Chrome / Edge"
            << Rows{{"Città", ""}} << QStringList{}
            << Rows{{"Città", "https://a.example/", "José", "pèss€", "", "", ""}};

        // The same text is encoded in both byte orders, and both must give the same stored login.
        const QString utf16Text = QStringLiteral("name,url,username,password,note\r\n"
                                                 "Caffè,https://caffe.example/,giò,p€ss,\"riga1\r\nriga2\"\r\n");
        const Rows utf16Stored{{"Caffè", "https://caffe.example/", "giò", "p€ss", "riga1\r\nriga2", "", ""}};
        QTest::newRow("UTF-16 LE") << utf16(utf16Text, QStringConverter::Utf16LE) << QList<bool>{} << "Chrome / Edge"
                                   << Rows{{"Caffè", ""}} << QStringList{} << utf16Stored;
        QTest::newRow("UTF-16 BE") << utf16(utf16Text, QStringConverter::Utf16BE) << QList<bool>{} << "Chrome / Edge"
                                   << Rows{{"Caffè", ""}} << QStringList{} << utf16Stored;

        // Only the first of two same-named columns is read. Logins whose copies differ get a
        // warning and count in the out-of-place question. Due is kept, after Sì, with the first
        // value.
        QTest::newRow("a repeated column")
            << QByteArray("name,url,username,password,password\n"
                          "Uno,https://uno.example/,u1,p1,p1\n"
                          "Due,https://due.example/,u2,vecchia,nuova\n")
            << QList<bool>{true}
            << "Chrome / Edge; colonna «password» ripetuta nell'intestazione: si legge la prima, e le schede in "
               "cui i valori differiscono hanno un avviso"
            << Rows{{"Uno", ""}, {"Due", "Valori diversi nelle colonne ripetute"}}
            << QStringList{QStringLiteral(
                   "1 scheda potrebbe avere i valori nelle colonne sbagliate: la sua riga ha più o meno campi "
                   "dell'intestazione, o valori diversi in una colonna ripetuta (vedere gli avvisi). Importarla "
                   "comunque? Con No viene lasciata fuori.")}
            << Rows{uno, {"Due", "https://due.example/", "u2", "vecchia", "", "", ""}};

        // a's negative timePasswordChanged and b's far-future timeCreated fall outside the range,
        // and b's warning can only come from timeCreated, since its timePasswordChanged is blank.
        // Text that is no number gives a different warning, and each such login is stored with an
        // empty Creazione.
        const QString outOfRange = QStringLiteral("Data fuori dagli anni 1900-2100, lasciata vuota");
        QTest::newRow("dates out of range")
            << QByteArray("url,username,password,httpRealm,timeCreated,timePasswordChanged\n"
                          "https://a.example/,a,pa,,,-2300000000000\n"
                          "https://b.example/,b,pb,,4200000000000,\n"
                          "https://c.example/,c,pc,,,1700049600000\n"
                          "https://d.example/,d,pd,,,ieri\n")
            << QList<bool>{} << "Firefox"
            << Rows{{"a.example", outOfRange},
                    {"b.example", outOfRange},
                    {"c.example", ""},
                    {"d.example", "Data non leggibile, lasciata vuota"}}
            << QStringList{}
            << Rows{{"a.example", "https://a.example/", "a", "pa", "", "", ""},
                    {"b.example", "https://b.example/", "b", "pb", "", "", ""},
                    {"c.example", "https://c.example/", "c", "pc", "", "", "15/11/2023"},
                    {"d.example", "https://d.example/", "d", "pd", "", "", ""}};
    }
    void readsFlawedExports()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QList<bool>, answers);
        QFETCH(QString, format);
        QFETCH(Rows, preview);
        QFETCH(QStringList, asked);
        QFETCH(Rows, stored);
        TestProgram program;
        program.writeFile(QStringLiteral("esportate.csv"), csv);
        // Answers are used in the order the questions appear, so the list matches the asked column
        // one for one.
        for (const bool answer : answers)
            MessageRecorder::queueAnswer(answer);

        onImportScreen(program, program.path(QStringLiteral("esportate.csv")), [&](TfrmImporta &screen) {
            QCOMPARE(screen.lblFormato->text(), format);
            const QAbstractItemModel *shown = screen.grdAnteprima->model();
            Rows rows;
            for (int r = 0; r < shown->rowCount(); ++r)
                rows << QStringList{shown->index(r, 0).data().toString(), shown->index(r, 9).data().toString()};
            QCOMPARE(rows, preview);
            importAs(screen, QStringLiteral("Importate"));
        });

        QStringList questions;
        for (const ShownBox &box : confirmations(program.boxes()))
            questions << box.text;
        // After the questions that depend on the data, every import ends with the delete question
        // and then the open question.
        QCOMPARE(questions, (asked + QStringList{kDeleteQuestion, openQuestion(QStringLiteral("Importate"))}));
        QCOMPARE(archiveRows(program.path(QStringLiteral("Importate.vlt"))), stored);
    }

    // A quote left open would take every login after it into one value: the file is refused
    // with the line where the quote opened, and nothing can be imported from it.
    void refusesAnUnclosedQuote_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<int>("line");

        QTest::newRow("in a password") << chrome("Uno,https://uno.example/,u1,\"p1\n"
                                                 "Due,https://due.example/,u2,p2\n"
                                                 "Tre,https://tre.example/,u3,p3\n")
                                       << 2;
        QTest::newRow("after notes on two lines, CR LF") << QByteArray("name,url,username,password,note\r\n"
                                                                       "Uno,https://uno.example/,u1,p1,\"a\r\nb\"\r\n"
                                                                       "\r\n"
                                                                       "Due,https://due.example/,u2,\"p2,\r\n"
                                                                       "Tre,https://tre.example/,u3,p3,\r\n")
                                                         << 5;
        QTest::newRow("in the header") << QByteArray("name,url,\"username,password\nUno,https://uno.example/,u1,p1\n")
                                       << 1;
    }
    void refusesAnUnclosedQuote()
    {
        QFETCH(QByteArray, csv);
        QFETCH(int, line);
        TestProgram program;
        program.writeFile(QStringLiteral("rotto.csv"), csv);
        onImportScreen(program, program.path(QStringLiteral("rotto.csv")), [&](TfrmImporta &screen) {
            // A refused file does not leave its path in the field.
            QVERIFY(screen.txtFile->text().isEmpty());
            QCOMPARE(screen.grdAnteprima->model()->rowCount(), 0);
            // With nothing loaded, Importa gives the second warning and keeps the screen open.
            importAs(screen, QStringLiteral("Nuovo"));
            QVERIFY(screen.isVisible());
        });
        QCOMPARE(program.boxes(),
                 (QList<ShownBox>{
                     {BoxKind::Warning, QStringLiteral("Attenzione: il file CSV non è valido: una virgoletta aperta "
                                                       "alla riga %1 non è mai chiusa.")
                                            .arg(line)},
                     {BoxKind::Warning, QStringLiteral("Attenzione: scegliere un file CSV esportato da KeePassXC, "
                                                       "Bitwarden, Firefox, Chrome o Edge.")}}));
        QVERIFY(!QFile::exists(program.path(QStringLiteral("Nuovo.vlt"))));
    }

    // An archive of more than 10,000 records is written only after the user has heard its
    // size; the bar shows the writing going on.
    void asksBeforeABigArchive_data()
    {
        QTest::addColumn<int>("logins");
        QTest::addColumn<QList<ShownBox>>("boxes");

        // Exactly 10,000 logins ask no size question, because the question needs more than 10,000.
        QTest::newRow("10,000: no question")
            << 10000
            << QList<ShownBox>{{BoxKind::Information, QStringLiteral("Importate 10000 schede nell'archivio «Grande».")},
                               {BoxKind::Confirmation, kDeleteQuestion},
                               {BoxKind::Confirmation, openQuestion(QStringLiteral("Grande"))}};
        // The count is written with a dot for thousands and the size with a decimal comma.
        // Answering No shows nothing more.
        QTest::newRow("10,001: the count and the size, No")
            << 10001
            << QList<ShownBox>{{BoxKind::Confirmation,
                                QStringLiteral("Il nuovo archivio conterrà 10.001 schede e occuperà 133,2 MB sul "
                                               "disco. Creare l'archivio?")}};
    }
    void asksBeforeABigArchive()
    {
        QFETCH(int, logins);
        QFETCH(QList<ShownBox>, boxes);
        TestProgram program;
        QByteArray rows;
        // Each login's name is its index, so no two rows are the same.
        for (int i = 0; i < logins; ++i)
            rows += QByteArray::number(i) + ",https://example.com/,u,p\n";
        program.writeFile(QStringLiteral("grande.csv"), chrome(rows));
        // With 10,001 logins this No refuses the archive. With 10,000 it answers the delete
        // question, so the CSV file stays.
        MessageRecorder::queueAnswer(false);  // to the first question
        bool moved = false;
        onImportScreen(program, program.path(QStringLiteral("grande.csv")), [&](TfrmImporta &screen) {
            ProgressWatch watch(screen);
            importAs(screen, QStringLiteral("Grande"));
            moved = watch.sawItMove();
        });
        QCOMPARE(program.boxes(), boxes);
        const QString archive = program.path(QStringLiteral("Grande.vlt"));
        // QFile::size gives 0 for a file that does not exist, so a refused archive is either
        // missing or empty. A written one holds exactly one record per login.
        QCOMPARE(QFile(archive).size(), boxes.size() == 1 ? 0 : logins * TSchedaPassword::Size);
        // The bar is expected to move only when records were actually written.
        QCOMPARE(moved, boxes.size() > 1);
    }

    // The bar advances while a big file is read, and the window takes its events meanwhile.
    void staysAliveWhileReading()
    {
        TestProgram program;
        const QString big = program.path(QStringLiteral("grande.csv"));
        // The file starts with only a Bitwarden header; the identities are added later, inside the
        // handler.
        program.writeFile(QStringLiteral("grande.csv"), "type,name,login_uri,login_username,login_password,notes\n");
        // A small file is opened first so the screen is up when the big file is loaded.
        program.writeFile(QStringLiteral("piccolo.csv"), chrome("Uno,https://uno.example/,u1,p1\n"));
        onImportScreen(program, program.path(QStringLiteral("piccolo.csv")), [&](TfrmImporta &screen) {
            // A Bitwarden export of four megabytes of identities: read whole, nothing kept.
            QFile file(big);
            QVERIFY(file.open(QIODevice::Append));
            // 200,000 identity rows, none of them a login, make reading long enough to show
            // progress.
            for (int i = 0; i < 200'000; ++i)
                file.write("identity,Persona,,,,\n");
            file.close();
            ProgressWatch watch(screen);
            // Calling loadFile directly times only the reading, not the chooser.
            screen.loadFile(big);
            // A moving bar proves that events ran during the read. The bar is hidden again once
            // reading ends.
            QVERIFY(watch.sawItMove());
            QVERIFY(screen.prgAvanzamento->isHidden());
            QCOMPARE(screen.lblFormato->text(), QStringLiteral("Bitwarden, 200000 voci non di accesso escluse"));
            QVERIFY(screen.btnImporta->isEnabled());
        });
    }

    // The file holds every password in plain text: after the import the user may delete it.
    void offersToDeleteTheFile_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Sì") << true;
        QTest::newRow("No") << false;
    }
    void offersToDeleteTheFile()
    {
        QFETCH(bool, yes);
        TestProgram program;
        const QString source = program.path(QStringLiteral("esportate.csv"));
        program.writeFile(QStringLiteral("esportate.csv"), chrome("Uno,https://uno.example/,u1,p1\n"));
        // This answer goes to the delete question. The open question that follows gets no queued
        // answer.
        MessageRecorder::queueAnswer(yes);
        onImportScreen(program, source, [](TfrmImporta &screen) { importAs(screen, QStringLiteral("Uno")); });
        QCOMPARE(program.boxes(),
                 (QList<ShownBox>{{BoxKind::Information, QStringLiteral("Importata 1 scheda nell'archivio «Uno».")},
                                  {BoxKind::Confirmation, kDeleteQuestion},
                                  {BoxKind::Confirmation, openQuestion(QStringLiteral("Uno"))}}));
        QCOMPARE(QFile::exists(source), !yes);
        QCOMPARE(archiveRows(program.path(QStringLiteral("Uno.vlt"))).size(), 1);
    }

    // Once the import's window is gone, Sì opens the new archive in the editor on its first
    // record; No stays on the main menu.
    void offersToOpenTheImportedArchive_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Sì") << true;
        QTest::newRow("No") << false;
    }
    void offersToOpenTheImportedArchive()
    {
        QFETCH(bool, yes);
        TestProgram program;
        const QString source = program.path(QStringLiteral("esportate.csv"));
        program.writeFile(QStringLiteral("esportate.csv"),
                          chrome("Uno,https://uno.example/,u1,p1\nDue,https://due.example/,u2,p2\n"));
        // The answers are queued in the order the two questions come: the delete question first,
        // then the open question.
        MessageRecorder::queueAnswer(false);  // the CSV file stays
        MessageRecorder::queueAnswer(yes);
        onImportScreen(program, source, [](TfrmImporta &screen) { importAs(screen, QStringLiteral("Siti")); });
        QCOMPARE(program.boxes().last(), (ShownBox{BoxKind::Confirmation, openQuestion(QStringLiteral("Siti"))}));
        TfrmArchivioPassword *editor = program.set().frmArchivioPassword;
        // Sì leaves the editor as the visible screen, and No leaves the main menu.
        QCOMPARE(visibleLongLivedScreen(program.set()), yes ? static_cast<QWidget *>(editor) : program.set().frmAvvio);
        // No also leaves the session with no archive open.
        QCOMPARE(program.set().session.archivePath(), yes ? program.path(QStringLiteral("Siti.vlt")) : QString());
        if (!yes)
            return;
        QCOMPARE(editor->lblNome->text(), QStringLiteral("Siti"));
        QCOMPARE(editor->lblPosizione->text(), QStringLiteral("1"));
        QVERIFY(!editor->txtTitolo->text().isEmpty());

        // An imported login is saved after an edit as it is: it has its expiry date and holder.
        QVERIFY(Fixture::activate(editor));
        editor->txtNote->setFocus();
        typeText(editor->txtNote, QStringLiteral("cambiata"));
        pressControl(editor, QStringLiteral("cmdSalva"));
        QCOMPARE(
            program.boxes().last(),
            (ShownBox{BoxKind::Information,
                      QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.")}));
        const Rows saved = archiveRows(
            program.path(QStringLiteral("Siti.vlt")),
            {TSchedaPassword::Note, TSchedaPassword::Scadenza, TSchedaPassword::Intestatario});
        // The edited first record keeps the expiry date and holder set by the import, so saving it
        // raises no complaint about them.
        QCOMPARE(saved.first(), (QStringList{"cambiata", dateText(today().addYears(1)), "Siti"}));
    }

    // The chooser opens where browsers put their exports, when the user has such a folder.
    void opensInDownloads_data()
    {
        QTest::addColumn<bool>("downloads");
        QTest::newRow("a Downloads folder") << true;
        QTest::newRow("none") << false;
    }
    void opensInDownloads()
    {
        QFETCH(bool, downloads);
        TestProgram program;
        const QString home = program.path(QStringLiteral("casa"));
        // The temporary home lasts until the end of this function, so the chooser looks for its
        // start folder there.
        const TemporaryHome atHome(home);
        if (downloads)
            QVERIFY(QDir().mkpath(home + QStringLiteral("/Downloads")));
        // The chooser returns no file, and only the folder it was opened in is checked.
        onImportScreen(program, QString(), [](TfrmImporta &) {});
        QCOMPARE(FileChooserSeam::folders(), QStringList{downloads ? home + QStringLiteral("/Downloads") : home});
    }

    // Nothing is written when the file is not one of the known exports, when the user says No
    // to cutting texts, or when the name is refused; the screen stays open.
    void writesNothingWhenRefused()
    {
        TestProgram program;
        // These headers match none of the known exports.
        program.writeFile(QStringLiteral("altro.csv"), "Sito,Utente,Password\na,b,c\n");
        // The 51-character user name needs cutting, which asks the question this test answers No.
        program.writeFile(QStringLiteral("lungo.csv"), "name,url,username,password\nx,," + kLong51.toUtf8() + ",p\n");
        // An empty Esistente.vlt makes that name count as already used.
        program.writeFile(QStringLiteral("Esistente.vlt"), "");

        onImportScreen(program, program.path(QStringLiteral("altro.csv")), [&](TfrmImporta &screen) {
            QCOMPARE(screen.lblFormato->text(), QStringLiteral("Formato non riconosciuto"));
            QCOMPARE(screen.grdAnteprima->model()->rowCount(), 0);
            importAs(screen, QStringLiteral("Nuovo"));
            QVERIFY(screen.isVisible());
        });
        onImportScreen(program, program.path(QStringLiteral("lungo.csv")), [&](TfrmImporta &screen) {
            // After this No, the next two names are refused before any question about cutting
            // texts, so only one confirmation appears.
            MessageRecorder::queueAnswer(false);
            importAs(screen, QStringLiteral("Nuovo"));
            importAs(screen, QStringLiteral("Esistente"));
            // A name made only of spaces counts as no name.
            importAs(screen, QStringLiteral("   "));
            QVERIFY(screen.isVisible());
        });
        QCOMPARE(program.boxes(),
                 (QList<ShownBox>{
                     {BoxKind::Warning, QStringLiteral("Attenzione: scegliere un file CSV esportato da KeePassXC, "
                                                       "Bitwarden, Firefox, Chrome o Edge.")},
                     {BoxKind::Confirmation,
                      QStringLiteral("1 scheda contiene testi che non entrano nei campi dell'archivio: importarla "
                                     "comunque, tagliando i testi?")},
                     {BoxKind::Warning,
                      QStringLiteral("Attenzione: il nome dell'archivio di password indicato è già stato utilizzato "
                                     "in precedenza.\r\n\r\nInserire un nome diverso oppure, se si desidera aprire "
                                     "un archivio di password già creato, premere il pulsante Apri archivio password "
                                     "esistente.")},
                     {BoxKind::Warning,
                      QStringLiteral("Attenzione: per creare il nuovo archivio è necessario indicare il nome del "
                                     "nuovo archivio di password.")},
                 }));
        QVERIFY(!QFile::exists(program.path(QStringLiteral("Nuovo.vlt"))));
        // The existing archive stays empty, so nothing was written over it.
        QCOMPARE(QFile(program.path(QStringLiteral("Esistente.vlt"))).size(), 0);
    }

    // A choice that is no document (a pipe here) is refused at once, without being read.
    void refusesAPipe()
    {
        TestProgram program;
        const QString pipe = program.path(QStringLiteral("tubo.csv"));
        // Opening a FIFO for reading blocks until some process opens it for writing, so the import
        // must refuse the pipe without opening it.
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        // The refused path is not kept in the field.
        onImportScreen(program, pipe, [](TfrmImporta &screen) { QVERIFY(screen.txtFile->text().isEmpty()); });
        QCOMPARE(program.boxes(),
                 (QList<ShownBox>{{BoxKind::Warning, QStringLiteral("Attenzione: il file scelto non è un documento e "
                                                                    "non può essere importato.")}}));
    }
};

QTEST_MAIN(TestImporta)
#include "tst_Importa.moc"
