#include "keys/ProtectedAttachments.h"

#include "system/WholeFile.h"
#include "system/SystemReason.h"
#include "system/System.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>
#include <cstring>
#include <sodium.h>
#include <vector>

namespace {
constexpr char kMagic[8] = {'C', 'H', 'V', 'A', 'L', 'L', '0', '1'};
constexpr qint64 kHeaderBytes = crypto_secretstream_xchacha20poly1305_HEADERBYTES;
constexpr qint64 kSealBytes = crypto_secretstream_xchacha20poly1305_ABYTES;
constexpr qint64 kNameBlock = 1024;
constexpr qint64 kChunk = qint64{64} * 1024;
// Bounds every read: no attachment comes near it.
constexpr qint64 kMost = qint64(1) << 46;
const QString kStoredExtension = QStringLiteral(".chv");
// What writeWholeFile leaves beside a file while it writes it: never an attachment.
const QString kUnfinished = QStringLiteral(".chiavaro-");

using Stream = crypto_secretstream_xchacha20poly1305_state;
using Sink = std::function<bool(const char *data, qint64 size)>;

[[noreturn]] void damaged(const QString &shown)
{
    throw AttachmentError(AttachmentError::Kind::Damaged,
                          QStringLiteral("Attenzione: il file allegato «%1» è danneggiato o è stato modificato e "
                                         "non può essere letto.")
                              .arg(shown));
}

[[noreturn]] void unreadable(const QString &path, int error)
{
    throw AttachmentError(
        AttachmentError::Kind::Unreadable,
        QStringLiteral("Impossibile leggere il file %1: %2.").arg(QFileInfo(path).fileName(), systemReason(error)));
}

// The keys of the attachments under a data key (by default the one held): no record file's
// name has a slash, so no record file shares them.
GuardedKey contentKey(const GuardedKey &dataKey)
{
    return fileKey(dataKey, QStringLiteral("Documenti_Allegati/contenuto"));
}
GuardedKey namesKey(const GuardedKey &dataKey) { return fileKey(dataKey, QStringLiteral("Documenti_Allegati/nomi")); }

// Plain bytes in memory, wiped when dropped.
class Buffer
{
public:
    explicit Buffer(qint64 size) : m_bytes(size_t(size)) {}
    ~Buffer() { sodium_memzero(m_bytes.data(), m_bytes.size()); }
    Buffer(const Buffer &) = delete;
    Buffer &operator=(const Buffer &) = delete;
    char *data() { return m_bytes.data(); }
    unsigned char *bytes() { return reinterpret_cast<unsigned char *>(m_bytes.data()); }

private:
    std::vector<char> m_bytes;
};

// A BLAKE2b of bytes given piece by piece: what was written, compared with what reads back.
class Digest
{
public:
    Digest() { crypto_generichash_init(&m_state, nullptr, 0, sizeof m_result); }
    void add(const char *data, qint64 size)
    {
        crypto_generichash_update(&m_state, reinterpret_cast<const unsigned char *>(data), quint64(size));
    }
    QByteArray result()
    {
        if (!m_done)
            crypto_generichash_final(&m_state, m_result, sizeof m_result);
        m_done = true;
        return QByteArray(reinterpret_cast<const char *>(m_result), sizeof m_result);
    }

private:
    crypto_generichash_state m_state{};
    unsigned char m_result[32]{};
    bool m_done = false;
};

// Up to size bytes, fewer only at the end of the file; -1 when the reading failed.
qint64 readFull(ChosenFileReader &in, char *to, qint64 size)
{
    qint64 got = 0;
    while (got < size) {
        const qint64 n = in.read(to + got, size - got);
        if (n == 0)
            break;
        got += n;
    }
    return in.error() != 0 ? -1 : got;
}

// A stream sealed onto out: the magic, the stream's header and the name, then the content in
// chunks of kChunk bytes, the last one shorter (maybe empty) with the final tag.
class Sealer
{
public:
    Sealer(QIODevice &out, const QString &name, const GuardedKey &key) : m_out(out), m_sealed(kChunk + kSealBytes)
    {
        const QByteArray utf8 = name.toUtf8();
        if (utf8.isEmpty() || utf8.size() > kNameBlock - 2)
            throw AttachmentError(AttachmentError::Kind::Unreadable,
                                  QStringLiteral("Attenzione: il nome del file allegato non è valido."));
        unsigned char header[kHeaderBytes];
        crypto_secretstream_xchacha20poly1305_init_push(&m_state, header, key.data());
        Buffer block(kNameBlock);
        std::memset(block.data(), 0, kNameBlock);
        qToLittleEndian<quint16>(quint16(utf8.size()), block.data());
        std::memcpy(block.data() + 2, utf8.constData(), size_t(utf8.size()));
        crypto_secretstream_xchacha20poly1305_push(&m_state, m_sealed.bytes(), nullptr, block.bytes(), kNameBlock,
                                                   reinterpret_cast<const unsigned char *>(kMagic), sizeof kMagic,
                                                   crypto_secretstream_xchacha20poly1305_TAG_MESSAGE);
        m_written = out.write(kMagic, sizeof kMagic) == qint64(sizeof kMagic)
                    && out.write(reinterpret_cast<const char *>(header), kHeaderBytes) == kHeaderBytes
                    && out.write(m_sealed.data(), kNameBlock + kSealBytes) == kNameBlock + kSealBytes;
    }
    // A chunk of the content: kChunk bytes, or fewer for the last one. False when out refused it.
    bool push(const char *data, qint64 size)
    {
        m_done = size < kChunk;
        crypto_secretstream_xchacha20poly1305_push(&m_state, m_sealed.bytes(), nullptr,
                                                   reinterpret_cast<const unsigned char *>(data), quint64(size),
                                                   nullptr, 0,
                                                   m_done ? crypto_secretstream_xchacha20poly1305_TAG_FINAL
                                                          : crypto_secretstream_xchacha20poly1305_TAG_MESSAGE);
        m_written = m_written && m_out.write(m_sealed.data(), size + kSealBytes) == size + kSealBytes;
        return m_written;
    }
    bool done() const { return m_written && m_done; }

private:
    QIODevice &m_out;
    Stream m_state;
    Buffer m_sealed;
    bool m_written = false;
    bool m_done = false;
};

// The content of in, with its name, sealed onto out; false when out refused a write.
bool sealStream(QIODevice &out, ChosenFileReader &in, const QString &sourcePath, const QString &name,
                const GuardedKey &key, Digest &plain)
{
    Sealer sealer(out, name, key);
    Buffer chunk(kChunk);
    for (;;) {
        const qint64 n = readFull(in, chunk.data(), kChunk);
        if (n < 0)
            unreadable(sourcePath, in.error());
        plain.add(chunk.data(), n);
        if (!sealer.push(chunk.data(), n))
            return false;
        if (sealer.done())
            return true;
    }
}

// Reads the stored file at path whole, checking every chunk: the name it holds (which must be
// expected, when one is), then the content, handed to sink when there is one. A file that is not
// sound and whole throws; a null name says that sink refused the content.
QString unsealStream(const QString &path, const QString &expected, const GuardedKey &key, const Sink &sink)
{
    const QString shown = expected.isEmpty() ? QFileInfo(path).fileName() : expected;
    ChosenFileReader in(path, kMost, false);
    if (System::meansNoFile(in.error()))
        throw AttachmentError(AttachmentError::Kind::Missing,
                              QStringLiteral("Attenzione: il file allegato «%1» non è presente nella cartella dei "
                                             "documenti allegati.")
                                  .arg(shown));
    if (in.error() != 0)
        unreadable(path, in.error());
    Buffer sealed(kChunk + kSealBytes);
    Buffer chunk(kChunk);
    const qint64 start = sizeof kMagic + kHeaderBytes;
    Stream state;
    if (readFull(in, sealed.data(), start) != start || std::memcmp(sealed.data(), kMagic, sizeof kMagic) != 0
        || crypto_secretstream_xchacha20poly1305_init_pull(&state, sealed.bytes() + sizeof kMagic, key.data()) != 0)
        damaged(shown);
    unsigned char tag = 0;
    if (readFull(in, sealed.data(), kNameBlock + kSealBytes) != kNameBlock + kSealBytes
        || crypto_secretstream_xchacha20poly1305_pull(&state, chunk.bytes(), nullptr, &tag, sealed.bytes(),
                                                      kNameBlock + kSealBytes,
                                                      reinterpret_cast<const unsigned char *>(kMagic), sizeof kMagic)
               != 0
        || tag != crypto_secretstream_xchacha20poly1305_TAG_MESSAGE)
        damaged(shown);
    const quint16 length = qFromLittleEndian<quint16>(chunk.data());
    if (length == 0 || length > kNameBlock - 2)
        damaged(shown);
    QString name = QString::fromUtf8(chunk.data() + 2, length);
    if (!expected.isEmpty() && name != expected)
        damaged(shown);
    for (;;) {
        const qint64 n = readFull(in, sealed.data(), kChunk + kSealBytes);
        if (n < 0)
            unreadable(path, in.error());
        if (n < kSealBytes
            || crypto_secretstream_xchacha20poly1305_pull(&state, chunk.bytes(), nullptr, &tag, sealed.bytes(),
                                                          quint64(n), nullptr, 0)
                   != 0)
            damaged(shown);
        const bool last = tag == crypto_secretstream_xchacha20poly1305_TAG_FINAL;
        // Only the final chunk is short, and nothing follows it.
        if ((!last && (tag != crypto_secretstream_xchacha20poly1305_TAG_MESSAGE || n != kChunk + kSealBytes))
            || (last && readFull(in, sealed.data(), 1) != 0))
            damaged(shown);
        if (sink && !sink(chunk.data(), n - kSealBytes))
            return QString();
        if (last)
            return name;
    }
}

// The plain file at path, read back whole.
QByteArray digestOfPlain(const QString &path)
{
    ChosenFileReader in(path, kMost, false);
    Digest digest;
    Buffer chunk(kChunk);
    for (qint64 n; (n = readFull(in, chunk.data(), kChunk)) > 0;)
        digest.add(chunk.data(), n);
    return in.error() != 0 ? QByteArray() : digest.result();
}

// Turns a failed write into the attachment's error.
template <class Write> void writing(Write write)
{
    try {
        write();
    } catch (const WholeFileError &error) {
        throw AttachmentError(AttachmentError::Kind::NotWritten, QString::fromUtf8(error.what()));
    }
}

// Whether the stored file at written holds name and the content whose digest plain has.
bool sealedHolds(const QString &written, const QString &name, const GuardedKey &key, Digest &plain)
{
    Digest back;
    try {
        unsealStream(written, name, key, [&back](const char *data, qint64 size) {
            back.add(data, size);
            return true;
        });
    } catch (const AttachmentError &) {
        return false;
    }
    return back.result() == plain.result();
}

// The content of in sealed with name as the stored file at target, read back before it takes
// its place.
void writeSealed(ChosenFileReader &in, const QString &sourcePath, const QString &name, const QString &target,
                 const GuardedKey &key)
{
    Digest plain;
    writing([&] {
        writeWholeFile(
            target, [&](QIODevice &out) { return sealStream(out, in, sourcePath, name, key, plain); },
            [&](const QString &written) { return sealedHolds(written, name, key, plain); });
    });
}

// The stored file at source, sound and holding name under from, sealed anew under to as the file
// at target, read back before it takes its place.
void writeResealed(const QString &source, const QString &name, const GuardedKey &from, const QString &target,
                   const GuardedKey &to)
{
    Digest plain;
    writing([&] {
        writeWholeFile(
            target,
            [&](QIODevice &out) {
                Sealer sealer(out, name, to);
                return !unsealStream(source, name, from,
                                     [&](const char *data, qint64 size) {
                                         plain.add(data, size);
                                         return sealer.push(data, size);
                                     })
                            .isNull()
                       && sealer.done();
            },
            [&](const QString &written) { return sealedHolds(written, name, to, plain); });
    });
}

// The content of the stored file at stored, already found sound and holding name, written plain
// as the file at target, read back before it takes its place.
void writeUnsealed(const QString &stored, const QString &name, const GuardedKey &key, const QString &target)
{
    Digest plain;
    writing([&] {
        writeWholeFile(
            target,
            [&](QIODevice &out) {
                return !unsealStream(stored, name, key, [&](const char *data, qint64 size) {
                            plain.add(data, size);
                            return out.write(data, size) == size;
                        }).isNull();
            },
            [&](const QString &written) { return digestOfPlain(written) == plain.result(); });
    });
}

bool isStored(const QString &fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{64}\\.chv$"));
    return pattern.match(fileName).hasMatch();
}

// A name that stays inside the attachments folder.
bool isPlainName(const QString &name)
{
    return !name.isEmpty() && !name.contains(u'/') && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.startsWith(kUnfinished);
}

// The regular files of the attachments folder that pass; none when there is no folder.
QStringList filesOfFolder(const QString &attachments, const std::function<bool(const QString &)> &passes)
{
    const OwnFolder folder(attachments, false);
    if (System::meansNoFile(folder.error()))
        return {};
    if (folder.error() != 0)
        unreadable(attachments, folder.error());
    QStringList names;
    for (const OwnFolder::Entry &entry : folder.files())
        if (passes(entry.name))
            names.append(entry.name);
    names.sort();
    return names;
}

// Puts the renames done in the folder on the disk, then removes the original at name: a crash
// never leaves the file in neither form.
void removeOriginal(const QString &attachments, const QString &name)
{
    const System::Opened folder = System::openFolder(attachments, false);
    const int synced = folder.handle == System::kNone ? folder.error : System::syncAll(folder.handle);
    System::close(folder.handle);
    if (synced != 0)
        throw AttachmentError(AttachmentError::Kind::NotWritten,
                              QStringLiteral("Impossibile scrivere il file %1: %2.")
                                  .arg(QDir(attachments).dirName(), systemReason(synced)));
    OwnFolder(attachments, false).removeFile(name);
}

void convertEach(const QString &attachments, const QStringList &names, const ProtectedAttachments::Progress &progress,
                 const std::function<void(const QString &)> &convert)
{
    for (qsizetype i = 0; i < names.size(); ++i) {
        convert(names[i]);
        removeOriginal(attachments, names[i]);
        if (progress)
            progress(i + 1, names.size());
    }
}
}

