/*
 * Moves each event from the library's threads toward the GUI thread: a callback first asks
 * credit::closing(), then copies the lent records and emits a signal with the copies. The
 * connection, error, login and push callbacks are written out by hand because each has its own
 * argument list or null handling. The remaining ones differ only in name, record type and signal,
 * so two macros generate them, one for single answers and one for query answers with a last flag.
 * Apart from the login answer, no status is judged here: a refused request travels the same path
 * as an accepted one, and the receiver reads the status record.
 */
#include "account/credit/KplCreditUserTDSpi.h"

#include "account/LoginNotice.h"
#include "account/credit/CreditFields.h"
#include "common/HandOff.h"

#include <QDebug>

using namespace MIRUCREDITAPI;

namespace LOZ_SC_Space {

// No QObject parent, so no Qt object tree will delete the adapter; its lifetime is left to the
// trader wrapper that keeps it.
KplCreditUserTDSpi::KplCreditUserTDSpi() : QObject(nullptr) {}

KplCreditUserTDSpi::~KplCreditUserTDSpi() = default;

// Connected and disconnected share one signal, told apart by the flag, so a single handler sees
// both changes in the order they were emitted.
void KplCreditUserTDSpi::OnFrontConnected()
{
    // Tested ahead of any other work, so that nothing is logged, copied or queued for handlers
    // that are being torn down.
    if (credit::closing())
        return;
    // A new connection has no reason code; -1 fills the place of nReason, and receivers should
    // look at the flag before the number.
    emit signalFrontConn(true, -1);
}

void KplCreditUserTDSpi::OnFrontDisconnected(int nReason)
{
    if (credit::closing())
        return;
    // Logged directly on the library's thread, ahead of the signal, so the drop is on record even
    // if the GUI thread is slow to handle it.
    credit::logInfo(QStringLiteral("交易服务已断开，nReason=%1").arg(nReason));
    emit signalFrontConn(false, nReason);
}

// Ends in the debug output: no signal is emitted, and the request id and last flag are left
// unnamed because nothing uses them.
void KplCreditUserTDSpi::OnRspError(CMIRUMkplRspInfoField *pRspInfo, int, bool)
{
    // A missing status record leaves nothing to print; the test also guards the dereferences
    // below.
    if (credit::closing() || !pRspInfo)
        return;
    // The message as the platform sent it.
    qDebug().noquote() << "[OnRspError] ID:" << pRspInfo->ErrorID << ", MSG:"
                       << QByteArray::fromStdString(credit::fieldBytes(pRspInfo->ErrorMsg));
}

// The login answer is the one reply whose status is judged here. It becomes a success flag, an
// error code and a ready text, so the receiver gets no status record to read or free.
void KplCreditUserTDSpi::OnRspUserLogin(CMIRUMkplRspUserLoginField *pRspUserLogin, CMIRUMkplRspInfoField *pRspInfo,
                                        int, bool)
{
    if (credit::closing())
        return;
    // A missing status counts as no error, just like ErrorID 0. With ErrorID 5, for example, the
    // signal carries (nullptr, false, 5, refusal text) and the login record is not copied.
    if (pRspInfo && pRspInfo->ErrorID != 0) {
        // A plain emit is enough since no heap record goes along. The message is turned into a
        // QString now, while the library's status record is still valid, and travels by value.
        emit signalRspTDUserLogin(nullptr, false, pRspInfo->ErrorID,
                                  loginRefusalText(pRspInfo->ErrorID, credit::fieldText(pRspInfo->ErrorMsg)));
        return;
    }
    // Success needs a login record; an answer with neither an error nor a record emits nothing.
    // The code is fixed at 0, and the text is built from the status message, or from an empty
    // string when no status came.
    if (pRspUserLogin)
        emitHandedOff(this, &KplCreditUserTDSpi::signalRspTDUserLogin, handOffCopy(pRspUserLogin), true, 0,
                      loginAnswerText(pRspInfo ? credit::fieldText(pRspInfo->ErrorMsg) : QString()));
}

// A push, not an answer: there is no request id or status, so a null record would leave nothing to
// report and is dropped.
void KplCreditUserTDSpi::OnRtnOrder(CMIRUMkplOrderField *pOrder)
{
    if (credit::closing() || !pOrder)
        return;
    // The false is the isQry argument: it marks the record as pushed. Orders fetched by a query
    // leave through signalOnRspQryOrder instead.
    emitHandedOff(this, &KplCreditUserTDSpi::signalOnRtnOrder, handOffCopy(pOrder), false);
}

void KplCreditUserTDSpi::OnRtnTrade(CMIRUMkplTradeField *pTrade)
{
    if (credit::closing() || !pTrade)
        return;
    // Marked false for isQry as with pushed orders; queried trades have their own signal,
    // signalOnRspQryTrade.
    emitHandedOff(this, &KplCreditUserTDSpi::signalOnRtnTrade, handOffCopy(pTrade), false);
}

void KplCreditUserTDSpi::OnRtnTransferFund(CMIRUMkplTransferFundField *pTransferFund)
{
    if (credit::closing())
        return;
    // This signal takes the record alone, with no query flag to fill in.
    emitHandedOff(this, &KplCreditUserTDSpi::signalOnRtnTransferFund, handOffCopy(pTransferFund));
}

void KplCreditUserTDSpi::OnRtnCreditTransfer(CMIRUMkplCreditTransferField *pCreditTransfer)
{
    if (credit::closing())
        return;
    // The false goes to is_qry; queried credit transfers leave through
    // signalOnRspQryCreditTransfer.
    emitHandedOff(this, &KplCreditUserTDSpi::signalOnRtnCreditTransfer, handOffCopy(pCreditTransfer), false);
}

// Answers to one request: (record, status, request id).
#define LAN_CREDIT_FORWARD_RSP(Callback, Record, Signal)                                                       \
    void KplCreditUserTDSpi::Callback(Record *record, CMIRUMkplRspInfoField *pRspInfo, int nRequestID)         \
    {                                                                                                          \
        if (credit::closing())                                                                                 \
            return;                                                                                            \
        emitHandedOff(this, &KplCreditUserTDSpi::Signal,                                                       \
            handOffCopy(record), handOffCopy(pRspInfo), nRequestID);                                           \
    }

// Query answers, one record per call: (record, status, request id, last).
#define LAN_CREDIT_FORWARD_QRY(Callback, Record, Signal)                                                       \
    void KplCreditUserTDSpi::Callback(Record *record, CMIRUMkplRspInfoField *pRspInfo, int nRequestID,         \
                                      bool bIsLast)                                                            \
    {                                                                                                          \
        if (credit::closing())                                                                                 \
            return;                                                                                            \
        emitHandedOff(this, &KplCreditUserTDSpi::Signal,                                                       \
            handOffCopy(record), handOffCopy(pRspInfo), nRequestID, bIsLast);                                  \
    }

// Each entry must match the header three times: callback name, record type and signal. A wrong
// pairing fails to compile, since the signal's parameter types must fit the copies. An entry
// belongs to the first macro when its callback has no bIsLast, and to the second when it has.
// OnErrRtnOrderInsert sits among the answers because it too brings a status and a request id.
LAN_CREDIT_FORWARD_RSP(OnRspGetConnectionInfo, CMIRUMkplConnectionInfoField, signalOnRspGetConnectionInfo)
LAN_CREDIT_FORWARD_RSP(OnRspUserPasswordUpdate, CMIRUMkplUserPasswordUpdateField, signalOnRspUserPasswordUpdate)
LAN_CREDIT_FORWARD_RSP(OnRspOrderInsert, CMIRUMkplInputOrderField, signalOnRspOrderInsert)
LAN_CREDIT_FORWARD_RSP(OnErrRtnOrderInsert, CMIRUMkplInputOrderField, signalOnErrRtnOrderInsert)
LAN_CREDIT_FORWARD_RSP(OnRspOrderAction, CMIRUMkplInputOrderActionField, signalOnRspOrderAction)
LAN_CREDIT_FORWARD_RSP(OnRspTransferFund, CMIRUMkplInputTransferFundField, signalOnRspTransferFund)
LAN_CREDIT_FORWARD_RSP(OnRspInquiryJZFund, CMIRUMkplRspInquiryJZFundField, signalOnRspInquiryJZFund)
LAN_CREDIT_FORWARD_RSP(OnRspInquiryBankAccountFund, CMIRUMkplRspInquiryBankAccountFundField,
                       signalOnRspInquiryBankAccountFund)
LAN_CREDIT_FORWARD_RSP(OnRspInquiryMaxOrderVolume, CMIRUMkplRspInquiryMaxOrderVolumeField,
                       signalOnRspInquiryMaxOrderVolume)
LAN_CREDIT_FORWARD_RSP(OnRspCreditTransfer, CMIRUMkplInputCreditTransferField, signalOnRspCreditTransfer)
LAN_CREDIT_FORWARD_RSP(OnRspCancelCreditTransfer, CMIRUMkplInputCancelCreditTransferField,
                       signalOnRspCancelCreditTransfer)

LAN_CREDIT_FORWARD_QRY(OnRspInquiryStockPosition, CMIRUMkplRspInquiryStockPositionField,
                       signalOnRspInquiryStockPosition)
LAN_CREDIT_FORWARD_QRY(OnRspQrySecurity, CMIRUMkplSecurityField, signalOnRspQrySecurity)
LAN_CREDIT_FORWARD_QRY(OnRspQryIPOInfo, CMIRUMkplIPOInfoField, signalOnRspQryIPOInfo)
LAN_CREDIT_FORWARD_QRY(OnRspQryInvestor, CMIRUMkplInvestorField, signalOnRspQryInvestor)
LAN_CREDIT_FORWARD_QRY(OnRspQryShareholderAccount, CMIRUMkplShareholderAccountField,
                       signalOnRspQryShareholderAccount)
LAN_CREDIT_FORWARD_QRY(OnRspQryRationalInfo, CMIRUMkplRationalInfoField, signalOnRspQryRationalInfo)
LAN_CREDIT_FORWARD_QRY(OnRspQryOrder, CMIRUMkplOrderField, signalOnRspQryOrder)
LAN_CREDIT_FORWARD_QRY(OnRspQryTrade, CMIRUMkplTradeField, signalOnRspQryTrade)
LAN_CREDIT_FORWARD_QRY(OnRspQryTradingAccount, CMIRUMkplTradingAccountField, signalOnRspQryTradingAccount)
LAN_CREDIT_FORWARD_QRY(OnRspQryPosition, CMIRUMkplPositionField, signalOnRspQryPosition)
LAN_CREDIT_FORWARD_QRY(OnRspQryTradingFee, CMIRUMkplTradingFeeField, signalOnRspQryTradingFee)
LAN_CREDIT_FORWARD_QRY(OnRspQryInvestorTradingFee, CMIRUMkplInvestorTradingFeeField,
                       signalOnRspQryInvestorTradingFee)
LAN_CREDIT_FORWARD_QRY(OnRspQryIPOQuota, CMIRUMkplIPOQuotaField, signalOnRspQryIPOQuota)
LAN_CREDIT_FORWARD_QRY(OnRspQryFundTransferDetail, CMIRUMkplFundTransferDetailField,
                       signalOnRspQryFundTransferDetail)
LAN_CREDIT_FORWARD_QRY(OnRspQryBondConversionInfo, CMIRUMkplBondConversionInfoField,
                       singalOnRspQryBondConversionInfo)
LAN_CREDIT_FORWARD_QRY(OnRspQryBondPutbackInfo, CMIRUMkplBondPutbackInfoField, signalOnRspQryBondPutbackInfo)
LAN_CREDIT_FORWARD_QRY(OnRspQryConditionOrder, CMIRUMkplConditionOrderField, signalOnRspQryConditionOrder)
LAN_CREDIT_FORWARD_QRY(OnRspQryIPONumberResult, CMIRUMkplIPONumberResultField, signalOnRspQryIPONumberResult)
LAN_CREDIT_FORWARD_QRY(OnRspQryIPOMatchNumberResult, CMIRUMkplIPOMatchNumberResultField,
                       signalOnRspQryIPOMatchNumberResult)
LAN_CREDIT_FORWARD_QRY(OnRspQryCreditTransfer, CMIRUMkplCreditTransferField, signalOnRspQryCreditTransfer)
LAN_CREDIT_FORWARD_QRY(OnRspQryInvestorCreditInfo, CMIRUMkplInvestorCreditInfoField,
                       signalOnRspQryInvestorCreditInfo)
LAN_CREDIT_FORWARD_QRY(OnRspQryInvestorCreditInterestRate, CMIRUMkplInvestorCreditInterestRateField,
                       signalOnRspQryInvestorCreditInterestRate)
LAN_CREDIT_FORWARD_QRY(OnRspQryCreditDebt, CMIRUMkplCreditDebtField, signalOnRspQryCreditDebt)
LAN_CREDIT_FORWARD_QRY(OnRspQryCreditFundQuota, CMIRUMkplCreditFundQuotaField, signalOnRspQryCreditFundQuota)
LAN_CREDIT_FORWARD_QRY(OnRspQryCreditPositionQuota, CMIRUMkplCreditPositionQuotaField,
                       signalOnRspQryCreditPositionQuota)
LAN_CREDIT_FORWARD_QRY(OnRspQryBrokerCreditSecurity, CMIRUMkplBrokerCreditSecurityField,
                       signalOnRspQryBrokerCreditSecurity)
LAN_CREDIT_FORWARD_QRY(OnRspQryInvestorRealTimeCreditInfo, CMIRUMkplInvestorRealTimeCreditInfoField,
                       signalOnRspQryInvestorRealTimeCreditInfo)

#undef LAN_CREDIT_FORWARD_RSP
#undef LAN_CREDIT_FORWARD_QRY

} // namespace LOZ_SC_Space
