/*
 * Lets the user fill in conditions from a catalogue of three types, collect them in a list and
 * join them with a logic expression. Edits in a catalogue row go through the slots into the
 * matching entry of working, and the add button copies that entry into selected. The list and the
 * expression editor are then refreshed from selected. templates and working share the row index,
 * and columnKinds gives the meaning of each column, so the three must stay aligned. Slots find
 * their row from the position of the sending widget, not from a stored number.
 */
#include "CC_ConditionSettingWid.h"

#include "CC_ModifyIndexParamWid.h"
#include "CC_MyExpressionEdit.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/Util.h"
#include "shell/FramelessFloatDlg.h"
#include "shell/Lanterm.h"
#include "shell/SubwinType.h"
#include "shell/WindowManager.h"
#include "table/PriceBox.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace LOZ_SC_Space {

namespace {
// Upper limit of the value boxes; those that accept negative input use its negative as the lower
// limit.
constexpr double kValueMax = 99999999.999;

// The fixed width set here is what setColumnWidths reads before the table has been laid out. The
// last column stretches and takes up the pixels lost to rounding there.
QTableWidget *makeTable(QWidget *parent, int width)
{
    auto *t = new QTableWidget(parent);
    t->horizontalHeader()->setObjectName(QStringLiteral("hHeaderView_CondSetting"));
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->horizontalHeader()->setStretchLastSection(true);
    t->verticalHeader()->hide();
    t->verticalHeader()->setMinimumSectionSize(1);
    t->verticalHeader()->setDefaultSectionSize(23);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setFixedWidth(width - 4);
    return t;
}

QString codeText(std::string (*text)(char), char code) { return Util::Str2QStr(text(code)); }

// A condition's box is named by what it sets of the row's indicator
// ("涨跌幅" + "数值"); a box of another index keeps that index's name.
const char *const kFieldPart = "ccFieldPart";
const char *const kFieldOwner = "ccFieldOwner";

void nameConditionBox(PriceBox *box, const QString &target)
{
    // An unset property gives an invalid QVariant, and then the row's current indicator supplies
    // the name.
    const QVariant owner = box->property(kFieldOwner);
    box->setField((owner.isValid() ? owner.toString() : target) + box->property(kFieldPart).toString());
}
} // namespace

// The order counts: initUi looks up widgets made by buildForm and fills the catalogue from the
// templates.
CC_ConditionSettingWid::CC_ConditionSettingWid(int id, int width, QWidget *parent)
    : QWidget(parent), udID(id), widgetWidth(width)
{
    userData = UserDataManager::instance()->getUserData(udID);
    buildForm();
    initConditionTemplates();
    initUi();
    if (userData)
        connect(userData, &UserData::signal_CompCondAdjustTypeChanged, this,
                &CC_ConditionSettingWid::slot_CompCondAdjustTypeChanged);
}

CC_ConditionSettingWid::~CC_ConditionSettingWid() = default;

// The type is kept as item data, so it does not depend on the order of the entries in the box.
int CC_ConditionSettingWid::currentType() const { return comboType->currentData().toInt(); }

