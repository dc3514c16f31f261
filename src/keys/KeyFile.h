#pragma once
// The keys of a protected folder. One random data key enciphers every file of the folder; the
// key file (Chiavi.dat in the program folder) keeps it wrapped twice: under a key stretched from
// the access password and under one stretched from the recovery code the user wrote down. Only
// libsodium's primitives: Argon2id stretches, XChaCha20-Poly1305 wraps, BLAKE2b checks and
// derives. Keys live in libsodium's guarded memory (locked, fenced by guard pages), never in a
// QByteArray, and are wiped when they are dropped.
//
// Layout of the key file, version 1: 232 bytes, numbers little-endian.
//   0    4  "CHVK"
//   4    4  version (1)
//   8    8  Argon2id opslimit
//   16   8  Argon2id memlimit, bytes
//   24  88  password slot: salt (16), nonce (24), data key wrapped (32 + 16 tag)
//   112 88  recovery code slot: salt (16), nonce (24), data key wrapped (32 + 16 tag)
//   200 32  BLAKE2b-256 of bytes 0-199
// A slot's associated data is bytes 0-23, the slot's number (1 password, 2 code) and its salt,
// so that either slot is rewrapped without touching the other. The closing check tells a damaged
// file from a wrong password: a changed byte fails it, a wrong password fails only the wrap.
#include <QString>
#include <chrono>
#include <cstddef>
#include <optional>
#include <stdexcept>

// A 32-byte key in libsodium's guarded memory. It cannot be copied, only moved; it is wiped and
// freed when it is dropped, or at once by wipe() (the inactivity lock).
class GuardedKey
{
public:
    static constexpr std::size_t kSize = 32;

    GuardedKey() = default;  // no key
    static GuardedKey random();
    static GuardedKey fromBytes(const unsigned char *bytes);  // kSize bytes, copied
    GuardedKey copy() const;
    ~GuardedKey() { wipe(); }
    GuardedKey(const GuardedKey &) = delete;
    GuardedKey &operator=(const GuardedKey &) = delete;
    GuardedKey(GuardedKey &&other) noexcept : m_bytes(other.m_bytes) { other.m_bytes = nullptr; }
    GuardedKey &operator=(GuardedKey &&other) noexcept;

    bool isEmpty() const { return m_bytes == nullptr; }
    // The key's bytes, kSize of them; null once wiped.
    const unsigned char *data() const { return m_bytes; }
    // The same key, compared in constant time; an empty key equals no key.
    bool sameAs(const GuardedKey &other) const;
    // Zeroes the key and gives its memory back; the key is empty afterwards.
    void wipe();

private:
    friend class KeyMaker;
    unsigned char *m_bytes = nullptr;
};

// The key of one record file of a protected folder, derived from the data key and the file's
// name in the folder (as "Archivio1.vlt"): each file has its own, and the same name always
// gives the same key. Throws std::invalid_argument for an empty data key.
GuardedKey fileKey(const GuardedKey &dataKey, const QString &fileName);
// The key of a daily copy named copyName of the file whose key is fileKey (32 bytes): each copy
// has its own, and none is its file's.
GuardedKey copyKey(const unsigned char *fileKey, const QString &copyName);

// A public name of a data key, that tells which key a file was written under without telling the
// key: a keyed BLAKE2b-128 of a fixed text.
QByteArray keyIdentity(const GuardedKey &dataKey);
// The key of the conversion journal of a folder under dataKey.
GuardedKey journalKey(const GuardedKey &dataKey);

// The recovery code: 28 symbols of 0-9 A-Z without I, L, O and U (5 bits each, 140 random bits),
// shown as 7 groups of 4 joined by "-".
namespace RecoveryCode {
QString generate();
// The code as typed, in its 28 canonical symbols: case, blanks and dashes do not count, I and L
// read as 1, O as 0; nothing when it is not a code (a U, another character, a wrong length).
std::optional<QString> canonical(const QString &typed);
}

// Why the key file could not be used.
class KeyFileError : public std::runtime_error
{
public:
    enum class Kind {
        Missing,            // no key file
        Unreadable,         // the system refused to read it
        AlreadyThere,       // a new key file would replace one
        Damaged,            // truncated, too long, or bytes changed
        UnknownVersion,     // written by a later program
        ParametersRefused,  // asks for more time or memory than a login may take
        OutOfMemory,        // the memory for the stretching was refused
    };
    KeyFileError(Kind kind, const QString &text) : std::runtime_error(text.toStdString()), m_kind(kind) {}
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

// How hard the stretching of a new key file is: a derivation with memlimit bytes taking about
// target on this machine, never below libsodium's interactive level (64 MiB, 2 passes). Tests ask
// for a target of zero, which gives that level.
struct Calibration
{
    std::chrono::milliseconds target{500};
    unsigned long long memlimit = 128ull << 20;
};

class KeyFile
{
public:
    // The bounds a key file's stretching must keep: more is refused before any derivation.
    static constexpr unsigned long long kMaxOpslimit = 16;
    static constexpr unsigned long long kMaxMemlimit = 256ull << 20;
    static constexpr qsizetype kSize = 232;

    static QString fileName() { return QStringLiteral("Chiavi.dat"); }
    // The key file at path (ProgramFolder::keyFilePath for a folder's own).
    explicit KeyFile(const QString &path);
    QString path() const { return m_path; }

    struct Created
    {
        GuardedKey dataKey;
        QString recoveryCode;  // as shown to the user
    };
    // A new data key wrapped under the password and a new recovery code, written as a new key
    // file; never in place of one already there.
    Created create(const QString &password, const Calibration &calibration = {}) const;
    // The same for a data key and a recovery code made before (written first into a journal).
    void create(const QString &password, const GuardedKey &dataKey, const QString &recoveryCode,
                const Calibration &calibration = {}) const;

    // The data key, or nothing when the password or the code is not the right one.
    std::optional<GuardedKey> unlock(const QString &password) const;
    std::optional<GuardedKey> unlockWithCode(const QString &typedCode) const;
    // Whether the file's stretching is below what a new key file gets (64 MiB, 2 passes): a file
    // made by an older program, or changed, that a guess at its password costs too little.
    bool weak() const;
    // Every failure of the file itself throws KeyFileError; a failed write, WholeFileError.
private:
    QString m_path;
};
