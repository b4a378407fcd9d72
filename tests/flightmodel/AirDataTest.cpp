// The air data computers and the air data system: altitudes, speeds and their statuses on bus 1, baro settings, lights
// and INOP entries.
#include "flightmodel/AirDataSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "foundation/ArincBus.h"
#include "foundation/InopSystem.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "platform/Clock.h"
#include "simdata/FlightModelFields.h"

namespace {

// One update lasts 1/30 s, so 30 updates make one second of simulated time.
constexpr double kDt = 2.0 / 60.0;

// Gives each test a cleared simulation block and a bus laid over that block's own table for bus 1.
// Whatever a computer built on the same block publishes can therefore be read back through the
// bus. The bus is declared after the block, so it is destroyed first.
struct AirDataFixture : ::testing::Test {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<ZelkP0001_02_ArincBus> bus;

    void SetUp() override
    {
        // Constructing a computer sleeps for 500 ms; with sleeping disabled the tests don't wait
        // for it. The switch is global, hence TearDown turns it back on.
        plat::SetSleepEnabled(false);
        InopSystem::ResetForTests();
        sim->Clear();
        bus = std::make_unique<ZelkP0001_02_ArincBus>(1, ZelkP0001_02_ArincBus::TableOf(sim.get(), 1));
        // The inertial reference units of the three sides are valid.
        for (int lri : {4, 5, 6})
            bus->SetLriStatus(1, lri);
    }
    void TearDown() override { plat::SetSleepEnabled(true); }

