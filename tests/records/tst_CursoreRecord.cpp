// The record cursor's commands on files of 0, 1 and 3 records: where it stands after each,
// what it read, and that moving never writes.
#include "folder/RecordCursor.h"
#include "folder/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Each record is 8 bytes of one digit character, so record(2) is "22222222" and a read can be
// matched to its record by the fill alone.
constexpr qint64 kSize = 8;
QByteArray record(int n) { return QByteArray(kSize, char('0' + n)); }
// Records 1 to count are joined in order: records(3) is the 24 bytes "11111111" "22222222"
// "33333333", and records(0) is empty, which is what bytes() gives for a file that was never made.
QByteArray records(int count)
{
    QByteArray bytes;
    for (int n = 1; n <= count; ++n)
        bytes += record(n);
    return bytes;
}
using E = RecordCursor::Esito;
}

class TestCursoreRecord : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Members are built in declaration order, so m_dir already exists when m_folder takes its
    // path.
    ProgramFolder m_folder{m_dir.path()};
    QString path() const { return m_dir.filePath(QStringLiteral("a.vlt")); }
    // A file that cannot be opened reads as empty, so a missing file compares equal to records(0).
    QByteArray bytes() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    // Runs after every row, so each row starts with no a.vlt at all.
    void cleanup() { QFile::remove(path()); }

    void commands_data()
    {
        QTest::addColumn<int>("count");   // records in the file
        QTest::addColumn<int>("before");  // where the cursor stands; 0: a new record
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("after");
        QTest::addColumn<int>("read");  // the record read, 0: none
        // Worked rows: {3, 3, "next"} is at the last record, stays at 3 and reads nothing (Fermo).
        // {3, 2, "save"} rewrites record 2 in place and stays there (Aggiornato). {0, 0, "save"}
        // appends to an empty file and stands at 1 (Accodato). {1, 0, "next"} and {1, 0,
        // "previous"} both read record 1 when starting from a new record.
        const struct
        {
            int count, before;
            const char *command;
            E outcome;
            int after, read;
        } rows[] = {
            {0, 0, "first", E::Vuoto, 0, 0},     {0, 0, "last", E::Vuoto, 0, 0},    {0, 2, "next", E::Vuoto, 0, 0},
            {0, 0, "previous", E::Vuoto, 0, 0},  {1, 0, "first", E::Letto, 1, 1},   {1, 0, "last", E::Letto, 1, 1},
            {1, 0, "next", E::Letto, 1, 1},      {1, 1, "next", E::Fermo, 1, 0},    {1, 1, "previous", E::Fermo, 1, 0},
            {1, 0, "previous", E::Letto, 1, 1},  {3, 2, "first", E::Letto, 1, 1},   {3, 1, "last", E::Letto, 3, 3},
            {3, 1, "next", E::Letto, 2, 2},      {3, 3, "next", E::Fermo, 3, 0},    {3, 3, "previous", E::Letto, 2, 2},
            {3, 5, "previous", E::Errore, 5, 0},  // the file shrank
            {0, 0, "save", E::Accodato, 1, 0},   {3, 0, "save", E::Accodato, 4, 0}, {3, 2, "save", E::Aggiornato, 2, 0},
            {3, 5, "save", E::Errore, 5, 0},
        };
        // The outcome is stored as a plain int, so the column needs no registered type; row names
        // read like "3 records, at 5, previous".
        for (const auto &r : rows)
            QTest::addRow("%d records, at %d, %s", r.count, r.before, r.command)
                << r.count << r.before << r.command << int(r.outcome) << r.after << r.read;
    }
    void commands()
    {
        QFETCH(int, count);
        QFETCH(int, before);
        QFETCH(QString, command);
        QFETCH(int, outcome);
        QFETCH(int, after);
        QFETCH(int, read);
        // With count 0 no file is written, so the rows without records also run against a file
        // that does not exist.
        if (count > 0) {
            QFile file(path());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(records(count));
        }
        RecordCursor cursor(
            m_folder, [this] { return path(); }, kSize);
        // moveTo only sets where the cursor stands; the byte check at the end covers it as well,
        // so it must write nothing either.
        cursor.moveTo(before);
        RecordCursor::Risultato result;
        // Any command other than the four moves runs save with a record of 'n' bytes; the rows use
        // "save".
        if (command == QLatin1String("first"))
            result = cursor.first();
        else if (command == QLatin1String("last"))
            result = cursor.last();
        else if (command == QLatin1String("next"))
            result = cursor.next();
        else if (command == QLatin1String("previous"))
            result = cursor.previous();
        else
            result = cursor.save(QByteArray(kSize, 'n'));

        QCOMPARE(int(result.esito), outcome);
        QCOMPARE(cursor.number(), after);
        QCOMPARE(result.record, read ? record(read) : QByteArray());
        // A successful save is the only change allowed. Accodato adds an 'n' record at the end.
        // Aggiornato replaces record before at offset (before - 1) * 8, so before 2 replaces bytes
        // 8 to 15.
        QByteArray expected = records(count);
        if (result.esito == E::Accodato)
            expected += QByteArray(kSize, 'n');
        else if (result.esito == E::Aggiornato)
            expected.replace((before - 1) * kSize, kSize, QByteArray(kSize, 'n'));
        QCOMPARE(bytes(), expected);  // moving never writes; a failed save writes nothing
    }

    // A file that cannot be opened: every command fails and the cursor stays where it was.
    void anUnopenableFile()
    {
        // Makes a.vlt a folder with a subfolder inside, so every open of the path fails.
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("a.vlt/dentro")));
        RecordCursor cursor(
            m_folder, [this] { return path(); }, kSize);
        cursor.moveTo(2);
        // Each command is a pointer to a member function, called on the cursor with .* so the four
        // moves share one check.
        for (const auto &command :
             {&RecordCursor::first, &RecordCursor::last, &RecordCursor::next, &RecordCursor::previous}) {
            QCOMPARE(int((cursor.*command)().esito), int(E::Errore));
            QCOMPARE(cursor.number(), 2);
        }
        QCOMPARE(int(cursor.save(QByteArray(kSize, 'n')).esito), int(E::Errore));
        QVERIFY(!cursor.reachable());
        // cleanup's QFile::remove deletes only files, so the folder is removed here instead.
        QVERIFY(QDir(path()).removeRecursively());
    }
};

// QTEST_GUILESS_MAIN gives the tests a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestCursoreRecord)
#include "tst_CursoreRecord.moc"
