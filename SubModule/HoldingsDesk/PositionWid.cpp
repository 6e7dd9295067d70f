/*
 * Builds the widgets of a positions panel and routes view, toolbar and account signals to virtual
 * hooks through which subclasses supply the data. The constructor looks up the account store and
 * creates the form; initContent() then settles the flags for the window type, makes the
 * connections and runs the header, model and column hooks. Data signals end in
 * rebuildRowsAndSummary() or, for recalculated values, in vUpdateSummaryValues(). Row clicks leave
 * the panel as a posted event or a main window action, depending on the window type.
 */
#include "PositionWid.h"

#include "account/MySecurityInfo.h"
#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/Util.h"
#include "shell/PositionClickedEvent.h"
#include "shell/WindowManager.h"
#include "table/DeskPanelSupport.h"
#include "table/MyItemDelegate.h"
#include "table/TableHeader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace LOZ_SC_Space {

namespace {

// The types listed lose the column button, the summary and the stored column widths in
// initContent(). A type not listed, Position included, keeps the member defaults and so gets the
// full panel.
bool isEmbeddedType(Subwin_Type type)
{
    switch (type) {
    case Subwin_Type::Strategy:
    case Subwin_Type::CompoundCondition:
    case Subwin_Type::ScheduledOrder:
    case Subwin_Type::GridOrder:
    case Subwin_Type::Iceberg:
    case Subwin_Type::TriggerOrder:
        return true;
    default:
        return false;
    }
}

QWidget *boxWidget(const char *name, QWidget *parent)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

void setupHeaders(QTableView *view, const char *hName, const char *vName)
{
    QHeaderView *h = view->horizontalHeader();
    h->setObjectName(QLatin1String(hName));
    h->setMinimumSectionSize(50);
    h->setFixedHeight(23);
    QHeaderView *v = view->verticalHeader();
    v->setObjectName(QLatin1String(vName));
    v->setSectionResizeMode(QHeaderView::Fixed);
    v->setDefaultSectionSize(23);
    v->setMinimumWidth(20);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

} // namespace

// The pure virtual hooks wait for initContent(), since a call from this constructor could not
// reach the subclass. An unknown udID leaves pUserData null and apiType 0, which is why later code
// tests the pointer.
PositionWid::PositionWid(int udID, Subwin_Type type, QWidget *parent)
    : ISubModuleWid(parent), udID(udID), host(parent), subwinType(type)
{
    pUserData = UserDataManager::instance()->getUserData(udID);
    apiType = pUserData ? int(pUserData->getApiType()) : 0;
    buildForm();
}

PositionWid::~PositionWid()
{
    qDebug() << "~PositionWid()";
    // A subclass that sets ownsTableHeader hands the header over to this destructor and must not
    // delete it as well. With the flag at its default of false the header belongs to someone else.
    if (ownsTableHeader)
        delete tableHeader;
}

void PositionWid::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("PositionWid"));
    resize(1003, 550);
    setWindowTitle(QStringLiteral("PositionWid"));

    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(3, 3, 3, 3);
    ui.outline = boxWidget("widget_positionwid_outline", this);
    outer->addWidget(ui.outline);
    auto *outlineLayout = new QVBoxLayout(ui.outline);
    outlineLayout->setObjectName(QStringLiteral("verticalLayout_4"));
    outlineLayout->setSpacing(0);
    outlineLayout->setContentsMargins(0, 0, 0, 0);

    ui.toolbar = boxWidget("widget_positionwid_toolbar", ui.outline);
    auto *bar = new QHBoxLayout(ui.toolbar);
    bar->setObjectName(QStringLiteral("horizontalLayout"));
    bar->setContentsMargins(8, 4, 5, 4);
    ui.label = new QLabel(QCoreApplication::translate("PositionWid", "投资组合"), ui.toolbar);
    ui.label->setObjectName(QStringLiteral("label"));
    ui.comboBox = new QComboBox(ui.toolbar);
    ui.comboBox->setObjectName(QStringLiteral("comboBox"));
    ui.label2 = new QLabel(QCoreApplication::translate("PositionWid", "小计类型"), ui.toolbar);
    ui.label2->setObjectName(QStringLiteral("label_2"));
    ui.comboBox2 = new QComboBox(ui.toolbar);
    ui.comboBox2->setObjectName(QStringLiteral("comboBox_2"));
    ui.isNetPosition = new QCheckBox(QCoreApplication::translate("PositionWid", "以净持仓显示"), ui.toolbar);
    ui.isNetPosition->setObjectName(QStringLiteral("checkBox_positionwid_isnetposition"));
    ui.filterLabel = new QLabel(QCoreApplication::translate("PositionWid", "代码过滤"), ui.toolbar);
    ui.filterLabel->setObjectName(QStringLiteral("label_netposition_filter"));
    ui.filter = new QLineEdit(ui.toolbar);
    ui.filter->setObjectName(QStringLiteral("lineEdit_netposition_filter"));
    // Up to 100 wide, narrower when the pane is: the buttons after it stay whole.
    ui.filter->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    ui.filter->setMinimumWidth(40);
    ui.filter->setMaximumWidth(100);
    ui.columnSetting = DeskPanel::toolBarButton(QStringLiteral("pushButton_positionwid_columnsetting"),
                                                QCoreApplication::translate("PositionWid", "栏位设定"), ui.toolbar);
    ui.exportButton = DeskPanel::toolBarButton(QStringLiteral("pushButton_positionwid_export"),
                                               QCoreApplication::translate("PositionWid", "导   出"), ui.toolbar);
    // The casts give the braced list one element type; mixed widget pointers would not deduce. The
    // order of the list is the order on the toolbar.
    for (QWidget *w : {static_cast<QWidget *>(ui.label), static_cast<QWidget *>(ui.comboBox),
                       static_cast<QWidget *>(ui.label2), static_cast<QWidget *>(ui.comboBox2),
                       static_cast<QWidget *>(ui.isNetPosition), static_cast<QWidget *>(ui.filterLabel),
                       static_cast<QWidget *>(ui.filter)})
        bar->addWidget(w);
    // The expanding spacer takes the spare width and so keeps the two buttons at the right edge.
    bar->addSpacerItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    bar->addWidget(ui.columnSetting);
    bar->addWidget(ui.exportButton);
    outlineLayout->addWidget(ui.toolbar);

    QWidget *tables = boxWidget("widget_positionwid_tables", ui.outline);
    auto *tablesLayout = new QHBoxLayout(tables);
    tablesLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    tablesLayout->setSpacing(0);
    tablesLayout->setContentsMargins(0, 0, 0, 0);
    ui.splitter = new QSplitter(Qt::Vertical, tables);
    ui.splitter->setObjectName(QStringLiteral("splitter"));
    ui.splitter->setChildrenCollapsible(false);
    tablesLayout->addWidget(ui.splitter);

    ui.topHalf = boxWidget("widget_positionwid_tophalf", ui.splitter);
    auto *topLayout = new QVBoxLayout(ui.topHalf);
    topLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    topLayout->setSpacing(0);
    topLayout->setContentsMargins(0, 0, 0, 0);
    QWidget *summaryBox = boxWidget("widget_positionwid_summary", ui.topHalf);
    auto *summaryGrid = new QGridLayout(summaryBox);
    summaryGrid->setObjectName(QStringLiteral("gridLayout_3"));
    summaryGrid->setSpacing(0);
    summaryGrid->setContentsMargins(0, 0, 0, 0);
    ui.summary = new QTableView(summaryBox);
    ui.summary->setObjectName(QStringLiteral("tableView_positionwid_summary"));
    summaryGrid->addWidget(ui.summary, 0, 0);
    topLayout->addWidget(summaryBox);
    ui.splitter->addWidget(ui.topHalf);

    QWidget *detailBox = boxWidget("widget_positionwid_detail", ui.splitter);
    auto *detailGrid = new QGridLayout(detailBox);
    detailGrid->setObjectName(QStringLiteral("gridLayout_2"));
    detailGrid->setSpacing(0);
    detailGrid->setContentsMargins(0, 0, 0, 0);
    ui.detail = new QTableView(detailBox);
    ui.detail->setObjectName(QStringLiteral("tableView_positionwid_positiondetail"));
    detailGrid->addWidget(ui.detail, 0, 0);
    ui.splitter->addWidget(detailBox);
    outlineLayout->addWidget(tables);

    // Connects the on_<object name>_<signal> slots, so it has to come after the buttons exist and
    // have their names. Renaming a button or its slot breaks the link without a compile error. As
    // this runs during base construction, only slots known to PositionWid's own meta-object are
    // found, not ones a subclass adds.
    QMetaObject::connectSlotsByName(this);
}

