// The market file a logged-in session keeps: every number reads back as the
// double it was, and a folder is written when the market moved or it does
// not hold the market yet, never again for nothing.
#include "KplSimMarketDay.h"
#include "trader_test_support.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

using namespace tradertest;

namespace {

namespace marketday = kplsim::marketday;

std::string numberText(double v)
{
    std::string out;
    marketday::appendNumber(out, v);
    return out;
}

// The number as the market file's reader takes it back.
double readBack(const std::string& text)
{
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString("[" + text + "]"));
    EXPECT_TRUE(doc.isArray()) << text;
    return doc.array().at(0).toDouble(std::nan(""));
}

bool sameDouble(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(MarketFile, EveryNumberReadsBackAsTheSameDouble)
{
    // Prices and amounts as the counter makes them are plain decimals.
    const struct {
        double value;
        const char* text;
    } plain[] = {
        {10.5, "10.5"},      {0.001, "0.001"},          {12.34, "12.34"},   {100, "100"},
        {-3.25, "-3.25"},    {0.0001, "0.0001"},        {2.7501, "2.7501"}, {123456789.0123, "123456789.0123"},
        {0, "0"},            {-0.0, "0"},               {899999999999.5, "899999999999.5"},
        {std::numeric_limits<double>::infinity(), "0"}, {std::nan(""), "0"},
    };
    for (const auto& c : plain)
        EXPECT_EQ(c.text, numberText(c.value)) << c.value;

    std::vector<double> values = {1e15, 0.1 + 0.2,  1e-7,    5e-324, 1.7976931348623157e308, 9e11 - 0.0001, 9e11,
                                  899999999999.9999, 4503599627370496.5, 9007199254740993.0, 0.00005, 12345.678901,
                                  -987654.32109, 1234567890123.25};
    // Every tick of the prices a security can have, and sums of them.
    for (int cents = 1; cents <= 200000; ++cents)
        values.push_back(cents / 100.0);
    double turnover = 0;
    for (int i = 1; i <= 20000; ++i) {
        turnover += (i % 7 + 1) * 100 * ((i % 1000) / 100.0 + 1);
        values.push_back(turnover);
    }
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> exponent(-12, 16);
    for (int i = 0; i < 20000; ++i)
        values.push_back((i & 1 ? -1 : 1) * std::pow(10.0, exponent(rng)));
    for (double v : values) {
        const std::string text = numberText(v);
        ASSERT_TRUE(sameDouble(v, readBack(text))) << text << " for " << v;
    }
}

ino_t inodeOf(const std::string& path)
{
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

std::string contentOf(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

// What its reader would refuse is never written: an earlier file stays.
TEST(MarketFile, AFileLargerThanItsReaderTakesIsNotWritten)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    std::string why;
    ASSERT_TRUE(marketday::writeInFolder(folder, "f.json", "0123456789", 10, &why)) << why;
    EXPECT_FALSE(marketday::writeInFolder(folder, "f.json", "0123456789A", 10, &why));
    EXPECT_NE(std::string::npos, why.find("11 bytes")) << why;
    QFile f(dir.filePath(QStringLiteral("f.json")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray("0123456789"), f.readAll());
}

TEST(MarketFile, AFolderIsWrittenWhenTheMarketMovedOrItDoesNotHoldItYet)
{
    ASSERT_NO_FATAL_FAILURE(resetBroker());
    QTemporaryDir a, b;
    const std::string first = a.path().toStdString(), second = b.path().toStdString();
    const std::string name = "market_20270104.json";
    const std::string inFirst = first + "/" + name, inSecond = second + "/" + name;

    ASSERT_TRUE(marketday::save(first));
    const ino_t written = inodeOf(inFirst);
    ASSERT_NE(0u, written);
    EXPECT_EQ(marketday::snapshot(), contentOf(inFirst));
    ASSERT_TRUE(marketday::save(first));
    EXPECT_EQ(written, inodeOf(inFirst)) << "an unmoved market is not written again";

    ASSERT_TRUE(marketday::save(second));
    EXPECT_EQ(marketday::snapshot(), contentOf(inSecond)) << "a folder without the market gets it, moved or not";

    // Securities moved one at a time, and several at once: each save holds
    // the whole market as it is, the unmoved securities as before.
    const std::vector<std::vector<std::pair<const char*, double>>> moves = {
        {{"600100", 10.37}}, {{"600999", 8.01}, {"688100", 50.55}}, {{"600100", 10.00}}, {}};
    for (const auto& move : moves) {
        const ino_t before = inodeOf(inFirst);
        for (const auto& m : move)
            ASSERT_TRUE(kplsim::Control::setQuote(m.first, '1', m.second));
        ASSERT_TRUE(marketday::save(first));
        EXPECT_EQ(marketday::snapshot(), contentOf(inFirst)) << move.size() << " moved";
        EXPECT_EQ(move.empty(), inodeOf(inFirst) == before) << move.size() << " moved";
    }
    const QJsonObject saved = QJsonDocument::fromJson(QByteArray::fromStdString(contentOf(inFirst))).object();
    double last = 0;
    for (const QJsonValue& q : saved.value("quotes").toArray())
        if (q.toObject().value("id").toString() == QLatin1String("688100"))
            last = q.toObject().value("last").toDouble();
    EXPECT_DOUBLE_EQ(50.55, last);

    // The second folder catches up with all of it at its next save.
    ASSERT_TRUE(marketday::save(second));
    EXPECT_EQ(contentOf(inFirst), contentOf(inSecond));

    // Another load of the data is another market: written again whole.
    ASSERT_NO_FATAL_FAILURE(resetBroker());
    ASSERT_TRUE(marketday::save(first));
    EXPECT_EQ(marketday::snapshot(), contentOf(inFirst));
}

} // namespace
