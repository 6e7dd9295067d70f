/*
 * Tests the item delegates by calling their editorEvent and paint directly, with models built in
 * each test. Clicks are synthetic release events, and their effect is read back from model roles
 * and signal spies. Painting is checked either by comparing images or through a recording style
 * that keeps the options it was asked to draw. For the account list the two are linked: a button
 * can be hit only after its cell has been painted.
 */
#include "table/AccountManagerItemDelegate.h"
#include "table/MyItemDelegate.h"
#include "table/NodeSelectorItemDelegate.h"
#include "table/TableHeader.h"
#include "views_support.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTreeView>

#include <functional>
#include <memory>

using namespace LOZ_SC_Space;

namespace {

// Sends a lone left-button release, without a press, and returns whether the delegate handled it.
// The default cell has the 200 x 23 size used when painting the account list, so a click position
// means the same place in both.
bool release(QAbstractItemDelegate &d, QAbstractItemModel *model, const QModelIndex &idx, QPoint pos,
             QRect cell = QRect(0, 0, 200, 23))
{
    QMouseEvent e(QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QStyleOptionViewItem opt;
    opt.rect = cell;
    opt.state = QStyle::State_Enabled;
    return d.editorEvent(&e, model, opt, idx);
}

} // namespace

// State -1 gives a log-in button, 1 a log-out button and 0 none. The signals carry different
// values from column 0: log-in sends the kind (10 for row 0), log-out the id (101 for row 1).
TEST(AccountManagerDelegate, ButtonByRowStateAndClicks)
{
    QStandardItemModel model(3, 3);
    QTableView view;
    view.setModel(&model);
    const int states[] = {-1, 1, 0};
    for (int r = 0; r < 3; ++r) {
        model.setData(model.index(r, 0), 10 + r, Qt::UserRole);     // account kind
        model.setData(model.index(r, 0), 100 + r, Qt::UserRole + 1); // account id
        model.setData(model.index(r, 1), states[r], Qt::UserRole);
    }
    AccountManagerItemDelegate d;
    EXPECT_EQ(d.sizeHint(QStyleOptionViewItem(), model.index(0, 0)).height(), 23);
    QSignalSpy in(&d, &AccountManagerItemDelegate::signalAccountManagerLogIn);
    QSignalSpy out(&d, &AccountManagerItemDelegate::signalAccountManagerLogOut);

    // Nothing painted yet: no button can be hit.
    EXPECT_FALSE(release(d, &model, model.index(0, 1), QPoint(20, 10)));
    // Painting is what tells the delegate where the buttons are, so it must come before the clicks
    // below.
    for (int r = 0; r < 3; ++r)
        viewstest::paintCell(d, view, model.index(r, 1), false, QSize(200, 23));

    EXPECT_TRUE(release(d, &model, model.index(0, 1), QPoint(20, 10)));
    EXPECT_TRUE(release(d, &model, model.index(1, 1), QPoint(20, 10)));
    EXPECT_FALSE(release(d, &model, model.index(2, 1), QPoint(20, 10))); // no button in this row
    EXPECT_FALSE(release(d, &model, model.index(0, 1), QPoint(150, 10))); // right of the button
    ASSERT_EQ(in.count(), 1);
    EXPECT_EQ(in.at(0).at(0).toInt(), 10);
    ASSERT_EQ(out.count(), 1);
    EXPECT_EQ(out.at(0).at(0).toInt(), 101);

    // A row that turns from log-in to no button stops answering.
    model.setData(model.index(0, 1), 0, Qt::UserRole);
    // The new state has to be painted before the click, since the earlier paint left a button at
    // this spot.
    viewstest::paintCell(d, view, model.index(0, 1), false, QSize(200, 23));
    EXPECT_FALSE(release(d, &model, model.index(0, 1), QPoint(20, 10)));
    EXPECT_EQ(in.count(), 1);
}

namespace {

// Two groups of trading lines; latency at UserRole of column 2.
struct LineTree
{
    QStandardItemModel model{0, 3};
    // Not owned: appendRow hands the items to the model, which deletes them.
    QStandardItem *group[2];

