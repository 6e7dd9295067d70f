#include "shell/WindowManager.h"

#include "account/BasketField.h"
#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/Util.h"
#include "shell/DeskLoader.h"
#include "shell/LoginSeam.h"
#include "shell/MainWindowKinds.h"
#include "shell/ProgramFile.h"
#include "shell/ProgramIni.h"
#include "shell/SafePath.h"
#include "shell/TableColumnRegistry.h"
#include "shell/TerminalIdentity.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QSoundEffect>
#include <QTimer>
#include <QWidget>

#include <climits>

LOZ_SC_Space::WindowManager *gWM = nullptr;
bool gIsPostAutoUpdate = true;

namespace LOZ_SC_Space {

WindowManager *WindowManager::mWMInstance = nullptr;

namespace {

// The instance's quit flag, kept outside it: workers and platform callbacks
// ask for it while the GUI thread may be deleting the instance.
std::atomic<bool> readyToQuit{false};

QString &programDirOverride()
{
    static QString dir;
    return dir;
}
} // namespace

WindowManager *WindowManager::instance()
{
    if (!mWMInstance)
        mWMInstance = new WindowManager();
    return mWMInstance;
}

bool WindowManager::exists()
{
    return mWMInstance != nullptr;
}

void WindowManager::deleteInstance()
{
    if (mWMInstance) {
        delete mWMInstance;
        mWMInstance = nullptr;
        // As a new instance would say.
        readyToQuit.store(false);
    }
}

WindowManager::WindowManager()
    : QObject(nullptr),
      deskLoader(std::make_unique<DeskLoader>()),
      identity(std::make_unique<TerminalIdentity>()),
      columnRegistry(std::make_unique<TableColumnRegistry>()),
      tableHeaders(columnRegistry->tableHeaders()),
      colsConfigLoaded(columnRegistry->colsConfigLoaded()),
      colsConfigRoots(columnRegistry->colsConfigRoots())
{
    title = QStringLiteral("岚鸥舟_") + version;
    auto folder = []() { return programDirectory(); };
    auto logInfo = [this](const QString &line) { LogDetail(line, LogLevel::info); };
    deskLoader->setProgramFolderFn(folder);
    deskLoader->setLogFn(logInfo);
    identity->setProgramFolderFn(folder);
    identity->setLogFn(logInfo);
    columnRegistry->setLogFn([this](const QString &line) { LogDetail(line, LogLevel::warn); });
    columnRegistry->setFaultFn([](TableColumnRegistry::FileFault kind, const QString &path, const QString &why) {
        const QString name = QStringLiteral("列配置文件");
        switch (kind) {
        case TableColumnRegistry::FileFault::Unread:
            tellProgramFileUnread(path, name, why, QStringLiteral("本次使用默认的列设置，也不覆盖该文件"));
            break;
        case TableColumnRegistry::FileFault::UnreadAtSave:
            tellProgramFileUnread(path, name, why, QStringLiteral("未覆盖该文件，本次的列设置未保存"));
            break;
        case TableColumnRegistry::FileFault::Unsaved:
            tellProgramFileUnsaved(path, name, why);
            break;
        }
    });
}

WindowManager::~WindowManager()
{
    qDebug() << "~WindowManager()";
    if (_autoLockDlg && _loginSeam)
        _loginSeam->destroyAutoLock(_autoLockDlg);
    _autoLockDlg = nullptr;
    // Deleted now, not later: the event loop has usually ended, and a sound
    // left alive meets the audio service's teardown at process exit.
    for (QSoundEffect **effect : {&soundEffect, &previewEffect}) {
        if (*effect) {
            (*effect)->stop();
            delete *effect;
            *effect = nullptr;
        }
    }
    // The baskets belong to the process's one list.
    qDeleteAll(vecBasket);
    vecBasket.clear();
}

QString WindowManager::programDirectory()
{
    const QString &o = programDirOverride();
    return o.isEmpty() ? QCoreApplication::applicationDirPath() : o;
}

void WindowManager::setProgramDirectory(const QString &dir)
{
    programDirOverride() = dir;
}

// ---- flags and texts ----

bool WindowManager::getReadyToQuit() const
{
    return readyToQuit.load();
}

void WindowManager::setReadyToQuit(bool value)
{
    readyToQuit.exchange(value);
}

bool WindowManager::quitting()
{
    return readyToQuit.load();
}

void WindowManager::endOnTermination()
{
    if (endingOnTermination)
        return;
    endingOnTermination = true;
    LogDetail(QStringLiteral("收到结束请求，程序保存后退出"), LogLevel::warn);
    // A dialog's own loop returns only once the dialog is gone: each pass
    // cancels the top one (also one opened later, nobody is there to answer
    // it), and the quit is asked for once none is left.
    auto *pass = new QTimer(this);
    pass->setInterval(20);
    auto asked = std::make_shared<bool>(false);
    connect(pass, &QTimer::timeout, this, [this, asked] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else if (!modal->close())
                modal->hide();
            return;
        }
        const QVector<Lanterm *> windows = mainWindows.all();
        if (*asked || windows.isEmpty() || !windows.first())
            return;
        // The first window's quit closes the others.
        *asked = true;
        QMetaObject::invokeMethod(windows.first(), "slot_action_quitapp", Qt::QueuedConnection);
    });
    pass->start();
}

