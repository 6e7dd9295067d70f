/*
 * Runs one grid task: quotes, send reports and order returns come in on the caller's thread,
 * become jobs posted through the manager, and reach the current state on the task's worker. A
 * quote can lead a state to create a batch of orders; the manager keeps those records while their
 * sends are awaited, and the task takes them over as each send is reported. Register must come
 * before any job, because it creates the state context the jobs use. Record and order book have
 * separate locks, which this code never holds together, and messages go out after both are
 * released. The manager is held weakly, so once it is gone posting and writing do nothing and
 * lookups return false.
 */
#include "MyLatticeEngineOrd.h"

#include "EngineText.h"
#include "EngineTicks.h"
#include "GridPriceRules.h"
#include "LatticeEngineTexts.h"
#include "MyLatticeEngineOrdManager.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace MYLATTICEENGINEORDAPI {

using lanengine::fieldText;

namespace {

constexpr size_t kMaxLogBytes = 500;

// The buy and sell lists share no code. A direction in neither list makes the counting code leave
// the record's statistics as they are.
bool isBuyKind(char direction)
{
    return direction == '0' || direction == 'i' || direction == 'l';
}

bool isSellKind(char direction)
{
    return direction == '1' || direction == 'j' || direction == 'k';
}

std::string timeOfDay(int64_t ticks)
{
    // Eight characters of "hh:mm:ss" and the terminating zero.
    char text[9];
    lanengine::formatTimeOfDay(ticks, text);
    return text;
}

// A decimal number at the start of the text (spaces before it allowed);
// false when there is none or it does not fit 32 bits.
bool leadingInt32(const std::string &text, int32_t &value)
{
    const char *begin = text.c_str();
    char *end = nullptr;
    // strtoll sets errno only on failure, so an ERANGE left by an earlier call would make a good
    // number look out of range.
    errno = 0;
    const long long n = std::strtoll(begin, &end, 10);
    // The bounds are tested separately because long long is wider than 32 bits: "3000000000"
    // parses without ERANGE and is refused here. Text after the digits is accepted, so "20240105x"
    // gives 20240105.
    if (end == begin || errno == ERANGE || n < INT32_MIN || n > INT32_MAX)
        return false;
    value = int32_t(n);
    return true;
}

} // namespace

// The state context is not built here: weak_from_this is empty until a shared_ptr owns the task,
// so that step waits for Register.
MyLatticeEngineOrd::MyLatticeEngineOrd(std::weak_ptr<MyLatticeEngineOrdManager> manager, int taskId)
    : m_manager(std::move(manager)), m_id(taskId)
{
}

MyLatticeEngineOrd::~MyLatticeEngineOrd()
{
    if (const auto manager = Manager())
        manager->Spi().RspText(("~MyLatticeEngineOrd() stgyID = " + std::to_string(m_id)).c_str());
    // The sent orders go with their unique owners; pending records belong to
    // the manager until the caller reports their send.
}

void MyLatticeEngineOrd::Register(const GridOrdTaskField &task)
{
    {
        std::unique_lock<std::shared_mutex> lock(m_recordLock);
        m_record = task;
        // A custom base is where a new task starts; a task that comes back
        // with a base it has moved to keeps it, or it would trade the same
        // level again.
        if (m_record.BasePriceType == 1 && !grid::IsValidPrice(m_record.RealTimeBasePrice))
            m_record.RealTimeBasePrice = m_record.CustomBasePrice;
        m_watchedKeys = {fieldText(m_record.SecurityKey)};
    }
    // The context gets a weak handle. The task owns the context, so a shared one kept in there
    // would form a cycle and the task would never be freed.
    m_context = std::make_unique<MyGoStateContext>(weak_from_this());
}

std::shared_ptr<MyLatticeEngineOrdManager> MyLatticeEngineOrd::Manager() const
{
    // The result can be null once the manager has gone. Callers keep the returned pointer for as
    // long as they use the manager, which holds it alive for that time.
    return m_manager.lock();
}

void MyLatticeEngineOrd::CopyRecord(GridOrdTaskField &out) const
{
    std::memset(static_cast<void *>(&out), 0, sizeof out);
    std::shared_lock<std::shared_mutex> lock(m_recordLock);
    out = m_record;
}

