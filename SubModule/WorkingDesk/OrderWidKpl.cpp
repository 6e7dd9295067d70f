/*
 * Gives the stock, credit and option order panels their table headers and their ways of cancelling
 * an order. Order keys, not records, come in from the table: an action looks its key up in the
 * account store's order map, tests that the status is still cancellable and then asks the store to
 * cancel. Stock and credit differ in table ids, map type and direction codes, so both run through
 * the same templates. The option variant also keeps an edit session in its members, opened by a
 * double click on a price or volume cell and ended by the editor's editingFinished signal.
 */
#include "OrderWidKpl.h"

#include "account/UserData.h"
#include "common/TableHeaderIds.h"
#include "common/Util.h"
#include "shell/WindowManager.h"
#include "strategy/ServiceStrategyBase.h"
#include "table/DeskPanelSupport.h"
#include "table/MyTableView.h"
#include "table/TableHeader.h"

#include <QDebug>
#include <QLineEdit>

#include <cmath>
#include <type_traits>
#include <utility>

namespace LOZ_SC_Space {

namespace {

// Sends one cancel per listed key whose order is still cancellable. Each key
// is looked up anew, so a request that changes the map cannot leave a stale
// iterator; the record is held while its request is sent.
template <class OrderMap>
void cancelOrderKeys(UserData *store, ApiType kind, const QStringList &keys, const QSet<char> *onlyDirections)
{
    if (!store)
        return;
    // The cast checks nothing at run time, so OrderMap must be the map type of this account's
    // kind.
    const auto *orders = static_cast<const OrderMap *>(store->vGetOrderMap());
    if (!orders)
        return;
    for (const QString &key : keys) {
        const auto it = orders->constFind(key);
        if (it == orders->constEnd() || !it->orderRecord)
            continue;
        const auto record = it->orderRecord;
        // A null filter lets all directions through. With the stock set of '0' and '1', an order
        // with direction 'i' is skipped.
        if (onlyDirections && !onlyDirections->contains(record->Direction))
            continue;
        // An order that can no longer be cancelled is passed over silently, so the key list may be
        // older than the map.
        if (Util::JudgeRevocableOrder(kind, record->OrderStatus))
            store->reqOrderActionByOrderField(record.get(), false);
    }
}

template <class OrderMap>
using OrderRecordPtr = std::decay_t<decltype(std::declval<typename OrderMap::mapped_type &>().orderRecord)>;

// Gives an empty pointer when the store, the map, the key or the record is missing, so callers
// need a single null test.
template <class OrderMap>
OrderRecordPtr<OrderMap> findOrderRecord(UserData *store, const QString &key)
{
    const auto *orders = store ? static_cast<const OrderMap *>(store->vGetOrderMap()) : nullptr;
    if (!orders)
        return {};
    const auto it = orders->constFind(key);
    return it == orders->constEnd() ? OrderRecordPtr<OrderMap>() : it->orderRecord;
}

struct KindTableIds
{
    QString today, strategy, compCond, scheduled, grid;
};

// Table ids and headers of the stock and credit variants by window type.
void initKindTableHeader(Subwin_Type type, UserData *store, const KindTableIds &ids, QString &name,
                         TableHeader *&header, bool &owned)
{
    // The branch also settles ownership: the strategy and compound-condition headers are the
    // panel's own once created, while the shared and service headers are borrowed and leave the
    // flag as it was.
    switch (type) {
    case Subwin_Type::OrderDetail:
        name = ids.today;
        header = DeskPanel::sharedTableHeader(name, store);
        break;
    case Subwin_Type::Strategy:
    case Subwin_Type::CompoundCondition:
        name = type == Subwin_Type::Strategy ? ids.strategy : ids.compCond;
        header = DeskPanel::ownTableHeader(name, store);
        owned = header != nullptr;
        break;
    case Subwin_Type::ScheduledOrder:
    case Subwin_Type::GridOrder:
    case Subwin_Type::Iceberg:
    case Subwin_Type::TriggerOrder: {
        name = type == Subwin_Type::ScheduledOrder ? ids.scheduled
               : type == Subwin_Type::GridOrder    ? ids.grid
               : type == Subwin_Type::Iceberg      ? TableHeaderId_IcebergOrder
                                                   : TableHeaderId_TrigOrdOrder;
        ServiceStrategyBase *service = DeskPanel::strategyService(store, type);
        header = service ? service->m_pHeaderOrder : nullptr;
        DeskPanel::initOwnColumns(header, store);
        break;
    }
    default:
        break;
    }
}

// Double click of the stock and credit variants: the row's order, when it is
// still cancellable; never from the check-box column.
template <class OrderMap>
void cancelOnDoubleClick(OrderWid *panel, UserData *store, ApiType kind, const QModelIndex &index)
{
    // An index can be older than the model's present contents, so its row is checked against the
    // current count.
    const QAbstractItemModel *m = panel->tableView() ? panel->tableView()->model() : nullptr;
    if (!m || !index.isValid() || index.row() >= m->rowCount() || index.column() == 0)
        return;
    const QString key = panel->getOrderKeyOfRow(index);
    if (key.isEmpty())
        return;
    // No direction filter here: the user picked this one order, so the cancel-all setting plays no
    // part.
    cancelOrderKeys<OrderMap>(store, kind, {key}, nullptr);
}

} // namespace

// ---------------------------------------------------------------- stock

OrderWidKplStock::OrderWidKplStock(int udID, Subwin_Type type, QWidget *parent) : OrderWid(udID, type, parent)
{
    cancelAllDirections = {'0', '1'};
}

OrderWidKplStock::~OrderWidKplStock()
{
    qDebug() << "~OrderWidKplStock()";
}

void OrderWidKplStock::vInitTableHeader()
{
    // The ids are matched by position: today, strategy, compound condition, scheduled, grid. Two
    // swapped ids would still compile and put the wrong table under a window.
    initKindTableHeader(subwinType, pUserData,
                        {TableHeaderId_StockOrder, TableHeaderId_StrategyStockOrder, TableHeaderId_CompCondStockOrder,
                         TableHeaderId_SchedOrdStockOrder, TableHeaderId_GridOrdStockOrder},
                        tableHeaderName, tableHeader, ownsTableHeader);
}

void OrderWidKplStock::handleCancelOrder(QStringList keys, bool isCancelAll)
{
    WindowManager *wm = WindowManager::instance();
    if (wm->JudgeIsDisableTrade(this))
        return;
    // The filter needs both conditions. With the setting on, cancel-all leaves an order outside
    // the set alone, but the same order goes when its key comes with isCancelAll false.
    const bool onlyBS = isCancelAll && wm->isCancelAllBtn_OnlyBS;
    cancelOrderKeys<StockOrderMap>(pUserData, ApiType(apiType), keys, onlyBS ? &cancelAllDirections : nullptr);
}

void OrderWidKplStock::handleOrderTable_Clicked(const QModelIndex &) {}

void OrderWidKplStock::handleOrderTable_doubleClicked(const QModelIndex &index)
{
    cancelOnDoubleClick<StockOrderMap>(this, pUserData, ApiType(apiType), index);
}

// ---------------------------------------------------------------- credit

OrderWidKplCredit::OrderWidKplCredit(int udID, Subwin_Type type, QWidget *parent) : OrderWid(udID, type, parent)
{
    // Wider than the stock set, so a filtered cancel-all here also reaches the four lettered
    // codes.
    cancelAllDirections = {'0', '1', 'i', 'j', 'l', 'k'};
}

OrderWidKplCredit::~OrderWidKplCredit()
{
    qDebug() << "~OrderWidKplCredit()";
}

void OrderWidKplCredit::vInitTableHeader()
{
    initKindTableHeader(subwinType, pUserData,
                        {TableHeaderId_CreditOrder, TableHeaderId_StrategyCreditOrder,
                         TableHeaderId_CompCondCreditOrder, TableHeaderId_SchedOrdCreditOrder,
                         TableHeaderId_GridOrdCreditOrder},
                        tableHeaderName, tableHeader, ownsTableHeader);
}

void OrderWidKplCredit::handleCancelOrder(QStringList keys, bool isCancelAll)
{
    WindowManager *wm = WindowManager::instance();
    if (wm->JudgeIsDisableTrade(this))
        return;
    const bool onlyBS = isCancelAll && wm->isCancelAllBtn_OnlyBS;
    cancelOrderKeys<CreditOrderMap>(pUserData, ApiType(apiType), keys, onlyBS ? &cancelAllDirections : nullptr);
}

void OrderWidKplCredit::handleOrderTable_Clicked(const QModelIndex &) {}

void OrderWidKplCredit::handleOrderTable_doubleClicked(const QModelIndex &index)
{
    cancelOnDoubleClick<CreditOrderMap>(this, pUserData, ApiType(apiType), index);
}

// ---------------------------------------------------------------- stock option

OrderWidKplSOption::OrderWidKplSOption(int udID, Subwin_Type type, QWidget *parent) : OrderWid(udID, type, parent) {}

OrderWidKplSOption::~OrderWidKplSOption()
{
    qDebug() << "~OrderWidKplSOption()";
}

// Option accounts show today's orders only, under the kind's shared order
// table, as the other kinds do.
void OrderWidKplSOption::vInitTableHeader()
{
    if (subwinType != Subwin_Type::OrderDetail)
        return;
    tableHeaderName = TableHeaderId_SOptionOrder;
    tableHeader = DeskPanel::sharedTableHeader(tableHeaderName, pUserData);
}

void OrderWidKplSOption::handleCancelOrder(QStringList keys, bool)
{
    if (WindowManager::instance()->JudgeIsDisableTrade(this))
        return;
    // The option constructor fills no direction set, so null is passed; an empty set would hold
    // back every order.
    cancelOrderKeys<SOptionOrderMap>(pUserData, ApiType(apiType), keys, nullptr);
}

void OrderWidKplSOption::handleOrderTable_Clicked(const QModelIndex &) {}

// Also drops a pending change, so that one order's new price is not read under the next order's
// key. It leaves an open editor alone; the caller closes that through its own copy of the index.
void OrderWidKplSOption::clearEditingState()
{
    editingIndex = QPersistentModelIndex();
    isEditingPrice = false;
    isEditingVolume = false;
    editingOrderKey.clear();
    modifyPrice = 0;
    modifyVolume = 0;
    hasPendingModify = false;
}

void OrderWidKplSOption::handleOrderTable_doubleClicked(const QModelIndex &index)
{
    MyTableView *view = tableView();
    const QAbstractItemModel *m = view ? view->model() : nullptr;
    if (!m || !index.isValid() || index.row() >= m->rowCount())
        return;
    // Column 0 holds the check box, so view column 3 is entry 2 of showColumns.
    const int shown = index.column() - 1;
    if (shown < 0 || shown >= showColumns.size())
        return;
    const QString key = getOrderKeyOfRow(index);
    if (key.isEmpty())
        return;
    const auto record = findOrderRecord<SOptionOrderMap>(pUserData, key);
    if (!record || !Util::JudgeRevocableOrder(ApiType_SOption, record->OrderStatus))
        return;

    // The column's id decides, not its position, so moved columns keep their meaning: 7 edits the
    // price, 8 the volume, and others cancel.
    const int id = showColumns.at(shown)->id;
    if (id != 7 && id != 8) {
        pUserData->reqOrderActionByOrderField(record.get(), false);
        return;
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    // The state is cleared before the old editor closes. If closing makes that editor emit
    // editingFinished, the slot finds both flags down and returns.
    const QPersistentModelIndex previous = editingIndex;
    clearEditingState();
    if (previous.isValid())
        view->closePersistentEditor(previous);
    view->openPersistentEditor(index);
    editingIndex = index;
    isEditingPrice = id == 7;
    isEditingVolume = id == 8;
    editingOrderKey = key;
    if (auto *edit = qobject_cast<QLineEdit *>(view->indexWidget(index))) {
        edit->setText(text);
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        connect(edit, &QLineEdit::editingFinished, this, &OrderWidKplSOption::onOrderCellEditFinished);
    }
}

void OrderWidKplSOption::onOrderCellEditFinished()
{
    // Closing the editor or opening the message box can raise the signal again; with the flags
    // lowered first, the second call ends here.
    if (!isEditingPrice && !isEditingVolume)
        return;
    const bool price = isEditingPrice;
    isEditingPrice = false;
    isEditingVolume = false;
    MyTableView *view = tableView();
    const auto *edit = view ? qobject_cast<QLineEdit *>(view->indexWidget(editingIndex)) : nullptr;
    const QString text = edit ? edit->text() : QString();
    // The order is looked up again because it may have gone while the editor was open; the input
    // is then dropped.
    if (const auto record = findOrderRecord<SOptionOrderMap>(pUserData, editingOrderKey)) {
        const double p0 = record->LimitPrice;
        const int v0 = record->VolumeTotalOriginal;
        const int traded = record->VolumeTraded;
        if (price) {
            const double p = text.toDouble();
            // Text that is no number reads as 0 and fails the second test. From 0.1000, a typed
            // 0.1001 counts as a change and 0.10005 does not.
            if (std::fabs(p - p0) > 0.000099 && p > 0.000001) {
                modifyPrice = p;
                // A price change covers the untraded rest: 10 ordered with 3 traded gives 7.
                modifyVolume = v0 - traded;
                hasPendingModify = true;
            }
        } else {
            const int v = text.toInt();
            if (std::abs(v - v0) > 0.99999 && v > 0) {
                modifyPrice = p0;
                modifyVolume = v;
                hasPendingModify = true;
            }
        }
    }
    // The counter has no in-place change of an option order: the cell goes
    // back to the order's own value and the user learns at once that
    // nothing was sent.
    if (view && editingIndex.isValid())
        view->closePersistentEditor(editingIndex);
    // The pending values stay readable through the getters until the next edit session clears
    // them.
    if (hasPendingModify)
        WindowManager::instance()->popupMsgBoxInfo(
            QStringLiteral("修改未发送：期权委托不能直接改价改量，原委托不变。\n如需修改，请撤单后重新下单。"), this);
}

} // namespace LOZ_SC_Space
