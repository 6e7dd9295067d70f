/*
 * Defines the interface of a query library for stock and credit accounts: request and answer
 * records, a callback class with empty default bodies, and an abstract class that sends requests.
 * A client creates the object, registers front and callbacks, calls Init, and logs in once
 * connected. A request can be refused at once by its return code; errors of the service come later
 * in the answer's CLZVDRspInfoField, matched by nRequestID. Stock and credit have separate types
 * even where the layouts agree. Field order and widths matter to callers as much as the order of
 * the virtual operations.
 */
#pragma once
// Value-added query library of the broker platform: history records,
// reference data, login records and pushes. Records are plain structs;
// text fields are NUL-terminated GBK. The order of the virtual operations
// is part of the binary contract: callers depend on each operation's
// position, so never reorder them (free places are kept as reserved).

#include <cstdint>

#if defined(_WIN32)
#  if defined(LZVALUEADDPROAPI_BUILD)
// The library's own build defines LZVALUEADDPROAPI_BUILD and exports the class; on Windows a
// client that includes the same header without it gets the import form.
#    define LZVALUEADDPROAPI_EXPORT __declspec(dllexport)
#  else
#    define LZVALUEADDPROAPI_EXPORT __declspec(dllimport)
#  endif
#else
// Keeps the class visible to clients even when the library is built with hidden symbols by
// default.
#  define LZVALUEADDPROAPI_EXPORT __attribute__((visibility("default")))
#endif

