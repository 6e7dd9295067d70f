/*
 * Gives the tests exchange time, a foreign time zone, a wait that keeps events flowing, a reader
 * for encoded logs, a copy of the built libraries and a mouse drag on a table header. The helpers
 * stand alone and can be called in any order. ScopedZone changes TZ for the whole process, which
 * also moves the local date that generalLogPath() puts in its file name.
 */
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTableView>
#include <QTextCodec>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimeZone>

#include <ctime>

namespace lantest {

QDateTime shanghaiTime(const QDate &date, const QTime &time)
{
    // 09:30 in Shanghai comes back as 01:30 UTC of the same day, 07:00 as 23:00 UTC of the day
    // before.
    return QDateTime(date, time, QTimeZone("Asia/Shanghai")).toUTC();
}

// m_had is kept apart because qgetenv gives an empty array for an unset TZ and for an empty one
// alike.
ScopedZone::ScopedZone(const char *zone) : m_saved(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ"))
{
    qputenv("TZ", zone);
    // The C library may go on using the zone it read before until tzset() is called.
    tzset();
}

ScopedZone::~ScopedZone()
{
    if (m_had)
        qputenv("TZ", m_saved);
    else
        qunsetenv("TZ");
    tzset();
}

QDate shanghaiToday()
{
    // A fixed offset will do, as Shanghai keeps no daylight saving: at 17:00 UTC the date is
    // already the next day's.
    return QDateTime::currentDateTimeUtc().toOffsetFromUtc(8 * 3600).date();
}

QString fixturePath(const QString &sub, const QString &name)
{
    return QStringLiteral(LAN_SOURCE_DIR "/tests/") + sub + QStringLiteral("/fixtures/") + name;
}

bool waitFor(const std::function<bool()> &pred, int timeoutMs)
{
    // pred() is asked before the deadline, so a condition that already holds succeeds even with a
    // timeout of 0.
    QDeadlineTimer deadline(timeoutMs);
    while (!pred()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // processEvents returns at once when nothing is pending; the sleep keeps the loop from
        // spinning and leaves worker threads time.
        QThread::msleep(1);
    }
    return true;
}

QStringList decodedLogLines(const QString &filePath)
{
    QStringList out;
    QFile f(filePath);
    // A missing or empty file gives an empty list and no test failure.
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const QByteArray all = f.readAll();
    if (all.isEmpty())
        return out;
    EXPECT_TRUE(all.endsWith("\r\n"));
    // "[20240102 09:30:00] T0s=" decodes to "OK".
    static const QRegularExpression frame(QStringLiteral("^\\[\\d{8} \\d{2}:\\d{2}:\\d{2}\\] ([A-Za-z0-9+/=]*)$"));
    QTextCodec *gbk = QTextCodec::codecForName("GBK");
    for (const QByteArray &line : all.split('\n')) {
        // The split leaves an empty piece after the last line feed.
        if (line.isEmpty())
            continue;
        EXPECT_TRUE(line.endsWith('\r')) << line.constData();
        const QString text = QString::fromLatin1(line.chopped(1));
        const auto m = frame.match(text);
        EXPECT_TRUE(m.hasMatch()) << text.toStdString();
        // A line that fails the frame still adds an entry, an empty one, so later lines keep their
        // index.
        out.append(gbk->toUnicode(QByteArray::fromBase64(m.captured(1).toLatin1())));
    }
    return out;
}

QString generalLogPath(const QString &programFolder)
{
    return programFolder + QStringLiteral("/logs/Detail_") +
           QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".log");
}

QString installProgramLibraries(const QString &programFolder)
{
    const QString from = QStringLiteral(LAN_BIN_DIR "/data");
    for (const char *sub : {"submodule", "api"}) {
        QDirIterator it(from + QLatin1Char('/') + QLatin1String(sub), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            if (!file.endsWith(QLatin1String(".so")) || file.contains(QLatin1String("/kpl/"))
                || file.contains(QLatin1String("/emdapi/")))
                continue;
            const QString target = programFolder + QStringLiteral("/data/") + QDir(from).relativeFilePath(file);
            QDir().mkpath(QFileInfo(target).path());
            // A library already in place is left as it is, so a repeated call copies just what is
            // absent.
            if (!QFile::exists(target) && !QFile::copy(file, target))
                return QStringLiteral("cannot copy %1 to %2").arg(file, target);
        }
    }
    return QString();
}

void dragSectionEdge(QTableView &view, int column, int dx)
{
    QHeaderView *h = view.horizontalHeader();
    QWidget *port = h->viewport();
    // One pixel inside the section: at position 100 and 80 wide, the press lands on x 179, where
    // the header takes it for a resize of this column.
    const QPoint edge(h->sectionViewportPosition(column) + h->sectionSize(column) - 1, h->height() / 2);
    const QPoint to = edge + QPoint(dx, 0);
    QMouseEvent press(QEvent::MouseButtonPress, edge, port->mapToGlobal(edge), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(port, &press);
    // The left button is given as held; without it the header would see a plain hover.
    QMouseEvent move(QEvent::MouseMove, to, port->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(port, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, port->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(port, &release);
}

} // namespace lantest
