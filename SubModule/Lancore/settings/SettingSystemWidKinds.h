#pragma once
// The settings dialog of each account kind: its pages, the rows that do not
// apply to it and its flash order page.
#include "settings/SettingSystemWid.h"

namespace LOZ_SC_Space {

class LANCORE_EXPORT SettingSystemWidKplStock : public SettingSystemWid
{
    Q_OBJECT
public:
    SettingSystemWidKplStock(int udid, QWidget *parent);
    ~SettingSystemWidKplStock() override;

protected:
    void vInitPageList() override;
    void vHideUnusedControls() override;
    void vSetDefaultPage() override;
};

class LANCORE_EXPORT SettingSystemWidKplCredit : public SettingSystemWid
{
    Q_OBJECT
public:
    SettingSystemWidKplCredit(int udid, QWidget *parent);
    ~SettingSystemWidKplCredit() override;

protected:
    void vInitPageList() override;
    void vHideUnusedControls() override;
    void vSetDefaultPage() override;
};

class LANCORE_EXPORT SettingSystemWidKplSOption : public SettingSystemWid
{
    Q_OBJECT
public:
    SettingSystemWidKplSOption(int udid, QWidget *parent);
    ~SettingSystemWidKplSOption() override;

    void loadPageFlashInsert_O();
    void connectPageFlashInsert_O();
    void switchSplitParamPage_O();

protected:
    void vInitPageList() override;
    void vHideUnusedControls() override;
    void vSetDefaultPage() override;
};

// The dialog for the account's kind; null for any other kind.
LANCORE_EXPORT SettingSystemWid *createSettingSystemWid(int udid, QWidget *parent);

} // namespace LOZ_SC_Space
