// Stock-option trader library over the simulated broker.

#include "MiruSPTraderApi.h"

#include "KplSimTraderBase.h"
#include "KplSimValidate.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace MIRUSPAPI {

namespace {

using Spi = CMIRUMkplSPTraderSpi;
using RspInfo = CMIRUMkplSPRspInfoField;

void toSPOrder(const kplsim::SimOrder& so, MIRUKPL::SPOrderBody& b)
{
    const MIRUKPL::OrderBody& o = so.o;
    b = MIRUKPL::SPOrderBody{};
    b.ExchangeID = o.ExchangeID;
    std::memcpy(b.InvestorID, o.InvestorID, sizeof b.InvestorID);
    std::memcpy(b.ShareholderID, o.ShareholderID, sizeof b.ShareholderID);
    std::memcpy(b.SecurityID, o.SecurityID, sizeof b.SecurityID);
    b.Direction = o.Direction;
    b.OffsetFlag = so.offsetFlag;
    b.HedgeFlag = so.hedgeFlag;
    b.OrderPriceType = o.OrderPriceType;
    b.TimeCondition = o.TimeCondition;
    b.VolumeCondition = o.VolumeCondition;
    b.LimitPrice = o.LimitPrice;
    b.VolumeTotalOriginal = o.VolumeTotalOriginal;
    b.FrontID = o.FrontID;
    b.SessionID = o.SessionID;
    b.OrderRef = o.OrderRef;
    std::memcpy(b.OrderSysID, o.OrderSysID, sizeof b.OrderSysID);
    std::memcpy(b.OrderLocalID, o.OrderLocalID, sizeof b.OrderLocalID);
    b.OrderStatus = o.OrderStatus;
    b.OrderSubmitStatus = o.OrderSubmitStatus;
    std::memcpy(b.StatusMsg, o.StatusMsg, sizeof b.StatusMsg);
    b.VolumeTraded = o.VolumeTraded;
    b.VolumeCanceled = o.VolumeCanceled;
    std::memcpy(b.TradingDay, o.TradingDay, sizeof b.TradingDay);
    std::memcpy(b.InsertDate, o.InsertDate, sizeof b.InsertDate);
    std::memcpy(b.InsertTime, o.InsertTime, sizeof b.InsertTime);
    std::memcpy(b.CancelTime, o.CancelTime, sizeof b.CancelTime);
    std::memcpy(b.SInfo, o.SInfo, sizeof b.SInfo);
    b.IInfo = o.IInfo;
    b.RequestID = o.RequestID;
    b.Turnover = o.Turnover;
    b.FrozenCash = o.FrozenCash;
    b.SequenceNo = o.SequenceNo;
}

void toSPTrade(const kplsim::SimTrade& st, MIRUKPL::SPTradeBody& b)
{
    const MIRUKPL::TradeBody& t = st.t;
    b = MIRUKPL::SPTradeBody{};
    b.ExchangeID = t.ExchangeID;
    std::memcpy(b.InvestorID, t.InvestorID, sizeof b.InvestorID);
    std::memcpy(b.ShareholderID, t.ShareholderID, sizeof b.ShareholderID);
    std::memcpy(b.SecurityID, t.SecurityID, sizeof b.SecurityID);
    std::memcpy(b.TradeID, t.TradeID, sizeof b.TradeID);
    b.Direction = t.Direction;
    b.OffsetFlag = st.offsetFlag;
    b.HedgeFlag = st.hedgeFlag;
    std::memcpy(b.OrderSysID, t.OrderSysID, sizeof b.OrderSysID);
    std::memcpy(b.OrderLocalID, t.OrderLocalID, sizeof b.OrderLocalID);
    b.Price = t.Price;
    b.Volume = t.Volume;
    std::memcpy(b.TradeDate, t.TradeDate, sizeof b.TradeDate);
    std::memcpy(b.TradeTime, t.TradeTime, sizeof b.TradeTime);
    b.FrontID = t.FrontID;
    b.SessionID = t.SessionID;
    b.OrderRef = t.OrderRef;
    std::memcpy(b.SInfo, t.SInfo, sizeof b.SInfo);
    b.IInfo = t.IInfo;
    b.SequenceNo = t.SequenceNo;
}

template <class Body>
std::vector<Body> none(const std::string&)
{
    return {};
}

class OptionTraderApi final : public CMIRUMkplSPTraderApi, public kplsim::TraderBase {
public:
    explicit OptionTraderApi(const char* flowPath)
        : kplsim::TraderBase("option", kplsim::AccountKind::Option, flowPath)
    {
        session().onConnected = [this] {
            if (Spi* s = spi())
                s->OnFrontConnected();
        };
        session().onDisconnected = [this](int reason) {
            logout();
            if (Spi* s = spi())
                s->OnFrontDisconnected(reason);
        };
    }

