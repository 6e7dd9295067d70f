// The batch collateral transfer panel on a credit store whose trader sends
// to a recording platform object: rows, check marks, the gate and the
// confirmation, per-row outcomes and the summary.
#include "credit_test_support.h"
#include "windowmanager_fixture.h"

#include "BuySellBatchWid.h"

#include "account/UserDataManager.h"
#include "table/MyHeaderViewWithCheckbox.h"
#include "table/MySFProxyModel.h"
#include "table/MyStandardTableModel.h"

#include <QComboBox>
#include <QPushButton>

using namespace LOZ_SC_Space;

namespace {

class BatchPanel : public lantest::WindowManagerTest
{
protected:
    credittest::TestCreditStore *store = nullptr;
    std::unique_ptr<BuySellBatchWid> panel;

    void SetUp() override
    {
        WindowManagerTest::SetUp();
        wm->isInsertOrderConfirm = false;
        UserDataManager::registerStoreMaker(ApiType_Credit, [] { return new credittest::TestCreditStore(); });
        const int id = UserDataManager::instance()->createStoreOfKind(ApiType_Credit);
        store = static_cast<credittest::TestCreditStore *>(UserDataManager::instance()->getUserData(id));
        ASSERT_NE(store, nullptr);
        // No shareholder for Shenzhen: its transfers are refused before they leave.
        store->getmpDefaultShareholder().insert('1', QStringLiteral("A002000012"));
        hold("600036", '1', 3000);
        hold("600001", '1', 1500);
        hold("000091", '2', 800);
        hold("600050", '1', 0);   // nothing to move: no row
    }
    void TearDown() override
    {
        panel.reset();
        UserDataManager::deleteInstance();
        WindowManagerTest::TearDown();
    }
    void hold(const char *id, char exchange, int volume)
    {
        auto *p = new MIRUCREDITAPI::CMIRUMkplRspInquiryStockPositionField;
        std::memset(p, 0, sizeof *p);
        qstrncpy(p->SecurityID, id, sizeof p->SecurityID);
        p->ExchangeID = exchange;
        qstrncpy(p->ShareholderID, "A002000012", sizeof p->ShareholderID);
        p->AvailablePosition = p->CurrentPosition = p->HistoryPos = volume;
        store->getCreditStockPosition().insert(Util::GetSecurityKey(id, exchange), p);
    }
    void open()
    {
        panel.reset(new BuySellBatchWid(store->getUserDataID(), 'A', nullptr));
    }
    MyStandardTableModel *model() const { return panel->sourceModel(); }
    int row(const QString &key) const
    {
        for (size_t r = 0; r < panel->rowRecords().size(); ++r)
            if (panel->rowRecords()[r]->securityKey == key)
                return int(r);
        return -1;
    }
    void check(const QString &key, bool on)
    {
        model()->setData(model()->index(row(key), 0), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        QMetaObject::invokeMethod(panel.get(), "slot_TableCheckBox_CheckStateChanged");
    }
    int headerState() const { return model()->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(); }
    QVector<int> sentIDs() const
    {
        QVector<int> ids;
        for (const auto &c : store->fake.calls)
            if (c.name == "ReqCreditTransfer")
                ids.append(c.requestID);
        return ids;
    }
    QString result(const QString &key) const { return panel->rowRecords()[size_t(row(key))]->result; }
};

TEST_F(BatchPanel, RowsAreTheTransferableHoldingsOfTheChosenDirection)
{
    open();
    EXPECT_EQ(panel->title(), "批量担保品划转");
    EXPECT_EQ(panel->sendButton()->text(), "批量划转");
    EXPECT_EQ(panel->tableName(), "普通账户持仓信息");
    ASSERT_EQ(panel->rowRecords().size(), 3u);
    const auto &first = *panel->rowRecords()[size_t(row("600036_1"))];
    EXPECT_EQ(first.direction, 'a');
    EXPECT_EQ(first.maxVolume, 3000);
    EXPECT_EQ(first.volume, 3000);
    // Sorted by key, every row checked.
    const int top = panel->proxyModel()->mapToSource(panel->proxyModel()->index(0, 0)).row();
    EXPECT_EQ(panel->rowRecords()[size_t(top)]->securityKey, "000091_2");
    EXPECT_EQ(headerState(), Qt::Checked);
    check("600001_1", false);
    EXPECT_EQ(headerState(), Qt::PartiallyChecked);
    QMetaObject::invokeMethod(panel.get(), "slot_headerview_CheckStateChanged", Q_ARG(bool, true));
    QMetaObject::invokeMethod(panel.get(), "slot_TableCheckBox_CheckStateChanged");
    EXPECT_EQ(headerState(), Qt::Checked);

    // The credit account holds nothing here.
    panel->directionBox()->setCurrentIndex(1);
    EXPECT_EQ(panel->tableName(), "信用账户持仓信息");
    EXPECT_TRUE(panel->rowRecords().empty());
    EXPECT_EQ(headerState(), Qt::Unchecked);
}

TEST_F(BatchPanel, EachRequestHasAnOutcomeAndTheSummaryWaitsForAll)
{
    open();
    panel->sendButton()->click();
    const QVector<int> ids = sentIDs();
    ASSERT_EQ(ids.size(), 2);   // 000091 refused here
    EXPECT_EQ(result("000091_2"), "失败:-999,本地发送失败");
    EXPECT_TRUE(seam.infos.isEmpty());

    const QString name36 = store->vTranslate2SecurityName(QStringLiteral("600036_1"));
    const QString name91 = store->vTranslate2SecurityName(QStringLiteral("000091_2"));
    emit store->signal_RspCreditTransfer(QStringLiteral("600001_1"), 0, QString(), QStringLiteral("C1"), ids[0]);
    EXPECT_TRUE(seam.infos.isEmpty());
    // An answer to someone else's request changes nothing.
    emit store->signal_RspCreditTransfer(QStringLiteral("600036_1"), 5, QStringLiteral("y"), QString(), 999999);
    EXPECT_TRUE(seam.infos.isEmpty());
    emit store->signal_RspCreditTransfer(QStringLiteral("600036_1"), 123, QStringLiteral("x"), QString(), ids[1]);
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_EQ(seam.infos[0].text, "批量请求共3笔。发送成功1，失败2。详见下方详细信息。");
    EXPECT_EQ(seam.infos[0].detail, QStringLiteral("[错误] 000091_%1, -999:本地发送失败\n[错误] 600036_%2, 123:x\n")
                                        .arg(name91, name36));
    EXPECT_EQ(result("600001_1"), "已发送");
    EXPECT_EQ(result("600036_1"), "失败:123,x");
    // A late duplicate is ignored.
    emit store->signal_RspCreditTransfer(QStringLiteral("600036_1"), 0, QString(), QString(), ids[1]);
    EXPECT_EQ(seam.infos.size(), 1);
}

TEST_F(BatchPanel, LocalRefusalsAreCountedApart)
{
    store->getmpDefaultShareholder().clear();
    open();
    panel->sendButton()->click();
    EXPECT_TRUE(sentIDs().isEmpty());
    EXPECT_EQ(panel->requests().size(), 3);
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_EQ(seam.infos[0].text, "批量请求共3笔。发送成功0，失败3。详见下方详细信息。");
    EXPECT_EQ(seam.infos[0].detail.count('\n'), 3);
}

TEST_F(BatchPanel, NothingMovesWithoutAChoiceAConfirmationOrATradingRight)
{
    open();
    QMetaObject::invokeMethod(panel.get(), "slot_headerview_CheckStateChanged", Q_ARG(bool, false));
    panel->sendButton()->click();
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_EQ(seam.infos[0].text, "请先勾选要划转的证券，并填写大于0的划转数量。");

    // A quantity edited to 0 keeps its row out; one above the maximum stops the batch.
    QMetaObject::invokeMethod(panel.get(), "slot_headerview_CheckStateChanged", Q_ARG(bool, true));
    const int quantity = 6;
    QMetaObject::invokeMethod(panel.get(), "slot_TableTransferVolume_Changed",
                              Q_ARG(QModelIndex, model()->index(row("600001_1"), quantity)), Q_ARG(double, 1600));
    panel->sendButton()->click();
    EXPECT_TRUE(seam.infos.last().text.startsWith("划转数量超过最大可划数量：600001")) << seam.infos.last().text.toStdString();

    QMetaObject::invokeMethod(panel.get(), "slot_TableTransferVolume_Changed",
                              Q_ARG(QModelIndex, model()->index(row("600001_1"), quantity)), Q_ARG(double, 0));
    wm->isInsertOrderConfirm = true;
    seam.confirmAnswer = QMessageBox::No;
    panel->sendButton()->click();
    ASSERT_EQ(seam.confirms.size(), 1);
    EXPECT_TRUE(seam.confirms[0].contains("划转笔数：2<br>划转总数量：3800")) << seam.confirms[0].toStdString();

    wm->isDisableTrade = true;
    seam.confirmAnswer = QMessageBox::Yes;
    panel->sendButton()->click();
    EXPECT_EQ(seam.confirms.size(), 1);
    EXPECT_TRUE(sentIDs().isEmpty());
    EXPECT_TRUE(seam.infos.last().text.startsWith("当前为监控版"));
}

} // namespace
