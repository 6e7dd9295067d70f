// Stock trader library over the simulated broker.

#include "MiruStockTraderApi.h"

#include "KplSimReference.h"
#include "KplSimTraderBase.h"
#include "KplSimValidate.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace MIRUSTOCKAPI {

#include "StockLikeTrader.inc"

namespace {

class StockTraderApi final : public TraderApiBase {
public:
    explicit StockTraderApi(const char* flowPath)
        : TraderApiBase("stock", kplsim::AccountKind::Stock, flowPath)
    {
    }

    int ReqQryConditionOrder(CMIRUMkplQryConditionOrderField* p, int nRequestID) override
    {
        return query<CMIRUMkplConditionOrderField>("ReqQryConditionOrder", p, nRequestID,
            [](const std::string&) { return std::vector<MIRUKPL::ConditionOrderBody>(); },
            &CMIRUMkplTraderSpi::OnRspQryCondOrder);
    }
    int ReqQryETFFile(CMIRUMkplQryETFFileField* p, int nRequestID) override
    {
        return query<CMIRUMkplETFFileField>("ReqQryETFFile", p, nRequestID,
            [](const std::string&) { return kplsim::referenceBodies<MIRUKPL::ETFFileBody>("etf"); },
            &CMIRUMkplTraderSpi::OnRspQryETFFile);
    }
    int ReqQryETFBasket(CMIRUMkplQryETFBasketField* p, int nRequestID) override
    {
        const std::string etf = p && kplsim::valid(*p) ? kplsim::text(p->ETFSecurityID) : std::string();
        return query<CMIRUMkplETFBasketField>("ReqQryETFBasket", p, nRequestID,
            [etf](const std::string&) {
                auto rows = kplsim::referenceBodies<MIRUKPL::ETFBasketBody>("etfBasket");
                if (!etf.empty())
                    rows.erase(std::remove_if(rows.begin(), rows.end(),
                                              [&](const MIRUKPL::ETFBasketBody& b) { return kplsim::text(b.ETFSecurityID) != etf; }),
                               rows.end());
                return rows;
            },
            &CMIRUMkplTraderSpi::OnRspQryETFBasket);
    }
    int ReqQryImcParams(CMIRUMkplQryImcParamsField* p, int nRequestID) override
    {
        return query<CMIRUMkplImcParamsField>("ReqQryImcParams", p, nRequestID,
            [](const std::string&) { return kplsim::referenceBodies<MIRUKPL::ImcParamsBody>("imcParams"); },
            &CMIRUMkplTraderSpi::OnRspQryImcParams);
    }
    int ReqQryImcExchangeRate(CMIRUMkplQryImcExchangeRateField* p, int nRequestID) override
    {
        return query<CMIRUMkplImcExchangeRateField>("ReqQryImcExchangeRate", p, nRequestID,
            [](const std::string&) { return kplsim::referenceBodies<MIRUKPL::ImcExchangeRateBody>("imcRates"); },
            &CMIRUMkplTraderSpi::OnRspQryImcExchangeRate);
    }
    int ReqQryHKPriceTickInfo(CMIRUMkplQryHKPriceTickInfoField* p, int nRequestID) override
    {
        return query<CMIRUMkplHKPriceTickInfoField>("ReqQryHKPriceTickInfo", p, nRequestID,
            [](const std::string&) { return kplsim::referenceBodies<MIRUKPL::HKPriceTickInfoBody>("hkPriceTicks"); },
            &CMIRUMkplTraderSpi::OnRspQryHKPriceTickInfo);
    }
    int ReqQryPrematurityRepoOrder(CMIRUMkplQryPrematurityRepoOrderField* p, int nRequestID) override
    {
        return query<CMIRUMkplPrematurityRepoOrderField>("ReqQryPrematurityRepoOrder", p, nRequestID,
            [](const std::string&) { return std::vector<MIRUKPL::PrematurityRepoOrderBody>(); },
            &CMIRUMkplTraderSpi::OnRspQryPrematurityRepoOrder);
    }
    int ReqQryTenderInfo(CMIRUMkplQryTenderInfoField* p, int nRequestID) override
    {
        return query<CMIRUMkplTenderInfoField>("ReqQryTenderInfo", p, nRequestID,
            [](const std::string&) { return kplsim::referenceBodies<MIRUKPL::TenderInfoBody>("tender"); },
            &CMIRUMkplTraderSpi::OnRspQryTenderInfo);
    }
};

} // namespace

CMIRUMkplTraderApi* CMIRUMkplTraderApi::CreateMkplTraderApi(const char* pszFlowPath, bool, char,
                                                            const char*, bool)
{
    return new StockTraderApi(pszFlowPath);
}

const char* CMIRUMkplTraderApi::GetApiVersion()
{
    return "MkplStockTraderApi_sim_v1.0.0";
}

} // namespace MIRUSTOCKAPI
