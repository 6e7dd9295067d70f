// Packet codec, record conversions and the decoder, without a network.
#include "dorvane_test_server.h"

#include "marketdata/DorvaneDecoder.h"
#include "marketdata/DorvaneWire.h"
#include "marketdata/MyDorvaneMDSpi.h"
#include "marketdata/fields.pb.h"

#include <QTextCodec>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <malloc.h>

using namespace DORVANEMDAPI;
using namespace DORVANEMDAPI::DorvaneWire;
namespace pb = com::ternwick::ftd::fields;

namespace {

// The bytes are copied into a QByteArray and written as lowercase pairs with one space between
// them, so a mismatch shows which byte of the packet differs. QByteArray takes an int length here,
// so n must fit one.
std::string hex(const char *p, size_t n)
{
    return QByteArray(p, int(n)).toHex(' ').toStdString();
}

// Records what the decoder hands over, copied out of the short-lived records.
struct RecordingSink : DorvanePacketSink
{
    // One callback, flattened to plain values. A field that a callback does not fill keeps its
    // default, so a test can tell an absent record from an empty one by hasRecord and not by the
    // other members.
    struct Event
    {
        std::string kind;
        uint32_t requestId = 0;
        bool last = false;
        bool hasRecord = false;
        int errorId = 0;
        std::string errorMsg;
        std::string instrument;
        char exchange = 0;
        char ktype = 0;
        int count = 0;
        // The tradingDay of each bar, copied into strings because the bars behind the K-line
        // record are gone once the callback returns.
        std::vector<std::string> days;
        // The depth and login records are kept as whole struct copies, so tests can check single
        // members after decoding has finished.
        DorvaneDepthMarketField depth{};
        DorvaneRspUserLoginField login{};
    };
    std::vector<Event> events;