    // What a reader on the bus sees of one computer's slot.
    const ArincSignalSlot& Slot(int signal, int index) { return *bus->GetSignalSlot(index + 1, signal, index); }
    double Value(int signal, int index)
    {
        // The slot holds raw bytes, so the double is copied out rather than read through a cast
        // pointer.
        double v;
        std::memcpy(&v, Slot(signal, index).value, sizeof v);
        return v;
    }
};

// Builds the input of a computer that is switched on. The second of the three trailing flags is
// the ADR switch: the airspeed alive test passes 0 there to turn it off.
AdcInputRecord At(double ps, double pt, double tat, double baroHpa, double dt = kDt)
{
    return AdcInputRecord{ps, pt, tat, baroHpa, dt, 1, 1, 0};
}

TEST_F(AirDataFixture, StartUpPausesThroughThePlatformSleep)
{
    // The counter is global and other fixtures may have added to it, so it is cleared just before
    // the constructor runs. It counts the requested time even while sleeping is disabled.
    plat::ResetSleptMilliseconds();
    ZelkP0001_02_AirDataComputer adc(sim.get(), 0);
    EXPECT_EQ(plat::SleptMilliseconds(), 500u);
}

// At sea level at rest: altitudes 0, Mach and true airspeed 0 and marked not
// valid, the calibrated airspeed 0 (not the atmosphere's -1) and valid.
TEST_F(AirDataFixture, AtRestAtSeaLevel)
{
    ZelkP0001_02_AirDataComputer adc(sim.get(), 0);
    // Equal static and total pressure means no impact pressure, hence no speed. The temperature of
    // 288.15 K must come out as 15 degrees Celsius on signal 46.
    for (int i = 0; i < 10; ++i)
        adc.Update(At(101325.0, 101325.0, 288.15, 1013.25));
    EXPECT_TRUE(adc.IsValid());
    EXPECT_NEAR(Value(41, 0), 0.0, 1e-6);
    EXPECT_NEAR(Value(40, 0), 0.0, 1e-6);
    EXPECT_DOUBLE_EQ(Value(44, 0), 0.0);
    EXPECT_DOUBLE_EQ(Value(43, 0), 0.0);
    EXPECT_DOUBLE_EQ(Value(48, 0), 0.0);
    EXPECT_NEAR(Value(46, 0), 15.0, 1e-9);
    EXPECT_DOUBLE_EQ(Value(42, 0), 1013.25);
    EXPECT_EQ(Slot(44, 0).status, 1);
    EXPECT_EQ(Slot(41, 0).status, 1);
    EXPECT_EQ(Slot(43, 0).status, 0);
    EXPECT_EQ(Slot(48, 0).status, 0);
    EXPECT_EQ(bus->GetLriStatus(1), 1);
}

// Before the atmosphere publishes anything every input is 0: the computer
// publishes zeros, never a marker or a square root of one.
TEST_F(AirDataFixture, NoMarkerReachesTheBus)
{
    ZelkP0001_02_AirDataComputer adc(sim.get(), 1);
    adc.Update(At(0.0, 0.0, 0.0, 0.0));
    for (int signal = 40; signal <= 48; ++signal) {
        EXPECT_FALSE(std::isnan(Value(signal, 1))) << signal;
        EXPECT_GE(Value(signal, 1), 0.0) << signal;
    }
    EXPECT_DOUBLE_EQ(Value(44, 1), 0.0);
    EXPECT_DOUBLE_EQ(Value(48, 1), 0.0);
}

TEST_F(AirDataFixture, BaroCorrectedAltitude)
{
    ZelkP0001_02_AirDataComputer adc(sim.get(), 0);
    struct Case {
        double baroHpa, corrected;
    };
    // Near sea level one hectopascal is worth a little over 8 m: a setting 13.25 hPa below
    // standard gives -110.9 m, one 16.75 hPa above gives 138.6 m. The pressure altitude on signal
    // 41 must stay 0 whatever the setting.
    for (Case c : {Case{1013.25, 0.0}, Case{1000.0, -110.9}, Case{1030.0, 138.6}}) {
        adc.Update(At(101325.0, 101325.0, 288.15, c.baroHpa));
        EXPECT_NEAR(Value(40, 0), c.corrected, 0.2) << c.baroHpa;
        EXPECT_NEAR(Value(41, 0), 0.0, 1e-6);
    }
}

TEST_F(AirDataFixture, AirspeedLagsByThreeTenthsOfASecond)
{
    ZelkP0001_02_AirDataComputer adc(sim.get(), 0);
    const double ps = 101325.0, pt = 101325.0 + 6250.0; // about 100 m/s
    CAtmosphere atmosphere(0);
    const double target = atmosphere.CasFromImpactPressure(pt - ps);
    // One time constant has passed after 100 steps of 3 ms, so the airspeed should have covered 1
    // - 1/e, about 63 percent, of the way from 0. The short step keeps the discrete filter within
    // 0.01 of that exponential.
    for (int i = 0; i < 100; ++i) // 0.3 s
        adc.Update(At(ps, pt, 293.0, 1013.25, 0.003));
    EXPECT_NEAR(Value(44, 0) / target, 1.0 - std::exp(-1.0), 0.01);
    EXPECT_EQ(Slot(43, 0).status, 1);
    EXPECT_EQ(Slot(48, 0).status, 1);
    // The calibrated airspeed has only reached about 63 m/s here, so this fails if the true
    // airspeed is derived from the lagged value.
    EXPECT_GT(Value(48, 0), 90.0);
}

// The vertical speed starts at rest at any altitude and follows a climb.
TEST_F(AirDataFixture, VerticalSpeed)
{
    ZelkP0001_02_AirDataComputer adc(sim.get(), 0);
    CAtmosphere atmosphere(0);
    double h = 1000.0;
    // The first update has no earlier altitude to compare with. Starting at 1000 m must not look
    // like a climb from 0.
    adc.Update(At(atmosphere.IsaPressure(h), atmosphere.IsaPressure(h), 280.0, 1013.25));
    EXPECT_NEAR(Value(47, 0), 0.0, 1e-6);
    for (int i = 0; i < 300; ++i) { // 10 s at 5 m/s
        h += 5.0 * kDt;
        adc.Update(At(atmosphere.IsaPressure(h), atmosphere.IsaPressure(h), 280.0, 1013.25));
    }
    // The washout stepped at dt settles at the rate times (1 - dt / 1 s).
    EXPECT_NEAR(Value(47, 0), 5.0 * (1.0 - kDt), 0.01);
}

TEST_F(AirDataFixture, SideInertialUnitNotValid)
{
    // Unit 5 serves the computer with index 1; the computer's own status on the bus is number 2,
    // its index plus one.
    bus->SetLriStatus(0, 5);
    ZelkP0001_02_AirDataComputer adc(sim.get(), 1);
    CAtmosphere atmosphere(0);
    adc.Update(At(atmosphere.IsaPressure(3000.0), atmosphere.IsaPressure(3000.0) + 8000.0, 280.0, 1013.25));
    EXPECT_FALSE(adc.IsValid());
    // Computed and written, with every status of its slots 0.
    const ArincBusTable& table = *ZelkP0001_02_ArincBus::TableOf(sim.get(), 1);
    double altitude;
    std::memcpy(&altitude, table.slots[41][1].value, sizeof altitude);
    EXPECT_NEAR(altitude, 3000.0, 0.5);
    for (int signal = 40; signal <= 48; ++signal)
        EXPECT_EQ(table.slots[signal][1].status, 0) << signal;
    EXPECT_EQ(bus->GetLriStatus(2), 0);
}

TEST_F(AirDataFixture, LeftAirspeedAliveAboveHundredKnots)
{
    auto left = std::make_unique<ZelkP0001_02_AirDataComputer>(sim.get(), 0);
    auto right = std::make_unique<ZelkP0001_02_AirDataComputer>(sim.get(), 1);
    const double ps = 101325.0;
    // An impact pressure of 2000 Pa is about 111 kt, just over the threshold. The 100 updates last
    // 3.3 s, eleven lag time constants, so the filtered speed has settled above it.
    for (int i = 0; i < 100; ++i) {
        left->Update(At(ps, ps + 2000.0, 288.15, 1013.25)); // about 57 m/s
        right->Update(At(ps, ps + 2000.0, 288.15, 1013.25));
    }
    EXPECT_EQ(sim->Get(AdcLeftAirspeedAlive), 1);
    left->Update(AdcInputRecord{ps, ps + 2000.0, 288.15, 1013.25, kDt, 1, 0, 0}); // ADR off
    EXPECT_EQ(sim->Get(AdcLeftAirspeedAlive), 0);
    // A value that is neither 0 nor 1 shows up a write of either kind.
    sim->Set(AdcLeftAirspeedAlive, uint8_t{7});
    right->Update(At(ps, ps + 2000.0, 288.15, 1013.25));
    EXPECT_EQ(sim->Get(AdcLeftAirspeedAlive), 7); // the right computer never writes it
}

// Adds the whole air data system on the same block, with inputs for a healthy aircraft at rest at
// sea level: units powered, push buttons in, annunciators supplied. Tests then spoil one input at
// a time and look at lights, bus and INOP list.
struct SystemFixture : AirDataFixture {
    std::unique_ptr<AirDataSystem> system;

