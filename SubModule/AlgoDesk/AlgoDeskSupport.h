#pragma once
// Small helpers shared by the desk's panels: bounded copies into the
// platform's fixed text fields, and the slices' time points.
#include <QPair>
#include <QString>
#include <QTime>
#include <QVariant>
#include <QVector>

#include "TaskEngine.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class QEvent;
class QObject;
class QWidget;

namespace LOZ_SC_Space {

// Copies text (local 8-bit bytes) into a field of size bytes, cut at a
// character boundary of the local code page and always terminated.
void putField(char *field, size_t size, const std::string &text);
void putField(char *field, size_t size, const QString &text);
template <size_t N>
void putField(char (&field)[N], const std::string &text)
{
    putField(field, N, text);
}
template <size_t N>
void putField(char (&field)[N], const QString &text)
{
    putField(field, N, text);
}

// A slice time point (100-ns ticks since 1970) for an exchange (Shanghai)
// time of day on the clock's current date.
int64_t todayTimeToTicks(const QTime &time);
// The exchange time of day of a slice time point.
QTime ticksToTime(int64_t ticks);
// "hh:mm:ss" of a slice time point.
QString sliceTimeToText(int64_t ticks);
// Whole seconds of a slice time point.
inline int64_t ticksToSeconds(int64_t ticks) { return ticks / 10000000; }

// "%f" of a price cut (not rounded) after its third decimal.
QString cutPrice3(double price);

// The word of a task direction in a page title: 买入, 卖出, 融买, 融卖.
QString directionWord(char direction);

using SliceList = std::vector<MYSTRATEGYBASEAPI::TaskSliceField>;
// Whether start..end (whole seconds) is a valid window touching no slice
// but the one at skip.
bool sliceWindowFree(const SliceList &slices, int64_t start, int64_t end, int skip);
// Sorted by start second, ties in their order.
void sortSlicesByStart(SliceList &slices);
// Inserted before the first slice that starts after the new one ends.
void insertSliceInOrder(SliceList &slices, const MYSTRATEGYBASEAPI::TaskSliceField &slice);

// Restyles a combo box for the event (hover, focus, popup); never consumes it.
bool restyleComboEvent(QObject *watched, QEvent *event);
// A row of dialog buttons right-aligned: (object name, text) each 70 x 23.
void addDialogButtons(QWidget *dialog, class QBoxLayout *into, const QVector<QPair<QString, QString>> &buttons);

} // namespace LOZ_SC_Space
