#include "account/UserDataManager.h"

#include "account/UserData.h"
#include "account/stock/KplStockUserData.h"
#include "shell/WindowManager.h"

#include <QDebug>

namespace LOZ_SC_Space {

UserDataManager *UserDataManager::mUDMInstance = nullptr;

namespace {
// The kinds this build creates; a kind's own registration (or a test's)
// replaces its entry.
QMap<int, UserDataManager::StoreMaker> &storeMakers()
{
    static QMap<int, UserDataManager::StoreMaker> m{
        {ApiType_Stock, [] { return static_cast<UserData *>(new KplStockUserData()); }},
    };
    return m;
}
} // namespace

UserDataManager *UserDataManager::instance()
{
    if (!mUDMInstance)
        mUDMInstance = new UserDataManager();
    return mUDMInstance;
}

void UserDataManager::deleteInstance()
{
    if (!mUDMInstance)
        return;
    // In order of creation; each store is still registered while its
    // destructor runs and leaves the registry right after, so no lookup
    // ever returns a store already gone.
    const QVector<UserData *> stores = mUDMInstance->vecUserData;
    for (UserData *ud : stores) {
        if (!ud)
            continue;
        const int id = ud->getUserDataID();
        // The workers call the store's virtual look-ups: they stop before
        // the first destructor runs, whatever kind the store is.
        ud->shutdownOwnedParts();
        delete ud;
        mUDMInstance->vecUserData.removeOne(ud);
        if (mUDMInstance->mpUserData.value(id) == ud)
            mUDMInstance->mpUserData.remove(id);
    }
    mUDMInstance->vecUserData.clear();
    mUDMInstance->mpUserData.clear();
}

void UserDataManager::registerStoreMaker(ApiType type, StoreMaker maker)
{
    storeMakers().insert(type, std::move(maker));
}

int UserDataManager::createUserData(ApiType type)
{
    // The option kind too: its login is reached through the last login's
    // kind, as the login dialog offers no button for it.
    if (type != ApiType_Stock && type != ApiType_Credit && type != ApiType_SOption)
        return -1;
    return createStoreOfKind(type);
}

int UserDataManager::createStoreOfKind(ApiType type)
{
    const auto it = storeMakers().constFind(type);
    if (it == storeMakers().constEnd() || !*it) {
        qDebug() << "UserDataManager::createUserData: no account store for kind" << int(type);
        return -1;
    }
    UserData *ud = (*it)();
    if (!ud)
        return -1;
    UserDataManager *self = instance();
    self->vecUserData.append(ud);
    self->mpUserData.insert(ud->getUserDataID(), ud);
    ud->initPostConstructor();
    return ud->getUserDataID();
}

bool UserDataManager::deleteUserData(int udID)
{
    qDebug() << "UserDataManager::deleteUserData(" << udID << ")";
    UserDataManager *self = instance();
    const auto it = self->mpUserData.constFind(udID);
    if (it == self->mpUserData.constEnd()) {
        qDebug() << "invalid userID when trying to delete";
        return false;
    }
    UserData *ud = it.value();
    if (!ud) {
        qDebug() << "ud is Null when trying to delete";
        return false;
    }
    self->vecUserData.removeOne(ud);
    ud->deleteLater();
    self->mpUserData.remove(udID);
    emit WindowManager::instance()->signalUpdateInvestorIDList();
    return true;
}

UserData *UserDataManager::getUserData(int udID) const
{
    return mpUserData.value(udID, nullptr);
}

bool UserDataManager::isExistsAnotherUserData(ApiType type, int udID, QString &userID) const
{
    for (UserData *ud : vecUserData) {
        if (!ud || ud->getApiType() != type || ud->getUserDataID() == udID)
            continue;
        userID = ud->getLoginUserID();
        if (!userID.isEmpty())
            return true;
    }
    return false;
}

} // namespace LOZ_SC_Space
