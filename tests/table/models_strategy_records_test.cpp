/*
 * Pins down the strategy events and plain records by their numbers, sizes, member order and
 * registered names, so that a change to one of them shows up as a failed test. Events and records
 * are built on the spot or examined as types; no event is posted to a loop.
 */
#include "strategy/StrategyEvents.h"

#include <QCoreApplication>
#include <QMetaType>

#include <gtest/gtest.h>

#include <cstddef>

using namespace LOZ_SC_Space;
using namespace MYSTRATEGYBASEAPI;

TEST(StrategyRecords, ChangeSliceCarriesTheIdWithoutAllocation)
{
    // 65535 and 65536 lie on both sides of the 16-bit limit: an id cut to 16 bits would come back
    // as 0 for 65536.
    for (int id : {0, 1, 65535, 65536, 2000000000, -1}) {
        MyEventChangeSlice e(StrategyType::POV, id);
        EXPECT_EQ(e.type(), QEvent::Type(50003));
        EXPECT_EQ(e.strategyID(), id);
        EXPECT_EQ(e.strategyType, 2);
    }
}

TEST(StrategyRecords, EventTypesAndPayloads)
{
    // The events own their heap payloads until a receiver takes them.
    auto *order = new MyOrderInsertInfo{};
    auto *cancel = new MyOrderActionInfo{};
    auto *text = new std::string("09:30:00hello");
    MyEventPushOrder a(StrategyType::TWAP, order);
    MyEventPushCancel b(StrategyType::TWAP, cancel);
    MyEventLogStrategy c(StrategyType::TWAP, text);
    EXPECT_EQ(int(a.type()), 50001);
    EXPECT_EQ(int(b.type()), 50002);
    EXPECT_EQ(int(c.type()), 50004);
    // The same pointers must come back, not copies of the payloads.
    EXPECT_EQ(a.info(), order);
    EXPECT_EQ(b.info(), cancel);
    EXPECT_EQ(c.text(), text);
}

TEST(StrategyRecords, FieldWidthsAndOrder)
{
    EXPECT_EQ(sizeof(MyStrategyField::SecurityCode), 20u);
    EXPECT_EQ(sizeof(MyStrategyField::SecurityKey), 10u);
    EXPECT_EQ(sizeof(MyStrategyField::StrategyName), 100u);
    // Checks relative order, so padding between the members is free to change.
    EXPECT_LT(offsetof(MyStrategyField, StrategyID), offsetof(MyStrategyField, SecurityCode));
    EXPECT_LT(offsetof(MyStrategyField, TotalVolume), offsetof(MyStrategyField, MarketDataTime));
    EXPECT_EQ(sizeof(MyOrderInsertInfo::StrategyTag), 33u);
    EXPECT_EQ(sizeof(MyOrderActionInfo::OrderSysID), 21u);
    EXPECT_LT(offsetof(MyMarketDataField, AskPrice1), offsetof(MyMarketDataField, BidPrice1));
    EXPECT_LT(offsetof(MyMarketDataField, AskVolume5), offsetof(MyMarketDataField, AskVolume1));
    // Zero-initialised record of an unknown task.
    MyStrategyField none{};
    // A zeroed record has to read as Initial, which ties that status to 0.
    EXPECT_EQ(none.Status, int(StrategyStatus::Initial));
    EXPECT_EQ(int(StrategyStatus::AutoPaused), -5);
}

TEST(StrategyRecords, MetaTypesKnownByTheirNames)
{
    // The lookup goes by exact text, namespace included; a name that was not registered answers
    // UnknownType.
    for (const char *name : {"MYSTRATEGYBASEAPI::MyOrderInsertInfo*", "MYSTRATEGYBASEAPI::MyOrderActionInfo*",
                             "std::shared_ptr<MYSTRATEGYBASEAPI::MyMarketDataField>"})
        EXPECT_NE(QMetaType::type(name), int(QMetaType::UnknownType)) << name;
}