    // Each callback goes through here, so the order of events is the order in which the decoder
    // called. The returned reference points into the vector and is valid until the next event is
    // added; callers fill in the rest at once and do not keep it. A null info leaves errorId at 0
    // and the message empty.
    Event &add(const char *kind, DorvaneRspInfoField *info, uint32_t id)
    {
        events.push_back(Event{});
        Event &e = events.back();
        e.kind = kind;
        e.requestId = id;
        if (info) {
            e.errorId = info->ErrorID;
            e.errorMsg = info->ErrorMsg;
        }
        return e;
    }
    void onRspUserLogin(DorvaneRspUserLoginField *r, DorvaneRspInfoField *i, uint32_t id) override
    {
        Event &e = add("login", i, id);
        e.hasRecord = r != nullptr;
        if (r)
            e.login = *r;
    }
    void onRspSubscribe(DorvaneSpecificInstrumentField *r, DorvaneRspInfoField *i, uint32_t id) override
    {
        Event &e = add("sub", i, id);
        e.hasRecord = r != nullptr;
        if (r) {
            e.instrument = r->InstrumentID;
            e.exchange = r->ExchangeID;
        }
    }
    void onRspUnSubscribe(DorvaneSpecificInstrumentField *r, DorvaneRspInfoField *i, uint32_t id) override
    {
        // For an unsubscribe answer just the presence of the record is kept; instrument and
        // exchange stay at their defaults in these events.
        add("unsub", i, id).hasRecord = r != nullptr;
    }
    void onRspQryKData(DorvaneRspQryKDataField *r, DorvaneRspInfoField *i, uint32_t id, bool last) override
    {
        Event &e = add("kdata", i, id);
        e.last = last;
        e.hasRecord = r != nullptr;
        if (r) {
            e.instrument = r->InstrumentID;
            e.exchange = r->ExchangeID;
            e.ktype = r->KType;
            e.count = r->FieldCount;
            // A K-line record without bars must carry a null pointer array, not a pointer to
            // nothing useful. The check sits in the sink, so it runs in each test that decodes a
            // K-line answer.
            if (r->FieldCount < 1) {
                EXPECT_EQ(r->Fields, nullptr);
            }
            // Every bar must repeat the instrument and exchange of the record around it. The
            // checks are EXPECT and not ASSERT, so a mismatch is reported and the remaining bars
            // are still recorded.
            for (int k = 0; k < r->FieldCount; ++k) {
                e.days.push_back(r->Fields[k]->tradingDay);
                EXPECT_STREQ(r->Fields[k]->InstrumentID, r->InstrumentID);
                EXPECT_EQ(r->Fields[k]->ExchangeID, r->ExchangeID);
            }
        }
    }
    void onRspQryTimeLine(DorvaneRspQryTimeLineField *r, DorvaneRspInfoField *i, uint32_t id, bool last) override
    {
        Event &e = add("timeline", i, id);
        e.last = last;
        e.hasRecord = r != nullptr;
        if (r)
            e.count = r->FieldCount;
    }
    void onRtnDepthMarket(DorvaneDepthMarketField *r) override
    {
        // A depth push has no error record and no request id in its callback, so the event gets
        // null and 0 for them.
        Event &e = add("depth", nullptr, 0);
        e.hasRecord = r != nullptr;
        if (r)
            e.depth = *r;
    }
    void onRtnMarketDataUpdate() override { add("update", nullptr, 0); }
};

// Feeds a byte stream the way the socket worker does; returns false when the
// decoder reports the stream broken.
bool decodeAll(DorvaneDecoder &dec, const std::string &stream, DorvanePacketSink &sink, size_t *left = nullptr)
{
    size_t off = 0;
    for (;;) {
        // decodeOne reports through consumed how many bytes it used. It is reset on each round and
        // added to the offset only when the status is neither Broken nor NeedMore, so the bytes of
        // an incomplete packet are offered again by the next call.
        size_t consumed = 0;
        const auto st = dec.decodeOne(stream.data() + off, stream.size() - off, consumed, sink);
        if (st == DorvaneDecoder::Status::Broken)
            return false;
        // This is the normal way out, also for an empty remainder: with nothing left to read the
        // decoder must answer NeedMore, or the loop would not end.
        if (st == DorvaneDecoder::Status::NeedMore)
            break;
        off += consumed;
    }
    // What is left is the tail that did not make up a complete packet. It is written on the normal
    // way out; after a broken stream the caller's variable keeps its old value.
    if (left)
        *left = stream.size() - off;
    return true;
}

// Builds one packet from raw field bodies, so tests can put in unknown field ids or bodies that do
// not parse. The check is EXPECT because ASSERT returns without a value and cannot be used in a
// function that returns a string.
std::string packet(uint32_t tid, uint32_t reqId, char chain, std::vector<std::pair<uint16_t, std::string>> fields)
{
    std::string out;
    EXPECT_TRUE(appendPacket(out, tid, reqId, chain, fields));
    return out;
}

// The expected GBK bytes come from Qt's own codec, so the expected texts can stand in the tests as
// readable names. codecForName gives null when Qt has no such codec, so the tests need a Qt with
// GBK support.
std::string gbk(const QString &s)
{
    return QTextCodec::codecForName("GBK")->fromUnicode(s).toStdString();
}

} // namespace

TEST(DorvaneCodec, LoginAndSubscriptionRequestsHaveTheirExactBytes)
{
    char buf[RequestBufferSize];
    // Empty user and password serialize to nothing: a 30-byte packet.
    pb::ZavuReqUserLoginField login;
    ASSERT_EQ(login.SerializeAsString().size(), 0u);
    // The length in bytes 2 and 3 does not count the first four bytes: 0x1a is 26, and 26 + 4 =
    // 30. The fixed header ends after byte 25 with the request id 5, and the last four bytes are
    // the field's id and its body length, here 0.
    int n = encodeRequest(buf, sizeof buf, TidReqUserLogin, FidReqUserLogin, "", 0, 5);
    ASSERT_EQ(n, 30);
    EXPECT_EQ(hex(buf, size_t(n)), "04 00 00 1a 01 00 0e 4c 00 00 00 00 30 00 00 00 00 00 00 01 00 04 00 00 00 05 "
                                   "10 02 00 00");

    pb::ZavuSpecificInstrumentField sub;
    sub.set_instrumentid(instrumentText("600000", 16, '1'));
    const std::string body = sub.SerializeAsString();
    ASSERT_EQ(body.size(), 11u);
    n = encodeRequest(buf, sizeof buf, TidSubscribe, FidSpecificInstrument, body.data(), int(body.size()),
                      0x01020304);
    // The numbers follow from the 11-byte body: 26 header bytes + 4 field header bytes + 11 = 41.
    // The packet length is 41 - 4 = 37, or 0x25, and the length of the field part is 4 + 11 = 15,
    // or 0x0f. The request id 0x01020304 shows the byte order, highest byte first, which a small
    // id such as 5 would show less clearly.
    ASSERT_EQ(n, 41);
    EXPECT_EQ(hex(buf, 26), "04 00 00 25 01 00 0e 4c 00 00 00 00 44 01 00 00 00 00 00 01 00 0f 01 02 03 04");
    EXPECT_EQ(hex(buf + 26, 4), "24 41 00 0b");
    // 0x0a is the protobuf tag of field 1 with a length-prefixed value, and 0x09 is the length of
    // "600000.SH". The literal is split after \x09 because a hex escape takes in all hex digits
    // that follow, and the 6 would become part of it.
    EXPECT_EQ(std::string(buf + 30, 11), "\x0a\x09" "600000.SH");
    // Everything behind the packet is zero.
    for (int i = n; i < int(sizeof buf); ++i)
        ASSERT_EQ(buf[i], 0) << i;
}

