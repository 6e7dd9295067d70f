#pragma once
// The callback objects an account hands to its TWAP engine (TwapSpi) and to
// its POV engine (PovSpi). An engine calls them from its strategy threads and
// from the caller's thread; each answer is computed from the account store at
// the moment of the call, and requests are posted to the store as events.

#include "common/LancoreExport.h"

#include "QuotaEngineApi.h"
#include "PaceEngineApi.h"

#include <QObject>

Q_DECLARE_INTERFACE(MYPACEENGINEAPI::PaceEngineSpi, "MYPACEENGINEAPI::PaceEngineSpi")
Q_DECLARE_INTERFACE(MYQUOTAENGINEAPI::QuotaEngineSpi, "MYQUOTAENGINEAPI::QuotaEngineSpi")

namespace LOZ_SC_Space {

class UserData;

// What the two callbacks share; strategyType is 1 for TWAP, 2 for POV.
class LANCORE_EXPORT StrategyEngineCallbacks
{
public:
    StrategyEngineCallbacks(int udID, int strategyType);

    UserData *userData() const { return m_pUserData; }
    bool isAppRunning() const;
    int nextOrderRef();
    int reqStockOrderAction(MIRUSTOCKAPI::CMIRUMkplInputOrderActionField *cancel);
    int reqCreditOrderAction(MIRUCREDITAPI::CMIRUMkplInputOrderActionField *cancel);
    // A copy of the key's latest quote, taken under the store's quote lock;
    // valid until this thread asks for the same key again.
    MIRULEV1API::CMIRUMkplMarketDataField *marketData(const std::string &securityKey);
    static void securityKey(const char *securityID, char exchangeID, int size, char *out);
    int environmentType() const;
    // Fills the engine's security record (the TWAP and POV records share a
    // layout); false when the account does not know the security.
    bool securityInfo(const std::string &securityKey, MYPACEENGINEAPI::MyTwapSecInfo *info);
    std::map<int, MIRUSTOCKAPI::CMIRUMkplHKPriceTickInfoField *> priceTickMap(char marketID, char securityType,
                                                                             char tickKind);
    std::string fsoKey(int orderRef);
    void saveOrderSysID(const std::string &orderSysID, const std::string &key, int strategyID);
    static bool isNotLunchBreak();
    void logInsert(const char *text);
    void messageBox(const char *text);
    void postMessage(int type, void *data);

private:
    int m_udID = -1;
    UserData *m_pUserData = nullptr;
    int m_apiType = 0;
    int m_strategyType = 0;
};

class LANCORE_EXPORT TwapSpi : public QObject, public MYPACEENGINEAPI::PaceEngineSpi
{
    Q_OBJECT
    Q_INTERFACES(MYPACEENGINEAPI::PaceEngineSpi)
public:
    explicit TwapSpi(int udID);
    ~TwapSpi() override;

    MYPACEENGINEAPI::PaceEngineSpi *engineInterface() { return this; }

    bool TwapIsAppRunning() override;
    int TwapGetNextOrderRef() override;
    int TwapReqCreditOrderAction(MIRUCREDITAPI::CMIRUMkplInputOrderActionField *cancel) override;
    int TwapReqStockOrderAction(MIRUSTOCKAPI::CMIRUMkplInputOrderActionField *cancel) override;
    MIRULEV1API::CMIRUMkplMarketDataField *TwapGetMarketData(std::string securityKey) override;
    void TwapGetSecurityKey(const char *securityID, char exchangeID, int size, char *out) override;
    int TwapGetEnvironmentType() override;
    bool TwapGetSecurityInfo(const std::string &securityKey, MYPACEENGINEAPI::MyTwapSecInfo *info) override;
    std::map<int, MIRUSTOCKAPI::CMIRUMkplHKPriceTickInfoField *> TwapGetPriceTickMap(char marketID,
                                                                                    char securityType,
                                                                                    char tickKind) override;
    std::string TwapGetFSOKey(int orderRef) override;
    void TwapSaveOrderSysID(std::string orderSysID, std::string fsoKey, int strategyID) override;
    bool TwapIsNotLunchBreak() override;
    void RspText(const char *text) override;
    void RspLogInsert(const char *text) override;
    void RspMessageBox(const char *text) override;
    void RspPostMessage(int type, void *data) override;

    int m_udID = -1;
    UserData *m_pUserData = nullptr;
    int m_apiType = 0;

signals:
    void signalRspText(char *str);

private:
    StrategyEngineCallbacks callbacks;
};

class LANCORE_EXPORT PovSpi : public QObject, public MYQUOTAENGINEAPI::QuotaEngineSpi
{
    Q_OBJECT
    Q_INTERFACES(MYQUOTAENGINEAPI::QuotaEngineSpi)
public:
    explicit PovSpi(int udID);
    ~PovSpi() override;

    MYQUOTAENGINEAPI::QuotaEngineSpi *engineInterface() { return this; }

    bool PovIsAppRunning() override;
    int PovGetNextOrderRef() override;
    int PovReqCreditOrderAction(MIRUCREDITAPI::CMIRUMkplInputOrderActionField *cancel) override;
    int PovReqStockOrderAction(MIRUSTOCKAPI::CMIRUMkplInputOrderActionField *cancel) override;
    MIRULEV1API::CMIRUMkplMarketDataField *PovGetMarketData(std::string securityKey) override;
    void PovGetSecurityKey(const char *securityID, char exchangeID, int size, char *out) override;
    int PovGetEnvironmentType() override;
    bool PovGetSecurityInfo(const std::string &securityKey, MYQUOTAENGINEAPI::MyPovSecInfo *info) override;
    std::map<int, MIRUSTOCKAPI::CMIRUMkplHKPriceTickInfoField *> PovGetPriceTickMap(char marketID,
                                                                                   char securityType,
                                                                                   char tickKind) override;
    std::string PovGetFSOKey(int orderRef) override;
    void PovSaveOrderSysID(std::string orderSysID, std::string fsoKey, int strategyID) override;
    bool PovIsNotLunchBreak() override;
    void RspText(const char *text) override;
    void RspLogInsert(const char *text) override;
    void RspMessageBox(const char *text) override;
    void RspPostMessage(int type, void *data) override;

    int m_udID = -1;
    UserData *m_pUserData = nullptr;
    int m_apiType = 0;

signals:
    void signalRspText(char *str);

private:
    StrategyEngineCallbacks callbacks;
};

} // namespace LOZ_SC_Space
