#pragma once
// The main window of one logged-in account: a frameless window with its own
// title bar and menus, the account's summary figures and selector, the
// multi-document area of the desks' panels, and the status lamps. The
// per-kind windows (MainWindowKinds.h) fill the summary figures.
#include "common/LanTypes.h"
#include "common/LancoreExport.h"
#include "shell/SubwinType.h"
#include "shell/WinInfo.h"

#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVector>

#include <functional>

class QColor;
class QLabel;
class QMenu;
class QMenuBar;
class Ui_Lanterm;

namespace LOZ_SC_Space {

class UserData;
class LayoutSubWin;
class FramelessFloatDlg;
class FramelessResizer;
class MarqueeLabel;

class LANCORE_EXPORT Lanterm : public QMainWindow
{
    Q_OBJECT
public:
    Lanterm(int accountId, bool isMain, QWidget *parent = nullptr);
    ~Lanterm() override;

    int getUDID() const { return udid; }
    ApiType getApiType() const { return apiType; }
    bool getIsMain() const { return isMain; }
    UserData *getUserData() const { return userData; }
    LayoutSubWin *getLayout() const { return layout; }
    // Whether this window shows a sub-window of the kind.
    bool hasOpenSubWin(int kind) const;

    // Run once right after the window is first shown.
    void initWin(bool restore);
    // Logs one more account of the kind in and opens it.
    void LogInAccount(ApiType type);

    void update_MD_connection_status();
    void update_TD_connection_login_status();
    void update_LZVA_connection_login_status();

    void HotkeyTrigger_Buy_MarketPrice();
    void HotkeyTrigger_Sell_MarketPrice();
    void HotkeyTrigger_Cancel_All();
    void HotkeyTrigger_Cancel_BuyOrders();
    void HotkeyTrigger_Cancel_SellOrders();
    void HotkeyTrigger_Select_Commodity();
    void updateSeperateVar();
    void update_SummaryValue();
    void set_hotkey_ONOFF();

    // ---- shortcuts the desks call
    void OpenSettingSystemPageFlashInsertSC();
    void OpenSettingSystemPageStrategy();
    void OpenSettingSystemPageCompCond();
    void OpenSettingSystemPageSchedOrd();
    void OpenSettingSystemPageIceberg();
    void OpenHistorCreditDebtWid();
    void popup_CIWid_Ration(QString securityKey);
    void popup_InsertWid(QString name);
    // Runs the column chooser for a table modally over this window; a
    // confirmed change calls onConfirmed with the table id.
    void runColumnChooser(int accountId, const QString &tableId, std::function<void(const QString &)> onConfirmed);
    // Points the desk panels' main-window actions at the main window around
    // the panel (the same for every main window; each installs them).
    static void installDeskPanelActions();

    // ---- layout file
    // The main-window record of the layout file, without the brackets.
    QString toJson();
    // The main-window records of a layout file; the caller owns them.
    static QVector<WinInfo *> LoadLayoutFromJson(const QString &path);
    // The records of this window's sub-windows (refilled by the layout).
    QVector<WinInfo *> &subWinRecords() { return vecSubWinInfo; }

    // ---- modal dialogs
    void addModalDlg(FramelessFloatDlg *dlg);
    void closeTopModalDlg();
    void closeAllModalDlg();
    // Closes that dialog wherever it is on the stack.
    void closeModalDlg(FramelessFloatDlg *dlg);
    int modalDlgCount() const { return vecModalDlg.size(); }

public slots:
    void slot_action_closethis();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, long *result) override;

    // The account's trading-account record changed.
    virtual void vUpdateTradingAccount() = 0;
    // The account's computed values changed (throttled to once a second).
    virtual void vUpdateAutoCalculate() = 0;
    // The position cost method changed (refresh at once).
    virtual void vPosCostMethodChanged() = 0;

    void initMenu();
    void updateInvestorIDList();
    void switchToNewAccount(int accountId, bool isCreateNewWindow);
    void restoreByUserConfig();
    void restoreSizePos(Subwin_State state, QRect rect);
    // The waiting or paused tasks (by window kind) the exit loses, and those
    // whose file the exit writes once more after it failed (whys: the
    // failures).
    struct QuitTasks
    {
        QMap<int, QStringList> unrestored;
        QMap<int, QStringList> unsaved;
        QStringList whys;
    };
    bool continueToClose(const QuitTasks &tasks);
    QString SummaryAlign(QString text);
    // The border hit code of a point relative to the frame; none while
    // maximised.
    int hitTest(QPoint posInFrame) const;

    // Steps shared by the per-kind summary refreshes: false while quitting,
    // without an account store, or (unforced) within 1000 ms of the last run.
    bool beginSummaryRefresh(bool force);
    // Sets a summary value label's text colour.
    static void setValueColour(QLabel *label, const QColor &colour);
    // What the summary bar's export writes: the figures with their formulas
    // where the help button tells them (its tip, a line a row), else each
    // shown group's title and value; none before any figure came.
    QVector<QStringList> summaryExportRows() const;

