// The order path of the panel: validation, confirmation, the stock split
// modes, the option split, the cancel buttons and orders from the ladder.
#include "entry_fixture.h"

#include "account/UserData.h"
#include "shell/MsgBoxSeam.h"
#include "shell/WindowManager.h"
#include "table/MyCompleterEdit.h"

#include "TypedNumbers.h"

#include <QCheckBox>
#include <QTest>
#include <QTimer>

using namespace LOZ_SC_Space;
using namespace entrytest;

namespace {

// Adds two shortcuts to the fixture: a stock panel ready to order 600000, and a split rule written
// where the panel looks it up. The tests drive the panel through its buttons, slots or
// insertOrder, then compare what reached the store's recorder with what the seam was asked to
// show.
class EntryOrdersTest : public EntryFixture
{
protected:
    // The quote is in the store before the security is picked, so the pick finds a last price,
    // limits and depth to fill the panel from. The key is set last because it needs a built panel.
    void stockPanel()
    {
        makeStore(ApiType_Stock);
        quote600000();
        makePanel();
        panel->setSecurityKey(QStringLiteral("600000_1"));
    }
    // Replaces the whole rule of class cls in the window manager, so a later call leaves nothing
    // of an earlier one. A volume below base is sent as one ordinary order; with a base of 1000,
    // 900 is not split and 3000 is.
    void enableSplit(int cls, int mode, int base, int upper, int lower, int decreasing)
    {
        FlashInsertSplitParam p;
        p.enabled = true;
        p.mode = mode;
        p.basevol = base;
        p.uppervol = upper;
        p.lowervol = lower;
        p.decreasingvol = decreasing;
        wm->splitParams[cls] = p;
    }
};

// The confirmation is markup: a name the counter gives that holds a tag is
// escaped in it, and so read as written.
TEST_F(EntryOrdersTest, TheConfirmationShowsANameAsWritten)
{
    makeStore(ApiType_Stock);
    // makeStore has already stored a plain name under this key; insert replaces it, and does so
    // before the panel is built and the security picked.
    store->names.insert(QStringLiteral("600000_1"), QStringLiteral("<b>浦发</b>&银行"));
    quote600000();
    makePanel();
    panel->setSecurityKey(QStringLiteral("600000_1"));
    form().doubleSpinBox_insertwid_price->setValue(10.01);
    form().spinBox_insertwid_volumeoriginal->setValue(300);
    form().pushButton_insertwid_buy_limitprice->click();
    ASSERT_EQ(seam.confirms.size(), 1);
    EXPECT_TRUE(seam.confirms[0].startsWith(
        QStringLiteral("证券代码：600000<br>证券名称：&lt;b&gt;浦发&lt;/b&gt;&amp;银行<br>买卖方向：买入")))
        << seam.confirms[0].toStdString();
    // The text is shown as markup, which is why the name must be escaped: the <br> parts have to
    // act as line breaks while the tag inside the name stays visible text.
    EXPECT_EQ(seam.confirmsShown[0], MsgBoxText::Markup);
}

TEST_F(EntryOrdersTest, BuyButtonConfirmsAndSendsTheStockRecord)
{
    stockPanel();
    form().doubleSpinBox_insertwid_price->setValue(10.01);
    form().spinBox_insertwid_volumeoriginal->setValue(300);
    form().pushButton_insertwid_buy_limitprice->click();
    ASSERT_EQ(seam.confirms.size(), 1);
    EXPECT_EQ(seam.confirms[0], QStringLiteral("证券代码：600000<br>证券名称：浦发银行<br>买卖方向：买入<br>报单类别：限价"
                                               "<br>委托价格：10.01<br>委托数量：300"));
    ASSERT_EQ(store->recorder->orders.size(), 1);
    const MIRUKPL::InputOrderBody &o = store->recorder->orders[0].spot;
    EXPECT_EQ(o.ExchangeID, '1');
    EXPECT_STREQ(o.SecurityID, "600000");
    EXPECT_STREQ(o.InvestorID, "100001");
    EXPECT_STREQ(o.ShareholderID, "A001000010");
    EXPECT_EQ(o.Direction, '0');
    EXPECT_DOUBLE_EQ(o.LimitPrice, 10.01);
    EXPECT_EQ(o.VolumeTotalOriginal, 300);
    // The five one-character codes are joined with a closing 0 into a C string, so that one
    // comparison covers them and a failure prints them side by side.
    const char codes[] = {o.OrderPriceType, o.TimeCondition, o.VolumeCondition, o.Operway, o.ForceCloseReason, 0};
    EXPECT_STREQ(codes, "23130");
    EXPECT_EQ(panel->insertRequestID(), 100);

    // A refusal of that very request is shown; others are not.
    panel->slot_RspOrderInsert(QStringLiteral("600000_1"), '0', 0, QStringLiteral("x"), 1, QString(), 100);
    // Each call here spoils one condition for showing a refusal: request 99 instead of 100,
    // another security, then an empty error text. The call above them has error number 0, which is
    // no refusal.
    panel->slot_RspOrderInsert(QStringLiteral("600000_1"), '0', 5, QStringLiteral("x"), 1, QString(), 99);
    panel->slot_RspOrderInsert(QStringLiteral("000001_2"), '0', 5, QStringLiteral("x"), 1, QString(), 100);
    panel->slot_RspOrderInsert(QStringLiteral("600000_1"), '0', 5, QString(), 1, QString(), 100);
    EXPECT_TRUE(seam.infos.isEmpty());
    // The key arrives with a blank on both sides and still matches 600000_1, so the panel must not
    // compare the raw text. The error number and the text are both put into the message.
    panel->slot_RspOrderInsert(QStringLiteral(" 600000_1 "), '0', 11001, QStringLiteral("资金不足"), 1, QString(), 100);
    EXPECT_EQ(infoTexts(), QStringList{QStringLiteral("报单错误原因：<br>[#11001]资金不足")});

    // Declined: nothing more is sent.
    seam.confirmAnswer = QMessageBox::No;
    // -999 is the result when no order was sent. The recorder still holds the one order from the
    // button click, which shows that the declined order did not reach it.
    EXPECT_EQ(panel->insertOrder(0, 10.01, 100, false), -999);
    EXPECT_EQ(store->recorder->orders.size(), 1);
}


// The confirmation names the price sent, every digit of it, where six
// significant digits would name another (1234.57 for 1234.567, 123.457 for
// 123.4567); a price exact in fewer digits reads as it did ("10").
TEST_F(EntryOrdersTest, TheConfirmationNamesThePriceSent)
{
    makeStore(ApiType_Stock);
    const struct
    {
        const char *id;
        double tick, price;
        const char *named;
    } cases[] = {
        {"510100", 0.001, 1234.567, "1234.567"},
        {"510200", 0.0001, 123.4567, "123.4567"},
        {"510300", 0.0001, 0.1234, "0.1234"},
        {"600300", 0.01, 10.00, "10"},
    };
    // Answering No ends each case at the confirmation, so the text can be checked while the
    // recorder stays empty through the loop.
    seam.confirmAnswer = QMessageBox::No;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.named);
        const QString key = QString::fromLatin1(c.id) + QStringLiteral("_1");
        store->securities.insert(key, spotSecurity(c.id, '1', c.tick));
        store->names.insert(key, QStringLiteral("测试证券"));
        // A new panel for each case, so no price, decimals or security of the case before carries
        // over. The security and its name are already in the store when the key is set.
        makePanel();
        panel->setSecurityKey(key);
        form().doubleSpinBox_insertwid_price->setValue(c.price);
        form().spinBox_insertwid_volumeoriginal->setValue(100);
        seam.confirms.clear();
        form().pushButton_insertwid_buy_limitprice->click();
        // The <br> on both sides pins the whole figure: "10" would not match a text that says
        // "10.00". value(0) gives an empty string when no confirmation came, so the check fails
        // without reading past the list.
        EXPECT_TRUE(seam.confirms.value(0).contains(QStringLiteral("<br>委托价格：%1<br>").arg(QLatin1String(c.named))))
            << seam.confirms.value(0).toStdString();
        EXPECT_TRUE(store->recorder->orders.isEmpty());
    }
}
TEST_F(EntryOrdersTest, ACodeTypedOverTheSecurityLeavesNoneAndTheButtonsSendNothing)
{
    stockPanel();
    store->money = 10000;
    store->addRevocable(QStringLiteral("600000_1"), QStringLiteral("10.0000"), "11", 300, true);
    panel->slot_UpdateOrderTrade();
    panel->vUpdateMaxBuyVolume();
    // The maximum and the level-one holder count are checked while the security is still picked.
    // Without this, the "-" and the 0 expected after the typing could be met by a panel that had
    // shown nothing at all.
    ASSERT_EQ(form().label_insertwid_maxbuy->text(), QStringLiteral("900"));
    ASSERT_EQ(store->lev1Holders(QStringLiteral("600000_1")), 1);

    // 999999 typed in the code box: nothing of 600000 stays.
    QTest::keyClicks(panel->completerEdit(), QStringLiteral("999999"));
    // An empty key is the panel's state for "no security". Everything drawn from the old one has
    // to go with it: name, prices, both maximums, ladder rows, own orders and the hold on its
    // market data, which falls from 1 to 0.
    EXPECT_TRUE(panel->getSecurityKey().isEmpty());
    EXPECT_EQ(form().label_insertwid_securityname_sc->text(), QStringLiteral("-"));
    EXPECT_EQ(form().label_insertwid_md_lastprice->text(), QStringLiteral("--"));
    EXPECT_EQ(form().label_insertwid_maxbuy->text(), QStringLiteral("-"));
    EXPECT_EQ(form().label_insertwid_maxsell->text(), QStringLiteral("-"));
    EXPECT_EQ(form().doubleSpinBox_insertwid_price->value(), 0);
    EXPECT_EQ(panel->ladderModel()->rowCount(), 0);
    EXPECT_EQ(store->lev1Holders(QStringLiteral("600000_1")), 0);
    EXPECT_TRUE(panel->ownBuyOrders().isEmpty());

    // Both order buttons refuse; the cancel buttons find no order of it.
    wm->isCancelOrderConfirm = false;
    // Price and volume are made valid again, so the missing security is the one thing left for the
    // two order buttons to refuse.
    form().doubleSpinBox_insertwid_price->setValue(10.01);
    form().spinBox_insertwid_volumeoriginal->setValue(300);
    form().pushButton_insertwid_buy_limitprice->click();
    form().pushButton_insertwid_sell_limitprice->click();
    panel->on_pushButton_insertwid_cancelAll_clicked();
    EXPECT_EQ(infoTexts(), (QStringList{QStringLiteral("当前证券代码无效，请重新输入"),
                                        QStringLiteral("当前证券代码无效，请重新输入"),
                                        QStringLiteral("不存在有效的可撤委托")}));
    EXPECT_TRUE(seam.confirms.isEmpty());
    EXPECT_TRUE(store->recorder->orders.isEmpty());
    EXPECT_TRUE(store->recorder->cancelledSysIDs.isEmpty());

    // Picked again, the panel is whole.
    panel->setSecurityKey(QStringLiteral("600000_1"));
    // The price has to be set again after the pick, while the volume is left alone; that the order
    // goes out shows the panel still has a volume it can use.
    form().doubleSpinBox_insertwid_price->setValue(10.01);
    form().pushButton_insertwid_buy_limitprice->click();
    ASSERT_EQ(store->recorder->orders.size(), 1);
    EXPECT_STREQ(store->recorder->orders[0].spot.SecurityID, "600000");
}

