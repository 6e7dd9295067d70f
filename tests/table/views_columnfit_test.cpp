#include "table/DeskPanelSupport.h"
#include "table/TableHeader.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <QWheelEvent>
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
    void addRow(const QString &name, const QString &code = QStringLiteral("600000"))
    {
        model.appendRow({new QStandardItem(QStringLiteral("x")), new QStandardItem(name), new QStandardItem(code),
                         new QStandardItem(QStringLiteral("1"))});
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

    // A name longer than the cap leaves the column to the others: it shows
    // cut, whole in its tip.
    const int fitted = t.view.columnWidth(1);
    t.addRow(QString(60, QChar(0x540D)));
    EXPECT_EQ(t.view.columnWidth(1), fitted);
    t.addRow(QStringLiteral("联恒化工ETF联接基金A"));
    const QModelIndex longer = t.model.index(t.model.rowCount() - 1, 1);
    EXPECT_GT(t.view.columnWidth(1), fitted);
    EXPECT_EQ(t.view.columnWidth(1), t.view.sizeHintForIndex(longer).width() + 1) << "as wide as the text and grid";

    // Rows that go, or a model set anew, shrink nothing; the new model's rows
    // are measured as they come.
    const int kept = t.view.columnWidth(1);
    t.model.removeRows(0, t.model.rowCount());
    QCoreApplication::processEvents();
    EXPECT_EQ(t.view.columnWidth(1), kept);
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

namespace {

// Counts what the fitter measures.
class CountingDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        ++calls;
        return QStyledItemDelegate::sizeHint(option, index);
    }
    mutable int calls = 0;
};

void appendRows(QStandardItemModel &model, int n, int from)
{
    for (int i = 0; i < n; ++i)
        model.appendRow({new QStandardItem(QString::number(from + i)), new QStandardItem(QStringLiteral("名称%1").arg(from + i)),
                         new QStandardItem(QStringLiteral("全部成交"))});
}

// A drag of the right edge of a section in the header, as the mouse does it.
QString tipAt(QTableView &view, int row, int column)
{
    const QPoint at = view.visualRect(view.model()->index(row, column)).center();
    QHelpEvent help(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
    QApplication::sendEvent(view.viewport(), &help);
    // An event taken is a tip shown; the view leaves one without text. The
    // text as the tip shows it, markup read.
    if (!help.isAccepted() || !QToolTip::isVisible())
        return QString();
    const QString tip = QToolTip::text();
    return Qt::mightBeRichText(tip) ? QTextDocumentFragment::fromHtml(tip).toPlainText() : tip;
}

} // namespace

// A shown view of three columns whose measures are counted.
struct CountedTable
{
    QTableView view;
    CountingDelegate delegate;
    QStandardItemModel model{0, 3};
    CountedTable()
    {
        view.setItemDelegate(&delegate);
        view.setModel(&model);
        view.resize(900, 300);
        view.show();
    }
};

TEST(DeskColumnFit, ScrollingMeasuresNothingAndNewRowsCostAsMuchWhateverTheTableSize)
{
    CountedTable t;
    QTableView &view = t.view;
    CountingDelegate &delegate = t.delegate;
    QStandardItemModel &model = t.model;
    QCoreApplication::processEvents();
    appendRows(model, 5000, 0);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(); // the scroll bar comes, the viewport narrows
    DeskPanel::fitColumnsToContent(&view);
    QCoreApplication::processEvents();
    ASSERT_GT(delegate.calls, 0) << "the rows in sight were measured";
    const int inSight = view.rowAt(view.viewport()->height() - 1) - view.rowAt(0) + 1;
    EXPECT_LE(delegate.calls, 3 * (inSight + 1 + 64)) << "the rows in sight and the next few";

    // Wheel steps and jumps of the scroll bar.
    delegate.calls = 0;
    for (int i = 0; i < 10; ++i) {
        const QPoint at(50, 50);
        QWheelEvent wheel(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.viewport(), &wheel);
        QCoreApplication::processEvents();
    }
    view.verticalScrollBar()->setValue(4000);
    QCoreApplication::processEvents();
    EXPECT_GT(view.verticalScrollBar()->value(), 0);
    EXPECT_EQ(delegate.calls, 0) << "scrolling measures nothing";

    // A burst of rows below the view: those in sight (none) and a few of the
    // newest, however many came.
    for (int burst : {10, 2000}) {
        delegate.calls = 0;
        appendRows(model, burst, model.rowCount());
        QCoreApplication::processEvents();
        EXPECT_GT(delegate.calls, 0) << burst;
        EXPECT_LE(delegate.calls, 3 * 16) << burst;
    }
}

