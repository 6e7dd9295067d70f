// The login over the simulated broker with the stores this build registers:
// a two-node stock login from the shipped address list and a refused
// password. Each case runs in a process of its own, where the
// registry still builds the real account stores; a run that has replaced
// them (the whole binary at once) or a build without a stock store skips.
#include "login_fixture.h"

#include "TestUserData.h"

#include "KplSimControl.h"
#include "shell/MsgBoxSeam.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextCodec>

#include <algorithm>
#include <functional>
#include <memory>

using namespace LOZ_SC_Space;
using logintest::LoginTest;

namespace {

using logintest::kFront1;
using logintest::kFront2;
constexpr int kLoginWaitMs = 60000;

class LoginOverBroker : public LoginTest
{
protected:
    LoginOverBroker() { recordStores = false; }

    void SetUp() override
    {
        LoginTest::SetUp();
        QString error;
        ASSERT_TRUE(kplsim::Control::useDataFile(
            QStringLiteral(LAN_SOURCE_DIR "/Lanterm/data/api/kpl/sim/broker.json"), &error))
            << error.toStdString();
        kplsim::Control::setQuoteInterval(0);
        const int probe = UserDataManager::instance()->createUserData(ApiType_Stock);
        UserData *ud = UserDataManager::instance()->getUserData(probe);
        const bool real = ud && !dynamic_cast<lantest::TestUserData *>(ud);
        UserDataManager::deleteInstance();
        flushDeletes();
        if (!real)
            GTEST_SKIP() << "no stock account store registered in this process";
    }
    void TearDown() override
    {
        LoginTest::TearDown();
    }

    // Starts the broker on the file, which it refuses, and logs in as
    // 100001 until the answer's box is asked.
    void loginOnRefusedFile(loginDlg &dlg, const QByteArray &file)
    {
        writeFile(QStringLiteral("broker.json"), file);
        QString error;
        ASSERT_FALSE(kplsim::Control::startWithDataFile(path(QStringLiteral("broker.json")), &error));
        wm->initSpdLogGeneral();
        pressLogin(dlg, "100001", "111111");
        ASSERT_TRUE(dlg.isLoginRunning());
        ASSERT_TRUE(lantest::waitFor([&] { return !seam.infos.isEmpty(); }, kLoginWaitMs));
    }
};

} // namespace

TEST_F(LoginOverBroker, TwoStockNodesLogInAndBecomeTheLastLogin)
{
    wm->lastLoginInfo.StockTDActualAddr = QStringList{kFront1, kFront2};
    loginDlg dlg;
    pressLogin(dlg, "100001", "111111");
    ASSERT_TRUE(dlg.isLoginRunning()) << infoTexts().join('\n').toStdString();
    const QList<int> ids = dlg.getListUDID();
    ASSERT_EQ(ids.size(), 2);

    ASSERT_TRUE(lantest::waitFor([&] { return dlg.result() == QDialog::Accepted; }, kLoginWaitMs))
        << infoTexts().join('\n').toStdString();
    EXPECT_TRUE(seam.infos.isEmpty());
    ASSERT_EQ(stores().size(), 2);
    const QStringList nodes{stores()[0]->getTDNodeID(), stores()[1]->getTDNodeID()};
    EXPECT_EQ(nodes, (QStringList{"1001", "1002"}));
    for (UserData *ud : stores()) {
        EXPECT_TRUE(ud->getIsTDLoginOnce());
        EXPECT_FALSE(ud->getIsInitProcess());
        EXPECT_EQ(ud->getLoginUserID(), "100001");
    }

    wm->readLastLoginInfoIni();
    EXPECT_EQ(wm->lastLoginInfo.UserID, "100001");
    EXPECT_EQ(wm->lastLoginInfo.MarketTypeUsing, 1);
    EXPECT_EQ(wm->lastLoginInfo.StockTDActualAddr, (QStringList{kFront1, kFront2}));
}

TEST_F(LoginOverBroker, ARefusedPasswordEndsTheLoginAndKeepsNothing)
{
    loginDlg dlg;
    pressLogin(dlg, "100001", "wrong1");
    ASSERT_TRUE(dlg.isLoginRunning());
    // The refusal ends the login with one box (the broker's text, or the
    // time-out when the store reports it no other way); nothing stays.
    ASSERT_TRUE(lantest::waitFor([&] { return !seam.infos.isEmpty(); }, kLoginWaitMs));
    EXPECT_EQ(seam.infos.size(), 1);
    EXPECT_FALSE(dlg.isLoginRunning());
    EXPECT_NE(dlg.result(), int(QDialog::Accepted));
    EXPECT_TRUE(stores().isEmpty());
    EXPECT_FALSE(QFile::exists(path("data/config/LastLoginInfo.ini")));
}

