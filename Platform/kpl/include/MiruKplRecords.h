#pragma once
// Record catalogue shared by the broker platform's trader libraries.
//
// Records are plain structs: fixed-width integers, doubles and NUL-terminated
// GBK text arrays. Each trader namespace (MIRUSTOCKAPI, MIRUCREDITAPI,
// MIRUSPAPI) declares its own record types as empty structs derived from the
// bodies below, so every namespace has distinct types while the fields exist
// only once. A field that callers know only by its role carries a plain name
// and a comment saying so.
//
// Text widths count the terminating NUL: char[16] holds at most 15 bytes.

#include <cstddef>
#include <cstdint>

#if defined(_WIN32)
#define MIRU_API_EXPORT __declspec(dllexport)
#else
#define MIRU_API_EXPORT __attribute__((visibility("default")))
#endif

namespace MIRUKPL {

// ---------------------------------------------------------------- codes
// Error numbers the callers rely on.
enum : int {
    kErrNone = 0,
    kErrStockAlreadyLoggedIn = 256,       // stock trader: user already logged in
    kErrCreditAlreadyLoggedIn = 61568,    // credit and option trader: already logged in
    kErrNotLoggedIn = 16417,              // request before a successful login
    kErrDataFileRefused = 11027,          // the simulated broker refused its data file: nobody logs in
};

// Values of the flow modes (SetPrivateFlowMode / SetPublicFlowMode).
enum : int {
    kFlowRestart = 0,  // replay every record of the trading day
    kFlowResume = 1,   // replay what this flow folder has not seen yet
    kFlowQuick = 2,    // only what happens from now on
};

// A login answered kErrDataFileRefused: the whole text, of which the
// answer's 80 bytes may hold only the start, from the simulated broker of
// this process. Copies it (UTF-8, NUL-terminated, cut to size) into buffer
// and returns its length in bytes; 0 while the broker has its data.
extern "C" MIRU_API_EXPORT int MiruKplDataFileRefusal(char* buffer, int size);

// Integer fields the callers fill with "no value".
constexpr int kIntUnset = 2147483647;

// ---------------------------------------------------------------- bodies
struct RspInfoBody {
    int ErrorID;
    char ErrorMsg[81];
};

struct ConnectionInfoBody {
    char InnerIPAddress[33];
    int InnerPort;
    char OuterIPAddress[33];
    int OuterPort;
    char MacAddress[21];
};

struct ReqUserLoginBody {
    char LogInAccount[21];          // login user id
    char Password[41];
    char UserProductInfo[21];       // product information string
    char TerminalInfo[256];         // terminal information text
    char DynamicPassword[257];      // dynamic credential
    char LogInAccountType;          // first login code ('0')
    char AuthMode;                  // second login code ('0')
};

struct RspUserLoginBody {
    char LogInAccount[21];
    char UserName[81];
    char TradingDay[9];
    char LoginTime[9];
    int FrontID;
    int SessionID;
    int MaxOrderRef;
    char SystemName[41];
    int MaxInsertPerSecond;        // order flow limits of the session
    int MaxCancelPerSecond;
};

struct UserLogoutBody {
    char LogInAccount[21];
};

struct UserPasswordUpdateBody {
    char LogInAccount[21];
    char OldPassword[41];
    char NewPassword[41];
};

// Order request (stock and credit; the credit fields stay zero in stock).
struct InputOrderBody {
    int RequestID;                 // request id, echoed by the counter
    char ExchangeID;
    char InvestorID[16];
    char BranchID[16];             // not used by the terminal
    char ShareholderID[11];
    char SecurityID[31];
    char Direction;
    double LimitPrice;
    int VolumeTotalOriginal;
    char OrderPriceType;
    char TimeCondition;
    char VolumeCondition;
    char Operway;                  // code after the price-type codes ('3')
    int OrderRef;
    char LotType;                  // HK connect: '0' odd lot, '1' board lot
    char OrderSysID[21];
    char SelfTradeControl;         // self-trade control code, '1' on, '0' off
    char CondCheck;                // further request code, echoed
    int IInfo;                     // integer information
    char Reserve1[4];
    char ForceCloseReason;         // next code field ('0')
    char SDebtNo[21];              // credit: specified debt number
    char CreditPositionType;       // credit: position-quota code, '0' normal, '1' special
    char SInfo[33];                // user tag (strategy id as text)
    char Reserve2[12];
};

struct OrderBody {
    char ExchangeID;
    char InvestorID[16];
    char ShareholderID[11];
    char SecurityID[31];
    char Direction;
    char OrderPriceType;
    char TimeCondition;
    char VolumeCondition;
    double LimitPrice;
    int VolumeTotalOriginal;
    int FrontID;
    int SessionID;
    int OrderRef;
    char OrderSysID[21];
    char OrderLocalID[13];
    char OrderStatus;
    char OrderSubmitStatus;
    char StatusMsg[81];
    int VolumeTraded;
    int VolumeCanceled;
    char TradingDay[9];
    char InsertDate[9];
    char InsertTime[9];            // "hh:mm:ss"
    char AcceptTime[9];
    char CancelTime[9];
    char OrderType;
    char Operway;
    char SInfo[33];
    int IInfo;
    int RequestID;
    double Turnover;               // traded amount so far
    double UsefulMoney;            // money figure the counter reports with the order
    int AvailablePosition;         // available-position figure reported with the order
    double FrozenCash;             // money frozen for the order
    double FrozenCommission;
    char CreditPositionType;
    char SDebtNo[21];
    char LotType;
    int SequenceNo;                // flow sequence of the return
};

struct TradeBody {
    char ExchangeID;
    char InvestorID[16];
    char ShareholderID[11];
    char SecurityID[31];
    char TradeID[21];
    char Direction;
    char OrderSysID[21];
    char OrderLocalID[13];
    double Price;
    int Volume;
    char TradeDate[9];
    char TradeTime[9];
    char TradingType;
    int FrontID;
    int SessionID;
    int OrderRef;
    char SInfo[33];
    int IInfo;
    double Commission;
    int SequenceNo;
};

struct InputOrderActionBody {
    char ExchangeID;
    char InvestorID[16];
    int FrontID;
    int SessionID;
    int OrderRef;                  // cancel by order reference when not 0
    char OrderSysID[21];           // else by exchange order id
    char ActionFlag;               // '0' cancel
    int OrderActionRef;            // action reference assigned by the wrapper
    char SInfo[33];
    int IInfo;
    char SecurityID[31];           // option cancels name the contract
};

struct OrderActionBody {
    char ExchangeID;
    char InvestorID[16];
    int FrontID;
    int SessionID;
    int OrderRef;
    char OrderSysID[21];
    char ActionFlag;
    int OrderActionRef;
    char OrderActionStatus;        // '0' pending, '1' submitted, '2' done, '3' refused
    char StatusMsg[81];
    char ActionTime[9];
};

struct InputTransferFundBody {
    char DepartmentID[11];         // leading code of the fund account
    char AccountID[21];            // fund account id
    char CurrencyID;
    char TransferDirection;
    double Amount;
    char BankID;
    char AccountPassword[41];      // fund password (bank directions)
    char BankPassword[41];
    int ExternalNodeID;            // stock: external node id as number
    char ExternalNodeText[11];     // credit: external node id as text
    char SDebtNo[21];              // credit: specified debt number
    char TransferCode;             // credit: code field ('0')
    int ApplySerial;               // integer field (2147483647)
};

struct TransferFundBody {
    char DepartmentID[11];
    char AccountID[21];
    char CurrencyID;
    char TransferDirection;
    double Amount;
    char TransferStatus;
    char StatusMsg[81];
    int ApplySerial;
    int FundSerial;
    char OperateDate[9];
    char OperateTime[9];
    char BankID;
    char BankAccountID[31];        // the signed bank account
    int ExternalNodeID;            // node transfers of a stock account
    char ExternalNodeText[11];     // node transfers of a credit account
};

struct FundTransferDetailBody {
    int FundSerial;                // transfer serial number: the first field
    int ApplySerial;               // application serial number
    char DepartmentID[11];
    char AccountID[21];
    char CurrencyID;
    char TransferDirection;
    double Amount;
    char TransferStatus;
    char OperateDate[9];
    char OperateTime[9];
    char StatusMsg[81];
    char BankID;
    char ExternalSerial[21];       // serial number of the bank or the other node
    char SDebtNo[21];              // credit: designated debt number of a direct repayment
    char BankAccountID[31];        // the signed bank account
    int ExternalNodeID;            // node transfers of a stock account
    char ExternalNodeText[11];     // node transfers of a credit account
};

struct InquiryJZFundBody {
    char DepartmentID[11];
    char AccountID[21];
    char CurrencyID;
};

struct RspInquiryJZFundBody {
    char DepartmentID[11];
    char AccountID[21];
    char CurrencyID;
    double UsefulMoney;            // central-counter available money
    double FetchLimit;
};

struct InquiryBankAccountFundBody {
    char DepartmentID[11];
    char AccountID[21];
    char CurrencyID;
    char BankID;
    char BankPassword[41];
};

struct RspInquiryBankAccountFundBody {
    char DepartmentID[11];
    char AccountID[21];
    char CurrencyID;
    char BankID;
    char BankAccountID[31];
    double Balance;
};

struct InquiryMaxOrderVolumeBody {
    int RequestID;                 // not used by the terminal
    char ExchangeID;
    char SecurityID[31];
    char InvestorID[16];
    char BranchID[16];             // not used by the terminal
    char ShareholderID[11];
    char Direction;
    char OrderPriceType;
    char TimeCondition;
    char VolumeCondition;
    double LimitPrice;
    char LotType;                  // HK connect sells: '1' board lots, '0' odd lot, 0 none
    char SDebtNo[21];              // credit: the debt a repayment goes to
    char Reserve1[7];
    char CreditPositionType;       // credit short sales: '0' normal, '1' special quota
    char Reserve2[2];
};

struct RspInquiryMaxOrderVolumeBody {
    char ExchangeID;
    char InvestorID[16];
    char ShareholderID[11];
    char SecurityID[31];
    char Direction;
    double LimitPrice;
    int MaxVolume;
};

// Query request bodies. Empty texts mean "all".
struct QryByInvestorBody {
    char InvestorID[16];
};

struct QrySecurityBody {
    char ExchangeID;               // '0' or 0 for every exchange
    char SecurityID[31];
    char ProductID;                // kind code, 0 for all
};

struct QryOrderBody {
    char InvestorID[16];
    char ExchangeID;
    char SecurityID[31];
    char OrderSysID[21];
    char InsertTimeStart[9];
    char InsertTimeEnd[9];
    int QryCount;                  // integer field the callers set to 2147483647 (no bound)
};

struct QryTradeBody {
    char InvestorID[16];
    char ExchangeID;
    char SecurityID[31];
    char TradeID[21];
    char TradeTimeStart[9];
    char TradeTimeEnd[9];
};

struct QryPositionBody {
    char InvestorID[16];
    char ExchangeID;
    char SecurityID[31];
};

struct QryEmptyBody {
    char Reserved;
};

struct QryETFBasketBody {
    char ExchangeID;
    char ETFSecurityID[31];
};

// Security record: 432 bytes, laid out as the cache files expect.
struct SecurityBody {
    char SecurityClass[9];         // 0: leading text field
    char ExchangeID;               // 9
    char SecurityID[31];           // 10
    char SecurityName[81];         // 41
    char ShortSecurityName[81];    // 122
    char UnderlyingSecurityID[31]; // 203: text field after the short name
    char MarketID;                 // 234: code character 1
    char ProductID;                // 235
    char SecurityType;             // 236
    char OrderUnit;                // 237: code character 4
    char Pad238[2];
    int BuyVolumeUnit;             // 240: volume field A
    int MaxLimitOrderBuyVolume;    // 244: volume field B
    int MinLimitOrderBuyVolume;    // 248: volume field C
    int MinMarketOrderBuyVolume;   // 252
    int MaxMarketOrderBuyVolume;   // 256
    int MinFixPriceOrderBuyVolume; // 260
    int SellVolumeUnit;            // 264
    int MaxLimitOrderSellVolume;   // 268: volume field D
    int MinLimitOrderSellVolume;   // 272: volume field E
    int MinMarketOrderSellVolume;  // 276
    int MaxMarketOrderSellVolume;  // 280
    int MinFixPriceOrderSellVolume;// 284
    int FixPriceVolumeUnit;        // 288
    int MaxFixPriceOrderBuyVolume; // 292: volume field F
    int MinFixPriceOrderLotVolume; // 296: volume field G, least volume of an after-hours order
    int MinFixPriceOrderVolume;    // 300
    int MaxFixPriceOrderVolume;    // 304
    int FixPriceOrderFlag;         // 308
    int ExtraFlags;                // 312: 4-byte field kept by the caches
    char Pad316[4];
    double PriceTick;              // 320
    char ListDate[9];              // 328: date text
    char Pad337[7];
    double ParValue;               // 344
    uint64_t SecurityStatus;       // 352: status bit field
    double PositionLimitRatio;     // 360: not kept by the caches
    double Reserve368;             // 368: not kept by the caches
    double UpperLimitPrice;        // 376
    double LowerLimitPrice;        // 384
    int PriceLimitType;            // 392: non-zero when daily price limits apply
    char Pad396[4];
    double PreClosePrice;          // 400: reference (previous close) price
    double PreIOPV;                // 408: previous IOPV of a fund, else 0
    double BondInterest;           // 416
    double Reserve424;             // 424: not kept by the caches
};

// Status bits of SecurityBody::SecurityStatus.
enum : uint64_t {
    kSecStatusSuspended = 0x1,
    kSecStatusNoBuy = 0x2,
    kSecStatusNoSell = 0x4,
    kSecStatusRegistered = 0x2000000,     // registration-based listing
    kSecStatusProfitless = 0x4000000,     // not yet profitable
};

struct ShareholderAccountBody {
    char InvestorID[16];
    char ExchangeID;
    char ShareholderID[11];
    char MarketID;
    char ShareholderIDType;
    char BranchPBU[11];            // second id text
    int IsMain;                    // non-zero: main shareholder id of the exchange
};

struct InvestorBody {
    char InvestorID[16];
    char InvestorName[81];
    char IdCardNo[51];
    char Mobile[41];
    char DepartmentID[11];
    char RiskLevel;
};

struct TradingAccountBody {
    char DepartmentID[11];         // leading code
    char AccountID[21];            // fund account id
    char CurrencyID;
    char InvestorID[16];
    char BankID;
    char AccountType;
    double PreDeposit;
    double UsefulMoney;            // available money
    double FetchLimit;             // withdrawable
    double PreUnDeliveredMoney;
    double UnDeliveredMoney;
    double Deposit;
    double Withdraw;
    double FrozenCash;
    double UnDeliveredFrozenCash;
    double FrozenCommission;
    double UnDeliveredFrozenCommission;
    double Commission;
    double UnDeliveredCommission;
    double MarketValue;            // market value of the positions at the last price
    double TotalAsset;
    double PreMargin;              // option/credit: margin of the previous day
    double CurrMargin;             // option/credit: margin in use
    double FrozenMargin;
    double RealizedProfit;
    char BankAccountID[31];        // the bank account signed for transfers
    double CreditSellAmount;       // credit: money from short sales
    double CreditSellFrozenAmount; // credit: part of it frozen for repayments
};

// The credit account's trading-account record: the figures of the one
// above, then the premiums and the money of short sales.
struct CreditTradingAccountBody : TradingAccountBody {
    double RoyaltyIn;                     // premium received
    double RoyaltyOut;                    // premium paid
    double CreditSellAmount;              // money from short sales
    double CreditSellUseAmount;           // of it, spent
    double CreditSellFrozenAmount;        // of it, frozen by orders
    double CreditSellOccupyAmount;        // of it, held for the short debts
    double CreditSellTodayOccupyAmount;   // held by today's short sales
    double CreditSellTodayReleaseAmount;  // released today
};

struct PositionBody {
    char ExchangeID;
    char MarketID;
    char InvestorID[16];
    char AccountID[21];            // second account identifier: the fund account
    char ShareholderID[11];
    char TradingDay[9];            // 8-character date text
    char SecurityID[31];
    char SecurityName[81];
    int HistoryPos;                // held from previous days
    int HistoryPosFrozen;
    int TodayBSPos;                // bought (+) / sold (-) today, settled tomorrow
    int TodayBSPosFrozen;
    int TodayPRPos;                // created / redeemed today
    int TodayPRPosFrozen;
    int TodaySMPos;                // split / merged today
    int TodaySMPosFrozen;
    int AvailablePosition;         // can be sold now
    int CurrentPosition;           // total holding
    double HistoryPosPrice;        // cost price
    double TotalPosCost;
    double OpenPosCost;
    int PrePosition;               // yesterday's position, unchanged during the day
    double TodayCommission;
    double LastPrice;              // price used for the market value
    double MarketValue;
    double FloatProfit;            // current profit
    double CloseProfit;            // accumulated closed profit
    double PreCostPrice;           // cost price of the previous day
    int TodayOpenVolume;           // bought today
    int CollateralInPos;           // credit: pledged as collateral
    int CollateralOutPos;
    int CreditBuyPos;              // credit: financed position
    double CreditBuyAmount;
    double CreditBuyUntradeAmount;
    int CreditBuyUntradeVolume;
    double CreditBuyFrozenMargin;
    double CreditBuyInterestFee;
    int CreditSellPos;             // credit: short position
    double CreditSellAmount;
    double CreditSellInterestFee;
};

struct TradingFeeBody {
    char ExchangeID;
    char ProductID;
    char SecurityType;
    char SecurityID[31];
    char BizClass;
    char Direction;
    double StampTaxRatioByAmt;
    double StampTaxRatioByPar;
    double StampTaxFeePerOrder;
    double StampTaxFeeMin;
    double StampTaxFeeMax;
    double TransferRatioByAmt;
    double TransferRatioByPar;
    double TransferFeePerOrder;
    double TransferFeeMin;
    double TransferFeeMax;
    double HandlingRatioByAmt;
    double HandlingRatioByPar;
    double HandlingFeePerOrder;
    double HandlingFeeMin;
    double HandlingFeeMax;
    double RegulatoryRatioByAmt;
    double RegulatoryRatioByPar;
    double RegulatoryFeePerOrder;
    double RegulatoryFeeMin;
    double RegulatoryFeeMax;
    double SettlementRatioByAmt;
    double SettlementFeePerOrder;
};

struct InvestorTradingFeeBody {
    char InvestorID[16];
    char ExchangeID;
    char ProductID;
    char SecurityType;
    char SecurityID[31];
    char BizClass;
    char Direction;
    double RatioByAmt;             // commission rate by amount
    double RatioByPar;
    double FeePerOrder;
    double FeeMin;
    double FeeMax;
    double FeeByVolume;
};

struct IPOInfoBody {
    char ExchangeID;
    char SecurityID[31];           // subscription code
    char SecurityName[81];
    char UnderlyingSecurityID[31];
    char UnderlyingSecurityName[81];
    char ProductID;
    char SecurityType;
    char IssueMode;
    char CurrencyID;
    int MinVolume;
    int MaxVolume;
    int VolumeUnit;
    double Price;
    double MinPrice;
    double MaxPrice;
    char IssueDate[9];
    int SecurityStatus;            // status bits as kSecStatusRegistered / kSecStatusProfitless
};

struct IPOQuotaBody {
    char InvestorID[16];
    char ExchangeID;
    char ShareholderID[11];
    char MarketID;
    int MaxVolume;                 // subscription quota
    int KCMaxVolume;               // quota of the innovation board
};

struct IPONumberResultBody {
    char SecurityID[31];
    char ExchangeID;
    char ShareholderID[11];
    char Day[9];
    char SecurityName[81];
    char BeginNumber[21];
    int Volume;                    // count of numbers
};

struct IPOMatchNumberResultBody {
    char SecurityID[31];
    char ExchangeID;
    char ShareholderID[11];
    char Day[9];
    char SecurityName[81];
    char MatchNumber[21];
    int Volume;
    double Price;
    double Amout;                  // subscribed amount
};

struct RationalInfoBody {
    char ExchangeID;
    char SecurityID[31];           // rights-issue code
    char SecurityName[81];
    char UnderlyingSecurityID[31];
    char UnderlyingSecurityName[81];
    char ProductID;
    char SecurityType;
    double Price;
    int MinVolume;
    int MaxVolume;
    int VolumeUnit;
    char BeginDate[9];
    char EndDate[9];
};

struct BondConversionInfoBody {
    char ExchangeID;
    char SecurityID[31];           // conversion code
    char SecurityName[81];
    char UnderlyingSecurityID[31]; // the stock it converts into
    char BondSecurityID[31];
    double ConvertPrice;
    int MinVolume;
    int MaxVolume;
    int VolumeUnit;
    char BeginDate[9];
    char EndDate[9];
};

struct BondPutbackInfoBody {
    char ExchangeID;
    char SecurityID[31];           // put-back code
    char SecurityName[81];
    char BondSecurityID[31];
    double PutbackPrice;
    int MinVolume;
    int MaxVolume;
    int VolumeUnit;
    char BeginDate[9];
    char EndDate[9];
    char CancelBeginDate[9];       // put-backs can be withdrawn in this window
    char CancelEndDate[9];
};

struct ConditionOrderBody {
    char ExchangeID;
    char InvestorID[16];
    char ShareholderID[11];
    char SecurityID[31];
    char Direction;
    double LimitPrice;
    int VolumeTotalOriginal;
    char ConditionOrderID[21];
    char ConditionType;
    double TriggerPrice;
    char ConditionStatus;
    char InsertDate[9];
    char InsertTime[9];
};

struct ETFFileBody {
    char TradingDay[9];
    char ExchangeID;
    char ETFSecurityID[31];
    char ETFSecurityName[81];
    char ETFCreRedSecurityID[31];
    int CreationRedemptionUnit;
    double EstimateCashComponent;
    double MaxCashRatio;
    char CreationRedemptionStatus;
    char CreRedType;               // '0' normal, '1' in kind
    double NAVperCU;
    double NAV;
    double CashComponent;
};

struct ETFBasketBody {
    char TradingDay[9];
    char ExchangeID;
    char ETFSecurityID[31];
    char SecurityID[31];
    char SecurityName[81];
    char SecurityExchangeID;
    char MarketID;                 // market code of the constituent
    int Volume;
    char ETFCurrenceReplaceStatus; // cash substitution rule
    double Premium;
    double CreationReplaceAmount;
    double RedemptionReplaceAmount;
    char CreRedType;               // creation/redemption type, as in the ETF file
};

struct ImcParamsBody {
    char MarketID;                 // '9' Shanghai connect, '8' Shenzhen connect
    int OpenFlag;
    double ThresholdAmount;
    double PosAmt;
    int AmountStatus;
};

struct ImcExchangeRateBody {
    char FromCurrencyID;           // currency codes: '1' CNY, '2' HKD, '3' USD
    char ToCurrencyID;
    double BidRate;
    double OfferRate;
    double MidPointRate;
    char MarketID;
};

struct HKPriceTickInfoBody {
    char ProductID;
    int PriceTickID;               // band number
    char PriceTickGroupID;         // tick-table code
    double PriceLower;
    double PriceUpper;
    double PriceTick;
    char MarketID;
};

struct PrematurityRepoOrderBody {
    char ExchangeID;
    char InvestorID[16];
    char ShareholderID[11];
    char SecurityID[31];
    char SecurityName[81];
    char OrderLocalID[13];         // first identifier text of the repo
    char RepoSerial[21];           // second identifier text
    char TradeDay[9];
    char ExpireDay[9];
    char Direction;
    int Volume;
    double Price;
    double Turnover;
    double RepoTotalMoney;
    double InterestAmount;
};

struct TenderInfoBody {
    char ExchangeID;
    char SecurityID[31];           // declaration code
    char PurchaserID[31];          // purchaser code
    char SecurityName[81];         // name of the target security
    char UnderlyingSecurityID[31]; // target security id
    char TenderName[81];           // purchaser name
    double Price;
    char BeginDate[9];
    char EndDate[9];
};

struct PeripheryPositionTransferDetailBody {
    char ApplySerial[21];
    char ExchangeID;
    char ShareholderID[11];
    char SecurityID[31];
    char TransferDirection;
    int Volume;
    char TransferStatus;
    char OperateDate[9];
    char OperateTime[9];
};

// ---- credit
struct InputCreditTransferBody {
    char InvestorID[16];
    char ExchangeID;
    char ShareholderID[11];
    char SecurityID[31];
    char TransferDirection;        // 'a' collateral in, 'b' collateral out, ...
    int Volume;
    char OrderRefText[21];         // free text of the caller
    int OrderRef;
    char TransferCode;             // fixed code ('0')
};

struct CreditTransferBody {
    char ExchangeID;
    char OrderSysID[21];           // counter order id: the first text, right after the exchange
    char InvestorID[16];
    char ShareholderID[11];
    char SecurityID[31];
    char TransferDirection;
    int Volume;
    int VolumeCanceled;
    int FrontID;
    int SessionID;
    int OrderRef;
    char TransferStatus;
    char SubmitStatus;
    char StatusMsg[81];
    char OperateDate[9];
    char OperateTime[9];           // declaration time
    char CancelTime[9];
    char SDebtNo[21];              // designated debt number
    char AccountID[21];            // fund account id
};

struct InputCancelCreditTransferBody {
    char ExchangeID;
    char OrderSysID[21];           // system id of the transfer
    int OrderRef;
    char ActionCode;               // fixed code ('0')
    char ActionFlag;               // fixed code ('3')
};

struct InquiryStockPositionBody {
    char InvestorID[16];
    char ShareholderID[11];
    char SecurityID[31];
    char ExchangeID;
    char MarketID;
};

struct RspInquiryStockPositionBody {
    char InvestorID[16];
    char ExchangeID;
    char ShareholderID[11];
    char SecurityID[31];
    char MarketID;
    int HistoryPos;                // yesterday's position, unchanged during the day
    int AvailablePosition;         // sellable volume
    int CurrentPosition;
    double PositionCost;           // cost of the whole position
};

struct InvestorCreditInfoBody {
    char InvestorID[16];
    char CreditRating[21];
    char FundNormalPositionID[21];     // financing fund positions: normal, special
    char FundSpecialPositionID[21];
    char StockNormalPositionID[21];    // short-selling holding positions: normal, special
    char StockSpecialPositionID[21];
    double CashQuota;              // financing quota
    double StockQuota;             // short-selling quota
    double CreditBuyAmount;
    double CreditBuyUntradeAmount;
    double CreditBuyFrozenMargin;
    double CreditBuyInterestFee;
    double CreditSellAmount;
    double CreditSellUntradeAmount;
    double CreditSellFrozenMargin;
    double CreditSellInterestFee;
    double CreditBuyFrozenCirculateMargin;
    double CreditSellFrozenCirculateMargin;
    double MaintenanceRatioWarn;
    double MaintenanceRatioCall;
    double MaintenanceRatioClose;
    char PlanType;
    char RiskLevel;
    char ContractNo[21];
    char ContractEndDate[9];
};

struct InvestorCreditInterestRateBody {
    char InvestorID[16];
    double CashInterestRate;       // financing rate
    double StockInterestRate;      // short-selling fee rate
    double SpecialCashInterestRate;
    double SpecialStockInterestRate;
    double CashPenaltyRate;
    double StockPenaltyRate;
    char PlanType;
};

struct CreditDebtBody {
    char DebtNo[21];               // debt number: the text that opens the record
    char InvestorID[16];
    char AccountID[21];            // fund account id
    char ExchangeID;
    char ShareholderID[11];
    char SecurityID[31];
    char DebtType;                 // '0' financing, '1' short selling
    char DebtStatus;               // '0' open, '1' settled
    char CreditPositionType;       // quota type: '0' normal, '1' special
    char OpenDate[9];
    char OpenTime[9];
    char EndDate[9];               // due date
    double DebtAmount;
    int DebtVolume;
    double RepaidAmount;
    int RepaidVolume;
    double UnpaidAmount;           // DebtAmount - RepaidAmount
    int UnpaidVolume;              // DebtVolume - RepaidVolume
    double UnpaidTradeFee;
    double UnpaidInterestFee;      // unpaid interest and fees
    int RepayUntradeVolume;        // security repayment sent, not yet traded
    int ExtendTimes;               // rollovers done
    double Interest;
    double Fee;
    double OpenPrice;
};

struct CreditFundQuotaBody {
    char QuotaID[21];              // quota id: the text that opens the record
    char InvestorID[16];
    char CreditPositionType;
    double TotalQuota;
    double UsedQuota;
    double FrozenQuota;
    double AvailableQuota;
};

struct CreditPositionQuotaBody {
    char PositionID[21];           // position id: the text that opens the record
    char InvestorID[16];
    char ExchangeID;
    char SecurityID[31];
    char CreditPositionType;
    int TotalQuota;
    int UsedQuota;                 // volume lent out
    int FrozenQuota;
    int AvailableQuota;
    char EndDate[9];               // due date
};

// The credit cache file copies this record's first 72 bytes and its last two
// integers, so the order and the widths are fixed.
struct BrokerCreditSecurityBody {
    char ExchangeID;
    char SecurityID[31];
    int IsCollateral;              // > 0: accepted as collateral
    int IsShortSelling;            // > 0: eligible for short selling
    int IsFinancing;               // > 0: eligible for financing
    double CollateralRatio;
    double FinancingMarginRatio;
    double ShortSellingMarginRatio;
    double ConcentrationRatio;     // not kept by the cache file
    int IsWhiteList;               // non-zero: on the broker's white list
    int MaxExtendTimes;            // most debt rollovers; 0 or less: none allowed
};

// The amounts come in the order in which the value-added push carries them:
// the account stores copy the push over this record field by field.
struct InvestorRealTimeCreditInfoBody {
    char InvestorID[16];
    double MaintenanceRatio;       // total asset / total debt
    double MarginAvailable;        // guarantee available
    double PreDeposit;
    double UsefulMoney;
    double Deposit;
    double Withdraw;
    double SecurityMarketValue;
    double CollateralValue;        // market value counted as collateral
    double FinancingDebt;          // unpaid financing debt
    double CreditBuyUntradeDebt;
    double CreditBuyFrozenMargin;
    double CreditBuyProfit;
    double CreditSellMoney;        // unpaid short-sale amount
    double ShortSellingDebt;       // market value of the unpaid short-sale debt
    double CreditSellUntradeDebt;
    double CreditSellFrozenMargin;
    double CreditSellProfit;
    double InterestFee;
    double TotalAsset;
    double TotalDebt;
    double NetAsset;               // total asset minus total debt
    double CreditBuyMargin;
    double CreditSellMargin;
    double ConvertedCreditBuyProfit;
    double ConvertedCreditSellProfit;
    double PredictMaintenanceRatio;
    double TotalCirculateAsset;
    double RemainCirculateAsset;
    double CreditBuyCirculateMargin;
    double CreditBuyFrozenCirculateMargin;
    double CreditSellCirculateMargin;
    double CreditSellFrozenCirculateMargin;
    char UpdateTime[9];
};

struct DebtExtendBody {
    char InvestorID[16];
    char DebtNo[21];
    char ApplyDate[9];
    char NewEndDate[9];
    char Status;
};

// ---- stock options
struct SPInputOrderBody {
    char ExchangeID;
    char InvestorID[16];
    char ShareholderID[11];
    char SecurityID[31];
    char Direction;
    char OffsetFlag;
    char HedgeFlag;                // '4' covered
    double LimitPrice;
    int VolumeTotalOriginal;
    char OrderPriceType;
    char TimeCondition;
    char VolumeCondition;
    int OrderRef;
    char SInfo[33];
    int IInfo;
    char OrderSysID[21];
    char SelfTradeControl;
    int RequestID;
};

struct SPOrderBody {
    char ExchangeID;
    char InvestorID[16];
    char ShareholderID[11];
    char SecurityID[31];
    char Direction;
    char OffsetFlag;
    char HedgeFlag;
    char OrderPriceType;
    char TimeCondition;
    char VolumeCondition;
    double LimitPrice;
    int VolumeTotalOriginal;
    int FrontID;
    int SessionID;
    int OrderRef;
    char OrderSysID[21];
    char OrderLocalID[13];
    char OrderStatus;
    char OrderSubmitStatus;
    char StatusMsg[81];
    int VolumeTraded;
    int VolumeCanceled;
    char TradingDay[9];
    char InsertDate[9];
    char InsertTime[9];
    char CancelTime[9];
    char SInfo[33];
    int IInfo;
    int RequestID;
    double Turnover;
    double FrozenCash;
    double FrozenMargin;
    int SequenceNo;
};

struct SPTradeBody {
    char ExchangeID;
    char InvestorID[16];
    char ShareholderID[11];
    char SecurityID[31];
    char TradeID[21];
    char Direction;
    char OffsetFlag;
    char HedgeFlag;
    char OrderSysID[21];
    char OrderLocalID[13];
    double Price;
    int Volume;
    char TradeDate[9];
    char TradeTime[9];
    int FrontID;
    int SessionID;
    int OrderRef;
    char SInfo[33];
    int IInfo;
    int SequenceNo;
};

struct SPSecurityBody {
    char ExchangeID;
    char SecurityID[31];           // contract code
    char SecurityName[81];
    char ContractID[31];           // exchange contract id
    char UnderlyingSecurityID[31];
    char MarketID;                 // code characters: market, product, type, order unit
    char ProductID;
    char SecurityType;             // '1'..'8' call/put kinds
    char OrderUnit;
    char OptionsType;              // '1' call, '2' put
    char ExerciseType;             // '0' European
    int VolumeMultiple;
    int VolumeUnit;
    int PriceLimitType;            // price-limit indicator, 1: limits apply
    double PreClosePrice;
    double PriceTick;
    double StrikePrice;
    double UpperLimitPrice;
    double LowerLimitPrice;
    double PreSettlementPrice;
    double MarginUnit;
    char OpenDate[9];
    char ExpireDate[9];
    char ExerciseDate[9];
    int MinLimitOrderVolume;
    int MaxLimitOrderVolume;
    int MinMarketOrderVolume;
    int MaxMarketOrderVolume;
    char IsTrading;
};

struct SPPositionBody {
    char InvestorID[16];
    char ExchangeID;
    char ShareholderID[11];
    char SecurityID[31];
    char PosiDirection;            // '2' long, '3' short
    char HedgeFlag;
    int HistoryPos;
    int HistoryPosFrozen;
    int TodayPos;
    int TodayPosFrozen;
    int AvailablePosition;
    int CurrentPosition;
    double TotalPosCost;
    int FrozenBuyVolume;
    int FrozenSellVolume;
    double FrozenBuyAmount;
    double FrozenSellAmount;
    int OpenVolume;
    int CloseVolume;
    double OpenAmount;
    double CloseAmount;
    double Margin;                 // margin in use
    double FrozenMargin;
    double FrozenCash;
    double FrozenCommission;
    double CashDifference;
    double Commission;
    int ExerciseFrozenVolume;
    double ExerciseFrozenAmount;
    int PrePosition;               // yesterday's position outside combinations
    double LastPrice;
    int YdCombPosition;
    int TdCombPosition;
    int YdCombSplitFrozen;
    int TdCombSplitFrozen;
    int YdCombBuildFrozen;
    int TdCombBuildFrozen;
    double OpenCost;
    double PositionProfit;         // the two amounts the aggregation sums
    double CloseProfit;
    double MarketValue;
};

struct SPTradingAccountBody {
    char DepartmentID[11];
    char AccountID[21];
    char CurrencyID;
    char InvestorID[16];
    char BankID;
    double PreDeposit;             // balance of the previous day (two places before UsefulMoney)
    double PreMargin;
    double UsefulMoney;
    double FetchLimit;
    double Deposit;
    double Withdraw;
    double FrozenCash;
    double FrozenMargin;
    double FrozenCommission;
    double CurrMargin;             // margin in use
    double Commission;
    double RoyaltyIn;              // premium received
    double RoyaltyOut;             // premium paid
    double MarketValue;
    double TotalAsset;
    double CloseProfit;            // money of the day the premiums, deposits and fees leave out,
                                   // such as exercise settlements (directly before RiskDegree)
    double RiskDegree;             // company's real-time risk degree, a fraction
    char RiskLevel;                // '0' normal .. '5' abnormal
    double RealTimeUsefulMoney;    // available money as the risk engine sees it now
};

struct SPOrderFundDetailBody {
    char AccountID[21];            // fund account code
    double StampTax;
    double HandlingFee;
    double TransferFee;
    double RegulatoryFee;
    double Commission;
    double SettlementFee;
    double TotalFrozenFee;         // total of initially frozen fees
    double OrderInitFrozenAmount;  // amount initially frozen for the order
    char OrderSysID[21];
};

struct SPQryOrderFundDetailBody {
    char InvestorID[16];
    char OrderSysID[21];
};

struct SPInputExerciseBody {
    char ExchangeID;
    char InvestorID[16];
    char ShareholderID[11];
    char SecurityID[31];
    int Volume;
    int ExerciseRef;
    char ExerciseType;
};

struct SPExerciseBody {
    char ExchangeID;
    char InvestorID[16];
    char ShareholderID[11];
    char SecurityID[31];
    int Volume;
    int FrontID;
    int SessionID;
    int ExerciseRef;
    char ExerciseSysID[21];
    char ExerciseStatus;
    char StatusMsg[81];
    char InsertTime[9];
    char CancelTime[9];
};

struct SPInputExerciseActionBody {
    char ExchangeID;
    char InvestorID[16];
    int FrontID;
    int SessionID;
    int ExerciseRef;
    char ExerciseSysID[21];
    char ActionFlag;
    int ExerciseActionRef;
};

struct SPInputLockBody {
    char ExchangeID;
    char InvestorID[16];
    char ShareholderID[11];
    char SecurityID[31];           // underlying security
    int Volume;
    char LockType;                 // '0' lock, '1' unlock
    int LockRef;
};

struct SPLockBody {
    char ExchangeID;
    char InvestorID[16];
    char ShareholderID[11];
    char SecurityID[31];
    int Volume;
    char LockType;
    int FrontID;
    int SessionID;
    int LockRef;
    char LockSysID[21];
    char LockStatus;
    char StatusMsg[81];
    char InsertTime[9];
};

struct SPLockPositionBody {
    char InvestorID[16];
    char ExchangeID;
    char ShareholderID[11];
    char SecurityID[31];
    int Volume;
    int FrozenVolume;
};

struct SPCombLegBody {
    char SecurityID[31];
    char Direction;
    int Volume;
};

struct SPInputCombOrderBody {
    char ExchangeID;
    char InvestorID[16];
    char ShareholderID[11];
    char CombSecurityID[31];
    char CombStrategyID[11];
    char CombDirection;            // '0' combine, '1' split
    int Volume;
    SPCombLegBody Legs[4];
    int LegCount;
    int CombOrderRef;
    char CombPositionID[21];
};

struct SPCombOrderBody {
    char ExchangeID;
    char InvestorID[16];
    char ShareholderID[11];
    char CombSecurityID[31];
    char CombStrategyID[11];
    char CombDirection;
    int Volume;
    int FrontID;
    int SessionID;
    int CombOrderRef;
    char CombOrderSysID[21];
    char CombOrderStatus;
    char StatusMsg[81];
    char CombPositionID[21];
    char InsertTime[9];
};

struct SPInputCombOrderActionBody {
    char ExchangeID;
    char InvestorID[16];
    int FrontID;
    int SessionID;
    int CombOrderRef;
    char CombOrderSysID[21];
    char ActionFlag;
};

struct SPCombPositionBody {
    char InvestorID[16];
    char ExchangeID;
    char ShareholderID[11];
    char CombSecurityID[31];
    char CombStrategyID[11];
    int Volume;
    int AvailableVolume;
    double Margin;
};

struct SPCombPosDetailBody {
    char InvestorID[16];
    char ExchangeID;
    char ShareholderID[11];
    char CombPositionID[21];
    char CombStrategyID[11];
    char SecurityID[31];
    char PosiDirection;
    int Volume;
    char OpenDate[9];
};

struct SPCombSecurityBody {
    char ExchangeID;
    char CombSecurityID[31];
    char CombStrategyID[11];
    char CombStrategyName[81];
    int LegCount;
    double MarginRatio;
};

struct SPInputCombExerciseBody {
    char ExchangeID;
    char InvestorID[16];
    char ShareholderID[11];
    char CallSecurityID[31];
    char PutSecurityID[31];
    int Volume;
    int CombExerciseRef;
};

struct SPCombExerciseBody {
    char ExchangeID;
    char InvestorID[16];
    char ShareholderID[11];
    char CallSecurityID[31];
    char PutSecurityID[31];
    int Volume;
    int FrontID;
    int SessionID;
    int CombExerciseRef;
    char CombExerciseSysID[21];
    char ExerciseStatus;
    char StatusMsg[81];
    char InsertTime[9];
};

struct SPInputCombExerciseActionBody {
    char ExchangeID;
    char InvestorID[16];
    int FrontID;
    int SessionID;
    int CombExerciseRef;
    char CombExerciseSysID[21];
    char ActionFlag;
};

struct SPInquirySplitCombMarginDifferenceBody {
    char ExchangeID;
    char InvestorID[16];
    char CombPositionID[21];
};

struct SPRspInquirySplitCombMarginDifferenceBody {
    char ExchangeID;
    char InvestorID[16];
    char CombPositionID[21];
    double MarginDifference;
};

struct SPMarketStatusBody {
    char ExchangeID;
    char MarketID;
    char MarketStatus;
};

struct SPInvestorLimitPositionBody {
    char InvestorID[16];
    char ExchangeID;
    char UnderlyingSecurityID[31];
    int TotalPositionLimit;
    int LongPositionLimit;
    int TodayBuyOpenLimit;
    int TotalPosition;
    int LongPosition;
    int TodayBuyOpen;
};

struct SPInvestorLimitAmountBody {
    char InvestorID[16];
    double LongAmountLimit;
    double LongAmountFrozen;
    double LongAmountUsed;
};

} // namespace MIRUKPL

