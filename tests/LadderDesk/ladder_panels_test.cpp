// The grid desk's panels on the simulated broker's logged-in accounts: the
// column sets and detail texts of the examples, the parameter editor's
// checks and messages, the task list dialog's commits and files, the task
// table's check marks and the add-task dialog.
#include "ladder_fixture.h"

#include "GridOrder_AddTaskWid.h"
#include "GridOrder_ParamWid.h"
#include "GridOrder_SettingWid.h"
#include "GridOrder_TableTaskWid.h"
#include "GridTableHeaders.h"
#include "GridTableStack.h"
#include "GridTaskDetailText.h"

#include "ShanghaiClock.h"
#include "TypedNumbers.h"
#include "common/TableHeaderIds.h"
#include "common/Util.h"
#include "table/MyCompleterEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <memory>

using namespace LOZ_SC_Space;
using namespace MYLATTICEENGINEORDAPI;
using namespace laddertest;

namespace {

// Runs the grid desk's widgets, column sets and engine against simulated accounts that the tests
// share through SimAccounts::get(). SetUp fetches the stock and credit grid services and waits for
// the securities; a test then builds tasks, drives a widget or service by direct calls, and reads
// the outcome from the service, the widget or the messages recorded in sim.seam. The editor and
// the list dialog work on copies, so many checks compare a copy with what the service holds. Since
// accounts and services outlive a test, TearDown removes the tasks, and tests that expect an empty
// or exact task list depend on that.
class LadderPanels : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion here skips the test body, but gtest still runs TearDown, so TearDown
        // has to cope with a half-finished setup.
        ASSERT_TRUE(sim.ready());
        ASSERT_TRUE(installEngine(sim.tmp.path()));
        // The recorded messages survive from test to test. Without clearing them lastInfo() could
        // return an earlier test's text, and the checks on the number of confirmations would count
        // old questions.
        sim.seam.infos.clear();
        sim.seam.confirms.clear();
        // Yes is the answer tests get unless they choose another. It is set again each time
        // because some tests end with a different answer, such as No after the editor's leave
        // question.
        sim.seam.confirmAnswer = QMessageBox::Yes;
        stock = GridOrderWid::serviceOf(sim.stock, sim.stock->getUserDataID());
        credit = GridOrderWid::serviceOf(sim.credit, sim.credit->getUserDataID());
        ASSERT_NE(stock, nullptr);
        ASSERT_NE(stock->engine(), nullptr);
        ASSERT_NE(credit, nullptr);
        // The securities arrive after the login.
        MySecurityInfo si;
        // Both keys are awaited on both accounts, since tasks and dialogs look the securities up
        // by key. Only the return value of the lookup matters; si is just a place for it to write
        // to.
        for (UserData *ud : {sim.stock, sim.credit})
            for (const char *key : {"600000_1", "600036_1"})
                ASSERT_TRUE(lantest::waitFor(
                    [&] { return ud->vGetMySecurityInfo(QString::fromLatin1(key), si); }, 30000));
    }
    void TearDown() override
    {
        for (ServiceGridOrder *s : {stock, credit}) {
            // The pointer is still null when SetUp stopped before assigning it.
            if (!s)
                continue;
            // The ids are gathered once, before anything is stopped or deleted, so that both calls
            // below work on the same set of tasks.
            std::vector<int> ids;
            for (const GridOrdTaskField &t : s->getVecTask())
                ids.push_back(t.TaskID);
            // Stopping takes effect later, not within the call, so the wait stands between stop
            // and delete. Deleting straight away would meet tasks that are still running.
            s->StopTasks(ids);
            lantest::waitFor([&] { return !s->isExistsRunningTask(); });
            s->DeleteTasks(ids);
        }
    }

    // Builds a default task for the key with the service's next id but does not add it; a test
    // that wants the service to hold it calls AddTasks. Tests may call this twice before adding
    // either task, and rely on getting two different ids, the later one larger.
    GridOrdTaskField newTask(ServiceGridOrder *s, const char *key = "600000_1")
    {
        GridOrdTaskField t;
        s->initDefaultTask(&t, s->getNextTaskID(), QString::fromLatin1(key));
        return t;
    }

    // Gives an empty string when nothing was recorded, so a missing message shows up as a failed
    // comparison instead of a read from an empty list.
    QString lastInfo() const { return sim.seam.infos.isEmpty() ? QString() : sim.seam.infos.last().text; }

    lantest::SimAccounts &sim = lantest::SimAccounts::get();
    ServiceGridOrder *stock = nullptr;
    ServiceGridOrder *credit = nullptr;
};

// ---------------------------------------------------------------- column sets and detail text

// The automatic start set on a grid task is Shanghai's on a machine in New
// York: the task waits before 09:30 Shanghai time and runs from it.
TEST_F(LadderPanels, TheAutomaticStartIsShanghaisInAnyZone)
{
    // Both guards hold until the test ends. New York is 12 or 13 hours behind Shanghai, so at
    // 09:29:59 in Shanghai it is still the previous evening there, and a check that used local
    // time would compare the wrong hour with 09:30:00.
    const lantest::ScopedZone newYork("America/New_York");
    lantest::ShanghaiClock clock(QTime(9, 29, 59));
    GridOrdTaskField t = newTask(stock);
    t.IsAutoStartStop = 1;
    put(t.StartTime, "09:30:00");
    put(t.EndTime, "14:55:00");
    stock->AddTasks({t});
    // Reads the task afresh from the service on each call, because the local t never sees the
    // engine's status changes.
    const auto status = [&] { return stock->getOneTask(t.TaskID).Status; };
    // The check is called directly, so the result does not hang on when the engine would next run
    // it by itself.
    stock->engine()->CheckAutoStartStop();
    // The condition is never true, so this waits out its whole limit. It gives a wrongly started
    // task time to show; checking at once could pass simply because the change of status had not
    // arrived yet.
    lantest::waitFor([] { return false; }, 300);
    EXPECT_EQ(status(), '4') << "waits before the session";
    // Two seconds on, from 09:29:59 to 09:30:01, the start time has passed and the same check must
    // now start the task.
    clock.set(QTime(9, 30, 1));
    stock->engine()->CheckAutoStartStop();
    EXPECT_TRUE(lantest::waitFor([&] { return status() == '2'; })) << "runs in it: " << status();
}

