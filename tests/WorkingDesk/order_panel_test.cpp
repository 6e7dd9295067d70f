// The order panel: window kinds, filters, check boxes, the three ways of
// cancelling, option in-place edits, export and the plug-in's factory.
#include "DeskTestSupport.h"
#include "OrderWidKpl.h"
#include "windowmanager_fixture.h"

#include "common/TableHeaderIds.h"
#include "shell/TableColumnRegistry.h"
#include "strategy/ServiceStrategyBase.h"
#include "table/DeskPanelSupport.h"
#include "table/MySFProxyModel.h"
#include "table/MyTableView.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTextCodec>

using namespace LOZ_SC_Space;

namespace {

// One order as the tests describe it. It feeds both the table row and the platform record, so the
// two agree. The defaults leave 200 of 300 untraded.
struct OrderSpec
{
    QString key;
    QString code;
    char direction;
    char status;
    int seq;
    double price = 10.5;
    int volume = 300;
    int traded = 100;
};

// Rows of the order table: the spec itself, by pointer.
lantest::FnTableHeader *orderHeader(const QString &id)
{
    // A row holds a pointer to an OrderSpec and not a copy, so the spec must outlive the model.
    // The cast names exactly const OrderSpec *; a row holding any other type would yield a null
    // pointer here.
    auto spec = [](const std::any &row) { return *std::any_cast<const OrderSpec *>(&row); };
    const bool option = id == TableHeaderId_SOptionOrder;
    // The leading number is not the view position: the option price has 7 here but sits in view
    // column 2, after the box and the code.
    QVector<lantest::FnTableHeader::Col> cols{
        {1, QStringLiteral("证券代码"), [spec](const std::any &r) { return QVariant(spec(r)->code); }}};
    if (option) {
        cols.append({7, QStringLiteral("委托价格"), [spec](const std::any &r) { return QVariant(spec(r)->price); }});
        cols.append({8, QStringLiteral("委托量"), [spec](const std::any &r) { return QVariant(spec(r)->volume); }});
    } else {
        cols.append({3, QStringLiteral("买卖方向"),
                     [spec](const std::any &r) { return QVariant(QString(QChar(spec(r)->direction))); }});
        // The status is given as the character's code, so '7' appears as 55 and not as 7.
        cols.append({8, QStringLiteral("委托状态"), [spec](const std::any &r) { return QVariant(int(spec(r)->status)); }});
    }
    // The first function gives a row's key and the second its sequence number. The panel's default
    // order, newest first, is descending by this number.
    return new lantest::FnTableHeader(
        id, cols, [spec](const std::any &r) { return QVariant(spec(r)->key); },
        [spec](const std::any &r) { return QVariant(spec(r)->seq); });
}

template <class Map>
void addPlatformOrder(Map &map, const OrderSpec &o)
{
    // Indexing creates the entry. The record type is taken from the map's own shared pointer, so
    // one template serves the stock, credit and option maps.
    auto &row = map[o.key];
    row.orderRecord = std::make_shared<typename std::decay_t<decltype(*row.orderRecord)>>();
    auto &r = *row.orderRecord;
    r.Direction = o.direction;
    r.OrderStatus = o.status;
    r.LimitPrice = o.price;
    r.VolumeTotalOriginal = o.volume;
    r.VolumeTraded = o.traded;
    // qstrncpy ends the text with a zero within the given size, so an overlong key or code is cut
    // and not run over.
    qstrncpy(r.OrderSysID, o.key.toLatin1().constData(), sizeof(r.OrderSysID));
    qstrncpy(r.SecurityID, o.code.toLatin1().constData(), sizeof(r.SecurityID));
}

class OrderPanelTest : public lantest::WindowManagerTest
{
protected:
    lantest::DeskTestStore *store = nullptr;
    MyStandardTableModel *model = nullptr;
    // Backs the table rows, which point at its elements. It must stay unchanged while a model
    // built from it is alive.
    QList<OrderSpec> specs;
    QWidget host;

