/*
 * Turns the caller's operations into jobs that one worker thread runs in order, each under
 * m_mutex, and drives the basic split engine from them. A triggered task is bound to a sub-engine
 * task and started; the orders and cancels that the sub-engine posts back are translated in
 * RspPostMessage and handed to m_spi. Send results and order returns travel the other way, matched
 * through m_orders and m_orderKeys, while trades update the task totals here. RegisterSpi has to
 * come before Init, and Init before any operation that posts a job. Release ends the worker and
 * destroys the object.
 */
#include "HubEngine.h"

#include "EngineText.h"

#include <dlfcn.h>

#include <cstring>
#include <future>
#include <utility>

namespace hub {

using namespace MYSLICEENGINEAPI;
using lanengine::putText;

namespace {

std::string fsoKey(int front, int session, int ref)
{
    // The separators keep different triples apart: 1, 23, 4 gives "1_23_4" and 12, 3, 4 gives
    // "12_3_4", which would both be "1234" without them.
    return std::to_string(front) + "_" + std::to_string(session) + "_" + std::to_string(ref);
}

bool isBuy(char d)
{
    // Any other code counts as a sell, so sliceParam then reads the sell-side price fields.
    return d == '0' || d == 'i' || d == 'l';
}

// A sub-engine log line without its leading "hh:mm:ss".
std::string withoutTime(const std::string &line)
{
    // The length is tested first so that positions 2 and 5 exist. "09:30:15 sent" becomes " sent",
    // with its space kept; a line without the two colons passes unchanged.
    if (line.size() >= 8 && line[2] == ':' && line[5] == ':')
        return line.substr(8);
    return line;
}

} // namespace

Engine::Engine() = default;

Engine::~Engine() = default;

void Engine::Release()
{
    // The order matters: queued jobs still use m_slice, so the worker ends first, and the
    // sub-engine's code lives in the library, so it is released before dlclose. The object is gone
    // after this call.
    stopWorker();
    if (m_slice)
        m_slice->Release();
    m_slice = nullptr;
    if (m_library)
        dlclose(m_library);
    m_library = nullptr;
    delete this;
}

void Engine::Init()
{
    // A second call while the worker exists does nothing. The sub-engine is bound before the
    // thread starts, so m_slice is already settled when the first job reads it.
    if (!m_spi || m_worker.joinable())
        return;
    bindSliceEngine();
    m_worker = std::thread([this] { workerLoop(); });
}

void Engine::bindSliceEngine()
{
    const char *path = m_spi->MultiAlgoGetEngineDllPath(MAET_BasicSplit);
    // Only an absolute path: never a search through the library path.
    if (!path || path[0] != '/') {
        m_spi->RspLogInsert(LAN_GBK("基础拆单引擎路径无效").c_str());
        return;
    }
    // RTLD_NOW resolves every symbol at load, so an incomplete library fails here and not in the
    // middle of a task. After a failure m_slice stays null and the engine still runs, but execute
    // terminates the tasks it is given.
    m_library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    auto create = m_library ? reinterpret_cast<CreateBasicSplitApiFn>(dlsym(m_library, kCreateBasicSplitApiSymbol))
                            : nullptr;
    if (!create) {
        // The path is in the file system's encoding (UTF-8), the log line GBK.
        m_spi->RspLogInsert((LAN_GBK("基础拆单引擎加载失败: ") + lanengine::utf8ToGbk(path)).c_str());
        if (m_library)
            dlclose(m_library);
        m_library = nullptr;
        return;
    }
    m_slice = create();
    // Registered before Init, so that callbacks made during the sub-engine's start already have a
    // receiver.
    m_slice->RegisterSpi(this);
    m_slice->SetApiType(m_apiType);
    m_slice->Init();
}

void Engine::WriteLog(const char *text)
{
    if (m_spi && text)
        m_spi->RspText(text);
}

int Engine::GetNextMainTaskID()
{
    // A mutex of its own, so that asking for a number never waits for a running job, which holds
    // m_mutex. The first number is 1.
    std::lock_guard<std::mutex> g(m_nextMutex);
    return ++m_nextMainTaskID;
}

int Engine::GetNextSubTaskID()
{
    std::lock_guard<std::mutex> g(m_nextMutex);
    return ++m_nextSubTaskID;
}

// ---------------------------------------------------------------- the worker

void Engine::post(std::function<void()> job)
{
    {
        std::lock_guard<std::mutex> g(m_queueMutex);
        // Without a running worker the job is dropped silently, and the public methods that post
        // still return their usual code.
        if (m_stop || !m_worker.joinable())
            return;
        m_queue.push_back(std::move(job));
    }
    m_queueCv.notify_one();
}

void Engine::runSync(std::function<void()> job)
{
    // Shared because std::function needs a callable it can copy, and a promise can only be moved.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> f = done->get_future();
    {
        std::lock_guard<std::mutex> g(m_queueMutex);
        // With no worker the job runs on the calling thread, under both mutexes. It must not post
        // or call runSync itself, as that would lock m_queueMutex a second time.
        if (m_stop || !m_worker.joinable()) {
            std::lock_guard<std::mutex> s(m_mutex);
            job();
            return;
        }
        m_queue.push_back([job = std::move(job), done] {
            job();
            done->set_value();
        });
    }
    m_queueCv.notify_one();
    // Returns once this job and everything queued before it have run. Calling it from the worker
    // would block for good, since the worker would be waiting for itself.
    f.wait();
}

void Engine::drain()
{
    runSync([] {});
}

void Engine::workerLoop()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> g(m_queueMutex);
            m_queueCv.wait(g, [this] { return m_stop || !m_queue.empty(); });
            // Reached with an empty queue only after a stop. With three jobs left at the stop, the
            // loop runs all three and returns on the fourth pass.
            if (m_queue.empty())
                return;
            job = std::move(m_queue.front());
            m_queue.pop_front();
        }
        // m_queueMutex is free again by now, so callers can post while a job runs. m_mutex is held
        // for the whole job, including the callbacks it makes to m_spi.
        std::lock_guard<std::mutex> s(m_mutex);
        job();
    }
}

