// The callback object's answers and hand-overs, the service without its
// engine library, the column sets and the basket list's arithmetic.
#include "iceberg_fixture.h"

#include "IB_SecurityListWid.h"
#include "IcebergTableHeaders.h"
#include "IcebergWid.h"

#include "account/BasketField.h"
#include "shell/ISubModuleWidSingleOrderInsert.h"

#include <QSignalSpy>

#include <climits>
#include <cstring>

using namespace LOZ_SC_Space;
using namespace MYVEILENGINEAPI;

namespace {

// Counts the pushes the callback object posts, and frees their payloads.
class PushCounter : public QObject
{
public:
    QList<int> types;
    QList<void *> payloads;
    void customEvent(QEvent *e) override
    {
        types << int(e->type());
        if (e->type() == QEvent::Type(MyEventIcebergPushOrder::EventType))
            payloads << static_cast<MyEventIcebergPushOrder *>(e)->payload();
    }
};

class IcebergAdapter : public icebergtest::IcebergFixture
{
protected:
    void SetUp() override
    {
        IcebergFixture::SetUp();
        makeStore();
    }
};

TEST_F(IcebergAdapter, KeysChecksAndFallbacks)
{
    IcebergSpiKplStock spi(store->getUserDataID());
    store->setDefaultShareholder('2', QStringLiteral("0101000010"));
    auto *pos = new MIRUSTOCKAPI::CMIRUMkplPositionField{};
    std::strcpy(pos->SecurityID, "600000");
    pos->CurrentPosition = 1500;
    pos->AvailablePosition = 900;
    store->stockPositions[QStringLiteral("600000_1_A001000010")].positionRecord.reset(pos);

    MyIcebergPosition p;
    EXPECT_TRUE(spi.IcebergGetPosition("600000_1", p));
    EXPECT_EQ(p.Position, 1500);
    EXPECT_EQ(p.AvailablePosition, 900);
    // Too short, two characters after the last underscore, no shareholder.
    for (const char *key : {"0000_1", "600000_12", "600000_9"}) {
        MyIcebergPosition untouched;
        untouched.Position = -5;
        EXPECT_FALSE(spi.IcebergGetPosition(key, untouched)) << key;
        EXPECT_EQ(untouched.Position, -5) << key;
    }
    EXPECT_EQ(spi.IcebergGetEstAvailablePosition("0000_1"), 999999999);
    EXPECT_EQ(spi.IcebergGetEstAvailablePosition("600000_9"), 999999999);

    double money = -1;
    EXPECT_TRUE(spi.IcebergGetAccountMoney(money));
    EXPECT_EQ(money, 0);

    MyIcebergSecInfo info;
    EXPECT_FALSE(spi.IcebergGetSecurityInfo("999999_1", info));
    ASSERT_TRUE(spi.IcebergGetSecurityInfo("600000_1", info));
    EXPECT_EQ(info.DecimalDigits, 2);
    EXPECT_EQ(info.VolumeUnit, 100);
    EXPECT_EQ(info.MinOrderVolume, 100);
    ASSERT_TRUE(spi.IcebergGetSecurityInfo("688001_1", info));
    EXPECT_EQ(info.KindFlags[7], 1);

    EXPECT_EQ(spi.IcebergGetFSOKey(7), std::string());   // not logged in
}

TEST_F(IcebergAdapter, PushesBecomeEventsOfTheirType)
{
    IcebergSpiKplStock spi(store->getUserDataID());
    PushCounter receiver;
    spi.setReceiver(&receiver);
    auto *order = new IcebergOrderField;
    spi.RspPostMessage(IcebergMsgOrder, order);
    spi.RspPostMessage(IcebergMsgCancel, new IcebergOrderActionField);
    spi.RspPostMessage(IcebergMsgLog, new std::string("09:30:00 line"));
    int ignored = 0;
    spi.RspPostMessage(1, &ignored);
    spi.RspPostMessage(5, &ignored);
    QCoreApplication::sendPostedEvents(&receiver);
    EXPECT_EQ(receiver.types, (QList<int>{50016, 50017, 50018}));
    ASSERT_EQ(receiver.payloads.size(), 1);
    EXPECT_EQ(receiver.payloads[0], order);

    QSignalSpy boxes(&spi, &IcebergSpi::signalRspMessageBox);
    spi.RspMessageBox("<b>x</b>");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0][0].toString(), QStringLiteral("<b>x</b>"));
}

