// The condition editor, the expression editor with its key pad and the
// indicator parameter dialog, with the engine of the stock account checking
// expressions.
#include "rules_desk_support.h"

#include "CC_ConditionSettingWid.h"
#include "CC_ModifyIndexParamWid.h"
#include "CC_MyExpressionEdit.h"
#include "TypedNumbers.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

using namespace LOZ_SC_Space;
using namespace rulestest;

namespace {

// The tests drive the editor through its own widgets: rows are added by clicking the button in the
// catalogue, and the results are read from the condition list, the selected table and the
// expression.
class RulesEditor : public DeskTest
{
protected:
    int stockID() const { return sim.stock->getUserDataID(); }

    // The editor has host as its parent and is owned by the returned pointer as well. That works
    // as long as the pointer goes first: deleting a child takes it off its parent's list. The
    // short settle lets work queued by the construction run before a test touches the tables.
    std::unique_ptr<CC_ConditionSettingWid> editor()
    {
        auto e = std::make_unique<CC_ConditionSettingWid>(stockID(), 350, &host);
        e->show();
        settle(20);
        return e;
    }

    // Searches from the right and accepts a cell only if its widget is itself a button. Unit
    // buttons sit inside a container widget and are passed over. In the catalogue the button found
    // adds the row; in the selected table it removes it.
    static QPushButton *cellButton(QTableWidget *table, int row)
    {
        for (int c = table->columnCount() - 1; c >= 0; --c)
            if (auto *b = qobject_cast<QPushButton *>(table->cellWidget(row, c)))
                return b;
        return nullptr;
    }
    // Uses the button without a null check, so the row must exist and have one in the type shown
    // at the moment.
    static void addRow(CC_ConditionSettingWid *e, int row) { cellButton(e->catalogue(), row)->click(); }
    // Gives null both for a cell without a widget and for one without a combo box. Callers that go
    // on to change the box assert on it first.
    static QComboBox *comboIn(QTableWidget *table, int row, int column)
    {
        QWidget *cell = table->cellWidget(row, column);
        return cell ? cell->findChild<QComboBox *>() : nullptr;
    }
};

TEST_F(RulesEditor, TypedSignsTurnIntoTheShownOperatorsWithTheCursorKept)
{
    CC_MyExpressionEdit edit(stockID(), &host);
    edit.setConditionCount(3);
    // A typed comma stands for 且 and a full stop for 或. One sign replaces one sign, so the length
    // stays the same and the cursor is still behind the 2, at position 3.
    edit.insert(QStringLiteral("1,2"));
    EXPECT_EQ(edit.text(), QStringLiteral("1且2"));
    EXPECT_EQ(edit.cursorPosition(), 3);
    // The full-width brackets and the Chinese full stop of an input method must give the same text
    // as the plain signs.
    edit.setText(QStringLiteral("（1。2）"));
    EXPECT_EQ(edit.text(), QStringLiteral("(1或2)"));
    edit.setText(QStringLiteral("1,(2.3)"));
    EXPECT_EQ(edit.text(), QStringLiteral("1且(2或3)"));
    EXPECT_TRUE(edit.toolTip().isEmpty());
    QString error;
    EXPECT_TRUE(edit.checkExpression(error));

    // A number without its condition: the verdict names it and the status
    // icon selects it.
    edit.setText(QStringLiteral("1且4"));
    EXPECT_EQ(edit.toolTip(), QStringLiteral("[错误] 无效的条件序号 \"4\""));
    EXPECT_FALSE(edit.checkExpression(error));
    EXPECT_EQ(error, QStringLiteral("[错误] 无效的条件序号 \"4\""));
    edit.validAction()->trigger();
    EXPECT_EQ(edit.selectedText(), QStringLiteral("4"));
    // A new count re-checks at once.
    edit.setConditionCount(4);
    // The text has not changed, only the count: condition 4 exists now, so the error has to
    // disappear without another keystroke.
    EXPECT_TRUE(edit.toolTip().isEmpty());

    edit.clear();
    EXPECT_FALSE(edit.checkExpression(error));
    EXPECT_EQ(error, QStringLiteral("[错误] 表达式为空"));
}

TEST_F(RulesEditor, WithoutAnEngineEveryTextIsRefusedWithoutACall)
{
    // No account has this ID, so there is no engine to ask. The expression would be valid for two
    // conditions, which shows that the refusal comes from the missing engine.
    CC_MyExpressionEdit edit(987654, &host);
    edit.setConditionCount(2);
    edit.setText(QStringLiteral("1且2"));
    QString error;
    EXPECT_FALSE(edit.checkExpression(error));
    EXPECT_EQ(error, QStringLiteral("[错误] 组合条件单引擎不可用，无法校验表达式"));
    EXPECT_EQ(edit.toolTip(), error);
}

TEST_F(RulesEditor, KeyPadRowsAndInsertion)
{
    CC_MyExpressionEdit edit(stockID(), &host);
    // Counts the number buttons row by row as they stand in the layout. Layout items without a
    // widget are skipped, so a spacer does not count as a row.
    const auto rowSizes = [&edit] {
        QList<int> sizes;
        QVBoxLayout *rows = edit.popup()->buttonRows();
        for (int i = 0; i < rows->count(); ++i)
            if (QWidget *row = rows->itemAt(i)->widget())
                sizes << row->findChildren<QPushButton *>().size();
        return sizes;
    };
    edit.setConditionCount(23);
    EXPECT_EQ(rowSizes(), QList<int>({10, 10, 3}));
    EXPECT_EQ(edit.popup()->numberButtons()->buttons().size(), 23);
    edit.setConditionCount(10);
    // Going from 23 to 10 has to take the old rows out of the layout. Exactly ten buttons fill one
    // row and must not leave an empty second one.
    EXPECT_EQ(rowSizes(), QList<int>({10}));

    edit.setConditionCount(23);
    edit.setText(QStringLiteral("1且2"));
    // Puts the cursor between the 1 and the 且, so the test can tell insertion at the cursor from
    // appending at the end.
    edit.setCursorPosition(1);
    QAbstractButton *twelve = nullptr;
    for (QAbstractButton *b : edit.popup()->numberButtons()->buttons())
        if (b->text() == QLatin1String("12"))
            twelve = b;
    ASSERT_NE(twelve, nullptr);
    twelve->click();
    // "1" + "12" + "且2": the number goes in as plain text with no operator added, and the cursor
    // moves on by its two digits, from 1 to 3.
    EXPECT_EQ(edit.text(), QStringLiteral("112且2"));
    EXPECT_EQ(edit.cursorPosition(), 3);
    edit.popup()->findChild<QPushButton *>(QStringLiteral("pushButton_cc_popup_operator_and"))->click();
    // The pad does not judge what it inserts. The doubled 且 is left for the expression check to
    // refuse.
    EXPECT_EQ(edit.text(), QStringLiteral("112且且2"));

    edit.popup()->show();
    // With no conditions there is nothing to pick, so an open pad has to close by itself.
    edit.setConditionCount(0);
    EXPECT_EQ(rowSizes(), QList<int>());
    EXPECT_FALSE(edit.popup()->isVisible());
}

TEST_F(RulesEditor, TwentyConditionsAtMostAndRenumbering)
{
    auto e = editor();
    // The same catalogue row is added every time: duplicates are allowed, and the limit counts
    // conditions, not different ones.
    for (int i = 0; i < 20; ++i)
        addRow(e.get(), 0);
    EXPECT_EQ(e->getConditions().size(), 20);
    EXPECT_EQ(e->expressionEdit()->text().count(QStringLiteral("且")), 19);
    addRow(e.get(), 0);
    ASSERT_EQ(sim.seam.infos.size(), 1);
    EXPECT_EQ(sim.seam.infos[0].text, QStringLiteral("最多选择20个条件，请先删除已选中条件"));
    EXPECT_EQ(e->getConditions().size(), 20);

    e->on_pushButton_condsetting_clearall_clicked();
    EXPECT_TRUE(e->expressionEdit()->text().isEmpty());
    for (int row : {0, 2, 3})
        addRow(e.get(), row);
    EXPECT_EQ(e->expressionEdit()->text(), QStringLiteral("1且2且3"));
    QTableWidget *selected = e->selectedTable();
    // Removes the middle one of three. The condition from catalogue row 3 moves up, is renumbered
    // from 3 to 2, and the automatic expression is rebuilt to match; an old "3" in it would name a
    // condition that is gone.
    cellButton(selected, 1)->click();
    ASSERT_EQ(e->getConditions().size(), 2);
    EXPECT_EQ(e->getConditions()[1].ItemKind, 'D');
    EXPECT_EQ(selected->item(0, 0)->text(), QStringLiteral("1"));
    EXPECT_EQ(selected->item(1, 0)->text(), QStringLiteral("2"));
    EXPECT_EQ(selected->item(1, 1)->text(), QStringLiteral(" 成交量 大于 0万手"));
    EXPECT_EQ(e->expressionEdit()->text(), QStringLiteral("1且2"));

    // With no automatic expression the text stays as typed.
    sim.wm->CC_expupdateType = 0;
    // The expression names two conditions while a third is being added. It must stay as it is,
    // even though the new condition does not appear in it.
    e->expressionEdit()->setText(QStringLiteral("2或1"));
    addRow(e.get(), 0);
    EXPECT_EQ(e->expressionEdit()->text(), QStringLiteral("2或1"));
    QString expression, error;
    // There are three conditions by now, so the 3 is valid. getExpression returns the engine's
    // form, with 且 turned back into a comma, 或 into a full stop and the brackets kept.
    e->expressionEdit()->setText(QStringLiteral("1且(2或3)"));
    EXPECT_TRUE(e->getExpression(expression, error)) << error.toStdString();
    EXPECT_EQ(expression, QStringLiteral("1,(2.3)"));
}

TEST_F(RulesEditor, WeeklyRowsStayUnadjustedAndSettingChangesRestamp)
{
    auto e = editor();
    // Entry 1 is the indicator type and entry 2 the price type. The settle lets the catalogue for
    // the new type finish before its cells are used.
    e->typeBox()->setCurrentIndex(1);
    settle(20);
    ASSERT_EQ(e->currentType(), int(Indicator));
    addRow(e.get(), 2);   // MACD, daily
    // Row N (MA of MA): its period on weekly bars.
    QComboBox *period = comboIn(e->catalogue(), 1, 1);
    ASSERT_NE(period, nullptr);
    // The box keeps the period as an int, hence the conversion. It is chosen before the row is
    // added, because the condition takes the values the row shows at that moment.
    period->setCurrentIndex(period->findData(int('I')));
    addRow(e.get(), 1);
    ASSERT_EQ(e->getConditions().size(), 2);
    EXPECT_EQ(e->getConditions()[0].AdjustType, '1');
    EXPECT_EQ(e->getConditions()[1].AdjustType, '0');
    EXPECT_EQ(e->selectedTable()->item(0, 1)->text(), QStringLiteral(" MACD 日线 任意 金叉(12,26,9) (前复权)"));
    EXPECT_EQ(e->selectedTable()->item(1, 1)->text(), QStringLiteral(" MA5 周线 大于 MA10 0% (不复权)"));

    sim.wm->CC_adjustpriceType = 2;
    // Writing the setting directly tells nobody, so the test sends the signal itself. Conditions
    // already added must then be stamped anew, from '1' to '2', while the weekly one keeps '0'.
    emit sim.stock->signal_CompCondAdjustTypeChanged();
    EXPECT_EQ(e->getConditions()[0].AdjustType, '2');
    EXPECT_EQ(e->getConditions()[1].AdjustType, '0');
    EXPECT_EQ(e->selectedTable()->item(0, 1)->text(), QStringLiteral(" MACD 日线 任意 金叉(12,26,9) (后复权)"));

    // Tuned values come back when the type is shown again.
    e->typeBox()->setCurrentIndex(2);
    // Leaving the type and coming back shows the catalogue again. The weekly period has to come
    // from the kept working items and not from the defaults.
    e->typeBox()->setCurrentIndex(1);
    EXPECT_EQ(comboIn(e->catalogue(), 1, 1)->currentData().toInt(), int('I'));
}

TEST_F(RulesEditor, UnitButtonsCycle)
{
    auto e = editor();
    QWidget *valueCell = e->catalogue()->cellWidget(3, 3);   // row D, 数值
    ASSERT_NE(valueCell, nullptr);
    auto *unit = valueCell->findChild<QPushButton *>();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->text(), QStringLiteral("万手"));
    unit->click();
    EXPECT_EQ(unit->text(), QStringLiteral("手"));
    // The click must change the working item and not just the caption: 'D' goes with 手 and 'E'
    // with 万手, and a second click returns to the start.
    EXPECT_EQ(e->workingItems(RealTime)[3].Unit1, 'D');
    unit->click();
    EXPECT_EQ(unit->text(), QStringLiteral("万手"));
    EXPECT_EQ(e->workingItems(RealTime)[3].Unit1, 'E');

