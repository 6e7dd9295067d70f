// Out-of-line bodies of the plug-in interfaces: one vtable and one typeinfo
// per interface, in Lancore.
#include "shell/ISubModuleDlg.h"
#include "shell/ISubModuleDlgColumn.h"
#include "shell/ISubModuleWid.h"
#include "shell/ISubModuleWidBasketOrderInsert.h"
#include "shell/ISubModuleWidInsert.h"
#include "shell/ISubModuleWidSingleOrderInsert.h"

namespace LOZ_SC_Space {

// The parent goes to QWidget, so a module created with one is deleted along with it.
ISubModuleWid::ISubModuleWid(QWidget *parent) : QWidget(parent) {}
ISubModuleWid::~ISubModuleWid() = default;
bool ISubModuleWid::needExtraWidth() { return false; }
bool ISubModuleWid::needExtraHeight() { return false; }
// Default answers: free to close and no strategy running. A module with work in progress must
// override these, or nothing here holds it back.
bool ISubModuleWid::judgeCanClose() { return true; }
bool ISubModuleWid::detectStgyRunning() { return false; }
void ISubModuleWid::setScaleFactor(int) {}
void ISubModuleWid::subwinStateChanged(Qt::WindowStates) {}
void ISubModuleWid::subwinMoved() {}
void ISubModuleWid::setAdditionalParam(int, double) {}
QStringList ISubModuleWid::unrestoredTasks() { return {}; }

// Adds no behaviour of its own here; the defaults of ISubModuleWid apply unless a module overrides
// them.
ISubModuleWidInsert::ISubModuleWidInsert(QWidget *parent) : ISubModuleWid(parent) {}
ISubModuleWidInsert::~ISubModuleWidInsert() = default;

ISubModuleWidSingleOrderInsert::ISubModuleWidSingleOrderInsert(QWidget *parent) : ISubModuleWid(parent) {}
ISubModuleWidSingleOrderInsert::~ISubModuleWidSingleOrderInsert() = default;

ISubModuleWidBasketOrderInsert::ISubModuleWidBasketOrderInsert(QWidget *parent) : ISubModuleWid(parent) {}
ISubModuleWidBasketOrderInsert::~ISubModuleWidBasketOrderInsert() = default;

// Derives from QWidget directly, not from ISubModuleWid, so the two sets of defaults are separate:
// changing judgeCanClose or setScaleFactor in one leaves the other as it was.
ISubModuleDlg::ISubModuleDlg(QWidget *parent) : QWidget(parent) {}
ISubModuleDlg::~ISubModuleDlg() = default;
void ISubModuleDlg::setCallerWid(QWidget *) {}
void ISubModuleDlg::initContent() {}
void ISubModuleDlg::setScaleFactor(int) {}
bool ISubModuleDlg::judgeCanClose() { return true; }

// Builds on ISubModuleDlg and so takes its defaults for closing, scaling and initial content.
ISubModuleDlgColumn::ISubModuleDlgColumn(QWidget *parent) : ISubModuleDlg(parent) {}
ISubModuleDlgColumn::~ISubModuleDlgColumn() = default;
// Ignores the name unless overridden.
void ISubModuleDlgColumn::SettingColumn_SetTableHeaderName(QString) {}

} // namespace LOZ_SC_Space
