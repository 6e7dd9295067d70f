/*
 * Declares static helpers that turn platform codes into display text, build record keys, test
 * codes and prices, and format numbers, colours and file text. The inline code-to-text members
 * forward to a table in UtilCodeText, passing either the account kind and the code or the code
 * alone; the other lookups are ordinary functions with bodies in source files. Util has no data
 * members and its helpers are static, so no instance is needed. Codes travel as plain char or int,
 * so the compiler cannot notice a code handed to the wrong helper, and the parameter names are the
 * guide.
 */
#pragma once

#include "common/CodeTable.h"
#include "common/LancoreExport.h"
#include "common/LanTypes.h"

#include <QColor>
#include <QEvent>
#include <QObject>
#include <QString>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;

namespace LOZ_SC_Space {

// Passed by reference in ParseSecDivisor and ParseSecMultiplier, so files that include this header
// do not pull in the record's full definition.
struct MySecurityInfo;

namespace UtilCodeText {
// The vocabularies behind the code-to-text lookups of Util, read inline so
// that a table cell costs one index and no call into the library.
// By account kind.
extern LANCORE_EXPORT const KindTables AbbrExchangeEnglishName;
// A KindTables object is called with the account kind first and the code second. A new vocabulary
// of this sort needs a declaration here, a definition in the library and a forwarding member in
// Util.
extern LANCORE_EXPORT const KindTables AbbrExchangeName;
extern LANCORE_EXPORT const KindTables BankID;
extern LANCORE_EXPORT const KindTables CurrencyID;
extern LANCORE_EXPORT const KindTables Direction;
extern LANCORE_EXPORT const KindTables ETFCreRedType;
extern LANCORE_EXPORT const KindTables ETFReplaceStatusType;
extern LANCORE_EXPORT const KindTables ExchangeName;
extern LANCORE_EXPORT const KindTables IssueMode;
extern LANCORE_EXPORT const KindTables LotType;
extern LANCORE_EXPORT const KindTables MarketID;
extern LANCORE_EXPORT const KindTables MarketStatus;
extern LANCORE_EXPORT const KindTables OrderStatus;
extern LANCORE_EXPORT const KindTables OrderSubmitStatus;
extern LANCORE_EXPORT const KindTables OrderType;
extern LANCORE_EXPORT const KindTables OrderUnit;
// Indexed by a product code, where OrderUnit is indexed by a unit code. Both are char, so mixing
// them up compiles.
extern LANCORE_EXPORT const KindTables OrderUnitByProductID;
extern LANCORE_EXPORT const KindTables ProductID;
extern LANCORE_EXPORT const KindTables SecurityType;
extern LANCORE_EXPORT const KindTables TransferDirection;
extern LANCORE_EXPORT const KindTables TransferStatus;
// The same for every kind.
extern LANCORE_EXPORT const CodeTable ActionFlag;
// A CodeTable is called with the code alone. Moving a vocabulary into the group by account kind
// changes the signature of its member in Util, and with it the callers.
extern LANCORE_EXPORT const CodeTable CreditDebtStatus;
extern LANCORE_EXPORT const CodeTable CreditDebtType;
extern LANCORE_EXPORT const CodeTable CreditPlanType;
extern LANCORE_EXPORT const CodeTable CreditQuotaType;
extern LANCORE_EXPORT const CodeTable CreditTransferStatus;
extern LANCORE_EXPORT const CodeTable HedgeFlag;
extern LANCORE_EXPORT const CodeTable LZCreditExchangeID;
extern LANCORE_EXPORT const CodeTable LZCreditOrderStatus;
// Serves both parseLZStockDirection and parseLZCreditDirection, so a changed entry shows in both.
// Exchanges and order statuses have separate tables for the two.
extern LANCORE_EXPORT const CodeTable LZDirection;
extern LANCORE_EXPORT const CodeTable LZStockExchangeID;
extern LANCORE_EXPORT const CodeTable LZStockOrderStatus;
extern LANCORE_EXPORT const CodeTable LZVAAuthMode;
extern LANCORE_EXPORT const CodeTable LZVADeviceClass;
extern LANCORE_EXPORT const CodeTable LZVATradeMarket;
extern LANCORE_EXPORT const CodeTable OffsetFlag;
extern LANCORE_EXPORT const CodeTable OrderActionStatus;
extern LANCORE_EXPORT const CodeTable PosiDirection;
extern LANCORE_EXPORT const CodeTable RiskLevelType;
} // namespace UtilCodeText

// Static helpers shared by the base library and every desk: record keys,
// code-to-text tables, conversions, predicates and formats. The platform's
// 8-bit text is GBK; it passes only through char2QStr / Str2QStr / QStr2str.
class LANCORE_EXPORT Util : public QObject
{
    Q_OBJECT
public:
    Util();
    ~Util() override;

