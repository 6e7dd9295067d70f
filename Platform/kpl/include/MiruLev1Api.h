#pragma once
// Level-1 market-data library of the broker platform.
// Records are plain structs; text fields are NUL-terminated GBK.
// The order of the virtual operations is part of the binary contract:
// callers depend on each operation's position, so never reorder them.

#include <cstdint>

#if defined(_WIN32)
#  if defined(MIRULEV1API_BUILD)
#    define MIRULEV1API_EXPORT __declspec(dllexport)
#  else
#    define MIRULEV1API_EXPORT __declspec(dllimport)
#  endif
#else
#  define MIRULEV1API_EXPORT __attribute__((visibility("default")))
#endif

namespace MIRULEV1API {

// Refusal codes of the request operations (0 means sent).
enum : int {
    MIRU_LEV1_ERR_NOT_CONNECTED = -1, // front not connected
    MIRU_LEV1_ERR_NOT_LOGGED_IN = -2, // request needs a logged-in session
    MIRU_LEV1_ERR_BAD_FIELD = -3,     // text field over-long or not terminated
    MIRU_LEV1_ERR_NULL_ARG = -4,      // missing record or list
    MIRU_LEV1_ERR_RELEASED = -5,      // object already released
};

// Answer error ids (in CMIRUMkplRspInfoField::ErrorID).
enum : int {
    MIRU_LEV1_RSP_OK = 0,
    MIRU_LEV1_RSP_BAD_LOGIN = 3,        // unknown user or wrong password
    MIRU_LEV1_RSP_ALREADY_LOGGED_IN = 4,
    MIRU_LEV1_RSP_NOT_LOGGED_IN = 5,
    MIRU_LEV1_RSP_UNKNOWN_SECURITY = 6,
};

#pragma pack(push, 8)

struct CMIRUMkplRspInfoField {
    int32_t ErrorID;
    char ErrorMsg[81]; // GBK
};

// Login request: 729 bytes.
struct CMIRUMkplReqUserLoginField {
    char UserID[21];
    char LoginMode;      // '0' ordinary session
    char Password[41];   // optional for market data; checked when given
    char ProductInfo[11];
    char TerminalInfo[655];
};
static_assert(sizeof(CMIRUMkplReqUserLoginField) == 729, "login request layout");

// Login answer: 424 bytes.
struct CMIRUMkplRspUserLoginField {
    char TradingDay[9];
    char LoginTime[9];
    char UserID[21];
    char SystemName[41];
    int32_t FrontID;
    int32_t SessionID;
    char MaxOrderRef[13];
    char Reserve[323];
};
static_assert(sizeof(CMIRUMkplRspUserLoginField) == 424, "login answer layout");

// Logout request and answer: 16 bytes.
struct CMIRUMkplUserLogoutField {
    char UserID[16];
};
static_assert(sizeof(CMIRUMkplUserLogoutField) == 16, "logout layout");

// Snapshot request: 32 bytes.
struct CMIRUMkplInquiryMarketDataField {
    char ExchangeID;
    char SecurityID[31];
};
static_assert(sizeof(CMIRUMkplInquiryMarketDataField) == 32, "snapshot request layout");

// One security in subscription answers.
struct CMIRUMkplSpecificSecurityField {
    char ExchangeID;
    char SecurityID[31];
};

struct CMIRUMkplConnectionInfoField {
    char FrontAddress[200];
    int32_t FrontID;
    int32_t SessionID;
    char ServerTime[9];
};

// Full level-1 quote (also the option quote): 496 bytes.
struct CMIRUMkplMarketDataField {
    char TradingDay[9];
    char ExchangeID;      // '1' Shanghai, '2' Shenzhen, '3' Hong Kong, '4' Beijing
    char SecurityID[31];
    char SecurityName[41];
    char UpdateTime[9];   // hh:mm:ss
    int32_t UpdateMillisec;
    double PreClosePrice;
    double OpenPrice;     // the price field directly after the previous close
    int64_t Volume;
    double Turnover;
    double LastPrice;
    double HighestPrice;
    double LowestPrice;
    double ClosePrice;
    double UpperLimitPrice;
    double LowerLimitPrice;
    double AveragePrice;
    double PreSettlementPrice; // options
    double SettlementPrice;    // options
    int64_t PreOpenInterest;   // options
    int64_t OpenInterest;      // options
    double AskPrice5, AskPrice4, AskPrice3, AskPrice2, AskPrice1;
    double BidPrice1, BidPrice2, BidPrice3, BidPrice4, BidPrice5;
    int64_t AskVolume5, AskVolume4, AskVolume3, AskVolume2, AskVolume1;
    int64_t BidVolume1, BidVolume2, BidVolume3, BidVolume4, BidVolume5;
    double IOPV;
    char TradingPhase;    // '2' continuous trading, NUL not given
    char WarningKind;     // '0' none
    int32_t SecurityStatus;
    int32_t MDSeqNo;
    char Reserve[100];
};
static_assert(sizeof(CMIRUMkplMarketDataField) == 496, "level-1 quote layout");

// Simplified quote: 216 bytes; exchange first.
struct CMIRUMkplSimplifyMarketDataField {
    char ExchangeID;
    char SecurityID[31];
    char SecurityName[41];
    char UpdateTime[9];
    int32_t UpdateMillisec;
    double PreClosePrice;
    double LastPrice;
    double BidPrice1;
    double AskPrice1;
    double ClosePrice;
    double UpperLimitPrice;
    double LowerLimitPrice;
    int64_t Volume;
    double Turnover;
    char TradingPhase;
    char Reserve[51];
};
static_assert(sizeof(CMIRUMkplSimplifyMarketDataField) == 216, "simplified quote layout");

// ETF indicative value: 144 bytes.
struct CMIRUMkplIOPVField {
    char SecurityID[31];
    char ExchangeID;
    char UpdateTime[9];
    int32_t UpdateMillisec;
    double IOPV;
    double PreIOPV;
    double NAV;          // net asset value of the last trading day
    double Premium;      // (last price - IOPV) / IOPV
    char Reserve[64];
};
static_assert(sizeof(CMIRUMkplIOPVField) == 144, "IOPV layout");

// After-hours fixed-price quote: 208 bytes.
struct CMIRUMkplPHMarketDataField {
    char TradingDay[9];
    char ExchangeID;
    char SecurityID[31];
    char UpdateTime[9];
    int32_t UpdateMillisec;
    double ClosePrice;
    int64_t Volume;
    double Turnover;
    int64_t BidVolume;
    int64_t AskVolume;
    char TradingPhase;
    char Reserve[107];
};
static_assert(sizeof(CMIRUMkplPHMarketDataField) == 208, "after-hours quote layout");

#pragma pack(pop)

class CMIRUMkplXMdSpi {
public:
    /*0*/ virtual void OnFrontConnected() {}
    /*1*/ virtual void OnFrontDisconnected(int nReason) {}
    /*2*/ virtual void OnRspError(CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast) {}
    /*3*/ virtual void OnRspUserLogin(CMIRUMkplRspUserLoginField *pRspUserLogin, CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast) {}
    /*4*/ virtual void OnRspUserLogout(CMIRUMkplUserLogoutField *pUserLogout, CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast) {}
    /*5*/ virtual void OnRspGetConnectionInfo(CMIRUMkplConnectionInfoField *pConnectionInfo, CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast) {}
    /*6*/ virtual void OnRspSubMarketData(CMIRUMkplSpecificSecurityField *pSecurity, CMIRUMkplRspInfoField *pRspInfo, bool bIsLast) {}
    /*7*/ virtual void OnRspUnSubMarketData(CMIRUMkplSpecificSecurityField *pSecurity, CMIRUMkplRspInfoField *pRspInfo, bool bIsLast) {}
    /*8*/ virtual void OnRspSubPHMarketData(CMIRUMkplSpecificSecurityField *pSecurity, CMIRUMkplRspInfoField *pRspInfo, bool bIsLast) {}
    /*9*/ virtual void OnRspUnSubPHMarketData(CMIRUMkplSpecificSecurityField *pSecurity, CMIRUMkplRspInfoField *pRspInfo, bool bIsLast) {}
    /*10*/ virtual void OnRspSubSimplifyMarketData(CMIRUMkplSpecificSecurityField *pSecurity, CMIRUMkplRspInfoField *pRspInfo, bool bIsLast) {}
    /*11*/ virtual void OnRspUnSubSimplifyMarketData(CMIRUMkplSpecificSecurityField *pSecurity, CMIRUMkplRspInfoField *pRspInfo, bool bIsLast) {}
    /*12*/ virtual void OnRspSubIOPV(CMIRUMkplSpecificSecurityField *pSecurity, CMIRUMkplRspInfoField *pRspInfo, bool bIsLast) {}
    /*13*/ virtual void OnRspUnSubIOPV(CMIRUMkplSpecificSecurityField *pSecurity, CMIRUMkplRspInfoField *pRspInfo, bool bIsLast) {}
    /*14*/ virtual void OnRspSubSPMarketData(CMIRUMkplSpecificSecurityField *pSecurity, CMIRUMkplRspInfoField *pRspInfo, bool bIsLast) {}
    /*15*/ virtual void OnRspUnSubSPMarketData(CMIRUMkplSpecificSecurityField *pSecurity, CMIRUMkplRspInfoField *pRspInfo, bool bIsLast) {}
    /*16*/ virtual void OnRspInquiryMarketDataMirror(CMIRUMkplMarketDataField *pMarketData, CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast) {}
    // Places 17 to 32 are kept free for callbacks of other services.
    /*17*/ virtual void OnReserved17() {}
    /*18*/ virtual void OnReserved18() {}
    /*19*/ virtual void OnReserved19() {}
    /*20*/ virtual void OnReserved20() {}
    /*21*/ virtual void OnReserved21() {}
    /*22*/ virtual void OnReserved22() {}
    /*23*/ virtual void OnReserved23() {}
    /*24*/ virtual void OnReserved24() {}
    /*25*/ virtual void OnReserved25() {}
    /*26*/ virtual void OnReserved26() {}
    /*27*/ virtual void OnReserved27() {}
    /*28*/ virtual void OnReserved28() {}
    /*29*/ virtual void OnReserved29() {}
    /*30*/ virtual void OnReserved30() {}
    /*31*/ virtual void OnReserved31() {}
    /*32*/ virtual void OnReserved32() {}
    /*33*/ virtual void OnRtnMarketData(CMIRUMkplMarketDataField *pMarketData) {}
    /*34*/ virtual void OnRtnPHMarketData(CMIRUMkplPHMarketDataField *pPHMarketData) {}
    /*35*/ virtual void OnReserved35() {}
    /*36*/ virtual void OnRtnSimplifyMarketData(CMIRUMkplSimplifyMarketDataField *pSimplifyMarketData) {}
    /*37*/ virtual void OnRtnIOPV(CMIRUMkplIOPVField *pIOPV) {}
    /*38*/ virtual void OnReserved38() {}
    /*39*/ virtual void OnReserved39() {}
    /*40*/ virtual void OnReserved40() {}
    /*41*/ virtual void OnRtnSPMarketData(CMIRUMkplMarketDataField *pMarketData) {}

