/*
 * Declares a callback side, called by the library, and a signal side, listened to by the store,
 * that mirror each other. Most pairs follow one of three shapes: a push carries a record, at times
 * with a query flag; a single answer carries a record, its status and the request id; a query
 * answer adds a last flag. Connection changes, general errors and the login answer fall outside
 * these shapes. Supporting another callback takes an override here, a signal with fitting
 * parameters, and a definition or macro entry in the source file.
 */
#pragma once
// The credit trader library's callback object. The library calls it on its
// own threads; each callback it handles copies the records it is lent to the
// heap and emits them with a signal, which reaches the credit store's
// handlers queued on the GUI thread. The receiver owns the copies. While the
// application closes every callback is dropped. It keeps no state.

#include "account/RecordMetaTypes.h"
#include "common/LancoreExport.h"

#include "MiruCreditTraderApi.h"

#include <QObject>
#include <QString>

namespace LOZ_SC_Space {

// QObject has to stay the first base, as Qt's moc requires. With no members, callbacks arriving on
// several library threads need no lock; any field added here would need one. Record types are
// written with their full namespace because the header opens no namespace for its includers, and
// the pointer types must be known to Qt's metatype system for queued delivery.
class LANCORE_EXPORT KplCreditUserTDSpi : public QObject, public MIRUCREDITAPI::CMIRUMkplTraderSpi
{
    Q_OBJECT
public:
    // Creates the adapter without a parent; it does nothing until the library is given the object
    // and starts calling it.
    KplCreditUserTDSpi();
    // Must not run while the library can still call the object, since a callback would then reach
    // a destroyed adapter.
    ~KplCreditUserTDSpi() override;

