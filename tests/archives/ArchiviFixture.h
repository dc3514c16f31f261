#pragma once
// Helpers shared by the tests of the archive screens.
#include "archives/SchedaPassword.h"
#include "support/TestSupport.h"

#include <QTest>
#include <QWidget>

namespace Fixture {
inline const QString accessFailure = QStringLiteral(
    "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
    "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");
inline const QString noRecords = QStringLiteral("L'archivio non contiene nessuna scheda.");

// Shows the window and makes it the active one, so that the focus moves as it does for a user.
[[nodiscard]] inline bool activate(QWidget *window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// A record whose every field tells its number: "Titolo 3", "Utente 3", ..., dates 03/01/2024.
inline TSchedaPassword numberedRecord(int number)
{
    TSchedaPassword record;
    for (int f = 0; f < TSchedaPassword::NumeroCampi; ++f) {
        const auto field = TSchedaPassword::Campo(f);
        const bool date = field == TSchedaPassword::Creazione || field == TSchedaPassword::Scadenza;
        record.setText(field, date ? QStringLiteral("%1/01/2024").arg(number, 2, 10, QChar('0'))
                                   : QStringLiteral("%1 %2").arg(TSchedaPassword::name(field)).arg(number));
    }
    return record;
}

inline QByteArray bytesOf(const TSchedaPassword &record) { return QByteArray(record.data(), TSchedaPassword::Size); }

// An archive of count numbered records in the program folder.
inline void writeArchive(const TestProgram &program, const QString &name, int count)
{
    QByteArray bytes;
    for (int number = 1; number <= count; ++number)
        bytes += bytesOf(numberedRecord(number));
    program.writeFile(name, bytes);
}
}
