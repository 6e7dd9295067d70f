// The cash-account panel's order entry: portions, the inquiry throttle,
// price types, volume rounding, remembered securities, the answer ledger,
// order records and batches, and the tables below the form.
#include "deal_fixture.h"

#include "common/TableHeaderIds.h"
#include "shell/WindowManager.h"
#include "table/MyCompleterEdit.h"
#include "table/MyStandardTableModel.h"
#include "table/MyTableView.h"

#include "TypedNumbers.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QFile>
#include <QRadioButton>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <cstring>

using namespace LOZ_SC_Space;

namespace dealtest {
namespace {

using Orders = DealFixture;

// ---------------------------------------------------------------- inputs

TEST_F(Orders, APortionOfTheMaximumRoundsToTheUnitAndKeepsItsButton)
{
    // The store's data for 600000 is set up before the panel is made and the security chosen, so
    // the panel finds its quotes at the moment of selection.
    quote600000();
    makePanel();
    select(QStringLiteral("600000_1"));
    // The maximum is written into its box by hand, so the portion is worked out from a known
    // figure and needs no inquiry answer. A third of 1000 is 333, which rounds down to the
    // 100-share unit: 300.
    form().lineEdit_bs_maxvolume->setText(QStringLiteral("1000"));
    form().radioButton_bs_13->click();
    EXPECT_EQ(form().spinBox_bs_volume->value(), 300);
    EXPECT_TRUE(form().radioButton_bs_13->isChecked());
    EXPECT_EQ(form().label_bs_volume_ZHCN->text(), QStringLiteral("三百"));
    // A volume set by other means no longer stands for the portion, so the button must let go of
    // its check; otherwise the form would show "a third" beside 500.
    form().spinBox_bs_volume->setValue(500);
    EXPECT_FALSE(form().radioButton_bs_13->isChecked());

    // The maximum box can hold a dash, an error text or zero instead of a usable number. A portion
    // of any of these is 0. The volume still stands at 500 when the first text is tried, so that
    // round also shows the old volume is overwritten and not left in place.
    for (const QString &shown : {QStringLiteral("-"), QStringLiteral("资金不足"), QStringLiteral("0")}) {
        form().lineEdit_bs_maxvolume->setText(shown);
        form().radioButton_bs_12->click();
        EXPECT_EQ(form().spinBox_bs_volume->value(), 0) << shown.toStdString();
    }
}

// Account updates can come in bursts, so they only mark an inquiry as pending and the timer slot
// sends it. A price change does not wait for the tick. The rest of the test follows the answer
// back, matched by both request number and security key.
TEST_F(Orders, FundsUpdatesInquireOncePerTickAndAPriceChangeAtOnce)
{
    quote600000();
    makePanel();
    select(QStringLiteral("600000_1"));
    // Choosing the security may already have sent inquiries, so the test counts from here and not
    // from zero.
    const int before = store->recorder->inquiries.size();
    for (int i = 0; i < 20; ++i)
        emit store->signal_updateTradingAccount();
    EXPECT_EQ(store->recorder->inquiries.size(), before);
    EXPECT_TRUE(panel->isInquiryPending());
    // The slot is called directly, so the test does not depend on real time. The first call sends
    // the one inquiry that twenty updates left pending; the second finds nothing pending, which is
    // why the count is before + 1 and not before + 2.
    panel->slot_timeout_reqinquirymaxordervolume();   // a tick of the timer
    panel->slot_timeout_reqinquirymaxordervolume();   // a tick of the timer
    EXPECT_EQ(store->recorder->inquiries.size(), before + 1);

    form().doubleSpinBox_bs_price->setValue(9.98);
    // An assertion that stops the test, because last() on an empty list is not allowed. The same
    // holds for the other ASSERT_ lines that stand before first(), last() or an index.
    ASSERT_EQ(store->recorder->inquiries.size(), before + 2);
    const auto &rec = store->recorder->inquiries.last();
    EXPECT_EQ(rec.Direction, '0');
    EXPECT_STREQ(rec.SecurityID, "600000");
    EXPECT_STREQ(rec.ShareholderID, "A001000010");
    EXPECT_DOUBLE_EQ(rec.LimitPrice, 9.98);
    EXPECT_EQ(rec.OrderPriceType, '2');

    // Only the answer to the last inquiry of the current security shows.
    const int id = panel->inquiryRequestID();
    // Each of the first two answers is wrong in one respect: here the security is right but the
    // number is one too low, next the number is right but the security is another. The third
    // matches in both and is shown.
    emit store->signal_RspInquiryMaxOrderVolumeFinished(QStringLiteral("600000_1"), 700, 0, QString(), id - 1);
    EXPECT_TRUE(form().lineEdit_bs_maxvolume->text().isEmpty());
    emit store->signal_RspInquiryMaxOrderVolumeFinished(QStringLiteral("600036_1"), 700, 0, QString(), id);
    EXPECT_TRUE(form().lineEdit_bs_maxvolume->text().isEmpty());
    emit store->signal_RspInquiryMaxOrderVolumeFinished(QStringLiteral("600000_1"), 700, 0, QString(), id);
    EXPECT_EQ(form().lineEdit_bs_maxvolume->text(), QStringLiteral("700"));
    EXPECT_EQ(form().lineEdit_bs_maxvolume->toolTip(), QStringLiteral("正确"));

    // An error shows the counter's text in place of the maximum; as a tool
    // tip it is text, not markup.
    const QString error = QStringLiteral("<b>资金不足</b>");
    emit store->signal_RspInquiryMaxOrderVolumeFinished(QStringLiteral("600000_1"), 0, 31, error, id);
    EXPECT_EQ(form().lineEdit_bs_maxvolume->text(), error);
    // A tool tip may be read as rich text, so the test reads it the same way. Had the text been
    // put in unescaped, the parser would take <b> as markup and toPlainText would return the words
    // without the tags.
    QTextDocument tip;
    tip.setHtml(form().lineEdit_bs_maxvolume->toolTip());
    EXPECT_EQ(tip.toPlainText(), error);
}


// The maximum follows only a price the box takes: a text it cannot take sends
// no inquiry, clears the figure, and an answer to the inquiry for the price
// before it is not shown; "1,0" is neither 10 nor 1.
TEST_F(Orders, TheMaximumFollowsOnlyAPriceTheBoxTakes)
{
    quote600000();
    makePanel();
    select(QStringLiteral("600000_1"));
    PriceBox *box = form().doubleSpinBox_bs_price;
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->isEnabled(); }));   // it rests a moment after the choice
    box->selectAll();
    lantest::typeByKeys(box, QStringLiteral("9.98"));
    // Counted after the typing, since the texts passed through on the way to 9.98 can send
    // inquiries of their own.
    const int asked = store->recorder->inquiries.size();
    ASSERT_GT(asked, 0);
    // This number stays the latest one throughout the loop below, as nothing more is asked there.
    // The answer repeated in the loop therefore carries a valid number and the right security, and
    // is held back because of the text in the box alone.
    const int requestID = panel->inquiryRequestID();
    panel->slot_RspInquiryMaxOrderVolumeFinished(QStringLiteral("600000_1"), 1900, 0, QString(), requestID);
    EXPECT_EQ(form().lineEdit_bs_maxvolume->text(), QStringLiteral("1900"));
    for (const char *typed : {"1e3", "1,0", "9.985", "-1"}) {
        SCOPED_TRACE(typed);
        box->selectAll();
        // insert replaces the selected text in a single change. Typed key by key, "1e3" would pass
        // through "1", which the box could take, and the count of inquiries would no longer be
        // fixed.
        box->lineEdit()->insert(QString::fromLatin1(typed));
        EXPECT_EQ(form().lineEdit_bs_maxvolume->text(), QString()) << "no figure for a price not taken";
        EXPECT_EQ(store->recorder->inquiries.size(), asked) << "nothing asked for it";
        panel->slot_RspInquiryMaxOrderVolumeFinished(QStringLiteral("600000_1"), 1900, 0, QString(), requestID);
        EXPECT_EQ(form().lineEdit_bs_maxvolume->text(), QString()) << "nor for the price before it";
    }
    box->selectAll();
    // A price the box takes again brings back the inquiry at once, one for the whole insert, with
    // the new price in it.
    box->lineEdit()->insert(QStringLiteral("10.01"));
    ASSERT_EQ(store->recorder->inquiries.size(), asked + 1);
    EXPECT_DOUBLE_EQ(store->recorder->inquiries.last().LimitPrice, 10.01);
}

