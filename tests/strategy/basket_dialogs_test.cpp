// The basket dialogs on a test store: adding, renaming, moving and deleting
// baskets and their members, the messages the user meets, imports and
// exports of the basket CSV files, and the basket file written on closing.
#include "windowmanager_fixture.h"

#include "TestUserData.h"

#include "account/BasketField.h"
#include "account/UserDataManager.h"
#include "common/LanClock.h"
#include "shell/DlgContentRegistry.h"
#include "shell/FramelessFloatDlg.h"
#include "strategy/BasketAddWid.h"
#include "account/BasketName.h"
#include "shell/ProgramFile.h"
#include "strategy/BasketSettingWid.h"
#include "table/MyCompleterEdit.h"
#include "table/MyItemDelegate.h"
#include "table/MyTableViewDragDrop.h"
#include "table/PriceBox.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QTest>
#include <QDialog>
#include <sys/stat.h>

#include <functional>
#include <memory>

#include <sys/stat.h>

using namespace LOZ_SC_Space;

namespace {

// Gives the GBK bytes of a text, for writing input files and for comparing raw file contents. Use
// it for text that GBK can hold: Qt puts a substitute in place of other characters, and the
// comparison would then be against the wrong bytes.
QByteArray gbk(const QString &text)
{
    return QTextCodec::codecForName("GBK")->fromUnicode(text);
}

// Fills in the code and the exchange and leaves the other fields at their defaults. The exchange
// characters used in these tests correspond to the prefixes in the basket files: '1' is SH, '2' is
// SZ and '4' is BJ, so 830799 with '4' is written as BJ830799.
MySecurityInfo security(const char *id, char exchange)
{
    MySecurityInfo s;
    s.securityID = QString::fromLatin1(id);
    s.exchangeID = exchange;
    return s;
}

// Fixture with two account stores and one settings dialog at a time. The dialog works on the
// basket list in wm, so tests drive it through its widgets and then compare wm->vecBasket with the
// tables. The stores know different securities, which lets a basket hold a code that one account
// cannot look up. Messages to the user end up in seam and change signals in notices.
class BasketDialogTest : public lantest::WindowManagerTest
{
protected:
    // Borrowed from UserDataManager, which hands them out by id; the fixture does not delete them
    // itself.
    lantest::TestUserData *stock = nullptr;
    lantest::TestUserData *credit = nullptr;
    std::unique_ptr<BasketSettingWid> dlg;
    // A spy is bound to the object it was made for, so it has to be made again whenever wm is
    // replaced.
    std::unique_ptr<QSignalSpy> notices;

    void SetUp() override
    {
        WindowManagerTest::SetUp();
        for (ApiType t : {ApiType_Stock, ApiType_Credit})
            UserDataManager::registerStoreMaker(t, [t] { return new lantest::TestUserData(t); });
        // The makers must be registered before this, because store() relies on the manager
        // building a TestUserData for both account kinds.
        stock = store(ApiType_Stock);
        credit = store(ApiType_Credit);
        // The stock account knows four securities, the credit account two.
        const QList<std::tuple<const char *, char, QString>> known = {
            {"600000", '1', QStringLiteral("浦发银行")},
            {"000001", '2', QStringLiteral("平安银行")},
            {"600036", '1', QStringLiteral("招商银行")},
            {"830799", '4', QStringLiteral("艾融软件")}};
        for (const auto &[id, ex, name] : known) {
            // The key has the form code_exchange, such as 600000_1. The same form is sent by the
            // code box when an entry is chosen, so the two must agree.
            const QString key = QString::fromLatin1(id) + QLatin1Char('_') + QLatin1Char(ex);
            stock->securities.insert(key, security(id, ex));
            stock->names.insert(key, name);
            // Leaves out 830799 and 600036, so the credit account knows 600000 and 000001. The
            // import and restart tests depend on 600036 being unknown there.
            if (ex != '4' && qstrcmp(id, "600036") != 0) {
                credit->securities.insert(key, security(id, ex));
                credit->names.insert(key, name);
            }
        }
        notices = std::make_unique<QSignalSpy>(wm, &WindowManager::signal_BasketSettingChanged);
    }
    void TearDown() override
    {
        // The dialog goes before the stores and before wm, as its destructor still writes the
        // basket list. The spy is dropped first because wm is deleted further on.
        notices.reset();
        dlg.reset();
        UserDataManager::deleteInstance();
        WindowManagerTest::TearDown();
    }

    static lantest::TestUserData *store(ApiType type)
    {
        // The manager returns an id, and the store is then looked up by it. The static_cast does
        // no check of its own; it holds because SetUp registered makers that return TestUserData.
        const int id = UserDataManager::instance()->createStoreOfKind(type);
        return static_cast<lantest::TestUserData *>(UserDataManager::instance()->getUserData(id));
    }

    // Close an open dialog before calling this. The new dialog is built first and the assignment
    // then destroys the old one, whose destructor writes the file, so the new one would not see
    // what the old one saves.
    BasketSettingWid *open(lantest::TestUserData *account)
    {
        dlg = std::make_unique<BasketSettingWid>(account->getUserDataID(), int(Subwin_Type::BasketSetting), nullptr);
        // Drops notices sent while the dialog was built, so that a test counts those caused by its
        // own steps.
        notices->clear();
        return dlg.get();
    }
    // Closing writes the basket file.
    void close() { dlg.reset(); }

    // What a program restart leaves: the file, no list in memory.
    void restart()
    {
        // The dialog is closed first, so that it writes its list while the old wm still exists.
        // The new instance then needs the program directory, the message seam and a new spy. The
        // account stores belong to another manager and stay, so stock and credit can still be
        // used. No dialog is open afterwards.
        close();
        WindowManager::deleteInstance();
        WindowManager::setProgramDirectory(tmp.path());
        wm = WindowManager::instance();
        wm->setMsgBoxSeam(&seam);
        notices = std::make_unique<QSignalSpy>(wm, &WindowManager::signal_BasketSettingChanged);
    }

    // Posts the event that the add dialog sends to its caller, without running that dialog.
    // Delivering it here means the basket exists when the call returns. Qt takes ownership of a
    // posted event and deletes it, so it must come from new.
    void addBasket(const QString &name)
    {
        QCoreApplication::postEvent(dlg.get(), new MyEventAddBasket(name));
        QCoreApplication::sendPostedEvents(dlg.get());
    }
    // Acts as if an entry had been chosen in the code box. The key is code_exchange; a refusal
    // shows up in seam.infos.
    void addSecurity(const QString &key) { emit dlg->securityInput()->signalTextComplete(key); }
    // Moves the current index as well as the selection, as a click on the row would. Column 2
    // holds the basket name.
    void selectBasket(int row)
    {
        dlg->basketView()->selectionModel()->setCurrentIndex(dlg->basketModel()->index(row, 2),
                                                             QItemSelectionModel::ClearAndSelect |
                                                                 QItemSelectionModel::Rows);
    }
    // The name editor as the user commits it.
    void rename(int row, const QString &name)
    {
        // Hands the delegate an editor that the view never opened, so the checks on the name run
        // without keyboard or focus. On refusal the old name stays in the model.
        QLineEdit edit;
        edit.setText(name);
        dlg->basketView()->itemDelegate()->setModelData(&edit, dlg->basketModel(), dlg->basketModel()->index(row, 2));
    }
    // What the view does when a row is dropped before row `to`.
    static void drag(MyTableViewDragDrop *view, QStandardItemModel *model, int from, int to)
    {
        // The target is counted before the row is taken out, so a move downwards lands one row
        // earlier: from 0 to 3 inserts at 2, while from 2 to 0 inserts at 0. The signal carries
        // the uncorrected pair, and the dialog has to do the same sum for the list in wm, or table
        // and list drift apart.
        const QList<QStandardItem *> items = model->takeRow(from);
        const int at = from < to ? to - 1 : to;
        model->insertRow(at, items);
        view->ResetNumber();
        QMetaObject::invokeMethod(view, "signalRowMoved", Q_ARG(int, from), Q_ARG(int, to));
        view->selectRow(at);
    }
    static void tick(QStandardItemModel *model, std::initializer_list<int> rows)
    {
        // Sets the boxes in the model without a mouse release, so a test of the header box has to
        // emit the delegate's signal itself.
        for (int r : rows)
            model->item(r, 0)->setCheckState(Qt::Checked);
    }

