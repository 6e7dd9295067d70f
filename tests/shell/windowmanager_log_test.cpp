/*
 * Exercises the log files WindowManager writes, by logging through it and decoding what lands
 * under logs in the temporary folder. A record on disk is a bracketed time, a space and the Base64
 * of the message's GBK bytes, so most checks compare decoded text. A channel's initialiser has to
 * run before its lines reach a file. The general one also writes a start line, which the tests
 * count or skip with mid(1). Loggers are registered by name in spdlog's process-wide registry,
 * where some tests look them up.
 */
#include "windowmanager_fixture.h"

#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>

#include <spdlog/spdlog.h>

#include <functional>
#include <thread>
#include <vector>

using namespace LOZ_SC_Space;

namespace {

class LogTest : public lantest::WindowManagerTest
{
protected:
    QString dated(const QString &base) const
    {
        return base + QLatin1Char('_') + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".log");
    }
    // The decoded message of every line of a log file, checking the frame.
    QStringList decodedLines(const QString &rel)
    {
        QStringList out;
        const QByteArray all = readFile(rel);
        // A missing file reads as empty too, so both give an empty list without a failure.
        if (all.isEmpty())
            return out;
        EXPECT_TRUE(all.endsWith("\r\n"));
        // The captured part may be empty, so a record with an empty message still fits the frame.
        static const QRegularExpression frame(QStringLiteral("^\\[\\d{8} \\d{2}:\\d{2}:\\d{2}\\] ([A-Za-z0-9+/=]*)$"));
        // Splitting on LF is sound because Base64 has no line breaks: one inside a message, as in
        // the start line, cannot split a record. The empty piece after the final CRLF is skipped.
        for (const QByteArray &line : all.split('\n')) {
            if (line.isEmpty())
                continue;
            EXPECT_TRUE(line.endsWith('\r')) << line.constData();
            const QString text = QString::fromLatin1(line.chopped(1));
            const auto m = frame.match(text);
            EXPECT_TRUE(m.hasMatch()) << text.toStdString();
            // After a frame mismatch the capture is empty and an empty string is appended, so the
            // line count and the indexes of later lines stay right.
            out.append(QTextCodec::codecForName("GBK")->toUnicode(QByteArray::fromBase64(m.captured(1).toLatin1())));
        }
        return out;
    }
    QString general() const { return QStringLiteral("logs/") + dated(QStringLiteral("Detail")); }
};

} // namespace

TEST_F(LogTest, GeneralLogFramesBase64OfGbkText)
{
    // No logger exists yet, so this line is dropped; the count of four below covers the start line
    // and the three calls after it.
    wm->LogDetail(QStringLiteral("before any logger"), spdlog::level::info);
    wm->initSpdLogGeneral();
    wm->LogDetail(QStringLiteral("委托成功 ok"), spdlog::level::info);
    // The std::string overload takes bytes that are already GBK and encodes them as they are,
    // whereas QString text is converted first.
    wm->LogDetail(std::string("\xC2\xF2\xC8\xEB"), spdlog::level::warn); // GBK for 买入
    wm->LogDetail("plain", spdlog::level::err);

    // The logger is still open here, so its lines must reach the file as they are logged and not
    // at release.
    const QStringList lines = decodedLines(general());
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("\r\n------岚鸥舟_v1.2.6正在启动------"));
    EXPECT_EQ(lines[1], QStringLiteral("委托成功 ok"));
    EXPECT_EQ(lines[2], QStringLiteral("买入"));
    EXPECT_EQ(lines[3], QStringLiteral("plain"));

    // The raw bytes are exactly the Base64 of the GBK bytes.
    const QByteArray raw = readFile(general());
    EXPECT_TRUE(raw.contains(QTextCodec::codecForName("GBK")->fromUnicode(QStringLiteral("委托成功 ok")).toBase64()));

    // A NUL inside the text does not cut the line short.
    wm->LogDetail(QString::fromLatin1("a\0b", 3), spdlog::level::info);
    // The bytes 61 00 62 encode to YQBi; a text cut at the NUL would give YQ== instead.
    EXPECT_TRUE(readFile(general()).contains("] YQBi\r\n"));
}

TEST_F(LogTest, LevelsBelowInfoAndUnknownLevelsWriteNothing)
{
    wm->initSpdLogGeneral();
    // In spdlog 0 and 1 are trace and debug, 2 to 5 run from info to critical, and 6 is off, which
    // is no level for a message; -1 is outside the enum.
    const int levels[] = {0, 1, 6, -1, 2, 3, 4, 5};
    for (int lv : levels)
        wm->LogDetail(QStringLiteral("level %1").arg(lv), spdlog::level::level_enum(lv));
    const QStringList lines = decodedLines(general());
    EXPECT_EQ(lines.mid(1), (QStringList{"level 2", "level 3", "level 4", "level 5"}));
}

