// The scheduled order desk on a test store: the column sets, the engine
// callbacks, the painted buttons, the task import with its messages, the
// send path's direction check and the service without an engine.

#include "timed_fixture.h"

#include "TypedNumbers.h"

#include "DeskTestSupport.h"
#include "windowmanager_fixture.h"

#include "SchedOrdSpi.h"
#include "SchedOrdTableHeaders.h"
#include "SchedOrdTableStack.h"
#include "SchedOrdTaskTable.h"
#include "SchedOrd_TableMainTaskWid.h"
#include "SchedOrd_ModifySubTaskParamWid.h"
#include "SchedOrd_TableSubTaskWid.h"
#include "ServiceScheduledOrderKpl.h"

#include "account/UserDataManager.h"
#include "common/Util.h"
#include "table/PriceBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimeEdit>
#include <QFile>
#include <QTextCodec>

#include <memory>

#include <sys/stat.h>

using namespace LOZ_SC_Space;
using namespace MYCLOCKENGINEAPI;

namespace {

// Base fixture of the desk tests. SetUp installs the fake clock but opens no account; each test
// calls makeStore, directly or through a derived open, because the account kind differs from test
// to test. Derived fixtures must release what they built on the account before this TearDown
// deletes it.
class TimedStoreTest : public lantest::WindowManagerTest
{
protected:
    // Borrowed from UserDataManager and not deleted here. It is null until makeStore runs, and
    // after deleteInstance it must not be used until makeStore has assigned it again.
    lantest::DeskTestStore *store = nullptr;
    std::unique_ptr<timedtest::FakeClock> clock;

