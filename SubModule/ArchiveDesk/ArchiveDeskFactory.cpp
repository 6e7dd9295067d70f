// The desk's entry point: the history panel of a history window code.
#include "HistoryKinds.h"

using namespace LOZ_SC_Space;

extern "C" ARCHIVEDESK_EXPORT ISubModuleWid *CreateISubModuleWid_HistoryRecordWid(int accountId, Subwin_Type type,
                                                                                  QWidget *parent)
{
    return createHistoryRecordPanel(accountId, type, parent);
}
