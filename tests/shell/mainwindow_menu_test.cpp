// The main window's menus per account kind and installed desks, and what
// their entries and the summary buttons do.
#include "mainwindow_fixture.h"

#include "common/LanClock.h"
#include "shell/DlgContentRegistry.h"
#include "shell/ISubModuleDlg.h"
#include "shell/ISubModuleWidInsert.h"
#include "table/ColumnWid.h"
#include "table/DeskPanelSupport.h"
#include "table/TableHeader.h"

#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTextCodec>
#include <QTimer>

#include <functional>

#include <sys/stat.h>

using namespace LOZ_SC_Space;
using namespace lantest;

namespace {

class MenuTest : public MainWindowTest
{
protected:
    // "菜单>项", "菜单>子菜单>", "菜单>---" in menu order.
    static QStringList entries(Lanterm *w, const QString &menu)
    {
        QStringList out;
        std::function<void(QMenu *, const QString &)> walk = [&](QMenu *m, const QString &prefix) {
            for (QAction *a : m->actions()) {
                if (a->isSeparator()) {
                    out << prefix + QStringLiteral("---");
                } else if (a->menu()) {
                    out << prefix + a->text() + QLatin1Char('>');
                    walk(a->menu(), prefix + a->text() + QLatin1Char('>'));
                } else {
                    out << prefix + a->text();
                    EXPECT_TRUE(a->shortcut().isEmpty());
                }
            }
        };
        for (QAction *a : child<QMenuBar>(w, "menuBar_left")->actions()) {
            if (a->text() == menu)
                walk(a->menu(), QString());
        }
        return out;
    }
    static QStringList menus(Lanterm *w)
    {
        QStringList out;
        for (QAction *a : child<QMenuBar>(w, "menuBar_left")->actions())
            out << a->text();
        return out;
    }
    static QAction *action(Lanterm *w, const QStringList &path) { return menuAction(w, path); }
    void trigger(Lanterm *w, const QStringList &path)
    {
        QAction *a = action(w, path);
        ASSERT_TRUE(a) << path.join(QLatin1Char('>')).toStdString();
        a->trigger();
    }
};

TEST_F(MenuTest, SystemAndHelpMenusAreAlwaysComplete)
{
    Lanterm *w = openWindow(addAccount(ApiType_Stock));
    EXPECT_EQ(menus(w), (QStringList{QStringLiteral("系统"), QStringLiteral("交易"), QStringLiteral("综合"),
                                     QStringLiteral("查询"), QStringLiteral("帮助")}));
    EXPECT_EQ(entries(w, QStringLiteral("系统")),
              (QStringList{QStringLiteral("系统设置"), QStringLiteral("---"), QStringLiteral("重连交易服务器"),
                           QStringLiteral("重连行情服务器"), QStringLiteral("---"), QStringLiteral("新增主窗体"),
                           QStringLiteral("关闭当前主窗体"), QStringLiteral("打开程序运行目录"), QStringLiteral("---"),
                           QStringLiteral("退出程序(X)")}));
    EXPECT_EQ(entries(w, QStringLiteral("帮助")),
              (QStringList{QStringLiteral("检查更新"), QStringLiteral("公告列表>"), QStringLiteral("公告列表>重要公告"),
                           QStringLiteral("---"), QStringLiteral("关于岚鸥舟(A)...")}));
    // Without any desk only the conditional submenu stays, empty.
    EXPECT_EQ(entries(w, QStringLiteral("交易")), (QStringList{QStringLiteral("---"), QStringLiteral("条件交易>")}));
    EXPECT_EQ(entries(w, QStringLiteral("综合")), (QStringList{QStringLiteral("密码修改"), QStringLiteral("---")}));
    EXPECT_TRUE(entries(w, QStringLiteral("查询")).isEmpty());
}

TEST_F(MenuTest, CheckForUpdatesStartsOnlyATrustedUpdaterAndSaysWhatHappened)
{
    Lanterm *w = openWindow(addAccount(ApiType_Stock));
    const QString updater = path(QStringLiteral("PatchKit"));
    const QString ran = path(QStringLiteral("ran.txt"));
    const QStringList entry{QStringLiteral("帮助"), QStringLiteral("检查更新")};

    // None beside the program.
    trigger(w, entry);
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_TRUE(seam.infos.last().text.contains(QStringLiteral("没有可信的升级程序"))) << seam.infos.last().text.toStdString();

    // One that others may change is not started.
    QFile f(updater);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("#!/bin/sh\necho started > '%1'\n").arg(ran).toUtf8());
    f.close();
    ASSERT_EQ(::chmod(QFile::encodeName(updater).constData(), 0777), 0);
    trigger(w, entry);
    ASSERT_EQ(seam.infos.size(), 2);
    EXPECT_TRUE(seam.infos.last().text.contains(QStringLiteral("没有可信的升级程序")));