void Engine::stopWorker()
{
    {
        std::lock_guard<std::mutex> g(m_queueMutex);
        // Set under the queue mutex, so the worker cannot test its wait condition, miss the change
        // and then sleep through the notification.
        m_stop = true;
    }
    m_queueCv.notify_all();
    // What was queued before still runs, so no posted record is lost.
    if (m_worker.joinable())
        m_worker.join();
}

// ---------------------------------------------------------------- tasks

int Engine::AddMainTask(const MultiAlgoMainTaskField &task, const std::vector<MultiAlgoSubTaskField> &subTasks)
{
    // Results: -1 without a callback or with other than exactly one sub task, -2 for a parameter
    // type other than the basic split, 0 when stored.
    if (!m_spi || subTasks.size() != 1)
        return -1;
    if (task.Param.index() != 0) {
        const int id = task.MainTaskID;
        const char *name = task.Param.index() == 1 ? "TWAP" : "POV";
        // name points to a string literal, so the pointer is still valid when the job runs later.
        post([this, id, name] { log(id, LAN_GBK("不支持的执行算法: ") + name + LAN_GBK("，任务未添加")); });
        return -2;
    }
    Task t;
    t.main = task;
    // State and totals start afresh, whatever the caller's records held.
    t.main.State = MATS_Initial;
    t.main.TradeVolume = 0;
    t.main.TradeAmount = 0;
    t.sub = subTasks.front();
    t.sub.State = MATS_Initial;
    t.sub.TradeVolume = 0;
    t.sub.TradeAmount = 0;
    const int id = task.MainTaskID;
    // Both numbers are read before t is moved into the store.
    const int subID = t.sub.SubTaskID;
    {
        // Stored on the calling thread, so GetOneMainTask finds the task as soon as this returns;
        // only the notifications wait for the worker.
        std::lock_guard<std::mutex> g(m_mutex);
        m_tasks[id] = std::move(t);
    }
    post([this, id, subID] {
        m_spi->MultiAlgoRtnMainTaskAdded(id);
        m_spi->MultiAlgoRtnSubTaskAdded(subID);
    });
    return 0;
}