    QStringList basketNames() const
    {
        // Builds one id:name string for each basket in list order, such as 2:甲, so that one
        // comparison covers ids, names and order.
        QStringList out;
        for (const BasketField *b : wm->vecBasket)
            out << QStringLiteral("%1:%2").arg(b->BasketID).arg(b->BasketName);
        return out;
    }
    QStringList tableColumn(QStandardItemModel *model, int column) const
    {
        QStringList out;
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->item(r, column)->text();
        return out;
    }
    QStringList members(int basketIndex) const
    {
        // Reads the fields from wm and not from the table, so it shows what would be saved. In
        // 600000_1 followed by the name and a0 q1000 w1 p0, the letters stand before amount,
        // volume, weight and limit price. An unknown security has an empty name, which leaves two
        // spaces after the key.
        QStringList out;
        for (const BasketSecurityField *s : wm->vecBasket.at(basketIndex)->securities)
            out << QStringLiteral("%1_%2 %3 a%4 q%5 w%6 p%7")
                       .arg(s->SecurityID)
                       .arg(QLatin1Char(s->ExchangeID))
                       .arg(s->SecurityName)
                       .arg(s->OrderAmount)
                       .arg(s->OrderVolume)
                       .arg(s->FundWeight)
                       .arg(s->LimitPrice);
        return out;
    }
    QList<int> noticeValues() const
    {
        // Collects the number each change signal carries. In these tests -1 goes with changes to
        // the basket list, with imports and with the batch change, while adding, editing or
        // deleting members sends the id of their basket, such as 2.
        QList<int> out;
        for (const QList<QVariant> &args : *notices)
            out << args.at(0).toInt();
        return out;
    }
    QStringList infoTexts() const
    {
        QStringList out;
        for (const auto &i : seam.infos)
            out << i.text;
        return out;
    }
    QString basketFile() const { return path(QStringLiteral("data/basket/basketlist.csv")); }
};

// ---------------------------------------------------------------- the add dialog

TEST_F(BasketDialogTest, TheAddDialogPostsTheNameAsTypedOrSaysWhyNot)
{
    QWidget caller;
    // Takes the place of the settings dialog as the caller and records the names it is sent. The
    // cast lets other custom events pass unnoticed.
    struct Receiver : QWidget
    {
        QStringList names;
        void customEvent(QEvent *e) override
        {
            if (auto *add = dynamic_cast<MyEventAddBasket *>(e))
                names << add->basketName;
        }
    } receiver;
    BasketAddWid add(stock->getUserDataID(), int(Subwin_Type::BasketAdd), nullptr);
    add.setCallerWid(&receiver);
    // This signal is also sent after a name was posted, so a count of one means that the dialog
    // wants to close, whichever button was used.
    QSignalSpy closes(&add, &ISubModuleDlg::signal_pushbutton_cancel);
    auto *ok = add.findChild<QPushButton *>(QStringLiteral("pushButton_basketadd_ok"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("确 定"));
    EXPECT_EQ(add.findChild<QLabel *>(QStringLiteral("label_basketadd_basketname"))->text(), QStringLiteral("篮子名称"));

    struct Case
    {
        QString typed;
        QString message;  // empty: posted
        QString posted;
    };
    // Spaces at both ends are removed before the checks, so three spaces count as no name at all.
    // A control character is reported by its code point, as it could not be seen in the message.
    // Characters that GBK lacks are listed themselves, with a space between them.
    const Case cases[] = {
        {QString(), QStringLiteral("请输入篮子名称"), {}},
        {QStringLiteral("两行\n名称"), QStringLiteral("篮子名称不能含有控制字符（U+000A）"), {}},
        {QStringLiteral("表\t格"), QStringLiteral("篮子名称不能含有控制字符（U+0009）"), {}},
        {QStringLiteral("火箭\U0001F680"), QStringLiteral("篮子名称含有GBK编码以外的字符（\U0001F680），请换用其他字符"), {}},
        {QStringLiteral("€uro"), QStringLiteral("篮子名称含有GBK编码以外的字符（€），请换用其他字符"), {}},
        {QStringLiteral("ไทย"), QStringLiteral("篮子名称含有GBK编码以外的字符（ไ ท ย），请换用其他字符"), {}},
        {QStringLiteral("  科技,医药  "), QString(), QStringLiteral("科技,医药")},
        {QStringLiteral("   "), QStringLiteral("请输入篮子名称"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        seam.infos.clear();
        closes.clear();
        receiver.names.clear();
        add.nameEdit()->setText(c.typed);
        ok->click();
        // The name travels as a posted event and arrives here. The refusals need this as well:
        // without it an event wrongly posted would still be waiting and the empty list would prove
        // nothing.
        QCoreApplication::sendPostedEvents(&receiver);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(seam.infos.isEmpty());
            EXPECT_EQ(receiver.names, QStringList(c.posted));
            EXPECT_EQ(closes.count(), 1);
        } else {
            ASSERT_EQ(seam.infos.size(), 1);
            EXPECT_EQ(seam.infos.first().title, QStringLiteral("添加"));
            EXPECT_EQ(seam.infos.first().text, c.message);
            EXPECT_TRUE(receiver.names.isEmpty());
            EXPECT_EQ(closes.count(), 0);  // stays open
        }
    }
    receiver.names.clear();
    closes.clear();
    // The name is a valid one, so that nothing but the cancel button can be the reason why no
    // event arrives.
    add.nameEdit()->setText(QStringLiteral("甲"));
    add.findChild<QPushButton *>(QStringLiteral("pushButton_basketadd_cancel"))->click();
    QCoreApplication::sendPostedEvents(&receiver);
    EXPECT_TRUE(receiver.names.isEmpty());
    EXPECT_EQ(closes.count(), 1);
}

TEST_F(BasketDialogTest, TheFloatingHostBuildsBothDialogs)
{
    // The registry returns the common base type. The cast gives null if another class was built or
    // none at all, so one check covers both.
    std::unique_ptr<ISubModuleDlg> add(DlgContentRegistry::make(Subwin_Type::BasketAdd, stock->getUserDataID(), nullptr));
    EXPECT_NE(dynamic_cast<BasketAddWid *>(add.get()), nullptr);
    std::unique_ptr<ISubModuleDlg> settings(
        DlgContentRegistry::make(Subwin_Type::BasketSetting, stock->getUserDataID(), nullptr));
    EXPECT_NE(dynamic_cast<BasketSettingWid *>(settings.get()), nullptr);
}

TEST_F(BasketDialogTest, TheAddButtonRunsTheAddDialogAndTheNewBasketBecomesCurrent)
{
    open(stock);
    // The add dialog runs modally; answer it as a user would.
    QTimer::singleShot(0, [] {
        QWidget *modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        auto *add = modal->findChild<BasketAddWid *>();
        ASSERT_NE(add, nullptr);
        add->nameEdit()->setText(QStringLiteral("新篮子"));
        add->findChild<QPushButton *>(QStringLiteral("pushButton_basketadd_ok"))->click();
    });
    // This click returns after the modal dialog has closed. The zero timer set before it fires
    // inside the event loop of that dialog and answers it. The name then waits as a posted event
    // for the settings dialog, which the next line delivers.
    dlg->findChild<QPushButton *>(QStringLiteral("pushButton_basketsetting_addbasket"))->click();
    QCoreApplication::sendPostedEvents(dlg.get());
    EXPECT_EQ(basketNames(), QStringList(QStringLiteral("2:新篮子")));
    EXPECT_EQ(dlg->currentBasket(), 0);
    EXPECT_EQ(dlg->basketNameLabel()->text(), QStringLiteral("新篮子"));
    EXPECT_TRUE(noticeValues().contains(-1));
}

// ---------------------------------------------------------------- baskets

TEST_F(BasketDialogTest, BasketsAreAddedRenamedMovedAndDeleted)
{
    open(stock);
    EXPECT_EQ(dlg->basketNameLabel()->text(), QStringLiteral("-"));
    EXPECT_EQ(dlg->currentBasket(), -1);

    addBasket(QStringLiteral("甲"));
    addBasket(QStringLiteral("乙"));
    addBasket(QStringLiteral("乙"));  // a second basket of that name
    // Ids start at 2 in an empty list. Adding accepts a name that is already in use, unlike
    // renaming below, and the ids 3 and 4 keep the two baskets apart.
    EXPECT_EQ(basketNames(), QStringList({QStringLiteral("2:甲"), QStringLiteral("3:乙"), QStringLiteral("4:乙")}));
    EXPECT_EQ(dlg->currentBasket(), 2);
    EXPECT_EQ(tableColumn(dlg->basketModel(), 1), QStringList({"1", "2", "3"}));
    EXPECT_EQ(noticeValues(), QList<int>({-1, -1, -1}));

    // Renaming: the table's refusals, the file's refusals, then a good name.
    notices->clear();
    // Names are trimmed before they are checked, so three spaces count as empty and the padded 甲
    // collides with the first basket. A refusal leaves the table as it was and sends no notice.
    rename(2, QStringLiteral("   "));
    rename(2, QStringLiteral(" 甲 "));
    rename(2, QStringLiteral("换\r行"));
    EXPECT_EQ(infoTexts(), QStringList({QStringLiteral("篮子名称不能为空，请重新输入"),
                                        QStringLiteral("该篮子名称【甲】已存在，请重新输入"),
                                        QStringLiteral("篮子名称不能含有控制字符（U+000D）")}));
    EXPECT_EQ(dlg->basketModel()->item(2, 2)->text(), QStringLiteral("乙"));
    EXPECT_TRUE(notices->isEmpty());
    rename(2, QStringLiteral(" 丙,丁 "));
    EXPECT_EQ(basketNames().last(), QStringLiteral("4:丙,丁"));
    EXPECT_EQ(dlg->basketNameLabel()->text(), QStringLiteral("丙,丁"));
    EXPECT_EQ(noticeValues(), QList<int>({-1}));

    // Moving the last basket to the top keeps it current.
    addSecurity(QStringLiteral("600000_1"));
    notices->clear();
    // The basket with id 4 moves from index 2 to 0 and the others shift down by one. The current
    // index has to follow it to 0, or the member table would show the securities of a different
    // basket.
    drag(dlg->basketView(), dlg->basketModel(), 2, 0);
    EXPECT_EQ(basketNames(), QStringList({QStringLiteral("4:丙,丁"), QStringLiteral("2:甲"), QStringLiteral("3:乙")}));
    EXPECT_EQ(dlg->currentBasket(), 0);
    EXPECT_EQ(tableColumn(dlg->securityModel(), 2), QStringList({"600000"}));
    EXPECT_EQ(noticeValues(), QList<int>({-1}));

    // Deleting a basket above the current one keeps the current basket.
    selectBasket(2);
    notices->clear();
    seam.confirmAnswer = QMessageBox::No;
    emit dlg->basketView()->signalDeleteBtnClicked(0);
    EXPECT_EQ(seam.confirms.last(), QStringLiteral("是否确认删除篮子[丙,丁]?"));
    EXPECT_EQ(wm->vecBasket.size(), 3);
    seam.confirmAnswer = QMessageBox::Yes;
    emit dlg->basketView()->signalDeleteBtnClicked(0);
    EXPECT_EQ(basketNames(), QStringList({QStringLiteral("2:甲"), QStringLiteral("3:乙")}));
    // The current basket was at index 2 and one above it was removed, so its index drops to 1.
    // Keeping the 2 would point past the end of a list of two.
    EXPECT_EQ(dlg->currentBasket(), 1);
    EXPECT_EQ(dlg->basketNameLabel()->text(), QStringLiteral("乙"));
    EXPECT_EQ(tableColumn(dlg->basketModel(), 1), QStringList({"1", "2"}));
    EXPECT_EQ(noticeValues(), QList<int>({-1, -1}));  // declined or not

    // The ticked ones go; deleting the current basket moves to the table's row.
    auto *deleteTicked = dlg->findChild<QPushButton *>(QStringLiteral("pushButton_basketsetting_deletebasket"));
    seam.infos.clear();
    deleteTicked->click();
    EXPECT_EQ(infoTexts(), QStringList(QStringLiteral("请在第一列勾选需删除的篮子，再点击删除按钮")));
    tick(dlg->basketModel(), {1});
    deleteTicked->click();
    EXPECT_EQ(seam.confirms.last(), QStringLiteral("是否确认删除选中的1个篮子?"));
    EXPECT_EQ(basketNames(), QStringList(QStringLiteral("2:甲")));
    EXPECT_EQ(dlg->currentBasket(), 0);
    EXPECT_EQ(dlg->basketNameLabel()->text(), QStringLiteral("甲"));
    tick(dlg->basketModel(), {0});
    deleteTicked->click();
    EXPECT_TRUE(wm->vecBasket.isEmpty());
    EXPECT_EQ(dlg->currentBasket(), -1);
    EXPECT_EQ(dlg->basketNameLabel()->text(), QStringLiteral("-"));
    EXPECT_EQ(dlg->securityModel()->rowCount(), 0);

    // The next basket takes the first free id again.
    addBasket(QStringLiteral("戊"));
    EXPECT_EQ(basketNames(), QStringList(QStringLiteral("2:戊")));
}

// ---------------------------------------------------------------- members

TEST_F(BasketDialogTest, MembersAreAddedEditedMovedAndDeleted)
{
    open(stock);
    addSecurity(QStringLiteral("600000_1"));
    EXPECT_EQ(infoTexts(), QStringList(QStringLiteral("请先选择一个篮子，再添加成份证券")));
    addBasket(QStringLiteral("甲"));
    seam.infos.clear();
    notices->clear();

    struct KeyCase
    {
        const char *key;
        const char *message;  // null: added
    };
    // The order counts. The first four rows fill the basket, which makes the fifth a duplicate.
    // The next four are malformed: a code that is too short, no exchange, an exchange of two
    // characters and too many parts. The last is well formed but not known to the stock account,
    // which has a message of its own.
    const KeyCase keys[] = {
        {"600000_1", nullptr},
        {"000001_2", nullptr},
        {"600036_1", nullptr},
        {"830799_4", nullptr},
        {"600000_1", "添加失败。该篮子中已存在成份证券: 600000_浦发银行"},
        {"60_1", "该证券代码无效，请重新输入"},
        {"600000", "该证券代码无效，请重新输入"},
        {"600000_12", "该证券代码无效，请重新输入"},
        {"a_b_c", "该证券代码无效，请重新输入"},
        {"688999_1", "未查询到该证券代码的信息，请重新输入"},
    };
    for (const KeyCase &k : keys) {
        SCOPED_TRACE(k.key);
        seam.infos.clear();
        // Some text is put in so that the check below can show that the box is emptied after an
        // accepted key and after a refused one.
        dlg->securityInput()->setText(QStringLiteral("typed"));
        addSecurity(QString::fromLatin1(k.key));
        EXPECT_TRUE(dlg->securityInput()->text().isEmpty());
        EXPECT_EQ(infoTexts(), k.message ? QStringList(QString::fromUtf8(k.message)) : QStringList());
    }
    EXPECT_EQ(members(0), QStringList({QStringLiteral("600000_1 浦发银行 a0 q1000 w1 p0"),
                                       QStringLiteral("000001_2 平安银行 a0 q1000 w1 p0"),
                                       QStringLiteral("600036_1 招商银行 a0 q1000 w1 p0"),
                                       QStringLiteral("830799_4 艾融软件 a0 q1000 w1 p0")}));
    // The four accepted keys send one notice each, with the basket id 2. The six refused ones send
    // none.
    EXPECT_EQ(noticeValues(), QList<int>({2, 2, 2, 2}));
    EXPECT_EQ(tableColumn(dlg->securityModel(), 1), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(tableColumn(dlg->securityModel(), 6), QStringList({"1000", "1000", "1000", "1000"}));

    // Editing cells through the table's editors.
    notices->clear();
    // Columns 4 to 7 hold amount, weight, volume and limit price. members() prints volume before
    // weight, so the value 3 written to column 5 appears as w3 and not as q3.
    QAbstractItemDelegate *editors = dlg->securityView()->itemDelegate();
    PriceBox amount;   // the delegate's editors are the number box
    amount.setDecimals(0);
    amount.setRange(0, 999999999);
    amount.setValue(5000);
    editors->setModelData(&amount, dlg->securityModel(), dlg->securityModel()->index(1, 4));
    PriceBox price;
    price.setDecimals(3);
    price.setMaximum(99999999.9999);
    price.setValue(12.345);
    editors->setModelData(&price, dlg->securityModel(), dlg->securityModel()->index(1, 7));
    amount.setValue(3);
    editors->setModelData(&amount, dlg->securityModel(), dlg->securityModel()->index(1, 5));
    EXPECT_EQ(members(0).at(1), QStringLiteral("000001_2 平安银行 a5000 q1000 w3 p12.345"));
    EXPECT_EQ(noticeValues(), QList<int>({2, 2, 2}));
    // An entry the editor could not take changes nothing and is named, with
    // the field of its column.
    seam.infos.clear();
    QWidget host;
    // Here the delegate makes the editor itself, set up for the amount column. Writing into its
    // line edit goes round setValue and leaves the text 5,000, which the box does not accept as a
    // number. The model must keep 5000 from before. The editor is declared after host and so is
    // deleted first, which takes it off the list of children that host deletes.
    std::unique_ptr<QWidget> cellEditor(
        editors->createEditor(&host, QStyleOptionViewItem(), dlg->securityModel()->index(1, 4)));
    auto *typedIn = qobject_cast<PriceBox *>(cellEditor.get());
    ASSERT_NE(typedIn, nullptr);
    typedIn->lineEdit()->setText(QStringLiteral("5,000"));
    editors->setModelData(typedIn, dlg->securityModel(), dlg->securityModel()->index(1, 4));
    EXPECT_EQ(infoTexts(), QStringList(QStringLiteral("委托金额“5,000”无效，请重新输入！")));
    EXPECT_EQ(members(0).at(1), QStringLiteral("000001_2 平安银行 a5000 q1000 w3 p12.345"));
    EXPECT_EQ(noticeValues(), QList<int>({2, 2, 2}));

    // Batch modification of the ticked members only.
    auto *modifyAll = dlg->findChild<QPushButton *>(QStringLiteral("pushButton_basketsetting_modifyAll"));
    seam.infos.clear();
    modifyAll->click();
    EXPECT_EQ(infoTexts(), QStringList(QStringLiteral("请在第一列勾选需修改的证券，再进行批量修改")));
    // Changing the field sets the value back to 0, so the field has to be chosen before the value.
    // Otherwise an amount meant for one field could be applied to another.
    dlg->paramBox()->setCurrentIndex(2);  // 委托数量
    dlg->paramValueBox()->setValue(300);
    dlg->paramBox()->setCurrentIndex(1);  // 资金权重: the value goes back to 0
    EXPECT_EQ(dlg->paramValueBox()->value(), 0);
    dlg->paramBox()->setCurrentIndex(2);
    dlg->paramValueBox()->setValue(300);
    tick(dlg->securityModel(), {0, 2, 3});
    // A number the box cannot take is refused as typed and changes no member.
    const QStringList volumesBefore = tableColumn(dlg->securityModel(), 6);
    // An exponent, a thousands separator, a sign and a fraction are all refused for the volume,
    // and the message quotes the text as typed. The ticks on rows 0, 2 and 3 stay through these
    // refusals and serve the accepted 300 after the loop.
    for (const char *typed : {"1e3", "1,000", "-300", "30.5"}) {
        seam.infos.clear();
        notices->clear();
        dlg->paramValueBox()->lineEdit()->setText(QString::fromLatin1(typed));
        modifyAll->click();
        EXPECT_EQ(infoTexts(), QStringList(QStringLiteral("参数“%1”无效，请重新输入！").arg(QLatin1String(typed))));
        EXPECT_EQ(tableColumn(dlg->securityModel(), 6), volumesBefore) << typed;
        EXPECT_TRUE(notices->isEmpty());
    }
    dlg->paramValueBox()->lineEdit()->setText(QStringLiteral("300"));
    notices->clear();
    modifyAll->click();
    // Row 1 was not ticked and keeps 1000, while the other three change to 300.
    EXPECT_EQ(tableColumn(dlg->securityModel(), 6), QStringList({"300", "1000", "300", "300"}));
    EXPECT_EQ(members(0).at(0), QStringLiteral("600000_1 浦发银行 a0 q300 w1 p0"));
    EXPECT_EQ(members(0).at(1), QStringLiteral("000001_2 平安银行 a5000 q1000 w3 p12.345"));
    EXPECT_EQ(noticeValues(), QList<int>({-1}));

    // Moving a member says nothing.
    notices->clear();
    drag(dlg->securityView(), dlg->securityModel(), 3, 1);
    EXPECT_EQ(tableColumn(dlg->securityModel(), 2), QStringList({"600000", "830799", "000001", "600036"}));
    // Eight characters are the six digits of the code, the underscore and the exchange, so the
    // values behind them do not matter here.
    EXPECT_EQ(members(0).at(1).left(8), QStringLiteral("830799_4"));
    EXPECT_TRUE(notices->isEmpty());

    // Deleting one, then the ticked ones.
    seam.confirmAnswer = QMessageBox::Yes;
    emit dlg->securityView()->signalDeleteBtnClicked(0);
    EXPECT_EQ(seam.confirms.last(), QStringLiteral("是否确认删除成份标的[600000_浦发银行]?"));
    EXPECT_EQ(tableColumn(dlg->securityModel(), 1), QStringList({"1", "2", "3"}));
    // Rows may still be ticked from the batch change. They are cleared so that the question below
    // counts exactly the two ticked next.
    for (int r = 0; r < dlg->securityModel()->rowCount(); ++r)
        dlg->securityModel()->item(r, 0)->setCheckState(Qt::Unchecked);
    tick(dlg->securityModel(), {0, 2});
    dlg->findChild<QPushButton *>(QStringLiteral("pushButton_basketsetting_right_deleteSecurity"))->click();
    EXPECT_EQ(seam.confirms.last(), QStringLiteral("是否确认删除选中的2个成份标的?"));
    EXPECT_EQ(members(0), QStringList(QStringLiteral("000001_2 平安银行 a5000 q1000 w3 p12.345")));
    EXPECT_EQ(noticeValues().last(), 2);
}

TEST_F(BasketDialogTest, AnUnknownCodeWithEnterSaysSoAndAddsNothing)
{
    // The dialog as the floating host shows it: in a dialog whose default
    // button is the batch change.
    QDialog host;
    // Owned by host through the parent, not by the fixture. dlg stays empty in this test, so the
    // helpers that use it cannot be called and the basket is added by posting the event directly.
    auto *settings = new BasketSettingWid(stock->getUserDataID(), int(Subwin_Type::BasketSetting), &host);
    auto *layout = new QVBoxLayout(&host);
    layout->addWidget(settings);
    // In a QDialog an Enter key that the focused widget does not consume clicks the default
    // button. If the code box let it through, the batch change would run and its message would
    // appear in seam.infos beside the expected one.
    settings->findChild<QPushButton *>(QStringLiteral("pushButton_basketsetting_modifyAll"))->setDefault(true);
    QCoreApplication::postEvent(settings, new MyEventAddBasket(QStringLiteral("甲")));
    QCoreApplication::sendPostedEvents(settings);
    host.show();
    MyCompleterEdit *code = settings->securityInput();
    // The box gets one known security, whose key 600036_1 is the form that the dialog receives.
    // The code 999999 matches nothing, so no list opens and Enter has no entry to choose.
    code->updateModel({QStringLiteral("600036 招商银行")}, {QStringLiteral("600036|招商银行|ZSYH")},
                      {QStringLiteral("600036_1")}, QStringLiteral("600036 招商银行"));
    code->setFocus();
    seam.infos.clear();

    QTest::keyClicks(code, QStringLiteral("999999"));
    EXPECT_FALSE(code->isListDisplayed());
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(infoTexts(), QStringList(QStringLiteral("该证券代码不存在，请重新输入")));
    EXPECT_TRUE(members(0).isEmpty());
    // The text stays in the box so that it can be corrected, unlike after a refused key, where the
    // box is emptied.
    EXPECT_EQ(code->text(), QStringLiteral("999999"));

    // A known code is added by the same key, again without the batch change.
    seam.infos.clear();
    // Selects the 999999 left in the box, so that the typing below replaces it and does not add to
    // it.
    code->selectAll();
    QTest::keyClicks(code, QStringLiteral("600036"));
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_TRUE(infoTexts().isEmpty());
    EXPECT_EQ(members(0), QStringList(QStringLiteral("600036_1 招商银行 a0 q1000 w1 p0")));
}

TEST_F(BasketDialogTest, TheHeaderBoxFollowsTheRowBoxes)
{
    open(stock);
    addBasket(QStringLiteral("甲"));
    auto headerState = [&] {
        return dlg->securityModel()->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt();
    };
    EXPECT_EQ(headerState(), Qt::Unchecked);  // an empty table
    addSecurity(QStringLiteral("600000_1"));
    addSecurity(QStringLiteral("000001_2"));
    tick(dlg->securityModel(), {0, 1});
    // Ticking through the model does not stand for a mouse click, so the signal on which the
    // dialog works out the header box is sent by hand. Two ticked rows of two give a full tick,
    // one of two a partial one.
    emit dynamic_cast<MyItemDelegate *>(dlg->securityView()->itemDelegate())->signalItemDelegateMouseReleaseCheckStateChanged();
    EXPECT_EQ(headerState(), Qt::Checked);
    dlg->securityModel()->item(1, 0)->setCheckState(Qt::Unchecked);
    emit dynamic_cast<MyItemDelegate *>(dlg->securityView()->itemDelegate())->signalItemDelegateMouseReleaseCheckStateChanged();
    EXPECT_EQ(headerState(), Qt::PartiallyChecked);
}

// ---------------------------------------------------------------- the form

TEST_F(BasketDialogTest, TheFormShowsTheTextsOfTheDialog)
{
    open(stock);
    QStringList headers;
    for (int c = 0; c < dlg->securityModel()->columnCount(); ++c)
        headers << dlg->securityModel()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"", "序号", "证券代码", "证券名称", "委托金额", "资金权重", "委托数量", "限定价格", "操作"}));
    headers.clear();
    for (int c = 0; c < dlg->basketModel()->columnCount(); ++c)
        headers << dlg->basketModel()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"", "序号", "篮子名称", "操作"}));
    QStringList params;
    // Joins the text of an entry with its data value, so 委托数量2 is the entry with value 2. Position
    // and value agree here, and the batch test chooses entries by position.
    for (int i = 0; i < dlg->paramBox()->count(); ++i)
        params << dlg->paramBox()->itemText(i) + QString::number(dlg->paramBox()->itemData(i).toInt());
    EXPECT_EQ(params, QStringList({"委托金额0", "资金权重1", "委托数量2"}));
    const auto actions = [](QMenu *m) {
        QStringList out;
        for (QAction *a : m->actions())
            out << a->text();
        return out;
    };
    // Other tests trigger these entries by position, 0 for all baskets and 1 for the members of
    // the current basket. Changing their order would make those tests run the wrong action.
    EXPECT_EQ(actions(dlg->importMenu()), QStringList({"批量篮子", "成份股"}));
    EXPECT_EQ(actions(dlg->exportMenu()), QStringList({"批量篮子", "成份股"}));
    EXPECT_EQ(dlg->securityInput()->placeholderText(), QStringLiteral("输入代码/名称"));
    EXPECT_FALSE(dlg->securityInput()->getIsShowBelow());
    EXPECT_EQ(dlg->findChild<QLabel *>(QStringLiteral("label_basketsetting_right_securityID"))->text(),
              QStringLiteral("输入后回车添加证券"));

    // Editable cells are the name and the four values only.
    addBasket(QStringLiteral("甲"));
    addSecurity(QStringLiteral("600000_1"));
    QList<int> editable;
    for (int c = 0; c < dlg->securityModel()->columnCount(); ++c)
        if (dlg->securityModel()->item(0, c)->flags() & Qt::ItemIsEditable)
            editable << c;
    EXPECT_EQ(editable, QList<int>({4, 5, 6, 7}));
    EXPECT_TRUE(dlg->basketModel()->item(0, 2)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(dlg->basketModel()->item(0, 1)->flags() & Qt::ItemIsEditable);
}

