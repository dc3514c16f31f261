#pragma once
// The common frame of the four checker windows: banner, prompt, one monospaced field, the
// "Controlla" and "Chiudi" buttons, the field's key and typing rules, and the two ways a
// check ends (a length warning keeps the window open, a result box closes it).
#include "text/TextHelpers.h"
#include "ui/ScreenBase.h"
#include "ui/MessageBoxes.h"
#include "ui/Modale.h"

#include <QLineEdit>

class QLabel;
class QPushButton;

class FinestraControllo : public SchermataModale
{
    Q_OBJECT
public:
    QLabel *imgLogo = nullptr;
    QLabel *lblTitolo = nullptr;
    QPushButton *btnControlla = nullptr;
    QPushButton *btnChiudi = nullptr;

    // The field under test (txtCodFisc, txtPartitaIva, txtIban or txtNumero).
    QLineEdit *field() const { return m_field; }
    // Puts an editor's text in the field, whole even when it is longer than typing allows.
    void prefill(const QString &text);

public slots:
    virtual void btnControllaClick() = 0;
    void btnChiudiClick();

protected:
    struct Impostazioni
    {
        QString caption;
        int width;
        int height;
        QString prompt;     // lblTitolo
        QString fieldName;  // objectName of the field
        int maxLength;
        bool digitsOnly;    // keys other than digits and editing keys are swallowed
        bool tidiesTyping;  // typed text is trimmed and upper-cased
    };
    FinestraControllo(const Impostazioni &look, QWidget *parent);

    void FormShow() override;

    // The text is not fit for the check: warn and leave the window open, the field focused.
    void refuse(const QString &warning);
    // The check has run: show its box, then close whatever the user answered.
    void conclude(BoxKind kind, const QString &text);

private:
    QLineEdit *m_field = nullptr;
    int m_maxLength;
};

// Creates a checker owned by owner, puts the trimmed text in its field, shows it modally and
// destroys it when it closes. Nothing returns to the caller.
template <class Checker> void openChecker(QWidget *owner, const QString &fieldText)
{
    showPerUse<Checker>(owner, [&fieldText](Checker &checker) { checker.prefill(trimBlanks(fieldText)); });
}
