// The panel's widget set-up, the layout buttons, the settings button and
// the one-time high-risk tip.
#include "InsertWid.h"

#include "InsertEstAmountPopupWid.h"

#include "account/UserData.h"
#include "common/GenerateRandom.h"
#include "common/Util.h"
#include "shell/FramelessSubWin.h"
#include "shell/Lanterm.h"
#include "shell/WindowManager.h"
#include "table/MyCompleterEdit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace LOZ_SC_Space {

// Meant to run once per panel, after the ui members exist; a second call would connect the signals
// again and run each slot twice. The common widgets come first and the account-specific hook last.
void InsertWid::initWidgets()
{
    // Both objects are children of the panel and are deleted with it. The timer has to exist
    // before its timeout is connected further down, and the split code relies on both.
    splitTimer = new QTimer(this);
    splitRandom = new GenerateRandom(this);

    // Without tracking, Qt delivers mouse moves only while a button is held down. The cast gives
    // the list a common element type.
    for (QWidget *w : {static_cast<QWidget *>(this), ui.widget_insertwid_outline, ui.widget_insertwid_volume_stockcredit})
        w->setAttribute(Qt::WA_MouseTracking);

    for (QWidget *w : {static_cast<QWidget *>(ui.pushButton_insertwid_help), ui.widget_insertwid_topright_blank,
                       ui.widget_insertwid_expand, ui.widget_insertwid_CJZZ, ui.widget_insertwid_ZDCD,
                       ui.widget_insertwid_commodity_offsetflag_blank,
                       static_cast<QWidget *>(ui.pushButton_insertwid_addvolume_50)})
        w->hide();
    ui.widget_insertwid_marketinfo->setFixedHeight(50);

    // Has to follow the hiding above, because it sets the visibility of the two expansion widgets
    // again according to isExpanded.
    applyExpandedLayout();

    // Both order buttons start disabled, as no security has been chosen yet.
    ui.pushButton_insertwid_buy_limitprice->setEnabled(false);
    ui.pushButton_insertwid_sell_limitprice->setEnabled(false);

    QPushButton *hk = ui.pushButton_insertwid_HK_SHSZ;
    hk->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    hk->setStyleSheet(QStringLiteral("QPushButton#pushButton_insertwid_HK_SHSZ{border: 0px; background-color: white;}"));
    hk->setToolTip(tr(" 点击切换[沪港通/深港通]\n 港股通的默认通道类型可在设置中自定义"));
    hk->setToolTipDuration(60000);
    connect(hk, &QPushButton::clicked, this, [this] { vSwitchHKConnectChannel(); });

    // A changed dynamic property does not restyle a widget by itself. The unpolish and polish pair
    // makes the style sheet evaluate its property selectors again.
    ui.pushButton_insertwid_autoseparate->setProperty("is_tabbed", true);
    ui.pushButton_insertwid_autoseparate->style()->unpolish(ui.pushButton_insertwid_autoseparate);
    ui.pushButton_insertwid_autoseparate->style()->polish(ui.pushButton_insertwid_autoseparate);

    ui.pushButton_insertwid_submenu_down->show();
    ui.pushButton_insertwid_submenu_up->hide();

    // currentIndexChanged has an int and a text overload in Qt 5, so the wanted one must be named
    // for the connection to compile.
    connect(ui.comboBox_insertwid_select_month, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &InsertWid::slot_month_selected);
    connect(ui.checkBox_insertwid_covered, &QCheckBox::stateChanged, this, &InsertWid::slot_covered_enable);
    // Later batches of a split option order reach the slot through this connection; the first one
    // is a direct call from trySplitOptionOrder.
    connect(splitTimer, &QTimer::timeout, this, &InsertWid::slot_timeout_seperateorder);
    connect(ui.comboBox_insertwid_orderpricetype, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &InsertWid::slot_ordertype_currentIndexChanged);
    // An emptied price box steps from the default price the quotes offer.
    ui.doubleSpinBox_insertwid_price->setStepOrigin([this] { return defaultPrice(); });
    // Every change of the text, taken or not: the side figures follow only a
    // number the box takes and show nothing otherwise.
    connect(ui.doubleSpinBox_insertwid_price, &PriceBox::entryChanged, this,
            [this] { slot_inputprice_valueChanged(ui.doubleSpinBox_insertwid_price->entryValue()); });
    // The stock and the option volume box feed the same slot. The pointer b is captured by value,
    // so each connection reads its own box and not the loop's last one.
    for (PriceBox *b : {ui.spinBox_insertwid_volumeoriginal, ui.spinBox_insertwid_soptionvolumeoriginal})
        connect(b, &PriceBox::entryChanged, this, [this, b] { slot_inputvolume_valueChanged(int(b->entryVolume())); });
    connect(ui.doubleSpinBox_insertwid_amount, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &InsertWid::slot_inputamount_valueChanged);

    for (QWidget *w : {ui.label_insertwid_md_upperlimit, ui.label_insertwid_md_lastprice,
                       ui.label_insertwid_md_lowerlimit, ui.label_insertwid_maxbuy, ui.label_insertwid_maxsell})
        w->installEventFilter(this);

    QComboBox *combos[] = {ui.comboBox_insertwid_orderpricetype, ui.comboBox_insertwid_offsetflag,
                           ui.comboBox_insertwid_select_month, ui.comboBox_insertwid_creditdirection};
    // Replacing the default popup view with a QListView lets style sheet rules for the items take
    // effect. The view is parented to its combo box and is deleted with it.
    for (QComboBox *c : combos)
        c->setView(new QListView(c));

    // With ClickFocus the Tab key passes over these widgets, so keyboard users move between the
    // entry fields without landing on an order or cancel button.
    for (QWidget *w : std::initializer_list<QWidget *>{ui.pushButton_insertwid_cancelAll, ui.pushButton_insertwid_cancelLast,
                                                       ui.pushButton_insertwid_buy_limitprice,
                                                       ui.pushButton_insertwid_sell_limitprice,
                                                       ui.comboBox_insertwid_creditdirection})
        w->setFocusPolicy(Qt::ClickFocus);

    ui.widget_insertwid_outline->installEventFilter(this);
    for (QComboBox *c : combos)
        c->installEventFilter(this);
    ui.doubleSpinBox_insertwid_price->installEventFilter(this);
    ui.spinBox_insertwid_volumeoriginal->installEventFilter(this);
    ui.spinBox_insertwid_soptionvolumeoriginal->installEventFilter(this);
    ui.doubleSpinBox_insertwid_amount->installEventFilter(this);

    ui.label_insertwid_maxbuy_title->hide();
    ui.label_insertwid_maxsell_title->hide();
    ui.widget_insertwid_amount->hide();

    // Pairs a menu text with the code stored in the action. The code format is parsed by
    // slot_actionBSMaxRatio_triggered, so a new fraction needs a matching case there, or it will
    // count as all.
    struct Fraction
    {
        const char *text;
        const char *ratio;
    };
    const Fraction buys[] = {{"可买 1/4", "B14"}, {"可买 1/3", "B13"}, {"可买 1/2", "B12"}, {"可买 全部", "BAll"}};
    const Fraction sells[] = {{"可卖 1/4", "S14"}, {"可卖 1/3", "S13"}, {"可卖 1/2", "S12"}, {"可卖 全部", "SAll"}};
    // Builds one drop-down menu and expects exactly four items, since the array length is lost
    // when it is passed as a pointer. setMenu does not take ownership, hence the button is given
    // as the parent.
    auto menuOf = [this](QToolButton *button, const Fraction *items) {
        auto *menu = new QMenu(button);
        for (int i = 0; i < 4; ++i) {
            QAction *a = menu->addAction(QString::fromUtf8(items[i].text));
            a->setProperty("MaxBSRatio", QString::fromLatin1(items[i].ratio));
            connect(a, &QAction::triggered, this, &InsertWid::slot_actionBSMaxRatio_triggered);
        }
        button->setMenu(menu);
        // Opening the fraction menu leaves the keyboard focus in the field the user was editing.
        button->setFocusPolicy(Qt::NoFocus);
    };
    menuOf(ui.toolButton_insertwid_maxbuy_title, buys);
    menuOf(ui.toolButton_insertwid_maxsell_title, sells);

    // The account-type hook runs last, so it can adjust the defaults set above without being
    // overwritten.
    vInitAccountTypeWidgets();
}

