#include "AlgoDeskSupport.h"

#include "common/LanClock.h"
#include "common/Util.h"

#include <QDateTime>

#include <cstring>

namespace LOZ_SC_Space {

void putField(char *field, size_t size, const std::string &text)
{
    if (!field || size == 0)
        return;
    std::memset(field, 0, size);
    // GBK: a byte above 0x7F opens a two-byte character.
    size_t n = 0;
    while (n < text.size()) {
        const size_t step = static_cast<unsigned char>(text[n]) > 0x7F ? 2 : 1;
        if (n + step > size - 1 || n + step > text.size())
            break;
        n += step;
    }
    std::memcpy(field, text.data(), n);
}

void putField(char *field, size_t size, const QString &text)
{
    putField(field, size, Util::QStr2str(text));
}

int64_t todayTimeToTicks(const QTime &time)
{
    const QDateTime at(LanClock::now().date(), QTime(time.hour(), time.minute(), time.second()), Qt::LocalTime);
    return at.toSecsSinceEpoch() * 10000000;
}

QTime ticksToTime(int64_t ticks)
{
    int64_t secs = ticks / 10000000;
    if (ticks % 10000000 < 0)
        --secs;
    return QDateTime::fromSecsSinceEpoch(secs).time();
}

QString sliceTimeToText(int64_t ticks)
{
    return ticksToTime(ticks).toString(QStringLiteral("hh:mm:ss"));
}

QString cutPrice3(double price)
{
    QString text = QString::asprintf("%f", price);
    const int dot = text.indexOf(QLatin1Char('.'));
    if (dot >= 0 && text.size() > dot + 4)
        text.truncate(dot + 4);
    return text;
}

} // namespace LOZ_SC_Space
