// The desk's entry point: the order-action panel (window type 43 only).
#include "OrderActionWid.h"

using namespace LOZ_SC_Space;

extern "C" AMENDDESK_EXPORT ISubModuleWid *CreateISubModuleWid_OrderActionWid(int accountId, Subwin_Type type,
                                                                             QWidget *parent)
{
    return createOrderActionPanel(accountId, type, parent);
}
