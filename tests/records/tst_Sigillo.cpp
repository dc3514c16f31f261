// The check of a sealed record's tag against libsodium's own XChaCha20-Poly1305 (ietf): a tag it
// made holds, for every length around the blocks of the stream and of the tag; none holds once a
// byte of the enciphered bytes, the tag, the associated data, the nonce or the key is changed.
#include "keys/Seal.h"

#include <QByteArray>
#include <QTest>
#include <sodium.h>

namespace {
// The overloads present a QByteArray's storage as the unsigned char pointers that libsodium and
// Seal::tagHolds take. The non-const one goes through data(), so the ciphertext and tag libsodium
// writes land in the array itself.
unsigned char *bytes(QByteArray &data) { return reinterpret_cast<unsigned char *>(data.data()); }
const unsigned char *bytes(const QByteArray &data) { return reinterpret_cast<const unsigned char *>(data.constData()); }

// Returns exactly size random bytes. The array is sized with zeros first, then randombytes_buf
// fills it, so a size of 0 gives an empty array.
QByteArray random(int size)
{
    QByteArray data(size, '\0');
    randombytes_buf(data.data(), size_t(size));
    return data;
}
}

class TestSigillo : public QObject
{
    Q_OBJECT
private slots:
    // sodium_init returns 0 when it initialises, 1 when libsodium was already initialised and -1
    // on failure, so ">= 0" accepts both successes.
    void initTestCase() { QVERIFY(sodium_init() >= 0); }

    // Thirteen message lengths times three associated-data lengths make 39 rows. The lengths
    // straddle the 16-byte Poly1305 block (15, 16, 17), the 64-byte ChaCha20 block (63, 64, 65)
    // and 128 (127, 129), and reach past 65536.
    void holdsWhereLibsodiumSealed_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("adLength");
        for (const int length : {0, 1, 15, 16, 17, 63, 64, 65, 127, 129, 13318, 3372, 70000})
            for (const int adLength : {0, 24, 32})
                QTest::addRow("%d bytes, %d of associated data", length, adLength) << length << adLength;
    }
    void holdsWhereLibsodiumSealed()
    {
        QFETCH(int, length);
        QFETCH(int, adLength);
        const QByteArray key = random(32), nonce = random(24), message = random(length), ad = random(adLength);
        // The ietf construction writes a ciphertext as long as the message, followed by a 16-byte
        // tag. For example, a length of 17 gives ciphertext in bytes 0 to 16 and the tag in bytes
        // 17 to 32.
        QByteArray theirs(length + 16, '\0');
        unsigned long long theirLength = 0;
        crypto_aead_xchacha20poly1305_ietf_encrypt(bytes(theirs), &theirLength, bytes(message), quint64(length),
                                                   bytes(ad), quint64(adLength), nullptr, bytes(nonce), bytes(key));
        // The sealed buffer is split at length: the ciphertext is its first length bytes, and the
        // tag starts at bytes(theirs) + length.
        QVERIFY(Seal::tagHolds(bytes(theirs), size_t(length), bytes(theirs) + length, bytes(ad), size_t(adLength),
                               bytes(nonce), bytes(key)));
    }

    void noTagHoldsOnceAByteChanges_data()
    {
        QTest::addColumn<QString>("part");
        for (const char *part : {"message", "tag", "associated data", "nonce", "key"})
            QTest::newRow(part) << QString::fromLatin1(part);
    }
    void noTagHoldsOnceAByteChanges()
    {
        QFETCH(QString, part);
        // key, nonce and ad are not const because any one of them may be the array altered through
        // the reference below.
        QByteArray key = random(32), nonce = random(24), ad = random(32);
        const QByteArray message = random(300);
        QByteArray sealed(300 + 16, '\0');
        crypto_aead_xchacha20poly1305_ietf_encrypt(bytes(sealed), nullptr, bytes(message), 300, bytes(ad), 32, nullptr,
                                                   bytes(nonce), bytes(key));
        // The untouched seal must hold first, so the failure at the end can only come from the
        // single changed byte.
        QVERIFY(Seal::tagHolds(bytes(sealed), 300, bytes(sealed) + 300, bytes(ad), 32, bytes(nonce), bytes(key)));
        // The message and the tag both live in sealed, so these two rows alter the same array, at
        // different offsets.
        QByteArray &changed = part == QLatin1String("message") || part == QLatin1String("tag") ? sealed
                              : part == QLatin1String("associated data")                       ? ad
                              : part == QLatin1String("nonce")                                 ? nonce
                                                                                               : key;
        // Offset 305 is byte 5 of the tag (300 + 5) in the 316-byte buffer. Offset 20 is inside
        // the 24-byte nonce. Offset 7 is byte 7 of the ciphertext, the associated data or the key.
        const int at = part == QLatin1String("tag") ? 305 : part == QLatin1String("nonce") ? 20 : 7;
        // XOR with 0x20 flips one bit, so the byte always differs from before; for example, 0x41
        // becomes 0x61.
        changed[at] = char(changed[at] ^ 0x20);
        QVERIFY(!Seal::tagHolds(bytes(sealed), 300, bytes(sealed) + 300, bytes(ad), 32, bytes(nonce), bytes(key)));
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, because no widget is used here.
QTEST_GUILESS_MAIN(TestSigillo)
#include "tst_Sigillo.moc"