namespace LZVALUEADDPROAPI {

// Refusal codes of the request operations (0 means sent).
enum : int {
    // The reserved operations of the request class return -1 too, so a call that lands on one of
    // them reads the same as this code.
    LZVD_ERR_NOT_CONNECTED = -1,   // front not connected
    // Returned by the request call itself. The answer side has its own code for the same
    // condition, LZVD_RSP_NOT_LOGGED_IN, so a client has to handle both.
    LZVD_ERR_NOT_LOGGED_IN = -2,   // request needs a logged-in session
    // The terminator must lie inside the field: a char[21] takes at most 20 bytes of text, and 21
    // non-zero bytes count as unterminated.
    LZVD_ERR_BAD_FIELD = -3,       // text field over-long or not terminated
    // The list is the array of security ids given to the funds-flow subscriptions; the record is
    // the pReq of the other requests.
    LZVD_ERR_NULL_ARG = -4,        // missing record or list
    LZVD_ERR_RELEASED = -5,        // object already released
    LZVD_ERR_BAD_VALUE = -6,       // numeric field out of range
    // RegisterFront therefore has to come before Init.
    LZVD_ERR_NO_FRONT = -7,        // init without a registered front
};

// Answer error ids (in CLZVDRspInfoField::ErrorID).
enum : int {
    // Answer ids are zero or positive while refusal codes are negative, so the two sets cannot be
    // confused by value.
    LZVD_RSP_OK = 0,
    // A temporary state, unlike the two login errors that follow: the same login can succeed when
    // repeated later.
    LZVD_RSP_RETRY_LATER = 10,      // service not ready: log in again later
    LZVD_RSP_BAD_LOGIN = 11,        // unknown user or wrong password
    LZVD_RSP_WRONG_KIND = 12,       // account kind does not match the user
    LZVD_RSP_UNKNOWN_SECURITY = 13,
    // Lies far outside the run of 10 to 15 around it, so a range test over those values misses it.
    LZVD_RSP_NOT_LOGGED_IN = 16417,  // query or subscription before login
    LZVD_RSP_BAD_VALUE = 14,         // a query value the service cannot serve
    // Tells a failed read apart from an empty result, which comes as a null record with its flags
    // set.
    LZVD_RSP_NO_DATA = 15,           // the service's history data cannot be read
};

// Account kind of the login record.
const char LZVD_ACCOUNT_STOCK = 'A';
// These letters belong to the login record. The login-record query marks the same two kinds with
// the digits '1' and '2', so the codes cannot be passed from one to the other.
const char LZVD_ACCOUNT_CREDIT = 'B';

// Page size used when a request asks for 0 or less.
const int LZVD_DEFAULT_PAGE_SIZE = 200;
// Largest page size of the paged requests. The size decides how many requests a long answer needs:
// 450 records take three pages of 200, 200 and 50 at the default size, and one page at this size.
const int LZVD_MAX_PAGE_SIZE = 1000;

#pragma pack(push, 8)

// ---- common ------------------------------------------------------------

struct CLZVDRspInfoField {
    // Zero means success, and callers test this rather than the text. Under the 8-byte packing the
    // record takes 88 bytes: 4 for the id, 81 for the text and 3 of padding.
    int32_t ErrorID;
    // Holds 80 bytes of text, which is 40 Chinese characters since GBK uses two bytes for each.
    // Text cut at a byte count can end in half a character.
    char ErrorMsg[81]; // GBK
};

// Consists of char fields throughout, so it has no padding: 21 + 1 + 41 + 11 + 16 + 1 + 1 = 92
// bytes. Inserting a field would move those behind it for callers already built.
struct CLZVDReqUserLoginField {
    char UserID[21];
    // A single code without a terminator, so it must not be read as a string. The service answers
    // LZVD_RSP_WRONG_KIND when it does not fit the user.
    char AccountType;      // LZVD_ACCOUNT_STOCK or LZVD_ACCOUNT_CREDIT
    // Up to 40 bytes of password, plus the terminator.
    char Password[41];
    char ProductInfo[11];
    // Exactly wide enough for the longest dotted IPv4 address, 15 characters, and its terminator.
    char OuterIPAddress[16];
    char ClientType;       // '0'
    char LoginFlag;        // '1'
};

// Answer to a login. The ErrorID beside it in the callback tells whether the login succeeded; this
// record has no status of its own.
struct CLZVDRspUserLoginField {
    char UserID[21];
    char AccountType;
    // Nine bytes leave room for eight characters, enough for a date without separators such as
    // 20240102.
    char TradingDay[9];
    char LoginTime[9];
    // The four char fields before it fill exactly 40 bytes, so it is aligned without padding.
    int32_t SessionID;
    char ServerName[41];
};

// The id is narrower here than at login, 15 characters against 20, so it needs its own length
// check and cannot be copied over with the login field's size.
struct CLZVDReqUserLogoutField {
    char UserID[16];
};

// ---- login records -----------------------------------------------------

struct CLZVDReqQryNexarityLoginRecordField {
    // The request takes two kinds, while the same field in the answer has a wider range of codes.
    char MarketType;       // '1' stock, '2' credit
    // A number and not a digit character: pass 2, not '2'. The neighbouring fields are characters,
    // and three bytes of padding separate this one from MarketType.
    int32_t QryType;       // 1 today's logins, 2 the latest two (this one and the one before)
    char QryFlag;          // '1'
};

// One login of the account; answers list the newest first.
struct CLZVDNexarityLoginRecordField {
    // Has the width of the login record's UserID, so an id copied from there fits.
    char UserID[21];       // account id
    // With '0' for any and the quote and futures kinds, this is a wider set than the request's '1'
    // and '2'; code that switches on it needs a default.
    char MarketType;       // '0' any, '1' stock, '2' credit, '3' option, '4' futures, '5'/'6' quotes
    char AuthMode;         // '0' password, '1' fingerprint, '2' key chain
    char DeviceClass;      // '0' any, '1' PC, '2' mobile
    // Same width as OuterIPAddress in the login request.
    char IPAddress[16];
    char MacAddress[21];
    char LoginDate[9];
    char LoginTime[9];
    // Runs the opposite way to the error ids: non-zero is success here, while zero is success in
    // ErrorID just below.
    int32_t LoginStatus;   // non-zero: logged in; 0: refused
    int32_t ErrorID;       // why a login was refused, 0 otherwise
    // Belongs to the recorded login and not to the query; an error of the query itself is in
    // CLZVDRspInfoField.
    char ErrorMsg[81];     // GBK
    char TerminalInfo[129];
    int32_t NodeID;
};

// ---- capital accounts and pushes --------------------------------------

struct CLZVDQryTradingAccountField {
    // As wide as ActID in the capital records, so an account id taken from an answer can be copied
    // back into a query.
    char AccountID[47];
};

// Repeats the stock request field for field as a separate type, so the compiler rejects a stock
// record handed to ReqCreditQryVATradingAccount.
struct CLZVDCreditQryTradingAccountField {
    char AccountID[47];
};

// Stock capital: the node id is a number.
struct CLZVDTradingAccountField {
    // The credit record keeps this id as text, which shifts the fields behind it; the two capital
    // records cannot be copied over one another as blocks.
    int32_t SvrID;         // node id
    // Up to 46 characters and the terminator.
    char ActID[47];        // capital account
    char Cur;              // currency '0' CNY
    // The amounts are doubles from here on, so compare them with a tolerance rather than for
    // equality.
    double Useful;         // available
    double FchLmt;         // withdrawable
    double Dpst;           // deposit today
    double Withdraw;       // withdrawal today
    // Cash and fees are frozen in separate amounts; the same split returns further down for
    // undelivered money.
    double FrzCash;        // frozen cash
    double FrzCms;         // frozen fee
    double Cms;            // fee today
    // A start-of-day value, unlike the deposit and withdrawal above, which build up during the
    // day.
    double PreDpst;        // balance at the start of the day
    // The five further amounts of the trader library's account record.
    double PreUnDlvMny;    // undelivered money of the previous day
    // The current counterpart of PreUnDlvMny. The three amounts after it are the frozen cash,
    // frozen fee and fee that go with undelivered money.
    double UnDlvMny;       // undelivered money (sales not yet settled)
    double UnDlvFrzCash;
    double UnDlvFrzCms;
    double UnDlvCms;
};

// Stock position: the node id is a number. Identity texts are as wide as
// those of the trader library's position record, which the push refills.
struct CLZVDPositionField {
    // A number as in the stock capital record, so the two stock pushes can be matched by node
    // without converting text.
    int32_t SvrID;
    // Thirty characters plus terminator, the width used for security ids throughout these records.
    char Sec[31];          // security id
    // Exchange and market are two separate one-character codes; neither is a string.
    char ExID;             // exchange code
    char MktID;            // market code
    // Matches the InvestorID width of the queries, 15 characters and terminator.
    char InvID[16];        // investor id
    char BizUnitID[16];    // second account identifier
    char ShdrID[11];       // shareholder id
    char Date[9];
    char SecName[81];
    // Quantities come in pairs, a position followed by its frozen part. They are 64-bit here,
    // while the history records count shares in 32 bits.
    int64_t HtyPos;        // yesterday's position
    int64_t HtyPosFrz;
    // Today's changes are kept apart by origin: buying and selling, creation and redemption, split
    // and merge, each with its own frozen part.
    int64_t TdyBSPos;      // today's buy/sell position
    int64_t TdyBSPosFrz;
    int64_t TdyPRPos;      // today's creation/redemption position
    int64_t TdyPRPosFrz;
    int64_t TdySMPos;      // today's split/merge position
    int64_t TdySMPosFrz;
    // Opening and holding cost are separate figures; neither stands in for the other.
    double OPC;            // opening cost
    double TPC;            // holding cost
    // In this record the previous, current and available positions follow one another in that
    // order; the credit record orders them differently.
    int64_t PrePos;        // yesterday's unchanged position
    int64_t CurPos;        // current position
    // May differ from the current position, so use this one to decide how much can be sold.
    int64_t Avl;           // available position
    double TdyCms;         // today's commission
    int64_t TdyOpenVol;    // bought today
    double PreCostPrice;   // cost price of the previous day
    // Profit on what is still held; ClsPft next to it covers what has been closed.
    double CurPft;         // current profit
    double ClsPft;         // accumulated closed profit
};

// Credit capital: the node id is a text.
struct CLZVDCreditTradingAccountField {
    // Ten characters are enough for any non-negative 32-bit number, so a numeric node id of the
    // stock side fits here as text.
    char SvrID[11];
    char ActID[47];
    char Cur;
    // From here to PreDpst the amounts have the names and order of the stock capital record.
    double Useful;
    double FchLmt;
    double Dpst;
    double Withdraw;
    double FrzCash;
    double FrzCms;
    double Cms;
    double PreDpst;
    // Eight amounts that the stock record lacks begin here, wedged between PreDpst and
    // PreUnDlvMny. The remaining five therefore match the stock record by name but not by
    // position.
    double RytIn;          // premium received
    double RytOut;         // premium paid
    // The CS amounts follow the short-sale proceeds through their states: received, used, frozen
    // and occupied, with two movements of today after them.
    double CSAmt;          // short-sale proceeds
    double CSUseAmt;       // short-sale proceeds used
    double CSFrzAmt;       // short-sale proceeds frozen
    double CSOcpAmt;       // short-sale proceeds occupied
    double CSTdyOcpAmt;    // occupied today
    double CSTdyRlsAmt;    // released today
    // The same five undelivered amounts as at the end of the stock record.
    double PreUnDlvMny;
    double UnDlvMny;
    double UnDlvFrzCash;
    double UnDlvFrzCms;
    double UnDlvCms;
};

// Credit position: the node id is a text.
struct CLZVDCreditPositionField {
    // Compare as text with the NodeID of the credit investor records, which has the same width.
    char SvrID[11];
    char Sec[31];
    char ExID;
    char MktID;
    char InvID[16];
    char BizUnitID[16];
    char ShdrID[11];
    char Date[9];
    char SecName[81];
    // The four pairs of position and frozen part stand in the same order as in the stock record.
    int64_t HtyPos;
    int64_t HtyPosFrz;
    int64_t TdyBSPos;
    int64_t TdyBSPosFrz;
    int64_t TdyPRPos;
    int64_t TdyPRPosFrz;
    int64_t TdySMPos;
    int64_t TdySMPosFrz;
    // Placed before the two costs here, but after TdyOpenVol in the stock record. Convert between
    // the two field by field by name; both are doubles, so a mistake in position would go
    // unnoticed by the compiler.
    double PreCostPrice;
    double OPC;
    double TPC;
    // Current, available, previous: another order than the previous, current, available of the
    // stock record.
    int64_t CurPos;
    int64_t Avl;
    int64_t PrePos;
    double TdyCms;
    int64_t TdyOpenVol;
    double CurPft;         // current profit
    double ClsPft;         // accumulated closed profit
    // The fields from here to the end have no counterpart in the stock position. Names starting
    // with CB concern financing, those with CS short selling.
    int64_t CBPos;         // financed position
    double CBAmt;          // financed amount
    // Amount and volume describe the same untraded financing orders from two sides; the type tells
    // them apart, double for money and 64-bit integer for shares.
    double CBUtAmt;        // financing not yet traded: amount
    int64_t CBUtVol;       // and volume
    double CBFrzMgn;       // financing frozen margin
    double CBInstFee;      // financing interest
    // A quantity owed, kept apart from CurPos rather than netted into it by this layout.
    int64_t CSPos;         // short position
    double CSAmt;          // short-sale amount
    double CSInstFee;      // short-sale interest and fees
    // Pledges in and out are two counts, so the net movement is the first minus the second: 500 in
    // and 200 out leave 300.
    int64_t CltlInPos;     // pledged in as collateral
    int64_t CltlOutPos;    // pledged out
};

// Real-time credit figures; the amounts follow the order in which the
// terminal stores them.
struct CLZVDCreditInvestorRealTimeCreditInfoField {
    // One push describes the whole credit account; there is no security id in it.
    char SvrID[11];
    char InvestorID[16];
    // First of 32 doubles in a row. Since their types agree, swapping two of them still compiles,
    // so a reordering shows up only as wrong figures.
    double CltlRto;        // collateral maintenance ratio
    double UsfMgn;         // available margin
    double Predpst;        // balance of the previous day
    // Money, in contrast to the margin in UsfMgn two fields above.
    double UsfMny;         // available money
    double Dpst;
    double Wtd;
    double StkMV;          // market value of the securities
    // A separate figure from StkMV because securities need not count in full as collateral: 10000
    // of market value at a rate of 0.7 counts as 7000.
    double CltlMV;         // market value counted as collateral
    // Debt already incurred; debt that would arise from orders still waiting is in CBUtDebt.
    double CBDebt;         // financing debt not yet repaid
    double CBUtDebt;       // financing debt of untraded orders
    double CBFrzMgn;
    double CBPft;          // financing profit
    // Values the short debt at the price sold, while CSDebt uses the market price. A short sale of
    // 1000 shares at 10 is 10000 here; when the price reaches 11, CSDebt is 11000.
    double CSMny;          // short-sale amount not yet repaid
    double CSDebt;         // market value of the short debt
    double CSUtDebt;       // short-sale debt of untraded orders
    double CSFrzMgn;
    double CSPft;          // short-sale profit
    double IntFee;         // interest and fees
    double TotlAst;
    double TotlDebt;
    // Follows gross assets and total debt; with 150000 in assets and 50000 of debt the net is
    // 100000.
    double NetAst;
    double CBMgn;          // margin occupied by financing
    double CSMgn;          // margin occupied by short sales
    // A reduced view of CBPft, to be used where the haircut applies; CSPft and CCSellPft form the
    // same pair for short sales.
    double CCBuyPft;       // financing profit after haircut
    double CCSellPft;      // short-sale profit after haircut
    // Differs from CltlRto, which gives the ratio as it stands.
    double PdtCltlRto;     // projected maintenance ratio
    double TotlCcltAst;    // total liquid assets
    double RmnCcltAst;     // remaining liquid assets
    double CBCcltMgn;
    double CBFrzCcltMgn;
    double CSCcltMgn;
    double CSFrzCcltMgn;
    // Room for a time such as 09:30:15. The only text behind the block of amounts.
    char UpdTime[9];
};

// ---- investors, nodes, cancel records ---------------------------------

struct CLZVDQryInvestorField {
    // Must still hold a terminated text when empty, so clear the record before sending it.
    char InvestorID[16];   // empty: the logged-in investor
};

// Same layout as the stock query, with its own type because the credit request takes nothing else.
struct CLZVDCreditQryInvestorField {
    char InvestorID[16];
};

// One investor with the node that serves it; the answer comes through OnRspQryInvestor.
struct CLZVDInvestorField {
    char InvestorID[16];
    char InvestorName[81];
    // Numeric in the stock records. The 97 bytes of text before it leave three bytes of padding.
    int32_t NodeID;
    char NodeName[41];
};

// With the node id as text the whole record is characters, 149 bytes without padding, so its
// layout differs from the stock one from NodeID on.
struct CLZVDCreditInvestorField {
    char InvestorID[16];
    char InvestorName[81];
    char NodeID[11];
    char NodeName[41];
};

// Carries the investor alone: there is no field to ask for a single node.
struct CLZVDQryInvestorNodePosStockField {
    char InvestorID[16];
};

// The credit twin, taken by ReqQryInvestorNodePosCredit and answered with records whose node id is
// text.
struct CLZVDQryInvestorNodePosCreditField {
    char InvestorID[16];
};

// Where an investor's stock positions are held, one record per node.
struct CLZVDInvestorNodePosStockField {
    // Repeated in each record of an answer: an investor with positions on two nodes gets two
    // records that differ in NodeID.
    char InvestorID[16];
    int32_t NodeID;
    char NodeName[41];
    // A count of positions, not of shares. Summing it over the records of one answer gives the
    // investor's total: 3 on one node and 2 on another make 5.
    int32_t PositionCount;
    double MarketValue;
    double Available;
};

// Same figures as the stock record, but keyed by a text node id.
struct CLZVDInvestorNodePosCreditField {
    char InvestorID[16];
    char NodeID[11];
    char NodeName[41];
    int32_t PositionCount;
    double MarketValue;
    double Available;
};

// Asks for the cancel records of an investor, with no filter for time or security.
struct CLZVDQryOrderActionField {
    char InvestorID[16];
};

// Taken by ReqCreditQryOrderAction. The callback with the credit cancel records is named
// OnRspCreditQryCancelOrder, so request and answer do not share a name.
struct CLZVDCreditQryOrderActionField {
    char InvestorID[16];
};

// Describes one attempt to cancel an order. It names both the order concerned and the cancel
// itself, and its status belongs to the cancel and not to the order.
struct CLZVDOrderActionField {
    char InvestorID[16];
    char ExchangeID;
    // The exchange's number, which stays distinct from the local ids below.
    char OrderSysID[21];    // exchange order number
    char ActionFlag;        // '0' cancel
    char CancelTime[9];     // hh:mm:ss
    // The order's local id; CancelLocalID next to it identifies the cancel request, so two
    // attempts on one order can be told apart.
    char OrderLocalID[21];
    char CancelLocalID[21];
    char ShareholderID[11];
    // A character, so compare with '2' and not 2. Codes '0' and '1' are still on their way, '2'
    // and '3' are final.
    char ActionStatus;      // '0' parked, '1' submitted, '2' done, '3' refused
    char StatusMsg[81];
    // Stands between two text fields and not at the start, as SvrID does in the position record.
    int32_t NodeID;
    char SecurityID[31];
};

// The fields of the stock cancel record under the same names and in the same order; the node id is
// text here, which moves SecurityID behind it.
struct CLZVDCreditCancelOrderField {
    char InvestorID[16];
    char ExchangeID;
    char OrderSysID[21];
    char ActionFlag;
    // Eight characters and the terminator, as in the stock record.
    char CancelTime[9];
    char OrderLocalID[21];
    char CancelLocalID[21];
    char ShareholderID[11];
    char ActionStatus;
    char StatusMsg[81];
    char NodeID[11];
    char SecurityID[31];
};

// ---- reference data ---------------------------------------------------

struct CLZVDQryDividendInfoField {
    // Start and end of the period, each up to eight characters.
    char BeginDate[9];
    char EndDate[9];
    char ExchangeID;
    char SecurityID[31];
    // A negative size also means the default. With a size of 100, page 3 holds records 201 to 300.
    int32_t PageSize;       // 0: the default page size
    // Increase it until the answer sets bIsTotalLast; bIsPageLast marks the end of one page and
    // does not tell whether another follows.
    int32_t PageNum;        // from 1
};

// One distribution of one security; a security with several in the period gets one record for
// each.
struct CLZVDDividendDataField {
    char SecurityID[31];
    char ExchangeID;
    char ExDividendDate[9];  // the record's date text
    char RecordDate[9];
    // Per single share, while plans are often worded per ten: 5 in cash for ten shares is 0.5
    // here.
    double CashPerShare;     // cash dividend per share
    // A plan of 3 new shares for ten held is 0.3, so 1000 shares grow by 300.
    double ShareRatio;       // bonus and converted shares per share
    char PlanText[129];
};

// Has a page number but no page size, unlike the dividend query.
struct CLZVDQryEquityStructureInfoField {
    char ExchangeID;
    char SecurityID[31];
    int32_t PageNum;         // 1
    // A number used as a flag; 1 narrows the answer to the newest record and so removes the need
    // to page.
    int32_t LatestOnly;      // 1: only the latest structure
};

// One state of a company's share capital, valid from ChangeDate until the next record's date.
struct CLZVDEquityStructureDataField {
    char SecurityID[31];
    char ExchangeID;
    char ChangeDate[9];
    // Share counts in ten-thousands of shares.
    double TotalShares;
    // Multiply by 10000 before comparing with share counts elsewhere: 12000 here is 120 million
    // shares.
    double FloatShares;      // circulating shares
    double RestrictedShares;
};

// Has no exchange field, since the request concerns Hong Kong shares alone.
struct CLZVDQryHKshareEventField {
    char SecurityID[31];
    // Zero is a filter value for the request; the records themselves carry the codes 1 to 3.
    int32_t EventType;       // 0 all kinds
    int32_t PageNum;
};

// One corporate event. Its two dates are separate, so sorting by event and by payment can give
// different orders.
struct CLZVDHKshareEventField {
    char SecurityID[31];
    // Tells apart two events of one security that share a date.
    char EventID[21];        // second text field: the event's key
    int32_t EventType;       // 1 dividend, 2 split, 3 rights issue
    char EventDate[9];
    char PayDate[9];
    double Amount;
    // Three letters plus terminator, enough for a code such as HKD. Amount has no meaning without
    // it.
    char Currency[4];
    char Description[129];
};

// Ties one industry to one security, so an industry with several securities repeats its code and
// name in several records.
struct CLZVDIndustryCodeListDataField {
    char IndustryCode[21];
    char IndustryName[61];
    char SecurityID[31];
    char ExchangeID;
};

// Query for daily prices over a period, paged like the dividend query.
struct CLZVDReqQryStockDayQuotationField {
    char BeginDate[9];
    char EndDate[9];
    char ExchangeID;
    char SecurityID[31];
    // The prices returned are unadjusted whichever flag is sent, so a client that needs adjusted
    // prices has to calculate them.
    char AdjustFlag;         // '0' none, '1' forward, '2' backward (not applied by the simulation)
    int32_t PageSize;
    // Counts from 1 like the other page numbers.
    int32_t PageNum;
};

// Adds no field, so the layout is that of the stock query. Being a type of its own, it keeps
// ReqInquiryBondDayQuotation from accepting a stock query by mistake.
struct CLZVDQryBondDayQuotationField : CLZVDReqQryStockDayQuotationField {};

// One trading day of one security.
struct CLZVDStockDayQuotationField {
    char TradingDay[9];
    char SecurityID[31];
    char ExchangeID;
    // Reference for the day's change: a close of 10.5 after a previous close of 10 is a rise of 5
    // percent.
    double PreClosePrice;
    double OpenPrice;
    double HighestPrice;
    double LowestPrice;
    double ClosePrice;
    // 64-bit because a day's volume can pass the 2147483647 that fits in 32 bits.
    int64_t Volume;
    double Turnover;
};

// Repeats the stock day record in full and does not derive from it, so code written for the stock
// type does not accept this one.
struct CLZVDBondDayQuotationField {
    char TradingDay[9];
    char SecurityID[31];
    char ExchangeID;
    double PreClosePrice;
    double OpenPrice;
    double HighestPrice;
    double LowestPrice;
    double ClosePrice;
    int64_t Volume;
    double Turnover;
    // The one addition to the stock day fields, placed last so that the others keep the same
    // order.
    double AccruedInterest;
};

// An index day uses the stock fields unchanged; the separate type is what
// OnRspQryIndexDayQuotation is declared with.
struct CLZVDIndexDayQuotationField : CLZVDStockDayQuotationField {};

// Pushed after a funds-flow subscription and not tied to a request id, so the client matches it by
// security and exchange.
struct CLZVDFundsFlowMarketDataField {
    char SecurityID[31];
    char ExchangeID;
    char UpdateTime[9];
    // Combines the four amounts below it: inflow 300 and 200 against outflow 100 and 250 gives
    // 150. Medium and small orders stay out of it.
    double MainNetInflow;     // large and super-large orders, net
    double SuperLargeInflow;
    double SuperLargeOutflow;
    double LargeInflow;
    double LargeOutflow;
    double MediumInflow;
    double MediumOutflow;
    double SmallInflow;
    double SmallOutflow;
};

// ---- history queries --------------------------------------------------

// History request with a security filter.
struct CLZVDReqQryHistoryOrderEXField {
    // Leave it empty but terminated; a cleared record does both.
    char CustomerID[21];     // left empty: the logged-in customer
    char BeginDate[9];
    char EndDate[9];
    // Sits in front of the flag and paging fields, which is why this request cannot stand in for
    // the capital one that lacks it.
    char SecurityID[31];     // empty: all securities
    // A character code, not a number.
    char QryFlag;            // '2'
    // Zero or less gives the default of 200 records; larger sizes are bounded by
    // LZVD_MAX_PAGE_SIZE.
    int32_t PageSize;
    int32_t PageNum;         // from 1
};
// The eight types from here on add no members and keep the layout of the order query. Each request
// operation takes its own type, so the compiler catches a query sent to the wrong operation. A
// field added to the base would change all of them at once.
struct CLZVDReqQryHistoryTradeEXField : CLZVDReqQryHistoryOrderEXField {};
struct CLZVDReqQryHistoryDeliveryField : CLZVDReqQryHistoryOrderEXField {};
// Shares the security filter with the order query, so holdings can be asked for a single security.
struct CLZVDReqQryHistoryHoldField : CLZVDReqQryHistoryOrderEXField {};
// The credit queries derive from the stock query base directly; a stock record is still not
// accepted where a credit one is expected.
struct CLZVDCreditQryHistoryOrderEXField : CLZVDReqQryHistoryOrderEXField {};
struct CLZVDCreditQryHistoryTradeEXField : CLZVDReqQryHistoryOrderEXField {};
struct CLZVDCreditQryHistoryDeliveryField : CLZVDReqQryHistoryOrderEXField {};
struct CLZVDCreditQryHistoryHoldField : CLZVDReqQryHistoryOrderEXField {};
// Debts exist on the credit side only, so this one has no stock twin.
struct CLZVDCreditQryHistoryDebtInfoField : CLZVDReqQryHistoryOrderEXField {};

// History request without a security filter.
struct CLZVDReqQryHistoryCapitalField {
    // Same role and width as in the order query, but without SecurityID the fields behind the
    // dates move: PageSize is at byte 40 here and at byte 72 there.
    char CustomerID[21];
    char BeginDate[9];
    char EndDate[9];
    char QryFlag;
    // Follows the paging rules of the other history requests.
    int32_t PageSize;
    int32_t PageNum;
};
// Fund movements are asked for by period alone. The records do name a security, so a client that
// wants one security filters the answers itself.
struct CLZVDReqQryHistoryFundDetailField : CLZVDReqQryHistoryCapitalField {};
// Same layout again, under the type that the credit operation requires.
struct CLZVDCreditQryHistoryCapitalField : CLZVDReqQryHistoryCapitalField {};
struct CLZVDCreditQryHistoryFundDetailField : CLZVDReqQryHistoryCapitalField {};

// Profit request: dates and security filter only; answered in one piece.
struct CLZVDReqQryHisShareProfitField {
    // There are no page fields in this request. The stock answer still arrives through a callback
    // with both page flags, the credit answer through one with a single last flag.
    char CustomerID[21];
    char BeginDate[9];
    char EndDate[9];
    char SecurityID[31];
};
// Same fields for the credit operation; its answer callback is OnRspCreditQryHisShareProfit.
struct CLZVDCreditQryHisShareProfitField : CLZVDReqQryHisShareProfitField {};

// ---- history records --------------------------------------------------

struct CLZVDHistoryOrderEXField {
    // Identifies the customer on each record, so records can be kept after the callback without
    // their request.
    char CustomerID[21];
    char SecurityID[31];
    // This and Direction are single codes that need translating for display, unlike the delivery
    // record, which brings ready text.
    char PriceType;          // order price type code
    char Direction;          // direction code
    double LimitPrice;
    // Counts shares in 32 bits, so widen before adding up many orders.
    int32_t VolumeTotalOriginal;
    char TimeCondition;
    char VolumeCondition;
    char ExchangeID;
    char ShareholderID[11];
    char OrderStatus;
    // The unfilled rest is the original volume minus this: 1000 ordered and 300 traded leave 700.
    int32_t VolumeTraded;
    char OrderDate[9];
    // Twelve characters hold the long form, 09:30:15.123. Parsers have to accept the
    // eight-character form as well.
    char OrderTime[13];      // hh:mm:ss or hh:mm:ss.mmm
    char StatusMsg[81];      // GBK
    double TradeAmount;
    // The same number appears in the trade records and links an order with its trades.
    char OrderSysID[21];
};
// Credit orders use the stock record unchanged, so code working on a reference to the base handles
// both.
struct CLZVDCreditHistoryOrderEXField : CLZVDHistoryOrderEXField {};

// One fill. An order filled in several parts yields several records with different trade ids.
struct CLZVDHistoryTradeEXField {
    char CustomerID[21];
    char SecurityID[31];
    char ExchangeID;
    char TradeID[21];
    char Direction;
    char ShareholderID[11];
    // Price of this fill; the order's average needs the volumes as weights: 100 at 10 and 300 at
    // 12 average 11.5.
    double Price;
    int32_t Volume;
    char TradeDate[9];
    char TradeTime[13];
    double Commission;
    // Placed last and equal in width to OrderSysID of the order record, with which it is compared.
    char OrderSysID[21];
};
// Adds nothing to the stock trade record beyond a separate type.
struct CLZVDCreditHistoryTradeEXField : CLZVDHistoryTradeEXField {};

// One line of a settlement statement: a trade with its charges and the balances after it.
struct CLZVDHistoryDeliveryField {
    char CustomerID[21];
    char TradeDate[9];
    char TradeTime[13];
    char SecurityID[31];
    char SecurityName[41];   // ready text
    // A text of up to eight characters here, whereas orders and trades carry a one-character
    // ExchangeID. Comparing the two needs a mapping.
    char Exchange[9];        // ready text such as "SH"
    char BSKind[21];         // ready text of the buy/sell kind
    // Differs from TradeAmount by the charges: a purchase of 1000 shares at 10 with 5 in charges
    // moves 10005, while the trade amount stays 10000.
    double ActualAmount;     // amount actually paid or received
    double TradeAmount;
    int32_t TradeVolume;
    double TradePrice;
    // The four charges are separate fields, so a total has to add tax, transfer fee, commission
    // and exchange fee.
    double StampTax;
    double TransferFee;
    double Commission;
    double ExchangeFee;
    // Text in the stock record, up to 20 characters, and therefore not limited to digits or to 32
    // bits.
    char SerialNum[21];
    char ShareholderID[11];
    // The balances reflect the state after this line, so they make sense in statement order only.
    int32_t ShareBalance;
    double FundBalance;
    double OpenCostPrice;
    double CloseProfit;
};

// As the stock record, but the serial number is a number.
struct CLZVDCreditHistoryDeliveryField {
    // A record of its own and not derived from the stock one, because a field in the middle has
    // another type.
    char CustomerID[21];
    char TradeDate[9];
    char TradeTime[13];
    char SecurityID[31];
    char SecurityName[41];
    char Exchange[9];
    char BSKind[21];
    double ActualAmount;
    double TradeAmount;
    int32_t TradeVolume;
    double TradePrice;
    double StampTax;
    double TransferFee;
    double Commission;
    double ExchangeFee;
    // Takes 4 bytes where the stock record has 21, so ShareholderID and the fields after it do not
    // line up with the stock layout. Convert it explicitly when both kinds go into one table.
    int32_t SerialNum;
    char ShareholderID[11];
    int32_t ShareBalance;
    double FundBalance;
    double OpenCostPrice;
    double CloseProfit;
};

// Assets of the account on one trading day.
struct CLZVDHistoryCapitalField {
    char TradingDay[9];
    char CustomerID[21];
    double TotalAsset;
    double CustomerFund;
    double TotalMarketValue;
    // Money moved in and out during the day. A change in total assets contains these movements, so
    // they have to be taken out before it is read as profit.
    double Deposit;
    double Withdraw;
    double DayProfit;
    // This and the two following amounts are what the credit record replaces with debt, net assets
    // and interest.
    double BondNotDue;       // bonds not yet due
    double FundMarketValue;
    double OTCAsset;
};

// Agrees with the stock capital record up to DayProfit and has the same size, so reading it
// through the wrong type would give plausible but wrong values in the last three fields.
struct CLZVDCreditHistoryCapitalField {
    char TradingDay[9];
    char CustomerID[21];
    double TotalAsset;
    double CustomerFund;
    double TotalMarketValue;
    double Deposit;
    double Withdraw;
    double DayProfit;
    // Total assets do not have the debt taken off; NetAsset is the figure after it.
    double TotalDebt;
    double NetAsset;
    double TotalInterest;
};

// One movement of money with the balance that followed it.
struct CLZVDHistoryFundDetailField {
    char SerialNum[21];
    char TradingDay[9];
    char PostTime[9];
    char CustomerID[21];
    char BizSubject[41];     // business subject text
    // Inflow and outflow are two fields rather than one signed amount.
    double Deposit;
    double Withdraw;
    double FundBalance;
    char Summary[81];        // operation summary
    // Exchange and security identify what the money was paid for; a plain bank transfer concerns
    // neither.
    char Exchange[9];        // text such as "SH"
    char SecurityID[31];
};
// The credit statement has the same columns as the stock one.
struct CLZVDCreditHistoryFundDetailField : CLZVDHistoryFundDetailField {};

// Holding of one security at the end of one trading day. A period of five days yields up to five
// records per security.
struct CLZVDHistoryHoldField {
    char TradingDay[9];
    char CustomerID[21];
    char ShareholderID[11];
    // Text, as in the delivery record, not the one-character code.
    char Exchange[9];        // text such as "SH"
    char SecurityID[31];
    // In 32 bits, while the live position records use 64.
    int32_t Position;
    // Total cost of the holding; OpenCostPrice is a price per share.
    double PositionCost;
    double AccumProfit;
    double OpenCostPrice;
};
// Lists credit holdings in the stock layout, without the debt fields of the live credit position.
struct CLZVDCreditHistoryHoldField : CLZVDHistoryHoldField {};

// Result of one security over the period asked for, with values at both ends and the trading
// between them.
struct CLZVDHisShareProfitField {
    char CustomerID[21];
    char ExchangeID;
    char SecurityID[31];
    // Together with EndMarketValue this covers holdings, while the two amounts below cover trades
    // in between.
    double BeginMarketValue;
    double EndMarketValue;
    double OpenAmount;       // bought in the period
    double CloseAmount;      // sold in the period
    double Profit;
    // The record carries the end of the period but not its start, which the client has to keep
    // from its request.
    char EndDate[9];
    // Zero means the security was first bought within the period; a zero EndPosition means it was
    // sold out by the end.
    int32_t BeginPosition;
    int32_t EndPosition;
};
// Same columns for the credit account.
struct CLZVDCreditHisShareProfitField : CLZVDHisShareProfitField {};

// One debt contract as it stood on TradingDate, so a contract can appear once for each day of the
// period.
struct CLZVDCreditHistoryDebtInfoField {
    char TradingDate[9];
    char CustomerID[21];
    // Day the debt arose. TradingDate above is the day the record describes; the difference
    // between them is the age of the debt.
    char OpenDate[9];
    // Stored as a number: compare with 61 or 64, not with characters. It decides which of the two
    // volumes below applies.
    int32_t DebtKind;        // 61 financing buy (融资买入), 64 short sale (融券卖出)
    char ExchangeID;
    char ShareholderID[11];
    char SecurityID[31];
    // Shares bought on financing; ShortVolume holds the borrowed shares of a short sale.
    int32_t FinanceVolume;
    int32_t ShortVolume;
    // Interest is not included, so the sum owed before repayments needs both: 10000 here and 86 in
    // DebtInterest make 10086.
    double DebtAmount;       // principal part
    double DebtInterest;     // interest and fee part
    // Repayment is recorded in money here and in shares in RepaidVolume, as a short sale can be
    // repaid by returning shares.
    double RepaidAmount;
    int32_t RepaidVolume;
    // A contract that is partly repaid is still open; the repaid amounts and not this status show
    // the progress.
    int32_t DebtStatus;      // 0 open, 3 settled (已了结)
};

#pragma pack(pop)

// Callbacks arrive on the library's threads; a record is valid only during
// its callback. Answers come one record per callback under the request id;
// an empty answer is one callback with a null record and its flags set.
class CLZValueAddProSpi {
public:
    /*0*/ virtual void OnFrontConnected() {}
    /*1*/ virtual void OnFrontDisconnected(int nReason) {}
    /*2*/ virtual void OnRspUserLogin(CLZVDRspUserLoginField *p, CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsLast) {}
    /*3*/ virtual void OnRspUserLogout(CLZVDReqUserLogoutField *p, CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsLast) {}
    /*4*/ virtual void OnRspQryNexarityLoginRecord(CLZVDNexarityLoginRecordField *p, CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsLast) {}
    /*5*/ virtual void OnRtnPosition(CLZVDPositionField *p) {}
    /*6*/ virtual void OnRspError(CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsLast) {}
    /*7*/ virtual void OnReserved7() {}
    /*8*/ virtual void OnRtnTradingAccount(CLZVDTradingAccountField *p) {}
    /*9*/ virtual void OnRspSubRtnPosition(CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsLast) {}
    /*10*/ virtual void OnRspUnSubRtnPosition(CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsLast) {}
    /*11*/ virtual void OnReserved11() {}
    /*12*/ virtual void OnReserved12() {}
    /*13*/ virtual void OnReserved13() {}
    /*14*/ virtual void OnReserved14() {}
    /*15*/ virtual void OnRspSubRtnTradingAccount(CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsLast) {}
    /*16*/ virtual void OnRspUnSubRtnTradingAccount(CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsLast) {}
    /*17*/ virtual void OnReserved17() {}
    /*18*/ virtual void OnReserved18() {}
    /*19*/ virtual void OnReserved19() {}
    /*20*/ virtual void OnRspQryInvestor(CLZVDInvestorField *p, CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsLast) {}
    /*21*/ virtual void OnReserved21() {}
    /*22*/ virtual void OnReserved22() {}
    /*23*/ virtual void OnRspQryOrderAction(CLZVDOrderActionField *p, CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsLast) {}
    /*24*/ virtual void OnReserved24() {}
    /*25*/ virtual void OnReserved25() {}
    /*26*/ virtual void OnReserved26() {}
    /*27*/ virtual void OnReserved27() {}
    /*28*/ virtual void OnRspQryVATradingAccount(CLZVDTradingAccountField *p, CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsLast) {}
    /*29*/ virtual void OnReserved29() {}
    /*30*/ virtual void OnReserved30() {}
    /*31*/ virtual void OnReserved31() {}
    /*32*/ virtual void OnReserved32() {}
    /*33*/ virtual void OnReserved33() {}
    /*34*/ virtual void OnReserved34() {}
    /*35*/ virtual void OnReserved35() {}
    /*36*/ virtual void OnReserved36() {}
    /*37*/ virtual void OnReserved37() {}
    /*38*/ virtual void OnReserved38() {}
    /*39*/ virtual void OnReserved39() {}
    /*40*/ virtual void OnReserved40() {}
    /*41*/ virtual void OnReserved41() {}
    /*42*/ virtual void OnReserved42() {}
    /*43*/ virtual void OnReserved43() {}
    /*44*/ virtual void OnReserved44() {}
    /*45*/ virtual void OnReserved45() {}
    /*46*/ virtual void OnReserved46() {}
    /*47*/ virtual void OnReserved47() {}
    /*48*/ virtual void OnReserved48() {}
    /*49*/ virtual void OnReserved49() {}
    /*50*/ virtual void OnReserved50() {}
    /*51*/ virtual void OnReserved51() {}
    /*52*/ virtual void OnReserved52() {}
    /*53*/ virtual void OnReserved53() {}
    /*54*/ virtual void OnReserved54() {}
    /*55*/ virtual void OnReserved55() {}
    /*56*/ virtual void OnReserved56() {}
    /*57*/ virtual void OnReserved57() {}
    /*58*/ virtual void OnReserved58() {}
    /*59*/ virtual void OnReserved59() {}
    /*60*/ virtual void OnReserved60() {}
    /*61*/ virtual void OnReserved61() {}
    /*62*/ virtual void OnReserved62() {}
    /*63*/ virtual void OnReserved63() {}
    /*64*/ virtual void OnReserved64() {}
    /*65*/ virtual void OnReserved65() {}
    /*66*/ virtual void OnReserved66() {}
    /*67*/ virtual void OnReserved67() {}
    /*68*/ virtual void OnReserved68() {}
    /*69*/ virtual void OnReserved69() {}
    /*70*/ virtual void OnReserved70() {}
    /*71*/ virtual void OnReserved71() {}
    /*72*/ virtual void OnReserved72() {}
    /*73*/ virtual void OnReserved73() {}
    /*74*/ virtual void OnReserved74() {}
    /*75*/ virtual void OnReserved75() {}
    /*76*/ virtual void OnRspInquiryDividendData(CLZVDDividendDataField *p, CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsPageLast, bool bIsTotalLast) {}
    /*77*/ virtual void OnReserved77() {}
    /*78*/ virtual void OnReserved78() {}
    /*79*/ virtual void OnRspInquiryEquityStructureData(CLZVDEquityStructureDataField *p, CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsPageLast, bool bIsTotalLast) {}
    /*80*/ virtual void OnReserved80() {}
    /*81*/ virtual void OnReserved81() {}
    /*82*/ virtual void OnReserved82() {}
    /*83*/ virtual void OnReserved83() {}
    /*84*/ virtual void OnReserved84() {}
    /*85*/ virtual void OnReserved85() {}
    /*86*/ virtual void OnReserved86() {}
    /*87*/ virtual void OnReserved87() {}
    /*88*/ virtual void OnReserved88() {}
    /*89*/ virtual void OnRspInquiryIndustryCodeListData(CLZVDIndustryCodeListDataField *p, CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsPageLast, bool bIsTotalLast) {}
    /*90*/ virtual void OnReserved90() {}
    /*91*/ virtual void OnReserved91() {}
    /*92*/ virtual void OnReserved92() {}
    /*93*/ virtual void OnRspQryIndexDayQuotation(CLZVDIndexDayQuotationField *p, CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsPageLast, bool bIsTotalLast) {}
    /*94*/ virtual void OnReserved94() {}
    /*95*/ virtual void OnReserved95() {}
    /*96*/ virtual void OnRspInquiryStockDayQuotation(CLZVDStockDayQuotationField *p, CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsPageLast, bool bIsTotalLast) {}
    /*97*/ virtual void OnReserved97() {}
    /*98*/ virtual void OnReserved98() {}
    /*99*/ virtual void OnReserved99() {}
    /*100*/ virtual void OnReserved100() {}
    /*101*/ virtual void OnReserved101() {}
    /*102*/ virtual void OnReserved102() {}
    /*103*/ virtual void OnReserved103() {}
    /*104*/ virtual void OnRspInquiryHisShareProfit(CLZVDHisShareProfitField *p, CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsPageLast, bool bIsTotalLast) {}
    /*105*/ virtual void OnReserved105() {}
    /*106*/ virtual void OnReserved106() {}
    /*107*/ virtual void OnReserved107() {}
    /*108*/ virtual void OnReserved108() {}
    /*109*/ virtual void OnReserved109() {}
    /*110*/ virtual void OnReserved110() {}
    /*111*/ virtual void OnRspInquiryHistoryCapital(CLZVDHistoryCapitalField *p, CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsPageLast, bool bIsTotalLast) {}
    /*112*/ virtual void OnRspInquiryHistoryDelivery(CLZVDHistoryDeliveryField *p, CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsPageLast, bool bIsTotalLast) {}
    /*113*/ virtual void OnRspInquiryHistoryFundDetail(CLZVDHistoryFundDetailField *p, CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsPageLast, bool bIsTotalLast) {}
    /*114*/ virtual void OnRspInquiryHistoryHold(CLZVDHistoryHoldField *p, CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsPageLast, bool bIsTotalLast) {}
    /*115*/ virtual void OnRspInquiryHistoryOrderEX(CLZVDHistoryOrderEXField *p, CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsPageLast, bool bIsTotalLast) {}
    /*116*/ virtual void OnReserved116() {}
    /*117*/ virtual void OnRspInquiryHistoryTradeEX(CLZVDHistoryTradeEXField *p, CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsPageLast, bool bIsTotalLast) {}
    /*118*/ virtual void OnReserved118() {}
    /*119*/ virtual void OnReserved119() {}
    /*120*/ virtual void OnReserved120() {}
    /*121*/ virtual void OnReserved121() {}
    /*122*/ virtual void OnReserved122() {}
    /*123*/ virtual void OnReserved123() {}
    /*124*/ virtual void OnReserved124() {}
    /*125*/ virtual void OnReserved125() {}
    /*126*/ virtual void OnReserved126() {}
    /*127*/ virtual void OnReserved127() {}
    /*128*/ virtual void OnReserved128() {}
    /*129*/ virtual void OnRspInquiryBondDayQuotation(CLZVDBondDayQuotationField *p, CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsPageLast, bool bIsTotalLast) {}
    /*130*/ virtual void OnReserved130() {}
    /*131*/ virtual void OnReserved131() {}
    /*132*/ virtual void OnRtnFundsFlowMarketData(CLZVDFundsFlowMarketDataField *p) {}
    /*133*/ virtual void OnReserved133() {}
    /*134*/ virtual void OnReserved134() {}
    /*135*/ virtual void OnReserved135() {}
    /*136*/ virtual void OnReserved136() {}
    /*137*/ virtual void OnReserved137() {}
    /*138*/ virtual void OnReserved138() {}
    /*139*/ virtual void OnReserved139() {}
    /*140*/ virtual void OnReserved140() {}
    /*141*/ virtual void OnReserved141() {}
    /*142*/ virtual void OnReserved142() {}
    /*143*/ virtual void OnReserved143() {}
    /*144*/ virtual void OnReserved144() {}
    /*145*/ virtual void OnReserved145() {}
    /*146*/ virtual void OnReserved146() {}
    /*147*/ virtual void OnReserved147() {}
    /*148*/ virtual void OnReserved148() {}
    /*149*/ virtual void OnReserved149() {}
    /*150*/ virtual void OnReserved150() {}
    /*151*/ virtual void OnReserved151() {}
    /*152*/ virtual void OnReserved152() {}
    /*153*/ virtual void OnReserved153() {}
    /*154*/ virtual void OnReserved154() {}
    /*155*/ virtual void OnReserved155() {}
    /*156*/ virtual void OnReserved156() {}
    /*157*/ virtual void OnReserved157() {}
    /*158*/ virtual void OnReserved158() {}
    /*159*/ virtual void OnReserved159() {}
    /*160*/ virtual void OnReserved160() {}
    /*161*/ virtual void OnReserved161() {}
    /*162*/ virtual void OnReserved162() {}
    /*163*/ virtual void OnReserved163() {}
    /*164*/ virtual void OnReserved164() {}
    /*165*/ virtual void OnReserved165() {}
    /*166*/ virtual void OnReserved166() {}
    /*167*/ virtual void OnReserved167() {}
    /*168*/ virtual void OnReserved168() {}
    /*169*/ virtual void OnReserved169() {}
    /*170*/ virtual void OnReserved170() {}
    /*171*/ virtual void OnReserved171() {}
    /*172*/ virtual void OnRspCreditQryInvestor(CLZVDCreditInvestorField *p, CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsLast) {}
    /*173*/ virtual void OnReserved173() {}
    /*174*/ virtual void OnRspCreditQryVATradingAccount(CLZVDCreditTradingAccountField *p, CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsLast) {}
    /*175*/ virtual void OnReserved175() {}
    /*176*/ virtual void OnRspCreditQryCancelOrder(CLZVDCreditCancelOrderField *p, CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsLast) {}
    /*177*/ virtual void OnReserved177() {}
    /*178*/ virtual void OnReserved178() {}
    /*179*/ virtual void OnReserved179() {}
    /*180*/ virtual void OnReserved180() {}
    /*181*/ virtual void OnReserved181() {}
    /*182*/ virtual void OnReserved182() {}
    /*183*/ virtual void OnReserved183() {}
    /*184*/ virtual void OnReserved184() {}
    /*185*/ virtual void OnReserved185() {}
    /*186*/ virtual void OnReserved186() {}
    /*187*/ virtual void OnReserved187() {}
    /*188*/ virtual void OnReserved188() {}
    /*189*/ virtual void OnReserved189() {}
    /*190*/ virtual void OnReserved190() {}
    /*191*/ virtual void OnReserved191() {}
    /*192*/ virtual void OnReserved192() {}
    /*193*/ virtual void OnReserved193() {}
    /*194*/ virtual void OnReserved194() {}
    /*195*/ virtual void OnReserved195() {}
    /*196*/ virtual void OnReserved196() {}
    /*197*/ virtual void OnReserved197() {}
    /*198*/ virtual void OnReserved198() {}
    /*199*/ virtual void OnReserved199() {}
    /*200*/ virtual void OnReserved200() {}
    /*201*/ virtual void OnReserved201() {}
    /*202*/ virtual void OnRspCreditQryHisShareProfit(CLZVDCreditHisShareProfitField *p, CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsLast) {}
    /*203*/ virtual void OnRspCreditInquiryHistoryCapital(CLZVDCreditHistoryCapitalField *p, CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsPageLast, bool bIsTotalLast) {}
    /*204*/ virtual void OnRspCreditInquiryHistoryDelivery(CLZVDCreditHistoryDeliveryField *p, CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsPageLast, bool bIsTotalLast) {}
    /*205*/ virtual void OnRspCreditInquiryHistoryFundDetail(CLZVDCreditHistoryFundDetailField *p, CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsPageLast, bool bIsTotalLast) {}
    /*206*/ virtual void OnRspCreditInquiryHistoryHold(CLZVDCreditHistoryHoldField *p, CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsPageLast, bool bIsTotalLast) {}
    /*207*/ virtual void OnRspCreditInquiryHistoryOrderEX(CLZVDCreditHistoryOrderEXField *p, CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsPageLast, bool bIsTotalLast) {}
    /*208*/ virtual void OnRspCreditInquiryHistoryTradeEX(CLZVDCreditHistoryTradeEXField *p, CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsPageLast, bool bIsTotalLast) {}
    /*209*/ virtual void OnReserved209() {}
    /*210*/ virtual void OnReserved210() {}
    /*211*/ virtual void OnReserved211() {}
    /*212*/ virtual void OnRspQryCreditHistoryDebtInfo(CLZVDCreditHistoryDebtInfoField *p, CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsPageLast, bool bIsTotalLast) {}
    /*213*/ virtual void OnRtnCreditPosition(CLZVDCreditPositionField *p) {}
    /*214*/ virtual void OnReserved214() {}
    /*215*/ virtual void OnReserved215() {}
    /*216*/ virtual void OnRtnCreditTradingAccount(CLZVDCreditTradingAccountField *p) {}
    /*217*/ virtual void OnRtnCreditInvestorRealTimeCreditInfo(CLZVDCreditInvestorRealTimeCreditInfoField *p) {}
    /*218*/ virtual void OnRspCreditSubRtnPosition(CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsLast) {}
    /*219*/ virtual void OnRspCreditUnSubRtnPosition(CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsLast) {}
    /*220*/ virtual void OnRspCreditSubRtnTradingAccount(CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsLast) {}
    /*221*/ virtual void OnRspCreditUnSubRtnTradingAccount(CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsLast) {}
    /*222*/ virtual void OnRspSubInvestorRealTimeCreditInfo(CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsLast) {}
    /*223*/ virtual void OnRspUnSubInvestorRealTimeCreditInfo(CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsLast) {}
    /*224*/ virtual void OnReserved224() {}
    /*225*/ virtual void OnReserved225() {}
    /*226*/ virtual void OnReserved226() {}
    /*227*/ virtual void OnReserved227() {}
    /*228*/ virtual void OnReserved228() {}
    /*229*/ virtual void OnReserved229() {}
    /*230*/ virtual void OnReserved230() {}
    /*231*/ virtual void OnReserved231() {}
    /*232*/ virtual void OnReserved232() {}
    /*233*/ virtual void OnReserved233() {}
    /*234*/ virtual void OnReserved234() {}
    /*235*/ virtual void OnReserved235() {}
    /*236*/ virtual void OnReserved236() {}
    /*237*/ virtual void OnReserved237() {}
    /*238*/ virtual void OnReserved238() {}
    /*239*/ virtual void OnReserved239() {}
    /*240*/ virtual void OnReserved240() {}
    /*241*/ virtual void OnReserved241() {}
    /*242*/ virtual void OnReserved242() {}
    /*243*/ virtual void OnReserved243() {}
    /*244*/ virtual void OnReserved244() {}
    /*245*/ virtual void OnReserved245() {}
    /*246*/ virtual void OnReserved246() {}
    /*247*/ virtual void OnReserved247() {}
    /*248*/ virtual void OnReserved248() {}
    /*249*/ virtual void OnReserved249() {}
    /*250*/ virtual void OnRspQryInvestorNodePosStock(CLZVDInvestorNodePosStockField *p, CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsLast) {}
    /*251*/ virtual void OnRspQryInvestorNodePosCredit(CLZVDInvestorNodePosCreditField *p, CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsLast) {}
    /*252*/ virtual void OnReserved252() {}
    /*253*/ virtual void OnReserved253() {}
    /*254*/ virtual void OnReserved254() {}
    /*255*/ virtual void OnReserved255() {}
    /*256*/ virtual void OnReserved256() {}
    /*257*/ virtual void OnReserved257() {}
    /*258*/ virtual void OnReserved258() {}
    /*259*/ virtual void OnReserved259() {}
    /*260*/ virtual void OnReserved260() {}
    /*261*/ virtual void OnReserved261() {}
    /*262*/ virtual void OnReserved262() {}
    /*263*/ virtual void OnReserved263() {}
    /*264*/ virtual void OnReserved264() {}
    /*265*/ virtual void OnReserved265() {}
    /*266*/ virtual void OnReserved266() {}
    /*267*/ virtual void OnRspQryHKshareEvent(CLZVDHKshareEventField *p, CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsPageLast, bool bIsTotalLast) {}

