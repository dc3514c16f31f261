#pragma once
// The application object. A failure that no handler guards ends up here: an error box shows
// the failure's own text and the program goes on.
#include <QApplication>

class Applicazione : public QApplication
{
    Q_OBJECT
public:
    Applicazione(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// Shows the general error report for an unguarded failure.
void reportUnguardedError(const QString &what);
// Loads Qt's own Italian texts (message-box buttons, calendar names) and the Italian locale.
void installItalian(QApplication &app);
