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

#include "PaceEngineApi.h"
#include "QuotaEngineApi.h"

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

QStringList header(const char *text)
{
    return QString::fromUtf8(text).split(QLatin1Char(','));
}

// Far beyond the task files of any desk (about 100 bytes a slice): a larger
// one would hold up the opening of the algorithmic desk.
constexpr qint64 kMaxStgyTaskFileBytes = 4 * 1024 * 1024;

QString taskFileName(StrategyType type)
{
    return Util::ParseStrategyType(type) + QStringLiteral("策略文件");
}

} // namespace

bool UserData::writeStgyTasks(StrategyType type, const QString &path, bool programFile, QString *error)
{
    if (error)
        error->clear();
    if (path.isEmpty())
        return false;
    QVector<QStringList> rows;
    if (type == StrategyType::TWAP && pTwapApi) {
        static const QStringList twapHeader = header(
            "算法,策略号,策略名称,开始时间,结束时间,片内总量,每笔数量,价格类型,撤单类型,撤单时间(秒),报单价格,"
            "优化方式,报价优化,价格下限,价格上限,买卖方向,执行模式,报单间隔");
        rows = taskRows(pTwapApi, twapHeader, twapRow);
    } else if (type == StrategyType::POV && pPovApi) {
        static const QStringList povHeader = header(
            "算法,策略号,策略名称,开始时间,结束时间,委托总量,单笔最大,价格类型,撤单类型,撤单时间(秒),保护限价,"
            "盘口深度,扫盘比例(%),委托间隔(秒),价格下限,价格上限,买卖方向");
        rows = taskRows(pPovApi, povHeader, povRow);
    } else {
        return false;  // no engine of that kind: nothing to write, the old file stays
    }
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
    return writeStgyTasks(type, path, false, error);
}

QString UserData::getStgyTaskFilePath(StrategyType type)
{
    if (type == StrategyType::TWAP)
        return getStgyTwapFilePath();
    if (type == StrategyType::POV)
        return getStgyPovFilePath();
    return QString();
}

bool UserData::saveStgyTaskFile(StrategyType type, QString *error)
{
    return writeStgyTasks(type, getStgyTaskFilePath(type), true, error);
}

bool UserData::saveStgyRunStates(StrategyType type, QString *error)
{
    if (error)
        error->clear();
    const int algorithm = type == StrategyType::TWAP ? 1 : type == StrategyType::POV ? 2 : 0;
    std::vector<MYSTRATEGYBASEAPI::MyStrategyField> tasks;
    QMap<int, MYSTRATEGYBASEAPI::MyTaskRunState> runs;
    if (algorithm == 1 && pTwapApi) {
        for (const MYSTRATEGYBASEAPI::MyStrategyField &t : pTwapApi->GetVecStrategy())
            runs.insert(t.StrategyID, pTwapApi->GetStrategyRunState(t.StrategyID));
    } else if (algorithm == 2 && pPovApi) {
        for (const MYSTRATEGYBASEAPI::MyStrategyField &t : pPovApi->GetVecStrategy())
            runs.insert(t.StrategyID, pPovApi->GetStrategyRunState(t.StrategyID));
    } else {
        return false;
    }
    const QStringList lines = readStgyTaskFile(type);
    if (lines.isEmpty())
        return false;
    const QDate day = LanClock::currentDate();
    QVector<QStringList> rows;
    bool any = false;
    for (int i = 0; i < lines.size(); ++i) {
        QStringList f = takeTaskRunState(lines.at(i), algorithm, day, nullptr).split(QLatin1Char(','));
        bool ok = false;
        const int number = f.size() > 1 ? f.at(1).trimmed().toInt(&ok) : 0;
        const auto run = ok ? runs.constFind(number) : runs.constEnd();
        if (i == 0 && !ok && f.size() == taskLineColumns(algorithm)) {
            f += taskRunStateColumns(nullptr, day);
        } else if (run != runs.constEnd() && run->StartCount > 0 && f.size() == taskLineColumns(algorithm)) {
            f += taskRunStateColumns(&*run, day);
            any = true;
        }
        rows.append(f);
    }
    if (!any)
        return true;
    QString reason;
    if (writeDeskFile(getStgyTaskFilePath(type), TableExport::encode(rows, QLatin1Char(',')), taskFileName(type),
                      &reason))
        return true;
    WindowManager::instance()->LogDetail(
        QStringLiteral("策略任务文件写入失败：%1，原因：%2").arg(getStgyTaskFilePath(type), reason), LogLevel::warn);
    if (error)
        *error = reason;
    return false;
}

QStringList UserData::readStgyTaskFile(StrategyType type)
{
    QByteArray bytes;
    if (readDeskFile(getStgyTaskFilePath(type), kMaxStgyTaskFileBytes, taskFileName(type), &bytes)
        != DeskFileRead::Read)
        return QStringList();
    QStringList lines = Util::DecodeFileText(bytes).split(QLatin1Char('\n'));
    // A final line end leaves nothing after it.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

void UserData::setStgyTaskFileAside(StrategyType type, const QString &why)
{
    setDeskFileAside(getStgyTaskFilePath(type), taskFileName(type), why);
}

} // namespace LOZ_SC_Space