TEST_F(LoginOverBroker, TheOptionAccountLogsInWhenTheLastLoginNamesItsKind)
{
    // The dialog has no button for the kind: the last login chooses it.
    loginDlg dlg(ApiType_SOption, false);
    ASSERT_EQ(dlg.typeUsing(), 3);
    pressLogin(dlg, "300001", "444444");
    ASSERT_TRUE(dlg.isLoginRunning()) << infoTexts().join('\n').toStdString();
    ASSERT_TRUE(lantest::waitFor([&] { return dlg.result() == QDialog::Accepted || !seam.infos.isEmpty(); },
                                 kLoginWaitMs));
    ASSERT_TRUE(seam.infos.isEmpty()) << infoTexts().join('\n').toStdString();
    ASSERT_EQ(stores().size(), 1);
    UserData *ud = stores().first();
    EXPECT_EQ(ud->getApiType(), ApiType_SOption);
    EXPECT_EQ(ud->getTDNodeID(), QStringLiteral("3001"));
    EXPECT_TRUE(ud->getIsTDLoginOnce());
    EXPECT_FALSE(ud->getIsNeedInitTD());
    EXPECT_EQ(ud->getDefaultInvestorID(), QStringLiteral("300001"));

    wm->readLastLoginInfoIni();
    EXPECT_EQ(wm->lastLoginInfo.MarketTypeUsing, 3);
}