TEST_F(LadderPanels, TaskColumnsShowCountsSignedQuantitiesAndPrices)
{
    TableHeaderGridOrdTask columns;
    columns.initUserColumn();
    // Loads the default column choice, which the count of shown columns at the end of the test
    // depends on.
    GridOrdTaskField t = task(3);
    t.TotalBuyTimes = 3;
    t.TotalSellTimes = 1;
    // Today's count is set to a different number so that column 8 would give itself away if it
    // mixed it in: it must show 3/1 from the totals.
    t.TodayBuyTimes = 2;
    t.Status = '2';
    t.RealTimeBasePrice = 8.5;
    struct Case
    {
        int buyOrdered, sellOrdered;
        QString net;
    };
    // The net is bought minus sold with an explicit sign: 500 - 200 gives +300, 200 - 500 gives
    // -300, and 300 - 300 gives a bare 0 with no sign.
    for (const Case &c : {Case{500, 200, QStringLiteral("+300")}, Case{200, 500, QStringLiteral("-300")},
                          Case{300, 300, QStringLiteral("0")}}) {
        t.TotalBuyOrderVolume = c.buyOrdered;
        t.TotalSellOrderVolume = c.sellOrdered;
        EXPECT_EQ(columns.getColumnValueDisplayRole(12, std::any(&t), sim.stock), c.net);
    }
    // The loop leaves 300 ordered on each side, so the net ordered volume is 0 while the net
    // traded volume becomes 100 - 0 = 100.
    t.TotalBuyTradeVolume = 100;
    EXPECT_EQ(columns.getColumnValueDisplayRole(13, std::any(&t), sim.stock), QStringLiteral("+100"));
    EXPECT_EQ(columns.getColumnValueDisplayRole(14, std::any(&t), sim.stock), QStringLiteral("-100"));
    EXPECT_EQ(columns.getColumnValueDisplayRole(8, std::any(&t), sim.stock), QStringLiteral("3/1"));
    // The user role carries a plain number beside the display text: for 3 buys and 1 sell the text
    // is 3/1 and the number 3 + 1 = 4.
    EXPECT_EQ(columns.getColumnValueUserRole(8, std::any(&t), sim.stock).toInt(), 4);
    EXPECT_EQ(columns.getColumnValueDisplayRole(1, std::any(&t), sim.stock), QStringLiteral("#3"));
    EXPECT_EQ(columns.getColumnValueDisplayRole(5, std::any(&t), sim.stock), QStringLiteral("运行中"));
    // The number behind the status text is the character code of the status, not the digit 2.
    EXPECT_EQ(columns.getColumnValueUserRole(5, std::any(&t), sim.stock).toInt(), int('2'));
    EXPECT_EQ(columns.getColumnValueDisplayRole(10, std::any(&t), sim.stock), QStringLiteral("8.50"));
    // A price of 0 is shown as a dash, while the user role still gives 0.0.
    EXPECT_EQ(columns.getColumnValueDisplayRole(15, std::any(&t), sim.stock), QStringLiteral("-"));
    EXPECT_EQ(columns.getColumnValueUserRole(15, std::any(&t), sim.stock).toDouble(), 0.0);
    // The hidden column carries the task id; the task table test reads the same id from the last
    // column of its proxy.
    EXPECT_EQ(columns.getHiddenColumnValue(Qt::DisplayRole, std::any(&t), sim.stock).toInt(), 3);
    // An id that belongs to no column gives an empty text.
    EXPECT_TRUE(columns.getColumnValueDisplayRole(99, std::any(&t), sim.stock).isEmpty());
    EXPECT_EQ(columns.getShowColumns().size(), 12);
}

TEST_F(LadderPanels, OrderAndTradeColumnsFollowSendStatesAndTheAccountKindOnlyInTheirName)
{
    StockGridOrdOrderTableHeader orders;
    CreditGridOrdOrderTableHeader creditOrders;
    EXPECT_EQ(orders.getName(), TableHeaderId_GridOrdStockOrder);
    EXPECT_EQ(creditOrders.getName(), TableHeaderId_GridOrdCreditOrder);
    GridOrdOrderField o;
    // Zeroing the record ends every text field and sets the traded volume and turnover to 0, which
    // the dash expected in column 9 relies on.
    std::memset(&o, 0, sizeof o);
    o.TaskID = 5;
    o.ExchangeID = '1';
    put(o.SecurityID, "600000");
    o.Direction = '0';
    o.LimitPrice = 8.5;
    o.Volume = 200;
    o.OrderPriceType = '2';
    o.TimeCondition = '3';
    o.VolumeCondition = '1';
    o.LocalOrderNo = 17;
    put(o.InsertTime, "09:31:02");
    put(o.OrderSysID, "S100");
    struct Case
    {
        char status, local;
        QString text;
    };
    // The local status decides the text as long as the order has no status of its own, and also
    // when it reports a failure: B and C win over order statuses 3 and 6. With local status A and
    // order status 4 the text is the ordinary one from ParseOrderStatus.
    for (const Case &c : {Case{0, '0', QStringLiteral("未发送")}, Case{0, 'A', QStringLiteral("本地已发送")},
                          Case{'3', 'B', QStringLiteral("本地发送失败")}, Case{'6', 'C', QStringLiteral("废单(柜台拒绝)")},
                          Case{'4', 'A', Util::ParseOrderStatus(ApiType_Stock, '4')}}) {
        o.OrderStatus = c.status;
        o.LocalStatus = c.local;
        EXPECT_EQ(orders.getColumnValueDisplayRole(10, std::any(&o), sim.stock), c.text);
    }
    // Column 9 is the average traded price, turnover divided by traded volume. With nothing traded
    // there is nothing to divide by, so it shows a dash.
    EXPECT_EQ(orders.getColumnValueDisplayRole(9, std::any(&o), sim.stock), QStringLiteral("-"));
    o.VolumeTraded = 200;
    o.Turnover = 1701;
    // 1701 / 200 = 8.505; the third decimal must survive, as an average need not fall on a whole
    // cent.
    EXPECT_EQ(orders.getColumnValueDisplayRole(9, std::any(&o), sim.stock), QStringLiteral("8.505"));
    EXPECT_EQ(orders.getColumnValueDisplayRole(12, std::any(&o), sim.stock), QStringLiteral("09:31:02"));
    EXPECT_EQ(orders.getColumnValueDisplayRole(5, std::any(&o), sim.stock), QStringLiteral("限价"));
    // The hidden column holds two keys for one order: the OrderSysID as display text and the local
    // order number as user value.
    EXPECT_EQ(orders.getHiddenColumnValue(Qt::DisplayRole, std::any(&o), sim.stock).toString(), QStringLiteral("S100"));
    EXPECT_EQ(orders.getHiddenColumnValue(Qt::UserRole, std::any(&o), sim.stock).toInt(), 17);

    StockGridOrdTradeTableHeader trades;
    CreditGridOrdTradeTableHeader creditTrades;
    GridOrdTradeField t;
    std::memset(&t, 0, sizeof t);
    t.TaskID = 5;
    put(t.TradeTime, "09:31:03");
    t.ExchangeID = '1';
    put(t.SecurityID, "600000");
    t.Direction = '1';
    t.TradePrice = 8.5;
    t.TradeVolume = 100;
    put(t.TradeID, "T1");
    put(t.OrderSysID, "S100");
    // Walks the shown columns of the stock header and asks both headers for the same id, so a
    // difference in any shown column fails here.
    for (const ColProperty *c : trades.getShowColumns())
        EXPECT_EQ(trades.getColumnValueDisplayRole(c->id, std::any(&t), sim.stock),
                  creditTrades.getColumnValueDisplayRole(c->id, std::any(&t), sim.stock));
    EXPECT_EQ(trades.getColumnValueDisplayRole(5, std::any(&t), sim.stock), QStringLiteral("8.500"));
    // The hidden key joins TradeID and OrderSysID with an underscore, so T1 and S100 give T1_S100.
    EXPECT_EQ(trades.getHiddenColumnValue(Qt::DisplayRole, std::any(&t), sim.stock).toString(), QStringLiteral("T1_S100"));
}