int Engine::ModifyMainTask(int mainTaskID, const MultiAlgoParamVariant &param)
{
    // sliceParam reads the first alternative with std::get, which throws on any other, so no other
    // may enter the store. An unknown task number still answers 0, because the look-up happens
    // later in the job.
    if (param.index() != 0)
        return -2;
    post([this, mainTaskID, param] {
        auto it = m_tasks.find(mainTaskID);
        if (it == m_tasks.end())
            return;
        Task &t = it->second;
        t.main.Param = param;
        t.sub.Param = param;
        // A task not bound yet needs no call: bind takes the parameters from t.main when its turn
        // comes.
        if (t.sliceTaskID && m_slice) {
            const BasicSplitParamField p = sliceParam(t);
            m_currentMainTaskID = mainTaskID;
            m_slice->SetTaskExtra(t.sliceTaskID, &p);
        }
        changed(mainTaskID);
    });
    return 0;
}

int Engine::StartMainTasks(const std::vector<int> &mainTaskIDs)
{
    post([this, mainTaskIDs] {
        for (int id : mainTaskIDs) {
            auto it = m_tasks.find(id);
            if (it == m_tasks.end())
                continue;
            // The sub-engine task (and its look-up of the security) is made
            // when the task is armed, so that a trigger only starts it.
            bind(it->second);
            // A paused execution resumes with the quote that triggered it;
            // a task not triggered yet waits for StartExecution.
            if (it->second.main.State == MATS_Paused && it->second.hasQuote)
                execute(it->second);
        }
    });
    return 0;
}

int Engine::StartExecution(int mainTaskID, const MYSTRATEGYBASEAPI::MyMarketDataField *quote)
{
    if (!quote)
        return -1;
    // Copied by value, since the job runs after this call has returned and the caller's quote may
    // be gone by then.
    const MYSTRATEGYBASEAPI::MyMarketDataField q = *quote;
    post([this, mainTaskID, q] {
        auto it = m_tasks.find(mainTaskID);
        if (it == m_tasks.end())
            return;
        Task &t = it->second;
        // Initial, paused and terminated tasks pass, so a task that failed to start can be
        // triggered again.
        if (t.main.State == MATS_Running || t.main.State == MATS_AllDone) {
            log(mainTaskID, LAN_GBK("任务已在执行，忽略重复触发"));
            return;
        }
        t.quote = q;
        t.hasQuote = true;
        execute(t);
    });
    return 0;
}

void Engine::execute(Task &t)
{
    const int id = t.main.MainTaskID;
    if (!m_slice) {
        log(id, LAN_GBK("基础拆单引擎未加载，任务终止"));
        t.main.State = t.sub.State = MATS_Terminated;
        changed(id);
        return;
    }
    // Does nothing for a task armed by StartMainTasks; a task triggered without arming gets its
    // sub-engine task here.
    bind(t);
    // Log messages from the sub-engine carry no task number. RspPostMessage takes it from this
    // field, so it is set ahead of the sub-engine calls made for a task.
    m_currentMainTaskID = id;
    const bool started = m_slice->StartTask(t.sliceTaskID, &t.quote);
    t.main.State = t.sub.State = started ? MATS_Running : MATS_Terminated;
    changed(id);
}

