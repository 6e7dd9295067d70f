/*
 * Checks the risk warning dialog: the text it shows, the countdown that keeps the confirm button
 * disabled, and the result each way of closing gives. The tests find the buttons and the timer by
 * searching the dialog's children and drive the countdown with tick, so four ticks stand for the
 * whole wait. The dialog's text comes from a compiled-in resource, which the last test takes away
 * for a while and must put back.
 */
#include "login/RiskWarningDlg.h"

#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

QPushButton *confirm(RiskWarningDlg &d)
{
    return d.findChild<QPushButton *>(QStringLiteral("pushButton_riskwarning_confirm"));
}

QPushButton *deny(RiskWarningDlg &d)
{
    return d.findChild<QPushButton *>(QStringLiteral("pushButton_riskwarning_deny"));
}

// Fires the timer's signal by name, so a step of the countdown takes no real second.
void tick(RiskWarningDlg &d)
{
    QTimer *timer = d.findChild<QTimer *>();
    ASSERT_TRUE(timer);
    ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout"));
}

// Gives an empty string when the resource can't be opened, so callers check for text before
// comparing; two empty texts would match.
QString disclaimer()
{
    QFile f(QStringLiteral(":/LOA_Resource/Disclaimer.txt"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

TEST(RiskWarningDlg, ShowsTheDisclaimerAndCountsDown)
{
    RiskWarningDlg d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("风险提示书"));
    EXPECT_EQ(d.minimumSize(), QSize(600, 540));
    EXPECT_EQ(d.maximumSize(), QSize(600, 540));
    const QString text = disclaimer();
    ASSERT_FALSE(text.isEmpty());
    EXPECT_EQ(d.findChild<QTextBrowser *>(QStringLiteral("textBrowser"))->toPlainText(), text);
    EXPECT_EQ(deny(d)->text(), QStringLiteral("退出程序"));
    EXPECT_TRUE(deny(d)->isEnabled());

    QTimer *timer = d.findChild<QTimer *>();
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);
    const char *expected[] = {"已知晓并同意(4)", "已知晓并同意(3)", "已知晓并同意(2)", "已知晓并同意(1)"};
    // Labels 4, 3, 2 and 1 are each seen with the button disabled. The fourth tick removes the
    // number, enables the button and stops the timer.
    for (const char *e : expected) {
        EXPECT_EQ(confirm(d)->text(), QString::fromUtf8(e));
        EXPECT_FALSE(confirm(d)->isEnabled());
        tick(d);
    }
    EXPECT_EQ(confirm(d)->text(), QStringLiteral("已知晓并同意"));
    EXPECT_TRUE(confirm(d)->isEnabled());
    EXPECT_FALSE(timer->isActive());
}

TEST(RiskWarningDlg, ConfirmOnlyAfterTheCountdownDenyAtAnyTime)
{
    {
        RiskWarningDlg d;
        d.show();
        QTest::mouseClick(confirm(d), Qt::LeftButton);
        // Visibility is the telling check here, since a result of 0 is also what Rejected means.
        EXPECT_TRUE(d.isVisible()) << "the disabled button does nothing";
        EXPECT_EQ(d.result(), 0);
        for (int i = 0; i < 4; ++i)
            tick(d);
        QTest::mouseClick(confirm(d), Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_FALSE(d.isVisible());
    }
    // Deny is tried during the countdown (0 ticks) and after it (4 ticks).
    for (int ticks : {0, 4}) {
        RiskWarningDlg d;
        d.show();
        for (int i = 0; i < ticks; ++i)
            tick(d);
        QTest::mouseClick(deny(d), Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_FALSE(d.isVisible());
    }
}

TEST(RiskWarningDlg, EscapeOrClosingRejects)
{
    for (int ticks : {0, 4}) {
        RiskWarningDlg d;
        d.show();
        for (int i = 0; i < ticks; ++i)
            tick(d);
        // Rejected is 0, the same as a fresh dialog's result. Starting from -1 shows that the key
        // really set it.
        d.setResult(-1);
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_EQ(d.result(), QDialog::Rejected);

        RiskWarningDlg c;
        c.show();
        for (int i = 0; i < ticks; ++i)
            tick(c);
        c.setResult(-1);
        c.close();
        EXPECT_EQ(c.result(), QDialog::Rejected);
    }
}

TEST(RiskWarningDlg, MissingDisclaimerStillCountsDown)
{
    // Unregisters the resource for the whole process, so it has to be registered again below. The
    // inner block ends the dialog's life before that.
    Q_CLEANUP_RESOURCE(Lanterm);
    {
        RiskWarningDlg d;
        EXPECT_TRUE(d.findChild<QTextBrowser *>(QStringLiteral("textBrowser"))->toPlainText().isEmpty());
        EXPECT_EQ(confirm(d)->text(), QStringLiteral("已知晓并同意(4)"));
        EXPECT_FALSE(confirm(d)->isEnabled());
    }
    Q_INIT_RESOURCE(Lanterm);
    // Makes sure that later tests find the text again.
    EXPECT_FALSE(disclaimer().isEmpty());
}