    // The owner's own is started, with no arguments, and the user is told.
    ASSERT_EQ(::chmod(QFile::encodeName(updater).constData(), 0700), 0);
    trigger(w, entry);
    ASSERT_EQ(seam.infos.size(), 3);
    EXPECT_EQ(seam.infos.last().text, QStringLiteral("已启动升级程序，请按其提示完成更新。"));
    EXPECT_TRUE(lantest::waitFor([&] { return QFile::exists(ran); }, 30000));
}

TEST_F(MenuTest, OpeningTheProgramFolderSaysWhenNothingCanOpenIt)
{
    Lanterm *w = openWindow(addAccount(ApiType_Stock));
    const QStringList entry{QStringLiteral("系统"), QStringLiteral("打开程序运行目录")};
    // No file manager anywhere on the search path.
    const QByteArray pathBefore = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(path(QStringLiteral("empty-bin"))));
    trigger(w, entry);
    qputenv("PATH", pathBefore);
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_TRUE(seam.infos.last().text.contains(QStringLiteral("无法打开程序运行目录"))) << seam.infos.last().text.toStdString();

    // Something that opens it: nothing to say.
    QTextBrowser opener;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "setSource");
    trigger(w, entry);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_EQ(seam.infos.size(), 1);
    EXPECT_EQ(opener.source(), QUrl::fromLocalFile(QDir::currentPath()));
}

TEST_F(MenuTest, EntriesPerAccountKindWithEveryDesk)
{
    installDesks(allDesks());
    struct Case
    {
        ApiType kind;
        QStringList trade, general, query;
    };
    const QStringList history{QStringLiteral("历史记录>"),        QStringLiteral("历史记录>历史委托"),
                              QStringLiteral("历史记录>历史成交"), QStringLiteral("历史记录>历史交割单"),
                              QStringLiteral("历史记录>历史资金"), QStringLiteral("历史记录>历史资金流水"),
                              QStringLiteral("历史记录>历史持仓"), QStringLiteral("历史记录>历史盈亏")};
    const QStringList today{QStringLiteral("持仓明细"), QStringLiteral("当日委托"), QStringLiteral("当日成交"),
                            QStringLiteral("当日撤单")};
    const QStringList strategies{QStringLiteral("---"),      QStringLiteral("算法交易"),
                                 QStringLiteral("冰山交易"), QStringLiteral("网格交易"),
                                 QStringLiteral("定时交易"), QStringLiteral("条件交易>"),
                                 QStringLiteral("条件交易>条件触发单"), QStringLiteral("条件交易>组合条件单")};
    const Case cases[] = {
        {ApiType_SOption,
         {QStringLiteral("闪电下单")},
         {QStringLiteral("资金转账"), QStringLiteral("密码修改"), QStringLiteral("---"), QStringLiteral("新股新债")},
         today},
        {ApiType_Stock,
         QStringList{QStringLiteral("闪电下单"), QStringLiteral("普通下单"), QStringLiteral("逆回购"),
                     QStringLiteral("配股配债")} + strategies,
         {QStringLiteral("资金转账"), QStringLiteral("密码修改"), QStringLiteral("---"), QStringLiteral("新股新债"),
          QStringLiteral("ETF申赎"), QStringLiteral("基金申赎"), QStringLiteral("要约收购")},
         today + history},
        {ApiType_Credit,
         QStringList{QStringLiteral("闪电下单"), QStringLiteral("普通下单"), QStringLiteral("配股配债")} + strategies,
         {QStringLiteral("资金转账"), QStringLiteral("密码修改"), QStringLiteral("---"), QStringLiteral("新股新债")},
         QStringList{QStringLiteral("综合查询"), QStringLiteral("---")} + today + history
             + QStringList{QStringLiteral("历史记录>历史两融负债")}},
    };
    for (const Case &c : cases) {
        Lanterm *w = openWindow(addAccount(c.kind));
        EXPECT_EQ(entries(w, QStringLiteral("交易")), c.trade) << c.kind;
        EXPECT_EQ(entries(w, QStringLiteral("综合")), c.general) << c.kind;
        EXPECT_EQ(entries(w, QStringLiteral("查询")), c.query) << c.kind;
    }
}

