#pragma once
// The account's TWAP and POV tasks as a strategy service: the engines live
// in the account store and keep their tasks when the algorithmic panel
// closes, so the task files are written from here, also at the program's
// end with no panel open, and the tasks that wait or are paused and no
// file holds are told before the program ends or the account logs out.
// Running tasks are the panel's to tell: they run on its worker, and it
// does not close while any is active. The first panel of the account
// creates the service; the store deletes it before it releases the
// engines. GUI thread only.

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

    // Both task files as the engines hold the tasks, every one the panel
    // lists whichever way it was made, with the day's run of each that
    // started: a restart on the day brings each back as it was, one still
    // active (running or waiting for its window) paused. A kind with
    // neither a task nor a file writes none. What could not be written, a
    // line a kind ("TWAP任务文件未能保存：<why>"), also in the strategy
    // log; the user is told once a file (ProgramFile.h). Run before the
    // program ends (WindowManager::signal_SaveFilesBeforeQuit) and by the
    // panel after each change.
    QStringList saveTaskFiles();

    int taskWindowKind() const override;
    // Tasks that wait unstarted or are paused, those the panel shows (with
    // slices), that the account's task file does not hold:
    // "TWAP #8 SZ000001(暂停)". Unrestored when this run never writes the
    // file (ProgramFile.h's deskFileLeftAlone); unsaved when the write
    // tried for them fails, which the end tries again.
    QStringList unrestoredTasks() override;
    QStringList unsavedTasks(QStringList *whys) override;
};

} // namespace LOZ_SC_Space
