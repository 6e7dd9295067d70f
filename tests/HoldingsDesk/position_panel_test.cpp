// The positions panel: summary figures per kind, the code filter, rows that
// survive the store freeing their map entry, the click hand-over, the net
// view of option accounts, column layout and export.
#include "DeskTestSupport.h"
#include "TestSupport.h"
#include "PaintRecorder.h"
#include "PositionWidKpl.h"
#include "windowmanager_fixture.h"

#include "common/TableHeaderIds.h"
#include "shell/PositionClickedEvent.h"
#include "shell/TableColumnRegistry.h"
#include "table/DeskPanelSupport.h"
#include "table/TableHeader.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextCodec>

using namespace LOZ_SC_Space;

namespace {

// The code is read through positionRecord and the value from the row itself. The record is not
// checked for null, so an entry without one must never become a row of the table.
template <class Row>
lantest::FnTableHeader *positionHeader(const QString &id)
{
    auto row = [](const std::any &r) { return *std::any_cast<Row *>(&r); };
    return new lantest::FnTableHeader(
        id, {{0, QStringLiteral("证券代码"),
              [row](const std::any &r) { return QVariant(QString::fromLatin1(row(r)->positionRecord->SecurityID)); }},
             {1, QStringLiteral("市值"), [row](const std::any &r) { return QVariant(row(r)->marketValue); }}});
}

// Receives what an embedded pane hands over.
class HostWidget : public QWidget
{
public:
    // Grows in order of arrival and is not cleared between steps, so a test can tell from its size
    // that a later click added nothing.
    QStringList keys;

protected:
    void customEvent(QEvent *e) override
    {
        // The type is compared first because the static_cast is valid only for that event. Other
        // custom events are ignored.
        if (e->type() == QEvent::Type(MyEventPositionClicked::EventType))
            keys << static_cast<MyEventPositionClicked *>(e)->securityKey;
    }
};

// Unlike a fixture with one fixed store, each test creates the store of the account kind it needs
// and fills it before makePanel. Panels must be destroyed before the data manager is deleted; as
// locals of the test body they normally are.
class PositionPanelTest : public lantest::WindowManagerTest
{
protected:
    lantest::DeskTestStore *store = nullptr;
    HostWidget host;

    void SetUp() override
    {
        WindowManagerTest::SetUp();
        TableColumnRegistry::registerBuiltinTableHeader(TableHeaderId_StockPosition, [] {
            return positionHeader<StockPositionField>(TableHeaderId_StockPosition);
        });
        TableColumnRegistry::registerBuiltinTableHeader(TableHeaderId_CreditPosition, [] {
            return positionHeader<CreditPositionField>(TableHeaderId_CreditPosition);
        });
        // Both option tables show the same row type, so one template instance serves them and only
        // the id differs. It is captured by copy because the loop variable does not last.
        for (const QString &id : {TableHeaderId_SOptionBPosition, TableHeaderId_SOptionNPosition})
            TableColumnRegistry::registerBuiltinTableHeader(
                id, [id] { return positionHeader<SOptionPositionField>(id); });
    }
    void TearDown() override
    {
        UserDataManager::deleteInstance();
        WindowManagerTest::TearDown();
    }

    // Builds the key as code_exchange_holder, for example 600000_1_A1; the holder part lets one
    // code have several rows. Calling it again with the same key replaces the record, and with it
    // any volumes a test had set.
    template <class Map>
    static void addPosition(Map &map, const QString &code, char exchange, const QString &holder, double value)
    {
        const QString key = code + QLatin1Char('_') + QLatin1Char(exchange) + QLatin1Char('_') + holder;
        auto &row = map[key];
        row.positionKey = key;
        row.marketValue = value;
        // Dereferencing the shared pointer gives a reference type, which decay_t strips to the
        // plain record type, so the same line works for stock, credit and option maps. The
        // expression is only used for its type: the pointer may still be null here.
        row.positionRecord = std::make_shared<std::decay_t<decltype(*row.positionRecord)>>();
        qstrncpy(row.positionRecord->SecurityID, code.toLatin1().constData(), sizeof(row.positionRecord->SecurityID));
    }

