/*
 * Exercises the regular-file readers on a fresh temporary folder that holds small and oversized
 * files, a FIFO, links and a subfolder. Files are reached by path, by an open with flags, and by
 * entry name below a folder descriptor, for a file's start or for ranges of it. Output strings
 * begin as "untouched", so a refused read that wrote anything would show, and the expected state
 * tells why a file was refused.
 */
#include <lanos/RegularFile.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <future>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class RegularFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/lanos_rf_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override
    {
        const std::string cmd = "rm -rf '" + dir + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    std::string write(const std::string &name, const std::string &bytes)
    {
        const std::string path = dir + "/" + name;
        FILE *f = std::fopen(path.c_str(), "wb");
        EXPECT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return path;
    }
    std::string dir;
};

TEST_F(RegularFile, ReadsOnlyRegularFilesWithinTheBound)
{
    const std::string small = write("small.ini", "[a]\nk=1\n");
    const std::string big = write("big.ini", std::string(5000, 'x'));
    const std::string fifo = dir + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string link = dir + "/link.ini";
    ASSERT_EQ(symlink(small.c_str(), link.c_str()), 0);

    // The cases run with a bound of 4096 bytes: small.ini has 8 and passes, big.ini has 5000 and
    // is TooLarge. A path that goes on below a plain file counts as Missing, like a name that is
    // not there. The link points to small.ini, so following it gives Regular and its text, while
    // Refuse answers Link.
    struct Case {
        const char *what;
        std::string path;
        lanos::Links links;
        lanos::FileState state;
    } cases[] = {
        {"regular", small, lanos::Links::Follow, lanos::FileState::Regular},
        {"over the bound", big, lanos::Links::Follow, lanos::FileState::TooLarge},
        {"missing", dir + "/none.ini", lanos::Links::Follow, lanos::FileState::Missing},
        {"below a file", small + "/x", lanos::Links::Follow, lanos::FileState::Missing},
        {"FIFO", fifo, lanos::Links::Follow, lanos::FileState::NotRegular},
        {"device", "/dev/zero", lanos::Links::Follow, lanos::FileState::NotRegular},
        {"folder", dir, lanos::Links::Follow, lanos::FileState::NotRegular},
        {"followed link", link, lanos::Links::Follow, lanos::FileState::Regular},
        {"refused link", link, lanos::Links::Refuse, lanos::FileState::Link},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(lanos::regularFileState(c.path, 4096, c.links), c.state) << c.what;
        // Never blocks, even on the FIFO: run with a deadline.
        auto read = std::async(std::launch::async, [&] {
            std::string out = "untouched";
            const lanos::FileState s = lanos::readRegularFile(c.path, 4096, &out, nullptr, c.links);
            return std::make_pair(s, out);
        });
        // A future that is not ready after five seconds means the read is stuck, as a plain open
        // of a FIFO without a writer would be.
        ASSERT_EQ(read.wait_for(std::chrono::seconds(5)), std::future_status::ready) << c.what;
        const auto got = read.get();
        EXPECT_EQ(got.first, c.state) << c.what;
        EXPECT_EQ(got.second, c.state == lanos::FileState::Regular ? "[a]\nk=1\n" : "untouched") << c.what;
    }
}

