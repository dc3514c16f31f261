// The password check of the open archive: a line for each record whose password is empty, weak,
// reused in this archive or in the other archives of the program folder, or made with the
// account's own names; never a password on the screen or on paper.
#include "ArchiviFixture.h"

#include "archives/Controllo.h"
#include "archives/PasswordLine.h"
#include "archives/schermate/ArchivioPassword.h"
#include "archives/schermate/ControlloPassword.h"
#include "output/PdfFixture.h"
#include "output/schermate/StampaReport.h"
#include "shell/Sessione.h"
#include "shell/schermate/Avvio.h"

#include <QDialog>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <algorithm>

namespace {
using Campo = TSchedaPassword::Campo;

const QString kOpen = QStringLiteral("Casa.vlt");

struct Row
{
    const char *title;
    const char *user;
    const char *holder;
    const char *password;
    const char *reasons;  // the end of the record's line; null: no line
};

// The open archive. "Hx4$..." is also twice in Lavoro and once in Altro.
const Row kRecords[] = {
    {"Vuota", "mrossi", "Mario Rossi", "", "vuota"},
    {"Spazi", "mrossi", "Mario Rossi", "   ", "vuota"},
    {"Debole", "mrossi", "Mario Rossi", "ciao1234", "debole"},
    {"Banca", "mrossi", "Mario Rossi", "Qz7#vLp2!mWx9@Rt", "ripetuta in 2 schede"},
    {"Posta", "m.rossi", "Mario Rossi", "Qz7#vLp2!mWx9@Rt", "ripetuta in 2 schede"},
    {"Cinema", "mrossi", "Mario Rossi", "Qz7#vLp2!mWx9@Rt ", nullptr},  // a blank more: another password
    {"Museo", "mrossi", "Mario Rossi", "Qz7#vLp2!mWx9@RT", nullptr},    // so is another case
    {"Mail", "mrossi", "Mario Rossi", "Hx4$kTn8^bYe3&Wq", "ripetuta in 4 schede, anche in «Altro», «Lavoro»"},
    {"Forum", "gvisconti", "Mario Rossi", "Zk9!GVISCONTI#w4Rq", "contiene il nome utente"},
    {"Negozio", "lucia77", "Lucia De Marchi", "7y#MARCHI!q2Zx$w", "contiene il nome dell'intestatario"},
    {"Teatro", "ubassi", "Ugo Rossi", "Ugo!4kP#z9Wq&r2T", nullptr},  // a name of three letters
    {"Pulita", "mrossi", "Mario Rossi", "r8#Tq2!vXm5@Lz9&", nullptr},
    {"Nomi", "mrossi", "Mario Rossi", "mariorossi", "debole, contiene il nome dell'intestatario"},
};

QByteArray recordBytes(const QString &title, const QString &user, const QString &holder, const QString &password)
{
    TSchedaPassword record;
    record.setText(Campo::Titolo, title);
    record.setText(Campo::Utente, user);
    record.setText(Campo::Intestatario, holder);
    record.setText(Campo::Password, password);
    record.setText(Campo::Scadenza, QStringLiteral("31/12/2099"));
    return Fixture::bytesOf(record);
}

QByteArray withPasswords(const QStringList &passwords)
{
    QByteArray bytes;
    for (const QString &password : passwords)
        bytes += recordBytes(QStringLiteral("Altrove"), QStringLiteral("altri"), QStringLiteral("Altri"), password);
    return bytes;
}

// The open archive of kRecords, and two other archives in the program folder: Lavoro (with a
// trailing fragment) and Altro.
void writeArchives(const TestProgram &program)
{
    QByteArray open;
    for (const Row &row : kRecords)
        open += recordBytes(QString::fromUtf8(row.title), QString::fromUtf8(row.user), QString::fromUtf8(row.holder),
                            QString::fromUtf8(row.password));
    program.writeFile(kOpen, open);
    const QString reused = QStringLiteral("Hx4$kTn8^bYe3&Wq");
    program.writeFile(QStringLiteral("Lavoro.vlt"),
                      withPasswords({reused, QString(), QStringLiteral("   "), reused}) + QByteArray(100, 'x'));
    program.writeFile(QStringLiteral("Altro.vlt"), withPasswords({QStringLiteral("diverso!9Kq"), reused}));
}

TfrmArchivioPassword *openEditor(TestProgram &program)
{
    TfrmArchivioPassword *editor = program.set().frmArchivioPassword;
    program.set().session.openArchive(program.path(kOpen), QStringLiteral("Casa"));
    moveBetween(program.set().frmAvvio, editor);
    return editor;
}

// Opens the check from the editor's command and runs the steps on it while it is shown.
void onCheck(TfrmArchivioPassword *editor, const std::function<void(TfrmControlloPassword *)> &steps)
{
    bool ran = false;
    ModalSeam::push([&](QDialog *dialog) {
        auto *check = qobject_cast<TfrmControlloPassword *>(dialog);
        QVERIFY(check);
        ran = true;
        steps(check);
    });
    pressControl(editor, QStringLiteral("cmdControllo"));
    QVERIFY(ran);
}

// The record of kRecords as the archive holds it.
TSchedaPassword recordOf(const Row &row)
{
    return recordFrom<TSchedaPassword>(recordBytes(QString::fromUtf8(row.title), QString::fromUtf8(row.user),
                                                   QString::fromUtf8(row.holder), QString::fromUtf8(row.password)));
}

// The list's line of a record: its reasons first, in a column as wide as the widest reasons of
// kRecords, then the expired summary's line of the record.
QString expectedLine(const Row &row)
{
    qsizetype width = 0;
    for (const Row &other : kRecords)
        if (other.reasons)
            width = std::max(width, QString::fromUtf8(other.reasons).size());
    return QString::fromUtf8(row.reasons).leftJustified(width) + QStringLiteral("  ") + passwordLine(recordOf(row));
}

const Row &titled(const char *title)
{
    return *std::find_if(std::begin(kRecords), std::end(kRecords),
                         [title](const Row &row) { return qstrcmp(row.title, title) == 0; });
}

// An other archive of the folder, named stem, that this process cannot read: false when this
// user reads every file.
bool writeUnreadable(const TestProgram &program, const QString &stem)
{
    const QString path = program.path(stem + QStringLiteral(".vlt"));
    program.writeFile(stem + QStringLiteral(".vlt"), withPasswords({QStringLiteral("Qz7#vLp2!mWx9@Rt")}));
    return QFile::setPermissions(path, {}) && !QFile(path).open(QIODevice::ReadOnly);
}

// No password of the open archive (blanks aside) occurs in the text.
void showsNoPassword(const QString &text)
{
    for (const Row &row : kRecords) {
        const QString password = QString::fromUtf8(row.password).trimmed();
        if (!password.isEmpty())
            QVERIFY2(!text.contains(password), row.title);
    }
}
}

