#pragma once
// The condition editor of the compound-condition panel: the catalogue of
// condition rows of one condition type, each tunable and addable; the list
// of selected conditions (at most 20), numbered; and the expression editor
// over their numbers.
#include "CCConditionVocabulary.h"

#include <QList>
#include <QMap>
#include <QVector>
#include <QWidget>

#include <tuple>

class QComboBox;
class QTableWidget;

namespace LOZ_SC_Space {

class CC_MyExpressionEdit;
class UserData;

class CC_ConditionSettingWid : public QWidget
{
    Q_OBJECT
public:
    enum CondColumn { IndexName = 1, Period = 2, Compare = 3, ExtraCompare = 4, Value = 5, Operate = 6 };
    enum SelectedColumn { SeqNo = 1, Detail = 2, SelOperate = 3 };

    struct CondCellChoices
    {
        QList<char> primary;
        QList<char> secondary;
    };
    struct CondRowTemplate
    {
        char itemKind = 0;
        QVector<CondCellChoices> cells;
    };

    static constexpr int kMaxConditions = 20;

    CC_ConditionSettingWid(int udID, int width, QWidget *parent = nullptr);
    ~CC_ConditionSettingWid() override;

    QVector<CombCondConditionField> getConditions() const { return selected; }
    bool getExpression(QString &expression, QString &errorText);
    void updateIndexParam(char itemKind, int param1, int param2, int param3);

    // What the form holds (tests and the panel).
    QComboBox *typeBox() const { return comboType; }
    QTableWidget *catalogue() const { return tableAll; }
    QTableWidget *selectedTable() const { return tableSelected; }
    CC_MyExpressionEdit *expressionEdit() const { return expressionEditor; }
    QVector<CombCondConditionField> workingItems(int condType) const { return working.value(condType); }
    int currentType() const;
    // The indicator parameters the dialog handed back last: kind, 1, 2, 3.
    std::tuple<char, int, int, int> pendingIndexParam() const
    {
        return {pendingKind, pendingParam[0], pendingParam[1], pendingParam[2]};
    }

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void on_pushButton_condsetting_clearall_clicked();
    void on_pushButton_condsetting_setting_clicked();
    void slot_comboBox_condsetting_condtype_currentIndexChanged(int index);
    void slot_allcondition_comboBox1IndexChanged(int index);
    void slot_allcondition_comboBox2IndexChanged(int index);
    void slot_allcondition_spinboxValueChanged(double days);
    void slot_allcondition_doublespinboxValueChanged(double value);
    void slot_allcondition_unitbtnClicked();
    void slot_allcondition_addbtnClicked();
    void slot_allcondition_modifyIndexParambtnClicked();
    void slot_selectedcondition_deletebtnClicked();
    void slot_CompCondAdjustTypeChanged();

private:
    void buildForm();
    void initConditionTemplates();
    void initUi();
    void refreshConditionList(int condType);
    void buildConditionCell(int condType, int row, int column);
    void refreshSelectedList();
    void updateExpression();
    void setColumnWidths(QTableWidget *table, const QList<int> &weights);
    // Row and column of the table cell holding a sender widget.
    bool senderCell(QTableWidget *table, int *row, int *column) const;
    CombCondConditionField *workingItemOfSender(int *kind, const CondRowTemplate **tmpl);
    QComboBox *makeCombo(QWidget *parent, const QList<char> &codes, std::string (*text)(char), char current);

    int udID = 0;
    int widgetWidth = 350;
    UserData *userData = nullptr;
    QList<int> condTypes;
    QMap<int, QList<int>> columnKinds;
    QMap<int, QList<int>> columnWeights;
    QMap<int, QList<char>> rowKinds;
    QMap<int, QVector<CondRowTemplate>> templates;
    QMap<int, QVector<CombCondConditionField>> working;
    QVector<CombCondConditionField> selected;
    QTableWidget *tableAll = nullptr;
    QTableWidget *tableSelected = nullptr;
    CC_MyExpressionEdit *expressionEditor = nullptr;
    QComboBox *comboType = nullptr;
    QList<int> selectedColumns;
    const char *unitProperty = "PropertyUnit";
    char pendingKind = 0;
    int pendingParam[3] = {};
};

} // namespace LOZ_SC_Space
