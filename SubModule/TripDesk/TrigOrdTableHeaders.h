/*
 * Defines three sets of columns that share one pattern over the TableHeader base. The constructor
 * registers the columns, after which the display role asks for text, the user role for the raw
 * value behind it, and the hidden column for data that identifies the row. All three queries take
 * the row as std::any and return an empty value if it holds no record of the expected type.
 */
#pragma once
// Column sets of the trigger-order tables: the tasks ("THTrigOrdTask"), the
// orders their executions sent ("THTrigOrdOrder") and those orders' trades
// ("THTrigOrdTrade"). Rows hold raw pointers to records their owners keep.

#include "TrigOrdRecords.h"

#include "table/TableHeader.h"

namespace LOZ_SC_Space {

class MyTableHeaderTrigOrdTask : public TableHeader
{
    Q_OBJECT
public:
    static constexpr const char *TableID = "THTrigOrdTask";
    MyTableHeaderTrigOrdTask();
    QString getColumnValueDisplayRole(int id, std::any row, UserData *userData) override;
    QVariant getColumnValueUserRole(int id, std::any row, UserData *userData) override;
    QVariant getHiddenColumnValue(int role, std::any row, UserData *userData) override;

    // Static, so that a status can be turned into text without a header object, as the cell code
    // does.
    static QString monitorStatusText(char status);
    static QString execStatusText(char status);
};

class MyTableHeaderTrigOrdOrder : public TableHeader
{
    Q_OBJECT
public:
    static constexpr const char *TableID = "THTrigOrdOrder";
    MyTableHeaderTrigOrdOrder();
    QString getColumnValueDisplayRole(int id, std::any row, UserData *userData) override;
    QVariant getColumnValueUserRole(int id, std::any row, UserData *userData) override;
    QVariant getHiddenColumnValue(int role, std::any row, UserData *userData) override;

    // Gives an empty string for an unknown status.
    static QString sendStatusText(char status);
};

class MyTableHeaderTrigOrdTrade : public TableHeader
{
    Q_OBJECT
public:
    static constexpr const char *TableID = "THTrigOrdTrade";
    MyTableHeaderTrigOrdTrade();
    QString getColumnValueDisplayRole(int id, std::any row, UserData *userData) override;
    QVariant getColumnValueUserRole(int id, std::any row, UserData *userData) override;
    QVariant getHiddenColumnValue(int role, std::any row, UserData *userData) override;
};

} // namespace LOZ_SC_Space
