#include "table/PriceBox.h"

#include "TypedNumbers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <utility>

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
        // Keys for ASCII; other characters as an input method commits them.
        if (text.toLatin1() == text.toUtf8())
            QTest::keyClicks(&box, text);
        else
            box.lineEdit()->insert(text);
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
        if (!c.taken) {
            EXPECT_EQ(b.shown(), QString::fromLatin1(c.typed));
        }
        EXPECT_EQ(b.box.entryTaken(), c.taken);
        EXPECT_DOUBLE_EQ(b.box.entryValue(), c.value);
        EXPECT_EQ(priceEntryRefusal(&b.box).isEmpty(), c.taken || !*c.typed);
    }

    Box b;
    b.type(QStringLiteral("1e308"));
    EXPECT_EQ(priceEntryRefusal(&b.box), QStringLiteral("委托价格“1e308”无效，请重新输入！"));
    b.type(QStringLiteral("<b>1"));
    EXPECT_EQ(priceEntryRefusal(&b.box), QStringLiteral("委托价格“<b>1”无效，请重新输入！"));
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

TEST(PriceBox, TakesOnlyThePlainFormWhateverTheLocale)
{
    for (const char *name : lantest::kLocales) {
        SCOPED_TRACE(name);
        lantest::LocaleScope scope(name);
        EXPECT_EQ(QLocale().name().left(2), QString::fromLatin1(name).left(2));
        for (const lantest::TypedNumber &c : lantest::kTypedNumbers) {
            SCOPED_TRACE(c.typed);
            Box b;   // 0 to 999999.99
            const QString typed = QString::fromUtf8(c.typed);
            const bool taken = lantest::takes(c, 0, 999999.99);
            b.type(typed);
            EXPECT_EQ(b.shown(), typed) << "kept as typed";
            EXPECT_EQ(b.box.entryTaken(), taken);
            EXPECT_DOUBLE_EQ(b.box.entryValue(), taken ? c.value : 0);
            b.loseFocus();
            if (!taken) {
                EXPECT_EQ(b.shown(), typed);
                EXPECT_EQ(priceEntryRefusal(&b.box), lantest::refusalOf(c, QStringLiteral("委托价格"), 0, 999999.99));
            } else {
                EXPECT_TRUE(priceEntryRefusal(&b.box).isEmpty());
            }
        }

        // A value the desk sets is shown in the plain form too.
        Box b;
        b.box.setValue(12345.06);
        EXPECT_EQ(b.shown(), QStringLiteral("12345.06"));
        EXPECT_TRUE(b.box.entryTaken());

        // A box allowing negatives takes a leading "-", and only that.
        PriceBox offset;
        offset.setDecimals(2);
        offset.setRange(-999.99, 999.99);
        for (const auto &t : {std::make_pair("-1.5", true), std::make_pair("-0", true), std::make_pair("--1", false),
                              std::make_pair("1-", false), std::make_pair("-1,5", false)}) {
            offset.lineEdit()->setText(QString::fromLatin1(t.first));
            EXPECT_EQ(offset.entryTaken(), t.second) << t.first;
        }
        offset.setValue(-0.0);
        EXPECT_EQ(offset.lineEdit()->text(), QStringLiteral("0.00"));

        // A volume box is the same box without decimals.
        PriceBox volume;
        volume.setDecimals(0);
        volume.setRange(0, 99999999);
        struct V
        {
            const char *typed;
            qint64 volume;   // 0: not taken
        } volumes[] = {{"100", 100}, {"99999999", 99999999}, {"100.", 100}, {"100.5", 0}, {"1e3", 0},
                       {"1,000", 0}, {"1.000", 0}, {"-100", 0}, {"100000000", 0}};
        for (const V &v : volumes) {
            volume.lineEdit()->setText(QString::fromLatin1(v.typed));
            EXPECT_EQ(volume.entryVolume(), v.volume) << v.typed;
            EXPECT_EQ(volume.entryTaken(), v.volume > 0) << v.typed;
        }
    }
}

