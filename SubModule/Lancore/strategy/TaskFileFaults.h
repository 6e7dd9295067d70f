#pragma once
// What the load of a TWAP or POV task file found wrong in its lines, for the
// user, each line numbered as an editor numbers it: the lines the engine
// refused, with the field and text it refused, and the lines that carry
// columns of a newer version, which this version neither uses nor writes
// back.

#include "common/LancoreExport.h"

#include <QSet>
#include <QString>
#include <QVector>

#include <string>

namespace LOZ_SC_Space {

class LANCORE_EXPORT TaskFileFaults
{
public:
    // The lines the message names; the rest are counted.
    static constexpr int kMaxListed = 10;
    // The characters of a field a line's refusal quotes; a longer field is
    // cut, with its length.
    static constexpr int kMaxQuoted = 40;

    explicit TaskFileFaults(int algorithm) : m_algorithm(algorithm) {}

    // The line (index from 0) was refused with the message, the engine's as
    // it logs it ("[行#2导入失败] TWAP策略号[2]的片内总量(1O00)字段为无效值")
    // or the desk's own; line: the line, whose fields the message may quote.
    void refuse(int index, const QString &message, const QString &line = QString());
    // The engine took the line: noted when it carries a newer version's columns.
    void take(int index, const QString &line);

    bool isEmpty() const { return m_faults.isEmpty(); }
    int refusedCount() const { return m_refused.size(); }
    int newerCount() const { return m_faults.size() - m_refused.size(); }
    bool refused(int index) const { return m_refused.contains(index); }
    // "其中1行不是有效的任务，1行有本版本不认识的列"
    QString summary() const;
    // A line each, "第3行：片内总量“1O00”无效", the first kMaxListed, then
    // "另有5行未列出".
    QString details() const;

private:
    struct Fault
    {
        int index;
        QString text;
    };
    int m_algorithm;
    QVector<Fault> m_faults;
    QSet<int> m_refused;
};

// The engine's refusal of a task line in the user's words, without its
// line and task number: "片内总量“1O00”无效". A field of the line longer
// than kMaxQuoted is quoted cut: "片内总量“1000…（共1048576个字符）”无效".
LANCORE_EXPORT QString taskLineRefusalText(const QString &message, const QString &line = QString());

// The message with each field of the line longer than kMaxQuoted that it
// quotes cut, as taskLineRefusalText cuts it, and otherwise as it is.
LANCORE_EXPORT QString taskLineFieldsCut(const QString &message, const QString &line);

// While one lives, the engines' messages posted on this thread for the
// operation log quote the fields of the line (GBK, the one handed to the
// engine) as taskLineFieldsCut cuts them: the engine quotes a field whole,
// and a row of a megabyte holds up the log.
class LANCORE_EXPORT TaskLineQuoting
{
public:
    explicit TaskLineQuoting(const std::string &line);
    ~TaskLineQuoting();
    TaskLineQuoting(const TaskLineQuoting &) = delete;
    TaskLineQuoting &operator=(const TaskLineQuoting &) = delete;

    // Cuts the fields of the line being read on this thread in the GBK
    // message; outside such a read the message stays as it is.
    static void cut(std::string *message);

private:
    const std::string &m_line;
    const TaskLineQuoting *m_outer;
};

// Why the line cannot be read by its columns, when the file's first line
// (header) is this version's header or a later one's: "该行字段数为22（格式
// 要求为23列）", a field missing or one too many shifting every field after
// it. Empty when its count is one the header allows (a task never started
// has no state columns), or when the first line is no such header. Empty
// cells at a line's end count for nothing.
LANCORE_EXPORT QString taskLineColumnsFault(const QString &line, const QString &header, int algorithm);

// Whether the task line carries columns after those this version writes
// (its own, or its own and the run's state) that hold anything: then the
// first and last of them, from 1.
LANCORE_EXPORT bool taskLineNewerColumns(const QString &line, int algorithm, int *first, int *last);

} // namespace LOZ_SC_Space
