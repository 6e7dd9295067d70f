/*
 * Fills the title and the row of up to eight summary figures in the main windows for stock, credit
 * and stock option accounts. Each constructor names its groups through setUpSummary; later updates
 * end in that class's refreshSummary, which reads the account and the last valuation from userData
 * and writes the labels. beginSummaryRefresh stands in front of all three and lets ordinary
 * updates through about once a second, while forced ones pass at once. summaryExportRows reads the
 * finished texts back from the labels or the help button's tip, so it exports what was last shown.
 */
#include "shell/MainWindowKinds.h"

#include "account/UserData.h"
#include "account/credit/CreditRecords.h"
#include "account/option/OptionRecords.h"
#include "account/stock/StockRecords.h"
#include "common/LanClock.h"
#include "common/Util.h"
#include "shell/WindowManager.h"
#include "table/ElidedLabel.h"
#include "ui_Lanterm.h"

#include <QDebug>
#include <QTimer>
#include <QMouseEvent>

namespace LOZ_SC_Space {

namespace {

// Fixed notation with two decimals, so large amounts do not turn into exponent form.
QString money(double v)
{
    return QString::number(v, 'f', 2);
}

// A money figure that leaves room after short values in the tool tip.
QString padded(double v)
{
    // Counts characters, not value: "12.34" has five and gets four spaces, "123.45" has six and
    // stays as it is. The tip's second column follows after tabs and would otherwise start too far
    // left.
    const QString t = money(v);
    return t.size() < 6 ? t + QStringLiteral("    ") : t;
}

QString signedMoney(double v)
{
    // Only the plus has to be added, as a negative number brings its own minus: 12.5 gives
    // "+12.50", -3 gives "-3.00" and zero gives "0.00". The small threshold keeps rounding residue
    // from getting a plus.
    return (v > 0.000001 ? QStringLiteral("+") : QString()) + money(v);
}

// One summary group: the container that is shown or hidden as a whole, and its two labels. The
// pointers are borrowed from the window's ui.
struct Group
{
    QWidget *widget;
    QLabel *title;
    ElidedLabel *value;
};

// Groups are numbered from 1 as in the form, and i must lie between 1 and 8: it is not checked
// before it indexes the arrays. All three arrays must keep the same order, or a title would stand
// beside another group's figure.
Group group(Ui_Lanterm *ui, int i)
{
    QWidget *const widgets[8] = {ui->widget_mm_summary1, ui->widget_mm_summary2, ui->widget_mm_summary3,
                                 ui->widget_mm_summary4, ui->widget_mm_summary5, ui->widget_mm_summary6,
                                 ui->widget_mm_summary7, ui->widget_mm_summary8};
    QLabel *const titles[8] = {ui->label_mm_summary1_title, ui->label_mm_summary2_title, ui->label_mm_summary3_title,
                               ui->label_mm_summary4_title, ui->label_mm_summary5_title, ui->label_mm_summary6_title,
                               ui->label_mm_summary7_title, ui->label_mm_summary8_title};
    ElidedLabel *const values[8] = {ui->label_mm_summary1_value, ui->label_mm_summary2_value,
                                    ui->label_mm_summary3_value, ui->label_mm_summary4_value,
                                    ui->label_mm_summary5_value, ui->label_mm_summary6_value,
                                    ui->label_mm_summary7_value, ui->label_mm_summary8_value};
    return {widgets[i - 1], titles[i - 1], values[i - 1]};
}

// The window title and the summary groups; an empty title hides the group.
void setUpSummary(Lanterm *window, Ui_Lanterm *ui, const QString &kindText, const QStringList &titles)
{
    const QString title = WindowManager::instance()->getTitle() + kindText;
    ui->label_mainwindow_title->setText(title);
    window->setWindowTitle(title);
    for (int i = 1; i <= 8; ++i) {
        const Group g = group(ui, i);
        // value() gives an empty string past the end of the list, so a short list hides the
        // remaining groups: six titles leave groups 7 and 8 hidden. An empty title in the middle
        // hides just its own group.
        const QString t = titles.value(i - 1);
        g.widget->setVisible(!t.isEmpty());
        if (!t.isEmpty())
            g.title->setText(t);
        // The figures come after the window is set up and change all day:
        // each keeps a set room, that of the "…" a cut one shows, so that
        // none widens the window. A figure takes what the window's width
        // leaves, else is cut, never to nothing, and shows whole in its tip.
        g.value->setReservedText(QStringLiteral("…"));
    }
}

} // namespace

bool Lanterm::beginSummaryRefresh(bool force)
{
    // A true result also promises the callers a non-null userData, which they use without testing
    // it again. While the program is quitting nothing is refreshed.
    if (!userData || !WindowManager::exists() || WindowManager::instance()->getReadyToQuit())
        return false;
    if (!force) {
        // Only ordinary refreshes read and set the time. A forced one goes through at once and
        // does not put off the next ordinary one.
        const qint64 now = LanClock::now().toMSecsSinceEpoch();
        if (now <= lastSummaryRefreshMs + 1000) {
            // The figures of a change inside the second still show once the
            // second is over, not only at the next change.
            if (!summaryRefreshPending) {
                // The flag allows one waiting timer at a time, however many updates arrive within
                // the second.
                summaryRefreshPending = true;
                // With a last refresh at 10000, a call at 10400 waits 601 ms and comes back at
                // 11001, the first moment the test above lets through. The bounds keep the wait
                // between 1 and 1001 ms even when the clock has been set back.
                const int wait = int(qBound<qint64>(1, lastSummaryRefreshMs + 1001 - now, 1001));
                QTimer::singleShot(wait, this, [this] {
                    // Cleared before the refresh, so that a call that still comes too early can
                    // start a new timer. The timer is tied to this window and does not fire once
                    // the window is destroyed.
                    summaryRefreshPending = false;
                    vUpdateAutoCalculate();
                });
            }
            return false;
        }
        lastSummaryRefreshMs = now;
    }
    return true;
}

QVector<QStringList> Lanterm::summaryExportRows() const
{
    QVector<QStringList> rows;
    const QString tip = ui->pushButton_mainwindow_monitor_help->toolTip();
    // The stock window's refreshSummary writes this tip, so its export is the tip's text: one row
    // of a single cell for each line, blank lines included and tabs left inside the cell. Without
    // a tip the visible groups are exported as pairs of title and value.
    if (!tip.isEmpty()) {
        for (const QString &line : tip.split(QLatin1Char('\n')))
            rows.append(QStringList{line});
        return rows;
    }
    for (int i = 1; i <= 8; ++i) {
        const Group g = group(ui, i);
        const QString value = g.value->text().trimmed();
        // A group shows the design's dash until its first figure.
        if (g.widget->isHidden() || value.isEmpty() || value == QLatin1String("-"))
            continue;
        QString title = g.title->text().trimmed();
        // Titles may end in an ordinary or a full-width colon, or in none. One colon is cut, so
        // "总负债:" is exported as "总负债".
        if (title.endsWith(QLatin1Char(':')) || title.endsWith(QChar(0xFF1A)))
            title.chop(1);
        rows.append(QStringList{title, value});
    }
    return rows;
}

void Lanterm::setValueColour(QLabel *label, const QColor &colour)
{
    // Works on a copy of the label's palette, so only the text colour changes.
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

// ---- spot stock

LO_Stock_Mainwindow::LO_Stock_Mainwindow(int accountId, bool isMain, QWidget *parent)
    : Lanterm(accountId, isMain, parent)
{
    qDebug() << "LO_Stock_Mainwindow() start";
    setUpSummary(this, ui, QStringLiteral("(普通)"),
                 {QStringLiteral("总资产:"), QStringLiteral("总市值:"), QStringLiteral("可用资金:"),
                  QStringLiteral("今费用:"), QStringLiteral("持仓浮盈"), QStringLiteral("当日盈亏")});
    ui->pushButton_mainwindow_monitor_help->show();
    // This property on the title is the only record of which amount group 3 shows: the event
    // filter flips it and refreshSummary reads it. Title and value are both watched, so a click on
    // either one switches.
    ui->label_mm_summary3_title->setProperty(propIsHK, false);
    ui->label_mm_summary3_title->setCursor(Qt::PointingHandCursor);
    ui->label_mm_summary3_value->setCursor(Qt::PointingHandCursor);
    ui->label_mm_summary3_title->installEventFilter(this);
    ui->label_mm_summary3_value->installEventFilter(this);
    qDebug() << "LO_Stock_Mainwindow() end";
}

void LO_Stock_Mainwindow::vUpdateTradingAccount()
{
    // Without a trading account the account label and the figures keep what they show.
    if (!userData || !userData->vGetTradingAccount())
        return;
    ui->label_mainwindow_account_value->setText(userData->getDefaultInvestorID());
    refreshSummary(false);
}

void LO_Stock_Mainwindow::vUpdateAutoCalculate()
{
    refreshSummary(false);
}

void LO_Stock_Mainwindow::vPosCostMethodChanged()
{
    refreshSummary(true);
}

bool LO_Stock_Mainwindow::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == ui->label_mm_summary3_title || watched == ui->label_mm_summary3_value)
        && event->type() == QEvent::MouseButtonRelease) {
        // The release of any mouse button flips the choice. The refresh is forced because the
        // title has already changed, and the old figure must not stand beside it for up to a
        // second. The event still goes on to the base class.
        const bool isHK = !ui->label_mm_summary3_title->property(propIsHK).toBool();
        ui->label_mm_summary3_title->setProperty(propIsHK, isHK);
        ui->label_mm_summary3_title->setText(isHK ? QStringLiteral("港股可用:") : QStringLiteral("可用资金:"));
        refreshSummary(true);
    }
    return Lanterm::eventFilter(watched, event);
}