// A snapshot by value: changing it does not change the task, which is written through
// UpdateRecord.
GridOrdTaskField MyLatticeEngineOrd::Record() const
{
    GridOrdTaskField out;
    CopyRecord(out);
    return out;
}

std::string MyLatticeEngineOrd::SecurityKey() const
{
    std::shared_lock<std::shared_mutex> lock(m_recordLock);
    // The string is built before the lock is released, so the caller gets its own text and no view
    // into the record.
    return fieldText(m_record.SecurityKey);
}

char MyLatticeEngineOrd::Status() const
{
    std::shared_lock<std::shared_mutex> lock(m_recordLock);
    return m_record.Status;
}

int64_t MyLatticeEngineOrd::Now() const
{
    const auto manager = Manager();
    return manager ? manager->Now() : lanengine::systemTicks();
}

// ---- posting -------------------------------------------------------------

void MyLatticeEngineOrd::PostEvent(void (MyLatticeEngineOrd::*event)())
{
    const auto manager = Manager();
    if (!manager)
        return;
    // The queued event holds a shared pointer, so the task stays alive until the event has run
    // even if the manager drops it meanwhile. This needs the task to be owned by a shared_ptr
    // already.
    std::shared_ptr<MyLatticeEngineOrd> self = shared_from_this();
    manager->PostTaskEvent(m_id, [self, event] { (self.get()->*event)(); });
}

template <class Job>
void MyLatticeEngineOrd::PostJob(Job job)
{
    const auto manager = Manager();
    if (!manager)
        return;
    std::shared_ptr<MyLatticeEngineOrd> self = shared_from_this();
    // The wrapping lambda is not mutable, so a job is called as const; a job that changes its own
    // captures would not compile.
    manager->PostTaskJob(m_id, [self, job = std::move(job)] { job(*self); });
}

// ---- commands --------------------------------------------------------------

void MyLatticeEngineOrd::Start()
{
    const auto manager = Manager();
    if (!manager)
        return;
    const std::string key = SecurityKey();
    // Only whether the lookup succeeds matters here; the contents of info are not used.
    MyGridOrdSecInfo info{};
    // The security cache is emptied each trading day; refill it here, on
    // the caller's thread, before calling the start a failure.
    bool known = GetSecurityInfo(key, info);
    if (!known)
        known = manager->RefreshSecurity(key);
    if (known) {
        // Asked for before the start event is posted, because that event looks at prices at once
        // and a state may need the position.
        manager->RefreshPosition(key);
        PostEvent(&MyLatticeEngineOrd::OnEventStartTask);
        return;
    }
    // A failed start ends in the stop state and does not leave the task as it was.
    PostEvent(&MyLatticeEngineOrd::OnEventStopTask);
    // Forgets the last numbered reason, so the next one is written even if it equals the one
    // logged before this failure.
    SetLastMessageNumber(0);
    const std::string line = grid::fillText(text::kStartFailed, {std::to_string(m_id)});
    WriteStrategyLog(line);
    PostLog(line);
}

// Returns as soon as the event is posted; the status changes later on the worker, so a caller must
// not expect Status() to differ right away.
void MyLatticeEngineOrd::Pause()
{
    PostEvent(&MyLatticeEngineOrd::OnEventPauseTask);
}

void MyLatticeEngineOrd::Stop()
{
    PostEvent(&MyLatticeEngineOrd::OnEventStopTask);
}

// ---- jobs ------------------------------------------------------------------

void MyLatticeEngineOrd::OnRtnMarketData(const std::string &securityKey)
{
    {
        // Filters on the caller's thread, so quotes for tasks that are not running or that follow
        // another security cost no job.
        std::shared_lock<std::shared_mutex> lock(m_recordLock);
        if (m_record.Status != '2' || !lanengine::fieldIs(m_record.SecurityKey, securityKey))
            return;
    }
    // One quote job of the task waits at most: it reads the newest cached
    // quote when it runs, so later quotes need none of their own.
    if (m_quoteJobWaiting.exchange(true))
        return;
    // If three quotes arrive while the worker is busy, the first posts this job, the other two
    // return above, and the job then reads the third from the cache. The key is captured by value
    // because the job outlives this call.
    PostJob([securityKey](MyLatticeEngineOrd &task) {
        // Cleared before the quote is read: a quote cached from now on
        // posts a job again.
        task.m_quoteJobWaiting.store(false);
        if (task.Status() == '2')
            task.ProcessMarketData(securityKey);
    });
}

