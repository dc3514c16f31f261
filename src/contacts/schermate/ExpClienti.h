#pragma once
#include "output/schermate/EsportaFoglio.h"

// The contacts book exported to "Contatti.xls".
class TfrmExpClienti : public ExportScreen
{
    Q_OBJECT
public:
    explicit TfrmExpClienti(QWidget *parent = nullptr);
};
