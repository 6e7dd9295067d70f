#pragma once
// Column sets of today's orders for the three account kinds, and the two
// variants the buy/sell panel shows its cancellable orders in. Each cell is
// computed from the order row the account store keeps (a pointer to
// StockOrderField, CreditOrderField or SOptionOrderField in the std::any).

#include "table/TableHeader.h"

namespace LOZ_SC_Space {

class LANCORE_EXPORT StockOrderTableHeader : public TableHeader
{
    Q_OBJECT
public:
    StockOrderTableHeader();
    QString getColumnValueDisplayRole(int id, std::any row, UserData *userData) override;
    QVariant getColumnValueUserRole(int id, std::any row, UserData *userData) override;
    QVariant getColumnValueUserRoleOffset(int offset, int id, std::any row, UserData *userData) override;
    QVariant getHiddenColumnValue(int role, std::any row, UserData *userData) override;
};

class LANCORE_EXPORT CreditOrderTableHeader : public TableHeader
{
    Q_OBJECT
public:
    CreditOrderTableHeader();
    QString getColumnValueDisplayRole(int id, std::any row, UserData *userData) override;
    QVariant getColumnValueUserRole(int id, std::any row, UserData *userData) override;
    QVariant getColumnValueUserRoleOffset(int offset, int id, std::any row, UserData *userData) override;
    QVariant getHiddenColumnValue(int role, std::any row, UserData *userData) override;
};

class LANCORE_EXPORT SOptionOrderTableHeader : public TableHeader
{
    Q_OBJECT
public:
    SOptionOrderTableHeader();
    QString getColumnValueDisplayRole(int id, std::any row, UserData *userData) override;
    QVariant getColumnValueUserRole(int id, std::any row, UserData *userData) override;
    QVariant getHiddenColumnValue(int role, std::any row, UserData *userData) override;
};

// The stock table under its own id, narrower, with fewer columns shown.
class LANCORE_EXPORT StockCIwidTodayRevocableOrderTableHeader : public StockOrderTableHeader
{
    Q_OBJECT
public:
    StockCIwidTodayRevocableOrderTableHeader();
};

class LANCORE_EXPORT CreditCIwidTodayRevocableOrderTableHeader : public CreditOrderTableHeader
{
    Q_OBJECT
public:
    CreditCIwidTodayRevocableOrderTableHeader();
};

} // namespace LOZ_SC_Space
