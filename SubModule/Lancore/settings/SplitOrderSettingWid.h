#pragma once
// Editor of the flash order's automatic split rules, one rule set per
// security class, two classes on each of three pages.
#include "common/LancoreExport.h"
#include "shell/FlashInsertSplitParam.h"
#include "table/PriceBox.h"

#include <QMap>
#include <QSet>
#include <QVector>
#include <QWidget>

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

namespace LOZ_SC_Space {

// The controls of one class.
struct SplitCtrlSet
{
    QRadioButton *on = nullptr;
    QRadioButton *off = nullptr;
    QComboBox *mode = nullptr;
    PriceBox *basevol = nullptr;
    QLabel *upperLabel = nullptr;
    PriceBox *uppervol = nullptr;
    QLabel *decreaseLabel = nullptr;
    PriceBox *decreasevol = nullptr;
    QLabel *lowerLabel = nullptr;
    PriceBox *lowervol = nullptr;
};

class LANCORE_EXPORT SplitOrderSettingWid : public QWidget
{
    Q_OBJECT
public:
    explicit SplitOrderSettingWid(QWidget *parent = nullptr);
    ~SplitOrderSettingWid() override;

    // Loads the rules and starts tracking edits; called once.
    void setSplitParam(QMap<int, SplitParamField> params);
    // Loads the rules again through the connected controls, so every class
    // whose shown values change counts as edited.
    void resetSplitParam(QMap<int, SplitParamField> params);
    // Checks the classes of the page shown with the store's rule.
    bool judgeCurPageSplitParamValidity();
    // Checks every edited class with the store's rule; at the first bad one
    // shows its page and the message and returns false.
    bool judgeModifiedSplitParamValidity();
    QMap<int, SplitParamField> getModifiedSplitParam() const;

    // The class name used in the message, "沪深京股票" and so on.
    static QString messageName(int classIndex);
    static int pageOfClass(int classIndex) { return classIndex / 2; }
    int currentPage() const;
    const SplitCtrlSet &controls(int classIndex) const { return ctrls[classIndex]; }
    QRadioButton *pageButton(int page) const;

public slots:
    void slot_buttonToggled(int id, bool toggled);
    void slot_currentPageChanged(int index);
    void on_pushButton_splitordersetting_help_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    QWidget *buildGroup(int classIndex, const QString &key, const QString &title);
    void loadAll();
    void loadClass(int classIndex);
    void updateEnabledState(int classIndex);
    void updateModeVisibility(int classIndex);
    SplitParamField readClass(int classIndex) const;
    bool checkClasses(const QVector<int> &classes);

    QVector<int> classList{0, 1, 2, 3, 4, 5};
    QMap<int, SplitParamField> params;
    SplitCtrlSet ctrls[6];
    QButtonGroup *pageGroup = nullptr;
    QStackedWidget *stack = nullptr;
    QPushButton *helpButton = nullptr;
    QSet<int> edited;
    bool connected = false;
};

} // namespace LOZ_SC_Space