class TestControlloPassword : public QObject
{
    Q_OBJECT
private slots:
    // The reasons first, where the eye is, then the record's line; the lines in the order of
    // the records' lines, and the whole line in the tip.
    void aLineForEachPasswordToChange()
    {
        TestProgram program;
        writeArchives(program);
        TfrmArchivioPassword *editor = openEditor(program);
        onCheck(editor, [&](TfrmControlloPassword *check) {
            std::vector<const Row *> reported;
            for (const Row &row : kRecords)
                if (row.reasons)
                    reported.push_back(&row);
            std::sort(reported.begin(), reported.end(),
                      [](const Row *a, const Row *b) { return qstrcmp(a->title, b->title) < 0; });
            QStringList expected, tips;
            for (const Row *row : reported) {
                expected << expectedLine(*row);
                tips << QString::fromUtf8(row->reasons) + u'\n' + passwordLine(recordOf(*row)).simplified();
            }
            const QStringList lines = check->lines();
            QCOMPARE(lines, expected);
            showsNoPassword(lines.join(u'\n'));
            const QAbstractItemModel *list = check->lstRecords->model();
            QStringList shownTips;
            for (int row = 0; row < list->rowCount(); ++row)
                shownTips << list->index(row, 0).data(Qt::ToolTipRole).toString();
            QCOMPARE(shownTips, tips);
            showsNoPassword(shownTips.join(u'\n'));
            QCOMPARE(check->selectedLine(), 0);
        });
        QVERIFY(program.boxes().isEmpty());
    }