TEST_F(IcebergAdapter, WithoutTheEngineLibraryNothingIsAddedAndNothingBreaks)
{
    ServiceIceberg *s = service();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->engine(), nullptr);
    EXPECT_EQ(service(), s);   // one service per account
    SingleOrderParamField ticket;
    ticket.SecurityID = QStringLiteral("600000");
    ticket.ExchangeID = '1';
    ticket.Direction = '0';
    ticket.Volume = 1000;
    s->AddSingleTask(ticket);
    EXPECT_TRUE(s->getVecMainTask().empty());
    EXPECT_FALSE(s->StartMainTasks({1}));
    EXPECT_FALSE(s->DeleteSubTasks({1}));
    EXPECT_EQ(s->getOneMainTask(1).MainTaskID, -1);
    EXPECT_EQ(s->getOneSubTask(1).SubTaskID, -1);
    EXPECT_FALSE(s->isExistsRunningTask());
    // The panel still opens and may close.
    std::unique_ptr<ISubModuleWid> panel(createIcebergWid(store->getUserDataID(), 38, nullptr));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->judgeCanClose());
}

// ---------------------------------------------------------------- column sets

TEST_F(IcebergAdapter, ColumnSetsShowTheRecords)
{
    MyTableHeaderIcebergOrder orders;
    IcebergOrderField o;
    std::strcpy(o.SecurityID, "600000");
    o.ExchangeID = '1';
    o.Direction = '0';
    o.LimitPrice = 10.5;
    o.VolumeTotalOriginal = 300;
    o.MainTaskID = 3;
    o.SubTaskID = 4;
    o.OrderRef = 77;
    std::strcpy(o.OrderSysID, "S1");
    o.SendState = 'A';
    const std::any row(&o);
    EXPECT_EQ(orders.getColumnValueDisplayRole(10, row, store), QStringLiteral("-"));
    EXPECT_EQ(orders.getColumnValueUserRole(10, row, store).toDouble(), 0.0);
    EXPECT_EQ(orders.getColumnValueDisplayRole(11, row, store), QStringLiteral("本地已发送"));
    EXPECT_EQ(orders.getColumnValueDisplayRole(7, row, store), QStringLiteral("10.500"));
    EXPECT_EQ(orders.getColumnValueDisplayRole(1, row, store), QStringLiteral("#3"));
    EXPECT_EQ(orders.getHiddenColumnValue(Qt::DisplayRole, row, store).toString(), QStringLiteral("S1"));
    EXPECT_EQ(orders.getHiddenColumnValue(Qt::UserRole, row, store).toInt(), 77);
    o.OrderStatus = '3';
    const QString statusText = orders.getColumnValueDisplayRole(11, row, store);
    EXPECT_NE(statusText, QStringLiteral("本地已发送"));
    o.SendState = 'C';
    EXPECT_EQ(orders.getColumnValueDisplayRole(11, row, store), QStringLiteral("废单(柜台拒绝)"));
    o.VolumeTraded = 200;
    o.ReturnPrice = 2010;
    EXPECT_EQ(orders.getColumnValueDisplayRole(10, row, store), QStringLiteral("10.050"));

    TableHeaderIBMainTask mains;
    IcebergMainTaskField m;
    m.MainTaskID = 5;
    m.TotalVolume = 0;
    m.State = '2';
    const std::any mrow(&m);
    EXPECT_EQ(mains.getColumnValueDisplayRole(6, mrow, store), QStringLiteral("0.0%"));
    EXPECT_EQ(mains.getColumnValueDisplayRole(7, mrow, store), QStringLiteral("0/0"));
    EXPECT_EQ(mains.getColumnValueDisplayRole(5, mrow, store), QStringLiteral("运行中"));
    m.TotalVolume = 300;
    m.TradeVolume = 100;
    EXPECT_EQ(mains.getColumnValueDisplayRole(6, mrow, store), QStringLiteral("33.3%"));
    EXPECT_EQ(mains.getHiddenColumnValue(Qt::UserRole, mrow, store).toInt(), 5);
    EXPECT_FALSE(mains.getHiddenColumnValue(Qt::UserRole + 1, mrow, store).isValid());
    const QStringList mainTitles{QStringLiteral("母任务号"), QStringLiteral("任务名称"), QStringLiteral("买卖方向"),
                                 QStringLiteral("开关"), QStringLiteral("任务状态"), QStringLiteral("完成进度"),
                                 QStringLiteral("成交/目标数量"), QStringLiteral("成交金额"), QStringLiteral("创建时间"),
                                 QStringLiteral("参数"), QStringLiteral("操作")};
    QStringList titles;
    for (const ColProperty *c : mains.getColumns())
        titles << c->name;
    EXPECT_EQ(titles, mainTitles);

    TableHeaderIBSubTask subs;
    IcebergSubTaskField s;
    s.MainTaskID = 5;
    s.SubTaskID = 6;
    s.State = '9';
    const std::any srow(&s);
    EXPECT_EQ(subs.getColumnValueDisplayRole(7, srow, store), QString());
    EXPECT_EQ(subs.getHiddenColumnValue(Qt::UserRole, srow, store).toInt(), 6);
    EXPECT_EQ(subs.getHiddenColumnValue(Qt::UserRole + 1, srow, store).toInt(), 5);
    EXPECT_EQ(subs.getColumns().first()->name, QStringLiteral("证券代码"));

    // A row of another record type, or none, shows empty.
    EXPECT_EQ(mains.getColumnValueDisplayRole(1, srow, store), QString());
    EXPECT_EQ(mains.getColumnValueDisplayRole(1, std::any(static_cast<IcebergMainTaskField *>(nullptr)), store), QString());

    MyTableHeaderIcebergTrade trades;
    IcebergTradeField t;
    std::strcpy(t.TradeID, "T1");
    std::strcpy(t.OrderSysID, "S1");
    std::strcpy(t.TradeTime, "09:31:02");
    const std::any trow(&t);
    EXPECT_EQ(trades.getHiddenColumnValue(Qt::DisplayRole, trow, store).toString(), Util::GetTradeKey("T1", "S1"));
    EXPECT_EQ(trades.getHiddenColumnValue(Qt::UserRole, trow, store).toString(), QStringLiteral("09:31:02"));
}