// The object names are more than labels: initUi finds the containers by them, and the clear and
// settings buttons are tied to their slots by them. Renaming one breaks that link without a
// compile error.
void CC_ConditionSettingWid::buildForm()
{
    setObjectName(QStringLiteral("CC_ConditionSettingWid"));
    setWindowTitle(QStringLiteral("CC_ConditionSettingWid"));
    auto *own = new QVBoxLayout(this);
    own->setSpacing(0);
    own->setContentsMargins(1, 1, 1, 1);
    auto *outline = new QWidget(this);
    outline->setObjectName(QStringLiteral("widget_condsetting_outline"));
    own->addWidget(outline);
    auto *layout = new QVBoxLayout(outline);
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *typeRow = new QWidget(outline);
    typeRow->setObjectName(QStringLiteral("widget_condsetting_condtype"));
    auto *typeLayout = new QHBoxLayout(typeRow);
    typeLayout->setContentsMargins(0, 0, 3, 0);
    auto *typeLabel = new QLabel(tr("条件类型"), typeRow);
    typeLabel->setObjectName(QStringLiteral("label_condsetting_condtype"));
    typeLayout->addWidget(typeLabel);
    comboType = new QComboBox(typeRow);
    comboType->setObjectName(QStringLiteral("comboBox_condsetting_condtype"));
    typeLayout->addWidget(comboType);
    typeLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *settings = new QPushButton(tr("设 置"), typeRow);
    settings->setObjectName(QStringLiteral("pushButton_condsetting_setting"));
    settings->setFixedSize(45, 22);
    typeLayout->addWidget(settings);
    layout->addWidget(typeRow);

    auto *all = new QWidget(outline);
    all->setObjectName(QStringLiteral("widget_condsetting_allcondlist"));
    auto *allLayout = new QVBoxLayout(all);
    allLayout->setContentsMargins(0, 0, 0, 0);
    // Every row of the catalogue shows in the fixed height, without scrolling.
    allLayout->setSpacing(0);
    auto *allBlank = new QLabel(all);
    allBlank->setObjectName(QStringLiteral("label_condsetting_allcondlist_blank"));
    allBlank->setFixedHeight(10);
    allLayout->addWidget(allBlank);
    layout->addWidget(all);

    auto *sel = new QWidget(outline);
    sel->setObjectName(QStringLiteral("widget_condsetting_selectedlist"));
    auto *selLayout = new QVBoxLayout(sel);
    selLayout->setContentsMargins(0, 0, 0, 0);
    auto *selHead = new QWidget(sel);
    selHead->setObjectName(QStringLiteral("widget_condsetting_selected_saveload"));
    auto *selHeadLayout = new QHBoxLayout(selHead);
    selHeadLayout->setContentsMargins(0, 0, 0, 0);
    auto *selTitle = new QLabel(tr("已选条件"), selHead);
    selTitle->setObjectName(QStringLiteral("label_condsetting_selected_title"));
    selHeadLayout->addWidget(selTitle);
    selHeadLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *clearAll = new QPushButton(tr("清空"), selHead);
    clearAll->setObjectName(QStringLiteral("pushButton_condsetting_clearall"));
    selHeadLayout->addWidget(clearAll);
    selLayout->addWidget(selHead);
    layout->addWidget(sel);

    auto *exprTime = new QWidget(outline);
    exprTime->setObjectName(QStringLiteral("widget_condsetting_expression_time"));
    auto *exprTimeLayout = new QVBoxLayout(exprTime);
    exprTimeLayout->setContentsMargins(0, 0, 0, 0);
    auto *expr = new QWidget(exprTime);
    expr->setObjectName(QStringLiteral("widget_condsetting_expression"));
    auto *exprLayout = new QHBoxLayout(expr);
    exprLayout->setObjectName(QStringLiteral("horizontalLayout_condexpression"));
    exprLayout->setContentsMargins(0, 0, 0, 0);
    auto *exprLabel = new QLabel(tr("条件逻辑："), expr);
    exprLabel->setObjectName(QStringLiteral("label_condsetting_expression"));
    exprLayout->addWidget(exprLabel);
    exprTimeLayout->addWidget(expr);
    layout->addWidget(exprTime);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Connects the on_..._clicked slots to children of the matching name, so it has to come after
    // the buttons exist.
    QMetaObject::connectSlotsByName(this);
}

// Sets up the catalogue for each type: columns, relative widths, row kinds, cell choices and the
// editable entries. rowKinds and templates must list the kinds in the same order, because entry r
// of working is made from rowKinds and drawn with row r of templates.
void CC_ConditionSettingWid::initConditionTemplates()
{
    condTypes = {RealTime, Indicator, Price};
    // Operate stands last and has no cell in the templates; so a five column type has four cells
    // per row, and the add button goes into the fifth.
    columnKinds[RealTime] = {IndexName, Period, Compare, Value, Operate};
    // Shares, not pixels: these add up to 72, so the first column gets 16/72 of the width.
    columnWeights[RealTime] = {16, 10, 18, 20, 8};
    columnKinds[Indicator] = {IndexName, Period, Compare, Value, Operate};
    columnWeights[Indicator] = {10, 13, 24, 16, 8};
    columnKinds[Price] = {IndexName, Compare, ExtraCompare, Operate};
    columnWeights[Price] = {12, 25, 25, 8};
    rowKinds[RealTime] = {'A', 'B', 'C', 'D', 'E', 'G', 'F', 'H'};
    rowKinds[Indicator] = {'M', 'N', 'O', 'P'};
    rowKinds[Price] = {'U', 'V', 'W', 'X'};

    const QList<char> fourCompares{'A', 'B', 'C', 'D'};
    const auto row = [](char kind, QVector<CondCellChoices> cells) { return CondRowTemplate{kind, std::move(cells)}; };
    // Each cell has a first and a second list of codes. One code becomes a fixed label, several
    // become a choice, none leaves nothing. In the value column the first list holds units.
    templates[RealTime] = {
        row('A', {{{'F', 'A', 'B', 'C', 'D', 'E', 'G', 'H', 'I', 'J', 'K'}, {}}, {{'A'}, {}}, {fourCompares, {}}, {{'A'}, {}}}),
        row('B', {{{'F'}, {}}, {{'A'}, {}}, {{'I', 'J'}, {}}, {{'G'}, {}}}),
        row('C', {{{'L'}, {}}, {{'A'}, {}}, {fourCompares, {}}, {{'G'}, {}}}),
        row('D', {{{'M'}, {}}, {{'A'}, {}}, {fourCompares, {}}, {{'E', 'D'}, {}}}),
        row('E', {{{'N'}, {}}, {{'A'}, {}}, {fourCompares, {}}, {{'C', 'B'}, {}}}),
        row('G', {{{'P'}, {}}, {{'A'}, {}}, {fourCompares, {}}, {{'G'}, {}}}),
        row('F', {{{'O'}, {}}, {{'A'}, {}}, {fourCompares, {}}, {{'G'}, {}}}),
        row('H', {{{'Q'}, {}}, {{'A'}, {}}, {fourCompares, {}}, {{'H'}, {}}}),
    };
    const QList<char> periods{'B', 'C', 'F', 'H', 'I', 'J'};
    // These rows compare with another index, so the compare cell uses its second list for that
    // index. The code '0' in row P means that no comparison is offered.
    templates[Indicator] = {
        row('M', {{{'F'}, {}}, {periods, {}}, {{'c', 'd'}, {'B', 'C', 'D', 'E', 'F', 'G', 'H'}}, {{'G'}, {}}}),
        row('N', {{{'U'}, {}}, {periods, {}}, {{'c', 'd'}, {'A'}}, {{'G'}, {}}}),
        row('O', {{{'V'}, {}}, {periods, {}}, {{'e', 'f', 'g'}, {'I', 'J'}}, {{'M'}, {}}}),
        row('P', {{{'W'}, {}}, {periods, {}}, {{'0'}, {'I', 'J'}}, {{'N'}, {}}}),
    };
    const QList<char> units{'A', 'G'};
    // In price rows the second list holds the units of the number in the same cell. U and V have
    // no extra comparison, hence their empty third cell.
    templates[Price] = {
        row('U', {{{'a'}, {}}, {{'1'}, units}, {{}, {}}}),
        row('V', {{{'b'}, {}}, {{'2'}, units}, {{}, {}}}),
        row('W', {{{'c'}, {}}, {{'2'}, units}, {{'M'}, units}}),
        row('X', {{{'d'}, {}}, {{'1'}, units}, {{'N'}, units}}),
    };
    // The entries outlive the widgets: switching the type rebuilds the table from them, so values
    // typed earlier come back.
    for (const int type : condTypes) {
        QVector<CombCondConditionField> items;
        for (const char kind : rowKinds[type])
            items.append(CCDefaultCondition(kind));
        working[type] = items;
    }
}

