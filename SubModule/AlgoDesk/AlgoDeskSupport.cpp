/*
 * Turns values into what the desk's panels and the task engines take: bounded text fields, slice
 * times, cut prices and styled dialog controls. The time conversions pass straight through to
 * LanClock, and the QString form of putField converts first and then uses the std::string form.
 * The slice functions compare whole seconds, so fractions of a second never decide whether two
 * windows touch.
 */
#include "AlgoDeskSupport.h"

#include "common/LanClock.h"
#include "common/Util.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QPushButton>

#include <algorithm>

#include <cstring>

namespace LOZ_SC_Space {

void putField(char *field, size_t size, const std::string &text)
{
    if (!field || size == 0)
        return;
    // The zero fill also supplies the terminator, as the loop stops at size - 1 bytes. With size 4
    // and a text of A plus two two-byte characters, n goes to 1, then 3, and stops there, since 5
    // exceeds 3.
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
    return LanClock::todayTicks(time);
}

QTime ticksToTime(int64_t ticks)
{
    return LanClock::timeOfTicks(ticks);
}

QString sliceTimeToText(int64_t ticks)
{
    return LanClock::timeText(ticks);
}

QString cutPrice3(double price)
{
    // The format rounds to six decimals before the cut: 12.345678 becomes 12.345, but 1.9999999 is
    // already 2.000000 and gives 2.000.
    QString text = QString::asprintf("%f", price);
    const int dot = text.indexOf(QLatin1Char('.'));
    if (dot >= 0 && text.size() > dot + 4)
        text.truncate(dot + 4);
    return text;
}

QString directionWord(char direction)
{
    switch (direction) {
    case '0': return QStringLiteral("买入");
    case '1': return QStringLiteral("卖出");
    case 'i': return QStringLiteral("融买");
    case 'j': return QStringLiteral("融卖");
    default: return QString();
    }
}

bool sliceWindowFree(const SliceList &slices, int64_t start, int64_t end, int skip)
{
    const int64_t s = ticksToSeconds(start);
    const int64_t e = ticksToSeconds(end);
    if (s >= e)
        return false;
    for (int i = 0; i < int(slices.size()); ++i) {
        if (i == skip)
            continue;
        const auto &o = slices[size_t(i)];
        // Both ends count as taken: beside a slice of 10:00:00 to 10:30:00, a window starting at
        // 10:30:00 is refused and one starting at 10:30:01 is free.
        if (!(e < ticksToSeconds(o.StartTime) || s > ticksToSeconds(o.EndTime)))
            return false;
    }
    return true;
}

void sortSlicesByStart(SliceList &slices)
{
    std::stable_sort(slices.begin(), slices.end(), [](const auto &a, const auto &b) {
        return ticksToSeconds(a.StartTime) < ticksToSeconds(b.StartTime);
    });
}

void insertSliceInOrder(SliceList &slices, const MYSTRATEGYBASEAPI::TaskSliceField &slice)
{
    // The result stays in start order only if the list was sorted and the new window free.
    const auto at = std::find_if(slices.begin(), slices.end(), [&](const auto &o) {
        return ticksToSeconds(o.StartTime) > ticksToSeconds(slice.EndTime);
    });
    slices.insert(at, slice);
}

bool restyleComboEvent(QObject *watched, QEvent *event)
{
    if (qstrcmp(watched->metaObject()->className(), "QComboBox") == 0)
        Util::setCustomComboBoxStyleSheet(event->type(), static_cast<QComboBox *>(watched));
    return false;
}

void addDialogButtons(QWidget *dialog, QBoxLayout *into, const QVector<QPair<QString, QString>> &buttons)
{
    into->addStretch();
    for (const auto &b : buttons) {
        auto *button = new QPushButton(b.second, dialog);
        button->setObjectName(b.first);
        button->setFixedSize(70, 23);
        button->setFocusPolicy(Qt::NoFocus);
        into->addWidget(button);
    }
}

} // namespace LOZ_SC_Space