    void SetUp() override
    {
        WindowManagerTest::SetUp();
        // The maker runs later, when a table needs its header, so it captures the id by value; a
        // reference to the loop variable would dangle by then.
        for (const QString &id : {TableHeaderId_StockOrder, TableHeaderId_CreditOrder})
            TableColumnRegistry::registerBuiltinTableHeader(id, [id] { return orderHeader(id); });
        for (const QString &id : {TableHeaderId_SOptionOrder, TableHeaderId_StrategyStockOrder,
                                  TableHeaderId_CompCondStockOrder})
            TableColumnRegistry::registerTableHeaderMaker(id, [id] { return orderHeader(id); });
    }
    void TearDown() override
    {
        // The store, with the model it owns, goes before the base class takes the window manager
        // down.
        UserDataManager::deleteInstance();
        WindowManagerTest::TearDown();
    }

    void makeStore(ApiType kind, const QList<OrderSpec> &orders)
    {
        store = lantest::createDeskTestStore(kind);
        ASSERT_NE(store, nullptr);
        // Assigned before the loop, because the rows take addresses of elements held by this
        // member. A second call replaces the list, so the earlier store and its model must be
        // deleted first.
        specs = orders;
        model = new MyStandardTableModel(QStringLiteral("orders"), store->getUserDataID(), store);
        // Parallel lists: the key at a position belongs to the row at the same position.
        QList<std::any> rows;
        QList<QString> keys;
        for (const OrderSpec &o : qAsConst(specs)) {
            rows.append(std::any(&o));
            keys.append(o.key);
            if (kind == ApiType_Stock)
                addPlatformOrder(store->stockOrders, o);
            else if (kind == ApiType_Credit)
                addPlatformOrder(store->creditOrders, o);
            else
                addPlatformOrder(store->optionOrders, o);
        }
        // The store maps are filled and the model is attached before the rows go in, so each row
        // that appears already has its platform record.
        store->setTodayOrderModel(model);
        model->setInsertedDataSource(rows, keys);
    }

    std::unique_ptr<OrderWid> makePanel(Subwin_Type type = Subwin_Type::OrderDetail)
    {
        // The cast holds because each class the factory below returns is an OrderWid. The panel is
        // also a child of host; deleting it through the pointer detaches it from its parent first.
        std::unique_ptr<OrderWid> panel(static_cast<OrderWid *>(
            CreateISubModuleWid_OrderWid_forTest(store->getUserDataID(), type, &host)));
        panel->initContent();
        panel->reactivated();
        return panel;
    }

    static ISubModuleWid *CreateISubModuleWid_OrderWid_forTest(int udID, Subwin_Type type, QWidget *parent)
    {
        // The store must already exist, as its kind picks the panel class. Anything other than
        // stock or credit gets the option panel.
        switch (UserDataManager::instance()->getUserData(udID)->getApiType()) {
        case ApiType_Stock:
            return new OrderWidKplStock(udID, type, parent);
        case ApiType_Credit:
            return new OrderWidKplCredit(udID, type, parent);
        default:
            return new OrderWidKplSOption(udID, type, parent);
        }
    }

    // Keys of the cancels sent, in order.
    QStringList cancelledKeys() const
    {
        QStringList keys;
        // The fake trader keeps untyped pointers. The store's kind says which record each one is,
        // and a wrong cast would read the id from the wrong place.
        for (void *p : qAsConst(store->trader->cancels)) {
            const char *id = store->getApiType() == ApiType_Stock
                                 ? static_cast<MIRUSTOCKAPI::CMIRUMkplOrderField *>(p)->OrderSysID
                             : store->getApiType() == ApiType_Credit
                                 ? static_cast<MIRUCREDITAPI::CMIRUMkplOrderField *>(p)->OrderSysID
                                 : static_cast<MIRUSPAPI::CMIRUMkplSPOrderField *>(p)->OrderSysID;
            keys << QString::fromLatin1(id);
        }
        // Sorted, so the expected lists do not depend on the order in which the requests went out.
        keys.sort();
        return keys;
    }

