#pragma once
// The column chooser's interface.
#include "shell/ISubModuleDlg.h"

namespace LOZ_SC_Space {

class LANCORE_EXPORT ISubModuleDlgColumn : public ISubModuleDlg
{
    Q_OBJECT
public:
    explicit ISubModuleDlgColumn(QWidget *parent = nullptr);
    ~ISubModuleDlgColumn() override;

signals:
    // The columns of that table were changed.
    void signal_SettingColumn_UpdateTableHeader(QString thname);

public:
    virtual void SettingColumn_SetTableHeaderName(QString thname);
};

} // namespace LOZ_SC_Space
