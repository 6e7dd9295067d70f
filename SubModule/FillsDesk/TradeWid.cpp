/*
 * Builds the trades panel and runs the parts that do not depend on the account kind: toolbar,
 * filters, column widths, column chooser and export. The constructor creates the widgets alone;
 * initContent later sets the visibility flags, calls the vInit hooks of the subclass, creates the
 * proxy and delegate and connects the signals. After that, account signals and the toolbar slots
 * lead to the vUpdate hooks, which refill the summary and the totals row, while the detail table
 * is narrowed through the proxy's filters. Both modes share one table view, so isSummaryMode
 * decides which header and which filter path a slot uses.
 */
#include "TradeWid.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/TableHeaderIds.h"
#include "common/Util.h"
#include "shell/WindowManager.h"
#include "table/DeskPanelSupport.h"
#include "table/MyItemDelegate.h"
#include "table/MySFProxyModel.h"
#include "table/MyStandardTableModel.h"
#include "table/TableHeader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace LOZ_SC_Space {

namespace {

// The object name matters beyond debugging: style sheet selectors and connectSlotsByName find
// widgets by it, so a rename has to be made there too.
QWidget *namedWidget(const char *name, QWidget *parent)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

// A negative width leaves the label to its layout. The blank labels pass 5 or 10 with empty text
// and so act as fixed gaps.
QLabel *namedLabel(const char *name, const QString &text, QWidget *parent, int width = -1)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    if (width >= 0)
        l->setFixedWidth(width);
    return l;
}

// Rows and header are both 23 high and rows cannot be resized by the user. The selection argument
// is a QAbstractItemView::SelectionMode passed as int; selection works on whole rows, and cells
// are never editable.
void setupTable(QTableView *view, const char *hName, int selection)
{
    QHeaderView *h = view->horizontalHeader();
    h->setObjectName(QLatin1String(hName));
    h->setMinimumSectionSize(50);
    h->setFixedHeight(23);
    QHeaderView *v = view->verticalHeader();
    v->setSectionResizeMode(QHeaderView::Fixed);
    v->setDefaultSectionSize(23);
    v->setMinimumWidth(20);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setFocusPolicy(Qt::NoFocus);
    view->setSelectionMode(QAbstractItemView::SelectionMode(selection));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
}

} // namespace

// Virtual calls made here would not reach the subclass, so the constructor stops at the bare form
// and leaves the vInit hooks to initContent. Without user data apiType is 0 and the later code
// checks pUserData before using it.
TradeWid::TradeWid(int udID, Subwin_Type type, QWidget *parent) : ISubModuleWid(parent), udID(udID), subwinType(type)
{
    pUserData = UserDataManager::instance()->getUserData(udID);
    apiType = pUserData ? int(pUserData->getApiType()) : 0;
    buildForm();
}

TradeWid::~TradeWid()
{
    qDebug() << "~TradeWid()";
    // A view does not own its item delegate, and this one was created without a parent, so it has
    // to be deleted by hand.
    delete delegate;
    // Only a header made for this panel alone is deleted. Shared headers and one taken from a
    // strategy service stay in use by others and must survive the panel.
    if (ownsDetailHeader)
        delete detailHeader;
}