// A fresh program folder: the shipped address list and the shipped default
// login choice, nothing saved yet. Every kind starts on the simulated
// broker's own line, the label says so, and its demo account logs in there.
TEST_F(LoginOverBroker, TheShippedDefaultsStartEachKindOnTheSimulatedLineAndLogIn)
{
    QFile shipped(QStringLiteral(LAN_SOURCE_DIR "/Lanterm/data/config/LastLoginInfo.ini"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    writeFile(QStringLiteral("data/config/LastLoginInfo.ini"), shipped.readAll());
    const struct {
        ApiType kind;
        const char *user;
        const char *password;
        const char *label;
        const char *node;
    } cases[] = {
        {ApiType_Stock, "100001", "111111", "[模拟盘]节点: 普通模拟交易", "1901"},
        {ApiType_Credit, "200001", "333333", "[模拟盘]节点: 两融模拟交易", "2901"},
        {ApiType_SOption, "300001", "444444", "[模拟盘]节点: 期权模拟交易", "3001"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.user);
        wm->readLastLoginInfoIni();
        loginDlg dlg(c.kind, false);
        EXPECT_EQ(exitCode, INT_MIN) << "the address list passed its check";
        EXPECT_EQ(child<QLabel>(dlg, "label_login_response")->text(), QString::fromUtf8(c.label));
        pressLogin(dlg, c.user, c.password);
        ASSERT_TRUE(dlg.isLoginRunning()) << infoTexts().join('\n').toStdString();
        ASSERT_TRUE(lantest::waitFor([&] { return dlg.result() == QDialog::Accepted || !seam.infos.isEmpty(); },
                                     kLoginWaitMs));
        ASSERT_TRUE(seam.infos.isEmpty()) << infoTexts().join('\n').toStdString();
        ASSERT_EQ(stores().size(), 1);
        EXPECT_EQ(stores().first()->getTDNodeID(), QString::fromLatin1(c.node));
        EXPECT_TRUE(stores().first()->getIsTDLoginOnce());
        UserDataManager::deleteInstance();
        flushDeletes();
    }
    // The choice the logins made is kept as the user's own.
    wm->readLastLoginInfoIni();
    EXPECT_EQ(wm->lastLoginInfo.StockAccountUsing, 2);
    EXPECT_EQ(wm->lastLoginInfo.CreditAccountUsing, 2);
    EXPECT_EQ(wm->lastLoginInfo.StockTDPelornAddr, QStringLiteral("tcp://127.0.0.1:17011"));
    EXPECT_EQ(wm->lastLoginInfo.CreditTDPelornAddr, QStringLiteral("tcp://127.0.0.1:17111"));
}

// A data file the broker refuses as it starts: the trader line connects and
// the login is answered at once with the file's fault, shown in the box and
// written to the general log, instead of a wait for the time-out.
TEST_F(LoginOverBroker, ARefusedDataFileAnswersTheLoginAtOnceWithItsReason)
{
    QFile shipped(QStringLiteral(LAN_SOURCE_DIR "/Lanterm/data/api/kpl/sim/broker.json"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QJsonObject data = QJsonDocument::fromJson(shipped.readAll()).object();
    QJsonArray accounts = data.value("accounts").toArray();
    QJsonObject first = accounts[0].toObject();
    first.insert("funds", QJsonObject{{"available", QStringLiteral("三十万")}});
    accounts[0] = first;
    data.insert("accounts", accounts);
    loginDlg dlg;
    ASSERT_NO_FATAL_FAILURE(loginOnRefusedFile(dlg, QJsonDocument(data).toJson()));
    const QString reason =
        QStringLiteral("模拟柜台数据文件无效：用户100001的funds.available不是数字，请修改后重新启动");
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_EQ(seam.infos.first().text, QStringLiteral("[1001]登录失败! ") + reason);
    EXPECT_FALSE(dlg.isLoginRunning());
    EXPECT_TRUE(stores().isEmpty());
    const QStringList log = lantest::decodedLogLines(lantest::generalLogPath(tmp.path()));
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const QString &line) { return line.contains(reason); }))
        << log.join('\n').toStdString();
}

// A refusal longer than the login answer's 80 bytes: the box and the
// general log give the whole reason and the advice, as the broker of the
// process tells them, not the answer's cut text.
TEST_F(LoginOverBroker, ARefusedDataFilesWholeReasonIsInTheLoginBoxAndTheGeneralLog)
{
    QFile shipped(QStringLiteral(LAN_SOURCE_DIR "/Lanterm/data/api/kpl/sim/broker.json"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray bytes = shipped.readAll();

    // A second financing debt of 600022, which 200001 holds 2,000 of.
    QJsonObject data = QJsonDocument::fromJson(bytes).object();
    QJsonArray accounts = data.value("accounts").toArray();
    QJsonObject credit = accounts[2].toObject();
    ASSERT_EQ(credit.value("userId").toString(), QStringLiteral("200001"));
    QJsonObject margin = credit.value("credit").toObject();
    QJsonArray debts = margin.value("debts").toArray();
    debts.append(QJsonObject{{"id", "600022"}, {"amount", 26000.0}, {"volume", 1000}, {"openDate", "20261201"}});
    margin.insert("debts", debts);
    credit.insert("credit", margin);
    accounts[2] = credit;
    data.insert("accounts", accounts);

    // A comma missing deep in the file, after 200001's user id.
    const QByteArray idLine = "\"userId\": \"200001\",";
    const int comma = bytes.indexOf(idLine) + idLine.size() - 1;
    ASSERT_GT(comma, 0);
    QByteArray cut = bytes;
    cut.remove(comma, 1);
    int next = comma;
    while (cut[next] == ' ' || cut[next] == '\n' || cut[next] == '\r')
        ++next;
    const int line = cut.left(next).count('\n') + 1;
    const int column = QString::fromUtf8(cut.mid(cut.lastIndexOf('\n', next) + 1, next - cut.lastIndexOf('\n', next) - 1)).size() + 1;

    const struct {
        const char *what;
        QByteArray file;
        QString reason;
    } cases[] = {
        {"debts beyond the shares held", QJsonDocument(data).toJson(),
         QStringLiteral("用户200001的2笔融资负债买入600022共3000股,账户只持有2000股")},
        {"a missing comma", cut,
         QStringLiteral("JSON格式错误，位于第%1行第%2列：对象没有结束（缺少}或逗号）").arg(line).arg(column)},
    };
    wm->initSpdLogGeneral();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString whole = QStringLiteral("模拟柜台数据文件无效：") + c.reason + QStringLiteral("，请修改后重新启动");
        ASSERT_GT(QTextCodec::codecForName("GBK")->fromUnicode(whole).size(), 80) << "longer than the answer holds";
        writeFile(QStringLiteral("broker.json"), c.file);
        QString error;
        ASSERT_FALSE(kplsim::Control::startWithDataFile(path(QStringLiteral("broker.json")), &error));
        seam.infos.clear();

        loginDlg dlg;
        pressLogin(dlg, "100001", "111111");
        ASSERT_TRUE(lantest::waitFor([&] { return !seam.infos.isEmpty(); }, kLoginWaitMs));
        ASSERT_EQ(seam.infos.size(), 1);
        EXPECT_EQ(seam.infos.first().text, QStringLiteral("[1001]登录失败! ") + whole);
        const QStringList log = lantest::decodedLogLines(lantest::generalLogPath(tmp.path()));
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const QString &l) { return l.contains(whole); }))
            << log.join('\n').toStdString();
        UserDataManager::deleteInstance();
        flushDeletes();
    }
}