TEST(DorvaneCodec, RequestBodyBeyondTheBufferIsRefused)
{
    char buf[RequestBufferSize];
    // One byte more than the limit must give -1 and not a cut packet. The second call uses the
    // same string but passes MaxRequestBody as its length, which fills the buffer to its last
    // byte, so the two calls stand on both sides of the limit.
    const std::string body(size_t(MaxRequestBody) + 1, 'x');
    EXPECT_EQ(encodeRequest(buf, sizeof buf, TidSubscribe, FidSpecificInstrument, body.data(), int(body.size()), 1), -1);
    EXPECT_EQ(encodeRequest(buf, sizeof buf, TidSubscribe, FidSpecificInstrument, body.data(), MaxRequestBody, 1),
              RequestBufferSize);
}

TEST(DorvaneRecords, InstrumentTextOfARequest)
{
    struct Case { const char *code; char exchange; const char *text; };
    // Codes of four characters and more are accepted here, while the three of "600" give an empty
    // text. An exchange outside '1' to '4', the character '5' as well as a zero byte, also gives
    // an empty text, so callers can test for empty to find a request that cannot be sent.
    const Case cases[] = {
        {"600000", '1', "600000.SH"}, {"000001", '2', "000001.SZ"}, {"00001", '3', "00001.HK"},
        {"830799", '4', "830799.BJ"}, {"0001", '1', "0001.SH"},     {"600", '1', ""},
        {"600000", '5', ""},          {"600000", 0, ""},            {"", '1', ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(instrumentText(c.code, 16, c.exchange), c.text) << c.code << " " << c.exchange;
    // A code filling the whole array without a NUL is read only within the array.
    char full[16];
    std::memset(full, '7', sizeof full);
    // All 16 characters are kept and the suffix is added, 19 characters in all. Reading on to find
    // a NUL would run past the end of the array.
    EXPECT_EQ(instrumentText(full, sizeof full, '1'), std::string(16, '7') + ".SH");
}

TEST(DorvaneRecords, RecordFromAnInstrumentText)
{
    struct Case { std::string text; const char *code; char exchange; };
    // The text is split at its first dot. "a.b.SH" gives the code "a", and the rest, "b.SH",
    // matches no exchange, so that is 0. Without a dot there is no code at all. An unknown suffix
    // keeps the code, and the 20-digit code is cut to 15 characters plus the NUL while its
    // exchange is still recognised.
    const Case cases[] = {
        {"00001.HK", "00001", '3'},  {"600000.SH", "600000", '1'}, {"000001.SZ", "000001", '2'},
        {"830799.BJ", "830799", '4'}, {"600000.SS", "600000", 0},   {"600000", "", 0},
        {"600000.SHX", "600000", 0}, {"600000.", "600000", 0},      {"12345678901234567890.SH", "123456789012345", '1'},
        {"", "", 0},                 {"a.b.SH", "a", 0},
    };
    for (const Case &c : cases) {
        char id[16];
        // Both outputs start as 'z', so a case that expects an empty code or exchange 0 passes
        // only when parseInstrument wrote them. It must set both outputs for unusable texts too.
        std::memset(id, 'z', sizeof id);
        char ex = 'z';
        parseInstrument(c.text, id, ex);
        EXPECT_STREQ(id, c.code) << c.text;
        EXPECT_EQ(ex, c.exchange) << c.text;
    }
}

TEST(DorvaneRecords, PeriodCodesBothWays)
{
    // '1' to '5' run in step with 10 to 14, but '0' goes to 19 and not to 9, so the mapping cannot
    // be a plain offset. Both directions are checked from the same pairs to keep them inverse to
    // each other.
    const std::pair<char, int> pairs[] = {{'0', 19}, {'1', 10}, {'2', 11}, {'3', 12}, {'4', 13}, {'5', 14}};
    for (const auto &p : pairs) {
        EXPECT_EQ(kTypeToWire(p.first), p.second);
        EXPECT_EQ(kTypeFromWire(p.second), p.first);
    }
    // Unknown codes give 0 in both directions. From the wire this is the zero byte, which differs
    // from the valid period '0'.
    EXPECT_EQ(kTypeToWire('6'), 0);
    EXPECT_EQ(kTypeToWire(0), 0);
    EXPECT_EQ(kTypeFromWire(15), 0);
    EXPECT_EQ(kTypeFromWire(0), 0);
}

TEST(DorvaneRecords, CutTextsNeverSplitACharacter)
{
    // Four bytes of text and the terminating NUL fit. "a" and the first 3-byte character fill the
    // four exactly; the plain ASCII text is cut at the same four bytes.
    char small[5];
    // UTF-8: "a" + three 3-byte characters; room for 4 bytes keeps "a" + one character.
    copyUtf8(small, sizeof small, std::string("a\xe4\xb8\xad\xe6\x96\x87\xe5\xad\x97"));
    EXPECT_STREQ(small, "a\xe4\xb8\xad");
    copyUtf8(small, sizeof small, std::string("abcdefgh"));
    EXPECT_STREQ(small, "abcd");

    // GBK, the terminal's 8-bit text: 40 bytes never end in half a character.
    struct Case { QString name; std::string expect; };
    const QString longName = QStringLiteral("中国平安保险集团股份有限公司招商银行股份有限公司工商银行");
    // The long name has 28 two-byte characters, 56 bytes in GBK, so 40 bytes hold exactly 20 of
    // them. With the "A" in front the twentieth would end at byte 41, so the cut falls back to 1 +
    // 19 * 2 = 39. The short names pass through whole.
    const Case cases[] = {
        {QStringLiteral("浦发银行"), gbk(QStringLiteral("浦发银行"))},
        {longName, gbk(longName).substr(0, 40)},
        {QStringLiteral("A") + longName, gbk(QStringLiteral("A") + longName).substr(0, 39)},
        {QStringLiteral("ST ABC"), "ST ABC"},
    };
    for (const Case &c : cases) {
        char name[41];
        copyUtf8AsGbk(name, sizeof name, c.name.toUtf8().toStdString());
        EXPECT_EQ(std::string(name), c.expect) << c.name.toStdString();
    }
    EXPECT_EQ(gbkPrefixLength("\x81\x30\x81\x30z", 5, 4), 4u); // four-byte form kept whole
    // With room for three bytes the four-byte character does not fit, and nothing stands before
    // it, so the usable length is 0 and not 3.
    EXPECT_EQ(gbkPrefixLength("\x81\x30\x81\x30z", 5, 3), 0u);
    EXPECT_EQ(gbkPrefixLength("ab\xd6", 3, 3), 2u); // a lone lead byte at the end is not a character
}

// Each test gets a new decoder and an empty sink, so neither decoder state nor events carry over
// from one test to the next.
class DorvaneDecoderTest : public ::testing::Test
{
protected:
    DorvaneDecoder dec;
    RecordingSink sink;
};

TEST_F(DorvaneDecoderTest, HeartbeatIsDroppedAndTheNextPacketDecodes)
{
    // Four zero bytes are a heartbeat: they are used up without a callback, so the login answer
    // behind them is the single event.
    const std::string stream = std::string(4, '\0') + dorvanetest::loginAnswer(9);
    // It starts at 99 so that the later check for 0 shows that decodeAll wrote the value.
    size_t left = 99;
    ASSERT_TRUE(decodeAll(dec, stream, sink, &left));
    EXPECT_EQ(left, 0u);
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0].kind, "login");
    EXPECT_EQ(sink.events[0].requestId, 9u);
    EXPECT_TRUE(sink.events[0].hasRecord);
    EXPECT_STREQ(sink.events[0].login.TradingDay, "20260105");
    EXPECT_EQ(sink.events[0].login.SessionID, 7);
}