TEST_F(MenuTest, MissingDesksRemoveTheirEntries)
{
    QStringList desks = allDesks();
    desks.removeAll(QStringLiteral("PrimaryDesk"));
    desks.removeAll(QStringLiteral("TripDesk"));
    desks.removeAll(QStringLiteral("RulesDesk"));
    installDesks(desks);
    Lanterm *w = openWindow(addAccount(ApiType_Stock));
    const QStringList general = entries(w, QStringLiteral("综合"));
    for (const char *gone : {"新股新债", "ETF申赎", "基金申赎", "要约收购"})
        EXPECT_FALSE(general.contains(QString::fromUtf8(gone))) << gone;
    const QStringList trade = entries(w, QStringLiteral("交易"));
    EXPECT_TRUE(trade.contains(QStringLiteral("条件交易>")));
    EXPECT_FALSE(trade.contains(QStringLiteral("条件交易>条件触发单")));
    EXPECT_FALSE(trade.contains(QStringLiteral("条件交易>组合条件单")));
}

TEST_F(MenuTest, TestMenuOnlyInTestModeAtBuildTime)
{
    ShellStore *s = addAccount(ApiType_Stock);
    Lanterm *plain = openWindow(s);
    wm->isTestMode = true;
    Lanterm *test = openWindow(s, false);
    EXPECT_FALSE(menus(plain).contains(QStringLiteral("测试")));
    EXPECT_EQ(entries(test, QStringLiteral("测试")),
              (QStringList{QStringLiteral("测试项1"), QStringLiteral("测试项2"), QStringLiteral("测试项3")}));
}

TEST_F(MenuTest, StrategyEntriesWaitForTheSecurityListButAlgorithmicTradingDoesNot)
{
    installDesks(allDesks());
    ShellStore *s = addAccount(ApiType_Stock);
    Lanterm *w = openWindow(s);
    trigger(w, {QStringLiteral("交易"), QStringLiteral("网格交易")});
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_EQ(seam.infos.first().text, QStringLiteral("正在获取市场证券信息，请稍后再试"));
    EXPECT_FALSE(w->hasOpenSubWin(Subwin_Type::GridOrder));

    trigger(w, {QStringLiteral("交易"), QStringLiteral("算法交易")});
    EXPECT_TRUE(w->hasOpenSubWin(Subwin_Type::Strategy));
    EXPECT_EQ(seam.infos.size(), 1);

    s->setIsAllSecInfoQryFinishedOnce(true);
    trigger(w, {QStringLiteral("交易"), QStringLiteral("网格交易")});
    EXPECT_TRUE(w->hasOpenSubWin(Subwin_Type::GridOrder));
}

