// Texts of the trigger-order service: condition and execution descriptions
// for the panels, and the one-line parameter text of the task log.

#include "ServiceTriggerOrder.h"

#include "account/UserData.h"
#include "common/Util.h"

namespace LOZ_SC_Space {

using namespace MYHUBENGINEAPI;

// The index into the table is the price type code itself, so entries may only be appended or
// renamed in place. getExecParamDesc tests codes 3 (市价) and 12 (指定限价) by number and relies on
// those positions. A code outside 0 to 17 gives a null string rather than an error: 3 yields 市价,
// 18 yields nothing.
QString ServiceTriggerOrder::priceTypeName(int code)
{
    static const char *const names[18] = {"最新价", "卖一价", "买一价", "市价",   "卖二价",   "买二价",
                                          "卖三价", "买三价", "卖四价", "买四价", "卖五价",   "买五价",
                                          "指定限价", "昨收价", "涨停价", "跌停价", "笼子买价上限", "笼子卖价下限"};
    return code >= 0 && code < 18 ? QString::fromUtf8(names[code]) : QString();
}

// Indexed by SplitMode, with the same numbering as the switch in getExecParamDesc, so the two have
// to change together. An unknown mode gives a null string, which leaves the label blank in both
// texts built from it.
QString ServiceTriggerOrder::splitModeName(int mode)
{
    static const char *const names[5] = {"不拆单", "最大数量扣减", "固定数量", "递减数量", "区间随机"};
    return mode >= 0 && mode < 5 ? QString::fromUtf8(names[mode]) : QString();
}

// Builds a multi-line text in which every line carries its own trailing newline, so the result can
// be put in front of other blocks. For a ConditionType other than 1 the type shows as "-" and
// nothing follows the 触发条件 heading.
QString ServiceTriggerOrder::getConditionDesc(const TrigOrdConditionParamField &p) const
{
    QString s;
    if (p.IsMonitorWindow)
        s += tr("监控时段：%1~%2\n")
                 .arg(Util::char2QStr(p.StartTime, sizeof p.StartTime), Util::char2QStr(p.EndTime, sizeof p.EndTime));
    else
        s += tr("监控时段：任务启动后立即监控\n");
    s += QStringLiteral("条件类型：%1\n").arg(p.ConditionType == 1 ? QStringLiteral("涨停板封单减少") : QStringLiteral("-"));
    s += QStringLiteral("触发条件：\n");
    if (p.ConditionType == 1) {
        QString measure, value, unit;
        // The limit sits just under 10000 so that a threshold of 10000 that came out slightly low
        // in floating point still switches to the larger unit. Dividing by 10000 then fits both
        // measures: 12500 lots read as 1.25万手, and 12500 in units of 10 000 yuan read as 1.25亿元.
        const bool big = p.Threshold > 9999.999999;
        if (p.IsByVolume) {
            measure = QStringLiteral("封单数量");
            value = big ? QString::number(p.Threshold / 10000, 'f', 2) : QString::number(p.Threshold, 'f', 0);
            unit = big ? QStringLiteral("万手") : QStringLiteral("手");
        } else {
            measure = QStringLiteral("封单金额");
            value = big ? QString::number(p.Threshold / 10000, 'f', 2) : QString::number(p.Threshold, 'f', 1);
            unit = big ? QStringLiteral("亿元") : QStringLiteral("万元");
        }
        s += QStringLiteral(" 当%1减少至低于%2%3\n").arg(measure, value, unit);
        if (p.IsReopenTrigger)
            s += QStringLiteral(" 或涨停封板后续再开板\n");
    }
    return s;
}

namespace {

struct Side
{
    int priceType;
    double price;
    int floatType;
    double floatValue;
};

} // namespace

// Joins the optional price lines with the split lines. The unit text is resolved first because the
// split lines append it to every quantity.
QString ServiceTriggerOrder::getExecParamDesc(const MultiAlgoParamVariant &param, QString securityKey, char direction,
                                              bool withPrice) const
{
    QString unit;
    MySecurityInfo si;
    // The short-circuit order keeps m_pUserData from being used when it is null. If the key is
    // empty or the lookup fails, unit stays empty and the quantities are printed bare.
    if (!securityKey.isEmpty() && m_pUserData && m_pUserData->vGetMySecurityInfo(securityKey, si))
        unit = Util::ParseOrderUnit(m_pUserData->getApiType(), si.fourthCode);
    const MultiAlgoParamBaseField &b = paramBase(param);
    const bool buy = isBuyDirection(direction);
    const bool sell = isSellDirection(direction);
    // Formats one side as its type name plus at most one detail, and the order of the branches
    // sets the priority. A fixed limit price (12) shows the price, a market order (3) with a
    // positive price shows it as a protective limit on a second line, and otherwise a non-zero
    // offset is shown. Type 0 with floatType 0 and floatValue -3 gives "最新价 向下3tick".
    auto priceLines = [this](const QString &head, const Side &side) {
        QString s = head.arg(priceTypeName(side.priceType));
        if (side.priceType == 12) {
            s += tr("%1\n").arg(side.price, 0, 'f', 3);
        } else if (side.priceType == 3 && side.price > 0.000001) {
            s += tr("\n保护限价：%1\n").arg(side.price, 0, 'f', 3);
        } else if (std::abs(side.floatValue) < 0.000001) {
            s += tr("\n");
        } else {
            const QString dir = side.floatValue > 0 ? tr("向上") : tr("向下");
            QString magnitude;
            // Tick offsets are cut to whole numbers, so 2.7 shows as 2, while percentages keep two
            // decimals. For another floatType both magnitude and unit stay empty and only the
            // direction word appears.
            if (side.floatType == 0)
                magnitude = QString::number(std::abs(int(side.floatValue)));
            else if (side.floatType == 1)
                magnitude = QString::number(std::abs(side.floatValue), 'f', 2);
            const QString u = side.floatType == 0 ? QStringLiteral("tick")
                              : side.floatType == 1 ? QStringLiteral("%")
                                                    : QString();
            s += tr("%1%2%3\n").arg(dir, magnitude, u);
        }
        return s;
    };
    QString s;
    if (withPrice) {
        // The tests are negated on purpose: a buy shows only the buy line, a sell only the sell
        // line, and a direction that is neither shows both.
        if (!sell)
            s += priceLines(tr("买入类型：%1 "), Side{b.BuyPriceType, b.BuyPrice, b.BuyPriceFloatType, b.BuyPriceFloat});
        if (!buy)
            s += priceLines(tr("卖出类型：%1 "),
                            Side{b.SellPriceType, b.SellPrice, b.SellPriceFloatType, b.SellPriceFloat});
    }
    // Only this alternative of the variant has split settings to describe; with another one the
    // text ends after the price lines.
    if (const auto *p = std::get_if<MultiAlgoParamBasicSplitField>(&param)) {
        s += QStringLiteral("拆单类型：%1\n").arg(splitModeName(p->SplitMode));
        // The meaning of the SplitVolume fields depends on the mode. With mode 3, SplitVolume1 =
        // 1000 and SplitVolume3 = 100, the line reads as a first order of 1000 and 100 less for
        // each following one. Mode 0 needs no quantities, so its name line is enough.
        switch (p->SplitMode) {
        case 1: s += QStringLiteral(" 最大单笔数量减去%1%2\n").arg(p->SplitVolume3).arg(unit); break;
        case 2: s += QStringLiteral(" 固定单笔数量%1%2\n").arg(p->SplitVolume1).arg(unit); break;
        case 3:
            s += QStringLiteral(" 第一笔%1%2，每笔递减%3%4\n").arg(p->SplitVolume1).arg(unit).arg(p->SplitVolume3).arg(unit);
            break;
        case 4:
            s += QStringLiteral(" 单笔下限%1%2，单笔上限%3%4\n").arg(p->SplitVolume1).arg(unit).arg(p->SplitVolume2).arg(unit);
            break;
        default: break;
        }
    }
    return s;
}

// Produces a single line of comma-separated values without field names, so a value is identified
// by its position alone. Inserting or reordering a field changes how the whole line reads.
QString ServiceTriggerOrder::getTaskParamText(const TrigOrdConditionParamField &c,
                                              const MultiAlgoParamVariant &param) const
{
    QString s = QStringLiteral("条件:");
    if (c.IsMonitorWindow)
        s += Util::char2QStr(c.StartTime, sizeof c.StartTime) + QLatin1Char('-')
             + Util::char2QStr(c.EndTime, sizeof c.EndTime);
    else
        s += QStringLiteral("StartMonitorWhenCreated");
    s += QLatin1Char(',');
    s += c.ConditionType == 1 ? QStringLiteral("涨停板封单减少") : QStringLiteral("-");
    s += QLatin1Char(',');
    // The casts make the char fields print as numbers; passed as char, a Reserved1 of 0 would put
    // a NUL character into the text instead of "0".
    s += QStringLiteral("%1,%2,%3,%4")
             .arg(int(c.IsReopenTrigger))
             .arg(int(c.IsByVolume))
             .arg(int(c.Reserved1))
             .arg(int(c.Reserved2));
    s += QLatin1Char(',');
    s += QStringLiteral("%1,%2,%3,%4").arg(c.ReservedInt1).arg(c.ReservedInt2).arg(c.ReservedInt3).arg(c.ReservedInt4);
    s += QLatin1Char(',');
    // Format 'g' with precision 6 keeps six significant digits, so a threshold of 1234567 is
    // logged as 1.23457e+06.
    s += QStringLiteral("%1,%2,%3,%4")
             .arg(c.Threshold, 0, 'g', 6)
             .arg(c.ReservedValue1, 0, 'g', 6)
             .arg(c.ReservedValue2, 0, 'g', 6)
             .arg(c.ReservedValue3, 0, 'g', 6);
    s += QLatin1Char(',');
    s += QStringLiteral("执行:");
    if (const auto *p = std::get_if<MultiAlgoParamBasicSplitField>(&param)) {
        // Only the price settings of the side being traded are written. If the direction is
        // neither buy nor sell, these four values are left out and the split mode directly follows
        // 执行:.
        if (isBuyDirection(p->Direction))
            s += QStringLiteral("%1,%2,%3,%4,")
                     .arg(p->BuyPriceType)
                     .arg(p->BuyPrice, 0, 'g', 6)
                     .arg(p->BuyPriceFloatType)
                     .arg(p->BuyPriceFloat, 0, 'g', 6);
        else if (isSellDirection(p->Direction))
            s += QStringLiteral("%1,%2,%3,%4,")
                     .arg(p->SellPriceType)
                     .arg(p->SellPrice, 0, 'g', 6)
                     .arg(p->SellPriceFloatType)
                     .arg(p->SellPriceFloat, 0, 'g', 6);
        s += splitModeName(p->SplitMode) + QLatin1Char(',');
        s += QStringLiteral("%1,%2,%3").arg(p->SplitVolume1).arg(p->SplitVolume2).arg(p->SplitVolume3);
    }
    return s;
}

} // namespace LOZ_SC_Space