    // ---- keys -----------------------------------------------------------
    static QString GetSecurityKey(const QString &securityID, char exchangeID);
    // A string literal or char array picks this overload, a QString the one above.
    static QString GetSecurityKey(const char *securityID, char exchangeID);
    // Takes a joined key apart: the parts come back through the two references and the bool is the
    // outcome, so test it before using them. A change to how GetSecurityKey joins its parts has to
    // be matched here.
    static bool SplitSecurityKey(const QString &key, QString &securityID, char &exchangeID);
    static QString GetPositionKey(const char *securityID, char exchangeID, const char *shareholderID);
    static QString GetPositionKey(const QString &securityKey, const QString &shareholderID);
    // posiDirection and hedgeFlag are neighbouring chars, so swapped arguments still compile.
    // Neither has a default: the number of arguments picks the overload, two or three for the
    // short keys, four or five for these longer ones.
    static QString GetPositionKey(const char *securityID, char exchangeID, const char *shareholderID,
                                  char posiDirection, char hedgeFlag);
    static QString GetPositionKey(const QString &securityKey, const QString &shareholderID,
                                  char posiDirection, char hedgeFlag);
    static QString GetTradeKey(const char *tradeID, const char *orderSysID);
    static QString GetTradeSummaryKey(const char *securityID, char exchangeID, const char *shareholderID);
    // direction stands directly after exchangeID and both are char, so exchanging them compiles.
    // Four arguments against three select this overload.
    static QString GetTradeSummaryKey(const char *securityID, char exchangeID, char direction,
                                      const char *shareholderID);
    // Three char codes in a row, told apart by position alone; keep their order at the call sites.
    static QString GetFeeKey(const char *securityID, char exchangeID, char securityType, char direction);
    static QString GetPriceTickKey(char a, char b, char c);
    static QString GetTenderInfoKey(const char *tenderCode, const char *offerNo, char exchangeID);
    // Starts from the security, exchange and price, where GetTenderInfoKey starts from the tender
    // code and offer number.
    static QString GetTenderInfoKeyFromOrder(const char *securityID, char exchangeID, double price);
    // Returns std::string where the other key builders return QString, so the two sorts of key
    // cannot share a container without a conversion.
    static std::string getFSOKey(int frontID, int sessionID, int orderRef);
    static QString GetXlsSecurityID(ApiType apiType, const char *securityID, char exchangeID);

    // ---- code conversions -------------------------------------------------
    static int ConvertApiType2TypeUsing(ApiType apiType);
    static ApiType ConvertTypeUsing2ApiType(int typeUsing);
    static int ConvertEMDtype2Interval(int emdType);
    // A string_view need not end in a NUL, so the body has to stay within its size. The
    // milliseconds come as a separate argument.
    static int ConvertXMDUpdateTimeToInt(std::string_view updateTime, int millisec);
    static char TransHKSecType2PTID(char securityType);
    static LogType TransStgyType2LogType(StrategyType type);
    static QString ParseExchange(char exchangeID);
    // The argument type picks the direction: a char yields a QString, a QString yields the char.
    static char ParseExchange(const QString &word);
    static int ExtractIntServerID(const char *text);
    static int ParseServerID(const QString &text);

