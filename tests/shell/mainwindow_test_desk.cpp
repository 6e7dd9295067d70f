// A desk for the main-window tests: one library that serves every factory
// name the shell loads, copied under each desk's file name. Its panels report
// running tasks, tasks that would not come back, and refuse to close when
// the test sets their properties.
#include "shell/ISubModuleDlg.h"
#include "shell/ISubModuleWidInsert.h"

#include <QVariant>

using namespace LOZ_SC_Space;

namespace {

class TestPanel : public ISubModuleWid
{
    Q_OBJECT
public:
    TestPanel(int udID, int kind, QWidget *parent) : ISubModuleWid(parent)
    {
        setProperty("udID", udID);
        setProperty("kind", kind);
    }
    void initContent() override { setProperty("initialised", true); }
    void reactivated() override { setProperty("reactivations", property("reactivations").toInt() + 1); }
    bool judgeCanClose() override { return !property("refuseClose").toBool(); }
    bool detectStgyRunning() override { return property("running").toBool(); }
    QStringList unrestoredTasks() override { return property("unrestored").toStringList(); }
    void setScaleFactor(int percent) override { setProperty("scale", percent); }
};

class TestInsertPanel : public ISubModuleWidInsert
{
    Q_OBJECT
public:
    TestInsertPanel(int udID, int kind, QWidget *parent) : ISubModuleWidInsert(parent)
    {
        setProperty("udID", udID);
        setProperty("kind", kind);
    }
    void initContent() override {}
    void reactivated() override {}
    bool needExtraWidth() override { return property("extraWidth").toBool(); }
    void setSecurityKey(QString key) override { m_key = key; }
    QString getSecurityKey() override { return m_key; }

private:
    QString m_key;
};

class TestDialog : public ISubModuleDlg
{
    Q_OBJECT
public:
    using ISubModuleDlg::ISubModuleDlg;
    bool judgeCanClose() override { return !property("refuseClose").toBool(); }
};

} // namespace

#define TEST_DESK_EXPORT extern "C" __attribute__((visibility("default")))
#define TEST_PANEL(name)                                                                                               \
    TEST_DESK_EXPORT ISubModuleWid *CreateISubModuleWid_##name(int udID, int kind, QWidget *parent)                    \
    {                                                                                                                  \
        return new TestPanel(udID, kind, parent);                                                                      \
    }
#define TEST_DIALOG(name)                                                                                              \
    TEST_DESK_EXPORT ISubModuleDlg *CreateISubModuleDlg_##name(int, int, QWidget *parent)                              \
    {                                                                                                                  \
        return new TestDialog(parent);                                                                                 \
    }

TEST_DESK_EXPORT ISubModuleWid *CreateISubModuleWid_InsertWid(int udID, int kind, QWidget *parent)
{
    return new TestInsertPanel(udID, kind, parent);
}

TEST_PANEL(OrderWid)
TEST_PANEL(TradeWid)
TEST_PANEL(PositionWid)
TEST_PANEL(TransferFundWid)
TEST_PANEL(StrategyMainWid)
TEST_PANEL(HistoryRecordWid)
TEST_PANEL(BuySellWid)
TEST_PANEL(IntegratedInfoWid)
TEST_PANEL(PurchaseRedeemWid)
TEST_PANEL(CompoundConditionWid)
TEST_PANEL(ScheduledOrderWid)
TEST_PANEL(GridOrderWid)
TEST_PANEL(IcebergWid)
TEST_PANEL(TriggerOrderWid)
TEST_PANEL(OrderActionWid)
TEST_DIALOG(StrategySettingWid)
TEST_DIALOG(AddStrategyWid)
TEST_DIALOG(GridOrderSettingWid)

#include "mainwindow_test_desk.moc"