// The list of price types depends on the exchange, on the board flags of the security and on the
// business. Each row of the table names a business and a security and gives the full list
// expected, in order, so an extra, missing or moved entry fails.
TEST_F(Orders, PriceTypesFollowTheMarket)
{
    auto &star = addSecurity("688001", '1', QStringLiteral("华海电子"), 0.01, 200);
    star.isSHKCStock = true;
    auto &chinext = addSecurity("300001", '2', QStringLiteral("天泰医药"));
    chinext.isSZCYStock = true;
    addSecurity("000001", '2', QStringLiteral("江海银行"));
    addSecurity("830001", '4', QStringLiteral("长信材料"));
    auto &hk = addSecurity("00005", '1', QStringLiteral("华海机械(港)"), 0.01, 500);
    hk.isHKConnect = true;
    store->hkConnectKeys.insert(QStringLiteral("00005_1"));
    makePanel();
    struct Case
    {
        const char *business;
        const char *key;
        // Each entry is the shown text and the number stored with it. Number and position are not
        // the same: for 000001_2 the entry at index 2 is 本方最优 with number 3, because 五档剩余限价 is not
        // offered there. Code that sets the type by index must know which security is chosen.
        QStringList types;
    } cases[] = {
        {"买入", "600000_1", {"限价=0", "五档剩余撤销=1", "五档剩余限价=2", "本方最优=3", "对手方最优=4"}},
        {"买入", "688001_1", {"限价=0", "五档剩余撤销=1", "五档剩余限价=2", "本方最优=3", "对手方最优=4", "盘后定价=5"}},
        {"买入", "000001_2", {"限价=0", "五档剩余撤销=1", "本方最优=3", "对手方最优=4", "成交剩余撤销=6", "全成交或撤销=7"}},
        {"买入",
         "300001_2",
         {"限价=0", "五档剩余撤销=1", "本方最优=3", "对手方最优=4", "成交剩余撤销=6", "全成交或撤销=7", "盘后定价=5"}},
        {"买入", "830001_4", {"限价=0", "五档剩余撤销=1", "五档剩余限价=2", "本方最优=3", "对手方最优=4"}},
        {"[港]买入", "00005_1", {"增强限价单=9", "竞价限价单=8"}},
    };
    for (const Case &c : cases) {
        // The business is switched before the security is chosen, because a switch can itself
        // change the current security.
        business(QString::fromUtf8(c.business));
        select(QString::fromLatin1(c.key));
        EXPECT_EQ(priceTypes(), c.types) << c.key;
        // The lists differ in length and order, so an index kept from the security before could
        // point to another type. Each choice starts again at the first entry.
        EXPECT_EQ(form().comboBox_bs_ordertype->currentIndex(), 0) << c.key;
    }
}

// Rounding has two steps: down to the trading unit, then to 0 if the result is below the minimum
// of the chosen price type. The minimum is not used as a floor to round up to, since that could
// order more than the portion asked for.
TEST_F(Orders, VolumesRoundToTheUnitAndTheMinimumOfThePriceType)
{
    auto &s = store->securities[QStringLiteral("600000_1")];
    s.volumeLimit[0] = 100;    // limit orders
    s.volumeLimit[2] = 1000;   // market orders
    makePanel();
    select(QStringLiteral("600000_1"));
    // Half of 1200 is 600. As a limit order that clears the minimum of 100 and stays 600; as a
    // market order, below, it falls short of 1000 and becomes 0.
    form().lineEdit_bs_maxvolume->setText(QStringLiteral("1200"));
    form().comboBox_bs_ordertype->setCurrentIndex(0);   // 限价
    form().radioButton_bs_12->click();
    EXPECT_EQ(form().spinBox_bs_volume->value(), 600);
    form().comboBox_bs_ordertype->setCurrentIndex(3);   // 本方最优
    // The same portion is clicked again so that it is worked out anew for the price type now set.
    form().radioButton_bs_12->click();
    EXPECT_EQ(form().spinBox_bs_volume->value(), 0);
    // A third of 250 is 83, less than one unit of 100, so nothing is left after rounding down.
    form().lineEdit_bs_maxvolume->setText(QStringLiteral("250"));
    form().comboBox_bs_ordertype->setCurrentIndex(0);
    form().radioButton_bs_13->click();
    EXPECT_EQ(form().spinBox_bs_volume->value(), 0);
}

// Businesses that trade the same kind of security share one remembered code. 买入, 卖出 and 批量委托 form
// one group here and the Hong Kong businesses another, so a visit to one group leaves the code of
// the other in place.
TEST_F(Orders, SecuritiesAreRememberedPerGroupOfBusinesses)
{
    auto &hk = addSecurity("00005", '1', QStringLiteral("华海机械(港)"), 0.01, 500);
    hk.isHKConnect = true;
    makePanel();
    select(QStringLiteral("600000_1"));
    business(QStringLiteral("卖出"));
    EXPECT_EQ(panel->currentSecurityKey(), QStringLiteral("600000_1"));
    // The Hong Kong group has no code of its own yet, so the form is empty; 600000 must not be
    // carried over into it.
    business(QStringLiteral("[港]买入"));
    EXPECT_TRUE(panel->currentSecurityKey().isEmpty());
    select(QStringLiteral("00005_1"));
    business(QStringLiteral("批量委托"));
    EXPECT_EQ(panel->currentSecurityKey(), QStringLiteral("600000_1"));
    business(QStringLiteral("[港]整手卖出"));
    EXPECT_EQ(panel->currentSecurityKey(), QStringLiteral("00005_1"));
    // Passing through 逆回购 ends the memory: back in 买入 neither the key nor the text of the code box
    // is left.
    business(QStringLiteral("逆回购"));
    business(QStringLiteral("买入"));
    EXPECT_TRUE(panel->currentSecurityKey().isEmpty());
    EXPECT_TRUE(panel->completer()->text().isEmpty());

    // With the setting off even a switch inside one group, 买入 to 卖出, leaves the form empty. The
    // panel already exists at this point, so the setting has to be read at the switch and not just
    // when the panel is built.
    wm->RecoverSecIDAfterSwitch_Classic_Insert_SC = false;
    select(QStringLiteral("600000_1"));
    business(QStringLiteral("卖出"));
    EXPECT_TRUE(panel->currentSecurityKey().isEmpty());
}

