// Every desk panel, for each account kind it serves, opened in its
// sub-window of a main window on the simulated broker, in the program's own
// style, font and style sheet: at its kind's default size, in the main window
// at its minimum and at its own minimum, no text of a button, label, tab or
// box is cut, no rows hide where nothing scrolls and no widgets overlap.
// Then the places where a desk was hard to read or to use.
#include "LayoutCheck.h"
#include "SimAccounts.h"

#include "account/UserData.h"
#include "shell/FramelessFloatDlg.h"
#include "shell/FramelessSubWin.h"
#include "shell/LayoutSubWin.h"
#include "shell/MainWindowKinds.h"
#include "shell/SubwinType.h"
#include "shell/WindowManager.h"
#include "strategy/TaskEngines.h"
#include "table/ElidedLabel.h"
#include "table/MyCompleterEdit.h"
#include "table/PriceBox.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFontDatabase>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTabBar>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

using namespace LOZ_SC_Space;
using lantest::SimAccounts;

void PrintTo(const QSize &s, std::ostream *os)
{
    *os << s.width() << "x" << s.height();
}

void PrintTo(const QPoint &p, std::ostream *os)
{
    *os << p.x() << "," << p.y();
}

void PrintTo(const QRect &r, std::ostream *os)
{
    *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

namespace {

struct DeskCase
{
    ApiType account;
    Subwin_Type kind;
    const char *name;
};

// The engines and desks of the program folder, as installed.
bool installProgram(SimAccounts &sim)
{
    const QString failure = lantest::installProgramLibraries(sim.tmp.path());
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    return failure.isEmpty();
}

// Column widths the desks' column sets give, too narrow in this font for
// their titles: kept as given, the rest is checked (cells too: a column
// grows to the names in it).
void keepGivenColumnWidths()
{
    const QStringList given = {
        QStringLiteral("tableView_bs_allinone/撤销开始日期"),
        QStringLiteral("tableView_bs_allinone/撤销结束日期"),
        QStringLiteral("tableview_IB_securityList/序号"),
        QStringLiteral("tableview_CC_securityList/序号"),
        // The order ticket's side panel: 150 px for columns of 68 and 80.
        QStringLiteral("tableView_insertwid_positionSummary/2"),
    };
    for (const QString &column : given)
        lantest::givenColumnWidths().insert(column);
}

QString describe(const QString &when, const QWidget *sub, const QStringList &faults)
{
    return QStringLiteral("%1 %2x%3:\n%4").arg(when).arg(sub->width()).arg(sub->height()).arg(faults.join(QLatin1Char('\n')));
}

// A main window of an account of the simulated broker, 1600 x 900.
class DeskWindow : public ::testing::Test
{
protected:
    SimAccounts &sim = SimAccounts::get();
    std::unique_ptr<Lanterm> window;
    QMdiArea *area = nullptr;

    void open(ApiType kind, QSize size = QSize(1600, 900))
    {
        ASSERT_TRUE(sim.ready());
        static const bool installed = installProgram(sim);
        ASSERT_TRUE(installed);
        if (kind == ApiType_SOption) {
            ASSERT_TRUE(sim.optionReady());
        }
        keepGivenColumnWidths();
        // Without a Chinese family every text would be measured as boxes.
        ASSERT_FALSE(QFontDatabase().families(QFontDatabase::SimplifiedChinese).isEmpty())
            << "no Chinese font: tools/install-deps installs it";
        UserData *account = kind == ApiType_Stock ? sim.stock : kind == ApiType_Credit ? sim.credit : sim.option;
        // The program's look: its style, font and style sheet.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("fusion")));
        sim.wm->initGlobalStyle();
        sim.seam.confirmAnswer = QMessageBox::No;
        const int id = account->getUserDataID();
        window.reset(kind == ApiType_Stock    ? static_cast<Lanterm *>(new LO_Stock_Mainwindow(id, false))
                     : kind == ApiType_Credit ? static_cast<Lanterm *>(new LO_Credit_Mainwindow(id, false))
                                              : static_cast<Lanterm *>(new LO_StockOption_Mainwindow(id, false)));
        window->resize(size.expandedTo(window->minimumSize()));
        window->show();
        area = window->findChild<QMdiArea *>(QStringLiteral("mdiArea_mainwindow_subwin"));
        ASSERT_TRUE(area && window->getLayout());
        lantest::settleLayout(window.get());
    }
    void TearDown() override
    {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Opens a desk (from a saved record when one is given) and lets it finish
    // building; null when it has no panel.
    QMdiSubWindow *openDesk(Subwin_Type kind, WinInfo *record = nullptr)
    {
        window->getLayout()->addSubWin(kind, record);
        const FramelessSubWin *host = window->getLayout()->subWins(kind).value(0);
        if (!host || host->getTitle().isEmpty())
            return nullptr;
        QMdiSubWindow *sub = host->mdiSubWindow();
        lantest::settleLayout(sub);
        return sub;
    }

    // Limits and size as on a 1600 x 900 screen (the offscreen one is smaller).
    static void toDefaultSize(QMdiSubWindow *sub, Subwin_Type kind)
    {
        const SubwinSizeInfo here = FramelessSubWin::sizeInfo(kind, QGuiApplication::primaryScreen()->size());
        const SubwinSizeInfo there = FramelessSubWin::sizeInfo(kind, QSize(1600, 900));
        sub->setMaximumSize(sub->maximumSize() + there.maximumSize - here.maximumSize);
        sub->resize(there.defaultSize.expandedTo(sub->minimumSize()).boundedTo(sub->maximumSize()));
        lantest::settleLayout(sub);
    }
};

// Every page a desk can show, checked in turn: as opened, each tab of its
// tab widgets, each business of its business trees, and the pages its own
// switches open (the basket tickets, the algorithmic desk's quick ticket).
QStringList faultsOfEveryView(QWidget *root)
{
    QStringList faults;
    auto check = [&](const QString &view) {
        lantest::settleLayout(root);
        for (const QString &f : lantest::layoutFaults(root))
            if (!faults.contains(f))
                faults << QStringLiteral("[%1] %2").arg(view, f);
    };
    check(QStringLiteral("as opened"));
    for (QTabWidget *tabs : root->findChildren<QTabWidget *>()) {
        if (!tabs->isVisible())
            continue;
        const int was = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == was || !tabs->isTabEnabled(i))
                continue;
            tabs->setCurrentIndex(i);
            check(tabs->tabText(i));
        }
        tabs->setCurrentIndex(was);
    }
    for (QTreeWidget *tree : root->findChildren<QTreeWidget *>()) {
        if (!tree->isVisible())
            continue;
        QTreeWidgetItem *was = tree->currentItem();
        for (QTreeWidgetItemIterator it(tree, QTreeWidgetItemIterator::Selectable); *it; ++it) {
            if (*it == was)
                continue;
            tree->setCurrentItem(*it);
            check((*it)->text(0));
        }
        tree->setCurrentItem(was);
    }
    const std::pair<const char *, const char *> switches[] = {
        {"pushButton_strategymain_quickcreate_show", "pushButton_strategymain_quickcreate_hide"},
        {"pushButton_insertwid_submenu_right", "pushButton_insertwid_submenu_left"},
        {"pushButton_insertwid_submenu_down", "pushButton_insertwid_submenu_up"},
        {"pushButton_compcond_basket", "pushButton_compcond_single"},
        {"pushButton_iceberg_basket", "pushButton_iceberg_single"},
        {"pushButton_trigord_basket", "pushButton_trigord_single"},
        {"pushButton_scheduled_basket", "pushButton_scheduled_single"},
    };
    for (const auto &[on, off] : switches) {
        auto *button = root->findChild<QAbstractButton *>(QLatin1String(on));
        if (!button || !button->isVisible())
            continue;
        button->click();
        check(QLatin1String(on));
        if (auto *back = root->findChild<QAbstractButton *>(QLatin1String(off)))
            back->click();
    }
    lantest::settleLayout(root);
    return faults;
}

class DeskLayout : public DeskWindow, public ::testing::WithParamInterface<DeskCase>
{
};

TEST_P(DeskLayout, ReadableAtItsDefaultSizeAndAtTheMainWindowsMinimum)
{
    const DeskCase c = GetParam();
    open(c.account);
    QMdiSubWindow *sub = openDesk(c.kind);
    ASSERT_TRUE(sub) << "the desk builds a panel for this account kind";

    // The kind's default size, or more where the desk's content needs it.
    toDefaultSize(sub, c.kind);
    QStringList faults = faultsOfEveryView(sub);
    EXPECT_TRUE(faults.isEmpty()) << describe(QStringLiteral("at the default size"), sub, faults).toStdString();

    // Wider, where the kind may be widened, and maximised, where it may be.
    const QSize normal = sub->size();
    if (sub->maximumWidth() > normal.width()) {
        sub->resize(normal + QSize(200, 0));
        lantest::settleLayout(sub);
        EXPECT_GT(sub->width(), normal.width()) << "the pane can be widened";
        faults = lantest::layoutFaults(sub);
        EXPECT_TRUE(faults.isEmpty()) << describe(QStringLiteral("widened"), sub, faults).toStdString();
    }
    auto *maximise = sub->findChild<QPushButton *>(QStringLiteral("pushButton_subwin_max"));
    if (maximise && maximise->isVisible() && maximise->isEnabled()) {
        maximise->click();
        lantest::settleLayout(window.get());
        faults = faultsOfEveryView(sub);
        EXPECT_TRUE(faults.isEmpty()) << describe(QStringLiteral("maximised"), sub, faults).toStdString();
        if (auto *back = sub->findChild<QPushButton *>(QStringLiteral("pushButton_subwin_normal")))
            back->click();
        lantest::settleLayout(window.get());
    }

    // The main window at its minimum: the pane follows it, down to its own
    // minimum, and what the area cannot show at once it scrolls to.
    window->resize(window->minimumSize());
    lantest::settleLayout(window.get());
    faults = lantest::layoutFaults(sub);
    EXPECT_TRUE(faults.isEmpty()) << describe(QStringLiteral("in the main window at its minimum"), sub, faults).toStdString();
    for (QScrollBar *bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
        bar->setValue(bar->maximum());
    EXPECT_TRUE(area->viewport()->rect().contains(sub->geometry().bottomRight()))
        << "the pane's far corner can be scrolled to";
    for (QScrollBar *bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
        bar->setValue(bar->minimum());
    EXPECT_TRUE(area->viewport()->rect().contains(sub->geometry().topLeft()));

    sub->resize(sub->minimumSize());
    lantest::settleLayout(sub);
    faults = faultsOfEveryView(sub);
    EXPECT_TRUE(faults.isEmpty()) << describe(QStringLiteral("at its minimum size"), sub, faults).toStdString();
}

const DeskCase kCases[] = {
    // Every account kind.
    {ApiType_Stock, FlashInsert, "FlashOrder"},
    {ApiType_Credit, FlashInsert, "FlashOrder"},
    {ApiType_SOption, FlashInsert, "FlashOrder"},
    {ApiType_Stock, OrderDetail, "Orders"},
    {ApiType_Credit, OrderDetail, "Orders"},
    {ApiType_SOption, OrderDetail, "Orders"},
    {ApiType_Stock, TradeDetail, "Trades"},
    {ApiType_Credit, TradeDetail, "Trades"},
    {ApiType_SOption, TradeDetail, "Trades"},
    {ApiType_Stock, Position, "Positions"},
    {ApiType_Credit, Position, "Positions"},
    {ApiType_SOption, Position, "Positions"},
    // Spot-stock and credit accounts.
    {ApiType_Stock, TransferFund, "Transfer"},
    {ApiType_Credit, TransferFund, "Transfer"},
    {ApiType_Stock, Strategy, "Algo"},
    {ApiType_Credit, Strategy, "Algo"},
    {ApiType_Stock, BuySell, "BuySell"},
    {ApiType_Credit, BuySell, "BuySell"},
    {ApiType_Stock, PurchaseRedeem, "Primary"},
    {ApiType_Credit, PurchaseRedeem, "Primary"},
    {ApiType_Stock, CompoundCondition, "CompoundCondition"},
    {ApiType_Credit, CompoundCondition, "CompoundCondition"},
    {ApiType_Stock, ScheduledOrder, "Scheduled"},
    {ApiType_Credit, ScheduledOrder, "Scheduled"},
    {ApiType_Stock, GridOrder, "Grid"},
    {ApiType_Credit, GridOrder, "Grid"},
    {ApiType_Stock, Iceberg, "Iceberg"},
    {ApiType_Credit, Iceberg, "Iceberg"},
    {ApiType_Stock, TriggerOrder, "Trigger"},
    {ApiType_Credit, TriggerOrder, "Trigger"},
    {ApiType_Stock, OrderAction, "Cancels"},
    {ApiType_Credit, OrderAction, "Cancels"},
    {ApiType_Stock, HistoryOrder, "HistoryOrders"},
    {ApiType_Credit, HistoryOrder, "HistoryOrders"},
    {ApiType_Stock, HistoryTrade, "HistoryTrades"},
    {ApiType_Credit, HistoryTrade, "HistoryTrades"},
    {ApiType_Stock, HistoryDelivery, "HistoryDelivery"},
    {ApiType_Credit, HistoryDelivery, "HistoryDelivery"},
    {ApiType_Stock, HistoryCapital, "HistoryFunds"},
    {ApiType_Credit, HistoryCapital, "HistoryFunds"},
    {ApiType_Stock, HistoryFundDetail, "HistoryFundFlow"},
    {ApiType_Credit, HistoryFundDetail, "HistoryFundFlow"},
    {ApiType_Stock, HistoryPosition, "HistoryPositions"},
    {ApiType_Credit, HistoryPosition, "HistoryPositions"},
    {ApiType_Stock, HistoryProfit, "HistoryProfit"},
    {ApiType_Credit, HistoryProfit, "HistoryProfit"},
    // Credit accounts only.
    {ApiType_Credit, IntegratedInfo, "CreditOverview"},
    {ApiType_Credit, HistoryCreditDebt, "HistoryDebts"},
};

INSTANTIATE_TEST_SUITE_P(EveryDesk, DeskLayout, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DeskCase> &info) {
                             const char *account = info.param.account == ApiType_Stock    ? "Stock"
                                                   : info.param.account == ApiType_Credit ? "Credit"
                                                                                          : "Option";
                             return std::string(account) + "_" + info.param.name;
                         });

// Where a pane lies outside the part of the area in sight; empty when it lies within.
QString outsideTheArea(const QMdiArea *area, const QMdiSubWindow *sub)
{
    const QRect room = area->viewport()->rect();
    if (room.contains(sub->geometry()))
        return QString();
    return QStringLiteral("the pane at %1,%2 %3x%4 leaves the area's %5x%6 in sight")
        .arg(sub->x())
        .arg(sub->y())
        .arg(sub->width())
        .arg(sub->height())
        .arg(room.width())
        .arg(room.height());
}

class DeskInMainWindow : public DeskLayout
{
};

// Opened from the menu, and restored from a layout saved on a larger
// screen, in a main window at its default size and at its minimum: the
// pane lies in the area in sight (nothing under the status bar, nothing to
// scroll to) and, where its content needs more room than the area has, its
// content scrolls inside it; nothing is cut.
TEST_P(DeskInMainWindow, FitsTheWorkAreaOfTheMainWindowAtItsDefaultSizeAndAtItsMinimum)
{
    const DeskCase c = GetParam();
    const SubwinSizeInfo size = FramelessSubWin::sizeInfo(c.kind, QSize(1600, 900));
    for (const bool smallest : {false, true}) {
        open(c.account, smallest ? QSize(0, 0) : QSize(1316, 700));
        const QString when = smallest ? QStringLiteral("in the main window at its minimum")
                                      : QStringLiteral("in the main window at its default size");
        for (const bool restored : {false, true}) {
            WinInfo record;
            record.Name = QStringLiteral("desk");
            record.Rect = QRect(QPoint(30, 40), size.defaultSize);
            record.WinState = SubwinNormal;
            record.WinType = c.kind;
            QMdiSubWindow *sub = openDesk(c.kind, restored ? &record : nullptr);
            ASSERT_TRUE(sub);
            lantest::settleLayout(window.get());
            const QString how = when + (restored ? QStringLiteral(", restored") : QStringLiteral(", opened"));
            const QString outside = outsideTheArea(area, sub);
            EXPECT_TRUE(outside.isEmpty()) << how.toStdString() << ": " << outside.toStdString();
            // What the window cannot show of its panel, its scroll bars reach.
            if (auto *scroll = sub->findChild<QScrollArea *>(QStringLiteral("scrollArea_subwin_content"))) {
                const QWidget *panel = scroll->widget();
                ASSERT_TRUE(panel);
                EXPECT_EQ(panel->size(), panel->size().expandedTo(panel->minimumSizeHint()))
                    << how.toStdString() << ": the panel is not squeezed";
                EXPECT_GE(scroll->horizontalScrollBar()->maximum(), panel->width() - scroll->viewport()->width())
                    << how.toStdString();
                EXPECT_GE(scroll->verticalScrollBar()->maximum(), panel->height() - scroll->viewport()->height())
                    << how.toStdString();
            }
            const QStringList faults = smallest ? lantest::layoutFaults(sub) : faultsOfEveryView(sub);
            EXPECT_TRUE(faults.isEmpty()) << describe(how, sub, faults).toStdString();
            if (!smallest && !restored)
                RecordProperty("place", QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                            .arg(sub->x())
                                            .arg(sub->y())
                                            .arg(sub->width())
                                            .arg(sub->height())
                                            .arg(area->viewport()->width())
                                            .arg(area->viewport()->height())
                                            .toStdString());
            window->getLayout()->subWins(c.kind).value(0)->update_SubwinState_ToolBar(SubwinClosed);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_TRUE(window->getLayout()->subWins(c.kind).isEmpty()) << "the desk closes";
        }
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDesk, DeskInMainWindow, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DeskCase> &info) {
                             const char *account = info.param.account == ApiType_Stock    ? "Stock"
                                                   : info.param.account == ApiType_Credit ? "Credit"
                                                                                          : "Option";
                             return std::string(account) + "_" + info.param.name;
                         });

// A press, a move and a release of the left button, as the pointer gives them.
void drag(QWidget *w, QPoint from, QPoint to)
{
    QMouseEvent press(QEvent::MouseButtonPress, from, w->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent move(QEvent::MouseMove, to, w->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, w->mapToGlobal(to), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

TEST_F(DeskWindow, AlgoDeskLowerTablesShowRowsAndTheirSplitterMovesBothWays)
{
    open(ApiType_Stock);
    QMdiSubWindow *sub = openDesk(Strategy);
    ASSERT_TRUE(sub);
    toDefaultSize(sub, Strategy);
    auto *splitter = sub->findChild<QSplitter *>();
    ASSERT_TRUE(splitter && splitter->count() == 2);
    auto *tabs = splitter->widget(1)->findChild<QTabWidget *>();
    ASSERT_TRUE(tabs);
    const QTableView *positions = nullptr;
    for (const QTableView *v : tabs->currentWidget()->findChildren<QTableView *>())
        if (v->isVisible() && (!positions || v->height() > positions->height()))
            positions = v;
    ASSERT_TRUE(positions);
    EXPECT_GE(positions->viewport()->height(), 4 * positions->verticalHeader()->defaultSectionSize())
        << "four rows of the positions show under the tasks";

    QSplitterHandle *handle = splitter->handle(1);
    const QPoint middle = handle->rect().center();
    const int lower = splitter->sizes().at(1);
    drag(handle, middle, middle - QPoint(0, 60));
    EXPECT_EQ(splitter->sizes().at(1), lower + 60) << "dragged up, the lower tables grow";
    drag(handle, middle, middle + QPoint(0, 90));
    EXPECT_EQ(splitter->sizes().at(1), lower - 30) << "dragged down, they shrink";
}

TEST_F(DeskWindow, AClickOnTheEstimateTipReachesTheButtonItCovers)
{
    open(ApiType_Stock);
    QMdiSubWindow *sub = openDesk(FlashInsert);
    ASSERT_TRUE(sub);
    window->getLayout()->subWins(FlashInsert).value(0)->setSecurityKey(QStringLiteral("600000_1"));
    lantest::settleLayout(sub);
    auto *price = sub->findChild<PriceBox *>(QStringLiteral("doubleSpinBox_insertwid_price"));
    auto *volume = sub->findChild<PriceBox *>(QStringLiteral("spinBox_insertwid_volumeoriginal"));
    auto *sell = sub->findChild<QPushButton *>(QStringLiteral("pushButton_insertwid_sell_limitprice"));
    ASSERT_TRUE(price && volume && sell);
    ASSERT_TRUE(sell->isEnabled()) << "a security is chosen";
    window->activateWindow();
    volume->setFocus();
    price->setValue(8.5);
    volume->setValue(100);
    if (!volume->hasFocus())
        GTEST_SKIP() << "no keyboard focus on this platform";
    QWidget *tip = sub->findChild<QWidget *>(QStringLiteral("InsertEstAmountPopupWid"));
    ASSERT_TRUE(tip && tip->isVisible()) << "the estimate shows while the volume box has the focus";
    const QPoint onSell = sell->mapToGlobal(sell->rect().center());
    if (!QRect(tip->pos(), tip->size()).contains(onSell)) {
        // Where the tip does not cover the button in this panel, it is put there.
        tip->move(onSell - QPoint(tip->width() - 30, tip->height() / 2));
    }

    QSignalSpy clicked(sell, &QPushButton::clicked);
    const QPoint local = tip->mapFromGlobal(onSell);
    QWidget *target = tip->childAt(local) ? tip->childAt(local) : tip;
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFromGlobal(onSell));
    EXPECT_EQ(clicked.count(), 1) << "the first click reaches the sell button";
    EXPECT_FALSE(tip->isVisible());
}

// While the price or the volume is typed, at the desk's default size and at
// its smallest, the estimate tip covers neither box nor any button.
TEST_F(DeskWindow, TheEstimateTipCoversNoBoxBeingTypedInNorAButton)
{
    open(ApiType_Stock);
    QMdiSubWindow *sub = openDesk(FlashInsert);
    ASSERT_TRUE(sub);
    window->getLayout()->subWins(FlashInsert).value(0)->setSecurityKey(QStringLiteral("600000_1"));
    lantest::settleLayout(sub);
    auto *price = sub->findChild<PriceBox *>(QStringLiteral("doubleSpinBox_insertwid_price"));
    auto *volume = sub->findChild<PriceBox *>(QStringLiteral("spinBox_insertwid_volumeoriginal"));
    ASSERT_TRUE(price && volume);
    const QSize sizes[] = {sub->size(), sub->minimumSize()};
    int checked = 0;
    for (const QSize size : sizes) {
        sub->resize(size);
        lantest::settleLayout(sub);
        for (PriceBox *typedIn : {volume, price}) {
            SCOPED_TRACE(typedIn->objectName().toStdString() + " " + std::to_string(size.height()));
            window->activateWindow();
            typedIn->setFocus();
            price->setValue(8.5 + checked * 0.01);
            volume->setValue(100 + 100 * checked);
            if (!typedIn->hasFocus())
                continue;
            QWidget *tip = sub->findChild<QWidget *>(QStringLiteral("InsertEstAmountPopupWid"));
            ASSERT_TRUE(tip && tip->isVisible());
            ++checked;
            const QRect shown(tip->pos(), tip->size());
            auto global = [](const QWidget *w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
            EXPECT_FALSE(shown.intersects(global(price))) << "the price box";
            EXPECT_FALSE(shown.intersects(global(volume))) << "the volume box";
            for (const QAbstractButton *b : sub->findChildren<QAbstractButton *>()) {
                if (b->isVisible() && b->window() == sub->window()) {
                    EXPECT_FALSE(shown.intersects(global(b))) << b->objectName().toStdString();
                }
            }
            tip->hide();
        }
    }
    if (checked == 0)
        GTEST_SKIP() << "no keyboard focus on this platform";
}

TEST_F(DeskWindow, HistoryDeskKeepsItsDateBoxesWhenItsStatusIsLong)
{
    open(ApiType_Stock);
    QMdiSubWindow *sub = openDesk(HistoryOrder);
    ASSERT_TRUE(sub);
    sub->resize(sub->minimumSize());
    lantest::settleLayout(sub);
    const QSize minimum = sub->minimumSize();
    auto *status = sub->findChild<QLabel *>(QStringLiteral("label_historyordertradewid_tips"));
    ASSERT_TRUE(status);
    const QString longText = QStringLiteral("下滑滚动条以显示更多记录(已加载1234567条)");
    status->setText(longText);
    lantest::settleLayout(sub);
    EXPECT_EQ(sub->minimumSize(), minimum) << "the pane does not grow for its status";
    EXPECT_TRUE(lantest::layoutFaults(sub).isEmpty()) << lantest::layoutFaults(sub).join(QLatin1Char('\n')).toStdString();
    for (QDateEdit *date : sub->findChildren<QDateEdit *>())
        EXPECT_GE(date->width(), date->minimumSizeHint().width()) << date->objectName().toStdString();
    EXPECT_EQ(status->text(), longText) << "the whole text stays the label's";
}

TEST_F(DeskWindow, ADeskRestoredSmallGrowsToWhatItsPanelNeeds)
{
    open(ApiType_Stock);
    // A saved pane smaller than the desk needs, as an older layout may hold;
    // the compound-condition desk builds its parts after it opens.
    WinInfo record;
    record.Name = QStringLiteral("组合条件单");
    record.Rect = QRect(20, 20, 420, 410);
    record.WinState = SubwinNormal;
    record.WinType = CompoundCondition;
    QMdiSubWindow *sub = openDesk(CompoundCondition, &record);
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->size(), sub->size().expandedTo(sub->minimumSizeHint())) << "as large as its content's minimum";
    const QStringList faults = lantest::layoutFaults(sub);
    EXPECT_TRUE(faults.isEmpty()) << describe(QStringLiteral("restored at"), sub, faults).toStdString();
}

// A click into a field of a desk just opened, coming from elsewhere in the
// window: the field takes the focus and neither the desk nor the area moves.
TEST_F(DeskWindow, AClickIntoAFieldOfAFreshDeskFocusesItAndTheDeskStays)
{
    for (const Subwin_Type kind : {TriggerOrder, CompoundCondition, Iceberg, FlashInsert}) {
        open(ApiType_Stock, QSize(1316, 700));
        QMdiSubWindow *sub = openDesk(kind);
        ASSERT_TRUE(sub);
        lantest::settleLayout(window.get());
        QLineEdit *field = nullptr;
        for (QLineEdit *e : sub->findChildren<QLineEdit *>())
            if (e->isVisible() && e->isEnabled() && !e->isReadOnly()
                && !qobject_cast<QAbstractSpinBox *>(e->parentWidget())) {
                field = e;
                break;
            }
        ASSERT_TRUE(field) << "kind " << kind;
        QApplication::setActiveWindow(window.get());
        window->setFocus();
        const QRect before = sub->geometry();
        const QPoint scrolled(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
        QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, field->rect().center());
        lantest::settleLayout(window.get());
        EXPECT_EQ(sub->geometry(), before) << "kind " << kind;
        EXPECT_EQ(QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()), scrolled)
            << "kind " << kind;
        EXPECT_EQ(QApplication::focusWidget(), field) << "kind " << kind;
        window->getLayout()->subWins(kind).value(0)->update_SubwinState_ToolBar(SubwinClosed);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// After that click a trader types a code, moves in its list with the arrows
// and presses arrow and page keys the field has no use for, also after a
// click between the fields. Where the area can scroll (a desk dragged partly
// below its bottom) or the desk's panel scrolls inside it (the main window at
// its minimum), no key moves the desk, the other desks or the desk's content:
// the fields stay under the pointer and the next click lands where it aims.
TEST_F(DeskWindow, KeysAFieldLeavesUnusedMoveNeitherTheDesksNorTheirContent)
{
    enum Where { AsOpened, PartlyBelowTheArea, InTheSmallestMainWindow };
    const struct
    {
        const char *what;
        QSize window;
        Where where;
    } situations[] = {
        {"as opened in the main window at its default size", QSize(1316, 700), AsOpened},
        {"dragged partly below the area's bottom", QSize(1316, 700), PartlyBelowTheArea},
        {"in the main window at its minimum", QSize(0, 0), InTheSmallestMainWindow},
    };
    const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_Up};
    const struct
    {
        Subwin_Type kind;
        const char *name;
    } desks[] = {{TriggerOrder, "trigger order desk"}, {CompoundCondition, "compound condition desk"}};
    for (const auto &d : desks) {
        const Subwin_Type kind = d.kind;
        for (const auto &s : situations) {
            const std::string what = std::string(d.name) + ", " + s.what;
            open(ApiType_Stock, s.window);
            ASSERT_TRUE(openDesk(Position));
            QMdiSubWindow *sub = openDesk(kind);
            ASSERT_TRUE(sub) << what;
            if (s.where == PartlyBelowTheArea)
                sub->move(sub->x(), area->viewport()->height() - sub->height() / 2);
            lantest::settleLayout(window.get());
            const auto *scroll = sub->findChild<QScrollArea *>(QStringLiteral("scrollArea_subwin_content"));
            ASSERT_TRUE(scroll) << what;
            if (s.where == PartlyBelowTheArea) {
                ASSERT_GT(area->verticalScrollBar()->maximum(), 0) << what << ": the area can scroll";
            }
            if (s.where == InTheSmallestMainWindow) {
                ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0) << what << ": the panel scrolls in its desk";
            }
            MyCompleterEdit *code = nullptr;
            for (MyCompleterEdit *e : sub->findChildren<MyCompleterEdit *>())
                if (!code && e->isVisible() && e->isEnabled())
                    code = e;
            ASSERT_TRUE(code) << what;
            // A label below the code box, in sight.
            QLabel *label = nullptr;
            const int below = code->mapTo(sub, QPoint(0, code->height())).y();
            for (QLabel *l : scroll->widget()->findChildren<QLabel *>()) {
                const QRect at(l->mapTo(sub, QPoint()), l->size());
                if (!label && l->isVisible() && !l->text().isEmpty() && l->width() > 8 && at.y() > below
                    && scroll->viewport()->rect().contains(scroll->viewport()->mapFrom(sub, at.center())))
                    label = l;
            }
            ASSERT_TRUE(label) << what;

            QApplication::setActiveWindow(window.get());
            const QRect desk = sub->geometry();
            const QPoint place = code->mapTo(window.get(), QPoint());
            const QPoint scrolled(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
            const QPoint others = area->subWindowList().first()->pos();
            const auto expectInPlace = [&](const std::string &after) {
                EXPECT_EQ(sub->geometry(), desk) << what << ", after " << after;
                EXPECT_EQ(QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()), scrolled)
                    << what << ", after " << after;
                EXPECT_EQ(area->subWindowList().first()->pos(), others) << what << ", after " << after;
                EXPECT_EQ(code->mapTo(window.get(), QPoint()), place) << what << ", after " << after;
            };
            const auto press = [&](Qt::Key key, const std::string &how) {
                QWidget *focus = QApplication::focusWidget();
                ASSERT_TRUE(focus) << what;
                QTest::keyClick(focus, key);
                lantest::settleLayout(window.get());
                expectInPlace(QKeySequence(key).toString().toStdString() + " " + how);
            };

            QTest::mouseClick(code, Qt::LeftButton, Qt::NoModifier, code->rect().center());
            lantest::settleLayout(window.get());
            ASSERT_EQ(QApplication::focusWidget(), code) << what;
            QTest::keyClicks(code, QStringLiteral("1100"));
            ASSERT_TRUE(code->isListDisplayed()) << what << ": the list of codes opens";
            for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up})
                press(key, "in the open list");
            EXPECT_TRUE(code->isListDisplayed()) << what;
            QTest::keyClick(code, Qt::Key_Escape);
            ASSERT_FALSE(code->isListDisplayed()) << what;
            for (const Qt::Key key : keys)
                press(key, "in the code box");
            QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, label->rect().center());
            lantest::settleLayout(window.get());
            EXPECT_TRUE(sub->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == sub)
                << what << ": the desk keeps the focus";
            for (const Qt::Key key : keys)
                press(key, "after a click on a label");
            window.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// The same keys from a field held by a plain sub-window, as every desk's
// panel was before it had a scroll area of its own, with a desk standing
// partly below the area's bottom: the area does not scroll its windows a
// step on a key the field leaves unused.
TEST_F(DeskWindow, TheAreaScrollsNoWindowOnKeysAFieldLeavesUnused)
{
    open(ApiType_Stock, QSize(1316, 700));
    QMdiSubWindow *desk = openDesk(TriggerOrder);
    ASSERT_TRUE(desk);
    desk->move(desk->x(), area->viewport()->height() - desk->height() / 2);
    auto *field = new QLineEdit;
    QMdiSubWindow *plain = area->addSubWindow(field);
    plain->setGeometry(20, 20, 300, 80);
    plain->show();
    lantest::settleLayout(window.get());
    ASSERT_GT(area->verticalScrollBar()->maximum(), 0) << "the area can scroll";
    QApplication::setActiveWindow(window.get());
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, field->rect().center());
    ASSERT_EQ(QApplication::focusWidget(), field);
    const QRect deskAt = desk->geometry();
    const QRect plainAt = plain->geometry();
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Up, Qt::Key_PageUp}) {
        QTest::keyClick(field, key);
        lantest::settleLayout(window.get());
        const std::string after = "after " + QKeySequence(key).toString().toStdString();
        EXPECT_EQ(area->verticalScrollBar()->value(), 0) << after;
        EXPECT_EQ(desk->geometry(), deskAt) << after;
        EXPECT_EQ(plain->geometry(), plainAt) << after;
    }
}

