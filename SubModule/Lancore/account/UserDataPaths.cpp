// The account's data folders and file paths. Every getter returns an
// absolute path under the program folder and creates the folders it names.

#include "account/UserData.h"

#include "shell/ProgramFile.h"
#include "shell/SafePath.h"
#include "shell/WindowManager.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>


namespace LOZ_SC_Space {

QString UserData::programFolder()
{
    return QDir::cleanPath(WindowManager::programDirectory());
}

QString UserData::kindDataDir(const QString &firstLevel)
{
    const QString path = programFolder() + QStringLiteral("/data/") + firstLevel + QLatin1Char('/')
                         + ParseApiTypeName(eApiType);
    makeProgramFolder(path);
    return path;
}

namespace {

// The folder of an account below dir: the new name, unless only the name an
// earlier rule gave (oldName, empty when that rule gave none) is there.
// Whatever stands at a name counts, a link too: the file layer judges it.
QString accountFolderIn(const QString &dir, const QString &name, const QString &oldName)
{
    const QString path = dir + QLatin1Char('/') + name;
    if (oldName.isEmpty() || oldName == name || programPathTaken(path))
        return path;
    const QString old = dir + QLatin1Char('/') + oldName;
    return programPathTaken(old) ? old : path;
}

} // namespace

QString UserData::accountFolderName() const
{
    // The ids come from the login and the address list; a name that could
    // leave the data folder or break a file name makes no folder.
    return accountFolderNameOf(strLoginUserID, nodeTD.NodeID);
}

QString UserData::getBasketFilePath()
{
    const QString dir = programFolder() + QStringLiteral("/data/basket");
    makeProgramFolder(dir);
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

QString UserData::getStgyAccountDirPath()
{
    const QString name = isSafeFolderName(strLoginUserID) ? encodedFolderPart(strLoginUserID) : QString();
    if (ParseApiTypeName(eApiType).isEmpty() || name.isEmpty())
        return QString();
    // The folder of an id named as it is, from before ids were encoded.
    const QString path = accountFolderIn(getStgyDirPath(), name,
                                         isSafePathElement(strLoginUserID) ? strLoginUserID : QString());
    makeProgramFolder(path);
    return path;
}

QString UserData::getStgyTwapFilePath()
{
    const QString dir = getStgyAccountDirPath();
    return dir.isEmpty() ? QString() : dir + QStringLiteral("/PaceEngine.csv");
}

QString UserData::getStgyPovFilePath()
{
    const QString dir = getStgyAccountDirPath();
    return dir.isEmpty() ? QString() : dir + QStringLiteral("/QuotaEngine.csv");
}

QString UserData::getStgyTemplateFilePath(const QString &name)
{
    const QString dir = getStgyAccountDirPath();
    if (dir.isEmpty() || !isSafePathElement(name))
        return QString();
    const QString path = dir + QLatin1Char('/') + name;
    if (programPathTaken(path))
        return path;
    QByteArray bytes;
    QString why;
    if (readProgramFile(getStgyDirPath() + QLatin1Char('/') + name, kMaxTemplateFileBytes, &bytes, &why)
            == ProgramFileRead::Read
        && !writeProgramFile(path, bytes, &why))
        qDebug().noquote() << QStringLiteral("%1复制失败：%2（%3）").arg(name, path, why);
    return path;
}

QString UserData::getLayoutDirectory()
{
    const QString account = accountFolderName();
    const QString kind = ParseApiTypeName(eApiType);
    if (account.isEmpty() || kind.isEmpty()) {
        qDebug().noquote() << QStringLiteral("WinLayout.json所在文件夹目录创建失败：%1")
                                  .arg(QStringLiteral("data/layout/%1/%2").arg(kind, account));
        return QString();
    }
    // Both parts are plain names, so the folder stays below data/layout. A
    // folder named by the ids as they are is from before they were encoded,
    // found only where that name cannot be another account's.
    const QString path = accountFolderIn(programFolder() + QStringLiteral("/data/layout/") + kind, account,
                                         olderAccountFolderNameOf(strLoginUserID, nodeTD.NodeID));
    QString why;
    if (!makeProgramFolder(path, &why))
        qDebug().noquote() << QStringLiteral("WinLayout.json所在文件夹目录创建失败：%1（%2）").arg(path, why);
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
    QString why;
    if (!makeProgramFolder(path, &why))
        qDebug().noquote() << QStringLiteral("TableHeader.json所在文件夹目录创建失败：%1（%2）").arg(path, why);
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
    // Whatever stands there (a link, a FIFO, a damaged file) is the layout
    // loader's to judge and keep for inspection, never replaced here.
    if (programPathTaken(target))
        return;
    // The template too is read only as a regular file of a layout's size,
    // and the copy made only as a regular file of the program folder.
    QByteArray bytes;
    QString why;
    if (readProgramFile(shippedLayoutPath(ParseApiTypeName(eApiType)), kMaxLayoutFileBytes, &bytes, &why) != ProgramFileRead::Read)
        return;
    if (!writeProgramFile(target, bytes, &why))
        qDebug().noquote() << QStringLiteral("WinLayout.json模板复制失败：%1（%2）").arg(target, why);
}

bool UserData::hasValidAccountFolder() const
{
    return !accountFolderName().isEmpty();
}

} // namespace LOZ_SC_Space
