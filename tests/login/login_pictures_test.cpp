/*
 * Checks the login pictures from the list file to the screen: readLoginImageLinks turns image.json
 * into path and link pairs, showLoginImage picks either a plain label or an ImageViewLabel, and
 * the latter slides, wraps and opens links. Each test builds a temporary program folder with
 * solid-colour pictures, so one pixel tells which picture is drawn where. Slides are started by
 * calling the slots directly, and finishAnimation has to run before the resting picture is
 * sampled. A recorder takes the place of the browser, so clicks can be counted without opening
 * anything.
 */
#include "login/ImageViewLabel.h"
#include "login/LoginPictures.h"

#include "TestSupport.h"

#include <QAbstractAnimation>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace LOZ_SC_Space;

namespace {

// Stands in for the system browser.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    // Qt calls the handler by its name "open", so that must remain a slot of a Q_OBJECT class.
    // Schemes the label has to refuse, such as file and ftp, are caught as well, so a wrongly
    // opened link shows up in the list.
    UrlRecorder()
    {
        for (const char *scheme : {"http", "https", "file", "ftp"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~UrlRecorder() override
    {
        // The handlers are global to the process and point at this object, so they must go before
        // it does.
        for (const char *scheme : {"http", "https", "file", "ftp"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened.append(url); }
};

// A program folder with an image folder of solid-colour pictures.
struct ProgramFolder
{
    // The folder member is declared last but already exists here, because members are built before
    // the constructor body runs.
    ProgramFolder() { QDir(dir.path()).mkpath(QStringLiteral("image")); }
    QString image(const QString &name) const { return dir.path() + QStringLiteral("/image/") + name; }
    // ASSERT needs a void function, and a failure leaves only this helper, not the calling test.
    // The format is given explicitly, so it doesn't depend on the name's suffix.
    void picture(const QString &name, QColor color) const
    {
        QImage img(40, 40, QImage::Format_RGB32);
        img.fill(color);
        ASSERT_TRUE(img.save(image(name), "PNG"));
    }
    // The file is closed and flushed when f goes out of scope, so the list is complete by the time
    // a reader opens it.
    void list(const QByteArray &json) const
    {
        QFile f(image(QStringLiteral("image.json")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(json);
    }
    QTemporaryDir dir;
};

// Index 0 is red, 1 green and 2 blue, which the tests rely on when they match colours to indices.
// Only the red one has a link.
ImageLinkList threeColours(const ProgramFolder &pf)
{
    pf.picture(QStringLiteral("r.png"), Qt::red);
    pf.picture(QStringLiteral("g.png"), Qt::green);
    pf.picture(QStringLiteral("b.png"), Qt::blue);
    return {{pf.image(QStringLiteral("r.png")), QStringLiteral("https://a.example/1")},
            {pf.image(QStringLiteral("g.png")), QString()},
            {pf.image(QStringLiteral("b.png")), QString()}};
}

// grab() paints the widget into a pixmap even if it was never shown, so no window is needed.
QColor colourAt(QWidget &w, int x, int y)
{
    return w.grab().toImage().pixelColor(x, y);
}

QList<QPushButton *> dots(ImageViewLabel &v)
{
    QList<QPushButton *> out = v.findChild<QWidget *>(QStringLiteral("horizontalLayout_switchBtns"))
                                   ->findChildren<QPushButton *>();
    // findChildren doesn't promise screen order. Sorting by x makes d[i] the dot of picture i,
    // counted from the left.
    std::sort(out.begin(), out.end(), [](QPushButton *a, QPushButton *b) { return a->x() < b->x(); });
    return out;
}

// Waits at most 5 s for the slide to come to rest. A failed ASSERT ends just this helper, and the
// test goes on.
void finishAnimation(ImageViewLabel &v)
{
    auto *group = v.findChild<QAbstractAnimation *>();
    ASSERT_TRUE(group);
    ASSERT_TRUE(lantest::waitFor([&] { return group->state() == QAbstractAnimation::Stopped; }, 5000));
}

} // namespace

// Of six entries three remain: names with a slash or a backslash and the bare ".." are dropped.
// The doubled backslash is JSON escaping for a single one. Unknown keys such as "other" are
// ignored, and a missing link reads as an empty string.
TEST(LoginPictures, ListFileReadInOrderWithUnsafeNamesLeftOut)
{
    ProgramFolder pf;
    pf.list(R"({"LoginDlgImage":[
        {"image":"a.png","link":"https://broker.example/a","other":1},
        {"image":"sub/b.png","link":"x"},
        {"image":"..\\c.png","link":"x"},
        {"image":"..","link":"x"},
        {"link":"no picture"},
        {"image":"d.png"}]})");
    const ImageLinkList links = readLoginImageLinks(pf.dir.path());
    ASSERT_EQ(links.size(), 3);
    EXPECT_EQ(links[0].first, pf.image(QStringLiteral("a.png")));
    EXPECT_EQ(links[0].second, QStringLiteral("https://broker.example/a"));
    EXPECT_EQ(links[1].first, pf.image(QString())); // a missing name reads as empty, and will not load
    EXPECT_EQ(links[1].second, QStringLiteral("no picture"));
    EXPECT_EQ(links[2].first, pf.image(QStringLiteral("d.png")));
    EXPECT_EQ(links[2].second, QString());
}

TEST(LoginPictures, UnusableListFileGivesNoPictures)
{
    // In turn: a syntax error, an object without the expected key, and an array where an object is
    // needed.
    const QByteArray cases[] = {"{not json", R"({"Other":[]})", R"([1,2])"};
    for (const QByteArray &json : cases) {
        ProgramFolder pf;
        pf.list(json);
        EXPECT_TRUE(readLoginImageLinks(pf.dir.path()).isEmpty()) << json.constData();
    }
    // Here the image folder exists but has no list file, which must also give an empty result.
    ProgramFolder missing;
    EXPECT_TRUE(readLoginImageLinks(missing.dir.path()).isEmpty());
}

TEST(LoginPictures, DefaultPictureWhenNoneLoads)
{
    for (bool haveDefault : {true, false}) {
        ProgramFolder pf;
        if (haveDefault)
            pf.picture(QStringLiteral("Default.png"), Qt::darkCyan);
        QDialog dlg;
        auto *layout = new QVBoxLayout(&dlg);
        auto *label = new QLabel(&dlg);
        layout->addWidget(label);
        // The list is not empty, but neither file exists, so the choice must depend on what loads
        // and not on the number of entries.
        const ImageLinkList links = {{pf.image(QStringLiteral("missing.png")), QString()},
                                     {pf.image(QStringLiteral("Default.png.bad")), QString()}};
        // Null means that no carousel was made and the label itself is on show, at 260 x 260
        // whether or not a default picture was found.
        EXPECT_EQ(showLoginImage(&dlg, label, layout, links, pf.dir.path()), nullptr);
        EXPECT_EQ(label->size(), QSize(260, 260));
        EXPECT_FALSE(label->isHidden());
        const QPixmap shown = label->pixmap(Qt::ReturnByValue);
        if (haveDefault) {
            ASSERT_FALSE(shown.isNull());
            // The file is 40 x 40, so this size proves that the picture was scaled to the label.
            EXPECT_EQ(shown.size(), QSize(260, 260));
        } else {
            EXPECT_TRUE(shown.isNull());
        }
    }
}

TEST(LoginPictures, CarouselOfTheLoadablePictures)
{
    ProgramFolder pf;
    ImageLinkList links = threeColours(pf);
    // Put between red and green, the missing picture makes four entries, of which three may get a
    // dot.
    links.insert(1, {pf.image(QStringLiteral("gone.png")), QString()});
    QDialog dlg;
    auto *layout = new QVBoxLayout(&dlg);
    auto *label = new QLabel(&dlg);
    layout->addWidget(label);
    ImageViewLabel *carousel = showLoginImage(&dlg, label, layout, links, pf.dir.path());
    ASSERT_NE(carousel, nullptr);
    EXPECT_TRUE(label->isHidden());
    EXPECT_EQ(label->size(), QSize(260, 275));
    EXPECT_EQ(carousel->size(), QSize(260, 274));
    // indexOf gives -1 for a widget outside the layout, so this shows that the carousel took a
    // place next to the hidden label.
    EXPECT_GE(layout->indexOf(carousel), 0);
    const QList<QPushButton *> d = carousel->findChildren<QPushButton *>();
    EXPECT_EQ(d.size(), 3) << "the picture that does not load gets no dot";
}

TEST(ImageViewLabel, ThreePicturesRotateAndWrapFromTheLeft)
{
    ProgramFolder pf;
    ImageViewLabel v(nullptr, 260);
    v.setImageLinks(threeColours(pf));
    auto *timer = v.findChild<QTimer *>();
    ASSERT_TRUE(timer);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 5000);
    EXPECT_EQ(colourAt(v, 130, 130), QColor(Qt::red));

    // The slot is called directly, which spares the 5 s wait for the timer.
    v.onImageShowTimeOut();
    EXPECT_EQ(v.currentIndex(), 1);
    EXPECT_FALSE(v.isBackward());
    // Half way the old picture leaves to the left and the new one follows.
    v.onImagevalueChanged(-130);
    // With an offset of -130 in a width of 260 the edge lies at x = 130: red is left of it and
    // green right of it. Setting the value by hand makes the frame exact, whatever the animation's
    // own clock says.
    EXPECT_EQ(colourAt(v, 60, 100), QColor(Qt::red));
    EXPECT_EQ(colourAt(v, 200, 100), QColor(Qt::green));
    finishAnimation(v);
    EXPECT_EQ(colourAt(v, 130, 130), QColor(Qt::green));

    v.onImageShowTimeOut();
    finishAnimation(v);
    EXPECT_EQ(v.currentIndex(), 2);
    EXPECT_EQ(colourAt(v, 130, 130), QColor(Qt::blue));

    // From index 2 the step wraps to 0. The slide now runs the other way, so at +130 the incoming
    // red is on the left and the outgoing blue on the right.
    v.onImageShowTimeOut();
    EXPECT_EQ(v.currentIndex(), 0);
    EXPECT_EQ(v.previousIndex(), 2);
    EXPECT_TRUE(v.isBackward()) << "the first picture comes back from the left";
    v.onImagevalueChanged(130);
    EXPECT_EQ(colourAt(v, 60, 100), QColor(Qt::red));
    EXPECT_EQ(colourAt(v, 200, 100), QColor(Qt::blue));
    finishAnimation(v);
    EXPECT_EQ(colourAt(v, 130, 130), QColor(Qt::red));
}

TEST(ImageViewLabel, ClickingADotSlidesItInAndRestartsThePeriod)
{
    ProgramFolder pf;
    ImageViewLabel v(nullptr, 260);
    v.resize(v.size());
    v.setImageLinks(threeColours(pf));
    auto *timer = v.findChild<QTimer *>();
    // start(50) also changes the interval to 50. Finding 5000 again after the click, with over
    // 4000 ms left, proves that the click restarted the timer with the full period.
    timer->start(50); // most of the period has passed
    QList<QPushButton *> d = dots(v);
    ASSERT_EQ(d.size(), 3);
    // The current picture's dot is 20 wide and the others 8. The widths swap once the slide has
    // finished.
    EXPECT_EQ(d[0]->width(), 20);
    EXPECT_EQ(d[1]->width(), 8);

    d[2]->click();
    EXPECT_EQ(v.currentIndex(), 2);
    EXPECT_FALSE(v.isBackward()) << "a higher index comes in from the right";
    EXPECT_EQ(timer->interval(), 5000);
    EXPECT_GT(timer->remainingTime(), 4000);
    finishAnimation(v);
    EXPECT_EQ(d[0]->width(), 8);
    EXPECT_EQ(d[2]->width(), 20);
    EXPECT_EQ(colourAt(v, 130, 130), QColor(Qt::blue));

    d[2]->click(); // the current picture's dot does nothing
    EXPECT_EQ(v.currentIndex(), 2);
    // Still 0: had the click counted as a change from 2 to 2, the previous index would have become
    // 2.
    EXPECT_EQ(v.previousIndex(), 0);
}

TEST(ImageViewLabel, NegativeIndexMeansTheLastPicture)
{
    ProgramFolder pf;
    ImageViewLabel v(nullptr, 260);
    v.setImageLinks(threeColours(pf));
    // With three pictures -1 becomes index 2.
    v.onbuttonClicked(-1);
    EXPECT_EQ(v.currentIndex(), 2);
    finishAnimation(v);
    EXPECT_EQ(colourAt(v, 130, 130), QColor(Qt::blue));

    ImageViewLabel empty(nullptr, 260);
    // With no pictures there is no last index to wrap to. Both slots must leave the index at 0 and
    // must not use a count of zero for wrapping or lookup.
    empty.setImageLinks({});
    empty.onbuttonClicked(-1);
    empty.onImageShowTimeOut();
    EXPECT_EQ(empty.currentIndex(), 0);
    empty.grab(); // nothing to draw
}

TEST(ImageViewLabel, OnePictureNeverMoves)
{
    ProgramFolder pf;
    pf.picture(QStringLiteral("one.png"), Qt::red);
    ImageViewLabel v(nullptr, 260);
    v.setImageLinks({{pf.image(QStringLiteral("one.png")), QStringLiteral("https://broker.example/")}});
    QList<QPushButton *> d = dots(v);
    ASSERT_EQ(d.size(), 1);
    EXPECT_EQ(d[0]->width(), 20);
    // Neither the timer step nor a click on the sole dot may start a slide, so the pixel is read
    // without waiting for an animation.
    v.onImageShowTimeOut();
    d[0]->click();
    EXPECT_EQ(v.currentIndex(), 0);
    EXPECT_EQ(colourAt(v, 130, 130), QColor(Qt::red));
}

TEST(ImageViewLabel, OnlyWebLinksAreOpened)
{
    struct Case
    {
        const char *link;
        bool open;
    };
    const Case cases[] = {
        {"https://broker.example/news?id=1", true},
        {"http://broker.example", true},
        {"HTTPS://broker.example/a", true},
        {"abc", false},  // three characters: no link
        {"abcd", false}, // not an address at all
        {"file:///etc/passwd", false},
        {"ftp://broker.example/x", false},
        {"javascript:alert(1)", false},
        {"http://", false},
        {"http://bro ker.example/", false},
        {"http://broker.example/%zz", false},
        {"broker.example/a", false},
    };
    for (const Case &c : cases) {
        ProgramFolder pf;
        pf.picture(QStringLiteral("p.png"), Qt::red);
        UrlRecorder rec;
        ImageViewLabel v(nullptr, 260);
        v.setImageLinks({{pf.image(QStringLiteral("p.png")), QString::fromLatin1(c.link)}});
        // The rule is checked on its own and then through a real click, so the two can't drift
        // apart.
        EXPECT_EQ(ImageViewLabel::isOpenableLink(QString::fromLatin1(c.link)), c.open) << c.link;
        QTest::mouseClick(&v, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
        ASSERT_EQ(rec.opened.size(), c.open ? 1 : 0) << c.link;
        if (c.open) {
            // QUrl lowers the scheme when parsing, so the HTTPS row compares equal as well.
            EXPECT_EQ(rec.opened.at(0), QUrl(QString::fromLatin1(c.link)));
        }
    }
}

TEST(ImageViewLabel, ClicksOutsideThePictureOrWithOtherButtonsOpenNothing)
{
    ProgramFolder pf;
    pf.picture(QStringLiteral("p.png"), Qt::red);
    UrlRecorder rec;
    ImageViewLabel v(nullptr, 260);
    v.setImageLinks({{pf.image(QStringLiteral("p.png")), QStringLiteral("https://broker.example/")}});
    // The picture covers y = 0 to 259 and the dots lie below it. So 265 misses the picture, while
    // 259, its last row, still opens the link.
    QTest::mouseClick(&v, Qt::LeftButton, Qt::NoModifier, QPoint(100, 265)); // the dot band
    QTest::mouseClick(&v, Qt::RightButton, Qt::NoModifier, QPoint(100, 100));
    EXPECT_TRUE(rec.opened.isEmpty());
    QTest::mouseClick(&v, Qt::LeftButton, Qt::NoModifier, QPoint(100, 259));
    EXPECT_EQ(rec.opened.size(), 1);
}

TEST(LoginPictures, ShippedPicturesMakeACarousel)
{
    // LAN_SOURCE_DIR must be a string literal supplied by the build, because it is joined to
    // "/Lanterm" at compile time.
    const QString shipped = QStringLiteral(LAN_SOURCE_DIR "/Lanterm");
    const ImageLinkList links = readLoginImageLinks(shipped);
    ASSERT_FALSE(links.isEmpty());
    for (const auto &l : links)
        EXPECT_FALSE(QImage(l.first).isNull()) << l.first.toStdString();
    EXPECT_FALSE(QImage(shipped + QStringLiteral("/image/Default.png")).isNull());
}

#include "login_pictures_test.moc"
