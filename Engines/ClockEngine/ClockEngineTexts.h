#pragma once
// The engine's Chinese texts as GBK bytes, the encoding in which the
// terminal reads engine texts. Each comment shows the text; to change one,
// encode the new text (printf '%s' 文本 | iconv -t GBK | xxd -p).

namespace MYCLOCKENGINEAPI::text {

inline constexpr char kMainNotStarted[] = "\xce\xb4\xc6\xf4\xb6\xaf"; // 未启动
inline constexpr char kRunning[] = "\xd4\xcb\xd0\xd0\xd6\xd0"; // 运行中
inline constexpr char kPaused[] = "\xd4\xdd\xcd\xa3"; // 暂停
inline constexpr char kAllFired[] = "\xc8\xab\xb2\xbf\xb4\xa5\xb7\xa2"; // 全部触发
inline constexpr char kStopped[] = "\xcd\xa3\xd6\xb9"; // 停止
inline constexpr char kNotFired[] = "\xce\xb4\xb4\xa5\xb7\xa2"; // 未触发
inline constexpr char kSomeFired[] = "\xb2\xbf\xb7\xd6\xb4\xa5\xb7\xa2"; // 部分触发
inline constexpr char kMainTaskState[] = "\xd6\xf7\xc8\xce\xce\xf1\xd7\xb4\xcc\xac:"; // 主任务状态:
inline constexpr char kTriggerState[] = "\xa3\xac\xb4\xa5\xb7\xa2\xd7\xb4\xcc\xac:"; // ，触发状态:
inline constexpr char kStartMainTask[] = "\xc6\xf4\xb6\xaf\xd6\xf7\xc8\xce\xce\xf1\xa1\xa3"; // 启动主任务。
inline constexpr char kStateChanged[] = "\xd7\xb4\xcc\xac\xb8\xc4\xb1\xe4\xa1\xa3"; // 状态改变。
inline constexpr char kSubTaskState[] = ", \xd7\xd3\xc8\xce\xce\xf1\xd7\xb4\xcc\xac:"; // , 子任务状态:
inline constexpr char kExpiredStart[] = "\xc6\xf4\xb6\xaf\xca\xb1("; // 启动时(
inline constexpr char kExpiredSetTime[] = ")\xa3\xac\xc9\xe8\xb6\xa8\xca\xb1\xbc\xe4("; // )，设定时间(
inline constexpr char kExpiredTail[] = ")\xd2\xd1\xb9\xfd\xc6\xda"; // )已过期
inline constexpr char kMarketDataFailed[] = "\xd0\xd0\xc7\xe9\xca\xfd\xbe\xdd\xbb\xf1\xc8\xa1\xca\xa7\xb0\xdc"; // 行情数据获取失败
inline constexpr char kSecurityInfoFailed[] = "\xd6\xa4\xc8\xaf\xd0\xc5\xcf\xa2\xbb\xf1\xc8\xa1\xca\xa7\xb0\xdc"; // 证券信息获取失败
inline constexpr char kNoBuyAtLimitDown[] = "\xb5\xf8\xcd\xa3\xb2\xbb\xc2\xf2"; // 跌停不买
inline constexpr char kNoSellAtLimitUp[] = "\xd5\xc7\xcd\xa3\xb2\xbb\xc2\xf4"; // 涨停不卖
inline constexpr char kNoMarketData[] = "\xce\xde\xd0\xd0\xc7\xe9\xca\xfd\xbe\xdd"; // 无行情数据
inline constexpr char kNoSecurityInfo[] = "\xce\xde\xd6\xa4\xc8\xaf\xd0\xc5\xcf\xa2"; // 无证券信息
inline constexpr char kNoQuoteLevel[] = "\xd0\xd0\xc7\xe9\xd6\xd0\xb6\xd4\xd3\xa6\xb5\xb5\xce\xbb\xbc\xdb\xb8\xf1\xb2\xbb\xb4\xe6\xd4\xda"; // 行情中对应档位价格不存在
inline constexpr char kReachedSetTime[] = "\xb5\xbd\xb4\xef\xc9\xe8\xb6\xa8\xca\xb1\xbc\xe4("; // 到达设定时间(
inline constexpr char kReadyToSend[] = "\xd7\xbc\xb1\xb8\xb7\xa2\xcb\xcd\xb1\xa8\xb5\xa5"; // 准备发送报单
inline constexpr char kNotSent[] = ", \xb2\xbb\xb7\xa2\xcb\xcd\xb1\xa8\xb5\xa5"; // , 不发送报单
inline constexpr char kOrderRequest[] = "\xd7\xbc\xb1\xb8\xb7\xa2\xcb\xcd\xb1\xa8\xb5\xa5\xc7\xeb\xc7\xf3\xa1\xa3"; // 准备发送报单请求。
inline constexpr char kNoOrderForSubTask[] = "\xce\xb4\xd5\xd2\xb5\xbd\xb8\xc3subtaskID\xb5\xc4\xce\xaf\xcd\xd0"; // 未找到该subtaskID的委托
inline constexpr char kNoSubTask[] = "\xce\xb4\xd5\xd2\xb5\xbd\xb6\xd4\xd3\xa6\xb5\xc4subtask"; // 未找到对应的subtask
inline constexpr char kCounterRejected[] = "\xb9\xf1\xcc\xa8\xbe\xdc\xbe\xf8:"; // 柜台拒绝:
inline constexpr char kExchangeRejected[] = "\xbd\xbb\xd2\xd7\xcb\xf9\xbe\xdc\xbe\xf8:"; // 交易所拒绝:
inline constexpr char kLocalFailure[] = "\xb1\xbe\xb5\xd8\xca\xa7\xb0\xdc:"; // 本地失败:
inline constexpr char kOrderReturn[] = "\xce\xaf\xcd\xd0\xbb\xd8\xb1\xa8\xa1\xa3"; // 委托回报。

} // namespace MYCLOCKENGINEAPI::text
