#pragma once
#include "validators/Checks.h"

#include <QLabel>
#include <functional>

class QLineEdit;

// The mark beside a contact's code that says whether it passes its check: "✓ valido" in green
// when it does, "✗ errato" in red when it does not, nothing for an empty field. It is set when the user leaves
// the field and whenever the field is filled by the program (a record shown), never while the
// user is still typing; it never stops a Save. A screen reader hears it as "Codice fiscale
// valido" or "Codice fiscale errato".
class SegnoControllo : public QLabel
{
    Q_OBJECT
public:
    using Controllo = std::function<Esito(const QString &)>;
    SegnoControllo(QLineEdit *field, const QString &what, Controllo check, const QString &name);

    Esito esito() const { return m_esito; }

private:
    void show(Esito esito);

    QLineEdit *m_field;
    QString m_what;
    Controllo m_check;
    Esito m_esito = Esito::Vuoto;
};
