#include "table/MyTimeEdit.h"

#include "table/FieldTip.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTimer>

#include <algorithm>

namespace LOZ_SC_Space {

namespace {

int secondsOf(const QTime &t)
{
    return QTime(0, 0).secsTo(t);
}

int unitOf(QDateTimeEdit::Section s)
{
    switch (s) {
    case QDateTimeEdit::HourSection: return 3600;
    case QDateTimeEdit::MinuteSection: return 60;
    case QDateTimeEdit::SecondSection: return 1;
    default: return 0;
    }
}

int topOf(QDateTimeEdit::Section s)
{
    return s == QDateTimeEdit::HourSection ? 23 : 59;
}

QString nameOf(QDateTimeEdit::Section s)
{
    switch (s) {
    case QDateTimeEdit::HourSection: return QStringLiteral("小时");
    case QDateTimeEdit::MinuteSection: return QStringLiteral("分钟");
    default: return QStringLiteral("秒");
    }
}

int valueIn(const QTime &t, QDateTimeEdit::Section s)
{
    return s == QDateTimeEdit::HourSection ? t.hour() : s == QDateTimeEdit::MinuteSection ? t.minute() : t.second();
}

QTime withValue(const QTime &t, QDateTimeEdit::Section s, int v)
{
    return QTime(s == QDateTimeEdit::HourSection ? v : t.hour(), s == QDateTimeEdit::MinuteSection ? v : t.minute(),
                 s == QDateTimeEdit::SecondSection ? v : t.second());
}

// What keys typed in one go (digits and ":") do to the sections, from
// what they held (`held`) and the section `start`, as the class comment
// tells. A key past the last section is an overflow; `pastTheEnd` types it
// into the last section again instead.
struct TypedKeys
{
    int values[3] = {0, 0, 0};
    int section = 0;        // where the next key goes
    int refusedAt = -1;     // the key of the last refusal, -1: none
    int refusedSection = 0;
    int refusedValue = 0;
    bool overflow = false;
};

TypedKeys typeKeys(const int *held, const int *tops, int count, int start, const QString &keys, bool pastTheEnd)
{
    TypedKeys t;
    std::copy(held, held + count, t.values);
    t.section = start;
    int group[3] = {0, 0, 0};   // the sections as the group since the last ":" found them
    std::copy(t.values, t.values + count, group);
    int groupDigits = 0;
    int split = -1;             // the section the group's lone first digit filled
    int pending = -1;           // a first digit waiting for its second
    int before = 0;             // what its section held before it
    bool byDigits = false;      // the section was reached by digits filling the one before
    bool justMoved = false;     // the last key was a digit that moved on
    bool full = false;          // the last section took its two digits
    const auto refuse = [&t](int key, int section, int value) {
        t.refusedAt = key;
        t.refusedSection = section;
        t.refusedValue = value;
    };
    for (int k = 0; k < keys.size(); ++k) {
        const int i = t.section;
        if (keys.at(k) == QLatin1Char(':')) {
            if (groupDigits == 2 && split >= 0) {
                // "60:": the two digits a lone first one split were one value.
                refuse(k, split, t.values[split] * 10 + pending);
                t.values[split] = group[split];
                t.values[i] = group[i];
            } else if (full || (!justMoved && i + 1 >= count)) {
                if (!pastTheEnd) {
                    t.overflow = true;
                    return t;
                }
            } else if (!justMoved) {   // just after digits moved on, the ":" is that move
                t.section = i + 1;
            }
            pending = -1;
            byDigits = justMoved = false;
            groupDigits = 0;
            split = -1;
            std::copy(t.values, t.values + count, group);
            continue;
        }
        const int d = keys.at(k).digitValue();
        ++groupDigits;
        justMoved = false;
        if (full) {
            if (!pastTheEnd) {
                t.overflow = true;
                return t;
            }
            full = false;
        }
        if (pending < 0) {
            // "9" can only be 09 where a time starts or after a ":"; after
            // two digits moved on, "60" is a minute of 60, refused.
            if (d * 10 > tops[i] && !byDigits && i + 1 < count) {
                t.values[i] = d;
                t.section = i + 1;
                byDigits = justMoved = true;
                if (groupDigits == 1)
                    split = i;
                continue;
            }
            before = t.values[i];
            t.values[i] = d;
            pending = d;
            continue;
        }
        const int v = pending * 10 + d;
        pending = -1;
        if (v > tops[i]) {
            refuse(k, i, v);
            t.values[i] = before;
            continue;
        }
        t.values[i] = v;
        if (i + 1 < count) {
            t.section = i + 1;
            byDigits = justMoved = true;
        } else {
            full = true;
        }
    }
    return t;
}

bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_AltGr: case Qt::Key_Meta:
    case Qt::Key_Super_L: case Qt::Key_Super_R: case Qt::Key_CapsLock: case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

} // namespace

MyTimeEdit::MyTimeEdit(QWidget *parent) : QTimeEdit(parent)
{
    // A click or an arrow inside a full section would leave typed digits
    // nowhere to go; the section is selected once the edit has settled. The
    // cursor a typed key moves is left alone: the key selects what it means.
    connect(lineEdit(), &QLineEdit::cursorPositionChanged, this, [this] {
        if (selecting || typing || lineEdit()->hasSelectedText() || reselectPending)
            return;
        reselectPending = true;
        QTimer::singleShot(0, this, &MyTimeEdit::selectSectionAtCursor);
    });
    // A click that leaves the cursor where it was moves nothing: its release
    // selects the section all the same.
    lineEdit()->installEventFilter(this);
}

bool MyTimeEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress)
        forgetTyping();
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease) {
        reselectPending = true;
        QTimer::singleShot(0, this, &MyTimeEdit::selectSectionAtCursor);
    }
    return QTimeEdit::eventFilter(watched, event);
}

