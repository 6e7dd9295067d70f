// The desk's entry points: the iceberg panel and its parameter dialog, for
// spot-stock and credit accounts.
#include "IB_ParamSettingWid.h"
#include "IcebergWid.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"

using namespace LOZ_SC_Space;

extern "C" Q_DECL_EXPORT ISubModuleWid *CreateISubModuleWid_IcebergWid(int udID, int subwinType, QWidget *parent)
{
    return createIcebergWid(udID, subwinType, parent);
}

extern "C" Q_DECL_EXPORT ISubModuleDlg *CreateISubModuleDlg_Iceberg_ParamSettingWid(int udID, int subwinType,
                                                                                   QWidget *parent)
{
    return IB_ParamSettingWid::create(udID, subwinType, parent);
}
