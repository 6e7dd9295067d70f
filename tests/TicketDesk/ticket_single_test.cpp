// The single order ticket on a test store: selecting securities, the record
// the host reads, the maximum-volume estimate and its requests, the credit
// variant's direction types and quota type, and the insert checks.
#include "ticket_fixture.h"

#include "shell/WindowManager.h"
#include "table/MyCompleterEdit.h"

#include "TypedNumbers.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <QCheckBox>

using namespace LOZ_SC_Space;
using namespace tickettest;

namespace {

class SingleTicketTest : public TicketFixture
{
protected:
    std::unique_ptr<SingleOrderInsertWid> ticket;
    void destroyTickets() override { ticket.reset(); }

    SingleOrderInsertWid *make(ApiType kind, const std::function<void(SingleOrderInsertWid *)> &configure = {})
    {
        if (!store)
            makeStore(kind);
        if (kind == ApiType_Credit)
            ticket = std::make_unique<SingleOrderInsertWidKplCredit>(accountID(), 18, &host);
        else
            ticket = std::make_unique<SingleOrderInsertWidKplStock>(accountID(), 18, &host);
        ticket->setStrategyTypeText(QStringLiteral("算法"));
        ticket->setBuyPriceGearList({6, 7, 0, 15, 21});
        ticket->setSellPriceGearList({7, 6, 0, 15, 21});
        if (configure)
            configure(ticket.get());
        ticket->initContent();
        return ticket.get();
    }
    Ui_SingleOrderInsertWid &ui() { return ticket->form(); }
    void tick() { QMetaObject::invokeMethod(ticket.get(), "slot_timeout_reqinquirymaxordervolume"); }
    int volume() { return ui().spinBox_singleOI_VolumeOriginal->value(); }
    QString display() { return ui().lineEdit_singleOI_MaxVolume->text(); }
};

TEST_F(SingleTicketTest, OnlyAWholeSecurityKeySelectsASecurity)
{
    make(ApiType_Stock);
    QSignalSpy selected(ticket.get(), &ISubModuleWidSingleOrderInsert::signalSingleOrderSecChanged);
    ticket->setSecurityKeyText(QStringLiteral("600000_1"));
    EXPECT_EQ(ticket->currentSecurityKey(), QStringLiteral("600000_1"));
    EXPECT_EQ(ticket->securityEdit()->text(), QStringLiteral("600000"));
    EXPECT_EQ(ui().label_singleOI_SecurityName->text(), QStringLiteral("浦发银行"));
    EXPECT_EQ(store->lev1Holders(QStringLiteral("600000_1")), 1);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).toString(), QStringLiteral("600000_1"));
    // The volume starts at the larger of unit and minimum, stepping by the unit.
    EXPECT_EQ(volume(), 100);
    EXPECT_EQ(ui().spinBox_singleOI_VolumeOriginal->singleStep(), 100);
    EXPECT_EQ(ui().label_singleOI_BuyCustomPrice_Unit->text(), QStringLiteral("元"));

    for (const char *key : {"600000", "600000_12", "6000_1", "a_b_c", "600036_"}) {
        SCOPED_TRACE(key);
        ticket->setSecurityKeyText(QString::fromLatin1(key));
        EXPECT_EQ(ticket->currentSecurityKey(), QStringLiteral("600000_1"));
        EXPECT_EQ(ticket->securityEdit()->text(), QStringLiteral("600000"));
        EXPECT_EQ(selected.count(), 1);
    }

    // Another security: the first one's quotes are released before the next's are taken.
    ticket->setSecurityKeyText(QStringLiteral("600036_1"));
    EXPECT_EQ(store->lev1Holders(QStringLiteral("600000_1")), 0);
    EXPECT_EQ(store->lev1Holders(QStringLiteral("600036_1")), 1);
    EXPECT_EQ(volume(), 200);
    // An unknown key clears the ticket and says nothing.
    emit ticket->securityEdit()->signalTextComplete(QStringLiteral("688999_1"));
    EXPECT_TRUE(ticket->currentSecurityKey().isEmpty());
    EXPECT_TRUE(ui().label_singleOI_SecurityName->text().isEmpty());
    EXPECT_EQ(store->lev1Holders(QStringLiteral("600036_1")), 0);
    EXPECT_EQ(selected.count(), 2);
    emit ticket->securityEdit()->signalTextComplete(QStringLiteral("60"));
    EXPECT_EQ(ui().label_singleOI_SecurityName->text(), QStringLiteral("找不到该代码！"));

    ticket->setSecurityKeyText(QStringLiteral("600000_1"));
    ticket.reset();
    EXPECT_EQ(store->lev1Holders(QStringLiteral("600000_1")), 0);
}

