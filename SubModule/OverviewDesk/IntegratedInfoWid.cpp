/*
 * Shows a credit account's summary grid and three record tables on one widget, chosen from a
 * navigation list. The constructor lays out the form, and initContent must follow to fill the
 * filters, prepare the tables, open the first page and connect the store's signals. A page change
 * runs buildPage and then refreshPage; a signal from the store runs refreshPage alone, which does
 * nothing unless that column set is the current one. The record tables share one model whose rows
 * point into vectors of copies kept by the widget, so the model has to let go of rows before their
 * vector is freed.
 */
#include "IntegratedInfoWid.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "account/credit/CreditRecords.h"
#include "common/Util.h"
#include "shell/Lanterm.h"
#include "shell/WindowManager.h"
#include "table/DeskPanelSupport.h"
#include "table/MySFProxyModel.h"
#include "table/MyStandardTableModel.h"
#include "table/TableHeader.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace LOZ_SC_Space {

// This id selects the grid instead of the table view in buildPage and refreshPage, and tells late
// summary signals apart from those for the record tables.
const QString IntegratedInfoWid::kSummaryColumnSetId = QStringLiteral("THCreditReqAssetSummary");

namespace {

// Has to agree with the length of the name list and with the three ranges in buildSummary: 14 + 8
// + 10 = 32.
constexpr int kSummaryFields = 32;
constexpr int kRefreshLockMs = 5000;

// Names the translation context explicitly, because the free helper functions below have no tr()
// of the widget class.
QString formText(const char *text) { return QCoreApplication::translate("IntegratedInfoWid", text); }

// Constructing the layout with the widget installs it there, so the widget owns it and the caller
// need not free it.
QHBoxLayout *bar(QWidget *w, int spacing)
{
    auto *l = new QHBoxLayout(w);
    l->setSpacing(spacing);
    l->setContentsMargins(0, 0, 0, 0);
    return l;
}

// A caption and its input, five pixels apart.
void addGroup(QHBoxLayout *into, QWidget *parent, const char *labelName, const char *caption, QWidget *input)
{
    auto *group = new QHBoxLayout;
    group->setSpacing(5);
    auto *label = new QLabel(formText(caption), parent);
    label->setObjectName(QLatin1String(labelName));
    group->addWidget(label);
    group->addWidget(input);
    into->addLayout(group);
}

QPushButton *fixedButton(const char *name, const char *text, QWidget *parent, int w)
{
    auto *b = new QPushButton(formText(text), parent);
    b->setObjectName(QLatin1String(name));
    b->setFixedSize(w, 23);
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return b;
}

} // namespace

// The window type is not used. The store pointer may be null, so the methods that read the store
// test it first.
IntegratedInfoWid::IntegratedInfoWid(int accountId, Subwin_Type, QWidget *parent)
    : ISubModuleWid(parent), udID(accountId), userData(UserDataManager::instance()->getUserData(accountId))
{
    // Each field id equals its index; buildSummary reads the ids from here, so this has to be
    // filled before the first page is built.
    for (int i = 0; i < kSummaryFields; ++i)
        fieldIds[i] = i;
    setupForm();
}

// The row copies are members and go before the QObject base destructor deletes the child model.
// Without the step below, the model would still point at freed copies in between.
IntegratedInfoWid::~IntegratedInfoWid()
{
    qDebug() << "~IntegratedInfoWid()";
    // The view may ask the model for rows while it goes: drop them first.
    if (tableModel)
        tableModel->setDataSource({});
}

