/*
 * Builds the tickets' form parts and runs the price float and credit kind controls on them. The
 * builders give a widget its parent and append it to a layout, so Qt's object tree frees it and
 * callers keep plain pointers. The float's state lives in dynamic properties of its two buttons:
 * floatRow creates the controls, initialise must then set the properties, and the toggles, value
 * and floatRefusal work from them.
 */
#include "TicketControls.h"

#include "common/Util.h"
#include "table/MyTimeEdit.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTimeEdit>

namespace LOZ_SC_Space {
namespace TicketControls {

namespace {
// A named container with a tight layout of its own, added to the column.
template <class Layout>
QWidget *container(QWidget *parent, QBoxLayout *column, const QByteArray &name, Layout **layout)
{
    // The layout is constructed on w and so installs itself there; what is added to it later takes
    // w as parent, as the row functions below do.
    auto *w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    *layout = new Layout(w);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    (*layout)->setSpacing(4);
    column->addWidget(w);
    return w;
}
} // namespace

QWidget *row(QWidget *parent, QBoxLayout *column, const QByteArray &name, QHBoxLayout **layout)
{
    return container(parent, column, name, layout);
}

QLabel *label(QWidget *parent, QBoxLayout *layout, const QByteArray &name, const char *text)
{
    auto *l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    layout->addWidget(l);
    return l;
}

QPushButton *button(QWidget *parent, QBoxLayout *layout, const QByteArray &name, const char *text)
{
    auto *b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    // A click leaves the keyboard focus in the input box the user was typing in.
    b->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(b);
    return b;
}

QComboBox *combo(QWidget *parent, QBoxLayout *layout, const QByteArray &name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    // Stretch 1 gives the combo box the row's spare width; labels and buttons are added with
    // stretch 0.
    layout->addWidget(c, 1);
    return c;
}

QTimeEdit *timeEdit(QWidget *parent, QBoxLayout *layout, const QByteArray &name, const char *format)
{
    auto *t = new MyTimeEdit(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setDisplayFormat(QString::fromLatin1(format));
    t->setButtonSymbols(QAbstractSpinBox::NoButtons);
    layout->addWidget(t, 1);
    return t;
}

QComboBox *gearRow(QWidget *parent, QBoxLayout *column, const QByteArray &form, const QByteArray &side,
                   const char *labelText, QWidget **rowWidget)
{
    // Form "singleOI" and side "Buy" give the stem singleOI_BuyPriceGear, so the combo box is
    // named comboBox_singleOI_BuyPriceGear.
    const QByteArray stem = form + '_' + side + "PriceGear";
    QHBoxLayout *r = nullptr;
    *rowWidget = row(parent, column, "widget_" + stem, &r);
    label(*rowWidget, r, "label_" + stem, labelText);
    return combo(*rowWidget, r, "comboBox_" + stem);
}

Bottom bottom(QWidget *parent, QBoxLayout *column, const QByteArray &form)
{
    Bottom b;
    QVBoxLayout *foot = nullptr;
    b.bottom = section(parent, column, "widget_" + form + "_bottom", &foot);
    b.tips = new QLabel(QStringLiteral("标的数量:0  委托金额:0.00元"), b.bottom);
    b.tips->setObjectName(QString::fromLatin1("label_" + form + "_tips"));
    b.tips->setAlignment(Qt::AlignCenter);
    foot->addWidget(b.tips);
    b.buttons = row(b.bottom, foot, "widget_" + form + "_bottom_btns", &b.buttonRow);
    // Added ahead of the buttons, the stretch takes the free width and pushes them to the right.
    b.buttonRow->addStretch(1);
    b.reset = button(b.buttons, b.buttonRow, "pushButton_" + form + "_bottom_reset", "重 置");
    b.reset->setFixedSize(50, 25);
    b.insert = button(b.buttons, b.buttonRow, "pushButton_" + form + "_bottom_Insert", "报 单");
    b.insert->setFixedSize(80, 25);
    return b;
}

QWidget *section(QWidget *parent, QBoxLayout *column, const QByteArray &name, QVBoxLayout **layout)
{
    return container(parent, column, name, layout);
}

void creditKindRows(QWidget *parent, QBoxLayout *column, const QByteArray &form, QWidget **buyRow,
                    QComboBox **buyBox, QWidget **sellRow, QComboBox **sellBox)
{
    QHBoxLayout *r = nullptr;
    // Buy comes first and so stands above sell. Each row call overwrites r, which therefore means
    // the current row. The four output pointers are written without a check and must not be null.
    for (const bool buy : {true, false}) {
        const QByteArray stem = form + (buy ? "_CreditBuyType" : "_CreditSellType");
        QWidget *w = row(parent, column, "widget_" + stem, &r);
        label(w, r, "label_" + stem, "方向类型");
        QComboBox *box = combo(w, r, "comboBox_" + stem);
        *(buy ? buyRow : sellRow) = w;
        *(buy ? buyBox : sellBox) = box;
    }
}

// Sets no direction or unit property: until initialise runs, unitOf reads 0, value gives 0 and
// toggleUnit cannot leave that state.
PriceFloat floatRow(QWidget *parent, QBoxLayout *column, const QByteArray &form, const QByteArray &side,
                    const char *labelText, const char *directionText, QWidget **rowWidget)
{
    const QByteArray stem = form + '_' + side + "Float";
    QHBoxLayout *r = nullptr;
    *rowWidget = row(parent, column, "widget_" + stem, &r);
    label(*rowWidget, r, "label_" + stem, labelText);
    PriceFloat f;
    f.direction = button(*rowWidget, r, "pushButton_" + stem + "_PN", directionText);
    f.direction->setFixedSize(36, 20);
    f.direction->setCursor(Qt::PointingHandCursor);
    f.tick = new PriceBox(*rowWidget);
    f.tick->setDecimals(0);
    f.tick->setObjectName(QString::fromLatin1("spinBox_" + stem + "_Tick"));
    // Both ranges start at 0 because the sign comes from the direction button, not from the
    // number.
    f.tick->setRange(0, 99);
    f.tick->setField(QStringLiteral("价格浮动"));
    f.tick->setButtonSymbols(QAbstractSpinBox::NoButtons);
    r->addWidget(f.tick, 1);
    f.percent = new PriceBox(*rowWidget);
    f.percent->setObjectName(QString::fromLatin1("doubleSpinBox_" + stem + "_Percentage"));
    f.percent->setDecimals(2);
    f.percent->setRange(0, 99.99);
    f.percent->setField(QStringLiteral("价格浮动"));
    f.percent->setButtonSymbols(QAbstractSpinBox::NoButtons);
    r->addWidget(f.percent, 1);
    f.unit = button(*rowWidget, r, "pushButton_" + stem + "_Unit", "单位");
    f.unit->setFixedSize(35, 20);
    f.unit->setCursor(Qt::PointingHandCursor);
    return f;
}

namespace {
// Sets property and caption together: value reads the property and the user reads the caption, so
// the two must agree.
void setDirection(QPushButton *direction, bool positive)
{
    direction->setProperty(kFloatDirectionProperty, positive);
    direction->setText(positive ? QStringLiteral("向上") : QStringLiteral("向下"));
}
} // namespace

void initialise(const PriceFloat &f, bool positive)
{
    setDirection(f.direction, positive);
    f.unit->setProperty(kFloatUnitProperty, 1);
    f.unit->setText(Util::ParseOrderInsertPriceFloatType(1));
    f.tick->show();
    f.percent->hide();
    f.tick->setValue(0);
    f.percent->setValue(0);
}

void reset(const PriceFloat &f, bool positive)
{
    setDirection(f.direction, positive);
    f.tick->setValue(0);
    f.percent->setValue(0);
    // A side already in ticks is left alone, since toggling would switch it to percent.
    if (unitOf(f) == 2)
        toggleUnit(f);
}

void toggleDirection(QPushButton *direction)
{
    // The number in the box stays; 3 ticks up, value 3, become 3 ticks down, value -3.
    setDirection(direction, !direction->property(kFloatDirectionProperty).toBool());
}

// Clears both boxes, since a number of ticks means nothing as a percentage. A unit other than 1 or
// 2 stays as it is and shows the percent box.
void toggleUnit(const PriceFloat &f)
{
    int type = unitOf(f);
    if (type == 1)
        type = 2;
    else if (type == 2)
        type = 1;
    f.unit->setProperty(kFloatUnitProperty, type);
    f.unit->setText(Util::ParseOrderInsertPriceFloatType(type));
    f.tick->setVisible(type == 1);
    f.percent->setVisible(type != 1);
    f.tick->setValue(0);
    f.percent->setValue(0);
}

int unitOf(const PriceFloat &f)
{
    // A property never set gives an invalid QVariant, which toInt turns into 0, neither of the two
    // units.
    return f.unit->property(kFloatUnitProperty).toInt();
}

// Checks only the box of the current unit. isVisibleTo asks whether the box would show if its
// window did, so a hidden float row is skipped, while a window not yet shown makes no difference.
QString floatRefusal(const PriceFloat &f)
{
    const int type = unitOf(f);
    const PriceBox *box = type == 1 ? f.tick : type == 2 ? f.percent : nullptr;
    // An emptied float is refused too: the order would go at the last float
    // taken, which the box no longer shows.
    if (!box || !box->isVisibleTo(box->window()) || box->entryTaken())
        return QString();
    return box->refusal(QStringLiteral("价格浮动"));
}

double value(const PriceFloat &f)
{
    const int type = unitOf(f);
    const double v = type == 1 ? double(f.tick->value()) : type == 2 ? f.percent->value() : 0.0;
    // 1.25 in the percent box with the direction property false gives -1.25; an unset property
    // counts as down too.
    return f.direction->property(kFloatDirectionProperty).toBool() ? v : -v;
}

void styleOrderButton(QPushButton *button, const QString &text, const QString &word)
{
    button->setText(text);
    // Qt does not re-evaluate style sheet property selectors when a property changes, so the
    // property is set first and unpolish and polish then apply the matching rule. The font is read
    // before and put back after, because polishing can replace it.
    button->setProperty("direction", word);
    const QFont font = button->font();
    button->style()->unpolish(button);
    button->style()->polish(button);
    button->setFont(font);
}

void fillCreditKinds(QComboBox *buy, QComboBox *sell)
{
    // The item data, not caption or position, decides the code sent. Clearing first keeps a second
    // call from doubling the items.
    buy->clear();
    buy->addItem(QStringLiteral("担保品买入"), kCreditBuyCollateral);
    buy->addItem(QStringLiteral("融资买入"), kCreditBuyFinancing);
    sell->clear();
    sell->addItem(QStringLiteral("担保品卖出"), kCreditSellCollateral);
    sell->addItem(QStringLiteral("融券卖出"), kCreditSellShort);
    buy->setCurrentIndex(0);
    sell->setCurrentIndex(0);
}

char buyCode(const QComboBox *buy)
{
    // An empty box yields invalid data, hence kind 0 and code 0; 融资买入 carries 2 and yields 'i'.
    const int kind = buy->currentData().toInt();
    return kind == kCreditBuyCollateral ? '0' : kind == kCreditBuyFinancing ? 'i' : 0;
}

char sellCode(const QComboBox *sell)
{
    // The sell kinds have numbers of their own, 4 and 5, so a buy box passed here would yield 0
    // and not a sell code.
    const int kind = sell->currentData().toInt();
    return kind == kCreditSellCollateral ? '1' : kind == kCreditSellShort ? 'j' : 0;
}

void styleComboBoxEvent(QObject *watched, QEvent *event)
{
    // Compares the exact class name, so subclasses with their own meta-object are left out, which
    // qobject_cast would let in. The match also makes the static_cast valid.
    if (qstrcmp(watched->metaObject()->className(), "QComboBox") == 0)
        Util::setCustomComboBoxStyleSheet(event->type(), static_cast<QComboBox *>(watched));
}

} // namespace TicketControls
} // namespace LOZ_SC_Space
