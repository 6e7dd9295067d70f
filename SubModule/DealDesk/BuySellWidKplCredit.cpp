// The margin-account panel's own data: the business tree, the batch kinds,
// the connections to the account's margin signals, the predicates, the
// maximum-volume inquiries, the amounts shown for repayments and transfers,
// the buttons and the answers of transfers, repayments and their cancels.
#include "BuySellWidKplCredit.h"

#include "BuySellBatchWid.h"

#include "account/UserData.h"
#include "common/TableHeaderIds.h"
#include "common/Util.h"
#include "shell/WindowManager.h"
#include "table/DeskPanelSupport.h"
#include "table/MyCompleterEdit.h"
#include "table/TableHeader.h"

#include "MiruCreditTraderApi.h"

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
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QStackedWidget>

#include <cmath>
#include <cstring>

namespace LOZ_SC_Space {

// The base constructor has finished before the business names below are filled in, and a virtual
// call made inside it would not reach this class. Hooks that compare against the names or list
// them must therefore run after construction.
BuySellWidKplCredit::BuySellWidKplCredit(int udID, int subwinType, QWidget *parent)
    : BuySellWid(udID, subwinType, parent)
{
    setObjectName(QStringLiteral("BuySellWidKplCredit"));
    // Each name is both the text shown in the business tree and the key that business is compared
    // with throughout this class. The names must stay distinct, and code should compare with these
    // members rather than repeat the text, or a changed or translated label would no longer match.
    opCollateralBuy = QStringLiteral("担保品买入");
    opCollateralSell = QStringLiteral("担保品卖出");
    opMarginBuy = QStringLiteral("融资买入");
    opShortSell = QStringLiteral("融券卖出");
    opBatch = QStringLiteral("批量委托");
    opRepay = QStringLiteral("还款");
    opCashRepay = QStringLiteral("现金还款");
    opSellRepay = QStringLiteral("卖券还款");
    opReturn = QStringLiteral("还券");
    opDirectReturn = QStringLiteral("现券还券");
    opBuyReturn = QStringLiteral("买券还券");
    opCollateralTransfer = QStringLiteral("担保品划转");
    opCancelTransfer = QStringLiteral("信用划转撤单");
    opRation = QStringLiteral("配股配债");
    opConversion = tr("债券转股");
    opPutback = tr("债券回售");
    opExtension = QStringLiteral("合约展期");
}

BuySellWidKplCredit::~BuySellWidKplCredit() { qDebug() << "~BuySellWidKplCredit()"; }

bool BuySellWidKplCredit::isTradingBusiness(const QString &name) const
{
    // Covers the four plain orders and the batch. Repayments and returns that also place orders,
    // such as 卖券还款 and 买券还券, give false here although the buy and sell predicates include them.
    return name == opCollateralBuy || name == opCollateralSell || name == opMarginBuy || name == opShortSell ||
           name == opBatch;
}

bool BuySellWidKplCredit::isRightsLike() const
{
    return business == opRation || business == opConversion || business == opPutback;
}

bool BuySellWidKplCredit::isMarginBuyLike() const
{
    // A batch has no side of its own, so its chosen direction decides. That value is meaningful
    // only while the batch business is active, which is why both are tested together.
    return business == opMarginBuy || (business == opBatch && direction == batchMarginBuy);
}

bool BuySellWidKplCredit::isShortSellLike() const
{
    return business == opShortSell || (business == opBatch && direction == batchShortSell);
}

bool BuySellWidKplCredit::debtDesignated() const
{
    // The tick counts only for the four businesses that settle a debt; one left over from an
    // earlier page has no effect elsewhere.
    return (business == opCashRepay || business == opSellRepay || business == opDirectReturn ||
            business == opBuyReturn) &&
           ui.checkBox_bs_assigndebt->isChecked();
}

int BuySellWidKplCredit::selectedPriceType() const
{
    // Returns the data stored with the entry, not its position, and -1 when nothing is selected.
    // For collateral transfers the same combo box holds transferIn and transferOut, so there the
    // result is a transfer direction and not a price type.
    return ui.comboBox_bs_ordertype->currentIndex() >= 0 ? ui.comboBox_bs_ordertype->currentData().toInt() : -1;
}

// ---------------------------------------------------------------- set-up

void BuySellWidKplCredit::vInitTreeWidget()
{
    // The margin panel trades only the 沪深京 tree.
    const int hk = ui.tabWidget_bs_market->indexOf(ui.tab_bs_market_HK);
    // indexOf gives -1 once the tab is gone, so running this again does no harm. removeTab takes
    // the page out of the tabs without deleting it, and ui.tab_bs_market_HK stays valid.
    if (hk >= 0)
        ui.tabWidget_bs_market->removeTab(hk);
    QTreeWidget *tree = ui.treeWidget_bs_direction_SHSZ;
    // Deletes the old items, so a repeated call rebuilds the tree instead of doubling it.
    tree->clear();
    QTreeWidgetItem *repay = nullptr;
    QTreeWidgetItem *giveBack = nullptr;
    // The list gives the display order and must name a group ahead of its children: opRepay before
    // opCashRepay and opSellRepay, opReturn before opDirectReturn and opBuyReturn. When a child is
    // reached, its group item has then already been remembered.
    for (const QString &name : {opCollateralBuy, opCollateralSell, opMarginBuy, opShortSell, opBatch, opRepay,
                                opCashRepay, opSellRepay, opReturn, opDirectReturn, opBuyReturn,
                                opCollateralTransfer, opCancelTransfer, opRation, opConversion, opPutback}) {
        QTreeWidgetItem *item = nullptr;
        if (name == opCashRepay || name == opSellRepay) {
            // A child whose group has not been created yet is left out rather than shown at the
            // top level.
            if (!repay)
                continue;
            item = new QTreeWidgetItem(repay, QStringList(name));
        } else if (name == opDirectReturn || name == opBuyReturn) {
            if (!giveBack)
                continue;
            item = new QTreeWidgetItem(giveBack, QStringList(name));
        } else {
            item = new QTreeWidgetItem(tree, QStringList(name));
            if (name == opRepay)
                repay = item;
            else if (name == opReturn)
                giveBack = item;
            // The two groups start open, so their children are visible without a click.
            if (name == opRepay || name == opReturn)
                item->setExpanded(true);
        }
        item->setSizeHint(0, QSize(100, 25));
    }
}

void BuySellWidKplCredit::vInitComboBoxDirection()
{
    // The value stored with each entry is what vDirectionChanged reads and uses as an index into
    // its caption table, so these codes and that table must agree. Entries are appended without
    // clearing the box; a second call would list them twice.
    ui.comboBox_bs_direction->addItem(QIcon(), tr("买入"), batchBuy);
    ui.comboBox_bs_direction->addItem(QIcon(), tr("卖出"), batchSell);
    ui.comboBox_bs_direction->addItem(QIcon(), tr("融资买入"), batchMarginBuy);
    ui.comboBox_bs_direction->addItem(QIcon(), tr("融券卖出"), batchShortSell);
}

void BuySellWidKplCredit::vInitConnect()
{
    // Without account data nothing is connected, not even the two quota radio buttons further
    // down. The connections are not marked unique, so calling this twice would run each slot twice
    // per signal.
    if (!userData)
        return;
    connect(userData, &UserData::signal_RspTransferFund, this, &BuySellWidKplCredit::slot_RspTransferFund);
    // Passing this as context ends the connection when the panel is destroyed, so the lambda
    // cannot run on a dead object.
    connect(userData, &UserData::signal_RtnTransferFund, this, [this] { requeryOutdatedDebts(); });
    connect(userData, &UserData::signal_RspCreditTransfer, this, &BuySellWidKplCredit::slot_RspCreditTransfer);
    connect(userData, &UserData::signal_RspQryCreditPositionQuotaFinished, this,
            &BuySellWidKplCredit::slot_RspQryCreditPositionQuotaFinished);
    connect(userData, &UserData::signal_RspQryCreditDebtFinished, this,
            &BuySellWidKplCredit::slot_RspQryCreditDebtFinished);
    connect(userData, &UserData::signal_RspQryFundTransferDetailFinished, this,
            &BuySellWidKplCredit::slot_RspFundTransferDetailFinished);
    connect(userData, &UserData::signal_RspQryCreditTransferFinished, this,
            &BuySellWidKplCredit::slot_RspQryCreditTransferFinished);
    connect(userData, &UserData::signal_updateCreditTransfer, this, &BuySellWidKplCredit::slot_updateCreditTransfer);
    connect(userData, &UserData::signal_RspInquiryStockPositionFinished, this,
            &BuySellWidKplCredit::slot_RspInquiryStockPositionFinished);
    connect(userData, &UserData::signal_updateInvestorRealTimeCreditInfo, this,
            &BuySellWidKplCredit::slot_updateInvestorRealTimeCreditInfo);
    connect(userData, &UserData::signal_RspCancelCreditTransfer, this,
            &BuySellWidKplCredit::slot_RspCancelCreditTransfer);
    // Choosing the other button emits toggled from both, once with false and once with true. Both
    // may share a slot because it reacts to true only, so one change leads to one inquiry.
    connect(ui.radioButton_bs_quotatype_Normal, &QAbstractButton::toggled, this,
            &BuySellWidKplCredit::slot_radioButton_quotatype_toggled);
    connect(ui.radioButton_bs_quotatype_Special, &QAbstractButton::toggled, this,
            &BuySellWidKplCredit::slot_radioButton_quotatype_toggled);
    connect(userData, &UserData::signalNavigateToCIWidRation, this, &BuySellWidKplCredit::slot_Navigate2Ration);
}

void BuySellWidKplCredit::vInitTableHeader()
{
    if (!userData)
        return;
    // Requests the shared header of every table this panel can show, with the account data at
    // hand. The return values are dropped, so the calls are made for their effect alone.
    for (const QString &id :
         {TableHeaderId_CreditCIPosition, TableHeaderId_CreditCIStockPosition,
          TableHeaderId_CreditCITodayRevocableOrder, TableHeaderId_CreditCICreditBuyDebt,
          TableHeaderId_CreditCICreditSellDebt, TableHeaderId_CreditCIMoneyRepayRecord,
          TableHeaderId_CreditCISecurityRepayRecord, TableHeaderId_CreditCICollateralTransferRecord,
          TableHeaderId_CreditCICancelCreditTransferRecord, TableHeaderId_CreditCICreditSellQuota,
          TableHeaderId_CreditCIRationalInfo, TableHeaderId_CreditCIBondConversionInfo,
          TableHeaderId_CreditCIBondPutbackInfo})
        DeskPanel::sharedTableHeader(id, userData);
}

// ---------------------------------------------------------------- predicates

bool BuySellWidKplCredit::vIsShowMaxVolume()
{
    // Lists the businesses whose maximum comes from an inquiry to the counter. Cash repayment,
    // direct return and collateral transfer are absent because they compute the value of the same
    // field locally.
    return business == opCollateralBuy || business == opMarginBuy || business == opBuyReturn ||
           business == opCollateralSell || business == opShortSell || business == opSellRepay || business == opBatch;
}

bool BuySellWidKplCredit::vIsBuyBusiness()
{
    // Buying shares to return them counts as a buy. In a batch with no direction chosen, direction
    // is -1 and both this predicate and the sell one are false.
    return business == opCollateralBuy || business == opMarginBuy || business == opBuyReturn ||
           (business == opBatch && (direction == batchBuy || direction == batchMarginBuy));
}

bool BuySellWidKplCredit::vIsSellBusiness()
{
    // The mirror of the buy test: selling shares to repay money is a sell here.
    return business == opCollateralSell || business == opShortSell || business == opSellRepay ||
           (business == opBatch && (direction == batchSell || direction == batchShortSell));
}

// Price type 0 is the limit price; with no selection the value is -1 and the answer is false.
bool BuySellWidKplCredit::vIsLimitPriceType() { return selectedPriceType() == 0; }

// ---------------------------------------------------------------- volumes

int BuySellWidKplCredit::minimumVolume(int selection) const
{
    // At least 1, so a divisor of 0 in the security data cannot reach the modulo in
    // vCalcValidVolume.
    const int unit = std::max(1, mySecInfo.quantityDivisor);
    const bool limitLike = selection == 0 || selection == 5;
    // The larger of the lot unit and the exchange minimum wins. With a unit of 100, a limit of 200
    // gives 200, while a limit of 0 gives 100.
    return std::max(unit, limitLike ? mySecInfo.volumeLimit[0] : mySecInfo.volumeLimit[2]);
}

// Rounds down to whole units, then rejects what falls under the minimum by returning 0. With unit
// and minimum both 100, 250 becomes 200, while 50 rounds to 0 and stays 0. Callers should read 0
// as no valid volume.
int BuySellWidKplCredit::vCalcValidVolume(int volume)
{
    const int unit = std::max(1, mySecInfo.quantityDivisor);
    const int rounded = volume - volume % unit;
    return rounded >= minimumVolume(selectedPriceType()) ? rounded : 0;
}

// ---------------------------------------------------------------- maximum order volume

void BuySellWidKplCredit::vReqInquiryMaxOrderVolume()
{
    // Cleared before the branches, so the request raised by vUpdateTradingAccount counts as
    // handled even when the business sends no inquiry.
    inquiryPending = false;
    if (business == opCollateralBuy || business == opMarginBuy || business == opBuyReturn)
        reqInquiryMaxBuyVolume();
    else if (business == opCollateralSell || business == opShortSell || business == opSellRepay)
        reqInquiryMaxSellVolume();
    else if (business == opBatch && (direction == batchBuy || direction == batchMarginBuy))
        reqInquiryMaxBuyVolume();
    else if (business == opBatch && (direction == batchSell || direction == batchShortSell))
        reqInquiryMaxSellVolume();
}

void BuySellWidKplCredit::reqInquiryMaxBuyVolume() { reqInquiry(false); }
void BuySellWidKplCredit::reqInquiryMaxSellVolume() { reqInquiry(true); }

// Collects the page's inputs into one inquiry record and sends it. Each missing input, whether
// security, account data, shareholder, price or price type, ends the call without a message and
// leaves the shown maximum as it was. The flag picks the side; the business and batch direction
// refine it.
void BuySellWidKplCredit::reqInquiry(bool sell)
{
    if (mySecInfo.securityID.isEmpty() || !userData)
        return;
    // value() yields an empty string for an exchange without a default shareholder, and the length
    // test then stops the inquiry.
    const QString shareholder = userData->getmpDefaultShareholder().value(mySecInfo.exchangeID);
    if (shareholder.size() < 4)
        return;
    const double price = ui.doubleSpinBox_bs_price->entryValue();
    // Compares with a small threshold instead of 0 because the price is a double; an empty or zero
    // price sends nothing.
    if (price < 1e-6)
        return;
    const int selection = selectedPriceType();
    if (selection < 0)
        return;
    MIRUCREDITAPI::CMIRUMkplInquiryMaxOrderVolumeField record;
    // Fields not assigned below go out as zero bytes instead of stack garbage.
    std::memset(&record, 0, sizeof record);
    record.ExchangeID = mySecInfo.exchangeID;
    putFieldText(record.SecurityID, mySecInfo.securityID);
    putFieldText(record.ShareholderID, shareholder);
    // One choice in the combo box expands into three API fields: price type, time condition and
    // volume condition.
    Util::SetExchangeOrderPriceType(ApiType(apiType), selection, record.OrderPriceType, record.TimeCondition,
                                    record.VolumeCondition);
    record.LimitPrice = price;
    // Starts from the plain side, '0' for buy and '1' for sell, and is replaced for margin
    // business. A batch set to 融券卖出 arrives with sell true, starts at '1' and ends as 'j', the
    // same code as a single short sell; a batch plain sell stays '1'.
    char code = sell ? '1' : '0';
    if (!sell && business == opMarginBuy)
        code = 'i';
    else if (!sell && business == opBuyReturn)
        code = 'l';
    else if (!sell && business == opBatch)
        code = direction == batchMarginBuy ? 'i' : '0';
    else if (sell && business == opShortSell)
        code = 'j';
    else if (sell && business == opSellRepay)
        code = 'k';
    else if (sell && business == opBatch)
        code = direction == batchShortSell ? 'j' : '1';
    record.Direction = code;
    const QString debt = ui.lineEdit_bs_debtID->text().trimmed();
    // A debt number goes along only for the business that settles debts on this side, only when
    // ticked, and only with five or more characters. That filters out the "-" placeholder.
    if ((sell ? business == opSellRepay : business == opBuyReturn) && ui.checkBox_bs_assigndebt->isChecked() &&
        debt.size() >= 5)
        putFieldText(record.SDebtNo, debt);
    // '1' is sent only for a short sell with the ordinary quota button unchecked; all other orders
    // carry '0', whatever the hidden radio buttons say.
    record.CreditPositionType = sell && code == 'j' && !ui.radioButton_bs_quotatype_Normal->isChecked() ? '1' : '0';
    // Dropped before the call, so the id of an earlier inquiry is not taken for the one being
    // sent.
    maxVolumeReqID = -1;
    userData->reqInquiryMaxOrderVolume(&record, maxVolumeReqID);
}

// ---------------------------------------------------------------- amounts

void BuySellWidKplCredit::updateNeedRepayMoney()
{
    if (!userData)
        return;
    // Money owed on one debt. Type '0' with 1000 unpaid, 2.5 in fees and 3 interest gives 1005.5;
    // type '1' owes shares, so only its interest of 3 counts. Every branch returns a double, 0.0
    // and not 0, as the deduced return type of a lambda must be the same in all of them.
    auto owed = [](const MIRUCREDITAPI::CMIRUMkplCreditDebtField *d) {
        if (!d)
            return 0.0;
        if (d->DebtType == '0')
            return d->UnpaidAmount + d->UnpaidTradeFee + d->UnpaidInterestFee;
        if (d->DebtType == '1')
            return d->UnpaidInterestFee;
        return 0.0;
    };
    const CreditDebtMap &debts = userData->getCreditDebt();
    double sum = 0;
    const QString debt = ui.lineEdit_bs_debtID->text();
    // A ticked debt of at least four characters limits the sum to that debt, and an unknown number
    // yields 0 through the null default. Otherwise, including for "-", all debts are added up.
    if (ui.checkBox_bs_assigndebt->isChecked() && debt.size() >= 4) {
        sum = owed(debts.value(debt, nullptr));
    } else {
        for (const auto *d : debts)
            sum += owed(d);
    }
    ui.lineEdit_bs_maxvolume->setText(Util::GetDoubleCeil(sum, 2));
}

// Share counterpart of updateNeedRepayMoney, writing to the same field. Without a chosen debt it
// adds the unpaid volume of the short-sell debts in the current security: two debts of 300 and 200
// shares give 500, and debts in other securities are passed over.
void BuySellWidKplCredit::updateNeedReturnVolume()
{
    if (!userData)
        return;
    const CreditDebtMap &debts = userData->getCreditDebt();
    qint64 volume = 0;
    const QString debt = ui.lineEdit_bs_debtID->text();
    if (ui.checkBox_bs_assigndebt->isChecked() && debt.size() >= 4) {
        // Only a short-sell debt owes shares; a margin-buy debt owes money.
        const auto *d = debts.value(debt, nullptr);
        if (d && d->DebtType == '1')
            volume = d->UnpaidVolume;
    } else {
        for (const auto *d : debts)
            if (d && d->DebtType == '1' && Util::GetSecurityKey(d->SecurityID, d->ExchangeID) == securityKey)
                volume += d->UnpaidVolume;
    }
    ui.lineEdit_bs_maxvolume->setText(QString::number(volume));
}

void BuySellWidKplCredit::updateTransferableVolume()
{
    // In any other business the maximum field belongs to another calculation, so it must not be
    // touched here.
    if (business != opCollateralTransfer || securityKey.isEmpty() || !userData)
        return;
    const QString shareholder = userData->getmpDefaultShareholder().value(mySecInfo.exchangeID);
    // No shareholder means nothing can be moved, so 0 is written rather than leaving the figure of
    // the previous security in place.
    if (shareholder.isEmpty()) {
        ui.lineEdit_bs_maxvolume->setText(QStringLiteral("0"));
        return;
    }
    qint64 volume = 0;
    const int way = selectedPriceType();
    if (way == transferOut) {
        // The cast is unchecked: it relies on the account behind this panel returning a credit
        // position map.
        const auto *positions = static_cast<CreditPositionMap *>(userData->vGetPositionMap());
        // A missing map gives a default iterator, which must not be compared or read; hence the
        // next test checks positions first.
        const auto it = positions ? positions->constFind(Util::GetPositionKey(securityKey, shareholder))
                                  : CreditPositionMap::const_iterator();
        if (positions && it != positions->constEnd())
            volume = creditTransferable(it->positionRecord.get());
    } else if (way == transferIn) {
        // Moving in draws on the ordinary account's holding, and a security not held there arrives
        // as a null pointer.
        volume = normalTransferable(userData->getCreditStockPosition().value(securityKey, nullptr));
    }
    ui.lineEdit_bs_maxvolume->setText(QString::number(volume));
}

void BuySellWidKplCredit::updateRemainCirculateAsset()
{
    const auto *info = userData ? userData->getCreditRealTimeInvestorCreditInfo() : nullptr;
    // The figure appears for collateral buys only; other businesses, or missing credit data, show
    // "-".
    ui.lineEdit_bs_remainCirculateAsset->setText(info && business == opCollateralBuy
                                                     ? QString::number(info->RemainCirculateAsset, 'f', 2)
                                                     : QStringLiteral("-"));
}

void BuySellWidKplCredit::updateAvailableMoney()
{
    // Without a trading account the field shows "-", which vAllClicked later parses as 0, so
    // nothing can be repaid from an unknown balance.
    ui.lineEdit_bs_available->setText(userData && userData->vGetTradingAccount()
                                          ? QString::number(userData->vGetUsefulMoney(), 'f', 2)
                                          : QStringLiteral("-"));
}

// Marks a maximum-volume inquiry as due instead of sending one at once, so a run of account
// updates leaves one flag set rather than one request each.
void BuySellWidKplCredit::vUpdateTradingAccount()
{
    updateAvailableMoney();
    inquiryPending = true;
}

// ---------------------------------------------------------------- inputs

void BuySellWidKplCredit::vDirectionChanged(int index)
{
    // Outside a batch the direction is reset to -1, which keeps an old batch choice from
    // lingering; captions are left to the business itself.
    if (business != opBatch || index < 0) {
        direction = -1;
        return;
    }
    direction = ui.comboBox_bs_direction->currentData().toInt();
    // Hidden for every direction first, then shown again below for 融券卖出, the only batch direction
    // that uses a quota type.
    ui.label_bs_TCLX->hide();
    ui.widget_bs_creditquotatype->hide();
    struct Captions
    {
        const char *price, *maximum, *volume, *button;
        bool buy;
    };
    // Indexed by the direction code, so the rows must follow the order of the codes. The literals
    // are translated at each use through tr, not when the table is built.
    static const Captions captions[4] = {{"买入价格:", "最大可买:", "买入数量:", "批量买入", true},
                                         {"卖出价格:", "最大可卖:", "卖出数量:", "批量卖出", false},
                                         {"融买价格:", "最大可融:", "融买数量:", "批量融买", true},
                                         {"融卖价格:", "最大可融:", "融卖数量:", "批量融卖", false}};
    // Guards the table lookup, as the code comes from combo box data and not from a checked type.
    if (direction < 0 || direction > 3)
        return;
    const Captions &c = captions[direction];
    ui.label_bs_WTJG->setText(tr(c.price));
    ui.label_bs_ZDKM->setText(tr(c.maximum));
    ui.label_bs_WTSL->setText(tr(c.volume));
    ui.pushButton_bs_orderinsert->setText(tr(c.button));
    setDirectionStyle(c.buy ? directionBuy : directionSell);
    if (direction == batchShortSell) {
        ui.label_bs_TCLX->show();
        ui.widget_bs_creditquotatype->show();
    }
    // The maximum shown belongs to the former direction, so a new one is requested on the matching
    // side.
    if (c.buy)
        reqInquiryMaxBuyVolume();
    else
        reqInquiryMaxSellVolume();
}

void BuySellWidKplCredit::vOrderTypeChanged(int)
{
    // For a transfer no branch of this call matches, so it only clears the pending flag; the
    // volume is then worked out locally.
    vReqInquiryMaxOrderVolume();
    if (business != opCollateralTransfer)
        return;
    updateTransferableVolume();
    if (!tableTabBar || tableTabBar->count() < 1)
        return;
    const int way = selectedPriceType();
    // Moving in selects tab 1 and moving out tab 0; anything else gives -1 and leaves the tabs
    // alone.
    const int tab = way == transferIn ? 1 : way == transferOut ? 0 : -1;
    if (tab < 0 || tab >= tableTabBar->count())
        return;
    tableTabBar->setCurrentIndex(tab);
    // QTabBar emits tabBarClicked for mouse clicks, not for setCurrentIndex, so the handler is
    // called directly to load the table of the new tab.
    slot_tabbar_switch_tabBarClicked(tab);
}

void BuySellWidKplCredit::vDebtIDChanged(QString)
{
    // A different debt changes what can be settled. Cash repayment and direct return recompute it
    // from the stored debts, while the two that place orders ask the counter again.
    if (business == opCashRepay)
        updateNeedRepayMoney();
    else if (business == opDirectReturn)
        updateNeedReturnVolume();
    else if (business == opBuyReturn)
        reqInquiryMaxBuyVolume();
    else if (business == opSellRepay)
        reqInquiryMaxSellVolume();
}

void BuySellWidKplCredit::slot_radioButton_quotatype_toggled(bool toggled)
{
    // Ignores the button being switched off, whose partner reports true for the same click.
    if (toggled)
        reqInquiryMaxSellVolume();
}

// ---------------------------------------------------------------- buttons

void BuySellWidKplCredit::vAllClicked()
{
    clearPortion();
    const QString text = ui.lineEdit_bs_maxvolume->text();
    // Text that is not a number, such as "-", converts to 0, and tiny remainders are dropped as
    // well.
    double m = text.isEmpty() ? 0 : text.toDouble();
    if (m <= 0.0001)
        m = 0;
    if (business == opCashRepay) {
        const double available = ui.lineEdit_bs_available->text().toDouble();
        // Repays no more than is available: 1005.5 owed with 800 at hand fills in 800. The outer
        // max keeps a negative balance from becoming a negative amount.
        ui.doubleSpinBox_bs_moneyrepay->setValue(std::max(0.0, std::min(available, m)));
        ui.doubleSpinBox_bs_moneyrepay->setFocus();
        ui.doubleSpinBox_bs_moneyrepay->selectAll();
        return;
    }
    // Rounds down, so the volume filled in cannot exceed the maximum shown.
    ui.spinBox_bs_volume->setValue(int(std::floor(m)));
    ui.spinBox_bs_volume->setFocus();
    ui.spinBox_bs_volume->selectAll();
}

void BuySellWidKplCredit::vResetClicked()
{
    // "-" is shorter than the minimum lengths tested elsewhere, so it means no chosen debt even
    // while the box stays ticked.
    ui.lineEdit_bs_debtID->setText(QStringLiteral("-"));
    if (business == opCashRepay) {
        // clear() wipes only the text, so the value is set to 0 first; the field then looks blank
        // and holds no old amount.
        ui.doubleSpinBox_bs_moneyrepay->setValue(0);
        ui.doubleSpinBox_bs_moneyrepay->clear();
        ui.doubleSpinBox_bs_moneyrepay->setFocus();
        return;
    }
    if (business == opCollateralTransfer) {
        QComboBox *box = ui.comboBox_bs_ordertype;
        // Remembered because clearing and refilling the box loses the choice. Only 0 and 1 are
        // restored, as the box has two entries; with nothing selected before, the first entry
        // stays current.
        const int kept = box->currentIndex();
        clearSecurity(true);
        box->clear();
        box->addItem(QIcon(), tr("普通 => 两融"), transferIn);
        box->addItem(QIcon(), tr("两融 => 普通"), transferOut);
        if (kept == 0 || kept == 1)
            box->setCurrentIndex(kept);
    } else {
        clearSecurity(true);
    }
    if (completerEdit)
        completerEdit->setFocus();
}

void BuySellWidKplCredit::vBatchClicked()
{
    if (business != opCollateralTransfer)
        return;
    // At most one batch widget exists. Deleting a null pointer does nothing, and deleting a live
    // one also takes it out of the layout.
    delete batchWid;
    batchWid = new BuySellBatchWid(userDataID, 'A', this);
    ui.verticalLayout_bs_additional->addWidget(batchWid);
    ui.stackedWidget_bs->setCurrentWidget(ui.page_bs_additional);
    connect(batchWid, &BuySellBatchWid::signalBatchwidBack, this, [this] {
        // The pointer is nulled before the pages are switched, so a repeated signal finds null and
        // does not remove the widget twice.
        BuySellBatchWid *leaving = batchWid;
        batchWid = nullptr;
        ui.stackedWidget_bs->setCurrentWidget(ui.page_bs_content);
        if (leaving) {
            ui.verticalLayout_bs_additional->removeWidget(leaving);
            // The signal comes from the panel's own back button.
            leaving->deleteLater();
        }
    });
}

void BuySellWidKplCredit::vRefreshDataClicked()
{
    if (!userData)
        return;
    // Only the data behind the visible table is requested; for a table not listed here no query is
    // sent.
    if (tableID == TableHeaderId_CreditCIStockPosition) {
        userData->reqInquiryStockPositionAll();
    } else if (tableID == TableHeaderId_CreditCICreditBuyDebt || tableID == TableHeaderId_CreditCICreditSellDebt) {
        userData->reqQryCreditDebt();
    } else if (tableID == TableHeaderId_CreditCICreditSellQuota) {
        userData->reqQryCreditPositionQuota();
    } else if (tableID == TableHeaderId_CreditCIMoneyRepayRecord) {
        userData->reqQryFundTransferDetail(0);
    } else if (tableID == TableHeaderId_CreditCISecurityRepayRecord ||
               tableID == TableHeaderId_CreditCICancelCreditTransferRecord ||
               tableID == TableHeaderId_CreditCICollateralTransferRecord) {
        // The id is needed for the call but not kept, as the slot for the finished query ignores
        // its argument.
        int requestID = -1;
        userData->reqQryCreditTransfer(requestID);
    }
    QPushButton *button = ui.pushButton_bs_refreshdata;
    // Blocks the button for 5 seconds to limit repeated queries. The timer is tied to this, so it
    // does not touch the button after the panel is gone.
    if (button->isEnabled()) {
        button->setEnabled(false);
        QTimer::singleShot(5000, this, [button] { button->setEnabled(true); });
    }
}

// ---------------------------------------------------------------- answers

void BuySellWidKplCredit::slot_RspCreditTransfer(QString, int error_id, QString error_msg, QString ordersysid,
                                                 int requestID)
{
    // The signal comes from the shared account object, so answers to other requests arrive here
    // too; only the id of this panel's own transfer passes.
    if (requestID != reqIdCreditTransfer)
        return;
    // Three outcomes: an error with its number, success without an order number yet, and success
    // with one. The box renders markup for the line break, so text from the counter is escaped
    // before it is joined in.
    infoBox(this, error_id != 0 ? tr("划转已发送，错误原因：<br>") + QStringLiteral("[#%1]").arg(error_id) +
                                      escaped(error_msg)
                                : ordersysid.isEmpty()
                                      // No return in time: the number shows in the transfer records.
                                      ? tr("划转请求已发送，柜台尚未回报委托号，请稍后在划转记录中查看")
                                      : tr("划转请求已发送，委托号：") + escaped(ordersysid),
            MsgBoxText::Markup);
    // Forgets the id, so a later answer carrying it is no longer reported.
    reqIdCreditTransfer = -1;
}

void BuySellWidKplCredit::slot_RspCancelCreditTransfer(int error_id, QString error_msg, QString ordersysid,
                                                       int requestID)
{
    // Cancels keep their own id, so a transfer and a cancel can be under way together without
    // mixing up their answers.
    if (requestID != reqIdCancelCreditTransfer)
        return;
    infoBox(this, error_id != 0 ? tr("撤销请求已发送，错误原因：<br>") + QStringLiteral("[#%1]").arg(error_id) +
                                      escaped(error_msg)
                                : tr("信用划转的撤销请求已发送，委托号：") + escaped(ordersysid),
            MsgBoxText::Markup);
    reqIdCancelCreditTransfer = -1;
}

void BuySellWidKplCredit::slot_RspTransferFund(char, double, int errorID, QString errorMsg, int requestID)
{
    // Besides the id, the page must still show cash repayment; an answer that arrives after the
    // user has moved on is not displayed.
    if (requestID != reqIdTransferFund || business != opCashRepay)
        return;
    infoBox(this, errorID != 0 ? tr("现金还款异常，错误原因：<br>") + QStringLiteral("[#%1]").arg(errorID) +
                                     escaped(errorMsg)
                               : tr("现金还款请求已发送成功！"),
            MsgBoxText::Markup);
}

void BuySellWidKplCredit::slot_RspQryCreditPositionQuotaFinished(int)
{
    // Redraws only when the quota table is the one on view.
    if (tableID == TableHeaderId_CreditCICreditSellQuota)
        refreshTable(tableID);
}

void BuySellWidKplCredit::slot_RspQryCreditDebtFinished(int)
{
    if (tableID == TableHeaderId_CreditCICreditBuyDebt || tableID == TableHeaderId_CreditCICreditSellDebt)
        refreshTable(tableID);
    // These two businesses compute their maximum from the debts just received, so the figure is
    // renewed even when no debt table is visible.
    if (business == opCashRepay)
        updateNeedRepayMoney();
    else if (business == opDirectReturn)
        updateNeedReturnVolume();
}

void BuySellWidKplCredit::slot_RspFundTransferDetailFinished(int, QString, int)
{
    if (tableID == TableHeaderId_CreditCIMoneyRepayRecord)
        refreshTable(tableID);
}

// A finished query and a pushed update need the same follow-up, so both take one path.
void BuySellWidKplCredit::slot_RspQryCreditTransferFinished(int) { slot_updateCreditTransfer(); }

void BuySellWidKplCredit::slot_updateCreditTransfer()
{
    // These three tables show transfer records, so any of them is redrawn when the records change.
    if (tableID == TableHeaderId_CreditCISecurityRepayRecord ||
        tableID == TableHeaderId_CreditCICollateralTransferRecord ||
        tableID == TableHeaderId_CreditCICancelCreditTransferRecord)
        refreshTable(tableID);
    requeryOutdatedDebts();
    // A transfer moves the ordinary holdings: what the page offers to move
    // in is asked for again.
    if (userData && business == opCollateralTransfer && selectedPriceType() == transferIn && !securityKey.isEmpty()) {
        // Cleared before the new request so that the earlier id does not linger. The answer
        // reaches slot_RspInquiryStockPositionFinished, which recomputes the transferable volume.
        reqIdInquiryStockPosition = -1;
        userData->reqInquiryStockPosition(securityKey, reqIdInquiryStockPosition);
    }
}

void BuySellWidKplCredit::requeryOutdatedDebts()
{
    // Queries again only if the account has marked its debts as outdated and this panel is using
    // them, in a debt table or in a repayment figure. Otherwise frequent updates would cause
    // queries nobody looks at.
    if (!userData || !userData->getIsNeedQryCreditDebt())
        return;
    const bool shown = tableID == TableHeaderId_CreditCICreditBuyDebt || tableID == TableHeaderId_CreditCICreditSellDebt;
    if (shown || business == opCashRepay || business == opDirectReturn)
        userData->reqQryCreditDebt();
}

void BuySellWidKplCredit::slot_RspInquiryStockPositionFinished(int)
{
    // The ordinary holdings have just arrived; updateTransferableVolume reads them for a move in
    // and takes the credit positions for a move out.
    if (business == opCollateralTransfer)
        updateTransferableVolume();
    if (tableID == TableHeaderId_CreditCIStockPosition)
        refreshTable(tableID);
}

void BuySellWidKplCredit::slot_updateInvestorRealTimeCreditInfo() { updateRemainCirculateAsset(); }

} // namespace LOZ_SC_Space
