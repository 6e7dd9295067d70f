// The trades panel: totals by side, the summary rows and their filter, the
// mode switch, the window kinds, the day change and the export.
#include "DeskTestSupport.h"
#include "TradeWidKpl.h"
#include "windowmanager_fixture.h"

#include "common/TableHeaderIds.h"
#include "shell/TableColumnRegistry.h"
#include "strategy/ServiceStrategyBase.h"
#include "table/MySFProxyModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextCodec>

using namespace LOZ_SC_Space;

namespace {

// The rows of the trades model carry a pointer to one of these. seq is the value the header's last
// callback returns, and the detail view lists higher values first: 3, 2, 1 shows as 600036,
// 000001, 600000.
struct TradeSpec
{
    QString key;
    QString code;
    int seq;
};

// std::any_cast matches the stored type exactly, const included, so rows must be stored as const
// TradeSpec *; anything else gives a null pointer that is dereferenced here. The 1 is the column's
// own number, not its place: shownCodes reads the same column at view index 0.
lantest::FnTableHeader *detailHeader(const QString &id)
{
    auto spec = [](const std::any &r) { return *std::any_cast<const TradeSpec *>(&r); };
    return new lantest::FnTableHeader(
        id, {{1, QStringLiteral("证券代码"), [spec](const std::any &r) { return QVariant(spec(r)->code); }}},
        [spec](const std::any &r) { return QVariant(spec(r)->key); },
        [spec](const std::any &r) { return QVariant(spec(r)->seq); });
}

// One template serves the stock and credit records because both have SecurityID and Amount. The
// rows must hold a non-const Summary pointer, unlike the const one that detailHeader expects.
template <class Summary>
lantest::FnTableHeader *summaryHeader(const QString &id)
{
    auto rec = [](const std::any &r) { return *std::any_cast<Summary *>(&r); };
    return new lantest::FnTableHeader(
        id, {{0, QStringLiteral("证券代码"), [rec](const std::any &r) { return QVariant(QString::fromLatin1(rec(r)->SecurityID)); }},
             {1, QStringLiteral("成交金额"), [rec](const std::any &r) { return QVariant(rec(r)->Amount); }}});
}

// A test calls makeStore first, then makePanel, which dereferences store. Panels are locals of the
// test body, so they are destroyed before TearDown deletes the data manager and before host, their
// parent, goes away.
class TradePanelTest : public lantest::WindowManagerTest
{
protected:
    // Null until makeStore runs, and never deleted by the fixture itself.
    lantest::DeskTestStore *store = nullptr;
    MyStandardTableModel *model = nullptr;
    // The model's rows point at these elements, so the list must not change once makeStore has
    // filled the model.
    QList<TradeSpec> specs;
    QWidget host;

    void SetUp() override
    {
        WindowManagerTest::SetUp();
        // The inner lambda copies id, since it can run after the loop variable is gone.
        for (const QString &id : {TableHeaderId_StockTradeDetail, TableHeaderId_CreditTradeDetail})
            TableColumnRegistry::registerBuiltinTableHeader(id, [id] { return detailHeader(id); });
        // The strategy table goes through a different registration call from the four built-in
        // tables around it.
        TableColumnRegistry::registerTableHeaderMaker(TableHeaderId_StrategyStockTrade,
                                                      [] { return detailHeader(TableHeaderId_StrategyStockTrade); });
        TableColumnRegistry::registerBuiltinTableHeader(TableHeaderId_StockTradeSummary, [] {
            return summaryHeader<StockTradeSummaryField>(TableHeaderId_StockTradeSummary);
        });
        TableColumnRegistry::registerBuiltinTableHeader(TableHeaderId_CreditTradeSummary, [] {
            return summaryHeader<CreditTradeSummaryField>(TableHeaderId_CreditTradeSummary);
        });
    }
    void TearDown() override
    {
        // The stores go before the base fixture is taken down, the reverse of the order in which
        // they were set up.
        UserDataManager::deleteInstance();
        WindowManagerTest::TearDown();
    }