// A refusal of several mistakes, one of them a key written as markup: the
// login box gives a line to each, as the general log does, and the key as
// written; the dialog's status line its first line.
TEST_F(LoginOverBroker, ARefusedDataFilesMistakesAreShownALineEachAsWritten)
{
    QFile shipped(QStringLiteral(LAN_SOURCE_DIR "/Lanterm/data/api/kpl/sim/broker.json"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QJsonObject data = QJsonDocument::fromJson(shipped.readAll()).object();
    QJsonArray accounts = data.value("accounts").toArray();
    const auto edit = [&](int i, const std::function<void(QJsonObject &)> &change) {
        QJsonObject a = accounts[i].toObject();
        change(a);
        accounts[i] = a;
    };
    edit(0, [](QJsonObject &a) {
        QJsonObject funds = a.value("funds").toObject();
        funds.insert(QStringLiteral("<b>avail</b>"), 1.0);
        a.insert("funds", funds);
        QJsonArray positions = a.value("positions").toArray();
        positions.append(QJsonObject{{"id", "600O00"}, {"volume", 100}});
        a.insert("positions", positions);
    });
    edit(1, [](QJsonObject &a) {
        QJsonObject funds = a.value("funds").toObject();
        funds.insert("avaliable", 1.0);
        a.insert("funds", funds);
    });
    edit(2, [](QJsonObject &a) {
        QJsonObject credit = a.value("credit").toObject();
        QJsonArray debts = credit.value("debts").toArray();
        QJsonObject debt = debts[0].toObject();
        debt.insert("interest", 12.345);
        debts[0] = debt;
        credit.insert("debts", debts);
        a.insert("credit", credit);
    });
    data.insert("accounts", accounts);
    loginDlg dlg;
    ASSERT_NO_FATAL_FAILURE(loginOnRefusedFile(dlg, QJsonDocument(data).toJson()));
    const QStringList lines{
        QStringLiteral("[1001]登录失败! 模拟柜台数据文件无效，共4处错误："),
        QStringLiteral("用户100001有未知的键funds.<b>avail</b>"),
        QStringLiteral("用户100002有未知的键funds.avaliable"),
        QStringLiteral("用户200001的负债D00000001的interest不是以分计的金额（最多两位小数）"),
        QStringLiteral("用户100001持有未知证券600O00"),
        QStringLiteral("请修改后重新启动"),
    };
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_EQ(seam.infos.first().text.toStdString(), lines.join('\n').toStdString());
    EXPECT_EQ(seam.infos.first().shown, MsgBoxText::LargePlain);
    const QStringList log = lantest::decodedLogLines(lantest::generalLogPath(tmp.path()));
    const QString refusal = lines.join('\n').mid(lines.first().indexOf(QStringLiteral("模拟")));
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const QString &l) { return l.contains(refusal); }))
        << log.join('\n').toStdString();
    auto *status = child<QLabel>(dlg, "label_login_response");
    EXPECT_EQ(status->textFormat(), Qt::PlainText);
    EXPECT_EQ(status->text(), lines.first());

    // The box the user sees: plain, each line one line.
    const lantest::RecordingSeam::Info &info = seam.infos.first();
    std::unique_ptr<QMessageBox> box(QtMsgBoxSeam::buildInfoBox(nullptr, info.title, info.text, info.detail,
                                                                QMessageBox::Critical, info.okText, info.shown));
    box->show();
    QtMsgBoxSeam::keepLinesWhole(box.get());
    auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text().split('\n'), lines);
    const QFontMetrics metrics(label->font());
    for (const QString &line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line), label->contentsRect().width()) << line.toStdString();
    box->close();
}