// ---------------------------------------------------------------- files

TEST_F(BasketDialogTest, ImportingAllBasketsKeepsWhatTheAccountDoesNotKnowAndSaysWhatItRead)
{
    open(credit);
    addBasket(QStringLiteral("旧"));
    // Rows are counted from the first one after the header. Of the five, row 3 fails because id 3
    // already has another name, and row 4 because XX is no known exchange prefix. Row 2 names a
    // security that the credit account does not know, which still counts as imported. That gives 3
    // imported and 2 failed.
    const QString text = QStringLiteral("篮子序号,篮子名称,证券代码,委托金额,委托数量,资金权重,限定价格\r\n"
                                        "3,\"科技,医药\",SH600000,100,200,3,10.5\r\n"
                                        "3,\"科技,医药\",SH600036,0,1000,1,0\r\n"
                                        "3,别的,SZ000001,0,1000,1,0\r\n"
                                        "5,乙,XX600000,0,1000,1,0\r\n"
                                        "5,乙,SZ000001,1,2,3,4\r\n");
    struct Case
    {
        const char *what;
        QByteArray bytes;
    };
    // The same text in two encodings and with both kinds of line end must give the same baskets
    // and the same report, so the import has to tell GBK and UTF-8 apart by itself.
    const Case cases[] = {{"GBK", gbk(text)}, {"UTF-8", text.toUtf8()}, {"UTF-8, LF", QString(text).remove('\r').toUtf8()}};
    int before = 1;  // baskets before each import
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(QStringLiteral("in.csv"), c.bytes);
        seam.openFileAnswer = path(QStringLiteral("in.csv"));
        seam.infos.clear();
        seam.confirms.clear();
        notices->clear();
        dlg->importMenu()->actions().at(0)->trigger();
        EXPECT_EQ(seam.openCaption, QStringLiteral("请选择篮子文件"));
        EXPECT_EQ(seam.openFilter, QStringLiteral("CSV Files(*.csv)"));
        ASSERT_EQ(seam.confirms.size(), 1);
        EXPECT_EQ(seam.confirms.first(),
                  QStringLiteral("当前已存在%1个篮子\n\n注：导入操作将清空所有的现有篮子，\n是否确认导入？").arg(before));
        // The first import finds the one basket added above; the later ones find the two that the
        // import before them left.
        before = 2;
        EXPECT_EQ(basketNames(), QStringList({QStringLiteral("3:科技,医药"), QStringLiteral("5:乙")}));
        // 600036 is unknown to the credit account: kept, without a name.
        EXPECT_EQ(members(0), QStringList({QStringLiteral("600000_1 浦发银行 a100 q200 w3 p10.5"),
                                           QStringLiteral("600036_1  a0 q1000 w1 p0")}));
        EXPECT_EQ(members(1), QStringList(QStringLiteral("000001_2 平安银行 a1 q2 w3 p4")));
        // The import replaces the whole list, so the old current basket is gone and none is chosen
        // in its place.
        EXPECT_EQ(dlg->currentBasket(), -1);
        EXPECT_EQ(noticeValues(), QList<int>({-1}));
        ASSERT_EQ(seam.infos.size(), 1);
        EXPECT_EQ(seam.infos.first().text,
                  QStringLiteral("导入所有篮子完成：共读取5行，导入3行，失败2行。\n其中1行的证券在当前账户中未查到，已保留。"));
        EXPECT_EQ(seam.infos.first().detail,
                  QStringLiteral("[篮子行#3自动导入失败] 第二列篮子名称[别的]与现有序号3篮子名称[科技,医药]不同\n"
                                 "[行#4篮子导入失败] 证券代码[XX600000]无效\n"
                                 "[篮子行#2] 证券代码[SH600036]在当前账户中未查到，已保留"));
    }

    // A cancelled file dialog, and a file that cannot be read, change nothing.
    const QStringList kept = basketNames();
    seam.openFileAnswer.clear();
    seam.infos.clear();
    dlg->importMenu()->actions().at(0)->trigger();
    EXPECT_TRUE(seam.infos.isEmpty());
    // The kernel answers every read of this file with an I/O error.
    seam.openFileAnswer = QStringLiteral("/proc/self/mem");
    dlg->importMenu()->actions().at(0)->trigger();
    EXPECT_EQ(basketNames(), kept);
    EXPECT_EQ(members(0).size(), 2);
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_EQ(seam.infos.first().text, QStringLiteral("导入所有篮子失败，文件无法读取，原有数据未改动。"));

    // What is no regular file is not opened at all: a FIFO would block the
    // dialog for ever, a folder or a device reads as nothing.
    const QString fifo = path(QStringLiteral("pipe.csv"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString &picked : {fifo, tmp.path(), QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(picked.toStdString());
        seam.infos.clear();
        seam.openFileAnswer = picked;
        dlg->importMenu()->actions().at(0)->trigger();
        EXPECT_EQ(basketNames(), kept);
        ASSERT_EQ(seam.infos.size(), 1);
        EXPECT_EQ(seam.infos.first().text, QStringLiteral("导入所有篮子失败，文件无法读取，原有数据未改动。"));
        // The main message is the same as for a read error. The detail tells the two apart and
        // names the file that was picked.
        EXPECT_EQ(seam.infos.first().detail, QStringLiteral("[篮子文件读取失败] %1：它不是普通文件").arg(picked));
    }

    // Declining the question keeps everything too.
    seam.confirmAnswer = QMessageBox::No;
    seam.openFileAnswer = path(QStringLiteral("in.csv"));
    // The file has a header and one complete row and could be imported, so the answer No alone
    // explains why the list stays the same.
    writeFile(QStringLiteral("in.csv"), gbk(QStringLiteral("h\r\n9,别的,SH600000,0,1,1,1\r\n")));
    dlg->importMenu()->actions().at(0)->trigger();
    EXPECT_EQ(basketNames(), kept);
}

TEST_F(BasketDialogTest, ImportingMembersReplacesOnlyTheCurrentBasketsMembers)
{
    open(stock);
    auto importMembers = [&] { dlg->importMenu()->actions().at(1)->trigger(); };
    importMembers();
    EXPECT_EQ(infoTexts(), QStringList(QStringLiteral("未选中任一篮子，请先添加或选中篮子")));
    addBasket(QStringLiteral("甲"));
    addSecurity(QStringLiteral("600036_1"));
    addBasket(QStringLiteral("乙"));
    addSecurity(QStringLiteral("830799_4"));
    selectBasket(0);
    // A member file has five columns, without basket id and name. The prefix may be in lower case:
    // sh600000 is read as 600000 on exchange 1. The second row has three fields and is refused
    // while the reading goes on, which gives 3 read, 2 imported and 1 failed.
    writeFile(QStringLiteral("m.csv"), gbk(QStringLiteral("证券代码,委托金额,委托数量,资金权重,限定价格\r\n"
                                                         "sh600000,1,2,3,4.5\r\n"
                                                         "SZ000001,1,2\r\n"
                                                         "SZ000001,0,100,1,0\r\n")));
    seam.openFileAnswer = path(QStringLiteral("m.csv"));
    seam.infos.clear();
    notices->clear();
    importMembers();
    EXPECT_EQ(seam.confirms.last(),
              QStringLiteral("当前篮子[甲]已包含1支成份标的。\n\n注：导入操作将清空本篮子的现有证券，\n是否确认导入？"));
    EXPECT_EQ(seam.openCaption, QStringLiteral("请选择成份股文件"));
    EXPECT_EQ(members(0), QStringList({QStringLiteral("600000_1 浦发银行 a1 q2 w3 p4.5"),
                                       QStringLiteral("000001_2 平安银行 a0 q100 w1 p0")}));
    // The other basket must not change, though both lie in the same list.
    EXPECT_EQ(members(1), QStringList(QStringLiteral("830799_4 艾融软件 a0 q1000 w1 p0")));
    EXPECT_EQ(basketNames(), QStringList({QStringLiteral("2:甲"), QStringLiteral("3:乙")}));
    EXPECT_EQ(dlg->currentBasket(), 0);
    EXPECT_EQ(tableColumn(dlg->securityModel(), 2), QStringList({"600000", "000001"}));
    EXPECT_EQ(noticeValues(), QList<int>({-1}));
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_EQ(seam.infos.first().text, QStringLiteral("导入成份标的完成：共读取3行，导入2行，失败1行。"));
}

TEST_F(BasketDialogTest, ExportsReadBackByteForByte)
{
    open(stock);
    // The name begins like a spreadsheet formula and contains quotes, so it tests the marking of
    // such text and the doubling of quotes in one go.
    addBasket(QStringLiteral("=HYPERLINK(\"x\")"));
    addSecurity(QStringLiteral("600000_1"));
    addSecurity(QStringLiteral("830799_4"));
    addBasket(QStringLiteral("科技,医药"));
    addSecurity(QStringLiteral("000001_2"));

    // Without members there is nothing to export; without a basket neither.
    seam.infos.clear();
    addBasket(QStringLiteral("空"));
    // The basket just added is the current one and has no members, so this asks for an empty
    // export.
    dlg->exportMenu()->actions().at(1)->trigger();
    EXPECT_EQ(infoTexts(), QStringList(QStringLiteral("当前篮子[空]中没有成份标的，请先添加证券")));

    seam.saveFileAnswer = path(QStringLiteral("all.csv"));
    seam.infos.clear();
    dlg->exportMenu()->actions().at(0)->trigger();
    EXPECT_EQ(seam.proposedPath, tmp.path() + QStringLiteral("/所有篮子_") +
                                     LanClock::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".csv"));
    EXPECT_EQ(seam.filters, QStringLiteral("CSV Files (*.csv)"));
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_EQ(seam.infos.first().title, QStringLiteral("导出篮子成功"));
    EXPECT_EQ(seam.infos.first().text,
              QStringLiteral("导出成功，文件已保存在%1！").arg(QDir::toNativeSeparators(path(QStringLiteral("all.csv")))));
    // A basket appears in this file through its members. The empty basket with id 4 therefore has
    // no row, and it is gone once the file is imported again below.
    const QByteArray exported = readFile(QStringLiteral("all.csv"));
    // Text that a spreadsheet would run is neutralised; "," is quoted.
    EXPECT_EQ(exported, gbk(QStringLiteral("篮子序号,篮子名称,证券代码,委托金额,委托数量,资金权重,限定价格\r\n"
                                           "2,\"'=HYPERLINK(\"\"x\"\")\",SH600000,0,1000,1,0.000\r\n"
                                           "2,\"'=HYPERLINK(\"\"x\"\")\",BJ830799,0,1000,1,0.000\r\n"
                                           "3,\"科技,医药\",SZ000001,0,1000,1,0.000\r\n")));

    selectBasket(0);
    seam.saveFileAnswer = path(QStringLiteral("one.csv"));
    seam.infos.clear();
    dlg->exportMenu()->actions().at(1)->trigger();
    EXPECT_EQ(seam.proposedPath, tmp.path() + QStringLiteral("/篮子[=HYPERLINK(\"x\")].csv"));
    EXPECT_EQ(seam.infos.first().title, QStringLiteral("导出篮子成份标的成功"));
    // This file gives the limit price with six decimals, while the file of all baskets has three.
    // The tests compare whole files, so a change to either format shows at once.
    const QByteArray one = readFile(QStringLiteral("one.csv"));
    EXPECT_EQ(one, gbk(QStringLiteral("证券代码,委托金额,委托数量,资金权重,限定价格\r\n"
                                      "SH600000,0,1000,1,0.000000\r\n"
                                      "BJ830799,0,1000,1,0.000000\r\n")));

    // Both files come back in and go out again unchanged.
    seam.openFileAnswer = path(QStringLiteral("all.csv"));
    dlg->importMenu()->actions().at(0)->trigger();
    // The import takes off the apostrophe that the export put before the equals sign and undoes
    // the doubled quotes. Without that the name would change with a round trip.
    EXPECT_EQ(basketNames(), QStringList({QStringLiteral("2:=HYPERLINK(\"x\")"), QStringLiteral("3:科技,医药")}));
    seam.saveFileAnswer = path(QStringLiteral("again.csv"));
    dlg->exportMenu()->actions().at(0)->trigger();
    EXPECT_EQ(readFile(QStringLiteral("again.csv")), exported);

    // No basket is current after the import of all baskets, so one must be selected before members
    // can be imported. The members exported from the first basket go into the second here, which
    // shows that the file carries no basket id or name.
    selectBasket(1);
    seam.openFileAnswer = path(QStringLiteral("one.csv"));
    dlg->importMenu()->actions().at(1)->trigger();
    seam.saveFileAnswer = path(QStringLiteral("one-again.csv"));
    dlg->exportMenu()->actions().at(1)->trigger();
    EXPECT_EQ(readFile(QStringLiteral("one-again.csv")), one);
    EXPECT_EQ(basketNames().last(), QStringLiteral("3:科技,医药"));  // keeps its id and name

    // A cancelled save writes nothing; a failed one says so.
    seam.saveFileAnswer.clear();
    seam.infos.clear();
    dlg->exportMenu()->actions().at(0)->trigger();
    EXPECT_TRUE(seam.infos.isEmpty());
    // A plain file stands where the path needs a folder, so the save fails whatever rights the
    // user running the test has.
    writeFile(QStringLiteral("blocker"), "x");
    seam.saveFileAnswer = path(QStringLiteral("blocker/all.csv"));
    dlg->exportMenu()->actions().at(0)->trigger();
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_EQ(seam.infos.first().title, QStringLiteral("导出篮子失败"));
}

