// The panel's hub: construction, set-up, security selection, the refresh
// slots driven by the account store, the maximum buy volume, the amount
// estimate, keyboard navigation and scaling.
#include "InsertWid.h"

#include "InsertEstAmountPopupWid.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/GenerateRandom.h"
#include "common/Util.h"
#include "shell/FramelessSubWin.h"
#include "shell/WindowManager.h"
#include "table/MyCompleterEdit.h"
#include "table/DeskPanelSupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QTimerEvent>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <utility>

namespace LOZ_SC_Space {

// The unnamed second argument is ignored. host is null when the parent is no FramelessSubWin, and
// pUserData may be null too, in which case nApiType keeps its initial value; the methods here test
// both pointers before using them.
InsertWid::InsertWid(int udID, int, QWidget *parent)
    : ISubModuleWidInsert(parent), nUserDataID(udID), security(freshSecurity())
{
    setObjectName(QStringLiteral("InsertWid"));
    host = qobject_cast<FramelessSubWin *>(parent);
    pUserData = UserDataManager::instance()->getUserData(udID);
    if (pUserData)
        nApiType = pUserData->getApiType();
    ui.setupUi(this);
}

// The timers are stopped and deleted and the pointers cleared, then the quote subscriptions are
// given back while pUserData is still at hand. modelMDInfo is not deleted here: it was made with
// the panel as its parent, so Qt removes it with the panel.
InsertWid::~InsertWid()
{
    qDebug() << "~InsertWid()";
    if (colorResetTimer)
        colorResetTimer->stop();
    delete colorResetTimer;
    colorResetTimer = nullptr;
    delete modelMarket;
    modelMarket = nullptr;
    delete modelPositionInfo;
    modelPositionInfo = nullptr;
    if (splitTimer)
        splitTimer->stop();
    delete splitTimer;
    splitTimer = nullptr;
    delete splitRandom;
    splitRandom = nullptr;
    releaseSubscriptions();
}

// The neutral security used when none is chosen, and the base that vGetSecurityInfo fills in. A
// divisor of 1 and lower volume limits of 1 keep the step and floor calculations at usable values.
MySecurityInfo InsertWid::freshSecurity()
{
    MySecurityInfo s;
    s.priceTick = 0.0001;
    s.quantityDivisor = 1;
    const int limits[6] = {1, 1000000, 1, 1000000, 1, 1000000};
    std::copy(limits, limits + 6, s.volumeLimit);
    s.furtherInteger = 1;
    return s;
}

// A price that fails the check leaves target as it was, so an earlier good value survives a bad
// one.
void InsertWid::takePrice(double &target, double value)
{
    if (Util::JudgeEffectivePrice(value))
        target = value;
}

// The step is at least 1, so a divisor of 0 or less cannot yield a zero step.
int InsertWid::volumeStep() const
{
    return security.quantityDivisor < 1 ? 1 : security.quantityDivisor;
}

// The largest of step, lower volume limit and 1. With a divisor of 100 and a limit of 1 the floor
// is 100; with a divisor of 1 and a limit of 200 it is 200.
int InsertWid::volumeFloor() const
{
    return std::max({volumeStep(), security.volumeLimit[0], 1});
}

QString InsertWid::shareholderOfExchange() const
{
    return pUserData ? pUserData->getDefaultShareholderID(security.exchangeID) : QString();
}

// With nothing selected the combo's data is an invalid QVariant, which reads as 0 and so cannot be
// told from a real type 0.
int InsertWid::currentPriceType() const
{
    return ui.comboBox_insertwid_orderpricetype->currentData(Qt::UserRole).toInt();
}

int InsertWid::currentVolume() const
{
    return int(volumeBox()->entryVolume());
}

// Option accounts have a volume box of their own. Code that reads the volume, tests focus or moves
// between fields should go through here, or it may act on the box that is not in use.
PriceBox *InsertWid::volumeBox() const
{
    return nApiType == ApiType_SOption ? ui.spinBox_insertwid_soptionvolumeoriginal
                                       : ui.spinBox_insertwid_volumeoriginal;
}

// The factor from price times volume to money, 1 except for an option account with a contract
// chosen. A reported multiple below 1 is raised to 1, so it cannot turn the estimate into zero. A
// price of 0.05, 2 contracts and a multiple of 10000 give 1000.
double InsertWid::amountMultiplier() const
{
    if (nApiType != ApiType_SOption || !pUserData || currentKey.isEmpty())
        return 1.0;
    return std::max(1, pUserData->vGetVolumeMultiple(currentKey));
}

// ---------------------------------------------------------------- set-up

void InsertWid::initContent()
{
    initWidgets();
    initLadder();
    initInfoModels();
    initCompleter();
    slot_UpdateAllSecurity();
    initConnections();
}

void InsertWid::initInfoModels()
{
    modelPositionInfo = new QStandardItemModel(0, 2, this);
    modelMDInfo = new QStandardItemModel(0, 2, this);
    // The rows must exist before the loop below, which styles just the cells present now. A row
    // added later would get neither background nor alignment from here.
    vInitInfoModels();
    const QBrush titleBack(QColor(233, 246, 255));
    for (QStandardItemModel *m : {modelPositionInfo, modelMDInfo}) {
        for (int r = 0; r < m->rowCount(); ++r) {
            // A cell that was never set has no item, so each one is tested before it is styled.
            if (QStandardItem *t = m->item(r, 0)) {
                t->setBackground(titleBack);
                t->setTextAlignment(Qt::Alignment(0x81));
            }
            if (QStandardItem *v = m->item(r, 1))
                v->setTextAlignment(Qt::Alignment(0x82));
        }
    }
    const QPair<QTableView *, QStandardItemModel *> views[] = {
        {ui.tableView_insertwid_positionSummary, modelPositionInfo}, {ui.tableView_insertwid_MDdetail, modelMDInfo}};
    for (const auto &p : views) {
        QTableView *v = p.first;
        // The model goes in before the column widths: a header without sections ignores a width
        // set on it.
        v->setModel(p.second);
        v->horizontalHeader()->hide();
        v->verticalHeader()->hide();
        v->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        v->verticalHeader()->setDefaultSectionSize(23);
        v->setColumnWidth(0, 68);
        v->setColumnWidth(1, 80);
        v->setFocusPolicy(Qt::NoFocus);
        v->setSelectionMode(QAbstractItemView::NoSelection);
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
}

void InsertWid::initCompleter()
{
    // A second call does nothing, so the code box is placed and connected once.
    if (completer)
        return;
    completer = new MyCompleterEdit(this);
    completer->setObjectName(QStringLiteral("insertwid_completer"));
    ui.lineEdit_selectSecurity_blank->hide();
    ui.horizontalLayout_insertwid_selectSecurity->addWidget(completer);
    // The filter lets eventFilter see the box's key presses before the box does, which is how Down
    // can leave it for the price type.
    completer->installEventFilter(this);
    completer->setFixedWidth(90);
    completer->setPlaceholderText(QStringLiteral("输入代码/名称"));
    completer->setFocusPolicy(Qt::WheelFocus);
    connect(completer, &MyCompleterEdit::signalTextComplete, this, &InsertWid::slot_mycompleteredit_textcomplete);
    // A code typed in the box is not the security shown: until one is picked
    // again the panel holds none, so nothing acts on the old one.
    connect(completer, &QLineEdit::textEdited, this, &InsertWid::dropTypedOverSecurity);
}

// Without account data nothing is connected. Each connection, the lambdas included, names the
// panel as receiver or context, so Qt drops it when the panel is destroyed.
void InsertWid::initConnections()
{
    if (!pUserData)
        return;
    UserData *ud = pUserData;
    connect(ud, &UserData::signal_updateTradingAccount, this, &InsertWid::slot_UpdateTradingAccount);
    connect(ud, &UserData::signal_updatePosition, this, &InsertWid::slot_UpdatePosition);
    connect(ud, &UserData::signal_updateAutoCalculate, this, &InsertWid::slot_UpdateAutoCalculate);
    // Quotes come by the thousand: each only marks the panel stale, and the
    // panel draws from its event loop at most once per frame.
    connect(ud, &UserData::signal_RtnLev1MarketData, this, [this](const QString &key) { markQuoteStale(key, false); });
    connect(ud, &UserData::signal_RtnIOPV, this, [this](const QString &key) { markQuoteStale(key, true); });
    connect(ud, &UserData::signal_RtnSPMarketData, this, [this](const QString &key) { markQuoteStale(key, false); });
    connect(ud, &UserData::signal_updateOrderTrade, this, &InsertWid::slot_UpdateOrderTrade);
    connect(ud, &UserData::signal_updateTrade, this, &InsertWid::slot_UpdateTrade);
    connect(ud, &UserData::signal_UpdateAllSecurity, this, &InsertWid::slot_UpdateAllSecurity);
    connect(ud, &UserData::signal_FIDefaultPriceChanged, this, &InsertWid::slot_FIDefaultPriceChanged);
    connect(ud, &UserData::signal_FIInsertAmountParamChanged, this, &InsertWid::slot_InsertAmountParamChanged);
    connect(ud, &UserData::signal_RspOrderInsert, this, &InsertWid::slot_RspOrderInsert);
}

void InsertWid::slot_UpdateAllSecurity()
{
    if (!completer || !pUserData)
        return;
    // The lists belong to the account data and are taken by reference here; the display texts,
    // search texts and keys are passed on together as one set.
    MyCompleterSecurityInfoField &lists = pUserData->getCompleterModelAll();
    completer->updateModel(lists.displayTexts, lists.searchTexts, lists.securityKeys, lists.widestText);
}

// ---------------------------------------------------------------- selection

void InsertWid::slot_mycompleteredit_textcomplete(QString securityKey)
{
    if (!securityKey.isEmpty())
        setSecurityKey(securityKey);
}

// Switches the panel to another security: look it up, drop what belonged to the old one, refill
// the fields, rebuild the ladder and tables, then subscribe. It also runs in full when the key is
// the one already shown, which resets the price and volume boxes.
void InsertWid::setSecurityKey(QString key)
{
    if (!pUserData)
        return;
    // The lookup fills a local copy, so a failed one leaves the present security, its quotes and
    // its subscriptions untouched. The message box comes up just when a security is being shown.
    MySecurityInfo info = freshSecurity();
    if (!vGetSecurityInfo(key, info)) {
        if (!currentKey.isEmpty())
            WindowManager::instance()->popupMsgBoxInfo(QStringLiteral("当前证券代码无效，请重新输入"), this, QString());
        return;
    }
    // A running option split belongs to the contract it was confirmed for.
    if (splitOrderState.isSplitting && splitOrderState.securityKey != key)
        stopOptionSplit();

    // The old subscription has to go before subscribedKey is overwritten further down, as that key
    // is the sole record of what to unsubscribe.
    releaseSubscriptions();

    // The new data goes in first because the steps below read it. Quote data and the request
    // number start over, so nothing from the previous security is carried into the new display.
    security = info;
    md = InsertMDInfo();
    isFundsChanged = false;
    nInsertRequestID = -1;
    resetSecurityLabels();

    if (isRepo()) {
        ui.pushButton_insertwid_buy_limitprice->setText(QStringLiteral("正回购"));
        ui.pushButton_insertwid_sell_limitprice->setText(QStringLiteral("逆回购"));
    } else {
        vSetDirectionTexts();
    }
    vUpdateSecurityTypeTip();

    // The key is set before the price, ladder and table updates, since methods such as
    // vUpdateMaxBuyVolume treat an empty key as no security and show a dash.
    currentKey = key;
    const QString name = pUserData->vTranslate2SecurityName(Util::GetSecurityKey(security.securityID, security.exchangeID))
                             .trimmed();
    const QString abbr = Util::ParseAbbrExchangeName(ApiType(nApiType), security.isHKConnect ? '3' : security.exchangeID);
    if (host)
        host->update_Subtitle(QStringLiteral("（") + security.securityID + QLatin1Char(' ') + name + QLatin1Char(' ') +
                              abbr + QStringLiteral("）"));
    if (nApiType == ApiType_SOption) {
        ui.label_insertwid_securityname_sc->setText(name);
        ui.label_insertwid_securityname_o->setText(name);
        ui.comboBox_insertwid_offsetflag->setCurrentIndex(0);
        ui.widget_insertwid_commodity_offsetflag_blank->show();
        ui.widget_insertwid_mid_blank->setVisible(isExpanded);
    } else {
        ui.label_insertwid_securityname_sc->setText(security.securityID + QLatin1Char(' ') + name);
    }

    ui.pushButton_insertwid_buy_limitprice->setEnabled(true);
    ui.pushButton_insertwid_sell_limitprice->setEnabled(true);
    // The old price means nothing for the new security, so the box goes back to 0 before the price
    // types are filled in.
    ui.doubleSpinBox_insertwid_price->setValue(0);
    ui.doubleSpinBox_insertwid_price->forgetTyping();   // a new security: its default price comes in
    vInitPriceTypeCombo();

    ui.label_insertwid_priceunit->setText(currentKey.isEmpty() ? QString() : QStringLiteral("元"));
    const QString unitText = Util::ParseOrderUnit(ApiType(nApiType), security.fourthCode);
    ui.label_insertwid_volumeunit->setText(unitText == QLatin1String("-") ? QString() : unitText);

    // Hong Kong Connect securities get 3 decimals and a step of 0.001 whatever their tick; for the
    // others both come from priceTick, so one step moves the price by one tick.
    ui.doubleSpinBox_insertwid_price->setDecimals(security.isHKConnect ? 3 : Util::ParseDecimalDigits(security.priceTick));
    ui.doubleSpinBox_insertwid_price->setSingleStep(security.isHKConnect ? 0.001 : security.priceTick);

    // Both boxes start at the smallest volume that meets step and lower limit: a step of 100 with
    // a limit of 1 starts at 100, a step of 100 with a limit of 200 at 200. Missing values, 0 or
    // less, count as 1.
    const int step = security.quantityDivisor < 2 ? 1 : security.quantityDivisor;
    const int minimum = security.volumeLimit[0] < 2 ? 1 : security.volumeLimit[0];
    const int start = std::max(minimum, step);
    for (PriceBox *b : {ui.spinBox_insertwid_volumeoriginal, ui.spinBox_insertwid_soptionvolumeoriginal}) {
        b->setSingleStep(step);
        b->setValue(start);
    }

    rebuildLadder();
    refreshLadder();

    refreshSideTables();

    // Clearing in code does not emit textEdited, so dropTypedOverSecurity is not triggered and the
    // security just chosen stays.
    if (completer)
        completer->clear();
    focusLadderMiddle();

    // Subscribing comes after the panel is rebuilt. subscribedKey is made from the same ID and
    // exchange as the two requests, so releaseSubscriptions later undoes exactly these.
    pUserData->ReqSubLev1(security.securityID, security.exchangeID);
    pUserData->ReqSubLev1IOPV(security.securityID, security.exchangeID);
    subscribedKey = Util::GetSecurityKey(security.securityID, security.exchangeID);
    if (completer)
        completer->setFocus();
}

// Clearing the key makes a repeated call harmless: the destructor, a change of security and typing
// over one can each call this without unsubscribing twice.
void InsertWid::releaseSubscriptions()
{
    if (subscribedKey.isEmpty() || !pUserData)
        return;
    pUserData->ReqUnsubLev1(subscribedKey);
    pUserData->ReqUnsubLev1IOPV(subscribedKey);
    subscribedKey.clear();
}

// Returns the name, price and quantity labels to their blank texts. The dashes also matter to
// eventFilter: a click on a price label showing them does not parse as a number and sets the price
// to 0.
void InsertWid::resetSecurityLabels()
{
    ui.label_insertwid_securityname_sc->setText(QStringLiteral("-"));
    ui.label_insertwid_securitystatus->clear();
    ui.label_insertwid_securityname_o->clear();
    for (QLabel *l : {ui.label_insertwid_md_lastprice, ui.label_insertwid_md_changerate,
                      ui.label_insertwid_md_upperlimit, ui.label_insertwid_md_lowerlimit})
        l->setText(QStringLiteral("--"));
    for (QLabel *l : {ui.label_insertwid_CC_value, ui.label_insertwid_BDC_value, ui.label_insertwid_BDKY_value,
                      ui.label_insertwid_JMR_value, ui.label_insertwid_JMC_value, ui.label_insertwid_KYMR_value,
                      ui.label_insertwid_KYMC_value})
        l->setText(QStringLiteral("0"));
}

// The first keystroke over a shown security does the work; later ones find currentKey empty and
// return. The volume boxes and the typed code are left alone, while price, labels, ladder, tables
// and title go back to the state without a security.
void InsertWid::dropTypedOverSecurity()
{
    if (currentKey.isEmpty())
        return;
    // The split was confirmed for the contract that goes now.
    if (splitOrderState.isSplitting)
        stopOptionSplit();
    // This relies on subscribedKey rather than currentKey, so the quotes are released whichever of
    // the two is cleared first.
    releaseSubscriptions();
    currentKey.clear();
    security = freshSecurity();
    md = InsertMDInfo();
    isFundsChanged = false;
    nInsertRequestID = -1;
    // The cancel buttons act on these.
    vecOwnBuy.clear();
    vecOwnSell.clear();
    isOwnOrdersShown = false;
    resetSecurityLabels();
    vSetDirectionTexts();
    for (QLabel *l : {ui.label_insertwid_maxbuy, ui.label_insertwid_maxsell}) {
        l->setText(QStringLiteral("-"));
        l->setToolTip(QString());
    }
    ui.doubleSpinBox_insertwid_price->setValue(0);
    ui.doubleSpinBox_insertwid_price->forgetTyping();
    // The ladder is rebuilt after security and md have been reset, so it is not laid out from the
    // old security's data.
    rebuildLadder();
    vResetInfoModels();
    if (host)
        host->update_Subtitle(QString());
}

// The tables are emptied before they are filled, so a figure that the new security lacks does not
// linger from the last one. The repo volume is worked out for repos alone.
void InsertWid::refreshSideTables()
{
    vResetInfoModels();
    vUpdateMarketInfo();
    vUpdateMaxSellVolume();
    vUpdatePositionInfo();
    vUpdateTradeSummaryInfo();
    vUpdatePositionProfit();
    if (isRepo())
        vUpdateRepoMaxVolume();
}

// ---------------------------------------------------------------- refresh slots

void InsertWid::slot_UpdateTradingAccount()
{
    vUpdateMaxBuyVolume();
    vUpdateRepoMaxVolume();
    isFundsChanged = true;
}

// A changed position alters what can be sold and the position rows, not the buying power, so the
// maximum buy volume is left alone.
void InsertWid::slot_UpdatePosition()
{
    vUpdateMaxSellVolume();
    vUpdatePositionInfo();
}

void InsertWid::slot_UpdateAutoCalculate()
{
    vUpdatePositionProfit();
}

// Quotes for other securities are dropped here, before they cost any drawing. The rest set one of
// two flags, so a hundred quotes within a frame lead to one redraw with the latest data.
void InsertWid::markQuoteStale(const QString &securityKey, bool iopv)
{
    if (currentKey.isEmpty() || securityKey != currentKey)
        return;
    (iopv ? iopvStale : quoteStale) = true;
    // A drawing is already due, and it will pick up the flag just set.
    if (quoteFrame.isActive())
        return;
    // The wait is what remains of the frame: a quote 5 ms after the last drawing waits kFrameMs -
    // 5, one after a long pause waits 0 and is drawn on the next pass of the event loop. With
    // nothing drawn yet the full frame counts as elapsed.
    const qint64 since = lastQuoteDrawn.isValid() ? lastQuoteDrawn.elapsed() : kFrameMs;
    quoteFrame.start(int(std::max<qint64>(0, kFrameMs - since)), Qt::PreciseTimer, this);
}

void InsertWid::drawStaleQuote()
{
    // A QBasicTimer repeats until it is stopped; stopping it first makes it fire once per request
    // and lets markQuoteStale start it again.
    quoteFrame.stop();
    lastQuoteDrawn.start();
    // The flags are taken and cleared before drawing, so a quote that arrives during the drawing
    // marks the panel anew instead of being lost.
    const bool quote = std::exchange(quoteStale, false);
    const bool iopv = std::exchange(iopvStale, false);
    // The current key is used, not the one that set the flag. If the security was dropped in
    // between, the key is empty and both slots return without drawing.
    if (quote)
        slot_RtnLev1MarketData(currentKey);
    if (iopv)
        slot_RtnIOPV(currentKey);
}

void InsertWid::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == quoteFrame.timerId()) {
        drawStaleQuote();
        return;
    }
    // Timers other than the frame timer go on to the base class, which would otherwise never see
    // them.
    ISubModuleWidInsert::timerEvent(event);
}

