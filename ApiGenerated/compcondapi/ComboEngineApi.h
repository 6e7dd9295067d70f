#pragma once
// Public interface of the compound-condition engine library (ComboEngine),
// which lives outside this tree: the factory, the version text and the
// operations the account store binds with. The compound-condition service
// adds the engine's task, indicator and order operations after slot 7, and
// the callback operations to ComboEngineSpi, in their slot order.

#if defined(_WIN32)
#define MYCOMBOENGINEAPI_EXPORT __declspec(dllexport)
#else
#define MYCOMBOENGINEAPI_EXPORT __attribute__((visibility("default")))
#endif

namespace MYCOMBOENGINEAPI {

// One order a compound-condition task asked for. The engine allocates it and
// hands it over; the service updates it in place as the platform reports.
// Fields as far as the terminal reads or writes them.
struct CompCondOrderField {
    char ExchangeID;
    char SecurityID[9];
    char Direction;
    double LimitPrice;
    int VolumeTotalOriginal;
    char OrderPriceType;
    char TimeCondition;
    char VolumeCondition;
    char LocalSendTime[9];     // shown as the time the order was sent
    char SInfo[32];            // tag text of the platform order
    int IInfo;                 // tag number of the platform order
    int FrontID;
    int SessionID;
    int OrderRef;
    double LastPrice;          // quote when the order was asked for
    double BidPrice[5];
    double AskPrice[5];
    int MainTaskID;
    int SubTaskID;
    int VolumeTraded;
    double Turnover;
    int VolumeCanceled;
    char OrderStatus;          // platform order status; 0 until reported
    char LocalSendState;       // '0' not sent, 'A' sent, 'B' send failed, 'C' rejected by the counter
    char StatusMsg[81];
    char OrderSysID[21];
};

// One trade of such an order.
struct CompCondTradeField {
    char TradeTime[9];
    char ExchangeID;
    char SecurityID[9];
    char Direction;
    double Price;
    int Volume;
    char TradeID[21];
    char OrderSysID[21];
    int MainTaskID;            // -1 before it is set
    int SubTaskID;
};

// The caller's side of the engine (CompCondSpi implements it).
class ComboEngineSpi {
protected:
    virtual ~ComboEngineSpi() = default;
};

class MYCOMBOENGINEAPI_EXPORT ComboEngineApi {
public:
    static ComboEngineApi *CreateCompCondApi();
    static const char *GetApiVersion();

    /*0*/ virtual void Release() = 0;
    /*1*/ virtual void Init() = 0;
    /*2*/ virtual int Reserved2() = 0;
    /*3*/ virtual void RegisterSpi(ComboEngineSpi *spi) = 0;
    /*4*/ virtual int Reserved4() = 0;
    /*5*/ virtual int SetLanguage(int language) = 0;
    /*6*/ virtual int Reserved6() = 0;
    /*7*/ virtual int Reserved7() = 0;

protected:
    ~ComboEngineApi() = default;
};

constexpr const char *kCreateCompCondApiSymbol = "_ZN16MYCOMBOENGINEAPI14ComboEngineApi17CreateCompCondApiEv";
constexpr const char *kGetApiVersionSymbol = "_ZN16MYCOMBOENGINEAPI14ComboEngineApi13GetApiVersionEv";

} // namespace MYCOMBOENGINEAPI