TEST_F(LogTest, StrategyChannelsRouteToTheirFiles)
{
    wm->initSpdLogGeneral();
    // With its channel not initialised the line is dropped, not diverted: the general log checked
    // further down holds just "three" and "ninety" after its start line.
    wm->LogStgy(QStringLiteral("grid before"), LogType_GridOrd, spdlog::level::info);
    EXPECT_FALSE(QFile::exists(path("logs/GridOrd/" + dated("GridOrd"))));

    wm->initSpdLogGridOrd();
    wm->LogStgy(QStringLiteral("grid after"), LogType_GridOrd, spdlog::level::info);
    EXPECT_EQ(decodedLines("logs/GridOrd/" + dated("GridOrd")), QStringList{"grid after"});

    // 3 and unknown channels go to the general log.
    wm->LogStgy(QStringLiteral("three"), LogType(3), spdlog::level::info);
    wm->LogStgy(std::string("ninety"), LogType(90), spdlog::level::info);
    const QStringList lines = decodedLines(general());
    EXPECT_EQ(lines.mid(1), (QStringList{"three", "ninety"}));

    // The folder name serves as directory, file base and message alike. TWAP and POV share one
    // initialiser, so the last round calls it a second time.
    struct Channel { std::function<void(WindowManager *)> init; LogType type; const char *folder; };
    const Channel channels[] = {
        {[](WindowManager *w) { w->initSpdLogCompCond(); }, LogType_CompCond, "CompCond"},
        {[](WindowManager *w) { w->initSpdLogSchedOrd(); }, LogType_SchedOrd, "SchedOrd"},
        {[](WindowManager *w) { w->initSpdLogIceberg(); }, LogType_Iceberg, "Iceberg"},
        {[](WindowManager *w) { w->initSpdLogTrigOrd(); }, LogType_TrigOrd, "TrigOrd"},
        {[](WindowManager *w) { w->initSpdLogStrategy(); }, LogType_TWAP, "TWAP"},
        {[](WindowManager *w) { w->initSpdLogStrategy(); }, LogType_POV, "POV"},
    };
    for (const Channel &c : channels) {
        SCOPED_TRACE(c.folder);
        c.init(wm);
        wm->LogStgy(QString::fromLatin1(c.folder), c.type, spdlog::level::info);
        const QString folder = QString::fromLatin1(c.folder);
        // Exactly one line is expected, so these channels write no start line of their own.
        EXPECT_EQ(decodedLines("logs/" + folder + "/" + dated(folder)), QStringList{folder});
    }
}

TEST_F(LogTest, StrategyInitialiserRunsOnce)
{
    wm->initSpdLogStrategy();
    // Holding this pointer keeps the first logger alive, so a replacement could not reuse its
    // address and pass the comparison below.
    auto first = spdlog::get("loggerTWAP");
    ASSERT_TRUE(first);
    wm->initSpdLogStrategy();
    EXPECT_EQ(spdlog::get("loggerTWAP"), first);
}

TEST_F(LogTest, ReleaseWritesExitLineAndKeepsWriting)
{
    wm->initSpdLogGeneral();
    wm->releaseSpdLog();
    EXPECT_FALSE(spdlog::get("loggerGeneral"));
    // The registry no longer has the logger, yet the line must still be appended to the same file,
    // after the exit line.
    wm->LogDetail(QStringLiteral("after release"), spdlog::level::info);
    const QStringList lines = decodedLines(general());
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1], QStringLiteral("\r\n------岚鸥舟_v1.2.6退出------"));
    EXPECT_EQ(lines[2], QStringLiteral("after release"));
}

TEST_F(LogTest, DetailedLogFollowsSettingAndConcurrentWritersKeepLinesWhole)
{
    // The file has to be in place before the settings are loaded, as the flag is read from it
    // then.
    writeUtf8("data/config/SettingSystem.ini", QStringLiteral("[SS_General]\nisLogDebugON=true\n"));
    wm->loadSettingSystemAll();
    EXPECT_TRUE(wm->getDetailedLog());
    wm->setDetailedLog(false);
    EXPECT_FALSE(wm->isLogDebugON.load());

    wm->initSpdLogGeneral();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([this, t]() {
            for (int i = 0; i < 50; ++i) {
                // The flag was cleared before the threads started, so no "detail" line may appear,
                // while the workers read it concurrently.
                if (wm->getDetailedLog())
                    wm->LogDetail(QStringLiteral("detail %1").arg(t), spdlog::level::info);
                wm->LogDetail(QStringLiteral("线程%1-%2").arg(t).arg(i), spdlog::level::info);
            }
        });
    }
    // Reading before every writer has finished could miss lines or catch one half written.
    for (auto &th : threads)
        th.join();
    const QStringList lines = decodedLines(general());
    // One start line plus 4 threads of 50 lines makes 201. Interleaved writes would also break the
    // frame checks inside decodedLines.
    EXPECT_EQ(lines.size(), 1 + 4 * 50);
    EXPECT_TRUE(lines.filter(QStringLiteral("detail")).isEmpty());
}

TEST_F(LogTest, LogFilesAreReadableByTheirOwnerOnly)
{
    wm->initSpdLogGeneral();
    wm->LogDetail(QStringLiteral("a line"));
    ASSERT_TRUE(QFile::exists(path(general())));
    // Masks out the owner's bits, so the checks require every group and other bit to be clear and
    // leave the owner's rights open.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFileInfo(path(general())).permissions() & others, QFileDevice::Permissions());
    wm->releaseSpdLog();

    // A file an earlier run left readable by all is brought back to its owner.
    ASSERT_TRUE(QFile::setPermissions(path(general()), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                          QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // The test logs nothing after this call, so the initialiser itself has to tighten the existing
    // file's permissions.
    wm->initSpdLogGeneral();
    EXPECT_EQ(QFileInfo(path(general())).permissions() & others, QFileDevice::Permissions());
    wm->releaseSpdLog();
}