    // Announces the connection only; it does not log in. Whoever handles signalFrontConn decides
    // what follows.
    void OnFrontConnected() override;
    // Writes a log line and passes nReason on unchanged, without interpreting it.
    void OnFrontDisconnected(int nReason) override;
    // Has no matching signal. A handler waiting for a certain request id is therefore not told
    // about an error that arrives by this route.
    void OnRspError(MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    // A single answer. The wrapper's reqGetConnectionInfo hands its caller no request id, so the
    // id arriving here cannot be compared with one returned by that call.
    void OnRspGetConnectionInfo(MIRUCREDITAPI::CMIRUMkplConnectionInfoField *pConnectionInfoField,
                                MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID) override;
    // Reduced to a flag, a code and a text before it is emitted; nRequestID and bIsLast are not
    // passed on.
    void OnRspUserLogin(MIRUCREDITAPI::CMIRUMkplRspUserLoginField *pRspUserLogin,
                        MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    // The status is passed on unjudged, so a refused password change arrives through the same
    // signal as an accepted one, and the handler must check ErrorID.
    void OnRspUserPasswordUpdate(MIRUCREDITAPI::CMIRUMkplUserPasswordUpdateField *pUserPasswordUpdate,
                                 MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID) override;
    // Answers an insert with the input record, the status and the request id. The resulting
    // order's own state comes separately, through OnRtnOrder.
    void OnRspOrderInsert(MIRUCREDITAPI::CMIRUMkplInputOrderField *pInputOrder,
                          MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID) override;
    // Carries no request id, so a receiver has to find the order by the fields of the record
    // itself.
    void OnRtnOrder(MIRUCREDITAPI::CMIRUMkplOrderField *pOrder) override;
    // Same parameters as OnRspOrderInsert but its own signal, so the receiver can tell the two
    // apart. Code that must notice each failed insert has to listen to both.
    void OnErrRtnOrderInsert(MIRUCREDITAPI::CMIRUMkplInputOrderField *pInputOrder,
                             MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID) override;
    // Concerns the cancel request, not the order: it brings the action record that was sent in,
    // with its status.
    void OnRspOrderAction(MIRUCREDITAPI::CMIRUMkplInputOrderActionField *pInputOrderAction,
                          MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID) override;
    // Like OnRtnOrder, a push to be matched by the record's own fields; a null record is dropped.
    void OnRtnTrade(MIRUCREDITAPI::CMIRUMkplTradeField *pTrade) override;
    // Answers the request to move funds, with the input record and the request id.
    // OnRtnTransferFund reports the transfer itself with a different record type and no id.
    void OnRspTransferFund(MIRUCREDITAPI::CMIRUMkplInputTransferFundField *pInputTransferFund,
                           MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID) override;
    // Brings neither status nor request id, so anything the receiver needs to know must be read
    // from the record.
    void OnRtnTransferFund(MIRUCREDITAPI::CMIRUMkplTransferFundField *pTransferFund) override;
    // A single answer to reqInquiryJZFund; without a last flag, the one call completes the
    // inquiry.
    void OnRspInquiryJZFund(MIRUCREDITAPI::CMIRUMkplRspInquiryJZFundField *pRspInquiryJZFund,
                            MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID) override;
    // The wrapper's reqInquiryBankAccountFund has no request id parameter for its caller, so the
    // id given here cannot be matched against one obtained from that call.
    void OnRspInquiryBankAccountFund(MIRUCREDITAPI::CMIRUMkplRspInquiryBankAccountFundField *pRspInquiryBankAccountFund,
                                     MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID) override;
    // The request id matters here: with several inquiries open at once, it tells which one this
    // volume belongs to.
    void OnRspInquiryMaxOrderVolume(MIRUCREDITAPI::CMIRUMkplRspInquiryMaxOrderVolumeField *pRspInquiryMaxOrderVolume,
                                    MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID) override;
    // Despite its name, it is handled like the OnRspQry callbacks: it has a last flag and may be
    // called several times for one inquiry, unlike the other OnRspInquiry callbacks.
    void OnRspInquiryStockPosition(MIRUCREDITAPI::CMIRUMkplRspInquiryStockPositionField *pRspInquiryStockPosition,
                                   MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID,
                                   bool bIsLast) override;
    // Answers a credit transfer request with its input record. The transfer as such is reported by
    // OnRtnCreditTransfer, with another record type.
    void OnRspCreditTransfer(MIRUCREDITAPI::CMIRUMkplInputCreditTransferField *pInputCreditTransfer,
                             MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID) override;
    // Pushed without status or request id. It shares its record type with OnRspQryCreditTransfer,
    // which answers a query and has a separate signal.
    void OnRtnCreditTransfer(MIRUCREDITAPI::CMIRUMkplCreditTransferField *pCreditTransfer) override;
    // Has its own input record type, so the refusal of a cancel cannot be mistaken for the refusal
    // of a transfer.
    void OnRspCancelCreditTransfer(MIRUCREDITAPI::CMIRUMkplInputCancelCreditTransferField *pInputCancelCreditTransfer,
                                   MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID) override;
    // The first of the OnRspQry callbacks. A result of three records comes as three calls with the
    // same nRequestID and bIsLast false, false, true. Each call is forwarded at once, and nothing
    // is gathered here, so a receiver that wants the whole list must collect it by request id.
    void OnRspQrySecurity(MIRUCREDITAPI::CMIRUMkplSecurityField *pSecurity,
                          MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    void OnRspQryIPOInfo(MIRUCREDITAPI::CMIRUMkplIPOInfoField *pIPOInfo, MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo,
                         int nRequestID, bool bIsLast) override;
    void OnRspQryInvestor(MIRUCREDITAPI::CMIRUMkplInvestorField *pInvestor,
                          MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    // Answers reqQryShareholder, which is asked for one investor id.
    void OnRspQryShareholderAccount(MIRUCREDITAPI::CMIRUMkplShareholderAccountField *pShareholderAccount,
                                    MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID,
                                    bool bIsLast) override;
    void OnRspQryRationalInfo(MIRUCREDITAPI::CMIRUMkplRationalInfoField *pRationalInfo,
                              MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    // Uses the record type of OnRtnOrder, but arrives with status, request id and last flag, and
    // leaves through its own signal.
    void OnRspQryOrder(MIRUCREDITAPI::CMIRUMkplOrderField *pOrder, MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo,
                       int nRequestID, bool bIsLast) override;
    // The query counterpart of OnRtnTrade. A trade can reach the store by both routes, so a
    // receiver should expect to meet the same one twice.
    void OnRspQryTrade(MIRUCREDITAPI::CMIRUMkplTradeField *pTrade, MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo,
                       int nRequestID, bool bIsLast) override;
    void OnRspQryTradingAccount(MIRUCREDITAPI::CMIRUMkplTradingAccountField *pTradingAccount,
                                MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    void OnRspQryPosition(MIRUCREDITAPI::CMIRUMkplPositionField *pPosition,
                          MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    // Differs from OnRspQryInvestorTradingFee in record type and in its request: reqQryTradingFee
    // takes no investor id, reqQryInvestorTradingFee does.
    void OnRspQryTradingFee(MIRUCREDITAPI::CMIRUMkplTradingFeeField *pTradingFee,
                            MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    void OnRspQryInvestorTradingFee(MIRUCREDITAPI::CMIRUMkplInvestorTradingFeeField *pInvestorTradingFee,
                                    MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID,
                                    bool bIsLast) override;
    void OnRspQryIPOQuota(MIRUCREDITAPI::CMIRUMkplIPOQuotaField *pIPOQuota,
                          MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    void OnRspQryFundTransferDetail(MIRUCREDITAPI::CMIRUMkplFundTransferDetailField *pFundTransferDetail,
                                    MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID,
                                    bool bIsLast) override;
    void OnRspQryBondConversionInfo(MIRUCREDITAPI::CMIRUMkplBondConversionInfoField *pBondConversionInfo,
                                    MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID,
                                    bool bIsLast) override;
    void OnRspQryBondPutbackInfo(MIRUCREDITAPI::CMIRUMkplBondPutbackInfoField *pBondPutbackInfo,
                                 MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    // Answers reqQryCondOrder. Conditional orders have their own record type and do not arrive
    // through OnRspQryOrder.
    void OnRspQryConditionOrder(MIRUCREDITAPI::CMIRUMkplConditionOrderField *pCondOrder,
                                MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    // Kept apart from OnRspQryIPOMatchNumberResult: the two results have different record types
    // and separate signals.
    void OnRspQryIPONumberResult(MIRUCREDITAPI::CMIRUMkplIPONumberResultField *pIPONumberResult,
                                 MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    void OnRspQryIPOMatchNumberResult(MIRUCREDITAPI::CMIRUMkplIPOMatchNumberResultField *pIPOMatchNumberResult,
                                      MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID,
                                      bool bIsLast) override;
    // Repeats the record type of the pushed credit transfer, here as one item of a query result.
    void OnRspQryCreditTransfer(MIRUCREDITAPI::CMIRUMkplCreditTransferField *pCreditTransfer,
                                MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    // Not interchangeable with OnRspQryInvestorRealTimeCreditInfo, whose record is a different
    // type with its own signal.
    void OnRspQryInvestorCreditInfo(MIRUCREDITAPI::CMIRUMkplInvestorCreditInfoField *pInvestorCreditInfo,
                                    MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID,
                                    bool bIsLast) override;
    void OnRspQryInvestorCreditInterestRate(
        MIRUCREDITAPI::CMIRUMkplInvestorCreditInterestRateField *pInvestorCreditInterestRate,
        MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    void OnRspQryCreditDebt(MIRUCREDITAPI::CMIRUMkplCreditDebtField *pCreditDebt,
                            MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    // The fund quota and the position quota are two queries with two record types; neither answer
    // includes the other.
    void OnRspQryCreditFundQuota(MIRUCREDITAPI::CMIRUMkplCreditFundQuotaField *pCreditFundQuota,
                                 MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    void OnRspQryCreditPositionQuota(MIRUCREDITAPI::CMIRUMkplCreditPositionQuotaField *pCreditPositionQuota,
                                     MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID,
                                     bool bIsLast) override;
    void OnRspQryBrokerCreditSecurity(MIRUCREDITAPI::CMIRUMkplBrokerCreditSecurityField *pBrokerCreditSecurity,
                                      MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID,
                                      bool bIsLast) override;
    void OnRspQryInvestorRealTimeCreditInfo(
        MIRUCREDITAPI::CMIRUMkplInvestorRealTimeCreditInfoField *pInvestorRealTimeCreditInfo,
        MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;

signals:
    // nReason means something only when is_connected is false; on a connection it is -1. No heap
    // record is involved, so the receiver has nothing to free.
    void signalFrontConn(bool is_connected, int nReason);
    // Typical of the answer signals: pConnectionInfoField and pRspInfo are two separate copies,
    // and the receiver must free both. A second slot that also freed them would delete them twice.
    void signalOnRspGetConnectionInfo(MIRUCREDITAPI::CMIRUMkplConnectionInfoField *pConnectionInfoField,
                                      MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID);
    // On refusal, field is null, success is false and errorID is the library's code. On success,
    // field is a heap copy for the receiver to free and errorID is 0. The status record does not
    // come along, because msg already holds its text.
    void signalRspTDUserLogin(MIRUCREDITAPI::CMIRUMkplRspUserLoginField *field, bool success, int errorID,
                              QString msg = QString());
    void signalOnRspUserPasswordUpdate(MIRUCREDITAPI::CMIRUMkplUserPasswordUpdateField *pUserPasswordUpdateField,
                                       MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID);
    // The receiver must read pRspInfo to learn whether the insert was refused; the signal alone
    // does not say so.
    void signalOnRspOrderInsert(MIRUCREDITAPI::CMIRUMkplInputOrderField *pInputOrderField,
                                MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID);
    // isQry is false for each order this class emits here, since only the push callback uses the
    // signal.
    void signalOnRtnOrder(MIRUCREDITAPI::CMIRUMkplOrderField *pField, bool isQry);
    void signalOnErrRtnOrderInsert(MIRUCREDITAPI::CMIRUMkplInputOrderField *pField,
                                   MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID);
    // The counter's answer to a cancel: a refused cancel would otherwise
    // pass unseen.
    void signalOnRspOrderAction(MIRUCREDITAPI::CMIRUMkplInputOrderActionField *pInputOrderAction,
                                MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID);
    // Same convention as signalOnRtnOrder: isQry is false, and the receiver frees the one record.
    void signalOnRtnTrade(MIRUCREDITAPI::CMIRUMkplTradeField *pTrade, bool isQry);
    void signalOnRspTransferFund(MIRUCREDITAPI::CMIRUMkplInputTransferFundField *pInputTransferFundField,
                                 MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID);
    // Has no query flag, unlike the other push signals, and only one record to free.
    void signalOnRtnTransferFund(MIRUCREDITAPI::CMIRUMkplTransferFundField *pTransferFund);
    void signalOnRspInquiryJZFund(MIRUCREDITAPI::CMIRUMkplRspInquiryJZFundField *pRspInquiryJZFundField,
                                  MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID);
    void signalOnRspInquiryBankAccountFund(
        MIRUCREDITAPI::CMIRUMkplRspInquiryBankAccountFundField *pRspInquiryBankAccountFundField,
        MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID);
    void signalOnRspInquiryMaxOrderVolume(
        MIRUCREDITAPI::CMIRUMkplRspInquiryMaxOrderVolumeField *pRspInquiryMaxOrderVolumeField,
        MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID);
    // Carries bIsLast like the query signals, so the receiver should treat the inquiry as open
    // until the flag is true.
    void signalOnRspInquiryStockPosition(
        MIRUCREDITAPI::CMIRUMkplRspInquiryStockPositionField *pRspInquiryStockPositionField,
        MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void signalOnRspCreditTransfer(MIRUCREDITAPI::CMIRUMkplInputCreditTransferField *pInputCreditTransferField,
                                   MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID);
    // is_qry has the role that isQry has in the order and trade signals, and is false here as
    // well.
    void signalOnRtnCreditTransfer(MIRUCREDITAPI::CMIRUMkplCreditTransferField *pCreditTransfer, bool is_qry);
    void signalOnRspCancelCreditTransfer(
        MIRUCREDITAPI::CMIRUMkplInputCancelCreditTransferField *pInputCancelCreditTransferField,
        MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID);
    // From here on, the signals are for query answers. A handler should free the record and the
    // status on each call, not only on the last one, because every call brings fresh copies.
    void signalOnRspQrySecurity(MIRUCREDITAPI::CMIRUMkplSecurityField *pSecurity,
                                MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void signalOnRspQryIPOInfo(MIRUCREDITAPI::CMIRUMkplIPOInfoField *pIPOInfo,
                               MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void signalOnRspQryInvestor(MIRUCREDITAPI::CMIRUMkplInvestorField *pInvestor,
                                MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void signalOnRspQryShareholderAccount(MIRUCREDITAPI::CMIRUMkplShareholderAccountField *pShareholderAccount,
                                          MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID,
                                          bool bIsLast);
    void signalOnRspQryRationalInfo(MIRUCREDITAPI::CMIRUMkplRationalInfoField *pRationInfo,
                                    MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    // Differs from signalOnRtnOrder in that no flag marks the origin: the signal itself says that
    // the order comes from a query.
    void signalOnRspQryOrder(MIRUCREDITAPI::CMIRUMkplOrderField *pOrder, MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo,
                             int nRequestID, bool bIsLast);
    void signalOnRspQryTrade(MIRUCREDITAPI::CMIRUMkplTradeField *pTrade, MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo,
                             int nRequestID, bool bIsLast);
    // Passed on as received; comparing the figures with earlier ones or replacing them is up to
    // the store.
    void signalOnRspQryTradingAccount(MIRUCREDITAPI::CMIRUMkplTradingAccountField *pTradingAccount,
                                      MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void signalOnRspQryPosition(MIRUCREDITAPI::CMIRUMkplPositionField *pPosition,
                                MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void signalOnRspQryTradingFee(MIRUCREDITAPI::CMIRUMkplTradingFeeField *pTradingFee,
                                  MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void signalOnRspQryInvestorTradingFee(MIRUCREDITAPI::CMIRUMkplInvestorTradingFeeField *pInvestorTradingFee,
                                          MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID,
                                          bool bIsLast);
    void signalOnRspQryIPOQuota(MIRUCREDITAPI::CMIRUMkplIPOQuotaField *pIPOQuota,
                                MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void signalOnRspQryFundTransferDetail(MIRUCREDITAPI::CMIRUMkplFundTransferDetailField *pFundTransferDetail,
                                          MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID,
                                          bool bIsLast);
    void singalOnRspQryBondConversionInfo(MIRUCREDITAPI::CMIRUMkplBondConversionInfoField *pConversionBondInfo,
                                          MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID,
                                          bool bIsLast);
    void signalOnRspQryBondPutbackInfo(MIRUCREDITAPI::CMIRUMkplBondPutbackInfoField *pBondPutbackInfo,
                                       MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void signalOnRspQryConditionOrder(MIRUCREDITAPI::CMIRUMkplConditionOrderField *pCondOrder,
                                      MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void signalOnRspQryIPONumberResult(MIRUCREDITAPI::CMIRUMkplIPONumberResultField *pIPONumberResult,
                                       MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void signalOnRspQryIPOMatchNumberResult(
        MIRUCREDITAPI::CMIRUMkplIPOMatchNumberResultField *pIPOMatchNumberResult,
        MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    // Takes status and last flag where signalOnRtnCreditTransfer takes is_qry, so one slot cannot
    // serve both signals unchanged.
    void signalOnRspQryCreditTransfer(MIRUCREDITAPI::CMIRUMkplCreditTransferField *pCreditTransfer,
                                      MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void signalOnRspQryInvestorCreditInfo(MIRUCREDITAPI::CMIRUMkplInvestorCreditInfoField *pField,
                                          MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID,
                                          bool bIsLast);
    void signalOnRspQryInvestorCreditInterestRate(
        MIRUCREDITAPI::CMIRUMkplInvestorCreditInterestRateField *pInvestorCreditInterestRate,
        MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void signalOnRspQryCreditDebt(MIRUCREDITAPI::CMIRUMkplCreditDebtField *pField,
                                  MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void signalOnRspQryCreditFundQuota(MIRUCREDITAPI::CMIRUMkplCreditFundQuotaField *pCreditFundQuota,
                                       MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void signalOnRspQryCreditPositionQuota(MIRUCREDITAPI::CMIRUMkplCreditPositionQuotaField *pCreditPositionQuota,
                                           MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID,
                                           bool bIsLast);
    void signalOnRspQryBrokerCreditSecurity(MIRUCREDITAPI::CMIRUMkplBrokerCreditSecurityField *pField,
                                            MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID,
                                            bool bIsLast);
    // The last of the query signals, with the same contract: two owned copies, the request id, and
    // a flag that closes the result.
    void signalOnRspQryInvestorRealTimeCreditInfo(
        MIRUCREDITAPI::CMIRUMkplInvestorRealTimeCreditInfoField *pInvestorRealTimeCreditInfoField,
        MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
};

} // namespace LOZ_SC_Space
