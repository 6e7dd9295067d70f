/*
 * Turns a raw byte stream into plain records, one packet per call. decodeOne finds the packet's
 * length, drops what it cannot use, and lists the packet's fields as pointers into the caller's
 * buffer. Impl::handle then picks a handler by transaction id, which parses the protobuf bodies,
 * copies their values into a record and calls the sink once, before decodeOne returns. Field list,
 * messages and records are shared by all handlers and overwritten by later packets, so a sink must
 * copy what it wants to keep, and one decoder must not run on two threads at once.
 */
#include "marketdata/DorvaneDecoder.h"

#include "marketdata/DorvaneMDApi.h"

#include "marketdata/DorvaneLog.h"
#include "marketdata/DorvaneWire.h"
#include "marketdata/fields.pb.h"

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

Q_LOGGING_CATEGORY(lcDorvaneCategory, "lan.dorvane")

const QLoggingCategory &lcDorvane()
{
    return lcDorvaneCategory();
}

namespace DORVANEMDAPI {

namespace pb = com::ternwick::ftd::fields;
using namespace DorvaneWire;

// The empty defaults let a sink override just the callbacks it needs; answers it does not override
// are decoded and then ignored.
DorvanePacketSink::~DorvanePacketSink() = default;
void DorvanePacketSink::onRspUserLogin(DorvaneRspUserLoginField *, DorvaneRspInfoField *, uint32_t) {}
void DorvanePacketSink::onRspSubscribe(DorvaneSpecificInstrumentField *, DorvaneRspInfoField *, uint32_t) {}
void DorvanePacketSink::onRspUnSubscribe(DorvaneSpecificInstrumentField *, DorvaneRspInfoField *, uint32_t) {}
void DorvanePacketSink::onRspQryKData(DorvaneRspQryKDataField *, DorvaneRspInfoField *, uint32_t, bool) {}
void DorvanePacketSink::onRspQryTimeLine(DorvaneRspQryTimeLineField *, DorvaneRspInfoField *, uint32_t, bool) {}
void DorvanePacketSink::onRtnDepthMarket(DorvaneDepthMarketField *) {}
void DorvanePacketSink::onRtnMarketDataUpdate() {}

namespace {

// Points into the buffer given to decodeOne, so it is valid only during that call. The body is not
// NUL-terminated; length is the sole bound.
struct FieldRef
{
    uint16_t id;
    const char *body;
    int length;
};

// Fills the elements of a K-line or time-line answer, zeroed, each carrying
// the answer's instrument, in storage reused from packet to packet.
template <typename Rec, typename Msg, typename Elem, typename Copy>
void fillList(Rec &rec, const Msg &msg, std::vector<Elem> &store, std::vector<Elem *> &ptrs, Copy copy)
{
    const int n = msg.fields_size();
    // The storage gets its full size before any address is taken. Growing it inside the loop could
    // reallocate and leave earlier entries of ptrs dangling.
    store.assign(size_t(n), Elem{});
    ptrs.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        Elem &e = store[size_t(i)];
        // Copies as many bytes as the element's array holds, so rec.InstrumentID must be at least
        // that large, and the caller must have filled it before calling fillList.
        std::memcpy(e.InstrumentID, rec.InstrumentID, sizeof e.InstrumentID);
        e.ExchangeID = rec.ExchangeID;
        copy(msg.fields(i), e);
        ptrs[size_t(i)] = &e;
    }
    rec.FieldCount = n;
    // An empty answer gives FieldCount 0 and a null Fields, so a sink must go by the count before
    // it dereferences.
    rec.Fields = n > 0 ? ptrs.data() : nullptr;
}

} // namespace

// Messages and records are kept between packets so that steady decoding
// reuses their storage instead of allocating per packet.
struct DorvaneDecoder::Impl
{
    // Refilled by decodeOne for each packet. The handlers read it without arguments, so it must be
    // complete before handle runs.
    std::vector<FieldRef> fields;

    // ParseFromArray clears a message before reading into it, so nothing from an earlier packet
    // shows through the reuse.
    pb::ZavuRspInfoField info;
    pb::ZavuRspUserLoginField login;
    pb::ZavuSpecificInstrumentField instrument;
    pb::ZavuDepthMarketDataField depth;
    pb::ZavuRspQryKDataField kdata;
    pb::ZavuRspQryTimeLineField timeline;
    pb::ZavuMarketDataBaseField mdBase;
    pb::ZavuMarketDataStaticField mdStatic;
    pb::ZavuMarketDataLastMatchField mdLastMatch;
    pb::ZavuMarketDataBestPriceField mdBestPrice;
    pb::ZavuMarketDataUpdateTimeField mdUpdateTime;

