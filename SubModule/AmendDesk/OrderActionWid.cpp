/*
 * Builds the cancel-record panel, queries the account store for the day's records and shows them
 * through a filtering, sorting proxy. The constructor only creates the widgets; initContent must
 * follow, as it makes the model, proxy, timer and connections and sends the first query. The
 * store's finished signal then triggers a reload of the record pointers into the model. Column
 * changes run initColumns again, which rebuilds headers, widths and the default sort. The first
 * query and the refresh button share one cooldown.
 */
#include "OrderActionWid.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/TableHeaderIds.h"
#include "common/Util.h"
#include "shell/WindowManager.h"
#include "table/DeskPanelSupport.h"
#include "table/MyStandardTableModel.h"

#include <QAction>
#include <QButtonGroup>
#include <QCursor>
#include <QDebug>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace LOZ_SC_Space {

namespace {

// Counted down by a one-second timer, so the number is both the tick count and the seconds shown
// to the user.
constexpr int CooldownSeconds = 5;
// Must match the direction column's id in the order-action column set.
constexpr int DirectionColumnId = 4;

QLabel *blank(const char *name, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFixedWidth(5);
    l->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    return l;
}

QPushButton *toolButton(const char *name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedSize(60, 23);
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return b;
}

} // namespace

// Returns null for another window type, an unknown account, or an account that is neither stock
// nor credit, so the caller has to check the result.
ISubModuleWid *createOrderActionPanel(int udID, Subwin_Type type, QWidget *parent)
{
    if (type != Subwin_Type::OrderAction)
        return nullptr;
    UserData *store = UserDataManager::instance()->getUserData(udID);
    if (!store || (store->getApiType() != ApiType_Stock && store->getApiType() != ApiType_Credit))
        return nullptr;
    return new OrderActionWid(udID, type, parent);
}

OrderActionWid::OrderActionWid(int udID, Subwin_Type type, QWidget *parent)
    : ISubModuleWid(parent), mUserDataID(udID), mSubwinType(type),
      mTableName(TableHeaderId_StockCreditOrderAction)
{
    mUserData = UserDataManager::instance()->getUserData(udID);
    buildForm();
}

OrderActionWid::~OrderActionWid()
{
    qDebug() << "~OrderActionWid()";
}

