/*
 * Builds and reads the packets of the market-data service and converts the values inside them
 * between the client's records and their wire form. A packet is a fixed header followed by fields,
 * each with an id, a length and a body. encodeRequest writes a packet with one field into the
 * caller's buffer, appendPacket adds one with a list of fields to a string, and both rely on
 * putHeader. The text helpers cut on character boundaries, so a shortened text stays readable.
 */
#include "marketdata/DorvaneWire.h"

#include <QString>
#include <QTextCodec>

#include <cstring>

namespace DORVANEMDAPI {
namespace DorvaneWire {

namespace {

// Numbers go out with the high byte first, whatever the machine's own order: 0x1234 becomes 0x12,
// 0x34.
void putU16(char *p, uint16_t v)
{
    p[0] = char(v >> 8);
    p[1] = char(v);
}

void putU32(char *p, uint32_t v)
{
    p[0] = char(v >> 24);
    p[1] = char(v >> 16);
    p[2] = char(v >> 8);
    p[3] = char(v);
}

// The fixed request values of bytes 0..9 and 14..21, chain and lengths set by the caller.
void putHeader(char *p, uint32_t totalLength, char chain, uint32_t transactionId, uint16_t fieldCount,
               uint16_t fieldAreaLength, uint32_t requestId)
{
    p[0] = char(PacketType);
    p[1] = 0x00;
    // The length on the wire leaves out the packet's first 4 bytes: a packet of 100 bytes carries
    // 96, and readHeader adds the 4 back.
    putU16(p + 2, uint16_t(totalLength - 4));
    p[4] = 0x01;
    p[5] = 0x00;
    p[6] = 0x0E;
    p[7] = chain;
    putU16(p + 8, 0);
    putU32(p + 10, transactionId);
    putU32(p + 14, 0);
    putU16(p + 18, fieldCount);
    putU16(p + 20, fieldAreaLength);
    putU32(p + 22, requestId);
}

// Looked up on first use and then kept; null if Qt has no such codec, so callers must check.
QTextCodec *gbkCodec()
{
    static QTextCodec *codec = QTextCodec::codecForName("GBK");
    return codec;
}

} // namespace

// Reads up to byte 25 without a check, so the caller must already hold a whole header. The length
// is widened before 4 is added: 0xFFFF gives 65539 and does not wrap.
PacketHeader readHeader(const char *data)
{
    PacketHeader h;
    h.type = uint8_t(data[0]);
    h.totalLength = uint32_t(readU16(data + 2)) + 4;
    h.chain = data[7];
    h.transactionId = readU32(data + 10);
    h.sequenceNo = readU32(data + 14);
    h.fieldCount = readU16(data + 18);
    h.fieldAreaLength = readU16(data + 20);
    h.requestId = readU32(data + 22);
    return h;
}

// Returns the packet's full length, or -1 before anything is written to out. The body may be null
// when its length is 0.
int encodeRequest(char *out, int outSize, uint32_t transactionId, uint16_t fieldId, const char *body,
                  int bodyLen, uint32_t requestId)
{
    const int total = HeaderSize + FieldHeaderSize + bodyLen;
    if (bodyLen < 0 || bodyLen > MaxRequestBody || total > outSize)
        return -1;
    std::memset(out, 0, size_t(outSize));
    putHeader(out, uint32_t(total), 'L', transactionId, 1, uint16_t(bodyLen + FieldHeaderSize), requestId);
    putU16(out + HeaderSize, fieldId);
    putU16(out + HeaderSize + 2, uint16_t(bodyLen));
    if (bodyLen > 0)
        std::memcpy(out + HeaderSize + FieldHeaderSize, body, size_t(bodyLen));
    return total;
}

// Both size checks come before out is touched, so on false it still holds just what it held
// before.
bool appendPacket(std::string &out, uint32_t transactionId, uint32_t requestId, char chain,
                  const std::vector<std::pair<uint16_t, std::string>> &fields)
{
    size_t area = 0;
    for (const auto &f : fields) {
        if (f.second.size() > 0xFFFF)
            return false;
        area += FieldHeaderSize + f.second.size();
    }
    const size_t total = HeaderSize + area;
    if (total > size_t(MaxPacketSize) || fields.size() > 0xFFFF)
        return false;
    const size_t start = out.size();
    out.resize(start + total);
    // Taken after the resize, which may move the string's storage.
    char *p = &out[start];
    putHeader(p, uint32_t(total), chain, transactionId, uint16_t(fields.size()), uint16_t(area & 0xFFFF),
              requestId);
    p += HeaderSize;
    for (const auto &f : fields) {
        putU16(p, f.first);
        putU16(p + 2, uint16_t(f.second.size()));
        if (!f.second.empty())
            std::memcpy(p + 4, f.second.data(), f.second.size());
        p += FieldHeaderSize + f.second.size();
    }
    return true;
}

// Code "600000" with exchange '1' gives "600000.SH". A code shorter than 4 characters or an
// unknown exchange gives an empty text.
std::string instrumentText(const char *code, size_t codeCapacity, char exchange)
{
    const size_t n = code ? strnlen(code, codeCapacity) : 0;
    const char *suffix = nullptr;
    switch (exchange) {
    case '1': suffix = "SH"; break;
    case '2': suffix = "SZ"; break;
    case '3': suffix = "HK"; break;
    case '4': suffix = "BJ"; break;
    default: break;
    }
    if (n < 4 || !suffix)
        return std::string();
    std::string text(code, n);
    text += '.';
    text += suffix;
    return text;
}

// The reverse of instrumentText, splitting at the first dot; id must have room for 16 bytes.
// Without a dot both results stay empty, and with an unknown suffix the code is kept while
// exchange stays 0.
void parseInstrument(const std::string &text, char *id, char &exchange)
{
    std::memset(id, 0, 16);
    exchange = 0;
    const size_t dot = text.find('.');
    if (dot == std::string::npos)
        return;
    copyUtf8(id, 16, text.data(), dot);
    if (text.size() - dot - 1 != 2)
        return;
    const char a = text[dot + 1];
    const char b = text[dot + 2];
    if (a == 'S' && b == 'H')
        exchange = '1';
    else if (a == 'S' && b == 'Z')
        exchange = '2';
    else if (a == 'B' && b == 'J')
        exchange = '4';
    else if (a == 'H' && b == 'K')
        exchange = '3';
}

// Must stay the mirror of kTypeFromWire: '0' is 19, and '1' to '5' are 10 to 14. Both return 0 for
// a value they do not know.
int32_t kTypeToWire(char code)
{
    switch (code) {
    case '0': return 19;
    case '1': return 10;
    case '2': return 11;
    case '3': return 12;
    case '4': return 13;
    case '5': return 14;
    default: return 0;
    }
}

char kTypeFromWire(int32_t value)
{
    switch (value) {
    case 19: return '0';
    case 10: return '1';
    case 11: return '2';
    case 12: return '3';
    case 13: return '4';
    case 14: return '5';
    default: return 0;
    }
}

// Fills the rest of dst with zeros. With dstSize 4 and the bytes 'a', 'b', E4 BD A0, n starts at
// 3; src[3] is a continuation byte, so n falls to 2 and just "ab" is copied.
void copyUtf8(char *dst, size_t dstSize, const char *src, size_t srcLen)
{
    if (dstSize == 0)
        return;
    size_t n = srcLen;
    if (n > dstSize - 1) {
        n = dstSize - 1;
        // Back off over continuation bytes so the cut never splits a character.
        while (n > 0 && (static_cast<unsigned char>(src[n]) & 0xC0) == 0x80)
            --n;
    }
    if (n > 0)
        std::memcpy(dst, src, n);
    std::memset(dst + n, 0, dstSize - n);
}

// Counts whole characters from the start, since a GBK trail byte cannot be recognised by looking
// back from the cut. For D6 D0 CE C4 and a limit of 3 the result is 2: the second character would
// end at 4.
size_t gbkPrefixLength(const char *src, size_t srcLen, size_t maxBytes)
{
    const auto *u = reinterpret_cast<const unsigned char *>(src);
    size_t i = 0;
    while (i < srcLen) {
        size_t step = 1;
        if (u[i] >= 0x81 && u[i] <= 0xFE) {
            // Two-byte characters, or the four-byte form whose second byte is a digit.
            step = (i + 1 < srcLen && u[i + 1] >= 0x30 && u[i + 1] <= 0x39) ? 4 : 2;
        }
        if (i + step > maxBytes || i + step > srcLen)
            break;
        i += step;
    }
    return i;
}

void copyUtf8AsGbk(char *dst, size_t dstSize, const std::string &src)
{
    if (dstSize == 0)
        return;
    bool ascii = true;
    for (char c : src) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    // ASCII bytes are the same in both encodings, so the conversion can be skipped.
    if (ascii) {
        copyUtf8(dst, dstSize, src);
        return;
    }
    const QByteArray gbk = gbkCodec() ? gbkCodec()->fromUnicode(QString::fromUtf8(src.data(), int(src.size())))
                                      : QByteArray(src.data(), int(src.size()));
    const size_t n = gbkPrefixLength(gbk.constData(), size_t(gbk.size()), dstSize - 1);
    if (n > 0)
        std::memcpy(dst, gbk.constData(), n);
    std::memset(dst + n, 0, dstSize - n);
}

} // namespace DorvaneWire
} // namespace DORVANEMDAPI
