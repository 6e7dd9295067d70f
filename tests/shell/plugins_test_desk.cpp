// A desk as the loader meets it: factories with C linkage that build panels
// and dialogs, one that refuses, and names the real desks use.
#include "shell/ISubModuleDlg.h"
#include "shell/ISubModuleWidInsert.h"

#include <QVariant>

using namespace LOZ_SC_Space;

namespace {

class TestInsertPanel : public ISubModuleWidInsert
{
    Q_OBJECT
public:
    TestInsertPanel(int udID, int subwinType, QWidget *parent) : ISubModuleWidInsert(parent)
    {
        setProperty("udID", udID);
        setProperty("subwinType", subwinType);
    }
    void initContent() override { setProperty("initialised", true); }
    void reactivated() override {}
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
    bool judgeCanClose() override { return false; }
};

} // namespace

#define TEST_DESK_EXPORT extern "C" __attribute__((visibility("default")))

TEST_DESK_EXPORT ISubModuleWid *CreateISubModuleWid_InsertWid(int udID, int subwinType, QWidget *parent)
{
    // Serves accounts with a positive id only, as a desk serves known accounts.
    return udID > 0 ? new TestInsertPanel(udID, subwinType, parent) : nullptr;
}

TEST_DESK_EXPORT ISubModuleWid *CreateISubModuleWid_OrderWid(int udID, int subwinType, QWidget *parent)
{
    return new TestInsertPanel(udID, subwinType, parent);
}

TEST_DESK_EXPORT ISubModuleDlg *CreateISubModuleDlg_AddStrategyWid(int, int, QWidget *parent)
{
    return new TestDialog(parent);
}

#include "plugins_test_desk.moc"
