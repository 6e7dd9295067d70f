// The main window's menus and their actions, the summary-area buttons, the
// shortcuts the desks call, the modal dialogs the window opens and the
// important notices.
#include "shell/Lanterm.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/SubModuleFileNames.h"
#include "common/Util.h"
#include "shell/DlgContentRegistry.h"
#include "shell/FramelessFloatDlg.h"
#include "shell/ISubModuleDlg.h"
#include "shell/ISubModuleDlgColumn.h"
#include "shell/LayoutSubWin.h"
#include "shell/ProductInfo.h"
#include "shell/ProgramIni.h"
#include "shell/UpdaterTrust.h"
#include "shell/WebLink.h"
#include "shell/WindowManager.h"
#include "table/DeskPanelSupport.h"
#include "ui_Lanterm.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTextCodec>
#include <QTextStream>
#include <QTimer>
#include <QUrl>

namespace LOZ_SC_Space {

namespace {

using Slot = void (Lanterm::*)();

QAction *addEntry(QMenu *menu, const QString &text, Lanterm *window, Slot slot)
{
    QAction *action = menu->addAction(text);
    action->setShortcut(QKeySequence());
    QObject::connect(action, &QAction::triggered, window, slot);
    return action;
}

QString refusalText(Subwin_Type kind)
{
    switch (kind) {
    case Subwin_Type::Strategy: return QStringLiteral("其他主窗口中已存在打开的算法交易窗口，不再重复打开");
    case Subwin_Type::CompoundCondition: return QStringLiteral("其他主窗口中已存在打开的组合条件单窗口，不再重复打开");
    case Subwin_Type::ScheduledOrder: return QStringLiteral("其他主窗口中已存在打开的定时委托窗口，不再重复打开");
    case Subwin_Type::GridOrder: return QStringLiteral("其他主窗口中已存在打开的网格交易窗口，不再重复打开");
    case Subwin_Type::Iceberg: return QStringLiteral("其他主窗口中已存在打开的冰山算法窗口，不再重复打开");
    case Subwin_Type::TriggerOrder: return QStringLiteral("其他主窗口中已存在打开的条件触发单窗口，不再重复打开");
    default: return QString();
    }
}

} // namespace

void Lanterm::initMenu()
{
    WindowManager *wm = WindowManager::instance();
    menuBar_left = new QMenuBar(this);
    menuBar_left->setObjectName(QStringLiteral("menuBar_left"));

    systemMenu = menuBar_left->addMenu(QStringLiteral("系统"));
    QMenu *trade = menuBar_left->addMenu(QStringLiteral("交易"));
    QMenu *general = menuBar_left->addMenu(QStringLiteral("综合"));
    QMenu *query = menuBar_left->addMenu(QStringLiteral("查询"));
    helpMenu = menuBar_left->addMenu(QStringLiteral("帮助"));
    QMenu *test = wm->isTestMode ? menuBar_left->addMenu(QStringLiteral("测试")) : nullptr;

    auto has = [wm](const QString &module) { return wm->isSubModuleDllExists(module); };
    const bool stock = apiType == ApiType_Stock;
    const bool credit = apiType == ApiType_Credit;
    const bool stockOrCredit = stock || credit;

    addEntry(systemMenu, QStringLiteral("系统设置"), this, &Lanterm::slot_action_setting_system);
    systemMenu->addSeparator();
    addEntry(systemMenu, QStringLiteral("重连交易服务器"), this, &Lanterm::slot_action_reconnectTD);
    addEntry(systemMenu, QStringLiteral("重连行情服务器"), this, &Lanterm::slot_action_reconnectMD);
    systemMenu->addSeparator();
    addEntry(systemMenu, QStringLiteral("新增主窗体"), this, &Lanterm::slot_action_newwindow);
    addEntry(systemMenu, QStringLiteral("关闭当前主窗体"), this, &Lanterm::slot_action_closethis);
    addEntry(systemMenu, QStringLiteral("打开程序运行目录"), this, &Lanterm::slot_action_openexepath);
    systemMenu->addSeparator();
    addEntry(systemMenu, QStringLiteral("退出程序(X)"), this, &Lanterm::slot_action_quitapp);

    if (has(SubModuleFileName_EntryDesk))
        addEntry(trade, QStringLiteral("闪电下单"), this, &Lanterm::slot_action_orderinsert);
    if (stockOrCredit && has(SubModuleFileName_DealDesk))
        addEntry(trade, QStringLiteral("普通下单"), this, &Lanterm::slot_action_buysell);
    if (stock && has(SubModuleFileName_DealDesk))
        addEntry(trade, QStringLiteral("逆回购"), this, &Lanterm::slot_action_repo);
    if (stockOrCredit && has(SubModuleFileName_DealDesk))
        addEntry(trade, QStringLiteral("配股配债"), this, &Lanterm::slot_action_ration);
    if (stockOrCredit) {
        trade->addSeparator();
        if (has(SubModuleFileName_AlgoDesk))
            addEntry(trade, QStringLiteral("算法交易"), this, &Lanterm::slot_action_strategy);
        if (has(SubModuleFileName_ReserveDesk))
            addEntry(trade, QStringLiteral("冰山交易"), this, &Lanterm::slot_action_iceberg);
        if (has(SubModuleFileName_LadderDesk))
            addEntry(trade, QStringLiteral("网格交易"), this, &Lanterm::slot_action_gridorder);
        if (has(SubModuleFileName_TimedDesk))
            addEntry(trade, QStringLiteral("定时交易"), this, &Lanterm::slot_action_scheduledorder);
        QMenu *conditional = trade->addMenu(QStringLiteral("条件交易"));
        if (has(SubModuleFileName_TripDesk))
            addEntry(conditional, QStringLiteral("条件触发单"), this, &Lanterm::slot_action_ulDecSell);
        if (has(SubModuleFileName_RulesDesk))
            addEntry(conditional, QStringLiteral("组合条件单"), this, &Lanterm::slot_action_compoundcondition);
    }

    if (has(SubModuleFileName_CashDesk))
        addEntry(general, QStringLiteral("资金转账"), this, &Lanterm::slot_action_transferfund);
    addEntry(general, QStringLiteral("密码修改"), this, &Lanterm::slot_action_PasswordUpdate);
    general->addSeparator();
    const bool primary = has(SubModuleFileName_PrimaryDesk);
    if (primary)
        addEntry(general, QStringLiteral("新股新债"), this, &Lanterm::slot_action_IPO);
    if (stock && primary) {
        addEntry(general, QStringLiteral("ETF申赎"), this, &Lanterm::slot_action_ETFPR);
        addEntry(general, QStringLiteral("基金申赎"), this, &Lanterm::slot_action_FundPR);
        addEntry(general, QStringLiteral("要约收购"), this, &Lanterm::slot_action_Tender);
    }

    if (credit && has(SubModuleFileName_OverviewDesk)) {
        addEntry(query, QStringLiteral("综合查询"), this, &Lanterm::slot_action_IntegratedInfo);
        query->addSeparator();
    }
    if (has(SubModuleFileName_HoldingsDesk))
        addEntry(query, QStringLiteral("持仓明细"), this, &Lanterm::slot_action_checknetposition);
    if (has(SubModuleFileName_WorkingDesk))
        addEntry(query, QStringLiteral("当日委托"), this, &Lanterm::slot_action_checkorder);
    if (has(SubModuleFileName_FillsDesk))
        addEntry(query, QStringLiteral("当日成交"), this, &Lanterm::slot_action_checktrade);
    if (has(SubModuleFileName_AmendDesk))
        addEntry(query, QStringLiteral("当日撤单"), this, &Lanterm::slot_action_checkorderaction);
    if (stockOrCredit && has(SubModuleFileName_ArchiveDesk)) {
        QMenu *history = query->addMenu(QStringLiteral("历史记录"));
        addEntry(history, QStringLiteral("历史委托"), this, &Lanterm::slot_action_historyorder);
        addEntry(history, QStringLiteral("历史成交"), this, &Lanterm::slot_action_historytrade);
        addEntry(history, QStringLiteral("历史交割单"), this, &Lanterm::slot_action_historydelivery);
        addEntry(history, QStringLiteral("历史资金"), this, &Lanterm::slot_action_historycapital);
        addEntry(history, QStringLiteral("历史资金流水"), this, &Lanterm::slot_action_historyfunddetail);
        addEntry(history, QStringLiteral("历史持仓"), this, &Lanterm::slot_action_historyposition);
        addEntry(history, QStringLiteral("历史盈亏"), this, &Lanterm::slot_action_historyprofit);
        if (credit)
            addEntry(history, QStringLiteral("历史两融负债"), this, &Lanterm::slot_action_historyCreditDebt);
    }

    addEntry(helpMenu, QStringLiteral("检查更新"), this, &Lanterm::slot_action_CheckVersion);
    QMenu *notices = helpMenu->addMenu(QStringLiteral("公告列表"));
    addEntry(notices, QStringLiteral("重要公告"), this, &Lanterm::slot_action_PopupAlertInfo);
    for (const auto &announcement : wm->listAnnouncement) {
        QAction *action = notices->addAction(announcement.first);
        action->setShortcut(QKeySequence());
        const QString link = announcement.second;
        connect(action, &QAction::triggered, this, [link]() {
            if (!link.isEmpty())
                openWebLink(link);
        });
    }
    helpMenu->addSeparator();
    addEntry(helpMenu, QStringLiteral("关于岚鸥舟(A)..."), this, &Lanterm::slot_action_about);

    if (test) {
        addEntry(test, QStringLiteral("测试项1"), this, &Lanterm::slot_action_test1);
        addEntry(test, QStringLiteral("测试项2"), this, &Lanterm::slot_action_test2);
        addEntry(test, QStringLiteral("测试项3"), this, &Lanterm::slot_action_test3);
    }

    connect(systemMenu, &QMenu::aboutToShow, this, [this]() { isSystemMenuOpen = true; });
    connect(systemMenu, &QMenu::aboutToHide, this, [this]() { isSystemMenuOpen = false; });
    connect(helpMenu, &QMenu::aboutToShow, this, [this]() { isHelpMenuOpen = true; });
    connect(helpMenu, &QMenu::aboutToHide, this, [this]() { isHelpMenuOpen = false; });

    menuBar_left->installEventFilter(this);
    systemMenu->installEventFilter(this);
    helpMenu->installEventFilter(this);
    ui->horizontalLayout_4->insertWidget(2, menuBar_left, 0);
}

// ---- opening windows

void Lanterm::openSubWin(Subwin_Type kind)
{
    layout->addSubWin(kind, nullptr);
}

void Lanterm::openStrategyWin(Subwin_Type kind, bool needSecurityList)
{
    WindowManager *wm = WindowManager::instance();
    if (!layout->hasOpenSubWin(kind) && wm->CheckIsExistsTaskWid(udid, kind)) {
        wm->popupMsgBoxInfo(refusalText(kind), this, QString());
        return;
    }
    if (needSecurityList && !(userData && userData->getIsAllSecInfoQryFinishedOnce())) {
        wm->popupMsgBoxInfo(QStringLiteral("正在获取市场证券信息，请稍后再试"), this, QString());
        return;
    }
    openSubWin(kind);
}

void Lanterm::openModalDlg(Subwin_Type kind, int page)
{
    execModalDlg(udid, kind, [page](FramelessFloatDlg *dlg) {
        if (page > 0)
            DlgContentRegistry::selectSettingPage(dlg->getSubWid(), SettingSystemPage(page));
    });
}

void Lanterm::execModalDlg(int accountId, Subwin_Type kind, const std::function<void(FramelessFloatDlg *)> &prepare)
{
    QPointer<Lanterm> self(this);
    layout->deactivateAll();
    auto *dlg = new FramelessFloatDlg(accountId, kind, Qt::Dialog | Qt::FramelessWindowHint, this);
    addModalDlg(dlg);
    if (prepare)
        prepare(dlg);
    dlg->exec();
    if (self && WindowManager::exists() && !WindowManager::instance()->getReadyToQuit())
        layout->reactivateOne();
}

void Lanterm::runColumnChooser(int accountId, const QString &tableId,
                               std::function<void(const QString &)> onConfirmed)
{
    execModalDlg(accountId, Subwin_Type::SettingColumn, [&](FramelessFloatDlg *dlg) {
        auto *chooser = dynamic_cast<ISubModuleDlgColumn *>(dlg->getSubWid());
        if (!chooser)
            return;
        chooser->SettingColumn_SetTableHeaderName(tableId);
        if (onConfirmed)
            connect(chooser, &ISubModuleDlgColumn::signal_SettingColumn_UpdateTableHeader, dlg,
                    [cb = std::move(onConfirmed)](const QString &table) { cb(table); });
    });
}

namespace {

// The main window a desk panel sits in, when it has its sub-window layout.
Lanterm *mainWindowOf(QWidget *panel)
{
    auto *window = panel ? qobject_cast<Lanterm *>(panel->window()) : nullptr;
    return window && window->getLayout() ? window : nullptr;
}

} // namespace

void Lanterm::installDeskPanelActions()
{
    DeskPanel::MainWindowActions &actions = DeskPanel::mainWindowActions();
    actions.popupInsertWid = [](QWidget *panel, const QString &name) {
        Lanterm *window = mainWindowOf(panel);
        if (window)
            window->popup_InsertWid(name);
        return window != nullptr;
    };
    actions.popupRationPage = [](QWidget *panel, const QString &securityKey) {
        Lanterm *window = mainWindowOf(panel);
        if (window)
            window->popup_CIWid_Ration(securityKey);
        return window != nullptr;
    };
    actions.runColumnChooser = [](QWidget *panel, int udID, const QString &tableId,
                                  std::function<void(const QString &)> onConfirmed) {
        Lanterm *window = mainWindowOf(panel);
        if (window)
            window->runColumnChooser(udID, tableId, std::move(onConfirmed));
        return window != nullptr;
    };
}

void Lanterm::on_pushButton_mainwindow_accountmanager_clicked()
{
    auto *dlg = new FramelessFloatDlg(udid, Subwin_Type::AccountManager, Qt::Dialog | Qt::FramelessWindowHint, this);
    addModalDlg(dlg);
    dlg->exec();
}

void Lanterm::slot_action_setting_system() { openModalDlg(Subwin_Type::SettingSystem); }
void Lanterm::slot_action_PasswordUpdate() { openModalDlg(Subwin_Type::PasswordUpdate); }
void Lanterm::OpenSettingSystemPageFlashInsertSC() { openModalDlg(Subwin_Type::SettingSystem, SettingPageFlashInsertSC); }
void Lanterm::OpenSettingSystemPageStrategy() { openModalDlg(Subwin_Type::SettingSystem, SettingPageStrategy); }
void Lanterm::OpenSettingSystemPageCompCond() { openModalDlg(Subwin_Type::SettingSystem, SettingPageCompCond); }
void Lanterm::OpenSettingSystemPageSchedOrd() { openModalDlg(Subwin_Type::SettingSystem, SettingPageSchedOrd); }
void Lanterm::OpenSettingSystemPageIceberg() { openModalDlg(Subwin_Type::SettingSystem, SettingPageIceberg); }

void Lanterm::OpenHistorCreditDebtWid() { openSubWin(Subwin_Type::HistoryCreditDebt); }

void Lanterm::popup_CIWid_Ration(QString securityKey)
{
    openSubWin(Subwin_Type::BuySell);
    if (userData)
        emit userData->signalNavigateToCIWidRation(securityKey);
}

void Lanterm::popup_InsertWid(QString name)
{
    WinInfo record;
    record.Name = name;
    record.Rect = QRect(0, 0, 0, 0);
    record.IsMain = false;
    record.IsActive = false;
    record.WinState = SubwinNormal;
    record.WinType = Subwin_Type::FlashInsert;
    layout->addSubWin(Subwin_Type::FlashInsert, &record);
}

// ---- "系统"

void Lanterm::slot_action_reconnectTD()
{
    WindowManager::instance()->LogDetail(QStringLiteral("主菜单请求重新连接TD交易前置服务器"), LogLevel::info);
    if (userData)
        userData->reconnectTradingFront();
}

void Lanterm::slot_action_reconnectMD()
{
    WindowManager::instance()->LogDetail(QStringLiteral("主菜单请求重新连接MD行情前置服务器"), LogLevel::info);
    if (userData)
        userData->reconnectMarketDataFront();
}

void Lanterm::slot_action_newwindow()
{
    UserData *ud = UserDataManager::instance()->getUserData(udid);
    if (ud)
        WindowManager::instance()->initMainWindow(ApiType(ud->getApiType()), udid, false);
}

void Lanterm::slot_action_closethis()
{
    QCoreApplication::postEvent(this, new QEvent(QEvent::Close));
}

void Lanterm::slot_action_quitapp()
{
    isQuitRequested = true;
    QCoreApplication::postEvent(this, new QEvent(QEvent::Close));
}

void Lanterm::slot_action_openexepath()
{
    const QString folder = QDir::currentPath();
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        WindowManager::instance()->popupMsgBoxInfo(
            QStringLiteral("无法打开程序运行目录：没有可用的文件管理器。<br>目录：%1").arg(folder.toHtmlEscaped()), this,
            QString(), MsgBoxText::Markup);
}

// ---- trading, general and query entries

void Lanterm::slot_action_orderinsert() { openSubWin(Subwin_Type::FlashInsert); }
void Lanterm::slot_action_buysell() { openSubWin(Subwin_Type::BuySell); }

void Lanterm::slot_action_repo()
{
    openSubWin(Subwin_Type::BuySell);
    if (userData)
        emit userData->signalNavigateToCIWidRepo();
}

void Lanterm::slot_action_ration()
{
    openSubWin(Subwin_Type::BuySell);
    if (userData)
        emit userData->signalNavigateToCIWidRation(QString());
}

void Lanterm::slot_action_strategy() { openStrategyWin(Subwin_Type::Strategy, false); }
void Lanterm::slot_action_compoundcondition() { openStrategyWin(Subwin_Type::CompoundCondition, true); }
void Lanterm::slot_action_scheduledorder() { openStrategyWin(Subwin_Type::ScheduledOrder, true); }
void Lanterm::slot_action_gridorder() { openStrategyWin(Subwin_Type::GridOrder, true); }
void Lanterm::slot_action_iceberg() { openStrategyWin(Subwin_Type::Iceberg, true); }
void Lanterm::slot_action_ulDecSell() { openStrategyWin(Subwin_Type::TriggerOrder, true); }

void Lanterm::slot_action_transferfund() { openSubWin(Subwin_Type::TransferFund); }
void Lanterm::slot_action_IPO() { openSubWin(Subwin_Type::PurchaseRedeem); }

void Lanterm::slot_action_ETFPR()
{
    openSubWin(Subwin_Type::PurchaseRedeem);
    if (userData)
        emit userData->signalNavigateToIPOETFPR();
}

void Lanterm::slot_action_FundPR()
{
    openSubWin(Subwin_Type::PurchaseRedeem);
    if (userData)
        emit userData->signalNavigateToIPOFundPR();
}

void Lanterm::slot_action_Tender()
{
    openSubWin(Subwin_Type::PurchaseRedeem);
    if (userData)
        emit userData->signalNavigateToTenderAcceptRelieve();
}

void Lanterm::slot_action_IntegratedInfo() { openSubWin(Subwin_Type::IntegratedInfo); }
void Lanterm::slot_action_checknetposition() { openSubWin(Subwin_Type::Position); }
void Lanterm::slot_action_checkorder() { openSubWin(Subwin_Type::OrderDetail); }
void Lanterm::slot_action_checktrade() { openSubWin(Subwin_Type::TradeDetail); }
void Lanterm::slot_action_checkorderaction() { openSubWin(Subwin_Type::OrderAction); }
void Lanterm::slot_action_historyorder() { openSubWin(Subwin_Type::HistoryOrder); }
void Lanterm::slot_action_historytrade() { openSubWin(Subwin_Type::HistoryTrade); }
void Lanterm::slot_action_historydelivery() { openSubWin(Subwin_Type::HistoryDelivery); }
void Lanterm::slot_action_historycapital() { openSubWin(Subwin_Type::HistoryCapital); }
void Lanterm::slot_action_historyfunddetail() { openSubWin(Subwin_Type::HistoryFundDetail); }
void Lanterm::slot_action_historyposition() { openSubWin(Subwin_Type::HistoryPosition); }
void Lanterm::slot_action_historyprofit() { openSubWin(Subwin_Type::HistoryProfit); }
void Lanterm::slot_action_historyCreditDebt() { openSubWin(Subwin_Type::HistoryCreditDebt); }
void Lanterm::slot_action_checkposition() { openSubWin(Subwin_Type::RawPosition); }
void Lanterm::slot_action_exercise() { openSubWin(Subwin_Type::Exercise); }
void Lanterm::slot_action_timevalue() { openSubWin(Subwin_Type::TimeValue); }
void Lanterm::slot_action_combstrategy() { openSubWin(Subwin_Type::CombStrategy); }
void Lanterm::slot_action_coveredlock() { openSubWin(Subwin_Type::CoveredLock); }
void Lanterm::slot_action_limitposamt() { openSubWin(Subwin_Type::LimitPosAmt); }
void Lanterm::slot_action_OperationLog() { openSubWin(Subwin_Type::OperationLog); }

void Lanterm::slot_action_setting_hotkey() {}
void Lanterm::slot_action_enable_hotkey() {}
void Lanterm::slot_action_disable_hotkey() {}
void Lanterm::slot_action_minimize() {}
void Lanterm::slot_action_test4() {}

void Lanterm::slot_action_maximize()
{
    qDebug() << "slot_action_maximize()";
}

// ---- "帮助"

// The updater is started only through the same trust check as at start-up
// and exit, and the user learns what happened.
void Lanterm::slot_action_CheckVersion()
{
    WindowManager *wm = WindowManager::instance();
    const QString programDir = WindowManager::programDirectory();
    const QString updater = trustedUpdaterPath(programDir);
    QString text;
    if (updater.isEmpty()) {
        text = QStringLiteral("未能检查更新：程序目录中没有可信的升级程序%1。<br>"
                              "升级程序须为只有其所有者可以修改的可执行文件。")
                   .arg(updaterProgramName());
    } else if (!QProcess::startDetached(updater, QStringList(), programDir)) {
        text = QStringLiteral("未能检查更新：升级程序%1无法启动。").arg(updaterProgramName());
    } else {
        text = QStringLiteral("已启动升级程序，请按其提示完成更新。");
    }
    wm->LogDetail(QStringLiteral("检查更新：") + QString(text).remove(QStringLiteral("<br>")), LogLevel::info);
    wm->popupMsgBoxInfo(text, this, QString(), MsgBoxText::Markup);
}

void Lanterm::slot_action_about()
{
    WindowManager *wm = WindowManager::instance();
    const QString site = ProductInfo::makerWebSite();
    const QString text = wm->getTitle() + QLatin1Char(' ') + wm->getUpdateDate() + QStringLiteral("，详情请访问：")
                         + QStringLiteral("<a href = '") + site + QStringLiteral("'>") + site + QStringLiteral("</a>");
    const QString path = QStringLiteral(":/LOA_Resource/Disclaimer.txt");
    QString detail;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&file);
        // Byte order marks are recognised by the stream; other text is
        // UTF-8 when it reads as such, else GBK.
        in.setCodec(Util::GetFileCodec(path) == 2 ? "UTF-8" : "GBK");
        detail = in.readAll();
    }
    wm->popupMsgBoxInfo(this, QStringLiteral("关于岚鸥舟"), text, detail, QMessageBox::Information,
                        QStringLiteral("确 定"), MsgBoxText::Markup);
}