void MyTimeEdit::forgetTyping()
{
    runKeys.clear();
}

void MyTimeEdit::selectSection(int index)
{
    selecting = true;
    setSelectedSection(sectionAt(index));
    selecting = false;
}

void MyTimeEdit::refuse(const QString &why)
{
    // A pasted text is shown as it was.
    showFieldTip(this, why);
}

bool MyTimeEdit::typeKey(QChar key)
{
    const int count = sectionCount();
    if (count < 1 || count > 3)
        return false;
    int tops[3], held[3];
    for (int i = 0; i < count; ++i) {
        if (unitOf(sectionAt(i)) == 0)
            return false;
        tops[i] = topOf(sectionAt(i));
    }
    // The keys since the user last put the cursor, typed again at each key
    // from the time they found: a later key can show what the earlier ones
    // meant. A time or a section set since by anything else starts anew.
    if (runKeys.isEmpty() || time() != runTyped || currentSectionIndex() != runSection) {
        runKeys.clear();
        runBase = time();
        runStart = currentSectionIndex();
        runRefusedAt = -1;
    }
    runKeys += key;
    for (int i = 0; i < count; ++i)
        held[i] = valueIn(runBase, sectionAt(i));
    TypedKeys t = typeKeys(held, tops, count, runStart, runKeys, runStart == 0);
    // More than the sections from the cursor on can hold: a whole time,
    // typed from the hours wherever the click put the cursor.
    if (t.overflow)
        t = typeKeys(held, tops, count, 0, runKeys, true);
    QTime typed = runBase;
    for (int i = 0; i < count; ++i)
        typed = withValue(typed, sectionAt(i), t.values[i]);
    setTime(typed);
    selectSection(t.section);
    runTyped = time();
    runSection = currentSectionIndex();
    if (t.refusedAt >= 0 && t.refusedAt != runRefusedAt) {
        runRefusedAt = t.refusedAt;
        const Section s = sectionAt(t.refusedSection);
        refuse(QStringLiteral("%1“%2”须在0至%3之间，请重新输入！").arg(nameOf(s)).arg(t.refusedValue).arg(topOf(s)));
    }
    return true;
}

void MyTimeEdit::paste()
{
    forgetTyping();
    const QString text = QApplication::clipboard()->text().trimmed();
    QString compact = displayFormat();
    compact.remove(QRegularExpression(QStringLiteral("[^hHmsz]")));
    for (const QString &format : {displayFormat(), compact}) {
        const QTime t = QTime::fromString(text, format);
        if (t.isValid() && t >= minimumTime() && t <= maximumTime()) {
            setTime(t);
            selectSection(0);
            return;
        }
    }
    const QTime example(11, 45, 0);
    refuse(QStringLiteral("粘贴的“%1”不是时间（如%2或%3），未被接受")
               .arg(text.left(32), example.toString(displayFormat()), example.toString(compact)));
}

void MyTimeEdit::contextMenuEvent(QContextMenuEvent *event)
{
    // The editor's menu as the base shows it, but its paste is the box's, as
    // Ctrl+V is: the editor's own would drop a whole time it cannot fit into
    // the selected section, without a word.
    const QPointer<QMenu> menu = lineEdit()->createStandardContextMenu();
    if (!menu)
        return;
    const QString pasteText = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction *action : menu->actions()) {
        if (action->text().section(QLatin1Char('\t'), 0, 0) == pasteText) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            // Once the menu is gone: its closing would end a refusal's tip.
            connect(action, &QAction::triggered, this, &MyTimeEdit::paste, Qt::QueuedConnection);
        }
    }
    menu->addSeparator();
    const StepEnabled enabled = stepEnabled();
    QAction *up = menu->addAction(QCoreApplication::translate("QAbstractSpinBox", "&Step up"));
    up->setEnabled(enabled & StepUpEnabled);
    QAction *down = menu->addAction(QCoreApplication::translate("QAbstractSpinBox", "Step &down"));
    down->setEnabled(enabled & StepDownEnabled);
    const QPointer<MyTimeEdit> self(this);
    const QPoint at = event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                                   : mapToGlobal(QPoint(width() / 2, height() / 2));
    const QAction *chosen = menu->exec(at);
    delete menu.data();
    if (self && chosen == up)
        stepBy(1);
    else if (self && chosen == down)
        stepBy(-1);
    event->accept();
}

