/*
 * Turns the process clock's nanoseconds into Shanghai dates, times of day and 100-ns ticks, and
 * controls where that clock gets its time. Readings start at lanos_clock_now_ns: now() shapes them
 * into a QDateTime from which the date and time getters are cut, while nowTicks() scales them
 * directly. The clock moves in two ways: setNowFunction installs replacedNs as its source, and
 * startAt sets a shift against real time. The mutex guards the stored function, which other
 * threads may read while it is being changed.
 */
#include "common/LanClock.h"

#include <lanos/ProgramClock.h>
#include <lanos/ShanghaiTime.h>

#include <QRegularExpression>

#include <mutex>

namespace LOZ_SC_Space {

namespace {

constexpr int kShanghaiOffsetSeconds = 8 * 3600;
constexpr int64_t kTicksPerSecond = 10000000;

std::mutex gClockMutex;

// Never destroyed: threads of the process (the simulated market's among
// them) read the clock while the statics go at exit.
std::function<QDateTime()> &nowFn()
{
    static auto *fn = new std::function<QDateTime()>;
    return *fn;
}

// The program clock's source while a function replaces it; called on any
// thread, so it copies the function first.
int64_t replacedNs()
{
    std::function<QDateTime()> fn;
    {
        // Held for the copy only: the function runs unlocked, so one that calls setNowFunction
        // itself cannot deadlock on this non-recursive mutex.
        std::lock_guard<std::mutex> lock(gClockMutex);
        fn = nowFn();
    }
    const QDateTime t = fn ? fn() : QDateTime();
    // An empty function, as when a restore slips in before the copy, or an invalid result falls
    // back to machine time.
    return t.isValid() ? int64_t(t.toMSecsSinceEpoch()) * 1000000 : lanos_clock_machine_ns();
}

using lanos::shanghai::floorDiv;

} // namespace

QDateTime LanClock::shanghai(qint64 msecsSinceEpoch)
{
    return QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch, Qt::OffsetFromUTC, kShanghaiOffsetSeconds);
}

QDateTime LanClock::now()
{
    return shanghai(floorDiv(lanos_clock_now_ns(), 1000000));
}

QTime LanClock::currentTime()
{
    return now().time();
}

QDate LanClock::currentDate()
{
    return now().date();
}

QDateTime LanClock::shanghaiNow()
{
    return now();
}

QString LanClock::shanghaiTimeText()
{
    return currentTime().toString(QStringLiteral("hh:mm:ss"));
}

QDateTime LanClock::todayAt(const QTime &time)
{
    return QDateTime(currentDate(), time, Qt::OffsetFromUTC, kShanghaiOffsetSeconds);
}

int64_t LanClock::nowTicks()
{
    return floorDiv(lanos_clock_now_ns(), 100);
}

int64_t LanClock::todayTicks(const QTime &time)
{
    return todayAt(QTime(time.hour(), time.minute(), time.second())).toSecsSinceEpoch() * kTicksPerSecond;
}

QTime LanClock::timeOfTicks(int64_t ticks)
{
    return QTime::fromMSecsSinceStartOfDay(lanos::shanghai::secondsOfDay(floorDiv(ticks, kTicksPerSecond)) * 1000);
}

QString LanClock::timeText(int64_t ticks)
{
    const int s = lanos::shanghai::secondsOfDay(floorDiv(ticks, kTicksPerSecond));
    const int parts[3] = {s / 3600, s / 60 % 60, s % 60};
    // Starts as eight colons; the loop overwrites positions 0-1, 3-4 and 6-7. Second 34215 of the
    // day gives 9, 30 and 15, hence "09:30:15".
    QString text(8, QLatin1Char(':'));
    for (int i = 0; i < 3; ++i) {
        text[i * 3] = QLatin1Char(char('0' + parts[i] / 10));
        text[i * 3 + 1] = QLatin1Char(char('0' + parts[i] % 10));
    }
    return text;
}

void LanClock::setNowFunction(std::function<QDateTime()> fn)
{
    std::lock_guard<std::mutex> lock(gClockMutex);
    // Read before the move, which leaves fn in an unspecified state. The lock spans both updates,
    // so concurrent callers cannot pair one's function with the other's hook.
    const bool replaced = bool(fn);
    nowFn() = std::move(fn);
    lanos_clock_replace(replaced ? &replacedNs : nullptr);
}

const char *LanClock::startVariable()
{
    return "LAN_CLOCK_START";
}

bool LanClock::startAt(const QString &shanghaiText)
{
    // Checks the shape only: "25:00" matches and is turned down by the validity test below.
    static const QRegularExpression form(
        QStringLiteral("^\\s*(?:(\\d{4})-(\\d{2})-(\\d{2})[ T])?(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*$"));
    const QRegularExpressionMatch m = form.match(shanghaiText);
    if (!m.hasMatch())
        return false;
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).isEmpty() ? 0 : m.captured(6).toInt());
    const QDate date = m.captured(1).isEmpty()
                           ? currentDate()
                           : QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // Far dates would overflow the nanosecond shift and start the clock
    // somewhere else than asked.
    if (!time.isValid() || !date.isValid() || date.year() < 1990 || date.year() > 2200)
        return false;
    const QDateTime start(date, time, Qt::OffsetFromUTC, kShanghaiOffsetSeconds);
    // Takes out the shift already in force, so a second start replaces the first instead of adding
    // to it.
    const int64_t realNs = lanos_clock_machine_ns() - lanos_clock_shift_ns();
    lanos_clock_set_shift_ns(int64_t(start.toMSecsSinceEpoch()) * 1000000 - realNs);
    return true;
}

QString LanClock::applyStartSetting()
{
    // Cleared first, so a setting without a date means the real today, and a rejected one leaves
    // real time running.
    lanos_clock_set_shift_ns(0);
    const QString text = qEnvironmentVariable(startVariable()).trimmed();
    if (text.isEmpty())
        return QString();
    if (!startAt(text))
        return QStringLiteral("%1=%2 不是上海时间(yyyy-MM-dd hh:mm:ss 或 hh:mm:ss)，程序时钟按实际时间")
            .arg(QString::fromLatin1(startVariable()), text);
    return QStringLiteral("程序时钟从上海时间 %1 起走")
        .arg(now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}

} // namespace LOZ_SC_Space