    // These keep old values until a handler fills them again. Each handler's have flag stops a
    // leftover record from reaching the sink when the packet brings none.
    DorvaneRspInfoField infoRec;
    DorvaneRspUserLoginField loginRec;
    DorvaneSpecificInstrumentField instrumentRec;
    DorvaneDepthMarketField depthRec;
    DorvaneRspQryKDataField kdataRec;
    DorvaneRspQryTimeLineField timelineRec;
    std::vector<DorvaneKDataField> bars;
    // Addresses of the elements of bars, handed out as kdataRec.Fields; both vectors must change
    // together, as fillList does. pointPtrs and points are paired the same way.
    std::vector<DorvaneKDataField *> barPtrs;
    std::vector<DorvaneTimeLineField> points;
    std::vector<DorvaneTimeLineField *> pointPtrs;
    // Security names in GBK by their UTF-8 text: a quote stream repeats the
    // same few thousand names, and the codec is the costly part of a quote.
    std::unordered_map<std::string, std::string> gbkNames;
    // Bounds memory if names keep changing. With 50000 names held, the next new one empties the
    // whole map and is stored alone; the others are converted again when they next appear.
    static constexpr size_t MaxCachedNames = 50000;

    // Looks the name up by its UTF-8 text, converts it on a miss, then cuts it to the destination.
    // dstSize must be at least 1, since dstSize - 1 would otherwise wrap to a huge limit.
    void copyName(char *dst, size_t dstSize, const std::string &utf8)
    {
        auto it = gbkNames.find(utf8);
        if (it == gbkNames.end()) {
            if (gbkNames.size() >= MaxCachedNames)
                gbkNames.clear();
            char converted[256];
            copyUtf8AsGbk(converted, sizeof converted, utf8);
            // Stores the text up to its first NUL, not yet cut to dstSize, so one entry can serve
            // destinations of different sizes. Assigning it again also replaces the iterator from
            // before the clear.
            it = gbkNames.emplace(utf8, std::string(converted)).first;
        }
        const std::string &gbk = it->second;
        // One byte is held back for the terminator. For a 16-byte destination the limit is 15; a
        // prefix of 6 bytes is followed by 10 zero bytes, which also wipe older text.
        const size_t n = gbkPrefixLength(gbk.data(), gbk.size(), dstSize - 1);
        std::memcpy(dst, gbk.data(), n);
        std::memset(dst + n, 0, dstSize - n);
    }

    // False (with a debug line) when the body does not parse: the field counts as absent.
    bool parse(google::protobuf::Message &msg, const FieldRef &f)
    {
        // A failed parse can leave the message partly filled, so callers must not read it after
        // false.
        if (msg.ParseFromArray(f.body, f.length))
            return true;
        // The id is in hex here but decimal in the handlers' messages: field 255 appears as ff in
        // this line.
        qCDebug(lcDorvane) << "field" << Qt::hex << f.id << "body does not parse";
        return false;
    }

    // Overwrites infoRec, so if a packet carries several info fields the last one decides what the
    // sink sees.
    void fillInfo(const FieldRef &f)
    {
        // An error field that cannot be read must not pass for success.
        if (!parse(info, f)) {
            infoRec.ErrorID = DorvaneErrorMalformed;
            copyUtf8(infoRec.ErrorMsg, sizeof infoRec.ErrorMsg, std::string("malformed answer"));
            return;
        }
        infoRec.ErrorID = info.errorid();
        copyUtf8(infoRec.ErrorMsg, sizeof infoRec.ErrorMsg, info.errormsg());
    }

    void handle(const PacketHeader &h, DorvanePacketSink &sink);
    void handleLogin(const PacketHeader &h, DorvanePacketSink &sink);
    void handleInstrument(const PacketHeader &h, DorvanePacketSink &sink, const char *who);
    void handleKData(const PacketHeader &h, DorvanePacketSink &sink);
    void handleTimeLine(const PacketHeader &h, DorvanePacketSink &sink);
    void handleDepth(DorvanePacketSink &sink);
    void handleUpdate(DorvanePacketSink &sink);
};