    static QStringList shownKeys(OrderWid *panel)
    {
        QStringList keys;
        // Reads the view's model from top to bottom, so the result reflects the current filter and
        // sort.
        const QAbstractItemModel *m = panel->tableView()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            keys << panel->getOrderKeyOfRow(m->index(r, 1));
        return keys;
    }

    static void click(OrderWid *panel, const char *button)
    {
        panel->findChild<QPushButton *>(QLatin1String(button))->click();
    }
};

QList<OrderSpec> stockOrders()
{
    // K1 to K3 are still open, K4 is complete, and K5 to K7 ended without filling completely. The
    // filter and cancel tests rely on this split, and the sequence numbers make K7 the newest.
    return {
        {QStringLiteral("K1"), QStringLiteral("600000"), '0', '0', 1},   // buy, new
        {QStringLiteral("K2"), QStringLiteral("600036"), '1', '3', 2},   // sell, partly traded
        {QStringLiteral("K3"), QStringLiteral("000001"), '4', '0', 3},   // new-share subscription
        {QStringLiteral("K4"), QStringLiteral("000002"), '0', '4', 4},   // fully traded
        {QStringLiteral("K5"), QStringLiteral("601318"), '1', '5', 5},   // partly traded, rest cancelled
        {QStringLiteral("K6"), QStringLiteral("300750"), '0', '6', 6},   // cancelled
        {QStringLiteral("K7"), QStringLiteral("688981"), '1', '7', 7},   // rejected
    };
}

TEST_F(OrderPanelTest, WindowKindsShowTheirFiltersAndModels)
{
    makeStore(ApiType_Stock, stockOrders());
    auto *stgyModel = new MyStandardTableModel(QStringLiteral("stgy"), store->getUserDataID(), store);
    store->setStgyOrderModel(stgyModel);
    // A local object that the store only points to. It is registered under number 5, where the
    // Iceberg panel finds its order model, and has to be unregistered before this scope ends.
    ServiceStrategyBase service(store->getUserDataID(), nullptr);
    service.m_pModelOrder = new MyStandardTableModel(QStringLiteral("svc"), store->getUserDataID(), &service);
    std::unique_ptr<TableHeader> serviceHeader(orderHeader(TableHeaderId_IcebergOrder));
    service.m_pHeaderOrder = serviceHeader.get();
    store->SetServiceStgy(5, &service);

    struct Case
    {
        Subwin_Type type;
        bool typeFilter, idFilter, setColumn;
        QString idLabel;
        MyStandardTableModel *source;
    };
    const Case cases[] = {
        {Subwin_Type::OrderDetail, false, false, true, QString(), model},
        {Subwin_Type::Strategy, true, true, false, QStringLiteral("策略号"), stgyModel},
        {Subwin_Type::Iceberg, false, true, false, QStringLiteral("母任务号"), service.m_pModelOrder},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.type));
        auto panel = makePanel(c.type);
        // The host is never shown, so isVisible() would be false for each child. isHidden() tells
        // whether the widget itself was hidden explicitly.
        EXPECT_EQ(panel->findChild<QWidget *>("widget_neworderwid_strategytype")->isHidden(), !c.typeFilter);
        EXPECT_EQ(panel->findChild<QWidget *>("widget_neworderwid_strategyID")->isHidden(), !c.idFilter);
        EXPECT_EQ(panel->findChild<QWidget *>("pushButton_neworderwid_setcolumn")->isHidden(), !c.setColumn);
        if (c.idFilter) {
            EXPECT_EQ(panel->findChild<QLabel *>("label_neworderwid_strategyID")->text(), c.idLabel);
        }
        // Compares pointers: the panel must show the very model of its window kind, not one with
        // equal content.
        EXPECT_EQ(panel->sourceModel(), c.source);
    }
    auto strategy = makePanel(Subwin_Type::Strategy);
    auto *combo = strategy->findChild<QComboBox *>("comboBox_neworderwid_strategytype");
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("全部"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("TWAP"));
    EXPECT_EQ(combo->itemText(2), QStringLiteral("POV"));
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(strategy->getTableHeaderName(), TableHeaderId_StrategyStockOrder);
    // The service dies with this test while the store lives until TearDown(), so the store must
    // not keep the pointer.
    store->SetServiceStgy(5, nullptr);
}

