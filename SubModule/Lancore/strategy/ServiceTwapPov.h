#pragma once
// The account's TWAP and POV tasks as a strategy service: the engines live
// in the account store and keep their tasks when the algorithmic panel
// closes, so the tasks that wait or are paused are told from here before
// the program ends or the account logs out, with or without a panel. Running
// tasks are the panel's to tell: they run on its worker, and it does not
// close while any is active. The first panel of the account creates the
// service; the store deletes it before it releases the engines. GUI thread
// only.

#include "common/LancoreExport.h"
#include "strategy/ServiceStrategyBase.h"

namespace LOZ_SC_Space {

class LANCORE_EXPORT ServiceTwapPov : public ServiceStrategyBase
{
    Q_OBJECT
public:
    // The account store's strategy service number of this service.
    static constexpr int ServiceNumber = 8;

    explicit ServiceTwapPov(int udID);
    ~ServiceTwapPov() override;

    // The account's registered service, created and registered when there
    // is none; null for an unknown account.
    static ServiceTwapPov *ofAccount(int udID);

    int taskWindowKind() const override;
    // Tasks that wait unstarted or are paused and that the account's task
    // file does not hold, those the panel shows (with slices):
    // "TWAP #8 SZ000001(暂停)".
    QStringList unrestoredTasks() override;
};

} // namespace LOZ_SC_Space
