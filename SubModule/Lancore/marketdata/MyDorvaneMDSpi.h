#pragma once
// Turns the socket worker's callbacks into Qt signals carrying heap copies;
// the slot that receives a copy owns it (freeDorvaneRecord releases one).
// Nothing is copied for a signal without a receiver.
#include "common/HandOff.h"
#include "common/LancoreExport.h"
#include "marketdata/DorvaneMDApi.h"

#include <QMetaMethod>
#include <QString>

namespace LOZ_SC_Space {

class LANCORE_EXPORT MyDorvaneMDSpi : public DORVANEMDAPI::DorvaneMDSpi
{
    Q_OBJECT
public:
    explicit MyDorvaneMDSpi(QObject *parent = nullptr);

    void OnFrontConnected() override;
    void OnFrontDisconnected() override;
    void OnRspUserLogin(DORVANEMDAPI::DorvaneRspUserLoginField *pRspUserLogin,
                        DORVANEMDAPI::DorvaneRspInfoField *pRspInfo, uint nRequestID) override;
    void OnRspQryTimeLine(DORVANEMDAPI::DorvaneRspQryTimeLineField *pRspQryTimeLine,
                          DORVANEMDAPI::DorvaneRspInfoField *pRspInfo, uint nRequestID, bool bIsLast) override;
    void OnRspQryKData(DORVANEMDAPI::DorvaneRspQryKDataField *pRspQryKData,
                       DORVANEMDAPI::DorvaneRspInfoField *pRspInfo, uint nRequestID, bool bIsLast) override;
    void OnRspSubscribeMarketData(DORVANEMDAPI::DorvaneSpecificInstrumentField *pRspInstrument,
                                  DORVANEMDAPI::DorvaneRspInfoField *pRspInfo, uint nRequestID) override;
    void OnRspUnSubscribeMarketData(DORVANEMDAPI::DorvaneSpecificInstrumentField *pRspInstrument,
                                    DORVANEMDAPI::DorvaneRspInfoField *pRspInfo, uint nRequestID) override;
    void OnRtnDepthMarket(DORVANEMDAPI::DorvaneDepthMarketField *pDepthMarket) override;

signals:
    void signalOnConnected();
    void signalOnDisconnected();
    void signalOnRspUserLogin(int errorID, QString errorMsg, uint nRequestID);
    void signalOnRspQryTimeLine(DORVANEMDAPI::DorvaneRspQryTimeLineField *pRspQryTimeLine, int errorID,
                                QString errorMsg, uint nRequestID, bool bIsLast);
    void signalOnRspQryKData(DORVANEMDAPI::DorvaneRspQryKDataField *pRspQryKData, int errorID, QString errorMsg,
                             uint nRequestID, bool bIsLast);
    void signalOnRspSubscribeMarketData(DORVANEMDAPI::DorvaneSpecificInstrumentField *pRspInstrument, int errorID,
                                        QString errorMsg, uint nRequestID);
    void signalOnRspUnSubscribeMarketData(DORVANEMDAPI::DorvaneSpecificInstrumentField *pRspInstrument,
                                          int errorID, QString errorMsg, uint nRequestID);
    void signalOnRtnDepthMarket(DORVANEMDAPI::DorvaneDepthMarketField *pDepthMarket);

private:
    template <typename Signal>
    bool hasReceiver(Signal signal) const
    {
        return isSignalConnected(QMetaMethod::fromSignal(signal));
    }
};

// Frees a copy received from the adapter: the record, its pointer array and
// every element. Null is ignored.
LANCORE_EXPORT void freeDorvaneRecord(DORVANEMDAPI::DorvaneRspQryKDataField *p);
LANCORE_EXPORT void freeDorvaneRecord(DORVANEMDAPI::DorvaneRspQryTimeLineField *p);

// A copy still queued when its receiver goes is freed whole.
template <>
struct HandedRecordDeleter<DORVANEMDAPI::DorvaneRspQryKDataField> {
    void operator()(DORVANEMDAPI::DorvaneRspQryKDataField *p) const { freeDorvaneRecord(p); }
};
template <>
struct HandedRecordDeleter<DORVANEMDAPI::DorvaneRspQryTimeLineField> {
    void operator()(DORVANEMDAPI::DorvaneRspQryTimeLineField *p) const { freeDorvaneRecord(p); }
};

} // namespace LOZ_SC_Space

// The copies cross threads in queued connections as plain pointers.
Q_DECLARE_METATYPE(DORVANEMDAPI::DorvaneRspQryTimeLineField *)
Q_DECLARE_METATYPE(DORVANEMDAPI::DorvaneRspQryKDataField *)
Q_DECLARE_METATYPE(DORVANEMDAPI::DorvaneSpecificInstrumentField *)
Q_DECLARE_METATYPE(DORVANEMDAPI::DorvaneDepthMarketField *)
