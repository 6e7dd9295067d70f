/*
 * Builds and runs an order-list panel: a toolbar of filters and buttons over a checkable table of
 * orders for one account and one sub-window type. The constructor lays out the static form, and
 * initContent then settles the type's captions and visible parts, makes the model, proxy and
 * delegate, and fills the view. Source rows pass through the proxy, which the toolbar filters
 * drive, and the view shows what is left. The panel reads those view rows for cancelling and
 * exporting, and takes each order's key from the hidden last column. Column choice and widths live
 * in the ColProperty objects of tableHeader, shared through showColumns, so a change there
 * outlasts a rebuild of the columns.
 */
#include "OrderWid.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/TableHeaderIds.h"
#include "common/Util.h"
#include "shell/WindowManager.h"
#include "table/DeskPanelSupport.h"
#include "table/MyHeaderViewWithCheckbox.h"
#include "table/MyItemDelegate.h"
#include "table/MySFProxyModel.h"
#include "table/MyStandardTableModel.h"
#include "table/MyTableView.h"
#include "table/TableHeader.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCursor>
#include <QDebug>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QTableView>
#include <QVBoxLayout>

namespace LOZ_SC_Space {

namespace {

// Returns the named box and hands its layout back through the out parameter, so the caller can go
// on adding widgets. The box belongs to parent but is not yet in parent's layout; the caller adds
// it there.
QWidget *hbox(const QString &name, const QString &layoutName, int spacing, QWidget *parent, QHBoxLayout **layout)
{
    auto *w = new QWidget(parent);
    w->setObjectName(name);
    auto *l = new QHBoxLayout(w);
    l->setObjectName(layoutName);
    l->setSpacing(spacing);
    l->setContentsMargins(0, 0, 0, 0);
    *layout = l;
    return w;
}

} // namespace

// Lays out the form only; the view, proxy and delegate stay unset until initContent. An account
// without user data leaves pUserData null and apiType 0, which is why later code tests pUserData
// before using it.
OrderWid::OrderWid(int udID, Subwin_Type type, QWidget *parent)
    : ISubModuleWid(parent), udID(udID), subwinType(type)
{
    pUserData = UserDataManager::instance()->getUserData(udID);
    apiType = pUserData ? int(pUserData->getApiType()) : 0;
    buildForm();
}

// The delegate is made without a parent and a Qt view does not take ownership of its delegate, so
// it has to be deleted here. The header goes only when ownsTableHeader says that it belongs to
// this panel. Widgets, proxy and menu are children and go with their parents.
OrderWid::~OrderWid()
{
    qDebug() << "~OrderWid()";
    delete delegate;
    if (ownsTableHeader)
        delete tableHeader;
}

// Creates each toolbar part whatever the sub-window type is; initContent hides the ones that the
// type does not use. The object names do work here, as the last call connects slots by them.
void OrderWid::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("OrderWid"));
    setWindowTitle(QStringLiteral("OrderWid"));
    resize(1270, 382);

    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(3, 3, 3, 3);
    ui.outline = new QWidget(this);
    ui.outline->setObjectName(QStringLiteral("widget_neworderwid_outline"));
    outer->addWidget(ui.outline);
    auto *outlineLayout = new QVBoxLayout(ui.outline);
    outlineLayout->setObjectName(QStringLiteral("verticalLayout"));
    outlineLayout->setSpacing(0);
    outlineLayout->setContentsMargins(0, 0, 0, 0);

    ui.toolbar = new QWidget(ui.outline);
    ui.toolbar->setObjectName(QStringLiteral("widget_neworderwid_toolbar"));
    auto *bar = new QHBoxLayout(ui.toolbar);
    bar->setObjectName(QStringLiteral("horizontalLayout_4"));
    bar->setSpacing(4);
    bar->setContentsMargins(5, 4, 5, 4);

    QHBoxLayout *l = nullptr;
    QWidget *statusBox = hbox(QStringLiteral("widget_neworderwid_filter_orderstatus"),
                              QStringLiteral("horizontalLayout"), 2, ui.toolbar, &l);
    // Captures l by reference and adds to whatever layout it points to at the time. The four calls
    // have to come before l is reused for the strategy boxes, or the radio buttons would land in
    // the wrong layout.
    auto radio = [&](const char *name, const QString &text) {
        auto *r = new QRadioButton(text, statusBox);
        r->setObjectName(QLatin1String(name));
        l->addWidget(r);
        return r;
    };
    ui.osAll = radio("radioButton_osFilter_all", QStringLiteral("全部"));
    ui.osRevocable = radio("radioButton_osFilter_revocable", QStringLiteral("可撤"));
    ui.osTraded = radio("radioButton_osFilter_traded", QStringLiteral("已成"));
    ui.osCanceledFailed = radio("radioButton_osFilter_canceledfailed", QStringLiteral("已撤/废单"));
    bar->addWidget(statusBox);
    bar->addSpacerItem(new QSpacerItem(5, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    ui.cancelSelected = DeskPanel::toolBarButton(QStringLiteral("pushButton_neworderwid_cancelselected"), QStringLiteral("撤已选"), ui.toolbar);
    ui.cancelAll = DeskPanel::toolBarButton(QStringLiteral("pushButton_neworderwid_cancelall"), QStringLiteral("全   撤"), ui.toolbar);
    bar->addWidget(ui.cancelSelected);
    bar->addWidget(ui.cancelAll);
    bar->addSpacerItem(new QSpacerItem(5, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));

    // Label, field and trailing spacer share one box, so hiding the box removes the gap as well.
    // The same holds for the strategy-number box.
    ui.strategyTypeBox = hbox(QStringLiteral("widget_neworderwid_strategytype"), QStringLiteral("horizontalLayout_2"), 3,
                              ui.toolbar, &l);
    ui.strategyTypeLabel = new QLabel(QStringLiteral("算法"), ui.strategyTypeBox);
    ui.strategyTypeLabel->setObjectName(QStringLiteral("label_neworderwid_strategytype"));
    ui.strategyType = new QComboBox(ui.strategyTypeBox);
    ui.strategyType->setObjectName(QStringLiteral("comboBox_neworderwid_strategytype"));
    ui.strategyType->setFixedWidth(60);
    l->addWidget(ui.strategyTypeLabel);
    l->addWidget(ui.strategyType);
    l->addSpacerItem(new QSpacerItem(5, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    bar->addWidget(ui.strategyTypeBox);

    ui.strategyIDBox = hbox(QStringLiteral("widget_neworderwid_strategyID"), QStringLiteral("horizontalLayout_3"), 3,
                            ui.toolbar, &l);
    ui.strategyIDLabel = new QLabel(QStringLiteral("策略号"), ui.strategyIDBox);
    ui.strategyIDLabel->setObjectName(QStringLiteral("label_neworderwid_strategyID"));
    ui.strategyID = new QLineEdit(ui.strategyIDBox);
    ui.strategyID->setObjectName(QStringLiteral("lineEdit_neworderwid_strategyID"));
    ui.strategyID->setFixedWidth(50);
    l->addWidget(ui.strategyIDLabel);
    l->addWidget(ui.strategyID);
    l->addSpacerItem(new QSpacerItem(5, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    bar->addWidget(ui.strategyIDBox);

    ui.commodityLabel = new QLabel(QStringLiteral("代码过滤"), ui.toolbar);
    ui.commodityLabel->setObjectName(QStringLiteral("label_neworderwid_commodityfilter"));
    ui.commodityFilter = new QLineEdit(ui.toolbar);
    ui.commodityFilter->setObjectName(QStringLiteral("lineEdit_neworderwid_commodityfilter"));
    // Up to 100 wide, narrower when the pane is: the buttons after it stay whole.
    ui.commodityFilter->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    ui.commodityFilter->setMinimumWidth(40);
    ui.commodityFilter->setMaximumWidth(100);
    bar->addWidget(ui.commodityLabel);
    bar->addWidget(ui.commodityFilter);
    bar->addSpacerItem(new QSpacerItem(5, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    bar->addSpacerItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    bar->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ui.setColumn = DeskPanel::toolBarButton(QStringLiteral("pushButton_neworderwid_setcolumn"), QStringLiteral("栏位设定"), ui.toolbar);
    ui.exportButton = DeskPanel::toolBarButton(QStringLiteral("pushButton_neworderwid_export"), QStringLiteral("导   出"), ui.toolbar);
    bar->addWidget(ui.setColumn);
    bar->addWidget(ui.exportButton);
    outlineLayout->addWidget(ui.toolbar);

    ui.orders = new QWidget(ui.outline);
    ui.orders->setObjectName(QStringLiteral("widget_neworderwid_orders"));
    ui.tableLayout = new QVBoxLayout(ui.orders);
    ui.tableLayout->setObjectName(QStringLiteral("verticalLayout_neworderwid_table"));
    ui.tableLayout->setSpacing(6);
    ui.tableLayout->setContentsMargins(0, 0, 0, 0);
    // A placeholder that takes the table's place in the form; initTableView hides it and adds the
    // working MyTableView to the same layout.
    ui.formTable = new QTableView(ui.orders);
    ui.formTable->setObjectName(QStringLiteral("tableView_neworderwid_orders"));
    ui.tableLayout->addWidget(ui.formTable);
    outlineLayout->addWidget(ui.orders);

    // Connects the on_<object name>_clicked slots to the buttons with those object names. It has
    // to run after the buttons exist, and renaming a button or its slot alone drops the connection
    // without a build error.
    QMetaObject::connectSlotsByName(this);
}

// The column table of today's orders for the account kind. Other kinds give an empty name, which
// the callers treat as having no such table.
QString OrderWid::todayOrderTableId() const
{
    switch (apiType) {
    case ApiType_Stock:
        return TableHeaderId_StockOrder;
    case ApiType_Credit:
        return TableHeaderId_CreditOrder;
    case ApiType_SOption:
        return TableHeaderId_SOptionOrder;
    default:
        return QString();
    }
}

// True when the header in use is the account kind's table of today's orders. The test for an empty
// id keeps an unnamed header from matching an account kind without such a table.
bool OrderWid::ownsTodayOrderTable() const
{
    return tableHeader && !todayOrderTableId().isEmpty() && tableHeader->getName() == todayOrderTableId();
}

// Does nothing at this level: tableHeader, tableHeaderName and model keep the values they had. It
// is called once title and flags are set and before model and proxy are made, so a value set at
// this point is the one they use.
void OrderWid::vInitTableHeader() {}

// Sets the title, the flags and the filter captions for the sub-window type, then makes the proxy.
// Nothing is shown or hidden here; initContent and initTableView act on the flags afterwards, so
// this has to run first.
void OrderWid::initSubwinTypeSettings()
{
    switch (subwinType) {
    case Subwin_Type::OrderDetail:
        orderTableTitle = QStringLiteral("当日委托");
        showStrategyType = false;
        showStrategyID = false;
        showSetColumn = true;
        break;
    case Subwin_Type::Strategy:
        orderTableTitle = QStringLiteral("算法委托");
        strategyIDLabel = QStringLiteral("策略号");
        showStrategyType = true;
        showStrategyID = true;
        showSetColumn = false;
        // The number is the value given to the proxy's filter, not the position in the list: the
        // first entry, at index 0, filters with -1.
        strategyTypeItems = {{QStringLiteral("全部"), -1}, {QStringLiteral("TWAP"), 1}, {QStringLiteral("POV"), 2}};
        break;
    // These five share the same toolbar, with a number filter but neither the algorithm choice nor
    // the column button. They differ in the title and in what the number is called.
    case Subwin_Type::CompoundCondition:
    case Subwin_Type::ScheduledOrder:
    case Subwin_Type::GridOrder:
    case Subwin_Type::Iceberg:
    case Subwin_Type::TriggerOrder:
        showStrategyType = false;
        showStrategyID = true;
        showSetColumn = false;
        if (subwinType == Subwin_Type::CompoundCondition) {
            orderTableTitle = QStringLiteral("组合条件单委托");
            strategyIDLabel = QStringLiteral("任务号");
        } else if (subwinType == Subwin_Type::ScheduledOrder) {
            orderTableTitle = QStringLiteral("定时单委托");
            strategyIDLabel = QStringLiteral("任务号");
        } else if (subwinType == Subwin_Type::GridOrder) {
            orderTableTitle = QStringLiteral("网格单委托");
            strategyIDLabel = QStringLiteral("策略号");
        } else if (subwinType == Subwin_Type::Iceberg) {
            orderTableTitle = QStringLiteral("冰山算法");
            strategyIDLabel = QStringLiteral("母任务号");
        } else {
            orderTableTitle = QStringLiteral("条件单委托");
            strategyIDLabel = QStringLiteral("任务号");
        }
        break;
    default:
        break;
    }

    vInitTableHeader();

    // A model that is already set is kept; otherwise the shared helper supplies one for the
    // account and window type. It may still be null afterwards, so uses of model are guarded.
    if (!model)
        model = DeskPanel::windowSourceModel(pUserData, subwinType, false);
    proxy = new MySFProxyModelTodayOrder(this, tableHeaderName, apiType);
    proxy->setIsCheckboxEnabled(true);
}

// Call it once for each panel: every run makes a new delegate, proxy and header and connects the
// signals again. The order matters, as the delegate needs tableHeaderName from the type settings,
// the columns need the view, and the menu is a child of the view.
void OrderWid::initContent()
{
    initSubwinTypeSettings();
    setMouseTracking(true);
    ui.outline->installEventFilter(this);
    if (!showSetColumn)
        ui.setColumn->hide();
    if (!showStrategyID)
        ui.strategyIDBox->hide();
    if (!showStrategyType)
        ui.strategyTypeBox->hide();

    delegate = new OrderItemDelegate(tableHeaderName, nullptr);
    delegate->setIsCheckboxEnabled(true);
    delegate->setColCheckbox(0);
    connect(delegate, &OrderItemDelegate::signalCkbClicked, this, &OrderWid::slot_CkbClicked);

    initTableView();
    initTableColumns();
    initTableMenu();
}

// Makes the view and connects its signals, but gives it no model yet; initTableColumns does that.
// The split lets the columns be rebuilt later without connecting anything twice.
void OrderWid::initTableView()
{
    ui.formTable->hide();
    if (!tableViewOrders) {
        tableViewOrders = new MyTableView(this);
        tableViewOrders->setObjectName(QStringLiteral("mytableview_NewOrder"));
        ui.tableLayout->addWidget(tableViewOrders);
    }
    hHeader = new MyHeaderViewWithCheckbox(Qt::Horizontal, this);
    hHeader->setSectionsClickable(true);
    hHeader->setSortIndicatorShown(true);
    // Has to come before the settings below: horizontalHeader() then returns hHeader itself, while
    // settings made on the view's default header would be lost with it.
    tableViewOrders->setHorizontalHeader(hHeader);

    tableViewOrders->setMouseTracking(true);
    tableViewOrders->setItemDelegate(delegate);
    QHeaderView *h = tableViewOrders->horizontalHeader();
    h->setDefaultAlignment(Qt::AlignCenter);
    h->setStretchLastSection(false);
    h->setObjectName(QStringLiteral("neworderwid_orders_hHeader"));
    h->setMinimumSectionSize(50);
    h->setFixedHeight(23);
    h->setHighlightSections(false);
    QHeaderView *v = tableViewOrders->verticalHeader();
    v->setObjectName(QStringLiteral("neworderwid_orders_vHeader"));
    v->setSectionResizeMode(QHeaderView::Fixed);
    v->setDefaultSectionSize(23);
    v->setMinimumWidth(20);
    tableViewOrders->setFocusPolicy(Qt::NoFocus);
    tableViewOrders->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Selection only highlights a row. Which orders a cancel takes depends on the check states in
    // column 0, so several can be checked although a single row is selected.
    tableViewOrders->setSelectionMode(QAbstractItemView::SingleSelection);
    tableViewOrders->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableViewOrders->setContextMenuPolicy(Qt::CustomContextMenu);
    tableViewOrders->setSortingEnabled(true);

    // The list is filled and set to its first entry before the signal is connected, so the filter
    // slot does not run while the items are being added.
    if (showStrategyType) {
        ui.strategyType->clear();
        for (const auto &item : qAsConst(strategyTypeItems))
            ui.strategyType->addItem(item.first, item.second);
        ui.strategyType->setCurrentIndex(0);
        ui.strategyType->setView(new QListView(this));
        ui.strategyType->installEventFilter(this);
        connect(ui.strategyType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &OrderWid::slot_comboBox_neworderwid_strategytype_currentIndexChanged);
    }
    if (showStrategyID) {
        ui.strategyIDLabel->setText(strategyIDLabel);
        ui.strategyID->clear();
        connect(ui.strategyID, &QLineEdit::textChanged, this, &OrderWid::slot_lineEdit_neworderwid_strategyID_textChanged);
    }
    if (!osFilterBtnGroup) {
        osFilterBtnGroup = new QButtonGroup(this);
        // The ids go unchanged to the proxy as the status filter, so 已成 filters with 3. Changing
        // one here means changing what the proxy expects.
        osFilterBtnGroup->addButton(ui.osAll, 1);
        osFilterBtnGroup->addButton(ui.osRevocable, 2);
        osFilterBtnGroup->addButton(ui.osTraded, 3);
        osFilterBtnGroup->addButton(ui.osCanceledFailed, 4);
        // idClicked reports user clicks only, so this initial check does not call the filter slot.
        ui.osAll->setChecked(true);
        connect(osFilterBtnGroup, &QButtonGroup::idClicked, this, &OrderWid::slot_osFilterBtnGroup_idClicked);
    }

    connect(tableViewOrders, &QTableView::clicked, this, &OrderWid::slot_mytableview_clicked);
    connect(tableViewOrders, &QTableView::doubleClicked, this, &OrderWid::slot_mytableview_doubleClicked);
    connect(ui.commodityFilter, &QLineEdit::textChanged, this, &OrderWid::slot_lineEdit_commodityfilter_textChanged);
    connect(tableViewOrders, &MyTableView::signalKeyPressedEnter, this, &OrderWid::slot_editPriceEnter_OrderInsert);
    connect(hHeader, &MyHeaderViewWithCheckbox::signalHeaderMouseReleaseCheckStateChanged, this,
            &OrderWid::slot_HeaderCkbToggled);
    connect(hHeader, &QHeaderView::sectionResized, this, &OrderWid::slot_headerview_sectionResized);
}

// Rebuilds captions, widths, visibility and sorting from the header's shown columns; runs at start
// and again after the user changes the columns. The layout relied on throughout is the checkbox in
// column 0, showColumns[k] in column k + 1, and the order key in the hidden last column. So
// showColumns[2] is column 3.
void OrderWid::initTableColumns()
{
    showColumns = tableHeader ? tableHeader->getShowColumns() : QList<ColProperty *>();
    // The empty caption and the centred alignment stand for the checkbox column, so that the lists
    // line up with the model's columns, which are one ahead of showColumns.
    QStringList names{QString()};
    QList<int> aligns{int(Qt::AlignCenter)};
    DeskPanel::columnCaptions(showColumns, QStringLiteral("hiddenColumn"), &names, &aligns);
    if (model) {
        model->setIsCheckboxEnabled(true);
        model->setHorizontalHeaderList(names);
        if (tableHeader)
            model->setHeader(tableHeader, showColumns);
        model->setAlignment(aligns);
    }
    proxy->setListColProperty(showColumns);
    if (proxy->sourceModel() != model)
        proxy->setSourceModel(model);
    // Sorting compares the values under UserRole instead of the displayed text.
    proxy->setSortRole(Qt::UserRole);
    proxy->resetModel();

    // Widths set below are the stored ones: they are not read back.
    applyingColumns = true;
    tableViewOrders->setModel(proxy);
    tableViewOrders->setItemDelegate(delegate);
    delegate->UpdateColumn(showColumns);

    const int count = proxy->columnCount();
    // Lowers the minimum of 50 set in initTableView, since the checkbox column is only 25 wide.
    hHeader->setMinimumSectionSize(25);
    if (count > 0) {
        hHeader->setSectionResizeMode(0, QHeaderView::Fixed);
        tableViewOrders->setColumnWidth(0, 25);
    }
    for (int k = 0; k < showColumns.size() && k + 1 < count; ++k)
        tableViewOrders->setColumnWidth(k + 1, showColumns.at(k)->width);
    // Today's orders record their widths themselves.
    if (!ownsTodayOrderTable())
        DeskPanel::keepOwnColumnWidths(tableViewOrders, tableHeader, pUserData, 1);
    DeskPanel::fitColumnsToContent(tableViewOrders, 240,
                                    QList<int>{0} + DeskPanel::userSizedColumns(showColumns, 1));
    hHeader->setDefaultAlignment(Qt::AlignCenter);
    hHeader->setStretchLastSection(false);
    // Needed when the columns are rebuilt. If the table grows from 5 to 7 columns, column 4 was
    // the hidden key and is now an ordinary one, and would otherwise stay hidden.
    for (int c = 0; c + 1 < count; ++c)
        tableViewOrders->setColumnHidden(c, false);
    if (count > 0) {
        // The key column is out of sight, yet its data can still be read through the model and
        // sorted by. Descending by key is the order that slot_defaultSort_triggered restores.
        tableViewOrders->setColumnHidden(count - 1, true);
        tableViewOrders->sortByColumn(count - 1, Qt::DescendingOrder);
    }
    applyingColumns = false;
}

void OrderWid::initTableMenu()
{
    tableMenu = new QMenu(tableViewOrders);
    QAction *action = new QAction(QStringLiteral("恢复默认排序"), tableViewOrders);
    tableMenu->addAction(action);
    connect(action, &QAction::triggered, this, &OrderWid::slot_defaultSort_triggered);
    connect(tableViewOrders, &QWidget::customContextMenuRequested, this, &OrderWid::slot_menuTable);
}

void OrderWid::reactivated() {}

void OrderWid::setScaleFactor(int factor)
{
    DeskPanel::scheduleFontScale(this, &m_scaleFactor, factor);
}

// Only watches: returning false lets the event go on to the widget. The algorithm box is watched
// only for types that show it.
bool OrderWid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui.outline)
        DeskPanel::outlineCursorEvent(this, event->type());
    else if (watched == ui.strategyType)
        Util::setCustomComboBoxStyleSheet(event->type(), ui.strategyType);
    return false;
}

// The index has to come from the view's model, because only its row number is used, and sorting or
// filtering makes that differ from the source row. Gives an empty string for an invalid index, a
// row past the end, or a view without a model.
QString OrderWid::getOrderKeyOfRow(const QModelIndex &index) const
{
    const QAbstractItemModel *m = tableViewOrders ? tableViewOrders->model() : nullptr;
    if (!m || !index.isValid() || index.row() >= m->rowCount() || m->columnCount() == 0)
        return QString();
    return m->index(index.row(), m->columnCount() - 1).data(Qt::DisplayRole).toString();
}

// Derives the header's checkbox from the source model's rows, including those filtered out of the
// view. The loop stops once both kinds are seen, so the counters tell only whether each kind
// occurs: one checked row among three gives partially checked, and an empty table gives unchecked.
void OrderWid::updateHeaderCheckState()
{
    if (!model)
        return;
    int checked = 0;
    int unchecked = 0;
    const int rows = model->rowCount();
    for (int r = 0; r < rows && !(checked > 0 && unchecked > 0); ++r) {
        if (model->index(r, 0).data(Qt::CheckStateRole).toBool())
            ++checked;
        else
            ++unchecked;
    }
    const int state = checked > 0 && unchecked > 0 ? Qt::PartiallyChecked : (checked > 0 ? Qt::Checked : Qt::Unchecked);
    model->setHeaderData(0, Qt::Horizontal, state, Qt::CheckStateRole);
}

void OrderWid::slot_TDdatacleared(bool) {}

// Passes the header's checkbox on to the rows; slot_CkbClicked goes the other way and works out
// the header from the rows.
void OrderWid::slot_HeaderCkbToggled(bool isChecked)
{
    if (model)
        model->setAllCheckState(isChecked);
}

void OrderWid::slot_CkbClicked()
{
    updateHeaderCheckState();
}

void OrderWid::slot_mytableview_clicked(QModelIndex index)
{
    handleOrderTable_Clicked(index);
}

// Stops where trading is disabled, unlike the single click, which is passed on without that test.
void OrderWid::slot_mytableview_doubleClicked(QModelIndex index)
{
    if (WindowManager::instance()->JudgeIsDisableTrade(this))
        return;
    handleOrderTable_doubleClicked(index);
}

void OrderWid::slot_tableViewHorizontalHeader_sectionMoved(int logicalIndex, int oldVisualIndex, int newVisualIndex)
{
    qDebug() << "logicalIndex:" << logicalIndex << ", oldVisualIndex:" << oldVisualIndex
             << ", newVisualIndex:" << newVisualIndex;
}

// Walks the view's rows, so orders hidden by a filter are left out and the keys come in displayed
// order. With three rows listed and one checked, checkedOnly gives one key, otherwise three.
QStringList OrderWid::listedOrderKeys(bool checkedOnly) const
{
    QStringList keys;
    const QAbstractItemModel *m = tableViewOrders ? tableViewOrders->model() : nullptr;
    if (!m)
        return keys;
    for (int r = 0; r < m->rowCount(); ++r)
        if (!checkedOnly || m->index(r, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked)
            keys << getOrderKeyOfRow(m->index(r, 0));
    return keys;
}

void OrderWid::on_pushButton_neworderwid_cancelselected_clicked()
{
    if (WindowManager::instance()->JudgeIsDisableTrade(this))
        return;
    // With nothing checked the list is empty and the call is still made, so handleCancelOrder has
    // to cope with that. The second argument tells this button from the cancel-all one.
    handleCancelOrder(listedOrderKeys(true), false);
}

// Takes the orders that the current filters leave in the table, checked or not, rather than all
// orders of the account. With a code filter typed in, only the matching rows are passed on.
void OrderWid::on_pushButton_neworderwid_cancelall_clicked()
{
    if (WindowManager::instance()->JudgeIsDisableTrade(this))
        return;
    handleCancelOrder(listedOrderKeys(false), true);
}

void OrderWid::on_pushButton_neworderwid_setcolumn_clicked()
{
    auto &chooser = DeskPanel::mainWindowActions().runColumnChooser;
    if (!showSetColumn || !tableHeader || !chooser)
        return;
    // The chooser keeps the callback and may call it when the panel is already gone. The QPointer
    // is null by then, where a captured this would dangle.
    QPointer<OrderWid> self(this);
    chooser(this, udID, tableHeader->getName(), [self](const QString &table) {
        if (self)
            self->slot_UpdateTableHeader(table);
    });
}

// The suggested name joins investor id, account kind and table title; without user data it starts
// with the underscore. The test below is on columns, so a table with columns but no orders still
// goes on to the export.
void OrderWid::on_pushButton_neworderwid_export_clicked()
{
    const QString base = (pUserData ? pUserData->getDefaultInvestorID() : QString()) + QStringLiteral("_")
                         + Util::ParseApiTypeCN(ApiType(apiType)) + orderTableTitle;
    const QAbstractItemModel *m = tableViewOrders ? tableViewOrders->model() : nullptr;
    if (!m || m->columnCount() == 0) {
        WindowManager::instance()->popupMsgBoxInfo(this, QStringLiteral("导出失败"), QStringLiteral("委托表格内容为空"),
                                                   QString(), QMessageBox::Critical, QStringLiteral("确定"));
        return;
    }
    QVector<QStringList> rows;
    DeskPanel::appendViewRows(rows, tableViewOrders, Qt::UserRole + 1, 1);
    WindowManager::instance()->exportToFile(base, rows, this);
}

void OrderWid::slot_editPriceEnter_OrderInsert() {}

// Acts only on the account kind's own table of today's orders and ignores any other name. The view
// is rebuilt from the header first, then the columns are saved to the account's header file.
void OrderWid::slot_UpdateTableHeader(QString tableName)
{
    if (tableName.isEmpty() || tableName != todayOrderTableId() || !pUserData)
        return;
    initTableColumns();
    WindowManager::instance()->saveColsToJson(ApiType(apiType), pUserData->getTableHeaderFilePath());
}

// Every filter slot also clears the checks. Otherwise an order checked earlier could be filtered
// out of sight, come back with a later filter still checked, and be cancelled along with a new
// selection.
void OrderWid::slot_lineEdit_commodityfilter_textChanged(QString str)
{
    proxy->setFilterSecurityID(str);
    if (model)
        model->clearAllCheckState();
}

void OrderWid::slot_comboBox_neworderwid_strategytype_currentIndexChanged(int id)
{
    // Uses the item's stored value instead of its index, so 全部 gives -1 and TWAP gives 1.
    proxy->setFilterStrategyType(ui.strategyType->itemData(id, Qt::UserRole).toInt());
    if (model)
        model->clearAllCheckState();
}

void OrderWid::slot_lineEdit_neworderwid_strategyID_textChanged(QString str)
{
    proxy->setFilterStrategyID(DeskPanel::parseStrategyIdFilter(str));
    if (model)
        model->clearAllCheckState();
}

void OrderWid::slot_osFilterBtnGroup_idClicked(int id)
{
    proxy->setFilterOrderStatusType(id);
    if (model)
        model->clearAllCheckState();
}

void OrderWid::slot_menuTable(QPoint)
{
    tableMenu->move(QCursor::pos());
    tableMenu->show();
}

// Sorts by the hidden key column, as initTableColumns does at the start. Without a model the count
// is 0 and nothing happens.
void OrderWid::slot_defaultSort_triggered(bool)
{
    const int count = tableViewOrders->model() ? tableViewOrders->model()->columnCount() : 0;
    if (count > 0)
        tableViewOrders->sortByColumn(count - 1, Qt::DescendingOrder);
}

// Records a width the user has dragged, for today's orders only; resizes made while columns are
// being applied or fitted are skipped, or they would overwrite the stored widths. With three shown
// columns, section 3 maps to entry 2, while the checkbox (-1) and the key column (3) fall outside
// the range. The width changes in memory only; this slot writes no file.
void OrderWid::slot_headerview_sectionResized(int logicalIndex, int, int newSize)
{
    if (applyingColumns || !ownsTodayOrderTable() || DeskPanel::isFittingColumns(tableViewOrders))
        return;
    const int k = logicalIndex - 1;
    if (k >= 0 && k < showColumns.size())
        showColumns.at(k)->width = newSize;
}

} // namespace LOZ_SC_Space
