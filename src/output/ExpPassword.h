#pragma once
#include "output/EsportaFoglio.h"

// The archive open in the password editor, exported to "Archivio_Password.xls".
class TfrmExpPassword : public ExportScreen
{
    Q_OBJECT
public:
    explicit TfrmExpPassword(QWidget *parent = nullptr);
};