// Creates all widgets for every window kind, including those a kind does not show; initContent
// hides the surplus. That way the ui pointers are set from construction on and slots need no null
// checks for them.
void TradeWid::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("TradeWid"));
    resize(902, 691);
    setWindowTitle(QStringLiteral("TradeWid"));

    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_3"));
    outer->setSpacing(0);
    outer->setContentsMargins(3, 3, 3, 3);
    ui.outline = namedWidget("widget_tradewid_outline", this);
    outer->addWidget(ui.outline);
    auto *outlineLayout = new QVBoxLayout(ui.outline);
    outlineLayout->setObjectName(QStringLiteral("verticalLayout_outline"));
    outlineLayout->setSpacing(3);
    outlineLayout->setContentsMargins(0, 0, 0, 0);

    ui.topHalf = namedWidget("widget_tradewid_tophalf", ui.outline);
    auto *topLayout = new QVBoxLayout(ui.topHalf);
    topLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    topLayout->setSpacing(0);
    topLayout->setContentsMargins(0, 0, 0, 0);

    QWidget *toolbar = namedWidget("widget_tradewid_toolbar", ui.topHalf);
    auto *bar = new QHBoxLayout(toolbar);
    bar->setObjectName(QStringLiteral("horizontalLayout"));
    bar->setSpacing(8);
    bar->setContentsMargins(9, 3, 5, 3);
    ui.summaryMode = new QCheckBox(QStringLiteral("成交汇总模式"), toolbar);
    ui.summaryMode->setObjectName(QStringLiteral("checkBox_tradewid_summarymode"));
    bar->addWidget(ui.summaryMode);

    ui.strategyTypeBox = namedWidget("widget_tradewid_strategytype", toolbar);
    auto *typeLayout = new QHBoxLayout(ui.strategyTypeBox);
    typeLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    typeLayout->setSpacing(6);
    typeLayout->setContentsMargins(0, 0, 0, 0);
    typeLayout->addWidget(namedLabel("label_tradewid_strategytype", QStringLiteral("算法"), ui.strategyTypeBox));
    ui.strategyType = new QComboBox(ui.strategyTypeBox);
    ui.strategyType->setObjectName(QStringLiteral("comboBox_tradewid_strategytype"));
    typeLayout->addWidget(ui.strategyType);
    typeLayout->addWidget(namedLabel("label_tradewid_blank_2", QString(), ui.strategyTypeBox, 5));
    bar->addWidget(ui.strategyTypeBox);

    ui.strategyIDBox = namedWidget("widget_tradewid_strategyID", toolbar);
    auto *idLayout = new QHBoxLayout(ui.strategyIDBox);
    idLayout->setObjectName(QStringLiteral("horizontalLayout_3"));
    idLayout->setSpacing(6);
    idLayout->setContentsMargins(0, 0, 0, 0);
    ui.strategyIDLabel = namedLabel("label_tradewid_strategyID", QStringLiteral("策略号"), ui.strategyIDBox);
    idLayout->addWidget(ui.strategyIDLabel);
    ui.strategyID = new QLineEdit(ui.strategyIDBox);
    ui.strategyID->setObjectName(QStringLiteral("lineEdit_tradewid_strategyID"));
    ui.strategyID->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    ui.strategyID->setFixedWidth(50);
    idLayout->addWidget(ui.strategyID);
    idLayout->addWidget(namedLabel("label_tradewid_blank_3", QString(), ui.strategyIDBox, 5));
    bar->addWidget(ui.strategyIDBox);

    bar->addWidget(namedLabel("label_tradewid_commodityfilter", QStringLiteral("代码过滤"), toolbar));
    ui.commodityFilter = new QLineEdit(toolbar);
    ui.commodityFilter->setObjectName(QStringLiteral("lineEdit_tradewid_commodityfilter"));
    // Up to 100 wide, narrower when the pane is: the buttons after it stay whole.
    ui.commodityFilter->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    ui.commodityFilter->setMinimumWidth(40);
    ui.commodityFilter->setMaximumWidth(100);
    bar->addWidget(ui.commodityFilter);
    bar->addWidget(namedLabel("label_tradewid_blank", QString(), toolbar, 10));
    bar->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ui.setColumn = DeskPanel::toolBarButton(QStringLiteral("pushButton_tradewid_setcolumn"), QStringLiteral("栏位设定"),
                                            toolbar);
    ui.exportButton = DeskPanel::toolBarButton(QStringLiteral("pushButton_tradewid_export"), QStringLiteral("导   出"),
                                               toolbar);
    bar->addWidget(ui.setColumn);
    bar->addWidget(ui.exportButton);
    topLayout->addWidget(toolbar);

    ui.totalsBox = namedWidget("widget_tradewid_summary_all", ui.topHalf);
    // With a header of 23 and one row of 23 from setupTable, 20 pixels remain for the horizontal
    // scroll bar, which initContent keeps switched on, and the frame.
    ui.totalsBox->setFixedHeight(66);
    auto *totalsLayout = new QVBoxLayout(ui.totalsBox);
    totalsLayout->setObjectName(QStringLiteral("verticalLayout_4"));
    totalsLayout->setSpacing(0);
    totalsLayout->setContentsMargins(0, 0, 0, 0);
    ui.totals = new QTableView(ui.totalsBox);
    ui.totals->setObjectName(QStringLiteral("tableView_tradewid_summary_total2"));
    ui.totals->setFixedHeight(66);
    totalsLayout->addWidget(ui.totals);
    topLayout->addWidget(ui.totalsBox);
    outlineLayout->addWidget(ui.topHalf, 1);

    ui.detailBox = namedWidget("widget_tradewid_detail", ui.outline);
    auto *grid = new QGridLayout(ui.detailBox);
    grid->setObjectName(QStringLiteral("gridLayout_2"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    ui.detail = new QTableView(ui.detailBox);
    ui.detail->setObjectName(QStringLiteral("tableView_tradewid_tradedetail"));
    grid->addWidget(ui.detail, 0, 0);
    // Stretch 99999 against 1 for the top half gives practically all spare height to the detail
    // table, so the toolbar and totals keep close to their natural size.
    outlineLayout->addWidget(ui.detailBox, 99999);

    // Connects the on_<object name>_<signal> slots, here the column and export buttons, to the
    // children with those names. It must come after the children exist; the slot_ methods do not
    // match the pattern and are connected in initContent.
    QMetaObject::connectSlotsByName(this);
}

// Derives the visibility flags and texts from the window kind alone. Strategy, for example, gets
// the type and ID filters but no column button, totals or summary mode; GridOrder gets just the ID
// filter; TradeDetail gets the reverse, with no strategy filters. It has to run before the vInit
// hooks, which read these flags.
void TradeWid::applyWindowKind()
{
    const bool strategyKind = subwinType != Subwin_Type::TradeDetail;
    showSetColumn = !strategyKind;
    showSummaryTotal = !strategyKind;
    showSummaryMode = !strategyKind;
    showStrategyType = subwinType == Subwin_Type::Strategy;
    showStrategyID = strategyKind;
    switch (subwinType) {
    case Subwin_Type::TradeDetail:
        tradeTableTitle = QStringLiteral("当日成交");
        break;
    case Subwin_Type::Strategy:
        tradeTableTitle = QStringLiteral("算法成交");
        strategyIDLabel = QStringLiteral("策略号");
        // The number is the item data handed to the proxy as the type filter; -1 belongs to the
        // entry for all types.
        strategyTypeItems = {{QStringLiteral("全部"), -1}, {QStringLiteral("TWAP"), 1}, {QStringLiteral("POV"), 2}};
        break;
    case Subwin_Type::CompoundCondition:
        tradeTableTitle = QStringLiteral("组合条件单成交");
        strategyIDLabel = QStringLiteral("任务号");
        break;
    case Subwin_Type::ScheduledOrder:
        tradeTableTitle = QStringLiteral("定时单成交");
        strategyIDLabel = QStringLiteral("任务号");
        break;
    case Subwin_Type::GridOrder:
        tradeTableTitle = QStringLiteral("网格单成交");
        strategyIDLabel = QStringLiteral("策略号");
        break;
    case Subwin_Type::Iceberg:
        tradeTableTitle = QStringLiteral("冰山算法成交");
        strategyIDLabel = QStringLiteral("任务号");
        break;
    case Subwin_Type::TriggerOrder:
        tradeTableTitle = QStringLiteral("条件触发单成交");
        strategyIDLabel = QStringLiteral("任务号");
        break;
    default:
        break;
    }
}

// The order counts. The flags come first, then vInitTableHeader sets the table ids that the proxy,
// summary model and delegate are built with. vInitSummaryTotal may still clear showSummaryTotal,
// so it precedes the hiding of widgets. vInitTableView uses the proxy and delegate without
// checking them and therefore comes after both. Nothing guards against a second call, which would
// connect the signals twice.
void TradeWid::initContent()
{
    applyWindowKind();
    vInitTableHeader();
    vInitSummaryTotal();

    model = DeskPanel::windowSourceModel(pUserData, subwinType, true);
    proxy = new MySFProxyModelTodayTrade(this, detailTableId, apiType);
    vInitSummaryModel();

    setMouseTracking(true);
    ui.outline->installEventFilter(this);
    if (!showSetColumn)
        ui.setColumn->hide();
    if (!showStrategyID)
        ui.strategyIDBox->hide();
    if (!showStrategyType)
        ui.strategyTypeBox->hide();
    if (!showSummaryTotal)
        ui.totalsBox->hide();
    if (!showSummaryMode)
        ui.summaryMode->hide();

    // A subclass may have set its own delegate in its constructor; that one is kept.
    if (!delegate)
        delegate = new TradeItemDelegate(detailTableId, nullptr);

    setupTable(ui.totals, "tradewid_summary_total_hHeader", QAbstractItemView::NoSelection);
    ui.totals->verticalHeader()->hide();
    ui.totals->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setupTable(ui.detail, "tradewid_tradedetail_hHeader", QAbstractItemView::SingleSelection);
    ui.detail->verticalHeader()->setObjectName(QStringLiteral("tradewid_tradedetail_vHeader"));
    connect(ui.summaryMode, &QCheckBox::released, this, &TradeWid::slot_checkBox_tradewid_summarymode_released);
    connect(ui.commodityFilter, &QLineEdit::textChanged, this,
            &TradeWid::slot_lineEdit_tradewid_commodityfilter_textChanged);
    connect(ui.detail->horizontalHeader(), &QHeaderView::sectionResized, this,
            &TradeWid::slot_headerview_bottom_sectionResized);

    // The box is filled and set to its first entry before its signal is connected, so filling it
    // triggers no filter changes.
    if (showStrategyType) {
        ui.strategyType->clear();
        for (const auto &item : qAsConst(strategyTypeItems))
            ui.strategyType->addItem(QIcon(), item.first, item.second);
        ui.strategyType->setCurrentIndex(0);
        ui.strategyType->setView(new QListView(this));
        ui.strategyType->installEventFilter(this);
        connect(ui.strategyType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &TradeWid::slot_comboBox_tradewid_strategytype_currentIndexChanged);
    }
    if (showStrategyID) {
        ui.strategyIDLabel->setText(strategyIDLabel);
        ui.strategyID->clear();
        connect(ui.strategyID, &QLineEdit::textChanged, this, &TradeWid::slot_lineEdit_tradewid_strategyID_textChanged);
    }

    vInitTableView();

    // Connected last, so that an account update finds the models and the view in place.
    if (pUserData) {
        connect(pUserData, &UserData::signal_TDdatacleared, this, &TradeWid::slot_TDdatacleared);
        connect(pUserData, &UserData::signal_updateTrade, this, &TradeWid::slot_UpdateTrade);
    }
}

// Recomputes both results from the account's current data when the panel is shown again. Each call
// returns by itself if its part is not in use.
void TradeWid::reactivated()
{
    vUpdateTradeSummary();
    vUpdateSummaryTotal();
}

void TradeWid::setScaleFactor(int factor)
{
    DeskPanel::scheduleFontScale(this, &m_scaleFactor, factor);
}

bool TradeWid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui.outline)
        DeskPanel::outlineCursorEvent(this, event->type());
    else if (watched == ui.strategyType)
        Util::setCustomComboBoxStyleSheet(event->type(), ui.strategyType);
    // Returning false lets the event go on to the watched widget; the filter just observes it.
    return false;
}

