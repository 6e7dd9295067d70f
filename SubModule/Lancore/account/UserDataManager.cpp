#include "account/UserDataManager.h"

#include "account/UserData.h"
#include "shell/WindowManager.h"

#include <QDebug>

namespace LOZ_SC_Space {

UserDataManager *UserDataManager::mUDMInstance = nullptr;

namespace {
QMap<int, UserDataManager::StoreMaker> &storeMakers()
{
    static QMap<int, UserDataManager::StoreMaker> m;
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
    const QVector<UserData *> stores = mUDMInstance->vecUserData;
    mUDMInstance->vecUserData.clear();
    mUDMInstance->mpUserData.clear();
    for (UserData *ud : stores)
        delete ud;
}

void UserDataManager::registerStoreMaker(ApiType type, StoreMaker maker)
{
    storeMakers().insert(type, std::move(maker));
}

int UserDataManager::createUserData(ApiType type)
{
    if (type != ApiType_Stock && type != ApiType_Credit)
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
