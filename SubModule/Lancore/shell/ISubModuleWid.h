#pragma once
// Panel interface that every desk panel shown in a sub-window implements.
// Its vtable and typeinfo live in Lancore only, so a panel made by a desk
// casts correctly on this side of the library boundary.
#include "common/LancoreExport.h"

#include <QStringList>
#include <QWidget>

namespace LOZ_SC_Space {

class LANCORE_EXPORT ISubModuleWid : public QWidget
{
    Q_OBJECT
public:
    explicit ISubModuleWid(QWidget *parent = nullptr);
    ~ISubModuleWid() override;

public:
    // Run once by the host right after it created the panel.
    virtual void initContent() = 0;
    // Run by the host when its sub-window becomes active again.
    virtual void reactivated() = 0;
    virtual bool needExtraWidth();
    virtual bool needExtraHeight();
    // The sub-window's close button closes only when this is true.
    virtual bool judgeCanClose();
    // True while strategy tasks of the panel run.
    virtual bool detectStgyRunning();
    virtual void setScaleFactor(int percent);
    virtual void subwinStateChanged(Qt::WindowStates states);
    virtual void subwinMoved();
    virtual void setAdditionalParam(int param, double value);
    // The panel's tasks that wait or are paused and will not come back when
    // the program or the account ends (they live only in memory): a short
    // text for each, none by default.
    virtual QStringList unrestoredTasks();

protected:
    // Scale currently applied to the widget, in percent.
    int m_scaleFactor = 100;
};

} // namespace LOZ_SC_Space
