// Binding of the outside POV engine by path: the binding steps in their
// order, and a missing library told once.

#include "fake_strategy_engines.h"
#include "files_fixture.h"

#include "account/EngineBinding.h"
#include "strategy/TwapPovSpi.h"

#include "ComboEngineApi.h"

#include <QDir>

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

} // namespace
