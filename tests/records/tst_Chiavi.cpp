// The key file of a protected folder: the data key opened with the password or the recovery
// code, rewrapped under a new password, and every damaged or planted file told apart from a
// wrong password, without a crash and without a long derivation.
#include "keys/KeyFile.h"
#include "system/WholeFile.h"
#include "support/CartellaProva.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QtEndian>
#include <functional>
#include <memory>
#include <sodium.h>

Q_DECLARE_METATYPE(KeyFileError::Kind)
Q_DECLARE_METATYPE(std::optional<KeyFileError::Kind>)

namespace {
using Kind = KeyFileError::Kind;
using namespace std::chrono_literals;

// The least stretching libsodium allows, so that the tests stay fast.
const Calibration kFast{0ms, crypto_pwhash_argon2id_MEMLIMIT_MIN};
const QString kPassword = QStringLiteral("cobaltogirasol");
const QString kNewPassword = QStringLiteral("Nuova parola d'accesso è qui");

// Where the parts of the key file lie.
constexpr int kOpslimit = 8;
constexpr int kMemlimit = 16;
constexpr int kCheck = 200;

// The kind of KeyFileError the work threw; nothing when it threw none.
std::optional<Kind> failure(const std::function<void()> &work)
{
    try {
        work();
    } catch (const KeyFileError &error) {
        return error.kind();
    }
    return std::nullopt;
}

// The bytes with their closing check made right again: a file planted by someone who knows the
// layout.
QByteArray resealed(QByteArray bytes)
{
    crypto_generichash(reinterpret_cast<unsigned char *>(bytes.data()) + kCheck, 32,
                       reinterpret_cast<const unsigned char *>(bytes.constData()), kCheck, nullptr, 0);
    return bytes;
}

quint64 number(const QByteArray &bytes, int offset) { return qFromLittleEndian<quint64>(bytes.constData() + offset); }

// A code as a user may type it, from the code shown.
QString typed(const QString &how, const QString &code, const QString &other)
{
    QString bare = code;
    bare.remove(u'-');
    if (how == QLatin1String("shown"))
        return code;
    if (how == QLatin1String("lower case, blanks"))
        return QStringLiteral("  ") + code.toLower().replace(u'-', u' ') + u'\t';
    if (how == QLatin1String("without dashes"))
        return bare;
    if (how == QLatin1String("another code"))
        return other;
    if (how == QLatin1String("one symbol changed"))
        return bare.left(27) + (bare.endsWith(u'Z') ? u'Y' : u'Z');
    if (how == QLatin1String("cut short"))
        return bare.left(27);
    if (how == QLatin1String("a U"))
        return bare.left(27) + u'U';
    return how;  // a password
}
}

class TestChiavi : public QObject
{
    Q_OBJECT
    std::unique_ptr<TemporaryProgramFolder> m_folder;
    QByteArray keyFile() const { return m_folder->readFile(KeyFile::fileName()); }

private slots:
    void init() { m_folder = std::make_unique<TemporaryProgramFolder>(); }
    void cleanup() { m_folder.reset(); }

    // The data key comes back with the password or the code, typed as a user may; anything else
    // opens nothing.
    void unlocks_data()
    {
        QTest::addColumn<bool>("withCode");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("opens");
        QTest::newRow("the password") << false << kPassword << true;
        QTest::newRow("another password") << false << "cobaltogirasoL" << false;
        QTest::newRow("the password and a blank") << false << kPassword + u' ' << false;
        QTest::newRow("no password") << false << QString() << false;
        QTest::newRow("the code as shown") << true << "shown" << true;
        QTest::newRow("the code in lower case with blanks") << true << "lower case, blanks" << true;
        QTest::newRow("the code without dashes") << true << "without dashes" << true;
        QTest::newRow("another code") << true << "another code" << false;
        QTest::newRow("the code with one symbol changed") << true << "one symbol changed" << false;
        QTest::newRow("the code cut short") << true << "cut short" << false;
        QTest::newRow("the code with a U") << true << "a U" << false;
        QTest::newRow("the password for the code") << true << kPassword << false;
    }
    void unlocks()
    {
        QFETCH(bool, withCode);
        QFETCH(QString, how);
        QFETCH(bool, opens);
        const KeyFile::Created created = KeyFile(m_folder->programFolder().keyFilePath()).create(kPassword, kFast);
        QVERIFY(!created.dataKey.isEmpty());
        const QString entered = typed(how, created.recoveryCode, RecoveryCode::generate());
        const std::optional<GuardedKey> key =
            withCode ? KeyFile(m_folder->programFolder().keyFilePath()).unlockWithCode(entered)
                     : KeyFile(m_folder->programFolder().keyFilePath()).unlock(entered);
        QCOMPARE(key.has_value(), opens);
        if (opens)
            QVERIFY(key->sameAs(created.dataKey));
    }

