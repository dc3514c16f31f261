#pragma once
// The keys and focus of a screen's edits, from one table per screen: where Enter sends the
// focus, how typed text is tidied (with the cursor kept where the user was typing), which keys
// a field refuses, and how a field shows that it has the focus (a highlight of its background
// or a yellow frame around it). Exactly one field shows the focus at a time, the one that has it.
#include <QColor>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QEvent;
class QLineEdit;
class QWidget;

// A tidying of a field's text (trim, ASCII upper-case, both); nullptr: none.
using Tidy = QString (*)(const QString &);
QString trimUpper(const QString &text);
// True when the field takes the key (its code and its text); nullptr: every key is taken.
using KeyFilter = bool (*)(int key, const QString &text);
// Digits and the four editing keys Backspace, Delete, Left and Right.
bool digitsOnly(int key, const QString &text);
// The same, and Tab and Shift+Tab, for a field in a form the user tabs through.
bool digitsOrTab(int key, const QString &text);

struct FieldRule
{
    QWidget *field = nullptr;     // a QLineEdit or an editable QComboBox
    QWidget *next = nullptr;      // Enter moves the focus here
    std::function<void()> enter;  // Enter runs this instead (when there is no next)
    Tidy typing = nullptr;        // after every change the user types
    Tidy leaving = nullptr;       // when the field loses the focus
    Tidy released = nullptr;      // after every key release
    KeyFilter filter = nullptr;
    std::function<bool(int key)> keys;  // the field's own keys first; true: the key is used up
    std::function<void()> entering;     // runs when the field gains the focus
    QColor resting;                     // highlight: the background while the field lacks the focus
    QWidget *frame = nullptr;           // frame: shown while the field has the focus
};

class FieldKeys : public QObject
{
public:
    explicit FieldKeys(QObject *owner);
    void add(const FieldRule &rule);
    const FieldRule *ruleFor(const QObject *field) const;
    // The field whose highlight or frame is shown, if any.
    QWidget *shown() const { return m_shown; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool keyPress(const FieldRule &rule, QEvent *event);
    void showFocus(const FieldRule &rule, bool on);
    void focusIn(const FieldRule &rule);
    void focusOut(const FieldRule &rule);

    std::vector<FieldRule> m_rules;
    QWidget *m_shown = nullptr;
};

// The line edit a field rule works on (the field itself, or an editable combo's edit).
QLineEdit *lineEditOf(QWidget *field);
// Replaces the edit's text by its tidy form, keeping the cursor where the user was typing,
// less the blanks removed in front of it.
void replaceTyped(QLineEdit *edit, const QString &tidy);
