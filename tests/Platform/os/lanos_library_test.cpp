#include <lanos/Library.h>

#include <gtest/gtest.h>

namespace {

TEST(LanOsLibrary, OnlyPlainAbsolutePathsAreLoadable)
{
    struct Case { const char *path; bool ok; };
    const Case cases[] = {
        {"/opt/app/data/submodule/libX.so", true},
        {"/libX.so", true},
        {"libX.so", false},                       // would walk the search path
        {"data/submodule/libX.so", false},
        {"", false},
        {"/opt/app/../evil/libX.so", false},
        {"/opt/./app/libX.so", false},
        {"/opt/app/..", false},
        {"/opt/app..x/lib.so", true},             // ".." inside a name is harmless
    };
    for (const Case &c : cases)
        EXPECT_EQ(lanos::isPlainAbsolutePath(c.path), c.ok) << c.path;
}

TEST(LanOsLibrary, RefusesRelativeNameWithoutAskingTheLoader)
{
    // libc is always loadable by bare name, so a success here would mean
    // the search path was used.
    lanos::Library lib("libc.so.6");
    EXPECT_FALSE(lib.load());
    EXPECT_FALSE(lib.isLoaded());
    EXPECT_NE(lib.errorString().find("absolute"), std::string::npos);
    EXPECT_EQ(lib.resolve("printf"), nullptr);
}

TEST(LanOsLibrary, MissingFileAndMissingSymbolReportErrors)
{
    lanos::Library missing("/nonexistent/folder/libNothing.so");
    EXPECT_FALSE(missing.load());
    EXPECT_FALSE(missing.errorString().empty());

    lanos::Library self("/proc/self/exe");
    // The test binary is an executable, not always dlopen-able; only check
    // that a failing resolve leaves a message.
    if (self.load()) {
        EXPECT_EQ(self.resolve("no_such_symbol_anywhere_42"), nullptr);
        EXPECT_FALSE(self.errorString().empty());
    }
}

TEST(LanOsLibraryDirectory, BuildsLibraryPathsInTheFolderInForce)
{
    lanos::LibraryDirectory::clear();
    EXPECT_EQ(lanos::LibraryDirectory::libraryPath("PaceEngine"), "");

    lanos::LibraryDirectory::set("/opt/app/data/api/twap/");
    EXPECT_EQ(lanos::LibraryDirectory::get(), "/opt/app/data/api/twap");
    EXPECT_EQ(lanos::LibraryDirectory::libraryPath("PaceEngine"), "/opt/app/data/api/twap/libPaceEngine.so");
    EXPECT_EQ(lanos::LibraryDirectory::libraryPath("../x"), "");
    EXPECT_EQ(lanos::LibraryDirectory::libraryPath(""), "");

    lanos::LibraryDirectory::clear();
    EXPECT_EQ(lanos::LibraryDirectory::get(), "");
}

} // namespace