TEST_F(MenuTest, AStrategyWindowOpensOncePerAccount)
{
    installDesks(allDesks());
    ShellStore *s = addAccount(ApiType_Stock);
    s->setIsAllSecInfoQryFinishedOnce(true);
    Lanterm *first = openWindow(s);
    Lanterm *second = openWindow(s, false);
    trigger(first, {QStringLiteral("交易"), QStringLiteral("冰山交易")});
    ASSERT_TRUE(first->hasOpenSubWin(Subwin_Type::Iceberg));

    trigger(second, {QStringLiteral("交易"), QStringLiteral("冰山交易")});
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_EQ(seam.infos.first().text, QStringLiteral("其他主窗口中已存在打开的冰山算法窗口，不再重复打开"));
    EXPECT_FALSE(second->hasOpenSubWin(Subwin_Type::Iceberg));
    EXPECT_TRUE(wm->CheckIsExistsTaskWid(s->getUserDataID(), Subwin_Type::Iceberg));
    EXPECT_FALSE(wm->CheckIsExistsTaskWid(s->getUserDataID(), Subwin_Type::OrderDetail));

    // In the window that shows it, the entry focuses the open panel.
    FramelessSubWin *open = host(first, Subwin_Type::Iceberg);
    trigger(first, {QStringLiteral("交易"), QStringLiteral("冰山交易")});
    EXPECT_EQ(first->getLayout()->subWins(Subwin_Type::Iceberg), QVector<FramelessSubWin *>{open});
    EXPECT_EQ(seam.infos.size(), 1);
}

TEST_F(MenuTest, NavigationEntriesOpenThePanelAndAskForItsPage)
{
    installDesks(allDesks());
    ShellStore *s = addAccount(ApiType_Stock);
    Lanterm *w = openWindow(s);
    QSignalSpy ration(s, &UserData::signalNavigateToCIWidRation);
    QSignalSpy repo(s, &UserData::signalNavigateToCIWidRepo);
    QSignalSpy etf(s, &UserData::signalNavigateToIPOETFPR);

    trigger(w, {QStringLiteral("交易"), QStringLiteral("配股配债")});
    EXPECT_TRUE(w->hasOpenSubWin(Subwin_Type::BuySell));
    ASSERT_EQ(ration.size(), 1);
    EXPECT_EQ(ration.first().first().toString(), QString());
    w->popup_CIWid_Ration(QStringLiteral("600000_1"));
    ASSERT_EQ(ration.size(), 2);
    EXPECT_EQ(ration.last().first().toString(), QStringLiteral("600000_1"));
    EXPECT_EQ(w->getLayout()->subWins(Subwin_Type::BuySell).size(), 1);

    trigger(w, {QStringLiteral("交易"), QStringLiteral("逆回购")});
    EXPECT_EQ(repo.size(), 1);
    trigger(w, {QStringLiteral("综合"), QStringLiteral("ETF申赎")});
    EXPECT_TRUE(w->hasOpenSubWin(Subwin_Type::PurchaseRedeem));
    EXPECT_EQ(etf.size(), 1);

    trigger(w, {QStringLiteral("查询"), QStringLiteral("历史记录"), QStringLiteral("历史盈亏")});
    ASSERT_TRUE(host(w, Subwin_Type::HistoryProfit));
    EXPECT_EQ(host(w, Subwin_Type::HistoryProfit)->getSubWid()->property("kind").toInt(), 56);
}

