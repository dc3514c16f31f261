/*
 * Holds the key material of a protected folder. `KeyMaker` is the only writer into a
 * `GuardedKey`'s libsodium guarded memory, and every key below is made through it. Per-file,
 * per-copy, identity and journal keys are keyed BLAKE2b hashes of a domain text and a name. A new
 * key file is built by calibrating the Argon2id cost, wrapping the data key into the password slot
 * and the code slot, then stamping a BLAKE2b check over the first 200 bytes. Unlocking first
 * passes the file through `readKeyFile`'s checks, which need no secret, and only then runs
 * Argon2id on one slot.
 */
#include "keys/KeyFile.h"

#include "system/WholeFile.h"
#include "system/SystemReason.h"
#include "system/System.h"

#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <sodium.h>

namespace {
// libsodium is made ready at its first use, never at start-up.
void ensureSodium()
{
    // A function-local static, so `sodium_init` runs once; a failure is remembered, and every
    // later call throws.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("Impossibile preparare la libreria di cifratura.");
}
}

// Makes keys: the one place that writes into a GuardedKey's memory.
class KeyMaker
{
public:
    // The memory is not initialised here; each caller fills all 32 bytes. An allocation failure
    // throws `bad_alloc` instead of returning an empty key.
    static GuardedKey allocate()
    {
        ensureSodium();
        GuardedKey key;
        key.m_bytes = static_cast<unsigned char *>(sodium_malloc(GuardedKey::kSize));
        if (key.m_bytes == nullptr)
            throw std::bad_alloc();
        return key;
    }
    static unsigned char *bytes(GuardedKey &key) { return key.m_bytes; }
};

GuardedKey GuardedKey::random()
{
    GuardedKey key = KeyMaker::allocate();
    randombytes_buf(key.m_bytes, kSize);
    return key;
}

// Reads exactly `kSize` bytes from `bytes`, which must point at that many.
GuardedKey GuardedKey::fromBytes(const unsigned char *bytes)
{
    GuardedKey key = KeyMaker::allocate();
    std::memcpy(key.m_bytes, bytes, kSize);
    return key;
}

// Makes a new guarded allocation; copying an empty key allocates nothing.
GuardedKey GuardedKey::copy() const { return isEmpty() ? GuardedKey() : fromBytes(m_bytes); }

GuardedKey &GuardedKey::operator=(GuardedKey &&other) noexcept
{
    // Without this test, a self-move would wipe the key and then take the null it had just left.
    if (this != &other) {
        // The old key is wiped before the pointer is overwritten, so its guarded page is not lost.
        wipe();
        m_bytes = other.m_bytes;
        other.m_bytes = nullptr;
    }
    return *this;
}

bool GuardedKey::sameAs(const GuardedKey &other) const
{
    // Two empty keys are equal; an empty key never equals a held one.
    if (isEmpty() || other.isEmpty())
        return isEmpty() && other.isEmpty();
    return sodium_memcmp(m_bytes, other.m_bytes, kSize) == 0;
}

void GuardedKey::wipe()
{
    if (m_bytes == nullptr)
        return;
    sodium_memzero(m_bytes, kSize);  // sodium_free zeroes too; this says so where it matters
    sodium_free(m_bytes);
    m_bytes = nullptr;
}

// The data key is the BLAKE2b key, and the message is the domain text with its closing NUL,
// followed by the UTF-8 name. The NUL keeps the domain and the name apart, and "Archivio1.vlt" and
// "archivio1.vlt" give different keys.
GuardedKey fileKey(const GuardedKey &dataKey, const QString &fileName)
{
    if (dataKey.isEmpty())
        throw std::invalid_argument("no data key");
    static constexpr char kDomain[] = "Chiavaro: chiave di un file";
    const QByteArray identity = QByteArray(kDomain, sizeof kDomain) + fileName.toUtf8();
    GuardedKey key = KeyMaker::allocate();
    crypto_generichash(KeyMaker::bytes(key), GuardedKey::kSize,
                       reinterpret_cast<const unsigned char *>(identity.data()), identity.size(), dataKey.data(),
                       GuardedKey::kSize);
    return key;
}

