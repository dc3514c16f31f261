// A protected folder's archive damaged on the disk, met through the screens that read it: each
// says what it could not read, in the same words, and the other records stay within reach.
#include "archives/schermate/ArchivioPassword.h"
#include "archives/schermate/ControlloPassword.h"
#include "archives/schermate/ExpPassword.h"
#include "archives/schermate/TrovaPassword.h"
#include "contacts/SchedaContatto.h"
#include "contacts/schermate/Clienti.h"
#include "folder/ProgramFolder.h"
#include "records/ProtectedRecordFile.h"
#include "shell/Sessione.h"
#include "shell/schermate/Avvio.h"
#include "support/TestSupport.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using Damage = std::function<void(QByteArray &bytes, const QByteArray &other)>;
Q_DECLARE_METATYPE(Damage)

namespace {
const QString kArchive = QStringLiteral("Casa.vlt");
const QString kOther = QStringLiteral("Lavoro.vlt");
constexpr int kRecords = 4;

// Where the sealed record of that 0-based index starts in a protected file of records of size.
qint64 slotBytes(qint64 size) { return size + ProtectedRecordFile::kSealBytes; }
qint64 slotAt(qint64 size, qint64 index) { return ProtectedRecordFile::Layout{size}.recordAt(index); }
const qint64 kSlot = slotBytes(kArchiveRecordSize);
qint64 archiveSlot(qint64 index) { return slotAt(kArchiveRecordSize, index); }

// A program folder kept protected: its key file there and a data key held, as after a login.
class ProtectedProgram : public TestProgram
{
public:
    ProtectedProgram()
    {
        writeFile(QStringLiteral("Chiavi.dat"), "chiavi");
        programFolder().holdKey(GuardedKey::random());
    }
};

TSchedaPassword passwordRecord(const QString &title)
{
    TSchedaPassword record;
    record.setText(TSchedaPassword::Titolo, title);
    record.setText(TSchedaPassword::Utente, QStringLiteral("utente"));
    record.setText(TSchedaPassword::Password, QStringLiteral("pw"));  // weak: the check lists each
    record.setText(TSchedaPassword::Scadenza, QStringLiteral("31/12/2099"));
    return record;
}

// Records through the folder's own file layer, sealed under its key: "Conto 1", "Conto 2", ...
template <class Scheda>
void writeRecords(const TestProgram &program, const QString &path, int count,
                  const std::function<Scheda(const QString &)> &make, const QString &prefix)
{
    program.programFolder().records(path, Scheda::Size)->writeWhole([&](const FileRecord::PutRecord &put) {
        for (int n = 1; n <= count; ++n)
            if (!put(make(prefix + QString::number(n)).data()))
                return false;
        return true;
    });
}

void writeArchives(const TestProgram &program)
{
    writeRecords<TSchedaPassword>(program, program.path(kArchive), kRecords, passwordRecord, QStringLiteral("Conto "));
    writeRecords<TSchedaPassword>(program, program.path(kOther), kRecords, passwordRecord, QStringLiteral("Ufficio "));
}

void damageFile(const TestProgram &program, const QString &name, const Damage &damage)
{
    QByteArray bytes = program.readFile(name);
    damage(bytes, program.readFile(kOther));
    program.writeFile(name, bytes);
}

QString damagedRecord(int number, const QString &name = QStringLiteral("Casa"))
{
    return QStringLiteral("Attenzione: la scheda %1 dell'archivio «%2» è danneggiata o è stata modificata e non può "
                          "essere letta.")
        .arg(number)
        .arg(name);
}
const QString kDamagedArchive = QStringLiteral(
    "Attenzione: l'archivio «Casa» è danneggiato o è stato modificato e non può essere letto.");
QString leftOut(qsizetype records)
{
    return records == 1 ? QStringLiteral("Attenzione: 1 scheda dell'archivio «Casa» è danneggiata o è stata "
                                         "modificata ed è stata tralasciata.")
                        : QStringLiteral("Attenzione: %1 schede dell'archivio «Casa» sono danneggiate o sono state "
                                         "modificate e sono state tralasciate.")
                              .arg(records);
}

TfrmArchivioPassword *openEditor(TestProgram &program)
{
    TfrmArchivioPassword *editor = program.set().frmArchivioPassword;
    program.set().session.openArchive(program.path(kArchive), QStringLiteral("Casa"));
    moveBetween(program.set().frmAvvio, editor);
    return editor;
}

// The warnings shown since the last call, then forgotten.
QList<ShownBox> takeBoxes(TestProgram &program) { return std::exchange(program.boxes(), {}); }
QList<ShownBox> warning(const QString &text) { return {{BoxKind::Warning, text}}; }
}

