#pragma once
// A temporary program folder for one test: a folder on the disk and the ProgramFolder that works
// in it, removed with everything in it at the end.
#include "folder/ProgramFolder.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

class TemporaryProgramFolder
{
public:
    TemporaryProgramFolder() = default;
    TemporaryProgramFolder(const TemporaryProgramFolder &) = delete;
    TemporaryProgramFolder &operator=(const TemporaryProgramFolder &) = delete;

    ProgramFolder &programFolder() const { return m_folder; }
    QString folder() const { return m_folder.path(); }  // ends with '/'
    QString path(const QString &name) const { return m_folder.file(name); }

    void writeFile(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    QByteArray readFile(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
    mutable ProgramFolder m_folder{m_dir.path()};
};

// A computer with no file system in memory for the private folder, for as long as it lives: no
// session runtime folder, and the system's shared memory and temporary folders stand on the disk
// the tests are built on. The temporary folder is the user's alone, as a desktop's $TMPDIR.
class NoMemoryFolder
{
public:
    NoMemoryFolder()
    {
        qunsetenv("XDG_RUNTIME_DIR");
        PrivateFolder::setSharedMemoryFolder(m_shared.path());
        qputenv("TMPDIR", QFile::encodeName(m_temporary.path()));
    }
    ~NoMemoryFolder()
    {
        restore(m_runtime);
        restore(m_temporaryBefore);
        PrivateFolder::setSharedMemoryFolder(QString());
    }
    NoMemoryFolder(const NoMemoryFolder &) = delete;
    NoMemoryFolder &operator=(const NoMemoryFolder &) = delete;

    // False where the tests are built in memory themselves: no disk to stand for.
    bool onDisk() const
    {
        const QByteArray type = QStorageInfo(m_temporary.path()).fileSystemType();
        return type != "tmpfs" && type != "ramfs";
    }
    // The system's temporary folder, where the private folder goes once the user agrees.
    QString temporaryFolder() const { return m_temporary.path(); }
    QStringList entries() const
    {
        return QDir(m_temporary.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    // Every file written below the temporary folder, by its path.
    QStringList files() const
    {
        QStringList found;
        QDirIterator it(m_temporary.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << it.next();
        return found;
    }

private:
    // An environment variable as it was before.
    struct Kept
    {
        explicit Kept(const char *variable)
            : name(variable), set(qEnvironmentVariableIsSet(variable)), value(qgetenv(variable))
        {}
        const char *name;
        bool set;
        QByteArray value;
    };
    static void restore(const Kept &kept)
    {
        if (kept.set)
            qputenv(kept.name, kept.value);
        else
            qunsetenv(kept.name);
    }

    Kept m_runtime{"XDG_RUNTIME_DIR"}, m_temporaryBefore{"TMPDIR"};
    QTemporaryDir m_shared{QDir::currentPath() + QStringLiteral("/condivisa-XXXXXX")};
    QTemporaryDir m_temporary{QDir::currentPath() + QStringLiteral("/temporanea-XXXXXX")};
};
