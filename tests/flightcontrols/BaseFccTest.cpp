// The computer base: bus inputs and their validity, the high-speed reference,
// flap configuration, hydraulic letters and normalisation.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "flightcontrols/BaseFcc.h"
#include "flightcontrols/FlightControlSystemOut.h"
#include "flightcontrols/RollYawLaws.h"
#include "foundation/Units.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FlightControlFields.h"

namespace {

// Feeds a BaseFcc through two buses and the data block and checks what it derives from them. Air
// data goes on bus 1 and flap angles on bus 3, each under its own unit number, and ReadInputs
// takes them in, so a test writes first, reads next and asserts last. Hydraulic pressures and
// autopilot orders bypass the buses and need their own calls, UpdateHydraulics and ReadAutopilot.
// Values stay as last read, so a changed input needs another read before it shows.
constexpr int kAirDataUnit = 1;
constexpr int kFlapUnit = 34;

// Both buses work on tables inside the block, so the block is declared first and therefore
// destroyed after them.
struct BaseFccFixture : ::testing::Test {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<ZelkP0001_02_ArincBus> bus1, bus3;
    BaseFcc fcc;

    void SetUp() override
    {
        // Clearing has to come before the unit statuses are set, since the bus tables are part of
        // this block.
        sim->Clear();
        bus1 = std::make_unique<ZelkP0001_02_ArincBus>(1, ZelkP0001_02_ArincBus::TableOf(sim.get(), 1));
        bus3 = std::make_unique<ZelkP0001_02_ArincBus>(3, ZelkP0001_02_ArincBus::TableOf(sim.get(), 3));
        bus1->SetLriStatus(1, kAirDataUnit);
        bus3->SetLriStatus(1, kFlapUnit);
        fcc.Connect(0, sim.get());
        fcc.Initialise();
    }
    // The unit is made the source of the signal before the value is written. A failed ASSERT
    // leaves only this helper, not the calling test.
    static void Put(ZelkP0001_02_ArincBus& bus, int lri, int signal, double v)
    {
        ASSERT_TRUE(bus.SetSource(signal, 0, lri)) << signal;
        ASSERT_TRUE(bus.SetSignal(signal, &v, ARINC_DOUBLE, lri, 0, 1)) << signal;
    }
    // Speed is given in knots but goes on the bus in metres per second. Signal 43, the Mach
    // number, is left out on purpose for the validity test.
    void AirData(double casKt, double altitudeM)
    {
        Put(*bus1, kAirDataUnit, 44, casKt * kMetresPerSecondPerKnot);
        Put(*bus1, kAirDataUnit, 41, altitudeM);
    }
};

TEST_F(BaseFccFixture, MachUnreadableCountsOnlyAbove101Knots)
{
    AirData(90, 1000);
    fcc.ReadInputs(0.1);
    EXPECT_TRUE(fcc.IsAirDataValid());
    AirData(110, 1000);
    fcc.ReadInputs(0.1);
    EXPECT_FALSE(fcc.IsAirDataValid());
    // With a Mach number present, the same 110 kt that failed a step earlier is accepted.
    Put(*bus1, kAirDataUnit, 43, 0.3);
    fcc.ReadInputs(0.1);
    EXPECT_TRUE(fcc.IsAirDataValid());
    EXPECT_FALSE(fcc.IsInertialValid()); // nothing inertial on the bus
}

TEST_F(BaseFccFixture, HighSpeedReference)
{
    struct Case {
        double altitudeM;
        double lowKt, highKt;
    };
    const Case cases[] = {
        {35000 * kMetresPerFoot, 260, 285}, // Mach 0.82 at FL350, about 273 kt
        {0, 350, 350},
        {1e6, 350, 350}, // the atmosphere gives no Mach speed there (-1): 350 kt
    };
    for (const Case& c : cases) {
        AirData(250, c.altitudeM);
        fcc.ReadInputs(0.1);
        const double kt = fcc.GetHighSpeedReference() / kMetresPerSecondPerKnot;
        EXPECT_FALSE(std::isnan(kt)) << c.altitudeM;
        // The margin absorbs the rounding of converting knots to metres per second and back, which
        // matters where both bounds are 350.
        EXPECT_GE(kt, c.lowKt - 1e-9) << c.altitudeM;
        EXPECT_LE(kt, c.highKt + 1e-9) << c.altitudeM;
    }
}

// Computers sharing the system's record, reading in turn while the altitude
// stays, changes or comes back, find what a computer converting alone finds.
TEST_F(BaseFccFixture, SharedHighSpeedReferenceIsTheComputersOwn)
{
    FlightControlSystemOut shared;
    // These two share a record while the fixture's computer is connected without one, which makes
    // that computer the independent reference.
    BaseFcc a, b;
    a.Connect(0, sim.get(), &shared);
    a.Initialise();
    b.Connect(1, sim.get(), &shared);
    b.Initialise();
    // The list covers a repeated altitude, a return to an earlier one, the two zeros that compare
    // equal but differ in sign, and a height with no Mach speed.
    const double altitudes[] = {3000, 3000, 9000, 3000, 0.0, -0.0, 11500, 1e6, 3000};
    for (double altitude : altitudes) {
        AirData(250, altitude);
        fcc.ReadInputs(0.1);
        a.ReadInputs(0.1);
        EXPECT_EQ(a.GetHighSpeedReference(), fcc.GetHighSpeedReference()) << altitude;
        // The next computer reads after the altitude moved on.
        AirData(250, altitude + 100.0);
        // The reference reads again so that both computers are compared at the same altitude, for
        // example 3100 after 3000. A result kept from the earlier height would show here.
        fcc.ReadInputs(0.1);
        b.ReadInputs(0.1);
        EXPECT_EQ(b.GetHighSpeedReference(), fcc.GetHighSpeedReference()) << altitude;
    }
}

TEST_F(BaseFccFixture, FlapLeverCodeToConfiguration)
{
    Put(*bus3, kFlapUnit, 51, 10.0);
    Put(*bus3, kFlapUnit, 52, 12.0);
    struct Case {
        int lever;
        int configuration;
    };
    // Codes 10 and 12 act as 3 and 5, and 15 also gives 5, while 7, 11 and 0 all end in
    // configuration 1.
    const Case cases[] = {{3, 3}, {10, 3}, {5, 5}, {12, 5}, {15, 5}, {7, 1}, {11, 1}, {0, 1}, {2, 2}};
    for (const Case& c : cases) {
        (*sim)[FlapLeverCode] = c.lever;
        fcc.ReadInputs(0.1);
        EXPECT_EQ(fcc.GetFlapConfiguration(), c.configuration) << c.lever;
    }
    // The mean of signals 51 and 52: (10 + 12) / 2.
    EXPECT_DOUBLE_EQ(fcc.GetMeanFlapAngle(), 11.0);
}

TEST_F(BaseFccFixture, HydraulicLetters)
{
    (*sim)[HydraulicPressures[0]] = 3000.0; // green
    (*sim)[HydraulicPressures[1]] = 100.0;  // blue, exactly at the threshold
    (*sim)[HydraulicPressures[2]] = 100.5;  // yellow
    fcc.UpdateHydraulics();
    EXPECT_EQ((*sim)[HydraulicLetters[0]], 'G');
    // A lower-case letter goes with a system that is not available; the pressure must exceed 100,
    // not just equal it.
    EXPECT_EQ((*sim)[HydraulicLetters[1]], 'b');
    EXPECT_EQ((*sim)[HydraulicLetters[2]], 'Y');
    EXPECT_TRUE(fcc.IsHydraulicAvailable(0));
    EXPECT_FALSE(fcc.IsHydraulicAvailable(1));
    EXPECT_TRUE(fcc.IsHydraulicAvailable(2));
}

TEST(BaseFcc, Normalise)
{
    struct Case {
        double pos, neg, value, out;
    };
    // A negative value is divided by the size of the negative limit, -7.5 / 15 = -0.5, and a
    // positive one by the positive limit, 12.5 / 25 = 0.5. The third of the last case shows that
    // the result has float precision, hence the cast below.
    const Case cases[] = {{25, -15, -7.5, -0.5}, {25, -15, 12.5, 0.5}, {25, -15, 0, 0}, {3, -3, 1, 1.0 / 3.0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(BaseFcc::Normalise(c.pos, c.neg, c.value), static_cast<float>(c.out)) << c.value;
}

TEST_F(BaseFccFixture, FreezeSkipsTheRead)
{
    AirData(110, 1000);
    (*sim)[FreezeByte] = 1;
    fcc.ReadInputs(0.1);
    // The bus holds 110 kt, but no read has gone through yet, so the speed keeps its initial 0.
    EXPECT_EQ(fcc.GetCalibratedAirspeed(), 0.0);
}

} // namespace

namespace {

TEST_F(BaseFccFixture, YawLawTakesTheAutopilotYawOrderRead)
{
    (*sim)[AutopilotEngaged2] = 1;
    (*sim)[AutopilotOrders[0]] = 1.0;  // pitch
    (*sim)[AutopilotOrders[1]] = 2.0;  // roll
    (*sim)[AutopilotOrders[2]] = 12.0; // yaw
    fcc.ReadAutopilot();
    EXPECT_TRUE(fcc.IsAutopilotEngaged());
    // The order swaps on the way in: the block holds pitch then roll, while the computer keeps
    // roll at 0 and pitch at 1.
    EXPECT_DOUBLE_EQ(fcc.GetAutopilotValue(0), 2.0);
    EXPECT_DOUBLE_EQ(fcc.GetAutopilotValue(1), 1.0);
    YawControl yaw;
    EXPECT_DOUBLE_EQ(yaw.Compute(0.0, fcc, 0.1), 12.0);
    (*sim)[AutopilotEngaged2] = 0;
    // The engaged flag is a copy from the last read, so the yaw law would still return 12.0
    // without this call.
    fcc.ReadAutopilot();
    EXPECT_DOUBLE_EQ(yaw.Compute(0.0, fcc, 0.1), 0.0); // no sideslip: no coordination
}

} // namespace
