// Credit (margin) trader library over the simulated broker.

#include "MiruCreditTraderApi.h"

#include "KplSimReference.h"
#include "KplSimTraderBase.h"
#include "KplSimValidate.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace MIRUCREDITAPI {

#include "StockLikeTrader.inc"

namespace {

// Turns an engine lookup that reports success by its return value into the list form the queries
// answer with: one record on success, an empty list on failure. Callers fill b in the first
// argument and pass b itself as the second. That works in any evaluation order because b binds by
// reference and is copied inside the body, after the lookup has finished. Taking b by value could
// copy it before it is filled.
template <class Body>
std::vector<Body> one(bool ok, const Body& b)
{
    return ok ? std::vector<Body>{b} : std::vector<Body>{};
}

// Adds the margin-account requests to the shared trader base and holds no fields of its own;
// session, login state and callback object come from the base. Queries pass query a callable that
// produces the records for an investor and the callback member that delivers them. The two
// transfer requests instead follow their own sequence of admit, copy, post and answer.
class CreditTraderApi final : public TraderApiBase {
public:
    // The account kind given here is what makes the shared base act for the credit account; the
    // flow path is passed on unchanged.
    explicit CreditTraderApi(const char* flowPath)
        : TraderApiBase("credit", kplsim::AccountKind::Credit, flowPath)
    {
    }

