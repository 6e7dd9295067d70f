#pragma once
// The part of a task-file line that every task engine reads alike: the
// algorithm tag, the task id and the security code (columns 1 to 3), the
// counting of the line and the report of a refusal. The engine reads the
// slice columns itself. The caller numbers the lines from 0; a refusal
// names the line as an editor counts it, from 1.
//
// An engine offers: IsStrategyExist(id), GetOneStrategy(id) (its task
// record), AddStrategy(id, code, name), DeleteStrategy(id), raiseNextId(id),
// reportImportError(message, errors) and
// parseSliceFields(id, fields, lineNo, errors) -> bool. Each finds a task by
// its id, never by going through the task list.

#include "EngineTicks.h"
#include "EngineFields.h"
#include "EngineText.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

namespace lanengine {

// Logs an import refusal through the engine's callback (a line for display,
// then the log file) and appends it to the caller's error text, one "\n"
// between messages.
template <class Spi>
void reportImportError(Spi *spi, int64_t now, const std::string &message, std::string *errors)
{
    if (spi) {
        spi->RspPostMessage(1, new std::string(formatTime(now) + message));
        spi->RspLogInsert(gbkCut(message, 499).c_str());
    }
    if (!errors)
        return;
    if (!errors->empty())
        errors->append("\n");
    errors->append(message);
}

// "[行#3导入失败] " for the line of index 2.
inline std::string importRefusalPrefix(int lineNo)
{
    return LAN_GBK("[行#") + std::to_string(int64_t(lineNo) + 1) + LAN_GBK("导入失败] ");
}

// Whether the fields are those of the task file's header (names: its
// columns, comma-separated): its names in order as far as the line goes (a
// header of the user's may stop early, a spreadsheet add empty cells), or
// all of them followed by more (a later version's). A damaged task line or
// stray bytes are no header.
inline bool isTaskFileHeader(const std::vector<std::string> &fields, const std::string &names)
{
    const std::vector<std::string> header = fields::splitFields(names);
    size_t filled = fields.size();
    while (filled > 0 && fields[filled - 1].empty())
        --filled;
    if (filled == 0 || header.empty())
        return false;
    for (size_t i = 0; i < filled && i < header.size(); ++i)
        if (fields[i] != header[i])
            return false;
    return true;
}

// One line of an engine's task file. tag is the algorithm ("TWAP", "POV"),
// header the file's header line (GBK). False, nothing counted, for an
// empty line and for line 0 when it is the header; otherwise true with one
// of the counters raised.
template <class Engine>
bool importTaskLine(Engine &engine, const char *tag, const std::string &header, int lineNo, const std::string &line,
                    int *goodLines, int *badLines, std::string *errors)
{
    if (line.empty())
        return false;
    const std::vector<std::string> fields = fields::splitFields(line);
    const std::string prefix = importRefusalPrefix(lineNo);
    const std::string idLabel = std::string(tag) + LAN_GBK("策略号[");
    const auto fail = [&](const std::string &message) {
        engine.reportImportError(prefix + message, errors);
        if (badLines)
            ++*badLines;
        return true;
    };

    const std::string first = fields.empty() ? std::string() : fields[0];
    std::string upper = first;
    for (char &c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    if (upper.find(tag) == std::string::npos) {
        if (lineNo == 0 && isTaskFileHeader(fields, header))
            return false;
        return fail(LAN_GBK("第一列为") + first + LAN_GBK("(格式要求为\"") + tag + "\")");
    }

    int id = 0;
    if (fields.size() >= 2) {
        const std::string &f = fields[1];
        if (f.empty() || f.size() > 7 || !fields::allDigits(f))
            return fail(idLabel + f + LAN_GBK("]无效"));
        id = std::atoi(f.c_str());
        if (id < 1)
            return fail(idLabel + f + LAN_GBK("]必须为正数"));
        // Later ids from the counter stay clear of every imported one.
        engine.raiseNextId(id);
    }

    bool created = false;
    if (fields.size() >= 3) {
        const std::string &code = fields[2];
        const std::string named =
            idLabel + std::to_string(id) + LAN_GBK("]中的") + LAN_GBK("策略名称(") + code + ")";
        if (code.size() != 8)
            return fail(named + LAN_GBK("字段值无效。") + LAN_GBK("格式要求：长度8，例如SH600000,SZ000001,SZH00001"));
        const std::string exchange = code.substr(0, 2);
        if (exchange != "SH" && exchange != "SZ" && exchange != "BJ")
            return fail(named + LAN_GBK("字段值无效。") +
                        LAN_GBK("格式要求：前两位为交易所字母标识，例如SH600000,SZ000001,SZH00001"));
        // By id: a file of many tasks loads in linear time.
        if (engine.IsStrategyExist(id)) {
            const std::string existing = fieldText(engine.GetOneStrategy(id).SecurityCode);
            if (existing != code)
                return fail(named + LAN_GBK("与现有(") + existing + LAN_GBK(")不一致。") +
                            LAN_GBK("请检查是否存在不同行中的策略号相同，策略名称不同"));
        } else {
            engine.AddStrategy(id, code.c_str(), "");
            created = engine.IsStrategyExist(id);
        }
    }

    if (engine.parseSliceFields(id, fields, lineNo, errors)) {
        if (goodLines)
            ++*goodLines;
        return true;
    }
    if (badLines)
        ++*badLines;
    if (created)
        engine.DeleteStrategy(id);   // a failed line leaves no task behind
    return true;
}

} // namespace lanengine