TEST_F(BasketDialogTest, ABasketMadeInTheDialogSurvivesClosingARestartAndTheOtherAccountKind)
{
    open(stock);
    addBasket(QStringLiteral("科技,医药"));
    addSecurity(QStringLiteral("600000_1"));
    addSecurity(QStringLiteral("600036_1"));  // the credit account does not know it
    close();
    // The name contains a comma, so the file must hold it in quotes, or it would be read as two
    // columns.
    EXPECT_TRUE(readFile(QStringLiteral("data/basket/basketlist.csv")).contains(gbk(QStringLiteral("\"科技,医药\""))));
    open(stock);
    EXPECT_EQ(basketNames(), QStringList(QStringLiteral("2:科技,医药")));  // still in memory

    restart();
    open(credit);
    EXPECT_EQ(basketNames(), QStringList(QStringLiteral("2:科技,医药")));
    EXPECT_EQ(members(0), QStringList({QStringLiteral("600000_1 浦发银行 a0 q1000 w1 p0"),
                                       QStringLiteral("600036_1  a0 q1000 w1 p0")}));
    EXPECT_EQ(tableColumn(dlg->basketModel(), 2), QStringList(QStringLiteral("科技,医药")));
    // The credit account's dialog writes the list back here, although it could not look up 600036.
    // This is the step at which such a member might be dropped, and the next restart checks for
    // it.
    close();

    // Back on the stock account after another restart, nothing was lost.
    restart();
    open(stock);
    EXPECT_EQ(members(0).size(), 2);
    EXPECT_EQ(members(0).at(1).left(8), QStringLiteral("600036_1"));
}

