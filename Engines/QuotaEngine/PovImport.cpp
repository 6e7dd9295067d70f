// One line of "QuotaEngine.csv" (or a POV task import) turned into a task and
// one of its slices. The line grammar is in the engine's README.

#include "QuotaEngineApiImpl.h"
#include "PovStrategy.h"

#include "EngineTicks.h"
#include "EngineFields.h"
#include "EngineImport.h"
#include "EngineText.h"

#include <climits>

namespace MYQUOTAENGINEAPI {

using namespace lanengine::fields;

void QuotaEngineApiImpl::reportImportError(const std::string &message, std::string *errors)
{
    lanengine::reportImportError(spi(), now(), message, errors);
}

// Lifts m_nextId to at least id and does not lower it: with 5 stored, id 7 makes it 7 and id 3
// leaves it at 5. A failed exchange reloads current, so the loop judges the newest value and ends
// if another thread has raised it far enough.
void QuotaEngineApiImpl::raiseNextId(int id)
{
    int current = m_nextId.load();
    while (current < id && !m_nextId.compare_exchange_weak(current, id)) {
    }
}

bool QuotaEngineApiImpl::ImportStrategyLine(int lineNo, std::string line, int *goodLines, int *badLines,
                                            std::string *errors)
{
    // The order of the 17 names is the order parseSliceFields reads by index: fields[3] is 开始时间,
    // fields[16] is 买卖方向. A column moved here must be moved there too.
    return lanengine::importTaskLine(*this, "POV",
                                     LAN_GBK("算法,策略号,策略名称,开始时间,结束时间,委托总量,单笔最大,价格类型,"
                                             "撤单类型,撤单时间(秒),保护限价,盘口深度,扫盘比例(%),委托间隔(秒),"
                                             "价格下限,价格上限,买卖方向"),
                                     lineNo, line, goodLines, badLines, errors);
}

// Checks one split line column by column and stops at the first bad one. The direction and the
// slice are stored after the last check, so a refused line leaves the task as it was. An unknown
// task number gives false without a report.
bool QuotaEngineApiImpl::parseSliceFields(int id, const std::vector<std::string> &fields, int lineNo,
                                          std::string *errors)
{
    const auto task = find(id);
    if (!task)
        return false;
    const MYSTRATEGYBASEAPI::MyStrategyField record = task->Record();

    const std::string prefix =
        lanengine::importRefusalPrefix(lineNo) + LAN_GBK("POV策略号[") + std::to_string(id) + "]" + LAN_GBK("的");
    const auto fail = [&](const std::string &message) {
        reportImportError(prefix + message, errors);
        return false;
    };
    const auto invalid = [&](const char *column, const std::string &field) {
        return fail(lanengine::utf8ToGbk(column) + "(" + field + LAN_GBK(")字段为无效值"));
    };

    // Keeps the indexes up to fields[16] valid below; further columns are accepted and not read.
    if (fields.size() < 17)
        return fail(LAN_GBK("该行字段数为") + std::to_string(fields.size()) + LAN_GBK("(格式要求为17列)"));

    PovSliceField slice{};
    const int64_t now = this->now();
    int h, m, sec;
    if (!timeField(fields[3], h, m, sec))
        return fail(LAN_GBK("开始时间(") + fields[3] + LAN_GBK(")字段值无效。") + LAN_GBK("格式要求：长度8，格式为hh:mm:ss"));
    slice.StartTime = lanengine::todayAt(now, h, m, sec);
    if (!timeField(fields[4], h, m, sec))
        return fail(LAN_GBK("结束时间(") + fields[4] + LAN_GBK(")字段值无效。") + LAN_GBK("格式要求：长度8，格式为hh:mm:ss"));
    slice.EndTime = lanengine::todayAt(now, h, m, sec);
    // Compared in whole seconds, the resolution of the columns; equal times are refused as well.
    const int64_t startSec = slice.StartTime / lanengine::kTicksPerSecond;
    const int64_t endSec = slice.EndTime / lanengine::kTicksPerSecond;
    if (!(startSec < endSec))
        return fail(LAN_GBK("开始时间晚于结束时间"));
    // As on the parameter page: ranges that touch collide.
    for (const PovSliceField &other : GetStrategySlices(id)) {
        // With a slice from 10:00:00 to 10:30:00 present, a new one starting at 10:30:00 is
        // refused and one starting at 10:30:01 passes.
        const int64_t s = other.StartTime / lanengine::kTicksPerSecond;
        const int64_t e = other.EndTime / lanengine::kTicksPerSecond;
        if (!(endSec < s || startSec > e))
            return fail(LAN_GBK("时间片与该策略其他时间片有重叠"));
    }
    // Text order equals time order because the times are fixed-width hh:mm:ss. A slice lying
    // wholly inside the break is refused; 11:00:00 to 13:30:00 passes.
    if (fields[3] >= "11:30:00" && fields[4] <= "13:00:00")
        return fail(LAN_GBK("时间片不能设置为午休休市时间段"));

    long long integer = 0;
    if (!wholeInteger(fields[5], 1, LLONG_MAX, integer))
        return invalid("委托总量", fields[5]);
    slice.SliceVolume = integer;
    // 0: no limit of the task's own, only the exchange's.
    if (!wholeInteger(fields[6], 0, INT_MAX, integer) || integer > slice.SliceVolume)
        return invalid("单笔最大", fields[6]);
    slice.MaxSingleVolume = int(integer);

    int code = 0;
    if (!integerField(fields[7], 2, code) || code == 12 || code > 15)
        return invalid("价格类型", fields[7]);
    slice.PriceType = code;
    if (!integerField(fields[8], 2, code) || code > 2)
        return invalid("撤单类型", fields[8]);
    slice.CancelType = code;
    // Cancel type 2 withdraws nothing by time, so its seconds may be 0 to 2; the other types need
    // at least 3.
    if (!wholeInteger(fields[9], 0, INT_MAX, integer) || (slice.CancelType != 2 && integer < 3))
        return invalid("撤单时间", fields[9]);
    slice.CancelSeconds = int(integer);

    double number = 0.0;
    if (!wholeNumber(fields[10], number) || number < 0.0)
        return invalid("保护限价", fields[10]);
    slice.ProtectPrice = number;
    // 0 passes; the strategy's pricing raises it to 1.
    if (!integerField(fields[11], 1, code) || code > 5)
        return invalid("盘口深度", fields[11]);
    slice.Depth = code;
    // The negated comparison also refuses a value that is not a number.
    if (!wholeNumber(fields[12], number) || !(number > 0.0) || number > 100.0)
        return invalid("扫盘比例", fields[12]);
    slice.SweepRatio = number;
    if (!wholeInteger(fields[13], 1, INT_MAX, integer))
        return invalid("委托间隔", fields[13]);
    slice.OrderInterval = int(integer);
    if (!wholeNumber(fields[14], number) || number < 0.0)
        return invalid("价格下限", fields[14]);
    slice.LowerPrice = number;
    if (!wholeNumber(fields[15], number) || number < 0.0)
        return invalid("价格上限", fields[15]);
    slice.UpperPrice = number;
    // A bound of 0 is switched off, so the two are compared when both are set; equal bounds pass.
    if (slice.LowerPrice > 0.000001 && slice.UpperPrice > 0.000001 && slice.LowerPrice > slice.UpperPrice + 0.000001)
        return fail(LAN_GBK("价格下限不能超过价格上限"));

    // An empty field becomes 0, which neither set below contains, so it is refused.
    const char direction = fields[16].empty() ? 0 : fields[16][0];
    const bool allowed = apiType() == 2 ? (direction == '0' || direction == '1' || direction == 'i' || direction == 'j')
                                        : (direction == '0' || direction == '1');
    if (!allowed)
        return invalid("买卖方向", fields[16]);
    // The first accepted line of a task without a direction fixes it; later lines must carry the
    // same.
    if (record.Direction != 0 && record.Direction != direction)
        return fail(LAN_GBK("买卖方向(") + fields[16] + LAN_GBK(")与现有(") + std::string(1, record.Direction) +
                    LAN_GBK(")不一致。") + LAN_GBK("请检查是否存在不同行中的策略号相同，买卖方向不同"));
    if (record.Direction == 0)
        SetStrategyDirection(id, direction);
    slice.Direction = direction;

    AddSlice(id, &slice);
    return true;
}

} // namespace MYQUOTAENGINEAPI
