#pragma once
#include "ui/Finestre.h"

#include <functional>

class QCalendarWidget;
class QPushButton;

// Picks a date; "Importa" hands it, as "dd/MM/yyyy" text, to the opener's callback and closes.
class TfrmCalendario : public SchermataModale
{
    Q_OBJECT
public:
    explicit TfrmCalendario(QWidget *parent = nullptr);

    QCalendarWidget *calAppuntamenti = nullptr;
    QPushButton *btnImportaData = nullptr;
    QPushButton *btnAnnulla = nullptr;
    // Where the date goes; without one, Importa does nothing and the window stays.
    std::function<void(const QString &date)> onImport;

public slots:
    void btnImportaDataClick();
    void btnAnnullaClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void nameNavigation();
};
