/*
 * Pushes a byte string through decodeOne() in slices and turns each broken promise into an abort.
 * feed() keeps the undecoded tail in its own buffer between slices, while the decoder hands
 * finished records to a CheckingSink, whose callbacks inspect them on the spot. feed() checks the
 * byte accounting; the sink checks text fields, counts and pointers. The caller supplies the
 * decoder, so any state it holds carries over from one feed() to the next.
 */
#pragma once
// Drives the packet decoder over arbitrary bytes the way the socket worker
// does, checking the invariants every decoded record must keep.
#include "marketdata/DorvaneDecoder.h"
#include "marketdata/DorvaneWire.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace dorvanefuzz {

// Aborts rather than using a gtest assertion, so the same check stops a unit test and a libFuzzer
// run alike, and it stays active under NDEBUG.
#define DORVANE_FUZZ_CHECK(cond)                                                                                    \
    do {                                                                                                            \
        if (!(cond))                                                                                                \
            std::abort();                                                                                           \
    } while (0)

// N comes from the array type, so pass the member array itself, not a pointer. strnlen() returns N
// when there is no terminator: a char[9] holding 8 digits gives 8 and passes, while 9 non-zero
// bytes give 9 and abort.
template <size_t N>
void checkText(const char (&text)[N])
{
    DORVANE_FUZZ_CHECK(strnlen(text, N) < N);
}

struct CheckingSink : DORVANEMDAPI::DorvanePacketSink
{
    size_t callbacks = 0;

    // Shared by the answer callbacks: the info pointer must be present even where the record
    // pointer may be null.
    void info(DORVANEMDAPI::DorvaneRspInfoField *i)
    {
        DORVANE_FUZZ_CHECK(i != nullptr);
        checkText(i->ErrorMsg);
        ++callbacks;
    }
    void onRspUserLogin(DORVANEMDAPI::DorvaneRspUserLoginField *r, DORVANEMDAPI::DorvaneRspInfoField *i,
                        uint32_t) override
    {
        info(i);
        if (r) {
            checkText(r->TradingDay);
            checkText(r->LoginTime);
            checkText(r->UserID);
        }
    }
    void onRspSubscribe(DORVANEMDAPI::DorvaneSpecificInstrumentField *r, DORVANEMDAPI::DorvaneRspInfoField *i,
                        uint32_t) override
    {
        info(i);
        if (r)
            checkText(r->InstrumentID);
    }
    void onRspUnSubscribe(DORVANEMDAPI::DorvaneSpecificInstrumentField *r, DORVANEMDAPI::DorvaneRspInfoField *i,
                          uint32_t id) override
    {
        onRspSubscribe(r, i, id);
    }
    template <typename Rsp>
    void list(Rsp *r)
    {
        checkText(r->InstrumentID);
        DORVANE_FUZZ_CHECK(r->FieldCount >= 0);
        // A null array goes with a zero count and nothing else. This has to hold before the loop
        // below, and the loops in the callers, dereference Fields.
        DORVANE_FUZZ_CHECK((r->FieldCount == 0) == (r->Fields == nullptr));
        for (int k = 0; k < r->FieldCount; ++k)
            checkText(r->Fields[k]->InstrumentID);
    }
    void onRspQryKData(DORVANEMDAPI::DorvaneRspQryKDataField *r, DORVANEMDAPI::DorvaneRspInfoField *i, uint32_t,
                       bool) override
    {
        info(i);
        if (r) {
            list(r);
            for (int k = 0; k < r->FieldCount; ++k) {
                checkText(r->Fields[k]->updateTime);
                checkText(r->Fields[k]->actionDay);
                checkText(r->Fields[k]->tradingDay);
            }
        }
    }
    void onRspQryTimeLine(DORVANEMDAPI::DorvaneRspQryTimeLineField *r, DORVANEMDAPI::DorvaneRspInfoField *i,
                          uint32_t, bool) override
    {
        info(i);
        if (r) {
            list(r);
            for (int k = 0; k < r->FieldCount; ++k) {
                checkText(r->Fields[k]->ActionDay);
                checkText(r->Fields[k]->UpdateTime);
            }
        }
    }
    // A push brings no info record, so it is counted here instead of in info().
    void onRtnDepthMarket(DORVANEMDAPI::DorvaneDepthMarketField *r) override
    {
        ++callbacks;
        if (r) {
            checkText(r->SecurityID);
            checkText(r->SecurityName);
            checkText(r->TradingDay);
            checkText(r->UpdateTime);
        }
    }
    void onRtnMarketDataUpdate() override { ++callbacks; }
};

// Feeds data in slices of `slice` bytes through a buffer, as reads arrive.
// Returns the number of packets consumed; a broken stream starts afresh.
inline size_t feed(DORVANEMDAPI::DorvaneDecoder &dec, CheckingSink &sink, const uint8_t *data, size_t size,
                   size_t slice)
{
    using DORVANEMDAPI::DorvaneDecoder;
    std::vector<char> buf;
    size_t packets = 0;
    for (size_t pos = 0; pos < size;) {
        // A slice of 0 hands over everything at once. Otherwise the last slice may be short: size
        // 10 with slice 4 gives 4, 4 and 2.
        const size_t n = slice == 0 ? size - pos : std::min(slice, size - pos);
        buf.insert(buf.end(), data + pos, data + pos + n);
        pos += n;
        size_t start = 0;
        for (;;) {
            size_t consumed = 0;
            const auto st = dec.decodeOne(buf.data() + start, buf.size() - start, consumed, sink);
            if (st == DorvaneDecoder::Status::NeedMore) {
                // An incomplete packet must stay whole in the buffer, because it is decoded again
                // from its first byte after the next slice.
                DORVANE_FUZZ_CHECK(consumed == 0);
                break;
            }
            if (st == DorvaneDecoder::Status::Broken) {
                // Skips to the end so that the erase below empties the buffer and the next slice
                // is read as the start of a packet.
                start = buf.size();
                break;
            }
            // The lower bound guarantees progress, as a result of 0 would repeat this loop
            // forever; 4 is the length of a heartbeat. The upper bound keeps buf.size() - start
            // from wrapping around.
            DORVANE_FUZZ_CHECK(consumed >= 4 && consumed <= buf.size() - start);
            start += consumed;
            ++packets;
        }
        buf.erase(buf.begin(), buf.begin() + long(start));
    }
    return packets;
}

} // namespace dorvanefuzz