// A dialog still open as the program ends saves the list before the event
// loop stops, so a failure is shown; it is not written again as it goes.
TEST_F(BasketDialogTest, AnOpenDialogSavesTheListAsTheProgramEndsAndAFailureIsShown)
{
    open(stock);
    addBasket(QStringLiteral("甲"));
    addSecurity(QStringLiteral("600000_1"));
    ASSERT_TRUE(QDir().mkpath(basketFile()));  // a folder where the file goes
    seam.infos.clear();
    emit wm->signal_SaveFilesBeforeQuit();
    showWaitingFileMessages();
    ASSERT_EQ(seam.infos.size(), 1);
    const QString told = seam.infos[0].text;
    EXPECT_TRUE(told.startsWith(QStringLiteral("篮子列表文件保存失败"))) << told.toStdString();
    // The message ends with the full path, so the user can see which file was not saved.
    EXPECT_TRUE(told.endsWith(basketFile())) << told.toStdString();
    // After a failed save the destructor is the last resort.
    ASSERT_TRUE(QDir(basketFile()).removeRecursively());
    close();
    EXPECT_TRUE(readFile(QStringLiteral("data/basket/basketlist.csv")).contains(gbk(QStringLiteral(",甲,SH600000,"))));

    open(stock);
    emit wm->signal_SaveFilesBeforeQuit();
    ASSERT_TRUE(QFile::exists(basketFile()));
    // The file is taken away after the save at the end of the program, so a file found after
    // closing could come from nothing but a second write.
    ASSERT_TRUE(QFile::remove(basketFile()));
    close();
    EXPECT_FALSE(QFile::exists(basketFile())) << "saved once at the end, not again";
}

