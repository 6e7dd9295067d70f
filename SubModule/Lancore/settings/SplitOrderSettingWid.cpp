/*
 * Builds an editor for six rule sets and reports which of them were edited. The constructor makes
 * the controls; setSplitParam then fills them and only afterwards connects them, so the first fill
 * marks nothing as edited. From then on each change adds its class index to a set, which the
 * validity check and getModifiedSplitParam work from. Both read the controls, not the stored map.
 * The class index ties everything together: it selects the table entry, the control set and the
 * map key, and half of it is the page.
 */
#include "settings/SplitOrderSettingWid.h"

#include "common/Util.h"
#include "shell/WindowManager.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace LOZ_SC_Space {

namespace {

// groupKey becomes part of the object names, title is the caption on the page and messageName
// begins the refusal messages. The last two hold non-ASCII text and are read with
// QString::fromUtf8.
struct ClassInfo
{
    const char *groupKey;
    const char *title;
    const char *messageName;
};

// The position is the class index used as key in the rule map. Neighbours share a page: entries 2
// and 3 are both on page 1, as 2 / 2 and 3 / 2 give 1. Reordering entries would attach stored
// rules to the wrong class.
const ClassInfo kClasses[6] = {
    {"shszmain_stock", "股票基金  ", "沪深京股票"}, {"shszmain_bond", "债券标的  ", "沪深京债券"},
    {"shkc_limit", "科创板限价", "科创板限价"},     {"shkc_market", "科创板市价", "科创板市价"},
    {"szcy_limit", "创业板限价", "创业板限价"},     {"szcy_market", "创业板市价", "创业板市价"},
};

const char *const kPageNames[3] = {"page_splitordersetting_shszmain", "page_splitordersetting_shkc",
                                   "page_splitordersetting_szcy"};

QString helpText()
{
    return QStringList{
        QStringLiteral(" [闪电下单拆单策略] 功能介绍："),
        QStringLiteral(" 开启对应证券类别和委托类型的拆单功能后，"),
        QStringLiteral(" 输入的委托数量大于等于触发数量时自动拆单"),
        QString(),
        QStringLiteral(" 固定数量："),
        QStringLiteral(" 每笔委托数量为单笔上限，最后一笔为剩余数量"),
        QStringLiteral(" 数量递减模式："),
        QStringLiteral(" 首笔委托数量为单笔上限，之后每笔比前一笔减少递减数量"),
        QStringLiteral(" 最后一笔为剩余数量"),
        QStringLiteral(" 区间随机模式："),
        QStringLiteral(" 每笔委托数量在单笔下限和单笔上限之间随机，最后一笔为剩余数量"),
        QString(),
        QStringLiteral(" 数量单位说明："),
        QStringLiteral(" 股票单位为股，债券单位为张，基金单位为份"),
    }.join(QLatin1Char('\n'));
}

QLabel *grayTitle(const QString &name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: gray;"));
    return l;
}

} // namespace

SplitOrderSettingWid::SplitOrderSettingWid(QWidget *parent) : QWidget(parent)
{
    buildForm();
    for (int c : classList) {
        QComboBox *box = ctrls[c].mode;
        box->setView(new QListView(this));
        box->installEventFilter(this);
        // Drops the placeholder entry buildGroup put in. The item data 0, 1 and 2 is the mode
        // number that loadClass looks up, updateModeVisibility tests and readClass returns, so it
        // must not change with the wording or order.
        box->clear();
        box->addItem(QStringLiteral("固定数量"), 0);
        box->addItem(QStringLiteral("数量递减"), 1);
        box->addItem(QStringLiteral("区间随机"), 2);
    }
    pageGroup = new QButtonGroup(this);
    const char *const buttons[3] = {"radioButton_splitordersetting_shszmain", "radioButton_splitordersetting_shkc",
                                    "radioButton_splitordersetting_szcy"};
    // The button id is the page index, which lets slot_buttonToggled hand the id straight to the
    // stack. The buttons are looked up by the object names buildForm gave them, so both name lists
    // must agree and buildForm must have run.
    for (int i = 0; i < 3; ++i)
        pageGroup->addButton(findChild<QRadioButton *>(QLatin1String(buttons[i])), i);
    // Button and stack are set one by one because toggling a button moves the stack only once
    // setSplitParam has connected them.
    pageGroup->button(0)->setChecked(true);
    stack->setCurrentIndex(0);
    helpButton->setToolTip(helpText());
    // In milliseconds, so the long help text stays for 30 seconds, also when a click brings it up.
    helpButton->setToolTipDuration(30000);
}

