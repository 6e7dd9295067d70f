#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

// The sanitizer runtimes look these hooks up by name when the process
// starts: they must stay visible although the build hides symbols by
// default, or every test binary fails at exit on Qt's leaks.
#define LAN_SANITIZER_HOOK extern "C" __attribute__((visibility("default"), used))

// Qt's offscreen platform keeps its screen objects until process exit.
LAN_SANITIZER_HOOK const char *__lsan_default_suppressions()
{
    return "leak:libqoffscreen\nleak:QOffscreenScreen\nleak:QScreen\n";
}

// Qt and PulseAudio are not built with ThreadSanitizer, so it cannot see
// their own locking: the committed suppressions cover what happens inside
// them, nothing of ours.
LAN_SANITIZER_HOOK const char *__tsan_default_options()
{
    return "suppressions=" LAN_SOURCE_DIR "/tools/sanitizers/tsan.supp";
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
