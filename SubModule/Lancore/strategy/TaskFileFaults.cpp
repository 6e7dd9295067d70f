#include "strategy/TaskFileFaults.h"

#include "common/Util.h"
#include "strategy/TaskDay.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace LOZ_SC_Space {

namespace {

// A field as the engine reads it: in GBK, the spaces around it dropped.
QString engineField(const QString &field)
{
    QString f = Util::Str2QStr(Util::QStr2str(field));
    int begin = 0;
    int end = f.size();
    while (begin < end && f.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && f.at(end - 1) == QLatin1Char(' '))
        --end;
    return f.mid(begin, end - begin);
}

// A line's columns up to the last one that holds anything: a
// spreadsheet's empty cells at the end count for nothing.
int filledColumns(const QString &line)
{
    const QStringList f = line.split(QLatin1Char(','));
    int n = f.size();
    while (n > 0 && f.at(n - 1).trimmed().isEmpty())
        --n;
    return n;
}

// A field as a message quotes it: "1000…（共1048576个字符）" beyond kMaxQuoted.
QString quotedField(const QString &field)
{
    if (field.size() <= TaskFileFaults::kMaxQuoted)
        return field;
    return field.left(TaskFileFaults::kMaxQuoted) + QStringLiteral("…（共%1个字符）").arg(field.size());
}

} // namespace

QString taskLineFieldsCut(const QString &message, const QString &taskLine)
{
    // The engine quotes a field whole: a megabyte of one would make a box
    // no screen holds.
    QString text = message;
    for (const QString &f : taskLine.split(QLatin1Char(','))) {
        if (f.size() <= TaskFileFaults::kMaxQuoted)
            continue;
        const QString quoted = engineField(f);
        if (quoted.size() > TaskFileFaults::kMaxQuoted)
            text.replace(quoted, quotedField(quoted));
    }
    return text;
}

namespace {
thread_local const TaskLineQuoting *t_quoting = nullptr;

// Whether a field of the GBK line may be longer than a message quotes: its
// bytes are at least its characters.
bool mayHoldLongField(const std::string &line)
{
    size_t start = 0;
    while (start <= line.size()) {
        const size_t comma = std::min(line.find(',', start), line.size());
        if (comma - start > size_t(TaskFileFaults::kMaxQuoted))
            return true;
        start = comma + 1;
    }
    return false;
}
} // namespace

TaskLineQuoting::TaskLineQuoting(const std::string &line) : m_line(line), m_outer(t_quoting)
{
    t_quoting = this;
}

TaskLineQuoting::~TaskLineQuoting()
{
    t_quoting = m_outer;
}

void TaskLineQuoting::cut(std::string *message)
{
    const TaskLineQuoting *q = t_quoting;
    if (!q || !message || !mayHoldLongField(q->m_line))
        return;
    *message = Util::QStr2str(taskLineFieldsCut(Util::Str2QStr(*message), Util::Str2QStr(q->m_line)));
}

QString taskLineRefusalText(const QString &message, const QString &taskLine)
{
    // The engines' wording: "[行#<n>导入失败] TWAP策略号[<id>]的<field>(<text>)字段为无效值…".
    static const QRegularExpression line(QStringLiteral("^\\[行#\\d+导入失败\\]\\s*"));
    static const QRegularExpression task(QStringLiteral("^(?:TWAP|POV)策略号\\[\\d+\\](?:中的|的|(?=该行))"));
    static const QRegularExpression field(QStringLiteral("^([^()]+)\\((.*)\\)字段(?:为无效值|值无效)(.*)$"));
    QString text = taskLineFieldsCut(message.trimmed(), taskLine);
    text.remove(line);
    text.remove(task);
    const QRegularExpressionMatch m = field.match(text);
    if (m.hasMatch())
        return QStringLiteral("%1“%2”无效%3").arg(m.captured(1), m.captured(2), m.captured(3));
    return text;
}

bool taskLineNewerColumns(const QString &line, int algorithm, int *first, int *last)
{
    const int own = taskLineColumns(algorithm);
    const int columns = line.count(QLatin1Char(',')) + 1;
    if (own <= 0 || columns <= own || columns == own + kTaskRunStateColumns)
        return false;
    const QStringList f = line.split(QLatin1Char(','));
    // Beyond the state's columns on a longer line; beyond its own on a
    // shorter one, which this version never writes.
    const int written = f.size() > own + kTaskRunStateColumns ? own + kTaskRunStateColumns : own;
    int n = f.size();
    while (n > written && f.at(n - 1).trimmed().isEmpty())
        --n;   // a spreadsheet's empty cells hold nothing to keep
    if (n <= written)
        return false;
    if (first)
        *first = written + 1;
    if (last)
        *last = n;
    return true;
}

QString taskLineColumnsFault(const QString &line, const QString &header, int algorithm)
{
    const QStringList names = taskLineHeader(algorithm);
    const int own = names.size();
    const QStringList h = header.split(QLatin1Char(','));
    if (own == 0 || h.size() < own)
        return QString();
    for (int i = 0; i < own; ++i)
        if (h.at(i).trimmed() != names.at(i))
            return QString();
    const int named = filledColumns(header);
    const int columns = filledColumns(line);
    // A later version's lines may hold columns this one cannot place.
    const bool later = named > own + kTaskRunStateColumns;
    if (columns == own || columns == named || (later && columns > own && columns < named))
        return QString();
    return QStringLiteral("该行字段数为%1（格式要求为%2列）").arg(columns).arg(columns < own ? own : named);
}

void TaskFileFaults::refuse(int index, const QString &message, const QString &line)
{
    m_refused.insert(index);
    m_faults.append({index, taskLineRefusalText(message, line)});
}

void TaskFileFaults::take(int index, const QString &line)
{
    int first = 0;
    int last = 0;
    if (!taskLineNewerColumns(line, m_algorithm, &first, &last))
        return;
    const QString columns = first == last ? QStringLiteral("第%1列").arg(first)
                                          : QStringLiteral("第%1至%2列").arg(first).arg(last);
    m_faults.append({index, columns + QStringLiteral("本版本不认识，保存时不会保留")});
}

QString TaskFileFaults::summary() const
{
    QStringList parts;
    if (refusedCount() > 0)
        parts << QStringLiteral("其中%1行不是有效的任务").arg(refusedCount());
    if (newerCount() > 0)
        parts << QStringLiteral("%1行有本版本不认识的列").arg(newerCount());
    return parts.join(QStringLiteral("，"));
}

QString TaskFileFaults::details() const
{
    QStringList lines;
    for (int i = 0; i < m_faults.size() && i < kMaxListed; ++i)
        lines << QStringLiteral("第%1行：%2").arg(m_faults[i].index + 1).arg(m_faults[i].text);
    if (m_faults.size() > kMaxListed)
        lines << QStringLiteral("另有%1行未列出").arg(m_faults.size() - kMaxListed);
    return lines.join(QLatin1Char('\n'));
}

} // namespace LOZ_SC_Space