void IntegratedInfoWid::setupForm()
{
    // The object names set throughout this method matter: connectSlotsByName and style sheets find
    // the widgets by them.
    setObjectName(QStringLiteral("IntegratedInfoWid"));
    resize(1108, 825);
    setWindowTitle(formText("信息查询"));
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    widget_ii_outline = new QWidget(this);
    widget_ii_outline->setObjectName(QStringLiteral("widget_ii_outline"));
    outer->addWidget(widget_ii_outline);
    auto *outline = bar(widget_ii_outline, 0);

    widget_ii_navigation = new QWidget(widget_ii_outline);
    widget_ii_navigation->setObjectName(QStringLiteral("widget_ii_navigation"));
    widget_ii_navigation->setFixedWidth(180);
    auto *nav = new QVBoxLayout(widget_ii_navigation);
    nav->setSpacing(6);
    {
        // Reads the style's default margins so that the left one can be kept while the others are
        // replaced; the same pattern returns for the areas below.
        int l, t, r, b;
        nav->getContentsMargins(&l, &t, &r, &b);
        nav->setContentsMargins(l, 5, 0, 9);
    }
    tableView_ii_navigation = new QTableView(widget_ii_navigation);
    tableView_ii_navigation->setObjectName(QStringLiteral("tableView_ii_navigation"));
    nav->addWidget(tableView_ii_navigation);
    outline->addWidget(widget_ii_navigation);

    widget_ii_content = new QWidget(widget_ii_outline);
    widget_ii_content->setObjectName(QStringLiteral("widget_ii_content"));
    auto *content = new QVBoxLayout(widget_ii_content);
    content->setSpacing(0);
    {
        int l, t, r, b;
        content->getContentsMargins(&l, &t, &r, &b);
        content->setContentsMargins(l, 5, r, b);
    }
    outline->addWidget(widget_ii_content);

    widget_ii_title = new QWidget(widget_ii_content);
    widget_ii_title->setObjectName(QStringLiteral("widget_ii_title"));
    auto *title = new QHBoxLayout(widget_ii_title);
    {
        int l, t, r, b;
        title->getContentsMargins(&l, &t, &r, &b);
        // Fixed side margins of 11, with the top and bottom left to the style.
        title->setContentsMargins(11, t, 11, b);
    }
    label_ii_title = new QLabel(formText("Title"), widget_ii_title);
    label_ii_title->setObjectName(QStringLiteral("label_ii_title"));
    title->addWidget(label_ii_title);
    title->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    content->addWidget(widget_ii_title);

    widget_ii_toolbar = new QWidget(widget_ii_content);
    widget_ii_toolbar->setObjectName(QStringLiteral("widget_ii_toolbar"));
    auto *toolbar = new QVBoxLayout(widget_ii_toolbar);
    toolbar->setSpacing(6);
    {
        int l, t, r, b;
        toolbar->getContentsMargins(&l, &t, &r, &b);
        toolbar->setContentsMargins(l, 5, r, 5);
    }
    content->addWidget(widget_ii_toolbar);

    widget_ii_toolbar_creditdebt = new QWidget(widget_ii_toolbar);
    widget_ii_toolbar_creditdebt->setObjectName(QStringLiteral("widget_ii_toolbar_creditdebt"));
    auto *debtBar = bar(widget_ii_toolbar_creditdebt, 10);
    lineEdit_ii_toolbar_creditdebt_securityID = new QLineEdit(widget_ii_toolbar_creditdebt);
    lineEdit_ii_toolbar_creditdebt_securityID->setObjectName(QStringLiteral("lineEdit_ii_toolbar_creditdebt_securityID"));
    lineEdit_ii_toolbar_creditdebt_securityID->setMaximumWidth(80);
    lineEdit_ii_toolbar_creditdebt_securityID->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    addGroup(debtBar, widget_ii_toolbar_creditdebt, "label_ii_toolbar_creditdebt_securityID", "证券代码",
             lineEdit_ii_toolbar_creditdebt_securityID);
    comboBox_ii_toolbar_creditdebt_type = new QComboBox(widget_ii_toolbar_creditdebt);
    comboBox_ii_toolbar_creditdebt_type->setObjectName(QStringLiteral("comboBox_ii_toolbar_creditdebt_type"));
    addGroup(debtBar, widget_ii_toolbar_creditdebt, "label_ii_toolbar_creditdebt_type", "负债类型",
             comboBox_ii_toolbar_creditdebt_type);
    comboBox_ii_toolbar_creditdebt_quota = new QComboBox(widget_ii_toolbar_creditdebt);
    comboBox_ii_toolbar_creditdebt_quota->setObjectName(QStringLiteral("comboBox_ii_toolbar_creditdebt_quota"));
    addGroup(debtBar, widget_ii_toolbar_creditdebt, "label_ii_toolbar_creditdebt_quota", "头寸类型",
             comboBox_ii_toolbar_creditdebt_quota);
    comboBox_ii_toolbar_creditdebt_status = new QComboBox(widget_ii_toolbar_creditdebt);
    comboBox_ii_toolbar_creditdebt_status->setObjectName(QStringLiteral("comboBox_ii_toolbar_creditdebt_status"));
    addGroup(debtBar, widget_ii_toolbar_creditdebt, "label_ii_toolbar_creditdebt_status", "负债状态",
             comboBox_ii_toolbar_creditdebt_status);
    // The expanding spacer takes the spare width, which keeps the filter groups together at the
    // left.
    debtBar->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    toolbar->addWidget(widget_ii_toolbar_creditdebt);

    widget_ii_toolbar_broker = new QWidget(widget_ii_toolbar);
    widget_ii_toolbar_broker->setObjectName(QStringLiteral("widget_ii_toolbar_broker"));
    auto *brokerBar = bar(widget_ii_toolbar_broker, 10);
    lineEdit_ii_toolbar_broker_securityID = new QLineEdit(widget_ii_toolbar_broker);
    lineEdit_ii_toolbar_broker_securityID->setObjectName(QStringLiteral("lineEdit_ii_toolbar_broker_securityID"));
    lineEdit_ii_toolbar_broker_securityID->setMaximumWidth(80);
    lineEdit_ii_toolbar_broker_securityID->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    addGroup(brokerBar, widget_ii_toolbar_broker, "label_ii_toolbar_broker_securityID", "证券代码",
             lineEdit_ii_toolbar_broker_securityID);
    comboBox_ii_toolbar_broker_type = new QComboBox(widget_ii_toolbar_broker);
    comboBox_ii_toolbar_broker_type->setObjectName(QStringLiteral("comboBox_ii_toolbar_broker_type"));
    addGroup(brokerBar, widget_ii_toolbar_broker, "label_ii_toolbar_broker_type", "标的类型",
             comboBox_ii_toolbar_broker_type);
    brokerBar->addItem(new QSpacerItem(459, 21, QSizePolicy::Expanding, QSizePolicy::Minimum));
    toolbar->addWidget(widget_ii_toolbar_broker);

    widget_ii_toolbar_btns = new QWidget(widget_ii_toolbar);
    widget_ii_toolbar_btns->setObjectName(QStringLiteral("widget_ii_toolbar_btns"));
    auto *buttons = bar(widget_ii_toolbar_btns, 10);
    pushButton_ii_toolbar_refresh = fixedButton("pushButton_ii_toolbar_refresh", "刷 新", widget_ii_toolbar_btns, 70);
    pushButton_ii_toolbar_export = fixedButton("pushButton_ii_toolbar_export", "导 出", widget_ii_toolbar_btns, 70);
    pushButton_ii_toolbar_qryHistoryCreditDebt =
        fixedButton("pushButton_ii_toolbar_qryHistoryCreditDebt", "查询历史负债", widget_ii_toolbar_btns, 100);
    buttons->addWidget(pushButton_ii_toolbar_refresh);
    buttons->addWidget(pushButton_ii_toolbar_export);
    // Stands between the buttons, so the history button moves to the right edge.
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttons->addWidget(pushButton_ii_toolbar_qryHistoryCreditDebt);
    toolbar->addWidget(widget_ii_toolbar_btns);

    widget_ii_table = new QWidget(widget_ii_content);
    widget_ii_table->setObjectName(QStringLiteral("widget_ii_table"));
    auto *table = new QVBoxLayout(widget_ii_table);
    table->setSpacing(0);
    {
        int l, t, r, b;
        table->getContentsMargins(&l, &t, &r, &b);
        table->setContentsMargins(l, 0, r, 0);
    }
    // The table view and the grid share one layout; the navigation slot shows one and hides the
    // other.
    tableView_ii_all = new QTableView(widget_ii_table);
    tableView_ii_all->setObjectName(QStringLiteral("tableView_ii_all"));
    tableWidget_ii_all = new QTableWidget(widget_ii_table);
    tableWidget_ii_all->setObjectName(QStringLiteral("tableWidget_ii_all"));
    table->addWidget(tableView_ii_all);
    table->addWidget(tableWidget_ii_all);
    content->addWidget(widget_ii_table);

    // Connects slots named on_object_signal to the children made above, such as
    // on_pushButton_ii_toolbar_refresh_clicked. It has to come last, since it finds only children
    // that exist and already have their names.
    QMetaObject::connectSlotsByName(this);
}

