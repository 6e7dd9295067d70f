#include "strategy/MDTriggerConditionManager.h"

#include "account/UserData.h"
#include "common/HandOff.h"
#include "common/Util.h"
#include "shell/LogLevel.h"
#include "shell/WindowManager.h"
#include "strategy/MDTriggerCondition.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMap>

#include <cstring>
#include <vector>

namespace LOZ_SC_Space {

namespace {

QMap<int, MDTriggerConditionManager::ConditionMaker> &conditionMakers()
{
    static QMap<int, MDTriggerConditionManager::ConditionMaker> makers;
    return makers;
}

std::mutex &conditionMakersMutex()
{
    static std::mutex m;
    return m;
}

QString keyOf(const char *securityID, char exchangeID)
{
    char id[32] = {};
    std::strncpy(id, securityID, sizeof(id) - 1);
    return Util::GetSecurityKey(id, exchangeID);
}

// On the caller's (GUI) thread.
void logLine(const QString &text)
{
    WindowManager::instance()->LogOutput(LogType_General, text, LogLevel::info);
}

// On the manager's thread: the window manager belongs to the GUI thread, so
// the line is written there, ahead of the firing queued after it. Once the
// window manager is gone (the program's end) the line is dropped; asking for
// it here would make a new one on this thread.
void logFromManagerThread(UserData *userData, const QString &text)
{
    QObject *gui = userData ? static_cast<QObject *>(userData) : QCoreApplication::instance();
    if (!gui)
        return;
    queueCall(gui, [text] {
        if (WindowManager::exists())
            WindowManager::instance()->LogOutput(LogType_General, text, LogLevel::info);
    });
}

QString conditionName(int type)
{
    return type == 1 ? QStringLiteral("封单量卖出") : QStringLiteral("无效类型");
}

// Condition kinds that need daily price limits.
bool needsPriceLimits(int type)
{
    return type == 1;
}

} // namespace

void MDTriggerConditionManager::registerConditionKind(int conditionType, ConditionMaker maker)
{
    std::lock_guard<std::mutex> lock(conditionMakersMutex());
    conditionMakers().insert(conditionType, std::move(maker));
}

bool MDTriggerConditionManager::isKnownConditionKind(int conditionType)
{
    std::lock_guard<std::mutex> lock(conditionMakersMutex());
    return conditionMakers().contains(conditionType);
}

MDTriggerConditionManager::MDTriggerConditionManager(UserData *userData) : QObject(nullptr), m_pUserData(userData)
{
    // Requests and the store's news reach the manager's thread through marked
    // queued calls, so the thread checker sees their arguments handed over.
    connectQueued(this, &MDTriggerConditionManager::signal_ReqSubMDTriggerCondition, this,
                  &MDTriggerConditionManager::slot_ReqSubMDTriggerCondition);
    connectQueued(this, &MDTriggerConditionManager::signal_ReqUnsubMDTriggerCondition, this,
                  &MDTriggerConditionManager::slot_ReqUnsubMDTriggerCondition);
    if (userData) {
        connectQueued(userData, &UserData::signal_TDdatacleared, this, &MDTriggerConditionManager::slot_TDdatacleared);
        connectQueued(userData, &UserData::signal_MDConnectionState, this,
                      &MDTriggerConditionManager::slot_MDConnectionState);
        connectQueued(userData, &UserData::signal_UpdateAllSecurity, this,
                      &MDTriggerConditionManager::slot_UpdateAllSecurity);
    }
}

MDTriggerConditionManager::~MDTriggerConditionManager()
{
    qDebug() << "~MDTriggerConditionManager, isRTQ=" << closing();
}

// ---------------------------------------------------------------- requests (caller's thread)

int MDTriggerConditionManager::ReqSubMDTriggerCondition(std::shared_ptr<ReqSubMDTrigCondField> field)
{
    if (!CheckSubscription(field))
        return -997;
    field->RegisterID = ++m_nextRegisterID;
    emit signal_ReqSubMDTriggerCondition(field);
    return 0;
}

int MDTriggerConditionManager::ReqUnsubMDTriggerCondition(std::shared_ptr<ReqUnsubMDTrigCondField> field)
{
    emit signal_ReqUnsubMDTriggerCondition(field);
    return 0;
}

bool MDTriggerConditionManager::CheckSubscription(const std::shared_ptr<ReqSubMDTrigCondField> &field)
{
    if (!field)
        return false;
    const QString key = keyOf(field->SecurityID, field->ExchangeID);
    if (key.size() <= 6)
        return false;
    // A kind without a condition would be accepted and never fire.
    if (!isKnownConditionKind(field->ConditionType)) {
        logLine(QStringLiteral("[订阅行情条件] 不支持的行情条件类型(%1), %2").arg(field->ConditionType).arg(key));
        return false;
    }
    if (!RefreshSecurityInfo(key, true, field))
        return false;
    if (needsPriceLimits(field->ConditionType)) {
        MySecurityInfo info;
        securityInfo(key, info);
        if (info.furtherInteger == 0) {
            logLine(QStringLiteral("[订阅行情条件] 该证券无涨跌停限制不适用于本行情条件, %1, %2")
                        .arg(conditionName(field->ConditionType), key));
            return false;
        }
    }
    return true;
}

bool MDTriggerConditionManager::RefreshSecurityInfo(const QString &key, bool logFailure,
                                                    const std::shared_ptr<ReqSubMDTrigCondField> &field)
{
    MySecurityInfo info;
    if (!m_pUserData || !m_pUserData->vGetMySecurityInfo(key, info)) {
        if (logFailure)
            logLine(QStringLiteral("[订阅行情条件] 获取证券信息失败, %1, %2")
                        .arg(conditionName(field ? field->ConditionType : 0), key));
        return false;
    }
    std::lock_guard<std::mutex> lock(m_secInfoMutex);
    m_mapSecInfo[key.toStdString()] = info;
    return true;
}

bool MDTriggerConditionManager::securityInfo(const QString &key, MySecurityInfo &out) const
{
    std::lock_guard<std::mutex> lock(m_secInfoMutex);
    const auto it = m_mapSecInfo.find(key.toStdString());
    if (it == m_mapSecInfo.end())
        return false;
    out = it->second;
    return true;
}

// ---------------------------------------------------------------- the manager's thread

void MDTriggerConditionManager::slot_TDdatacleared(bool)
{
    if (closing())
        return;
    m_tradingDay.clear();
    handOffAcquire(m_pUserData);
    if (m_pUserData)
        m_tradingDay = m_pUserData->vGetTradingDay().trimmed();
}

void MDTriggerConditionManager::slot_MDConnectionState(bool, int)
{
    if (closing())
        return;
    for (auto &entry : m_mapConditions)
        entry.second->Reset();
}

void MDTriggerConditionManager::slot_UpdateAllSecurity()
{
    if (closing())
        return;
    std::set<std::string> keys;
    for (const auto &entry : m_mapKeysMerged)
        keys.insert(entry.first);
    for (const auto &entry : m_mapKeysLevel)
        keys.insert(entry.first);
    for (const std::string &key : keys)
        RefreshSecurityInfo(QString::fromStdString(key), false, nullptr);
}

void MDTriggerConditionManager::slot_ReqSubMDTriggerCondition(const std::shared_ptr<ReqSubMDTrigCondField> &field)
{
    if (closing() || !field)
        return;
    const QString key = keyOf(field->SecurityID, field->ExchangeID);
    if (key.size() <= 6)
        return;
    qDebug().noquote() << "slot_ReqSubMDTriggerCondition: RegisterID=" << field->RegisterID << ", seckey=" << key;
    ConditionMaker maker;
    {
        std::lock_guard<std::mutex> lock(conditionMakersMutex());
        maker = conditionMakers().value(field->ConditionType);
    }
    if (!maker)
        return;
    std::unique_ptr<MDTriggerCondition> condition(maker(m_pUserData, this, field));
    if (!condition)
        return;
    const Feed feed = condition->UsesMergedMD() ? Feed::Merged : Feed::Level;
    auto &table = feed == Feed::Merged ? m_mapKeysMerged : m_mapKeysLevel;
    const bool wasEmpty = table.empty();
    const int id = field->RegisterID;
    m_mapConditions[id] = std::move(condition);
    table[key.toStdString()].insert(id);
    if (wasEmpty)
        ConnectMarketData(feed);
}

void MDTriggerConditionManager::slot_ReqUnsubMDTriggerCondition(const std::shared_ptr<ReqUnsubMDTrigCondField> &field)
{
    if (closing() || !field)
        return;
    qDebug() << "slot_ReqUnsubMDTriggerCondition: RegisterID=" << field->RegisterID;
    if (m_mapConditions.find(field->RegisterID) == m_mapConditions.end()) {
        qDebug() << "slot_ReqUnsubMDTriggerCondition: already not exists";
        return;
    }
    RemoveRegistration(field->RegisterID);
}

void MDTriggerConditionManager::RemoveRegistration(int id)
{
    const auto it = m_mapConditions.find(id);
    if (it == m_mapConditions.end())
        return;
    const Feed feed = it->second->UsesMergedMD() ? Feed::Merged : Feed::Level;
    const std::string key = it->second->GetSecurityKey().toStdString();
    m_mapConditions.erase(it);
    auto &table = feed == Feed::Merged ? m_mapKeysMerged : m_mapKeysLevel;
    const auto ids = table.find(key);
    if (ids != table.end()) {
        ids->second.erase(id);
        if (ids->second.empty())
            table.erase(ids);
    }
    if (table.empty())
        DisconnectMarketData(feed);
}

void MDTriggerConditionManager::ConnectMarketData(Feed feed)
{
    if (!m_pUserData)
        return;
    if (feed == Feed::Merged) {
        connect(m_pUserData, &UserData::signal_RtnMergedMarketData, this,
                &MDTriggerConditionManager::slot_RtnMergedMarketData, Qt::QueuedConnection);
    } else {
        connect(m_pUserData, &UserData::signal_RtnCompleteMarketDataLev1, this,
                &MDTriggerConditionManager::slot_RtnCompleteMarketDataLev1, Qt::QueuedConnection);
        connect(m_pUserData, &UserData::signal_RtnCompleteMarketDataLev2, this,
                &MDTriggerConditionManager::slot_RtnCompleteMarketDataLev2, Qt::QueuedConnection);
    }
}

void MDTriggerConditionManager::DisconnectMarketData(Feed feed)
{
    if (!m_pUserData)
        return;
    if (feed == Feed::Merged) {
        disconnect(m_pUserData, &UserData::signal_RtnMergedMarketData, this,
                   &MDTriggerConditionManager::slot_RtnMergedMarketData);
    } else {
        disconnect(m_pUserData, &UserData::signal_RtnCompleteMarketDataLev1, this,
                   &MDTriggerConditionManager::slot_RtnCompleteMarketDataLev1);
        disconnect(m_pUserData, &UserData::signal_RtnCompleteMarketDataLev2, this,
                   &MDTriggerConditionManager::slot_RtnCompleteMarketDataLev2);
    }
}

template <class Record, class Offer>
void MDTriggerConditionManager::DispatchMarketData(Feed feed, const QString &key, Offer offer)
{
    auto &table = feed == Feed::Merged ? m_mapKeysMerged : m_mapKeysLevel;
    const auto registered = table.find(key.toStdString());
    if (registered == table.end())
        return;
    const std::set<int> ids = registered->second;
    std::vector<std::shared_ptr<ReqSubMDTrigCondField>> firings;
    std::shared_ptr<MYSTRATEGYBASEAPI::MyMarketDataField> quote;
    for (int id : ids) {
        const auto it = m_mapConditions.find(id);
        if (it == m_mapConditions.end())
            continue;
        QString text;
        if (!offer(it->second.get(), text))
            continue;
        auto sub = std::make_shared<ReqSubMDTrigCondField>(*it->second->GetSubscription());
        firings.push_back(sub);
        if (!quote) {
            const auto md = it->second->GetTriggerMD();
            quote = md ? std::make_shared<MYSTRATEGYBASEAPI::MyMarketDataField>(*md)
                       : std::make_shared<MYSTRATEGYBASEAPI::MyMarketDataField>();
        }
        const QString line =
            QStringLiteral("[MDTC_Trig] %1_%2, rid:%3, type:%4, once:%5, ts:%6, te:%7, parF:%8,%9,%10,%11, "
                           "parI:%12,%13,%14,%15, parD:%16,%17,%18,%19")
                .arg(Util::char2QStr(sub->SecurityID))
                .arg(QChar::fromLatin1(sub->ExchangeID))
                .arg(sub->RegisterID)
                .arg(sub->ConditionType)
                .arg(int(sub->IsOnce))
                .arg(sub->TimeStart)
                .arg(sub->TimeEnd)
                .arg(int(sub->ParamF[0]))
                .arg(int(sub->ParamF[1]))
                .arg(int(sub->ParamF[2]))
                .arg(int(sub->ParamF[3]))
                .arg(sub->ParamI[0])
                .arg(sub->ParamI[1])
                .arg(sub->ParamI[2])
                .arg(sub->ParamI[3])
                .arg(sub->ParamD[0])
                .arg(sub->ParamD[1])
                .arg(sub->ParamD[2])
                .arg(sub->ParamD[3]);
        qDebug().noquote() << line;
        logFromManagerThread(m_pUserData, line);
        qDebug().noquote() << text;
        logFromManagerThread(m_pUserData, text);
    }
    // The receivers read the quote and the conditions on the GUI thread.
    if (!firings.empty()) {
        handOffRelease(m_pUserData);
        if (quote)
            handOffRelease(quote.get());
    }
    for (const auto &sub : firings) {
        if (m_pUserData)
            emit m_pUserData->signal_MDConditionTriggered(sub, quote);
        if (sub->IsOnce)
            RemoveRegistration(sub->RegisterID);
    }
}

void MDTriggerConditionManager::slot_RtnMergedMarketData(const std::shared_ptr<MergedMarketDataField> &md)
{
    handOffAcquire(m_pUserData);   // from the merger's thread
    if (closing() || !md)
        return;
    DispatchMarketData<MergedMarketDataField>(
        Feed::Merged, keyOf(md->SecurityID, md->ExchangeID),
        [&md](MDTriggerCondition *c, QString &text) { return c->OnRtnMergedMarketData(md, text); });
}

void MDTriggerConditionManager::slot_RtnCompleteMarketDataLev1(
    const std::shared_ptr<MIRULEV1API::CMIRUMkplMarketDataField> &md)
{
    handOffAcquire(m_pUserData);   // from the merger's thread
    if (closing() || !md)
        return;
    DispatchMarketData<MIRULEV1API::CMIRUMkplMarketDataField>(
        Feed::Level, keyOf(md->SecurityID, md->ExchangeID),
        [&md](MDTriggerCondition *c, QString &text) { return c->OnRtnMarketDataLev1(md, text); });
}

void MDTriggerConditionManager::slot_RtnCompleteMarketDataLev2(const std::shared_ptr<VAEMDAPI::VaEnhancedMarketDataField> &md)
{
    handOffAcquire(m_pUserData);
    if (closing() || !md)
        return;
    DispatchMarketData<VAEMDAPI::VaEnhancedMarketDataField>(
        Feed::Level, keyOf(md->SecurityID, md->ExchangeID),
        [&md](MDTriggerCondition *c, QString &text) { return c->OnRtnMarketDataLev2(md, text); });
}

} // namespace LOZ_SC_Space