// What a desk panel asks of the main window around it: a flash-order window
// on a security (the order-entry desk here is the test desk's stand-in), the
// rights-issue page and the column chooser. Outside a main window nothing
// opens.
TEST_F(MenuTest, DeskPanelActionsActOnTheMainWindowAroundThePanel)
{
    installDesks(allDesks());
    ShellStore *s = addAccount(ApiType_Stock);
    Lanterm *w = openWindow(s);
    trigger(w, {QStringLiteral("查询"), QStringLiteral("当日委托")});
    ASSERT_TRUE(host(w, Subwin_Type::OrderDetail));
    QWidget *panel = host(w, Subwin_Type::OrderDetail)->getSubWid();
    ASSERT_TRUE(panel);
    const DeskPanel::MainWindowActions &actions = DeskPanel::mainWindowActions();
    QSignalSpy ration(s, &UserData::signalNavigateToCIWidRation);

    // Each call opens one more flash-order window, on its security.
    for (const QString &key : {QStringLiteral("600000_1"), QStringLiteral("000001_2")}) {
        EXPECT_TRUE(actions.popupInsertWid(panel, QStringLiteral("闪电下单|") + key));
        FramelessSubWin *flash = w->getLayout()->subWins(Subwin_Type::FlashInsert).last();
        auto *entry = dynamic_cast<ISubModuleWidInsert *>(flash->getSubWid());
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->getSecurityKey(), key);
    }
    EXPECT_EQ(w->getLayout()->subWins(Subwin_Type::FlashInsert).size(), 2);

    EXPECT_TRUE(actions.popupRationPage(panel, QStringLiteral("700000_1")));
    EXPECT_TRUE(w->hasOpenSubWin(Subwin_Type::BuySell));
    ASSERT_EQ(ration.size(), 1);
    EXPECT_EQ(ration.first().first().toString(), QStringLiteral("700000_1"));

    // The chooser runs modally on the panel's table; a confirmed change
    // reaches the panel once and the dialog is gone afterwards.
    wm->initTableHeader(QStringLiteral("THStockOrder"), nullptr);
    TableHeader *header = wm->tableHeaders.value(QStringLiteral("THStockOrder"));
    ASSERT_TRUE(header);
    header->initUserColumn();
    const int shownBefore = header->getShowColumns().size();
    // Closed dialogs go later; the running one is the shown one.
    const auto shownDialog = [w]() -> FramelessFloatDlg * {
        for (FramelessFloatDlg *d : w->findChildren<FramelessFloatDlg *>())
            if (d->isVisible())
                return d;
        return nullptr;
    };
    QStringList confirmed;
    QString title;
    int chooserRows = -1;
    QTimer::singleShot(0, w, [&]() {
        FramelessFloatDlg *dlg = shownDialog();
        ASSERT_TRUE(dlg);
        title = text(dlg, "label_subwin_title");
        auto *chooser = dynamic_cast<ColumnWid *>(dlg->getSubWid());
        ASSERT_TRUE(chooser);
        chooserRows = chooser->getShowColumns().size();
        auto *right = chooser->findChild<QTableWidget *>(QStringLiteral("tableWidgetRight"));
        right->setCurrentCell(0, 0);
        QMetaObject::invokeMethod(chooser, "on_pushButton_remove_clicked");
        QMetaObject::invokeMethod(chooser, "on_btnOk_clicked");
    });
    EXPECT_TRUE(actions.runColumnChooser(panel, s->getUserDataID(), QStringLiteral("THStockOrder"),
                                         [&](const QString &table) { confirmed << table; }));
    EXPECT_EQ(title, QStringLiteral("表格栏位设定"));
    EXPECT_EQ(chooserRows, shownBefore);
    EXPECT_EQ(confirmed, QStringList{QStringLiteral("THStockOrder")});
    EXPECT_EQ(header->getShowColumns().size(), shownBefore - 1);
    EXPECT_EQ(w->modalDlgCount(), 0);

    // Cancelled: nothing reaches the panel.
    QTimer::singleShot(0, w, [&]() {
        FramelessFloatDlg *dlg = shownDialog();
        ASSERT_TRUE(dlg);
        QMetaObject::invokeMethod(dlg->getSubWid(), "on_btnCancel_clicked");
    });
    EXPECT_TRUE(actions.runColumnChooser(panel, s->getUserDataID(), QStringLiteral("THStockOrder"),
                                         [&](const QString &table) { confirmed << table; }));
    EXPECT_EQ(confirmed.size(), 1);
    EXPECT_EQ(w->modalDlgCount(), 0);

    QWidget loose;
    EXPECT_FALSE(actions.popupInsertWid(&loose, QStringLiteral("闪电下单|600000_1")));
    EXPECT_FALSE(actions.popupRationPage(&loose, QStringLiteral("700000_1")));
    EXPECT_FALSE(actions.runColumnChooser(&loose, s->getUserDataID(), QStringLiteral("THStockOrder"),
                                          [&](const QString &table) { confirmed << table; }));
    EXPECT_EQ(w->getLayout()->subWins(Subwin_Type::FlashInsert).size(), 2);
    EXPECT_EQ(ration.size(), 1);
    EXPECT_EQ(confirmed.size(), 1);
    EXPECT_EQ(shownDialog(), nullptr);
}

