/*
 * Turns one condition item into a known/met verdict plus a display text, using data the caller has
 * already fetched. evaluateCondition picks one of three evaluators by ItemKind: realTime and
 * indicator work from the input alone, while price also reads and updates the caller's
 * ConditionState, so its result depends on the sequence of quotes. requiredIndexes and
 * requiredFigures tell beforehand which data an item needs; the index keys come from the same
 * helpers the evaluation uses, so that what is requested is also what is looked up. Missing data
 * or an unrecognised comparison code gives known = false.
 */
#include "Conditions.h"

#include "EngineText.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace combo {

using MYCOMBOENGINEAPI::CCRTI_AvgVolumeLast5Days;
using MYCOMBOENGINEAPI::CCRTI_CirculationStock;
using MYCOMBOENGINEAPI::CombCondConditionField;
using MYCOMBOENGINEAPI::CompCondRealTimeIndicator;
using MYCOMBOENGINEAPI::CompCondSubIndexField;
using MIRULEV1API::CMIRUMkplMarketDataField;

namespace {

// Tolerance for floating-point noise: a value computed as 10.299999999999999 still counts as
// having reached 10.30, while a price step of 0.001 is far larger than this.
constexpr double kEps = 1e-9;

// Checked by both requiredIndexes and indicator, so an item with another period code neither
// requests data nor gets evaluated.
bool isIndicatorPeriod(char p)
{
    return p == 'B' || p == 'C' || p == 'F' || p == 'H' || p == 'I' || p == 'J';
}

// Week and month lines are never adjusted.
char adjustOf(const CombCondConditionField &c)
{
    if (c.Period == 'I' || c.Period == 'J')
        return '0';
    // Any other code falls back to '0', so that the request and the later lookup build the same
    // key.
    return c.AdjustType == '1' || c.AdjustType == '2' ? c.AdjustType : '0';
}

// Days of the moving-average line a reference code names.
int maDaysOfRef(const CombCondConditionField &c)
{
    // 'A' takes the day count from the item itself, the other codes are fixed. 0 means no line is
    // named, and requiredIndexes then requests nothing.
    switch (c.CompareRef) {
    case 'A': return c.IndexParam1;
    case 'B': return 5;
    case 'C': return 10;
    case 'D': return 20;
    case 'E': return 30;
    case 'F': return 60;
    case 'G': return 120;
    case 'H': return 180;
    default: return 0;
    }
}

// Key of a moving-average line. It serves both as the request and as the lookup key, so a change
// here affects both sides together.
CompCondSubIndexField ma(const CombCondConditionField &c, int days)
{
    CompCondSubIndexField f;
    f.Period = c.Period;
    f.AdjustType = adjustOf(c);
    f.Indicator = 'A';
    f.Param1 = days;
    return f;
}

// Key for the indicators with three parameters: 'B' is used for the MACD item and 'C' for the KDJ
// item.
CompCondSubIndexField threeParam(const CombCondConditionField &c, char indicator)
{
    CompCondSubIndexField f;
    f.Period = c.Period;
    f.AdjustType = adjustOf(c);
    f.Indicator = indicator;
    f.Param1 = c.IndexParam1;
    f.Param2 = c.IndexParam2;
    f.Param3 = c.IndexParam3;
    return f;
}

// Rejects zero, negative, NaN and infinite values, so an empty quote field is treated as missing
// instead of being compared or divided by.
bool positive(double v)
{
    return std::isfinite(v) && v > kEps;
}

// The quote field a real-time price target names.
double targetPrice(char target, const CMIRUMkplMarketDataField &q)
{
    switch (target) {
    case 'A': return q.AskPrice5;
    case 'B': return q.AskPrice4;
    case 'C': return q.AskPrice3;
    case 'D': return q.AskPrice2;
    case 'E': return q.AskPrice1;
    case 'F': return q.LastPrice;
    case 'G': return q.BidPrice1;
    case 'H': return q.BidPrice2;
    case 'I': return q.BidPrice3;
    case 'J': return q.BidPrice4;
    case 'K': return q.BidPrice5;
    // The caller tests the result with positive(), so an unknown target ends as "no quote" and not
    // as a price of 0.
    default: return 0;
    }
}

std::string targetName(char target)
{
    switch (target) {
    case 'A': return LAN_GBK("卖五价");
    case 'B': return LAN_GBK("卖四价");
    case 'C': return LAN_GBK("卖三价");
    case 'D': return LAN_GBK("卖二价");
    case 'E': return LAN_GBK("卖一价");
    case 'F': return LAN_GBK("最新价");
    case 'G': return LAN_GBK("买一价");
    case 'H': return LAN_GBK("买二价");
    case 'I': return LAN_GBK("买三价");
    case 'J': return LAN_GBK("买四价");
    case 'K': return LAN_GBK("买五价");
    default: return "-";
    }
}

// Comparison codes 'A' >, 'B' <, 'C' >=, 'D' <=.
bool compare(char code, double observed, double threshold, bool &known)
{
    // known is only ever cleared here, never set; the caller must set it to true first. The strict
    // codes need a difference above kEps, the inclusive ones forgive one below it.
    switch (code) {
    case 'A': return observed > threshold + kEps;
    case 'B': return observed < threshold - kEps;
    case 'C': return observed >= threshold - kEps;
    case 'D': return observed <= threshold + kEps;
    default: known = false; return false;
    }
}

const char *compareText(char code)
{
    switch (code) {
    case 'A': return " > ";
    case 'B': return " < ";
    case 'C': return " >= ";
    case 'D': return " <= ";
    default: return " ? ";
    }
}

// Leaves known and met false; the reason goes where the observed value would otherwise be shown.
ConditionResult unknown(const std::string &why)
{
    ConditionResult r;
    r.value = why;
    return r;
}

ConditionResult noQuote()
{
    return unknown(LAN_GBK("无行情"));
}

// Observed value and threshold must already be in the same unit, since unit is only appended to
// the text. With an unrecognised code the text is still filled, but known turns false.
ConditionResult compared(char code, double observed, double threshold, const std::string &label, int decimals,
                         const std::string &unit)
{
    ConditionResult r;
    r.known = true;
    r.met = compare(code, observed, threshold, r.known);
    r.value = label + " " + fixed(observed, decimals) + unit + compareText(code) + fixed(threshold, decimals) + unit;
    return r;
}

// Real-time rows.
ConditionResult realTime(const CombCondConditionField &c, const EvalInput &in)
{
    if (!in.quote)
        return noQuote();
    const CMIRUMkplMarketDataField &q = *in.quote;
    switch (c.ItemKind) {
    case 'A': {
        const double p = targetPrice(c.Target, q);
        // Comparing a missing price as 0 would make every "less than" condition with a positive
        // threshold true.
        if (!positive(p))
            return unknown(targetName(c.Target) + LAN_GBK("无报价"));
        return compared(c.Compare, p, c.Value1, targetName(c.Target), 3, "");
    }
    case 'B': {
        double avg = q.AveragePrice;
        // Without a usable average in the quote it is derived as turnover per share: 1,020,000
        // over 100,000 shares gives 10.20.
        if (!positive(avg) && q.Volume > 0)
            avg = q.Turnover / double(q.Volume);
        if (!positive(avg) || !positive(q.LastPrice))
            return unknown(LAN_GBK("无均价"));
        // How far the last price lies above (or below) the average, in percent.
        const double above = (q.LastPrice - avg) / avg * 100.0;
        ConditionResult r;
        r.known = true;
        // 'I' asks for above the average, 'J' for below it, with Value1 as the percentage. At a
        // last price of 10.20 and an average of 10.00, above is 2.00: 'I' with 1.5 is met, 'J'
        // would need -2.00 > 1.5.
        if (c.Compare == 'I')
            r.met = above > c.Value1 + kEps;
        else if (c.Compare == 'J')
            r.met = -above > c.Value1 + kEps;
        else
            r.known = false;
        r.value = LAN_GBK("最新价 ") + fixed(q.LastPrice, 3) + LAN_GBK(", 均价 ") + fixed(avg, 3) + ", " + fixed(above, 2) + "%";
        return r;
    }
    case 'C': {
        if (!positive(q.PreClosePrice) || !positive(q.LastPrice))
            return unknown(LAN_GBK("无昨收价"));
        const double change = (q.LastPrice - q.PreClosePrice) / q.PreClosePrice * 100.0;
        return compared(c.Compare, change, c.Value1, LAN_GBK("涨跌幅"), 2, "%");
    }
    case 'D': {
        // Hands of 100 shares; the unit button gives 10,000 hands or hands.
        const double hands = double(q.Volume) / 100.0;
        // 1,500,000 shares are 15,000 hands, compared as 1.5 with unit 'E' and as 15,000 with any
        // other unit code.
        const double scale = c.Unit1 == 'E' ? 10000.0 : 1.0;
        return compared(c.Compare, hands / scale, c.Value1, LAN_GBK("成交量"), 2, (c.Unit1 == 'E' ? LAN_GBK("万手") : LAN_GBK("手")));
    }
    case 'E': {
        // Unit 'C' compares in units of 100 million, any other code in units of 10,000: a turnover
        // of 250,000,000 becomes 2.5 or 25,000.
        const double scale = c.Unit1 == 'C' ? 1e8 : 1e4;
        return compared(c.Compare, q.Turnover / scale, c.Value1, LAN_GBK("成交金额"), 2,
                        (c.Unit1 == 'C' ? LAN_GBK("亿元") : LAN_GBK("万元")));
    }
    case 'G': {
        if (!positive(q.PreClosePrice) || !positive(q.HighestPrice) || !positive(q.LowestPrice))
            return unknown(LAN_GBK("无最高最低价"));
        // The day's range is taken relative to the previous close, not to the low: high 10.50, low
        // 9.90 and previous close 10.00 give 6.00%.
        const double amplitude = (q.HighestPrice - q.LowestPrice) / q.PreClosePrice * 100.0;
        return compared(c.Compare, amplitude, c.Value1, LAN_GBK("振幅"), 2, "%");
    }
    case 'F': {
        if (!positive(in.figures.floatShares))
            return unknown(LAN_GBK("流通股本未知"));
        // 5,000,000 shares traded out of 200,000,000 floating give 2.50%.
        const double rate = double(q.Volume) / in.figures.floatShares * 100.0;
        return compared(c.Compare, rate, c.Value1, LAN_GBK("换手率"), 2, "%");
    }
    case 'H': {
        if (!positive(in.figures.avgVolumePerMinute))
            return unknown(LAN_GBK("五日均量未知"));
        // Today's volume per elapsed trading minute over the five-day figure: 1,200,000 shares at
        // 10:30:00 are 20,000 a minute over 60 minutes, and against an average of 10,000 the ratio
        // is 2.00. tradingMinutes never returns 0, so the division is defined from the opening on.
        const double ratio = double(q.Volume) / tradingMinutes(q.UpdateTime) / in.figures.avgVolumePerMinute;
        return compared(c.Compare, ratio, c.Value1, LAN_GBK("量比"), 2, "");
    }
    default: return unknown(LAN_GBK("不支持的条件"));
    }
}

// Folds "no lookup function", "no value yet" and "value not valid" into one null result, so
// callers need a single check before reading the value.
const IndexValue *indexOf(const EvalInput &in, const CompCondSubIndexField &f)
{
    if (!in.index)
        return nullptr;
    const IndexValue *v = in.index(in.indexCtx, f);
    return v && v->valid ? v : nullptr;
}

// Above (c) or below (d) the reference by more than the percentage.
ConditionResult versusLine(const CombCondConditionField &c, double observed, double line, const std::string &label,
                           const std::string &lineLabel)
{
    ConditionResult r;
    r.known = true;
    // The percentage widens the gap away from the line: with a line of 10.00 and Value1 3, 'c'
    // needs more than 10.30 and 'd' less than 9.70. With Value1 0 it is a plain above or below.
    if (c.Compare == 'c')
        r.met = observed > line * (1.0 + c.Value1 / 100.0) + kEps;
    else if (c.Compare == 'd')
        r.met = observed < line * (1.0 - c.Value1 / 100.0) - kEps;
    else
        r.known = false;
    r.value = label + " " + fixed(observed, 3) + ", " + lineLabel + " " + fixed(line, 3);
    return r;
}

ConditionResult indicator(const CombCondConditionField &c, const EvalInput &in)
{
    if (!isIndicatorPeriod(c.Period))
        return unknown(LAN_GBK("周期无效"));
    switch (c.ItemKind) {
    case 'M': {
        const int days = maDaysOfRef(c);
        const IndexValue *line = indexOf(in, ma(c, days));
        if (!line)
            return unknown(LAN_GBK("指标数据加载中"));
        // The live price when there is one, else the newest close.
        const double last = in.quote && positive(in.quote->LastPrice) ? in.quote->LastPrice : line->close;
        // The average itself is used as delivered; only the price compared with it is live.
        return versusLine(c, last, line->ma, LAN_GBK("最新价"), "MA" + std::to_string(days));
    }
    case 'N': {
        // Both lines share the item's period and adjustment, so they differ only in their day
        // count. One missing line leaves the whole condition undecided.
        const IndexValue *a = indexOf(in, ma(c, c.TargetDays));
        const IndexValue *b = indexOf(in, ma(c, c.IndexParam1));
        if (!a || !b)
            return unknown(LAN_GBK("指标数据加载中"));
        return versusLine(c, a->ma, b->ma, "MA" + std::to_string(c.TargetDays), "MA" + std::to_string(c.IndexParam1));
    }
    case 'O': {
        const IndexValue *v = indexOf(in, threeParam(c, 'B'));
        if (!v)
            return unknown(LAN_GBK("指标数据加载中"));
        ConditionResult r;
        r.known = true;
        bool cross = false;
        // The sign change of the MACD value between the previous and the current figure marks the
        // cross: -0.02 then 0.01 is upwards. A previous value of exactly 0 counts as not yet
        // crossed, so leaving 0 is a cross as well.
        if (c.CompareRef == 'I')
            cross = v->prevMacd <= kEps && v->macd > kEps;     // DIF crosses DEA upwards
        else if (c.CompareRef == 'J')
            cross = v->prevMacd >= -kEps && v->macd < -kEps;   // and downwards
        else
            r.known = false;
        // Optional position relative to the zero axis: 'f' wants both lines above it, 'g' both
        // below, and 'e' sets no such demand.
        bool axis = true;
        if (c.Compare == 'f')
            axis = v->dif > 0 && v->dea > 0;
        else if (c.Compare == 'g')
            axis = v->dif < 0 && v->dea < 0;
        else if (c.Compare != 'e')
            r.known = false;
        // Nothing is latched: the result holds only while the stored pair of values shows the
        // cross.
        r.met = r.known && cross && axis;
        r.value = "DIF " + fixed(v->dif, 3) + ", DEA " + fixed(v->dea, 3) + ", MACD " + fixed(v->macd, 3);
        return r;
    }
    case 'P': {
        const IndexValue *v = indexOf(in, threeParam(c, 'C'));
        if (!v)
            return unknown(LAN_GBK("指标数据加载中"));
        ConditionResult r;
        r.known = true;
        // K and D are compared at two points: previous K 48 and D 50, then K 53 and D 51, is an
        // upward cross. Lines that were equal before count as not yet crossed.
        if (c.CompareRef == 'I')
            r.met = v->prevK <= v->prevD + kEps && v->k > v->d + kEps;
        else if (c.CompareRef == 'J')
            r.met = v->prevK >= v->prevD - kEps && v->k < v->d - kEps;
        else
            r.known = false;
        r.value = "K " + fixed(v->k, 2) + ", D " + fixed(v->d, 2) + ", J " + fixed(v->j, 2);
        return r;
    }
    default: return unknown(LAN_GBK("不支持的条件"));
    }
}

// A price level given in yuan, or in percent of the previous close.
bool level(double value, char unit, const CMIRUMkplMarketDataField &q, double &out)
{
    // With a previous close of 10.00, a value of -5 in unit 'G' gives a level of 9.50. Without a
    // previous close the level can't be formed and out stays untouched.
    if (unit == 'G') {
        if (!positive(q.PreClosePrice))
            return false;
        out = q.PreClosePrice * (1.0 + value / 100.0);
        return true;
    }
    out = value;
    return true;
}

// A distance from an extreme, in yuan or in percent of the extreme.
double distance(double value, char unit, double extreme)
{
    return unit == 'G' ? extreme * value / 100.0 : value;
}

// Must see the quotes in order, with the same ConditionState for the same item, because each call
// compares the price with the one stored by the call before.
ConditionResult price(const CombCondConditionField &c, ConditionState &s, const EvalInput &in)
{
    if (!in.quote)
        return noQuote();
    const CMIRUMkplMarketDataField &q = *in.quote;
    const double p = q.LastPrice;
    double lvl = 0;
    // Returns before the state is touched, so a quote without a usable price does not overwrite
    // the last good one.
    if (!positive(p) || !level(c.Value1, c.Unit1, q, lvl))
        return unknown(LAN_GBK("无行情"));
    // The old values are saved first, as the next lines replace them with the current price.
    const bool wasSeen = s.seen;
    const double prev = s.prevPrice;
    s.seen = true;
    s.prevPrice = p;
    ConditionResult r;
    r.known = true;
    switch (c.ItemKind) {
    case 'U':   // crossed above the level and still there
        // A crossing needs an earlier price on the other side. If the first price seen is already
        // above the level, the condition stays unmet until the price drops below it and comes
        // back.
        if (wasSeen && prev < lvl - kEps && p >= lvl - kEps)
            s.met = true;
        else if (p < lvl - kEps)
            s.met = false;
        r.value = LAN_GBK("最新价 ") + fixed(p, 3) + LAN_GBK(", 上穿价 ") + fixed(lvl, 3);
        break;
    case 'V':   // crossed below the level and still there
        if (wasSeen && prev > lvl + kEps && p <= lvl + kEps)
            s.met = true;
        else if (p > lvl + kEps)
            s.met = false;
        r.value = LAN_GBK("最新价 ") + fixed(p, 3) + LAN_GBK(", 下破价 ") + fixed(lvl, 3);
        break;
    case 'W':   // broke below the level, then rose from the low by the second value
        // The quote that crosses only starts the tracking; the rebound is tested from the next
        // quote on.
        if (!s.crossed) {
            if (wasSeen && prev > lvl + kEps && p <= lvl + kEps) {
                s.crossed = true;
                s.extreme = p;
            }
        } else {
            s.extreme = std::min(s.extreme, p);
            // With a low of 9.40 and a second value of 2 in unit 'G', the price must reach 9.588.
            // The second test demands a real rise, otherwise a distance of 0 would be met at the
            // low itself.
            if (p >= s.extreme + distance(c.Value2, c.Unit2, s.extreme) - kEps && p > s.extreme + kEps)
                s.met = true;
        }
        r.value = LAN_GBK("最新价 ") + fixed(p, 3) + (s.crossed ? LAN_GBK(", 最低价 ") + fixed(s.extreme, 3) : LAN_GBK(", 未下破"));
        break;
    case 'X':   // rose above the level, then fell from the high by the second value
        if (!s.crossed) {
            if (wasSeen && prev < lvl - kEps && p >= lvl - kEps) {
                s.crossed = true;
                s.extreme = p;
            }
        } else {
            // The high is updated before the test, so a new high raises the price to fall to. From
            // a high of 11.00 with a distance of 0.20 yuan, 10.80 meets the condition.
            s.extreme = std::max(s.extreme, p);
            if (p <= s.extreme - distance(c.Value2, c.Unit2, s.extreme) + kEps && p < s.extreme - kEps)
                s.met = true;
        }
        r.value = LAN_GBK("最新价 ") + fixed(p, 3) + (s.crossed ? LAN_GBK(", 最高价 ") + fixed(s.extreme, 3) : LAN_GBK(", 未上穿"));
        break;
    default: return unknown(LAN_GBK("不支持的条件"));
    }
    // For 'U' and 'V' the latch clears when the price goes back over the level. For 'W' and 'X'
    // nothing here clears it, so it lasts as long as the state does.
    r.met = s.met;
    return r;
}

} // namespace