    Ui_Lanterm *ui = nullptr;
    UserData *userData = nullptr;
    // Time of the last throttled summary refresh (ms since the epoch).
    qint64 lastSummaryRefreshMs = 0;
    bool summaryRefreshPending = false;

private slots:
    void slot_action_setting_system();
    void slot_action_setting_hotkey();
    void slot_action_PasswordUpdate();
    void slot_action_OperationLog();
    void slot_action_reconnectTD();
    void slot_action_reconnectMD();
    void slot_action_newwindow();
    void slot_action_openexepath();
    void slot_action_quitapp();
    void slot_action_checkorder();
    void slot_action_checktrade();
    void slot_action_checkorderaction();
    void slot_action_historyorder();
    void slot_action_historytrade();
    void slot_action_historydelivery();
    void slot_action_historycapital();
    void slot_action_historyfunddetail();
    void slot_action_historyposition();
    void slot_action_historyprofit();
    void slot_action_historyCreditDebt();
    void slot_action_orderinsert();
    void slot_action_buysell();
    void slot_action_ration();
    void slot_action_repo();
    void slot_action_coveredlock();
    void slot_action_exercise();
    void slot_action_combstrategy();
    void slot_action_transferfund();
    void slot_action_IPO();
    void slot_action_ETFPR();
    void slot_action_FundPR();
    void slot_action_Tender();
    void slot_action_strategy();
    void slot_action_compoundcondition();
    void slot_action_scheduledorder();
    void slot_action_gridorder();
    void slot_action_iceberg();
    void slot_action_ulDecSell();
    void slot_action_IntegratedInfo();
    void slot_action_checkposition();
    void slot_action_timevalue();
    void slot_action_checknetposition();
    void slot_action_limitposamt();
    void slot_action_enable_hotkey();
    void slot_action_disable_hotkey();
    void slot_action_CheckVersion();
    void slot_action_PopupAlertInfo();
    void slot_action_about();
    void slot_action_test1();
    void slot_action_test2();
    void slot_action_test3();
    void slot_action_test4();
    void slot_action_minimize();
    void slot_action_maximize();

    void on_pushButton_mainwindow_monitor_help_clicked();
    void on_pushButton_mainwindow_monitor_refresh_clicked();
    void on_pushButton_mainwindow_monitor_export_clicked();
    void on_pushButton_tool_screenlock_clicked();
    void on_pushButton_tool_hotkey_ON_clicked();
    void on_pushButton_tool_hotkey_OFF_clicked();
    void on_pushButton_tool_min_clicked();
    void on_pushButton_tool_max_clicked();
    void on_pushButton_tool_normal_clicked();
    void on_pushButton_tool_close_clicked();
    void on_pushButton_mainwindow_subwin_min_clicked();
    void on_pushButton_mainwindow_subwin_normal_clicked();
    void on_pushButton_mainwindow_subwin_close_clicked();
    void on_pushButton_mainwindow_accountmanager_clicked();

    void slot_AutoUpdateSummaryValue();
    void slot_MDConnectionState(bool isConnected, int nReason);
    void slot_TDConnectionState(bool isConnected, int nReason);
    void slot_LZVAConnectionState(bool isConnected, int reason);
    void slot_LZVARspUserLogin(int errorID, QString msg);
    void slot_RspTDUserLogin(bool is_success, int errorID, QString msg, bool isSameTradingDay);
    void slot_UpdateTradingAccount();
    void slot_UpdateAutoCalculate();
    void slot_PosCostMethodChanged();
    void slot_ShareholderAccountFinished();
    void slot_UpdateInvestorIDList();
    void slot_comboBox_mainwindow_account_currentIndexChanged(int index);

private:
    void initStyle();
    void initLayout();
    void initConnections();
    void setMaximisedLook(bool maximised);
    void toggleMaximised();
    // Shows or hides the tool bar's buttons of a maximised pane. The tool bar
    // needs the same width either way: hidden, their room stays in the gap
    // before the account selector; shown, the selector gives up the width its
    // entries leave unused. So maximising a pane never widens the window.
    void showPaneButtons(bool shown);
    void SaveLayoutToJson(const QString &path);
    // The records of the account's layout file. One that cannot be read is
    // moved aside (or, when it cannot be moved, left untouched and never
    // written this run) and the kind's shipped layout is used; *notice then
    // says so, for the user.
    QVector<WinInfo *> loadLayoutOrItsTemplate(const QString &path, QString *notice);
    QVector<WinInfo *> loadTemplate();
    // Opens a sub-window kind (or focuses the open one).
    void openSubWin(Subwin_Type kind);
    // The strategy kinds: one window per account across its main windows.
    void openStrategyWin(Subwin_Type kind, bool needSecurityList);
    // Runs a modal dialog of the kind; page > 0 selects a settings page.
    void openModalDlg(Subwin_Type kind, int page = 0);
    // Runs a modal dialog of the kind for the account; prepare sees the
    // dialog registered and before its run.
    void execModalDlg(int accountId, Subwin_Type kind, const std::function<void(FramelessFloatDlg *)> &prepare);
    void saveLayoutAndColumns();
    // Whether this window's record goes into the layout file as it closes.
    bool writesLayoutOnClose() const;
    void leaveMainWindowList();

    bool isMain;
    bool isMaximised = false;
    QVector<WinInfo *> vecSubWinInfo;
    LayoutSubWin *layout = nullptr;
    ApiType apiType = ApiType_Unknown;
    int udid;
    QMenuBar *menuBar_left = nullptr;
    QMenu *systemMenu = nullptr;
    QMenu *helpMenu = nullptr;
    QVector<QPointer<FramelessFloatDlg>> vecModalDlg;
    bool isSystemMenuOpen = false;
    bool isHelpMenuOpen = false;
    bool isDragging = false;
    QPoint dragOffset;
    bool isQuitRequested = false;
    // Restoring the layout and the first notices let events through: a close
    // asked meanwhile waits until the window is set up and registered.
    bool isSettingUp = false;
    bool isCloseDeferred = false;
    QString currentAccountKey;
    // The account selector's width as designed, kept while no pane is maximised.
    int accountSelectorWidth = 0;
    MarqueeLabel *marquee = nullptr;
    FramelessResizer *resizer = nullptr;
};

} // namespace LOZ_SC_Space