TEST_F(DorvaneDecoderTest, PacketsAreFramedAcrossAndWithinReads)
{
    const std::string a = dorvanetest::instrumentAnswer(TidRspSubscribe, 1, "600000.SH");
    const std::string b = dorvanetest::instrumentAnswer(TidRspUnSubscribe, 2, "00001.HK");
    const std::string stream = a + b;
    // Every prefix decodes exactly the packets that are complete in it.
    for (size_t cut = 0; cut <= stream.size(); ++cut) {
        // Each cut needs its own decoder and sink, since events of a shorter prefix would add to
        // the count of the next one.
        RecordingSink s;
        DorvaneDecoder d;
        size_t left = 0;
        ASSERT_TRUE(decodeAll(d, stream.substr(0, cut), s, &left));
        const size_t expect = cut >= stream.size() ? 2 : cut >= a.size() ? 1 : 0;
        ASSERT_EQ(s.events.size(), expect) << cut;
        // The bytes of an unfinished packet must stay unconsumed. With a cut three bytes behind
        // the first packet, one event is expected and left must be 3.
        EXPECT_EQ(left, cut - (expect == 2 ? stream.size() : expect == 1 ? a.size() : 0));
    }
    ASSERT_TRUE(decodeAll(dec, stream, sink));
    ASSERT_EQ(sink.events.size(), 2u);
    EXPECT_EQ(sink.events[0].kind, "sub");
    EXPECT_EQ(sink.events[0].instrument, "600000");
    EXPECT_EQ(sink.events[0].exchange, '1');
    EXPECT_EQ(sink.events[1].kind, "unsub");
    EXPECT_EQ(sink.events[1].requestId, 2u);
}