TEST_F(EntryOrdersTest, ValidationTexts)
{
    stockPanel();
    struct Case
    {
        const char *key;
        double price;
        int volume;
        QString text;
    };
    // One fault in each row. 000001 trades in Shenzhen, for which the fixture sets no shareholder;
    // the other two rows use 600000, whose shareholder exists, with a price of 0 and then a volume
    // of 0.
    const Case cases[] = {
        {"000001_2", 10, 100, QStringLiteral("[闪电下单报单异常]深圳股东账号不存在")},
        {"600000_1", 0, 100, QStringLiteral("[闪电下单报单异常]无效的委托价格")},
        {"600000_1", 10, 0, QStringLiteral("[闪电下单报单异常]无效的委托数量")},
    };
    for (const Case &c : cases) {
        seam.infos.clear();
        panel->setSecurityKey(QString::fromLatin1(c.key));
        EXPECT_EQ(panel->insertOrder(0, c.price, c.volume, false), -999) << c.key;
        EXPECT_EQ(infoTexts(), QStringList{c.text}) << c.key;
    }
    EXPECT_TRUE(store->recorder->orders.isEmpty());

    // Monitor-only mode stops before anything else.
    wm->isDisableTrade = true;
    // 600000 is still picked from the last case, and price and volume are good, so the order would
    // otherwise pass. The single message shows that the mode check ends the call before a second
    // text can appear.
    seam.infos.clear();
    EXPECT_EQ(panel->insertOrder(0, 10, 100, true), -999);
    EXPECT_EQ(seam.infos.size(), 1);
    EXPECT_TRUE(seam.infos[0].text.startsWith(QStringLiteral("当前为监控版")));
}

