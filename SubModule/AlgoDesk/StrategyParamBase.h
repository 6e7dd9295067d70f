#pragma once
// Base of the task-parameter pages of the task list dialog: binds a page to
// one account and its engines and declares the page protocol.
#include <QWidget>

#include <memory>

#include "TaskEngine.h"

namespace LOZ_SC_Space {

class UserData;

class StrategyParamBase : public QWidget
{
    Q_OBJECT
public:
    StrategyParamBase(int udID, QWidget *parent);
    ~StrategyParamBase() override;

    // Shows a task of the page's engine; a negative id clears the page.
    virtual void loadStgyParam(int strategyID) = 0;
    // Asks about unsaved edits; false keeps the user on the task.
    virtual bool confirmSaveStgyParam() = 0;
    // Writes the edits into the engine; false when nothing was written.
    virtual bool saveStgyParam() = 0;

    bool hasSavedParam() const { return m_hasSavedParam; }

protected:
    int m_udID = 0;
    UserData *m_userData = nullptr;
    int m_apiType = 0;
    std::unique_ptr<MYSTRATEGYBASEAPI::TaskEngine> m_twapApi;
    std::unique_ptr<MYSTRATEGYBASEAPI::TaskEngine> m_povApi;
    bool m_hasSavedParam = false;
};

} // namespace LOZ_SC_Space