// Fills the containers made by buildForm with the two tables, the expression editor and the type
// choices.
void CC_ConditionSettingWid::initUi()
{
    auto *all = findChild<QWidget *>(QStringLiteral("widget_condsetting_allcondlist"));
    all->setFixedHeight(230);
    tableAll = makeTable(all, widgetWidth);
    tableAll->setObjectName(QStringLiteral("tableWidget_condsetting_allcondlist"));
    tableAll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tableAll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Position 0 puts the table above the blank label that buildForm added.
    static_cast<QVBoxLayout *>(all->layout())->insertWidget(0, tableAll);

    auto *sel = findChild<QWidget *>(QStringLiteral("widget_condsetting_selectedlist"));
    sel->setFixedHeight(220);
    tableSelected = makeTable(sel, widgetWidth);
    tableSelected->setObjectName(QStringLiteral("tableWidget_condsetting_selectedlist"));
    tableSelected->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always shown, so that its width can be deducted when the column widths are set and no column
    // jumps when the list grows.
    tableSelected->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    sel->layout()->addWidget(tableSelected);
    // refreshSelectedList fills cells by this order; the header labels and the widths below must
    // follow it.
    selectedColumns = {SeqNo, Detail, SelOperate};
    tableSelected->setColumnCount(selectedColumns.size());
    tableSelected->setHorizontalHeaderLabels({tr("序号"), tr("条件明细"), tr("操作")});
    setColumnWidths(tableSelected, {3, 24, 4});

    expressionEditor = new CC_MyExpressionEdit(udID, this);
    expressionEditor->setObjectName(QStringLiteral("lineEdit_condsetting_expression"));
    auto *exprRow = findChild<QWidget *>(QStringLiteral("widget_condsetting_expression"));
    // Position 1 is right after the label of the expression.
    static_cast<QHBoxLayout *>(exprRow->layout())->insertWidget(1, expressionEditor);

    // The entries go in before the signal is connected. Adding the first one changes the current
    // index and would otherwise fill the table early; the explicit call below does it once.
    comboType->addItem(tr("实时条件"), int(RealTime));
    comboType->addItem(tr("指标条件"), int(Indicator));
    comboType->addItem(tr("价格条件"), int(Price));
    connect(comboType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CC_ConditionSettingWid::slot_comboBox_condsetting_condtype_currentIndexChanged);
    refreshConditionList(currentType());
    // comboType was not made by makeCombo, so it gets its list view and event filter here.
    for (QComboBox *box : findChildren<QComboBox *>()) {
        box->setView(new QListView(box));
        box->installEventFilter(this);
    }
}

// Shares the viewport width by weight and rounds down. Weights 3, 24 and 4 in a viewport of 300
// give 29, 232 and 38, and the stretching last column takes the one pixel left.
void CC_ConditionSettingWid::setColumnWidths(QTableWidget *table, const QList<int> &weights)
{
    int sum = 0;
    for (int w : weights)
        sum += w;
    // The viewport's width, known before the table is laid out: its fixed
    // width less the frame and an always-shown scroll bar.
    int viewport = table->width() - 2 * table->frameWidth();
    if (table->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        viewport -= table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table->verticalScrollBar());
    for (int i = 0; i < weights.size(); ++i)
        table->setColumnWidth(i, int(std::floor(double(weights[i]) / sum * viewport)));
}