TEST_F(SingleTicketTest, TheRecordCarriesTheInputTheHostAskedFor)
{
    struct Case
    {
        const char *what;
        bool monitor, scheduled, limits;
        int start, end;
    };
    const Case cases[] = {
        {"monitor window", true, false, true, 34200000, 53820000},
        {"scheduled time", false, true, true, 34200000, 34200000},
        {"both: the scheduled time wins", true, true, true, 34200000, 34200000},
        {"neither", false, false, false, -1, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        make(ApiType_Stock, [&](SingleOrderInsertWid *t) {
            t->setShowMonitorTime(c.monitor);
            t->setShowScheduledTime(c.scheduled);
            t->setShowUpperLowerLimit(c.limits);
        });
        ticket->setSecurityKeyText(QStringLiteral("600000_1"));
        if (c.limits)
            ui().checkBox_singleOI_UpperLimit->setChecked(false);
        const std::unique_ptr<SingleOrderParamField> p = ticket->getSingleOrderParam();
        EXPECT_EQ(p->StartTime, c.start);
        EXPECT_EQ(p->EndTime, c.end);
        EXPECT_EQ(p->NoSellAtLimitUp, !c.limits);
        EXPECT_TRUE(p->NoBuyAtLimitDown);
        EXPECT_EQ(p->SecurityID, QStringLiteral("600000"));
        EXPECT_EQ(p->ExchangeID, '1');
        EXPECT_EQ(p->DisplayText, QStringLiteral("600000_浦发银行"));
        EXPECT_EQ(p->Direction, '0');
        EXPECT_EQ(p->PriceGear, 6);
        EXPECT_EQ(p->FloatType, 1);
        EXPECT_EQ(p->Volume, 100);
    }

    // A sell floating three ticks down; the buy side's inputs do not count.
    make(ApiType_Stock);
    QSignalSpy sides(ticket.get(), &ISubModuleWidSingleOrderInsert::signalSingleOrderBOIChanged);
    ui().spinBox_singleOI_BuyFloat_Tick->setValue(9);
    ui().pushButton_singleOI_dir_sell->click();
    EXPECT_EQ(ticket->getDirection(), 2);
    EXPECT_EQ(sides.count(), 1);
    EXPECT_EQ(ui().pushButton_singleOI_bottom_Insert->text(), QStringLiteral("算法卖出"));
    EXPECT_EQ(ui().pushButton_singleOI_bottom_Insert->property("direction").toString(), QStringLiteral("sell"));
    EXPECT_EQ(ui().label_singleOI_MaxVolume->text(), QStringLiteral("参考可卖"));
    EXPECT_EQ(ui().pushButton_singleOI_SellFloat_PN->text(), QStringLiteral("向下"));
    ui().spinBox_singleOI_SellFloat_Tick->setValue(3);
    std::unique_ptr<SingleOrderParamField> p = ticket->getSingleOrderParam();
    EXPECT_EQ(p->Direction, '1');
    EXPECT_EQ(p->PriceGear, 7);
    EXPECT_EQ(p->FloatType, 1);
    EXPECT_EQ(p->FloatValue, -3);
    // Percent up 1.5: the unit switch clears the value first.
    ui().pushButton_singleOI_SellFloat_PN->click();
    ui().pushButton_singleOI_SellFloat_Unit->click();
    EXPECT_EQ(ui().pushButton_singleOI_SellFloat_Unit->text(), QStringLiteral("%"));
    EXPECT_EQ(ui().spinBox_singleOI_SellFloat_Tick->value(), 0);
    ui().doubleSpinBox_singleOI_SellFloat_Percentage->setValue(1.5);
    p = ticket->getSingleOrderParam();
    EXPECT_EQ(p->FloatType, 2);
    EXPECT_DOUBLE_EQ(p->FloatValue, 1.5);
    // Gear 15 takes a price of its own.
    ui().comboBox_singleOI_SellPriceGear->setCurrentIndex(ui().comboBox_singleOI_SellPriceGear->findData(15));
    EXPECT_FALSE(ui().widget_singleOI_SellCustomPrice->isHidden());
    EXPECT_TRUE(ui().widget_singleOI_SellFloat->isHidden());
    ui().doubleSpinBox_singleOI_SellCustomPrice->setValue(9.87);
    p = ticket->getSingleOrderParam();
    EXPECT_EQ(p->PriceGear, 15);
    EXPECT_DOUBLE_EQ(p->CustomPrice, 9.87);
    // Two records are two records.
    EXPECT_NE(ticket->getSingleOrderParam().get(), p.get());

    // Reset: back to the defaults, the direction kept.
    QSignalSpy selected(ticket.get(), &ISubModuleWidSingleOrderInsert::signalSingleOrderSecChanged);
    ticket->setSecurityKeyText(QStringLiteral("600000_1"));
    ui().timeEdit_singleOI_ScheduledTime->setTime(QTime(10, 0));
    ui().pushButton_singleOI_bottom_reset->click();
    EXPECT_EQ(selected.last().at(0).toString(), QString());
    EXPECT_TRUE(ticket->currentSecurityKey().isEmpty());
    EXPECT_EQ(store->lev1Holders(QStringLiteral("600000_1")), 0);
    EXPECT_EQ(ticket->getDirection(), 2);
    p = ticket->getSingleOrderParam();
    EXPECT_EQ(p->PriceGear, 7);
    EXPECT_EQ(p->FloatType, 1);
    EXPECT_EQ(p->FloatValue, 0);
    EXPECT_EQ(p->Volume, 0);
    EXPECT_EQ(p->StartTime, 34200000);
    EXPECT_EQ(ui().pushButton_singleOI_SellFloat_PN->text(), QStringLiteral("向下"));
    EXPECT_EQ(ui().label_singleOI_SellCustomPrice_Unit->text(), QStringLiteral("-"));
}

// Times typed into the ticket key by key, as a person types them, are the
// record's: the monitor window (hh:mm) with and without a colon, and the
// scheduled time of a timed order (hh:mm:ss).
TEST_F(SingleTicketTest, TimesTypedKeyByKeyAreTheRecords)
{
    make(ApiType_Stock, [](SingleOrderInsertWid *t) {
        t->setShowMonitorTime(true);
        t->setShowScheduledTime(false);
    });
    ticket->setSecurityKeyText(QStringLiteral("600000_1"));
    lantest::typeTime(ui().timeEdit_singleOI_StartTime, QStringLiteral("1015"));
    lantest::typeTime(ui().timeEdit_singleOI_EndTime, QStringLiteral("14:45"));
    std::unique_ptr<SingleOrderParamField> p = ticket->getSingleOrderParam();
    EXPECT_EQ(p->StartTime, QTime(10, 15).msecsSinceStartOfDay());
    EXPECT_EQ(p->EndTime, QTime(14, 45).msecsSinceStartOfDay());

    for (const auto &typed : {std::pair("11:20:30", QTime(11, 20, 30)), std::pair("131059", QTime(13, 10, 59))}) {
        SCOPED_TRACE(typed.first);
        make(ApiType_Stock, [](SingleOrderInsertWid *t) { t->setShowScheduledTime(true); });
        ticket->setSecurityKeyText(QStringLiteral("600000_1"));
        lantest::typeTime(ui().timeEdit_singleOI_ScheduledTime, QString::fromLatin1(typed.first));
        p = ticket->getSingleOrderParam();
        EXPECT_EQ(p->StartTime, typed.second.msecsSinceStartOfDay());
        EXPECT_EQ(p->EndTime, typed.second.msecsSinceStartOfDay());
    }
}

TEST_F(SingleTicketTest, TheConfiguredDirectionAndRatioAreCheckedWhenSet)
{
    make(ApiType_Stock, [](SingleOrderInsertWid *t) { t->setDirection(3); });
    EXPECT_EQ(ticket->getDirection(), 1);
    EXPECT_EQ(ui().pushButton_singleOI_bottom_Insert->text(), QStringLiteral("算法买入"));

    ticket.reset();
    ticket = std::make_unique<SingleOrderInsertWidKplStock>(accountID(), 18, &host);
    QSignalSpy sides(ticket.get(), &ISubModuleWidSingleOrderInsert::signalSingleOrderBOIChanged);
    ticket->setDirection(2);
    ticket->setMaxVolumeRatio(-0.5);
    ticket->initContent();
    ASSERT_EQ(sides.count(), 1);
    EXPECT_EQ(sides.at(0).at(0).toInt(), 2);
    ticket->setSecurityKeyText(QStringLiteral("600000_1"));
    answer(lastRequestID(), 1000);
    EXPECT_EQ(display(), QStringLiteral("1000"));
    EXPECT_EQ(volume(), 100);  // a negative ratio counts as none
}

TEST_F(SingleTicketTest, TheEstimateFillsTheVolumeByShare)
{
    make(ApiType_Stock);
    ticket->setSecurityKeyText(QStringLiteral("600000_1"));
    // The last price was there: the selection asked at once.
    ASSERT_EQ(inquiries().size(), 1);
    const MIRUKPL::InquiryMaxOrderVolumeBody &q = inquiries().first();
    EXPECT_EQ(q.ExchangeID, '1');
    EXPECT_STREQ(q.SecurityID, "600000");
    EXPECT_STREQ(q.ShareholderID, "A001000010");
    EXPECT_EQ(q.Direction, '0');
    EXPECT_EQ(q.OrderPriceType, '2');
    EXPECT_EQ(q.TimeCondition, '3');
    EXPECT_EQ(q.VolumeCondition, '1');
    EXPECT_DOUBLE_EQ(q.LimitPrice, 10.0);
    EXPECT_EQ(q.CreditPositionType, 0);
    EXPECT_EQ(ticket->pendingEstimateRequestID(), lastRequestID());

    struct Case
    {
        const char *key;
        int estimate;
        QPushButton *Ui_SingleOrderInsertWid::*button;
        int volume;
    };
    const Case cases[] = {
        {"600000_1", 1550, &Ui_SingleOrderInsertWid::pushButton_singleOI_Proportioanl_12, 700},
        {"600000_1", 1550, &Ui_SingleOrderInsertWid::pushButton_singleOI_Proportioanl_13, 500},
        {"600000_1", 1550, &Ui_SingleOrderInsertWid::pushButton_singleOI_Proportioanl_14, 300},
        {"600000_1", 1550, &Ui_SingleOrderInsertWid::pushButton_singleOI_Proportioanl_15, 300},
        {"600000_1", 1550, &Ui_SingleOrderInsertWid::pushButton_singleOI_MaxVolume_All, 1550},
        {"600002_1", 1550, &Ui_SingleOrderInsertWid::pushButton_singleOI_Proportioanl_13, 516},
        {"600000_1", 150, &Ui_SingleOrderInsertWid::pushButton_singleOI_Proportioanl_12, 0},
        {"600000_1", 150, &Ui_SingleOrderInsertWid::pushButton_singleOI_Proportioanl_15, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.estimate) + " -> " + std::to_string(c.volume));
        ticket->setSecurityKeyText(QString::fromLatin1(c.key));
        answer(lastRequestID(), c.estimate);
        EXPECT_EQ(display(), QString::number(c.estimate));
        EXPECT_EQ(ui().lineEdit_singleOI_MaxVolume->toolTip(), QStringLiteral("正确"));
        (ui().*c.button)->click();
        EXPECT_EQ(volume(), c.volume);
    }

    // An error shows the counter's text, and every share is then 0.
    ticket->setSecurityKeyText(QStringLiteral("600000_1"));
    answer(lastRequestID(), 0, 11001, QStringLiteral("可用资金不足"));
    EXPECT_EQ(display(), QStringLiteral("可用资金不足"));
    EXPECT_EQ(ui().lineEdit_singleOI_MaxVolume->toolTip(), QStringLiteral("可用资金不足"));
    ui().pushButton_singleOI_Proportioanl_12->click();
    EXPECT_EQ(volume(), 0);
    // No answer yet: 0 too.
    ticket->setSecurityKeyText(QStringLiteral("600036_1"));
    ui().pushButton_singleOI_MaxVolume_All->click();
    EXPECT_EQ(volume(), 0);
}