void MyLatticeEngineOrd::ProcessMarketData(const std::string &securityKey)
{
    {
        // Checked here too, since OnEventStartTask calls this method directly, without the checks
        // made on the quote path.
        std::shared_lock<std::shared_mutex> lock(m_recordLock);
        if (m_record.Status != '2' || !lanengine::fieldIs(m_record.SecurityKey, securityKey))
            return;
    }
    MyGridOrdMarketData quote;
    if (!GetMarketData(securityKey, quote))
        return;
    // Built once per quote the task takes in, on the stack; to_chars writes
    // the digits "%f" would, at a fraction of the formatter's cost.
    char price[352];   // room for any finite double in fixed notation
    *std::to_chars(price, price + sizeof price - 1, quote.LastPrice, std::chars_format::fixed, 6).ptr = '\0';
    // The longest finite price takes 317 characters (sign, 309 digits, point, 6 decimals) and the
    // label 12, which leaves 70 of the 399 for the key. snprintf cuts a longer text and does not
    // overrun.
    char trace[400];
    std::snprintf(trace, sizeof trace, "%s, LastPrice=%s", securityKey.c_str(), price);
    WriteTrace(trace);
    // The handler finishes before Adopt receives its result, so the old state is not replaced
    // while it is still working.
    m_context->Adopt(m_context->Current()->HandleMarketData(quote));
}

void MyLatticeEngineOrd::ProcessOrderSent(bool sent)
{
    // A report that arrives while the task is not running is dropped here. Nothing is lost for a
    // paused task: the order book already holds the send, and OnEventStartTask picks the state
    // from it.
    if (Status() != '2')
        return;
    m_context->Adopt(m_context->Current()->HandleOrderSent(sent));
}

// An empty key means that no single order is the reason; OnOrderSent and OnEventStartTask pass it
// to have the whole batch looked at.
void MyLatticeEngineOrd::ProcessOrderReturn(const std::string &fsoKey)
{
    if (Status() != '2')
        return;
    m_context->Adopt(m_context->Current()->HandleOrderReturn(fsoKey));
}

void MyLatticeEngineOrd::OnEventStartTask()
{
    WriteTrace("OnEventStartTask()");
    bool settleNow = false;
    if (MyGoState *current = m_context->Current()) {
        current->DoStart();
        // One batch in flight at a time: a task started again while its
        // batch is still open (it was paused meanwhile) waits for that batch
        // before it looks at prices again.
        switch (GetOpenBatch()) {
        case OpenBatch::Sending:
            m_context->Adopt(std::make_unique<MyGoStateOrderLocalSending>(weak_from_this()));
            break;
        case OpenBatch::Sent:
            m_context->Adopt(std::make_unique<MyGoStateOrderOK>(weak_from_this()));
            // Returns that came during the pause were dropped by ProcessOrderReturn, and a
            // finished order may bring no more, so the batch has to be looked at without waiting
            // for one.
            settleNow = true;
            break;
        case OpenBatch::None:
            m_context->Adopt(std::make_unique<MyGoStateWaitForMD>(weak_from_this()));
            break;
        }
    }
    // Runs after the state has been adopted, so that the state which waits for the orders handles
    // the call.
    if (settleNow)
        ProcessOrderReturn(std::string());
    // Uses the cached quote at once; otherwise the task would sit idle until the next quote
    // arrived.
    ProcessMarketData(SecurityKey());
}

void MyLatticeEngineOrd::OnEventPauseTask()
{
    WriteTrace("OnEventPauseTask()");
    // The pointer is used only before Adopt, which takes in the successor and may destroy the
    // state it points to.
    if (MyGoState *current = m_context->Current()) {
        current->DoPause();
        m_context->Adopt(std::make_unique<MyGoStatePause>(weak_from_this()));
    }
}

