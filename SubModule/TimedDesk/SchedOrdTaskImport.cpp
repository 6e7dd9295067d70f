// The task import of the main task table: a CSV file of "SCHED" lines
// becomes one main task made of the lines that pass their checks.
#include "SchedOrd_TableMainTaskWid.h"

#include "SchedOrdTime.h"
#include "ServiceScheduledOrder.h"

#include "account/UserData.h"
#include "common/LanClock.h"
#include "common/Util.h"
#include "shell/LogLevel.h"
#include "shell/ProgramFile.h"
#include "shell/WindowManager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextCodec>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <limits>

namespace LOZ_SC_Space {

using namespace MYCLOCKENGINEAPI;

namespace {

// Prices beyond this are typing errors, not orders.
constexpr double kMaxImportValue = 1e7;
// As far as the sub-task dialog goes: beyond it no user means an order.
constexpr int kMaxImportVolume = 99999999;
// These are the bounds of the sub-task dialog's float boxes, 0 to 99 ticks and 0 to 99.99 percent.
// An imported line can therefore carry no float that the dialog could not show again.
constexpr double kMaxFloatTicks = 99;
constexpr double kMaxFloatPercent = 99.99;

// Only the ASCII digits pass, so a sign, a space, a decimal point or a full-width digit is
// refused, although toInt alone would take "+5" or "-5". An empty text passes, because the loop
// finds nothing to refuse; the callers deal with that case.
bool digitsOnly(const QString &s)
{
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// A decimal text as an int; 0 when it does not fit.
int digitsValue(const QString &s)
{
    bool ok = false;
    // An empty text and one too large for an int both leave ok false. For the volume this gives 0,
    // which the check there refuses: "2147483648" ends as 0 and not as a wrapped number.
    const int v = s.toInt(&ok);
    return ok ? v : 0;
}

// Takes both sell codes of the import, the plain sale '1' and the short sale 'j', so that a rule
// for the sell side covers stock and credit accounts alike.
bool isSellKind(char d)
{
    return d == '1' || d == 'j';
}

bool isBuyKind(char d)
{
    return d == '0' || d == 'i';
}

} // namespace

// Checks the columns from left to right and stops at the first one that fails, with the reason and
// the line number in msg. The target s is filled along the way, so after a false return it may be
// half written and must be thrown away. After a true return importFile still has to set
// MainTaskID, which is not known here.
bool SchedOrd_TableMainTaskWid::checkImportLine(int lineNo, const QString &line, std::string &msg,
                                                SchedOrdSubTaskField &s)
{
    const QString prefix = QStringLiteral("[行#%1导入失败] ").arg(lineNo);
    // Writes the message and returns false, so that "return fail(...)" reports and leaves in one
    // statement.
    auto fail = [&](const QString &text) {
        msg = Util::QStr2str(prefix + text);
        return false;
    };
    if (line.isEmpty())
        return fail(QStringLiteral("该行内容为空"));
    // Empty parts are kept by split, so an empty column still counts and the columns behind it
    // keep their places. A comma at the end of a complete line makes a thirteenth part and the
    // line is refused.
    const QStringList raw = line.split(QLatin1Char(','));
    if (raw.size() != 12)
        return fail(QStringLiteral("实际字段数量：%1。格式要求字段数量：12").arg(raw.size()));
    // The columns are trimmed before any check, so spaces around a comma do no harm: " SH600000 "
    // has the eight characters asked for below.
    QStringList f;
    for (const QString &x : raw)
        f.append(x.trimmed());

    if (f[0].toUpper() != QLatin1String("SCHED"))
        return fail(QStringLiteral("类型标识(") + f[0] + QStringLiteral(")字段无效。格式要求：请填写SCHED。"));

    const QString &code = f[1];
    if (code.size() != 8)
        return fail(QStringLiteral("证券标的(") + code
                    + QStringLiteral(")字段值无效。格式要求：长度8，例如SH600000,SZ000001,BJ430047"));
    // The market letters are compared in upper case, so "sh600000" passes as well.
    const QString market = code.left(2).toUpper();
    if (market != QLatin1String("SH") && market != QLatin1String("SZ") && market != QLatin1String("BJ"))
        return fail(QStringLiteral("证券标的(") + code
                    + QStringLiteral(")字段值无效。格式要求：前两位为交易所字母标识，例如SH600000,SZ000001,BJ430047"));
    // A code without its digits would make a task for no security.
    if (!digitsOnly(code.mid(2)))
        return fail(QStringLiteral("证券标的(") + code
                    + QStringLiteral(")字段值无效。格式要求：交易所字母标识后为6位数字，例如SH600000,SZ000001,BJ430047"));
    // "SH600000" becomes exchange '1' with the security id "600000"; SZ gives '2' and BJ, the only
    // one left after the check above, gives '4'. The key is built from these two values, so it has
    // to come after them.
    s.ExchangeID = market == QLatin1String("SH") ? '1' : market == QLatin1String("SZ") ? '2' : '4';
    s.SecurityID = code.mid(2).toStdString();
    s.SecurityKey = Util::GetSecurityKey(QString::fromStdString(s.SecurityID), s.ExchangeID).toStdString();

    const QString &dir = f[2];
    if (dir.size() != 1)
        return fail(QStringLiteral("买卖方向(") + dir + QStringLiteral(")字段长度无效。格式要求：长度1。"));
    // A character outside Latin-1 turns into 0 here, which neither the stock nor the credit list
    // below contains.
    const char d = dir.at(0).toLatin1();
    // Without user data the line is held to the stock rules, the narrower set: 'i' and 'j' are
    // then refused.
    const ApiType kind = m_pUserData ? m_pUserData->getApiType() : ApiType_Stock;
    if (kind == ApiType_Stock && d != '0' && d != '1')
        return fail(QStringLiteral("买卖方向(") + dir + QStringLiteral(")字段值无效。格式要求：0为买入，1为卖出"));
    if (kind == ApiType_Credit && d != '0' && d != '1' && d != 'i' && d != 'j')
        return fail(QStringLiteral("买卖方向(") + dir
                    + QStringLiteral(")字段值无效。格式要求：0为买入, 1为卖出, i为融资买入, j为融券卖出"));
    s.Direction = d;

    // The anchors make the whole column match, and the digit ranges allow only real times of day,
    // so the QTime built from the captures is valid. "09:45:30" gives 9, 45 and 30, while
    // "9:45:30" and "24:00:00" are refused.
    static const QRegularExpression timeRe(
        QStringLiteral("\\A(?:([0-1][0-9]|2[0-3]):([0-5][0-9]):([0-5][0-9]))\\z"));
    const QRegularExpressionMatch m = timeRe.match(f[3]);
    if (!m.hasMatch())
        return fail(QStringLiteral("设定开始时间(") + f[3]
                    + QStringLiteral(")字段值无效。格式要求：长度8，格式为hh:mm:ss，例如09:45:30"));
    s.SetTime = schedtime::todayTicks(QTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()));

