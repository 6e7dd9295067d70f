#pragma once
// Column sets of the iceberg desk: the service's order and trade tables, the
// main and sub task tables and the basket security list. Rows hold pointers
// to the engine's records (or the service's copies of them).

#include "table/TableHeader.h"

#include <QString>

namespace LOZ_SC_Space {

// Text of a task state code; empty for an unknown code.
QString icebergTaskStateText(char state);
// Text of a child order's send state; empty for an unknown code.
QString icebergSendStateText(char state);

class MyTableHeaderIcebergOrder : public TableHeader
{
    Q_OBJECT
public:
    MyTableHeaderIcebergOrder();
    QString getColumnValueDisplayRole(int id, std::any row, UserData *userData) override;
    QVariant getColumnValueUserRole(int id, std::any row, UserData *userData) override;
    QVariant getHiddenColumnValue(int role, std::any row, UserData *userData) override;
};

class MyTableHeaderIcebergTrade : public TableHeader
{
    Q_OBJECT
public:
    MyTableHeaderIcebergTrade();
    QString getColumnValueDisplayRole(int id, std::any row, UserData *userData) override;
    QVariant getColumnValueUserRole(int id, std::any row, UserData *userData) override;
    QVariant getHiddenColumnValue(int role, std::any row, UserData *userData) override;
};

class TableHeaderIBMainTask : public TableHeader
{
    Q_OBJECT
public:
    TableHeaderIBMainTask();
    QString getColumnValueDisplayRole(int id, std::any row, UserData *userData) override;
    QVariant getColumnValueUserRole(int id, std::any row, UserData *userData) override;
    QVariant getHiddenColumnValue(int role, std::any row, UserData *userData) override;
};

class TableHeaderIBSubTask : public TableHeader
{
    Q_OBJECT
public:
    TableHeaderIBSubTask();
    QString getColumnValueDisplayRole(int id, std::any row, UserData *userData) override;
    QVariant getColumnValueUserRole(int id, std::any row, UserData *userData) override;
    QVariant getHiddenColumnValue(int role, std::any row, UserData *userData) override;
};

// Only declares the columns; the list widget fills a model of its own.
class TableHeaderIBSecurityList : public TableHeader
{
    Q_OBJECT
public:
    TableHeaderIBSecurityList();
    QString getColumnValueDisplayRole(int, std::any, UserData *) override { return QString(); }
    QVariant getColumnValueUserRole(int, std::any, UserData *) override { return QVariant(); }
    QVariant getHiddenColumnValue(int, std::any, UserData *) override { return QVariant(); }
};

} // namespace LOZ_SC_Space