// Also reached when Start does not know the security, so it can run for a task that was never
// started.
void MyLatticeEngineOrd::OnEventStopTask()
{
    WriteTrace("OnEventStopTask()");
    if (MyGoState *current = m_context->Current()) {
        current->DoStop();
        m_context->Adopt(std::make_unique<MyGoStateStop>(weak_from_this()));
    }
}

// ---- readers ---------------------------------------------------------------

bool MyLatticeEngineOrd::GetSecurityInfo(const std::string &securityKey, MyGridOrdSecInfo &out) const
{
    // Defaults are set before the lookup: with the manager gone, the caller still finds three
    // decimals and a divisor of -1 along with the false result.
    std::memset(&out, 0, sizeof out);
    out.DecimalDigits = 3;
    out.Divisor = -1;
    const auto manager = Manager();
    return manager && manager->GetSecurityInfo(securityKey, out);
}

bool MyLatticeEngineOrd::GetMarketData(const std::string &securityKey, MyGridOrdMarketData &out) const
{
    // With the manager gone, out is left untouched, unlike in GetSecurityInfo, so the caller must
    // test the result before reading it.
    const auto manager = Manager();
    return manager && manager->GetMarketData(securityKey, out);
}

bool MyLatticeEngineOrd::GetPosition(const std::string &securityKey, MyGridOrdPosition &out) const
{
    const auto manager = Manager();
    return manager && manager->GetPosition(securityKey, out);
}

bool MyLatticeEngineOrd::GetAvailableMoney(double &out) const
{
    const auto manager = Manager();
    return manager && manager->GetAvailableMoney(out);
}

// ---- writers ---------------------------------------------------------------

void MyLatticeEngineOrd::WriteTrace(const std::string &text) const
{
    WriteTrace(text.c_str());
}

void MyLatticeEngineOrd::WriteTrace(const char *text) const
{
    if (const auto manager = Manager())
        manager->Spi().RspText(text);
}

void MyLatticeEngineOrd::WriteStrategyLog(const std::string &text) const
{
    // The cut text is a temporary that lives until the end of this statement, so the pointer is
    // good only during the call.
    if (const auto manager = Manager())
        manager->Spi().RspLogInsert(lanengine::gbkCut(text, kMaxLogBytes).c_str());
}

void MyLatticeEngineOrd::ShowMessage(const std::string &text) const
{
    if (const auto manager = Manager())
        manager->Spi().RspMessageBox(lanengine::gbkCut(text, kMaxLogBytes).c_str());
}

void MyLatticeEngineOrd::PostLog(const std::string &text) const
{
    const auto manager = Manager();
    if (!manager)
        return;
    // The string is handed over as a raw pointer and is not freed here; it belongs to the receiver
    // of the message. The time is put straight before the text, with no separator.
    manager->Spi().RspPostMessage(GridOrdMsgLog, new std::string(timeOfDay(manager->Now()) + text));
}

void MyLatticeEngineOrd::WriteNumberedLog(int number, const std::string &text, bool alsoPost)
{
    // The numbers 7, 7, 8, 7 write the first, third and fourth text. A 0 is written and also
    // remembered, so a 7 after it is written again.
    if (number != 0 && number == LastMessageNumber())
        return;
    SetLastMessageNumber(number);
    WriteStrategyLog(text);
    if (alsoPost)
        PostLog(text);
}

// Passes the id only. Call it with the record lock released, as the callers here do, because a
// listener that reads the record would otherwise block on that lock.
void MyLatticeEngineOrd::NotifyChanged() const
{
    if (const auto manager = Manager())
        manager->Spi().GridOrdRtnTaskChanged(m_id);
}

void MyLatticeEngineOrd::PostMessage(int type, void *data) const
{
    if (const auto manager = Manager())
        manager->Spi().RspPostMessage(type, data);
}

// ---- day and texts ---------------------------------------------------------

void MyLatticeEngineOrd::NewTradingDay(const std::string &tradingDay)
{
    int32_t day = 0;
    if (!leadingInt32(tradingDay, day))
        return;
    UpdateRecord([day](GridOrdTaskField &r) { GridOrdApplyNewTradingDay(r, day); });
    {
        // Pending and set-aside numbers are kept: a send reported after the day change must still
        // find its number, or OnOrderSent would discard the record.
        std::unique_lock<std::shared_mutex> lock(m_orderLock);
        m_sent.clear();
        m_batch.clear();
    }
    // Trade identities are compared within one day only. The set has no lock, so this method
    // belongs on the caller's thread like OnRtnTrade.
    m_countedTrades.clear();
    Pause();
}