TEST_F(EntryOrdersTest, StockSplitModesSendExactlyTheirSlices)
{
    stockPanel();
    struct Case
    {
        int mode, volume, upper, lower, decreasing;
        QVector<int> slices;
        const char *modeText;
    };
    // Fixed slices: 10500 gives three of 3000 and a rest of 1500, while 9000 divides evenly and
    // leaves no empty slice behind. Decreasing by 1000 from 3000 gives 3000, 2000, 1000; the next
    // step would be 0, yet 1000 is sent again, and the last slice takes the remaining 3000, which
    // makes 10000. In the last row 3000 lies above the base but below the upper bound of 5000, so
    // it is a split of one slice.
    const Case cases[] = {
        {0, 10500, 3000, 3000, 100, {3000, 3000, 3000, 1500}, "固定数量"},
        {0, 9000, 3000, 3000, 100, {3000, 3000, 3000}, "固定数量"},
        {1, 10000, 3000, 3000, 1000, {3000, 2000, 1000, 1000, 3000}, "数量递减"},
        {0, 3000, 5000, 5000, 100, {3000}, "固定数量"},
    };
    for (const Case &c : cases) {
        // The recorder and the seam add to their lists, so both are emptied for each case;
        // otherwise the slices of the case before would stand in front.
        store->recorder->orders.clear();
        seam.confirms.clear();
        enableSplit(0, c.mode, 1000, c.upper, c.lower, c.decreasing);
        EXPECT_EQ(panel->insertOrder(0, 10.00, c.volume, true), 0);
        EXPECT_EQ(store->recorder->volumes(), c.slices) << c.volume;
        // One question covers the whole split, however many slices follow, and the count it
        // announces must equal the number of orders that really go out.
        ASSERT_EQ(seam.confirms.size(), 1);
        EXPECT_TRUE(seam.confirms[0].endsWith(QStringLiteral("<br>拆单方式：") + QString::fromUtf8(c.modeText) +
                                              QStringLiteral("<br>预估拆单笔数：") + QString::number(c.slices.size()) +
                                              QStringLiteral("<br>")))
            << seam.confirms[0].toStdString();
    }
    // Below the base volume: one ordinary order with the ordinary text.
    store->recorder->orders.clear();
    seam.confirms.clear();
    // The rule of the last case is still in force, with its base of 1000. 900 falls under it, so
    // both the slices and the split lines of the text disappear.
    EXPECT_EQ(panel->insertOrder(0, 10.00, 900, true), 0);
    EXPECT_EQ(store->recorder->volumes(), QVector<int>{900});
    EXPECT_FALSE(seam.confirms[0].contains(QStringLiteral("拆单方式")));
}