TEST_F(LadderPanels, DetailTextWritesOptionalLinesOnlyWhenInUse)
{
    GridOrdTaskField t = task(7);
    t.AmplitudeType = 1;
    t.RiseAmplitude = 1;
    // Only the rise has a float. The fall's float stays 0 from the fixture, so its line must end
    // at 2tick with no added part.
    t.RiseFloat = 0.01;
    t.FallAmplitude = 2;
    t.QuoteOptimize = -0.01;
    t.QuoteOptimizeType = 0;
    // A limit of 0 counts as not set. The maximum of 1 gets its line, while the minimum, left at
    // 0, must not appear at all.
    t.MaxPosition = 1;
    t.UpperPrice = 10.5;
    // The two actions are set differently to show both wordings: 1 keeps the task running without
    // placing orders, 0 pauses it at once.
    t.UpperPriceAction = 1;
    t.LowerPrice = 9;
    t.LowerPriceAction = 0;
    t.TotalBuyTradeAmount = 1234.5;
    t.LastPrice = 10.25;
    // A start time alone does not make the task automatic. IsAutoStartStop is still 0, so the text
    // must say manual mode.
    put(t.StartTime, "09:30:00");
    const QString text = gridTaskDetailText(t, ApiType_Stock);
    const QStringList lines = text.split(QLatin1Char('\n'));
    EXPECT_TRUE(text.endsWith(QLatin1Char('\n')));
    // The first lines are checked by position because their order matters; the optional ones
    // further down are only looked up.
    EXPECT_EQ(lines[0], QStringLiteral("网格任务：#7 SH600000"));
    EXPECT_EQ(lines[1], QStringLiteral("当前状态：停止"));
    EXPECT_EQ(lines[2], QStringLiteral("触发方式：到价触发"));
    EXPECT_TRUE(lines.contains(QStringLiteral("自动启动停止时间：手动模式")));
    EXPECT_FALSE(text.contains(QStringLiteral("初始自定义基准价")));
    EXPECT_TRUE(lines.contains(QStringLiteral("上涨网格幅度和浮点：1tick + 0.01tick")));
    EXPECT_TRUE(lines.contains(QStringLiteral("下跌网格幅度和浮点：2tick")));
    EXPECT_TRUE(lines.contains(QStringLiteral("报价优化：-0.01元")));
    EXPECT_TRUE(lines.contains(QStringLiteral("最大持仓量：1")));
    EXPECT_FALSE(text.contains(QStringLiteral("最小持仓量")));
    EXPECT_TRUE(lines.contains(QStringLiteral("上限价格：10.5，超出后任务运行但不报单")));
    EXPECT_TRUE(lines.contains(QStringLiteral("下限价格：9，超出后任务立即暂停")));
    EXPECT_TRUE(lines.contains(QStringLiteral("累计买/卖成交金额：1234.50/0.00")));
    EXPECT_TRUE(lines.contains(QStringLiteral("最新价：10.25")));
    EXPECT_TRUE(lines.contains(QStringLiteral("--- 任务统计信息 ---")));

    t.BasePriceType = 1;
    t.CustomBasePrice = 10.5;
    t.QuoteOptimize = 0;
    // No name is expected for price type 7, so its line must end right after the colon instead of
    // being dropped.
    t.PriceType = 7;
    t.BuyDirection = 'i';
    t.SellDirection = 'j';
    const QStringList credit = gridTaskDetailText(t, ApiType_Credit).split(QLatin1Char('\n'));
    // A credit account gets a line with the directions at index 2, which pushes the trigger line
    // from index 2 to index 3.
    EXPECT_EQ(credit[2], QStringLiteral("买卖方向：") + Util::ParseDirection(ApiType_Credit, 'i') + QStringLiteral(" / ")
                             + Util::ParseDirection(ApiType_Credit, 'j'));
    EXPECT_EQ(credit[3], QStringLiteral("触发方式：到价触发"));
    EXPECT_TRUE(credit.contains(QStringLiteral("初始自定义基准价：10.5")));
    EXPECT_TRUE(credit.contains(QStringLiteral("报价优化：无")));
    EXPECT_TRUE(credit.contains(QStringLiteral("价格类型：")));
}