class TestSchedeDanneggiate : public QObject
{
    Q_OBJECT
private slots:
    // Each damage to a four-record archive: the records (1-based) that fail their check, or the
    // whole file (a header or count that fails its check).
    void damageIsSaid_data()
    {
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<QList<int>>("damaged");
        QTest::addColumn<bool>("header");
        const auto flip = [](qint64 offset) {
            return Damage([offset](QByteArray &bytes, const QByteArray &) { bytes[offset] = char(bytes[offset] ^ 4); });
        };
        QTest::newRow("bit in a record") << flip(archiveSlot(1) + 60) << QList<int>{2} << false;
        QTest::newRow("bit in the header") << flip(3) << QList<int>{} << true;
        QTest::newRow("count changed") << flip(40) << QList<int>{} << true;
        QTest::newRow("two records swapped") << Damage([](QByteArray &bytes, const QByteArray &) {
            const QByteArray first = bytes.mid(archiveSlot(0), kSlot);
            bytes.replace(archiveSlot(0), kSlot, bytes.mid(archiveSlot(1), kSlot));
            bytes.replace(archiveSlot(1), kSlot, first);
        }) << QList<int>{1, 2} << false;
        QTest::newRow("record from another archive") << Damage([](QByteArray &bytes, const QByteArray &other) {
            bytes.replace(archiveSlot(2), kSlot, other.mid(archiveSlot(2), kSlot));
        }) << QList<int>{3} << false;
        QTest::newRow("cut in the middle of a record")
            << Damage([](QByteArray &bytes, const QByteArray &) { bytes.chop(kSlot / 2); }) << QList<int>{4} << false;
        QTest::newRow("cut at a record's end")
            << Damage([](QByteArray &bytes, const QByteArray &) { bytes.chop(2 * kSlot); }) << QList<int>{3, 4}
            << false;
    }
    void damageIsSaid()
    {
        QFETCH(Damage, damage);
        QFETCH(QList<int>, damaged);
        QFETCH(bool, header);
        ProtectedProgram program;
        writeArchives(program);
        damageFile(program, kArchive, damage);
        const QByteArray onDisk = program.readFile(kArchive);
        TfrmArchivioPassword *editor = openEditor(program);
        // Opened, it stands on the first record, and says so when that one is damaged, or at once
        // when the archive itself is.
        QCOMPARE(takeBoxes(program), header                ? warning(kDamagedArchive)
                                     : damaged.contains(1) ? warning(damagedRecord(1))
                                                           : QList<ShownBox>{});

        // The editor, from the first record to the last: a damaged one is stood on with its
        // fields empty and said; the others show as they are.
        pressControl(editor, QStringLiteral("cmdPrimo"));
        if (header) {
            QCOMPARE(takeBoxes(program), warning(kDamagedArchive));
            QCOMPARE(editor->lblPosizione->text(), QString());
        } else {
            for (int number = 1; number <= kRecords; ++number) {
                if (number > 1)
                    pressControl(editor, QStringLiteral("cmdAvanti"));
                QCOMPARE(editor->lblPosizione->text(), QString::number(number));
                const bool bad = damaged.contains(number);
                QCOMPARE(editor->txtTitolo->text(), bad ? QString() : QStringLiteral("Conto %1").arg(number));
                QCOMPARE(takeBoxes(program), bad ? warning(damagedRecord(number)) : QList<ShownBox>{});
            }
        }

        // A search lists the sound records and says once how many were left out; over a file
        // that cannot be read it stays on its criteria.
        const int sound = header ? 0 : kRecords - int(damaged.size());
        const QList<ShownBox> expected = warning(header ? kDamagedArchive : leftOut(damaged.size()));
        onScreen<TfrmTrovaPassword>(editor, "cmdTrova", [&](TfrmTrovaPassword *search) {
            typeText(search->criterion(TSchedaPassword::Titolo), QStringLiteral("Conto"));
            pointerClick(search->btnCerca);
            QCOMPARE(search->panContainer->isVisible(), !header);
            QCOMPARE(search->lines().size(), sound);
            for (int number : damaged)
                QVERIFY(search->lines().filter(QStringLiteral("Conto %1").arg(number)).isEmpty());
            QCOMPARE(takeBoxes(program), expected);
            pointerClick(header ? search->btnAnnulla : search->btnChiudi);
        });
        // The password check and the export say it once their list is in sight.
        onScreen<TfrmControlloPassword>(editor, "cmdControllo", [&](TfrmControlloPassword *check) {
            QTRY_COMPARE(program.boxes(), expected);
            QCOMPARE(check->lines().size(), sound);
            pointerClick(check->btnChiudi);
        });
        takeBoxes(program);
        onScreen<TfrmExpPassword>(editor, "cmdEsporta", [&](TfrmExpPassword *exporter) {
            QTRY_COMPARE(program.boxes(), expected);
            QCOMPARE(exporter->rowCount(), sound);
            exporter->close();
        });
        QCOMPARE(program.readFile(kArchive), onDisk);
    }

