// Funds, positions and fees of the credit store: the trader's answers and
// the value-added service's pushes filed in the store's records and maps.

#include "account/credit/KplCreditUserData.h"

#include "account/RealTimeAvlPosCalculator.h"
#include "account/RealTimeMoneyCalculator.h"
#include "account/ValueAddedAnswers.h"
#include "account/credit/CreditFields.h"
#include "table/myTableModelInstances.h"

#include <algorithm>
#include <memory>

using namespace MIRUCREDITAPI;
using namespace LZVALUEADDPROAPI;

namespace LOZ_SC_Space {

using credit::fieldText;
using credit::num;

namespace {

QString pair(long long a, long long b) { return QStringLiteral("%1/%2").arg(a).arg(b); }

// Nothing is held or owed on the row any more.
bool emptyPosition(const CMIRUMkplPositionField &p)
{
    // Volumes are compared exactly, amounts against a small limit, so a rounding rest such as
    // 0.0000004 counts as nothing. Yesterday's holding matters as well: 100 held overnight and
    // sold today leaves CurrentPosition 0 but PrePosition 100, and the row stays for the day.
    return p.CurrentPosition == 0 && p.PrePosition == 0 && p.TodayOpenVolume == 0 && p.CreditBuyPos == 0
           && p.CreditSellPos == 0 && p.CollateralInPos == 0 && p.CollateralOutPos == 0
           && p.CreditBuyAmount < 1e-6 && p.CreditSellAmount < 1e-6;
}

// The push's counterpart of emptyPosition. It looks at volumes alone, the available one among
// them, and at no amounts.
bool emptyPush(const CLZVDCreditPositionField &p)
{
    return p.PrePos == 0 && p.CurPos == 0 && p.Avl == 0 && p.TdyOpenVol == 0 && p.CBPos == 0 && p.CSPos == 0
           && p.CltlInPos == 0 && p.CltlOutPos == 0;
}

} // namespace

// ---------------------------------------------------------------- position rows and their models

void KplCreditUserData::attachPositionModel(myTableModel<CreditPositionField *> *model)
{
    // Attaching a model twice has no effect, so erasePosition asks each model once. The QPointer
    // turns null when its model is destroyed, which lets a model go without detaching first.
    if (model && !positionModels.contains(QPointer<QAbstractItemModel>(model)))
        positionModels.append(QPointer<QAbstractItemModel>(model));
}

void KplCreditUserData::detachPositionModel(myTableModel<CreditPositionField *> *model)
{
    positionModels.removeAll(QPointer<QAbstractItemModel>(model));
}

// The cast back to the model's type holds because attachPositionModel takes no other type. Keep
// that so, as the list itself stores plain item models.
void KplCreditUserData::erasePosition(const QString &positionKey)
{
    // Models hold pointers to the rows: they drop the row before it goes.
    for (const QPointer<QAbstractItemModel> &m : qAsConst(positionModels))
        if (m)
            static_cast<myTableModel<CreditPositionField *> *>(m.data())->removeRowByKey(positionKey);
    // An unknown key is an ordinary case, for instance an empty row reported for a security never
    // held. It ends here without counting a change.
    auto it = mpCreditPosition.find(positionKey);
    if (it == mpCreditPosition.end())
        return;
    it->positionRecord.reset();
    mpCreditPosition.erase(it);
    // Counted only when a row really went.
    ++positionChangeCount;
}

// A null shareholder means that the caller names none, and the investor alone decides. An empty
// but non-null text does not count as null and is looked up like any other. While the store has no
// investor ID of its own, nothing matches.
bool KplCreditUserData::isOwnInvestorAndShareholder(const QString &investor, const QString &shareholder)
{
    const QString own = getDefaultInvestorID().trimmed();
    if (own.isEmpty() || investor.trimmed() != own)
        return false;
    if (shareholder.isNull())
        return true;
    // Covers the search through the shareholder map and is released on each return below.
    StoreReadLock lock(this, StoreLock::Account);
    const auto inv = mpShareholderAll.constFind(own);
    if (inv == mpShareholderAll.constEnd())
        return false;
    // An investor can have several entries, each with its own list of shareholder IDs. One match
    // in any of them is enough.
    for (const ShareholderAccountInfo &info : inv.value())
        if (info.listShareholderID.contains(shareholder.trimmed()))
            return true;
    return false;
}

// ---------------------------------------------------------------- positions

void KplCreditUserData::slot_RspQryPosition(CMIRUMkplPositionField *pPosition, CMIRUMkplRspInfoField *pRspInfo,
                                            int nRequestID, bool bIsLast)
{
    if (credit::closing())
        return credit::dropAll(pPosition, pRspInfo);
    // An answer may come without a record, for example when nothing is held. The steps after this
    // block still run then, so the query ends properly.
    if (pPosition) {
        std::unique_ptr<CMIRUMkplPositionField> record(pPosition);
        // Built from security, exchange and shareholder by the same function as in the push
        // handler, so an answer and a push for one holding meet in one row. The texts passed as
        // c_str() are temporaries that live until this statement ends.
        const QString key = Util::GetPositionKey(credit::fieldBytes(record->SecurityID).c_str(), record->ExchangeID,
                                                 credit::fieldBytes(record->ShareholderID).c_str());
        // Tested before the map is touched with [], which would create a row just by looking.
        if (emptyPosition(*record)) {
            erasePosition(key);
        } else {
            if (credit::debugLogOn()) {
                const CMIRUMkplPositionField &r = *record;
                credit::logInfo(
                    QStringLiteral("证券:") + fieldText(r.SecurityID) + QLatin1Char('_') + QChar::fromLatin1(r.ExchangeID)
                    + QLatin1Char('_') + vTranslate2SecurityName(Util::GetSecurityKey(fieldText(r.SecurityID), r.ExchangeID))
                    + QStringLiteral(", 市场:") + Util::ParseMarketID(ApiType_Credit, r.MarketID)
                    + QStringLiteral(", 股东号:") + fieldText(r.ShareholderID)
                    + QStringLiteral(", 现仓:%1, 可用仓:%2").arg(r.CurrentPosition).arg(r.AvailablePosition)
                    + QStringLiteral(", 开仓成本:") + num(r.OpenPosCost, 3) + QStringLiteral(", 持仓成本:")
                    + num(r.TotalPosCost, 3) + QStringLiteral(", 昨成本价:") + num(r.PreCostPrice, 3)
                    + QStringLiteral(", 昨仓/冻:") + pair(r.HistoryPos, r.HistoryPosFrozen)
                    + QStringLiteral(", 今买卖/冻:") + pair(r.TodayBSPos, r.TodayBSPosFrozen)
                    + QStringLiteral(", 今申赎/冻:") + pair(r.TodayPRPos, r.TodayPRPosFrozen)
                    + QStringLiteral(", 昨仓不变:%1, 融资仓位:%2").arg(r.PrePosition).arg(r.CreditBuyPos)
                    + QStringLiteral(", 融资金额:") + num(r.CreditBuyAmount, 3) + QStringLiteral(", 融资利息:")
                    + num(r.CreditBuyInterestFee, 3) + QStringLiteral(", 融券仓位:%1").arg(r.CreditSellPos)
                    + QStringLiteral(", 融券金额:") + num(r.CreditSellAmount, 3) + QStringLiteral(", 融券息费:")
                    + num(r.CreditSellInterestFee, 3));
            }
            // Creates the row if there is none; a new row has no positionRecord yet, which is how
            // the next test tells the two cases apart.
            CreditPositionField &row = mpCreditPosition[key];
            // A known row has its record overwritten in place, so that pointers to it stay good.
            // Only a new row takes over the record that came with the answer.
            if (row.positionRecord) {
                *row.positionRecord = *record;
            } else {
                // Ownership passes to the row and record is null from here on. The lines after
                // this read the stored record for that reason.
                row.positionRecord.reset(record.release());
                row.positionKey = key;
            }
            const CMIRUMkplPositionField &stored = *row.positionRecord;
            // Comes after the record is in place, since the row is valued from it.
            valuePosition(row);
            // Asked for on every answer, also for rows already known; the push handler asks only
            // when it makes a new row.
            ReqSubLev1Pos(fieldText(stored.SecurityID), stored.ExchangeID);
            if (pAvlPosCalculator)
                pAvlPosCalculator->HandleRspRtnPosition(key, stored.AvailablePosition);
        }
    }
    // Outside the record's block, because an answer without a record can still bring an error.
    credit::takeAnswerError(pRspInfo, "slot_RspQryPosition", QStringLiteral("查询持仓错误：错误代码:"));
    if (bIsLast) {
        // Held at zero from below: a last answer with no query counted gives max(0, -1), which is
        // 0, so the counter cannot turn negative and hide a later query.
        nQryPositionInFlight = std::max(0, nQryPositionInFlight - 1);
        credit::logInfo(QStringLiteral("持仓查询响应完成。"));
        // Sent after a failed query too. First those waiting for this request hear of its end,
        // then the views are told to refresh.
        emit signal_RspQryPositionFinished(nRequestID);
        emit signal_updatePosition();
    }
}

void KplCreditUserData::slot_LZVA_RtnCreditPosition(CLZVDCreditPositionField *pPosition)
{
    // Owned from the first line, so every return below frees the push.
    std::unique_ptr<CLZVDCreditPositionField> push(pPosition);
    if (credit::closing() || !push)
        return;
    const QString shareholder = fieldText(push->ShdrID);
    // The push is checked against the store's own investor and shareholders before anything is
    // filed; one that fails leaves no trace but a debug line.
    if (!isOwnInvestorAndShareholder(fieldText(push->InvID), shareholder)) {
        qDebug().noquote() << "slot_LZVA_RtnCreditPosition: not this account's position," << fieldText(push->InvID)
                           << shareholder;
        return;
    }
    const QString key = Util::GetPositionKey(credit::fieldBytes(push->Sec).c_str(), push->ExID,
                                             credit::fieldBytes(push->ShdrID).c_str());
    // Decided before the row is looked up with [], so an empty push for an unknown holding creates
    // nothing. erasePosition counts the change itself, hence the return without counting.
    if (emptyPush(*push)) {
        erasePosition(key);
        return;
    }
    const CLZVDCreditPositionField &p = *push;
    if (credit::debugLogOn()) {
        credit::logInfo(
            QStringLiteral("[RtnPos]SvrID:") + fieldText(p.SvrID) + QStringLiteral(", Sec:") + fieldText(p.Sec)
            + QLatin1Char('_') + QChar::fromLatin1(p.ExID) + QLatin1Char('_') + fieldText(p.SecName)
            + QStringLiteral(", ShdrID:") + shareholder + QStringLiteral(", HtyPos/Frz:") + pair(p.HtyPos, p.HtyPosFrz)
            + QStringLiteral(", TdyBSPos/Frz:") + pair(p.TdyBSPos, p.TdyBSPosFrz) + QStringLiteral(", TdyPRPos/Frz:")
            + pair(p.TdyPRPos, p.TdyPRPosFrz) + QStringLiteral(", OPC/TPC:") + num(p.OPC, 2) + QLatin1Char('/')
            + num(p.TPC, 2) + QStringLiteral(", CurPos/Avl:") + pair(p.CurPos, p.Avl)
            + QStringLiteral(", PrePos:%1, TdyOpenVol:%2").arg(p.PrePos).arg(p.TdyOpenVol)
            + QStringLiteral(", CurPft/ClsPft:") + num(p.CurPft, 2) + QLatin1Char('/') + num(p.ClsPft, 2)
            + QStringLiteral(", CBPos/CBAmt:%1/").arg(p.CBPos) + num(p.CBAmt, 2) + QStringLiteral(", CBUtAmt/CBUtVol:")
            + num(p.CBUtAmt, 2) + QStringLiteral("/%1").arg(p.CBUtVol) + QStringLiteral(", CBFrzMgn/CBInstFee:")
            + num(p.CBFrzMgn, 2) + QLatin1Char('/') + num(p.CBInstFee, 2));
    }
    // The row may come from an earlier answer or push, or be new. A new one gets the fields that
    // identify it once, in the block below; the amounts and volumes after it are written on every
    // push.
    CreditPositionField &row = mpCreditPosition[key];
    if (!row.positionRecord) {
        // make_shared with empty parentheses zeroes the record, so fields that the push does not
        // carry start at zero.
        auto record = std::make_shared<CMIRUMkplPositionField>();
        record->ExchangeID = p.ExID;
        credit::copyField(record->InvestorID, p.InvID, 15);
        credit::copyField(record->AccountID, p.BizUnitID, 15);
        record->MarketID = p.MktID;
        credit::copyField(record->ShareholderID, p.ShdrID, 10);
        credit::copyField(record->TradingDay, p.Date, 8);
        credit::copyField(record->SecurityID, p.Sec, 30);
        credit::copyField(record->SecurityName, p.SecName, 80);
        // Set only when the row is made. Later pushes leave yesterday's position as it is, also
        // where it came from a query answer.
        record->PrePosition = int(p.PrePos);
        row.positionRecord = record;
        row.positionKey = key;
        // Prices are subscribed once, with the new row. An existing row was subscribed by
        // whichever handler made it.
        ReqSubLev1Pos(fieldText(p.Sec), p.ExID);
    }
    CMIRUMkplPositionField &r = *row.positionRecord;
    // From here on the record is overwritten in place for new and known rows alike, so pointers to
    // it held elsewhere see the new figures. Both kinds of row end with the same fields filled.
    r.HistoryPos = int(p.HtyPos);
    r.HistoryPosFrozen = int(p.HtyPosFrz);
    r.TodayBSPos = int(p.TdyBSPos);
    r.TodayBSPosFrozen = int(p.TdyBSPosFrz);
    r.TodayPRPos = int(p.TdyPRPos);
    r.TodayPRPosFrozen = int(p.TdyPRPosFrz);
    r.TodaySMPos = int(p.TdySMPos);
    r.TodaySMPosFrozen = int(p.TdySMPosFrz);
    r.PreCostPrice = p.PreCostPrice;
    r.TotalPosCost = p.TPC;
    r.OpenPosCost = p.OPC;
    r.AvailablePosition = int(p.Avl);
    r.CurrentPosition = int(p.CurPos);
    r.TodayCommission = p.TdyCms;
    r.CloseProfit = p.ClsPft;
    r.TodayOpenVolume = int(p.TdyOpenVol);
    r.CreditBuyPos = int(p.CBPos);
    r.CreditBuyAmount = p.CBAmt;
    r.CreditBuyUntradeAmount = p.CBUtAmt;
    r.CreditBuyUntradeVolume = int(p.CBUtVol);
    r.CreditBuyFrozenMargin = p.CBFrzMgn;
    r.CreditBuyInterestFee = p.CBInstFee;
    r.CreditSellPos = int(p.CSPos);
    r.CreditSellAmount = p.CSAmt;
    r.CreditSellInterestFee = p.CSInstFee;
    r.CollateralInPos = int(p.CltlInPos);
    r.CollateralOutPos = int(p.CltlOutPos);
    // Has to follow the copying, as it values the row from the fields just written.
    valuePosition(row);
    // A push sends no signal and only raises this counter. A query answer signals the update
    // itself at its end.
    ++positionChangeCount;
    // Told last, with the figure now stored, so the calculator and the row agree on what is
    // available.
    if (pAvlPosCalculator)
        pAvlPosCalculator->HandleRspRtnPosition(key, r.AvailablePosition);
}

// ---------------------------------------------------------------- trading account

void KplCreditUserData::slot_RspQryTradingAccount(CMIRUMkplTradingAccountField *pTradingAccount,
                                                  CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    if (credit::closing())
        return credit::dropAll(pTradingAccount, pRspInfo);
    // Handled before the record is filed, so nothing that came with this error reaches the store.
    // The return skips the end-of-query steps below.
    if (pRspInfo && pRspInfo->ErrorID == MIRUKPL::kErrNotLoggedIn) {
        // The session is gone: the trader side logs out and starts afresh.
        qDebug() << "查询资金账号错误：用户未登录";
        credit::logInfo(QStringLiteral("查询资金账号错误:%1, ").arg(pRspInfo->ErrorID)
                        + credit::fieldText(pRspInfo->ErrorMsg));
        // Only after the log line, which still reads the number and message out of pRspInfo.
        credit::dropAll(pTradingAccount, pRspInfo);
        reqTDUserLogout();
        return;
    }
    if (pTradingAccount) {
        // A reference into the answer, not a copy: it is valid only until the delete further down.
        const CMIRUMkplTradingAccountField &a = *pTradingAccount;
        if (credit::debugLogOn())
            credit::logInfo(QStringLiteral("资金账户:") + fieldText(a.AccountID) + QStringLiteral(", 币种:")
                            + QChar::fromLatin1(a.CurrencyID) + QStringLiteral(", 可用:") + num(a.UsefulMoney, 2)
                            + QStringLiteral(", 可取:") + num(a.FetchLimit, 2) + QStringLiteral(", 入金:")
                            + num(a.Deposit, 2) + QStringLiteral(", 出金:") + num(a.Withdraw, 2)
                            + QStringLiteral(", 手续费:") + num(a.Commission, 2) + QStringLiteral(", 冻结资金:")
                            + num(a.FrozenCash, 2) + QStringLiteral(", 冻结手续费:") + num(a.FrozenCommission, 2)
                            + QStringLiteral(", 权利金收入:") + num(a.RoyaltyIn, 2) + QStringLiteral(", 权利金支出:")
                            + num(a.RoyaltyOut, 2) + QStringLiteral(", 融卖金额:") + num(a.CreditSellAmount, 2)
                            + QStringLiteral(", 融卖使用金额:") + num(a.CreditSellUseAmount, 2)
                            + QStringLiteral(", 融卖冻结金额:") + num(a.CreditSellFrozenAmount, 2));
        {
            // The inner block keeps the lock to the copying alone. It is released before the
            // calculator is called, which could otherwise meet a lock already held.
            StoreWriteLock lock(this, StoreLock::Account);
            *pCreditTradingAccount = a;
        }
        delete pTradingAccount;
        // Reads the stored account, as the answer has just been freed. The calculator is optional.
        if (pMoneyCalculator)
            pMoneyCalculator->HandleRtnTradingAccount(pCreditTradingAccount->UsefulMoney);
    }
    credit::takeAnswerError(pRspInfo, "slot_RspQryTradingAccount", QStringLiteral("查询资金账号错误：错误代码:"));
    if (bIsLast) {
        // Held at zero like the counter for positions, so a surplus last answer does no harm to
        // the next query's count.
        nQryTradingAccountInFlight = std::max(0, nQryTradingAccountInFlight - 1);
        credit::logInfo(QStringLiteral("资金账号查询响应完成。"));
        emit signal_RspQryTradingAccountFinished(nRequestID);
        // The request's own signal first, then the one for the views. By now the new funds are
        // stored, so a listener may read them at once.
        emit signal_updateTradingAccount();
    }
}

// Copies the amounts of a value-added record over the stored account and tells whether it did. A
// record for another AccountID changes nothing and gives false. The stored number comes from the
// trader's answer in slot_RspQryTradingAccount, so that answer has to come first for a push to
// match.
bool KplCreditUserData::copyValueAddedFunds(const CLZVDCreditTradingAccountField &p, bool withShortSale)
{
    if (credit::fieldBytes(p.ActID) != credit::fieldBytes(pCreditTradingAccount->AccountID))
        return false;
    // Taken after the comparison and held until the return, so readers under the lock see either
    // all the old amounts or all the new ones.
    StoreWriteLock lock(this, StoreLock::Account);
    CMIRUMkplTradingAccountField &a = *pCreditTradingAccount;
    // The amounts that every source of such a record supplies. Callers that pass withShortSale as
    // false stop after these and keep the premiums and short-sale money already stored.
    valueadded::copyFundsAmounts(a, p);
    if (!withShortSale)
        return true;
    // Only the push carries the premiums and the short-sale money.
    a.RoyaltyIn = p.RytIn;
    a.RoyaltyOut = p.RytOut;
    a.CreditSellAmount = p.CSAmt;
    a.CreditSellUseAmount = p.CSUseAmt;
    a.CreditSellFrozenAmount = p.CSFrzAmt;
    a.CreditSellOccupyAmount = p.CSOcpAmt;
    a.CreditSellTodayOccupyAmount = p.CSTdyOcpAmt;
    a.CreditSellTodayReleaseAmount = p.CSTdyRlsAmt;
    return true;
}

void KplCreditUserData::slot_LZVA_RtnCreditTradingAccount(CLZVDCreditTradingAccountField *pTradingAccount)
{
    // Takes ownership before the checks, so the push is freed on every way out.
    std::unique_ptr<CLZVDCreditTradingAccountField> push(pTradingAccount);
    if (credit::closing() || !push)
        return;
    const CLZVDCreditTradingAccountField &p = *push;
    // The order of the two conditions matters: the copying must happen even when there is no
    // calculator, so it stands first. The calculator is told only if the account matched, and gets
    // the stored value.
    if (copyValueAddedFunds(p, true) && pMoneyCalculator)
        pMoneyCalculator->HandleRtnTradingAccount(pCreditTradingAccount->UsefulMoney);
    // Stands apart from the copying, so a push for another account is logged as well.
    if (credit::debugLogOn()) {
        const QString line =
            QStringLiteral("[RtnTA]SvrID:") + fieldText(p.SvrID) + QStringLiteral(", ActID:") + fieldText(p.ActID)
            + QStringLiteral(", Useful:") + num(p.Useful, 2) + QStringLiteral(", FchLmt:") + num(p.FchLmt, 2)
            + QStringLiteral(", Dpst:") + num(p.Dpst, 2) + QStringLiteral(", Withdraw:") + num(p.Withdraw, 2)
            + QStringLiteral(", FrzCash:") + num(p.FrzCash, 2) + QStringLiteral(", FrzCms:") + num(p.FrzCms, 2)
            + QStringLiteral(", Cms:") + num(p.Cms, 2) + QStringLiteral(", PreDpst:") + num(p.PreDpst, 2)
            + QStringLiteral(", RytIn/RytOut:") + num(p.RytIn, 2) + QLatin1Char('/') + num(p.RytOut, 2)
            + QStringLiteral(", CSAmt/CSFrzAmt:") + num(p.CSAmt, 2) + QLatin1Char('/') + num(p.CSFrzAmt, 2)
            + QStringLiteral(", CSOcpAmt:") + num(p.CSOcpAmt, 2) + QStringLiteral(", CSTdyOcpAmt/CSTdyRlsAmt:")
            + num(p.CSTdyOcpAmt, 2) + QLatin1Char('/') + num(p.CSTdyRlsAmt, 2);
        credit::logInfo(line);
        qDebug().noquote() << line;
    }
    // As with positions, a push raises a counter in place of a signal. The debug setting has no
    // part in it.
    ++tradingAccountChangeCount;
}

// ---------------------------------------------------------------- bank, central counter, external positions

void KplCreditUserData::slot_RspInquiryBankAccountFund(CMIRUMkplRspInquiryBankAccountFundField *pBankFund,
                                                       CMIRUMkplRspInfoField *pRspInfo, int nRequestID)
{
    if (credit::closing())
        return credit::dropAll(pBankFund, pRspInfo);
    // The lock lasts to the end of this block, so it is gone before the error is taken and the
    // signal sent.
    if (pBankFund) {
        const auto &b = *pBankFund;
        if (credit::debugLogOn())
            credit::logInfo(QStringLiteral("资金账户:") + fieldText(b.AccountID) + QStringLiteral(", 币种:")
                            + Util::ParseCurrencyID(ApiType_Credit, b.CurrencyID) + QStringLiteral(", 银行:")
                            + Util::ParseBankID(ApiType_Credit, b.BankID) + QStringLiteral(", 签约银行账户:")
                            + fieldText(b.BankAccountID) + QStringLiteral(", 银行账户余额:") + num(b.Balance, 2));
        StoreWriteLock lock(this, StoreLock::Account);
        // The record is passed by reference and stays this handler's own, which is why it is freed
        // just below.
        credit::storeSingle(pCreditBankAccountFund, b);
    }
    // Covers the case without a record too, since deleting null does nothing.
    delete pBankFund;
    const credit::AnswerError e = credit::takeAnswerError(pRspInfo, "slot_RspInquiryBankAccountFund",
                                                          QStringLiteral("查询银行账户错误：错误代码:"));
    credit::logInfo(QStringLiteral("银行账户查询响应完成。"));
    // There is no last-answer flag here: the inquiry has a single answer, so each call reports its
    // end, with error number and message for the listener.
    emit signal_RspInquiryBankAccountFund(e.id, e.msg, nRequestID);
}

// The same course as for the bank account: store a copy under the Account lock, free the answer,
// then report. Only the target and the logged fields differ.
void KplCreditUserData::slot_RspInquiryJZFund(CMIRUMkplRspInquiryJZFundField *pJZFund, CMIRUMkplRspInfoField *pRspInfo,
                                              int nRequestID)
{
    if (credit::closing())
        return credit::dropAll(pJZFund, pRspInfo);
    if (pJZFund) {
        const auto &j = *pJZFund;
        if (credit::debugLogOn())
            credit::logInfo(QStringLiteral("资金账户:") + fieldText(j.AccountID) + QStringLiteral(", 币种:")
                            + QChar::fromLatin1(j.CurrencyID) + QStringLiteral(", 普通柜台可用:")
                            + num(j.UsefulMoney, 2) + QStringLiteral(", 普通柜台可取:") + num(j.FetchLimit, 2));
        StoreWriteLock lock(this, StoreLock::Account);
        // Leaves ownership here, as above. An answer without a record leaves the funds stored
        // earlier untouched.
        credit::storeSingle(pCreditJZFund, j);
    }
    delete pJZFund;
    const credit::AnswerError e = credit::takeAnswerError(pRspInfo, "slot_RspInquiryJZFund",
                                                          QStringLiteral("查询集中柜台资金错误：错误代码:"));
    credit::logInfo(QStringLiteral("集中柜台资金查询响应完成。"));
    // Sent with the error, so a listener must look at the number before it takes the stored funds
    // for new.
    emit signal_RspInquiryJZFund(e.id, e.msg, nRequestID);
}

void KplCreditUserData::slot_RspInquiryStockPosition(CMIRUMkplRspInquiryStockPositionField *pStockPosition,
                                                     CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    if (credit::closing())
        return credit::dropAll(pStockPosition, pRspInfo);
    // The entry holds what this inquiry asked for and gathers the keys that its answers name. An
    // inquiry without an entry is filed like the others, but nothing is zeroed at its end.
    const auto scope = stockInquiries.find(nRequestID);
    if (pStockPosition) {
        // Computed before the record is handed over, because pStockPosition is not to be used
        // after that.
        const QString key = Util::GetSecurityKey(fieldText(pStockPosition->SecurityID), pStockPosition->ExchangeID);
        credit::keepOrOverwrite(mpCreditStockPosition, key, pStockPosition);
        // Noted over all answers of the request, as a holding may be named in any of them and the
        // comparison comes only with the last.
        if (scope != stockInquiries.end())
            scope->named.insert(key);
    }
    const credit::AnswerError e = credit::takeAnswerError(pRspInfo, "slot_RspInquiryStockPosition",
                                                          QStringLiteral("查询外部现货持仓错误：错误代码:"));
    if (bIsLast) {
        // A holding of the inquiry's scope that the answer leaves out is held
        // no more: it shows nothing to move. Its record stays, as tables may
        // hold it.
        if (scope != stockInquiries.end()) {
            // A failed inquiry says nothing about what is held, so nothing may be zeroed then. The
            // error looked at is the one in the last answer.
            if (e.id == 0)
                for (auto it = mpCreditStockPosition.begin(); it != mpCreditStockPosition.end(); ++it) {
                    // A holding is left alone if it is on another exchange, was named, or is not
                    // the one security asked for. Say A and B are held on one exchange and the
                    // answer names only A: an inquiry for the whole exchange, with securityID
                    // empty, zeroes B, while one for A alone leaves B as it is.
                    CMIRUMkplRspInquiryStockPositionField *p = it.value();
                    if (!p || p->ExchangeID != scope->exchange || scope->named.contains(it.key()) ||
                        (!scope->securityID.isEmpty() && fieldText(p->SecurityID).trimmed() != scope->securityID))
                        continue;
                    // Zeroed in place, so a table that points to the record shows the zeros
                    // without being given a new one.
                    p->HistoryPos = p->AvailablePosition = p->CurrentPosition = 0;
                    p->PositionCost = 0;
                }
            // After the loop, which still reads the scope. Without this the entries would pile up,
            // one for each inquiry.
            stockInquiries.erase(scope);
        }
        credit::logInfo(QStringLiteral("外部现货持仓查询响应完成。"));
        emit signal_RspInquiryStockPositionFinished(nRequestID);
    }
}

// ---------------------------------------------------------------- fund transfers

void KplCreditUserData::slot_RspQryFundTransferDetail(CMIRUMkplFundTransferDetailField *pDetail,
                                                      CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    if (credit::closing())
        return credit::dropAll(pDetail, pRspInfo);
    // Filed under FundSerial, the key that slot_RtnTransferFund uses as well, so the query and a
    // push for one transfer share a single record. The record is handed over and not freed here.
    if (pDetail)
        credit::keepOrOverwrite(mpCreditFundTransferDetail, pDetail->FundSerial, pDetail);
    const credit::AnswerError e = credit::takeAnswerError(pRspInfo, "slot_RspQryFundTransferDetail",
                                                          QStringLiteral("查询当日资金转移流水错误：错误代码:"));
    if (bIsLast) {
        credit::logInfo(QStringLiteral("当日资金转移流水查询响应完成。"));
        // The error goes along, so a listener can tell an empty day from a failed query.
        emit signal_RspQryFundTransferDetailFinished(e.id, e.msg, nRequestID);
    }
}

// Reports how a request to transfer was taken and files nothing. The record of the transfer
// arrives through slot_RtnTransferFund.
void KplCreditUserData::slot_RspTransferFund(CMIRUMkplInputTransferFundField *pInputTransfer,
                                             CMIRUMkplRspInfoField *pRspInfo, int nRequestID)
{
    if (credit::closing())
        return credit::dropAll(pInputTransfer, pRspInfo);
    // Copied out before the input is freed, for the signal at the end. An answer without the input
    // gives 0 for both.
    const char direction = pInputTransfer ? pInputTransfer->TransferDirection : 0;
    const double amount = pInputTransfer ? pInputTransfer->Amount : 0;
    delete pInputTransfer;
    credit::AnswerError e;
    // Number and message are copied out before pRspInfo is freed. An answer may carry a pRspInfo
    // with number 0, which is a success like an answer without an error.
    if (pRspInfo) {
        e.id = pRspInfo->ErrorID;
        e.msg = fieldText(pRspInfo->ErrorMsg);
        delete pRspInfo;
    }
    if (e.id == 0) {
        credit::logInfo(QStringLiteral("两融资金划转成功"));
    } else {
        qDebug().noquote() << "slot_RspTransferFund ERROR msg: " << e.msg;
        credit::logInfo(QStringLiteral("两融资金划转请求失败：错误代码:%1,错误消息:").arg(e.id) + e.msg);
    }
    // Sent for success and failure alike, with direction and amount, so the listener can say which
    // transfer is meant without keeping its own note.
    emit signal_RspTransferFund(direction, amount, e.id, e.msg, nRequestID);
}

void KplCreditUserData::slot_RtnTransferFund(CMIRUMkplTransferFundField *pTransfer)
{
    std::unique_ptr<CMIRUMkplTransferFundField> rtn(pTransfer);
    if (credit::closing() || !rtn)
        return;
    // Both conditions have to hold for the follow-up queries. A transfer of another direction or
    // in another status only has its record updated below.
    if (rtn->TransferDirection == 'f' && rtn->TransferStatus == '1') {
        // Set whether or not pushes are in use, whereas the position query is asked for only where
        // the store has to query by itself.
        nNeedQryCreditDebt = 1;
        // The positions show what their debts owe; where no pushes tell
        // it, the next refresh asks for them, as after a sale to repay.
        if (CheckIsNeedAutoReqQry())
            bNeedQryPosition = true;
        // The interest and fees it paid leave the credit information, which
        // no push carries: asked for again now, not at the next 刷新.
        if (!getIsNeedInitTD())
            reqQryInvestorCreditInfo();
    }
    // A reference to the map's own pointer: for an unknown serial [] puts in a null, and filling
    // the reference files the new record without a second lookup.
    CMIRUMkplFundTransferDetailField *&slot = mpCreditFundTransferDetail[rtn->FundSerial];
    // Read before the slot is filled, as afterwards a new transfer could no longer be told from a
    // known one.
    const bool isNew = slot == nullptr;
    if (isNew)
        slot = new CMIRUMkplFundTransferDetailField{};
    // A transfer can be pushed again as its status changes. Its record is then updated in place,
    // so pointers to it stay good.
    CMIRUMkplFundTransferDetailField &d = *slot;
    d.FundSerial = rtn->FundSerial;
    d.ApplySerial = rtn->ApplySerial;
    credit::copyField(d.DepartmentID, rtn->DepartmentID);
    credit::copyField(d.AccountID, rtn->AccountID, 20);
    d.CurrencyID = rtn->CurrencyID;
    d.TransferDirection = rtn->TransferDirection;
    d.Amount = rtn->Amount;
    d.TransferStatus = rtn->TransferStatus;
    credit::copyField(d.OperateDate, rtn->OperateDate, 8);
    credit::copyField(d.OperateTime, rtn->OperateTime, 8);
    credit::copyField(d.StatusMsg, rtn->StatusMsg);
    d.BankID = rtn->BankID;
    credit::copyField(d.BankAccountID, rtn->BankAccountID);
    d.ExternalNodeID = rtn->ExternalNodeID;
    credit::copyField(d.ExternalNodeText, rtn->ExternalNodeText);
    const int serial = rtn->FundSerial;
    // Exactly one of the two arguments carries the serial: the first for a new record, the second
    // for a changed one. Serial 42 gives (42, 0) on its first push and (0, 42) on the next. Sent
    // last, when the record is complete.
    emit signal_RtnTransferFund(isNew ? serial : 0, isNew ? 0 : serial);
}

// ---------------------------------------------------------------- fees

void KplCreditUserData::slot_RspQryInvestorTradingFee(CMIRUMkplInvestorTradingFeeField *pFee,
                                                      CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    if (credit::closing())
        return credit::dropAll(pFee, pRspInfo);
    if (pFee) {
        // A rate is set for a security, an exchange, a security type and a direction together, so
        // the key takes all four. It is built before the record is handed over, as the record is
        // not to be used after that.
        const QString key = Util::GetFeeKey(credit::fieldBytes(pFee->SecurityID).c_str(), pFee->ExchangeID, pFee->SecurityType,
                                            pFee->Direction);
        // Ends with this block, so the log and the signals below run without the lock and a
        // listener may take it to read the fees.
        StoreWriteLock lock(this, StoreLock::Fees);
        credit::keepOrOverwrite(mpCreditInvestorTradingFee, key, pFee);
    }
    credit::takeAnswerError(pRspInfo, "slot_RspQryInvestorTradingFee", QStringLiteral("查询佣金费率错误：错误代码:"));
    if (bIsLast) {
        credit::logInfo(QStringLiteral("查询佣金费率响应完成。"));
        // Sent even if the query failed; the error itself is only logged.
        emit signal_RspQryInvestorTradingFeeFinished(nRequestID);
    }
}

// The same course as for the investor's own rates, with the same key but a map of its own. A basic
// rate therefore never overwrites an investor's rate for the same security.
void KplCreditUserData::slot_RspQryTradingFee(CMIRUMkplTradingFeeField *pFee, CMIRUMkplRspInfoField *pRspInfo,
                                              int nRequestID, bool bIsLast)
{
    if (credit::closing())
        return credit::dropAll(pFee, pRspInfo);
    if (pFee) {
        const QString key = Util::GetFeeKey(credit::fieldBytes(pFee->SecurityID).c_str(), pFee->ExchangeID, pFee->SecurityType,
                                            pFee->Direction);
        // One lock guards both fee maps, so a reader that compares the two rates needs to take it
        // only once.
        StoreWriteLock lock(this, StoreLock::Fees);
        credit::keepOrOverwrite(mpCreditTradingFee, key, pFee);
    }
    credit::takeAnswerError(pRspInfo, "slot_RspQryTradingFee", QStringLiteral("查询基础交易费率错误：错误代码:"));
    if (bIsLast) {
        credit::logInfo(QStringLiteral("查询基础交易费率响应完成。"));
        emit signal_RspQryTradingFeeFinished(nRequestID);
    }
}

// ---------------------------------------------------------------- live data

void KplCreditUserData::vslot_timeoutQryLiveData()
{
    // Nothing is asked while the trader side still has to be set up, or while closing. The
    // counters are left alone, so what they gathered waits for the first tick that gets through.
    if (credit::closing() || getIsNeedInitTD())
        return;
    // Two ways of working that exclude each other. Where the store has to query by itself, every
    // tick asks for the real-time figures; otherwise pushes bring them and the tick only passes
    // the news on.
    if (CheckIsNeedAutoReqQry()) {
        reqInquiryInvestorRealTimeCreditInfo();
        // Any number of wishes since the last tick ends in one query: a count of 3 gives a single
        // request and goes back to 0. It is reset before the query is sent, so a wish raised by
        // the query itself is kept for the next tick.
        if (creditInfoRequeryCount > 0) {
            creditInfoRequeryCount = 0;
            reqQryInvestorCreditInfo();
        }
        return;
    }
    // Wishes gathered in this mode are dropped, so they do not set off a late query if the store
    // goes back to querying.
    creditInfoRequeryCount = 0;
    // Pushes are bundled the same way: five since the last tick give one update signal, and a tick
    // without pushes gives none. The views thus refresh at the timer's pace, however fast the
    // pushes come.
    if (rtCreditInfoPushCount > 0) {
        rtCreditInfoPushCount = 0;
        emit signal_updateInvestorRealTimeCreditInfo();
    }
}

} // namespace LOZ_SC_Space