// ---------------------------------------------------------------- parameter editor

TEST_F(LadderPanels, EditorRefusesUnsoundInputWithItsMessageAndKeepsTheEdits)
{
    GridOrder_ParamWid editor(sim.stock->getUserDataID(), nullptr);
    // isHidden() tells whether the widget itself was hidden. isVisible() would be false for every
    // child here, since the editor is never shown.
    EXPECT_TRUE(editor.directionLine->isHidden());
    EXPECT_EQ(editor.label_GOparam_title2->text(), QStringLiteral("无（请先在左侧列表选择一条任务）"));
    GridOrdTaskField t = newTask(stock);
    ASSERT_GT(t.TaskID, 0);
    // Credit directions are planted on a stock task on purpose. A refused save must leave them as
    // they are, and a successful one must turn them into the plain stock directions 0 and 1.
    t.BuyDirection = 'i';
    t.SellDirection = 'j';
    editor.setCurTask(t.TaskID, t);
    // Filling the controls from a task must not count as an edit by the user.
    EXPECT_FALSE(editor.isModified());
    EXPECT_TRUE(editor.radioButton_GOparam_gridcalctype_tick->isChecked());
    EXPECT_EQ(editor.spinBox_GOparam_volpergrid_buy->value(), 100);

    // A custom base must lie within the day's price limits.
    double lower = 0, upper = 0;
    ASSERT_TRUE(stock->dayPriceLimits(QStringLiteral("600000_1"), &lower, &upper));
    // Half as much again as the upper limit, rounded to two decimals: a limit of 11.00 gives
    // round(1650) / 100 = 16.50. The rounding keeps the value in the box equal to the one
    // formatted in the message.
    const double outside = std::round(upper * 150) / 100;
    const QString outsideBase = QStringLiteral("参数错误：自定义初始基准价%1不在当日涨跌停价范围%2~%3之内")
                                    .arg(QString::number(outside, 'f', 2), QString::number(lower, 'f', 2),
                                         QString::number(upper, 'f', 2));

    struct Case
    {
        // The edit is stored and run later, after the editor has been loaded afresh. It captures
        // by reference, so it works on the editor and limits of this test.
        std::function<void()> edit;
        QString message;
    };
    const Case cases[] = {
        {[&] {
             editor.radioButton_GOparam_initbaseprice_customprice->setChecked(true);
             editor.doubleSpinBox_GOparam_initBasePrice_custom->setValue(outside);
         },
         outsideBase},
        {[&] {
             editor.radioButton_GOparam_initbaseprice_customprice->setChecked(true);
             // One cent below the lower limit, to test the edge of the range; the limits
             // themselves are allowed.
             editor.doubleSpinBox_GOparam_initBasePrice_custom->setValue(lower - 0.01);
         },
         QStringLiteral("参数错误：自定义初始基准价%1不在当日涨跌停价范围%2~%3之内")
             .arg(QString::number(lower - 0.01, 'f', 2), QString::number(lower, 'f', 2), QString::number(upper, 'f', 2))},
        {[&] {
             editor.checkBox_GOparam_AutoStartStop_OnOff->setChecked(true);
             editor.timeEdit_GOparam_starttime->setTime(QTime(9, 30));
             // Equal times are refused too, since the start has to be strictly before the end.
             editor.timeEdit_GOparam_endtime->setTime(QTime(9, 30));
         },
         QStringLiteral("参数错误：开始时间09:30:00必须小于结束时间09:30:00")},
        {[&] { editor.doubleSpinBox_GOparam_upgrid_amplitude->setValue(0); },
         QStringLiteral("参数错误：无效的上涨网格幅度0，参数要求大于0")},
        {[&] { editor.spinBox_GOparam_volpergrid_buy->setValue(0); },
         QStringLiteral("参数错误：无效的每格买入数量0，参数要求大于0")},
        {[&] { editor.checkBox_GOparam_constraints_MaxBuyCount->setChecked(true); },
         QStringLiteral("参数错误：无效的最大买入笔数0，参数要求大于0")},
        {[&] {
             editor.checkBox_GOparam_constraints_MaxPrice->setChecked(true);
             editor.checkBox_GOparam_constraints_MinPrice->setChecked(true);
             // Equal bounds are refused as well: the upper price must be strictly above the lower,
             // so 10 against 10 fails while 10.01 against 10 is saved further down.
             editor.doubleSpinBox_GOparam_constraints_MaxPrice->setValue(10);
             editor.doubleSpinBox_GOparam_constraints_MinPrice->setValue(10);
         },
         QStringLiteral("参数错误：价格区间上限10要求大于价格区间下限10")},
    };
    for (const Case &c : cases) {
        // Selecting -1 first is needed because selecting the task already shown does nothing.
        // Without it the previous case's edits would stay in the controls and its message could
        // come up again.
        editor.setCurTask(-1, GridOrdTaskField());
        editor.setCurTask(t.TaskID, t);
        c.edit();
        EXPECT_TRUE(editor.isModified());
        sim.seam.infos.clear();
        EXPECT_FALSE(editor.saveCurParam());
        EXPECT_EQ(lastInfo(), c.message);
        EXPECT_TRUE(editor.isModified());
        // The planted direction is still there, which shows that a refused save wrote nothing into
        // the current task.
        EXPECT_EQ(editor.curTask().BuyDirection, 'i');
    }

    // A sound edit is saved; the stock account never keeps credit directions,
    // and an unchecked limit stores 0 whatever its value shows.
    editor.setCurTask(-1, GridOrdTaskField());
    editor.setCurTask(t.TaskID, t);
    editor.radioButton_GOparam_initbaseprice_customprice->setChecked(true);
    editor.doubleSpinBox_GOparam_initBasePrice_custom->setValue(upper);   // the limit itself is allowed
    editor.checkBox_GOparam_constraints_MaxPrice->setChecked(true);
    editor.checkBox_GOparam_constraints_MinPrice->setChecked(true);
    editor.doubleSpinBox_GOparam_constraints_MaxPrice->setValue(10.01);
    editor.doubleSpinBox_GOparam_constraints_MinPrice->setValue(10);
    editor.comboBox_GOparam_constraints_MaxPrice_process->setCurrentIndex(1);
    // The box for this limit stays unchecked, so the 500 entered here must be stored as 0.
    editor.spinBox_GOparam_constraints_MaxPosition->setValue(500);
    int saved = 0;
    // Connected just before the save, so that the count covers this save alone; one successful
    // save must send the signal exactly once.
    QObject::connect(&editor, &GridOrder_ParamWid::signal_CurParamChanged, [&] { ++saved; });
    ASSERT_TRUE(editor.saveCurParam());
    EXPECT_EQ(saved, 1);
    EXPECT_FALSE(editor.isModified());
    EXPECT_EQ(editor.curTask().BuyDirection, '0');
    EXPECT_EQ(editor.curTask().SellDirection, '1');
    EXPECT_DOUBLE_EQ(editor.curTask().UpperPrice, 10.01);
    EXPECT_EQ(editor.curTask().UpperPriceAction, 1);
    EXPECT_DOUBLE_EQ(editor.curTask().LowerPrice, 10);
    EXPECT_EQ(editor.curTask().MaxPosition, 0);
    EXPECT_STREQ(editor.curTask().StartTime, "00:00:00");
    EXPECT_EQ(editor.curTask().BasePriceType, 1);
    EXPECT_DOUBLE_EQ(editor.curTask().CustomBasePrice, upper);
}