TEST_F(SingleTicketTest, TheHostsRatioIsAppliedOncePerSecurity)
{
    make(ApiType_Stock, [](SingleOrderInsertWid *t) { t->setMaxVolumeRatio(0.5); });
    ticket->setSecurityKeyText(QStringLiteral("600000_1"));
    answer(lastRequestID(), 0, 11001, QStringLiteral("错误"));
    EXPECT_EQ(volume(), 100);  // an error leaves the ratio pending
    ui().pushButton_singleOI_dir_buy->click();  // asks again
    answer(lastRequestID(), 1000);
    EXPECT_EQ(volume(), 500);
    ui().spinBox_singleOI_VolumeOriginal->setValue(300);
    ui().pushButton_singleOI_dir_buy->click();
    answer(lastRequestID(), 2000);
    EXPECT_EQ(display(), QStringLiteral("2000"));
    EXPECT_EQ(volume(), 300);
    // A new security applies it again.
    ticket->setSecurityKeyText(QStringLiteral("600036_1"));
    answer(lastRequestID(), 2000);
    EXPECT_EQ(volume(), 1000);
}

TEST_F(SingleTicketTest, RequestsFollowPricesAndAccountChangesAndOnlyTheLatestAnswerCounts)
{
    makeStore(ApiType_Stock);
    store->quote(QStringLiteral("600000_1")).LastPrice = 0;
    make(ApiType_Stock);
    ticket->setSecurityKeyText(QStringLiteral("600000_1"));
    EXPECT_TRUE(inquiries().isEmpty());  // no valid price yet
    store->quote(QStringLiteral("600000_1")).LastPrice = 10.5;
    emit store->signal_RtnLev1MarketData(QStringLiteral("600000_1"));
    ASSERT_EQ(inquiries().size(), 1);
    EXPECT_DOUBLE_EQ(inquiries().last().LimitPrice, 10.5);
    EXPECT_DOUBLE_EQ(ticket->referencePrice(), 10.5);
    store->quote(QStringLiteral("600000_1")).LastPrice = 10.6;
    emit store->signal_RtnLev1MarketData(QStringLiteral("600000_1"));
    emit store->signal_RtnLev1MarketData(QStringLiteral("600036_1"));
    EXPECT_EQ(inquiries().size(), 1);
    // A spell without a valid price, then one again: one more request.
    store->quote(QStringLiteral("600000_1")).LastPrice = 0;
    emit store->signal_RtnLev1MarketData(QStringLiteral("600000_1"));
    store->quote(QStringLiteral("600000_1")).LastPrice = 10.7;
    emit store->signal_RtnLev1MarketData(QStringLiteral("600000_1"));
    EXPECT_EQ(inquiries().size(), 2);

    // Two account changes within one period: one request at the tick.
    tick();
    EXPECT_EQ(inquiries().size(), 2);
    emit store->signal_updateTradingAccount();
    emit store->signal_updateTradingAccount();
    tick();
    tick();
    EXPECT_EQ(inquiries().size(), 3);
    // The position-quota setting asks at once; the request goes with the current price.
    emit store->signal_PosQuotaTypeNormalChanged();
    EXPECT_EQ(inquiries().size(), 4);
    EXPECT_DOUBLE_EQ(inquiries().last().LimitPrice, 10.7);

    // Only the latest request's answer counts.
    const int older = store->inquiries->ids.at(2);
    answer(older, 900);
    EXPECT_TRUE(display().isEmpty());
    answer(lastRequestID(), 1200);
    EXPECT_EQ(display(), QStringLiteral("1200"));

    // A late answer after a reset does not fill the cleared ticket.
    ui().pushButton_singleOI_dir_sell->click();
    const int beforeReset = lastRequestID();
    ui().pushButton_singleOI_bottom_reset->click();
    EXPECT_EQ(ticket->pendingEstimateRequestID(), -1);
    answer(beforeReset, 800);
    EXPECT_TRUE(display().isEmpty());
    EXPECT_EQ(volume(), 0);

    // A security of an exchange without a shareholder account gets no estimate.
    const int sent = inquiries().size();
    ticket->setSecurityKeyText(QStringLiteral("000001_2"));
    emit store->signal_updateTradingAccount();
    tick();
    EXPECT_EQ(inquiries().size(), sent);
}

