// Query answers of a spot-stock account: funds, positions and the reference
// data of the login, filed in the store's maps; each announces its end with
// the request id, which moves the login's query chain on.

#include "account/stock/KplStockUserData.h"

#include "account/RealTimeAvlPosCalculator.h"
#include "account/RealTimeMoneyCalculator.h"
#include "account/ValueAddedAnswers.h"
#include "account/stock/KplStockAnswerSupport.h"
#include "account/stock/KplStockSupport.h"
#include "account/stock/StockFieldCopy.h"
#include "common/Util.h"
#include "shell/LogLevel.h"
#include "shell/WindowManager.h"

#include <QDebug>
#include <QLocale>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

using namespace MIRUSTOCKAPI;

namespace LOZ_SC_Space {

using namespace stockstore;

namespace stockstore {

// Reads an answer's status record once and then frees it. Code and text are copied into the
// returned Status before the reset, so a caller must go on with that result: rsp is null
// afterwards. A null rsp on entry is normal and gives back a default Status. Every code other than
// 0 goes to the debug output, and also to the log when the texts carry an errorPrefix.
template <class Rsp>
Status statusStep(std::unique_ptr<Rsp> &rsp, const AnswerTexts &t)
{
    Status s;
    if (!rsp)
        return s;
    s.errorID = rsp->ErrorID;
    s.msg = Util::char2QStr(rsp->ErrorMsg);
    rsp.reset();
    if (s.errorID != 0) {
        qDebug().noquote() << QString::fromUtf8(t.debugPrefix) + s.msg;
        // The prefix already ends with the label of the code, so the number is appended directly.
        // Error 5 of the position query, for instance, logs the position prefix, then 5, then the
        // message label and the text.
        if (t.errorPrefix)
            logLine(QString::fromUtf8(t.errorPrefix) + QString::number(s.errorID) + QStringLiteral(",错误消息:") + s.msg);
    }
    return s;
}

// The template body lives in this source file, so other sources can link only against the
// instances listed here. A further type of status record needs its own line.
template Status statusStep(std::unique_ptr<CMIRUMkplRspInfoField> &, const AnswerTexts &);
template Status statusStep(std::unique_ptr<LZVALUEADDPROAPI::CLZVDRspInfoField> &, const AnswerTexts &);

// Some texts have no completion line; their null pointer makes this call do nothing, so handlers
// can call it without checking.
void completionLine(const AnswerTexts &t)
{
    if (t.completion)
        logLine(QString::fromUtf8(t.completion));
}

} // namespace stockstore

namespace {

// One filed answer: each record under its key (with the family's write lock
// where other threads read the map), the status step, and on the last record
// the completion line and the handler's closing work.
template <class Record, class Key, class Touch, class Finish>
void fileAnswer(UserData *ud, Record *pRecord, CMIRUMkplRspInfoField *pRspInfo, bool bIsLast,
                QMap<QString, Record *> &map, std::optional<StoreLock> family, const AnswerTexts &texts, Key keyOf,
                Touch touch, Finish finish)
{
    // The handler owns both raw records from here on. They are wrapped before the closing() test,
    // so the early return frees them too. During closing nothing is filed and finish does not run,
    // so the query chain gets no further signal.
    std::unique_ptr<Record> record(pRecord);
    std::unique_ptr<CMIRUMkplRspInfoField> rsp(pRspInfo);
    if (closing())
        return;
    if (record) {
        // Held in an optional because the lock is needed only for some maps: nullopt as family
        // files without one. It ends with this block, so the status step, the log lines and finish
        // run after the write lock has been released.
        std::optional<UserData::StoreWriteLock> lock;
        if (family)
            lock.emplace(ud, *family);
        // The key is worked out while record still owns the data, as the argument is evaluated
        // before fileRecord runs. touch gets the object that fileRecord returns, not the local
        // pointer, and still runs under the lock, so readers of the family do not see a
        // half-changed record.
        touch(*fileRecord(map, keyOf(*record), record));
    }
    // Runs for each part of an answer, not just the last, so an error in an earlier part is logged
    // as well. The result is dropped: an error neither stops the completion line nor keeps finish
    // from running.
    statusStep(rsp, texts);
    // finish is where the callers emit their end signal. An answer whose last part has no record
    // still gets here, so an empty result moves the chain on just like a full one.
    if (bIsLast) {
        completionLine(texts);
        finish();
    }
}

// Generic over the record type: it fits each record with the members SecurityID and ExchangeID.
// The key functions further down extend its result where one security can have several records.
const auto securityKeyOf = [](const auto &r) { return Util::GetSecurityKey(r.SecurityID, r.ExchangeID); };
// A fee depends on four things, so all four make up the key. Two fee records of one security that
// differ only in Direction are separate entries.
const auto feeKeyOf = [](const auto &r) {
    return Util::GetFeeKey(r.SecurityID, r.ExchangeID, r.SecurityType, r.Direction);
};
// Passed as touch for records that carry a SecurityName; it changes the name in the filed record
// itself.
const auto trimName = [](auto &r) { Util::TrimChar(r.SecurityName); };
const auto untouched = [](auto &) {};

// The three texts are, in order, the debug prefix, the log prefix for errors and the completion
// line. The last two may be null, which suppresses that log line; the debug prefix is used without
// a null test and must be set.
constexpr AnswerTexts kTradingAccount{"slot_RspQryTradingAccount ERROR msg: ", "查询资金账号错误：错误代码:",
                                      "资金账号查询响应完成。"};
constexpr AnswerTexts kPosition{"slot_RspQryPosition ERROR msg: ", "查询持仓错误：错误代码:", "持仓查询响应完成。"};
constexpr AnswerTexts kBankFund{"slot_RspInquiryBankAccountFund ERROR msg: ", "查询银行账户错误：错误代码:",
                                "银行账户查询响应完成。"};
constexpr AnswerTexts kJZFund{"slot_RspInquiryJZFund ERROR msg: ", "查询集中柜台资金错误：错误代码:",
                              "集中柜台资金查询响应完成。"};
constexpr AnswerTexts kMaxVolume{"slot_RspInquiryMaxOrderVolume ERROR msg: ", "查询最大可买卖数量错误：错误代码:",
                                 nullptr};
// Both log texts are null because slot_RspTransferFund writes its own line for success and for
// failure. An errorPrefix here would log each failure twice.
constexpr AnswerTexts kTransfer{"slot_RspTransferFund ERROR msg: ", nullptr, nullptr};
constexpr AnswerTexts kTransferDetail{"slot_RspQryFundTransferDetail ERROR msg: ",
                                      "查询当日资金转移流水错误：错误代码:", "当日资金转移流水查询响应完成。"};
constexpr AnswerTexts kPassword{"slot_RspUserPasswordUpdate ERROR msg: ", "现货密码修改错误：错误代码:", nullptr};
constexpr AnswerTexts kShareholder{"slot_RspQryShareholderAccount ERROR msg: ", "查询股东账号错误：错误代码:", nullptr};
constexpr AnswerTexts kCommission{"slot_RspQryInvestorTradingFee ERROR msg: ", "查询佣金费率错误：错误代码:",
                                  "查询佣金费率响应完成。"};
constexpr AnswerTexts kTradingFee{"slot_RspQryTradingFee ERROR msg: ", "查询基础交易费率错误：错误代码:",
                                  "查询基础交易费率响应完成。"};
constexpr AnswerTexts kRational{"slot_RspQryRationalInfo ERROR msg: ", "查询配股配债信息错误：错误代码:",
                                "配股配债信息查询响应完成。"};
constexpr AnswerTexts kIPOInfo{"slot_RspQryIPOInfo ERROR msg: ", "查询IPO信息错误：错误代码:", "查询IPO信息响应完成"};
constexpr AnswerTexts kIPOQuota{"slot_RspQryIPOQuota ERROR msg: ", "查询IPO额度错误：错误代码:", "查询IPO额度响应完成"};
constexpr AnswerTexts kIPONumber{"slot_RspQryIPONumberResult ERROR msg: ", "查询IPO配号记录错误：错误代码:",
                                 "IPO配号记录查询响应完成。"};
constexpr AnswerTexts kIPOMatch{"slot_RspQryIPOMatchNumberResult ERROR msg: ", "查询IPO中签号记录错误：错误代码:",
                                "IPO中签号记录查询响应完成。"};
constexpr AnswerTexts kBondConversion{"slot_RspQryBondConversionInfo ERROR msg: ", "查询债券转股信息错误：错误代码:",
                                      "债券转股信息查询响应完成。"};
constexpr AnswerTexts kBondPutback{"slot_RspQryBondPutbackInfo ERROR msg: ", "查询债券回售信息错误：错误代码:",
                                   "债券回售信息查询响应完成。"};
constexpr AnswerTexts kETFFile{"slot_RspQryETFFile ERROR msg: ", "查询ETF清单信息错误：错误代码:",
                               "ETF清单信息查询响应完成。"};
constexpr AnswerTexts kETFBasket{"slot_RspQryETFBasket ERROR msg: ", "查询ETF成份证券信息错误：错误代码:",
                                 "ETF成份证券信息查询响应完成。"};
constexpr AnswerTexts kTender{"slot_RspQryTenderInfo ERROR msg: ", "查询要约收购信息错误：错误代码:",
                              "要约收购信息查询响应完成。"};
constexpr AnswerTexts kPreRepo{"slot_RspQryPrematurityRepoOrder ERROR msg: ", "查询未到期逆回购委托错误：错误代码:",
                               "查询未到期逆回购委托响应完成。"};

} // namespace

// ---------------------------------------------------------------- funds

void KplStockUserData::slot_RspQryTradingAccount(CMIRUMkplTradingAccountField *pTradingAccount,
                                                 CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    // Ownership is taken before any return, so both records are freed on each path, including the
    // closing one.
    std::unique_ptr<CMIRUMkplTradingAccountField> record(pTradingAccount);
    std::unique_ptr<CMIRUMkplRspInfoField> rsp(pRspInfo);
    if (closing())
        return;
    // Tested before statusStep, since that call frees rsp and its message is still needed here.
    // This branch asks for a logout and returns, so the finish signal is not sent and the query
    // chain does not go on with a login that has ended.
    if (rsp && rsp->ErrorID == 16417) {
        // The trader login is no longer valid.
        qDebug().noquote() << QStringLiteral("查询资金账号错误：用户未登录");
        logLine(QStringLiteral("查询资金账号错误:16417, ") + Util::char2QStr(rsp->ErrorMsg));
        reqTDUserLogout();
        return;
    }
    if (record) {
        if (detailed()) {
            logLine(QStringLiteral("资金账户:") + Util::char2QStr(record->AccountID) + QStringLiteral(", 币种:") +
                    Util::ParseCurrencyID(ApiType_Stock, record->CurrencyID) + QStringLiteral(", 可用:") +
                    money(record->UsefulMoney) + QStringLiteral(", 可取:") + money(record->FetchLimit) +
                    QStringLiteral(", 入金:") + money(record->Deposit) + QStringLiteral(", 出金:") +
                    money(record->Withdraw) + QStringLiteral(", 手续费:") + money(record->Commission) +
                    QStringLiteral(", 冻结资金:") + money(record->FrozenCash) + QStringLiteral(", 冻结手续费:") +
                    money(record->FrozenCommission));
        }
        *pStockTradingAccount = *record;
        // Runs after the answer has been copied into *pStockTradingAccount, so the calculator
        // starts from the new amount. The copy overwrites the existing object instead of replacing
        // it, which keeps pointers to it valid; the object must exist before the first answer
        // arrives.
        if (pMoneyCalculator)
            pMoneyCalculator->HandleRtnTradingAccount(pStockTradingAccount->UsefulMoney);
    }
    statusStep(rsp, kTradingAccount);
    if (bIsLast) {
        // Counts one query as answered on its last part only. The test keeps the counter from
        // dropping below zero when an answer comes in that was not counted.
        if (nQryTradingAccountInFlight > 0)
            --nQryTradingAccountInFlight;
        completionLine(kTradingAccount);
        emit signal_RspQryTradingAccountFinished(nRequestID);
        emit signal_updateTradingAccount();
        noteFundsReported();
    }
}

// Takes over the amounts of a push only if it belongs to the account whose record is stored, and
// tells the caller whether it did. Before a first account answer has set AccountID, a push with a
// real account id does not match and leaves the amounts alone.
bool KplStockUserData::copyValueAddedFunds(const LZVALUEADDPROAPI::CLZVDTradingAccountField &push)
{
    CMIRUMkplTradingAccountField &ta = *pStockTradingAccount;
    // An id that fills AccountID to its end or beyond leaves no room for the terminator and is
    // refused first. Otherwise a longer id could pass as equal because strncmp looks no further
    // than the size of AccountID.
    if (strnlen(push.ActID, sizeof push.ActID) >= sizeof ta.AccountID ||
        std::strncmp(ta.AccountID, push.ActID, sizeof ta.AccountID) != 0)
        return false;
    valueadded::copyFundsAmounts(ta, push);
    return true;
}

// The pushed counterpart of the account query: it has no status record, no request id and no last
// flag, so each push is complete in itself.
void KplStockUserData::slot_LZVA_RtnStockTradingAccount(LZVALUEADDPROAPI::CLZVDTradingAccountField *pRecord)
{
    std::unique_ptr<LZVALUEADDPROAPI::CLZVDTradingAccountField> push(pRecord);
    if (closing() || !push)
        return;
    // The copy comes first in the condition, so it takes place even without a calculator. The
    // calculator is told only after a match; the amounts of another account must not become its
    // base.
    if (copyValueAddedFunds(*push) && pMoneyCalculator)
        pMoneyCalculator->HandleRtnTradingAccount(pStockTradingAccount->UsefulMoney);
    if (detailed()) {
        logLine(QStringLiteral("[RtnTA]SvrID:%1, ActID:").arg(push->SvrID) + Util::char2QStr(push->ActID) +
                QStringLiteral(", Useful:") + money(push->Useful) + QStringLiteral(", FchLmt:") + money(push->FchLmt) +
                QStringLiteral(", Dpst:") + money(push->Dpst) + QStringLiteral(", Withdraw:") + money(push->Withdraw) +
                QStringLiteral(", FrzCash:") + money(push->FrzCash) + QStringLiteral(", FrzCms:") + money(push->FrzCms) +
                QStringLiteral(", Cms:") + money(push->Cms) + QStringLiteral(", PreDpst:") + money(push->PreDpst));
    }
    ++tradingAccountChangeCount;
    noteFundsReported();
}

// A single-record answer without a last flag, so the completion line and the signal follow at
// once. The signal is sent on errors too, with the code and text, and the waiting side must look
// at the code.
void KplStockUserData::slot_RspInquiryBankAccountFund(CMIRUMkplRspInquiryBankAccountFundField *pRecord,
                                                      CMIRUMkplRspInfoField *pRspInfo, int nRequestID)
{
    std::unique_ptr<CMIRUMkplRspInquiryBankAccountFundField> record(pRecord);
    std::unique_ptr<CMIRUMkplRspInfoField> rsp(pRspInfo);
    if (closing())
        return;
    if (record) {
        if (detailed()) {
            logLine(QStringLiteral("资金账户:") + Util::char2QStr(record->AccountID) + QStringLiteral(", 币种:") +
                    Util::ParseCurrencyID(ApiType_Stock, record->CurrencyID) + QStringLiteral(", 银行:") +
                    Util::ParseBankID(ApiType_Stock, record->BankID) + QStringLiteral(", 签约银行账户:") +
                    Util::char2QStr(record->BankAccountID) + QStringLiteral(", 银行账户余额:") +
                    money(record->Balance));
        }
        // Created on the first record and overwritten in place later, so the pointer stays null
        // until the counter has reported once and does not change afterwards.
        if (!pStockBankAccountFund)
            pStockBankAccountFund = new CMIRUMkplRspInquiryBankAccountFundField{};
        *pStockBankAccountFund = *record;
    }
    // The status is read after the record has been stored, so a receiver of the signal finds the
    // new balance in pStockBankAccountFund.
    const Status s = statusStep(rsp, kBankFund);
    completionLine(kBankFund);
    emit signal_RspInquiryBankAccountFund(s.errorID, s.msg, nRequestID);
}

// Works like the bank account answer: store the record, read the status, then signal with code and
// text. pStockJZFund also stays null until a first record has come in.
void KplStockUserData::slot_RspInquiryJZFund(CMIRUMkplRspInquiryJZFundField *pRecord, CMIRUMkplRspInfoField *pRspInfo,
                                             int nRequestID)
{
    std::unique_ptr<CMIRUMkplRspInquiryJZFundField> record(pRecord);
    std::unique_ptr<CMIRUMkplRspInfoField> rsp(pRspInfo);
    if (closing())
        return;
    if (record) {
        if (detailed()) {
            logLine(QStringLiteral("资金账户:") + Util::char2QStr(record->AccountID) + QStringLiteral(", 币种:") +
                    Util::ParseCurrencyID(ApiType_Stock, record->CurrencyID) + QStringLiteral(", 普通柜台可用:") +
                    money(record->UsefulMoney) + QStringLiteral(", 普通柜台可取:") + money(record->FetchLimit));
        }
        if (!pStockJZFund)
            pStockJZFund = new CMIRUMkplRspInquiryJZFundField{};
        *pStockJZFund = *record;
    }
    const Status s = statusStep(rsp, kJZFund);
    completionLine(kJZFund);
    emit signal_RspInquiryJZFund(s.errorID, s.msg, nRequestID);
}

// Stores nothing: the result travels in the signal alone, together with the request id by which a
// receiver can match it to its question.
void KplStockUserData::slot_RspInquiryMaxOrderVolume(CMIRUMkplRspInquiryMaxOrderVolumeField *pRecord,
                                                     CMIRUMkplRspInfoField *pRspInfo, int nRequestID)
{
    std::unique_ptr<CMIRUMkplRspInquiryMaxOrderVolumeField> record(pRecord);
    std::unique_ptr<CMIRUMkplRspInfoField> rsp(pRspInfo);
    if (closing())
        return;
    // These values are what the signal carries if the answer has no record: an empty key and a
    // volume of 0. A receiver has to check the error code before it takes the 0 for a real limit.
    QString key;
    int maxVolume = 0;
    if (record) {
        key = Util::GetSecurityKey(record->SecurityID, record->ExchangeID);
        maxVolume = record->MaxVolume;
    }
    const Status s = statusStep(rsp, kMaxVolume);
    emit signal_RspInquiryMaxOrderVolumeFinished(key, maxVolume, s.errorID, s.msg, nRequestID);
}

void KplStockUserData::slot_RspTransferFund(CMIRUMkplInputTransferFundField *pRecord, CMIRUMkplRspInfoField *pRspInfo,
                                            int nRequestID)
{
    std::unique_ptr<CMIRUMkplInputTransferFundField> record(pRecord);
    std::unique_ptr<CMIRUMkplRspInfoField> rsp(pRspInfo);
    if (closing())
        return;
    // Copied out for the signal, which carries plain values and not the record. Without a record
    // both stay 0.
    char direction = 0;
    double amount = 0;
    if (record) {
        direction = record->TransferDirection;
        amount = record->Amount;
        // The echo may carry the passwords of the request.
        std::memset(record->AccountPassword, 0, sizeof record->AccountPassword);
        std::memset(record->BankPassword, 0, sizeof record->BankPassword);
    }
    const Status s = statusStep(rsp, kTransfer);
    // Success is judged by the code alone, so an answer without a status record is logged as a
    // successful transfer.
    logLine(s.errorID != 0 ? QStringLiteral("现货资金划转请求失败：错误代码:%1,错误消息:").arg(s.errorID) + s.msg
                           : QStringLiteral("现货资金划转成功"));
    emit signal_RspTransferFund(direction, amount, s.errorID, s.msg, nRequestID);
}

// Files the day's transfers one by one under their FundSerial. Unlike the handlers built on
// fileAnswer, it needs the status for its signal, which carries code and text besides the request
// id.
void KplStockUserData::slot_RspQryFundTransferDetail(CMIRUMkplFundTransferDetailField *pRecord,
                                                     CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    std::unique_ptr<CMIRUMkplFundTransferDetailField> record(pRecord);
    std::unique_ptr<CMIRUMkplRspInfoField> rsp(pRspInfo);
    if (closing())
        return;
    if (record) {
        // A reference to the map's own pointer, which is null if the serial is new. A known serial
        // is overwritten in place, so pointers to that record stay valid and the received copy is
        // freed; a new one is handed to the map by release().
        CMIRUMkplFundTransferDetailField *&slot = mpStockFundTransferDetail[record->FundSerial];
        if (slot)
            *slot = *record;
        else
            slot = record.release();
    }
    // Belongs to this part of the answer only. The signal therefore reports the status of the last
    // part, while an error in an earlier part shows up just in the log.
    const Status s = statusStep(rsp, kTransferDetail);
    if (bIsLast) {
        completionLine(kTransferDetail);
        emit signal_RspQryFundTransferDetailFinished(s.errorID, s.msg, nRequestID);
    }
}

void KplStockUserData::slot_RspUserPasswordUpdate(CMIRUMkplUserPasswordUpdateField *pRecord,
                                                  CMIRUMkplRspInfoField *pRspInfo, int nRequestID)
{
    // Freed before the closing() test, so the early return has nothing left to release.
    delete pRecord;   // read by nobody
    std::unique_ptr<CMIRUMkplRspInfoField> rsp(pRspInfo);
    if (closing())
        return;
    // An answer without a status record is a success.
    const Status s = statusStep(rsp, kPassword);
    // Called for failures as well, with the code to tell them apart, and before the signal, so
    // that receivers find the account's own password state already settled.
    adoptPasswordUpdate(s.errorID, nRequestID);
    emit signal_RspUserPasswordUpdate(s.errorID, s.msg, nRequestID);
}

// ---------------------------------------------------------------- positions

void KplStockUserData::slot_RspQryPosition(CMIRUMkplPositionField *pPosition, CMIRUMkplRspInfoField *pRspInfo,
                                           int nRequestID, bool bIsLast)
{
    std::unique_ptr<CMIRUMkplPositionField> record(pPosition);
    std::unique_ptr<CMIRUMkplRspInfoField> rsp(pRspInfo);
    if (closing())
        return;
    if (record) {
        const QString key = Util::GetPositionKey(record->SecurityID, record->ExchangeID, record->ShareholderID);
        // An entry goes only when nothing of it is left for the day. With 100 shares bought and
        // sold today, PrePosition and CurrentPosition are both 0, but a commission of 5.00 keeps
        // the entry visible. The commission is a floating-point sum, so it is compared with a
        // small bound instead of 0.
        if (record->PrePosition == 0 && record->CurrentPosition == 0 && record->TodayCommission < 0.000001) {
            // The change count rises only when an entry is really removed. Empty records for
            // positions that were not stored leave it as it is.
            if (mpStockPosition.contains(key)) {
                erasePosition(key);
                ++positionChangeCount;
            }
            record.reset();
        } else {
            if (detailed()) {
                logLine(QStringLiteral("证券:") + Util::char2QStr(record->SecurityID) + QLatin1Char('_') +
                        QChar::fromLatin1(record->ExchangeID) + QLatin1Char('_') +
                        Util::char2QStr(record->SecurityName) + QStringLiteral(", 市场:") +
                        Util::ParseMarketID(ApiType_Stock, record->MarketID) + QStringLiteral(", 股东号:") +
                        Util::char2QStr(record->ShareholderID) +
                        QStringLiteral(", 昨仓/冻:%1/%2, 今买卖/冻:%3/%4, 今申赎/冻:%5/%6")
                            .arg(record->HistoryPos)
                            .arg(record->HistoryPosFrozen)
                            .arg(record->TodayBSPos)
                            .arg(record->TodayBSPosFrozen)
                            .arg(record->TodayPRPos)
                            .arg(record->TodayPRPosFrozen) +
                        QStringLiteral(", 开仓成本:") + money(record->OpenPosCost) + QStringLiteral(", 持仓成本:") +
                        money(record->TotalPosCost) +
                        QStringLiteral(", 昨仓不变:%1, 现仓:%2, 可用仓:%3")
                            .arg(record->PrePosition)
                            .arg(record->CurrentPosition)
                            .arg(record->AvailablePosition));
            }
            // Creates an empty entry if the key is new, so it must come after the test for empty
            // positions; otherwise each closed position would leave a blank entry behind.
            StockPositionField &entry = mpStockPosition[key];
            // positionRecord is shared. Overwriting the object lets other holders see the new
            // numbers, while a new pointer would leave them with the old ones. Only a new entry
            // takes over the received record and gets its key.
            if (entry.positionRecord) {
                *entry.positionRecord = *record;
                record.reset();
            } else {
                entry.positionRecord.reset(record.release());
                entry.positionKey = key;
            }
            // From here on the stored record is used, since record has been reset or released on
            // both paths.
            CMIRUMkplPositionField &stored = *entry.positionRecord;
            Util::TrimChar(stored.SecurityName);
            // Comes after the new quantities and costs are in place, because the valuation works
            // on the entry.
            valuePosition(entry);
            ReqSubLev1Pos(Util::char2QStr(stored.SecurityID), stored.ExchangeID);
            if (pAvlPosCalculator)
                pAvlPosCalculator->HandleRspRtnPosition(key, stored.AvailablePosition);
        }
    }
    statusStep(rsp, kPosition);
    if (bIsLast) {
        // Balanced like the counter of the account query: once per answer, and not below zero.
        if (nQryPositionInFlight > 0)
            --nQryPositionInFlight;
        completionLine(kPosition);
        emit signal_RspQryPositionFinished(nRequestID);
        notePositionsReported();
        emit signal_updatePosition();
    }
}

// Applies one pushed position to the same map the query fills, so both must use the same key and
// the same rule for empty positions. The push names its fields differently, hence the
// member-by-member copy further down.
void KplStockUserData::slot_LZVA_RtnStockPosition(LZVALUEADDPROAPI::CLZVDPositionField *pRecord)
{
    std::unique_ptr<LZVALUEADDPROAPI::CLZVDPositionField> push(pRecord);
    if (closing() || !push)
        return;
    // Pushes of another account's shareholder never reach this one's positions.
    const QString shareholder = Util::char2QStr(push->ShdrID).trimmed();
    // The shareholder must be listed under the push's own exchange, for whichever investor of the
    // login. As long as no shareholder answer has been filed, the map is empty and each push is
    // ignored. constFind looks without adding empty entries to the map.
    bool own = false;
    for (const auto &byExchange : qAsConst(mpShareholderAll)) {
        const auto it = byExchange.constFind(push->ExID);
        own = own || (it != byExchange.constEnd() && it->listShareholderID.contains(shareholder));
    }
    // An ignored push does not count as a report of positions: neither notePositionsReported nor
    // the change count is touched.
    if (!own) {
        qDebug().noquote() << QStringLiteral("slot_LZVA_RtnStockPosition: 非本账户股东号的持仓推送已忽略:") + shareholder;
        return;
    }
    const QString key = Util::GetPositionKey(push->Sec, push->ExID, push->ShdrID);
    // The same rule as in the query answer, so a position disappears or stays regardless of which
    // source reported it last.
    if (push->PrePos == 0 && push->CurPos == 0 && push->TdyCms < 0.000001) {
        if (mpStockPosition.contains(key)) {
            erasePosition(key);
            ++positionChangeCount;
        }
        // A push that empties a position is still a report, so it is noted before the early
        // return.
        notePositionsReported();
        return;
    }
    if (detailed()) {
        logLine(QStringLiteral("[RtnPos]Sec:") + Util::char2QStr(push->Sec) + QLatin1Char('_') +
                QChar::fromLatin1(push->ExID) + QLatin1Char('_') + Util::char2QStr(push->SecName) +
                QStringLiteral(", ShdrID:") + Util::char2QStr(push->ShdrID) +
                QStringLiteral(", HtyPos/Frz:%1/%2, TdyBSPos/Frz:%3/%4, TdyPRPos/Frz:%5/%6, OPC/TPC:%7/%8")
                    .arg(push->HtyPos)
                    .arg(push->HtyPosFrz)
                    .arg(push->TdyBSPos)
                    .arg(push->TdyBSPosFrz)
                    .arg(push->TdyPRPos)
                    .arg(push->TdyPRPosFrz)
                    .arg(push->OPC, 0, 'g', 6)
                    .arg(push->TPC, 0, 'g', 6) +
                QStringLiteral(", CurPos/Avl:%1/%2, PrePos:%3, TdyCms:%4")
                    .arg(push->CurPos)
                    .arg(push->Avl)
                    .arg(push->PrePos)
                    .arg(push->TdyCms, 0, 'g', 6));
    }
    StockPositionField &entry = mpStockPosition[key];
    // Only a position that is not yet stored gets its identity from the push. For a known one, the
    // names, ids and market of the stored record are kept and just the changing numbers are
    // replaced.
    if (!entry.positionRecord) {
        // make_shared with empty parentheses zeroes the record, so members that the push does not
        // supply start at 0 or as empty text.
        auto record = std::make_shared<CMIRUMkplPositionField>();
        record->ExchangeID = push->ExID;
        copyField(record->InvestorID, push->InvID, 15);
        copyField(record->AccountID, push->BizUnitID, 15);
        record->MarketID = push->MktID;
        copyField(record->ShareholderID, push->ShdrID, 10);
        copyField(record->TradingDay, push->Date, 8);
        copyField(record->SecurityID, push->Sec, 30);
        copyField(record->SecurityName, push->SecName, 80);
        // Set only when the entry is created. Later pushes do not touch it, since the position at
        // the start of the day does not move with the day's trades.
        record->PrePosition = int(push->PrePos);
        entry.positionRecord = record;
        entry.positionKey = key;
        // Quotes are requested once, when the position first appears; further pushes for it find
        // the record and skip this block.
        ReqSubLev1Pos(Util::char2QStr(push->Sec), push->ExID);
    }
    // New and known positions meet here, so the fields below are refreshed in both cases.
    CMIRUMkplPositionField &p = *entry.positionRecord;
    p.HistoryPos = int(push->HtyPos);
    p.HistoryPosFrozen = int(push->HtyPosFrz);
    p.TodayBSPos = int(push->TdyBSPos);
    p.TodayBSPosFrozen = int(push->TdyBSPosFrz);
    p.TodayPRPos = int(push->TdyPRPos);
    p.TodayPRPosFrozen = int(push->TdyPRPosFrz);
    p.TotalPosCost = push->TPC;
    p.OpenPosCost = push->OPC;
    p.AvailablePosition = int(push->Avl);
    p.CurrentPosition = int(push->CurPos);
    p.TodayCommission = push->TdyCms;
    p.TodaySMPos = int(push->TdySMPos);
    p.TodaySMPosFrozen = int(push->TdySMPosFrz);
    p.TodayOpenVolume = int(push->TdyOpenVol);
    p.PreCostPrice = push->PreCostPrice;
    p.FloatProfit = push->CurPft;
    p.CloseProfit = push->ClsPft;
    // Needs the fresh quantities and costs, so it stays behind the last of the assignments.
    valuePosition(entry);
    // Raised after the entry is complete, so a reader who notices a new count finds the finished
    // numbers.
    ++positionChangeCount;
    if (pAvlPosCalculator)
        pAvlPosCalculator->HandleRspRtnPosition(key, p.AvailablePosition);
    notePositionsReported();
}

// ---------------------------------------------------------------- shareholders

void KplStockUserData::slot_RspQryShareholderAccount(CMIRUMkplShareholderAccountField *pRecord,
                                                     CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    std::unique_ptr<CMIRUMkplShareholderAccountField> record(pRecord);
    std::unique_ptr<CMIRUMkplRspInfoField> rsp(pRspInfo);
    if (closing())
        return;
    // The status is read first here, so an error line stands in the log ahead of the line for the
    // shareholder.
    statusStep(rsp, kShareholder);
    if (record) {
        const QString investor = Util::char2QStr(record->InvestorID);
        const QString shareholder = Util::char2QStr(record->ShareholderID);
        logLine(QStringLiteral("客户号:") + investor + QStringLiteral(", 股东号:") + shareholder +
                (record->IsMain ? QStringLiteral("（主）") : QString()) + QStringLiteral(", 交易所:") +
                Util::ParseExchangeName(ApiType_Stock, record->ExchangeID) + QStringLiteral(", 市场:") +
                Util::ParseMarketID(ApiType_Stock, record->MarketID));
        stInvestorAll.insert(investor);
        // Grouped by investor and then by exchange, the order in which the position push looks a
        // shareholder up. Both levels are created on first use, and one exchange can hold several
        // shareholder ids.
        ShareholderAccountInfo &info = mpShareholderAll[investor][record->ExchangeID];
        info.listShareholderID.append(shareholder);
        // If several records of one investor and exchange are flagged as main, the last one
        // received counts.
        if (record->IsMain)
            info.strMainShareholderID = shareholder;
    }
    if (bIsLast) {
        // Both selections wait for the last record, because they choose among the shareholders
        // collected so far. They run before the signals, so receivers already find the chosen
        // investor and shareholders.
        selectDefaultMonitorInvestorID();
        selectSHSZshareholder();
        emit signal_RspQryShareholderFinished(nRequestID);
        emit wm()->signalUpdateInvestorIDList();
    }
}

// ---------------------------------------------------------------- fees and reference data

void KplStockUserData::slot_RspQryInvestorTradingFee(CMIRUMkplInvestorTradingFeeField *pRecord,
                                                     CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    // The closing lambda captures by reference, which is fine because fileAnswer calls it before
    // it returns and does not keep it.
    fileAnswer(this, pRecord, pRspInfo, bIsLast, mpStockInvestorTradingFee, StoreLock::Fees, kCommission, feeKeyOf,
               untouched, [&] { emit signal_RspQryInvestorTradingFeeFinished(nRequestID); });
}

// Files the basic fees under the same kind of key and the same lock as the commission rates, but
// in a map of their own, so both can be looked up with one key.
void KplStockUserData::slot_RspQryTradingFee(CMIRUMkplTradingFeeField *pRecord, CMIRUMkplRspInfoField *pRspInfo,
                                             int nRequestID, bool bIsLast)
{
    fileAnswer(this, pRecord, pRspInfo, bIsLast, mpStockTradingFee, StoreLock::Fees, kTradingFee, feeKeyOf, untouched,
               [&] { emit signal_RspQryTradingFeeFinished(nRequestID); });
}

void KplStockUserData::slot_RspQryRationalInfo(CMIRUMkplRationalInfoField *pRecord, CMIRUMkplRspInfoField *pRspInfo,
                                               int nRequestID, bool bIsLast)
{
    fileAnswer(this, pRecord, pRspInfo, bIsLast, mpStockRationalInfo, StoreLock::Securities, kRational, securityKeyOf,
               trimName, [&] {
                   // Goes through the whole map once the last record is in, so the log shows the
                   // complete list and not just this part. qAsConst keeps the loop from detaching,
                   // that is copying, the shared Qt container.
                   for (const CMIRUMkplRationalInfoField *r : qAsConst(mpStockRationalInfo))
                       if (r)
                           logLine(QStringLiteral("配股配债信息：") + Util::char2QStr(r->SecurityID) + QLatin1Char(' ') +
                                   Util::char2QStr(r->SecurityName) + QLatin1Char(' ') + QString::number(r->MaxVolume));
                   // The search list is rebuilt once per answer, not per record, and before the
                   // signal, so a receiver that opens the list sees the new entries.
                   rebuildReferenceSearchList(ReferenceList::RightsIssue);
                   emit signal_RspQryRationalFinished(nRequestID);
               });
}

void KplStockUserData::slot_RspQryIPOInfo(CMIRUMkplIPOInfoField *pRecord, CMIRUMkplRspInfoField *pRspInfo,
                                          int nRequestID, bool bIsLast)
{
    fileAnswer(this, pRecord, pRspInfo, bIsLast, mpStockIPOInfo, StoreLock::Securities, kIPOInfo, securityKeyOf,
               trimName, [&] {
                   rebuildReferenceSearchList(ReferenceList::IPO);
                   emit signal_RspQryIPOInfoFinished(nRequestID);
               });
}

// Does not use fileAnswer, because no record is kept: just the volumes of the default shareholder
// are picked out into ipoQuotaMap.
void KplStockUserData::slot_RspQryIPOQuota(CMIRUMkplIPOQuotaField *pRecord, CMIRUMkplRspInfoField *pRspInfo,
                                           int nRequestID, bool bIsLast)
{
    std::unique_ptr<CMIRUMkplIPOQuotaField> record(pRecord);
    std::unique_ptr<CMIRUMkplRspInfoField> rsp(pRspInfo);
    if (closing())
        return;
    if (record) {
        // Quotas arrive per shareholder, while the map has room for one. The test for an empty id
        // matters: without a default shareholder, a record with a blank ShareholderID would
        // otherwise match. Both sides are trimmed, so padding does not spoil the comparison.
        const QString shareholder = getDefaultShareholderID(record->ExchangeID).trimmed();
        if (!shareholder.isEmpty() && shareholder == Util::char2QStr(record->ShareholderID).trimmed()) {
            // One record of exchange '1' fills two slots: MaxVolume 10000 and KCMaxVolume 5000
            // give ipoQuotaMap[1] = 10000 and ipoQuotaMap[2] = 5000. Exchange '2' fills slot 3
            // only, and records of other exchanges change nothing.
            if (record->ExchangeID == '1') {
                ipoQuotaMap[1] = record->MaxVolume;
                ipoQuotaMap[2] = record->KCMaxVolume;
            } else if (record->ExchangeID == '2') {
                ipoQuotaMap[3] = record->MaxVolume;
            }
        }
    }
    statusStep(rsp, kIPOQuota);
    if (bIsLast) {
        completionLine(kIPOQuota);
        emit signal_RspQryIPOQuotaFinished(nRequestID);
    }
}

void KplStockUserData::slot_RspQryIPONumberResult(CMIRUMkplIPONumberResultField *pRecord,
                                                  CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    // One security can bring several runs of numbers, so the first number of the run is part of
    // the key. With the security key alone, each run would overwrite the one before.
    const auto keyOf = [](const CMIRUMkplIPONumberResultField &r) {
        return securityKeyOf(r) + QLatin1Char('_') + Util::char2QStr(r.BeginNumber);
    };
    fileAnswer(this, pRecord, pRspInfo, bIsLast, mpStockIPONumberResult, std::nullopt, kIPONumber, keyOf, untouched,
               [&] {
                   // Remembers the trading day for which the map was filled, and does so before
                   // the signal, so a receiver can already compare the day.
                   strIPONumberQryDay = vGetTradingDay();
                   emit signal_RspQryIPONumberResultFinished(nRequestID);
               });
}

void KplStockUserData::slot_RspQryIPOMatchNumberResult(CMIRUMkplIPOMatchNumberResultField *pRecord,
                                                       CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    // Each winning number is an entry of its own, so the number completes the key just as the
    // begin number does for the allotted runs.
    const auto keyOf = [](const CMIRUMkplIPOMatchNumberResultField &r) {
        return securityKeyOf(r) + QLatin1Char('_') + Util::char2QStr(r.MatchNumber);
    };
    fileAnswer(this, pRecord, pRspInfo, bIsLast, mpStockIPOMatchNumberResult, std::nullopt, kIPOMatch, keyOf,
               untouched, [&] {
                   strIPOMatchQryDay = vGetTradingDay();
                   emit signal_RspQryIPOMatchNumberResultFinished(nRequestID);
               });
}

// Files under the securities lock and rebuilds the conversion search list once the last record is
// in, ahead of the signal.
void KplStockUserData::slot_RspQryBondConversionInfo(CMIRUMkplBondConversionInfoField *pRecord,
                                                     CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    fileAnswer(this, pRecord, pRspInfo, bIsLast, mpStockBondConversionInfo, StoreLock::Securities, kBondConversion,
               securityKeyOf, untouched, [&] {
                   rebuildReferenceSearchList(ReferenceList::BondConversion);
                   emit signal_RspQryBondConversionInfoFinished(nRequestID);
               });
}

// The same course as for conversions, with its own map and its own search list.
void KplStockUserData::slot_RspQryBondPutbackInfo(CMIRUMkplBondPutbackInfoField *pRecord,
                                                  CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    fileAnswer(this, pRecord, pRspInfo, bIsLast, mpStockBondPutbackInfo, StoreLock::Securities, kBondPutback,
               securityKeyOf, untouched, [&] {
                   rebuildReferenceSearchList(ReferenceList::BondPutback);
                   emit signal_RspQryBondPutbackInfoFinished(nRequestID);
               });
}

void KplStockUserData::slot_RspQryETFFile(CMIRUMkplETFFileField *pRecord, CMIRUMkplRspInfoField *pRspInfo,
                                          int nRequestID, bool bIsLast)
{
    // The fund's code is in ETFSecurityID here, so the general key function does not fit. The
    // basket answer builds its outer key from the same two fields, which lets a fund's file be
    // matched with its constituents.
    const auto keyOf = [](const CMIRUMkplETFFileField &r) { return Util::GetSecurityKey(r.ETFSecurityID, r.ExchangeID); };
    fileAnswer(this, pRecord, pRspInfo, bIsLast, mpStockETFFile, std::nullopt, kETFFile, keyOf, untouched, [&] {
        rebuildReferenceSearchList(ReferenceList::ETFFile);
        strETFFileQryDay = vGetTradingDay();
        emit signal_RspQryETFFileFinished(nRequestID);
    });
}

// Written out instead of using fileAnswer, because the code may have to be changed before the key
// is built and the map has two levels: fund first, then constituent.
void KplStockUserData::slot_RspQryETFBasket(CMIRUMkplETFBasketField *pRecord, CMIRUMkplRspInfoField *pRspInfo,
                                            int nRequestID, bool bIsLast)
{
    std::unique_ptr<CMIRUMkplETFBasketField> record(pRecord);
    std::unique_ptr<CMIRUMkplRspInfoField> rsp(pRspInfo);
    if (closing())
        return;
    if (record) {
        // Overseas codes are written with five digits ("700" is "00700").
        const std::string id(record->SecurityID, strnlen(record->SecurityID, sizeof record->SecurityID));
        // Limits the rewriting to market '7' and to codes of at most five digits. The length test
        // also keeps std::stoi in range, as 99999 is the largest value it can meet. A code with
        // letters or with six digits stays as received.
        if (record->MarketID == '7' && id.size() < 6 && (id.empty() || Util::JudgeIsStringAllDigits(id))) {
            // "700" becomes the number 700 and is filled up on the left to "00700"; "00700" gives
            // the same result, so both spellings share one key. An empty code counts as 0 and
            // becomes "00000".
            const QByteArray padded = QByteArray::number(id.empty() ? 0 : std::stoi(id)).rightJustified(5, '0');
            // Clears the whole field first, so no rest of the old code stays behind the new one
            // and the text is terminated after its five digits.
            std::memset(record->SecurityID, 0, sizeof record->SecurityID);
            std::memcpy(record->SecurityID, padded.constData(), size_t(std::min<int>(padded.size(), 30)));
        }
        const QString etfKey = Util::GetSecurityKey(record->ETFSecurityID, record->ExchangeID);
        // Depends on the constituent's own market, not on the exchange of the fund, since a basket
        // can contain securities of other markets. The result 0 means there is no exchange code;
        // code 00700 in a market '7' without one would then be kept as "00700_m7".
        const char exchange = vMarketID2ExchangeID(record->MarketID);
        // A market without an exchange code keeps its constituents apart by
        // the market code.
        const QString memberKey =
            exchange ? Util::GetSecurityKey(record->SecurityID, exchange)
                     : Util::char2QStr(record->SecurityID) + QStringLiteral("_m") + QChar::fromLatin1(record->MarketID);
        // The inner map of a fund comes into being with its first constituent. The key uses the
        // rewritten code, so the padding above has to be done by now.
        fileRecord(mpStockETFBasket[etfKey], memberKey, record);
    }
    statusStep(rsp, kETFBasket);
    if (bIsLast) {
        completionLine(kETFBasket);
        emit signal_RspQryETFBasketFinished(nRequestID);
    }
}

void KplStockUserData::slot_RspQryTenderInfo(CMIRUMkplTenderInfoField *pRecord, CMIRUMkplRspInfoField *pRspInfo,
                                             int nRequestID, bool bIsLast)
{
    // Several purchasers can bid for one security, so PurchaserID belongs to the key; without it,
    // offers would replace each other.
    const auto keyOf = [](const CMIRUMkplTenderInfoField &r) {
        return Util::GetTenderInfoKey(r.SecurityID, r.PurchaserID, r.ExchangeID);
    };
    fileAnswer(this, pRecord, pRspInfo, bIsLast, mpStockTenderInfo, StoreLock::Securities, kTender, keyOf, untouched,
               [&] {
                   rebuildReferenceSearchList(ReferenceList::TenderOffer);
                   emit signal_RspQryTenderInfoFinished(nRequestID);
               });
}

void KplStockUserData::slot_RspQryPrematurityRepoOrder(CMIRUMkplPrematurityRepoOrderField *pRecord,
                                                       CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    // Security, order and repo serial together identify an entry, so several open repos in one
    // security stay apart.
    const auto keyOf = [](const CMIRUMkplPrematurityRepoOrderField &r) {
        return securityKeyOf(r) + QLatin1Char('_') + Util::char2QStr(r.OrderLocalID) + QLatin1Char('_') +
               Util::char2QStr(r.RepoSerial);
    };
    fileAnswer(this, pRecord, pRspInfo, bIsLast, mpStockPreRepo, std::nullopt, kPreRepo, keyOf, untouched, [&] {
        // Done once after the last record, when the map holds the whole answer, and before the
        // signal, so receivers read the new amount.
        recalcPreRepoAmount();
        emit signal_RspQryPrematurityRepoOrderFinished(nRequestID);
    });
}

// ---------------------------------------------------------------- Hong Kong connect

namespace {

constexpr AnswerTexts kImcParams{"slot_RspQryImcParams ERROR msg: ", "查询深港通互联状态错误：错误代码:",
                                 "查询深港通互联状态响应完成"};
constexpr AnswerTexts kImcRate{"slot_RspQryImcExchangeRate ERROR msg: ", "查询深港通汇率错误：错误代码:",
                               "查询深港通汇率响应完成"};
constexpr AnswerTexts kHKTick{"slot_RspQryHKPriceTickInfo ERROR msg: ", "查询深港通最小价差错误：错误代码:",
                              "查询深港通最小价差响应完成"};

} // namespace

// Keeps one state record for each of two markets. The request id is unnamed because it is not
// used: this answer ends with its completion line and sends no signal.
void KplStockUserData::slot_RspQryImcParams(CMIRUMkplImcParamsField *pRecord, CMIRUMkplRspInfoField *pRspInfo, int,
                                            bool bIsLast)
{
    std::unique_ptr<CMIRUMkplImcParamsField> record(pRecord);
    std::unique_ptr<CMIRUMkplRspInfoField> rsp(pRspInfo);
    if (closing())
        return;
    if (record) {
        qDebug().noquote() << QStringLiteral("MarketID:%1, OpenFlag:%2, ThresholdAmoutn:%3, PosAmt:%4, AmountStatus:%5")
                                  .arg(QChar::fromLatin1(record->MarketID))
                                  .arg(record->OpenFlag)
                                  .arg(QString::number(record->ThresholdAmount, 'g', QLocale::FloatingPointShortest))
                                  .arg(QString::number(record->PosAmt, 'g', QLocale::FloatingPointShortest))
                                  .arg(record->AmountStatus);
        // Chooses the member to fill by its address, so creation and copying are written once for
        // both markets. Records of other markets give null and go no further than the debug
        // output.
        CMIRUMkplImcParamsField **stored = record->MarketID == '9'   ? &pStockImcParamsSH
                                           : record->MarketID == '8' ? &pStockImcParamsSZ
                                                                     : nullptr;
        if (stored) {
            // Created on the first record of the market and overwritten after that, so a null
            // member means that no state has been reported yet.
            if (!*stored)
                *stored = new CMIRUMkplImcParamsField{};
            **stored = *record;
        }
    }
    statusStep(rsp, kImcParams);
    if (bIsLast)
        completionLine(kImcParams);
}

// Keeps a single rate, for market '8' from currency '2' to currency '1', and falls back on the
// rate file if the counter delivers none. Like the state query, it sends no signal.
void KplStockUserData::slot_RspQryImcExchangeRate(CMIRUMkplImcExchangeRateField *pRecord,
                                                  CMIRUMkplRspInfoField *pRspInfo, int, bool bIsLast)
{
    std::unique_ptr<CMIRUMkplImcExchangeRateField> record(pRecord);
    std::unique_ptr<CMIRUMkplRspInfoField> rsp(pRspInfo);
    if (closing())
        return;
    if (record && record->MarketID == '8') {
        logLine(QStringLiteral("深港通汇率查询结果。 源货币:%1, 目标货币:%2, 汇率买入价:%3, 汇率卖出价:%4, 汇率中间价:%5")
                    .arg(QChar::fromLatin1(record->FromCurrencyID))
                    .arg(QChar::fromLatin1(record->ToCurrencyID))
                    .arg(record->BidRate, 0, 'f', 4)
                    .arg(record->OfferRate, 0, 'f', 4)
                    .arg(record->MidPointRate, 0, 'f', 4));
        // Other currency pairs of the market are logged but not stored. The target is written
        // without a null test, so the rate object must exist before the answer arrives.
        if (record->FromCurrencyID == '2' && record->ToCurrencyID == '1')
            *pStockImcExchangeRate = *record;
    }
    statusStep(rsp, kImcRate);
    if (!bIsLast)
        return;
    completionLine(kImcRate);
    // No rate from the counter: the announced rate of the rate file.
    const FXRateInfoField &fx = wm()->fxRateInfo;
    // A middle rate near 0 means that nothing has been stored yet, so a rate from the counter is
    // not replaced by the file. The file counts only with an eight-character date and two positive
    // rates. The error status plays no part, so the fallback also works after a failed query.
    if (pStockImcExchangeRate->MidPointRate < 0.00001 && fx.AnnouncementDate.size() == 8 && fx.BidRate > 0.00001 &&
        fx.OfferRate > 0.00001) {
        CMIRUMkplImcExchangeRateField &rate = *pStockImcExchangeRate;
        rate.FromCurrencyID = '2';
        rate.ToCurrencyID = '1';
        rate.MarketID = '8';
        rate.BidRate = fx.BidRate;
        rate.OfferRate = fx.OfferRate;
        // The file supplies no middle rate to this step, so the mean is used: 0.90 and 0.92 give
        // 0.91. Being above the bound, it also marks the rate as present for later answers; a
        // record from the counter still overwrites it.
        rate.MidPointRate = (fx.BidRate + fx.OfferRate) * 0.5;
    }
}

// Files the price steps in two levels: the group of steps by its key, and within it the single
// step by PriceTickID.
void KplStockUserData::slot_RspQryHKPriceTickInfo(CMIRUMkplHKPriceTickInfoField *pRecord,
                                                  CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    std::unique_ptr<CMIRUMkplHKPriceTickInfoField> record(pRecord);
    std::unique_ptr<CMIRUMkplRspInfoField> rsp(pRspInfo);
    if (closing())
        return;
    if (record) {
        if (record->MarketID == '8' || record->MarketID == '9') {
            const QString key = Util::GetPriceTickKey(record->MarketID, record->ProductID, record->PriceTickGroupID);
            // Taken before the lookup, not just before the write, because operator[] may add
            // entries on both levels while other threads read the map. It is released at the end
            // of this branch, before the status is logged.
            StoreWriteLock lock(this, StoreLock::PriceTicks);
            CMIRUMkplHKPriceTickInfoField *&slot = mpHKPriceTick[key][record->PriceTickID];
            // A step sent again replaces the values in the existing object, so pointers to it
            // remain usable. In that case record keeps the received copy and frees it on return.
            if (slot)
                *slot = *record;
            else
                slot = record.release();
        } else {
            qDebug().noquote()
                << QStringLiteral("slot_RspQryHKPriceTickInfo: 存在非沪港通也非深港通市场的HKPriceTickInfo记录未处理。MarketID=%1")
                       .arg(QChar::fromLatin1(record->MarketID));
        }
    }
    statusStep(rsp, kHKTick);
    // Also reached when the records were of other markets and nothing was stored, so the chain
    // goes on in any case.
    if (bIsLast) {
        completionLine(kHKTick);
        emit signal_RspQryHKPriceTickInfoFinished(nRequestID);
    }
}

} // namespace LOZ_SC_Space