// Rebuilds the catalogue for one type. Values come from working, so nothing the slots have stored
// is lost.
void CC_ConditionSettingWid::refreshConditionList(int condType)
{
    tableAll->clear();
    // Dropping the rows also gets rid of their cell widgets; clear alone deals with items and
    // headers.
    tableAll->setRowCount(0);
    tableAll->setColumnCount(0);
    const QList<int> kinds = columnKinds.value(condType);
    tableAll->setColumnCount(kinds.size());
    QStringList headers;
    for (const int k : kinds) {
        switch (k) {
        case IndexName: headers << tr("指标名"); break;
        case Period: headers << tr("周期"); break;
        case Compare: headers << tr("比较"); break;
        case ExtraCompare: headers << tr("附加比较"); break;
        case Value: headers << tr("数值"); break;
        case Operate: headers << tr("操作"); break;
        default: headers << QString(); break;
        }
    }
    tableAll->setHorizontalHeaderLabels(headers);
    setColumnWidths(tableAll, columnWeights.value(condType));
    const auto &rows = templates[condType];
    tableAll->setRowCount(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        const int n = rows[r].cells.size();
        for (int c = 0; c < n; ++c)
            buildConditionCell(condType, r, c);
        // n is the number of template cells and thus the index of the Operate column.
        auto *add = new QPushButton(tr("添加"));
        add->setObjectName(QStringLiteral("pushButton_CClist_AddCondition"));
        add->setFlat(true);
        connect(add, &QPushButton::clicked, this, &CC_ConditionSettingWid::slot_allcondition_addbtnClicked);
        tableAll->setCellWidget(r, n, add);
    }
}

// Returns a box whose item data is the code as an int. If current is not among the codes, the
// first choice is selected. Callers connect their slot afterwards, so the initial selection does
// not trigger it.
QComboBox *CC_ConditionSettingWid::makeCombo(QWidget *parent, const QList<char> &codes, std::string (*text)(char),
                                             char current)
{
    auto *box = new QComboBox(parent);
    box->setView(new QListView(box));
    // Lets eventFilter restyle the box on its events.
    box->installEventFilter(this);
    int at = 0;
    for (int i = 0; i < codes.size(); ++i) {
        box->addItem(codeText(text, codes[i]), int(codes[i]));
        if (codes[i] == current)
            at = i;
    }
    box->setCurrentIndex(at);
    return box;
}