// Meant to run once per panel: a second call would repeat each connect() and the slots would fire
// twice. The flags are settled first because the code below reads them.
void PositionWid::initContent()
{
    if (isEmbeddedType(subwinType)) {
        showColumnSetting = false;
        showSummary = false;
        keepColumnLayout = false;
    }
    setMouseTracking(true);
    ui.outline->installEventFilter(this);
    ui.label->hide();
    ui.label2->hide();
    ui.comboBox->hide();
    ui.comboBox2->hide();
    ui.isNetPosition->setChecked(false);
    if (apiType != ApiType_SOption)
        ui.isNetPosition->hide();
    if (!showSummary)
        ui.topHalf->hide();
    if (!showColumnSetting)
        ui.columnSetting->hide();

    if (showSummary) {
        setupHeaders(ui.summary, "positionwid_positionsummary_hHeader", "positionwid_positionsummary_vHeader");
        ui.summary->setFocusPolicy(Qt::NoFocus);
        ui.summary->setSelectionMode(QAbstractItemView::NoSelection);
        ui.summary->setSelectionBehavior(QAbstractItemView::SelectRows);
        ui.summary->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // The header and one row take 23 pixels each, which leaves 20 of the 66 for the frame and
        // the scroll bar that is always on.
        ui.summary->setFixedHeight(66);
    }
    setupHeaders(ui.detail, "positionwid_positiondetail_hHeader", "positionwid_positiondetail_vHeader");
    ui.detail->setSelectionMode(QAbstractItemView::SingleSelection);
    ui.detail->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(ui.detail, &QTableView::clicked, this, &PositionWid::slot_tableview_positiondetail_clicked);
    connect(ui.detail, &QTableView::doubleClicked, this, &PositionWid::slot_tableview_positiondetail_doubleClicked);
    connect(ui.detail->horizontalHeader(), &QHeaderView::sectionResized, this,
            &PositionWid::slot_headerview_sectionResized);
    // The sizes act as weights: the top half shrinks to its minimum and the detail table takes the
    // rest. The top cannot vanish, because the splitter's children are not collapsible.
    ui.splitter->setSizes({1, 99999});
    // released comes from a click, not from setChecked(), so code that sets the box itself must
    // also call the slot.
    connect(ui.isNetPosition, &QCheckBox::released, this, &PositionWid::slot_checkBox_is_netposition_released);
    // Typing rebuilds the detail rows only; the summary is not recomputed for the filter.
    connect(ui.filter, &QLineEdit::textChanged, this, [this] { vUpdateTableRows(); });

    vInitTableHeader();
    vInitTableModel();
    vUpdateTableColumns();

    // Connected after the hooks above, so no account signal can ask for rows before
    // vInitTableModel() has run.
    if (pUserData) {
        connect(pUserData, &UserData::signal_TDdatacleared, this, &PositionWid::slot_TDdatacleared);
        connect(pUserData, &UserData::signal_updatePosition, this, &PositionWid::slot_UpdatePosition);
        connect(pUserData, &UserData::signal_updateAutoCalculate, this, &PositionWid::slot_UpdateAutoCalculate);
        connect(pUserData, &UserData::signal_PosCostMethodChanged, this, &PositionWid::slot_PosCostMethodChanged);
    }
}