void LO_Stock_Mainwindow::refreshSummary(bool force)
{
    if (!beginSummaryRefresh(force))
        return;
    // Funds, repos and positions as the last valuation took them together:
    // a fill moves every figure at once, never funds before positions.
    const auto *calc = static_cast<const StockAutoCalcResult *>(userData->vGetAutoCalcResult());
    const auto *account = calc ? &calc->funds
                               : static_cast<const MIRUSTOCKAPI::CMIRUMkplTradingAccountField *>(
                                     userData->vGetTradingAccount());
    double A = 0, B = 0, C = 0, F = 0, U = 0, V = 0, P = 0, H = 0, W = 0, D = 0, T = 0;
    if (account) {
        A = account->UsefulMoney;
        B = account->UnDeliveredMoney;
        C = account->FrozenCash;
        F = account->FrozenCommission;
        U = account->UnDeliveredFrozenCash;
        V = account->UnDeliveredFrozenCommission;
        P = account->PreDeposit;
        H = account->PreUnDeliveredMoney;
        W = account->Withdraw;
        D = account->Deposit;
        T = account->Commission;
        const bool isHK = ui->label_mm_summary3_title->property(propIsHK).toBool();
        // The small addition lifts a sum held just under a cent, such as 100.2999999999, over it
        // before GetDoubleFloor gets it. In the Hong Kong view the undelivered money is added to
        // the available money.
        ui->label_mm_summary3_value->setText(Util::GetDoubleFloor((isHK ? A + B : A) + 0.000001, 2));
        ui->label_mm_summary4_value->setText(money(T));
    }
    const double bid = userData->getHKBidRate();
    const double offer = userData->getHKOfferRate();
    const double mid = userData->getHKMidPointRate();

    // A copy, or a default object when there is no valuation, so the code below can read its
    // fields without a null test.
    const StockAutoCalcResult values = calc ? *calc : StockAutoCalcResult();
    const double M = values.totalMarketValue;
    const double Q = values.preMarketValue;
    const double G = values.totalProfit;
    // Without a valuation groups 2 and 5 keep their text.
    if (calc) {
        ui->label_mm_summary2_value->setText(money(M));
        ui->label_mm_summary5_value->setText(money(G));
        setValueColour(ui->label_mm_summary5_value, Util::getUpdownForecolor(G));
    }
    const double R = calc ? values.todayRepoAmount : userData->getTodayRepoAmount();
    const double E = calc ? values.preRepoAmount : userData->getPreRepoAmount();

    // Frozen money and fees count as assets, so placing an order does not lower the total. With M
    // = 50000, A = 20000, C = 1000, F = 5 and the rest 0, S is 71005.
    const double S = M + A + R + E + C + F + B + U + V;
    ui->label_mm_summary1_value->setText(money(S));
    // Withdrawals are added back and deposits taken off, so moving money is neither gain nor loss:
    // a deposit of 10000 raises A and D alike and leaves Y unchanged. With S = 71005, P = 21000, Q
    // = 49000 and the rest 0, Y is 1005. E stands in S and in the bracket, so it cancels out.
    const double Y = S + W - D - (H + P + Q + E);
    // The small addition keeps a residue such as -0.0000001 from being shown with a minus sign.
    ui->label_mm_summary6_value->setText(money(Y + 0.000001));
    setValueColour(ui->label_mm_summary6_value, Util::getUpdownForecolor(Y));

    QString tip = QStringLiteral("  总资产 = 总市值 + 可用资金 + 逆回购 + 冻结资金和手续费 + 港股可用未交收 + "
                                 "港股冻结未交收资金和手续费");
    // These are the parts of S under their names, so the total can be checked by hand. A new term
    // in S needs its place here and in the formula above.
    tip += QStringLiteral("\n  总市值：") + padded(M) + QStringLiteral("\t\t可用资金：") + money(A)
           + QStringLiteral("\n  今逆回购：") + padded(R) + QStringLiteral("\t\t未到期逆回购：") + money(E)
           + QStringLiteral("\n  冻结资金：") + padded(C) + QStringLiteral("\t\t冻结手续费：") + money(F)
           + QStringLiteral("\n  可用未交收：") + money(B) + QStringLiteral("\t\t冻结未交收资金：") + money(U)
           + QStringLiteral("\t\t冻结未交收手续费：") + money(V) + QStringLiteral("\n\n");
    tip += QStringLiteral("  当日盈亏 = 实时总资产 + 当日出金 - 当日入金 - (上日资金结存 + 港股上日未交收 + "
                          "上日持仓市值 + 未到期逆回购)")
           + QStringLiteral("\n  实时总资产 = ") + money(S) + QStringLiteral("\n  上日资金结存 = ") + money(P)
           + QStringLiteral("\t\t港股上日未交收 = ") + money(H) + QStringLiteral("\n  上日持仓市值 = ") + money(Q)
           + QStringLiteral("\t\t未到期逆回购 = ") + money(E) + QStringLiteral("\n  当日出金金额 = ") + money(W)
           + QStringLiteral("\t\t当日入金金额 = ") + money(D);
    // The split by market and the exchange rates appear only when there is a Hong Kong market
    // value to convert.
    if (values.hkMarketValue > 0.000001) {
        tip += QStringLiteral("\n\n") + QStringLiteral("  总市值(CNY) = 沪深A股市值(CNY) + 汇率换算后的港股市值(CNY)\n  其中：")
               + QStringLiteral("\n  沪深A股市值(CNY) = ") + money(values.marketValue)
               + QStringLiteral("\n  港股通市值(HKD) = ") + money(values.hkMarketValue)
               + QStringLiteral("\n  港股通市值(CNY) = ") + money(values.hkMarketValueCNY) + QStringLiteral("\n\n")
               + QStringLiteral("  总持仓盈亏(CNY) = 沪深A股浮盈(CNY) + 汇率换算后的港股浮盈(CNY)\n  其中：")
               + QStringLiteral("\n  沪深A股浮盈(CNY) = ") + signedMoney(values.profit)
               + QStringLiteral("\n  港股通浮盈(HKD) = ") + signedMoney(values.hkProfit)
               + QStringLiteral("\n  港股通浮盈(CNY) = ") + signedMoney(values.hkProfitCNY)
               + QStringLiteral("\n  汇率买入价 = ") + QString::number(bid, 'f', 4) + QStringLiteral("\t\t汇率卖出价 = ")
               + QString::number(offer, 'f', 4) + QStringLiteral("\t\t汇率中间价 = ") + QString::number(mid, 'f', 4);
    }
    ui->pushButton_mainwindow_monitor_help->setToolTip(tip);
    // One minute, in milliseconds. Left unset, Qt would derive the time from the length of the
    // text.
    ui->pushButton_mainwindow_monitor_help->setToolTipDuration(60000);
}

