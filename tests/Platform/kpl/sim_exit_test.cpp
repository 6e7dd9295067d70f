// A process whose clients never let go of the simulated counter exits while
// the market ticks every millisecond: the counter stops before the statics
// of the process go, so the exit is clean every time.

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace {

TEST(SimExit, AProcessExitsCleanlyWhileTheMarketTicks)
{
    QTemporaryDir flows;
    ASSERT_TRUE(flows.isValid());
    const QString data = lantest::fixturePath("Platform/kpl", "trader_broker.json");
    for (int run = 0; run < 20; ++run) {
        const QString flow = flows.filePath(QString::number(run));
        ASSERT_TRUE(QDir().mkpath(flow));
        QProcess child;
        child.start(QStringLiteral(LAN_SIM_EXIT_CHILD), {data, flow, QStringLiteral("50")});
        ASSERT_TRUE(child.waitForFinished(120000)) << "run " << run;
        const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(child.readAllStandardError());
        ASSERT_EQ(QProcess::NormalExit, child.exitStatus()) << "run " << run << ": " << err.toStdString();
        ASSERT_EQ(0, child.exitCode()) << "run " << run << ": " << err.toStdString();
        EXPECT_TRUE(out.startsWith(QStringLiteral("ticked "))) << out.toStdString();
        EXPECT_GT(out.mid(7).trimmed().toLong(), 0) << "the market moved before the exit";
    }
}

} // namespace
