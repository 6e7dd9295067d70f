// The TWAP task file the accounts of a kind used to share, taken over on
// the simulated broker by two accounts logged in side by side: each account
// takes the tasks its orders of the day carry and nothing else; what no
// account has claimed stays in the shared file, and the user is told. A
// TWAP line goes only with a TWAP order of the day, a POV line with a POV
// order or one with the bare number (a POV task of an earlier version).
#include "StrategyMainWidKpl.h"
#include "StrategySimplifiedParamWid.h"
#include "algo_sim_store.h"
#include "algo_ticket.h"

#include "account/UserDataManager.h"
#include "account/stock/KplStockUserData.h"
#include "common/LanClock.h"
#include "common/Util.h"
#include "strategy/TaskDay.h"
#include "ImmutableFlag.h"
#include "SimLogin.h"
#include "stock_test_support.h"
#include "windowmanager_fixture.h"

#include "KplSimControl.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

using namespace LOZ_SC_Space;

namespace {

struct Account
{
    int id = 0;
    KplStockUserData *ud = nullptr;
    QWidget host;
    std::unique_ptr<StrategyMainWidKplStock> panel;

    void openPanel()
    {
        panel = std::make_unique<StrategyMainWidKplStock>(id, 18, &host);
        panel->setQuickCreateInputs(new algotest::StubTicket(panel.get()), new StrategySimplifiedParamWid(panel.get()));
        panel->initContent();
        QCoreApplication::processEvents();
    }
    void end()
    {
        panel.reset();
        if (ud)
            UserDataManager::instance()->deleteUserData(id);
        ud = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::vector<int> tasks() const
    {
        std::vector<int> ids;
        for (const auto &t : panel->engineOf(1)->GetVecStrategy())
            ids.push_back(t.StrategyID);
        return ids;
    }
};

template <size_t N>
void put(char (&dst)[N], const QString &text)
{
    std::memset(dst, 0, N);
    qstrncpy(dst, text.toLatin1().constData(), N);
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QByteArray kHeader =
    QTextCodec::codecForName("GBK")->fromUnicode(QStringLiteral(
        "算法,策略号,策略名称,开始时间,结束时间,片内总量,每笔数量,价格类型,撤单类型,撤单时间(秒),报单价格,"
        "优化方式,报价优化,价格下限,价格上限,买卖方向,执行模式,报单间隔\r\n"));
// 100001's task 7 of two slices, 100002's task 9.
const QByteArray kTask7 = "TWAP,7,SH600000,10:00:00,10:10:00,600,200,1,0,30,0.000,0,0.000,0.000,0.000,0,0,0\r\n"
                          "TWAP,7,SH600000,10:10:00,10:20:00,400,200,1,0,30,0.000,0,0.000,0.000,0.000,0,0,0\r\n";
const QByteArray kTask9 = "TWAP,9,SZ000001,10:00:00,10:20:00,1000,200,1,0,30,0.000,0,0.000,0.000,0.000,0,0,0\r\n";
// POV tasks 7 and 5 of the same security and direction as TWAP task 7
// and task 9.
const QByteArray kPovTask7 = "POV,7,SH600000,10:00:00,10:30:00,1000,0,1,0,30,0.000,1,10.00,1,0.000,0.000,0\r\n";
const QByteArray kPovTask5 = "POV,5,SZ000001,10:00:00,10:30:00,1000,0,1,0,30,0.000,1,10.00,1,0.000,0.000,0\r\n";

// Keeps a file from being removed while it lives: the immutable flag for
// root, whom folder permissions do not stop, a read-only folder otherwise.
class Unremovable
{
public:
    explicit Unremovable(const QString &path) : m_path(path), m_folder(QFileInfo(path).absolutePath())
    {
        if (::geteuid() == 0)
            m_flagged = lantest::setImmutableFlag(m_path, true);
        else
            m_readOnly = ::chmod(QFile::encodeName(m_folder).constData(), 0555) == 0;
    }
    ~Unremovable()
    {
        if (m_flagged)
            lantest::setImmutableFlag(m_path, false);
        if (m_readOnly)
            ::chmod(QFile::encodeName(m_folder).constData(), 0755);
    }
    Unremovable(const Unremovable &) = delete;
    Unremovable &operator=(const Unremovable &) = delete;
    bool holds() const { return m_flagged || m_readOnly; }

private:
    QString m_path;
    QString m_folder;
    bool m_flagged = false;
    bool m_readOnly = false;
};

class AlgoUpgrade : public ::testing::Test
{
protected:
    void SetUp() override
    {
        env.wm->setMsgBoxSeam(&seam);
        algotest::startClockAtTen();
        UserDataManager::registerStoreMaker(ApiType_Stock,
                                            [] { return static_cast<UserData *>(new algotest::ClockedStockUserData()); });
        ASSERT_NO_FATAL_FAILURE(algotest::startCounter());
        ASSERT_TRUE(kplsim::Control::setQuote("000001", '2', 37.00));
    }
    void TearDown() override
    {
        for (Account *a : {&first, &second})
            a->end();
        UserDataManager::deleteInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        LanClock::setNowFunction({});
        env.wm->setMsgBoxSeam(nullptr);
    }

    void logIn(Account &a, const char *user, const char *password)
    {
        algotest::logInStock(user, password, a.id, a.ud);
    }

    // A buy carrying a task's tag (its number, for a POV task with "P"), as
    // the task's earlier run sent it; it fills at once at the quote.
    void tradeAsTask(Account &a, const char *number, const char *security, char exchange, double price, int volume)
    {
        QByteArray digits(number);
        if (digits.endsWith('P'))
            digits.chop(1);
        MIRUSTOCKAPI::CMIRUMkplInputOrderField o{};
        o.ExchangeID = exchange;
        put(o.InvestorID, a.ud->getDefaultInvestorID());
        put(o.ShareholderID, a.ud->getDefaultShareholderID(exchange));
        put(o.SecurityID, QLatin1String(security));
        put(o.SInfo, QLatin1String(number));
        o.Direction = '0';
        o.LimitPrice = price;
        o.VolumeTotalOriginal = volume;
        o.OrderPriceType = '2';
        o.TimeCondition = '3';
        o.VolumeCondition = '1';
        o.Operway = '3';
        o.ForceCloseReason = '0';
        int requestID = -1;
        ASSERT_EQ(a.ud->reqOrderInsert(&o, requestID), 0);
        ASSERT_TRUE(lantest::waitFor([&] {
            for (const TaskDayOrder &d : dayTaskOrders(a.ud))
                if (d.number == digits.toInt() && d.day.TradedVolume == volume)
                    return true;
            return false;
        }, 30000)) << number;
    }

    void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(bytes);
    }

    stocktest::AppEnv env;
    lantest::RecordingSeam seam;
    Account first, second;
};

TEST_F(AlgoUpgrade, EachAccountTakesOnlyItsOwnTasksAndTheRestWaitsInTheSharedFile)
{
    ASSERT_NO_FATAL_FAILURE(logIn(first, "100001", "111111"));
    ASSERT_NO_FATAL_FAILURE(logIn(second, "100002", "222222"));
    ASSERT_NO_FATAL_FAILURE(tradeAsTask(first, "7", "600000", '1', 9.00, 400));
    ASSERT_NO_FATAL_FAILURE(tradeAsTask(second, "9", "000001", '2', 37.00, 200));

    const QString shared = first.ud->getStgyDirPath() + QStringLiteral("/PaceEngine.csv");
    ASSERT_EQ(second.ud->getStgyDirPath() + QStringLiteral("/PaceEngine.csv"), shared);
    {
        QFile f(shared);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kHeader + kTask7 + kTask9);
    }
    ASSERT_FALSE(QFile::exists(first.ud->getStgyTwapFilePath()));
    ASSERT_FALSE(QFile::exists(second.ud->getStgyTwapFilePath()));

