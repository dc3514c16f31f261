/*
 * Implements FieldKeys: add installs this object as an event filter on each rule's field, and also
 * on its line edit when the rule has a key filter. From then on, focus, key and input-method
 * events pass through eventFilter, which finds the rule by field or by inner edit and dispatches
 * to keyPress, focusIn or focusOut. m_shown names the one field whose highlight is on, and
 * focusIn, focusOut and the application-wide focusChanged handler keep it in step. The free
 * helpers are the tidy and key-test functions that rules point to.
 */
#include "ui/FieldKeys.h"

#include "text/TextHelpers.h"
#include "ui/Artwork.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }
}

QString trimUpper(const QString &text) { return upperAscii(trimBlanks(text)); }

// Backspace, Delete, Left and Right pass whatever their text. Any other key passes only when it
// types exactly one ASCII digit: key 5 with text "5" passes, while Home (empty text) or "a" is
// refused.
bool digitsOnly(int key, const QString &text)
{
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right: return true;
    default: return text.size() == 1 && text.at(0) >= u'0' && text.at(0) <= u'9';
    }
}

bool digitsOrTab(int key, const QString &text)
{
    return key == Qt::Key_Tab || key == Qt::Key_Backtab || digitsOnly(key, text);
}

// An editable combo yields its own line edit; a non-editable combo, or any other widget that is
// not a QLineEdit, yields null.
QLineEdit *lineEditOf(QWidget *field)
{
    if (auto *combo = qobject_cast<QComboBox *>(field))
        return combo->lineEdit();
    return qobject_cast<QLineEdit *>(field);
}

void replaceTyped(QLineEdit *edit, const QString &tidy)
{
    const QString typed = edit->text();
    // Unchanged text is left alone, so the cursor and any selection stay where the user put them.
    if (typed == tidy)
        return;
    // Counts the blanks (codes up to 32) in front of the typed text, which the tidy form is taken
    // to have dropped. For example, "  abc" with the cursor after the a (position 3) becomes "ABC"
    // with the cursor at 1, clamped to the tidy length.
    qsizetype leading = 0;
    while (leading < typed.size() && typed.at(leading).unicode() <= 32)
        ++leading;
    const int cursor = int(qBound<qsizetype>(0, edit->cursorPosition() - leading, tidy.size()));
    edit->setText(tidy);
    edit->setCursorPosition(cursor);
}

FieldKeys::FieldKeys(QObject *owner) : QObject(owner)
{
    // The focus may have moved while the window was in the background (a message box in front):
    // the field then never heard it go, and learns it when its window is active again.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // Only a move to another widget of the same window ends the shown field's highlight. The
        // field itself or its combo's edit taking the focus keeps it, and a move to another window
        // leaves it for focusIn to settle later.
        if (!m_shown || !now || now->window() != m_shown->window() || now == m_shown || now == lineEditOf(m_shown))
            return;
        if (const FieldRule *rule = ruleFor(m_shown))
            showFocus(*rule, false);
        m_shown = nullptr;
    });
}

void FieldKeys::add(const FieldRule &rule)
{
    m_rules.push_back(rule);
    rule.field->installEventFilter(this);
    QLineEdit *edit = lineEditOf(rule.field);
    // textEdited fires only for the user's own edits, not for setText, so the setText inside
    // replaceTyped does not start this again. The lambda holds the edit and the tidy function, not
    // the rule.
    if (rule.typing)
        connect(edit, &QLineEdit::textEdited, this,
                [edit, tidy = rule.typing] { replaceTyped(edit, tidy(edit->text())); });
    if (rule.filter)
        edit->installEventFilter(this);  // text arriving through an input method
    // Every field starts in its resting look: frame hidden, or background in its resting colour.
    showFocus(rule, false);
}

// Matches either the field or the line edit inside it, so events watched on a combo's edit find
// the combo's rule; the first matching rule wins.
const FieldRule *FieldKeys::ruleFor(const QObject *field) const
{
    for (const FieldRule &rule : m_rules)
        if (rule.field == field || lineEditOf(rule.field) == field)
            return &rule;
    return nullptr;
}

bool FieldKeys::eventFilter(QObject *watched, QEvent *event)
{
    const FieldRule *rule = ruleFor(watched);
    if (!rule)
        return false;
    // An input method's commit is checked as key code 0 with the committed text. Returning true
    // swallows the event, so a refused commit never reaches the edit.
    if (event->type() == QEvent::InputMethod)
        return rule->filter && !rule->filter(0, static_cast<QInputMethodEvent *>(event)->commitString());
    // The inner edit is watched only for input-method text; its focus and key events are left to
    // the ones the field itself receives.
    if (watched != rule->field)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn: focusIn(*rule); return false;
    case QEvent::FocusOut:
        // Another window in front (a calendar, a message box) leaves the field to the user.
        if (!isWindowFocusLoss(event))
            focusOut(*rule);
        return false;
    case QEvent::KeyPress: return keyPress(*rule, event);
    case QEvent::KeyRelease:
        // Runs on release, after the key has changed the text, so the tidy sees each key's result.
        if (rule->released)
            replaceTyped(lineEditOf(rule->field), rule->released(lineEditOf(rule->field)->text()));
        return false;
    default: return false;
    }
}

bool FieldKeys::keyPress(const FieldRule &rule, QEvent *event)
{
    const auto *key = static_cast<QKeyEvent *>(event);
    // A rule with its own keys takes every key press: neither Enter handling nor the filter is
    // consulted for that field.
    if (rule.keys)
        return rule.keys(key->key());
    // Enter goes to next when there is one, otherwise to enter, and is swallowed either way. With
    // neither set, Enter falls through to the filter like any key.
    if (isEnter(key->key()) && (rule.next || rule.enter)) {
        if (rule.next)
            rule.next->setFocus();
        else
            rule.enter();
        return true;
    }
    // With no filter every key reaches the edit; a refused key is swallowed.
    return rule.filter && !rule.filter(key->key(), key->text());
}

void FieldKeys::focusIn(const FieldRule &rule)
{
    // A field that lost the focus while its window was in the background never got to hide
    // its highlight: it goes now, so only the field with the focus shows it.
    if (m_shown && m_shown != rule.field)
        if (const FieldRule *previous = ruleFor(m_shown))
            showFocus(*previous, false);
    showFocus(rule, true);
    m_shown = rule.field;
    if (rule.entering)
        rule.entering();
}

void FieldKeys::focusOut(const FieldRule &rule)
{
    // The leaving tidy writes back only when it changes the text, which spares a setText that
    // would move the cursor and clear the edit's undo history.
    if (rule.leaving) {
        QLineEdit *edit = lineEditOf(rule.field);
        const QString left = rule.leaving(edit->text());
        if (left != edit->text())
            edit->setText(left);
    }
    showFocus(rule, false);
    // m_shown is cleared only while it still names this field, since focusIn for another field may
    // already have taken it over.
    if (m_shown == rule.field)
        m_shown = nullptr;
}

void FieldKeys::showFocus(const FieldRule &rule, bool on)
{
    // A frame takes precedence over a colour; a rule with neither a frame nor a valid resting
    // colour shows no focus at all.
    if (rule.frame)
        rule.frame->setVisible(on);
    else if (rule.resting.isValid())
        paintEditBackground(lineEditOf(rule.field), on ? Colori::yellow : rule.resting);
}