    void makeStore(ApiType kind)
    {
        store = lantest::createDeskTestStore(kind);
        specs = {{"T1", "600000", 1}, {"T2", "000001", 2}, {"T3", "600036", 3}};
        model = new MyStandardTableModel(QStringLiteral("trades"), store->getUserDataID(), store);
        QList<std::any> rows;
        QList<QString> keys;
        // t is a reference to the list's own element, so &t stays valid after the loop; a loop by
        // value would store pointers to a dead local. qAsConst keeps the iteration from detaching
        // the list.
        for (const TradeSpec &t : qAsConst(specs)) {
            rows.append(std::any(&t));
            keys.append(t.key);
        }
        model->setInsertedDataSource(rows, keys);
        // One model serves as today's trades and as the strategy trades, so a Strategy panel has
        // the same three rows to show as a normal one.
        store->setTodayTradeModel(model);
        store->setStgyTradeModel(model);
    }

    // Files the record under code, exchange, side and holder, for example 600000_1_0_SH1. A second
    // call with the same first three overwrites the amount instead of adding to it. The panel is
    // not told; a test emits a signal or adds the rows before it makes the panel.
    template <class Map>
    static void addSummary(Map &map, const char *code, char exchange, char side, double amount)
    {
        const QString key = QStringLiteral("%1_%2_%3_SH1").arg(QLatin1String(code)).arg(QLatin1Char(exchange)).arg(QLatin1Char(side));
        auto &r = map[key];
        qstrncpy(r.SecurityID, code, sizeof(r.SecurityID));
        r.ExchangeID = exchange;
        r.Direction = side;
        r.Amount = amount;
        qstrncpy(r.ShareholderID, "SH1", sizeof(r.ShareholderID));
    }

    // Runs the two start-up steps in order. Summaries already in the store show in the totals
    // straight away, with no signal needed, as the credit test relies on.
    template <class Panel>
    std::unique_ptr<Panel> makePanel(Subwin_Type type = Subwin_Type::TradeDetail)
    {
        std::unique_ptr<Panel> panel(new Panel(store->getUserDataID(), type, &host));
        panel->initContent();
        panel->reactivated();
        return panel;
    }

    static QStringList totals(TradeWid *panel)
    {
        QStringList out;
        for (int c = 0; c < panel->getTotalsModel()->columnCount(); ++c)
            out << panel->getTotalsModel()->item(0, c)->text();
        return out;
    }
    // Asks the view for its model on each call, because the mode switch replaces it. The codes
    // come back in shown order, so comparisons also check the sorting.
    static QStringList shownCodes(TradeWid *panel)
    {
        QStringList out;
        const QAbstractItemModel *m = panel->tradeView()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 0).data().toString();
        return out;
    }
    // setChecked does not emit released(), so the slot is called by hand, after the box has its
    // new state.
    static void setSummaryMode(TradeWid *panel, bool on)
    {
        panel->summaryModeBox()->setChecked(on);
        panel->slot_checkBox_tradewid_summarymode_released();
    }
};

TEST_F(TradePanelTest, StockTotalsBySide)
{
    makeStore(ApiType_Stock);
    auto panel = makePanel<TradeWidKplStock>();
    EXPECT_EQ(totals(panel.get()), (QStringList{"合计", "0.00", "0.00", "0.00"}));

    // The key is code and exchange only, without the side and holder that the summary key adds.
    store->hkConnectKeys.insert(QStringLiteral("00700_3"));
    addSummary(store->stockSummaries, "00700", '3', '0', 1000);     // Hong Kong connect: x 0.9015
    addSummary(store->stockSummaries, "600000", '1', '0', 2000.25);
    addSummary(store->stockSummaries, "600036", '1', '1', 300);
    addSummary(store->stockSummaries, "204001", '1', '6', 100000);  // reverse repo
    addSummary(store->stockSummaries, "12", '1', '1', 50);          // never shown, still counted
    emit store->signal_updateTrade();
    // Buys: 1000 x 0.9015 + 2000.25 = 2901.75. Sells: 300 + 50 = 350, the 50 coming from the code
    // that gets no row. Side '6' has a column of its own and is not added to the sells.
    EXPECT_EQ(totals(panel.get()), (QStringList{"合计", "2901.75", "350.00", "100000.00"}));
}

