// Value-added answers of a credit account: the paged history queries, the
// value-added funds, today's order actions and the investor records. Every
// answer's last record (or page) ends the client's query in flight, so a
// failing query never blocks the ones queued behind it. Records that name
// another investor or shareholder are not filed.

#include "account/credit/KplCreditUserData.h"

#include "account/ValueAddedAnswers.h"
#include "account/credit/CreditFields.h"
#include "account/stock/StockFieldCopy.h"

#include <QDebug>

#include <memory>

using namespace LZVALUEADDPROAPI;

namespace LOZ_SC_Space {

using credit::fieldText;
using credit::num;

namespace {

// Shared body of the paged history slots. It reads the error, then passes record, error and both
// end flags to fileHistoryPage, which files into the given list and gets the signal to raise at
// the end.
template <class Record>
void historyPage(UserData *ud, Record *pRecord, CLZVDRspInfoField *pRspInfo, const char *handler,
                 const char *errorPrefix, int requestID, bool pageLast, bool totalLast, QVector<Record *> &list,
                 valueadded::HistoryFinished finished)
{
    // Ownership is taken before anything else, so the record is freed on the early exit too.
    std::unique_ptr<Record> record(pRecord);
    // During shutdown nothing is filed or signalled. The record goes with its unique_ptr and the
    // error info is handed to dropAll.
    if (credit::closing())
        return credit::dropAll(pRspInfo);
    const credit::AnswerError e = credit::takeAnswerError(pRspInfo, handler, QString::fromUtf8(errorPrefix));
    valueadded::fileHistoryPage(ud, record, list, e.id, e.msg, requestID, pageLast, totalLast, finished);
}

} // namespace

// Defines one slot per history kind. #Handler turns the slot's name into the text given with the
// error, so the two cannot drift apart. The element type of the list must match Record, or the
// template call does not compile.
#define LAN_CREDIT_VA_HISTORY(Handler, Record, list, prefix, finished)                                        \
    void KplCreditUserData::Handler(Record *pRecord, CLZVDRspInfoField *pRspInfo, int nRequestID,             \
                                    bool bIsPageLast, bool bIsTotalLast)                                       \
    {                                                                                                          \
        historyPage(this, pRecord, pRspInfo, #Handler, prefix, nRequestID, bIsPageLast, bIsTotalLast, list,    \
                    &UserData::finished);                                                                      \
    }

// Each use ties a slot to its record type, target list, error prefix and finished signal. To add a
// history kind, add a line here and declare the slot, list and signal in the classes; the macro is
// undefined again below.
LAN_CREDIT_VA_HISTORY(slot_LZVA_RspCreditInquiryHistoryOrderEX, CLZVDCreditHistoryOrderEXField, vecCreditHistoryOrder,
                      "查询两融历史委托错误：错误代码:", signal_LZVA_RspInquiryHistoryOrderFinished)
LAN_CREDIT_VA_HISTORY(slot_LZVA_RspCreditInquiryHistoryTradeEX, CLZVDCreditHistoryTradeEXField, vecCreditHistoryTrade,
                      "查询两融历史成交错误：错误代码:", signal_LZVA_RspInquiryHistoryTradeFinished)
LAN_CREDIT_VA_HISTORY(slot_LZVA_RspInquiryCreditHistoryDelivery, CLZVDCreditHistoryDeliveryField,
                      vecCreditHistoryDelivery, "查询两融历史交割单错误：错误代码:",
                      signal_LZVA_RspInquiryHistoryDeliveryFinished)
LAN_CREDIT_VA_HISTORY(slot_LZVA_RspInquiryCreditHistoryCapital, CLZVDCreditHistoryCapitalField,
                      vecCreditHistoryCapital, "查询两融历史资金错误：错误代码:",
                      signal_LZVA_RspInquiryHistoryCapitalFinished)
LAN_CREDIT_VA_HISTORY(slot_LZVA_RspInquiryCreditHistoryFundDetail, CLZVDCreditHistoryFundDetailField,
                      vecCreditHistoryFundDetail, "查询两融历史资金流水错误：错误代码:",
                      signal_LZVA_RspInquiryHistoryFundDetailFinished)
LAN_CREDIT_VA_HISTORY(slot_LZVA_RspInquiryCreditHistoryHold, CLZVDCreditHistoryHoldField, vecCreditHistoryHold,
                      "查询两融历史持仓错误：错误代码:", signal_LZVA_RspInquiryHistoryHoldFinished)
LAN_CREDIT_VA_HISTORY(slot_LZVA_RspQryCreditHistoryDebtInfo, CLZVDCreditHistoryDebtInfoField,
                      vecHistoryCreditDebtInfo, "查询两融历史负债错误：错误代码:",
                      signal_LZVA_RspQryCreditHistoryDebtInfoFinished)

#undef LAN_CREDIT_VA_HISTORY

// One "last" flag: the query has a single page.
void KplCreditUserData::slot_LZVA_RspQryCreditHisShareProfit(CLZVDCreditHisShareProfitField *pRecord,
                                                             CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    // bIsLast serves as the page flag and the total flag is fixed at true. For two records the
    // calls carry false/true and then true/true, so the page that ends is also the last one.
    historyPage(this, pRecord, pRspInfo, "slot_LZVA_RspQryCreditHisShareProfit",
                "查询两融历史周期股票盈亏错误：错误代码:", nRequestID, bIsLast, true, vecCreditHisShareProfit,
                &UserData::signal_LZVA_RspInquiryHisShareProfitFinished);
}

void KplCreditUserData::slot_LZVA_RspCreditQryVATradingAccount(CLZVDCreditTradingAccountField *pRecord,
                                                               CLZVDRspInfoField *pRspInfo, int nRequestID,
                                                               bool bIsLast)
{
    std::unique_ptr<CLZVDCreditTradingAccountField> record(pRecord);
    if (credit::closing())
        return credit::dropAll(pRspInfo);
    // An answer may come without a record, for instance with an error alone. It skips the copy but
    // still runs through the error handling and the end signals below.
    if (record) {
        const CLZVDCreditTradingAccountField &p = *record;
        // The long line is built only with debug logging on, which spares the number formatting on
        // normal runs.
        if (credit::debugLogOn())
            credit::logInfo(QStringLiteral("VA两融资金账号。SvrID:") + fieldText(p.SvrID) + QStringLiteral(", ActID:")
                            + fieldText(p.ActID) + QStringLiteral(", Useful:") + num(p.Useful, 2)
                            + QStringLiteral(", FchLmt:") + num(p.FchLmt, 2) + QStringLiteral(", Dpst:")
                            + num(p.Dpst, 2) + QStringLiteral(", Withdraw:") + num(p.Withdraw, 2)
                            + QStringLiteral(", FrzCash:") + num(p.FrzCash, 2) + QStringLiteral(", FrzCms:")
                            + num(p.FrzCms, 2) + QStringLiteral(", Cms:") + num(p.Cms, 2)
                            + QStringLiteral(", PreDpst:") + num(p.PreDpst, 2));
        copyValueAddedFunds(p);
    }
    // The returned error is not used here: with the last record both signals go out whether the
    // query failed or not.
    credit::takeAnswerError(pRspInfo, "slot_LZVA_RspCreditQryVATradingAccount",
                            QStringLiteral("VA查询两融资金账号错误：错误代码:"));
    if (bIsLast) {
        credit::logInfo(QStringLiteral("VA两融资金账号查询响应完成。"));
        // The general end of the request is signalled first, so with direct connections it is
        // already reported as ended when the listeners of the funds signal run.
        emit signal_LZVA_OneReqFinished(nRequestID, true);
        emit signal_LZVA_RspQryTradingAccountFinished(nRequestID);
    }
}

// Files one cancel record per call, adds details from the matching order when that is known, and
// signals with the last record.
void KplCreditUserData::slot_LZVA_RspQryCreditOrderAction(CLZVDCreditCancelOrderField *pRecord,
                                                          CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    std::unique_ptr<CLZVDCreditCancelOrderField> record(pRecord);
    if (credit::closing())
        return credit::dropAll(pRspInfo);
    // Both investor and shareholder have to belong to this account before the cancel is filed.
    if (record && !isOwnInvestorAndShareholder(fieldText(record->InvestorID), fieldText(record->ShareholderID))) {
        qDebug().noquote() << "slot_LZVA_RspQryCreditOrderAction: not this account's cancel,"
                           << fieldText(record->InvestorID) << fieldText(record->ShareholderID);
        // Drops the record but does not return: a foreign record can carry the last flag, and
        // leaving here would skip the signals that end the query.
        record.reset();
    }
    if (record) {
        const CLZVDCreditCancelOrderField &r = *record;
        // The order's and the cancel's local numbers together name the entry, so two cancels of
        // one order stay apart: "A1" with "C1" and "C2" gives "A1_C1" and "A1_C2". The
        // two-argument form of arg replaces both markers in one pass, so a percent sign in the
        // first text is not taken for a marker.
        const QString key = QStringLiteral("%1_%2").arg(fieldText(r.OrderLocalID), fieldText(r.CancelLocalID));
        // A repeated answer refreshes its entry in place: tables hold its address.
        StockCreditOrderActionField *&entry = StockCreditOrderAction[key];
        // Looking up an unknown key creates a null pointer, which marks a first answer. The entry
        // is a reference into the map, so the assignment stores the new object there. It starts
        // zeroed.
        if (!entry)
            entry = new StockCreditOrderActionField{};
        StockCreditOrderActionField &a = *entry;
        copyField(a.CancelTime, r.CancelTime);
        a.ActionStatus = r.ActionStatus;
        a.ExchangeID = r.ExchangeID;
        copyField(a.InvestorID, r.InvestorID);
        copyField(a.ShareholderID, r.ShareholderID);
        copyField(a.NodeID, r.NodeID);
        a.ActionFlag = r.ActionFlag;
        copyField(a.OrderSysID, r.OrderSysID);
        copyField(a.LocalOrderID, r.OrderLocalID);
        copyField(a.LocalCancelID, r.CancelLocalID);
        copyField(a.Info, r.StatusMsg);
        // The order may not have been received yet. Then the entry keeps just what the cancel
        // record told, and a repeated answer can complete it once the order is there.
        const auto order = mpCreditOrder.constFind(fieldText(r.OrderSysID));
        if (order != mpCreditOrder.constEnd() && order->orderRecord)
            valueadded::fillActionFromOrder(a, *order->orderRecord);
    }
    const credit::AnswerError e = credit::takeAnswerError(pRspInfo, "slot_LZVA_RspQryCreditOrderAction",
                                                          QStringLiteral("查询两融当日撤单记录错误：错误代码:"));
    if (bIsLast) {
        credit::logInfo(QStringLiteral("两融当日撤单记录查询响应完成。"));
        emit signal_LZVA_OneReqFinished(nRequestID, true);
        // The error id travels with the signal, so the receiver can tell a failed query from one
        // without cancels.
        emit signal_LZVA_OnRspQryVAOrderActionFinished(e.id, nRequestID);
    }
}

void KplCreditUserData::slot_LZVA_RspQryInvestorCredit(CLZVDCreditInvestorField *pRecord, CLZVDRspInfoField *pRspInfo,
                                                       int nRequestID, bool bIsLast)
{
    std::unique_ptr<CLZVDCreditInvestorField> record(pRecord);
    if (credit::closing())
        return credit::dropAll(pRspInfo);
    // Read before the ownership check, so an error is handled even if the record that came with it
    // is dropped.
    credit::takeAnswerError(pRspInfo, "slot_LZVA_RspQryInvestorCredit",
                            QStringLiteral("查询VA两融投资者信息错误：错误代码:"));
    // The shareholder is passed as an empty text because this check is about the investor alone.
    if (record && !isOwnInvestorAndShareholder(fieldText(record->InvestorID), QString())) {
        qDebug().noquote() << "slot_LZVA_RspQryInvestorCredit: not this account's investor,"
                           << fieldText(record->InvestorID);
        record.reset();
    }
    if (record) {
        const QString text = QStringLiteral("VA两融投资者信息。客户号:%1，节点号:%2")
                                 .arg(fieldText(record->InvestorID), fieldText(record->NodeID));
        qDebug().noquote() << text;
        credit::logInfo(text);
        // The nodes are kept as a set, so a node named by several records is held once.
        stLZVAInvestorNode.insert(fieldText(record->NodeID));
    }
    // Outside the record block on purpose: an empty or dropped last record must still end the
    // query.
    if (bIsLast) {
        credit::logInfo(QStringLiteral("VA两融投资者信息查询响应完成。"));
        emit signal_LZVA_OneReqFinished(nRequestID, true);
        emit signal_LZVA_RspQryInvestorFinished();
    }
}

} // namespace LOZ_SC_Space