TEST_F(SingleTicketTest, TheInsertButtonChecksBeforeItSignals)
{
    make(ApiType_Stock);
    QSignalSpy inserts(ticket.get(), &ISubModuleWidSingleOrderInsert::signalSingleOrderInsertBtnClicked);
    ui().pushButton_singleOI_bottom_Insert->click();
    ticket->setSecurityKeyText(QStringLiteral("600000_1"));
    ui().spinBox_singleOI_VolumeOriginal->setValue(0);
    ui().pushButton_singleOI_bottom_Insert->click();
    EXPECT_EQ(infoTexts(), QStringList({QStringLiteral("无效的证券代码，请重新输入"),
                                        QStringLiteral("委托数量不能为0，请重新输入")}));
    EXPECT_EQ(inserts.count(), 0);
    ui().spinBox_singleOI_VolumeOriginal->setValue(200);
    ui().pushButton_singleOI_bottom_Insert->click();
    EXPECT_EQ(inserts.count(), 1);

    // A host whose list lacks the default gear: no gear is reported, and no insert.
    seam.infos.clear();
    make(ApiType_Stock, [](SingleOrderInsertWid *t) {
        t->setBuyPriceGearList({1, 12});
        t->setSellPriceGearList({1, 12});
    });
    QSignalSpy refused(ticket.get(), &ISubModuleWidSingleOrderInsert::signalSingleOrderInsertBtnClicked);
    ticket->setSecurityKeyText(QStringLiteral("600000_1"));
    EXPECT_EQ(ticket->getSingleOrderParam()->PriceGear, -1);
    ui().pushButton_singleOI_bottom_Insert->click();
    EXPECT_EQ(infoTexts(), QStringList(QStringLiteral("未选择价格类型，请重新选择")));
    EXPECT_EQ(refused.count(), 0);
    ui().comboBox_singleOI_BuyPriceGear->setCurrentIndex(0);
    ui().pushButton_singleOI_bottom_Insert->click();
    EXPECT_EQ(refused.count(), 1);
    EXPECT_EQ(ticket->getSingleOrderParam()->PriceGear, 1);
}

