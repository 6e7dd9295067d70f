/*
 * Splits the panel into an abstract base and two account-specific subclasses, which add just a
 * constructor, a destructor and their own security list. The factory functions in
 * RulesDeskFactory.cpp pick the subclass from the account's API type. Construction and initContent
 * are separate steps, and isReady reports whether set-up has finished. The tickets talk to the
 * panel through its slots, and the create...Task methods take the values read from them.
 */
#pragma once
// The compound-condition panel (window kind 31): single or basket mode, the
// embedded order tickets, the condition editor, the basket's security list
// and the task monitor. The ticket's order button builds a task, hands it to
// the account's compound-condition service and starts or pauses it.
#include "shell/ISubModuleWid.h"

#include "ComboEngineApi.h"

#include <QTime>

// Keeps the factory functions visible to a host that loads the library, even when the rest is
// built with hidden symbols. The attribute is GCC and Clang syntax.
#define RULESDESK_EXPORT __attribute__((visibility("default")))

class QButtonGroup;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QVBoxLayout;

namespace LOZ_SC_Space {

class CC_ConditionSettingWid;
class CC_SecurityListWid;
class CC_TaskMonitorWid;
class ISubModuleWidBasketOrderInsert;
class ISubModuleWidSingleOrderInsert;
class ServiceCompCond;
class UserData;
struct BasketOrderParamField;
struct SingleOrderParamField;

class CompoundConditionWid : public ISubModuleWid
{
    Q_OBJECT
public:
    CompoundConditionWid(int udID, int type, QWidget *parent = nullptr);
    ~CompoundConditionWid() override;

    void initContent() override;
    void reactivated() override {}
    bool needExtraWidth() override { return false; }
    bool needExtraHeight() override { return false; }
    bool judgeCanClose() override;
    bool detectStgyRunning() override;
    void setScaleFactor(int percent) override;
    // Must not be called from this class's constructor: the subclass part does not exist yet, so
    // the pure virtual call would fail.
    virtual CC_SecurityListWid *createSecurityListWid() = 0;

    // The ticket's price choice as the engine's price type.
    static int toCombCondPriceType(int orderInsertPriceType);
    static int64_t toTimePoint(const QTime &time);

    // The order buttons' work on the tickets' input.
    void createSingleTask(const SingleOrderParamField &param);
    // The basket ticket writes -1 for a direction, price type or distribution mode that is not
    // chosen, so none of them can serve as an index unchecked.
    void createBasketTask(const BasketOrderParamField &param);

    bool isReady() const { return isInitFinished; }
    // This and the accessors below hand out the stored pointers as they are, and those start as
    // null.
    ISubModuleWidSingleOrderInsert *singleInput() const { return singleOrderInsert; }
    ISubModuleWidBasketOrderInsert *basketInput() const { return basketOrderInsert; }
    CC_ConditionSettingWid *conditionEditor() const { return conditionSetting; }
    CC_SecurityListWid *securityList() const { return securityListWid; }
    CC_TaskMonitorWid *taskMonitor() const { return taskMonitorWid; }
    QTabWidget *settingExecutionTabs() const { return tabSettingExecution; }
    QStackedWidget *inputPages() const { return stackedInput; }
    QButtonGroup *modeButtons() const { return btngroupSingleBasket; }

public slots:
    void slot_BasketSettingChanged(int BasketID);
    void slot_btngroup_SingleOrBasket_idClicked(int id);
    void slot_SingleOrderInsertBtnClicked();
    // The ticket's click signal carries no values; they have to be fetched through basketInput().
    void slot_BasketOrderInsertBtnClicked();
    // BasketOrderInsertWid reports -1 in its list signal when there is no basket to choose.
    void slot_BasketListChanged(int BasketID);
    // The ticket reports each edit of its figure, so this can run once per keystroke.
    void slot_BasketParamChanged(int BasketID);
    void slot_SecurityList_SelectionValueChanged();

protected:
    int udID = 0;
    UserData *userData = nullptr;
    int apiType = 0;

private:
    void buildForm();
    void initSubWidgets();
    void initButtonGroup();
    void initSingleOrderInsert();
    void initBasketOrderInsert();
    void autoLoadBaskets();
    void scaleFonts(double factor);
    // Refuses a task with a message; true when it may be built.
    bool checkWindow(const QTime &start, const QTime &end);
    bool readConditions(QString &expression, std::vector<MYCOMBOENGINEAPI::CombCondConditionField> &conditions);
    void submitTask(MYCOMBOENGINEAPI::CombCondTaskField &task);
    void refuse(const QString &text);

    const int singleID = 0;
    // The id of basket mode among the mode buttons, not the ID of a basket, which the slots take
    // as BasketID.
    const int basketID = 1;
    bool isInitFinished = false;
    QButtonGroup *btngroupSingleBasket = nullptr;
    ISubModuleWidSingleOrderInsert *singleOrderInsert = nullptr;
    ISubModuleWidBasketOrderInsert *basketOrderInsert = nullptr;
    CC_ConditionSettingWid *conditionSetting = nullptr;
    CC_SecurityListWid *securityListWid = nullptr;
    CC_TaskMonitorWid *taskMonitorWid = nullptr;
    ServiceCompCond *service = nullptr;

    QPushButton *buttonSingle = nullptr;
    QPushButton *buttonBasket = nullptr;
    QWidget *inputRegion = nullptr;
    QStackedWidget *stackedInput = nullptr;
    QTabWidget *tabSettingExecution = nullptr;
    QWidget *conditionBox = nullptr;
};

// Built by the factory for ApiType_Stock.
class CompoundConditionWidKplStock : public CompoundConditionWid
{
    Q_OBJECT
public:
    CompoundConditionWidKplStock(int udID, int type, QWidget *parent = nullptr);
    ~CompoundConditionWidKplStock() override;
    CC_SecurityListWid *createSecurityListWid() override;
};

// Built by the factory for ApiType_Credit.
class CompoundConditionWidKplCredit : public CompoundConditionWid
{
    Q_OBJECT
public:
    CompoundConditionWidKplCredit(int udID, int type, QWidget *parent = nullptr);
    ~CompoundConditionWidKplCredit() override;
    CC_SecurityListWid *createSecurityListWid() override;
};

} // namespace LOZ_SC_Space
