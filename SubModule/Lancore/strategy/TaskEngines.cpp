/*
 * Puts the TWAP and the POV engine behind the one TaskEngine interface, so that callers can handle
 * both kinds of task with the same code. One adapter template forwards each call to the engine its
 * stored function returns, and falls back to a neutral result when that function returns null.
 * Slice records are copied byte by byte between the shared type and the engine's own, which rests
 * on the layout checks at the top. The adapters do not own an engine, so they can be made for a
 * single use and dropped.
 */
#include "strategy/TaskEngines.h"

#include "account/UserData.h"
#include "strategy/TaskFileFaults.h"

#include "PaceEngineApi.h"
#include "QuotaEngineApi.h"

#include <cstring>
#include <functional>
#include <type_traits>

namespace LOZ_SC_Space {

namespace {

using MYSTRATEGYBASEAPI::TaskSliceField;

// These checks carry the byte copies below. Equal sizes alone would not notice two swapped fields,
// so the offsets of selected fields are compared too. A field that moves in one of the three slice
// records has to move in the others.
static_assert(sizeof(TaskSliceField) == sizeof(MYPACEENGINEAPI::TwapSliceField), "shared slice layout");
static_assert(sizeof(TaskSliceField) == sizeof(MYQUOTAENGINEAPI::PovSliceField), "shared slice layout");
// The same place holds OrderPrice in the shared record and ProtectPrice in the POV one, so the two
// names stand for one value after a copy.
static_assert(offsetof(TaskSliceField, OrderPrice) == offsetof(MYQUOTAENGINEAPI::PovSliceField, ProtectPrice),
              "shared slice layout");
static_assert(offsetof(TaskSliceField, CancelType) == offsetof(MYPACEENGINEAPI::TwapSliceField, CancelType),
              "shared slice layout");
static_assert(offsetof(TaskSliceField, Depth) == offsetof(MYQUOTAENGINEAPI::PovSliceField, Depth),
              "shared slice layout");
static_assert(offsetof(TaskSliceField, MaxSingleVolume) == offsetof(MYQUOTAENGINEAPI::PovSliceField, MaxSingleVolume),
              "shared slice layout");

// Between records of the one layout.
template <class To, class From>
To sameLayout(const From &from)
{
    // Byte copying is defined only for trivially copyable types; a slice record that gained a
    // std::string member, for instance, would stop the build here.
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable<To>::value &&
                      std::is_trivially_copyable<From>::value,
                  "records of one layout");
    To to;
    // A copy instead of a pointer cast, since reading one struct type through a pointer to another
    // is undefined behaviour even when their layouts agree.
    std::memcpy(&to, &from, sizeof to);
    return to;
}

// Chosen over the single-record form for vectors because it is the more specialised overload. The
// call in its loop passes a plain record and so goes to the single-record form.
template <class To, class From>
std::vector<To> sameLayout(const std::vector<From> &from)
{
    std::vector<To> out;
    out.reserve(from.size());
    for (const From &f : from)
        out.push_back(sameLayout<To>(f));
    return out;
}

// Api is the engine class and Slice its own slice record. Without an engine, queries give zero,
// false or an empty value and commands do nothing, so a caller that must tell "no engine" from "no
// tasks" has to ask isBound.
template <class Api, class Slice>
class Adapter final : public MYSTRATEGYBASEAPI::TaskEngine
{
public:
    // The engine is given as a function and not as a pointer, so it is looked up at each call and
    // not fixed when the adapter is made.
    Adapter(std::function<Api *()> engine, StrategyType type) : m_engine(std::move(engine)), m_type(type) {}

    int strategyType() const override { return int(m_type); }
    bool isBound() const override { return api() != nullptr; }

