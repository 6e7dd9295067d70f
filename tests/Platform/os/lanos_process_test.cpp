/*
 * Checks process look-up and crash-report helpers against known answers. One test passes the
 * look-up a made-up tree of process folders with comm and cmdline files; another uses the real
 * process list, with a copied sleep program that it starts, polls for, kills and reaps. The crash
 * handler tests compare hex and timestamp text with fixed strings and the C library, then try
 * folders that the install has to refuse.
 */
#include <lanos/CrashHandler.h>
#include <lanos/Process.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

class ProcTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/lanos_procXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
    }
    void TearDown() override { std::system(("rm -rf '" + root + "'").c_str()); }

    void process(const std::string &pid, const std::string &comm, const std::string &cmdline)
    {
        const std::string dir = root + "/" + pid;
        ::mkdir(dir.c_str(), 0700);
        std::ofstream(dir + "/comm", std::ios::binary) << comm;
        std::ofstream(dir + "/cmdline", std::ios::binary) << cmdline;
    }

    std::string root;
};

} // namespace

TEST_F(ProcTree, NamesMatchIgnoringCase)
{
    // The length is passed because a C string would end at the first NUL: /sbin/init is 10 bytes,
    // splash 6, and with the two terminators that makes 18.
    process("1", "systemd\n", std::string("/sbin/init\0splash\0", 18));
    process("42", "PatchPilot.exe\n", std::string("C:/x/PatchPilot.exe\0-q\0", 23));
    // comm keeps only 15 bytes of a long name; argv[0] has it whole.
    process("77", "LongProgramName\n", std::string("/opt/x/LongProgramNameHere.bin\0", 31));
    process("self", "target\n", std::string("target\0", 7));
    process("abc", "target\n", std::string("target\0", 7));

    struct Case
    {
        const char *name;
        bool running;
    };
    const Case cases[] = {
        {"PatchPilot.exe", true},
        {"patchpilot.EXE", true},
        {"PatchPilot", false}, // the whole name, not a part of it
        {"init", true},        // argv[0]'s file name
        {"systemd", true},
        {"longprogramnameHERE.bin", true},
        {"LongProgramName", false}, // a 15-byte command name may be cut from a longer one
        {"target", false}, // only numeric folders are processes
        {"", false},
        {"x/PatchPilot.exe", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(lanos::isProcessRunning(c.name, root), c.running) << c.name;
    EXPECT_FALSE(lanos::isProcessRunning("systemd", root + "/missing"));
}

TEST(ProcessCheck, RealChildIsSeenUntilItEnds)
{
    char tmpl[] = "/tmp/lanos_execXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string exe = std::string(tmpl) + "/Mixed_Case_Sleeper";
    ASSERT_EQ(std::system(("cp /bin/sleep '" + exe + "'").c_str()), 0);
    EXPECT_FALSE(lanos::isProcessRunning("mixed_case_sleeper"));

    pid_t pid = 0;
    char arg0[] = "Mixed_Case_Sleeper";
    char arg1[] = "30";
    char *argv[] = {arg0, arg1, nullptr};
    ASSERT_EQ(posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ), 0);
    bool seen = false;
    // The child may not show its new name at once after the spawn, so the look-up is retried, up
    // to 200 times 10 ms or about two seconds.
    for (int i = 0; i < 200 && !seen; ++i) {
        seen = lanos::isProcessRunning("MIXED_CASE_SLEEPER");
        if (!seen)
            ::usleep(10000);
    }
    EXPECT_TRUE(seen);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Comes after waitpid: a killed child that has not been waited for stays in the process list
    // as a zombie.
    EXPECT_FALSE(lanos::isProcessRunning("mixed_case_sleeper"));
    std::system(("rm -rf '" + std::string(tmpl) + "'").c_str());
}

TEST(CrashHandler, NumbersAndNamesAsTheReportWritesThem)
{
    EXPECT_EQ(lanos::hexText(0), "0");
    EXPECT_EQ(lanos::hexText(11), "b");
    EXPECT_EQ(lanos::hexText(0xC0000005ULL), "c0000005");
    EXPECT_EQ(lanos::hexText(~0ULL), "ffffffffffffffff");

    EXPECT_EQ(lanos::reportStamp(0, 0), "19700101_000000");
    // 1704418212 is 01:30:12 UTC on 5 January 2024; the offset of 8 * 3600 seconds moves it to
    // 09:30:12.
    EXPECT_EQ(lanos::reportStamp(1704418212, 8 * 3600), "20240105_093012");
    EXPECT_EQ(lanos::reportStamp(1709078400 + 86399, 0), "20240228_235959");
    EXPECT_EQ(lanos::reportStamp(1709078400 + 86400, 0), "20240229_000000");
    // Every few days over two centuries agree with the C library.
    for (long long t = -2208988800LL; t < 4102444800LL; t += 3 * 86400 + 3671) {
        const time_t tt = static_cast<time_t>(t);
        struct tm tm;
        ASSERT_NE(gmtime_r(&tt, &tm), nullptr);
        char want[32];
        std::strftime(want, sizeof(want), "%Y%m%d_%H%M%S", &tm);
        ASSERT_EQ(lanos::reportStamp(t, 0), want) << t;
    }
}

TEST(CrashHandler, InstallNeedsAnAbsoluteFolder)
{
    EXPECT_FALSE(lanos::installCrashHandler(""));
    EXPECT_FALSE(lanos::installCrashHandler("dmp"));
    // Refused although it begins with a slash and so is not relative: 5000 bytes exceed the usual
    // Linux path limit of 4096.
    EXPECT_FALSE(lanos::installCrashHandler(std::string(5000, '/')));
    EXPECT_FALSE(lanos::executableDirectory().empty());
    EXPECT_EQ(lanos::executableDirectory()[0], '/');
}
