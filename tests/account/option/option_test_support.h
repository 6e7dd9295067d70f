#pragma once
// Helpers of the option account tests: a recording stand-in for the option
// trader library, a wrapper that can be handed one, and a reader of the
// general log's lines.

#include "account/option/KplSOUserTDApi.h"
#include "account/option/KplSPUserData.h"

#include "TestSupport.h"
#include "TestUserData.h"

#include "MiruSPTraderApi.h"

#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTextCodec>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace optiontest {

// Answers every request with `result` and keeps what it was sent.
class RecordingSPTraderApi : public MIRUSPAPI::CMIRUMkplSPTraderApi
{
public:
    struct Call
    {
        std::string name;
        int requestID;
    };

    int result = 0;
    MIRUSPAPI::CMIRUMkplSPReqUserLoginField login{};
    MIRUSPAPI::CMIRUMkplSPInputTransferFundField transfer{};
    MIRUSPAPI::CMIRUMkplSPInputOrderActionField cancel{};
    MIRUSPAPI::CMIRUMkplSPInputOrderField order{};
    MIRUSPAPI::CMIRUMkplSPQrySecurityField securityQuery{};
    std::atomic<int> released{0};

    std::vector<Call> calls() const
    {
        std::lock_guard<std::mutex> g(m);
        return log;
    }
    int count(const std::string &name) const
    {
        int n = 0;
        for (const Call &c : calls())
            n += c.name == name;
        return n;
    }