void MyTimeEdit::keyPressEvent(QKeyEvent *event)
{
    // A modifier's own press (Shift held for ":") types nothing and moves
    // nothing: the key it goes with finds the box as the last key left it.
    if (isModifierKey(event->key())) {
        QTimeEdit::keyPressEvent(event);
        return;
    }
    // A key finds the edit settled, never a selection made after it.
    selectSectionAtCursor();
    if (!isReadOnly() && event == QKeySequence::Paste) {
        paste();
        event->accept();
        return;
    }
    const QString text = event->text();
    const QChar c = text.size() == 1 ? text.at(0) : QChar();
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const bool digit = plain && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    const bool separator = plain && c.isPrint() && !c.isLetterOrNumber() && !c.isSpace() && displayFormat().contains(c);
    if ((digit || separator) && !isReadOnly() && unitOf(currentSection()) != 0 &&
        typeKey(digit ? c : QLatin1Char(':'))) {
        event->accept();
        return;
    }
    // With a section selected an arrow goes to the section beside it, as
    // in a time box; the base would only drop the selection at its edge and
    // leave the next digits nowhere to go.
    const bool left = event->key() == Qt::Key_Left, right = event->key() == Qt::Key_Right;
    forgetTyping();
    if ((left || right) && event->modifiers() == Qt::NoModifier && lineEdit()->hasSelectedText()) {
        selectSection(qBound(0, currentSectionIndex() + (right ? 1 : -1), sectionCount() - 1));
        event->accept();
        return;
    }
    typing = !text.isEmpty() || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    QTimeEdit::keyPressEvent(event);
    typing = false;
}

void MyTimeEdit::mousePressEvent(QMouseEvent *event)
{
    forgetTyping();
    QTimeEdit::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // A click on the frame beside the digits (the box's left edge, say)
    // reaches the box, not its editor: it goes to the nearest section, as a
    // click on the digits would, not to wherever the cursor was.
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    const QStyle::SubControl hit =
        style()->hitTestComplexControl(QStyle::CC_SpinBox, &option, event->pos(), this);
    if (hit == QStyle::SC_SpinBoxUp || hit == QStyle::SC_SpinBoxDown)
        return;
    QLineEdit *edit = lineEdit();
    edit->deselect();
    edit->setCursorPosition(edit->cursorPositionAt(edit->mapFrom(this, event->pos())));
    reselectPending = true;
    selectSectionAtCursor();
}

void MyTimeEdit::focusOutEvent(QFocusEvent *event)
{
    forgetTyping();
    QTimeEdit::focusOutEvent(event);
}

void MyTimeEdit::selectSectionAtCursor()
{
    if (!reselectPending)
        return;
    reselectPending = false;
    if (!hasFocus() || lineEdit()->hasSelectedText())
        return;
    const Section s = currentSection();
    if (s == NoSection)
        return;
    selecting = true;
    setSelectedSection(s);
    selecting = false;
}

void MyTimeEdit::stepBy(int steps)
{
    forgetTyping();
    const Section s = currentSection();
    const int unit = unitOf(s);
    if (unit == 0) {
        QTimeEdit::stepBy(steps);
        return;
    }
    const int low = secondsOf(minimumTime());
    const int high = secondsOf(maximumTime());
    const qint64 next = qint64(secondsOf(time())) + qint64(steps) * unit;
    setTime(QTime(0, 0).addSecs(int(qBound<qint64>(low, next, high))));
    selecting = true;
    setSelectedSection(s);
    selecting = false;
}

QAbstractSpinBox::StepEnabled MyTimeEdit::stepEnabled() const
{
    if (isReadOnly() || unitOf(currentSection()) == 0)
        return QTimeEdit::stepEnabled();
    const int now = secondsOf(time());
    StepEnabled e = StepNone;
    if (now > secondsOf(minimumTime()))
        e |= StepDownEnabled;
    if (now < secondsOf(maximumTime()))
        e |= StepUpEnabled;
    return e;
}

} // namespace LOZ_SC_Space