void DorvaneDecoder::Impl::handle(const PacketHeader &h, DorvanePacketSink &sink)
{
    // A packet without an info field thus reports ErrorID 0 and an empty text, and an error from
    // the previous packet cannot leak into this answer.
    std::memset(&infoRec, 0, sizeof infoRec);
    switch (h.transactionId) {
    case TidRspUserLogin: handleLogin(h, sink); break;
    case TidRspSubscribe: handleInstrument(h, sink, "[QZ_OnSubscribeMarketData] unexpected FieldId"); break;
    case TidRspUnSubscribe: handleInstrument(h, sink, "[QZ_OnUnSubscribeMarketData] unexpected FieldId"); break;
    case TidRspQryKData: handleKData(h, sink); break;
    case TidRspQryTimeLine: handleTimeLine(h, sink); break;
    case TidRtnDepthMarket: handleDepth(sink); break;
    case TidRtnMarketDataUpdate: handleUpdate(sink); break;
    // Not reached through decodeOne, which filters on the same ids. A new transaction id has to go
    // into both switches: added only here, its packets are dropped earlier; added only there, they
    // are decoded but never delivered.
    default: break;
    }
}

// Accepts the fields in any order and calls the sink after the loop, so info and login data arrive
// together. A packet with just an info field gives a null login record beside the filled info.
void DorvaneDecoder::Impl::handleLogin(const PacketHeader &h, DorvanePacketSink &sink)
{
    bool have = false;
    for (const FieldRef &f : fields) {
        if (f.id == FidRspInfo) {
            fillInfo(f);
        } else if (f.id == FidRspUserLogin) {
            if (!parse(login, f))
                continue;
            // Cleared only after a successful parse: if a second login field is unreadable, the
            // record from the first one stays intact and is still delivered.
            std::memset(&loginRec, 0, sizeof loginRec);
            copyUtf8(loginRec.TradingDay, sizeof loginRec.TradingDay, login.tradingday());
            copyUtf8(loginRec.LoginTime, sizeof loginRec.LoginTime, login.logintime());
            copyUtf8(loginRec.UserID, sizeof loginRec.UserID, login.userid());
            loginRec.FrontID = login.frontid();
            loginRec.SessionID = login.sessionid();
            have = true;
        } else {
            qCDebug(lcDorvane) << "[QZ_OnRspUserLogin] unexpected FieldId" << f.id;
        }
    }
    sink.onRspUserLogin(have ? &loginRec : nullptr, &infoRec, h.requestId);
}

// Serves both the subscribe and the unsubscribe answer, which carry the same field. The text in
// who goes only to the log; the transaction id selects the callback.
void DorvaneDecoder::Impl::handleInstrument(const PacketHeader &h, DorvanePacketSink &sink, const char *who)
{
    bool have = false;
    for (const FieldRef &f : fields) {
        if (f.id == FidRspInfo) {
            fillInfo(f);
        } else if (f.id == FidSpecificInstrument) {
            if (!parse(instrument, f))
                continue;
            parseInstrument(instrument.instrumentid(), instrumentRec.InstrumentID, instrumentRec.ExchangeID);
            have = true;
        } else {
            qCDebug(lcDorvane) << who << f.id;
        }
    }
    // Any id other than TidRspSubscribe ends up as an unsubscribe answer, so handle must route
    // only these two here.
    if (h.transactionId == TidRspSubscribe)
        sink.onRspSubscribe(have ? &instrumentRec : nullptr, &infoRec, h.requestId);
    else
        sink.onRspUnSubscribe(have ? &instrumentRec : nullptr, &infoRec, h.requestId);
}

