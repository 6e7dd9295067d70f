/*
 * Shows real Qt windows with an event filter on the application and checks which of them it moves
 * to the display's default colormap. The filter reads and writes through a fake display, which the
 * fixture hands over to it while keeping a raw pointer. A test can so preset a window's visual and
 * colormap before the show and compare the logged assignments and the read count after it. Native
 * window ids tie the Qt objects to the fake's records. The last test needs no fixture: it checks
 * how the display name follows from the command line and the DISPLAY variable.
 */
#include "WindowColormap.h"

#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QMainWindow>
#include <QMessageBox>
#include <QSet>
#include <QTest>
#include <QVector>
#include <QWindow>

#include <gtest/gtest.h>

#include <utility>

namespace {

// A display as an X server reports it: every window starts on a colormap of
// its own for the default visual, as Qt's X11 plug-in creates them.
struct FakeDisplay : WindowColormaps
{
    static constexpr quint32 kRootVisual = 0x21;
    static constexpr quint32 kDefaultColormap = 0x20;
    static constexpr quint32 kOwnColormap = 0x600005;
    static constexpr quint32 kTranslucentVisual = 0x5c;

    quint32 rootVisual() const override { return kRootVisual; }
    quint32 defaultColormap() const override { return kDefaultColormap; }

    bool read(quint32 window, quint32 *visual, quint32 *colormap) override
    {
        // Failed reads count as well, and they leave both outputs untouched.
        ++reads;
        if (unreadable.contains(window))
            return false;
        // A window without an entry gets the root visual and kOwnColormap, so the ordinary case
        // needs no setup.
        const auto it = windows.constFind(window);
        *visual = it != windows.constEnd() ? it->first : kRootVisual;
        *colormap = it != windows.constEnd() ? it->second : kOwnColormap;
        return true;
    }

    bool assign(quint32 window, quint32 colormap) override
    {
        assigned.push_back({window, colormap});
        quint32 visual = kRootVisual;
        const auto it = windows.constFind(window);
        if (it != windows.constEnd())
            visual = it->first;
        // The visual stays as it was set, so a later read sees only the colormap changed.
        windows[window] = {visual, colormap};
        return true;
    }

    // Window id to its visual (first) and colormap (second).
    QHash<quint32, std::pair<quint32, quint32>> windows;
    QSet<quint32> unreadable;
    // Window id and the colormap given to it, in call order; repeats stay visible here, while the
    // table above keeps only the latest state.
    QVector<std::pair<quint32, quint32>> assigned;
    int reads = 0;
};

class WindowColormap : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto owned = std::make_unique<FakeDisplay>();
        // Taken before the move, after which owned no longer holds the fake. The pointer must not
        // be used once the filter is gone.
        display = owned.get();
        filter = new DefaultColormapFilter(std::move(owned));
        qApp->installEventFilter(filter);
    }
    // Deleting the filter also removes it from the application. The test's windows are locals of
    // its body and are already destroyed by then.
    void TearDown() override { delete filter; }

    // winId creates the native window if there is none yet, so an id can be had before the show.
    static quint32 idOf(QWidget &w) { return quint32(w.winId()); }

    FakeDisplay *display = nullptr;
    DefaultColormapFilter *filter = nullptr;
};

TEST_F(WindowColormap, TheMainWindowAndTheDialogsAndMessageBoxesAboveItTakeTheDefaultColormap)
{
    QMainWindow main;
    main.resize(800, 600);
    auto *nativeChild = new QWidget(&main);
    // The child gets a native window of its own inside the main window. The exact comparison below
    // fails if it is assigned a colormap too.
    nativeChild->setAttribute(Qt::WA_NativeWindow);
    main.setCentralWidget(nativeChild);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));

    // the notice after the login: a frameless modal dialog of the main window
    QDialog notice(&main, Qt::Dialog | Qt::FramelessWindowHint);
    notice.setModal(true);
    notice.resize(400, 400);
    notice.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&notice));

    QMessageBox box(QMessageBox::Information, QStringLiteral("提示"), QStringLiteral("委托已发送"), QMessageBox::Ok,
                    &main);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));

    const QVector<std::pair<quint32, quint32>> expected{{idOf(main), FakeDisplay::kDefaultColormap},
                                                        {idOf(notice), FakeDisplay::kDefaultColormap},
                                                        {idOf(box), FakeDisplay::kDefaultColormap}};
    EXPECT_EQ(display->assigned, expected) << "only top-level windows, each once";
}

