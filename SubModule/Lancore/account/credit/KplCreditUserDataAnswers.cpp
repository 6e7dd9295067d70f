// Answers that this store takes without filing their records yet: funds,
// positions and fees, margin records, reference data and quotes, the
// security lists and the value-added answers (only the trading account is
// filed: requests need its fund account). Each handler keeps the frame
// every handler has (nothing while closing, the copies freed, an error
// logged) and ends its query with the finished signal, so the login chain
// and the panels that wait for it move on.

#include "account/credit/KplCreditUserData.h"

#include "account/RealTimeMoneyCalculator.h"
#include "account/credit/CreditFields.h"

#include <algorithm>

using namespace MIRUCREDITAPI;
using namespace LZVALUEADDPROAPI;

namespace LOZ_SC_Space {


// Value-added answers: the client's queue hears that the request is answered.
#define LAN_CREDIT_LZVA_PAGED_FRAME(Handler, Record, prefix, finished)                                        \
    void KplCreditUserData::Handler(Record *record, CLZVDRspInfoField *pRspInfo, int nRequestID,              \
                                    bool bIsPageLast, bool bIsTotalLast)                                       \
    {                                                                                                          \
        delete record;                                                                                         \
        if (credit::closing())                                                                                 \
            return credit::dropAll(pRspInfo);                                                                  \
        const credit::AnswerError e = credit::takeAnswerError(pRspInfo, #Handler, QStringLiteral(prefix));     \
        if (bIsPageLast) {                                                                                     \
            emit signal_LZVA_OneReqFinished(nRequestID, true);                                                 \
            emit finished(e.id, e.msg, bIsTotalLast, nRequestID);                                              \
        }                                                                                                      \
    }

// Each use below expands to one complete handler. The record goes unread before the closing check,
// which leaves only pRspInfo to drop. Pages and totals end apart: a page's last answer marks its
// request as answered, while the finished signal passes bIsTotalLast on for the listener to judge.
// A result of three pages thus gives three finished signals, carrying false, false and true.
// Answers inside a page send no signal.
LAN_CREDIT_LZVA_PAGED_FRAME(slot_LZVA_RspCreditInquiryHistoryOrderEX, CLZVDCreditHistoryOrderEXField,
                            "查询两融历史委托错误：错误代码:", signal_LZVA_RspInquiryHistoryOrderFinished)
LAN_CREDIT_LZVA_PAGED_FRAME(slot_LZVA_RspCreditInquiryHistoryTradeEX, CLZVDCreditHistoryTradeEXField,
                            "查询两融历史成交错误：错误代码:", signal_LZVA_RspInquiryHistoryTradeFinished)
LAN_CREDIT_LZVA_PAGED_FRAME(slot_LZVA_RspInquiryCreditHistoryDelivery, CLZVDCreditHistoryDeliveryField,
                            "查询两融历史交割单错误：错误代码:", signal_LZVA_RspInquiryHistoryDeliveryFinished)
LAN_CREDIT_LZVA_PAGED_FRAME(slot_LZVA_RspInquiryCreditHistoryCapital, CLZVDCreditHistoryCapitalField,
                            "查询两融历史资金错误：错误代码:", signal_LZVA_RspInquiryHistoryCapitalFinished)
LAN_CREDIT_LZVA_PAGED_FRAME(slot_LZVA_RspInquiryCreditHistoryFundDetail, CLZVDCreditHistoryFundDetailField,
                            "查询两融历史资金流水错误：错误代码:", signal_LZVA_RspInquiryHistoryFundDetailFinished)
LAN_CREDIT_LZVA_PAGED_FRAME(slot_LZVA_RspInquiryCreditHistoryHold, CLZVDCreditHistoryHoldField,
                            "查询两融历史持仓错误：错误代码:", signal_LZVA_RspInquiryHistoryHoldFinished)
LAN_CREDIT_LZVA_PAGED_FRAME(slot_LZVA_RspQryCreditHistoryDebtInfo, CLZVDCreditHistoryDebtInfoField,
                            "查询两融历史负债错误：错误代码:", signal_LZVA_RspQryCreditHistoryDebtInfoFinished)

#undef LAN_CREDIT_LZVA_PAGED_FRAME

void KplCreditUserData::slot_LZVA_RspQryCreditHisShareProfit(CLZVDCreditHisShareProfitField *pRecord,
                                                             CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    // Freed ahead of the closing check, so both ways out have only pRspInfo left to deal with.
    // Deleting a null record does nothing.
    delete pRecord;
    if (credit::closing())
        return credit::dropAll(pRspInfo);
    // Taken for every answer and not just the last, since each one brings its own pRspInfo. The
    // result lives for this call only, so the finished signal reports the error that came with the
    // last answer; earlier ones reach the log alone.
    const credit::AnswerError e = credit::takeAnswerError(pRspInfo, "slot_LZVA_RspQryCreditHisShareProfit",
                                                          QStringLiteral("查询两融历史周期股票盈亏错误：错误代码:"));
    if (bIsLast) {
        emit signal_LZVA_OneReqFinished(nRequestID, true);
        // This query has no pages, so its last answer is also the end of the whole result. The
        // literal true fills the place where the paged handlers pass bIsTotalLast.
        emit signal_LZVA_RspInquiryHisShareProfitFinished(e.id, e.msg, true, nRequestID);
    }
}

// The record is dropped unread here. The finished signal carries the request number alone, so a
// listener can match it to its request but cannot learn from it that the query failed; that is
// told only in the log.
void KplCreditUserData::slot_LZVA_RspCreditQryVATradingAccount(CLZVDCreditTradingAccountField *pRecord,
                                                               CLZVDRspInfoField *pRspInfo, int nRequestID,
                                                               bool bIsLast)
{
    delete pRecord;
    if (credit::closing())
        return credit::dropAll(pRspInfo);
    // The returned error is ignored on purpose of the signal's shape, which has no room for it;
    // the call is still needed for the log and for pRspInfo.
    credit::takeAnswerError(pRspInfo, "slot_LZVA_RspCreditQryVATradingAccount",
                            QStringLiteral("VA查询两融资金账号错误：错误代码:"));
    if (bIsLast) {
        // The general signal goes first in all these handlers: with direct connections the request
        // queue has heard of the answer before any listener of the specific signal runs and
        // perhaps asks for more.
        emit signal_LZVA_OneReqFinished(nRequestID, true);
        emit signal_LZVA_RspQryTradingAccountFinished(nRequestID);
    }
}

// Works like the account handler above, but its finished signal has no arguments at all, so a
// listener can tell neither which request ended nor whether it failed.
void KplCreditUserData::slot_LZVA_RspQryInvestorCredit(CLZVDCreditInvestorField *pRecord, CLZVDRspInfoField *pRspInfo,
                                                       int nRequestID, bool bIsLast)
{
    delete pRecord;
    if (credit::closing())
        return credit::dropAll(pRspInfo);
    credit::takeAnswerError(pRspInfo, "slot_LZVA_RspQryInvestorCredit",
                            QStringLiteral("查询VA两融投资者信息错误：错误代码:"));
    if (bIsLast) {
        emit signal_LZVA_OneReqFinished(nRequestID, true);
        // Sent after a failed query as well: what waits for this step would otherwise stay
        // waiting.
        emit signal_LZVA_RspQryInvestorFinished();
    }
}

// Passes the error number on but not the message, which stays in the log. A listener has to test
// the number before it takes the end of the query for a success.
void KplCreditUserData::slot_LZVA_RspQryCreditOrderAction(CLZVDCreditCancelOrderField *pRecord,
                                                          CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    delete pRecord;
    if (credit::closing())
        return credit::dropAll(pRspInfo);
    const credit::AnswerError e = credit::takeAnswerError(pRspInfo, "slot_LZVA_RspQryCreditOrderAction",
                                                          QStringLiteral("查询两融当日撤单记录错误：错误代码:"));
    if (bIsLast) {
        emit signal_LZVA_OneReqFinished(nRequestID, true);
        // The number is that of the last answer, because e is filled anew on each call.
        emit signal_LZVA_OnRspQryVAOrderActionFinished(e.id, nRequestID);
    }
}

} // namespace LOZ_SC_Space