    // 100001 first: its task 7 alone, back with its 400.
    seam.infos.clear();
    first.openPanel();
    EXPECT_EQ(first.tasks(), std::vector<int>{7});
    EXPECT_EQ(first.panel->engineOf(1)->GetOneStrategy(7).TradedVolume, 400);
    EXPECT_EQ(readAll(first.ud->getStgyTwapFilePath()), kHeader + kTask7);
    // Task 9 waits in the shared file, rewritten without task 7, and the
    // user is told so.
    EXPECT_EQ(readAll(shared), kHeader + kTask9);
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_TRUE(seam.infos[0].text.contains(QStringLiteral("还有1个任务未加载"))) << seam.infos[0].text.toStdString();
    EXPECT_TRUE(seam.infos[0].text.contains(QStringLiteral("手动导入")));

    // 100002 takes task 9 with its 200; nothing is left to wait.
    seam.infos.clear();
    second.openPanel();
    EXPECT_EQ(second.tasks(), std::vector<int>{9});
    EXPECT_EQ(second.panel->engineOf(1)->GetOneStrategy(9).TradedVolume, 200);
    EXPECT_EQ(readAll(second.ud->getStgyTwapFilePath()), kHeader + kTask9);
    EXPECT_FALSE(QFile::exists(shared));
    EXPECT_TRUE(seam.infos.isEmpty());
    EXPECT_EQ(first.tasks(), std::vector<int>{7});
}

TEST_F(AlgoUpgrade, AFileNoAccountClaimsStaysWholeAndTheUserIsTold)
{
    ASSERT_NO_FATAL_FAILURE(logIn(first, "100001", "111111"));
    const QString shared = first.ud->getStgyDirPath() + QStringLiteral("/PaceEngine.csv");
    {
        QFile f(shared);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kHeader + kTask7 + kTask9);
    }
    seam.infos.clear();
    first.openPanel();
    EXPECT_TRUE(first.tasks().empty());
    EXPECT_FALSE(QFile::exists(first.ud->getStgyTwapFilePath()));
    EXPECT_EQ(readAll(shared), kHeader + kTask7 + kTask9);
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_TRUE(seam.infos[0].text.contains(QStringLiteral("还有2个任务未加载"))) << seam.infos[0].text.toStdString();
}

