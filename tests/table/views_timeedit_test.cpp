#include "table/MyTimeEdit.h"

#include "TypedNumbers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <cstring>

#include <ostream>

using namespace LOZ_SC_Space;

QT_BEGIN_NAMESPACE
inline void PrintTo(const QTime &t, std::ostream *os)
{
    *os << t.toString(QStringLiteral("hh:mm:ss.zzz")).toStdString();
}
QT_END_NAMESPACE

namespace {

// A time edit in a window with a field after it, the focus in the edit as
// Tab puts it there (its first section selected).
struct TimeEdit
{
    QWidget window;
    MyTimeEdit &edit = *new MyTimeEdit(&window);
    QLineEdit &after = *new QLineEdit(&window);

    explicit TimeEdit(const QString &format = QStringLiteral("hh:mm:ss"))
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(&edit);
        layout->addWidget(&after);
        edit.setDisplayFormat(format);
        edit.setButtonSymbols(QAbstractSpinBox::NoButtons);
        window.resize(120, 60);
        window.show();
        QApplication::setActiveWindow(&window);
        edit.setFocus(Qt::TabFocusReason);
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
    // Keys as a person types them, the event loop running between two.
    void type(const char *keys) { lantest::typeByKeys(&edit, QString::fromLatin1(keys)); }
    void press(Qt::Key key) { lantest::pressKey(&edit, key); }
    QString selected() const { return line()->selectedText(); }
    // The focus elsewhere, as when the user comes from another field.
    void leave()
    {
        after.setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
};

// The tip as the user reads it: markup rendered, plain text as it is.
QString shownTip()
{
    const QString text = QToolTip::text();
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument rendered;
    rendered.setHtml(text);
    return rendered.toPlainText();
}

// A paste as a user makes one: by Ctrl+V, by Shift+Insert, or 粘贴 clicked
// in the box's menu (opened by a right click).
enum class PasteBy { CtrlV, ShiftInsert, Menu };

void pasteInto(MyTimeEdit &edit, PasteBy by)
{
    if (by == PasteBy::CtrlV)
        return lantest::pressKey(&edit, Qt::Key_V, Qt::ControlModifier);
    if (by == PasteBy::ShiftInsert)
        return lantest::pressKey(&edit, Qt::Key_Insert, Qt::ShiftModifier);
    bool chosen = false;
    QTimer::singleShot(0, [&chosen] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions()) {
            if (action->text().startsWith(QCoreApplication::translate("QLineEdit", "&Paste")) && action->isEnabled()) {
                chosen = true;
                const QPoint at = menu->actionGeometry(action).center();
                QTest::mouseMove(menu, at);
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, at);
                return;
            }
        }
        menu->close();
    });
    const QPoint middle(edit.width() / 2, edit.height() / 2);
    QContextMenuEvent open(QContextMenuEvent::Mouse, middle, edit.mapToGlobal(middle));
    QApplication::sendEvent(&edit, &open);
    QApplication::processEvents();
    EXPECT_TRUE(chosen) << "粘贴 in the box's menu";
}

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
        t.type(c.typed);
        EXPECT_EQ(t.edit.text(), QString::fromLatin1(c.shown));
    }
}

// A time typed key by key is the time taken: two digits fill a section and
// move on, a ":" moves on, and one typed just after two digits moved on is
// that same move; a first digit that cannot begin two ("9" for an hour)
// fills the section alone. Hours from 10 and minutes from 10 are typed as
// any other.
TEST(TimeEdit, ATimeTypedKeyByKeyIsTheTimeTaken)
{
    const struct
    {
        const char *format, *typed;
        QTime taken;   // once the focus left
    } cases[] = {
        {"hh:mm:ss", "11:45:00", QTime(11, 45, 0)},
        {"hh:mm:ss", "12:30:00", QTime(12, 30, 0)},
        {"hh:mm:ss", "114500", QTime(11, 45, 0)},
        {"hh:mm:ss", "093015", QTime(9, 30, 15)},
        {"hh:mm:ss", "10:10:10", QTime(10, 10, 10)},
        {"hh:mm:ss", "145959", QTime(14, 59, 59)},
        {"hh:mm:ss", "13:5:7", QTime(13, 5, 7)},    // one digit and a ":"
        {"hh:mm:ss", "9:5:0", QTime(9, 5, 0)},      // "9" can only be 09: it moves on at once
        {"hh:mm:ss", "930", QTime(9, 30, 20)},
        {"hh:mm:ss", "930:15", QTime(9, 30, 15)},
        {"hh:mm:ss", "30", QTime(3, 0, 20)},        // "3" can only be 03
        {"hh:mm:ss", "12:7:5", QTime(12, 7, 5)},    // "7" can only be 07
        {"hh:mm:ss", "1:2", QTime(1, 2, 20)},       // the rest as it was
        {"hh:mm", "1130", QTime(11, 30)},
        {"hh:mm", "11:30", QTime(11, 30)},
        {"hh:mm", "14:57", QTime(14, 57)},
        {"hh:mm", "930", QTime(9, 30)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.typed);
        TimeEdit t(QString::fromLatin1(c.format));
        t.edit.setTime(QTime(14, 35, std::strlen(c.format) > 5 ? 20 : 0));
        t.edit.setSelectedSection(QDateTimeEdit::HourSection);
        t.type(c.typed);
        if (std::strlen(c.typed) == std::strlen(c.format)) {
            EXPECT_EQ(t.edit.text(), c.taken.toString(QString::fromLatin1(c.format))) << "shown as typed";
        }
        t.after.setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(t.edit.time(), c.taken);
        EXPECT_EQ(t.edit.text(), c.taken.toString(QString::fromLatin1(c.format)));
    }
}

