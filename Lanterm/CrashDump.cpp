#include "CrashDump.h"

#include <lanos/CrashHandler.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

const char kCrashBoxTitle[] = "程序崩溃";

namespace {

const char kMarkerName[] = ".reported";

// Only the head of a report is read; its fields come first.
constexpr qint64 kHeadBytes = 4096;

QString field(const QByteArray &head, const char *key)
{
    const QRegularExpression re(QStringLiteral("^%1: ([0-9a-f]{1,16})$").arg(QLatin1String(key)),
                                QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(head));
    return m.hasMatch() ? m.captured(1) : QStringLiteral("?");
}

} // namespace

bool installCrashDumpFilter()
{
    const std::string dir = lanos::executableDirectory();
    return !dir.empty() && lanos::installCrashHandler(dir + "/dmp");
}

QString takeUnreportedCrashMessage(const QString &programDir)
{
    const QDir dmp(programDir + QStringLiteral("/dmp"));
    static const QRegularExpression reportName(QStringLiteral("^\\d{8}_\\d{6}\\.txt$"));
    QStringList names = dmp.entryList(QDir::Files, QDir::Name);
    names = names.filter(reportName);
    if (names.isEmpty())
        return QString();
    // Names sort by time; only the newest is told.
    const QString newest = names.last();
    const QFileInfo info(dmp.filePath(newest));
    const QString stamp = newest + QLatin1Char('\n') + QString::number(info.lastModified().toMSecsSinceEpoch());

    QFile marker(dmp.filePath(QLatin1String(kMarkerName)));
    if (marker.open(QIODevice::ReadOnly)) {
        const QString shown = QString::fromUtf8(marker.read(256)).trimmed();
        marker.close();
        // A report of the same name but rewritten later is a new crash.
        if (shown == stamp || shown.section(QLatin1Char('\n'), 0, 0) > newest)
            return QString();
    }

    QFile report(info.filePath());
    QByteArray head;
    if (report.open(QIODevice::ReadOnly))
        head = report.read(kHeadBytes);
    const QString code = field(head, "errCode");
    const QString addr = field(head, "errAddr");

    QSaveFile save(marker.fileName());
    if (save.open(QIODevice::WriteOnly)) {
        save.write(stamp.toUtf8() + '\n');
        save.commit();
    }
    return QStringLiteral("程序发生错误，导致异常退出，\n已生成错误记录%1，\n请联系支持人员以获取帮助。\n错误代码：%2\n错误地址：%3")
        .arg(newest, code, addr);
}