// Redraws at once, without the frame limit. The key is checked again because the slot can be
// called without passing through markQuoteStale.
void InsertWid::slot_RtnLev1MarketData(QString securityKey)
{
    if (currentKey.isEmpty() || securityKey != currentKey)
        return;
    refreshLadder();
    vUpdateMarketInfo();
}

void InsertWid::slot_RtnSPMarketData(QString securityKey)
{
    slot_RtnLev1MarketData(securityKey);
}

// Takes over the IOPV of the current security and redraws the market table. A missing record, an
// older time or a value of practically zero leaves the last figure standing.
void InsertWid::slot_RtnIOPV(QString securityKey)
{
    if (currentKey.isEmpty() || securityKey != currentKey || !pUserData)
        return;
    MIRULEV1API::CMIRUMkplIOPVField *r = pUserData->getLev1IOPV().value(securityKey, nullptr);
    if (!r)
        return;
    char time[9] = {};
    // Copies at most 8 characters and ends the text with a zero, so the comparison below works
    // even if the source field is not terminated.
    qstrncpy(time, r->UpdateTime, sizeof time);
    // The times are compared as text, character by character. An equal time is accepted, so a
    // value from the same second as the quote still counts.
    if (qstrcmp(time, md.updateTime) < 0 || r->IOPV <= 1e-6)
        return;
    md.iopv = r->IOPV;
    vUpdateMarketInfo();
}