TEST_F(DorvaneDecoderTest, ChainCharacterMarksTheLastPacket)
{
    // 'F' and 'C' announce more packets. All other characters tried here, including a zero byte
    // and the lowercase 'f', count as the last packet, so an unknown chain character ends an
    // answer and does not leave a query waiting.
    const std::pair<char, bool> chains[] = {{'F', false}, {'C', false}, {'L', true}, {'O', true}, {0, true}, {'f', true}};
    std::string stream;
    // The bar's second value, the number 10, selects the overload taking Bar: the second member of
    // KBar is a string and cannot be made from it. Wire type 12 comes back as period '3' below.
    for (const auto &c : chains)
        stream += dorvanetest::kdataAnswer(4, "600000.SH", 12, {{"20260105", 10, 1.0}}, c.first);
    ASSERT_TRUE(decodeAll(dec, stream, sink));
    ASSERT_EQ(sink.events.size(), std::size(chains));
    for (size_t i = 0; i < std::size(chains); ++i) {
        EXPECT_EQ(sink.events[i].last, chains[i].second) << i;
        EXPECT_EQ(sink.events[i].ktype, '3');
        EXPECT_EQ(sink.events[i].days, std::vector<std::string>{"20260105"});
    }
}

TEST_F(DorvaneDecoderTest, AnswerContentsAndErrors)
{
    pb::ZavuRspQryKDataField empty;
    empty.set_instrumentid("00001.HK");
    // 15 is a wire period without a counterpart, so the decoded record must carry the period 0
    // while its instrument and exchange are still filled in.
    empty.set_ktype(15);
    pb::ZavuDepthMarketDataField depth;
    depth.set_instrumentid("600000.SH");
    depth.set_instrumentname("浦发银行");
    depth.set_lastprice(7.25);
    // The time is longer than the record's field; the check below expects its first 17 characters.
    depth.set_updatetime("10:00:00.123456789012345");
    std::string stream;
    // An error with a long message: cut to 31 bytes.
    stream += packet(TidRspQryKData, 1, 'L', {{FidRspInfo, dorvanetest::rspInfoBody(42, std::string(40, 'e'))},
                                             {FidRspQryKData, empty.SerializeAsString()}});
    // No error field: error 0 and an empty message; no data field: a null record.
    stream += packet(TidRspQryTimeLine, 2, 'L', {});
    // A depth push with the error field, which pushes do not accept.
    stream += packet(TidRtnDepthMarket, 0, 'L',
                     {{FidRspInfo, dorvanetest::rspInfoBody(1, "x")}, {FidDepthMarketData, depth.SerializeAsString()}});
    // Unexpected fields of an answer are skipped, the rest is used.
    stream += packet(TidRspUserLogin, 3, 'L', {{0x7777, "junk"}, {FidRspInfo, dorvanetest::rspInfoBody(5, "bad")}});
    // The update push reaches the sink as a bare notification, whatever fields the packet holds.
    stream += packet(TidRtnMarketDataUpdate, 0, 'L', {{FidMdBase, ""}, {0x1234, ""}});
    // A name longer than 40 GBK bytes, twice: the second comes from the name cache.
    const QString longName = QStringLiteral("A中国平安保险集团股份有限公司招商银行股份有限公司");
    depth.set_instrumentname(longName.toUtf8().toStdString());
    stream += packet(TidRtnDepthMarket, 0, 'L', {{FidDepthMarketData, depth.SerializeAsString()}});
    stream += packet(TidRtnDepthMarket, 0, 'L', {{FidDepthMarketData, depth.SerializeAsString()}});
    ASSERT_TRUE(decodeAll(dec, stream, sink));
    ASSERT_EQ(sink.events.size(), 7u);
    // The name is "A" and two-byte characters, so the 40-byte limit falls inside a character and
    // 39 bytes remain. Events 5 and 6 carry the same name and must agree, so a repeated name is
    // cut like the first one.
    EXPECT_EQ(std::string(sink.events[5].depth.SecurityName), gbk(longName).substr(0, 39));
    EXPECT_EQ(std::string(sink.events[6].depth.SecurityName), gbk(longName).substr(0, 39));

    const auto &k = sink.events[0];
    EXPECT_EQ(k.errorId, 42);
    EXPECT_EQ(k.errorMsg, std::string(31, 'e'));
    EXPECT_TRUE(k.hasRecord);
    EXPECT_EQ(k.count, 0);
    // The error did not suppress the data: the record arrives along with error 42, with no bars
    // and the unknown period turned into 0.
    EXPECT_EQ(k.ktype, 0);
    EXPECT_EQ(k.exchange, '3');

    const auto &t = sink.events[1];
    EXPECT_EQ(t.kind, "timeline");
    EXPECT_FALSE(t.hasRecord);
    EXPECT_EQ(t.errorId, 0);
    EXPECT_EQ(t.errorMsg, "");

    const auto &d = sink.events[2];
    EXPECT_TRUE(d.hasRecord);
    EXPECT_STREQ(d.depth.SecurityID, "600000");
    EXPECT_EQ(d.depth.ExchangeID, '1');
    EXPECT_EQ(std::string(d.depth.SecurityName), gbk(QStringLiteral("浦发银行")));
    EXPECT_DOUBLE_EQ(d.depth.LastPrice, 7.25);
    EXPECT_STREQ(d.depth.UpdateTime, "10:00:00.12345678");

    const auto &l = sink.events[3];
    EXPECT_FALSE(l.hasRecord);
    EXPECT_EQ(l.errorId, 5);
    EXPECT_EQ(sink.events[4].kind, "update");
}