namespace ProtectedAttachments {
QString folderIn(const QString &programFolder) { return programFolder + QStringLiteral("Documenti_Allegati/"); }

QString storedName(const QString &name, const GuardedKey &dataKey)
{
    const GuardedKey key = namesKey(dataKey);
    const QByteArray utf8 = name.toUtf8();
    unsigned char hash[32];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char *>(utf8.constData()), utf8.size(),
                       key.data(), GuardedKey::kSize);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(hash), sizeof hash).toHex())
           + kStoredExtension;
}

bool exists(const QString &folder, const QString &name, const GuardedKey &dataKey)
{
    return OwnFolder(folder, false).holdsFile(storedName(name, dataKey));
}

void store(const QString &folder, const QString &source, const QString &name, const GuardedKey &dataKey)
{
    ChosenFileReader in(source, kMost);
    if (in.error() != 0)
        unreadable(source, in.error());
    const OwnFolder made(folder, true);
    if (made.error() != 0)
        throw AttachmentError(AttachmentError::Kind::NotWritten,
                              QStringLiteral("Impossibile scrivere il file %1: %2.")
                                  .arg(QDir(folder).dirName(), systemReason(made.error())));
    writeSealed(in, source, name, folder + storedName(name, dataKey), contentKey(dataKey));
}