void InsertWid::slot_UpdateOrderTrade()
{
    updateOwnOrderColumns();
}

void InsertWid::slot_UpdateTrade()
{
    vUpdateTradeSummaryInfo();
}

void InsertWid::slot_ordertype_currentIndexChanged(int)
{
    vUpdateMaxBuyVolume();
    vUpdateCreditMaxVolume();
    vUpdatePriceLimitInfo();
}

// The price enters both the affordable volume and the amount, so both are refreshed; a changed
// volume, in the next slot, affects the amount alone.
void InsertWid::slot_inputprice_valueChanged(double)
{
    vUpdateMaxBuyVolume();
    vUpdateCreditMaxVolume();
    updateEstimatedAmount();
}

void InsertWid::slot_inputvolume_valueChanged(int)
{
    updateEstimatedAmount();
}

void InsertWid::slot_InsertAmountParamChanged()
{
    applyInsertAmountMode();
}

// ---------------------------------------------------------------- base bodies

char InsertWid::vGetOffsetFlag(bool, int)
{
    return 0;
}

// The plain buy and sell texts. setSecurityKey uses them for securities other than repos, and
// dropTypedOverSecurity to undo the repo texts.
void InsertWid::vSetDirectionTexts()
{
    ui.pushButton_insertwid_buy_limitprice->setText(QStringLiteral("买"));
    ui.pushButton_insertwid_sell_limitprice->setText(QStringLiteral("卖"));
}

