/*
 * Overloads of one name, picked at compile time by the body's type, so calling code can write
 * valid(body) for each request listed here. An overload hands the body's text arrays to terminated
 * one after another and joins the answers with &&, so the first field without an end settles the
 * result. Only the fields named in an overload are looked at: a text field added to a body needs
 * its own term here. Nothing is changed or kept, and badRecordText supplies the wording for a
 * refusal.
 */
#pragma once
// Bounds checks of request records: every text field must end inside its
// array. A record that fails is refused before anything reads its text.

#include "KplSimText.h"
#include "MiruKplRecords.h"

namespace kplsim {

namespace V = MIRUKPL;

// With no text to check the answer is fixed; the overload lets code written for several body types
// treat this one the same way.
inline bool valid(const V::QryEmptyBody&) { return true; }
inline bool valid(const V::QryByInvestorBody& b) { return terminated(b.InvestorID); }
inline bool valid(const V::QrySecurityBody& b) { return terminated(b.SecurityID); }
inline bool valid(const V::QryOrderBody& b)
{
    // The two time bounds are checked as texts only: a start later than the end, or a text that is
    // no time at all, still passes.
    return terminated(b.InvestorID) && terminated(b.SecurityID) && terminated(b.OrderSysID) &&
           terminated(b.InsertTimeStart) && terminated(b.InsertTimeEnd);
}
inline bool valid(const V::QryTradeBody& b)
{
    return terminated(b.InvestorID) && terminated(b.SecurityID) && terminated(b.TradeID) &&
           terminated(b.TradeTimeStart) && terminated(b.TradeTimeEnd);
}
inline bool valid(const V::QryPositionBody& b) { return terminated(b.InvestorID) && terminated(b.SecurityID); }
inline bool valid(const V::QryETFBasketBody& b) { return terminated(b.ETFSecurityID); }
inline bool valid(const V::InquiryJZFundBody& b) { return terminated(b.DepartmentID) && terminated(b.AccountID); }
inline bool valid(const V::InquiryBankAccountFundBody& b)
{
    return terminated(b.DepartmentID) && terminated(b.AccountID) && terminated(b.BankPassword);
}
inline bool valid(const V::InquiryMaxOrderVolumeBody& b)
{
    return terminated(b.InvestorID) && terminated(b.ShareholderID) && terminated(b.SecurityID) &&
           terminated(b.SDebtNo);
}
inline bool valid(const V::ReqUserLoginBody& b)
{
    // True means that these texts may be read up to their NUL, not that the account exists or that
    // a password is right.
    return terminated(b.LogInAccount) && terminated(b.Password) && terminated(b.UserProductInfo) &&
           terminated(b.TerminalInfo) && terminated(b.DynamicPassword);
}
inline bool valid(const V::UserLogoutBody& b) { return terminated(b.LogInAccount); }
inline bool valid(const V::UserPasswordUpdateBody& b)
{
    return terminated(b.LogInAccount) && terminated(b.OldPassword) && terminated(b.NewPassword);
}
inline bool valid(const V::InputOrderBody& b)
{
    return terminated(b.InvestorID) && terminated(b.ShareholderID) && terminated(b.SecurityID) &&
           terminated(b.SInfo) && terminated(b.OrderSysID) && terminated(b.SDebtNo);
}
inline bool valid(const V::SPInputOrderBody& b)
{
    return terminated(b.InvestorID) && terminated(b.ShareholderID) && terminated(b.SecurityID) &&
           terminated(b.SInfo) && terminated(b.OrderSysID);
}
inline bool valid(const V::InputOrderActionBody& b)
{
    return terminated(b.InvestorID) && terminated(b.OrderSysID) && terminated(b.SInfo) &&
           terminated(b.SecurityID);
}
inline bool valid(const V::InputTransferFundBody& b)
{
    return terminated(b.DepartmentID) && terminated(b.AccountID) && terminated(b.AccountPassword) &&
           terminated(b.BankPassword) && terminated(b.ExternalNodeText) && terminated(b.SDebtNo);
}
inline bool valid(const V::InputCreditTransferBody& b)
{
    return terminated(b.InvestorID) && terminated(b.ShareholderID) && terminated(b.SecurityID) &&
           terminated(b.OrderRefText);
}
inline bool valid(const V::InputCancelCreditTransferBody& b) { return terminated(b.OrderSysID); }
inline bool valid(const V::InquiryStockPositionBody& b)
{
    return terminated(b.InvestorID) && terminated(b.ShareholderID) && terminated(b.SecurityID);
}
inline bool valid(const V::SPQryOrderFundDetailBody& b) { return terminated(b.InvestorID) && terminated(b.OrderSysID); }

// Message of a refused record (UTF-8, for the request log).
inline QString badRecordText()
{
    // One fixed text serves all body types, so it does not tell which field failed. It carries
    // nothing from the record, whose texts have no known end at this point.
    return QStringLiteral("请求记录的文本字段未以NUL结尾或超长，已拒绝");
}

} // namespace kplsim