    const char* GetTradingDay() override
    {
        m_day = kplsim::Core::instance().tradingDay();
        return m_day.c_str();
    }
    // Nothing reaches the Spi once Release is called; from inside a callback
    // the object goes when that callback has returned.
    void Release() override
    {
        m_spi.store(nullptr);
        release([this] { delete this; });
    }
    void Init() override { session().start(); }
    int Join() override { return 0; }
    void RegisterSpi(Spi* pSpi) override { m_spi.store(pSpi); }
    void RegisterFront(const char* a) override
    {
        session().setFront(a ? std::string(a, strnlen(a, 199)) : "");
    }
    void SetPrivateFlowMode(int nMode) override { setPrivateMode(nMode); }
    void SetPublicFlowMode(int) override {}

    int ReqGetConnectionInfo(int nRequestID) override
    {
        if (int r = session().admit("ReqGetConnectionInfo", nRequestID))
            return r;
        session().post([this, nRequestID] {
            CMIRUMkplSPConnectionInfoField c{};
            kplsim::put(c.InnerIPAddress, "127.0.0.1");
            kplsim::put(c.OuterIPAddress, "127.0.0.1");
            kplsim::put(c.MacAddress, "00-00-00-00-00-00");
            RspInfo ok{};
            setOk(ok);
            if (Spi* s = spi())
                s->OnRspGetConnectionInfo(&c, &ok, nRequestID);
        });
        return 0;
    }

    int ReqUserLogin(CMIRUMkplSPReqUserLoginField* p, int nRequestID) override
    {
        if (!p || !kplsim::valid(*p))
            return session().admit("ReqUserLogin", nRequestID, kplsim::kRetBadRecord, kplsim::badRecordText());
        if (int r = session().admit("ReqUserLogin", nRequestID))
            return r;
        const std::string user = kplsim::text(p->LogInAccount);
        const std::string password = kplsim::text(p->Password);
        session().post([this, user, password, nRequestID] {
            CMIRUMkplSPRspUserLoginField rsp{};
            RspInfo err{};
            const kplsim::CheckResult c = login(user, password, &rsp);
            Spi* s = spi();
            if (c.errorId) {
                err.ErrorID = c.errorId;
                kplsim::put(err.ErrorMsg, c.errorMsg);
                if (s)
                    s->OnRspUserLogin(nullptr, &err, nRequestID, true);
                return;
            }
            // A login that had to set part of the day aside says so in its answer.
            if (c.errorMsg.empty())
                setOk(err);
            else
                kplsim::put(err.ErrorMsg, c.errorMsg);
            if (s)
                s->OnRspUserLogin(&rsp, &err, nRequestID, true);
            replayAfterLogin();
        });
        return 0;
    }

    int ReqUserLogout(CMIRUMkplSPUserLogoutField* p, int nRequestID) override
    {
        if (p && !kplsim::valid(*p))
            return session().admit("ReqUserLogout", nRequestID, kplsim::kRetBadRecord, kplsim::badRecordText());
        if (int r = session().admit("ReqUserLogout", nRequestID))
            return r;
        session().post([this, nRequestID] {
            CMIRUMkplSPUserLogoutField out{};
            kplsim::put(out.LogInAccount, userId());
            RspInfo err{};
            if (loggedIn())
                setOk(err);
            else
                setNotLoggedIn(err);
            logout();
            if (Spi* s = spi())
                s->OnRspUserLogout(&out, &err, nRequestID, true);
        });
        return 0;
    }