    LineTree(std::initializer_list<int> latA, std::initializer_list<int> latB)
    {
        const std::initializer_list<int> lats[] = {latA, latB};
        for (int g = 0; g < 2; ++g) {
            group[g] = new QStandardItem(QStringLiteral("G%1").arg(g));
            // A group keeps its tick in the check state role, whereas a line keeps 0 or 1 at
            // UserRole of column 0. The helpers below read them accordingly.
            group[g]->setData(Qt::Unchecked, Qt::CheckStateRole);
            model.appendRow({group[g], new QStandardItem, new QStandardItem});
            for (int lat : lats[g]) {
                auto *tick = new QStandardItem;
                tick->setData(0, Qt::UserRole);
                auto *latency = new QStandardItem;
                latency->setData(lat, Qt::UserRole);
                group[g]->appendRow({tick, new QStandardItem(QStringLiteral("line")), latency});
            }
        }
    }
    QModelIndex groupIndex(int g, int col = 0) const { return model.index(g, col); }
    // Lines are children of the group's column 0 item, so the parent index must always be taken
    // from that column.
    QModelIndex lineIndex(int g, int l, int col = 0) const { return model.index(l, col, groupIndex(g)); }
    bool ticked(int g) const { return groupIndex(g).data(Qt::CheckStateRole).toInt() == Qt::Checked; }
    // Gives one number per line in row order, so {0, 1, 0} means that the second of three lines is
    // selected.
    QList<int> selected(int g) const
    {
        QList<int> out;
        for (int l = 0; l < model.rowCount(groupIndex(g)); ++l)
            out << lineIndex(g, l).data(Qt::UserRole).toInt();
        return out;
    }
};

} // namespace

TEST(NodeSelectorDelegate, TickingGroupsAndLines)
{
    LineTree t({30, 10, 20}, {5, 5, 5});
    NodeSelectorItemDelegateMulti d(AddInfo_BusinessType_TD, nullptr);
    // Multiple choice is the default, so single choice must be asked for.
    d.setIsMultiSelect(false);
    QSignalSpy spy(&d, &NodeSelectorItemDelegate::signalSelectedLineChanged);

    EXPECT_TRUE(release(d, &t.model, t.groupIndex(0), QPoint(5, 5)));
    EXPECT_TRUE(t.ticked(0));
    EXPECT_EQ(t.selected(0), (QList<int>{0, 1, 0})); // the fastest line

    EXPECT_TRUE(release(d, &t.model, t.groupIndex(1, 1), QPoint(5, 5))); // name column of group B
    EXPECT_TRUE(t.ticked(1));
    EXPECT_EQ(t.selected(1), (QList<int>{1, 0, 0})); // equal latencies: the first line
    EXPECT_FALSE(t.ticked(0)); // single choice: A is given up
    EXPECT_EQ(t.selected(0), (QList<int>{0, 0, 0}));

    EXPECT_TRUE(release(d, &t.model, t.lineIndex(0, 2), QPoint(5, 5))); // a line ticks its group
    EXPECT_TRUE(t.ticked(0));
    EXPECT_EQ(t.selected(0), (QList<int>{0, 0, 1}));
    EXPECT_FALSE(t.ticked(1));

    EXPECT_TRUE(release(d, &t.model, t.groupIndex(0), QPoint(5, 5))); // unticking clears the lines
    EXPECT_FALSE(t.ticked(0));
    EXPECT_EQ(t.selected(0), (QList<int>{0, 0, 0}));
    // One signal for each of the four handled clicks, including the one that unticks.
    EXPECT_EQ(spy.count(), 4);
    EXPECT_EQ(spy.at(0).at(0).value<AddInfo_BusinessType>(), AddInfo_BusinessType_TD);

    // Column 2 and other events are not handled.
    EXPECT_FALSE(release(d, &t.model, t.groupIndex(1, 2), QPoint(5, 5)));
    EXPECT_EQ(spy.count(), 4);
}

TEST(NodeSelectorDelegate, MultiSelectKeepsOtherGroupsAndUntickTouchesNoOther)
{
    LineTree t({7, 3}, {2, 9});
    NodeSelectorItemDelegateMulti d(AddInfo_BusinessType_TD, nullptr);
    EXPECT_TRUE(d.getIsMultiSelect());
    release(d, &t.model, t.groupIndex(0), QPoint(5, 5));
    release(d, &t.model, t.groupIndex(1), QPoint(5, 5));
    EXPECT_TRUE(t.ticked(0) && t.ticked(1));
    EXPECT_EQ(t.selected(0), (QList<int>{0, 1}));
    EXPECT_EQ(t.selected(1), (QList<int>{1, 0}));

    d.setIsMultiSelect(false);
    release(d, &t.model, t.groupIndex(1), QPoint(5, 5)); // untick: no selection change, A stays
    EXPECT_FALSE(t.ticked(1));
    EXPECT_TRUE(t.ticked(0));
    EXPECT_EQ(t.selected(0), (QList<int>{0, 1}));
}

TEST(NodeSelectorDelegate, UnmeasuredLinesRankAfterMeasuredOnes)
{
    // Ticking a node picks its fastest measured line; a line not measured
    // yet (-1) is taken only when no line of the node was measured.
    LineTree t({-1, 20, 10, -1}, {-1, -1});
    NodeSelectorItemDelegateMulti d(AddInfo_BusinessType_TD, nullptr);
    release(d, &t.model, t.groupIndex(0), QPoint(5, 5));
    release(d, &t.model, t.groupIndex(1), QPoint(5, 5));
    EXPECT_EQ(t.selected(0), (QList<int>{0, 0, 1, 0}));
    EXPECT_EQ(t.selected(1), (QList<int>{1, 0}));
}

// There are no groups here: UserRole of column 0 marks the selected row. Row 0 starts out
// selected, so the click on row 2 must clear the old mark as well as set the new one. A click in
// column 2 is refused and leaves the selection alone.
TEST(NodeSelectorDelegate, SingleListSelectsOneRow)
{
    QStandardItemModel model(3, 3);
    for (int r = 0; r < 3; ++r)
        model.setData(model.index(r, 0), r == 0 ? 1 : 0, Qt::UserRole);
    NodeSelectorItemDelegateSingle d(AddInfo_BusinessType_EMD_SZ, nullptr);
    QSignalSpy spy(&d, &NodeSelectorItemDelegate::signalSelectedLineChanged);
    EXPECT_TRUE(release(d, &model, model.index(2, 1), QPoint(5, 5)));
    EXPECT_EQ(model.index(0, 0).data(Qt::UserRole).toInt(), 0);
    EXPECT_EQ(model.index(2, 0).data(Qt::UserRole).toInt(), 1);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<AddInfo_BusinessType>(), AddInfo_BusinessType_EMD_SZ);
    EXPECT_FALSE(release(d, &model, model.index(1, 2), QPoint(5, 5)));
    EXPECT_EQ(model.index(2, 0).data(Qt::UserRole).toInt(), 1);
}

