/*
 * Declares six column sets for the trade tables, one for single trades and one for summaries per
 * account kind. A typed table model holds such a set as a TableHeader pointer and hands it a
 * column id with the row wrapped in std::any. An any_cast succeeds only for the exact type put in,
 * so each override has to name the row's pointer type as the model stored it.
 */
#pragma once
// Column sets of today's trades and of the trade summaries for the three
// account kinds. The detail rows point at the account store's trade rows
// (StockTradeField, CreditTradeField, SOptionTradeField); the summary rows
// at StockTradeSummaryField, CreditTradeSummaryField, SOptionTradeSummaryField.

#include "table/TableHeader.h"

namespace LOZ_SC_Space {

class LANCORE_EXPORT StockTradeDetailTableHeader : public TableHeader
{
    Q_OBJECT
public:
    StockTradeDetailTableHeader();
    QString getColumnValueDisplayRole(int id, std::any row, UserData *userData) override;
    QVariant getColumnValueUserRole(int id, std::any row, UserData *userData) override;
    QVariant getColumnValueUserRoleOffset(int offset, int id, std::any row, UserData *userData) override;
    QVariant getHiddenColumnValue(int role, std::any row, UserData *userData) override;
};

class LANCORE_EXPORT CreditTradeDetailTableHeader : public TableHeader
{
    Q_OBJECT
public:
    CreditTradeDetailTableHeader();
    QString getColumnValueDisplayRole(int id, std::any row, UserData *userData) override;
    QVariant getColumnValueUserRole(int id, std::any row, UserData *userData) override;
    QVariant getColumnValueUserRoleOffset(int offset, int id, std::any row, UserData *userData) override;
    QVariant getHiddenColumnValue(int role, std::any row, UserData *userData) override;
};

// Does not override getColumnValueUserRoleOffset, unlike the stock and credit detail sets, so an
// offset request on an option trade gets TableHeader's own answer.
class LANCORE_EXPORT SOptionTradeDetailTableHeader : public TableHeader
{
    Q_OBJECT
public:
    SOptionTradeDetailTableHeader();
    QString getColumnValueDisplayRole(int id, std::any row, UserData *userData) override;
    QVariant getColumnValueUserRole(int id, std::any row, UserData *userData) override;
    QVariant getHiddenColumnValue(int role, std::any row, UserData *userData) override;
};

// Like the two other summary sets, this one leaves getHiddenColumnValue to TableHeader. In
// myTradeSummaryModel the row pointer refers to a copy that lives for one data() call, so an
// override must not keep it.
class LANCORE_EXPORT StockTradeSummaryTableHeader : public TableHeader
{
    Q_OBJECT
public:
    StockTradeSummaryTableHeader();
    QString getColumnValueDisplayRole(int id, std::any row, UserData *userData) override;
    QVariant getColumnValueUserRole(int id, std::any row, UserData *userData) override;
    QVariant getColumnValueUserRoleOffset(int offset, int id, std::any row, UserData *userData) override;
};

class LANCORE_EXPORT CreditTradeSummaryTableHeader : public TableHeader
{
    Q_OBJECT
public:
    CreditTradeSummaryTableHeader();
    QString getColumnValueDisplayRole(int id, std::any row, UserData *userData) override;
    QVariant getColumnValueUserRole(int id, std::any row, UserData *userData) override;
    QVariant getColumnValueUserRoleOffset(int offset, int id, std::any row, UserData *userData) override;
};

class LANCORE_EXPORT SOptionTradeSummaryTableHeader : public TableHeader
{
    Q_OBJECT
public:
    SOptionTradeSummaryTableHeader();
    QString getColumnValueDisplayRole(int id, std::any row, UserData *userData) override;
    QVariant getColumnValueUserRole(int id, std::any row, UserData *userData) override;
};

} // namespace LOZ_SC_Space