TEST_F(EntryOrdersTest, RandomSplitSlicesAreWholeLotsAndNeverEmpty)
{
    stockPanel();
    // A lower bound below one lot draws 0 lots, raised to the floor.
    enableSplit(0, 2, 1000, 300, 50, 100);
    EXPECT_EQ(panel->insertOrder(0, 10.00, 5000, true), 0);
    const QVector<int> v = store->recorder->volumes();
    ASSERT_GE(v.size(), 2);
    int sum = 0;
    for (int i = 0; i < v.size(); ++i) {
        sum += v[i];
        EXPECT_GE(v[i], 1);
        // The last slice is left out of the lot and range checks because it carries whatever
        // remains; for it the test asks for no more than 1 share. The slices before it must be
        // 100, 200 or 300.
        if (i + 1 < v.size()) {
            EXPECT_GE(v[i], 100);
            EXPECT_LE(v[i], 300);
            EXPECT_EQ(v[i] % 100, 0);
        }
    }
    EXPECT_EQ(sum, 5000);

    // The cutter on its own: a floor of 0 still gives slices of at least 1.
    StockSplitRule rule;
    rule.mode = 2;
    rule.uppervol = 5;
    rule.lowervol = 1;
    rule.floor = 0;
    rule.unit = 100;
    // The draw is a function handed in, here fixed at 0 to force the worst case. A slice of 0
    // would leave the 12 unchanged and the cutting would make no progress, so each slice has to
    // take at least 1.
    const QVector<int> tiny = cutStockSplitSlices(12, rule, [] { return 0; });
    int total = 0;
    for (int s : tiny) {
        EXPECT_GE(s, 1);
        total += s;
    }
    EXPECT_EQ(total, 12);
}

