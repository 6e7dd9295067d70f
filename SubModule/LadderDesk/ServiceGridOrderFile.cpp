// The grid service's task file and CSV rows.
#include "ServiceGridOrder.h"
#include "GridTextFields.h"

#include "account/UserData.h"
#include "common/LanClock.h"
#include "common/Util.h"
#include "shell/LogLevel.h"
#include "shell/ProgramFile.h"
#include "shell/WindowManager.h"

#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextCodec>

#include <cmath>
#include <cstring>

namespace LOZ_SC_Space {

using namespace MYLATTICEENGINEORDAPI;

namespace {

// The 31 column titles stand in the same order as the fields csvRow writes and ParseCsvRow reads
// by index. Moving or adding a column means changing all three together, along with the field
// count of 31 that ParseCsvRow insists on.
const char *const kHeader =
    "算法,策略号,证券标的,开始时间,结束时间,触发方式,价格类型,初始基准价类型,自定初始基准价,幅度类型,上涨网格幅度,上涨浮点,"
    "下跌网格幅度,下跌浮点,观察价格类型,报价优化类型,报价优化,数量类型,基准价更新类型,每格买入数量,每格卖出数量,买入方向,"
    "卖出方向,最大持仓量,最小持仓量,最大买入笔数,最大卖出笔数,上限价格,超出上限价处理类型,下限价格,低于下限价处理类型";

// The codec belongs to Qt, so callers use the pointer but must not delete it.
QTextCodec *gbk()
{
    return QTextCodec::codecForName("GBK");
}

// Callers set the lower bound by the sign of a tiny tolerance. With min 0.000001 a value of 0 is
// refused, so the field must be positive; with min -0.000001 a value of 0 passes, even when
// rounding has left it a hair below zero. NaN and infinity fail at the isfinite test.
bool sanePrice(double v, double min)
{
    return std::isfinite(v) && v >= min && v <= ServiceGridOrder::kMaxValue;
}

// Takes only the two-digit form: "09:30:00" matches, while "9:30:00" and "24:00:00" do not.
// ParseCsvRow therefore pads a seven-character time before it asks.
bool isTimeText(const QString &t)
{
    static const QRegularExpression re(QStringLiteral("^([0-1][0-9]|2[0-3]):([0-5][0-9]):([0-5][0-9])$"));
    return re.match(t).hasMatch();
}

int64_t nowTicks()
{
    return LanClock::nowTicks();
}

} // namespace

QByteArray ServiceGridOrder::csvHeader()
{
    // The literal is held as UTF-8 and leaves as GBK bytes, so the result must go into the file as
    // it is and not be encoded a second time.
    return gbk()->fromUnicode(QString::fromUtf8(kHeader));
}

// An empty result means there is no account folder, and both reading and writing give up on it
// before touching the disk.
QString ServiceGridOrder::taskFilePath() const
{
    const QString dir = m_pUserData ? m_pUserData->getStgyAccountDirPath() : QString();
    return dir.isEmpty() ? QString() : dir + QStringLiteral("/GridOrder_Tasks.dat");
}

// Checks a task decoded from the task file against much the same ranges that ParseCsvRow applies
// to text. It is given no account, so it accepts margin directions for any task; ReadTaskFile adds
// directionAllowed for that.
bool ServiceGridOrder::isSoundTask(const GridOrdTaskField &t)
{
    static const QRegularExpression label(QStringLiteral("^(SH|SZ|BJ)H?[0-9]{6}$"), QRegularExpression::CaseInsensitiveOption);
    // The digit after the underscore is the exchange code that ParseCsvRow assigns: 1 for SH, 2
    // for SZ, 4 for BJ. The key of SH600000 is thus 600000_1.
    static const QRegularExpression key(QStringLiteral("^[0-9]{6}_[124]$"));
    if (t.TaskID <= 0)
        return false;
    if (!label.match(gridtext::read(t.SecurityLabel)).hasMatch() || !key.match(gridtext::read(t.SecurityKey)).hasMatch())
        return false;
    if (t.TriggerType != 0 || (t.PriceType != 0 && t.PriceType != 1) || (t.BasePriceType != 0 && t.BasePriceType != 1))
        return false;
    // The custom base has to be a positive price only when the task uses it (BasePriceType 1).
    // Otherwise 0 is normal, and it only has to be finite.
    if (t.BasePriceType == 1 ? !sanePrice(t.CustomBasePrice, 0.000001) : !std::isfinite(t.CustomBasePrice))
        return false;
    if (t.AmplitudeType < 0 || t.AmplitudeType > 2 || t.QuoteOptimizeType < 0 || t.QuoteOptimizeType > 2)
        return false;
    // A grid step of 0 is refused here, whereas the floats and the quote adjustment below may be
    // 0.
    if (!sanePrice(t.RiseAmplitude, 0.000001) || !sanePrice(t.FallAmplitude, 0.000001))
        return false;
    if (!sanePrice(t.RiseFloat, -0.000001) || !sanePrice(t.FallFloat, -0.000001)
        || !sanePrice(t.QuoteOptimize, -0.000001))
        return false;
    if ((t.ObservePriceType != 0 && t.ObservePriceType != 1) || t.VolumeType < 0 || t.VolumeType > 2
        || (t.BasePriceUpdateType != 0 && t.BasePriceUpdateType != 1))
        return false;
    if (t.BuyVolumePerGrid < 1 || t.SellVolumePerGrid < 1 || t.BuyVolumePerGrid > kMaxVolumePerGrid
        || t.SellVolumePerGrid > kMaxVolumePerGrid)
        return false;
    if ((t.BuyDirection != '0' && t.BuyDirection != 'i') || (t.SellDirection != '1' && t.SellDirection != 'j'))
        return false;
    // 0 is a legal value for these four and stands for no limit, as the import messages tell the
    // user, so only negatives are refused.
    if (t.MaxPosition < 0 || t.MinPosition < 0 || t.MaxBuyCount < 0 || t.MaxSellCount < 0)
        return false;
    if (!sanePrice(t.UpperPrice, -0.000001) || !sanePrice(t.LowerPrice, -0.000001))
        return false;
    return (t.UpperPriceAction == 0 || t.UpperPriceAction == 1) && (t.LowerPriceAction == 0 || t.LowerPriceAction == 1);
}

// ---------------------------------------------------------------- task file

bool ServiceGridOrder::ReadTaskFile()
{
    // Loads the stored tasks into the engine. False means nothing was taken over: no path, an
    // unreadable file, or one set aside. A file holding just the header is valid and gives true
    // with no tasks.
    const QString path = taskFilePath();
    if (path.isEmpty() || !m_pUserData)
        return false;
    QByteArray bytes;
    const QString name = QStringLiteral("网格单任务文件");
    if (readDeskFile(path, kTaskFileMaxBytes, name, &bytes, tr("%1个任务").arg(kMaxTaskFileTasks))
        != DeskFileRead::Read)
        return false;
    WindowManager *wm = WindowManager::instance();
    const QString kind = Util::ParseApiTypeCN(m_pUserData->getApiType());
    // Set aside as ".bad", so the next write does not destroy what may be repaired.
    const auto setAside = [&](const QString &why) {
        setDeskFileAside(path, name, why, path + QStringLiteral(".bad"));
        return false;
    };
    QDataStream in(bytes);
    qint32 magic = 0;
    qint32 version = 0;
    in >> magic >> version;
    // The stream status is tested along with the two values because a file shorter than 8 bytes
    // cannot fill both. Passing this test also guarantees that the size minus 8 below is not
    // negative.
    if (in.status() != QDataStream::Ok || magic != kTaskFileMagic || version != kTaskFileVersion)
        return setAside(tr("文件头无法识别"));
    // Integer division drops an incomplete tail. With 8 + 2 * kTaskRecordSize + 5 bytes, two
    // records are read and the 5 left over are only reported in the log.
    const int records = (bytes.size() - 8) / kTaskRecordSize;
    if ((bytes.size() - 8) % kTaskRecordSize != 0)
        wm->LogDetail(QStringLiteral("%1GridOrder_Tasks.dat末尾记录不完整(%2字节)，已忽略")
                          .arg(kind)
                          .arg((bytes.size() - 8) % kTaskRecordSize),
                      LogLevel::warn);
    wm->LogDetail(QStringLiteral("读取%1GridOrder_Tasks.dat完成").arg(kind), LogLevel::info);
    const int today = m_pUserData->vGetTradingDay().toInt();
    std::vector<GridOrdTaskField> tasks;
    tasks.reserve(size_t(records));
    QSet<int> ids;
    for (int i = 0; i < records; ++i) {
        // Copying into a local record avoids reading it through a possibly misaligned pointer into
        // the byte array. The copy takes sizeof f bytes while the step is kTaskRecordSize, so the
        // two have to agree.
        GridOrdTaskFileField f;
        std::memcpy(&f, bytes.constData() + 8 + i * kTaskRecordSize, sizeof f);
        GridOrdTaskField t;
        // The order matters: t is filled by FromTaskFileField, and the later tests read it only if
        // that succeeded. Of two records with the same TaskID the first one wins, since ids holds
        // accepted tasks only.
        if (!FromTaskFileField(f, today, t) || !isSoundTask(t) || !directionAllowed(t.BuyDirection)
            || !directionAllowed(t.SellDirection) || ids.contains(t.TaskID)) {
            wm->LogDetail(QStringLiteral("%1GridOrder_Tasks.dat中的任务[#%2]无效，已忽略").arg(kind).arg(f.TaskID),
                          LogLevel::warn);
            // One bad record costs only itself; the loop goes on to the next.
            continue;
        }
        // A task of today keeps the base it has moved to; one of an earlier
        // day starts again from its custom base.
        if (f.UpdateDate != today && t.BasePriceType == 1)
            t.RealTimeBasePrice = 0;
        ids.insert(t.TaskID);
        tasks.push_back(t);
    }
    // Records none of which could be used are not dropped at the next write.
    if (tasks.empty() && records > 0)
        return setAside(tr("其中%1个任务都无效").arg(records));
    // The tasks are handed over in one call after the whole file has been judged, so a file that
    // is set aside never leaves part of its tasks in the engine. Without an engine the method
    // still returns true, but the tasks go nowhere.
    if (!tasks.empty() && m_api)
        m_api->AddTask(tasks);
    return true;
}

void ServiceGridOrder::WriteTaskFile()
{
    writeTaskFile(false);
}

void ServiceGridOrder::writeTaskFileIfChanged()
{
    writeTaskFile(true);
}

// Builds the complete file image in memory first, which lets the conditional call compare it with
// the last written one and leave the disk alone when nothing has changed.
void ServiceGridOrder::writeTaskFile(bool onlyIfChanged)
{
    // Without an engine there is nothing to save, and the stored tasks stay.
    if (!m_api || !m_pUserData)
        return;
    const QString path = taskFilePath();
    if (path.isEmpty())
        return;
    WindowManager *wm = WindowManager::instance();
    const QString kind = Util::ParseApiTypeCN(m_pUserData->getApiType());
    makeProgramFolder(QFileInfo(path).absolutePath());
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // These two qint32 form the 8 bytes that ReadTaskFile steps over. They go through the stream
    // in its default big-endian order, while the records below are raw struct bytes in the layout
    // of this machine.
    out << qint32(kTaskFileMagic) << qint32(kTaskFileVersion);
    out.setVersion(19);
    for (const GridOrdTaskField &t : m_api->GetVecTask()) {
        const GridOrdTaskFileField f = ToTaskFileField(t);
        out.writeRawData(reinterpret_cast<const char *>(&f), kTaskRecordSize);
    }
    // Until one write has succeeded, m_tasksSaved is false and the file is written even on a
    // conditional call. WriteTaskFile passes false and skips the comparison altogether.
    if (onlyIfChanged && m_tasksSaved && out.status() == QDataStream::Ok && bytes == m_savedTasks)
        return;
    wm->LogDetail(QStringLiteral("%1GridOrder_Tasks.dat文件已成功打开").arg(kind), LogLevel::info);
    QString why;
    if (out.status() != QDataStream::Ok || !writeDeskFile(path, bytes, QStringLiteral("网格单任务文件"), &why)) {
        wm->LogDetail(QStringLiteral("尝试写文件：打开%1GridOrder_Tasks.dat失败").arg(kind), LogLevel::info);
        wm->LogDetail(why, LogLevel::warn);
        return;
    }
    // Remembered only after success. After a failed write the old image stays, so a changed task
    // list still counts as changed at the next conditional call.
    m_savedTasks = bytes;
    m_tasksSaved = true;
    wm->LogDetail(QStringLiteral("%1GridOrder_Tasks.dat文件更新完毕").arg(kind), LogLevel::info);
}

// ---------------------------------------------------------------- CSV rows

QString ServiceGridOrder::csvRow(const GridOrdTaskField &t)
{
    // Prices are written with three decimals, so 10.5 becomes "10.500" and finer digits are
    // rounded away. The result has no line end; ExportTasksToCsv adds it.
    auto f3 = [](double v) { return QString::number(v, 'f', 3); };
    QStringList c;
    // The position of each value is its meaning to the importer, which uses no column titles. The
    // leading GRID_1 is the tag and version that ParseCsvRow demands in field 0.
    c << QStringLiteral("GRID_1") << QString::number(t.TaskID) << gridtext::read(t.SecurityLabel) << gridtext::read(t.StartTime)
      << gridtext::read(t.EndTime) << QString::number(t.TriggerType) << QString::number(t.PriceType)
      << QString::number(t.BasePriceType) << f3(t.CustomBasePrice) << QString::number(t.AmplitudeType)
      << f3(t.RiseAmplitude) << f3(t.RiseFloat) << f3(t.FallAmplitude) << f3(t.FallFloat)
      << QString::number(t.ObservePriceType) << QString::number(t.QuoteOptimizeType) << f3(t.QuoteOptimize)
      << QString::number(t.VolumeType) << QString::number(t.BasePriceUpdateType) << QString::number(t.BuyVolumePerGrid)
      << QString::number(t.SellVolumePerGrid) << QString(QChar::fromLatin1(t.BuyDirection))
      << QString(QChar::fromLatin1(t.SellDirection)) << QString::number(t.MaxPosition)
      << QString::number(t.MinPosition) << QString::number(t.MaxBuyCount) << QString::number(t.MaxSellCount)
      << f3(t.UpperPrice) << QString::number(t.UpperPriceAction) << f3(t.LowerPrice)
      << QString::number(t.LowerPriceAction);
    return c.join(QLatin1Char(','));
}

bool ServiceGridOrder::ExportTasksToCsv(const std::vector<GridOrdTaskField> &tasks, const QString &path)
{
    if (path.isEmpty())
        return false;
    // The header contributes GBK bytes and the rows Latin-1. Row text is made of digits, codes and
    // ASCII punctuation, which have the same bytes in both encodings.
    QByteArray bytes = csvHeader() + "\r\n";
    for (const GridOrdTaskField &t : tasks)
        bytes += csvRow(t).toLatin1() + "\r\n";
    // QSaveFile collects the data in a temporary file and replaces the target only at commit.
    // Returning early on a failed or short write therefore leaves an existing file at this path as
    // it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

// Takes the good rows and reports the bad ones, so true together with a non-empty errorText is a
// normal outcome. Accepted tasks are appended to out, which is not cleared first. All four output
// pointers may be null.
bool ServiceGridOrder::ImportTasksFromCsv(std::vector<GridOrdTaskField> *out, const QString &path, QString *errorText,
                                          int *total, int *ok)
{
    QString err;
    int read = 0;
    int accepted = 0;
    // Every exit goes through here, so the message and both counts are set on early failures too,
    // with the counts at 0.
    auto finish = [&](bool result) {
        if (errorText)
            *errorText = err;
        if (total)
            *total = read;
        if (ok)
            *ok = accepted;
        return result;
    };
    if (path.isEmpty()) {
        err = tr("文件路径为空，导入失败");
        return finish(false);
    }
    // Only a regular file is read: a FIFO picked in the dialog would block.
    QByteArray bytes;
    QString why;
    if (!readPickedFile(path, &bytes, &why)) {
        qDebug().noquote() << QStringLiteral("Cannot open file for reading: ") + why;
        err = QFileInfo::exists(path) || QFileInfo(path).isSymLink()
                  ? tr("文件无法导入（%1）：%2").arg(why, path)
                  : tr("文件打开错误，导入失败");
        return finish(false);
    }
    QStringList lines = Util::DecodeFileText(bytes).split(QLatin1Char('\n'));
    // A final line end leaves nothing after it.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QSet<int> ids;
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Row numbers in messages count from 1 and include a header line, matching what a
        // spreadsheet shows.
        const int row = i + 1;
        // Only the first line can be a header, and it is recognised by not starting with GRID. It
        // is skipped before the count, so a header plus three task rows gives a total of 3. Any
        // later line without the tag counts as a failed row.
        if (row == 1 && (line.isEmpty() || !line.startsWith(QLatin1String("GRID"))))
            continue;
        ++read;
        // Past the limit the remaining rows are still counted and named in the errors, but no
        // longer parsed.
        if (accepted >= kMaxTaskFileTasks) {
            err += tr("[行#%1导入失败] 任务数量超过%2个的上限").arg(row).arg(kMaxTaskFileTasks) + QLatin1Char('\n');
            continue;
        }
        GridOrdTaskField task;
        std::memset(static_cast<void *>(&task), 0, sizeof task);
        if (ParseCsvRow(row, line, &ids, &task, &err)) {
            if (out)
                out->push_back(task);
            ++accepted;
        }
    }
    return finish(accepted > 0);
}

bool ServiceGridOrder::ParseCsvRow(int row, const QString &line, QSet<int> *ids, GridOrdTaskField *out,
                                   QString *errorText)
{
    // The parser stops at the first fault in a row, so each refused row adds one message. Messages
    // are appended because the importer passes the same string for all rows.
    auto fail = [&](const QString &message) {
        if (errorText)
            *errorText += message + QLatin1Char('\n');
        return false;
    };
    auto fieldFail = [&](const char *pattern, const QString &value) {
        return fail(tr(pattern).arg(row).arg(value));
    };
    if (line.isEmpty())
        return fail(tr("[行#%1导入失败] 该行内容为空").arg(row));
    const QStringList f = line.split(QLatin1Char(','));
    // "GRID_1" splits into GRID and 1. The tag is checked before the number of fields, so a line
    // of another kind is reported as such and not as having a wrong count.
    const QStringList tag = f.at(0).split(QLatin1Char('_'));
    if (tag.size() != 2 || tag.at(0) != QLatin1String("GRID"))
        return fail(tr("[行#%1导入失败] 算法标识要求以GRID_版本号开头").arg(row));
    if (tag.at(1).toInt() != 1)
        return fail(tr("[行#%1导入失败] 算法标识%2的版本号无效（要求格式：GRID_版本号）").arg(row).arg(f.at(0)));
    if (f.size() != 31)
        return fail(tr("[行#%1导入失败] 实际字段数量：%2。格式要求字段数量：%3").arg(row).arg(f.size()).arg(31));
    QStringList v;
    for (const QString &s : f)
        v << s.trimmed();
    GridOrdTaskField t;
    std::memset(static_cast<void *>(&t), 0, sizeof t);
    // Text that is no number, or does not fit an int, becomes 0. Whether 0 is then acceptable is
    // up to the rule of the field concerned.
    auto toInt = [](const QString &s, bool *okOut = nullptr) {
        bool ok = false;
        const int n = s.toInt(&ok, 10);
        if (okOut)
            *okOut = ok;
        return ok ? n : 0;
    };
    auto toDouble = [](const QString &s) {
        bool ok = false;
        const double d = s.toDouble(&ok);
        return ok ? d : 0.0;
    };
    // The range is 0 to hi inclusive. Empty text has to be refused before conversion, since toInt
    // would turn it into 0, which is a valid choice.
    auto inSet = [&](const QString &s, int hi) {
        if (s.isEmpty())
            return false;
        const int n = toInt(s);
        return n >= 0 && n <= hi;
    };

    // 1: a positive id, once per file.
    const int id = toInt(v.at(1));
    if (ids && ids->contains(id))
        return fail(tr("[行#%1导入失败] 策略号%2重复存在（要求唯一）").arg(row).arg(v.at(1)));
    // The number is noted before the rest of the row is checked, so a later row with the same
    // number is refused even if this one fails further down.
    if (ids)
        ids->insert(id);
    if (id <= 0)
        return fieldFail("[行#%1导入失败] 策略号(%2)字段无效。格式要求：大于0的整数", v.at(1));
    t.TaskID = id;
    // 2: market letters and six digits.
    const QString label = v.at(2);
    if (label.size() != 8)
        return fieldFail("[行#%1导入失败] 证券标的(%2)字段无效。格式要求：长度8，例如SH600000,SZ000001,BJ430047", label);
    // Upper-cased only for the comparison: "sh600000" is recognised as SH and gets exchange '1',
    // while the label is stored the way it was typed.
    const QString market = label.left(2).toUpper();
    const char exchange = market == QLatin1String("SH") ? '1' : market == QLatin1String("SZ") ? '2'
                          : market == QLatin1String("BJ") ? '4' : 0;
    if (!exchange)
        return fieldFail("[行#%1导入失败] 证券标的(%2)字段无效。格式要求：前两位为交易所字母标识，例如SH600000,SZ000001,BJ430047",
                         label);
    static const QRegularExpression digits(QStringLiteral("^[0-9]{6}$"));
    const QString code = label.mid(2);
    if (!digits.match(code).hasMatch())
        return fieldFail("[行#%1导入失败] 证券标的(%2)字段无效。格式要求：交易所字母后为6位数字，例如SH600000,SZ000001,BJ430047",
                         label);
    gridtext::write(t.SecurityLabel, label);
    t.ExchangeID = exchange;
    gridtext::write(t.SecurityID, code);
    gridtext::write(t.SecurityKey, Util::GetSecurityKey(code, exchange));
    // 3, 4: times, silently cleared when malformed.
    for (int c : {3, 4}) {
        QString time = v.at(c);
        // A spreadsheet tends to drop the leading zero, so "9:30:00" is taken as "09:30:00".
        if (time.size() == 7)
            time.prepend(QLatin1Char('0'));
        if (!isTimeText(time))
            time = QStringLiteral("00:00:00");
        gridtext::write(c == 3 ? t.StartTime : t.EndTime, time);
    }
    // Both times must be real ones. If either is missing or was malformed it is now 00:00:00, and
    // the task is imported without automatic start and stop.
    t.IsAutoStartStop = gridtext::read(t.StartTime) != QLatin1String("00:00:00")
                        && gridtext::read(t.EndTime) != QLatin1String("00:00:00");
    if (!inSet(v.at(5), 0))
        return fieldFail("[行#%1导入失败] 触发方式(%2)字段无效。格式要求：0为到价触发", v.at(5));
    t.TriggerType = 0;
    if (!inSet(v.at(6), 1))
        return fieldFail("[行#%1导入失败] 价格类型(%2)字段无效。格式要求：0为限价，1为市价", v.at(6));
    t.PriceType = toInt(v.at(6));
    if (!inSet(v.at(7), 1))
        return fieldFail("[行#%1导入失败] 初始基准价类型(%2)字段无效。格式要求：0为行情最新价，1为自定义价格", v.at(7));
    t.BasePriceType = toInt(v.at(7));
    const double custom = toDouble(v.at(8));
    if (t.BasePriceType == 1 && !sanePrice(custom, 0.000001))
        return fieldFail("[行#%1导入失败] 初始基准价(%2)字段无效。格式要求：有效价格", v.at(8));
    // With base type 0 whatever stands in the column is ignored and 0 stored, so a stray value
    // does not make the row fail.
    t.CustomBasePrice = t.BasePriceType == 1 ? custom : 0;
    if (!inSet(v.at(9), 2))
        return fieldFail("[行#%1导入失败] 幅度类型(%2)字段无效。格式要求：0为价差元，1为价差tick，2为百分比", v.at(9));
    t.AmplitudeType = toInt(v.at(9));
    struct DoubleRule
    {
        int column;
        double min;
        double *field;
        const char *message;
    };
    // Each rule points straight into t, so the loop below can check and store without a branch per
    // field. The empty test there is needed because empty text converts to 0, which the two float
    // columns would accept.
    const DoubleRule steps[] = {
        {10, 0.000001, &t.RiseAmplitude, "[行#%1导入失败] 上涨网格幅度(%2)字段无效。格式要求：大于0的有效值"},
        {11, -0.000001, &t.RiseFloat, "[行#%1导入失败] 上涨浮点(%2)字段无效。格式要求：大于等于0的有效值"},
        {12, 0.000001, &t.FallAmplitude, "[行#%1导入失败] 下跌网格幅度(%2)字段无效。格式要求：大于0的有效值"},
        {13, -0.000001, &t.FallFloat, "[行#%1导入失败] 下跌浮点(%2)字段无效。格式要求：大于等于0的有效值"},
    };
    for (const DoubleRule &r : steps) {
        const double d = toDouble(v.at(r.column));
        if (v.at(r.column).isEmpty() || !sanePrice(d, r.min))
            return fieldFail(r.message, v.at(r.column));
        *r.field = d;
    }
    if (!inSet(v.at(14), 1))
        return fieldFail("[行#%1导入失败] 观察价格类型(%2)字段无效。格式要求：0为对手一档价，1为最新价", v.at(14));
    t.ObservePriceType = toInt(v.at(14));
    if (!inSet(v.at(15), 2))
        return fieldFail("[行#%1导入失败] 报价优化类型(%2)字段无效。格式要求：0为价差元，1为价差tick，2为百分比", v.at(15));
    t.QuoteOptimizeType = toInt(v.at(15));
    if (v.at(16).isEmpty() || !sanePrice(toDouble(v.at(16)), -0.000001))
        return fieldFail("[行#%1导入失败] 报价优化(%2)字段无效。格式要求：大于等于0的有效值", v.at(16));
    t.QuoteOptimize = toDouble(v.at(16));
    if (!inSet(v.at(17), 2))
        return fieldFail("[行#%1导入失败] 委托数量类型(%2)字段无效。格式要求：0为单网格对应数量，1为多网格对应数量，2为多网格对应数量且拆单",
                         v.at(17));
    t.VolumeType = toInt(v.at(17));
    if (!inSet(v.at(18), 1))
        return fieldFail("[行#%1导入失败] 基准价更新类型(%2)字段无效。格式要求：0为多倍网格，1为单倍网格", v.at(18));
    t.BasePriceUpdateType = toInt(v.at(18));
    // Numbers too large for an int are caught as well: "3000000000" converts to 0 and fails the n
    // > 0 test.
    const auto volume = [&](const QString &s) {
        const int n = toInt(s);
        return n > 0 && n <= kMaxVolumePerGrid;
    };
    if (!volume(v.at(19)))
        return fieldFail("[行#%1导入失败] 每格买入数量(%2)字段无效。格式要求：大于0的有效值", v.at(19));
    t.BuyVolumePerGrid = toInt(v.at(19));
    if (!volume(v.at(20)))
        return fieldFail("[行#%1导入失败] 每格卖出数量(%2)字段无效。格式要求：大于0的有效值", v.at(20));
    t.SellVolumePerGrid = toInt(v.at(20));
    // Margin directions only where the account trades on margin.
    const bool credit = m_pUserData && m_pUserData->getApiType() == ApiType_Credit;
    // Only the first character of the field is looked at. An empty field gives a null QChar, which
    // matches no direction and so fails the test.
    const QChar buy = v.at(21).isEmpty() ? QChar() : v.at(21).at(0);
    if (buy != QLatin1Char('0') && !(credit && buy == QLatin1Char('i')))
        return fieldFail(credit ? "[行#%1导入失败] 买入方向(%2)字段无效。格式要求：0为买入，i为融资买入"
                                : "[行#%1导入失败] 买入方向(%2)字段无效。格式要求：0为买入",
                         v.at(21));
    t.BuyDirection = buy.toLatin1();
    const QChar sell = v.at(22).isEmpty() ? QChar() : v.at(22).at(0);
    if (sell != QLatin1Char('1') && !(credit && sell == QLatin1Char('j')))
        return fieldFail(credit ? "[行#%1导入失败] 卖出方向(%2)字段无效。格式要求：1为卖出，j为融券卖出"
                                : "[行#%1导入失败] 卖出方向(%2)字段无效。格式要求：1为卖出",
                         v.at(22));
    t.SellDirection = sell.toLatin1();
    struct IntRule
    {
        int column;
        int32_t *field;
        const char *message;
    };
    const IntRule limits[] = {
        {23, &t.MaxPosition, "[行#%1导入失败] 最大持仓量(%2)字段无效。格式要求：大于等于0的有效值，0代表无限制"},
        {24, &t.MinPosition, "[行#%1导入失败] 最小持仓量(%2)字段无效。格式要求：大于等于0的有效值，0代表无限制"},
        {25, &t.MaxBuyCount, "[行#%1导入失败] 最大买入笔数(%2)字段无效。格式要求：大于等于0的有效值，0代表无限制"},
        {26, &t.MaxSellCount, "[行#%1导入失败] 最大卖出笔数(%2)字段无效。格式要求：大于等于0的有效值，0代表无限制"},
    };
    for (const IntRule &r : limits) {
        if (v.at(r.column).isEmpty() || toInt(v.at(r.column)) < 0)
            return fieldFail(r.message, v.at(r.column));
        *r.field = toInt(v.at(r.column));
    }
    if (v.at(27).isEmpty() || !sanePrice(toDouble(v.at(27)), -0.000001))
        return fieldFail("[行#%1导入失败] 上限价格(%2)字段无效。格式要求：大于等于0的有效值，0代表无限制", v.at(27));
    t.UpperPrice = toDouble(v.at(27));
    if (!inSet(v.at(28), 1))
        return fieldFail("[行#%1导入失败] 高于上限价格处理类型(%2)字段无效。格式要求：0为立即暂停，1为继续运行但不报卖单", v.at(28));
    t.UpperPriceAction = toInt(v.at(28));
    if (v.at(29).isEmpty() || !sanePrice(toDouble(v.at(29)), -0.000001))
        return fieldFail("[行#%1导入失败] 下限价格(%2)字段无效。格式要求：大于等于0的有效值，0代表无限制", v.at(29));
    t.LowerPrice = toDouble(v.at(29));
    if (!inSet(v.at(30), 1))
        return fieldFail("[行#%1导入失败] 低于下限价格处理类型(%2)字段无效。格式要求：0为立即暂停，1为继续运行但不报买单", v.at(30));
    t.LowerPriceAction = toInt(v.at(30));

    t.Status = '4';
    const int day = m_pUserData ? m_pUserData->vGetTradingDay().toInt() : 0;
    // Both dates are the trading day of the account, or 0 without account data. ReadTaskFile
    // compares the stored UpdateDate with the trading day to decide whether a custom-base task
    // keeps its moved base.
    t.CreateDate = t.UpdateDate = day;
    t.CreateTicks = nowTicks();
    t.BuyDirection = t.BuyDirection ? t.BuyDirection : '0';
    // The caller's task is written only here, after the last check, so a refused row leaves it
    // untouched.
    if (out)
        *out = t;
    return true;
}

} // namespace LOZ_SC_Space
