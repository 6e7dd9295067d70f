// The server address list "data/addr/address.ini" (GBK, read only) and the
// last-login file "data/config/LastLoginInfo.ini" (UTF-8).
#include "shell/WindowManager.h"
#include "shell/ProgramIni.h"


namespace LOZ_SC_Space {

namespace {

// The counts come from a downloaded file; a list never has more lines than
// this, so a damaged count cannot make the reader spin.
const int kMaxEntriesPerList = 1000;

int boundedCount(QSettings &s, const char *key)
{
    const int n = s.value(QLatin1String(key), 0).toInt();
    return qBound(0, n, kMaxEntriesPerList);
}

QString text(QSettings &s, const QString &key)
{
    return s.value(key, QString()).toString();
}

int number(QSettings &s, const QString &key, int def)
{
    return s.value(key, def).toInt();
}

// The keys of entry n of an address list: <prefix><field><n>.
struct ListEntry
{
    QSettings &s;
    const char *prefix;
    int n;

    QString key(const char *field) const
    {
        return QLatin1String(prefix) + QLatin1String(field) + QString::number(n);
    }
    QString text(const char *field) const { return s.value(key(field), QString()).toString(); }
    int number(const char *field, int def) const { return s.value(key(field), def).toInt(); }
};

std::unique_ptr<QSettings> openLastLogin()
{
    return openProgramIni(QStringLiteral("data/config/LastLoginInfo.ini"), "UTF-8", QStringLiteral("上次登录记录"));
}

// The five fields the last-login record keeps per account kind.
struct KindFields
{
    int &accountUsing;
    QStringList &tdActual;
    QString &mdActual;
    QString &tdPelorn;
    QString &mdPelorn;
};

KindFields stockFields(LastLoginInfoField &l)
{
    return {l.StockAccountUsing, l.StockTDActualAddr, l.StockMDActualAddr, l.StockTDPelornAddr, l.StockMDPelornAddr};
}

KindFields creditFields(LastLoginInfoField &l)
{
    return {l.CreditAccountUsing, l.CreditTDActualAddr, l.CreditMDActualAddr, l.CreditTDPelornAddr, l.CreditMDPelornAddr};
}

void readKind(QSettings &s, const char *group, KindFields f)
{
    s.beginGroup(QLatin1String(group));
    f.accountUsing = number(s, QStringLiteral("AccountUsing"), -1);
    f.tdActual = s.value(QStringLiteral("TDActualAddr"), QStringList()).toStringList();
    f.mdActual = text(s, QStringLiteral("MDActualAddr"));
    f.tdPelorn = text(s, QStringLiteral("TDPelornAddr"));
    f.mdPelorn = text(s, QStringLiteral("MDPelornAddr"));
    s.endGroup();
}

// Keys whose value is empty (or not 1 or 2) keep what the file holds.
void writeKind(QSettings &s, const char *group, KindFields f)
{
    s.beginGroup(QLatin1String(group));
    if (f.accountUsing == 1 || f.accountUsing == 2)
        s.setValue(QStringLiteral("AccountUsing"), f.accountUsing);
    if (!f.tdActual.isEmpty())
        s.setValue(QStringLiteral("TDActualAddr"), f.tdActual);
    const std::pair<const char *, const QString *> texts[] = {
        {"MDActualAddr", &f.mdActual}, {"TDPelornAddr", &f.tdPelorn}, {"MDPelornAddr", &f.mdPelorn}};
    for (const auto &t : texts) {
        if (!t.second->isEmpty())
            s.setValue(QLatin1String(t.first), *t.second);
    }
    s.endGroup();
}

void updateKind(KindFields f, const CurrentLoginInfoField &info, bool clearTD)
{
    f.accountUsing = info.AccountUsing;
    if (clearTD)
        f.tdActual.clear();
    for (const NodeLineInfoField &line : info.TDNodeLines)
        f.tdActual.append(line.Address);
    f.mdActual = info.MDNodeLine.Address;
    f.tdPelorn = info.SimTDNodeLine.Address;
    f.mdPelorn = info.SimMDNodeLine.Address;
}

QStringList normalisedAddresses(const QStringList &list)
{
    QStringList out;
    out.reserve(list.size());
    for (const QString &a : list)
        out.append(a.toLower().trimmed());
    return out;
}

} // namespace

void WindowManager::readAddressIni()
{
    tdNodeLines.clear();
    otherNodeLines.clear();

    const auto settings = openProgramIni(QStringLiteral("data/addr/address.ini"), "GBK", QStringLiteral("地址文件"));
    QSettings &s = *settings;
    if (s.childGroups().isEmpty())
        return;

    s.beginGroup(QStringLiteral("AddressCount"));
    const int tdCount = boundedCount(s, "TDCount");
    const int mdCount = boundedCount(s, "MDCount");
    const int lzCount = boundedCount(s, "LZCount");
    const int shCount = boundedCount(s, "EMDSHCount");
    const int szCount = boundedCount(s, "EMDSZCount");
    s.endGroup();

    s.beginGroup(QStringLiteral("TD_List"));
    for (int n = 1; n <= tdCount; ++n) {
        const ListEntry e{s, "TD_", n};
        NodeLineInfoField line;
        line.AddressName = e.text("AddressName");
        if (line.AddressName.isEmpty())
            continue;
        line.Address = e.text("Address");
        line.AddressType = e.number("AddressType", 0);
        line.AddressAccount = e.number("AddressAccount", 0);
        line.NodeID = e.text("NodeID");
        line.CarrierType = e.number("CarrierType", -1);
        line.LineKind = 1;
        tdNodeLines[line.AddressType][line.AddressAccount].append(line);
    }
    s.endGroup();

    s.beginGroup(QStringLiteral("MD_List"));
    for (int n = 1; n <= mdCount; ++n) {
        const ListEntry e{s, "MD_", n};
        NodeLineInfoField line;
        line.AddressName = e.text("AddressName");
        if (line.AddressName.isEmpty() || e.number("AddressType", 0) != 1)
            continue;
        line.Address = e.text("Address");
        line.AddressType = 1;
        line.AddressAccount = e.number("AddressAccount", 0);
        line.NodeID = e.text("NodeID");
        line.CarrierType = e.number("CarrierType", -1);
        line.LineKind = 2;
        otherNodeLines[2].append(line);
    }
    s.endGroup();

    s.beginGroup(QStringLiteral("LZ_List"));
    for (int n = 1; n <= lzCount; ++n) {
        const ListEntry e{s, "LZ_", n};
        NodeLineInfoField line;
        line.AddressName = e.text("AddressName");
        if (line.AddressName.isEmpty())
            continue;
        line.Address = e.text("Address");
        line.CarrierType = e.number("CarrierType", -1);
        line.LineKind = 3;
        otherNodeLines[3].append(line);
    }
    s.endGroup();

    struct EmdList { const char *group; const char *prefix; int count; int kind; };
    const EmdList emd[] = {{"EMD_SH_List", "EMD_SH_", shCount, 4}, {"EMD_SZ_List", "EMD_SZ_", szCount, 5}};
    for (const EmdList &l : emd) {
        s.beginGroup(QLatin1String(l.group));
        for (int n = 1; n <= l.count; ++n) {
            const ListEntry e{s, l.prefix, n};
            NodeLineInfoField line;
            line.AddressName = e.text("AddressName");
            if (line.AddressName.isEmpty())
                continue;
            line.Address = e.text("Address");
            line.NodeID = e.text("NodeID");
            line.CarrierType = e.number("CarrierType", -1);
            line.LineKind = l.kind;
            otherNodeLines[l.kind].append(line);
        }
        s.endGroup();
    }
}

void WindowManager::readLastLoginInfoIni()
{
    lastLoginInfo = LastLoginInfoField();
    mkpath_Data_Config();
    auto settings = openLastLogin();
    QSettings &s = *settings;
    LastLoginInfoField &l = lastLoginInfo;

    s.beginGroup(QStringLiteral("LoginInfo"));
    l.UserID = text(s, QStringLiteral("UserID"));
    l.MarketTypeUsing = number(s, QStringLiteral("MarketTypeUsing"), -1);
    s.endGroup();

    readKind(s, "Stock", stockFields(l));
    readKind(s, "Credit", creditFields(l));

    s.beginGroup(QStringLiteral("GeneralNode"));
    l.LZAddr = text(s, QStringLiteral("LZAddr"));
    l.EMDSHAddr = text(s, QStringLiteral("EMDSHAddr"));
    l.EMDSZAddr = text(s, QStringLiteral("EMDSZAddr"));
    s.endGroup();

    l.StockTDActualAddr = normalisedAddresses(l.StockTDActualAddr);
    l.CreditTDActualAddr = normalisedAddresses(l.CreditTDActualAddr);
}

void WindowManager::UpdateLastLoginInfo(const CurrentLoginInfoField &info, bool keepTDList)
{
    LastLoginInfoField &l = lastLoginInfo;
    l.UserID = info.UserID;
    l.MarketTypeUsing = info.MarketTypeUsing;
    // Adding accounts from a running main window keeps the stock lines;
    // the credit lines are always replaced.
    if (info.MarketTypeUsing == ApiType_Stock)
        updateKind(stockFields(l), info, !keepTDList);
    else if (info.MarketTypeUsing == ApiType_Credit)
        updateKind(creditFields(l), info, true);
    l.LZAddr = info.LZNodeLine.Address;
    l.EMDSHAddr = info.EMDSHNodeLine.Address;
    l.EMDSZAddr = info.EMDSZNodeLine.Address;
}

void WindowManager::writeLastLoginInfoIni()
{
    LastLoginInfoField &l = lastLoginInfo;
    if (l.UserID.isEmpty())
        return;
    mkpath_Data_Config();
    auto settings = openLastLogin();
    QSettings &s = *settings;

    s.beginGroup(QStringLiteral("LoginInfo"));
    s.setValue(QStringLiteral("UserID"), l.UserID.trimmed());
    s.setValue(QStringLiteral("MarketTypeUsing"), l.MarketTypeUsing);
    s.endGroup();

    writeKind(s, "Stock", stockFields(l));
    writeKind(s, "Credit", creditFields(l));

    s.beginGroup(QStringLiteral("GeneralNode"));
    if (!l.LZAddr.isEmpty())
        s.setValue(QStringLiteral("LZAddr"), l.LZAddr);
    if (!l.EMDSHAddr.isEmpty())
        s.setValue(QStringLiteral("EMDSHAddr"), l.EMDSHAddr);
    if (!l.EMDSZAddr.isEmpty())
        s.setValue(QStringLiteral("EMDSZAddr"), l.EMDSZAddr);
    s.endGroup();
    saveProgramIni(s, QStringLiteral("上次登录记录"));
}

} // namespace LOZ_SC_Space