TEST_F(EntryOrdersTest, SplitStopsAtTheFirstRefusedSliceAndSaysHowFarItGot)
{
    stockPanel();
    enableSplit(0, 0, 1000, 3000, 3000, 100);
    // The recorder counts from 0: order 0 is accepted and order 1, the second slice, is refused.
    // 12000 in slices of 3000 makes four, so the message reports one sent and three unsent, the
    // refused one among them.
    store->recorder->refuseFromOrder = 1;
    // The result is 0 although the split broke off, because the first slice went out. A caller
    // learns of the unsent rest from the message, not from the return value.
    EXPECT_EQ(panel->insertOrder(0, 10.00, 12000, true), 0);
    EXPECT_EQ(store->recorder->volumes(), QVector<int>{3000});
    EXPECT_EQ(infoTexts(), QStringList{QStringLiteral("自动拆单第2笔发送失败：报单本地发送失败<br>已发送1笔，未发送3笔")});
}

TEST_F(EntryOrdersTest, CancelLastTakesTheNumericallyNewestOrder)
{
    stockPanel();
    wm->isCancelOrderConfirm = false;
    panel->on_pushButton_insertwid_cancelLast_clicked();
    EXPECT_EQ(infoTexts(), QStringList{QStringLiteral("不存在有效的可撤委托")});
    // System numbers are text, and as text "9" sorts after "10". The pair is chosen so that a
    // plain string comparison would cancel the wrong order.
    store->addRevocable(QStringLiteral("600000_1"), QStringLiteral("10.0000"), "9", 100, true);
    store->addRevocable(QStringLiteral("600000_1"), QStringLiteral("10.0100"), "10", 100, false);
    // The panel takes up the two new orders on this slot; the call before they were added found
    // nothing to cancel.
    panel->slot_UpdateOrderTrade();
    panel->on_pushButton_insertwid_cancelLast_clicked();
    EXPECT_EQ(store->recorder->cancelledSysIDs, QStringList{QStringLiteral("10")});

    store->recorder->cancelledSysIDs.clear();
    wm->isCancelOrderConfirm = true;
    panel->on_pushButton_insertwid_cancelAll_clicked();
    EXPECT_EQ(seam.confirms.last(), QStringLiteral("是否确认撤该证券的所有报单？"));
    // Both sides go, the buy "9" and the sell "10", in numeric order, after one question for the
    // whole set.
    EXPECT_EQ(store->recorder->cancelledSysIDs, (QStringList{"9", "10"}));
}

