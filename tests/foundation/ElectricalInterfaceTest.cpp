/*
 * Checks how a consumer finds out whether its electrical buses are live and reports its load back.
 * ConnectConsumer picks a bus table by aircraft type and reads the consumer's bus numbers;
 * IsPowered then looks at the buses and remembers which one supplies power. ReportPowerState
 * relies on that memory, so it has to follow IsPowered.
 */
#include <gtest/gtest.h>

#include <memory>

#include "foundation/ElectricalInterface.h"

namespace {

class ElectricalInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override { m_block->Clear(); }
    SimBlock& sim() { return *m_block; }
    ElectricalConsumer& Consumer(uint32_t c) { return sim().Record(ElectricalConsumers[c]); }
    std::unique_ptr<SimBlock> m_block = std::make_unique<SimBlock>();
};

} // namespace

TEST_F(ElectricalInterfaceTest, AircraftTypeChoosesTheBusTable)
{
    struct Case {
        int32_t type;
        bool family; // 12-bus table from 116304
    };
    for (Case c : {Case{10, true}, Case{11, true}, Case{14, true}, Case{8, false}, Case{9, false}, Case{15, false},
                   Case{0, false}}) {
        m_block->Clear();
        sim()[AircraftType] = c.type;
        ZelkP0001_02_ElectricalInterface e;
        e.ConnectConsumer(m_block.get(), 5);
        EXPECT_FALSE(e.IsPowered()) << c.type;
        // The cleared consumer record names bus 0. Powering bus 0 of one table at a time shows
        // which table the type selected, and that bus power is read at each call, not at
        // connection.
        sim().Record(ElectricalBuses12[0]).powered = 1;
        EXPECT_EQ(e.IsPowered(), c.family) << c.type;
        sim().Record(ElectricalBuses12[0]).powered = 0;
        sim().Record(ElectricalBuses10[0]).powered = 1;
        EXPECT_EQ(e.IsPowered(), !c.family) << c.type;
    }
}

TEST_F(ElectricalInterfaceTest, SecondaryBusAndLoadFlags)
{
    sim()[AircraftType] = 13;
    Consumer(7).primaryBus = 2;
    Consumer(7).secondaryBus = 3;
    ZelkP0001_02_ElectricalInterface e;
    // Connecting comes after the bus numbers are set, since they are read only at that point.
    e.ConnectConsumer(m_block.get(), 7, 99);
    // Before any IsPowered: both flags 0 whether on or off.
    e.ReportPowerState(true);
    EXPECT_EQ(Consumer(7).loadOnPrimary, 0);
    EXPECT_EQ(Consumer(7).loadOnSecondary, 0);

    sim().Record(ElectricalBuses12[3]).powered = 1;
    EXPECT_TRUE(e.IsPowered());
    e.ReportPowerState(true);
    EXPECT_EQ(Consumer(7).loadOnPrimary, 0);
    // Only the secondary bus, 3, is live, so it carries the load.
    EXPECT_EQ(Consumer(7).loadOnSecondary, 1);

    sim().Record(ElectricalBuses12[2]).powered = 1;
    EXPECT_TRUE(e.IsPowered());
    e.ReportPowerState(true);
    // Once both buses are live the primary takes the whole load and the secondary flag returns to
    // 0; the load is not shared.
    EXPECT_EQ(Consumer(7).loadOnPrimary, 1);
    EXPECT_EQ(Consumer(7).loadOnSecondary, 0);

    e.ReportPowerState(false);
    EXPECT_EQ(Consumer(7).loadOnPrimary, 0);
    EXPECT_EQ(Consumer(7).loadOnSecondary, 0);
}

TEST_F(ElectricalInterfaceTest, BusBeyondTheTableKeepsTheEarlierFlag)
{
    sim()[AircraftType] = 13;
    Consumer(1).primaryBus = 0;
    ZelkP0001_02_ElectricalInterface e;
    e.ConnectConsumer(m_block.get(), 1);
    sim().Record(ElectricalBuses12[0]).powered = 1;
    EXPECT_TRUE(e.IsPowered());
    // The consumer's record is read once, at connection; a later bus number of
    // 12 reaches the interface only through a new connection.
    Consumer(1).primaryBus = 12;
    e.ConnectConsumer(m_block.get(), 1);
    sim().Record(ElectricalBuses12[0]).powered = 0;
    // Valid numbers are 0 to 11. Number 12 skips the lookup, and reconnecting does not reset the
    // flag. The secondary bus is 0, which is now off, so the result can only come from the kept
    // primary flag.
    EXPECT_TRUE(e.IsPowered()); // primary flag kept from before
    Consumer(1).primaryBus = -1;
    e.ConnectConsumer(m_block.get(), 1);
    // A negative number, unlike one that is too large, clears the flag.
    EXPECT_FALSE(e.IsPowered());
}

TEST_F(ElectricalInterfaceTest, UnconnectedIsNeverPoweredAndWritesNothing)
{
    // Type 0 uses the 10-bus table, so an interface that wrongly fell back to bus 0 would appear
    // powered.
    sim().Record(ElectricalBuses10[0]).powered = 1;
    ZelkP0001_02_ElectricalInterface fresh;
    EXPECT_FALSE(fresh.IsPowered());
    for (int consumer : {-1, 76, 1000}) {
        ZelkP0001_02_ElectricalInterface e;
        e.ConnectConsumer(m_block.get(), consumer);
        EXPECT_FALSE(e.IsConnected());
        EXPECT_EQ(e.GetPrimaryBus(), -1);
        EXPECT_FALSE(e.IsPowered());
        e.ReportPowerState(true);
    }
    // Consumers run from 0 to 75, so 76 is the first invalid number; the reports above must leave
    // every record alone.
    for (uint32_t c = 0; c < 76; ++c)
        EXPECT_EQ(Consumer(c).loadOnPrimary, 0);
    ZelkP0001_02_ElectricalInterface noBlock;
    noBlock.ConnectConsumer(nullptr, 3);
    EXPECT_FALSE(noBlock.IsPowered());
    noBlock.ReportPowerState(true);
}