void InsertWid::vUpdateSecurityTypeTip() {}

// The outputs are filled with default rates before the query, so they are usable even when false
// is returned. vUpdateMaxBuyVolume depends on this and does not look at the result.
bool InsertWid::getCommissionParam(char business, double &minimum, double &rate)
{
    minimum = security.isHKConnect ? 0 : 5;
    rate = security.isHKConnect ? 0.003 : 0.0002;
    if (!pUserData)
        return false;
    MyInvestorTradingFeeQry q;
    q.SecurityID = security.securityID;
    q.ExchangeID = security.exchangeID;
    q.SecurityType = security.securityType;
    q.Direction = business;
    if (!pUserData->vGetInvestorTradingFee(q))
        return false;
    minimum = q.MinCommission;
    rate = q.CommissionRatio;
    return true;
}

// Splits the fees in two because the maximum buy volume treats them differently: sumA is weighed
// together with the commission against its minimum, sumB is charged on top in either case. As with
// the commission, defaults stand when the query fails.
bool InsertWid::getFeeRateSums(char business, double &sumA, double &sumB)
{
    if (security.isHKConnect) {
        sumA = 0.00005 + 0.0000285;
        sumB = 0.00008 + 0.0013 + 0.00002;
    } else {
        sumA = 0.0000487 + 0.00002;
        sumB = 0.00001 + 0.001;
    }
    if (!pUserData)
        return false;
    MyTradingFeeQry q;
    q.SecurityID = security.securityID;
    q.ExchangeID = security.exchangeID;
    q.SecurityType = security.securityType;
    q.Direction = business;
    if (!pUserData->vGetTradingFee(q))
        return false;
    sumA = q.Fee[0] + q.Fee[2];
    sumB = q.Fee[4] + q.Fee[6] + q.Fee[8];
    return true;
}