    int GetLanguage() override { return api() ? api()->GetLanguage() : 0; }
    std::string GetPriceTypeName(int priceType) override
    {
        return api() ? api()->GetPriceTypeName(priceType) : std::string();
    }
    // 0 without an engine, which is not a usable task number: the task code takes only positive
    // ones.
    int GetNextStrategyID() override { return api() ? api()->GetNextStrategyID() : 0; }
    std::vector<MYSTRATEGYBASEAPI::MyStrategyField> GetVecStrategy() override
    {
        return api() ? api()->GetVecStrategy() : std::vector<MYSTRATEGYBASEAPI::MyStrategyField>();
    }
    std::vector<TaskSliceField> GetStrategySlices(int id) override
    {
        // The caller gets converted copies; changes to them reach the engine only through
        // SetSlices or AddSlice.
        return api() ? sameLayout<TaskSliceField>(api()->GetStrategySlices(id)) : std::vector<TaskSliceField>();
    }
    bool IsStrategyExist(int id) override { return api() && api()->IsStrategyExist(id); }
    void StartStrategy(int id) override
    {
        if (api())
            api()->StartStrategy(id);
    }
    void SetStrategyStatus(int id, int status) override
    {
        if (api())
            api()->SetStrategyStatus(id, status);
    }
    bool IsAnyStrategyActive() override { return api() && api()->IsAnyStrategyActive(); }
    bool IsStrategyEndTimePassed(int id) override { return api() && api()->IsStrategyEndTimePassed(id); }
    MYSTRATEGYBASEAPI::MyStrategyField GetOneStrategy(int id) override
    {
        return api() ? api()->GetOneStrategy(id) : MYSTRATEGYBASEAPI::MyStrategyField{};
    }
    // Without an engine the buffer is left as it was, so the caller should clear it before the
    // call.
    void GetStrategySecurityID(int id, char *out) override
    {
        if (api())
            api()->GetStrategySecurityID(id, out);
    }
    char GetStrategyDirection(int id) override { return api() ? api()->GetStrategyDirection(id) : 0; }
    // 0 without an engine, the same value a bound engine may report for a task, so the result
    // alone does not show whether an engine is there.
    int GetStrategyStatus(int id) override { return api() ? api()->GetStrategyStatus(id) : 0; }
    void SetStrategyDirection(int id, char direction) override
    {
        if (api())
            api()->SetStrategyDirection(id, direction);
    }
    void SetStrategyAdditional(int id, bool additional) override
    {
        if (api())
            api()->SetStrategyAdditional(id, additional);
    }
    void SetStrategyText(int id, const char *text) override
    {
        if (api())
            api()->SetStrategyText(id, text);
    }
    void SetStrategyPriceTick(int id, double tick) override
    {
        if (api())
            api()->SetStrategyPriceTick(id, tick);
    }
    void AddOffsetNumber(int id, int sliceIndex, int64_t runNumber, int64_t volume) override
    {
        if (api())
            api()->AddOffsetNumber(id, sliceIndex, runNumber, volume);
    }
    void OnOrderSent(int id, std::string fsoKey, int sliceIndex, int64_t runNumber) override
    {
        // The key arrives by value and is moved on, which saves a second copy of the string.
        if (api())
            api()->OnOrderSent(id, std::move(fsoKey), sliceIndex, runNumber);
    }
    // Credit and stock accounts have record types of their own, hence a pair of methods for order
    // returns and another for trades. The record pointer is passed through unchanged and is not
    // checked for null here.
    void OnRtnOrderCredit(int id, MIRUCREDITAPI::CMIRUMkplOrderField *order) override
    {
        if (api())
            api()->OnRtnOrderCredit(id, order);
    }
    void OnRtnOrderStock(int id, MIRUSTOCKAPI::CMIRUMkplOrderField *order) override
    {
        if (api())
            api()->OnRtnOrderStock(id, order);
    }
    void OnRtnTradeCredit(int id, MIRUCREDITAPI::CMIRUMkplTradeField *trade) override
    {
        if (api())
            api()->OnRtnTradeCredit(id, trade);
    }
    void OnRtnTradeStock(int id, MIRUSTOCKAPI::CMIRUMkplTradeField *trade) override
    {
        if (api())
            api()->OnRtnTradeStock(id, trade);
    }
    void OnRspOrderInsert(int id, int orderRef, int volume, int errorID, const char *errorMsg) override
    {
        if (api())
            api()->OnRspOrderInsert(id, orderRef, volume, errorID, errorMsg);
    }
    bool ImportStrategyLine(int lineNo, std::string line, int *goodLines, int *badLines,
                            std::string *errors) override
    {
        // Leaves before the counters and the error text are touched: false without an engine
        // counts the line neither as good nor as bad.
        if (!api())
            return false;
        // The engine's messages of the line quote its fields cut; the line
        // stays here for that while the engine reads its copy.
        const TaskLineQuoting quoting(line);
        // The line is not moved into the call, because the quoting object made from it is still in
        // use until the engine returns.
        return api()->ImportStrategyLine(lineNo, line, goodLines, badLines, errors);
    }
    void AddStrategy(int id, const char *securityCode, const char *name) override
    {
        if (api())
            api()->AddStrategy(id, securityCode, name);
    }
    void DeleteStrategy(int id) override
    {
        if (api())
            api()->DeleteStrategy(id);
    }
    void DeleteAllStrategy() override
    {
        if (api())
            api()->DeleteAllStrategy();
    }
    void AddSlice(int id, TaskSliceField *slice) override
    {
        // On this path the caller's record stays unchanged, just as it would when the engine had
        // nothing to correct.
        if (!api() || !slice)
            return;
        // The engine may correct the caller's record; the caller sees it.
        Slice s = sameLayout<Slice>(*slice);
        api()->AddSlice(id, &s);
        *slice = sameLayout<TaskSliceField>(s);
    }
    void SetSlices(int id, std::vector<TaskSliceField> slices) override
    {
        // The engine receives a converted temporary, so unlike AddSlice nothing it corrects comes
        // back to the caller.
        if (api())
            api()->SetSlices(id, sameLayout<Slice>(slices));
    }
    // For the TWAP adapter the branch is discarded at compile time: the call does nothing, and
    // PaceEngineApi needs no method of this name for the template to build.
    void OnRtnMarketData(std::string securityKey) override
    {
        // Only the POV engine trades on quote events.
        if constexpr (std::is_same<Api, MYQUOTAENGINEAPI::QuotaEngineApi>::value) {
            if (api())
                api()->OnRtnMarketData(std::move(securityKey));
        }
    }