bool WindowManager::getDetailedLog() const
{
    return isLogDebugON.load();
}

void WindowManager::setDetailedLog(bool value)
{
    isLogDebugON.store(value);
}

AppLanguage WindowManager::getAppLanguage() const
{
    return appLanguage;
}

void WindowManager::setAppLanguage(AppLanguage lang)
{
    appLanguage = lang;
}

void WindowManager::updateLanguage(AppLanguage lang)
{
    if (lang == appLanguage)
        return;
    appLanguage = lang;
    emit signalUpdateLanguage();
}

QString WindowManager::getVersion() const { return version; }
QString WindowManager::getUpdateDate() const { return updateDate; }
QString WindowManager::getUpdateTime() const { return updateTime; }
QString WindowManager::getTitle() const { return title; }

QString WindowManager::windowTitleFor(const QString &ownTitle) const
{
    return ownTitle.isEmpty() ? title : ownTitle + QStringLiteral(" - ") + title;
}
QString WindowManager::getProductInfo() const { return productInfo; }
std::string WindowManager::getHDSerial() const { return identity->getHDSerial(); }
QString WindowManager::getDynamicPassword() { return identity->GetDecodedDP(); }

void WindowManager::updateInvestorIDList()
{
    emit signalUpdateInvestorIDList();
}

void WindowManager::updateOTsec()
{
    if (_autoLockDlg && _loginSeam)
        _loginSeam->resetIdleLimit(_autoLockDlg);
}

// ---- main windows ----

QPoint WindowManager::getNextWinPos()
{
    const int w = referenceSize.width();
    const int h = referenceSize.height();
    if (nextWinPos.x() < 0.7 * w && nextWinPos.y() < 0.3 * h)
        nextWinPos += QPoint(28, 28);
    else
        nextWinPos = QPoint(28, 28);
    return nextWinPos;
}

Lanterm *WindowManager::getFirstMainWindow() const
{
    return mainWindows.first();
}

Lanterm *WindowManager::createMainwindow(ApiType type, int udid, bool isMain)
{
    switch (type) {
    case ApiType_Stock: return new LO_Stock_Mainwindow(udid, isMain, nullptr);
    case ApiType_Credit: return new LO_Credit_Mainwindow(udid, isMain, nullptr);
    case ApiType_SOption: return new LO_StockOption_Mainwindow(udid, isMain, nullptr);
    default: return nullptr;
    }
}

void WindowManager::initMainWindow(ApiType type, int udid, bool isMain)
{
    Lanterm *win = createMainwindow(type, udid, isMain);
    if (!win)
        return;
    win->show();
    win->initWin(true);
    addMainwindow(win);
}

void WindowManager::addMainwindow(Lanterm *win)
{
    mainWindows.add(win);
}

Lanterm *WindowManager::getCurrentMainWindow() const
{
    return mainWindows.current();
}

QVector<Lanterm *> WindowManager::getVecMainWindowsByUDID(int udid) const
{
    return mainWindows.byAccount(udid);
}

bool WindowManager::CheckIsExistsTaskWid(int udid, Subwin_Type type) const
{
    return mainWindows.hasTaskWindow(udid, type);
}

namespace {
// The lock screen hides and restores the modal windows around it.
template <class Fn>
void forEachModalTopLevel(Fn fn)
{
    const QWidgetList tops = QApplication::topLevelWidgets();
    qDebug() << "listWin.size() = " << tops.size();
    for (QWidget *w : tops) {
        if (w->isModal()) {
            qDebug() << "win name:" << w->objectName();
            fn(w);
        }
    }
}
} // namespace

