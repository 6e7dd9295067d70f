#pragma once
// Loads desks (plug-in libraries) and runs their factories; keeps the
// library folder in force for engines.
//
// WindowManager holds one DeskLoader (wired with its program folder and its
// general log) and forwards:
//   createSubModuleWid / createSubModuleDlg   -> DeskLoader::createSubModuleWid / createSubModuleDlg
//   isSubModuleDllExists                      -> DeskLoader::isSubModuleDllExists
//   setMyDllDirectory(subPath)                -> DeskLoader::setMyDllDirectory
//   setMyDllDirectorySubModule                -> DeskLoader::setMyDllDirectorySubModule
//   restoreMyDllDirectory                     -> DeskLoader::restoreMyDllDirectory
//   the 27 factory wrappers (createInsertWid, createOrderWid, ...) -> the
//   DeskLoader members of the same name (Subwin_Type passed as its int code).
// Engine binding code asks engineLibraryPath(name) for the library to open
// after setMyDllDirectory.
#include "common/LancoreExport.h"

#include <QString>

#include <functional>

class QWidget;

namespace LOZ_SC_Space {

class ISubModuleWid;
class ISubModuleDlg;

// Factory signatures every desk exports with C linkage.
extern "C" {
typedef ISubModuleWid *(*CreateISubModuleWidFn)(int udID, int subwinType, QWidget *parent);
typedef ISubModuleDlg *(*CreateISubModuleDlgFn)(int udID, int subwinType, QWidget *parent);
}

class LANCORE_EXPORT DeskLoader
{
public:
    using ProgramFolderFn = std::function<QString()>;
    using LogFn = std::function<void(const QString &)>;

    // programFolder gives the absolute program folder; logInfo writes a
    // line to the general log at info level (may be empty).
    explicit DeskLoader(ProgramFolderFn programFolder = ProgramFolderFn(), LogFn logInfo = LogFn());

    void setProgramFolderFn(ProgramFolderFn fn);
    void setLogFn(LogFn fn);

    QString programFolder() const;
    // <program folder>/data/submodule/lib<Module>.so; empty for a name that
    // could leave that folder.
    QString deskLibraryPath(const QString &moduleName) const;

    ISubModuleWid *createSubModuleWid(const QString &moduleName, const QString &factoryName, int udID,
                                      int subwinType, QWidget *parent);
    ISubModuleDlg *createSubModuleDlg(const QString &moduleName, const QString &factoryName, int udID,
                                      int subwinType, QWidget *parent);
    bool isSubModuleDllExists(const QString &moduleName) const;

    // Library folder bookkeeping: sub-paths like "\data\api\twap" or
    // "/data/api/twap" under the program folder.
    void setMyDllDirectory(const QString &subPath);
    void setMyDllDirectorySubModule();
    void restoreMyDllDirectory();
    // The folder in force (absolute), empty after restoreMyDllDirectory.
    QString currentDllDirectory() const;
    // <folder in force>/lib<name>.so, empty when no folder is in force.
    QString engineLibraryPath(const QString &name) const;

    // Factory wrappers: fixed module and factory names.
    ISubModuleDlg *createAddStrategyWid(int udID, int subwinType, QWidget *parent);
    ISubModuleDlg *createStrategyAdditionalOrderWid(int udID, int subwinType, QWidget *parent);
    ISubModuleWid *createStrategyMainWid(int udID, int subwinType, QWidget *parent);
    ISubModuleDlg *createStrategySettingWid(int udID, int subwinType, QWidget *parent);
    ISubModuleDlg *createGridOrderAddTaskWid(int udID, int subwinType, QWidget *parent);
    ISubModuleDlg *createGridOrderSettingWid(int udID, int subwinType, QWidget *parent);
    ISubModuleWid *createGridOrderWid(int udID, int subwinType, QWidget *parent);
    ISubModuleDlg *createSOModifySubTaskParamWid(int udID, int subwinType, QWidget *parent);
    ISubModuleWid *createScheduledOrderWid(int udID, int subwinType, QWidget *parent);
    ISubModuleDlg *createCCModifyIndexParamWid(int udID, int subwinType, QWidget *parent);
    ISubModuleWid *createCompoundConditionWid(int udID, int subwinType, QWidget *parent);
    ISubModuleDlg *createTrigOrdParamSettingWid(int udID, int subwinType, QWidget *parent);
    ISubModuleWid *createTriggerOrderWid(int udID, int subwinType, QWidget *parent);
    ISubModuleWid *createBuySellWid(int udID, int subwinType, QWidget *parent);
    ISubModuleDlg *createIcebergParamSettingWid(int udID, int subwinType, QWidget *parent);
    ISubModuleWid *createIcebergWid(int udID, int subwinType, QWidget *parent);
    ISubModuleWid *createInsertWid(int udID, int subwinType, QWidget *parent);
    ISubModuleWid *createHistoryRecordWid(int udID, int subwinType, QWidget *parent);
    ISubModuleWid *createBasketOrderInsertWid(int udID, int subwinType, QWidget *parent);
    ISubModuleWid *createSingleOrderInsertWid(int udID, int subwinType, QWidget *parent);
    ISubModuleWid *createPurchaseRedeemWid(int udID, int subwinType, QWidget *parent);
    ISubModuleWid *createOrderWid(int udID, int subwinType, QWidget *parent);
    ISubModuleWid *createPositionWid(int udID, int subwinType, QWidget *parent);
    ISubModuleWid *createTradeWid(int udID, int subwinType, QWidget *parent);
    ISubModuleWid *createTransferFundWid(int udID, int subwinType, QWidget *parent);
    ISubModuleWid *createIntegratedInfoWid(int udID, int subwinType, QWidget *parent);
    ISubModuleWid *createOrderActionWid(int udID, int subwinType, QWidget *parent);

private:
    void *resolveFactory(const QString &moduleName, const QString &factoryName);
    void report(const QString &message) const;

    ProgramFolderFn m_programFolder;
    LogFn m_logInfo;
};

} // namespace LOZ_SC_Space