// Editing keys keep working between digits: Backspace takes back a digit
// and the next ones go where it was; Left and Right go to the section beside
// a selected one, whose digits the next keys replace; Up and Down step the
// section the typing reached; a time the desk sets shows as set.
TEST(TimeEdit, BackspaceArrowsAndStepsWorkBetweenTypedDigits)
{
    TimeEdit t;
    t.edit.setTime(QTime(14, 35, 20));
    t.type("1");
    t.press(Qt::Key_Backspace);
    t.type("23");
    EXPECT_EQ(t.edit.text(), QStringLiteral("23:35:20"));
    EXPECT_EQ(t.selected(), QStringLiteral("35")) << "on to the minute";
    t.press(Qt::Key_Backspace);   // the selected minute emptied
    t.type("10");
    EXPECT_EQ(t.edit.text(), QStringLiteral("23:10:20"));

    t.press(Qt::Key_Left);
    t.press(Qt::Key_Left);
    EXPECT_EQ(t.selected(), QStringLiteral("23"));
    t.press(Qt::Key_Left);
    EXPECT_EQ(t.selected(), QStringLiteral("23")) << "stays in the first section";
    t.type("12");
    t.press(Qt::Key_Right);
    EXPECT_EQ(t.selected(), QStringLiteral("20"));
    t.type("45");
    EXPECT_EQ(t.edit.time(), QTime(12, 10, 45));

    t.edit.setSelectedSection(QDateTimeEdit::HourSection);
    t.type("11");
    t.press(Qt::Key_Up);
    EXPECT_EQ(t.edit.time(), QTime(11, 11, 45)) << "the minute the typing reached";
    t.type("59");
    t.press(Qt::Key_Down);
    EXPECT_EQ(t.edit.time(), QTime(11, 59, 44));

    t.putCursor(1);
    t.edit.setTime(QTime(9, 30, 0));
    QApplication::processEvents();
    EXPECT_EQ(t.edit.text(), QStringLiteral("09:30:00"));
    t.type("1015");
    EXPECT_EQ(t.edit.time(), QTime(10, 15, 0)) << "typed over the section the cursor was put in";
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

// A whole time typed after a click anywhere in the box (the box's left
// edge on its frame, before the first digit, inside or just after the hour,
// in the minute or the second, after the last digit, the box's right part),
// coming from another field or already in the box, with or without colons,
// on the main keys or the keypad, is the time taken: the click selects its
// section, and keys beyond what the sections from there hold are a time
// from the hour.
TEST(TimeEdit, ATimeTypedAfterAClickIsTheTimeTaken)
{
    const char *const times[] = {"10:10:10", "11:45:00", "12:30:00", "13:25:10", "14:59:59", "114500", "102359"};
    const struct
    {
        const char *name;
        int character;   // -1: the frame's left edge, -2: its right edge
        const char *selected;
    } clicks[] = {{"left edge", -1, "09"},        {"before the hour", 0, "09"},  {"inside the hour", 1, "09"},
                  {"after the hour", 2, "09"},    {"inside the minute", 4, "30"}, {"inside the second", 7, "00"},
                  {"after the last digit", 8, "00"}, {"right edge", -2, "00"}};
    for (const auto &click : clicks) {
        for (const bool fromElsewhere : {true, false}) {
            for (const char *typed : times) {
                for (const lantest::KeyBlock block : {lantest::KeyBlock::Main, lantest::KeyBlock::Keypad}) {
                    SCOPED_TRACE(std::string(click.name) + (fromElsewhere ? " from elsewhere " : " ") + typed +
                                 (block == lantest::KeyBlock::Keypad ? " keypad" : ""));
                    TimeEdit t;
                    t.edit.setTime(QTime(9, 30, 0));
                    if (fromElsewhere)
                        t.leave();
                    else
                        t.putCursor(7);   // the cursor last in the seconds
                    const int middle = t.edit.height() / 2;
                    const QPoint at = click.character == -1   ? QPoint(1, middle)
                                      : click.character == -2 ? QPoint(t.edit.width() - 2, middle)
                                                              : lantest::pointOfCharacter(&t.edit, click.character);
                    lantest::clickAt(&t.edit, at);
                    ASSERT_TRUE(t.edit.hasFocus());
                    EXPECT_EQ(t.selected(), QString::fromLatin1(click.selected)) << "the section clicked selected";
                    lantest::typeByKeys(&t.edit, QString::fromLatin1(typed), block);
                    QString expected = QString::fromLatin1(typed);
                    if (!expected.contains(QLatin1Char(':')))
                        expected = expected.left(2) + ':' + expected.mid(2, 2) + ':' + expected.mid(4);
                    EXPECT_EQ(t.edit.text(), expected);
                    t.leave();
                    EXPECT_EQ(t.edit.time(), QTime::fromString(expected, QStringLiteral("hh:mm:ss")));
                }
            }
        }
    }
}

// A digit a section cannot take is not taken: the section goes back to what
// it held and a tip names the section and its range; the keys after it go
// on as typed, into that section first. Never another time that looks typed (02:00:00 for 24:00:00).
TEST(TimeEdit, ADigitASectionCannotTakeIsRefusedWithAWord)
{
    const struct
    {
        const char *typed;
        QTime shown;
        const char *tip;   // the last refusal
    } cases[] = {
        {"24:00:00", QTime(9, 0, 0), "小时“24”须在0至23之间，请重新输入！"},
        {"12:60:00", QTime(12, 30, 0), "分钟“60”须在0至59之间，请重新输入！"},
        {"99:99:99", QTime(9, 30, 0), "秒“99”须在0至59之间，请重新输入！"},
        {"106000", QTime(10, 0, 0), "分钟“60”须在0至59之间，请重新输入！"},   // the last "00" into the minute
        {"11:45:75", QTime(11, 45, 0), "秒“75”须在0至59之间，请重新输入！"},
        // A lone "3" or "9" would fill the hour; the ":" after the next digit
        // shows the two were one hour, which the box cannot take.
        {"30:00", QTime(9, 0, 0), "小时“30”须在0至23之间，请重新输入！"},
        {"93:15", QTime(9, 15, 0), "小时“93”须在0至23之间，请重新输入！"},
        {"12:75:10", QTime(12, 30, 10), "分钟“75”须在0至59之间，请重新输入！"},
        {"1260", QTime(12, 30, 0), "分钟“60”须在0至59之间，请重新输入！"},   // "60" after the hour's two digits
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        TimeEdit t;
        t.edit.setTime(QTime(9, 30, 0));
        t.edit.setSelectedSection(QDateTimeEdit::HourSection);
        QToolTip::hideText();
        t.type(c.typed);
        EXPECT_EQ(t.edit.time(), c.shown);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), QString::fromUtf8(c.tip));
        t.leave();
        EXPECT_EQ(t.edit.time(), c.shown);
    }
}