void Engine::bind(Task &t)
{
    // A sliceTaskID of 0 means not bound. This test keeps a task that is armed, paused and resumed
    // on one and the same sub-engine task.
    if (!m_slice || t.sliceTaskID)
        return;
    m_currentMainTaskID = t.main.MainTaskID;
    BasicSplitTaskField st;
    std::memset(&st, 0, sizeof st);
    st.TaskID = m_slice->GetNextTaskID();
    std::memcpy(st.SecurityKey, t.sub.SecurityKey, sizeof st.SecurityKey);
    std::memcpy(st.SecurityID, t.sub.SecurityID, sizeof st.SecurityID);
    st.ExchangeID = t.sub.ExchangeID;
    st.Direction = paramBase(t.main.Param).Direction;
    st.Param = sliceParam(t);
    m_slice->AddTask(&st);
    t.sliceTaskID = st.TaskID;
    // The way back: RspPostMessage finds the main task of an order or cancel through this entry
    // and drops the message when there is none.
    m_sliceToMain[st.TaskID] = t.main.MainTaskID;
}

BasicSplitParamField Engine::sliceParam(const Task &t) const
{
    const auto &p = std::get<MultiAlgoParamBasicSplitField>(t.main.Param);
    BasicSplitParamField s;
    std::memset(&s, 0, sizeof s);
    // One side's four price fields are used and the other's ignored: with Direction '0' the custom
    // price is BuyPrice, even if SellPrice is filled too.
    const bool buy = isBuy(p.Direction);
    s.TotalVolume = p.Volume;
    // The price type codes 0..15 of both engines agree.
    s.PriceType = buy ? p.BuyPriceType : p.SellPriceType;
    s.CustomPrice = buy ? p.BuyPrice : p.SellPrice;
    s.FloatUnit = buy ? p.BuyPriceFloatType : p.SellPriceFloatType;
    s.FloatValue = buy ? p.BuyPriceFloat : p.SellPriceFloat;
    s.SplitMode = p.SplitMode;
    // The meaning of the volumes depends on the mode. With SplitVolume1 = 100 and SplitVolume2 =
    // 500, MASM_Random gives a minimum of 100 and a SplitVolume of 500; another mode gives a
    // SplitVolume of 100 and does not use the 500.
    s.RandomMinVolume = p.SplitVolume1;
    s.SplitVolume = p.SplitMode == MASM_Random ? p.SplitVolume2 : p.SplitVolume1;
    s.SplitOffset = p.SplitVolume3;
    return s;
}

int Engine::PauseMainTasks(const std::vector<int> &mainTaskIDs)
{
    post([this, mainTaskIDs] {
        for (int id : mainTaskIDs) {
            auto it = m_tasks.find(id);
            if (it != m_tasks.end())
                pause(it->second);
        }
    });
    return 0;
}

void Engine::pause(Task &t)
{
    // Only a running task can be paused; others are passed over without a message. The stored
    // quote is kept, which is what lets StartMainTasks resume the task.
    if (t.main.State != MATS_Running)
        return;
    if (m_slice && t.sliceTaskID) {
        m_currentMainTaskID = t.main.MainTaskID;
        m_slice->StopTask(t.sliceTaskID);
    }
    t.main.State = t.sub.State = MATS_Paused;
    changed(t.main.MainTaskID);
}

int Engine::DeleteMainTasks(const std::vector<int> &mainTaskIDs)
{
    post([this, mainTaskIDs] {
        for (int id : mainTaskIDs) {
            auto it = m_tasks.find(id);
            if (it == m_tasks.end())
                continue;
            if (m_slice && it->second.sliceTaskID) {
                m_currentMainTaskID = id;
                // The sub-engine is told while the map entries still exist, so messages it posts
                // during this call still find their main task.
                m_slice->DeleteTask(it->second.sliceTaskID);
                m_sliceToMain.erase(it->second.sliceTaskID);
            }
            // erase returns the following element, so the loop never steps from an erased one.
            // Keys of these orders may remain in m_orderKeys; they then lead to no order, and
            // OnRtnOrder ignores them.
            for (auto o = m_orders.begin(); o != m_orders.end();)
                o = o->second.mainTaskID == id ? m_orders.erase(o) : std::next(o);
            m_tasks.erase(it);
        }
        // Sent once for the whole list, even when none of the numbers was found.
        m_spi->MultiAlgoRtnMainTaskDeleted();
    });
    return 0;
}

