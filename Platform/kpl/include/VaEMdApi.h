#pragma once
// Enhanced (fast) market-data library of the broker platform. One object
// serves the enhanced front of one exchange. The order of the virtual
// operations is part of the binary contract: never reorder them.

#include <cstddef>
#include <cstdint>

#if defined(_WIN32)
#  if defined(VAEMDAPI_BUILD)
#    define VAEMDAPI_EXPORT __declspec(dllexport)
#  else
#    define VAEMDAPI_EXPORT __declspec(dllimport)
#  endif
#else
#  define VAEMDAPI_EXPORT __attribute__((visibility("default")))
#endif

namespace VAEMDAPI {

// Refusal codes of the request operations (0 means sent).
enum : int {
    VA_EMD_ERR_NOT_CONNECTED = -1,
    VA_EMD_ERR_BAD_FIELD = -3,   // id over-long or not terminated
    VA_EMD_ERR_NULL_ARG = -4,
    VA_EMD_ERR_RELEASED = -5,
    VA_EMD_ERR_UNKNOWN_SECURITY = -6,
};

#pragma pack(push, 8)

// 96 bytes; offsets are relied on by callers.
struct VaEnhancedMarketDataField {
    char SecurityID[31];   // offset 0
    char ExchangeID;       // offset 31: '1' Shanghai, '2' Shenzhen
    int64_t Volume;        // offset 32: cumulative volume
    double Turnover;       // offset 40: traded amount
    double LastPrice;      // offset 48
    double BidPrice1;      // offset 56
    double AskPrice1;      // offset 64
    int64_t BidVolume1;    // offset 72
    int64_t AskVolume1;    // offset 80
    int32_t UpdateTime;    // offset 88: hhmmss*1000 + milliseconds
    int32_t Reserve;
};
static_assert(sizeof(VaEnhancedMarketDataField) == 96, "enhanced quote layout");
static_assert(offsetof(VaEnhancedMarketDataField, ExchangeID) == 31, "enhanced quote layout");
static_assert(offsetof(VaEnhancedMarketDataField, Volume) == 32, "enhanced quote layout");
static_assert(offsetof(VaEnhancedMarketDataField, UpdateTime) == 88, "enhanced quote layout");

#pragma pack(pop)

class VaEMdSpi {
public:
    /*0*/ virtual void OnFrontConnected() {}
    /*1*/ virtual void OnFrontDisconnected(int nReason) {}
    /*2*/ virtual void OnRtnEnhancedMarketData(VaEnhancedMarketDataField *pMarketData) {}
    /*3*/ virtual void OnMessage(const char *pszMessage) {}

    // Declared last so that it takes no place before the callbacks.
    virtual ~VaEMdSpi() = default;
};

class VAEMDAPI_EXPORT VaEMdApi {
public:
    static VaEMdApi *CreateVaEMdApi();
    static const char *GetApiVersion();
    // Chinese text of a refusal code returned by a request operation.
    static const char *GetErrorText(int nCode);

    /*0*/ virtual void Release() = 0;
    // Starts the background connection and returns 0 (negative once
    // released). A front that names no enhanced front of the exchange is
    // never connected.
    /*1*/ virtual int Init() = 0;
    /*2*/ virtual int Reserved2() { return -1; }
    /*3*/ virtual void RegisterFront(const char *pszFrontAddress, char chExchangeID) = 0;
    /*4*/ virtual void RegisterSpi(VaEMdSpi *pSpi) = 0;
    // Security id of the front's exchange, at most 30 characters.
    /*5*/ virtual int SubscribeMarketData(const char *pszSecurityID) = 0;
    /*6*/ virtual int UnSubscribeMarketData(const char *pszSecurityID) = 0;

protected:
    virtual ~VaEMdApi() = default;
};

} // namespace VAEMDAPI