// The order matters: initNavigation opens the first page at once, which resets the filter boxes
// and looks up the column sets, so both must be ready. The store's signals are connected after
// that, when there is a page for them to refresh.
void IntegratedInfoWid::initContent()
{
    initFilterBoxes();
    initTables();
    initNavigation();
    initConnections();
}

void IntegratedInfoWid::reactivated() {}

void IntegratedInfoWid::setScaleFactor(int factor)
{
    // A factor of 0 or less would become the divisor of the next call.
    if (factor <= 0)
        return;
    DeskPanel::scheduleFontScale(this, &m_scaleFactor, factor);
}

bool IntegratedInfoWid::eventFilter(QObject *watched, QEvent *event)
{
    // The cast also accepts classes derived from QComboBox; the comparison by class name limits
    // the styling to plain boxes.
    if (auto *box = qobject_cast<QComboBox *>(watched))
        if (qstrcmp(watched->metaObject()->className(), "QComboBox") == 0)
            Util::setCustomComboBoxStyleSheet(event->type(), box);
    // The event is never swallowed, so the box handles it as usual.
    return false;
}

// Takes a page id, not a navigation row. An unknown id gives an empty title.
QString IntegratedInfoWid::pageName(int pageId) const
{
    switch (pageId) {
    case 0:
        return tr("信用资产明细");
    case 1:
        return tr("信用负债记录");
    case 2:
        return tr("标的证券清单");
    case 3:
        return tr("两融利率费率");
    default:
        return QString();
    }
}

// ---------------------------------------------------------------- navigation

void IntegratedInfoWid::initNavigation()
{
    // Entry n belongs to entry n of pageIds: the navigation slot uses one row number for both
    // lists, so a change in one order needs the same change in the other.
    columnSetIds = QStringList{kSummaryColumnSetId, QStringLiteral("THCreditReqCreditDebt"),
                    QStringLiteral("THCreditReqBrokerSecurity"), QStringLiteral("THCreditReqInterestRate")};
    navigationModel = new QStandardItemModel(this);
    navigationModel->setHorizontalHeaderItem(0, new QStandardItem(QStringLiteral("综合查询")));
    for (int id : qAsConst(pageIds)) {
        auto *item = new QStandardItem(pageName(id));
        item->setTextAlignment(Qt::AlignCenter);
        navigationModel->appendRow(item);
    }
    QTableView *v = tableView_ii_navigation;
    v->setModel(navigationModel);
    v->horizontalHeader()->setObjectName(QStringLiteral("integratedinfowid_list_hHeader"));
    v->horizontalHeader()->setFixedHeight(25);
    v->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    v->verticalHeader()->setDefaultSectionSize(25);
    v->verticalHeader()->hide();
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setFocus(Qt::OtherFocusReason);
    const QModelIndex first = navigationModel->index(0, 0);
    // Set before the connection below, so this first selection does not reach the slot by signal;
    // the direct call at the end opens the page exactly once.
    v->setCurrentIndex(first);
    // setModel gave the view a new selection model, so the connection has to come after it.
    connect(v->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &IntegratedInfoWid::slot_IntegratedInfo_navigation_rowChanged);
    slot_IntegratedInfo_navigation_rowChanged(first, first);
}

// Goes through the list's current index, so the highlighted row and the shown page cannot differ.
// A row outside the list gives an invalid index, whose row of -1 the slot rejects.
void IntegratedInfoWid::showPage(int row)
{
    tableView_ii_navigation->setCurrentIndex(navigationModel->index(row, 0));
}

