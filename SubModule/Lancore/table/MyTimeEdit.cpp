#include "table/MyTimeEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTimer>
#include <QToolTip>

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
    movedOnByDigits = false;
    firstDigitSection = -1;
}

void MyTimeEdit::selectSection(int index)
{
    selecting = true;
    setSelectedSection(sectionAt(index));
    selecting = false;
}

void MyTimeEdit::refuse(const QString &why)
{
    QToolTip::showText(mapToGlobal(QPoint(0, height())), why, this);
}

void MyTimeEdit::typeDigit(int digit)
{
    const int index = currentSectionIndex();
    const Section s = currentSection();
    const bool second = firstDigitSection == index;
    const int v = second ? firstDigit * 10 + digit : digit;
    movedOnByDigits = false;
    if (v > topOf(s)) {
        // Neither the two digits nor the first alone: the section is as it
        // was before them, and says why.
        setTime(withValue(time(), s, heldBefore));
        firstDigitSection = -1;
        selectSection(index);
        refuse(QStringLiteral("%1“%2”须在0至%3之间，请重新输入！").arg(nameOf(s)).arg(v).arg(topOf(s)));
        return;
    }
    if (!second)
        heldBefore = valueIn(time(), s);
    setTime(withValue(time(), s, v));
    if (!second) {
        firstDigitSection = index;
        firstDigit = digit;
        selectSection(index);
        return;
    }
    firstDigitSection = -1;
    if (index + 1 < sectionCount()) {
        selectSection(index + 1);
        movedOnByDigits = true;
    } else {
        selectSection(index);
    }
}

void MyTimeEdit::typeSeparator()
{
    firstDigitSection = -1;
    const int index = currentSectionIndex();
    // "11:45": the two digits moved on already, the ":" is that move.
    if (!movedOnByDigits && index + 1 < sectionCount())
        selectSection(index + 1);
    else
        selectSection(index);
    movedOnByDigits = false;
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
               .arg(text.left(32).toHtmlEscaped(), example.toString(displayFormat()), example.toString(compact)));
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
    if ((digit || separator) && !isReadOnly() && unitOf(currentSection()) != 0) {
        if (digit)
            typeDigit(c.digitValue());
        else
            typeSeparator();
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
