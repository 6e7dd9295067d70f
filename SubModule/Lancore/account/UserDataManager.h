#pragma once
// The process-wide registry of account stores (account id -> UserData).
// GUI thread only.
#include "common/LanTypes.h"
#include "common/LancoreExport.h"

#include <QMap>
#include <QString>
#include <QVector>

#include <functional>

namespace LOZ_SC_Space {

class UserData;

class LANCORE_EXPORT UserDataManager
{
public:
    using StoreMaker = std::function<UserData *()>;

    static UserDataManager *instance();
    // Deletes every store at once and empties the registry; the instance stays.
    static void deleteInstance();

    // How a kind's store is built: the spot-stock store is built in, other
    // kinds announce theirs; a later registration replaces the kind's entry.
    // createUserData builds stock, credit and option stores.
    static void registerStoreMaker(ApiType type, StoreMaker maker);
    // Creates, registers and post-constructs a store; its account id, or -1
    // for a kind this build does not create.
    int createUserData(ApiType type);
    // The same for any kind whose store announced itself (the option kind
    // included); -1 when none did.
    int createStoreOfKind(ApiType type);
    // Unregisters a store and deletes it through the event loop.
    bool deleteUserData(int udID);
    UserData *getUserData(int udID) const;
    // Whether another store of the kind with a login user id exists; that
    // id is copied into userID.
    bool isExistsAnotherUserData(ApiType type, int udID, QString &userID) const;

    QVector<UserData *> vecUserData;
    QMap<int, UserData *> mpUserData;

    static UserDataManager *mUDMInstance;
};

} // namespace LOZ_SC_Space
