#include "validators/schermate/SegnoControllo.h"

#include "ui/Artwork.h"

#include <QFontMetrics>
#include <QLineEdit>

SegnoControllo::SegnoControllo(QLineEdit *field, const QString &what, Controllo check, const QString &name)
    : m_field(field), m_what(what), m_check(std::move(check))
{
    setObjectName(name);
    // A word, not a picture: the check button beside the field already shows a tick.
    setFont(uiFont(QStringLiteral("Verdana"), 8, true));
    setFixedWidth(QFontMetrics(font()).horizontalAdvance(QStringLiteral("✗ errato")) + 4);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(field, &QLineEdit::textChanged, this, [this] {
        // While the user types, the mark of the text before is no longer true.
        show(m_field->hasFocus() ? Esito::Vuoto : m_check(m_field->text()));
    });
    connect(field, &QLineEdit::editingFinished, this, [this] { show(m_check(m_field->text())); });
}

void SegnoControllo::show(Esito esito)
{
    m_esito = esito;
    if (esito == Esito::Vuoto) {
        setAccessibleName({});
        setToolTip({});
        hide();
        return;
    }
    const bool valid = esito == Esito::Valido;
    setText(valid ? QStringLiteral("✓ valido") : QStringLiteral("✗ errato"));
    setStyleSheet(valid ? QStringLiteral("color: #1E7B34;") : QStringLiteral("color: #C0161B;"));
    const QString said = m_what + (valid ? QStringLiteral(" valido") : QStringLiteral(" errato"));
    setAccessibleName(said);
    setToolTip(valid ? said : said + QStringLiteral(": controllarlo con il pulsante accanto."));
    QLabel::show();
}