void WindowManager::HideAllMainWindow()
{
    forEachModalTopLevel([](QWidget *w) { w->hide(); });
    for (Lanterm *w : mainWindows.all())
        w->hide();
}

void WindowManager::ShowAllMainWindow()
{
    for (Lanterm *w : mainWindows.all())
        w->show();
    forEachModalTopLevel([](QWidget *w) {
        if (w->objectName() != QLatin1String("UserInactivityDetectDlgWindow"))
            w->show();
    });
}

// ---- login and auto-lock dialogs ----
// The dialogs belong to the login subsystem, which hands them over through
// its LoginSeam.

LoginSeam::~LoginSeam() = default;

void WindowManager::setLoginSeam(LoginSeam *newSeam)
{
    if (newSeam == _loginSeam)
        return;
    // Dialogs go back to the seam that made them.
    if (_loginSeam) {
        if (_loginDlg)
            _loginSeam->destroyLoginDlg(_loginDlg);
        if (_autoLockDlg)
            _loginSeam->destroyAutoLock(_autoLockDlg);
    }
    _loginDlg = nullptr;
    _autoLockDlg = nullptr;
    autoLockUDID = -1;
    _loginSeam = newSeam;
}

void WindowManager::initLoginDlg(ApiType type, bool isAddAccount)
{
    if (_loginSeam)
        _loginDlg = _loginSeam->createLoginDlg(type, isAddAccount);
}

loginDlg *WindowManager::getLoginDlg() const
{
    return _loginDlg;
}

void WindowManager::deleteLoginDlg()
{
    qDebug() << "deleteLoginDlg() _loginDlg = " << static_cast<void *>(_loginDlg);
    if (_loginDlg && _loginSeam)
        _loginSeam->destroyLoginDlg(_loginDlg);
    _loginDlg = nullptr;
}

void WindowManager::initAutoLock(int udid)
{
    if (_autoLockDlg || !_loginSeam)
        return;
    _autoLockDlg = _loginSeam->createAutoLock(udid);
    if (!_autoLockDlg)
        return;
    autoLockUDID = udid;
    _loginSeam->resetIdleLimit(_autoLockDlg);
}

void WindowManager::moveAutoLockFrom(int udid)
{
    if (!_autoLockDlg || autoLockUDID != udid)
        return;
    if (_loginSeam)
        _loginSeam->destroyAutoLock(_autoLockDlg);
    _autoLockDlg = nullptr;
    autoLockUDID = -1;
    for (UserData *ud : UserDataManager::instance()->vecUserData) {
        if (ud && ud->getUserDataID() != udid) {
            initAutoLock(ud->getUserDataID());
            return;
        }
    }
}

// ---- other services ----

int WindowManager::getNextBasketID() const
{
    QSet<int> used;
    used.reserve(vecBasket.size());
    for (const BasketField *basket : vecBasket)
        if (basket)
            used.insert(basket->BasketID);
    return firstFreeBasketID(used);
}

int WindowManager::firstFreeBasketID(const QSet<int> &used)
{
    for (int id = 2;; ++id) {
        if (!used.contains(id))
            return id;
        if (id == INT_MAX)
            return -1;
    }
}

std::string WindowManager::getFlowDirectory(ApiType type, const QString &name)
{
    QString kind;
    switch (type) {
    case ApiType_Stock: kind = QStringLiteral("stock"); break;
    case ApiType_Credit: kind = QStringLiteral("credit"); break;
    case ApiType_SOption: kind = QStringLiteral("option"); break;
    default: break;
    }
    // The name is built from the user id and node id the user or the address
    // list gave; it must stay one plain folder below the data folder.
    const QString path = QDir(programDirectory()).filePath(QStringLiteral("data/.flow/%1/%2").arg(kind, name));
    if (!isSafeFolderName(name)) {
        const QString msg = QStringLiteral(".flow文件夹名称无效：%1").arg(name);
        qDebug() << msg;
        LogDetail(msg);
        return std::string();
    }
    // A path that was not made is no flow folder: the caller gets none. It
    // is made inside the program folder only, never through a folder link.
    QString why;
    if (!makeProgramFolder(path, &why)) {
        const QString msg = QStringLiteral(".flow文件所在的目录创建失败：%1（%2）").arg(path, why);
        qDebug() << msg;
        LogDetail(msg, LogLevel::warn);
        return std::string();
    }
    // The platform opens the folder by the file system's own encoding.
    return QFile::encodeName(path).toStdString();
}