// Brings the widgets in line with isExpanded, which callers set beforehand. Exactly one of the two
// arrow buttons is visible afterwards, and the width is fixed at 498 expanded or 348 collapsed.
void InsertWid::applyExpandedLayout()
{
    ui.widget_insertwid_topright_blank->setVisible(isExpanded);
    ui.widget_insertwid_expand->setVisible(isExpanded);
    ui.widget_insertwid_mid_blank->setVisible(isExpanded);
    ui.pushButton_insertwid_submenu_right->setVisible(!isExpanded);
    ui.pushButton_insertwid_submenu_left->setVisible(isExpanded);
    setFixedWidth(isExpanded ? 498 : 348);
    // Deferred to the next pass of the event loop, so the surrounding window is measured after the
    // new width has been set. Passing this as context cancels the call if the panel is destroyed
    // first, and host is tested when the call runs, as it may not be set yet.
    QTimer::singleShot(0, this, [this] {
        if (host)
            host->set_MdiSubWindow_MinMax();
    });
}

void InsertWid::on_pushButton_insertwid_submenu_right_clicked()
{
    isExpanded = true;
    applyExpandedLayout();
    // The quote rows are not updated while the panel is collapsed, so they have to be refilled
    // when it opens. Collapsing needs no such step.
    refreshSideTables();
}