TEST_F(WindowColormap, OnlyAReadableWindowOfTheDefaultVisualOnAnotherColormapIsChanged)
{
    struct Case
    {
        const char *name;
        quint32 visual;
        quint32 colormap;
        bool readable;
        bool changed;
    };
    // The first row goes from 0x600005 to 0x20. Each other row breaks one condition: the visual is
    // 0x5c, the colormap is 0x20 already, or the read fails.
    const Case cases[] = {
        {"default visual, its own colormap", FakeDisplay::kRootVisual, FakeDisplay::kOwnColormap, true, true},
        {"translucent visual keeps the colormap it needs", FakeDisplay::kTranslucentVisual, 0x600007, true, false},
        {"already on the default colormap", FakeDisplay::kRootVisual, FakeDisplay::kDefaultColormap, true, false},
        {"gone before it could be read", FakeDisplay::kRootVisual, FakeDisplay::kOwnColormap, false, false},
    };
    for (const Case &c : cases) {
        display->assigned.clear();
        QWidget w;
        w.resize(300, 200);
        // Asking for the id here lets the fake hold the row's state before the window is shown.
        const quint32 id = idOf(w);
        display->windows[id] = {c.visual, c.colormap};
        if (!c.readable)
            display->unreadable.insert(id);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w)) << c.name;
        EXPECT_EQ(display->assigned.size(), c.changed ? 1 : 0) << c.name;
        if (c.changed) {
            EXPECT_EQ(display->windows.value(id).second, FakeDisplay::kDefaultColormap) << c.name;
        }
    }
}

TEST_F(WindowColormap, AWindowShownAgainIsNotReadAgainButANewNativeWindowIs)
{
    QWindow window;
    window.resize(300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const quint32 first = quint32(window.winId());
    ASSERT_EQ(display->reads, 1);

    window.hide();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(display->reads, 1);

    window.hide();
    // Drops the native window but keeps the QWindow, so the next show has to create a new one.
    window.destroy();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const quint32 second = quint32(window.winId());
    ASSERT_NE(second, first);
    ASSERT_FALSE(display->assigned.isEmpty());
    EXPECT_EQ(display->assigned.front(), std::make_pair(first, FakeDisplay::kDefaultColormap));
    EXPECT_EQ(display->assigned.back(), std::make_pair(second, FakeDisplay::kDefaultColormap));
    // The first and last entries alone would not reveal a window changed twice in between.
    QSet<quint32> ids;
    for (const auto &a : display->assigned) {
        EXPECT_FALSE(ids.contains(a.first)) << "window " << a.first << " changed twice";
        ids.insert(a.first);
    }
}

TEST(WindowColormapDisplay, TheDisplayIsTheOneQtOpens)
{
    const QByteArray saved = qgetenv("DISPLAY");
    // qgetenv gives an empty array for an unset and for an empty variable alike; the flag tells
    // which of the two to restore.
    const bool wasSet = qEnvironmentVariableIsSet("DISPLAY");
    qputenv("DISPLAY", ":7");
    struct Case
    {
        QVector<const char *> args;
        QByteArray display;
    };
    // A name after -display or --display wins over :7 from the environment. A trailing -display
    // and the longer word -displayx both fall back to :7.
    const Case cases[] = {
        {{"Lanterm"}, ":7"},
        {{"Lanterm", "-display", ":3"}, ":3"},
        {{"Lanterm", "--display", "host:1.0", "-style", "fusion"}, "host:1.0"},
        {{"Lanterm", "-style", "fusion", "-display"}, ":7"},   // no name follows
        {{"Lanterm", "-displayx", ":3"}, ":7"},
    };
    for (const Case &c : cases) {
        QVector<char *> argv;
        QByteArray line;
        for (const char *a : c.args) {
            // The cast only serves the argv type. The strings are literals, so the function must
            // not write to them.
            argv.push_back(const_cast<char *>(a));
            line += QByteArray(a) + ' ';
        }
        EXPECT_EQ(displayNameFromArguments(argv.size(), argv.data()), c.display) << line.constData();
    }
    if (wasSet)
        qputenv("DISPLAY", saved);
    else
        qunsetenv("DISPLAY");
}

} // namespace