    int ReqUserPasswordUpdate(CMIRUMkplSPUserPasswordUpdateField* p, int nRequestID) override
    {
        if (!p || !kplsim::valid(*p))
            return session().admit("ReqUserPasswordUpdate", nRequestID, kplsim::kRetBadRecord, kplsim::badRecordText());
        if (int r = session().admit("ReqUserPasswordUpdate", nRequestID))
            return r;
        const std::string oldPw = kplsim::text(p->OldPassword);
        const std::string newPw = kplsim::text(p->NewPassword);
        session().post([this, oldPw, newPw, nRequestID] {
            CMIRUMkplSPUserPasswordUpdateField echo{};
            kplsim::put(echo.LogInAccount, userId());
            RspInfo err{};
            if (!loggedIn()) {
                setNotLoggedIn(err);
            } else {
                const kplsim::CheckResult c = kplsim::TraderEngine::instance().updatePassword(userId(), oldPw, newPw);
                err.ErrorID = c.errorId;
                kplsim::put(err.ErrorMsg, c.errorMsg);
                if (!c.errorId)
                    setOk(err);
            }
            if (Spi* s = spi())
                s->OnRspUserPasswordUpdate(&echo, &err, nRequestID);
        });
        return 0;
    }

    int ReqOrderInsert(CMIRUMkplSPInputOrderField* p, int nRequestID) override
    {
        if (!p || !kplsim::valid(*p) || !std::isfinite(p->LimitPrice))
            return session().admit("ReqOrderInsert", nRequestID, kplsim::kRetBadRecord, kplsim::badRecordText());
        if (int r = session().admit("ReqOrderInsert", nRequestID))
            return r;
        CMIRUMkplSPInputOrderField in = *p;
        in.RequestID = nRequestID;
        session().post([this, in, nRequestID]() mutable {
            RspInfo err{};
            if (!loggedIn()) {
                setNotLoggedIn(err);
            } else if (!kplsim::text(in.InvestorID).empty() && kplsim::text(in.InvestorID) != investorId()) {
                setError(err, kplsim::kErrUnknownUser, QStringLiteral("投资者代码与登录账户不符"));
            } else if (journalRefusesOrder(err, kplsim::text(in.SecurityID), in.ExchangeID, in.Direction,
                                           in.VolumeTotalOriginal)) {
                // err says why
            } else {
                kplsim::OrderRequest req;
                req.kind = kplsim::AccountKind::Option;
                req.investorId = investorId();
                req.shareholderId = kplsim::text(in.ShareholderID);
                req.securityId = kplsim::text(in.SecurityID);
                req.exchange = in.ExchangeID;
                req.direction = in.Direction;
                req.offsetFlag = in.OffsetFlag;
                req.hedgeFlag = in.HedgeFlag;
                req.priceType = in.OrderPriceType;
                req.timeCondition = in.TimeCondition;
                req.volumeCondition = in.VolumeCondition;
                req.limitPrice = in.LimitPrice;
                req.volume = in.VolumeTotalOriginal;
                req.frontId = frontId();
                req.sessionId = sessionId();
                req.orderRef = in.OrderRef;
                req.requestId = nRequestID;
                req.sinfo = kplsim::text(in.SInfo);
                req.iinfo = in.IInfo;
                kplsim::SimOrder accepted;
                const kplsim::CheckResult c = kplsim::TraderEngine::instance().insertOrder(req, &accepted);
                journalPending();
                err.ErrorID = c.errorId;
                kplsim::put(err.ErrorMsg, c.errorMsg);
                // A refused order has its number too: the day keeps it.
                if (accepted.o.OrderSysID[0])
                    std::memcpy(in.OrderSysID, accepted.o.OrderSysID, sizeof in.OrderSysID);
                if (!c.errorId)
                    setOk(err);
            }
            Spi* s = spi();
            if (!s)
                return;
            s->OnRspOrderInsert(&in, &err, nRequestID);
            // Asked again: the first callback may have released the library.
            if (err.ErrorID != 0 && (s = spi()))
                s->OnErrRtnOrderInsert(&in, &err, nRequestID);
        });
        return 0;
    }