void PositionWid::reactivated()
{
    rebuildRowsAndSummary();
}

// Panels without a summary skip vUpdateSummary(), so an override can rely on showSummary being
// true when called from here.
void PositionWid::rebuildRowsAndSummary()
{
    vUpdateTableRows();
    if (showSummary)
        vUpdateSummary();
}

void PositionWid::setScaleFactor(int factor)
{
    DeskPanel::scheduleFontScale(this, &m_scaleFactor, factor);
}

bool PositionWid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui.outline)
        DeskPanel::outlineCursorEvent(this, event->type());
    // Returning false lets the outline widget go on to handle the event itself.
    return false;
}

// The position of a title is the column number that setSummaryCell() takes. Three titles with a
// firstWidth of 80 give widths of 80, 120 and 120; an empty list skips the write to widths[0],
// which would be out of range.
void PositionWid::buildSummaryTable(const QStringList &titles, int firstWidth)
{
    QVector<int> widths(titles.size(), 120);
    if (!widths.isEmpty())
        widths[0] = firstWidth;
    summaryModel = DeskPanel::buildTotalsRow(ui.summary, this, titles, widths);
}

void PositionWid::setSummaryCell(int column, const QString &text)
{
    // Without a summary model, or for a column that has no item, the write is silently dropped.
    if (QStandardItem *item = summaryModel ? summaryModel->item(0, column) : nullptr)
        item->setText(text);
}