    // ---- GBK text ---------------------------------------------------------
    static QString char2QStr(const char *text);
    // A text field of a platform record, read at most to the field's size
    // whether or not the platform terminated it.
    static QString char2QStr(const char *text, size_t fieldSize);
    // N is deduced from the array's declared size, so a char[9] field passes 9 as the read limit.
    // A plain const char* does not match, which stops a field that has already decayed to a
    // pointer from losing its size unnoticed.
    template <size_t N>
    static QString fieldText(const char (&field)[N])
    {
        return char2QStr(field, N);
    }
    static QString Str2QStr(const std::string &text);
    static std::string QStr2str(const QString &text);
    // Nothing is returned, so the result is left in the caller's buffer: pass writable memory, not
    // a literal. No size is passed either, so the text has to be NUL-terminated.
    static void TrimChar(char *text);

    // Keeps the calling thread's events flowing for ms milliseconds (GUI thread).
    static void Delayms(int ms);

    // ---- code-to-text tables ----------------------------------------------
    static QString ParseExchangeName(ApiType apiType, char exchangeID) { return UtilCodeText::ExchangeName(apiType, exchangeID); }
    static QString ParseAbbrExchangeName(ApiType apiType, char exchangeID) { return UtilCodeText::AbbrExchangeName(apiType, exchangeID); }
    static QString ParseAbbrExchangeEnglishName(ApiType apiType, char exchangeID) { return UtilCodeText::AbbrExchangeEnglishName(apiType, exchangeID); }
    static QString ParseAbbrMarketName(ApiType apiType, char marketID);
    static QString ParseMarketID(ApiType apiType, char marketID) { return UtilCodeText::MarketID(apiType, marketID); }
    static QString ParseMarketStatus(ApiType apiType, char status) { return UtilCodeText::MarketStatus(apiType, status); }
    static QString ParseXMDSecurityStatus(char status, bool haltsOnly);
    static QString ParseXMDHWLevel(int level);
    static QString ParseSecurityType(ApiType apiType, char securityType) { return UtilCodeText::SecurityType(apiType, securityType); }
    static QString ParseProductID(ApiType apiType, char productID) { return UtilCodeText::ProductID(apiType, productID); }
    static QString ParseOrderUnit(ApiType apiType, char unit) { return UtilCodeText::OrderUnit(apiType, unit); }
    static QString ParseOrderUnitByProductID(ApiType apiType, char productID) { return UtilCodeText::OrderUnitByProductID(apiType, productID); }
    static QString ParseLotType(ApiType apiType, char lotType) { return UtilCodeText::LotType(apiType, lotType); }
    static QString ParseCurrencyID(ApiType apiType, char currencyID) { return UtilCodeText::CurrencyID(apiType, currencyID); }
    static QString ParseIssueMode(ApiType apiType, char issueMode) { return UtilCodeText::IssueMode(apiType, issueMode); }
    static QString ParseETFCreRedType(ApiType apiType, char type) { return UtilCodeText::ETFCreRedType(apiType, type); }
    static QString ParseETFReplaceStatusType(ApiType apiType, char type) { return UtilCodeText::ETFReplaceStatusType(apiType, type); }

    static QString ParseDirection(ApiType apiType, char direction) { return UtilCodeText::Direction(apiType, direction); }
    static QString ParseOrderStatus(ApiType apiType, char status) { return UtilCodeText::OrderStatus(apiType, status); }
    static QString ParseOrderSubmitStatus(ApiType apiType, char status) { return UtilCodeText::OrderSubmitStatus(apiType, status); }
    static QString ParseOrderType(ApiType apiType, char type) { return UtilCodeText::OrderType(apiType, type); }
    static QString ParseActionFlag(char flag) { return UtilCodeText::ActionFlag(flag); }
    static QString ParseOrderActionStatus(char status) { return UtilCodeText::OrderActionStatus(status); }
    // Takes an int, unlike the char statuses above: a '4' passed here converts silently and
    // arrives as 52.
    static QString ParseLocalOrderStatus(int status);
    static QString ParseOffsetFlag(char flag) { return UtilCodeText::OffsetFlag(flag); }
    static QString ParseHedgeFlag(char flag) { return UtilCodeText::HedgeFlag(flag); }
    static QString ParsePosiDirection(char direction) { return UtilCodeText::PosiDirection(direction); }
    static int ParseIntPosiDirection(char direction);