TEST_F(Orders, TheChannelSwitchReloadsAHongKongSecurityUnderTheOtherExchange)
{
    // One Hong Kong code is listed twice, as 00005_1 and 00005_2, once for each channel. The
    // channel buttons swap the key between these two while the code stays the same.
    for (char ex : {'1', '2'}) {
        auto &hk = addSecurity("00005", ex, QStringLiteral("华海机械(港)"), 0.01, 500);
        hk.isHKConnect = true;
        store->hkConnectKeys.insert(QStringLiteral("00005_") + QLatin1Char(ex));
    }
    makePanel();
    business(QStringLiteral("[港]买入"));
    select(QStringLiteral("00005_1"));
    EXPECT_TRUE(form().radioButton_bs_HKtype_SH->isChecked());
    // The switch must end with the button matching the key: loading a security sets the channel
    // button itself, so the reload and the button act on each other and have to settle on the
    // exchange chosen.
    form().radioButton_bs_HKtype_SZ->setChecked(true);
    EXPECT_EQ(panel->currentSecurityKey(), QStringLiteral("00005_2"));
    EXPECT_TRUE(form().radioButton_bs_HKtype_SZ->isChecked());
    form().radioButton_bs_HKtype_SH->setChecked(true);
    EXPECT_EQ(panel->currentSecurityKey(), QStringLiteral("00005_1"));

    // Outside the Hong Kong businesses the channel means nothing, so a change of the button must
    // not reload 600000 under the other exchange.
    business(QStringLiteral("买入"));
    select(QStringLiteral("600000_1"));
    form().radioButton_bs_HKtype_SZ->setChecked(true);
    EXPECT_EQ(panel->currentSecurityKey(), QStringLiteral("600000_1"));
}

// ---------------------------------------------------------------- sending and answers

TEST_F(Orders, AnAcceptedOrderShowsItsExchangeOrderId)
{
    quote600000();
    makePanel();
    select(QStringLiteral("600000_1"));
    form().doubleSpinBox_bs_price->setValue(10.00);
    form().spinBox_bs_volume->setValue(200);
    form().pushButton_bs_orderinsert->click();
    ASSERT_EQ(sent().size(), 1);
    const MIRUKPL::InputOrderBody &o = sent().first().spot;
    // The order is read here as raw bytes at fixed offsets and not through its members. A member
    // moved inside the struct would move with the test if read by name; read this way, a change of
    // the layout that is sent makes the test fail.
    const auto *raw = reinterpret_cast<const unsigned char *>(&o);
    EXPECT_EQ(raw[4], '1');
    EXPECT_STREQ(reinterpret_cast<const char *>(raw + 5), "100001");
    EXPECT_STREQ(reinterpret_cast<const char *>(raw + 37), "A001000010");
    EXPECT_STREQ(reinterpret_cast<const char *>(raw + 48), "600000");
    EXPECT_EQ(raw[79], '0');
    double price = 0;
    // memcpy is used because reading a double or an int through a cast byte pointer breaks the
    // aliasing rules of the language. The price fills bytes 80 to 87 and the volume 88 to 91, so
    // the next byte checked, 92, follows them directly.
    std::memcpy(&price, raw + 80, sizeof price);
    EXPECT_DOUBLE_EQ(price, 10.00);
    int volume = 0;
    std::memcpy(&volume, raw + 88, sizeof volume);
    EXPECT_EQ(volume, 200);
    EXPECT_EQ(raw[92], '2');
    EXPECT_EQ(raw[95], '3');
    // Byte 100 carries the lot type, which stays 0 for an order outside the Hong Kong businesses.
    EXPECT_EQ(raw[100], 0);
    EXPECT_EQ(raw[132], '0');
    // Sending disables the order button against a second click. Tests that send twice from one
    // form therefore enable it by hand in between.
    EXPECT_FALSE(form().pushButton_bs_orderinsert->isEnabled());

    // An answer to another panel's request changes nothing.
    answer(999, 0, QString(), QStringLiteral("0000000099"));
    EXPECT_TRUE(infoTexts().isEmpty());
    // The keys of the answer ledger are the request numbers still waiting. Just one order went
    // out, so the first key is its number; the answer takes the entry out, and no answer is
    // expected afterwards.
    answer(panel->answers().keys().first(), 0, QString(), QStringLiteral("0000000001"));
    EXPECT_EQ(infoTexts(), QStringList({QStringLiteral("报单已发送，委托号：0000000001")}));
    EXPECT_EQ(panel->answersExpected(), 0);
    EXPECT_EQ(panel->currentSecurityKey(), QStringLiteral("600000_1"));   // not cleared by default
}

TEST_F(Orders, ARefusedOrderShowsTheCodeAndTheEscapedReason)
{
    quote600000();
    makePanel();
    select(QStringLiteral("600000_1"));
    form().doubleSpinBox_bs_price->setValue(10.00);
    form().spinBox_bs_volume->setValue(200);
    form().pushButton_bs_orderinsert->click();
    // A code other than 0 means refused, and the message then shows code and reason in place of an
    // order number.
    answer(panel->answers().keys().first(), 123, QStringLiteral("T"));
    EXPECT_EQ(infoTexts(), QStringList({QStringLiteral("报单已发送，错误原因：<br>[#123]T")}));
    // A refused order leaves the form as it was, so the user can correct it and send again.
    EXPECT_EQ(form().spinBox_bs_volume->value(), 200);

    seam.infos.clear();
    form().pushButton_bs_orderinsert->setEnabled(true);
    form().pushButton_bs_orderinsert->click();
    // The message is shown as rich text with a <br> of its own, so the counter's reason has to be
    // escaped: <i> must reach the user as characters, while the panel's line break still works as
    // one.
    answer(panel->answers().keys().first(), 5, QStringLiteral("<i>x</i>"));
    EXPECT_EQ(infoTexts(), QStringList({QStringLiteral("报单已发送，错误原因：<br>[#5]&lt;i&gt;x&lt;/i&gt;")}));
}

