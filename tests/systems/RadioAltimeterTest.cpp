// The radio altimeter: slant correction, bus signal 116 and its status, the
// shared-block radio height and the INOP entries as the supplies change.
#include "systems/RadioAltimeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "foundation/ArincBus.h"
#include "foundation/InopSystem.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FlightModelFields.h"

namespace {

constexpr int kA320 = 13;

// The altimeter and the bus are both built on the one block that sim owns, so what a step writes
// can be read back through bus and sim with no call in between. sim is declared first and so
// destroyed last, after the two objects built on its address.
struct RadioAltimeterFixture : ::testing::Test {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<ZelkP0001_02_ArincBus> bus;
    std::unique_ptr<ZelkP0001_02_RadioAltimeter> ra;

    void SetUp() override
    {
        InopSystem::ResetForTests();
        sim->Clear();
        sim->Set(AircraftType, int32_t{kA320});
        // Consumer 58 draws from A320 buses 0 and 1.
        sim->Record(ElectricalConsumers[58]).primaryBus = 0;
        sim->Record(ElectricalConsumers[58]).secondaryBus = 1;
        Supply(true, true);
        bus = std::make_unique<ZelkP0001_02_ArincBus>(1, ZelkP0001_02_ArincBus::TableOf(sim.get(), 1));
        ra = std::make_unique<ZelkP0001_02_RadioAltimeter>(sim.get());
    }

    // Sets the powered flags of buses 0 and 1 and nothing else; the tests read the effect after
    // the next Fly, which runs the step.
    void Supply(bool ra1, bool ra2)
    {
        sim->Record(ElectricalBuses12[0]).powered = ra1 ? 1 : 0;
        sim->Record(ElectricalBuses12[1]).powered = ra2 ? 1 : 0;
    }
    // Takes the attitude in degrees and stores radians, pitch in element 5 and roll in element 3,
    // then runs a single step of 1/30 s.
    void Fly(double height, double pitchDeg, double rollDeg)
    {
        sim->Set(HeightAboveTerrain, height);
        sim->Set(EulerBlock[5], pitchDeg * kRadiansPerDegree);
        sim->Set(EulerBlock[3], rollDeg * kRadiansPerDegree);
        ra->Step(1.0 / 30.0);
    }
    const ArincSignalSlot& Slot() { return *bus->GetSignalSlot(58, 116, 0); }
    // The slot keeps its value as raw bytes, so they are copied into a double instead of being
    // read through a cast pointer.
    double SentValue()
    {
        double v;
        std::memcpy(&v, Slot().value, sizeof v);
        return v;
    }
    // Entries with a key of 0 or below are skipped. The set drops order and repeats, so a text
    // listed twice looks the same as one listed once.
    std::set<std::string> InopTexts()
    {
        std::set<std::string> texts;
        for (const InopEntry& e : sim->Record(InopList).entries)
            if (e.key > 0)
                texts.insert(e.text);
        return texts;
    }
};

// Height, pitch, roll -> radio altitude, and the status of signal 116: set
// below 5000 ft, clear from it on, while the value is still sent.
TEST_F(RadioAltimeterFixture, RadioAltitudeAndStatus)
{
    // The height is divided by the cosine of the tilt and 5 is taken off: 100 / cos 10 degrees =
    // 101.5427, which gives 96.5427 for pitch and roll alike. Nothing is clamped at zero, so 2
    // gives -3. Heights are in metres: 1525 m lies just above 5000 ft (1524 m), so the status is
    // clear.
    struct Case {
        double height, pitch, roll, expected;
        uint8_t status;
    } cases[] = {
        {5.0, 0.0, 0.0, 0.0, 1},  {100.0, 10.0, 0.0, 96.5427, 1}, {100.0, 0.0, 10.0, 96.5427, 1},
        {2.0, 0.0, 0.0, -3.0, 1}, {1530.0, 0.0, 0.0, 1525.0, 0},  {3000.0, 0.0, 0.0, 2995.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        Fly(c.height, c.pitch, c.roll);
        EXPECT_NEAR(SentValue(), c.expected, 1e-3);
        EXPECT_NEAR(sim->Get(RadioAltitude), c.expected, 1e-3);
        EXPECT_EQ(Slot().status, c.status);
        // The unit itself stays valid even in the rows where the signal's status is clear.
        EXPECT_EQ(bus->GetLriStatus(58), 1);
    }
}

TEST_F(RadioAltimeterFixture, UnpoweredMarksTheUnitInvalidAndKeepsTheLastHeight)
{
    Fly(100.0, 0.0, 0.0);
    Supply(false, false);
    // A working altimeter would now show 195, so the 95 expected below can only be the height kept
    // from the first step.
    Fly(200.0, 0.0, 0.0);
    EXPECT_EQ(bus->GetLriStatus(58), 0);
    EXPECT_NEAR(sim->Get(RadioAltitude), 95.0, 1e-6);
    EXPECT_EQ(sim->Record(ElectricalConsumers[58]).loadOnPrimary, 0);
    EXPECT_EQ(sim->Record(ElectricalConsumers[58]).loadOnSecondary, 0);
}

// Supplies of the two altimeters -> the one INOP entry that names the lost ones.
TEST_F(RadioAltimeterFixture, InopEntriesFollowTheSupplies)
{
    // All rows run on one altimeter, so each must also remove the text of the row before; the last
    // row shows that the list empties again once both supplies are back.
    struct Case {
        bool ra1, ra2;
        std::set<std::string> texts;
    } cases[] = {
        {true, true, {}},           {true, false, {"RA 2"}}, {false, true, {"RA 1"}},
        {false, false, {"RA 1+2"}}, {true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ra1) + std::to_string(c.ra2));
        Supply(c.ra1, c.ra2);
        Fly(10.0, 0.0, 0.0);
        EXPECT_EQ(InopTexts(), c.texts);
    }
}

TEST_F(RadioAltimeterFixture, FrozenKeepsOnlyTheStepTime)
{
    Fly(100.0, 0.0, 0.0);
    sim->Set(FreezeByte, uint8_t{1});
    sim->Set(HeightAboveTerrain, 300.0);
    // The step length differs from the 1/30 s used by Fly, so reading 0.5 back shows that this
    // frozen step was noted, while the height stays at 95 instead of moving to 295.
    ra->Step(0.5);
    EXPECT_DOUBLE_EQ(ra->GetStepTime(), 0.5);
    EXPECT_NEAR(sim->Get(RadioAltitude), 95.0, 1e-6);
}

} // namespace