TEST_F(TradePanelTest, ButtonTextsFitTheirButtons)
{
    makeStore(ApiType_Stock);
    auto panel = makePanel<TradeWidKplStock>();
    panel->resize(1200, 400);
    EXPECT_EQ(lantest::buttonsTooNarrow(panel.get()), QStringList());
}

TEST_F(TradePanelTest, CreditTotalsBySide)
{
    makeStore(ApiType_Credit);
    const struct
    {
        const char *code;
        char side;
        // Powers of two make a sum tell which trades went into it: 68 can only be 4 + 64, the two
        // 'i' trades. The 128 of side 'a' appears in no total.
        double amount;
    } trades[] = {{"600000", '0', 1}, {"600001", '1', 2},  {"600002", 'i', 4},  {"600003", 'j', 8},
                  {"600004", 'l', 16}, {"600005", 'k', 32}, {"600006", 'i', 64}, {"600007", 'a', 128}};
    for (const auto &t : trades)
        addSummary(store->creditSummaries, t.code, '1', t.side, t.amount);
    auto panel = makePanel<TradeWidKplCredit>();
    // Ties the caption to its figure: column 5 holds the 16 of side 'l', which stands before the
    // 32 of side 'k'.
    EXPECT_EQ(panel->getTotalsModel()->horizontalHeaderItem(5)->text(), QStringLiteral("买券还券金额"));
    EXPECT_EQ(totals(panel.get()), (QStringList{"合计", "1.00", "2.00", "68.00", "8.00", "16.00", "32.00"}));
}

TEST_F(TradePanelTest, SummaryRowsFilterAndModeSwitch)
{
    makeStore(ApiType_Stock);
    addSummary(store->stockSummaries, "600036", '1', '1', 3);
    addSummary(store->stockSummaries, "600000", '1', '0', 1);
    addSummary(store->stockSummaries, "000001", '2', '0', 2);
    addSummary(store->stockSummaries, "AB1234", '3', '0', 2);
    addSummary(store->stockSummaries, "12", '1', '0', 9);
    auto panel = makePanel<TradeWidKplStock>();
    EXPECT_EQ(panel->tradeView()->model(), panel->proxyModel());
    // Detail mode shows the three trades of the model, newest first; the summaries added above
    // have no part in it.
    EXPECT_EQ(shownCodes(panel.get()), (QStringList{"600036", "000001", "600000"}));

    panel->codeFilter()->setText(QStringLiteral("60"));
    EXPECT_EQ(shownCodes(panel.get()), (QStringList{"600036", "600000"}));

    // Summary mode: rows by key, the filter read from the edit.
    setSummaryMode(panel.get(), true);
    // The view sits directly on the summary model here, so the proxy's filter and sorting do not
    // apply and the panel has to filter these rows itself.
    EXPECT_EQ(panel->tradeView()->model(), panel->getSummaryModel());
    // The "60" typed in detail mode carries over, but the order is now that of the keys, 600000
    // before 600036.
    EXPECT_EQ(shownCodes(panel.get()), (QStringList{"600000", "600036"}));
    // "0000" finds 000001 but not 600000, which has those digits further in, so the match is on
    // the start of the code. "ab" against "AB" shows that case counts. The empty filter still
    // leaves out the code "12".
    const std::pair<QString, QStringList> cases[] = {
        {"", {"000001", "600000", "600036", "AB1234"}}, {"ab", {}}, {"AB", {"AB1234"}}, {"0000", {"000001"}}};
    for (const auto &c : cases) {
        panel->codeFilter()->setText(c.first);
        EXPECT_EQ(shownCodes(panel.get()), c.second) << c.first.toStdString();
    }
    // Back to the details: the proxy still filters by the text in effect
    // when summary mode was entered, newest first.
    setSummaryMode(panel.get(), false);
    EXPECT_EQ(panel->tradeView()->model(), panel->proxyModel());
    // The last text typed was "0000", yet the rows are those for "60".
    EXPECT_EQ(shownCodes(panel.get()), (QStringList{"600036", "600000"}));
}