// ---------------------------------------------------------------- basket arithmetic

IBSecurityListField basketRow(int weight, double price, int unit = 100, int minimum = 100, int maximum = 1000000)
{
    IBSecurityListField r;
    r.fundWeight = weight;
    r.lastPrice = price;
    r.volumeUnit = unit;
    r.minVolume = minimum;
    r.maxVolume = maximum;
    return r;
}

TEST(IcebergBasket, DistributionModesGiveAmountsAndVolumes)
{
    QVector<IBSecurityListField> rows{basketRow(1, 10), basketRow(1, 13), basketRow(2, 10)};
    icebergDistribute(rows, 1, 40000, 4);
    for (auto &r : rows)
        icebergCalcPendingVolume(r, icebergIsAmountMode(1));
    EXPECT_EQ(rows[0].estimatedAmount, 10000);
    EXPECT_EQ(rows[0].pendingVolume, 1000);
    EXPECT_EQ(rows[1].pendingVolume, 700);   // trunc(10000 / 13) = 769, down to the unit
    EXPECT_EQ(rows[1].estimatedAmount, 10000);
    EXPECT_EQ(rows[2].pendingVolume, 2000);
    // An amount that pays for whole lots exactly buys them all.
    for (const auto &[paid, volume] : {std::pair<double, int>{847, 100}, {846.99, 0}, {1694, 200}}) {
        IBSecurityListField exact = basketRow(1, 8.47);
        exact.estimatedAmount = paid;
        icebergCalcPendingVolume(exact, true);
        EXPECT_EQ(exact.pendingVolume, volume) << paid;
    }

    // Weights summing to 0 give no amounts.
    QVector<IBSecurityListField> zero{basketRow(0, 10)};
    icebergDistribute(zero, 1, 40000, 0);
    EXPECT_EQ(zero[0].estimatedAmount, 0);

    struct Case
    {
        int mode, value, basketVolume, position;
        double price;
        int unit, minimum, maximum;
        int volume;
        double amount;
    } const cases[] = {
        {4, 50, 150, 0, 10, 1, 1, 1000000, 75, 750},          // half the basket volume
        {4, 50, 150, 0, 10, 100, 100, 1000000, 0, 0},         // below the minimum
        {6, 99, 0, 0, 10, 100, 100, 1000000, 0, 0},           // 99 under a minimum of 100
        {6, 1050, 0, 0, 10, 100, 100, 1000, 1000, 10000},     // capped at the maximum
        {6, 1100, 0, 0, 10, 300, 100, 1050, 1050, 10500},     // the maximum is not rounded
        {3, 3, 500, 0, 0, 100, 100, 1000000, 1500, 0},        // no price: amount 0
        {7, 50, 0, 1000, 10, 100, 100, 1000000, 500, 5000},   // half the position
        {6, 250, 0, 0, 10, 0, 1, 1000000, 250, 2500},         // a unit of 0 counts as 1
        {6, 250, 0, 0, 10, -5, 1, 1000000, 250, 2500},        // and so does a negative one
    };
    for (const Case &c : cases) {
        QVector<IBSecurityListField> one{basketRow(1, c.price, c.unit, c.minimum, c.maximum)};
        one[0].basketVolume = c.basketVolume;
        one[0].positionVolume = c.position;
        icebergDistribute(one, c.mode, c.value, 1);
        icebergCalcPendingVolume(one[0], icebergIsAmountMode(c.mode));
        EXPECT_EQ(one[0].pendingVolume, c.volume) << c.mode << " " << c.value;
        EXPECT_DOUBLE_EQ(one[0].estimatedAmount, c.amount) << c.mode << " " << c.value;
    }

    // A product past 32 bits is capped, not wrapped.
    QVector<IBSecurityListField> big{basketRow(1, 10, 100, 100, 1000000)};
    big[0].basketVolume = 2000000000;
    icebergDistribute(big, 3, 3, 1);
    icebergCalcPendingVolume(big[0], false);
    EXPECT_EQ(big[0].pendingVolume, 1000000);
}

} // namespace