    // Needs a store, and shows the positions already in it without a signal. host is the parent
    // for every kind, so the type passed in is what makes a panel embedded or standalone.
    template <class Panel>
    std::unique_ptr<Panel> makePanel(Subwin_Type type = Subwin_Type::Position)
    {
        std::unique_ptr<Panel> panel(new Panel(store->getUserDataID(), type, &host));
        panel->initContent();
        panel->reactivated();
        return panel;
    }

    // The stock panel over two positions of one holder.
    std::unique_ptr<PositionWidKplStock> twoPositionPanel()
    {
        store = lantest::createDeskTestStore(ApiType_Stock);
        addPosition(store->stockPositions, "600000", '1', "A1", 100);
        addPosition(store->stockPositions, "600036", '1', "A1", 200);
        auto panel = makePanel<PositionWidKplStock>();
        panel->resize(800, 400);
        return panel;
    }

    static QString cell(PositionWid *panel, int column)
    {
        return panel->getSummaryModel()->item(0, column)->text();
    }
    // Reads through the view's current model, so it follows both the code filter and the switch to
    // the net model. Tests that do not care about row order sort the result first.
    static QStringList codes(PositionWid *panel)
    {
        QStringList out;
        const QAbstractItemModel *m = panel->detailView()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 0).data().toString();
        return out;
    }
};

TEST_F(PositionPanelTest, StockSummaryFigures)
{
    store = lantest::createDeskTestStore(ApiType_Stock);
    store->hasAccount = true;
    // Just under 1234.57 on purpose. The available funds are cut to two decimals, not rounded, and
    // this value checks that a tiny floating-point shortfall does not cost a cent.
    store->stockAccount.UsefulMoney = 1234.5699999;
    store->stockAccount.FrozenCash = 10;
    store->stockAccount.FrozenCommission = 1;
    store->stockAccount.UnDeliveredMoney = 100;
    store->stockAccount.UnDeliveredFrozenCash = 20;
    store->stockAccount.UnDeliveredFrozenCommission = 2;
    store->setRepoAmounts(1000, 500);
    auto panel = makePanel<PositionWidKplStock>();
    ASSERT_EQ(panel->getSummaryModel()->columnCount(), 8);
    EXPECT_EQ(panel->getSummaryModel()->horizontalHeaderItem(7)->text(), QStringLiteral("港股可用资金"));
    EXPECT_EQ(cell(panel.get(), 0), QStringLiteral("合计"));

    // Without computed values: the market figures stay "-", the rest comes
    // from the trading account and the repos alone.
    panel->slot_UpdateAutoCalculate();
    // Total assets: 1234.57 + 10 + 1 + 100 + 20 + 2 from the account, plus 1000 + 500 from the
    // repos, is 2867.57. The last column is the useful money plus the 100 undelivered, 1334.57.
    const QStringList missing{"合计", "2867.57", "-", "1234.57", "-", "-", "-", "1334.57"};
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(cell(panel.get(), c), missing.at(c)) << c;

    store->hasCalc = true;
    store->stockCalc.totalMarketValue = 5000;
    store->stockCalc.hkMarketValue = 800;
    store->stockCalc.hkMarketValueCNY = 721.2;
    store->stockCalc.totalProfit = -12.346;
    // A third decimal of 7 separates cutting from rounding: the available funds must read 1234.56,
    // not 1234.57.
    store->stockAccount.UsefulMoney = 1234.567;
    // The funds and repos the valuation took with the positions count, as
    // in the main window's figures; later live funds wait for the next one.
    store->stockCalc.funds = store->stockAccount;
    store->stockCalc.todayRepoAmount = 1000;
    store->stockCalc.preRepoAmount = 500;
    // A live figure far from the one copied into stockCalc.funds; if the panel read the account
    // directly, three of the cells below would jump.
    store->stockAccount.UsefulMoney = 99999;
    panel->slot_UpdateAutoCalculate();
    // Total assets are rounded: 5000 + 1234.567 + 133 + 1500 = 7867.567 gives 7867.57. Both
    // available-funds cells are cut, 1334.567 to 1334.56. The profit of -12.346 is rounded to
    // -12.35.
    const QStringList full{"合计", "7867.57", "5000.00", "1234.56", "-12.35", "800.00", "721.20", "1334.56"};
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(cell(panel.get(), c), full.at(c)) << c;
    // The colour depends on the sign alone, so -1 stands in for -12.346.
    EXPECT_EQ(panel->getSummaryModel()->item(0, 4)->foreground().color(), QColor(Util::getUpdownForecolor(-1)));
}

