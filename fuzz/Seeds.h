#pragma once
// The files the fuzz target starts from, written by the program's own writers, and what those
// writers put in them: the records written at each place of each file, the attachments stored,
// the key file's data key. Everything is made again at every start of the target and comes out
// byte for byte the same, because libsodium draws its random bytes from a fixed stream here: a
// corpus or a crash file kept from an earlier run still meets the same expectations.
#include "keys/KeyFile.h"
#include "keys/ConversionJournal.h"

class ProgramFolder;

#include <QByteArray>
#include <QString>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace Seeds {
// The first byte of an input picks the reader; the bytes after it are the file.
enum Reader : char {
    kRecordFile = 'R',      // a protected record file, either format
    kCopy = 'S',            // a daily copy restored into its file
    kKeyFile = 'K',         // the key file as it lies
    kKeyFileChecked = 'C',  // the key file with its closing check made good, so that changes reach past it
    kAttachment = 'A',      // a stored attachment
    kJournal = 'J',         // the conversion journal Conversione.dat
};

inline constexpr qint64 kRecordSize = 24;  // small records: many of them fit in an input
inline const QString kArchiveName = QStringLiteral("Prova.vlt");
inline const QString kCopyName = QStringLiteral("Prova.2026-01-01-1.vlt");
inline const QString kPassword = QStringLiteral("cobaltogirasol");

// Makes libsodium's random bytes a fixed stream; before anything starts libsodium.
void fixRandomness();
// Starts the stream again from a point of its own for label.
void restartRandomness(const char *label);

// A file's records as read, nothing where a record fails its check.
using Records = std::vector<std::optional<QByteArray>>;

// The records that the writers put at each index of each file (told apart by the identity its
// start holds), every version of them, every count the file had, and every version of the whole
// file: its records after each write.
class History
{
public:
    void note(const QByteArray &identity, qint64 index, const QByteArray &record);
    void noteCount(const QByteArray &identity, qint64 count);
    void noteVersion(const QByteArray &identity, const std::vector<QByteArray> &records);
    bool wrote(const QByteArray &identity, qint64 index, const QByteArray &record) const;
    bool counted(const QByteArray &identity, qint64 count) const;
    // Whether the records read are those of one version of the file, but for damaged ones.
    bool oneVersion(const QByteArray &identity, const Records &records) const;

private:
    std::map<QByteArray, std::map<qint64, std::set<QByteArray>>> m_records;
    std::map<QByteArray, std::set<qint64>> m_counts;
    std::map<QByteArray, std::vector<std::vector<QByteArray>>> m_versions;
};

// A file's identity as its start holds it (both protected formats keep it at the same place).
QByteArray identityOf(const QByteArray &file);

struct Seed
{
    QString name;
    QByteArray input;  // the reader's byte, then the file
};

struct Attachment
{
    QString name;
    QByteArray content;
};

// A conversion journal written for a seed: its bytes and what it holds.
struct Journal
{
    QByteArray bytes;
    ConversionJournal::Verso way = ConversionJournal::Verso::Proteggi;
    QString recoveryCode;
    QList<ConversionJournal::Voce> files;
    QByteArray keyBefore;       // the identity of the data key before, for a new one
    bool beforeIsHeld = false;  // its data key before is the folder's: read as DellaChiavePrima
};

struct Made
{
    std::vector<Seed> seeds;
    History history;
    GuardedKey fileKey;  // of kArchiveName
    QString recoveryCode;
    unsigned long long opslimit = 0, memlimit = 0;  // the key file's stretching
    std::vector<Attachment> attachments;
    // Every version of every record file made (its bytes after each write), whose parts the
    // target's changes put into each other.
    std::vector<QByteArray> versions;
    std::vector<Journal> journals;
};

// Writes every seed in folder, the program folder, whose key file is made here; the folder holds
// its data key afterwards.
Made make(ProgramFolder &folder);
}
