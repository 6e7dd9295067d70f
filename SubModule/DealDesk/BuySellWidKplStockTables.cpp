// The cash-account panel's tables: positions, cancellable orders and the
// rights-issue, conversion and put-back codes; row clicks and the cancel
// by double click; the position shown for those codes; the quote snapshot.
#include "BuySellWidKplStock.h"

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

namespace {

void takePrice(double &target, double value)
{
    if (Util::JudgeEffectivePrice(value))
        target = value;
}

} // namespace

// ---------------------------------------------------------------- quote snapshot

bool BuySellWidKplStock::vGetMarketData(BuySellMDField &out)
{
    if (!userData)
        return false;
    const MIRULEV1API::CMIRUMkplMarketDataField *found = userData->vGetLev1MarketDataMap().value(mdKey, nullptr);
    if (!found)
        return false;
    const MIRULEV1API::CMIRUMkplMarketDataField r = *found;
    takePrice(out.lastPrice, r.LastPrice);
    takePrice(out.preClosePrice, r.PreClosePrice);
    takePrice(out.upperLimitPrice, r.UpperLimitPrice);
    takePrice(out.lowerLimitPrice, r.LowerLimitPrice);
    takePrice(out.highPrice, r.HighestPrice);
    takePrice(out.lowPrice, r.LowestPrice);
    takePrice(out.openPrice, r.OpenPrice);
    out.turnover = r.Turnover;
    out.volume = r.Volume;
    qstrncpy(out.updateTime, r.UpdateTime, sizeof out.updateTime);
    const double prices[10] = {r.AskPrice5, r.AskPrice4, r.AskPrice3, r.AskPrice2, r.AskPrice1,
                               r.BidPrice1, r.BidPrice2, r.BidPrice3, r.BidPrice4, r.BidPrice5};
    const qint64 volumes[10] = {r.AskVolume5, r.AskVolume4, r.AskVolume3, r.AskVolume2, r.AskVolume1,
                                r.BidVolume1, r.BidVolume2, r.BidVolume3, r.BidVolume4, r.BidVolume5};
    for (int i = 0; i < 10; ++i)
        out.levels[i] = {prices[i], volumes[i]};
    out.status = r.TradingPhase;
    out.riskLevel = r.WarningKind >= '1' && r.WarningKind <= '9' ? r.WarningKind - '0' : 0;
    takePrice(out.iopv, r.IOPV);
    return true;
}

// ---------------------------------------------------------------- rows

void BuySellWidKplStock::vShowRefreshButton(QString) { ui.pushButton_bs_refreshdata->hide(); }

void BuySellWidKplStock::vUpdateTableModel(QString id)
{
    if (id != tableID || !userData || !tableModel)
        return;
    QList<std::any> rows;
    std::vector<std::shared_ptr<const void>> keep;
    Qt::SortOrder order = Qt::AscendingOrder;
    if (id == TableHeaderId_StockCIPosition) {
        const auto *positions = static_cast<StockPositionMap *>(userData->vGetPositionMap());
        if (positions)
            for (auto it = positions->constBegin(); it != positions->constEnd(); ++it)
                keepRow(it.value(), rows, keep);
    } else if (id == TableHeaderId_StockCITodayRevocableOrder) {
        order = Qt::DescendingOrder;
        const auto *orders = static_cast<StockOrderMap *>(userData->vGetOrderMap());
        const auto revocable = userData->getRevocableOrders();
        for (auto byKey = revocable.constBegin(); byKey != revocable.constEnd(); ++byKey)
            for (auto byPrice = byKey->constBegin(); byPrice != byKey->constEnd(); ++byPrice)
                for (const CRevocableOrderField &f : byPrice.value()) {
                    const auto found = orders ? orders->constFind(QString::fromLatin1(f.OrderSysID))
                                              : StockOrderMap::const_iterator();
                    if (orders && found != orders->constEnd() && found->orderRecord)
                        keepRow(found.value(), rows, keep);
                }
    } else if (id == TableHeaderId_StockCIRationalInfo) {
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
        vUpdateCurrentPosition();
        refreshTable(tableID);
    }
}