TEST_F(EntryOrdersTest, LadderClicksOrderAtALevelAndDoubleClicksCancel)
{
    stockPanel();
    // With the order question off, a click on a market column sends at once. Each order count
    // below then depends on which cell was clicked, not on an answer.
    wm->isInsertOrderConfirm = false;
    form().spinBox_insertwid_volumeoriginal->setValue(200);
    QStandardItemModel *m = panel->ladderModel();
    // The price cell only copies the price.
    panel->slot_MDTable_clicked(m->index(3, 2));
    EXPECT_DOUBLE_EQ(form().doubleSpinBox_insertwid_price->value(), 10.02);
    EXPECT_TRUE(store->recorder->orders.isEmpty());
    // Own-order columns copy the price and send nothing; the summary row does nothing.
    panel->slot_MDTable_clicked(m->index(1, 0));
    EXPECT_DOUBLE_EQ(form().doubleSpinBox_insertwid_price->value(), 10.04);
    // Row 10 lies under the ten price rows and has no price of its own, so even its market column
    // must not send an order.
    panel->slot_MDTable_clicked(m->index(10, 1));
    EXPECT_TRUE(store->recorder->orders.isEmpty());
    // Market columns: a buy at an ask level, a sell at a bid level.
    panel->slot_MDTable_clicked(m->index(4, 1));
    // Column 1 next to an ask buys at that ask, 10.01 in row 4; column 3 next to a bid sells at
    // that bid, 9.99 in row 6. The price comes from the clicked row, not from the price box.
    panel->slot_MDTable_clicked(m->index(6, 3));
    ASSERT_EQ(store->recorder->orders.size(), 2);
    EXPECT_EQ(store->recorder->orders[0].spot.Direction, '0');
    EXPECT_DOUBLE_EQ(store->recorder->orders[0].spot.LimitPrice, 10.01);
    EXPECT_EQ(store->recorder->orders[1].spot.Direction, '1');
    EXPECT_DOUBLE_EQ(store->recorder->orders[1].spot.LimitPrice, 9.99);
    EXPECT_EQ(m->item(4, 1)->background().color(), QColor(228, 90, 43));
    // The clicked cell is coloured at first and returns to its normal shade later. The waiting
    // comparison lets events run for up to two seconds so that this can happen; the cell in row 6,
    // clicked right after, is then back as well.
    QTRY_COMPARE_WITH_TIMEOUT(m->item(4, 1)->background().color(), QColor(255, 230, 230), 2000);
    EXPECT_EQ(m->item(6, 3)->background().color(), QColor(230, 255, 230));

    // Double click on the summary row's own-buy cell cancels every own buy order.
    store->addRevocable(QStringLiteral("600000_1"), QStringLiteral("10.0000"), "21", 100, true);
    store->addRevocable(QStringLiteral("600000_1"), QStringLiteral("9.9900"), "22", 100, true);
    panel->slot_UpdateOrderTrade();
    wm->isCancelOrderConfirm = false;
    // A double click on a price cell cancels nothing even with own orders present. The summary
    // cell of column 0 then takes both buys, though they stand at different prices, 10.00 and
    // 9.99.
    panel->slot_MDTable_doubleclicked(m->index(2, 2));
    EXPECT_TRUE(store->recorder->cancelledSysIDs.isEmpty());
    panel->slot_MDTable_doubleclicked(m->index(10, 0));
    EXPECT_EQ(store->recorder->cancelledSysIDs, (QStringList{"21", "22"}));
}

