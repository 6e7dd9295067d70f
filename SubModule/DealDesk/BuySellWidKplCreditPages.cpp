// The margin-account panel's pages: the form laid out for each business,
// loading a security for it with the price types of its market, the
// completer lists, row clicks, and the tables with their refresh.
#include "BuySellWidKplCredit.h"
#include "BuySellWidRows.h"

#include "account/UserData.h"
#include "common/TableHeaderIds.h"
#include "common/Util.h"
#include "shell/WindowManager.h"
#include "table/MyCompleterEdit.h"
#include "table/MyStandardTableModel.h"
#include "table/TableHeader.h"

#include "MiruCreditTraderApi.h"
#include "MiruLev1Api.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>

namespace LOZ_SC_Space {

namespace {

// Callers name QWidget explicitly, because a list mixing labels, boxes and line edits gives the
// compiler no single type to deduce.
template <class Widget>
void showAll(std::initializer_list<Widget *> widgets, bool on)
{
    for (Widget *w : widgets)
        w->setVisible(on);
}

} // namespace

// ---------------------------------------------------------------- business switch

void BuySellWidKplCredit::vBusinessChanged(QTreeWidgetItem *current, QTreeWidgetItem *)
{
    // A null item means the tree has no current item; slot_Navigate2Ration causes that on purpose
    // before it selects its target.
    if (!current)
        return;
    // At this point business still names the page being left, so this must run before it is
    // reassigned and before the security is cleared. The carry survives one direct step between
    // trading businesses. With a detour, the first switch saves the key, and the second, which
    // leaves a non-trading page, wipes it again.
    if (isTradingBusiness(business)) {
        carriedSecurity.clear();
        carriedSecurity.key = securityKey;
    } else {
        carriedSecurity.clear();
        carriedSecurity2.clear();
    }
    clearSecurity(true);
    while (tableTabBar && tableTabBar->count() > 0)
        tableTabBar->removeTab(tableTabBar->count() - 1);

    // A trading entry may carry a bracketed suffix in the tree. Four characters followed by "(12)"
    // give bracket 4, and left(4) restores the bare name that the comparisons below need. An entry
    // without a bracket keeps its text.
    QString name = current->text(0);
    for (const QString &trading : {opCollateralBuy, opCollateralSell, opMarginBuy, opShortSell}) {
        const int bracket = name.indexOf(QLatin1Char('('));
        if (name.startsWith(trading) && bracket > 0) {
            name = name.left(bracket);
            break;
        }
    }
    if (name.startsWith(opRepay) || name.startsWith(opReturn))
        return;

    // Set before the calls below, since vUpdateAllSecurity picks its completer list by business.
    business = name;
    // Holds until the function returns. Adding the first tab and choosing the selected one would
    // otherwise each announce a tab change, the former before its table id is stored.
    const QSignalBlocker blockTabs(tableTabBar);
    resetLedger();
    vUpdateAllSecurity(false);
    // The default caption; the rights, conversion and putback pages replace it further down.
    ui.label_bs_ZQDM->setText(tr("证券代码:"));
    ui.pushButton_bs_batch->hide();
    ui.label_bs_HKtype->hide();
    ui.widget_bs_HKtype->hide();
    focusChain.clear();

    using Tab = QPair<QString, QString>;
    // A tab pairs its caption with the id of its table. The id is stored as the tab's data, and
    // vTabSwitched reads it back from there.
    const Tab position(tr("持仓明细"), TableHeaderId_CreditCIPosition);
    const Tab revocable(tr("可撤委托"), TableHeaderId_CreditCITodayRevocableOrder);
    const Tab buyDebt(tr("融资负债"), TableHeaderId_CreditCICreditBuyDebt);
    const Tab sellDebt(tr("融券负债"), TableHeaderId_CreditCICreditSellDebt);

    // What differs between the pages; an empty text hides the row.
    struct Page
    {
        // The brace lists below fill these members by position, from priceType through tabs and
        // selected, so inserting or reordering a member shifts every page. The flags are set by
        // name, and only after the assignment, because assigning a brace list resets the whole
        // struct.
        QString priceType, price, money, maximum, maximumUnit, volume, button, style;
        QList<Tab> tabs;
        // Zero-based index into tabs: the one opened when the page appears.
        int selected = 0;
        bool quota = false, liquid = false, portions = false, debt = false, assigned = false, both = false;
        bool ladder = true;
        bool batchButton = false;
    };
    const QString quoted = tr("报价方式:");
    const QString shares = tr("股");
    Page p;
    if (business == opCollateralBuy) {
        p = {quoted, tr("买入价格:"), tr("可用资金:"), tr("最大可买:"), shares, tr("买入数量:"), tr("买入下单"),
             directionBuy, {position, revocable}};
        p.liquid = p.portions = true;
    } else if (business == opCollateralSell) {
        p = {quoted, tr("卖出价格:"), {}, tr("最大可卖:"), shares, tr("卖出数量:"), tr("卖出下单"), directionSell,
             {position, revocable}};
        p.portions = true;
    } else if (business == opMarginBuy) {
        p = {quoted, tr("买入价格:"), tr("可用资金:"), tr("最大可融:"), shares, tr("买入数量:"), tr("融资买入"),
             directionBuy, {position, revocable, buyDebt}};
        p.portions = true;
    } else if (business == opShortSell) {
        // The selected index 3 is the fourth tab, the lendable quota, so this page opens on the
        // table whose data is requested near the end of this function.
        p = {quoted, tr("卖出价格:"), {}, tr("最大可融:"), shares, tr("卖出数量:"), tr("融券卖出"), directionSell,
             {position, revocable, sellDebt, {tr("公司可融券"), TableHeaderId_CreditCICreditSellQuota}}, 3};
        p.quota = p.portions = true;
    } else if (business == opBatch) {
        p = {quoted, tr("买入价格:"), {}, tr("最大可买:"), shares, tr("买入数量:"), tr("批量买入"), directionBuy,
             {position, revocable, buyDebt, sellDebt}};
        p.portions = true;
    } else if (business == opCashRepay) {
        // Price type, price and volume are empty, which hides those three rows; the amount goes
        // into the money box instead, and the maximum is counted in yuan.
        p = {{}, {}, tr("可用金额:"), tr("需还款额:"), tr("元"), {}, tr("还 款"), directionNone,
             {buyDebt, sellDebt, {tr("现金还款流水"), TableHeaderId_CreditCIMoneyRepayRecord}}};
        p.debt = true;
        p.ladder = false;
    } else if (business == opSellRepay) {
        p = {quoted, tr("卖出价格:"), {}, tr("最大可卖:"), shares, tr("卖出数量:"), tr("卖券还款"), directionSell,
             {position, revocable, buyDebt, sellDebt}, 2};
        p.debt = true;
    } else if (business == opDirectReturn) {
        // Index 1 opens the short debts, since the shares handed back are set against one of them;
        // assigning a debt starts out checked.
        p = {{}, {}, {}, tr("需还券量:"), shares, tr("还券数量:"), tr("还 券"), directionNone,
             {position, sellDebt, {tr("现券还券流水"), TableHeaderId_CreditCISecurityRepayRecord}}, 1};
        p.debt = p.assigned = p.both = true;
        p.ladder = false;
    } else if (business == opBuyReturn) {
        p = {quoted, tr("买入价格:"), {}, tr("最大可买:"), shares, tr("买入数量:"), tr("买券还券"), directionBuy,
             {position, revocable, sellDebt}, 2};
        p.debt = p.assigned = p.both = true;
    } else if (business == opCollateralTransfer) {
        // The price-type row is reused for the transfer direction. Index 1 opens the ordinary
        // holdings, which match the direction preset below, from the ordinary to the margin
        // account.
        p = {tr("划转方向:"), {}, {}, tr("可划数量:"), shares, tr("划转数量:"), tr("单笔划转"), directionNone,
             {{tr("两融持仓"), TableHeaderId_CreditCIPosition},
              {tr("普通持仓"), TableHeaderId_CreditCIStockPosition},
              {tr("划转流水"), TableHeaderId_CreditCICollateralTransferRecord}},
             1};
        p.ladder = false;
        p.batchButton = true;
    } else if (business == opCancelTransfer) {
        // Only tabs are given: the upper form is hidden as a whole, so the empty texts do not
        // matter.
        p.tabs = {{tr("信用划转撤单"), TableHeaderId_CreditCICancelCreditTransferRecord}};
    } else if (business == opRation) {
        p = {{}, tr("配售价格:"), tr("可用资金:"), tr("当前持仓:"), shares, tr("委托数量:"), tr("配股配债"),
             directionBuy, {{tr("配股配债信息"), TableHeaderId_CreditCIRationalInfo}, position, revocable}};
    } else if (business == opConversion) {
        p = {{}, tr("转股价格:"), tr("可用资金:"), tr("当前持仓:"), tr("张"), tr("转股数量:"), tr("债券转股"),
             directionNone, {{tr("债券转股信息"), TableHeaderId_CreditCIBondConversionInfo}, position}};
    } else if (business == opPutback) {
        p = {{}, tr("回售价格:"), tr("可用资金:"), tr("当前持仓:"), tr("张"), tr("回售数量:"), tr("债券回售"),
             directionSell, {{tr("债券回售信息"), TableHeaderId_CreditCIBondPutbackInfo}, position}};
    } else {
        return;
    }

    const bool cancelPage = business == opCancelTransfer;
    ui.widget_bs_content_up->setVisible(!cancelPage);
    ui.label_bs_cancelcredittransfer_tip->setVisible(cancelPage);
    if (cancelPage)
        ui.label_bs_cancelcredittransfer_tip->setText(tr("提示：鼠标双击，撤销该行的划转请求"));

    // Cash repayment is the one page that needs no security code, so its code row disappears.
    const bool security = business != opCashRepay;
    showAll<QWidget>({ui.label_bs_ZQDM, ui.widget_bs_securityid_name}, security);
    if (business == opRation)
        ui.label_bs_ZQDM->setText(tr("配股代码:"));
    else if (business == opConversion)
        ui.label_bs_ZQDM->setText(tr("转股代码:"));
    else if (business == opPutback)
        ui.label_bs_ZQDM->setText(tr("回售代码:"));

    const bool batch = business == opBatch;
    showAll<QWidget>({ui.label_bs_WTFX, ui.comboBox_bs_direction, ui.label_bs_DBSL, ui.spinBox_bs_singlevolume,
                      ui.label_bs_volumeunit4, ui.label_bs_singlevolume_ZHCN},
                     batch);
    ui.label_bs_volumeunit4->setText(shares);

    ui.label_bs_BJFS->setText(p.priceType);
    showAll<QWidget>({ui.label_bs_BJFS, ui.comboBox_bs_ordertype}, !p.priceType.isEmpty());
    // The directions are stored as item data, the same place the price types use, so
    // selectedPriceType() can be compared with transferIn and transferOut. From here on nothing
    // may refill this box while the transfer page is up.
    if (business == opCollateralTransfer) {
        QComboBox *box = ui.comboBox_bs_ordertype;
        box->clear();
        box->addItem(QIcon(), tr("普通 => 两融"), transferIn);
        box->addItem(QIcon(), tr("两融 => 普通"), transferOut);
        box->setCurrentIndex(0);
    }

    // On these pages the price appears in a line edit, and the price spin box and its follow
    // option are hidden even though the price row has a caption.
    const bool rights = isRightsLike();
    ui.label_bs_WTJG->setText(p.price);
    showAll<QWidget>({ui.label_bs_WTJG, ui.label_bs_priceunit}, !p.price.isEmpty());
    ui.label_bs_priceunit->setText(tr("元"));
    ui.doubleSpinBox_bs_price->setVisible(!p.price.isEmpty() && !rights);
    ui.checkBox_bs_pricefollow->setVisible(!p.price.isEmpty() && !rights);
    ui.lineEdit_bs_rationprice->setVisible(rights);

    showAll<QWidget>({ui.label_bs_TCLX, ui.widget_bs_creditquotatype}, p.quota);
    ui.label_bs_KYZJ->setText(p.money);
    showAll<QWidget>({ui.label_bs_KYZJ, ui.lineEdit_bs_available}, !p.money.isEmpty());
    showAll<QWidget>({ui.label_bs_SYLD, ui.lineEdit_bs_remainCirculateAsset}, p.liquid);

    ui.label_bs_ZDKM->setText(p.maximum);
    ui.label_bs_volumeunit1->setText(p.maximumUnit);
    showAll<QWidget>({ui.label_bs_ZDKM, ui.widget_bs_maxvolume, ui.label_bs_volumeunit1}, !p.maximum.isEmpty());
    ui.widget_bs_portion->setVisible(p.portions);

    ui.label_bs_WTSL->setText(p.volume);
    // Only the bond unit is taken over from the maximum. On the cash page that unit is yuan, which
    // would be wrong for a quantity, so shares stand in; the row is hidden there anyway.
    ui.label_bs_volumeunit2->setText(p.maximumUnit == tr("张") ? p.maximumUnit : shares);
    showAll<QWidget>({ui.label_bs_WTSL, ui.spinBox_bs_volume, ui.label_bs_volumeunit2, ui.label_bs_volume_ZHCN},
                     !p.volume.isEmpty());

    const bool cash = business == opCashRepay;
    showAll<QWidget>({ui.label_bs_HKJE, ui.doubleSpinBox_bs_moneyrepay, ui.label_bs_volumeunit3}, cash);
    showAll<QWidget>({ui.label_bs_FZBH, ui.lineEdit_bs_debtID, ui.checkBox_bs_assigndebt}, p.debt);
    ui.checkBox_bs_bothmoneyrepay->setVisible(p.both);
    if (p.batchButton) {
        ui.pushButton_bs_batch->setText(tr("批量划转"));
        ui.pushButton_bs_batch->show();
    }
    if (p.debt) {
        {
            // The preset is not a user's choice, so the toggle is kept from reaching its handlers.
            const QSignalBlocker block(ui.checkBox_bs_assigndebt);
            ui.checkBox_bs_assigndebt->setChecked(p.assigned);
        }
        ui.checkBox_bs_assigndebt->setEnabled(true);
        ui.checkBox_bs_bothmoneyrepay->setChecked(false);
        // The dash stands for no particular debt; a click on a debt row replaces it with the
        // debt's key when assignment is checked.
        ui.lineEdit_bs_debtID->setText(QStringLiteral("-"));
    }

    if (batch) {
        // Passing through -1 makes the box report an index change even if it already stood at 0,
        // so whatever listens to the direction runs again for the new page.
        ui.comboBox_bs_direction->setCurrentIndex(-1);
        ui.comboBox_bs_direction->setCurrentIndex(0);
    }

    // The table id has to be attached before the tab is chosen, because the switch handler looks
    // the table up by it.
    for (const Tab &tab : p.tabs) {
        const int i = tableTabBar->addTab(tab.first);
        tableTabBar->setTabData(i, tab.second);
    }
    tableTabBar->setCurrentIndex(p.selected);
    // Called by hand, as the tab bar's signals are still blocked; without it the new page would
    // keep the table of the previous one.
    slot_tabbar_switch_tabBarClicked(p.selected);

    if (!cancelPage) {
        ui.widget_bs_marketdata->setVisible(p.ladder);
        // The batch page has its own direction box, so the fixed button text and style from its
        // Page entry are not applied.
        if (!batch) {
            ui.pushButton_bs_orderinsert->setText(p.button);
            setDirectionStyle(p.style);
        }
        // Figures that do not depend on a chosen security are fetched as soon as the page opens;
        // vSetSecurityKey refreshes the money once a code is loaded.
        if (business == opCollateralBuy) {
            updateAvailableMoney();
            updateRemainCirculateAsset();
        } else if (business == opMarginBuy) {
            updateAvailableMoney();
        } else if (business == opShortSell) {
            userData->reqQryCreditPositionQuota();
        } else if (cash) {
            updateAvailableMoney();
            updateNeedRepayMoney();
        }
        if (cash)
            ui.doubleSpinBox_bs_moneyrepay->setFocus();
        else if (completerEdit)
            completerEdit->setFocus();
    } else {
        ui.widget_bs_marketdata->hide();
    }
    // The order of the list is the order of entry: code, price type, price, volume. On other pages
    // the chain stays empty, as it was cleared above.
    if (business == opCollateralBuy || business == opCollateralSell || business == opMarginBuy ||
        business == opShortSell)
        focusChain = {completerEdit, ui.comboBox_bs_ordertype, ui.doubleSpinBox_bs_price, ui.spinBox_bs_volume};
    if (cancelPage || !isTradingBusiness(business))
        return;

    // Carry the security over between the trading businesses.
    if (!WindowManager::instance()->RecoverSecIDAfterSwitch_Classic_Insert_SC || !userData || !completerEdit)
        return;
    // The key is the one saved at the top of this function. It is empty if no security was loaded
    // on the page just left, and keys of five characters or fewer are not loaded.
    const QString key = carriedSecurity.key;
    MySecurityInfo record;
    if (key.size() <= 5 || !userData->vGetMySecurityInfo(key, record))
        return;
    {
        // The edit gets only the display code and stays silent, so no search starts from it; the
        // load that follows uses the full key, which also settles the market.
        const QSignalBlocker block(completerEdit);
        completerEdit->setText(record.securityID);
    }
    slot_MyCompleterEdit_TextCompleted(key);
}

// Brings up the rights-issue page and, given a key, loads that issue. It relies on the tree's
// selection running the business switch at once, since business and tableID are tested straight
// after it.
void BuySellWidKplCredit::slot_Navigate2Ration(QString seckey)
{
    slot_tabWidget_bs_market_currentChanged(0);
    QTreeWidget *tree = ui.treeWidget_bs_direction_SHSZ;
    // Selecting an item that is already current reports no change. Dropping the selection first
    // makes the switch run, and so rebuild the page, in that case too.
    tree->setCurrentItem(nullptr);
    // The fallback when no top-level entry matches. The first entry is then selected, and the test
    // on business below stops the load unless that page is the rights issue.
    QTreeWidgetItem *target = tree->topLevelItem(0);
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == opRation) {
            target = tree->topLevelItem(i);
            break;
        }
    tree->setCurrentItem(target);
    if (seckey.isEmpty() || tableID != TableHeaderId_CreditCIRationalInfo || business != opRation || !userData)
        return;
    MySecurityInfo record;
    if (!userData->vGetRationalInfo(seckey, record))
        return;
    selectSecurity(seckey, record);
}

