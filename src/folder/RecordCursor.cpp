#include "folder/RecordCursor.h"

#include "folder/ProgramFolder.h"

RecordCursor::RecordCursor(ProgramFolder &folder, std::function<QString()> path, qint64 recordSize)
    : m_folder(&folder), m_path(std::move(path)), m_recordSize(recordSize)
{}

RecordCursor::Risultato RecordCursor::withFile(const std::function<Risultato(FileRecord &)> &action)
{
    try {
        const auto file = m_folder->records(m_path(), m_recordSize);
        file->open();
        return action(*file);
    } catch (const HeaderDamagedError &) {
        return {Esito::Illeggibile, {}};
    } catch (const FileRecordError &) {
        return {Esito::Errore, {}};
    }
}

RecordCursor::Risultato RecordCursor::read(FileRecord &file, qint64 index)
{
    QByteArray bytes(m_recordSize, '\0');
    file.seek(index);
    try {
        file.read(bytes.data());
    } catch (const RecordDamagedError &) {
        // The other records stay within reach: the cursor stands on this one, nothing shown.
        moveTo(index + 1);
        m_damaged = true;
        return {Esito::Danneggiata, {}};
    }
    moveTo(file.position());
    return {Esito::Letto, bytes};
}

RecordCursor::Risultato RecordCursor::first()
{
    return withFile([this](FileRecord &file) {
        return file.count() == 0 ? Risultato{Esito::Vuoto, {}} : read(file, 0);
    });
}

RecordCursor::Risultato RecordCursor::last()
{
    return withFile([this](FileRecord &file) {
        return file.count() == 0 ? Risultato{Esito::Vuoto, {}} : read(file, file.count() - 1);
    });
}

RecordCursor::Risultato RecordCursor::next()
{
    return withFile([this](FileRecord &file) {
        if (file.count() == 0) {
            // A place left from a file that has since lost its records means nothing now.
            forget();
            return Risultato{Esito::Vuoto, {}};
        }
        return m_number < file.count() ? read(file, m_number) : Risultato{Esito::Fermo, {}};
    });
}

RecordCursor::Risultato RecordCursor::previous()
{
    return withFile([this](FileRecord &file) {
        if (m_number == 1)
            return Risultato{Esito::Fermo, {}};
        if (file.count() == 0)
            return Risultato{Esito::Vuoto, {}};
        // From a new record, the first; past the end of a file that shrank, a failure.
        return read(file, m_number == 0 ? 0 : m_number - 2);
    });
}

RecordCursor::Risultato RecordCursor::at(qint64 index)
{
    return withFile([this, index](FileRecord &file) {
        return index < file.count() ? read(file, index) : Risultato{Esito::Fermo, {}};
    });
}

RecordCursor::Risultato RecordCursor::save(const QByteArray &record)
{
    if (m_damaged)
        return {Esito::Danneggiata, {}};
    // The file as it was before the day's first change goes to the daily copies first; a copy
    // that fails is reported there and the Save goes on.
    m_folder->copies().beforeChange(m_path());
    return withFile([this, &record](FileRecord &file) {
        const bool update = m_number > 0;
        file.seek(update ? m_number - 1 : file.count());
        file.write(record.constData());
        moveTo(file.position());
        return Risultato{update ? Esito::Aggiornato : Esito::Accodato, {}};
    });
}

bool RecordCursor::reachable()
{
    return withFile([](FileRecord &) { return Risultato{Esito::Fermo, {}}; }).esito != Esito::Errore;
}