void BuySellWidKplStock::vUpdateAutoCalculate()
{
    if (tableID != TableHeaderId_StockCIPosition || !tableModel || tableModel->rowCount() < 1 || !userData)
        return;
    // The rows are the panel's copies: the estimates the store wrote since
    // are taken over by key before the view repaints.
    const auto *positions = static_cast<StockPositionMap *>(userData->vGetPositionMap());
    if (!positions)
        return;
    for (const std::any &row : tableModel->getDataSource())
        if (StockPositionField *copy = TableHeader::rowRecord<StockPositionField>(row)) {
            const auto it = positions->constFind(copy->positionKey);
            if (it != positions->constEnd())
                *copy = it.value();
        }
    emit tableModel->dataChanged(tableModel->index(0, 0),
                                 tableModel->index(tableModel->rowCount() - 1, tableModel->columnCount() - 1));
}

void BuySellWidKplStock::vUpdateOrderTrade()
{
    if (tableID == TableHeaderId_StockCITodayRevocableOrder)
        refreshTable(tableID);
}

void BuySellWidKplStock::vUpdateCurrentPosition()
{
    QString key;
    if (business == opRation)
        key = securityKey;
    else if (business == opConversion || business == opPutback)
        key = mdKey;
    int volume = 0;
    if (!key.isEmpty() && userData) {
        const QString positionKey =
            Util::GetPositionKey(key, userData->getmpDefaultShareholder().value(mySecInfo.exchangeID));
        const auto *positions = static_cast<StockPositionMap *>(userData->vGetPositionMap());
        const auto it = positions ? positions->constFind(positionKey) : StockPositionMap::const_iterator();
        if (positions && it != positions->constEnd() && it->positionRecord)
            volume = it->positionRecord->CurrentPosition;
    }
    ui.lineEdit_bs_maxvolume->setText(QString::number(volume));
}

// ---------------------------------------------------------------- row clicks

void BuySellWidKplStock::vTableClicked(QModelIndex index)
{
    if (!userData)
        return;
    const QString key = rowKeyText(index);
    MySecurityInfo record;
    bool take = false;
    if (tableID == TableHeaderId_StockCIPosition) {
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
        const QSignalBlocker block(completerEdit);
        completerEdit->setText(record.securityID);
    }
    slot_MyCompleterEdit_TextCompleted(key);
}

void BuySellWidKplStock::vTableDoubleClicked(QModelIndex index)
{
    if (tableID != TableHeaderId_StockCITodayRevocableOrder || !userData)
        return;
    const QString sysID = rowKeyText(index);
    const auto *orders = static_cast<StockOrderMap *>(userData->vGetOrderMap());
    if (!orders)
        return;
    const auto it = orders->constFind(sysID);
    if (it == orders->constEnd() || !it->orderRecord)
        return;
    const MIRUSTOCKAPI::CMIRUMkplOrderField o = *it->orderRecord;
    if (!Util::JudgeRevocableOrder(ApiType(apiType), o.OrderStatus))
        return;
    if (WindowManager::instance()->isCancelOrderConfirm) {
        const QString text = tr("证券代码：") + escaped(Util::fieldText(o.SecurityID)) + tr("<br>证券名称：") +
                             escaped(userData->Translate2SecurityName(o.SecurityID, o.ExchangeID)) +
                             tr("<br>委托方向：") + Util::ParseDirection(ApiType(apiType), o.Direction) +
                             tr("<br>委托号：") + escaped(sysID) + tr("<br>是否确认撤单？");
        if (!confirmBox(this, tr("撤单确认"), text))
            return;
    }
    int requestID = -1;
    const int code = userData->reqOrderActionByOrderSysID(sysID, requestID);
    // A cancel refused before it left is told, not dropped in silence.
    if (code != 0)
        infoBox(this, tr("报单发送失败（返回码 %1）").arg(code));
}

} // namespace LOZ_SC_Space