TEST_F(TradePanelTest, DayChangeRebuildsOnlyForANewDay)
{
    makeStore(ApiType_Stock);
    auto panel = makePanel<TradeWidKplStock>();
    // Added after the panel was built and without a signal, so the total stays at zero until
    // something makes the panel read the store again.
    addSummary(store->stockSummaries, "600000", '1', '0', 5);
    store->announceTDdatacleared(true);
    // With true the panel keeps its old zero although the store already holds 5; the same call
    // with false makes it read the 5.
    EXPECT_EQ(totals(panel.get()).at(1), QStringLiteral("0.00"));
    store->announceTDdatacleared(false);
    EXPECT_EQ(totals(panel.get()).at(1), QStringLiteral("5.00"));
}

TEST_F(TradePanelTest, StrategyKindShowsFiltersOnly)
{
    makeStore(ApiType_Stock);
    auto panel = makePanel<TradeWidKplStock>(Subwin_Type::Strategy);
    // isHidden reports an explicit hide. isVisible would be false for all of these, since host is
    // never shown.
    EXPECT_TRUE(panel->findChild<QWidget *>("pushButton_tradewid_setcolumn")->isHidden());
    EXPECT_TRUE(panel->findChild<QWidget *>("widget_tradewid_summary_all")->isHidden());
    EXPECT_TRUE(panel->summaryModeBox()->isHidden());
    EXPECT_FALSE(panel->findChild<QWidget *>("widget_tradewid_strategytype")->isHidden());
    EXPECT_EQ(panel->getDetailTableId(), TableHeaderId_StrategyStockTrade);
    EXPECT_EQ(panel->strategyTypeFilter()->itemData(2).toInt(), 2);

    // The header does not re-sort a strategy table.
    EXPECT_FALSE(panel->tradeView()->isSortingEnabled());

    store->setDefaultInvestor(QStringLiteral("INV2"));
    // The answer to the save dialog has to be in place before the click, which runs the export
    // before it returns.
    seam.saveFileAnswer = path(QStringLiteral("t.csv"));
    panel->findChild<QPushButton *>("pushButton_tradewid_export")->click();
    const QString text = QTextCodec::codecForName("GBK")->toUnicode(readFile(QStringLiteral("t.csv")));
    EXPECT_TRUE(text.startsWith(QStringLiteral("证券代码"))) << text.toStdString();
    // A strategy export starts with the trade columns and has no totals block, in contrast to the
    // credit export below.
    EXPECT_FALSE(text.contains(QStringLiteral("合计")));
    EXPECT_TRUE(seam.proposedPath.contains(QStringLiteral("INV2_普通算法成交"))) << seam.proposedPath.toStdString();
}

TEST_F(TradePanelTest, ExportPutsTotalsBeforeTrades)
{
    makeStore(ApiType_Credit);
    auto panel = makePanel<TradeWidKplCredit>();
    seam.saveFileAnswer = path(QStringLiteral("t.csv"));
    panel->findChild<QPushButton *>("pushButton_tradewid_export")->click();
    const QString text = QTextCodec::codecForName("GBK")->toUnicode(readFile(QStringLiteral("t.csv")));
    EXPECT_TRUE(text.startsWith(QStringLiteral("合计,担保品买入金额"))) << text.toStdString();
    // The file runs caption row, totals row, trade columns, trades. No summaries were added, so
    // the totals are 0.00, and that text must come before the trade header.
    EXPECT_GT(text.indexOf(QStringLiteral("证券代码")), text.indexOf(QStringLiteral("0.00")));
    EXPECT_GT(text.indexOf(QStringLiteral("600036")), text.indexOf(QStringLiteral("证券代码")));
}

} // namespace