void writePlain(const QString &folder, const QString &name, const QString &target, const GuardedKey &dataKey)
{
    const GuardedKey key = contentKey(dataKey);
    const QString stored = folder + storedName(name, dataKey);
    // The whole file is checked before a plain byte is written.
    unsealStream(stored, name, key, {});
    writeUnsealed(stored, name, key, target);
}

QStringList plainFiles(const QString &folder)
{
    return filesOfFolder(folder, [](const QString &name) { return !isStored(name) && isPlainName(name); });
}

QStringList storedFiles(const QString &folder) { return filesOfFolder(folder, isStored); }

void encipherFolder(const QString &folder, const GuardedKey &dataKey, const QStringList &names,
                    const Progress &progress)
{
    const GuardedKey key = contentKey(dataKey);
    const QStringList there = plainFiles(folder);
    QStringList listed;
    for (const QString &name : names)
        if (there.contains(name))
            listed.append(name);
    convertEach(folder, listed, progress, [&](const QString &name) {
        ChosenFileReader in(folder + name, kMost, false);
        if (in.error() != 0)
            unreadable(folder + name, in.error());
        writeSealed(in, folder + name, name, folder + storedName(name, dataKey), key);
    });
}

namespace {
// The name of the sound stored file under dataKey: it unseals whole, and it is its own name's
// (one put in another's place is refused).
QString soundName(const QString &folder, const QString &stored, const GuardedKey &dataKey)
{
    QString name = unsealStream(folder + stored, {}, contentKey(dataKey), {});
    if (!isPlainName(name) || storedName(name, dataKey) != stored)
        damaged(stored);
    return name;
}

// The stored files (of names, when given) not yet under the key to: those a change of data key
// still has to store anew.
QStringList storedNotUnder(const QString &folder, const GuardedKey &to, const QStringList &names)
{
    QStringList found;
    for (const QString &stored : storedFiles(folder)) {
        if (!names.isEmpty() && !names.contains(stored))
            continue;
        if (!to.isEmpty()) {
            try {
                soundName(folder, stored, to);
                continue;
            } catch (const AttachmentError &) {
            }
        }
        found.append(stored);
    }
    return found;
}
}

void decipherFolder(const QString &folder, const GuardedKey &dataKey, const Progress &progress)
{
    const GuardedKey key = contentKey(dataKey);
    convertEach(folder, storedFiles(folder), progress, [&](const QString &stored) {
        const QString name = soundName(folder, stored, dataKey);
        writeUnsealed(folder + stored, name, key, folder + name);
    });
}

void rekeyFolder(const QString &folder, const GuardedKey &from, const GuardedKey &to, const QStringList &names,
                 const Progress &progress)
{
    const GuardedKey fromKey = contentKey(from), toKey = contentKey(to);
    convertEach(folder, storedNotUnder(folder, to, names), progress, [&](const QString &stored) {
        const QString name = soundName(folder, stored, from);
        writeResealed(folder + stored, name, fromKey, folder + storedName(name, to), toKey);
    });
}

void checkFolder(const QString &folder, const GuardedKey &dataKey)
{
    for (const QString &stored : storedFiles(folder))
        soundName(folder, stored, dataKey);
}
}
