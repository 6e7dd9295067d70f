#include "table/MyTimeEdit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace LOZ_SC_Space;

namespace {

struct TimeEdit
{
    MyTimeEdit edit;

    explicit TimeEdit(const QString &format = QStringLiteral("hh:mm:ss"))
    {
        edit.setDisplayFormat(format);
        edit.setButtonSymbols(QAbstractSpinBox::NoButtons);
        edit.resize(120, 24);
        edit.show();
        QApplication::setActiveWindow(&edit);
        edit.setFocus();
        QApplication::processEvents();
    }
    QLineEdit *line() const { return edit.findChild<QLineEdit *>(); }
    // Puts the text cursor at a character position, as a click there does.
    void putCursor(int position)
    {
        line()->deselect();
        line()->setCursorPosition(position);
        QApplication::processEvents();
    }
};

} // namespace

TEST(TimeEdit, DigitsTypedWhereTheCursorWasPutReplaceThatSection)
{
    const struct
    {
        int cursor;
        const char *typed;
        const char *shown;
    } cases[] = {
        {1, "09", "09:35:20"},     // inside the hour
        {4, "05", "14:05:20"},     // inside the minute
        {8, "45", "14:35:45"},     // after the last digit
        {0, "093015", "09:30:15"}, // a whole time, section after section
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        TimeEdit t;
        t.edit.setTime(QTime(14, 35, 20));
        t.putCursor(c.cursor);
        QTest::keyClicks(&t.edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(t.edit.text(), QString::fromLatin1(c.shown));
    }
}

TEST(TimeEdit, StepsCarryIntoTheNextSectionAndStopAtTheLimits)
{
    const struct
    {
        const char *format;
        QTime from;
        QDateTimeEdit::Section section;
        int steps;
        QTime to;
    } cases[] = {
        {"hh:mm:ss", QTime(14, 59, 20), QDateTimeEdit::MinuteSection, 1, QTime(15, 0, 20)},
        {"hh:mm:ss", QTime(15, 0, 20), QDateTimeEdit::MinuteSection, -1, QTime(14, 59, 20)},
        {"hh:mm:ss", QTime(9, 29, 59), QDateTimeEdit::SecondSection, 1, QTime(9, 30, 0)},
        {"hh:mm:ss", QTime(10, 0, 0), QDateTimeEdit::SecondSection, -1, QTime(9, 59, 59)},
        {"hh:mm", QTime(11, 58), QDateTimeEdit::MinuteSection, 5, QTime(12, 3)},
        {"hh:mm:ss", QTime(22, 0, 0), QDateTimeEdit::HourSection, 1, QTime(23, 0, 0)},
        // Never past midnight either way.
        {"hh:mm:ss", QTime(23, 59, 30), QDateTimeEdit::MinuteSection, 1, QTime(23, 59, 59)},
        {"hh:mm:ss", QTime(0, 0, 10), QDateTimeEdit::MinuteSection, -1, QTime(0, 0, 0)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.from.toString() + QLatin1Char(' ') + QString::number(c.steps)).toStdString());
        TimeEdit t(QString::fromLatin1(c.format));
        t.edit.setTime(c.from);
        t.edit.setCurrentSection(c.section);
        t.edit.stepBy(c.steps);
        EXPECT_EQ(t.edit.time(), c.to);
        EXPECT_EQ(t.edit.currentSection(), c.section);
    }

    // The arrow keys step the same way and a set range holds.
    TimeEdit t;
    t.edit.setTimeRange(QTime(9, 0), QTime(15, 0));
    t.edit.setTime(QTime(14, 59, 0));
    t.edit.setCurrentSection(QDateTimeEdit::MinuteSection);
    QTest::keyClick(&t.edit, Qt::Key_Up);
    EXPECT_EQ(t.edit.time(), QTime(15, 0, 0));
    QTest::keyClick(&t.edit, Qt::Key_Up);
    EXPECT_EQ(t.edit.time(), QTime(15, 0, 0));
}
