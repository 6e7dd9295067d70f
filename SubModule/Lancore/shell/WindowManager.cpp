#include "shell/WindowManager.h"

#include "common/Util.h"
#include "shell/SafePath.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QSet>
#include <QSoundEffect>
#include <QWidget>

#include <climits>

LOZ_SC_Space::WindowManager *gWM = nullptr;
bool gIsPostAutoUpdate = true;

namespace LOZ_SC_Space {

WindowManager *WindowManager::mWMInstance = nullptr;

namespace {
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

void WindowManager::deleteInstance()
{
    if (mWMInstance) {
        delete mWMInstance;
        mWMInstance = nullptr;
    }
}

WindowManager::WindowManager()
    : QObject(nullptr)
{
    title = QStringLiteral("岚鸥舟_") + version;
}

WindowManager::~WindowManager()
{
    qDebug() << "~WindowManager()";
    if (soundEffect) {
        soundEffect->stop();
        soundEffect->deleteLater();
        soundEffect = nullptr;
    }
    if (previewEffect) {
        previewEffect->stop();
        previewEffect->deleteLater();
        previewEffect = nullptr;
    }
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
QString WindowManager::getProductInfo() const { return productInfo; }
std::string WindowManager::getHDSerial() const { return hdSerial; }

void WindowManager::updateInvestorIDList()
{
    emit signalUpdateInvestorIDList();
}

void WindowManager::updateOTsec()
{
    // Re-reads the idle limit of the auto-lock once that dialog exists.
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

// The per-kind main windows are built with the main-window frame; until then
// no window can be created, so the registry stays empty.
Lanterm *WindowManager::createMainwindow(ApiType, int, bool)
{
    return nullptr;
}

void WindowManager::initMainWindow(ApiType type, int udid, bool isMain)
{
    Lanterm *win = createMainwindow(type, udid, isMain);
    if (!win)
        return;
}

void WindowManager::addMainwindow(Lanterm *win)
{
    if (!win)
        return;
}

Lanterm *WindowManager::getCurrentMainWindow() const
{
    return mainWindows.first();
}

QVector<Lanterm *> WindowManager::getVecMainWindowsByUDID(int) const
{
    return {};
}

bool WindowManager::CheckIsExistsTaskWid(int, Subwin_Type) const
{
    return false;
}

void WindowManager::HideAllMainWindow()
{
    const QWidgetList tops = QApplication::topLevelWidgets();
    qDebug() << "listWin.size() = " << tops.size();
    for (QWidget *w : tops) {
        if (w->isModal()) {
            qDebug() << "win name:" << w->objectName();
            w->hide();
        }
    }
}

void WindowManager::ShowAllMainWindow()
{
    const QWidgetList tops = QApplication::topLevelWidgets();
    qDebug() << "listWin.size() = " << tops.size();
    for (QWidget *w : tops) {
        if (w->isModal()) {
            qDebug() << "win name:" << w->objectName();
            if (w->objectName() != QLatin1String("UserInactivityDetectDlgWindow"))
                w->show();
        }
    }
}

// ---- login and auto-lock dialogs ----
// The dialogs come with the login subsystem; these are the points where the
// singleton creates, hands out and deletes them.

void WindowManager::initLoginDlg(ApiType, bool)
{
}

loginDlg *WindowManager::getLoginDlg() const
{
    return _loginDlg;
}

void WindowManager::deleteLoginDlg()
{
    qDebug() << "deleteLoginDlg() _loginDlg = " << static_cast<void *>(_loginDlg);
    _loginDlg = nullptr;
}

void WindowManager::initAutoLock(int)
{
}

// ---- other services ----

int WindowManager::getNextBasketID() const
{
    QSet<int> used;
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
    const QDir program(programDirectory());
    const QString dataDir = program.filePath(QStringLiteral("data"));
    // The name is built from the user id and node id the user or the address
    // list gave; it must stay one plain folder below the data folder.
    const QString path = program.filePath(QStringLiteral("data/.flow/%1/%2").arg(kind, name));
    if (!isSafePathElement(name) || !isPathInside(path, dataDir)) {
        const QString msg = QStringLiteral(".flow文件夹名称无效：%1").arg(name);
        qDebug() << msg;
        LogDetail(msg);
        return std::string();
    }
    if (!QDir().mkpath(path))
        qDebug() << QStringLiteral(".flow文件所在的目录创建失败：%1").arg(path);
    return Util::QStr2str(path);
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

} // namespace LOZ_SC_Space
