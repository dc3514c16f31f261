// The ways a folder keeps its record files, and the one place that picks the implementation
// of FileRecord for a file kept a given way.
#include "records/PlainRecordFile.h"
#include "records/ProtectedRecordFile.h"
#include "records/FileRecord.h"

const std::vector<FileRecord::Keeping> &FileRecord::keepings()
{
    static const std::vector<Keeping> all{Keeping::Plain, Keeping::Protected};
    return all;
}

std::unique_ptr<FileRecord> FileRecord::at(const QString &path, qint64 recordSize, Keeping custodia,
                                           const unsigned char *fileKey)
{
    switch (custodia) {
    case Keeping::Plain: break;
    case Keeping::Protected: return std::make_unique<ProtectedRecordFile>(path, recordSize, fileKey);
    }
    return std::make_unique<PlainRecordFile>(path, recordSize);
}