TEST(NodeSelectorDelegate, TicksArePaintedFromTheModel)
{
    LineTree t({1}, {2});
    QTreeView view;
    view.setModel(&t.model);
    NodeSelectorItemDelegateMulti d(AddInfo_BusinessType_TD, nullptr);
    QStyleOptionViewItem opt;
    opt.rect = QRect(0, 0, 24, 24);
    opt.state = QStyle::State_Enabled;
    auto grab = [&](const QModelIndex &idx) {
        QImage img(24, 24, QImage::Format_ARGB32);
        // A new QImage has undefined pixels, so without the fill two images could differ for no
        // reason.
        img.fill(Qt::white);
        QPainter p(&img);
        d.paint(&p, opt, idx);
        return img;
    };
    // Both unticked images must be taken before the model is changed, as they are what the ticked
    // ones are compared with.
    const QImage groupOff = grab(t.groupIndex(0));
    const QImage lineOff = grab(t.lineIndex(0, 0));
    t.model.setData(t.groupIndex(0), Qt::Checked, Qt::CheckStateRole);
    t.model.setData(t.lineIndex(0, 0), 1, Qt::UserRole);
    EXPECT_NE(grab(t.groupIndex(0)), groupOff);
    EXPECT_NE(grab(t.lineIndex(0, 0)), lineOff);
    EXPECT_NE(groupOff, lineOff); // a check box for groups, a radio button for lines
}