// The shared last step of row clicks and navigation. It puts the code into the edit and then loads
// the security through the same slot as a completed entry. The caller must have looked up the
// record already, as it is not checked here.
void BuySellWidKplCredit::selectSecurity(const QString &key, const MySecurityInfo &record)
{
    {
        const QSignalBlocker block(completerEdit);
        completerEdit->setText(record.securityID);
    }
    // A row of the security already chosen (a debt of it, say) keeps the
    // price and the volume typed for it.
    if (key == securityKey)
        return;
    slot_MyCompleterEdit_TextCompleted(key);
}

// ---------------------------------------------------------------- loading a security

void BuySellWidKplCredit::fillPriceTypes()
{
    // Works from mySecInfo and the current business, so both must be set beforehand. The number
    // stored with each entry identifies the price type whatever its position: exchange '2' offers
    // 0, 1, 3, 4, 6, 7 and perhaps 5.
    QComboBox *types = ui.comboBox_bs_ordertype;
    types->clear();
    const bool shortLike = isShortSellLike();
    // After-hours pricing is left out for both kinds of credit trade, and a short sale also loses
    // the market types, which leaves it the limit price alone.
    const bool afterHours = !shortLike && !isMarginBuyLike();
    QList<QPair<QString, int>> items{{tr("限价"), 0}};
    if (mySecInfo.exchangeID == '1' || mySecInfo.exchangeID == '4') {
        if (!shortLike)
            items += {{tr("五档剩余撤销"), 1}, {tr("五档剩余限价"), 2}, {tr("本方最优"), 3}, {tr("对手方最优"), 4}};
        // Exchange '4' shares the five basic types with '1' but not this one. A qualifying
        // security on '1' thus gets six entries, types 0 to 5.
        if (mySecInfo.exchangeID == '1' && mySecInfo.isSHKCStock && afterHours)
            items.append({tr("盘后定价"), 5});
    } else if (mySecInfo.exchangeID == '2') {
        if (!shortLike)
            items += {{tr("五档剩余撤销"), 1}, {tr("本方最优"), 3}, {tr("对手方最优"), 4}, {tr("成交剩余撤销"), 6},
                      {tr("全成交或撤销"), 7}};
        if (mySecInfo.isSZCYStock && afterHours)
            items.append({tr("盘后定价"), 5});
    } else {
        // For any other exchange even the limit price goes. The box stays empty, and the index set
        // below has no effect.
        items.clear();
    }
    for (const auto &item : items)
        types->addItem(item.first, item.second);
    types->setCurrentIndex(0);
}

