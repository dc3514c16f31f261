#include "archives/Controllo.h"

#include "archives/PasswordGenerator.h"
#include "archives/PasswordLine.h"
#include "archives/SchedaPassword.h"
#include "folder/ProgramFolder.h"
#include "text/TextHelpers.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <vector>

namespace {
using Campo = TSchedaPassword::Campo;

const QString kEmpty = QStringLiteral("vuota");
const QString kWeak = QStringLiteral("debole");
const QString kUserName = QStringLiteral("contiene il nome utente");
const QString kHolderName = QStringLiteral("contiene il nome dell'intestatario");

QString reused(int records, const QStringList &otherArchives)
{
    QString text = QStringLiteral("ripetuta in %1 schede").arg(records);
    if (!otherArchives.isEmpty())
        text += QStringLiteral(", anche in «") + otherArchives.join(QStringLiteral("», «")) + QStringLiteral("»");
    return text;
}

// What the check needs of a record of the archive checked.
struct Voce
{
    qint64 index;
    QString password, utente, intestatario, riga;
};

// How many records of the folder hold a password, and which other archives.
struct Uso
{
    int schede = 0;
    QStringList altriArchivi;
};

// A password of blanks only is no password: it is reported empty and never counted as reused.
bool isEmpty(const QString &password) { return trimBlanks(QStringView(password)).isEmpty(); }

// The words of four letters or more of a holder's name, split at whatever is not a letter.
QStringList holderWords(const QString &holder)
{
    QStringList words;
    QString word;
    const auto close = [&] {
        if (word.size() >= 4)
            words << word;
        word.clear();
    };
    for (const QChar c : holder) {
        if (c.isLetter())
            word += c;
        else
            close();
    }
    close();
    return words;
}

// The same file, whatever way its path is written.
QString identity(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// The other archives of the folder, in the catalogue's order: names compared with the ASCII
// letters as capitals.
QStringList otherArchives(const ProgramFolder &folder, const QString &archivePath)
{
    const QDir dir(folder.path());
    QStringList names = folder.archiveFileNames();
    const QString self = identity(archivePath);
    names.removeIf([&](const QString &name) { return identity(dir.filePath(name)) == self; });
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const QString ua = upperAscii(a), ub = upperAscii(b);
        return ua != ub ? ua < ub : a < b;
    });
    return names;
}

// Notes the records of the archive at path left out as damaged.
void noteLeftOut(Controllo::Risultato &out, const QString &path, qint64 records)
{
    if (records > 0)
        out.tralasciate.push_back({path, records});
}

// Counts, in the other archive, the passwords the archive checked holds too. An archive that
// cannot be read, or fails half way, counts for nothing: false.
bool countIn(const ProgramFolder &folder, const QString &path, const QString &name, QHash<QString, Uso> &uses,
             Controllo::Risultato &out)
{
    QHash<QString, int> found;
    qint64 leftOut = 0;
    try {
        FilePassword file = folder.schede<TSchedaPassword>(path);
        file.openExisting();
        leftOut = file.scanSkippingDamaged([&](const QByteArray &bytes, qint64) {
            const QString password = recordFrom<TSchedaPassword>(bytes).text(Campo::Password);
            if (uses.contains(password))
                ++found[password];
        });
    } catch (const FileRecordError &) {
        return false;
    }
    noteLeftOut(out, path, leftOut);
    for (auto it = found.cbegin(); it != found.cend(); ++it) {
        Uso &use = uses[it.key()];
        use.schede += it.value();
        use.altriArchivi << name;
    }
    return true;
}

QStringList reasonsFor(const Voce &voce, const QHash<QString, Uso> &uses)
{
    if (isEmpty(voce.password))
        return {kEmpty};
    QStringList reasons;
    const QString user = trimBlanks(voce.utente);
    const QStringList words = holderWords(voce.intestatario);
    if (estimateStrength(voce.password, QStringList(words) << user).bits < kBitsDiscreta)
        reasons << kWeak;
    const Uso use = uses.value(voce.password);
    if (use.schede > 1)
        reasons << reused(use.schede, use.altriArchivi);
    if (!user.isEmpty() && voce.password.contains(user, Qt::CaseInsensitive))
        reasons << kUserName;
    if (std::any_of(words.begin(), words.end(),
                    [&](const QString &word) { return voce.password.contains(word, Qt::CaseInsensitive); }))
        reasons << kHolderName;
    return reasons;
}
}

namespace Controllo {
Risultato controlla(const ProgramFolder &folder, const QString &archivePath)
{
    // The archive checked first: its passwords are the only ones counted elsewhere.
    std::vector<Voce> voci;
    QHash<QString, Uso> uses;
    Risultato out;
    FilePassword file = folder.schede<TSchedaPassword>(archivePath);
    file.openExisting();
    const qint64 leftOut = file.scanSkippingDamaged([&](const QByteArray &bytes, qint64 index) {
        const auto record = recordFrom<TSchedaPassword>(bytes);
        voci.push_back({index, record.text(Campo::Password), record.text(Campo::Utente),
                        record.text(Campo::Intestatario), passwordLine(record)});
        if (!isEmpty(voci.back().password))
            ++uses[voci.back().password].schede;
    });
    file.close();
    noteLeftOut(out, archivePath, leftOut);

    for (const QString &name : otherArchives(folder, archivePath))
        if (!countIn(folder, folder.file(name), archiveName(name), uses, out))
            out.illeggibili << archiveName(name);

    for (const Voce &voce : voci) {
        QStringList reasons = reasonsFor(voce, uses);
        if (!reasons.isEmpty())
            out.esiti.emplace(voce.index, Esito{voce.riga, std::move(reasons)});
    }
    return out;
}
}
