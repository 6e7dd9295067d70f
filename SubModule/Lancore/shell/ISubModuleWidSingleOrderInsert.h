#pragma once
// The single order ticket that strategy panels embed (TicketDesk), as its
// hosts see it. The meta-object and the vtable live in Lancore only, so a
// host's qobject_cast of a ticket made by the desk works across libraries.
#include "shell/ISubModuleWid.h"

#include <QList>
#include <QString>

#include <memory>

namespace LOZ_SC_Space {

// The ticket's input when the host reads it. A field the ticket does not
// fill keeps the value given here.
struct SingleOrderParamField
{
    QString SecurityID;           // code without the exchange; empty: no security
    char ExchangeID = 0;
    QString DisplayText;          // display code "_" security name; always filled
    char Direction = 0;           // '0' buy, '1' sell; credit also 'i' 融资买入, 'j' 融券卖出
    int PriceGear = -1;           // OrderInsertPriceType of the direction's gear box
    double CustomPrice = 0;       // yuan (HK dollars for HK connect); used with gear 15 or 21
    int FloatType = -1;           // 1 ticks, 2 percent
    double FloatValue = 0;        // whole ticks or percent, negative when floating down
    int Volume = 0;
    int StartTime = -1;           // ms since midnight: monitor start, or the scheduled time
    int EndTime = -1;             // ms since midnight: monitor end, or the scheduled time
    bool NoSellAtLimitUp = true;  // 涨停不卖
    bool NoBuyAtLimitDown = true; // 跌停不买
};

class LANCORE_EXPORT ISubModuleWidSingleOrderInsert : public ISubModuleWid
{
    Q_OBJECT
public:
    explicit ISubModuleWidSingleOrderInsert(QWidget *parent = nullptr);
    ~ISubModuleWidSingleOrderInsert() override;

    // Configuration, read by initContent (call these before it).
    // The word the insert button's text begins with ("算法", "定时", ...).
    virtual void setStrategyTypeText(QString text) = 0;
    // OrderInsertPriceType codes offered per side, in list order.
    virtual void setBuyPriceGearList(QList<int> codes) = 0;
    virtual void setSellPriceGearList(QList<int> codes) = 0;
    // Sections shown (all by default).
    virtual void setShowPrice(bool show) = 0;
    virtual void setShowProportional(bool show) = 0;
    virtual void setShowMonitorTime(bool show) = 0;
    virtual void setShowScheduledTime(bool show) = 0;
    virtual void setShowUpperLowerLimit(bool show) = 0;
    // 1 buy (default) or 2 sell; other values are ignored.
    virtual void setDirection(int direction) = 0;
    // Share of the first volume estimate per security written into the
    // volume box; 0 (default) writes nothing, negative counts as 0.
    virtual void setMaxVolumeRatio(double ratio) = 0;
    virtual void setTipsText(QString text) = 0;

    // After initContent.
    // The current input; the host owns the record.
    virtual std::unique_ptr<SingleOrderParamField> getSingleOrderParam() = 0;
    // 1 buy, 2 sell, -1 none.
    virtual int getDirection() = 0;
    // "<code>_<exchange>": selects that security as if the user had chosen it.
    virtual void setSecurityKeyText(QString key) = 0;

signals:
    // After every direction change, initContent's included.
    void signalSingleOrderBOIChanged(int boi);
    // The insert button was pressed and the ticket's checks passed.
    void signalSingleOrderInsertBtnClicked();
    // A security was selected (its key), or reset (empty).
    void signalSingleOrderSecChanged(QString seckey);
};

} // namespace LOZ_SC_Space