    void RestoreStrategyDay(int id, std::vector<MYSTRATEGYBASEAPI::MyTaskDayOrderField> orders) override
    {
        // The orders are moved on to the engine; without one they are dropped and the task keeps
        // its status.
        if (api())
            api()->RestoreStrategyDay(id, std::move(orders));
    }
    MYSTRATEGYBASEAPI::MyTaskRunState GetStrategyRunState(int id) override
    {
        return api() ? api()->GetStrategyRunState(id) : MYSTRATEGYBASEAPI::MyTaskRunState{};
    }
    void RestoreStrategyRun(int id, MYSTRATEGYBASEAPI::MyTaskRunState state,
                            std::vector<MYSTRATEGYBASEAPI::MyTaskDayOrderField> orders) override
    {
        // The state is small and passed by value, while the order list is moved. The list may be
        // empty, when a task has a saved state but no orders of the day.
        if (api())
            api()->RestoreStrategyRun(id, state, std::move(orders));
    }
    void StopStrategyAtExit(int id) override
    {
        if (api())
            api()->StopStrategyAtExit(id);
    }

private:
    // The one place where the engine is looked up. The result is used at once and never stored, so
    // the function behind it decides at each call which engine is meant.
    Api *api() const { return m_engine(); }

    // Holds a plain pointer captured by the factories below, to the account or to an engine. That
    // object must outlive the adapter.
    std::function<Api *()> m_engine;
    StrategyType m_type;
};

using TwapAdapter = Adapter<MYPACEENGINEAPI::PaceEngineApi, MYPACEENGINEAPI::TwapSliceField>;
using PovAdapter = Adapter<MYQUOTAENGINEAPI::QuotaEngineApi, MYQUOTAENGINEAPI::PovSliceField>;

} // namespace

// A null account still yields an adapter, one that is not bound; a null result comes only from a
// type other than TWAP and POV. A non-null result therefore does not prove that there is an
// engine.
std::unique_ptr<MYSTRATEGYBASEAPI::TaskEngine> makeTaskEngine(UserData *userData, StrategyType type)
{
    if (type == StrategyType::TWAP)
        return std::make_unique<TwapAdapter>([userData] { return userData ? userData->getTwapApi() : nullptr; },
                                             type);
    // The engine is fetched from the account inside the lambda, at each call, so the adapter can
    // be made before the account has its engine.
    if (type == StrategyType::POV)
        return std::make_unique<PovAdapter>([userData] { return userData ? userData->getPovApi() : nullptr; }, type);
    return nullptr;
}

// Tied to this one engine for the adapter's life, whatever engine the account holds. A null
// pointer gives an adapter that is not bound.
std::unique_ptr<MYSTRATEGYBASEAPI::TaskEngine> makeTaskEngine(MYPACEENGINEAPI::PaceEngineApi *engine)
{
    return std::make_unique<TwapAdapter>([engine] { return engine; }, StrategyType::TWAP);
}

// The overload picks the adapter by the pointer's type, so a bare nullptr would be ambiguous
// between this form and the one above.
std::unique_ptr<MYSTRATEGYBASEAPI::TaskEngine> makeTaskEngine(MYQUOTAENGINEAPI::QuotaEngineApi *engine)
{
    return std::make_unique<PovAdapter>([engine] { return engine; }, StrategyType::POV);
}

} // namespace LOZ_SC_Space
