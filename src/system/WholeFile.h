#pragma once
// Files the program writes whole (exports, the PDF card, attached and daily copies): written beside the old one under
// another name, readable by the owner only, and then put in its place in one step, so that a failure never leaves half
// a file nor destroys the old one.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

class QIODevice;
#include <stdexcept>

class WholeFileError : public std::runtime_error
{
public:
    explicit WholeFileError(const std::string &text, int error = 0) : std::runtime_error(text), m_error(error) {}
    int error() const { return m_error; }  // the system's error number, 0 when unknown

private:
    int m_error;
};

// Throws WholeFileError with the reason when the file cannot be written.
void writeWholeFile(const QString &path, const QByteArray &bytes);
// The same for a file written piece by piece: write puts the content on the device and
// returns false when a write failed.
void writeWholeFile(const QString &path, const std::function<bool(QIODevice &)> &write);
// The same, and check reads the new content back from the file at the path it is given once it
// is on the disk, before it takes the old file's place; when check returns false nothing is
// replaced and the write fails.
void writeWholeFile(const QString &path, const std::function<bool(QIODevice &)> &write,
                    const std::function<bool(const QString &written)> &check);
// The same with the bytes of the regular file at source, copied by the kernel where the file
// system lets it. A source that is no regular file fails without being read.
// beforeReplace runs once the new content is on the disk and before it takes the old file's
// place; when it returns false nothing is replaced and the copy fails.
// For a writer of writeWholeFile: size bytes it wrote at offset, read back from the new file
// as the system holds it; false when they cannot all be read. The bytes written since are
// started on their way to the disk.
bool readBackWritten(QIODevice &written, char *data, qint64 size, qint64 offset);

void copyWholeFile(const QString &source, const QString &target, const std::function<bool()> &beforeReplace = {});

// The names in the folder of the file at path put on the disk: a rename or a deletion done there
// is kept by a power cut that follows. 0 or the system's error number.
int syncFolderOf(const QString &path);

// A file the user chose to read whole. A choice that is no regular file (a pipe, a device, a
// folder) is refused without being read, so that it can never keep the program waiting, and so
// is a file longer than the reader takes.
struct ChosenFile
{
    QByteArray bytes;
    int error = 0;  // the system's error number; EINVAL: no regular file; EFBIG: too long
    // No file at the name: nothing there, a part of the path that is no folder, or a link not
    // followed.
    bool missing() const;
};
ChosenFile readChosenFile(const QString &path, qint64 most);
// A small file of the program's own (its settings, its credentials) read whole: only a regular
// file at that very name, never through a link nor from a pipe or a device, and at most most
// bytes. ENOENT when there is none; ELOOP for a link.
ChosenFile readOwnFile(const QString &path, qint64 most);

// The same file read piece by piece, for a reader that keeps only what it makes of the bytes:
// the same refusals, at opening (no regular file, longer than most) or while reading (a file
// that grows past most).
class ChosenFileReader
{
public:
    // follow: through a link at the name, as for a file the user chose; a file of the program's
    // own is never read through one (ELOOP).
    ChosenFileReader(const QString &path, qint64 most, bool follow = true);
    ~ChosenFileReader();
    ChosenFileReader(const ChosenFileReader &) = delete;
    ChosenFileReader &operator=(const ChosenFileReader &) = delete;

    int error() const { return m_error; }   // as ChosenFile::error
    qint64 size() const { return m_size; }  // when it was opened
    qint64 position() const { return m_done; }
    // Up to capacity bytes from where the last read ended; 0 at the end and after a failure.
    qint64 read(char *to, qint64 capacity);
    // Back to the first byte, for another pass; false after a failure.
    bool rewind();

private:
    int m_fd = -1;
    qint64 m_most = 0;
    qint64 m_size = 0;
    qint64 m_done = 0;
    int m_error = 0;
};

// A folder of the program's own (the daily copies), held open while it is used, so that what
// is listed, written and deleted stays inside it even if its name is replaced meanwhile. A link
// or anything but a folder at its name is not used; no link inside it is ever followed.
class OwnFolder
{
public:
    // The folder at path; with create, made (owner only) when nothing is at its name.
    OwnFolder(const QString &path, bool create);
    ~OwnFolder();
    OwnFolder(const OwnFolder &) = delete;
    OwnFolder &operator=(const OwnFolder &) = delete;

    // 0 when the folder is open; else the system's error number (ELOOP: a link at its name,
    // ENOTDIR: a file).
    int error() const { return m_error; }
    QString path() const { return m_path; }  // without a closing slash

    struct Entry
    {
        QString name;
        qint64 size = 0;
        QDateTime modified;
    };
    // The regular files directly in the folder; links, folders and anything else left out.
    QList<Entry> files() const;
    bool isFree(const QString &name) const;     // nothing at all at the name
    bool holdsFile(const QString &name) const;  // a regular file at the name
    // Deletes the regular file at the name, never a link or a folder; false when it did not.
    bool removeFile(const QString &name) const;
    // As copyWholeFile: the regular file at source (never through a link) becomes the file name
    // in the folder. Throws WholeFileError with the reason.
    void copyIn(const QString &source, const QString &name) const;
    // As writeWholeFile: the file name in the folder (never through a link) written whole by write.
    void writeIn(const QString &name, const std::function<bool(QIODevice &)> &write) const;
    // As copyWholeFile: the first length bytes (all when negative) of the regular file name in
    // the folder (never through a link) become the file at target.
    void copyOut(const QString &name, const QString &target, qint64 length,
                 const std::function<bool()> &beforeReplace) const;

private:
    QString m_path;  // without a closing slash
    int m_fd = -1;
    int m_error = 0;
};
