/*
 * Exercises the notice loaders of the window manager by writing small ini files, calling the
 * matching init method on wm and checking the members it fills. Announcements, alerts and exchange
 * rates each have their own file, loader and member. What wm holds survives between calls, so a
 * repeated load shows whether a loader appends, replaces or keeps its earlier data. The last two
 * tests use the files from the source tree and a link to a device.
 */
#include "windowmanager_fixture.h"

using namespace LOZ_SC_Space;

namespace {

class NoticesTest : public lantest::WindowManagerTest
{
};

} // namespace

TEST_F(NoticesTest, AnnouncementsNeedTitleAndWebLink)
{
    writeGbk("data/misc/announcement.ini",
             QStringLiteral("[ANNcount]\r\ncount=6\r\n"
                            "[ANN1]\r\ntitle=系统升级公告\r\nlink=https://example.com/a\r\n"
                            "[ANN2]\r\ntitle=缺链接\r\n"
                            "[ANN3]\r\ntitle=<b>第三</b>\r\nlink=http://example.com/c\r\n"
                            "[ANN4]\r\ntitle=本地文件\r\nlink=file:///etc/passwd\r\n"
                            "[ANN5]\r\ntitle=程序\r\nlink=C:/Windows/system32/calc.exe\r\n"));
    wm->initAnnouncement();
    // Of the six counted entries ANN1 and ANN3 pass. ANN2 has no link, ANN4 and ANN5 have links
    // that are neither http nor https, and ANN6 has no section.
    ASSERT_EQ(wm->listAnnouncement.size(), 2);
    EXPECT_EQ(wm->listAnnouncement[0], qMakePair(QStringLiteral("系统升级公告"), QStringLiteral("https://example.com/a")));
    EXPECT_EQ(wm->listAnnouncement[1].first, QStringLiteral("<b>第三</b>"));

    // A second read appends.
    wm->initAnnouncement();
    EXPECT_EQ(wm->listAnnouncement.size(), 4);
}

TEST_F(NoticesTest, AlertsFollowTheBoundedCount)
{
    writeGbk("data/misc/alertinfo.ini",
             QStringLiteral("[GeneralInfo]\r\nTotalCount=3\r\nUpdateDate=20260413\r\n"
                            "[AlertInfo1]\r\nUpdateTime=09:00\r\nTitle=停牌提示\r\nContent=第一行\\n第二行\r\n"
                            "[AlertInfo2]\r\nTitle=二\r\n"));
    wm->initAlertInfo();
    ASSERT_EQ(wm->vecAlertInfo.size(), 3);
    EXPECT_EQ(wm->vecAlertInfo[0].Title, QStringLiteral("停牌提示"));
    EXPECT_EQ(wm->vecAlertInfo[0].UpdateTime, QStringLiteral("09:00"));
    // The C++ literal doubles the backslash, so the file holds a backslash followed by n, which
    // comes out as a break tag.
    EXPECT_EQ(wm->vecAlertInfo[0].Content, QStringLiteral("第一行<br/>第二行"));
    EXPECT_EQ(wm->vecAlertInfo[1].Title, QStringLiteral("二"));
    EXPECT_TRUE(wm->vecAlertInfo[2].Title.isEmpty()) << "counted but absent";

    // A negative count or one that is no number gives an empty list, and a huge one is cut to
    // 1000, so a damaged file cannot ask for billions of entries. The first pass starts from the
    // three alerts above, which shows that this loader replaces its list.
    const struct { const char *count; int size; } cases[] = {{"-4", 0}, {"2147483647", 1000}, {"x", 0}};
    for (const auto &c : cases) {
        writeGbk("data/misc/alertinfo.ini", QStringLiteral("[GeneralInfo]\r\nTotalCount=%1\r\n").arg(c.count));
        wm->initAlertInfo();
        EXPECT_EQ(wm->vecAlertInfo.size(), c.size) << c.count;
    }
    QFile::remove(path("data/misc/alertinfo.ini"));
    wm->initAlertInfo();
    EXPECT_TRUE(wm->vecAlertInfo.isEmpty());
}