std::string MyLatticeEngineOrd::GetParamText() const
{
    // One snapshot feeds the whole line, so its values belong together even if the worker writes
    // meanwhile.
    const GridOrdTaskField t = Record();
    auto price = [](double v) { return grid::FormatPrice(v, 3); };
    std::string s = "[#" + std::to_string(t.TaskID) + "] " + fieldText(t.SecurityKey) + " Param";
    // The values carry no names, so a reader can tell them apart only by position; inserting one
    // in the middle shifts those after it.
    for (const std::string &v :
         {std::to_string(t.TriggerType), std::to_string(t.PriceType), fieldText(t.StartTime), fieldText(t.EndTime),
          std::to_string(int(t.IsAutoStartStop)), std::to_string(t.BasePriceType), price(t.CustomBasePrice),
          price(t.RealTimeBasePrice), price(t.RiseAmplitude), price(t.FallAmplitude), price(t.RiseFloat),
          price(t.FallFloat), std::to_string(t.AmplitudeType), std::to_string(t.ObservePriceType),
          price(t.QuoteOptimize), std::to_string(t.QuoteOptimizeType), std::to_string(t.VolumeType),
          std::to_string(t.BasePriceUpdateType), std::to_string(t.BuyVolumePerGrid),
          std::to_string(t.SellVolumePerGrid), std::string(1, t.BuyDirection), std::string(1, t.SellDirection),
          std::to_string(t.MaxPosition), std::to_string(t.MinPosition), std::to_string(t.MaxBuyCount),
          std::to_string(t.MaxSellCount), price(t.UpperPrice), price(t.LowerPrice), std::to_string(t.UpperPriceAction),
          std::to_string(t.LowerPriceAction)})
        s += "," + v;
    return s;
}

std::string MyLatticeEngineOrd::GetRuntimeText() const
{
    const GridOrdTaskField t = Record();
    auto amount = [](double v) { return grid::FormatPrice(v, 2); };
    std::string s = "[#" + std::to_string(t.TaskID) + "] " + fieldText(t.SecurityKey) + " Rts";
    // Status goes through std::string(1, c) to stay a character: '2' prints as 2, where to_string
    // would print its code, 50.
    for (const std::string &v :
         {std::string(1, t.Status), std::to_string(t.CreateDate), timeOfDay(t.CreateTicks), timeOfDay(t.StartTicks),
          timeOfDay(t.StopTicks), std::to_string(t.TradingDays), std::to_string(t.TotalBuyTimes),
          std::to_string(t.TotalSellTimes), std::to_string(t.TodayBuyTimes), std::to_string(t.TodaySellTimes),
          std::to_string(t.Reserved1), std::to_string(t.TotalBuyTradeVolume), amount(t.TotalBuyTradeAmount),
          std::to_string(t.TotalSellTradeVolume), amount(t.TotalSellTradeAmount), std::to_string(t.TodayBuyTradeVolume),
          amount(t.TodayBuyTradeAmount), std::to_string(t.TodaySellTradeVolume), amount(t.TodaySellTradeAmount),
          std::to_string(t.BuyCount), std::to_string(t.SellCount)})
        s += "," + v;
    return s;
}

// ---- order path ------------------------------------------------------------

std::string MyLatticeEngineOrd::FsoKey(int32_t frontId, int32_t sessionId, int32_t orderRef)
{
    // The separators keep different triples apart: 1, 23, 4 gives "1_23_4" and 12, 3, 4 gives
    // "12_3_4", which would be equal without them.
    return std::to_string(frontId) + "_" + std::to_string(sessionId) + "_" + std::to_string(orderRef);
}

