#pragma once
// The state objects of a sub task. A task in any state but running ignores
// the events that reach it; a running task decides on cancels and orders.
// A handler returns the state object that replaces the current one, or null
// to stay. Only the task's worker touches them.

#include "VeilEngineApi.h"

#include <memory>
#include <string>

namespace MYVEILENGINEAPI {

class MyVeilEngine;

class MyIcebergState {
public:
    explicit MyIcebergState(std::weak_ptr<MyVeilEngine> task) : m_task(std::move(task)) {}
    virtual ~MyIcebergState() = default;

    virtual std::unique_ptr<MyIcebergState> HandleMarketData(const IcebergMarketDataField &quote) { return nullptr; }
    virtual std::unique_ptr<MyIcebergState> HandleReserved() { return nullptr; }
    virtual std::unique_ptr<MyIcebergState> HandleOrderReturn(std::string fsoKey) { return nullptr; }
    virtual std::unique_ptr<MyIcebergState> HandleInsertTimer() { return nullptr; }
    virtual std::unique_ptr<MyIcebergState> HandleCancelTimer() { return nullptr; }

    // Entry actions: write the state, log it and notify; nothing once the
    // task is gone.
    void OnEnterInitial();
    void OnEnterRunning();
    void OnEnterPaused();
    void OnEnterStopped();
    void OnEnterCompleted();

    std::shared_ptr<MyVeilEngine> task() const { return m_task.lock(); }

protected:
    std::weak_ptr<MyVeilEngine> m_task;
};

// Initial, paused, stopped and completed.
class MyIcebergStateInactive final : public MyIcebergState {
public:
    using MyIcebergState::MyIcebergState;
    ~MyIcebergStateInactive() override = default;
};

class MyIcebergStateRunning final : public MyIcebergState {
public:
    using MyIcebergState::MyIcebergState;
    std::unique_ptr<MyIcebergState> HandleMarketData(const IcebergMarketDataField &quote) override;
    std::unique_ptr<MyIcebergState> HandleOrderReturn(std::string fsoKey) override;
    std::unique_ptr<MyIcebergState> HandleInsertTimer() override;
    std::unique_ptr<MyIcebergState> HandleCancelTimer() override;
};

// Owns the task's one current state object.
class MyIcebergStateHolder {
public:
    explicit MyIcebergStateHolder(std::weak_ptr<MyVeilEngine> task)
        : m_task(task), m_state(std::make_unique<MyIcebergStateInactive>(std::move(task)))
    {
    }

    MyIcebergState *state() const { return m_state.get(); }
    // Installs next in place of the current state object; null keeps it.
    void install(std::unique_ptr<MyIcebergState> next)
    {
        if (next)
            m_state = std::move(next);
    }
    std::weak_ptr<MyVeilEngine> taskRef() const { return m_task; }

private:
    std::weak_ptr<MyVeilEngine> m_task;
    std::unique_ptr<MyIcebergState> m_state;
};

} // namespace MYVEILENGINEAPI
