// The ways a folder keeps its record files, and the one place that picks the implementation
// of FileRecord for a file.
#include "records/ChiaveCartella.h"
#include "records/FilePiano.h"
#include "records/FileProtetto.h"
#include "records/FileRecord.h"

const std::vector<FileRecord::Custodia> &FileRecord::custodie()
{
    static const std::vector<Custodia> all{Custodia::Piana, Custodia::Protetta};
    return all;
}

std::unique_ptr<FileRecord> FileRecord::at(const QString &path, qint64 recordSize)
{
    // The folder's own state picks the kind, here and nowhere else: a protected folder keeps
    // every record file enciphered under that file's key, but for a plain one that the journal of
    // a conversion cut short lists as such.
    if (!ChiaveCartella::folderProtected() || ChiaveCartella::leftPlain(path))
        return at(path, recordSize, Custodia::Piana);
    const GuardedKey key = ChiaveCartella::keyOf(path);
    return at(path, recordSize, Custodia::Protetta, key.data());
}

std::unique_ptr<FileRecord> FileRecord::at(const QString &path, qint64 recordSize, Custodia custodia,
                                           const unsigned char *fileKey)
{
    switch (custodia) {
    case Custodia::Piana: break;
    case Custodia::Protetta: return std::make_unique<FileProtetto>(path, recordSize, fileKey);
    }
    return std::make_unique<FilePiano>(path, recordSize);
}
