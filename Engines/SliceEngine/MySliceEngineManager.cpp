/*
 * Splits a task's remaining volume into orders, prices them from a quote, posts them through the
 * spi and follows their reports until the task is finished. A start runs one batch: splitVolume,
 * then batchPrice, then orders that wait under their order number. onOrderSent moves an accepted
 * order under its front, session and reference key, where onRtnOrder finds it. VolumeOnOrder and
 * TradedVolume follow those reports, and the next start splits only what both leave. The manager
 * owns the engines by task id and caches the security data that a start depends on.
 */
#include "MySliceEngineManager.h"

#include "EngineText.h"
#include "QuoteLevel.h"
#include "SliceEngineTexts.h"
#include "TickPrice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <random>

namespace MYSLICEENGINEAPI {

using lanengine::kPriceEpsilon;

namespace {

std::string withValue(const char *head, int64_t value)
{
    return head + std::to_string(value) + ")";
}

std::string withDirection(const char *head, char direction)
{
    std::string text = head;
    if (direction)
        text += direction;
    return text + ")";
}

// Callers of onRtnOrder have to build the same key, for example 1_5_42 for front 1, session 5 and
// reference 42.
std::string orderKey(int32_t frontID, int32_t sessionID, int32_t orderRef)
{
    return std::to_string(frontID) + "_" + std::to_string(sessionID) + "_" + std::to_string(orderRef);
}

// What an order still holds of its task's on-order quantity.
int64_t onOrder(const BasicSplitOrderField &order, bool working)
{
    if (!working)
        return 0;
    // With 1000 ordered, 300 traded and 200 cancelled, 500 are still held. The floor of 0 covers
    // reports that add up to more than the order.
    return std::max<int64_t>(0, int64_t(order.Volume) - order.VolumeTraded - order.VolumeCancelled);
}

int32_t toInt32(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

} // namespace

// Send states 'B' and 'C' end an order whatever its status; otherwise statuses '4' to '7' do.
// Other status characters, a zero included, count as working.
bool IsOrderWorking(char sendState, char orderStatus)
{
    if (sendState == 'B' || sendState == 'C')
        return false;
    return orderStatus < '4' || orderStatus > '7';
}

// Both ends can be drawn, and low must not be above high. The generator is shared by the callers,
// so the mutex keeps concurrent draws apart.
int RandomIntInRange(int low, int high)
{
    static std::mutex mutex;
    static std::mt19937 generator{std::random_device{}()};
    std::lock_guard<std::mutex> lock(mutex);
    return std::uniform_int_distribution<int>(low, high)(generator);
}

bool isBuyKind(char direction)
{
    return direction == '0' || direction == 'i' || direction == 'l';
}

bool isSellKind(char direction)
{
    return direction == '1' || direction == 'j' || direction == 'k';
}

// On false, volumes is empty and reason is set, because the checks come before the first take. On
// true the volumes add up to remaining, as long as each fits into 32 bits; the exception is an
// unknown split mode, which returns true with none and leaves runBatch to refuse it.
bool splitVolume(int64_t remaining, const BasicSplitParamField &p, const MyBasicSplitSecInfo *security,
                 std::vector<int32_t> &volumes, std::string &reason)
{
    volumes.clear();
    if (!security) {
        reason = text::kNoSecurityInfo;
        return false;
    }
    const int64_t unit = security->VolumeUnit;
    const int64_t minimum = std::max<int64_t>(security->MinOrderVolume, unit);
    const int64_t maximum = p.PriceType == 3 ? security->MaxMarketOrderVolume : security->MaxLimitOrderVolume;
    if (unit < 1 || minimum < 1 || maximum < 1) {
        reason = text::kInvalidVolumeLimits;
        return false;
    }
    int64_t r = remaining;
    if (r <= 0) {
        reason = withValue(text::kNothingRemaining, r);
        return false;
    }
    auto take = [&](int64_t volume) {
        volumes.push_back(toInt32(volume));
        r -= volume;
    };
    switch (p.SplitMode) {
    case BasicSplitNoSplit:
        take(r);
        return true;
    case BasicSplitMaxMinusOffset: {
        const int64_t offset = p.SplitOffset;
        if (offset < 0 || offset >= maximum) {
            reason = withValue(text::kInvalidOffset, offset);
            return false;
        }
        // The test above keeps this at 1 or more, so the loop ends. With a maximum of 1000, an
        // offset of 100 and 2000 remaining, it takes 900 and 900 and leaves 200 for the last
        // order.
        const int64_t each = maximum - offset;
        while (r >= each)
            take(each);
        break;
    }
    case BasicSplitFixed: {
        const int64_t each = p.SplitVolume;
        if (each <= 0) {
            reason = withValue(text::kInvalidFixed, each);
            return false;
        }
        while (r >= each)
            take(each);
        break;
    }
    case BasicSplitDecreasing: {
        int64_t current = p.SplitVolume;
        const int64_t decrement = p.SplitOffset;
        if (current <= 0) {
            reason = withValue(text::kInvalidFirst, current);
            return false;
        }
        if (decrement < 0 || decrement >= maximum) {
            reason = withValue(text::kInvalidDecrement, decrement);
            return false;
        }
        // With 1000 remaining, a first volume of 400, a decrement of 100 and a minimum of 100,
        // this takes 400, 300 and 200 and leaves 100 for the last order. current stays put once
        // the decrement is not below it and never falls under the minimum, so the loop ends.
        while (current < r) {
            take(current);
            if (decrement < current)
                current -= decrement;
            current = std::max(current, minimum);
        }
        break;
    }
    case BasicSplitRandom: {
        const int64_t low = p.RandomMinVolume;
        const int64_t high = p.SplitVolume;
        if (low <= 0 || high <= 0 || high < low) {
            reason = std::string(text::kInvalidRandomRange) + std::to_string(low) + "," + std::to_string(high) + ")";
            return false;
        }
        // Both ends are rounded down to whole units, with at least 1, so the low end still does
        // not pass the high one. With a unit of 100, a range of 250 to 480 becomes 2 to 4 units,
        // that is 200 to 400.
        const int lowUnits = static_cast<int>(std::max<int64_t>(low / unit, 1));
        const int highUnits = static_cast<int>(std::max<int64_t>(high / unit, 1));
        while (r > high) {
            const int64_t drawn = int64_t(RandomIntInRange(lowUnits, highUnits)) * unit;
            // Never more than is left: a minimum above the range must not
            // order more than the task holds.
            take(std::min(std::max(drawn, minimum), r));
        }
        break;
    }
    default:
        return true;
    }
    if (r >= 1)
        take(r);
    return true;
}

bool batchPrice(const BasicSplitTaskField &task, const MyMarketDataField &quote,
                const MyBasicSplitSecInfo *security, double &price, std::string &reason)
{
    if (!security) {
        reason = text::kNoSecurityInfo;
        return false;
    }
    const bool buy = isBuyKind(task.Direction);
    if (!buy && !isSellKind(task.Direction)) {
        reason = withDirection(text::kInvalidDirection, task.Direction);
        return false;
    }
    const BasicSplitParamField &p = task.Param;
    // Price type 3 keeps a custom price if there is one. Otherwise a security with price limits
    // takes the upper limit for a buy and the lower for a sell; without limits the price stays as
    // given, and that is no error here.
    if (p.PriceType == 3) {
        price = p.CustomPrice;
        if (price < kPriceEpsilon && security->HasPriceLimit)
            price = buy ? quote.UpperLimitPrice : quote.LowerLimitPrice;
        return true;
    }
    if (p.PriceType == 12) {
        price = p.CustomPrice;
        // Written as a negated >= so that a NaN is refused too, which a plain < would let through.
        if (!(price >= kPriceEpsilon)) {
            char text[352];
            std::snprintf(text, sizeof text, "%.3f", price);
            reason = std::string(text::kInvalidCustomPrice) + text + ")";
            return false;
        }
        return true;
    }
    // RefPrice1 of a strategy quote is the previous close.
    if (!lanengine::quoteLevel(p.PriceType, quote, quote.RefPrice1, price)) {
        reason = withValue(text::kUnsupportedPriceType, p.PriceType);
        return false;
    }
    if ((p.PriceType == 14 || p.PriceType == 15) && !security->HasPriceLimit)
        price = 0;
    if (!(price >= kPriceEpsilon)) {
        reason = text::kNoQuoteLevel;
        return false;
    }
    // Unit 0 counts ticks and unit 1 percent: from 10.00 with a tick of 0.01, a float of 5 gives
    // 10.05 in ticks and 10.50 in percent. Another unit leaves the price alone.
    if (std::fabs(p.FloatValue) > kPriceEpsilon) {
        if (p.FloatUnit == 0)
            price += p.FloatValue * security->PriceTick;
        else if (p.FloatUnit == 1)
            price *= 1 + p.FloatValue / 100;
    }
    int64_t ticks = 0;
    // The floated price is brought back to a whole number of ticks, at least one, so a large
    // negative float does not end at zero or below. The price limits come afterwards and have the
    // last word.
    if (lanengine::usableTick(security->PriceTick) && lanengine::nearestTickCount(price, security->PriceTick, ticks))
        price = lanengine::priceOfTicks(std::max<int64_t>(ticks, 1), security->PriceTick);
    if (price > kPriceEpsilon && security->HasPriceLimit) {
        if (quote.UpperLimitPrice > kPriceEpsilon && price > quote.UpperLimitPrice)
            price = quote.UpperLimitPrice;
        if (quote.LowerLimitPrice > kPriceEpsilon && price < quote.LowerLimitPrice)
            price = quote.LowerLimitPrice;
    }
    return true;
}

// ------------------------------------------------------------------ task

MySliceEngine::MySliceEngine(MySliceEngineManager &manager, const BasicSplitTaskField &task)
    : m_manager(manager), m_task(task)
{
    m_task.TaskStatus = BasicSplitAdded;
    m_task.VolumeOnOrder = 0;
    m_task.TradedVolume = 0;
    m_task.TradedAmount = 0;
}

MySliceEngine::~MySliceEngine() = default;

std::string MySliceEngine::securityKey() const
{
    return lanengine::fieldText(m_task.SecurityKey);
}

void MySliceEngine::log(const std::string &text)
{
    const std::string line = "[#" + std::to_string(m_task.TaskID) + "] " + text;
    char buffer[501];
    lanengine::putText(buffer, line);
    m_manager.spi().RspLogInsert(buffer);
    m_manager.spi().RspPostMessage(SliceMsgLog, new std::string(m_manager.timeOfDay() + line));
}

bool MySliceEngine::start(const MyMarketDataField *quote)
{
    // A missing quote or an unknown security stops a task that is not finished and cancels its
    // working orders; the refusals further down leave the status as it was.
    if (!quote || quote->ExchangeID == 0) {
        log(std::string(text::kStartFailedStopped) + text::kInvalidTriggerQuote);
        stop();
        return false;
    }
    if (!m_manager.cachedSecurity(securityKey())) {
        log(std::string(text::kStartFailedStopped) + text::kSecurityLookupFailed);
        stop();
        return false;
    }
    if (m_task.TaskStatus == BasicSplitFinished) {
        log(std::string(text::kStartFailed) + text::kTaskFinished);
        return false;
    }
    if (!isBuyKind(m_task.Direction) && !isSellKind(m_task.Direction)) {
        log(text::kStartFailed + withDirection(text::kInvalidDirection, m_task.Direction));
        return false;
    }
    // What is on order counts as used, so a second start does not order it twice: 1000 in total,
    // 300 traded and 500 on order leave 200.
    const int64_t remaining = int64_t(m_task.Param.TotalVolume) - m_task.TradedVolume - m_task.VolumeOnOrder;
    if (remaining <= 0) {
        log(text::kStartFailed + withValue(text::kRemainingTooSmall, 0));
        return false;
    }
    // runBatch fails only before it stores or posts an order, so putting this status back is a
    // full undo.
    const int32_t before = m_task.TaskStatus;
    m_task.TaskStatus = BasicSplitRunning;
    const std::string reason = runBatch(*quote);
    if (!reason.empty()) {
        // Nothing went out: the start is refused like the others, the task
        // keeps the status it had.
        m_task.TaskStatus = before;
        log(text::kStartFailed + reason);
        return false;
    }
    return true;
}

std::string MySliceEngine::runBatch(const MyMarketDataField &quote)
{
    if (!isBuyKind(m_task.Direction) && !isSellKind(m_task.Direction))
        return withDirection(text::kInvalidDirection, m_task.Direction);
    const MyBasicSplitSecInfo *security = m_manager.cachedSecurity(securityKey());
    const int64_t remaining = int64_t(m_task.Param.TotalVolume) - m_task.TradedVolume - m_task.VolumeOnOrder;
    std::vector<int32_t> volumes;
    std::string reason;
    if (!splitVolume(remaining, m_task.Param, security, volumes, reason))
        return reason;
    if (volumes.empty())
        return text::kNoSplitOrders;
    double price = 0;
    if (!batchPrice(m_task, quote, security, price, reason))
        return reason;

    const bool market = m_task.Param.PriceType == 3;
    const std::string built = m_manager.timeOfDay();
    std::vector<BasicSplitOrderField *> batch;
    batch.reserve(volumes.size());
    // The whole batch is built and stored before the first order is posted, so an answer that
    // arrives during the posting finds its order in m_waiting.
    for (int32_t volume : volumes) {
        auto order = std::make_unique<BasicSplitOrderField>();
        order->TaskID = m_task.TaskID;
        order->TaskNo = m_task.TaskID;
        order->ExchangeID = m_task.ExchangeID;
        lanengine::putText(order->SecurityID, lanengine::fieldText(m_task.SecurityID), 8);
        order->Direction = m_task.Direction;
        order->LimitPrice = price;
        order->Volume = volume;
        order->OrderPriceType = market ? '5' : '2';
        order->TimeCondition = market ? '1' : '3';
        order->VolumeCondition = '1';
        lanengine::putText(order->OrderTag, "LObs");
        order->OrderNo = m_manager.nextOrderNo();
        lanengine::putText(order->InsertTimeText, built);
        order->MarketData = quote;
        order->SendState = '0';
        batch.push_back(order.get());
        m_waiting[order->OrderNo] = std::move(order);
    }
    for (BasicSplitOrderField *order : batch) {
        // Counted before the message goes out, because onOrderSent takes the volume off again if
        // the order was not accepted. The posted pointer stays owned by this engine.
        m_task.VolumeOnOrder = toInt32(int64_t(m_task.VolumeOnOrder) + order->Volume);
        m_manager.spi().RspPostMessage(SliceMsgOrder, order);
    }
    return std::string();
}

void MySliceEngine::stop()
{
    if (m_task.TaskStatus == BasicSplitFinished)
        return;
    m_task.TaskStatus = BasicSplitStopped;
    cancelWorkingOrders();
}

void MySliceEngine::cancelWorkingOrders()
{
    // A copy of the keys, as an answer during the posting can change m_working; each key is tested
    // again below for the same reason.
    const std::vector<std::string> keys(m_working.begin(), m_working.end());
    for (const std::string &key : keys) {
        const auto sent = m_sent.find(key);
        if (!m_working.count(key) || sent == m_sent.end())
            continue;
        const BasicSplitOrderField &o = *sent->second;
        if (!IsOrderWorking(o.SendState, o.OrderStatus))
            continue;
        auto *cancel = new BasicSplitCancelField();
        cancel->TaskID = o.TaskID;
        cancel->ExchangeID = o.ExchangeID;
        std::copy(std::begin(o.SecurityID), std::end(o.SecurityID), cancel->SecurityID);
        cancel->Direction = o.Direction;
        cancel->LimitPrice = o.LimitPrice;
        cancel->Volume = o.Volume;
        cancel->OrderPriceType = o.OrderPriceType;
        cancel->TimeCondition = o.TimeCondition;
        cancel->VolumeCondition = o.VolumeCondition;
        cancel->FrontID = o.FrontID;
        cancel->SessionID = o.SessionID;
        cancel->OrderRef = o.OrderRef;
        cancel->OrderStatus = o.OrderStatus;
        std::copy(std::begin(o.OrderSysID), std::end(o.OrderSysID), cancel->OrderSysID);
        m_manager.spi().RspPostMessage(SliceMsgCancel, cancel);
    }
}

void MySliceEngine::onOrderSent(int orderNo, const BasicSplitOrderSentField &sent)
{
    const auto waiting = m_waiting.find(orderNo);
    if (waiting == m_waiting.end())
        return;
    std::unique_ptr<BasicSplitOrderField> order = std::move(waiting->second);
    m_waiting.erase(waiting);
    order->FrontID = sent.FrontID;
    order->SessionID = sent.SessionID;
    order->OrderRef = sent.OrderRef;
    order->OrderStatus = sent.OrderStatus;
    order->SendState = sent.SendState;
    // Only 'A' counts as sent; another state gives the whole volume back. The order moves to
    // m_finished rather than being freed, so the pointer posted earlier stays valid while the
    // engine keeps it.
    if (order->SendState != 'A') {
        m_task.VolumeOnOrder = toInt32(int64_t(m_task.VolumeOnOrder) - order->Volume);
        m_finished.push_back(std::move(order));
        return;
    }
    const std::string key = orderKey(order->FrontID, order->SessionID, order->OrderRef);
    std::unique_ptr<BasicSplitOrderField> &slot = m_sent[key];
    if (slot) {
        // A key sent twice: the earlier order can no longer be told apart,
        // so it gives back what it held and is followed no further.
        m_task.VolumeOnOrder = toInt32(m_task.VolumeOnOrder - onOrder(*slot, m_working.count(key) != 0));
        m_finished.push_back(std::move(slot));
    }
    slot = std::move(order);
    m_working.insert(key);
}

void MySliceEngine::onRtnOrder(const std::string &key, const BasicSplitOrderRtnField &rtn)
{
    const auto sent = m_sent.find(key);
    if (sent == m_sent.end())
        return;
    BasicSplitOrderField &o = *sent->second;
    const int32_t tradedBefore = o.VolumeTraded;
    const double amountBefore = o.TradeAmount;
    const bool wasWorking = m_working.count(key) != 0;
    // Taken before the report is copied in, as the task gets only the change. Reports carry
    // totals: if traded goes from 300 to 500 of 1000, TradedVolume rises by 200 and VolumeOnOrder
    // falls by 200.
    const int64_t heldBefore = onOrder(o, wasWorking);

    o.VolumeTraded = rtn.VolumeTraded;
    o.TradeAmount = rtn.TradeAmount;
    o.VolumeCancelled = rtn.VolumeCancelled;
    o.OrderStatus = rtn.OrderStatus;
    if (!o.OrderSysID[0])
        lanengine::putText(o.OrderSysID, lanengine::fieldText(rtn.OrderSysID));
    const bool working = IsOrderWorking(o.SendState, o.OrderStatus);
    // An order that has ended is not taken back as working by a later report. It then holds 0
    // before and after, so nothing is given back twice, while its trades still count.
    if (!working)
        m_working.erase(key);

    // An order that ends gives back all it still held, also what a
    // rejection never reports as cancelled.
    const int64_t heldAfter = onOrder(o, wasWorking && working);
    m_task.TradedVolume = toInt32(int64_t(m_task.TradedVolume) + o.VolumeTraded - tradedBefore);
    m_task.VolumeOnOrder = toInt32(m_task.VolumeOnOrder + heldAfter - heldBefore);
    m_task.TradedAmount += o.TradeAmount - amountBefore;
    if (m_task.TradedVolume >= m_task.Param.TotalVolume)
        m_task.TaskStatus = BasicSplitFinished;
}

// Traded volume and amount are kept, so the next start orders only the rest. The order objects are
// freed, so pointers posted earlier must not be used after this.
void MySliceEngine::clearTradingDay()
{
    m_waiting.clear();
    m_sent.clear();
    m_working.clear();
    m_finished.clear();
    // The day's orders are gone, so nothing of the task is on order any more.
    m_task.VolumeOnOrder = 0;
    if (m_task.TaskStatus != BasicSplitFinished)
        m_task.TaskStatus = BasicSplitStopped;
}

// --------------------------------------------------------------- manager

MySliceEngineManager::MySliceEngineManager(SliceEngineSpi &spi, lanengine::TickClock clock)
    : m_spi(spi), m_clock(std::move(clock))
{
}

MySliceEngineManager::~MySliceEngineManager() = default;

// No lock is taken here or in the engines, so callers have to keep their calls from overlapping.
// The pointer stays owned by m_tasks and is dead after deleteTask or after addTask with the same
// id.
MySliceEngine *MySliceEngineManager::find(int taskID) const
{
    const auto it = m_tasks.find(taskID);
    return it == m_tasks.end() ? nullptr : it->second.get();
}

void MySliceEngineManager::addTask(const BasicSplitTaskField &task)
{
    if (MySliceEngine *old = find(task.TaskID)) {
        // An id added again may name another security, so the old registration goes first, and its
        // key with it when no task is left there.
        const auto reg = m_registrations.find(old->securityKey());
        if (reg != m_registrations.end() && reg->second.erase(task.TaskID) && reg->second.empty())
            m_registrations.erase(reg);
    }
    auto added = std::make_unique<MySliceEngine>(*this, task);
    const std::string key = added->securityKey();
    m_registrations[key].insert(task.TaskID);
    lookUpSecurity(key);
    m_tasks[task.TaskID] = std::move(added);
    m_spi.BasicSplitRtnTaskAdded(task.TaskID);
}

void MySliceEngineManager::deleteTask(int taskID)
{
    const auto it = m_tasks.find(taskID);
    if (it == m_tasks.end())
        return;
    // The cancels are built from the engine's sent orders, so stop has to run before the engine is
    // destroyed.
    it->second->stop();
    const auto reg = m_registrations.find(it->second->securityKey());
    if (reg != m_registrations.end() && reg->second.erase(taskID) && reg->second.empty())
        m_registrations.erase(reg);
    m_tasks.erase(it);
}

void MySliceEngineManager::clearTradingDay()
{
    for (auto &entry : m_tasks)
        entry.second->clearTradingDay();
}

void MySliceEngineManager::refreshSecurities()
{
    for (const auto &reg : m_registrations)
        lookUpSecurity(reg.first);
}

void MySliceEngineManager::lookUpSecurity(const std::string &securityKey)
{
    // The defaults are filled in before the call, for fields the spi leaves alone. A failed lookup
    // drops an older entry, so start refuses the security rather than use stale limits.
    MyBasicSplitSecInfo info{};
    info.HasPriceLimit = 1;
    info.PriceDigits = 3;
    info.VolumeDivisor = -1;
    if (m_spi.BasicSplitGetSecurityInfo(securityKey, &info))
        m_securities[securityKey] = info;
    else
        m_securities.erase(securityKey);
}

// The pointer leads into m_securities, so it must not be kept across lookUpSecurity, which can
// overwrite or erase the entry.
const MyBasicSplitSecInfo *MySliceEngineManager::cachedSecurity(const std::string &securityKey) const
{
    const auto it = m_securities.find(securityKey);
    return it == m_securities.end() ? nullptr : &it->second;
}

std::string MySliceEngineManager::timeOfDay() const
{
    char text[9];
    lanengine::formatTimeOfDay(m_clock(), text);
    return text;
}

} // namespace MYSLICEENGINEAPI