// Declares NS-local record type Name sharing the body Body.
#define MIRU_RECORD(Name, Body) struct Name : ::MIRUKPL::Body {}

// The order and maximum-volume inquiry records keep the platform's byte
// layout: the panels fill them by these offsets.
static_assert(sizeof(MIRUKPL::InputOrderBody) == 200, "order record must be 200 bytes");
static_assert(offsetof(MIRUKPL::InputOrderBody, ExchangeID) == 4, "layout");
static_assert(offsetof(MIRUKPL::InputOrderBody, InvestorID) == 5, "layout");
static_assert(offsetof(MIRUKPL::InputOrderBody, ShareholderID) == 37, "layout");
static_assert(offsetof(MIRUKPL::InputOrderBody, SecurityID) == 48, "layout");
static_assert(offsetof(MIRUKPL::InputOrderBody, Direction) == 79, "layout");
static_assert(offsetof(MIRUKPL::InputOrderBody, LimitPrice) == 80, "layout");
static_assert(offsetof(MIRUKPL::InputOrderBody, VolumeTotalOriginal) == 88, "layout");
static_assert(offsetof(MIRUKPL::InputOrderBody, OrderPriceType) == 92, "layout");
static_assert(offsetof(MIRUKPL::InputOrderBody, TimeCondition) == 93, "layout");
static_assert(offsetof(MIRUKPL::InputOrderBody, VolumeCondition) == 94, "layout");
static_assert(offsetof(MIRUKPL::InputOrderBody, Operway) == 95, "layout");
static_assert(offsetof(MIRUKPL::InputOrderBody, OrderRef) == 96, "layout");
static_assert(offsetof(MIRUKPL::InputOrderBody, LotType) == 100, "layout");
static_assert(offsetof(MIRUKPL::InputOrderBody, SelfTradeControl) == 122, "layout");
static_assert(offsetof(MIRUKPL::InputOrderBody, ForceCloseReason) == 132, "layout");
static_assert(offsetof(MIRUKPL::InputOrderBody, CreditPositionType) == 154, "layout");
static_assert(sizeof(MIRUKPL::InquiryMaxOrderVolumeBody) == 128, "inquiry record must be 128 bytes");
static_assert(offsetof(MIRUKPL::InquiryMaxOrderVolumeBody, ExchangeID) == 4, "layout");
static_assert(offsetof(MIRUKPL::InquiryMaxOrderVolumeBody, SecurityID) == 5, "layout");
static_assert(offsetof(MIRUKPL::InquiryMaxOrderVolumeBody, ShareholderID) == 68, "layout");
static_assert(offsetof(MIRUKPL::InquiryMaxOrderVolumeBody, Direction) == 79, "layout");
static_assert(offsetof(MIRUKPL::InquiryMaxOrderVolumeBody, OrderPriceType) == 80, "layout");
static_assert(offsetof(MIRUKPL::InquiryMaxOrderVolumeBody, TimeCondition) == 81, "layout");
static_assert(offsetof(MIRUKPL::InquiryMaxOrderVolumeBody, VolumeCondition) == 82, "layout");
static_assert(offsetof(MIRUKPL::InquiryMaxOrderVolumeBody, LimitPrice) == 88, "layout");
static_assert(offsetof(MIRUKPL::InquiryMaxOrderVolumeBody, LotType) == 96, "layout");
static_assert(offsetof(MIRUKPL::InquiryMaxOrderVolumeBody, CreditPositionType) == 125, "layout");