// Every text of the table typed as the upper price limit, in every locale:
// a number the box takes is saved as it reads, any other text is refused as
// typed and the task keeps its value.
TEST_F(LadderPanels, ATypedPriceIsSavedAsShownOrRefusedAsTypedInEveryLocale)
{
    GridOrdTaskField t = newTask(stock);
    ASSERT_GT(t.TaskID, 0);
    for (const char *name : lantest::kLocales) {
        SCOPED_TRACE(name);
        // The locale is set before the editor is built, so that its boxes are created under it.
        lantest::LocaleScope scope(name);
        GridOrder_ParamWid editor(sim.stock->getUserDataID(), nullptr);
        PriceBox *box = editor.doubleSpinBox_GOparam_constraints_MaxPrice;
        for (const lantest::TypedNumber &c : lantest::kTypedNumbers) {
            SCOPED_TRACE(c.typed);
            const QString typed = QString::fromUtf8(c.typed);
            // Goes through -1 so that each text starts from the unchanged task, not from a price
            // saved in the previous round.
            editor.setCurTask(-1, GridOrdTaskField());
            editor.setCurTask(t.TaskID, t);
            editor.checkBox_GOparam_constraints_MaxPrice->setChecked(true);
            // The text goes straight into the line edit instead of through setValue(), so the box
            // has to interpret it itself.
            box->lineEdit()->setText(typed);
            sim.seam.infos.clear();
            const bool taken = lantest::takes(c, 0, box->maximum());
            // There are three outcomes: a number above 0 that the box takes is saved, a 0 it takes
            // is refused by the rule that a checked limit must be above 0, and anything else is
            // refused with the message for its text.
            if (taken && c.value > 0) {
                ASSERT_TRUE(editor.saveCurParam()) << lastInfo().toStdString();
                EXPECT_DOUBLE_EQ(editor.curTask().UpperPrice, c.value);
                continue;
            }
            EXPECT_FALSE(editor.saveCurParam());
            EXPECT_EQ(lastInfo(), taken ? QStringLiteral("参数错误：无效的价格区间上限0，参数要求大于0")
                                        : QStringLiteral("参数错误：") +
                                              lantest::refusalOf(c, QStringLiteral("价格区间上限"), 0, box->maximum()));
            EXPECT_DOUBLE_EQ(editor.curTask().UpperPrice, t.UpperPrice);
            EXPECT_EQ(box->lineEdit()->text(), typed) << "kept as typed";
        }
    }
}

TEST_F(LadderPanels, EditorAsksBeforeLeavingEditsAndIgnoresTheWheel)
{
    GridOrder_ParamWid editor(sim.stock->getUserDataID(), nullptr);
    const GridOrdTaskField t = newTask(stock);
    editor.setCurTask(t.TaskID, t);
    // An angle of 120 is one notch of a usual wheel; a spin box that reacted to it would no longer
    // hold 100.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(editor.spinBox_GOparam_volpergrid_buy, &wheel);
    EXPECT_EQ(editor.spinBox_GOparam_volpergrid_buy->value(), 100);
    EXPECT_FALSE(editor.isModified());
    // With no edits the editor lets the user go on without asking.
    EXPECT_TRUE(editor.checkCurParamModified());
    EXPECT_TRUE(sim.seam.confirms.isEmpty());

    // A value of 0 cannot be saved, which makes the answers below differ. Cancel stays with the
    // edits, Ok tries to save, is refused and so also stays, and No gives the edits up and goes
    // on.
    editor.spinBox_GOparam_volpergrid_buy->setValue(0);
    sim.seam.confirmAnswer = QMessageBox::Cancel;
    EXPECT_FALSE(editor.checkCurParamModified());
    ASSERT_EQ(sim.seam.confirms.size(), 1);
    EXPECT_TRUE(sim.seam.confirms[0].startsWith(QStringLiteral("是否保存对网格单任务 [#%1 600000_").arg(t.TaskID)));
    sim.seam.confirmAnswer = QMessageBox::Ok;
    EXPECT_FALSE(editor.checkCurParamModified());
    EXPECT_TRUE(editor.isModified());
    sim.seam.confirmAnswer = QMessageBox::No;
    EXPECT_TRUE(editor.checkCurParamModified());
    EXPECT_FALSE(editor.isModified());

    // Selecting the task already shown changes nothing.
    GridOrdTaskField changed = t;
    changed.BuyVolumePerGrid = 700;
    editor.setCurTask(t.TaskID, changed);
    // The 0 typed above is still shown. Answering No cleared the modified mark but did not refill
    // the controls, and selecting the same id loads neither the 700 nor the original 100.
    EXPECT_EQ(editor.spinBox_GOparam_volpergrid_buy->value(), 0);
}