    // Declared last so that it takes no place before the callbacks.
    virtual ~CMIRUMkplXMdSpi() = default;
};

class MIRULEV1API_EXPORT CMIRUMkplXMdApi {
public:
    // Both mode arguments take '0' (ordinary mode).
    static CMIRUMkplXMdApi *CreateMkplXMdApi(char chMode1 = '0', char chMode2 = '0');
    static const char *GetApiVersion();
    // Chinese text of a refusal code returned by a request operation.
    static const char *GetErrorText(int nCode);

    /*0*/ virtual void Release() = 0;
    /*1*/ virtual void Init(const char *pszParam) = 0;
    /*2*/ virtual const char *GetTradingDay() = 0;
    /*3*/ virtual void RegisterFront(const char *pszFrontAddress) = 0;
    /*4*/ virtual int Reserved4() { return -1; }
    /*5*/ virtual int Reserved5() { return -1; }
    /*6*/ virtual int Reserved6() { return -1; }
    /*7*/ virtual int Reserved7() { return -1; }
    /*8*/ virtual int Reserved8() { return -1; }
    /*9*/ virtual void RegisterSpi(CMIRUMkplXMdSpi *pSpi) = 0;
    /*10*/ virtual int ReqGetConnectionInfo(int nRequestID) = 0;
    /*11*/ virtual int ReqUserLogin(CMIRUMkplReqUserLoginField *pReqUserLogin, int nRequestID) = 0;
    /*12*/ virtual int ReqUserLogout(CMIRUMkplUserLogoutField *pUserLogout, int nRequestID) = 0;
    // Subscriptions: an array of nCount security ids (each at most 30 characters) of one exchange.
    /*13*/ virtual int SubscribeMarketData(char *ppSecurityID[], int nCount, char chExchangeID) = 0;
    /*14*/ virtual int UnSubscribeMarketData(char *ppSecurityID[], int nCount, char chExchangeID) = 0;
    /*15*/ virtual int SubscribePHMarketData(char *ppSecurityID[], int nCount, char chExchangeID) = 0;
    /*16*/ virtual int UnSubscribePHMarketData(char *ppSecurityID[], int nCount, char chExchangeID) = 0;
    /*17*/ virtual int Reserved17() { return -1; }
    /*18*/ virtual int Reserved18() { return -1; }
    /*19*/ virtual int SubscribeSimplifyMarketData(char *ppSecurityID[], int nCount, char chExchangeID) = 0;
    /*20*/ virtual int UnSubscribeSimplifyMarketData(char *ppSecurityID[], int nCount, char chExchangeID) = 0;
    /*21*/ virtual int SubscribeIOPV(char *ppSecurityID[], int nCount, char chExchangeID) = 0;
    /*22*/ virtual int UnSubscribeIOPV(char *ppSecurityID[], int nCount, char chExchangeID) = 0;
    /*23*/ virtual int Reserved23() { return -1; }
    /*24*/ virtual int Reserved24() { return -1; }
    /*25*/ virtual int Reserved25() { return -1; }
    /*26*/ virtual int Reserved26() { return -1; }
    /*27*/ virtual int Reserved27() { return -1; }
    /*28*/ virtual int Reserved28() { return -1; }
    /*29*/ virtual int ReqInquiryMarketDataMirror(CMIRUMkplInquiryMarketDataField *pInquiry, int nRequestID) = 0;
    /*30*/ virtual int Reserved30() { return -1; }
    /*31*/ virtual int Reserved31() { return -1; }
    /*32*/ virtual int SubscribeSPMarketData(char *ppSecurityID[], int nCount, char chExchangeID) = 0;
    /*33*/ virtual int UnSubscribeSPMarketData(char *ppSecurityID[], int nCount, char chExchangeID) = 0;

protected:
    virtual ~CMIRUMkplXMdApi() = default;
};

} // namespace MIRULEV1API