std::string fixed(double v, int decimals)
{
    char buf[64];
    // Non-finite values print as 0, and snprintf cuts overlong text to the buffer.
    std::snprintf(buf, sizeof buf, "%.*f", decimals, std::isfinite(v) ? v : 0.0);
    return buf;
}

int tradingMinutes(const char *updateTime)
{
    int h = 0, m = 0, s = 0;
    // All three fields must parse, though the seconds are not used afterwards. A missing or
    // malformed time counts as the first minute.
    if (!updateTime || std::sscanf(updateTime, "%d:%d:%d", &h, &m, &s) != 3)
        return 1;
    const int t = h * 60 + m;
    int minutes = 0;
    // 09:45 gives 15, 12:15 stays at 120, and 13:30 gives 120 + 810 - 780 = 150.
    if (t <= 9 * 60 + 30)
        minutes = 0;
    else if (t <= 11 * 60 + 30)
        minutes = t - (9 * 60 + 30);
    else if (t <= 13 * 60)
        minutes = 120;
    else
        minutes = 120 + t - 13 * 60;
    // The lower bound keeps the volume ratio from dividing by zero before and at the opening.
    if (minutes < 1)
        return 1;
    return minutes > 240 ? 240 : minutes;
}

// Parameters that are not positive are left out, so an incomplete item requests less or nothing.
// For 'N' with two equal day counts the same key appears twice, so callers can't rely on distinct
// entries.
std::vector<CompCondSubIndexField> requiredIndexes(const CombCondConditionField &c)
{
    std::vector<CompCondSubIndexField> out;
    if (!isIndicatorPeriod(c.Period))
        return out;
    switch (c.ItemKind) {
    case 'M':
        if (maDaysOfRef(c) > 0)
            out.push_back(ma(c, maDaysOfRef(c)));
        break;
    case 'N':
        if (c.TargetDays > 0)
            out.push_back(ma(c, c.TargetDays));
        if (c.IndexParam1 > 0)
            out.push_back(ma(c, c.IndexParam1));
        break;
    case 'O':
        if (c.IndexParam1 > 0 && c.IndexParam2 > 0 && c.IndexParam3 > 0)
            out.push_back(threeParam(c, 'B'));
        break;
    case 'P':
        if (c.IndexParam1 > 0 && c.IndexParam2 > 0 && c.IndexParam3 > 0)
            out.push_back(threeParam(c, 'C'));
        break;
    default: break;
    }
    return out;
}

// The result is a single figure, or 0 when the item can be decided without one.
CompCondRealTimeIndicator requiredFigures(const CombCondConditionField &c)
{
    if (c.ItemKind == 'F')
        return CCRTI_CirculationStock;
    if (c.ItemKind == 'H')
        return CCRTI_AvgVolumeLast5Days;
    return 0;
}

bool isKnownItem(const CombCondConditionField &c)
{
    // strchr also finds the terminating zero of the list, hence the separate test for an ItemKind
    // of 0. The letters must match the cases of evaluateCondition.
    return std::strchr("ABCDEFGHMNOPUVWX", c.ItemKind) != nullptr && c.ItemKind != 0;
}

ConditionResult evaluateCondition(const CombCondConditionField &c, ConditionState &state, const EvalInput &in)
{
    switch (c.ItemKind) {
    case 'A':
    case 'B':
    case 'C':
    case 'D':
    case 'E':
    case 'F':
    case 'G':
    case 'H': return realTime(c, in);
    case 'M':
    case 'N':
    case 'O':
    case 'P': return indicator(c, in);
    case 'U':
    case 'V':
    case 'W':
    case 'X': return price(c, state, in);
    default: return unknown(LAN_GBK("不支持的条件"));
    }
}

} // namespace combo
