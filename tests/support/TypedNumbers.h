#pragma once
// Texts a user may type into a number box of two decimals, with the number
// each reads as when it has the plain form; shared by the box's own test and
// the desks' tests. And a scope that sets the program's default locale (and
// the C library's, where the machine has it).

#include <QAbstractSpinBox>
#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QLineEdit>
#include <QLocale>
#include <QString>
#include <QTest>

#include "Keyboard.h"

#include <gtest/gtest.h>

#include <clocale>
#include <initializer_list>
#include <cstring>
#include <string>

namespace lantest {

struct TypedNumber
{
    const char *typed;
    bool plain;     // digits, at most one "." and two decimals at most
    double value;   // what a plain text reads as
};

inline const TypedNumber kTypedNumbers[] = {
    {"10.00", true, 10},
    {"9.99", true, 9.99},
    {"10.5", true, 10.5},
    {"6.18", true, 6.18},
    {"5.06", true, 5.06},
    {"1308", true, 1308},
    {"5.", true, 5},
    {".5", true, 0.5},
    {"0", true, 0},
    {"007.10", true, 7.1},
    {" 9.99 ", true, 9.99},
    {"1000000", true, 1000000},
    {"5.066", false, 0},       // more decimals than the field has
    {"0.001", false, 0},       // below the smallest unit
    {"1,0", false, 0},         // "," for ".": neither 10 nor 1
    {"9,99", false, 0},
    {"10,0", false, 0},
    {"1,00", false, 0},
    {"1,000.50", false, 0},    // group separators are not dropped
    {"1.000,5", false, 0},
    {"1 000", false, 0},
    {"1e3", false, 0},
    {"1E3", false, 0},
    {"1e308", false, 0},
    {"-100", false, 0},        // no sign in a box without negatives
    {"+5", false, 0},
    {"5..1", false, 0},
    {".", false, 0},
    {"-", false, 0},
    {"inf", false, 0},
    {"nan", false, 0},
    {"0x10", false, 0},
    {"１２", false, 0},        // full-width digits
    {"6.1a", false, 0},
};

// Whether a box of two decimals from lo to hi takes the text.
inline bool takes(const TypedNumber &t, double lo, double hi)
{
    return t.plain && t.value >= lo - 1e-9 && t.value <= hi + 1e-9;
}

// Whether a box without decimals (a volume or a count) from lo to hi takes
// the text: the plain form with no digit after a ".".
inline bool plainWhole(const TypedNumber &t)
{
    const char *point = std::strchr(t.typed, '.');
    if (point && point[1] >= '0' && point[1] <= '9')
        return false;
    return t.plain;
}

inline bool takesWhole(const TypedNumber &t, double lo, double hi)
{
    return plainWhole(t) && t.value >= lo && t.value <= hi;
}

// A bound as a refusal names it: no trailing zeros ("999999.99", "3").
inline QString boundText(double v)
{
    QString t = QString::number(v, 'f', 4);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

// What a box from lo to hi says of a text it does not take, naming `field`:
// a number it reads outside the range names the range, any other text is
// named as typed. `plain` is whether the box reads the text as a number.
inline QString refusalOf(const QString &typed, bool plain, double value, const QString &field, double lo, double hi)
{
    if (plain && (value < lo - 1e-9 || value > hi + 1e-9))
        return QStringLiteral("%1须在%2至%3之间，请重新输入！").arg(field, boundText(lo), boundText(hi));
    return QStringLiteral("%1“%2”无效，请重新输入！").arg(field, typed.trimmed());
}

// The same for a text of the table in a box of two decimals.
inline QString refusalOf(const TypedNumber &t, const QString &field, double lo, double hi)
{
    return refusalOf(QString::fromUtf8(t.typed), t.plain, t.value, field, lo, hi);
}

// The same for a box without decimals.
inline QString refusalOfWhole(const TypedNumber &t, const QString &field, double lo, double hi)
{
    return refusalOf(QString::fromUtf8(t.typed), plainWhole(t), t.value, field, lo, hi);
}

// The keys that step a number box of the order entry desks, and are never
// typed into it: "+" or "=" one step up, "-" or "_" one step down, the
// numeric keypad's "+" and "-" alike.
struct StepKey
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int steps;
    const char *name;
};

inline const StepKey kStepKeys[] = {
    {Qt::Key_Plus, Qt::ShiftModifier, 1, "+"},
    {Qt::Key_Equal, Qt::NoModifier, 1, "="},
    {Qt::Key_Minus, Qt::NoModifier, -1, "-"},
    {Qt::Key_Underscore, Qt::ShiftModifier, -1, "_"},
    {Qt::Key_Plus, Qt::KeypadModifier, 1, "keypad +"},
    {Qt::Key_Minus, Qt::KeypadModifier, -1, "keypad -"},
};

// Each step key pressed in a box holding `value`: the box shows `up` after
// a key up, `down` after a key down, and no sign was typed.
template <class Box>
void expectStepKeysStep(Box *box, double value, const char *up, const char *down)
{
    for (const StepKey &k : kStepKeys) {
        SCOPED_TRACE(k.name);
        box->setValue(value);
        box->selectAll();
        pressKey(box, k.key, k.modifiers);
        EXPECT_EQ(box->text(), QString::fromLatin1(k.steps > 0 ? up : down));
        EXPECT_TRUE(box->entryTaken()) << "no sign typed";
    }
}

// Types a time into a time box as a person does: the focus put in it as
// Tab puts it (its first section selected), the keys one by one, then Tab
// on to the next field.
inline void typeTime(QAbstractSpinBox *box, const QString &keys)
{
    QWidget *window = box->window();
    window->show();
    QApplication::setActiveWindow(window);
    box->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    typeByKeys(box, keys);
    pressKey(box, Qt::Key_Tab);
}

// Each step key pressed in an emptied box of an order entry desk, then
// digits typed key by key: the step's text is selected, so the box shows the
// digits, or what the step from the empty box shows (`up`, `down`) when no
// digit follows. `offered(shown)` checks what the desk offers to send.
template <class Box, class Offered>
void expectEmptiedStepThenDigits(Box *box, double held, const char *up, const char *down, Offered offered)
{
    for (const StepKey &k : kStepKeys) {
        for (const char *digits : {"", "500", "100"}) {
            SCOPED_TRACE(std::string(k.name) + digits);
            box->setValue(held);
            box->selectAll();
            pressKey(box, Qt::Key_Backspace);
            ASSERT_EQ(box->text(), QString());
            pressKey(box, k.key, k.modifiers);
            typeByKeys(box, QString::fromLatin1(digits));
            const QString shown = QString::fromLatin1(*digits ? digits : k.steps > 0 ? up : down);
            EXPECT_EQ(box->text(), shown);
            offered(shown);
        }
    }
}

// A click into a box of a shown panel, Ctrl+A and `text` typed, as a user
// retypes a field; whether the box had the focus for the keys.
inline bool retypeByClick(QWidget *box, const QString &text)
{
    showActive(box);
    clickAt(box, box->rect().center());
    if (!box->hasFocus())
        return false;
    pressKey(nullptr, Qt::Key_A, Qt::ControlModifier);
    typeIntoFocus(text);
    return true;
}

// One key of a panel's own focus list (Up, Down) pressed as a keyboard
// sends it, the field it must reach, and what is typed there next.
struct FocusStep
{
    Qt::Key key;
    QWidget *reached;
    const char *typed;   // "": nothing; the field's whole text is selected
};

// Walks a panel by its own keys from the field that has the focus: each key
// reaches its field, and the keys typed there replace the field's text, as
// after a Tab ("500" in a volume box showing 100 is 500, never 100500).
inline void expectFocusWalk(std::initializer_list<FocusStep> steps)
{
    for (const FocusStep &s : steps) {
        SCOPED_TRACE(std::string(s.key == Qt::Key_Up ? "Up to " : "Down to ") + s.reached->objectName().toStdString() +
                     " " + s.typed);
        pressKey(nullptr, s.key);
        ASSERT_TRUE(s.reached->hasFocus()) << "the focus is in "
                                           << (QApplication::focusWidget()
                                                   ? QApplication::focusWidget()->objectName().toStdString()
                                                   : std::string("nothing"));
        QLineEdit *edit = qobject_cast<QLineEdit *>(s.reached);
        if (auto *box = qobject_cast<QAbstractSpinBox *>(s.reached))
            edit = box->findChild<QLineEdit *>();
        if (!edit)
            continue;
        if (!*s.typed) {
            EXPECT_EQ(edit->selectedText().toStdString(), edit->text().toStdString()) << "the whole text selected";
            continue;
        }
        typeIntoFocus(QString::fromLatin1(s.typed));
        EXPECT_EQ(edit->text().toStdString(), s.typed);
    }
}

// Replaces a box's text as a user of an order entry desk can: by keys,
// except the step keys' characters (a sign comes by a paste there) and
// characters beyond ASCII (an input method commits them).
template <class Box>
void enterText(Box *box, const QString &text)
{
    box->selectAll();
    bool byKeys = true;
    for (const QChar c : text)
        byKeys = byKeys && c.unicode() >= 0x20 && c.unicode() <= 0x7e && !QStringLiteral("+-=_").contains(c);
    if (byKeys)
        typeByKeys(box, text);
    else
        box->lineEdit()->insert(text);
}

inline const char *const kLocales[] = {"C", "zh_CN", "en_US", "de_DE", "fr_FR"};

struct LocaleScope
{
    QLocale before = QLocale();
    QByteArray cBefore = QByteArray(std::setlocale(LC_ALL, nullptr));

    explicit LocaleScope(const char *name)
    {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        const QByteArray utf8 = QByteArray(name) + ".UTF-8";
        if (!std::setlocale(LC_ALL, utf8.constData()))
            std::setlocale(LC_ALL, name);
    }
    ~LocaleScope()
    {
        QLocale::setDefault(before);
        std::setlocale(LC_ALL, cBefore.constData());
    }
    LocaleScope(const LocaleScope &) = delete;
    LocaleScope &operator=(const LocaleScope &) = delete;
};

} // namespace lantest