bool Engine::GetOneMainTask(int mainTaskID, MultiAlgoMainTaskField *task)
{
    if (!task)
        return false;
    // Waits for a job in progress, so the copy never shows a half-updated task.
    std::lock_guard<std::mutex> g(m_mutex);
    auto it = m_tasks.find(mainTaskID);
    if (it == m_tasks.end())
        return false;
    *task = it->second.main;
    return true;
}

// ---------------------------------------------------------------- order flow

void Engine::OnOrderSent(MultiAlgoOrderField *order)
{
    if (!order)
        return;
    // Everything is copied now: the record is the caller's after a send, and
    // freed here after a failure.
    const int no = order->EngineOrderNo;
    BasicSplitOrderSentField sent;
    std::memset(&sent, 0, sizeof sent);
    sent.FrontID = order->FrontID;
    sent.SessionID = order->SessionID;
    sent.OrderRef = order->OrderRef;
    sent.OrderStatus = order->OrderStatus;
    sent.SendState = order->SendStatus;
    if (order->SendStatus != MASS_Sent)
        delete order;
    post([this, no, sent] {
        auto it = m_orders.find(no);
        if (it == m_orders.end())
            return;
        // Copied, because erasing the entry below invalidates the iterator while the link is still
        // needed for the sub-engine.
        const OrderLink link = it->second;
        // A sent order gets its key, by which later returns find it. A failed one is forgotten, as
        // no return can follow, but the sub-engine hears of both outcomes.
        if (sent.SendState == MASS_Sent)
            m_orderKeys[fsoKey(sent.FrontID, sent.SessionID, sent.OrderRef)] = no;
        else
            m_orders.erase(it);
        if (m_slice) {
            m_currentMainTaskID = link.mainTaskID;
            m_slice->OnOrderSent(link.sliceTaskID, link.sliceOrderNo, &sent);
        }
    });
}

void Engine::OnRtnOrder(MultiAlgoOrderField *order)
{
    if (!order)
        return;
    const std::string key = fsoKey(order->FrontID, order->SessionID, order->OrderRef);
    BasicSplitOrderRtnField rtn;
    std::memset(&rtn, 0, sizeof rtn);
    rtn.VolumeTraded = order->TradeVolume;
    rtn.TradeAmount = order->TradeAmount;
    rtn.VolumeCancelled = order->OtherVolume;
    rtn.OrderStatus = order->OrderStatus;
    std::memcpy(rtn.OrderSysID, order->OrderSysID, sizeof rtn.OrderSysID);
    // memcpy copies the whole array whether or not it holds a terminator, so the last byte is
    // forced to zero.
    rtn.OrderSysID[sizeof rtn.OrderSysID - 1] = 0;
    post([this, key, rtn] {
        // Only orders registered by OnOrderSent are known here; a return for any other order is
        // ignored.
        auto k = m_orderKeys.find(key);
        if (k == m_orderKeys.end())
            return;
        auto it = m_orders.find(k->second);
        if (it == m_orders.end() || !m_slice)
            return;
        m_currentMainTaskID = it->second.mainTaskID;
        m_slice->OnRtnOrder(it->second.sliceTaskID, key, &rtn);
    });
}

void Engine::OnRtnTrade(MultiAlgoTradeField *trade)
{
    if (!trade)
        return;
    const int id = trade->MainTaskID;
    const int volume = trade->Volume;
    const double amount = trade->Price * trade->Volume;
    post([this, id, volume, amount] {
        auto it = m_tasks.find(id);
        if (it == m_tasks.end())
            return;
        Task &t = it->second;
        // Trades of 300 at 10.0 and 200 at 10.1 give a volume of 500 and an amount of 3000 + 2020
        // = 5020. With a task volume of 500 the second trade completes the task. The single sub
        // task mirrors the main task's totals.
        t.main.TradeVolume += volume;
        t.main.TradeAmount += amount;
        t.sub.TradeVolume = t.main.TradeVolume;
        t.sub.TradeAmount = t.main.TradeAmount;
        if (t.main.TradeVolume >= paramBase(t.main.Param).Volume)
            t.main.State = t.sub.State = MATS_AllDone;
        changed(id);
    });
}

