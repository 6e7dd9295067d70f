/*
 * Turns the one-character and small-integer codes of markets, securities, orders and funds into
 * display text. Character codes are listed in CodeTable objects, and KindTables group these by
 * account kind, because one code can mean different things for stocks and options; the terminal's
 * integer enumerations use IntTable. Each table carries its own fallback, so an unlisted code
 * still gives a text, which for some tables is empty. Exchange order price types depend on three
 * codes at once and are matched in functions instead. The tables are constant, so lookups share no
 * changing state.
 */
#include "common/CodeTable.h"
#include "common/Util.h"

#include <array>

namespace LOZ_SC_Space {

// QStringLiteral lays the text out at compile time. The one-letter macro is undefined again at the
// end of the namespace, so it reaches nothing after it.
#define S QStringLiteral

namespace {

// Index 0 for stock and credit, 1 for stock option, -1 for any other kind.
int kindColumn(ApiType t)
{
    if (isStockOrCredit(t))
        return 0;
    // The callers here test only the sign, to turn away kinds that have no order price types.
    return t == ApiType_SOption ? 1 : -1;
}

// A vocabulary keyed by a small int (the terminal's own enumerations); the
// fallback stands in every slot without a row.
template <int N>
class IntTable
{
public:
    // Row keys are not checked and must lie in 0 to N - 1, so a row with key 4 in an IntTable<4>
    // would write outside the array; raise N along with the highest key. If a key is listed twice,
    // the later row wins.
    IntTable(std::initializer_list<std::pair<int, QString>> rows, const QString &fallback)
        : m_fallback(fallback)
    {
        // Filling every slot first lets the lookup index directly, with no test for a missing row.
        m_text.fill(fallback);
        for (const auto &r : rows)
            m_text[r.first] = r.second;
    }
    // Returns a reference into the table, valid as long as the table lives. Negative values and
    // values of N or more give the fallback, so callers may pass an unchecked int.
    const QString &operator()(int v) const noexcept
    {
        return (v >= 0 && v < N) ? m_text[v] : m_fallback;
    }

private:
    std::array<QString, N> m_text;
    QString m_fallback;
};

LAN_EARLY_INIT const QString kEmptyText;

const QString &emptyText() { return kEmptyText; }

// Rows for the kinds a vocabulary does not serve: every code gives one text.
LAN_EARLY_INIT const CodeTable kAllEmpty({}, QString());
LAN_EARLY_INIT const CodeTable kAllDash({}, S("-"));
LAN_EARLY_INIT const CodeTable kAllUnknown({}, S("未知"));
LAN_EARLY_INIT const CodeTable kAllUnknownLotType({}, S("未知港股通订单类型"));
LAN_EARLY_INIT const CodeTable kAllUnknownDirection({}, S("未知方向"));
LAN_EARLY_INIT const CodeTable kAllUnknownOrderStatus({}, S("未知委托状态"));
LAN_EARLY_INIT const CodeTable kAllUnknownSubmitStatus({}, S("未知操作状态"));
LAN_EARLY_INIT const CodeTable kAllUnknownOrderType({}, S("未知报单类型"));
LAN_EARLY_INIT const CodeTable kAllUnknownBank({}, S("*银行"));
LAN_EARLY_INIT const CodeTable kAllUnknownTransfer({}, S("未知转账方向"));

} // namespace

// ---- exchanges, markets, phases -------------------------------------------

namespace {
// Code '4', Beijing, is listed for stock and credit only; the option table below omits it and
// gives the fallback.
LAN_EARLY_INIT const CodeTable kParseExchangeName_full({{'1', S("上海")}, {'2', S("深圳")}, {'3', S("香港")}, {'4', S("北京")}}, S("未知"));
LAN_EARLY_INIT const CodeTable kParseExchangeName_option({{'1', S("上海")}, {'2', S("深圳")}, {'3', S("香港")}}, S("未知"));
} // namespace

namespace UtilCodeText {
// The four slots stand for no known kind, stock, credit and stock option, the last three in the
// order of 1, 2 and 3 in kParseApiTypeCN. The other KindTables keep this order, so a swapped
// pointer would show another kind's texts without any error.
const KindTables ExchangeName = {
    {&kAllUnknown, &kParseExchangeName_full, &kParseExchangeName_full, &kParseExchangeName_option}};
} // namespace UtilCodeText

namespace {
LAN_EARLY_INIT const CodeTable kParseAbbrExchangeName_full({{'1', S("沪")}, {'2', S("深")}, {'3', S("港")}, {'4', S("京")}}, S("-"));
LAN_EARLY_INIT const CodeTable kParseAbbrExchangeName_option({{'1', S("沪")}, {'2', S("深")}, {'3', S("港")}}, S("-"));
} // namespace

namespace UtilCodeText {
// Slot 0 uses the table whose single text equals the fallback of the others, so an unknown kind
// and an unknown code read the same.
const KindTables AbbrExchangeName = {
    {&kAllDash, &kParseAbbrExchangeName_full, &kParseAbbrExchangeName_full, &kParseAbbrExchangeName_option}};
} // namespace UtilCodeText

namespace {
// These are market suffixes in Latin letters, of the sort GetXlsSecurityID puts after the dot. The
// fallback is "-" and not empty, so an unknown exchange stays visible.
LAN_EARLY_INIT const CodeTable kParseAbbrExchangeEnglishName_full({{'1', S("SH")}, {'2', S("SZ")}, {'3', S("HK")}, {'4', S("BJ")}}, S("-"));
LAN_EARLY_INIT const CodeTable kParseAbbrExchangeEnglishName_option({{'1', S("SH")}, {'2', S("SZ")}, {'3', S("HK")}}, S("-"));
} // namespace

namespace UtilCodeText {
const KindTables AbbrExchangeEnglishName = {
    {&kAllDash, &kParseAbbrExchangeEnglishName_full, &kParseAbbrExchangeEnglishName_full, &kParseAbbrExchangeEnglishName_option}};
} // namespace UtilCodeText

// Neither argument is read: every call gives a null string.
QString Util::ParseAbbrMarketName(ApiType, char)
{
    return QString();
}

namespace {
// Codes '8', '9' and 'a' (the two Hong Kong Connect markets and the Beijing main board) exist only
// here; the option table ends at '7' and shows them as unknown.
LAN_EARLY_INIT const CodeTable kParseMarketID_sc({{'0', S("通用(内部)")}, {'1', S("上海A股")}, {'2', S("深圳A股")},
    {'3', S("上海B股")}, {'4', S("深圳B股")}, {'5', S("深圳三版A股")},
    {'6', S("深圳三版B股")}, {'7', S("境外市场")}, {'8', S("深圳港股通")},
    {'9', S("上海港股通")}, {'a', S("北京主板")}},
    S("未知"));
LAN_EARLY_INIT const CodeTable kParseMarketID_op({{'0', S("通用(内部)")}, {'1', S("上海A股")}, {'2', S("深圳A股")},
    {'3', S("上海B股")}, {'4', S("深圳B股")}, {'5', S("深圳三版A股")},
    {'6', S("深圳三版B股")}, {'7', S("境外市场")}},
    S("未知"));
} // namespace

namespace UtilCodeText {
const KindTables MarketID = {{&kAllUnknown, &kParseMarketID_sc, &kParseMarketID_sc, &kParseMarketID_op}};
} // namespace UtilCodeText

namespace {
// Digits are the mainland phases and letters 'a' to 'o' the Hong Kong Connect ones. The two sets
// overlap in meaning but not in code: an opening auction is '3' on the mainland, while the Hong
// Kong one is split into 'b', 'c' and 'd'.
LAN_EARLY_INIT const CodeTable kParseMarketStatus_sc({{'0', S("开盘前")}, {'1', S("连续交易")}, {'2', S("收盘")},
    {'3', S("开盘集合竞价")}, {'a', S("(港股通)未开市")},
    {'b', S("(港股通)开盘集合竞价输入买卖盘")},
    {'c', S("(港股通)开盘集合竞价对盘前")}, {'d', S("(港股通)开盘集合竞价对盘")},
    {'e', S("(港股通)暂停")}, {'f', S("(港股通)持续交易")},
    {'g', S("(港股通)Exchange Intervention")},
    {'h', S("(港股通)收盘集合竞价参考价定价")},
    {'i', S("(港股通)收盘集合竞价输入买卖盘")},
    {'j', S("(港股通)收盘集合竞价不可取消")}, {'k', S("(港股通)收盘集合竞价对盘")},
    {'l', S("(港股通)收盘集合竞价随机收市")}, {'m', S("(港股通)取消买卖盘")},
    {'n', S("(港股通)收市")}, {'o', S("(港股通)全日收市")}},
    S("未知"));
LAN_EARLY_INIT const CodeTable kParseMarketStatus_op({{'0', S("开盘前")}, {'1', S("连续交易")}, {'2', S("收盘")},
    {'3', S("开盘集合竞价")}},
    S("未知"));
} // namespace

namespace UtilCodeText {
const KindTables MarketStatus = {
    {&kAllUnknown, &kParseMarketStatus_sc, &kParseMarketStatus_sc, &kParseMarketStatus_op}};
} // namespace UtilCodeText

namespace {
// Numbered differently from MarketStatus: '1' is the opening auction here and continuous trading
// there, so a code must not be passed from one to the other. An unlisted code gives an empty text.
LAN_EARLY_INIT const CodeTable kParseXMDSecurityStatus_all({{'0', S("开盘前")}, {'1', S("开盘集合")}, {'2', S("连续交易")},
    {'3', S("休市")}, {'4', S("停牌")}, {'5', S("长期停牌")},
    {'6', S("波动中断")}, {'7', S("熔断可恢复")}, {'8', S("熔断不恢复")},
    {'9', S("闭市")}, {'a', S("其它")}, {'b', S("收盘集合")},
    {'c', S("集中撮合(盘后定价)")}, {'d', S("连续交易(盘后定价)")},
    {'e', S("闭市(盘后定价)")}, {'f', S("开盘前(盘后定价)")}},
    QString());
} // namespace

QString Util::ParseXMDSecurityStatus(char status, bool haltsOnly)
{
    // The halt codes are the unbroken range '4' to '8': suspended, long suspended, volatility
    // interruption and the two circuit-breaker states. With haltsOnly set, '3' (a break in
    // trading) gives an empty text. A new halt code outside this range would need its own test.
    if (haltsOnly && (status < '4' || status > '8'))
        return emptyText();
    return kParseXMDSecurityStatus_all(status);
}

namespace {
// Level 0 has no row, so an ordinary security gets an empty text, as does any level above 3.
LAN_EARLY_INIT const IntTable<4> kParseXMDHWLevel({{1, S("异常波动标的")}, {2, S("波动标的")}, {3, S("高风险REITS标的")}}, QString());
} // namespace

QString Util::ParseXMDHWLevel(int level)
{
    return kParseXMDHWLevel(level);
}

// ---- securities --------------------------------------------------------------

namespace {
// Upper and lower case are different codes: 'B' is a Shenzhen main-board share and 'b' a Shanghai
// single-market ETF, so a code must never be case-folded. Punctuation marks are codes too, though
// not all of them: '?' and ',' have no row and give "-". TransHKSecType2PTID depends on the Hong
// Kong rows here.
LAN_EARLY_INIT const CodeTable kParseSecurityType_sc(
    {{'!', S("深圳多资产ETF")}, {'#', S("深港通港股权证")}, {'$', S("上海科创板可转债")},
    {'%', S("上海科创板LOF")}, {'&', S("沪港通港股股本")}, {'(', S("沪港通港股债券")},
    {')', S("沪港通港股一篮子权证")}, {'*', S("上海科创板股票")}, {'+', S("上海存托凭证")},
    {'-', S("上海科创板存托凭证")}, {'.', S("北京公司债")}, {'/', S("北京单市场股票ETF")},
    {'0', S("通用(内部使用)")}, {'1', S("深圳跨境LOF基金")}, {'2', S("深圳传统分级母基金")},
    {'3', S("深圳传统分级子基金")}, {'4', S("深圳跨境分级母基金")}, {'5', S("深圳跨境分级子基金")},
    {'6', S("深圳可交换债")}, {'7', S("深圳创业板可转债")}, {'8', S("深港通港股债券")},
    {'9', S("深港通港股一篮子权证")}, {':', S("深圳跨市场债券ETF")}, {';', S("上海现金债券ETF")},
    {'<', S("上海定向可转债")}, {'=', S("深圳基础设施基金")}, {'>', S("深圳定向可转债")},
    {'@', S("上海科创板ETF")}, {'A', S("上海标准LOF基金")}, {'B', S("深圳主板A股")},
    {'C', S("深圳中小企业板")}, {'D', S("深圳国债、地方债")}, {'E', S("深圳企业债")},
    {'F', S("深圳公司债")}, {'G', S("深圳可转债")}, {'H', S("深圳分离债")},
    {'I', S("深圳创业板(注册制)")}, {'J', S("深圳创业板可转债(注册制)")}, {'K', S("深圳跨境ETF")},
    {'L', S("深圳黄金ETF")}, {'M', S("深圳现金债券ETF")}, {'N', S("深圳单市场股票ETF")},
    {'O', S("深圳单市场实物债券ETF")}, {'P', S("深圳货币ETF")}, {'Q', S("深圳创业板")},
    {'R', S("深圳创业板可交换债")}, {'S', S("深圳创业板可交换债(注册制)")}, {'T', S("深圳标准券")},
    {'U', S("深圳质押式回购")}, {'V', S("深圳封闭式基金")}, {'W', S("深圳开放式基金")},
    {'X', S("深圳跨境开放式基金")}, {'Y', S("深圳跨市场股票ETF")}, {'Z', S("深圳标准LOF基金")},
    {'[', S("北京股票")}, {']', S("上海科创板可交换债")}, {'^', S("科创板产品（上市后前5个交易日）")},
    {'_', S("上海跨市场债券ETF")}, {'`', S("上海多资产ETF")}, {'a', S("上海A股")},
    {'b', S("上海单市场股票ETF")}, {'c', S("上海单市场实物债券ETF")}, {'d', S("上海黄金ETF")},
    {'e', S("上海货币ETF")}, {'f', S("上海国债地方债")}, {'g', S("上海企业债")},
    {'h', S("上海公司债")}, {'i', S("上海可转债")}, {'j', S("上海分离债")},
    {'k', S("深圳主板、中小板创新企业股票或存托凭证")}, {'l', S("深圳创业板创新企业股票或存托凭证")},
    {'m', S("深圳创业板创新企业股票或存托凭证(注册制)")}, {'n', S("深圳商品期货ETF")},
    {'o', S("上海标准券")}, {'p', S("上海质押式回购")}, {'q', S("上海封闭式基金")},
    {'r', S("上海开放式基金")}, {'s', S("上海跨市场股票ETF")}, {'t', S("上海跨境ETF")},
    {'u', S("上海分级母基金")}, {'v', S("上海分级子基金")}, {'w', S("上海实时申赎货币基金")},
    {'x', S("上海可交换债")}, {'y', S("深港通港股股本")}, {'z', S("深港通港股信托")},
    {'{', S("沪港通港股信托")}, {'}', S("沪港通港股权证")}, {'~', S("上海基础设施基金")}},
    S("-"));
// The option kind reuses the same characters for other things: '1' is a Shanghai stock call here
// but a Shenzhen cross-border LOF in the table above.
LAN_EARLY_INIT const CodeTable kParseSecurityType_op({{'0', S("通用(内部使用)")}, {'1', S("上海股票型看涨期权")},
    {'2', S("上海股票型看跌期权")}, {'3', S("上海基金型看涨期权")},
    {'4', S("上海基金型看跌期权")}, {'5', S("深圳股票型看涨期权")},
    {'6', S("深圳股票型看跌期权")}, {'7', S("深圳基金型看涨期权")},
    {'8', S("深圳基金型看跌期权")}, {'9', S("上海组合期权")},
    {'a', S("深圳组合期权")}},
    S("-"));
} // namespace

namespace UtilCodeText {
// A code looked up under the wrong kind often finds a row, so the mistake shows as a believable
// but false name and not as "-".
const KindTables SecurityType = {
    {&kAllDash, &kParseSecurityType_sc, &kParseSecurityType_sc, &kParseSecurityType_op}};
} // namespace UtilCodeText

namespace {
// Codes need not be consecutive: '2', '8' and 'h' have no row and give "-".
LAN_EARLY_INIT const CodeTable kParseProductID_sc({{'0', S("通用(内部使用)")}, {'1', S("上海股票")}, {'3', S("上海基金")},
    {'4', S("上海债券")}, {'5', S("上海标准券")}, {'6', S("上海质押式回购")},
    {'7', S("深圳股票")}, {'9', S("深圳基金")}, {'a', S("深圳债券")},
    {'b', S("深圳标准券")}, {'c', S("深圳质押式回购")}, {'d', S("深港通港股主板")},
    {'e', S("深港通港股创业板")}, {'f', S("深港通港股扩充交易证券")},
    {'g', S("深港通港股NasdaqAMX市场")}, {'i', S("上海科创板")},
    {'j', S("北京股票")}, {'k', S("沪港通港股主板")}, {'l', S("沪港通港股创业板")},
    {'m', S("沪港通港股扩充交易证券")}, {'n', S("沪港通港股NasdaqAMX市场")},
    {'o', S("北京债券")}, {'p', S("北京基金")}},
    S("-"));
// Shares several rows with the table above but not all: 'd' is Shanghai stock options here and the
// Shenzhen-link Hong Kong main board there.
LAN_EARLY_INIT const CodeTable kParseProductID_op({{'0', S("通用(内部使用)")}, {'1', S("上海股票")}, {'3', S("上海基金")},
    {'4', S("上海债券")}, {'7', S("深圳股票")}, {'9', S("深圳基金")},
    {'a', S("深圳债券")}, {'d', S("上海个股期权")}, {'e', S("深圳个股期权")}},
    S("-"));
} // namespace

namespace UtilCodeText {
const KindTables ProductID = {{&kAllDash, &kParseProductID_sc, &kParseProductID_sc, &kParseProductID_op}};
} // namespace UtilCodeText

namespace {
LAN_EARLY_INIT const CodeTable kParseOrderUnit({{'0', S("手")}, {'1', S("股")}, {'2', S("份")}, {'3', S("张")}}, S("-"));
} // namespace

namespace UtilCodeText {
// One table serves the three known kinds; only an unknown kind is sent to the dash.
const KindTables OrderUnit = {{&kAllDash, &kParseOrderUnit, &kParseOrderUnit, &kParseOrderUnit}};
} // namespace UtilCodeText

namespace {
// Keyed by product code, not by unit code. Read against kParseProductID_sc, share products '1',
// '7', 'i' and 'j' count in shares, while bonds and standard bonds '4', '5', 'a' and 'b' count in
// pieces. Funds such as '3' have no row and give an empty text.
LAN_EARLY_INIT const CodeTable kParseOrderUnitByProductID_stock({{'1', S("股")}, {'7', S("股")}, {'i', S("股")}, {'j', S("股")},
    {'4', S("张")}, {'5', S("张")}, {'a', S("张")}, {'b', S("张")}},
    QString());
// Differs from the stock table only in lacking 'j', Beijing shares, which is why stock and credit
// cannot share one table here.
LAN_EARLY_INIT const CodeTable kParseOrderUnitByProductID_credit({{'1', S("股")}, {'7', S("股")}, {'i', S("股")},
    {'4', S("张")}, {'5', S("张")}, {'a', S("张")}, {'b', S("张")}},
    QString());
} // namespace

namespace UtilCodeText {
// An option product code gives an empty text, even where the same character has a row for stock,
// such as '1'.
const KindTables OrderUnitByProductID = {
    {&kAllEmpty, &kParseOrderUnitByProductID_stock, &kParseOrderUnitByProductID_credit, &kAllEmpty}};
} // namespace UtilCodeText

namespace {
LAN_EARLY_INIT const CodeTable kParseLotType({{'0', S("碎股")}, {'1', S("整手")}}, S("未知港股通订单类型"));
} // namespace

namespace UtilCodeText {
// The option slot gives a dash, as lot types have no texts for that kind, while an unknown kind
// gives the unknown-lot-type text. The two cases can thus be told apart on screen.
const KindTables LotType = {{&kAllUnknownLotType, &kParseLotType, &kParseLotType, &kAllDash}};
} // namespace UtilCodeText

namespace {
LAN_EARLY_INIT const CodeTable kParseCurrencyID({{'1', S("人民币")}, {'2', S("港币")}, {'3', S("美元")}}, S("-"));
} // namespace

namespace UtilCodeText {
const KindTables CurrencyID = {{&kAllDash, &kParseCurrencyID, &kParseCurrencyID, &kParseCurrencyID}};
} // namespace UtilCodeText

namespace {
LAN_EARLY_INIT const CodeTable kParseIssueMode({{'0', S("市值配售方式")}, {'1', S("增发定价方式")}, {'2', S("信用申购方式")},
    {'3', S("定价发行(北交所)")}, {'4', S("竞价发行(北交所)")}},
    S("-"));
} // namespace

namespace UtilCodeText {
// Issue modes have rows for stock and credit only; under the option kind every code gives "-".
const KindTables IssueMode = {{&kAllDash, &kParseIssueMode, &kParseIssueMode, &kAllDash}};
} // namespace UtilCodeText

namespace {
LAN_EARLY_INIT const CodeTable kParseETFCreRedType({{'0', S("普通申赎")}, {'1', S("实物申赎")}}, S("-"));
} // namespace

namespace UtilCodeText {
const KindTables ETFCreRedType = {{&kAllDash, &kParseETFCreRedType, &kParseETFCreRedType, &kAllDash}};
} // namespace UtilCodeText

namespace {
// Whether cash may replace a basket component: '0' forbids it, '1' allows it and '2' requires it,
// and '3' and '4' are the cross-market forms. The codes are labels and not a scale.
LAN_EARLY_INIT const CodeTable kParseETFReplaceStatusType({{'0', S("禁止现金替代")}, {'1', S("可以现金替代")}, {'2', S("必须现金替代")},
    {'3', S("跨市退补现金替代")}, {'4', S("跨市必须现金替代")}},
    S("-"));
} // namespace

namespace UtilCodeText {
const KindTables ETFReplaceStatusType = {
    {&kAllDash, &kParseETFReplaceStatusType, &kParseETFReplaceStatusType, &kAllDash}};
} // namespace UtilCodeText

// ---- orders and trades ------------------------------------------------------

namespace {
// Case separates unrelated actions: 'A' is an intention to buy and 'a' a transfer of collateral
// in. Gaps such as '7' and 'c' give the unknown-direction text. LZDirection further down lists
// many of the same codes with slightly different words, so a new direction may have to go into
// both.
LAN_EARLY_INIT const CodeTable kParseDirection_sc(
    {{'0', S("买入")}, {'1', S("卖出")}, {'2', S("ETF申购")}, {'3', S("ETF赎回")},
    {'4', S("新股申购")}, {'5', S("正回购")}, {'6', S("逆回购")}, {'8', S("开放式基金申购")},
    {'9', S("开放式基金赎回")}, {'A', S("意向买入")}, {'B', S("意向卖出")}, {'C', S("成交确认买入")},
    {'D', S("成交确认卖出")}, {'E', S("要约预受")}, {'F', S("预受撤回")}, {'G', S("公开扩募")},
    {'H', S("配售扩募")}, {'a', S("担保品划入")}, {'b', S("担保品划出")}, {'d', S("质押入库")},
    {'e', S("质押出库")}, {'f', S("配股配债")}, {'g', S("基金拆分")}, {'h', S("基金合并")},
    {'i', S("融资买入")}, {'j', S("融券卖出")}, {'k', S("卖券还款")}, {'l', S("买券还券")},
    {'m', S("还券划转")}, {'n', S("余券划转")}, {'o', S("源券划转")}, {'t', S("债转股")},
    {'u', S("债券回售")}, {'v', S("ETF实物申购")}, {'w', S("ETF实物赎回")}, {'x', S("回售撤销")}},
    S("未知方向"));
// Options have only buy and sell here; opening, closing and exercise are told by OffsetFlag.
LAN_EARLY_INIT const CodeTable kParseDirection_op({{'0', S("买入")}, {'1', S("卖出")}}, S("未知方向"));
} // namespace

namespace UtilCodeText {
const KindTables Direction = {
    {&kAllUnknownDirection, &kParseDirection_sc, &kParseDirection_sc, &kParseDirection_op}};
} // namespace UtilCodeText

namespace {
// The row for '1' is itself a text meaning unknown. It is a status that was received, unlike the
// fallback, which reports a code with no row.
LAN_EARLY_INIT const CodeTable kParseOrderStatus_sc({{'#', S("发往交易核心")}, {'0', S("预埋")}, {'1', S("未知")},
    {'2', S("交易所已接收")}, {'3', S("部分成交")}, {'4', S("全部成交")},
    {'5', S("部成部撤")}, {'6', S("全部撤单")}, {'7', S("交易所已拒绝")}},
    S("未知委托状态"));
// Numbered apart from the stock table: a fully filled order is '3' here and '4' there, while '4'
// here means partly filled with the rest cancelled. Code that compares raw statuses must therefore
// know the kind first.
LAN_EARLY_INIT const CodeTable kParseOrderStatus_op({{'0', S("核心已处理")}, {'1', S("交易所已接收")}, {'2', S("部分成交")},
    {'3', S("全部成交")}, {'4', S("部成部撤")}, {'5', S("全撤")},
    {'6', S("废单")}, {'7', S("预埋单")}, {'8', S("发往现货系统处理")},
    {'9', S("发往交易核心处理")}, {'a', S("空")}},
    S("未知委托状态"));
} // namespace

namespace UtilCodeText {
const KindTables OrderStatus = {
    {&kAllUnknownOrderStatus, &kParseOrderStatus_sc, &kParseOrderStatus_sc, &kParseOrderStatus_op}};
} // namespace UtilCodeText

namespace {
LAN_EARLY_INIT const CodeTable kParseOrderSubmitStatus_sc({{'0', S("未提交")}, {'1', S("已提交")}, {'2', S("撤单未提交")},
    {'3', S("撤单已提交")}, {'4', S("撤单已被拒绝")}, {'5', S("撤单已删除")}},
    S("未知操作状态"));
// The numbering does not match the stock table either: '1' is a submitted cancel here but a
// submitted order there, and not submitted is '5' here but '0' there.
LAN_EARLY_INIT const CodeTable kParseOrderSubmitStatus_op({{'0', S("已经提交")}, {'1', S("撤单已经提交")}, {'2', S("已经接受")},
    {'3', S("报单已经被拒绝")}, {'4', S("撤单已经被拒绝")}, {'5', S("未提交")}},
    S("未知操作状态"));
} // namespace

namespace UtilCodeText {
const KindTables OrderSubmitStatus = {
    {&kAllUnknownSubmitStatus, &kParseOrderSubmitStatus_sc, &kParseOrderSubmitStatus_sc, &kParseOrderSubmitStatus_op}};
} // namespace UtilCodeText

namespace {
LAN_EARLY_INIT const CodeTable kParseOrderType({{'0', S("正常")}, {'1', S("报价衍生")}, {'2', S("组合衍生")},
    {'3', S("组合报单")}, {'4', S("条件单")}, {'5', S("互换单")},
    {'6', S("预埋单")}, {'7', S("夜市委托")}, {'8', S("通道委托")}},
    S("未知报单类型"));
} // namespace

namespace UtilCodeText {
// The option slot gives a dash and not the unknown-type text, so an option order with any type
// code shows as having none.
const KindTables OrderType = {{&kAllUnknownOrderType, &kParseOrderType, &kParseOrderType, &kAllDash}};

// Keyed by the code alone, with no split by kind. '1' and '2' have no row and give "-".
LAN_EARLY_INIT const CodeTable ActionFlag({{'0', S("撤单")}, {'3', S("修改")}, {'4', S("强制撤单")}}, S("-"));

LAN_EARLY_INIT const CodeTable OrderActionStatus({{'0', S("预埋")}, {'1', S("已提交")}, {'2', S("成功")}, {'3', S("被拒绝")}}, S("-"));
} // namespace UtilCodeText

namespace {
// Row 1 is a single dash, while 0 and values out of range give the double dash of the fallback;
// the length tells a listed status from an unlisted one.
LAN_EARLY_INIT const IntTable<4> kParseLocalOrderStatus({{1, S("-")}, {2, S("已发送")}, {3, S("废单(柜台拒绝)")}}, S("--"));
} // namespace

QString Util::ParseLocalOrderStatus(int status)
{
    return kParseLocalOrderStatus(status);
}

namespace UtilCodeText {
// Forced closing has two codes, '2' and '6', the second marked as local, so a test for forced
// closes has to look at both. 'c' and 'd' have no row.
LAN_EARLY_INIT const CodeTable OffsetFlag({{'0', S("开仓")}, {'1', S("平仓")}, {'2', S("强平")}, {'3', S("平今")},
    {'4', S("平昨")}, {'5', S("强减")}, {'6', S("本地强平")}, {'7', S("行权")},
    {'8', S("锁定")}, {'9', S("解锁")}, {'a', S("组合")}, {'b', S("拆分")},
    {'e', S("单边平仓")}},
    S("未知开平标志"));

// Only '4' means covered. The fallback is a real answer here, so an unset or unknown flag also
// shows as not covered.
LAN_EARLY_INIT const CodeTable HedgeFlag({{'4', S("备兑")}}, S("非备兑"));

LAN_EARLY_INIT const CodeTable PosiDirection({{'1', S("净持仓")}, {'2', S("权利仓")}, {'3', S("义务仓")}}, S("--"));
} // namespace UtilCodeText

// Reads the codes of PosiDirection: rights positions '2' give -1 and obligation positions '3' give
// 1. A net position '1' and an unknown code both give 0, so 0 alone does not prove a net position.
int Util::ParseIntPosiDirection(char direction)
{
    switch (direction) {
    case '2': return -1;
    case '3': return 1;
    default: return 0;
    }
}

// ---- exchange order types ---------------------------------------------------

namespace {
// Texts of the exchange order types.
LAN_EARLY_INIT const QString kOtUnknown = S("未知交易所报单类型");
LAN_EARLY_INIT const QString kOtFak = S("立即成交剩余撤销");
LAN_EARLY_INIT const QString kOtFok = S("全额成交或撤销");
LAN_EARLY_INIT const QString kOtLimit = S("限价");
LAN_EARLY_INIT const QString kOtHkEnhanced = S("[港]增强限价");
LAN_EARLY_INIT const QString kOtHkAuction = S("[港]竞价限价");
LAN_EARLY_INIT const QString kOtCounterBest = S("对手方最优");
LAN_EARLY_INIT const QString kOtAfterHours = S("盘后定价");
// Worded a little differently from kOtBest5CancelOpt, which the option branch uses for its own
// code 'G'; text comparisons must not treat the two as one.
LAN_EARLY_INIT const QString kOtBest5Cancel = S("最优五档成交剩余转撤销");
LAN_EARLY_INIT const QString kOtBest5Limit = S("最优五档成交剩余转限价");
LAN_EARLY_INIT const QString kOtOwnBest = S("本方最优");
LAN_EARLY_INIT const QString kOtMktToLimit = S("市价剩余转限价");
LAN_EARLY_INIT const QString kOtMktFok = S("市价FOK");
LAN_EARLY_INIT const QString kOtMktFak = S("市价FAK");
LAN_EARLY_INIT const QString kOtLimitFok = S("限价FOK");
LAN_EARLY_INIT const QString kOtBest5CancelOpt = S("最优五档成交剩余撤销");
LAN_EARLY_INIT const QString kOtInvalid = S("无效类型");
} // namespace

// Finds the text from all three codes together, since none of them is enough alone. Stock and
// credit share one branch and options have their own, because equal codes read differently: '1',
// '1', '1' is fill-and-cancel-the-rest for stock and a market FAK for options. A combination not
// listed leaves its switch and reaches the unknown text at the end.
QString Util::ParseExchangeOrderPriceType(ApiType apiType, char priceType, char timeCondition,
                                          char volumeCondition, bool isHKEnhanced)
{
    auto is = [timeCondition, volumeCondition](char t, char v) {
        return timeCondition == t && volumeCondition == v;
    };

    if (isStockOrCredit(apiType)) {
        switch (priceType) {
        case '1':
            if (is('1', '1')) return kOtFak;
            if (is('1', '3')) return kOtFok;
            break;
        case '2':
            // A mainland limit order and an enhanced Hong Kong one carry the same codes '2', '3',
            // '1', so the caller's flag is the only thing that separates them.
            if (is('3', '1')) return isHKEnhanced ? kOtHkEnhanced : kOtLimit;
            if (is('6', '1')) return kOtHkAuction;
            break;
        case '3':
            if (is('3', '1')) return kOtCounterBest;
            break;
        case '4':
            // After-hours pricing is recognised by the price type alone; time and volume
            // conditions are not looked at.
            return kOtAfterHours;
        case '5':
            if (is('1', '1')) return kOtBest5Cancel;
            if (is('3', '1')) return kOtBest5Limit;
            break;
        case '6':
            if (is('3', '1')) return kOtOwnBest;
            break;
        default:
            break;
        }
    } else if (apiType == ApiType_SOption) {
        // isHKEnhanced plays no part in the option branch.
        switch (priceType) {
        case '1':
            if (is('3', '1')) return kOtMktToLimit;
            if (is('1', '3')) return kOtMktFok;
            if (is('1', '1')) return kOtMktFak;
            break;
        case '2':
            if (is('3', '1')) return kOtLimit;
            if (is('1', '3')) return kOtLimitFok;
            break;
        case '3':
            if (is('3', '1')) return kOtCounterBest;
            break;
        case 'G':
            if (is('1', '1')) return kOtBest5CancelOpt;
            break;
        case 'a':
            if (is('3', '1')) return kOtOwnBest;
            break;
        default:
            break;
        }
    }
    return kOtUnknown;
}

// Turns a position in a choice list into the three order codes, the reverse of the text lookup
// above. An unsupported kind leaves the outputs untouched, so a caller must set them beforehand; a
// supported kind with a choice out of range gets the plain limit codes.
void Util::SetExchangeOrderPriceType(ApiType apiType, int choice, char &priceType, char &timeCondition,
                                     char &volumeCondition)
{
    struct Codes { char p, t, v; };
    // The index is the choice number, so the order of entries is fixed by whoever passes choices.
    // Entries 8 and 9 are the Hong Kong auction and enhanced limits. Entry 9 equals entry 0, and
    // only the choice number keeps them apart.
    static const Codes stock[] = {{'2', '3', '1'}, {'5', '1', '1'}, {'5', '3', '1'}, {'6', '3', '1'},
                                  {'3', '3', '1'}, {'4', '3', '1'}, {'1', '1', '1'}, {'1', '1', '3'},
                                  {'2', '6', '1'}, {'2', '3', '1'}};
    // Choices are numbered differently from stock: 1 is a limit FOK here, while 1 in the stock
    // list is best five levels with the rest cancelled.
    static const Codes option[] = {{'2', '3', '1'}, {'2', '1', '3'}, {'1', '1', '3'}, {'1', '1', '1'},
                                   {'1', '3', '1'}, {'G', '1', '1'}, {'3', '3', '1'}, {'a', '3', '1'}};
    if (kindColumn(apiType) < 0)
        return;
    // This limit order stays in place when no branch below matches, for example credit with choice
    // 8, because credit may use only the first eight stock entries.
    Codes c{'2', '3', '1'};
    // The bounds repeat the array lengths by hand, so a new entry is not reachable until the
    // matching bound is raised.
    if (apiType == ApiType_Stock && choice >= 0 && choice < 10)
        c = stock[choice];
    else if (apiType == ApiType_Credit && choice >= 0 && choice < 8)
        c = stock[choice];
    else if (apiType == ApiType_SOption && choice >= 0 && choice < 8)
        c = option[choice];
    priceType = c.p;
    timeCondition = c.t;
    volumeCondition = c.v;
}

// Goes from choice to codes to text, so the label describes the codes an order with that choice
// would carry. Stock choice 9 gives '2', '3', '1' with hk true and reads as the enhanced limit;
// choice 0 gives the same codes with hk false and reads as a plain limit.
QString Util::ParseExchangeOrderPriceType(ApiType apiType, int choice)
{
    if (kindColumn(apiType) < 0)
        return kOtUnknown;
    char p = '\0', t = '\0', v = '\0';
    SetExchangeOrderPriceType(apiType, choice, p, t, v);
    // The flag matters only for choice 9. Choice 8 carries time condition '6', which already marks
    // the auction limit.
    const bool hk = apiType == ApiType_Stock && (choice == 8 || choice == 9);
    return ParseExchangeOrderPriceType(apiType, p, t, v, hk);
}

// ---- funds, transfers, credit ----------------------------------------------

namespace {
LAN_EARLY_INIT const CodeTable kParseBankID_sc({{'1', S("中国建设银行")}, {'2', S("中国农业银行")}, {'3', S("中国工商银行")},
    {'4', S("中国银行")}, {'5', S("中国招商银行")}, {'6', S("中国交通银行")},
    {'7', S("浦东发展银行")}, {'8', S("兴业银行")}, {'9', S("中国光大银行")},
    {'a', S("广东发展银行")}, {'b', S("南京银行")}, {'c', S("上海银行")},
    {'d', S("中信银行")}, {'e', S("华夏银行")}, {'f', S("民生银行")},
    {'g', S("平安银行")}, {'h', S("宁波银行")}, {'i', S("北京银行")},
    {'j', S("邮储银行")}, {'k', S("江苏银行")}},
    S("*银行"));
// Agrees with the stock table from '1' to 'a' and then parts from it: 'b' is CITIC here but Bank
// of Nanjing there, and 'c' is Ping An here but Bank of Shanghai there.
LAN_EARLY_INIT const CodeTable kParseBankID_op({{'1', S("中国建设银行")}, {'2', S("中国农业银行")}, {'3', S("中国工商银行")},
    {'4', S("中国银行")}, {'5', S("中国招商银行")}, {'6', S("中国交通银行")},
    {'7', S("浦东发展银行")}, {'8', S("兴业银行")}, {'9', S("中国光大银行")},
    {'a', S("广东发展银行")}, {'b', S("中信银行")}, {'c', S("平安银行")}},
    S("*银行"));
} // namespace

namespace UtilCodeText {
const KindTables BankID = {{&kAllUnknownBank, &kParseBankID_sc, &kParseBankID_sc, &kParseBankID_op}};
} // namespace UtilCodeText

namespace {
LAN_EARLY_INIT const CodeTable kParseTransferDirection_sc({{'0', S("蓝补")}, {'1', S("红冲")}, {'2', S("普通柜台转玄枢")},
    {'3', S("玄枢转普通柜台")}, {'4', S("冻结")}, {'5', S("解冻")},
    {'6', S("玄枢转出银行")}, {'7', S("银行转入玄枢")}, {'c', S("由外部节点转入")},
    {'d', S("转出至外部节点")}, {'f', S("直接还款")}, {'g', S("直接还息(内部)")}},
    S("未知转账方向"));
// '6' and '7' are the reverse of the stock table: here '6' brings money in from the bank and '7'
// sends it out. Showing or testing a bank transfer under the wrong kind would turn its direction
// round.
LAN_EARLY_INIT const CodeTable kParseTransferDirection_op({{'0', S("蓝补")}, {'1', S("红冲")}, {'2', S("普通柜台转玄枢")},
    {'3', S("玄枢转普通柜台")}, {'4', S("冻结")}, {'5', S("解冻")},
    {'6', S("银行转入玄枢")}, {'7', S("玄枢转出银行")}},
    S("未知转账方向"));
} // namespace

namespace UtilCodeText {
const KindTables TransferDirection = {
    {&kAllUnknownTransfer, &kParseTransferDirection_sc, &kParseTransferDirection_sc, &kParseTransferDirection_op}};
} // namespace UtilCodeText

namespace {
LAN_EARLY_INIT const CodeTable kParseTransferStatus_sc({{'#', S("发往交易核心")}, {'0', S("转账正在处理")}, {'1', S("转账成功")},
    {'2', S("转账失败")}, {'3', S("冲正正在处理")}, {'4', S("冲正成功")},
    {'5', S("冲正失败")}, {'6', S("外部系统已接收")}},
    S("未知转账方向"));
// Has no '#' row: the text for a transfer on its way to the trading core exists only for stock and
// credit.
LAN_EARLY_INIT const CodeTable kParseTransferStatus_op({{'0', S("转账正在处理")}, {'1', S("转账成功")}, {'2', S("转账失败")},
    {'3', S("冲正正在处理")}, {'4', S("冲正成功")}, {'5', S("冲正失败")},
    {'6', S("外部系统已接收")}},
    S("未知转账方向"));
} // namespace

namespace UtilCodeText {
const KindTables TransferStatus = {
    {&kAllUnknownTransfer, &kParseTransferStatus_sc, &kParseTransferStatus_sc, &kParseTransferStatus_op}};

// A separate numbering from TransferStatus, where '1' is a success; here '1' is a reversal in the
// spot system and '4' a full cancel.
LAN_EARLY_INIT const CodeTable CreditTransferStatus({{'#', S("发往交易核心")}, {'0', S("发往现货系统")}, {'1', S("冲正现货系统")},
    {'2', S("发往报盘")}, {'3', S("交易所已接收")}, {'4', S("全撤")},
    {'5', S("废单")}, {'6', S("冲正现货失败")}},
    S("-"));

LAN_EARLY_INIT const CodeTable CreditDebtStatus({{'0', S("未了结")}, {'1', S("已了结")}}, S("-"));

LAN_EARLY_INIT const CodeTable CreditDebtType({{'0', S("融资买入")}, {'1', S("融券卖出")}}, S("-"));

LAN_EARLY_INIT const CodeTable CreditQuotaType({{'0', S("普通")}, {'1', S("专项")}}, S("-"));

LAN_EARLY_INIT const CodeTable CreditPlanType({{'0', S("标准套餐")}, {'1', S("智能套餐")}, {'2', S("预留1")},
    {'3', S("预留2")}, {'4', S("未定义")}},
    S("-"));

// '0' to '4' rise from normal to a negative balance, but '5' is an abnormal state and not a
// further step, so comparing codes by size fails there.
LAN_EARLY_INIT const CodeTable RiskLevelType({{'0', S("正常")}, {'1', S("警示")}, {'2', S("追保")}, {'3', S("强平")},
    {'4', S("穿仓")}, {'5', S("异常")}},
    S("--"));
} // namespace UtilCodeText

// ---- the terminal's own enumerations ----------------------------------------

namespace {
LAN_EARLY_INIT const IntTable<4> kParseApiTypeCN({{1, S("普通")}, {2, S("两融")}, {3, S("期权")}}, S("-"));
} // namespace

QString Util::ParseApiTypeCN(ApiType apiType)
{
    return kParseApiTypeCN(int(apiType));
}

namespace {
// Lower-case English names with an empty fallback, where the Chinese table above gives "-"; a
// caller that uses this text as part of a name must expect it to be empty.
LAN_EARLY_INIT const IntTable<4> kParseApiTypeEN({{1, S("stock")}, {2, S("credit")}, {3, S("option")}}, QString());
} // namespace

QString Util::ParseApiTypeEN(ApiType apiType)
{
    return kParseApiTypeEN(int(apiType));
}

namespace {
// All four slots have a row, 0 being no strategy at all, so the fallback appears only for values
// outside 0 to 3.
LAN_EARLY_INIT const IntTable<4> kParseStrategyType({{0, S("非策略")}, {1, S("TWAP")}, {2, S("POV")}, {3, S("网格")}}, S("--"));
} // namespace

QString Util::ParseStrategyType(StrategyType type)
{
    return kParseStrategyType(int(type));
}

namespace {
// 2 to 6 go from the fifth sell price down to the first, and 7 to 11 from the first buy price to
// the fifth, with the limit-up and limit-down prices at 1 and 12. 16 to 20 have no row and give
// "-"; N is 22 because the highest key is 21.
LAN_EARLY_INIT const IntTable<22> kParseOrderInsertPriceType({{0, S("最新价")}, {1, S("涨停价")}, {2, S("卖五价")}, {3, S("卖四价")},
    {4, S("卖三价")}, {5, S("卖二价")}, {6, S("卖一价")}, {7, S("买一价")},
    {8, S("买二价")}, {9, S("买三价")}, {10, S("买四价")}, {11, S("买五价")},
    {12, S("跌停价")}, {13, S("笼子买入上限 (仅股票)")},
    {14, S("笼子卖出下限 (仅股票)")}, {15, S("指定限价")},
    {21, S("市价(最优五档剩余撤销)")}},
    S("-"));
} // namespace

QString Util::ParseOrderInsertPriceType(int type)
{
    return kParseOrderInsertPriceType(type);
}

namespace {
LAN_EARLY_INIT const IntTable<3> kParseOrderInsertPriceFloatType({{1, S("Tick")}, {2, S("%")}}, S("-"));
} // namespace

QString Util::ParseOrderInsertPriceFloatType(int type)
{
    return kParseOrderInsertPriceFloatType(type);
}

namespace {
// 0 has no row and gives "-", so an unset mode is visible. 1 to 4 size the basket as a whole,
// while 5 and 6 set the amount or quantity for each single security.
LAN_EARLY_INIT const IntTable<9> kParseBasketDistributionMode({{1, S("按篮子资金权重")}, {2, S("按篮子委托金额")}, {3, S("按篮子委托数量")},
    {4, S("按篮子委托数量比例")}, {5, S("单证券委托金额")}, {6, S("单证券委托数量")},
    {7, S("持仓比例")}, {8, S("可用数量比例")}},
    S("-"));
} // namespace

QString Util::ParseBasketDistributionMode(int mode)
{
    return kParseBasketDistributionMode(mode);
}

// The argument is not read, and every type gives a null string.
QString Util::ParseTwapStrategyPriceType(int)
{
    return QString();
}

// ---- value-added query service ------------------------------------------------

namespace UtilCodeText {

// One table serves the stock and the credit records.
LAN_EARLY_INIT const CodeTable LZDirection(
    {{'0', S("买入")}, {'1', S("卖出")}, {'2', S("ETF申购")}, {'3', S("ETF赎回")}, {'4', S("新股申购")},
     {'5', S("正回购")}, {'6', S("逆回购")}, {'8', S("基金申购")}, {'9', S("基金赎回")},
     {'A', S("意向买入")}, {'B', S("意向卖出")}, {'C', S("成交确认买入")}, {'D', S("成交确认卖出")},
     {'a', S("担保品划入")}, {'b', S("担保品划出")}, {'d', S("质押入库")}, {'e', S("质押出库")},
     {'f', S("配股配债")}, {'g', S("基金拆分")}, {'h', S("基金合并")}, {'i', S("融资买入")},
     {'j', S("融券卖出")}, {'k', S("卖券还款")}, {'l', S("买券还券")}, {'m', S("还券划转")},
     {'n', S("余券划转")}, {'o', S("源券划转")}, {'t', S("债券转股")}, {'u', S("债券回售")},
     {'v', S("ETF实物申购")}, {'w', S("ETF实物赎回")}, {'x', S("回售撤销")}},
    S("-"));

LAN_EARLY_INIT const CodeTable LZStockExchangeID(
    {{'0', S("通用")}, {'1', S("上交所")}, {'2', S("深交所")}, {'3', S("港交所")}, {'4', S("北交所")}}, S("-"));

// Lacks the Beijing row '4' of the stock table, so the two record types need separate tables.
LAN_EARLY_INIT const CodeTable LZCreditExchangeID(
    {{'0', S("通用")}, {'1', S("上交所")}, {'2', S("深交所")}, {'3', S("港交所")}}, S("-"));

LAN_EARLY_INIT const CodeTable LZStockOrderStatus(
    {{'#', S("发往交易核心")}, {'0', S("预埋")}, {'1', S("非法委托")}, {'2', S("交易所已接收")},
     {'3', S("部分成交")}, {'4', S("全部成交")}, {'5', S("部成部撤")}, {'6', S("全部撤单")},
     {'7', S("交易所已拒绝")}},
    S("-"));

// Differs from the stock table only in the wording of '6', the full cancel. In both, '1' is an
// illegal order, while the order status table for stock and credit calls the same code unknown.
LAN_EARLY_INIT const CodeTable LZCreditOrderStatus(
    {{'#', S("发往交易核心")}, {'0', S("预埋")}, {'1', S("非法委托")}, {'2', S("交易所已接收")},
     {'3', S("部分成交")}, {'4', S("全部成交")}, {'5', S("部成部撤")}, {'6', S("全撤")},
     {'7', S("交易所已拒绝")}},
    S("-"));

// '1' to '4' are trading markets, while '5' and '6' are the Level 1 and Level 2 quote feeds, so a
// listed code does not always mean a market that takes orders.
LAN_EARLY_INIT const CodeTable LZVATradeMarket(
    {{'0', S("通用")}, {'1', S("现货")}, {'2', S("两融")}, {'3', S("股票期权")}, {'4', S("期货")},
     {'5', S("Lev1行情")}, {'6', S("Lev2行情")}},
    S("-"));

LAN_EARLY_INIT const CodeTable LZVAAuthMode({{'0', S("密码")}, {'1', S("指纹")}, {'2', S("钥匙串")}}, S("-"));

LAN_EARLY_INIT const CodeTable LZVADeviceClass({{'0', S("通用")}, {'1', S("PC端")}, {'2', S("移动端")}}, S("-"));

} // namespace UtilCodeText

namespace {

// Takes no account kind and no Hong Kong flag, so '2', '3', '1' always reads as a plain limit, and
// the auction codes '2', '6', '1' come out as invalid. Returns a reference to one of the shared
// texts, which the two callers copy into their result.
const QString &lzOrderPriceType(char p, char t, char v)
{
    if (p == '1' && t == '1' && v == '1') return kOtFak;
    // Fill-or-kill is the one accepted combination with volume condition '3', so it has to be
    // matched before the next test rejects every volume condition but '1'.
    if (p == '1' && t == '1' && v == '3') return kOtFok;
    if (v != '1') return kOtInvalid;
    if (t == '3') {
        switch (p) {
        case '2': return kOtLimit;
        case '3': return kOtCounterBest;
        // After-hours pricing needs time '3' and volume '1' here, while
        // ParseExchangeOrderPriceType accepts price type '4' with any conditions.
        case '4': return kOtAfterHours;
        case '5': return kOtBest5Limit;
        case '6': return kOtOwnBest;
        default: return kOtInvalid;
        }
    }
    // Time condition '1' is left with a single match at this point, since price type '1' was
    // handled at the top.
    if (p == '5' && t == '1') return kOtBest5Cancel;
    return kOtInvalid;
}

} // namespace

QString Util::parseLZStockOrderPriceType(char priceType, char timeCondition, char volumeCondition)
{
    return lzOrderPriceType(priceType, timeCondition, volumeCondition);
}

// Stock and credit records share one mapping, so an edit to lzOrderPriceType changes both; a
// difference for credit would have to be made here.
QString Util::parseLZCreditOrderPriceType(char priceType, char timeCondition, char volumeCondition)
{
    return lzOrderPriceType(priceType, timeCondition, volumeCondition);
}

#undef S

} // namespace LOZ_SC_Space
