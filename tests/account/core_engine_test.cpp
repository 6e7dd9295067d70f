// Binding of the outside strategy engines by path, and the compound-condition
// binding's handling of the library folder.

#include "core_fixture.h"

#include "account/EngineBinding.h"

#include "ComboEngineApi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace LOZ_SC_Space;

namespace {

using EngineTest = coretest::CoreTest;

QString folderInForce(WindowManager *wm)
{
    return QFileInfo(wm->engineLibraryPath(QStringLiteral("X"))).path();
}

TEST_F(EngineTest, AMissingEngineLibraryIsLoggedAndNothingIsBound)
{
    wm->setMyDllDirectory(QStringLiteral("\\data\\api\\pov"));
    EXPECT_EQ(createEngine<MYCOMBOENGINEAPI::ComboEngineApi>(QStringLiteral("QuotaEngine"), "create", "version"),
              nullptr);
    const QStringList lines = logLines();
    ASSERT_EQ(lines.filter(QStringLiteral("策略引擎QuotaEngine无法加载")).size(), 1);
    wm->setMyDllDirectorySubModule();
}

TEST_F(EngineTest, AnEngineLibraryIsBoundByItsExportedNames)
{
    ASSERT_TRUE(QDir().mkpath(tmp.path() + QStringLiteral("/data/api/compcond")));
    const QString target = tmp.path() + QStringLiteral("/data/api/compcond/libComboEngine.so");
    ASSERT_TRUE(QFile::copy(QStringLiteral(LAN_TEST_COMBO_ENGINE_FILE), target));
    wm->setMyDllDirectory(QStringLiteral("\\data\\api\\compcond"));
    EngineEntryPoints entry;
    ASSERT_TRUE(bindEngineLibrary(QStringLiteral("ComboEngine"), MYCOMBOENGINEAPI::kCreateCompCondApiSymbol,
                                  MYCOMBOENGINEAPI::kGetApiVersionSymbol, entry));
    EXPECT_STREQ(reinterpret_cast<const char *(*)()>(entry.version)(), "CompCondApi_test");
    auto *engine = createEngine<MYCOMBOENGINEAPI::ComboEngineApi>(
        QStringLiteral("ComboEngine"), MYCOMBOENGINEAPI::kCreateCompCondApiSymbol,
        MYCOMBOENGINEAPI::kGetApiVersionSymbol);
    ASSERT_NE(engine, nullptr);
    engine->Release();
    wm->setMyDllDirectorySubModule();
}

TEST_F(EngineTest, CompoundConditionBindingRestoresTheDeskFolder)
{
    coretest::Store stock(ApiType_Stock);
    wm->setMyDllDirectory(QStringLiteral("\\data\\api\\kpl"));
    stock.initCompCondApi();
    stock.initCompCondApi();
    EXPECT_EQ(folderInForce(wm), tmp.path() + QStringLiteral("/data/submodule"));

    coretest::Store option(ApiType_SOption);
    wm->setMyDllDirectory(QStringLiteral("\\data\\api\\kpl"));
    option.initCompCondApi();
    EXPECT_EQ(folderInForce(wm), tmp.path() + QStringLiteral("/data/api/kpl")) << "an option account binds nothing";
    EXPECT_EQ(option.getCompCondApi(), nullptr);
    EXPECT_EQ(option.getCompCondService(), nullptr);
    wm->setMyDllDirectorySubModule();
}

} // namespace