void Engine::OnTDDataCleared(bool newDay)
{
    if (!newDay)
        return;
    // Synchronous: the caller frees its order and trade records right after.
    runSync([this] {
        // Returns that still arrive for the cleared orders match nothing from now on.
        m_orders.clear();
        m_orderKeys.clear();
        if (m_slice)
            m_slice->OnTDDataCleared(true);
        for (auto &e : m_tasks) {
            if (e.second.main.State == MATS_Running) {
                // Paused and not terminated, so StartMainTasks can take the task up again with its
                // stored quote.
                e.second.main.State = e.second.sub.State = MATS_Paused;
                changed(e.first);
            }
        }
    });
}

void Engine::OnUpdateAllSecurity()
{
    post([this] {
        if (m_slice)
            m_slice->OnUpdateAllSecurity();
    });
}

// ---------------------------------------------------------------- on the worker

void Engine::log(int mainTaskID, const std::string &text)
{
    std::string line = "[#" + std::to_string(mainTaskID) + "] " + text;
    // The receiver gets a pointer to a local string, valid only during the call: it must neither
    // keep nor delete it, unlike the order and cancel records, which are allocated with new.
    m_spi->RspPostMessage(MultiAlgoMsgLog, &line);
}

void Engine::changed(int mainTaskID)
{
    m_spi->MultiAlgoRtnMainTaskChanged(mainTaskID);
}

// ---------------------------------------------------------------- the basic split engine's side

bool Engine::BasicSplitGetSecurityInfo(const std::string &securityKey, MyBasicSplitSecInfo *info)
{
    MyMultiAlgoSecInfo s;
    std::memset(&s, 0, sizeof s);
    // On a null info or a failed look-up, info is left untouched.
    if (!info || !m_spi->MultiAlgoGetSecurityInfo(securityKey, &s))
        return false;
    info->ExchangeID = s.ExchangeID;
    std::memcpy(info->SecurityID, s.SecurityID, sizeof info->SecurityID);
    std::memcpy(info->KindCodes, s.KindCodes, sizeof info->KindCodes);
    // A missing or negative unit becomes 1, so the sub-engine always gets a positive one.
    info->VolumeUnit = s.VolumeUnit > 0 ? s.VolumeUnit : 1;
    info->MinOrderVolume = s.MinLimitOrderVolume;
    info->MaxLimitOrderVolume = s.MaxLimitOrderVolume;
    info->MinMarketOrderVolume = s.MinMarketOrderVolume;
    info->MaxMarketOrderVolume = s.MaxMarketOrderVolume;
    info->PriceTick = s.PriceTick;
    info->UpperLimitPrice = s.UpperLimitPrice;
    info->LowerLimitPrice = s.LowerLimitPrice;
    // Derived from the upper limit alone: 11.0 gives 1, and an upper limit of 0 gives 0 whatever
    // the lower one is.
    info->HasPriceLimit = s.UpperLimitPrice > 0 ? 1 : 0;
    info->PriceDigits = s.PriceDigits;
    info->VolumeDivisor = s.VolumeDivisor;
    info->VolumeMultiplier = s.VolumeMultiplier;
    std::memcpy(info->KindFlags, s.KindFlags, sizeof info->KindFlags);
    return true;
}

void Engine::RspText(const char *text)
{
    m_spi->RspText(text);
}

void Engine::RspLogInsert(const char *text)
{
    m_spi->RspLogInsert(text);
}