    void SetUp() override
    {
        // The base set-up has to come first: it clears the block, which would wipe the inputs set
        // below, and disables the sleep before the system is built.
        AirDataFixture::SetUp();
        system = std::make_unique<AirDataSystem>(sim.get());
        system->SetAircraftType(13);
        for (uint32_t i = 0; i < 3; ++i) {
            sim->Set(AdiruPowered[i], uint8_t{1});
            sim->Set(AdrPushButtonA320[i], uint8_t{1});
        }
        sim->Record(ElectricalBuses12[6]).powered = 1;
        sim->Set(AirDataStaticPressure, 101325.0);
        sim->Set(AirDataTotalPressure, 101325.0);
        sim->Set(AirDataTotalTemperature, 288.15);
        sim->Set(StandbyBaroA320, int32_t{1013});
        for (uint32_t side = 0; side < 2; ++side)
            sim->Set(EfisBaroA320[side], 1013.25f);
    }
    void Run(int updates)
    {
        for (int i = 0; i < updates; ++i)
            system->Step(kDt);
    }
    // Each unit owns two neighbouring light bytes, fault then off: unit 2 uses 4 and 5.
    uint8_t Fault(uint32_t i) const { return sim->Get(AdrLightsA320[2 * i]); }
    uint8_t Off(uint32_t i) const { return sim->Get(AdrLightsA320[2 * i + 1]); }
    std::string InopText() const
    {
        // Returns the first entry with a positive key, or an empty string if there is none. The
        // length is bounded because a text may fill its array without a terminator.
        const InopListArea& list = sim->Record(InopList);
        for (const InopEntry& e : list.entries)
            if (e.key > 0)
                return std::string(e.text, strnlen(e.text, sizeof e.text));
        return "";
    }
};

TEST_F(SystemFixture, BaroSettings)
{
    struct Case {
        float efis;
        double hpa;
    };
    // A setting such as 2992 is read as hundredths of an inch of mercury, 29.92 in, while 1013 is
    // taken as hectopascals and stays exactly 1013.0.
    for (Case c :
         {Case{2992.0f, 1013.2615}, Case{1013.0f, 1013.0}, Case{3000.0f, 30.0 * kHectopascalsPerInchOfMercury}}) {
        sim->Set(EfisBaroA320[0], c.efis);
        EXPECT_NEAR(system->BaroSetting(0), c.hpa, 1e-4) << c.efis;
    }
    // Unlike the EFIS setting, a whole-number standby setting of 1013 stands for the standard
    // 1013.25; its neighbour 1012 is taken as it is.
    for (int32_t standby : {1013, 1012}) {
        sim->Set(StandbyBaroA320, standby);
        EXPECT_DOUBLE_EQ(system->BaroSetting(2), standby == 1013 ? 1013.25 : 1012.0);
    }
    sim->Set(EfisBaroA320[1], 2992.0f);
    Run(1);
    EXPECT_NEAR(Value(42, 1), 1013.2615, 1e-4);
}

TEST_F(SystemFixture, AllValidNoLightsNoInop)
{
    Run(30);
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Fault(i), 0);
        EXPECT_EQ(Off(i), 0) << i;
        EXPECT_TRUE(system->GetComputer(static_cast<int>(i))->IsValid());
    }
    EXPECT_EQ(InopText(), "");
}