TEST(PriceBox, APanelNamesItsFirstEntryNotTaken)
{
    QWidget panel;
    auto *price = new PriceBox(&panel);
    price->setDecimals(2);
    price->setRange(0, 9999.99);
    price->setValue(5);
    auto *volume = new PriceBox(&panel);
    volume->setDecimals(0);
    volume->setRange(0, 99999999);
    volume->setValue(100);
    auto *hidden = new PriceBox(&panel);
    hidden->hide();
    hidden->lineEdit()->setText(QStringLiteral("1e3"));
    auto *disabled = new PriceBox(&panel);
    disabled->setEnabled(false);
    disabled->lineEdit()->setText(QStringLiteral("1e3"));
    EXPECT_EQ(untakenEntry(&panel), nullptr) << "hidden and disabled boxes are not asked";
    EXPECT_TRUE(panelEntryRefusal(&panel).isEmpty());

    int changes = 0;
    QObject::connect(volume, &PriceBox::entryChanged, [&] { ++changes; });
    volume->lineEdit()->setText(QStringLiteral("1e3"));
    EXPECT_EQ(changes, 1) << "a text not taken is told too";
    EXPECT_EQ(untakenEntry(&panel), volume);
    EXPECT_EQ(panelEntryRefusal(&panel), QStringLiteral("数值“1e3”无效，请重新输入！")) << "a box without a field";
    volume->setField(QStringLiteral("委托数量"));
    EXPECT_EQ(panelEntryRefusal(&panel), QStringLiteral("委托数量“1e3”无效，请重新输入！"));
    EXPECT_DOUBLE_EQ(volume->value(), 100) << "the last value stays behind, never used";
    volume->lineEdit()->clear();
    EXPECT_EQ(panelEntryRefusal(&panel), QStringLiteral("委托数量不能为空，请重新输入！"));
}

// Every refusal names the field; a number the box reads but cannot take
// names the range, or the unit it is finer than; the same in every locale.
TEST(PriceBox, ARefusalNamesTheFieldAndTheRangeOfANumberItCannotTake)
{
    struct Setup
    {
        const char *field;
        int decimals, unitDecimals;
        double lo, hi;
    };
    const Setup interval{"报单间隔", 0, -1, 3, 99999};
    const Setup offset{"报价浮动", 2, -1, -999.99, 999.99};
    const Setup transfer{"转账金额", 3, 2, 0, 9999999999.99};
    struct Case
    {
        const Setup &box;
        const char *typed;
        const char *refusal;   // empty: taken
    } cases[] = {
        {interval, "30", ""},
        {interval, "1", "报单间隔须在3至99999之间，请重新输入！"},
        {interval, "100000", "报单间隔须在3至99999之间，请重新输入！"},
        {interval, "1,0", "报单间隔“1,0”无效，请重新输入！"},
        {interval, "-5", "报单间隔“-5”无效，请重新输入！"},   // no sign where the field has no negatives
        {interval, "+5", "报单间隔“+5”无效，请重新输入！"},
        {interval, "3.5", "报单间隔“3.5”无效，请重新输入！"},
        {interval, "", "报单间隔不能为空，请重新输入！"},
        {offset, "-1.5", ""},
        {offset, "-1000", "报价浮动须在-999.99至999.99之间，请重新输入！"},
        {offset, "--1", "报价浮动“--1”无效，请重新输入！"},
        {transfer, "1000.000", ""},   // the form the amount completes to
        {transfer, "5.010", ""},
        {transfer, "0.001", "转账金额“0.001”须为0.01的整数倍，请重新输入！"},
        {transfer, "5.005", "转账金额“5.005”须为0.01的整数倍，请重新输入！"},
        {transfer, "5.0001", "转账金额“5.0001”无效，请重新输入！"},
        {transfer, "-100", "转账金额“-100”无效，请重新输入！"},
    };
    for (const char *locale : {"C", "de_DE"}) {
        SCOPED_TRACE(locale);
        lantest::LocaleScope scope(locale);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.typed);
            PriceBox box;
            box.setField(QString::fromUtf8(c.box.field));
            box.setDecimals(c.box.decimals);
            box.setUnitDecimals(c.box.unitDecimals);
            box.setRange(c.box.lo, c.box.hi);
            box.lineEdit()->setText(QString::fromUtf8(c.typed));
            EXPECT_EQ(box.entryTaken(), !*c.refusal);
            EXPECT_EQ(box.refusal(), QString::fromUtf8(c.refusal));
            EXPECT_EQ(boxEntryRefusal(&box), QString::fromUtf8(c.refusal));
            EXPECT_EQ(box.lineEdit()->text(), QString::fromUtf8(c.typed)) << "kept as typed";
        }
    }
    // A desk's own name for the field comes first.
    PriceBox box;
    box.setField(QStringLiteral("报单间隔"));
    box.setDecimals(0);
    box.setRange(3, 99999);
    box.lineEdit()->setText(QStringLiteral("1"));
    EXPECT_EQ(entryRefusal(&box, QStringLiteral("下单间隔")), QStringLiteral("下单间隔须在3至99999之间，请重新输入！"));
}

