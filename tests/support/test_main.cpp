#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

// Qt's offscreen platform keeps its screen objects until process exit. The
// sanitizer runtime looks the hook up by name, so it stays visible.
extern "C" __attribute__((visibility("default"))) const char *__lsan_default_suppressions()
{
    return "leak:libqoffscreen\nleak:QOffscreenScreen\nleak:QScreen\n";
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
    return RUN_ALL_TESTS();
}
