/*
 * Requests funnel into record(), which draws the next number from the owner, hands it to the
 * caller, keeps it in lastID and appends a short name to sent. Tests read sent for the order of
 * requests and use lastID to build a matching answer, since nothing here answers by itself.
 * Security queries also keep their exchange and return a result that the test can set, which lets
 * a send fail. The derived class goes further for orders and cancels and stores the records
 * themselves.
 */
#pragma once
// A trader wrapper for tests that records each request and numbers it like
// the real wrapper, without a platform behind it.

#include "account/UserData.h"
#include "account/UserTDApi.h"

#include "MiruStockTraderApi.h"

#include <QList>
#include <QStringList>

namespace stocktest {

// Records each request and numbers it like the real wrapper.
class RecordingTDApi : public LOZ_SC_Space::UserTDApi
{
public:
    using UserTDApi::UserTDApi;
    // Short names in the order of the calls. Some methods share a name, so an entry tells the kind
    // of request and not which overload was used.
    QStringList sent;
    QList<char> securityExchanges;   // exchange of each security query
    int securityResult = 0;          // what a security query returns
    int lastID = -1;                 // request id of the latest request

    // Needs a living owner, since the number comes from its counter. Returning 0 makes the request
    // look accepted.
    int record(const char *name, int &requestID)
    {
        requestID = pOwner->GetNextReqID();
        lastID = requestID;
        sent.append(QString::fromLatin1(name));
        return 0;
    }
    // For requests that have no id argument. A number is still drawn, and the test finds it in
    // lastID.
    int record(const char *name)
    {
        int id = -1;
        return record(name, id);
    }

    void init(bool) override {}
    // There is no callback object, so tests call the store's slots themselves to deliver an
    // answer.
    QObject *createSpi() override { return nullptr; }
    void release() override {}
    int reqUserLogin(QString, QString, QString) override { return record("login"); }
    int reqUserLogout(QString) override { return record("logout"); }
    int reqGetConnectionInfo() override { return record("connection"); }
    int reqQryShareholder(QString, int &id) override { return record("shareholder", id); }
    int reqQryTradingAccount(QString, int &id) override { return record("tradingAccount", id); }
    int reqQryImcParams(int &id) override { return record("imcParams", id); }
    int reqQryImcExchangeRate(int &id) override { return record("exchangeRate", id); }
    int reqQryInvestorTradingFee(QString, int &id) override { return record("commission", id); }
    int reqQryTradingFee(int &id) override { return record("tradingFee", id); }
    int reqQryRationalInfo(int &id) override { return record("rational", id); }
    int reqQryIPOInfo(int &id) override { return record("ipoInfo", id); }
    int reqQryIPOQuota(int &id) override { return record("ipoQuota", id); }
    int reqQryIPONumber(int &id) override { return record("ipoNumber", id); }
    int reqQryIPOMatch(int &id) override { return record("ipoMatch", id); }
    int reqQryPosition(QString, int &id) override { return record("position", id); }
    int reqQryCondOrder(QString, int &id) override { return record("condOrder", id); }
    int reqQryOrder(QString, int &id) override { return record("order", id); }
    int reqQryTrade(QString, int &id) override { return record("trade", id); }
    int reqQryHKPriceTickInfo(int &id) override { return record("hkPriceTick", id); }
    int reqQrySecurity(char exchange, char, int &id) override
    {
        // The exchange is kept and a number is drawn even when securityResult makes the query
        // fail. A failed attempt thus shows in the list like a sent one.
        securityExchanges.append(exchange);
        record("security", id);
        return securityResult;
    }
    int reqInquiryJZFund(int &id) override { return record("jzFund", id); }
    int reqInquiryBankAccountFund(QString) override { return record("bankFund"); }
    int reqOrderInsert(void *, int &id) override { return record("orderInsert", id); }
    // The three ways to cancel all leave the same entry, "cancel".
    int reqOrderActionByOrderField(void *, int &id, bool) override { return record("cancel", id); }
    int reqOrderActionByOrderSysID(QString, int &id) override { return record("cancel", id); }
    int reqOrderAction(void *, int &id) override { return record("cancel", id); }
    int reqTransferFund(char, double, QString, QString, QString, QString, int &id) override
    {
        return record("transfer", id);
    }
    int reqInquiryMaxOrderVolume(void *, int &id) override { return record("maxVolume", id); }
    int reqQryPeripheryPositionTransferDetail(int &id) override { return record("periphery", id); }
    int reqQryFundTransferDetail(int &id) override { return record("transferDetail", id); }
    int reqUserPasswordUpdate(QString, QString, QString, int &id) override { return record("password", id); }
    int reqQryBondConversionInfo(int &id) override { return record("bondConversion", id); }
    int reqQryBondPutbackInfo(int &id) override { return record("bondPutback", id); }
};

// A trader wrapper that numbers order references as the real one does and
// keeps copies of the orders and cancels it was asked to send.
class OrderRecorder : public RecordingTDApi
{
public:
    using RecordingTDApi::RecordingTDApi;
    int reqOrderInsert(void *o, int &id) override
    {
        // The argument must really point to a spot order record, because the cast is unchecked.
        auto *in = static_cast<MIRUSTOCKAPI::CMIRUMkplInputOrderField *>(o);
        // The reference is written into the caller's record before the copy is taken, so both
        // carry it.
        in->OrderRef = pOwner->GetNextOrderRef();
        inserts.append(*in);
        // With a result other than zero the order is still in inserts and has used up a reference,
        // but no request number is drawn, sent gets no entry and the caller's id is untouched.
        return insertResult != 0 ? insertResult : record("orderInsert", id);
    }
    // Only this cancel call keeps a copy. The two that start from an order or an exchange id still
    // just record their name.
    int reqOrderAction(void *a, int &id) override
    {
        cancels.append(*static_cast<MIRUSTOCKAPI::CMIRUMkplInputOrderActionField *>(a));
        return record("cancel", id);
    }
    QList<MIRUSTOCKAPI::CMIRUMkplInputOrderField> inserts;
    QList<MIRUSTOCKAPI::CMIRUMkplInputOrderActionField> cancels;
    int insertResult = 0;
};

} // namespace stocktest
