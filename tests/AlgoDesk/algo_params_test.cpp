// The desk's texts and time windows, the simplified parameters, the TWAP
// parameter page with its slice table, and the task list dialog's import,
// export and task files.
#include "algo_fixture.h"

#include "AddStrategyWid.h"
#include "SliceDelegates.h"
#include "StrategyParamPovWid.h"
#include "StrategyParamTwapWid.h"
#include "StrategySettingWid.h"
#include "strategy/ServiceTwapPov.h"
#include "strategy/TaskDay.h"
#include "strategy/TaskEngines.h"
#include "StrategyTexts.h"

#include "common/Util.h"
#include "shell/ProgramFile.h"
#include "table/MyTableView.h"
#include "table/PriceBox.h"

#include "ImmutableFlag.h"
#include "TypedNumbers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTextCodec>
#include <QTemporaryDir>
#include <QTimeEdit>

#include <functional>

#include <sys/stat.h>

namespace {

using namespace algotest;

QString text8(const std::string &s)
{
    return Util::Str2QStr(s);
}

// Each of a page's price boxes emptied, then stepped once and once more by
// the arrow keys as a keyboard sends them: what it shows after each step
// (nothing when it has no price to count from), then digits typed replace it.
void expectEmptiedPricesStep(std::initializer_list<PriceBox *> boxes, const char *up, const char *up2, const char *down)
{
    for (PriceBox *box : boxes) {
        for (const bool upward : {true, false}) {
            SCOPED_TRACE(box->objectName().toStdString() + (upward ? " up" : " down"));
            ASSERT_TRUE(box->isEnabled());
            lantest::showActive(box);
            box->setFocus(Qt::TabFocusReason);
            lantest::pressKey(box, Qt::Key_A, Qt::ControlModifier);
            lantest::pressKey(box, Qt::Key_Backspace);
            ASSERT_EQ(box->text(), QString());
            lantest::pressKey(box, upward ? Qt::Key_Up : Qt::Key_Down);
            EXPECT_EQ(box->text().toStdString(), upward ? up : down);
            if (upward) {
                lantest::pressKey(box, Qt::Key_Up);
                EXPECT_EQ(box->text().toStdString(), up2);
            }
            lantest::typeByKeys(box, QStringLiteral("9.87"));
            EXPECT_EQ(box->text(), QStringLiteral("9.87"));
        }
    }
}

TEST(AlgoTexts, CodesReadTheStrategyTextTable)
{
    EXPECT_EQ(text8(getPriceTypeText(12, 0)), QStringLiteral("指定限价"));
    EXPECT_EQ(text8(getPriceTypeText(3, 0)), QStringLiteral("市价"));
    EXPECT_EQ(getPriceTypeText(3, 1), "Market price");
    EXPECT_EQ(getPriceTypeText(18, 0), "");
    EXPECT_EQ(getPriceTypeText(0, 2), "");
    EXPECT_EQ(text8(getCancelTypeText(1, 0)), QStringLiteral("自动撤不补"));
    EXPECT_EQ(getCancelTypeText(2, 1), "Manual");
    EXPECT_EQ(text8(getIntervalModeText(2, 0)), QStringLiteral("指定单笔和间隔"));
    EXPECT_EQ(getFloatUnitText(1, 0), "%");
    EXPECT_EQ(getFloatUnitText(1, 1), "%");
    EXPECT_EQ(getFloatUnitText(2, 0), "");
    EXPECT_EQ(text8(getOppoDepthText(5, 0)), QStringLiteral("对手盘5档"));
    EXPECT_EQ(getOppoDepthText(0, 0), "");
    EXPECT_EQ(getOppoDepthText(6, 0), "");
}

TEST(AlgoTimeWindow, TheLunchBreakIsSkippedAndTheCloseCaps)
{
    struct Case
    {
        QTime now;
        int minutes;
        bool crossDay;
        bool ok;
        QTime end;
        const char *error;
    };
    const Case cases[] = {
        {QTime(9, 0, 0), 60, true, true, QTime(10, 0, 1), ""},
        {QTime(11, 0, 0), 30, true, true, QTime(13, 0, 1), ""},
        {QTime(10, 0, 0), 180, true, true, QTime(14, 30, 1), ""},
        {QTime(12, 0, 0), 30, true, true, QTime(13, 30, 1), ""},
        {QTime(11, 0, 0), 300, true, true, QTime(15, 0, 0), ""},
        {QTime(0, 0, 30), 1439, true, true, QTime(15, 0, 0), ""},
        {QTime(14, 0, 0), 120, true, true, QTime(16, 0, 1), ""},
        {QTime(23, 30, 0), 60, true, false, QTime(), "持续时长过大，导致跨日"},
        {QTime(23, 30, 0), 60, false, true, QTime(0, 30, 1), ""},
        {QTime(10, 0, 0), 0, true, false, QTime(), "持续时长要求大于0分钟"},
        {QTime(10, 0, 0), 1440, true, false, QTime(), "持续时长过大，超过一天"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.now.toString().toStdString() + " +" + std::to_string(c.minutes));
        TaskTimeWindowRequest r;
        r.minutes = c.minutes;
        r.writeMessage = true;
        r.checkCrossDay = c.crossDay;
        r.skipLunchBreak = true;
        const TaskTimeWindow w = calcTaskTimeWindow(r, c.now);
        EXPECT_EQ(w.ok, c.ok);
        if (c.ok) {
            EXPECT_EQ(w.start, c.now);
            EXPECT_EQ(w.end, c.end);
        } else {
            EXPECT_EQ(w.error, QString::fromUtf8(c.error));
        }
    }
    TaskTimeWindowRequest silent;
    silent.minutes = 0;
    EXPECT_TRUE(calcTaskTimeWindow(silent, QTime(10, 0)).error.isEmpty());
}

TEST(AlgoTimeWindow, AQuickTwapIsPacedOverItsWholeWindow)
{
    // Trading seconds leave the midday break out.
    const struct { QTime start, end; int seconds; } windows[] = {
        {QTime(10, 0, 0), QTime(10, 20, 1), 1201},
        {QTime(11, 0, 0), QTime(13, 0, 1), 1801},
        {QTime(12, 0, 0), QTime(13, 30, 1), 1801},
        {QTime(13, 0, 0), QTime(13, 0, 0), 0},
    };
    for (const auto &w : windows) {
        TaskTimeWindow window;
        window.ok = true;
        window.start = w.start;
        window.end = w.end;
        EXPECT_EQ(taskTradingSeconds(window), w.seconds) << w.start.toString().toStdString();
    }

    // total, trading seconds, interval, lot, smallest order -> per-order volume
    const struct { int64_t total; int seconds, interval, lot, smallest; int64_t perOrder; } cases[] = {
        {1000, 1201, 30, 100, 100, 100},      // 40 intervals but 10 lots: one lot every 120 s
        {100, 3601, 30, 100, 100, 100},       // a single lot is a single order
        {10000, 3600, 60, 100, 100, 200},     // 166 rounded up to whole lots
        {100000, 600, 30, 100, 100, 5000},    // the interval, not the lot, sets the pace
        {1050, 1201, 30, 100, 100, 100},      // the odd shares go with the last order
        {50, 1201, 30, 100, 100, 50},         // below one lot: the engine refuses it
        {150, 30, 60, 100, 100, 150},         // one order, never more than the total
        {1000, 1201, 30, 100, 200, 200},      // the smallest order of the board
        {1000, 1201, 30, 0, 0, 100},          // no lot known: orders of 100
    };
    for (const auto &c : cases) {
        QuickTwapVolumeRule rule;
        rule.total = c.total;
        rule.tradingSeconds = c.seconds;
        rule.orderInterval = c.interval;
        rule.lot = c.lot;
        rule.smallestOrder = c.smallest;
        EXPECT_EQ(quickTwapVolumePerOrder(rule), c.perOrder) << c.total << " over " << c.seconds << " s";
    }
}

TEST(AlgoSimplifiedParams, AFreshPanelGivesTheDefaultsOfEachAlgorithm)
{
    StrategySimplifiedParamWid w;
    auto p = w.getParam();
    EXPECT_EQ(p->algorithm, 1);
    EXPECT_EQ(p->durationMinutes, 60);
    EXPECT_EQ(p->orderIntervalSec, 30);
    EXPECT_EQ(p->cancelMode, 0);
    EXPECT_EQ(p->cancelIntervalSec, 30);
    EXPECT_TRUE(p->noSellWhenUpperLimit && p->noBuyWhenLowerLimit);
    EXPECT_EQ(p->sweepDepth, -1);
    EXPECT_EQ(p->volRatio, 0.0);
    w.algorithmBox()->setCurrentIndex(1);
    p = w.getParam();
    EXPECT_EQ(p->algorithm, 2);
    EXPECT_EQ(p->cancelMode, 1);
    EXPECT_EQ(p->sweepDepth, 1);
    EXPECT_DOUBLE_EQ(p->volRatio, 0.01);
    w.twapPage().cancelMode->setCurrentIndex(2);
    EXPECT_FALSE(w.twapPage().cancelInterval->isEnabled());
    EXPECT_TRUE(w.povPage().cancelInterval->isEnabled());
    w.twapPage().cancelMode->setCurrentIndex(1);
    EXPECT_TRUE(w.twapPage().cancelInterval->isEnabled());
}

class AlgoTwapPage : public AlgoFixture
{
public:
    std::unique_ptr<StrategyParamTwapWid> page;
    int id = 0;