void InsertWid::on_pushButton_insertwid_submenu_left_clicked()
{
    isExpanded = false;
    applyExpandedLayout();
}

// Shows the extra row and swaps the arrows, so that just the button for the opposite action can be
// seen. The up handler reverses exactly these three steps.
void InsertWid::on_pushButton_insertwid_submenu_down_clicked()
{
    ui.pushButton_insertwid_submenu_down->hide();
    ui.pushButton_insertwid_submenu_up->show();
    ui.widget_insertwid_ZDCD->show();
}

void InsertWid::on_pushButton_insertwid_submenu_up_clicked()
{
    ui.pushButton_insertwid_submenu_up->hide();
    ui.pushButton_insertwid_submenu_down->show();
    ui.widget_insertwid_ZDCD->hide();
}

void InsertWid::on_pushButton_insertwid_setting_clicked()
{
    // Focus returns to the code entry and the estimate popup is hidden before the settings page
    // opens, so the popup is not left on top of it.
    if (completer)
        completer->setFocus(Qt::OtherFocusReason);
    if (estPopup)
        estPopup->hide();
    if (Lanterm *win = WindowManager::instance()->getCurrentMainWindow())
        win->OpenSettingSystemPageFlashInsertSC();
}

// Shows the risk message once per security for warning kinds 1 to 3. The keys seen are stored in
// pUserData, so panels working on the same user data do not repeat each other's tip.
void InsertWid::popupRiskTip()
{
    if (!pUserData || md.warningKind < 1 || md.warningKind > 3 || pUserData->riskTipKeys.contains(currentKey))
        return;
    // Recorded before the message is shown: if a quote arrives while the box is open and leads
    // here again, the key is already present and no second box appears.
    pUserData->riskTipKeys.insert(currentKey);
    popupInfo(QStringLiteral("风险提示：") + security.securityID + QLatin1Char('_') +
              pUserData->vTranslate2SecurityName(currentKey).trimmed() + QLatin1Char('\n') +
              Util::ParseXMDHWLevel(md.warningKind) + QStringLiteral("，请谨慎交易"));
}

} // namespace LOZ_SC_Space
