#pragma once
// A stand-in of the order ticket: the input the panel reads is set by the
// test, and its order button is pressed by the test.
#include "shell/ISubModuleWidSingleOrderInsert.h"

#include <memory>

namespace algotest {

using namespace LOZ_SC_Space;

// The order ticket as the panel reads it.
class StubTicket : public ISubModuleWidSingleOrderInsert
{
public:
    using ISubModuleWidSingleOrderInsert::ISubModuleWidSingleOrderInsert;
    SingleOrderParamField param;
    bool hasParam = true;
    QString selectedKey;

    void initContent() override {}
    void reactivated() override {}
    void setStrategyTypeText(QString) override {}
    void setBuyPriceGearList(QList<int>) override {}
    void setSellPriceGearList(QList<int>) override {}
    void setShowPrice(bool) override {}
    void setShowProportional(bool) override {}
    void setShowMonitorTime(bool) override {}
    void setShowScheduledTime(bool) override {}
    void setShowUpperLowerLimit(bool) override {}
    void setDirection(int) override {}
    void setMaxVolumeRatio(double) override {}
    void setTipsText(QString) override {}
    std::unique_ptr<SingleOrderParamField> getSingleOrderParam() override
    {
        return hasParam ? std::make_unique<SingleOrderParamField>(param) : nullptr;
    }
    int getDirection() override { return param.Direction == '1' ? 2 : 1; }
    void setSecurityKeyText(QString key) override { selectedKey = key; }
    void clickOrder() { emit signalSingleOrderInsertBtnClicked(); }
};

} // namespace algotest