// A specified price follows the latest price while the user leaves it
// alone: the first live quote fills it on both sides and each later quote
// replaces it; no quote writes into a box the user types in or emptied, an
// emptied one steps from the latest price, and the next security's price
// comes into it again.
TEST_F(SingleTicketTest, AnUntouchedSpecifiedPriceTakesTheLatestPrice)
{
    make(ApiType_Stock);
    store->makeQuoteStale(QStringLiteral("600000_1"));
    ticket->setSecurityKeyText(QStringLiteral("600000_1"));
    ui().comboBox_singleOI_BuyPriceGear->setCurrentIndex(3);   // 15 指定限价
    ASSERT_EQ(ticket->getSingleOrderParam()->PriceGear, 15);
    PriceBox *buy = ui().doubleSpinBox_singleOI_BuyCustomPrice;
    PriceBox *sell = ui().doubleSpinBox_singleOI_SellCustomPrice;
    EXPECT_EQ(buy->value(), 0) << "a quote kept from before the subscription is no price to start from";

    store->quote(QStringLiteral("600000_1")).LastPrice = 10.05;   // the first live quote
    emit store->signal_RtnLev1MarketData(QStringLiteral("600000_1"));
    EXPECT_EQ(buy->text(), QStringLiteral("10.050"));
    EXPECT_EQ(sell->text(), QStringLiteral("10.050"));
    EXPECT_DOUBLE_EQ(ticket->getSingleOrderParam()->CustomPrice, 10.05);
    store->quote(QStringLiteral("600000_1")).LastPrice = 10.20;
    emit store->signal_RtnLev1MarketData(QStringLiteral("600000_1"));
    EXPECT_EQ(buy->text(), QStringLiteral("10.200"));
    EXPECT_EQ(sell->text(), QStringLiteral("10.200"));
    EXPECT_DOUBLE_EQ(ticket->getSingleOrderParam()->CustomPrice, 10.20);

    // A key in the box: the next quote leaves it, the other side follows on.
    buy->selectAll();
    lantest::typeByKeys(buy, QStringLiteral("10.1"));
    store->quote(QStringLiteral("600000_1")).LastPrice = 10.30;
    emit store->signal_RtnLev1MarketData(QStringLiteral("600000_1"));
    EXPECT_EQ(buy->text(), QStringLiteral("10.1"));
    EXPECT_EQ(sell->text(), QStringLiteral("10.300"));
    EXPECT_DOUBLE_EQ(ticket->getSingleOrderParam()->CustomPrice, 10.1);

    // The user empties the box and types another price: the quotes leave it.
    buy->selectAll();
    lantest::pressKey(buy, Qt::Key_Backspace);
    store->quote(QStringLiteral("600000_1")).LastPrice = 10.06;
    emit store->signal_RtnLev1MarketData(QStringLiteral("600000_1"));
    EXPECT_EQ(buy->text(), QString()) << "an emptied box stays empty";
    // Its first step counts from the latest price by a tick, selected: the
    // digits typed next replace it.
    lantest::pressKey(buy, Qt::Key_Up);
    EXPECT_EQ(buy->text(), QStringLiteral("10.070"));
    lantest::typeByKeys(buy, QStringLiteral("9.8"));
    emit store->signal_RtnLev1MarketData(QStringLiteral("600000_1"));
    EXPECT_EQ(buy->text(), QStringLiteral("9.8"));
    EXPECT_DOUBLE_EQ(ticket->getSingleOrderParam()->CustomPrice, 9.8);

    // Another security quoted live: its price comes into the box at once.
    ticket->setSecurityKeyText(QStringLiteral("600036_1"));
    EXPECT_EQ(buy->text(), QStringLiteral("10.000"));
}

