#include "SchedOrdEvents.h"

namespace LOZ_SC_Space {

MyEventSchedOrd::~MyEventSchedOrd() = default;

MyEventSchedOrdPushOrder::~MyEventSchedOrdPushOrder()
{
    // Undelivered: the service and its engine are gone, nobody reads it.
    delete static_cast<MYCLOCKENGINEAPI::SchedOrdOrderField *>(take());
}

MyEventSchedOrdPushCancel::~MyEventSchedOrdPushCancel() = default;

MyEventSchedOrdLog::~MyEventSchedOrdLog()
{
    delete static_cast<std::string *>(take());
}

} // namespace LOZ_SC_Space
