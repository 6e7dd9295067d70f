// Defaults the sanitizer runtimes look up by name when a test process
// starts. Every test binary and helper links this object, whichever main it
// has, so ctest (and its test discovery) runs them clean without any
// environment; a variable in the environment still adds to these.
//
// The build hides symbols by default: the hooks must stay visible, or the
// runtimes never find them.
#define LAN_SANITIZER_HOOK extern "C" __attribute__((visibility("default"), used))

// Qt's offscreen platform keeps its screen objects until process exit; on
// X (the keyboard check) the session bus library keeps a buffer of its own.
LAN_SANITIZER_HOOK const char *__lsan_default_suppressions()
{
    return "leak:libqoffscreen\nleak:QOffscreenScreen\nleak:QScreen\nleak:libdbus-1.so\n";
}

// Undefined behaviour fails the test instead of scrolling past in its output.
LAN_SANITIZER_HOOK const char *__ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

// Qt and PulseAudio are not built with ThreadSanitizer, so it cannot see
// their own locking: the committed suppressions cover what happens inside
// them, nothing of ours.
LAN_SANITIZER_HOOK const char *__tsan_default_options()
{
    return "suppressions=" LAN_SOURCE_DIR "/tools/sanitizers/tsan.supp";
}