// A quote, a timer or a default offers its price: it lands only in a box
// the user is not typing in, so nothing is written under the cursor.
TEST(PriceBox, AnOfferNeverLandsInABoxTheUserIsTypingIn)
{
    for (const char *locale : {"C", "de_DE"}) {
        SCOPED_TRACE(locale);
        lantest::LocaleScope scope(locale);
        Box b;   // holds 8.47, set by the desk
        b.loseFocus();   // shown alone, it took the focus
        int edits = 0;
        QObject::connect(&b.box, &PriceBox::userEdited, [&] { ++edits; });
        EXPECT_FALSE(b.box.isTypedIn()) << "a value the desk set is no typing";
        EXPECT_TRUE(b.box.offer(8.56));
        EXPECT_EQ(b.shown(), QStringLiteral("8.56"));
        EXPECT_EQ(edits, 0);

        // The user empties the box and types: no quote comes in between.
        b.box.selectAll();
        QTest::keyClick(&b.box, Qt::Key_Backspace);
        EXPECT_EQ(b.shown(), QString());
        EXPECT_TRUE(b.box.isTypedIn());
        EXPECT_FALSE(b.box.offer(8.59));
        QTest::keyClicks(&b.box, QStringLiteral("8.4"));
        EXPECT_FALSE(b.box.offer(8.59));
        EXPECT_EQ(b.shown(), QStringLiteral("8.4")) << "not 8.48.59";
        EXPECT_GT(edits, 0);

        // Leaving the box leaves the user's text: it is not the desk's again.
        b.loseFocus();
        EXPECT_FALSE(b.box.offer(8.59));
        EXPECT_DOUBLE_EQ(b.box.entryValue(), 8.4);

        // The desk takes the box back (a new security): its default comes in.
        b.box.forgetTyping();
        EXPECT_TRUE(b.box.offer(8.59));
        EXPECT_EQ(b.shown(), QStringLiteral("8.59"));

        // A box with the focus is being typed in, even before a key.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(&b.box, &in);
        EXPECT_TRUE(b.box.isTypedIn());
        EXPECT_FALSE(b.box.offer(8.60));
        EXPECT_EQ(b.shown(), QStringLiteral("8.59"));
        // Taken back by the desk while the user is in it (a gear to follow).
        b.box.forgetTyping();
        EXPECT_TRUE(b.box.offer(8.62));
        EXPECT_EQ(b.shown(), QStringLiteral("8.62"));
        b.loseFocus();
        EXPECT_TRUE(b.box.offer(8.60));

        // The desk putting the cursor in the box (after a pick) is no typing:
        // the quote comes in, selected, and the first key replaces it.
        QFocusEvent given(QEvent::FocusIn, Qt::OtherFocusReason);
        QApplication::sendEvent(&b.box, &given);
        EXPECT_FALSE(b.box.isTypedIn());
        b.box.setFocus();
        EXPECT_TRUE(b.box.offer(8.63));
        EXPECT_EQ(b.box.lineEdit()->selectedText(), QStringLiteral("8.63"));
        // Away to a popup and back: still the desk's.
        QFocusEvent away(QEvent::FocusOut, Qt::PopupFocusReason);
        QApplication::sendEvent(&b.box, &away);
        QFocusEvent back(QEvent::FocusIn, Qt::PopupFocusReason);
        QApplication::sendEvent(&b.box, &back);
        EXPECT_FALSE(b.box.isTypedIn());
        b.loseFocus();
        EXPECT_TRUE(b.box.offer(8.60));

        // A step by key is the user's change too.
        b.box.setSingleStep(0.01);
        edits = 0;
        QTest::keyClick(&b.box, Qt::Key_Up);
        EXPECT_EQ(edits, 1);
        b.loseFocus();
        EXPECT_FALSE(b.box.offer(8.70));
        EXPECT_EQ(b.shown(), QStringLiteral("8.61"));
    }
}

