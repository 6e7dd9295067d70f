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

// A query answer: (record, status, request id, last).
#define LAN_CREDIT_QUERY_FRAME(Handler, Record, prefix, finished)                                             \
    void KplCreditUserData::Handler(Record *record, CMIRUMkplRspInfoField *pRspInfo, int nRequestID,          \
                                    bool bIsLast)                                                              \
    {                                                                                                          \
        delete record;                                                                                         \
        if (credit::closing())                                                                                 \
            return credit::dropAll(pRspInfo);                                                                  \
        const credit::AnswerError e = credit::takeAnswerError(pRspInfo, #Handler, QStringLiteral(prefix));     \
        Q_UNUSED(e);                                                                                           \
        if (bIsLast) {                                                                                         \
            finished;                                                                                          \
        }                                                                                                      \
    }

LAN_CREDIT_QUERY_FRAME(slot_RspQryPosition, CMIRUMkplPositionField, "查询持仓错误：错误代码:",
                       (nQryPositionInFlight = std::max(0, nQryPositionInFlight - 1),
                        emit signal_RspQryPositionFinished(nRequestID)))
LAN_CREDIT_QUERY_FRAME(slot_RspQryInvestorTradingFee, CMIRUMkplInvestorTradingFeeField,
                       "查询佣金费率错误：错误代码:", emit signal_RspQryInvestorTradingFeeFinished(nRequestID))
LAN_CREDIT_QUERY_FRAME(slot_RspQryTradingFee, CMIRUMkplTradingFeeField, "查询基础交易费率错误：错误代码:",
                       emit signal_RspQryTradingFeeFinished(nRequestID))
LAN_CREDIT_QUERY_FRAME(slot_RspQryFundTransferDetail, CMIRUMkplFundTransferDetailField,
                       "查询当日资金转移流水错误：错误代码:",
                       emit signal_RspQryFundTransferDetailFinished(e.id, e.msg, nRequestID))
LAN_CREDIT_QUERY_FRAME(slot_RspInquiryStockPosition, CMIRUMkplRspInquiryStockPositionField,
                       "查询外部现货持仓错误：错误代码:", emit signal_RspInquiryStockPositionFinished(nRequestID))
LAN_CREDIT_QUERY_FRAME(slot_RspQryInvestorCreditInfo, CMIRUMkplInvestorCreditInfoField,
                       "查询投资者两融信息错误：错误代码:", emit signal_RspQryInvestorCreditInfoFinished(nRequestID))
LAN_CREDIT_QUERY_FRAME(slot_RspQryInvestorRealTimeCreditInfo, CMIRUMkplInvestorRealTimeCreditInfoField,
                       "查询投资者实时两融信息错误：错误代码:",
                       emit signal_RspQryInvestorRealTimeCreditInfoFinished(nRequestID))
LAN_CREDIT_QUERY_FRAME(slot_RspQryInvestorCreditInterestRate, CMIRUMkplInvestorCreditInterestRateField,
                       "查询利率费率错误：错误代码:", emit signal_RspQryInvestorCreditInterestRateFinished(nRequestID))
LAN_CREDIT_QUERY_FRAME(slot_RspQryCreditTransfer, CMIRUMkplCreditTransferField, "查询当日信用划转错误：错误代码:",
                       emit signal_RspQryCreditTransferFinished(nRequestID))
LAN_CREDIT_QUERY_FRAME(slot_RspQryCreditDebt, CMIRUMkplCreditDebtField, "查询信用负债错误：错误代码:",
                       emit signal_RspQryCreditDebtFinished(nRequestID))
LAN_CREDIT_QUERY_FRAME(slot_RspQryCreditFundQuota, CMIRUMkplCreditFundQuotaField, "查询融资资金头寸错误：错误代码:",
                       emit signal_RspQryCreditFundQuotaFinished(nRequestID))
LAN_CREDIT_QUERY_FRAME(slot_RspQryCreditPositionQuota, CMIRUMkplCreditPositionQuotaField,
                       "查询融券证券头寸错误：错误代码:", emit signal_RspQryCreditPositionQuotaFinished(nRequestID))
LAN_CREDIT_QUERY_FRAME(slot_RspQryRationalInfo, CMIRUMkplRationalInfoField, "查询配股配债信息错误：错误代码:",
                       emit signal_RspQryRationalFinished(-1))
LAN_CREDIT_QUERY_FRAME(slot_RspQryIPOInfo, CMIRUMkplIPOInfoField, "查询新股信息错误：错误代码:",
                       emit signal_RspQryIPOInfoFinished(nRequestID))
LAN_CREDIT_QUERY_FRAME(slot_RspQryIPOQuota, CMIRUMkplIPOQuotaField, "查询IPO额度错误：错误代码:",
                       emit signal_RspQryIPOQuotaFinished(nRequestID))
LAN_CREDIT_QUERY_FRAME(slot_RspQryIPONumberResult, CMIRUMkplIPONumberResultField, "查询IPO配号记录错误：错误代码:",
                       emit signal_RspQryIPONumberResultFinished(nRequestID))
LAN_CREDIT_QUERY_FRAME(slot_RspQryIPOMatchNumberResult, CMIRUMkplIPOMatchNumberResultField,
                       "查询IPO中签号记录错误：错误代码:", emit signal_RspQryIPOMatchNumberResultFinished(nRequestID))
LAN_CREDIT_QUERY_FRAME(slot_RspQryBondConversionInfo, CMIRUMkplBondConversionInfoField,
                       "查询债券转股信息错误：错误代码:", emit signal_RspQryBondConversionInfoFinished(nRequestID))
LAN_CREDIT_QUERY_FRAME(slot_RspQryBondPutbackInfo, CMIRUMkplBondPutbackInfoField, "查询债券回售信息错误：错误代码:",
                       emit signal_RspQryBondPutbackInfoFinished(nRequestID))
LAN_CREDIT_QUERY_FRAME(slot_RspQrySecurity, CMIRUMkplSecurityField, "查询证券信息错误：错误代码:", (void)0)
LAN_CREDIT_QUERY_FRAME(slot_RspQryBrokerCreditSecurity, CMIRUMkplBrokerCreditSecurityField,
                       "查询公司融资融券标的证券错误：错误代码:",
                       emit signal_RspQryBrokerCreditSecurityFinished(nRequestID))

#undef LAN_CREDIT_QUERY_FRAME

void KplCreditUserData::slot_RspQryTradingAccount(CMIRUMkplTradingAccountField *pTradingAccount,
                                                  CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    if (credit::closing())
        return credit::dropAll(pTradingAccount, pRspInfo);
    if (pRspInfo && pRspInfo->ErrorID == MIRUKPL::kErrNotLoggedIn) {
        // The session is gone: the trader side logs out and starts afresh.
        qDebug() << "查询资金账号错误：用户未登录";
        credit::logInfo(QStringLiteral("查询资金账号错误:%1, ").arg(pRspInfo->ErrorID)
                        + credit::fieldText(pRspInfo->ErrorMsg));
        credit::dropAll(pTradingAccount, pRspInfo);
        reqTDUserLogout();
        return;
    }
    if (pTradingAccount) {
        *pCreditTradingAccount = *pTradingAccount;
        delete pTradingAccount;
        pMoneyCalculator->HandleRtnTradingAccount(pCreditTradingAccount->UsefulMoney);
    }
    credit::takeAnswerError(pRspInfo, "slot_RspQryTradingAccount", QStringLiteral("查询资金账号错误：错误代码:"));
    if (bIsLast) {
        nQryTradingAccountInFlight = std::max(0, nQryTradingAccountInFlight - 1);
        credit::logInfo(QStringLiteral("资金账号查询响应完成。"));
        emit signal_RspQryTradingAccountFinished(nRequestID);
        emit signal_updateTradingAccount();
    }
}

void KplCreditUserData::slot_RspInquiryJZFund(CMIRUMkplRspInquiryJZFundField *pJZFund, CMIRUMkplRspInfoField *pRspInfo,
                                              int nRequestID)
{
    delete pJZFund;
    if (credit::closing())
        return credit::dropAll(pRspInfo);
    const credit::AnswerError e = credit::takeAnswerError(pRspInfo, "slot_RspInquiryJZFund",
                                                          QStringLiteral("查询集中柜台资金错误：错误代码:"));
    emit signal_RspInquiryJZFund(e.id, e.msg, nRequestID);
}

void KplCreditUserData::slot_RspInquiryBankAccountFund(CMIRUMkplRspInquiryBankAccountFundField *pBankFund,
                                                       CMIRUMkplRspInfoField *pRspInfo, int nRequestID)
{
    delete pBankFund;
    if (credit::closing())
        return credit::dropAll(pRspInfo);
    const credit::AnswerError e = credit::takeAnswerError(pRspInfo, "slot_RspInquiryBankAccountFund",
                                                          QStringLiteral("查询银行账户错误：错误代码:"));
    emit signal_RspInquiryBankAccountFund(e.id, e.msg, nRequestID);
}

void KplCreditUserData::slot_RspTransferFund(CMIRUMkplInputTransferFundField *pInputTransfer,
                                             CMIRUMkplRspInfoField *pRspInfo, int nRequestID)
{
    if (credit::closing())
        return credit::dropAll(pInputTransfer, pRspInfo);
    const char direction = pInputTransfer ? pInputTransfer->TransferDirection : 0;
    const double amount = pInputTransfer ? pInputTransfer->Amount : 0;
    delete pInputTransfer;
    const credit::AnswerError e =
        credit::takeAnswerError(pRspInfo, "slot_RspTransferFund", QStringLiteral("资金划转错误：错误代码:"));
    emit signal_RspTransferFund(direction, amount, e.id, e.msg, nRequestID);
}

void KplCreditUserData::slot_RspCreditTransfer(CMIRUMkplInputCreditTransferField *pInputTransfer,
                                               CMIRUMkplRspInfoField *pRspInfo, int nRequestID)
{
    if (credit::closing())
        return credit::dropAll(pInputTransfer, pRspInfo);
    QString key;
    if (pInputTransfer)
        key = Util::GetSecurityKey(credit::fieldText(pInputTransfer->SecurityID), pInputTransfer->ExchangeID);
    delete pInputTransfer;
    const credit::AnswerError e =
        credit::takeAnswerError(pRspInfo, "slot_RspCreditTransfer", QStringLiteral("信用划转错误：错误代码:"));
    emit signal_RspCreditTransfer(key, e.id, e.msg, QString(), nRequestID);
}

void KplCreditUserData::slot_RspCancelCreditTransfer(CMIRUMkplInputCancelCreditTransferField *pInputCancel,
                                                     CMIRUMkplRspInfoField *pRspInfo, int nRequestID)
{
    if (credit::closing())
        return credit::dropAll(pInputCancel, pRspInfo);
    const QString orderSysID = pInputCancel ? credit::fieldText(pInputCancel->OrderSysID) : QString();
    delete pInputCancel;
    const credit::AnswerError e = credit::takeAnswerError(pRspInfo, "slot_RspCancelCreditTransfer",
                                                          QStringLiteral("信用划转撤单错误：错误代码:"));
    emit signal_RspCancelCreditTransfer(e.id, e.msg, orderSysID, nRequestID);
}

void KplCreditUserData::slot_RtnTransferFund(CMIRUMkplTransferFundField *pTransfer)
{
    delete pTransfer;
}

void KplCreditUserData::slot_RtnCreditTransfer(CMIRUMkplCreditTransferField *pTransfer, bool)
{
    delete pTransfer;
}

void KplCreditUserData::slot_RtnLev1MarketData(MIRULEV1API::CMIRUMkplMarketDataField *pMarketData)
{
    delete pMarketData;
}

void KplCreditUserData::slot_RtnSimplifyMarketData(MIRULEV1API::CMIRUMkplSimplifyMarketDataField *pMarketData)
{
    delete pMarketData;
}

void KplCreditUserData::slot_LZVA_RtnCreditTradingAccount(CLZVDCreditTradingAccountField *pTradingAccount)
{
    delete pTradingAccount;
}

void KplCreditUserData::slot_LZVA_RtnCreditPosition(CLZVDCreditPositionField *pPosition)
{
    delete pPosition;
}

void KplCreditUserData::slot_LZVA_RtnCreditInvestorRealTimeCreditInfo(CLZVDCreditInvestorRealTimeCreditInfoField *pInfo)
{
    delete pInfo;
}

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
    delete pRecord;
    if (credit::closing())
        return credit::dropAll(pRspInfo);
    const credit::AnswerError e = credit::takeAnswerError(pRspInfo, "slot_LZVA_RspQryCreditHisShareProfit",
                                                          QStringLiteral("查询两融历史周期股票盈亏错误：错误代码:"));
    if (bIsLast) {
        emit signal_LZVA_OneReqFinished(nRequestID, true);
        emit signal_LZVA_RspInquiryHisShareProfitFinished(e.id, e.msg, true, nRequestID);
    }
}

