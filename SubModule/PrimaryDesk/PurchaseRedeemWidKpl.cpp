/*
 * Supplies the spot stock and credit variants of the primary market panel, each choosing its
 * businesses, its tables and the order record it sends. The template helpers hold what the two
 * share, and the classes differ mainly in the types they pass in. To refill a table, records are
 * read from the account's store, copied, and handed to the base class as pointers plus the owners
 * of those copies. An order travels from the form's item into a zeroed API record and on to the
 * store, whose return code goes back to the caller.
 */
#include "PurchaseRedeemWidKpl.h"

#include "account/UserData.h"
#include "account/credit/CreditRecords.h"
#include "account/stock/StockRecords.h"
#include "common/Util.h"

#include "MiruCreditTraderApi.h"
#include "MiruStockTraderApi.h"

#include <QDebug>

#include <cstring>

namespace LOZ_SC_Space {

namespace {

// sendOrder fills either record through one template, so both must keep the same layout. A changed
// API header stops the build here instead of sending shifted fields.
static_assert(sizeof(MIRUSTOCKAPI::CMIRUMkplInputOrderField) == 200, "stock order record");
static_assert(sizeof(MIRUCREDITAPI::CMIRUMkplInputOrderField) == 200, "credit order record");
static_assert(offsetof(MIRUSTOCKAPI::CMIRUMkplInputOrderField, ForceCloseReason) == 132, "stock order record");
static_assert(offsetof(MIRUCREDITAPI::CMIRUMkplInputOrderField, ForceCloseReason) == 132, "credit order record");

// Copies at most width - 1 bytes and then writes the terminator, so longer text is cut: with width
// 11, a 12-byte text keeps its first 10 bytes. The width counts the terminator and must be at
// least 1, since width - 1 is unsigned and would wrap at 0.
void putText(char *field, size_t width, const QString &text)
{
    const std::string bytes = text.toStdString();
    const size_t n = std::min(bytes.size(), width - 1);
    std::memcpy(field, bytes.data(), n);
    field[n] = 0;
}

// Both account kinds send the same record.
template <class Record>
int sendOrder(UserData *store, ApiType kind, PurRedOrderItem &item)
{
    // Without a store nothing is sent, and the caller gets -998 in place of the store's own return
    // code.
    if (!store)
        return -998;
    Record r;
    // The record starts with indeterminate bytes; zeroing it first means that fields not assigned
    // below go out as zero.
    std::memset(&r, 0, sizeof r);
    r.ExchangeID = item.ExchangeID;
    putText(r.InvestorID, 16, store->getDefaultInvestorID());
    putText(r.ShareholderID, 11, item.ShareholderID);
    putText(r.SecurityID, 31, item.SecurityID);
    r.Direction = item.Direction;
    r.LimitPrice = item.Price;
    r.VolumeTotalOriginal = item.Volume;
    Util::SetExchangeOrderPriceType(kind, 0, r.OrderPriceType, r.TimeCondition, r.VolumeCondition);
    r.Operway = '3';
    r.ForceCloseReason = '0';
    return store->reqOrderInsert(&r, item.RequestID);
}

// Which IPO records a table lists.
template <class Record>
bool ipoRowFits(const QString &tableId, const Record &r)
{
    // Issue mode is tested before exchange and product. A record with IssueMode '1' and ExchangeID
    // '4' therefore appears under PRAddIssueInfo and is kept out of PRIPOBJInfo by the next test.
    if (tableId.endsWith(QLatin1String("PRAddIssueInfo")))
        return r.IssueMode == '1';
    if (r.IssueMode == '1')
        return false;
    // This table goes by exchange alone and the two after it by product alone, so moving a test
    // changes nothing, but one record can fit two tables.
    if (tableId.endsWith(QLatin1String("PRIPOBJInfo")))
        return r.ExchangeID == '4';
    if (tableId.endsWith(QLatin1String("PRIPODebtInfo")))
        return r.ProductID == '4' || r.ProductID == 'a';
    if (tableId.endsWith(QLatin1String("PRIPOStockInfo")))
        return r.ProductID == '1' || r.ProductID == '7' || r.ProductID == 'i';
    return false;
}

// A row points at the panel's own copy of a store record, which lives until
// the next rows are in: the store may free its record at any time.
template <class T>
void keepCopy(const T *record, QList<std::any> &rows, std::vector<std::shared_ptr<void>> &copies)
{
    if (!record)
        return;
    auto copy = std::make_shared<T>(*record);
    // The any holds a plain T pointer, so a reader must cast to exactly that type. The pointer
    // stays good while the vector grows, because the record sits on the heap and only its
    // shared_ptr moves.
    rows << std::any(copy.get());
    copies.push_back(copy);
}

// The tables both account kinds have, under "TH" + kind + the table's name;
// false for another table id.
template <class PositionMap, class IPOMap, class NumberMap, class MatchMap>
bool gatherCommonRows(UserData *store, const QString &tableId, const QString &kind, QList<std::any> &rows,
                      std::vector<std::shared_ptr<void>> &copies)
{
    // With kind "Stock" the position table's id becomes "THStockPRPosition". The static_casts
    // below are not checked at run time, so the map types given as template arguments must be
    // those the store holds for that account kind.
    const QString prefix = QStringLiteral("TH") + kind;
    if (tableId == prefix + QLatin1String("PRPosition")) {
        if (auto *map = static_cast<PositionMap *>(store->vGetPositionMap()))
            for (const auto &p : qAsConst(*map))
                keepCopy(&p, rows, copies);
    } else if (tableId == prefix + QLatin1String("PRIPOStockInfo") ||
               tableId == prefix + QLatin1String("PRIPODebtInfo") ||
               tableId == prefix + QLatin1String("PRAddIssueInfo") ||
               tableId == prefix + QLatin1String("PRIPOBJInfo")) {
        // Only the issues of the trading day, once it is known.
        const QString day = store->vGetTradingDay().trimmed();
        // The null test has to come first here, because the date and row tests read the record
        // before keepCopy could reject it.
        if (auto *map = static_cast<IPOMap *>(store->vGetIPOInfoMap()))
            for (const auto *r : qAsConst(*map))
                if (r && (day.isEmpty() || QString::fromLatin1(r->IssueDate).trimmed() == day) &&
                    ipoRowFits(tableId, *r))
                    keepCopy(r, rows, copies);
    } else if (tableId == prefix + QLatin1String("PRIPONumber")) {
        if (auto *map = static_cast<NumberMap *>(store->vGetIPONumberResultMap()))
            for (const auto *r : qAsConst(*map))
                keepCopy(r, rows, copies);
    } else if (tableId == prefix + QLatin1String("PRIPOMatch")) {
        if (auto *map = static_cast<MatchMap *>(store->vGetIPOMatchNumberResultMap()))
            for (const auto *r : qAsConst(*map))
                keepCopy(r, rows, copies);
    } else {
        return false;
    }
    // True means the id was recognised, even if the map was null or no record fitted. The caller
    // then shows an empty table instead of leaving the old rows.
    return true;
}

} // namespace

// ---------------------------------------------------------------- spot stock

PurchaseRedeemWidKplStock::PurchaseRedeemWidKplStock(int accountId, int windowType, QWidget *parent)
    : PurchaseRedeemWid(accountId, windowType, parent)
{
}

PurchaseRedeemWidKplStock::~PurchaseRedeemWidKplStock() { qDebug() << "~PurchaseRedeemWidKplStock()"; }

QStringList PurchaseRedeemWidKplStock::vGetBusinessList()
{
    return {strIPOStock,    strIPODebt,     strIPOAddIssue,  strIPOBJ,      strIPONumber,    strIPOMatch,
            strETFPurchase, strETFRedeem,   strFundPurchase, strFundRedeem, strTenderAccept, strTenderRelieve};
}

QStringList PurchaseRedeemWidKplStock::vGetTableHeaderList()
{
    // Each id here needs a branch in vUpdateTableView; an id without one would return before
    // showRows and never fill.
    return {QStringLiteral("THStockPRPosition"),     QStringLiteral("THStockPRIPOStockInfo"),
            QStringLiteral("THStockPRIPODebtInfo"),  QStringLiteral("THStockPRAddIssueInfo"),
            QStringLiteral("THStockPRIPOBJInfo"),    QStringLiteral("THStockPRIPONumber"),
            QStringLiteral("THStockPRIPOMatch"),     QStringLiteral("THStockPRETFFile"),
            QStringLiteral("THStockPRETFBasket"),    QStringLiteral("THStockPRTenderInfo")};
}

void PurchaseRedeemWidKplStock::vUpdateTableView(QString tableId)
{
    // A refill for a table that is not on screen is dropped, so it cannot replace the rows of the
    // current one.
    if (tableId != currentTableId() || !pUserData)
        return;
    QList<std::any> rows;
    std::vector<std::shared_ptr<void>> copies;
    const bool common =
        gatherCommonRows<StockPositionMap, StockIPOInfoMap, StockIPONumberResultMap, StockIPOMatchNumberResultMap>(
            pUserData, tableId, QStringLiteral("Stock"), rows, copies);
    if (common) {
        // Gathered.
    } else if (tableId == QLatin1String("THStockPRETFFile")) {
        for (const auto *r : qAsConst(pUserData->getStockETFFile()))
            keepCopy(r, rows, copies);
    } else if (tableId == QLatin1String("THStockPRETFBasket")) {
        // The basket follows the chosen security. With no key, or a key that has no basket, the
        // rows stay empty and showRows still runs, clearing the previous basket.
        const QString key = currentSecurityKey();
        if (!key.isEmpty()) {
            const auto &baskets = pUserData->getStockETFBasket();
            const auto it = baskets.constFind(key);
            if (it != baskets.constEnd())
                for (const auto *r : *it)
                    keepCopy(r, rows, copies);
        }
    } else if (tableId == QLatin1String("THStockPRTenderInfo")) {
        for (const auto *r : qAsConst(pUserData->getStockTenderInfo()))
            keepCopy(r, rows, copies);
    } else {
        return;
    }
    // Rows and copies must go together, as the rows point into the copies. Moving the vector
    // leaves the records at their addresses.
    showRows(tableId, rows, std::move(copies));
}

int PurchaseRedeemWidKplStock::vReqOrderInsert(PurRedOrderItem &item)
{
    return sendOrder<MIRUSTOCKAPI::CMIRUMkplInputOrderField>(pUserData, ApiType(nApiType), item);
}

// ---------------------------------------------------------------- credit

PurchaseRedeemWidKplCredit::PurchaseRedeemWidKplCredit(int accountId, int windowType, QWidget *parent)
    : PurchaseRedeemWid(accountId, windowType, parent)
{
}

PurchaseRedeemWidKplCredit::~PurchaseRedeemWidKplCredit() { qDebug() << "~PurchaseRedeemWidKplCredit()"; }

QStringList PurchaseRedeemWidKplCredit::vGetBusinessList()
{
    // Only the IPO businesses are offered, matching the table list below, which has no ETF or
    // tender tables.
    return {strIPOStock, strIPODebt, strIPOAddIssue, strIPOBJ, strIPONumber, strIPOMatch};
}

QStringList PurchaseRedeemWidKplCredit::vGetTableHeaderList()
{
    return {QStringLiteral("THCreditPRPosition"),    QStringLiteral("THCreditPRIPOStockInfo"),
            QStringLiteral("THCreditPRIPODebtInfo"), QStringLiteral("THCreditPRAddIssueInfo"),
            QStringLiteral("THCreditPRIPOBJInfo"),   QStringLiteral("THCreditPRIPONumber"),
            QStringLiteral("THCreditPRIPOMatch")};
}

void PurchaseRedeemWidKplCredit::vUpdateTableView(QString tableId)
{
    if (tableId != currentTableId() || !pUserData)
        return;
    QList<std::any> rows;
    std::vector<std::shared_ptr<void>> copies;
    // An unrecognised id returns without touching the rows on screen.
    if (!gatherCommonRows<CreditPositionMap, CreditIPOInfoMap, CreditIPONumberResultMap,
                          CreditIPOMatchNumberResultMap>(pUserData, tableId, QStringLiteral("Credit"), rows, copies))
        return;
    showRows(tableId, rows, std::move(copies));
}

int PurchaseRedeemWidKplCredit::vReqOrderInsert(PurRedOrderItem &item)
{
    return sendOrder<MIRUCREDITAPI::CMIRUMkplInputOrderField>(pUserData, ApiType(nApiType), item);
}

} // namespace LOZ_SC_Space
