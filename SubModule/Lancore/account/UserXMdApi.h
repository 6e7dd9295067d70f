#pragma once
// The level-1 market-data wrapper interface. Requests return 0 when sent, the
// platform's code otherwise, -999 while closing or without a platform object.
// Used on the GUI thread only.

#include "common/LancoreExport.h"

#include <QString>

namespace MIRULEV1API {
class CMIRUMkplXMdApi;
}

namespace LOZ_SC_Space {

class UserData;
class KplXUserMDSpi;

class LANCORE_EXPORT UserXMdApi
{
public:
    explicit UserXMdApi(UserData *owner) : pOwner(owner) {}
    // An implementation's destructor releases its platform object first,
    // then deletes its callback adapter.
    virtual ~UserXMdApi();
    UserXMdApi(const UserXMdApi &) = delete;
    UserXMdApi &operator=(const UserXMdApi &) = delete;

    /* 0*/ virtual void init() = 0;
    /* 1*/ virtual KplXUserMDSpi *createSpi() = 0;
    /* 2*/ virtual void release() = 0;
    /* 3*/ virtual int reqGetConnectionInfo() = 0;
    /* 4*/ virtual int reqUserLogin(QString user, QString password) = 0;
    /* 5*/ virtual int reqUserLogout(QString user) = 0;
    /* 6*/ virtual int subscribeMarketData(QString securityID, char exchange) = 0;
    /* 7*/ virtual int unsubscribeMarketData(QString securityID, char exchange) = 0;
    /* 8*/ virtual int subscribeSimplifyMarketData(QString securityID, char exchange) = 0;
    /* 9*/ virtual int unsubscribeSimplifyMarketData(QString securityID, char exchange) = 0;
    /*10*/ virtual int subscribeMarketDataPH(QString securityID, char exchange) = 0;
    /*11*/ virtual int subscribeSPMarketData(QString securityID, char exchange) = 0;
    /*12*/ virtual int unsubscribeSPMarketData(QString securityID, char exchange) = 0;
    /*13*/ virtual int reqInquiryMarketDataMirror(QString securityID, char exchange) = 0;
    /*14*/ virtual int subscribeIOPV(QString securityID, char exchange) = 0;
    /*15*/ virtual int unsubscribeIOPV(QString securityID, char exchange) = 0;

    UserData *getOwner() const { return pOwner; }
    // The callback adapter, kept for the wrapper's whole life.
    KplXUserMDSpi *getSpi() const { return pXMdSpi; }

protected:
    UserData *const pOwner;
    MIRULEV1API::CMIRUMkplXMdApi *pXMdApi = nullptr;
    KplXUserMDSpi *pXMdSpi = nullptr;
};

} // namespace LOZ_SC_Space
