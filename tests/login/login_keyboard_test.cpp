#include "login/VerificationNumberLabel.h"
#include "login/VirtualKeyboard.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QPushButton *key(VirtualKeyboard &kb, const QString &name)
{
    return kb.findChild<QPushButton *>(name);
}

} // namespace

TEST(VerificationNumberLabel, CodeIsDrawnAtTheFirstPaintAndKeptOnRepaints)
{
    QWidget parent;
    auto *label = new VerificationNumberLabel(&parent);
    EXPECT_EQ(label->getVerificationCode(), QString(4, QChar()));

    label->grab();
    const QString code = label->getVerificationCode();
    ASSERT_EQ(code.size(), 4);
    for (QChar c : code)
        EXPECT_TRUE(c >= QLatin1Char('0') && c <= QLatin1Char('9')) << code.toStdString();
    label->grab();
    label->update();
    EXPECT_EQ(label->getVerificationCode(), code) << "a repaint for another reason keeps the code";
}

TEST(VerificationNumberLabel, ClickOrRefreshDrawsANewCode)
{
    VerificationNumberLabel label;
    label.resize(100, 30);
    label.grab();
    const QString first = label.getVerificationCode();
    // Two codes agree by chance once in 10,000; eight tries all agreeing
    // would mean no new code is drawn.
    bool changed = false;
    for (int i = 0; i < 8 && !changed; ++i) {
        if (i % 2)
            QTest::mouseClick(&label, Qt::LeftButton);
        else
            label.slot_reflushVerification();
        label.grab(); // a label that is not on screen is painted here
        changed = label.getVerificationCode() != first;
    }
    EXPECT_TRUE(changed);
}

TEST(VirtualKeyboard, KeysHoldEveryDigitAndLetterInTheirRows)
{
    QLineEdit target;
    VirtualKeyboard kb(nullptr, &target);
    EXPECT_EQ(kb.objectName(), QStringLiteral("VirtualKeyboard"));
    EXPECT_TRUE(kb.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(kb.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(kb.isHidden());

    auto *grid = kb.findChild<QGridLayout *>(QStringLiteral("gridLayout"));
    ASSERT_TRUE(grid);
    QSet<QString> digits;
    QSet<QString> letters;
    int placeholders = 0;
    for (QPushButton *b : kb.findChildren<QPushButton *>()) {
        const QString name = b->objectName();
        if (name.startsWith(QLatin1String("btnBlank"))) {
            ++placeholders;
            EXPECT_TRUE(b->isHidden()) << name.toStdString();
            continue;
        }
        const int index = grid->indexOf(b);
        ASSERT_GE(index, 0) << name.toStdString();
        int row, column, rowSpan, columnSpan;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        const QString type = b->property("Type").toString();
        if (type == QLatin1String("Number")) {
            EXPECT_EQ(name, QStringLiteral("btn_Number_") + b->text());
            EXPECT_EQ(row, 0);
            digits.insert(b->text());
        } else if (type == QLatin1String("Alphabet")) {
            EXPECT_EQ(name, QStringLiteral("btn_Alphabet_") + b->text());
            EXPECT_TRUE(row >= 1 && row <= 3);
            if (row == 3) {
                EXPECT_TRUE(column >= 2 && column <= 7) << column;
            }
            letters.insert(b->text());
        } else {
            continue;
        }
        EXPECT_EQ(b->minimumSize(), QSize(25, 25));
        EXPECT_EQ(rowSpan, 1);
        EXPECT_EQ(columnSpan, 1);
    }
    EXPECT_EQ(placeholders, 9);
    EXPECT_EQ(digits.size(), 10);
    EXPECT_EQ(letters.size(), 26);
    for (char c = 'a'; c <= 'z'; ++c)
        EXPECT_TRUE(letters.contains(QString(QLatin1Char(c))));
}

TEST(VirtualKeyboard, KeysEditTheTargetAtItsCursorWithoutFocus)
{
    QLineEdit target;
    target.setEchoMode(QLineEdit::Password);
    VirtualKeyboard kb(nullptr, &target);
    target.setText(QStringLiteral("ab"));
    target.setCursorPosition(1);
    key(kb, QStringLiteral("btn_Number_5"))->click();
    key(kb, QStringLiteral("btn_Alphabet_q"))->click();
    EXPECT_EQ(target.text(), QStringLiteral("a5qb"));

    key(kb, QStringLiteral("btnDelete"))->click(); // removes the character before the cursor
    EXPECT_EQ(target.text(), QStringLiteral("a5b"));

    target.setSelection(0, 2);
    key(kb, QStringLiteral("btn_Number_7"))->click(); // a selection is replaced
    EXPECT_EQ(target.text(), QStringLiteral("7b"));

    key(kb, QStringLiteral("btnClear"))->click();
    EXPECT_TRUE(target.text().isEmpty());
}

TEST(VirtualKeyboard, ShiftTogglesTheCaseTypedAndShown)
{
    QLineEdit target;
    VirtualKeyboard kb(nullptr, &target);
    QPushButton *shift = key(kb, QStringLiteral("btnShift"));
    QPushButton *q = key(kb, QStringLiteral("btn_Alphabet_q"));
    QPushButton *three = key(kb, QStringLiteral("btn_Number_3"));
    shift->click();
    EXPECT_EQ(q->text(), QStringLiteral("Q"));
    EXPECT_EQ(three->text(), QStringLiteral("3"));
    EXPECT_EQ(q->objectName(), QStringLiteral("btn_Alphabet_q"));
    q->click();
    shift->click();
    EXPECT_EQ(q->text(), QStringLiteral("q"));
    q->click();
    EXPECT_EQ(target.text(), QStringLiteral("Qq"));
}

TEST(VirtualKeyboard, CloseHidesAndTheTargetShowsItBesideItself)
{
    QWidget window;
    window.setGeometry(100, 80, 400, 300);
    auto *target = new QLineEdit(&window);
    target->setGeometry(20, 30, 150, 24);
    window.show();
    VirtualKeyboard kb(&window, target);

    kb.showBesideTarget();
    EXPECT_TRUE(kb.isVisible());
    EXPECT_EQ(kb.pos(), target->mapToGlobal(QPoint(0, 0)) + QPoint(target->width() + 5, 0));
    key(kb, QStringLiteral("btnClose"))->click();
    EXPECT_FALSE(kb.isVisible());
    EXPECT_TRUE(target->text().isEmpty());
    kb.showBesideTarget();
    EXPECT_TRUE(kb.isVisible());
}
