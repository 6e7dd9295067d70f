/*
 * Implements the changes of a task's state other than the reaction to quotes. A batch goes from
 * sending to sent and back to waiting for a quote, or to paused when an order was rejected. The Do
 * methods only mark the record, log and notify; the state object itself changes when the caller
 * installs the state a handler returns. States hold the task weakly, so each step first checks
 * that it still exists.
 */
#include "MyGoState.h"

#include "EngineText.h"
#include "GridPriceRules.h"
#include "LatticeEngineTexts.h"
#include "MyLatticeEngineOrd.h"

namespace MYLATTICEENGINEORDAPI {

using lanengine::fieldText;

// The defaults ignore the event, so a stopped or paused task does not react to quotes or order
// returns.
std::unique_ptr<MyGoState> MyGoState::HandleMarketData(const MyGridOrdMarketData &)
{
    return nullptr;
}

std::unique_ptr<MyGoState> MyGoState::HandleOrderSent(bool)
{
    return nullptr;
}

std::unique_ptr<MyGoState> MyGoState::HandleOrderReturn(const std::string &)
{
    return nullptr;
}

void MyGoState::DoStart()
{
    const auto task = m_task.lock();
    if (!task)
        return;
    const int64_t now = task->Now();
    std::string key;
    task->UpdateRecord([&](GridOrdTaskField &r) {
        r.StartTicks = now;
        r.Status = '2';
        key = fieldText(r.SecurityKey);
    });
    task->WriteNumberedLog(0, grid::fillText(text::kStarted, {std::to_string(task->Id()), key}), true);
    task->WriteNumberedLog(0, task->GetParamText(), false);
    task->WriteNumberedLog(0, task->GetRuntimeText(), false);
    task->NotifyChanged();
}

// Leaves the gaps and the base price alone, so a resumed task goes on with the same grid lines.
void MyGoState::DoPause()
{
    const auto task = m_task.lock();
    if (!task)
        return;
    const int64_t now = task->Now();
    std::string key;
    task->UpdateRecord([&](GridOrdTaskField &r) {
        r.StopTicks = now;
        r.Status = '3';
        key = fieldText(r.SecurityKey);
    });
    task->WriteNumberedLog(0, grid::fillText(text::kPaused, {std::to_string(task->Id()), key}), true);
    task->NotifyChanged();
}

void MyGoState::DoStop()
{
    const auto task = m_task.lock();
    if (!task)
        return;
    const int64_t now = task->Now();
    std::string key;
    task->UpdateRecord([&](GridOrdTaskField &r) {
        r.StopTicks = now;
        r.Status = '4';
        // With the gaps at zero the next run computes them afresh from the amplitudes.
        // RealTimeBasePrice is not cleared here.
        r.RiseGap = r.RiseFloatGap = r.FallGap = r.FallFloatGap = 0;
        r.PendingBasePrice = 0;
        key = fieldText(r.SecurityKey);
    });
    task->WriteNumberedLog(0, grid::fillText(text::kStopped, {std::to_string(task->Id()), key}), true);
    task->WriteNumberedLog(0, task->GetRuntimeText(), false);
    task->NotifyChanged();
    // Comes after the record is marked stopped.
    task->CancelWorkingOrders();
    task->SetBatchAside();
}

std::unique_ptr<MyGoState> MyGoStateOrderLocalSending::HandleOrderSent(bool sent)
{
    // True moves on to waiting for the orders' final states.
    if (sent)
        return Next<MyGoStateOrderOK>();
    // Nothing reached the counter: the batch ends as it is.
    if (const auto task = m_task.lock())
        task->ClearBatch();
    return Next<MyGoStateWaitForMD>();
}

std::unique_ptr<MyGoState> MyGoStateOrderOK::HandleOrderReturn(const std::string &)
{
    const auto task = m_task.lock();
    // The task is gone; the stopped state with an empty pointer ignores whatever still arrives.
    if (!task)
        return std::make_unique<MyGoStateStop>(std::weak_ptr<MyLatticeEngineOrd>());
    const MyLatticeEngineOrd::BatchState batch = task->GetBatchState();
    // Some order of the batch is still open, so keep waiting.
    if (!batch.finished)
        return nullptr;
    const std::string id = std::to_string(task->Id());
    const std::string key = task->SecurityKey();
    // Tested before the trades: a batch with both a rejection and a trade pauses the task and
    // leaves the base price where it was.
    if (batch.rejected) {
        // Every order of the batch is final: settle it, so that the next
        // batch after a restart is judged on its own orders.
        task->ClearBatch();
        const std::string line = grid::fillText(text::kReason36, {id, key});
        task->WriteNumberedLog(36, line, true);
        task->ShowMessage(line);
        DoPause();
        return Next<MyGoStatePause>();
    }
    // The base moves only when something was traded. After a batch that ended without a trade the
    // old lines stay, and the next quote can signal again.
    if (batch.traded) {
        double before = 0;
        double after = 0;
        // The old and new base are read inside the same update that moves it, so the log line
        // shows exactly this change.
        task->UpdateRecord([&](GridOrdTaskField &r) {
            before = r.RealTimeBasePrice;
            r.RealTimeBasePrice = r.PendingBasePrice;
            after = r.RealTimeBasePrice;
        });
        MyGridOrdSecInfo info{};
        task->GetSecurityInfo(key, info);   // decimals 3 without it
        task->WriteNumberedLog(0,
                               grid::fillText(text::kBaseMoved, {id, key, grid::FormatPrice(before, info.DecimalDigits),
                                                                 grid::FormatPrice(after, info.DecimalDigits)}),
                               true);
    }
    task->ClearBatch();
    task->NotifyChanged();
    return Next<MyGoStateWaitForMD>();
}

} // namespace MYLATTICEENGINEORDAPI