    e->typeBox()->setCurrentIndex(2);
    settle(20);
    QWidget *followUp = e->catalogue()->cellWidget(2, 2);   // row W, 附加比较
    auto *second = followUp->findChild<QPushButton *>();
    ASSERT_NE(second, nullptr);
    second->click();
    EXPECT_EQ(second->text(), QStringLiteral("%"));
    EXPECT_EQ(e->workingItems(Price)[2].Unit2, 'G');
    // The button of the follow-up comparison writes Unit2 alone. The unit of the main value in the
    // same item must not move with it.
    EXPECT_EQ(e->workingItems(Price)[2].Unit1, 'A');
}

TEST_F(RulesEditor, IndicatorDialogDefaultsAndHandOver)
{
    auto e = editor();
    CC_ModifyIndexParamWid dlg(stockID());
    dlg.setCallerWid(e.get());
    dlg.setIndexParam('O', 5, 30, 7);
    EXPECT_EQ(dlg.title()->text(), QStringLiteral("MACD指标参数设置"));
    EXPECT_EQ(dlg.param(0)->value(), 5);
    EXPECT_EQ(dlg.param(1)->value(), 30);
    EXPECT_EQ(dlg.param(2)->value(), 7);
    dlg.on_pushButton_ccparam_default_clicked();
    EXPECT_EQ(dlg.param(0)->value(), 12);
    EXPECT_EQ(dlg.param(1)->value(), 26);
    EXPECT_EQ(dlg.param(2)->value(), 9);

    dlg.setIndexParam('P', 4, 4, 4);
    EXPECT_EQ(dlg.title()->text(), QStringLiteral("KDJ指标参数设置"));
    dlg.on_pushButton_ccparam_default_clicked();
    EXPECT_EQ(dlg.param(0)->value(), 9);
    EXPECT_EQ(dlg.param(1)->value(), 3);

    // Kind 0 is no known indicator, so the title names none. Values outside 2 to 200 are pulled to
    // the nearest bound: 1 becomes 2 and 201 becomes 200.
    dlg.setIndexParam(0, 1, 201, 50);
    EXPECT_EQ(dlg.title()->text(), QStringLiteral("指标参数设置"));
    EXPECT_EQ(dlg.param(0)->value(), 2);
    EXPECT_EQ(dlg.param(1)->value(), 200);
    dlg.on_pushButton_ccparam_default_clicked();
    // Without a known indicator there are no defaults to restore, so the button leaves the 50 as
    // it was.
    EXPECT_EQ(dlg.param(2)->value(), 50);

    dlg.setIndexParam('O', 10, 20, 5);
    QSignalSpy closed(&dlg, &ISubModuleDlg::signal_pushbutton_cancel);
    // The dialog hands its values to the caller set before and then sends the cancel signal, so
    // that signal means "close me" and not that the input was dropped.
    dlg.on_pushButton_ccparam_ok_clicked();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(e->pendingIndexParam(), std::make_tuple('O', 10, 20, 5));

    // The desk's factory serves stock and credit accounts only.
    EXPECT_EQ(sim.wm->createCCModifyIndexParamWid(987654, Subwin_Type::CCModifyIndexParam, nullptr), nullptr);
    // The factory returns an object the caller owns. It is known here only by its base type, so
    // the concrete class is checked by its name.
    std::unique_ptr<ISubModuleDlg> made(
        sim.wm->createCCModifyIndexParamWid(sim.credit->getUserDataID(), Subwin_Type::CCModifyIndexParam, nullptr));
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->metaObject()->className(), "LOZ_SC_Space::CC_ModifyIndexParamWid");
}