bool WindowManager::JudgeIsDisableTrade(QWidget *parent)
{
    if (!isDisableTrade.load())
        return false;
    popupMsgBoxInfo(parent, QStringLiteral("提示"),
                    QStringLiteral("当前为监控版，禁止交易权限\n(可在通用设置中修改)"), QString(),
                    QMessageBox::Information);
    return true;
}

bool WindowManager::JudgeIsDisableTrade() const
{
    return isDisableTrade.load();
}

// ---- desk loading ----

ISubModuleWid *WindowManager::createSubModuleWid(const QString &moduleName, const QString &factoryName, int udid,
                                                 Subwin_Type type, QWidget *parent)
{
    return deskLoader->createSubModuleWid(moduleName, factoryName, udid, type, parent);
}

ISubModuleDlg *WindowManager::createSubModuleDlg(const QString &moduleName, const QString &factoryName, int udid,
                                                 Subwin_Type type, QWidget *parent)
{
    return deskLoader->createSubModuleDlg(moduleName, factoryName, udid, type, parent);
}

bool WindowManager::isSubModuleDllExists(const QString &moduleName) const
{
    return deskLoader->isSubModuleDllExists(moduleName);
}

void WindowManager::setMyDllDirectory(const QString &subPath)
{
    deskLoader->setMyDllDirectory(subPath);
}

void WindowManager::setMyDllDirectorySubModule()
{
    deskLoader->setMyDllDirectorySubModule();
}

void WindowManager::restoreMyDllDirectory()
{
    deskLoader->restoreMyDllDirectory();
}

QString WindowManager::engineLibraryPath(const QString &name) const
{
    return deskLoader->engineLibraryPath(name);
}

ISubModuleDlg *WindowManager::createAddStrategyWid(int udid, Subwin_Type type, QWidget *parent)
{
    return deskLoader->createAddStrategyWid(udid, type, parent);
}

ISubModuleDlg *WindowManager::createStrategyAdditionalOrderWid(int udid, Subwin_Type type, QWidget *parent)
{
    return deskLoader->createStrategyAdditionalOrderWid(udid, type, parent);
}

ISubModuleWid *WindowManager::createStrategyMainWid(int udid, Subwin_Type type, QWidget *parent)
{
    return deskLoader->createStrategyMainWid(udid, type, parent);
}

ISubModuleDlg *WindowManager::createStrategySettingWid(int udid, Subwin_Type type, QWidget *parent)
{
    return deskLoader->createStrategySettingWid(udid, type, parent);
}

ISubModuleDlg *WindowManager::createGridOrderAddTaskWid(int udid, Subwin_Type type, QWidget *parent)
{
    return deskLoader->createGridOrderAddTaskWid(udid, type, parent);
}

ISubModuleDlg *WindowManager::createGridOrderSettingWid(int udid, Subwin_Type type, QWidget *parent)
{
    return deskLoader->createGridOrderSettingWid(udid, type, parent);
}

ISubModuleWid *WindowManager::createGridOrderWid(int udid, Subwin_Type type, QWidget *parent)
{
    return deskLoader->createGridOrderWid(udid, type, parent);
}

ISubModuleDlg *WindowManager::createSOModifySubTaskParamWid(int udid, Subwin_Type type, QWidget *parent)
{
    return deskLoader->createSOModifySubTaskParamWid(udid, type, parent);
}

ISubModuleWid *WindowManager::createScheduledOrderWid(int udid, Subwin_Type type, QWidget *parent)
{
    return deskLoader->createScheduledOrderWid(udid, type, parent);
}

ISubModuleDlg *WindowManager::createCCModifyIndexParamWid(int udid, Subwin_Type type, QWidget *parent)
{
    return deskLoader->createCCModifyIndexParamWid(udid, type, parent);
}

ISubModuleWid *WindowManager::createCompoundConditionWid(int udid, Subwin_Type type, QWidget *parent)
{
    return deskLoader->createCompoundConditionWid(udid, type, parent);
}

ISubModuleDlg *WindowManager::createTrigOrdParamSettingWid(int udid, Subwin_Type type, QWidget *parent)
{
    return deskLoader->createTrigOrdParamSettingWid(udid, type, parent);
}

ISubModuleWid *WindowManager::createTriggerOrderWid(int udid, Subwin_Type type, QWidget *parent)
{
    return deskLoader->createTriggerOrderWid(udid, type, parent);
}

ISubModuleWid *WindowManager::createBuySellWid(int udid, Subwin_Type type, QWidget *parent)
{
    return deskLoader->createBuySellWid(udid, type, parent);
}

