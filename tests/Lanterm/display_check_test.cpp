/*
 * Checks how a start picks its Qt platform, whether that choice needs an X11 display, and what
 * advice is given when none can be reached. The cases are driven through environment variables and
 * a hand-built argv. A guard object restores the variables after each case, so neither the
 * machine's own session nor an earlier case decides a result.
 */
#include "DisplayCheck.h"

#include <QByteArrayList>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Sets the variables of one case and puts back what was there.
class Environment
{
public:
    // A null value removes the variable, while an empty string sets it to empty; the display cases
    // use both. The name is kept as a bare pointer, so it must outlive the guard, as a literal
    // does.
    void set(const char *name, const char *value)
    {
        // qgetenv gives an empty array for unset and for empty variables alike, so a separate flag
        // remembers which it was.
        saved.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~Environment()
    {
        // Going backwards matters when one name was set twice: the oldest saved value is written
        // last and wins.
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            if (it->wasSet)
                qputenv(it->name, it->value);
            else
                qunsetenv(it->name);
        }
    }

private:
    struct Saved
    {
        const char *name;
        QByteArray value;
        bool wasSet;
    };
    std::vector<Saved> saved;
};

} // namespace

TEST(DisplayCheck, FollowsQtsChoiceOfPlatformAndAsksForADisplayOnlyWhereX11IsTheOnlyOne)
{
    struct Case
    {
        const char *what;
        const char *flag;       // "-platform" or "--platform", or none
        const char *argument;
        const char *qpa;        // QT_QPA_PLATFORM
        const char *session;    // XDG_SESSION_TYPE
        const char *desktop;    // XDG_CURRENT_DESKTOP
        const char *choice;
        bool needsX11;
    };
    const Case cases[] = {
        {"nothing set", nullptr, nullptr, nullptr, nullptr, nullptr, "xcb", true},
        {"an X11 session", nullptr, nullptr, nullptr, "x11", nullptr, "xcb", true},
        {"the variable", nullptr, nullptr, "offscreen", nullptr, nullptr, "offscreen", false},
        {"the variable naming X11 with options", nullptr, nullptr, "xcb:nograb", nullptr, nullptr, "xcb:nograb", true},
        {"a list with another platform", nullptr, nullptr, "wayland;xcb", nullptr, nullptr, "wayland;xcb", false},
        {"the argument before the variable", "-platform", "xcb", "offscreen", nullptr, nullptr, "xcb", true},
        {"the argument with two dashes", "--platform", "minimal", nullptr, nullptr, nullptr, "minimal", false},
        {"a Wayland session", nullptr, nullptr, nullptr, "wayland", "KDE", "wayland", false},
        {"a Wayland session of GNOME stays on X11", nullptr, nullptr, nullptr, "wayland", "ubuntu:GNOME", "xcb", true},
        {"an empty list", nullptr, nullptr, ";", nullptr, nullptr, ";", false},
    };
    for (const Case &c : cases) {
        // Made anew for each case, so its destructor restores the variables before the next one
        // begins.
        Environment env;
        env.set("QT_QPA_PLATFORM", c.qpa);
        env.set("XDG_SESSION_TYPE", c.session);
        env.set("XDG_CURRENT_DESKTOP", c.desktop);
        // Cleared in every case, so the desktop of the machine running the test cannot influence
        // the choice.
        env.set("XDG_SESSION_DESKTOP", nullptr);
        QByteArrayList args{"Lanterm"};
        if (c.flag)
            args << c.flag << c.argument;
        // The pointers lead into the arrays in args, which must stay unchanged while argv is used.
        // The closing null is not part of the count passed on.
        std::vector<char *> argv;
        for (QByteArray &a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const QByteArray choice = qtPlatformChoice(int(args.size()), argv.data());
        EXPECT_EQ(choice, QByteArray(c.choice)) << c.what;
        EXPECT_EQ(choiceNeedsX11(choice), c.needsX11) << c.what;
    }
}

TEST(DisplayCheck, AdviceNamesTheCommandAsTypedQuotedForAShell)
{
    const QByteArray head = "No display found: start it under a virtual display with: apt-get install -y xvfb && "
                            "xvfb-run -a -s '-screen 0 1600x900x24' ";
    EXPECT_EQ(noDisplayAdvice("./Lanterm"), head + "./Lanterm");
    EXPECT_EQ(noDisplayAdvice("/opt/my terminal/Lanterm"), head + "'/opt/my terminal/Lanterm'");
    // Inside single quotes a quote cannot be escaped, so the text closes them, adds \' and opens
    // them again: it's becomes 'it'\''s'.
    EXPECT_EQ(noDisplayAdvice("./it's/Lanterm"), head + "'./it'\\''s/Lanterm'");
}

TEST(DisplayCheck, AStartOnX11WithoutAReachableDisplayIsRefused)
{
    char name[] = "./Lanterm";
    char *argv[] = {name, nullptr};
    // Unset, empty and a display number where no server is expected must all give the same advice.
    for (const char *display : {static_cast<const char *>(nullptr), "", ":4711"}) {
        Environment env;
        env.set("QT_QPA_PLATFORM", nullptr);
        env.set("XDG_SESSION_TYPE", nullptr);
        env.set("DISPLAY", display);
        EXPECT_EQ(missingDisplayAdvice(1, argv), noDisplayAdvice("./Lanterm")) << (display ? display : "(unset)");
    }
    // With offscreen chosen, a missing DISPLAY is no obstacle and the advice is empty.
    Environment env;
    env.set("QT_QPA_PLATFORM", "offscreen");
    env.set("DISPLAY", nullptr);
    EXPECT_TRUE(missingDisplayAdvice(1, argv).isEmpty());
}
