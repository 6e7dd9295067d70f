/*
 * Turns rows of the data file's "reference" section into MIRUKPL records. A caller names an array
 * and a record type in referenceBodies, which fetches the rows through referenceRows and fills one
 * record per row with the fromJson overload for that type. The overloads share small helpers for
 * the fields that several records have in common, and fall back to a default when a key is
 * missing. Nothing is cached here: each call asks Core for the section again, and some records
 * also take the trading day from Core.
 */
#pragma once
// Reference data of the data file ("reference" section) as platform records.

#include "KplSimCore.h"
#include "KplSimText.h"
#include "MiruKplRecords.h"

#include <QJsonArray>
#include <QJsonObject>

#include <vector>

namespace kplsim {

// A missing name or a value that is not an array gives an empty vector. An element that is not an
// object becomes an empty object, so it still yields a record made of defaults.
inline std::vector<QJsonObject> referenceRows(const char* name)
{
    std::vector<QJsonObject> out;
    for (const QJsonValue& v : Core::instance().dataSection("reference").value(name).toArray())
        out.push_back(v.toObject());
    return out;
}

// Takes the first character only, so "12" gives '1'. A JSON number such as 2 is not a string and
// gives def, so codes must be quoted in the data.
inline char refChar(const QJsonObject& o, const char* key, char def)
{
    const QString s = o.value(key).toString();
    return s.isEmpty() ? def : s.at(0).toLatin1();
}

inline std::string refText(const QJsonObject& o, const char* key)
{
    return toGbk(o.value(key).toString());
}

// Exchange, code and name, which every issue record starts with.
template <class Body>
void refKey(const QJsonObject& o, Body& b)
{
    b.ExchangeID = refChar(o, "ex", '1');
    put(b.SecurityID, refText(o, "id"));
    put(b.SecurityName, refText(o, "name"));
}

// Order size limits; the defaults differ by kind of issue.
template <class Body>
void refVolumes(const QJsonObject& o, Body& b, int minDef, int maxDef, int unitDef)
{
    // toInt falls back to the default for a missing key, a quoted number or a fraction, so "500"
    // in quotes counts as absent.
    b.MinVolume = o.value("min").toInt(minDef);
    b.MaxVolume = o.value("max").toInt(maxDef);
    b.VolumeUnit = o.value("unit").toInt(unitDef);
}

// Dates are copied as written; the word "today" has no special meaning here, unlike in the IPO
// record's date.
template <class Body>
void refPeriod(const QJsonObject& o, Body& b)
{
    put(b.BeginDate, refText(o, "begin"));
    put(b.EndDate, refText(o, "end"));
}

inline void fromJson(const QJsonObject& o, MIRUKPL::IPOInfoBody& b)
{
    refKey(o, b);
    put(b.UnderlyingSecurityID, refText(o, "underlying"));
    put(b.UnderlyingSecurityName, refText(o, "underlyingName"));
    b.ProductID = refChar(o, "product", '1');
    b.SecurityType = refChar(o, "type", 'a');
    b.IssueMode = refChar(o, "issueMode", '0');
    b.CurrencyID = '1';
    refVolumes(o, b, 500, 10000, 500);
    b.Price = o.value("price").toDouble();
    // Price must be set before its bounds, which default to it: a price of 12.5 alone gives the
    // range 12.5 to 12.5.
    b.MinPrice = o.value("minPrice").toDouble(b.Price);
    b.MaxPrice = o.value("maxPrice").toDouble(b.Price);
    // "today" (or no date) is an issue of the trading day.
    const std::string date = refText(o, "date");
    put(b.IssueDate, date.empty() || date == "today" ? Core::instance().tradingDay() : date);
    b.SecurityStatus = o.value("status").toInt(0);
}

inline void fromJson(const QJsonObject& o, MIRUKPL::RationalInfoBody& b)
{
    refKey(o, b);
    put(b.UnderlyingSecurityID, refText(o, "underlying"));
    put(b.UnderlyingSecurityName, refText(o, "underlyingName"));
    b.ProductID = refChar(o, "product", '1');
    b.SecurityType = refChar(o, "type", 'a');
    b.Price = o.value("price").toDouble();
    refVolumes(o, b, 1, 100000, 1);
    refPeriod(o, b);
}

inline void fromJson(const QJsonObject& o, MIRUKPL::BondConversionInfoBody& b)
{
    refKey(o, b);
    put(b.UnderlyingSecurityID, refText(o, "underlying"));
    put(b.BondSecurityID, refText(o, "bond"));
    b.ConvertPrice = o.value("price").toDouble();
    refVolumes(o, b, 10, 1000000, 10);
    refPeriod(o, b);
}

inline void fromJson(const QJsonObject& o, MIRUKPL::BondPutbackInfoBody& b)
{
    refKey(o, b);
    put(b.BondSecurityID, refText(o, "bond"));
    b.PutbackPrice = o.value("price").toDouble(100);
    refVolumes(o, b, 10, 1000000, 10);
    refPeriod(o, b);
    put(b.CancelBeginDate, refText(o, "cancelBegin"));
    put(b.CancelEndDate, refText(o, "cancelEnd"));
}

inline void fromJson(const QJsonObject& o, MIRUKPL::ETFFileBody& b)
{
    put(b.TradingDay, Core::instance().tradingDay());
    b.ExchangeID = refChar(o, "ex", '1');
    // Here "id" is the fund itself; in a basket row the fund is "etf" and "id" is the component.
    put(b.ETFSecurityID, refText(o, "id"));
    put(b.ETFSecurityName, refText(o, "name"));
    put(b.ETFCreRedSecurityID, refText(o, "creRedId"));
    b.CreationRedemptionUnit = o.value("unit").toInt(1000000);
    b.EstimateCashComponent = o.value("estimateCash").toDouble();
    b.MaxCashRatio = o.value("maxCashRatio").toDouble(0.5);
    // Fixed, so a row cannot change it.
    b.CreationRedemptionStatus = '1';
    b.CreRedType = refChar(o, "creRedType", '0');
    b.NAVperCU = o.value("navPerCU").toDouble();
    b.NAV = o.value("nav").toDouble();
    b.CashComponent = o.value("cash").toDouble();
}

inline void fromJson(const QJsonObject& o, MIRUKPL::ETFBasketBody& b)
{
    put(b.TradingDay, Core::instance().tradingDay());
    b.ExchangeID = refChar(o, "ex", '1');
    put(b.ETFSecurityID, refText(o, "etf"));
    put(b.SecurityID, refText(o, "id"));
    put(b.SecurityName, refText(o, "name"));
    // The defaults chain, so this order matters: "ex" of "2" alone sets all three codes to '2',
    // while adding "secEx" of "1" makes this and MarketID '1'.
    b.SecurityExchangeID = refChar(o, "secEx", b.ExchangeID);
    b.MarketID = refChar(o, "market", b.SecurityExchangeID);
    b.Volume = o.value("volume").toInt();
    b.ETFCurrenceReplaceStatus = refChar(o, "replace", '1');
    // An explicit 0 stays 0; only a missing or non-numeric premium becomes 0.1.
    b.Premium = o.value("premium").toDouble(0.1);
    b.CreationReplaceAmount = o.value("creationAmount").toDouble();
    b.RedemptionReplaceAmount = o.value("redemptionAmount").toDouble();
    b.CreRedType = refChar(o, "creRedType", '0');
}

inline void fromJson(const QJsonObject& o, MIRUKPL::ImcParamsBody& b)
{
    b.MarketID = refChar(o, "market", '9');
    // Needs a number: true or false is not one and gives 1, so closing takes 0.
    b.OpenFlag = o.value("open").toInt(1);
    b.ThresholdAmount = o.value("threshold").toDouble();
    b.PosAmt = o.value("posAmt").toDouble();
    b.AmountStatus = o.value("status").toInt(1);
}

inline void fromJson(const QJsonObject& o, MIRUKPL::ImcExchangeRateBody& b)
{
    b.FromCurrencyID = refChar(o, "from", '2');
    b.ToCurrencyID = refChar(o, "to", '1');
    b.BidRate = o.value("bid").toDouble();
    b.OfferRate = o.value("offer").toDouble();
    // Not derived from the other two: bid 0.90 and offer 0.92 without "mid" give 0, not 0.91.
    b.MidPointRate = o.value("mid").toDouble();
    b.MarketID = refChar(o, "market", '9');
}

inline void fromJson(const QJsonObject& o, MIRUKPL::HKPriceTickInfoBody& b)
{
    b.ProductID = refChar(o, "product", 'k');
    b.PriceTickGroupID = refChar(o, "group", '0');
    b.MarketID = refChar(o, "market", '9');
    b.PriceTickID = o.value("tickId").toInt();
    b.PriceLower = o.value("lower").toDouble();
    b.PriceUpper = o.value("upper").toDouble();
    b.PriceTick = o.value("tick").toDouble();
}

inline void fromJson(const QJsonObject& o, MIRUKPL::TenderInfoBody& b)
{
    refKey(o, b);
    put(b.UnderlyingSecurityID, refText(o, "underlying"));
    put(b.PurchaserID, refText(o, "purchaser"));
    put(b.TenderName, refText(o, "tender"));
    b.Price = o.value("price").toDouble();
    refPeriod(o, b);
}

// Body cannot be deduced and must be named by the caller. Nothing ties it to the array name, so a
// mismatched pair still compiles and mostly yields defaults. Records keep the order of the rows.
template <class Body>
std::vector<Body> referenceBodies(const char* name)
{
    std::vector<Body> out;
    for (const QJsonObject& o : referenceRows(name)) {
        // The braces value-initialise the record, so fields its fromJson leaves alone do not hold
        // leftover memory.
        Body b{};
        fromJson(o, b);
        out.push_back(b);
    }
    return out;
}

} // namespace kplsim
