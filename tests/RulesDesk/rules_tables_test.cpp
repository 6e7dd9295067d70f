// The main and sub task tables over the stock account's engine: rows,
// pop-up texts, batch actions, filters, and check marks after a reload.
#include "rules_desk_support.h"

#include "CCConditionVocabulary.h"
#include "CC_TableMainTaskWid.h"
#include "CC_TableSubTaskWid.h"

#include "common/Util.h"
#include "table/TableHeader.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTextBrowser>

#include <memory>

using namespace LOZ_SC_Space;
using namespace rulestest;

namespace {

// The tests build the table widgets as locals over the service, so the widgets are gone before
// TearDown deletes the tasks. addTask() notes each id in made; a test that deletes a task itself
// must take its id out again.
class RulesTables : public DeskTest
{
protected:
    std::vector<int> made;

    void TearDown() override
    {
        // TearDown also runs after a failed SetUp, when service may still be null.
        if (service && !made.empty())
            service->DeleteMainTasks(made);
        settle();
    }

    // A paused task on the given securities with conditions A, B, C, D.
    int addTask(const char *name, const QStringList &codes, const std::string &expression = "(1,3).4")
    {
        CombCondTaskField t;
        t.MainTaskID = service->getNextMainTaskID();
        t.TaskName = Util::QStr2str(QString::fromUtf8(name));
        t.Direction = '0';
        t.CreateTime = CCTimePointOfDay(QTime(10, 15, 30));
        // Monitored all day, so that a started task runs whenever the test does.
        t.ConditionSet.MonitorStartTime = CCTimePointOfDay(QTime(0, 0));
        t.ConditionSet.MonitorEndTime = CCTimePointOfDay(QTime(23, 59, 59));
        // A to D become conditions 1 to 4. The default expression (1,3).4 leaves out 2, so one
        // condition is present but unused.
        for (char k : {'A', 'B', 'C', 'D'}) {
            CombCondConditionField c = CCDefaultCondition(k);
            c.Value1 = 1000;
            t.ConditionSet.Conditions.push_back(c);
        }
        t.ConditionSet.Expression = expression;
        t.PriceFloatUnit = '0';
        t.PriceFloatValue = 0.5;
        for (const QString &code : codes) {
            CombCondSubTaskField s;
            s.MainTaskID = t.MainTaskID;
            s.SubTaskID = service->getNextSubTaskID();
            s.SecurityID = code.toStdString();
            s.ExchangeID = '1';
            s.SecurityKey = code.toStdString() + "_1";
            s.Direction = '0';
            s.TargetVolume = 100;
            // These are copied from the task, so the task's own price fields must be set before
            // this loop.
            s.PriceFloatUnit = t.PriceFloatUnit;
            s.PriceFloatValue = t.PriceFloatValue;
            t.SubTasks.push_back(s);
        }
        service->AddMainTasks({t});
        // The task is paused as soon as it is added, so a test starts with it idle and decides
        // itself when it runs.
        service->PauseMainTasks({t.MainTaskID});
        made.push_back(t.MainTaskID);
        return t.MainTaskID;
    }