    // The callable ignores the investor and yields an empty list, so an answered query carries no
    // condition orders.
    int ReqQryConditionOrder(CMIRUMkplQryConditionOrderField* p, int nRequestID) override
    {
        return query<CMIRUMkplConditionOrderField>("ReqQryConditionOrder", p, nRequestID,
            [](const std::string&) { return std::vector<MIRUKPL::ConditionOrderBody>(); },
            &CMIRUMkplTraderSpi::OnRspQryConditionOrder);
    }
    // Asks for positions of the ordinary account from within the credit library, narrowed by an
    // optional security and an optional exchange.
    int ReqInquiryStockPosition(CMIRUMkplInquiryStockPositionField* p, int nRequestID) override
    {
        // The security id is read only from a record that passes the check. For a null or invalid
        // record the filter stays empty, and query still receives p itself.
        const std::string id = p && kplsim::valid(*p) ? kplsim::text(p->SecurityID) : std::string();
        const char ex = p ? p->ExchangeID : 0;
        // Both filters are captured by value, so the callable does not depend on the caller's
        // record or on these locals when it runs.
        return query<CMIRUMkplRspInquiryStockPositionField>("ReqInquiryStockPosition", p, nRequestID,
            [id, ex](const std::string& inv) {
                // The ordinary account beside the credit one.
                std::vector<MIRUKPL::RspInquiryStockPositionBody> v;
                // Each filter lets a position through when it is unset or equal. With id empty and
                // ex '1', every position on exchange '1' passes; with both unset, all of them do.
                // An exchange code of 0 counts as unset.
                for (const auto& pos : kplsim::TraderEngine::instance().ordinaryPositions(inv))
                    if ((id.empty() || kplsim::text(pos.SecurityID) == id) && (!ex || pos.ExchangeID == ex))
                        v.push_back(pos);
                return v;
            },
            &CMIRUMkplTraderSpi::OnRspInquiryStockPosition);
    }
    // Checks the request on the calling thread, then posts a copy to the session, where the engine
    // carries out the transfer. The answer callback comes first, and the transfer record follows
    // it on success.
    int ReqCreditTransfer(CMIRUMkplInputCreditTransferField* p, int nRequestID) override
    {
        // A null or malformed record is also reported through admit, here with the code and text
        // of the refusal, and the caller gets whatever admit returns.
        if (!p || !kplsim::valid(*p))
            return session().admit("ReqCreditTransfer", nRequestID, kplsim::kRetBadRecord, kplsim::badRecordText());
        // Any non-zero result from admit ends the request before work is posted, so no callback
        // comes from this method.
        if (int r = session().admit("ReqCreditTransfer", nRequestID))
            return r;
        // Copied because the posted work can run after the caller's record has gone. The lambda is
        // mutable since the callback takes a non-const pointer to this copy.
        CMIRUMkplInputCreditTransferField in = *p;
        session().post([this, in, nRequestID]() mutable {
            CMIRUMkplRspInfoField err{};
            CMIRUMkplCreditTransferField rtn{};
            if (!loggedIn()) {
                setNotLoggedIn(err);
            } else if (journalRefusesMove(err)) {
                // err says why
            } else {
                // The engine receives rtn to fill in. It is pushed to the client further down only
                // when the error id is zero.
                const kplsim::CheckResult c = kplsim::TraderEngine::instance().creditTransfer(
                    investorId(), kplsim::text(in.SecurityID), in.ExchangeID, kplsim::text(in.ShareholderID),
                    in.TransferDirection, in.Volume, frontId(), sessionId(), in.OrderRef, &rtn,
                    kplsim::text(in.OrderRefText));
                // Runs after the engine call whether the transfer was accepted or refused, and
                // before the client hears of the result.
                journalPending();
                err.ErrorID = c.errorId;
                kplsim::put(err.ErrorMsg, c.errorMsg);
                // Comes after the engine's message is copied, so on success the result of setOk is
                // what the client sees.
                if (!c.errorId)
                    setOk(err);
            }
            // The callback object is looked up when the work runs, not when the request was made.
            // With none registered, the transfer stands but nobody is told.
            CMIRUMkplTraderSpi* s = spi();
            if (!s)
                return;
            s->OnRspCreditTransfer(&in, &err, nRequestID);
            // Looked up again because the client may have replaced or removed its callback object
            // during the answer above.
            if (err.ErrorID == 0 && (s = spi()))
                s->OnRtnCreditTransfer(&rtn);
        });
        // Zero means the request was taken on. Login, journal and engine errors arrive in the
        // answer callback instead.
        return 0;
    }
    // Passes the same checks as a transfer but does not call the engine: a logged-in client gets
    // the order-finished error, others the not-logged-in one.
    int ReqCancelCreditTransfer(CMIRUMkplInputCancelCreditTransferField* p, int nRequestID) override
    {
        if (!p || !kplsim::valid(*p))
            return session().admit("ReqCancelCreditTransfer", nRequestID, kplsim::kRetBadRecord, kplsim::badRecordText());
        if (int r = session().admit("ReqCancelCreditTransfer", nRequestID))
            return r;
        // The answer hands this copy back to the client, so it has to outlive the caller's record.
        CMIRUMkplInputCancelCreditTransferField in = *p;
        session().post([this, in, nRequestID]() mutable {
            CMIRUMkplRspInfoField err{};
            if (!loggedIn())
                setNotLoggedIn(err);
            else   // transfers complete at once in the simulated counter
                setError(err, kplsim::kErrOrderFinished, QStringLiteral("该笔划转已完成，无法撤销"));
            if (CMIRUMkplTraderSpi* s = spi())
                s->OnRspCancelCreditTransfer(&in, &err, nRequestID);
        });
        return 0;
    }
    int ReqQryInvestor(CMIRUMkplQryInvestorField* p, int nRequestID) override
    {
        return query<CMIRUMkplInvestorField>("ReqQryInvestor", p, nRequestID,
            [](const std::string& inv) {
                // Value-initialised, so fields the engine leaves untouched read as zero or empty
                // text.
                MIRUKPL::InvestorBody b{};
                return one(kplsim::TraderEngine::instance().investor(inv, &b), b);
            },
            &CMIRUMkplTraderSpi::OnRspQryInvestor);
    }
    int ReqQryCreditTransfer(CMIRUMkplQryCreditTransferField* p, int nRequestID) override
    {
        return query<CMIRUMkplCreditTransferField>("ReqQryCreditTransfer", p, nRequestID,
            [](const std::string& inv) { return kplsim::TraderEngine::instance().creditTransfers(inv); },
            &CMIRUMkplTraderSpi::OnRspQryCreditTransfer);
    }
    // At most one record results; when the engine reports failure the list is empty.
    int ReqQryInvestorCreditInfo(CMIRUMkplQryInvestorCreditInfoField* p, int nRequestID) override
    {
        return query<CMIRUMkplInvestorCreditInfoField>("ReqQryInvestorCreditInfo", p, nRequestID,
            [](const std::string& inv) {
                MIRUKPL::InvestorCreditInfoBody b{};
                return one(kplsim::TraderEngine::instance().creditInfo(inv, &b), b);
            },
            &CMIRUMkplTraderSpi::OnRspQryInvestorCreditInfo);
    }
    int ReqQryInvestorCreditInterestRate(CMIRUMkplQryInvestorCreditInterestRateField* p, int nRequestID) override
    {
        return query<CMIRUMkplInvestorCreditInterestRateField>("ReqQryInvestorCreditInterestRate", p, nRequestID,
            [](const std::string& inv) {
                MIRUKPL::InvestorCreditInterestRateBody b{};
                return one(kplsim::TraderEngine::instance().creditInterestRate(inv, &b), b);
            },
            &CMIRUMkplTraderSpi::OnRspQryInvestorCreditInterestRate);
    }
    int ReqQryCreditDebt(CMIRUMkplQryCreditDebtField* p, int nRequestID) override
    {
        return query<CMIRUMkplCreditDebtField>("ReqQryCreditDebt", p, nRequestID,
            [](const std::string& inv) { return kplsim::TraderEngine::instance().creditDebts(inv); },
            &CMIRUMkplTraderSpi::OnRspQryCreditDebt);
    }
    // The engine's list goes to the client unfiltered: the callable sees the investor, not the
    // fields of the request.
    int ReqQryCreditFundQuota(CMIRUMkplQryCreditFundQuotaField* p, int nRequestID) override
    {
        return query<CMIRUMkplCreditFundQuotaField>("ReqQryCreditFundQuota", p, nRequestID,
            [](const std::string& inv) { return kplsim::TraderEngine::instance().creditFundQuotas(inv); },
            &CMIRUMkplTraderSpi::OnRspQryCreditFundQuota);
    }
    int ReqQryCreditPositionQuota(CMIRUMkplQryCreditPositionQuotaField* p, int nRequestID) override
    {
        return query<CMIRUMkplCreditPositionQuotaField>("ReqQryCreditPositionQuota", p, nRequestID,
            [](const std::string& inv) { return kplsim::TraderEngine::instance().creditPositionQuotas(inv); },
            &CMIRUMkplTraderSpi::OnRspQryCreditPositionQuota);
    }
    // The broker's securities are the same for each investor, so the investor argument is left
    // unnamed.
    int ReqQryBrokerCreditSecurity(CMIRUMkplQryBrokerCreditSecurityField* p, int nRequestID) override
    {
        return query<CMIRUMkplBrokerCreditSecurityField>("ReqQryBrokerCreditSecurity", p, nRequestID,
            [](const std::string&) { return kplsim::TraderEngine::instance().brokerCreditSecurities(); },
            &CMIRUMkplTraderSpi::OnRspQryBrokerCreditSecurity);
    }
    // The answer callback carries Qry in its name although the request is an Inquiry; the pairing
    // is made by the member pointer passed to query.
    int ReqInquiryInvestorRealTimeCreditInfo(CMIRUMkplInquiryInvestorRealTimeCreditInfoField* p,
                                             int nRequestID) override
    {
        return query<CMIRUMkplInvestorRealTimeCreditInfoField>("ReqInquiryInvestorRealTimeCreditInfo", p, nRequestID,
            [](const std::string& inv) {
                MIRUKPL::InvestorRealTimeCreditInfoBody b{};
                return one(kplsim::TraderEngine::instance().realTimeCreditInfo(inv, &b), b);
            },
            &CMIRUMkplTraderSpi::OnRspQryInvestorRealTimeCreditInfo);
    }
    // Like the condition orders, this yields an empty list for any investor.
    int ReqQryDebtExtend(CMIRUMkplQryDebtExtendField* p, int nRequestID) override
    {
        return query<CMIRUMkplDebtExtendField>("ReqQryDebtExtend", p, nRequestID,
            [](const std::string&) { return std::vector<MIRUKPL::DebtExtendBody>(); },
            &CMIRUMkplTraderSpi::OnRspQryDebtExtend);
    }
};

} // namespace

// Of the four arguments, the flow path alone has an effect; the other three are unnamed and
// ignored.
CMIRUMkplTraderApi* CMIRUMkplTraderApi::CreateMkplTraderApi(const char* pszFlowPath, bool, char, const char*)
{
    return new CreditTraderApi(pszFlowPath);
}

const char* CMIRUMkplTraderApi::GetApiVersion()
{
    return "MkplCreditTraderApi_sim_v1.0.0";
}

} // namespace MIRUCREDITAPI