// Builds one cell from its template and the stored entry and puts it in place of the old one, so
// it also serves to refresh a single cell after its values changed. The local helpers append their
// widget to the cell's layout, which is why the stretch indexes below follow the order of the
// calls.
void CC_ConditionSettingWid::buildConditionCell(int condType, int row, int column)
{
    const CondRowTemplate &tmpl = templates[condType][row];
    const CondCellChoices &cell = tmpl.cells[column];
    CombCondConditionField &item = working[condType][row];
    const char k = tmpl.itemKind;
    const int kind = columnKinds[condType][column];
    auto *w = new QWidget;
    auto *layout = new QHBoxLayout(w);
    layout->setSpacing(1);
    layout->setContentsMargins(2, 0, 2, 0);

    const auto addChoices = [&](const QList<char> &codes, std::string (*text)(char), char current,
                                void (CC_ConditionSettingWid::*slot)(int), bool ignoredPolicy) -> QWidget * {
        // A single choice needs no box and no slot: the label shows what cannot be changed.
        if (codes.size() == 1) {
            auto *label = new QLabel(codeText(text, codes[0]), w);
            layout->addWidget(label);
            return label;
        }
        if (codes.isEmpty())
            return nullptr;
        QComboBox *box = makeCombo(w, codes, text, current);
        // Ignoring the size hint lets long entries shrink to the share of the column set by the
        // stretch factors.
        if (ignoredPolicy)
            box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, slot);
        layout->addWidget(box);
        return box;
    };
    // One unit gives a label, several give a button that steps through them on each click; '0' or
    // an empty list gives nothing and returns null.
    const auto unitWidget = [&](const QList<char> &codes, char current, int fixedWidth) -> QWidget * {
        if (codes.size() == 1) {
            if (codes[0] == '0')
                return nullptr;
            auto *label = new QLabel(codeText(CCParseUnit, codes[0]), w);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (fixedWidth == 20)
                label->setFixedWidth(15);
            layout->addWidget(label);
            return label;
        }
        if (codes.isEmpty())
            return nullptr;
        auto *button = new QPushButton(codeText(CCParseUnit, current), w);
        // The click slot reads the present unit from this property, not from the translated text.
        button->setProperty(unitProperty, int(current));
        button->setFixedWidth(fixedWidth);
        connect(button, &QPushButton::clicked, this, &CC_ConditionSettingWid::slot_allcondition_unitbtnClicked);
        layout->addWidget(button);
        return button;
    };
    const QString target = codeText(CCParseTarget, item.Target);
    const auto valueSpin = [&](double value, double minimum, int decimals, const QString &part) {
        auto *spin = new PriceBox(w);
        spin->setProperty(kFieldPart, part);
        nameConditionBox(spin, target);
        spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
        // Range and decimals come before the value, or the spin box would clamp and round it to
        // its defaults of 99.99 and two places. The connection follows last, so that building a
        // cell does not write to the entry.
        spin->setRange(minimum, kValueMax);
        spin->setDecimals(decimals);
        spin->setValue(value);
        connect(spin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                &CC_ConditionSettingWid::slot_allcondition_doublespinboxValueChanged);
        layout->addWidget(spin);
        return spin;
    };
    // Whole days from 1 to 180. An owner is given when the days belong to the index compared with
    // and not to the row's own indicator; the box then keeps that name when the indicator changes.
    const auto daysSpin = [&](int value, bool ignoredPolicy, const QString &owner) {
        auto *spin = new PriceBox(w);
        spin->setProperty(kFieldPart, tr("天数"));
        if (!owner.isEmpty())
            spin->setProperty(kFieldOwner, owner);
        nameConditionBox(spin, target);
        spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
        spin->setDecimals(0);
        spin->setRange(1, 180);
        spin->setValue(value);
        if (ignoredPolicy)
            spin->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        connect(spin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                &CC_ConditionSettingWid::slot_allcondition_spinboxValueChanged);
        layout->addWidget(spin);
        return spin;
    };

    switch (kind) {
    case IndexName:
        addChoices(cell.primary, CCParseTarget, item.Target, &CC_ConditionSettingWid::slot_allcondition_comboBox1IndexChanged,
                   false);
        // This row has a number of days for its indicator as well, next to the name at 6 to 4.
        if (k == 'N') {
            daysSpin(item.TargetDays, false, QString());
            layout->setStretch(0, 6);
            layout->setStretch(1, 4);
        }
        break;
    case Period:
        addChoices(cell.primary, CCParsePeriod, item.Period, &CC_ConditionSettingWid::slot_allcondition_comboBox1IndexChanged,
                   false);
        break;
    case Compare: {
        if (!(cell.primary.size() == 1 && cell.primary[0] == '0'))
            addChoices(cell.primary, CCParseCompare, item.Compare,
                       &CC_ConditionSettingWid::slot_allcondition_comboBox1IndexChanged, true);
        // Rows M to P compare with an index, rows U to X with a typed number and unit; the real
        // time rows have their number in the value column.
        if (k >= 'M' && k <= 'P') {
            if (cell.secondary.size() == 1 && cell.secondary[0] != '0') {
                auto *label = new QLabel(codeText(CCParseIndex, cell.secondary[0]), w);
                label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                layout->addWidget(label);
                // The second number of days belongs to the index on the right, so it goes to
                // IndexParam1, while the one beside the name goes to TargetDays.
                if (k == 'N') {
                    daysSpin(item.IndexParam1, true, codeText(CCParseIndex, cell.secondary[0]));
                    layout->setStretch(0, 50);
                    layout->setStretch(1, 15);
                    layout->setStretch(2, 35);
                }
            } else if (cell.secondary.size() > 1) {
                QComboBox *box = makeCombo(w, cell.secondary, CCParseIndex, item.CompareRef);
                box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
                connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                        &CC_ConditionSettingWid::slot_allcondition_comboBox2IndexChanged);
                layout->addWidget(box);
                // Two widgets mean a comparison box stands to the left, and both get half. Row P
                // has no comparison, and its index box fills the cell alone.
                if (layout->count() == 2) {
                    layout->setStretch(0, 50);
                    layout->setStretch(1, 50);
                }
            }
        } else if (k >= 'U' && k <= 'X') {
            // Negative numbers are allowed here, unlike in most of the value column.
            valueSpin(item.Value1, -kValueMax, 3, tr("比较值"));
            unitWidget(cell.secondary, item.Unit1, 20);
        }
        break;
    }
    case ExtraCompare:
        if (k == 'W' || k == 'X') {
            // The null slot is never connected: W and X have one code in this cell, so addChoices
            // returns a label before it reaches the connect.
            addChoices(cell.primary, CCParseIndex, item.CompareRef, nullptr, false);
            valueSpin(item.Value2, -kValueMax, 3, tr("附加比较值"));
            unitWidget(cell.secondary, item.Unit2, 20);
        }
        break;
    case Value:
        // The three parameters are shown as text, such as (12,26,9), and are changed in a dialog
        // opened by the small button.
        if (k == 'O' || k == 'P') {
            auto *params = new QLabel(
                QStringLiteral("(%1,%2,%3)").arg(item.IndexParam1).arg(item.IndexParam2).arg(item.IndexParam3), w);
            layout->addWidget(params, 9);
            auto *set = new QPushButton(w);
            set->setFlat(true);
            set->setFixedSize(15, 15);
            set->setIcon(QIcon(QStringLiteral(":/image/setting.png")));
            set->setIconSize(QSize(12, 12));
            connect(set, &QPushButton::clicked, this, &CC_ConditionSettingWid::slot_allcondition_modifyIndexParambtnClicked);
            layout->addWidget(set, 1);
        } else if (!cell.primary.isEmpty() && cell.primary[0] != '0') {
            // Row C alone may go below zero, and row A alone takes three decimals; the others
            // start at 0 and take two.
            PriceBox *spin = valueSpin(item.Value1, k == 'C' ? -kValueMax : 0.0, k == 'A' ? 3 : 2, tr("数值"));
            layout->setStretch(layout->indexOf(spin), 9);
            // The unit may be absent, so the 9 to 1 split is completed only if a widget came back.
            if (QWidget *unit = unitWidget(cell.primary, item.Unit1, 30))
                layout->setStretch(layout->indexOf(unit), 1);
        }
        break;
    default: break;
    }
    tableAll->setCellWidget(row, column, w);
}

