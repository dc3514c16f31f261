#pragma once
// Helpers of the credentials tests: the credentials file, and the file-size limit that makes
// writes fail even for root.
#include "shell/CredentialsFile.h"
#include "shell/Crypt.h"
#include "support/CartellaProva.h"
#include "support/LimiteFile.h"

inline const QString kCredentials = QStringLiteral("unins000.dll");

// Writes a credentials file whose value is the given password enciphered.
inline void storePassword(const TemporaryProgramFolder &program, const QString &plain)
{
    program.writeFile(kCredentials, "[Accesso]\r\nValore=" + Encrypt(plain).toLatin1() + "\r\n");
}
