// The login sequence over recording stores: one store per trading line, the
// lines logged in one after another, refusals, disconnects, failures, the
// time limit, the node confirmation and the last login afterwards.
#include "login/NodeConfirmDlg.h"

#include "login_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>

using namespace LOZ_SC_Space;
using logintest::LoginStore;
using logintest::LoginTest;

namespace {

using logintest::kFront1;
using logintest::kFront2;

// The shipped list with three live stock nodes 1001 to 1003.
QString threeNodeList(QString shipped)
{
    // QString::replace leaves the text alone when the pattern is absent, so this works only while
    // the shipped list says TDCount=6. The test that uses the helper asserts three lines before it
    // goes on.
    shipped.replace("TDCount=6", "TDCount=7");
    // In an INI text a key belongs to the section header above it, so the block goes in just
    // before [MD_List] and the header is written back after it.
    shipped.replace("[MD_List]", QStringLiteral("TD_AddressName7=普通交易三站\nTD_Address7=tcp://127.0.0.1:17003\n"
                                                "TD_AddressType7=1\nTD_AddressAccount7=1\nTD_NodeID7=1003\n\n"
                                                "[MD_List]"));
    return shipped;
}

// The tests play the server side themselves: they emit the stores' signals by hand and read the
// outcome from the recorded calls, the dialog's labels and the stores that remain.
class LoginSequence : public LoginTest
{
protected:
    // Finds a timer that is a direct child of the dialog, whatever its name; timers owned by
    // nested widgets are passed over. Callers rely on the dialog owning one, as the pointer would
    // otherwise be null.
    QTimer *loginTimer(loginDlg &dlg)
    {
        return dlg.findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
    }
    QString response(loginDlg &dlg) { return child<QLabel>(dlg, "label_login_response")->text(); }
    // Connects a store's trader and level-1 fronts and answers its connection query.
    static void connectStore(LoginStore *s, bool md = true)
    {
        // With md false the level-1 front stays unconnected, and the line's turn then brings a
        // trader login alone, without md.login.
        emit s->signal_TDConnectionState(true, 0);
        emit s->signal_RspGetConnectionInfoFinished(1);
        if (md)
            emit s->signal_MDConnectionState(true, 0);
    }
    QString box(const QString &text) const { return text; }
    // isHidden reports the button's own flag, so the check holds even while the dialog is not on
    // screen. After a cancel the form comes back a little later, which is why the tests poll this
    // with waitFor.
    bool formRestored(loginDlg &dlg)
    {
        return child<QPushButton>(dlg, "pushButton_login")->isEnabled() &&
               child<QPushButton>(dlg, "pushButton_cancel_login")->isHidden();
    }
};

} // namespace