TEST_F(LadderPanels, EditorRefusesToSaveARunningTask)
{
    const GridOrdTaskField t = newTask(stock);
    stock->AddTasks({t});
    stock->StartTasks({t.TaskID});
    // The start takes effect later, so the test waits for the running status before it opens the
    // editor.
    ASSERT_TRUE(lantest::waitFor([&] { return stock->getOneTask(t.TaskID).Status == '2'; }));
    GridOrder_ParamWid editor(sim.stock->getUserDataID(), nullptr);
    // This copy was made before the start, so its status does not say running. The refusal has to
    // come from the service's current state of the task.
    editor.setCurTask(t.TaskID, t);
    EXPECT_FALSE(editor.saveCurParam());
    EXPECT_EQ(lastInfo(), QStringLiteral("网格单任务 [#%1] SH600000 正在运行中，请先停止后再修改参数").arg(t.TaskID));
}

TEST_F(LadderPanels, CreditEditorKeepsMarginDirections)
{
    GridOrder_ParamWid editor(sim.credit->getUserDataID(), nullptr);
    EXPECT_FALSE(editor.directionLine->isHidden());
    ASSERT_NE(credit->engine(), nullptr);
    const GridOrdTaskField t = newTask(credit);
    ASSERT_GT(t.TaskID, 0);
    editor.setCurTask(t.TaskID, t);
    // The same codes i and j that a stock save replaces must be kept as chosen on the credit
    // account.
    editor.radioButton_GOparam_direction_buytype_creditbuy->setChecked(true);
    editor.radioButton_GOparam_direction_selltype_creditsell->setChecked(true);
    ASSERT_TRUE(editor.saveCurParam());
    EXPECT_EQ(editor.curTask().BuyDirection, 'i');
    EXPECT_EQ(editor.curTask().SellDirection, 'j');
}

// ---------------------------------------------------------------- task list dialog and add-task dialog

TEST_F(LadderPanels, ListDialogCommitsAdditionsChangesAndRemovalsOnlyWhenItCloses)
{
    GridOrder_SettingWid dialog(sim.stock->getUserDataID(), int(Subwin_Type::GridOrderSetting), nullptr);
    // A code without its exchange suffix is not a full key, so nothing is added; 600000_1 is
    // accepted.
    dialog.addNewTask(QStringLiteral("600000"));
    EXPECT_TRUE(dialog.copies().empty());
    dialog.addNewTask(QStringLiteral("600000_1"));
    dialog.addNewTask(QStringLiteral("600036_1"));
    ASSERT_EQ(dialog.copies().size(), 2u);
    const int first = dialog.copies()[0].TaskID;
    const int second = dialog.copies()[1].TaskID;
    EXPECT_GT(second, first);
    // The newest task becomes the current row, so the edit below goes to the second task.
    EXPECT_EQ(dialog.currentRow(), 1);
    EXPECT_TRUE(stock->getVecTask().empty());

    dialog.editor()->spinBox_GOparam_volpergrid_sell->setValue(300);
    // The edit has not been saved yet, so closing asks about it. Ok saves it into the copy first,
    // and then the copies are committed to the service.
    sim.seam.confirmAnswer = QMessageBox::Ok;
    ASSERT_TRUE(dialog.judgeCanClose());
    sim.seam.confirmAnswer = QMessageBox::Yes;
    const std::vector<GridOrdTaskField> held = stock->getVecTask();
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[1].SellVolumePerGrid, 300);

    GridOrder_SettingWid again(sim.stock->getUserDataID(), int(Subwin_Type::GridOrderSetting), nullptr);
    ASSERT_EQ(again.copies().size(), 2u);
    again.listView()->setCurrentIndex(again.listView()->model()->index(0, 0));
    // Drops the question recorded while the first dialog closed, so that the count below covers
    // only the deletion.
    sim.seam.confirms.clear();
    again.on_pushButton_GOsetting_deleteone_clicked();
    ASSERT_EQ(sim.seam.confirms.size(), 1);
    EXPECT_TRUE(sim.seam.confirms[0].startsWith(QStringLiteral("是否确认删除任务 [#%1] SH600000 ").arg(first)));
    ASSERT_EQ(again.copies().size(), 1u);
    // The deletion has so far touched only the dialog's copies; the service gives the task up when
    // the dialog closes.
    EXPECT_EQ(stock->getVecTask().size(), 2u);
    ASSERT_TRUE(again.judgeCanClose());
    ASSERT_EQ(stock->getVecTask().size(), 1u);
    EXPECT_EQ(stock->getVecTask()[0].TaskID, second);
}

TEST_F(LadderPanels, ClearingKeepsRunningTasksAndNamesThem)
{
    GridOrdTaskField running = newTask(stock);
    GridOrdTaskField idle = newTask(stock, "600036_1");
    stock->AddTasks({running, idle});
    stock->StartTasks({running.TaskID});
    // The task must really be running before the list is cleared, or it would be deleted like the
    // idle one.
    ASSERT_TRUE(lantest::waitFor([&] { return stock->getOneTask(running.TaskID).Status == '2'; }));
    GridOrder_SettingWid dialog(sim.stock->getUserDataID(), int(Subwin_Type::GridOrderSetting), nullptr);
    dialog.on_pushButton_GOsetting_deleteall_clicked();
    ASSERT_EQ(dialog.copies().size(), 1u);
    EXPECT_EQ(dialog.copies()[0].TaskID, running.TaskID);
    ASSERT_FALSE(sim.seam.infos.isEmpty());
    EXPECT_EQ(sim.seam.infos.last().text, QStringLiteral("以下任务处于运行状态，无法删除。"));
    EXPECT_TRUE(sim.seam.infos.last().detail.startsWith(QStringLiteral("[#%1] SH600000").arg(running.TaskID)));
    ASSERT_TRUE(dialog.judgeCanClose());
    ASSERT_EQ(stock->getVecTask().size(), 1u);
    EXPECT_EQ(stock->getVecTask()[0].TaskID, running.TaskID);

    // The file does not exist, yet the message is about the running task, so that check comes
    // before any attempt to open the file.
    dialog.importFrom(QStringLiteral("/nonexistent.csv"));
    EXPECT_EQ(lastInfo(), QStringLiteral("存在网格单任务正在运行中，无法导入策略。"));
}

