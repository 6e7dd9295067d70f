/*
 * Declares a single object that is the library's callback interface on one side and a source of Qt
 * signals on the other, with private templates joining the two. The callback name tells the kind
 * of traffic: OnRsp answers a request and has its id, OnRspQry adds bIsLast because rows come one
 * at a time, and OnRtn brings a record with no id. Handlers should be connected before requests
 * are sent, because a record that arrives with no receiver is dropped and not kept for later.
 * Several On callbacks narrow what they pass on, so the signal, not the callback, is what handlers
 * must be written against.
 */
#pragma once
// Callback adapter of the stock-option trader library. The library calls it
// on its own threads; every answer leaves as a Qt signal that carries heap
// copies of the records, owned by the receiving handler. While the terminal
// closes, every callback is dropped.

#include "common/LancoreExport.h"

#include "MiruSPTraderApi.h"

#include <QMetaMethod>
#include <QObject>
#include <QString>

namespace LOZ_SC_Space {

// QObject has to stay the first base, as moc requires. The two bases lie at different addresses
// inside the object, so a QObject pointer must be cast back to KplSOUserTDSpi before it is used as
// the library's interface; reinterpreting the pointer would call through the wrong table.
class LANCORE_EXPORT KplSOUserTDSpi : public QObject, public MIRUSPAPI::CMIRUMkplSPTraderSpi
{
    Q_OBJECT
public:
    KplSOUserTDSpi();
    // Callbacks use the object from library threads and no lock is taken here, so the library must
    // have stopped calling before the object is destroyed.
    ~KplSOUserTDSpi() override;