    const char *GetTradingDay() override { return "20260413"; }
    void Release() override { ++released; }
    void Init() override {}
    int Join() override { return 0; }
    void RegisterSpi(MIRUSPAPI::CMIRUMkplSPTraderSpi *) override {}
    void RegisterFront(const char *) override {}
    void SetPrivateFlowMode(int) override {}
    void SetPublicFlowMode(int) override {}
    int ReqGetConnectionInfo(int id) override { return note("ReqGetConnectionInfo", id); }
    int ReqUserLogin(MIRUSPAPI::CMIRUMkplSPReqUserLoginField *p, int id) override
    {
        keep(login, p);
        return note("ReqUserLogin", id);
    }
    int ReqTransferFund(MIRUSPAPI::CMIRUMkplSPInputTransferFundField *p, int id) override
    {
        keep(transfer, p);
        return note("ReqTransferFund", id);
    }
    int ReqOrderAction(MIRUSPAPI::CMIRUMkplSPInputOrderActionField *p, int id) override
    {
        keep(cancel, p);
        return note("ReqOrderAction", id);
    }
    int ReqOrderInsert(MIRUSPAPI::CMIRUMkplSPInputOrderField *p, int id) override
    {
        keep(order, p);
        return note("ReqOrderInsert", id);
    }
    int ReqQrySecurity(MIRUSPAPI::CMIRUMkplSPQrySecurityField *p, int id) override
    {
        keep(securityQuery, p);
        return note("ReqQrySecurity", id);
    }
#define OPTIONTEST_RECORD(name, Record)                                                                       \
    int name(MIRUSPAPI::Record *, int id) override { return note(#name, id); }
    OPTIONTEST_RECORD(ReqUserLogout, CMIRUMkplSPUserLogoutField)
    OPTIONTEST_RECORD(ReqUserPasswordUpdate, CMIRUMkplSPUserPasswordUpdateField)
    OPTIONTEST_RECORD(ReqExerciseInsert, CMIRUMkplSPInputExerciseField)
    OPTIONTEST_RECORD(ReqExerciseAction, CMIRUMkplSPInputExerciseActionField)
    OPTIONTEST_RECORD(ReqLockInsert, CMIRUMkplSPInputLockField)
    OPTIONTEST_RECORD(ReqCombOrderInsert, CMIRUMkplSPInputCombOrderField)
    OPTIONTEST_RECORD(ReqCombOrderAction, CMIRUMkplSPInputCombOrderActionField)
    OPTIONTEST_RECORD(ReqCombExerciseInsert, CMIRUMkplSPInputCombExerciseField)
    OPTIONTEST_RECORD(ReqCombExerciseAction, CMIRUMkplSPInputCombExerciseActionField)
    OPTIONTEST_RECORD(ReqInquirySplitCombMarginDifference, CMIRUMkplSPInquirySplitCombMarginDifferenceField)
    OPTIONTEST_RECORD(ReqInquiryJZFund, CMIRUMkplSPInquiryJZFundField)
    OPTIONTEST_RECORD(ReqInquiryBankAccountFund, CMIRUMkplSPInquiryBankAccountFundField)
    OPTIONTEST_RECORD(ReqInquiryStockPosition, CMIRUMkplSPInquiryStockPositionField)
    OPTIONTEST_RECORD(ReqQryShareholderAccount, CMIRUMkplSPQryShareholderAccountField)
    OPTIONTEST_RECORD(ReqQryTradingAccount, CMIRUMkplSPQryTradingAccountField)
    OPTIONTEST_RECORD(ReqQryOrder, CMIRUMkplSPQryOrderField)
    OPTIONTEST_RECORD(ReqQryTrade, CMIRUMkplSPQryTradeField)
    OPTIONTEST_RECORD(ReqQryPosition, CMIRUMkplSPQryPositionField)
    OPTIONTEST_RECORD(ReqQryTradingFee, CMIRUMkplSPQryTradingFeeField)
    OPTIONTEST_RECORD(ReqQryInvestorTradingFee, CMIRUMkplSPQryInvestorTradingFeeField)
    OPTIONTEST_RECORD(ReqQryOrderFundDetail, CMIRUMkplSPQryOrderFundDetailField)
    OPTIONTEST_RECORD(ReqQryFundTransferDetail, CMIRUMkplSPQryFundTransferDetailField)
    OPTIONTEST_RECORD(ReqQryLock, CMIRUMkplSPQryLockField)
    OPTIONTEST_RECORD(ReqQryExercise, CMIRUMkplSPQryExerciseField)
    OPTIONTEST_RECORD(ReqQryLockPosition, CMIRUMkplSPQryLockPositionField)
    OPTIONTEST_RECORD(ReqQryInvestorLimitPosition, CMIRUMkplSPQryInvestorLimitPositionField)
    OPTIONTEST_RECORD(ReqQryInvestorLimitAmount, CMIRUMkplSPQryInvestorLimitAmountField)
    OPTIONTEST_RECORD(ReqQryCombOrder, CMIRUMkplSPQryCombOrderField)
    OPTIONTEST_RECORD(ReqQryCombPosition, CMIRUMkplSPQryCombPositionField)
    OPTIONTEST_RECORD(ReqQryCombPosDetail, CMIRUMkplSPQryCombPosDetailField)
    OPTIONTEST_RECORD(ReqQryCombSecurity, CMIRUMkplSPQryCombSecurityField)
    OPTIONTEST_RECORD(ReqQryCombExercise, CMIRUMkplSPQryCombExerciseField)
#undef OPTIONTEST_RECORD

    // Owned by the test, never deleted through the library's interface.
    ~RecordingSPTraderApi() override = default;

private:
    template <class T>
    void keep(T &slot, const T *p)
    {
        std::lock_guard<std::mutex> g(m);
        if (p)
            slot = *p;
    }
    int note(const char *name, int id)
    {
        std::lock_guard<std::mutex> g(m);
        log.push_back({name, id});
        return result;
    }
    mutable std::mutex m;
    std::vector<Call> log;
};

// The option wrapper with a library object the test hands it.
class ProbeSOUserTDApi : public LOZ_SC_Space::KplSOUserTDApi
{
public:
    using KplSOUserTDApi::KplSOUserTDApi;
    void useLibrary(MIRUSPAPI::CMIRUMkplSPTraderApi *api) { setSOTraderApi(api); }
};

// A bare store of the option kind with a trading account and today's orders.
class ProbeOwner : public lantest::TestUserData
{
public:
    ProbeOwner() : TestUserData(LOZ_SC_Space::ApiType_SOption) {}
    MIRUSPAPI::CMIRUMkplSPTradingAccountField account{};
    LOZ_SC_Space::SOptionOrderMap orders;
    void *vGetTradingAccount() override { return &account; }
    void *vGetOrderMap() override { return &orders; }
    int vTranslate2Digits(QString) override { return 4; }
};

// The decoded lines of today's general log under the program folder.
inline QStringList generalLogLines(const QString &programDir)
{
    QFile file(programDir + QStringLiteral("/logs/Detail_")
               + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".log"));
    QStringList lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    QTextCodec *gbk = QTextCodec::codecForName("GBK");
    for (QByteArray line : file.readAll().split('\n')) {
        const int cut = line.indexOf("] ");
        if (cut < 0)
            continue;
        lines.append(gbk->toUnicode(QByteArray::fromBase64(line.mid(cut + 2).trimmed())));
    }
    return lines;
}

// Whether any log line contains the text.
inline bool logHas(const QString &programDir, const QString &text)
{
    for (const QString &line : generalLogLines(programDir))
        if (line.contains(text))
            return true;
    return false;
}

} // namespace optiontest
