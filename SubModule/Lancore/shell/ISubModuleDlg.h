#pragma once
// Dialog interface that every dialog shown in a floating host implements.
#include "common/LancoreExport.h"

#include <QWidget>

namespace LOZ_SC_Space {

class LANCORE_EXPORT ISubModuleDlg : public QWidget
{
    Q_OBJECT
public:
    explicit ISubModuleDlg(QWidget *parent = nullptr);
    ~ISubModuleDlg() override;

signals:
    // Emitted once the OK or cancel button has done its work.
    void signal_pushbutton_ok();
    void signal_pushbutton_cancel();

public:
    // The opener (a panel or a main window) passes itself before the dialog runs.
    virtual void setCallerWid(QWidget *caller);
    virtual void initContent();
    virtual void setScaleFactor(int percent);
    // Dialogs validate and save here; closing goes on only when true.
    virtual bool judgeCanClose();

protected:
    int m_scaleFactor = 100;
};

} // namespace LOZ_SC_Space
