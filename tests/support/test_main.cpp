#include "ProgramEnd.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <vector>

namespace {
std::vector<std::function<void()>> &programEndWork()
{
    static std::vector<std::function<void()>> work;
    return work;
}
} // namespace

void lantest::atProgramEnd(std::function<void()> work)
{
    programEndWork().push_back(std::move(work));
}

int main(int argc, char **argv)
{
    // Tests never need a display and decide exchange times in Shanghai time;
    // an explicit value in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TZ")) {
        qputenv("TZ", "Asia/Shanghai");
        tzset();
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    auto &work = programEndWork();
    while (!work.empty()) {
        auto last = std::move(work.back());
        work.pop_back();
        last();
    }
    return result;
}