// Finds the cell of the widget whose signal is being handled by mapping its top left corner into
// the viewport. The row is thus right even after earlier rows were removed. It works only inside a
// slot called by a signal. Without a sender the outputs stay untouched; outside the cells they
// become -1.
bool CC_ConditionSettingWid::senderCell(QTableWidget *table, int *row, int *column) const
{
    auto *w = qobject_cast<QWidget *>(sender());
    if (!w)
        return false;
    const QModelIndex index = table->indexAt(w->mapTo(table->viewport(), QPoint(0, 0)));
    *row = index.row();
    *column = index.column();
    return index.isValid();
}

// Leads from the sending widget to the entry it edits. Null means the cell could not be matched,
// and then kind and tmpl are not set. The pointer refers into working, so use it at once and do
// not keep it.
CombCondConditionField *CC_ConditionSettingWid::workingItemOfSender(int *kind, const CondRowTemplate **tmpl)
{
    int row = -1;
    int column = -1;
    if (!senderCell(tableAll, &row, &column))
        return nullptr;
    // The table shows the current type alone, so its row number is valid for the lists of that
    // type and no other.
    const int type = currentType();
    auto &items = working[type];
    if (row < 0 || row >= templates[type].size() || row >= items.size() || column >= columnKinds[type].size())
        return nullptr;
    *kind = columnKinds[type][column];
    *tmpl = &templates[type][row];
    return &items[row];
}

void CC_ConditionSettingWid::slot_comboBox_condsetting_condtype_currentIndexChanged(int index)
{
    // An index of -1 means no selection, which has no type to show.
    if (index < 0)
        return;
    refreshConditionList(currentType());
}

// Serves the first box of three columns; the column kind decides which field of the entry receives
// the code.
void CC_ConditionSettingWid::slot_allcondition_comboBox1IndexChanged(int)
{
    int kind = 0;
    const CondRowTemplate *tmpl = nullptr;
    CombCondConditionField *item = workingItemOfSender(&kind, &tmpl);
    auto *box = qobject_cast<QComboBox *>(sender());
    if (!item || !box)
        return;
    const char code = char(box->currentData().toInt());
    if (kind == IndexName) {
        item->Target = code;
        // The row's boxes now set this indicator.
        int row = -1, column = -1;
        if (senderCell(tableAll, &row, &column)) {
            // Boxes with an owner of their own keep its name, as nameConditionBox prefers the
            // owner to the name passed in.
            for (int c = 0; c < tableAll->columnCount(); ++c)
                if (QWidget *cell = tableAll->cellWidget(row, c))
                    for (PriceBox *b : cell->findChildren<PriceBox *>())
                        nameConditionBox(b, codeText(CCParseTarget, code));
        }
    } else if (kind == Period)
        item->Period = code;
    else if (kind == Compare)
        item->Compare = code;
}

// The second box of a compare cell selects the index compared with; it has its own slot because
// the column kind is the same for both boxes.
void CC_ConditionSettingWid::slot_allcondition_comboBox2IndexChanged(int)
{
    int kind = 0;
    const CondRowTemplate *tmpl = nullptr;
    CombCondConditionField *item = workingItemOfSender(&kind, &tmpl);
    auto *box = qobject_cast<QComboBox *>(sender());
    if (item && box && kind == Compare)
        item->CompareRef = char(box->currentData().toInt());
}

void CC_ConditionSettingWid::slot_allcondition_spinboxValueChanged(double days)
{
    // The day boxes report a double although they show no decimals, so the value is rounded to an
    // int.
    const int value = qRound(days);
    int kind = 0;
    const CondRowTemplate *tmpl = nullptr;
    CombCondConditionField *item = workingItemOfSender(&kind, &tmpl);
    if (!item)
        return;
    // The same slot serves both day boxes of row N; the column tells them apart.
    if (kind == IndexName)
        item->TargetDays = value;
    else if (kind == Compare)
        item->IndexParam1 = value;
}

// A price row has two numbers: the compare column sets Value1, the extra compare column Value2. In
// the other types the value column sets Value1.
void CC_ConditionSettingWid::slot_allcondition_doublespinboxValueChanged(double value)
{
    int kind = 0;
    const CondRowTemplate *tmpl = nullptr;
    CombCondConditionField *item = workingItemOfSender(&kind, &tmpl);
    if (!item)
        return;
    const bool priceRow = tmpl->itemKind >= 'U' && tmpl->itemKind <= 'X';
    if (kind == Value || (priceRow && kind == Compare))
        item->Value1 = value;
    else if (priceRow && kind == ExtraCompare)
        item->Value2 = value;
}