// Built the same way, keyed by the 32 bytes at `fileKey`; no emptiness check is made here.
GuardedKey copyKey(const unsigned char *fileKey, const QString &copyName)
{
    static constexpr char kDomain[] = "Chiavaro: chiave di una copia";
    const QByteArray identity = QByteArray(kDomain, sizeof kDomain) + copyName.toUtf8();
    GuardedKey key = KeyMaker::allocate();
    crypto_generichash(KeyMaker::bytes(key), GuardedKey::kSize,
                       reinterpret_cast<const unsigned char *>(identity.data()), identity.size(), fileKey,
                       GuardedKey::kSize);
    return key;
}

namespace RecoveryCode {
namespace {
constexpr char kAlphabet[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
// 28 symbols at 5 bits each give 140 bits.
constexpr int kSymbols = 28;
constexpr int kGroup = 4;
}

QString generate()
{
    ensureSodium();
    static_assert(sizeof kAlphabet - 1 == 32);
    QString code;
    for (int i = 0; i < kSymbols; ++i) {
        // A dash goes before symbols 4, 8, …, 24: 7 groups and 6 dashes, 34 characters in all.
        if (i > 0 && i % kGroup == 0)
            code += u'-';
        // `randombytes_uniform` gives an unbiased index from 0 to 31.
        code += QLatin1Char(kAlphabet[randombytes_uniform(32)]);
    }
    return code;
}

std::optional<QString> canonical(const QString &typed)
{
    QString symbols;
    for (const QChar c : typed) {
        if (c.isSpace() || c == u'-')
            continue;
        // `toLatin1` gives 0 for a character outside Latin-1. That 0 is refused by the test below,
        // because `strchr` would find the alphabet's terminator and so report a match.
        const char upper = c.toUpper().toLatin1();
        // For example, a typed "l" or "i" reads as "1" and "o" as "0", while "u" becomes "U",
        // which is not in the alphabet, so the code is refused.
        const char read = upper == 'I' || upper == 'L' ? '1' : upper == 'O' ? '0' : upper;
        if (read == 0 || std::strchr(kAlphabet, read) == nullptr)
            return std::nullopt;
        symbols += QLatin1Char(read);
    }
    // Length is counted after blanks and dashes are dropped; 27 or 29 symbols are refused.
    if (symbols.size() != kSymbols)
        return std::nullopt;
    return symbols;
}
}

namespace {
using Kind = KeyFileError::Kind;

// Five bytes with the NUL; only the first four are copied or compared.
constexpr char kMagic[] = "CHVK";
constexpr quint32 kVersion = 1;
constexpr qsizetype kCommon = 24;  // magic, version, opslimit, memlimit
constexpr qsizetype kSalt = crypto_pwhash_SALTBYTES;
constexpr qsizetype kNonce = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr qsizetype kWrapped = GuardedKey::kSize + crypto_aead_xchacha20poly1305_ietf_ABYTES;
constexpr qsizetype kSlot = kSalt + kNonce + kWrapped;
constexpr qsizetype kCheck = 32;
// 24 + 2 × 88 = 200 bytes of body; with the 32-byte check that makes 232.
constexpr qsizetype kBody = kCommon + 2 * kSlot;
static_assert(kSalt == 16 && kNonce == 24 && kWrapped == 48 && kBody + kCheck == KeyFile::kSize);
// More than any version's key file; a longer file is not read.
constexpr qint64 kMostRead = 4096;
constexpr unsigned long long kMinOpslimit = crypto_pwhash_argon2id_OPSLIMIT_MIN;
constexpr unsigned long long kMinMemlimit = crypto_pwhash_argon2id_MEMLIMIT_MIN;
// A new key file never stretches less than libsodium's interactive level: 64 MiB, 2 passes.
constexpr unsigned long long kLeastOpslimit = crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE;
constexpr unsigned long long kLeastMemlimit = crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE;
static_assert(kLeastOpslimit == 2 && kLeastMemlimit == 64ull << 20);

enum class Slot { Password = 1, Code = 2 };

unsigned char *at(QByteArray &bytes, qsizetype offset)
{
    return reinterpret_cast<unsigned char *>(bytes.data()) + offset;
}
const unsigned char *at(const QByteArray &bytes, qsizetype offset)
{
    return reinterpret_cast<const unsigned char *>(bytes.constData()) + offset;
}
// The password slot starts at byte 24 and the code slot at byte 112.
qsizetype slotStart(Slot slot) { return kCommon + (int(slot) - 1) * kSlot; }

struct Stretching
{
    unsigned long long opslimit = 0;
    unsigned long long memlimit = 0;
};
Stretching stretchingOf(const QByteArray &file)
{
    // Reads bytes 8-23, so the file must already hold at least 24 bytes.
    return {qFromLittleEndian<quint64>(at(file, 8)), qFromLittleEndian<quint64>(at(file, 16))};
}

// A password or a code as bytes, zeroed when it is dropped.
struct Secret
{
    explicit Secret(QByteArray text) : bytes(std::move(text)) {}
    Secret(Secret &&) = default;
    ~Secret() { sodium_memzero(bytes.data(), size_t(bytes.size())); }
    QByteArray bytes;
};

GuardedKey stretch(const Secret &secret, const unsigned char *salt, const Stretching &stretching)
{
    GuardedKey key = KeyMaker::allocate();
    // Any failure of `crypto_pwhash` is reported as lack of memory.
    if (crypto_pwhash(KeyMaker::bytes(key), GuardedKey::kSize, secret.bytes.constData(), secret.bytes.size(), salt,
                      stretching.opslimit, size_t(stretching.memlimit), crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        throw KeyFileError(Kind::OutOfMemory, QStringLiteral("Memoria insufficiente per calcolare la chiave."));
    return key;
}

// What a slot's wrap is bound to: the stretching, which slot it is and its salt.
QByteArray associatedData(const QByteArray &file, Slot slot)
{
    // 24 + 1 + 16 = 41 bytes. Raising the stored cost or swapping the two slots fails the unwrap.
    return file.left(kCommon) + char(slot) + file.mid(slotStart(slot), kSalt);
}

// Wraps the data key into the slot under a fresh salt and nonce; the file's check is left to seal.
void wrap(QByteArray &file, Slot slot, const GuardedKey &dataKey, const Secret &secret)
{
    // Bytes 8-23 must already hold the stretching, because both the derivation and the associated
    // data read it from `file`.
    const qsizetype start = slotStart(slot);
    // The salt is written before the associated data is taken, since that data includes it.
    randombytes_buf(at(file, start), kSalt);
    randombytes_buf(at(file, start + kSalt), kNonce);
    const GuardedKey key = stretch(secret, at(file, start), stretchingOf(file));
    const QByteArray ad = associatedData(file, slot);
    crypto_aead_xchacha20poly1305_ietf_encrypt(at(file, start + kSalt + kNonce), nullptr, dataKey.data(),
                                               GuardedKey::kSize, at(ad, 0), ad.size(), nullptr,
                                               at(file, start + kSalt), key.data());
}

// Returns nothing for a wrong secret or a changed slot; the unused allocation is freed by
// `dataKey`'s destructor.
std::optional<GuardedKey> unwrap(const QByteArray &file, Slot slot, const Secret &secret)
{
    const qsizetype start = slotStart(slot);
    const GuardedKey key = stretch(secret, at(file, start), stretchingOf(file));
    const QByteArray ad = associatedData(file, slot);
    GuardedKey dataKey = KeyMaker::allocate();
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(KeyMaker::bytes(dataKey), nullptr, nullptr,
                                                   at(file, start + kSalt + kNonce), kWrapped, at(ad, 0), ad.size(),
                                                   at(file, start + kSalt), key.data())
        != 0)
        return std::nullopt;
    return dataKey;
}

void checksum(const QByteArray &file, qsizetype length, unsigned char *out)
{
    // An unkeyed BLAKE2b-256 of the first `length` bytes.
    crypto_generichash(out, kCheck, at(file, 0), size_t(length), nullptr, 0);
}

// Puts the closing check after the body.
void stampChecksum(QByteArray &file) { checksum(file, kBody, at(file, kBody)); }

// The UTF-8 bytes as typed, with no normalisation.
Secret passwordSecret(const QString &password) { return Secret(password.toUtf8()); }

std::optional<Secret> codeSecret(const QString &typed)
{
    const std::optional<QString> symbols = RecoveryCode::canonical(typed);
    if (!symbols)
        return std::nullopt;
    // The canonical symbols are stretched, so "abcd efgh …" and "ABCD-EFGH-…" unlock alike.
    return Secret(symbols->toLatin1());
}

bool withinBounds(const Stretching &s)
{
    return s.opslimit >= kMinOpslimit && s.opslimit <= KeyFile::kMaxOpslimit && s.memlimit >= kMinMemlimit
           && s.memlimit <= KeyFile::kMaxMemlimit;
}

// One derivation's time at the stretching, in milliseconds.
double derivationMs(const Stretching &stretching)
{
    unsigned char salt[kSalt] = {};
    QElapsedTimer timer;
    timer.start();
    // Only the elapsed time is used; the derived key is dropped at once.
    stretch(Secret(QByteArrayLiteral("misura")), salt, stretching);
    // The 0.001 ms floor keeps the divisor in `calibrate` above zero.
    return std::max(timer.nsecsElapsed() / 1e6, 1e-3);
}

// The stretching of a new key file: the memory asked for (halved while one pass alone is well
// over the target), and as many passes as make up the target, within the bounds a reading takes.
// The first pass costs more than the next ones (the memory is fetched from the system), so a
// second derivation with two passes tells what one pass more costs.
Stretching calibrate(const Calibration &calibration)
{
    // For example, with a 500 ms target: one pass at 128 MiB takes 800 ms, which is over 700, so
    // memory halves to 64 MiB, where one pass takes 400 ms. Two passes take 650 ms, so a pass
    // costs 250 and the count is round(1 + 100/250) = 1, which is raised to 2. With a target of 0,
    // memory halves down to 64 MiB and the count is at most 1, so it too becomes 2.
    Stretching s{kMinOpslimit, std::clamp(calibration.memlimit, kLeastMemlimit, KeyFile::kMaxMemlimit)};
    const double target = double(calibration.target.count());
    double once = derivationMs(s);
    while (once > target * 1.4 && s.memlimit / 2 >= kLeastMemlimit) {
        s.memlimit /= 2;
        once = derivationMs(s);
    }
    s.opslimit = 2;
    // The floor of a tenth of one derivation keeps the per-pass cost above zero when timing noise
    // makes two passes look as fast as one.
    const double pass = std::max(derivationMs(s) - once, once / 10);
    const double passes = std::round(1 + (target - once) / pass);
    s.opslimit = static_cast<unsigned long long>(
        std::clamp(passes, double(kLeastOpslimit), double(KeyFile::kMaxOpslimit)));
    return s;
}
}

KeyFile::KeyFile(const QString &path) : m_path(path) {}

namespace {
[[noreturn]] void fail(Kind kind, const QString &path, const QString &what)
{
    // Only the file name, not the full path, goes into the message at %1.
    throw KeyFileError(kind, what.arg(QFileInfo(path).fileName()));
}

// The key file's bytes once they pass every check that needs no password.
QByteArray readKeyFile(const QString &path)
{
    ensureSodium();
    // A file over 4096 bytes comes back as `kTooBig` and is reported as damage.
    const ChosenFile file = readOwnFile(path, kMostRead);
    if (file.missing())
        fail(Kind::Missing, path, QStringLiteral("Il file delle chiavi %1 non esiste."));
    if (file.error == System::kTooBig)
        fail(Kind::Damaged, path, QStringLiteral("Il file delle chiavi %1 è danneggiato."));
    if (file.error != 0)
        fail(Kind::Unreadable, path,
             QStringLiteral("Impossibile leggere il file delle chiavi %1: ") + systemReason(file.error) + u'.');
    const QByteArray &bytes = file.bytes;
    // The check closes every version's file, so that a changed version is damage too.
    unsigned char check[kCheck];
    const qsizetype body = bytes.size() - kCheck;
    // A body under 8 bytes cannot hold the magic and the version, so it is damage without any
    // hashing.
    if (body >= 8)
        checksum(bytes, body, check);
    // The check is made before the version is looked at, so a changed version byte reads as
    // damage, not as a later version.
    if (body < 8 || sodium_memcmp(check, at(bytes, body), kCheck) != 0 || !bytes.startsWith(kMagic))
        fail(Kind::Damaged, path, QStringLiteral("Il file delle chiavi %1 è danneggiato."));
    if (qFromLittleEndian<quint32>(at(bytes, 4)) != kVersion)
        fail(Kind::UnknownVersion, path,
             QStringLiteral("Il file delle chiavi %1 è stato scritto da una versione più recente del programma."));
    // The size is checked only after the version, because a later version may have another length.
    if (bytes.size() != KeyFile::kSize)
        fail(Kind::Damaged, path, QStringLiteral("Il file delle chiavi %1 è danneggiato."));
    // A file asking for more than 16 passes or 256 MiB is refused before Argon2id allocates
    // anything.
    if (!withinBounds(stretchingOf(bytes)))
        fail(Kind::ParametersRefused, path,
             QStringLiteral("Il file delle chiavi %1 chiede più tempo o più memoria di quanti un accesso ne possa "
                            "usare."));
    return bytes;
}

}

KeyFile::Created KeyFile::create(const QString &password, const Calibration &calibration) const
{
    ensureSodium();
    Created created{GuardedKey::random(), RecoveryCode::generate()};
    // If this throws, for example because a key file already exists, the key just made is wiped as
    // `created` is dropped.
    create(password, created.dataKey, created.recoveryCode, calibration);
    return created;
}

void KeyFile::create(const QString &password, const GuardedKey &dataKey, const QString &recoveryCode,
                     const Calibration &calibration) const
{
    ensureSodium();
    // Any result other than "missing" counts as present, a read error included.
    if (!readOwnFile(m_path, kMostRead).missing())
        fail(Kind::AlreadyThere, m_path, QStringLiteral("Il file delle chiavi %1 esiste già."));
    // The code is checked before `calibrate`, which runs several costly derivations.
    const std::optional<Secret> code = codeSecret(recoveryCode);
    if (!code)
        throw std::invalid_argument("not a recovery code");
    const Stretching stretching = calibrate(calibration);
    QByteArray file(kSize, '\0');
    std::copy_n(kMagic, 4, file.data());
    qToLittleEndian<quint32>(kVersion, at(file, 4));
    qToLittleEndian<quint64>(stretching.opslimit, at(file, 8));
    qToLittleEndian<quint64>(stretching.memlimit, at(file, 16));
    // Both slots share the one stretching; each draws its own salt and nonce.
    wrap(file, Slot::Password, dataKey, passwordSecret(password));
    wrap(file, Slot::Code, dataKey, *code);
    // Stamped last, because the check covers both wrapped slots.
    stampChecksum(file);
    writeWholeFile(m_path, file);
}

std::optional<GuardedKey> KeyFile::unlock(const QString &password) const
{
    // A damaged or refused file throws; only a wrong password gives nothing back.
    return unwrap(readKeyFile(m_path), Slot::Password, passwordSecret(password));
}

std::optional<GuardedKey> KeyFile::unlockWithCode(const QString &typedCode) const
{
    // The file is checked first, so a damaged file throws even when the typed code is malformed; a
    // malformed code then returns nothing with no derivation run.
    const QByteArray file = readKeyFile(m_path);
    const std::optional<Secret> code = codeSecret(typedCode);
    if (!code)
        return std::nullopt;
    return unwrap(file, Slot::Code, *code);
}

bool KeyFile::weak() const
{
    // `readKeyFile` already refuses a stretching under libsodium's minimums, so this only catches
    // files between those minimums and the interactive level.
    const Stretching stretching = stretchingOf(readKeyFile(m_path));
    return stretching.opslimit < kLeastOpslimit || stretching.memlimit < kLeastMemlimit;
}

QByteArray keyIdentity(const GuardedKey &dataKey)
{
    // Keyed by the data key over the domain text with its NUL; the 16-byte result is what the
    // journal header compares.
    static constexpr char kDomain[] = "Chiavaro: identita' della chiave";
    unsigned char id[16];
    crypto_generichash(id, sizeof id, reinterpret_cast<const unsigned char *>(kDomain), sizeof kDomain, dataKey.data(),
                       GuardedKey::kSize);
    return QByteArray(reinterpret_cast<const char *>(id), sizeof id);
}

// The same derivation `fileKey` gives for a record file named "Conversione.dat"; it throws for an
// empty data key.
GuardedKey journalKey(const GuardedKey &dataKey) { return fileKey(dataKey, QStringLiteral("Conversione.dat")); }