TEST_F(SingleTicketTest, ASpecifiedPriceTheBoxCannotTakeOrBeyondTheLimitsIsRefusedAsTyped)
{
    make(ApiType_Stock);
    QSignalSpy inserts(ticket.get(), &ISubModuleWidSingleOrderInsert::signalSingleOrderInsertBtnClicked);
    auto &q = store->quote(QStringLiteral("600000_1"));
    q.UpperLimitPrice = 10.89;
    q.LowerLimitPrice = 8.91;
    store->securities[QStringLiteral("600000_1")].furtherInteger = 1;   // it has daily limits
    ticket->setSecurityKeyText(QStringLiteral("600000_1"));
    ui().comboBox_singleOI_BuyPriceGear->setCurrentIndex(3);   // 15: a price of its own
    ASSERT_EQ(ticket->getSingleOrderParam()->PriceGear, 15);
    PriceBox *box = ui().doubleSpinBox_singleOI_BuyCustomPrice;
    struct Case
    {
        const char *typed;
        QString refusal;   // empty: the host is told
        double price;      // the record's custom price
    } cases[] = {
        {"1e308", QStringLiteral("委托价格“1e308”无效，请重新输入！"), 0},
        // With the decimals the store gives the security (three here).
        {"10.90", QStringLiteral("委托价格10.900超出当日涨跌停价格范围（跌停8.910，涨停10.890），请重新输入！"), 10.90},
        {"10.89", QString(), 10.89},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        seam.infos.clear();
        const int before = inserts.count();
        box->selectAll();
        lantest::typeByKeys(box, QString::fromLatin1(c.typed));
        ui().pushButton_singleOI_bottom_Insert->click();
        EXPECT_EQ(infoTexts(), c.refusal.isEmpty() ? QStringList() : QStringList{c.refusal});
        EXPECT_EQ(inserts.count(), before + (c.refusal.isEmpty() ? 1 : 0));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.typed));
        EXPECT_DOUBLE_EQ(ticket->getSingleOrderParam()->CustomPrice, c.price);
    }
}

