#include "output/ExpPassword.h"

#include "archives/ArchivioPassword.h"
#include "records/Testi.h"
#include "shell/Schermate.h"

#include <QLabel>
#include <cstring>

TfrmExpPassword::TfrmExpPassword(QWidget *parent)
    : ExportScreen(
          {QStringLiteral(" Esporta archivio password in Microsoft Excel"),
           [] { return trimBlanks(screens().frmArchivioPassword->lblFile->text()); },
           TSchedaPassword::Size,
           [](const QByteArray &bytes) {
               TSchedaPassword record;
               std::memcpy(record.data(), bytes.constData(), TSchedaPassword::Size);
               return passwordSheetRow(record);
           },
           &passwordSheetColumns(),
           QStringLiteral("Archivio Password"),
           QStringLiteral("Archivio_Password.xls"),
           QStringLiteral("Esportazione archivio password in Microsoft Excel."),
           {QStringLiteral("Il pulsante Esporta crea un file in formato XLS con tutte le schede dell'archivio di "
                           "password aperto. Il file si apre con qualsiasi programma che legga il formato XLS, come "
                           "Microsoft Excel o LibreOffice Calc."),
            QStringLiteral("Con questa finestra aperta, un clic sull'icona del foglio di calcolo crea il file XLS con "
                           "tutte le schede in una volta sola; rispondendo sì alla domanda che segue, il file si apre "
                           "subito."),
            QStringLiteral("Il file può poi essere salvato dove si preferisce e con il nome che si preferisce.")}},
          parent)
{
}