    // A damaged record of another archive leaves that record out of the comparison, not the
    // whole archive: its other records still count, and the check says which archive.
    void theCheckLeavesOutADamagedRecordOfAnotherArchive()
    {
        ProtectedProgram program;
        writeArchives(program);
        damageFile(program, kOther, [](QByteArray &bytes, const QByteArray &) {
            bytes[archiveSlot(3) + 60] = char(bytes[archiveSlot(3) + 60] ^ 4);
        });
        TfrmArchivioPassword *editor = openEditor(program);
        onScreen<TfrmControlloPassword>(editor, "cmdControllo", [&](TfrmControlloPassword *check) {
            QTRY_COMPARE(program.boxes(), warning(QStringLiteral("Attenzione: 1 scheda dell'archivio «Lavoro» è "
                                                                 "danneggiata o è stata modificata ed è stata "
                                                                 "tralasciata.")));
            // The same password in the four records here and three sound ones there.
            QCOMPARE(check->lines().size(), kRecords);
            QVERIFY(check->lines().first().contains(QStringLiteral("ripetuta in 7 schede, anche in «Lavoro»")));
            pointerClick(check->btnChiudi);
        });
    }

    // The contacts book is named as its screens name it. A Save on a damaged record never
    // writes over it; a record typed as new after New is added.
    void aDamagedContactIsNeverWrittenOver()
    {
        ProtectedProgram program;
        const auto contact = [](const QString &name) {
            TSchedaContatto record;
            record.setText(TSchedaContatto::Cliente, name);
            return record;
        };
        writeRecords<TSchedaContatto>(program, program.programFolder().contactsFile(), 3, contact,
                                      QStringLiteral("Cliente "));
        damageFile(program, QStringLiteral("Contatti.pro"), [](QByteArray &bytes, const QByteArray &) {
            const qint64 at = slotAt(kContactRecordSize, 1) + 100;
            bytes[at] = char(bytes[at] ^ 1);
        });
        const QByteArray onDisk = program.readFile(QStringLiteral("Contatti.pro"));
        TfrmClienti *editor = program.set().frmClienti;
        moveBetween(program.set().frmAvvio, editor);
        const QString said = damagedRecord(2, QStringLiteral("Rubrica contatti"));

        pressControl(editor, QStringLiteral("cmdUltimo"));
        QCOMPARE(editor->txtCliente->text(), QStringLiteral("Cliente 3"));
        pressControl(editor, QStringLiteral("cmdIndietro"));
        QCOMPARE(takeBoxes(program), warning(said));
        QCOMPARE(editor->lblPosizione->text(), QStringLiteral("2"));
        QCOMPARE(editor->txtCliente->text(), QString());

        typeText(editor->txtCliente, QStringLiteral("Sovrascritto"));
        pressControl(editor, QStringLiteral("cmdSalva"));
        QCOMPARE(takeBoxes(program), warning(said));
        QCOMPARE(program.readFile(QStringLiteral("Contatti.pro")), onDisk);

        MessageRecorder::queueAnswer(RispostaDomanda::No);  // what was typed there is given up
        pressControl(editor, QStringLiteral("cmdIndietro"));
        QCOMPARE(takeBoxes(program),
                 (QList<ShownBox>{
                     {BoxKind::Question, QStringLiteral("La scheda è stata modificata. Salvare le modifiche?")}}));
        QCOMPARE(editor->txtCliente->text(), QStringLiteral("Cliente 1"));
        pressControl(editor, QStringLiteral("cmdNuovo"));
        typeText(editor->txtCliente, QStringLiteral("Nuovo"));
        pressControl(editor, QStringLiteral("cmdSalva"));
        QCOMPARE(editor->lblPosizione->text(), QStringLiteral("4"));
        FileContatti file(program.programFolder());
        file.openExisting();
        QCOMPARE(file.count(), 4);
        TSchedaContatto read;
        file.seek(3);
        file.read(read);
        QCOMPARE(read.text(TSchedaContatto::Cliente), QStringLiteral("Nuovo"));
    }
};

QTEST_MAIN(TestSchedeDanneggiate)
#include "tst_SchedeDanneggiate.moc"
