#pragma once
#include "ui/Finestre.h"

class QCalendarWidget;
class QLabel;
class QPushButton;

// Picks a date for one of the two date fields of the password record editor; the caller tag
// in lblMemory names the field.
class TfrmCalendario : public SchermataModale
{
    Q_OBJECT
public:
    explicit TfrmCalendario(QWidget *parent = nullptr);

    QCalendarWidget *calAppuntamenti = nullptr;
    QPushButton *btnImportaData = nullptr;
    QPushButton *btnAnnulla = nullptr;
    QLabel *lblMemory = nullptr;  // hidden: "data_creazione" or "data_scadenza"

public slots:
    void btnImportaDataClick();
    void btnAnnullaClick();
};
