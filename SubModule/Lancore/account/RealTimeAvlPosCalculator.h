#pragma once
// Estimates the available volume of each position between the platform's
// position reports: the reported volume minus what sell orders of this
// terminal froze and the platform has not yet confirmed. Every operation runs
// under the estimator's mutex; readers may be on any thread.

#include "common/LancoreExport.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QTime>

#include <mutex>

namespace LOZ_SC_Space {

class LANCORE_EXPORT RealTimeAvlPosCalculator : public QObject
{
    Q_OBJECT
public:
    explicit RealTimeAvlPosCalculator(QObject *parent = nullptr);
    ~RealTimeAvlPosCalculator() override;

    // 999999999 marks an unknown volume.
    static constexpr int kUnknownVolume = 999999999;

    struct AvlPosRecord
    {
        QTime updateTime{0, 0, 0, 0};
        int avlposByOrder = 0;
        int avlposByPos = 0;
        int localFrozen = 0;
    };

    void HandleSellLocalOrderInsertOK(const QString &orderKey, const QString &positionKey, int volume);
    void HandleRspOrderInsertError(const QString &orderKey);
    void HandleRtnOrder(const QString &orderKey, const QString &positionKey, int availableVolume);
    void HandleRspRtnPosition(const QString &positionKey, int availableVolume);
    int GetAvailablePosition(const QString &positionKey);
    void ResetAll();

private:
    QMap<QString, AvlPosRecord> mapAvlPos;
    QMap<QString, int> mapOrderVolume;
    QMap<QString, QString> mapOrderPosKey;
    int timeoutSec = 5;
    bool isDebugLog = false;
    std::mutex mutex;
};

} // namespace LOZ_SC_Space
