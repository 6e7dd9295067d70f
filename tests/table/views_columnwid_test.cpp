/*
 * Drives the column chooser dialog through its slots and list widgets, checks what reaches the
 * table header, and ends with a check of form texts under a translator. Chooser ties the parts
 * together: it owns a header, points the dialog's static lookup at it, opens the dialog by table
 * name and listens to three signals. Edits stay in the dialog's own lists until the OK slot hands
 * them to the header, while Cancel leaves the header as it was. The lookup is shared by every
 * dialog, so it is set and cleared around each Chooser, and the registry test clears it to reach
 * WindowManager instead.
 */
#include "shell/WindowManager.h"
#include "table/ColumnWid.h"
#include "table/MyToolTip.h"
#include "table/OperationLogWid.h"
#include "table/TableHeader.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTranslator>

#include <map>
#include <memory>

using namespace LOZ_SC_Space;

namespace {

// Seven columns, "c0".."c6"; c5 and c6 hidden by default.
class SevenColumns : public TableHeader
{
public:
    SevenColumns() : TableHeader(QStringLiteral("THSeven"))
    {
        // Widths run from 50 to 56, so a width names its column: c1 has 51, which the reset test
        // looks for.
        for (int i = 0; i < 7; ++i)
            addColumn(i, QStringLiteral("c%1").arg(i), 50 + i, Qt::AlignCenter, i < 5);
        // Called once the columns are defined. Without a layout it shows the five default columns
        // in definition order.
        initUserColumn();
    }
    QString getColumnValueDisplayRole(int, std::any, UserData *) override { return QString(); }
    QVariant getColumnValueUserRole(int, std::any, UserData *) override { return QVariant(); }
};

// The order of the pairs is the order on screen, and columns not listed are hidden. Every entry
// carries the name "x", yet the tests see "c4" and the like, so captions come from the definition
// and not from the layout.
QJsonObject userLayout(std::initializer_list<std::pair<int, int>> idWidths)
{
    QJsonArray arr;
    for (const auto &p : idWidths)
        arr.append(QJsonObject{{"ID", p.first}, {"Name", "x"}, {"Width", p.second}});
    return QJsonObject{{"THSeven", arr}};
}

QStringList captions(const QList<ColProperty *> &cols)
{
    QStringList out;
    for (const ColProperty *c : cols)
        out << c->name;
    return out;
}

QStringList rows(const QTableWidget *t)
{
    QStringList out;
    for (int r = 0; r < t->rowCount(); ++r)
        out << t->item(r, 0)->text();
    return out;
}

// A chooser opened on the registry's "THSeven".
struct Chooser
{
    SevenColumns header;
    // Must stay declared above the tables and spies, since their initialisers search it or connect
    // to it.
    ColumnWid wid;
    QTableWidget *left = wid.findChild<QTableWidget *>(QStringLiteral("tableWidgetLeft"));
    QTableWidget *right = wid.findChild<QTableWidget *>(QStringLiteral("tableWidgetRight"));
    QSignalSpy ok{&wid, &ISubModuleDlg::signal_pushbutton_ok};
    QSignalSpy cancel{&wid, &ISubModuleDlg::signal_pushbutton_cancel};
    QSignalSpy updated{&wid, &ISubModuleDlgColumn::signal_SettingColumn_UpdateTableHeader};

    explicit Chooser(const QJsonObject &layout = QJsonObject())
    {
        // An empty layout is not applied, so the header keeps the default its constructor set up.
        // A given one must be in place before the dialog opens and copies the columns.
        if (!layout.isEmpty())
            header.initUserColumn(layout);
        ColumnWid::setTableHeaderLookup([this](const QString &id) { return id == "THSeven" ? &header : nullptr; });
        wid.SettingColumn_SetTableHeaderName(QStringLiteral("THSeven"));
    }
    // The body runs before the members are destroyed, so the lookup lets go of the header while it
    // still exists. With two choosers alive the later one holds the lookup, and the end of either
    // clears it for both.
    ~Chooser() { ColumnWid::setTableHeaderLookup(nullptr); }
    // The slot is found by its name at run time, so the string must match the slot exactly. Dialog
    // and test share a thread, so the slot has finished when this returns.
    void click(const char *button) { QMetaObject::invokeMethod(&wid, button); }
    QStringList shownInHeader() const { return captions(header.getShowColumns()); }
};

} // namespace

