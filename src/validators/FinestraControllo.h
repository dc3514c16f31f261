#pragma once
// The common frame of the four checker windows: banner, prompt, one monospaced field, the
// "Controlla" and "Chiudi" buttons, the field's key and typing rules, and the two ways a
// check ends (a length warning keeps the window open, a result box closes it).
#include "records/Messaggi.h"
#include "ui/Finestre.h"

#include <QLineEdit>
#include <memory>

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
        QString prompt;      // lblTitolo
        QString fieldName;   // objectName of the field
        int maxLength;
        bool digitsOnly;     // keys other than digits and editing keys are swallowed
        bool tidiesTyping;   // typed text is trimmed and upper-cased
    };
    FinestraControllo(const Impostazioni &look, QWidget *parent);

    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The text is not fit for the check: warn and leave the window open, the field focused.
    void refuse(const QString &warning);
    // The check has run: show its box, then close whatever the user answered.
    void conclude(BoxKind kind, const QString &text);

private:
    void fieldTyped(const QString &text);

    QLineEdit *m_field = nullptr;
    int m_maxLength;
    bool m_digitsOnly;
    bool m_tidiesTyping;
};

// Puts the trimmed text in the checker's field and shows it modally.
void fillAndShow(FinestraControllo *checker, const QString &fieldText);

// Creates a checker owned by owner, fills and shows it, and destroys it when it closes.
// Nothing returns to the caller.
template <class Checker>
void openChecker(QWidget *owner, const QString &fieldText)
{
    const auto checker = std::make_unique<Checker>(owner);
    fillAndShow(checker.get(), fieldText);
}