TEST_F(LadderPanels, ExportSaysWhetherItWroteAndImportReplacesTheTasks)
{
    const GridOrdTaskField a = newTask(stock);
    stock->AddTasks({a});
    GridOrder_SettingWid dialog(sim.stock->getUserDataID(), int(Subwin_Type::GridOrderSetting), nullptr);
    QTemporaryDir dir;
    // The folders are missing and are not created, so the write fails and the user must be told.
    dialog.exportTo(dir.filePath(QStringLiteral("no/such/folder/Grid.csv")));
    EXPECT_TRUE(lastInfo().startsWith(QStringLiteral("导出失败"))) << lastInfo().toStdString();
    const QString path = dir.filePath(QStringLiteral("Grid.csv"));
    dialog.exportTo(path);
    EXPECT_EQ(lastInfo(), QStringLiteral("导出成功，文件已保存在%1").arg(QDir::toNativeSeparators(path)));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("GRID_1,900,SH600036,00:00:00,00:00:00,0,0,0,0.000,1,5.000,0.000,5.000,0.000,0,1,0.000,0,0,100,100,0,1,0,0,0,0,0.000,0,0.000,0\r\n"
               "GRID_1,901,SH60003X,00:00:00,00:00:00,0,0,0,0.000,1,5.000,0.000,5.000,0.000,0,1,0.000,0,0,100,100,0,1,0,0,0,0,0.000,0,0.000,0\r\n");
    // Closing writes out the buffered rows before the import reads the file.
    file.close();
    stock->DeleteTasks({a.TaskID});
    // This task is not in the file, so it has to be gone after the import, while the deleted task
    // a comes back under its old id.
    stock->AddTasks({newTask(stock, "600036_1")});
    dialog.importFrom(path);
    ASSERT_GE(sim.seam.infos.size(), 1);
    // Two rows succeed, the exported task and 900. The bad row is counted and reported but does
    // not stop the others.
    EXPECT_EQ(lastInfo(), QStringLiteral("导入网格任务csv文件。成功2条，失败1条。"));
    EXPECT_TRUE(sim.seam.infos.last().detail.contains(QStringLiteral("[行#4导入失败] 证券标的(SH60003X)字段无效")));
    std::vector<int> ids;
    for (const GridOrdTaskField &t : stock->getVecTask())
        ids.push_back(t.TaskID);
    EXPECT_EQ(ids, (std::vector<int>{a.TaskID, 900}));
    EXPECT_EQ(dialog.copies().size(), 2u);
    // New ids must continue above the largest imported one, or a later task could clash with 900.
    EXPECT_GT(stock->getNextTaskID(), 900);
}

TEST_F(LadderPanels, AddTaskDialogHandsTheCompletedSecurityToTheListDialogAndRefusesAnUnknownOne)
{
    GridOrder_SettingWid list(sim.stock->getUserDataID(), int(Subwin_Type::GridOrderSetting), nullptr);
    GridOrder_AddTaskWid add(sim.stock->getUserDataID(), int(Subwin_Type::GridOrderAddTask), nullptr);
    add.setCallerWid(&list);
    int oks = 0;
    QObject::connect(&add, &ISubModuleDlg::signal_pushbutton_ok, [&] { ++oks; });
    add.slot_mycompleteredit_textcomplete(QStringLiteral("600000_1"));
    EXPECT_EQ(add.nameLabel()->text(), sim.stock->vTranslate2SecurityName(QStringLiteral("600000_1")));
    // Changing the text after a completion drops the chosen security; otherwise OK could add one
    // that the edit no longer names.
    add.securityEdit()->setText(QStringLiteral("6000001"));
    EXPECT_EQ(add.nameLabel()->text(), QStringLiteral("-"));
    EXPECT_TRUE(add.chosenKey().isEmpty());
    // Without a known security the dialog refuses, stays open and adds nothing.
    for (const QString &key : {QString(), QStringLiteral("999999_1"), QStringLiteral("6000001")}) {
        // The empty entry means no completion: OK is pressed with the text left from above. The
        // other two are a well-formed key that is not known and a key without its underscore.
        if (!key.isEmpty())
            add.slot_mycompleteredit_textcomplete(key);
        // Counting from here shows that each press of OK gives exactly one message.
        const int shown = sim.seam.infos.size();
        add.on_pushButton_goAddTask_ok_clicked();
        EXPECT_EQ(sim.seam.infos.size(), shown + 1) << key.toStdString();
        EXPECT_EQ(lastInfo(), QStringLiteral("无效的证券代码，请重新输入")) << key.toStdString();
        EXPECT_EQ(oks, 0) << key.toStdString();
        EXPECT_TRUE(list.copies().empty());
    }
    add.securityEdit()->clear();
    add.slot_mycompleteredit_textcomplete(QStringLiteral("600000_1"));
    // The first completion only chooses the security. Completing the same key again acts as OK, so
    // the two calls together give one signal and one added task.
    add.slot_mycompleteredit_textcomplete(QStringLiteral("600000_1"));
    EXPECT_EQ(oks, 1);
    ASSERT_EQ(list.copies().size(), 1u);
    EXPECT_STREQ(list.copies()[0].SecurityKey, "600000_1");
}

