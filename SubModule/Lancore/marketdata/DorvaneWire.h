#pragma once
// Bytes on the wire of the market-data service: a 26-byte big-endian packet
// header, then fields of (id, length, protobuf body). Also the small text
// conversions every record crosses.
#include "common/LancoreExport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace DORVANEMDAPI {
namespace DorvaneWire {

constexpr int HeaderSize = 26;
constexpr int FieldHeaderSize = 4;
// Content length is 16 bits and excludes the first 4 bytes.
constexpr int MaxPacketSize = 0xFFFF + 4;
// Requests are built in a buffer of this many usable bytes.
constexpr int RequestBufferSize = 4227;
constexpr int MaxRequestBody = RequestBufferSize - HeaderSize - FieldHeaderSize;
constexpr uint8_t PacketType = 0x04;
constexpr int HeartbeatSize = 4;

enum TransactionId : uint32_t {
    TidReqUserLogin = 0x3000,
    TidRspUserLogin = 0x3001,
    TidSubscribe = 0x4401,
    TidRspSubscribe = 0x4402,
    TidUnSubscribe = 0x4403,
    TidRspUnSubscribe = 0x4404,
    TidReqQryKData = 0x5001,
    TidReqQryKDataByCount = 0x5002,
    TidRspQryKData = 0x5003,
    TidReqQryTimeLine = 0x5004,
    TidRspQryTimeLine = 0x5005,
    TidRtnDepthMarket = 0xF101,
    TidRtnMarketDataUpdate = 0xF103,
};

enum FieldId : uint16_t {
    FidRspInfo = 0x0000,
    FidDepthMarketData = 0x0012,
    FidReqUserLogin = 0x1002,
    FidRspUserLogin = 0x1003,
    FidMdBase = 0x2431,
    FidMdStatic = 0x2432,
    FidMdLastMatch = 0x2433,
    FidMdBestPrice = 0x2434,
    FidMdUpdateTime = 0x2439,
    FidSpecificInstrument = 0x2441,
    FidReqQryKData = 0x5001,
    FidReqQryKDataByCount = 0x5002,
    FidRspQryKData = 0x5003,
    FidReqQryTimeLine = 0x5004,
    FidRspQryTimeLine = 0x5005,
};

struct PacketHeader
{
    uint8_t type = 0;
    uint32_t totalLength = 0; // content length + 4
    char chain = 0;
    uint32_t transactionId = 0;
    uint32_t sequenceNo = 0;
    uint16_t fieldCount = 0;
    uint16_t fieldAreaLength = 0;
    uint32_t requestId = 0;

    // 'F' and 'C' announce more packets of the same answer.
    bool isLast() const { return chain != 'F' && chain != 'C'; }
};

inline uint16_t readU16(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return static_cast<uint16_t>((u[0] << 8) | u[1]);
}

inline uint32_t readU32(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return (uint32_t(u[0]) << 24) | (uint32_t(u[1]) << 16) | (uint32_t(u[2]) << 8) | uint32_t(u[3]);
}

// Total length of the packet at the front of data, or 0 while fewer than 4
// bytes are there.
inline uint32_t peekTotalLength(const char *data, size_t size)
{
    return size < 4 ? 0 : uint32_t(readU16(data + 2)) + 4;
}

// Reads the fixed header; data must hold at least HeaderSize bytes.
LANCORE_EXPORT PacketHeader readHeader(const char *data);

// One request packet into out (zero-filled behind the body). Returns the
// packet length, or -1 when the body does not fit in outSize.
LANCORE_EXPORT int encodeRequest(char *out, int outSize, uint32_t transactionId, uint16_t fieldId,
                                 const char *body, int bodyLen, uint32_t requestId);

// Any packet, appended to out: the service side and tests use it.
// Returns false (out unchanged) when the packet would exceed MaxPacketSize.
LANCORE_EXPORT bool appendPacket(std::string &out, uint32_t transactionId, uint32_t requestId, char chain,
                                 const std::vector<std::pair<uint16_t, std::string>> &fields);

// Instrument text of a record: code "." suffix, or empty when the code has
// fewer than 4 characters or the exchange is not '1'..'4'.
LANCORE_EXPORT std::string instrumentText(const char *code, size_t codeCapacity, char exchange);

// Record from an instrument text: code (cut to 15) and exchange character.
// id must have room for 16 bytes.
LANCORE_EXPORT void parseInstrument(const std::string &text, char *id, char &exchange);

// Period codes '0'..'5' to and from the wire numbers; others give 0.
LANCORE_EXPORT int32_t kTypeToWire(char code);
LANCORE_EXPORT char kTypeFromWire(int32_t value);

// Copies text into dst[dstSize] with a NUL, cut to dstSize-1 bytes at a
// UTF-8 character boundary.
LANCORE_EXPORT void copyUtf8(char *dst, size_t dstSize, const char *src, size_t srcLen);
inline void copyUtf8(char *dst, size_t dstSize, const std::string &src)
{
    copyUtf8(dst, dstSize, src.data(), src.size());
}

// Converts UTF-8 text to GBK and copies it into dst[dstSize], cut at a GBK
// character boundary.
LANCORE_EXPORT void copyUtf8AsGbk(char *dst, size_t dstSize, const std::string &src);

// Longest prefix of GBK bytes, at most maxBytes, that ends on a character boundary.
LANCORE_EXPORT size_t gbkPrefixLength(const char *src, size_t srcLen, size_t maxBytes);

} // namespace DorvaneWire
} // namespace DORVANEMDAPI