// A time pasted in a form the box shows is taken whole, wherever the cursor
// was and whichever way it was pasted (Ctrl+V, Shift+Insert, the box's
// menu); any other paste changes nothing and says so.
TEST(TimeEdit, APastedTimeInAFormTheBoxShowsIsTaken)
{
    const struct
    {
        const char *format, *pasted;
        QTime taken;   // invalid: refused, the time stays
    } cases[] = {
        {"hh:mm:ss", "11:45:00", QTime(11, 45, 0)},
        {"hh:mm:ss", "114500", QTime(11, 45, 0)},
        {"hh:mm:ss", " 14:59:59\n", QTime(14, 59, 59)},
        {"hh:mm", "11:30", QTime(11, 30)},
        {"hh:mm", "1130", QTime(11, 30)},
        {"hh:mm:ss", "24:00:00", QTime()},
        {"hh:mm:ss", "11:45", QTime()},
        {"hh:mm:ss", "11.45.00", QTime()},
        {"hh:mm:ss", "<b>x</b>", QTime()},
        {"hh:mm:ss", "a&b", QTime()},
        {"hh:mm", "&lt;9:30", QTime()},
    };
    for (const auto &c : cases) {
        for (const int cursor : {0, 4}) {
          for (const PasteBy by : {PasteBy::CtrlV, PasteBy::ShiftInsert, PasteBy::Menu}) {
            SCOPED_TRACE(std::string(c.format) + " " + c.pasted + " at " + std::to_string(cursor) + " by " +
                         std::to_string(int(by)));
            TimeEdit t(QString::fromLatin1(c.format));
            t.edit.setTime(QTime(9, 30, 0));
            t.putCursor(cursor);
            const QString pasted = QString::fromLatin1(c.pasted);
            QApplication::clipboard()->setText(pasted);
            QToolTip::hideText();
            pasteInto(t.edit, by);
            if (c.taken.isValid()) {
                EXPECT_EQ(t.edit.time(), c.taken);
                EXPECT_FALSE(QToolTip::isVisible());
            } else {
                EXPECT_EQ(t.edit.time(), QTime(9, 30, 0));
                const QString format = QString::fromLatin1(c.format);
                const QTime example(11, 45, 0);
                EXPECT_EQ(shownTip().toStdString(),
                          QStringLiteral("粘贴的“%1”不是时间（如%2或%3），未被接受")
                              .arg(pasted.trimmed(), example.toString(format),
                                   example.toString(QString(format).remove(QLatin1Char(':'))))
                              .toStdString())
                    << "the pasted text shown as it was";
            }
            t.leave();
            EXPECT_EQ(t.edit.time(), c.taken.isValid() ? c.taken : QTime(9, 30, 0));
          }
        }
    }
}