// Without a store there is nothing to listen to; the pages can still be opened, but remain without
// data.
void IntegratedInfoWid::initConnections()
{
    if (!userData)
        return;
    connect(userData, &UserData::signal_TDdatacleared, this, &IntegratedInfoWid::slot_TDdatacleared);
    connect(userData, &UserData::signal_updateInvestorRealTimeCreditInfo, this,
            &IntegratedInfoWid::slot_updateInvestorRealTimeCreditInfo);
    connect(userData, &UserData::signal_RspQryInvestorCreditInfoFinished, this,
            &IntegratedInfoWid::slot_RspQryInvestorCreditInfoFinished);
    connect(userData, &UserData::signal_RspQryInvestorFinished, this, &IntegratedInfoWid::slot_RspQryInvestorFinished);
    connect(userData, &UserData::signal_RspQryCreditDebtFinished, this,
            &IntegratedInfoWid::slot_RspQryCreditDebtFinished);
    connect(userData, &UserData::signal_RspQryBrokerCreditSecurityFinished, this,
            &IntegratedInfoWid::slot_RspQryBrokerCreditSecurityFinished);
    connect(userData, &UserData::signal_RspQryInvestorCreditInterestRateFinished, this,
            &IntegratedInfoWid::slot_RspQryInvestorCreditInterestRateFinished);
}

void IntegratedInfoWid::slot_IntegratedInfo_navigation_rowChanged(QModelIndex cur, QModelIndex)
{
    // An invalid index has row -1, as when the list has no current row.
    const int row = cur.row();
    if (row < 0 || row >= pageIds.size())
        return;
    nCurrentPage = pageIds.at(row);
    label_ii_title->setText(pageName(nCurrentPage));
    // Comes before buildPage makes a new proxy for a table page; otherwise the boxes would still
    // show a choice from the last visit that the new proxy was never told about.
    resetFilters();
    tableWidget_ii_all->setVisible(nCurrentPage == 0);
    tableView_ii_all->setVisible(nCurrentPage != 0);
    widget_ii_toolbar_creditdebt->setVisible(nCurrentPage == 1);
    widget_ii_toolbar_broker->setVisible(nCurrentPage == 2);
    pushButton_ii_toolbar_qryHistoryCreditDebt->setVisible(nCurrentPage == 1);
    widget_ii_toolbar_btns->setVisible(true);
    // Has to run before refreshPage, which compares its argument with the current column set id
    // that is set here.
    buildPage(columnSetIds.at(row));
    refreshPage(columnSetIds.at(row));
    tableView_ii_all->scrollToTop();
    // The page first shows what the store holds already; if the store still needs its debt
    // records, they are requested now and the finished signal fills the table again.
    if (nCurrentPage == 1 && userData && userData->getIsNeedQryCreditDebt())
        userData->reqQryCreditDebt();
}

void IntegratedInfoWid::buildPage(const QString &columnSetId)
{
    if (columnSetId == kSummaryColumnSetId)
        buildSummary();
    else
        buildTable(columnSetId);
}

void IntegratedInfoWid::refreshPage(const QString &columnSetId)
{
    // An answer may arrive after the user has moved on. If the debt table is open when a summary
    // signal comes in, the ids differ and nothing is redrawn.
    if (columnSetId != strCurrentColumnSetId)
        return;
    if (columnSetId == kSummaryColumnSetId)
        refreshSummary();
    else
        refreshTable(columnSetId);
}

// ---------------------------------------------------------------- toolbar

void IntegratedInfoWid::on_pushButton_ii_toolbar_refresh_clicked()
{
    // While the store is busy with its query of all securities no new request is sent, and the
    // button is not locked, so the user can try again at once.
    if (userData && userData->getQryingAllSecurity()) {
        WindowManager::instance()->popupMsgBoxInfo(tr("数据查询中，请稍后再试"), this, QString());
        return;
    }
    if (userData) {
        switch (nCurrentPage) {
        case 0:
            // The summary combines several records of the store, so the credit info, the investor
            // and the real-time figures are all requested.
            userData->reqQryInvestorCreditInfo();
            userData->reqQryCreditInvestor();
            userData->reqInquiryInvestorRealTimeCreditInfo();
            break;
        case 1:
            userData->reqQryCreditDebt();
            break;
        case 2:
            // The store frees its margin security records as the query
            // goes out; the rows are dropped first.
            emptyTable();
            userData->reqQryBrokerCreditSecurity();
            break;
        default:
            break;
        }
    }
    pushButton_ii_toolbar_refresh->setEnabled(false);
    // The button opens again after five seconds, whether an answer has come or not. With this
    // widget as the timer's context, the call is dropped if the widget is destroyed first.
    QTimer::singleShot(kRefreshLockMs, this, [this] { pushButton_ii_toolbar_refresh->setEnabled(true); });
}

