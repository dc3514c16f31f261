// Attachments of a protected folder: stored enciphered under a name that tells nothing, given
// back byte for byte, refused when changed or cut, and converted to and from plain files.
#include "keys/ProtectedAttachments.h"
#include "folder/ProgramFolder.h"
#include "support/CartellaProva.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTest>

// Registering Kind lets it be a QTest data column in damagedFileIsRefusedAndNothingWritten_data.
Q_DECLARE_METATYPE(AttachmentError::Kind)

namespace {
// Relative, with a trailing slash, so it can be joined directly to folder() and path().
const QString kFolder = QStringLiteral("Documenti_Allegati/");
// Apostrophe, accented letters and a space before the extension check that odd names survive
// storing and lookup.
const QString kOddName = QStringLiteral("Relazione dell'anno più bella è questa .pdf");
const QByteArray kKnownText = QByteArrayLiteral("Contratto d'affitto, riservato");
// One chunk is 64 KiB (65536 bytes); the data rows choose sizes at and around multiples of it.
constexpr qint64 kChunk = qint64{64} * 1024;

// A protected program folder, its key held while the test runs.
class ProtectedFolder : public TemporaryProgramFolder
{
public:
    // Each ProtectedFolder writes Chiavi.dat and holds a fresh random key, so two fixtures never
    // share a data key.
    ProtectedFolder()
    {
        writeFile(QStringLiteral("Chiavi.dat"), "chiave");
        programFolder().holdKey(GuardedKey::random());
    }
    QString attachments() const { return folder() + kFolder; }
    // Returns a reference to the key currently held, so after holdKey with another key it yields
    // the new one.
    const GuardedKey &key() { return programFolder().dataKey(); }