TEST(DeskColumnFit, ChangedCellsAreMeasuredInTheirOwnColumnsOnly)
{
    CountedTable t;
    QTableView &view = t.view;
    CountingDelegate &delegate = t.delegate;
    QStandardItemModel &model = t.model;
    appendRows(model, 20, 0);
    DeskPanel::fitColumnsToContent(&view);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();

    // A price that moves is one cell, a row refreshed whole is a row.
    delegate.calls = 0;
    model.item(4, 1)->setText(QStringLiteral("名称4 改"));
    QCoreApplication::processEvents();
    EXPECT_EQ(delegate.calls, 1);
    delegate.calls = 0;
    emit model.dataChanged(model.index(2, 0), model.index(3, 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(delegate.calls, 6);

    // A longer text still widens its column.
    const int before = view.columnWidth(1);
    model.item(6, 1)->setText(QStringLiteral("联恒化工ETF联接基金名称"));
    QCoreApplication::processEvents();
    EXPECT_GT(view.columnWidth(1), before);
}

TEST(DeskColumnFit, AWidthTheUserSetsStays)
{
    Table t;
    DeskPanel::fitColumnsToContent(&t.view, 240, {0});
    t.addRow(QStringLiteral("联恒化工ETF联接基金"));
    const int fitted = t.view.columnWidth(1);
    ASSERT_GT(fitted, 80);
    EXPECT_TRUE(DeskPanel::isFittedColumn(&t.view, 1));
    EXPECT_FALSE(DeskPanel::isUserSizedColumn(&t.view, 1));

    // Narrowed below its content: it stays so through new rows, a reset and a
    // resize; the fitter tells its own widths from the user's while it sets them.
    QList<bool> fitterResizing;
    QObject::connect(t.view.horizontalHeader(), &QHeaderView::sectionResized,
                     [&] { fitterResizing << DeskPanel::isFittingColumns(&t.view); });
    lantest::dragSectionEdge(t.view, 1, 50 - fitted);
    const int narrowed = t.view.columnWidth(1);
    ASSERT_LT(narrowed, fitted);
    EXPECT_FALSE(DeskPanel::isFittedColumn(&t.view, 1)) << "the width is the user's";
    EXPECT_TRUE(DeskPanel::isUserSizedColumn(&t.view, 1));
    t.addRow(QStringLiteral("海东医药ETF联接基金A类"));
    t.view.resize(880, 300);
    emit t.model.layoutChanged();
    QCoreApplication::processEvents();
    EXPECT_EQ(t.view.columnWidth(1), narrowed);
    EXPECT_FALSE(fitterResizing.contains(true));

    // The fitter still widens the other columns, and says so while it does.
    t.addRow(QString(), QStringLiteral("600000600000600000"));
    EXPECT_GT(t.view.columnWidth(2), 40);
    EXPECT_TRUE(fitterResizing.contains(true));

    // A width read back from the column file (not the default) is kept.
    QStandardItemModel other(0, 4);
    t.view.setModel(&other);
    t.view.setColumnWidth(1, 60);
    // Built narrow (80), or with its default (100): only a width other than
    // the built one is the user's.
    ColProperty name;
    name.builtWidth = 80;
    name.width = 60;
    ColProperty narrow;
    narrow.builtWidth = narrow.width = 80;
    ColProperty code;
    const QList<int> keep = DeskPanel::userSizedColumns({&name, &narrow, &code}, 1);
    EXPECT_EQ(keep, QList<int>{1});
    DeskPanel::fitColumnsToContent(&t.view, 240, QList<int>{0} + keep);
    other.appendRow({new QStandardItem(), new QStandardItem(QStringLiteral("海东医药ETF联接基金")), new QStandardItem(),
                     new QStandardItem()});
    QCoreApplication::processEvents();
    EXPECT_EQ(t.view.columnWidth(1), 60);
    t.view.setModel(nullptr);
}

TEST(DeskColumnFit, ACellCutByItsColumnShowsItsWholeTextInItsTip)
{
    Table t;
    DeskPanel::fitColumnsToContent(&t.view, 200, {0});
    const QString refusal = QStringLiteral("废单(柜台拒绝):该证券不是融券标的证券，请确认后再下单");
    // A name that holds a tag is shown as written.
    const QString markup = QStringLiteral("<b>粗体</b>的名称&amp;代码，写在任务文件里的一行");
    t.addRow(QStringLiteral("全部成交"));
    t.addRow(refusal);
    t.addRow(QStringLiteral("全部成交"));
    t.addRow(markup);
    const int width = t.view.columnWidth(1);
    EXPECT_LT(width, 200) << "one long text does not widen the column for the others";
    EXPECT_EQ(tipAt(t.view, 0, 1), QString()) << "a text that fits has no tip";
    EXPECT_EQ(tipAt(t.view, 1, 1), refusal);
    EXPECT_EQ(tipAt(t.view, 3, 1), markup);
    QToolTip::hideText();
}
