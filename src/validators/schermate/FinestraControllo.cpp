#include "validators/schermate/FinestraControllo.h"

#include "text/TextHelpers.h"
#include "ui/Artwork.h"
#include "ui/FieldKeys.h"
#include "ui/FormParts.h"
#include "ui/Modale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kMargin = 10;
constexpr int kBannerHeight = 72;

}

FinestraControllo::FinestraControllo(const Impostazioni &look, QWidget *parent)
    : SchermataModale(look.caption, look.width, look.height, parent), m_maxLength(look.maxLength)
{
    setGradientBackground(this, Colori::steelBlue, Qt::white);

    imgLogo = namedPicture(QStringLiteral("imgLogo"),
                           Artwork::banner(look.width - 2 * kMargin, kBannerHeight, look.caption.trimmed()));

    lblTitolo = new QLabel(look.prompt);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    lblTitolo->setFont(uiFont(QStringLiteral("Verdana"), 9, true));
    lblTitolo->setWordWrap(true);

    m_field = new QLineEdit;
    m_field->setObjectName(look.fieldName);
    m_field->setFont(uiFont(QStringLiteral("Courier New"), 20, true));
    m_field->setMaxLength(look.maxLength);
    nameByCaption(m_field, lblTitolo);

    btnControlla = windowButton(QStringLiteral("btnControlla"), QStringLiteral("Controlla"));
    btnChiudi = windowButton(QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"));
    connect(btnControlla, &QPushButton::clicked, this, &FinestraControllo::btnControllaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &FinestraControllo::btnChiudiClick);
    // Enter only moves on to the button; it must not also press the dialog's default button.
    (new FieldKeys(this))
        ->add({.field = m_field,
               .next = btnControlla,
               .typing = look.tidiesTyping ? trimUpper : nullptr,
               .filter = look.digitsOnly ? digitsOnly : nullptr});

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnControlla);
    buttons->addWidget(btnChiudi);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(8);
    layout->addWidget(imgLogo);
    layout->addWidget(lblTitolo);
    layout->addStretch();
    layout->addWidget(m_field);
    layout->addStretch();
    layout->addLayout(buttons);
}

void FinestraControllo::FormShow() { m_field->setFocus(); }

void FinestraControllo::btnChiudiClick() { close(); }

void FinestraControllo::refuse(const QString &warning)
{
    warningBox(this, warning);
    m_field->setFocus();
}

void FinestraControllo::conclude(BoxKind kind, const QString &text)
{
    if (kind == BoxKind::Information)
        informationBox(this, text);
    else
        warningBox(this, text);
    close();
}

void FinestraControllo::prefill(const QString &text)
{
    // The field's limit holds back typing only: a longer text from an editor (sixteen digits in
    // a codice fiscale field) arrives whole, so the check reports its real length instead of
    // judging a number cut short. The limit returns once the text fits it again.
    if (text.size() > m_maxLength) {
        m_field->setMaxLength(int(text.size()));
        connect(m_field, &QLineEdit::textChanged, this, [this](const QString &now) {
            if (now.size() <= m_maxLength)
                m_field->setMaxLength(m_maxLength);
        });
    }
    m_field->setText(text);
}