    // Declared last so that it takes no place before the callbacks.
    virtual ~CLZValueAddProSpi() = default;
};

// Operations are called through their slot in the virtual table, so the numbered order must stay
// fixed. Reserved places have a body and keep later slots where they are; a new operation takes
// over a reserved place or is added behind slot 248. The static functions use no slot. The
// callback class follows the same rule: its bodies are empty, so a client overrides just the
// callbacks it needs, and a signature that does not match exactly overrides nothing. Marking
// overrides with the override keyword lets the compiler catch that.
class LZVALUEADDPROAPI_EXPORT CLZValueAddProApi {
public:
    // The way to obtain an object, since the class is abstract. Pair it with Release, which ends
    // the object's use.
    static CLZValueAddProApi *CreateInfoQryApi();
    // Static, so the version can be read before an object exists.
    static const char *GetApiVersion();
    // Chinese text of a refusal code returned by a request operation.
    static const char *GetErrorText(int nCode);

    /*0*/ virtual void Release() = 0;
    /*1*/ virtual int Init(bool bAutoReconnect) = 0;
    /*2*/ virtual void RegisterFront(const char *pszHost, int nPort) = 0;
    /*3*/ virtual void RegisterSpi(CLZValueAddProSpi *pSpi) = 0;
    /*4*/ virtual int ReqUserLogin(CLZVDReqUserLoginField *pReq, int nRequestID) = 0;
    /*5*/ virtual int ReqUserLogout(CLZVDReqUserLogoutField *pReq, int nRequestID) = 0;
    /*6*/ virtual int ReqQryNexarityLoginRecord(CLZVDReqQryNexarityLoginRecordField *pReq, int nRequestID) = 0;
    /*7*/ virtual int Reserved7() { return -1; }
    /*8*/ virtual int Reserved8() { return -1; }
    /*9*/ virtual int Reserved9() { return -1; }
    /*10*/ virtual int ReqQryInvestor(CLZVDQryInvestorField *pReq, int nRequestID) = 0;
    /*11*/ virtual int Reserved11() { return -1; }
    /*12*/ virtual int Reserved12() { return -1; }
    /*13*/ virtual int ReqQryOrderAction(CLZVDQryOrderActionField *pReq, int nRequestID) = 0;
    /*14*/ virtual int Reserved14() { return -1; }
    /*15*/ virtual int Reserved15() { return -1; }
    /*16*/ virtual int Reserved16() { return -1; }
    /*17*/ virtual int Reserved17() { return -1; }
    /*18*/ virtual int ReqQryVATradingAccount(CLZVDQryTradingAccountField *pReq, int nRequestID) = 0;
    /*19*/ virtual int Reserved19() { return -1; }
    /*20*/ virtual int Reserved20() { return -1; }
    /*21*/ virtual int Reserved21() { return -1; }
    /*22*/ virtual int Reserved22() { return -1; }
    /*23*/ virtual int Reserved23() { return -1; }
    /*24*/ virtual int Reserved24() { return -1; }
    /*25*/ virtual int Reserved25() { return -1; }
    /*26*/ virtual int Reserved26() { return -1; }
    /*27*/ virtual int Reserved27() { return -1; }
    /*28*/ virtual int Reserved28() { return -1; }
    /*29*/ virtual int Reserved29() { return -1; }
    /*30*/ virtual int Reserved30() { return -1; }
    /*31*/ virtual int Reserved31() { return -1; }
    /*32*/ virtual int ReqInquiryHisShareProfit(CLZVDReqQryHisShareProfitField *pReq, int nRequestID) = 0;
    /*33*/ virtual int Reserved33() { return -1; }
    /*34*/ virtual int Reserved34() { return -1; }
    /*35*/ virtual int Reserved35() { return -1; }
    /*36*/ virtual int ReqInquiryHistoryCapital(CLZVDReqQryHistoryCapitalField *pReq, int nRequestID) = 0;
    /*37*/ virtual int ReqInquiryHistoryDelivery(CLZVDReqQryHistoryDeliveryField *pReq, int nRequestID) = 0;
    /*38*/ virtual int ReqInquiryHistoryFundDetail(CLZVDReqQryHistoryFundDetailField *pReq, int nRequestID) = 0;
    /*39*/ virtual int ReqInquiryHistoryHold(CLZVDReqQryHistoryHoldField *pReq, int nRequestID) = 0;
    /*40*/ virtual int ReqInquiryHistoryOrderEX(CLZVDReqQryHistoryOrderEXField *pReq, int nRequestID) = 0;
    /*41*/ virtual int Reserved41() { return -1; }
    /*42*/ virtual int ReqInquiryHistoryTradeEX(CLZVDReqQryHistoryTradeEXField *pReq, int nRequestID) = 0;
    /*43*/ virtual int Reserved43() { return -1; }
    /*44*/ virtual int Reserved44() { return -1; }
    /*45*/ virtual int Reserved45() { return -1; }
    /*46*/ virtual int Reserved46() { return -1; }
    /*47*/ virtual int Reserved47() { return -1; }
    /*48*/ virtual int ReqSubRtnPosition(int nRequestID) = 0;
    /*49*/ virtual int ReqUnSubRtnPosition(int nRequestID) = 0;
    /*50*/ virtual int Reserved50() { return -1; }
    /*51*/ virtual int Reserved51() { return -1; }
    /*52*/ virtual int Reserved52() { return -1; }
    /*53*/ virtual int Reserved53() { return -1; }
    /*54*/ virtual int ReqSubRtnTradingAccount(int nRequestID) = 0;
    /*55*/ virtual int ReqUnSubRtnTradingAccount(int nRequestID) = 0;
    /*56*/ virtual int ReqCreditQryInvestor(CLZVDCreditQryInvestorField *pReq, int nRequestID) = 0;
    /*57*/ virtual int Reserved57() { return -1; }
    /*58*/ virtual int ReqCreditQryVATradingAccount(CLZVDCreditQryTradingAccountField *pReq, int nRequestID) = 0;
    /*59*/ virtual int Reserved59() { return -1; }
    /*60*/ virtual int ReqCreditQryOrderAction(CLZVDCreditQryOrderActionField *pReq, int nRequestID) = 0;
    /*61*/ virtual int Reserved61() { return -1; }
    /*62*/ virtual int Reserved62() { return -1; }
    /*63*/ virtual int Reserved63() { return -1; }
    /*64*/ virtual int Reserved64() { return -1; }
    /*65*/ virtual int Reserved65() { return -1; }
    /*66*/ virtual int Reserved66() { return -1; }
    /*67*/ virtual int Reserved67() { return -1; }
    /*68*/ virtual int Reserved68() { return -1; }
    /*69*/ virtual int Reserved69() { return -1; }
    /*70*/ virtual int Reserved70() { return -1; }
    /*71*/ virtual int Reserved71() { return -1; }
    /*72*/ virtual int Reserved72() { return -1; }
    /*73*/ virtual int Reserved73() { return -1; }
    /*74*/ virtual int Reserved74() { return -1; }
    /*75*/ virtual int Reserved75() { return -1; }
    /*76*/ virtual int Reserved76() { return -1; }
    /*77*/ virtual int Reserved77() { return -1; }
    /*78*/ virtual int Reserved78() { return -1; }
    /*79*/ virtual int Reserved79() { return -1; }
    /*80*/ virtual int Reserved80() { return -1; }
    /*81*/ virtual int Reserved81() { return -1; }
    /*82*/ virtual int Reserved82() { return -1; }
    /*83*/ virtual int Reserved83() { return -1; }
    /*84*/ virtual int Reserved84() { return -1; }
    /*85*/ virtual int Reserved85() { return -1; }
    /*86*/ virtual int ReqCreditInquiryHisShareProfit(CLZVDCreditQryHisShareProfitField *pReq, int nRequestID) = 0;
    /*87*/ virtual int ReqCreditInquiryHistoryCapital(CLZVDCreditQryHistoryCapitalField *pReq, int nRequestID) = 0;
    /*88*/ virtual int ReqCreditInquiryHistoryDelivery(CLZVDCreditQryHistoryDeliveryField *pReq, int nRequestID) = 0;
    /*89*/ virtual int ReqCreditInquiryHistoryFundDetail(CLZVDCreditQryHistoryFundDetailField *pReq, int nRequestID) = 0;
    /*90*/ virtual int ReqCreditInquiryHistoryHold(CLZVDCreditQryHistoryHoldField *pReq, int nRequestID) = 0;
    /*91*/ virtual int ReqCreditInquiryHistoryOrderEX(CLZVDCreditQryHistoryOrderEXField *pReq, int nRequestID) = 0;
    /*92*/ virtual int ReqCreditInquiryHistoryTradeEX(CLZVDCreditQryHistoryTradeEXField *pReq, int nRequestID) = 0;
    /*93*/ virtual int Reserved93() { return -1; }
    /*94*/ virtual int Reserved94() { return -1; }
    /*95*/ virtual int Reserved95() { return -1; }
    /*96*/ virtual int ReqQryCreditHistoryDebtInfo(CLZVDCreditQryHistoryDebtInfoField *pReq, int nRequestID) = 0;
    /*97*/ virtual int ReqCreditSubRtnPosition(int nRequestID) = 0;
    /*98*/ virtual int ReqCreditUnSubRtnPosition(int nRequestID) = 0;
    /*99*/ virtual int Reserved99() { return -1; }
    /*100*/ virtual int Reserved100() { return -1; }
    /*101*/ virtual int Reserved101() { return -1; }
    /*102*/ virtual int Reserved102() { return -1; }
    /*103*/ virtual int ReqCreditSubRtnTradingAccount(int nRequestID) = 0;
    /*104*/ virtual int ReqCreditUnSubRtnTradingAccount(int nRequestID) = 0;
    /*105*/ virtual int ReqSubInvestorRealTimeCreditInfo(int nRequestID) = 0;
    /*106*/ virtual int ReqUnSubInvestorRealTimeCreditInfo(int nRequestID) = 0;
    /*107*/ virtual int Reserved107() { return -1; }
    /*108*/ virtual int Reserved108() { return -1; }
    /*109*/ virtual int Reserved109() { return -1; }
    /*110*/ virtual int Reserved110() { return -1; }
    /*111*/ virtual int Reserved111() { return -1; }
    /*112*/ virtual int Reserved112() { return -1; }
    /*113*/ virtual int Reserved113() { return -1; }
    /*114*/ virtual int Reserved114() { return -1; }
    /*115*/ virtual int Reserved115() { return -1; }
    /*116*/ virtual int Reserved116() { return -1; }
    /*117*/ virtual int SubscribeFundsFlowMarketData(char *ppSecurityID[], int nCount, char chExchangeID) = 0;
    /*118*/ virtual int UnSubscribeFundsFlowMarketData(char *ppSecurityID[], int nCount, char chExchangeID) = 0;
    /*119*/ virtual int Reserved119() { return -1; }
    /*120*/ virtual int Reserved120() { return -1; }
    /*121*/ virtual int Reserved121() { return -1; }
    /*122*/ virtual int Reserved122() { return -1; }
    /*123*/ virtual int Reserved123() { return -1; }
    /*124*/ virtual int Reserved124() { return -1; }
    /*125*/ virtual int Reserved125() { return -1; }
    /*126*/ virtual int Reserved126() { return -1; }
    /*127*/ virtual int Reserved127() { return -1; }
    /*128*/ virtual int Reserved128() { return -1; }
    /*129*/ virtual int Reserved129() { return -1; }
    /*130*/ virtual int Reserved130() { return -1; }
    /*131*/ virtual int Reserved131() { return -1; }
    /*132*/ virtual int Reserved132() { return -1; }
    /*133*/ virtual int Reserved133() { return -1; }
    /*134*/ virtual int Reserved134() { return -1; }
    /*135*/ virtual int Reserved135() { return -1; }
    /*136*/ virtual int Reserved136() { return -1; }
    /*137*/ virtual int Reserved137() { return -1; }
    /*138*/ virtual int Reserved138() { return -1; }
    /*139*/ virtual int Reserved139() { return -1; }
    /*140*/ virtual int Reserved140() { return -1; }
    /*141*/ virtual int Reserved141() { return -1; }
    /*142*/ virtual int Reserved142() { return -1; }
    /*143*/ virtual int Reserved143() { return -1; }
    /*144*/ virtual int Reserved144() { return -1; }
    /*145*/ virtual int Reserved145() { return -1; }
    /*146*/ virtual int Reserved146() { return -1; }
    /*147*/ virtual int Reserved147() { return -1; }
    /*148*/ virtual int Reserved148() { return -1; }
    /*149*/ virtual int ReqInquiryDividendData(CLZVDQryDividendInfoField *pReq, int nRequestID) = 0;
    /*150*/ virtual int Reserved150() { return -1; }
    /*151*/ virtual int Reserved151() { return -1; }
    /*152*/ virtual int ReqInquiryEquityStructureData(CLZVDQryEquityStructureInfoField *pReq, int nRequestID) = 0;
    /*153*/ virtual int Reserved153() { return -1; }
    /*154*/ virtual int Reserved154() { return -1; }
    /*155*/ virtual int Reserved155() { return -1; }
    /*156*/ virtual int Reserved156() { return -1; }
    /*157*/ virtual int Reserved157() { return -1; }
    /*158*/ virtual int Reserved158() { return -1; }
    /*159*/ virtual int Reserved159() { return -1; }
    /*160*/ virtual int Reserved160() { return -1; }
    /*161*/ virtual int Reserved161() { return -1; }
    /*162*/ virtual int Reserved162() { return -1; }
    /*163*/ virtual int Reserved163() { return -1; }
    /*164*/ virtual int Reserved164() { return -1; }
    /*165*/ virtual int Reserved165() { return -1; }
    /*166*/ virtual int Reserved166() { return -1; }
    /*167*/ virtual int Reserved167() { return -1; }
    /*168*/ virtual int Reserved168() { return -1; }
    /*169*/ virtual int ReqInquiryStockDayQuotation(CLZVDReqQryStockDayQuotationField *pReq, int nRequestID) = 0;
    /*170*/ virtual int Reserved170() { return -1; }
    /*171*/ virtual int Reserved171() { return -1; }
    /*172*/ virtual int Reserved172() { return -1; }
    /*173*/ virtual int Reserved173() { return -1; }
    /*174*/ virtual int Reserved174() { return -1; }
    /*175*/ virtual int Reserved175() { return -1; }
    /*176*/ virtual int Reserved176() { return -1; }
    /*177*/ virtual int Reserved177() { return -1; }
    /*178*/ virtual int Reserved178() { return -1; }
    /*179*/ virtual int Reserved179() { return -1; }
    /*180*/ virtual int Reserved180() { return -1; }
    /*181*/ virtual int Reserved181() { return -1; }
    /*182*/ virtual int Reserved182() { return -1; }
    /*183*/ virtual int Reserved183() { return -1; }
    /*184*/ virtual int Reserved184() { return -1; }
    /*185*/ virtual int Reserved185() { return -1; }
    /*186*/ virtual int ReqInquiryBondDayQuotation(CLZVDQryBondDayQuotationField *pReq, int nRequestID) = 0;
    /*187*/ virtual int Reserved187() { return -1; }
    /*188*/ virtual int Reserved188() { return -1; }
    /*189*/ virtual int Reserved189() { return -1; }
    /*190*/ virtual int Reserved190() { return -1; }
    /*191*/ virtual int Reserved191() { return -1; }
    /*192*/ virtual int Reserved192() { return -1; }
    /*193*/ virtual int Reserved193() { return -1; }
    /*194*/ virtual int Reserved194() { return -1; }
    /*195*/ virtual int Reserved195() { return -1; }
    /*196*/ virtual int Reserved196() { return -1; }
    /*197*/ virtual int Reserved197() { return -1; }
    /*198*/ virtual int Reserved198() { return -1; }
    /*199*/ virtual int Reserved199() { return -1; }
    /*200*/ virtual int Reserved200() { return -1; }
    /*201*/ virtual int Reserved201() { return -1; }
    /*202*/ virtual int Reserved202() { return -1; }
    /*203*/ virtual int Reserved203() { return -1; }
    /*204*/ virtual int Reserved204() { return -1; }
    /*205*/ virtual int Reserved205() { return -1; }
    /*206*/ virtual int Reserved206() { return -1; }
    /*207*/ virtual int Reserved207() { return -1; }
    /*208*/ virtual int Reserved208() { return -1; }
    /*209*/ virtual int Reserved209() { return -1; }
    /*210*/ virtual int Reserved210() { return -1; }
    /*211*/ virtual int Reserved211() { return -1; }
    /*212*/ virtual int Reserved212() { return -1; }
    /*213*/ virtual int Reserved213() { return -1; }
    /*214*/ virtual int Reserved214() { return -1; }
    /*215*/ virtual int Reserved215() { return -1; }
    /*216*/ virtual int Reserved216() { return -1; }
    /*217*/ virtual int Reserved217() { return -1; }
    /*218*/ virtual int Reserved218() { return -1; }
    /*219*/ virtual int Reserved219() { return -1; }
    /*220*/ virtual int Reserved220() { return -1; }
    /*221*/ virtual int Reserved221() { return -1; }
    /*222*/ virtual int Reserved222() { return -1; }
    /*223*/ virtual int Reserved223() { return -1; }
    /*224*/ virtual int Reserved224() { return -1; }
    /*225*/ virtual int Reserved225() { return -1; }
    /*226*/ virtual int Reserved226() { return -1; }
    /*227*/ virtual int Reserved227() { return -1; }
    /*228*/ virtual int Reserved228() { return -1; }
    /*229*/ virtual int Reserved229() { return -1; }
    /*230*/ virtual int Reserved230() { return -1; }
    /*231*/ virtual int Reserved231() { return -1; }
    /*232*/ virtual int Reserved232() { return -1; }
    /*233*/ virtual int Reserved233() { return -1; }
    /*234*/ virtual int Reserved234() { return -1; }
    /*235*/ virtual int Reserved235() { return -1; }
    /*236*/ virtual int Reserved236() { return -1; }
    /*237*/ virtual int Reserved237() { return -1; }
    /*238*/ virtual int Reserved238() { return -1; }
    /*239*/ virtual int Reserved239() { return -1; }
    /*240*/ virtual int Reserved240() { return -1; }
    /*241*/ virtual int Reserved241() { return -1; }
    /*242*/ virtual int Reserved242() { return -1; }
    /*243*/ virtual int Reserved243() { return -1; }
    /*244*/ virtual int Reserved244() { return -1; }
    /*245*/ virtual int Reserved245() { return -1; }
    /*246*/ virtual int ReqQryInvestorNodePosStock(CLZVDQryInvestorNodePosStockField *pReq, int nRequestID) = 0;
    /*247*/ virtual int ReqQryInvestorNodePosCredit(CLZVDQryInvestorNodePosCreditField *pReq, int nRequestID) = 0;
    /*248*/ virtual int ReqQryHKshareEvent(CLZVDQryHKshareEventField *pReq, int nRequestID) = 0;

protected:
    // Protected, so client code cannot delete through this pointer and has to call Release. It
    // stands behind the operations so that its table entries do not shift theirs.
    virtual ~CLZValueAddProApi() = default;
};

} // namespace LZVALUEADDPROAPI
