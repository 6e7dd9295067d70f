#pragma once
// Baskets: named lists of securities with an order amount, a quantity, a
// fund weight and a limit price each. WindowManager holds every basket of the
// process; whoever removes a basket deletes it, which frees its securities.

#include <QList>
#include <QString>
#include <QStringList>
#include <QtAlgorithms>

namespace LOZ_SC_Space {

struct BasketSecurityField
{
    QString SecurityID;       // digits, without exchange letters
    char ExchangeID = 0;      // '1', '2' or '4' when read from a file
    QString SecurityName;
    int OrderAmount = 0;      // 委托金额
    int OrderVolume = 1000;   // 委托数量
    int FundWeight = 1;       // 资金权重
    double LimitPrice = 0;    // 限定价格
};

struct BasketField
{
    BasketField() = default;
    BasketField(const BasketField &) = delete;
    BasketField &operator=(const BasketField &) = delete;
    ~BasketField() { qDeleteAll(securities); }

    int BasketID = -1;
    QString BasketName;
    QList<BasketSecurityField *> securities;  // owned, in file order
};

// What one read of a basket file did, for telling the user.
struct BasketReadReport
{
    int good = 0;            // lines filed
    int bad = 0;             // lines refused
    int unknown = 0;         // of the good ones, securities this account does not know
    bool fileError = false;  // the file is there but could not be read; nothing was filed
    QStringList refusals;    // why each refused line (or the file) was refused, in file order
    QStringList unknownLines;  // which lines hold a security this account does not know
};

} // namespace LOZ_SC_Space