    // The override on this and the following callbacks matters: if the library's interface changes
    // a parameter, the build fails here. Without it the method would become an unrelated overload
    // and the callback would be silently lost.
    void OnFrontConnected() override;
    // The reason is passed on unread, to the log and to the signal; nothing in this class depends
    // on its value.
    void OnFrontDisconnected(int nReason) override;
    // Has no matching signal, so a handler that waits for an answer is not told of an error that
    // arrives only here.
    void OnRspError(MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    void OnRspGetConnectionInfo(MIRUSPAPI::CMIRUMkplSPConnectionInfoField *pConnectionInfoField,
                                MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfoField, int nRequestID) override;
    // The id and last flag that come in here are not part of signalRspTDUserLogin. The info record
    // is also taken apart, and only its error number and text go further.
    void OnRspUserLogin(MIRUSPAPI::CMIRUMkplSPRspUserLoginField *pRspUserLogin,
                        MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    void OnRspUserPasswordUpdate(MIRUSPAPI::CMIRUMkplSPUserPasswordUpdateField *pUserPasswordUpdate,
                                 MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID) override;
    void OnRspOrderInsert(MIRUSPAPI::CMIRUMkplSPInputOrderField *pInputOrder,
                          MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID) override;
    // With no request id, the receiver has to find the order by the fields of the record.
    void OnRtnOrder(MIRUSPAPI::CMIRUMkplSPOrderField *pOrder) override;
    // Despite the Rtn in its name it brings an info record and a request id, so it is forwarded
    // like an answer and not like a push.
    void OnErrRtnOrderInsert(MIRUSPAPI::CMIRUMkplSPInputOrderField *pInputOrder,
                             MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID) override;
    void OnRspOrderAction(MIRUSPAPI::CMIRUMkplSPInputOrderActionField *pInputOrderAction,
                          MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID) override;
    void OnRtnTrade(MIRUSPAPI::CMIRUMkplSPTradeField *pTrade) override;
    // Exercises, locks, combined orders and combined exercises each have an insert answer, with
    // info and id, and a separate push, which has neither. The answer and the push have different
    // record types and reach different signals.
    void OnRspExerciseInsert(MIRUSPAPI::CMIRUMkplSPInputExerciseField *pInputExercise,
                             MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID) override;
    void OnRtnExercise(MIRUSPAPI::CMIRUMkplSPExerciseField *pExercise) override;
    void OnRspExerciseAction(MIRUSPAPI::CMIRUMkplSPInputExerciseActionField *pInputExerciseAction,
                             MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID) override;
    void OnRspLockInsert(MIRUSPAPI::CMIRUMkplSPInputLockField *pInputLock,
                         MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID) override;
    void OnRtnLock(MIRUSPAPI::CMIRUMkplSPLockField *pLock) override;
    void OnRspCombOrderInsert(MIRUSPAPI::CMIRUMkplSPInputCombOrderField *pInputCombOrder,
                              MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID) override;
    void OnRtnCombOrder(MIRUSPAPI::CMIRUMkplSPCombOrderField *pCombOrder) override;
    void OnRspCombOrderAction(MIRUSPAPI::CMIRUMkplSPInputCombOrderActionField *pInputCombOrderAction,
                              MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID) override;
    void OnRspCombExerciseInsert(MIRUSPAPI::CMIRUMkplSPInputCombExerciseField *pInputCombExercise,
                                 MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID) override;
    void OnRtnCombExercise(MIRUSPAPI::CMIRUMkplSPCombExerciseField *pCombExercise) override;
    void OnRspCombExerciseAction(MIRUSPAPI::CMIRUMkplSPInputCombExerciseActionField *pInputCombExerciseAction,
                                 MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID) override;
    // A single answer without bIsLast; a handler can treat the request as finished when it
    // arrives.
    void OnRspInquirySplitCombMarginDifference(
        MIRUSPAPI::CMIRUMkplSPRspInquirySplitCombMarginDifferenceField *pRspInquirySplitCombMarginDifference,
        MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID) override;
    void OnRspTransferFund(MIRUSPAPI::CMIRUMkplSPInputTransferFundField *pInputTransferFund,
                           MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID) override;
    // The parameter exists because the interface demands it, but the implementation leaves it
    // unread.
    void OnRtnTransferFund(MIRUSPAPI::CMIRUMkplSPTransferFundField *pTransferFund) override;
    void OnRspInquiryJZFund(MIRUSPAPI::CMIRUMkplSPRspInquiryJZFundField *pRspInquiryJZFund,
                            MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID) override;
    void OnRspInquiryBankAccountFund(MIRUSPAPI::CMIRUMkplSPRspInquiryBankAccountFundField *pRspInquiryBankAccountFund,
                                     MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID) override;
    void OnRspInquiryStockPosition(MIRUSPAPI::CMIRUMkplSPRspInquiryStockPositionField *pRspInquiryStockPosition,
                                   MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID) override;
    void OnRtnMarketStatus(MIRUSPAPI::CMIRUMkplSPMarketStatusField *pMarketStatus) override;
    // From here down the callbacks answer queries and may come many times for one nRequestID. Each
    // call is passed on by itself, in the order in which it comes in, with no buffering in this
    // class.
    void OnRspQrySecurity(MIRUSPAPI::CMIRUMkplSPSecurityField *pSecurity, MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo,
                          int nRequestID, bool bIsLast) override;
    void OnRspQryShareholderAccount(MIRUSPAPI::CMIRUMkplSPShareholderAccountField *pShareholderAccount,
                                    MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID,
                                    bool bIsLast) override;
    void OnRspQryTradingAccount(MIRUSPAPI::CMIRUMkplSPTradingAccountField *pTradingAccount,
                                MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    void OnRspQryOrder(MIRUSPAPI::CMIRUMkplSPOrderField *pOrder, MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo,
                       int nRequestID, bool bIsLast) override;
    void OnRspQryTrade(MIRUSPAPI::CMIRUMkplSPTradeField *pTrade, MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo,
                       int nRequestID, bool bIsLast) override;
    void OnRspQryPosition(MIRUSPAPI::CMIRUMkplSPPositionField *pPosition, MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo,
                          int nRequestID, bool bIsLast) override;
    void OnRspQryTradingFee(MIRUSPAPI::CMIRUMkplSPTradingFeeField *pTradingFee,
                            MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    void OnRspQryInvestorTradingFee(MIRUSPAPI::CMIRUMkplSPInvestorTradingFeeField *pInvestorTradingFee,
                                    MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID,
                                    bool bIsLast) override;
    // The exception among the query callbacks: it has no signal below, so code that needs these
    // figures cannot get them from this object by connecting.
    void OnRspQryOrderFundDetail(MIRUSPAPI::CMIRUMkplSPOrderFundDetailField *pOrderFundDetail,
                                 MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    void OnRspQryFundTransferDetail(MIRUSPAPI::CMIRUMkplSPFundTransferDetailField *pFundTransferDetail,
                                    MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID,
                                    bool bIsLast) override;
    // Shares its record type with OnRtnLock. The id and last flag exist only on the query side,
    // which is why the two need separate signals.
    void OnRspQryLock(MIRUSPAPI::CMIRUMkplSPLockField *pLock, MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo,
                      int nRequestID, bool bIsLast) override;
    void OnRspQryExercise(MIRUSPAPI::CMIRUMkplSPExerciseField *pExercise, MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo,
                          int nRequestID, bool bIsLast) override;
    void OnRspQryLockPosition(MIRUSPAPI::CMIRUMkplSPLockPositionField *pLockPosition,
                              MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    void OnRspQryInvestorLimitPosition(MIRUSPAPI::CMIRUMkplSPInvestorLimitPositionField *pInvestorLimitPosition,
                                       MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID,
                                       bool bIsLast) override;
    void OnRspQryInvestorLimitAmount(MIRUSPAPI::CMIRUMkplSPInvestorLimitAmountField *pInvestorLimitAmount,
                                     MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID,
                                     bool bIsLast) override;
    void OnRspQryCombOrder(MIRUSPAPI::CMIRUMkplSPCombOrderField *pCombOrder,
                           MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    void OnRspQryCombPosition(MIRUSPAPI::CMIRUMkplSPCombPositionField *pCombPosition,
                              MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    void OnRspQryCombPosDetail(MIRUSPAPI::CMIRUMkplSPCombPosDetailField *pCombPosDetail,
                               MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    void OnRspQryCombSecurity(MIRUSPAPI::CMIRUMkplSPCombSecurityField *pCombSecurity,
                              MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    void OnRspQryCombExercise(MIRUSPAPI::CMIRUMkplSPCombExerciseField *pCombExercise,
                              MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;

signals:
    // Emitted with (true, -1) on a connect and with (false, reason) on a disconnect. It carries
    // plain values, so there is nothing to free and any number of slots may listen.
    void signalFrontConn(bool is_connected, int nReason);
    // The pattern for the signals that carry records: Qt gives the same pointers to every
    // connected slot, so just one slot may free them. A second owning handler would free the same
    // memory twice. The info record is a separate copy and has to be freed as well as the first
    // one.
    void signalOnRspGetConnectionInfo(MIRUSPAPI::CMIRUMkplSPConnectionInfoField *pConnectionInfoField,
                                      MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfoField, int nRequestID);
    // On a refusal field is null, success is false and errorID is not 0. On a success field is a
    // copy that the handler owns and errorID is 0. Test success before touching field; msg is
    // filled in by the emitter in both cases.
    void signalRspTDUserLogin(MIRUSPAPI::CMIRUMkplSPRspUserLoginField *field, bool success, int errorID,
                              QString msg = QString());
    // Declared for the store's wiring; no callback emits it.
    void signalRspTDUserLogout(MIRUSPAPI::CMIRUMkplSPUserLogoutField *field, bool success, QString msg = QString());
    // Parameter types are written with their namespace, since moc stores a signal's signature as
    // text. A connection made with the SIGNAL macro has to use the same spelling to be found.
    void signalOnRspUserPasswordUpdate(MIRUSPAPI::CMIRUMkplSPUserPasswordUpdateField *pUserPasswordUpdateField,
                                       MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID);
    void signalOnRspOrderInsert(MIRUSPAPI::CMIRUMkplSPInputOrderField *pInputOrderField,
                                MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID);
    // isQryOrder is false on each emit from this class. A slot shared with other sources may use
    // it, but rows of an order query arrive by signalOnRspQryOrder.
    void signalOnRtnOrder(MIRUSPAPI::CMIRUMkplSPOrderField *pField, bool isQryOrder);
    // Check pRspInfo for the error; this signal has no success flag as the login signal does.
    void signalOnErrRtnOrderInsert(MIRUSPAPI::CMIRUMkplSPInputOrderField *pInputOrder,
                                   MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID);
    void signalOnRspOrderAction(MIRUSPAPI::CMIRUMkplSPInputOrderActionField *pInputOrderActionField,
                                MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID);
    // As with orders, isQryTrade is false whenever this class emits, and trade query rows use
    // signalOnRspQryTrade.
    void signalOnRtnTrade(MIRUSPAPI::CMIRUMkplSPTradeField *pTrade, bool isQryTrade);
    void signalOnRspExerciseInsert(MIRUSPAPI::CMIRUMkplSPInputExerciseField *pInputExerciseField,
                                   MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID);
    // Carries one record and no info, so there is no error number to check, and nRequestID cannot
    // be used to match it to a request.
    void signalOnRtnExercise(MIRUSPAPI::CMIRUMkplSPExerciseField *pExercise);
    void signalOnRspExerciseAction(MIRUSPAPI::CMIRUMkplSPInputExerciseActionField *pInputExerciseActionField,
                                   MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID);
    void signalOnRspLockInsert(MIRUSPAPI::CMIRUMkplSPInputLockField *pInputLockField,
                               MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID);
    void signalOnRtnLock(MIRUSPAPI::CMIRUMkplSPLockField *pLock);
    void signalOnRspCombOrderInsert(MIRUSPAPI::CMIRUMkplSPInputCombOrderField *pInputCombOrderField,
                                    MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID);
    void signalOnRtnCombOrder(MIRUSPAPI::CMIRUMkplSPCombOrderField *pCombOrder);
    void signalOnRspCombOrderAction(MIRUSPAPI::CMIRUMkplSPInputCombOrderActionField *pInputCombOrderActionField,
                                    MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID);
    void signalOnRspCombExerciseInsert(MIRUSPAPI::CMIRUMkplSPInputCombExerciseField *pInputCombExerciseField,
                                       MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID);
    void signalOnRtnCombExercise(MIRUSPAPI::CMIRUMkplSPCombExerciseField *pCombExercise);
    void signalOnRspCombExerciseAction(
        MIRUSPAPI::CMIRUMkplSPInputCombExerciseActionField *pInputCombExerciseActionField,
        MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID);
    void signalOnRspInquirySplitCombMarginDifference(
        MIRUSPAPI::CMIRUMkplSPRspInquirySplitCombMarginDifferenceField *pRspInquirySplitCombMarginDifferenceField,
        MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID);
    void signalOnRspTransferFund(MIRUSPAPI::CMIRUMkplSPInputTransferFundField *pInputTransferFundField,
                                 MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID);
    // Only says that funds moved. It has no amount, direction or id, so a handler that needs
    // figures has to query for them.
    void signalOnRtnTransferFund();
    // The inquiry signals, like the order answers, have no bIsLast: each is one complete answer
    // for its nRequestID.
    void signalOnRspInquiryJZFund(MIRUSPAPI::CMIRUMkplSPRspInquiryJZFundField *pRspInquiryJZFundField,
                                  MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID);
    void signalOnRspInquiryBankAccountFund(
        MIRUSPAPI::CMIRUMkplSPRspInquiryBankAccountFundField *pRspInquiryBankAccountFundField,
        MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID);
    void signalOnRspInquiryStockPosition(
        MIRUSPAPI::CMIRUMkplSPRspInquiryStockPositionField *pRspInquiryStockPositionField,
        MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID);
    // A push like the return signals above: no id, no info, and a copied record that the slot has
    // to free.
    void signalOnRtnMarketStatus(MIRUSPAPI::CMIRUMkplSPMarketStatusField *pField);
    // The first of the query signals, which share one contract. Each emit brings one row with its
    // own copies, so free them on each call and not just at the end. Gather rows under nRequestID
    // and treat the list as complete when bIsLast is true; with two queries running, their rows
    // can only be told apart by that id.
    void signalOnRspQrySecurity(MIRUSPAPI::CMIRUMkplSPSecurityField *pSecurity,
                                MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void signalOnRspQryShareholderAccount(MIRUSPAPI::CMIRUMkplSPShareholderAccountField *pShareholderAccount,
                                          MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID,
                                          bool bIsLast);
    void signalOnRspQryTradingAccount(MIRUSPAPI::CMIRUMkplSPTradingAccountField *pTradingAccount,
                                      MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    // Takes the place that a true isQryOrder would have in signalOnRtnOrder, and adds what that
    // signal lacks: info, id and the last flag.
    void signalOnRspQryOrder(MIRUSPAPI::CMIRUMkplSPOrderField *pOrder, MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo,
                             int nRequestID, bool bIsLast);
    void signalOnRspQryTrade(MIRUSPAPI::CMIRUMkplSPTradeField *pTrade, MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo,
                             int nRequestID, bool bIsLast);
    void signalOnRspQryPosition(MIRUSPAPI::CMIRUMkplSPPositionField *pPosition,
                                MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void signalOnRspQryTradingFee(MIRUSPAPI::CMIRUMkplSPTradingFeeField *pTradingFee,
                                  MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void signalOnRspQryInvestorTradingFee(MIRUSPAPI::CMIRUMkplSPInvestorTradingFeeField *pInvestorTradingFee,
                                          MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID,
                                          bool bIsLast);
    void signalOnRspQryFundTransferDetail(MIRUSPAPI::CMIRUMkplSPFundTransferDetailField *pFundTransferDetail,
                                          MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID,
                                          bool bIsLast);
    // Has the same record type as signalOnRtnLock. A handler that updates one table from both
    // should expect to meet the same lock twice, once as a push and once as a row.
    void signalOnRspQryLock(MIRUSPAPI::CMIRUMkplSPLockField *pLock, MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo,
                            int nRequestID, bool bIsLast);
    void signalOnRspQryExercise(MIRUSPAPI::CMIRUMkplSPExerciseField *pExercise,
                                MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void signalOnRspQryLockPosition(MIRUSPAPI::CMIRUMkplSPLockPositionField *pLockPosition,
                                    MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void signalOnRspQryInvestorLimitPosition(
        MIRUSPAPI::CMIRUMkplSPInvestorLimitPositionField *pInvestorLimitPosition,
        MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void signalOnRspQryInvestorLimitAmount(MIRUSPAPI::CMIRUMkplSPInvestorLimitAmountField *pInvestorLimitAmount,
                                           MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID,
                                           bool bIsLast);
    void signalOnRspQryCombOrder(MIRUSPAPI::CMIRUMkplSPCombOrderField *pCombOrder,
                                 MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void signalOnRspQryCombPosition(MIRUSPAPI::CMIRUMkplSPCombPositionField *pCombPosition,
                                    MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void signalOnRspQryCombPosDetail(MIRUSPAPI::CMIRUMkplSPCombPosDetailField *pCombPosDetail,
                                     MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void signalOnRspQryCombSecurity(MIRUSPAPI::CMIRUMkplSPCombSecurityField *pCombSecurity,
                                    MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void signalOnRspQryCombExercise(MIRUSPAPI::CMIRUMkplSPCombExerciseField *pCombExercise,
                                    MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID, bool bIsLast);

private:
    // A copy goes out only when someone receives it: the receiver frees it.
    template <class Signal>
    bool hasReceiver(Signal signal) const
    {
        // isSignalConnected is a protected member of QObject, so the question has to be asked
        // inside the class. It is true with one connection or more. If nothing is connected to
        // signalOnRtnLock, it gives false and forwardReturn leaves before allocating anything.
        // fromSignal needs a pointer to a signal of a Q_OBJECT class; for another member the
        // result is an invalid method.
        return isSignalConnected(QMetaMethod::fromSignal(signal));
    }
    // This and the next two templates are only declared here; their bodies are in the .cpp, where
    // all calls to them stand. A call from another source file would compile but fail to link,
    // unless the bodies move into this header.
    template <class Signal, class Rec>
    void forwardAnswer(Signal signal, Rec *record, MIRUSPAPI::CMIRUMkplSPRspInfoField *info, int nRequestID);
    // Differs from forwardAnswer only in the added bIsLast. The signal passed in must end in that
    // bool too, so a signal without it does not fit here.
    template <class Signal, class Rec>
    void forwardQuery(Signal signal, Rec *record, MIRUSPAPI::CMIRUMkplSPRspInfoField *info, int nRequestID,
                      bool bIsLast);
    // Fits signals whose one parameter is the record. Orders and trades have an extra flag, so
    // their callbacks make the same checks by hand; a change to these checks has to be repeated
    // there.
    template <class Signal, class Rec>
    void forwardReturn(Signal signal, Rec *record);
};

} // namespace LOZ_SC_Space
