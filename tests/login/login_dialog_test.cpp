// The login dialog's form and its choice of server lines: construction,
// keys, the keyboard, input checks, account kinds, speed tests and the node
// selection dialog.
#include "login/NodeSelectorDlg.h"

#include "login_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QThreadPool>
#include <QTimer>

using namespace LOZ_SC_Space;
using logintest::LoginTest;

namespace {

// Two live stock lines on one node: the group rule measures both.
const char *kTwoLinesOneNode = R"([AddressCount]
TDCount=4
MDCount=2
LZCount=1
EMDSHCount=1
EMDSZCount=1
[TD_List]
TD_AddressName1=主站甲
TD_Address1=tcp://127.0.0.1:41
TD_AddressType1=1
TD_AddressAccount1=1
TD_NodeID1=1001
TD_AddressName2=主站乙
TD_Address2=tcp://127.0.0.1:42
TD_AddressType2=1
TD_AddressAccount2=1
TD_NodeID2=1001
TD_AddressName3=模拟
TD_Address3=tcp://127.0.0.1:43
TD_AddressType3=1
TD_AddressAccount3=2
TD_NodeID3=1901
TD_AddressName4=两融
TD_Address4=tcp://127.0.0.1:44
TD_AddressType4=2
TD_AddressAccount4=1
TD_NodeID4=2001
[MD_List]
MD_AddressName1=行情
MD_AddressType1=1
MD_Address1=tcp://127.0.0.1:45
MD_AddressAccount1=1
MD_NodeID1=5001
MD_AddressName2=模拟行情
MD_AddressType2=1
MD_Address2=tcp://127.0.0.1:46
MD_AddressAccount2=2
MD_NodeID2=5901
[LZ_List]
LZ_AddressName1=增值
LZ_Address1=127.0.0.1:47
[EMD_SH_List]
EMD_SH_AddressName1=上海
EMD_SH_Address1=tcp://127.0.0.1:48
EMD_SH_NodeID1=7001
[EMD_SZ_List]
EMD_SZ_AddressName1=深圳
EMD_SZ_Address1=tcp://127.0.0.1:49
EMD_SZ_NodeID1=7002
)";

} // namespace