// Steps to the next unit of the cell and stores it. With the units A and G, a click on A gives G
// and the next click gives A again.
void CC_ConditionSettingWid::slot_allcondition_unitbtnClicked()
{
    int kind = 0;
    const CondRowTemplate *tmpl = nullptr;
    CombCondConditionField *item = workingItemOfSender(&kind, &tmpl);
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!item || !button)
        return;
    const bool priceRow = tmpl->itemKind >= 'U' && tmpl->itemKind <= 'X';
    // A kind occurs once per type, so the lookup returns the very column that was clicked.
    const int column = columnKinds[currentType()].indexOf(kind);
    const CondCellChoices &cell = tmpl->cells[column];
    // Price cells keep their units in the second list, value cells in the first;
    // buildConditionCell draws from the same lists.
    const QList<char> &list = priceRow && (kind == Compare || kind == ExtraCompare) ? cell.secondary : cell.primary;
    if (list.isEmpty())
        return;
    // An unknown code gives -1, and the step below then lands on the first unit.
    const int at = list.indexOf(char(button->property(unitProperty).toInt()));
    const char next = list[(at + 1) % list.size()];
    button->setText(codeText(CCParseUnit, next));
    button->setProperty(unitProperty, int(next));
    // Just the extra compare cell has the second unit; units in the compare and value columns
    // belong to Value1.
    if (kind == ExtraCompare && (tmpl->itemKind == 'W' || tmpl->itemKind == 'X'))
        item->Unit2 = next;
    else
        item->Unit1 = next;
}

// Adds the row's entry to the selection after three checks: room in the list, a matched row, and
// input that its boxes accepted. Equal conditions may be added more than once.
void CC_ConditionSettingWid::slot_allcondition_addbtnClicked()
{
    if (selected.size() >= kMaxConditions) {
        WindowManager::instance()->popupMsgBoxInfo(tr("最多选择20个条件，请先删除已选中条件"), this, QString());
        return;
    }
    int row = -1;
    int column = -1;
    if (!senderCell(tableAll, &row, &column))
        return;
    const auto &items = working[currentType()];
    if (row < 0 || row >= items.size())
        return;
    // A value its box could not take is refused as typed, never added as
    // the box's last value.
    for (int col = 0; col < tableAll->columnCount(); ++col) {
        const QWidget *cell = tableAll->cellWidget(row, col);
        const QString typed = cell ? panelEntryRefusal(cell) : QString();
        if (!typed.isEmpty()) {
            WindowManager::instance()->popupMsgBoxInfo(typed, this, QString());
            return;
        }
    }
    // A copy, so later edits in the catalogue row leave the selected condition as it was added.
    CombCondConditionField c = items[row];
    // The adjust type follows the setting valid now; slot_CompCondAdjustTypeChanged renews it if
    // the setting changes.
    c.AdjustType = CCAdjustTypeFor(c, WindowManager::instance()->CC_adjustpriceType);
    selected.append(c);
    refreshSelectedList();
}

// Rebuilds the whole list from selected, which is the master copy; the table merely shows it.
void CC_ConditionSettingWid::refreshSelectedList()
{
    tableSelected->clearContents();
    tableSelected->setRowCount(selected.size());
    // The editor learns the new count before updateExpression writes an expression with numbers up
    // to that count.
    expressionEditor->setConditionCount(selected.size());
    updateExpression();
    for (int i = 0; i < selected.size(); ++i) {
        for (int c = 0; c < selectedColumns.size(); ++c) {
            switch (selectedColumns[c]) {
            case SeqNo: {
                // Numbers start at 1, as in the expression, where condition 1 is selected[0].
                auto *item = new QTableWidgetItem(QString::number(i + 1));
                item->setTextAlignment(Qt::AlignCenter);
                tableSelected->setItem(i, c, item);
                break;
            }
            case Detail:
                tableSelected->setItem(i, c, new QTableWidgetItem(QLatin1Char(' ') + CCParseCondition(selected[i])));
                break;
            case SelOperate: {
                auto *del = new QPushButton(tr("删除"));
                del->setObjectName(QStringLiteral("pushButton_CCselected_DeleteCondition"));
                del->setFlat(true);
                connect(del, &QPushButton::clicked, this, &CC_ConditionSettingWid::slot_selectedcondition_deletebtnClicked);
                tableSelected->setCellWidget(i, c, del);
                break;
            }
            default: break;
            }
        }
    }
}

// Takes out one row and renumbers the rest without rebuilding the table: after removing 2 of 4,
// the old 3 and 4 become 2 and 3.
void CC_ConditionSettingWid::slot_selectedcondition_deletebtnClicked()
{
    int row = -1;
    int column = -1;
    if (!senderCell(tableSelected, &row, &column) || row < 0 || row >= selected.size())
        return;
    // Table and vector must lose the same row, since the row number is what links a delete button
    // to its condition.
    tableSelected->removeRow(row);
    selected.remove(row);
    const int seq = selectedColumns.indexOf(SeqNo);
    for (int r = 0; r < tableSelected->rowCount(); ++r)
        if (QTableWidgetItem *item = tableSelected->item(r, seq))
            item->setText(QString::number(r + 1));
    expressionEditor->setConditionCount(selected.size());
    updateExpression();
}

