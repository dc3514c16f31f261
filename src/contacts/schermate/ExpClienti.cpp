/*
 * Sets up the contacts book's export window by giving ExportScreen one description: its title, how
 * to find the contacts file, the record size, how each record's bytes become a sheet row, the
 * sheet's columns and names, and its help text.
 */
#include "contacts/schermate/ExpClienti.h"

#include "folder/ProgramFolder.h"
#include "ui/FolderOf.h"

#include "contacts/SchedaContatto.h"
#include "output/Foglio.h"
#include "records/FileRecord.h"

// The file path is a lambda, so the folder is looked up through this window each time it is called
// rather than fixed here.
TfrmExpClienti::TfrmExpClienti(QWidget *parent)
    : ExportScreen(
        {QStringLiteral(" Esporta rubrica contatti in Microsoft Excel"),
         [this] { return folderOf(this).contactsFile(); }, TSchedaContatto::Size,
         [](const QByteArray &bytes) { return sheetRow(recordFrom<TSchedaContatto>(bytes)); },
         &sheetColumns<TSchedaContatto>(), QStringLiteral("Riepilogo Contatti"), kContactsSheetName,
         QStringLiteral("Esportazione rubrica contatti in Microsoft Excel."),
         QStringLiteral("Il pulsante Esporta crea un file in formato XLS con i dati anagrafici di tutti i contatti "
                        "della rubrica. Il file si apre con qualsiasi programma che legga il formato XLS, come "
                        "Microsoft Excel o LibreOffice Calc.")},
        parent)
{}