TEST_F(Orders, AnOrderTheStoreRefusesIsToldWithItsCode)
{
    quote600000();
    makePanel();
    select(QStringLiteral("600000_1"));
    form().doubleSpinBox_bs_price->setValue(10.00);
    form().spinBox_bs_volume->setValue(200);
    // The number is the index of the first order the store turns down, counted from 0. At 0 the
    // very first is refused; the batch tests set it higher to let some pieces through.
    store->recorder->refuseFromOrder = 0;
    form().pushButton_bs_orderinsert->click();
    // The failure is known from the return code at once, so it is told without an answer. Nothing
    // may stay in the ledger either, as no answer will come to take it out.
    EXPECT_EQ(infoTexts(), QStringList({QStringLiteral("报单发送失败（返回码 -1）")}));
    EXPECT_EQ(panel->answersExpected(), 0);
}

TEST_F(Orders, ClearAfterOrderEmptiesTheFormOnSuccess)
{
    quote600000();
    // The opposite of the default seen in the accepted-order test, where the security stays after
    // success. Here the answer with code 0 leaves neither a key nor a text in the code box.
    wm->ClearAfterOrder_ClassicInsert_SC = true;
    makePanel();
    select(QStringLiteral("600000_1"));
    form().doubleSpinBox_bs_price->setValue(10.00);
    form().spinBox_bs_volume->setValue(200);
    form().pushButton_bs_orderinsert->click();
    answer(panel->answers().keys().first(), 0, QString(), QStringLiteral("1"));
    EXPECT_TRUE(panel->currentSecurityKey().isEmpty());
    EXPECT_TRUE(panel->completer()->text().isEmpty());
}

TEST_F(Orders, ConfirmationListsTheOrder)
{
    quote600000();
    wm->isInsertOrderConfirm = true;
    makePanel();
    select(QStringLiteral("600000_1"));
    form().doubleSpinBox_bs_price->setValue(10.00);
    form().spinBox_bs_volume->setValue(200);
    // The question is answered with No, so the test can read its text and also see that a declined
    // order is not sent.
    seam.confirmAnswer = QMessageBox::No;
    form().pushButton_bs_orderinsert->click();
    ASSERT_EQ(seam.confirms.size(), 1);
    EXPECT_EQ(seam.confirms.first(), QStringLiteral("证券代码：600000<br>证券名称：沪海银行<br>买卖方向：买入<br>"
                                                    "报单类别：限价<br>委托价格：10<br>委托数量：200<br>"));
    EXPECT_TRUE(sent().isEmpty());
}

// The panel's Up and Down keys move along its fields as Tab does: the
// digits typed in the box reached replace its text ("500" in the volume box
// showing 100 offers 500, never 100500), in the confirmation and, with it
// off, in the order sent at once.
TEST_F(Orders, DigitsTypedAfterThePanelsUpAndDownKeysReplaceTheBoxsText)
{
    // Both ways of sending are tried, because the typed values have to be right in the question as
    // well as in the order itself.
    for (const bool confirm : {true, false}) {
        SCOPED_TRACE(confirm ? "confirmed" : "sent at once");
        wm->isInsertOrderConfirm = confirm;
        seam.confirmAnswer = QMessageBox::No;
        seam.confirms.clear();
        ASSERT_TRUE(openOn600000());
        PriceBox *price = form().doubleSpinBox_bs_price;
        PriceBox *volume = form().spinBox_bs_volume;
        QComboBox *priceType = form().comboBox_bs_ordertype;
        volume->setValue(100);   // as the desk fills it
        ASSERT_TRUE(lantest::retypeByClick(price, QStringLiteral("10.05")));
        // Each step is a key, the field it must reach and the digits then typed there. Later
        // entries win: the price goes from 10.05 to 10.03 to 10.02 and the volume from 500 to 400
        // to 500, so 10.02 and 500 are what must come out below.
        lantest::expectFocusWalk({
            {Qt::Key_Down, volume, "500"},
            {Qt::Key_Up, price, "10.03"},
            {Qt::Key_Up, priceType, ""},
            {Qt::Key_Up, panel->completer(), ""},
            {Qt::Key_Down, priceType, ""},
            {Qt::Key_Down, price, "10.02"},
            {Qt::Key_Down, volume, "400"},
            {Qt::Key_Down, panel->completer(), ""},   // round to the first
            {Qt::Key_Up, volume, "500"},
        });
        form().pushButton_bs_orderinsert->click();
        if (confirm) {
            ASSERT_EQ(seam.confirms.size(), 1);
            EXPECT_TRUE(seam.confirms.first().contains(QStringLiteral("委托价格：10.02<br>委托数量：500<br>")))
                << seam.confirms.first().toStdString();
            EXPECT_TRUE(sent().isEmpty());
        } else {
            ASSERT_EQ(sent().size(), 1);
            EXPECT_EQ(sent().first().spot.VolumeTotalOriginal, 500);
            EXPECT_DOUBLE_EQ(sent().first().spot.LimitPrice, 10.02);
        }
        host.hide();
    }
}

// The confirmation names the price sent, every digit of it, where six
// significant digits would name another (12345.7 for 12345.67, 123.457 for
// 123.4567); a price exact in fewer digits reads as it did ("8.7", "10").
TEST_F(Orders, TheConfirmationNamesThePriceSent)
{
    wm->isInsertOrderConfirm = true;
    seam.confirmAnswer = QMessageBox::No;
    const struct
    {
        const char *id;
        double tick;
        int decimals;
        double price;
        const char *named;
    } cases[] = {
        {"600100", 0.01, 2, 12345.67, "12345.67"},
        {"510100", 0.001, 3, 1234.567, "1234.567"},
        {"510200", 0.0001, 4, 123.4567, "123.4567"},
        {"510300", 0.0001, 4, 12.3456, "12.3456"},
        {"600300", 0.01, 2, 8.70, "8.7"},
        {"600400", 0.01, 2, 10.00, "10"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.named);
        addSecurity(c.id, '1', QStringLiteral("测试证券"), c.tick);
        const QString key = QString::fromLatin1(c.id) + QStringLiteral("_1");
        // The number of decimals is kept by the store under the security's key, so it is entered
        // before the panel chooses that security.
        store->digits.insert(key, c.decimals);
        makePanel();
        select(key);
        ASSERT_TRUE(QTest::qWaitFor([&] { return form().doubleSpinBox_bs_price->isEnabled(); }));
        form().doubleSpinBox_bs_price->setValue(c.price);
        form().spinBox_bs_volume->setValue(100);
        seam.confirms.clear();
        form().pushButton_bs_orderinsert->click();
        // The line breaks on both sides are part of the search, so the whole number has to match:
        // 123.4567 is not found in a text naming 123.45670. value(0) gives an empty text if no
        // question came, so the check fails cleanly instead of reading past the list.
        EXPECT_TRUE(seam.confirms.value(0).contains(QStringLiteral("<br>委托价格：%1<br>").arg(QLatin1String(c.named))))
            << seam.confirms.value(0).toStdString();
        EXPECT_TRUE(sent().isEmpty());
    }
}

