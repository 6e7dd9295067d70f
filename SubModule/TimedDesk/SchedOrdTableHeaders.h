#pragma once
// Column sets of the scheduled order tables: main tasks, sub-tasks, and the
// service's orders and trades of stock and credit accounts. Each row is a
// std::any holding a plain pointer to the engine's record; the sets only
// read it.

#include "table/TableHeader.h"

#include <QString>

namespace LOZ_SC_Space {

const QString TableHeaderId_SchedOrdMainTask = QStringLiteral("THSchedOrdMainTask");
const QString TableHeaderId_SchedOrdSubTask = QStringLiteral("THSchedOrdSubTask");

class TableHeaderSchedOrdMainTask : public TableHeader
{
    Q_OBJECT
public:
    TableHeaderSchedOrdMainTask();
    ~TableHeaderSchedOrdMainTask() override;
    QString getColumnValueDisplayRole(int id, std::any row, UserData *userData) override;
    QVariant getColumnValueUserRole(int id, std::any row, UserData *userData) override;
    QVariant getHiddenColumnValue(int role, std::any row, UserData *userData) override;
};

class TableHeaderSchedOrdSubTask : public TableHeader
{
    Q_OBJECT
public:
    TableHeaderSchedOrdSubTask();
    ~TableHeaderSchedOrdSubTask() override;
    QString getColumnValueDisplayRole(int id, std::any row, UserData *userData) override;
    QVariant getColumnValueUserRole(int id, std::any row, UserData *userData) override;
    QVariant getHiddenColumnValue(int role, std::any row, UserData *userData) override;
};

// The order sets of both account kinds; they differ only in their id.
class SchedOrdOrderTableHeader : public TableHeader
{
    Q_OBJECT
public:
    explicit SchedOrdOrderTableHeader(const QString &tableId);
    ~SchedOrdOrderTableHeader() override;
    QString getColumnValueDisplayRole(int id, std::any row, UserData *userData) override;
    QVariant getColumnValueUserRole(int id, std::any row, UserData *userData) override;
    QVariant getHiddenColumnValue(int role, std::any row, UserData *userData) override;
    // The state cell: the send state until a report arrives, then the order
    // status unless the send failed or the counter refused.
    static QString orderStateText(int apiType, char orderStatus, char sendState);
};

class SchedOrdTradeTableHeader : public TableHeader
{
    Q_OBJECT
public:
    explicit SchedOrdTradeTableHeader(const QString &tableId);
    ~SchedOrdTradeTableHeader() override;
    QString getColumnValueDisplayRole(int id, std::any row, UserData *userData) override;
    QVariant getColumnValueUserRole(int id, std::any row, UserData *userData) override;
    QVariant getHiddenColumnValue(int role, std::any row, UserData *userData) override;
};

class StockSchedOrdOrderTableHeader : public SchedOrdOrderTableHeader
{
    Q_OBJECT
public:
    StockSchedOrdOrderTableHeader();
    ~StockSchedOrdOrderTableHeader() override;
};

class CreditSchedOrdOrderTableHeader : public SchedOrdOrderTableHeader
{
    Q_OBJECT
public:
    CreditSchedOrdOrderTableHeader();
    ~CreditSchedOrdOrderTableHeader() override;
};

class StockSchedOrdTradeTableHeader : public SchedOrdTradeTableHeader
{
    Q_OBJECT
public:
    StockSchedOrdTradeTableHeader();
    ~StockSchedOrdTradeTableHeader() override;
};

class CreditSchedOrdTradeTableHeader : public SchedOrdTradeTableHeader
{
    Q_OBJECT
public:
    CreditSchedOrdTradeTableHeader();
    ~CreditSchedOrdTradeTableHeader() override;
};

} // namespace LOZ_SC_Space