    int ReqOrderAction(CMIRUMkplSPInputOrderActionField* p, int nRequestID) override
    {
        if (!p || !kplsim::valid(*p))
            return session().admit("ReqOrderAction", nRequestID, kplsim::kRetBadRecord, kplsim::badRecordText());
        if (int r = session().admit("ReqOrderAction", nRequestID))
            return r;
        CMIRUMkplSPInputOrderActionField in = *p;
        session().post([this, in, nRequestID]() mutable {
            RspInfo err{};
            if (!loggedIn()) {
                setNotLoggedIn(err);
            } else {
                kplsim::CancelRequest req;
                req.investorId = investorId();
                req.exchange = in.ExchangeID;
                req.frontId = in.FrontID;
                req.sessionId = in.SessionID;
                req.orderRef = in.OrderRef;
                if (in.OrderRef == 0)
                    req.orderSysId = kplsim::text(in.OrderSysID);
                const kplsim::CheckResult c = kplsim::TraderEngine::instance().cancelOrder(req);
                err.ErrorID = c.errorId;
                kplsim::put(err.ErrorMsg, c.errorMsg);
            }
            if (err.ErrorID == 0)
                return;
            if (Spi* s = spi())
                s->OnRspOrderAction(&in, &err, nRequestID);
        });
        return 0;
    }

    int ReqExerciseInsert(CMIRUMkplSPInputExerciseField* p, int nRequestID) override
    {
        return refuseBusiness("ReqExerciseInsert", p, nRequestID, &Spi::OnRspExerciseInsert);
    }
    int ReqExerciseAction(CMIRUMkplSPInputExerciseActionField* p, int nRequestID) override
    {
        return refuseBusiness("ReqExerciseAction", p, nRequestID, &Spi::OnRspExerciseAction);
    }
    int ReqLockInsert(CMIRUMkplSPInputLockField* p, int nRequestID) override
    {
        return refuseBusiness("ReqLockInsert", p, nRequestID, &Spi::OnRspLockInsert);
    }
    int ReqCombOrderInsert(CMIRUMkplSPInputCombOrderField* p, int nRequestID) override
    {
        return refuseBusiness("ReqCombOrderInsert", p, nRequestID, &Spi::OnRspCombOrderInsert);
    }
    int ReqCombOrderAction(CMIRUMkplSPInputCombOrderActionField* p, int nRequestID) override
    {
        return refuseBusiness("ReqCombOrderAction", p, nRequestID, &Spi::OnRspCombOrderAction);
    }
    int ReqCombExerciseInsert(CMIRUMkplSPInputCombExerciseField* p, int nRequestID) override
    {
        return refuseBusiness("ReqCombExerciseInsert", p, nRequestID, &Spi::OnRspCombExerciseInsert);
    }
    int ReqCombExerciseAction(CMIRUMkplSPInputCombExerciseActionField* p, int nRequestID) override
    {
        return refuseBusiness("ReqCombExerciseAction", p, nRequestID, &Spi::OnRspCombExerciseAction);
    }
    int ReqInquirySplitCombMarginDifference(CMIRUMkplSPInquirySplitCombMarginDifferenceField* p,
                                            int nRequestID) override
    {
        if (int r = session().admit("ReqInquirySplitCombMarginDifference", nRequestID))
            return r;
        CMIRUMkplSPRspInquirySplitCombMarginDifferenceField out{};
        if (p) {
            out.ExchangeID = p->ExchangeID;
            std::memcpy(out.InvestorID, p->InvestorID, sizeof out.InvestorID - 1);
            std::memcpy(out.CombPositionID, p->CombPositionID, sizeof out.CombPositionID - 1);
        }
        session().post([this, out, nRequestID]() mutable {
            RspInfo err{};
            setError(err, kplsim::kErrDirection, QStringLiteral("没有该组合持仓"));
            if (Spi* s = spi())
                s->OnRspInquirySplitCombMarginDifference(nullptr, &err, nRequestID);
        });
        return 0;
    }