// A hand never clicks still: press, a pixel or two of jitter and release,
// delivered through the window as the platform does, on a fresh desk of an
// inactive main window. By its title bar the desk follows the pointer
// exactly and by its top border only that edge does (no offset of another
// widget's origin, nothing of a title bar's height); anywhere else it stays.
TEST_F(DeskWindow, APressWithJitterMovesADeskOnlyAsFarAsThePointerAndOnlyByItsFrame)
{
    open(ApiType_Stock, QSize(1316, 700));
    // Other desks open below it, one of them the area's current one.
    ASSERT_TRUE(openDesk(Position));
    ASSERT_TRUE(openDesk(OrderDetail));
    QMdiSubWindow *sub = openDesk(TriggerOrder);
    ASSERT_TRUE(sub);
    lantest::settleLayout(window.get());
    QWindow *handle = window->windowHandle();
    ASSERT_TRUE(handle);
    QWidget *title = sub->findChild<QWidget *>(QStringLiteral("widget_subwin_title"));
    QWidget *titleLabel = sub->findChild<QWidget *>(QStringLiteral("label_subwin_title"));
    QLineEdit *field = nullptr;
    QLabel *label = nullptr;
    for (QLineEdit *e : sub->findChildren<QLineEdit *>())
        if (!field && e->isVisible() && e->isEnabled() && !e->isReadOnly()
            && !qobject_cast<QAbstractSpinBox *>(e->parentWidget()))
            field = e;
    for (QLabel *l : sub->findChildren<QLabel *>())
        if (!label && l->isVisible() && !l->text().isEmpty() && !title->isAncestorOf(l) && l->width() > 8)
            label = l;
    ASSERT_TRUE(title && titleLabel && field && label);

    enum Follows { Nothing, Window, TopEdge };
    struct Press
    {
        const char *where;
        QWidget *widget;
        QPoint at;
        Follows follows;
    };
    const Press presses[] = {
        {"title bar, left of the title", title, QPoint(2, title->height() / 2), Window},
        {"title text", titleLabel, titleLabel->rect().center(), Window},
        {"code field", field, field->rect().center(), Nothing},
        {"label", label, label->rect().center(), Nothing},
        {"the desk's top border", sub, QPoint(sub->width() / 2, 1), TopEdge},
    };
    const QPoint jitter[] = {QPoint(1, 0), QPoint(1, 1), QPoint(2, 1)};
    const QPoint last = jitter[2];
    for (const Press &p : presses) {
        QApplication::setActiveWindow(nullptr);
        const QRect before = sub->geometry();
        const QPoint at = p.widget->mapTo(window.get(), p.at);
        QTest::mouseMove(handle, at);
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, at);
        // Without a window manager the platform activates the window on the
        // press; its answer comes after the press.
        QApplication::setActiveWindow(window.get());
        // With the button held (QTest keeps it from the press).
        for (const QPoint &d : jitter)
            QTest::mouseMove(handle, at + d);
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, at + last);
        lantest::settleLayout(window.get());
        const QRect expected = p.follows == Window    ? before.translated(last)
                               : p.follows == TopEdge ? before.adjusted(0, last.y(), 0, 0)
                                                      : before;
        EXPECT_EQ(sub->geometry(), expected) << p.where;
        if (p.widget == field) {
            EXPECT_EQ(QApplication::focusWidget(), field) << "the activation after the press keeps the field's focus";
        }
        // Back to where it was for the next press.
        sub->setGeometry(before);
        lantest::settleLayout(window.get());
    }
}

