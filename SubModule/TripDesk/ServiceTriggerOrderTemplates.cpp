// The two parameter template files of the trigger-order service: a big-endian
// magic and version, then one little-endian record of the file's own layout.
// They are desk files (shell/ProgramFile.h): a file of any other size or
// with an invalid record is set aside, and a write replaces the file whole.

#include "ServiceTriggerOrder.h"

#include "TrigOrdText.h"

#include "account/UserData.h"
#include "common/Util.h"
#include "shell/LogLevel.h"
#include "shell/ProgramFile.h"
#include "shell/WindowManager.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

namespace LOZ_SC_Space {

using namespace MYHUBENGINEAPI;

namespace {

// The two magics differ, so a file of one kind is refused when read as the other.
constexpr quint32 kConditionMagic = 0xB2A39E4D;
constexpr quint32 kSplitMagic = 0x89E32D73;
// Any other value makes readRecord set the file aside, so raising it discards the templates
// already saved.
constexpr quint32 kVersion = 1;
// Sizes without the 8-byte header: the whole files are 88 and 128 bytes long. Readers and writers
// use fixed offsets, so a layout change has to be made on both sides.
constexpr int kConditionRecord = 80;
constexpr int kSplitRecord = 120;

QString kindText(UserData *ud)
{
    return Util::ParseApiTypeCN(ud ? ud->getApiType() : ApiType_Unknown);
}

void logDetail(const QString &text)
{
    WindowManager::instance()->LogDetail(text, LogLevel::info);
}

// Reads sizeof(T) bytes with no bounds check; the exact length test in readRecord keeps the fixed
// offsets inside the buffer. The offset need not be aligned.
template <class T>
T getLE(const QByteArray &b, int offset)
{
    return qFromLittleEndian<T>(b.constData() + offset);
}

template <class T>
void setLE(QByteArray &b, int offset, T value)
{
    qToLittleEndian<T>(value, b.data() + offset);
}

// The value travels as a 64-bit integer so that byte order is handled on the bits. NaN and
// infinity pass through, so range checks are left to the callers.
double getDouble(const QByteArray &b, int offset)
{
    const quint64 bits = getLE<quint64>(b, offset);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

void setDouble(QByteArray &b, int offset, double d)
{
    quint64 bits;
    std::memcpy(&bits, &d, sizeof bits);
    setLE<quint64>(b, offset, bits);
}

// A NUL-ended "hh:mm:ss" (or empty) time field of the record.
bool validTime(const QByteArray &b, int offset, char (&out)[9])
{
    const char *p = b.constData() + offset;
    const size_t n = strnlen(p, 9);
    // Nine bytes without a NUL mean the field is not terminated.
    if (n == 9)
        return false;
    // Cleared before the format checks, so text refused below leaves out empty, and the 8-byte
    // copy at the end finds its NUL in place.
    std::memset(out, 0, sizeof out);
    if (n == 0)
        return true;
    if (n != 8 || p[2] != ':' || p[5] != ':')
        return false;
    for (int i : {0, 1, 3, 4, 6, 7})
        if (p[i] < '0' || p[i] > '9')
            return false;
    // The hour is checked as a number, minutes and seconds by their tens digit: "23:59:59" passes,
    // "24:00:00" fails with 24 > 23, and "09:60:00" fails because '6' > '5'.
    if ((p[0] - '0') * 10 + (p[1] - '0') > 23 || p[3] > '5' || p[6] > '5')
        return false;
    std::memcpy(out, p, 8);
    return true;
}

const QString &conditionFileName()
{
    static const QString name = QStringLiteral("条件触发单的触发条件模板");
    return name;
}

const QString &splitFileName()
{
    static const QString name = QStringLiteral("条件触发单的拆单参数模板");
    return name;
}

// The record of a file with the magic and version, or empty when the file
// is missing or not one of ours whole (then set aside).
QByteArray readRecord(const QString &path, const QString &name, quint32 magic, int size)
{
    QByteArray all;
    if (readDeskFile(path, 8 + size, name, &all) != DeskFileRead::Read)
        return QByteArray();
    // The length is tested before the header is read, since magic and version take the first 8
    // bytes.
    if (all.size() != 8 + size) {
        setDeskFileAside(path, name, QStringLiteral("文件长度%1字节，应为%2字节").arg(all.size()).arg(8 + size));
        return QByteArray();
    }
    if (qFromBigEndian<quint32>(all.constData()) != magic || qFromBigEndian<quint32>(all.constData() + 4) != kVersion) {
        setDeskFileAside(path, name, QStringLiteral("文件头无法识别"));
        return QByteArray();
    }
    // Offsets in the readers count from here: the condition type at record offset 0 is byte 8 of
    // the file.
    return all.mid(8);
}

// Joins header and record in one buffer for a single write. name appears in the log lines,
// deskName goes to writeDeskFile. The template writers do not use the result, so a failure shows
// in the log.
bool writeRecord(const QString &path, const QString &name, const QString &deskName, quint32 magic,
                 const QByteArray &record, UserData *ud)
{
    QByteArray all(8, 0);
    qToBigEndian<quint32>(magic, all.data());
    qToBigEndian<quint32>(kVersion, all.data() + 4);
    all += record;
    logDetail(QStringLiteral("%1%2文件已成功打开").arg(kindText(ud), name));
    QString why;
    if (!writeDeskFile(path, all, deskName, &why)) {
        logDetail(QStringLiteral("尝试写文件：打开%1%2失败").arg(kindText(ud), name));
        logDetail(why);
        return false;
    }
    logDetail(QStringLiteral("%1%2文件更新完毕").arg(kindText(ud), name));
    return true;
}

// The file numbers float types one higher than memory: 0 is stored as 1 and 1 as 2, and anything
// else becomes -1. memoryFloatType undoes this, so a stored 0 reads as -1.
int fileFloatType(int t)
{
    return t == 0 ? 1 : t == 1 ? 2 : -1;
}

int memoryFloatType(int t)
{
    return t == 1 ? 0 : t == 2 ? 1 : -1;
}

} // namespace

QString ServiceTriggerOrder::conditionTemplatePath() const
{
    return m_pUserData ? m_pUserData->getStgyTemplateFilePath(QStringLiteral("StrategyTrigOrd_ConditionParam.dat"))
                       : QString();
}

QString ServiceTriggerOrder::splitTemplatePath() const
{
    return m_pUserData ? m_pUserData->getStgyTemplateFilePath(QStringLiteral("StrategyTrigOrd_SplitParam.dat"))
                       : QString();
}

// templateCondition is assigned only after the checks have passed, so a missing or refused file
// leaves its old value in place. currentCondition is not changed here.
bool ServiceTriggerOrder::readConditionParamTemplate()
{
    const QString path = conditionTemplatePath();
    const QByteArray r = readRecord(path, conditionFileName(), kConditionMagic, kConditionRecord);
    if (r.isEmpty())
        return false;
    TrigOrdConditionParamField c;
    QString problem;
    // Each time takes 9 bytes, 4 to 12 and 13 to 21, which puts the flags at 22. Record bytes 27
    // and 44 to 47 are unused gaps.
    if (!validTime(r, 4, c.StartTime) || !validTime(r, 13, c.EndTime))
        problem = QStringLiteral("监控时段无效");
    c.ConditionType = getLE<qint32>(r, 0);
    c.IsMonitorWindow = r[22] != 0;
    c.IsReopenTrigger = r[23] != 0;
    c.IsByVolume = r[24] != 0;
    c.Reserved1 = r[25];
    c.Reserved2 = r[26];
    c.ReservedInt1 = getLE<qint32>(r, 28);
    c.ReservedInt2 = getLE<qint32>(r, 32);
    c.ReservedInt3 = getLE<qint32>(r, 36);
    c.ReservedInt4 = getLE<qint32>(r, 40);
    c.Threshold = getDouble(r, 48);
    c.ReservedValue1 = getDouble(r, 56);
    c.ReservedValue2 = getDouble(r, 64);
    c.ReservedValue3 = getDouble(r, 72);
    // The checks of the order button: a template must never hold what it refuses.
    QString message;
    // section drops the first line of the message and keeps the rest as the reason. That rest must
    // not be empty, because an empty problem counts as success below.
    if (problem.isEmpty() && !checkConditionParam(c, message))
        problem = message.section(QLatin1Char('\n'), 1);
    if (!problem.isEmpty()) {
        setDeskFileAside(path, conditionFileName(), problem);
        return false;
    }
    templateCondition = c;
    logDetail(QStringLiteral("读取%1StrategyTrigOrd_ConditionParam.dat完成").arg(kindText(m_pUserData)));
    return true;
}

bool ServiceTriggerOrder::readSplitParamTemplate()
{
    const QString path = splitTemplatePath();
    const QByteArray r = readRecord(path, splitFileName(), kSplitMagic, kSplitRecord);
    // A template of another algorithm is no fault: it is only not read back.
    if (r.isEmpty() || getLE<qint32>(r, 8) != 0)
        return false;
    MultiAlgoParamBasicSplitField p;
    p.Flag1 = r[0];
    p.Value1 = getLE<qint32>(r, 4);
    p.AlgoType = 0;
    // Price type codes go through checkPriceTypeCode on writing too, so both directions apply the
    // same mapping.
    p.BuyPriceType = checkPriceTypeCode(getLE<qint32>(r, 16));
    p.BuyPriceFloatType = memoryFloatType(getLE<qint32>(r, 20));
    p.BuyPriceFloat = getDouble(r, 24);
    p.BuyPrice = getDouble(r, 32);
    p.SellPriceType = checkPriceTypeCode(getLE<qint32>(r, 40));
    p.SellPriceFloatType = memoryFloatType(getLE<qint32>(r, 44));
    p.SellPriceFloat = getDouble(r, 48);
    p.SellPrice = getDouble(r, 56);
    const int a = getLE<qint32>(r, 68);
    const int b = getLE<qint32>(r, 72);
    // The split mode decides where the two stored numbers go. With a = 200 and b = 1000, mode 3
    // gives SplitVolume1 = SplitVolume2 = 200 and SplitVolume3 = 1000, while mode 4 gives
    // SplitVolume1 = 200 and SplitVolume2 = 1000. An unknown mode becomes -1 and is left to
    // checkSplitParam.
    switch (getLE<qint32>(r, 12)) {
    case 0: p.SplitMode = 0; break;
    case 1: p.SplitMode = 1; p.SplitVolume3 = a; break;
    case 2: p.SplitMode = 2; p.SplitVolume1 = p.SplitVolume2 = a; break;
    case 3: p.SplitMode = 3; p.SplitVolume1 = p.SplitVolume2 = a; p.SplitVolume3 = b; break;
    case 4: p.SplitMode = 4; p.SplitVolume1 = a; p.SplitVolume2 = b; break;
    default: p.SplitMode = -1; break;
    }
    QString problem;
    QString message;
    // Finiteness comes first because ordered comparisons with NaN are false, so a range check
    // could miss it. The sign test covers both numbers whatever the mode: mode 1 with b = -1 is
    // refused although it does not use b.
    if (!std::isfinite(p.BuyPriceFloat) || !std::isfinite(p.BuyPrice) || !std::isfinite(p.SellPriceFloat)
        || !std::isfinite(p.SellPrice))
        problem = QStringLiteral("其中的价格不是有效数值");
    else if (a < 0 || b < 0)
        problem = QStringLiteral("其中的数量为负数");
    else if (!checkSplitParam(p, message))
        problem = message.section(QLatin1Char('\n'), 1);
    if (!problem.isEmpty()) {
        setDeskFileAside(path, splitFileName(), problem);
        return false;
    }
    templateExecParam = p;
    logDetail(QStringLiteral("读取%1StrategyTrigOrd_SplitParam.dat完成").arg(kindText(m_pUserData)));
    return true;
}

// Stores templateCondition without checking it, so the member must be set beforehand. A record
// that the checks refuse would be set aside at the next read.
void ServiceTriggerOrder::writeConditionParamTemplate()
{
    const TrigOrdConditionParamField &c = templateCondition;
    // Starting from zeros fills the gaps and supplies the NULs: at most 8 bytes are copied per
    // time, so bytes 12 and 21 stay zero.
    QByteArray r(kConditionRecord, 0);
    setLE<qint32>(r, 0, c.ConditionType);
    std::memcpy(r.data() + 4, c.StartTime, strnlen(c.StartTime, 8));
    std::memcpy(r.data() + 13, c.EndTime, strnlen(c.EndTime, 8));
    r[22] = char(c.IsMonitorWindow);
    r[23] = char(c.IsReopenTrigger);
    r[24] = char(c.IsByVolume);
    r[25] = c.Reserved1;
    r[26] = c.Reserved2;
    setLE<qint32>(r, 28, c.ReservedInt1);
    setLE<qint32>(r, 32, c.ReservedInt2);
    setLE<qint32>(r, 36, c.ReservedInt3);
    setLE<qint32>(r, 40, c.ReservedInt4);
    setDouble(r, 48, c.Threshold);
    setDouble(r, 56, c.ReservedValue1);
    setDouble(r, 64, c.ReservedValue2);
    setDouble(r, 72, c.ReservedValue3);
    writeRecord(conditionTemplatePath(), QStringLiteral("StrategyTrigOrd_ConditionParam.dat"), conditionFileName(), kConditionMagic, r,
                m_pUserData);
}

// Can store a basic split, TWAP or POV, but readSplitParamTemplate takes back only a record with
// algorithm type 0.
void ServiceTriggerOrder::writeSplitParamTemplate()
{
    const MultiAlgoParamBaseField &b = paramBase(templateExecParam);
    QByteArray r(kSplitRecord, 0);
    r[0] = b.Flag1;
    setLE<qint32>(r, 4, b.Value1);
    setLE<qint32>(r, 8, b.AlgoType >= 0 && b.AlgoType <= 2 ? b.AlgoType : -1);
    setLE<qint32>(r, 16, checkPriceTypeCode(b.BuyPriceType));
    setLE<qint32>(r, 20, fileFloatType(b.BuyPriceFloatType));
    setDouble(r, 24, b.BuyPriceFloat);
    setDouble(r, 32, b.BuyPrice);
    setLE<qint32>(r, 40, checkPriceTypeCode(b.SellPriceType));
    setLE<qint32>(r, 44, fileFloatType(b.SellPriceFloatType));
    setDouble(r, 48, b.SellPriceFloat);
    setDouble(r, 56, b.SellPrice);
    qint32 a = 0, v = 0, mode = 0;
    if (const auto *p = std::get_if<MultiAlgoParamBasicSplitField>(&templateExecParam)) {
        mode = p->SplitMode >= 0 && p->SplitMode <= 4 ? p->SplitMode : -1;
        switch (p->SplitMode) {
        case 1: a = p->SplitVolume3; break;
        // Modes 2 and 3 do not store SplitVolume2; the reader gives it the value of SplitVolume1.
        case 2: a = p->SplitVolume1; break;
        case 3: a = p->SplitVolume1; v = p->SplitVolume3; break;
        case 4: a = p->SplitVolume1; v = p->SplitVolume2; break;
        default: break;
        }
    } else if (const auto *p = std::get_if<MultiAlgoParamTWAPField>(&templateExecParam)) {
        // The two volume slots carry other numbers for this algorithm, and the mode stays 0.
        a = p->Int2;
        v = p->Int4;
    } else if (const auto *p = std::get_if<MultiAlgoParamPOVField>(&templateExecParam)) {
        a = p->Int2;
        v = p->Int4;
        // The level is kept as a double: 3 is stored as 3.0, and a value outside 1 to 5 as -1.0.
        setDouble(r, 88, p->Level >= 1 && p->Level <= 5 ? double(p->Level) : -1.0);
        setDouble(r, 96, p->Value8a);
    }
    setLE<qint32>(r, 12, mode);
    setLE<qint32>(r, 68, a);
    setLE<qint32>(r, 72, v);
    writeRecord(splitTemplatePath(), QStringLiteral("StrategyTrigOrd_SplitParam.dat"), splitFileName(), kSplitMagic, r,
                m_pUserData);
}

void ServiceTriggerOrder::initParamTemplates()
{
    // Reset first, so values of an earlier load cannot survive a failed read.
    templateCondition = TrigOrdConditionParamField();
    currentCondition = TrigOrdConditionParamField();
    templateExecParam = MultiAlgoParamBasicSplitField();
    currentExecParam = MultiAlgoParamBasicSplitField();
    if (readConditionParamTemplate()) {
        currentCondition = templateCondition;
    } else {
        // Without a usable file only the current condition gets these built-in values;
        // templateCondition keeps its defaults from the reset.
        TrigOrdConditionParamField c;
        c.ConditionType = 1;
        // Eight characters are copied without a NUL, so the ninth byte must already be zero from
        // the record's initialisation.
        std::memcpy(c.StartTime, "09:30:00", 8);
        std::memcpy(c.EndTime, "14:57:00", 8);
        c.IsMonitorWindow = true;
        c.IsReopenTrigger = true;
        c.IsByVolume = false;
        c.Threshold = 5000.0;
        currentCondition = c;
    }
    if (readSplitParamTemplate()) {
        currentExecParam = templateExecParam;
    } else {
        // The same fallback as for the condition: templateExecParam stays at its defaults.
        MultiAlgoParamBasicSplitField p;
        p.BuyPriceType = 1;
        p.SellPriceType = 2;
        currentExecParam = p;
    }
}

} // namespace LOZ_SC_Space