    // The price type of an order is described by three codes together: price type, time condition
    // and volume condition. Pass the three from the same order.
    static QString ParseExchangeOrderPriceType(ApiType apiType, char priceType, char timeCondition,
                                               char volumeCondition, bool isHKEnhanced);
    // Goes from a choice number to the three codes, handed back through the references. The
    // numbers have to agree with the ones the two-argument ParseExchangeOrderPriceType puts into
    // words, or the text shown and the codes set drift apart.
    static void SetExchangeOrderPriceType(ApiType apiType, int choice, char &priceType,
                                          char &timeCondition, char &volumeCondition);
    static QString ParseExchangeOrderPriceType(ApiType apiType, int choice);

    static QString ParseBankID(ApiType apiType, char bankID) { return UtilCodeText::BankID(apiType, bankID); }
    static QString ParseTransferDirection(ApiType apiType, char direction) { return UtilCodeText::TransferDirection(apiType, direction); }
    static QString ParseTransferStatus(ApiType apiType, char status) { return UtilCodeText::TransferStatus(apiType, status); }
    static QString ParseCreditTransferStatus(char status) { return UtilCodeText::CreditTransferStatus(status); }
    static QString ParseCreditDebtStatus(char status) { return UtilCodeText::CreditDebtStatus(status); }
    static QString ParseCreditDebtType(char type) { return UtilCodeText::CreditDebtType(type); }
    static QString ParseCreditQuotaType(char type) { return UtilCodeText::CreditQuotaType(type); }
    static QString ParseCreditPlanType(char type) { return UtilCodeText::CreditPlanType(type); }
    static QString ParseRiskLevelType(char level) { return UtilCodeText::RiskLevelType(level); }

    static QString ParseApiTypeCN(ApiType apiType);
    static QString ParseApiTypeEN(ApiType apiType);
    static QString ParseStrategyType(StrategyType type);
    static QString ParseOrderInsertPriceType(int type);
    static QString ParseOrderInsertPriceFloatType(int type);
    static QString ParseBasketDistributionMode(int mode);
    static QString ParseTwapStrategyPriceType(int type);

    static QString parseLZStockDirection(char direction) { return UtilCodeText::LZDirection(direction); }
    static QString parseLZCreditDirection(char direction) { return UtilCodeText::LZDirection(direction); }
    static QString parseLZStockExchangeID(char exchangeID) { return UtilCodeText::LZStockExchangeID(exchangeID); }
    static QString parseLZCreditExchangeID(char exchangeID) { return UtilCodeText::LZCreditExchangeID(exchangeID); }
    static QString parseLZStockOrderStatus(char status) { return UtilCodeText::LZStockOrderStatus(status); }
    static QString parseLZCreditOrderStatus(char status) { return UtilCodeText::LZCreditOrderStatus(status); }
    static QString parseLZStockOrderPriceType(char priceType, char timeCondition, char volumeCondition);
    static QString parseLZCreditOrderPriceType(char priceType, char timeCondition, char volumeCondition);
    static QString ParseLZVATradeMarket(char market) { return UtilCodeText::LZVATradeMarket(market); }
    static QString ParseLZVAAuthMode(char mode) { return UtilCodeText::LZVAAuthMode(mode); }
    static QString parseLZVADeviceClass(char deviceClass) { return UtilCodeText::LZVADeviceClass(deviceClass); }

    // ---- predicates -------------------------------------------------------
    static bool JudgeTradedOrder(ApiType apiType, char status);
    static bool JudgeCanceledRejectedOrder(ApiType apiType, char status);
    static bool JudgeRevocableOrder(ApiType apiType, char status);

    static bool JudgeDoubleEquals(const double &a, const double &b);
    static bool JudgeEffectivePrice(const double &price);
    // The largest volume, in whole lots, that an amount pays for at the price
    // (times the multiplier: an option contract's), counted exactly in fen;
    // every amount box of the desks converts through it.
    static qint64 VolumeForAmount(double amount, double price, int lot = 1, int multiplier = 1);
    static double getNewestPrice(const std::vector<double> &prices);
    static int ParseDecimalDigits(const double &step);
    static bool JudgeIsStringAllDigits(const std::string &text);

