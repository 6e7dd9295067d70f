// The cash-account panel's operations, the operation switch that lays the
// form out for each of them, the completer's candidate lists and the
// navigation to the rights-issue and repo operations.
#include "BuySellWidKplStock.h"

#include "account/UserData.h"
#include "common/TableHeaderIds.h"
#include "common/Util.h"
#include "shell/WindowManager.h"
#include "table/DeskPanelSupport.h"
#include "table/MyCompleterEdit.h"
#include "table/TableHeader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTreeWidget>

namespace LOZ_SC_Space {

// Drives the cash-account panel by operation name: the tree item's text becomes business, and
// comparisons of that string choose the candidate list, the form layout, the tabs and the
// carried-over security. Both navigation slots go through selectOperation, which changes the
// current tree item, and vBusinessChanged rebuilds the form for the item it is given. That switch
// must store the old security before clearing it, and must set business before loading candidates.
// Securities are carried over separately for SH/SZ trading and for Hong Kong operations, so moving
// between the two markets does not mix them.
BuySellWidKplStock::BuySellWidKplStock(int udID, int subwinType, QWidget *parent)
    : BuySellWid(udID, subwinType, parent)
{
    setObjectName(QStringLiteral("BuySellWidKplStock"));
    opBuy = tr("买入");
    opSell = tr("卖出");
    opBatch = tr("批量委托");
    opRepo = tr("逆回购");
    opRation = tr("配股配债");
    opConversion = tr("债券转股");
    opPutback = tr("债券回售");
    // The bracketed prefix is functional. Operations are told apart by their text alone, so
    // without it a Hong Kong buy would equal opBuy and take the SH/SZ branch everywhere.
    opHKBuy = tr("[港]买入");
    opHKLotSell = tr("[港]整手卖出");
    opHKOddSell = tr("[港]碎股卖出");
}

BuySellWidKplStock::~BuySellWidKplStock() { qDebug() << "~BuySellWidKplStock()"; }

bool BuySellWidKplStock::isHKOperation(const QString &name) const
{
    return name == opHKBuy || name == opHKLotSell || name == opHKOddSell;
}

// Repo and the three rights-like operations are left out although they sit in the same tree. This
// is therefore not a test for the SH/SZ market, but for the operations that share one candidate
// list and one carried security.
bool BuySellWidKplStock::isTradingOperation(const QString &name) const
{
    return name == opBuy || name == opSell || name == opBatch;
}

// Tests the current business and takes no name, so inside vBusinessChanged the answer is about the
// new operation only after business has been reassigned.
bool BuySellWidKplStock::isRightsLike() const
{
    return business == opRation || business == opConversion || business == opPutback;
}

// ---------------------------------------------------------------- set-up

void BuySellWidKplStock::vInitTreeWidget()
{
    QTreeWidget *shsz = ui.treeWidget_bs_direction_SHSZ;
    shsz->clear();
    for (const QString &name : {opBuy, opSell, opBatch, opRepo, opRation, opConversion, opPutback}) {
        auto *item = new QTreeWidgetItem(shsz, QStringList(name));
        item->setSizeHint(0, QSize(100, 25));
    }
    QTreeWidget *hk = ui.treeWidget_bs_direction_HK;
    hk->clear();
    for (const QString &name : {opHKBuy, opHKLotSell, opHKOddSell}) {
        auto *item = new QTreeWidgetItem(hk, QStringList(name));
        item->setSizeHint(0, QSize(100, 25));
    }
}

void BuySellWidKplStock::vInitComboBoxDirection()
{
    // Item data equals the item index, 0 for buy and 1 for sell. vBusinessChanged relies on this
    // when it selects index 0 to start a batch as a buy, and businessDirection compares direction
    // with the same two values.
    ui.comboBox_bs_direction->addItem(tr("买入"), batchBuy);
    ui.comboBox_bs_direction->addItem(tr("卖出"), batchSell);
}

void BuySellWidKplStock::vInitConnect()
{
    // Without user data nothing is connected, so neither navigation signal reaches this panel.
    if (!userData)
        return;
    connect(userData, &UserData::signalNavigateToCIWidRation, this, &BuySellWidKplStock::slot_Navigate2Ration);
    connect(userData, &UserData::signalNavigateToCIWidRepo, this, &BuySellWidKplStock::slot_Navigate2Repo);
}

void BuySellWidKplStock::vInitTableHeader()
{
    if (!userData)
        return;
    // These are the same five table ids that vBusinessChanged attaches to its tabs. An operation
    // that gets a tab with a new table needs its id here as well.
    for (const QString &id : {TableHeaderId_StockCIPosition, TableHeaderId_StockCITodayRevocableOrder,
                              TableHeaderId_StockCIRationalInfo, TableHeaderId_StockCIBondConversionInfo,
                              TableHeaderId_StockCIBondPutbackInfo})
        DeskPanel::sharedTableHeader(id, userData);
}

// ---------------------------------------------------------------- candidates

void BuySellWidKplStock::vUpdateAllSecurity(bool force)
{
    if (!userData || !completerEdit)
        return;
    int group = -1;
    MyCompleterSecurityInfoField *list = nullptr;
    bool refreshable = true;
    if (isTradingOperation(business)) {
        group = securityListIds[0];
        list = &userData->getCompleterModelSHSZ();
    } else if (business == opRepo) {
        group = securityListIds[1];
        list = &userData->getCompleterModelRepo();
    } else if (isHKOperation(business)) {
        group = securityListIds[2];
        list = &userData->getCompleterModelHK();
    } else if (business == opRation) {
        group = securityListIds[3];
        list = &userData->getCompleterModelRation();
        refreshable = false;
    } else if (business == opConversion) {
        group = securityListIds[4];
        list = &userData->getCompleterModelBondConversion();
        refreshable = false;
    } else if (business == opPutback) {
        group = securityListIds[5];
        list = &userData->getCompleterModelBondPutback();
        refreshable = false;
    }
    loadCompleterList(group, list, force, refreshable);
}

// ---------------------------------------------------------------- operation switch

void BuySellWidKplStock::vBusinessChanged(QTreeWidgetItem *current, QTreeWidgetItem *)
{
    if (!current)
        return;
    // Remember the security of the group being left.
    if (isTradingOperation(business)) {
        carriedSecurity.clear();
        carriedSecurity.key = securityKey;
    } else if (isHKOperation(business)) {
        carriedSecurity2.clear();
        carriedSecurity2.key = securityKey;
    } else {
        carriedSecurity.clear();
        carriedSecurity2.clear();
    }
    // Must follow the saving above, which reads the current securityKey.
    clearSecurity(true);
    while (tableTabBar && tableTabBar->count() > 0)
        tableTabBar->removeTab(0);
    // Turning point of the switch: the code above works on the old operation, the code below on
    // the new one. vUpdateAllSecurity selects its list by this value, so it cannot be called
    // earlier.
    business = current->text(0);
    resetLedger();
    vUpdateAllSecurity(false);

    ui.label_bs_TCLX->hide();
    ui.widget_bs_creditquotatype->hide();
    ui.label_bs_ZQDM->setText(tr("证券代码:"));
    ui.pushButton_bs_batch->hide();
    ui.label_bs_HKtype->hide();
    ui.widget_bs_HKtype->hide();
    focusChain.clear();

    // Texts and tabs of one operation, filled by position in the branches below. Members of the
    // same type sit side by side, so a value inserted out of order still compiles and shows up
    // under the wrong label.
    struct Layout
    {
        QString code, price, priceUnit, funds, maximum, maximumUnit, volume, volumeUnit, button, style;
        QList<QPair<QString, QString>> tabs;
    };
    // Position and revocable orders are shared by most layouts. The rights-like layouts put their
    // own information table first, because tab 0 is the one opened at the end of the switch;
    // slot_Navigate2Ration depends on that through tableID.
    const QPair<QString, QString> position(tr("持仓明细"), TableHeaderId_StockCIPosition);
    const QPair<QString, QString> revocable(tr("可撤委托"), TableHeaderId_StockCITodayRevocableOrder);
    const QString code = tr("证券代码:");
    Layout l;
    if (business == opBuy)
        l = {code, tr("买入价格:"), tr("元"), tr("可用资金:"), tr("最大可买:"), tr("股"), tr("买入数量:"), tr("股"),
             tr("买入下单"), directionBuy, {position, revocable}};
    else if (business == opSell)
        l = {code, tr("卖出价格:"), tr("元"), QString(), tr("最大可卖:"), tr("股"), tr("卖出数量:"), tr("股"),
             tr("卖出下单"), directionSell, {position, revocable}};
    else if (business == opBatch)
        l = {code, tr("买入价格:"), tr("元"), QString(), tr("最大可买:"), tr("股"), tr("买入数量:"), tr("股"),
             tr("批量买入"), directionBuy, {position, revocable}};
    else if (business == opRepo)
        l = {code, tr("年化利率:"), tr("%"), QString(), tr("最大数量:"), tr("股"), tr("借出数量:"), tr("股"),
             tr("逆回购"), directionSell, {position, revocable}};
    else if (business == opRation)
        l = {tr("配股代码:"), tr("配售价格:"), tr("元"), tr("可用资金:"), tr("当前持仓:"), tr("股"), tr("委托数量:"),
             tr("股"), tr("配股配债"), directionBuy,
             {{tr("配股配债信息"), TableHeaderId_StockCIRationalInfo}, position, revocable}};
    else if (business == opConversion)
        l = {tr("转股代码:"), tr("转股价格:"), tr("元"), tr("可用资金:"), tr("当前持仓:"), tr("张"), tr("转股数量:"),
             tr("张"), tr("债券转股"), directionNone,
             {{tr("债券转股信息"), TableHeaderId_StockCIBondConversionInfo}, position}};
    else if (business == opPutback)
        l = {tr("回售代码:"), tr("回售价格:"), tr("元"), tr("可用资金:"), tr("当前持仓:"), tr("张"), tr("回售数量:"),
             tr("张"), tr("债券回售"), directionSell,
             {{tr("债券回售信息"), TableHeaderId_StockCIBondPutbackInfo}, position}};
    else if (business == opHKBuy)
        l = {code, tr("买入价格:"), tr("港元"), tr("港股可用:"), tr("最大可买:"), tr("股"), tr("买入数量:"), tr("股"),
             tr("买入下单"), directionBuy, {position, revocable}};
    else if (business == opHKLotSell)
        l = {code, tr("卖出价格:"), tr("港元"), QString(), tr("最大可卖:"), tr("股"), tr("卖出数量:"), tr("股"),
             tr("整手卖出"), directionSell, {position, revocable}};
    else if (business == opHKOddSell)
        l = {code, tr("卖出价格:"), tr("港元"), QString(), tr("最大可卖:"), tr("股"), tr("卖出数量:"), tr("股"),
             tr("碎股卖出"), directionSell, {position, revocable}};
    else
        return;

    // Shown for every operation.
    for (QWidget *w : std::initializer_list<QWidget *>{static_cast<QWidget *>(ui.widget_bs_content_up), ui.label_bs_ZQDM, ui.widget_bs_securityid_name,
                       static_cast<QWidget *>(ui.label_bs_WTJG), ui.label_bs_priceunit, ui.label_bs_ZDKM,
                       ui.widget_bs_maxvolume, ui.label_bs_volumeunit1, ui.label_bs_WTSL,
                       static_cast<QWidget *>(ui.spinBox_bs_volume), ui.label_bs_volumeunit2,
                       ui.label_bs_volume_ZHCN, ui.widget_bs_marketdata})
        w->show();
    // Hidden for every operation.
    for (QWidget *w : std::initializer_list<QWidget *>{static_cast<QWidget *>(ui.label_bs_SYLD), static_cast<QWidget *>(ui.lineEdit_bs_remainCirculateAsset),
                       static_cast<QWidget *>(ui.label_bs_HKJE), static_cast<QWidget *>(ui.doubleSpinBox_bs_moneyrepay),
                       static_cast<QWidget *>(ui.label_bs_volumeunit3), static_cast<QWidget *>(ui.label_bs_FZBH),
                       static_cast<QWidget *>(ui.lineEdit_bs_debtID), static_cast<QWidget *>(ui.checkBox_bs_assigndebt),
                       static_cast<QWidget *>(ui.checkBox_bs_bothmoneyrepay),
                       static_cast<QWidget *>(ui.label_bs_cancelcredittransfer_tip)})
        w->hide();

    // Read once from the new business; together with priceType and funds below, these flags decide
    // the visibility of the widgets that differ between operations.
    const bool batch = business == opBatch;
    const bool rights = isRightsLike();
    const bool hk = isHKOperation(business);
    ui.label_bs_WTFX->setVisible(batch);
    ui.comboBox_bs_direction->setVisible(batch);
    for (QWidget *w : std::initializer_list<QWidget *>{static_cast<QWidget *>(ui.label_bs_DBSL), static_cast<QWidget *>(ui.spinBox_bs_singlevolume),
                       static_cast<QWidget *>(ui.label_bs_volumeunit4),
                       static_cast<QWidget *>(ui.label_bs_singlevolume_ZHCN)})
        w->setVisible(batch);
    // Repo is not among the trading operations, so it shows no price-type selector, yet it keeps
    // the editable price box because it is not rights-like either.
    const bool priceType = isTradingOperation(business) || hk;
    ui.label_bs_BJFS->setText(tr("报价方式:"));
    ui.label_bs_BJFS->setVisible(priceType);
    ui.comboBox_bs_ordertype->setVisible(priceType);
    // Rights-like operations swap the editable price box for a line edit, since vOrderInsert takes
    // their price from the security's reference value instead of from user input.
    ui.doubleSpinBox_bs_price->setVisible(!rights);
    ui.lineEdit_bs_rationprice->setVisible(rights);
    ui.checkBox_bs_pricefollow->setVisible(!rights);
    // Keep this in step with the funds texts in the layouts above. Sell, batch and repo leave that
    // text empty, and the hidden label is given a dash.
    const bool funds = business == opBuy || rights || business == opHKBuy;
    ui.label_bs_KYZJ->setVisible(funds);
    ui.lineEdit_bs_available->setVisible(funds);
    ui.widget_bs_portion->setVisible(!rights);
    ui.label_bs_HKtype->setVisible(hk);
    ui.widget_bs_HKtype->setVisible(hk);

    ui.label_bs_ZQDM->setText(l.code);
    ui.label_bs_WTJG->setText(l.price);
    ui.label_bs_priceunit->setText(l.priceUnit);
    ui.label_bs_KYZJ->setText(funds ? l.funds : QStringLiteral("-"));
    ui.label_bs_ZDKM->setText(l.maximum);
    ui.label_bs_volumeunit1->setText(l.maximumUnit);
    ui.label_bs_WTSL->setText(l.volume);
    ui.label_bs_volumeunit2->setText(l.volumeUnit);
    ui.label_bs_volumeunit4->setText(tr("股"));
    if (batch) {
        // Qt reports an index change only when the index differs. Going through -1 makes the
        // selection of 0 count as a change even if buy was already selected.
        ui.comboBox_bs_direction->setCurrentIndex(-1);
        ui.comboBox_bs_direction->setCurrentIndex(0);
    }

    for (const auto &tab : l.tabs) {
        // The table id travels as tab data, so the visible caption can be translated without
        // affecting which table a tab stands for.
        const int i = tableTabBar->addTab(tab.first);
        tableTabBar->setTabData(i, tab.second);
    }
    tableTabBar->setCurrentIndex(0);
    // Setting the current index from code does not emit the tab bar's click signal, so the click
    // handler is called directly to open the first table.
    slot_tabbar_switch_tabBarClicked(0);
    ui.widget_bs_marketdata->show();
    // For a batch the button text and colour follow the direction, not just the operation: the
    // layout holds the buy version and this line replaces it for a sell.
    ui.pushButton_bs_orderinsert->setText(batch && direction == batchSell ? tr("批量卖出") : l.button);
    setDirectionStyle(batch && direction == batchSell ? directionSell : l.style);

    if (business == opBuy || business == opHKBuy)
        showAvailableFunds();
    if (completerEdit)
        completerEdit->setFocus();
    // Batch, repo and the rights-like operations keep the chain empty, as it was cleared earlier
    // in the switch.
    if (business == opBuy || business == opSell || hk)
        focusChain = {completerEdit, ui.comboBox_bs_ordertype, ui.doubleSpinBox_bs_price, ui.spinBox_bs_volume};

    // Restore the security of the group.
    if (!WindowManager::instance()->RecoverSecIDAfterSwitch_Classic_Insert_SC || !userData || !completerEdit)
        return;
    // Repo and rights-like operations get an empty key, which the length test below turns away, so
    // they never restore a security. That test also drops any key of five characters or fewer.
    const QString key = isTradingOperation(business) ? carriedSecurity.key
                        : hk                          ? carriedSecurity2.key
                                                      : QString();
    if (key.size() <= 5)
        return;
    MySecurityInfo record;
    if (!userData->vGetMySecurityInfo(key, record))
        return;
    {
        // Signals are held back while the code is written so that setText is not handled as
        // typing. The block ends with the scope, before the completion slot is called once with
        // the full key.
        const QSignalBlocker block(completerEdit);
        completerEdit->setText(record.securityID);
    }
    slot_MyCompleterEdit_TextCompleted(key);
}

// Makes an operation current as if it had been picked in the tree. A name that is not found falls
// back to the tree's first item, which is buy in both trees.
void BuySellWidKplStock::selectOperation(bool shsz, const QString &name)
{
    QTreeWidget *tree = shsz ? ui.treeWidget_bs_direction_SHSZ : ui.treeWidget_bs_direction_HK;
    slot_tabWidget_bs_market_currentChanged(shsz ? 0 : 1);
    // Clearing the selection first turns re-selecting the same operation into a real change, so
    // the form is set up again. vBusinessChanged returns at once for the null item.
    tree->setCurrentItem(nullptr);
    QTreeWidgetItem *target = tree->topLevelItem(0);
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == name) {
            target = tree->topLevelItem(i);
            break;
        }
    tree->setCurrentItem(target);
}

void BuySellWidKplStock::slot_Navigate2Repo() { selectOperation(true, opRepo); }

void BuySellWidKplStock::slot_Navigate2Ration(QString seckey)
{
    selectOperation(true, opRation);
    // The switch has to be complete before the security is filled in: business must be the rights
    // issue and its information table must be the open one. With an empty key the slot just shows
    // the operation.
    if (seckey.isEmpty() || tableID != TableHeaderId_StockCIRationalInfo || business != opRation || !userData)
        return;
    MySecurityInfo record;
    // The lookup goes to the rights-issue records, not to vGetMySecurityInfo, which the restore in
    // vBusinessChanged uses. An unknown key leaves the operation open with no security chosen.
    if (!userData->vGetRationalInfo(seckey, record))
        return;
    {
        const QSignalBlocker block(completerEdit);
        completerEdit->setText(record.securityID);
    }
    slot_MyCompleterEdit_TextCompleted(seckey);
}

} // namespace LOZ_SC_Space