TEST_F(LoginSequence, TwoNodeLinesLogInOneAfterTheOther)
{
    // The saved addresses are set before the dialog is built, which takes its lines from them: two
    // fronts give two lines, and so two stores once login is pressed.
    wm->lastLoginInfo.StockTDActualAddr = QStringList{kFront1, kFront2};
    loginDlg dlg;
    ASSERT_EQ(dlg.currentLoginInfo(1).TDNodeLines.size(), 2);
    // The password carries a blank on both sides; the store and the login calls below get it
    // trimmed, as 111111.
    pressLogin(dlg, "100001", " 111111 ");
    ASSERT_TRUE(dlg.isLoginRunning());
    const QList<int> ids = dlg.getListUDID();
    ASSERT_EQ(ids.size(), 2);
    LoginStore *s1 = store(ids[0]);
    LoginStore *s2 = store(ids[1]);
    EXPECT_EQ(s1->getTDNodeID(), "1001");
    EXPECT_EQ(s2->getTDNodeID(), "1002");
    EXPECT_EQ(s1->getLoginUserID(), "100001");
    EXPECT_EQ(s1->getLoginPW(), "111111");
    // Both stores are initialised at once, so the lines connect side by side while their logins
    // run in turn: the first is Running, the second still at Init.
    EXPECT_EQ(calls.count("td.init"), 2);
    EXPECT_EQ(calls.count("md.init"), 2);
    EXPECT_EQ(dlg.loginStatus(ids[0]).status, loginDlg::LoginStatus_Running);
    EXPECT_EQ(dlg.loginStatus(ids[1]).status, loginDlg::LoginStatus_Init);
    EXPECT_EQ(response(dlg), "正在连接服务器...");
    EXPECT_TRUE(child<QPushButton>(dlg, "pushButton_login")->isHidden() ||
                !child<QPushButton>(dlg, "pushButton_login")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(dlg, "lineEdit_login_account")->isEnabled());
    EXPECT_TRUE(loginTimer(dlg)->isActive());
    EXPECT_EQ(loginTimer(dlg)->interval(), 30000);

    // The second line connects first; its logins wait for its turn.
    calls.clear();
    // Nothing is called yet, but the second line's readiness is remembered: its logins start later
    // without another connection signal.
    connectStore(s2);
    EXPECT_TRUE(calls.isEmpty());
    connectStore(s1);
    EXPECT_EQ(calls, (QStringList{"td.login:100001,111111", "md.login:100001,111111"}));
    EXPECT_EQ(response(dlg), "交易账号登录中...");

    // The third argument becomes the new time limit in milliseconds, here 120000 in place of the
    // 30000 set at the start.
    emit s1->signal_LoginStatus(true, QStringLiteral("查询当日委托"), 120000);
    EXPECT_EQ(response(dlg), "[1001]查询当日委托");
    EXPECT_EQ(loginTimer(dlg)->interval(), 120000);
    EXPECT_TRUE(loginTimer(dlg)->isActive());

    calls.clear();
    // The text OK with true ends a line's chain. The second line is already connected, so its
    // trader and level-1 logins are called within this very emit.
    emit s1->signal_LoginStatus(true, QStringLiteral("OK"), 0);
    EXPECT_EQ(dlg.loginStatus(ids[0]).status, loginDlg::LoginStatus_DoneSuccess);
    EXPECT_EQ(dlg.currentLoginUDID(), ids[1]);
    EXPECT_EQ(calls, (QStringList{"td.login:100001,111111", "md.login:100001,111111"}));
    EXPECT_TRUE(s1->getIsTDLoginOnce());
    EXPECT_FALSE(s1->getIsInitProcess());

    // With no line left the dialog accepts. Success keeps the stores and their ids, unlike a
    // cancel, which empties both.
    emit s2->signal_LoginStatus(true, QStringLiteral("OK"), 0);
    EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
    EXPECT_FALSE(dlg.isLoginRunning());
    EXPECT_EQ(dlg.getListUDID(), ids);
    EXPECT_EQ(stores().size(), 2);   // the program takes them over

    wm->readLastLoginInfoIni();
    EXPECT_EQ(wm->lastLoginInfo.UserID, "100001");
    EXPECT_EQ(wm->lastLoginInfo.MarketTypeUsing, 1);
    EXPECT_EQ(wm->lastLoginInfo.StockTDActualAddr, (QStringList{kFront1, kFront2}));
    EXPECT_EQ(wm->lastLoginInfo.StockMDActualAddr, "tcp://127.0.0.1:17501");
}

TEST_F(LoginSequence, NextLineWaitsStoppedUntilItConnects)
{
    wm->lastLoginInfo.StockTDActualAddr = QStringList{kFront1, kFront2};
    loginDlg dlg;
    pressLogin(dlg, "100001", "111111");
    const QList<int> ids = dlg.getListUDID();
    ASSERT_EQ(ids.size(), 2);
    connectStore(store(ids[0]), false);
    // The first line finishes while the second is still unconnected. The success text stays on the
    // label and the time limit is stopped; it runs again with the second line's own login.
    emit store(ids[0])->signal_LoginStatus(true, QStringLiteral("OK"), 0);
    EXPECT_EQ(response(dlg), "[1001]登录成功！");
    EXPECT_FALSE(loginTimer(dlg)->isActive());
    calls.clear();
    emit store(ids[1])->signal_LZVAConnectionState(true, 0);
    EXPECT_TRUE(calls.isEmpty());   // value-added login waits for the connection answer
    connectStore(store(ids[1]), false);
    EXPECT_EQ(calls, QStringList{"td.login:100001,111111"});
    EXPECT_TRUE(loginTimer(dlg)->isActive());
}

TEST_F(LoginSequence, ATraderDisconnectOfAnyLineCancelsTheLogin)
{
    wm->lastLoginInfo.StockTDActualAddr = QStringList{kFront1, kFront2};
    loginDlg dlg;
    pressLogin(dlg, "100001", "111111");
    const QList<int> ids = dlg.getListUDID();
    ASSERT_EQ(ids.size(), 2);
    connectStore(store(ids[0]));
    emit store(ids[1])->signal_TDConnectionState(true, 0);
    seam.infos.clear();
    // The line that drops is not the one whose turn it is: ids[0] is logging in and ids[1] merely
    // has its connection. Its loss still ends the whole login, and the message names its node,
    // 1002.
    emit store(ids[1])->signal_TDConnectionState(false, 4097);
    EXPECT_FALSE(dlg.isLoginRunning());
    EXPECT_EQ(infoTexts(), QStringList{box("[1002]交易线路已断开，停止登录")});
    EXPECT_TRUE(stores().isEmpty());
    EXPECT_TRUE(dlg.getListUDID().isEmpty());
    EXPECT_EQ(response(dlg), "正在取消登录中...");
    // The stores are gone at once but the form returns later, when the label shows the chosen
    // nodes again instead of the cancelling text.
    ASSERT_TRUE(lantest::waitFor([&] { return formRestored(dlg); }));
    EXPECT_EQ(response(dlg), "[实盘]节点: #1001 #1002 ");
    EXPECT_TRUE(child<QLineEdit>(dlg, "lineEdit_login_account")->isEnabled());
    EXPECT_TRUE(child<QRadioButton>(dlg, "radioButton_credit")->isEnabled());
    EXPECT_FALSE(QFile::exists(path("data/config/LastLoginInfo.ini")));
}

