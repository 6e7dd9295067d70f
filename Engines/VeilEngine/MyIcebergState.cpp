/*
 * Passes the entry actions and events of a state object on to its task, locking the weak reference
 * for the length of each call. A running state answers quotes, order returns and timers with the
 * task's cancel and insert decisions, and returns null to stay. When the task is gone, entry
 * actions do nothing and the handlers return an inactive state with an empty reference.
 */
#include "MyIcebergState.h"

#include "MyVeilEngine.h"

namespace MYVEILENGINEAPI {

void MyIcebergState::OnEnterInitial()
{
    if (auto t = task())
        t->EnterInitial();
}

void MyIcebergState::OnEnterRunning()
{
    if (auto t = task())
        t->EnterRunning();
}

void MyIcebergState::OnEnterPaused()
{
    if (auto t = task())
        t->EnterPaused();
}

void MyIcebergState::OnEnterStopped()
{
    if (auto t = task())
        t->EnterStopped();
}

void MyIcebergState::OnEnterCompleted()
{
    if (auto t = task())
        t->EnterCompleted();
}

std::unique_ptr<MyIcebergState> MyIcebergStateRunning::HandleMarketData(const IcebergMarketDataField &quote)
{
    const auto t = task();
    if (!t)
        return std::make_unique<MyIcebergStateInactive>(std::weak_ptr<MyVeilEngine>());
    if (quote.TradingPhase == '2' || quote.TradingPhase == 0) {
        // A cancel is only a request: the order stays in the live set until its final return, so
        // the insert decision that follows still counts it.
        t->JudgeAndCancelOrder(quote);
        t->JudgeAndInsertOrder(quote);
    }
    return nullptr;
}

std::unique_ptr<MyIcebergState> MyIcebergStateRunning::HandleOrderReturn(std::string)
{
    const auto t = task();
    if (!t)
        return std::make_unique<MyIcebergStateInactive>(std::weak_ptr<MyVeilEngine>());
    t->CheckAndInsertOrder();
    return nullptr;
}

std::unique_ptr<MyIcebergState> MyIcebergStateRunning::HandleInsertTimer()
{
    const auto t = task();
    if (!t)
        return std::make_unique<MyIcebergStateInactive>(std::weak_ptr<MyVeilEngine>());
    t->CheckAndInsertOrder();
    return nullptr;
}

std::unique_ptr<MyIcebergState> MyIcebergStateRunning::HandleCancelTimer()
{
    const auto t = task();
    if (!t)
        return std::make_unique<MyIcebergStateInactive>(std::weak_ptr<MyVeilEngine>());
    // The timer brings no quote, so the newest one is fetched; without one the orders stay as they
    // are.
    IcebergMarketDataField quote;
    if (t->GetMarketData(t->SecurityKey(), quote))
        t->JudgeAndCancelOrder(quote);
    return nullptr;
}

} // namespace MYVEILENGINEAPI