TEST_F(PositionPanelTest, ButtonTextsFitTheirButtons)
{
    store = lantest::createDeskTestStore(ApiType_Stock);
    auto panel = makePanel<PositionWidKplStock>();
    panel->resize(1200, 400);
    EXPECT_EQ(lantest::buttonsTooNarrow(panel.get()), QStringList());
}

TEST_F(PositionPanelTest, CreditAndOptionSummaries)
{
    store = lantest::createDeskTestStore(ApiType_Credit);
    store->hasCalc = true;
    store->creditCalc.totalMarketValue = 888.8;
    store->creditCalc.totalFloatProfit = 3;
    store->setRealTimeCredit(true);
    store->realTimeCredit.NetAsset = 10000;
    store->realTimeCredit.SecurityMarketValue = 0;
    auto credit = makePanel<PositionWidKplCredit>();
    // 10000 is the real-time net asset. The market value is the computed 888.80, although the
    // real-time record gives 0 for it.
    const QStringList creditCells{"合计", "10000.00", "888.80", "0.00", "3.00"};
    for (int c = 0; c < creditCells.size(); ++c)
        EXPECT_EQ(cell(credit.get(), c), creditCells.at(c)) << c;
    // The panel uses the first store, so it has to go before the manager is deleted, and the
    // manager before the option store is created.
    credit.reset();
    UserDataManager::deleteInstance();

    store = lantest::createDeskTestStore(ApiType_SOption);
    store->hasCalc = true;
    store->optionCalc.totalMarketValue = 1500;
    store->optionCalc.totalPositionProfit = -20;
    store->optionCalc.totalProfit = 7;
    store->optionCalc.totalFee = 4.5;
    // The trade profit is taken from the net positions, not from optionCalc. This entry has no
    // record, and the summary works without one.
    store->getPositionNet()[QStringLiteral("10005001_1_A1")].tradeProfit = 30;
    auto option = makePanel<PositionWidKplSOption>();
    // +30.00 is the net entry's trade profit and +10.00 is the position profit plus that, -20 +
    // 30. The +7.00 is totalProfit as given, not derived from the others. The fee carries no sign.
    const QStringList optionCells{"合计", "+1500.00", "-20.00", "+30.00", "+10.00", "+7.00", "4.50"};
    for (int c = 0; c < optionCells.size(); ++c)
        EXPECT_EQ(cell(option.get(), c), optionCells.at(c)) << c;
    store->getPositionNet().clear();
}

TEST_F(PositionPanelTest, CodeFilterIsAPrefixAndCaseSensitive)
{
    store = lantest::createDeskTestStore(ApiType_Stock);
    addPosition(store->stockPositions, "600000", '1', "A1", 1);
    addPosition(store->stockPositions, "000001", '2', "B1", 2);
    addPosition(store->stockPositions, "ABC123", '3', "H1", 3);
    // operator[] creates a fourth entry whose positionRecord stays null. The panel must skip it,
    // as the count of 3 checks; the code column would otherwise dereference the null.
    store->stockPositions[QStringLiteral("no_record")].positionKey = QStringLiteral("no_record");
    auto panel = makePanel<PositionWidKplStock>();
    EXPECT_EQ(codes(panel.get()).size(), 3);
    // The blanks around 60 are trimmed before matching. The expected lists are in sorted order,
    // digits before letters, because the result is sorted before the comparison.
    const std::pair<QString, QStringList> cases[] = {
        {"60", {"600000"}}, {" 60 ", {"600000"}}, {"AB", {"ABC123"}}, {"ab", {}}, {"", {"000001", "600000", "ABC123"}}};
    for (const auto &c : cases) {
        panel->codeFilter()->setText(c.first);
        QStringList got = codes(panel.get());
        got.sort();
        EXPECT_EQ(got, c.second) << c.first.toStdString();
    }
}

