#pragma once
// The enhanced market-data wrapper interface, one wrapper per exchange
// ('1' Shanghai, '2' Shenzhen). Used on the GUI thread only.

#include "common/LancoreExport.h"

#include <QString>

namespace VAEMDAPI {
class VaEMdApi;
}

namespace LOZ_SC_Space {

class UserData;
class KplXUserEMdSpi;

class LANCORE_EXPORT UserEMdApi
{
public:
    UserEMdApi(UserData *owner, int exchange) : pOwner(owner), nExchangeID(exchange) {}
    // An implementation's destructor releases its platform object first,
    // then deletes its callback adapter.
    virtual ~UserEMdApi();
    UserEMdApi(const UserEMdApi &) = delete;
    UserEMdApi &operator=(const UserEMdApi &) = delete;

    /*0*/ virtual void init() = 0;
    /*1*/ virtual KplXUserEMdSpi *createSpi() = 0;
    /*2*/ virtual void release() = 0;
    /*3*/ virtual int subscribeMarketData(QString securityID) = 0;
    /*4*/ virtual int unsubscribeMarketData(QString securityID) = 0;

    UserData *getOwner() const { return pOwner; }
    int getExchangeID() const { return nExchangeID; }
    // The callback adapter, kept for the wrapper's whole life.
    KplXUserEMdSpi *getSpi() const { return pEMdSpi; }

protected:
    UserData *const pOwner;
    const int nExchangeID;   // the character '1' or '2'
    VAEMDAPI::VaEMdApi *pEMdApi = nullptr;
    KplXUserEMdSpi *pEMdSpi = nullptr;
};

} // namespace LOZ_SC_Space
