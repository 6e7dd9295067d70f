#include "marketdata/LZVASpi.h"

#include "account/RecordMetaTypes.h"
#include "common/HandOff.h"
#include "common/Util.h"
#include "shell/WindowManager.h"

#include <QDebug>

#include <cstring>

namespace LOZ_SC_Space {

using namespace LZVALUEADDPROAPI;

LZVASpi::LZVASpi() : QObject(nullptr)
{
    registerRecordMetaTypes();
}

void LZVASpi::setNodeID(const QString &nodeID)
{
    bool ok = false;
    const int number = nodeID.trimmed().toInt(&ok);
    std::lock_guard<std::mutex> lock(nodeMutex);
    nodeText = Util::QStr2str(nodeID);
    nodeNumber = ok ? number : 0;
}

bool LZVASpi::sameNode(int node) const
{
    std::lock_guard<std::mutex> lock(nodeMutex);
    return !nodeText.empty() && node == nodeNumber;
}

bool LZVASpi::sameNode(const char *node, size_t size) const
{
    std::lock_guard<std::mutex> lock(nodeMutex);
    return !nodeText.empty() && nodeText == std::string(node, strnlen(node, size));
}

template <typename Rec, typename Signal, typename... Flags>
void LZVASpi::answer(Signal signal, const Rec *rec, const CLZVDRspInfoField *info, int requestId, Flags... flags)
{
    if (closing() || !hasReceiver(signal))
        return;
    emitHandedOff(this, signal, handOffCopy(rec), handOffCopy(info), requestId, flags...);
}

template <typename Rec, typename Signal>
void LZVASpi::push(Signal signal, const Rec *rec)
{
    if (!rec || closing() || !hasReceiver(signal))
        return;
    emitHandedOff(this, signal, handOffCopy(rec));
}

// ---------------------------------------------------------------- connection and login

void LZVASpi::OnFrontConnected()
{
    if (!closing())
        emit signalOnFrontConnectState(true, 0);
}

void LZVASpi::OnFrontDisconnected(int nReason)
{
    if (!closing())
        emit signalOnFrontConnectState(false, nReason);
}

void LZVASpi::OnRspUserLogin(CLZVDRspUserLoginField *p, CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    answer(&LZVASpi::signalOnRspUserLogin, p, pRspInfo, nRequestID, bIsLast);
}

void LZVASpi::OnRspUserLogout(CLZVDReqUserLogoutField *, CLZVDRspInfoField *, int, bool)
{
    qDebug() << "LZVASpi::OnRspUserLogout";
}

void LZVASpi::OnRspQryNexarityLoginRecord(CLZVDNexarityLoginRecordField *p, CLZVDRspInfoField *pRspInfo,
                                          int nRequestID, bool bIsLast)
{
    answer(&LZVASpi::signalOnRspQryNexarityLoginRecord, p, pRspInfo, nRequestID, bIsLast);
}

// ---------------------------------------------------------------- pushes and their subscriptions

void LZVASpi::OnRtnPosition(CLZVDPositionField *p)
{
    if (p && sameNode(p->SvrID))
        push(&LZVASpi::signalOnRtnStockPosition, p);
}

void LZVASpi::OnRtnTradingAccount(CLZVDTradingAccountField *p)
{
    if (p && sameNode(p->SvrID))
        push(&LZVASpi::signalOnRtnStockTradingAccount, p);
}

void LZVASpi::OnRtnCreditPosition(CLZVDCreditPositionField *p)
{
    if (p && sameNode(p->SvrID, sizeof p->SvrID))
        push(&LZVASpi::signalOnRtnCreditPosition, p);
}

void LZVASpi::OnRtnCreditTradingAccount(CLZVDCreditTradingAccountField *p)
{
    if (p && sameNode(p->SvrID, sizeof p->SvrID))
        push(&LZVASpi::signalOnRtnCreditTradingAccount, p);
}

void LZVASpi::OnRtnCreditInvestorRealTimeCreditInfo(CLZVDCreditInvestorRealTimeCreditInfoField *p)
{
    if (p && sameNode(p->SvrID, sizeof p->SvrID))
        push(&LZVASpi::signalOnRtnCreditInvestorRealTimeCreditInfo, p);
}

void LZVASpi::OnRtnFundsFlowMarketData(CLZVDFundsFlowMarketDataField *p)
{
    push(&LZVASpi::signalOnRtnFundsFlowMarketData, p);
}

void LZVASpi::OnRspSubRtnPosition(CLZVDRspInfoField *, int, bool)
{
    qDebug() << "LZVASpi::OnRspSubRtnPosition";
}

void LZVASpi::OnRspUnSubRtnPosition(CLZVDRspInfoField *, int, bool)
{
    qDebug() << "LZVASpi::OnRspUnSubRtnPosition";
}

void LZVASpi::OnRspSubRtnTradingAccount(CLZVDRspInfoField *, int, bool)
{
    qDebug() << "LZVASpi::OnRspSubRtnTradingAccount";
}

void LZVASpi::OnRspUnSubRtnTradingAccount(CLZVDRspInfoField *, int, bool)
{
    qDebug() << "LZVASpi::OnRspUnSubRtnTradingAccount";
}

// ---------------------------------------------------------------- node-filtered answers
// A record of another node is dropped; when it carries the answer's last
// flag, the flag still goes out with no record, so the query ends.

void LZVASpi::OnRspQryOrderAction(CLZVDOrderActionField *p, CLZVDRspInfoField *pRspInfo, int nRequestID,
                                  bool bIsLast)
{
    if (p && !sameNode(p->NodeID)) {
        if (!bIsLast)
            return;
        p = nullptr;
    }
    answer(&LZVASpi::signalOnRspQryOrderAction, p, pRspInfo, nRequestID, bIsLast);
}

void LZVASpi::OnRspQryVATradingAccount(CLZVDTradingAccountField *p, CLZVDRspInfoField *pRspInfo, int nRequestID,
                                       bool bIsLast)
{
    if (p && !sameNode(p->SvrID)) {
        if (!bIsLast)
            return;
        p = nullptr;
    }
    answer(&LZVASpi::signalOnRspStockQryVATradingAccount, p, pRspInfo, nRequestID, bIsLast);
}

void LZVASpi::OnRspCreditQryVATradingAccount(CLZVDCreditTradingAccountField *p, CLZVDRspInfoField *pRspInfo,
                                             int nRequestID, bool bIsLast)
{
    if (p && !sameNode(p->SvrID, sizeof p->SvrID)) {
        if (!bIsLast)
            return;
        p = nullptr;
    }
    answer(&LZVASpi::signalOnRspCreditQryVATradingAccount, p, pRspInfo, nRequestID, bIsLast);
}

void LZVASpi::OnRspCreditQryCancelOrder(CLZVDCreditCancelOrderField *p, CLZVDRspInfoField *pRspInfo,
                                        int nRequestID, bool bIsLast)
{
    if (p && !sameNode(p->NodeID, sizeof p->NodeID)) {
        if (!bIsLast)
            return;
        p = nullptr;
    }
    answer(&LZVASpi::signalOnRspQryCreditCancelOrder, p, pRspInfo, nRequestID, bIsLast);
}

// ---------------------------------------------------------------- other answers

void LZVASpi::OnRspQryInvestor(CLZVDInvestorField *p, CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    answer(&LZVASpi::signalOnRspQryInvestorStock, p, pRspInfo, nRequestID, bIsLast);
}

void LZVASpi::OnRspCreditQryInvestor(CLZVDCreditInvestorField *p, CLZVDRspInfoField *pRspInfo, int nRequestID,
                                     bool bIsLast)
{
    answer(&LZVASpi::signalOnRspQryInvestorCredit, p, pRspInfo, nRequestID, bIsLast);
}

void LZVASpi::OnRspInquiryDividendData(CLZVDDividendDataField *p, CLZVDRspInfoField *pRspInfo, int nRequestID,
                                       bool bIsPageLast, bool bIsTotalLast)
{
    answer(&LZVASpi::signalOnRspInquiryDividendData, p, pRspInfo, nRequestID, bIsPageLast, bIsTotalLast);
}

void LZVASpi::OnRspInquiryEquityStructureData(CLZVDEquityStructureDataField *p, CLZVDRspInfoField *pRspInfo,
                                              int nRequestID, bool bIsPageLast, bool bIsTotalLast)
{
    answer(&LZVASpi::signalOnRspInquiryEquityStructureData, p, pRspInfo, nRequestID, bIsPageLast, bIsTotalLast);
}

void LZVASpi::OnRspInquiryIndustryCodeListData(CLZVDIndustryCodeListDataField *p, CLZVDRspInfoField *pRspInfo,
                                               int nRequestID, bool bIsPageLast, bool bIsTotalLast)
{
    answer(&LZVASpi::signalOnRspInquiryIndustryCodeListData, p, pRspInfo, nRequestID, bIsPageLast, bIsTotalLast);
}

void LZVASpi::OnRspQryIndexDayQuotation(CLZVDIndexDayQuotationField *p, CLZVDRspInfoField *pRspInfo, int nRequestID,
                                        bool bIsPageLast, bool bIsTotalLast)
{
    answer(&LZVASpi::signalOnRspQryWINDIndexDayQuotation, p, pRspInfo, nRequestID, bIsPageLast, bIsTotalLast);
}

void LZVASpi::OnRspInquiryStockDayQuotation(CLZVDStockDayQuotationField *p, CLZVDRspInfoField *pRspInfo,
                                            int nRequestID, bool bIsPageLast, bool bIsTotalLast)
{
    answer(&LZVASpi::signalOnRspInquiryStockDayQuotation, p, pRspInfo, nRequestID, bIsPageLast, bIsTotalLast);
}

void LZVASpi::OnRspInquiryBondDayQuotation(CLZVDBondDayQuotationField *p, CLZVDRspInfoField *pRspInfo,
                                           int nRequestID, bool bIsPageLast, bool bIsTotalLast)
{
    answer(&LZVASpi::signalOnRspInquiryBondDayQuotation, p, pRspInfo, nRequestID, bIsPageLast, bIsTotalLast);
}

void LZVASpi::OnRspInquiryHisShareProfit(CLZVDHisShareProfitField *p, CLZVDRspInfoField *pRspInfo, int nRequestID,
                                         bool bIsPageLast, bool bIsTotalLast)
{
    answer(&LZVASpi::signalOnRspInquiryHisShareProfit, p, pRspInfo, nRequestID, bIsPageLast, bIsTotalLast);
}

void LZVASpi::OnRspInquiryHistoryCapital(CLZVDHistoryCapitalField *p, CLZVDRspInfoField *pRspInfo, int nRequestID,
                                         bool bIsPageLast, bool bIsTotalLast)
{
    answer(&LZVASpi::signalOnRspInquiryHistoryCapital, p, pRspInfo, nRequestID, bIsPageLast, bIsTotalLast);
}

void LZVASpi::OnRspInquiryHistoryDelivery(CLZVDHistoryDeliveryField *p, CLZVDRspInfoField *pRspInfo, int nRequestID,
                                          bool bIsPageLast, bool bIsTotalLast)
{
    answer(&LZVASpi::signalOnRspInquiryHistoryDelivery, p, pRspInfo, nRequestID, bIsPageLast, bIsTotalLast);
}

void LZVASpi::OnRspInquiryHistoryFundDetail(CLZVDHistoryFundDetailField *p, CLZVDRspInfoField *pRspInfo,
                                            int nRequestID, bool bIsPageLast, bool bIsTotalLast)
{
    answer(&LZVASpi::signalOnRspInquiryHistoryFundDetail, p, pRspInfo, nRequestID, bIsPageLast, bIsTotalLast);
}

void LZVASpi::OnRspInquiryHistoryHold(CLZVDHistoryHoldField *p, CLZVDRspInfoField *pRspInfo, int nRequestID,
                                      bool bIsPageLast, bool bIsTotalLast)
{
    answer(&LZVASpi::signalOnRspInquiryHistoryHold, p, pRspInfo, nRequestID, bIsPageLast, bIsTotalLast);
}

void LZVASpi::OnRspInquiryHistoryOrderEX(CLZVDHistoryOrderEXField *p, CLZVDRspInfoField *pRspInfo, int nRequestID,
                                         bool bIsPageLast, bool bIsTotalLast)
{
    answer(&LZVASpi::signalOnRspStockInquiryHistoryOrderEX, p, pRspInfo, nRequestID, bIsPageLast, bIsTotalLast);
}

void LZVASpi::OnRspInquiryHistoryTradeEX(CLZVDHistoryTradeEXField *p, CLZVDRspInfoField *pRspInfo, int nRequestID,
                                         bool bIsPageLast, bool bIsTotalLast)
{
    answer(&LZVASpi::signalOnRspStockInquiryHistoryTradeEX, p, pRspInfo, nRequestID, bIsPageLast, bIsTotalLast);
}

void LZVASpi::OnRspCreditQryHisShareProfit(CLZVDCreditHisShareProfitField *p, CLZVDRspInfoField *pRspInfo,
                                           int nRequestID, bool bIsLast)
{
    answer(&LZVASpi::signalOnRspQryCreditHisShareProfit, p, pRspInfo, nRequestID, bIsLast);
}

void LZVASpi::OnRspCreditInquiryHistoryCapital(CLZVDCreditHistoryCapitalField *p, CLZVDRspInfoField *pRspInfo,
                                               int nRequestID, bool bIsPageLast, bool bIsTotalLast)
{
    answer(&LZVASpi::signalOnRspInquiryCreditHistoryCapital, p, pRspInfo, nRequestID, bIsPageLast, bIsTotalLast);
}

void LZVASpi::OnRspCreditInquiryHistoryDelivery(CLZVDCreditHistoryDeliveryField *p, CLZVDRspInfoField *pRspInfo,
                                                int nRequestID, bool bIsPageLast, bool bIsTotalLast)
{
    answer(&LZVASpi::signalOnRspInquiryCreditHistoryDelivery, p, pRspInfo, nRequestID, bIsPageLast, bIsTotalLast);
}

void LZVASpi::OnRspCreditInquiryHistoryFundDetail(CLZVDCreditHistoryFundDetailField *p,
                                                  CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsPageLast,
                                                  bool bIsTotalLast)
{
    answer(&LZVASpi::signalOnRspInquiryCreditHistoryFundDetail, p, pRspInfo, nRequestID, bIsPageLast,
           bIsTotalLast);
}

void LZVASpi::OnRspCreditInquiryHistoryHold(CLZVDCreditHistoryHoldField *p, CLZVDRspInfoField *pRspInfo,
                                            int nRequestID, bool bIsPageLast, bool bIsTotalLast)
{
    answer(&LZVASpi::signalOnRspInquiryCreditHistoryHold, p, pRspInfo, nRequestID, bIsPageLast, bIsTotalLast);
}

void LZVASpi::OnRspCreditInquiryHistoryOrderEX(CLZVDCreditHistoryOrderEXField *p, CLZVDRspInfoField *pRspInfo,
                                               int nRequestID, bool bIsPageLast, bool bIsTotalLast)
{
    answer(&LZVASpi::signalOnRspCreditInquiryHistoryOrderEX, p, pRspInfo, nRequestID, bIsPageLast, bIsTotalLast);
}

void LZVASpi::OnRspCreditInquiryHistoryTradeEX(CLZVDCreditHistoryTradeEXField *p, CLZVDRspInfoField *pRspInfo,
                                               int nRequestID, bool bIsPageLast, bool bIsTotalLast)
{
    answer(&LZVASpi::signalOnRspCreditInquiryHistoryTradeEX, p, pRspInfo, nRequestID, bIsPageLast, bIsTotalLast);
}

void LZVASpi::OnRspQryCreditHistoryDebtInfo(CLZVDCreditHistoryDebtInfoField *p, CLZVDRspInfoField *pRspInfo,
                                            int nRequestID, bool bIsPageLast, bool bIsTotalLast)
{
    answer(&LZVASpi::signalOnRspQryCreditHistoryDebtInfo, p, pRspInfo, nRequestID, bIsPageLast, bIsTotalLast);
}

void LZVASpi::OnRspQryHKshareEvent(CLZVDHKshareEventField *p, CLZVDRspInfoField *pRspInfo, int nRequestID,
                                   bool bIsPageLast, bool bIsTotalLast)
{
    answer(&LZVASpi::signalOnRspQryHKshareEvent, p, pRspInfo, nRequestID, bIsPageLast, bIsTotalLast);
}

} // namespace LOZ_SC_Space