void Engine::RspPostMessage(int type, void *data)
{
    // The maps are used below without locking. This relies on the sub-engine posting from within a
    // call made by a job, when m_mutex is already held.
    if (!data)
        return;
    if (type == SliceMsgLog) {
        auto *text = static_cast<std::string *>(data);
        log(m_currentMainTaskID, withoutTime(*text));
        // The log text is a heap string that the sub-engine hands over, so it is freed here once
        // it has been copied into the line.
        delete text;
    } else if (type == SliceMsgOrder) {
        const auto &so = *static_cast<const BasicSplitOrderField *>(data);
        auto s = m_sliceToMain.find(so.TaskID);
        if (s == m_sliceToMain.end())
            return;
        auto t = m_tasks.find(s->second);
        if (t == m_tasks.end())
            return;
        auto *o = new MultiAlgoOrderField;
        std::memset(o, 0, sizeof *o);
        o->MainTaskID = s->second;
        o->SubTaskID = t->second.sub.SubTaskID;
        o->ExchangeID = so.ExchangeID;
        std::memcpy(o->SecurityID, so.SecurityID, sizeof o->SecurityID);
        o->SecurityID[sizeof o->SecurityID - 1] = 0;
        o->Direction = so.Direction;
        o->Price = so.LimitPrice;
        o->Volume = so.Volume;
        o->ExchPriceType = so.OrderPriceType;
        o->ExchCondition1 = so.TimeCondition;
        o->ExchCondition2 = so.VolumeCondition;
        std::memcpy(o->Tag, so.OrderTag, sizeof o->Tag);
        o->Tag[sizeof o->Tag - 1] = 0;
        o->TagValue = s->second;
        // The number that ties the caller's record to m_orders; OnOrderSent brings it back with
        // the send result.
        o->EngineOrderNo = ++m_nextOrderNo;
        std::memcpy(o->LocalTime, so.InsertTimeText, sizeof o->LocalTime);
        o->LocalTime[sizeof o->LocalTime - 1] = 0;
        o->MDPrice1 = so.MarketData.AskPrice1;
        o->MDPrice2 = so.MarketData.BidPrice1;
        o->MDPrice3 = so.MarketData.LastPrice;
        o->Info1 = so.TaskID;
        o->Info2 = so.OrderNo;
        o->SendStatus = MASS_NotSent;
        // Recorded before the order is handed on. After the post the record is no longer this
        // method's to touch, as the caller may already have dealt with it.
        m_orders[o->EngineOrderNo] = OrderLink{s->second, so.TaskID, so.OrderNo};
        m_spi->RspPostMessage(MultiAlgoMsgOrder, o);
    } else if (type == SliceMsgCancel) {
        auto *sc = static_cast<BasicSplitCancelField *>(data);
        auto s = m_sliceToMain.find(sc->TaskID);
        if (s != m_sliceToMain.end()) {
            auto *c = new MultiAlgoCancelField;
            std::memset(c, 0, sizeof *c);
            c->MainTaskID = s->second;
            auto t = m_tasks.find(s->second);
            // A cancel is still passed on when the task itself is no longer stored, with 0 as its
            // sub task number.
            c->SubTaskID = t == m_tasks.end() ? 0 : t->second.sub.SubTaskID;
            c->ExchangeID = sc->ExchangeID;
            std::memcpy(c->SecurityID, sc->SecurityID, sizeof c->SecurityID);
            c->Direction = sc->Direction;
            c->Price = sc->LimitPrice;
            c->Volume = sc->Volume;
            c->ExchPriceType = sc->OrderPriceType;
            c->ExchCondition1 = sc->TimeCondition;
            c->ExchCondition2 = sc->VolumeCondition;
            c->FrontID = sc->FrontID;
            c->SessionID = sc->SessionID;
            c->OrderRef = sc->OrderRef;
            c->OrderStatus = sc->OrderStatus;
            std::memcpy(c->OrderSysID, sc->OrderSysID, sizeof c->OrderSysID);
            m_spi->RspPostMessage(MultiAlgoMsgCancel, c);
        }
        // Freed on both paths, whether or not the cancel found its main task; the caller gets the
        // separate record c.
        delete sc;
    }
}

} // namespace hub
