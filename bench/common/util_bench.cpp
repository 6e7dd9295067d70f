/*
 * Times the Util code-to-text functions and key builders under Google Benchmark. Each parse
 * function runs twice over the same string of codes: called directly, and replaced by a QHash
 * filled beforehand from that function's own results. The key benchmarks build their strings
 * afresh on each pass, beside a version made by plain QString concatenation.
 */
#include "common/Util.h"

#include <QHash>

#include <cstring>

#include <benchmark/benchmark.h>

using namespace LOZ_SC_Space;

namespace {

// A cycle of codes as a table model would meet them.
const char kStatusCodes[] = "#01234567x";
const char kDirectionCodes[] = "0123ijklvwZ";
const char kSecurityTypeCodes[] = "abBIQ*[yp~?";

// The plain alternative: a hash from code to text, looked up per cell.
QHash<char, QString> plainHash(const char *codes, QString (*fn)(ApiType, char))
{
    // Filled by calling fn once per character up to the terminator, so lookups return the text fn
    // gave for ApiType_Stock.
    QHash<char, QString> h;
    for (const char *p = codes; *p; ++p)
        h.insert(*p, fn(ApiType_Stock, *p));
    return h;
}

void BM_Table(benchmark::State &state, const char *codes, QString (*fn)(ApiType, char))
{
    // The string must not be empty: with n at 0 the wrap test below would never match and i would
    // run past the end.
    const size_t n = std::strlen(codes);
    size_t i = 0;
    for (auto _ : state) {
        QString s = fn(ApiType_Stock, codes[i]);
        benchmark::DoNotOptimize(s);
        // For the ten status codes i goes 0 to 9, then back to 0, without a division in the timed
        // loop.
        if (++i == n)
            i = 0;
    }
}

void BM_PlainHash(benchmark::State &state, const char *codes, QString (*fn)(ApiType, char))
{
    // Built before the loop, so filling the hash is not timed.
    const QHash<char, QString> h = plainHash(codes, fn);
    // Not returned here, since every code looked up was also inserted; value() still needs a
    // default to be passed.
    const QString fallback = QStringLiteral("-");
    const size_t n = std::strlen(codes);
    size_t i = 0;
    for (auto _ : state) {
        QString s = h.value(codes[i], fallback);
        benchmark::DoNotOptimize(s);
        if (++i == n)
            i = 0;
    }
}

void BM_SecurityKey(benchmark::State &state)
{
    const char *ids[] = {"600000", "000001", "00700", "830799", "510300"};
    // Paired with ids by index; a change in length must be made in both arrays and in the modulo
    // below.
    const char ex[] = {'1', '2', '3', '4', '1'};
    size_t i = 0;
    for (auto _ : state) {
        QString k = Util::GetSecurityKey(ids[i], ex[i]);
        benchmark::DoNotOptimize(k);
        i = (i + 1) % 5;
    }
}

void BM_PositionKey(benchmark::State &state)
{
    for (auto _ : state) {
        QString k = Util::GetPositionKey("600000", '1', "A123456789");
        benchmark::DoNotOptimize(k);
    }
}

void BM_TradeKey(benchmark::State &state)
{
    for (auto _ : state) {
        QString k = Util::GetTradeKey("T0000012345", "O0000067890");
        benchmark::DoNotOptimize(k);
    }
}

// The obvious way of building the same key, for comparison.
void BM_SecurityKeyNaive(benchmark::State &state)
{
    for (auto _ : state) {
        QString k = QString::fromUtf8("600000") + QString("_") + QString(QChar('1'));
        benchmark::DoNotOptimize(k);
    }
}

} // namespace

// The second argument becomes part of the reported name, as in BM_Table/ParseOrderStatus. Keep the
// code string the same within each pair, or the two timings cover different lookups.
BENCHMARK_CAPTURE(BM_Table, ParseOrderStatus, kStatusCodes, &Util::ParseOrderStatus);
BENCHMARK_CAPTURE(BM_PlainHash, OrderStatusQHash, kStatusCodes, &Util::ParseOrderStatus);
BENCHMARK_CAPTURE(BM_Table, ParseDirection, kDirectionCodes, &Util::ParseDirection);
BENCHMARK_CAPTURE(BM_PlainHash, DirectionQHash, kDirectionCodes, &Util::ParseDirection);
BENCHMARK_CAPTURE(BM_Table, ParseSecurityType, kSecurityTypeCodes, &Util::ParseSecurityType);
BENCHMARK_CAPTURE(BM_PlainHash, SecurityTypeQHash, kSecurityTypeCodes, &Util::ParseSecurityType);
BENCHMARK(BM_SecurityKey);
BENCHMARK(BM_SecurityKeyNaive);
BENCHMARK(BM_PositionKey);
BENCHMARK(BM_TradeKey);

BENCHMARK_MAIN();