TEST_F(PositionPanelTest, RowsOutliveTheStoreFreeingTheirEntry)
{
    auto panel = twoPositionPanel();
    panel->show();
    QCoreApplication::processEvents();

    // Values recomputed by the store reach the shown rows on the next value
    // refresh, without a rebuild of the rows.
    store->stockPositions[QStringLiteral("600000_1_A1")].marketValue = 150;
    // A new entry, unlike a changed value, needs a rebuild: the value refresh below leaves the row
    // count at 2.
    addPosition(store->stockPositions, "000001", '2', "B1", 5);
    panel->slot_UpdateAutoCalculate();
    const QAbstractItemModel *m = panel->detailView()->model();
    EXPECT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->index(0, 1).data().toDouble(), 150);

    // The store frees an entry while the view shows it: the row keeps its
    // own copy until the rebuild that the store's signal brings.
    store->stockPositions.remove(QStringLiteral("600000_1_A1"));
    // Painting and then refreshing both run while the entry is gone from the map. Had the rows
    // kept pointers into it, either step would read freed memory.
    panel->detailView()->viewport()->repaint();
    panel->slot_UpdateAutoCalculate();
    EXPECT_EQ(m->index(0, 0).data().toString(), QStringLiteral("600000"));
    // The rebuild does both pending changes at once: 600000 goes, and 000001, added earlier, comes
    // in.
    emit store->signal_updatePosition();
    QStringList got = codes(panel.get());
    got.sort();
    EXPECT_EQ(got, (QStringList{"000001", "600036"}));
}

TEST_F(PositionPanelTest, AValueRefreshRepaintsTheCellsThatChangedOnly)
{
    auto panel = twoPositionPanel();
    // A child widget is visible only when its parent is, so host is shown too. An invisible view
    // gets no paint events, and the count of zero below would prove nothing.
    host.resize(800, 400);
    host.show();
    panel->show();
    panel->slot_UpdateAutoCalculate();
    QTableView *view = panel->detailView();
    ASSERT_TRUE(view->isVisible());
    lantest::PaintRecorder painted;
    // A table view draws its cells on the viewport, so the filter goes there and not on the view.
    view->viewport()->installEventFilter(&painted);
    // Pending events are drained before the reset so that earlier paints are not counted. They are
    // drained again after the refresh because update requests are painted later, from the event
    // loop.
    const auto refresh = [&] {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        painted.reset();
        panel->slot_UpdateAutoCalculate();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    };
    // The first round absorbs whatever the start-up still changes. Since each round resets the
    // recorder, only the second is judged.
    refresh();
    refresh();
    EXPECT_EQ(painted.paints, 0) << "values that did not move repaint nothing";

    store->stockPositions[QStringLiteral("600036_1_A1")].marketValue = 250;
    refresh();
    // The row is looked up, not assumed, as the order is not under test. With two rows the other
    // one is 1 - row.
    const int row = codes(panel.get()).indexOf(QStringLiteral("600036"));
    ASSERT_GE(row, 0);
    EXPECT_EQ(view->model()->index(row, 1).data().toDouble(), 250);
    // The changed cell must be covered completely, while the other row's code cell may not even be
    // touched, so repainting the whole viewport would fail the next check.
    EXPECT_TRUE(painted.painted.contains(view->visualRect(view->model()->index(row, 1))));
    EXPECT_FALSE(painted.painted.intersects(view->visualRect(view->model()->index(1 - row, 0))))
        << "the other row's code stays as it was drawn";
}