    int ReqTransferFund(CMIRUMkplSPInputTransferFundField* p, int nRequestID) override
    {
        if (!p || !kplsim::valid(*p) || !std::isfinite(p->Amount))
            return session().admit("ReqTransferFund", nRequestID, kplsim::kRetBadRecord, kplsim::badRecordText());
        if (int r = session().admit("ReqTransferFund", nRequestID))
            return r;
        CMIRUMkplSPInputTransferFundField in = *p;
        session().post([this, in, nRequestID]() mutable {
            RspInfo err{};
            CMIRUMkplSPTransferFundField rtn{};
            if (!loggedIn()) {
                setNotLoggedIn(err);
            } else if (journalRefusesMove(err)) {
                // err says why
            } else {
                kplsim::TransferRequest req{investorId(), in.TransferDirection, in.Amount, std::string(), std::string(),
                                            std::string()};
                const kplsim::CheckResult c = kplsim::TraderEngine::instance().transferFund(req, &rtn);
                journalPending();
                err.ErrorID = c.errorId;
                kplsim::put(err.ErrorMsg, c.errorMsg);
                if (!c.errorId)
                    setOk(err);
            }
            std::memset(in.AccountPassword, 0, sizeof in.AccountPassword);
            std::memset(in.BankPassword, 0, sizeof in.BankPassword);
            Spi* s = spi();
            if (!s)
                return;
            s->OnRspTransferFund(&in, &err, nRequestID);
            if (err.ErrorID == 0 && (s = spi()))
                s->OnRtnTransferFund(&rtn);
        });
        return 0;
    }

    int ReqInquiryJZFund(CMIRUMkplSPInquiryJZFundField* p, int nRequestID) override
    {
        if (p && !kplsim::valid(*p))
            return session().admit("ReqInquiryJZFund", nRequestID, kplsim::kRetBadRecord, kplsim::badRecordText());
        if (int r = session().admit("ReqInquiryJZFund", nRequestID))
            return r;
        session().post([this, nRequestID] {
            CMIRUMkplSPRspInquiryJZFundField out{};
            RspInfo err{};
            MIRUKPL::TradingAccountBody ta{};
            const bool ok = loggedIn() && kplsim::TraderEngine::instance().tradingAccount(investorId(), &ta);
            if (ok) {
                std::memcpy(out.AccountID, ta.AccountID, sizeof out.AccountID);
                out.UsefulMoney = ta.UsefulMoney;
                out.FetchLimit = ta.FetchLimit;
                setOk(err);
            } else {
                setNotLoggedIn(err);
            }
            if (Spi* s = spi())
                s->OnRspInquiryJZFund(ok ? &out : nullptr, &err, nRequestID);
        });
        return 0;
    }

    int ReqInquiryBankAccountFund(CMIRUMkplSPInquiryBankAccountFundField* p, int nRequestID) override
    {
        if (!p || !kplsim::valid(*p))
            return session().admit("ReqInquiryBankAccountFund", nRequestID, kplsim::kRetBadRecord, kplsim::badRecordText());
        if (int r = session().admit("ReqInquiryBankAccountFund", nRequestID))
            return r;
        session().post([this, nRequestID] {
            CMIRUMkplSPRspInquiryBankAccountFundField out{};
            RspInfo err{};
            const bool ok = loggedIn();
            if (ok) {
                out.CurrencyID = '1';
                out.Balance = 1000000.0;
                setOk(err);
            } else {
                setNotLoggedIn(err);
            }
            if (Spi* s = spi())
                s->OnRspInquiryBankAccountFund(ok ? &out : nullptr, &err, nRequestID);
        });
        return 0;
    }

    int ReqInquiryStockPosition(CMIRUMkplSPInquiryStockPositionField* p, int nRequestID) override
    {
        if (p && !kplsim::valid(*p))
            return session().admit("ReqInquiryStockPosition", nRequestID, kplsim::kRetBadRecord, kplsim::badRecordText());
        if (int r = session().admit("ReqInquiryStockPosition", nRequestID))
            return r;
        session().post([this, nRequestID] {
            RspInfo err{};
            std::vector<MIRUKPL::RspInquiryStockPositionBody> rows;
            if (!loggedIn()) {
                setNotLoggedIn(err);
            } else {
                setOk(err);
                // The underlying the account holds as cover.
                rows = kplsim::TraderEngine::instance().coverPositions(investorId());
            }
            Spi* s = spi();
            if (rows.empty()) {
                if (s)
                    s->OnRspInquiryStockPosition(nullptr, &err, nRequestID);
                return;
            }
            CMIRUMkplSPRspInquiryStockPositionField rec;
            for (size_t i = 0; i < rows.size(); ++i) {
                static_cast<MIRUKPL::RspInquiryStockPositionBody&>(rec) = rows[i];
                if (!(s = spi()))
                    return;   // released by an earlier row's callback
                s->OnRspInquiryStockPosition(&rec, &err, nRequestID);
            }
        });
        return 0;
    }