TEST_F(OrderPanelTest, StatusAndCodeFiltersAndDefaultOrder)
{
    makeStore(ApiType_Stock, stockOrders());
    auto panel = makePanel();
    // The newest orders first.
    EXPECT_EQ(shownKeys(panel.get()), (QStringList{"K7", "K6", "K5", "K4", "K3", "K2", "K1"}));

    struct Case
    {
        int button;
        QStringList keys;
    };
    // Button 2 keeps the open orders, 3 the fully traded one, 4 the cancelled and rejected ones,
    // and 1 shows everything again.
    const Case cases[] = {
        {2, {"K3", "K2", "K1"}},
        {3, {"K4"}},
        {4, {"K7", "K6", "K5"}},
        {1, {"K7", "K6", "K5", "K4", "K3", "K2", "K1"}},
    };
    for (const Case &c : cases) {
        panel->slot_osFilterBtnGroup_idClicked(c.button);
        EXPECT_EQ(shownKeys(panel.get()), c.keys) << c.button;
    }
    // Of the seven codes, 600000, 600036 and 601318 begin with 60, which leaves K1, K2 and K5.
    panel->findChild<QLineEdit *>("lineEdit_neworderwid_commodityfilter")->setText(QStringLiteral("60"));
    EXPECT_EQ(shownKeys(panel.get()), (QStringList{"K5", "K2", "K1"}));

    // Another sort, then the context menu's default order again.
    panel->tableView()->sortByColumn(1, Qt::AscendingOrder);
    // Column 1 is the code, so ascending order is 600000, 600036, 601318. Here that is the reverse
    // of newest first, which makes the return to the default order visible.
    EXPECT_EQ(shownKeys(panel.get()), (QStringList{"K1", "K2", "K5"}));
    panel->slot_defaultSort_triggered(true);
    EXPECT_EQ(shownKeys(panel.get()), (QStringList{"K5", "K2", "K1"}));
}

TEST_F(OrderPanelTest, IdFilterText)
{
    // One leading # is optional and the rest must be a positive number. Zero, negatives, empty
    // text and a second # give -1.
    const std::pair<QString, int> cases[] = {{"#12", 12}, {"12", 12}, {"0", -1}, {"abc", -1},
                                             {"", -1},    {"-5", -1}, {"#", -1}, {"##3", -1}};
    for (const auto &c : cases)
        EXPECT_EQ(DeskPanel::parseStrategyIdFilter(c.first), c.second) << c.first.toStdString();
}