TEST_F(Orders, APriceTheBoxCannotTakeOrBeyondTheLimitsIsRefusedAsTypedBeforeTheConfirmation)
{
    // 600000 trades between 8.91 and 10.89 today.
    quote600000();
    wm->isInsertOrderConfirm = true;
    makePanel();
    select(QStringLiteral("600000_1"));
    form().spinBox_bs_volume->setValue(100);
    PriceBox *box = form().doubleSpinBox_bs_price;
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->isEnabled(); }));   // it rests a moment after the choice
    struct Case
    {
        // Two kinds of refusal are told apart. A text the box cannot take, such as 10.999 with two
        // decimals allowed, is quoted as typed. A price it takes but that lies outside the day's
        // range is named as a number with two decimals, so 8.9 reads 8.90. The limit itself,
        // 10.89, still passes.
        int priceType;   // index: 0 限价, 1 五档剩余撤销
        const char *typed;
        QString refusal;   // empty: on to the confirmation
    } cases[] = {
        {0, "1e308", QStringLiteral("委托价格“1e308”无效，请重新输入！")},
        {0, "10.999", QStringLiteral("委托价格“10.999”无效，请重新输入！")},
        {0, "1308", QStringLiteral("委托价格1308.00超出当日涨跌停价格范围（跌停8.91，涨停10.89），请重新输入！")},
        {0, "8.9", QStringLiteral("委托价格8.90超出当日涨跌停价格范围（跌停8.91，涨停10.89），请重新输入！")},
        {0, "10.89", QString()},
        {1, "10.90", QString()},   // a market price type is not held to the limits
    };
    seam.confirmAnswer = QMessageBox::No;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        seam.infos.clear();
        seam.confirms.clear();
        form().comboBox_bs_ordertype->setCurrentIndex(c.priceType);
        box->selectAll();
        lantest::typeByKeys(box, QString::fromLatin1(c.typed));
        form().pushButton_bs_orderinsert->click();
        // Refusal and confirmation exclude each other: either one message and no question, or no
        // message and one question.
        EXPECT_EQ(infoTexts(), c.refusal.isEmpty() ? QStringList() : QStringList{c.refusal});
        EXPECT_EQ(seam.confirms.size(), c.refusal.isEmpty() ? 1 : 0);
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(box->text(), QString::fromLatin1(c.typed)) << "the box keeps what was typed";
        }
    }
    EXPECT_TRUE(sent().isEmpty());
}

// Every text of the table as the price, in every locale: one the box takes
// and within the day's limits goes on to the confirmation, any other text is
// refused as typed before it, and the maximum shows nothing for it.
TEST_F(Orders, ATypedPriceIsConfirmedAsShownOrRefusedAsTypedInEveryLocale)
{
    quote600000();
    wm->isInsertOrderConfirm = true;
    seam.confirmAnswer = QMessageBox::No;
    for (const char *name : lantest::kLocales) {
        SCOPED_TRACE(name);
        // The locale is set before the panel is made, so that its boxes are built under it, and it
        // ends with this round of the loop.
        lantest::LocaleScope scope(name);
        makePanel();
        select(QStringLiteral("600000_1"));
        form().spinBox_bs_volume->setValue(100);
        PriceBox *box = form().doubleSpinBox_bs_price;
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->isEnabled(); }));
        for (const lantest::TypedNumber &c : lantest::kTypedNumbers) {
            SCOPED_TRACE(c.typed);
            const QString typed = QString::fromUtf8(c.typed);
            const bool taken = lantest::takes(c, 0, box->maximum());
            // The small margin keeps a price equal to a limit inside the range, as 8.91 and 10.89
            // have no exact binary form.
            const bool within = taken && c.value >= 8.91 - 1e-9 && c.value <= 10.89 + 1e-9;
            seam.infos.clear();
            seam.confirms.clear();
            // Through the panel's key handling where a key types the text.
            lantest::enterText(box, typed);
            if (!taken) {
                EXPECT_EQ(form().lineEdit_bs_maxvolume->text(), QString());
            }
            form().pushButton_bs_orderinsert->click();
            // Three outcomes are possible: taken and within the limits asks the question, not
            // taken is refused with the typed text, and taken but outside the limits is refused
            // without the quotation marks that surround a typed text.
            EXPECT_EQ(seam.confirms.size(), within ? 1 : 0);
            if (within)
                EXPECT_TRUE(seam.confirms.value(0).contains(QString::number(c.value)))
                    << seam.confirms.value(0).toStdString();
            else if (!taken)
                EXPECT_EQ(infoTexts(), QStringList{lantest::refusalOf(c, QStringLiteral("委托价格"), 0, box->maximum())});
            else
                EXPECT_FALSE(infoTexts().value(0).contains(QStringLiteral("“")));
            // Neither the refusal nor the question may rewrite the box; the user finds the text
            // just as it was entered, whatever the locale.
            EXPECT_EQ(box->text(), typed);
        }
    }
    EXPECT_TRUE(sent().isEmpty());
}

