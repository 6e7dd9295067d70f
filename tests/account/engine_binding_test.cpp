// Binding of the outside POV engine by path: the binding steps in their
// order, and a missing library told once.

#include "fake_strategy_engines.h"
#include "files_fixture.h"

#include "account/EngineBinding.h"
#include "common/Util.h"
#include "strategy/TaskEngines.h"
#include "strategy/TwapPovSpi.h"

#include "ComboEngineApi.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

using namespace LOZ_SC_Space;
using namespace filestest;

namespace {

class EngineBindingTest : public FilesTest
{
protected:
    void SetUp() override
    {
        FilesTest::SetUp();
        wm->initSpdLogGeneral();
    }
    void TearDown() override
    {
        wm->setMyDllDirectorySubModule();
        FilesTest::TearDown();
    }
    int logCount(const QString &text) const { return generalLogLines(tmp.path()).filter(text).size(); }
};

TEST_F(EngineBindingTest, AMissingEngineLibraryIsToldOnceAndBindsNothing)
{
    PovSpi spi(store->getUserDataID());
    struct Case
    {
        const char *folder;
        const char *library;
        std::function<void *()> bind;
    };
    const Case cases[] = {
        {"\\data\\api\\pov", "QuotaEngine",
         [&] {
             return createStrategyEngine<MYQUOTAENGINEAPI::QuotaEngineApi>(
                 QStringLiteral("QuotaEngine"), MYQUOTAENGINEAPI::kCreatePovApiSymbol,
                 MYQUOTAENGINEAPI::kGetApiVersionSymbol, spi.engineInterface(), 1);
         }},
        {"\\data\\api\\compcond", "ComboEngine",
         [] {
             return createEngine<MYCOMBOENGINEAPI::ComboEngineApi>(QStringLiteral("ComboEngine"),
                                                                   MYCOMBOENGINEAPI::kCreateCompCondApiSymbol,
                                                                   MYCOMBOENGINEAPI::kGetApiVersionSymbol);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.library);
        wm->setMyDllDirectory(QString::fromLatin1(c.folder));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(c.bind(), nullptr);  // every account asks; the store goes on without it
        const QStringList told =
            generalLogLines(tmp.path()).filter(QStringLiteral("策略引擎%1无法加载").arg(QLatin1String(c.library)));
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told.first().contains(QDir::cleanPath(path(QStringLiteral("data/api/")))))
            << told.first().toStdString();
    }
}

TEST_F(EngineBindingTest, ThePovEngineIsBoundByPathAndSetUpInOrder)
{
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("data/api/pov"))));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LAN_TEST_QUOTA_ENGINE_FILE),
                            path(QStringLiteral("data/api/pov/libQuotaEngine.so"))));
    wm->setMyDllDirectory(QStringLiteral("\\data\\api\\pov"));

    EngineEntryPoints entry;
    ASSERT_TRUE(bindEngineLibrary(QStringLiteral("QuotaEngine"), MYQUOTAENGINEAPI::kCreatePovApiSymbol,
                                  MYQUOTAENGINEAPI::kGetApiVersionSymbol, entry));
    EXPECT_STREQ(reinterpret_cast<const char *(*)()>(entry.version)(), "PovApi_test");

    PovSpi spi(store->getUserDataID());
    auto *engine = createStrategyEngine<MYQUOTAENGINEAPI::QuotaEngineApi>(
        QStringLiteral("QuotaEngine"), MYQUOTAENGINEAPI::kCreatePovApiSymbol, MYQUOTAENGINEAPI::kGetApiVersionSymbol,
        spi.engineInterface(), 2);
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->GetPriceTypeName(0), "RegisterSpi;SetLanguage(0);SetApiType(2);Init;");
    engine->Release();
    EXPECT_EQ(logCount(QStringLiteral("无法加载")), 0);
}

TEST_F(EngineBindingTest, TheAccountBindsBothEnginesFromTheProgramFolder)
{
    for (const auto &lib : {std::make_pair("twap", LAN_PACE_ENGINE_FILE), std::make_pair("pov", LAN_QUOTA_ENGINE_FILE)}) {
        const QString folder = path(QStringLiteral("data/api/%1").arg(QLatin1String(lib.first)));
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(QFile::copy(QString::fromLocal8Bit(lib.second),
                                folder + QLatin1Char('/') + QFileInfo(QString::fromLocal8Bit(lib.second)).fileName()));
    }
    const auto twap = makeTaskEngine(store, StrategyType::TWAP);
    const auto pov = makeTaskEngine(store, StrategyType::POV);
    EXPECT_FALSE(twap->isBound());
    EXPECT_EQ(twap->GetNextStrategyID(), 0);

    store->bindTwapPovEngines(ApiType_Stock);
    ASSERT_NE(store->getTwapApi(), nullptr);
    ASSERT_NE(store->getPovApi(), nullptr);
    EXPECT_EQ(logCount(QStringLiteral("无法加载")), 0);
    // Registered, set up and initialised: each engine hands out ids and names.
    EXPECT_TRUE(twap->isBound());
    EXPECT_EQ(twap->strategyType(), 1);
    EXPECT_EQ(pov->strategyType(), 2);
    EXPECT_EQ(twap->GetNextStrategyID(), 1);
    EXPECT_EQ(pov->GetNextStrategyID(), 1);
    EXPECT_EQ(Util::Str2QStr(twap->GetPriceTypeName(1)), QStringLiteral("卖一价"));
    EXPECT_EQ(Util::Str2QStr(pov->GetPriceTypeName(3)), QStringLiteral("市价"));
    twap->AddStrategy(1, "SH600000", "");
    MYSTRATEGYBASEAPI::TaskSliceField slice{};
    slice.StartTime = 1;
    slice.EndTime = 2;
    slice.OrderInterval = 1;
    twap->AddSlice(1, &slice);
    EXPECT_EQ(slice.OrderInterval, 3) << "the engine's correction reaches the caller";
    EXPECT_EQ(twap->GetStrategySlices(1).size(), 1u);
    EXPECT_FALSE(pov->IsStrategyExist(1)) << "the two engines keep their own tasks";
    // A second binding changes nothing.
    MYPACEENGINEAPI::PaceEngineApi *bound = store->getTwapApi();
    store->bindTwapPovEngines(ApiType_Stock);
    EXPECT_EQ(store->getTwapApi(), bound);

    store->releaseTwapPovEngines();
    EXPECT_FALSE(twap->isBound());
    EXPECT_TRUE(twap->GetVecStrategy().empty());
}

} // namespace
