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

static_assert(sizeof(MIRUSTOCKAPI::CMIRUMkplInputOrderField) == 200, "stock order record");
static_assert(sizeof(MIRUCREDITAPI::CMIRUMkplInputOrderField) == 200, "credit order record");
static_assert(offsetof(MIRUSTOCKAPI::CMIRUMkplInputOrderField, ForceCloseReason) == 132, "stock order record");
static_assert(offsetof(MIRUCREDITAPI::CMIRUMkplInputOrderField, ForceCloseReason) == 132, "credit order record");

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
    if (!store)
        return -998;
    Record r;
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

bool inList(const QString &id, std::initializer_list<const char *> ids)
{
    for (const char *i : ids)
        if (id == QLatin1String(i))
            return true;
    return false;
}

// Which IPO records a table lists.
template <class Record>
bool ipoRowFits(const QString &tableId, const Record &r)
{
    if (tableId.endsWith(QLatin1String("PRAddIssueInfo")))
        return r.IssueMode == '1';
    if (r.IssueMode == '1')
        return false;
    if (tableId.endsWith(QLatin1String("PRIPOBJInfo")))
        return r.ExchangeID == '4';
    if (tableId.endsWith(QLatin1String("PRIPODebtInfo")))
        return r.ProductID == '4' || r.ProductID == 'a';
    if (tableId.endsWith(QLatin1String("PRIPOStockInfo")))
        return r.ProductID == '1' || r.ProductID == '7' || r.ProductID == 'i';
    return false;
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
    return {QStringLiteral("THStockPRPosition"),     QStringLiteral("THStockPRIPOStockInfo"),
            QStringLiteral("THStockPRIPODebtInfo"),  QStringLiteral("THStockPRAddIssueInfo"),
            QStringLiteral("THStockPRIPOBJInfo"),    QStringLiteral("THStockPRIPONumber"),
            QStringLiteral("THStockPRIPOMatch"),     QStringLiteral("THStockPRETFFile"),
            QStringLiteral("THStockPRETFBasket"),    QStringLiteral("THStockPRTenderInfo")};
}

void PurchaseRedeemWidKplStock::vUpdateTableView(QString tableId)
{
    if (tableId != currentTableId() || !pUserData)
        return;
    QList<std::any> rows;
    std::vector<std::shared_ptr<void>> copies;
    if (tableId == QLatin1String("THStockPRPosition")) {
        if (auto *map = static_cast<StockPositionMap *>(pUserData->vGetPositionMap()))
            for (const StockPositionField &p : qAsConst(*map))
                keepCopy(&p, rows, copies);
    } else if (inList(tableId, {"THStockPRIPOStockInfo", "THStockPRIPODebtInfo", "THStockPRAddIssueInfo",
                                "THStockPRIPOBJInfo"})) {
        const QString day = pUserData->vGetTradingDay().trimmed();
        if (auto *map = static_cast<StockIPOInfoMap *>(pUserData->vGetIPOInfoMap()))
            for (const auto *r : qAsConst(*map)) {
                if (!r || (!day.isEmpty() && QString::fromLatin1(r->IssueDate).trimmed() != day))
                    continue;
                if (ipoRowFits(tableId, *r))
                    keepCopy(r, rows, copies);
            }
    } else if (tableId == QLatin1String("THStockPRIPONumber")) {
        if (auto *map = static_cast<StockIPONumberResultMap *>(pUserData->vGetIPONumberResultMap()))
            for (const auto *r : qAsConst(*map))
                keepCopy(r, rows, copies);
    } else if (tableId == QLatin1String("THStockPRIPOMatch")) {
        if (auto *map = static_cast<StockIPOMatchNumberResultMap *>(pUserData->vGetIPOMatchNumberResultMap()))
            for (const auto *r : qAsConst(*map))
                keepCopy(r, rows, copies);
    } else if (tableId == QLatin1String("THStockPRETFFile")) {
        for (const auto *r : qAsConst(pUserData->getStockETFFile()))
            keepCopy(r, rows, copies);
    } else if (tableId == QLatin1String("THStockPRETFBasket")) {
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
    if (tableId == QLatin1String("THCreditPRPosition")) {
        if (auto *map = static_cast<CreditPositionMap *>(pUserData->vGetPositionMap()))
            for (const CreditPositionField &p : qAsConst(*map))
                keepCopy(&p, rows, copies);
    } else if (inList(tableId, {"THCreditPRIPOStockInfo", "THCreditPRIPODebtInfo", "THCreditPRAddIssueInfo",
                                "THCreditPRIPOBJInfo"})) {
        const QString day = pUserData->vGetTradingDay().trimmed();
        if (auto *map = static_cast<CreditIPOInfoMap *>(pUserData->vGetIPOInfoMap()))
            for (const auto *r : qAsConst(*map)) {
                if (!r || (!day.isEmpty() && QString::fromLatin1(r->IssueDate).trimmed() != day))
                    continue;
                if (ipoRowFits(tableId, *r))
                    keepCopy(r, rows, copies);
            }
    } else if (tableId == QLatin1String("THCreditPRIPONumber")) {
        if (auto *map = static_cast<CreditIPONumberResultMap *>(pUserData->vGetIPONumberResultMap()))
            for (const auto *r : qAsConst(*map))
                keepCopy(r, rows, copies);
    } else if (tableId == QLatin1String("THCreditPRIPOMatch")) {
        if (auto *map = static_cast<CreditIPOMatchNumberResultMap *>(pUserData->vGetIPOMatchNumberResultMap()))
            for (const auto *r : qAsConst(*map))
                keepCopy(r, rows, copies);
    } else {
        return;
    }
    showRows(tableId, rows, std::move(copies));
}

int PurchaseRedeemWidKplCredit::vReqOrderInsert(PurRedOrderItem &item)
{
    return sendOrder<MIRUCREDITAPI::CMIRUMkplInputOrderField>(pUserData, ApiType(nApiType), item);
}

} // namespace LOZ_SC_Space
