#pragma once
// The codes and texts of compound-condition conditions and tasks: lookups of
// the one-character codes, the catalogue defaults of every condition row, the
// one-line text of a condition and the time points of task records.
#include "ComboEngineApi.h"

#include <QSet>
#include <QString>
#include <QTime>

#include <string>

namespace LOZ_SC_Space {

using MYCOMBOENGINEAPI::CombCondConditionField;
using MYCOMBOENGINEAPI::CombCondSubTaskField;
using MYCOMBOENGINEAPI::CombCondTaskField;

enum CondType { RealTime = 1, Indicator = 2, Price = 3 };

// Texts of the codes, GBK like the engine's texts.
std::string CCParseTarget(char code);
std::string CCParsePeriod(char code);
std::string CCParseCompare(char code);
std::string CCParseIndex(char code);
std::string CCParseUnit(char code);
std::string CCParsePriceType(int code);
QString CCParseAdjustType(char code);
// The adjustment code of the "CC_adjustpriceType" setting.
char CCAdjustTypeCode(int setting);
// The adjustment a condition gets when it is added: weekly and monthly
// K-lines are never adjusted.
char CCAdjustTypeFor(const CombCondConditionField &condition, int setting);
QString CCParseCondition(const CombCondConditionField &condition);

// A fresh catalogue row of that item kind with its defaults.
CombCondConditionField CCDefaultCondition(char itemKind);

// Time points: 100-ns units since 1970-01-01 UTC.
int64_t CCTimePointOfDay(const QTime &time);
std::string CCFormatTime(int64_t timePoint);

// State texts of tasks and sub tasks; empty for unknown codes.
QString CCTaskStatusText(char code);
QString CCTriggerStatusText(char code);
QString CCSubTaskStatusText(char code);
QString CCSubTriggerStatusText(char code);

// The expression in its shown form ("且", "或").
QString CCShownExpression(const std::string &stored);
// The condition numbers an expression mentions.
QSet<int> CCExpressionNumbers(const std::string &expression);
// The conditions, expression and monitoring window of a task, as the task
// tables' pop-ups show them after their own first lines.
QString CCTaskConditionDetail(const CombCondTaskField &task);
// A task is running while it is preprocessed, waiting or monitored.
bool CCIsRunningStatus(char taskStatus);

} // namespace LOZ_SC_Space