// The summary is exported as the grid stands, without a heading row. The record tables get their
// captions as the first row and are read through the proxy, so the output follows the current
// filter and sort order.
QVector<QStringList> IntegratedInfoWid::exportRows() const
{
    QVector<QStringList> rows;
    if (nCurrentPage == 0) {
        for (int r = 0; r < tableWidget_ii_all->rowCount(); ++r) {
            QStringList fields;
            for (int c = 0; c < tableWidget_ii_all->columnCount(); ++c) {
                const QTableWidgetItem *item = tableWidget_ii_all->item(r, c);
                // Gap columns and the unused cells below the shorter groups have no item and give
                // empty text.
                fields << (item ? item->text() : QString());
            }
            rows << fields;
        }
        return rows;
    }
    const QAbstractItemModel *model = tableView_ii_all->model();
    if (!model)
        return rows;
    // The last section is the hidden key column and is left out: with 11 sections, columns 0 to 9
    // are written.
    const int n = tableView_ii_all->horizontalHeader()->count();
    QStringList header;
    for (int c = 0; c < n - 1; ++c)
        header << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    rows << header;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList fields;
        // Cells are read by the role after UserRole, not by the display role, so the written text
        // can differ from what the table shows.
        for (int c = 0; c < n - 1; ++c)
            fields << model->data(model->index(r, c), Qt::UserRole + 1).toString();
        rows << fields;
    }
    return rows;
}

void IntegratedInfoWid::on_pushButton_ii_toolbar_export_clicked()
{
    QVector<QStringList> rows = exportRows();
    WindowManager::instance()->exportToFile(pageName(nCurrentPage), rows, this);
}

void IntegratedInfoWid::on_pushButton_ii_toolbar_qryHistoryCreditDebt_clicked()
{
    if (Lanterm *main = WindowManager::instance()->getCurrentMainWindow())
        main->OpenHistorCreditDebtWid();
}

// ---------------------------------------------------------------- summary grid

QString IntegratedInfoWid::summaryFieldName(int fieldId) const
{
    // The field id is the index into this list, so the order must match the ids in refreshSummary.
    // Entry 14 starts the financing block and entry 22 the securities lending block.
    static const char *const names[kSummaryFields] = {
        "维持担保比例", "可用资金", "可用保证金", "套餐类型", "剩余流动性额度", "上日结存", "当日入金总额",
        "当日出金总额", "证券市值", "担保品市值", "总资产", "总负债", "总利息/费用", "净资产",
        "融资额度上限", "融资负债", "融资未成交金额", "融资冻结保证金", "融资占用保证金", "融资利息",
        "融资盈亏未折算", "融资盈亏折算后", "融券额度上限", "融券卖出金额", "融券金额可用", "融券负债市值",
        "融券未成交负债", "融券冻结保证金", "融券占用保证金", "融券费用", "融券盈亏未折算", "融券盈亏折算后"};
    return fieldId >= 0 && fieldId < kSummaryFields ? tr(names[fieldId]) : QString();
}

// Lays out the grid with names and placeholders; refreshSummary supplies the figures later through
// valueCells.
void IntegratedInfoWid::buildSummary()
{
    strCurrentColumnSetId = kSummaryColumnSetId;
    summaryGroups.clear();
    valueCells.clear();
    // Both ends are included, so 14 to 21 gives eight fields.
    const auto group = [this](int from, int to) {
        QVector<int> g;
        for (int id = from; id <= to; ++id)
            g << fieldIds[id];
        return g;
    };
    summaryGroups = {group(0, 13), group(14, 21), group(22, 31)};
    QTableWidget *grid = tableWidget_ii_all;
    // Deletes the old items too. valueCells stores positions instead of item pointers, so nothing
    // in it refers to a deleted item.
    grid->clear();
    int rows = 0;
    for (const QVector<int> &g : qAsConst(summaryGroups))
        rows = std::max(rows, g.size());
    // Each group takes a name and a value column, with a gap between groups and none after the
    // last: three groups give 3 * 3 - 1 = 8 columns. The longest group sets 14 rows.
    grid->setColumnCount(3 * summaryGroups.size() - 1);
    grid->setRowCount(rows);
    grid->horizontalHeader()->setDefaultSectionSize(100);
    grid->verticalHeader()->setDefaultSectionSize(30);
    // Columns 2 and 5 are the gaps and are half as wide as the others.
    for (int c = 0; c < grid->columnCount(); ++c)
        grid->setColumnWidth(c, c % 3 == 2 ? 50 : 100);
    for (int g = 0; g < summaryGroups.size(); ++g) {
        for (int k = 0; k < summaryGroups[g].size(); ++k) {
            const int id = summaryGroups[g][k];
            grid->setItem(k, 3 * g, new QTableWidgetItem(summaryFieldName(id)));
            // The dash stays until a record with this field has arrived.
            auto *value = new QTableWidgetItem(QStringLiteral("-"));
            value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(k, 3 * g + 1, value);
            // Field 22 is the first of the third group, so its name is at row 0, column 6, and its
            // value at row 0, column 7.
            valueCells.insert(id, qMakePair(k, 3 * g + 1));
        }
    }
}

void IntegratedInfoWid::setSummaryValue(int fieldId, double value)
{
    // Fixed notation with two decimals: 1234.5 becomes 1234.50, and large amounts do not turn to
    // exponents.
    setSummaryValue(fieldId, QString::number(value, 'f', 2));
}

void IntegratedInfoWid::setSummaryValue(int fieldId, const QString &text)
{
    const auto it = valueCells.constFind(fieldId);
    // A field that is not in the grid is skipped, which also covers a call before the grid has
    // been built.
    if (it == valueCells.constEnd())
        return;
    const int row = it->first, col = it->second;
    if (row < 0 || row >= tableWidget_ii_all->rowCount() || col < 0 || col >= tableWidget_ii_all->columnCount())
        return;
    if (QTableWidgetItem *item = tableWidget_ii_all->item(row, col))
        item->setText(text);
}