    void SetUp() override
    {
        WindowManagerTest::SetUp();
        // Has to exist before a service is built: the FakeClock constructor installs both the time
        // source and the engine factory. The clock starts at 10:00:00 Shanghai time, which the
        // tests with past and future set times count on.
        clock = std::make_unique<timedtest::FakeClock>();
    }
    void TearDown() override
    {
        // The account goes while the fake clock is still installed, since objects ending with it
        // may still read the time. The clock follows, and its destructor clears the two hooks; the
        // time hook captures the clock's address, so it must not outlive it.
        UserDataManager::deleteInstance();
        clock.reset();
        WindowManagerTest::TearDown();
    }
    // Opens an account of the given kind and fills in the little that the tests look up. It can be
    // called again after UserDataManager::deleteInstance, as the loops in the dialog tests do for
    // each case.
    void makeStore(ApiType type)
    {
        for (ApiType t : {ApiType_Stock, ApiType_Credit, ApiType_SOption})
            UserDataManager::registerStoreMaker(t, [t] { return new lantest::DeskTestStore(t); });
        const int id = UserDataManager::instance()->createStoreOfKind(type);
        // The cast is unchecked. It holds because the makers registered above return a
        // DeskTestStore for the three kinds in use, so a test with a further kind must add it to
        // that list first.
        store = static_cast<lantest::DeskTestStore *>(UserDataManager::instance()->getUserData(id));
        store->setDefaultInvestor(QStringLiteral("100001"));
        store->setDefaultShareholder('1', QStringLiteral("A001000010"));
        // Keyed by code and exchange joined with an underscore, the same form as SecurityKey. The
        // name column of the sub-task set finds its text through this entry.
        store->names.insert(QStringLiteral("600036_1"), QStringLiteral("金联传媒"));
    }
};

// Sets just the two states the column tests vary; the other fields keep the defaults of the type.
SchedOrdSubTaskField sub(char trigger, char direction = '0')
{
    SchedOrdSubTaskField s;
    s.SubTriggerState = trigger;
    s.Direction = direction;
    return s;
}

// ---------------------------------------------------------------- column sets

TEST_F(TimedStoreTest, ColumnSetsShowProgressTimesAndOrderStates)
{
    makeStore(ApiType_Stock);
    TableHeaderSchedOrdMainTask mainSet;
    SchedOrdTaskField t;
    t.MainTaskID = 3;
    t.TriggerState = '2';
    t.MainTaskState = '2';
    // This is the number 0, not the character '0'. The direction column reads this summary field
    // and does not work it out again: the five sub-tasks below all have direction '0', yet the
    // column says the directions are mixed. IsSameSetTime works alike, and 0 there adds the suffix
    // after the earliest time.
    t.CommonDirection = 0;
    t.IsSameSetTime = 0;
    t.EarliestSetTime = timedtest::ticksAt(QTime(9, 30, 0));
    // Progress counts the sub-tasks that have left trigger state '1'. Here '4' and '2' count and
    // the three '1' do not, which gives 2/5.
    t.SubTasks = {sub('4'), sub('1'), sub('2'), sub('1'), sub('1')};
    // The row holds a pointer, not a copy, so the task must outlive it. The column sets expect
    // exactly this pointer type inside the std::any.
    const std::any row(&t);
    EXPECT_EQ(mainSet.getColumnValueDisplayRole(7, row, store), QStringLiteral("部分触发(2/5)"));
    EXPECT_EQ(mainSet.getColumnValueDisplayRole(3, row, store), QStringLiteral("多方向"));
    EXPECT_EQ(mainSet.getColumnValueUserRole(3, row, store).toUInt(), 0u);
    EXPECT_EQ(mainSet.getColumnValueDisplayRole(4, row, store), QStringLiteral("09:30:00起"));
    EXPECT_EQ(mainSet.getColumnValueDisplayRole(6, row, store), QStringLiteral("运行中"));
    EXPECT_EQ(mainSet.getHiddenColumnValue(Qt::DisplayRole, row, store).toInt(), 3);
    EXPECT_EQ(mainSet.getColumnValueDisplayRole(5, row, store), QString());
    // A null row pointer must give empty text instead of being followed.
    EXPECT_EQ(mainSet.getColumnValueDisplayRole(1, std::any(static_cast<SchedOrdTaskField *>(nullptr)), store),
              QString());

    TableHeaderSchedOrdSubTask subSet;
    SchedOrdSubTaskField s = sub('3', 'i');
    s.MainTaskID = 3;
    s.SubTaskID = 7;
    s.SecurityKey = "600036_1";
    // Midnight of the current day marks a sub-task that has not fired, and the column shows a dash
    // for it. The import writes the same value into new sub-tasks, so the two have to stay in
    // step.
    s.TriggeredTime = timedtest::ticksAt(QTime(0, 0, 0));
    EXPECT_EQ(subSet.getColumnValueDisplayRole(12, std::any(&s), store), QStringLiteral("-"));
    s.TriggeredTime = timedtest::ticksAt(QTime(10, 0, 1));
    EXPECT_EQ(subSet.getColumnValueDisplayRole(12, std::any(&s), store), QStringLiteral("10:00:01"));
    EXPECT_EQ(subSet.getColumnValueDisplayRole(8, std::any(&s), store), QStringLiteral("已触发(等待发送)"));
    EXPECT_EQ(subSet.getColumnValueDisplayRole(3, std::any(&s), store), QStringLiteral("金联传媒"));
    // A main task row is identified by its plain id, a sub-task row by both ids joined: main task
    // 3 and sub-task 7 give 3_7.
    EXPECT_EQ(subSet.getHiddenColumnValue(Qt::DisplayRole, std::any(&s), store).toString(), QStringLiteral("3_7"));

    // Order state: send state until a report, then the status unless refused.
    struct Case
    {
        // A status of 0 means no report has come yet and differs from '0', which is a reported
        // status. So {0, 'A'} shows the send state, while {'0', 'A'} shows the parsed status.
        char status, send;
        QString text;
    };
    const Case cases[] = {
        {0, 'A', QStringLiteral("本地已发送")},
        {0, '0', QStringLiteral("未发送")},
        {'0', 'A', Util::ParseOrderStatus(ApiType_Stock, '0')},
        {'0', 'B', QStringLiteral("本地发送失败")},
        {'6', 'C', QStringLiteral("废单(柜台拒绝)")},
    };
    // The status is streamed as an int because a zero char would put a NUL into the failure
    // message.
    for (const Case &c : cases)
        EXPECT_EQ(SchedOrdOrderTableHeader::orderStateText(ApiType_Stock, c.status, c.send), c.text)
            << int(c.status) << c.send;

    StockSchedOrdOrderTableHeader stockOrders;
    CreditSchedOrdOrderTableHeader creditOrders;
    SchedOrdOrderField o{};
    // The average price is amount divided by volume, so zero volume needs its own answer: a dash
    // to show and 0.0 as the user role value.
    o.VolumeTraded = 0;
    EXPECT_EQ(stockOrders.getColumnValueDisplayRole(9, std::any(&o), store), QStringLiteral("-"));
    EXPECT_EQ(stockOrders.getColumnValueUserRole(9, std::any(&o), store).toDouble(), 0.0);
    o.VolumeTraded = 500;
    // 5025.0 / 500 is 10.05, shown with three decimals as 10.050.
    o.TradeAmount = 5025.0;
    EXPECT_EQ(stockOrders.getColumnValueDisplayRole(9, std::any(&o), store), QStringLiteral("10.050"));
    // The stock and credit sets must give the same text for these columns. Column 3 is left out of
    // the comparison.
    for (int id : {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})
        EXPECT_EQ(stockOrders.getColumnValueDisplayRole(id, std::any(&o), store),
                  creditOrders.getColumnValueDisplayRole(id, std::any(&o), store));
    EXPECT_EQ(creditOrders.getName(), QStringLiteral("THSchedOrdCreditOrder"));
}

// ---------------------------------------------------------------- callbacks and buttons

TEST_F(TimedStoreTest, CallbacksAnswerFromTheAccountAndPostOnlyKnownMessages)
{
    makeStore(ApiType_Stock);
    // The callbacks get the account id, not a pointer, and find the account's data through it.
    SchedOrdSpi spi(store->getUserDataID());
    char buf[16];
    spi.SchedOrdGetSecurityKey("600036", '1', sizeof buf, buf);
    EXPECT_STREQ(buf, "600036_1");
    // The size passed in includes the terminator: five bytes leave room for four characters, so
    // 600036_1 is cut to 6000 and still ends in NUL.
    char small[5];
    spi.SchedOrdGetSecurityKey("600036", '1', sizeof small, small);
    EXPECT_STREQ(small, "6000");
    // No quote has been stored for this key, so the answer is a null pointer that callers must
    // check. Once quote() below has made an entry, the same call returns it.
    EXPECT_EQ(spi.SchedOrdGetMarketData("600036_1"), nullptr);
    MySchedOrdSecInfo info;
    // Filling the struct with a known byte makes a stray write visible: when the security is
    // unknown, the call must return false and leave the caller's struct as it was.
    std::memset(&info, 0x5a, sizeof info);
    EXPECT_FALSE(spi.SchedOrdGetSecurityInfo("999999_1", &info));
    EXPECT_EQ(uchar(info.SecurityID[0]), 0x5a);
    store->quote(QStringLiteral("600036_1")).LastPrice = 50.0;
    ASSERT_NE(spi.SchedOrdGetMarketData("600036_1"), nullptr);
    EXPECT_EQ(spi.SchedOrdGetMarketData("600036_1")->LastPrice, 50.0);

    // Without a service nothing is posted, and the payload is freed.
    spi.RspPostMessage(7, nullptr);
    // The string is allocated here and not deleted here, because ownership passes with the call,
    // even when there is nobody to receive the message.
    spi.RspPostMessage(SchedOrdMsgLog, new std::string("10:00:00x"));
    // Drains the queue while spi and the account still exist, so that a message posted by mistake
    // would be delivered inside this test.
    QCoreApplication::sendPostedEvents();
}

TEST(SchedOrdButtons, CellsShareTheirWidthInEqualButtons)
{
    // QRect built from two points includes both corners, so a margin of 1 in a cell 100 wide
    // covers pixels 1 to 98. Three buttons share those 98 pixels less two gaps of 1: 96 / 3 = 32
    // each, starting at 1, 34 and 67.
    const QRect cell(0, 0, 100, 20);
    EXPECT_EQ(schedOrdButtonRect(cell, 0, 1, 1), QRect(QPoint(1, 1), QPoint(98, 18)));
    EXPECT_EQ(schedOrdButtonRect(cell, 0, 3, 1), QRect(QPoint(1, 1), QPoint(32, 18)));
    EXPECT_EQ(schedOrdButtonRect(cell, 1, 3, 1), QRect(QPoint(34, 1), QPoint(65, 18)));
    EXPECT_EQ(schedOrdButtonRect(cell, 2, 3, 1), QRect(QPoint(67, 1), QPoint(98, 18)));
}

// ---------------------------------------------------------------- service edges

TEST_F(TimedStoreTest, WithoutAnEngineTheServiceAnswersItsDefaults)
{
    makeStore(ApiType_Stock);
    // Replaces the factory that the fake clock installed, so it has to come before the service is
    // built. The clock's destructor clears the factory again, and the next test does not inherit
    // this one.
    ServiceScheduledOrder::setEngineFactory([] { return static_cast<ClockEngineApi *>(nullptr); });
    ServiceScheduledOrderKplStock service(store->getUserDataID(), nullptr);
    EXPECT_EQ(service.engine(), nullptr);
    // Without an engine, ids come back as -1, questions as false, and a looked-up task as a
    // default one with id 0. Callers tell a missing task by that 0.
    EXPECT_EQ(service.getNextMainTaskID(), -1);
    EXPECT_EQ(service.getNextSubTaskID(), -1);
    EXPECT_FALSE(service.StartMainTasks({1}));
    EXPECT_FALSE(service.isExistsRunningTask());
    EXPECT_EQ(service.getOneMainTask(1).MainTaskID, 0);
    // The timer can tick in this state too. There is no value to compare; the call only has to
    // return.
    service.slot_TimerLocal_timeout();
}

class SendProbe : public ServiceScheduledOrderKplStock
{
public:
    using ServiceScheduledOrderKplStock::ServiceScheduledOrderKplStock;
    using ServiceScheduledOrderKplStock::vReqSchedOrdOrderInsert;
};

class CreditSendProbe : public ServiceScheduledOrderKplCredit
{
public:
    using ServiceScheduledOrderKplCredit::ServiceScheduledOrderKplCredit;
    using ServiceScheduledOrderKplCredit::vReqSchedOrdOrderInsert;
};

TEST_F(TimedStoreTest, DirectionsTheAccountCannotTradeNeverReachTheCounter)
{
    makeStore(ApiType_Stock);
    SendProbe stock(store->getUserDataID(), nullptr);
    // Value-initialised, so fields the test does not set are zero and not leftover stack content.
    SchedOrdOrderField o{};
    o.ExchangeID = '1';
    std::strcpy(o.SecurityID, "600036");
    o.Volume = 100;
    // The first four are letters the desk knows as directions elsewhere, but a stock account has
    // to refuse them; 'x' is no direction at all. The refusal is the return value -999, the same
    // for each.
    for (char d : {'i', 'j', 'k', 'l', 'x'}) {
        o.Direction = d;
        EXPECT_EQ(stock.vReqSchedOrdOrderInsert(&o), -999) << d;
    }
    // The return value alone would not show when the refusal happened. An empty list proves that
    // no order was handed to the account on the way.
    EXPECT_TRUE(store->ordersInserted.isEmpty());
    // No shareholder for the exchange: refused before anything is built.
    o.Direction = '0';
    // The direction is a plain buy again, so the exchange is the one ground left for refusal:
    // makeStore sets a shareholder for exchange '1' but none for '2'.
    o.ExchangeID = '2';
    EXPECT_EQ(stock.vReqSchedOrdOrderInsert(&o), -999);
}

// ---------------------------------------------------------------- import

class TimedImportTest : public TimedStoreTest
{
protected:
    // Owned by the test although it is also entered in the account's slot 4; TearDown has to undo
    // that entry before it frees the service.
    std::unique_ptr<ServiceScheduledOrder> service;
    // Built on the raw service pointer, so it has to be destroyed before the service.
    std::unique_ptr<SchedOrd_TableMainTaskWid> table;