// The check on showSummaryMode keeps strategy windows in detail mode whatever state their hidden
// box has.
bool TradeWid::isSummaryMode() const
{
    return showSummaryMode && ui.summaryMode->isChecked();
}

// Tells the two tables whose widths the resize slot records from all others. For other ids, and
// for every account kind except stock and credit, it returns false, and vInitTableView then hands
// the widths to keepOwnColumnWidths.
bool TradeWid::isOwnTradeTable(const QString &tableId) const
{
    switch (apiType) {
    case ApiType_Stock:
        return tableId == TableHeaderId_StockTradeDetail || tableId == TableHeaderId_StockTradeSummary;
    case ApiType_Credit:
        return tableId == TableHeaderId_CreditTradeDetail || tableId == TableHeaderId_CreditTradeSummary;
    default:
        return false;
    }
}

void TradeWid::slot_UpdateTrade()
{
    vUpdateTrade();
}

// A clear within the same trading day changes nothing here; on a new day the summary and totals
// are rebuilt from what the account then holds.
void TradeWid::slot_TDdatacleared(bool isSameTradingDay)
{
    if (isSameTradingDay)
        return;
    vUpdateTradeSummary();
    vUpdateSummaryTotal();
}

// The delegate must know the new table before vInitTableView passes it the columns, and the view
// must hold the summary model before that model is refilled. The released signal comes from user
// clicks, not from setChecked, so code that ticks the box itself has to call this slot as well.
void TradeWid::slot_checkBox_tradewid_summarymode_released()
{
    if (!showSummaryMode)
        return;
    delegate->setTHName(ui.summaryMode->isChecked() ? summaryTableId : detailTableId);
    vInitTableView();
    vUpdateTradeSummary();
    vUpdateSummaryTotal();
}

