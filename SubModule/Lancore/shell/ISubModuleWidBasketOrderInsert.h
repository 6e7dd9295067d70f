#pragma once
// The basket order ticket that strategy panels embed (TicketDesk), as its
// hosts see it. Meta-object and vtable live in Lancore only (see the single
// order ticket's interface).
#include "shell/ISubModuleWid.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace LOZ_SC_Space {

// The basket ticket's input when the host reads it.
struct BasketOrderParamField
{
    int32_t direction = -1;        // 1 buy, 2 sell, 0 rebalance (调仓), -1 none
    int32_t basketID = -1;         // -1 without a basket
    QString basketName;
    char buyDirection = 0;         // platform code of the buy side: '0', or credit 'i'
    char sellDirection = 0;        // platform code of the sell side: '1', or credit 'j'
    int32_t buyPriceType = -1;     // OrderInsertPriceType
    int32_t buyFloatType = -1;     // 1 ticks, 2 percent
    double buyFloatValue = 0;      // signed: negative floats down
    int32_t sellPriceType = -1;
    int32_t sellFloatType = -1;
    double sellFloatValue = 0;
    int32_t distributionMode = -1; // 1 to 8, Util::ParseBasketDistributionMode
    int32_t distributionParam = 0; // in the mode's unit
    double distributionAmount = 0; // the same to the fen, for the modes of an amount (1 and 5)
    bool reserved = false;
    int32_t monitorStartTime = -1; // ms since midnight
    int32_t monitorEndTime = -1;
};

class LANCORE_EXPORT ISubModuleWidBasketOrderInsert : public ISubModuleWid
{
    Q_OBJECT
public:
    explicit ISubModuleWidBasketOrderInsert(QWidget *parent = nullptr);
    ~ISubModuleWidBasketOrderInsert() override;

    virtual void setTipsText(QString text) = 0;
    // The current input; the host owns the record.
    virtual std::unique_ptr<BasketOrderParamField> getBasketOrderParam() = 0;
    // 1 buy, 2 sell, 0 rebalance, -1 none.
    virtual int getDirection() = 0;

signals:
    void signalBasketOrderBOIChanged(int boi);
    void signalBasketOrderInsertBtnClicked();
    // The selected basket changed (its id, -1 for none).
    void signalBasketListChanged(int basketID);
    // A direction, price choice, credit kind, distribution mode or parameter
    // changed; carries the selected basket's id.
    void signalBasketParamChanged(int basketID);
};

} // namespace LOZ_SC_Space
