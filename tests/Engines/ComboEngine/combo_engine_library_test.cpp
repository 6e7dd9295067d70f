// The shipped library: loaded by absolute path like the terminal loads it,
// its exported factory and version, a check through it, and nothing of Qt
// inside.

#include "EngineTestSupport.h"

#include "ComboEngineApi.h"

#include <lanos/Library.h>

namespace {

using namespace MYCOMBOENGINEAPI;

TEST(ComboEngineLibrary, LoadsByAbsolutePathAndChecksAnExpression)
{
    const std::string path = COMBO_ENGINE_LIBRARY;
    ASSERT_NE(path.find("/data/api/compcond/libComboEngine.so"), std::string::npos) << path;
    lanos::Library library(path);
    ASSERT_TRUE(library.load()) << library.errorString();
    auto version = reinterpret_cast<const char *(*)()>(library.resolve(kGetApiVersionSymbol));
    auto create = reinterpret_cast<ComboEngineApi *(*)()>(library.resolve(kCreateCompCondApiSymbol));
    ASSERT_TRUE(version && create) << library.errorString();
    EXPECT_STREQ(version(), "CompCondApi_v1.0.0_20260601");
    ComboEngineApi *api = create();
    api->Init();
    CompCondExpressionErrorField error;
    EXPECT_TRUE(api->CheckExpression(enginetest::gbk("(1或2)且3"), {"1", "2", "3"}, &error, true));
    EXPECT_FALSE(api->CheckExpression(enginetest::gbk("1且"), {"1"}, &error, true));
    EXPECT_EQ(error.errorType, '8');
    EXPECT_EQ(error.position, 1);
    api->Release();
}

TEST(ComboEngineLibrary, NeedsNoQt)
{
    enginetest::expectStandaloneLibrary(COMBO_ENGINE_LIBRARY);
}

} // namespace