// The security record's layout is fixed: cache files store it raw.
static_assert(sizeof(MIRUKPL::SecurityBody) == 432, "security record must be 432 bytes");
static_assert(offsetof(MIRUKPL::SecurityBody, ExchangeID) == 9, "layout");
static_assert(offsetof(MIRUKPL::SecurityBody, SecurityID) == 10, "layout");
static_assert(offsetof(MIRUKPL::SecurityBody, SecurityName) == 41, "layout");
static_assert(offsetof(MIRUKPL::SecurityBody, ShortSecurityName) == 122, "layout");
static_assert(offsetof(MIRUKPL::SecurityBody, UnderlyingSecurityID) == 203, "layout");
static_assert(offsetof(MIRUKPL::SecurityBody, MarketID) == 234, "layout");
static_assert(offsetof(MIRUKPL::SecurityBody, ProductID) == 235, "layout");
static_assert(offsetof(MIRUKPL::SecurityBody, SecurityType) == 236, "layout");
static_assert(offsetof(MIRUKPL::SecurityBody, OrderUnit) == 237, "layout");
static_assert(offsetof(MIRUKPL::SecurityBody, BuyVolumeUnit) == 240, "layout");
static_assert(offsetof(MIRUKPL::SecurityBody, MaxLimitOrderBuyVolume) == 244, "layout");
static_assert(offsetof(MIRUKPL::SecurityBody, MinLimitOrderBuyVolume) == 248, "layout");
static_assert(offsetof(MIRUKPL::SecurityBody, MinMarketOrderBuyVolume) == 252, "layout");
static_assert(offsetof(MIRUKPL::SecurityBody, MaxMarketOrderBuyVolume) == 256, "layout");
static_assert(offsetof(MIRUKPL::SecurityBody, MinFixPriceOrderBuyVolume) == 260, "layout");
static_assert(offsetof(MIRUKPL::SecurityBody, SellVolumeUnit) == 264, "layout");
static_assert(offsetof(MIRUKPL::SecurityBody, MaxLimitOrderSellVolume) == 268, "layout");
static_assert(offsetof(MIRUKPL::SecurityBody, MinLimitOrderSellVolume) == 272, "layout");
static_assert(offsetof(MIRUKPL::SecurityBody, MinMarketOrderSellVolume) == 276, "layout");
static_assert(offsetof(MIRUKPL::SecurityBody, MaxMarketOrderSellVolume) == 280, "layout");
static_assert(offsetof(MIRUKPL::SecurityBody, MinFixPriceOrderSellVolume) == 284, "layout");
static_assert(offsetof(MIRUKPL::SecurityBody, FixPriceVolumeUnit) == 288, "layout");
static_assert(offsetof(MIRUKPL::SecurityBody, MaxFixPriceOrderBuyVolume) == 292, "layout");
static_assert(offsetof(MIRUKPL::SecurityBody, MinFixPriceOrderLotVolume) == 296, "layout");
static_assert(offsetof(MIRUKPL::SecurityBody, MinFixPriceOrderVolume) == 300, "layout");
static_assert(offsetof(MIRUKPL::SecurityBody, MaxFixPriceOrderVolume) == 304, "layout");
static_assert(offsetof(MIRUKPL::SecurityBody, FixPriceOrderFlag) == 308, "layout");
static_assert(offsetof(MIRUKPL::SecurityBody, ExtraFlags) == 312, "layout");
static_assert(offsetof(MIRUKPL::SecurityBody, PriceTick) == 320, "layout");
static_assert(offsetof(MIRUKPL::SecurityBody, ListDate) == 328, "layout");
static_assert(offsetof(MIRUKPL::SecurityBody, ParValue) == 344, "layout");
static_assert(offsetof(MIRUKPL::SecurityBody, SecurityStatus) == 352, "layout");
static_assert(offsetof(MIRUKPL::SecurityBody, PositionLimitRatio) == 360, "layout");
static_assert(offsetof(MIRUKPL::SecurityBody, Reserve368) == 368, "layout");
static_assert(offsetof(MIRUKPL::SecurityBody, UpperLimitPrice) == 376, "layout");
static_assert(offsetof(MIRUKPL::SecurityBody, PriceLimitType) == 392, "layout");
static_assert(offsetof(MIRUKPL::SecurityBody, PreClosePrice) == 400, "layout");
static_assert(offsetof(MIRUKPL::SecurityBody, BondInterest) == 416, "layout");