// Each click runs into the next check, because the step before it mended just the last complaint:
// first no security, then no price, then no volume, and at last no shareholder account for the
// exchange of 830001. A change in the order of the checks changes the list of messages.
TEST_F(Orders, ChecksRefuseInTheirOrder)
{
    makePanel();
    form().pushButton_bs_orderinsert->click();
    select(QStringLiteral("600000_1"));
    form().pushButton_bs_orderinsert->click();
    form().doubleSpinBox_bs_price->setValue(10);
    form().pushButton_bs_orderinsert->click();
    addSecurity("830001", '4', QStringLiteral("长信材料"));
    select(QStringLiteral("830001_4"));
    form().doubleSpinBox_bs_price->setValue(10);
    form().spinBox_bs_volume->setValue(100);
    form().pushButton_bs_orderinsert->click();
    EXPECT_EQ(infoTexts(), QStringList({QStringLiteral("当前证券代码无效，请重新输入！"),
                                        QStringLiteral("委托价格无效，请重新输入！"),
                                        QStringLiteral("委托数量无效，请重新输入！"),
                                        QStringLiteral("下单失败，股东账户不存在：北京")}));
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(Orders, ACodeTypedOverTheSecurityLeavesNoneAndTheOrderButtonRefuses)
{
    quote600000();
    makePanel();
    for (const char *name : {"买入", "卖出", "批量委托"}) {
        SCOPED_TRACE(name);
        business(QString::fromUtf8(name));
        // The code is put into the box as well as chosen, so that there is a text for the new
        // digits to replace.
        panel->completer()->setText(QStringLiteral("600000"));
        select(QStringLiteral("600000_1"));
        ASSERT_EQ(panel->currentSecurityKey(), QStringLiteral("600000_1"));
        // A figure is placed here so that its removal can be seen; an empty box would pass the
        // check below without anything having been cleared.
        form().lineEdit_bs_maxvolume->setText(QStringLiteral("1000"));

        // 999999 typed over it: its name, quotes, figures and subscription go.
        panel->completer()->selectAll();
        // Real key events are used, since the point is what the panel does when a user edits the
        // code, not when a program sets it.
        QTest::keyClicks(panel->completer(), QStringLiteral("999999"));
        EXPECT_EQ(panel->completer()->text(), QStringLiteral("999999"));
        EXPECT_TRUE(panel->currentSecurityKey().isEmpty());
        EXPECT_TRUE(panel->currentMDKey().isEmpty());
        EXPECT_TRUE(form().label_bs_securityname->text().isEmpty());
        EXPECT_TRUE(form().label_md_title_securityid->text().isEmpty());
        EXPECT_TRUE(form().lineEdit_bs_maxvolume->text().isEmpty());
        EXPECT_TRUE(last(1).isEmpty());
        // The level-one quotes are held by count. The old key must come back to 0 holders when the
        // security is dropped, or the store would go on serving quotes nobody shows.
        EXPECT_EQ(store->lev1Holders(QStringLiteral("600000_1")), 0);

        seam.infos.clear();
        // Price, total and single volume are all filled in, so the missing security is the one
        // reason left to refuse, in the batch business too.
        form().doubleSpinBox_bs_price->setValue(10.00);
        form().spinBox_bs_volume->setValue(200);
        form().spinBox_bs_singlevolume->setValue(100);
        form().pushButton_bs_orderinsert->click();
        EXPECT_EQ(infoTexts(), QStringList{QStringLiteral("当前证券代码无效，请重新输入！")});
        EXPECT_TRUE(sent().isEmpty());
    }
}

TEST_F(Orders, MonitorOnlyModeSendsNothing)
{
    quote600000();
    // In this mode the click still gives one message, so the user learns why nothing was sent.
    wm->isDisableTrade = true;
    makePanel();
    select(QStringLiteral("600000_1"));
    form().doubleSpinBox_bs_price->setValue(10.00);
    form().spinBox_bs_volume->setValue(200);
    form().pushButton_bs_orderinsert->click();
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(infoTexts().size(), 1);
}

// ---------------------------------------------------------------- batches

class Batch : public DealFixture
{
protected:
    // The order of the steps matters: the business decides which security is restored, and
    // choosing a security can reset price and volume, so the figures are entered last.
    void prepare(int total, int single)
    {
        quote600000();
        makePanel();
        business(QStringLiteral("批量委托"));
        select(QStringLiteral("600000_1"));
        form().doubleSpinBox_bs_price->setValue(10.00);
        form().spinBox_bs_volume->setValue(total);
        form().spinBox_bs_singlevolume->setValue(single);
    }
    QList<int> pending() const
    {
        // The request numbers are sorted, so a test can pick out the answers in a fixed order
        // whatever order the ledger lists them in.
        QList<int> ids = panel->answers().keys();
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

TEST_F(Batch, SplitsIntoPiecesAndSummarisesAfterTheLastAnswer)
{
    prepare(1000, 300);
    EXPECT_EQ(form().pushButton_bs_orderinsert->text(), QStringLiteral("批量买入"));
    form().pushButton_bs_orderinsert->click();
    // 1000 in pieces of 300 gives three full ones and a last one of 100, and each piece expects an
    // answer of its own.
    EXPECT_EQ(store->recorder->volumes(), QVector<int>({300, 300, 300, 100}));
    EXPECT_EQ(panel->answersExpected(), 4);
    const QList<int> ids = pending();
    answer(ids.at(0), 0);
    // A failure in the middle must not bring the summary early. It waits until the last answer is
    // in, then counts 4 sent and 3 successful and adds the reason of the failed one.
    answer(ids.at(1), 77, QStringLiteral("资金不足"));
    answer(ids.at(2), 0);
    EXPECT_TRUE(infoTexts().isEmpty());
    answer(ids.at(3), 0);
    EXPECT_EQ(infoTexts(), QStringList({QStringLiteral("您的批量委托操作完成<br>发送笔数：4<br>成功笔数：3<br>"
                                                       "错误信息：资金不足")}));
}

TEST_F(Batch, TheLimitCountsOrdersNotQuotients)
{
    // A security traded in units of 10.
    auto &s = store->securities[QStringLiteral("600000_1")];
    // Unit and minimums are lowered to 10 before the security is chosen, so that small pieces are
    // allowed and the limit of 100 orders can be reached with a small total.
    s.quantityDivisor = 10;
    s.volumeLimit[0] = s.volumeLimit[2] = s.volumeLimit[4] = 10;
    prepare(1000, 10);
    form().pushButton_bs_orderinsert->click();
    EXPECT_EQ(sent().size(), 100);
    store->recorder->orders.clear();
    // 1005 divided by 10 gives 100 with 5 left over, and the rest would need an order of its own.
    // That makes 101, so the batch is refused; the whole quotient alone would still have let it
    // pass.
    form().spinBox_bs_volume->setValue(1005);
    form().pushButton_bs_orderinsert->setEnabled(true);
    form().pushButton_bs_orderinsert->click();
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_TRUE(infoTexts().contains(QStringLiteral("最多拆单笔数限制为100笔，请重新输入！")));
    form().spinBox_bs_volume->setValue(1010);
    form().pushButton_bs_orderinsert->click();
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(Batch, SingleVolumeChecksUseTheVolumeRuleOfThePriceType)
{
    prepare(1000, 500);
    // The security is changed after prepare has already chosen it, so it is chosen again below for
    // the panel to see the new flag and minimums, and price and volumes are entered again after
    // that.
    auto &s = store->securities[QStringLiteral("600000_1")];
    s.isSHKCStock = true;      // offers 盘后定价 (5)
    s.volumeLimit[0] = 100;    // limit orders
    s.volumeLimit[2] = 1000;   // market orders
    select(QStringLiteral("600000_1"));
    form().doubleSpinBox_bs_price->setValue(10.00);
    form().spinBox_bs_volume->setValue(1000);
    form().spinBox_bs_singlevolume->setValue(500);
    // Makes sure that index 5 really is the type with number 5 before the test sets it by index;
    // without the board flag the list would end earlier.
    ASSERT_EQ(form().comboBox_bs_ordertype->itemData(5).toInt(), 5);
    form().comboBox_bs_ordertype->setCurrentIndex(5);   // 盘后定价 takes the limit-order minimum
    form().pushButton_bs_orderinsert->click();
    // A single volume of 500 clears the minimum of 100 that applies here, so 1000 goes out as two
    // orders. Under the market-order minimum of 1000 the same 500 is too small.
    EXPECT_EQ(sent().size(), 2);
    store->recorder->orders.clear();
    form().pushButton_bs_orderinsert->setEnabled(true);
    form().comboBox_bs_ordertype->setCurrentIndex(3);   // 本方最优 the market-order minimum
    form().pushButton_bs_orderinsert->click();
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_TRUE(infoTexts().contains(QStringLiteral("单笔数量不能小于最小交易量，请重新输入！")));
    form().spinBox_bs_singlevolume->setValue(1000);   // the whole total: one order whatever its size
    // The button needs no help this time: a refusal leaves it enabled, unlike a batch that was
    // sent.
    form().pushButton_bs_orderinsert->click();
    EXPECT_EQ(sent().size(), 1);
}

TEST_F(Batch, ARefusedPieceIsCountedInTheSummary)
{
    prepare(900, 300);
    // Pieces 0 and 1 are accepted and piece 2 is turned down. It gets no answer, so just two are
    // awaited, yet the summary counts it among the 3 sent and shows its return code as the error.
    store->recorder->refuseFromOrder = 2;
    form().pushButton_bs_orderinsert->click();
    EXPECT_EQ(sent().size(), 2);
    EXPECT_EQ(panel->answersExpected(), 2);
    const QList<int> ids = pending();
    answer(ids.at(0), 0);
    answer(ids.at(1), 0);
    EXPECT_EQ(infoTexts(), QStringList({QStringLiteral("您的批量委托操作完成<br>发送笔数：3<br>成功笔数：2<br>"
                                                       "错误信息：报单发送失败（返回码 -1）")}));
}

TEST_F(Batch, ASummaryDueWhenTheLastPiecesAreRefusedComesAfterTheLoop)
{
    prepare(10000, 100);   // 100 pieces: events pass after the 51st
    store->recorder->refuseFromOrder = 51;
    // The 51 accepted pieces are answered while the loop lets events
    // through; every later piece is refused, so no answer follows.
    int answeredInLoop = 0;
    // A zero timer fires the first time events are handled, which happens inside the sending loop.
    // There it answers the 51 pieces accepted so far; the 49 that follow are refused.
    QTimer::singleShot(0, panel.get(), [&] {
        // keys() returns a list of its own, so an answer may take its entry out of the ledger
        // while the loop goes on.
        for (int id : panel->answers().keys()) {
            answer(id, 0);
            ++answeredInLoop;
        }
    });
    form().pushButton_bs_orderinsert->click();
    EXPECT_EQ(answeredInLoop, 51);
    // After the 51st answer the ledger is empty although pieces are still to be sent, so an empty
    // ledger alone must not trigger the summary. It may come just once, after the loop, with all
    // 100 pieces counted.
    EXPECT_EQ(infoTexts(), QStringList({QStringLiteral("您的批量委托操作完成<br>发送笔数：100<br>成功笔数：51<br>"
                                                       "错误信息：报单发送失败（返回码 -1）")}));
}

TEST_F(Batch, TheFormIsLockedWhileTheLoopLetsEventsThrough)
{
    addSecurity("600036", '1', QStringLiteral("金联传媒"));
    prepare(6000, 100);   // 60 pieces: events pass once, after the 51st
    bool sendingSeen = false, formLocked = false;
    // Runs in the middle of the batch and notes the state there; the checks come after the click
    // has returned, when the loop is over.
    QTimer::singleShot(0, panel.get(), [&] {
        sendingSeen = panel->isSending();
        formLocked = !form().widget_bs_outline->isEnabled();
        // What a user does meanwhile changes nothing of the batch.
        panel->slot_MyCompleterEdit_TextCompleted(QStringLiteral("600036_1"));
        form().pushButton_bs_orderinsert->click();
    });
    form().pushButton_bs_orderinsert->click();
    EXPECT_TRUE(sendingSeen);
    EXPECT_TRUE(formLocked);
    ASSERT_EQ(sent().size(), 60);
    // The choice of 600036 made during the loop must not reach the pieces sent after it.
    for (const auto &o : sent())
        EXPECT_STREQ(o.spot.SecurityID, "600000");
    EXPECT_TRUE(form().widget_bs_outline->isEnabled());
    // The form opens again after the loop, but the order button stays disabled, as after a single
    // order.
    EXPECT_FALSE(form().pushButton_bs_orderinsert->isEnabled());
    EXPECT_EQ(panel->currentSecurityKey(), QStringLiteral("600000_1"));
}

TEST_F(Orders, HongKongOrdersCarryTheirLotType)
{
    auto &hk = addSecurity("00005", '1', QStringLiteral("华海机械(港)"), 0.01, 500);
    hk.isHKConnect = true;
    store->hkConnectKeys.insert(QStringLiteral("00005_1"));
    makePanel();
    struct Case
    {
        const char *business;
        char lot;
        char direction;
    } cases[] = {{"[港]买入", '1', '0'}, {"[港]整手卖出", '1', '1'}, {"[港]碎股卖出", '0', '1'}, {"买入", 0, '0'}};
    // One panel goes through all the cases. A lot type of 0 marks the case outside Hong Kong and
    // also picks the security to use. Both sell businesses have direction '1' and differ just in
    // the lot type, '1' for whole lots and '0' for odd ones.
    for (const Case &c : cases) {
        business(QString::fromUtf8(c.business));
        select(QString::fromUtf8(c.lot ? "00005_1" : "600000_1"));
        form().doubleSpinBox_bs_price->setValue(10.00);
        form().spinBox_bs_volume->setValue(500);
        form().pushButton_bs_orderinsert->setEnabled(true);
        form().pushButton_bs_orderinsert->click();
        ASSERT_FALSE(sent().isEmpty()) << c.business;
        const auto *raw = reinterpret_cast<const unsigned char *>(&sent().last().spot);
        EXPECT_EQ(raw[100], c.lot) << c.business;
        EXPECT_EQ(raw[79], c.direction) << c.business;
        const auto &q = store->recorder->inquiries;
        // For a sale the inquiry has to carry the same lot type as the order, or the maximum shown
        // would be for the other kind of lot.
        if (!q.isEmpty() && c.direction == '1') {
            EXPECT_EQ(q.last().LotType, c.lot) << c.business;
        }
    }
}

TEST_F(Orders, RightsOrdersTakeTheRecordsPriceAndDirection)
{
    // The rights issue has a code of its own, 700001, while codeText names the security it belongs
    // to. The form works with the first and the quotes with the second.
    MySecurityInfo rights = entrytest::spotSecurity("700001", '1', 0.001, 1);
    rights.fromRightsIssue = true;
    rights.referenceValue = 7.0;
    rights.codeText = QStringLiteral("600000");
    rights.name = QStringLiteral("沪海配股");
    store->rationals.insert(QStringLiteral("700001_1"), rights);
    quote600000();
    store->addPosition(QStringLiteral("700001_1"), 300);
    makePanel();
    business(QStringLiteral("配股配债"));
    ASSERT_EQ(panel->tabBar()->count(), 3);
    EXPECT_EQ(panel->shownTableID(), QStringLiteral("THStockCIRationalInfo"));
    select(QStringLiteral("700001_1"));
    EXPECT_EQ(panel->currentMDKey(), QStringLiteral("600000_1"));   // the ladder shows the underlying
    EXPECT_EQ(form().lineEdit_bs_rationprice->text(), QStringLiteral("7.000"));
    // The 300 held of the rights is the most that can be taken up, and it shows without any answer
    // to an inquiry.
    EXPECT_EQ(form().lineEdit_bs_maxvolume->text(), QStringLiteral("300"));
    // A price of 99 is put in the ordinary price box to show that it is not used: the order
    // carries the 7.0 of the record.
    form().doubleSpinBox_bs_price->setValue(99);
    form().spinBox_bs_volume->setValue(100);
    form().pushButton_bs_orderinsert->click();
    ASSERT_EQ(sent().size(), 1);
    EXPECT_EQ(sent().first().spot.Direction, 'f');
    EXPECT_DOUBLE_EQ(sent().first().spot.LimitPrice, 7.0);

    business(QStringLiteral("债券转股"));
    // The direction set for the rights business must not stay on the button, or an order of the
    // next business could go out with it.
    EXPECT_EQ(form().pushButton_bs_orderinsert->property("direction").toString(), QString());
    EXPECT_EQ(panel->tabBar()->count(), 2);
}

TEST_F(Orders, NavigationOpensTheRightsIssueOfASecurity)
{
    MySecurityInfo rights = entrytest::spotSecurity("700001", '1', 0.001, 1);
    rights.fromRightsIssue = true;
    rights.codeText = QStringLiteral("600000");
    store->rationals.insert(QStringLiteral("700001_1"), rights);
    makePanel();
    // The signal comes from the store, and the panel has to do both steps itself: switch to the
    // business, then choose the security named by the key.
    emit store->signalNavigateToCIWidRation(QStringLiteral("700001_1"));
    EXPECT_EQ(panel->currentBusiness(), QStringLiteral("配股配债"));
    EXPECT_EQ(panel->currentSecurityKey(), QStringLiteral("700001_1"));
    emit store->signalNavigateToCIWidRepo();
    EXPECT_EQ(panel->currentBusiness(), QStringLiteral("逆回购"));
    EXPECT_EQ(form().pushButton_bs_orderinsert->text(), QStringLiteral("逆回购"));
}

// ---------------------------------------------------------------- tables

TEST_F(Orders, PositionRowsSelectTheirSecurityAndSurviveTheStoreFreeingItsRecords)
{
    quote600000();
    store->addPosition(QStringLiteral("600000_1"), 800);
    store->addPosition(QStringLiteral("600036_1"), 300);
    makePanel();
    emit store->signal_updatePosition();
    MySFProxyModel *proxy = panel->tableProxy();
    ASSERT_EQ(proxy->rowCount(), 2);
    // The last column holds the security key, which identifies a row whatever the sort order; the
    // row is looked up by it and not by a fixed number.
    const int last = proxy->columnCount() - 1;
    int row = 0;
    while (proxy->index(row, last).data().toString() != QStringLiteral("600036_1"))
        ++row;
    form().tableView_bs_allinone->setCurrentIndex(proxy->index(row, 0));
    // Setting the current index does not emit clicked, so the signal a mouse click would send is
    // given by hand.
    emit form().tableView_bs_allinone->clicked(proxy->index(row, 0));
    EXPECT_EQ(panel->currentSecurityKey(), QStringLiteral("600036_1"));

    // The store lets its records go (a new query, a new day): the rows the
    // view holds are the panel's own.
    store->stockPositions.clear();
    // Every cell is read after the store has dropped its records. Rows that merely pointed to
    // those records would be reading freed memory here.
    for (int r = 0; r < proxy->rowCount(); ++r)
        for (int c = 0; c < proxy->columnCount(); ++c)
            proxy->index(r, c).data();
    store->addPosition(QStringLiteral("600036_1"), 300);
    store->addPosition(QStringLiteral("601000_1"), 100);
    // The refill replaces the rows, and 600000 is gone, so the row of 600036 may have another
    // number now. The selection has to follow the key, not the old position.
    emit store->signal_updatePosition();
    ASSERT_EQ(proxy->rowCount(), 2);
    // The row with the same key stays selected after the refill.
    EXPECT_EQ(proxy->index(form().tableView_bs_allinone->currentIndex().row(), last).data().toString(),
              QStringLiteral("600036_1"));
}

TEST_F(Orders, ACancellableOrderIsCancelledByADoubleClickAfterTheQuestion)
{
    store->addOrder("0000000007", "600000", '1', '0', '3');
    store->addOrder("0000000008", "600000", '1', '1', '6');
    store->addRevocable(QStringLiteral("600000_1"), QStringLiteral("10.0000"), "0000000007", 100, true);
    store->addRevocable(QStringLiteral("600000_1"), QStringLiteral("10.1000"), "0000000008", 100, false);
    wm->isCancelOrderConfirm = true;
    makePanel();
    // Called directly with the tab's index, as a click on the second tab would do, to show the
    // orders that can be revoked.
    panel->slot_tabbar_switch_tabBarClicked(1);
    EXPECT_EQ(panel->shownTableID(), QStringLiteral("THStockCITodayRevocableOrder"));
    MySFProxyModel *proxy = panel->tableProxy();
    ASSERT_EQ(proxy->rowCount(), 2);
    const int last = proxy->columnCount() - 1;
    // Both rows get a double click, so the test does not depend on which order comes first. The
    // row marked as no longer cancellable must stay without effect.
    for (int r = 0; r < proxy->rowCount(); ++r)
        emit form().tableView_bs_allinone->doubleClicked(proxy->index(r, 0));
    // The cancelled order asks nothing and sends nothing.
    ASSERT_EQ(seam.confirms.size(), 1);
    EXPECT_EQ(seam.confirms.first(), QStringLiteral("证券代码：600000<br>证券名称：沪海银行<br>委托方向：买入<br>"
                                                    "委托号：0000000007<br>是否确认撤单？"));
    EXPECT_EQ(store->recorder->cancelledSysIDs, QStringList({QStringLiteral("0000000007")}));
    Q_UNUSED(last)
}

TEST_F(Orders, ExportGoesThroughTheShellAndNeutralisesFormulas)
{
    store->addPosition(QStringLiteral("600000_1"), 800);
    // A cell that begins with an equals sign would be run as a formula when a spreadsheet opens
    // the file. In the export the name must not follow its comma directly with that sign.
    store->names[QStringLiteral("600000_1")] = QStringLiteral("=HYPERLINK(1)");
    makePanel();
    emit store->signal_updatePosition();
    // Stands in for the user's choice in the save dialog and points to a file of this test.
    seam.saveFileAnswer = path(QStringLiteral("out.csv"));
    panel->tableExportAction()->trigger();
    const QString text = QString::fromUtf8(readFile(QStringLiteral("out.csv")));
    EXPECT_TRUE(seam.proposedPath.contains(QStringLiteral("持仓明细")));
    EXPECT_FALSE(text.contains(QStringLiteral(",=HYPERLINK")));
    EXPECT_FALSE(text.contains(QStringLiteral("600000_1")));   // the hidden key column stays out
}

TEST_F(Orders, ANewTradingDayRefillsTheShownTable)
{
    store->addPosition(QStringLiteral("600000_1"), 800);
    makePanel();
    EXPECT_EQ(panel->tableProxy()->rowCount(), 1);
    store->stockPositions.clear();
    // The store is already empty at the first call, yet the row stays: with true the panel does
    // not refill. It does so with false, so a refill is tied to that second call and not to the
    // mere loss of data.
    store->announceTDdatacleared(true);
    EXPECT_EQ(panel->tableProxy()->rowCount(), 1);
    store->announceTDdatacleared(false);
    EXPECT_EQ(panel->tableProxy()->rowCount(), 0);
}

} // namespace
} // namespace dealtest