TEST_F(PositionPanelTest, ClickHandsTheSecurityKeyToAnEmbeddingHost)
{
    // The key is cut before its second underscore. An empty exchange keeps the first underscore,
    // giving "600000_", and a key with no underscore gives an empty string.
    EXPECT_EQ(PositionWid::securityKeyOfPositionKey(QStringLiteral("600000_1_A123456789")), QStringLiteral("600000_1"));
    EXPECT_EQ(PositionWid::securityKeyOfPositionKey(QStringLiteral("600000__A1")), QStringLiteral("600000_"));
    EXPECT_EQ(PositionWid::securityKeyOfPositionKey(QStringLiteral("600000")), QString());

    store = lantest::createDeskTestStore(ApiType_Stock);
    addPosition(store->stockPositions, "600000", '1', "A123456789", 1);
    auto embedded = makePanel<PositionWidKplStock>(Subwin_Type::Strategy);
    // An embedded pane loses the summary half and the column button but keeps the export.
    EXPECT_TRUE(embedded->findChild<QWidget *>("widget_positionwid_tophalf")->isHidden());
    EXPECT_TRUE(embedded->findChild<QWidget *>("pushButton_positionwid_columnsetting")->isHidden());
    EXPECT_FALSE(embedded->findChild<QWidget *>("pushButton_positionwid_export")->isHidden());
    embedded->slot_tableview_positiondetail_clicked(embedded->detailView()->model()->index(0, 0));
    EXPECT_TRUE(host.keys.isEmpty());   // posted, not sent
    // Delivers the events waiting for host at once, without running the event loop.
    QCoreApplication::sendPostedEvents(&host);
    EXPECT_EQ(host.keys, QStringList{"600000_1"});

    // This panel has the same parent but is of the standalone kind, so its click posts nothing and
    // the list stays at one key.
    auto standalone = makePanel<PositionWidKplStock>(Subwin_Type::Position);
    standalone->slot_tableview_positiondetail_clicked(standalone->detailView()->model()->index(0, 0));
    QCoreApplication::sendPostedEvents(&host);
    EXPECT_EQ(host.keys.size(), 1);
}

TEST_F(PositionPanelTest, DoubleClickOpensAnOrderWindowForKnownCodes)
{
    store = lantest::createDeskTestStore(ApiType_Stock);
    addPosition(store->stockPositions, "600000", '1', "A1", 1);
    addPosition(store->stockPositions, "700000", '1', "A1", 1);
    addPosition(store->stockPositions, "900000", '1', "A1", 1);
    // The three codes cover the three outcomes: 600000 is a known security, 700000 a ration key,
    // and 900000 neither, so double-clicking it opens nothing.
    store->securities.insert(QStringLiteral("600000_1"), MySecurityInfo());
    store->rationKeys.insert(QStringLiteral("700000_1"));
    QStringList opened;
    auto &actions = DeskPanel::mainWindowActions();
    // The comma operator records the name and then returns true, which tells the panel that the
    // window was opened.
    actions.popupInsertWid = [&](QWidget *, const QString &name) { return opened << name, true; };
    actions.popupRationPage = [&](QWidget *, const QString &key) { return opened << "ration:" + key, true; };
    auto panel = makePanel<PositionWidKplStock>();
    const QAbstractItemModel *m = panel->detailView()->model();
    for (int r = 0; r < m->rowCount(); ++r)
        panel->slot_tableview_positiondetail_doubleClicked(m->index(r, 0));
    // The actions are shared beyond this test, and the lambdas refer to the local list opened, so
    // they are replaced before it goes out of scope.
    actions = DeskPanel::MainWindowActions();
    opened.sort();
    EXPECT_EQ(opened, (QStringList{"ration:700000_1", "闪电下单|600000_1"}));
}

TEST_F(PositionPanelTest, OptionNetViewSwitchesColumnsModelAndMap)
{
    store = lantest::createDeskTestStore(ApiType_SOption);
    addPosition(store->optionPositions, "10005001", '1', "L", 1);
    // The same contract under another holder gives a second key. Each of the two gets an open
    // volume below, since a row without one is left out of the basic view.
    addPosition(store->optionPositions, "10005001", '1', "S", 1);
    store->optionPositions[QStringLiteral("10005001_1_L")].positionRecord->HistoryPos = 2;
    store->optionPositions[QStringLiteral("10005001_1_S")].positionRecord->TodayPos = 1;
    // A position closed whole today: its record keeps the day's volumes
    // for the totals, but it is no row of the basic view.
    addPosition(store->optionPositions, "10005002", '1', "S", 0);
    store->optionPositions[QStringLiteral("10005002_1_S")].positionRecord->PrePosition = 3;
    store->optionPositions[QStringLiteral("10005002_1_S")].positionRecord->CloseVolume = 3;
    // The net positions live in a map of their own. This entry has no volumes set and still counts
    // as a row, so the rule for closed positions is not applied to the net view.
    addPosition(store->getPositionNet(), "10005001", '1', "N", 1);
    auto panel = makePanel<PositionWidKplSOption>();
    EXPECT_FALSE(panel->netPositionBox()->isHidden());
    EXPECT_FALSE(panel->netPositionBox()->isChecked());
    auto *basicModel = panel->detailModel();
    EXPECT_EQ(basicModel->getTableName(), TableHeaderId_SOptionBPosition);
    // Two rows of 10005001; the fully closed 10005002 is missing.
    EXPECT_EQ(codes(panel.get()), (QStringList{"10005001", "10005001"}));

    // As setChecked does not emit released(), the slot has to be called to carry out the switch.
    panel->netPositionBox()->setChecked(true);
    panel->slot_checkBox_is_netposition_released();
    EXPECT_EQ(panel->detailModel()->getTableName(), TableHeaderId_SOptionNPosition);
    // The switch may replace the model object, so both sides are asked again; a view left on the
    // old model would still show the basic rows.
    EXPECT_EQ(panel->detailView()->model(), panel->detailModel());
    EXPECT_EQ(panel->detailView()->model()->rowCount(), 1);
    store->getPositionNet().clear();
}

