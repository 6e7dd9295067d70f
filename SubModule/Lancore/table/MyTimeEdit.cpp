#include "table/MyTimeEdit.h"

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
    // A click or a cursor move inside a section would leave typed digits
    // nowhere to go; the section is selected once the edit has settled.
    connect(lineEdit(), &QLineEdit::cursorPositionChanged, this, [this] {
        if (!selecting && !lineEdit()->hasSelectedText())
            QTimer::singleShot(0, this, &MyTimeEdit::selectSectionAtCursor);
    });
}

void MyTimeEdit::selectSectionAtCursor()
{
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
