/*
 * A date picker window and a helper that turns a read-only line edit into a field the picker
 * fills. TfrmCalendario shows a calendar set to today. Importa, a day's activation, or a plain
 * Space on the day grid hands the date as text to onImport and closes the window. CampoData sits
 * on a line edit as its event filter. A left click, and with ConTasti any key other than the ones
 * it reserves, opens a fresh calendar whose onImport writes the chosen date into that field.
 */
#include "attachments/schermate/Calendario.h"

#include "text/Date.h"
#include "ui/Artwork.h"
#include "ui/Modale.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

TfrmCalendario::TfrmCalendario(QWidget *parent)
    : SchermataModale(QStringLiteral(" Importazione data"), 253, 294, parent)
{
    // setGradientBackground gets one colour here, where the attachments screen passes two.
    setGradientBackground(this, Colori::steelBlue);

    auto *caption = new QLabel(QStringLiteral("Importare una data:"));
    caption->setFont(uiFont(QStringLiteral("Verdana"), 10, true));
    caption->setStyleSheet(QStringLiteral("color: white;"));
    calAppuntamenti = new QCalendarWidget;
    calAppuntamenti->setObjectName(QStringLiteral("calAppuntamenti"));
    nameByCaption(calAppuntamenti, caption);
    // The default locale sets the month and day names and the first day of the week.
    calAppuntamenti->setLocale(QLocale());
    calAppuntamenti->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calAppuntamenti->setGridVisible(true);
    // Smaller text lets all seven day columns fit in the 253-pixel window.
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

    // This runs once the calendar exists, since the named parts are its children; a part that
    // findChild cannot find is skipped.
    nameNavigation();
    // Return, Space or a double click on a day imports it, as Importa does.
    connect(calAppuntamenti, &QCalendarWidget::activated, this, &TfrmCalendario::btnImportaDataClick);
    // The filter goes on the day grid only, so Space on Importa or Annulla still presses that
    // button.
    if (QWidget *days = calAppuntamenti->findChild<QWidget *>(QStringLiteral("qt_calendar_calendarview")))
        days->installEventFilter(this);
    connect(btnImportaData, &QPushButton::clicked, this, &TfrmCalendario::btnImportaDataClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmCalendario::btnAnnullaClick);
}

// Each part found gets its Italian name for a screen reader; the day grid, an item view, gets no
// tooltip, since its long text would cover the days.
void TfrmCalendario::nameNavigation()
{
    // The calendar's own buttons, named for a screen reader and in their tips.
    const struct
    {
        const char *child, *name;
    } parts[] = {
        {"qt_calendar_prevmonth", "Mese precedente"},
        {"qt_calendar_nextmonth", "Mese successivo"},
        {"qt_calendar_monthbutton", "Scegli il mese"},
        {"qt_calendar_yearbutton", "Scegli l'anno"},
        {"qt_calendar_yearedit", "Anno"},
        {"qt_calendar_calendarview", "Giorni del mese: le frecce scelgono il giorno, Invio o Spazio lo importano"},
    };
    for (const auto &part : parts) {
        if (QWidget *child = calAppuntamenti->findChild<QWidget *>(QLatin1String(part.child))) {
            child->setAccessibleName(QString::fromUtf8(part.name));
            if (!child->inherits("QAbstractItemView"))
                child->setToolTip(QString::fromUtf8(part.name));
        }
    }
}

// Only a plain Space is taken, so Shift+Space and any other key reach the calendar unchanged;
// returning true keeps the grid from handling the Space itself.
bool TfrmCalendario::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space
        && static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier) {
        btnImportaDataClick();
        return true;
    }
    return SchermataModale::eventFilter(watched, event);
}

// dateText formats the selected date, e.g. as "dd/MM/yyyy"; the window closes only after onImport
// has the date, and stays open without a callback.
void TfrmCalendario::btnImportaDataClick()
{
    if (!onImport)
        return;
    onImport(dateText(calAppuntamenti->selectedDate()));
    accept();
}

void TfrmCalendario::btnAnnullaClick() { reject(); }

// Parenting to the field deletes this filter along with the field; read-only keeps typed text out,
// so the field only ever holds a date the calendar gave, or nothing.
CampoData::CampoData(QLineEdit *field, Tasti keys) : QObject(field), m_field(field), m_keys(keys)
{
    field->setReadOnly(true);
    field->setAccessibleDescription(description());
    field->installEventFilter(this);
}

// One fixed text for every such field, whatever its date.
QString CampoData::description()
{
    return QStringLiteral("Data nel formato gg/mm/aaaa, presa dal calendario: un clic sul campo, un tasto qualsiasi "
                          "o il pulsante accanto apre il calendario; Canc la toglie.");
}

// Rules in order: Backspace and Delete empty the field; Tab and Shift+Tab pass through; a bare
// modifier is swallowed; any other key, e.g. "5", opens the calendar and is swallowed, so it never
// reaches the field.
bool CampoData::keyPressed(QLineEdit *field, int key)
{
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        field->clear();
        return true;
    }
    // Tab goes on to the next field, as everywhere: the keyboard never stays caught here.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
        return false;
    // A modifier on its own is not a key press the user means (Shift before a letter).
    if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
        || key == Qt::Key_AltGr)
        return true;
    choose(field);
    return true;
}

// A disabled field opens nothing. The calendar is owned by the field's window, and its onImport
// captures only the field, which receives the date as text.
void CampoData::choose(QLineEdit *field)
{
    if (!field->isEnabled())
        return;
    field->setFocus();
    showPerUse<TfrmCalendario>(field->window(), [field](TfrmCalendario &calendar) {
        calendar.onImport = [field](const QString &date) { field->setText(date); };
    });
}

// Only the watched field is handled, and other events pass on. The calendar opens on the release
// of a left click, not on the press. With SenzaTasti, keys reach the screen, whose own key rules
// call keyPressed.
bool CampoData::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_field)
        return false;
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        choose(m_field);
        return true;
    }
    if (m_keys == ConTasti && event->type() == QEvent::KeyPress)
        return keyPressed(m_field, static_cast<QKeyEvent *>(event)->key());
    return false;
}