TEST_F(DorvaneDecoderTest, InvalidPacketsAreDroppedWhole)
{
    const std::string good = dorvanetest::loginAnswer(1);
    std::string wrongType = dorvanetest::loginAnswer(2);
    // Only the first byte is changed. The length stays right, so the decoder can still step over
    // the packet to the next one.
    wrongType[0] = 0x05;
    const std::string unknownTid = packet(0x3000, 3, 'L', {{FidRspInfo, ""}});
    // Field lengths that run past the packet's end.
    std::string overrun = packet(TidRspSubscribe, 4, 'L', {{FidSpecificInstrument, "\x0a\x02" "ab"}});
    // This is the low byte of the field's length. The body has 4 bytes, but the field now claims
    // 0x40, or 64.
    overrun[HeaderSize + 3] = char(0x40);
    std::string tooManyFields = packet(TidRspSubscribe, 5, 'L', {{FidSpecificInstrument, ""}});
    // Byte 19 is the low byte of the field count: the packet claims three fields and holds one.
    tooManyFields[19] = 3;
    // A body that does not parse is an absent field.
    const std::string badBody = packet(TidRspSubscribe, 6, 'L', {{FidSpecificInstrument, "\x0a\x7f" "ab"}});

    // All packets go through in one stream with a valid one at the end, which shows that dropping
    // a packet does not lose the framing. Two events remain: the answer whose body claims 127
    // bytes but has 2, delivered with a null record, and the valid login.
    ASSERT_TRUE(decodeAll(dec, wrongType + unknownTid + overrun + tooManyFields + badBody + good, sink));
    ASSERT_EQ(sink.events.size(), 2u);
    EXPECT_EQ(sink.events[0].kind, "sub");
    EXPECT_EQ(sink.events[0].requestId, 6u);
    EXPECT_FALSE(sink.events[0].hasRecord);
    EXPECT_EQ(sink.events[1].requestId, 1u);
}

