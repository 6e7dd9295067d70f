#include "strategy/ServiceTwapPov.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/Util.h"
#include "shell/LogLevel.h"
#include "shell/ProgramFile.h"
#include "shell/SubwinType.h"
#include "shell/WindowManager.h"
#include "strategy/TaskEngines.h"

#include <QSet>

namespace LOZ_SC_Space {

namespace {

// The tasks of the kind that wait unstarted or are paused, with slices, and
// that the task file does not hold as it stands.
QStringList pendingTasks(UserData *ud, StrategyType type)
{
    QStringList pending;
    const std::unique_ptr<MYSTRATEGYBASEAPI::TaskEngine> engine = makeTaskEngine(ud, type);
    if (!engine)
        return pending;
    const std::vector<MYSTRATEGYBASEAPI::MyStrategyField> tasks = engine->GetVecStrategy();
    if (tasks.empty())
        return pending;
    const QSet<int> saved = ud->stgyTaskFileNumbers(type);
    for (const MYSTRATEGYBASEAPI::MyStrategyField &t : tasks) {
        const bool paused = t.Status == -4 || t.Status == -5;
        // A task without slices is none the panel shows, nor can it run.
        if (engine->GetStrategySlices(t.StrategyID).empty())
            continue;
        if ((paused || t.Status == 0) && !saved.contains(t.StrategyID))
            pending << QStringLiteral("%1 #%2 %3(%4)")
                           .arg(type == StrategyType::TWAP ? QStringLiteral("TWAP") : QStringLiteral("POV"))
                           .arg(t.StrategyID)
                           .arg(Util::char2QStr(t.SecurityCode, sizeof t.SecurityCode),
                                paused ? QStringLiteral("暂停") : QStringLiteral("初始"));
    }
    return pending;
}

// Whether the program's end writes the kind's task file.
bool writtenAtEnd(UserData *ud, StrategyType type)
{
    const QString path = ud->getStgyTaskFilePath(type);
    return !path.isEmpty() && !deskFileLeftAlone(path);
}

} // namespace

ServiceTwapPov::ServiceTwapPov(int udID) : ServiceStrategyBase(udID, nullptr)
{
    // Ends with its account at the latest.
    if (m_pUserData)
        connect(m_pUserData, &QObject::destroyed, this, [this] {
            m_pUserData = nullptr;
            delete this;
        });
    // While the event loop still runs, so that a failure is shown; also
    // at a termination, before any task is stopped.
    connect(WindowManager::instance(), &WindowManager::signal_SaveFilesBeforeQuit, this,
            [this] { saveTaskFiles(); });
}

ServiceTwapPov::~ServiceTwapPov()
{
    if (m_pUserData && m_pUserData->GetServiceStgy(ServiceNumber) == this)
        m_pUserData->SetServiceStgy(ServiceNumber, nullptr);
}

ServiceTwapPov *ServiceTwapPov::ofAccount(int udID)
{
    UserData *ud = UserDataManager::instance()->getUserData(udID);
    if (!ud)
        return nullptr;
    if (auto *registered = qobject_cast<ServiceTwapPov *>(ud->GetServiceStgy(ServiceNumber)))
        return registered;
    if (ud->GetServiceStgy(ServiceNumber))
        return nullptr;
    auto *service = new ServiceTwapPov(udID);
    ud->SetServiceStgy(ServiceNumber, service);
    return service;
}

QStringList ServiceTwapPov::saveTaskFiles()
{
    QStringList failed;
    if (!m_pUserData)
        return failed;
    for (StrategyType type : {StrategyType::TWAP, StrategyType::POV}) {
        const std::unique_ptr<MYSTRATEGYBASEAPI::TaskEngine> engine = makeTaskEngine(m_pUserData, type);
        if (!engine || (engine->GetVecStrategy().empty() && !programPathTaken(m_pUserData->getStgyTaskFilePath(type))))
            continue;
        QString error;
        if (m_pUserData->saveStgyTaskFile(type, &error) || error.isEmpty())
            continue;
        const QString text = Util::ParseStrategyType(type) + QStringLiteral("任务文件未能保存：") + error;
        WindowManager::instance()->LogStgy(text, Util::TransStgyType2LogType(type), LogLevel::warn);
        failed << text;
    }
    return failed;
}

int ServiceTwapPov::taskWindowKind() const
{
    return Subwin_Type::Strategy;
}

QStringList ServiceTwapPov::unrestoredTasks()
{
    QStringList lost;
    if (!m_pUserData)
        return lost;
    for (StrategyType type : {StrategyType::TWAP, StrategyType::POV})
        if (!writtenAtEnd(m_pUserData, type))
            lost += pendingTasks(m_pUserData, type);
    return lost;
}

QStringList ServiceTwapPov::unsavedTasks(QStringList *whys)
{
    QStringList unsaved;
    if (!m_pUserData)
        return unsaved;
    for (StrategyType type : {StrategyType::TWAP, StrategyType::POV}) {
        if (!writtenAtEnd(m_pUserData, type))
            continue;
        const QStringList pending = pendingTasks(m_pUserData, type);
        QString error;
        // The end's write, tried now: a failed one leaves the file as it was.
        if (pending.isEmpty() || m_pUserData->saveStgyTaskFile(type, &error))
            continue;
        unsaved += pending;
        if (whys)
            *whys << Util::ParseStrategyType(type) + QStringLiteral("任务文件未能保存：") + error;
    }
    return unsaved;
}

} // namespace LOZ_SC_Space
