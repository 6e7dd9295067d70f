#pragma once
#include "common/LancoreExport.h"
#include "common/LanTypes.h"
#include "shell/AlertInfoField.h"
#include "shell/AppLanguage.h"
#include "shell/FXRateInfoField.h"
#include "shell/FlashInsertSplitParam.h"
#include "shell/LogLevel.h"
#include "shell/MainWindowList.h"
#include "shell/MsgBoxSeam.h"
#include "shell/NodeLineInfoField.h"
#include "shell/SubwinType.h"

#include <QFont>
#include <QJsonObject>
#include <QMap>
#include <QMessageBox>
#include <QObject>
#include <QPair>
#include <QPoint>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

class QSoundEffect;
class QWidget;

// The loggers stay out of this header.
namespace spdlog {
class logger;
}

namespace LOZ_SC_Space {

class Lanterm;
class LoginSeam;
class loginDlg;
class UserInactivityDetectDlg;
class ColProperty;
class TableHeader;
struct BasketField;
class DeskLoader;
class TerminalIdentity;
class TableColumnRegistry;
class ISubModuleWid;
class ISubModuleDlg;

// The one process-wide object of the terminal: settings, address lists and
// last login, loggers, message boxes, sounds, export and main windows.
class LANCORE_EXPORT WindowManager : public QObject
{
    Q_OBJECT
public:
    static WindowManager *instance();
    static void deleteInstance();
    // Whether the instance exists (without creating it).
    static bool exists();
    ~WindowManager() override;

    // Folder of the running program; tests point it at a temporary folder.
    static QString programDirectory();
    static void setProgramDirectory(const QString &dir);

    // ---- flags and texts ----
    bool getReadyToQuit() const;
    void setReadyToQuit(bool value);
    // getReadyToQuit of the window manager there is, false while there is
    // none. Any thread: it never reaches for the instance, which the GUI
    // thread makes and deletes.
    static bool quitting();
    // The end a termination request (SIGTERM, as a system shutdown sends
    // it; SIGINT, SIGHUP from the terminal that started it) asks for: a confirmed quit without its questions. Every dialog is
    // cancelled, top first, then the main windows close and save what a
    // quit saves; tasks still running end as they do when their desks go
    // (an algorithm's comes back paused). Asked again, nothing more happens.
    void endOnTermination();
    bool isEndingOnTermination() const { return endingOnTermination; }
    bool getDetailedLog() const;
    void setDetailedLog(bool value);
    AppLanguage getAppLanguage() const;
    void setAppLanguage(AppLanguage lang);
    void updateLanguage(AppLanguage lang);
    QString getVersion() const;
    QString getUpdateDate() const;
    QString getUpdateTime() const;
    QString getTitle() const;
    // The title a top-level window shows: its own title followed by the
    // product title, or the product title alone.
    QString windowTitleFor(const QString &ownTitle = QString()) const;
    QString getProductInfo() const;
    std::string getHDSerial() const;
    QString getDynamicPassword();
    void updateInvestorIDList();
    void updateOTsec();

    // ---- main windows ----
    static Lanterm *createMainwindow(ApiType type, int udid, bool isMain);
    void initMainWindow(ApiType type, int udid, bool isMain);
    void addMainwindow(Lanterm *win);
    Lanterm *getCurrentMainWindow() const;
    Lanterm *getFirstMainWindow() const;
    QVector<Lanterm *> getVecMainWindowsByUDID(int udid) const;
    QPoint getNextWinPos();
    void HideAllMainWindow();
    void ShowAllMainWindow();
    bool CheckIsExistsTaskWid(int udid, Subwin_Type type) const;

    // ---- login and auto-lock dialogs ----
    void initLoginDlg(ApiType type, bool isAddAccount);
    loginDlg *getLoginDlg() const;
    void deleteLoginDlg();
    void initAutoLock(int udid);
    // The login subsystem's dialogs; the caller keeps ownership, null
    // removes them. Dialogs the previous seam made are released through it.
    void setLoginSeam(LoginSeam *seam);
    LoginSeam *loginSeam() const { return _loginSeam; }
    // The account the auto-lock belongs to; -1 without one.
    int getAutoLockUDID() const { return autoLockUDID; }
    // When the auto-lock belongs to that account (being logged out), it is
    // rebuilt for the first other registered account.
    void moveAutoLockFrom(int udid);

