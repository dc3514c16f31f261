/*
 * Sets up the password archive's spreadsheet export. The file exported is the one named in the
 * archive screen's file label, trimmed. Each record's bytes become a TSchedaPassword and then a
 * row under the password columns, written to "Archivio_Password.xls".
 */
#include "output/ExpPassword.h"

#include "archives/ArchivioPassword.h"
#include "records/Testi.h"
#include "shell/Schermate.h"

#include <QLabel>

TfrmExpPassword::TfrmExpPassword(QWidget *parent)
    : ExportScreen(
        {QStringLiteral(" Esporta archivio password in Microsoft Excel"),
         [] { return trimBlanks(screens().frmArchivioPassword->lblFile->text()); }, TSchedaPassword::Size,
         [](const QByteArray &bytes) { return passwordSheetRow(recordFrom<TSchedaPassword>(bytes)); },
         &passwordSheetColumns(), QStringLiteral("Archivio Password"), QStringLiteral("Archivio_Password.xls"),
         QStringLiteral("Esportazione archivio password in Microsoft Excel."),
         QStringLiteral("Il pulsante Esporta crea un file in formato XLS con tutte le schede dell'archivio di "
                        "password aperto. Il file si apre con qualsiasi programma che legga il formato XLS, come "
                        "Microsoft Excel o LibreOffice Calc.")},
        parent)
{}