SplitOrderSettingWid::~SplitOrderSettingWid()
{
    qDebug() << "~SplitOrderSettingWid()";
}

void SplitOrderSettingWid::buildForm()
{
    setObjectName(QStringLiteral("SplitOrderSettingWid"));
    resize(500, 483);
    auto *outerLayout = new QVBoxLayout(this);
    outerLayout->setContentsMargins(0, 0, 0, 0);
    auto *outline = new QWidget(this);
    outline->setObjectName(QStringLiteral("SplitOrderSetting_outline"));
    outerLayout->addWidget(outline);
    auto *outlineLayout = new QVBoxLayout(outline);
    outlineLayout->setContentsMargins(0, 0, 0, 0);
    outlineLayout->setSpacing(7);

    auto *top = new QWidget(outline);
    top->setObjectName(QStringLiteral("widget_splitordersetting_producttype"));
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 3, 0, 3);
    topLayout->setSpacing(15);
    topLayout->addWidget(grayTitle(QStringLiteral("label_splitordersetting_securitytype"), QStringLiteral("证券类别  "), top));
    const char *const buttons[3][2] = {{"radioButton_splitordersetting_shszmain", "沪深京"},
                                       {"radioButton_splitordersetting_shkc", "科创板股票"},
                                       {"radioButton_splitordersetting_szcy", "创业板股票"}};
    for (const auto &b : buttons) {
        auto *r = new QRadioButton(QString::fromUtf8(b[1]), top);
        r->setObjectName(QLatin1String(b[0]));
        topLayout->addWidget(r);
    }
    helpButton = new QPushButton(top);
    helpButton->setObjectName(QStringLiteral("pushButton_splitordersetting_help"));
    helpButton->setFlat(true);
    helpButton->setFixedSize(16, 16);
    helpButton->setIcon(QIcon(QStringLiteral(":/image/help.png")));
    helpButton->setIconSize(QSize(16, 16));
    helpButton->setCursor(Qt::WhatsThisCursor);
    topLayout->addWidget(helpButton);
    topLayout->addStretch();
    outlineLayout->addWidget(top);

    auto *content = new QWidget(outline);
    content->setObjectName(QStringLiteral("widget_splitordersetting_content"));
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    stack = new QStackedWidget(content);
    stack->setObjectName(QStringLiteral("stackedWidget_splitordersetting"));
    contentLayout->addWidget(stack);
    outlineLayout->addWidget(content);

    const char *const lines[3] = {"line_splitordersetting_seperator", "line_splitordersetting_seperator_2",
                                  "line_splitordersetting_seperator_3"};
    // Page n holds classes 2n and 2n + 1, so page 2 gets 4 and 5. Pages are added in this order,
    // which makes the stack index equal to the page number that pageOfClass returns.
    for (int page = 0; page < 3; ++page) {
        auto *p = new QWidget(stack);
        p->setObjectName(QLatin1String(kPageNames[page]));
        auto *l = new QVBoxLayout(p);
        l->addWidget(buildGroup(page * 2, QLatin1String(kClasses[page * 2].groupKey),
                                QString::fromUtf8(kClasses[page * 2].title)));
        auto *line = new QFrame(p);
        line->setObjectName(QLatin1String(lines[page]));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        l->addWidget(line);
        l->addWidget(buildGroup(page * 2 + 1, QLatin1String(kClasses[page * 2 + 1].groupKey),
                                QString::fromUtf8(kClasses[page * 2 + 1].title)));
        l->addStretch();
        stack->addWidget(p);
    }
    // Connects on_pushButton_splitordersetting_help_clicked by matching the button's object name.
    // It must come after the button exists and is named, and renaming either one breaks the click
    // without a compile error.
    QMetaObject::connectSlotsByName(this);
}