// The user types a code and clicks 确定 where it is on the screen, once: the
// click reaches the button (the open list lies over nothing of the dialog's
// buttons) and acts, adding the security the typed code names or refusing
// a code that names none.
TEST_F(LadderPanels, AddTaskDialogActsOnTheFirstClickOnOkAfterACodeIsTyped)
{
    struct Case
    {
        const char *typed;
        const char *added;  // null: refused
    };
    // "6" matches many: the highlighted first row is taken, as Enter takes it.
    for (const Case &c : {Case{"000001", "000001_2"}, Case{"600000", "600000_1"}, Case{"6", ""},
                          Case{"999999", nullptr}}) {
        SCOPED_TRACE(c.typed);
        GridOrder_SettingWid list(sim.stock->getUserDataID(), int(Subwin_Type::GridOrderSetting), nullptr);
        GridOrder_AddTaskWid add(sim.stock->getUserDataID(), int(Subwin_Type::GridOrderAddTask), nullptr);
        add.setCallerWid(&list);
        int oks = 0;
        QObject::connect(&add, &ISubModuleDlg::signal_pushbutton_ok, [&] { ++oks; });
        // The size the host gives it under its title bar.
        add.setFixedSize(265, 80);
        // The dialog has to be really on the screen: the position of the list and the search for
        // the widget under the mouse both need it.
        add.show();
        add.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&add));
        add.securityEdit()->setFocus();
        QTest::keyClicks(add.securityEdit(), QString::fromLatin1(c.typed));
        QTableView *popup = add.securityEdit()->getPopupView();
        // The list opens only when something matches, so it must stay closed for 999999.
        EXPECT_EQ(popup->isVisible(), c.added != nullptr);
        auto *ok = add.findChild<QPushButton *>(QStringLiteral("pushButton_goAddTask_ok"));
        ASSERT_NE(ok, nullptr);
        if (popup->isVisible()) {
            const int rows = popup->model()->rowCount();
            // At most ten rows are shown at once, plus the frame on both sides: 3 rows of 20 with
            // a frame of 1 make 3 * 20 + 2 = 62.
            EXPECT_EQ(popup->height(),
                      std::min(rows, 10) * popup->verticalHeader()->defaultSectionSize() + 2 * popup->frameWidth())
                << "as tall as its rows";
            for (const char *name : {"pushButton_goAddTask_ok", "pushButton_goAddTask_cancel"}) {
                const QWidget *b = add.findChild<QWidget *>(QLatin1String(name));
                // The list is compared in screen coordinates, so the button's corner is mapped to
                // the screen first.
                EXPECT_FALSE(popup->geometry().intersects(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()))) << name;
            }
        }
        // Read before the click, because the click closes the list. For the input 6 this key is
        // the expected result, as that case names none of its own.
        const QString highlighted = popup->currentIndex().data(Qt::UserRole + 1).toString();
        const QPoint at = ok->mapToGlobal(ok->rect().center());
        // Looks up the widget that really lies at the button's centre. A click sent straight to
        // the button would reach it even if the list covered it, and the test would prove nothing.
        QWidget *under = QApplication::widgetAt(at);
        ASSERT_EQ(under, ok) << (under ? under->metaObject()->className() : "nothing") << " lies over it";
        const int shown = sim.seam.infos.size();
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFromGlobal(at));
        if (c.added) {
            EXPECT_EQ(oks, 1);
            ASSERT_EQ(list.copies().size(), 1u);
            EXPECT_EQ(QLatin1String(list.copies()[0].SecurityKey), *c.added ? QLatin1String(c.added) : highlighted);
            EXPECT_EQ(sim.seam.infos.size(), shown);
        } else {
            EXPECT_EQ(oks, 0);
            EXPECT_TRUE(list.copies().empty());
            ASSERT_EQ(sim.seam.infos.size(), shown + 1);
            EXPECT_EQ(lastInfo(), QStringLiteral("无效的证券代码，请重新输入"));
        }
        EXPECT_FALSE(popup->isVisible());
    }
}

// ---------------------------------------------------------------- task table

TEST_F(LadderPanels, TaskTableChecksRowsAndShowsTheDetailText)
{
    GridOrdTaskField a = newTask(stock);
    GridOrdTaskField b = newTask(stock, "600036_1");
    // Added in reverse, so finding a in row 0 shows that the table orders by id and not by the
    // order of adding.
    stock->AddTasks({b, a});
    GridOrder_TableTaskWid table(sim.stock->getUserDataID(), stock, nullptr);
    ASSERT_EQ(table.proxy()->rowCount(), 2);
    // The last column of the proxy is the hidden one that holds the task id.
    const int last = table.proxy()->columnCount() - 1;
    EXPECT_EQ(table.proxy()->data(table.proxy()->index(0, last)).toInt(), a.TaskID);
    EXPECT_TRUE(table.getCheckedTaskIDs().isEmpty());
    // Asks the model again on each call, since the header's check state changes with the rows.
    auto header = [&] { return table.model()->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(); };
    EXPECT_EQ(header(), int(Qt::Unchecked));

    table.on_pushButton_gotask_checkinverse_clicked();
    EXPECT_EQ(table.getCheckedTaskIDs(), (QList<int>{a.TaskID, b.TaskID}));
    EXPECT_EQ(header(), int(Qt::Checked));
    // Both rows are already checked; checking all must leave them so and not switch them off.
    table.on_pushButton_gotask_checkall_clicked();
    EXPECT_EQ(table.getCheckedTaskIDs().size(), 2);
    // Unchecking a leaves only b checked, so the header must show the partial state. The inversion
    // after it swaps the two and leaves only a.
    table.proxy()->setData(table.proxy()->index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
    table.slotTableCheckStateChanged();
    EXPECT_EQ(header(), int(Qt::PartiallyChecked));
    table.on_pushButton_gotask_checkinverse_clicked();
    EXPECT_EQ(table.getCheckedTaskIDs(), QList<int>{a.TaskID});
    table.refreshAllTasks();
    // Reloading the tasks drops the check marks, and the header must follow.
    EXPECT_TRUE(table.getCheckedTaskIDs().isEmpty());
    EXPECT_EQ(header(), int(Qt::Unchecked));

    // The index belongs to the proxy, so row 1 is b in the sorted order although b was added
    // first.
    table.slotTableViewDoubleClicked(table.proxy()->index(1, 2));
    EXPECT_TRUE(lastInfo().startsWith(QStringLiteral("网格任务：#%1 SH600036\n").arg(b.TaskID))) << lastInfo().toStdString();

    // The proxy's state filter keeps the waiting and running or the rest.
    table.proxy()->setFilterStatusType(3);
    // Neither task was started, so filter 3 keeps both, filter 2 keeps none, and -1 shows every
    // task again.
    EXPECT_EQ(table.proxy()->rowCount(), 2);
    table.proxy()->setFilterStatusType(2);
    EXPECT_EQ(table.proxy()->rowCount(), 0);
    table.proxy()->setFilterStatusType(-1);
    EXPECT_EQ(table.proxy()->rowCount(), 2);
}

} // namespace
