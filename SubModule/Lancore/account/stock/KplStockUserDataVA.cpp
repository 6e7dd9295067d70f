// Value-added answers of a spot-stock account: the paged history queries,
// the value-added investor records, today's order actions and the trading
// account. Every answer's last record (or page) ends the client's query in
// flight, so a failing query never blocks the ones queued behind it.

#include "account/stock/KplStockUserData.h"

#include "account/ValueAddedAnswers.h"
#include "account/stock/KplStockAnswerSupport.h"
#include "account/stock/KplStockSupport.h"
#include "account/stock/StockFieldCopy.h"
#include "common/Util.h"

#include <QDebug>

#include <memory>

using namespace LZVALUEADDPROAPI;

namespace LOZ_SC_Space {

using namespace stockstore;

namespace {

// One page of a history answer: the record joins its vector (which owns
// it); the page's end releases the client's queue and tells the panel.
template <class Record>
void historyPage(UserData *ud, Record *pRecord, CLZVDRspInfoField *pRspInfo, int requestID, bool pageLast,
                 bool totalLast, QVector<Record *> &vector, const AnswerTexts &texts,
                 void (UserData::*finished)(int, QString, bool, int))
{
    std::unique_ptr<Record> record(pRecord);
    std::unique_ptr<CLZVDRspInfoField> rsp(pRspInfo);
    if (closing())
        return;
    const Status s = statusStep(rsp, texts);
    valueadded::fileHistoryPage(ud, record, vector, s.errorID, s.msg, requestID, pageLast, totalLast, finished);
}

} // namespace

#define LAN_VA_HISTORY(slot, Record, vector, debugPrefix, errorPrefix, finished)                                 \
    void KplStockUserData::slot(Record *pRecord, CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsPageLast,  \
                                bool bIsTotalLast)                                                               \
    {                                                                                                            \
        static constexpr AnswerTexts texts{debugPrefix, errorPrefix, nullptr};                                   \
        historyPage(this, pRecord, pRspInfo, nRequestID, bIsPageLast, bIsTotalLast, vector, texts,               \
                    &UserData::finished);                                                                        \
    }

LAN_VA_HISTORY(slot_LZVA_RspStockInquiryHistoryOrderEX, CLZVDHistoryOrderEXField, vecStockHistoryOrder,
               "slot_LZVA_RspStockInquiryHistoryOrderEX ERROR msg: ", "查询现货历史委托错误：错误代码:",
               signal_LZVA_RspInquiryHistoryOrderFinished)
LAN_VA_HISTORY(slot_LZVA_RspStockInquiryHistoryTradeEX, CLZVDHistoryTradeEXField, vecStockHistoryTrade,
               "slot_LZVA_RspStockInquiryHistoryTradeEX ERROR msg: ", "查询现货历史成交错误：错误代码:",
               signal_LZVA_RspInquiryHistoryTradeFinished)
LAN_VA_HISTORY(slot_LZVA_RspInquiryHistoryDelivery, CLZVDHistoryDeliveryField, vecStockHistoryDelivery,
               "slot_LZVA_RspInquiryHistoryDelivery ERROR msg: ", "查询现货历史交割单错误：错误代码:",
               signal_LZVA_RspInquiryHistoryDeliveryFinished)
LAN_VA_HISTORY(slot_LZVA_RspInquiryHistoryCapital, CLZVDHistoryCapitalField, vecStockHistoryCapital,
               "slot_LZVA_RspInquiryHistoryCapital ERROR msg: ", "查询现货历史资金错误：错误代码:",
               signal_LZVA_RspInquiryHistoryCapitalFinished)
LAN_VA_HISTORY(slot_LZVA_RspInquiryHistoryFundDetail, CLZVDHistoryFundDetailField, vecStockHistoryFundDetail,
               "slot_LZVA_RspInquiryHistoryFundDetail ERROR msg: ", "查询现货历史资金流水错误：错误代码:",
               signal_LZVA_RspInquiryHistoryFundDetailFinished)
LAN_VA_HISTORY(slot_LZVA_RspInquiryHistoryHold, CLZVDHistoryHoldField, vecStockHistoryHold,
               "slot_LZVA_RspInquiryHistoryHold ERROR msg: ", "查询现货历史持仓错误：错误代码:",
               signal_LZVA_RspInquiryHistoryHoldFinished)
LAN_VA_HISTORY(slot_LZVA_RspInquiryHisShareProfit, CLZVDHisShareProfitField, vecStockHisShareProfit,
               "slot_LZVA_RspInquiryHisShareProfit ERROR msg: ", "查询现货历史周期股票盈亏错误：错误代码:",
               signal_LZVA_RspInquiryHisShareProfitFinished)

#undef LAN_VA_HISTORY

void KplStockUserData::slot_LZVA_RspQryInvestorStock(CLZVDInvestorField *pRecord, CLZVDRspInfoField *pRspInfo,
                                                     int nRequestID, bool bIsLast)
{
    static constexpr AnswerTexts texts{"slot_LZVA_RspQryInvestorStock ERROR msg: ",
                                       "查询VA现货投资者信息错误：错误代码:", "VA现货投资者信息查询响应完成。"};
    std::unique_ptr<CLZVDInvestorField> record(pRecord);
    std::unique_ptr<CLZVDRspInfoField> rsp(pRspInfo);
    if (closing())
        return;
    statusStep(rsp, texts);
    if (record) {
        const QString text = QStringLiteral("VA现货投资者信息。客户号:%1，节点号:%2")
                                 .arg(Util::char2QStr(record->InvestorID))
                                 .arg(record->NodeID);
        qDebug().noquote() << text;
        logLine(text);
        stLZVAInvestor.insert(QString::number(record->NodeID));
    }
    if (bIsLast) {
        completionLine(texts);
        emit signal_LZVA_OneReqFinished(nRequestID, true);
        emit signal_LZVA_RspQryInvestorFinished();
    }
}

void KplStockUserData::slot_LZVA_RspQryStockOrderAction(CLZVDOrderActionField *pRecord, CLZVDRspInfoField *pRspInfo,
                                                        int nRequestID, bool bIsLast)
{
    static constexpr AnswerTexts texts{"slot_LZVA_RspQryStockOrderAction ERROR msg: ",
                                       "查询现货当日撤单记录错误：错误代码:", "现货当日撤单记录查询响应完成。"};
    std::unique_ptr<CLZVDOrderActionField> record(pRecord);
    std::unique_ptr<CLZVDRspInfoField> rsp(pRspInfo);
    if (closing())
        return;
    if (record) {
        const QString key = Util::char2QStr(record->OrderLocalID) + QLatin1Char('_') +
                            Util::char2QStr(record->CancelLocalID);
        StockCreditOrderActionField *&entry = StockCreditOrderAction[key];
        if (!entry)
            entry = new StockCreditOrderActionField{};
        StockCreditOrderActionField &a = *entry;
        copyField(a.CancelTime, record->CancelTime, 8);
        a.ActionStatus = record->ActionStatus;
        a.ExchangeID = record->ExchangeID;
        copyField(a.InvestorID, record->InvestorID, 12);
        copyField(a.ShareholderID, record->ShareholderID, 10);
        copyField(a.NodeID, QByteArray::number(record->NodeID).constData(), 10);
        a.ActionFlag = record->ActionFlag;
        copyField(a.OrderSysID, record->OrderSysID, 20);
        copyField(a.LocalOrderID, record->OrderLocalID, 12);
        copyField(a.LocalCancelID, record->CancelLocalID, 12);
        copyField(a.Info, record->StatusMsg, 80);
        const auto order = mpStockOrder.constFind(Util::char2QStr(record->OrderSysID));
        if (order != mpStockOrder.constEnd() && order->orderRecord)
            valueadded::fillActionFromOrder(a, *order->orderRecord);
    }
    const Status s = statusStep(rsp, texts);
    if (bIsLast) {
        completionLine(texts);
        emit signal_LZVA_OneReqFinished(nRequestID, true);
        emit signal_LZVA_OnRspQryVAOrderActionFinished(s.errorID, nRequestID);
    }
}

void KplStockUserData::slot_LZVA_RspStockQryVATradingAccount(CLZVDTradingAccountField *pRecord,
                                                             CLZVDRspInfoField *pRspInfo, int nRequestID,
                                                             bool bIsLast)
{
    static constexpr AnswerTexts texts{"slot_LZVA_RspStockQryVATradingAccount ERROR msg: ",
                                       "VA查询现货资金账号错误：错误代码:", "VA现货资金账号查询响应完成。"};
    std::unique_ptr<CLZVDTradingAccountField> record(pRecord);
    std::unique_ptr<CLZVDRspInfoField> rsp(pRspInfo);
    if (closing())
        return;
    if (record) {
        if (detailed()) {
            logLine(QStringLiteral("VA现货资金账号。SvrID:%1, ActID:").arg(record->SvrID) +
                    Util::char2QStr(record->ActID) + QStringLiteral(", Useful:") + money(record->Useful) +
                    QStringLiteral(", FchLmt:") + money(record->FchLmt) + QStringLiteral(", Dpst:") +
                    money(record->Dpst) + QStringLiteral(", Withdraw:") + money(record->Withdraw) +
                    QStringLiteral(", FrzCash:") + money(record->FrzCash) + QStringLiteral(", FrzCms:") +
                    money(record->FrzCms) + QStringLiteral(", Cms:") + money(record->Cms) +
                    QStringLiteral(", PreDpst:") + money(record->PreDpst));
        }
        copyValueAddedFunds(*record);
    }
    statusStep(rsp, texts);
    if (bIsLast) {
        completionLine(texts);
        emit signal_LZVA_OneReqFinished(nRequestID, true);
        emit signal_LZVA_RspQryTradingAccountFinished(nRequestID);
    }
}

} // namespace LOZ_SC_Space