// Fills the cells from up to four store records, each of which may still be missing. The cells of
// a missing record keep what they show, either a dash or the last figure.
void IntegratedInfoWid::refreshSummary()
{
    if (!userData)
        return;
    if (const auto *ci = userData->getCreditInvestorCreditInfo()) {
        setSummaryValue(14, ci->CashQuota);
        setSummaryValue(19, ci->CreditBuyInterestFee);
        setSummaryValue(22, ci->StockQuota);
        setSummaryValue(29, ci->CreditSellInterestFee);
    }
    if (const auto *rt = userData->getCreditRealTimeInvestorCreditInfo()) {
        // The record holds a ratio, the grid shows a percentage: 1.5 becomes 150.00%.
        setSummaryValue(0, QString::number(rt->MaintenanceRatio * 100, 'f', 2) + QStringLiteral("%"));
        // Pairs each field id with its amount. Ids 0, 3, 14, 19, 22, 24 and 29 are missing on
        // purpose here, as they are set from other records or in another format.
        const std::pair<int, double> values[] = {
            {1, rt->UsefulMoney},          {2, rt->MarginAvailable},          {4, rt->RemainCirculateAsset},
            {5, rt->PreDeposit},           {6, rt->Deposit},                  {7, rt->Withdraw},
            {8, rt->SecurityMarketValue},  {9, rt->CollateralValue},          {10, rt->TotalAsset},
            {11, rt->TotalDebt},           {12, rt->InterestFee},             {13, rt->NetAsset},
            {15, rt->FinancingDebt},       {16, rt->CreditBuyUntradeDebt},    {17, rt->CreditBuyFrozenMargin},
            {18, rt->CreditBuyMargin},     {20, rt->CreditBuyProfit},         {21, rt->ConvertedCreditBuyProfit},
            {23, rt->CreditSellMoney},     {25, rt->ShortSellingDebt},        {26, rt->CreditSellUntradeDebt},
            {27, rt->CreditSellFrozenMargin}, {28, rt->CreditSellMargin},     {30, rt->CreditSellProfit},
            {31, rt->ConvertedCreditSellProfit}};
        for (const auto &v : values)
            setSummaryValue(v.first, v.second);
    }
    // The plan type travels in the credit info record of this platform; it
    // is shown once the investor record has arrived too.
    if (userData->getCreditInvestor()) {
        if (const auto *ci = userData->getCreditInvestorCreditInfo())
            setSummaryValue(3, Util::ParseCreditPlanType(ci->PlanType));
    }
    // The getter returns an untyped pointer, so the compiler cannot check this cast; it relies on
    // the store holding the credit type. With 1000 sold and 300 frozen the field shows 700.00.
    if (const auto *ta = static_cast<const MIRUCREDITAPI::CMIRUMkplTradingAccountField *>(userData->vGetTradingAccount()))
        setSummaryValue(24, ta->CreditSellAmount - ta->CreditSellFrozenAmount);
}

// This slot and the next two serve different records but redraw the whole summary, since
// refreshSummary reads whatever the store holds at that moment.
void IntegratedInfoWid::slot_updateInvestorRealTimeCreditInfo() { refreshPage(kSummaryColumnSetId); }

void IntegratedInfoWid::slot_RspQryInvestorCreditInfoFinished(int) { refreshPage(kSummaryColumnSetId); }

void IntegratedInfoWid::slot_RspQryInvestorFinished(int) { refreshPage(kSummaryColumnSetId); }

// ---------------------------------------------------------------- record tables

void IntegratedInfoWid::initFilterBoxes()
{
    // A filter box with its entries, each a caption and the number handed to the proxy when that
    // entry is chosen. The number 0 goes with the entry for no restriction.
    struct Box
    {
        QComboBox *box;
        QVector<QPair<const char *, int>> items;
    };
    const Box boxes[] = {
        {comboBox_ii_toolbar_creditdebt_type, {{"全部", 0}, {"融资", 48}, {"融券", 49}}},
        {comboBox_ii_toolbar_creditdebt_quota, {{"全部", 0}, {"普通", 48}, {"专项", 49}}},
        {comboBox_ii_toolbar_creditdebt_status, {{"全部", 0}, {"未了结", 48}, {"已了结", 49}}},
        {comboBox_ii_toolbar_broker_type, {{"全部", 0}, {"担保品", 1}, {"融资标的", 2}, {"融券标的", 3}}},
    };
    for (const Box &b : boxes) {
        b.box->clear();
        for (const auto &item : b.items)
            b.box->addItem(tr(item.first), item.second);
        // The box takes ownership of the view it is given.
        b.box->setView(new QListView(this));
        // Sends the box's events through eventFilter above, which applies the combo box style.
        b.box->installEventFilter(this);
    }
    // Runs before the handlers are connected, so this first reset triggers none of them.
    resetFilters();
    // The handlers read the proxy pointer when the signal comes rather than capturing it, because
    // buildTable replaces the proxy on each visit. Before the page's first visit it is null and
    // the input has no effect.
    connect(lineEdit_ii_toolbar_creditdebt_securityID, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (debtProxy)
            debtProxy->setFilterSecurityID(text);
    });
    // One connector for three boxes; the member pointer selects the proxy setter. Box and setter
    // are captured by value, since these parameters are gone by the time a signal arrives.
    const auto debtFilter = [this](QComboBox *box, void (MySFProxyModelCreditDebt::*set)(int)) {
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this, box, set](int) {
            if (debtProxy)
                (debtProxy->*set)(box->currentData(Qt::UserRole).toInt());
        });
    };
    debtFilter(comboBox_ii_toolbar_creditdebt_type, &MySFProxyModelCreditDebt::setFilterCreditType);
    debtFilter(comboBox_ii_toolbar_creditdebt_quota, &MySFProxyModelCreditDebt::setFilterQuotaType);
    debtFilter(comboBox_ii_toolbar_creditdebt_status, &MySFProxyModelCreditDebt::setFilterStatusType);
    connect(lineEdit_ii_toolbar_broker_securityID, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (brokerProxy)
            brokerProxy->setFilterSecurityID(text);
    });
    connect(comboBox_ii_toolbar_broker_type, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int) {
        if (brokerProxy)
            brokerProxy->setFilterBrokerType(comboBox_ii_toolbar_broker_type->currentData(Qt::UserRole).toInt());
    });
}