    static bool JudgeMDStatusContinous(char status);
    static bool JudgeMarketidSZHK(char marketID);

    // The JudgeProductid group takes a product code and the JudgeSecType group a security type.
    // The same character means different things in the two: '4' satisfies JudgeProductidSHBond as
    // a product and JudgeSecTypeOeFund as a security type.
    static bool JudgeProductidSHBond(char productID);
    static bool JudgeProductidSHFund(char productID);
    static bool JudgeProductidSZBond(char productID);
    static bool JudgeProductidSZFund(char productID);
    static bool JudgeProductidProtectMarketType(char productID);

    static bool JudgeSecTypeBJstock(char securityType);
    static bool JudgeSecTypeOeFund(char securityType);
    static bool JudgeSecTypeREITS(char securityType);
    static bool JudgeSecTypeSHKC(char securityType);
    static bool JudgeSecTypeSHKCstock(char securityType);
    static bool JudgeSecTypeSHRepo(char securityType);
    static bool JudgeSecTypeSZCY(char securityType);
    static bool JudgeSecTypeSZCYstock(char securityType);
    static bool JudgeSecTypeSZHK(char securityType);
    static bool JudgeSecTypeSZRepo(char securityType);

    // Defined with the security record of the account store.
    static int ParseSecDivisor(const MySecurityInfo &info);
    static int ParseSecMultiplier(const MySecurityInfo &info);

    // ---- formatting -------------------------------------------------------
    static QString GetDoubleRound(const double &value, int decimals);
    // A price as it is sent, every digit it has and none more ("10" for
    // 10.00, "8.7", "12345.67", "123.4567"): six significant digits would
    // name another price.
    static QString GetSentPriceText(double price);
    // Clamps decimals to 0..8, whereas GetDoubleRound passes them on unchanged. Up and down follow
    // the number line: -1.234 at two decimals gives "-1.23" here and "-1.24" from GetDoubleFloor.
    static QString GetDoubleCeil(const double &value, int decimals);
    static QString GetDoubleFloor(const double &value, int decimals);
    // The number type picks the format for small values: 500.0 gives "500.0" here, 500 as long
    // long gives "500" below. A plain int is ambiguous between the two overloads and has to be
    // cast.
    static QString ParseBigValue2Str(double amount);
    static QString ParseBigValue2Str(long long volume);
    // Zero and negative values both give an empty string, so a caller that wants to show a zero
    // has to handle it first.
    static QString TranslateNum2Chinese(const int &value);
    // The arguments are not interchangeable: text is padded to four decimals and price is compared
    // as it stands, so pass a price already formatted with four decimals.
    static bool comparePrices(const QString &price, const QString &text);

    // ---- colours and style ------------------------------------------------
    static QColor getPriceForecolor(double price, double reference);
    static QColor getUpdownForecolor(double change);
    // Reacts to HoverEnter, HoverLeave, FocusIn and FocusOut; another event type or a null box
    // changes nothing. It installs no event filter, so the caller has to pass the events on.
    static void setCustomComboBoxStyleSheet(QEvent::Type type, QComboBox *box);

    // ---- files and windows --------------------------------------------------
    // 1 GBK (not UTF-8), 2 UTF-8 without BOM or unreadable, 3 UTF-8 BOM,
    // 4 UTF-16LE BOM, 5 UTF-16BE BOM.
    static int GetFileCodec(const QString &path);
    // The same for a file's bytes already read.
    static int GetBytesCodec(const QByteArray &bytes);
    // A file's whole text by the code above, NULs included: the mark
    // dropped, GBK when it is not UTF-8.
    static QString DecodeFileText(const QByteArray &bytes);
    // A line of a text file that holds a NUL is no record, whatever else it
    // holds (a crash's zeroed block leaves such lines): the words it is
    // refused with, "该行含有空字符（NUL）".
    static QString NulLineText();
    static QString ParseSubwinType(int subwinType);
};

} // namespace LOZ_SC_Space