TEST(ColumnChooser, OpensWithHiddenColumnsLeftInDefinitionOrder)
{
    Chooser c(userLayout({{4, 80}, {0, 60}, {2, 70}, {6, 90}}));
    EXPECT_EQ(rows(c.right), (QStringList{"c4", "c0", "c2", "c6"}));
    // The layout takes 4, 0, 2 and 6, which leaves 1, 3 and 5 for the left list.
    EXPECT_EQ(rows(c.left), (QStringList{"c1", "c3", "c5"}));
    EXPECT_EQ(c.wid.getShowColumns().at(0)->width, 80); // copies keep the current width
    EXPECT_FALSE(c.wid.getIsChanged());
    EXPECT_EQ(c.wid.objectName(), QStringLiteral("ColumnWid"));
    EXPECT_EQ(c.wid.windowTitle(), QStringLiteral("显示栏位设定"));
}

TEST(ColumnChooser, AddInsertsAfterTheCurrentShownRow)
{
    struct Case { int rightCurrent; int at; };
    // A current row above 0 puts the new column right below it, so 2 gives 3. Row 0 is the
    // exception: like no current row (-1), it puts the column in front.
    const Case cases[] = {{-1, 0}, {0, 0}, {1, 2}, {2, 3}, {4, 5}};
    for (const Case &k : cases) {
        // A new chooser for each case, so that the changed flag starts false and c6 is again on
        // the left.
        Chooser c;
        c.right->setCurrentCell(k.rightCurrent, 0);
        c.left->setCurrentCell(1, 0); // "c6"
        c.click("on_pushButton_add_clicked");
        EXPECT_EQ(rows(c.right).indexOf("c6"), k.at) << "current " << k.rightCurrent;
        EXPECT_EQ(c.right->currentRow(), k.at);
        EXPECT_EQ(rows(c.left), QStringList{"c5"});
        EXPECT_TRUE(c.wid.getIsChanged());
    }
    Chooser none; // nothing current on the left: nothing happens
    none.left->setCurrentCell(-1, 0);
    none.click("on_pushButton_add_clicked");
    EXPECT_EQ(rows(none.right).size(), 5);
    EXPECT_FALSE(none.wid.getIsChanged());
}

TEST(ColumnChooser, RemoveAndMoves)
{
    Chooser c;
    c.right->setCurrentCell(1, 0); // "c1"
    c.click("on_pushButton_remove_clicked");
    // A removed column goes to the end of the left list, not back to its place in the definition,
    // and becomes current there.
    EXPECT_EQ(rows(c.left), (QStringList{"c5", "c6", "c1"}));
    EXPECT_EQ(c.left->currentRow(), 2);
    EXPECT_EQ(rows(c.right), (QStringList{"c0", "c2", "c3", "c4"}));

    // Double clicks act as the arrow buttons.
    c.left->setCurrentCell(0, 0);
    // With no current row on the right, the double click has to put c5 in front.
    c.right->setCurrentCell(-1, 0);
    emit c.left->doubleClicked(c.left->model()->index(0, 0));
    EXPECT_EQ(rows(c.right).first(), QStringLiteral("c5"));
    c.right->setCurrentCell(0, 0);
    emit c.right->doubleClicked(c.right->model()->index(0, 0));
    EXPECT_EQ(rows(c.left).last(), QStringLiteral("c5"));

    Chooser m;
    struct Move { const char *button; int current; QStringList order; int after; bool changed; };
    // All moves run on one chooser, so each starts from the order the last one left, and the
    // changed flag stays set once true. The two moves at the edges therefore come first, while it
    // can still be seen as false.
    const Move moves[] = {
        {"on_pushButton_up_clicked", 0, {"c0", "c1", "c2", "c3", "c4"}, 0, false},
        {"on_pushButton_down_clicked", 4, {"c0", "c1", "c2", "c3", "c4"}, 4, false},
        {"on_pushButton_down_clicked", 1, {"c0", "c2", "c1", "c3", "c4"}, 2, true},
        {"on_pushButton_up_clicked", 4, {"c0", "c2", "c1", "c4", "c3"}, 3, true},
    };
    for (const Move &mv : moves) {
        m.right->setCurrentCell(mv.current, 0);
        m.click(mv.button);
        EXPECT_EQ(rows(m.right), mv.order) << mv.button << " " << mv.current;
        EXPECT_EQ(m.right->currentRow(), mv.after);
        EXPECT_EQ(m.wid.getIsChanged(), mv.changed) << mv.button << " " << mv.current;
    }
}

