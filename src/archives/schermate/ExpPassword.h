#pragma once
#include "output/schermate/EsportaFoglio.h"

// A password archive, the one its opener names, exported to "Archivio_Password.xls".
class TfrmExpPassword : public ExportScreen
{
    Q_OBJECT
public:
    explicit TfrmExpPassword(QWidget *parent = nullptr);

    QString archive;  // the archive file, given by the opener before showing
};
