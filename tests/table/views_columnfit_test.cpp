#include "table/DeskPanelSupport.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

using namespace LOZ_SC_Space;

namespace {

// A record table with a short code column, a name column too narrow for the
// names that come, a kept check column and a column the user widened.
struct Table
{
    QTableView view;
    QStandardItemModel model{0, 4};

    Table()
    {
        view.setModel(&model);
        view.horizontalHeader()->setMinimumSectionSize(20);
        view.resize(900, 300);
        view.show();
        view.setColumnWidth(0, 25);
        view.setColumnWidth(1, 80);
        view.setColumnWidth(2, 40);
        view.setColumnWidth(3, 300);
    }
    void addRow(const QString &name)
    {
        model.appendRow({new QStandardItem(QStringLiteral("x")), new QStandardItem(name),
                         new QStandardItem(QStringLiteral("600000")), new QStandardItem(QStringLiteral("1"))});
        QCoreApplication::processEvents();
    }
    int need(int column) const { return static_cast<const QAbstractItemView &>(view).sizeHintForColumn(column); }
};

} // namespace

TEST(DeskColumnFit, ColumnsGrowToTheRowsInSightUpToTheCapAndNeverShrink)
{
    Table t;
    DeskPanel::fitColumnsToContent(&t.view, 200, {0});
    t.addRow(QStringLiteral("联恒化工ETF联接基金"));
    EXPECT_EQ(t.view.columnWidth(1), t.need(1)) << "the name shows whole";
    EXPECT_GT(t.view.columnWidth(1), 80);
    EXPECT_GE(t.view.columnWidth(2), t.need(2));
    EXPECT_EQ(t.view.columnWidth(0), 25) << "a kept column keeps its width";
    EXPECT_EQ(t.view.columnWidth(3), 300) << "a wider column is not narrowed";

    // A name longer than the cap ends at the cap.
    t.addRow(QString(60, QChar(0x540D)));
    EXPECT_EQ(t.view.columnWidth(1), 200);

    // Rows that go, or a model set anew, shrink nothing; the new model's rows
    // are measured as they come.
    t.model.removeRows(0, t.model.rowCount());
    QCoreApplication::processEvents();
    EXPECT_EQ(t.view.columnWidth(1), 200);
    QStandardItemModel other(0, 4);
    t.view.setModel(&other);
    t.view.setColumnWidth(1, 60);
    DeskPanel::fitColumnsToContent(&t.view, 200, {0});
    other.appendRow({new QStandardItem(), new QStandardItem(QStringLiteral("海东医药ETF")), new QStandardItem(),
                     new QStandardItem()});
    QCoreApplication::processEvents();
    EXPECT_EQ(t.view.columnWidth(1), static_cast<const QAbstractItemView &>(t.view).sizeHintForColumn(1));
    t.view.setModel(nullptr);
}