// The colour stays on the item, so a later call to the overload without colourBy changes the text
// but keeps the last colour.
void PositionWid::setSummaryCell(int column, const QString &text, double colourBy)
{
    if (QStandardItem *item = summaryModel ? summaryModel->item(0, column) : nullptr) {
        item->setText(text);
        item->setForeground(Util::getUpdownForecolor(colourBy));
    }
}

// Keeps the first two parts: "600000_SH_1" gives "600000_SH". Empty parts count, so "_SH_1" gives
// "_SH" rather than shifting the fields.
QString PositionWid::securityKeyOfPositionKey(const QString &positionKey)
{
    const QStringList parts = positionKey.split(QLatin1Char('_'), Qt::KeepEmptyParts);
    return parts.size() >= 2 ? parts.at(0) + QLatin1Char('_') + parts.at(1) : QString();
}

void PositionWid::slot_tableview_positiondetail_clicked(QModelIndex index)
{
    if (subwinType == Subwin_Type::Position || !host)
        return;
    // postEvent() takes ownership, so the event must come from new. The host receives it later
    // from the event loop, after this slot has returned, and the key may be empty.
    QCoreApplication::postEvent(host, new MyEventPositionClicked(securityKeyOfPositionKey(vGetRowKey(index))),
                                Qt::NormalEventPriority);
}

void PositionWid::slot_tableview_positiondetail_doubleClicked(QModelIndex index)
{
    if (subwinType != Subwin_Type::Position || !pUserData)
        return;
    const QString key = securityKeyOfPositionKey(vGetRowKey(index));
    const DeskPanel::MainWindowActions &actions = DeskPanel::mainWindowActions();
    MySecurityInfo info;
    if (pUserData->vGetMySecurityInfo(key, info)) {
        if (actions.popupInsertWid)
            actions.popupInsertWid(this, QCoreApplication::translate("PositionWid", "闪电下单|") + key);
        // Returns even when no order popup is set, so the ration lookup below is reached only by
        // keys that are not found as securities.
        return;
    }
    // The lookup serves only as a test that the key exists; the page gets the key, not this
    // record.
    MySecurityInfo ration;
    if (pUserData->vGetRationalInfo(key, ration) && actions.popupRationPage)
        actions.popupRationPage(this, key);
}