void Lanterm::slot_action_PopupAlertInfo()
{
    WindowManager *wm = WindowManager::instance();
    if (wm->vecAlertInfo.isEmpty())
        return;
    auto *dlg = new FramelessFloatDlg(udid, Subwin_Type::AlertInfo, Qt::Dialog | Qt::FramelessWindowHint, this);
    if (ISubModuleDlg *content = dlg->getSubWid())
        content->setCallerWid(this);
    addModalDlg(dlg);
    dlg->exec();
    wm->bAlertInfoShownThisRun = true;

    auto settings = openSettingSystemIni();
    settings->beginGroup(QStringLiteral("Miscellaneous"));
    settings->setValue(QStringLiteral("bAlertInfoDisplayOnlyOnce"), wm->bAlertInfoDisplayOnlyOnce);
    settings->setValue(QStringLiteral("AlertInfoLastDate"), wm->AlertInfoLastDate);
    settings->endGroup();
    saveProgramIni(*settings, QStringLiteral("设置文件"));
}

// ---- "测试"

void Lanterm::slot_action_test1()
{
    if (userData)
        userData->vReqQryLZVAInvestor();
}

void Lanterm::slot_action_test2()
{
    if (userData)
        userData->vInitDorvaneMd();
}

void Lanterm::slot_action_test3()
{
    if (!userData)
        return;
    static const char *const shanghai[] = {
        "600000", "600011", "600012", "600015", "600016", "600017", "600018", "600019", "600519", "603033", "603063",
        "603077", "603083", "603087", "603111", "603123", "603130", "603290", "603345", "605018", "688009", "688068",
        "688207", "688256", "688268", "688269", "688307", "688322", "688339", "688385", "688981"};
    static const char *const shenzhen[] = {"000001", "300750", "002115", "002122"};
    for (const char *id : shanghai) {
        userData->ReqUnsubLev1(QString::fromLatin1(id), '1');
        userData->ReqUnsubEMD(QString::fromLatin1(id), '1');
    }
    for (const char *id : shenzhen) {
        userData->ReqUnsubLev1(QString::fromLatin1(id), '2');
        userData->ReqUnsubEMD(QString::fromLatin1(id), '2');
    }
}

