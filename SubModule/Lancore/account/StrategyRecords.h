#pragma once
// Rows of the account's strategy order and trade tables (TWAP and POV). The
// algorithmic panels make them on the heap and hand them to the store, which
// owns them from then on.

namespace LOZ_SC_Space {

struct StrategyOrderField
{
    char ExchangeID;
    char SecurityID[9];
    char SecurityName[41];
    double LimitPrice;
    int VolumeTotalOriginal;
    char LocalSendTime[9];     // "hh:mm:ss"
    char Direction;
    int RequestID;
    int FrontID;
    int SessionID;
    int OrderRef;
    int VolumeTraded;
    double TradeAmount;
    int VolumeCancelled;
    int IInfo;                 // shown as "原请求号", or the request id when 0
    char OrderPriceType;       // the three exchange order-type codes
    char TimeCondition;
    char VolumeCondition;
    int StgyPriceType;
    int StrategyID;
    int StrategyType;
    char OrderStatus;
    int LocalState;            // 1 status valid, 2 sent, 3 rejected by the counter
    char StatusMsg[81];
    char OrderSysID[21];
    int LocalOrderID;
};

struct StrategyTradeField
{
    char ExchangeID;
    char SecurityID[9];
    char SecurityName[41];
    char Direction;
    double Price;
    int Volume;
    char TradeTime[9];
    int StrategyID;
    int StrategyType;
    char TradeID[21];
    char OrderSysID[21];
};

} // namespace LOZ_SC_Space