TEST_F(PositionPanelTest, ColumnLayoutOfItsOwnTableOnly)
{
    store = lantest::createDeskTestStore(ApiType_Stock);
    auto panel = makePanel<PositionWidKplStock>();
    const QString file = store->getTableHeaderFilePath();
    // Removed first, so that the file's existence tells whether a call wrote it. The id of another
    // table must not cause a write.
    QFile::remove(file);
    panel->slot_UpdateTableHeader(TableHeaderId_CreditPosition);
    EXPECT_FALSE(QFile::exists(file));

    panel->detailView()->horizontalHeader()->resizeSection(1, 177);
    // The new width reaches the shared header as soon as the section is resized; the later call
    // with the panel's own id is what writes it out.
    EXPECT_EQ(panel->getTableHeader()->getShowColumns().at(1)->width, 177);
    panel->slot_UpdateTableHeader(TableHeaderId_StockPosition);
    EXPECT_TRUE(QFile::exists(file));

    // An embedded pane has a private header: what it is given is not the
    // main table's, and a width the user drags there is kept apart from it,
    // in the file and at the next start's pane.
    auto embedded = makePanel<PositionWidKplStock>(Subwin_Type::GridOrder);
    EXPECT_NE(embedded->getTableHeader(), panel->getTableHeader());
    embedded->detailView()->horizontalHeader()->resizeSection(1, 66);
    EXPECT_EQ(panel->getTableHeader()->getShowColumns().at(1)->width, 177);
    embedded->resize(800, 400);
    embedded->show();
    QCoreApplication::processEvents();
    const int from = embedded->detailView()->columnWidth(1);
    // The drag is given as a distance, so the edge ends at 91 whatever the width was; from 66 it
    // would move by 25.
    lantest::dragSectionEdge(*embedded->detailView(), 1, 91 - from);
    ASSERT_EQ(embedded->detailView()->columnWidth(1), 91);
    EXPECT_EQ(panel->getTableHeader()->getShowColumns().at(1)->width, 177);
    // The pane is gone before the layout is saved, so its width must have been kept somewhere that
    // outlives it.
    embedded.reset();
    wm->saveColsToJson(ApiType_Stock, file);
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QJsonObject root = QJsonDocument::fromJson(saved.readAll()).object();
    // Looks up the second column of a table. A missing table or entry gives 0 by way of Qt's empty
    // JSON values, so the checks fail cleanly instead of crashing.
    const auto width = [&](const char *table) {
        return root.value(QLatin1String(table)).toArray().at(1).toObject().value(QStringLiteral("Width")).toInt();
    };
    EXPECT_EQ(width("THStockPosition"), 177);
    // The embedded pane is stored under a table name of its own, which is how 91 and 177 can stand
    // side by side in one file.
    EXPECT_EQ(width("THStrategyStockPosition"), 91);
    auto next = makePanel<PositionWidKplStock>(Subwin_Type::GridOrder);
    EXPECT_EQ(next->getTableHeader()->getShowColumns().at(1)->width, 91);
    EXPECT_EQ(next->detailView()->columnWidth(1), 91);
}

