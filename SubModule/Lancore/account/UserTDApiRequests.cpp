// The trader wrapper's base requests: operations of one account kind, sent
// through the platform object of that kind and refused with -999 in the
// others.

#include "account/UserTDApi.h"

#include "account/FieldText.h"
#include "account/UserData.h"
#include "shell/LogLevel.h"
#include "shell/WindowManager.h"

#include "MiruCreditTraderApi.h"
#include "MiruSPTraderApi.h"
#include "MiruStockTraderApi.h"

#include <cstring>

namespace LOZ_SC_Space {

namespace {

void logSendFailure(const char *text)
{
    WindowManager::instance()->LogOutput(LogType_General, QString::fromUtf8(text), LogLevel::info);
}

// Sends through the platform object held in *member, read under the trader
// lock; -999 without one. A negative result is logged with its text.
template <class Api, class Call>
int sendOn(std::recursive_mutex &lock, Api *const &member, const char *failText, Call call)
{
    // Stays -999 unless the platform is called. The early refusals in the requests return the same
    // code, but they never get here and so leave no log entry.
    int result = -999;
    {
        // The platform call itself runs under the lock, so a setter can swap the pointer only
        // after the call returns, and the old object is not handed back for release while it is in
        // use here. The inner block ends before the logging, so this guard is not held while the
        // log is written.
        std::lock_guard<std::recursive_mutex> guard(lock);
        // member refers to the wrapper's own pointer field. Passed by value, it would be read
        // before the lock is taken and could name an object already swapped out.
        if (member)
            result = call(member);
    }
    // If the platform answers -3, the text is logged and -3 is returned; 0 passes without an
    // entry. The logged text does not contain the code, so only the caller sees it.
    if (result < 0)
        logSendFailure(failText);
    return result;
}

} // namespace

// ---------------------------------------------------------------- credit

int UserTDApi::reqCancelCreditTransferByField(void *transfer, int &requestID)
{
    // Both checks come before any number is drawn, so on a refusal requestID keeps the caller's
    // value and no order reference is used up.
    if (closing() || !transfer)
        return -999;
    // The caller must pass the credit library's transfer record: the cast from void cannot check
    // the type, and another record would be read with the wrong layout.
    const auto *t = static_cast<const MIRUCREDITAPI::CMIRUMkplCreditTransferField *>(transfer);
    MIRUCREDITAPI::CMIRUMkplInputCancelCreditTransferField req{};
    req.ExchangeID = t->ExchangeID;
    // Copies a fixed length without stopping at a terminator. The last byte is left out and stays
    // zero from req{}, so the text is ended even when the source fills its field.
    std::memcpy(req.OrderSysID, t->OrderSysID, sizeof(req.OrderSysID) - 1);
    // The cancel gets an order reference of its own; the exchange and OrderSysID copied above name
    // the transfer to be cancelled.
    req.OrderRef = pOwner->GetNextOrderRef();
    req.ActionCode = '0';
    req.ActionFlag = '3';
    // Stored before the send, so the caller's variable already holds the id if an answer arrives
    // before the call returns, and it keeps the id when the send fails.
    requestID = pOwner->GetNextReqID();
    const int id = requestID;
    // The lambda captures the local req by reference. That holds because sendOn runs it before
    // returning; it must not be kept for later.
    return sendOn(traderLock(), pCreditTraderApi, "信用划转的撤单请求发送失败!",
                  [&](MIRUCREDITAPI::CMIRUMkplTraderApi *api) { return api->ReqCancelCreditTransfer(&req, id); });
}

int UserTDApi::reqCreditTransfer(QString securityID, char exchange, char direction, int volume, QString text,
                                 int &requestID)
{
    if (closing())
        return -999;
    const QString shareholder = pOwner->getDefaultShareholderID(exchange);
    // A shareholder id under three characters, including an empty one, is taken as unusable: "A1"
    // is refused, "A12" goes on. This refusal is not logged.
    if (shareholder.size() < 3)
        return -999;
    MIRUCREDITAPI::CMIRUMkplInputCreditTransferField req{};
    setFieldText(req.ShareholderID, shareholder, 10);
    setFieldText(req.SecurityID, securityID, 30);
    req.ExchangeID = exchange;
    req.TransferDirection = direction;
    req.Volume = volume;
    setFieldText(req.OrderRefText, text, 20);
    // Drawn after both refusals, so a transfer turned down above uses up no order reference. Once
    // drawn, it is not given back if the send fails.
    req.OrderRef = pOwner->GetNextOrderRef();
    req.TransferCode = '0';
    requestID = pOwner->GetNextReqID();
    const int id = requestID;
    return sendOn(traderLock(), pCreditTraderApi, "信用划转发送失败!",
                  [&](MIRUCREDITAPI::CMIRUMkplTraderApi *api) { return api->ReqCreditTransfer(&req, id); });
}

int UserTDApi::reqInquiryStockPosition(QString securityID, char exchange, char market, int &requestID)
{
    if (closing())
        return -999;
    const QString shareholder = pOwner->getDefaultShareholderID(exchange);
    if (shareholder.size() < 3)
        return -999;
    MIRUCREDITAPI::CMIRUMkplInquiryStockPositionField req{};
    // The investor id comes from the owner, and the shareholder id follows from the exchange; the
    // caller chooses only security, exchange and market.
    setFieldText(req.InvestorID, pOwner->getDefaultInvestorID(), 15);
    setFieldText(req.ShareholderID, shareholder, 10);
    setFieldText(req.SecurityID, securityID, 30);
    req.ExchangeID = exchange;
    req.MarketID = market;
    requestID = pOwner->GetNextReqID();
    const int id = requestID;
    return sendOn(traderLock(), pCreditTraderApi, "查询现货持仓发送失败!",
                  [&](MIRUCREDITAPI::CMIRUMkplTraderApi *api) { return api->ReqInquiryStockPosition(&req, id); });
}

// Credit queries without content: the record goes out empty.
#define LAN_CREDIT_EMPTY_QUERY(function, Record, call, text)                                                  \
    int UserTDApi::function(int &requestID)                                                                    \
    {                                                                                                          \
        if (closing())                                                                                         \
            return -999;                                                                                       \
        MIRUCREDITAPI::Record req{};                                                                           \
        requestID = pOwner->GetNextReqID();                                                                    \
        const int id = requestID;                                                                              \
        return sendOn(traderLock(), pCreditTraderApi, text,                                                    \
                      [&](MIRUCREDITAPI::CMIRUMkplTraderApi *api) { return api->call(&req, id); });           \
    }

// Each use defines one member function from its name, record type, platform method and failure
// text. The names need not match: reqQryCreditInvestor sends a CMIRUMkplQryInvestorField through
// ReqQryInvestor. A query that has to fill a field cannot use the macro, because req goes out as
// zeroed.
LAN_CREDIT_EMPTY_QUERY(reqInquiryInvestorRealTimeCreditInfo, CMIRUMkplInquiryInvestorRealTimeCreditInfoField,
                       ReqInquiryInvestorRealTimeCreditInfo, "查询投资者实时两融信息发送失败!")
LAN_CREDIT_EMPTY_QUERY(reqQryBrokerCreditSecurity, CMIRUMkplQryBrokerCreditSecurityField, ReqQryBrokerCreditSecurity,
                       "查询公司资格证券发送失败!")
LAN_CREDIT_EMPTY_QUERY(reqQryCreditDebt, CMIRUMkplQryCreditDebtField, ReqQryCreditDebt, "查询负债记录请求发送失败!")
LAN_CREDIT_EMPTY_QUERY(reqQryCreditInvestor, CMIRUMkplQryInvestorField, ReqQryInvestor, "查询两融投资者信息发送失败!")
LAN_CREDIT_EMPTY_QUERY(reqQryCreditPositionQuota, CMIRUMkplQryCreditPositionQuotaField, ReqQryCreditPositionQuota,
                       "查询融券持仓头寸额度发送失败!")
LAN_CREDIT_EMPTY_QUERY(reqQryCreditTransfer, CMIRUMkplQryCreditTransferField, ReqQryCreditTransfer,
                       "查询当日信用划转流水请求发送失败!")
LAN_CREDIT_EMPTY_QUERY(reqQryDebtExtend, CMIRUMkplQryDebtExtendField, ReqQryDebtExtend, "查询负债展期发送失败!")
LAN_CREDIT_EMPTY_QUERY(reqQryInvestorCreditInfo, CMIRUMkplQryInvestorCreditInfoField, ReqQryInvestorCreditInfo,
                       "查询投资者两融信息发送失败!")
LAN_CREDIT_EMPTY_QUERY(reqQryInvestorCreditInterestRate, CMIRUMkplQryInvestorCreditInterestRateField,
                       ReqQryInvestorCreditInterestRate, "查询两融利率信息发送失败!")

#undef LAN_CREDIT_EMPTY_QUERY

// ---------------------------------------------------------------- option
// The investor id is taken and not placed: the records go out empty, so the
// platform answers for the whole account.

#define LAN_OPTION_QUERY(function, Record, call, text)                                                       \
    int UserTDApi::function(QString, int &requestID)                                                          \
    {                                                                                                          \
        if (closing())                                                                                         \
            return -999;                                                                                       \
        MIRUSPAPI::Record req{};                                                                               \
        requestID = pOwner->GetNextReqID();                                                                    \
        const int id = requestID;                                                                              \
        return sendOn(traderLock(), pSOTraderApi, text,                                                        \
                      [&](MIRUSPAPI::CMIRUMkplSPTraderApi *api) { return api->call(&req, id); });             \
    }

LAN_OPTION_QUERY(reqQryCombExercise, CMIRUMkplSPQryCombExerciseField, ReqQryCombExercise,
                 "查询当日合并行权委托请求发送失败!")
LAN_OPTION_QUERY(reqQryCombOrder, CMIRUMkplSPQryCombOrderField, ReqQryCombOrder, "查询组合委托请求发送失败!")
LAN_OPTION_QUERY(reqQryCombPosDetail, CMIRUMkplSPQryCombPosDetailField, ReqQryCombPosDetail,
                 "查询组合持仓明细请求发送失败!")
LAN_OPTION_QUERY(reqQryCombPosition, CMIRUMkplSPQryCombPositionField, ReqQryCombPosition, "查询组合持仓请求发送失败!")
LAN_OPTION_QUERY(reqQryExercise, CMIRUMkplSPQryExerciseField, ReqQryExercise, "查询当日行权委托请求发送失败!")
LAN_OPTION_QUERY(reqQryLock, CMIRUMkplSPQryLockField, ReqQryLock, "查询锁仓委托请求发送失败!")
LAN_OPTION_QUERY(reqQryLockPosition, CMIRUMkplSPQryLockPositionField, ReqQryLockPosition,
                 "查询锁定持仓信息请求发送失败!")
LAN_OPTION_QUERY(reqInquiryCoverStock, CMIRUMkplSPInquiryStockPositionField, ReqInquiryStockPosition,
                 "查询备兑标的持仓请求发送失败!")

#undef LAN_OPTION_QUERY

// ---------------------------------------------------------------- spot stock

int UserTDApi::reqQryETFBasket(QString etfID, char exchange, int &requestID)
{
    if (closing())
        return -999;
    MIRUSTOCKAPI::CMIRUMkplQryETFBasketField req{};
    // ETF id and exchange are the only fields filled; the rest of the record stays zero from
    // req{}.
    setFieldText(req.ETFSecurityID, etfID, 30);
    req.ExchangeID = exchange;
    requestID = pOwner->GetNextReqID();
    const int id = requestID;
    return sendOn(traderLock(), pStockTraderApi, "查询ETF成份证券请求发送失败!",
                  [&](MIRUSTOCKAPI::CMIRUMkplTraderApi *api) { return api->ReqQryETFBasket(&req, id); });
}

int UserTDApi::reqQryETFFile(int &requestID)
{
    if (closing())
        return -999;
    MIRUSTOCKAPI::CMIRUMkplQryETFFileField req{};
    requestID = pOwner->GetNextReqID();
    const int id = requestID;
    // With pStockTraderApi null, sendOn logs the text and returns -999, but requestID has already
    // been overwritten with the id drawn above.
    return sendOn(traderLock(), pStockTraderApi, "查询ETF清单请求发送失败!",
                  [&](MIRUSTOCKAPI::CMIRUMkplTraderApi *api) { return api->ReqQryETFFile(&req, id); });
}

int UserTDApi::reqQryPrematurityRepoOrder(QString investorID, int &requestID)
{
    if (closing())
        return -999;
    MIRUSTOCKAPI::CMIRUMkplQryPrematurityRepoOrderField req{};
    // Unlike in the option queries above, the investor id passed in does go into the record.
    setFieldText(req.InvestorID, investorID);
    requestID = pOwner->GetNextReqID();
    const int id = requestID;
    return sendOn(traderLock(), pStockTraderApi, "查询未到期逆回购记录请求发送失败!",
                  [&](MIRUSTOCKAPI::CMIRUMkplTraderApi *api) { return api->ReqQryPrematurityRepoOrder(&req, id); });
}

int UserTDApi::reqQryTenderInfo(int &requestID)
{
    // Returns before requestID is written, so a caller must look at the result before it relies on
    // the id.
    if (closing())
        return -999;
    MIRUSTOCKAPI::CMIRUMkplQryTenderInfoField req{};
    requestID = pOwner->GetNextReqID();
    // requestID refers to a variable of the caller; the copy fixes the value that is sent,
    // whatever happens to that variable meanwhile.
    const int id = requestID;
    return sendOn(traderLock(), pStockTraderApi, "查询要约收购信息请求发送失败!",
                  [&](MIRUSTOCKAPI::CMIRUMkplTraderApi *api) { return api->ReqQryTenderInfo(&req, id); });
}

} // namespace LOZ_SC_Space