    // ---- other services ----
    int getNextBasketID() const;
    // The first id from 2 upward that is not in use; -1 when none is left.
    static int firstFreeBasketID(const QSet<int> &used);
    // Empty when the name is not a plain folder name.
    std::string getFlowDirectory(ApiType type, const QString &name);
    bool JudgeIsDisableTrade(QWidget *parent);
    bool JudgeIsDisableTrade() const;

    // ---- log channels ----
    void LogOutput(LogType type, const QString &text, spdlog::level::level_enum level);
    void LogDetail(const QString &text, spdlog::level::level_enum level = LogLevel::info);
    // 8-bit texts are in the local code page (GBK).
    void LogDetail(const std::string &text, spdlog::level::level_enum level = LogLevel::info);
    void LogDetail(const char *text, spdlog::level::level_enum level = LogLevel::info);
    void LogStgy(const QString &text, LogType type, spdlog::level::level_enum level = LogLevel::info);
    void LogStgy(const std::string &text, LogType type, spdlog::level::level_enum level = LogLevel::info);
    void LogStgy(const char *text, LogType type, spdlog::level::level_enum level = LogLevel::info);
    void initSpdLogGeneral();
    void initSpdLogStrategy();
    void initSpdLogCompCond();
    void initSpdLogSchedOrd();
    void initSpdLogGridOrd();
    void initSpdLogIceberg();
    void initSpdLogTrigOrd();
    void releaseSpdLog();

    // ---- message boxes, sounds, style, export ----
    // A box's text is shown as written unless its writer says it is markup.
    void popupMsgBoxInfo(QWidget *parent, const QString &title, const QString &text,
                         const QString &detailedText, QMessageBox::Icon icon,
                         const QString &okText = QStringLiteral("确 定"), MsgBoxText shown = MsgBoxText::Plain);
    void popupMsgBoxInfo(const QString &text, QWidget *parent = nullptr, const QString &detailedText = QString(),
                         MsgBoxText shown = MsgBoxText::Plain);
    bool popupMsgBoxConfirm(const QString &title, const QString &text, QWidget *parent = nullptr,
                            MsgBoxText shown = MsgBoxText::Plain);
    int popupMsgBoxConfirmCustomButtons(const QString &title, const QString &text,
                                        const MsgBoxButtons &buttons, QWidget *parent = nullptr,
                                        MsgBoxText shown = MsgBoxText::Plain);
    void popupTooltip(const QString &text, QSize size);
    // Installs the seam the boxes go through; null restores the real boxes.
    // The caller keeps ownership of the seam.
    void setMsgBoxSeam(MsgBoxSeam *seam);
    MsgBoxSeam *msgBoxSeam() const;

    void initNotificationSound();
    void PlayNotificationSound();
    void PlayOneSound(const QString &path, int volume);
    void setSoundProperty(int soundId, int volume);
    // Plays the one-off sounds instead of the sound device; tests record
    // the file and volume. Empty restores the device.
    using SoundPlayer = std::function<void(const QString &path, int volume)>;
    void setSoundPlayer(SoundPlayer player) { soundPlayer = std::move(player); }
    // Whether the machine can play sounds, asked once at the first sound set
    // up; without, none is made or played and one line says sound is off.
    // Tests answer it in place of the audio system.
    using SoundOutputProbe = std::function<bool(QString *why)>;
    void setSoundOutputProbe(SoundOutputProbe probe);
    QSoundEffect *notificationSoundEffect() const { return soundEffect; }
    // The program's font and style sheet.
    void initGlobalStyle();
    static QFont programFont();
    void exportToFile(const QString &baseName, QVector<QStringList> &rows, QWidget *parent);