// A shared file left with none of its tasks is removed; one that cannot be
// is told, and its tasks are the account's all the same.
TEST_F(AlgoUpgrade, ASharedFileThatCannotBeRemovedIsTold)
{
    ASSERT_NO_FATAL_FAILURE(logIn(first, "100001", "111111"));
    ASSERT_NO_FATAL_FAILURE(tradeAsTask(first, "7", "600000", '1', 9.00, 400));
    const QString shared = first.ud->getStgyDirPath() + QStringLiteral("/PaceEngine.csv");
    const QString own = first.ud->getStgyTwapFilePath();
    ASSERT_FALSE(own.isEmpty());
    ASSERT_NO_FATAL_FAILURE(writeFile(shared, kHeader + kTask7));
    const Unremovable pinned(shared);
    if (!pinned.holds())
        GTEST_SKIP() << "the file cannot be kept from removal here";

    seam.infos.clear();
    first.openPanel();
    EXPECT_EQ(first.tasks(), std::vector<int>{7});
    EXPECT_EQ(readAll(own), kHeader + kTask7);
    EXPECT_EQ(readAll(shared), kHeader + kTask7);
    ASSERT_EQ(seam.infos.size(), 1);
    const QString text = seam.infos[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("旧的共用TWAP任务文件(%1)未能删除：").arg(shared))) << text.toStdString();
}

// The account's POV task 7 traded today ("7P"); its POV task 5 traded
// before the POV orders carried "P". A TWAP line of number 7 is not this
// account's; both POV lines are.
TEST_F(AlgoUpgrade, ATaskLineGoesOnlyWithTheDaysOrdersOfItsKind)
{
    ASSERT_NO_FATAL_FAILURE(logIn(first, "100001", "111111"));
    ASSERT_NO_FATAL_FAILURE(tradeAsTask(first, "7P", "600000", '1', 9.00, 300));
    ASSERT_NO_FATAL_FAILURE(tradeAsTask(first, "5", "000001", '2', 37.00, 200));
    const QString sharedTwap = first.ud->getStgyDirPath() + QStringLiteral("/PaceEngine.csv");
    const QString sharedPov = first.ud->getStgyDirPath() + QStringLiteral("/QuotaEngine.csv");
    ASSERT_TRUE(first.ud->getStgyPovFilePath().endsWith(QStringLiteral("/100001/QuotaEngine.csv")));
    ASSERT_NO_FATAL_FAILURE(writeFile(sharedTwap, kHeader + kTask7));
    ASSERT_NO_FATAL_FAILURE(writeFile(sharedPov, kPovTask7 + kPovTask5));

    seam.infos.clear();
    first.openPanel();
    // The TWAP file stays whole for its own account, and the user is told.
    EXPECT_TRUE(first.tasks().empty());
    EXPECT_FALSE(QFile::exists(first.ud->getStgyTwapFilePath()));
    EXPECT_EQ(readAll(sharedTwap), kHeader + kTask7);
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_TRUE(seam.infos[0].text.contains(QStringLiteral("旧的共用TWAP任务文件"))) << seam.infos[0].text.toStdString();
    EXPECT_TRUE(seam.infos[0].text.contains(QStringLiteral("还有1个任务未加载")));
    // The POV file is taken whole, each task back with what it traded.
    EXPECT_EQ(readAll(first.ud->getStgyPovFilePath()), kPovTask7 + kPovTask5);
    EXPECT_FALSE(QFile::exists(sharedPov));
    MYSTRATEGYBASEAPI::TaskEngine *pov = first.panel->engineOf(2);
    ASSERT_EQ(pov->GetVecStrategy().size(), 2u);
    EXPECT_EQ(pov->GetOneStrategy(7).TradedVolume, 300);
    EXPECT_EQ(pov->GetOneStrategy(5).TradedVolume, 200);
}

} // namespace