// Works out how much the available money buys at the entered price, fees included, rounded down to
// a whole trading unit. No security or a repo shows a dash, no money or no price shows 0.
void InsertWid::vUpdateMaxBuyVolume()
{
    QLabel *label = ui.label_insertwid_maxbuy;
    if (currentKey.isEmpty() || isRepo()) {
        label->setText(QStringLiteral("-"));
        return;
    }
    // For a credit account the figure is kept up just for the first direction; with another one
    // selected the label is left as it is.
    if (nApiType == ApiType_Credit && ui.comboBox_insertwid_creditdirection->currentIndex() != 0)
        return;
    if (security.securityID.isEmpty() || !pUserData)
        return;
    // A price the box did not take gives no figure at all.
    if (!ui.doubleSpinBox_insertwid_price->entryTaken()) {
        label->clear();
        return;
    }
    const double price = ui.doubleSpinBox_insertwid_price->entryValue();
    double money = security.isHKConnect ? pUserData->vGetUsefulMoneyTotal() : pUserData->vGetUsefulMoney();
    if (money <= 0) {
        label->setText(QStringLiteral("0"));
        return;
    }
    if (security.isHKConnect) {
        const double rate = pUserData->getHKOfferRate();
        // Divides the money by the offer rate to bring it into the currency of the price: 8600 at
        // a rate of 0.86 is 10000. Without a usable rate the money becomes 0, and so does the
        // volume.
        money = rate > 1e-6 ? money / rate : 0;
    }
    // No price, no volume: nothing to divide by.
    if (price <= 1e-6) {
        label->setText(QStringLiteral("0"));
        return;
    }
    const int type = currentPriceType();
    const int unit = security.quantityDivisor < 1 ? 100 : security.quantityDivisor;
    int minimum = 0;
    // The lower limit depends on the price type: entry 4 for type 5 on stock and credit accounts,
    // entry 0 for limit-like types, entry 2 for the rest, or entry 0 where entry 2 is not set.
    // Outside the type 5 case it is never below one trading unit.
    if (type == 5 && (nApiType == ApiType_Stock || nApiType == ApiType_Credit)) {
        minimum = security.volumeLimit[4];
    } else {
        const bool limitLike = nApiType == ApiType_Stock ? (type == 0 || type == 8 || type == 9) : type == 0;
        const int minLimit = security.volumeLimit[0] < 1 ? 100 : security.volumeLimit[0];
        const int minMarket = security.volumeLimit[2] > 0 ? security.volumeLimit[2] : security.volumeLimit[0];
        minimum = std::max(unit, limitLike ? minLimit : minMarket);
    }
    double minCommission = 0, rate = 0, sumA = 0, sumB = 0;
    getCommissionParam('0', minCommission, rate);
    getFeeRateSums('0', sumA, sumB);
    // Rounds down to a multiple of unit and turns anything under the minimum into 0: with unit and
    // minimum at 100, 998.7 becomes 900 and 99 becomes 0. A negative amount of money ends as 0
    // too.
    auto cut = [&](double v) {
        qint64 n = qint64(v);
        n -= n % unit;
        return n < minimum ? qint64(0) : n;
    };
    // The first pass assumes a proportional commission. With the default rates, 10015 in money at
    // a price of 10 gives 10015 / 10.012787, about 1000.2, so 1000.
    qint64 volume = cut(money / ((sumA + sumB + 1 + rate) * price));
    // If the minimum commission exceeds the proportional part, the volume is redone with the
    // minimum taken off the money first. In that example 1000 * 10 * 0.0002687 is about 2.69, less
    // than 5, so 10010 / 10.0101 gives just under 1000 and is cut to 900.
    if (volume > 0 && minCommission > double(volume) * price * (sumA + rate))
        volume = cut((money - minCommission) / ((sumB + 1) * price));
    label->setText(QString::number(volume));
}

