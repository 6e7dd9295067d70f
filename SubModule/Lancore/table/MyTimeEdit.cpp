#include "table/MyTimeEdit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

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

} // namespace

MyTimeEdit::MyTimeEdit(QWidget *parent) : QTimeEdit(parent)
{
    // A click or an arrow inside a full section would leave typed digits
    // nowhere to go; the section is selected once the edit has settled. The
    // cursor a typed key moves is left alone: selected after the first digit,
    // the section would take the second in place of the first.
    connect(lineEdit(), &QLineEdit::cursorPositionChanged, this, [this] {
        if (selecting || typing || lineEdit()->hasSelectedText() || reselectPending)
            return;
        reselectPending = true;
        QTimer::singleShot(0, this, &MyTimeEdit::selectSectionAtCursor);
    });
}

void MyTimeEdit::keyPressEvent(QKeyEvent *event)
{
    // A key finds the edit settled, never a selection made after it.
    selectSectionAtCursor();
    const QString text = event->text();
    const bool printable = !text.isEmpty() && text.at(0).isPrint();
    const bool digit = printable && text.at(0).isDigit();
    const bool separator = printable && !text.at(0).isLetterOrNumber() && displayFormat().contains(text);
    // "11:45": the two digits moved on already, the ":" is that move.
    if (separator && movedOnByDigits && currentSection() != NoSection) {
        movedOnByDigits = false;
        event->accept();
        return;
    }
    // With a section selected an arrow goes to the section beside it, as
    // in a time box; the base would only drop the selection at its edge and
    // leave the next digits nowhere to go.
    const bool left = event->key() == Qt::Key_Left, right = event->key() == Qt::Key_Right;
    if ((left || right) && event->modifiers() == Qt::NoModifier && lineEdit()->hasSelectedText()) {
        movedOnByDigits = false;
        const int next = qBound(0, currentSectionIndex() + (right ? 1 : -1), sectionCount() - 1);
        selecting = true;
        setSelectedSection(sectionAt(next));
        selecting = false;
        event->accept();
        return;
    }
    const Section before = currentSection();
    typing = printable || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    QTimeEdit::keyPressEvent(event);
    typing = false;
    movedOnByDigits = digit && currentSection() != before;
}

void MyTimeEdit::mousePressEvent(QMouseEvent *event)
{
    movedOnByDigits = false;
    QTimeEdit::mousePressEvent(event);
}

void MyTimeEdit::focusOutEvent(QFocusEvent *event)
{
    movedOnByDigits = false;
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