    // Returns the row as the view shows it, after filtering, or -1 when the key is not there. A
    // reload or a filter change can shift rows, so look the row up again instead of keeping it.
    static int viewRowOf(CCTaskTableStack &table, const QString &key)
    {
        for (int r = 0; r < table.proxy->rowCount(); ++r)
            if (table.keyOfViewRow(r).toString() == key)
                return r;
        return -1;
    }
    // The id names a column, not its position. Proxy column 0 holds the check box, so the entry at
    // shown[3] is read from column 4. A column that is not shown gives an empty string.
    static QString cell(CCTaskTableStack &table, int viewRow, int id)
    {
        for (int i = 0; i < table.shown.size(); ++i)
            if (table.shown[i]->id == id)
                return table.proxy->index(viewRow, i + 1).data().toString();
        return QString();
    }
    static void check(CCTaskTableStack &table, int viewRow)
    {
        // The mark is set through the proxy, so viewRow must be a row of the view and not of the
        // model. The header's state is brought up to date by hand afterwards.
        table.proxy->setData(table.proxy->index(viewRow, 0), Qt::Checked, Qt::CheckStateRole);
        table.updateHeaderCheckState();
    }
    static int headerState(CCTaskTableStack &table)
    {
        return table.proxy->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt();
    }
};

TEST_F(RulesTables, MainRowsDetailAndBatchActions)
{
    const int a = addTask("600001_华海科技", {QStringLiteral("600001")});
    const int b = addTask("篮子<b>甲</b>", {QStringLiteral("600008"), QStringLiteral("600015"), QStringLiteral("600022")});
    CC_TableMainTaskWid table(sim.stock->getUserDataID(), service, &host);
    CCTaskTableStack &t = table.table();
    const int rowA = viewRowOf(t, QString::number(a));
    const int rowB = viewRowOf(t, QString::number(b));
    ASSERT_GE(rowA, 0);
    ASSERT_GE(rowB, 0);
    EXPECT_LT(rowA, rowB);
    EXPECT_EQ(cell(t, rowA, 1), QStringLiteral("#%1").arg(a));
    EXPECT_EQ(cell(t, rowA, 2), QStringLiteral("600001_华海科技"));
    EXPECT_EQ(cell(t, rowA, 3), QStringLiteral("买入"));
    EXPECT_EQ(cell(t, rowA, 4), QStringLiteral("暂停"));
    EXPECT_EQ(cell(t, rowB, 5), QStringLiteral("未触发(0/3)"));
    EXPECT_EQ(cell(t, rowA, 6), QStringLiteral("10:15:30"));

    const CombCondTaskField *record = nullptr;
    for (const CombCondTaskField *r : table.records())
        if (r->MainTaskID == b)
            record = r;
    ASSERT_NE(record, nullptr);
    const QString detail = table.conditionDetailText(*record);
    EXPECT_TRUE(detail.startsWith(QStringLiteral("任务名称：#%1_篮子<b>甲</b>\n\n已选条件：\n 1: 最新价 大于 1000元\n").arg(b)));
    // The comma reads as "and" and the dot as "or", so (1,3).4 becomes (1且3)或4. Condition 2 is not
    // in the expression and must not be listed.
    EXPECT_TRUE(detail.contains(QStringLiteral("条件运算表达式：\n (1且3)或4\n")));
    EXPECT_FALSE(detail.contains(QStringLiteral(" 2: ")));
    EXPECT_TRUE(detail.endsWith(QStringLiteral("监控时间范围：\n 00:00:00 - 23:59:59")));

    // Nothing ticked: every batch button says so and sends nothing.
    table.on_pushButton_maintask_start_clicked();
    table.on_pushButton_maintask_pause_clicked();
    table.on_pushButton_maintask_delete_clicked();
    ASSERT_EQ(sim.seam.infos.size(), 3);
    EXPECT_EQ(sim.seam.infos[0].text, QStringLiteral("请先勾选至少一个任务后，再点击按钮"));
    EXPECT_TRUE(sim.seam.confirms.isEmpty());

    // Paused tasks get the plain question; a declined one deletes nothing.
    check(t, rowA);
    check(t, rowB);
    // Two ticked rows fill the header only if the table holds no other task, so either state will
    // do.
    EXPECT_EQ(headerState(t) == Qt::Checked || headerState(t) == Qt::PartiallyChecked, true);
    sim.seam.confirmAnswer = QMessageBox::No;
    table.on_pushButton_maintask_delete_clicked();
    ASSERT_EQ(sim.seam.confirms.size(), 1);
    EXPECT_EQ(sim.seam.confirms[0], QStringLiteral("是否确认批量删除任务？\n "));
    settle();
    EXPECT_EQ(service->getOneMainTask(a).MainTaskID, a);

    // Starting makes them run: the question warns.
    table.on_pushButton_maintask_start_clicked();
    settle();
    table.on_pushButton_maintask_refresh_clicked();
    EXPECT_TRUE(table.getCheckedMainTaskIDs().isEmpty());
    // The refresh cleared the marks and may have moved the rows, so the row is looked up afresh.
    // The answer is still No, so the deletion is asked about but not confirmed.
    check(t, viewRowOf(t, QString::number(a)));
    table.on_pushButton_maintask_delete_clicked();
    EXPECT_EQ(sim.seam.confirms.last(), QStringLiteral("有任务处于监控运行状态，\n是否确认立即停止并批量删除任务？"));
    service->PauseMainTasks({a, b});
    settle();
}

TEST_F(RulesTables, MarksAreClearedWhenTheTableReloads)
{
    const int a = addTask("甲", {QStringLiteral("600001")});
    const int b = addTask("乙", {QStringLiteral("600008")});
    const int c = addTask("丙", {QStringLiteral("600015")});
    CC_TableMainTaskWid mainTable(sim.stock->getUserDataID(), service, &host);
    CC_TableSubTaskWid subTable(sim.stock->getUserDataID(), service, &host);
    // c comes after a, so deleting a moves it up a row. A mark kept by row number would then no
    // longer sit on c.
    check(mainTable.table(), viewRowOf(mainTable.table(), QString::number(c)));
    check(subTable.table(), 0);
    ASSERT_EQ(mainTable.getCheckedMainTaskIDs(), QList<int>({c}));
    ASSERT_FALSE(subTable.getCheckedSubTaskKeys().isEmpty());

    // Another task goes away: the rows shift, and no mark may land on a
    // task the user never ticked.
    service->DeleteMainTasks({a});
    // Without this, TearDown would ask the service to delete the task a second time. The find()
    // must succeed, since erasing end() is undefined; addTask() has put the id in.
    made.erase(std::find(made.begin(), made.end(), a));
    ASSERT_TRUE(lantest::waitFor([&] { return viewRowOf(mainTable.table(), QString::number(a)) < 0; }));
    settle();
    EXPECT_TRUE(mainTable.getCheckedMainTaskIDs().isEmpty());
    EXPECT_EQ(headerState(mainTable.table()), int(Qt::Unchecked));
    EXPECT_TRUE(subTable.getCheckedSubTaskKeys().isEmpty());
    EXPECT_EQ(headerState(subTable.table()), int(Qt::Unchecked));
    (void)b;
}

TEST_F(RulesTables, SubRowsFiltersAndPopUpTexts)
{
    const int a = addTask("甲", {QStringLiteral("600001")});
    const int b = addTask("乙", {QStringLiteral("600008"), QStringLiteral("000001")});
    CC_TableSubTaskWid table(sim.stock->getUserDataID(), service, &host);
    CCTaskTableStack &t = table.table();
    // The underscore ends the id, so that task 1 does not also match the keys of task 12.
    const QString keyA = QStringLiteral("%1_").arg(a);
    int rowA = -1;
    for (int r = 0; r < t.proxy->rowCount(); ++r)
        if (t.keyOfViewRow(r).toString().startsWith(keyA))
            rowA = r;
    ASSERT_GE(rowA, 0);
    EXPECT_EQ(cell(t, rowA, 1), QStringLiteral("#%1").arg(a));
    EXPECT_EQ(cell(t, rowA, 2), QStringLiteral("600001"));
    EXPECT_EQ(cell(t, rowA, 3), QStringLiteral("华海科技"));
    EXPECT_EQ(cell(t, rowA, 7), QStringLiteral("100"));

    QComboBox *tasks = table.mainTaskFilter();
    EXPECT_EQ(tasks->itemText(0), QStringLiteral("全部"));
    const int entry = tasks->findData(b);
    ASSERT_GE(entry, 0);
    EXPECT_EQ(tasks->itemText(entry), QStringLiteral("[#%1] 乙").arg(b));
    tasks->setCurrentIndex(entry);
    EXPECT_EQ(t.proxy->rowCount(), 2);
    // The two filters combine: task b has 600008 and 000001, and the prefix 60 leaves one row.
    // Choosing entry 0 below lifts only the task filter.
    table.securityFilter()->setText(QStringLiteral("60"));
    EXPECT_EQ(t.proxy->rowCount(), 1);
    tasks->setCurrentIndex(0);
    for (int r = 0; r < t.proxy->rowCount(); ++r)
        EXPECT_TRUE(cell(t, r, 2).startsWith(QStringLiteral("60")));
    table.securityFilter()->clear();

    // A task added later keeps the selection and adds its entry.
    tasks->setCurrentIndex(tasks->findData(b));
    const int c = addTask("丙", {QStringLiteral("600015")});
    ASSERT_TRUE(lantest::waitFor([&] { return tasks->findData(c) >= 0; }));
    // The selection is compared by task id, because an added entry may change positions in the
    // list.
    EXPECT_EQ(tasks->currentData().toInt(), b);

    // This is a copy, so the changes to its price fields below do not touch the table's own
    // record. The first record is only a starting value; the loop ends on the last sub task of b.
    CombCondSubTaskField sub = *table.records()[0];
    for (const CombCondSubTaskField *s : table.records())
        if (s->MainTaskID == b)
            sub = *s;
    const QString text = table.orderParamText(sub);
    EXPECT_TRUE(text.contains(QStringLiteral("\n价格浮动：+0.5 tick\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\n任务名称：#%1_乙\n").arg(b)));
    EXPECT_TRUE(text.contains(QStringLiteral("(1且3)或4")));
    // Unit '0' was shown in ticks above, and unit '1' gives a percentage. A value of 0 is shown as
    // no float at all, without a unit.
    sub.PriceFloatValue = -1;
    sub.PriceFloatUnit = '1';
    EXPECT_TRUE(table.orderParamText(sub).contains(QStringLiteral("\n价格浮动：-1 %\n")));
    sub.PriceFloatValue = 0;
    EXPECT_TRUE(table.orderParamText(sub).contains(QStringLiteral("\n价格浮动：无\n")));
    EXPECT_TRUE(table.liveValueText(sub).contains(QStringLiteral("\n更新时间：")));
}

TEST_F(RulesTables, PopUpsShowTaskTextsAsPlainText)
{
    const QString text = QStringLiteral("任务名称：#1_<b>篮子</b><img src=x>");
    sim.wm->popupTooltip(text, QSize(280, 200));
    QTextBrowser *shown = nullptr;
    // The pop-up is reached by searching the top-level windows for a text browser; if there are
    // several, the last one found is taken.
    for (QWidget *w : QApplication::topLevelWidgets())
        for (QTextBrowser *b : w->findChildren<QTextBrowser *>())
            shown = b;
    ASSERT_NE(shown, nullptr);
    // toPlainText() gives the tags back only if the text was set as plain text; read as HTML, they
    // would have been dropped.
    EXPECT_EQ(shown->toPlainText(), text);
    // The pop-up stays until it is closed; the test closes what it opened.
    delete shown->window();
}

} // namespace