// Creates the controls of one class, lays them out in a grid and stores their pointers in
// ctrls[classIndex]. The stack is only the first parent: the group moves to its page when
// buildForm adds it to that page's layout.
QWidget *SplitOrderSettingWid::buildGroup(int classIndex, const QString &key, const QString &title)
{
    const QString g = QStringLiteral("splitordersetting_") + key;
    auto *group = new QWidget(stack);
    group->setObjectName(QStringLiteral("widget_") + g);
    auto *grid = new QGridLayout(group);
    grid->setHorizontalSpacing(18);
    grid->addWidget(grayTitle(QStringLiteral("label_") + g, title, group), 0, 0);

    SplitCtrlSet &c = ctrls[classIndex];
    // Adds one line to the grid: the label in column 1, the editor in column 2, with the group's
    // title in column 0 of the first line. editor may be null, in which case the caller fills the
    // returned layout. labelOut, when given, receives the label so that it can be hidden along
    // with its editor.
    const auto row = [&](int r, const char *rowKey, const char *text, QWidget *editor, QLabel **labelOut) {
        auto *label = new QLabel(QString::fromUtf8(text), group);
        label->setObjectName(QStringLiteral("label_%1_%2").arg(g, QLatin1String(rowKey)));
        auto *box = new QWidget(group);
        box->setObjectName(QStringLiteral("widget_%1_%2").arg(g, QLatin1String(rowKey)));
        auto *h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        if (editor)
            h->addWidget(editor);
        h->addStretch();
        grid->addWidget(label, r, 1);
        grid->addWidget(box, r, 2);
        if (labelOut)
            *labelOut = label;
        return h;
    };
    const auto spin = [&](const char *name) {
        auto *s = new PriceBox(group);
        s->setObjectName(QStringLiteral("spinBox_%1_%2").arg(g, QLatin1String(name)));
        s->setDecimals(0);
        // Every quantity of a stored rule must be above zero.
        s->setRange(1, 999999999);
        s->setField(QStringLiteral("拆单数量"));
        s->setMinimumWidth(115);
        return s;
    };

    c.on = new QRadioButton(QStringLiteral("开启"), group);
    c.on->setObjectName(QStringLiteral("radioButton_%1_ON").arg(g));
    c.off = new QRadioButton(QStringLiteral("关闭"), group);
    c.off->setObjectName(QStringLiteral("radioButton_%1_OFF").arg(g));
    QHBoxLayout *onoff = row(0, "onoff", "拆单功能 ", nullptr, nullptr);
    auto *blank = new QLabel(group);
    blank->setObjectName(QStringLiteral("label_%1_blank").arg(g));
    blank->setFixedWidth(5);
    // Each insert goes to the front, so the order is built backwards: off, then the gap, then on,
    // which reads on, gap, off. The stretch that row added stays last and keeps them to the left.
    onoff->insertWidget(0, c.off);
    onoff->insertWidget(0, blank);
    onoff->insertWidget(0, c.on);

    c.basevol = spin("basevol");
    row(1, "basevol", "触发数量", c.basevol, nullptr);
    c.mode = new QComboBox(group);
    c.mode->setObjectName(QStringLiteral("comboBox_%1_stgytype").arg(g));
    c.mode->addItem(QStringLiteral("拆单类型"));
    row(2, "stgytype", "拆单策略", c.mode, nullptr);
    c.uppervol = spin("uppervol");
    // Labels are kept for this row and the two below because updateModeVisibility shows or hides
    // them with their boxes. The rows above stay visible in every mode and pass null.
    row(3, "uppervol", "单笔上限", c.uppervol, &c.upperLabel);
    c.decreasevol = spin("decreasevol");
    row(4, "decreasevol", "递减数量", c.decreasevol, &c.decreaseLabel);
    c.lowervol = spin("lowervol");
    row(5, "lowervol", "单笔下限", c.lowervol, &c.lowerLabel);
    return group;
}

QRadioButton *SplitOrderSettingWid::pageButton(int page) const
{
    return qobject_cast<QRadioButton *>(pageGroup->button(page));
}

int SplitOrderSettingWid::currentPage() const
{
    return stack->currentIndex();
}

QString SplitOrderSettingWid::messageName(int classIndex)
{
    return classIndex >= 0 && classIndex < 6 ? QString::fromUtf8(kClasses[classIndex].messageName) : QString();
}