    // A key file made for a data key and a recovery code written first into a conversion's
    // journal: the password and the code each give that key back, nothing else does.
    void madeForAKeyAndACodeGiven()
    {
        const GuardedKey key = GuardedKey::random();
        const QString code = RecoveryCode::generate();
        KeyFile(m_folder->programFolder().keyFilePath()).create(kPassword, key, code, kFast);
        const std::optional<GuardedKey> byPassword = KeyFile(m_folder->programFolder().keyFilePath()).unlock(kPassword);
        QVERIFY(byPassword && byPassword->sameAs(key));
        const std::optional<GuardedKey> byCode =
            KeyFile(m_folder->programFolder().keyFilePath()).unlockWithCode(code.toLower());
        QVERIFY(byCode && byCode->sameAs(key));
        QVERIFY(!KeyFile(m_folder->programFolder().keyFilePath()).unlock(kNewPassword));
        QVERIFY(!KeyFile(m_folder->programFolder().keyFilePath()).unlockWithCode(RecoveryCode::generate()));
        QVERIFY(keyIdentity(key) != keyIdentity(GuardedKey::random()));
        QCOMPARE(keyIdentity(*byPassword), keyIdentity(key));
        QVERIFY(QFile::remove(m_folder->path(KeyFile::fileName())));
        QVERIFY_THROWS_EXCEPTION(
            std::invalid_argument,
            KeyFile(m_folder->programFolder().keyFilePath()).create(kPassword, key, QStringLiteral("1234"), kFast));
        QVERIFY(!QFileInfo::exists(m_folder->path(KeyFile::fileName())));
    }

    // A changed bit anywhere in the file, a cut or a longer file is damage, whatever is typed,
    // never a wrong password; no file and something unreadable at its name are told apart.
    void aDamagedFileIsToldApart_data()
    {
        QTest::addColumn<int>("flipped");  // the byte whose lowest bit changes; -1: none
        QTest::addColumn<int>("length");   // the file's bytes kept (more: zeros added); -1: all
        QTest::addColumn<Kind>("kind");
        const std::pair<const char *, int> parts[] = {
            {"magic", 0},          {"version", 4},         {"opslimit", kOpslimit}, {"memlimit", kMemlimit + 2},
            {"password salt", 24}, {"password nonce", 40}, {"password wrap", 70},   {"code salt", 112},
            {"code nonce", 130},   {"code wrap", 199},     {"check", kCheck},       {"last byte", 231},
        };
        for (const auto &[part, offset] : parts)
            QTest::newRow(part) << offset << -1 << Kind::Damaged;
        for (const int length : {0, 1, 36, 200, 231, 233, 464, 5000})
            QTest::addRow("%d bytes", length) << -1 << length << Kind::Damaged;
    }
    void aDamagedFileIsToldApart()
    {
        QFETCH(int, flipped);
        QFETCH(int, length);
        QFETCH(Kind, kind);
        const QString code = KeyFile(m_folder->programFolder().keyFilePath()).create(kPassword, kFast).recoveryCode;
        QByteArray bytes = keyFile();
        if (flipped >= 0)
            bytes[flipped] = char(bytes[flipped] ^ 1);
        if (length >= 0)
            bytes.resize(length, '\0');
        m_folder->writeFile(KeyFile::fileName(), bytes);
        QCOMPARE(failure([this] { KeyFile(m_folder->programFolder().keyFilePath()).unlock(kPassword); }), kind);
        QCOMPARE(failure([&] { KeyFile(m_folder->programFolder().keyFilePath()).unlockWithCode(code); }), kind);
        QCOMPARE(keyFile(), bytes);
    }