// ---- credit

LO_Credit_Mainwindow::LO_Credit_Mainwindow(int accountId, bool isMain, QWidget *parent)
    : Lanterm(accountId, isMain, parent)
{
    // The empty sixth title hides group 6 while the floating profit still lands in group 7, where
    // refreshSummary writes it.
    setUpSummary(this, ui, QStringLiteral("(两融)"),
                 {QStringLiteral("净资产:"), QStringLiteral("总负债:"), QStringLiteral("维持担保比例:"),
                  QStringLiteral("总市值:"), QStringLiteral("可用资金"), QString(), QStringLiteral("持仓浮盈")});
    // Group 6 keeps its title although it stays hidden.
    ui->label_mm_summary6_title->setText(QStringLiteral("可用保证金"));
}

void LO_Credit_Mainwindow::vUpdateTradingAccount()
{
    if (!userData)
        return;
    // Unlike the stock window, this one goes on without a trading account, because most of its
    // figures come from the credit information.
    ui->label_mainwindow_account_value->setText(userData->getDefaultInvestorID());
    refreshSummary(false);
}

void LO_Credit_Mainwindow::vUpdateAutoCalculate()
{
    refreshSummary(false);
}

void LO_Credit_Mainwindow::vPosCostMethodChanged()
{
    refreshSummary(true);
}