// ---------------------------------------------------------------- amount estimate

void InsertWid::updateEstimatedAmount()
{
    WindowManager *wm = WindowManager::instance();
    // Only what both boxes took counts: a half-typed "1e3" is no 1000.
    const double price = ui.doubleSpinBox_insertwid_price->entryValue();
    const PriceBox *box = volumeBox();
    const qint64 volume = box->entryVolume();
    // An option contract's premium is its price times the multiplier.
    const double amount = double(volume) * price * amountMultiplier();
    if (wm->isEnableInsertAmount) {
        // Never under the cursor: a quote's default price while the amount
        // is being typed leaves the amount as typed.
        if (ui.doubleSpinBox_insertwid_amount->hasFocus())
            return;
        // The box holds the amount in the configured unit: 25000 with unit type 2 is set as 2.5.
        const double unit = wm->InsertAmountUnitType == 2 ? 10000.0 : wm->InsertAmountUnitType == 3 ? 100000000.0 : 1.0;
        // The box changes without emitting its signals, so whatever listens for an amount entered
        // by the user does not take this figure for one.
        const QSignalBlocker block(ui.doubleSpinBox_insertwid_amount);
        ui.doubleSpinBox_insertwid_amount->setValue(amount / unit);
        return;
    }
    if (!wm->isShowEstAmount)
        return;
    QString unitText = QStringLiteral("元");
    double value = amount;
    // The limits lie a hair under the round numbers, so an amount of 10000 that comes out as
    // 9999.9999995 through rounding still switches to the larger unit and reads 1.00. An amount of
    // 12345.678 reads 1.23.
    if (amount > 99999999.999999) {
        unitText = QStringLiteral("亿元");
        value = amount / 100000000.0;
    } else if (amount > 9999.999999) {
        unitText = QStringLiteral("万元");
        value = amount / 10000.0;
    }
    const bool focused = ui.doubleSpinBox_insertwid_price->hasFocus() || box->hasFocus();
    if (amount > 1e-6 && focused) {
        // The tip is created on first need and reused. The panel is its parent and so owns it,
        // while the ToolTip flag makes it a window of its own, which is why it is placed in screen
        // coordinates.
        if (!estPopup) {
            estPopup = new InsertEstAmountPopupWid(this);
            estPopup->setWindowFlags(Qt::ToolTip);
            connect(estPopup, &InsertEstAmountPopupWid::signal_pushButton_setting_clicked, this,
                    &InsertWid::on_pushButton_insertwid_setting_clicked);
        }
        estPopup->show();
        estPopup->setTipTextAutoHide(QStringLiteral("预估金额：%1%2").arg(QString::number(value, 'f', 2), unitText), 3000);
        // The size is settled after the new text is in and before the position is worked out,
        // because the placement depends on the final width and height.
        estPopup->resize(1, 1);
        estPopup->adjustSize();
        estPopup->move(estimatePopupPosition(estPopup->size()));
    } else if (estPopup) {
        estPopup->hide();
    }
}