void KplCreditUserData::slot_LZVA_RspCreditQryVATradingAccount(CLZVDCreditTradingAccountField *pRecord,
                                                               CLZVDRspInfoField *pRspInfo, int nRequestID,
                                                               bool bIsLast)
{
    delete pRecord;
    if (credit::closing())
        return credit::dropAll(pRspInfo);
    credit::takeAnswerError(pRspInfo, "slot_LZVA_RspCreditQryVATradingAccount",
                            QStringLiteral("VA查询两融资金账号错误：错误代码:"));
    if (bIsLast) {
        emit signal_LZVA_OneReqFinished(nRequestID, true);
        emit signal_LZVA_RspQryTradingAccountFinished(nRequestID);
    }
}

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
        emit signal_LZVA_RspQryInvestorFinished();
    }
}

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
        emit signal_LZVA_OnRspQryVAOrderActionFinished(e.id, nRequestID);
    }
}

// ---------------------------------------------------------------- security lists, caches and estimates

bool KplCreditUserData::vReadSecInfoDatFile(int &count)
{
    count = 0;
    return false;
}

bool KplCreditUserData::vReadSecInfoTxtFile(int &count)
{
    count = 0;
    return false;
}

bool KplCreditUserData::vReadBrokerCreditSecurityFile(int &count)
{
    count = 0;
    return false;
}

bool KplCreditUserData::JudgeAndReq()
{
    return false;
}

bool KplCreditUserData::vJudgeAndReqBrokerCreditSecurity()
{
    return false;
}

void KplCreditUserData::vUpdateCompleterModels() {}

void KplCreditUserData::vAutoCalculate() {}

void KplCreditUserData::vslot_timeoutAutoCalculate() {}

void KplCreditUserData::vslot_timeoutQryLiveData() {}

void KplCreditUserData::vslot_timeoutReqQryAllSec() {}

} // namespace LOZ_SC_Space