// A condition's value the box could not take is refused naming what it
// sets of the row's indicator, the one chosen now; nothing is added.
TEST_F(RulesEditor, AValueNotTakenIsRefusedNamingTheRowsIndicator)
{
    // German writes the decimal sign as a comma, so "1,0" would be a number there if the box
    // followed the locale. It has to be refused under both settings.
    for (const char *locale : {"C", "de_DE"}) {
        SCOPED_TRACE(locale);
        lantest::LocaleScope scope(locale);
        auto e = editor();
        ASSERT_EQ(e->currentType(), int(RealTime));
        QWidget *valueCell = e->catalogue()->cellWidget(0, 3);
        ASSERT_NE(valueCell, nullptr);
        PriceBox *value = valueCell->findChild<PriceBox *>();
        ASSERT_NE(value, nullptr);
        QComboBox *target = comboIn(e->catalogue(), 0, 0);
        ASSERT_NE(target, nullptr);
        struct Case
        {
            const char *target;
            const char *typed;
            const char *refusal;
        } cases[] = {
            {"最新价", "1,0", "最新价数值“1,0”无效，请重新输入！"},
            {"最新价", "-5", "最新价数值“-5”无效，请重新输入！"},
            {"卖一价", "", "卖一价数值不能为空，请重新输入！"},
            {"卖一价", "1e3", "卖一价数值“1e3”无效，请重新输入！"},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.typed);
            target->setCurrentIndex(target->findText(QString::fromUtf8(c.target)));
            // The text goes into the line edit, as typing would put it. Setting a value instead
            // would skip the reading that is tested here, and the refused text could not be found
            // unchanged afterwards.
            value->lineEdit()->setText(QString::fromLatin1(c.typed));
            sim.seam.infos.clear();
            addRow(e.get(), 0);
            EXPECT_EQ(lastInfo(), QString::fromUtf8(c.refusal));
            EXPECT_TRUE(e->getConditions().isEmpty());
            EXPECT_EQ(value->lineEdit()->text(), QString::fromLatin1(c.typed));
        }
    }
}