// Removes what belongs to the previous security. Outside the transfer page clearSecurity does the
// work; here the steps are spelled out so that the chosen direction survives a change of code.
void BuySellWidKplCredit::clearForNewSecurity()
{
    if (business != opCollateralTransfer) {
        clearSecurity(false);
        return;
    }
    // The price-type box holds the transfer directions here: it stays.
    if (!subscribedKey.isEmpty()) {
        // The old quote must be unsubscribed while its key is still known, so the key is cleared
        // afterwards.
        if (userData)
            userData->ReqUnsubLev1(subscribedKey);
        subscribedKey.clear();
    }
    ui.label_bs_securityname->clear();
    ui.lineEdit_bs_maxvolume->clear();
    // Zero sets the value, and clear() then blanks the text, so the box looks empty rather than
    // showing 0.
    ui.spinBox_bs_volume->setValue(0);
    ui.spinBox_bs_volume->clear();
    securityKey.clear();
    mdKey.clear();
    priceFollowGear = -1;
}

// Loads a security in a fixed order: clear the old one, find the record, store it, fit the form,
// then subscribe to quotes. If the lookup fails, the form stays as the clearing left it and no
// subscription is made.
void BuySellWidKplCredit::vSetSecurityKey(QString key)
{
    if (!userData)
        return;
    clearForNewSecurity();
    // Keys of up to two characters count as no match. The message goes after a second, but only if
    // no security has been loaded meanwhile, since the same label then shows its name. Tying the
    // timer to this panel drops the callback if the panel is destroyed first.
    if (key.size() <= 2) {
        ui.label_bs_securityname->setText(tr("找不到该代码！"));
        QTimer::singleShot(1000, this, [this] {
            if (securityKey.isEmpty())
                ui.label_bs_securityname->clear();
        });
        return;
    }
    // The three rights-like pages look the key up in their own lists, so a key known only as an
    // ordinary security is not found there.
    MySecurityInfo record = emptySecurity();
    bool found = false;
    if (business == opRation)
        found = userData->vGetRationalInfo(key, record);
    else if (business == opConversion)
        found = userData->vGetBondConversionInfo(key, record);
    else if (business == opPutback)
        found = userData->vGetBondPutbackInfo(key, record);
    else
        found = userData->vGetMySecurityInfo(key, record);
    if (!found)
        return;
    // Stored before anything else is updated: fillPriceTypes reads mySecInfo, and the volume and
    // position updates read the keys.
    mySecInfo = record;
    securityKey = key;
    mdKey = key;

    // These codes are not traded at a quoted price, so they take their own path: no price types,
    // no quote subscription here, and the holding is shown where other pages show the maximum.
    if (record.fromRightsIssue || record.fromBondConversion || record.fromBondPutback) {
        const bool fits = (record.fromRightsIssue && business == opRation) ||
                          (record.fromBondConversion && business == opConversion) ||
                          (record.fromBondPutback && business == opPutback);
        if (!fits)
            return;
        loadSubscriptionCode(key, record, underlyingSecInfo);
        updateAvailableMoney();
        vUpdateCurrentPosition();
        return;
    }

    ui.label_bs_securityname->setText(userData->vTranslate2SecurityName(key));
    PriceBox *price = ui.doubleSpinBox_bs_price;
    price->setValue(0);
    price->forgetTyping();   // a new security: its default price comes in
    // Decimals and tick have to agree. With a tick of 0.001 and two decimals, a step up from 0
    // would be rounded straight back to 0.
    price->setDecimals(userData->vTranslate2Digits(key));
    price->setSingleStep(record.priceTick);
    // A divisor of 0 becomes a step of 1, since a step of 0 would leave the arrows dead; a divisor
    // of 100 steps by whole lots of 100.
    ui.spinBox_bs_volume->setSingleStep(std::max(1, record.quantityDivisor));
    ui.spinBox_bs_singlevolume->setSingleStep(std::max(1, record.quantityDivisor));
    const QString unit = Util::ParseOrderUnit(ApiType(apiType), record.fourthCode);
    // Overrides the units the page was laid out with. The third unit label is left out because it
    // belongs to the money amount.
    for (QLabel *l : {ui.label_bs_volumeunit1, ui.label_bs_volumeunit2, ui.label_bs_volumeunit4})
        l->setText(unit);
    if (business == opCollateralTransfer) {
        updateTransferableVolume();
        // Moving into the margin account draws on the ordinary holding, which is asked for afresh
        // for this security. The id is reset first, so that no earlier request can be mistaken for
        // this one.
        if (selectedPriceType() == transferIn && !securityKey.isEmpty()) {
            reqIdInquiryStockPosition = -1;
            userData->reqInquiryStockPosition(securityKey, reqIdInquiryStockPosition);
        }
    } else {
        fillPriceTypes();
    }
    price->setValue(0);
    if (business == opBatch) {
        PriceBox *single = ui.spinBox_bs_singlevolume;
        // A volume already entered is kept: 300 stays 300, while a blank box with a divisor of 100
        // becomes 100. The text is tested as well, because a spin box whose text was cleared can
        // still hold its old value.
        if (single->value() < 1 || single->text().isEmpty())
            single->setValue(std::max(1, record.quantityDivisor));
    }
    // Run once by hand, so the form does not have to wait for the first pushed quote.
    onLev1MarketData(key);
    userData->ReqSubLev1(record.securityID, record.exchangeID);
    // Remembered separately from securityKey, so that the next load knows which quote to give up.
    subscribedKey = key;
    updateAvailableMoney();
    if (business == opCollateralBuy)
        updateRemainCirculateAsset();
    if (business == opDirectReturn)
        updateNeedReturnVolume();

    // The next field to fill in: the volume where the page has no price, otherwise the price.
    QWidget *next = business == opCashRepay || business == opDirectReturn || business == opCollateralTransfer
                        ? static_cast<QWidget *>(ui.spinBox_bs_volume)
                        : static_cast<QWidget *>(price);
    // For 100 ms the field takes no keys, so the key press that picked the security cannot spill
    // into it. It then gets the focus, with the price selected so that typing replaces it.
    next->setEnabled(false);
    QTimer::singleShot(100, this, [next, price] {
        next->setEnabled(true);
        next->setFocus();
        if (next == price)
            price->selectAll();
    });
}

