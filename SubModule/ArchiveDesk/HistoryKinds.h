#pragma once
// The eight history record kinds. Each binds the store's query, record list
// and finished signal of its kind and the column sets of the two account
// kinds. The panel owns the records of its own answers: it takes them out
// of the store's list when its page arrives, so a second panel of the same
// kind never holds a record that another one freed.

#include "HistoryRecordWid.h"

#include "account/UserData.h"
#include "common/LanTypes.h"

#include "LZValueAddProApi.h"
#include "table/DeskPanelSupport.h"

#include <QVector>

#include <memory>
#include <vector>

namespace LOZ_SC_Space {

// What a kind binds in the account store.
struct HistoryKindBinding
{
    int (UserData::*query)(QString, QString, QString, char, QString, int, int &);
    void (UserData::*finished)(int, QString, bool, int);
    // The store's list of the kind (a QVector of record pointers).
    void *(*list)(UserData *);
    TableHeader *(*stockHeader)();
    TableHeader *(*creditHeader)();
    // The credit-debt kind serves credit accounts only.
    bool creditOnly;
    // The capital and fund-flow kinds ask for every security.
    bool securityFilter;
};

template <class StockRec, class CreditRec>
class HistoryKindWid : public HistoryRecordWid
{
public:
    HistoryKindWid(int udID, Subwin_Type type, const QString &name, const HistoryKindBinding &binding,
                   QWidget *parent)
        : HistoryRecordWid(udID, type, name, parent), mBinding(binding)
    {
        if (!binding.securityFilter)
            securityFilter()->hide();
    }
    ~HistoryKindWid() override { releaseRecords(); }

protected:
    bool served() const { return mApiType == ApiType_Credit || (mApiType == ApiType_Stock && !mBinding.creditOnly); }

    void vInitTableHeader() override
    {
        TableHeader *(*make)() = nullptr;
        if (mBinding.creditOnly || mApiType == ApiType_Credit)
            make = mBinding.creditHeader;
        else if (mApiType == ApiType_Stock)
            make = mBinding.stockHeader;
        if (!make)
            return;
        mTableHeader = make();
        DeskPanel::initOwnColumns(mTableHeader, mUserData);
    }

    void vConnectFinishedSignal() override
    {
        if (mUserData)
            connect(mUserData, mBinding.finished, this, &HistoryKindWid::slot_InquiryHistoryFinished);
    }

    int vAppendNewRecords() override
    {
        if (!served() || !mUserData)
            return 0;
        return mApiType == ApiType_Credit ? take(mOwnedCredit) : take(mOwnedStock);
    }

    void vClearRecords() override
    {
        mRecords.clear();
        mOwnedStock.clear();
        mOwnedCredit.clear();
    }

    void vDropStrayRecords() override
    {
        if (!served() || !mUserData)
            return;
        if (mApiType == ApiType_Credit)
            dropStray<CreditRec>();
        else
            dropStray<StockRec>();
    }

    int vReqQryHistory(QString investorID, QString beginDate, QString endDate, char queryMode, QString securityID,
                       int pageNo, int &requestID) override
    {
        // A kind the account does not have is not asked: its answers would
        // reach no panel that frees them.
        if (!served() || !mUserData)
            return -999;
        return (mUserData->*mBinding.query)(investorID, beginDate, endDate, queryMode, securityID, pageNo,
                                            requestID);
    }

private:
    template <class Rec>
    QVector<Rec *> *storeList()
    {
        return static_cast<QVector<Rec *> *>(mBinding.list(mUserData));
    }

    template <class Rec>
    int take(std::vector<std::unique_ptr<Rec>> &owned)
    {
        QVector<Rec *> *list = storeList<Rec>();
        if (!list)
            return 0;
        int n = 0;
        for (Rec *r : qAsConst(*list)) {
            if (!r)
                continue;
            owned.emplace_back(r);
            mRecords.append(std::any(r));
            ++n;
        }
        list->clear();
        return n;
    }

    template <class Rec>
    void dropStray()
    {
        if (QVector<Rec *> *list = storeList<Rec>()) {
            qDeleteAll(*list);
            list->clear();
        }
    }

    HistoryKindBinding mBinding;
    std::vector<std::unique_ptr<StockRec>> mOwnedStock;
    std::vector<std::unique_ptr<CreditRec>> mOwnedCredit;
};

#define LAN_HISTORY_KIND(Class, StockRec, CreditRec)                                                      \
    class ARCHIVEDESK_EXPORT Class : public HistoryKindWid<StockRec, CreditRec>                          \
    {                                                                                                    \
    public:                                                                                              \
        Class(int udID, Subwin_Type type, QWidget *parent = nullptr);                                    \
    };

LAN_HISTORY_KIND(HistoryOrderWid, LZVALUEADDPROAPI::CLZVDHistoryOrderEXField,
                 LZVALUEADDPROAPI::CLZVDCreditHistoryOrderEXField)
LAN_HISTORY_KIND(HistoryTradeWid, LZVALUEADDPROAPI::CLZVDHistoryTradeEXField,
                 LZVALUEADDPROAPI::CLZVDCreditHistoryTradeEXField)
LAN_HISTORY_KIND(HistoryDeliveryWid, LZVALUEADDPROAPI::CLZVDHistoryDeliveryField,
                 LZVALUEADDPROAPI::CLZVDCreditHistoryDeliveryField)
LAN_HISTORY_KIND(HistoryCapitalWid, LZVALUEADDPROAPI::CLZVDHistoryCapitalField,
                 LZVALUEADDPROAPI::CLZVDCreditHistoryCapitalField)
LAN_HISTORY_KIND(HistoryFundDetailWid, LZVALUEADDPROAPI::CLZVDHistoryFundDetailField,
                 LZVALUEADDPROAPI::CLZVDCreditHistoryFundDetailField)
LAN_HISTORY_KIND(HistoryPositionWid, LZVALUEADDPROAPI::CLZVDHistoryHoldField,
                 LZVALUEADDPROAPI::CLZVDCreditHistoryHoldField)
LAN_HISTORY_KIND(HistoryProfitWid, LZVALUEADDPROAPI::CLZVDHisShareProfitField,
                 LZVALUEADDPROAPI::CLZVDCreditHisShareProfitField)
LAN_HISTORY_KIND(HistoryCreditDebtWid, LZVALUEADDPROAPI::CLZVDCreditHistoryDebtInfoField,
                 LZVALUEADDPROAPI::CLZVDCreditHistoryDebtInfoField)

#undef LAN_HISTORY_KIND

// The panel of a history window code (22, 23, 51 to 56); null for others.
ARCHIVEDESK_EXPORT ISubModuleWid *createHistoryRecordPanel(int udID, Subwin_Type type, QWidget *parent);

} // namespace LOZ_SC_Space
