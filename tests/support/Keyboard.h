#pragma once
// Keys and clicks as a person makes them at a real keyboard and mouse, for
// every test that types into a number or time box. An X keyboard sends each
// modifier key as events of its own: ":" is a Shift press (no modifier held
// yet), the ":" press and release with Shift held, then the Shift release;
// the keypad's keys carry the keypad modifier. The event loop runs between
// two events, so what a widget posts after one acts before the next comes.

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPoint>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstring>

namespace lantest {

// Where the keys go: the main block of the keyboard, or the numeric keypad
// (digits, ".", "+", "-", "*", "/"; the rest from the main block).
enum class KeyBlock { Main, Keypad };

namespace keyboard_detail {

// One event to `to`, or, when null, to the widget that has the keyboard
// focus at that moment, through its window as the window system delivers it
// (the desk's shortcuts first, as for a real key).
inline void send(QWidget *to, QEvent::Type type, int key, Qt::KeyboardModifiers mods, const QString &text)
{
    if (!to) {
        QWidget *focus = QApplication::focusWidget();
        QWindow *window = focus ? focus->window()->windowHandle() : nullptr;
        if (!window) {
            ADD_FAILURE() << "a key with no widget in the keyboard focus";
            return;
        }
        qt_handleKeyEvent(window, type, key, mods, text);
    } else {
        QKeyEvent e(type, key, mods, text);
        QSpontaneKeyEvent::setSpontaneous(&e);
        if (type != QEvent::KeyPress || !qt_sendShortcutOverrideEvent(to, e.timestamp(), key, mods, text))
            QApplication::sendEvent(to, &e);
    }
    QCoreApplication::processEvents();
}

// The modifier keys of `mods`, in the order a hand presses them.
struct Modifier
{
    Qt::KeyboardModifier flag;
    Qt::Key key;
};
inline constexpr Modifier kModifiers[] = {
    {Qt::ShiftModifier, Qt::Key_Shift},
    {Qt::ControlModifier, Qt::Key_Control},
    {Qt::AltModifier, Qt::Key_Alt},
};

} // namespace keyboard_detail

// One key pressed and released as a keyboard sends it: each modifier key of
// `modifiers` pressed first as its own event (with the modifiers already
// held), the key pressed and released with them all, the modifiers released
// in turn. The keypad modifier is no key: it rides on the key's own events.
// `to` null: the widget with the keyboard focus, at each event.
inline void pressKey(QWidget *to, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                     const QString &text = QString())
{
    using namespace keyboard_detail;
    QString t = text;
    if (t.isEmpty() && !(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
        if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde) {
            const QChar c(key);
            t = modifiers & Qt::ShiftModifier ? QString(c) : QString(c.toLower());
        } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            t = QStringLiteral("\r");
        } else if (key == Qt::Key_Backspace) {
            t = QStringLiteral("\b");
        } else if (key == Qt::Key_Tab) {
            t = QStringLiteral("\t");
        }
    }
    Qt::KeyboardModifiers held = modifiers & Qt::KeypadModifier;
    for (const Modifier &m : kModifiers) {
        if (modifiers & m.flag) {
            send(to, QEvent::KeyPress, m.key, held, QString());
            held |= m.flag;
        }
    }
    send(to, QEvent::KeyPress, key, modifiers, t);
    send(to, QEvent::KeyRelease, key, modifiers, t);
    for (int i = int(std::size(kModifiers)) - 1; i >= 0; --i) {
        if (modifiers & kModifiers[i].flag) {
            send(to, QEvent::KeyRelease, kModifiers[i].key, held, QString());
            held &= ~Qt::KeyboardModifiers(kModifiers[i].flag);
        }
    }
}

// The key and the Shift a character takes on a US keyboard, as an X server
// reports them ("A" is Shift+A, ":" Shift+";" reported as the colon key).
inline void keyOfCharacter(QChar c, KeyBlock block, Qt::Key *key, Qt::KeyboardModifiers *modifiers)
{
    static const char shifted[] = "~!@#$%^&*()_+{}|:\"<>?";
    static const char keypad[] = "0123456789.+-*/";
    const char latin = c.toLatin1();
    *key = Qt::Key(c.toUpper().unicode());
    *modifiers = Qt::NoModifier;
    if (block == KeyBlock::Keypad && latin && std::strchr(keypad, latin))
        *modifiers = Qt::KeypadModifier;
    else if (c.isUpper() || (latin && std::strchr(shifted, latin)))
        *modifiers = Qt::ShiftModifier;
}

// Types `keys` key by key as a person does (see pressKey). Characters
// beyond ASCII are no key of the keyboard: an input method commits them.
inline void typeByKeys(QWidget *to, const QString &keys, KeyBlock block = KeyBlock::Main)
{
    for (const QChar c : keys) {
        if (c.unicode() > 0x7e || c.unicode() < 0x20) {
            ADD_FAILURE() << "no key types U+" << std::hex << c.unicode();
            continue;
        }
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        keyOfCharacter(c, block, &key, &modifiers);
        pressKey(to, key, modifiers, QString(c));
    }
}

// The same to the widget with the keyboard focus, wherever a desk's keys
// moved it.
inline void typeIntoFocus(const QString &keys, KeyBlock block = KeyBlock::Main)
{
    typeByKeys(nullptr, keys, block);
}

// A left click at `pos` of `widget` as the window system delivers it: to the
// innermost child under the point (a spin box's editor inside its frame),
// the focus given as a click gives it, the loop run after the press and
// after the release.
inline void clickAt(QWidget *widget, const QPoint &pos)
{
    QWidget *target = widget->childAt(pos);
    const QPoint at = target ? target->mapFrom(widget, pos) : pos;
    if (!target)
        target = widget;
    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
    QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
}

// The point of a spin box at the left of its editor's character `index`
// (0: before the first, text length: after the last), on the editor's
// middle line, in the box's coordinates.
inline QPoint pointOfCharacter(QAbstractSpinBox *box, int index)
{
    QLineEdit *edit = box->findChild<QLineEdit *>();
    const int y = edit->height() / 2;
    int x = 0;
    while (x < edit->width() - 1 && edit->cursorPositionAt(QPoint(x, y)) < index)
        ++x;
    return edit->mapTo(box, QPoint(x, y));
}

// Puts the keyboard focus in a widget as the user does with a click: its
// window shown and active first.
inline void showActive(QWidget *widget)
{
    QWidget *window = widget->window();
    window->show();
    QApplication::setActiveWindow(window);
    QCoreApplication::processEvents();
}

} // namespace lantest
