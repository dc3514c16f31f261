/*
 * A modal dialog that proposes generated passwords. The length field and five checkboxes feed
 * generatePassword, and the result appears read-only with a strength line. Use passes it to onUse
 * and accepts the dialog. propose is the single route to a new password: it runs on each showing,
 * on Nuova, and on Usa when nothing has been proposed yet. It checks the length first and reads an
 * empty result as no character type chosen. Chiudi rejects without calling onUse.
 */
#include "archives/schermate/GeneraPassword.h"

#include "archives/PasswordGenerator.h"
#include "ui/Artwork.h"
#include "ui/FormParts.h"
#include "ui/Guida.h"
#include "ui/MessageBoxes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Built from the same limits that numberIn checks in propose, so the message always quotes the
// accepted range.
const QString kBadLength = QStringLiteral("Attenzione: indicare una lunghezza da %1 a %2 caratteri.")
                               .arg(kShortestGenerated)
                               .arg(kLongestGenerated);
// Raised when the generator returns an empty string, which propose treats as every character type
// being unticked.
const QString kNoClass = QStringLiteral("Attenzione: scegliere almeno un tipo di caratteri.");

// Stores the new checkbox into the caller's member through the reference and returns it, so it can
// be created and placed in the grid in one expression. Every option starts ticked, including the
// exclusion of look-alike characters.
QCheckBox *option(QCheckBox *&member, const QString &name, const QString &text)
{
    member = new QCheckBox(text);
    member->setObjectName(name);
    member->setFont(uiFont(QStringLiteral("Verdana"), 9));
    member->setChecked(true);
    return member;
}
}

TfrmGeneraPassword::TfrmGeneraPassword(QWidget *parent)
    : SchermataModale(QStringLiteral(" Genera password"), 460, 410, parent)
{
    setGradientBackground(this, Colori::steelBlue, Qt::white);
    lblIstruzioni = new QLabel(QStringLiteral("Scegliere la lunghezza e i tipi di caratteri: Nuova propone un'altra "
                                              "password, Usa la mette nella scheda."));
    lblIstruzioni->setObjectName(QStringLiteral("lblIstruzioni"));
    lblIstruzioni->setFont(uiFont(QStringLiteral("Verdana"), 9));
    lblIstruzioni->setWordWrap(true);
    // The help topic is built when help is asked for, filled in with the generator's length
    // limits.
    cmdGuida = Guida::command(this, [] { return Guida::generatorTopic(kShortestGenerated, kLongestGenerated); });
    lblLunghezza = new QLabel(QStringLiteral("Lunghezza:"));
    lblLunghezza->setFont(uiFont(QStringLiteral("Verdana"), 9, true));
    // Length starts at 20. Three digits is only a typing cap; the range is enforced by numberIn
    // when a password is proposed.
    txtLunghezza = new QLineEdit(QStringLiteral("20"));
    txtLunghezza->setObjectName(QStringLiteral("txtLunghezza"));
    txtLunghezza->setFont(uiFont(QStringLiteral("Verdana"), 11, true));
    txtLunghezza->setMaxLength(3);
    txtLunghezza->setFixedWidth(70);
    lblLunghezza->setBuddy(txtLunghezza);

    auto *grid = new QGridLayout;
    grid->addWidget(lblLunghezza, 0, 0);
    grid->addWidget(txtLunghezza, 0, 1, Qt::AlignLeft);
    grid->addWidget(option(chkMaiuscole, QStringLiteral("chkMaiuscole"), QStringLiteral("Lettere maiuscole (A-Z)")), 1,
                    0, 1, 2);
    grid->addWidget(option(chkMinuscole, QStringLiteral("chkMinuscole"), QStringLiteral("Lettere minuscole (a-z)")), 2,
                    0, 1, 2);
    grid->addWidget(option(chkCifre, QStringLiteral("chkCifre"), QStringLiteral("Cifre (0-9)")), 3, 0, 1, 2);
    grid->addWidget(option(chkSimboli, QStringLiteral("chkSimboli"), QStringLiteral("Simboli (! # $ % & ...)")), 4, 0,
                    1, 2);
    grid->addWidget(
        option(chkSimili, QStringLiteral("chkSimili"), QStringLiteral("Escludi caratteri simili (0 O 1 l I)")), 5, 0, 1,
        2);

    txtProposta = new QLineEdit;
    txtProposta->setObjectName(QStringLiteral("txtProposta"));
    // Read-only, so the only way text gets here is a successful propose.
    txtProposta->setReadOnly(true);
    txtProposta->setAccessibleName(QStringLiteral("Password proposta"));
    txtProposta->setFont(uiFont(QStringLiteral("Courier New"), 12, true));
    lblRobustezza = new QLabel;
    lblRobustezza->setObjectName(QStringLiteral("lblRobustezza"));
    lblRobustezza->setFont(uiFont(QStringLiteral("Verdana"), 9, true));

    btnNuova = windowButton(QStringLiteral("btnNuova"), QStringLiteral("Nuova"));
    btnUsa = windowButton(QStringLiteral("btnUsa"), QStringLiteral("Usa"));
    btnChiudi = windowButton(QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"));
    // As the default button, Usa is triggered by Enter.
    btnUsa->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnNuova);
    buttons->addStretch();
    buttons->addWidget(btnUsa);
    buttons->addWidget(btnChiudi);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    auto *top = new QHBoxLayout;
    top->addWidget(lblIstruzioni, 1);
    top->addWidget(cmdGuida, 0, Qt::AlignTop);
    layout->addLayout(top);
    layout->addSpacing(6);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addWidget(txtProposta);
    layout->addWidget(lblRobustezza);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(btnNuova, &QPushButton::clicked, this, &TfrmGeneraPassword::btnNuovaClick);
    connect(btnUsa, &QPushButton::clicked, this, &TfrmGeneraPassword::btnUsaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmGeneraPassword::btnChiudiClick);
}

// Length and options are not reset between showings, so each showing proposes a fresh password
// with the last choices.
void TfrmGeneraPassword::FormShow() { propose(); }

// Returns false on a bad length or an empty result and leaves any earlier proposal in the field.
// For example, typing 0 or letters brings the range warning with the text selected for retyping.
bool TfrmGeneraPassword::propose()
{
    int length = 0;
    if (!numberIn(txtLunghezza, kShortestGenerated, kLongestGenerated, &length)) {
        warningBox(this, kBadLength);
        txtLunghezza->selectAll();
        txtLunghezza->setFocus();
        return false;
    }
    // The braces fill the generator's options by position, so this order must follow the order of
    // that type's members.
    const QString password = generatePassword(length,
                                              {chkMaiuscole->isChecked(), chkMinuscole->isChecked(),
                                               chkCifre->isChecked(), chkSimboli->isChecked(), chkSimili->isChecked()});
    if (password.isEmpty()) {
        warningBox(this, kNoClass);
        return false;
    }
    txtProposta->setText(password);
    lblRobustezza->setText(rigaRobustezza(estimateStrength(password)));
    return true;
}

void TfrmGeneraPassword::btnNuovaClick() { propose(); }

// The field is empty only if no proposal has succeeded yet; one more attempt is made, and nothing
// is used if it also fails. The dialog is accepted even when onUse is unset.
void TfrmGeneraPassword::btnUsaClick()
{
    if (txtProposta->text().isEmpty() && !propose())
        return;
    if (onUse)
        onUse(txtProposta->text());
    accept();
}

// Closing rejects, so the record never receives the proposal.
void TfrmGeneraPassword::btnChiudiClick() { reject(); }