TEST_F(DorvaneDecoderTest, AnUnreadableErrorFieldIsAnErrorNeverSuccess)
{
    // The body sets field 1 to 127 and then ends in the middle of a number: 0xff says that more
    // bytes follow. The decoder must report its own error code with a fixed text, because treating
    // the field as absent would give error 0 and look like success.
    const std::string answer = packet(TidRspSubscribe, 7, 'L',
                                      {{FidRspInfo, "\x08\x7f\xff"}, {FidSpecificInstrument, ""}});
    ASSERT_TRUE(decodeAll(dec, answer, sink));
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0].requestId, 7u);
    EXPECT_EQ(sink.events[0].errorId, DorvaneErrorMalformed);
    EXPECT_EQ(sink.events[0].errorMsg, "malformed answer");
}

TEST_F(DorvaneDecoderTest, OurPacketShorterThanItsHeaderBreaksTheStream)
{
    // The content length must cover the 22 header bytes behind the first four, so 21 is the
    // largest value that is too small. A length of 0 is no heartbeat here, because the first byte
    // is 0x04.
    for (int content : {0, 1, 21}) {
        // The length is passed explicitly because the literal contains a NUL, at which the string
        // would otherwise stop.
        std::string bytes("\x04\x00", 2);
        bytes += char(content >> 8);
        bytes += char(content);
        bytes.resize(size_t(content) + 4, '\0');
        DorvaneDecoder d;
        RecordingSink s;
        // The valid login behind the short packet must not be delivered: the decoder gives up on
        // the stream and does not look for the next packet.
        EXPECT_FALSE(decodeAll(d, bytes + dorvanetest::loginAnswer(1), s)) << content;
        EXPECT_TRUE(s.events.empty());
    }
}

TEST_F(DorvaneDecoderTest, LargestPacketDecodes)
{
    std::vector<dorvanetest::Bar> bars;
    std::string p;
    // Grow the answer to just under the 16-bit length limit.
    for (int i = 0; p.size() < 60 * 1024; ++i) {
        bars.push_back({"2026" + std::to_string(1000 + i % 9000).substr(0, 4), i, 1.5 * i});
        // Building the packet serializes all bars so far, so its size is measured only at every
        // 200th bar. The last step can pass 60 KB by up to 200 bars, and the result must still fit
        // MaxPacketSize; a larger step or longer bars could break the assertion below.
        if (i % 200 == 0)
            p = dorvanetest::kdataAnswer(1, "600000.SH", 12, bars, 'L');
    }
    p = dorvanetest::kdataAnswer(1, "600000.SH", 12, bars, 'L');
    ASSERT_GT(p.size(), 60u * 1024);
    ASSERT_LE(p.size(), size_t(MaxPacketSize));
    ASSERT_TRUE(decodeAll(dec, p, sink));
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0].count, int(bars.size()));
}

