/*
 * Builds a security record from a depth quote and stores it under whichever of the Shanghai and
 * Shenzhen keys is still free. addHKConnectSecurities first has isUsableHKConnectQuote judge the
 * quote, then looks up both keys, and only then fills one record with recordOf and inserts it
 * under the write lock.
 */
#include "marketdata/HKConnectSecurity.h"

#include "account/UserData.h"
#include "common/Util.h"
#include "marketdata/DorvaneMDStruct.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace LOZ_SC_Space {

namespace {

using SecurityRecord = MIRUSTOCKAPI::CMIRUMkplSecurityField;

// The platform's integer at the end of the record, which the completion
// sets to 1; its meaning is the platform's.
constexpr size_t FinalIntegerOffset = 424;
// The write at offset 424 covers bytes 424 to 427, so the record must have at least 428 bytes.
static_assert(sizeof(SecurityRecord) >= FinalIntegerOffset + sizeof(int32_t), "security record layout");

// Writes no NUL itself, so dst must be zeroed beforehand. A text of 30 characters going into a
// 16-byte dst copies 15 and leaves the last zero standing.
template <size_t N, size_t M>
void copyText(char (&dst)[N], const char (&src)[M], size_t maxBytes)
{
    const size_t n = strnlen(src, M < maxBytes ? M : maxBytes);
    std::memcpy(dst, src, n < N ? n : N - 1);
}

SecurityRecord recordOf(const DORVANEMDAPI::DorvaneDepthMarketField &q)
{
    SecurityRecord r;
    std::memset(static_cast<void *>(&r), 0, sizeof r);
    copyText(r.SecurityClass, q.TradingDay, 8);   // the trading day lies at the record's start
    copyText(r.SecurityID, q.SecurityID, 30);
    copyText(r.SecurityName, q.SecurityName, 80);
    copyText(r.ShortSecurityName, q.SecurityName, 80);
    r.PreClosePrice = q.LastPrice;
    const int32_t one = 1;
    std::memcpy(reinterpret_cast<char *>(&r) + FinalIntegerOffset, &one, sizeof one);
    return r;
}

} // namespace

// The id 00700 passes, 600000 fails with its six characters and 0070A fails on its letter. NaN and
// infinity are rejected before the price check sees them.
bool isUsableHKConnectQuote(const DORVANEMDAPI::DorvaneDepthMarketField &quote)
{
    const size_t n = strnlen(quote.SecurityID, sizeof quote.SecurityID);
    if (n != 5)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (quote.SecurityID[i] < '0' || quote.SecurityID[i] > '9')
            return false;
    return std::isfinite(quote.LastPrice) && Util::JudgeEffectivePrice(quote.LastPrice);
}

int addHKConnectSecurities(UserData *store, const DORVANEMDAPI::DorvaneDepthMarketField &quote)
{
    if (!store || !isUsableHKConnectQuote(quote))
        return 0;
    // static_cast checks nothing at run time, so the store must really hold a StockSecurityMap.
    auto *map = static_cast<StockSecurityMap *>(store->vGetSecurityMap());
    if (!map)
        return 0;
    const QString sh = Util::GetSecurityKey(quote.SecurityID, '1');
    const QString sz = Util::GetSecurityKey(quote.SecurityID, '2');
    const bool needSH = !map->contains(sh);
    const bool needSZ = !map->contains(sz);
    if (!needSH && !needSZ)
        return 0;
    SecurityRecord r = recordOf(quote);
    UserData::StoreWriteLock lock(store, StoreLock::Securities);
    int added = 0;
    if (needSH) {
        // Both inserts use the same record; only these two characters differ: exchange 1 goes with
        // market 9, exchange 2 with market 8.
        r.ExchangeID = '1';
        r.MarketID = '9';
        map->insert(sh, r);
        ++added;
    }
    if (needSZ) {
        r.ExchangeID = '2';
        r.MarketID = '8';
        map->insert(sz, r);
        ++added;
    }
    return added;
}

} // namespace LOZ_SC_Space
