/*
 * Turns the trader library's callbacks into Qt signals, mostly through three templates:
 * forwardAnswer for single answers, forwardQuery for results that come row by row, forwardReturn
 * for pushes without a request id. Each template tests closing() first, then whether anyone is
 * connected, and only then copies the record. The connection, login, order, trade and
 * fund-movement callbacks make these decisions themselves, because their signals have other
 * arguments. OnRspError and OnRspQryOrderFundDetail end in the debug log and emit nothing. The
 * class holds no state between callbacks, so matching an answer to its request is left to the
 * receivers.
 */
#include "account/option/KplSOUserTDSpi.h"

#include "account/LoginNotice.h"
#include "common/HandOff.h"
#include "common/Util.h"
#include "shell/LogLevel.h"
#include "shell/WindowManager.h"

#include <QDebug>

namespace LOZ_SC_Space {

using namespace MIRUSPAPI;

// No QObject parent is set, so Qt's parent tree will not delete this object. Whoever creates it
// decides when it goes.
KplSOUserTDSpi::KplSOUserTDSpi() : QObject(nullptr) {}

KplSOUserTDSpi::~KplSOUserTDSpi() = default;

// Signal and Rec are deduced from the call, so one body serves all single answers whose signal
// takes record, info and id. The error in info is not looked at here: an accepted and a refused
// request take the same road, and the handler has to read info to tell them apart. A null record
// is not stopped either; it goes to handOffCopy like any other.
template <class Signal, class Rec>
void KplSOUserTDSpi::forwardAnswer(Signal signal, Rec *record, CMIRUMkplSPRspInfoField *info, int nRequestID)
{
    // This test has to come before the copies are made. With no slot connected nobody would free
    // them, and each such callback would leak two records.
    if (closing() || !hasReceiver(signal))
        return;
    // The copies let a handler that runs later, on another thread, read the data after the
    // callback has returned. The request id travels by value and needs no owner.
    emitHandedOff(this, signal, handOffCopy(record), handOffCopy(info), nRequestID);
}

// Runs once for each callback, not once for each query. If a query with id 7 is answered by three
// rows, three signals leave with id 7, and bIsLast is true on the one the library marks as last.
// Nothing is gathered here, so a handler that wants the full list has to collect the rows itself.
template <class Signal, class Rec>
void KplSOUserTDSpi::forwardQuery(Signal signal, Rec *record, CMIRUMkplSPRspInfoField *info, int nRequestID,
                                  bool bIsLast)
{
    if (closing() || !hasReceiver(signal))
        return;
    emitHandedOff(this, signal, handOffCopy(record), handOffCopy(info), nRequestID, bIsLast);
}

// For pushes that have neither an info record nor a request id. The handler can only tell what a
// push belongs to from the fields of the record.
template <class Signal, class Rec>
void KplSOUserTDSpi::forwardReturn(Signal signal, Rec *record)
{
    if (closing() || !hasReceiver(signal))
        return;
    // One copy is made here, against two in the other templates, so the handler has a single
    // record to free.
    emitHandedOff(this, signal, handOffCopy(record));
}

// ---------------------------------------------------------------- connection, errors, login

void KplSOUserTDSpi::OnFrontConnected()
{
    if (closing())
        return;
    // There is no reason to report on a connect, so -1 only fills the parameter. Handlers should
    // read nReason when is_connected is false.
    emit signalFrontConn(true, -1);
}

// A lost connection goes two ways: a warning line in the terminal's log and a signal. With nReason
// 5 the log text ends in "nReason=5" and the signal carries (false, 5). The closing test stands
// before both, so a disconnect that arrives during shutdown leaves no warning behind.
void KplSOUserTDSpi::OnFrontDisconnected(int nReason)
{
    if (closing())
        return;
    // LogOutput is called directly, on whichever thread the library used for this callback, and
    // not through a queued signal.
    WindowManager::instance()->LogOutput(LogType_General, QStringLiteral("交易服务已断开，nReason=%1").arg(nReason),
                                         LogLevel::warn);
    emit signalFrontConn(false, nReason);
}

// The request id and the last flag are left unnamed because they are not used. The error is
// written to the debug log whatever its ErrorID is, 0 included.
void KplSOUserTDSpi::OnRspError(CMIRUMkplSPRspInfoField *pRspInfo, int, bool)
{
    if (closing() || !pRspInfo)
        return;
    // The number is filled in first and the message last. Each arg() scans the text produced so
    // far, so a message put in first that held something like "%2" would be taken for a marker.
    // noquote() prints the text without quotes and escapes.
    qDebug().noquote() << QStringLiteral("[OnRspError] ID:%1, MSG:%2")
                              .arg(pRspInfo->ErrorID)
                              .arg(Util::fieldText(pRspInfo->ErrorMsg));
}

void KplSOUserTDSpi::OnRspGetConnectionInfo(CMIRUMkplSPConnectionInfoField *pConnectionInfoField,
                                            CMIRUMkplSPRspInfoField *pRspInfoField, int nRequestID)
{
    forwardAnswer(&KplSOUserTDSpi::signalOnRspGetConnectionInfo, pConnectionInfoField, pRspInfoField, nRequestID);
}

// Has three outcomes: a refusal goes out without a record, a success goes out with a copied
// record, and an answer with neither an error nor a record emits nothing. The request id is
// dropped, so the handler cannot tell two logins apart by it.
void KplSOUserTDSpi::OnRspUserLogin(CMIRUMkplSPRspUserLoginField *pRspUserLogin, CMIRUMkplSPRspInfoField *pRspInfo,
                                    int, bool)
{
    if (closing())
        return;
    // The error is tested before the record, so a refused login carries nullptr even if the
    // library also sent a record. For ErrorID 3 the signal is (nullptr, false, 3, text). No copy
    // is made on this path, which is why it can emit without asking for a receiver.
    if (pRspInfo && pRspInfo->ErrorID != 0) {
        emit signalRspTDUserLogin(nullptr, false, pRspInfo->ErrorID,
                                  loginRefusalText(pRspInfo->ErrorID, Util::fieldText(pRspInfo->ErrorMsg)));
        return;
    }
    // From here on the login counts as accepted, either because ErrorID is 0 or because no info
    // record came at all.
    if (!pRspUserLogin || !hasReceiver(&KplSOUserTDSpi::signalRspTDUserLogin))
        return;
    // The info record is not handed on; only its message text is. That is why pRspInfo is tested
    // again: it may be null on this path, and the text then starts from an empty string.
    emitHandedOff(this, &KplSOUserTDSpi::signalRspTDUserLogin, handOffCopy(pRspUserLogin), true, 0,
                  loginAnswerText(pRspInfo ? Util::fieldText(pRspInfo->ErrorMsg) : QString()));
}

// ---------------------------------------------------------------- orders, trades and the option business

void KplSOUserTDSpi::OnRspUserPasswordUpdate(CMIRUMkplSPUserPasswordUpdateField *pUserPasswordUpdate,
                                             CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID)
{
    forwardAnswer(&KplSOUserTDSpi::signalOnRspUserPasswordUpdate, pUserPasswordUpdate, pRspInfo, nRequestID);
}

// The record is the input order, a different type from the CMIRUMkplSPOrderField that OnRtnOrder
// delivers, so a handler cannot treat the two alike.
void KplSOUserTDSpi::OnRspOrderInsert(CMIRUMkplSPInputOrderField *pInputOrder, CMIRUMkplSPRspInfoField *pRspInfo,
                                      int nRequestID)
{
    forwardAnswer(&KplSOUserTDSpi::signalOnRspOrderInsert, pInputOrder, pRspInfo, nRequestID);
}

// Does not use forwardReturn, because the signal has a second argument. It also stops at a null
// record before any copy is made.
void KplSOUserTDSpi::OnRtnOrder(CMIRUMkplSPOrderField *pOrder)
{
    if (closing() || !pOrder || !hasReceiver(&KplSOUserTDSpi::signalOnRtnOrder))
        return;
    // The false fills isQryOrder and marks the order as a push. Rows of an order query leave
    // through signalOnRspQryOrder instead, so this class does not send true.
    emitHandedOff(this, &KplSOUserTDSpi::signalOnRtnOrder, handOffCopy(pOrder), false);
}

// Has the same record type as OnRspOrderInsert but a signal of its own, so a handler can tell
// which of the two callbacks reported the order.
void KplSOUserTDSpi::OnErrRtnOrderInsert(CMIRUMkplSPInputOrderField *pInputOrder, CMIRUMkplSPRspInfoField *pRspInfo,
                                         int nRequestID)
{
    forwardAnswer(&KplSOUserTDSpi::signalOnErrRtnOrderInsert, pInputOrder, pRspInfo, nRequestID);
}

void KplSOUserTDSpi::OnRspOrderAction(CMIRUMkplSPInputOrderActionField *pInputOrderAction,
                                      CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID)
{
    forwardAnswer(&KplSOUserTDSpi::signalOnRspOrderAction, pInputOrderAction, pRspInfo, nRequestID);
}

// Follows OnRtnOrder step by step: a null trade ends here, and the false says that the trade is a
// push and not a row of a query.
void KplSOUserTDSpi::OnRtnTrade(CMIRUMkplSPTradeField *pTrade)
{
    if (closing() || !pTrade || !hasReceiver(&KplSOUserTDSpi::signalOnRtnTrade))
        return;
    emitHandedOff(this, &KplSOUserTDSpi::signalOnRtnTrade, handOffCopy(pTrade), false);
}

void KplSOUserTDSpi::OnRspExerciseInsert(CMIRUMkplSPInputExerciseField *pInputExercise,
                                         CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID)
{
    forwardAnswer(&KplSOUserTDSpi::signalOnRspExerciseInsert, pInputExercise, pRspInfo, nRequestID);
}

// OnRspQryExercise delivers the same record type. There is no flag as there is for orders; the
// signal alone tells a push from a query row. Lock, combined order and combined exercise records
// work the same way.
void KplSOUserTDSpi::OnRtnExercise(CMIRUMkplSPExerciseField *pExercise)
{
    forwardReturn(&KplSOUserTDSpi::signalOnRtnExercise, pExercise);
}

void KplSOUserTDSpi::OnRspExerciseAction(CMIRUMkplSPInputExerciseActionField *pInputExerciseAction,
                                         CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID)
{
    forwardAnswer(&KplSOUserTDSpi::signalOnRspExerciseAction, pInputExerciseAction, pRspInfo, nRequestID);
}

void KplSOUserTDSpi::OnRspLockInsert(CMIRUMkplSPInputLockField *pInputLock, CMIRUMkplSPRspInfoField *pRspInfo,
                                     int nRequestID)
{
    forwardAnswer(&KplSOUserTDSpi::signalOnRspLockInsert, pInputLock, pRspInfo, nRequestID);
}

void KplSOUserTDSpi::OnRtnLock(CMIRUMkplSPLockField *pLock)
{
    forwardReturn(&KplSOUserTDSpi::signalOnRtnLock, pLock);
}

void KplSOUserTDSpi::OnRspCombOrderInsert(CMIRUMkplSPInputCombOrderField *pInputCombOrder,
                                          CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID)
{
    forwardAnswer(&KplSOUserTDSpi::signalOnRspCombOrderInsert, pInputCombOrder, pRspInfo, nRequestID);
}

void KplSOUserTDSpi::OnRtnCombOrder(CMIRUMkplSPCombOrderField *pCombOrder)
{
    forwardReturn(&KplSOUserTDSpi::signalOnRtnCombOrder, pCombOrder);
}

void KplSOUserTDSpi::OnRspCombOrderAction(CMIRUMkplSPInputCombOrderActionField *pInputCombOrderAction,
                                          CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID)
{
    forwardAnswer(&KplSOUserTDSpi::signalOnRspCombOrderAction, pInputCombOrderAction, pRspInfo, nRequestID);
}

void KplSOUserTDSpi::OnRspCombExerciseInsert(CMIRUMkplSPInputCombExerciseField *pInputCombExercise,
                                             CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID)
{
    forwardAnswer(&KplSOUserTDSpi::signalOnRspCombExerciseInsert, pInputCombExercise, pRspInfo, nRequestID);
}

void KplSOUserTDSpi::OnRtnCombExercise(CMIRUMkplSPCombExerciseField *pCombExercise)
{
    forwardReturn(&KplSOUserTDSpi::signalOnRtnCombExercise, pCombExercise);
}

void KplSOUserTDSpi::OnRspCombExerciseAction(CMIRUMkplSPInputCombExerciseActionField *pInputCombExerciseAction,
                                             CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID)
{
    forwardAnswer(&KplSOUserTDSpi::signalOnRspCombExerciseAction, pInputCombExerciseAction, pRspInfo, nRequestID);
}

// An inquiry is answered in one piece: the callback has no last flag, so it goes through
// forwardAnswer and not forwardQuery. The fund and stock position inquiries below follow the same
// rule.
void KplSOUserTDSpi::OnRspInquirySplitCombMarginDifference(
    CMIRUMkplSPRspInquirySplitCombMarginDifferenceField *pRspInquirySplitCombMarginDifference,
    CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID)
{
    forwardAnswer(&KplSOUserTDSpi::signalOnRspInquirySplitCombMarginDifference, pRspInquirySplitCombMarginDifference,
                  pRspInfo, nRequestID);
}

// ---------------------------------------------------------------- funds

void KplSOUserTDSpi::OnRspTransferFund(CMIRUMkplSPInputTransferFundField *pInputTransferFund,
                                       CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID)
{
    forwardAnswer(&KplSOUserTDSpi::signalOnRspTransferFund, pInputTransferFund, pRspInfo, nRequestID);
}

void KplSOUserTDSpi::OnRtnTransferFund(CMIRUMkplSPTransferFundField *)
{
    // The return only says that something moved; the record is not read.
    if (closing())
        return;
    // With no arguments there is nothing to copy or free, so no receiver test is needed; without a
    // connection the emit does nothing.
    emit signalOnRtnTransferFund();
}

void KplSOUserTDSpi::OnRspInquiryJZFund(CMIRUMkplSPRspInquiryJZFundField *pRspInquiryJZFund,
                                        CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID)
{
    forwardAnswer(&KplSOUserTDSpi::signalOnRspInquiryJZFund, pRspInquiryJZFund, pRspInfo, nRequestID);
}

void KplSOUserTDSpi::OnRspInquiryBankAccountFund(CMIRUMkplSPRspInquiryBankAccountFundField *pRspInquiryBankAccountFund,
                                                 CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID)
{
    forwardAnswer(&KplSOUserTDSpi::signalOnRspInquiryBankAccountFund, pRspInquiryBankAccountFund, pRspInfo,
                  nRequestID);
}

void KplSOUserTDSpi::OnRspInquiryStockPosition(CMIRUMkplSPRspInquiryStockPositionField *pRspInquiryStockPosition,
                                               CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID)
{
    forwardAnswer(&KplSOUserTDSpi::signalOnRspInquiryStockPosition, pRspInquiryStockPosition, pRspInfo, nRequestID);
}

void KplSOUserTDSpi::OnRtnMarketStatus(CMIRUMkplSPMarketStatusField *pMarketStatus)
{
    forwardReturn(&KplSOUserTDSpi::signalOnRtnMarketStatus, pMarketStatus);
}

// ---------------------------------------------------------------- queries

void KplSOUserTDSpi::OnRspQrySecurity(CMIRUMkplSPSecurityField *pSecurity, CMIRUMkplSPRspInfoField *pRspInfo,
                                      int nRequestID, bool bIsLast)
{
    forwardQuery(&KplSOUserTDSpi::signalOnRspQrySecurity, pSecurity, pRspInfo, nRequestID, bIsLast);
}

void KplSOUserTDSpi::OnRspQryShareholderAccount(CMIRUMkplSPShareholderAccountField *pShareholderAccount,
                                                CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    forwardQuery(&KplSOUserTDSpi::signalOnRspQryShareholderAccount, pShareholderAccount, pRspInfo, nRequestID,
                 bIsLast);
}

void KplSOUserTDSpi::OnRspQryTradingAccount(CMIRUMkplSPTradingAccountField *pTradingAccount,
                                            CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    forwardQuery(&KplSOUserTDSpi::signalOnRspQryTradingAccount, pTradingAccount, pRspInfo, nRequestID, bIsLast);
}

// Order rows leave on their own signal with id and bIsLast, and do not pass through
// signalOnRtnOrder. A handler that wants both pushes and query rows has to connect to both.
void KplSOUserTDSpi::OnRspQryOrder(CMIRUMkplSPOrderField *pOrder, CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID,
                                   bool bIsLast)
{
    forwardQuery(&KplSOUserTDSpi::signalOnRspQryOrder, pOrder, pRspInfo, nRequestID, bIsLast);
}

void KplSOUserTDSpi::OnRspQryTrade(CMIRUMkplSPTradeField *pTrade, CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID,
                                   bool bIsLast)
{
    forwardQuery(&KplSOUserTDSpi::signalOnRspQryTrade, pTrade, pRspInfo, nRequestID, bIsLast);
}

void KplSOUserTDSpi::OnRspQryPosition(CMIRUMkplSPPositionField *pPosition, CMIRUMkplSPRspInfoField *pRspInfo,
                                      int nRequestID, bool bIsLast)
{
    forwardQuery(&KplSOUserTDSpi::signalOnRspQryPosition, pPosition, pRspInfo, nRequestID, bIsLast);
}

void KplSOUserTDSpi::OnRspQryTradingFee(CMIRUMkplSPTradingFeeField *pTradingFee, CMIRUMkplSPRspInfoField *pRspInfo,
                                        int nRequestID, bool bIsLast)
{
    forwardQuery(&KplSOUserTDSpi::signalOnRspQryTradingFee, pTradingFee, pRspInfo, nRequestID, bIsLast);
}

void KplSOUserTDSpi::OnRspQryInvestorTradingFee(CMIRUMkplSPInvestorTradingFeeField *pInvestorTradingFee,
                                                CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    forwardQuery(&KplSOUserTDSpi::signalOnRspQryInvestorTradingFee, pInvestorTradingFee, pRspInfo, nRequestID,
                 bIsLast);
}

// The one query answer that is not forwarded: its fee figures only reach the debug log. Info,
// request id and last flag are ignored, so rows of different queries cannot be told apart in that
// log.
void KplSOUserTDSpi::OnRspQryOrderFundDetail(CMIRUMkplSPOrderFundDetailField *pOrderFundDetail,
                                             CMIRUMkplSPRspInfoField *, int, bool)
{
    if (closing())
        return;
    // Written before the null test, so the log shows that the callback came even when it brought
    // no record.
    qDebug() << "LOZ_SC_Space::KplSOUserTDSpi::OnRspQryOrderFundDetail";
    if (!pOrderFundDetail)
        return;
    const CMIRUMkplSPOrderFundDetailField &r = *pOrderFundDetail;
    // QString::number keeps six significant digits by default, so the log shows rounded amounts:
    // 1234.567 appears as 1234.57, and 1234567.0 as 1.23457e+06.
    const auto n = [](double v) { return QString::number(v); };
    // The + operators bind tighter than <<, so the whole text is joined into one string before it
    // is streamed and QDebug puts no spaces between the parts. noquote() keeps the \n as real line
    // breaks, one figure to a line.
    qDebug().noquote() << QStringLiteral("[OnRspQryOrderFundDetail] 资金账户代码 = ") + Util::fieldText(r.AccountID)
                              + QStringLiteral("\n印花税 = ") + n(r.StampTax) + QStringLiteral("\n经手费 = ")
                              + n(r.HandlingFee) + QStringLiteral("\n过户费 = ") + n(r.TransferFee)
                              + QStringLiteral("\n证管费 = ") + n(r.RegulatoryFee) + QStringLiteral("\n佣金 = ")
                              + n(r.Commission) + QStringLiteral("\n结算费 = ") + n(r.SettlementFee)
                              + QStringLiteral("\n初始冻结费用合计 = ") + n(r.TotalFrozenFee)
                              + QStringLiteral("\n报单初始冻结金额 = ") + n(r.OrderInitFrozenAmount);
}

void KplSOUserTDSpi::OnRspQryFundTransferDetail(CMIRUMkplSPFundTransferDetailField *pFundTransferDetail,
                                                CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    forwardQuery(&KplSOUserTDSpi::signalOnRspQryFundTransferDetail, pFundTransferDetail, pRspInfo, nRequestID,
                 bIsLast);
}

void KplSOUserTDSpi::OnRspQryLock(CMIRUMkplSPLockField *pLock, CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID,
                                  bool bIsLast)
{
    forwardQuery(&KplSOUserTDSpi::signalOnRspQryLock, pLock, pRspInfo, nRequestID, bIsLast);
}

void KplSOUserTDSpi::OnRspQryExercise(CMIRUMkplSPExerciseField *pExercise, CMIRUMkplSPRspInfoField *pRspInfo,
                                      int nRequestID, bool bIsLast)
{
    forwardQuery(&KplSOUserTDSpi::signalOnRspQryExercise, pExercise, pRspInfo, nRequestID, bIsLast);
}

void KplSOUserTDSpi::OnRspQryLockPosition(CMIRUMkplSPLockPositionField *pLockPosition,
                                          CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    forwardQuery(&KplSOUserTDSpi::signalOnRspQryLockPosition, pLockPosition, pRspInfo, nRequestID, bIsLast);
}

void KplSOUserTDSpi::OnRspQryInvestorLimitPosition(CMIRUMkplSPInvestorLimitPositionField *pInvestorLimitPosition,
                                                   CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    forwardQuery(&KplSOUserTDSpi::signalOnRspQryInvestorLimitPosition, pInvestorLimitPosition, pRspInfo, nRequestID,
                 bIsLast);
}

void KplSOUserTDSpi::OnRspQryInvestorLimitAmount(CMIRUMkplSPInvestorLimitAmountField *pInvestorLimitAmount,
                                                 CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    forwardQuery(&KplSOUserTDSpi::signalOnRspQryInvestorLimitAmount, pInvestorLimitAmount, pRspInfo, nRequestID,
                 bIsLast);
}

void KplSOUserTDSpi::OnRspQryCombOrder(CMIRUMkplSPCombOrderField *pCombOrder, CMIRUMkplSPRspInfoField *pRspInfo,
                                       int nRequestID, bool bIsLast)
{
    forwardQuery(&KplSOUserTDSpi::signalOnRspQryCombOrder, pCombOrder, pRspInfo, nRequestID, bIsLast);
}

void KplSOUserTDSpi::OnRspQryCombPosition(CMIRUMkplSPCombPositionField *pCombPosition,
                                          CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    forwardQuery(&KplSOUserTDSpi::signalOnRspQryCombPosition, pCombPosition, pRspInfo, nRequestID, bIsLast);
}

void KplSOUserTDSpi::OnRspQryCombPosDetail(CMIRUMkplSPCombPosDetailField *pCombPosDetail,
                                           CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    forwardQuery(&KplSOUserTDSpi::signalOnRspQryCombPosDetail, pCombPosDetail, pRspInfo, nRequestID, bIsLast);
}

void KplSOUserTDSpi::OnRspQryCombSecurity(CMIRUMkplSPCombSecurityField *pCombSecurity,
                                          CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    forwardQuery(&KplSOUserTDSpi::signalOnRspQryCombSecurity, pCombSecurity, pRspInfo, nRequestID, bIsLast);
}

void KplSOUserTDSpi::OnRspQryCombExercise(CMIRUMkplSPCombExerciseField *pCombExercise,
                                          CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    forwardQuery(&KplSOUserTDSpi::signalOnRspQryCombExercise, pCombExercise, pRspInfo, nRequestID, bIsLast);
}

} // namespace LOZ_SC_Space