void MyLatticeEngineOrd::CreateOrderBatch(char direction, int priceType, const std::vector<GridBatchEntry> &batch,
                                          const MyGridOrdMarketData &quote)
{
    const auto manager = Manager();
    if (!manager)
        return;
    {
        // Sends still awaited cannot be part of the new batch; their records
        // stay with the manager until reported.
        std::unique_lock<std::shared_mutex> lock(m_orderLock);
        for (const auto &p : m_pending)
            m_setAside.insert(p.first);
        m_pending.clear();
    }
    int32_t taskId = 0;
    std::string securityId;
    char exchange = 0;
    {
        // The fields are copied out so that the record lock is free again before the manager is
        // called and the order lock is taken.
        std::shared_lock<std::shared_mutex> lock(m_recordLock);
        taskId = m_record.TaskID;
        securityId = fieldText(m_record.SecurityID);
        exchange = m_record.ExchangeID;
    }
    char insertTime[9];
    lanengine::formatTimeOfDay(manager->Now(), insertTime);
    std::vector<GridOrdOrderField *> pushes;
    pushes.reserve(batch.size());
    for (const GridBatchEntry &entry : batch) {
        auto order = std::make_unique<GridOrdOrderField>();
        // Fields not set below start as zero, among them FrontID, SessionID and OrderRef, which
        // OnOrderSent later reads from the reported record to build the key.
        std::memset(order.get(), 0, sizeof *order);
        order->TaskID = taskId;
        order->ExchangeID = exchange;
        lanengine::putText(order->SecurityID, securityId, 8);
        order->Direction = direction;
        order->LimitPrice = entry.first;
        order->Volume = entry.second;
        // Price type and time condition are chosen as a pair; any priceType other than 1 takes the
        // second pair. The limit price is filled in for both.
        if (priceType == 1) {
            order->OrderPriceType = '5';
            order->TimeCondition = '1';
        } else {
            order->OrderPriceType = '2';
            order->TimeCondition = '3';
        }
        order->VolumeCondition = '1';
        // This number ties the push to its report: it is the key in m_pending, as the FSO key is
        // not known before the send.
        order->LocalOrderNo = manager->NextLocalOrderNo();
        lanengine::putText(order->OrderTag, "LOGrid");
        order->StrategyID = taskId;
        order->QuoteAskPrice1 = quote.AskPrice1;
        order->QuoteLastPrice = quote.LastPrice;
        order->QuoteBidPrice1 = quote.BidPrice1;
        // Copies the size of the field, which therefore must not exceed the 9 bytes of insertTime.
        std::memcpy(order->InsertTime, insertTime, sizeof order->InsertTime);
        order->LocalStatus = '0';
        // The manager owns the record from here on; the raw pointer stays usable until the send is
        // reported.
        pushes.push_back(manager->KeepPush(std::move(order)));
    }
    {
        // All orders are entered before the first is posted. With three orders entered one by one,
        // a quick report of the first would empty m_pending and declare the batch sent, and a
        // report without an entry would be discarded.
        std::unique_lock<std::shared_mutex> lock(m_orderLock);
        for (GridOrdOrderField *order : pushes)
            m_pending[order->LocalOrderNo] = order;
    }
    // From the local list: the caller may report a send while later pushes
    // are still being made.
    for (GridOrdOrderField *order : pushes)
        PostMessage(GridOrdMsgOrder, order);
}

