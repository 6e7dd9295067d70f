#pragma once
// Base of the per-account strategy services that the strategy desks keep
// behind their panels (grid, scheduled orders, triggers, iceberg). A desk
// creates its service once per account and registers it with
// UserData::SetServiceStgy; the account store deletes it with itself
// unless it was deleted before.

#include "common/LancoreExport.h"

#include <QObject>

namespace LOZ_SC_Space {

class MyStandardTableModel;
class TableHeader;
class UserData;

class LANCORE_EXPORT ServiceStrategyBase : public QObject
{
    Q_OBJECT
public:
    ServiceStrategyBase(int udID, QObject *parent);
    ~ServiceStrategyBase() override;

    MyStandardTableModel *getModelOrder() const { return m_pModelOrder; }
    MyStandardTableModel *getModelTrade() const { return m_pModelTrade; }

    // Set by the subclass; the models are its Qt children.
    MyStandardTableModel *m_pModelOrder = nullptr;
    MyStandardTableModel *m_pModelTrade = nullptr;
    // Created by the subclass; not deleted by the base.
    TableHeader *m_pHeaderOrder = nullptr;
    TableHeader *m_pHeaderTrade = nullptr;
    int m_udID = -1;
    // Looked up once at construction; null for an unknown account.
    UserData *m_pUserData = nullptr;

protected:
    void customEvent(QEvent *event) override;
};

} // namespace LOZ_SC_Space