// ---- summary-area buttons

void Lanterm::on_pushButton_mainwindow_monitor_help_clicked()
{
    QPushButton *help = ui->pushButton_mainwindow_monitor_help;
    const QPoint pos = help->pos();
    const QPoint global = help->mapToGlobal(pos) + QPoint(-pos.x(), 5);
    QCoreApplication::postEvent(help, new QHelpEvent(QEvent::ToolTip, pos, global));
}

void Lanterm::on_pushButton_mainwindow_monitor_refresh_clicked()
{
    QPushButton *refresh = ui->pushButton_mainwindow_monitor_refresh;
    refresh->setEnabled(false);
    WindowManager::instance()->LogDetail(QStringLiteral("手动刷新按钮：查询资金和持仓"), LogLevel::info);
    if (userData)
        userData->reqQryTradingAccount();
    QTimer::singleShot(100, this, [this]() {
        if (userData)
            userData->reqQryPosition();
    });
    QTimer::singleShot(3000, this, [refresh]() { refresh->setEnabled(true); });
}

void Lanterm::on_pushButton_mainwindow_monitor_export_clicked()
{
    QVector<QStringList> rows = summaryExportRows();
    if (rows.isEmpty()) {
        WindowManager::instance()->popupMsgBoxInfo(QStringLiteral("资金栏尚无数据，未导出文件。"), this);
        return;
    }
    const QString baseName = (userData ? userData->getDefaultInvestorID() : QString()) + QLatin1Char('_')
                             + Util::ParseApiTypeCN(apiType) + QStringLiteral("总资产");
    WindowManager::instance()->exportToFile(baseName, rows, this);
}

} // namespace LOZ_SC_Space
