// Binding of the outside POV engine by path: the binding steps in their
// order, and a missing library told once.

#include "TestSupport.h"
#include "fake_strategy_engines.h"
#include "files_fixture.h"

#include "account/EngineBinding.h"
#include "common/Util.h"
#include "strategy/TaskEngines.h"
#include "strategy/TwapPovSpi.h"

#include "ComboEngineApi.h"

#include <QDir>
#include <QDateTime>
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
    // The built TWAP and POV engines in the program folder, where the account
    // binds them from.
    void installEngines()
    {
        for (const auto &lib :
             {std::make_pair("twap", LAN_PACE_ENGINE_FILE), std::make_pair("pov", LAN_QUOTA_ENGINE_FILE)}) {
            const QString folder = path(QStringLiteral("data/api/%1").arg(QLatin1String(lib.first)));
            ASSERT_TRUE(QDir().mkpath(folder));
            const QString file = QString::fromLocal8Bit(lib.second);
            ASSERT_TRUE(QFile::copy(file, folder + QLatin1Char('/') + QFileInfo(file).fileName()));
        }
    }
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
    installEngines();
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

TEST_F(EngineBindingTest, TaskFilesRoundTripThroughTheEngines)
{
    installEngines();
    store->bindTwapPovEngines(ApiType_Stock);
    const std::unique_ptr<MYSTRATEGYBASEAPI::TaskEngine> engines[] = {makeTaskEngine(store, StrategyType::TWAP),
                                                                      makeTaskEngine(store, StrategyType::POV)};
    const QDate today = lantest::shanghaiToday();
    const auto at = [&](int h, int m) {
        return lantest::shanghaiTime(today, QTime(h, m)).toMSecsSinceEpoch() * 10000;
    };
    for (const auto &engine : engines) {
        // Tasks as the panels make them: the code, no name.
        for (int id : {3, 8}) {
            engine->AddStrategy(id, id == 3 ? "SH600000" : "SZ000001", "");
            engine->SetStrategyDirection(id, '1');
            std::vector<MYSTRATEGYBASEAPI::TaskSliceField> slices;
            for (int i = 0; i < 2; ++i) {
                MYSTRATEGYBASEAPI::TaskSliceField s{};
                s.StartTime = at(9 + 4 * i, 30);
                s.EndTime = at(10 + 4 * i, 0);
                s.SliceVolume = 1000 * (i + 1);
                s.VolumePerOrder = 100;
                s.MaxSingleVolume = 200;
                s.PriceType = 1;
                s.CancelType = 1;
                s.CancelSeconds = 30;
                s.OrderPrice = 0;
                s.FloatMode = 0;
                s.LowerPrice = 9.5;
                s.UpperPrice = 10.5;
                s.Depth = 2;
                s.SweepRatio = 12.5;
                s.OrderInterval = 5;
                s.Direction = '1';
                slices.push_back(s);
            }
            engine->SetSlices(id, slices);
        }
        const StrategyType type = StrategyType(engine->strategyType());
        const QString file = path(QStringLiteral("tasks_%1.csv").arg(int(type)));
        const auto before = engine->GetVecStrategy();
        const auto slicesBefore = engine->GetStrategySlices(8);
        ASSERT_TRUE(store->writeStgyToFile(type, file, nullptr));
        engine->DeleteAllStrategy();

        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        int good = 0, bad = 0, index = 0;
        std::string errors;
        for (QByteArray line : in.readAll().split('\n')) {
            if (line.endsWith('\r'))
                line.chop(1);
            engine->ImportStrategyLine(index++, line.toStdString(), &good, &bad, &errors);
        }
        EXPECT_EQ(good, 4) << Util::Str2QStr(errors).toStdString();
        EXPECT_EQ(bad, 0);
        const auto after = engine->GetVecStrategy();
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i].StrategyID, before[i].StrategyID);
            EXPECT_STREQ(after[i].SecurityCode, before[i].SecurityCode);
            EXPECT_EQ(after[i].Direction, '1');
            EXPECT_EQ(after[i].TotalVolume, 3000);
        }
        const auto slicesAfter = engine->GetStrategySlices(8);
        ASSERT_EQ(slicesAfter.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(slicesAfter[i].StartTime, slicesBefore[i].StartTime);
            EXPECT_EQ(slicesAfter[i].EndTime, slicesBefore[i].EndTime);
            EXPECT_EQ(slicesAfter[i].SliceVolume, slicesBefore[i].SliceVolume);
            EXPECT_EQ(slicesAfter[i].PriceType, 1);
            EXPECT_EQ(slicesAfter[i].CancelSeconds, 30);
            EXPECT_DOUBLE_EQ(slicesAfter[i].LowerPrice, 9.5);
            EXPECT_DOUBLE_EQ(slicesAfter[i].UpperPrice, 10.5);
            if (type == StrategyType::POV) {
                EXPECT_EQ(slicesAfter[i].MaxSingleVolume, 200);
                EXPECT_EQ(slicesAfter[i].Depth, 2);
                EXPECT_DOUBLE_EQ(slicesAfter[i].SweepRatio, 12.5);
                EXPECT_EQ(slicesAfter[i].OrderInterval, 5);
            } else {
                EXPECT_EQ(slicesAfter[i].VolumePerOrder, 100);
            }
        }
    }
}

} // namespace
