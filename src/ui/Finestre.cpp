#include "ui/Finestre.h"

#include "records/Date.h"
#include "ui/Aspetto.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QShowEvent>

namespace {
bool g_endSeam = false;
bool g_endRequested = false;
}

SchermataPrincipale::SchermataPrincipale(const QString &caption, QWidget *parent) : QWidget(parent)
{
    applyDateSettings();
    setWindowTitle(caption);
}

void SchermataPrincipale::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void SchermataPrincipale::closeEvent(QCloseEvent *event)
{
    event->accept();
    FormClose();
}

SchermataModale::SchermataModale(const QString &caption, int width, int height, QWidget *parent) : QDialog(parent)
{
    applyDateSettings();
    setWindowTitle(caption);
    makeFixedWindow(this, width, height);
}

void SchermataModale::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        if (parentWidget())
            move(parentWidget()->window()->geometry().center() - rect().center());
        else
            centreOnScreen(this);
        FormShow();
    }
}

void moveBetween(QWidget *from, QWidget *to)
{
    to->show();
    to->raise();
    to->activateWindow();
    from->hide();
}

void endProgram()
{
    if (g_endSeam)
        g_endRequested = true;
    else
        QCoreApplication::exit(0);
}

namespace ProgramEndSeam {
void start()
{
    g_endSeam = true;
    g_endRequested = false;
}
void stop()
{
    g_endSeam = false;
    g_endRequested = false;
}
bool requested() { return g_endRequested; }
}