// The volume and the price float are the same box: a text either cannot take
// is refused as typed and the host is not told; the record never carries the
// box's last value.
TEST_F(SingleTicketTest, AVolumeOrAFloatNotTakenIsRefusedAsTyped)
{
    make(ApiType_Stock);
    QSignalSpy inserts(ticket.get(), &ISubModuleWidSingleOrderInsert::signalSingleOrderInsertBtnClicked);
    ticket->setSecurityKeyText(QStringLiteral("600000_1"));
    ui().comboBox_singleOI_BuyPriceGear->setCurrentIndex(0);
    PriceBox *volume = ui().spinBox_singleOI_VolumeOriginal;
    struct Case
    {
        const char *typed;
        QString refusal;   // empty: the host is told
        int volume;        // the record's volume
    } volumes[] = {
        {"1e3", QStringLiteral("委托数量“1e3”无效，请重新输入！"), 0},
        {"1,000", QStringLiteral("委托数量“1,000”无效，请重新输入！"), 0},
        {"100.5", QStringLiteral("委托数量“100.5”无效，请重新输入！"), 0},
        {"-100", QStringLiteral("委托数量“-100”无效，请重新输入！"), 0},
        {"0", QStringLiteral("委托数量不能为0，请重新输入"), 0},
        {"1000", QString(), 1000},
    };
    for (const Case &c : volumes) {
        SCOPED_TRACE(c.typed);
        seam.infos.clear();
        const int before = inserts.count();
        volume->selectAll();
        volume->lineEdit()->insert(QString::fromLatin1(c.typed));
        ui().pushButton_singleOI_bottom_Insert->click();
        EXPECT_EQ(infoTexts(), c.refusal.isEmpty() ? QStringList() : QStringList{c.refusal});
        EXPECT_EQ(inserts.count(), before + (c.refusal.isEmpty() ? 1 : 0));
        EXPECT_EQ(ticket->getSingleOrderParam()->Volume, c.volume);
    }

    // The float in percent: "1,5" is neither 15 nor 1.5.
    ui().pushButton_singleOI_BuyFloat_Unit->click();
    PriceBox *percent = ui().doubleSpinBox_singleOI_BuyFloat_Percentage;
    ASSERT_FALSE(percent->isHidden());
    seam.infos.clear();
    percent->lineEdit()->setText(QStringLiteral("1,5"));
    const int before = inserts.count();
    ui().pushButton_singleOI_bottom_Insert->click();
    EXPECT_EQ(infoTexts(), QStringList{QStringLiteral("价格浮动“1,5”无效，请重新输入！")});
    EXPECT_EQ(inserts.count(), before);
    percent->lineEdit()->setText(QStringLiteral("1.5"));
    ui().pushButton_singleOI_bottom_Insert->click();
    EXPECT_EQ(inserts.count(), before + 1);
    EXPECT_DOUBLE_EQ(ticket->getSingleOrderParam()->FloatValue, 1.5);
    // Emptied, it is refused: the order would go at the 1.5 no longer shown.
    seam.infos.clear();
    percent->lineEdit()->clear();
    ui().pushButton_singleOI_bottom_Insert->click();
    EXPECT_EQ(infoTexts(), QStringList{QStringLiteral("价格浮动不能为空，请重新输入！")});
    EXPECT_EQ(inserts.count(), before + 1);
}