    int ReqQrySecurity(CMIRUMkplSPQrySecurityField* p, int nRequestID) override
    {
        const char ex = p ? p->ExchangeID : 0;
        return query<CMIRUMkplSPSecurityField>("ReqQrySecurity", p, nRequestID,
            [ex](const std::string&) { return kplsim::TraderEngine::instance().optionContracts(ex); },
            &Spi::OnRspQrySecurity);
    }
    int ReqQryShareholderAccount(CMIRUMkplSPQryShareholderAccountField* p, int nRequestID) override
    {
        return query<CMIRUMkplSPShareholderAccountField>("ReqQryShareholderAccount", p, nRequestID,
            [](const std::string& inv) { return kplsim::TraderEngine::instance().shareholders(inv); },
            &Spi::OnRspQryShareholderAccount);
    }
    int ReqQryTradingAccount(CMIRUMkplSPQryTradingAccountField* p, int nRequestID) override
    {
        return query<CMIRUMkplSPTradingAccountField>("ReqQryTradingAccount", p, nRequestID,
            [](const std::string& inv) {
                std::vector<MIRUKPL::SPTradingAccountBody> v(1);
                if (!kplsim::TraderEngine::instance().optionTradingAccount(inv, &v[0]))
                    v.clear();
                return v;
            },
            &Spi::OnRspQryTradingAccount);
    }
    int ReqQryOrder(CMIRUMkplSPQryOrderField* p, int nRequestID) override
    {
        return query<CMIRUMkplSPOrderField>("ReqQryOrder", p, nRequestID,
            [](const std::string& inv) {
                std::vector<MIRUKPL::SPOrderBody> v;
                for (const auto& so : kplsim::TraderEngine::instance().simOrders(inv)) {
                    v.emplace_back();
                    toSPOrder(so, v.back());
                }
                return v;
            },
            &Spi::OnRspQryOrder);
    }
    int ReqQryTrade(CMIRUMkplSPQryTradeField* p, int nRequestID) override
    {
        return query<CMIRUMkplSPTradeField>("ReqQryTrade", p, nRequestID,
            [](const std::string& inv) {
                std::vector<MIRUKPL::SPTradeBody> v;
                for (const auto& t : kplsim::TraderEngine::instance().trades(inv)) {
                    v.emplace_back();
                    toSPTrade(t, v.back());
                }
                return v;
            },
            &Spi::OnRspQryTrade);
    }
    int ReqQryPosition(CMIRUMkplSPQryPositionField* p, int nRequestID) override
    {
        return query<CMIRUMkplSPPositionField>("ReqQryPosition", p, nRequestID,
            [](const std::string& inv) { return kplsim::TraderEngine::instance().optionPositions(inv); },
            &Spi::OnRspQryPosition);
    }
    int ReqQryTradingFee(CMIRUMkplSPQryTradingFeeField* p, int nRequestID) override
    {
        return query<CMIRUMkplSPTradingFeeField>("ReqQryTradingFee", p, nRequestID,
            [](const std::string&) { return kplsim::TraderEngine::instance().tradingFees(); },
            &Spi::OnRspQryTradingFee);
    }
    int ReqQryInvestorTradingFee(CMIRUMkplSPQryInvestorTradingFeeField* p, int nRequestID) override
    {
        return query<CMIRUMkplSPInvestorTradingFeeField>("ReqQryInvestorTradingFee", p, nRequestID,
            [](const std::string& inv) { return kplsim::TraderEngine::instance().investorFees(inv); },
            &Spi::OnRspQryInvestorTradingFee);
    }
    int ReqQryOrderFundDetail(CMIRUMkplSPQryOrderFundDetailField* p, int nRequestID) override
    {
        return query<CMIRUMkplSPOrderFundDetailField>("ReqQryOrderFundDetail", p, nRequestID,
            [](const std::string& inv) {
                std::vector<MIRUKPL::SPOrderFundDetailBody> v;
                for (const auto& so : kplsim::TraderEngine::instance().simOrders(inv)) {
                    MIRUKPL::SPOrderFundDetailBody b{};
                    kplsim::put(b.AccountID, inv);
                    b.Commission = so.frozenFee;
                    b.OrderInitFrozenAmount = so.o.FrozenCash;
                    b.TotalFrozenFee = so.o.FrozenCommission;
                    std::memcpy(b.OrderSysID, so.o.OrderSysID, sizeof b.OrderSysID);
                    v.push_back(b);
                }
                return v;
            },
            &Spi::OnRspQryOrderFundDetail);
    }
    int ReqQryFundTransferDetail(CMIRUMkplSPQryFundTransferDetailField* p, int nRequestID) override
    {
        return query<CMIRUMkplSPFundTransferDetailField>("ReqQryFundTransferDetail", p, nRequestID,
            [](const std::string& inv) { return kplsim::TraderEngine::instance().transfers(inv); },
            &Spi::OnRspQryFundTransferDetail);
    }
    int ReqQryLock(CMIRUMkplSPQryLockField* p, int nRequestID) override
    {
        return query<CMIRUMkplSPLockField>("ReqQryLock", p, nRequestID, none<MIRUKPL::SPLockBody>, &Spi::OnRspQryLock);
    }
    int ReqQryExercise(CMIRUMkplSPQryExerciseField* p, int nRequestID) override
    {
        return query<CMIRUMkplSPExerciseField>("ReqQryExercise", p, nRequestID, none<MIRUKPL::SPExerciseBody>,
                                               &Spi::OnRspQryExercise);
    }
    int ReqQryLockPosition(CMIRUMkplSPQryLockPositionField* p, int nRequestID) override
    {
        return query<CMIRUMkplSPLockPositionField>("ReqQryLockPosition", p, nRequestID,
            [](const std::string& inv) { return kplsim::TraderEngine::instance().lockPositions(inv); },
            &Spi::OnRspQryLockPosition);
    }
    int ReqQryInvestorLimitPosition(CMIRUMkplSPQryInvestorLimitPositionField* p, int nRequestID) override
    {
        return query<CMIRUMkplSPInvestorLimitPositionField>("ReqQryInvestorLimitPosition", p, nRequestID,
            [](const std::string& inv) {
                MIRUKPL::SPInvestorLimitPositionBody b{};
                kplsim::put(b.InvestorID, inv);
                b.ExchangeID = '1';
                kplsim::put(b.UnderlyingSecurityID, "510050");
                b.TotalPositionLimit = 5000;
                b.LongPositionLimit = 3000;
                b.TodayBuyOpenLimit = 2000;
                for (const auto& p : kplsim::TraderEngine::instance().optionPositions(inv)) {
                    b.TotalPosition += p.CurrentPosition;
                    if (p.PosiDirection == '2')
                        b.LongPosition += p.CurrentPosition;
                    b.TodayBuyOpen += p.TodayPos;
                }
                return std::vector<MIRUKPL::SPInvestorLimitPositionBody>{b};
            },
            &Spi::OnRspQryInvestorLimitPosition);
    }
    int ReqQryInvestorLimitAmount(CMIRUMkplSPQryInvestorLimitAmountField* p, int nRequestID) override
    {
        return query<CMIRUMkplSPInvestorLimitAmountField>("ReqQryInvestorLimitAmount", p, nRequestID,
            [](const std::string& inv) {
                MIRUKPL::SPInvestorLimitAmountBody b{};
                kplsim::put(b.InvestorID, inv);
                b.LongAmountLimit = 1000000;
                return std::vector<MIRUKPL::SPInvestorLimitAmountBody>{b};
            },
            &Spi::OnRspQryInvestorLimitAmount);
    }
    int ReqQryCombOrder(CMIRUMkplSPQryCombOrderField* p, int nRequestID) override
    {
        return query<CMIRUMkplSPCombOrderField>("ReqQryCombOrder", p, nRequestID, none<MIRUKPL::SPCombOrderBody>,
                                                &Spi::OnRspQryCombOrder);
    }
    int ReqQryCombPosition(CMIRUMkplSPQryCombPositionField* p, int nRequestID) override
    {
        return query<CMIRUMkplSPCombPositionField>("ReqQryCombPosition", p, nRequestID,
                                                   none<MIRUKPL::SPCombPositionBody>, &Spi::OnRspQryCombPosition);
    }
    int ReqQryCombPosDetail(CMIRUMkplSPQryCombPosDetailField* p, int nRequestID) override
    {
        return query<CMIRUMkplSPCombPosDetailField>("ReqQryCombPosDetail", p, nRequestID,
                                                    none<MIRUKPL::SPCombPosDetailBody>, &Spi::OnRspQryCombPosDetail);
    }
    int ReqQryCombSecurity(CMIRUMkplSPQryCombSecurityField* p, int nRequestID) override
    {
        return query<CMIRUMkplSPCombSecurityField>("ReqQryCombSecurity", p, nRequestID,
                                                   none<MIRUKPL::SPCombSecurityBody>, &Spi::OnRspQryCombSecurity);
    }
    int ReqQryCombExercise(CMIRUMkplSPQryCombExerciseField* p, int nRequestID) override
    {
        return query<CMIRUMkplSPCombExerciseField>("ReqQryCombExercise", p, nRequestID,
                                                   none<MIRUKPL::SPCombExerciseBody>, &Spi::OnRspQryCombExercise);
    }

private:
    Spi* spi() const { return m_spi.load(); }