TEST_F(RulesEditor, APeriodIsTakenAsTypedOrRefusedBeforeTheConditionIsAddedInEveryLocale)
{
    for (const char *name : lantest::kLocales) {
        SCOPED_TRACE(name);
        lantest::LocaleScope scope(name);
        // A new editor is built for each locale while the scope is active, so nothing set up under
        // the previous locale carries over.
        auto e = editor();
        e->typeBox()->setCurrentIndex(1);
        settle(20);
        ASSERT_EQ(e->currentType(), int(Indicator));
        // Row N (MA of MA): its day count first, then the period it is compared with.
        PriceBox *days = nullptr;
        // Stops at the first number box from the left, which is the day count. The check for its
        // default of 5 confirms that the right box was found.
        for (int c = 0; c < e->catalogue()->columnCount() && !days; ++c)
            if (QWidget *cell = e->catalogue()->cellWidget(1, c))
                days = cell->findChild<PriceBox *>();
        ASSERT_NE(days, nullptr);
        ASSERT_EQ(days->value(), 5);
        EXPECT_EQ(days->decimals(), 0);

        CC_ModifyIndexParamWid dlg(stockID());
        dlg.setCallerWid(e.get());
        QSignalSpy closed(&dlg, &ISubModuleDlg::signal_pushbutton_cancel);
        for (const lantest::TypedNumber &c : lantest::kTypedNumbers) {
            SCOPED_TRACE(c.typed);
            const QString typed = QString::fromUtf8(c.typed);
            // Removes the condition left by an accepted number, so that the list holds exactly one
            // entry after a number is taken and none after a refusal.
            e->on_pushButton_condsetting_clearall_clicked();
            days->lineEdit()->setText(typed);
            sim.seam.infos.clear();
            addRow(e.get(), 1);
            // A whole number from 1 to 180 is taken and stored exactly as typed. Anything else
            // must be refused with a message and not pulled into the range.
            if (lantest::takesWhole(c, 1, 180)) {
                ASSERT_EQ(e->getConditions().size(), 1) << lastInfo().toStdString();
                EXPECT_EQ(e->getConditions()[0].TargetDays, int(c.value));
                EXPECT_TRUE(sim.seam.infos.isEmpty());
            } else {
                EXPECT_TRUE(e->getConditions().isEmpty());
                EXPECT_EQ(lastInfo(), lantest::refusalOfWhole(c, QStringLiteral("MA天数"), 1, 180));
                EXPECT_EQ(days->lineEdit()->text(), typed) << "kept as typed";
            }

            // The indicator dialog: a period taken goes back to the editor,
            // one not taken is refused and the dialog stays.
            dlg.setIndexParam('O', 12, 26, 9);
            // Puts the editor's pending values back as well. Otherwise a period accepted in the
            // previous round could still be there and hide a refused one being handed over.
            e->updateIndexParam('O', 12, 26, 9);
            dlg.param(1)->lineEdit()->setText(typed);
            sim.seam.infos.clear();
            closed.clear();
            dlg.on_pushButton_ccparam_ok_clicked();
            // The limits are the dialog's own, 2 to 200, so the same text can be taken here and
            // refused as a day count: 190 passes here but lies above 180.
            if (lantest::takesWhole(c, 2, 200)) {
                EXPECT_EQ(closed.count(), 1);
                EXPECT_EQ(e->pendingIndexParam(), std::make_tuple('O', 12, int(c.value), 9));
            } else {
                EXPECT_EQ(closed.count(), 0);
                // The message counts the boxes from 1, so param(1) is named 参数2.
                EXPECT_EQ(lastInfo(), lantest::refusalOfWhole(c, QStringLiteral("参数2"), 2, 200));
                EXPECT_EQ(e->pendingIndexParam(), std::make_tuple('O', 12, 26, 9));
                EXPECT_EQ(dlg.param(1)->lineEdit()->text(), typed);
            }
        }
        // An empty box gets a message of its own, because there is no typed text to quote.
        dlg.param(1)->lineEdit()->clear();
        sim.seam.infos.clear();
        dlg.on_pushButton_ccparam_ok_clicked();
        EXPECT_EQ(lastInfo(), QStringLiteral("参数2不能为空，请重新输入！"));
    }
}

} // namespace
