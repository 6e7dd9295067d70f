// The order path: validation, confirmation, the automatic split (all at
// once for stock and credit accounts, timed for stock options), the cancel
// buttons, the option volume shortcuts and the quantity fractions.
#include "InsertWid.h"

#include "account/UserData.h"
#include "common/GenerateRandom.h"
#include "common/LanClock.h"
#include "common/Util.h"
#include "shell/WindowManager.h"
#include "table/MyCompleterEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTime>
#include <QTimer>

namespace LOZ_SC_Space {

namespace {

// The list is a function-local static, built on the first call and shared by later ones. Callers
// get a reference to it and must not change it. The keys are the ids that popupConfirm callers
// compare with QMessageBox::Yes.
const MsgBoxButtons &confirmButtons()
{
    static const MsgBoxButtons buttons{{QMessageBox::Yes, {QStringLiteral("确 定[Y]"), QStringLiteral("y")}},
                                       {QMessageBox::No, {QStringLiteral("取 消[N]"), QStringLiteral("n")}}};
    return buttons;
}

// Runs modally and returns the state of the check box, not the button pressed, so closing the
// window with the box ticked counts as ticked too.
bool showShortSaleTipBox(QWidget *parent)
{
    QMessageBox box(parent);
    box.setIcon(QMessageBox::Information);
    box.setWindowFlags((Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint);
    box.setWindowTitle(QStringLiteral("特别提示"));
    box.setText(QStringLiteral("特别提示：融券卖出交易成交后该笔融券负债\n最后归还日为系统中所显示的该证券到期日期，\n"
                               "请您交易后务必关注负债的最后归还日。\n"));
    box.setStandardButtons(QMessageBox::Ok);
    // button() finds the OK button only after setStandardButtons has created it; before that it
    // returns null.
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确 定"));
    // The message box owns the check box and lives on the stack, so the state has to be read
    // before this function returns.
    auto *check = new QCheckBox(QStringLiteral("本次登录不再提示    "), &box);
    box.setCheckBox(check);
    box.exec();
    return check->isChecked();
}

// The standard generator seeded with the seconds since local midnight.
void seedBySecondOfDay()
{
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
    qsrand(uint(QTime(0, 0).secsTo(LanClock::currentTime())));
QT_WARNING_POP
}

// qrand returns values from 0 to RAND_MAX, never negative, so the modulo in cutStockSplitSlices
// stays within its range. The sequence follows from the last seedBySecondOfDay call on the same
// thread.
int nextRandom()
{
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
    return qrand();
QT_WARNING_POP
}

// Order system ids are numbers: "10" is newer than "9".
bool sysIDGreater(const QString &a, const QString &b)
{
    bool okA = false, okB = false;
    const qulonglong na = a.trimmed().toULongLong(&okA);
    const qulonglong nb = b.trimmed().toULongLong(&okB);
    // Numbers are compared only if both ids parse. Otherwise the longer id counts as newer and
    // equal lengths are compared as text, so "A10" beats "A9", which plain text order would get
    // wrong.
    if (okA && okB)
        return na > nb;
    if (a.size() != b.size())
        return a.size() > b.size();
    return a > b;
}

} // namespace

// The tip dialog is held in a replaceable function object. showShortSaleTip tests it before the
// call, so an empty one shows no tip and records nothing.
std::function<bool(QWidget *)> InsertWid::shortSaleTipRunner = showShortSaleTipBox;

// Cuts volume into slices that add up to it again, in sending order. While more than upper
// remains, the mode picks a slice and take() books it; what is left becomes the last slice. A
// volume of zero or less gives an empty list. The random source is passed in, so the result
// depends on the arguments alone.
QVector<int> cutStockSplitSlices(int volume, const StockSplitRule &rule, const std::function<int()> &random)
{
    QVector<int> slices;
    // Both are raised to at least 1. With floor at 1 or more, take() always removes something, so
    // the loops below end even with a rule full of zeros.
    const int floor = std::max(rule.floor, 1);
    const int upper = std::max(rule.uppervol, 1);
    int remaining = volume;
    auto take = [&](int slice) {
        // The floor is applied first and the remainder last, so a slice can never exceed what is
        // left and remaining never falls below zero.
        slice = std::min(std::max(slice, floor), remaining);
        slices.append(slice);
        remaining -= slice;
    };
    // Decreasing slices: volume 1000 with uppervol 400, decreasingvol 100 and floor 100 gives 400,
    // then 300, and the remaining 300 is no longer above 400 and goes out as the last slice.
    if (rule.mode == 1) {
        int slice = upper;
        while (remaining > upper) {
            take(slice);
            // The step is subtracted only while the slice stays positive; after that the slice
            // keeps its size, bounded below by the floor.
            if (slice > rule.decreasingvol)
                slice -= rule.decreasingvol;
            slice = std::max(slice, floor);
        }
    } else if (rule.mode == 2) {
        // The draw is made in whole units so that slices are multiples of the unit. With unit 100,
        // lowervol 200 and uppervol 600 the units run from 2 to 6; a random value of 7 gives 7 % 5
        // = 2, so 2 + 2 = 4 units, a slice of 400.
        const int unit = std::max(rule.unit, 1);
        const int lowUnits = rule.lowervol / unit;
        // Keeping the upper count at or above the lower one makes the modulo divisor at least 1,
        // so reversed bounds cannot divide by zero.
        const int upUnits = std::max(rule.uppervol / unit, lowUnits);
        while (remaining > upper)
            take((lowUnits + random() % (upUnits - lowUnits + 1)) * unit);
    } else {
        // Fixed slices, also used for a mode other than 1 or 2: volume 1000 with uppervol 300
        // gives 300, 300, 300 and a last slice of 100.
        while (remaining > upper)
            take(upper);
    }
    if (remaining > 0)
        slices.append(remaining);
    return slices;
}

// Returns the id of the chosen button. Callers go on only with QMessageBox::Yes and treat every
// other result as a refusal. Text passed as MsgBoxText::Markup must have its foreign parts escaped
// beforehand.
int InsertWid::popupConfirm(const QString &title, const QString &text, MsgBoxText shown)
{
    return WindowManager::instance()->popupMsgBoxConfirmCustomButtons(title, text, confirmButtons(), this, shown);
}

void InsertWid::popupInfo(const QString &text, MsgBoxText shown)
{
    WindowManager::instance()->popupMsgBoxInfo(text, this, QString(), shown);
}

// ---------------------------------------------------------------- buttons

bool InsertWid::refuseWithoutSecurity()
{
    if (!currentKey.isEmpty())
        return false;
    // A code typed over the chosen security: the button says why it does nothing.
    if (completer && !completer->text().trimmed().isEmpty())
        popupInfo(QStringLiteral("当前证券代码无效，请重新输入"));
    return true;
}

// entryValue() and currentVolume() are passed on unchecked, because insertOrder validates them and
// reports problems itself. Its result is therefore not needed here, and the focus moves to the
// market table whether or not an order went out.
void InsertWid::on_pushButton_insertwid_buy_limitprice_clicked()
{
    if (refuseWithoutSecurity())
        return;
    insertOrder(currentPriceType(), ui.doubleSpinBox_insertwid_price->entryValue(), currentVolume(), true);
    ui.tableView_insertwid_market->setFocus(Qt::OtherFocusReason);
}

void InsertWid::on_pushButton_insertwid_sell_limitprice_clicked()
{
    if (refuseWithoutSecurity())
        return;
    insertOrder(currentPriceType(), ui.doubleSpinBox_insertwid_price->entryValue(), currentVolume(), false);
    ui.tableView_insertwid_market->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- the common path

QString InsertWid::directionText(bool isBuy) const
{
    QString text = isBuy ? QStringLiteral("买入") : QStringLiteral("卖出");
    if (isRepo())
        text = isBuy ? QStringLiteral("正回购") : QStringLiteral("逆回购");
    // Comes after the repo case on purpose: for a credit account the chosen credit direction
    // replaces whatever text was set before. Index 0 is the collateral pair, any other index the
    // financing and short-selling pair.
    if (nApiType == ApiType_Credit) {
        if (ui.comboBox_insertwid_creditdirection->currentIndex() == 0)
            text = isBuy ? QStringLiteral("担保品买入") : QStringLiteral("担保品卖出");
        else
            text = isBuy ? QStringLiteral("融资买入") : QStringLiteral("融券卖出");
    }
    return text;
}

// Builds the text for single and split orders alike. Split callers pass withOffset as false, since
// the open or close flag is looked up for a given volume and they hold the total, not one slice.
// The result contains line-break tags and has to be shown as markup.
QString InsertWid::confirmationText(int priceType, double price, int volume, bool isBuy, bool withOffset)
{
    // Markup: the code and the name, which come from the counter, escaped.
    const QString name =
        (pUserData ? pUserData->vTranslate2SecurityName(currentKey).trimmed() : QString()).toHtmlEscaped();
    const QString code = security.securityID.toHtmlEscaped();
    const QString typeText = Util::ParseExchangeOrderPriceType(ApiType(nApiType), priceType);
    const QString priceText = Util::GetSentPriceText(price);
    if (nApiType == ApiType_SOption) {
        QString text = QStringLiteral("合约代码：") + code + QStringLiteral("<br>合约名称：") + name +
                       QStringLiteral("<br>买卖方向：") + (isBuy ? QStringLiteral("买入") : QStringLiteral("卖出"));
        // A covered order's open or close is known whatever the volume, and
        // must not read like a naked one.
        const bool covered = ui.checkBox_insertwid_covered->isChecked();
        if (withOffset || covered)
            text += QStringLiteral("<br>开平类型：") + (covered ? QStringLiteral("备兑") : QString())
                    + Util::ParseOffsetFlag(vGetOffsetFlag(isBuy, volume));
        return text + QStringLiteral("<br>报单类别：") + typeText + QStringLiteral("<br>委托价格：") + priceText +
               QStringLiteral("<br>委托数量：") + QString::number(volume);
    }
    return QStringLiteral("证券代码：") + code + QStringLiteral("<br>证券名称：") + name +
           QStringLiteral("<br>买卖方向：") + directionText(isBuy) + QStringLiteral("<br>报单类别：") + typeText +
           QStringLiteral("<br>委托价格：") + priceText + QStringLiteral("<br>委托数量：") + QString::number(volume);
}

// Shows the reminder until the user ticks it away for the trading day. pUserData must be set, as
// it is used without a test.
void InsertWid::showShortSaleTip()
{
    const QString stored = pUserData->getExpireDayTipsTradingDay().trimmed();
    QString today;
    if (pUserData->vGetRspUserLogin())
        today = pUserData->vGetTradingDay().trimmed();
    // Both days must be known. Without the tests for empty text, two unknown days would compare
    // equal and suppress the tip.
    if (!stored.isEmpty() && !today.isEmpty() && stored == today)
        return;
    if (shortSaleTipRunner && shortSaleTipRunner(this)) {
        pUserData->setExpireDayTipsTradingDay(today);
        WindowManager::instance()->LogDetail(QStringLiteral("信用下单_") + currentKey +
                                                 QStringLiteral(": 已勾选 融券到期日提示的本次登录不再提示"),
                                             LogLevel::info);
    }
}

// Entry point for both order buttons. Returns -999 if trading is disabled, the input is refused or
// the user declines, and otherwise the result of the request. It returns 0 as soon as the split
// path has taken the order, even if the user declined there or a slice failed, so 0 does not prove
// that anything was sent.
int InsertWid::insertOrder(int priceType, double price, int volume, bool isBuy)
{
    WindowManager *wm = WindowManager::instance();
    if (wm->JudgeIsDisableTrade(this))
        return -999;
    if (nApiType == ApiType_Credit && ui.comboBox_insertwid_creditdirection->currentIndex() == 1 && !isBuy)
        showShortSaleTip();
    QString error;
    // Validation precedes the split, so the split code works with a price and volume that have
    // already passed, and no confirmation appears for an order that would be refused.
    if (!vCheckOrderInput(error, priceType, price, volume, isBuy)) {
        wm->LogDetail(error, LogLevel::info);
        popupInfo(error);
        return -999;
    }
    // The split path asks its own confirmation with the split details, hence it runs before the
    // plain one; otherwise the user would be asked twice.
    if (trySplitOrder(priceType, price, volume, isBuy))
        return 0;
    if (wm->isInsertOrderConfirm &&
        popupConfirm(QStringLiteral("报单确认"), confirmationText(priceType, price, volume, isBuy, true),
                     MsgBoxText::Markup) != QMessageBox::Yes)
        return -999;
    error.clear();
    const int result = vReqOrderInsert(error, priceType, price, volume, isBuy);
    if (result != 0)
        popupInfo(error);
    return result;
}

// True means the order has been dealt with, be it sent, refused or declined, and the caller must
// not send it again. False means no split applies and the order goes out whole.
bool InsertWid::trySplitOrder(int priceType, double price, int volume, bool isBuy)
{
    if (nApiType == ApiType_SOption)
        return trySplitOptionOrder(priceType, price, volume, isBuy);
    return trySplitStockOrder(priceType, price, volume, isBuy);
}

// ---------------------------------------------------------------- stock and credit split

bool InsertWid::trySplitStockOrder(int priceType, double price, int volume, bool isBuy)
{
    // The class depends on the security and on whether the order is a market one; price type 0 is
    // the plain limit price. A negative class means that this security is not split.
    const int splitClass = vGetSplitClass(priceType != 0);
    if (splitClass < 0)
        return false;
    WindowManager *wm = WindowManager::instance();
    const auto found = wm->splitParams.constFind(splitClass);
    if (found == wm->splitParams.constEnd())
        return false;
    // Taken by value, so the settings used for the cut, the dialog and the sending stay the same
    // even if the map changes while the confirmation is open.
    const FlashInsertSplitParam param = found.value();
    // A volume equal to basevol is already split; only smaller ones go out whole.
    if (!param.enabled || volume < param.basevol)
        return false;

    StockSplitRule rule;
    rule.mode = param.mode;
    rule.uppervol = param.uppervol;
    rule.lowervol = param.lowervol;
    rule.decreasingvol = param.decreasingvol;
    rule.floor = volumeFloor();
    // The unit is 10 for bonds, 1 for the two flagged stock kinds and 100 for everything else.
    // cutStockSplitSlices reads it only in mode 2.
    rule.unit = (security.isSHBond || security.isSZBond) ? 10 : (security.isSHKCStock || security.isBJStock) ? 1 : 100;
    if (rule.mode == 2)
        seedBySecondOfDay();
    // Cut before the confirmation, and the same list is sent afterwards, so the number of orders
    // shown to the user is the number that will be attempted.
    const QVector<int> slices = cutStockSplitSlices(volume, rule, nextRandom);

    if (wm->isInsertOrderConfirm) {
        static const char *const modes[] = {"固定数量", "数量递减", "区间随机"};
        // The index is clamped to the three labels, so an odd mode number cannot read past the
        // array.
        const QString modeText = QString::fromUtf8(modes[qBound(0, param.mode, 2)]);
        const QString text = confirmationText(priceType, price, volume, isBuy, false) + QStringLiteral("<br>") +
                             QStringLiteral("拆单方式：") + modeText + QStringLiteral("<br>") +
                             QStringLiteral("预估拆单笔数：") + QString::number(slices.size()) + QStringLiteral("<br>");
        // Declining still returns true. With false, insertOrder would carry on and offer the whole
        // volume as a single order.
        if (popupConfirm(QStringLiteral("报单确认"), text, MsgBoxText::Markup) != QMessageBox::Yes)
            return true;
    }

    // Every slice is logged; the first one refused here stops the rest, and
    // the user learns how much went out.
    for (int i = 0; i < slices.size(); ++i) {
        QString error;
        const int result = vReqOrderInsert(error, priceType, price, slices[i], isBuy);
        wm->LogDetail(QStringLiteral("闪电下单自动拆单_%1: 第%2/%3笔 数量%4 结果%5 %6")
                          .arg(currentKey)
                          .arg(i + 1)
                          .arg(slices.size())
                          .arg(slices[i])
                          .arg(result)
                          .arg(error),
                      LogLevel::info);
        if (result != 0) {
            // The index i equals the number of slices already accepted. If the third of five
            // fails, i is 2 and the message names slice 3, with 2 sent and 3 not sent. The error
            // text is escaped because the message is shown as markup.
            popupInfo(QStringLiteral("自动拆单第%1笔发送失败：%2<br>已发送%3笔，未发送%4笔")
                          .arg(i + 1)
                          .arg(error.toHtmlEscaped())
                          .arg(i)
                          .arg(slices.size() - i),
                      MsgBoxText::Markup);
            return true;
        }
    }
    return true;
}

// ---------------------------------------------------------------- option split

bool InsertWid::trySplitOptionOrder(int priceType, double price, int volume, bool isBuy)
{
    // There is a single splitOrderState per panel. A new order would overwrite the unsent slices,
    // so every option order is refused until the running split ends, also one too small to be
    // split.
    if (splitOrderState.isSplitting) {
        popupInfo(QStringLiteral("自动拆单仍在进行中未完成，不能进行新的下单委托！"));
        return true;
    }
    WindowManager *wm = WindowManager::instance();
    const OptionSplitParam p = (priceType == 0 || priceType == 1) ? wm->optionSplitLimit : wm->optionSplitMarket;
    if (!p.enabled)
        return false;
    const char *refusal = nullptr;
    // Together the checks demand 1 <= lower <= upper <= threshold, for example 5, 20 and 100. They
    // run before the volume is compared, so bad settings stop small orders as well while splitting
    // is enabled. The first rule broken is the one reported.
    if (p.threshold < 1)
        refusal = "自动拆单拆单基量必须大于等于最小买卖单位(1)，请确认！";
    else if (p.lower < 1 || p.lower > p.upper)
        refusal = "自动拆单单笔委托下限必须大于等于最小买卖单位(1)且小于等于单笔上限，请确认！";
    else if (p.upper < 1 || p.upper > p.threshold)
        refusal = "自动拆单单笔委托上限必须大于等于最小买卖单位(1)且小于等于拆单基量，请确认！";
    else if (p.sleepvolume < 1)
        refusal = "拆单委托间隔时间送出的委托笔数必须大于0，请确认！";
    else if (p.sleepinterval < 0)
        refusal = "拆单委托间隔时间必须大于等于0，请确认！";
    if (refusal) {
        popupInfo(QString::fromUtf8(refusal));
        return true;
    }
    if (volume < p.threshold)
        return false;

    // Starting from a fresh state drops leftovers of an earlier split. Everything the timer slot
    // needs is copied here, since the price and volume boxes may change before the last slice
    // leaves.
    splitOrderState = SplitOrderState();
    splitOrderState.price = price;
    splitOrderState.direction = isBuy ? '0' : '1';
    splitOrderState.priceType = priceType;
    splitOrderState.remainingVolume = volume;
    splitOrderState.ordersPerTick = p.sleepvolume;
    splitOrderState.securityKey = currentKey;
    // The slices are drawn once for the whole order; the timer slot only takes them off the front
    // of this list.
    splitRandom->CalcRandom(volume, p.lower, p.upper, splitOrderState.slices);

    if (wm->isInsertOrderConfirm) {
        const QString text = confirmationText(priceType, price, volume, isBuy, false) + QStringLiteral("<br>") +
                             QStringLiteral("拆单方式：区间随机") + QStringLiteral("<br>") + QStringLiteral("单笔范围：") +
                             QString::number(p.lower) + QStringLiteral(" - ") + QString::number(p.upper) +
                             QStringLiteral("<br>") + QStringLiteral("间隔类型：") + QStringLiteral("发出") +
                             QString::number(p.sleepvolume) + QStringLiteral("笔委托后间隔") +
                             QString::number(p.sleepinterval / 1000) + QStringLiteral("秒") + QStringLiteral("<br>");
        if (popupConfirm(QStringLiteral("报单确认"), text, MsgBoxText::Markup) != QMessageBox::Yes)
            return true;
    }

    // Set only after the user has agreed, so a declined dialog leaves no split running and does
    // not block the next order.
    splitOrderState.isSplitting = true;
    ui.pushButton_insertwid_autoseparate->setCursor(Qt::PointingHandCursor);
    ui.pushButton_insertwid_autoseparate->setIcon(QIcon(QStringLiteral(":/image/seperate_ON.png")));
    // The first batch leaves immediately rather than after one interval. With 8 slices and 3 per
    // tick, 3 go now, 3 at the first timeout and 2 at the second.
    slot_timeout_seperateorder();
    // The call above may have sent all slices and cleared the state already, in which case the
    // timer must not be started.
    if (splitOrderState.isSplitting) {
        splitTimer->setInterval(p.sleepinterval);
        splitTimer->start();
    }
    return true;
}

void InsertWid::resetSplitButton()
{
    ui.pushButton_insertwid_autoseparate->unsetCursor();
    ui.pushButton_insertwid_autoseparate->setIcon(QIcon());
    ui.pushButton_insertwid_autoseparate->setText(QStringLiteral("拆单设置"));
}

// Ends a split because the contract has changed. It can be called when nothing is running; then it
// just resets the button and stays silent.
void InsertWid::stopOptionSplit()
{
    // Both values are read before the state is wiped, because the message at the end depends on
    // them. The message comes last, so the timer is already stopped and the slices are gone while
    // the box is open.
    const int left = splitOrderState.remainingVolume;
    const bool running = splitOrderState.isSplitting;
    splitOrderState = SplitOrderState();
    resetSplitButton();
    if (splitTimer)
        splitTimer->stop();
    if (running && left > 0)
        popupInfo(QStringLiteral("自动拆单已停止：合约已切换，剩余%1张未发送").arg(left));
}

// Sends one batch of slices. It is called directly for the first batch and by splitTimer for the
// others, so it must cope with a state that was cleared between two timeouts.
void InsertWid::slot_timeout_seperateorder()
{
    if (!splitOrderState.isSplitting) {
        ui.pushButton_insertwid_autoseparate->unsetCursor();
        ui.pushButton_insertwid_autoseparate->setIcon(QIcon());
        ui.pushButton_insertwid_autoseparate->setText(QStringLiteral("拆单参数"));
        splitTimer->stop();
        splitOrderState = SplitOrderState();
        return;
    }
    // The slices belong to the contract the user confirmed.
    if (splitOrderState.securityKey != currentKey) {
        stopOptionSplit();
        return;
    }
    for (int n = 0; n < splitOrderState.ordersPerTick && !splitOrderState.slices.isEmpty(); ++n) {
        const int slice = splitOrderState.slices.takeFirst();
        // Reduced before sending, so the button shows what remains after this slice: from 100, a
        // slice of 20 shows 80.
        splitOrderState.remainingVolume -= slice;
        ui.pushButton_insertwid_autoseparate->setText(QStringLiteral("正在拆单") + QLatin1Char('(') +
                                                      QString::number(splitOrderState.remainingVolume) +
                                                      QLatin1Char(')'));
        QString error;
        vReqOrderInsert(error, splitOrderState.priceType, splitOrderState.price, slice,
                        splitOrderState.direction == '0');
        // After the last slice the state, button and timer are reset at once, not at the next
        // timeout, so that a new order is accepted without waiting. The return is needed because
        // the loop's state has just been replaced.
        if (splitOrderState.slices.isEmpty()) {
            splitOrderState = SplitOrderState();
            resetSplitButton();
            splitTimer->stop();
            return;
        }
    }
}

// A click during a split stops it: unsent slices are discarded without a message, while orders
// already sent remain and have to be cancelled separately.
void InsertWid::on_pushButton_insertwid_autoseparate_clicked()
{
    splitOrderState = SplitOrderState();
    resetSplitButton();
    if (splitTimer)
        splitTimer->stop();
}

// ---------------------------------------------------------------- cancels

void InsertWid::on_pushButton_insertwid_cancelLast_clicked()
{
    WindowManager *wm = WindowManager::instance();
    if (wm->JudgeIsDisableTrade(this) || !pUserData)
        return;
    const auto revocable = pUserData->getRevocableOrders();
    // This lookup only decides whether the security has revocable orders at all; the order to
    // cancel is picked below from the panel's own buy and sell lists.
    const auto it = revocable.constFind(currentKey);
    if (it == revocable.constEnd() || it->isEmpty()) {
        popupInfo(QStringLiteral("不存在有效的可撤委托"));
        return;
    }
    // The largest system id across both sides is taken as the latest order: of buys 98 and 101 and
    // a sell 100, it picks 101. It is fixed before the confirmation, so an order arriving while
    // the dialog is open does not change the target.
    QString target;
    for (const QVector<CRevocableOrderField> *side : {&vecOwnBuy, &vecOwnSell})
        for (const CRevocableOrderField &o : *side) {
            const QString id = QString::fromLatin1(o.OrderSysID);
            if (target.isEmpty() || sysIDGreater(id, target))
                target = id;
        }
    if (target.isEmpty()) {
        wm->popupMsgBoxInfo(QStringLiteral("不存在有效的可撤委托"), this, QString());
        return;
    }
    if (wm->isCancelOrderConfirm &&
        popupConfirm(QStringLiteral("撤单确认"), QStringLiteral("是否确认撤单？")) != QMessageBox::Yes)
        return;
    int requestID = -1;
    pUserData->reqOrderActionByOrderSysID(target, requestID);
}

void InsertWid::on_pushButton_insertwid_cancelAll_clicked()
{
    WindowManager *wm = WindowManager::instance();
    if (wm->JudgeIsDisableTrade(this) || !pUserData)
        return;
    if (vecOwnBuy.isEmpty() && vecOwnSell.isEmpty()) {
        popupInfo(QStringLiteral("不存在有效的可撤委托"));
        return;
    }
    if (wm->isCancelOrderConfirm &&
        popupConfirm(QStringLiteral("撤单确认"), QStringLiteral("是否确认撤该证券的所有报单？")) != QMessageBox::Yes)
        return;
    // Joined after the confirmation, so orders that reached the lists while the dialog was open
    // are included. The loop runs over this copy and is not disturbed if the lists change during
    // the requests.
    const QVector<CRevocableOrderField> all = vecOwnBuy + vecOwnSell;
    for (const CRevocableOrderField &o : all) {
        int requestID = -1;
        pUserData->reqOrderActionByOrderSysID(QString::fromLatin1(o.OrderSysID), requestID);
    }
}

// ---------------------------------------------------------------- volume shortcuts and fractions

void InsertWid::on_pushButton_insertwid_addvolume_0_clicked()
{
    ui.spinBox_insertwid_soptionvolumeoriginal->setValue(0);
}

void InsertWid::on_pushButton_insertwid_addvolume_1_clicked()
{
    ui.spinBox_insertwid_soptionvolumeoriginal->setValue(ui.spinBox_insertwid_soptionvolumeoriginal->value() + 1);
}

void InsertWid::on_pushButton_insertwid_addvolume_5_clicked()
{
    ui.spinBox_insertwid_soptionvolumeoriginal->setValue(ui.spinBox_insertwid_soptionvolumeoriginal->value() + 5);
}

void InsertWid::on_pushButton_insertwid_addvolume_10_clicked()
{
    ui.spinBox_insertwid_soptionvolumeoriginal->setValue(ui.spinBox_insertwid_soptionvolumeoriginal->value() + 10);
}

void InsertWid::on_pushButton_insertwid_addvolume_20_clicked()
{
    ui.spinBox_insertwid_soptionvolumeoriginal->setValue(ui.spinBox_insertwid_soptionvolumeoriginal->value() + 20);
}

void InsertWid::on_pushButton_insertwid_addvolume_50_clicked()
{
    ui.spinBox_insertwid_soptionvolumeoriginal->setValue(ui.spinBox_insertwid_soptionvolumeoriginal->value() + 50);
}

void InsertWid::slot_actionBSMaxRatio_triggered(bool)
{
    // The action is found through sender(), so the slot works only when triggered by a signal; a
    // direct call finds no action and returns.
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    // The property is a side letter followed by the fraction, as set in initWidgets: "B14" is a
    // quarter of the buyable amount and "SAll" everything sellable. An unknown fraction counts as
    // all.
    const QString ratio = action->property("MaxBSRatio").toString();
    const bool buy = ratio.startsWith(QLatin1Char('B'));
    QLabel *source = buy ? ui.label_insertwid_maxbuy : ui.label_insertwid_maxsell;
    const QString part = ratio.mid(1);
    const int divisor = part == QLatin1String("14") ? 4 : part == QLatin1String("13") ? 3 : part == QLatin1String("12") ? 2 : 1;
    bool ok = false;
    // The maximum is read back from the text shown in the label. Text that is not a whole number
    // gives 0, and the volume box is then set to 0.
    int n = source->text().toInt(&ok, 10);
    if (!ok)
        n = 0;
    int v = 0;
    if (!currentKey.isEmpty() && n > 0) {
        const int unit = volumeStep();
        // The share is rounded down to the volume step: a third of 1000 is 333, which becomes 300
        // with a step of 100. A result below the step or below volumeLimit[0] becomes 0, so no
        // volume is offered that is under the minimum.
        v = n / divisor;
        v -= v % unit;
        if (v < std::max(unit, security.volumeLimit[0]))
            v = 0;
    }
    ui.spinBox_insertwid_volumeoriginal->setValue(v);
}

} // namespace LOZ_SC_Space
