#pragma once
// Column sets of the option positions: by direction ("THSOptionBPosition")
// and net ("THSOptionNPosition"). A row holds a pointer to the option store's
// SOptionPositionField.

#include "table/TableHeader.h"

namespace LOZ_SC_Space {

struct SOptionPositionField;

class LANCORE_EXPORT SOptionBPositionTableHeader : public TableHeader
{
public:
    SOptionBPositionTableHeader();

    QString getColumnValueDisplayRole(int id, std::any row, UserData *userData) override;
    QVariant getColumnValueUserRole(int id, std::any row, UserData *userData) override;
    QVariant getColumnValueUserRoleOffset(int offset, int id, std::any row, UserData *userData) override;

private:
    static QVariant value(int id, const SOptionPositionField *row, UserData *userData, bool display);
};

class LANCORE_EXPORT SOptionNPositionTableHeader : public TableHeader
{
public:
    SOptionNPositionTableHeader();

    QString getColumnValueDisplayRole(int id, std::any row, UserData *userData) override;
    QVariant getColumnValueUserRole(int id, std::any row, UserData *userData) override;
    QVariant getColumnValueUserRoleOffset(int offset, int id, std::any row, UserData *userData) override;

private:
    static QVariant value(int id, const SOptionPositionField *row, UserData *userData, bool display);
};

} // namespace LOZ_SC_Space
