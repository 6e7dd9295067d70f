/*
 * Builds the whole widget tree of the order panel and fills in its starting texts. Small helpers
 * create a named child, install a tight layout or pin a size, and setupUi uses them from top to
 * bottom, storing the widgets in members through which the panel reaches them later. The widgets
 * belong to their Qt parents, so nothing here deletes them. Texts are set in retranslateUi, which
 * setupUi calls once the tree is complete because it dereferences the stored pointers. Connecting
 * slots by object name comes last, when the names exist and the starting values are in place.
 */
#include "InsertWidForm.h"

#include "table/ElidedLabel.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace LOZ_SC_Space {

namespace {

// Creates a child owned by parent and gives it the object name that by-name slot connection
// searches for. The name has to equal the member's name and the middle part of the slot:
// pushButton_insertwid_cancelAll is what on_pushButton_insertwid_cancelAll_clicked is matched to.
// T needs a constructor that takes just the parent.
template <class T>
T *make(QWidget *parent, const char *name)
{
    T *w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Constructing the layout with w installs it on w. A widget holds one layout only, and Qt refuses
// a second with a warning, so call this once per widget. Spacing and margins are always set
// because the style's defaults would otherwise add gaps that the fixed heights in setupUi leave no
// room for.
QHBoxLayout *row(QWidget *w, int spacing = 0, QMargins margins = QMargins(0, 0, 0, 0))
{
    auto *l = new QHBoxLayout(w);
    l->setSpacing(spacing);
    l->setContentsMargins(margins);
    return l;
}

// The vertical counterpart of row, with the same limit of one layout per widget. Its zero spacing
// lets the fixed heights of stacked lines add up exactly.
QVBoxLayout *column(QWidget *w, int spacing = 0, QMargins margins = QMargins(0, 0, 0, 0))
{
    auto *l = new QVBoxLayout(w);
    l->setSpacing(spacing);
    l->setContentsMargins(margins);
    return l;
}

// The width is a preference: the Expanding policy lets the spacer grow and also shrink to nothing.
// The height is a real minimum, because the Minimum policy cannot shrink, so the default makes its
// row at least 20 high. A spacer has no parent and is owned by the layout it is added to, so the
// result must always be added to one.
QSpacerItem *hspacer(int w = 40, int h = 20)
{
    return new QSpacerItem(w, h, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// Equal minimum and maximum leave the layout no freedom in either direction, so the widget keeps
// this size however the panel is resized.
void fixed(QWidget *w, int width, int height)
{
    w->setMinimumSize(width, height);
    w->setMaximumSize(width, height);
}

// Pins the width only; the height stays with the layout and the widget's own hint.
void fixedWidth(QWidget *w, int width)
{
    w->setMinimumWidth(width);
    w->setMaximumWidth(width);
}

// Pins the height only, so the widget still stretches sideways with the panel.
void fixedHeight(QWidget *w, int height)
{
    w->setMinimumHeight(height);
    w->setMaximumHeight(height);
}

// A split-page spin box: disabled, no buttons, right-aligned.
template <class Box>
Box *splitBox(QWidget *parent, const char *name, int width, double min, double max)
{
    Box *b = make<Box>(parent, name);
    fixedWidth(b, width);
    // Disabled concerns the user only: code can still set the value, so the box serves as a
    // display of the split parameters.
    b->setEnabled(false);
    b->setButtonSymbols(QAbstractSpinBox::NoButtons);
    b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    b->setRange(min, max);
    return b;
}

} // namespace

// Expects a widget that has no layout yet and is meant to run once for it: a second run would
// create a second set of children and overwrite the members that point to the first. Within a
// layout, the order of the addWidget and addItem calls is the order on screen, so moving a call
// moves the widget.
void Ui_InsertWid::setupUi(QWidget *w)
{
    // A name the caller has already given is kept.
    if (w->objectName().isEmpty())
        w->setObjectName(QStringLiteral("InsertWid"));
    // A starting size only; the layouts adapt when the host gives the panel another one.
    w->resize(681, 745);
    // Move events then arrive without a pressed button, but for w alone: each child keeps its own
    // tracking setting.
    w->setMouseTracking(true);
    QVBoxLayout *top = column(w, 0, QMargins(0, 0, 0, 2));
    widget_insertwid_outline = make<QWidget>(w, "widget_insertwid_outline");
    top->addWidget(widget_insertwid_outline);
    QVBoxLayout *outline = column(widget_insertwid_outline);

    // ---- security and quote line
    widget_insertwid_marketinfo = make<QWidget>(widget_insertwid_outline, "widget_insertwid_marketinfo");
    // The height is the exact sum of its content: a margin of 1, two lines of 24 with no spacing
    // and a margin of 1 make 50. Changing the height of a line means changing this number too, or
    // the lines get squeezed.
    fixedHeight(widget_insertwid_marketinfo, 50);
    QHBoxLayout *mi = row(widget_insertwid_marketinfo, 0, QMargins(0, 1, 0, 1));
    widget_insertwid_markeinfo_left = make<QWidget>(widget_insertwid_marketinfo, "widget_insertwid_markeinfo_left");
    QVBoxLayout *mil = column(widget_insertwid_markeinfo_left);
    widget_insertwid_commodity_ordertype =
        make<QWidget>(widget_insertwid_markeinfo_left, "widget_insertwid_commodity_ordertype");
    fixedHeight(widget_insertwid_commodity_ordertype, 24);
    QHBoxLayout *co = row(widget_insertwid_commodity_ordertype, 4);
    pushButton_insertwid_select_commodity =
        make<QPushButton>(widget_insertwid_commodity_ordertype, "pushButton_insertwid_select_commodity");
    fixed(pushButton_insertwid_select_commodity, 45, 22);
    co->addWidget(pushButton_insertwid_select_commodity);
    widget_insertwid_selectSecurity = make<QWidget>(widget_insertwid_commodity_ordertype, "widget_insertwid_selectSecurity");
    // Unlike most layouts here, this one is kept in a member, so the widgets in the security slot
    // can still be changed after set-up. The blank line edit added below is its first occupant and
    // holds the slot at 124 by 22.
    horizontalLayout_insertwid_selectSecurity = row(widget_insertwid_selectSecurity);
    horizontalLayout_insertwid_selectSecurity->setObjectName(QStringLiteral("horizontalLayout_insertwid_selectSecurity"));
    lineEdit_selectSecurity_blank = make<QLineEdit>(widget_insertwid_selectSecurity, "lineEdit_selectSecurity_blank");
    fixed(lineEdit_selectSecurity_blank, 124, 22);
    horizontalLayout_insertwid_selectSecurity->addWidget(lineEdit_selectSecurity_blank);
    co->addWidget(widget_insertwid_selectSecurity);
    label_insertwid_securityname_sc = make<ElidedLabel>(widget_insertwid_commodity_ordertype, "label_insertwid_securityname_sc");
    co->addWidget(label_insertwid_securityname_sc);
    // Takes only what the name and status leave: in a narrow desk the name
    // ends in "…" and the status stays whole.
    co->addItem(hspacer(0, 20));
    label_insertwid_securitystatus = make<QLabel>(widget_insertwid_commodity_ordertype, "label_insertwid_securitystatus");
    co->addWidget(label_insertwid_securitystatus);
    pushButton_insertwid_help = make<QPushButton>(widget_insertwid_commodity_ordertype, "pushButton_insertwid_help");
    fixed(pushButton_insertwid_help, 21, 22);
    co->addWidget(pushButton_insertwid_help);
    mil->addWidget(widget_insertwid_commodity_ordertype);

    widget_insertwid_price_change = make<QWidget>(widget_insertwid_markeinfo_left, "widget_insertwid_price_change");
    fixedHeight(widget_insertwid_price_change, 24);
    QHBoxLayout *pc = row(widget_insertwid_price_change, 2);
    // Fills two label members through the pointer references and adds them side by side. The hand
    // flag changes only the cursor; reacting to a click on the value is not set up here.
    auto pair = [&](QLabel *&title, const char *titleName, QLabel *&value, const char *valueName, bool hand) {
        title = make<QLabel>(widget_insertwid_price_change, titleName);
        value = make<QLabel>(widget_insertwid_price_change, valueName);
        if (hand)
            value->setCursor(Qt::PointingHandCursor);
        pc->addWidget(title);
        pc->addWidget(value);
    };
    pair(label_2, "label_2", label_insertwid_md_lastprice, "label_insertwid_md_lastprice", true);
    // The three spacers of this line have the same hint and policy, so they share the free width
    // evenly and spread the four pairs over the line. Because they can shrink to 0, their hints of
    // 200 do not force a minimum width.
    pc->addItem(hspacer(200, 20));
    pair(label_5, "label_5", label_insertwid_md_changerate, "label_insertwid_md_changerate", false);
    pc->addItem(hspacer(200, 20));
    pair(label_8, "label_8", label_insertwid_md_upperlimit, "label_insertwid_md_upperlimit", true);
    pc->addItem(hspacer(200, 20));
    pair(label_6, "label_6", label_insertwid_md_lowerlimit, "label_insertwid_md_lowerlimit", true);
    mil->addWidget(widget_insertwid_price_change);
    mi->addWidget(widget_insertwid_markeinfo_left);
    widget_insertwid_topright_blank = make<QWidget>(widget_insertwid_marketinfo, "widget_insertwid_topright_blank");
    // The same 150 as the side panel and the blank at the end of the option line. With all three
    // shown, the right-hand column lines up from top to bottom, so the three widths have to change
    // together.
    fixedWidth(widget_insertwid_topright_blank, 150);
    label = make<QLabel>(widget_insertwid_topright_blank, "label");
    row(widget_insertwid_topright_blank)->addWidget(label);
    mi->addWidget(widget_insertwid_topright_blank);
    outline->addWidget(widget_insertwid_marketinfo);

    // ---- option line
    widget_insertwid_commodity_offsetflag_blank =
        make<QWidget>(widget_insertwid_outline, "widget_insertwid_commodity_offsetflag_blank");
    fixedHeight(widget_insertwid_commodity_offsetflag_blank, 25);
    QHBoxLayout *ob = row(widget_insertwid_commodity_offsetflag_blank);
    widget_insertwid_commodity_offsetflag =
        make<QWidget>(widget_insertwid_commodity_offsetflag_blank, "widget_insertwid_commodity_offsetflag");
    QHBoxLayout *of = row(widget_insertwid_commodity_offsetflag, 2);
    comboBox_insertwid_select_month = make<QComboBox>(widget_insertwid_commodity_offsetflag, "comboBox_insertwid_select_month");
    fixed(comboBox_insertwid_select_month, 75, 21);
    of->addWidget(comboBox_insertwid_select_month);
    // Together with the spacer after the name, this shares the free room equally, which keeps the
    // contract name midway between the month box and the buttons.
    of->addItem(hspacer());
    label_insertwid_securityname_o = make<ElidedLabel>(widget_insertwid_commodity_offsetflag, "label_insertwid_securityname_o");
    label_insertwid_securityname_o->setAlignment(Qt::AlignCenter);
    of->addWidget(label_insertwid_securityname_o);
    of->addItem(hspacer());
    widget = make<QWidget>(widget_insertwid_commodity_offsetflag, "widget");
    QHBoxLayout *pn = row(widget);
    pushButton_insertwid_prev_price = make<QPushButton>(widget, "pushButton_insertwid_prev_price");
    fixed(pushButton_insertwid_prev_price, 33, 22);
    pushButton_insertwid_prev_price->setIcon(QIcon(QStringLiteral(":/image/upward_arrow.png")));
    pushButton_insertwid_next_price = make<QPushButton>(widget, "pushButton_insertwid_next_price");
    fixed(pushButton_insertwid_next_price, 33, 22);
    pushButton_insertwid_next_price->setIcon(QIcon(QStringLiteral(":/image/downward_arrow.png")));
    pn->addWidget(pushButton_insertwid_prev_price);
    pn->addWidget(pushButton_insertwid_next_price);
    of->addWidget(widget);
    comboBox_insertwid_offsetflag = make<QComboBox>(widget_insertwid_commodity_offsetflag, "comboBox_insertwid_offsetflag");
    comboBox_insertwid_offsetflag->setEditable(false);
    // Three empty entries are placeholders: retranslateUi writes their texts by index, and
    // setItemText can only change an entry that already exists.
    comboBox_insertwid_offsetflag->addItems({QString(), QString(), QString()});
    fixed(comboBox_insertwid_offsetflag, 60, 20);
    of->addWidget(comboBox_insertwid_offsetflag);
    ob->addWidget(widget_insertwid_commodity_offsetflag);
    widget_insertwid_mid_blank = make<QWidget>(widget_insertwid_commodity_offsetflag_blank, "widget_insertwid_mid_blank");
    // Matches the 150 of the side panel below it.
    fixedWidth(widget_insertwid_mid_blank, 150);
    label_4 = make<QLabel>(widget_insertwid_mid_blank, "label_4");
    row(widget_insertwid_mid_blank)->addWidget(label_4);
    ob->addWidget(widget_insertwid_mid_blank);
    outline->addWidget(widget_insertwid_commodity_offsetflag_blank);

    // ---- body
    widget_insertwid_insert = make<QWidget>(widget_insertwid_outline, "widget_insertwid_insert");
    // The body is a row of two parts: the order controls on the left, which take the variable
    // width, and the side panel, which is fixed at 150. Hiding the side panel gives its width
    // back.
    QHBoxLayout *ins = row(widget_insertwid_insert);
    widget_insertwid_bottom_left = make<QWidget>(widget_insertwid_insert, "widget_insertwid_bottom_left");
    QVBoxLayout *bl = column(widget_insertwid_bottom_left);

    widget_insertwid_positionsummary = make<QWidget>(widget_insertwid_bottom_left, "widget_insertwid_positionsummary");
    // Holds two lines of labels. The first needs at least its top margin of 2 plus the spacer's
    // height of 20, that is 22, which leaves 22 of the 44 for the second.
    fixedHeight(widget_insertwid_positionsummary, 44);
    QVBoxLayout *ps = column(widget_insertwid_positionsummary);
    widget_insertwid_positionsummary1 = make<QWidget>(widget_insertwid_positionsummary, "widget_insertwid_positionsummary1");
    // Kept in a member, so the first summary line can be rearranged after set-up, while the layout
    // of the second line is only a local.
    horizontalLayout_insertwid_positionsummary1 = row(widget_insertwid_positionsummary1, 2, QMargins(0, 2, 0, 0));
    horizontalLayout_insertwid_positionsummary1->setObjectName(QStringLiteral("horizontalLayout_insertwid_positionsummary1"));
    // Takes the parent and the layout as arguments, unlike the pair helper of the quote line,
    // because it serves two summary lines. The label members are set through the references.
    auto summaryPair = [](QWidget *parent, QHBoxLayout *l, QLabel *&title, const char *tn, QLabel *&value,
                          const char *vn) {
        title = make<QLabel>(parent, tn);
        value = make<QLabel>(parent, vn);
        l->addWidget(title);
        l->addWidget(value);
    };
    QHBoxLayout *ps1 = horizontalLayout_insertwid_positionsummary1;
    summaryPair(widget_insertwid_positionsummary1, ps1, label_insertwid_CC, "label_insertwid_CC", label_insertwid_CC_value,
                "label_insertwid_CC_value");
    summaryPair(widget_insertwid_positionsummary1, ps1, label_insertwid_BDC, "label_insertwid_BDC",
                label_insertwid_BDC_value, "label_insertwid_BDC_value");
    summaryPair(widget_insertwid_positionsummary1, ps1, label_insertwid_BDKY, "label_insertwid_BDKY",
                label_insertwid_BDKY_value, "label_insertwid_BDKY_value");
    widget_insertwid_expandbtns = make<QWidget>(widget_insertwid_positionsummary1, "widget_insertwid_expandbtns");
    QHBoxLayout *eb = row(widget_insertwid_expandbtns);
    // Pushes the two expand buttons to the right end of the line.
    eb->addItem(hspacer(300, 20));
    pushButton_insertwid_submenu_right = make<QPushButton>(widget_insertwid_expandbtns, "pushButton_insertwid_submenu_right");
    pushButton_insertwid_submenu_left = make<QPushButton>(widget_insertwid_expandbtns, "pushButton_insertwid_submenu_left");
    for (QPushButton *b : {pushButton_insertwid_submenu_right, pushButton_insertwid_submenu_left}) {
        fixed(b, 19, 19);
        // Without focus, a click on these buttons leaves the keyboard in the box the user was
        // typing in.
        b->setFocusPolicy(Qt::NoFocus);
        eb->addWidget(b);
    }
    ps1->addWidget(widget_insertwid_expandbtns);
    ps->addWidget(widget_insertwid_positionsummary1);
    widget_insertwid_positionsummary2 = make<QWidget>(widget_insertwid_positionsummary, "widget_insertwid_positionsummary2");
    QHBoxLayout *ps2 = row(widget_insertwid_positionsummary2, 2);
    summaryPair(widget_insertwid_positionsummary2, ps2, label_insertwid_JMR, "label_insertwid_JMR",
                label_insertwid_JMR_value, "label_insertwid_JMR_value");
    summaryPair(widget_insertwid_positionsummary2, ps2, label_insertwid_JMC, "label_insertwid_JMC",
                label_insertwid_JMC_value, "label_insertwid_JMC_value");
    summaryPair(widget_insertwid_positionsummary2, ps2, label_insertwid_KYMR, "label_insertwid_KYMR",
                label_insertwid_KYMR_value, "label_insertwid_KYMR_value");
    summaryPair(widget_insertwid_positionsummary2, ps2, label_insertwid_KYMC, "label_insertwid_KYMC",
                label_insertwid_KYMC_value, "label_insertwid_KYMC_value");
    ps->addWidget(widget_insertwid_positionsummary2);
    bl->addWidget(widget_insertwid_positionsummary);

    widget_insertwid_market = make<QWidget>(widget_insertwid_bottom_left, "widget_insertwid_market");
    QVBoxLayout *mk = column(widget_insertwid_market);
    tableView_insertwid_market = make<QTableView>(widget_insertwid_market, "tableView_insertwid_market");
    mk->addWidget(tableView_insertwid_market);
    // Has no height of its own but takes what the table does not use. Once the table's height is
    // capped to whole rows, the spare pixels collect below it instead of stretching the ladder or
    // moving it down.
    mk->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    bl->addWidget(widget_insertwid_market);

    widget_insertwid_orderpricetype = make<QWidget>(widget_insertwid_bottom_left, "widget_insertwid_orderpricetype");
    QHBoxLayout *op = row(widget_insertwid_orderpricetype, 2);
    widget_insertwid_accounttype = make<QWidget>(widget_insertwid_orderpricetype, "widget_insertwid_accounttype");
    // At least 97 wide, wider where the account kind's name needs it in the
    // font in use ("股票期权账户" is wider than that in some).
    widget_insertwid_accounttype->setMinimumWidth(97);
    // Fixed here means the width follows the size hint, so the box does not grow with the panel;
    // the minimum above still applies.
    widget_insertwid_accounttype->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // Three alternatives share this place: the account label, the channel label with its button,
    // and the credit direction box. Hidden widgets take no room in a layout, so the spacers at
    // both ends centre whatever is left visible. The right margin of 10 separates it from the
    // price type box.
    QHBoxLayout *at = row(widget_insertwid_accounttype, 0, QMargins(0, 0, 10, 0));
    at->addItem(hspacer(0, 20));
    label_insertwid_accounttype = make<ElidedLabel>(widget_insertwid_accounttype, "label_insertwid_accounttype");
    label_insertwid_accounttype->setAlignment(Qt::AlignCenter);
    at->addWidget(label_insertwid_accounttype);
    widget_insertwid_HK_SHSZ = make<QWidget>(widget_insertwid_accounttype, "widget_insertwid_HK_SHSZ");
    QHBoxLayout *hk = row(widget_insertwid_HK_SHSZ);
    label_insertwid_HK_SHSZ = make<QLabel>(widget_insertwid_HK_SHSZ, "label_insertwid_HK_SHSZ");
    label_insertwid_HK_SHSZ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pushButton_insertwid_HK_SHSZ = make<QPushButton>(widget_insertwid_HK_SHSZ, "pushButton_insertwid_HK_SHSZ");
    fixed(pushButton_insertwid_HK_SHSZ, 15, 15);
    pushButton_insertwid_HK_SHSZ->setIconSize(QSize(15, 15));
    pushButton_insertwid_HK_SHSZ->setFlat(true);
    pushButton_insertwid_HK_SHSZ->setCursor(Qt::PointingHandCursor);
    hk->addWidget(label_insertwid_HK_SHSZ);
    hk->addWidget(pushButton_insertwid_HK_SHSZ);
    at->addWidget(widget_insertwid_HK_SHSZ);
    comboBox_insertwid_creditdirection = make<QComboBox>(widget_insertwid_accounttype, "comboBox_insertwid_creditdirection");
    // Two placeholders for the texts that retranslateUi sets at index 0 and 1.
    comboBox_insertwid_creditdirection->addItems({QString(), QString()});
    fixedHeight(comboBox_insertwid_creditdirection, 24);
    at->addWidget(comboBox_insertwid_creditdirection);
    at->addItem(hspacer(0, 20));
    op->addWidget(widget_insertwid_accounttype);
    comboBox_insertwid_orderpricetype = make<QComboBox>(widget_insertwid_orderpricetype, "comboBox_insertwid_orderpricetype");
    fixedHeight(comboBox_insertwid_orderpricetype, 24);
    op->addWidget(comboBox_insertwid_orderpricetype);
    pushButton_insertwid_cancelAll = make<QPushButton>(widget_insertwid_orderpricetype, "pushButton_insertwid_cancelAll");
    fixed(pushButton_insertwid_cancelAll, 47, 25);
    op->addWidget(pushButton_insertwid_cancelAll);
    pushButton_insertwid_cancelLast = make<QPushButton>(widget_insertwid_orderpricetype, "pushButton_insertwid_cancelLast");
    fixed(pushButton_insertwid_cancelLast, 47, 25);
    op->addWidget(pushButton_insertwid_cancelLast);
    bl->addWidget(widget_insertwid_orderpricetype);

    widget_insertwid_buysell = make<QWidget>(widget_insertwid_bottom_left, "widget_insertwid_buysell");
    QHBoxLayout *bs = row(widget_insertwid_buysell, 2);
    pushButton_insertwid_buy_limitprice = make<QPushButton>(widget_insertwid_buysell, "pushButton_insertwid_buy_limitprice");
    // The width of 97 returns in the sell button, in the maximum buy and sell boxes and on both
    // sides of the amount line. With the same spacing of 2 in those rows, the price, volume and
    // amount boxes stand exactly below each other, so change the widths together.
    fixed(pushButton_insertwid_buy_limitprice, 97, 25);
    bs->addWidget(pushButton_insertwid_buy_limitprice);
    widget_insertwid_price_unit = make<QWidget>(widget_insertwid_buysell, "widget_insertwid_price_unit");
    QHBoxLayout *pu = row(widget_insertwid_price_unit, 2);
    doubleSpinBox_insertwid_price = make<PriceBox>(widget_insertwid_price_unit, "doubleSpinBox_insertwid_price");
    fixedHeight(doubleSpinBox_insertwid_price, 24);
    doubleSpinBox_insertwid_price->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    doubleSpinBox_insertwid_price->setDecimals(4);
    doubleSpinBox_insertwid_price->setMaximum(9999.9999);
    doubleSpinBox_insertwid_price->setField(QStringLiteral("委托价格"));
    // One step moves the last of the four decimals, so the arrows can reach every price the box
    // can show, up to 9999.9999.
    doubleSpinBox_insertwid_price->setSingleStep(0.0001);
    pu->addWidget(doubleSpinBox_insertwid_price);
    label_insertwid_priceunit = make<QLabel>(widget_insertwid_price_unit, "label_insertwid_priceunit");
    pu->addWidget(label_insertwid_priceunit);
    bs->addWidget(widget_insertwid_price_unit);
    pushButton_insertwid_sell_limitprice = make<QPushButton>(widget_insertwid_buysell, "pushButton_insertwid_sell_limitprice");
    fixed(pushButton_insertwid_sell_limitprice, 97, 25);
    bs->addWidget(pushButton_insertwid_sell_limitprice);
    bl->addWidget(widget_insertwid_buysell);

    // There are two volume lines, this one and widget_insertwid_volume_stockcredit, each with its
    // own spin box. Code that needs the volume goes through the panel's volumeBox() rather than
    // naming one of them.
    widget_insertwid_volume_soption = make<QWidget>(widget_insertwid_bottom_left, "widget_insertwid_volume_soption");
    QHBoxLayout *vs = row(widget_insertwid_volume_soption, 2);
    label_insertwid_volumeoriginal = make<QLabel>(widget_insertwid_volume_soption, "label_insertwid_volumeoriginal");
    fixedWidth(label_insertwid_volumeoriginal, 15);
    vs->addWidget(label_insertwid_volumeoriginal);
    spinBox_insertwid_soptionvolumeoriginal =
        make<PriceBox>(widget_insertwid_volume_soption, "spinBox_insertwid_soptionvolumeoriginal");
    spinBox_insertwid_soptionvolumeoriginal->setDecimals(0);
    fixedWidth(spinBox_insertwid_soptionvolumeoriginal, 77);
    spinBox_insertwid_soptionvolumeoriginal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The option volume starts at 1, while the stock and credit box starts at 0, where 0 stands
    // for no volume entered.
    spinBox_insertwid_soptionvolumeoriginal->setRange(1, 9999999);
    spinBox_insertwid_soptionvolumeoriginal->setField(QStringLiteral("委托数量"));
    vs->addWidget(spinBox_insertwid_soptionvolumeoriginal);
    label_insertwid_volumeoriginal_blank =
        make<QLabel>(widget_insertwid_volume_soption, "label_insertwid_volumeoriginal_blank");
    fixedWidth(label_insertwid_volumeoriginal_blank, 3);
    vs->addWidget(label_insertwid_volumeoriginal_blank);
    checkBox_insertwid_covered = make<QCheckBox>(widget_insertwid_volume_soption, "checkBox_insertwid_covered");
    fixedWidth(checkBox_insertwid_covered, 47);
    vs->addWidget(checkBox_insertwid_covered);
    // Creates one volume button of the given width and appends it, so the calls below also fix the
    // order on screen. With the widths passed there, the line adds up to 15 + 77 + 3 + 47 + 5 x 41
    // + 21 = 368, plus nine gaps of 2, so 386. As every part is fixed, this is also the least
    // width of the line, and a wider button widens the whole left part.
    auto addVol = [&](QPushButton *&b, const char *name, int width) {
        b = make<QPushButton>(widget_insertwid_volume_soption, name);
        fixed(b, width, 22);
        vs->addWidget(b);
    };
    addVol(pushButton_insertwid_addvolume_1, "pushButton_insertwid_addvolume_1", 41);
    addVol(pushButton_insertwid_addvolume_5, "pushButton_insertwid_addvolume_5", 41);
    addVol(pushButton_insertwid_addvolume_10, "pushButton_insertwid_addvolume_10", 41);
    addVol(pushButton_insertwid_addvolume_20, "pushButton_insertwid_addvolume_20", 41);
    addVol(pushButton_insertwid_addvolume_50, "pushButton_insertwid_addvolume_50", 41);
    // Despite the 0 in its name, this is the narrow button labelled C, and it stands last in the
    // line.
    addVol(pushButton_insertwid_addvolume_0, "pushButton_insertwid_addvolume_0", 21);
    bl->addWidget(widget_insertwid_volume_soption);

    widget_insertwid_volume_stockcredit =
        make<QWidget>(widget_insertwid_bottom_left, "widget_insertwid_volume_stockcredit");
    QHBoxLayout *sc = row(widget_insertwid_volume_stockcredit, 2);
    widget_insertwid_maxbuy = make<QWidget>(widget_insertwid_volume_stockcredit, "widget_insertwid_maxbuy");
    fixedWidth(widget_insertwid_maxbuy, 97);
    QHBoxLayout *mb = row(widget_insertwid_maxbuy);
    // The title exists twice, as a plain label and as a tool button with room for a menu. Both sit
    // in the same row, so hiding one leaves its space to the other and to the value.
    label_insertwid_maxbuy_title = make<QLabel>(widget_insertwid_maxbuy, "label_insertwid_maxbuy_title");
    toolButton_insertwid_maxbuy_title = make<QToolButton>(widget_insertwid_maxbuy, "toolButton_insertwid_maxbuy_title");
    label_insertwid_maxbuy = make<QLabel>(widget_insertwid_maxbuy, "label_insertwid_maxbuy");
    mb->addWidget(label_insertwid_maxbuy_title);
    mb->addWidget(toolButton_insertwid_maxbuy_title);
    mb->addWidget(label_insertwid_maxbuy);
    sc->addWidget(widget_insertwid_maxbuy);
    widget_insertwid_volume_unit = make<QWidget>(widget_insertwid_volume_stockcredit, "widget_insertwid_volume_unit");
    QHBoxLayout *vu = row(widget_insertwid_volume_unit, 2);
    spinBox_insertwid_volumeoriginal = make<PriceBox>(widget_insertwid_volume_unit, "spinBox_insertwid_volumeoriginal");
    spinBox_insertwid_volumeoriginal->setDecimals(0);
    fixedHeight(spinBox_insertwid_volumeoriginal, 24);
    spinBox_insertwid_volumeoriginal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The lower bound of 0 matters: a ladder click with a volume of 0 only copies the price and
    // sends no order.
    spinBox_insertwid_volumeoriginal->setRange(0, 99999999);
    spinBox_insertwid_volumeoriginal->setField(QStringLiteral("委托数量"));
    spinBox_insertwid_volumeoriginal->setValue(0);
    vu->addWidget(spinBox_insertwid_volumeoriginal);
    label_insertwid_volumeunit = make<QLabel>(widget_insertwid_volume_unit, "label_insertwid_volumeunit");
    vu->addWidget(label_insertwid_volumeunit);
    sc->addWidget(widget_insertwid_volume_unit);
    widget_insertwid_maxsell = make<QWidget>(widget_insertwid_volume_stockcredit, "widget_insertwid_maxsell");
    fixedWidth(widget_insertwid_maxsell, 97);
    QHBoxLayout *ms = row(widget_insertwid_maxsell);
    // The mirror image of the buy side: the value comes first and the title last, so both maximum
    // values stand next to the volume box in the middle.
    label_insertwid_maxsell = make<QLabel>(widget_insertwid_maxsell, "label_insertwid_maxsell");
    toolButton_insertwid_maxsell_title = make<QToolButton>(widget_insertwid_maxsell, "toolButton_insertwid_maxsell_title");
    label_insertwid_maxsell_title = make<QLabel>(widget_insertwid_maxsell, "label_insertwid_maxsell_title");
    ms->addWidget(label_insertwid_maxsell);
    ms->addWidget(toolButton_insertwid_maxsell_title);
    ms->addWidget(label_insertwid_maxsell_title);
    sc->addWidget(widget_insertwid_maxsell);
    for (QToolButton *t : {toolButton_insertwid_maxbuy_title, toolButton_insertwid_maxsell_title}) {
        fixed(t, 37, 22);
        // The attached menu opens at once on a press, and the button's own action is not
        // triggered. Without a menu, a press therefore does nothing visible.
        t->setPopupMode(QToolButton::InstantPopup);
        t->setToolButtonStyle(Qt::ToolButtonTextOnly);
        t->setArrowType(Qt::NoArrow);
    }
    for (QLabel *l : {label_insertwid_maxbuy, label_insertwid_maxsell}) {
        l->setAlignment(Qt::AlignCenter);
        // Only a hint that the number can be clicked; the reaction is not set up here.
        l->setCursor(Qt::PointingHandCursor);
    }
    bl->addWidget(widget_insertwid_volume_stockcredit);

    widget_insertwid_amount = make<QWidget>(widget_insertwid_bottom_left, "widget_insertwid_amount");
    QHBoxLayout *am = row(widget_insertwid_amount, 2);
    widget_insertwid_amount_left = make<QWidget>(widget_insertwid_amount, "widget_insertwid_amount_left");
    fixedWidth(widget_insertwid_amount_left, 97);
    QHBoxLayout *aml = row(widget_insertwid_amount_left);
    // The stretch in front and the fixed 15 behind push the title to the right, close to the
    // amount box, whatever its text width.
    aml->addItem(hspacer());
    label_insertwid_amounttitle = make<QLabel>(widget_insertwid_amount_left, "label_insertwid_amounttitle");
    label_insertwid_amounttitle->setAlignment(Qt::AlignCenter);
    aml->addWidget(label_insertwid_amounttitle);
    aml->addItem(new QSpacerItem(15, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    am->addWidget(widget_insertwid_amount_left);
    widget_insertwid_amount_middle = make<QWidget>(widget_insertwid_amount, "widget_insertwid_amount_middle");
    QHBoxLayout *amm = row(widget_insertwid_amount_middle, 2);
    doubleSpinBox_insertwid_amount = make<PriceBox>(widget_insertwid_amount_middle, "doubleSpinBox_insertwid_amount");
    fixedHeight(doubleSpinBox_insertwid_amount, 24);
    doubleSpinBox_insertwid_amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    doubleSpinBox_insertwid_amount->setDecimals(1);
    // The bound is beyond the range of an int, so the amount has to be handled as a double. The
    // number is in the chosen unit: slot_inputamount_valueChanged multiplies it by 1, 10000 or
    // 100000000 before it looks for a volume.
    doubleSpinBox_insertwid_amount->setMaximum(9999999999.0);
    doubleSpinBox_insertwid_amount->setField(QStringLiteral("委托金额"));
    amm->addWidget(doubleSpinBox_insertwid_amount);
    label_insertwid_amountunit = make<QLabel>(widget_insertwid_amount_middle, "label_insertwid_amountunit");
    amm->addWidget(label_insertwid_amountunit);
    am->addWidget(widget_insertwid_amount_middle);
    widget_insertwid_amount_right = make<QWidget>(widget_insertwid_amount, "widget_insertwid_amount_right");
    fixedWidth(widget_insertwid_amount_right, 97);
    QHBoxLayout *amr = row(widget_insertwid_amount_right, 0, QMargins(0, 0, 2, 0));
    amr->addItem(hspacer());
    pushButton_insertwid_setting = make<QPushButton>(widget_insertwid_amount_right, "pushButton_insertwid_setting");
    fixed(pushButton_insertwid_setting, 40, 22);
    amr->addWidget(pushButton_insertwid_setting);
    am->addWidget(widget_insertwid_amount_right);
    bl->addWidget(widget_insertwid_amount);

    widget_insertwid_blank = make<QWidget>(widget_insertwid_bottom_left, "widget_insertwid_blank");
    fixedHeight(widget_insertwid_blank, 5);
    // The strip is 5 high and otherwise empty. The spacer gives it a preferred width of 391, which
    // it may go below since an Expanding spacer can shrink.
    column(widget_insertwid_blank)->addItem(new QSpacerItem(391, 2, QSizePolicy::Expanding, QSizePolicy::Minimum));
    bl->addWidget(widget_insertwid_blank);

    widget_insertwid_pulldown = make<QWidget>(widget_insertwid_bottom_left, "widget_insertwid_pulldown");
    // The menu bar and the two pages are stacked in a plain column, not in a stacked widget. Each
    // visible page adds its own height, so showing one page at a time means hiding the other
    // explicitly. Nothing is hidden during set-up.
    QVBoxLayout *pd = column(widget_insertwid_pulldown);
    widget_insertwid_pulldown_menu = make<QWidget>(widget_insertwid_pulldown, "widget_insertwid_pulldown_menu");
    QHBoxLayout *pm = row(widget_insertwid_pulldown_menu);
    pushButton_insertwid_tradetracking = make<QPushButton>(widget_insertwid_pulldown_menu, "pushButton_insertwid_tradetracking");
    fixed(pushButton_insertwid_tradetracking, 100, 26);
    pushButton_insertwid_autoseparate = make<QPushButton>(widget_insertwid_pulldown_menu, "pushButton_insertwid_autoseparate");
    fixed(pushButton_insertwid_autoseparate, 122, 26);
    pushButton_insertwid_marketstatus = make<QPushButton>(widget_insertwid_pulldown_menu, "pushButton_insertwid_marketstatus");
    fixed(pushButton_insertwid_marketstatus, 101, 26);
    pushButton_insertwid_submenu_down = make<QPushButton>(widget_insertwid_pulldown_menu, "pushButton_insertwid_submenu_down");
    pushButton_insertwid_submenu_up = make<QPushButton>(widget_insertwid_pulldown_menu, "pushButton_insertwid_submenu_up");
    for (QPushButton *b : {pushButton_insertwid_submenu_down, pushButton_insertwid_submenu_up}) {
        fixedHeight(b, 26);
        // The width hint is ignored, so the arrows take whatever the three fixed buttons, 100 +
        // 122 + 101 = 323, leave over. If one arrow is hidden, the other gets all of that room; if
        // both are shown, they share it.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    // The order of this list is the order of the buttons from left to right.
    for (QPushButton *b : {pushButton_insertwid_tradetracking, pushButton_insertwid_autoseparate,
                           pushButton_insertwid_marketstatus, pushButton_insertwid_submenu_down,
                           pushButton_insertwid_submenu_up})
        pm->addWidget(b);
    pd->addWidget(widget_insertwid_pulldown_menu);

    widget_insertwid_CJZZ = make<QWidget>(widget_insertwid_pulldown, "widget_insertwid_CJZZ");
    // Both pages are 134 high, so changing from one to the other does not change the height of the
    // panel. Inside, 20 go to the margins, 6 to the gap and 50 to the label, which leaves 58 for
    // the row of radio buttons.
    fixedHeight(widget_insertwid_CJZZ, 134);
    QVBoxLayout *cj = column(widget_insertwid_CJZZ, 6, QMargins(10, 10, 10, 10));
    widget_insertwid_CJZZ_detail = make<QWidget>(widget_insertwid_CJZZ, "widget_insertwid_CJZZ_detail");
    QHBoxLayout *cjd = row(widget_insertwid_CJZZ_detail);
    // Radio buttons with the same parent exclude each other automatically. These three share a
    // container of their own, so choosing one does not clear the limit or market choice on the
    // split page.
    radioButton = make<QRadioButton>(widget_insertwid_CJZZ_detail, "radioButton");
    radioButton_2 = make<QRadioButton>(widget_insertwid_CJZZ_detail, "radioButton_2");
    radioButton_3 = make<QRadioButton>(widget_insertwid_CJZZ_detail, "radioButton_3");
    cjd->addWidget(radioButton);
    cjd->addWidget(radioButton_2);
    cjd->addWidget(radioButton_3);
    cj->addWidget(widget_insertwid_CJZZ_detail);
    label_22 = make<QLabel>(widget_insertwid_CJZZ, "label_22");
    fixedHeight(label_22, 50);
    cj->addWidget(label_22);
    pd->addWidget(widget_insertwid_CJZZ);

    widget_insertwid_ZDCD = make<QWidget>(widget_insertwid_pulldown, "widget_insertwid_ZDCD");
    // The height is shared by four rows: 134 less 20 of margins and three gaps of 6 leaves 96, so
    // 24 for each row. The buttons of 23 in the first row just fit, and a fifth row or a taller
    // button needs a larger page.
    fixedHeight(widget_insertwid_ZDCD, 134);
    QVBoxLayout *zd = column(widget_insertwid_ZDCD, 6, QMargins(10, 10, 10, 10));
    widget_insertwid_ZDCD_ON = make<QWidget>(widget_insertwid_ZDCD, "widget_insertwid_ZDCD_ON");
    // Narrow gaps: the split rows just fit the collapsed width.
    QHBoxLayout *zon = row(widget_insertwid_ZDCD_ON, 2);
    // This inner container makes the limit and market buttons a separate exclusive pair. Giving
    // them the parent of some other radio button would tie the two choices together.
    widget_insertwid_ZDCD_ordertype = make<QWidget>(widget_insertwid_ZDCD_ON, "widget_insertwid_ZDCD_ordertype");
    QHBoxLayout *zot = row(widget_insertwid_ZDCD_ordertype, 2);
    radioButton_insertwid_ZDCD_limitprice = make<QRadioButton>(widget_insertwid_ZDCD_ordertype, "radioButton_insertwid_ZDCD_limitprice");
    radioButton_insertwid_ZDCD_marketprice = make<QRadioButton>(widget_insertwid_ZDCD_ordertype, "radioButton_insertwid_ZDCD_marketprice");
    zot->addWidget(radioButton_insertwid_ZDCD_limitprice);
    zot->addWidget(radioButton_insertwid_ZDCD_marketprice);
    zon->addWidget(widget_insertwid_ZDCD_ordertype);
    label_insertwid_ZDCD_ONOFF = make<QLabel>(widget_insertwid_ZDCD_ON, "label_insertwid_ZDCD_ONOFF");
    zon->addWidget(label_insertwid_ZDCD_ONOFF);
    zon->addItem(hspacer());
    pushButton_insertwid_ZDCD_Abort = make<QPushButton>(widget_insertwid_ZDCD_ON, "pushButton_insertwid_ZDCD_Abort");
    fixed(pushButton_insertwid_ZDCD_Abort, 40, 23);
    zon->addWidget(pushButton_insertwid_ZDCD_Abort);
    pushButton_insertwid_separate_defaultsetting =
        make<QPushButton>(widget_insertwid_ZDCD_ON, "pushButton_insertwid_separate_defaultsetting");
    fixed(pushButton_insertwid_separate_defaultsetting, 70, 23);
    zon->addWidget(pushButton_insertwid_separate_defaultsetting);
    zd->addWidget(widget_insertwid_ZDCD_ON);

    widget_insertwid_ZDCD_max = make<QWidget>(widget_insertwid_ZDCD, "widget_insertwid_ZDCD_max");
    QHBoxLayout *zmax = row(widget_insertwid_ZDCD_max, 4);
    label_insertwid_ZDCD_title1 = make<QLabel>(widget_insertwid_ZDCD_max, "label_insertwid_ZDCD_title1");
    spinBox_insertwid_seperate_volume = splitBox<PriceBox>(widget_insertwid_ZDCD_max, "spinBox_insertwid_seperate_volume", 83, 1, 100000);
    // Volumes are whole numbers, so the decimals are switched off; the same is done for the other
    // split boxes that hold a count.
    spinBox_insertwid_seperate_volume->setDecimals(0);
    spinBox_insertwid_seperate_volume->setField(QStringLiteral("自动拆单数量"));
    // A starting value that stands until the split settings are filled in by code; the user cannot
    // type here while the box is disabled.
    spinBox_insertwid_seperate_volume->setValue(10);
    label_24 = make<QLabel>(widget_insertwid_ZDCD_max, "label_24");
    label_25 = make<QLabel>(widget_insertwid_ZDCD_max, "label_25");
    zmax->addWidget(label_insertwid_ZDCD_title1);
    zmax->addWidget(spinBox_insertwid_seperate_volume);
    zmax->addWidget(label_24);
    zmax->addWidget(label_25);
    zmax->addItem(hspacer());
    zd->addWidget(widget_insertwid_ZDCD_max);

    widget_insertwid_ZDCD_random = make<QWidget>(widget_insertwid_ZDCD, "widget_insertwid_ZDCD_random");
    QHBoxLayout *zr = row(widget_insertwid_ZDCD_random, 2);
    label_26 = make<QLabel>(widget_insertwid_ZDCD_random, "label_26");
    // The spelling of this name runs through the member and the object name alike, so correct it
    // everywhere or nowhere.
    spinBox_insertwid_random_uppderlimit =
        splitBox<PriceBox>(widget_insertwid_ZDCD_random, "spinBox_insertwid_random_uppderlimit", 77, 1, 100000);
    spinBox_insertwid_random_uppderlimit->setDecimals(0);
    spinBox_insertwid_random_uppderlimit->setField(QStringLiteral("单笔上限"));
    label_27 = make<QLabel>(widget_insertwid_ZDCD_random, "label_27");
    label_7 = make<QLabel>(widget_insertwid_ZDCD_random, "label_7");
    // An empty label used as a fixed gap of 20 between the upper and the lower limit. Its text is
    // set to an empty string in retranslateUi, so it has to stay a label.
    fixedWidth(label_7, 20);
    label_28 = make<QLabel>(widget_insertwid_ZDCD_random, "label_28");
    spinBox_insertwid_random_lowerlimit =
        splitBox<PriceBox>(widget_insertwid_ZDCD_random, "spinBox_insertwid_random_lowerlimit", 77, 1, 100000);
    spinBox_insertwid_random_lowerlimit->setDecimals(0);
    spinBox_insertwid_random_lowerlimit->setField(QStringLiteral("单笔下限"));
    label_29 = make<QLabel>(widget_insertwid_ZDCD_random, "label_29");
    // The list mixes labels and spin boxes, so the element type cannot be deduced from the braces
    // and the common base is spelled out. The order of the list is the order on screen.
    for (QWidget *x : std::initializer_list<QWidget *>{label_26, spinBox_insertwid_random_uppderlimit, label_27, label_7,
                                                       label_28, spinBox_insertwid_random_lowerlimit, label_29})
        zr->addWidget(x);
    zr->addItem(hspacer());
    zd->addWidget(widget_insertwid_ZDCD_random);

    widget_insertwid_ZDCD_sleep = make<QWidget>(widget_insertwid_ZDCD, "widget_insertwid_ZDCD_sleep");
    QHBoxLayout *zs = row(widget_insertwid_ZDCD_sleep, 4);
    label_30 = make<QLabel>(widget_insertwid_ZDCD_sleep, "label_30");
    // Orders sent before a pause: the lower bound of 1 means that a group cannot be empty.
    spinBox_insertwid_sleep_ordervolume =
        splitBox<PriceBox>(widget_insertwid_ZDCD_sleep, "spinBox_insertwid_sleep_ordervolume", 83, 1, 10000);
    spinBox_insertwid_sleep_ordervolume->setDecimals(0);
    spinBox_insertwid_sleep_ordervolume->setField(QStringLiteral("送出委托笔数"));
    label_31 = make<QLabel>(widget_insertwid_ZDCD_sleep, "label_31");
    // The pause in seconds, from 0 to 600. This is the one split box whose decimals are left
    // alone, so a pause need not be a whole second, and 0 is a valid entry.
    doubleSpinBox_insertwid_sleep_interval =
        splitBox<PriceBox>(widget_insertwid_ZDCD_sleep, "doubleSpinBox_insertwid_sleep_interval", 60, 0, 600);
    doubleSpinBox_insertwid_sleep_interval->setValue(1);
    doubleSpinBox_insertwid_sleep_interval->setField(QStringLiteral("停止秒数"));
    label_32 = make<QLabel>(widget_insertwid_ZDCD_sleep, "label_32");
    for (QWidget *x : std::initializer_list<QWidget *>{label_30, spinBox_insertwid_sleep_ordervolume, label_31,
                                                       doubleSpinBox_insertwid_sleep_interval, label_32})
        zs->addWidget(x);
    zs->addItem(hspacer());
    zd->addWidget(widget_insertwid_ZDCD_sleep);
    pd->addWidget(widget_insertwid_ZDCD);
    bl->addWidget(widget_insertwid_pulldown);
    ins->addWidget(widget_insertwid_bottom_left);

    // ---- side panel
    widget_insertwid_expand = make<QWidget>(widget_insertwid_insert, "widget_insertwid_expand");
    // Keep equal to the two blanks of 150 in the lines above, which reserve the same column.
    fixedWidth(widget_insertwid_expand, 150);
    QVBoxLayout *ex = column(widget_insertwid_expand);
    tabWidget_insertwid_position = make<QTabWidget>(widget_insertwid_expand, "tabWidget_insertwid_position");
    fixedWidth(tabWidget_insertwid_position, 150);
    // Fixed across and growing downwards, so the tables use the full height of the body.
    tabWidget_insertwid_position->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // The pages are created without a parent, because addTab below moves them into the tab widget,
    // which then owns them. Until that call nothing would delete them, so a page must not be left
    // out of the tabs.
    tab_insertwid_MDdetail = make<QWidget>(nullptr, "tab_insertwid_MDdetail");
    tableView_insertwid_MDdetail = make<QTableView>(tab_insertwid_MDdetail, "tableView_insertwid_MDdetail");
    tableView_insertwid_MDdetail->setFrameShape(QFrame::StyledPanel);
    tableView_insertwid_MDdetail->setFrameShadow(QFrame::Plain);
    tableView_insertwid_MDdetail->setLineWidth(1);
    column(tab_insertwid_MDdetail)->addWidget(tableView_insertwid_MDdetail);
    tab_insertwid_positionSummary = make<QWidget>(nullptr, "tab_insertwid_positionSummary");
    tableView_insertwid_positionSummary =
        make<QTableView>(tab_insertwid_positionSummary, "tableView_insertwid_positionSummary");
    tableView_insertwid_positionSummary->setFrameShadow(QFrame::Plain);
    column(tab_insertwid_positionSummary)->addWidget(tableView_insertwid_positionSummary);
    for (QTableView *t : {tableView_insertwid_MDdetail, tableView_insertwid_positionSummary}) {
        t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Items of a standard model are editable by default; without this a double click would let
        // the user type over displayed figures.
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    // Tabs are added without a title, since retranslateUi sets the titles by index. The order of
    // these two calls therefore decides which title goes with which page.
    tabWidget_insertwid_position->addTab(tab_insertwid_MDdetail, QString());
    tabWidget_insertwid_position->addTab(tab_insertwid_positionSummary, QString());
    ex->addWidget(tabWidget_insertwid_position);
    ins->addWidget(widget_insertwid_expand);
    outline->addWidget(widget_insertwid_insert);

    // Must come after the last widget and after both tabs: it goes through the stored pointers
    // without checking them, and a tab title can only be set on a tab that exists.
    retranslateUi(w);
    // Index 1 is the position page, so the panel opens on that one and not on the quote details.
    tabWidget_insertwid_position->setCurrentIndex(1);
    // Looks for slots of w named on_, object name, underscore, signal, and connects them to the
    // matching children. It comes last so that the names are in place and the values set above do
    // not reach those slots. A renamed widget still compiles but loses its slot, with only a
    // warning at run time. Slots named slot_ do not follow the pattern and need explicit
    // connections.
    QMetaObject::connectSlotsByName(w);
}

// Needs the complete tree from setupUi. Besides the titles it writes the placeholders of live
// fields, such as "--" for prices and "0" for positions, so calling it again later, for example
// after a language change, wipes the displayed values until the next update refills them.
void Ui_InsertWid::retranslateUi(QWidget *w)
{
    // Looks each text up in the InsertWid context, the same one the cancel prompts use, and
    // returns the text itself when no translation is installed. The literals are read as UTF-8, so
    // this source has to stay in that encoding.
    auto tr = [](const char *text) { return QCoreApplication::translate("InsertWid", text); };
    w->setWindowTitle(tr("InsertWid"));
    pushButton_insertwid_select_commodity->setText(tr("商 品"));
    lineEdit_selectSecurity_blank->setPlaceholderText(tr("输入商品代码/名称"));
    label_insertwid_securityname_sc->setText(tr("-"));
    label_insertwid_securitystatus->setText(QString());
    pushButton_insertwid_help->setText(tr("?"));
    label_2->setText(tr("现价:"));
    label_insertwid_md_lastprice->setText(tr("--"));
    label_5->setText(tr("涨幅:"));
    label_insertwid_md_changerate->setText(tr("--"));
    label_8->setText(tr("涨停:"));
    label_insertwid_md_upperlimit->setText(tr("--"));
    label_6->setText(tr("跌停:"));
    label_insertwid_md_lowerlimit->setText(tr("--"));
    // Cleared on purpose: label, and label_4 further down, only fill the blanks above the side
    // panel.
    label->setText(QString());
    label_insertwid_securityname_o->setText(tr("name"));
    // The positions carry meaning: slot_covered_enable rewrites entry 0 to 备兑 while the covered
    // box is ticked and back to 自动 afterwards. Running this text pass in between would put 自动 back
    // although the box is still ticked.
    comboBox_insertwid_offsetflag->setItemText(0, tr("自动"));
    comboBox_insertwid_offsetflag->setItemText(1, tr("开仓"));
    comboBox_insertwid_offsetflag->setItemText(2, tr("平仓"));
    label_4->setText(QString());
    label_insertwid_CC->setText(tr("持仓:"));
    label_insertwid_BDC->setText(tr("备兑仓:"));
    label_insertwid_BDKY->setText(tr("备兑可用:"));
    label_insertwid_JMR->setText(tr("今买:"));
    label_insertwid_JMC->setText(tr("今卖:"));
    label_insertwid_KYMR->setText(tr("可用买平:"));
    label_insertwid_KYMC->setText(tr("可用卖平:"));
    // Covers the position figures of both summary lines. A new value label has to be added to this
    // list as well, or it starts out empty instead of showing 0.
    for (QLabel *v : {label_insertwid_CC_value, label_insertwid_BDC_value, label_insertwid_BDKY_value,
                      label_insertwid_JMR_value, label_insertwid_JMC_value, label_insertwid_KYMR_value,
                      label_insertwid_KYMC_value})
        v->setText(tr("0"));
    label_insertwid_accounttype->setText(tr("-"));
    label_insertwid_HK_SHSZ->setText(tr("沪深港通"));
    // Indices 0 and 1 refer to the two placeholders made in setupUi; a third direction needs a
    // third placeholder there.
    comboBox_insertwid_creditdirection->setItemText(0, tr("担保品"));
    comboBox_insertwid_creditdirection->setItemText(1, tr("融资融券"));
    pushButton_insertwid_cancelAll->setText(tr("撤 全"));
    pushButton_insertwid_cancelLast->setText(tr("撤 近"));
    pushButton_insertwid_buy_limitprice->setText(tr("买"));
    label_insertwid_priceunit->setText(tr("-"));
    pushButton_insertwid_sell_limitprice->setText(tr("卖"));
    label_insertwid_volumeoriginal->setText(tr("量"));
    label_insertwid_volumeoriginal_blank->setText(QString());
    checkBox_insertwid_covered->setText(tr("备兑"));
    pushButton_insertwid_addvolume_1->setText(tr("+1"));
    pushButton_insertwid_addvolume_5->setText(tr("+5"));
    pushButton_insertwid_addvolume_10->setText(tr("+10"));
    pushButton_insertwid_addvolume_20->setText(tr("+20"));
    pushButton_insertwid_addvolume_50->setText(tr("+50"));
    pushButton_insertwid_addvolume_0->setText(tr("C"));
    label_insertwid_maxbuy_title->setText(tr("可买"));
    // The trailing space makes this a different source text from the plain label's, so the two
    // titles are looked up separately and each needs its own translation.
    toolButton_insertwid_maxbuy_title->setText(tr("可买 "));
    label_insertwid_maxbuy->setText(tr("-"));
    label_insertwid_volumeunit->setText(tr("-"));
    label_insertwid_maxsell->setText(tr("-"));
    toolButton_insertwid_maxsell_title->setText(tr("可卖 "));
    label_insertwid_maxsell_title->setText(tr("可卖"));
    label_insertwid_amounttitle->setText(tr("委托金额"));
    // Fits the unit factor of 1. If the amount unit is set to another type,
    // slot_inputamount_valueChanged multiplies by 10000 or 100000000, so this label has to be
    // rewritten to match.
    label_insertwid_amountunit->setText(tr("元"));
    pushButton_insertwid_setting->setText(tr("设置"));
    pushButton_insertwid_tradetracking->setText(tr("--"));
    pushButton_insertwid_autoseparate->setText(tr("拆单设置"));
    pushButton_insertwid_marketstatus->setText(tr("--"));
    radioButton->setText(tr("不处理"));
    radioButton_2->setText(tr("止损/止盈追踪"));
    radioButton_3->setText(tr("移动止损"));
    label_22->setText(tr("blank"));
    radioButton_insertwid_ZDCD_limitprice->setText(tr("限价"));
    radioButton_insertwid_ZDCD_marketprice->setText(tr("市价"));
    // Only a starting text: it is written whether or not splitting is in use and says nothing
    // about the current state.
    label_insertwid_ZDCD_ONOFF->setText(tr("拆单已启用(限价)"));
    pushButton_insertwid_ZDCD_Abort->setText(tr("停止"));
    pushButton_insertwid_separate_defaultsetting->setText(tr("修改参数"));
    label_insertwid_ZDCD_title1->setText(tr("单笔委托超过"));
    label_24->setText(tr("张"));
    label_25->setText(tr("自动拆单"));
    label_26->setText(tr("单笔上限:"));
    label_27->setText(tr("张"));
    label_7->setText(QString());
    label_28->setText(tr("单笔下限:"));
    label_29->setText(tr("张"));
    label_30->setText(tr("送出委托"));
    label_31->setText(tr("笔停止"));
    label_32->setText(tr("秒"));
    // The indices follow the addTab calls in setupUi, so swapping the pages there means swapping
    // these titles too.
    tabWidget_insertwid_position->setTabText(0, tr("行情明细"));
    tabWidget_insertwid_position->setTabText(1, tr("持仓统计"));
}

} // namespace LOZ_SC_Space
