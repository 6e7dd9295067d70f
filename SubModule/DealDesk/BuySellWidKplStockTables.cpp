// The cash-account panel's tables: positions, cancellable orders and the
// rights-issue, conversion and put-back codes; row clicks and the cancel
// by double click; the position shown for those codes; the quote snapshot.
#include "BuySellWidKplStock.h"
#include "BuySellWidRows.h"

#include "account/UserData.h"
#include "account/stock/StockRecords.h"
#include "common/TableHeaderIds.h"
#include "common/Util.h"
#include "shell/WindowManager.h"
#include "table/MyCompleterEdit.h"
#include "table/MyStandardTableModel.h"
#include "table/TableHeader.h"

#include "MiruLev1Api.h"
#include "MiruStockTraderApi.h"

#include <QLineEdit>
#include <QPushButton>

namespace LOZ_SC_Space {

// ---------------------------------------------------------------- quote snapshot

bool BuySellWidKplStock::vGetMarketData(BuySellMDField &out) { return copyLevel1(out); }

// ---------------------------------------------------------------- rows

void BuySellWidKplStock::vShowRefreshButton(QString) { ui.pushButton_bs_refreshdata->hide(); }

void BuySellWidKplStock::vUpdateTableModel(QString id)
{
    // A request for a table that is not on display is dropped; the model holds one table at a
    // time.
    if (id != tableID || !userData || !tableModel)
        return;
    QList<std::any> rows;
    // Shared pointers gathered with the rows. They are moved into fillTable together with them, so
    // ownership goes along and does not end in this function.
    std::vector<std::shared_ptr<const void>> keep;
    Qt::SortOrder order = Qt::AscendingOrder;
    if (id == TableHeaderId_StockCIPosition) {
        // The cast is not checked at run time: the map behind the call must be of exactly this
        // type.
        const auto *positions = static_cast<StockPositionMap *>(userData->vGetPositionMap());
        if (positions)
            for (auto it = positions->constBegin(); it != positions->constEnd(); ++it)
                keepRow(it.value(), rows, keep);
    } else if (id == TableHeaderId_StockCITodayRevocableOrder) {
        // This table is sorted descending, the others ascending.
        order = Qt::DescendingOrder;
        const auto *orders = static_cast<StockOrderMap *>(userData->vGetOrderMap());
        // A local copy, grouped by security key, then price, then a list of orders. The iterators
        // below need one container that outlives the loops.
        const auto revocable = userData->getRevocableOrders();
        for (auto byKey = revocable.constBegin(); byKey != revocable.constEnd(); ++byKey)
            for (auto byPrice = byKey->constBegin(); byPrice != byKey->constEnd(); ++byPrice)
                for (const CRevocableOrderField &f : byPrice.value()) {
                    // The revocable list supplies the order number and the order map the full
                    // record. Without a map the iterator is a default one that must not be
                    // compared or read, so the next test checks orders first.
                    const auto found = orders ? orders->constFind(QString::fromLatin1(f.OrderSysID))
                                              : StockOrderMap::const_iterator();
                    if (orders && found != orders->constEnd() && found->orderRecord)
                        keepRow(found.value(), rows, keep);
                }
    } else if (id == TableHeaderId_StockCIRationalInfo) {
        // A missing map leaves rows empty and the table is still filled, which removes old rows.
        // Null entries are skipped because the row is made from the pointed-to record.
        if (const auto *m = static_cast<StockRationalInfoMap *>(userData->vGetRationalInfoMap()))
            for (const MIRUSTOCKAPI::CMIRUMkplRationalInfoField *r : *m)
                if (r)
                    keepRow(*r, rows, keep);
    } else if (id == TableHeaderId_StockCIBondConversionInfo) {
        if (const auto *m = static_cast<StockBondConversionInfoMap *>(userData->vGetBondConversionInfoMap()))
            for (const MIRUSTOCKAPI::CMIRUMkplBondConversionInfoField *r : *m)
                if (r)
                    keepRow(*r, rows, keep);
    } else if (id == TableHeaderId_StockCIBondPutbackInfo) {
        if (const auto *m = static_cast<StockBondPutbackInfoMap *>(userData->vGetBondPutbackInfoMap()))
            for (const MIRUSTOCKAPI::CMIRUMkplBondPutbackInfoField *r : *m)
                if (r)
                    keepRow(*r, rows, keep);
    } else {
        // An unknown id leaves the table as it stands, instead of emptying it.
        return;
    }
    fillTable(rows, std::move(keep), order);
}

void BuySellWidKplStock::vUpdatePosition()
{
    if (tableID == TableHeaderId_StockCIPosition) {
        refreshTable(tableID);
    } else if (tableID == TableHeaderId_StockCIRationalInfo || tableID == TableHeaderId_StockCIBondConversionInfo ||
               tableID == TableHeaderId_StockCIBondPutbackInfo) {
        // For these codes the maximum shown is a holding, so a position change must update that
        // number as well as the rows.
        vUpdateCurrentPosition();
        refreshTable(tableID);
    }
}

void BuySellWidKplStock::vUpdateAutoCalculate()
{
    // Works on the rows the model already has, without collecting and filling them again as
    // refreshTable would.
    if (tableID == TableHeaderId_StockCIPosition && userData)
        repaintPositionCopies<StockPositionField>(tableModel,
                                                  static_cast<StockPositionMap *>(userData->vGetPositionMap()));
}

void BuySellWidKplStock::vUpdateOrderTrade()
{
    if (tableID == TableHeaderId_StockCITodayRevocableOrder)
        refreshTable(tableID);
}

void BuySellWidKplStock::vUpdateCurrentPosition()
{
    // Rights issues show the holding of the security, bonds of the bond.
    const QString positionKey = positionKeyFor(business == opRation ? securityKey
                                               : business == opConversion || business == opPutback ? mdKey
                                                                                                   : QString());
    // Zero stands for every miss: no key, no map, no position or a position without its record.
    int volume = 0;
    if (!positionKey.isEmpty()) {
        const auto *positions = static_cast<StockPositionMap *>(userData->vGetPositionMap());
        const auto it = positions ? positions->constFind(positionKey) : StockPositionMap::const_iterator();
        if (positions && it != positions->constEnd() && it->positionRecord)
            volume = it->positionRecord->CurrentPosition;
    }
    // Written as a plain number because vAllClicked reads this text back: a holding of 300 makes
    // its button enter 300.
    ui.lineEdit_bs_maxvolume->setText(QString::number(volume));
}

// ---------------------------------------------------------------- row clicks

void BuySellWidKplStock::vTableClicked(QModelIndex index)
{
    if (!userData)
        return;
    const QString key = rowKeyText(index);
    MySecurityInfo record;
    // Stays false unless the table on display and the operation fit together, so a click on an
    // unsuitable row changes nothing.
    bool take = false;
    if (tableID == TableHeaderId_StockCIPosition) {
        // A connect security is taken just for Hong Kong operations and another one just for
        // ordinary trading, since the form is set up for one of the two.
        if (userData->vGetMySecurityInfo(key, record))
            take = record.isHKConnect ? isHKOperation(business) : isTradingOperation(business);
    } else if (tableID == TableHeaderId_StockCIRationalInfo && business == opRation) {
        take = userData->vGetRationalInfo(key, record);
    } else if (tableID == TableHeaderId_StockCIBondConversionInfo && business == opConversion) {
        take = userData->vGetBondConversionInfo(key, record);
    } else if (tableID == TableHeaderId_StockCIBondPutbackInfo && business == opPutback) {
        take = userData->vGetBondPutbackInfo(key, record);
    }
    if (!take)
        return;
    {
        // Changing the text would emit the edit's signals and could start a search by code. The
        // blocker ends with this inner block, and the load then runs with the full key, which also
        // names the exchange.
        const QSignalBlocker block(completerEdit);
        completerEdit->setText(record.securityID);
    }
    slot_MyCompleterEdit_TextCompleted(key);
}

void BuySellWidKplStock::vTableDoubleClicked(QModelIndex index)
{
    if (tableID != TableHeaderId_StockCITodayRevocableOrder || !userData)
        return;
    // The row's key is the order's system number, the same key the order map uses.
    const QString sysID = rowKeyText(index);
    const auto *orders = static_cast<StockOrderMap *>(userData->vGetOrderMap());
    if (!orders)
        return;
    const auto it = orders->constFind(sysID);
    // The order can have left the map since the row was drawn, so a miss ends the click quietly.
    if (it == orders->constEnd() || !it->orderRecord)
        return;
    // A copy, so the arguments stay valid and unchanged if the map is updated while
    // cancelOrderOfRow runs.
    const MIRUSTOCKAPI::CMIRUMkplOrderField o = *it->orderRecord;
    cancelOrderOfRow(sysID, o.SecurityID, o.ExchangeID, o.Direction, o.OrderStatus);
}

} // namespace LOZ_SC_Space