    // A double click on a line opens its record in the editor.
    void aLineOpensItsRecord()
    {
        TestProgram program;
        writeArchives(program);
        TfrmArchivioPassword *editor = openEditor(program);
        onCheck(editor, [&](TfrmControlloPassword *check) {
            const int row = int(check->lines().indexOf(expectedLine(titled("Negozio"))));
            QVERIFY(row >= 0);
            QListView *list = check->lstRecords;
            const QRect rect = list->visualRect(list->model()->index(row, 0));
            const QPoint at(rect.left() + 20, rect.center().y());
            pointerClick(list->viewport(), at);
            pointerDoubleClick(list->viewport(), at);
        });
        QCOMPARE(editor->txtTitolo->text(), QStringLiteral("Negozio"));
        QCOMPARE(editor->txtPassword->text(), QStringLiteral("7y#MARCHI!q2Zx$w"));
        QCOMPARE(editor->lblPosizione->text(), QStringLiteral("10"));
    }

    // On paper, under the check's title, each record's reasons, whole, and then its line.
    void thePrintShowsNoPassword()
    {
        TestProgram program;
        writeArchives(program);
        const QString pdf = program.path(QStringLiteral("controllo.pdf"));
        PrintSeam::queueAnswer(pdf);
        TfrmArchivioPassword *editor = openEditor(program);
        onCheck(editor, [&](TfrmControlloPassword *check) { pointerClick(check->btnStampa); });
        QCOMPARE(PrintSeam::dialogs(), 1);
        const QString text = Pdf::text(pdf);
        QVERIFY2(text.contains(QStringLiteral("Controllo password")), qPrintable(text));
        const QStringList paper = text.split(u'\n');
        for (const Row &row : kRecords) {
            const auto line = std::find_if(paper.begin(), paper.end(), [&row](const QString &printed) {
                return printed.trimmed().startsWith(QString::fromUtf8(row.title) + u' ');
            });
            QCOMPARE(line != paper.end(), row.reasons != nullptr);
            if (row.reasons) {
                QVERIFY2(line != paper.begin(), row.title);
                QCOMPARE((line - 1)->trimmed(), QString::fromUtf8(row.reasons));
            }
        }
        showsNoPassword(text);
    }

    // An archive of the folder that cannot be read is left out of the count and named; the open
    // archive is still checked.
    void anUnreadableArchiveIsLeftOut()
    {
        TestProgram program;
        writeArchives(program);
        if (!writeUnreadable(program, QStringLiteral("Rotto")))
            QSKIP("this user reads every file");
        const Controllo::Risultato result = Controllo::controlla(program.programFolder(), program.path(kOpen));
        QCOMPARE(result.esiti.at(3).motivi, QStringList{QStringLiteral("ripetuta in 2 schede")});  // Banca
        QCOMPARE(result.esiti.at(7).motivi,
                 QStringList{QStringLiteral("ripetuta in 4 schede, anche in «Altro», «Lavoro»")});
        QCOMPARE(result.illeggibili, QStringList{QStringLiteral("Rotto")});
    }

    // Once the list is in sight, one warning names the archives that could not be read.
    void theUnreadableArchivesAreNamedOnce_data()
    {
        QTest::addColumn<QStringList>("unreadable");
        QTest::addColumn<QString>("warning");
        QTest::newRow("one") << QStringList{"Rotto"}
                             << QStringLiteral("Attenzione: non è stato possibile leggere l'archivio di password "
                                               "«Rotto»: le password delle sue schede non sono state confrontate con "
                                               "quelle dell'archivio aperto.");
        QTest::newRow("two") << QStringList{"Vecchio", "chiavetta"}
                             << QStringLiteral("Attenzione: non è stato possibile leggere gli archivi di password "
                                               "«chiavetta», «Vecchio»: le password delle loro schede non sono state "
                                               "confrontate con quelle dell'archivio aperto.");
    }
    void theUnreadableArchivesAreNamedOnce()
    {
        QFETCH(QStringList, unreadable);
        QFETCH(QString, warning);
        TestProgram program;
        writeArchives(program);
        for (const QString &stem : unreadable)
            if (!writeUnreadable(program, stem))
                QSKIP("this user reads every file");
        TfrmArchivioPassword *editor = openEditor(program);
        onCheck(editor, [&](TfrmControlloPassword *check) {
            QTRY_COMPARE(program.boxes(), (QList<ShownBox>{{BoxKind::Warning, warning}}));
            QCOMPARE(check->lines().size(), 9);
            QTest::qWait(50);
        });
        QCOMPARE(program.boxes(), (QList<ShownBox>{{BoxKind::Warning, warning}}));
    }
};

QTEST_MAIN(TestControlloPassword)
#include "tst_ControlloPassword.moc"
