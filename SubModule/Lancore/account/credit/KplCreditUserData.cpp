// Construction, wiring, table models, strategy engine binding and teardown
// of the credit account store.

#include "account/credit/KplCreditUserData.h"

#include "account/EngineBinding.h"
#include "account/UserDataManager.h"
#include "account/credit/KplCreditInitProcess.h"
#include "account/credit/KplCreditUserTDApi.h"
#include "account/credit/KplCreditUserTDSpi.h"
#include "common/TableHeaderIds.h"
#include "marketdata/KplXUserMDApi.h"
#include "marketdata/LZVAApi.h"
#include "shell/WindowManager.h"
#include "strategy/ServiceCompCondKplCredit.h"
#include "strategy/TwapPovSpi.h"
#include "table/MyStandardTableModel.h"

#include "PaceEngineApi.h"
#include "QuotaEngineApi.h"

#include <QDebug>

using namespace MIRUCREDITAPI;

namespace LOZ_SC_Space {

namespace {

// The initialiser of this constant runs when the library is loaded, which registers the maker
// before a store is asked for. The returned true only gives the constant a value.
const bool registered = [] {
    KplCreditUserData::registerStore();
    return true;
}();

// Takes the pointer by reference so that the member itself is set. A record that already exists is
// kept, which means the pointer must be null or valid beforehand; the empty braces give a plain
// struct zeros in all its fields.
template <class T>
void createZeroFilled(T *&record)
{
    if (!record)
        record = new T{};
}

} // namespace

// Registers a maker for the credit API type. Each call of it returns a new store as a raw pointer,
// so ownership passes to whoever asked for it.
void KplCreditUserData::registerStore()
{
    UserDataManager::registerStoreMaker(ApiType_Credit, [] { return new KplCreditUserData(); });
}

// The order counts: the records come first, then the query chain and the API wrappers, and the
// wiring last. connectCallbacks asks the wrappers for their adapters and skips a null one without
// a message, so calling it earlier would leave the store without answers.
KplCreditUserData::KplCreditUserData() : UserData(ApiType_Credit)
{
    Q_UNUSED(registered);
    // Gives readers a record to look at before the first answer. A non-null login record is thus
    // no proof of a login, which is why the store keeps hasLoginAnswer beside it.
    createZeroFilled(pCreditConnectionInfo);
    createZeroFilled(pCreditRspUserLogin);
    createZeroFilled(pCreditTradingAccount);

    pInitProcess = new KplCreditInitProcess(this);
    pTDApi = new KplCreditUserTDApi(this);
    pXMdApi = new KplXUserMDApi(this);
    connectCallbacks();
}

KplCreditUserData::~KplCreditUserData()
{
    qDebug() << "~KplCreditUserData() begin";
    // Worker and engine threads call this object's look-ups: they are joined
    // while it is still whole.
    shutdownOwnedParts();
    // A std::thread that is destroyed while still joinable terminates the program, so the file
    // writers have to be joined before the cacheWriters vector goes.
    joinCacheWriters();
    brokerSecCacheDate.clear();
    brokerSecCacheGroup.clear();
    qDebug() << "~KplCreditUserData() end";
}

// Must run only once per store. Qt's connect does not drop duplicates by default, so a second run
// would call every handler twice with the same record pointer, and the handlers own and free what
// they receive.
void KplCreditUserData::connectCallbacks()
{
    if (KplXUserMDSpi *md = pXMdApi ? pXMdApi->getSpi() : nullptr) {
        // The front state has two receivers, which is harmless because it carries just a flag and
        // a number. Receivers are served in the order they were connected, so the forwarded signal
        // goes out ahead of the store's own handler.
        connect(md, &KplXUserMDSpi::signalFrontConn, this, &UserData::signal_ForwardOnFrontStateChangedLev1MD);
        connect(md, &KplXUserMDSpi::signalFrontConn, this, &KplCreditUserData::slot_MDFront_ConnectState);
        // The signal is overloaded, so its address alone would be ambiguous; qOverload picks the
        // form that carries the login record, the success flag, the error id and the message.
        connect(md,
                qOverload<MIRULEV1API::CMIRUMkplRspUserLoginField *, bool, int, QString>(
                    &KplXUserMDSpi::signalRspMDUserLogin),
                this, &KplCreditUserData::slot_RspMDUserLogin);
        connect(md, &KplXUserMDSpi::signalOnRtnLev1MarketData, this, &KplCreditUserData::slot_RtnLev1MarketData);
        connect(md, &KplXUserMDSpi::signalOnRtnSimplifyMarketData, this,
                &KplCreditUserData::slot_RtnSimplifyMarketData);
        connect(md, &KplXUserMDSpi::signalOnRtnIOPV, this, &KplCreditUserData::slot_RtnIOPV);
    }
    connectTraderCallbacks();
    using D = KplCreditUserData;
    // The constructor does not create pLZVAApi itself. This group is wired only if the pointer is
    // already set when this runs, and is skipped otherwise.
    if (LZVASpi *va = pLZVAApi ? pLZVAApi->getSpi() : nullptr) {
        connect(va, &LZVASpi::signalOnRspCreditInquiryHistoryOrderEX, this,
                &D::slot_LZVA_RspCreditInquiryHistoryOrderEX);
        connect(va, &LZVASpi::signalOnRspCreditInquiryHistoryTradeEX, this,
                &D::slot_LZVA_RspCreditInquiryHistoryTradeEX);
        connect(va, &LZVASpi::signalOnRspInquiryCreditHistoryDelivery, this,
                &D::slot_LZVA_RspInquiryCreditHistoryDelivery);
        connect(va, &LZVASpi::signalOnRspInquiryCreditHistoryCapital, this,
                &D::slot_LZVA_RspInquiryCreditHistoryCapital);
        connect(va, &LZVASpi::signalOnRspInquiryCreditHistoryFundDetail, this,
                &D::slot_LZVA_RspInquiryCreditHistoryFundDetail);
        connect(va, &LZVASpi::signalOnRspInquiryCreditHistoryHold, this, &D::slot_LZVA_RspInquiryCreditHistoryHold);
        connect(va, &LZVASpi::signalOnRspQryCreditHisShareProfit, this, &D::slot_LZVA_RspQryCreditHisShareProfit);
        connect(va, &LZVASpi::signalOnRspQryCreditHistoryDebtInfo, this, &D::slot_LZVA_RspQryCreditHistoryDebtInfo);
        connect(va, &LZVASpi::signalOnRtnCreditTradingAccount, this, &D::slot_LZVA_RtnCreditTradingAccount);
        connect(va, &LZVASpi::signalOnRtnCreditPosition, this, &D::slot_LZVA_RtnCreditPosition);
        connect(va, &LZVASpi::signalOnRspCreditQryVATradingAccount, this, &D::slot_LZVA_RspCreditQryVATradingAccount);
        connect(va, &LZVASpi::signalOnRtnCreditInvestorRealTimeCreditInfo, this,
                &D::slot_LZVA_RtnCreditInvestorRealTimeCreditInfo);
        connect(va, &LZVASpi::signalOnRspQryInvestorCredit, this, &D::slot_LZVA_RspQryInvestorCredit);
        connect(va, &LZVASpi::signalOnRspQryCreditCancelOrder, this, &D::slot_LZVA_RspQryCreditOrderAction);
    }
}

// Wires the trader adapter. Each signal goes to exactly one handler, because the handler takes
// over the record copy; a further listener should connect to the store's own signals instead of to
// the adapter.
void KplCreditUserData::connectTraderCallbacks()
{
    // Without a wrapper or an adapter nothing is connected, and no trader answer, the login's
    // included, reaches the store.
    KplCreditUserTDSpi *td = pTDApi ? pTDApi->getCreditSpi() : nullptr;
    if (!td)
        return;
    using S = KplCreditUserTDSpi;
    using D = KplCreditUserData;
    connect(td, &S::signalFrontConn, this, &D::slot_TDFront_ConnectState);
    connect(td, &S::signalOnRspGetConnectionInfo, this, &D::slot_RspGetConnectionInfo);
    connect(td, &S::signalRspTDUserLogin, this, &D::slot_RspTDUserLogin);
    connect(td, &S::signalOnRspQryShareholderAccount, this, &D::slot_RspQryShareholderAccount);
    connect(td, &S::signalOnRspQryTradingAccount, this, &D::slot_RspQryTradingAccount);
    connect(td, &S::signalOnRspQryInvestorTradingFee, this, &D::slot_RspQryInvestorTradingFee);
    connect(td, &S::signalOnRspQryTradingFee, this, &D::slot_RspQryTradingFee);
    connect(td, &S::signalOnRspQryRationalInfo, this, &D::slot_RspQryRationalInfo);
    connect(td, &S::signalOnRspQryIPOInfo, this, &D::slot_RspQryIPOInfo);
    connect(td, &S::signalOnRspQryIPOQuota, this, &D::slot_RspQryIPOQuota);
    connect(td, &S::signalOnRspQryPosition, this, &D::slot_RspQryPosition);
    connect(td, &S::signalOnRspQryOrder, this, &D::slot_RspQryOrder);
    connect(td, &S::signalOnRspQryTrade, this, &D::slot_RspQryTrade);
    connect(td, &S::signalOnRspQrySecurity, this, &D::slot_RspQrySecurity);
    connect(td, &S::signalOnRspOrderInsert, this, &D::slot_RspOrderInsert);
    // Order returns, like trade returns further down, come with a flag that tells a live return
    // from one replayed by a query, while the query's own answers have a separate handler.
    connect(td, &S::signalOnRtnOrder, this, &D::slot_RtnOrder);
    connect(td, &S::signalOnErrRtnOrderInsert, this, &D::slot_ErrRtnOrderInsert);
    connect(td, &S::signalOnRtnTrade, this, &D::slot_RtnTrade);
    connect(td, &S::signalOnRspInquiryJZFund, this, &D::slot_RspInquiryJZFund);
    connect(td, &S::signalOnRspQryFundTransferDetail, this, &D::slot_RspQryFundTransferDetail);
    connect(td, &S::signalOnRspTransferFund, this, &D::slot_RspTransferFund);
    connect(td, &S::signalOnRtnTransferFund, this, &D::slot_RtnTransferFund);
    connect(td, &S::signalOnRspInquiryBankAccountFund, this, &D::slot_RspInquiryBankAccountFund);
    connect(td, &S::signalOnRspQryInvestorCreditInfo, this, &D::slot_RspQryInvestorCreditInfo);
    connect(td, &S::signalOnRspQryBrokerCreditSecurity, this, &D::slot_RspQryBrokerCreditSecurity);
    connect(td, &S::signalOnRspInquiryMaxOrderVolume, this, &D::slot_RspInquiryMaxOrderVolume);
    connect(td, &S::signalOnRspQryInvestorRealTimeCreditInfo, this, &D::slot_RspQryInvestorRealTimeCreditInfo);
    connect(td, &S::signalOnRspQryCreditTransfer, this, &D::slot_RspQryCreditTransfer);
    connect(td, &S::signalOnRspCreditTransfer, this, &D::slot_RspCreditTransfer);
    connect(td, &S::signalOnRtnCreditTransfer, this, &D::slot_RtnCreditTransfer);
    connect(td, &S::signalOnRspQryCreditDebt, this, &D::slot_RspQryCreditDebt);
    connect(td, &S::signalOnRspQryCreditFundQuota, this, &D::slot_RspQryCreditFundQuota);
    connect(td, &S::signalOnRspQryCreditPositionQuota, this, &D::slot_RspQryCreditPositionQuota);
    connect(td, &S::signalOnRspInquiryStockPosition, this, &D::slot_RspInquiryStockPosition);
    connect(td, &S::signalOnRspCancelCreditTransfer, this, &D::slot_RspCancelCreditTransfer);
    connect(td, &S::signalOnRspQryInvestorCreditInterestRate, this, &D::slot_RspQryInvestorCreditInterestRate);
    connect(td, &S::signalOnRspQryInvestor, this, &D::slot_RspQryInvestor);
    connect(td, &S::singalOnRspQryBondConversionInfo, this, &D::slot_RspQryBondConversionInfo);
    connect(td, &S::signalOnRspQryBondPutbackInfo, this, &D::slot_RspQryBondPutbackInfo);
    connect(td, &S::signalOnRspQryIPONumberResult, this, &D::slot_RspQryIPONumberResult);
    connect(td, &S::signalOnRspQryIPOMatchNumberResult, this, &D::slot_RspQryIPOMatchNumberResult);
    connect(td, &S::signalOnRspUserPasswordUpdate, this, &D::slot_RspUserPasswordUpdate);
    connect(td, &S::signalOnRspQryConditionOrder, this, &D::slot_RspQryCondOrder);
    connect(td, &S::signalOnRspOrderAction, this, &D::slot_RspOrderAction);
}

// Second stage of construction, kept apart from the constructor because the models are built with
// the user data id, which must be set by then. The null checks make a repeated call keep the
// existing models, whose rows point into the store's maps and lists.
void KplCreditUserData::initPostConstructor()
{
    const int id = getUserDataID();
    if (!pModelTodayOrder)
        pModelTodayOrder = new MyStandardTableModel(TableHeaderId_CreditOrder, id, this);
    if (!pModelTodayTrade)
        pModelTodayTrade = new MyStandardTableModel(TableHeaderId_CreditTradeDetail, id, this);
    if (!pModelStgyOrder)
        pModelStgyOrder = new MyStandardTableModel(TableHeaderId_StrategyCreditOrder, id, this);
    if (!pModelStgyTrade)
        pModelStgyTrade = new MyStandardTableModel(TableHeaderId_StrategyCreditTrade, id, this);
    // Only the two order models get check boxes; the trade models keep their default. Both
    // pointers are certain to be set at this point.
    pModelTodayOrder->setIsCheckboxEnabled(true);
    pModelStgyOrder->setIsCheckboxEnabled(true);
}

// Empty override: the base may call it, but a credit account does nothing here.
void KplCreditUserData::vReserved12() {}

// Empties the node ids gathered from earlier answers before asking again, so that the set
// afterwards reflects the new query and not a mix of both.
void KplCreditUserData::vReqQryLZVAInvestor()
{
    stLZVAInvestorNode.clear();
    ReqQryLZVAInvestor();
}

// Nothing is set up for a credit account at this call.
void KplCreditUserData::vInitDorvaneMd() {}

void KplCreditUserData::vReserved22() {}

// Binds the strategy engines with the credit API type as the argument that tells them which kind
// of account they serve. vReleaseStrategyApis is the counterpart.
void KplCreditUserData::vInitStrategyApis()
{
    bindTwapPovEngines(ApiType_Credit);
}

void KplCreditUserData::vReleaseStrategyApis()
{
    releaseTwapPovEngines();
}

// The service is given the account's id and not a pointer to this store. The new object is
// returned raw and is not remembered here, so the caller has to take care of its lifetime.
ServiceCompCond *KplCreditUserData::vCreateCompCondService()
{
    return new ServiceCompCondKplCredit(getUserDataID(), nullptr);
}

} // namespace LOZ_SC_Space