ISubModuleDlg *WindowManager::createIcebergParamSettingWid(int udid, Subwin_Type type, QWidget *parent)
{
    return deskLoader->createIcebergParamSettingWid(udid, type, parent);
}

ISubModuleWid *WindowManager::createIcebergWid(int udid, Subwin_Type type, QWidget *parent)
{
    return deskLoader->createIcebergWid(udid, type, parent);
}

ISubModuleWid *WindowManager::createInsertWid(int udid, Subwin_Type type, QWidget *parent)
{
    return deskLoader->createInsertWid(udid, type, parent);
}

ISubModuleWid *WindowManager::createHistoryRecordWid(int udid, Subwin_Type type, QWidget *parent)
{
    return deskLoader->createHistoryRecordWid(udid, type, parent);
}

ISubModuleWid *WindowManager::createBasketOrderInsertWid(int udid, Subwin_Type type, QWidget *parent)
{
    return deskLoader->createBasketOrderInsertWid(udid, type, parent);
}

ISubModuleWid *WindowManager::createSingleOrderInsertWid(int udid, Subwin_Type type, QWidget *parent)
{
    return deskLoader->createSingleOrderInsertWid(udid, type, parent);
}

ISubModuleWid *WindowManager::createPurchaseRedeemWid(int udid, Subwin_Type type, QWidget *parent)
{
    return deskLoader->createPurchaseRedeemWid(udid, type, parent);
}

ISubModuleWid *WindowManager::createOrderWid(int udid, Subwin_Type type, QWidget *parent)
{
    return deskLoader->createOrderWid(udid, type, parent);
}

ISubModuleWid *WindowManager::createPositionWid(int udid, Subwin_Type type, QWidget *parent)
{
    return deskLoader->createPositionWid(udid, type, parent);
}

ISubModuleWid *WindowManager::createTradeWid(int udid, Subwin_Type type, QWidget *parent)
{
    return deskLoader->createTradeWid(udid, type, parent);
}

ISubModuleWid *WindowManager::createTransferFundWid(int udid, Subwin_Type type, QWidget *parent)
{
    return deskLoader->createTransferFundWid(udid, type, parent);
}

ISubModuleWid *WindowManager::createIntegratedInfoWid(int udid, Subwin_Type type, QWidget *parent)
{
    return deskLoader->createIntegratedInfoWid(udid, type, parent);
}

ISubModuleWid *WindowManager::createOrderActionWid(int udid, Subwin_Type type, QWidget *parent)
{
    return deskLoader->createOrderActionWid(udid, type, parent);
}

// ---- table columns ----

bool WindowManager::initTableHeader(const QString &tableId, TableHeader *header)
{
    return columnRegistry->initTableHeader(tableId, header);
}

QJsonObject WindowManager::getListColsConfigRootObj(ApiType type, const QString &filePath)
{
    return columnRegistry->getListColsConfigRootObj(type, filePath);
}

bool WindowManager::LoadColsFromJson(ApiType type, const QString &filePath)
{
    return columnRegistry->LoadColsFromJson(type, filePath);
}

void WindowManager::keepColumns(ApiType type, const QString &tableId, const QList<ColProperty> &columns)
{
    columnRegistry->keepColumns(type, tableId, columns);
}

void WindowManager::saveColsToJson(ApiType type, const QString &filePath)
{
    columnRegistry->saveColsToJson(type, filePath);
}

// ---- terminal identity ----

bool WindowManager::detectHDSNInfo1() { return identity->detectHDSNInfo1(); }
bool WindowManager::detectCDiskInfo() { return identity->detectCDiskInfo(); }
bool WindowManager::detectHDSNInfo2WithAdminRights() { return identity->detectHDSNInfo2WithAdminRights(); }
void WindowManager::resetHDSerial() { identity->resetHDSerial(); }
QString WindowManager::GetDecodedDP() { return identity->GetDecodedDP(); }

bool WindowManager::GetDmLOZdat()
{
    const QString key = openSettingSystemIni()->value(QStringLiteral("SS_General/CredentialKeyText")).toString();
    identity->setCredentialKeyText(key);
    return identity->GetDmLOZdat();
}

void WindowManager::QxEncrypt_8(char *buffer, int length, const QString &keyText)
{
    TerminalIdentity::QxEncrypt_8(buffer, length, keyText);
}

QString WindowManager::QxGenKey(const QString &text)
{
    return TerminalIdentity::QxGenKey(text);
}

} // namespace LOZ_SC_Space