TEST_F(MenuTest, ADeskThatFailsToLoadLeavesAnEmptyWindowAndAUsableMainWindow)
{
    // The file is there, so the entry exists; it is no library.
    QDir().mkpath(path(QStringLiteral("data/submodule")));
    writeFile(QStringLiteral("data/submodule/libWorkingDesk.so"), "not a library");
    Lanterm *w = openWindow(addAccount(ApiType_Stock));
    trigger(w, {QStringLiteral("查询"), QStringLiteral("当日委托")});
    FramelessSubWin *h = host(w, Subwin_Type::OrderDetail);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->getSubWid(), nullptr);
    EXPECT_EQ(h->getTitle(), QString());
    EXPECT_EQ(child<QLabel>(h, "label_subwin_title")->text(), QStringLiteral("标题"));
    EXPECT_EQ(h->mdiSubWindow()->size(), QSize(1008, 408));
    // The window goes on: another entry still opens.
    trigger(w, {QStringLiteral("系统"), QStringLiteral("新增主窗体")});
    EXPECT_EQ(wm->mainWindows.all().size(), 2);
    EXPECT_FALSE(wm->mainWindows.all().last()->getIsMain());
}

TEST_F(MenuTest, SettingsPagesAreSelectedOnTheSettingsContent)
{
    class SettingsContent : public ISubModuleDlg
    {
    public:
        using ISubModuleDlg::ISubModuleDlg;
        int page = 0;
    };
    DlgContentRegistry::registerMaker(Subwin_Type::SettingSystem,
                                      [](int, Subwin_Type, QWidget *parent) { return new SettingsContent(parent); });
    DlgContentRegistry::setSettingPageSelector([](ISubModuleDlg *content, SettingSystemPage page) {
        if (auto *s = dynamic_cast<SettingsContent *>(content))
            s->page = page;
    });
    Lanterm *w = openWindow(addAccount(ApiType_Stock));
    int seenPage = -1;
    QString seenTitle;
    QTimer::singleShot(0, w, [&]() {
        auto *dlg = w->findChild<FramelessFloatDlg *>();
        ASSERT_TRUE(dlg);
        seenPage = static_cast<SettingsContent *>(dlg->getSubWid())->page;
        seenTitle = child<QLabel>(dlg, "label_subwin_title")->text();
        emit dlg->getSubWid()->signal_pushbutton_ok();
    });
    w->OpenSettingSystemPageStrategy();
    EXPECT_EQ(seenPage, int(SettingPageStrategy));
    EXPECT_EQ(seenTitle, QStringLiteral("系统设置"));
    EXPECT_EQ(w->modalDlgCount(), 0);
    DlgContentRegistry::registerMaker(Subwin_Type::SettingSystem, nullptr);
    DlgContentRegistry::setSettingPageSelector(nullptr);
}

