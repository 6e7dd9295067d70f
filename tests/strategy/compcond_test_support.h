#pragma once
// Compound-condition tasks for the service tests: one security, one
// condition on its last price, monitored all day.

#include "ComboEngineApi.h"

#include "common/LanClock.h"

#include <cstdint>
#include <string>

namespace compcondtest {

using namespace MYCOMBOENGINEAPI;

// Engine time of a Shanghai time of day on the program clock's day.
inline int64_t ticksAt(int h, int m, int s)
{
    return LOZ_SC_Space::LanClock::todayTicks(QTime(h, m, s));
}

// Buys volume at the price type when the last price rises above level.
inline CombCondTaskField lastAbove(int id, int subID, const std::string &securityKey, double level, int volume,
                                   int priceType)
{
    CombCondConditionField c;
    c.ItemKind = 'A';
    c.Target = 'F';
    c.Period = 'A';
    c.Compare = 'A';
    c.Value1 = level;
    c.Unit1 = 'A';
    CombCondTaskField t;
    t.MainTaskID = id;
    t.TaskName = securityKey.substr(0, securityKey.find('_'));
    t.ConditionSet.MonitorStartTime = ticksAt(0, 0, 0);
    t.ConditionSet.MonitorEndTime = ticksAt(23, 59, 59);
    t.ConditionSet.Conditions = {c};
    t.ConditionSet.Expression = "1";
    t.Direction = '0';
    t.PriceType = priceType;
    CombCondSubTaskField s;
    s.MainTaskID = id;
    s.SubTaskID = subID;
    s.SecurityKey = securityKey;
    s.SecurityID = t.TaskName;
    s.ExchangeID = securityKey.back();
    s.Direction = '0';
    s.TargetVolume = volume;
    s.PriceType = priceType;
    t.SubTasks = {s};
    return t;
}

} // namespace compcondtest
