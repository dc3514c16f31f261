#pragma once
// Where the record shown in an editor stands in its record file, and the commands that move
// there or write through it. The cursor keeps the place only: every command opens the file,
// does its one action and closes it, and hands back the record read for the screen to show.
#include "records/FileRecord.h"

class ProgramFolder;

#include <QByteArray>
#include <QString>
#include <functional>

class RecordCursor
{
public:
    enum class Esito {
        Letto,       // a record was read: the cursor stands on it
        Fermo,       // nothing to move to (already at the first, or past the last)
        Vuoto,       // the file holds no record
        Aggiornato,  // saved over the record it stands on
        Accodato,    // saved after the last record: the cursor stands on the new one
        Errore,      // the file could not be opened, read or written; nothing moved
        // The record fails its check (a protected file changed or cut short): the cursor stands
        // on it, with nothing read, and a Save there is refused: it is never written over.
        Danneggiata,
        Illeggibile,  // the file's header or count fails its check; nothing moved
    };
    struct Risultato
    {
        Esito esito = Esito::Fermo;
        QByteArray record;  // the bytes read, for Letto
    };

    // The file at path() in folder, of records of recordSize bytes.
    RecordCursor(ProgramFolder &folder, std::function<QString()> path, qint64 recordSize);

    // The 1-based number of the record shown; 0 for a record not (yet) in the file.
    qint64 number() const { return m_number; }
    // Whether the record it stands on failed its check when it was read.
    bool onDamaged() const { return m_damaged; }
    // Stands on the record of that number, as an editor showing it does.
    void moveTo(qint64 number)
    {
        m_number = number;
        m_damaged = false;
    }
    void forget() { moveTo(0); }  // a new record, or a copy not yet saved

    Risultato first();
    Risultato last();
    Risultato next();
    Risultato previous();
    // Writes the record over the one the cursor stands on, or after the last; over a damaged
    // record it writes nothing (Danneggiata).
    Risultato save(const QByteArray &record);
    // Reads the record at the 0-based index of a file already open.
    Risultato read(FileRecord &file, qint64 index);
    // Opens the file and reads the record at the 0-based index (a pick from a list); one the
    // file no longer holds is Fermo.
    Risultato at(qint64 index);
    // True when the file can be opened (created empty where it is missing).
    bool reachable();

private:
    Risultato withFile(const std::function<Risultato(FileRecord &)> &action);

    ProgramFolder *m_folder;
    std::function<QString()> m_path;
    qint64 m_recordSize;
    qint64 m_number = 0;
    bool m_damaged = false;
};