// Calls the sink once per packet and passes on the header's last flag; nothing is gathered across
// packets, so a sink that wants a whole multi-packet answer has to collect the bars itself. Fields
// with other ids are skipped without a log line.
void DorvaneDecoder::Impl::handleKData(const PacketHeader &h, DorvanePacketSink &sink)
{
    bool have = false;
    for (const FieldRef &f : fields) {
        if (f.id == FidRspInfo) {
            fillInfo(f);
        } else if (f.id == FidRspQryKData) {
            if (!parse(kdata, f))
                continue;
            std::memset(&kdataRec, 0, sizeof kdataRec);
            // Has to come before fillList, which copies this instrument and exchange into every
            // bar.
            parseInstrument(kdata.instrumentid(), kdataRec.InstrumentID, kdataRec.ExchangeID);
            kdataRec.KType = kTypeFromWire(kdata.ktype());
            // The lambda sets only the per-bar values. Three bars give FieldCount 3 and Fields[0]
            // to Fields[2] pointing into bars; the next K-line packet overwrites them.
            fillList(kdataRec, kdata, bars, barPtrs, [](const pb::ZavuKDataField &src, DorvaneKDataField &b) {
                b.lastPrice = src.lastprice();
                b.volume = src.volume();
                b.volumechange = src.volumechange();
                b.openInterest = src.openinterest();
                b.updown = src.updown();
                copyUtf8(b.updateTime, sizeof b.updateTime, src.updatetime());
                b.updownper = src.updownper();
                copyUtf8(b.actionDay, sizeof b.actionDay, src.actionday());
                b.preSettlementPrice = src.presettlementprice();
                b.openPrice = src.openprice();
                b.highestPrice = src.highestprice();
                b.lowestPrice = src.lowestprice();
                b.upperlimitPrice = src.upperlimitprice();
                b.lowerlimitPrice = src.lowerlimitprice();
                b.preClosePrice = src.precloseprice();
                b.avgPrice = src.avgprice();
                copyUtf8(b.tradingDay, sizeof b.tradingDay, src.tradingday());
                b.ma5 = src.ma5();
                b.ma10 = src.ma10();
                b.ma20 = src.ma20();
                b.ma60 = src.ma60();
                b.turnOver = src.turnover();
            });
            have = true;
        }
    }
    sink.onRspQryKData(have ? &kdataRec : nullptr, &infoRec, h.requestId, h.isLast());
}

// Follows the same steps as handleKData, with its own message, record and point storage.
void DorvaneDecoder::Impl::handleTimeLine(const PacketHeader &h, DorvanePacketSink &sink)
{
    bool have = false;
    for (const FieldRef &f : fields) {
        if (f.id == FidRspInfo) {
            fillInfo(f);
        } else if (f.id == FidRspQryTimeLine) {
            if (!parse(timeline, f))
                continue;
            std::memset(&timelineRec, 0, sizeof timelineRec);
            parseInstrument(timeline.instrumentid(), timelineRec.InstrumentID, timelineRec.ExchangeID);
            // Relies on the instrument parsed just above, and replaces the points of the previous
            // time-line answer.
            fillList(timelineRec, timeline, points, pointPtrs,
                     [](const pb::ZavuTimeLineField &src, DorvaneTimeLineField &p) {
                         p.LastPrice = src.lastprice();
                         p.VolumeChange = src.volumechange();
                         p.OpenInterest = src.openinterest();
                         p.AvgPrice = src.avgprice();
                         copyUtf8(p.ActionDay, sizeof p.ActionDay, src.actionday());
                         copyUtf8(p.UpdateTime, sizeof p.UpdateTime, src.updatetime());
                         p.Volume = src.volume();
                     });
            have = true;
        }
    }
    sink.onRspQryTimeLine(have ? &timelineRec : nullptr, &infoRec, h.requestId, h.isLast());
}

// A push without request id or info record. The sink is called once per packet: with several
// readable depth fields only the last is delivered, and with none it gets null, which it must
// check for.
void DorvaneDecoder::Impl::handleDepth(DorvanePacketSink &sink)
{
    bool have = false;
    for (const FieldRef &f : fields) {
        if (f.id != FidDepthMarketData) {
            qCDebug(lcDorvane) << "unexpected" << f.id;
            continue;
        }
        if (!parse(depth, f))
            continue;
        std::memset(&depthRec, 0, sizeof depthRec);
        parseInstrument(depth.instrumentid(), depthRec.SecurityID, depthRec.ExchangeID);
        depthRec.LastPrice = depth.lastprice();
        // The name is delivered in GBK through the cache, while the day and time below go through
        // copyUtf8.
        copyName(depthRec.SecurityName, sizeof depthRec.SecurityName, depth.instrumentname());
        copyUtf8(depthRec.TradingDay, sizeof depthRec.TradingDay, depth.tradingday());
        copyUtf8(depthRec.UpdateTime, sizeof depthRec.UpdateTime, depth.updatetime());
        have = true;
    }
    sink.onRtnDepthMarket(have ? &depthRec : nullptr);
}

