/*
 * Writes and reads the sealed journal of a folder conversion. `write` serialises the key before,
 * the recovery code and each file entry with `QDataStream`, then encrypts that body with
 * XChaCha20-Poly1305 under `journalKey(sealing)`, using the 72-byte header as associated data. For
 * a new data key it appends an HMAC under the key before's journal key. `read` reverses this and
 * returns `Danneggiato` at the first check that fails. It fills the caller's journal only on
 * `Valido`, and `find` then looks entries up by name.
 */
#include "keys/ConversionJournal.h"

#include "system/WholeFile.h"
#include "system/System.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>
#include <sodium.h>

namespace {
constexpr char kMagic[8] = {'C', 'H', 'V', 'C', 'O', 'N', 'V', '1'};
// Size of the header, which is also the associated data of the seal, so a change to any header
// byte fails decryption.
constexpr qsizetype kHead = 72;
constexpr qsizetype kNonce = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr qsizetype kTag = crypto_aead_xchacha20poly1305_ietf_ABYTES;
constexpr qsizetype kMac = crypto_auth_hmacsha512256_BYTES;
// More than any journal of a folder holds; a longer file is not read.
constexpr qint64 kMost = qint64(64) << 20;
// Fixed so that the stream encoding of the body never depends on the Qt version that reads it.
constexpr int kStreamVersion = QDataStream::Qt_6_0;

using Verso = ConversionJournal::Verso;
using Forma = ConversionJournal::Forma;

const unsigned char *uchars(const QByteArray &data)
{
    return reinterpret_cast<const unsigned char *>(data.constData());
}
unsigned char *uchars(QByteArray &data) { return reinterpret_cast<unsigned char *>(data.data()); }

// Plain bytes in memory that hold a key: wiped when dropped.
struct Wiped
{
    QByteArray data;
    ~Wiped() { sodium_memzero(data.data(), size_t(data.size())); }
};

// The key is derived again from `dataKey` on each call; `write` and `read` must pass the same data
// key for the MACs to match.
QByteArray macOf(const QByteArray &data, const GuardedKey &dataKey)
{
    const GuardedKey key = journalKey(dataKey);
    QByteArray mac(kMac, '\0');
    crypto_auth_hmacsha512256(uchars(mac), uchars(data), quint64(data.size()), key.data());
    return mac;
}

// Accepts only the four `Verso` values, 1 to 4; a 0 or a 5 in bytes 8-11 is damage.
bool knownWay(quint32 way) { return way >= quint32(Verso::Proteggi) && way <= quint32(Verso::PrimaForma); }
}

void ConversionJournal::write(const QString &path, const GuardedKey &sealing) const
{
    Wiped body;
    {
        QDataStream out(&body.data, QIODevice::WriteOnly);
        out.setVersion(kStreamVersion);
        // With no key before, an empty array is written; `read` tells the two cases apart by a
        // length of exactly 32.
        out << (keyBefore.isEmpty() ? QByteArray()
                                    : QByteArray(reinterpret_cast<const char *>(keyBefore.data()), GuardedKey::kSize))
            << recoveryCode << quint32(files.size());
        for (const Voce &file : files)
            out << file.name << quint32(file.before) << file.identity;
    }
    QByteArray head(kHead, '\0');
    std::memcpy(head.data(), kMagic, sizeof kMagic);
    // Bytes 12-15 stay zero, and `read` refuses any other value there.
    qToLittleEndian<quint32>(quint32(way), head.data() + 8);
    head.replace(16, 16, keyIdentity(sealing));
    // For any other way, bytes 32-47 stay zero.
    if (way == Verso::NuovaChiave)
        head.replace(32, 16, keyIdentity(keyBefore));
    randombytes_buf(head.data() + 48, kNonce);
    QByteArray sealed(body.data.size() + kTag, '\0');
    const GuardedKey key = journalKey(sealing);
    // The nonce lies inside the associated data, so it is only filled in before this call and
    // never after.
    crypto_aead_xchacha20poly1305_ietf_encrypt(uchars(sealed), nullptr, uchars(body.data), quint64(body.data.size()),
                                               uchars(head), kHead, nullptr, uchars(head) + 48, key.data());
    QByteArray file = head + sealed;
    // The MAC covers the header and the sealed body, and is the last 32 bytes of the file.
    if (way == Verso::NuovaChiave)
        file += macOf(file, keyBefore);
    writeWholeFile(path, file);
}