TEST_F(EntryOrdersTest, APriceTheBoxCannotTakeOrBeyondTheLimitsIsRefusedAsTypedBeforeTheConfirmation)
{
    // 600000 trades between 8.91 and 10.89 today.
    struct Case
    {
        const char *typed;
        QString refusal;
    } cases[] = {
        {"1e308", QStringLiteral("[闪电下单报单异常]委托价格“1e308”无效，请重新输入！")},
        {"10.999", QStringLiteral("[闪电下单报单异常]委托价格“10.999”无效，请重新输入！")},
        {"10.90", QStringLiteral("[闪电下单报单异常]委托价格10.90超出当日涨跌停价格范围（跌停8.91，涨停10.89），请重新输入！")},
        {"8.9", QStringLiteral("[闪电下单报单异常]委托价格8.90超出当日涨跌停价格范围（跌停8.91，涨停10.89），请重新输入！")},
    };
    for (const ApiType kind : {ApiType_Stock, ApiType_Credit}) {
        SCOPED_TRACE(int(kind));
        makeStore(kind);
        quote600000();
        makePanel();
        panel->setSecurityKey(QStringLiteral("600000_1"));
        form().spinBox_insertwid_volumeoriginal->setValue(100);
        PriceBox *box = form().doubleSpinBox_insertwid_price;
        for (const Case &c : cases) {
            SCOPED_TRACE(c.typed);
            seam.infos.clear();
            // Selecting the old text first makes the keys replace it; otherwise the new digits
            // would be added to the refused text of the case before.
            box->selectAll();
            lantest::typeByKeys(box, QString::fromLatin1(c.typed));
            form().pushButton_insertwid_buy_limitprice->click();
            EXPECT_EQ(infoTexts(), QStringList{c.refusal});
            EXPECT_TRUE(seam.confirms.isEmpty());
            EXPECT_EQ(box->text(), QString::fromLatin1(c.typed)) << "the box keeps what was typed";
        }
        EXPECT_TRUE(store->recorder->orders.isEmpty());
        // The limit itself goes on to the confirmation and out.
        box->selectAll();
        lantest::typeByKeys(box, QStringLiteral("10.89"));
        form().pushButton_insertwid_buy_limitprice->click();
        EXPECT_EQ(seam.confirms.size(), 1);
        ASSERT_EQ(store->recorder->orders.size(), 1);
        EXPECT_DOUBLE_EQ(store->recorder->orders[0].spot.LimitPrice, 10.89);
        // A market price type is not held to the limits.
        seam.confirms.clear();
        // The same 10.90 that was refused above as a limit price now passes, with its own
        // confirmation and a second recorded order.
        form().comboBox_insertwid_orderpricetype->setCurrentIndex(1);
        box->selectAll();
        lantest::typeByKeys(box, QStringLiteral("10.90"));
        form().pushButton_insertwid_buy_limitprice->click();
        EXPECT_EQ(seam.confirms.size(), 1);
        EXPECT_EQ(store->recorder->orders.size(), 2);
        seam.confirms.clear();
        // The panel is dropped before the data manager, in the order TearDown uses, so the next
        // round builds its store and panel from nothing.
        panel.reset();
        UserDataManager::deleteInstance();
    }
}

