#pragma once
// Column sets of the grid tables: tasks, and the stock and credit variants
// of the grid orders and trades (which differ only in their identifier).

#include "LadderDeskExport.h"

#include "table/TableHeader.h"

#include <QString>

namespace LOZ_SC_Space {

const QString TableHeaderId_GridOrdTask = QStringLiteral("THGridOrdTask");

class LADDERDESK_EXPORT TableHeaderGridOrdTask : public TableHeader
{
    Q_OBJECT
public:
    TableHeaderGridOrdTask();
    ~TableHeaderGridOrdTask() override;
    QString getColumnValueDisplayRole(int id, std::any row, UserData *userData) override;
    QVariant getColumnValueUserRole(int id, std::any row, UserData *userData) override;
    QVariant getHiddenColumnValue(int role, std::any row, UserData *userData) override;
};

class LADDERDESK_EXPORT GridOrdOrderTableHeader : public TableHeader
{
    Q_OBJECT
public:
    explicit GridOrdOrderTableHeader(const QString &name);
    QString getColumnValueDisplayRole(int id, std::any row, UserData *userData) override;
    QVariant getColumnValueUserRole(int id, std::any row, UserData *userData) override;
    QVariant getHiddenColumnValue(int role, std::any row, UserData *userData) override;
    // The state cell: the send state until the first report, then the
    // account's status unless the order never reached the counter.
    static QString orderStateText(int apiType, char orderStatus, char localStatus);
};

class LADDERDESK_EXPORT GridOrdTradeTableHeader : public TableHeader
{
    Q_OBJECT
public:
    explicit GridOrdTradeTableHeader(const QString &name);
    QString getColumnValueDisplayRole(int id, std::any row, UserData *userData) override;
    QVariant getColumnValueUserRole(int id, std::any row, UserData *userData) override;
    QVariant getHiddenColumnValue(int role, std::any row, UserData *userData) override;
};

class LADDERDESK_EXPORT StockGridOrdOrderTableHeader : public GridOrdOrderTableHeader
{
    Q_OBJECT
public:
    StockGridOrdOrderTableHeader();
};

class LADDERDESK_EXPORT CreditGridOrdOrderTableHeader : public GridOrdOrderTableHeader
{
    Q_OBJECT
public:
    CreditGridOrdOrderTableHeader();
};

class LADDERDESK_EXPORT StockGridOrdTradeTableHeader : public GridOrdTradeTableHeader
{
    Q_OBJECT
public:
    StockGridOrdTradeTableHeader();
};

class LADDERDESK_EXPORT CreditGridOrdTradeTableHeader : public GridOrdTradeTableHeader
{
    Q_OBJECT
public:
    CreditGridOrdTradeTableHeader();
};

} // namespace LOZ_SC_Space