// Fields that callers find by position rather than by name.
static_assert(offsetof(MIRUKPL::FundTransferDetailBody, FundSerial) == 0, "serial number opens the record");
static_assert(offsetof(MIRUKPL::BrokerCreditSecurityBody, IsCollateral) == 32 &&
                  offsetof(MIRUKPL::BrokerCreditSecurityBody, CollateralRatio) == 48 &&
                  offsetof(MIRUKPL::BrokerCreditSecurityBody, IsWhiteList) == 80 &&
                  sizeof(MIRUKPL::BrokerCreditSecurityBody) == 88,
              "broker record layout the credit cache file copies");
static_assert(offsetof(MIRUKPL::CreditDebtBody, DebtNo) == 0, "debt number opens the record");
static_assert(offsetof(MIRUKPL::CreditFundQuotaBody, QuotaID) == 0, "quota id opens the record");
static_assert(offsetof(MIRUKPL::CreditPositionQuotaBody, PositionID) == 0, "position id opens the record");
static_assert(offsetof(MIRUKPL::CreditTransferBody, OrderSysID) == offsetof(MIRUKPL::CreditTransferBody, ExchangeID) + 1,
              "system id follows the exchange");
static_assert(offsetof(MIRUKPL::SPTradingAccountBody, UsefulMoney) ==
                  offsetof(MIRUKPL::SPTradingAccountBody, PreDeposit) + 2 * sizeof(double),
              "previous balance sits two places before the available funds");
static_assert(offsetof(MIRUKPL::SPTradingAccountBody, RiskDegree) ==
                  offsetof(MIRUKPL::SPTradingAccountBody, CloseProfit) + sizeof(double),
              "close profit sits directly before the risk degree");
