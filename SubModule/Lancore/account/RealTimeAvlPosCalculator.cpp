/*
 * Keeps, per position key, the last available volume given by an order return, the last one given
 * by a position report, and the volume frozen by local sells still waiting for an answer. A local
 * sell adds to the frozen volume, and an insert error or an order return takes it off again.
 * GetAvailablePosition prefers the order-return figure while it is younger than timeoutSec, falls
 * back to the position report after that, and subtracts the frozen volume. The two order maps link
 * an order key to its volume and position and must gain and lose entries together.
 */
#include "account/RealTimeAvlPosCalculator.h"

#include "account/EstimatorAge.h"
#include "common/LanClock.h"

#include <QDebug>

namespace LOZ_SC_Space {

RealTimeAvlPosCalculator::RealTimeAvlPosCalculator(QObject *parent) : QObject(parent) {}

RealTimeAvlPosCalculator::~RealTimeAvlPosCalculator() = default;

// Freezes the volume as soon as the local insert succeeds, before any report can show it. With
// 1000 reported and a sell of 300, GetAvailablePosition returns 700. The volume is remembered
// under the order key so that the exact amount can be released later.
void RealTimeAvlPosCalculator::HandleSellLocalOrderInsertOK(const QString &orderKey, const QString &positionKey,
                                                           int volume)
{
    std::lock_guard<std::mutex> lock(mutex);
    mapOrderPosKey[orderKey] = positionKey;
    mapOrderVolume[orderKey] = volume;
    // Has to be asked before the next line, because operator[] inserts a default record for a
    // missing key.
    const bool isNew = !mapAvlPos.contains(positionKey);
    AvlPosRecord &rec = mapAvlPos[positionKey];
    rec.localFrozen += volume;
    // Nothing reported yet: the position report decides until an order return.
    if (isNew)
        rec.avlposByOrder = kUnknownVolume;
    if (isDebugLog)
        qDebug().noquote() << "[RTPC] HandleSellLocalOrderInsertOK() " << positionKey << " localFrozen += " << volume;
}

// Gives back the volume of a refused sell. An order key that is not pending, such as a buy or an
// order already confirmed by a return, changes nothing, so the volume cannot be released twice.
void RealTimeAvlPosCalculator::HandleRspOrderInsertError(const QString &orderKey)
{
    std::lock_guard<std::mutex> lock(mutex);
    const auto it = mapOrderVolume.find(orderKey);
    if (it == mapOrderVolume.end())
        return;
    // The error carries no position key, so it is looked up from the order key before both entries
    // are removed.
    const QString positionKey = mapOrderPosKey.value(orderKey);
    AvlPosRecord &rec = mapAvlPos[positionKey];
    rec.localFrozen -= it.value();
    mapOrderVolume.erase(it);
    mapOrderPosKey.remove(orderKey);
    if (isDebugLog)
        qDebug().noquote() << "[RTPC] HandleRspOrderInsertError() " << positionKey << ", localFrozen = "
                           << rec.localFrozen;
}

// Replaces the base with the volume from the return and drops the local freeze in the same locked
// step. With 1000 reported and 300 frozen, a return giving 700 leaves 700 - 0 = 700, so the
// estimate does not jump; keeping the freeze would count the sell twice and show 400.
void RealTimeAvlPosCalculator::HandleRtnOrder(const QString &orderKey, const QString &positionKey,
                                              int availableVolume)
{
    const QTime now = LanClock::currentTime();
    std::lock_guard<std::mutex> lock(mutex);
    AvlPosRecord &rec = mapAvlPos[positionKey];
    const auto it = mapOrderVolume.find(orderKey);
    if (it != mapOrderVolume.end()) {
        // First return of an order sent here: its volume is now in the report.
        rec.localFrozen -= it.value();
        mapOrderVolume.erase(it);
        mapOrderPosKey.remove(orderKey);
    } else {
        // A return we did not track: the reported volume already covers every
        // pending local sell of this position.
        rec.localFrozen = 0;
        // Keys are compared without surrounding blanks, so pending orders whose position key
        // differs just in padding are dropped too. Left in the maps, they would later subtract
        // from a localFrozen that is already 0.
        const QString trimmedKey = positionKey.trimmed();
        for (auto pk = mapOrderPosKey.begin(); pk != mapOrderPosKey.end();) {
            if (pk.value().trimmed() == trimmedKey) {
                mapOrderVolume.remove(pk.key());
                // erase returns the next entry, so the iterator advances by hand only when nothing
                // was removed.
                pk = mapOrderPosKey.erase(pk);
            } else {
                ++pk;
            }
        }
    }
    rec.avlposByOrder = availableVolume;
    // Starts the time-out of avlposByOrder anew; position reports do not touch this time.
    rec.updateTime = now;
    if (isDebugLog)
        qDebug().noquote() << "[RTPC] HandleRtnOrder() " << positionKey << " avlposByOrder = " << availableVolume
                           << ", localFrozen = " << rec.localFrozen;
}

// Stores the report in any case, but lets it become the base only once the order-return figure has
// aged out. A report 3 seconds after a return is kept and not yet used; at 5 seconds or more the
// order figure is marked unknown. The local freeze stays as it is.
void RealTimeAvlPosCalculator::HandleRspRtnPosition(const QString &positionKey, int availableVolume)
{
    const QTime now = LanClock::currentTime();
    std::lock_guard<std::mutex> lock(mutex);
    AvlPosRecord &rec = mapAvlPos[positionKey];
    rec.avlposByPos = availableVolume;
    if (estimatorAgeSeconds(rec.updateTime, now) >= timeoutSec)
        rec.avlposByOrder = kUnknownVolume;
    if (isDebugLog)
        qDebug().noquote() << "[RTPC] HandleRspRtnPosition() " << positionKey << " avlposByPos = " << availableVolume
                           << ", avlposByOrder = " << rec.avlposByOrder;
}

// Works out the estimate at the moment of the call, and also expires the order figure itself, so a
// stale one is dropped even if no position report arrives. A key not seen before gets a record, so
// this reader modifies the map and needs the lock.
int RealTimeAvlPosCalculator::GetAvailablePosition(const QString &positionKey)
{
    const QTime now = LanClock::currentTime();
    std::lock_guard<std::mutex> lock(mutex);
    AvlPosRecord &rec = mapAvlPos[positionKey];
    if (rec.avlposByOrder != kUnknownVolume && estimatorAgeSeconds(rec.updateTime, now) >= timeoutSec)
        rec.avlposByOrder = kUnknownVolume;
    const int base = rec.avlposByOrder == kUnknownVolume ? rec.avlposByPos : rec.avlposByOrder;
    // The difference is not limited at zero: a base of 100 with 300 frozen gives -200.
    const int result = base - rec.localFrozen;
    if (isDebugLog)
        qDebug().noquote() << "[RTPC] GetAvailablePosition() " << positionKey << " result = " << result;
    return result;
}

void RealTimeAvlPosCalculator::ResetAll()
{
    std::lock_guard<std::mutex> lock(mutex);
    // Records are reset in place instead of being removed, so avlposByPos survives and serves as
    // the base until the next order return.
    for (AvlPosRecord &rec : mapAvlPos) {
        rec.avlposByOrder = kUnknownVolume;
        rec.localFrozen = 0;
        rec.updateTime = QTime(0, 0, 0, 0);
        if (isDebugLog)
            qDebug().noquote() << "[RTPC] ResetAll() avlposByPos=" << rec.avlposByPos;
    }
    // Cleared together with localFrozen above, so a late error for an old order finds no entry and
    // does not push the frozen volume below zero.
    mapOrderVolume.clear();
    mapOrderPosKey.clear();
}

} // namespace LOZ_SC_Space
