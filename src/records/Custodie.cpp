// The ways a folder keeps its record files, and the one place that picks the implementation
// of FileRecord for a file.
#include "records/FilePiano.h"
#include "records/FileRecord.h"

const std::vector<FileRecord::Custodia> &FileRecord::custodie()
{
    static const std::vector<Custodia> all{Custodia::Piana};
    return all;
}

std::unique_ptr<FileRecord> FileRecord::at(const QString &path, qint64 recordSize)
{
    // Every folder keeps its records plain today; the folder's own state picks the kind here,
    // the one place that chooses.
    return at(path, recordSize, Custodia::Piana);
}

std::unique_ptr<FileRecord> FileRecord::at(const QString &path, qint64 recordSize, Custodia custodia)
{
    switch (custodia) {
    case Custodia::Piana: break;
    }
    return std::make_unique<FilePiano>(path, recordSize);
}