TEST(AccountManagerDelegate, TextOfAButtonCellStartsAfterTheButton)
{
    QStandardItemModel model(3, 2);
    const int states[] = {-1, 1, 0};
    for (int r = 0; r < 3; ++r) {
        model.setData(model.index(r, 1), states[r], Qt::UserRole);
        model.setData(model.index(r, 1), QStringLiteral("node %1").arg(r));
    }
    // setStyle does not take ownership. Declared before the view, the style is destroyed after it.
    viewstest::RecordingStyle style;
    QTableView view;
    view.setStyle(&style);
    view.setModel(&model);
    AccountManagerItemDelegate d;
    // The whole text rectangle moves right by the button and its margin.
    const QRect cell(0, 0, 200, 23);
    // translated moves the rectangle and keeps its width, so the expected text area runs from x =
    // 61 to 261, past the cell's right edge at 200. Row 2 has no button and keeps the full cell.
    const QRect expected[] = {cell.translated(61, 0), cell.translated(61, 0), cell};
    for (int r = 0; r < 3; ++r) {
        // The recorder is emptied for each row, so that items[0] belongs to the cell just painted.
        style.items.clear();
        viewstest::paintCell(d, view, model.index(r, 1), r == 1, cell.size());
        ASSERT_EQ(style.items.size(), 1) << "row " << r;
        EXPECT_EQ(style.items[0].rect, expected[r]) << "row " << r;
    }
}

// Paints two different cells with each delegate and requires both to use the same palette data.
// The highlight colour shows that the palette is the delegate's own: orange in five of them, white
// in the two server lists.
TEST(ListDelegates, CellsShareOneDerivedPalette)
{
    QStandardItemModel model(2, 3);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            model.setData(model.index(r, c), QStringLiteral("%1-%2").arg(r).arg(c));
    viewstest::RecordingStyle style;
    QTableView view;
    view.setStyle(&style);
    view.setModel(&model);

    // One property serves all three columns. It is declared before the delegates, so the pointers
    // they are given stay valid until they are destroyed.
    ColProperty id1;
    id1.id = 1;
    const QList<ColProperty *> shown{&id1, &id1, &id1};
    OrderItemDelegate order(QStringLiteral("THStockOrder"), nullptr);
    order.UpdateColumn(shown);
    TradeItemDelegate trade(QStringLiteral("THStockTradeDetail"), nullptr);
    trade.UpdateColumn(shown);
    PositionItemDelegate position(QStringLiteral("THStockPosition"), nullptr);
    position.UpdateColumn(shown);
    OperationLogItemDelegate log;
    AccountManagerItemDelegate account;
    NodeSelectorItemDelegateSingle single(AddInfo_BusinessType_XMD, nullptr);
    NodeSelectorItemDelegateMulti multi(AddInfo_BusinessType_TD, nullptr);

    const QColor selected(228, 90, 43);
    struct Case { QStyledItemDelegate *delegate; QColor highlight; const char *what; };
    const Case cases[] = {
        {&order, selected, "order"},     {&trade, selected, "trade"},
        {&position, selected, "position"}, {&log, selected, "operation log"},
        {&account, selected, "account list"}, {&single, Qt::white, "server list"},
        {&multi, Qt::white, "server tree"},
    };
    for (const Case &c : cases) {
        style.items.clear();
        viewstest::paintCell(*c.delegate, view, model.index(0, 1));
        viewstest::paintCell(*c.delegate, view, model.index(1, 2), true);
        ASSERT_EQ(style.items.size(), 2) << c.what;
        EXPECT_EQ(style.items[0].palette.color(QPalette::Highlight), c.highlight) << c.what;
        // isCopyOf compares the shared data, not the colours. A delegate that built an equal
        // palette anew for each cell would fail here.
        EXPECT_TRUE(style.items[0].palette.isCopyOf(style.items[1].palette)) << c.what;
    }
}
