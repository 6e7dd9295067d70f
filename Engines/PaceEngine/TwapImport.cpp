// One line of a TWAP task file ("PaceEngine.csv" or an import) turned into a
// strategy and one of its slices, with every refusal explained. Numbers are
// read with range and end checks: a line that does not hold a valid number
// where one belongs fails with that column's message.

#include "PaceEngineApiImpl.h"
#include "TwapStrategy.h"

#include "EngineTicks.h"
#include "EngineFields.h"
#include "EngineImport.h"
#include "EngineText.h"

#include <climits>

namespace MYPACEENGINEAPI {

using namespace lanengine::fields;


void PaceEngineApiImpl::reportImportError(const std::string &message, std::string *errors)
{
    lanengine::reportImportError(spi(), now(), message, errors);
}

void PaceEngineApiImpl::raiseNextId(int id)
{
    if (m_manager && m_manager->nextId.load() < id)
        m_manager->nextId.store(id);
}

bool PaceEngineApiImpl::ImportStrategyLine(int lineNo, std::string line, int *goodLines, int *badLines,
                                           std::string *errors)
{
    return lanengine::importTaskLine(*this, "TWAP",
                                     LAN_GBK("算法,策略号,策略名称,开始时间,结束时间,片内总量,每笔数量,价格类型,"
                                             "撤单类型,撤单时间(秒),报单价格,优化方式,报价优化,价格下限,价格上限,"
                                             "买卖方向,执行模式,报单间隔"),
                                     lineNo, line, goodLines, badLines, errors);
}

bool PaceEngineApiImpl::parseSliceFields(int id, const std::vector<std::string> &fields, int lineNo,
                                         std::string *errors)
{
    const auto task = find(id);
    if (!task)
        return false;
    const MYSTRATEGYBASEAPI::MyStrategyField record = task->Record();

    const std::string prefix = lanengine::importRefusalPrefix(lineNo) + LAN_GBK("TWAP策略号[") + std::to_string(id) + "]";
    const auto fail = [&](const std::string &message) {
        reportImportError(prefix + message, errors);
        return false;
    };
    const std::string of = LAN_GBK("的");
    const std::string in = LAN_GBK("中的");
    const std::string invalid = LAN_GBK(")字段为无效值");

    if (fields.size() < 16)
        return fail(LAN_GBK("该行字段数为") + std::to_string(fields.size()) + LAN_GBK("(格式要求为") +
                    std::to_string(18) + LAN_GBK("列)"));

    const std::string code = lanengine::fieldText(record.SecurityCode);
    const bool hkConnect = code.size() >= 6 && code[code.size() - 6] == 'H';
    bool star = false;
    {
        MyTwapSecInfo info = defaultSecInfo();
        PaceEngineSpi *s = spi();
        if (s && s->TwapGetSecurityInfo(lanengine::fieldText(record.SecurityKey), &info)) {
            star = info.KindFlags[7] != 0;
        } else if (code.size() >= 6) {
            const std::string board = code.substr(code.size() - 6, 3);
            star = board == "688" || board == "689";
        }
    }

    TwapSliceField slice{};
    const int64_t now = this->now();
    int h, m, sec;
    if (!timeField(fields[3], h, m, sec))
        return fail(in + LAN_GBK("开始时间(") + fields[3] + LAN_GBK(")字段值无效。") +
                    LAN_GBK("格式要求：长度8，格式为hh:mm:ss"));
    slice.StartTime = lanengine::todayAt(now, h, m, sec);
    if (!timeField(fields[4], h, m, sec))
        return fail(in + LAN_GBK("结束时间(") + fields[4] + LAN_GBK(")字段值无效。") +
                    LAN_GBK("格式要求：长度8，格式为hh:mm:ss"));
    slice.EndTime = lanengine::todayAt(now, h, m, sec);
    const int64_t startSec = slice.StartTime / lanengine::kTicksPerSecond;
    const int64_t endSec = slice.EndTime / lanengine::kTicksPerSecond;
    if (!(startSec < endSec))
        return fail(of + LAN_GBK("开始时间晚于结束时间"));
    for (const TwapSliceField &other : GetStrategySlices(id)) {
        const int64_t s = other.StartTime / lanengine::kTicksPerSecond;
        const int64_t e = other.EndTime / lanengine::kTicksPerSecond;
        if ((startSec > s && startSec < e) || (startSec <= s && endSec > s))
            return fail(of + LAN_GBK("时间片与该策略其他时间片有重叠"));
    }
    if (fields[3] >= "11:30:00" && fields[4] <= "13:00:00")
        return fail(of + LAN_GBK("时间片不能设置为午休休市时间段"));

    long long integer = 0;
    if (!wholeInteger(fields[5], LLONG_MIN, LLONG_MAX, integer))
        return fail(of + LAN_GBK("片内总量(") + fields[5] + invalid);
    slice.SliceVolume = integer;
    if (!wholeInteger(fields[6], INT_MIN, INT_MAX, integer))
        return fail(of + LAN_GBK("每笔数量(") + fields[6] + invalid);
    slice.VolumePerOrder = int(integer);

    int code8 = 0;
    if (!integerField(fields[7], 2, code8) || code8 > 12)
        return fail(of + LAN_GBK("价格类型(") + fields[7] + invalid);
    if (hkConnect && code8 != 0 && code8 != 1 && code8 != 2 && code8 != 12)
        return fail(of + LAN_GBK("价格类型(") + fields[7] + LAN_GBK(")字段为无效值。") +
                    LAN_GBK("注：深港通目前只支持买一价、卖一价和最新价"));
    slice.PriceType = code8;

    int cancelType = 0;
    if (!integerField(fields[8], 2, cancelType) || cancelType > 2)
        return fail(of + LAN_GBK("撤单类型(") + fields[8] + invalid);
    slice.CancelType = cancelType;

    if (cancelType == 2) {
        if (!wholeInteger(fields[9], INT_MIN, INT_MAX, integer))
            return fail(of + LAN_GBK("撤单时间(") + fields[9] + invalid);
        slice.CancelSeconds = int(integer);
    } else {
        int seconds = 0;
        if (!integerField(fields[9], 5, seconds) || seconds < 3)
            return fail(of + LAN_GBK("撤单时间(") + fields[9] + LAN_GBK(")字段为无效值。") +
                        LAN_GBK("注：撤单间隔时间不允许小于3秒"));
        slice.CancelSeconds = seconds;
    }

    double number = 0.0;
    if (!wholeNumber(fields[10], number))
        return fail(of + LAN_GBK("报单价格(") + fields[10] + invalid);
    if (code8 == 12 && !(number > 0.0))
        return fail(of + LAN_GBK("报单价格(") + fields[10] + LAN_GBK(")字段为无效值。") +
                    LAN_GBK("注：价格类型为限价时，必须指定有效的报单价格"));
    slice.OrderPrice = number;

    int floatMode = 0;
    if (!integerField(fields[11], 10, floatMode) || floatMode > 1)
        return fail(of + LAN_GBK("优化方式(") + fields[11] + invalid);
    slice.FloatMode = floatMode;

    if (!wholeNumber(fields[12], number))
        return fail(of + LAN_GBK("报价优化(") + fields[12] + invalid);
    if (floatMode == 0) {
        // Whole ticks: 2.000 is 2.
        if (number < double(INT_MIN) || number > double(INT_MAX))
            return fail(of + LAN_GBK("报价优化(") + fields[12] + invalid);
        slice.FloatValue = double(int(number));
    } else {
        slice.FloatValue = number;
    }

    if (!wholeNumber(fields[13], number))
        return fail(of + LAN_GBK("价格下限(") + fields[13] + invalid);
    slice.LowerPrice = number;
    if (!wholeNumber(fields[14], number))
        return fail(of + LAN_GBK("价格上限(") + fields[14] + invalid);
    slice.UpperPrice = number;

    const char direction = fields[15].empty() ? 0 : fields[15][0];
    const bool allowed = apiType() == 2 ? (direction == '0' || direction == '1' || direction == 'i' || direction == 'j')
                                        : (direction == '0' || direction == '1');
    if (!allowed)
        return fail(of + LAN_GBK("买卖方向(") + fields[15] + invalid);
    if (record.Direction != 0 && record.Direction != direction)
        return fail(of + LAN_GBK("买卖方向(") + fields[15] + LAN_GBK(")与现有(") + std::string(1, record.Direction) +
                    LAN_GBK(")不一致。") + LAN_GBK("请检查是否存在不同行中的策略号相同，买卖方向不同"));
    if (record.Direction == 0)
        SetStrategyDirection(id, direction);
    slice.Direction = direction;

    if (fields.size() >= 17) {
        int mode = 0;
        if (!integerField(fields[16], 10, mode) || mode > 2)
            return fail(of + LAN_GBK("执行模式(") + fields[16] + invalid);
        slice.ExecMode = mode;
    }
    if (fields.size() >= 18) {
        if (!wholeInteger(fields[17], INT_MIN, INT_MAX, integer))
            return fail(of + LAN_GBK("报单间隔(") + fields[17] + invalid);
        slice.OrderInterval = int(integer);
    }

    if (slice.ExecMode == 0 || slice.ExecMode == 2) {
        const std::string volume = std::to_string(slice.VolumePerOrder);
        if (slice.VolumePerOrder <= 0)
            return fail(of + LAN_GBK("每笔数量(") + volume + LAN_GBK(")不能小于等于0"));
        if (star && slice.VolumePerOrder < 200)
            return fail(of + LAN_GBK("每笔数量(") + volume + LAN_GBK(")不能小于[科创板200股]"));
        if (slice.VolumePerOrder > slice.SliceVolume)
            return fail(of + LAN_GBK("每笔数量(") + volume + LAN_GBK(")不能大于片内总量(") +
                        std::to_string(slice.SliceVolume) + ")");
    }
    if ((slice.ExecMode == 1 || slice.ExecMode == 2) && slice.OrderInterval < 3)
        return fail(of + LAN_GBK("报单间隔(") + std::to_string(slice.OrderInterval) + LAN_GBK(")不能小于3秒"));

    AddSlice(id, &slice);
    return true;
}

} // namespace MYPACEENGINEAPI
