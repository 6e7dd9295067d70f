#pragma once
// Column sets of the positions of spot-stock and credit accounts, and the
// variants the buy/sell and primary-market panels show them under. Rows
// point at the account store's position rows (StockPositionField,
// CreditPositionField). Money and ratios are computed when shown, from the
// row, its latest valuation and the cost basis the settings choose.

#include "table/TableHeader.h"

namespace LOZ_SC_Space {

class LANCORE_EXPORT StockPositionTableHeader : public TableHeader
{
    Q_OBJECT
public:
    StockPositionTableHeader();
    QString getColumnValueDisplayRole(int id, std::any row, UserData *userData) override;
    QVariant getColumnValueUserRole(int id, std::any row, UserData *userData) override;
    QVariant getColumnValueUserRoleOffset(int offset, int id, std::any row, UserData *userData) override;
    QVariant getHiddenColumnValue(int role, std::any row, UserData *userData) override;
};

class LANCORE_EXPORT CreditPositionTableHeader : public TableHeader
{
    Q_OBJECT
public:
    CreditPositionTableHeader();
    QString getColumnValueDisplayRole(int id, std::any row, UserData *userData) override;
    QVariant getColumnValueUserRole(int id, std::any row, UserData *userData) override;
    QVariant getColumnValueUserRoleOffset(int offset, int id, std::any row, UserData *userData) override;
    QVariant getHiddenColumnValue(int role, std::any row, UserData *userData) override;
};

// The variants: the base's columns under their own id, every column 80
// wide at first, and the security key as the hidden value.
class LANCORE_EXPORT StockCIwidPositionTableHeader : public StockPositionTableHeader
{
    Q_OBJECT
public:
    StockCIwidPositionTableHeader();
    QVariant getHiddenColumnValue(int role, std::any row, UserData *userData) override;
};

class LANCORE_EXPORT StockPurRedWidPositionTableHeader : public StockPositionTableHeader
{
    Q_OBJECT
public:
    StockPurRedWidPositionTableHeader();
    QVariant getHiddenColumnValue(int role, std::any row, UserData *userData) override;
};

class LANCORE_EXPORT CreditCIwidPositionTableHeader : public CreditPositionTableHeader
{
    Q_OBJECT
public:
    CreditCIwidPositionTableHeader();
    QVariant getHiddenColumnValue(int role, std::any row, UserData *userData) override;
};

class LANCORE_EXPORT CreditPurRedWidPositionTableHeader : public CreditPositionTableHeader
{
    Q_OBJECT
public:
    CreditPurRedWidPositionTableHeader();
    QVariant getHiddenColumnValue(int role, std::any row, UserData *userData) override;
};

} // namespace LOZ_SC_Space