TEST_F(RegularFile, OpenRefusesLinksAndSpecialFilesAndCreatesWithTheMode)
{
    const std::string target = write("target", "x");
    const std::string link = dir + "/journal";
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    // Starts as Regular so that the later check for Link proves the call wrote it.
    lanos::FileState state = lanos::FileState::Regular;
    EXPECT_EQ(lanos::openRegularFile(link, O_WRONLY | O_APPEND | O_CREAT, 0600, lanos::Links::Refuse, &state), -1);
    EXPECT_EQ(state, lanos::FileState::Link);

    const std::string fifo = dir + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(lanos::openRegularFile(fifo, O_RDWR | O_APPEND, 0600, lanos::Links::Refuse, &state), -1);
    EXPECT_EQ(state, lanos::FileState::NotRegular);
    // A plain open of a FIFO for writing alone waits for a reader, and a non-blocking one fails
    // with ENXIO; the call must neither wait nor report another state. O_RDWR above does not wait
    // on Linux, so it is a different situation.
    EXPECT_EQ(lanos::openRegularFile(fifo, O_WRONLY, 0600, lanos::Links::Refuse, &state), -1);
    EXPECT_EQ(state, lanos::FileState::NotRegular);

    const std::string fresh = dir + "/fresh";
    const int fd = lanos::openRegularFile(fresh, O_RDWR | O_CREAT, 0600, lanos::Links::Refuse, &state);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(state, lanos::FileState::Regular);
    // A non-blocking flag used while opening must not stay on the descriptor handed to the caller.
    EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
    struct stat st{};
    ASSERT_EQ(fstat(fd, &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    close(fd);
}

// The start of an entry of a folder alone, with the whole file's size; a
// link is never followed, nothing but a regular file within the bound read.
TEST_F(RegularFile, ReadsTheStartOfAnEntryAndTellsItsSize)
{
    write("day.json", "0123456789");
    write("big.json", std::string(5000, 'x'));
    ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0);
    ASSERT_EQ(symlink((dir + "/day.json").c_str(), (dir + "/link.json").c_str()), 0);
    ASSERT_EQ(mkdir((dir + "/folder").c_str(), 0700), 0);
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    // The bound applies to the whole file, not to the count: big.json is refused for its 5000
    // bytes though 4 are asked. Asking day.json for 4 bytes gives 0123 and for 64 gives all ten,
    // with size 10 both times.
    struct Case {
        const char *name;
        size_t count;
        lanos::FileState state;
        std::string start;
        size_t size;
    } cases[] = {
        {"day.json", 4, lanos::FileState::Regular, "0123", 10},
        {"day.json", 64, lanos::FileState::Regular, "0123456789", 10},
        {"big.json", 4, lanos::FileState::TooLarge, "untouched", 0},
        {"fifo", 4, lanos::FileState::NotRegular, "untouched", 0},
        {"link.json", 4, lanos::FileState::Link, "untouched", 0},
        {"folder", 4, lanos::FileState::NotRegular, "untouched", 0},
        {"none.json", 4, lanos::FileState::Missing, "untouched", 0},
    };
    for (const Case &c : cases) {
        std::string out = "untouched";
        size_t size = 0;
        EXPECT_EQ(lanos::readRegularFileStartAt(fd, c.name, 4096, c.count, &out, &size), c.state) << c.name;
        EXPECT_EQ(out, c.start) << c.name;
        EXPECT_EQ(size, c.size) << c.name;
    }
    close(fd);
}

// A few parts of one file as it stands: opened once within the bound, each
// range read at its offset, less where the file ends before it; a read that
// fails names the file.
TEST_F(RegularFile, ReadsRangesOfAnOpenFile)
{
    write("day.json", "0123456789");
    write("big.json", std::string(5000, 'x'));
    const int folder = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folder, 0);
    size_t size = 0;
    lanos::FileState state = lanos::FileState::Regular;
    EXPECT_LT(lanos::openRegularFileAt(folder, "big.json", 4096, &size, &state), 0);
    EXPECT_EQ(lanos::FileState::TooLarge, state);
    EXPECT_LT(lanos::openRegularFileAt(folder, "none.json", 4096, &size, &state), 0);
    EXPECT_EQ(lanos::FileState::Missing, state);

    const int fd = lanos::openRegularFileAt(folder, "day.json", 4096, &size, &state);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(10u, size);
    // A range is cut at the end of the 10 bytes: offset 8 with count 10 gives 89. At offset 10, at
    // 20 and for a count of 0 the call still succeeds and leaves an empty string, so the end of
    // the file is not a failure.
    const struct {
        size_t offset;
        size_t count;
        std::string bytes;
    } ranges[] = {{0, 4, "0123"}, {3, 4, "3456"}, {8, 10, "89"}, {10, 4, ""}, {20, 4, ""}, {5, 0, ""}};
    for (const auto &r : ranges) {
        std::string out = "untouched";
        EXPECT_TRUE(lanos::readFileRange(fd, "day.json", r.offset, r.count, &out)) << r.offset;
        EXPECT_EQ(r.bytes, out) << r.offset << "+" << r.count;
    }
    close(fd);

    // A folder opens, but reads fail: the answer is false, the error named.
    std::string out = "untouched";
    std::string error;
    // read on a directory descriptor fails with EISDIR on Linux, which gives a failing read
    // without a broken disk.
    EXPECT_FALSE(lanos::readFileRange(folder, "day.json", 0, 4, &out, &error));
    EXPECT_EQ("untouched", out);
    // rfind with position 0 can match only at the start, so 0 means the text begins with the name.
    EXPECT_EQ(0u, error.rfind("day.json", 0)) << error;
    close(folder);
}

} // namespace
