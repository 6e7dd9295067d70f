// Seeded random mutations and truncations of valid packets never crash the
// decoder, never read past the input and keep every record well formed.
#include "dorvane_fuzz_common.h"
#include "dorvane_test_server.h"

#include "marketdata/fields.pb.h"

#include <QLoggingCategory>
#include <gtest/gtest.h>

#include <random>

using namespace DORVANEMDAPI::DorvaneWire;

namespace {

// One valid packet per element, the last being a four-byte heartbeat. The truncation test relies
// on each string holding exactly one packet, so don't join two packets in one element.
std::vector<std::string> seeds()
{
    com::ternwick::ftd::fields::ZavuMarketDataBestPriceField best;
    best.set_bidprice1(9.99);
    best.set_askvolume1(300);
    std::string update;
    appendPacket(update, TidRtnMarketDataUpdate, 0, 'L', {{FidMdBestPrice, best.SerializeAsString()}, {FidMdBase, ""}});
    return {
        dorvanetest::loginAnswer(1, 3, "登录失败"),
        dorvanetest::instrumentAnswer(TidRspSubscribe, 2, "600000.SH"),
        dorvanetest::instrumentAnswer(TidRspUnSubscribe, 3, "00001.HK"),
        dorvanetest::kdataAnswer(4, "600000.SH", 12, dorvanetest::makeBars(1, 5), 'F'),
        dorvanetest::timelineAnswer(5, "000001.SZ", 4, 'C'),
        dorvanetest::depthPush("600000.SH", "浦发银行股份有限公司", 7.25),
        update,
        std::string(4, '\0'),
    };
}

// Logging filter rules are process-wide, so TearDown clears them again to keep the setting from
// leaking into other tests of the same binary.
class DorvaneFuzz : public ::testing::Test
{
protected:
    void SetUp() override { QLoggingCategory::setFilterRules(QStringLiteral("lan.dorvane.debug=false")); }
    void TearDown() override { QLoggingCategory::setFilterRules(QString()); }
};

} // namespace

// Cuts run from the empty input to the full packet. Any strict prefix must give 0 packets, even 3
// bytes of the 4-byte heartbeat, and only the full length gives 1.
TEST_F(DorvaneFuzz, EveryTruncationOfEveryPacket)
{
    for (const std::string &s : seeds()) {
        for (size_t cut = 0; cut <= s.size(); ++cut) {
            // A new decoder for each cut keeps the remains of one truncated packet from
            // influencing the next result.
            DORVANEMDAPI::DorvaneDecoder dec;
            dorvanefuzz::CheckingSink sink;
            // Copy so that a read past the cut is a read past the allocation.
            std::vector<uint8_t> bytes(s.begin(), s.begin() + long(cut));
            const size_t packets = dorvanefuzz::feed(dec, sink, bytes.data(), bytes.size(), 0);
            EXPECT_EQ(packets, cut == s.size() ? 1u : 0u) << cut;
        }
    }
}

TEST_F(DorvaneFuzz, RandomMutationsOfPacketStreams)
{
    const std::vector<std::string> base = seeds();
    // The fixed seed makes a failing iteration repeatable with the same standard library.
    std::mt19937 rng(20260105);
    // Returns 0 to n - 1. n must not be 0, since n - 1 would wrap to the largest size_t.
    auto pick = [&](size_t n) { return size_t(std::uniform_int_distribution<size_t>(0, n - 1)(rng)); };
    size_t decoded = 0;
    for (int iter = 0; iter < 20000; ++iter) {
        std::string s;
        // Joins one to three packets, so that damage to one can also shift the framing of those
        // behind it.
        for (size_t k = 1 + pick(3); k > 0; --k)
            s += base[pick(base.size())];
        for (size_t m = 1 + pick(4); m > 0; --m) {
            switch (pick(6)) {
            case 0: s[pick(s.size())] = char(pick(256)); break;
            case 1: s[pick(s.size())] ^= char(1 << pick(8)); break;
            // The + 1 lets the insertion point be the end of the string, which appends.
            case 2: s.insert(pick(s.size() + 1), std::string(1 + pick(8), char(pick(256)))); break;
            case 3: s.erase(pick(s.size()), 1 + pick(8)); break;
            case 4: s.resize(pick(s.size() + 1)); break;
            default: {
                // Lengths and counts are what a decoder most easily trusts.
                static const size_t hot[] = {2, 3, 18, 19, 26, 27, 28, 29};
                const size_t at = hot[pick(std::size(hot))];
                // The stream can be shorter than the chosen offset: a lone heartbeat has only
                // indexes 0 to 3, so offset 18 is skipped.
                if (at < s.size())
                    s[at] = char(pick(256));
            }
            }
            // Erasing or resizing may leave nothing, and the next round calls pick(s.size()),
            // which needs at least one byte.
            if (s.empty())
                s.assign(1, char(pick(256)));
        }
        DORVANEMDAPI::DorvaneDecoder dec;
        dorvanefuzz::CheckingSink sink;
        std::vector<uint8_t> bytes(s.begin(), s.end());
        // Slices are 1 to 64 bytes and never 0, so packets also get split across reads here,
        // unlike in the truncation test.
        decoded += dorvanefuzz::feed(dec, sink, bytes.data(), bytes.size(), 1 + pick(64));
    }
    // The mutations leave enough intact packets that the decoder is exercised.
    EXPECT_GT(decoded, 5000u);
}