TEST_F(LoginSequence, AChainFailureIsShownAndCancels)
{
    loginDlg dlg;
    pressLogin(dlg, "100001", "111111");
    const QList<int> ids = dlg.getListUDID();
    // This test sets no saved addresses and gets a single line, on node 1001.
    ASSERT_EQ(ids.size(), 1);
    emit store(ids[0])->signal_LoginStatus(false, QStringLiteral("查询股东账号失败"), 0);
    EXPECT_EQ(infoTexts(), QStringList{box("[1001]查询股东账号失败")});
    EXPECT_EQ(response(dlg), "[1001]查询股东账号失败");
    EXPECT_TRUE(stores().isEmpty());
    EXPECT_FALSE(dlg.isLoginRunning());
    // The code typed for the failed attempt is gone: the next needs the new one.
    EXPECT_TRUE(child<QLineEdit>(dlg, "lineedit_login_verification")->text().isEmpty());
}

TEST_F(LoginSequence, NoAnswerWithinTheLimitTimesOut)
{
    loginDlg dlg;
    pressLogin(dlg, "100001", "111111");
    ASSERT_EQ(stores().size(), 1);
    // A step whose limit is short runs out like the 30 s of a real step.
    emit store(dlg.getListUDID()[0])->signal_LoginStatus(true, QStringLiteral("查询资金"), 50);
    ASSERT_TRUE(lantest::waitFor([&] { return !seam.infos.isEmpty(); }, 3000));
    EXPECT_EQ(infoTexts(), QStringList{box("登录超时，请重新尝试！")});
    EXPECT_TRUE(stores().isEmpty());
}

TEST_F(LoginSequence, OneAccountPerKindAndOneLoginPerNode)
{
    // Two accounts are in place before the dialog opens, a stock one on node 1001 and a credit one
    // on node 2001. The refusal below names just the stock account, so the credit one does not
    // count against a stock login.
    const int other = UserDataManager::instance()->createUserData(ApiType_Stock);
    store(other)->setLoginUserID("100002");
    store(other)->setTDNodeID("1001");
    const int credit = UserDataManager::instance()->createUserData(ApiType_Credit);
    store(credit)->setLoginUserID("200001");
    store(credit)->setTDNodeID("2001");
    loginDlg dlg;
    pressLogin(dlg, "100001", "111111");
    EXPECT_EQ(infoTexts(),
              QStringList{box("普通账号100001禁止登录\n禁止多账号登录：\n存在已登录账号100002(1001)")});
    EXPECT_EQ(stores().size(), 2);

    // The same account on the same node line is refused, on another one accepted.
    store(other)->setLoginUserID("100001");
    seam.infos.clear();
    pressLogin(dlg, "100001", "111111");
    EXPECT_EQ(infoTexts(), QStringList{box("普通账号100001(1001)已经登录，禁止重复登录")});
    EXPECT_FALSE(dlg.isLoginRunning());
    // Node 1001 is free again once the other store sits on 1002, so the same account passes. The
    // three stores at the end are the two from above and the new line's.
    store(other)->setTDNodeID("1002");
    seam.infos.clear();
    pressLogin(dlg, "100001", "111111");
    EXPECT_TRUE(seam.infos.isEmpty());
    EXPECT_TRUE(dlg.isLoginRunning());
    EXPECT_EQ(stores().size(), 3);
}

TEST_F(LoginSequence, WithoutATradingLineTheLoginIsRefusedAtOnce)
{
    QString text = QTextCodec::codecForName("GBK")->toUnicode(shippedAddressList());
    text.replace("TD_NodeID1=1001", "TD_NodeID1=");   // the first live line names no node
    useAddressText(text);
    loginDlg dlg;
    // With no node on that line the label lists none, and pressing login ends in a message that
    // leaves no store behind.
    EXPECT_EQ(response(dlg), "[实盘]节点: ");
    pressLogin(dlg, "100001", "111111");
    EXPECT_EQ(infoTexts(), QStringList{box("尚未选择交易线路，请在“通讯设置”中选择后重新登录！")});
    EXPECT_TRUE(stores().isEmpty());
    EXPECT_FALSE(dlg.isLoginRunning());
}

