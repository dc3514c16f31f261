#include "shell/Protezione.h"

#include "archives/Generatore.h"
#include "records/AllegatoProtetto.h"
#include "records/CartellaProgramma.h"
#include "records/ChiaveCartella.h"
#include "records/Conversione.h"
#include "records/CopieSicurezza.h"
#include "records/FileIntero.h"
#include "records/FileRecord.h"
#include "records/Testi.h"
#include "shell/Credenziali.h"
#include "shell/Crypt.h"
#include "shell/Sessione.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {
using Custodia = FileRecord::Custodia;
using Protezione::Errore;

// The way a conversion under way goes, written before its first change and removed after its
// last: "proteggi" or "togli".
QString journalPath() { return ChiaveCartella::journalPath(); }

void writeJournal(Custodia to) { writeWholeFile(journalPath(), to == Custodia::Protetta ? "proteggi\n" : "togli\n"); }

// The way of the conversion cut short; a journal that cannot be read counts as turning on,
// which leaves nothing readable behind.
Custodia journalWay()
{
    return readOwnFile(journalPath(), 64).bytes.startsWith("togli") ? Custodia::Piana : Custodia::Protetta;
}

KeyFile keyFile() { return KeyFile(ChiaveCartella::keyFilePath()); }
Calibration g_calibration;

struct RecordFile
{
    QString path;
    qint64 recordSize;
    qint64 bytes;
};

// Every record file of the folder: the daily copies first, then the archives and the contacts
// book.
QList<RecordFile> recordFiles()
{
    QList<RecordFile> files;
    for (const CopieSicurezza::Copia &copy : CopieSicurezza::copies())
        if (copy.records >= 0)
            files.append({CopieSicurezza::folder() + copy.name, recordSizeOf(copy.file), copy.size});
    QStringList names = archiveFileNames(programFolder());
    names.sort();
    for (const QString &name : names)
        files.append({programFolder() + name, kArchiveRecordSize, QFileInfo(programFolder() + name).size()});
    if (QFileInfo(contactsFile()).isFile())
        files.append({contactsFile(), kContactRecordSize, QFileInfo(contactsFile()).size()});
    return files;
}

GuardedKey keyFor(const GuardedKey &dataKey, const QString &path) { return ChiaveCartella::keyOf(dataKey, path); }

// The attachments into the form to, telling progress their share as the last one.
void convertAttachments(Custodia to, const Protezione::Progress &progress)
{
    const QString name = QDir(AllegatoProtetto::folder()).dirName();
    const auto tell = [&](qsizetype done, qsizetype total) {
        if (progress)
            progress(name, int(99 * done / std::max<qsizetype>(total, 1)));
    };
    if (to == Custodia::Protetta)
        AllegatoProtetto::encipherFolder(tell);
    else
        AllegatoProtetto::decipherFolder(tell);
}

// Every record file into the form to, telling progress the share done by bytes.
void convertAll(Custodia to, const GuardedKey &dataKey, const Protezione::Progress &progress)
{
    const QList<RecordFile> files = recordFiles();
    qint64 total = 1;
    for (const RecordFile &file : files)
        total += file.bytes;
    qint64 done = 0;
    const auto tell = [&](const QString &name, qint64 bytes) {
        if (progress)
            progress(name, int(std::min<qint64>(100, 100 * bytes / total)));
    };
    for (const RecordFile &file : files) {
        const QString name = QFileInfo(file.path).fileName();
        tell(name, done);
        Conversione::convert(file.path, file.recordSize, keyFor(dataKey, file.path), to,
                             [&](qint64 records) { tell(name, done + records * file.recordSize); });
        done += file.bytes;
    }
    convertAttachments(to, progress);
    tell(QString(), total);
}

Errore unfinished(const std::exception &failure)
{
    return {QStringLiteral("Attenzione: la conversione dei file non è stata completata (%1). Nessun file è andato "
                           "perduto: la conversione riprenderà dopo il prossimo accesso.")
                .arg(QString::fromStdString(failure.what()))};
}

// The rest of a turning on, once the key file is there and its key held.
void finishOn(const Protezione::Progress &progress)
{
    convertAll(Custodia::Protetta, ChiaveCartella::dataKey(), progress);
    // The credentials file and its copies keep passwords in a reversible cipher: nothing of
    // them stays.
    writeCredential(QString());
    CopieSicurezza::removeCopiesOf(QFileInfo(credentialsPath()).fileName());
    QFile::remove(journalPath());
}

// The rest of a turning off: every file plain, the password back in the credentials file, the
// key file and its copies gone last.
void finishOff(const QString &password, const Protezione::Progress &progress)
{
    convertAll(Custodia::Piana, ChiaveCartella::dataKey(), progress);
    writeCredential(Encrypt(password));
    CopieSicurezza::removeCopiesOf(KeyFile::fileName());
    if (!QFile::remove(ChiaveCartella::keyFilePath()))
        throw WholeFileError("the key file cannot be removed");
    QFile::remove(journalPath());
    ChiaveCartella::forget();
}