void SplitOrderSettingWid::loadClass(int classIndex)
{
    // A class missing from the map is shown with the values of a default SplitParamField.
    const SplitParamField p = params.value(classIndex, SplitParamField());
    SplitCtrlSet &c = ctrls[classIndex];
    if (p.enabled)
        c.on->setChecked(true);
    else
        c.off->setChecked(true);
    // A stored mode with no matching entry, say 5, gives -1 and falls back to the first entry,
    // fixed quantity. Reading the class back then returns mode 0, not 5.
    const int item = c.mode->findData(p.mode);
    c.mode->setCurrentIndex(item < 0 ? 0 : item);
    c.basevol->setValue(p.basevol);
    c.uppervol->setValue(p.uppervol);
    c.decreasevol->setValue(p.decreasingvol);
    c.lowervol->setValue(p.lowervol);
    // Called directly because the signals cannot be relied on here: on the first load nothing is
    // connected, and later a control set to the value it already has emits nothing.
    updateEnabledState(classIndex);
    updateModeVisibility(classIndex);
}

void SplitOrderSettingWid::loadAll()
{
    for (int c : classList)
        loadClass(c);
}

void SplitOrderSettingWid::setSplitParam(QMap<int, SplitParamField> map)
{
    params = std::move(map);
    loadAll();
    // A second call only reloads. Connecting again would run every handler twice for each change.
    if (connected)
        return;
    connected = true;
    connect(stack, &QStackedWidget::currentChanged, this, &SplitOrderSettingWid::slot_currentPageChanged);
    connect(pageGroup, &QButtonGroup::idToggled, this,
            &SplitOrderSettingWid::slot_buttonToggled);
    // An index stays in edited for good, so a value changed and then put back still counts as
    // edited. The lambdas capture c by value because they outlive the loop.
    for (int c : classList) {
        const SplitCtrlSet &s = ctrls[c];
        for (QRadioButton *r : {s.on, s.off}) {
            // Choosing one button toggles both. Inserting the same index twice does no harm in a
            // set, and the test on checked leaves a single update of the enabled state.
            connect(r, &QRadioButton::toggled, this, [this, c](bool checked) {
                edited.insert(c);
                if (checked)
                    updateEnabledState(c);
            });
        }
        connect(s.mode, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this, c](int) {
            edited.insert(c);
            updateModeVisibility(c);
        });
        // Any text typed, taken or not, makes the class one to check.
        for (PriceBox *b : {s.basevol, s.uppervol, s.decreasevol, s.lowervol})
            connect(b, &PriceBox::entryChanged, this, [this, c] { edited.insert(c); });
    }
}

// Makes no connections itself. Called before setSplitParam it would only fill the controls, and no
// class would count as edited.
void SplitOrderSettingWid::resetSplitParam(QMap<int, SplitParamField> map)
{
    params = std::move(map);
    loadAll();
}

void SplitOrderSettingWid::updateEnabledState(int classIndex)
{
    const SplitCtrlSet &c = ctrls[classIndex];
    const bool on = c.on->isChecked();
    // This also decides what is checked: checkClasses passes over the text of disabled boxes, so a
    // half-typed volume in a class switched off does not hold up the user.
    for (QWidget *w : std::initializer_list<QWidget *>{c.mode, c.basevol, c.uppervol, c.decreasevol, c.lowervol})
        w->setEnabled(on);
}

void SplitOrderSettingWid::updateModeVisibility(int classIndex)
{
    const SplitCtrlSet &c = ctrls[classIndex];
    const int mode = c.mode->currentData().toInt();
    // The isValid test is needed because toInt turns missing data into 0, which would pass for the
    // fixed quantity mode. In these cases the rows stay as they were.
    if (!c.mode->currentData().isValid() || mode < 0 || mode > 2)
        return;
    c.uppervol->setVisible(true);
    c.upperLabel->setVisible(true);
    // The upper limit serves all three modes. Mode 1 adds the decrease row, mode 2 the lower
    // limit, and mode 0 shows neither.
    c.decreasevol->setVisible(mode == 1);
    c.decreaseLabel->setVisible(mode == 1);
    c.lowervol->setVisible(mode == 2);
    c.lowerLabel->setVisible(mode == 2);
}

// Reads all the boxes, hidden and disabled ones too, so the numbers belonging to another mode are
// kept in the result.
SplitParamField SplitOrderSettingWid::readClass(int classIndex) const
{
    const SplitCtrlSet &c = ctrls[classIndex];
    SplitParamField p;
    p.enabled = c.on->isChecked();
    p.mode = c.mode->currentData().toInt();
    p.basevol = c.basevol->value();
    p.uppervol = c.uppervol->value();
    p.decreasingvol = c.decreasevol->value();
    p.lowervol = c.lowervol->value();
    return p;
}