TEST_F(LoginSequence, NodeConfirmationKeepsOneLinePerChosenNode)
{
    useAddressText(threeNodeList(QTextCodec::codecForName("GBK")->toUnicode(shippedAddressList())));
    wm->lastLoginInfo.StockTDActualAddr = QStringList{kFront1, kFront2, "tcp://127.0.0.1:17003"};
    wm->isMultiNodeLoginConfirm = true;
    loginDlg dlg;
    ASSERT_EQ(dlg.currentLoginInfo(1).TDNodeLines.size(), 3);

    // Declined: nothing happens.
    pressLogin(dlg, "100001", "111111");
    EXPECT_EQ(dialogsRun, QStringList{"NodeConfirmDlg"});
    EXPECT_TRUE(stores().isEmpty());
    EXPECT_FALSE(dlg.isLoginRunning());

    // The return value of onDialog becomes the dialog's answer. Node boxes are found by their
    // property; a box without it yields an empty text and matches no node.
    onDialog = [](QDialog *d) {
        for (QCheckBox *b : d->findChildren<QCheckBox *>()) {
            if (b->property(NodeConfirmDlg::kNodeIDProperty).toString() == "1002")
                b->setChecked(false);
            if (b->objectName() == "checkBox_NodeConfirm_DisableConfirm")
                b->setChecked(true);
        }
        return int(QDialog::Accepted);
    };
    pressLogin(dlg, "100001", "111111");
    const QList<int> ids = dlg.getListUDID();
    ASSERT_EQ(ids.size(), 2);
    EXPECT_EQ(store(ids[0])->getTDNodeID(), "1001");
    EXPECT_EQ(store(ids[1])->getTDNodeID(), "1003");
    // The ticked disable box turns the setting off both in memory and in the settings file.
    EXPECT_FALSE(wm->isMultiNodeLoginConfirm);
    EXPECT_TRUE(QString::fromUtf8(readFile("data/config/SettingSystem.ini")).contains("isMultiNodeLoginConfirm=false"));

    // The lines are finished in list order, the order in which the dialog logs them in. The
    // addresses saved afterwards are the first and third front, without the unticked node 1002.
    for (int id : ids) {
        connectStore(store(id));
        emit store(id)->signal_LoginStatus(true, QStringLiteral("OK"), 0);
    }
    ASSERT_EQ(dlg.result(), int(QDialog::Accepted));
    wm->readLastLoginInfoIni();
    EXPECT_EQ(wm->lastLoginInfo.StockTDActualAddr, (QStringList{kFront1, "tcp://127.0.0.1:17003"}));
}

TEST_F(LoginSequence, ClosingDuringALoginDeletesItsStores)
{
    loginDlg dlg;
    pressLogin(dlg, "100001", "111111");
    ASSERT_EQ(stores().size(), 1);
    child<QPushButton>(dlg, "pushButton_login_close")->click();
    EXPECT_EQ(dlg.result(), int(QDialog::Rejected));
    EXPECT_FALSE(dlg.isLoginRunning());
    EXPECT_TRUE(stores().isEmpty());

    // Escape and a destroyed dialog take the same road.
    {
        // This dialog is destroyed at the end of the block with its login still running, and its
        // store goes with it.
        loginDlg other;
        pressLogin(other, "100001", "111111");
        ASSERT_EQ(stores().size(), 1);
    }
    EXPECT_TRUE(stores().isEmpty());
}

TEST_F(LoginSequence, CancelFromAMainWindowKeepsTheKindFixed)
{
    loginDlg dlg(ApiType_Stock, true);
    pressLogin(dlg, "100001", "111111");
    ASSERT_TRUE(dlg.isLoginRunning());
    child<QPushButton>(dlg, "pushButton_cancel_login")->click();
    EXPECT_TRUE(stores().isEmpty());
    // The cancel button is disabled at once, so it takes no second click while the form is being
    // restored.
    EXPECT_FALSE(child<QPushButton>(dlg, "pushButton_cancel_login")->isEnabled());
    ASSERT_TRUE(lantest::waitFor([&] { return formRestored(dlg); }));
    // In a dialog opened this way the kind's radio button stays disabled after the cancel, while
    // other fields such as the new-window box come back.
    EXPECT_FALSE(child<QRadioButton>(dlg, "radioButton_stock")->isEnabled());
    EXPECT_TRUE(child<QCheckBox>(dlg, "checkBox_newWindow")->isEnabled());

    // A later login starts from fresh stores.
    pressLogin(dlg, "100001", "111111");
    EXPECT_EQ(stores().size(), 1);
}