TEST_F(OrderPanelTest, HeaderBoxFollowsRowsAndFiltersClearMarks)
{
    makeStore(ApiType_Stock, stockOrders());
    auto panel = makePanel();
    auto headerState = [&] { return model->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(); };
    // Setting the state in the model is not a click, so the slot that recomputes the header box is
    // called by hand. The rows are source rows, which a filter does not renumber.
    auto tick = [&](int row, bool on) {
        model->setData(model->index(row, 0), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        panel->slot_CkbClicked();
    };
    for (int r = 0; r < model->rowCount(); ++r)
        tick(r, true);
    EXPECT_EQ(headerState(), Qt::Checked);
    tick(3, false);
    // Six of seven rows are still ticked, which is neither all nor none.
    EXPECT_EQ(headerState(), Qt::PartiallyChecked);
    for (int r = 0; r < model->rowCount(); ++r)
        tick(r, false);
    EXPECT_EQ(headerState(), Qt::Unchecked);

    // The header box ticks rows the filter hides, and any filter change
    // clears every mark.
    panel->slot_osFilterBtnGroup_idClicked(3);
    // Filter 3 shows K4 alone, yet the loop below finds all seven source rows ticked.
    panel->slot_HeaderCkbToggled(true);
    for (int r = 0; r < model->rowCount(); ++r)
        EXPECT_EQ(model->index(r, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    // Calling the slot directly bypasses the header box itself, so its state is set here.
    // Otherwise the last check could pass without the filter change having cleared anything.
    model->setHeaderData(0, Qt::Horizontal, Qt::Checked, Qt::CheckStateRole);
    panel->slot_osFilterBtnGroup_idClicked(1);
    for (int r = 0; r < model->rowCount(); ++r)
        EXPECT_EQ(model->index(r, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(headerState(), Qt::Unchecked);
}

TEST_F(OrderPanelTest, CancelAllFollowsTheDirectionSetting)
{
    struct Case
    {
        ApiType kind;
        bool onlyBS;
        QStringList cancelled;
    };
    // Statuses '0' to '3' are all still cancellable. Cx is a plain buy but fully traded, so it is
    // missing from both expected lists.
    const QList<OrderSpec> credit{
        {"C0", "600000", '0', '0', 1}, {"C1", "600001", '1', '1', 2}, {"Ci", "600002", 'i', '2', 3},
        {"Cj", "600003", 'j', '3', 4}, {"Ck", "600004", 'k', '0', 5}, {"Cl", "600005", 'l', '0', 6},
        {"Ca", "600006", 'a', '0', 7}, {"Cb", "600007", 'b', '0', 8}, {"Cx", "600008", '0', '4', 9},
    };
    // With the setting on, directions 'i' to 'l' count as buys and sells like '0' and '1'. Turning
    // it off adds the rest: K3, the subscription, for stock, and 'a' and 'b' for credit.
    const Case cases[] = {
        {ApiType_Stock, true, {"K1", "K2"}},
        {ApiType_Stock, false, {"K1", "K2", "K3"}},
        {ApiType_Credit, true, {"C0", "C1", "Ci", "Cj", "Ck", "Cl"}},
        {ApiType_Credit, false, {"C0", "C1", "Ca", "Cb", "Ci", "Cj", "Ck", "Cl"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("kind %1 onlyBS %2").arg(c.kind).arg(c.onlyBS).toStdString());
        makeStore(c.kind, c.kind == ApiType_Stock ? stockOrders() : credit);
        wm->isCancelAllBtn_OnlyBS = c.onlyBS;
        auto panel = makePanel();
        click(panel.get(), "pushButton_neworderwid_cancelall");
        EXPECT_EQ(cancelledKeys(), c.cancelled);
        // The panel is released before its store, and the store before the next case builds
        // another one.
        panel.reset();
        UserDataManager::deleteInstance();
    }
}

TEST_F(OrderPanelTest, CancelAllReachesOnlyTheListedOrders)
{
    makeStore(ApiType_Stock, stockOrders());
    auto panel = makePanel();
    panel->findChild<QLineEdit *>("lineEdit_neworderwid_commodityfilter")->setText(QStringLiteral("600036"));
    click(panel.get(), "pushButton_neworderwid_cancelall");
    // K1 and K3 are open too but hidden by the code filter, so cancel-all works on the listed rows
    // and not on the whole store.
    EXPECT_EQ(cancelledKeys(), QStringList{"K2"});
}

TEST_F(OrderPanelTest, CancelSelectedActsOnVisibleMarkedRowsOnly)
{
    makeStore(ApiType_Stock, stockOrders());
    wm->isCancelAllBtn_OnlyBS = true;
    auto panel = makePanel();
    click(panel.get(), "pushButton_neworderwid_cancelselected");
    // Without a tick the button sends nothing; it does not fall back to the current row.
    EXPECT_TRUE(store->trader->cancels.isEmpty());

    // The subscription (K3) and a traded order (K4) ticked; then the
    // cancellable filter, and K1 ticked as well but hidden by the code filter.
    panel->slot_osFilterBtnGroup_idClicked(1);
    for (int r = 0; r < model->rowCount(); ++r) {
        // Source rows keep the insertion order, so row r of the model is element r of specs.
        const QString key = specs.at(r).key;
        if (key == "K3" || key == "K4" || key == "K1")
            model->setData(model->index(r, 0), Qt::Checked, Qt::CheckStateRole);
    }
    // Set on the proxy directly, which keeps the ticks. The match starts at the beginning of the
    // code: 600000 contains 00000 but is hidden, while 000001 and 000002 stay.
    panel->proxyModel()->setFilterSecurityID(QStringLiteral("00000"));
    click(panel.get(), "pushButton_neworderwid_cancelselected");
    // K1 is ticked but hidden, and K4 is visible but traded. K3 goes out although cancel-all is
    // limited to buys and sells, so that setting does not bind cancel-selected.
    EXPECT_EQ(cancelledKeys(), QStringList{"K3"});
}

TEST_F(OrderPanelTest, DoubleClickCancelsOneOrderAwayFromTheBoxColumn)
{
    makeStore(ApiType_Stock, stockOrders());
    auto panel = makePanel();
    const QAbstractItemModel *m = panel->tableView()->model();
    // Sorting puts the newest order on top, so view rows have to be found by key.
    auto rowOf = [&](const QString &key) {
        for (int r = 0; r < m->rowCount(); ++r)
            if (panel->getOrderKeyOfRow(m->index(r, 1)) == key)
                return r;
        return -1;
    };
    // Column 0 is the check box; a double click there must not cancel, even on an open order.
    panel->slot_mytableview_doubleClicked(m->index(rowOf("K1"), 0));
    EXPECT_TRUE(store->trader->cancels.isEmpty());
    panel->slot_mytableview_doubleClicked(m->index(rowOf("K4"), 2));
    EXPECT_TRUE(store->trader->cancels.isEmpty());
    panel->slot_mytableview_doubleClicked(m->index(rowOf("K1"), 2));
    EXPECT_EQ(cancelledKeys(), QStringList{"K1"});

    // Monitor-only: the message, and nothing sent by any of the three ways.
    store->trader->cancels.clear();
    wm->isDisableTrade = true;
    panel->slot_mytableview_doubleClicked(m->index(rowOf("K2"), 2));
    click(panel.get(), "pushButton_neworderwid_cancelall");
    panel->handleCancelOrder({"K2"}, false);
    EXPECT_TRUE(store->trader->cancels.isEmpty());
    // One message for each of the three attempts.
    EXPECT_EQ(seam.infos.size(), 3);
    wm->isDisableTrade = false;
}

TEST_F(OrderPanelTest, OptionPriceAndVolumeCellsEditInPlace)
{
    // Option statuses: '3' traded, '5' cancelled; '0' still open.
    makeStore(ApiType_SOption, {{"O1", "10005001", '0', '0', 1, 0.25, 10, 4}, {"O2", "10005002", '1', '3', 2}});
    auto panel = makePanel();
    auto *option = static_cast<OrderWidKplSOption *>(panel.get());
    MyTableView *view = panel->tableView();
    const QAbstractItemModel *m = view->model();
    // There are two rows, so 1 - row is the other order wherever the sort has put them.
    int row = panel->getOrderKeyOfRow(m->index(0, 1)) == "O1" ? 0 : 1;

    // Price column (view column 2): an editor holding the whole price text.
    option->handleOrderTable_doubleClicked(m->index(row, 2));
    auto *edit = qobject_cast<QLineEdit *>(view->indexWidget(m->index(row, 2)));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("0.25"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("0.25"));
    // Emitting the signal stands for Enter or loss of focus. The text is unchanged, so the editor
    // closes and no modification is recorded.
    emit edit->editingFinished();
    EXPECT_FALSE(option->getHasPendingModify());
    EXPECT_EQ(view->indexWidget(m->index(row, 2)), nullptr);

    option->handleOrderTable_doubleClicked(m->index(row, 2));
    // The first editor is gone, so the new one has to be fetched again.
    edit = qobject_cast<QLineEdit *>(view->indexWidget(m->index(row, 2)));
    ASSERT_NE(edit, nullptr);
    edit->setText(QStringLiteral("0.2600"));
    const int boxesBefore = seam.infos.size();
    emit edit->editingFinished();
    EXPECT_TRUE(option->getHasPendingModify());
    EXPECT_DOUBLE_EQ(option->getModifyPrice(), 0.26);
    // Ten ordered less four traded leaves 6, so a price change carries the open volume and not the
    // original one.
    EXPECT_EQ(option->getModifyVolume(), 6);
    // Nothing goes to the counter: the user is told so at once and the
    // cell shows the order's own price again.
    ASSERT_EQ(seam.infos.size(), boxesBefore + 1);
    EXPECT_TRUE(seam.infos.last().text.contains(QStringLiteral("修改未发送"))) << seam.infos.last().text.toStdString();
    EXPECT_EQ(view->indexWidget(m->index(row, 2)), nullptr);
    EXPECT_EQ(m->index(row, 2).data().toString(), QStringLiteral("0.25"));
    EXPECT_TRUE(store->trader->cancels.isEmpty());

    option->handleOrderTable_doubleClicked(m->index(row, 3));
    edit = qobject_cast<QLineEdit *>(view->indexWidget(m->index(row, 3)));
    ASSERT_NE(edit, nullptr);
    edit->setText(QStringLiteral("8"));
    emit edit->editingFinished();
    EXPECT_TRUE(option->getHasPendingModify());
    // The order's own price again: the 0.26 entered before does not carry over into a volume
    // change.
    EXPECT_DOUBLE_EQ(option->getModifyPrice(), 0.25);
    EXPECT_EQ(option->getModifyVolume(), 8);
    EXPECT_TRUE(store->trader->cancels.isEmpty());

    // Code column: a cancel; a traded order: nothing.
    option->handleOrderTable_doubleClicked(m->index(row, 1));
    EXPECT_EQ(cancelledKeys(), QStringList{"O1"});
    // O2 is traded, so the list of cancels still holds O1 alone.
    option->handleOrderTable_doubleClicked(m->index(1 - row, 1));
    EXPECT_EQ(cancelledKeys(), QStringList{"O1"});
}

TEST_F(OrderPanelTest, ExportWritesTheListedRowsWithoutBoxOrKey)
{
    makeStore(ApiType_Stock, stockOrders());
    store->setDefaultInvestor(QStringLiteral("INV1"));
    auto panel = makePanel();
    // Filter 4 leaves K7, K6 and K5, so the file should have three rows under its header.
    panel->slot_osFilterBtnGroup_idClicked(4);
    // The answer the test gives to the save dialog; it must be set before the click.
    seam.saveFileAnswer = path(QStringLiteral("orders.csv"));
    click(panel.get(), "pushButton_neworderwid_export");
    // The export is encoded in GBK, so reading it as UTF-8 would garble the Chinese captions.
    const QString text = QTextCodec::codecForName("GBK")->toUnicode(readFile(QStringLiteral("orders.csv")));
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << text.toStdString();
    // The captions begin at the code: the check box column and the order key are left out.
    EXPECT_EQ(lines.at(0), QStringLiteral("证券代码,买卖方向,委托状态"));
    // Rows follow the view's order, newest first. The comparison stops before the status, whose
    // value this test leaves open.
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("688981,1,"))) << lines.at(1).toStdString();
    EXPECT_TRUE(lines.at(2).startsWith(QStringLiteral("300750,0,"))) << lines.at(2).toStdString();
    EXPECT_TRUE(lines.at(3).startsWith(QStringLiteral("601318,1,"))) << lines.at(3).toStdString();
    EXPECT_TRUE(seam.proposedPath.contains(QStringLiteral("INV1_普通当日委托"))) << seam.proposedPath.toStdString();
}

TEST_F(OrderPanelTest, ButtonTextsFitTheirButtons)
{
    makeStore(ApiType_Stock, {});
    auto panel = makePanel();
    panel->resize(1200, 400);
    EXPECT_EQ(lantest::buttonsTooNarrow(panel.get()), QStringList());
    // Larger fonts widen the buttons with them.
    panel->setScaleFactor(150);
    // The new scale reaches the widgets through the event loop, so measuring before this would see
    // the old fonts.
    QCoreApplication::processEvents();
    EXPECT_EQ(lantest::buttonsTooNarrow(panel.get()), QStringList());
}

TEST_F(OrderPanelTest, ExportOfATableWithoutColumnsShowsItsOwnBox)
{
    makeStore(ApiType_Stock, {});
    auto panel = makePanel();
    // Without a model the view has no columns at all, which differs from a table that has captions
    // but no rows.
    panel->tableView()->setModel(nullptr);
    seam.saveFileAnswer = path(QStringLiteral("never.csv"));
    click(panel.get(), "pushButton_neworderwid_export");
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_EQ(seam.infos.last().title, QStringLiteral("导出失败"));
    EXPECT_EQ(seam.infos.last().text, QStringLiteral("委托表格内容为空"));
    EXPECT_EQ(seam.infos.last().okText, QStringLiteral("确定"));
    // The path was offered to the save dialog, so a file here would mean that the export went on
    // after the message.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("never.csv"))));
}

TEST_F(OrderPanelTest, ScaleFactorScalesEveryFontOnce)
{
    makeStore(ApiType_Stock, {});
    auto panel = makePanel();
    auto *label = panel->findChild<QLabel *>("label_neworderwid_commodityfilter");
    auto *button = panel->findChild<QPushButton *>("pushButton_neworderwid_cancelall");
    // The sizes at the start are the base; each later check compares with them and not with the
    // step before.
    const double labelSize = label->font().pointSizeF();
    const double buttonSize = button->font().pointSizeF();

    panel->setScaleFactor(100);
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), labelSize);

    // Two calls before the event loop runs scale in turn, to 150 %.
    panel->setScaleFactor(120);
    // The factors are absolute: 120 followed by 150 must give 1.5 times the base and not 1.2 * 1.5
    // = 1.8 times.
    panel->setScaleFactor(150);
    QCoreApplication::processEvents();
    EXPECT_NEAR(label->font().pointSizeF(), labelSize * 1.5, 0.01);
    EXPECT_NEAR(button->font().pointSizeF(), buttonSize * 1.5, 0.01);
    panel->setScaleFactor(100);
    QCoreApplication::processEvents();
    // Back at 100 the original size returns, so scaling up and down does not drift.
    EXPECT_NEAR(label->font().pointSizeF(), labelSize, 0.01);
}

TEST_F(OrderPanelTest, FactoryByKindThroughTheDeskLoader)
{
    makeStore(ApiType_Credit, {});
    // The loader looks for the desk under the program folder, so the library is copied there
    // before the first createOrderWid() call.
    QDir().mkpath(path(QStringLiteral("data/submodule")));
    for (const char *desk : {"WorkingDesk"}) {
        const QString lib = QStringLiteral("lib%1.so").arg(QLatin1String(desk));
        ASSERT_TRUE(QFile::copy(QStringLiteral(LAN_DESK_DIR "/") + lib, path(QStringLiteral("data/submodule/") + lib)));
    }
    std::unique_ptr<ISubModuleWid> panel(wm->createOrderWid(store->getUserDataID(), Subwin_Type::OrderDetail, &host));
    ASSERT_NE(panel, nullptr);
    // The class name shows which panel the loaded library chose for a credit store.
    EXPECT_STREQ(panel->metaObject()->className(), "LOZ_SC_Space::OrderWidKplCredit");
    panel->initContent();
    panel->reactivated();
    // No store has this id, and the factory answers with null instead of a panel.
    EXPECT_EQ(wm->createOrderWid(store->getUserDataID() + 100, Subwin_Type::OrderDetail, &host), nullptr);
}

} // namespace
