/*
 * Fills the balance labels and the table of today's transfers from records kept in UserData, for
 * both account kinds. The shared base casts each untyped record to the layout of its kind and
 * formats it, while the two subclasses supply the map type and the text for the other node. The
 * subclass timer slots run tick, which either appends newly arrived serials or rebuilds the whole
 * list when a record has changed. insertTransferRows then turns serials into rows, with the end of
 * the list at the top of the table.
 */
#include "TransferFundWidKpl.h"

#include "account/UserData.h"
#include "account/credit/CreditRecords.h"
#include "account/stock/StockRecords.h"
#include "common/Util.h"

#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QStandardItemModel>

#include <algorithm>

namespace LOZ_SC_Space {

namespace {

// A label's amount: rounded down at two decimals after a tiny nudge, so a
// value stored as 0.2999999999 reads 0.30.
QString amountText(double value) { return Util::GetDoubleFloor(value + 0.000001, 2); }

QString lastFour(const QString &text) { return text.size() <= 4 ? text : text.right(4); }

// A store record of the account's kind seen as the layout both kinds share.
template <class Body, class StockField, class CreditField>
const Body *kindRecord(ApiType kind, void *p)
{
    // The void pointer has to be cast to the exact field type before it goes to the shared Body
    // base; a direct cast to Body would skip any address adjustment between the two. Null stays
    // null, which the callers take as nothing to show.
    if (!p)
        return nullptr;
    return kind == ApiType_Credit ? static_cast<const Body *>(static_cast<const CreditField *>(p))
                                  : static_cast<const Body *>(static_cast<const StockField *>(p));
}

// Returns null both for an unknown serial and for a key whose stored pointer is null, so callers
// need a single check. The store must not be null, and Map must be the type that the account kind
// really keeps, because the cast from void cannot verify it.
template <class Map>
const MIRUKPL::FundTransferDetailBody *findTransfer(UserData *store, int serial)
{
    const Map &map = *static_cast<const Map *>(store->vGetFundTransferDetailMap());
    const auto it = map.constFind(serial);
    return it == map.constEnd() ? nullptr : *it;
}

// Keys with a null record are left out. The order is whatever the map yields, which is why
// vRefreshTransferRecords sorts afterwards.
template <class Map>
QList<int> transferSerials(UserData *store)
{
    const Map &map = *static_cast<const Map *>(store->vGetFundTransferDetailMap());
    QList<int> out;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        if (it.value())
            out.append(it.key());
    return out;
}

} // namespace

// ---------------------------------------------------------------- shared

void TransferFundWidKpl::vUpdateTradingAccountInfo()
{
    if (!userData)
        return;
    const auto *ta = kindRecord<MIRUKPL::TradingAccountBody, MIRUSTOCKAPI::CMIRUMkplTradingAccountField,
                                MIRUCREDITAPI::CMIRUMkplTradingAccountField>(apiType, userData->vGetTradingAccount());
    if (!ta)
        return;
    ui.label_transfer_currency->setText(Util::ParseCurrencyID(apiType, ta->CurrencyID));
    // The account number sits in a fixed-size array; qstrnlen stops at the array's end if there is
    // no terminating zero.
    const QString account =
        QString::fromLatin1(ta->BankAccountID, int(qstrnlen(ta->BankAccountID, sizeof ta->BankAccountID)));
    ui.label_transfer_bankaccount->setText(Util::ParseBankID(apiType, ta->BankID) + QStringLiteral(" *") +
                                           lastFour(account));
    // A negative index counts as 0. Directions 0 and 1 show FetchLimit, 2 to 5 show UsefulMoney,
    // and a higher index leaves the label as it was.
    const int index = std::max(0, currentDirectionIndex());
    if (index == 0 || index == 1)
        ui.label_transfer_account_withdraw->setText(amountText(ta->FetchLimit));
    else if (index <= 5)
        ui.label_transfer_account_withdraw->setText(amountText(ta->UsefulMoney));
}

void TransferFundWidKpl::vUpdateJZFundInfo()
{
    if (!userData)
        return;
    const auto *f = kindRecord<MIRUKPL::RspInquiryJZFundBody, MIRUSTOCKAPI::CMIRUMkplRspInquiryJZFundField,
                               MIRUCREDITAPI::CMIRUMkplRspInquiryJZFundField>(apiType, userData->vGetJZFund());
    if (!f)
        return;
    ui.label_transfer_JZavailable->setText(amountText(f->UsefulMoney));
    ui.label_transfer_JZwithdraw->setText(amountText(f->FetchLimit));
}

void TransferFundWidKpl::vUpdateBankAccountFundInfo()
{
    if (!userData)
        return;
    const auto *f =
        kindRecord<MIRUKPL::RspInquiryBankAccountFundBody, MIRUSTOCKAPI::CMIRUMkplRspInquiryBankAccountFundField,
                   MIRUCREDITAPI::CMIRUMkplRspInquiryBankAccountFundField>(apiType, userData->vGetBankAccountFund());
    if (!f)
        return;
    // The stored balance is corrected by bankBalanceMoved: a Balance of 1000 with -200 moved shows
    // 800.
    ui.label_transfer_bank_withdraw->setText(amountText(f->Balance + bankBalanceMoved));
}

char TransferFundWidKpl::vGetTransferDirection(int index)
{
    // The position in this array is the direction's index in the panel, so the order must match
    // the other index checks here, such as 2 and 3 in tick. An index outside 0 to 5 gives '\0',
    // which vIsPanelDirection rejects.
    static const char codes[6] = {'7', '6', '2', '3', 'c', 'd'};
    return index >= 0 && index < 6 ? codes[index] : '\0';
}

bool TransferFundWidKpl::vIsPanelDirection(char code)
{
    // Must list the same codes as vGetTransferDirection; a code missing here would keep its
    // transfers out of the table.
    switch (code) {
    case '7': case '6': case '2': case '3': case 'c': case 'd':
        return true;
    default:
        return false;
    }
}

bool TransferFundWidKpl::vIsCounterDirection(char code) { return code == '2' || code == '3'; }

// Drops only the list of serials; the model's rows stay until vRefreshTransferRecords removes
// them.
void TransferFundWidKpl::vClearTransferRecords() { serials.clear(); }

void TransferFundWidKpl::vRefreshTransferRecords()
{
    serials.clear();
    if (userData) {
        for (int serial : storedSerials()) {
            const MIRUKPL::FundTransferDetailBody *r = record(serial);
            if (r && vIsPanelDirection(r->TransferDirection))
                serials.append(serial);
        }
    }
    // Ascending order puts the highest serial last, and insertTransferRows shows the last one at
    // the top. With no serials the call below gets the range 0 to -1 and returns at once.
    std::sort(serials.begin(), serials.end());
    recordModel->removeRows(0, recordModel->rowCount());
    insertTransferRows(0, serials.size() - 1);
}

void TransferFundWidKpl::tick()
{
    // A changed record forces a full rebuild from the store. That also picks up the new serials
    // found there, so both lists are emptied and the second branch is skipped.
    if (!modifiedSerials.isEmpty()) {
        modifiedSerials.clear();
        newSerials.clear();
        vRefreshTransferRecords();
    } else if (!newSerials.isEmpty()) {
        int count = 0;
        // Serials without a record or with a direction foreign to this panel are dropped; count
        // covers just the appended ones, so the inserted range is exactly the tail of the list.
        for (int serial : qAsConst(newSerials)) {
            const MIRUKPL::FundTransferDetailBody *r = userData ? record(serial) : nullptr;
            if (!r || !vIsPanelDirection(r->TransferDirection))
                continue;
            serials.append(serial);
            ++count;
        }
        if (count > 0)
            insertTransferRows(serials.size() - count, serials.size() - 1);
        newSerials.clear();
    }
    // The request waits until direction 2 or 3 is selected: the flag stays set through other
    // directions and is cleared as the inquiry goes out, giving one inquiry per flag.
    if (requeryJZFund) {
        const int index = currentDirectionIndex();
        if ((index == 2 || index == 3) && userData) {
            requeryJZFund = false;
            userData->reqInquiryJZFund();
        }
    }
}

void TransferFundWidKpl::insertTransferRows(int first, int last)
{
    const int size = serials.size();
    if (first < 0 || last >= size || last < first)
        return;
    const QBrush odd(QColor(254, 249, 228));
    const QBrush even(QColor(255, 255, 255));
    // Goes from the newest serial down, so each row lands below the one just inserted. With 5
    // serials and the range 3 to 4, serial 4 goes to row 0 and serial 3 to row 1, pushing the
    // older rows down.
    for (int p = last; p >= first; --p) {
        const MIRUKPL::FundTransferDetailBody *r = record(serials.at(p));
        if (!r)
            continue;
        const int row = size - 1 - p;
        const char dir = r->TransferDirection;
        const QString account =
            QString::fromLatin1(r->BankAccountID, int(qstrnlen(r->BankAccountID, sizeof r->BankAccountID))).trimmed();
        const QString status = Util::ParseTransferStatus(apiType, r->TransferStatus);
        QString message = Util::char2QStr(r->StatusMsg, sizeof r->StatusMsg);
        if (message.isEmpty())
            message = status;
        QString node = QStringLiteral("-");
        if (dir == 'c' || dir == 'd')
            node = externalNodeText(*r);
        struct Cell
        {
            QString text;
            QVariant sort;
        };
        const QString bank = Util::ParseBankID(apiType, r->BankID) + QStringLiteral(" *") + lastFour(account);
        const QString direction = Util::ParseTransferDirection(apiType, dir);
        const QString time = Util::char2QStr(r->OperateTime, sizeof r->OperateTime);
        // Each cell pairs the shown text with a sort value kept under Qt::UserRole. Serial and
        // amount sort as numbers, so 9 comes before 10; a node of "-" or other non-numeric text
        // sorts as 0.
        const Cell cells[8] = {{QString::number(r->FundSerial), r->FundSerial},
                               {bank, bank},
                               {direction, direction},
                               {QString::number(r->Amount, 'f', 2), r->Amount},
                               {status, status},
                               {message, message},
                               {time, time},
                               {node, node.toInt()}};
        const QBrush &background = row % 2 == 1 ? odd : even;
        QColor foreground;
        // Status is tested first, so '2' and '5' turn a row grey whatever its direction.
        if (r->TransferStatus == '2' || r->TransferStatus == '5')
            foreground = QColor(100, 100, 100);
        else if (dir == '2' || dir == '7' || dir == 'c')
            foreground = QColor(Qt::red);
        else
            foreground = QColor(Qt::blue);
        QList<QStandardItem *> items;
        for (int c = 0; c < 8; ++c) {
            auto *item = new QStandardItem(cells[c].text);
            item->setData(cells[c].sort, Qt::UserRole);
            item->setTextAlignment(c == 2 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
            item->setBackground(background);
            item->setForeground(foreground);
            items.append(item);
        }
        // The model takes ownership of the items, so they are not deleted here.
        recordModel->insertRow(row, items);
    }
}

// ---------------------------------------------------------------- spot stock

TransferFundWidKplStock::TransferFundWidKplStock(int udID, Subwin_Type type, QWidget *parent)
    : TransferFundWidKpl(udID, type, parent)
{
}

TransferFundWidKplStock::~TransferFundWidKplStock() { qDebug() << "~TransferFundWidKplStock()"; }

void TransferFundWidKplStock::vSlot_timer_timeout() { tick(); }

const MIRUKPL::FundTransferDetailBody *TransferFundWidKplStock::record(int serial) const
{
    return findTransfer<StockFundTransferDetailMap>(userData, serial);
}

QList<int> TransferFundWidKplStock::storedSerials() const
{
    return transferSerials<StockFundTransferDetailMap>(userData);
}

QString TransferFundWidKplStock::externalNodeText(const MIRUKPL::FundTransferDetailBody &r) const
{
    // The stock record names the node by number, and zero or less shows as "-".
    return r.ExternalNodeID > 0 ? QString::number(r.ExternalNodeID) : QStringLiteral("-");
}

// ---------------------------------------------------------------- credit

TransferFundWidKplCredit::TransferFundWidKplCredit(int udID, Subwin_Type type, QWidget *parent)
    : TransferFundWidKpl(udID, type, parent)
{
}

TransferFundWidKplCredit::~TransferFundWidKplCredit() { qDebug() << "~TransferFundWidKplCredit()"; }

void TransferFundWidKplCredit::vSlot_timer_timeout() { tick(); }

const MIRUKPL::FundTransferDetailBody *TransferFundWidKplCredit::record(int serial) const
{
    return findTransfer<CreditFundTransferDetailMap>(userData, serial);
}

QList<int> TransferFundWidKplCredit::storedSerials() const
{
    return transferSerials<CreditFundTransferDetailMap>(userData);
}

QString TransferFundWidKplCredit::externalNodeText(const MIRUKPL::FundTransferDetailBody &r) const
{
    // The credit record carries the node as text, which may be empty.
    const QString text = Util::char2QStr(r.ExternalNodeText, sizeof r.ExternalNodeText);
    return text.isEmpty() ? QStringLiteral("-") : text;
}

} // namespace LOZ_SC_Space