    const QString &pt = f[5];
    const int priceType = digitsOnly(pt) ? digitsValue(pt) : -1;
    if (priceType < 0 || priceType > 17)
        return fail(QStringLiteral("价格类型(") + pt + QStringLiteral(")字段为无效值。"));
    // Type 16 is the upper cage price for buying and type 17 the lower one for selling. The
    // direction has to be known by now, which is why the columns are not checked in any other
    // order. The dialog keeps the same rule by offering each type on one side only.
    if (priceType == 16 && isSellKind(d))
        return fail(QStringLiteral("价格类型(笼子买入上限)无法用于卖出方向。"));
    if (priceType == 17 && isBuyKind(d))
        return fail(QStringLiteral("价格类型(笼子卖出下限)无法用于买入方向。"));
    s.PriceType = priceType;

    // A price that cannot be read counts as 0. That is accepted as long as the price type does not
    // use the limit price; for type 12, the custom price, the lower bound below refuses zero and
    // negative values.
    bool priceOk = false;
    double price = f[6].toDouble(&priceOk);
    if (!priceOk)
        price = 0;
    // "inf" and "nan" read as numbers; neither may become a limit price.
    if (!std::isfinite(price) || std::fabs(price) > kMaxImportValue || (priceType == 12 && price < 0.000001))
        return fail(QStringLiteral("委托价格(") + f[6]
                    + QStringLiteral(")字段为无效值。注：价格类型为指定限价时，必须输入有效的报单价格"));
    s.CustomPrice = price;

