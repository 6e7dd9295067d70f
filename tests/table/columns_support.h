#pragma once
// An account store for the column-set tests: names, decimals, Hong Kong
// connect keys, market-value keys and multipliers as each test sets them,
// and one table of cases per column set.

#include "TestUserData.h"
#include "common/Util.h"
#include "table/TableHeader.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace columntest {

class ColumnStore : public lantest::TestUserData
{
public:
    using TestUserData::TestUserData;

    QMap<QString, int> digits;
    QSet<QString> mvKeys;
    QMap<QString, int> multipliers;
    MIRUSTOCKAPI::CMIRUMkplRspUserLoginField stockLogin{};
    MIRUCREDITAPI::CMIRUMkplRspUserLoginField creditLogin{};
    bool loggedIn = false;
    LOZ_SC_Space::CreditAutoCalcResult creditTotals;
    bool hasTotals = false;

    int vTranslate2Digits(QString key) override { return digits.value(key, 3); }
    bool vIsMVSecurity(QString key) override { return mvKeys.contains(key); }
    int vGetVolumeMultiple(QString key) override { return multipliers.value(key, 10000); }
    void *vGetRspUserLogin() override
    {
        if (!loggedIn)
            return nullptr;
        return getApiType() == LOZ_SC_Space::ApiType_Credit ? static_cast<void *>(&creditLogin)
                                                             : static_cast<void *>(&stockLogin);
    }
    void *vGetAutoCalcResult() override { return hasTotals ? &creditTotals : nullptr; }
};

// One column of one record: the cell, the sort value, the export text
// (the cell when left invalid) and whether the column is shown by default.
struct Cell
{
    int id;
    QString text;
    QVariant sort;
    bool shown = true;
    QVariant exported = QVariant();
};

inline void checkCells(LOZ_SC_Space::TableHeader &h, const std::any &row, LOZ_SC_Space::UserData *ud,
                       const std::vector<Cell> &cells)
{
    for (const Cell &c : cells) {
        SCOPED_TRACE(::testing::Message() << h.getName().toStdString() << " id " << c.id);
        const LOZ_SC_Space::ColProperty *col = h.findColumn(c.id);
        ASSERT_NE(col, nullptr);
        EXPECT_EQ(col->isDefaultShow, c.shown);
        EXPECT_EQ(h.getColumnValueDisplayRole(c.id, row, ud), c.text);
        EXPECT_EQ(h.getColumnValueUserRole(c.id, row, ud), c.sort);
        EXPECT_EQ(h.getColumnValueUserRoleOffset(1, c.id, row, ud), c.exported.isValid() ? c.exported : QVariant(c.text));
    }
}

// The ids of a column set in declaration order.
inline QList<int> columnIds(const LOZ_SC_Space::TableHeader &h)
{
    QList<int> ids;
    for (const LOZ_SC_Space::ColProperty *c : h.getColumns())
        ids.append(c->id);
    return ids;
}

template <size_t N>
void put(char (&dst)[N], const QString &text)
{
    const std::string bytes = LOZ_SC_Space::Util::QStr2str(text);
    std::memset(dst, 0, N);
    std::memcpy(dst, bytes.data(), std::min(bytes.size(), N - 1));
}

inline QVariant code(char c)
{
    return QVariant(int(c));
}

} // namespace columntest