TEST(ColumnChooser, OkAppliesTheChoiceWithWidths)
{
    Chooser c(userLayout({{4, 80}, {0, 60}}));
    c.right->setCurrentCell(0, 0);
    c.click("on_pushButton_remove_clicked"); // c4 out ...
    // c4 was appended on the left, so the last row is the one to take back.
    c.left->setCurrentCell(c.left->rowCount() - 1, 0);
    c.right->setCurrentCell(0, 0);
    c.click("on_pushButton_add_clicked"); // ... and back in front
    c.click("on_btnOk_clicked");
    // The list ends as it began, yet the update is still sent once: the edits count, not a
    // comparison with the opening state.
    EXPECT_EQ(c.shownInHeader(), (QStringList{"c4", "c0"}));
    // The width of 80 survives the trip to the left list and back.
    EXPECT_EQ(c.header.getShowColumns().at(0)->width, 80);
    EXPECT_EQ(c.header.getShowColumns().at(1)->width, 60);
    ASSERT_EQ(c.updated.count(), 1);
    EXPECT_EQ(c.updated.at(0).at(0).toString(), QStringLiteral("THSeven"));
    EXPECT_EQ(c.ok.count(), 1);
}

TEST(ColumnChooser, ResetAppliesOnlyThroughOk)
{
    {
        Chooser c(userLayout({{6, 120}, {1, 300}}));
        c.click("on_btnReset_clicked");
        EXPECT_EQ(rows(c.right), (QStringList{"c0", "c1", "c2", "c3", "c4"}));
        EXPECT_EQ(rows(c.left), (QStringList{"c5", "c6"}));
        c.click("on_btnCancel_clicked");
        EXPECT_EQ(c.cancel.count(), 1);
        // The reset touched only the dialog's lists, so the header still has the user's layout.
        EXPECT_EQ(c.shownInHeader(), (QStringList{"c6", "c1"}));
        EXPECT_EQ(c.updated.count(), 0);
    }
    {
        Chooser c(userLayout({{6, 120}, {1, 300}}));
        c.click("on_btnReset_clicked");
        c.click("on_btnOk_clicked");
        EXPECT_EQ(c.shownInHeader(), (QStringList{"c0", "c1", "c2", "c3", "c4"}));
        EXPECT_EQ(c.header.getShowColumns().at(1)->width, 51); // back to its default width
        EXPECT_EQ(c.updated.count(), 1);
    }
    {
        Chooser c; // OK without a change only closes
        c.click("on_btnOk_clicked");
        EXPECT_EQ(c.ok.count(), 1);
        EXPECT_EQ(c.updated.count(), 0);
    }
}

TEST(ColumnChooser, UnknownTableShowsNothingAndOnlyCloses)
{
    Chooser c;
    // The dialog is already open on THSeven. A name the lookup answers with null must empty both
    // lists, not leave the old columns standing.
    c.wid.SettingColumn_SetTableHeaderName(QStringLiteral("THMissing"));
    EXPECT_EQ(c.left->rowCount(), 0);
    EXPECT_EQ(c.right->rowCount(), 0);
    c.click("on_btnReset_clicked");
    EXPECT_EQ(c.right->rowCount(), 0);
    // A reset with no table behind it does not count as a change, so OK below sends no update.
    EXPECT_FALSE(c.wid.getIsChanged());
    c.click("on_btnOk_clicked");
    EXPECT_EQ(c.ok.count(), 1);
    EXPECT_EQ(c.updated.count(), 0);
    EXPECT_EQ(c.shownInHeader().size(), 5);
}

