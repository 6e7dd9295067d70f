#pragma once
// The quote block of the trigger-order panel: a title row naming the
// ticket's current security above four quote tables (ask side, last price,
// bid side, summary) that this panel leaves empty.

#include <QWidget>

#include <memory>

class QLabel;
class QTableWidget;

namespace LOZ_SC_Space {

class UserData;
struct MySecurityInfo;

class TrigOrd_MarketDataWid : public QWidget
{
    Q_OBJECT
public:
    explicit TrigOrd_MarketDataWid(int udID, QWidget *parent = nullptr);
    ~TrigOrd_MarketDataWid() override;

    // Names the security in the title row; an unknown or empty key clears it.
    void setSecurityKey(QString securityKey);

    // The record of the last security the account knew; null before one.
    const MySecurityInfo *securityInfo() const { return m_secInfo.get(); }

private:
    void buildForm();

    int m_userDataID = -1;
    UserData *m_pUserData = nullptr;
    std::unique_ptr<MySecurityInfo> m_secInfo;

    QLabel *label_md_title_securityid = nullptr;
    QLabel *label_md_title_securityname = nullptr;
    QLabel *label_md_title_updatetime = nullptr;
    QTableWidget *tableWidget_md_ask = nullptr;
    QTableWidget *tableWidget_md_lastprice = nullptr;
    QTableWidget *tableWidget_md_bid = nullptr;
    QTableWidget *tableWidget_md_summary = nullptr;
};

} // namespace LOZ_SC_Space
