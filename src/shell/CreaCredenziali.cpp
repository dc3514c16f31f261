// Build step: writes the first-access credentials file with the program's own cipher.
#include "shell/CredentialsFile.h"
#include "shell/Crypt.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Exactly one argument, the file to write. Anything else prints the usage and exits with 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: crea_credenziali FILE\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    // Removed first because writeIniValue keeps whatever an existing file holds, so the new file
    // gets only this section and key.
    QFile::remove(path);
    try {
        writeIniValue(path, QStringLiteral("Accesso"), QStringLiteral("Valore"),
                      Encrypt(QString::fromUtf16(kFirstAccessPassword)));
    } catch (const std::exception &e) {
        // A failed write throws a std::runtime_error; its text goes to stderr and the exit code is
        // 1.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
