#pragma once
// A minimal account store for the tests: the base class with the one
// operation every kind must give.
#include "account/UserData.h"

class TestStore : public LOZ_SC_Space::UserData
{
public:
    explicit TestStore(LOZ_SC_Space::ApiType type) : UserData(type) {}
    QString vGetTerminalInfo() override { return QStringLiteral("HD=NA;"); }
    void initPostConstructor() override { ++postConstructed; }
    unsigned int nextDorvane() { return GetNextDorvaneReqID(); }
    static int nextId() { return generateID(); }
    void setDorvaneCounter(int v) { nDorvaneReqID = v; }
    void setTDNodeID(const QString &id) { nodeTD.NodeID = id; }

    int postConstructed = 0;
};