// An emptied box steps from nothing: one step up is one lot, one down the
// bottom of the range, by key or arrow, and the desk hears of the change;
// a box with a number steps from it. The stepped text is selected as after
// any step, so digits typed next replace it.
TEST(PriceBox, TheFirstStepFromAnEmptiedBoxIsOneStepFromNothing)
{
    struct Case
    {
        double minimum, value, step;
        int steps;
        const char *shown;
    };
    const Case cases[] = {
        {0, 0, 100, 1, "100"},    // emptied after the desk set 0
        {0, 300, 100, 1, "100"},  // emptied after 300: not 400
        {0, 100, 100, 1, "100"},  // the value it held comes back, announced as a change
        {0, 300, 100, -1, "0"},
        {0, 8.47, 0.01, 1, "0.01"},
        {3, 50, 1, 1, "3"},       // a range above 0 starts at its bottom
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        Box b;
        b.box.setDecimals(c.step < 1 ? 2 : 0);
        b.box.setRange(c.minimum, 999999);
        b.box.setSingleStep(c.step);
        b.box.setValue(c.value);
        int entries = 0, values = 0;
        QObject::connect(&b.box, &PriceBox::entryChanged, [&] { ++entries; });
        QObject::connect(&b.box, QOverload<double>::of(&PriceBox::valueChanged), [&] { ++values; });
        b.box.selectAll();
        QTest::keyClick(&b.box, Qt::Key_Backspace);
        ASSERT_EQ(b.shown(), QString());
        entries = values = 0;
        if (c.steps > 0)
            QTest::keyClick(&b.box, Qt::Key_Up);
        else
            b.box.stepDown();
        EXPECT_EQ(b.shown(), QString::fromLatin1(c.shown));
        EXPECT_EQ(b.box.lineEdit()->selectedText(), QString::fromLatin1(c.shown)) << "selected as after any step";
        EXPECT_TRUE(b.box.entryTaken());
        EXPECT_EQ(entries, 1);
        EXPECT_EQ(values, 1);
        EXPECT_TRUE(b.box.isTypedIn()) << "a step is the user's change";
    }

    // The next step goes on from there.
    Box b;
    b.box.setDecimals(0);
    b.box.setSingleStep(100);
    b.box.setValue(0);
    b.box.selectAll();
    QTest::keyClick(&b.box, Qt::Key_Backspace);
    b.box.stepUp();
    b.box.stepUp();
    EXPECT_EQ(b.shown(), QStringLiteral("200"));
}

// Digits typed after a step replace what the step showed, from an emptied
// box as from a full one: "500" after a step is 500, never 500100, typed
// key by key with the event loop running between the keys.
TEST(PriceBox, DigitsTypedAfterAStepReplaceTheSteppedText)
{
    struct Case
    {
        const char *held;   // empty: emptied by Backspace
        Qt::Key key;
        const char *typed, *shown;
    } cases[] = {
        {"", Qt::Key_Up, "500", "500"},
        {"", Qt::Key_Down, "100", "100"},
        {"300", Qt::Key_Up, "500", "500"},
        {"300", Qt::Key_Down, "100", "100"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.held) + (c.key == Qt::Key_Up ? " up " : " down ") + c.typed);
        Box b;
        b.box.setDecimals(0);
        b.box.setSingleStep(100);
        b.box.setValue(300);
        b.box.setFocus();
        b.box.selectAll();
        if (!*c.held)
            lantest::pressKey(&b.box, Qt::Key_Backspace);
        ASSERT_EQ(b.shown(), QString::fromLatin1(c.held));
        lantest::pressKey(&b.box, c.key);
        lantest::typeByKeys(&b.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(b.shown(), QString::fromLatin1(c.shown));
        EXPECT_EQ(b.box.entryVolume(), QString::fromLatin1(c.shown).toLongLong());
    }
}

// A price box counts its first step from an emptied box from the price its
// desk offers at that moment, by one tick; with no price offered yet the box
// stays empty, and nothing is told as changed.
TEST(PriceBox, AnEmptiedPriceBoxStepsFromThePriceItsDeskOffers)
{
    double offered = 8.47;
    const struct
    {
        double held, offered;
        int steps;
        const char *shown;
    } cases[] = {
        {8.47, 8.47, 1, "8.48"},
        {8.47, 8.47, -1, "8.46"},
        {0, 8.47, -1, "8.46"},      // the key down too, from the bottom of the range it held
        {8.47, 12.30, 1, "12.31"},   // the price now, not the one the box held
        {8.47, 0, 1, ""},            // no quote yet
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        Box b;
        b.box.setValue(c.held);
        b.box.setSingleStep(0.01);
        b.box.setStepOrigin([&offered] { return offered; });
        offered = c.offered;
        int edits = 0;
        QObject::connect(&b.box, &PriceBox::userEdited, [&] { ++edits; });
        b.box.selectAll();
        lantest::pressKey(&b.box, Qt::Key_Backspace);
        edits = 0;
        lantest::pressKey(&b.box, c.steps > 0 ? Qt::Key_Up : Qt::Key_Down);
        EXPECT_EQ(b.shown(), QString::fromLatin1(c.shown));
        EXPECT_EQ(edits, *c.shown ? 1 : 0);
        if (*c.shown) {
            EXPECT_EQ(b.box.lineEdit()->selectedText(), QString::fromLatin1(c.shown));
            b.box.stepUp();   // then from the price shown
            EXPECT_EQ(b.shown(), QString::number(QString::fromLatin1(c.shown).toDouble() + 0.01, 'f', 2));
        }
    }
}