    void open(ApiType type)
    {
        makeStore(type);
        if (type == ApiType_Stock)
            service = std::make_unique<ServiceScheduledOrderKplStock>(store->getUserDataID(), nullptr);
        else
            service = std::make_unique<ServiceScheduledOrderKplCredit>(store->getUserDataID(), nullptr);
        // From here the account would delete the service when it ends, as
        // TheServiceEndsWithItsAccount shows. The unique_ptr owns it as well, so the slot must be
        // cleared first or the service would be deleted twice.
        store->SetServiceStgy(4, service.get());
        table = std::make_unique<SchedOrd_TableMainTaskWid>(store->getUserDataID(), service.get(), nullptr);
    }
    void TearDown() override
    {
        // The order matters: the table uses the service, the slot must be empty before the service
        // is freed, and the base TearDown deletes the account last. The check on store covers a
        // test that stops before open has made one.
        table.reset();
        if (store)
            store->SetServiceStgy(4, nullptr);
        service.reset();
        TimedStoreTest::TearDown();
    }
    // Folds the result and the message into one string, so a table of cases can compare a single
    // value: empty means the line passed. The sub-task is copied out even when the line fails, so
    // callers should look at it only after a pass.
    QString check(int lineNo, const QString &line, SchedOrdSubTaskField *out = nullptr)
    {
        std::string msg;
        SchedOrdSubTaskField s;
        const bool ok = table->checkImportLine(lineNo, line, msg, s);
        if (out)
            *out = s;
        return ok ? QString() : Util::Str2QStr(msg);
    }
    // Takes bytes, not text, so each test decides on encoding and line ends itself. The QFile
    // closes as it goes out of scope, which puts the content on disk before the path is used.
    QString writeCsv(const QString &name, const QByteArray &bytes)
    {
        const QString p = path(name);
        QFile f(p);
        // EXPECT and not ASSERT, because the fatal form can only be used in functions that return
        // void.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return p;
    }
};

TEST_F(TimedImportTest, EachBadFieldGivesItsOwnMessage)
{
    open(ApiType_Stock);
    // The twelve fields are tag, security, direction, start time, a free remark, price type,
    // price, float unit, float value, volume, no sell at limit up and no buy at limit down. Most
    // cases below alter a single field of this line, so the message can be traced to that field.
    const QString good = QStringLiteral("SCHED,SH600000,0,09:45:30,,12,10.5,0,0,100,0,1");
    struct Case
    {
        QString line;
        QString message;   // empty: passes
    };
    // The 7 is the line number handed to check in the loop below; the two must agree.
    const QString p = QStringLiteral("[行#7导入失败] ");
    // The cases run in field order and pin the limits from both sides. In ticks a float of -99
    // passes and -100 fails; in percent -99.99 passes and 100 fails; a volume of 99999999 passes
    // and 100000000 fails. An empty line has its own message, while three blanks count as one
    // field. Price types 0 and 12 need a real price, so inf and nan are refused although they
    // parse as numbers. An empty price type passes.
    const Case cases[] = {
        {good, QString()},
        {QStringLiteral("sched, sh600000 ,1, 09:45:30 ,x,16,abc,0,-2,0100,0,0"),
         p + QStringLiteral("价格类型(笼子买入上限)无法用于卖出方向。")},
        {QString(), p + QStringLiteral("该行内容为空")},
        {QStringLiteral("   "), p + QStringLiteral("实际字段数量：1。格式要求字段数量：12")},
        {good + QLatin1Char(','), p + QStringLiteral("实际字段数量：13。格式要求字段数量：12")},
        {QStringLiteral("SCHEX,SH600000,0,09:45:30,,12,10.5,0,0,100,0,1"),
         p + QStringLiteral("类型标识(SCHEX)字段无效。格式要求：请填写SCHED。")},
        {QStringLiteral("SCHED,SH6000001,0,09:45:30,,12,10.5,0,0,100,0,1"),
         p + QStringLiteral("证券标的(SH6000001)字段值无效。格式要求：长度8，例如SH600000,SZ000001,BJ430047")},
        {QStringLiteral("SCHED,HK000001,0,09:45:30,,12,10.5,0,0,100,0,1"),
         p + QStringLiteral("证券标的(HK000001)字段值无效。格式要求：前两位为交易所字母标识，例如SH600000,SZ000001,BJ430047")},
        {QStringLiteral("SCHED,SH60000A,0,09:45:30,,12,10.5,0,0,100,0,1"),
         p + QStringLiteral("证券标的(SH60000A)字段值无效。格式要求：交易所字母标识后为6位数字，例如SH600000,SZ000001,BJ430047")},
        {QStringLiteral("SCHED,SH600000,01,09:45:30,,12,10.5,0,0,100,0,1"),
         p + QStringLiteral("买卖方向(01)字段长度无效。格式要求：长度1。")},
        {QStringLiteral("SCHED,SH600000,2,09:45:30,,12,10.5,0,0,100,0,1"),
         p + QStringLiteral("买卖方向(2)字段值无效。格式要求：0为买入，1为卖出")},
        {QStringLiteral("SCHED,SH600000,i,09:45:30,,12,10.5,0,0,100,0,1"),
         p + QStringLiteral("买卖方向(i)字段值无效。格式要求：0为买入，1为卖出")},
        {QStringLiteral("SCHED,SH600000,0,9:45:30,,12,10.5,0,0,100,0,1"),
         p + QStringLiteral("设定开始时间(9:45:30)字段值无效。格式要求：长度8，格式为hh:mm:ss，例如09:45:30")},
        {QStringLiteral("SCHED,SH600000,0,24:00:00,,12,10.5,0,0,100,0,1"),
         p + QStringLiteral("设定开始时间(24:00:00)字段值无效。格式要求：长度8，格式为hh:mm:ss，例如09:45:30")},
        {QStringLiteral("SCHED,SH600000,0,09:45:30,,18,10.5,0,0,100,0,1"), p + QStringLiteral("价格类型(18)字段为无效值。")},
        {QStringLiteral("SCHED,SH600000,0,09:45:30,,-1,10.5,0,0,100,0,1"), p + QStringLiteral("价格类型(-1)字段为无效值。")},
        {QStringLiteral("SCHED,SH600000,0,09:45:30,,1.0,10.5,0,0,100,0,1"), p + QStringLiteral("价格类型(1.0)字段为无效值。")},
        {QStringLiteral("SCHED,SH600000,0,09:45:30,,,10.5,0,0,100,0,1"), QString()},
        {QStringLiteral("SCHED,SH600000,0,09:45:30,,17,10.5,0,0,100,0,1"),
         p + QStringLiteral("价格类型(笼子卖出下限)无法用于买入方向。")},
        {QStringLiteral("SCHED,SH600000,0,09:45:30,,12,0,0,0,100,0,1"),
         p + QStringLiteral("委托价格(0)字段为无效值。注：价格类型为指定限价时，必须输入有效的报单价格")},
        {QStringLiteral("SCHED,SH600000,0,09:45:30,,12,abc,0,0,100,0,1"),
         p + QStringLiteral("委托价格(abc)字段为无效值。注：价格类型为指定限价时，必须输入有效的报单价格")},
        {QStringLiteral("SCHED,SH600000,0,09:45:30,,12,inf,0,0,100,0,1"),
         p + QStringLiteral("委托价格(inf)字段为无效值。注：价格类型为指定限价时，必须输入有效的报单价格")},
        {QStringLiteral("SCHED,SH600000,0,09:45:30,,0,nan,0,0,100,0,1"),
         p + QStringLiteral("委托价格(nan)字段为无效值。注：价格类型为指定限价时，必须输入有效的报单价格")},
        {QStringLiteral("SCHED,SH600000,0,09:45:30,,12,20000000,0,0,100,0,1"),
         p + QStringLiteral("委托价格(20000000)字段为无效值。注：价格类型为指定限价时，必须输入有效的报单价格")},
        {QStringLiteral("SCHED,SH600000,0,09:45:30,,12,10.5,01,0,100,0,1"),
         p + QStringLiteral("报价优化方式(01)字段长度无效。格式要求：长度1。")},
        {QStringLiteral("SCHED,SH600000,0,09:45:30,,12,10.5,2,0,100,0,1"),
         p + QStringLiteral("报价优化方式(2)字段为无效值。格式要求：0为tick调整，1为百分比调整")},
        {QStringLiteral("SCHED,SH600000,0,09:45:30,,12,10.5,1,inf,100,0,1"),
         p + QStringLiteral("价格浮动(inf)字段为无效值。")},
        // Floats and volumes beyond what the sub-task dialog offers are no order anyone means.
        {QStringLiteral("SCHED,SH600000,0,09:45:30,,12,10.5,0,2147483647,100,0,1"),
         p + QStringLiteral("价格浮动(2147483647)字段为无效值。")},
        {QStringLiteral("SCHED,SH600000,0,09:45:30,,12,10.5,0,-100,100,0,1"), p + QStringLiteral("价格浮动(-100)字段为无效值。")},
        {QStringLiteral("SCHED,SH600000,0,09:45:30,,12,10.5,0,1e10,100,0,1"), p + QStringLiteral("价格浮动(1e10)字段为无效值。")},
        {QStringLiteral("SCHED,SH600000,0,09:45:30,,12,10.5,1,-2147483648,100,0,1"),
         p + QStringLiteral("价格浮动(-2147483648)字段为无效值。")},
        {QStringLiteral("SCHED,SH600000,0,09:45:30,,12,10.5,1,100,100,0,1"), p + QStringLiteral("价格浮动(100)字段为无效值。")},
        {QStringLiteral("SCHED,SH600000,0,09:45:30,,12,10.5,0,-99,99999999,0,1"), QString()},
        {QStringLiteral("SCHED,SH600000,0,09:45:30,,12,10.5,1,-99.99,100,0,1"), QString()},
        {QStringLiteral("SCHED,SH600000,0,09:45:30,,12,10.5,0,0,100000000,0,1"),
         p + QStringLiteral("委托数量(100000000)字段为无效值。")},
        {QStringLiteral("SCHED,SH600000,0,09:45:30,,12,10.5,0,0,2147483647,0,1"),
         p + QStringLiteral("委托数量(2147483647)字段为无效值。")},
        {QStringLiteral("SCHED,SH600000,0,09:45:30,,12,10.5,0,0,0,0,1"), p + QStringLiteral("委托数量(0)字段为无效值。")},
        {QStringLiteral("SCHED,SH600000,0,09:45:30,,12,10.5,0,0,,0,1"), p + QStringLiteral("委托数量()字段为无效值。")},
        {QStringLiteral("SCHED,SH600000,0,09:45:30,,12,10.5,0,0,+5,0,1"), p + QStringLiteral("委托数量(+5)字段为无效值。")},
        {QStringLiteral("SCHED,SH600000,0,09:45:30,,12,10.5,0,0,100.0,0,1"),
         p + QStringLiteral("委托数量(100.0)字段为无效值。")},
        {QStringLiteral("SCHED,SH600000,0,09:45:30,,12,10.5,0,0,100,2,1"),
         p + QStringLiteral("涨停不卖(2)字段为无效值。格式要求：0为不限制，1为涨停时不报卖单")},
        {QStringLiteral("SCHED,SH600000,0,09:45:30,,12,10.5,0,0,100,0,"),
         p + QStringLiteral("跌停不买()字段为无效值。格式要求：0为不限制，1为跌停时不报买单")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(check(7, c.line), c.message) << c.line.toStdString();

    SchedOrdSubTaskField s;
    // Shows what the parser forgives: a lower-case tag and market, blanks around a field, text in
    // the remark, and a leading zero in the volume, read as decimal 100. The price abc is accepted
    // because price type 2 uses no custom price, and it is stored as 0.
    ASSERT_EQ(check(3, QStringLiteral("sched, sz000001 ,1, 09:45:30 ,x,2,abc,0,-2,0100,1,0"), &s), QString());
    EXPECT_EQ(s.ExchangeID, '2');
    EXPECT_EQ(s.SecurityID, "000001");
    // The market letters become the exchange character, sz giving '2', and the key joins code and
    // exchange as the other tables expect.
    EXPECT_EQ(s.SecurityKey, "000001_2");
    EXPECT_EQ(s.Direction, '1');
    EXPECT_EQ(s.SetTime, timedtest::ticksAt(QTime(9, 45, 30)));
    EXPECT_EQ(s.PriceType, 2);
    EXPECT_EQ(s.CustomPrice, 0.0);
    EXPECT_EQ(s.FloatUnit, '0');
    EXPECT_EQ(s.FloatValue, -2.0);
    EXPECT_EQ(s.TargetVolume, 100);
    EXPECT_EQ(s.NoSellAtLimitUp, 1);
    EXPECT_EQ(s.NoBuyAtLimitDown, 0);
    EXPECT_EQ(s.TriggeredTime, timedtest::ticksAt(QTime(0, 0, 0)));
    EXPECT_EQ(s.SubTaskState, '1');
    EXPECT_EQ(s.SubTriggerState, '1');
    // The id is drawn while the line is checked, before a main task exists.
    EXPECT_GT(s.SubTaskID, 0);
}

TEST_F(TimedImportTest, CreditAccountsAcceptMarginDirections)
{
    open(ApiType_Credit);
    EXPECT_EQ(check(2, QStringLiteral("SCHED,SH600000,i,09:45:30,,1,0,0,0,100,0,0")), QString());
    // Price type 17 is refused for a buy in the stock cases above, so its passing here shows that
    // 'j' is treated as a sell.
    EXPECT_EQ(check(2, QStringLiteral("SCHED,SH600000,j,09:45:30,,17,0,0,0,100,0,0")), QString());
    // 'k' is refused on a credit account as well, and the message lists the four directions this
    // kind accepts, where the stock message lists two.
    EXPECT_EQ(check(2, QStringLiteral("SCHED,SH600000,k,09:45:30,,1,0,0,0,100,0,0")),
              QStringLiteral("[行#2导入失败] 买卖方向(k)字段值无效。格式要求：0为买入, 1为卖出, i为融资买入, j为融券卖出"));
}

TEST_F(TimedImportTest, AFileBecomesOneMainTaskAndEveryFailureIsReported)
{
    open(ApiType_Stock);
    // With auto-start off the new task stays in state '1', which is checked below; otherwise the
    // import could already have moved it on.
    wm->SchedOrd_isAutoStart_import = false;
    QByteArray text = QTextCodec::codecForName("GBK")->fromUnicode(QStringLiteral(
        "类型,代码,方向,时间,备注,价格类型,价格,方式,浮动,数量,涨停不卖,跌停不买\r\n"
        "SCHED,SH600036,0,10:00:00,,1,0,0,1,100,0,0\r\n"
        "\r\n"
        "sched,SH600036,0,09:30:00,,1,0,0,0,200,0,0\r\n"
        "SCHED,SH600036,1,09:45:00,,2,0,1,-0.5,300,1,1\r\n"
        "SCHED,SH600036,5,09:45:00,,2,0,1,-0.5,300,1,1\r\n"));
    table->importFile(writeCsv(QStringLiteral("tasks0915.v2.csv"), text));
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_EQ(seam.infos.at(0).text, QStringLiteral("文件批量导入定时单任务。成功3条，失败2条。"));
    EXPECT_EQ(seam.infos.at(0).detail, QStringLiteral("[行#3导入失败] 该行内容为空\n"
                                                      "[行#6导入失败] 买卖方向(5)字段值无效。格式要求：0为买入，1为卖出"));
    const std::vector<SchedOrdTaskField> tasks = service->getVecMainTask();
    ASSERT_EQ(tasks.size(), 1u);
    const SchedOrdTaskField &t = tasks.front();
    // The task name is the file name up to its first dot, so the .v2 part goes along with the
    // extension.
    EXPECT_EQ(Util::Str2QStr(t.TaskName), QStringLiteral("tasks0915"));
    EXPECT_EQ(t.MainTaskState, '1');
    // Two buys and one sell have no common direction, hence 0. The set times differ as well, and
    // the earliest is 09:30:00 from the second accepted row, so it is a true minimum and not the
    // first row's time.
    EXPECT_EQ(t.CommonDirection, 0);
    EXPECT_EQ(t.IsSameSetTime, 0);
    EXPECT_EQ(t.EarliestSetTime, timedtest::ticksAt(QTime(9, 30, 0)));
    ASSERT_EQ(t.SubTasks.size(), 3u);
    // Sub-task ids follow the file; the main task id is drawn after them.
    EXPECT_LT(t.SubTasks[0].SubTaskID, t.SubTasks[1].SubTaskID);
    EXPECT_LT(t.SubTasks[1].SubTaskID, t.SubTasks[2].SubTaskID);
    EXPECT_EQ(t.SubTasks[2].FloatUnit, '1');
    EXPECT_DOUBLE_EQ(t.SubTasks[2].FloatValue, -0.5);
    // The sub-tasks were made before the main id was known, so the import has to write it into
    // each of them afterwards.
    for (const SchedOrdSubTaskField &s : t.SubTasks)
        EXPECT_EQ(s.MainTaskID, t.MainTaskID);

    // The table follows the engine's notice.
    QCoreApplication::sendPostedEvents();
    // The notice arrives through the event queue. Without running the queue the table's cache
    // would still lack the new task.
    QCoreApplication::processEvents();
    EXPECT_EQ(table->cachedTasks().size(), 1);

    // A file with only its header adds nothing.
    seam.infos.clear();
    // The count line is shown even when there was nothing to import, and no empty main task is
    // added.
    table->importFile(writeCsv(QStringLiteral("empty.csv"), "head\n"));
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_EQ(seam.infos.at(0).text, QStringLiteral("文件批量导入定时单任务。成功0条，失败0条。"));
    EXPECT_EQ(service->getVecMainTask().size(), 1u);

    // A missing file is told, nothing else happens.
    seam.infos.clear();
    table->importFile(path(QStringLiteral("missing.csv")));
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_EQ(seam.infos.at(0).text, QStringLiteral("文件打开错误，导入失败"));

    // Only a regular file is read: a FIFO would block the desk for ever.
    const QString fifo = path(QStringLiteral("pipe.csv"));
    // Asserted, because without the pipe on disk the import would take the missing-file path and
    // give a different message.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    seam.infos.clear();
    table->importFile(fifo);
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_EQ(seam.infos.at(0).text, QStringLiteral("文件无法导入（它不是普通文件）：%1").arg(fifo));
    // Still the one task from the first file: none of the three later imports added another.
    EXPECT_EQ(service->getVecMainTask().size(), 1u);
}

// A set time is Shanghai's on a machine in New York: the sub-task waits until
// 09:45:00 Shanghai time and fires then.
TEST_F(TimedImportTest, ASetTimeIsShanghaisInAnyZone)
{
    // Set before open, so the service, the engine and the parsing of the file all run under the
    // foreign zone.
    const lantest::ScopedZone newYork("America/New_York");
    open(ApiType_Stock);
    wm->SchedOrd_isAutoStart_import = false;
    // Five minutes before the set time, so the task is still waiting when it is started.
    clock->set(QTime(9, 40, 0));
    table->importFile(writeCsv(QStringLiteral("at0945.csv"), QByteArrayLiteral("head\r\nSCHED,SH600036,0,09:45:00,,1,0,0,0,100,0,0\r\n")));
    ASSERT_EQ(service->getVecMainTask().size(), 1u);
    const int id = service->getVecMainTask().front().MainTaskID;
    // Asks the service again on each call, so it reports the state after the latest tick and not
    // one captured earlier.
    const auto trigger = [&] { return service->getOneMainTask(id).SubTasks.at(0).SubTriggerState; };
    EXPECT_EQ(service->getOneMainTask(id).SubTasks.at(0).SetTime, timedtest::ticksAt(QTime(9, 45, 0)));
    ASSERT_TRUE(service->StartMainTasks({id}));
    ASSERT_EQ(service->getOneMainTask(id).MainTaskState, '2');
    clock->set(QTime(9, 44, 59));
    // The tick is called by hand after moving the clock, so the test does not wait in real time.
    // One second before the set time nothing may fire; at the exact second it must, so the limit
    // itself counts as due.
    service->slot_TimerLocal_timeout();
    EXPECT_EQ(trigger(), '1') << "waits for its time";
    clock->set(QTime(9, 45, 0));
    service->slot_TimerLocal_timeout();
    // Checks just that the waiting state was left. Which state follows depends on how far the send
    // gets and is not the point here.
    EXPECT_NE(trigger(), '1') << "fires at it";
}

TEST_F(TimedImportTest, MonitorOnlyModeMakesNoTask)
{
    open(ApiType_Stock);
    // In monitor-only mode the import ends with this one notice in place of the usual count
    // summary, and no task is made.
    wm->isDisableTrade = true;
    table->importFile(writeCsv(QStringLiteral("t.csv"), "SCHED,SH600036,0,10:00:00,,1,0,0,1,100,0,0\n"));
    EXPECT_TRUE(service->getVecMainTask().empty());
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_TRUE(seam.infos.at(0).text.startsWith(QStringLiteral("当前为监控版")));
}

} // namespace

namespace {

// Adds tasks straight through the service instead of a file, so the table tests can choose names,
// codes and states freely.
class TimedTablesTest : public TimedImportTest
{
protected:
    // Adds a main task of sub-tasks for the given codes.
    int addTask(const QString &name, const QStringList &codes, char state = '1')
    {
        SchedOrdTaskField t;
        // Drawn first because each sub-task below stores it. The import draws the ids the other
        // way round; the service accepts both orders.
        t.MainTaskID = service->getNextMainTaskID();
        t.TaskName = Util::QStr2str(name);
        t.MainTaskState = state;
        t.TriggerState = '1';
        for (const QString &code : codes) {
            SchedOrdSubTaskField s;
            s.MainTaskID = t.MainTaskID;
            s.SubTaskID = service->getNextSubTaskID();
            s.SecurityID = code.toStdString();
            s.ExchangeID = '1';
            s.SecurityKey = (code + QStringLiteral("_1")).toStdString();
            s.Direction = '0';
            s.SubTaskState = '1';
            s.SubTriggerState = '1';
            s.TargetVolume = 100;
            // An hour after the fake clock's start, so the sub-tasks are not yet due while the
            // tables are being tested.
            s.SetTime = timedtest::ticksAt(QTime(11, 0, 0));
            t.SubTasks.push_back(s);
        }
        service->AddMainTask({t});
        // Delivers the engine's notice before returning, so callers can count rows at once.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        return t.MainTaskID;
    }
};

TEST_F(TimedTablesTest, TheSubTaskTableFiltersByMainTaskAndCode)
{
    open(ApiType_Stock);
    // Built before there are tasks, so its rows and selector entries must come from the notices
    // that follow.
    SchedOrd_TableSubTaskWid subTable(store->getUserDataID(), service.get(), nullptr);
    const int first = addTask(QStringLiteral("a"), {QStringLiteral("600036"), QStringLiteral("600000")});
    const int second = addTask(QStringLiteral("b"), {QStringLiteral("601318")});
    QComboBox *selector = subTable.mainTaskSelector();
    // One entry for all tasks at index 0, then one per main task in the order added.
    ASSERT_EQ(selector->count(), 3);
    EXPECT_EQ(selector->itemText(2), QStringLiteral("[#%1] b").arg(second));
    EXPECT_EQ(subTable.table()->proxy->rowCount(), 3);

    selector->setCurrentIndex(2);
    EXPECT_EQ(subTable.table()->proxy->rowCount(), 1);
    addTask(QStringLiteral("c"), {QStringLiteral("600036")});
    // The list was refreshed for the new task, yet b stays selected. The entry is recognised by
    // the task id in its data, which still holds when positions shift.
    EXPECT_EQ(selector->currentData().toInt(), second);
    EXPECT_EQ(subTable.table()->proxy->rowCount(), 1);

    service->DeleteMainTasks({second});
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // The selected task is gone, so the selector falls back to the entry for all tasks. That
    // leaves the two rows of a and the one of c, three in total.
    EXPECT_EQ(selector->currentIndex(), 0);
    EXPECT_EQ(subTable.table()->proxy->rowCount(), 3);

    subTable.securityFilter()->setText(QStringLiteral("600036"));
    // The code filter works across main tasks: 600036 occurs once in a and once in c.
    EXPECT_EQ(subTable.table()->proxy->rowCount(), 2);
    EXPECT_NE(first, second);
}

TEST_F(TimedTablesTest, TheHeaderBoxFollowsTheRowsAndDeleteAsksByState)
{
    open(ApiType_Stock);
    const int a = addTask(QStringLiteral("a"), {QStringLiteral("600036")});
    // State '3' is paused and the default '1' is not started. Having one of each lets the test
    // tell the two delete questions apart.
    const int b = addTask(QStringLiteral("b"), {QStringLiteral("600000")}, '3');
    SchedOrdTaskTable *t = table->table();
    ASSERT_EQ(t->proxy->rowCount(), 2);
    auto headerState = [&] { return t->proxy->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(); };

    t->slotHeaderCheckStateChanged(true);
    EXPECT_EQ(table->getCheckedMainTaskIDs(), QVector<int>({a, b}));
    t->proxy->setData(t->proxy->index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
    // Called by hand after changing a box. The slot works out the header from the rows: one of two
    // checked gives the partial state, none gives unchecked.
    t->slotTableCheckStateChanged();
    EXPECT_EQ(headerState(), int(Qt::PartiallyChecked));
    t->proxy->setData(t->proxy->index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
    t->slotTableCheckStateChanged();
    EXPECT_EQ(headerState(), int(Qt::Unchecked));

    // Only the paused task checked: the plain question; with the one not
    // started: the running wording. No answers no.
    seam.confirmAnswer = QMessageBox::No;
    // First just the paused task is checked, then both. One task that is not paused is enough to
    // bring the stronger wording, although that task has not been started either.
    t->proxy->setData(t->proxy->index(1, 0), Qt::Checked, Qt::CheckStateRole);
    table->on_pushButton_schedord_maintask_delete_clicked();
    t->proxy->setData(t->proxy->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    table->on_pushButton_schedord_maintask_delete_clicked();
    ASSERT_EQ(seam.confirms.size(), 2);
    EXPECT_EQ(seam.confirms.at(0), QStringLiteral("是否确认批量删除任务？\n "));
    EXPECT_EQ(seam.confirms.at(1), QStringLiteral("有任务处于监控运行状态，\n是否确认立即停止并批量删除任务？"));
    EXPECT_EQ(service->getVecMainTask().size(), 2u);

    // The row button asks about its own task; yes deletes it.
    seam.confirmAnswer = QMessageBox::Yes;
    // The button works on its own row whatever the check boxes say: both rows are checked here,
    // but just the task in row 0 is asked about and deleted.
    table->slotMainTaskBtnClicked(t->proxy->index(0, 1), TableBtnType::Delete);
    ASSERT_EQ(seam.confirms.size(), 3);
    EXPECT_EQ(seam.confirms.at(2), QStringLiteral("是否确认删除该任务（#%1_a）？\n ").arg(a));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(service->getVecMainTask().size(), 1u);
    EXPECT_EQ(t->proxy->rowCount(), 1);
}

TEST_F(TimedTablesTest, TheParameterPopUpReadsTheSubTask)
{
    open(ApiType_Stock);
    SchedOrd_TableSubTaskWid subTable(store->getUserDataID(), service.get(), nullptr);
    SchedOrdSubTaskField s;
    s.SecurityID = "600036";
    s.ExchangeID = '1';
    s.SetTime = timedtest::ticksAt(QTime(10, 30, 0));
    s.Direction = '1';
    s.TargetVolume = 300;
    s.PriceType = 12;
    s.CustomPrice = 10.5;
    s.FloatUnit = '1';
    s.FloatValue = -0.5;
    s.NoSellAtLimitUp = 1;
    // The text is made from the sub-task passed in, so it need not be known to the service.
    const QString text = subTable.paramText(s);
    EXPECT_TRUE(text.contains(QStringLiteral("价格浮动：-0.5 %\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("指定价格：10.5\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("价格类型：自定价\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("设定时间：10:30:00\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("涨停不卖：是\n跌停不买：不限制\n")));
    s.FloatUnit = '0';
    s.FloatValue = 2;
    s.PriceType = 1;
    // Positive floats get a plus sign, the unit follows FloatUnit ('0' for tick, '1' for percent),
    // and zero reads as none.
    EXPECT_TRUE(subTable.paramText(s).contains(QStringLiteral("价格浮动：+2 tick\n")));
    // CustomPrice is still 10.5 at this point. The line disappears because price type 1 does not
    // use it, so the pop-up does not show a price that has no effect.
    EXPECT_FALSE(subTable.paramText(s).contains(QStringLiteral("指定价格")));
    s.FloatValue = 0;
    EXPECT_TRUE(subTable.paramText(s).contains(QStringLiteral("价格浮动：无\n")));
}

} // namespace

namespace {

// A service whose account side the test plays: an early trade of order
// "S1" is known only once the order's report has been seen.
class EarlyTradeService : public ServiceScheduledOrder
{
public:
    using ServiceScheduledOrder::ServiceScheduledOrder;
    int vReqSchedOrdOrderInsert(SchedOrdOrderField *) override { return -999; }
    std::string vUpdateSOOrder(QString sysID) override
    {
        return sysID == QLatin1String("S1") ? std::string("1_2_3") : std::string();
    }
    // The order id is written before the lookup, so the caller learns which order the trade
    // belongs to even when the answer is null. That is what lets it keep the trade until the order
    // is reported.
    SchedOrdTradeField *vNewSOTrade(QString tradeKey, QString *orderSysID) override
    {
        *orderSysID = QStringLiteral("S1");
        if (!orderSysIDKeys().contains(QStringLiteral("S1")))
            return nullptr;
        auto *t = new SchedOrdTradeField{};
        // The two volumes differ so that the test can check the order in which the kept trades are
        // filed.
        t->TradeVolume = tradeKey == QLatin1String("T1") ? 100 : 200;
        return t;
    }
};

TEST_F(TimedStoreTest, TradesBeforeTheirOrderReportAreKeptAndFiledLater)
{
    makeStore(ApiType_Stock);
    EarlyTradeService service(store->getUserDataID(), nullptr);
    service.slot_RtnTrade(QStringLiteral("T1"));
    service.slot_RtnTrade(QStringLiteral("T2"));
    EXPECT_TRUE(service.trades().isEmpty());
    service.slot_RtnOrder(QStringLiteral("S1"));
    // The one order report files both kept trades, in the order they arrived: T1 with 100, then T2
    // with 200.
    ASSERT_EQ(service.trades().size(), 2);
    EXPECT_EQ(service.trades().at(0)->TradeVolume, 100);
    EXPECT_EQ(service.trades().at(1)->TradeVolume, 200);
    // A trade told twice is filed once.
    service.slot_RtnTrade(QStringLiteral("T1"));
    EXPECT_EQ(service.trades().size(), 2);
}

class ModifyDialogTest : public TimedStoreTest
{
protected:
    std::unique_ptr<SchedOrd_ModifySubTaskParamWid> dlg;
    // The dialog gets the addresses of both. stored is what it was opened with and what a reset
    // goes back to; copy receives the form's values on OK.
    SchedOrdSubTaskField stored, copy;
    bool changed = false;

    void open(ApiType type, char direction, int priceType, char unit, double floatValue)
    {
        makeStore(type);
        MySecurityInfo info;
        info.securityID = QStringLiteral("600036");
        info.exchangeID = '1';
        info.priceTick = 0.01;
        store->securities.insert(QStringLiteral("600036_1"), info);
        if (type == ApiType_Stock)
            dlg = std::make_unique<SchedOrd_ModifySubTaskParamWidKplStock>(store->getUserDataID(), nullptr);
        else
            dlg = std::make_unique<SchedOrd_ModifySubTaskParamWidKplCredit>(store->getUserDataID(), nullptr);
        // Called twice, because a repeated call must leave the form working; the tests then read a
        // form that was set up this way.
        dlg->initContent();
        dlg->initContent();
        stored.SecurityKey = "600036_1";
        stored.SecurityID = "600036";
        stored.ExchangeID = '1';
        stored.Direction = direction;
        stored.PriceType = priceType;
        stored.FloatUnit = unit;
        stored.FloatValue = floatValue;
        stored.TargetVolume = 100;
        stored.SetTime = timedtest::ticksAt(QTime(11, 0, 0));
        copy = stored;
        dlg->setSubTaskField(&stored, &copy, &changed);
    }
    // Finds the button by its object name, so renaming it in the form breaks these tests. The
    // click takes the same path as a user's, checks included.
    void ok() { dlg->findChild<QPushButton *>(QStringLiteral("pushButton_SO_MST_bottom_OK"))->click(); }
};

TEST_F(ModifyDialogTest, OpensOnTheSubTasksSideAndWritesWhatTheFormShows)
{
    struct Case
    {
        ApiType kind;
        char direction;
        int priceType;
        char unit;
        double floatValue;
        int side;
        char written;
        int writtenPriceType;
        double writtenFloat;
        bool changed;
    };
    // A direction the account cannot trade falls back to the plain one of its side: 'l' becomes
    // '0' and 'k' becomes '1', and that counts as a change. A tick float loses its fraction
    // towards zero, so -2.7 becomes -2 and not -3, while 0.5 percent is kept. Price type 13 is
    // written back as 0.
    const Case cases[] = {
        {ApiType_Stock, '0', 1, '0', 0, 1, '0', 1, 0, false},
        {ApiType_Stock, 'l', 1, '0', 0, 1, '0', 1, 0, true},
        {ApiType_Credit, 'k', 2, '0', 0, 2, '1', 2, 0, true},
        {ApiType_Credit, 'j', 2, '0', 0, 2, 'j', 2, 0, false},
        {ApiType_Credit, 'i', 1, '0', 0, 1, 'i', 1, 0, false},
        {ApiType_Stock, '0', 1, '0', -2.7, 1, '0', 1, -2, true},
        {ApiType_Stock, '1', 13, '1', 0.5, 2, '1', 0, 0.5, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(1, c.direction) + " " + std::to_string(c.priceType));
        open(c.kind, c.direction, c.priceType, c.unit, c.floatValue);
        EXPECT_EQ(dlg->side(), c.side);
        // The flag is a member and would otherwise carry a true from the case before into this
        // one.
        changed = false;
        ok();
        EXPECT_EQ(copy.Direction, c.written);
        EXPECT_EQ(copy.PriceType, c.writtenPriceType);
        EXPECT_DOUBLE_EQ(copy.FloatValue, c.writtenFloat);
        EXPECT_EQ(changed, c.changed);
        // The dialog is freed before the account it was built on. The next round's open then makes
        // a new account.
        dlg.reset();
        UserDataManager::deleteInstance();
    }
}

// The set time typed key by key, as a keyboard sends it (Shift for ":"),
// is the time written.
TEST_F(ModifyDialogTest, ASetTimeTypedKeyByKeyIsTheTimeWritten)
{
    // With and without the colons, and each later than the clock's 10:00:00, since OK would refuse
    // a time that has passed.
    for (const char *typed : {"11:45:00", "114500", "12:30:00", "14:59:59"}) {
        SCOPED_TRACE(typed);
        open(ApiType_Stock, '0', 1, '0', 0);
        auto *time = dlg->findChild<QTimeEdit *>(QStringLiteral("timeEdit_SO_MST_ScheduledTime"));
        lantest::typeTime(time, QString::fromLatin1(typed));
        ok();
        QString expected = QString::fromLatin1(typed);
        // Puts the colons back for the comparison: 114500 is cut into 11, 45 and 00 and becomes
        // 11:45:00.
        if (!expected.contains(QLatin1Char(':')))
            expected = expected.left(2) + ':' + expected.mid(2, 2) + ':' + expected.mid(4);
        EXPECT_EQ(copy.SetTime, timedtest::ticksAt(QTime::fromString(expected, QStringLiteral("hh:mm:ss"))));
        dlg.reset();
        UserDataManager::deleteInstance();
    }
}

TEST_F(ModifyDialogTest, QuantityZeroAndAPastTimeKeepTheDialogOpen)
{
    open(ApiType_Stock, '0', 1, '0', 0);
    QSignalSpy okSpy(dlg.get(), &ISubModuleDlg::signal_pushbutton_ok);
    dlg->findChild<PriceBox *>(QStringLiteral("spinBox_SO_MST_VolumeOriginal"))->setValue(0);
    ok();
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_EQ(seam.infos.at(0).text, QStringLiteral("委托数量不能为0，请重新输入"));
    // Put right again, so that the next refusal can come from the time alone.
    dlg->findChild<PriceBox *>(QStringLiteral("spinBox_SO_MST_VolumeOriginal"))->setValue(100);
    // Equal to the current time, and still refused: without the setting below, the set time has to
    // lie after now.
    dlg->findChild<QTimeEdit *>(QStringLiteral("timeEdit_SO_MST_ScheduledTime"))->setTime(QTime(10, 0, 0));
    ok();
    ASSERT_EQ(seam.infos.size(), 2);
    EXPECT_EQ(seam.infos.at(1).text, QStringLiteral("设定时间（10:00:00）不能早于当前时间（10:00:00），请重新输入。\n\n"
                                                    "注：可在设置中修改对应配置项。"));
    // Checked after both refusals: neither may send the signal that reports an accepted form.
    EXPECT_EQ(okSpy.count(), 0);
    wm->SchedOrd_isSendOrder_Expired = true;
    ok();
    EXPECT_EQ(okSpy.count(), 1);
    EXPECT_TRUE(changed);
    // Reset brings the stored values back.
    dlg->resetSubTaskParam();
    // 11:00:00 is the time the dialog was opened with. The accepted 10:00:00 did not overwrite the
    // stored sub-task.
    EXPECT_EQ(dlg->findChild<QTimeEdit *>(QStringLiteral("timeEdit_SO_MST_ScheduledTime"))->time(), QTime(11, 0, 0));
}

} // namespace

namespace {

TEST_F(TimedStoreTest, TheServiceEndsWithItsAccount)
{
    makeStore(ApiType_Stock);
    // QPointer turns null when its object is destroyed, which makes the deletion visible. There is
    // no delete here, because once the service is in slot 4 the account is the one that frees it.
    QPointer<ServiceScheduledOrder> service = new ServiceScheduledOrderKplStock(store->getUserDataID(), nullptr);
    store->SetServiceStgy(4, service.data());
    UserDataManager::deleteInstance();
    EXPECT_TRUE(service.isNull());
}

} // namespace
