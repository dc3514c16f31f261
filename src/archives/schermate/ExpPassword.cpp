/*
 * Sets up the shared export screen for password archives. The file to export is read through a
 * lambda capturing this, so the opener may set archive at any time before exporting. Each record
 * of TSchedaPassword::Size bytes becomes one sheet row through recordFrom and sheetRow.
 */
#include "archives/schermate/ExpPassword.h"

#include "archives/SchedaPassword.h"
#include "output/Foglio.h"
#include "records/FileRecord.h"

TfrmExpPassword::TfrmExpPassword(QWidget *parent)
    : ExportScreen(
        {QStringLiteral(" Esporta archivio password in Microsoft Excel"), [this] { return archive; },
         TSchedaPassword::Size, [](const QByteArray &bytes) { return sheetRow(recordFrom<TSchedaPassword>(bytes)); },
         &sheetColumns<TSchedaPassword>(), QStringLiteral("Archivio Password"), kPasswordSheetName,
         QStringLiteral("Esportazione archivio password in Microsoft Excel."),
         QStringLiteral("Il pulsante Esporta crea un file in formato XLS con tutte le schede dell'archivio di "
                        "password aperto. Il file si apre con qualsiasi programma che legga il formato XLS, come "
                        "Microsoft Excel o LibreOffice Calc."),
         QStringLiteral("Il file conterrà tutte le password in chiaro.")},
        parent)
{}
