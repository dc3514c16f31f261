/*
 * Builds the shared checker window and applies its field's key and typing rules. The constructor
 * copies the length limit, digits-only and tidying settings into members, lays out banner, prompt,
 * field and the two buttons, and sends the field's key presses through eventFilter and the user's
 * edits through fieldTyped. A subclass supplies btnControllaClick, which ends either in refuse,
 * which leaves the window open, or in conclude, which closes it. A caller loads an editor's text
 * with prefill, or with fillAndShow, which trims it, pre-fills it and shows the window modally.
 */
#include "validators/FinestraControllo.h"

#include "ui/Modale.h"
#include "records/Testi.h"
#include "ui/Aspetto.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kMargin = 10;
constexpr int kBannerHeight = 72;

// Return is the main keyboard's key and Enter the keypad's; both count the same.
bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// The four editing keys pass whatever text they carry; any other key passes only when it types
// exactly one character from '0' to '9', so keys with no text or with several characters are
// refused.
bool passesDigitFilter(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return true;
    default:
        return event->text().size() == 1 && event->text().at(0) >= u'0' && event->text().at(0) <= u'9';
    }
}

// Gives both footer buttons the same bold font and a fixed 110 by 32 size.
QPushButton *button(const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption);
    b->setObjectName(name);
    b->setFont(uiFont(QStringLiteral("Verdana"), 9, true));
    b->setFixedSize(110, 32);
    return b;
}
}

FinestraControllo::FinestraControllo(const Impostazioni &look, QWidget *parent)
    : SchermataModale(look.caption, look.width, look.height, parent),
      m_maxLength(look.maxLength),
      m_digitsOnly(look.digitsOnly),
      m_tidiesTyping(look.tidiesTyping)
{
    setGradientBackground(this, Colori::steelBlue, Qt::white);

    imgLogo = new QLabel;
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    // The banner fills the width inside the margins: for a 519-wide window it is 499 by 72.
    imgLogo->setPixmap(Artwork::banner(look.width - 2 * kMargin, kBannerHeight, look.caption.trimmed()));

    lblTitolo = new QLabel(look.prompt);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    lblTitolo->setFont(uiFont(QStringLiteral("Verdana"), 9, true));
    lblTitolo->setWordWrap(true);

    m_field = new QLineEdit;
    m_field->setObjectName(look.fieldName);
    m_field->setFont(uiFont(QStringLiteral("Courier New"), 20, true));
    // This limit holds back typing; prefill may raise it for a longer text.
    m_field->setMaxLength(look.maxLength);
    // Every event of the field reaches eventFilter first, which decides whether the field gets it.
    m_field->installEventFilter(this);
    // textEdited fires for the user's edits only, not for setText, so prefill and fieldTyped's own
    // setText do not start fieldTyped again.
    connect(m_field, &QLineEdit::textEdited, this, &FinestraControllo::fieldTyped);

    btnControlla = button(QStringLiteral("btnControlla"), QStringLiteral("Controlla"));
    btnChiudi = button(QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"));
    connect(btnControlla, &QPushButton::clicked, this, &FinestraControllo::btnControllaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &FinestraControllo::btnChiudiClick);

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

void FinestraControllo::FormShow()
{
    // Puts the caret in the field so typing goes there at once.
    m_field->setFocus();
}

void FinestraControllo::btnChiudiClick()
{
    close();
}

bool FinestraControllo::eventFilter(QObject *watched, QEvent *event)
{
    // Other objects, and the field's events other than key presses, go to the base class
    // unchanged.
    if (watched != m_field || event->type() != QEvent::KeyPress)
        return SchermataModale::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Enter only moves on to the button; it must not also press the dialog's default button.
    if (isEnter(key->key())) {
        btnControlla->setFocus();
        return true;
    }
    // Returning true swallows the key before the field sees it; with digitsOnly false every key
    // except Enter reaches the field.
    return m_digitsOnly && !passesDigitFilter(key);
}

void FinestraControllo::fieldTyped(const QString &text)
{
    if (!m_tidiesTyping)
        return;
    const QString tidy = upperAscii(trimBlanks(text));
    // Already tidy: leave the text and the caret as they are.
    if (tidy == text)
        return;
    // Keep the caret where the user was typing, less the blanks removed in front of it.
    qsizetype lead = 0;
    // Counts the leading characters with code 32 or below, the ones in front of the caret that the
    // tidied text loses.
    while (lead < text.size() && text.at(lead).unicode() <= 32)
        ++lead;
    // Example: text "  ab" with the caret at 4 has lead 2 and tidies to "AB", so the caret goes to
    // 2; qBound keeps it between 0 and the new length.
    const int caret = int(qBound<qsizetype>(0, m_field->cursorPosition() - lead, tidy.size()));
    // setText puts the caret at the end, which is why it is placed again right after.
    m_field->setText(tidy);
    m_field->setCursorPosition(caret);
}

void FinestraControllo::refuse(const QString &warning)
{
    warningBox(this, warning);
    // Focus goes back to the field so the user can correct the text without clicking.
    m_field->setFocus();
}

void FinestraControllo::conclude(BoxKind kind, const QString &text)
{
    if (kind == BoxKind::Information)
        informationBox(this, text);
    else
        warningBox(this, text);
    // Closes whichever kind of box was shown, so every finished check ends the window.
    close();
}

void FinestraControllo::prefill(const QString &text)
{
    // The field's limit holds back typing only: a longer text from an editor (sixteen digits in
    // a codice fiscale field) arrives whole, so the check reports its real length instead of
    // judging a number cut short. The limit returns once the text fits it again.
    if (text.size() > m_maxLength) {
        // Example: a limit of 16 and a 20-character text give a limit of 20 until the text is back
        // to 16 characters or fewer.
        m_field->setMaxLength(int(text.size()));
        connect(m_field, &QLineEdit::textChanged, this, [this](const QString &now) {
            // Runs on every textChanged, typing included, so the first change that leaves the text
            // within the limit restores it.
            if (now.size() <= m_maxLength)
                m_field->setMaxLength(m_maxLength);
        });
    }
    m_field->setText(text);
}

void fillAndShow(FinestraControllo *checker, const QString &fieldText)
{
    // The text is trimmed first, so prefill's length test counts the trimmed characters.
    checker->prefill(trimBlanks(fieldText));
    showModal(checker);
}