// In summary mode the rows are rebuilt, and vUpdateTradeSummary reads the text from the edit
// itself. In detail mode the proxy filters the existing rows.
void TradeWid::slot_lineEdit_tradewid_commodityfilter_textChanged(QString text)
{
    if (isSummaryMode()) {
        vUpdateTradeSummary();
        return;
    }
    if (proxy)
        proxy->setFilterSecurityID(text);
}

// The filter value is the item's data, not its position: choosing the first entry passes -1, the
// second 1.
void TradeWid::slot_comboBox_tradewid_strategytype_currentIndexChanged(int id)
{
    if (proxy)
        proxy->setFilterStrategyType(ui.strategyType->itemData(id, Qt::UserRole).toInt());
}

void TradeWid::slot_lineEdit_tradewid_strategyID_textChanged(QString str)
{
    if (proxy)
        proxy->setFilterStrategyID(DeskPanel::parseStrategyIdFilter(str));
}

// Runs after the column chooser has changed a table. The view is laid out anew first, then the
// columns are written to the account's header file. Tables of other panels are ignored.
void TradeWid::slot_UpdateTableHeader(QString tableName)
{
    if (!isOwnTradeTable(tableName) || !pUserData)
        return;
    vInitTableView();
    WindowManager::instance()->saveColsToJson(ApiType(apiType), pUserData->getTableHeaderFilePath());
}

