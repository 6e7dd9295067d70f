/*
 * Sends real mouse clicks to a shown table and checks how its check-box header changes the model's
 * header state, what it signals and how it paints. The model holds the check state: a click reads
 * it from the model, writes the toggled value back and reports the result through a signal.
 * Further tests cover the tool tip, first the pure arithmetic that picks its side of the point,
 * then the lifetime of a popup and its content. That last test needs the event loop, because the
 * popup is deleted later and not inside the event handler.
 */
#include "table/MyHeaderViewWithCheckbox.h"
#include "table/MyToolTip.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

using namespace LOZ_SC_Space;

namespace {

// A table whose horizontal header is the check-box header.
struct CheckHeaderTable
{
    QTableView view;
    QStandardItemModel model{2, 3};
    // The view is its parent and must be constructed first, so the order of these members matters.
    MyHeaderViewWithCheckbox *header = new MyHeaderViewWithCheckbox(Qt::Horizontal, &view);

    explicit CheckHeaderTable(bool withModel = true)
    {
        view.setHorizontalHeader(header);
        // A header built by hand is not clickable by default, unlike the one a table view makes
        // itself, and sectionClicked would never be emitted.
        header->setSectionsClickable(true);
        if (withModel)
            view.setModel(&model);
        view.resize(400, 200);
        header->resizeSection(0, 60);
        header->resizeSection(1, 60);
        view.show();
    }
    void clickSection(int section)
    {
        // Aims at the middle of the section: with widths of 60, section 0 is hit at x = 30 and
        // section 1 at x = 90.
        const int x = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, header->height() / 2));
    }
    // A header without a check state also reads as 0, the value of Qt::Unchecked.
    int state() const { return model.headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(); }
};

// Keeps no header check state at all.
class StatelessModel : public QAbstractTableModel
{
public:
    // The base class's setHeaderData stores nothing and returns false, so a state written by the
    // header is lost.
    int rowCount(const QModelIndex & = QModelIndex()) const override { return 1; }
    int columnCount(const QModelIndex & = QModelIndex()) const override { return 2; }
    QVariant data(const QModelIndex &, int) const override { return QVariant(); }
};

} // namespace

TEST(HeaderCheckbox, ClickOnSectionZeroTogglesTheModelStateAndReportsIt)
{
    struct Case { int before; int after; bool emitted; };
    const Case cases[] = {
        {Qt::Checked, Qt::Unchecked, false},
        {Qt::Unchecked, Qt::Checked, true},
        {Qt::PartiallyChecked, Qt::Checked, true},
        {7, 7, false}, // outside 0..2: left alone, and the signal says unchecked
    };
    for (const Case &c : cases) {
        CheckHeaderTable t;
        t.model.setHeaderData(0, Qt::Horizontal, c.before, Qt::CheckStateRole);
        // Created after the state is set, so that it counts just the click.
        QSignalSpy spy(t.header, &MyHeaderViewWithCheckbox::signalHeaderMouseReleaseCheckStateChanged);
        t.clickSection(0);
        EXPECT_EQ(t.state(), c.after) << "from " << c.before;
        ASSERT_EQ(spy.count(), 1) << "from " << c.before;
        EXPECT_EQ(spy.at(0).at(0).toBool(), c.emitted) << "from " << c.before;
    }
}

TEST(HeaderCheckbox, OtherSectionsBehaveAsAPlainHeader)
{
    CheckHeaderTable t;
    // Sorting makes the sort indicator follow plain clicks, which gives a second sign of whether
    // the base handling ran.
    t.view.setSortingEnabled(true);
    QSignalSpy checked(t.header, &MyHeaderViewWithCheckbox::signalHeaderMouseReleaseCheckStateChanged);
    QSignalSpy clicked(t.header, &QHeaderView::sectionClicked);
    t.clickSection(1);
    EXPECT_EQ(checked.count(), 0);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 1);
    EXPECT_EQ(t.header->sortIndicatorSection(), 1);

    // Section 0 never reaches the plain handling: no click signal, no sorting.
    clicked.clear();
    // The indicator must stay on 1, because a plain header would move it to 0.
    t.clickSection(0);
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(t.header->sortIndicatorSection(), 1);
}

