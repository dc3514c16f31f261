// A program folder copied by another user leaves the files that hold the user's secrets open to
// everyone: the real program, started in such a folder, makes its own files and folders its
// owner's only before the login, and touches nothing else: not the program, not a file of the
// user's, not what a link planted in the folder points to.
#include "support/CartellaProva.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The permissions at path, never through a link; -1 when nothing is there.
int modeAt(const QString &path)
{
    struct stat info
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

bool setMode(const QString &path, int mode) { return ::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0; }

// What the folder holds before the start, with the permissions each has after it.
const struct
{
    const char *name;
    bool folder;
    int before, after;
} kFolder[] = {
    {"Famiglia.vlt", false, 0644, 0600},
    {"Lavoro.vlt.conversione", false, 0640, 0600},
    {"Contatti.pro", false, 0604, 0600},
    {"Chiavi.dat", false, 0644, 0600},
    {"unins000.dll", false, 0666, 0600},
    {"Impostazioni.ini", false, 0644, 0600},
    {"Conversione.dat", false, 0644, 0600},
    {"Copie_di_sicurezza", true, 0755, 0700},
    {"Copie_di_sicurezza/Famiglia.2026-01-10.vlt", false, 0644, 0600},
    {"Documenti_Allegati", true, 0775, 0700},
    {"Documenti_Allegati/contratto.pdf", false, 0644, 0600},
    // Not the program's data: as they were.
    {"LEGGIMI.txt", false, 0644, 0644},
    {"Famiglia.bak", false, 0644, 0644},
    {"fonts", true, 0755, 0755},
    {"fonts/Liberation Sans.ttf", false, 0644, 0644},
};
}

class TestPermessiCartella : public QObject
{
    Q_OBJECT
private slots:
    void theStartKeepsTheFolderToItsOwner()
    {
        TemporaryProgramFolder folder;
        for (const auto &entry : kFolder) {
            const QString path = folder.path(QString::fromUtf8(entry.name));
            if (entry.folder)
                QVERIFY(QDir().mkpath(path));
            else
                folder.writeFile(QString::fromUtf8(entry.name), "dati");
        }
        // chmod after the files inside are written: a folder 0700 first would still let them in.
        for (const auto &entry : kFolder)
            QVERIFY(setMode(folder.path(QString::fromUtf8(entry.name)), entry.before));
        // Links planted among the program's files, to files of the user's outside the folder.
        QTemporaryDir outside;
        const QString userFile = outside.filePath(QStringLiteral("mio.txt")),
                      userFolder = outside.filePath(QStringLiteral("cartella"));
        QFile user(userFile);
        QVERIFY(user.open(QIODevice::WriteOnly) && user.write("mio") == 3);
        user.close();
        QVERIFY(QDir().mkpath(userFolder));
        QVERIFY(setMode(userFile, 0644) && setMode(userFolder, 0755));
        const QStringList links{QStringLiteral("Lavoro.vlt"), QStringLiteral("Documenti_Allegati/fattura.pdf")};
        for (const QString &link : links)
            QVERIFY(QFile::link(userFile, folder.path(link)));
        QVERIFY(QFile::link(userFolder, folder.path(QStringLiteral("Copie_di_sicurezza/vecchie"))));
        // The program lies in the folder, as an installation has it.
        const QString program = folder.path(QStringLiteral("chiavaro"));
        QVERIFY(QFile::copy(QStringLiteral(CHIAVARO_PROGRAM), program));
        QVERIFY(setMode(program, 0755));

        QTemporaryDir runtime(QStringLiteral("/dev/shm/chiavaro-prova-XXXXXX"));
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        run.setProcessEnvironment(environment);
        run.start(program, {QStringLiteral("--diagnosi")});
        QVERIFY2(run.waitForFinished(60000), "the program did not end");
        QCOMPARE(run.exitCode(), 0);
        QVERIFY2(run.readAllStandardOutput().contains("file del programma: riservati al proprietario\n"),
                 "the diagnosis does not say the files are the owner's only");

        for (const auto &entry : kFolder)
            QVERIFY2(modeAt(folder.path(QString::fromUtf8(entry.name))) == entry.after, entry.name);
        QCOMPARE(modeAt(userFile), 0644);
        QCOMPARE(modeAt(userFolder), 0755);
        for (const QString &link : links)
            QVERIFY(QFileInfo(folder.path(link)).isSymLink());
        QCOMPARE(modeAt(program), 0755);
    }
};

QTEST_GUILESS_MAIN(TestPermessiCartella)
#include "tst_PermessiCartella.moc"
