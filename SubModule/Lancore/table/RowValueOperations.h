#pragma once
// The three value operations of a column set whose cells come from one
// record type (the display text, the sort value and the hidden key), for the
// class declarations of such tables.

#include "table/TableHeader.h"

#define LAN_ROW_VALUE_OPERATIONS                                                                              \
    QString getColumnValueDisplayRole(int id, std::any row, UserData *userData) override;                     \
    QVariant getColumnValueUserRole(int id, std::any row, UserData *userData) override;                       \
    QVariant getHiddenColumnValue(int role, std::any row, UserData *userData) override;