bool SplitOrderSettingWid::checkClasses(const QVector<int> &classes)
{
    for (int c : classes) {
        // A volume its box could not take is refused as typed.
        const SplitCtrlSet &set = ctrls[c];
        // The typed text is checked before the values, since value() alone would not show that an
        // entry was refused. isHidden is true for boxes the mode hides; isVisible would be false
        // as well for a box on a page not shown and would let its bad entry through.
        for (const PriceBox *b : {set.basevol, set.uppervol, set.decreasevol, set.lowervol}) {
            if (!b->isEnabled() || b->isHidden() || b->entryTaken())
                continue;
            // Turns to the page of the refused class before the message opens, so the user sees
            // the box it speaks of. The stack is set as well because the button moves it only
            // after setSplitParam has connected the two.
            pageGroup->button(pageOfClass(c))->setChecked(true);
            stack->setCurrentIndex(pageOfClass(c));
            WindowManager::instance()->popupMsgBoxInfo(
                messageName(c) + QStringLiteral("的") +
                    (b->entryText().isEmpty() ? QStringLiteral("拆单数量不能为空，请重新输入")
                                              : entryRefusal(b, QStringLiteral("拆单数量"))),
                this, QString());
            return false;
        }
        // Reached when each entry of the class was taken; this judges the numbers together as one
        // rule. The first class that fails ends the loop, so one call shows at most one message.
        if (WindowManager::isSplitParamValid(readClass(c)))
            continue;
        pageGroup->button(pageOfClass(c))->setChecked(true);
        stack->setCurrentIndex(pageOfClass(c));
        WindowManager::instance()->popupMsgBoxInfo(messageName(c) + QStringLiteral("的拆单参数有误，请重新输入"),
                                                   this, QString());
        return false;
    }
    return true;
}

bool SplitOrderSettingWid::judgeCurPageSplitParamValidity()
{
    // The index is -1 for an empty stack, which counts as valid. Page 1 checks classes 2 and 3,
    // whether edited or not.
    const int page = stack->currentIndex();
    if (page < 0 || page > 2)
        return true;
    return checkClasses({page * 2, page * 2 + 1});
}

bool SplitOrderSettingWid::judgeModifiedSplitParamValidity()
{
    // Walks classList instead of the set, whose order is unspecified, so that with several bad
    // classes the one with the lowest index is reported first.
    QVector<int> classes;
    for (int c : classList)
        if (edited.contains(c))
            classes.append(c);
    return checkClasses(classes);
}

// Does no checking of its own: judgeModifiedSplitParamValidity covers the same classes and has to
// be asked first. Classes never edited are absent from the map, which does not mean they are off.
QMap<int, SplitParamField> SplitOrderSettingWid::getModifiedSplitParam() const
{
    QMap<int, SplitParamField> out;
    for (int c : edited)
        out.insert(c, readClass(c));
    return out;
}

void SplitOrderSettingWid::slot_buttonToggled(int id, bool toggled)
{
    // A page change toggles two buttons; only the one now checked names the page to show.
    if (toggled)
        stack->setCurrentIndex(id);
}

void SplitOrderSettingWid::slot_currentPageChanged(int) {}

void SplitOrderSettingWid::on_pushButton_splitordersetting_help_clicked()
{
    // pos() is relative to the parent, so mapping it as a point inside the button shifts the
    // result by p; taking p.x() off again gives the button's left edge. With p at (300, 6) and the
    // button at global (800, 400), g is (1100, 406) and the tip is asked for at (800, 426).
    const QPoint p = helpButton->pos();
    const QPoint g = helpButton->mapToGlobal(p);
    // postEvent takes ownership of the event and deletes it after delivery, so it must be on the
    // heap. The button answers with the tool tip set in the constructor.
    QCoreApplication::postEvent(helpButton,
                                new QHelpEvent(QEvent::ToolTip, p, QPoint(g.x() - p.x(), g.y() + 20)));
}

bool SplitOrderSettingWid::eventFilter(QObject *watched, QEvent *event)
{
    // The exact class name keeps out subclasses that declare their own meta object, and it makes
    // the cast below valid. Returning false lets the box handle the event as usual.
    if (qstrcmp(watched->metaObject()->className(), "QComboBox") == 0)
        Util::setCustomComboBoxStyleSheet(event->type(), static_cast<QComboBox *>(watched));
    return false;
}

} // namespace LOZ_SC_Space
