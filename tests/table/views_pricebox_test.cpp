#include "table/PriceBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

using namespace LOZ_SC_Space;

namespace {

// A box as the tickets set it up: two decimals up to 999999.99, holding 8.47.
struct Box
{
    PriceBox box;

    Box()
    {
        box.setDecimals(2);
        box.setRange(0, 999999.99);
        box.setValue(8.47);
        box.resize(120, 24);
        box.show();
        QApplication::processEvents();
    }
    QString shown() const { return box.findChild<QLineEdit *>()->text(); }
    void type(const QString &text)
    {
        box.selectAll();
        QTest::keyClicks(&box, text);
    }
    void loseFocus()
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&box, &out);
    }
    void pressEnter()
    {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&box, &enter);
    }
};

} // namespace

TEST(PriceBox, WhatIsTypedStaysAsTypedAndOnlyAPriceItHoldsIsTaken)
{
    struct Case
    {
        const char *typed;
        bool taken;
        double value;   // entryValue(): 0 for an entry not taken
    } cases[] = {
        {"6.18", true, 6.18},
        {"1308", true, 1308},
        {"1e308", false, 0},       // a plain box drops the "e": 1308
        {"1000000", false, 0},     // beyond the range: not the last value either
        {"8.475", false, 0},       // more decimals than a price has
        {"6.1a", false, 0},
        {"", false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        Box b;
        b.type(QString::fromLatin1(c.typed));
        if (!*c.typed)
            b.box.findChild<QLineEdit *>()->clear();
        EXPECT_EQ(b.shown(), QString::fromLatin1(c.typed));
        EXPECT_EQ(b.box.entryTaken(), c.taken);
        EXPECT_DOUBLE_EQ(b.box.entryValue(), c.value);
        // Leaving the box or pressing Enter puts no other price in it: an
        // entry not taken stays as typed (a taken one shows its decimals).
        b.pressEnter();
        b.loseFocus();
        if (!c.taken)
            EXPECT_EQ(b.shown(), QString::fromLatin1(c.typed));
        EXPECT_EQ(b.box.entryTaken(), c.taken);
        EXPECT_DOUBLE_EQ(b.box.entryValue(), c.value);
        EXPECT_EQ(priceEntryRefusal(&b.box).isEmpty(), c.taken || !*c.typed);
    }

    Box b;
    b.type(QStringLiteral("1e308"));
    EXPECT_EQ(priceEntryRefusal(&b.box), QStringLiteral("委托价格“1e308”无效，请重新输入！"));
    b.type(QStringLiteral("<b>1"));
    EXPECT_EQ(priceEntryRefusal(&b.box), QStringLiteral("委托价格“&lt;b&gt;1”无效，请重新输入！"));
    // A value set by the ticket is taken as before.
    b.box.setValue(8.60);
    EXPECT_TRUE(b.box.entryTaken());
    EXPECT_EQ(b.shown(), QStringLiteral("8.60"));
}

TEST(PriceBox, APriceBeyondTheDaysLimitsIsRefusedWithTheLimitsNamed)
{
    struct Case
    {
        double price, lower, upper;
        QString refusal;
    } cases[] = {
        {1308, 5.06, 6.18, QStringLiteral("委托价格1308.00超出当日涨跌停价格范围（跌停5.06，涨停6.18），请重新输入！")},
        {5.05, 5.06, 6.18, QStringLiteral("委托价格5.05超出当日涨跌停价格范围（跌停5.06，涨停6.18），请重新输入！")},
        {6.18, 5.06, 6.18, QString()},
        {5.06, 5.06, 6.18, QString()},
        {6.18 + 1e-9, 5.06, 6.18, QString()},   // the same price, as doubles carry it
        {7.00, 0, 6.18, QStringLiteral("委托价格7.00超出当日涨跌停价格范围（跌停--，涨停6.18），请重新输入！")},
        {1308, 0, 0, QString()},                 // no limits: nothing to hold it to
        {0, 5.06, 6.18, QString()},              // no price: the ticket's own check
    };
    for (const Case &c : cases)
        EXPECT_EQ(priceRefusal(c.price, 2, c.lower, c.upper), c.refusal) << c.price << " " << c.lower;
}
