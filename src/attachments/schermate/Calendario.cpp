#include "attachments/schermate/Calendario.h"

#include "records/Date.h"
#include "ui/Aspetto.h"

#include <QCalendarWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmCalendario::TfrmCalendario(QWidget *parent)
    : SchermataModale(QStringLiteral(" Importazione data"), 253, 294, parent)
{
    setGradientBackground(this, Colori::steelBlue);

    auto *caption = new QLabel(QStringLiteral("Importare una data:"));
    caption->setFont(uiFont(QStringLiteral("Verdana"), 10, true));
    caption->setStyleSheet(QStringLiteral("color: white;"));
    calAppuntamenti = new QCalendarWidget;
    calAppuntamenti->setObjectName(QStringLiteral("calAppuntamenti"));
    nameByCaption(calAppuntamenti, caption);
    calAppuntamenti->setLocale(QLocale());
    calAppuntamenti->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calAppuntamenti->setGridVisible(true);
    calAppuntamenti->setFont(uiFont(QStringLiteral("Verdana"), 9));  // the seven day names fit the narrow window
    calAppuntamenti->setSelectedDate(today());
    btnImportaData = new QPushButton(QStringLiteral("Importa"));
    btnImportaData->setObjectName(QStringLiteral("btnImportaData"));
    btnAnnulla = new QPushButton(QStringLiteral("Annulla"));
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    layout->addWidget(caption);
    layout->addWidget(calAppuntamenti, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnImportaData);
    buttons->addWidget(btnAnnulla);
    layout->addLayout(buttons);
    setTabOrder(calAppuntamenti, btnImportaData);
    setTabOrder(btnImportaData, btnAnnulla);

    connect(btnImportaData, &QPushButton::clicked, this, &TfrmCalendario::btnImportaDataClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmCalendario::btnAnnullaClick);
}

void TfrmCalendario::btnImportaDataClick()
{
    if (!onImport)
        return;
    onImport(dateText(calAppuntamenti->selectedDate()));
    accept();
}

void TfrmCalendario::btnAnnullaClick() { reject(); }
