// The TWAP and POV task files ("PaceEngine.csv", "QuotaEngine.csv"): one
// row per time slice of every task, GBK text with CR LF line ends. The file
// is replaced whole or not at all, so an interrupted write never costs the
// tasks of the last good one. The program folder's own are desk files
// (shell/ProgramFile.h); the exports go where the user chose.

#include "account/UserData.h"

#include "common/LanClock.h"
#include "common/Util.h"
#include "shell/LogLevel.h"
#include "shell/ProgramFile.h"
#include "shell/TableExport.h"
#include "shell/WindowManager.h"
#include "strategy/TaskDay.h"
#include "strategy/TaskFileFaults.h"

#include "PaceEngineApi.h"
#include "QuotaEngineApi.h"

#include <QTextCodec>

#include <cstring>

namespace LOZ_SC_Space {

namespace {

// A slice time (100-ns ticks since 1970-01-01 UTC) as the exchange's
// (Shanghai) time of day: the engines read it back so.
QString timeOfDay(int64_t ticks)
{
    return LanClock::timeText(ticks);
}

QString fixed(double value, int decimals)
{
    return QString::asprintf("%.*f", decimals, value);
}

QString directionText(char direction)
{
    return direction ? QString(QLatin1Char(direction)) : QString();
}

// The task's security code (the "策略名称" column), cut at its field's end.
QString taskName(const MYSTRATEGYBASEAPI::MyStrategyField &task)
{
    return Util::Str2QStr(std::string(task.SecurityCode, strnlen(task.SecurityCode, sizeof task.SecurityCode)));
}

// The first five columns, shared by both kinds.
QStringList taskRowStart(const char *tag, const MYSTRATEGYBASEAPI::MyStrategyField &task, int64_t start,
                         int64_t end)
{
    return {QLatin1String(tag), QString::number(task.StrategyID), taskName(task), timeOfDay(start),
            timeOfDay(end)};
}

QStringList twapRow(const MYSTRATEGYBASEAPI::MyStrategyField &task, const MYPACEENGINEAPI::TwapSliceField &s)
{
    return taskRowStart("TWAP", task, s.StartTime, s.EndTime)
        << QString::number(s.SliceVolume) << QString::number(s.VolumePerOrder) << QString::number(s.PriceType)
        << QString::number(s.CancelType) << QString::number(s.CancelSeconds) << fixed(s.OrderPrice, 3)
        << QString::number(s.FloatMode) << fixed(s.FloatValue, 3) << fixed(s.LowerPrice, 3)
        << fixed(s.UpperPrice, 3) << directionText(s.Direction) << QString::number(s.ExecMode)
        << QString::number(s.OrderInterval);
}

QStringList povRow(const MYSTRATEGYBASEAPI::MyStrategyField &task, const MYQUOTAENGINEAPI::PovSliceField &s)
{
    return taskRowStart("POV", task, s.StartTime, s.EndTime)
        << QString::number(s.SliceVolume) << QString::number(s.MaxSingleVolume) << QString::number(s.PriceType)
        << QString::number(s.CancelType) << QString::number(s.CancelSeconds) << fixed(s.ProtectPrice, 3)
        << QString::number(s.Depth) << fixed(s.SweepRatio, 2) << QString::number(s.OrderInterval)
        << fixed(s.LowerPrice, 3) << fixed(s.UpperPrice, 3) << directionText(s.Direction);
}

// The engines hand out copies, so no engine lock is held between the calls.
template <class Api, class RowFn>
QVector<QStringList> taskRows(Api *engine, const QStringList &header, RowFn row)
{
    QVector<QStringList> rows{header};
    for (const MYSTRATEGYBASEAPI::MyStrategyField &task : engine->GetVecStrategy())
        for (const auto &slice : engine->GetStrategySlices(task.StrategyID))
            rows.append(row(task, slice));
    return rows;
}

// Far beyond the task files of any desk (about 100 bytes a slice): a larger
// one would hold up the opening of the algorithmic desk.
constexpr qint64 kMaxStgyTaskFileBytes = 4 * 1024 * 1024;

QString taskFileName(StrategyType type)
{
    return Util::ParseStrategyType(type) + QStringLiteral("策略文件");
}

QStringList taskFileLines(const QByteArray &bytes)
{
    QStringList lines = Util::DecodeFileText(bytes).split(QLatin1Char('\n'));
    // A final line end leaves nothing after it.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

int algorithmOf(StrategyType type)
{
    return type == StrategyType::TWAP ? 1 : type == StrategyType::POV ? 2 : 0;
}

template <class Api>
QMap<int, MYSTRATEGYBASEAPI::MyTaskRunState> runStatesOf(Api *engine)
{
    QMap<int, MYSTRATEGYBASEAPI::MyTaskRunState> runs;
    for (const MYSTRATEGYBASEAPI::MyStrategyField &t : engine->GetVecStrategy())
        runs.insert(t.StrategyID, engine->GetStrategyRunState(t.StrategyID));
    return runs;
}

// The state columns on task lines of their own columns only: the header's
// names on a first line without a task number, the day's run on each line
// of a task that started.
void appendRunStates(QVector<QStringList> &rows, const QMap<int, MYSTRATEGYBASEAPI::MyTaskRunState> &runs,
                     int algorithm, const QDate &day)
{
    for (int i = 0; i < rows.size(); ++i) {
        QStringList &f = rows[i];
        if (f.size() != taskLineColumns(algorithm))
            continue;
        bool ok = false;
        const int number = f.at(1).trimmed().toInt(&ok);
        if (i == 0 && !ok) {
            f += taskRunStateColumns(nullptr, day);
            continue;
        }
        const auto run = ok ? runs.constFind(number) : runs.constEnd();
        if (run != runs.constEnd() && run->StartCount > 0)
            f += taskRunStateColumns(&*run, day);
    }
}

} // namespace

bool UserData::writeStgyTasks(StrategyType type, const QString &path, bool programFile, bool withRuns,
                              QString *error)
{
    if (error)
        error->clear();
    if (path.isEmpty())
        return false;
    QVector<QStringList> rows;
    QMap<int, MYSTRATEGYBASEAPI::MyTaskRunState> runs;
    if (type == StrategyType::TWAP && pTwapApi) {
        rows = taskRows(pTwapApi, taskLineHeader(1), twapRow);
        if (programFile && withRuns)
            runs = runStatesOf(pTwapApi);
    } else if (type == StrategyType::POV && pPovApi) {
        rows = taskRows(pPovApi, taskLineHeader(2), povRow);
        if (programFile && withRuns)
            runs = runStatesOf(pPovApi);
    } else {
        return false;  // no engine of that kind: nothing to write, the old file stays
    }
    // The program folder's file always carries the states, so that an end
    // without a last save (a signal, a crash) still finds what the runs were.
    if (programFile)
        appendRunStates(rows, runs, algorithmOf(type), LanClock::currentDate());
    QString reason;
    const bool written = programFile ? writeDeskFile(path, TableExport::encode(rows, QLatin1Char(',')), taskFileName(type), &reason)
                                     : TableExport::write(path, rows, QLatin1Char(','), &reason);
    if (written)
        return true;
    WindowManager::instance()->LogDetail(
        QStringLiteral("策略任务文件写入失败：%1，原因：%2").arg(path, reason), LogLevel::warn);
    if (error)
        *error = reason;
    return false;
}

void UserData::writeStgyToFile(StrategyType type, QString path)
{
    writeStgyToFile(type, path, nullptr);
}

bool UserData::writeStgyToFile(StrategyType type, const QString &path, QString *error)
{
    return writeStgyTasks(type, path, false, false, error);
}

QString UserData::getStgyTaskFilePath(StrategyType type)
{
    if (type == StrategyType::TWAP)
        return getStgyTwapFilePath();
    if (type == StrategyType::POV)
        return getStgyPovFilePath();
    return QString();
}

bool UserData::saveStgyTaskFile(StrategyType type, QString *error, bool withRuns)
{
    return writeStgyTasks(type, getStgyTaskFilePath(type), true, withRuns, error);
}

QStringList UserData::readStgyTaskFile(StrategyType type, QByteArray *original)
{
    QByteArray bytes;
    if (readDeskFile(getStgyTaskFilePath(type), kMaxStgyTaskFileBytes, taskFileName(type), &bytes)
        != DeskFileRead::Read)
        return QStringList();
    const QStringList lines = taskFileLines(bytes);
    if (original)
        *original = std::move(bytes);
    return lines;
}

QSet<int> UserData::stgyTaskFileNumbers(StrategyType type)
{
    QSet<int> numbers;
    QByteArray bytes;
    QString why;
    if (readProgramFile(getStgyTaskFilePath(type), kMaxStgyTaskFileBytes, &bytes, &why) != ProgramFileRead::Read)
        return numbers;
    for (const QString &line : taskFileLines(bytes))
        numbers.insert(line.section(QLatin1Char(','), 1, 1).trimmed().toInt());
    return numbers;
}

void UserData::keepStgyTaskFileFaults(StrategyType type, const QByteArray &original, const QStringList &lines,
                                      const TaskFileFaults &faults, int taken)
{
    if (faults.isEmpty())
        return;
    const QString path = getStgyTaskFilePath(type);
    if (taken == 0) {
        setDeskFileAside(path, taskFileName(type), QStringLiteral("其中没有一行有效的任务"), QString(),
                         faults.details());
        return;
    }
    DeskFilePart part;
    part.original = original;
    part.why = faults.summary();
    part.details = faults.details();
    if (faults.refusedCount() > 0) {
        // The lines taken as they were, so that the tasks and their runs
        // come back from them after any end.
        static QTextCodec *const codec = QTextCodec::codecForName("GB18030");
        QString kept;
        for (int i = 0; i < lines.size(); ++i)
            if (!faults.refused(i))
                kept += lines.at(i) + QLatin1String("\r\n");
        part.usable = codec->fromUnicode(kept);
        part.used = QStringLiteral("其余%1行照常使用").arg(taken);
    } else {
        part.used = QStringLiteral("其中的任务照常使用");
    }
    keepDeskFileWhole(path, taskFileName(type), part);
}

} // namespace LOZ_SC_Space
