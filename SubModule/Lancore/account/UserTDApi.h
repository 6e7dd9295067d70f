#pragma once
// The trader wrapper interface: one implementation per account kind owns the
// platform trader object of its kind and its callback adapter, fills the
// platform's request records and calls the platform. Besides the virtual
// operations it carries complete base requests for operations that exist for
// one account kind only.
//
// Results: 0 handed to the platform; the platform's negative code; -999 while
// the application closes, without a platform object, or for an operation the
// kind does not have. An operation with int& requestID takes the owner's next
// request id and stores it there before it calls the platform.
//
// The platform object may be released and re-created on the GUI thread while
// another thread is inside an order or a cancel. So every change of a
// platform-object pointer, and every use of one, holds the owner's
// insert/cancel lock (traderLock()): a variant's init swaps its pointer with
// setStockTraderApi / setCreditTraderApi / setSOTraderApi and its requests
// read it under the lock (the base requests do).

#include "common/LancoreExport.h"

#include <QString>

#include <mutex>

class QObject;

namespace MIRUSTOCKAPI {
class CMIRUMkplTraderApi;
}
namespace MIRUCREDITAPI {
class CMIRUMkplTraderApi;
}
namespace MIRUSPAPI {
class CMIRUMkplSPTraderApi;
}

namespace LOZ_SC_Space {

class UserData;
class KplStockUserTDSpi;
class KplCreditUserTDSpi;
class KplSOUserTDSpi;

class LANCORE_EXPORT UserTDApi
{
public:
    explicit UserTDApi(UserData *owner);
    // A variant's destructor releases its platform object first, then
    // deletes its callback adapter.
    virtual ~UserTDApi();
    UserTDApi(const UserTDApi &) = delete;
    UserTDApi &operator=(const UserTDApi &) = delete;

    /* 0*/ virtual void init(bool resume) = 0;
    /* 1*/ virtual QObject *createSpi() = 0;
    /* 2*/ virtual void release() = 0;
    /* 3*/ virtual void setFlowMode();
    /* 4*/ virtual int reqUserLogin(QString userID, QString password, QString terminalInfo) = 0;
    /* 5*/ virtual int reqUserLogout(QString userID) = 0;
    /* 6*/ virtual int reqGetConnectionInfo() = 0;
    /* 7*/ virtual int reqQryShareholder(QString investorID, int &requestID) = 0;
    /* 8*/ virtual int reqQryTradingAccount(QString investorID, int &requestID) = 0;
    /* 9*/ virtual int reqQryImcParams(int &requestID) = 0;
    /*10*/ virtual int reqQryImcExchangeRate(int &requestID) = 0;
    /*11*/ virtual int reqQryInvestorTradingFee(QString investorID, int &requestID) = 0;
    /*12*/ virtual int reqQryTradingFee(int &requestID) = 0;
    /*13*/ virtual int reqQryRationalInfo(int &requestID) = 0;
    /*14*/ virtual int reqQryIPOInfo(int &requestID) = 0;
    /*15*/ virtual int reqQryIPOQuota(int &requestID) = 0;
    /*16*/ virtual int reqQryIPONumber(int &requestID) = 0;
    /*17*/ virtual int reqQryIPOMatch(int &requestID) = 0;
    /*18*/ virtual int reqQryPosition(QString investorID, int &requestID) = 0;
    /*19*/ virtual int reqQryCondOrder(QString investorID, int &requestID) = 0;
    /*20*/ virtual int reqQryOrder(QString investorID, int &requestID) = 0;
    /*21*/ virtual int reqQryTrade(QString investorID, int &requestID) = 0;
    /*22*/ virtual int reqQryHKPriceTickInfo(int &requestID) = 0;
    /*23*/ virtual int reqQrySecurity(char exchange, char kind, int &requestID) = 0;
    /*24*/ virtual int reqInquiryJZFund(int &requestID) = 0;
    /*25*/ virtual int reqInquiryBankAccountFund(QString text) = 0;
    /*26*/ virtual int reqOrderInsert(void *order, int &requestID) = 0;
    /*27*/ virtual int reqOrderActionByOrderField(void *order, int &requestID, bool flag) = 0;
    /*28*/ virtual int reqOrderActionByOrderSysID(QString orderSysID, int &requestID) = 0;
    /*29*/ virtual int reqOrderAction(void *cancel, int &requestID) = 0;
    /*30*/ virtual int reqTransferFund(char direction, double amount, QString text1, QString text2, QString text3,
                                      QString text4, int &requestID) = 0;
    /*31*/ virtual int reqInquiryMaxOrderVolume(void *inquiry, int &requestID) = 0;
    /*32*/ virtual int reqQryPeripheryPositionTransferDetail(int &requestID) = 0;
    /*33*/ virtual int reqQryFundTransferDetail(int &requestID) = 0;
    /*34*/ virtual int reqUserPasswordUpdate(QString userID, QString oldPassword, QString newPassword,
                                            int &requestID) = 0;
    /*35*/ virtual int reqQryBondConversionInfo(int &requestID) = 0;
    /*36*/ virtual int reqQryBondPutbackInfo(int &requestID) = 0;

