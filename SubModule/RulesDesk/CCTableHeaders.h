#pragma once
// Column sets of the desk's three tables.
#include "table/TableHeader.h"

#include "ComboEngineApi.h"

namespace LOZ_SC_Space {

extern const QString THCompCondMainTask;
extern const QString THCompCondSecurityList;
extern const QString THCompCondSubTask;

class TableHeaderCCMainTask : public TableHeader
{
    Q_OBJECT
public:
    TableHeaderCCMainTask();
    QString getColumnValueDisplayRole(int id, std::any row, UserData *userData) override;
    QVariant getColumnValueUserRole(int id, std::any row, UserData *userData) override;
    QVariant getHiddenColumnValue(int role, std::any row, UserData *userData) override;
};

class TableHeaderCCSubTask : public TableHeader
{
    Q_OBJECT
public:
    TableHeaderCCSubTask();
    QString getColumnValueDisplayRole(int id, std::any row, UserData *userData) override;
    QVariant getColumnValueUserRole(int id, std::any row, UserData *userData) override;
    QVariant getHiddenColumnValue(int role, std::any row, UserData *userData) override;
};

// Columns only: the security list fills its cells itself.
class TableHeaderCCSecurityList : public TableHeader
{
    Q_OBJECT
public:
    TableHeaderCCSecurityList();
    QString getColumnValueDisplayRole(int, std::any, UserData *) override { return QString(); }
    QVariant getColumnValueUserRole(int, std::any, UserData *) override { return QVariant(); }
    QVariant getHiddenColumnValue(int, std::any, UserData *) override { return QVariant(); }
};

// "触发状态" of a main task: the trigger word, then fired/all sub tasks.
QString CCTriggerSummary(const MYCOMBOENGINEAPI::CombCondTaskField &task);

} // namespace LOZ_SC_Space