void LO_Credit_Mainwindow::refreshSummary(bool force)
{
    if (!beginSummaryRefresh(force))
        return;
    // These zeros are what is shown when neither source has data yet, as the labels are written in
    // either case.
    double netAsset = 0, totalDebt = 0, ratio = 0, marketValue = 0, available = 0;
    if (const auto *credit = userData->getCreditRealTimeInvestorCreditInfo()) {
        netAsset = credit->NetAsset;
        totalDebt = credit->TotalDebt;
        ratio = credit->MaintenanceRatio;
        marketValue = credit->SecurityMarketValue;
        available = credit->UsefulMoney;
    }
    // Read second on purpose of order: when both sources exist, the trading account's available
    // money replaces the one from the credit information.
    if (const auto *account = static_cast<const MIRUCREDITAPI::CMIRUMkplTradingAccountField *>(
            userData->vGetTradingAccount()))
        available = account->UsefulMoney;
    ui->label_mm_summary1_value->setText(money(netAsset));
    ui->label_mm_summary2_value->setText(money(totalDebt));
    // The ratio is held as a fraction: 1.5 is shown as "150.00%".
    ui->label_mm_summary3_value->setText(money(ratio * 100) + QLatin1Char('%'));
    ui->label_mm_summary4_value->setText(money(marketValue));
    ui->label_mm_summary5_value->setText(money(available));

    const auto *calc = static_cast<const CreditAutoCalcResult *>(userData->vGetAutoCalcResult());
    const double profit = calc ? calc->totalFloatProfit : 0.0;
    ui->label_mm_summary7_value->setText(signedMoney(profit));
    setValueColour(ui->label_mm_summary7_value, Util::getUpdownForecolor(profit));
}

