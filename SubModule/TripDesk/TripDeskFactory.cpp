// The desk's entry points. The trigger-order service lives in the desk's
// panel library; the panels that create it export their factories here.
#include "ServiceTriggerOrder.h"
#include "TrigOrd_ConditionWid.h"
#include "TriggerOrderWid.h"

using namespace LOZ_SC_Space;

extern "C" Q_DECL_EXPORT ISubModuleDlg *CreateISubModuleDlg_TrigOrd_ParamSettingWid(int udID, int subwinType,
                                                                                   QWidget *parent)
{
    return TrigOrd_ConditionWid::create(udID, subwinType, parent);
}

extern "C" Q_DECL_EXPORT ISubModuleWid *CreateISubModuleWid_TriggerOrderWid(int udID, int, QWidget *parent)
{
    return createTriggerOrderWid(udID, parent);
}