// The callback comes even if a body fails to parse or the packet has no fields, so it says only
// that an update packet arrived.
void DorvaneDecoder::Impl::handleUpdate(DorvanePacketSink &sink)
{
    // Parsed for validity only; the update push is not passed on.
    for (const FieldRef &f : fields) {
        switch (f.id) {
        case FidMdBase: parse(mdBase, f); break;
        case FidMdStatic: parse(mdStatic, f); break;
        case FidMdLastMatch: parse(mdLastMatch, f); break;
        case FidMdBestPrice: parse(mdBestPrice, f); break;
        case FidMdUpdateTime: parse(mdUpdateTime, f); break;
        default: qCDebug(lcDorvane) << "unexpected" << f.id; break;
        }
    }
    sink.onRtnMarketDataUpdate();
}

DorvaneDecoder::DorvaneDecoder() : d(new Impl) {}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
DorvaneDecoder::~DorvaneDecoder() = default;

// Meant to be called in a loop: remove consumed bytes after Consumed, wait for more data after
// NeedMore, and stop after Broken. With a 100-byte packet and 60 bytes present, it returns
// NeedMore and consumed stays 0; with 250 present, consumed is 100 and 150 bytes remain for the
// next calls.
DorvaneDecoder::Status DorvaneDecoder::decodeOne(const char *data, size_t size, size_t &consumed,
                                                 DorvanePacketSink &sink)
{
    consumed = 0;
    const uint32_t total = peekTotalLength(data, size);
    if (total == 0 || size < total)
        return Status::NeedMore;
    // Set before the checks below, so a dropped packet is still skipped and the loop moves on to
    // the next one.
    consumed = total;

    // Tested before the header size, because a packet of another type may be shorter than our
    // header and can simply be skipped. The cast matters where char is signed: a byte of 0x80 or
    // more would compare as negative.
    if (uint8_t(data[0]) != PacketType) {
        qCDebug(lcDorvane) << "package ftd_type is Invalid";
        return Status::Consumed;
    }
    // A packet of our type shorter than its own header: the byte stream is
    // out of step and nothing after this point can be trusted.
    if (total < uint32_t(HeaderSize)) {
        qCDebug(lcDorvane) << "package shorter than its header:" << total;
        return Status::Broken;
    }
    // The whole header is present here, since size is at least total and total at least
    // HeaderSize.
    const PacketHeader h = readHeader(data);
    switch (h.transactionId) {
    case TidRspUserLogin:
    case TidRspSubscribe:
    case TidRspUnSubscribe:
    case TidRspQryKData:
    case TidRspQryTimeLine:
    case TidRtnDepthMarket:
    case TidRtnMarketDataUpdate:
        break;
    default:
        qCDebug(lcDorvane) << "package transactionID is Invalid";
        return Status::Consumed;
    }

    // Bound every field by the packet before any body is parsed.
    d->fields.clear();
    size_t off = HeaderSize;
    // Nothing is reserved from fieldCount, which comes from the wire; an exaggerated count ends at
    // the bounds checks. Bytes left after the last counted field are ignored.
    for (uint32_t i = 0; i < h.fieldCount; ++i) {
        if (off + FieldHeaderSize > total) {
            qCDebug(lcDorvane) << "package fields run past its end, dropped";
            return Status::Consumed;
        }
        const uint16_t id = readU16(data + off);
        const uint16_t len = readU16(data + off + 2);
        // The length covers the body without its field header. If 10 bytes remain after that
        // header and len is 12, the whole packet is dropped, including fields already listed, and
        // the sink is not called.
        if (off + FieldHeaderSize + len > total) {
            qCDebug(lcDorvane) << "package fields run past its end, dropped";
            return Status::Consumed;
        }
        d->fields.push_back(FieldRef{id, data + off + FieldHeaderSize, int(len)});
        off += FieldHeaderSize + len;
    }
    // The sink runs inside this call. Calling decodeOne on the same decoder from a callback would
    // overwrite the records that callback is reading. The result is Consumed even if bodies failed
    // to parse, as the framing is still intact.
    d->handle(h, sink);
    return Status::Consumed;
}

} // namespace DORVANEMDAPI