TEST_F(NoticesTest, ExchangeRateAcceptance)
{
    struct Case
    {
        const char *what;
        const char *date;
        const char *bid;
        const char *offer;
        bool accepted;
    };
    // The rows run in order on one wm, so a row depends on those accepted before it: the older
    // date is refused because the valid row has stored a later one. The text 1e400 is beyond the
    // range of a double.
    const Case cases[] = {
        {"offer missing", "20260413", "0.9", "0", false},
        {"valid", "20260413", "0.87", "0.93", true},
        {"older date", "20260412", "0.5", "0.6", false},
        {"same date replaces", "20260413", "0.88", "0.94", true},
        {"tiny rate", "20260414", "0.00001", "0.9", false},
        {"newer", "20260414", "0.86", "0.92", true},
        {"infinite bid", "20260415", "inf", "0.92", false},
        {"infinite offer", "20260415", "0.86", "1e400", false},
        {"not a number", "20260415", "nan", "0.92", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A refused file must leave the stored rates alone, so the state before the load is the
        // expected result.
        const FXRateInfoField before = wm->fxRateInfo;
        writeGbk("data/misc/fxrate.ini", QStringLiteral("[FXRateInfo]\r\nAnnouncementDate=%1\r\nBidRate=%2\r\nOfferRate=%3\r\n"
                                                        "DownloadDate=20260413\r\nDownloadTime=08:00:00\r\n")
                                             .arg(c.date, c.bid, c.offer));
        wm->initFXRate();
        if (c.accepted) {
            EXPECT_EQ(wm->fxRateInfo.AnnouncementDate, QString::fromLatin1(c.date));
            EXPECT_DOUBLE_EQ(wm->fxRateInfo.BidRate, QString::fromLatin1(c.bid).toDouble());
            EXPECT_DOUBLE_EQ(wm->fxRateInfo.OfferRate, QString::fromLatin1(c.offer).toDouble());
            EXPECT_EQ(wm->fxRateInfo.DownloadTime, QStringLiteral("08:00:00"));
        } else {
            EXPECT_EQ(wm->fxRateInfo.AnnouncementDate, before.AnnouncementDate);
            EXPECT_DOUBLE_EQ(wm->fxRateInfo.BidRate, before.BidRate);
        }
    }
}

TEST_F(NoticesTest, ShippedNoticeFilesRead)
{
    for (const char *name : {"announcement.ini", "alertinfo.ini", "fxrate.ini"}) {
        QFile f(QStringLiteral(LAN_SOURCE_DIR "/Lanterm/data/misc/") + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        // Copied byte for byte, so the loaders meet the delivered encoding.
        writeFile(QStringLiteral("data/misc/") + QLatin1String(name), f.readAll());
    }
    wm->initAnnouncement();
    wm->initAlertInfo();
    wm->initFXRate();
    EXPECT_TRUE(wm->listAnnouncement.isEmpty());
    ASSERT_EQ(wm->vecAlertInfo.size(), 1);
    EXPECT_EQ(wm->vecAlertInfo[0].Title, QStringLiteral("交易提示"));
    EXPECT_TRUE(wm->vecAlertInfo[0].Content.contains(QStringLiteral("<br/>")));
    EXPECT_DOUBLE_EQ(wm->fxRateInfo.BidRate, 0.8745);
}

TEST_F(NoticesTest, ADeviceInPlaceOfANoticeFileIsNotRead)
{
    // /dev/zero never ends: reading it would take the memory of the program.
    ASSERT_TRUE(QDir().mkpath(path("data/misc")));
    ASSERT_TRUE(QFile::link("/dev/zero", path("data/misc/alertinfo.ini")));
    lantest::WarningCatcher warnings;
    wm->initAlertInfo();
    EXPECT_TRUE(wm->vecAlertInfo.isEmpty());
    EXPECT_TRUE(warnings.saw(path("data/misc/alertinfo.ini")));
}
