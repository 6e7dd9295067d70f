/*
 * Shows the securities of a basket as a table and works out an order amount and volume per row
 * from the distribution mode, the basket's figures, the position and the reference price. The rows
 * vector holds the figures and the item model their texts and check marks. Both share one row
 * order, and rowIndex leads from a security key to its row, so a change of order has to reach all
 * three. Cell edits and quotes update single rows, while a refresh rebuilds everything. Quotes are
 * subscribed only while the widget is visible.
 */
#include "CC_SecurityListWid.h"

#include "CCTableHeaders.h"

#include "account/BasketField.h"
#include "account/MySecurityInfo.h"
#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "account/credit/CreditRecords.h"
#include "account/stock/StockRecords.h"
#include "common/Util.h"
#include "shell/WindowManager.h"
#include "table/MyHeaderViewWithCheckbox.h"
#include "table/MyTableViewDragDrop.h"
#include "table/DeskPanelSupport.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

#include <climits>
#include <cmath>

namespace LOZ_SC_Space {

namespace {

// Converting NaN or an out-of-range double to int is undefined in C++, so those are caught first:
// NaN gives 0 and 3e9 gives 2147483647. Other values are cut towards zero, 2.9 to 2 and -2.9 to
// -2.
int32_t clampInt32(double v)
{
    if (!(v == v))
        return 0;
    if (v >= double(INT32_MAX))
        return INT32_MAX;
    if (v <= double(INT32_MIN))
        return INT32_MIN;
    return int32_t(v);
}

// The role under which the cell of the security id carries the security key; rowMatches compares
// it with the record.
constexpr int kRoleKey = Qt::UserRole;

} // namespace

// ---------------------------------------------------------------- rules

void CC_SecurityListWid::applyDistribution(QVector<CCSecurityListRowField> &rows, int mode, int value)
{
    // Sets one side of each row only: modes 1, 2 and 5 the amount, modes 3, 4, 6, 7 and 8 the
    // volume. adjustRowVolume derives the other side, and its amountMode flag has to agree with
    // this split, or the figure set here is overwritten.
    double weights = 0;
    for (const auto &r : rows)
        weights += r.FundWeight;
    for (auto &r : rows) {
        switch (mode) {
        // Shares the value out by weight: weights 1 and 3 with a value of 100000 give 25000 and
        // 75000. A weight sum of 0 gives 0 instead of a division by zero.
        case 1: r.OrderAmount = weights == 0 ? 0 : r.FundWeight / weights * value; break;
        // Products of baskets and basket figures can leave the int range.
        case 2: r.OrderAmount = double(clampInt32(double(value) * r.BasketAmount)); break;
        case 3: r.OrderVolume = clampInt32(double(value) * r.BasketVolume); break;
        // The value is a percentage here and in modes 7 and 8: 550 at 50 gives 275. Rounding to
        // the trading unit is left to clampVolume.
        case 4: r.OrderVolume = clampInt32(std::trunc(r.BasketVolume / 100.0 * value)); break;
        case 5: r.OrderAmount = value; break;
        case 6: r.OrderVolume = value; break;
        case 7: r.OrderVolume = clampInt32(std::trunc(r.PositionVolume / 100.0 * value)); break;
        case 8: r.OrderVolume = clampInt32(std::trunc(r.AvailableVolume / 100.0 * value)); break;
        default: break;
        }
    }
}

// Too small a volume becomes 0 and is not raised to the minimum, too large a one becomes the
// maximum as it stands, and the rest is rounded down to the unit. With limits 100 and 1000000 and
// a unit of 100, 99 gives 0, 250 gives 200 and 1000050 gives 1000000.
void CC_SecurityListWid::clampVolume(CCSecurityListRowField &row)
{
    // A unit of 0 or less would be a divisor of nothing.
    const int unit = row.VolumeUnit > 0 ? row.VolumeUnit : 1;
    if (row.OrderVolume < row.MinVolume - 1e-6)
        row.OrderVolume = 0;
    else if (row.OrderVolume > row.MaxVolume + 1e-6)
        row.OrderVolume = row.MaxVolume;
    else
        row.OrderVolume -= row.OrderVolume % unit;
}

// Brings amount and volume into line. In amount mode the amount stays as given, even if the
// rounded volume is worth less. In volume mode it follows the clamped volume: 250 at a price of
// 10.5 and a unit of 100 becomes 200 and 2100.
void CC_SecurityListWid::adjustRowVolume(CCSecurityListRowField &row, bool amountMode)
{
    // With no effective price the volume is 0, and updateRowQuote takes that as the cue to try
    // again when a price arrives.
    if (amountMode)
        row.OrderVolume = Util::JudgeEffectivePrice(row.RefPrice)
                              ? clampInt32(double(Util::VolumeForAmount(row.OrderAmount, row.RefPrice)))
                              : 0;
    clampVolume(row);
    if (!amountMode)
        row.OrderAmount = row.OrderVolume * row.RefPrice;
}

// ---------------------------------------------------------------- construction

CC_SecurityListWid::CC_SecurityListWid(int id, QWidget *parent) : QWidget(parent), udID(id)
{
    // The order matters: initTable uses the layout and labels made by buildForm and passes
    // userData on to the column setup. The table stays empty until the first refresh.
    buildForm();
    userData = UserDataManager::instance()->getUserData(udID);
    apiType = userData ? int(userData->getApiType()) : 0;
    initTable();
    connect(WindowManager::instance(), &WindowManager::signal_BasketSettingChanged, this,
            &CC_SecurityListWid::slot_BasketSettingChanged);
    if (userData)
        connect(userData, &UserData::signal_RtnLev1MarketData, this, &CC_SecurityListWid::slot_RtnLev1MarketData);
    // The widget filters its own events, so that eventFilter sees it being shown and hidden.
    installEventFilter(this);
}

CC_SecurityListWid::~CC_SecurityListWid()
{
    qDebug() << "~CC_SecurityListWid()";
    if (timerUnsub) {
        timerUnsub->stop();
        delete timerUnsub;
        timerUnsub = nullptr;
    }
    // Hands back the quotes still held. This calls into userData, which therefore has to outlive
    // the widget.
    unsubscribeAllLev1();
    // Created in initTable without a parent, so it has to be deleted by hand.
    delete columnSet;
}

void CC_SecurityListWid::buildForm()
{
    setObjectName(QStringLiteral("CC_SecurityListWid"));
    setWindowTitle(QStringLiteral("CC_SecurityListWid"));
    resize(552, 543);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_3"));
    outer->setSpacing(0);
    outer->setContentsMargins(1, 1, 1, 1);
    auto *outline = new QWidget(this);
    outline->setObjectName(QStringLiteral("widget_securitylist_outline"));
    outer->addWidget(outline);
    auto *layout = new QVBoxLayout(outline);
    layout->setSpacing(4);
    layout->setContentsMargins(1, 1, 1, 1);

    auto *title = new QWidget(outline);
    title->setObjectName(QStringLiteral("widget_compcond_setting_security_title"));
    title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *titleLayout = new QHBoxLayout(title);
    titleLayout->setSpacing(6);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    labelBasket = new QLabel(tr("所选篮子："), title);
    labelBasket->setObjectName(QStringLiteral("label_compcond_setting_security_name"));
    // Basket names come from the user's files.
    labelBasket->setTextFormat(Qt::PlainText);
    titleLayout->addWidget(labelBasket);
    auto *buttons = new QWidget(title);
    buttons->setObjectName(QStringLiteral("widget_compcond_setting_security_btns"));
    auto *buttonsLayout = new QHBoxLayout(buttons);
    buttonsLayout->setSpacing(6);
    buttonsLayout->setContentsMargins(0, 0, 0, 0);
    auto *refresh = new QPushButton(tr("刷新"), buttons);
    // connectSlotsByName finds the refresh slot through this name, so the two have to be renamed
    // together.
    refresh->setObjectName(QStringLiteral("pushButton_compcond_setting_security_refresh"));
    refresh->setFixedSize(40, 20);
    buttonsLayout->addWidget(refresh);
    buttonsLayout->addItem(new QSpacerItem(390, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    titleLayout->addWidget(buttons);
    layout->addWidget(title);

    summary = new QWidget(outline);
    summary->setObjectName(QStringLiteral("widget_compcond_setting_securitysummary"));
    auto *summaryLayout = new QHBoxLayout(summary);
    summaryLayout->setSpacing(6);
    summaryLayout->setContentsMargins(0, 0, 0, 0);
    auto *summaryLabel = new QLabel(QStringLiteral("Summary"), summary);
    summaryLabel->setObjectName(QStringLiteral("label_compcond_setting_securitysummary"));
    summaryLayout->addWidget(summaryLabel);
    summaryLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addWidget(summary);

    auto *tableHolder = new QWidget(outline);
    tableHolder->setObjectName(QStringLiteral("widget_compcond_setting_security_tableview"));
    tableHolder->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    tableLayout = new QVBoxLayout(tableHolder);
    tableLayout->setObjectName(QStringLiteral("verticalLayout_CCSecurityList"));
    tableLayout->setSpacing(6);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableBlank = new QLabel(QStringLiteral("BLANK"), tableHolder);
    tableBlank->setObjectName(QStringLiteral("label_compcond_setting_security_tableview_blank"));
    tableLayout->addWidget(tableBlank);
    layout->addWidget(tableHolder);
    QMetaObject::connectSlotsByName(this);
}

void CC_SecurityListWid::initTable()
{
    summary->hide();
    tableBlank->hide();
    tableView = new MyTableViewDragDrop(this);
    tableView->setObjectName(QStringLiteral("tableview_CC_securityList"));
    tableLayout->insertWidget(0, tableView);
    header = new MyHeaderViewWithCheckbox(Qt::Horizontal, tableView);
    tableView->setHorizontalHeader(header);
    columnSet = new TableHeaderCCSecurityList;
    DeskPanel::initOwnColumns(columnSet, userData);
    // Fetched after initOwnColumns. The header labels, the widths and columnOf all work from this
    // one list.
    shownColumns = columnSet->getShowColumns();
    itemModel = new QStandardItemModel(this);
    QStringList names;
    for (const ColProperty *c : shownColumns)
        names << c->name;
    itemModel->setHorizontalHeaderLabels(names);
    tableView->SetModel(itemModel);
    delegate = new CCSecurityListItemDelegate(this, 0, -1);
    tableView->setItemDelegate(delegate);

    header->setDefaultAlignment(Qt::AlignCenter);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setObjectName(QStringLiteral("hHeader_CC_securityList"));
    header->setMinimumSectionSize(30);
    header->setDefaultSectionSize(75);
    header->setFixedHeight(25);
    header->setHighlightSections(false);
    tableView->verticalHeader()->hide();
    tableView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tableView->verticalHeader()->setDefaultSectionSize(25);
    tableView->SetRowHeight(25);

    tableView->setFocusPolicy(Qt::NoFocus);
    tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    tableView->setEditTriggers(QAbstractItemView::DoubleClicked);
    tableView->setDragDropMode(QAbstractItemView::DropOnly);
    tableView->setMouseTracking(true);
    // Sorting in the view would reorder the model but not the rows vector. Moves by hand are
    // reported through signalRowMoved, and slot_RowMoved repeats them in the records.
    tableView->setSortingEnabled(false);
    for (int i = 0; i < shownColumns.size(); ++i)
        tableView->setColumnWidth(i, shownColumns[i]->width);
    DeskPanel::keepOwnColumnWidths(tableView, columnSet, userData);

    connect(header, &MyHeaderViewWithCheckbox::signalHeaderMouseReleaseCheckStateChanged, this,
            &CC_SecurityListWid::slot_securitylist_HeaderMouseReleaseCheckStateChanged);
    connect(delegate, &MyItemDelegate::signalValueChanged, this, &CC_SecurityListWid::slot_securitylist_ValueChanged);
    connect(delegate, &MyItemDelegate::signalEditorFailed, this,
            [this](const QString &text) { WindowManager::instance()->popupMsgBoxInfo(text, this, QString()); });
    connect(delegate, &MyItemDelegate::signalItemDelegateMouseReleaseCheckStateChanged, this,
            &CC_SecurityListWid::slot_securitylist_ItemDelegateMouseReleaseCheckStateChanged);
    connect(tableView, &MyTableViewDragDrop::signalRowMoved, this, &CC_SecurityListWid::slot_RowMoved);
    if (!timerUnsub)
        timerUnsub = new QTimer(this);
    timerUnsub->setInterval(30000);
    connect(timerUnsub, &QTimer::timeout, this, &CC_SecurityListWid::slot_TimerUnsub_timeout);
    timerUnsub->start();
}

// Translates a column id into its present position, or -1 if the column is not shown. The model
// returns a null item for -1, so without the key column rowMatches is false for every row.
int CC_SecurityListWid::columnOf(int id) const
{
    for (int i = 0; i < shownColumns.size(); ++i)
        if (shownColumns[i]->id == id)
            return i;
    return -1;
}

// ---------------------------------------------------------------- basket and rows

void CC_SecurityListWid::setBasketOrderParam(const BasketOrderParamField &param)
{
    // All settings are stored before the refresh at the end, because findBasket and buildRows read
    // them from the members.
    direction = param.direction;
    basketID = param.basketID;
    buyDirection = param.buyDirection;
    sellDirection = param.sellDirection;
    distributionMode = param.distributionMode;
    distributionValue = param.distributionParam;
    const BasketField *basket = findBasket();
    labelBasket->setText(basket ? tr("所选篮子：") + basket->BasketName : tr("所选篮子：无"));
    refreshSecurityList();
}

// Returns a pointer out of the window manager's list, which is not owned here. It is looked up
// again on each use instead of being kept. Null, for an unknown id, leads to an empty table and a
// title that names no basket.
const BasketField *CC_SecurityListWid::findBasket() const
{
    for (const BasketField *b : WindowManager::instance()->vecBasket)
        if (b && b->BasketID == basketID)
            return b;
    return nullptr;
}

// Takes the first effective price in the order last, ask, bid, open. The previous close is the
// last resort and is returned untested, and 0 means there is no quote at all, so a caller has to
// test the result before it sizes an order with it.
double CC_SecurityListWid::getReferencePrice(const QString &key) const
{
    if (!userData)
        return 0;
    const MIRULEV1API::CMIRUMkplMarketDataField *md = userData->vGetLev1MarketDataMap().value(key, nullptr);
    if (!md)
        return 0;
    for (const double p : {md->LastPrice, md->AskPrice1, md->BidPrice1, md->OpenPrice})
        if (Util::JudgeEffectivePrice(p))
            return p;
    return md->PreClosePrice;
}

void CC_SecurityListWid::buildRows(const BasketField *basket)
{
    // Builds the records anew from the basket. A first pass gathers basket figures, positions,
    // limits and prices, and only then are the sizes set: mode 1 needs the sum of all weights,
    // modes 7 and 8 need the positions, and adjustRowVolume needs the price and the limits.
    rows.clear();
    rowIndex.clear();
    if (!basket || basket->securities.isEmpty())
        return;
    for (const BasketSecurityField *e : basket->securities) {
        if (!e)
            continue;
        CCSecurityListRowField r;
        r.SecurityID = e->SecurityID;
        r.ExchangeID = e->ExchangeID;
        r.SecurityName = userData ? userData->Translate2SecurityName(e->SecurityID, e->ExchangeID) : QString();
        r.BasketAmount = e->OrderAmount;
        r.BasketVolume = e->OrderVolume;
        r.FundWeight = e->FundWeight;
        r.SecurityKey = Util::GetSecurityKey(e->SecurityID, e->ExchangeID);
        // Direction 1 takes the buy code and 2 the sell code. Anything else gives 0, which
        // makeRowItems shows as "-".
        r.Direction = direction == 1 ? buyDirection : direction == 2 ? sellDirection : 0;
        fillPositionQuantity(r);
        MySecurityInfo info;
        // Set before the lookup, so that these values hold wherever it fills in nothing.
        info.quantityDivisor = 1;
        info.volumeLimit[0] = 1;
        info.volumeLimit[1] = 1000000;
        if (userData)
            userData->vGetMySecurityInfo(r.SecurityKey, info);
        // Limits of 0 or less mean the security's limits are unknown.
        r.VolumeUnit = info.quantityDivisor > 0 ? info.quantityDivisor : 1;
        r.MinVolume = info.volumeLimit[0] > 0 ? info.volumeLimit[0] : 1;
        r.MaxVolume = info.volumeLimit[1] > 0 ? info.volumeLimit[1] : 1000000;
        r.RefPrice = getReferencePrice(r.SecurityKey);
        r.MarketValue = r.PositionVolume * r.RefPrice;
        rows.append(r);
        rowIndex.insert(r.SecurityKey, rows.size() - 1);
    }
    applyDistribution(rows, distributionMode, distributionValue);
    for (auto &r : rows)
        adjustRowVolume(r, isAmountMode(distributionMode));
}

QString CC_SecurityListWid::priceText(const CCSecurityListRowField &row, double price) const
{
    // Without user data prices get 3 decimals, so 10.5 is shown as 10.500.
    const int digits = userData ? userData->vTranslate2Digits(row.SecurityKey) : 3;
    return QString::number(price, 'f', digits);
}

// The order of the cells matches the column ids used elsewhere: 2 carries the key, 6 is the
// amount, 7 the volume, 8 the limit price, 11 the reference price and 12 the market value. A new
// cell must not shift them. The caller takes over the items and passes them to the model.
QList<QStandardItem *> CC_SecurityListWid::makeRowItems(int r) const
{
    const CCSecurityListRowField &row = rows[r];
    QList<QStandardItem *> items;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const auto cell = [&items, right](const QString &text, bool editable, Qt::Alignment align = Qt::Alignment()) {
        auto *item = new QStandardItem(text);
        item->setEditable(editable);
        // An empty alignment tests as false, so a cell that names none is right-aligned.
        item->setTextAlignment(align ? align : right);
        items.append(item);
        return item;
    };
    auto *check = cell(QString(), false, Qt::AlignCenter);
    check->setCheckable(true);
    // Each row starts checked, so a refresh also checks the rows the user had unchecked.
    check->setCheckState(Qt::Checked);
    cell(QString::number(r + 1), false, Qt::AlignCenter);
    cell(row.SecurityID, false)->setData(row.SecurityKey, kRoleKey);
    cell(row.SecurityName, false);
    cell(row.Direction ? Util::ParseDirection(ApiType(apiType), row.Direction) : QStringLiteral("-"), false);
    cell(QString::number(row.FundWeight), false);
    cell(QString::number(row.OrderAmount, 'f', 0), true);
    cell(QString::number(row.OrderVolume), true);
    cell(priceText(row, row.LimitPrice), true);
    cell(QString::number(row.PositionVolume), false);
    cell(QString::number(row.AvailableVolume), false);
    cell(priceText(row, row.RefPrice), false);
    cell(QString::number(row.MarketValue, 'f', 2), false);
    return items;
}

// Rebuilds records and model together, so typed figures, check marks and a row order changed by
// hand are lost. Keys that are no longer in the table stay subscribed until the next timer tick or
// until the widget is hidden.
void CC_SecurityListWid::refreshSecurityList()
{
    const BasketField *basket = findBasket();
    itemModel->removeRows(0, itemModel->rowCount());
    buildRows(basket);
    for (int r = 0; r < rows.size(); ++r) {
        subscribeLev1(rows[r].SecurityKey);
        itemModel->appendRow(makeRowItems(r));
    }
    updateHeaderCheckState();
}

// Needed after any change of order, since quotes find their row through this index.
void CC_SecurityListWid::rebuildRowIndex()
{
    rowIndex.clear();
    for (int r = 0; r < rows.size(); ++r)
        rowIndex.insert(rows[r].SecurityKey, r);
}

// Confirms that model row r and record r are the same security before one is updated from the
// other. The model returns null for a row or column outside its range, so it can be asked before r
// is tested.
bool CC_SecurityListWid::rowMatches(int r) const
{
    const QStandardItem *key = itemModel->item(r, columnOf(2));
    return r >= 0 && r < rows.size() && key && key->data(kRoleKey).toString() == rows[r].SecurityKey;
}

void CC_SecurityListWid::slot_RowMoved(int from, int to)
{
    // The view moved a model row: move its record with it.
    if (from < 0 || from >= rows.size())
        return;
    // The target counts positions before the row is taken out, so a move down ends one lower: from
    // 1 to 4 means index 3, from 3 to 1 stays 1. A move from 1 to 2 gives 1 again and changes
    // nothing.
    const int at = from < to ? to - 1 : to;
    if (at < 0 || at >= rows.size() || at == from)
        return;
    rows.move(from, at);
    rebuildRowIndex();
}

// Returns new records of the checked rows in table order. No pointer to them is kept, so the
// caller has to delete them. A checked row with a volume of 0 is included as well.
QList<BasketSecurityField *> CC_SecurityListWid::getCheckedSecurities() const
{
    QList<BasketSecurityField *> list;
    // If model and records differ in length, the row numbers no longer pair them reliably, so
    // nothing is handed out.
    if (itemModel->rowCount() != rows.size())
        return list;
    for (int r = 0; r < rows.size(); ++r) {
        const QStandardItem *check = itemModel->item(r, 0);
        if (!check || check->checkState() != Qt::Checked || !rowMatches(r))
            continue;
        const CCSecurityListRowField &row = rows[r];
        auto *e = new BasketSecurityField;
        e->SecurityID = row.SecurityID;
        e->ExchangeID = row.ExchangeID;
        e->SecurityName.clear();
        // The fraction is cut off, 1234.56 to 1234, and the result is held within the int range.
        e->OrderAmount = clampInt32(std::trunc(row.OrderAmount));
        e->OrderVolume = row.OrderVolume;
        e->FundWeight = 1;
        e->LimitPrice = row.LimitPrice;
        list.append(e);
    }
    return list;
}

// ---------------------------------------------------------------- edits, checks and quotes

void CC_SecurityListWid::slot_securitylist_ValueChanged(QModelIndex index)
{
    // The side that was typed leads, whatever the distribution mode: an amount gives a new volume,
    // a volume gives a new amount. An index that no longer fits its record is ignored.
    const int r = index.row();
    if (!rowMatches(r) || index.column() < 0 || index.column() >= shownColumns.size())
        return;
    CCSecurityListRowField &row = rows[r];
    const int id = shownColumns[index.column()]->id;
    // Text that is not a number becomes 0.
    const double value = index.data(Qt::DisplayRole).toString().toDouble();
    if (id == 6) {
        row.OrderAmount = value;
        row.OrderVolume = Util::JudgeEffectivePrice(row.RefPrice)
                              ? clampInt32(double(Util::VolumeForAmount(row.OrderAmount, row.RefPrice)))
                              : 0;
        // Only the volume cell is rewritten after this; the typed amount stays even when the
        // volume is rounded down.
        clampVolume(row);
        itemModel->item(r, columnOf(7))->setText(QString::number(row.OrderVolume));
    } else if (id == 7) {
        row.OrderVolume = clampInt32(value);
        clampVolume(row);
        row.OrderAmount = row.OrderVolume * row.RefPrice;
        itemModel->item(r, columnOf(6))->setText(QString::number(row.OrderAmount, 'f', 0));
        // The edited cell itself is written again, because clampVolume may have changed the input,
        // such as 250 to 200 with a unit of 100.
        itemModel->item(r, columnOf(7))->setText(QString::number(row.OrderVolume));
    } else if (id == 8) {
        row.LimitPrice = value;
    }
    emit signal_securitylist_SelectionValueChanged();
}

int CC_SecurityListWid::headerCheckState() const
{
    return itemModel->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt();
}

// Derives the header's box from the rows: mixed as soon as both kinds have been met, otherwise the
// state they share, and unchecked for an empty table. It also emits the selection signal, so its
// callers need not do so.
void CC_SecurityListWid::updateHeaderCheckState()
{
    int checked = 0;
    int unchecked = 0;
    int state = Qt::Unchecked;
    for (int r = 0; r < itemModel->rowCount(); ++r) {
        const QStandardItem *check = itemModel->item(r, 0);
        if (check && check->checkState() != Qt::Unchecked)
            ++checked;
        else
            ++unchecked;
        if (checked && unchecked) {
            state = Qt::PartiallyChecked;
            break;
        }
    }
    if (!(checked && unchecked))
        state = checked ? Qt::Checked : Qt::Unchecked;
    itemModel->setHeaderData(0, Qt::Horizontal, state, Qt::CheckStateRole);
    emit signal_securitylist_SelectionValueChanged();
}

// Sets all the boxes first and leaves the signal to updateHeaderCheckState, so listeners get one
// from here and not one per row.
void CC_SecurityListWid::slot_securitylist_HeaderMouseReleaseCheckStateChanged(bool isChecked)
{
    for (int r = 0; r < itemModel->rowCount(); ++r)
        if (QStandardItem *check = itemModel->item(r, 0))
            check->setCheckState(isChecked ? Qt::Checked : Qt::Unchecked);
    updateHeaderCheckState();
}

void CC_SecurityListWid::slot_securitylist_ItemDelegateMouseReleaseCheckStateChanged()
{
    qDebug() << "LOZ_SC_Space::CC_SecurityListWid::slot_securitylist_ItemDelegateMouseReleaseCheckStateChanged";
    updateHeaderCheckState();
}

void CC_SecurityListWid::on_pushButton_compcond_setting_security_refresh_clicked() { refreshSecurityList(); }

void CC_SecurityListWid::slot_BasketSettingChanged(int id)
{
    // A negative id names no single basket and refreshes in any case; the id of another basket is
    // ignored.
    if (id < 0 || id == basketID)
        refreshSecurityList();
}

void CC_SecurityListWid::slot_RtnLev1MarketData(QString securityKey)
{
    // Quotes for securities outside this table end here.
    const auto it = rowIndex.constFind(securityKey);
    if (it == rowIndex.constEnd())
        return;
    const double price = getReferencePrice(securityKey);
    // A price that moved by less than 1e-6 counts as unchanged and leaves the cells alone.
    if (it.value() < rows.size() && std::abs(price - rows[it.value()].RefPrice) >= 1e-6) {
        rows[it.value()].RefPrice = price;
        updateRowQuote(it.value());
    }
}

// Shows a new reference price and the market value that follows from it. The order figures are
// left alone once both are set, so a moving price does not overwrite them.
void CC_SecurityListWid::updateRowQuote(int r)
{
    if (r >= itemModel->rowCount() || !rowMatches(r))
        return;
    CCSecurityListRowField &row = rows[r];
    row.MarketValue = row.PositionVolume * row.RefPrice;
    itemModel->item(r, columnOf(11))->setText(priceText(row, row.RefPrice));
    itemModel->item(r, columnOf(12))->setText(QString::number(row.MarketValue, 'f', 2));
    // Catches rows sized before a price was known. In a volume mode a row with 200 and no price
    // has an amount of 0, and the first quote of 10.5 makes it 2100. In an amount mode it is the
    // volume that is filled in.
    if (row.OrderAmount < 1e-6 || row.OrderVolume == 0) {
        adjustRowVolume(row, isAmountMode(distributionMode));
        itemModel->item(r, columnOf(6))->setText(QString::number(row.OrderAmount, 'f', 0));
        itemModel->item(r, columnOf(7))->setText(QString::number(row.OrderVolume));
        emit signal_securitylist_SelectionValueChanged();
    }
}

// ---------------------------------------------------------------- subscriptions

void CC_SecurityListWid::subscribeLev1(const QString &key)
{
    // The set of keys ensures one request per security, even though refresh, show event and timer
    // all come through here. While hidden nothing is requested; the show event catches up.
    if (!visible || subscribedKeys.contains(key) || !userData)
        return;
    subscribedKeys.insert(key);
    userData->ReqSubLev1(key);
}

void CC_SecurityListWid::unsubscribeLev1(const QString &key)
{
    // remove returns false for a key that is not held, so only subscriptions made by this widget
    // are given back.
    if (!subscribedKeys.remove(key) || !userData)
        return;
    userData->ReqUnsubLev1(key);
}

void CC_SecurityListWid::unsubscribeAllLev1()
{
    // Loops over a copy, because unsubscribeLev1 removes keys from the original set.
    const QSet<QString> keys = subscribedKeys;
    for (const QString &k : keys)
        unsubscribeLev1(k);
}

bool CC_SecurityListWid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this) {
        if (event->type() == QEvent::Show) {
            // Has to be set before the loop, since subscribeLev1 does nothing while the widget
            // counts as hidden.
            visible = true;
            for (const auto &r : rows)
                subscribeLev1(r.SecurityKey);
        } else if (event->type() == QEvent::Hide) {
            visible = false;
            unsubscribeAllLev1();
        }
    }
    // The event is only observed here and still takes its normal course.
    return QWidget::eventFilter(watched, event);
}

// Runs every 30 seconds and brings the subscriptions into line with the rows. After a change from
// a basket with A and B to one with B and C, it drops A, leaves B alone and subscribes C only if
// the refresh has not done so.
void CC_SecurityListWid::slot_TimerUnsub_timeout()
{
    if (!visible) {
        unsubscribeAllLev1();
        return;
    }
    QSet<QString> needed;
    for (const auto &r : rows)
        needed.insert(r.SecurityKey);
    const QSet<QString> keys = subscribedKeys;
    for (const QString &k : keys)
        if (!needed.contains(k))
            unsubscribeLev1(k);
    for (const QString &k : needed)
        subscribeLev1(k);
}

// ---------------------------------------------------------------- positions

namespace {
// Reads the position of the row's security under the default shareholder id for its exchange;
// holdings under another id are not counted. Map has to be the real type of the account's position
// map, because static_cast checks nothing at run time. On every early return the row keeps the
// quantities it came with.
template <class Map>
void fillFrom(UserData *ud, CCSecurityListRowField &row)
{
    if (!ud)
        return;
    const QString holder = ud->getDefaultShareholderID(row.ExchangeID);
    if (holder.isEmpty())
        return;
    const auto *positions = static_cast<Map *>(ud->vGetPositionMap());
    if (!positions)
        return;
    const auto it = positions->constFind(Util::GetPositionKey(row.SecurityKey, holder));
    // An entry can exist without a position record, so both are tested before the record is read.
    if (it == positions->constEnd() || !it->positionRecord)
        return;
    row.PositionVolume = it->positionRecord->CurrentPosition;
    row.AvailableVolume = it->positionRecord->AvailablePosition;
}
} // namespace

// Ties this class to accounts whose position map is a StockPositionMap. buildRows calls it before
// the distribution, as modes 7 and 8 work from these quantities.
void CC_SecurityListWidKplStock::fillPositionQuantity(CCSecurityListRowField &row)
{
    fillFrom<StockPositionMap>(userData, row);
}

// The same lookup for accounts whose position map is a CreditPositionMap.
void CC_SecurityListWidKplCredit::fillPositionQuantity(CCSecurityListRowField &row)
{
    fillFrom<CreditPositionMap>(userData, row);
}

} // namespace LOZ_SC_Space