TEST(ColumnChooser, FindsTablesInTheApplicationRegistry)
{
    // With no lookup set, the dialog falls back to the registry of WindowManager.
    ColumnWid::setTableHeaderLookup(nullptr);
    auto *header = new SevenColumns; // the registry keeps it for the rest of the run
    WindowManager *wm = WindowManager::instance();
    ASSERT_FALSE(wm->initTableHeader(QStringLiteral("THSeven"), header));
    ColumnWid wid;
    wid.SettingColumn_SetTableHeaderName(QStringLiteral("THSeven"));
    EXPECT_EQ(captions(wid.getShowColumns()), (QStringList{"c0", "c1", "c2", "c3", "c4"}));
    EXPECT_EQ(captions(wid.getAvailableColumns()), (QStringList{"c5", "c6"}));

    // Asking for an unknown name must not add an entry to the registry, as an inserting map access
    // would.
    const int before = wm->tableHeaders.size();
    wid.SettingColumn_SetTableHeaderName(QStringLiteral("THNotRegistered"));
    EXPECT_TRUE(wid.getShowColumns().isEmpty());
    EXPECT_EQ(wm->tableHeaders.size(), before);
}

namespace {

// Answers every text as "<context>|<text>", so a form shows where it asked.
class ContextTranslator : public QTranslator
{
public:
    // A QTranslator with no file loaded calls itself empty, and installTranslator returns false
    // for such a one. This one answers from code, so it has to say otherwise.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *text, const char *, int) const override
    {
        return QString::fromUtf8(context) + QLatin1Char('|') + QString::fromUtf8(text);
    }
};

// An empty object name asks for the window title. Check boxes and radio buttons are found as
// buttons, and a table answers with the header of its first column.
QString shownText(QWidget *form, const char *object)
{
    if (!*object)
        return form->windowTitle();
    if (auto *b = form->findChild<QAbstractButton *>(QLatin1String(object)))
        return b->text();
    if (auto *l = form->findChild<QLabel *>(QLatin1String(object)))
        return l->text();
    if (auto *t = form->findChild<QTableWidget *>(QLatin1String(object)))
        return t->horizontalHeaderItem(0)->text();
    // A name that finds nothing fails the comparison with a readable text instead of a null
    // pointer.
    return QStringLiteral("<missing>");
}

} // namespace

TEST(FormTexts, AreTranslatedInTheirFormsContext)
{
    ContextTranslator translator;
    // The forms have to be built while the translator is installed, as they fetch their texts
    // during construction. The checks further down read those stored texts after it is removed.
    QCoreApplication::installTranslator(&translator);
    ColumnWid chooser;
    OperationLogWid log(987655, Subwin_Type::Strategy);
    MyToolTip tip(nullptr, nullptr);
    QCoreApplication::removeTranslator(&translator);

    struct Case { QWidget *form; const char *object; const char *text; };
    const Case cases[] = {
        {&chooser, "", "ColumnWid|显示栏位设定"},
        {&chooser, "btnOk", "ColumnWid|确  定"},
        {&chooser, "btnReset", "ColumnWid|预设值"},
        {&chooser, "pushButton_add", "ColumnWid|→"},
        {&chooser, "pushButton_remove", "ColumnWid|←"},
        {&chooser, "pushButton_up", "ColumnWid|↑"},
        {&chooser, "pushButton_down", "ColumnWid|↓"},
        {&chooser, "tableWidgetRight", "ColumnWid|已显示栏位"},
        {&log, "", "OperationLogWid|OperationLogWid"},
        {&log, "checkBox_log_AutoScrollLog", "OperationLogWid|自动滚动"},
        {&log, "label_log_stgytype", "OperationLogWid|算法："},
        {&log, "radioButton_log_stgytype_all", "OperationLogWid|全部"},
        {&log, "radioButton_log_stgytype_pov", "OperationLogWid|POV"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(shownText(c.form, c.object), QString::fromUtf8(c.text)) << c.object;
    // A window of its own: it shows the product's title, not a form name.
    EXPECT_EQ(tip.windowTitle(), WindowManager::instance()->getTitle());
}