void MyLatticeEngineOrd::OnOrderSent(std::unique_ptr<GridOrdOrderField> order)
{
    if (!order || order->TaskID != m_id || !Manager())
        return;
    const int localOrderNo = order->LocalOrderNo;
    // Key and copy are taken before the record moves into m_sent, after which order is null. The
    // copy also lets the later steps run without the lock while OnRtnOrder may overwrite the
    // stored record.
    const std::string key = FsoKey(order->FrontID, order->SessionID, order->OrderRef);
    const GridOrdOrderField copy = *order;
    bool ofBatch = false;
    bool batchSent = false;
    bool reached = false;
    {
        std::unique_lock<std::shared_mutex> lock(m_orderLock);
        // The number decides the path: pending means the current batch, set aside means an ended
        // one, and neither means a repeated report, whose record is freed on return.
        if (m_pending.erase(localOrderNo))
            ofBatch = true;
        else if (!m_setAside.erase(localOrderNo))
            return;   // reported before
        m_sent[key] = std::move(order);
        if (ofBatch) {
            m_batch.insert(key);
            if (m_pending.empty()) {
                batchSent = true;
                // The whole batch is searched, not just the last order: if the first of two was
                // reported 'A' and the second failed, the batch still counts as having reached the
                // market side.
                for (const std::string &k : m_batch) {
                    const auto it = m_sent.find(k);
                    if (it != m_sent.end() && (it->second->LocalStatus == 'A' || it->second->LocalStatus == 'C'))
                        reached = true;
                }
            }
        }
    }
    // Only 'A' is counted, although 'C' also counts as reached above. A buy of 300 adds 1 to three
    // counters and 300 to two volumes; orders set aside are counted too.
    if (copy.LocalStatus == 'A') {
        UpdateRecord([&copy](GridOrdTaskField &r) {
            if (isBuyKind(copy.Direction)) {
                ++r.BuyCount;
                ++r.TotalBuyTimes;
                ++r.TodayBuyTimes;
                r.TotalBuyOrderVolume += copy.Volume;
                r.TodayBuyOrderVolume += copy.Volume;
            } else if (isSellKind(copy.Direction)) {
                ++r.SellCount;
                ++r.TotalSellTimes;
                ++r.TodaySellTimes;
                r.TotalSellOrderVolume += copy.Volume;
                r.TodaySellOrderVolume += copy.Volume;
            }
        });
    }
    // An order of a stopped batch that went out after all is cancelled.
    if (!ofBatch && GridOrdIsOrderWorking(copy.LocalStatus, copy.OrderStatus))
        PushCancel(copy);
    if (batchSent) {
        // The send result is posted ahead of the return check, so the state first learns that the
        // batch is out and then looks at returns that came in while other sends were still
        // awaited.
        PostJob([reached](MyLatticeEngineOrd &task) { task.ProcessOrderSent(reached); });
        if (reached)
            PostJob([](MyLatticeEngineOrd &task) { task.ProcessOrderReturn(std::string()); });
    }
    NotifyChanged();
}

void MyLatticeEngineOrd::OnRtnOrder(const std::string &fsoKey, const GridOrdOrderField &order)
{
    if (order.TaskID != m_id || !Manager())
        return;
    {
        std::unique_lock<std::shared_mutex> lock(m_orderLock);
        const auto it = m_sent.find(fsoKey);
        // A return for an order whose send has not been reported yet is ignored; the record
        // delivered with the report brings its status.
        if (it == m_sent.end())
            return;
        // The caller may pass the very record the task owns, and memcpy must not be given
        // overlapping memory.
        if (it->second.get() != &order)
            std::memcpy(it->second.get(), &order, sizeof order);
    }
    PostJob([fsoKey](MyLatticeEngineOrd &task) { task.ProcessOrderReturn(fsoKey); });
}

void MyLatticeEngineOrd::OnRtnTrade(const GridOrdTradeField &trade)
{
    if (!Manager())
        return;
    std::string identity = fieldText(trade.TradeID) + "_" + fieldText(trade.OrderSysID);
    // A trade delivered twice is counted once; insert reports false for an identity already in the
    // set.
    if (!m_countedTrades.insert(std::move(identity)).second)
        return;
    UpdateRecord([&trade](GridOrdTaskField &r) {
        const double amount = double(trade.TradeVolume) * trade.TradePrice;
        if (isBuyKind(trade.Direction)) {
            r.TotalBuyTradeVolume += trade.TradeVolume;
            r.TodayBuyTradeVolume += trade.TradeVolume;
            r.TotalBuyTradeAmount += amount;
            r.TodayBuyTradeAmount += amount;
        } else if (isSellKind(trade.Direction)) {
            r.TotalSellTradeVolume += trade.TradeVolume;
            r.TodaySellTradeVolume += trade.TradeVolume;
            r.TotalSellTradeAmount += amount;
            r.TodaySellTradeAmount += amount;
        }
    });
    NotifyChanged();
}