void PositionWid::slot_headerview_sectionResized(int logicalIndex, int, int newsize)
{
    // The header also reports widths set by code. Those made while columns are applied or fitted
    // must not overwrite the stored widths, and embedded panels store none.
    if (!keepColumnLayout || applyingColumns || DeskPanel::isFittingColumns(ui.detail))
        return;
    TableHeader *header = currentDetailHeader();
    if (!header)
        return;
    // Relies on the view's logical columns matching the shown columns one for one: index 2 writes
    // the third shown column. The width changes in memory only; slot_UpdateTableHeader() is what
    // saves to file.
    const QList<ColProperty *> shown = header->getShowColumns();
    if (logicalIndex >= 0 && logicalIndex < shown.size())
        shown.at(logicalIndex)->width = newsize;
}

void PositionWid::slot_checkBox_is_netposition_released()
{
    // Model first, then columns, then rows, as the rows must go into the model that the new mode
    // uses.
    vResetTableModel();
    vUpdateTableColumns();
    rebuildRowsAndSummary();
}

// The flag is ignored: the rows are rebuilt whether or not the trading day is the same.
void PositionWid::slot_TDdatacleared(bool)
{
    rebuildRowsAndSummary();
}

void PositionWid::slot_UpdatePosition()
{
    rebuildRowsAndSummary();
}

// Skips the detail rows. It also runs in panels without a summary, so an override must cope with a
// null summaryModel, as setSummaryCell() does.
void PositionWid::slot_UpdateAutoCalculate()
{
    vUpdateSummaryValues();
}

void PositionWid::slot_PosCostMethodChanged()
{
    rebuildRowsAndSummary();
}

void PositionWid::slot_UpdateTableHeader(QString tableName)
{
    // Ids of other tables are dropped here, before they can trigger a column update or a save.
    if (!isOwnDetailTable(tableName) || !pUserData)
        return;
    vUpdateTableColumns();
    WindowManager::instance()->saveColsToJson(ApiType(apiType), pUserData->getTableHeaderFilePath());
}

void PositionWid::on_pushButton_positionwid_columnsetting_clicked()
{
    auto &chooser = DeskPanel::mainWindowActions().runColumnChooser;
    TableHeader *header = currentDetailHeader();
    if (!chooser || !header)
        return;
    // The chooser may keep the callback longer than the panel lives; the guarded pointer turns
    // null on destruction and the call then does nothing.
    QPointer<PositionWid> self(this);
    chooser(this, udID, header->getName(), [self](const QString &table) {
        if (self)
            self->slot_UpdateTableHeader(table);
    });
}

void PositionWid::on_pushButton_positionwid_export_clicked()
{
    const QString base = (pUserData ? pUserData->getDefaultInvestorID() : QString()) + QStringLiteral("_")
                         + Util::ParseApiTypeCN(ApiType(apiType)) + QStringLiteral("持仓");
    // Only a missing model or one without columns counts as empty; a table with columns but no
    // positions is still exported.
    if (!ui.detail->model() || ui.detail->model()->columnCount() == 0) {
        WindowManager::instance()->popupMsgBoxInfo(this, QStringLiteral("导出失败"), QStringLiteral("持仓表格内容为空"),
                                                   QString(), QMessageBox::Critical, QStringLiteral("确定"));
        return;
    }
    QVector<QStringList> rows;
    // The summary comes first, followed by a spacer row. An embedded panel exports its detail rows
    // alone.
    if (showSummary && summaryModel) {
        DeskPanel::appendViewRows(rows, ui.summary, Qt::DisplayRole);
        rows.append(QStringList{QStringLiteral("\n")});
    }
    // The detail rows in model order, whatever the view's sort.
    QVector<QStringList> detail;
    DeskPanel::appendViewRows(detail, ui.detail, Qt::UserRole + 1);
    rows += detail;
    WindowManager::instance()->exportToFile(base, rows, this);
}

} // namespace LOZ_SC_Space