TEST_F(LoginTest, ConstructionDressesTheForm)
{
    wm->lastLoginInfo.UserID = QStringLiteral(" 100001 ");
    loginDlg dlg(ApiType_Stock, false);
    EXPECT_EQ(QThreadPool::globalInstance()->maxThreadCount(), 100);
    EXPECT_EQ(dlg.typeUsing(), 1);
    EXPECT_TRUE(child<QRadioButton>(dlg, "radioButton_stock")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(dlg, "radioButton_stockoption")->isHidden());
    EXPECT_TRUE(child<QPushButton>(dlg, "pushButton_cancel_login")->isHidden());
    EXPECT_TRUE(child<QCheckBox>(dlg, "checkBox_newWindow")->isHidden());
    EXPECT_TRUE(child<QRadioButton>(dlg, "radioButton_credit")->isEnabled());
    EXPECT_EQ(child<QLabel>(dlg, "label_login_ClientVersion")->text(), "v1.2.6_20260413");
    EXPECT_EQ(child<QLabel>(dlg, "label_login_response")->text(), "[实盘]节点: #1001 ");
    EXPECT_EQ(child<QLineEdit>(dlg, "lineEdit_login_account")->text(), "100001");
    EXPECT_EQ(child<QLabel>(dlg, "label_login_title2")->text(), " | USER LOGIN");
    EXPECT_TRUE(dlg.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(dlg.windowTitle(), wm->getTitle());
    // Only digits can be typed as the account.
    QLineEdit *account = child<QLineEdit>(dlg, "lineEdit_login_account");
    account->clear();
    QTest::keyClicks(account, "12ab3");
    EXPECT_EQ(account->text(), "123");
    EXPECT_EQ(dlg.getApiType(), ApiType_Stock);
}

TEST_F(LoginTest, FromAMainWindowTheKindIsFixed)
{
    loginDlg dlg(ApiType_Credit, true);
    EXPECT_EQ(dlg.typeUsing(), 2);
    EXPECT_TRUE(child<QRadioButton>(dlg, "radioButton_credit")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(dlg, "checkBox_newWindow")->isHidden());
    EXPECT_FALSE(dlg.getIsCreateNewWindow());
    for (const char *name : {"radioButton_stock", "radioButton_credit", "radioButton_stockoption"})
        EXPECT_FALSE(child<QRadioButton>(dlg, name)->isEnabled()) << name;
    EXPECT_EQ(child<QLabel>(dlg, "label_login_response")->text(), "[实盘]节点: 2001 ");
}

TEST_F(LoginTest, InputChecksCreateNothing)
{
    loginDlg dlg;
    struct Case
    {
        QString account, password;
        bool rightCode;
        QString message;
    } cases[] = {{"", "111111", true, "输入的账号不能为空！"},
                 {"100001", "", true, "输入的密码不能为空！"},
                 {"100001", "111111", false, "验证码错误！"},
                 // Not the name of a folder: refused at once, not at the login timeout.
                 {QStringLiteral("1000\u000101"), "111111", true, "账号含有控制字符、文件夹名称不能有的字符或过长，请检查后重新输入！"},
                 {QStringLiteral("1000/01"), "111111", true, "账号含有控制字符、文件夹名称不能有的字符或过长，请检查后重新输入！"},
                 {QString(300, QLatin1Char('1')), "111111", true, "账号含有控制字符、文件夹名称不能有的字符或过长，请检查后重新输入！"}};
    for (const Case &c : cases) {
        seam.infos.clear();
        pressLogin(dlg, c.account, c.password, c.rightCode);
        ASSERT_EQ(seam.infos.size(), 1);
        EXPECT_EQ(seam.infos[0].text, c.message);
        EXPECT_EQ(seam.infos[0].shown, MsgBoxText::LargePlain);
        EXPECT_EQ(seam.infos[0].title, wm->getTitle());
        EXPECT_TRUE(stores().isEmpty());
        EXPECT_FALSE(dlg.isLoginRunning());
    }
    // A code typed after the label drew a new one no longer matches.
    const QString old = verificationCode(dlg);
    for (QLabel *l : dlg.findChildren<QLabel *>())
        if (qstrcmp(l->metaObject()->className(), "VerificationNumberLabel") == 0)
            QTest::mouseClick(l, Qt::LeftButton);
    child<QLineEdit>(dlg, "lineedit_login_verification")->setText(old);
    seam.infos.clear();
    if (verificationCode(dlg) != old) {
        child<QPushButton>(dlg, "pushButton_login")->click();
        ASSERT_EQ(seam.infos.size(), 1);
        EXPECT_EQ(seam.infos[0].text, "验证码错误！");
    }
}

TEST_F(LoginTest, EveryFailedAttemptDrawsANewCode)
{
    loginDlg dlg;
    child<QLineEdit>(dlg, "lineEdit_login_account")->setText("100001");
    child<QLineEdit>(dlg, "lineEdit_login_password")->setText("111111");
    auto *field = child<QLineEdit>(dlg, "lineedit_login_verification");
    QSet<QString> seen{verificationCode(dlg)};
    for (int i = 0; i < 5; ++i) {
        const QString shown = verificationCode(dlg);
        field->setText(shown == "0000" ? "1111" : "0000");
        child<QPushButton>(dlg, "pushButton_login")->click();
        EXPECT_TRUE(field->text().isEmpty()) << "the stale code typed is cleared";
        seen.insert(verificationCode(dlg));
    }
    // Six draws of four digits: equal every time only by a 1e-16 chance.
    EXPECT_GT(seen.size(), 1);
}

TEST_F(LoginTest, KeysMoveBetweenTheFieldsAndEnterLogsIn)
{
    loginDlg dlg;
    dlg.show();
    auto *account = child<QLineEdit>(dlg, "lineEdit_login_account");
    auto *password = child<QLineEdit>(dlg, "lineEdit_login_password");
    auto *code = child<QLineEdit>(dlg, "lineedit_login_verification");
    password->setText("secret");
    account->setFocus();
    QTest::keyClick(account, Qt::Key_Down);
    EXPECT_TRUE(password->text().isEmpty());   // Down clears the password
    EXPECT_TRUE(logintest::focused(password));
    QTest::keyClick(password, Qt::Key_Up);
    EXPECT_TRUE(logintest::focused(account));
    QTest::keyClick(account, Qt::Key_Return);
    QTest::keyClick(password, Qt::Key_Return);
    EXPECT_TRUE(logintest::focused(code));
    QTest::keyClick(code, Qt::Key_Up);
    EXPECT_TRUE(logintest::focused(password));
    QTest::keyClick(password, Qt::Key_Enter);
    // Return in the code field presses the login button.
    QTest::keyClick(code, Qt::Key_Return);
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_EQ(seam.infos[0].text, "输入的账号不能为空！");
}

TEST_F(LoginTest, KeyboardActionTogglesTheKeyboard)
{
    loginDlg dlg;
    dlg.show();
    QWidget *vk = dlg.findChild<QWidget *>("VirtualKeyboard");
    ASSERT_TRUE(vk);
    QAction *action = nullptr;
    for (QAction *a : child<QLineEdit>(dlg, "lineEdit_login_password")->actions())
        if (a->parent() == child<QLineEdit>(dlg, "lineEdit_login_password"))
            action = a;
    ASSERT_TRUE(action);
    EXPECT_FALSE(vk->isVisible());
    action->trigger();
    EXPECT_TRUE(vk->isVisible());
    action->trigger();
    EXPECT_FALSE(vk->isVisible());
    action->trigger();
    // A press in a field hides it again.
    QTest::mouseClick(child<QLineEdit>(dlg, "lineEdit_login_account"), Qt::LeftButton);
    EXPECT_FALSE(vk->isVisible());
}

TEST_F(LoginTest, AnIncompleteAddressListEndsTheProgram)
{
    QString text = QTextCodec::codecForName("GBK")->toUnicode(shippedAddressList());
    text.replace("EMDSZCount=1", "EMDSZCount=0");
    useAddressText(text);
    loginDlg dlg;
    EXPECT_EQ(exitCode, -1);
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_EQ(seam.infos[0].text, "前置地址配置文件校验失败，请联系支持人员获取帮助！");
}

TEST_F(LoginTest, SwitchingKindsKeepsEachKindsChoice)
{
    loginDlg dlg;
    onDialog = [&](QDialog *d) {
        auto *sel = qobject_cast<NodeSelectorDlg *>(d);
        if (!sel)
            return int(QDialog::Rejected);
        sel->findChild<QRadioButton *>("radioButton_nsdlg_test")->setChecked(true);
        return int(QDialog::Accepted);
    };
    QTest::mouseClick(child<QLabel>(dlg, "label_login_Address"), Qt::LeftButton);
    EXPECT_EQ(dialogsRun, QStringList{"NodeSelectorDlg"});
    EXPECT_EQ(child<QLabel>(dlg, "label_login_response")->text(), "[模拟盘]节点: 普通模拟交易");

    child<QRadioButton>(dlg, "radioButton_credit")->click();
    EXPECT_EQ(dlg.typeUsing(), 2);
    EXPECT_EQ(child<QLabel>(dlg, "label_login_response")->text(), "[实盘]节点: 2001 ");
    EXPECT_EQ(dlg.getApiType(), ApiType_Credit);
    child<QRadioButton>(dlg, "radioButton_stock")->click();
    EXPECT_EQ(child<QLabel>(dlg, "label_login_response")->text(), "[模拟盘]节点: 普通模拟交易");

    // A rejected selection changes nothing.
    onDialog = nullptr;
    QTest::mouseClick(child<QLabel>(dlg, "label_login_Address"), Qt::LeftButton);
    EXPECT_EQ(dlg.currentLoginInfo(1).AccountUsing, 2);
}

TEST_F(LoginTest, OnlyThePendingSpeedTestChangesTheChoice)
{
    useAddressText(kTwoLinesOneNode);
    loginDlg dlg;
    const int req = dlg.speedTestReqID();
    ASSERT_GT(req, 0);
    EXPECT_EQ(dlg.currentLoginInfo(1).TDNodeLines.first().Address, "tcp://127.0.0.1:41");

    // A result of another request is dropped, even for a candidate address.
    dlg.slot_RspSpeedTestResult("tcp://127.0.0.1:42", 5, true, req + 7);
    EXPECT_EQ(dlg.speedTestReqID(), req);
    dlg.slot_RspSpeedTestResult("tcp://127.0.0.1:41", 30, false, req);
    dlg.slot_RspSpeedTestResult("tcp://127.0.0.1:42", 8, true, req);
    EXPECT_EQ(dlg.speedTestReqID(), -1);
    EXPECT_EQ(dlg.currentLoginInfo(1).TDNodeLines.first().Address, "tcp://127.0.0.1:42");
}

TEST_F(LoginTest, AcceptedNodeSelectionDropsThePendingTest)
{
    useAddressText(kTwoLinesOneNode);
    loginDlg dlg;
    const int req = dlg.speedTestReqID();
    ASSERT_GT(req, 0);
    onDialog = [](QDialog *) { return int(QDialog::Accepted); };   // saves the record as shown
    QTest::mouseClick(child<QLabel>(dlg, "label_login_Address"), Qt::LeftButton);
    EXPECT_EQ(dlg.speedTestReqID(), -1);
    dlg.slot_RspSpeedTestResult("tcp://127.0.0.1:42", 1, true, req);
    EXPECT_EQ(dlg.currentLoginInfo(1).TDNodeLines.first().Address, "tcp://127.0.0.1:41");
}

TEST_F(LoginTest, DestroyingTheDialogRestoresThePool)
{
    { loginDlg dlg; }
    EXPECT_EQ(QThreadPool::globalInstance()->maxThreadCount(), QThread::idealThreadCount() * 2 + 2);
}
