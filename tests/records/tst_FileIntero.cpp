/*
 * Checks writeWholeFile, which writes a byte array as one whole file, new or in place of an old
 * one. The result holds exactly those bytes, has owner-only permissions, and leaves no other entry
 * in the folder. On failure it throws WholeFileError with an Italian message naming only the file,
 * and the old file and the folders stay as they were. cleanup gives each row an empty folder, and
 * FileSizeLimit stands in for a full disk.
 */
#include "system/WholeFile.h"
#include "support/LimiteFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

// The whole-file writer behind the exports, the PDF card and the attached copies.
class TestFileIntero : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Hidden entries are listed too, so any file left beside the written one is counted.
    QStringList entries() const
    {
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private slots:
    // Rows leave files and folders behind, so the whole folder is removed and made again.
    void cleanup()
    {
        QDir(m_dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_dir.path()));
    }

    // A new file, and one replacing an old one, are owner-only and hold exactly what was written.
    // A name of 255 bytes, the file system's limit, still has room beside it.
    void writesTheWholeFileOwnerOnly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("new") << "Contatto.pdf";
        QTest::newRow("replacing") << "Vecchio.xls";
        // 251 'n' plus ".txt" is 255 bytes, all ASCII.
        QTest::newRow("255 bytes") << QString(251, u'n') + QStringLiteral(".txt");
    }
    void writesTheWholeFileOwnerOnly()
    {
        QFETCH(QString, name);
        // Vecchio.xls exists in every row, so "replacing" writes over it and the other rows expect
        // two entries.
        QFile old(path(QStringLiteral("Vecchio.xls")));
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("vecchio contenuto") > 0);
        old.close();
        const QByteArray content(qsizetype{300} * 1024, 'x');
        writeWholeFile(path(name), content);
        QFile written(path(name));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), content);
        struct stat info
        {
        };
        QCOMPARE(::stat(QFile::encodeName(path(name)).constData(), &info), 0);
        // The 07777 mask keeps the permission, setuid, setgid and sticky bits, so the file must be
        // exactly 0600.
        QCOMPARE(info.st_mode & 07777, 0600u);
        QCOMPARE(entries().size(), name == QLatin1String("Vecchio.xls") ? 1 : 2);  // nothing left beside
    }

    // A failed write says why in Italian, keeps the old file and leaves nothing beside it.
    void aFailureSaysWhyInItalian_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("diskFull");
        QTest::newRow("a folder in the way") << "Contatto.pdf"
                                             << "al suo posto c'è una cartella con lo stesso nome" << false;
        QTest::newRow("a missing folder") << "manca/Contatto.pdf"
                                          << "la cartella non esiste" << false;
        QTest::newRow("a file where a folder should be") << "Vecchio.xls/Contatto.pdf"
                                                         << "una parte del percorso non è una cartella" << false;
        // 256 bytes is one past the file system's limit.
        QTest::newRow("a name too long") << QString(256, u'n') << "il nome del file è troppo lungo" << false;
        QTest::newRow("a full disk") << "Vecchio.xls"
                                     << "il file supera la dimensione massima consentita" << true;
    }
    void aFailureSaysWhyInItalian()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QFETCH(bool, diskFull);
        // Contatto.pdf is a folder in every row, so each row also checks that a failed write
        // leaves it alone.
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("Contatto.pdf")));
        QFile old(path(QStringLiteral("Vecchio.xls")));
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("vecchio contenuto") > 0);
        old.close();
        // If nothing is thrown the message stays empty and the compare fails.
        QString message;
        try {
            // The limit applies only inside the try block; only the disk-full row caps file size
            // at 1024 bytes, below the 4096 written.
            const FileSizeLimit fullDisk(diskFull ? 1024 : RLIM_INFINITY);
            writeWholeFile(path(name), QByteArray(4096, 'x'));
        } catch (const WholeFileError &error) {
            message = QString::fromUtf8(error.what());
        }
        // The file by its name: a message never shows a whole path.
        QCOMPARE(message,
                 QStringLiteral("Impossibile scrivere il file %1: %2.").arg(QFileInfo(path(name)).fileName(), reason));
        QVERIFY(QFileInfo(path(QStringLiteral("Contatto.pdf"))).isDir());
        QFile kept(path(QStringLiteral("Vecchio.xls")));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("vecchio contenuto"));
        // Exactly the two entries made before the write remain, so nothing is left beside them.
        QCOMPARE(entries(), (QStringList{QStringLiteral("Contatto.pdf"), QStringLiteral("Vecchio.xls")}));
    }
};

QTEST_GUILESS_MAIN(TestFileIntero)
#include "tst_FileIntero.moc"
