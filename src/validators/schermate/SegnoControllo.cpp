#include "validators/schermate/SegnoControllo.h"

#include "ui/Aspetto.h"

#include <QLineEdit>

SegnoControllo::SegnoControllo(QLineEdit *field, const QString &what, Controllo check, const QString &name)
    : m_field(field), m_what(what), m_check(std::move(check))
{
    setObjectName(name);
    setFixedSize(18, 18);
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
    setPixmap(Artwork::icon(valid ? Artwork::Icon::Check : Artwork::Icon::Warning, 18));
    const QString said = m_what + (valid ? QStringLiteral(" valido") : QStringLiteral(" errato"));
    setAccessibleName(said);
    setToolTip(valid ? said : said + QStringLiteral(": controllarlo con il pulsante accanto."));
    QLabel::show();
}
