#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace LOZ_SC_Space {

// One server node line of the address list.
struct NodeLineInfoField
{
    int AddressType = 1;    // trading lines: the account kind served; 1 otherwise
    int LineKind = 1;       // 1 trading, 2 level-1, 3 value-added, 4 EMD Shanghai, 5 EMD Shenzhen
    int AddressAccount = 1; // 1 real trading, 2 simulated
    int CarrierType = -1;
    QString Address;
    QString NodeID;
    QString AddressName;
    QString Remark;
};

// The login dialog's choice for one account kind.
struct CurrentLoginInfoField
{
    QString UserID;
    int MarketTypeUsing = 1;
    int AccountUsing = 1;
    QVector<NodeLineInfoField> TDNodeLines;
    NodeLineInfoField MDNodeLine;
    NodeLineInfoField SimTDNodeLine;
    NodeLineInfoField SimMDNodeLine;
    NodeLineInfoField LZNodeLine;
    NodeLineInfoField EMDSHNodeLine;
    NodeLineInfoField EMDSZNodeLine;
};

// Content of the last-login file.
struct LastLoginInfoField
{
    QString UserID;
    int MarketTypeUsing = 1;
    int StockAccountUsing = 1;
    QStringList StockTDActualAddr;
    QString StockMDActualAddr;
    QString StockTDPelornAddr;
    QString StockMDPelornAddr;
    int CreditAccountUsing = 1;
    QStringList CreditTDActualAddr;
    QString CreditMDActualAddr;
    QString CreditTDPelornAddr;
    QString CreditMDPelornAddr;
    QString LZAddr;
    QString EMDSHAddr;
    QString EMDSZAddr;
};

} // namespace LOZ_SC_Space