    void SetUp() override
    {
        AlgoFixture::SetUp();
        openPanel();
        id = addTwapTask("SH600000", '0', 1000);
        twap()->SetSlices(id, {});
        page = std::make_unique<StrategyParamTwapWid>(store->getUserDataID(), nullptr);
        page->loadStgyParam(id);
    }
    void TearDown() override
    {
        page.reset();
        AlgoFixture::TearDown();
    }
    void add(QTime start, QTime end, int volume)
    {
        page->form().start->setTime(start);
        page->form().end->setTime(end);
        page->form().sliceVolume->setValue(volume);
        page->on_pushButton_strategysettingtwap_addSlice_clicked();
    }
    QString cell(int row, int col) const { return page->sliceModel()->index(row, col).data().toString(); }
    // An edit as the delegate makes it.
    void edit(int row, int col, const std::function<void(QWidget *)> &set)
    {
        QWidget parent;
        const QModelIndex index = page->sliceModel()->index(row, col);
        QWidget *editor = page->sliceDelegate()->createEditor(&parent, QStyleOptionViewItem(), index);
        ASSERT_NE(editor, nullptr);
        page->sliceDelegate()->setEditorData(editor, index);
        set(editor);
        page->sliceDelegate()->setModelData(editor, page->sliceModel(), index);
        QCoreApplication::processEvents();
    }
};

TEST_F(AlgoTwapPage, SlicesAreAddedInTimeOrderWithRatiosAndATotalsRow)
{
    EXPECT_EQ(page->form().title->text(), QStringLiteral("TWAP#%1_SH600000_浦发银行_买入").arg(id));
    page->form().execMode->setCurrentIndex(1);
    add(QTime(13, 0), QTime(13, 30), 300);
    add(QTime(9, 30), QTime(10, 0), 100);
    add(QTime(10, 0), QTime(10, 30), 100);
    EXPECT_EQ(lastInfo(), QStringLiteral("与现有时间片的时间范围重叠，请检查后重新输入"));
    add(QTime(10, 0, 1), QTime(10, 30), 400);
    ASSERT_EQ(page->sliceModel()->rowCount(), 4);
    EXPECT_EQ(cell(0, 1), QStringLiteral("09:30:00"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("10:00:01"));
    EXPECT_EQ(cell(2, 1), QStringLiteral("13:00:00"));
    EXPECT_EQ(cell(0, 3), QStringLiteral("12.5%"));
    EXPECT_EQ(cell(2, 3), QStringLiteral("37.5%"));
    EXPECT_EQ(cell(0, 6), QStringLiteral("(自动计算)"));
    EXPECT_EQ(cell(3, 0), QStringLiteral("合计"));
    EXPECT_EQ(cell(3, 3), QStringLiteral("100%"));
    EXPECT_EQ(cell(3, 4), QStringLiteral("800"));
    EXPECT_TRUE(page->isModified());

    add(QTime(11, 0), QTime(11, 0), 100);
    EXPECT_EQ(lastInfo(), QStringLiteral("开始时间和结束时间无效，请检查后重新输入"));
    page->form().execMode->setCurrentIndex(0);
    page->form().volumePerOrder->setValue(1001);
    add(QTime(14, 0), QTime(14, 10), 1000);
    EXPECT_EQ(lastInfo(), QStringLiteral("片内总量必须大于每笔数量，请检查后重新输入"));
    page->form().volumePerOrder->setValue(1000);
    add(QTime(14, 0), QTime(14, 10), 1000);
    EXPECT_EQ(page->slices().size(), 4u);
}

// Times typed on the page are the exchange's on a machine in New York: a
// task of 09:30-10:00 started at 08:00 Shanghai time waits, and trades once
// the clock reaches 09:30 there.
TEST_F(AlgoTwapPage, TypedTimesAreShanghaisInAnyZone)
{
    const lantest::ScopedZone newYork("America/New_York");
    auto *q = new MIRULEV1API::CMIRUMkplMarketDataField{};
    std::strcpy(q->SecurityID, "600000");
    q->ExchangeID = '1';
    q->LastPrice = q->AskPrice1 = 10.00;
    q->BidPrice1 = 9.99;
    q->AskVolume1 = q->BidVolume1 = 100000;
    q->UpperLimitPrice = 11.00;
    q->LowerLimitPrice = 9.00;
    store->vGetLev1MarketDataMap().insert(QStringLiteral("600000_1"), q);

    testClock().setShanghai(QTime(8, 0));
    page->form().execMode->setCurrentIndex(1);
    add(QTime(9, 30), QTime(10, 0), 1000);
    seam.confirmAnswer = QMessageBox::Ok;
    ASSERT_TRUE(page->confirmSaveStgyParam());
    const auto slices = twap()->GetStrategySlices(id);
    ASSERT_EQ(slices.size(), 1u);
    EXPECT_EQ(slices[0].StartTime,
              lantest::shanghaiTime(lantest::shanghaiToday(), QTime(9, 30)).toMSecsSinceEpoch() * 10000);
    twap()->StartStrategy(id);
    const auto ordersPlaced = [&] { return twap()->GetStrategySlices(id).at(0).NextOrderNo > 1; };
    EXPECT_FALSE(lantest::waitFor(ordersPlaced, 1000)) << "waits before the session";
    testClock().setShanghai(QTime(9, 30));
    EXPECT_TRUE(lantest::waitFor(ordersPlaced)) << "trades in it";
    panel->stopAllTasks();
}

// Times typed on the page key by key, as a person types them, with colons
// or without, hours and minutes from 10, are the times the slices take and
// the task saves; a time typed into a slice's cell too.
TEST_F(AlgoTwapPage, TimesTypedKeyByKeyAreTheTimesSaved)
{
    page->form().execMode->setCurrentIndex(1);
    const struct
    {
        const char *start, *end;
        QTime from, to;
    } typed[] = {
        {"10:15:30", "11:29:59", QTime(10, 15, 30), QTime(11, 29, 59)},
        {"131000", "144500", QTime(13, 10, 0), QTime(14, 45, 0)},
    };
    for (const auto &t : typed) {
        SCOPED_TRACE(t.start);
        lantest::typeTime(page->form().start, QString::fromLatin1(t.start));
        lantest::typeTime(page->form().end, QString::fromLatin1(t.end));
        EXPECT_EQ(page->form().start->time(), t.from);
        EXPECT_EQ(page->form().end->time(), t.to);
        page->form().sliceVolume->setValue(500);
        page->on_pushButton_strategysettingtwap_addSlice_clicked();
    }
    ASSERT_EQ(page->slices().size(), 2u) << lastInfo().toStdString();
    EXPECT_EQ(cell(0, 1), QStringLiteral("10:15:30"));
    EXPECT_EQ(cell(0, 2), QStringLiteral("11:29:59"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("13:10:00"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("14:45:00"));

    // The slice's start typed again in its cell.
    QWidget parent;
    const QModelIndex start = page->sliceModel()->index(0, 1);
    auto *editor = qobject_cast<QTimeEdit *>(page->sliceDelegate()->createEditor(&parent, {}, start));
    ASSERT_NE(editor, nullptr);
    page->sliceDelegate()->setEditorData(editor, start);
    lantest::typeTime(editor, QStringLiteral("10:20:10"));
    page->sliceDelegate()->setModelData(editor, page->sliceModel(), start);
    QCoreApplication::processEvents();
    EXPECT_EQ(cell(0, 1), QStringLiteral("10:20:10"));

    seam.confirmAnswer = QMessageBox::Ok;
    ASSERT_TRUE(page->confirmSaveStgyParam());
    const auto saved = twap()->GetStrategySlices(id);
    ASSERT_EQ(saved.size(), 2u);
    const auto at = [](QTime t) {
        return lantest::shanghaiTime(lantest::shanghaiToday(), t).toMSecsSinceEpoch() * 10000;
    };
    EXPECT_EQ(saved[0].StartTime, at(QTime(10, 20, 10)));
    EXPECT_EQ(saved[0].EndTime, at(QTime(11, 29, 59)));
    EXPECT_EQ(saved[1].StartTime, at(QTime(13, 10, 0)));
    EXPECT_EQ(saved[1].EndTime, at(QTime(14, 45, 0)));
}

// An emptied 价格下限 or 价格上限 counts its first step from the task's
// security's latest price by one tick, never from nothing (1.000, a yuan);
// with no live quote, or no task shown, it stays empty.
TEST_F(AlgoTwapPage, AnEmptiedPriceStepsFromTheLatestPriceByATick)
{
    page->form().lowerOn->setChecked(true);
    page->form().upperOn->setChecked(true);
    store->quote(QStringLiteral("600000_1")).LastPrice = 10.00;
    expectEmptiedPricesStep({page->form().lower, page->form().upper}, "10.010", "10.020", "9.990");
    store->makeQuoteStale(QStringLiteral("600000_1"));
    expectEmptiedPricesStep({page->form().lower, page->form().upper}, "", "", "");
    store->quote(QStringLiteral("600000_1"));
    page->loadStgyParam(-1);
    page->form().lowerOn->setChecked(true);
    page->form().upperOn->setChecked(true);
    expectEmptiedPricesStep({page->form().lower, page->form().upper}, "", "", "");
}

TEST_F(AlgoTwapPage, ADisabledOrderPriceIsNeverStored)
{
    page->form().execMode->setCurrentIndex(1);
    page->form().orderPrice->setEnabled(true);
    page->form().orderPrice->setValue(9.99);
    page->form().priceType->setCurrentIndex(page->form().priceType->findData(3));
    EXPECT_FALSE(page->form().orderPrice->isEnabled());
    page->form().orderPrice->setValue(9.99);
    add(QTime(9, 30), QTime(10, 0), 100);
    ASSERT_EQ(page->slices().size(), 1u);
    EXPECT_EQ(page->slices()[0].PriceType, 3);
    EXPECT_EQ(page->slices()[0].OrderPrice, 0.0);
}

TEST_F(AlgoTwapPage, CellEditsAreCheckedThenCopiedIntoTheSlice)
{
    page->form().execMode->setCurrentIndex(1);
    add(QTime(9, 30), QTime(10, 0), 100);
    add(QTime(10, 30), QTime(11, 0), 200);
    edit(0, 2, [](QWidget *e) { static_cast<QTimeEdit *>(e)->setTime(QTime(10, 30)); });
    EXPECT_EQ(lastInfo(), QStringLiteral("起止时间范围无效，请检查后重新输入"));
    EXPECT_EQ(cell(0, 2), QStringLiteral("10:00:00"));
    edit(0, 4, [](QWidget *e) { static_cast<PriceBox *>(e)->setValue(300); });
    EXPECT_EQ(page->slices()[0].SliceVolume, 300);
    // A text the editor cannot take leaves the slice as it was, and is named
    // with the column's field.
    for (const char *typed : {"1e3", "1,000", "300.5", ""}) {
        edit(0, 4, [typed](QWidget *e) { static_cast<PriceBox *>(e)->lineEdit()->setText(QString::fromLatin1(typed)); });
        EXPECT_EQ(page->slices()[0].SliceVolume, 300) << typed;
        EXPECT_EQ(cell(0, 4), QStringLiteral("300")) << typed;
        EXPECT_EQ(lastInfo(), *typed ? QStringLiteral("片内总量“%1”无效，请重新输入！").arg(QLatin1String(typed))
                                     : QStringLiteral("片内总量不能为空，请重新输入！"));
    }
    EXPECT_EQ(cell(2, 4), QStringLiteral("500"));

    // Editors and their ranges by column.
    QWidget parent;
    auto *interval = qobject_cast<PriceBox *>(
        page->sliceDelegate()->createEditor(&parent, QStyleOptionViewItem(), page->sliceModel()->index(0, 7)));
    ASSERT_NE(interval, nullptr);
    EXPECT_EQ(interval->minimum(), 3);
    auto *offset = qobject_cast<PriceBox *>(
        page->sliceDelegate()->createEditor(&parent, QStyleOptionViewItem(), page->sliceModel()->index(0, 10)));
    ASSERT_NE(offset, nullptr);
    EXPECT_EQ(offset->minimum(), -999);
    page->sliceDelegate()->m_isEditable = false;
    EXPECT_EQ(page->sliceDelegate()->createEditor(&parent, QStyleOptionViewItem(), page->sliceModel()->index(0, 1)),
              nullptr);
}

// A number a box of the page could not take is refused naming its field,
// and the range of a number it reads; no slice is added, the text stays.
TEST_F(AlgoTwapPage, ANumberNotTakenIsRefusedNamingItsFieldAndRange)
{
    page->form().execMode->setCurrentIndex(page->form().execMode->findData(1));   // an interval to type
    struct Case
    {
        PriceBox *StrategyParamTwapWid::Form::*box;
        const char *typed;
        const char *refusal;
    } cases[] = {
        {&StrategyParamTwapWid::Form::orderInterval, "1", "报单间隔须在3至99999之间，请重新输入！"},
        {&StrategyParamTwapWid::Form::orderInterval, "1,0", "报单间隔“1,0”无效，请重新输入！"},
        {&StrategyParamTwapWid::Form::sliceVolume, "-100", "片内总量“-100”无效，请重新输入！"},
        {&StrategyParamTwapWid::Form::cancelSeconds, "", "撤单时间不能为空，请重新输入！"},
        {&StrategyParamTwapWid::Form::offsetTicks, "-1000", "报价浮动须在-999至999之间，请重新输入！"},
    };
    for (const char *locale : {"C", "de_DE"}) {
        SCOPED_TRACE(locale);
        lantest::LocaleScope scope(locale);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.typed);
            page->form().sliceVolume->setValue(100);
            page->form().orderInterval->setValue(30);
            page->form().cancelSeconds->setValue(30);
            page->form().offsetTicks->setValue(0);
            PriceBox *box = page->form().*c.box;
            box->lineEdit()->setText(QString::fromLatin1(c.typed));
            page->form().start->setTime(QTime(9, 30));
            page->form().end->setTime(QTime(10, 0));
            seam.infos.clear();
            page->on_pushButton_strategysettingtwap_addSlice_clicked();
            EXPECT_EQ(lastInfo(), QString::fromUtf8(c.refusal));
            EXPECT_TRUE(page->slices().empty());
            EXPECT_EQ(box->lineEdit()->text(), QString::fromLatin1(c.typed));
        }
    }
}

TEST_F(AlgoTwapPage, DeleteNeedsASliceRowAndAFailedSaveKeepsTheUserOnTheTask)
{
    page->form().execMode->setCurrentIndex(1);
    add(QTime(9, 30), QTime(10, 0), 100);
    page->on_pushButton_strategysettingtwap_deleteSlice_clicked();
    EXPECT_EQ(lastInfo(), QStringLiteral("请先选择一个时间片，再点击删除按钮"));
    page->sliceView()->setCurrentIndex(page->sliceModel()->index(0, 0));
    page->on_pushButton_strategysettingtwap_deleteSlice_clicked();
    EXPECT_TRUE(page->slices().empty());

    seam.confirmAnswer = QMessageBox::Ok;
    EXPECT_FALSE(page->confirmSaveStgyParam());
    EXPECT_EQ(lastInfo(), QStringLiteral("TWAP任务 [#%1 SH600000] 不存在时间片，请先添加至少一条时间片").arg(id));
    EXPECT_TRUE(page->isModified());
    EXPECT_FALSE(page->hasSavedParam());

    add(QTime(9, 30), QTime(10, 0), 100);
    EXPECT_TRUE(page->confirmSaveStgyParam());
    EXPECT_EQ(lastInfo(), QStringLiteral("TWAP任务 [#%1 SH600000] 的参数已保存").arg(id));
    EXPECT_TRUE(page->hasSavedParam());
    EXPECT_EQ(twap()->GetStrategySlices(id).size(), 1u);
}

// A slice that could never trade is refused when the task is saved, in
// the words every desk refuses such a volume with, naming the slice and the
// smallest order: nothing reaches the engine, and the edits stay for the
// user to correct. The smallest order itself is saved.
TEST_F(AlgoTwapPage, ASaveRefusesASliceThatCouldNeverTrade)
{
    // A board with a larger smallest order, in single shares.
    store->addSecurity(QStringLiteral("688981_1"), QStringLiteral("中芯国际"));
    store->securities[QStringLiteral("688981_1")].quantityDivisor = 1;
    store->securities[QStringLiteral("688981_1")].volumeLimit[0] = 200;
    const struct
    {
        const char *what;
        const char *task;
        int mode;   // 0 volume per order given, 1 interval given, 2 both
        int total;
        int perOrder;
        const char *refusal;   // after "时间片1：", null: saved
    } cases[] = {
        {"5 in all, 5 an order", "SH600000", 0, 5, 5, "委托数量5小于最小单笔数量100"},
        {"5 in all, the interval given", "SH600000", 1, 5, 0, "委托数量5小于最小单笔数量100"},
        {"5 an order of 500", "SH600000", 0, 500, 5, "每笔数量5小于最小单笔数量100"},
        {"99 an order, the interval given too", "SH600000", 2, 500, 99, "每笔数量99小于最小单笔数量100"},
        {"the smallest order", "SH600000", 0, 100, 100, nullptr},
        {"the interval given: the engine's volume per order", "SH600000", 1, 100, 0, nullptr},
        {"below a board's larger smallest order", "SH688981", 0, 150, 150, "委托数量150小于最小单笔数量200"},
        {"an odd volume above it", "SH688981", 0, 201, 201, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const int task = addTwapTask(c.task, '0', 1000);
        twap()->SetSlices(task, {});
        page->loadStgyParam(task);
        page->form().execMode->setCurrentIndex(c.mode);
        page->form().volumePerOrder->setValue(c.perOrder);
        add(QTime(10, 0), QTime(10, 30), c.total);
        ASSERT_EQ(page->slices().size(), 1u) << lastInfo().toStdString();
        const bool saved = page->saveStgyParam();
        const QString head = QStringLiteral("TWAP任务 [#%1 ").arg(task) + QLatin1String(c.task) + QStringLiteral("] ");
        if (c.refusal) {
            EXPECT_FALSE(saved);
            EXPECT_EQ(lastInfo(), head + QStringLiteral("时间片1：") + QString::fromUtf8(c.refusal)
                                      + QStringLiteral("，请重新输入"));
            EXPECT_TRUE(twap()->GetStrategySlices(task).empty());
            EXPECT_TRUE(page->isModified());
        } else {
            EXPECT_TRUE(saved);
            EXPECT_EQ(lastInfo(), head + QStringLiteral("的参数已保存"));
            EXPECT_EQ(twap()->GetStrategySlices(task).size(), 1u);
        }
    }
}

class AlgoTaskList : public AlgoFixture
{
public:
    std::unique_ptr<StrategySettingWid> dlg;

    void SetUp() override
    {
        AlgoFixture::SetUp();
        openPanel();
        dlg = std::make_unique<StrategySettingWid>(store->getUserDataID(), 19, nullptr);
        dlg->initContent();
    }
    void TearDown() override
    {
        dlg.reset();
        AlgoFixture::TearDown();
    }
    void post(const QString &key, char direction)
    {
        QCoreApplication::postEvent(dlg.get(), new MyEventAddStrategy(key, direction));
        QCoreApplication::sendPostedEvents(dlg.get());
    }
    QByteArray fileBytes(const QString &p)
    {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(AlgoTaskList, TasksAreAddedFromTheAddDialogsEvent)
{
    post(QStringLiteral("600000_1"), '0');
    post(QStringLiteral("600000"), '0');
    post(QStringLiteral("1_1"), '0');
    const auto tasks = twap()->GetVecStrategy();
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_STREQ(tasks[0].SecurityCode, "SH600000");
    EXPECT_EQ(dlg->model()->rowCount(), 1);
    EXPECT_EQ(dlg->model()->index(0, 2).data().toString(), QStringLiteral("SH600000 浦发银行"));
    auto *page = qobject_cast<StrategyParamTwapWid *>(dlg->paramWid());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->shownStrategy(), tasks[0].StrategyID);
    EXPECT_TRUE(dlg->isModified());
}

TEST_F(AlgoTaskList, ExportAndReimportKeepEveryTask)
{
    const int id = addTwapTask("SH600000", '0', 1000);
    seam.saveFileAnswer = path(QStringLiteral("out.csv"));
    dlg->on_pushButton_strategysetting_export_clicked();
    EXPECT_EQ(seam.infos.last().title, QStringLiteral("导出数据成功"));
    const QByteArray bytes = fileBytes(seam.saveFileAnswer);
    ASSERT_FALSE(bytes.isEmpty());

    twap()->DeleteAllStrategy();
    seam.openFileAnswer = seam.saveFileAnswer;
    dlg->on_pushButton_strategysetting_import_clicked();
    EXPECT_EQ(lastInfo(), QStringLiteral("手动导入TWAP策略文件。成功1条，失败0条。"));
    const auto tasks = twap()->GetVecStrategy();
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].StrategyID, id);
    EXPECT_STREQ(tasks[0].SecurityCode, "SH600000");
    EXPECT_EQ(twap()->GetStrategySlices(id)[0].SliceVolume, 1000);

    // A failed export says so and names the file.
    seam.saveFileAnswer = path(QStringLiteral("no/such/dir/out.csv"));
    dlg->on_pushButton_strategysetting_export_clicked();
    EXPECT_EQ(seam.infos.last().title, QStringLiteral("导出数据失败"));
    EXPECT_TRUE(lastInfo().contains(QStringLiteral("out.csv")));
}

TEST_F(AlgoTaskList, ImportCountsGoodAndBadLinesInGbkAndUtf8)
{
    addTwapTask("SH600000", '0', 1000);
    QString error;
    ASSERT_TRUE(store->writeStgyToFile(StrategyType::TWAP, path(QStringLiteral("good.csv")), &error));
    const QString text = QTextCodec::codecForName("GBK")->toUnicode(fileBytes(path(QStringLiteral("good.csv"))));
    QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    lines << QStringLiteral("TWAP,abc,SH600000,10:00:00,10:30:00");
    lines << QStringLiteral("TWAP,2000000000,SH600000") + lines.at(1).section(QLatin1Char(','), 3);
    // Whole but for a NUL at its end, which the engine's text would end at.
    lines << QStringLiteral("TWAP,3,SH600000,") + lines.at(1).section(QLatin1Char(','), 3) + QChar(0);
    const QString body = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    for (const char *codec : {"GBK", "UTF-8"}) {
        SCOPED_TRACE(codec);
        twap()->DeleteAllStrategy();
        QFile f(path(QStringLiteral("in.csv")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QTextCodec::codecForName(codec)->fromUnicode(body));
        f.close();
        seam.openFileAnswer = f.fileName();
        dlg->on_pushButton_strategysetting_import_clicked();
        EXPECT_EQ(lastInfo(), QStringLiteral("手动导入TWAP策略文件。成功1条，失败3条。"));
        EXPECT_TRUE(seam.infos.last().detail.contains(QStringLiteral("[行#5导入失败] 该行含有空字符（NUL）")))
            << seam.infos.last().detail.toStdString();
        EXPECT_EQ(twap()->GetVecStrategy().size(), 1u);
    }

    // What the dialog picks is read only when it is a regular file: a FIFO
    // would block the desk for ever.
    const QString fifo = path(QStringLiteral("pipe.csv"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    seam.openFileAnswer = fifo;
    dlg->on_pushButton_strategysetting_import_clicked();
    EXPECT_EQ(lastInfo(), QStringLiteral("TWAP策略文件无法导入（它不是普通文件）：%1").arg(fifo));
    EXPECT_EQ(twap()->GetVecStrategy().size(), 1u);
}

// A file picked for import is read as the desk's own task file is: a line
// with a field missing is named by its count, not blamed on the field after
// the gap, and a huge field is quoted cut.
TEST_F(AlgoTaskList, AnImportedLineIsNamedByItsCountAndAHugeFieldQuotedCut)
{
    addTwapTask("SH600000", '0', 1000);
    QString error;
    ASSERT_TRUE(store->writeStgyToFile(StrategyType::TWAP, path(QStringLiteral("good.csv")), &error));
    const QString text = QTextCodec::codecForName("GBK")->toUnicode(fileBytes(path(QStringLiteral("good.csv"))));
    const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    QStringList fields = lines.at(1).split(QLatin1Char(','));
    ASSERT_EQ(fields.size(), 18);
    QStringList shortLine = fields;
    shortLine.removeAt(6);   // 每笔数量
    QStringList hugeLine = fields;
    hugeLine[5] = QString(1024 * 1024, QLatin1Char('9'));   // 片内总量
    const QString body = QStringList({lines.at(0), shortLine.join(QLatin1Char(',')), hugeLine.join(QLatin1Char(','))})
                             .join(QStringLiteral("\r\n"));
    QFile f(path(QStringLiteral("in.csv")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QTextCodec::codecForName("GBK")->fromUnicode(body));
    f.close();

    twap()->DeleteAllStrategy();
    seam.openFileAnswer = f.fileName();
    dlg->on_pushButton_strategysetting_import_clicked();
    EXPECT_EQ(lastInfo(), QStringLiteral("手动导入TWAP策略文件。成功0条，失败2条。"));
    const QStringList told = seam.infos.last().detail.split(QLatin1Char('\n'));
    ASSERT_EQ(told.size(), 2) << seam.infos.last().detail.left(500).toStdString();
    EXPECT_EQ(told[0], QStringLiteral("[行#2导入失败] 该行字段数为17（格式要求为18列）"));
    EXPECT_TRUE(told[1].contains(QString(40, QLatin1Char('9')) + QStringLiteral("…（共1048576个字符）")))
        << told[1].toStdString();
    EXPECT_LT(told[1].size(), 300);
    EXPECT_TRUE(twap()->GetVecStrategy().empty());
    // The operation log's row as well.
    const QStringList logged = operationLog();
    ASSERT_FALSE(logged.isEmpty());
    EXPECT_EQ(logged.last(), told[1]);
}

// A task-file line has one number wherever it is named, the one an editor
// shows: in the import's box, in the load's box and in the operation log.
TEST_F(AlgoTaskList, ALineHasTheNumberAnEditorShowsWhereverItIsNamed)
{
    const QString good = QStringLiteral("TWAP,1,SH600000,10:00:00,10:30:00,10000,1000,1,0,10,0.000,0,0.000,0.000,0.000,0,0,0");
    const QString bad = QString(good).replace(QStringLiteral("TWAP,1,"), QStringLiteral("TWAP,2,"))
                            .replace(QStringLiteral(",10000,"), QStringLiteral(",1O00,"));
    const QByteArray body = QTextCodec::codecForName("GBK")->fromUnicode(
        QStringList({QStringLiteral("算法,策略号,策略名称"), good, bad}).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    const QString refusal = QStringLiteral("[行#3导入失败] TWAP策略号[2]的片内总量(1O00)字段为无效值");

    QFile f(path(QStringLiteral("in.csv")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(body);
    f.close();
    seam.openFileAnswer = f.fileName();
    dlg->on_pushButton_strategysetting_import_clicked();
    EXPECT_EQ(lastInfo(), QStringLiteral("手动导入TWAP策略文件。成功1条，失败1条。"));
    EXPECT_EQ(seam.infos.last().detail, refusal);
    const QStringList imported = operationLog();
    ASSERT_FALSE(imported.isEmpty());
    EXPECT_EQ(imported.last(), refusal);

    twap()->DeleteAllStrategy();
    panel.reset();
    seam.infos.clear();
    QDir().mkpath(QFileInfo(store->getStgyTwapFilePath()).path());
    QFile task(store->getStgyTwapFilePath());
    ASSERT_TRUE(task.open(QIODevice::WriteOnly | QIODevice::Truncate));
    task.write(body);
    task.close();
    openPanel();
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_EQ(seam.infos[0].text.section(QLatin1Char('\n'), 1), QStringLiteral("第3行：片内总量“1O00”无效"));
}

TEST_F(AlgoTaskList, ClosingAfterAChangeRewritesBothTaskFilesThePovTaskIncluded)
{
    EXPECT_TRUE(dlg->judgeCanClose());
    EXPECT_FALSE(QFile::exists(store->getStgyPovFilePath()));

    dlg->typeGroup()->button(2)->setChecked(true);
    ASSERT_EQ(dlg->strategyType(), 2);
    post(QStringLiteral("000001_2"), '1');
    const auto tasks = pov()->GetVecStrategy();
    ASSERT_EQ(tasks.size(), 1u);
    auto *page = qobject_cast<StrategyParamPovWid *>(dlg->paramWid());
    ASSERT_NE(page, nullptr);
    page->form().start->setTime(QTime(10, 0));
    page->form().end->setTime(QTime(11, 0));
    page->form().totalVolume->setValue(500);
    page->form().eachVolume->setValue(100);
    page->on_pushButton_strategysettingpov_addSlice_clicked();
    ASSERT_EQ(page->slices().size(), 1u);
    seam.confirmAnswer = QMessageBox::Ok;
    EXPECT_TRUE(dlg->judgeCanClose());
    EXPECT_EQ(pov()->GetStrategySlices(tasks[0].StrategyID).size(), 1u);
    const QString povText = QTextCodec::codecForName("GBK")->toUnicode(fileBytes(store->getStgyPovFilePath()));
    EXPECT_TRUE(povText.contains(QStringLiteral("POV,%1,SZ000001,10:00:00,11:00:00,500").arg(tasks[0].StrategyID)))
        << povText.toStdString();
    EXPECT_TRUE(QFile::exists(store->getStgyTwapFilePath()));

    // The desk reads them back when it opens on empty engines.
    panel.reset();
    makeTaskEngine(store, StrategyType::POV)->DeleteAllStrategy();
    openPanel();
    EXPECT_EQ(pov()->GetVecStrategy().size(), 1u);
}

// Whatever closes the dialog, 放弃 of the edits included, the task file it
// writes keeps the day's run of every task that started: a program that then
// ends without its last save (a signal, a crash) still brings each back in
// its status, a task never started as it was.
TEST_F(AlgoTaskList, EveryWriteOfTheTaskFileKeepsTheRunsOfTheDay)
{
    const int ended = addTwapTask("SH600000", '0', 1000);
    const int fresh = addTwapTask("SZ000001", '1', 500);
    twap()->SetStrategyPriceTick(ended, 0.01);
    twap()->StartStrategy(ended);
    ASSERT_EQ(twap()->GetStrategyStatus(ended), 1);
    twap()->SetStrategyStatus(ended, -2);
    const MYSTRATEGYBASEAPI::MyTaskRunState run = twap()->GetStrategyRunState(ended);
    ASSERT_EQ(run.StartCount, 1);

    // A change, and the edit of a new task given up.
    post(QStringLiteral("600000_1"), '1');
    auto *page = qobject_cast<StrategyParamTwapWid *>(dlg->paramWid());
    ASSERT_NE(page, nullptr);
    page->form().execMode->setCurrentIndex(1);
    page->form().start->setTime(QTime(13, 0));
    page->form().end->setTime(QTime(13, 30));
    page->form().sliceVolume->setValue(300);
    page->on_pushButton_strategysettingtwap_addSlice_clicked();
    ASSERT_TRUE(page->isModified()) << lastInfo().toStdString();
    seam.confirmAnswer = QMessageBox::No;
    EXPECT_TRUE(dlg->judgeCanClose());

    const QString day = LanClock::currentDate().toString(QStringLiteral("yyyyMMdd"));
    const QStringList lines = store->readStgyTaskFile(StrategyType::TWAP);
    ASSERT_EQ(lines.size(), 3) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(",状态日期,运行状态,启动次数,停止次数,暂停次数,执行轮次"))) << lines[0].toStdString();
    for (const QString &line : lines.mid(1)) {
        const int number = line.section(QLatin1Char(','), 1, 1).toInt();
        if (number == ended)
            EXPECT_TRUE(line.endsWith(QStringLiteral(",%1,-2,1,%2,%3,%4").arg(day).arg(run.StopCount).arg(run.PauseCount)
                                          .arg(run.RunNumber)))
                << line.toStdString();
        else
            EXPECT_EQ(line.split(QLatin1Char(',')).size(), 18) << "never started: no state " << line.toStdString();
    }

    // The program ends without its last save: the next start reads the file
    // as the dialog left it.
    const QByteArray left = fileBytes(store->getStgyTwapFilePath());
    dlg.reset();
    panel.reset();
    makeTaskEngine(store, StrategyType::TWAP)->DeleteAllStrategy();
    QFile file(store->getStgyTwapFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(left);
    file.close();
    openPanel();
    EXPECT_EQ(twap()->GetStrategyStatus(ended), -2);
    EXPECT_EQ(twap()->GetStrategyRunState(ended).StartCount, 1);
    EXPECT_EQ(twap()->GetStrategyStatus(fresh), 0);
}

// A task made in the dialog and left without saving its slices (放弃, also
// after Escape, which asks as 关闭 does) goes with the dialog; saved, it is
// the panel's. Either way the quit question names only what the panel shows.
TEST_F(AlgoTaskList, ATaskLeftUnsavedGoesWithTheDialogAndTheQuitQuestionAgreesWithThePanel)
{
    ServiceTwapPov *service = ServiceTwapPov::ofAccount(store->getUserDataID());
    ASSERT_NE(service, nullptr);
    const auto listed = [this](int id) {
        panel->reloadTaskTable();
        for (const auto &row : panel->model()->getRowData())
            if (row.StrategyID == id)
                return true;
        return false;
    };
    struct Case
    {
        const char *what;
        int answer;
        bool kept;
    };
    for (const Case &c : {Case{"given up", QMessageBox::No, false}, Case{"saved", QMessageBox::Ok, true}}) {
        SCOPED_TRACE(c.what);
        post(QStringLiteral("600000_1"), '0');
        auto *page = qobject_cast<StrategyParamTwapWid *>(dlg->paramWid());
        ASSERT_NE(page, nullptr);
        const int id = page->shownStrategy();
        ASSERT_GT(id, 0);
        page->form().execMode->setCurrentIndex(1);
        page->form().start->setTime(QTime(13, 0));
        page->form().end->setTime(QTime(13, 30));
        page->form().sliceVolume->setValue(300);
        page->on_pushButton_strategysettingtwap_addSlice_clicked();
        ASSERT_TRUE(page->isModified());
        seam.confirmAnswer = c.answer;
        EXPECT_TRUE(dlg->judgeCanClose());
        EXPECT_EQ(twap()->IsStrategyExist(id), c.kept);
        EXPECT_EQ(listed(id), c.kept);
        EXPECT_TRUE(service->unrestoredTasks().isEmpty()) << service->unrestoredTasks().join(QLatin1Char(' ')).toStdString();
        dlg = std::make_unique<StrategySettingWid>(store->getUserDataID(), 19, nullptr);
        dlg->initContent();
    }

    // A task without slices in the engine: the panel does not show it, the
    // question does not name it.
    const int bare = twap()->GetNextStrategyID();
    twap()->AddStrategy(bare, "SZ000001", "");
    twap()->SetStrategyDirection(bare, '1');
    EXPECT_FALSE(listed(bare));
    EXPECT_TRUE(service->unrestoredTasks().isEmpty());
    // One with a slice that no file holds yet is not lost: the end writes
    // the file. The question's write stores it, so nothing is named.
    const int waiting = addTwapTask("SZ000001", '1', 500);
    ASSERT_TRUE(listed(waiting));
    EXPECT_FALSE(store->stgyTaskFileNumbers(StrategyType::TWAP).contains(waiting));
    EXPECT_TRUE(service->unrestoredTasks().isEmpty());
    QStringList whys;
    EXPECT_TRUE(service->unsavedTasks(&whys).isEmpty());
    EXPECT_TRUE(whys.isEmpty());
    EXPECT_TRUE(store->stgyTaskFileNumbers(StrategyType::TWAP).contains(waiting));
}

class AlgoPovPage : public AlgoFixture
{
public:
    std::unique_ptr<StrategyParamPovWid> page;
    int id = 0;

    void SetUp() override
    {
        AlgoFixture::SetUp();
        openPanel();
        id = pov()->GetNextStrategyID();
        pov()->AddStrategy(id, "SZ000001", "");
        pov()->SetStrategyDirection(id, '0');
        page = std::make_unique<StrategyParamPovWid>(store->getUserDataID(), nullptr);
        page->loadStgyParam(id);
    }
    void TearDown() override
    {
        page.reset();
        AlgoFixture::TearDown();
    }
    void add(QTime start, QTime end, int volume, int each)
    {
        page->form().start->setTime(start);
        page->form().end->setTime(end);
        page->form().totalVolume->setValue(volume);
        page->form().eachVolume->setValue(each);
        page->on_pushButton_strategysettingpov_addSlice_clicked();
    }
    QString cell(int row, int col) const { return page->sliceModel()->index(row, col).data().toString(); }
};

// The page shares the TWAP page's reading of times: Shanghai's, here on a
// machine in New York at 23:00 Shanghai time (its morning).
TEST_F(AlgoPovPage, TypedTimesAreShanghaisInAnyZone)
{
    const lantest::ScopedZone newYork("America/New_York");
    testClock().setShanghai(QTime(23, 0));
    add(QTime(9, 30), QTime(10, 0), 1000, 100);
    ASSERT_EQ(page->slices().size(), 1u);
    EXPECT_EQ(page->slices()[0].StartTime,
              lantest::shanghaiTime(lantest::shanghaiToday(), QTime(9, 30)).toMSecsSinceEpoch() * 10000);
    EXPECT_EQ(cell(0, 1), QStringLiteral("09:30:00"));
}

// The page's times typed key by key are the times the slices take.
TEST_F(AlgoPovPage, TimesTypedKeyByKeyAreTheTimesSaved)
{
    lantest::typeTime(page->form().start, QStringLiteral("101500"));
    lantest::typeTime(page->form().end, QStringLiteral("14:59:10"));
    page->form().totalVolume->setValue(1000);
    page->form().eachVolume->setValue(100);
    page->on_pushButton_strategysettingpov_addSlice_clicked();
    ASSERT_EQ(page->slices().size(), 1u) << lastInfo().toStdString();
    EXPECT_EQ(cell(0, 1), QStringLiteral("10:15:00"));
    EXPECT_EQ(cell(0, 2), QStringLiteral("14:59:10"));
    EXPECT_EQ(page->slices()[0].StartTime,
              lantest::shanghaiTime(lantest::shanghaiToday(), QTime(10, 15)).toMSecsSinceEpoch() * 10000);
}

// The same on the POV page, a Shenzhen security of a 0.001 tick.
TEST_F(AlgoPovPage, AnEmptiedPriceStepsFromTheLatestPriceByATick)
{
    store->addSecurity(QStringLiteral("159915_2"), QStringLiteral("创业ETF"), 0.001);
    const int fund = pov()->GetNextStrategyID();
    pov()->AddStrategy(fund, "SZ159915", "");
    pov()->SetStrategyDirection(fund, '0');
    page->loadStgyParam(fund);
    page->form().lowerOn->setChecked(true);
    page->form().upperOn->setChecked(true);
    store->quote(QStringLiteral("159915_2")).LastPrice = 2.5;
    expectEmptiedPricesStep({page->form().lower, page->form().upper}, "2.501", "2.502", "2.499");
    page->loadStgyParam(id);   // 000001, no quote
    page->form().lowerOn->setChecked(true);
    page->form().upperOn->setChecked(true);
    expectEmptiedPricesStep({page->form().lower, page->form().upper}, "", "", "");
}

TEST_F(AlgoPovPage, ANumberNotTakenIsRefusedNamingItsFieldAndRange)
{
    struct Case
    {
        PriceBox *StrategyParamPovWid::Form::*box;
        const char *typed;
        const char *refusal;
    } cases[] = {
        {&StrategyParamPovWid::Form::orderInterval, "1", "委托间隔须在2至99999之间，请重新输入！"},
        {&StrategyParamPovWid::Form::eachVolume, "1,0", "单笔最大“1,0”无效，请重新输入！"},
        {&StrategyParamPovWid::Form::ratio, "100.5", "扫盘比例须在0.01至100之间，请重新输入！"},
    };
    for (const char *locale : {"C", "de_DE"}) {
        SCOPED_TRACE(locale);
        lantest::LocaleScope scope(locale);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.typed);
            page->form().start->setTime(QTime(9, 30));
            page->form().end->setTime(QTime(10, 0));
            page->form().totalVolume->setValue(1000);
            page->form().eachVolume->setValue(100);
            page->form().orderInterval->setValue(30);
            page->form().ratio->setValue(10);
            PriceBox *box = page->form().*c.box;
            box->lineEdit()->setText(QString::fromLatin1(c.typed));
            seam.infos.clear();
            page->on_pushButton_strategysettingpov_addSlice_clicked();
            EXPECT_EQ(lastInfo(), QString::fromUtf8(c.refusal));
            EXPECT_EQ(box->lineEdit()->text(), QString::fromLatin1(c.typed));
            EXPECT_TRUE(page->slices().empty());
        }
    }
}

TEST_F(AlgoPovPage, SlicesCheckTheirRangesAndShowRatiosTotalsAndManualCancel)
{
    EXPECT_EQ(page->form().title->text(), QStringLiteral("POV#%1_SZ000001_平安银行_买入").arg(id));
    add(QTime(10, 0), QTime(10, 30), 300, 300);
    add(QTime(9, 30), QTime(10, 0), 100, 100);
    EXPECT_EQ(lastInfo(), QStringLiteral("与现有时间片的时间范围重叠，请检查后重新输入"));
    add(QTime(9, 30), QTime(9, 59, 59), 100, 200);
    EXPECT_EQ(lastInfo(), QStringLiteral("片内总量必须大于单笔最大数量，请检查后重新输入"));
    page->form().cancelOn->setChecked(false);
    add(QTime(9, 30), QTime(9, 59, 59), 100, 100);
    ASSERT_EQ(page->sliceModel()->rowCount(), 3);
    EXPECT_EQ(cell(0, 1), QStringLiteral("09:30:00"));
    EXPECT_EQ(cell(0, 3), QStringLiteral("25.0%"));
    EXPECT_EQ(cell(1, 3), QStringLiteral("75.0%"));
    EXPECT_EQ(cell(0, 7), QStringLiteral("无"));
    EXPECT_EQ(cell(0, 11), QStringLiteral("手动"));
    EXPECT_EQ(page->slices()[0].CancelType, 2);
    EXPECT_EQ(cell(2, 0), QStringLiteral("合计"));
    EXPECT_EQ(cell(2, 4), QStringLiteral("400"));

    // The delegate raises a short interval to 2 s.
    QWidget parent;
    const QModelIndex interval = page->sliceModel()->index(0, 10);
    QWidget *editor = page->sliceDelegate()->createEditor(&parent, QStyleOptionViewItem(), interval);
    ASSERT_NE(editor, nullptr);
    static_cast<PriceBox *>(editor)->setValue(1);
    page->sliceDelegate()->setModelData(editor, page->sliceModel(), interval);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->slices()[0].OrderInterval, 2);
    EXPECT_EQ(cell(0, 10), QStringLiteral("2秒"));

    EXPECT_TRUE(page->saveStgyParam());
    EXPECT_EQ(lastInfo(), QStringLiteral("POV任务 [#%1 SZ000001] 的参数已保存").arg(id));
    EXPECT_EQ(pov()->GetStrategySlices(id).size(), 2u);
}

// The POV page refuses as the TWAP page does: a total, or a largest order,
// below the smallest order of the slice's price kind (a market order's at
// the market). The slice is named by its row.
TEST_F(AlgoPovPage, ASaveRefusesASliceThatCouldNeverTrade)
{
    store->securities[QStringLiteral("000001_2")].volumeLimit[2] = 500;
    const int market = page->form().priceType->findData(3);
    ASSERT_GE(market, 0);
    const struct
    {
        const char *what;
        bool atMarket;
        int total;
        int largest;
        const char *refusal;   // null: saved
    } cases[] = {
        {"5 in all", false, 5, 5, "时间片2：委托数量5小于最小单笔数量100"},
        {"50 the largest order", false, 500, 50, "时间片2：单笔最大50小于最小单笔数量100"},
        {"at the market below its smallest order", true, 300, 300, "时间片2：委托数量300小于最小单笔数量500"},
        {"at the market of it", true, 500, 500, nullptr},
        {"at a limit of the smallest order", false, 100, 100, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        pov()->SetSlices(id, {});
        page->loadStgyParam(-1);
        page->loadStgyParam(id);
        page->form().priceType->setCurrentIndex(0);
        add(QTime(9, 30), QTime(10, 0), 1000, 100);
        page->form().priceType->setCurrentIndex(c.atMarket ? market : 0);
        add(QTime(10, 0, 1), QTime(10, 30), c.total, c.largest);
        ASSERT_EQ(page->slices().size(), 2u) << lastInfo().toStdString();
        const bool saved = page->saveStgyParam();
        if (c.refusal) {
            EXPECT_FALSE(saved);
            EXPECT_EQ(lastInfo(), QStringLiteral("POV任务 [#%1 SZ000001] ").arg(id) + QString::fromUtf8(c.refusal)
                                      + QStringLiteral("，请重新输入"));
            EXPECT_TRUE(pov()->GetStrategySlices(id).empty());
        } else {
            EXPECT_TRUE(saved) << lastInfo().toStdString();
            EXPECT_EQ(pov()->GetStrategySlices(id).size(), 2u);
        }
    }
}

// The task files the desk reads when it opens on empty engines.
class AlgoTaskFiles : public AlgoFixture
{
public:
    static QString twapLine(int id)
    {
        return QStringLiteral("TWAP,%1,SH600000,10:00:00,10:30:00,10000,1000,1,0,10,0.000,0,0.000,0.000,0.000,0,0,0")
            .arg(id);
    }
    static bool put(const QString &where, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(where).path());
        QFile f(where);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
    }
    static QString povLine(int id)
    {
        return QStringLiteral("POV,%1,SH600000,10:00:00,10:30:00,10000,1000,1,0,10,0.000,1,50.00,30,0.000,0.000,0")
            .arg(id);
    }
    static QByteArray gbk(const QString &text) { return QTextCodec::codecForName("GBK")->fromUnicode(text); }
    // Lines as the file holds them, CR LF after each.
    static QByteArray fileOf(const QStringList &lines)
    {
        QByteArray bytes;
        for (const QString &line : lines)
            bytes += gbk(line) + "\r\n";
        return bytes;
    }
    QStringList keptAside(const QString &file) const
    {
        return QDir(QFileInfo(file).path())
            .entryList({QFileInfo(file).fileName() + QStringLiteral(".unreadable-*")}, QDir::AllEntries | QDir::System);
    }
    QByteArray keptCopy(const QString &file) const
    {
        const QStringList aside = keptAside(file);
        QFile f(QFileInfo(file).path() + QLatin1Char('/') + aside.value(0));
        return aside.size() == 1 && f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QByteArray bytesAt(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static std::vector<int> numbers(MYSTRATEGYBASEAPI::TaskEngine *engine)
    {
        std::vector<int> ids;
        for (const auto &t : engine->GetVecStrategy())
            ids.push_back(t.StrategyID);
        return ids;
    }
    // The panel closed and the engines emptied, as before a start.
    void closeDesk()
    {
        panel.reset();
        QCoreApplication::processEvents();
        for (StrategyType type : {StrategyType::TWAP, StrategyType::POV})
            makeTaskEngine(store, type)->DeleteAllStrategy();
        seam.infos.clear();
    }
};

TEST_F(AlgoTaskFiles, WhatIsNoTaskFileIsSetAsideTheDeskOpensEmptyAndTheNextWriteStaysInside)
{
    const QString twapFile = store->getStgyTwapFilePath();
    const QString povFile = store->getStgyPovFilePath();
    QTemporaryDir outside;
    const QString victim = outside.filePath(QStringLiteral("victim.csv"));
    ASSERT_TRUE(put(victim, twapLine(7).toLatin1() + "\r\n"));
    QByteArray huge = twapLine(1).toLatin1() + "\r\n";
    while (huge.size() <= 4 * 1024 * 1024)
        huge += huge;
    struct Case
    {
        const char *what;
        QString file;
        std::function<bool()> make;
        const char *told;
    };
    const Case cases[] = {
        {"FIFO", twapFile, [&] { return ::mkfifo(QFile::encodeName(twapFile).constData(), 0600) == 0; }, "不是普通文件"},
        {"link out", povFile, [&] { return QFile::link(victim, povFile); }, "链接"},
        {"over the cap", twapFile, [&] { return put(twapFile, huge); }, "超过4 MB的上限"},
        {"not one usable line", povFile, [&] { return put(povFile, QByteArray("POV,x,garbled\r\nPOV,1,SH6\r\n")); },
         "其中没有一行有效的任务"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        panel.reset();
        QCoreApplication::processEvents();
        seam.infos.clear();
        QDir().mkpath(QFileInfo(c.file).path());
        ASSERT_TRUE(c.make());
        openPanel();
        EXPECT_TRUE(twap()->GetVecStrategy().empty());
        EXPECT_TRUE(pov()->GetVecStrategy().empty());
        EXPECT_EQ(keptAside(c.file).size(), 1);
        ASSERT_EQ(seam.infos.size(), 1);
        EXPECT_TRUE(seam.infos[0].text.contains(QString::fromUtf8(c.told))) << seam.infos[0].text.toStdString();
        for (const QString &old : keptAside(c.file))
            QFile::remove(QFileInfo(c.file).path() + QLatin1Char('/') + old);
    }

    // A link put at the path later is replaced, not written through.
    ASSERT_TRUE(QFile::link(victim, twapFile));
    addTwapTask("SH600000", '0', 1000);
    QString error;
    ASSERT_TRUE(store->saveStgyTaskFile(StrategyType::TWAP, &error)) << error.toStdString();
    EXPECT_FALSE(QFileInfo(twapFile).isSymLink());
    QFile v(victim);
    ASSERT_TRUE(v.open(QIODevice::ReadOnly));
    EXPECT_EQ(v.readAll(), twapLine(7).toLatin1() + "\r\n");
}

// The next write holds the engine's tasks only: a file with a line the
// engine cannot take is kept whole beside it first, and the user told.
TEST_F(AlgoTaskFiles, AFileWithALineThatIsNoTaskIsKeptWholeAndTheRestIsUsed)
{
    const QString twapFile = store->getStgyTwapFilePath();
    const QByteArray original = twapLine(1).toLatin1() + "\r\nTWAP,x,garbled\r\n" + twapLine(2).toLatin1() + "\r\n";
    ASSERT_TRUE(put(twapFile, original));
    openPanel();
    EXPECT_EQ(twap()->GetVecStrategy().size(), 2u);
    ASSERT_EQ(seam.infos.size(), 1);
    const QString told = seam.infos[0].text;
    EXPECT_TRUE(told.contains(QStringLiteral("其中1行不是有效的任务"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("其余2行照常使用"))) << told.toStdString();
    const QStringList aside = keptAside(twapFile);
    ASSERT_EQ(aside.size(), 1);
    const QString asidePath = QFileInfo(twapFile).path() + QLatin1Char('/') + aside[0];
    EXPECT_TRUE(told.contains(asidePath)) << told.toStdString();

    QString error;
    ASSERT_TRUE(store->saveStgyTaskFile(StrategyType::TWAP, &error)) << error.toStdString();
    QFile kept(asidePath);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), original);
    QFile written(twapFile);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray now = written.readAll();
    EXPECT_TRUE(now.contains("TWAP,1,") && now.contains("TWAP,2,")) << now.toStdString();
    EXPECT_FALSE(now.contains("garbled"));
}

// Each state of a folder a change of a program file left, in order.
struct FolderStates
{
    QString folder;
    QVector<QMap<QString, QByteArray>> states;
};
FolderStates *g_recording = nullptr;

QMap<QString, QByteArray> filesOf(const QString &folder)
{
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files)) {
        QFile f(dir.filePath(name));
        files.insert(name, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
    }
    return files;
}

void recordState(const QString &)
{
    if (g_recording)
        g_recording->states.append(filesOf(g_recording->folder));
}

// A task file with a bad line: after every change the load makes, the
// task file's name holds the lines in use or the original, so the
// program killed at any moment (nothing written after) leaves the good
// tasks for the next start, for either kind; the user is told once the
// last change is made, the original whole beside the file.
TEST_F(AlgoTaskFiles, AfterABadLineTheGoodTasksAreOnDiskAtEveryMomentSoAHardEndLosesNone)
{
    const QString twapFile = store->getStgyTwapFilePath();
    const QString povFile = store->getStgyPovFilePath();
    const QString folder = QFileInfo(twapFile).path();
    // A header of the user's own: the engine's write would differ.
    const QString header = QStringLiteral("算法,策略号,策略名称");
    const QString twapBad = twapLine(2).replace(QStringLiteral(",10000,"), QStringLiteral(",1O00,"));
    const QString povBad = povLine(2).replace(QStringLiteral(",50.00,"), QStringLiteral(",5O.00,"));
    const QByteArray twapOriginal = fileOf({header, twapLine(1), twapBad, twapLine(3)});
    const QByteArray povOriginal = fileOf({header, povLine(1), povBad});
    ASSERT_TRUE(put(twapFile, twapOriginal));
    ASSERT_TRUE(put(povFile, povOriginal));
    FolderStates recording{folder, {filesOf(folder)}};
    g_recording = &recording;
    setProgramFileChangeSeam(&recordState);
    QMap<QString, QByteArray> atTold;
    seam.onInfo = [&](const lantest::RecordingSeam::Info &) {
        if (atTold.isEmpty())
            atTold = filesOf(folder);
    };
    openPanel();
    setProgramFileChangeSeam(nullptr);
    g_recording = nullptr;
    seam.onInfo = nullptr;
    ASSERT_EQ(seam.infos.size(), 2);
    EXPECT_EQ(seam.infos[0].text.section(QLatin1Char('\n'), 1), QStringLiteral("第3行：片内总量“1O00”无效"));
    EXPECT_EQ(seam.infos[1].text.section(QLatin1Char('\n'), 1), QStringLiteral("第3行：扫盘比例“5O.00”无效"));
    EXPECT_EQ(numbers(twap()), (std::vector<int>{1, 3}));
    EXPECT_EQ(numbers(pov()), std::vector<int>{1});

    // Each file copied, then replaced; the box comes after.
    ASSERT_EQ(recording.states.size(), 5);
    EXPECT_EQ(atTold, recording.states.last());
    ASSERT_EQ(atTold.size(), 4) << QStringList(atTold.keys()).join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(atTold.value(QStringLiteral("PaceEngine.csv")), fileOf({header, twapLine(1), twapLine(3)}));
    EXPECT_EQ(atTold.value(QStringLiteral("QuotaEngine.csv")), fileOf({header, povLine(1)}));
    EXPECT_EQ(atTold.value(keptAside(twapFile).value(0)), twapOriginal);
    EXPECT_EQ(atTold.value(keptAside(povFile).value(0)), povOriginal);

    // Killed after any change: the next start lists the good tasks.
    for (int i = 0; i < recording.states.size(); ++i) {
        SCOPED_TRACE(i);
        closeDesk();
        const QDir dir(folder);
        for (const QString &name : dir.entryList(QDir::Files))
            ASSERT_TRUE(QFile::remove(dir.filePath(name)));
        const QMap<QString, QByteArray> &state = recording.states[i];
        for (auto it = state.constBegin(); it != state.constEnd(); ++it)
            ASSERT_TRUE(put(dir.filePath(it.key()), it.value()));
        openPanel();
        EXPECT_EQ(numbers(twap()), (std::vector<int>{1, 3}));
        EXPECT_EQ(numbers(pov()), std::vector<int>{1});
    }
    // From the last state there is nothing left to tell.
    EXPECT_TRUE(seam.infos.isEmpty()) << seam.infos.value(0).text.toStdString();
}

// Each box runs a loop of its own while it is open, where the others of
// the same start or quit would arrive: both task files' boxes, at the
// start (a bad line in each) and at the quit (neither can be written),
// come one after the other, never one over the other.
TEST_F(AlgoTaskFiles, TheBoxesOfBothTaskFilesComeOneAfterTheOtherAtAStartAndAtAQuit)
{
    const QString twapFile = store->getStgyTwapFilePath();
    const QString povFile = store->getStgyPovFilePath();
    const QString header = QStringLiteral("算法,策略号,策略名称");
    const QString twapBad = twapLine(2).replace(QStringLiteral(",10000,"), QStringLiteral(",1O00,"));
    const QString povBad = povLine(2).replace(QStringLiteral(",50.00,"), QStringLiteral(",5O.00,"));
    ASSERT_TRUE(put(twapFile, fileOf({header, twapLine(1), twapBad})));
    ASSERT_TRUE(put(povFile, fileOf({header, povLine(1), povBad})));
    seam.runsLoop = true;
    openPanel();
    ASSERT_EQ(seam.infos.size(), 2);
    EXPECT_EQ(seam.mostOpen, 1);
    EXPECT_TRUE(seam.infos[0].text.contains(QStringLiteral("片内总量“1O00”无效"))) << seam.infos[0].text.toStdString();
    EXPECT_TRUE(seam.infos[1].text.contains(QStringLiteral("扫盘比例“5O.00”无效"))) << seam.infos[1].text.toStdString();

    // The quit: both files' places taken by folders.
    seam.infos.clear();
    seam.mostOpen = 0;
    for (const QString &file : {twapFile, povFile}) {
        ASSERT_TRUE(QFile::remove(file));
        ASSERT_TRUE(QDir().mkpath(file + QStringLiteral("/inside")));
    }
    emit WindowManager::instance()->signal_SaveFilesBeforeQuit();
    showWaitingFileMessages(nullptr);
    for (const QString &file : {twapFile, povFile})
        QDir(file).removeRecursively();
    ASSERT_EQ(seam.infos.size(), 2);
    EXPECT_EQ(seam.mostOpen, 1);
    EXPECT_TRUE(seam.infos[0].text.startsWith(QStringLiteral("TWAP策略文件保存失败"))) << seam.infos[0].text.toStdString();
    EXPECT_TRUE(seam.infos[1].text.startsWith(QStringLiteral("POV策略文件保存失败"))) << seam.infos[1].text.toStdString();
}

// The box names each line it cannot use as an editor numbers it, with the
// field and the text refused; a line of a newer version (more columns than
// this version writes) is named with those columns, the file kept whole
// beside it all the same, as the next write drops them.
TEST_F(AlgoTaskFiles, TheBoxNamesEachLineItCannotUseWithItsFieldAndText)
{
    const QString header = QStringLiteral("算法,策略号,策略名称");
    const QString today = LanClock::currentDate().toString(QStringLiteral("yyyyMMdd"));
    QString twapStart = twapLine(2);
    twapStart.replace(QStringLiteral("10:00:00"), QStringLiteral("9:30"));
    QString twapBackwards = twapLine(2);
    twapBackwards.replace(QStringLiteral("10:00:00,10:30:00"), QStringLiteral("10:30:00,10:00:00"));
    struct Case
    {
        const char *what;
        int algorithm;
        QString line;
        const char *why;
        const char *detail;
    };
    const Case cases[] = {
        {"a letter for a digit", 1, QString(twapLine(2)).replace(QStringLiteral(",10000,"), QStringLiteral(",1O00,")),
         "其中1行不是有效的任务", "第3行：片内总量“1O00”无效"},
        {"a time not of its form", 1, twapStart, "其中1行不是有效的任务",
         "第3行：开始时间“9:30”无效。格式要求：长度8，格式为hh:mm:ss"},
        {"times the wrong way round", 1, twapBackwards, "其中1行不是有效的任务", "第3行：开始时间晚于结束时间"},
        {"a line cut short", 1, QStringLiteral("TWAP,2,SH600000,10:00:00,10:30:00"), "其中1行不是有效的任务",
         "第3行：该行字段数为5(格式要求为18列)"},
        {"a code of no exchange", 1, QString(twapLine(2)).replace(QStringLiteral("SH600000"), QStringLiteral("XX600000")),
         "其中1行不是有效的任务", "第3行：策略名称“XX600000”无效。格式要求：前两位为交易所字母标识，例如SH600000,SZ000001,SZH00001"},
        {"a POV volume", 2, QString(povLine(2)).replace(QStringLiteral(",10000,"), QStringLiteral(",x,")),
         "其中1行不是有效的任务", "第3行：委托总量“x”无效"},
        {"newer: after the run's columns", 1, twapLine(2) + QStringLiteral(",%1,-4,1,0,1,1,x,y").arg(today),
         "1行有本版本不认识的列", "第3行：第25至26列本版本不认识，保存时不会保留"},
        {"newer: one column more", 1, twapLine(2) + QStringLiteral(",7"), "1行有本版本不认识的列",
         "第3行：第19列本版本不认识，保存时不会保留"},
        {"newer POV", 2, povLine(2) + QStringLiteral(",a,b"), "1行有本版本不认识的列",
         "第3行：第18至19列本版本不认识，保存时不会保留"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        closeDesk();
        const QString file = store->getStgyTaskFilePath(c.algorithm == 1 ? StrategyType::TWAP : StrategyType::POV);
        QDir(QFileInfo(file).path()).removeRecursively();
        const QString good = c.algorithm == 1 ? twapLine(1) : povLine(1);
        const QByteArray original = fileOf({header, good, c.line});
        ASSERT_TRUE(put(file, original));
        openPanel();
        ASSERT_EQ(seam.infos.size(), 1);
        const QStringList told = seam.infos[0].text.split(QLatin1Char('\n'));
        ASSERT_EQ(told.size(), 2) << seam.infos[0].text.toStdString();
        EXPECT_EQ(told[1], QString::fromUtf8(c.detail));
        EXPECT_TRUE(told[0].contains(QStringLiteral("无法全部使用（%1），原文件已另存为").arg(QString::fromUtf8(c.why))))
            << told[0].toStdString();
        EXPECT_EQ(keptCopy(file), original);
        const bool newer = QString::fromUtf8(c.why).contains(QStringLiteral("不认识"));
        EXPECT_EQ(numbers(c.algorithm == 1 ? twap() : pov()).size(), newer ? 2u : 1u);
        // A refused line leaves the file at once; a newer one goes with
        // the next write, its copy kept.
        EXPECT_EQ(bytesAt(file), newer ? original : fileOf({header, good}));
    }

    // Empty cells a spreadsheet adds hold nothing to keep.
    closeDesk();
    QDir(QFileInfo(store->getStgyTwapFilePath()).path()).removeRecursively();
    ASSERT_TRUE(put(store->getStgyTwapFilePath(), fileOf({header, twapLine(1), twapLine(2) + QStringLiteral(",,, ,")})));
    openPanel();
    EXPECT_TRUE(seam.infos.isEmpty()) << seam.infos.value(0).text.toStdString();
    EXPECT_EQ(numbers(twap()).size(), 2u);
}

TEST_F(AlgoTaskFiles, ALongListOfBadLinesIsCutWithACount)
{
    QStringList lines{twapLine(1)};
    for (int i = 0; i < 12; ++i)
        lines << QStringLiteral("TWAP,x%1,garbled").arg(i);
    ASSERT_TRUE(put(store->getStgyTwapFilePath(), fileOf(lines)));
    openPanel();
    ASSERT_EQ(seam.infos.size(), 1);
    const QStringList told = seam.infos[0].text.split(QLatin1Char('\n'));
    ASSERT_EQ(told.size(), 12) << seam.infos[0].text.toStdString();
    EXPECT_TRUE(told[0].contains(QStringLiteral("（其中12行不是有效的任务）"))) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains(QStringLiteral("其余1行照常使用"))) << told[0].toStdString();
    EXPECT_EQ(told[1], QStringLiteral("第2行：TWAP策略号[x0]无效"));
    EXPECT_EQ(told[10], QStringLiteral("第11行：TWAP策略号[x9]无效"));
    EXPECT_EQ(told[11], QStringLiteral("另有2行未列出"));
}

// A NUL byte (a line of them where a crash zeroed a block, or one inside a
// line) costs no task after it, whether the file decodes as UTF-8 or as
// GBK: the line is named and the file kept whole beside it as for any bad
// line, and a file of nothing else is set aside, never taken as empty.
TEST_F(AlgoTaskFiles, ALineWithANulIsNamedAndKeptAndNoTaskAfterItIsLost)
{
    const QString file = store->getStgyTwapFilePath();
    const QByteArray nul(1, '\0');
    const QByteArray zeroed(4096, '\0');
    QString withNul = twapLine(2);
    withNul.insert(withNul.indexOf(QStringLiteral(",10000,")), QChar(0));
    const QByteArray one = twapLine(1).toLatin1() + "\r\n";
    const QByteArray three = twapLine(3).toLatin1() + "\r\n";
    const QString header = QStringLiteral("算法,策略号,策略名称\r\n");
    const QByteArray headers[] = {QByteArray(), header.toUtf8(), gbk(header)};
    const char *const encodings[] = {"no header", "UTF-8 header", "GBK header"};
    struct Case
    {
        const char *what;
        QByteArray lines;   // after the header
        std::vector<int> tasks;
        const char *detail;   // of the line after the header's
    };
    const Case cases[] = {
        {"a line of one NUL between good ones", one + nul + "\r\n" + three, {1, 3}, "第%1行：该行含有空字符（NUL）"},
        {"a NUL inside a line", one + withNul.toLatin1() + "\r\n" + three, {1, 3}, "第%1行：该行含有空字符（NUL）"},
        {"a zeroed file", zeroed, {}, "第%1行：该行含有空字符（NUL）"},
    };
    for (int h = 0; h < 3; ++h) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(encodings[h]) + ": " + c.what);
            closeDesk();
            QDir(QFileInfo(file).path()).removeRecursively();
            const QByteArray original = headers[h] + c.lines;
            ASSERT_TRUE(put(file, original));
            ASSERT_EQ(Util::GetBytesCodec(original), h == 2 ? 1 : 2);
            openPanel();
            EXPECT_EQ(numbers(twap()), c.tasks);
            ASSERT_EQ(seam.infos.size(), 1);
            const QStringList told = seam.infos[0].text.split(QLatin1Char('\n'));
            ASSERT_EQ(told.size(), 2) << seam.infos[0].text.toStdString();
            const int badLine = (h > 0 ? 1 : 0) + (c.tasks.empty() ? 1 : 2);
            EXPECT_EQ(told[1], QString::fromUtf8(c.detail).arg(badLine));
            const QStringList aside = keptAside(file);
            ASSERT_EQ(aside.size(), 1);
            EXPECT_EQ(bytesAt(QFileInfo(file).path() + QLatin1Char('/') + aside[0]), original);
            if (c.tasks.empty()) {
                // Nothing usable: set aside, the next write starts afresh.
                EXPECT_TRUE(told[0].contains(QStringLiteral("其中没有一行有效的任务"))) << told[0].toStdString();
                EXPECT_FALSE(QFileInfo::exists(file));
            } else {
                EXPECT_TRUE(told[0].contains(QStringLiteral("其余2行照常使用"))) << told[0].toStdString();
                // Rewritten in the file's own encoding, GBK.
                EXPECT_EQ(bytesAt(file), headers[h == 0 ? 0 : 2] + one + three);
            }
        }
    }
}

// Without the program's header the first line is a task line as any other:
// a damaged one, one cut at its start or a few stray bytes is refused and
// named, the file kept whole beside it and the good tasks listed; a file of
// no usable line is set aside and told, never taken as empty. A header
// stays the header, a later version's too. Both task files, in GBK and in
// UTF-8.
TEST_F(AlgoTaskFiles, AFirstLineThatIsNoHeaderIsNamedAndKeptAndTheGoodTasksListed)
{
    struct Case
    {
        const char *what;
        std::function<QString(int algorithm)> first;   // the first line
        QByteArray raw;                               // instead: the first line's bytes
        bool rest;                                    // the good tasks 2 and 3 follow it
        bool told;                                    // false: the header, nothing told
    };
    const auto good = [](int algorithm, int id) { return algorithm == 1 ? twapLine(id) : povLine(id); };
    const auto header = [](int algorithm) { return taskLineHeader(algorithm).join(QLatin1Char(',')); };
    const Case cases[] = {
        {"a task line of a damaged tag",
         [&](int a) { return good(a, 1).replace(0, a == 1 ? 4 : 3, a == 1 ? QStringLiteral("TWAB") : QStringLiteral("POB")); },
         {}, true, true},
        {"a task line cut at its start", [&](int a) { return good(a, 1).mid(2); }, {}, true, true},
        {"a header cut at its start", [&](int a) { return header(a).section(QLatin1Char(','), 1); }, {}, true, true},
        {"a damaged task line alone", [&](int a) { return good(a, 1).replace(0, 1, QLatin1Char('7')); }, {}, false, true},
        {"a stray byte", [](int) { return QStringLiteral("x"); }, {}, false, true},
        {"three bytes of no text", nullptr, QByteArray(3, '\xff'), false, true},
        {"a later version's header", [&](int a) { return header(a) + QStringLiteral(",状态日期,运行状态,启动次数,停止次数,暂停次数,执行轮次,新的一列"); },
         {}, true, false},
    };
    for (int algorithm : {1, 2}) {
        const QString tag = algorithm == 1 ? QStringLiteral("TWAP") : QStringLiteral("POV");
        const QString file = store->getStgyTaskFilePath(algorithm == 1 ? StrategyType::TWAP : StrategyType::POV);
        for (const char *codec : {"GBK", "UTF-8"}) {
            for (const Case &c : cases) {
                if (!c.first && codec != std::string("GBK"))
                    continue;   // bytes, whatever the encoding
                SCOPED_TRACE(tag.toStdString() + " " + codec + ": " + c.what);
                const QString first = c.first ? c.first(algorithm) : QString();
                QByteArray original = c.first ? QTextCodec::codecForName(codec)->fromUnicode(first) : c.raw;
                original += "\r\n";
                const QByteArray rest = fileOf({good(algorithm, 2), good(algorithm, 3)});
                if (c.rest)
                    original += rest;
                closeDesk();
                QDir(QFileInfo(file).path()).removeRecursively();
                ASSERT_TRUE(put(file, original));
                openPanel();
                MYSTRATEGYBASEAPI::TaskEngine *engine = algorithm == 1 ? twap() : pov();
                EXPECT_EQ(numbers(engine), c.rest ? (std::vector<int>{2, 3}) : std::vector<int>{});
                EXPECT_EQ(panel->model()->rowCount(), c.rest ? 2 : 0);
                if (!c.told) {
                    EXPECT_TRUE(seam.infos.isEmpty()) << seam.infos.value(0).text.toStdString();
                    EXPECT_EQ(bytesAt(file), original);
                    continue;
                }
                ASSERT_EQ(seam.infos.size(), 1);
                const QStringList told = seam.infos[0].text.split(QLatin1Char('\n'));
                ASSERT_EQ(told.size(), 2) << seam.infos[0].text.toStdString();
                if (c.first)
                    EXPECT_EQ(told[1], QStringLiteral("第1行：第一列为%1(格式要求为\"%2\")")
                                           .arg(first.section(QLatin1Char(','), 0, 0), tag));
                else
                    EXPECT_TRUE(told[1].startsWith(QStringLiteral("第1行：第一列为"))) << told[1].toStdString();
                const QStringList aside = keptAside(file);
                ASSERT_EQ(aside.size(), 1);
                EXPECT_EQ(bytesAt(QFileInfo(file).path() + QLatin1Char('/') + aside[0]), original);
                if (c.rest) {
                    EXPECT_TRUE(told[0].contains(QStringLiteral("其余2行照常使用"))) << told[0].toStdString();
                    EXPECT_EQ(bytesAt(file), rest);
                } else {
                    EXPECT_TRUE(told[0].contains(QStringLiteral("其中没有一行有效的任务"))) << told[0].toStdString();
                    EXPECT_FALSE(QFileInfo::exists(file));
                }
            }
        }
    }
}

// A field of a megabyte is quoted cut, with its length: the box and the
// general log line stay readable.
TEST_F(AlgoTaskFiles, AHugeFieldIsQuotedCutWithItsLength)
{
    const QString huge(1024 * 1024, QLatin1Char('9'));
    const QString cut = QString(40, QLatin1Char('9')) + QStringLiteral("…（共1048576个字符）");
    struct Case
    {
        const char *what;
        QString line;
        QString detail;
    };
    const Case cases[] = {
        {"a volume", QString(twapLine(2)).replace(QStringLiteral(",10000,"), QLatin1Char(',') + huge + QLatin1Char(',')),
         QStringLiteral("第2行：片内总量“%1”无效").arg(cut)},
        {"a task number", QString(twapLine(2)).replace(QStringLiteral("TWAP,2,"), QStringLiteral("TWAP,") + huge + QLatin1Char(',')),
         QStringLiteral("第2行：TWAP策略号[%1]无效").arg(cut)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        closeDesk();
        QDir(QFileInfo(store->getStgyTwapFilePath()).path()).removeRecursively();
        ASSERT_TRUE(put(store->getStgyTwapFilePath(), fileOf({twapLine(1), c.line})));
        openPanel();
        ASSERT_EQ(seam.infos.size(), 1);
        const QStringList told = seam.infos[0].text.split(QLatin1Char('\n'));
        ASSERT_EQ(told.size(), 2);
        EXPECT_EQ(told[1], c.detail);
        EXPECT_LT(told[0].size(), 300);
    }
}

// A line of a newer version stays in the file until a write drops its
// columns: kept beside it and told at the first start, it is neither copied
// nor told again at a start after an end that wrote nothing.
TEST_F(AlgoTaskFiles, ANewerLineIsKeptAndToldOnceAcrossStarts)
{
    const QString file = store->getStgyTwapFilePath();
    const QByteArray original = fileOf({QStringLiteral("算法,策略号,策略名称"), twapLine(1), twapLine(2) + QStringLiteral(",7")});
    ASSERT_TRUE(put(file, original));
    openPanel();
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_TRUE(seam.infos[0].text.contains(QStringLiteral("1行有本版本不认识的列"))) << seam.infos[0].text.toStdString();
    ASSERT_EQ(keptAside(file).size(), 1);

    for (int start = 2; start <= 3; ++start) {
        SCOPED_TRACE(start);
        closeDesk();
        ASSERT_TRUE(put(file, original));   // what an end without a write leaves
        openPanel();
        EXPECT_TRUE(seam.infos.isEmpty()) << seam.infos.value(0).text.toStdString();
        EXPECT_EQ(keptAside(file).size(), 1);
        EXPECT_EQ(numbers(twap()), (std::vector<int>{1, 2}));
    }

    // Content that differs is kept and told again.
    closeDesk();
    const QByteArray edited = fileOf({QStringLiteral("算法,策略号,策略名称"), twapLine(1), twapLine(2) + QStringLiteral(",8")});
    ASSERT_TRUE(put(file, edited));
    openPanel();
    EXPECT_EQ(seam.infos.size(), 1);
    EXPECT_EQ(keptAside(file).size(), 2);
}

// Under this version's header a line with a field missing or one too many
// is named by its count before any field, which the gap would shift; a
// task never started has no state columns.
TEST_F(AlgoTaskFiles, ALineWithOtherColumnsThanItsHeaderIsNamedByItsCount)
{
    const QString file = store->getStgyPovFilePath();
    const QDate today = LanClock::currentDate();
    const QString header = (taskLineHeader(2) + taskRunStateColumns(nullptr, today)).join(QLatin1Char(','));
    const QString started = povLine(2) + QStringLiteral(",%1,-4,1,0,1,1").arg(today.toString(QStringLiteral("yyyyMMdd")));
    QStringList gap = started.split(QLatin1Char(','));
    gap.removeAt(6);   // 单笔最大: the cancel time would be read as the cancel type
    struct Case
    {
        const char *what;
        QString line;
        const char *detail;   // none: taken
    };
    const Case cases[] = {
        {"a started task's line with a field missing", gap.join(QLatin1Char(',')), "第3行：该行字段数为22（格式要求为23列）"},
        {"a started task's line with one more", started + QStringLiteral(",1"), "第3行：该行字段数为24（格式要求为23列）"},
        {"a task never started with a field missing", QStringList(povLine(2).split(QLatin1Char(',')).mid(0, 16)).join(QLatin1Char(',')),
         "第3行：该行字段数为16（格式要求为17列）"},
        {"a task never started", povLine(2), nullptr},
        {"a started task", started, nullptr},
        {"empty cells after it", povLine(2) + QStringLiteral(",,,"), nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        closeDesk();
        QDir(QFileInfo(file).path()).removeRecursively();
        ASSERT_TRUE(put(file, fileOf({header, povLine(1), c.line})));
        openPanel();
        if (!c.detail) {
            EXPECT_TRUE(seam.infos.isEmpty()) << seam.infos.value(0).text.toStdString();
            EXPECT_EQ(numbers(pov()), (std::vector<int>{1, 2}));
            continue;
        }
        ASSERT_EQ(seam.infos.size(), 1);
        EXPECT_EQ(seam.infos[0].text.section(QLatin1Char('\n'), 1), QString::fromUtf8(c.detail));
        EXPECT_EQ(numbers(pov()), std::vector<int>{1});
    }
}

// A save cut short by the end of the process leaves its new file beside the
// task file ("PaceEngine.csv.Ab3dE9", its owner's alone until it is whole):
// the next start removes those of both task files, and nothing else.
TEST_F(AlgoTaskFiles, TheNewFilesOfSavesCutShortAreRemovedAtTheNextStartAndNothingElse)
{
    const QString twapFile = store->getStgyTwapFilePath();
    const QString folder = QFileInfo(twapFile).path();
    ASSERT_TRUE(put(twapFile, fileOf({twapLine(1)})));
    struct Entry
    {
        const char *name;
        mode_t mode;   // 0: a link; 1: a folder
        bool removed;
    };
    const Entry entries[] = {
        {"PaceEngine.csv.Ab3dE9", 0600, true},
        {"PaceEngine.csv.zzzzzz", 0600, true},
        {"QuotaEngine.csv.x1Y2z3", 0600, true},   // without its file
        {"QuotaEngine.csv.000000", 0400, true},
        {"PaceEngine.csv.bak", 0600, false},
        {"PaceEngine.csv.1", 0600, false},
        {"PaceEngine.csv.backup", 0644, false},   // others may read it: a copy of the user's
        {"PaceEngine.csv.Ab3dE", 0600, false},
        {"PaceEngine.csv.Ab3dE9x", 0600, false},
        {"PaceEngine.csv.Ab-dE9", 0600, false},
        {"PaceEngine.csv.unreadable-20261228-101500", 0600, false},
        {"PaceEngine.csv.unreadable-20261228-101500.Ab3dE9", 0600, false},
        {"OtherFile.csv.Ab3dE9", 0600, false},
        {"PaceEngine.csv.Lk3dE9", 0, false},
        {"PaceEngine.csv.Dr3dE9", 1, false},
    };
    QTemporaryDir outside;
    const QString victim = outside.filePath(QStringLiteral("victim"));
    ASSERT_TRUE(put(victim, "kept"));
    ::chmod(QFile::encodeName(victim).constData(), 0600);
    for (const Entry &e : entries) {
        const QString at = folder + QLatin1Char('/') + QLatin1String(e.name);
        if (e.mode == 0)
            ASSERT_TRUE(QFile::link(victim, at));
        else if (e.mode == 1)
            ASSERT_TRUE(QDir().mkpath(at));
        else
            ASSERT_TRUE(put(at, "partial") && ::chmod(QFile::encodeName(at).constData(), e.mode) == 0);
    }
    openPanel();
    for (const Entry &e : entries)
        EXPECT_NE(programPathTaken(folder + QLatin1Char('/') + QLatin1String(e.name)), e.removed) << e.name;
    EXPECT_EQ(bytesAt(victim), QByteArray("kept"));
    EXPECT_EQ(numbers(twap()), std::vector<int>{1});
    EXPECT_TRUE(seam.infos.isEmpty()) << seam.infos.value(0).text.toStdString();
}

// A task file that cannot be saved names itself, not the new file written
// beside it, and says why in words, the system's text after them.
TEST_F(AlgoTaskFiles, AFailedSaveNamesTheFileAndWhyInWords)
{
    openPanel();
    const QString twapFile = store->getStgyTwapFilePath();
    const QString povFile = store->getStgyPovFilePath();
    const QString folder = QFileInfo(povFile).path();
    ASSERT_TRUE(QDir().mkpath(folder));
    struct Case
    {
        const char *what;
        StrategyType type;
        QString file;
        std::function<bool()> make;   // false: it cannot be made here
        std::function<void()> undo;
        const char *told;
    };
    const Case cases[] = {
        {"a folder at its name", StrategyType::TWAP, twapFile,
         [&] { return QDir().mkpath(twapFile + QStringLiteral("/inside")); }, [&] { QDir(twapFile).removeRecursively(); },
         "TWAP策略文件保存失败（写入PaceEngine.csv出错：同名的文件夹占用了该文件名，系统提示："},
        // The immutable flag: root, whom permissions do not stop, may set it.
        {"a folder that may not change", StrategyType::POV, povFile,
         [&] { return ::geteuid() == 0 && lantest::setImmutableFlag(folder, true); },
         [&] { lantest::setImmutableFlag(folder, false); },
         "POV策略文件保存失败（写入QuotaEngine.csv出错：系统不允许修改该文件或其所在的文件夹，系统提示：Operation not permitted）"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        seam.infos.clear();
        if (!c.make())
            continue;
        QString error;
        const bool saved = store->saveStgyTaskFile(c.type, &error);
        c.undo();
        EXPECT_FALSE(saved);
        QCoreApplication::processEvents();
        ASSERT_EQ(seam.infos.size(), 1);
        const QString text = seam.infos[0].text;
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.told))) << text.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral("，所作的修改未能存入文件：") + c.file)) << text.toStdString();
        EXPECT_FALSE(text.contains(QFileInfo(c.file).fileName() + QLatin1Char('.'))) << text.toStdString();
    }
}

TEST_F(AlgoTaskFiles, AFileOfTenThousandTasksOpensWhole)
{
    QByteArray text = QTextCodec::codecForName("GBK")->fromUnicode(
        QStringLiteral("算法,策略号,策略名称,开始时间,结束时间,片内总量,每笔数量,价格类型,撤单类型,撤单时间(秒),报单价格,"
                       "优化方式,报价优化,价格下限,价格上限,买卖方向,执行模式,报单间隔\r\n"));
    for (int id = 1; id <= 10000; ++id)
        text += twapLine(id).toLatin1() + "\r\n";
    ASSERT_TRUE(put(store->getStgyTwapFilePath(), text));
    openPanel();
    EXPECT_EQ(twap()->GetVecStrategy().size(), 10000u);
    EXPECT_TRUE(seam.infos.isEmpty());
}

} // namespace
