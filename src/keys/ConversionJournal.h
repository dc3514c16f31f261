#pragma once
// The journal of a conversion of the program folder under way (Conversione.dat): which way it
// goes, under which data keys, the files it has to convert with what each is before, and the
// recovery code still to show. It is written before the first file changes and removed after
// the last, so that a conversion cut short (a power cut, a crash) goes on after the next login.
// Nothing of it is taken on trust: it is sealed under a key derived from the data key it belongs
// to, so that a journal planted, changed, or brought from another folder or key is damage, and
// converts nothing.
//
// Layout, numbers little-endian:
//   0   8  magic "CHVCONV1"
//   8   4  way (1 protect, 2 unprotect, 3 new data key, 4 first protected format)
//   12  4  zero
//   16 16  identity of the data key the body is sealed under (keyIdentity)
//   32 16  identity of the data key before, for a new data key; zero otherwise
//   48 24  nonce
//   72  .  the body, XChaCha20-Poly1305 under the journal key of the sealing data key, with bytes
//          0-71 as associated data
//   then, for a new data key only, 32 bytes: HMAC-SHA-512-256 of all the bytes before, under the
//   journal key of the data key before, which so knows the journal for its own while the new
//   key file is not in place yet.
// The sealing key is the data key the folder has at the end (protect, new data key, first format)
// or the one it has now (unprotect). The body holds the data key before (for a new data key), the
// recovery code to show, and each file: its name in the program folder (a copy's or an
// attachment's with its folder), its form before and, when protected, its identity.
#include "keys/KeyFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

class ConversionJournal
{
public:
    enum class Verso : quint32 {
        Proteggi = 1,
        Togli = 2,
        NuovaChiave = 3,  // a new password, a recovery or a new recovery code: a new data key
        PrimaForma = 4,   // the files of the first protected format written in today's form
    };
    enum class Forma : quint32 { Piana = 0, Protetta = 1, PrimaForma = 2 };
    struct Voce
    {
        QString name;  // in the program folder: "Famiglia.vlt", "Copie_di_sicurezza/...", ...
        Forma before = Forma::Piana;
        QByteArray identity;  // of a protected file before (16 bytes); empty for a plain one
        bool operator==(const Voce &) const = default;
    };

    Verso way = Verso::Proteggi;
    GuardedKey keyBefore;  // the data key before a new one; empty otherwise
    QString recoveryCode;  // to show once the conversion is done; empty for none
    QList<Voce> files;

    static QString fileName() { return QStringLiteral("Conversione.dat"); }

    // The journal sealed under sealing (with the key before's MAC for a new data key), written
    // whole at path. Throws WholeFileError.
    void write(const QString &path, const GuardedKey &sealing) const;

    enum class Lettura {
        Valido,            // sealed under the key given: read whole into the journal
        DellaChiavePrima,  // a new data key's journal whose key before is the key given: the new
                           // key file never took the place of the old one
        Danneggiato,       // anything else: changed, cut short, planted, another folder's or key's
        Illeggibile,       // the system refused to read it
    };
    // Reads the journal at path under held, the data key the folder's key file gives now.
    static Lettura read(const QString &path, const GuardedKey &held, ConversionJournal *journal);

    const Voce *find(const QString &name) const;
};