// Each change runs the handlers above, so a proxy that exists is reset along with its box. A box
// already at entry 0 emits nothing.
void IntegratedInfoWid::resetFilters()
{
    lineEdit_ii_toolbar_creditdebt_securityID->clear();
    comboBox_ii_toolbar_creditdebt_type->setCurrentIndex(0);
    comboBox_ii_toolbar_creditdebt_quota->setCurrentIndex(0);
    comboBox_ii_toolbar_creditdebt_status->setCurrentIndex(0);
    lineEdit_ii_toolbar_broker_securityID->clear();
    comboBox_ii_toolbar_broker_type->setCurrentIndex(0);
}

void IntegratedInfoWid::initTables()
{
    // Requested before the first page is built, because buildTable merely looks column sets up by
    // id and shows no data columns when it finds none.
    for (const char *id : {"THCreditReqCreditDebt", "THCreditReqBrokerSecurity", "THCreditReqInterestRate"})
        DeskPanel::sharedTableHeader(QString::fromLatin1(id), userData);
    QTableView *v = tableView_ii_all;
    v->horizontalHeader()->setObjectName(QStringLiteral("integratedinfowid_all_hHeader"));
    v->horizontalHeader()->setFixedHeight(25);
    v->horizontalHeader()->setHighlightSections(false);
    v->verticalHeader()->setObjectName(QStringLiteral("integratedinfowid_all_vHeader"));
    v->verticalHeader()->setDefaultSectionSize(18);
    v->setFocusPolicy(Qt::NoFocus);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setMouseTracking(true);
    v->setAlternatingRowColors(false);
    v->setContextMenuPolicy(Qt::CustomContextMenu);
    v->setSortingEnabled(true);
    connect(v->horizontalHeader(), &QHeaderView::sectionClicked, this, &IntegratedInfoWid::slot_headersectionClicked);
    // The width goes into the column's own property, from which refreshTable sets it again after
    // each refill. The bound check leaves out the hidden key column, which has no property.
    DeskPanel::recordUserColumnWidths(v, [this](int column, int width) {
        if (column >= 0 && column < shownColumns.size())
            shownColumns.at(column)->width = width;
    });

    QTableWidget *grid = tableWidget_ii_all;
    grid->setRowCount(0);
    grid->setColumnCount(0);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setFixedHeight(25);
    grid->verticalHeader()->setDefaultSectionSize(18);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Sorting would move the items away from the positions noted in valueCells.
    grid->setSortingEnabled(false);
}

// Points the shared model and a fresh proxy at the column set, without loading rows; refreshTable
// does that next.
void IntegratedInfoWid::buildTable(const QString &columnSetId)
{
    // Set first, as it marks this page as current for refreshPage and for the sort memory.
    strCurrentColumnSetId = columnSetId;
    currentHeader = WindowManager::instance()->tableHeaders.value(columnSetId);
    shownColumns = currentHeader ? currentHeader->getShowColumns() : QList<ColProperty *>();
    if (tableModel) {
        // The last page's rows belong to another column set.
        tableModel->setDataSource({});
        tableModel->resetDataSource();
        tableModel->setTableName(columnSetId);
    } else {
        // Made on the first visit to a table page and reused afterwards; the widget owns it as its
        // parent.
        tableModel = new MyStandardTableModel(columnSetId, udID, this);
    }
    QStringList names;
    QList<int> alignments;
    DeskPanel::columnCaptions(shownColumns, tr("LastHiddenColumn"), &names, &alignments);
    tableModel->setHorizontalHeaderList(names);
    tableModel->setHeader(currentHeader, shownColumns);
    tableModel->setAlignment(alignments);

    MySFProxyModel *proxy = nullptr;
    if (columnSetId == QLatin1String("THCreditReqCreditDebt")) {
        // Each visit starts with a new proxy, so no filter setting survives from the last one. On
        // the first visit the pointer is null and the delete does nothing.
        delete debtProxy;
        proxy = debtProxy = new MySFProxyModelCreditDebt(this);
    } else if (columnSetId == QLatin1String("THCreditReqBrokerSecurity")) {
        delete brokerProxy;
        proxy = brokerProxy = new MySFProxyModelBrokerSecurity(this);
    } else {
        delete rateProxy;
        proxy = rateProxy = new MySFProxyModel(this);
    }
    proxy->setSourceModel(tableModel);
    tableView_ii_all->setModel(proxy);
    // Sorting uses the raw column values rather than the shown text, which would put 100 before
    // 20.
    proxy->setSortRole(Qt::UserRole);
    proxy->setListColProperty(shownColumns);

    QHeaderView *h = tableView_ii_all->horizontalHeader();
    h->setDefaultAlignment(Qt::AlignCenter);
    h->setStretchLastSection(false);
    // The hidden column's number changes with the page: after a table with 8 shown columns section
    // 8 was hidden, but in one with 12 it is a data column and has to be visible again.
    for (int c = 0; c < shownColumns.size(); ++c)
        tableView_ii_all->setColumnHidden(c, false);
    tableView_ii_all->setColumnHidden(shownColumns.size(), true);
}