// ---- stock option

LO_StockOption_Mainwindow::LO_StockOption_Mainwindow(int accountId, bool isMain, QWidget *parent)
    : Lanterm(accountId, isMain, parent)
{
    setUpSummary(this, ui, QStringLiteral("(股票期权)"),
                 {QStringLiteral("总资产"), QStringLiteral("总市值"), QStringLiteral("可用资金"),
                  QStringLiteral("占用保证金"), QStringLiteral("浮动盈亏"), QStringLiteral("风险度")});
    // The value-added query service serves stock and credit accounts only:
    // its lamp would show a line an option account never uses as failed.
    ui->widget_statusbar_LZVA->hide();
}

void LO_StockOption_Mainwindow::vUpdateTradingAccount()
{
    // Sets the account label only; the figures follow with the next vUpdateAutoCalculate.
    if (userData)
        ui->label_mainwindow_account_value->setText(userData->getDefaultInvestorID());
}

void LO_StockOption_Mainwindow::vUpdateAutoCalculate()
{
    refreshSummary(false);
}

void LO_StockOption_Mainwindow::vPosCostMethodChanged()
{
    refreshSummary(true);
}

void LO_StockOption_Mainwindow::refreshSummary(bool force)
{
    if (!beginSummaryRefresh(force))
        return;
    const auto *account = static_cast<const MIRUSPAPI::CMIRUMkplSPTradingAccountField *>(userData->vGetTradingAccount());
    double available = 0, margin = 0, D = 0, W = 0, I = 0, O = 0, T = 0, risk = 0, X = 0, Z = 0;
    if (account) {
        available = account->UsefulMoney;
        margin = account->CurrMargin;
        D = account->Deposit;
        W = account->Withdraw;
        I = account->RoyaltyIn;
        O = account->RoyaltyOut;
        T = account->Commission;
        risk = account->RiskDegree;
        // The two amounts stored two places before the available money and
        // directly before the risk degree.
        X = account->PreDeposit;
        Z = account->CloseProfit;
    }
    const auto *calc = static_cast<const SOptionAutoCalcResult *>(userData->vGetAutoCalcResult());
    const double M = calc ? calc->totalMarketValue : 0.0;
    // The floating profit the positions' summary row shows.
    const double G = calc ? calc->totalProfit : 0.0;

    // Premiums received and the closing profit add to the total, premiums paid and commission
    // lower it. With X = 100000, M = 5000, I = 2000, O = 1500, Z = 300, T = 20 and no transfers,
    // the total is 105780.
    ui->label_mm_summary1_value->setText(money(X + M + D - W + I - O + Z - T));
    ui->label_mm_summary2_value->setText(money(M));
    ui->label_mm_summary3_value->setText(money(available));
    ui->label_mm_summary4_value->setText(money(margin));
    ui->label_mm_summary5_value->setText(money(G));
    setValueColour(ui->label_mm_summary5_value, Util::getUpdownForecolor(G));
    // A risk of 0.35 becomes "35.00%". The level in brackets is read from the account itself, so
    // without one only "0.00%" is shown.
    QString riskText = money(risk * 100) + QLatin1Char('%');
    if (account)
        riskText += QStringLiteral(" (") + Util::ParseRiskLevelType(account->RiskLevel) + QLatin1Char(')');
    ui->label_mm_summary6_value->setText(riskText);
}

} // namespace LOZ_SC_Space