    void noKeyFileOrOneThatCannotBeRead_data()
    {
        QTest::addColumn<QString>("at");
        QTest::addColumn<Kind>("kind");
        QTest::newRow("no file") << QString() << Kind::Missing;
        QTest::newRow("a folder at its name") << "folder" << Kind::Unreadable;
        QTest::newRow("a link at its name") << "link" << Kind::Missing;
    }
    void noKeyFileOrOneThatCannotBeRead()
    {
        QFETCH(QString, at);
        QFETCH(Kind, kind);
        if (at == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(m_folder->path(KeyFile::fileName())));
        if (at == QLatin1String("link")) {
            KeyFile(m_folder->path(QStringLiteral("altro.dat"))).create(kPassword, kFast);
            QVERIFY(QFile::link(m_folder->path(QStringLiteral("altro.dat")), m_folder->path(KeyFile::fileName())));
        }
        QCOMPARE(failure([this] { KeyFile(m_folder->programFolder().keyFilePath()).unlock(kPassword); }), kind);
    }

    // A file planted with its check made right: a stretching beyond the bounds is refused before
    // any derivation, a later version is named as such, and a stretching changed within the
    // bounds opens nothing (the wrap is bound to it).
    void aPlantedFileIsRefusedAtOnce_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<quint64>("value");
        QTest::addColumn<std::optional<Kind>>("kind");
        const quint64 mib = 1 << 20;
        QTest::newRow("one pass too many")
            << kOpslimit << quint64(KeyFile::kMaxOpslimit + 1) << std::optional(Kind::ParametersRefused);
        QTest::newRow("passes for days") << kOpslimit << (quint64(1) << 40) << std::optional(Kind::ParametersRefused);
        QTest::newRow("no pass") << kOpslimit << quint64(0) << std::optional(Kind::ParametersRefused);
        QTest::newRow("memory over 256 MiB") << kMemlimit << 256 * mib + 1024 << std::optional(Kind::ParametersRefused);
        QTest::newRow("a terabyte of memory")
            << kMemlimit << (quint64(1) << 40) << std::optional(Kind::ParametersRefused);
        QTest::newRow("less memory than Argon2 takes")
            << kMemlimit << quint64(4096) << std::optional(Kind::ParametersRefused);
        QTest::newRow("a later version") << 4 << quint64(2) << std::optional(Kind::UnknownVersion);
        QTest::newRow("three passes") << kOpslimit << quint64(3) << std::optional<Kind>();
    }
    void aPlantedFileIsRefusedAtOnce()
    {
        QFETCH(int, offset);
        QFETCH(quint64, value);
        QFETCH(std::optional<Kind>, kind);
        const QString code = KeyFile(m_folder->programFolder().keyFilePath()).create(kPassword, kFast).recoveryCode;
        QByteArray bytes = keyFile();
        if (offset == 4)
            qToLittleEndian<quint32>(quint32(value), bytes.data() + offset);
        else
            qToLittleEndian<quint64>(value, bytes.data() + offset);
        m_folder->writeFile(KeyFile::fileName(), resealed(bytes));
        QElapsedTimer timer;
        timer.start();
        std::optional<GuardedKey> key;
        QCOMPARE(failure([&] { key = KeyFile(m_folder->programFolder().keyFilePath()).unlock(kPassword); }), kind);
        QCOMPARE(failure([&] { key = KeyFile(m_folder->programFolder().keyFilePath()).unlockWithCode(code); }), kind);
        QVERIFY(!key);
        QVERIFY2(timer.elapsed() < 5000, "refused only after a derivation");
    }

    // A new key file is never written over one that is there: its data key would be lost.
    void neverReplacesAKeyFile()
    {
        const KeyFile::Created first = KeyFile(m_folder->programFolder().keyFilePath()).create(kPassword, kFast);
        const QByteArray before = keyFile();
        QCOMPARE(failure([this] { KeyFile(m_folder->programFolder().keyFilePath()).create(kNewPassword, kFast); }),
                 Kind::AlreadyThere);
        QCOMPARE(keyFile(), before);
        const std::optional<GuardedKey> key = KeyFile(m_folder->programFolder().keyFilePath()).unlock(kPassword);
        QVERIFY(key && key->sameAs(first.dataKey));
    }

    // The stretching found for a new file is the one written, and always one that a reading
    // takes: a machine too fast for the target gets the most passes allowed, not more; memory
    // is halved while one pass is over the target.
    void calibratesTheStretching_data()
    {
        QTest::addColumn<qint64>("targetMs");
        QTest::addColumn<quint64>("memlimit");
        QTest::addColumn<quint64>("opslimit");
        QTest::addColumn<quint64>("written");
        // Never below libsodium's interactive level, whatever is asked.
        const quint64 floor = crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE;
        QTest::newRow("the least") << qint64(0) << quint64(crypto_pwhash_argon2id_MEMLIMIT_MIN) << quint64(2) << floor;
        QTest::newRow("a target no pass makes") << qint64(0) << 2 * floor << quint64(2) << floor;
        QTest::newRow("a target far over a pass") << qint64(60000) << floor << quint64(KeyFile::kMaxOpslimit) << floor;
    }
    void calibratesTheStretching()
    {
        QFETCH(qint64, targetMs);
        QFETCH(quint64, memlimit);
        QFETCH(quint64, opslimit);
        QFETCH(quint64, written);
        const KeyFile::Created created = KeyFile(m_folder->programFolder().keyFilePath())
                                             .create(kPassword,
                                                     Calibration{std::chrono::milliseconds(targetMs), memlimit});
        const QByteArray bytes = keyFile();
        QCOMPARE(bytes.size(), KeyFile::kSize);
        QVERIFY(bytes.startsWith("CHVK\x01\0\0\0"));
        QCOMPARE(number(bytes, kOpslimit), opslimit);
        QCOMPARE(number(bytes, kMemlimit), written);
        QCOMPARE(QFileInfo(m_folder->path(KeyFile::fileName())).permissions(),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        const std::optional<GuardedKey> key = KeyFile(m_folder->programFolder().keyFilePath()).unlock(kPassword);
        QVERIFY(key && key->sameAs(created.dataKey));
    }

    // A key file that stretches less than a new one gets (an older program's, or one changed and
    // sealed again) is named as weak; a new one is not.
    void aWeakStretchingIsNamed_data()
    {
        QTest::addColumn<quint64>("opslimit");
        QTest::addColumn<quint64>("memlimit");
        QTest::addColumn<bool>("weak");
        const quint64 floor = crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE;
        QTest::newRow("as made") << quint64(2) << floor << false;
        QTest::newRow("one pass") << quint64(1) << floor << true;
        QTest::newRow("less memory") << quint64(4) << floor / 2 << true;
        QTest::newRow("the least of libsodium") << quint64(1) << quint64(crypto_pwhash_argon2id_MEMLIMIT_MIN) << true;
    }
    void aWeakStretchingIsNamed()
    {
        QFETCH(quint64, opslimit);
        QFETCH(quint64, memlimit);
        QFETCH(bool, weak);
        KeyFile(m_folder->programFolder().keyFilePath()).create(kPassword, kFast);
        QByteArray bytes = keyFile();
        qToLittleEndian<quint64>(opslimit, bytes.data() + kOpslimit);
        qToLittleEndian<quint64>(memlimit, bytes.data() + kMemlimit);
        m_folder->writeFile(KeyFile::fileName(), resealed(bytes));
        QCOMPARE(KeyFile(m_folder->programFolder().keyFilePath()).weak(), weak);
    }

    // Codes are 7 groups of 4 symbols of the 32, every symbol comes up, and no two are alike.
    void writesTheRecoveryCodeInGroups()
    {
        const QRegularExpression shape(QStringLiteral("^([0-9A-HJKMNP-TV-Z]{4}-){6}[0-9A-HJKMNP-TV-Z]{4}$"));
        QSet<QString> codes;
        QSet<QChar> symbols;
        for (int i = 0; i < 64; ++i) {
            const QString code = RecoveryCode::generate();
            QVERIFY2(shape.match(code).hasMatch(), qPrintable(code));
            QCOMPARE(RecoveryCode::canonical(code), QString(code).remove(u'-'));
            codes.insert(code);
            for (const QChar c : code)
                symbols.insert(c);
        }
        QCOMPARE(codes.size(), 64);
        QCOMPARE(symbols.size(), 33);  // the 32 and the dash
    }

    void readsATypedCode_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("read");  // empty: no code
        const QString code = QStringLiteral("0123456789ABCDEFGHJKMNPQRSTV");
        QTest::newRow("as shown") << "0123-4567-89AB-CDEF-GHJK-MNPQ-RSTV" << code;
        QTest::newRow("lower case, blanks") << " 0123 4567 89ab cdef ghjk mnpq rstv\n" << code;
        QTest::newRow("dashes anywhere") << "-01-234567--89ABCDEFGHJKMNPQRSTV-" << code;
        QTest::newRow("O for 0, I and L for 1") << "O123-4567-89AB-CDEF-GHJK-MNPQ-RSTV" << code;
        QTest::newRow("I and l for 1") << "0I23-4567-89AB-CDEF-GHJK-MNPQ-RSTV" << code;
        QTest::newRow("l for 1") << "0l23-4567-89AB-CDEF-GHJK-MNPQ-RSTV" << code;
        QTest::newRow("a U") << "0123-4567-89AB-CDEF-GHJK-MNPQ-RSTU" << QString();
        QTest::newRow("27 symbols") << "0123-4567-89AB-CDEF-GHJK-MNPQ-RST" << QString();
        QTest::newRow("29 symbols") << "0123-4567-89AB-CDEF-GHJK-MNPQ-RSTVW" << QString();
        QTest::newRow("a dot") << "0123.4567-89AB-CDEF-GHJK-MNPQ-RSTV" << QString();
        QTest::newRow("an accented letter") << "0123-4567-89AB-CDÈF-GHJK-MNPQ-RSTV" << QString();
        QTest::newRow("nothing") << "" << QString();
    }
    void readsATypedCode()
    {
        QFETCH(QString, typed);
        QFETCH(QString, read);
        const std::optional<QString> canonical = RecoveryCode::canonical(typed);
        QCOMPARE(canonical.value_or(QString()), read);
    }

    // Each record file has a key of its own, the same for its name every time, and none for
    // a data key that is gone.
    void derivesAKeyPerFile()
    {
        const GuardedKey dataKey = GuardedKey::random();
        const GuardedKey otherDataKey = GuardedKey::random();
        const GuardedKey archive = fileKey(dataKey, QStringLiteral("Archivio1.vlt"));
        QVERIFY(archive.sameAs(fileKey(dataKey, QStringLiteral("Archivio1.vlt"))));
        QVERIFY(!archive.sameAs(fileKey(dataKey, QStringLiteral("Archivio2.vlt"))));
        QVERIFY(!archive.sameAs(fileKey(dataKey, QStringLiteral("Archivio1.vl"))));
        QVERIFY(!archive.sameAs(fileKey(otherDataKey, QStringLiteral("Archivio1.vlt"))));
        QVERIFY(!archive.sameAs(dataKey));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, fileKey(GuardedKey(), QStringLiteral("Archivio1.vlt")));
    }

    // A key is random, moves without a copy, and is gone after wipe().
    void wipesTheKey()
    {
        GuardedKey key = GuardedKey::random();
        QVERIFY(!key.isEmpty());
        QVERIFY(!key.sameAs(GuardedKey::random()));
        const QByteArray zeros(GuardedKey::kSize, '\0');
        QVERIFY(QByteArray(reinterpret_cast<const char *>(key.data()), GuardedKey::kSize) != zeros);
        GuardedKey moved = std::move(key);
        QVERIFY(key.isEmpty() && !moved.isEmpty());  // NOLINT(bugprone-use-after-move): what a move leaves
        moved.wipe();
        QVERIFY(moved.isEmpty());
        QCOMPARE(moved.data(), nullptr);
        QVERIFY(moved.sameAs(GuardedKey()));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, fileKey(moved, QStringLiteral("Archivio1.vlt")));
        moved.wipe();  // twice is harmless
    }
};

QTEST_GUILESS_MAIN(TestChiavi)
#include "tst_Chiavi.moc"