TEST_F(PositionPanelTest, WidthsTheFitterGivesAreNotTheUsersAndTheUsersStay)
{
    store = lantest::createDeskTestStore(ApiType_Stock);
    // A code column laid out narrower than its codes.
    TableHeader *header = DeskPanel::sharedTableHeader(TableHeaderId_StockPosition, store);
    ASSERT_TRUE(header);
    ColProperty *code = header->getShowColumns().at(0);
    // Equal values mark 60 as the layout's width and not one the user chose, which lets the fitter
    // widen the column. This must be set before the panel is made.
    code->builtWidth = code->width = 60;
    addPosition(store->stockPositions, "600000600000600000", '1', "A1", 100);
    auto panel = makePanel<PositionWidKplStock>();
    panel->resize(800, 400);
    panel->show();
    panel->slot_UpdateAutoCalculate();
    QCoreApplication::processEvents();
    QTableView *view = panel->detailView();
    const int need = view->sizeHintForIndex(view->model()->index(0, 0)).width();
    // Guards the test itself: the content must need clearly more than the 60 and 64 used here, or
    // the fitter would have nothing to widen.
    ASSERT_GT(need, 70);
    ASSERT_GE(view->columnWidth(0), need) << "the fitter widened it";
    // The view and the header differ on purpose: the wider section is for display, and the
    // recorded width stays at 60.
    EXPECT_EQ(code->width, 60) << "not recorded as the user's";
    const QString file = store->getTableHeaderFilePath();
    panel->slot_UpdateTableHeader(TableHeaderId_StockPosition);
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Compares the raw text, so it also depends on the writer's spacing and order of fields.
    EXPECT_TRUE(saved.readAll().contains("\"ID\":0, \"Name\":\"证券代码\", \"Width\":60}")) << "the file keeps the layout";

    // A width the user set, read back after a restart, stays below the content.
    code->width = 64;
    // The code pointer is still used after this: it belongs to the shared header, which outlasts
    // the panel. With 64 against a built width of 60, the new panel must leave the column alone.
    panel.reset();
    auto again = makePanel<PositionWidKplStock>();
    again->resize(800, 400);
    again->show();
    again->slot_UpdateAutoCalculate();
    QCoreApplication::processEvents();
    EXPECT_EQ(again->detailView()->columnWidth(0), 64);
    EXPECT_EQ(code->width, 64);
}

TEST_F(PositionPanelTest, ExportWritesSummaryThenDetail)
{
    store = lantest::createDeskTestStore(ApiType_Stock);
    store->setDefaultInvestor(QStringLiteral("INV9"));
    addPosition(store->stockPositions, "600000", '1', "A1", 12.5);
    auto panel = makePanel<PositionWidKplStock>();
    panel->slot_UpdateAutoCalculate();
    seam.saveFileAnswer = path(QStringLiteral("pos.csv"));
    panel->findChild<QPushButton *>("pushButton_positionwid_export")->click();
    const QString text = QTextCodec::codecForName("GBK")->toUnicode(readFile(QStringLiteral("pos.csv")));
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r?\n")));
    // Checked first because the lines are read by index below.
    ASSERT_GE(lines.size(), 5) << text.toStdString();
    EXPECT_EQ(lines.at(0), QStringLiteral("合计,总资产,总市值,可用资金,持仓盈亏,港股市值(HKD),港股市值(CNY),港股可用资金"));
    // The dash the table shows for no value is written as shown.
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("合计,0.00,-,"))) << lines.at(1).toStdString();
    // The detail block is found by its column header, which must come after the last summary
    // caption.
    const int detail = text.indexOf(QStringLiteral("证券代码,市值"));
    EXPECT_GT(detail, text.indexOf(QStringLiteral("港股可用资金")));
    // The detail value is written as the model gives it, 12.5, without the two fixed decimals of
    // the summary.
    EXPECT_GT(text.indexOf(QStringLiteral("600000,12.5")), detail) << text.toStdString();
    EXPECT_TRUE(seam.proposedPath.contains(QStringLiteral("INV9_普通持仓"))) << seam.proposedPath.toStdString();
}

} // namespace