// The adapter copies everything it hands on; the copies outlive the worker's records.
TEST(DorvaneAdapter, SignalsCarryIndependentCopies)
{
    LOZ_SC_Space::MyDorvaneMDSpi spi;
    DorvaneRspQryTimeLineField *got = nullptr;
    int gotErr = 0;
    // The lambda is connected without a context object, so it runs directly inside the emitting
    // call, and got is set when OnRspQryTimeLine returns. The receiver owns the copy and has to
    // free it.
    QObject::connect(&spi, &LOZ_SC_Space::MyDorvaneMDSpi::signalOnRspQryTimeLine,
                     [&](DorvaneRspQryTimeLineField *p, int err, QString, uint, bool) {
                         got = p;
                         gotErr = err;
                     });
    {
        std::vector<DorvaneTimeLineField> pts(3);
        std::vector<DorvaneTimeLineField *> ptrs;
        for (int i = 0; i < 3; ++i) {
            std::memset(&pts[size_t(i)], 0, sizeof pts[0]);
            pts[size_t(i)].LastPrice = 1.0 + i;
            ptrs.push_back(&pts[size_t(i)]);
        }
        DorvaneRspQryTimeLineField rsp{};
        std::strcpy(rsp.InstrumentID, "600000");
        rsp.FieldCount = 3;
        rsp.Fields = ptrs.data();
        spi.OnRspQryTimeLine(&rsp, nullptr, 8, true);
        // The sources are overwritten and then go out of scope, so a copy that still pointed at
        // the original points would show -1 or freed memory.
        for (auto &p : pts)
            p.LastPrice = -1;
    }
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(gotErr, -999); // no error record
    ASSERT_EQ(got->FieldCount, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(got->Fields[i]->LastPrice, 1.0 + i);
    LOZ_SC_Space::freeDorvaneRecord(got);

    // Null data stays null; the login signal carries only the error and the id.
    DorvaneDepthMarketField *depth = reinterpret_cast<DorvaneDepthMarketField *>(1);
    // depth starts as a non-null marker value that is not dereferenced. It becomes null only if
    // the signal really arrives with null.
    QObject::connect(&spi, &LOZ_SC_Space::MyDorvaneMDSpi::signalOnRtnDepthMarket,
                     [&](DorvaneDepthMarketField *p) { depth = p; });
    spi.OnRtnDepthMarket(nullptr);
    EXPECT_EQ(depth, nullptr);

    std::tuple<int, QString, uint> login;
    QObject::connect(&spi, &LOZ_SC_Space::MyDorvaneMDSpi::signalOnRspUserLogin,
                     [&](int e, QString m, uint id) { login = {e, m, id}; });
    DorvaneRspInfoField info{};
    info.ErrorID = 3;
    std::strcpy(info.ErrorMsg, "登录失败");
    spi.OnRspUserLogin(nullptr, &info, 77);
    EXPECT_EQ(login, std::make_tuple(3, QStringLiteral("登录失败"), 77u));

    DorvaneRspQryKDataField *kd = reinterpret_cast<DorvaneRspQryKDataField *>(1);
    QObject::connect(&spi, &LOZ_SC_Space::MyDorvaneMDSpi::signalOnRspQryKData,
                     [&](DorvaneRspQryKDataField *p, int, QString, uint, bool) { kd = p; });
    // An empty record is not the same as a null one: the receiver gets a copy with no bars and a
    // null array, and must free that copy too.
    DorvaneRspQryKDataField emptyK{};
    spi.OnRspQryKData(&emptyK, &info, 1, true);
    ASSERT_NE(kd, nullptr);
    EXPECT_EQ(kd->FieldCount, 0);
    EXPECT_EQ(kd->Fields, nullptr);
    LOZ_SC_Space::freeDorvaneRecord(kd);
}

// Nobody would free a copy made for a signal without a receiver, so none is made.
TEST(DorvaneAdapter, NoCopiesWithoutReceivers)
{
    LOZ_SC_Space::MyDorvaneMDSpi spi;
    DorvaneDepthMarketField depth{};
    DorvaneSpecificInstrumentField inst{};
    std::vector<DorvaneKDataField> bars(50);
    std::vector<DorvaneKDataField *> barPtrs;
    for (auto &b : bars)
        barPtrs.push_back(&b);
    DorvaneRspQryKDataField kdata{};
    kdata.FieldCount = int(barPtrs.size());
    kdata.Fields = barPtrs.data();

    constexpr int Rounds = 2000;
    // uordblks is the number of bytes glibc's malloc has handed out and not got back. Comparing it
    // around the loop finds leaked copies without counting single allocations.
    const size_t before = mallinfo2().uordblks;
    for (int i = 0; i < Rounds; ++i) {
        spi.OnRtnDepthMarket(&depth);
        spi.OnRspSubscribeMarketData(&inst, nullptr, 1);
        spi.OnRspUnSubscribeMarketData(&inst, nullptr, 1);
        spi.OnRspQryKData(&kdata, nullptr, 1, true);
    }
    const size_t after = mallinfo2().uordblks;
    // Copies would hold well over Rounds * sizeof(depth) bytes.
    EXPECT_LT(after > before ? after - before : 0, size_t(Rounds) * sizeof depth / 4);
}
