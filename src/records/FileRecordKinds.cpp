// The ways a folder keeps its record files, and the one place that picks the implementation
// of FileRecord for a file kept a given way.
#include "records/PlainRecordFile.h"
#include "records/ProtectedRecordFile.h"
#include "records/FileRecord.h"

const std::vector<FileRecord::Custodia> &FileRecord::custodie()
{
    static const std::vector<Custodia> all{Custodia::Piana, Custodia::Protetta};
    return all;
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