TEST_F(SingleTicketTest, ACodeTypedOverTheSecurityLeavesNoneChosen)
{
    make(ApiType_Stock);
    ticket->setSecurityKeyText(QStringLiteral("600000_1"));
    const int asked = lastRequestID();
    ASSERT_GE(asked, 0);
    answer(asked, 5000);
    ASSERT_EQ(display(), QStringLiteral("5000"));
    QSignalSpy selected(ticket.get(), &ISubModuleWidSingleOrderInsert::signalSingleOrderSecChanged);
    QSignalSpy inserts(ticket.get(), &ISubModuleWidSingleOrderInsert::signalSingleOrderInsertBtnClicked);

    // A code of no security typed over it: nothing of 600000 stays shown.
    ticket->securityEdit()->selectAll();
    QTest::keyClicks(ticket->securityEdit(), QStringLiteral("999999"));
    EXPECT_TRUE(ticket->currentSecurityKey().isEmpty());
    EXPECT_TRUE(ui().label_singleOI_SecurityName->text().isEmpty());
    EXPECT_TRUE(display().isEmpty());
    EXPECT_EQ(store->lev1Holders(QStringLiteral("600000_1")), 0);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_TRUE(selected.at(0).at(0).toString().isEmpty());
    EXPECT_TRUE(ticket->getSingleOrderParam()->SecurityID.isEmpty());

    // The order button refuses, and a late answer fills nothing.
    ui().spinBox_singleOI_VolumeOriginal->setValue(200);
    ui().pushButton_singleOI_bottom_Insert->click();
    EXPECT_EQ(infoTexts(), QStringList(QStringLiteral("无效的证券代码，请重新输入")));
    EXPECT_EQ(inserts.count(), 0);
    answer(asked, 7000);
    EXPECT_TRUE(display().isEmpty());

    // Picking a security again makes the ticket whole.
    ticket->setSecurityKeyText(QStringLiteral("600036_1"));
    ui().spinBox_singleOI_VolumeOriginal->setValue(200);
    ui().pushButton_singleOI_bottom_Insert->click();
    EXPECT_EQ(inserts.count(), 1);
    EXPECT_EQ(ticket->getSingleOrderParam()->SecurityID, QStringLiteral("600036"));
}

TEST_F(SingleTicketTest, TheCreditTicketChoosesDirectionTypesAndQuotaType)
{
    make(ApiType_Credit);
    EXPECT_FALSE(ui().widget_singleOI_CreditBuyType->isHidden());
    EXPECT_TRUE(ui().widget_singleOI_CreditSellType->isHidden());
    ticket->setSecurityKeyText(QStringLiteral("600000_1"));
    ui().pushButton_singleOI_dir_sell->click();
    EXPECT_TRUE(ui().widget_singleOI_CreditBuyType->isHidden());
    EXPECT_FALSE(ui().widget_singleOI_CreditSellType->isHidden());

    struct Case
    {
        int direction;
        int typeIndex;
        bool normalQuota;
        char code;
        char quotaType;
    };
    const Case cases[] = {
        {2, 1, true, 'j', '0'},  // 融券卖出, normal quota
        {2, 1, false, 'j', '1'}, // 融券卖出, special quota
        {2, 0, false, '1', '0'}, // 担保品卖出
        {1, 1, false, 'i', '0'}, // 融资买入
        {1, 0, true, '0', '0'},  // 担保品买入
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(1, c.code) + (c.normalQuota ? " normal" : " special"));
        wm->isPosQuotaTypeNormal = c.normalQuota;
        (c.direction == 1 ? ui().pushButton_singleOI_dir_buy : ui().pushButton_singleOI_dir_sell)->click();
        QComboBox *types = c.direction == 1 ? ui().comboBox_singleOI_CreditBuyType : ui().comboBox_singleOI_CreditSellType;
        types->setCurrentIndex(c.typeIndex == 0 ? 1 : 0);
        const int before = inquiries().size();
        types->setCurrentIndex(c.typeIndex);  // a type change asks at once
        ASSERT_EQ(inquiries().size(), before + 1);
        EXPECT_EQ(inquiries().last().Direction, c.code);
        EXPECT_EQ(inquiries().last().CreditPositionType, c.quotaType);
        EXPECT_EQ(ticket->getSingleOrderParam()->Direction, c.code);
    }
    wm->isPosQuotaTypeNormal = true;

    // The stock ticket has no types.
    ticket.reset();
    store = nullptr;
    UserDataManager::deleteInstance();
    make(ApiType_Stock);
    for (int d : {2, 1}) {
        (d == 1 ? ui().pushButton_singleOI_dir_buy : ui().pushButton_singleOI_dir_sell)->click();
        EXPECT_TRUE(ui().widget_singleOI_CreditBuyType->isHidden());
        EXPECT_TRUE(ui().widget_singleOI_CreditSellType->isHidden());
        EXPECT_EQ(ticket->getSingleOrderParam()->Direction, d == 1 ? '0' : '1');
    }
}

} // namespace