    const QString &unit = f[7];
    if (unit.size() != 1)
        return fail(QStringLiteral("报价优化方式(") + unit + QStringLiteral(")字段长度无效。格式要求：长度1。"));
    if (unit != QLatin1String("0") && unit != QLatin1String("1"))
        return fail(QStringLiteral("报价优化方式(") + unit
                    + QStringLiteral(")字段为无效值。格式要求：0为tick调整，1为百分比调整"));
    s.FloatUnit = unit.at(0).toLatin1();
    // Text that is no number reads as 0; a number out of the range is refused.
    bool numeric = false;
    const double number = f[8].toDouble(&numeric);
    // The bound depends on the unit, so FloatUnit must be set first: 99.5 is refused as ticks but
    // accepted as a percentage. The sign is kept, as a negative value moves the price down, and
    // the bound holds for both directions.
    const double maxFloat = s.FloatUnit == '0' ? kMaxFloatTicks : kMaxFloatPercent;
    if (numeric && (!std::isfinite(number) || std::fabs(number) > maxFloat))
        return fail(QStringLiteral("价格浮动(") + f[8] + QStringLiteral(")字段为无效值。"));
    if (s.FloatUnit == '0') {
        bool ok = false;
        // Ticks are whole numbers: "-3" is stored as -3, and a text that is not an integer is
        // stored as 0.
        const int ticks = f[8].toInt(&ok);
        s.FloatValue = ok ? ticks : 0;
    } else {
        s.FloatValue = numeric ? number : 0;
    }

    const QString &vol = f[9];
    // Signs, letters, an empty column and numbers too large for an int all end as 0 here, so the
    // one range check below refuses them together.
    const int volume = digitsOnly(vol) ? digitsValue(vol) : 0;
    if (volume <= 0 || volume > kMaxImportVolume)
        return fail(QStringLiteral("委托数量(") + vol + QStringLiteral(")字段为无效值。"));
    s.TargetVolume = volume;

    if (f[10] != QLatin1String("0") && f[10] != QLatin1String("1"))
        return fail(QStringLiteral("涨停不卖(") + f[10] + QStringLiteral(")字段为无效值。格式要求：0为不限制，1为涨停时不报卖单"));
    s.NoSellAtLimitUp = f[10] == QLatin1String("1") ? 1 : 0;
    if (f[11] != QLatin1String("0") && f[11] != QLatin1String("1"))
        return fail(QStringLiteral("跌停不买(") + f[11] + QStringLiteral(")字段为无效值。格式要求：0为不限制，1为跌停时不报买单"));
    s.NoBuyAtLimitDown = f[11] == QLatin1String("1") ? 1 : 0;

    // The trigger time starts at today's midnight in Shanghai time.
    s.TriggeredTime = schedtime::todayTicks(QTime(0, 0, 0));
    s.SubTaskState = '1';
    s.SubTriggerState = '1';
    // The id is drawn after the last check, so refused lines use up no ids. Without a service it
    // stays -1.
    s.SubTaskID = m_pService ? m_pService->getNextSubTaskID() : -1;
    return true;
}

void SchedOrd_TableMainTaskWid::on_pushButton_schedord_maintask_import_clicked()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("请选择定时单任务文件"),
                                                      QCoreApplication::applicationDirPath(),
                                                      QStringLiteral("CSV Files(*.csv)"));
    // An empty path means that the user closed the dialog without a choice.
    if (path.isEmpty())
        return;
    importFile(path);
}

