#pragma once
#include "ui/ScreenBase.h"

#include <functional>

class QCalendarWidget;
class QLineEdit;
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

// A date field the calendar fills, with the calendar button beside it: a click on the field,
// a key in it or the button opens the calendar, whose date goes into the field. In the field,
// Backspace and Delete empty it, Tab and Shift+Tab go on, a modifier alone does nothing.
class CampoData : public QObject
{
public:
    // Watches the field's clicks, and its keys too unless the screen's own key rules call
    // keyPressed.
    enum Tasti { ConTasti, SenzaTasti };
    CampoData(QLineEdit *field, Tasti keys);

    static bool keyPressed(QLineEdit *field, int key);  // true when the key was taken
    static void choose(QLineEdit *field);
    // What a screen reader hears of such a field.
    static QString description();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_field;
    Tasti m_keys;
};
