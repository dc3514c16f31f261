/*
 * Sets up the contact book's spreadsheet export entirely through the settings handed to the base
 * screen. These are the window title, the default contact file's path, the record size and a
 * converter from a record's bytes to a sheet row. They also give the contact columns, the
 * worksheet and file names, and the help texts.
 */
#include "output/ExpClienti.h"

#include <cstring>

TfrmExpClienti::TfrmExpClienti(QWidget *parent)
    : ExportScreen(
          {QStringLiteral(" Esporta rubrica contatti in Microsoft Excel"),
           [] { return FileContatti::defaultPath(); },
           TSchedaContatto::Size,
           [](const QByteArray &bytes) {
               TSchedaContatto record;
               // Copies exactly TSchedaContatto::Size bytes, so every slice handed here must hold
               // at least that many.
               std::memcpy(record.data(), bytes.constData(), TSchedaContatto::Size);
               return contactSheetRow(record);
           },
           &contactSheetColumns(),
           QStringLiteral("Riepilogo Contatti"),
           QStringLiteral("Contatti.xls"),
           QStringLiteral("Esportazione rubrica contatti in Microsoft Excel."),
           {QStringLiteral("Il pulsante Esporta crea un file in formato XLS con i dati anagrafici di tutti i contatti "
                           "della rubrica. Il file si apre con qualsiasi programma che legga il formato XLS, come "
                           "Microsoft Excel o LibreOffice Calc."),
            QStringLiteral("Con questa finestra aperta, un clic sull'icona del foglio di calcolo crea il file XLS con "
                           "tutte le schede in una volta sola; rispondendo sì alla domanda che segue, il file si apre "
                           "subito."),
            QStringLiteral("Il file può poi essere salvato dove si preferisce e con il nome che si preferisce.")}},
          parent)
{
}
