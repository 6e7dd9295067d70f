// Decoding a stream of depth-quote packets, beside bare ParseFromArray of the
// same bodies. Both report the bytes of the whole stream, so the ratio of the
// two rates is the ratio of their times per packet.
#include "marketdata/DorvaneDecoder.h"
#include "marketdata/DorvaneWire.h"
#include "marketdata/fields.pb.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace DORVANEMDAPI;
using namespace DORVANEMDAPI::DorvaneWire;
namespace pb = com::ternwick::ftd::fields;

namespace {

// Packets in one stream. Both cases multiply it by the iteration count for their item rate, so an
// item is one packet in either case.
constexpr int Packets = 2000;

// One encoded stream shared by the two cases: the decoder walks bytes from the front, while the
// bare parser jumps from body to body through the recorded positions.
struct Stream
{
    std::string bytes;
    // Offsets rather than pointers, because bytes reallocates while packets are appended and a
    // pointer taken earlier would dangle.
    std::vector<std::pair<size_t, size_t>> bodies; // offset and length of each body in bytes
};

// Full five-level quotes; chinese selects names that need the GBK conversion.
Stream makeStream(bool chinese)
{
    Stream s;
    for (int i = 0; i < Packets; ++i) {
        pb::ZavuDepthMarketDataField m;
        m.set_tradingday("20260105");
        // The id repeats after 500 packets: packet 501 carries 600001.SH again, with a later price
        // and volume.
        m.set_instrumentid(std::to_string(600000 + i % 500) + ".SH");
        m.set_exchangeid("SSE");
        m.set_lastprice(10.0 + i * 0.01);
        m.set_precloseprice(9.98);
        m.set_openprice(10.01);
        m.set_highestprice(10.5);
        m.set_lowestprice(9.9);
        m.set_volume(123456789 + i);
        m.set_turnover(1.2345e9 + i);
        m.set_upperlimitprice(10.98);
        m.set_lowerlimitprice(8.98);
        m.set_updatetime("10:15:03");
        m.set_updatemillisec(500);
        for (int lvl = 0; lvl < 5; ++lvl) {
            const double bid = 10.0 - 0.01 * lvl, ask = 10.01 + 0.01 * lvl;
            const int vol = 1000 * (lvl + 1) + i;
            switch (lvl) {
            case 0: m.set_bidprice1(bid); m.set_bidvolume1(vol); m.set_askprice1(ask); m.set_askvolume1(vol); break;
            case 1: m.set_bidprice2(bid); m.set_bidvolume2(vol); m.set_askprice2(ask); m.set_askvolume2(vol); break;
            case 2: m.set_bidprice3(bid); m.set_bidvolume3(vol); m.set_askprice3(ask); m.set_askvolume3(vol); break;
            case 3: m.set_bidprice4(bid); m.set_bidvolume4(vol); m.set_askprice4(ask); m.set_askvolume4(vol); break;
            default: m.set_bidprice5(bid); m.set_bidvolume5(vol); m.set_askprice5(ask); m.set_askvolume5(vol); break;
            }
        }
        m.set_averageprice(10.12);
        m.set_actionday("20260105");
        m.set_instrumentstatus("T");
        m.set_instrumentname(chinese ? "浦发银行" : "PUFA BANK");
        const std::string body = m.SerializeAsString();
        // Taken before appendPacket grows the buffer. The body sits behind one packet header and
        // one field header, so this offset holds just for packets that carry a single field, as
        // these do.
        const size_t at = s.bytes.size() + HeaderSize + FieldHeaderSize;
        appendPacket(s.bytes, TidRtnDepthMarket, 0, 'L', {{FidDepthMarketData, body}});
        s.bodies.emplace_back(at, body.size());
    }
    return s;
}

// Adding up the prices gives the decoded record a use, and DoNotOptimize on the sum then keeps the
// compiler from dropping the work. A null record adds 0.
struct CountingSink : DorvanePacketSink
{
    double sum = 0;
    void onRtnDepthMarket(DorvaneDepthMarketField *r) override { sum += r ? r->LastPrice : 0; }
};

void BM_DecodeDepthStream(benchmark::State &state)
{
    const Stream s = makeStream(state.range(0) != 0);
    DorvaneDecoder dec;
    CountingSink sink;
    for (auto _ : state) {
        size_t off = 0, consumed = 0;
        // decodeOne reports through consumed how far to advance. A status other than Consumed ends
        // the pass, which at the end of the stream happens with 0 bytes left.
        while (dec.decodeOne(s.bytes.data() + off, s.bytes.size() - off, consumed, sink) ==
               DorvaneDecoder::Status::Consumed)
            off += consumed;
        benchmark::DoNotOptimize(sink.sum);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s.bytes.size()));
    state.SetItemsProcessed(int64_t(state.iterations()) * Packets);
}

void BM_ParseDepthBodies(benchmark::State &state)
{
    const Stream s = makeStream(state.range(0) != 0);
    pb::ZavuDepthMarketDataField m;
    double sum = 0;
    for (auto _ : state) {
        for (const auto &b : s.bodies) {
            // The message is reused across bodies: ParseFromArray clears it first, and its strings
            // can keep their storage, so the loop measures parsing more than allocation.
            m.ParseFromArray(s.bytes.data() + b.first, int(b.second));
            sum += m.lastprice();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s.bytes.size()));
    state.SetItemsProcessed(int64_t(state.iterations()) * Packets);
}

} // namespace

// Argument: 0 latin names, 1 chinese names (converted to GBK on decode).
BENCHMARK(BM_DecodeDepthStream)->Arg(0)->Arg(1);
BENCHMARK(BM_ParseDepthBodies)->Arg(0)->Arg(1);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Set before any case runs, so that debug output of this category is not formatted inside the
    // timed loops.
    QLoggingCategory::setFilterRules(QStringLiteral("lan.dorvane.debug=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
