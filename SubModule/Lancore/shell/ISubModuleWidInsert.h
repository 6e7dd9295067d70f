#pragma once
// The order-entry panel's interface: a panel that can be told which
// security to show.
#include "shell/ISubModuleWid.h"

namespace LOZ_SC_Space {

class LANCORE_EXPORT ISubModuleWidInsert : public ISubModuleWid
{
    Q_OBJECT
public:
    explicit ISubModuleWidInsert(QWidget *parent = nullptr);
    ~ISubModuleWidInsert() override;

public:
    virtual void setSecurityKey(QString securityKey) = 0;
    virtual QString getSecurityKey() = 0;
};

} // namespace LOZ_SC_Space