void OrderActionWid::buildForm()
{
    setObjectName(QStringLiteral("OrderActionWid"));
    setWindowTitle(QStringLiteral("OrderActionWid"));
    resize(1002, 424);
    auto *top = new QVBoxLayout(this);
    top->setObjectName(QStringLiteral("verticalLayout_2"));
    top->setSpacing(0);
    top->setContentsMargins(3, 3, 3, 3);
    auto *outline = new QWidget(this);
    outline->setObjectName(QStringLiteral("widget_orderactionwid_outline"));
    top->addWidget(outline);
    auto *outlineBox = new QVBoxLayout(outline);
    outlineBox->setObjectName(QStringLiteral("verticalLayout"));
    outlineBox->setSpacing(0);
    outlineBox->setContentsMargins(0, 0, 0, 0);

    auto *toolbar = new QWidget(outline);
    toolbar->setObjectName(QStringLiteral("widget_orderactionwid_toolbar"));
    outlineBox->addWidget(toolbar);
    auto *row = new QHBoxLayout(toolbar);
    row->setObjectName(QStringLiteral("horizontalLayout_4"));
    row->setSpacing(4);
    row->setContentsMargins(5, 4, 5, 4);

    auto *statusBox = new QWidget(toolbar);
    statusBox->setObjectName(QStringLiteral("widget_orderactionwid_filter_orderactionstatus"));
    auto *statusRow = new QHBoxLayout(statusBox);
    statusRow->setObjectName(QStringLiteral("horizontalLayout"));
    statusRow->setSpacing(2);
    statusRow->setContentsMargins(0, 0, 0, 0);
    radioButton_all = new QRadioButton(tr("全部"), statusBox);
    radioButton_all->setObjectName(QStringLiteral("radioButton_oasFilter_all"));
    radioButton_accepted = new QRadioButton(tr("撤成功"), statusBox);
    radioButton_accepted->setObjectName(QStringLiteral("radioButton_oasFilter_accepted"));
    radioButton_rejected = new QRadioButton(tr("被拒绝"), statusBox);
    radioButton_rejected->setObjectName(QStringLiteral("radioButton_oasFilter_rejected"));
    statusRow->addWidget(radioButton_all);
    statusRow->addWidget(radioButton_accepted);
    statusRow->addWidget(radioButton_rejected);
    row->addWidget(statusBox);
    row->addWidget(blank("label_orderactionwid_blank1", toolbar));
    auto *codeLabel = new QLabel(tr("代码过滤"), toolbar);
    codeLabel->setObjectName(QStringLiteral("label_orderactionwid_commodityfilter"));
    row->addWidget(codeLabel);
    lineEdit_commodityfilter = new QLineEdit(toolbar);
    lineEdit_commodityfilter->setObjectName(QStringLiteral("lineEdit_orderactionwid_commodityfilter"));
    lineEdit_commodityfilter->setFixedWidth(100);
    lineEdit_commodityfilter->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(lineEdit_commodityfilter);
    row->addWidget(blank("label_orderactionwid_blank2", toolbar));
    row->addItem(new QSpacerItem(207, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    label_tip = new QLabel(tr("点击刷新按钮,获取当日撤单记录"), toolbar);
    label_tip->setObjectName(QStringLiteral("label_orderactionwid_tip"));
    row->addWidget(label_tip);
    row->addWidget(blank("label_orderactionwid_blank2_2", toolbar));
    pushButton_refresh = toolButton("pushButton_orderactionwid_refresh", tr("刷  新"), toolbar);
    pushButton_setcolumn = toolButton("pushButton_orderactionwid_setcolumn", tr("栏位设定"), toolbar);
    pushButton_export = toolButton("pushButton_orderactionwid_export", tr("导  出"), toolbar);
    row->addWidget(pushButton_refresh);
    row->addWidget(pushButton_setcolumn);
    row->addWidget(pushButton_export);

    auto *tableArea = new QWidget(outline);
    tableArea->setObjectName(QStringLiteral("widget_orderactionwid_table"));
    outlineBox->addWidget(tableArea);
    auto *tableBox = new QVBoxLayout(tableArea);
    tableBox->setObjectName(QStringLiteral("verticalLayout_orderactionwid_table"));
    tableBox->setSpacing(6);
    tableBox->setContentsMargins(0, 0, 0, 0);
    tableView_orderaction = new QTableView(tableArea);
    tableView_orderaction->setObjectName(QStringLiteral("tableView_orderaction"));
    tableBox->addWidget(tableView_orderaction);

    // Connects slots named on_<object name>_<signal>, such as the refresh button's clicked slot.
    // It has to run after the children exist and carry their names; renaming a button or its slot
    // on one side only drops the connection without a compile error.
    QMetaObject::connectSlotsByName(this);
}

void OrderActionWid::initContent()
{
    initTable();
    // initTable leaves the model null when the window type or the account store does not fit. The
    // panel then stays an empty form with no timer and sends no query.
    if (!mModel)
        return;
    mQryTimer = new QTimer(this);
    mQryTimer->setInterval(1000);
    connect(mQryTimer, &QTimer::timeout, this, &OrderActionWid::cooldownTick);
    // Columns are set up before the query goes out, so the model already has its header when rows
    // arrive.
    initColumns();
    if (mUserData) {
        // Connected before the query, so its answer cannot be missed.
        connect(mUserData, &UserData::signal_TDdatacleared, this, &OrderActionWid::slot_TDdatacleared);
        connect(mUserData, &UserData::signal_LZVA_OnRspQryVAOrderActionFinished, this,
                &OrderActionWid::slot_LZVA_OnRspQryVAOrderActionFinished);
    }
    queryWithCooldown();
}

void OrderActionWid::initTable()
{
    if (mSubwinType != Subwin_Type::OrderAction || !mUserData)
        return;
    mExportName = tr("当日撤单");
    WindowManager *wm = WindowManager::instance();
    mTableHeader = wm->tableHeaders.value(mTableName, nullptr);
    // The column set is looked up in the window manager by table name. Only when none is there
    // does this panel create one, hand it over and load the user's column settings into it.
    if (!mTableHeader) {
        mTableHeader = new MyTableHeaderOrderAction();
        wm->initTableHeader(mTableName, mTableHeader);
        mTableHeader->initUserColumn(
            wm->getListColsConfigRootObj(mUserData->getApiType(), mUserData->getTableHeaderFilePath()));
    }
    if (!mModel) {
        mModel = new MyStandardTableModel(mTableName, mUserDataID, this);
        mModel->setIsCheckboxEnabled(false);
        mProxyModel = new MySFProxyModelOrderAction(mTableName, this);
    }
    mItemDelegate = new MyItemDelegateOrderAction(this);
    // No direction column until initColumns knows its position.
    mItemDelegate->setDirectionColumn(-1);

    QTableView *v = tableView_orderaction;
    v->setItemDelegate(mItemDelegate);
    QHeaderView *h = v->horizontalHeader();
    h->setDefaultAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    h->setStretchLastSection(false);
    h->setObjectName(QStringLiteral("orderactionwid_orderaction_hHeader"));
    h->setMinimumSectionSize(50);
    h->setFixedHeight(23);
    h->setHighlightSections(false);
    QHeaderView *vh = v->verticalHeader();
    vh->setObjectName(QStringLiteral("orderactionwid_orderaction_vHeader"));
    vh->setDefaultSectionSize(23);
    vh->setSectionResizeMode(QHeaderView::Fixed);
    vh->setMinimumWidth(20);
    v->setFocusPolicy(Qt::NoFocus);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setMouseTracking(true);
    v->setContextMenuPolicy(Qt::CustomContextMenu);
    v->setSortingEnabled(true);

    mFilterBtnGroup = new QButtonGroup(this);
    // The button ids are passed straight to the proxy as filter numbers: 2 keeps status '2', 3
    // keeps status '3', and 1 keeps every status. Changing an id here changes the filter.
    mFilterBtnGroup->addButton(radioButton_all, 1);
    mFilterBtnGroup->addButton(radioButton_accepted, 2);
    mFilterBtnGroup->addButton(radioButton_rejected, 3);
    // Checking the button in code does not emit idClicked, so the proxy keeps its initial -1,
    // which also accepts every status and thus agrees with the button.
    radioButton_all->setChecked(true);

    mMenuTable = new QMenu(v);
    QAction *defaultSort = mMenuTable->addAction(tr("恢复默认排序"));

    connect(mFilterBtnGroup, &QButtonGroup::idClicked, this,
            &OrderActionWid::slot_oasFilterBtnGroup_idClicked);
    connect(v, &QTableView::customContextMenuRequested, this, &OrderActionWid::slot_menuTable);
    connect(h, &QHeaderView::sectionResized, this, &OrderActionWid::slot_headerview_sectionResized);
    connect(defaultSort, &QAction::triggered, this, &OrderActionWid::slot_defaultSort_triggered);
    connect(lineEdit_commodityfilter, &QLineEdit::textChanged, this,
            &OrderActionWid::slot_lineEdit_commodityfilter_textChanged);
}

// Runs at start and again after each column change, so it must undo state left by the previous
// layout as well as set the new one.
void OrderActionWid::initColumns()
{
    if (!mModel || !mTableHeader)
        return;
    mShowColumns = mTableHeader->getShowColumns();
    QStringList names;
    QList<int> alignments;
    // Stays -1 when the user has hidden the direction column, which turns off the buy and sell
    // colours.
    int directionColumn = -1;
    for (int i = 0; i < mShowColumns.size(); ++i) {
        names << mShowColumns.at(i)->name;
        alignments << int(mShowColumns.at(i)->alignment);
        if (mShowColumns.at(i)->id == DirectionColumnId)
            directionColumn = i;
    }
    // One extra column follows the shown ones and carries the cancel time as its sort value. With
    // 15 shown columns, at indexes 0 to 14, it is index 15. Names and alignments must both get the
    // extra entry to stay the same length.
    names << QStringLiteral("hiddenColumn");
    alignments << int(Qt::AlignHCenter | Qt::AlignVCenter);

    mModel->setHorizontalHeaderList(names);
    mModel->setHeader(mTableHeader, mShowColumns);
    mModel->setAlignment(alignments);
    mProxyModel->setListColProperty(mShowColumns);
    mProxyModel->setSourceModel(mModel);
    // Sorting uses the raw values, not the formatted text, and the hidden column gives its cancel
    // time only under this role.
    mProxyModel->setSortRole(Qt::UserRole);
    mProxyModel->resetModel();

    QTableView *v = tableView_orderaction;
    v->setModel(mProxyModel);
    v->setItemDelegate(mItemDelegate);
    // The position just found replaces the old one, as the direction column may have moved or
    // gone.
    mItemDelegate->setDirectionColumn(directionColumn);
    QHeaderView *h = v->horizontalHeader();
    h->setMinimumSectionSize(25);
    // Stored widths go in first; the fitting step below is also told which columns the user has
    // sized.
    for (int i = 0; i < mShowColumns.size(); ++i)
        v->setColumnWidth(i, mShowColumns.at(i)->width);
    DeskPanel::fitColumnsToContent(v, 240, DeskPanel::userSizedColumns(mShowColumns));
    h->setDefaultAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    h->setStretchLastSection(false);
    // The last name belongs to the hidden column. Real columns are unhidden explicitly because an
    // index that was hidden before can now be a real one: going from 10 shown columns to 11 makes
    // index 10 visible and index 11 the hidden one.
    const int last = names.size() - 1;
    for (int i = 0; i < last; ++i)
        v->setColumnHidden(i, false);
    v->setColumnHidden(last, true);
    // The default order is latest cancel time first.
    v->sortByColumn(last, Qt::DescendingOrder);
}

void OrderActionWid::queryWithCooldown()
{
    // A request during the cooldown only reports the seconds left and does not extend the wait.
    // The count starts at 5, so after three ticks the message says 2.
    if (mSecQryCD > 0) {
        WindowManager::instance()->popupMsgBoxInfo(tr("查询频率过快，请%1秒后再试。").arg(mSecQryCD), this, QString());
        return;
    }
    mSecQryCD = CooldownSeconds;
    // Restarted so that the first tick comes a full interval after this query.
    mQryTimer->stop();
    mQryTimer->start();
    if (mUserData)
        mUserData->ReqQryVAOrderAction();
}

void OrderActionWid::cooldownTick()
{
    --mSecQryCD;
    qDebug() << "secQryCD=" << mSecQryCD;
    // At zero the timer stops, so it does not run while idle; the next accepted query starts it
    // again.
    if (mSecQryCD <= 0) {
        mSecQryCD = 0;
        mQryTimer->stop();
    }
}

void OrderActionWid::slot_LZVA_OnRspQryVAOrderActionFinished(int errID, int)
{
    // A failed query leaves the rows already shown in place, and nothing is reloaded while the
    // application is quitting.
    if (errID != 0 || WindowManager::instance()->getReadyToQuit() || !mModel || !mUserData)
        return;
    QList<std::any> rows;
    // The whole map is read again, so the new list replaces the old rows rather than adding to
    // them. The rows hold the store's own pointers, not copies, and do not own the records.
    const QMap<QString, StockCreditOrderActionField *> &map = mUserData->getStockCreditOrderAction();
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        if (it.value())
            rows.append(std::any(it.value()));
    }
    mModel->setDataSource(rows);
    mModel->resetDataSource();
}

void OrderActionWid::slot_TDdatacleared(bool isSameTradingDay)
{
    // Rows stay when data is cleared within the same trading day. For a new day they are emptied,
    // because they point to records of the old one.
    if (isSameTradingDay || !mModel)
        return;
    mModel->setDataSource(QList<std::any>());
    mModel->resetDataSource();
}

void OrderActionWid::slot_menuTable(QPoint)
{
    if (mMenuTable)
        mMenuTable->popup(QCursor::pos());
}

void OrderActionWid::slot_headerview_sectionResized(int logicalIndex, int, int newSize)
{
    // Width changes made by the automatic fitting are not the user's choice and must not be stored
    // as such.
    if (!mTableHeader || DeskPanel::isFittingColumns(tableView_orderaction))
        return;
    const QList<ColProperty *> shown = mTableHeader->getShowColumns();
    // The hidden column's index equals the size of this list, so the upper bound excludes it. The
    // stored width is what initColumns applies the next time it runs.
    if (logicalIndex >= 0 && logicalIndex < shown.size())
        shown.at(logicalIndex)->width = newSize;
}

void OrderActionWid::slot_defaultSort_triggered(bool)
{
    // The last proxy column is the hidden one with the cancel time, so this restores the order set
    // by initColumns.
    if (mProxyModel)
        tableView_orderaction->sortByColumn(mProxyModel->columnCount() - 1, Qt::DescendingOrder);
}

void OrderActionWid::slot_oasFilterBtnGroup_idClicked(int id)
{
    if (mProxyModel)
        mProxyModel->setFilterActionStatusType(id);
}

void OrderActionWid::slot_lineEdit_commodityfilter_textChanged(QString str)
{
    if (mProxyModel)
        mProxyModel->setFilterSecurityID(str);
}

void OrderActionWid::on_pushButton_orderactionwid_refresh_clicked()
{
    // The timer exists only once initContent has got past initTable, so its presence tells whether
    // the panel can query.
    if (mQryTimer)
        queryWithCooldown();
}

void OrderActionWid::on_pushButton_orderactionwid_setcolumn_clicked()
{
    auto &chooser = DeskPanel::mainWindowActions().runColumnChooser;
    // The chooser is a callback held outside the panel and may not be set, in which case the
    // button does nothing.
    if (!mTableHeader || !chooser)
        return;
    // The callback may run after this panel is gone. The guarded pointer then reads as null and
    // the update is skipped, where a captured this would dangle.
    QPointer<OrderActionWid> self(this);
    chooser(this, mUserDataID, mTableHeader->getName(), [self](const QString &table) {
        if (self)
            self->slot_UpdateTableHeader(table);
    });
}

void OrderActionWid::slot_UpdateTableHeader(QString)
{
    // Rebuilds the view from the column set before the settings are saved. The table name is
    // ignored because the panel has a single table.
    initColumns();
    if (mUserData)
        WindowManager::instance()->saveColsToJson(mUserData->getApiType(), mUserData->getTableHeaderFilePath());
}

QString OrderActionWid::exportBaseName() const
{
    const QString investor = mUserData ? mUserData->getDefaultInvestorID() : QString();
    const ApiType kind = mUserData ? mUserData->getApiType() : ApiType(0);
    // Joins the investor, an underscore, the account type's Chinese name and the table title. For
    // an investor 1001 the name starts with 1001_ and, untranslated, ends with 当日撤单.
    return investor + QLatin1Char('_') + Util::ParseApiTypeCN(kind) + mExportName;
}

QVector<QStringList> OrderActionWid::exportRows() const
{
    QVector<QStringList> rows;
    // Rows are collected through the table view, not straight from the account store.
    DeskPanel::appendViewRows(rows, tableView_orderaction, Qt::UserRole + 1, 0);
    return rows;
}

void OrderActionWid::on_pushButton_orderactionwid_export_clicked()
{
    // Counts the proxy's rows, not the model's, so a filter that hides every record also ends in
    // the empty-table message.
    if (!mProxyModel || mProxyModel->rowCount() == 0) {
        WindowManager::instance()->popupMsgBoxInfo(this, tr("导出失败"), tr("委托表格内容为空"), QString(),
                                                   QMessageBox::Critical, tr("确定"));
        return;
    }
    QVector<QStringList> rows = exportRows();
    WindowManager::instance()->exportToFile(exportBaseName(), rows, this);
}

void OrderActionWid::setScaleFactor(int percent)
{
    DeskPanel::scheduleFontScale(this, &m_scaleFactor, percent);
}

// The remaining overrides hold no state: the panel asks for no extra size, reports no running
// strategy and always allows closing.
void OrderActionWid::reactivated() {}
bool OrderActionWid::needExtraWidth() { return false; }
bool OrderActionWid::needExtraHeight() { return false; }
bool OrderActionWid::judgeCanClose() { return true; }
bool OrderActionWid::detectStgyRunning() { return false; }
void OrderActionWid::subwinStateChanged(Qt::WindowStates) {}
void OrderActionWid::subwinMoved() {}
void OrderActionWid::setAdditionalParam(int, double) {}

} // namespace LOZ_SC_Space