    // Lists hidden and system entries too, sorted by name, so it can be compared with the sorted
    // lists the tests build.
    QStringList attachmentEntries() const
    {
        return QDir(path(kFolder))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
    // The one stored file's path.
    QString storedPath(const QString &name) { return path(kFolder) + ProtectedAttachments::storedName(name, key()); }
};

// Bytes that cannot be squeezed, with a known text in them.
QByteArray content(qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // Seeded by the size, so equal sizes give equal bytes and a failing row can be reproduced.
    QRandomGenerator generator(size);
    for (char &byte : bytes)
        byte = char(generator.generate());
    // The known text goes in only when it fits twice over: an empty content has none, while kChunk
    // - 1 bytes get it at offset 32767.
    if (size > kKnownText.size() * 2)
        bytes.replace(size / 2, kKnownText.size(), kKnownText);
    return bytes;
}

// Runs work and returns the Kind of any AttachmentError it throws, copying what() into text when
// asked. Returns nullopt if nothing is thrown. Exceptions of other types pass through.
std::optional<AttachmentError::Kind> failure(const std::function<void()> &work, QString *text = nullptr)
{
    try {
        work();
    } catch (const AttachmentError &error) {
        if (text)
            *text = QString::fromUtf8(error.what());
        return error.kind();
    }
    return std::nullopt;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file reads as empty, so a comparison fails instead of the test
    // aborting.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}

class TestAllegatoProtetto : public QObject
{
    Q_OBJECT
private slots:
    void storedAndGivenBack_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("size");
        QTest::newRow("empty") << QStringLiteral("vuoto.txt") << qint64(0);
        // 3 MiB + 123 ends in a partial chunk; the next two rows end exactly on a chunk boundary
        // and one byte before it.
        QTest::newRow("odd name, a few MB") << kOddName << qint64(3 * 1024 * 1024 + 123);
        QTest::newRow("whole chunks") << QStringLiteral("\"citato\" àèìòù.bin") << 2 * kChunk;
        QTest::newRow("one byte short of a chunk") << QStringLiteral("quasi.txt") << kChunk - 1;
    }
    void storedAndGivenBack()
    {
        QFETCH(QString, name);
        QFETCH(qint64, size);
        ProtectedFolder folder;
        const QByteArray bytes = content(size);
        folder.writeFile(QStringLiteral("origine"), bytes);

        QVERIFY(!ProtectedAttachments::exists(folder.attachments(), name, folder.key()));
        ProtectedAttachments::store(folder.attachments(), folder.path(QStringLiteral("origine")), name, folder.key());

        QVERIFY(ProtectedAttachments::exists(folder.attachments(), name, folder.key()));
        // A lookup with one extra character finds nothing, so the name must match exactly.
        QVERIFY(!ProtectedAttachments::exists(folder.attachments(), name + u'x', folder.key()));
        const QStringList entries = folder.attachmentEntries();
        // Storing leaves exactly one entry, named as storedName computes it.
        QCOMPARE(entries, QStringList{ProtectedAttachments::storedName(name, folder.key())});
        // The stored name shares not even the first four letters of the plain name, case ignored.
        QVERIFY(!entries[0].contains(name.left(4), Qt::CaseInsensitive));
        const QByteArray stored = readAll(folder.storedPath(name));
        QVERIFY(!stored.contains(name.toUtf8()));
        // The text placed in the content must not appear in the stored bytes. For the empty row it
        // was never there.
        QVERIFY(!stored.contains(kKnownText));
        // The 0x0F00 mask clears Qt's separate User bits, leaving owner read and write with
        // nothing for group or others.
        QCOMPARE(QFile::permissions(folder.storedPath(name)) & ~QFileDevice::Permissions(0x0F00),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);

        const QString target = folder.path(QStringLiteral("fuori"));
        ProtectedAttachments::writePlain(folder.attachments(), name, target, folder.key());
        QCOMPARE(readAll(target), bytes);

        // Stored again under the same name: the one stored file is replaced.
        folder.writeFile(QStringLiteral("origine"), "altro");
        // Storing the same name again must replace the one stored file, not add a second one.
        ProtectedAttachments::store(folder.attachments(), folder.path(QStringLiteral("origine")), name, folder.key());
        QCOMPARE(folder.attachmentEntries(), QStringList{ProtectedAttachments::storedName(name, folder.key())});
        ProtectedAttachments::writePlain(folder.attachments(), name, target, folder.key());
        QCOMPARE(readAll(target), QByteArray("altro"));
    }

    // The same name finds the same stored file only under the same folder key.
    void storedNamesDependOnTheKey()
    {
        ProtectedFolder folder;
        const QString first = ProtectedAttachments::storedName(kOddName, folder.key());
        QCOMPARE(ProtectedAttachments::storedName(kOddName, folder.key()), first);
        QVERIFY(ProtectedAttachments::storedName(QStringLiteral("altro.pdf"), folder.key()) != first);
        // Holding a new key changes what key() returns, so the same name now maps to a different
        // stored file.
        folder.programFolder().holdKey(GuardedKey::random());
        QVERIFY(ProtectedAttachments::storedName(kOddName, folder.key()) != first);
    }

    void damagedFileIsRefusedAndNothingWritten_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<qint64>("at");  // a byte's place; from the end when negative
        QTest::addColumn<AttachmentError::Kind>("kind");
        const auto damaged = AttachmentError::Kind::Damaged;
        // Each flip row changes one bit at the offset the row's name assigns it.
        QTest::newRow("flipped in the mark") << "flip" << qint64(3) << damaged;
        QTest::newRow("flipped in the stream header") << "flip" << qint64(20) << damaged;
        QTest::newRow("flipped in the name") << "flip" << qint64(500) << damaged;
        QTest::newRow("flipped in the first chunk") << "flip" << qint64(2000) << damaged;
        QTest::newRow("flipped in the last chunk") << "flip" << qint64(-3) << damaged;
        QTest::newRow("last byte cut") << "cut" << qint64(-1) << damaged;
        // The source is 2 × kChunk + 5000 bytes; cutting 5017 bytes from the end drops the last,
        // partial chunk, taking 17 extra bytes per chunk as these rows do.
        QTest::newRow("last chunk cut away") << "cut" << qint64(-(5000 + 17)) << damaged;
        // (65536 + 17) × 2 + 5017 = 136123 bytes cut from the end removes all three chunks.
        QTest::newRow("only the name left") << "cut" << qint64(-(kChunk + 17) * 2 - 5000 - 17) << damaged;
        // truncate(0) leaves an empty stored file.
        QTest::newRow("cut to nothing") << "cut" << qint64(0) << damaged;
        QTest::newRow("a byte more") << "append" << qint64(0) << damaged;
        // Valid stored bytes of another attachment under this name's stored name must still be
        // refused, so stored content is tied to its own name.
        QTest::newRow("another's file in its place") << "swap" << qint64(0) << damaged;
        QTest::newRow("missing") << "remove" << qint64(0) << AttachmentError::Kind::Missing;
    }
    void damagedFileIsRefusedAndNothingWritten()
    {
        QFETCH(QString, how);
        QFETCH(qint64, at);
        QFETCH(AttachmentError::Kind, kind);
        ProtectedFolder folder;
        // 2 × kChunk + 5000 bytes make two whole chunks and a partial one.
        folder.writeFile(QStringLiteral("origine"), content(2 * kChunk + 5000));
        ProtectedAttachments::store(folder.attachments(), folder.path(QStringLiteral("origine")), kOddName,
                                    folder.key());
        folder.writeFile(QStringLiteral("altro"), "un altro allegato");
        ProtectedAttachments::store(folder.attachments(), folder.path(QStringLiteral("altro")),
                                    QStringLiteral("altro.txt"), folder.key());
        const QString stored = folder.storedPath(kOddName);
        QByteArray bytes = readAll(stored);
        // A negative at counts from the end: -3 on an N-byte file gives N - 3.
        const qint64 place = at < 0 ? bytes.size() + at : at;
        if (how == QLatin1String("flip"))
            bytes[place] = char(bytes[place] ^ 0x01);
        else if (how == QLatin1String("cut"))
            bytes.truncate(place);
        else if (how == QLatin1String("append"))
            bytes.append('\0');
        else if (how == QLatin1String("swap"))
            bytes = readAll(folder.storedPath(QStringLiteral("altro.txt")));
        // The stored file is removed and then rewritten from the changed bytes; the remove row
        // simply leaves it gone.
        QFile::remove(stored);
        if (how != QLatin1String("remove"))
            folder.writeFile(kFolder + ProtectedAttachments::storedName(kOddName, folder.key()), bytes);

        const QString target = folder.path(QStringLiteral("fuori/") + kOddName);
        // The target folder exists beforehand, so the emptiness check below shows the failure left
        // no partial plain file there.
        QVERIFY(QDir().mkpath(folder.path(QStringLiteral("fuori"))));
        QString text;
        QCOMPARE(
            failure([&] { ProtectedAttachments::writePlain(folder.attachments(), kOddName, target, folder.key()); },
                    &text),
            kind);

        QCOMPARE(text, kind == AttachmentError::Kind::Missing
                           ? QStringLiteral("Attenzione: il file allegato «%1» non è presente nella cartella dei "
                                            "documenti allegati.")
                                 .arg(kOddName)
                           : QStringLiteral("Attenzione: il file allegato «%1» è danneggiato o è stato modificato e "
                                            "non può essere letto.")
                                 .arg(kOddName));
        QCOMPARE(QDir(folder.path(QStringLiteral("fuori")))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // Turning the protection on and off gives back every file, byte for byte, under its name;
    // each run after the first finds nothing left to do.
    void conversionOnAndOff()
    {
        ProtectedFolder folder;
        // An empty file, a name with a leading dot and quotes, and a size of three chunks plus 17
        // bytes.
        const QList<std::pair<QString, QByteArray>> files{{kOddName, content(kChunk * 3 + 17)},
                                                          {QStringLiteral("vuoto"), QByteArray()},
                                                          {QStringLiteral(".nascosto \"doc\".txt"), kKnownText}};
        QVERIFY(QDir().mkpath(folder.path(kFolder)));
        QStringList names;
        for (const auto &[name, bytes] : files) {
            folder.writeFile(kFolder + name, bytes);
            names.append(name);
        }
        // Sorted to match attachmentEntries, which lists by name.
        names.sort();
        QList<std::pair<qsizetype, qsizetype>> steps;
        const auto progress = [&steps](qsizetype done, qsizetype total) { steps.append({done, total}); };
        // One progress call per listed file, counted up to the total.
        const QList<std::pair<qsizetype, qsizetype>> allThree{{1, 3}, {2, 3}, {3, 3}};

        const GuardedKey &key = folder.key();
        // A plain file that nothing listed is never taken for an attachment.
        folder.writeFile(kFolder + QStringLiteral("messo dopo.txt"), kKnownText);
        ProtectedAttachments::encipherFolder(folder.attachments(), key, names, progress);
        QCOMPARE(steps, allThree);
        // Removing must succeed, which shows encipherFolder left the unlisted plain file in place;
        // once it is gone, only stored files remain to compare.
        QVERIFY(QFile::remove(folder.path(kFolder + QStringLiteral("messo dopo.txt"))));
        QStringList stored;
        for (const QString &name : names)
            stored.append(ProtectedAttachments::storedName(name, folder.key()));
        stored.sort();
        QCOMPARE(folder.attachmentEntries(), stored);
        for (const QString &entry : stored)
            QVERIFY(!readAll(folder.path(kFolder + entry)).contains(kKnownText));
        steps.clear();
        // A second run finds each listed file already stored and reports no progress.
        ProtectedAttachments::encipherFolder(folder.attachments(), key, names, progress);
        QVERIFY(steps.isEmpty());
        QCOMPARE(folder.attachmentEntries(), stored);

        // Under a new data key: each stored anew under it, and none under the key before.
        const GuardedKey newKey = GuardedKey::random();
        steps.clear();
        ProtectedAttachments::rekeyFolder(folder.attachments(), key, newKey, stored, progress);
        QCOMPARE(steps, allThree);
        QStringList rekeyed;
        for (const QString &name : names)
            rekeyed.append(ProtectedAttachments::storedName(name, newKey));
        rekeyed.sort();
        QCOMPARE(folder.attachmentEntries(), rekeyed);
        // After rekeying, the folder no longer checks under the old key but does under the new
        // one.
        QVERIFY_THROWS_EXCEPTION(AttachmentError, ProtectedAttachments::checkFolder(folder.attachments(), key));
        ProtectedAttachments::checkFolder(folder.attachments(), newKey);
        steps.clear();
        ProtectedAttachments::rekeyFolder(folder.attachments(), key, newKey, stored, progress);
        QVERIFY(steps.isEmpty());

        // Given no list of names, decipherFolder still brings back each file under its original
        // name.
        ProtectedAttachments::decipherFolder(folder.attachments(), newKey, progress);
        QCOMPARE(steps, allThree);
        QCOMPARE(folder.attachmentEntries(), names);
        for (const auto &[name, bytes] : files)
            QCOMPARE(folder.readFile(kFolder + name), bytes);
        steps.clear();
        ProtectedAttachments::decipherFolder(folder.attachments(), newKey, progress);
        QVERIFY(steps.isEmpty());
        QCOMPARE(folder.attachmentEntries(), names);
    }

    // A conversion cut short after a file was written and before its original went: run again,
    // it finishes, and a stored file copied under another's name is refused, never read as it.
    void conversionGoesOnAfterACrashAndRefusesASwap()
    {
        ProtectedFolder folder;
        QVERIFY(QDir().mkpath(folder.path(kFolder)));
        const QString plain = folder.path(kFolder + QStringLiteral("a.txt"));
        folder.writeFile(kFolder + QStringLiteral("a.txt"), "primo");
        // Turning on was cut short: a.txt was stored, its plain file not yet removed.
        ProtectedAttachments::store(folder.attachments(), plain, QStringLiteral("a.txt"), folder.key());
        const GuardedKey &key = folder.key();
        const QStringList listed{QStringLiteral("a.txt")};
        // encipherFolder completes that step: only the stored file remains.
        ProtectedAttachments::encipherFolder(folder.attachments(), key, listed);
        QCOMPARE(folder.attachmentEntries(),
                 QStringList{ProtectedAttachments::storedName(QStringLiteral("a.txt"), folder.key())});
        // Turning off was cut short: a.txt was written plain, its stored file not yet removed.
        ProtectedAttachments::writePlain(folder.attachments(), QStringLiteral("a.txt"), plain, folder.key());
        ProtectedAttachments::decipherFolder(folder.attachments(), key);
        QCOMPARE(folder.attachmentEntries(), QStringList{"a.txt"});
        QCOMPARE(folder.readFile(kFolder + QStringLiteral("a.txt")), QByteArray("primo"));

        ProtectedAttachments::encipherFolder(folder.attachments(), key, listed);
        folder.writeFile(QStringLiteral("b"), "secondo");
        ProtectedAttachments::store(folder.attachments(), folder.path(QStringLiteral("b")), QStringLiteral("b.txt"),
                                    folder.key());
        QVERIFY(QFile::remove(folder.storedPath(QStringLiteral("b.txt"))));
        // a.txt's stored bytes are copied to b.txt's stored name; deciphering must refuse them as
        // Damaged, name the stored file in its message and write no plain b.txt.
        QVERIFY(QFile::copy(folder.storedPath(QStringLiteral("a.txt")), folder.storedPath(QStringLiteral("b.txt"))));
        QString text;
        QCOMPARE(failure([&] { ProtectedAttachments::decipherFolder(folder.attachments(), key); }, &text),
                 AttachmentError::Kind::Damaged);
        QVERIFY(text.contains(ProtectedAttachments::storedName(QStringLiteral("b.txt"), folder.key())));
        QVERIFY(!folder.attachmentEntries().contains(QStringLiteral("b.txt")));
    }
};

QTEST_GUILESS_MAIN(TestAllegatoProtetto)
#include "tst_AllegatoProtetto.moc"