void MyLatticeEngineOrd::PushCancel(const GridOrdOrderField &o)
{
    auto *cancel = new GridOrdOrderActionField;
    std::memset(cancel, 0, sizeof *cancel);
    cancel->TaskID = o.TaskID;
    cancel->ExchangeID = o.ExchangeID;
    std::memcpy(cancel->SecurityID, o.SecurityID, sizeof cancel->SecurityID);
    // Forces a terminator, since a source field filled to its last byte would otherwise leave the
    // text open.
    cancel->SecurityID[sizeof cancel->SecurityID - 1] = 0;
    cancel->Direction = o.Direction;
    cancel->LimitPrice = o.LimitPrice;
    cancel->Volume = o.Volume;
    cancel->OrderPriceType = o.OrderPriceType;
    cancel->TimeCondition = o.TimeCondition;
    cancel->VolumeCondition = o.VolumeCondition;
    // The same three numbers that form the FSO key, so the cancel names the order the way the
    // order book does.
    cancel->FrontID = o.FrontID;
    cancel->SessionID = o.SessionID;
    cancel->OrderRef = o.OrderRef;
    cancel->OrderStatus = o.OrderStatus;
    std::memcpy(cancel->OrderSysID, o.OrderSysID, sizeof cancel->OrderSysID);
    cancel->OrderSysID[sizeof cancel->OrderSysID - 1] = 0;
    PostMessage(GridOrdMsgCancel, cancel);
}

void MyLatticeEngineOrd::CancelWorkingOrders()
{
    if (!Manager())
        return;
    std::vector<std::string> working;
    {
        // Keys are collected first and the lock is released before cancelling, because CancelOrder
        // takes the same lock, which is not recursive.
        std::shared_lock<std::shared_mutex> lock(m_orderLock);
        for (const std::string &key : m_batch) {
            const auto it = m_sent.find(key);
            if (it != m_sent.end() && GridOrdIsOrderWorking(it->second->LocalStatus, it->second->OrderStatus))
                working.push_back(key);
        }
    }
    for (const std::string &key : working)
        CancelOrder(key);
}

void MyLatticeEngineOrd::CancelOrder(const std::string &fsoKey)
{
    GridOrdOrderField order;
    {
        std::shared_lock<std::shared_mutex> lock(m_orderLock);
        if (!m_batch.count(fsoKey))
            return;
        const auto it = m_sent.find(fsoKey);
        // Tested again under the lock, as the order may have finished since CancelWorkingOrders
        // collected its key.
        if (it == m_sent.end() || !GridOrdIsOrderWorking(it->second->LocalStatus, it->second->OrderStatus))
            return;
        order = *it->second;
    }
    PushCancel(order);
}

MyLatticeEngineOrd::BatchState MyLatticeEngineOrd::GetBatchState() const
{
    // An empty batch reports finished and neither traded nor rejected. With one order traded and
    // another working, traded is true while finished is false.
    BatchState state;
    std::shared_lock<std::shared_mutex> lock(m_orderLock);
    for (const std::string &key : m_batch) {
        const auto it = m_sent.find(key);
        if (it == m_sent.end())
            continue;   // final, neither rejected nor traded
        const GridOrdOrderField &o = *it->second;
        if (GridOrdIsOrderWorking(o.LocalStatus, o.OrderStatus))
            state.finished = false;
        if (GridOrdIsOrderTraded(o.OrderStatus))
            state.traded = true;
        if (GridOrdIsOrderRejected(o.OrderStatus))
            state.rejected = true;
    }
    return state;
}

MyLatticeEngineOrd::OpenBatch MyLatticeEngineOrd::GetOpenBatch() const
{
    std::shared_lock<std::shared_mutex> lock(m_orderLock);
    // Pending is tested first, so a batch of three with two sends reported is still Sending.
    if (!m_pending.empty())
        return OpenBatch::Sending;
    return m_batch.empty() ? OpenBatch::None : OpenBatch::Sent;
}

void MyLatticeEngineOrd::ClearBatch()
{
    std::unique_lock<std::shared_mutex> lock(m_orderLock);
    // Only the keys go. The records stay in m_sent, so a late return still finds its order, until
    // the next trading day.
    m_batch.clear();
}

// Cancels nothing itself. CancelWorkingOrders finds orders through m_batch, so it has to run
// before this call empties that set; orders still pending are handled in OnOrderSent.
void MyLatticeEngineOrd::SetBatchAside()
{
    std::unique_lock<std::shared_mutex> lock(m_orderLock);
    for (const auto &p : m_pending)
        m_setAside.insert(p.first);
    m_pending.clear();
    m_batch.clear();
}

} // namespace MYLATTICEENGINEORDAPI
