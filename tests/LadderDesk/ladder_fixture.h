#pragma once
// What the grid desk's tests share: the simulated broker's accounts logged
// in once, the grid engine installed in the program folder, task records
// and the account's grid service.
#include "SimAccounts.h"

#include "GridOrderWid.h"
#include "ServiceGridOrder.h"

#include "account/UserDataManager.h"

#include "LatticeEngineOrdApi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstring>
#include <string>

namespace laddertest {

using MYLATTICEENGINEORDAPI::GridOrdTaskField;

inline bool installEngine(const QString &programDir)
{
    const QString dir = programDir + QStringLiteral("/data/api/gridord");
    QDir().mkpath(dir);
    const QString target = dir + QStringLiteral("/libLatticeEngine.so");
    return QFile::exists(target) || QFile::copy(QStringLiteral(LAN_LATTICE_ENGINE_FILE), target);
}

template <size_t N>
void put(char (&dst)[N], const char *src)
{
    std::memset(dst, 0, N);
    std::memcpy(dst, src, std::min(std::strlen(src), N - 1));
}

// A stopped task of 5-tick steps on the security, 100 per grid.
inline GridOrdTaskField task(int id, const char *code = "600000", char exchange = '1')
{
    GridOrdTaskField t;
    std::memset(static_cast<void *>(&t), 0, sizeof t);
    t.TaskID = id;
    const std::string c = code;
    put(t.SecurityLabel, ((exchange == '1' ? "SH" : exchange == '2' ? "SZ" : "BJ") + c).c_str());
    put(t.SecurityKey, (c + '_' + exchange).c_str());
    put(t.SecurityID, c.c_str());
    t.ExchangeID = exchange;
    put(t.StartTime, "00:00:00");
    put(t.EndTime, "00:00:00");
    t.RiseAmplitude = 5;
    t.FallAmplitude = 5;
    t.AmplitudeType = 1;
    t.QuoteOptimizeType = 1;
    t.BuyVolumePerGrid = 100;
    t.SellVolumePerGrid = 100;
    t.BuyDirection = '0';
    t.SellDirection = '1';
    t.Status = '4';
    t.CreateDate = t.UpdateDate = 20260105;
    return t;
}

// The id of a store that is not logged in, under its own login id.
inline int offlineStore(const char *loginId, LOZ_SC_Space::ApiType kind = LOZ_SC_Space::ApiType_Stock)
{
    using namespace LOZ_SC_Space;
    const int id = UserDataManager::instance()->createUserData(kind);
    if (UserData *ud = UserDataManager::instance()->getUserData(id))
        ud->setLoginUserID(QString::fromLatin1(loginId));
    return id;
}

inline LOZ_SC_Space::UserData *store(int id)
{
    return LOZ_SC_Space::UserDataManager::instance()->getUserData(id);
}

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace laddertest