TEST_F(SystemFixture, LeftFailure)
{
    Run(30);
    sim->Set(AdcLeftFailure, uint8_t{1});
    Run(1);
    EXPECT_EQ(Fault(0), 1);
    EXPECT_EQ(Off(0), 0);
    EXPECT_EQ(bus->GetLriStatus(1), 0);
    EXPECT_EQ(InopText(), "ADR 1");
    // The failure is still set, yet releasing the button replaces the fault light with the off
    // light.
    sim->Set(AdrPushButtonA320[0], uint8_t{0});
    Run(1);
    EXPECT_EQ(Fault(0), 0);
    EXPECT_EQ(Off(0), 1);
}

TEST_F(SystemFixture, NoAnnunciatorPowerNoLights)
{
    sim->Set(AdcLeftFailure, uint8_t{1});
    sim->Set(AdrPushButtonA320[2], uint8_t{0});
    // Both kinds of light are lit first, so the zeros checked later come from the lost supply and
    // not from lights that were never on.
    Run(2);
    EXPECT_EQ(Fault(0), 1);
    EXPECT_EQ(Off(2), 1);
    sim->Record(ElectricalBuses12[6]).powered = 0;
    Run(1);
    for (uint32_t k = 0; k < 6; ++k) {
        EXPECT_EQ(sim->Get(AdrLightsA320[k]), 0) << k;
        EXPECT_EQ(sim->Get(AdrLightsFit7[k]), 0) << k;
    }
}

TEST_F(SystemFixture, PanelPressLightsTheFaultForEightUpdates)
{
    Run(30);
    // The byte stays at 1 for all 20 updates, so the light must answer the change and go out by
    // itself, not follow the level.
    sim->Set(AdirsPanelBytes[0], uint8_t{1});
    int lit = 0;
    for (int i = 0; i < 20; ++i) {
        Run(1);
        lit += Fault(0);
    }
    EXPECT_EQ(lit, 8);
    EXPECT_EQ(Fault(0), 0);
}

// Types outside 10 to 13 (14 among them) use the other fit's areas only.
TEST_F(SystemFixture, TypeFourteenUsesTheOtherFit)
{
    system->SetAircraftType(14);
    EXPECT_FALSE(system->IsA320());
    // The A320 standby field still holds 1013 from the set-up, so a result of 1012 proves which
    // field was read.
    sim->Set(StandbyBaroFit7, int32_t{1012});
    EXPECT_DOUBLE_EQ(system->BaroSetting(2), 1012.0);
    // With the button in, a write to this off light would store 0; the 9 survives only if the A320
    // area is left alone.
    sim->Set(AdrLightsA320[1], uint8_t{9});
    Run(1);
    EXPECT_EQ(sim->Get(AdrLightsA320[1]), 9);
}

} // namespace