    // ---- desk loading ----
    ISubModuleWid *createSubModuleWid(const QString &moduleName, const QString &factoryName, int udid,
                                      Subwin_Type type, QWidget *parent);
    ISubModuleDlg *createSubModuleDlg(const QString &moduleName, const QString &factoryName, int udid,
                                      Subwin_Type type, QWidget *parent);
    bool isSubModuleDllExists(const QString &moduleName) const;
    void setMyDllDirectory(const QString &subPath);
    void setMyDllDirectorySubModule();
    void restoreMyDllDirectory();
    // The engine library to open after setMyDllDirectory picked its folder.
    QString engineLibraryPath(const QString &name) const;
    ISubModuleDlg *createAddStrategyWid(int udid, Subwin_Type type, QWidget *parent);
    ISubModuleDlg *createStrategyAdditionalOrderWid(int udid, Subwin_Type type, QWidget *parent);
    ISubModuleWid *createStrategyMainWid(int udid, Subwin_Type type, QWidget *parent);
    ISubModuleDlg *createStrategySettingWid(int udid, Subwin_Type type, QWidget *parent);
    ISubModuleDlg *createGridOrderAddTaskWid(int udid, Subwin_Type type, QWidget *parent);
    ISubModuleDlg *createGridOrderSettingWid(int udid, Subwin_Type type, QWidget *parent);
    ISubModuleWid *createGridOrderWid(int udid, Subwin_Type type, QWidget *parent);
    ISubModuleDlg *createSOModifySubTaskParamWid(int udid, Subwin_Type type, QWidget *parent);
    ISubModuleWid *createScheduledOrderWid(int udid, Subwin_Type type, QWidget *parent);
    ISubModuleDlg *createCCModifyIndexParamWid(int udid, Subwin_Type type, QWidget *parent);
    ISubModuleWid *createCompoundConditionWid(int udid, Subwin_Type type, QWidget *parent);
    ISubModuleDlg *createTrigOrdParamSettingWid(int udid, Subwin_Type type, QWidget *parent);
    ISubModuleWid *createTriggerOrderWid(int udid, Subwin_Type type, QWidget *parent);
    ISubModuleWid *createBuySellWid(int udid, Subwin_Type type, QWidget *parent);
    ISubModuleDlg *createIcebergParamSettingWid(int udid, Subwin_Type type, QWidget *parent);
    ISubModuleWid *createIcebergWid(int udid, Subwin_Type type, QWidget *parent);
    ISubModuleWid *createInsertWid(int udid, Subwin_Type type, QWidget *parent);
    ISubModuleWid *createHistoryRecordWid(int udid, Subwin_Type type, QWidget *parent);
    ISubModuleWid *createBasketOrderInsertWid(int udid, Subwin_Type type, QWidget *parent);
    ISubModuleWid *createSingleOrderInsertWid(int udid, Subwin_Type type, QWidget *parent);
    ISubModuleWid *createPurchaseRedeemWid(int udid, Subwin_Type type, QWidget *parent);
    ISubModuleWid *createOrderWid(int udid, Subwin_Type type, QWidget *parent);
    ISubModuleWid *createPositionWid(int udid, Subwin_Type type, QWidget *parent);
    ISubModuleWid *createTradeWid(int udid, Subwin_Type type, QWidget *parent);
    ISubModuleWid *createTransferFundWid(int udid, Subwin_Type type, QWidget *parent);
    ISubModuleWid *createIntegratedInfoWid(int udid, Subwin_Type type, QWidget *parent);
    ISubModuleWid *createOrderActionWid(int udid, Subwin_Type type, QWidget *parent);

    // ---- table columns ----
    bool initTableHeader(const QString &tableId, TableHeader *header);
    QJsonObject getListColsConfigRootObj(ApiType type, const QString &filePath);
    bool LoadColsFromJson(ApiType type, const QString &filePath);
    void saveColsToJson(ApiType type, const QString &filePath);
    // A panel's own column set as the user left it, for the next save.
    void keepColumns(ApiType type, const QString &tableId, const QList<ColProperty> &columns);

    // ---- terminal identity ----
    bool detectHDSNInfo1();
    bool detectCDiskInfo();
    bool detectHDSNInfo2WithAdminRights();
    void resetHDSerial();
    // Reads the credential file; its key text is the setting
    // [SS_General] "CredentialKeyText", read here because start-up checks the
    // file before the settings are loaded.
    bool GetDmLOZdat();
    QString GetDecodedDP();
    static void QxEncrypt_8(char *buffer, int length, const QString &keyText);
    static QString QxGenKey(const QString &text);
    TerminalIdentity *terminalIdentity() const { return identity.get(); }

    // ---- notices (downloaded by the updater) ----
    // Appends the announcements with both a title and a web link.
    void initAnnouncement();
    void initAlertInfo();
    void initFXRate();

    // ---- settings file ----
    // The writers below return false when the file could not be written.
    static QString getSettingSytemIniFilePath();
    void loadSettingSystemAll();
    void modifySplitParam();
    bool saveSettingSystemMainwindow();
    bool saveSettingSystemFlashInsert_SC_Others();
    bool saveSettingSystemFlashInsert_SC_SplitParam();
    bool saveSettingSystemFlashInsert_O();
    bool saveSettingSystemClassicInsert_SC();
    bool saveSettingSystemStrategy_SC();
    bool saveSettingSystemCompCond_SC();
    bool saveSettingSystemSchedOrd_SC();
    bool saveSettingSystemIceberg_SC();
    bool saveSettingSystemGeneral();
    bool saveSettingSystemLogin();
    // Built-in split rule of a class index 0..5.
    static FlashInsertSplitParam defaultSplitParam(int classIndex);
    // The rule a stored split set must pass; a failing set is replaced by
    // its class's built-in one.
    static bool isSplitParamValid(const FlashInsertSplitParam &p);