// The option account's quick desk keeps the width its kind gives it, 360,
// with a long contract name and trading status in its header: what does not
// fit is drawn ending in "…" and shows whole in its tool tip.
TEST_F(DeskWindow, OptionQuickDeskKeepsItsWidthAndElidesItsHeaderWithTheWholeTextInTheTip)
{
    open(ApiType_SOption, QSize(1316, 700));
    QMdiSubWindow *sub = openDesk(FlashInsert);
    ASSERT_TRUE(sub);
    window->getLayout()->subWins(FlashInsert).value(0)->setSecurityKey(QStringLiteral("10000001_1"));
    lantest::settleLayout(window.get());
    auto *status = sub->findChild<QLabel *>(QStringLiteral("label_insertwid_securitystatus"));
    auto *name = sub->findChild<QLabel *>(QStringLiteral("label_insertwid_securityname_sc"));
    auto *subtitle = sub->findChild<QLabel *>(QStringLiteral("label_subwin_subtitle"));
    ASSERT_TRUE(status && name && subtitle);
    ASSERT_FALSE(name->text().isEmpty()) << "the contract is chosen";
    status->setText(QStringLiteral("连续交易 11:06:41"));
    lantest::settleLayout(window.get());

    EXPECT_EQ(sub->width(), FramelessSubWin::sizeInfo(FlashInsert, QSize(1600, 900)).defaultSize.width());
    const QStringList faults = lantest::layoutFaults(sub);
    EXPECT_TRUE(faults.isEmpty()) << describe(QStringLiteral("with a contract"), sub, faults).toStdString();
    EXPECT_EQ(status->width(), status->sizeHint().width()) << "the trading status and time show whole";
    int elided = 0;
    for (QLabel *label : {name, subtitle}) {
        ASSERT_TRUE(label->inherits("LOZ_SC_Space::ElidedLabel")) << label->objectName().toStdString();
        EXPECT_TRUE(sub->rect().contains(QRect(label->mapTo(sub, QPoint(0, 0)), label->size())))
            << label->objectName().toStdString() << " lies within the desk";
        const QString shown = static_cast<ElidedLabel *>(label)->shownText();
        if (shown == label->text())
            continue;
        ++elided;
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << "[" << shown.toStdString() << "] of [" << label->text().toStdString() << "] in " << label->width();
        QHelpEvent tip(QEvent::ToolTip, label->rect().center(), label->mapToGlobal(label->rect().center()));
        QApplication::sendEvent(label, &tip);
        EXPECT_EQ(QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText(), label->text())
            << label->objectName().toStdString();
        QToolTip::hideText();
    }
    EXPECT_GT(elided, 0) << "the header is longer than the desk is wide";
}

