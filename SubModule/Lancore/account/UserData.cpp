#include "account/UserData.h"

#include "shell/SafePath.h"
#include "shell/WindowManager.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>

namespace LOZ_SC_Space {

int UserData::globaluserdataID = 0;

UserData::UserData(ApiType type) : QObject(nullptr), eApiType(type)
{
    nUserDataID = ++globaluserdataID;
}

int UserData::generateID()
{
    return ++globaluserdataID;
}

UserData::~UserData()
{
    qDebug() << "~UserData() begin";
    qDebug() << "~UserData() end";
}

QString UserData::programFolder()
{
    return QDir::cleanPath(WindowManager::programDirectory());
}

QString UserData::ParseApiTypeName(int apiType)
{
    switch (apiType) {
    case ApiType_Stock: return QStringLiteral("stock");
    case ApiType_Credit: return QStringLiteral("credit");
    case ApiType_SOption: return QStringLiteral("option");
    default: return QString();
    }
}

void UserData::initPostConstructor() {}

void UserData::setDorvaneAddress(const QString &host, int port)
{
    strDorvaneIP = host;
    nDorvanePort = port;
}

int UserData::GetNextReqID() { return nReqID.fetch_add(1) + 1; }
int UserData::GetCurReqID() const { return nReqID.load(); }
void UserData::resetReqID() { nReqID.exchange(0); }
int UserData::GetNextOrderRef() { return nOrderRef.fetch_add(1) + 1; }
void UserData::resetOrderRef() { nOrderRef.exchange(0); }
int UserData::GetNextStgyLocalOrderID() { return nStgyLocalOrderID.fetch_add(1) + 1; }
void UserData::resetStgyLocalOrderID() { nStgyLocalOrderID.exchange(0); }
int UserData::GetNextStgyLocalTradeID() { return nStgyLocalTradeID.fetch_add(1) + 1; }
void UserData::resetStgyLocalTradeID() { nStgyLocalTradeID.exchange(0); }

unsigned int UserData::GetNextDorvaneReqID()
{
    if (static_cast<unsigned int>(nDorvaneReqID.load()) > static_cast<unsigned int>(INT_MAX))
        nDorvaneReqID.exchange(0);
    // Atomic increments wrap; the arithmetic stays unsigned to avoid signed overflow.
    return static_cast<unsigned int>(nDorvaneReqID.fetch_add(1)) + 1u;
}

void UserData::SetServiceStgy(int kind, ServiceStrategyBase *service)
{
    mpServiceStgy[kind] = service;
}

ServiceStrategyBase *UserData::GetServiceStgy(int kind) const
{
    return mpServiceStgy.value(kind, nullptr);
}

QString UserData::kindDataDir(const QString &firstLevel)
{
    const QString path = programFolder() + QStringLiteral("/data/") + firstLevel + QLatin1Char('/')
                         + ParseApiTypeName(eApiType);
    QDir().mkpath(path);
    return path;
}

QString UserData::accountFolderName() const
{
    // The ids come from the login and the address list; only plain names
    // may become a folder.
    if (!isSafePathElement(strLoginUserID) || !isSafePathElement(nodeTD.NodeID))
        return QString();
    return strLoginUserID + QLatin1Char('_') + nodeTD.NodeID;
}

QString UserData::getBasketFilePath()
{
    const QString dir = programFolder() + QStringLiteral("/data/basket");
    QDir().mkpath(dir);
    return dir + QStringLiteral("/basketlist.csv");
}

QString UserData::getConfigFilePath()
{
    return kindDataDir(QStringLiteral("config")) + QStringLiteral("/config.ini");
}

QString UserData::getSecInfoDirPath() { return kindDataDir(QStringLiteral("secinfo")); }
QString UserData::getSecInfoDatFilePath() { return getSecInfoDirPath() + QStringLiteral("/MySecInfo.dat"); }
QString UserData::getSecInfoTxtFilePath() { return getSecInfoDirPath() + QStringLiteral("/MySecInfo.txt"); }
QString UserData::getBrokerCreditSecurityDatFilePath()
{
    return getSecInfoDirPath() + QStringLiteral("/MyBrokerCreditSecurity.dat");
}
QString UserData::getStgyDirPath() { return kindDataDir(QStringLiteral("strategy")); }
QString UserData::getStgyTwapFilePath() { return getStgyDirPath() + QStringLiteral("/PaceEngine.csv"); }
QString UserData::getStgyPovFilePath() { return getStgyDirPath() + QStringLiteral("/QuotaEngine.csv"); }

QString UserData::getLayoutDirectory()
{
    const QString account = accountFolderName();
    const QString kind = ParseApiTypeName(eApiType);
    if (account.isEmpty() || kind.isEmpty()) {
        qDebug().noquote() << QStringLiteral("WinLayout.json所在文件夹目录创建失败：%1")
                                  .arg(QStringLiteral("data/layout/%1/%2").arg(kind, account));
        return QString();
    }
    // Both parts are plain names, so the folder stays below data/layout.
    const QString path = programFolder() + QStringLiteral("/data/layout/%1/%2").arg(kind, account);
    if (!QDir().mkpath(path))
        qDebug().noquote() << QStringLiteral("WinLayout.json所在文件夹目录创建失败：%1").arg(path);
    return path;
}

QString UserData::getSubWinJsonFilePath()
{
    const QString dir = getLayoutDirectory();
    return dir.isEmpty() ? QString() : dir + QStringLiteral("/WinLayout.json");
}

QString UserData::getTableHeaderDirectory()
{
    const QString path =
        QDir::cleanPath(QDir(programFolder()).filePath(QStringLiteral("data/layout/%1").arg(ParseApiTypeName(eApiType))));
    if (!QDir().mkpath(path))
        qDebug().noquote() << QStringLiteral("TableHeader.json所在文件夹目录创建失败：%1").arg(path);
    return path;
}

QString UserData::getTableHeaderFilePath()
{
    return getTableHeaderDirectory() + QStringLiteral("/TableHeader.json");
}

QString UserData::getAddrSpeedTestExeDir()
{
    return programFolder() + QStringLiteral("/data/addr");
}

void UserData::PreProcessLayoutFolder()
{
    const QString kindPath =
        QDir(programFolder()).filePath(QStringLiteral("data/layout/%1").arg(ParseApiTypeName(eApiType)));
    if (!QFileInfo::exists(kindPath))
        return;
    const QString dir = getLayoutDirectory();
    if (dir.isEmpty())
        return;
    const QString target = dir + QStringLiteral("/WinLayout.json");
    const QFileInfo targetInfo(target);
    if (targetInfo.exists() && targetInfo.isFile())
        return;
    const QString source = kindPath + QStringLiteral("/WinLayout.json");
    const QFileInfo sourceInfo(source);
    if (sourceInfo.exists() && sourceInfo.isFile())
        QFile::copy(source, target);
}

} // namespace LOZ_SC_Space