QPoint InsertWid::estimatePopupPosition(QSize popup) const
{
    // Under the volume box, 32 pixels lower, where there is room; otherwise
    // above the price row, otherwise the first free place in the panel. The
    // tip is kept inside the panel and never covers the boxes being typed in
    // or a button; with no such place inside it goes under the boxes.
    const QRect panel(mapToGlobal(QPoint(0, 0)), size());
    // A tip larger than the panel is treated as being the panel's size, so the containment test
    // can still succeed and the clamping below keeps a valid range.
    const QSize tip = popup.boundedTo(panel.size());
    auto global = [](const QWidget *w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
    QVector<QRect> kept;
    for (const QWidget *w : {static_cast<const QWidget *>(ui.doubleSpinBox_insertwid_price),
                             static_cast<const QWidget *>(ui.spinBox_insertwid_volumeoriginal),
                             static_cast<const QWidget *>(ui.spinBox_insertwid_soptionvolumeoriginal),
                             static_cast<const QWidget *>(ui.doubleSpinBox_insertwid_amount)}) {
        if (w->isVisibleTo(this))
            kept.append(global(w));
    }
    for (const QAbstractButton *b : findChildren<QAbstractButton *>()) {
        if (b->isVisibleTo(this))
            kept.append(global(b));
    }
    // A place counts as free when the tip lies wholly inside the panel and touches none of the
    // rectangles collected above.
    const auto free = [&](const QPoint &at) {
        const QRect r(at, tip);
        if (!panel.contains(r))
            return false;
        for (const QRect &k : kept) {
            if (r.intersects(k))
                return false;
        }
        return true;
    };
    // QRect::right() is the last pixel inside, hence the + 1. A panel from 100 to 399 and a tip
    // 120 wide allow a left edge of at most 280.
    const auto clampX = [&](int x) { return qMax(panel.left(), qMin(x, panel.right() + 1 - tip.width())); };
    const QRect volume = global(volumeBox()->isVisibleTo(this) ? volumeBox() : ui.spinBox_insertwid_volumeoriginal);
    const QRect price = global(ui.doubleSpinBox_insertwid_price);
    // Three columns are tried at each height: in line with the volume box, at the panel's left
    // edge, at its right edge. The order is the preference.
    const int xs[] = {clampX(volume.left()), panel.left(), panel.right() + 1 - tip.width()};
    const int ys[] = {volume.top() + 32, qMin(price.top(), volume.top()) - tip.height() - 2};
    for (int y : ys) {
        for (int x : xs) {
            if (free(QPoint(x, y)))
                return QPoint(x, y);
        }
    }
    // Steps down the panel 2 pixels at a time and takes the highest free place; the last row tried
    // still holds the whole tip.
    for (int y = panel.top(); y + tip.height() <= panel.bottom() + 1; y += 2) {
        for (int x : xs) {
            if (free(QPoint(x, y)))
                return QPoint(x, y);
        }
    }
    // No free place was found, so the tip goes below the lowest of the kept widgets that share the
    // volume box's height, with a small gap, even if that is outside the panel.
    int below = volume.bottom();
    for (const QRect &k : kept) {
        if (k.top() <= volume.bottom() && k.bottom() >= volume.top())
            below = qMax(below, k.bottom());
    }
    return QPoint(xs[0], below + 2);
}

// Shows or hides the amount row and grows or shrinks the surrounding sub-window by the same 29
// pixels. isAmountRowShown remembers the last state, so repeated calls, as from reactivated, do
// not resize again.
void InsertWid::applyInsertAmountMode()
{
    WindowManager *wm = WindowManager::instance();
    QWidget *sub = host ? host->parentWidget() : nullptr;
    if (wm->isEnableInsertAmount) {
        if (!isAmountRowShown && sub)
            sub->resize(sub->width(), sub->height() + 29);
        ui.widget_insertwid_amount->show();
        const int t = wm->InsertAmountUnitType;
        ui.label_insertwid_amountunit->setText(t == 2 ? QStringLiteral("万元") : t == 3 ? QStringLiteral("亿元")
                                                                                       : QStringLiteral("元"));
        updateEstimatedAmount();
    } else {
        ui.widget_insertwid_amount->hide();
        if (isAmountRowShown && sub)
            sub->resize(sub->width(), sub->height() - 29);
    }
    // Set last, because both branches compare the setting with the state before this call.
    isAmountRowShown = wm->isEnableInsertAmount;
}

// ---------------------------------------------------------------- host events

void InsertWid::reactivated()
{
    qDebug() << "REACTIVATED";
    applyInsertAmountMode();
    refreshLadder();
    if (completer)
        completer->setFocus();
}

// The tip is a separate window and would stay on screen after the panel loses activation, so it is
// hidden here.
void InsertWid::subwinStateChanged(Qt::WindowStates states)
{
    if (!(states & Qt::WindowActive) && estPopup)
        estPopup->hide();
}

// The tip does not move along with the panel; the next estimate works out a new position.
void InsertWid::subwinMoved()
{
    if (estPopup)
        estPopup->hide();
}

// Runs from the event loop, with the panel as context, so it is dropped if the panel goes first.
// Fonts are scaled by the ratio to the previous factor, not to 100: from 100 to 125 is 1.25, then
// from 125 to 150 is 1.2. Percentages of 0 or less are ignored, which also avoids a division by
// zero.
void InsertWid::setScaleFactor(int percent)
{
    QTimer::singleShot(0, this, [this, percent] {
        if (m_scaleFactor <= 0 || percent <= 0)
            return;
        DeskPanel::scaleFonts(this, double(percent) / double(m_scaleFactor));
        m_scaleFactor = percent;
    });
}

// ---------------------------------------------------------------- keyboard and mouse

namespace {

// "+" and "=" share a key on common keyboards, as do "-" and "_" below, so the step works with or
// without Shift.
bool isPlus(int key)
{
    return key == Qt::Key_Plus || key == Qt::Key_Equal;
}

bool isMinus(int key)
{
    return key == Qt::Key_Minus || key == Qt::Key_Underscore;
}

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// Sees the events of the watched widgets before they do: true swallows an event, false lets the
// widget have it. Resizing, mouse, focus and hover are dealt with first; from the KeyPress test
// on, the code handles moving and stepping by keyboard.
bool InsertWid::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // The ladder is fitted to its container's new size, and the event still goes on to the
    // container.
    if (watched == ui.widget_insertwid_market && type == QEvent::Resize) {
        resizeLadder(ui.widget_insertwid_market->width(), ui.widget_insertwid_market->height());
        return false;
    }
    if (watched == ui.widget_insertwid_outline) {
        if (type == QEvent::Enter) {
            const Qt::CursorShape s = cursor().shape();
            if (s == Qt::SizeVerCursor || s == Qt::SizeHorCursor)
                setCursor(Qt::ArrowCursor);
        } else if (type == QEvent::Leave) {
            unsetCursor();
        }
    }
    if (type == QEvent::MouseButtonPress) {
        if (watched == ui.label_insertwid_md_lastprice || watched == ui.label_insertwid_md_upperlimit ||
            watched == ui.label_insertwid_md_lowerlimit) {
            bool ok = false;
            // A label without a usable number, such as "--", sets the price to 0 instead of
            // leaving the old one.
            const double p = static_cast<QLabel *>(watched)->text().toDouble(&ok);
            ui.doubleSpinBox_insertwid_price->setValue(ok && Util::JudgeEffectivePrice(p) ? p : 0);
            return false;
        }
        if (watched == ui.label_insertwid_maxbuy || watched == ui.label_insertwid_maxsell) {
            const int v = static_cast<QLabel *>(watched)->text().toInt();
            if (v > 0)
                ui.spinBox_insertwid_volumeoriginal->setValue(v);
            return false;
        }
    }
    auto *combo = qobject_cast<QComboBox *>(watched);
    if (combo && (combo == ui.comboBox_insertwid_offsetflag || combo == ui.comboBox_insertwid_orderpricetype ||
                  combo == ui.comboBox_insertwid_select_month || combo == ui.comboBox_insertwid_creditdirection))
        Util::setCustomComboBoxStyleSheet(type, combo);

    if (type == QEvent::FocusIn && watched == volumeBox()) {
        updateEstimatedAmount();
        return false;
    }
    // Moving the mouse over the focused volume box brings the tip back after its 3 seconds have
    // run out, or restarts them.
    if (type == QEvent::HoverMove && watched == volumeBox()) {
        WindowManager *wm = WindowManager::instance();
        if (!wm->isEnableInsertAmount && wm->isShowEstAmount && volumeBox()->hasFocus())
            updateEstimatedAmount();
        return false;
    }
    // Other events go on to the base filter. Key presses are settled below and do not reach it.
    if (type != QEvent::KeyPress)
        return ISubModuleWidInsert::eventFilter(watched, event);

    const int key = static_cast<QKeyEvent *>(event)->key();
    // Escape is tested before the watched widget is looked at, so it leads to the middle of the
    // ladder from whichever field has it.
    if (key == Qt::Key_Escape) {
        focusLadderMiddle();
        return true;
    }
    if (watched == ui.tableView_insertwid_market) {
        // Enter on a ladder row does the same as a click on it. An empty ladder leaves the key to
        // the table.
        if (isEnter(key) && modelMarket && modelMarket->rowCount() > 0) {
            slot_MDTable_clicked(ui.tableView_insertwid_market->currentIndex());
            return true;
        }
        return false;
    }
    if (watched == completer) {
        // While the suggestion list is open, Down belongs to the list; just with the list closed
        // does it move on to the price type.
        if (key == Qt::Key_Down && !completer->isListDisplayed()) {
            DeskPanel::focusByKey(ui.comboBox_insertwid_orderpricetype, true);
            return true;
        }
        return false;
    }
    if (watched == ui.comboBox_insertwid_orderpricetype) {
        QComboBox *c = ui.comboBox_insertwid_orderpricetype;
        // At either end of the list the selection stays put, but the key is still swallowed.
        if (isPlus(key)) {
            if (c->currentIndex() + 1 < c->count())
                c->setCurrentIndex(c->currentIndex() + 1);
            return true;
        }
        if (isMinus(key)) {
            if (c->currentIndex() > 0)
                c->setCurrentIndex(c->currentIndex() - 1);
            return true;
        }
        if (isEnter(key)) {
            c->showPopup();
            return true;
        }
        if (key == Qt::Key_Up) {
            DeskPanel::focusByKey(completer, false);
            return true;
        }
        if (key == Qt::Key_Down) {
            DeskPanel::focusByKey(ui.doubleSpinBox_insertwid_price, true);
            return true;
        }
        return false;
    }
    // The four keys (the keypad's "+" and "-" among them) step a number box
    // and never reach it: nothing typed here is a sign.
    auto stepBox = [&](QAbstractSpinBox *box, QWidget *up, QWidget *down) {
        if (isPlus(key)) {
            box->stepUp();
            return true;
        }
        if (isMinus(key)) {
            box->stepDown();
            return true;
        }
        if (key == Qt::Key_Up) {
            DeskPanel::focusByKey(up, false);
            return true;
        }
        // The key is swallowed even when there is no field below and down is null, so the box does
        // not treat it as a step.
        if (key == Qt::Key_Down) {
            DeskPanel::focusByKey(down, true);
            return true;
        }
        return false;
    };
    // The volume box is the account kind's own (an option account's counts
    // contracts).
    if (watched == ui.doubleSpinBox_insertwid_price)
        return stepBox(ui.doubleSpinBox_insertwid_price, ui.comboBox_insertwid_orderpricetype, volumeBox());
    // The amount box is the next field down just while it is visible; with the amount row hidden
    // the chain ends at the volume.
    if (watched == volumeBox())
        return stepBox(volumeBox(), ui.doubleSpinBox_insertwid_price,
                       ui.doubleSpinBox_insertwid_amount->isVisible() ? ui.doubleSpinBox_insertwid_amount : nullptr);
    if (watched == ui.doubleSpinBox_insertwid_amount)
        return stepBox(ui.doubleSpinBox_insertwid_amount, volumeBox(), nullptr);
    return false;
}

} // namespace LOZ_SC_Space
