#include "shell/DeskLoader.h"

#include "common/SubModuleFileNames.h"
#include "common/Util.h"
#include "shell/ISubModuleDlg.h"
#include "shell/ISubModuleWid.h"
#include "shell/SafePath.h"

#include <lanos/Library.h>

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace LOZ_SC_Space {

DeskLoader::DeskLoader(ProgramFolderFn programFolder, LogFn logInfo)
    : m_programFolder(std::move(programFolder)), m_logInfo(std::move(logInfo))
{
}

void DeskLoader::setProgramFolderFn(ProgramFolderFn fn) { m_programFolder = std::move(fn); }
void DeskLoader::setLogFn(LogFn fn) { m_logInfo = std::move(fn); }

QString DeskLoader::programFolder() const
{
    QString dir = m_programFolder ? m_programFolder() : QString();
    if (dir.isEmpty())
        dir = QCoreApplication::applicationDirPath();
    return QDir::cleanPath(QFileInfo(dir).absoluteFilePath());
}

QString DeskLoader::deskLibraryPath(const QString &moduleName) const
{
    if (!isSafePathElement(moduleName))
        return QString();
    return programFolder() + QStringLiteral("/data/submodule/") +
           QFile::decodeName(lanos::libraryFileName(QFile::encodeName(moduleName).toStdString()).c_str());
}

namespace {
// The loader's messages name the file by the bytes it was given: shown as
// the path the program knows, so that a name the locale's codec cannot
// decode still reads right.
QString loaderError(const lanos::Library &lib, const QString &path)
{
    const QByteArray text = QByteArray::fromStdString(lib.errorString());
    const QByteArray file = QFile::encodeName(path);
    const int at = file.isEmpty() ? -1 : text.indexOf(file);
    if (at < 0)
        return QFile::decodeName(text);
    return QFile::decodeName(text.left(at)) + path + QFile::decodeName(text.mid(at + file.size()));
}
} // namespace

void DeskLoader::report(const QString &message) const
{
    qDebug().noquote() << message;
    if (m_logInfo)
        m_logInfo(message);
}

void *DeskLoader::resolveFactory(const QString &moduleName, const QString &factoryName)
{
    const QString path = deskLibraryPath(moduleName);
    // The library stays loaded for the rest of the run; loading the same
    // path again reuses it.
    lanos::Library lib(QFile::encodeName(path).toStdString());
    if (path.isEmpty() || !lib.load()) {
        const QString err = path.isEmpty() ? QStringLiteral("invalid module name") : loaderError(lib, path);
        report(QStringLiteral("动态库") + moduleName + QStringLiteral(".dll加载失败, ") + err);
        return nullptr;
    }
    void *fn = lib.resolve(Util::QStr2str(factoryName).c_str());
    if (!fn) {
        report(QStringLiteral("函数") + factoryName + QStringLiteral("获取失败, ") + loaderError(lib, path));
        return nullptr;
    }
    return fn;
}

ISubModuleWid *DeskLoader::createSubModuleWid(const QString &moduleName, const QString &factoryName, int udID,
                                              int subwinType, QWidget *parent)
{
    auto fn = reinterpret_cast<CreateISubModuleWidFn>(resolveFactory(moduleName, factoryName));
    return fn ? fn(udID, subwinType, parent) : nullptr;
}

ISubModuleDlg *DeskLoader::createSubModuleDlg(const QString &moduleName, const QString &factoryName, int udID,
                                              int subwinType, QWidget *parent)
{
    auto fn = reinterpret_cast<CreateISubModuleDlgFn>(resolveFactory(moduleName, factoryName));
    return fn ? fn(udID, subwinType, parent) : nullptr;
}

bool DeskLoader::isSubModuleDllExists(const QString &moduleName) const
{
    const QString path = deskLibraryPath(moduleName);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

void DeskLoader::setMyDllDirectory(const QString &subPath)
{
    // Windows-style sub-paths arrive with backslashes.
    QString rel = subPath;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = rel.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &p : parts) {
        if (!isSafePathElement(p)) {
            report(QStringLiteral("setMyDllDirectory refused: ") + subPath);
            return;
        }
    }
    QString dir = programFolder();
    if (!parts.isEmpty())
        dir += QLatin1Char('/') + parts.join(QLatin1Char('/'));
    lanos::LibraryDirectory::set(QFile::encodeName(dir).toStdString());
}

void DeskLoader::setMyDllDirectorySubModule()
{
    setMyDllDirectory(QStringLiteral("/data/submodule"));
}

void DeskLoader::restoreMyDllDirectory()
{
    lanos::LibraryDirectory::clear();
}

QString DeskLoader::currentDllDirectory() const
{
    return QFile::decodeName(lanos::LibraryDirectory::get().c_str());
}

QString DeskLoader::engineLibraryPath(const QString &name) const
{
    if (!isSafePathElement(name))
        return QString();
    return QFile::decodeName(lanos::LibraryDirectory::libraryPath(QFile::encodeName(name).toStdString()).c_str());
}

#define LAN_DESK_WID(fn, module, factory)                                                      \
    ISubModuleWid *DeskLoader::fn(int udID, int subwinType, QWidget *parent)                  \
    {                                                                                          \
        return createSubModuleWid(module, QStringLiteral(factory), udID, subwinType, parent); \
    }
#define LAN_DESK_DLG(fn, module, factory)                                                      \
    ISubModuleDlg *DeskLoader::fn(int udID, int subwinType, QWidget *parent)                  \
    {                                                                                          \
        return createSubModuleDlg(module, QStringLiteral(factory), udID, subwinType, parent); \
    }

LAN_DESK_DLG(createAddStrategyWid, SubModuleFileName_AlgoDesk, "CreateISubModuleDlg_AddStrategyWid")
LAN_DESK_DLG(createStrategyAdditionalOrderWid, SubModuleFileName_AlgoDesk, "CreateISubModuleDlg_StrategyAdditionalOrderWid")
LAN_DESK_WID(createStrategyMainWid, SubModuleFileName_AlgoDesk, "CreateISubModuleWid_StrategyMainWid")
LAN_DESK_DLG(createStrategySettingWid, SubModuleFileName_AlgoDesk, "CreateISubModuleDlg_StrategySettingWid")
LAN_DESK_DLG(createGridOrderAddTaskWid, SubModuleFileName_LadderDesk, "CreateISubModuleDlg_GridOrder_AddTaskWid")
LAN_DESK_DLG(createGridOrderSettingWid, SubModuleFileName_LadderDesk, "CreateISubModuleDlg_GridOrderSettingWid")
LAN_DESK_WID(createGridOrderWid, SubModuleFileName_LadderDesk, "CreateISubModuleWid_GridOrderWid")
LAN_DESK_DLG(createSOModifySubTaskParamWid, SubModuleFileName_TimedDesk, "CreateISubModuleDlg_SOModifySubTaskParamWid")
LAN_DESK_WID(createScheduledOrderWid, SubModuleFileName_TimedDesk, "CreateISubModuleWid_ScheduledOrderWid")
LAN_DESK_DLG(createCCModifyIndexParamWid, SubModuleFileName_RulesDesk, "CreateISubModuleDlg_CCModifyIndexParamWid")
LAN_DESK_WID(createCompoundConditionWid, SubModuleFileName_RulesDesk, "CreateISubModuleWid_CompoundConditionWid")
LAN_DESK_DLG(createTrigOrdParamSettingWid, SubModuleFileName_TripDesk, "CreateISubModuleDlg_TrigOrd_ParamSettingWid")
LAN_DESK_WID(createTriggerOrderWid, SubModuleFileName_TripDesk, "CreateISubModuleWid_TriggerOrderWid")
LAN_DESK_WID(createBuySellWid, SubModuleFileName_DealDesk, "CreateISubModuleWid_BuySellWid")
LAN_DESK_DLG(createIcebergParamSettingWid, SubModuleFileName_ReserveDesk, "CreateISubModuleDlg_Iceberg_ParamSettingWid")
LAN_DESK_WID(createIcebergWid, SubModuleFileName_ReserveDesk, "CreateISubModuleWid_IcebergWid")
LAN_DESK_WID(createInsertWid, SubModuleFileName_EntryDesk, "CreateISubModuleWid_InsertWid")
LAN_DESK_WID(createHistoryRecordWid, SubModuleFileName_ArchiveDesk, "CreateISubModuleWid_HistoryRecordWid")
LAN_DESK_WID(createBasketOrderInsertWid, SubModuleFileName_TicketDesk, "CreateISubModuleWid_BasketOrderInsertWid")
LAN_DESK_WID(createSingleOrderInsertWid, SubModuleFileName_TicketDesk, "CreateISubModuleWid_SingleOrderInsertWid")
LAN_DESK_WID(createPurchaseRedeemWid, SubModuleFileName_PrimaryDesk, "CreateISubModuleWid_PurchaseRedeemWid")
LAN_DESK_WID(createOrderWid, SubModuleFileName_WorkingDesk, "CreateISubModuleWid_OrderWid")
LAN_DESK_WID(createPositionWid, SubModuleFileName_HoldingsDesk, "CreateISubModuleWid_PositionWid")
LAN_DESK_WID(createTradeWid, SubModuleFileName_FillsDesk, "CreateISubModuleWid_TradeWid")
LAN_DESK_WID(createTransferFundWid, SubModuleFileName_CashDesk, "CreateISubModuleWid_TransferFundWid")
LAN_DESK_WID(createIntegratedInfoWid, SubModuleFileName_OverviewDesk, "CreateISubModuleWid_IntegratedInfoWid")
LAN_DESK_WID(createOrderActionWid, SubModuleFileName_AmendDesk, "CreateISubModuleWid_OrderActionWid")

#undef LAN_DESK_WID
#undef LAN_DESK_DLG

} // namespace LOZ_SC_Space
