#pragma once
// What the day's orders of the account's TWAP and POV tasks tell: the
// progress a task restored on the day it traded takes over, and the task
// numbers in use, which a new task never takes. TWAP orders carry the bare
// task number, POV orders the number and "P" (a POV order of an earlier
// version the bare number too); the two share one space of numbers.
// GUI thread only: the store's orders live there.

#include "common/LancoreExport.h"

#include "MyStrategyBaseApi.h"
#include "TaskEngine.h"

#include <QByteArray>
#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

namespace LOZ_SC_Space {

class UserData;

struct TaskDayOrder
{
    int number = 0;          // the task number the order's tag carries
    int kind = 0;            // 2 a POV order; 0 a bare number: TWAP, or POV of an earlier version
    QString securityKey;     // security id "_" exchange code
    char direction = 0;
    MYSTRATEGYBASEAPI::MyTaskDayOrderField day{};
};

// The account's orders of the trading day whose tag is a task number.
LANCORE_EXPORT QVector<TaskDayOrder> dayTaskOrders(UserData *ud);

// What the tasks' runs were when the program last ended, by task number:
// the program folder's task file keeps it after a task line's own columns
// (the day "yyyyMMdd", status, start, stop and pause counts, latest run).
using TaskRunStates = QMap<int, MYSTRATEGYBASEAPI::MyTaskRunState>;
constexpr int kTaskRunStateColumns = 6;
// A task line's own columns: 18 TWAP (algorithm 1), 17 POV (2).
LANCORE_EXPORT int taskLineColumns(int algorithm);
// Their names, as the file's header gives them ("算法,策略号,...").
LANCORE_EXPORT QStringList taskLineHeader(int algorithm);
// The line without its state columns; a state of the given day goes into
// states under the line's task number, when its counts and run number are
// numbers of at most nine digits (a tag's). A line of an earlier version,
// or of a task never started, has none and comes back as it is.
LANCORE_EXPORT QString takeTaskRunState(const QString &line, int algorithm, const QDate &day, TaskRunStates *states);
// The state columns of a task line, the header's for a null state.
LANCORE_EXPORT QStringList taskRunStateColumns(const MYSTRATEGYBASEAPI::MyTaskRunState *state, const QDate &day);

// Hands each task of the engine the day's orders of its kind, number,
// security and direction (the engine takes them only for a task that has
// not run since it was added), and makes their later returns reach the
// task; the count of tasks that had any. An order with a bare number is a
// POV task's only when no TWAP task of the account claims it. A task with
// a state of the day comes back with it, orders or none: in its status,
// counting on, with the figures of its latest run.
LANCORE_EXPORT int restoreTasksOfTheDay(UserData *ud, MYSTRATEGYBASEAPI::TaskEngine *engine,
                                        const TaskRunStates &states = TaskRunStates());

// A TWAP or POV task file written when the accounts of a kind shared it,
// split line by line: a task line (number, security code in the name
// column, direction in the given 0-based column) goes to this account when
// an order of the day here carries that task, to the rest otherwise. Every
// line keeps its bytes; the header (a first line that is no task line)
// goes to neither. The file as GBK bytes.
struct SharedTaskFileLines
{
    QByteArray header;
    QByteArray own;
    QByteArray rest;
    int ownTasks = 0;   // distinct tasks of either part
    int otherTasks = 0;
};
LANCORE_EXPORT SharedTaskFileLines splitSharedTaskFile(UserData *ud, const QByteArray &bytes, int directionColumn, bool pov);

// A number for a new task of the engine: the engine's next one, passing over
// those of the account's TWAP and POV tasks and those the day's orders
// carry. 0 without an engine.
LANCORE_EXPORT int takeTaskNumber(UserData *ud, MYSTRATEGYBASEAPI::TaskEngine *engine);

} // namespace LOZ_SC_Space
