#pragma once
// Callback objects of the lock screen's own trader connection. They run on
// the platform library's thread and hand everything to the lock dialog as
// signals (queued, since the objects live on the GUI thread); while the
// program is closing they drop every callback.
#include "MiruCreditTraderApi.h"
#include "MiruSPTraderApi.h"
#include "MiruStockTraderApi.h"

#include <QObject>
#include <QString>

namespace LOZ_SC_Space {

class AutoLockTDSpi : public QObject
{
    Q_OBJECT
public:
    explicit AutoLockTDSpi(QObject *parent = nullptr);
    ~AutoLockTDSpi() override;

signals:
    void signalFrontConnected();
    void signalFrontDisconnected(int nReason);
    void signalRspUserLogin(int error_id, QString msg, int nRequestID);
    void signalRspUserLogout(int error_id, QString msg, int nRequestID);

protected:
    static bool closing();
    // One login or logout answer: nothing without an answer record.
    template <class Rsp>
    void forwardLogin(const Rsp *rsp, int nRequestID);
    template <class Rsp>
    void forwardLogout(const Rsp *rsp, int nRequestID);
};

class AutoLockKplStockTDSpi : public AutoLockTDSpi, public MIRUSTOCKAPI::CMIRUMkplTraderSpi
{
    Q_OBJECT
public:
    using AutoLockTDSpi::AutoLockTDSpi;
    void OnFrontConnected() override;
    void OnFrontDisconnected(int nReason) override;
    void OnRspUserLogin(MIRUSTOCKAPI::CMIRUMkplRspUserLoginField *pRspUserLogin,
                        MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    void OnRspUserLogout(MIRUSTOCKAPI::CMIRUMkplUserLogoutField *pUserLogout,
                         MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
};

class AutoLockKplCreditTDSpi : public AutoLockTDSpi, public MIRUCREDITAPI::CMIRUMkplTraderSpi
{
    Q_OBJECT
public:
    using AutoLockTDSpi::AutoLockTDSpi;
    void OnFrontConnected() override;
    void OnFrontDisconnected(int nReason) override;
    void OnRspUserLogin(MIRUCREDITAPI::CMIRUMkplRspUserLoginField *pRspUserLogin,
                        MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    void OnRspUserLogout(MIRUCREDITAPI::CMIRUMkplUserLogoutField *pUserLogout,
                         MIRUCREDITAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
};

class AutoLockKplSOptionTDSpi : public AutoLockTDSpi, public MIRUSPAPI::CMIRUMkplSPTraderSpi
{
    Q_OBJECT
public:
    using AutoLockTDSpi::AutoLockTDSpi;
    void OnFrontConnected() override;
    void OnFrontDisconnected(int nReason) override;
    void OnRspUserLogin(MIRUSPAPI::CMIRUMkplSPRspUserLoginField *pRspUserLogin,
                        MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    void OnRspUserLogout(MIRUSPAPI::CMIRUMkplSPUserLogoutField *pUserLogout,
                         MIRUSPAPI::CMIRUMkplSPRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
};

} // namespace LOZ_SC_Space
