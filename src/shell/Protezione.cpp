#include "shell/Protezione.h"

#include "archives/PasswordGenerator.h"
#include "keys/ProtectedAttachments.h"
#include "folder/Conversion.h"
#include "folder/ProgramFolder.h"
#include "system/WholeFile.h"
#include "records/ProtectedRecordFile.h"
#include "records/FileRecord.h"
#include "keys/ConversionJournal.h"
#include "system/SystemReason.h"
#include "system/System.h"
#include "text/TextHelpers.h"
#include "shell/CredentialsFile.h"
#include "shell/Crypt.h"
#include "shell/Sessione.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

namespace {
using Protezione::Attivazione;
using Protezione::Errore;
using Verso = ConversionJournal::Verso;
using Voce = ConversionJournal::Voce;
using FormaVoce = ConversionJournal::Forma;
using Forma = Conversion::Forma;

Calibration g_calibration;

KeyFile keyFile(ProgramFolder &folder) { return KeyFile(folder.keyFilePath()); }
// The key file of a new data key, written beside the old one until it takes its place.
QString newKeyFilePath(ProgramFolder &folder) { return folder.keyFilePath() + QStringLiteral(".nuovo"); }
const QString kAttachmentsPrefix = QStringLiteral("Documenti_Allegati/");

// A conversion stopped, with the message for the user.
struct Stopped
{
    QString reason;  // Italian, starting in lower case: it goes inside a sentence
};

struct RecordFile
{
    QString name;  // in the program folder
    QString path;
    qint64 recordSize = 0;
};

// Every record file of the folder: the daily copies first, then the archives and the contacts
// book.
QList<RecordFile> recordFiles(ProgramFolder &folder)
{
    QList<RecordFile> files;
    for (const DailyCopies::Copy &copy : folder.copies().copies())
        if (copy.records >= 0) {
            const QString path = folder.copies().folder() + copy.name;
            files.append({folder.nameInFolder(path), path, recordSizeOf(copy.file)});
        }
    QStringList names = folder.archiveFileNames();
    names.sort();
    for (const QString &name : names)
        files.append({name, folder.file(name), kArchiveRecordSize});
    if (QFileInfo(folder.contactsFile()).isFile())
        files.append({folder.nameInFolder(folder.contactsFile()), folder.contactsFile(), kContactRecordSize});
    return files;
}

QString shownName(const QString &name) { return QFileInfo(name).fileName(); }

QString damagedFile(const QString &name)
{
    return QStringLiteral("il file «%1» è danneggiato o è stato modificato e non può essere letto")
        .arg(shownName(name));
}

// A message of its own put inside a sentence: without its "Attenzione: ", its first letter small
// and its full stop.
QString inSentence(QString text)
{
    const QString warning = QStringLiteral("Attenzione: ");
    if (text.startsWith(warning))
        text.remove(0, warning.size());
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

// What stopped the work on the file name, said for the user.
QString reasonFor(const QString &name, const std::exception &failure)
{
    if (const auto *record = dynamic_cast<const RecordDamagedError *>(&failure))
        return QStringLiteral("la scheda %1 del file «%2» è danneggiata o è stata modificata e non può essere letta")
            .arg(record->index() + 1)
            .arg(shownName(name));
    if (dynamic_cast<const HeaderDamagedError *>(&failure))
        return damagedFile(name);
    if (dynamic_cast<const WholeFileError *>(&failure) || dynamic_cast<const AttachmentError *>(&failure)
        || dynamic_cast<const KeyFileError *>(&failure))
        return inSentence(QString::fromUtf8(failure.what()));
    return QStringLiteral("impossibile convertire il file «%1»").arg(shownName(name));
}

// Runs work on the file name, turning any failure into the reason it stopped.
template <class Work> void onFile(const QString &name, Work work)
{
    try {
        work();
    } catch (const Stopped &) {
        throw;
    } catch (const std::exception &failure) {
        throw Stopped{reasonFor(name, failure)};
    }
}

void removeChecked(const QString &path)
{
    if (!QFile::remove(path) && QFileInfo::exists(path))
        throw Stopped{QStringLiteral("impossibile eliminare il file «%1»").arg(shownName(path))};
}

void syncFolder(ProgramFolder &folder)
{
    if (const int error = syncFolderOf(folder.keyFilePath()))
        throw Stopped{QStringLiteral("impossibile scrivere la cartella del programma: %1").arg(systemReason(error))};
}

Errore unfinished(const Stopped &stop)
{
    return {QStringLiteral("Attenzione: la conversione dei file non è stata completata (%1). Nessun file è andato "
                           "perduto: la conversione riprenderà dopo il prossimo accesso.")
                .arg(stop.reason)};
}

// The files a conversion of that way takes, as they are now under the data key before (none
// for a plain folder), with what each is; a file that cannot be one of them stops it.
QList<Voce> listFiles(ProgramFolder &folder, Verso way, const GuardedKey &before)
{
    QList<Voce> files;
    for (const RecordFile &file : recordFiles(folder)) {
        QByteArray identity;
        const Forma form = Conversion::formOf(folder, file.path, file.recordSize, before, &identity);
        if (form == Forma::Danneggiata && way != Verso::Proteggi)
            throw Stopped{damagedFile(file.name)};
        if (way == Verso::Proteggi) {
            if (form != Forma::Piana || ProtectedRecordFile::changedMagic(file.path, file.recordSize))
                throw Stopped{damagedFile(file.name)};
            files.append({file.name, FormaVoce::Piana, {}});
        } else if (form == Forma::Protetta && way != Verso::PrimaForma) {
            files.append({file.name, FormaVoce::Protetta, identity});
        } else if (form == Forma::PrimaForma) {
            files.append({file.name, FormaVoce::PrimaForma, identity});
        }
    }
    // A plain archive copied into a protected folder stays as it is: it is protected when opened.
    if (way == Verso::Proteggi)
        for (const QString &name : ProtectedAttachments::plainFiles(folder.attachmentsFolder()))
            files.append({kAttachmentsPrefix + name, FormaVoce::Piana, {}});
    else if (way != Verso::PrimaForma)
        for (const QString &name : ProtectedAttachments::storedFiles(folder.attachmentsFolder()))
            files.append({kAttachmentsPrefix + name, FormaVoce::Protetta, {}});
    return files;
}

bool isAttachment(const Voce &file) { return file.name.startsWith(kAttachmentsPrefix); }
void removeChecked(const QString &path);

// One file of the journal into the form its way asks for, from the form it had when the journal
// was written; a file already converted is left, one in neither form stops the conversion.
void convertFile(ProgramFolder &folder, const ConversionJournal &journal, const Voce &file, const GuardedKey &held,
                 const Conversion::Tick &tick)
{
    const QString path = folder.file(file.name);
    if (!QFileInfo::exists(path))
        return;  // deleted since: nothing to convert
    const qint64 recordSize = recordSizeOf(file.name);
    QByteArray identity;
    switch (journal.way) {
    case Verso::Proteggi: {
        const Forma form = Conversion::formOf(folder, path, recordSize, held);
        if (form == Forma::Protetta)
            return;
        // Only a file listed as plain is enciphered, never one whose protected start was changed.
        if (form != Forma::Piana || file.before != FormaVoce::Piana
            || ProtectedRecordFile::changedMagic(path, recordSize))
            throw Stopped{damagedFile(file.name)};
        Conversion::convert(folder, path, recordSize, GuardedKey(), held, tick);
        return;
    }
    case Verso::Togli: {
        const Forma form = Conversion::formOf(folder, path, recordSize, held, &identity);
        if (form == Forma::Piana)
            return;
        if (form == Forma::Danneggiata || identity != file.identity)
            throw Stopped{damagedFile(file.name)};
        Conversion::convert(folder, path, recordSize, held, GuardedKey(), tick);
        return;
    }
    case Verso::NuovaChiave: {
        if (Conversion::formOf(folder, path, recordSize, held) == Forma::Protetta)
            return;
        const Forma form = Conversion::formOf(folder, path, recordSize, journal.keyBefore, &identity);
        if ((form != Forma::Protetta && form != Forma::PrimaForma) || identity != file.identity)
            throw Stopped{damagedFile(file.name)};
        Conversion::convert(folder, path, recordSize, journal.keyBefore, held, tick);
        return;
    }
    case Verso::PrimaForma: {
        const Forma form = Conversion::formOf(folder, path, recordSize, held, &identity);
        if (form == Forma::Protetta)
            return;
        if (form != Forma::PrimaForma || identity != file.identity)
            throw Stopped{damagedFile(file.name)};
        Conversion::convert(folder, path, recordSize, held, held, tick);
        return;
    }
    }
}

// The attachments of the journal into the form its way asks for.
void convertAttachments(ProgramFolder &folder, const ConversionJournal &journal, const GuardedKey &held,
                        const ProtectedAttachments::Progress &progress)
{
    QStringList names;
    for (const Voce &file : journal.files)
        if (isAttachment(file))
            names.append(file.name.mid(kAttachmentsPrefix.size()));
    if (names.isEmpty())
        return;
    onFile(kAttachmentsPrefix, [&] {
        switch (journal.way) {
        case Verso::Proteggi:
            ProtectedAttachments::encipherFolder(folder.attachmentsFolder(), held, names, progress);
            break;
        case Verso::Togli: ProtectedAttachments::decipherFolder(folder.attachmentsFolder(), held, progress); break;
        case Verso::NuovaChiave:
            ProtectedAttachments::rekeyFolder(folder.attachmentsFolder(), journal.keyBefore, held, names, progress);
            break;
        case Verso::PrimaForma: break;
        }
    });
}

// Every file of the journal, telling progress the share done by bytes.
void convertAll(ProgramFolder &folder, const ConversionJournal &journal, const GuardedKey &held,
                const Protezione::Progress &progress)
{
    qint64 total = 1;
    for (const Voce &file : journal.files)
        total += isAttachment(file) ? 0 : QFileInfo(folder.file(file.name)).size();
    qint64 done = 0;
    const auto tell = [&](const QString &name, qint64 bytes) {
        if (progress)
            progress(name, int(std::min<qint64>(99, 99 * bytes / total)));
    };
    for (const Voce &file : journal.files) {
        if (isAttachment(file))
            continue;
        const QString name = shownName(file.name);
        const qint64 size = QFileInfo(folder.file(file.name)).size();
        const qint64 recordSize = recordSizeOf(file.name);
        tell(name, done);
        onFile(file.name, [&] {
            convertFile(folder, journal, file, held, [&](qint64 records) { tell(name, done + records * recordSize); });
        });
        done += size;
    }
    const QString attachments = QDir(folder.attachmentsFolder()).dirName();
    convertAttachments(folder, journal, held, [&](qsizetype n, qsizetype of) {
        if (progress)
            progress(attachments, int(99 * n / std::max<qsizetype>(of, 1)));
    });
    if (progress)
        progress(QString(), 100);
}

// What the journal leaves for the files read meanwhile: those it lists still plain, and those
// still under the data key before.
void holdUnfinished(ProgramFolder &folder, const ConversionJournal &journal, const GuardedKey &held)
{
    QSet<QString> plain, before;
    for (const Voce &file : journal.files) {
        if (isAttachment(file))
            continue;
        const QString path = folder.file(file.name);
        const Forma form = Conversion::formOf(folder, path, recordSizeOf(file.name), held);
        if (form == Forma::Piana && journal.way != Verso::NuovaChiave && journal.way != Verso::PrimaForma)
            plain.insert(file.name);
        else if (form == Forma::Danneggiata && journal.way == Verso::NuovaChiave)
            before.insert(file.name);
    }
    folder.holdUnfinished(plain, journal.way == Verso::NuovaChiave ? journal.keyBefore.copy() : GuardedKey(), before);
}

// The journal as the held key reads it; Stopped when it is not the key's.
ConversionJournal journalOfHeldKey(ProgramFolder &folder)
{
    ConversionJournal journal;
    if (ConversionJournal::read(folder.journalPath(), folder.dataKey(), &journal) != ConversionJournal::Lettura::Valido)
        throw Stopped{
            QStringLiteral("il file %1 è danneggiato o è stato modificato").arg(ConversionJournal::fileName())};
    return journal;
}

// The credentials file and its copies keep passwords in a reversible cipher, and the exports
// and the contact card left in the folder are plain: nothing of them stays in a protected folder.
void removePlainTraces(ProgramFolder &folder)
{
    onFile(folder.credentialsPath(), [&] { writeCredential(folder, QString()); });
    if (!folder.copies().removeCopiesOf(QFileInfo(folder.credentialsPath()).fileName()))
        throw Stopped{QStringLiteral("impossibile eliminare le copie del file delle credenziali")};
    for (const QString &name : Protezione::plainLeftovers(folder))
        removeChecked(folder.file(name));
}

// The rest of a turning on, once the key file is there and its key held: the code stays in the
// journal until it is shown.
void finishOn(ProgramFolder &folder, const ConversionJournal &journal, const Protezione::Progress &progress)
{
    convertAll(folder, journal, folder.dataKey(), progress);
    removePlainTraces(folder);
    folder.forgetUnfinished();
}

// The rest of a turning off: every file plain and on the disk, the password back in the
// credentials file, the key file and its copies gone last.
void finishOff(ProgramFolder &folder, const ConversionJournal &journal, const QString &password,
               const Protezione::Progress &progress)
{
    convertAll(folder, journal, folder.dataKey(), progress);
    onFile(folder.credentialsPath(), [&] { writeCredential(folder, Encrypt(password)); });
    syncFolder(folder);
    if (!folder.copies().removeCopiesOf(KeyFile::fileName()))
        throw Stopped{QStringLiteral("impossibile eliminare le copie del file delle chiavi")};
    removeChecked(folder.keyFilePath());
    syncFolder(folder);
    removeChecked(folder.journalPath());
    folder.lock();
}

// The rest of a new data key, once its key file is in place and the key held: the old key
// file's copies go once every file is under the new key, and the new one is copied.
void finishNewKey(ProgramFolder &folder, const ConversionJournal &journal, const Protezione::Progress &progress)
{
    convertAll(folder, journal, folder.dataKey(), progress);
    if (!folder.copies().removeCopiesOf(KeyFile::fileName()))
        throw Stopped{QStringLiteral("impossibile eliminare le copie del file delle chiavi")};
    folder.copies().copyNow(folder.keyFilePath());
    folder.forgetUnfinished();
}

// The first record or file that a conversion from key could not read, named for the user.
std::optional<QString> unreadableFile(ProgramFolder &folder, const GuardedKey &key)
{
    for (const RecordFile &file : recordFiles(folder)) {
        try {
            Conversion::checkReadable(folder, file.path, file.recordSize, key);
        } catch (const std::exception &failure) {
            return reasonFor(file.name, failure);
        }
    }
    try {
        ProtectedAttachments::checkFolder(folder.attachmentsFolder(), key);
    } catch (const AttachmentError &damage) {
        return inSentence(QString::fromUtf8(damage.what()));
    }
    return std::nullopt;
}

// A turning off cut short goes back to a protected folder under the same key: the files made
// plain so far are enciphered again, the attachments given back plain among them.
void backOn(ProgramFolder &folder, ConversionJournal &journal)
{
    journal.way = Verso::Proteggi;
    journal.files.erase(std::remove_if(journal.files.begin(), journal.files.end(), isAttachment), journal.files.end());
    // Each file it lists is plain now, or still protected and left.
    for (Voce &file : journal.files)
        file = {file.name, FormaVoce::Piana, {}};
    for (const QString &name : ProtectedAttachments::plainFiles(folder.attachmentsFolder()))
        journal.files.append({kAttachmentsPrefix + name, FormaVoce::Piana, {}});
}

// Whether key opens none of the folder's protected record files, though there are some.
bool opensNothing(ProgramFolder &folder, const GuardedKey &key)
{
    bool anyProtected = false;
    for (const RecordFile &file : recordFiles(folder)) {
        if (!ProtectedRecordFile::startsProtected(file.path))
            continue;
        anyProtected = true;
        if (Conversion::formOf(folder, file.path, file.recordSize, key) != Forma::Danneggiata)
            return false;
    }
    return anyProtected;
}

// A conversion cut short, settled under key before anything new starts: finished, or for a
// turning off back to a protected folder. Its recovery code is never shown: what follows makes
// another one.
void settlePending(ProgramFolder &folder, const GuardedKey &key)
{
    ConversionJournal journal;
    switch (ConversionJournal::read(folder.journalPath(), key, &journal)) {
    case ConversionJournal::Lettura::Valido: break;
    case ConversionJournal::Lettura::DellaChiavePrima:
        removeChecked(newKeyFilePath(folder));
        removeChecked(folder.journalPath());
        return;
    case ConversionJournal::Lettura::Danneggiato:
    case ConversionJournal::Lettura::Illeggibile:
        if (!QFileInfo::exists(folder.journalPath()))
            return;
        throw Stopped{
            QStringLiteral("il file %1 è danneggiato o è stato modificato").arg(ConversionJournal::fileName())};
    }
    if (journal.way == Verso::Togli)
        backOn(folder, journal);
    else if (journal.way == Verso::NuovaChiave)
        finishNewKey(folder, journal, {});
    if (journal.way == Verso::Proteggi)
        finishOn(folder, journal, {});
    else if (journal.way == Verso::PrimaForma)
        convertAll(folder, journal, key, {});
    removeChecked(folder.journalPath());
}

// A new data key for the folder, wrapped under password with a new recovery code: the files are
// read whole under before first, tail says what did not happen when they cannot be.
Attivazione newKey(ProgramFolder &folder, const GuardedKey &before, const QString &password, const QString &tail,
                   const Protezione::Progress &progress)
{
    try {
        folder.holdKey(before.copy());
        if (opensNothing(folder, before))
            return {QString(), Errore{QStringLiteral("Attenzione: il file delle chiavi %1 non apre nessuno dei file "
                                                     "protetti di questa cartella")
                                          .arg(KeyFile::fileName())
                                      + tail}};
        settlePending(folder, before);
        if (const auto unreadable = unreadableFile(folder, before))
            return {QString(), Errore{QStringLiteral("Attenzione: ") + *unreadable + tail}};
        ConversionJournal journal;
        journal.way = Verso::NuovaChiave;
        journal.keyBefore = before.copy();
        journal.recoveryCode = RecoveryCode::generate();
        journal.files = listFiles(folder, Verso::NuovaChiave, before);
        const GuardedKey key = GuardedKey::random();
        // The journal first, then the new key file beside the old one and in its place: until
        // then nothing has changed, and the key before knows the journal for its own.
        QFile::remove(newKeyFilePath(folder));
        onFile(ConversionJournal::fileName(), [&] { journal.write(folder.journalPath(), key); });
        try {
            KeyFile(newKeyFilePath(folder)).create(password, key, journal.recoveryCode, g_calibration);
            if (const int error = System::rename(System::pathPlace(newKeyFilePath(folder)),
                                                 System::pathPlace(folder.keyFilePath())))
                throw WholeFileError(QStringLiteral("Impossibile scrivere il file %1: %2.")
                                         .arg(KeyFile::fileName(), systemReason(error))
                                         .toStdString(),
                                     error);
        } catch (const std::exception &failure) {
            QFile::remove(newKeyFilePath(folder));
            QFile::remove(folder.journalPath());
            return {QString(), Errore{QStringLiteral("Attenzione: ") + reasonFor(KeyFile::fileName(), failure) + tail}};
        }
        syncFolder(folder);
        folder.holdKey(key.copy());
        holdUnfinished(folder, journal, key);
        finishNewKey(folder, journal, progress);
        return {journal.recoveryCode, std::nullopt};
    } catch (const Stopped &stop) {
        return {QString(), unfinished(stop)};
    }
}

// A new data key for the data key that unlock gives (wrong: when it gives none), wrapped under
// password.
Attivazione newKeyWith(ProgramFolder &folder, const std::function<std::optional<GuardedKey>()> &unlock,
                       const QString &wrong, const QString &password, const QString &tail,
                       const Protezione::Progress &progress)
{
    try {
        std::optional<GuardedKey> before = unlock();
        if (!before)
            return {QString(), Errore{wrong}};
        return newKey(folder, *before, Sessione::keptForm(password), tail, progress);
    } catch (const std::exception &failure) {
        return {QString(), unfinished(Stopped{reasonFor(KeyFile::fileName(), failure)})};
    }
}
}

namespace Protezione {
void setCalibration(const Calibration &calibration) { g_calibration = calibration; }

QStringList plainLeftovers(ProgramFolder &folder)
{
    // The files the exports and the contact card write for other programs.
    QStringList found;
    for (const QString &name : {kPasswordSheetName, kContactsSheetName, kContactCardName}) {
        const QFileInfo info(folder.file(name));
        if (info.exists() || info.isSymLink())
            found.append(name);
    }
    return found;
}

Verifica checkNewPassword(const QString &current, const QString &newPassword, const QString &confirm)
{
    const QString password = Sessione::keptForm(newPassword);
    if ((!current.isEmpty() && password == Sessione::keptForm(current))
        || password == QString::fromUtf16(kFirstAccessPassword))
        return Verifica::NonNuova;
    if (estimateStrength(password).bits < kBitsDiscreta)
        return Verifica::Debole;
    if (trimBlanks(newPassword) != trimBlanks(confirm))
        return Verifica::NonConfermata;
    // Turning protection off puts the password back in the credentials file's cipher.
    if (!Sessione::fitsCipher(password))
        return Verifica::CaratteriNonAmmessi;
    return Verifica::Valida;
}

Verifica checkTurnOn(ProgramFolder &folder, const QString &current, const QString &newPassword, const QString &confirm)
{
    if (Sessione(folder).verify(current) != Sessione::Accesso::Concesso)
        return Verifica::PasswordErrata;
    return checkNewPassword(current, newPassword, confirm);
}

bool checkCurrent(ProgramFolder &folder, const QString &current)
{
    try {
        return keyFile(folder).unlock(Sessione::keptForm(current)).has_value();
    } catch (const std::exception &) {
        return false;
    }
}

Verifica checkChange(ProgramFolder &folder, const QString &oldPassword, const QString &newPassword,
                     const QString &confirm)
{
    if (!checkCurrent(folder, oldPassword))
        return Verifica::PasswordErrata;
    return checkNewPassword(oldPassword, newPassword, confirm);
}

Verifica checkRecovery(ProgramFolder &folder, const QString &typedCode, const QString &newPassword,
                       const QString &confirm)
{
    try {
        if (!keyFile(folder).unlockWithCode(typedCode))
            return Verifica::PasswordErrata;
        const Verifica rule = checkNewPassword(QString(), newPassword, confirm);
        // Nor the password the key file has now, which the user may have found again.
        if (rule == Verifica::Valida && checkCurrent(folder, newPassword))
            return Verifica::NonNuova;
        return rule;
    } catch (const std::exception &) {
        return Verifica::PasswordErrata;
    }
}

Attivazione turnOn(ProgramFolder &folder, const QString &newPassword, const Progress &progress)
{
    const QString password = Sessione::keptForm(newPassword);
    const auto refused = [](const QString &reason) {
        return Attivazione{QString(),
                           Errore{QStringLiteral("Attenzione: impossibile proteggere i file (%1).").arg(reason)}};
    };
    ConversionJournal journal;
    journal.way = Verso::Proteggi;
    journal.recoveryCode = RecoveryCode::generate();
    const GuardedKey key = GuardedKey::random();
    // The journal first, then the key file: from the key file on the folder is protected, and
    // the journal says which files are still plain.
    try {
        journal.files = listFiles(folder, Verso::Proteggi, GuardedKey());
        onFile(ConversionJournal::fileName(), [&] { journal.write(folder.journalPath(), key); });
    } catch (const Stopped &stop) {
        return refused(stop.reason);
    }
    try {
        keyFile(folder).create(password, key, journal.recoveryCode, g_calibration);
        syncFolder(folder);
    } catch (const Stopped &stop) {
        QFile::remove(folder.keyFilePath());
        QFile::remove(folder.journalPath());
        return refused(stop.reason);
    } catch (const std::exception &failure) {
        QFile::remove(folder.journalPath());  // no key file: the folder is as it was
        return refused(reasonFor(KeyFile::fileName(), failure));
    }
    folder.holdKey(key.copy());
    holdUnfinished(folder, journal, key);
    folder.copies().copyNow(folder.keyFilePath());
    try {
        finishOn(folder, journal, progress);
    } catch (const Stopped &stop) {
        holdUnfinished(folder, journal, key);
        return {QString(), unfinished(stop)};
    }
    return {journal.recoveryCode, std::nullopt};
}

std::optional<Errore> turnOff(ProgramFolder &folder, const QString &current, const Progress &progress)
{
    const QString password = Sessione::keptForm(current);
    try {
        std::optional<GuardedKey> key = keyFile(folder).unlock(password);
        if (!key)
            return Errore{QStringLiteral("Attenzione: password errata.")};
        folder.holdKey(std::move(*key));
        const GuardedKey &held = folder.dataKey();
        if (const auto unreadable = unreadableFile(folder, held))
            return Errore{QStringLiteral("Attenzione: ") + *unreadable
                          + QStringLiteral(": la protezione non è stata tolta.")};
        ConversionJournal journal;
        journal.way = Verso::Togli;
        journal.files = listFiles(folder, Verso::Togli, held);
        onFile(ConversionJournal::fileName(), [&] { journal.write(folder.journalPath(), held); });
        try {
            finishOff(folder, journal, password, progress);
        } catch (const Stopped &) {
            if (folder.keyHeld())
                holdUnfinished(folder, journal, folder.dataKey());
            throw;
        }
    } catch (const Stopped &stop) {
        return unfinished(stop);
    } catch (const std::exception &failure) {
        return unfinished(Stopped{reasonFor(KeyFile::fileName(), failure)});
    }
    return std::nullopt;
}

Attivazione changePassword(ProgramFolder &folder, const QString &oldPassword, const QString &newPassword,
                           const Progress &progress)
{
    return newKeyWith(
        folder, [&] { return keyFile(folder).unlock(Sessione::keptForm(oldPassword)); },
        QStringLiteral("Attenzione: vecchia password errata."), newPassword,
        QStringLiteral(": la password non è stata cambiata."), progress);
}

Attivazione recover(ProgramFolder &folder, const QString &typedCode, const QString &newPassword,
                    const Progress &progress)
{
    return newKeyWith(
        folder, [&] { return keyFile(folder).unlockWithCode(typedCode); },
        QStringLiteral("Attenzione: codice di recupero errato."), newPassword,
        QStringLiteral(": la password non è stata cambiata."), progress);
}

Attivazione newRecoveryCode(ProgramFolder &folder, const QString &password, const Progress &progress)
{
    return newKeyWith(
        folder, [&] { return keyFile(folder).unlock(Sessione::keptForm(password)); },
        QStringLiteral("Attenzione: password errata."), password,
        QStringLiteral(": il codice di recupero non è stato cambiato."), progress);
}

std::optional<Errore> protectFile(ProgramFolder &folder, const QString &path, qint64 recordSize,
                                  const Progress &progress)
{
    const QString name = QFileInfo(path).fileName();
    const qint64 total = std::max<qint64>(QFileInfo(path).size(), 1);
    try {
        onFile(name, [&] {
            Conversion::convert(folder, path, recordSize, GuardedKey(), folder.dataKey(), [&](qint64 records) {
                if (progress)
                    progress(name, int(std::min<qint64>(99, 99 * records * recordSize / total)));
            });
        });
    } catch (const Stopped &stop) {
        return Errore{QStringLiteral("Attenzione: %1: il file non è stato protetto.").arg(stop.reason)};
    }
    return std::nullopt;
}

void codeShown(ProgramFolder &folder)
{
    ConversionJournal journal;
    // Only the journal of a conversion that is done goes: one cut short stays for the next login.
    if (folder.keyHeld()
        && ConversionJournal::read(folder.journalPath(), folder.dataKey(), &journal)
               == ConversionJournal::Lettura::Valido) {
        for (const Voce &file : journal.files)
            if (!isAttachment(file)
                && Conversion::formOf(folder, folder.file(file.name), recordSizeOf(file.name), folder.dataKey())
                       != Forma::Protetta
                && QFileInfo::exists(folder.file(file.name)))
                return;
        QFile::remove(folder.journalPath());
        syncFolderOf(folder.journalPath());
    }
}

Ripresa afterLogin(ProgramFolder &folder)
{
    if (!QFileInfo::exists(folder.journalPath()) && !QFileInfo(folder.journalPath()).isSymLink()) {
        if (!folder.isProtected() || !folder.keyHeld())
            return Ripresa::Nessuna;
        for (const RecordFile &file : recordFiles(folder))
            if (ProtectedRecordFile::startOf(file.path) == ProtectedRecordFile::Inizio::PrimaForma)
                return Ripresa::PrimaForma;
        return Ripresa::Nessuna;
    }
    // A journal in a plain folder: turning on stopped before its key file, or turning off
    // ended after removing it; either way the folder is whole and plain.
    if (!folder.isProtected()) {
        const QList<RecordFile> files = recordFiles(folder);
        if (std::none_of(files.begin(), files.end(),
                         [](const RecordFile &file) { return ProtectedRecordFile::startsProtected(file.path); }))
            QFile::remove(folder.journalPath());
        return Ripresa::Nessuna;
    }
    ConversionJournal journal;
    switch (ConversionJournal::read(folder.journalPath(), folder.dataKey(), &journal)) {
    case ConversionJournal::Lettura::Valido: break;
    case ConversionJournal::Lettura::DellaChiavePrima: return Ripresa::NonFatta;
    case ConversionJournal::Lettura::Danneggiato:
    case ConversionJournal::Lettura::Illeggibile: return Ripresa::Danneggiata;
    }
    holdUnfinished(folder, journal, folder.dataKey());
    return journal.way == Verso::Togli ? Ripresa::Togli : Ripresa::Continua;
}

Attivazione resume(ProgramFolder &folder, const Progress &progress)
{
    try {
        const GuardedKey &held = folder.dataKey();
        if (!QFileInfo::exists(folder.journalPath())) {
            // Files of the first protected format, written in today's form under a journal.
            ConversionJournal journal;
            journal.way = Verso::PrimaForma;
            journal.files = listFiles(folder, Verso::PrimaForma, held);
            onFile(ConversionJournal::fileName(), [&] { journal.write(folder.journalPath(), held); });
            convertAll(folder, journal, held, progress);
            removeChecked(folder.journalPath());
            return {};
        }
        const ConversionJournal journal = journalOfHeldKey(folder);
        switch (journal.way) {
        case Verso::Proteggi: finishOn(folder, journal, progress); break;
        case Verso::NuovaChiave: finishNewKey(folder, journal, progress); break;
        case Verso::PrimaForma: convertAll(folder, journal, held, progress); break;
        case Verso::Togli: return {};
        }
        if (journal.recoveryCode.isEmpty())
            removeChecked(folder.journalPath());
        return {journal.recoveryCode, std::nullopt};
    } catch (const Stopped &stop) {
        return {QString(), unfinished(stop)};
    } catch (const std::exception &failure) {
        return {QString(), unfinished(Stopped{reasonFor(ConversionJournal::fileName(), failure)})};
    }
}

std::optional<Errore> resumeTurnOff(ProgramFolder &folder, const QString &password, bool goOn, const Progress &progress)
{
    try {
        ConversionJournal journal = journalOfHeldKey(folder);
        const GuardedKey &held = folder.dataKey();
        if (goOn) {
            if (const auto unreadable = unreadableFile(folder, held))
                return Errore{QStringLiteral("Attenzione: ") + *unreadable
                              + QStringLiteral(": la protezione non è stata tolta.")};
            finishOff(folder, journal, Sessione::keptForm(password), progress);
            return std::nullopt;
        }
        // Back to a protected folder under the same key: the files made plain so far are
        // enciphered again, and nothing plain stays.
        backOn(folder, journal);
        finishOn(folder, journal, progress);
        removeChecked(folder.journalPath());
    } catch (const Stopped &stop) {
        return unfinished(stop);
    } catch (const std::exception &failure) {
        return unfinished(Stopped{reasonFor(ConversionJournal::fileName(), failure)});
    }
    return std::nullopt;
}

void recallUnfinished(ProgramFolder &folder)
{
    ConversionJournal journal;
    if (folder.keyHeld()
        && ConversionJournal::read(folder.journalPath(), folder.dataKey(), &journal)
               == ConversionJournal::Lettura::Valido)
        holdUnfinished(folder, journal, folder.dataKey());
}

void discardUnfinished(ProgramFolder &folder)
{
    QFile::remove(newKeyFilePath(folder));
    QFile::remove(folder.journalPath());
    syncFolderOf(folder.journalPath());
}

bool keyOpensNothing(ProgramFolder &folder) { return opensNothing(folder, folder.dataKey()); }

bool weakKeyFile(ProgramFolder &folder)
{
    try {
        return keyFile(folder).weak();
    } catch (const std::exception &) {
        return false;
    }
}
}