ConversionJournal::Lettura ConversionJournal::read(const QString &path, const GuardedKey &held,
                                                   ConversionJournal *journal)
{
    const ChosenFile file = readOwnFile(path, kMost);
    // A file over 64 MiB is treated as damage rather than as a read refusal.
    if (file.error == System::kTooBig)
        return Lettura::Danneggiato;
    if (file.error != 0)
        return Lettura::Illeggibile;
    const QByteArray &data = file.bytes;
    // At least 88 bytes: the 72-byte header plus the 16-byte tag of an empty body.
    if (data.size() < kHead + kTag || !data.startsWith(QByteArray::fromRawData(kMagic, sizeof kMagic))
        || !knownWay(qFromLittleEndian<quint32>(data.constData() + 8))
        || qFromLittleEndian<quint32>(data.constData() + 12) != 0)
        return Lettura::Danneggiato;
    const auto way = Verso(qFromLittleEndian<quint32>(data.constData() + 8));
    const QByteArray head = data.left(kHead);
    const QByteArray id = keyIdentity(held);
    const qsizetype macs = way == Verso::NuovaChiave ? kMac : 0;
    if (data.size() < kHead + kTag + macs)
        return Lettura::Danneggiato;
    // A new data key's journal that the key before knows: its key file was never put in place.
    if (way == Verso::NuovaChiave && head.mid(32, 16) == id) {
        // Here `held` is the key before, which cannot open a body sealed under the new key, so
        // only the MAC is checked and the journal is left unfilled.
        const QByteArray signedPart = data.chopped(kMac);
        return sodium_memcmp(macOf(signedPart, held).constData(), data.constData() + signedPart.size(), kMac) == 0
                   ? Lettura::DellaChiavePrima
                   : Lettura::Danneggiato;
    }
    if (head.mid(16, 16) != id)
        return Lettura::Danneggiato;
    const QByteArray sealed = data.mid(kHead, data.size() - kHead - macs);
    // The size cannot go negative, because the size check above ensured that `sealed` holds at
    // least the tag.
    Wiped body{QByteArray(sealed.size() - kTag, '\0')};
    const GuardedKey key = journalKey(held);
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(uchars(body.data), nullptr, nullptr, uchars(sealed),
                                                   quint64(sealed.size()), uchars(head), kHead, uchars(head) + 48,
                                                   key.data())
        != 0)
        return Lettura::Danneggiato;
    ConversionJournal read;
    read.way = way;
    Wiped before;
    quint32 count = 0;
    QDataStream in(body.data);
    in.setVersion(kStreamVersion);
    in >> before.data >> read.recoveryCode >> count;
    // The count comes from the file; a count larger than the entries present ends the loop on a
    // stream error, which is then reported as damage.
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        Voce entry;
        quint32 form = 0;
        in >> entry.name >> form >> entry.identity;
        // Forms run from 0 to 2; any larger value is damage.
        if (form > quint32(Forma::PrimaForma))
            return Lettura::Danneggiato;
        entry.before = Forma(form);
        read.files.append(entry);
    }
    // What the key sealed is whole or it is damage: a key that sealed it wrote it so.
    if (in.status() != QDataStream::Ok || !in.atEnd()
        || (way == Verso::NuovaChiave) != (before.data.size() == GuardedKey::kSize))
        return Lettura::Danneggiato;
    if (way == Verso::NuovaChiave) {
        read.keyBefore = GuardedKey::fromBytes(reinterpret_cast<const unsigned char *>(before.data.constData()));
        const QByteArray signedPart = data.chopped(kMac);
        // The key before taken from the body must match its identity in bytes 32-47, and it must
        // also verify the MAC it wrote.
        if (keyIdentity(read.keyBefore) != head.mid(32, 16)
            || sodium_memcmp(macOf(signedPart, read.keyBefore).constData(), data.constData() + signedPart.size(), kMac)
                   != 0)
            return Lettura::Danneggiato;
    }
    *journal = std::move(read);
    // Only this path writes to `*journal`; every other result leaves it as it was.
    return Lettura::Valido;
}

// A linear scan that returns the first entry with that exact name, or null when there is none.
const ConversionJournal::Voce *ConversionJournal::find(const QString &name) const
{
    for (const Voce &file : files)
        if (file.name == name)
            return &file;
    return nullptr;
}