// Every text of the table, typed into the price box in every locale: a
// number the box takes goes out at that price when within the day's limits
// (8.91 to 10.89), and the maximum buy follows it; any other text is refused
// as typed, nothing reaches the counter and the maximum shows nothing.
TEST_F(EntryOrdersTest, ATypedPriceGoesOutAsShownOrIsRefusedAsTypedInEveryLocale)
{
    for (const char *name : lantest::kLocales) {
        SCOPED_TRACE(name);
        // The locale is set before the panel is built, so its boxes are created under it, and is
        // put back at the end of the round, after the panel has gone.
        lantest::LocaleScope scope(name);
        stockPanel();
        form().spinBox_insertwid_volumeoriginal->setValue(100);
        PriceBox *box = form().doubleSpinBox_insertwid_price;
        for (const lantest::TypedNumber &c : lantest::kTypedNumbers) {
            SCOPED_TRACE(c.typed);
            const QString typed = QString::fromUtf8(c.typed);
            const bool taken = lantest::takes(c, 0, box->maximum());
            // The small tolerance lets 8.91 and 10.89 count as inside the range even when their
            // binary values differ in the last digits.
            const bool within = taken && c.value >= 8.91 - 1e-9 && c.value <= 10.89 + 1e-9;
            seam.infos.clear();
            seam.confirms.clear();
            // The recorder is not emptied between texts, so the count before the click is kept and
            // each text is judged by whether it adds exactly one order.
            const int sent = store->recorder->orders.size();
            lantest::enterText(box, typed);
            EXPECT_EQ(box->text(), typed);
            if (!taken) {
                EXPECT_EQ(form().label_insertwid_maxbuy->text(), QString()) << "no figure for a price not taken";
            } else if (c.value > 0) {
                EXPECT_NE(form().label_insertwid_maxbuy->text(), QString());
            }
            form().pushButton_insertwid_buy_limitprice->click();
            if (within) {
                EXPECT_TRUE(infoTexts().isEmpty());
                EXPECT_EQ(seam.confirms.size(), 1);
                ASSERT_EQ(store->recorder->orders.size(), sent + 1);
                EXPECT_DOUBLE_EQ(store->recorder->orders.last().spot.LimitPrice, c.value);
                continue;
            }
            EXPECT_TRUE(seam.confirms.isEmpty());
            EXPECT_EQ(store->recorder->orders.size(), sent);
            ASSERT_EQ(infoTexts().size(), 1);
            // Two kinds of refusal are told apart here. A text the box does not take is quoted in
            // the message; a number it takes, such as one above 10.89, is refused for its value,
            // and so its message has no opening quotation mark.
            if (!taken)
                EXPECT_EQ(infoTexts()[0], QStringLiteral("[闪电下单报单异常]") +
                                              lantest::refusalOf(c, QStringLiteral("委托价格"), 0, box->maximum()));
            else
                EXPECT_FALSE(infoTexts()[0].contains(QStringLiteral("“"))) << "a price taken is no typing fault";
            EXPECT_EQ(box->text(), typed) << "the box keeps what was typed";
        }
        // After a text not taken, a price taken brings the figure back.
        box->selectAll();
        lantest::typeByKeys(box, QStringLiteral("1e3"));
        EXPECT_EQ(form().label_insertwid_maxbuy->text(), QString());
        box->selectAll();
        lantest::typeByKeys(box, QStringLiteral("10.00"));
        EXPECT_NE(form().label_insertwid_maxbuy->text(), QString());

        // A volume is refused as typed too (a sign pasted).
        seam.infos.clear();
        PriceBox *volume = form().spinBox_insertwid_volumeoriginal;
        // The price box still holds a good 10.00, so the volume is the cause of each refusal.
        // Messages pile up over the four texts, which is why the last one is compared.
        for (const char *v : {"1e3", "1,000", "100.5", "-100"}) {
            lantest::enterText(volume, QString::fromLatin1(v));
            EXPECT_EQ(volume->text(), QString::fromLatin1(v));
            const int sent = store->recorder->orders.size();
            form().pushButton_insertwid_buy_limitprice->click();
            EXPECT_EQ(store->recorder->orders.size(), sent) << v;
            EXPECT_EQ(infoTexts().value(infoTexts().size() - 1),
                      QStringLiteral("[闪电下单报单异常]委托数量“%1”无效，请重新输入！").arg(QString::fromLatin1(v)));
        }
        panel.reset();
        UserDataManager::deleteInstance();
    }
}

TEST_F(EntryOrdersTest, DefaultPriceGears)
{
    stockPanel();
    struct Case
    {
        int gear;
        int limitFlag;
        double expected;
    };
    // Gear 1 gives the upper limit and 12 the lower, 6 the best ask, 7 the best bid and 11 the
    // fifth bid. With limitFlag 0 gear 12 falls back to the last price, 10.00 instead of 8.91.
    // Picking the same security again is enough to have the price set anew.
    for (const Case &c : {Case{0, 1, 10.00}, Case{1, 1, 10.89}, Case{6, 1, 10.01}, Case{7, 1, 10.00},
                          Case{11, 1, 9.96}, Case{12, 1, 8.91}, Case{12, 0, 10.00}}) {
        wm->DefaultPriceGear_FlashInsert_SC = c.gear;
        store->securities[QStringLiteral("600000_1")].furtherInteger = c.limitFlag;
        panel->setSecurityKey(QStringLiteral("600000_1"));
        EXPECT_DOUBLE_EQ(form().doubleSpinBox_insertwid_price->value(), c.expected) << c.gear;
    }
    // Without force a valid price stays.
    wm->DefaultPriceGear_FlashInsert_SC = 2;
    // The box holds 10.00 from the last case. The new gear is ignored without force, and the slot
    // then applies it: gear 2 is the fifth ask, 10.05.
    panel->applyDefaultPrice(false);
    EXPECT_DOUBLE_EQ(form().doubleSpinBox_insertwid_price->value(), 10.00);
    panel->slot_FIDefaultPriceChanged();
    EXPECT_DOUBLE_EQ(form().doubleSpinBox_insertwid_price->value(), 10.05);
}

} // namespace