// Reads the whole file, lets checkImportLine judge each line and puts the lines that pass into one
// main task. A bad line does not stop the import; it is counted and its reason is shown with the
// summary. The summary also appears when no line passed, but then no task is made.
void SchedOrd_TableMainTaskWid::importFile(const QString &path)
{
    WindowManager *wm = WindowManager::instance();
    // Monitor-only mode: no task is made that could never trade.
    if (wm->JudgeIsDisableTrade(this))
        return;
    // Only a regular file is read: a FIFO picked in the dialog would block.
    QByteArray bytes;
    QString why;
    if (!readPickedFile(path, &bytes, &why)) {
        qDebug() << "Cannot open file for reading: " << why;
        // exists() follows links and is false for a link whose target is gone, so isSymLink is
        // asked too. In both cases something is there under that path and the reason is shown;
        // otherwise the plain open error is enough.
        wm->popupMsgBoxInfo(QFileInfo::exists(path) || QFileInfo(path).isSymLink()
                                ? tr("文件无法导入（%1）：%2").arg(why, path)
                                : tr("文件打开错误，导入失败"),
                            this, QString());
        return;
    }
    // The stream reads straight from bytes, which must stay alive and unchanged until the loop
    // ends. The codec is set before the first read, as text already decoded would not be decoded
    // again.
    QTextStream in(&bytes, QIODevice::ReadOnly | QIODevice::Text);
    switch (Util::GetBytesCodec(bytes)) {
    case 2: in.setCodec("UTF-8"); break;
    // Not UTF-8: the local code page of the terminal's users, never the locale.
    case 1: in.setCodec("GBK"); break;
    default: in.setCodec("UTF-8"); break;   // the byte-order mark decides
    }
    std::vector<SchedOrdSubTaskField> passed;
    QStringList details;
    int failed = 0;
    int lineNo = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // The counter goes up before any line is skipped, so the numbers in the messages match the
        // lines of the file, counted from 1 with the heading included.
        ++lineNo;
        // A first line that does not start with "SCHED" is taken as a column heading; it counts
        // neither as passed nor as failed.
        if (lineNo == 1 && !line.startsWith(QLatin1String("SCHED")))
            continue;
        // A new field for each line keeps values of a half-checked line from reaching the next
        // one.
        SchedOrdSubTaskField s;
        std::string msg;
        if (checkImportLine(lineNo, line, msg, s)) {
            passed.push_back(s);
        } else {
            ++failed;
            details.append(Util::Str2QStr(msg));
        }
    }

    if (!passed.empty()) {
        SchedOrdTaskField task;
        task.MainTaskID = m_pService ? m_pService->getNextMainTaskID() : -1;
        // The task is named after the file up to the first dot, so "morning.v2.csv" gives
        // "morning".
        const QString base = QFileInfo(path).fileName().section(QLatin1Char('.'), 0, 0);
        task.TaskName = Util::QStr2str(base);
        task.MainTaskState = '1';
        task.TriggerState = '1';
        task.CreateTime = schedtime::todayTicks(LanClock::currentTime());
        // The first line seeds the earliest and latest times and the common values; the loop then
        // widens or clears them. This needs at least one passed line, which the test above
        // ensures.
        task.EarliestSetTime = passed.front().SetTime;
        task.LatestReservedTime = passed.front().ReservedTime;
        task.IsSameSetTime = 1;
        task.IsSameReservedTime = 1;
        task.CommonDirection = passed.front().Direction;
        // The loop works on references because the main task's id must end up in passed itself,
        // which is copied into the task below and logged at the end.
        for (SchedOrdSubTaskField &s : passed) {
            s.MainTaskID = task.MainTaskID;
            task.EarliestSetTime = std::min(task.EarliestSetTime, s.SetTime);
            task.LatestReservedTime = std::max(task.LatestReservedTime, s.ReservedTime);
            if (s.SetTime != passed.front().SetTime)
                task.IsSameSetTime = 0;
            if (s.ReservedTime != passed.front().ReservedTime)
                task.IsSameReservedTime = 0;
            // One differing line is enough to clear the common direction: '0', '0', '1' gives 0,
            // meaning mixed, while '0', '0', '0' keeps '0'.
            if (s.Direction != passed.front().Direction)
                task.CommonDirection = 0;
        }
        // The copy is taken after the loop, otherwise the sub tasks would lack their MainTaskID.
        task.SubTasks = passed;
        if (m_pService) {
            // Starting passes on nothing but the id, so the task has to be added to the service
            // first.
            m_pService->AddMainTask({task});
            if (wm->SchedOrd_isAutoStart_import)
                m_pService->StartMainTasks({task.MainTaskID});
        }
    }
    const QString summary = tr("文件批量导入定时单任务。成功") + QString::number(passed.size()) + tr("条，失败")
                            + QString::number(failed) + tr("条。");
    wm->popupMsgBoxInfo(summary, this, details.join(QLatin1Char('\n')));
    wm->LogStgy(summary, LogType_SchedOrd, LogLevel::info);
    if (m_pService)
        for (const SchedOrdSubTaskField &s : passed)
            m_pService->logSubTaskParam(s);
}

} // namespace LOZ_SC_Space
