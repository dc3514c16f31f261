// Import of the CSV files that other password keepers and browsers export, read back from the
// new archive's bytes.
#include "ArchiviFixture.h"

#include "archives/Importa.h"
#include "shell/Avvio.h"
#include "ui/SceltaFile.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <sys/stat.h>

namespace {
using Rows = QList<QStringList>;  // Titolo, URL, Utente, Password, Note, Descrizione, Creazione, Avvisi

const TSchedaPassword::Campo kStored[] = {
    TSchedaPassword::Titolo, TSchedaPassword::URL,         TSchedaPassword::Utente,   TSchedaPassword::Password,
    TSchedaPassword::Note,   TSchedaPassword::Descrizione, TSchedaPassword::Creazione};

Rows archiveRows(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    Rows rows;
    for (qsizetype at = 0; at + TSchedaPassword::Size <= bytes.size(); at += TSchedaPassword::Size) {
        const auto record = recordFrom<TSchedaPassword>(bytes.mid(at, TSchedaPassword::Size));
        QStringList row;
        for (const auto field : kStored)
            row << record.text(field);
        rows << row;
    }
    return rows;
}

// The screen as the main menu opens it, with the file chosen through Sfoglia.
void onImportScreen(TestProgram &program, const QString &csv, const std::function<void(TfrmImporta &)> &work)
{
    FileChooserSeam::queueAnswer(csv);
    bool shown = false;
    ModalSeam::push([&](QDialog *dialog) {
        auto *screen = qobject_cast<TfrmImporta *>(dialog);
        QVERIFY(screen);
        shown = true;
        pointerClick(screen->btnSfoglia);
        work(*screen);
    });
    program.set().frmAvvio->show();
    pressControl(program.set().frmAvvio, QStringLiteral("imgImporta"));
    QVERIFY(shown);
    QCOMPARE(FileChooserSeam::shown().last(), QStringLiteral("Scegli il file CSV da importare"));
}

void importAs(TfrmImporta &screen, const QString &name)
{
    screen.txtArchivio->clear();
    typeText(screen.txtArchivio, name);
    pointerClick(screen.btnImporta);
}

const QString kLong51 = QString(51, u'u');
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
        QTest::newRow("Chrome: a byte-order mark, CR LF, blanks kept, no name")
            << QByteArray("\xEF\xBB\xBFname,url,username,password,note\r\n"
                          "example.com,https://example.com/,luca,\"a\"\"b,c\",\r\n"
                          ",https://senza-nome.example.net/x,u2, spazi ,\"riga1\r\nriga2\"\r\n")
            << "Chrome / Edge"
            << Rows{{"example.com", "https://example.com/", "luca", "a\"b,c", "", "", "", ""},
                    {"senza-nome.example.net", "https://senza-nome.example.net/x", "u2", " spazi ", "riga1\r\nriga2",
                     "", "", ""}};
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
        int marked = 0;
        for (const QStringList &row : rows)
            marked += row.last().isEmpty() ? 0 : 1;

        onImportScreen(program, source, [&](TfrmImporta &screen) {
            QCOMPARE(screen.lblFormato->text(), format);
            const QAbstractItemModel *preview = screen.grdAnteprima->model();
            QCOMPARE(preview->rowCount(), rows.size());
            for (int r = 0; r < rows.size(); ++r) {
                QCOMPARE(preview->index(r, 0).data().toString(), QString(rows[r][0]).replace(u'?', QChar(0x17B)));
                QCOMPARE(preview->index(r, 3).data().toString().contains(rows[r][3]), false);  // dots only
                QCOMPARE(preview->index(r, 6).data().toString(), rows[r][6]);
                QCOMPARE(preview->index(r, 7).data().toString(), rows[r][7]);
            }
            QCOMPARE(screen.txtArchivio->text(), QStringLiteral("esportate"));  // proposed from the file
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
        if (rows.size() == 1)
            expected.last().text = QStringLiteral("Importata 1 scheda nell'archivio «Importate».");
        QCOMPARE(program.boxes(), expected);
        Rows stored;
        for (QStringList row : rows) {
            row.removeLast();
            stored << row;
        }
        QCOMPARE(archiveRows(program.path(QStringLiteral("Importate.vlt"))), stored);
    }

    // Nothing is written when the file is not one of the known exports, when the user says No
    // to cutting texts, or when the name is refused; the screen stays open.
    void writesNothingWhenRefused()
    {
        TestProgram program;
        program.writeFile(QStringLiteral("altro.csv"), "Sito,Utente,Password\na,b,c\n");
        program.writeFile(QStringLiteral("lungo.csv"), "name,url,username,password\nx,," + kLong51.toUtf8() + ",p\n");
        program.writeFile(QStringLiteral("Esistente.vlt"), "");

        onImportScreen(program, program.path(QStringLiteral("altro.csv")), [&](TfrmImporta &screen) {
            QCOMPARE(screen.lblFormato->text(), QStringLiteral("Formato non riconosciuto"));
            QCOMPARE(screen.grdAnteprima->model()->rowCount(), 0);
            importAs(screen, QStringLiteral("Nuovo"));
            QVERIFY(screen.isVisible());
        });
        onImportScreen(program, program.path(QStringLiteral("lungo.csv")), [&](TfrmImporta &screen) {
            MessageRecorder::queueAnswer(false);
            importAs(screen, QStringLiteral("Nuovo"));
            importAs(screen, QStringLiteral("Esistente"));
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
        QCOMPARE(QFile(program.path(QStringLiteral("Esistente.vlt"))).size(), 0);
    }

    // A choice that is no document (a pipe here) is refused at once, without being read.
    void refusesAPipe()
    {
        TestProgram program;
        const QString pipe = program.path(QStringLiteral("tubo.csv"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        onImportScreen(program, pipe, [](TfrmImporta &screen) { QVERIFY(screen.txtFile->text().isEmpty()); });
        QCOMPARE(program.boxes(),
                 (QList<ShownBox>{{BoxKind::Warning, QStringLiteral("Attenzione: il file scelto non è un documento e "
                                                                    "non può essere importato.")}}));
    }
};

QTEST_MAIN(TestImporta)
#include "tst_Importa.moc"