// The model lets go of its rows before the vectors are cleared, because those rows are pointers
// into the vectors.
void IntegratedInfoWid::emptyTable()
{
    if (!tableModel)
        return;
    tableModel->setDataSource({});
    tableModel->resetDataSource();
    debtCopies.clear();
    brokerCopies.clear();
    rateCopies.clear();
}

// Copies the store's records and shows the copies, so the table does not depend on how long the
// store keeps its own. An empty store gives an empty table.
void IntegratedInfoWid::refreshTable(const QString &columnSetId)
{
    if (!tableModel || !userData)
        return;
    QList<std::any> rows;
    // New copies first: the model still points at the old ones until the
    // new rows are in.
    std::vector<MIRUCREDITAPI::CMIRUMkplCreditDebtField> debts;
    std::vector<MIRUCREDITAPI::CMIRUMkplBrokerCreditSecurityField> brokers;
    std::vector<MIRUCREDITAPI::CMIRUMkplInvestorCreditInterestRateField> rates;
    if (columnSetId == QLatin1String("THCreditReqCreditDebt")) {
        const CreditDebtMap &map = userData->getCreditDebt();
        debts.reserve(size_t(map.size()));
        for (const auto *r : map)
            if (r)
                debts.push_back(*r);
        // Addresses are taken in a second loop, once the vector has its final size; growth during
        // the first loop could have moved the elements.
        for (auto &r : debts)
            rows << std::any(&r);
    } else if (columnSetId == QLatin1String("THCreditReqBrokerSecurity")) {
        const CreditBrokerSecurityMap &map = userData->getCreditBrokerSecurity();
        brokers.reserve(size_t(map.size()));
        for (const auto *r : map)
            if (r)
                brokers.push_back(*r);
        for (auto &r : brokers)
            rows << std::any(&r);
    } else if (const auto *rate = userData->getCreditInterestRate()) {
        rates.push_back(*rate);
        // The rate page has one row at most, and none while the store has no rate record.
        rows << std::any(&rates.front());
    }
    // Until the user has clicked a heading on this page, the rows are ordered by the hidden last
    // column.
    int sortColumn = tableModel->columnCount() - 1;
    Qt::SortOrder order = Qt::AscendingOrder;
    const auto memory = sortMemory.constFind(columnSetId);
    if (memory != sortMemory.constEnd() && memory->first >= 0) {
        sortColumn = memory->first;
        order = memory->second;
    }
    tableModel->setDataSource(rows);
    tableModel->resetDataSource();
    // Swapping vectors exchanges their buffers without moving elements, so the pointers just given
    // to the model stay valid. The old copies are now in the locals and are freed on return, when
    // the model no longer refers to them.
    debtCopies.swap(debts);
    brokerCopies.swap(brokers);
    rateCopies.swap(rates);
    // Sorts after the rows are in. It does not emit sectionClicked, so the default order is not
    // recorded as a choice of the user.
    tableView_ii_all->sortByColumn(sortColumn, order);
    // Hiding and widths are applied again after each refill, since the model has just been reset.
    tableView_ii_all->setColumnHidden(tableModel->columnCount() - 1, true);
    for (int c = 0; c < shownColumns.size(); ++c)
        tableView_ii_all->setColumnWidth(c, shownColumns.at(c)->width);
}

// Acts only while the debt table is the current page. Otherwise the records wait in the store, and
// opening the page copies them from there.
void IntegratedInfoWid::slot_RspQryCreditDebtFinished(int)
{
    if (strCurrentColumnSetId == QLatin1String("THCreditReqCreditDebt"))
        refreshPage(strCurrentColumnSetId);
}

void IntegratedInfoWid::slot_RspQryBrokerCreditSecurityFinished(int)
{
    if (strCurrentColumnSetId == QLatin1String("THCreditReqBrokerSecurity"))
        refreshPage(strCurrentColumnSetId);
}

void IntegratedInfoWid::slot_RspQryInvestorCreditInterestRateFinished(int)
{
    if (strCurrentColumnSetId == QLatin1String("THCreditReqInterestRate"))
        refreshPage(strCurrentColumnSetId);
}

// Stores the column and direction under the current page's id, so each table gets its own order
// back after a refill or a return to it.
void IntegratedInfoWid::slot_headersectionClicked(int logicalIndex)
{
    if (logicalIndex >= 0)
        sortMemory.insert(strCurrentColumnSetId,
                          qMakePair(logicalIndex, tableView_ii_all->horizontalHeader()->sortIndicatorOrder()));
}

// The flag is not used. On the summary page nothing is redrawn, so the figures shown there stay
// until a summary signal arrives.
void IntegratedInfoWid::slot_TDdatacleared(bool)
{
    // The store has just freed its debt records, on the same trading day
    // too: the shown table page is redrawn from what it holds now.
    if (nCurrentPage >= 1 && nCurrentPage <= 3)
        refreshPage(strCurrentColumnSetId);
}

} // namespace LOZ_SC_Space
