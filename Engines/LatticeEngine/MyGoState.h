#pragma once
// The state machine of one grid task. Each handler returns the next state,
// or none to stay. Everything here runs on the task's worker.

#include "LatticeEngineOrdApi.h"

#include <memory>
#include <string>

namespace MYLATTICEENGINEORDAPI {

class MyLatticeEngineOrd;

class MyGoState {
public:
    explicit MyGoState(std::weak_ptr<MyLatticeEngineOrd> task) : m_task(std::move(task)) {}
    virtual ~MyGoState() = default;
    MyGoState(const MyGoState &) = delete;
    MyGoState &operator=(const MyGoState &) = delete;

    virtual std::unique_ptr<MyGoState> HandleMarketData(const MyGridOrdMarketData &quote);
    virtual std::unique_ptr<MyGoState> HandleOrderSent(bool sent);
    virtual std::unique_ptr<MyGoState> HandleOrderReturn(const std::string &fsoKey);

    // The running, paused and stopped marks of the task with their texts;
    // a stop also cancels the task's working orders.
    void DoStart();
    void DoPause();
    void DoStop();

    const std::weak_ptr<MyLatticeEngineOrd> &Task() const { return m_task; }

protected:
    // A new state of the same task.
    template <class State>
    std::unique_ptr<MyGoState> Next() const
    {
        return std::make_unique<State>(m_task);
    }

    std::weak_ptr<MyLatticeEngineOrd> m_task;
};

// Stopped; also the state of a new task.
class MyGoStateStop final : public MyGoState {
public:
    using MyGoState::MyGoState;
};

class MyGoStatePause final : public MyGoState {
public:
    using MyGoState::MyGoState;
};

// Running, waiting for a price that crosses a grid line.
class MyGoStateWaitForMD final : public MyGoState {
public:
    using MyGoState::MyGoState;
    std::unique_ptr<MyGoState> HandleMarketData(const MyGridOrdMarketData &quote) override;
};

// Running, the batch's send results are awaited.
class MyGoStateOrderLocalSending final : public MyGoState {
public:
    using MyGoState::MyGoState;
    std::unique_ptr<MyGoState> HandleOrderSent(bool sent) override;
};

// Running, the batch was sent and waits until every order is final.
class MyGoStateOrderOK final : public MyGoState {
public:
    using MyGoState::MyGoState;
    std::unique_ptr<MyGoState> HandleOrderReturn(const std::string &fsoKey) override;
};

class MyGoStateContext {
public:
    explicit MyGoStateContext(std::weak_ptr<MyLatticeEngineOrd> task)
        : m_current(std::make_unique<MyGoStateStop>(task)), m_task(std::move(task))
    {
    }

    MyGoState *Current() const { return m_current.get(); }
    // Installs a handler's answer; none keeps the current state.
    void Adopt(std::unique_ptr<MyGoState> next)
    {
        if (next)
            m_current = std::move(next);
    }

private:
    std::unique_ptr<MyGoState> m_current;
    std::weak_ptr<MyLatticeEngineOrd> m_task;
};

} // namespace MYLATTICEENGINEORDAPI
