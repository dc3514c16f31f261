#pragma once
// The credentials file "unins000.dll" of a program folder (ProgramFolder::credentialsPath): INI text, section
// "Accesso", key "Valore", holding the enciphered access password.
#include "folder/ProgramFolder.h"

#include <QString>
#include <stdexcept>

class CredentialsError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The password of a new installation, as stored (the login compares upper-cased).
inline constexpr char16_t kFirstAccessPassword[] = u"COBALTOGIRASOL";

// INI value of key in section; the empty text when the file, section or key is missing.
// Throws CredentialsError when an existing file cannot be read. Never creates the file.
QString readIniValue(const QString &path, const QString &section, const QString &key);
// Sets key in section, creating file, section and key as needed and keeping everything else.
// The file is replaced atomically and is readable by its owner only; on failure it throws
// CredentialsError and the old file stays whole.
void writeIniValue(const QString &path, const QString &section, const QString &key, const QString &value);

inline QString readCredential(const ProgramFolder &folder)
{
    return readIniValue(folder.credentialsPath(), QStringLiteral("Accesso"), QStringLiteral("Valore"));
}
inline void writeCredential(const ProgramFolder &folder, const QString &value)
{
    writeIniValue(folder.credentialsPath(), QStringLiteral("Accesso"), QStringLiteral("Valore"), value);
}