    // ---- address list and last login ----
    void readAddressIni();
    void readLastLoginInfoIni();
    void UpdateLastLoginInfo(const CurrentLoginInfoField &info, bool keepTDList);
    void writeLastLoginInfoIni();

signals:
    void signalUpdateLanguage();
    void signalUpdateInvestorIDList();
    void signalUpdateLastLoginRecord(int udid);
    void signal_BasketSettingChanged(int basketId);
    // The program ends: files that are otherwise written only as their
    // owners are destroyed, after the event loop, are saved now, while a
    // failure can still be told.
    void signal_SaveFilesBeforeQuit();
    void signal_ScaleFactorChanged();
    void signal_SettingChanged_Strategy();

private:
    WindowManager();
    // Declared first: the registry's maps are exposed below by reference.
    std::unique_ptr<DeskLoader> deskLoader;
    std::unique_ptr<TerminalIdentity> identity;
    std::unique_ptr<TableColumnRegistry> columnRegistry;

    void mkpath_Data_Config();
    bool judgeSplitParamValidity(int classIndex) const;
    std::shared_ptr<spdlog::logger> createDailyLogger(const char *name, const QString &relativeFile);
    std::shared_ptr<spdlog::logger> loggerFor(LogType type) const;
    void setLogger(std::shared_ptr<spdlog::logger> &slot, std::shared_ptr<spdlog::logger> value);
    void finishLoggerSetup();
    void initStrategyChannel(bool &done, std::shared_ptr<spdlog::logger> &slot,
                             const char *loggerName, const QString &folder);

    static WindowManager *mWMInstance;

    QSize referenceSize{1280, 768};

public:
    // The open main windows; a closing window takes itself out.
    MainWindowList<Lanterm> mainWindows;

    // ---- settings members, named after their keys ----
    bool isInsertOrderConfirm = true;
    bool isCancelOrderConfirm = true;
    bool isCalcUsingTPC_SC = true;
    bool isCalcUsingTPC_O = false;
    bool isCalcProfitRateAfterSellOut_SC = false;
    bool isCancelAllBtn_OnlyBS = true;
    // Read by the trader wrappers on whatever thread sends a request.
    std::atomic<bool> isSelfDeal{true};
    std::atomic<bool> isPosQuotaTypeNormal{true};
    bool isSoundTypeTrade = false;
    bool isSoundTypeCancel = false;
    int soundID = 1;
    int soundVolume = 80;
    int HKtype = 2;
    int scaleFactor = 100;
    int EMDtype = 0;
    int DefaultPriceGear_FlashInsert_SC = 0;
    bool isShowEstAmount = true;
    bool isEnableInsertAmount = false;
    int InsertAmountUnitType = 1;
    QMap<int, FlashInsertSplitParam> splitParams;
    int DefaultPriceGear_FlashInsert_O = 0;
    int DefaultVolume_O = 1;
    OptionSplitParam optionSplitLimit{false, 50, 50, 50, 1, 1000};
    OptionSplitParam optionSplitMarket{false, 10, 10, 10, 1, 1000};
    int SH_LimitPrice_Type = 0;
    int SH_MarketPrice_Type = 0;
    int SZ_LimitPrice_Type = 0;
    int SZ_MarketPrice_Type = 0;
    int DefaultPriceGear_ClassicInsert_SC = 0;
    bool ClearAfterOrder_ClassicInsert_SC = false;
    bool RecoverSecIDAfterSwitch_Classic_Insert_SC = true;
    bool Strategy_SOI_isDisplay = false;
    bool Strategy_SOI_isDirectionBuy = true;
    int Strategy_SOI_MaxVolumeRatio = 0;
    int TrigOrd_SOI_MaxVolumeRatio = 0;
    bool CC_isAutoStart = true;
    int CC_adjustpriceType = 1;
    int CC_expupdateType = 1;
    bool SchedOrd_isAutoStart_uigenerate = true;
    bool SchedOrd_isAutoStart_import = true;
    bool SchedOrd_isSendOrder_Expired = false;
    bool SchedOrd_FlowRateControlMode_Enable = false;
    bool SchedOrd_FlowRateControl_Param_FromCounter = true;
    int SchedOrd_FlowRateControl_Param_CustomValue = 5;
    bool Iceberg_isAutoStart = true;
    bool Iceberg_isComplete_AllTraded = true;
    // Read by request logging on platform and worker threads.
    std::atomic<bool> isLogDebugON{false};
    bool isPostAutoUpdate = true;
    // Read by the account stores' request functions on worker threads.
    std::atomic<bool> isDisableTrade{false};
    int overtimeMinutes = 0;
    bool isMultiNodeLoginConfirm = true;
    bool isAutoLoadLastUserID = true;
    bool isNodeManualMode = true;
    bool ISPFilter_ChinaTelecom = true;
    bool ISPFilter_ChinaUnicom = true;
    bool ISPFilter_ChinaMobile = true;
    bool isTestMode = false;