TEST(HeaderCheckbox, WithoutAModelOrAStateNothingIsKept)
{
    {
        QTableView view;
        auto *header = new MyHeaderViewWithCheckbox(Qt::Horizontal, &view);
        view.setHorizontalHeader(header);
        view.show();
        QSignalSpy spy(header, &MyHeaderViewWithCheckbox::signalHeaderMouseReleaseCheckStateChanged);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        EXPECT_EQ(spy.count(), 0);
    }
    {
        StatelessModel model;
        QTableView view;
        auto *header = new MyHeaderViewWithCheckbox(Qt::Horizontal, &view);
        view.setHorizontalHeader(header);
        view.setModel(&model);
        view.resize(300, 100);
        view.show();
        QSignalSpy spy(header, &MyHeaderViewWithCheckbox::signalHeaderMouseReleaseCheckStateChanged);
        // Two clicks are needed: a header that remembered the state itself would report true and
        // then false. Here each click starts from no state and reports checked again.
        for (int i = 0; i < 2; ++i)
            QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, header->height() / 2));
        ASSERT_EQ(spy.count(), 2);
        EXPECT_TRUE(spy.at(0).at(0).toBool());
        EXPECT_TRUE(spy.at(1).at(0).toBool());
    }
}

TEST(HeaderCheckbox, PaintsTheModelStateInSectionZero)
{
    CheckHeaderTable t;
    // The state is all that changes between grabs, so a differing image must come from the box.
    auto grab = [&](int state) {
        t.model.setHeaderData(0, Qt::Horizontal, state, Qt::CheckStateRole);
        return t.header->grab().toImage();
    };
    const QImage off = grab(Qt::Unchecked);
    const QImage on = grab(Qt::Checked);
    const QImage part = grab(Qt::PartiallyChecked);
    EXPECT_NE(off, on);
    EXPECT_NE(on, part);
    EXPECT_NE(off, part);
}

TEST(ToolTip, PlacementStaysInsideTheAvailableArea)
{
    const QRect avail(0, 0, 1000, 800);
    const QSize size(200, 100);
    struct Case { QPoint pos; QPoint offset; };
    // The tip goes 10 pixels right of and below the point if it fits. At x = 790 it ends at 790 +
    // 10 + 200 = 1000, which still fits; at 791 it would end at 1001, so it flips to -(200 + 10) =
    // -210. The vertical axis is decided separately: 691 + 10 + 100 = 801 exceeds 800 and gives
    // -110.
    const Case cases[] = {
        {{100, 100}, {10, 10}},        // near the top-left: right of and below the point
        {{950, 750}, {-210, -110}},    // bottom-right corner: above and to the left
        {{790, 100}, {10, 10}},        // exactly fits on the right
        {{791, 100}, {-210, 10}},      // one pixel too far right
        {{100, 691}, {10, -110}},      // one pixel too low
    };
    for (const Case &c : cases)
        EXPECT_EQ(MyToolTip::placementOffset(c.pos, size, avail), c.offset) << c.pos.x() << "," << c.pos.y();
    // An area that does not start at the origin is honoured.
    EXPECT_EQ(MyToolTip::placementOffset(QPoint(1500, 100), size, QRect(1000, 0, 800, 600)), QPoint(10, 10));
}

TEST(ToolTip, PopupShowsContentAndDiesWithItOnDeactivation)
{
    // QPointer turns null when its object is destroyed, which lets the end of the test observe
    // both deletions.
    QPointer<QLabel> content = new QLabel(QStringLiteral("tip"));
    QPointer<MyToolTip> tip = MyToolTip::popupAt(QPoint(20, 20), nullptr, content, QSize(150, 60));
    ASSERT_TRUE(tip);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->size(), QSize(150, 60));
    EXPECT_EQ(tip->pos(), QPoint(30, 30));
    EXPECT_EQ(content->parentWidget()->objectName(), QStringLiteral("widget_mytooltip_outline"));
    auto *blank = tip->findChild<QLabel *>(QStringLiteral("label_tooltip_blank1"));
    ASSERT_NE(blank, nullptr);
    // isHidden looks at the widget's own flag, so it does not depend on whether the parents are
    // shown.
    EXPECT_TRUE(blank->isHidden());

    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(tip, &deactivate);
    EXPECT_TRUE(deactivate.isAccepted());
    // Deferred deletes are not reliably run by a nested wait, so the next line flushes them
    // explicitly before the pointers are checked.
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(tip.isNull());
    EXPECT_TRUE(content.isNull());
}