    template <class Rec, class QryRec, class Getter>
    int query(const char* name, QryRec* p, int nRequestID, Getter get,
              void (Spi::*cb)(Rec*, RspInfo*, int, bool))
    {
        if (p && !kplsim::valid(*p))
            return session().admit(name, nRequestID, kplsim::kRetBadRecord, kplsim::badRecordText());
        if (int r = session().admit(name, nRequestID))
            return r;
        session().post([this, get, cb, nRequestID] {
            Spi* s = spi();
            if (!s)
                return;
            if (!loggedIn()) {
                RspInfo err{};
                setNotLoggedIn(err);
                (s->*cb)(nullptr, &err, nRequestID, true);
                return;
            }
            const auto rows = get(investorId());
            if (rows.empty()) {
                (s->*cb)(nullptr, nullptr, nRequestID, true);
                return;
            }
            using RowBody = typename std::decay<decltype(rows[0])>::type;
            Rec rec;
            for (size_t i = 0; i < rows.size(); ++i) {
                static_cast<RowBody&>(rec) = rows[i];
                if (!(s = spi()))
                    return;   // released by an earlier row's callback
                (s->*cb)(&rec, nullptr, nRequestID, i + 1 == rows.size());
            }
        });
        return 0;
    }

    // Exercise, lock and combination business are not offered by the
    // simulated counter: answered with an error, nothing changes.
    template <class Rec>
    int refuseBusiness(const char* name, Rec* p, int nRequestID, void (Spi::*cb)(Rec*, RspInfo*, int))
    {
        if (int r = session().admit(name, nRequestID))
            return r;
        Rec echo{};
        if (p)
            echo = *p;
        session().post([this, echo, cb, nRequestID]() mutable {
            RspInfo err{};
            if (!loggedIn())
                setNotLoggedIn(err);
            else
                setError(err, kplsim::kErrDirection, QStringLiteral("模拟柜台暂不支持该业务"));
            if (Spi* s = spi())
                (s->*cb)(&echo, &err, nRequestID);
        });
        return 0;
    }

    void deliverEvent(const kplsim::FlowEvent& ev) override
    {
        Spi* s = spi();
        if (!s)
            return;
        if (ev.isTrade) {
            CMIRUMkplSPTradeField t;
            toSPTrade(ev.trade, t);
            s->OnRtnTrade(&t);
        } else {
            CMIRUMkplSPOrderField o;
            toSPOrder(ev.order, o);
            s->OnRtnOrder(&o);
        }
    }

    std::atomic<Spi*> m_spi{nullptr};
    std::string m_day;
};

} // namespace

CMIRUMkplSPTraderApi* CMIRUMkplSPTraderApi::CreateMkplSPTraderApi(const char* pszFlowPath, bool, char, const char*)
{
    return new OptionTraderApi(pszFlowPath);
}

const char* CMIRUMkplSPTraderApi::GetApiVersion()
{
    return "MkplSPTraderApi_sim_v1.0.0";
}

} // namespace MIRUSPAPI