// Connected by object name in buildForm. With no conditions left, the refresh passes on a count of
// zero.
void CC_ConditionSettingWid::on_pushButton_condsetting_clearall_clicked()
{
    selected.clear();
    refreshSelectedList();
}

// Joins all condition numbers with one operator according to the setting: three conditions give
// 1且2且3 for setting 1 and the same with 或 for setting 2. This replaces what the user typed. Any
// other setting leaves the text alone, even if the number of conditions has changed.
void CC_ConditionSettingWid::updateExpression()
{
    const int setting = WindowManager::instance()->CC_expupdateType;
    QString joiner;
    if (setting == 1)
        joiner = tr("且");
    else if (setting == 2)
        joiner = tr("或");
    else
        return;
    QStringList parts;
    for (int i = 1; i <= selected.size(); ++i)
        parts << QString::number(i);
    expressionEditor->setText(parts.join(joiner));
}

// Turns the displayed words into the engine form: 1且2或3 becomes 1,2.3. The check looks at the
// editor's own text, and expression is filled in even when it fails, so callers must heed the
// return value.
bool CC_ConditionSettingWid::getExpression(QString &expression, QString &errorText)
{
    QString text = expressionEditor->text();
    text.replace(tr("且"), QStringLiteral(","));
    text.replace(tr("或"), QStringLiteral("."));
    expression = text;
    return expressionEditor->checkExpression(errorText);
}

// Holds the three parameters while the dialog is open. The slot below stores the present values
// first and copies back what it finds here once the dialog has closed.
void CC_ConditionSettingWid::updateIndexParam(char itemKind, int param1, int param2, int param3)
{
    pendingKind = itemKind;
    pendingParam[0] = param1;
    pendingParam[1] = param2;
    pendingParam[2] = param3;
}

// Opens the parameter dialog for the row and waits for it. If nothing calls updateIndexParam
// meanwhile, the entry gets its old values back, which makes closing without a change harmless.
void CC_ConditionSettingWid::slot_allcondition_modifyIndexParambtnClicked()
{
    int row = -1;
    int column = -1;
    if (!senderCell(tableAll, &row, &column))
        return;
    // Remembered before the dialog opens, because the result belongs to this type whatever is
    // shown afterwards.
    const int type = currentType();
    if (row < 0 || row >= working[type].size())
        return;
    CombCondConditionField &item = working[type][row];
    updateIndexParam(item.ItemKind, item.IndexParam1, item.IndexParam2, item.IndexParam3);
    Lanterm *main = WindowManager::instance()->getCurrentMainWindow();
    auto *dlg = new FramelessFloatDlg(udID, Subwin_Type::CCModifyIndexParam, Qt::Dialog | Qt::FramelessWindowHint,
                                      main ? static_cast<QWidget *>(main) : window());
    if (auto *content = qobject_cast<CC_ModifyIndexParamWid *>(dlg->getSubWid())) {
        content->setCallerWid(this);
        content->setIndexParam(pendingKind, pendingParam[0], pendingParam[1], pendingParam[2]);
    }
    if (main)
        main->addModalDlg(dlg);
    else
        dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->exec();
    item.IndexParam1 = pendingParam[0];
    item.IndexParam2 = pendingParam[1];
    item.IndexParam3 = pendingParam[2];
    // Redraws the cell to show the new numbers. If another type were on display, the same row and
    // column would belong to a different catalogue; the entry is updated in either case.
    if (currentType() == type)
        buildConditionCell(type, row, column);
}

// Recomputes the adjust type of the conditions already selected, as each keeps its own copy, and
// redraws their text. The refresh also writes the expression afresh if a join setting of 1 or 2 is
// active.
void CC_ConditionSettingWid::slot_CompCondAdjustTypeChanged()
{
    if (selected.isEmpty())
        return;
    const int setting = WindowManager::instance()->CC_adjustpriceType;
    for (CombCondConditionField &c : selected)
        c.AdjustType = CCAdjustTypeFor(c, setting);
    refreshSelectedList();
}

void CC_ConditionSettingWid::on_pushButton_condsetting_setting_clicked()
{
    // Does nothing when there is no main window, since the settings page is opened through it.
    if (Lanterm *main = WindowManager::instance()->getCurrentMainWindow())
        main->OpenSettingSystemPageCompCond();
}

bool CC_ConditionSettingWid::eventFilter(QObject *watched, QEvent *event)
{
    // Compares the exact class name, so classes derived from QComboBox are left out. The event is
    // only observed here and goes on to the base filter.
    if (qstrcmp(watched->metaObject()->className(), "QComboBox") == 0)
        Util::setCustomComboBoxStyleSheet(event->type(), static_cast<QComboBox *>(watched));
    return QWidget::eventFilter(watched, event);
}

} // namespace LOZ_SC_Space