// A label shows its whole text: it is as wide as the text at least.
QString cutLabel(const QLabel *label)
{
    const int need = label->fontMetrics().horizontalAdvance(label->text());
    if (label->contentsRect().width() >= need)
        return QString();
    return QStringLiteral("%1 \"%2\" needs %3 px, has %4")
        .arg(label->objectName(), label->text())
        .arg(need)
        .arg(label->contentsRect().width());
}

// The algorithmic settings dialog with a TWAP and a POV task of a fund with
// a long name: on either page the task's label shows the whole name beside
// the room it has, and nothing else of the dialog is cut.
TEST_F(DeskWindow, TheAlgoSettingsDialogShowsTheWholeTaskLabelOnBothPages)
{
    open(ApiType_Stock, QSize(1316, 700));
    UserData *ud = sim.stock;
    ASSERT_TRUE(openDesk(Strategy)) << "the desk binds the account's engines";
    for (StrategyType type : {StrategyType::TWAP, StrategyType::POV}) {
        const std::unique_ptr<MYSTRATEGYBASEAPI::TaskEngine> engine = makeTaskEngine(ud, type);
        ASSERT_TRUE(engine);
        const int id = engine->GetNextStrategyID();
        engine->AddStrategy(id, "SZ159131", "");
        engine->SetStrategyDirection(id, '1');
    }
    ASSERT_EQ(ud->vTranslate2SecurityName(QStringLiteral("159131_2")), QStringLiteral("海东医药ETF"));
    auto dialog = std::make_unique<FramelessFloatDlg>(ud->getUserDataID(), StrategySetting,
                                                      Qt::Dialog | Qt::FramelessWindowHint, window.get());
    dialog->show();
    lantest::settleLayout(dialog.get());
    for (const char *page : {"radioButton_strategysetting_stgytype_twap", "radioButton_strategysetting_stgytype_POV"}) {
        SCOPED_TRACE(page);
        auto *button = dialog->findChild<QRadioButton *>(QLatin1String(page));
        ASSERT_TRUE(button);
        button->click();
        lantest::settleLayout(dialog.get());
        auto *list = dialog->findChild<QTableView *>(QStringLiteral("tableView_strategysetting_list"));
        ASSERT_TRUE(list && list->model()->rowCount() == 1);
        const QModelIndex row = list->model()->index(0, 0);
        list->setCurrentIndex(row);
        emit list->clicked(row);
        lantest::settleLayout(dialog.get());
        const QLabel *title = nullptr;
        for (const QLabel *l : dialog->findChildren<QLabel *>())
            if (l->isVisible() && l->text().endsWith(QStringLiteral("_SZ159131_海东医药ETF_卖出")))
                title = l;
        ASSERT_TRUE(title) << "the task's label";
        EXPECT_TRUE(cutLabel(title).isEmpty()) << cutLabel(title).toStdString();
        const QStringList faults = lantest::layoutFaults(dialog.get());
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}

// The order ticket of each desk that embeds it, with a fund of a long name
// chosen: the name shows whole and stands clear of the code box.
TEST_F(DeskWindow, TheTicketShowsALongSecurityNameWholeAndClearOfTheCodeBox)
{
    open(ApiType_Stock, QSize(1316, 700));
    for (Subwin_Type kind : {ScheduledOrder, Iceberg, TriggerOrder, CompoundCondition}) {
        SCOPED_TRACE(int(kind));
        QMdiSubWindow *sub = openDesk(kind);
        ASSERT_TRUE(sub);
        toDefaultSize(sub, kind);
        auto *name = sub->findChild<QLabel *>(QStringLiteral("label_singleOI_SecurityName"));
        ASSERT_TRUE(name && name->isVisible());
        auto *code = name->parentWidget()->findChild<MyCompleterEdit *>();
        ASSERT_TRUE(code);
        code->setFocus();
        QTest::keyClicks(code, QStringLiteral("159131"));
        QTest::keyClick(code, Qt::Key_Return);
        lantest::settleLayout(sub);
        ASSERT_EQ(name->text(), QStringLiteral("海东医药ETF"));
        EXPECT_TRUE(cutLabel(name).isEmpty()) << cutLabel(name).toStdString();
        // The text is centred in its label: its left end is where it starts.
        const int textLeft = name->x() + (name->width() - name->fontMetrics().horizontalAdvance(name->text())) / 2;
        EXPECT_GE(textLeft - code->geometry().right(), 4) << "the name stands clear of the code box";
        const QStringList faults = lantest::layoutFaults(code->parentWidget()->parentWidget());
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}

// Every table of the primary-market desk, of each business for both
// account kinds: its column titles show whole (the ETF list's
// "最大现金替代比例" among them).
TEST_F(DeskWindow, ThePrimaryMarketTablesShowTheirColumnTitlesWhole)
{
    bool etf = false;
    for (ApiType account : {ApiType_Stock, ApiType_Credit}) {
        open(account, QSize(1316, 700));
        QMdiSubWindow *sub = openDesk(PurchaseRedeem);
        ASSERT_TRUE(sub);
        toDefaultSize(sub, PurchaseRedeem);
        auto *businesses = sub->findChild<QTreeWidget *>();
        ASSERT_TRUE(businesses);
        for (QTreeWidgetItemIterator it(businesses, QTreeWidgetItemIterator::Selectable); *it; ++it) {
            businesses->setCurrentItem(*it);
            lantest::settleLayout(sub);
            auto *tabs = sub->findChild<QTabBar *>(QStringLiteral("tabBar_pr_switch"));
            ASSERT_TRUE(tabs);
            for (int i = 0; i < tabs->count(); ++i) {
                SCOPED_TRACE(((*it)->text(0) + QLatin1Char('/') + tabs->tabText(i)).toStdString());
                tabs->setCurrentIndex(i);
                emit tabs->tabBarClicked(i);
                lantest::settleLayout(sub);
                auto *view = sub->findChild<QTableView *>(QStringLiteral("tableView_pr_allinone"));
                ASSERT_TRUE(view);
                for (int c = 0; c < view->model()->columnCount(); ++c)
                    etf = etf || view->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("最大现金替代比例");
                QStringList faults;
                lantest::layoutdetail::checkHeader(view, sub, faults);
                EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
            }
        }
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(etf) << "the ETF list is among the tables";
}

// ---- a maximised pane, and the main window's width

// Runs the main window's menu entry of that caption.
void runMenuEntry(Lanterm *w, const QString &caption)
{
    for (QAction *a : w->findChildren<QAction *>()) {
        if (a->text() == caption && !a->menu()) {
            a->trigger();
            return;
        }
    }
    ADD_FAILURE() << "no menu entry " << caption.toStdString();
}

// The layout file the window writes as it closes, read back.
struct SavedLayout
{
    QRect window;
    QVector<WinInfo> panes;
    const WinInfo *pane(int kind) const
    {
        for (const WinInfo &p : panes)
            if (p.WinType == kind)
                return &p;
        return nullptr;
    }
};

SavedLayout savedLayout(Lanterm *w)
{
    w->getLayout()->UpdateSubwinInfo();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("WinLayout.json"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write((QLatin1Char('[') + w->toJson() + QStringLiteral("\n]")).toUtf8());
    file.close();
    SavedLayout saved;
    const QVector<WinInfo *> records = Lanterm::LoadLayoutFromJson(path);
    if (!records.isEmpty()) {
        saved.window = records.first()->Rect;
        saved.panes = records.first()->childs;
    }
    qDeleteAll(records);
    return saved;
}

QPushButton *stateButton(const FramelessSubWin *host, const char *name)
{
    return host->findChild<QPushButton *>(QLatin1String(name));
}

// A maximised pane, maximised by its button or restored so from the layout
// file, gives way whole to a panel opened from the menu: back at the place it
// returns to, under the panel, and maximised again once the panel is closed.
// The layout file keeps it maximised with that place all along, and the next
// start restores it so, to give way as whole again.
TEST_F(DeskWindow, AMaximisedPaneGivesWayWholeToAPanelAndIsMaximisedAgainWhenItCloses)
{
    struct Case
    {
        ApiType account;
        Subwin_Type pane;
        Subwin_Type panel;
        const char *entry;
        bool restored;
    };
    const Case cases[] = {
        {ApiType_SOption, Position, FlashInsert, "闪电下单", true},
        {ApiType_SOption, Position, FlashInsert, "闪电下单", false},
        {ApiType_Stock, OrderDetail, TransferFund, "资金转账", true},
        {ApiType_Credit, HistoryCreditDebt, BuySell, "普通下单", false},
    };
    const QRect place(40, 30, 760, 330);
    for (const Case &c : cases) {
        const QString how = c.restored ? QStringLiteral("restored") : QStringLiteral("by its button");
        SCOPED_TRACE(QStringLiteral("account %1, pane %2, %3, %4")
                         .arg(c.account)
                         .arg(c.pane)
                         .arg(QString::fromUtf8(c.entry), how)
                         .toStdString());
        WinInfo record;
        record.Name = QStringLiteral("pane");
        record.WinType = c.pane;
        record.Rect = place;
        record.WinState = c.restored ? SubwinMaximized : SubwinNormal;
        for (const char *start : {"first start", "next start"}) {
            SCOPED_TRACE(start);
            open(c.account, QSize(1316, 700));
            LayoutSubWin *layout = window->getLayout();
            layout->addSubWin(c.pane, &record);
            FramelessSubWin *pane = layout->subWins(c.pane).value(0);
            ASSERT_TRUE(pane);
            if (record.WinState != SubwinMaximized)
                QTest::mouseClick(stateButton(pane, "pushButton_subwin_max"), Qt::LeftButton);
            lantest::settleLayout(window.get());
            ASSERT_TRUE(pane->mdiSubWindow()->isMaximized());

            runMenuEntry(window.get(), QString::fromUtf8(c.entry));
            lantest::settleLayout(window.get());
            FramelessSubWin *panel = layout->subWins(c.panel).value(0);
            ASSERT_TRUE(panel);
            EXPECT_EQ(pane->getWubwinState(), SubwinNormal);
            EXPECT_EQ(pane->mdiSubWindow()->geometry(), place) << "whole, at the place it returns to";
            EXPECT_EQ(area->subWindowList(QMdiArea::StackingOrder).last(), panel->mdiSubWindow()) << "the panel on top";
            const SavedLayout open = savedLayout(window.get());
            const WinInfo *kept = open.pane(c.pane);
            ASSERT_TRUE(kept);
            EXPECT_EQ(kept->WinState, SubwinMaximized) << "as the user arranged it";
            EXPECT_EQ(kept->Rect, place);

            QTest::mouseClick(stateButton(panel, "pushButton_subwin_close"), Qt::LeftButton);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            lantest::settleLayout(window.get());
            ASSERT_TRUE(layout->subWins(c.panel).isEmpty()) << "the panel closes";
            EXPECT_EQ(pane->getWubwinState(), SubwinMaximized);
            EXPECT_TRUE(pane->mdiSubWindow()->isMaximized());
            EXPECT_TRUE(layout->get_is_maximized());
            const SavedLayout saved = savedLayout(window.get());
            ASSERT_TRUE(saved.pane(c.pane));
            EXPECT_EQ(saved.pane(c.pane)->WinState, SubwinMaximized);
            EXPECT_EQ(saved.pane(c.pane)->Rect, place);
            // What the next start restores.
            record = *saved.pane(c.pane);
            window.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// Windows opened from the menu and maximised never widen the main window, at
// its default size or at its minimum: the tool bar has the room for the
// maximised pane's buttons beside its figures and the account selector, all
// whole, and the layout file keeps the width the window had.
TEST_F(DeskWindow, OpeningAndMaximisingWindowsNeverWidensTheMainWindow)
{
    struct Case
    {
        ApiType account;
        std::vector<std::pair<Subwin_Type, const char *>> windows;
    };
    const Case cases[] = {
        {ApiType_Credit, {{HistoryFundDetail, "历史资金流水"}, {HistoryCreditDebt, "历史两融负债"}, {Position, "持仓明细"}}},
        {ApiType_Stock, {{HistoryFundDetail, "历史资金流水"}, {HistoryOrder, "历史委托"}}},
    };
    for (const Case &c : cases) {
        for (const bool smallest : {false, true}) {
            const QString size = smallest ? QStringLiteral("at its minimum") : QStringLiteral("at its default size");
            SCOPED_TRACE(QStringLiteral("account %1, %2").arg(c.account).arg(size).toStdString());
            open(c.account, QSize(1316, 700));
            window->initWin(false); // the account selector's entries
            lantest::settleLayout(window.get());
            if (smallest) {
                window->resize(window->minimumSize());
                lantest::settleLayout(window.get());
            }
            const QSize before = window->size();
            ASSERT_EQ(before, smallest ? window->minimumSize() : QSize(1316, 700));
            auto *bar = window->findChild<QWidget *>(QStringLiteral("widget_mainwindow_top_statusbar"));
            auto *close = window->findChild<QWidget *>(QStringLiteral("pushButton_mainwindow_subwin_close"));
            ASSERT_TRUE(bar && close);
            for (const auto &[kind, entry] : c.windows) {
                runMenuEntry(window.get(), QString::fromUtf8(entry));
                lantest::settleLayout(window.get());
                FramelessSubWin *host = window->getLayout()->subWins(kind).value(0);
                ASSERT_TRUE(host) << entry;
                QTest::mouseClick(stateButton(host, "pushButton_subwin_max"), Qt::LeftButton);
                lantest::settleLayout(window.get());
                ASSERT_TRUE(host->mdiSubWindow()->isMaximized()) << entry;
                EXPECT_EQ(window->size(), before) << entry;
                ASSERT_TRUE(close->isVisible()) << entry;
                EXPECT_TRUE(bar->rect().contains(QRect(close->mapTo(bar, QPoint(0, 0)), close->size()))) << entry;
                const QStringList faults = lantest::layoutFaults(bar);
                EXPECT_TRUE(faults.isEmpty()) << entry << ":\n" << faults.join(QLatin1Char('\n')).toStdString();
            }
            EXPECT_EQ(savedLayout(window.get()).window.size(), before);
            window.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

} // namespace

namespace {

// The summary figures of the window's bar, as they show.
QVector<QLabel *> shownFigures(Lanterm *w)
{
    QVector<QLabel *> figures;
    for (QLabel *l : w->findChildren<QLabel *>())
        if (l->objectName().startsWith(QLatin1String("label_mm_summary"))
            && l->objectName().endsWith(QLatin1String("_value")) && l->isVisibleTo(w))
            figures << l;
    return figures;
}

} // namespace

// The main window's smallest width is what it is once the window is set up
// at the login, and it never grows after: not for the figures that arrive,
// however wide, nor for each history window opened and maximised. A figure
// wider than its room there is cut, whole in its text; at the default size
// the account's figures show whole.
TEST_F(DeskWindow, TheSmallestWidthHoldsFromTheLoginOnWhateverArrivesOrOpens)
{
    const Subwin_Type histories[] = {HistoryOrder,    HistoryTrade,      HistoryDelivery, HistoryCapital,
                                     HistoryFundDetail, HistoryPosition, HistoryProfit,   HistoryCreditDebt};
    for (const ApiType account : {ApiType_Stock, ApiType_Credit}) {
        SCOPED_TRACE(QStringLiteral("account %1").arg(account).toStdString());
        open(account, QSize(1316, 700));
        window->initWin(false); // as at the login: the selector's entries, the first figures
        lantest::settleLayout(window.get());
        const int smallest = window->minimumWidth();
        const QVector<QLabel *> figures = shownFigures(window.get());
        ASSERT_EQ(figures.size(), 6);
        const auto shown = [](QLabel *f) {
            auto *cut = qobject_cast<ElidedLabel *>(f);
            return cut ? cut->shownText() : f->text();
        };
        for (QLabel *f : figures)
            EXPECT_EQ(shown(f), f->text()) << f->objectName().toStdString();

        window->resize(window->minimumSize());
        lantest::settleLayout(window.get());
        ASSERT_EQ(window->width(), smallest);
        for (QLabel *f : figures)
            f->setText(QStringLiteral("-12345678901.23"));
        lantest::settleLayout(window.get());
        EXPECT_EQ(window->width(), smallest);
        EXPECT_EQ(window->minimumWidth(), smallest);
        for (QLabel *f : figures) {
            SCOPED_TRACE(f->objectName().toStdString());
            EXPECT_NE(shown(f), f->text()) << "cut";
            // Cut, a figure says so, never blank, and shows whole on hover.
            EXPECT_TRUE(shown(f).endsWith(QChar(0x2026))) << shown(f).toStdString();
            EXPECT_EQ(f->text(), QStringLiteral("-12345678901.23"));
            QHelpEvent hover(QEvent::ToolTip, f->rect().center(), f->mapToGlobal(f->rect().center()));
            QApplication::sendEvent(f, &hover);
            EXPECT_TRUE(QToolTip::isVisible());
            EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("-12345678901.23"))) << QToolTip::text().toStdString();
            QToolTip::hideText();
            // The dash before a first figure shows as it is.
            f->setText(QStringLiteral("-"));
            EXPECT_EQ(shown(f), QStringLiteral("-"));
            f->setText(QStringLiteral("-12345678901.23"));
        }
        // Given room, a figure takes it.
        const QString atSmallest = shown(figures.first());
        window->resize(QSize(1316, 700));
        lantest::settleLayout(window.get());
        EXPECT_GT(shown(figures.first()).size(), atSmallest.size()) << shown(figures.first()).toStdString();
        window->resize(window->minimumSize());
        lantest::settleLayout(window.get());

        int opened = 0;
        for (const Subwin_Type kind : histories) {
            if (!openDesk(kind))
                continue; // not a window of this kind of account
            ++opened;
            FramelessSubWin *host = window->getLayout()->subWins(kind).value(0);
            QTest::mouseClick(stateButton(host, "pushButton_subwin_max"), Qt::LeftButton);
            lantest::settleLayout(window.get());
            ASSERT_TRUE(host->mdiSubWindow()->isMaximized()) << kind;
            EXPECT_EQ(window->width(), smallest) << kind;
            EXPECT_EQ(window->minimumWidth(), smallest) << kind;
        }
        EXPECT_GE(opened, 7);
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