TEST_F(MenuTest, ExportWritesTheTooltipOneLinePerRow)
{
    Lanterm *w = openWindow(addAccount(ApiType_Stock, QStringLiteral("100001"), QStringLiteral("123")));
    child(w, "pushButton_mainwindow_monitor_help")->setToolTip(QStringLiteral("甲\n乙\n丙"));
    seam.saveFileAnswer = path(QStringLiteral("out.csv"));
    child<QPushButton>(w, "pushButton_mainwindow_monitor_export")->click();
    EXPECT_TRUE(seam.proposedPath.endsWith(QStringLiteral("/表格导出/123_普通总资产_")
                                           + LanClock::now().date().toString(QStringLiteral("yyyyMMdd")) + ".csv"))
        << seam.proposedPath.toStdString();
    const QString written = QTextCodec::codecForName("GBK")->toUnicode(readFile(QStringLiteral("out.csv")));
    EXPECT_EQ(written.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")}));
}

// The margin account's bar has no formulas to tell: its export writes each
// figure the bar shows under its title; a bar with no figure yet writes no
// file and says so.
TEST_F(MenuTest, ExportOfABarWithoutFormulasWritesItsShownFiguresOrNothing)
{
    ShellStore *s = addAccount(ApiType_Credit, QStringLiteral("200001"), QStringLiteral("456"));
    s->setCreditInfo(true);
    s->creditInfo.NetAsset = 1250.5;
    s->creditInfo.TotalDebt = 300;
    s->creditInfo.MaintenanceRatio = 2.5;
    s->creditInfo.SecurityMarketValue = 900;
    s->creditInfo.UsefulMoney = 650.25;
    s->hasCalc = true;
    s->creditCalc.totalFloatProfit = -12.5;
    Lanterm *w = openWindow(s);
    seam.saveFileAnswer = path(QStringLiteral("credit.csv"));
    child<QPushButton>(w, "pushButton_mainwindow_monitor_export")->click();
    EXPECT_TRUE(seam.proposedPath.contains(QStringLiteral("/表格导出/456_两融总资产_"))) << seam.proposedPath.toStdString();
    const QString written = QTextCodec::codecForName("GBK")->toUnicode(readFile(QStringLiteral("credit.csv")));
    EXPECT_EQ(written, QStringLiteral("净资产,1250.50\r\n总负债,300.00\r\n维持担保比例,250.00%\r\n总市值,900.00\r\n"
                                      "可用资金,650.25\r\n持仓浮盈,-12.50\r\n"));
    ASSERT_FALSE(seam.infos.isEmpty());
    EXPECT_EQ(seam.infos.last().text, QStringLiteral("数据导出成功，文件已保存！"));

    for (const char *name : {"label_mm_summary1_value", "label_mm_summary2_value", "label_mm_summary3_value",
                             "label_mm_summary4_value", "label_mm_summary5_value", "label_mm_summary7_value"})
        child<QLabel>(w, name)->setText(QStringLiteral("-"));
    seam.proposedPath.clear();
    seam.saveFileAnswer = path(QStringLiteral("empty.csv"));
    child<QPushButton>(w, "pushButton_mainwindow_monitor_export")->click();
    EXPECT_TRUE(seam.proposedPath.isEmpty()) << "no file is offered";
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("empty.csv"))));
    EXPECT_EQ(seam.infos.last().text, QStringLiteral("资金栏尚无数据，未导出文件。"));
}

TEST_F(MenuTest, RefreshAcceptsOneClickInThreeSeconds)
{
    Lanterm *w = openWindow(addAccount(ApiType_Stock));
    auto *refresh = child<QPushButton>(w, "pushButton_mainwindow_monitor_refresh");
    refresh->click();
    EXPECT_FALSE(refresh->isEnabled());
    EXPECT_TRUE(waitFor([refresh] { return refresh->isEnabled(); }, 6000));
}

TEST_F(MenuTest, KeyXQuitsOnlyWhileTheSystemMenuIsOpen)
{
    Lanterm *w = openWindow(addAccount(ApiType_Stock));
    QMenuBar *bar = child<QMenuBar>(w, "menuBar_left");
    QMenu *system = bar->actions().first()->menu();
    seam.confirmAnswer = QMessageBox::Cancel;

    QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(bar, &x);
    QCoreApplication::processEvents();
    EXPECT_TRUE(seam.confirms.isEmpty());

    emit system->aboutToShow();
    QApplication::sendEvent(system, &x);
    QCoreApplication::processEvents();
    ASSERT_EQ(seam.confirms.size(), 1);
    EXPECT_EQ(seam.confirms.first(), QStringLiteral("<font size='4'>是否确认退出程序？</font>"));
    emit system->aboutToHide();

    QMenu *help = bar->actions().last()->menu();
    emit help->aboutToShow();
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(bar, &a);
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_EQ(seam.infos.first().title, QStringLiteral("关于岚鸥舟"));
    EXPECT_TRUE(seam.infos.first().text.startsWith(wm->getTitle() + QStringLiteral(" 20260413，详情请访问：<a href = '")));
    EXPECT_FALSE(seam.infos.first().detail.isEmpty());
}

} // namespace