// The record that stops a turning off, named for the user.
std::optional<Errore> unreadableFile()
{
    const QString tail = QStringLiteral(": la protezione non è stata tolta.");
    for (const RecordFile &file : recordFiles()) {
        const QString name = QFileInfo(file.path).fileName();
        try {
            Conversione::checkReadable(file.path, file.recordSize, keyFor(ChiaveCartella::dataKey(), file.path));
        } catch (const RecordDamagedError &damage) {
            return Errore{QStringLiteral("Attenzione: la scheda %1 del file «%2» è danneggiata o è stata modificata e "
                                         "non può essere letta")
                              .arg(damage.index() + 1)
                              .arg(name)
                          + tail};
        } catch (const std::exception &) {
            return Errore{QStringLiteral("Attenzione: il file «%1» è danneggiato o è stato modificato e non può "
                                         "essere letto")
                              .arg(name)
                          + tail};
        }
    }
    try {
        AllegatoProtetto::checkFolder();
    } catch (const AttachmentError &damage) {
        return Errore{QString::fromStdString(damage.what()).chopped(1) + tail};
    }
    return std::nullopt;
}

}

namespace Protezione {
void setCalibration(const Calibration &calibration) { g_calibration = calibration; }

Verifica checkTurnOn(const QString &current, const QString &newPassword, const QString &confirm)
{
    if (Sessione::verify(current) != Sessione::Accesso::Concesso)
        return Verifica::PasswordErrata;
    const QString password = Sessione::keptForm(newPassword);
    if (password == Sessione::keptForm(current) || password == QString::fromUtf16(kFirstAccessPassword))
        return Verifica::NonNuova;
    if (stimaRobustezza(password).bits < kBitsDiscreta)
        return Verifica::Debole;
    if (trimBlanks(newPassword) != trimBlanks(confirm))
        return Verifica::NonConfermata;
    // Turning protection off puts the password back in the credentials file's cipher.
    if (!Sessione::fitsCipher(password))
        return Verifica::CaratteriNonAmmessi;
    return Verifica::Valida;
}

bool checkCurrent(const QString &current)
{
    try {
        return keyFile().unlock(Sessione::keptForm(current)).has_value();
    } catch (const std::exception &) {
        return false;
    }
}

Attivazione turnOn(const QString &newPassword, const Progress &progress)
{
    const QString password = Sessione::keptForm(newPassword);
    try {
        writeJournal(Custodia::Protetta);
    } catch (const std::exception &failure) {
        return {QString(), Errore{QStringLiteral("Attenzione: impossibile proteggere i file (%1).")
                                      .arg(QString::fromStdString(failure.what()))}};
    }
    QString code;
    try {
        KeyFile::Created created = keyFile().create(password, g_calibration);
        code = created.recoveryCode;
        ChiaveCartella::hold(std::move(created.dataKey));
    } catch (const std::exception &failure) {
        QFile::remove(journalPath());  // no key file: the folder is as it was
        return {QString(), Errore{QStringLiteral("Attenzione: impossibile proteggere i file (%1).")
                                      .arg(QString::fromStdString(failure.what()))}};
    }
    CopieSicurezza::copyNow(ChiaveCartella::keyFilePath());
    try {
        finishOn(progress);
    } catch (const std::exception &failure) {
        return {code, unfinished(failure)};
    }
    return {code, std::nullopt};
}

std::optional<Errore> turnOff(const QString &current, const Progress &progress)
{
    const QString password = Sessione::keptForm(current);
    try {
        std::optional<GuardedKey> key = keyFile().unlock(password);
        if (!key)
            return Errore{QStringLiteral("Attenzione: password errata.")};
        ChiaveCartella::hold(std::move(*key));
        if (auto unreadable = unreadableFile())
            return unreadable;
        writeJournal(Custodia::Piana);
        finishOff(password, progress);
    } catch (const std::exception &failure) {
        return unfinished(failure);
    }
    return std::nullopt;
}

bool pending()
{
    if (!QFileInfo::exists(journalPath()))
        return false;
    // A journal without a key file: turning on stopped before its key file, or turning off
    // ended after removing it; either way the folder is whole and plain.
    if (!ChiaveCartella::folderProtected()) {
        QFile::remove(journalPath());
        return false;
    }
    return true;
}

Attivazione resume(const QString &password, const Progress &progress)
{
    try {
        if (journalWay() == Custodia::Piana) {
            finishOff(Sessione::keptForm(password), progress);
            return {};
        }
        finishOn(progress);
        // The code made when protection was turned on was never shown: a new one replaces it.
        const std::optional<QString> code = keyFile().newRecoveryCode(Sessione::keptForm(password));
        Sessione::recopyKeyFile();
        return {code.value_or(QString()), std::nullopt};
    } catch (const std::exception &failure) {
        return {QString(), unfinished(failure)};
    }
}

Recupero recover(const QString &typedCode, const QString &newPassword, const QString &confirm)
{
    try {
        if (!keyFile().unlockWithCode(typedCode))
            return Recupero::CodiceErrato;
        if (trimBlanks(newPassword) != trimBlanks(confirm))
            return Recupero::NonConfermata;
        if (!Sessione::fitsCipher(Sessione::keptForm(newPassword)))
            return Recupero::CaratteriNonAmmessi;
        if (!keyFile().recover(typedCode, Sessione::keptForm(newPassword)))
            return Recupero::CodiceErrato;
        Sessione::recopyKeyFile();
        return Recupero::Fatto;
    } catch (const std::exception &) {
        return Recupero::Errore;
    }
}
}