    // ---- last login and address lists ----
    LastLoginInfoField lastLoginInfo;
    // Trading lines by account kind, then by environment; the other lines by
    // line kind (2 level-1, 3 value-added, 4 and 5 enhanced Shanghai and
    // Shenzhen). Both keep the file order.
    QMap<int, QMap<int, QVector<NodeLineInfoField>>> tdNodeLines;
    QMap<int, QVector<NodeLineInfoField>> otherNodeLines;

    // Sound id to (display name, resource path).
    QMap<int, QPair<QString, QString>> mapNotificationSound;

    // ---- notices ----
    QList<QPair<QString, QString>> listAnnouncement; // (title, link), file order
    QVector<AlertInfoField> vecAlertInfo;
    bool bAlertInfoDisplayOnlyOnce = false;
    QString AlertInfoLastDate;
    bool bAlertInfoShownThisRun = false;
    FXRateInfoField fxRateInfo;

    // ---- table column registry (owned by the registry) ----
    QMap<QString, TableHeader *> &tableHeaders;
    QMap<int, bool> &colsConfigLoaded;
    QMap<int, QJsonObject> &colsConfigRoots;

    // ---- shared basket list ----
    QVector<BasketField *> vecBasket;

private:
    std::shared_ptr<spdlog::logger> loggerGeneral;
    std::shared_ptr<spdlog::logger> loggerTWAP;
    std::shared_ptr<spdlog::logger> loggerPOV;
    std::shared_ptr<spdlog::logger> loggerCompCond;
    std::shared_ptr<spdlog::logger> loggerSchedOrd;
    std::shared_ptr<spdlog::logger> loggerGridOrd;
    std::shared_ptr<spdlog::logger> loggerIceberg;
    std::shared_ptr<spdlog::logger> loggerTrigOrd;
    bool endingOnTermination = false;
    // The strategy channels are created once per run.
    bool strategyLogInitDone = false;
    bool compCondLogInitDone = false;
    bool schedOrdLogInitDone = false;
    bool gridOrdLogInitDone = false;
    bool icebergLogInitDone = false;
    bool trigOrdLogInitDone = false;

    loginDlg *_loginDlg = nullptr;
    UserInactivityDetectDlg *_autoLockDlg = nullptr;
    int autoLockUDID = -1;
    LoginSeam *_loginSeam = nullptr;
    QString version = QStringLiteral("v1.2.6");
    QString updateDate = QStringLiteral("20260413");
    QString updateTime = QStringLiteral("00:00:00");
    QString title;
    QString productInfo = QStringLiteral("RVLOA1.1");
    QPoint nextWinPos{0, 0};
    AppLanguage appLanguage = AppLanguage_Chinese;

    QSoundEffect *soundEffect = nullptr;
    QSoundEffect *previewEffect = nullptr;
    SoundPlayer soundPlayer;
    SoundOutputProbe soundOutputProbe;
    int soundOutput = -1;   // not asked yet, 0 none, 1 there
    bool soundCanPlay();
    std::unique_ptr<MsgBoxSeam> defaultSeam;
    MsgBoxSeam *seam = nullptr;
    // Boxes open now (each runs a nested loop), and the information boxes
    // asked for meanwhile, shown in turn once the last one closes.
    int openBoxes = 0;
    QVector<std::function<void()>> waitingBoxes;
    void showWaitingBoxes();
};

// Whether the program has begun to quit: late callbacks and timers then
// leave the store alone.
inline bool closing()
{
    return WindowManager::quitting();
}

} // namespace LOZ_SC_Space

// Written once by the program right after WindowManager::instance().
LANCORE_EXPORT extern LOZ_SC_Space::WindowManager *gWM;
// Whether the updater runs after the program exits.
LANCORE_EXPORT extern bool gIsPostAutoUpdate;