    // Base requests of one account kind (credit, option, spot stock).
    int reqCancelCreditTransferByField(void *transfer, int &requestID);
    int reqCreditTransfer(QString securityID, char exchange, char direction, int volume, QString text,
                          int &requestID);
    int reqInquiryInvestorRealTimeCreditInfo(int &requestID);
    int reqInquiryStockPosition(QString securityID, char exchange, char market, int &requestID);
    int reqQryBrokerCreditSecurity(int &requestID);
    int reqQryCreditDebt(int &requestID);
    int reqQryCreditInvestor(int &requestID);
    int reqQryCreditPositionQuota(int &requestID);
    int reqQryCreditTransfer(int &requestID);
    int reqQryDebtExtend(int &requestID);
    int reqQryInvestorCreditInfo(int &requestID);
    int reqQryInvestorCreditInterestRate(int &requestID);
    int reqQryCombExercise(QString investorID, int &requestID);
    int reqQryCombOrder(QString investorID, int &requestID);
    int reqQryCombPosDetail(QString investorID, int &requestID);
    int reqQryCombPosition(QString investorID, int &requestID);
    int reqQryExercise(QString investorID, int &requestID);
    int reqQryLock(QString investorID, int &requestID);
    int reqQryLockPosition(QString investorID, int &requestID);
    // The underlying the option account holds as cover, with what of it is
    // not yet locked by a covered short.
    int reqInquiryCoverStock(QString investorID, int &requestID);
    int reqQryETFBasket(QString etfID, char exchange, int &requestID);
    int reqQryETFFile(int &requestID);
    int reqQryPrematurityRepoOrder(QString investorID, int &requestID);
    int reqQryTenderInfo(int &requestID);

    UserData *getOwner() const { return pOwner; }
    // The trading day the counter's library of the kind reports now (empty
    // without a library object).
    QString counterTradingDay();
    // The kind's callback adapter, kept for the wrapper's whole life.
    KplStockUserTDSpi *getStockSpi() const { return pStockTraderSpi; }
    KplCreditUserTDSpi *getCreditSpi() const { return pCreditTraderSpi; }
    KplSOUserTDSpi *getSOSpi() const { return pSOTraderSpi; }

protected:
    // The owner's insert/cancel lock; a private one for a wrapper without owner.
    std::recursive_mutex &traderLock() const;
    // Swap a platform object under traderLock(); the old one is returned for
    // the caller to release outside the swap.
    MIRUSTOCKAPI::CMIRUMkplTraderApi *setStockTraderApi(MIRUSTOCKAPI::CMIRUMkplTraderApi *api);
    MIRUCREDITAPI::CMIRUMkplTraderApi *setCreditTraderApi(MIRUCREDITAPI::CMIRUMkplTraderApi *api);
    MIRUSPAPI::CMIRUMkplSPTraderApi *setSOTraderApi(MIRUSPAPI::CMIRUMkplSPTraderApi *api);

    UserData *const pOwner;
    // Spot-stock pair.
    MIRUSTOCKAPI::CMIRUMkplTraderApi *pStockTraderApi = nullptr;
    KplStockUserTDSpi *pStockTraderSpi = nullptr;
    // Credit pair.
    MIRUCREDITAPI::CMIRUMkplTraderApi *pCreditTraderApi = nullptr;
    KplCreditUserTDSpi *pCreditTraderSpi = nullptr;
    // Option pair.
    MIRUSPAPI::CMIRUMkplSPTraderApi *pSOTraderApi = nullptr;
    KplSOUserTDSpi *pSOTraderSpi = nullptr;

private:
    mutable std::recursive_mutex ownLock;
};

} // namespace LOZ_SC_Space