// Chooses the completer's candidates by business. A business that matches no branch passes group
// -1 and a null list on, so loadCompleterList has to cope with both.
void BuySellWidKplCredit::vUpdateAllSecurity(bool force)
{
    if (!userData || !completerEdit)
        return;
    int group = -1;
    MyCompleterSecurityInfoField *list = nullptr;
    bool refreshable = true;
    if (isTradingBusiness(business) || business == opBuyReturn || business == opSellRepay ||
        business == opDirectReturn || business == opCollateralTransfer) {
        group = securityListIds[0];
        list = &userData->getCompleterModelAll();
    } else if (business == opRation) {
        group = securityListIds[3];
        list = &userData->getCompleterModelRation();
        // Marks the three special lists, which are handled differently from the full security list
        // when loaded.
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

// Shows the available holding on the three rights-like pages. A missing key, an absent position or
// a position without a record all come out as 0, so the field never keeps the figure of an earlier
// code.
void BuySellWidKplCredit::vUpdateCurrentPosition()
{
    // Rights issues show the holding of the security, bonds of the bond.
    const QString positionKey = positionKeyFor(business == opRation ? securityKey
                                               : business == opConversion || business == opPutback ? mdKey
                                                                                                   : QString());
    int volume = 0;
    if (!positionKey.isEmpty()) {
        // The map comes back untyped, so this cast must name the very type the margin account
        // stores.
        const auto *positions = static_cast<CreditPositionMap *>(userData->vGetPositionMap());
        // Without a map this is a default iterator, which must not be compared or read; the next
        // condition therefore tests the map first.
        const auto it = positions ? positions->constFind(positionKey) : CreditPositionMap::const_iterator();
        if (positions && it != positions->constEnd() && it->positionRecord)
            volume = it->positionRecord->AvailablePosition;
    }
    ui.lineEdit_bs_maxvolume->setText(QString::number(volume));
}

// ---------------------------------------------------------------- row clicks

void BuySellWidKplCredit::vTableClicked(QModelIndex index)
{
    if (!userData)
        return;
    // What the key identifies depends on the table shown: a security, a debt, or a security with a
    // quota type. Each branch must read it accordingly.
    QString key = rowKeyText(index);
    MySecurityInfo record;
    if (tableID == TableHeaderId_CreditCIPosition) {
        // The holdings appear on several pages, but only these take their security from a click.
        // Rights-issue records are passed over, since vSetSecurityKey accepts them on the rights
        // page alone.
        const bool serves = isTradingBusiness(business) || business == opSellRepay ||
                            business == opCollateralTransfer;
        if (serves && userData->vGetMySecurityInfo(key, record) && !record.fromRightsIssue)
            selectSecurity(key, record);
    } else if (tableID == TableHeaderId_CreditCIStockPosition) {
        if (business == opCollateralTransfer && userData->vGetMySecurityInfo(key, record))
            selectSecurity(key, record);
    } else if (tableID == TableHeaderId_CreditCIRationalInfo) {
        if (business == opRation && userData->vGetRationalInfo(key, record))
            selectSecurity(key, record);
    } else if (tableID == TableHeaderId_CreditCIBondConversionInfo) {
        if (business == opConversion && userData->vGetBondConversionInfo(key, record))
            selectSecurity(key, record);
    } else if (tableID == TableHeaderId_CreditCIBondPutbackInfo) {
        if (business == opPutback && userData->vGetBondPutbackInfo(key, record))
            selectSecurity(key, record);
    } else if (tableID == TableHeaderId_CreditCICreditBuyDebt || tableID == TableHeaderId_CreditCICreditSellDebt) {
        const bool buyDebt = tableID == TableHeaderId_CreditCICreditBuyDebt;
        // Choosing the security and filling in the debt number are decided separately. A short
        // debt clicked on the direct-return page does both, on the short-sale page it only chooses
        // the security, and on the cash page it only fills in the number.
        const bool selects = buyDebt ? (business == opMarginBuy || business == opBatch)
                                     : (business == opShortSell || business == opBatch ||
                                        business == opDirectReturn || business == opBuyReturn);
        // The row's key is that of the debt, so the security key has to be built from the debt
        // itself; a debt no longer on record gives null and chooses nothing.
        const auto *debt = userData->getCreditDebt().value(key, nullptr);
        if (selects && debt) {
            const QString secKey = Util::GetSecurityKey(debt->SecurityID, debt->ExchangeID);
            if (userData->vGetMySecurityInfo(secKey, record))
                selectSecurity(secKey, record);
        }
        const bool numbers = buyDebt ? (business == opCashRepay || business == opSellRepay)
                                     : (business == opCashRepay || business == opSellRepay ||
                                        business == opDirectReturn || business == opBuyReturn);
        if (numbers)
            ui.lineEdit_bs_debtID->setText(ui.checkBox_bs_assigndebt->isChecked() ? key : QStringLiteral("-"));
    } else if (tableID == TableHeaderId_CreditCICreditSellQuota) {
        // With three parts the last is the quota type: "A_B_2" means the special quota and leaves
        // "A_B" as the security key, while "A_B_0" means the normal one. Any other number of parts
        // leaves the key whole and counts as normal.
        const QStringList parts = key.split(QLatin1Char('_'));
        bool special = false;
        if (parts.size() == 3) {
            special = parts.at(2).trimmed() != QLatin1String("0");
            key = key.left(key.lastIndexOf(QLatin1Char('_')));
        }
        if ((business == opBatch || business == opShortSell) && userData->vGetMySecurityInfo(key, record) &&
            !record.fromRightsIssue) {
            // The quota type is set after the load and also when selectSecurity returns early, so
            // clicking the other quota row of the same security still switches the type.
            selectSecurity(key, record);
            (special ? ui.radioButton_bs_quotatype_Special : ui.radioButton_bs_quotatype_Normal)->setChecked(true);
        }
    }
}

// ---------------------------------------------------------------- quote snapshot

bool BuySellWidKplCredit::vGetMarketData(BuySellMDField &out) { return copyLevel1(out); }

// ---------------------------------------------------------------- tables

void BuySellWidKplCredit::vShowRefreshButton(QString id)
{
    // Tables outside this set, such as the margin holdings and the revocable orders, get no
    // refresh button.
    static const QSet<QString> refreshable{
        TableHeaderId_CreditCIStockPosition,           TableHeaderId_CreditCICreditBuyDebt,
        TableHeaderId_CreditCICreditSellDebt,          TableHeaderId_CreditCICreditSellQuota,
        TableHeaderId_CreditCIMoneyRepayRecord,        TableHeaderId_CreditCISecurityRepayRecord,
        TableHeaderId_CreditCICancelCreditTransferRecord, TableHeaderId_CreditCICollateralTransferRecord};
    ui.pushButton_bs_refreshdata->setVisible(refreshable.contains(id));
}

// Asks for data the tab needs but may not have yet. Ordinary holdings are requested on every
// visit, debts only while userData reports them as needing a query.
void BuySellWidKplCredit::vTabSwitched(int index)
{
    if (!userData || !tableTabBar)
        return;
    const QString id = tableTabBar->tabData(index).toString();
    if (id == TableHeaderId_CreditCIStockPosition)
        userData->reqInquiryStockPositionAll();
    else if ((id == TableHeaderId_CreditCICreditBuyDebt || id == TableHeaderId_CreditCICreditSellDebt) &&
             userData->getIsNeedQryCreditDebt())
        userData->reqQryCreditDebt();
}

// Rebuilds the rows of the shown table from userData's records. A call for another table is
// ignored, so callers may report any change without checking what is on screen.
void BuySellWidKplCredit::vUpdateTableModel(QString id)
{
    if (id != tableID || !userData || !tableModel)
        return;
    QList<std::any> rows;
    // Owns what the untyped rows depend on, whatever its type. It is moved into fillTable together
    // with the rows and must not be used after that.
    std::vector<std::shared_ptr<const void>> keep;
    Qt::SortOrder order = Qt::AscendingOrder;
    // Three tables share the transfer records and differ only in the directions they accept.
    // Calling this also turns the sort order to descending.
    auto transfers = [&](auto wanted) {
        order = Qt::DescendingOrder;
        for (const auto *t : userData->getCreditCreditTransferDetail())
            if (t && wanted(t->TransferDirection))
                keepRow(*t, rows, keep);
    };
    // Both debt tables come from one collection and are told apart by the type character.
    auto debts = [&](char type) {
        for (const auto *d : userData->getCreditDebt())
            if (d && d->DebtType == type)
                keepRow(*d, rows, keep);
    };
    if (id == TableHeaderId_CreditCIPosition) {
        // Without a map no rows are added, but fillTable still runs, so the table is emptied
        // rather than left with old rows.
        if (const auto *positions = static_cast<CreditPositionMap *>(userData->vGetPositionMap()))
            for (const CreditPositionField &f : *positions)
                keepRow(f, rows, keep);
    } else if (id == TableHeaderId_CreditCIStockPosition) {
        for (const auto *p : userData->getCreditStockPosition())
            if (p)
                keepRow(*p, rows, keep);
    } else if (id == TableHeaderId_CreditCITodayRevocableOrder) {
        order = Qt::DescendingOrder;
        const auto *orders = static_cast<CreditOrderMap *>(userData->vGetOrderMap());
        // The nested groups are flattened into one list. An entry serves only to find the full
        // order by its system number; entries with no such order, or whose order has no record,
        // are skipped.
        const auto revocable = userData->getRevocableOrders();
        if (orders)
            for (const auto &byPrice : revocable)
                for (const auto &list : byPrice)
                    for (const CRevocableOrderField &f : list) {
                        const auto found = orders->constFind(QString::fromLatin1(f.OrderSysID));
                        if (found != orders->constEnd() && found->orderRecord)
                            keepRow(found.value(), rows, keep);
                    }
    } else if (id == TableHeaderId_CreditCIRationalInfo) {
        if (const auto *m = static_cast<CreditRationalInfoMap *>(userData->vGetRationalInfoMap()))
            for (const auto *r : *m)
                if (r)
                    keepRow(*r, rows, keep);
    } else if (id == TableHeaderId_CreditCIBondConversionInfo) {
        if (const auto *m = static_cast<CreditBondConversionInfoMap *>(userData->vGetBondConversionInfoMap()))
            for (const auto *r : *m)
                if (r)
                    keepRow(*r, rows, keep);
    } else if (id == TableHeaderId_CreditCIBondPutbackInfo) {
        if (const auto *m = static_cast<CreditBondPutbackInfoMap *>(userData->vGetBondPutbackInfoMap()))
            for (const auto *r : *m)
                if (r)
                    keepRow(*r, rows, keep);
    } else if (id == TableHeaderId_CreditCICreditBuyDebt) {
        debts('0');
    } else if (id == TableHeaderId_CreditCICreditSellDebt) {
        debts('1');
    } else if (id == TableHeaderId_CreditCICreditSellQuota) {
        for (const auto &group : userData->getCreditPositionQuota())
            for (const auto *q : group)
                if (q)
                    keepRow(*q, rows, keep);
    } else if (id == TableHeaderId_CreditCIMoneyRepayRecord) {
        order = Qt::DescendingOrder;
        if (const auto *m = static_cast<CreditFundTransferDetailMap *>(userData->vGetFundTransferDetailMap()))
            for (const auto *r : *m)
                if (r && r->TransferDirection == 'f')
                    keepRow(*r, rows, keep);
    } else if (id == TableHeaderId_CreditCISecurityRepayRecord) {
        transfers([](char d) { return d == 'm'; });
    } else if (id == TableHeaderId_CreditCICollateralTransferRecord) {
        transfers([](char d) { return d == 'a' || d == 'b'; });
    } else if (id == TableHeaderId_CreditCICancelCreditTransferRecord) {
        // Unlike the two tables above, this one takes every direction.
        transfers([](char) { return true; });
    } else {
        // An unknown id leaves the table as it is, whereas a known one without records empties it.
        return;
    }
    fillTable(rows, std::move(keep), order);
}

void BuySellWidKplCredit::vUpdatePosition()
{
    // Only a transfer out of the margin account is limited by these positions; the other direction
    // depends on the ordinary holding, which vSetSecurityKey requests.
    if (business == opCollateralTransfer && selectedPriceType() == transferOut)
        updateTransferableVolume();
    if (tableID == TableHeaderId_CreditCIPosition) {
        refreshTable(tableID);
    } else if (tableID == TableHeaderId_CreditCIRationalInfo || tableID == TableHeaderId_CreditCIBondConversionInfo ||
               tableID == TableHeaderId_CreditCIBondPutbackInfo) {
        // On these pages the holding also stands in the form above the table, so both are renewed
        // together.
        vUpdateCurrentPosition();
        refreshTable(tableID);
    }
}

// Recalculated figures leave the set of rows alone, so the copies already in the table are updated
// and repainted instead of being rebuilt as in vUpdatePosition.
void BuySellWidKplCredit::vUpdateAutoCalculate()
{
    if (tableID == TableHeaderId_CreditCIPosition && userData)
        repaintPositionCopies<CreditPositionField>(tableModel,
                                                   static_cast<CreditPositionMap *>(userData->vGetPositionMap()));
}

void BuySellWidKplCredit::vUpdateOrderTrade()
{
    if (tableID == TableHeaderId_CreditCITodayRevocableOrder)
        refreshTable(tableID);
    // Runs whichever table is shown, because a trade can change the debts while another tab is
    // open.
    requeryOutdatedDebts();
}

} // namespace LOZ_SC_Space
