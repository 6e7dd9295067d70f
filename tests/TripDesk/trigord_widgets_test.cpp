// The trigger task table's delegate: painted buttons share a cell, clicks
// report the button under the pointer, the check box toggles on release.

#include "TrigOrdTableWidgets.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

using namespace LOZ_SC_Space;

namespace {

// The one point serves as both the local and the global position, and the one button as both the
// cause and the held state.
QMouseEvent mouse(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    return QMouseEvent(type, at, at, button, button, Qt::NoModifier);
}

TEST(TrigOrdTaskTable, TwoButtonsSplitACellAndClicksNameTheHalf)
{
    // The arguments after the cell are the button count, the index and the margin. Each half is 30
    // wide: the first spans x 0 to 29 and, inset by 1, becomes 1 to 28. QRect built from two
    // points includes both corners, so 20 rows give y 1 to 18.
    const QRect cell(0, 0, 60, 20);
    EXPECT_EQ(toButtonRect(cell, 2, 0, 1), QRect(QPoint(1, 1), QPoint(28, 18)));
    EXPECT_EQ(toButtonRect(cell, 2, 1, 1), QRect(QPoint(31, 1), QPoint(58, 18)));

    QStandardItemModel model(1, 2);
    MyItemDelegateTO delegate;
    delegate.setBtnColumn(1, {{TO_TableBtnStart, QString(), QStringLiteral(":/image/stgy_play.png"), QSize(20, 20)},
                              {TO_TableBtnPause, QString(), QStringLiteral(":/image/stgy_pause.png"), QSize(20, 20)}});
    QSignalSpy clicks(&delegate, &MyItemDelegateTO::signalBtnClicked);
    QStyleOptionViewItem option;
    option.rect = cell;
    option.state = QStyle::State_Enabled;
    const QModelIndex index = model.index(0, 1);
    const struct {
        QEvent::Type type;
        QPoint at;
        Qt::MouseButton button;
        // Zero can stand for "no signal" because the two button types used here must differ from
        // it.
        int reported;   // 0: nothing
    } cases[] = {
        {QEvent::MouseButtonRelease, {45, 10}, Qt::LeftButton, TO_TableBtnPause},
        {QEvent::MouseButtonRelease, {15, 10}, Qt::LeftButton, TO_TableBtnStart},
        {QEvent::MouseButtonRelease, {29, 10}, Qt::LeftButton, 0},   // between the buttons
        {QEvent::MouseButtonRelease, {45, 10}, Qt::RightButton, 0},
        {QEvent::MouseButtonPress, {45, 10}, Qt::LeftButton, 0},
    };
    // With a margin of 1 the left button ends at x 28 and the right one begins at 31, so a release
    // at 29 hits neither.
    for (const auto &c : cases) {
        clicks.clear();
        QMouseEvent e = mouse(c.type, c.at, c.button);
        EXPECT_FALSE(delegate.editorEvent(&e, &model, option, index)) << "the view goes on handling it";
        ASSERT_EQ(clicks.size(), c.reported ? 1 : 0) << c.at.x();
        if (c.reported) {
            // The signal's second argument carries the button type.
            EXPECT_EQ(clicks.at(0).at(1).value<TO_TableBtnType>(), c.reported);
        }
    }
    // An empty list takes the buttons away: the release at x 45 that reported Pause above now
    // reports nothing.
    delegate.setBtnColumn(1, {});
    QMouseEvent e = mouse(QEvent::MouseButtonRelease, {45, 10});
    delegate.editorEvent(&e, &model, option, index);
    EXPECT_EQ(clicks.size(), 0);
    EXPECT_EQ(MyItemDelegateTO::rowColor(1), QColor(254, 249, 228));
    EXPECT_EQ(MyItemDelegateTO::rowColor(2), QColor(255, 255, 255));
}

TEST(TrigOrdTaskTable, TheCheckBoxTogglesOnceOnALeftRelease)
{
    QStandardItemModel model(1, 1);
    auto *item = new QStandardItem;
    item->setCheckable(true);
    item->setCheckState(Qt::Unchecked);
    model.setItem(0, 0, item);
    MyItemDelegateTO delegate;
    delegate.setCheckBoxColumn(0);
    QSignalSpy toggled(&delegate, &MyItemDelegateTO::signalItemDelegateMouseReleaseCheckStateChanged);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 40, 20);
    option.state = QStyle::State_Enabled;
    const QModelIndex index = model.index(0, 0);

    // x 35 is near the right edge of the 40-wide cell. The press is consumed but changes nothing;
    // the toggle waits for the release.
    QMouseEvent press = mouse(QEvent::MouseButtonPress, {35, 5});
    EXPECT_TRUE(delegate.editorEvent(&press, &model, option, index));
    EXPECT_EQ(item->checkState(), Qt::Unchecked);
    QMouseEvent right = mouse(QEvent::MouseButtonRelease, {35, 5}, Qt::RightButton);
    EXPECT_FALSE(delegate.editorEvent(&right, &model, option, index));
    QMouseEvent release = mouse(QEvent::MouseButtonRelease, {35, 5});
    EXPECT_TRUE(delegate.editorEvent(&release, &model, option, index));
    // Had the right release toggled too, this left release would have gone back to Unchecked.
    EXPECT_EQ(item->checkState(), Qt::Checked);
    EXPECT_EQ(toggled.size(), 1);
    // Sending the same event again toggles back, so the new state comes from the item's current
    // one.
    EXPECT_TRUE(delegate.editorEvent(&release, &model, option, index));
    EXPECT_EQ(item->checkState(), Qt::Unchecked);
}

} // namespace