void TradeWid::slot_headerview_bottom_sectionResized(int logicalIndex, int, int newSize)
{
    // Widths set by the program also raise this signal. Without the guard, the widths from a
    // layout or a fit would be stored as if the user had dragged them.
    if (applyingColumns || DeskPanel::isFittingColumns(ui.detail))
        return;
    TableHeader *header = isSummaryMode() ? summaryHeader : detailHeader;
    if (!header || !isOwnTradeTable(header->getName()))
        return;
    const QList<ColProperty *> shown = header->getShowColumns();
    // An index outside the shown columns has no column object and is dropped; with 12 shown
    // columns, index 12 changes nothing. The width goes into the header's column object, and no
    // file is written here.
    if (logicalIndex >= 0 && logicalIndex < shown.size())
        shown.at(logicalIndex)->width = newSize;
}

void TradeWid::on_pushButton_tradewid_setcolumn_clicked()
{
    auto &chooser = DeskPanel::mainWindowActions().runColumnChooser;
    TableHeader *header = isSummaryMode() ? summaryHeader : detailHeader;
    if (!showSetColumn || !chooser || !header)
        return;
    // The panel may be closed before the chooser calls back. The QPointer then turns null and the
    // callback does nothing.
    QPointer<TradeWid> self(this);
    chooser(this, udID, header->getName(), [self](const QString &table) {
        if (self)
            self->slot_UpdateTableHeader(table);
    });
}

// Builds the file name from the investor ID, an underscore, the account kind and the table title.
// The totals come first, if shown, then the detail view as it stands in the current mode; each
// block ends with a separator row. The detail is read through its own role, UserRole + 1, while
// the totals use the display text.
void TradeWid::on_pushButton_tradewid_export_clicked()
{
    const QString base = (pUserData ? pUserData->getDefaultInvestorID() : QString()) + QStringLiteral("_")
                         + Util::ParseApiTypeCN(ApiType(apiType)) + tradeTableTitle;
    QVector<QStringList> rows;
    const QStringList separator{QStringLiteral("\n")};
    if (ui.totals->model() && showSummaryTotal) {
        DeskPanel::appendViewRows(rows, ui.totals, Qt::DisplayRole);
        rows.append(separator);
    }
    if (ui.detail->model()) {
        DeskPanel::appendViewRows(rows, ui.detail, Qt::UserRole + 1);
        rows.append(separator);
    }
    WindowManager::instance()->exportToFile(base, rows, this);
}

} // namespace LOZ_SC_Space
