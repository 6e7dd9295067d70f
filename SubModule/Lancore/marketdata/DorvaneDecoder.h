#pragma once
// Decodes packets of the market-data service into the plain records and
// hands them to a sink. The records live only during the sink call.
#include "common/LancoreExport.h"
#include "marketdata/DorvaneMDStruct.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace DORVANEMDAPI {

class LANCORE_EXPORT DorvanePacketSink
{
public:
    virtual ~DorvanePacketSink();
    // Info is never null; a data record is null when the packet lacks its field.
    virtual void onRspUserLogin(DorvaneRspUserLoginField *, DorvaneRspInfoField *, uint32_t requestId);
    virtual void onRspSubscribe(DorvaneSpecificInstrumentField *, DorvaneRspInfoField *, uint32_t requestId);
    virtual void onRspUnSubscribe(DorvaneSpecificInstrumentField *, DorvaneRspInfoField *, uint32_t requestId);
    virtual void onRspQryKData(DorvaneRspQryKDataField *, DorvaneRspInfoField *, uint32_t requestId, bool last);
    virtual void onRspQryTimeLine(DorvaneRspQryTimeLineField *, DorvaneRspInfoField *, uint32_t requestId,
                                  bool last);
    virtual void onRtnDepthMarket(DorvaneDepthMarketField *);
    virtual void onRtnMarketDataUpdate();
};

class LANCORE_EXPORT DorvaneDecoder
{
public:
    enum class Status {
        NeedMore, // no complete packet at the front
        Consumed, // one packet used or dropped; remove `consumed` bytes
        Broken,   // the stream cannot be framed any more
    };

    DorvaneDecoder();
    ~DorvaneDecoder();
    DorvaneDecoder(const DorvaneDecoder &) = delete;
    DorvaneDecoder &operator=(const DorvaneDecoder &) = delete;

    // Decodes the packet at the front of data and, when valid, hands it to sink.
    Status decodeOne(const char *data, size_t size, size_t &consumed, DorvanePacketSink &sink);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace DORVANEMDAPI
