// Every desk panel, for each account kind it serves, opened in its
// sub-window on the simulated broker in the program's own font and style,
// at its kind's default size and at the size a pane shrinks to as the main
// window goes to its minimum: no text of a button, label, tab or box is cut
// and no widgets overlap.
#include "LayoutCheck.h"
#include "SimAccounts.h"

#include "shell/FramelessSubWin.h"
#include "shell/LayoutSubWin.h"
#include "shell/MainWindowKinds.h"
#include "shell/SubwinType.h"
#include "shell/WindowManager.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QHeaderView>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <memory>

using namespace LOZ_SC_Space;
using lantest::SimAccounts;

void PrintTo(const QSize &s, std::ostream *os)
{
    *os << s.width() << "x" << s.height();
}

namespace {

struct DeskCase
{
    ApiType account;
    Subwin_Type kind;
};

QString accountName(ApiType t)
{
    switch (t) {
    case ApiType_Stock: return QStringLiteral("Stock");
    case ApiType_Credit: return QStringLiteral("Credit");
    default: return QStringLiteral("Option");
    }
}

QString kindName(Subwin_Type k)
{
    switch (k) {
    case FlashInsert: return QStringLiteral("FlashInsert");
    case OrderDetail: return QStringLiteral("Orders");
    case TradeDetail: return QStringLiteral("Trades");
    case Position: return QStringLiteral("Positions");
    case TransferFund: return QStringLiteral("Transfer");
    case Strategy: return QStringLiteral("Algo");
    case HistoryOrder: return QStringLiteral("HistoryOrders");
    case HistoryTrade: return QStringLiteral("HistoryTrades");
    case BuySell: return QStringLiteral("BuySell");
    case IntegratedInfo: return QStringLiteral("CreditOverview");
    case PurchaseRedeem: return QStringLiteral("Primary");
    case CompoundCondition: return QStringLiteral("CompoundCondition");
    case ScheduledOrder: return QStringLiteral("Scheduled");
    case GridOrder: return QStringLiteral("Grid");
    case Iceberg: return QStringLiteral("Iceberg");
    case TriggerOrder: return QStringLiteral("Trigger");
    case OrderAction: return QStringLiteral("Cancels");
    case HistoryCreditDebt: return QStringLiteral("HistoryDebts");
    case HistoryDelivery: return QStringLiteral("HistoryDelivery");
    case HistoryCapital: return QStringLiteral("HistoryCapital");
    case HistoryFundDetail: return QStringLiteral("HistoryFundFlow");
    case HistoryPosition: return QStringLiteral("HistoryPositions");
    case HistoryProfit: return QStringLiteral("HistoryProfit");
    default: return QString::number(int(k));
    }
}

// The engines and desks of the program folder, as installed.
bool installProgram(SimAccounts &sim)
{
    const QString from = QStringLiteral(LAN_BIN_DIR "/data");
    for (const char *sub : {"submodule", "api"}) {
        QDirIterator it(from + QLatin1Char('/') + QLatin1String(sub), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            if (!file.endsWith(QLatin1String(".so")) || file.contains(QLatin1String("/kpl/"))
                || file.contains(QLatin1String("/emdapi/")))
                continue;
            const QString target = sim.tmp.path() + QStringLiteral("/data/") + QDir(from).relativeFilePath(file);
            QDir().mkpath(QFileInfo(target).path());
            if (!QFile::exists(target) && !QFile::copy(file, target))
                return false;
        }
    }
    return true;
}

class DeskLayout : public ::testing::TestWithParam<DeskCase>
{
protected:
    SimAccounts &sim = SimAccounts::get();
    UserData *account = nullptr;
    std::unique_ptr<Lanterm> window;
    QMdiArea *area = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(sim.ready());
        static const bool installed = installProgram(sim);
        ASSERT_TRUE(installed);
        const ApiType kind = GetParam().account;
        if (kind == ApiType_SOption)
            ASSERT_TRUE(sim.optionReady());
        account = kind == ApiType_Stock ? sim.stock : kind == ApiType_Credit ? sim.credit : sim.option;
        // The program's look: its style, font and style sheet.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("fusion")));
        sim.wm->initGlobalStyle();
        sim.seam.confirmAnswer = QMessageBox::No;
        const int id = account->getUserDataID();
        window.reset(kind == ApiType_Stock    ? static_cast<Lanterm *>(new LO_Stock_Mainwindow(id, false))
                     : kind == ApiType_Credit ? static_cast<Lanterm *>(new LO_Credit_Mainwindow(id, false))
                                              : static_cast<Lanterm *>(new LO_StockOption_Mainwindow(id, false)));
        window->resize(1600, 900);
        window->show();
        area = window->findChild<QMdiArea *>(QStringLiteral("mdiArea_mainwindow_subwin"));
        ASSERT_TRUE(area && window->getLayout());
    }
    void TearDown() override
    {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static QString describe(const QString &when, const QWidget *sub, const QStringList &faults)
    {
        return QStringLiteral("%1 %2x%3:\n%4").arg(when).arg(sub->width()).arg(sub->height()).arg(faults.join(QLatin1Char('\n')));
    }
};

TEST_P(DeskLayout, ReadableAtItsDefaultSizeAndAtTheMainWindowsMinimum)
{
    const DeskCase c = GetParam();
    LayoutSubWin *layout = window->getLayout();
    layout->addSubWin(c.kind);
    const FramelessSubWin *host = layout->subWins(c.kind).value(0);
    ASSERT_TRUE(host && host->getTitle().size()) << "the desk builds a panel for this account kind";
    QMdiSubWindow *sub = host->mdiSubWindow();
    lantest::settleLayout(sub);

    // Limits as on a 1600 x 900 screen (the offscreen one is smaller).
    const SubwinSizeInfo here = FramelessSubWin::sizeInfo(c.kind, QGuiApplication::primaryScreen()->size());
    const SubwinSizeInfo there = FramelessSubWin::sizeInfo(c.kind, QSize(1600, 900));
    sub->setMaximumSize(sub->maximumSize() + there.maximumSize - here.maximumSize);
    sub->resize(there.defaultSize.expandedTo(sub->minimumSize()).boundedTo(sub->maximumSize()));
    lantest::settleLayout(sub);
    if (qEnvironmentVariableIsSet("LAN_SHOTS")) // DEBUG
        sub->grab().save(qEnvironmentVariable("LAN_SHOTS") + QStringLiteral("/%1_%2_default.png").arg(accountName(c.account), kindName(c.kind)));
    if (auto *t = sub->findChild<QTableView *>(QStringLiteral("tableWidget_md_ask"))) // DEBUG
        qInfo() << "ASK" << t->rowHeight(1) << t->verticalHeader()->minimumSectionSize() << t->verticalHeader()->defaultSectionSize() << t->height() << t->font() << t->verticalHeader()->sectionResizeMode(0);
    QStringList faults = lantest::layoutFaults(sub);
    EXPECT_TRUE(faults.isEmpty()) << describe(QStringLiteral("at the default size"), sub, faults).toStdString();

    // The main window at its minimum: the pane follows it, down to its own
    // minimum, and keeps within the window's width.
    window->resize(window->minimumSize());
    lantest::settleLayout(window.get());
    if (qEnvironmentVariableIsSet("LAN_DUMP")) { // DEBUG
        auto dump = [&](auto &&self, QWidget *w, int depth) -> void {
            if (w->minimumSizeHint().width() < 300 && w->minimumWidth() < 300) return;
            qInfo().noquote() << "DUMP" << QString(depth * 2, QLatin1Char(' ')) + w->metaObject()->className() + QLatin1Char(' ') + w->objectName() << (w->isVisible() ? "" : "HIDDEN") << w->geometry() << "min" << w->minimumSizeHint() << w->minimumSize() << "hint" << w->sizeHint() << w->sizePolicy().horizontalPolicy();
            for (QObject *o : w->children()) if (auto *c = qobject_cast<QWidget *>(o)) if (!c->isWindow()) self(self, c, depth + 1);
        };
        dump(dump, sub, 0);
    }
    faults = lantest::layoutFaults(sub);
    EXPECT_TRUE(faults.isEmpty()) << describe(QStringLiteral("in the main window at its minimum"), sub, faults).toStdString();
    // What the area cannot show at once it scrolls to.
    for (QScrollBar *bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
        bar->setValue(bar->maximum());
    EXPECT_TRUE(area->viewport()->rect().contains(sub->geometry().bottomRight()))
        << "the pane's far corner can be scrolled to";
    for (QScrollBar *bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
        bar->setValue(bar->minimum());
    EXPECT_TRUE(area->viewport()->rect().contains(sub->geometry().topLeft()));

    if (qEnvironmentVariableIsSet("LAN_SHOTS")) // DEBUG
        window->grab().save(qEnvironmentVariable("LAN_SHOTS") + QStringLiteral("/%1_%2_mainmin.png").arg(accountName(c.account), kindName(c.kind)));
    sub->resize(sub->minimumSize());
    lantest::settleLayout(sub);
    if (qEnvironmentVariableIsSet("LAN_SHOTS")) // DEBUG
        sub->grab().save(qEnvironmentVariable("LAN_SHOTS") + QStringLiteral("/%1_%2_min.png").arg(accountName(c.account), kindName(c.kind)));
    faults = lantest::layoutFaults(sub);
    EXPECT_TRUE(faults.isEmpty()) << describe(QStringLiteral("at its minimum size"), sub, faults).toStdString();
}

const DeskCase kCases[] = {
    // Every account kind.
    {ApiType_Stock, FlashInsert},       {ApiType_Credit, FlashInsert},       {ApiType_SOption, FlashInsert},
    {ApiType_Stock, OrderDetail},       {ApiType_Credit, OrderDetail},       {ApiType_SOption, OrderDetail},
    {ApiType_Stock, TradeDetail},       {ApiType_Credit, TradeDetail},       {ApiType_SOption, TradeDetail},
    {ApiType_Stock, Position},          {ApiType_Credit, Position},          {ApiType_SOption, Position},
    // Spot-stock and credit accounts.
    {ApiType_Stock, TransferFund},      {ApiType_Credit, TransferFund},
    {ApiType_Stock, Strategy},          {ApiType_Credit, Strategy},
    {ApiType_Stock, HistoryOrder},      {ApiType_Credit, HistoryOrder},
    {ApiType_Stock, HistoryTrade},      {ApiType_Credit, HistoryTrade},
    {ApiType_Stock, BuySell},           {ApiType_Credit, BuySell},
    {ApiType_Stock, PurchaseRedeem},    {ApiType_Credit, PurchaseRedeem},
    {ApiType_Stock, CompoundCondition}, {ApiType_Credit, CompoundCondition},
    {ApiType_Stock, ScheduledOrder},    {ApiType_Credit, ScheduledOrder},
    {ApiType_Stock, GridOrder},         {ApiType_Credit, GridOrder},
    {ApiType_Stock, Iceberg},           {ApiType_Credit, Iceberg},
    {ApiType_Stock, TriggerOrder},      {ApiType_Credit, TriggerOrder},
    {ApiType_Stock, OrderAction},       {ApiType_Credit, OrderAction},
    {ApiType_Stock, HistoryDelivery},   {ApiType_Credit, HistoryDelivery},
    {ApiType_Stock, HistoryCapital},    {ApiType_Credit, HistoryCapital},
    {ApiType_Stock, HistoryFundDetail}, {ApiType_Credit, HistoryFundDetail},
    {ApiType_Stock, HistoryPosition},   {ApiType_Credit, HistoryPosition},
    {ApiType_Stock, HistoryProfit},     {ApiType_Credit, HistoryProfit},
    // Credit accounts only.
    {ApiType_Credit, IntegratedInfo},   {ApiType_Credit, HistoryCreditDebt},
};

INSTANTIATE_TEST_SUITE_P(EveryDesk, DeskLayout, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DeskCase> &info) {
                             return (accountName(info.param.account) + QLatin1Char('_') + kindName(info.param.kind))
                                 .toStdString();
                         });

} // namespace