TEST_F(BasketDialogTest, AnUnreadableBasketFileIsKeptAsideToldOnceAndNeverWrittenThrough)
{
    // A file too large to be a basket list, a FIFO and a link out of the
    // program folder: none is read, each is kept aside, and closing writes a
    // basket list of the folder's own.
    QByteArray big = gbk(QStringLiteral("篮子序号,篮子名称,证券代码,委托金额,委托数量,资金权重,限定价格\r\n"));
    // The content starts with a valid header and 17 MB of spaces follow, one more than the limit,
    // so the size is the reason for the refusal and not the format.
    big.append(QByteArray(17 * 1024 * 1024, ' '));
    QTemporaryDir outside;
    const QString victim = outside.filePath(QStringLiteral("victim.csv"));
    // A valid list, so that following the link would load a basket named 外面 and be noticed. It is
    // compared again at the end to show that nothing was written through the link.
    const QByteArray precious = gbk(QStringLiteral("篮子序号,篮子名称,证券代码,委托金额,委托数量,资金权重,限定价格\r\n"
                                                   "3,外面,SH600000,0,1000,1,10.5\r\n"));
    {
        QFile f(victim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(precious);
    }
    // told is a part of the message that gives the reason. asideHolds stays empty for the pipe,
    // which is then not read back, as reading a pipe without a writer would block.
    struct Case
    {
        const char *what;
        std::function<bool()> make;
        const char *told;
        QByteArray asideHolds;
    };
    const Case cases[] = {
        {"over the cap", [&] { writeFile(QStringLiteral("data/basket/basketlist.csv"), big); return true; },
         "超过16 MB的上限", big},
        {"FIFO", [&] { return ::mkfifo(QFile::encodeName(basketFile()).constData(), 0600) == 0; }, "不是普通文件",
         QByteArray()},
        {"link out", [&] { return QFile::link(victim, basketFile()); }, "链接", precious},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        // The cleaning comes after the restart, because closing the dialog of the case before
        // writes a basket file. The folder is emptied of that file and of the one kept aside, so
        // that a single kept file is found below. The System filter is needed to list pipes and
        // broken links.
        QDir basket(QFileInfo(basketFile()).path());
        for (const QString &old : basket.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
            basket.remove(old);
        seam.infos.clear();
        ASSERT_TRUE(c.make());
        open(stock);
        EXPECT_TRUE(basketNames().isEmpty());
        const QStringList aside =
            basket.entryList({QStringLiteral("basketlist.csv.unreadable-*")}, QDir::AllEntries | QDir::System);
        ASSERT_EQ(aside.size(), 1);
        if (!c.asideHolds.isEmpty()) {
            // For the link case the link itself was moved aside, so this reads through it and
            // finds the bytes of the file outside.
            EXPECT_EQ(readFile(QStringLiteral("data/basket/") + aside.first()), c.asideHolds);
        }
        // Lets waiting events run before the messages are counted, since the message need not
        // appear while the dialog is being built.
        QCoreApplication::processEvents();
        ASSERT_EQ(seam.infos.size(), 1);
        EXPECT_TRUE(seam.infos.first().text.startsWith(QStringLiteral("篮子列表文件无法使用")))
            << seam.infos.first().text.toStdString();
        EXPECT_TRUE(seam.infos.first().text.contains(QString::fromUtf8(c.told))) << seam.infos.first().text.toStdString();
        addBasket(QStringLiteral("甲"));
        addSecurity(QStringLiteral("600000_1"));
        close();
        // The save must put a file of its own at this place. Had it written through the link, the
        // file outside would now hold the new basket.
        EXPECT_FALSE(QFileInfo(basketFile()).isSymLink());
        EXPECT_TRUE(readFile(QStringLiteral("data/basket/basketlist.csv")).contains(gbk(QStringLiteral(",甲,SH600000,"))));
    }
    QFile back(victim);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), precious);
}

// basketNameProblem returns an empty text for an acceptable name. It does not trim, so a name with
// spaces at its ends is refused and a caller has to trim first, as the dialogs do. Commas, quotes
// and a leading apostrophe are allowed, as the file can represent them. Control characters, the
// Unicode line separator, half of a surrogate pair and characters outside GBK are not.
TEST(BasketName, NamesTheFileCannotHoldAreRefused)
{
    struct Case
    {
        QString name;
        bool ok;
    };
    const Case cases[] = {
        {QStringLiteral("科技,医药"), true},   {QStringLiteral("'=1+1"), true},
        {QStringLiteral("  空格  "), false},   {QStringLiteral("a\"b"), true},
        {QStringLiteral("换\n行"), false},     {QString(QChar(0x7F)), false},
        {QString(QChar(0x2028)), false},       {QStringLiteral("\U0001F600"), false},
        {QString(QChar(0xD800)), false},       {QStringLiteral("ภาษา"), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(basketNameProblem(c.name).isEmpty(), c.ok) << c.name.toStdString();
}

} // namespace
