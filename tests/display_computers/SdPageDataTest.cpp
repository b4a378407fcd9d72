/*
 * Drives the display computers end to end: a test writes raw inputs into the simulation block or
 * onto an ARINC bus, runs a step, and reads back the record that the step wrote. The system
 * display's pages share one data area whose layout depends on the page in view, so a page is
 * requested and its code checked before its record is read. References into the block stay live,
 * and a record fetched once shows the values of later steps. The standby instruments are stepped
 * on their own, the whole display system is run through the phases of a flight, and the generic
 * page set is tested with its own panel record and page numbers.
 */
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include "common/EcamDataFixture.h"
#include "display_computers/DisplaySystem.h"
#include "simdata/AutoflightFields.h"
#include "simdata/EngineFields.h"
#include "simdata/FlightControlFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/SystemFields.h"

namespace {

// Request numbers of the A320 panel. The generic panel numbers its pages differently: fuel is
// request 7 here but 14 there, so these must not be used with the generic fixture.
enum Key { kEng = 2, kPress = 4, kApuKey = 8, kWheelKey = 11 };

class SdPageDataTest : public EcamDataFixture {
protected:
    void SetUp() override
    {
        // The base goes first, so that the two inputs below are written on top of the state it
        // leaves.
        EcamDataFixture::SetUp();
        In().batteryPushButtons[0] = 1;
        m_sim->Set(EcamFlightPhase, int32_t{6});
    }
    // The request is left in the record after the step. The page then stays up through further
    // StepSd calls, which the tests rely on when they change an input and step again.
    void Show(int key)
    {
        m_sim->Record(EcamPanelA320).pageRequest = key;
        StepSd();
    }
    StandardSdRecord& Line() { return SdStandardData(*m_sim); }
};

TEST_F(SdPageDataTest, TimeFromTheClockElseNoTimeWithTheSecondsKept)
{
    // The arguments are bus, unit, signal, slot and value. The count is in seconds: 3725 = 1 x
    // 3600 + 2 x 60 + 5.
    SendInt(3, 60, 118, 0, 3725); // 01:02:05
    StepSd();
    EXPECT_EQ(Line().hours, 1);
    EXPECT_EQ(Line().minutes, 2);
    EXPECT_EQ(Line().seconds, 5);
    // Past midnight and on later days, to the largest count: the UTC time of day.
    for (int32_t seconds : {1, 59, 3600, 86399, 86400, 86401, 90061, 1387497600, 2147483647}) {
        // The values sit on both sides of the minute, hour and day boundaries. For example, 90061
        // is one day plus 01:01:01 and must show hour 1, not 25; the last is the largest int32_t,
        // which falls at 03:14:07.
        SendInt(3, 60, 118, 0, seconds);
        StepSd();
        // gmtime_r takes a pointer to time_t, which may be wider than the 32-bit count, so the
        // value is copied rather than its address cast.
        const std::time_t t = seconds;
        std::tm utc{};
        ASSERT_NE(gmtime_r(&t, &utc), nullptr);
        EXPECT_EQ(Line().hours, utc.tm_hour) << seconds;
        EXPECT_EQ(Line().minutes, utc.tm_min) << seconds;
        EXPECT_EQ(Line().seconds, utc.tm_sec) << seconds;
    }
    // Puts the seconds back to 5. The loop's last count ends in second 7, which would otherwise be
    // the value kept below.
    SendInt(3, 60, 118, 0, 3725);
    StepSd();

    SetUnitAlive(3, 60, false);
    StepSd();
    // Hour 25 and minute 61 lie outside any real time and stand for no time. The seconds are not
    // overwritten, so they still read 5 from the last good step.
    EXPECT_EQ(Line().hours, 25);
    EXPECT_EQ(Line().minutes, 61);
    EXPECT_EQ(Line().seconds, 5);
}

TEST_F(SdPageDataTest, GrossWeightStatusFollowsTheWeightComputerAndTheFuelComputer)
{
    StepSd();
    EXPECT_EQ(Line().grossWeightStatus, 6); // no weight and balance computer

    // The weight alone moves the status from 6 to 1; it becomes 0 once the fuel computer's two
    // fields below are set as well.
    Send(3, 63, 119, 0, 64987.0);
    StepSd();
    EXPECT_EQ(Line().grossWeightStatus, 1); // the fuel quantity is not valid
    FuelOutputRecord& fuel = m_sim->Record(FuelOutput);
    fuel.fmuPowered = 1;
    fuel.fobCode = 1;
    StepSd();
    EXPECT_EQ(Line().grossWeightStatus, 0);
    // The weight is cut down to whole tens: 64987 gives 64980, where rounding to the nearest ten
    // would give 64990.
    EXPECT_FLOAT_EQ(Line().grossWeight, 64980.0f);
}

TEST_F(SdPageDataTest, CabinAltitudeAdvisoryLatchesAndTurnsRed)
{
    Show(kPress);
    // SdPageRecord reads the shared area as whatever type it is given, so the page is checked
    // first; with another page up, the fields below would be meaningless bytes.
    ASSERT_EQ(PageCode(), 31);
    // The order of the steps is part of the test, since the advisory carries over from one to the
    // next. Status 6 appears while the blink byte is 1, so the 0 at 2700 m with the byte clear is
    // the dark half of the flash, not a cleared advisory. The red status 5 shows even with the
    // byte clear.
    struct Step {
        double metres;
        uint8_t blink;
        int status;
    } steps[] = {
        {2600.0, 1, 0},                 // 8530 ft
        {2700.0, 1, 6},                 // 8858 ft: advisory, blinking
        {2700.0, 0, 0}, {2950.0, 0, 5}, // 9678 ft: red
        {2650.0, 1, 6},                 // 8694 ft: still latched
        {2600.0, 1, 0},                 // below 8600 ft: cleared
    };
    for (const Step& s : steps) {
        In().pressurisation.cabinAltitude = s.metres;
        m_sim->Set(BlinkPhase30, s.blink);
        StepSd();
        EXPECT_EQ(SdPageRecord<SdPressData>(*m_sim).cabin.cabinAltitude.status, s.status) << s.metres;
    }
}

// Pressure and phase are changed in turn to separate starting from holding. 12000 does nothing in
// phase 6 but starts the advisory in phase 7; it then holds at 8000 in phase 8 and ends at 6000
// with the phase unchanged. The blink byte stays at 1, so a status of 0 means no advisory rather
// than the dark half of a flash.
TEST_F(SdPageDataTest, DifferentialPressureAdvisoryOnlyStartsWhenLanding)
{
    Show(kPress);
    m_sim->Set(BlinkPhase30, uint8_t{1});
    In().pressurisation.deltaP = 12000.0;
    StepSd();
    EXPECT_EQ(SdPageRecord<SdPressData>(*m_sim).cabin.deltaP.status, 0);
    m_sim->Set(EcamFlightPhase, int32_t{7});
    StepSd();
    EXPECT_EQ(SdPageRecord<SdPressData>(*m_sim).cabin.deltaP.status, 6);
    m_sim->Set(EcamFlightPhase, int32_t{8});
    In().pressurisation.deltaP = 8000.0;
    StepSd();
    EXPECT_EQ(SdPageRecord<SdPressData>(*m_sim).cabin.deltaP.status, 6); // held in any phase
    In().pressurisation.deltaP = 6000.0;
    StepSd();
    EXPECT_EQ(SdPageRecord<SdPressData>(*m_sim).cabin.deltaP.status, 0);
}

TEST_F(SdPageDataTest, ApuSpeedStatus)
{
    Show(kApuKey);
    ASSERT_EQ(PageCode(), 13);
    // One speed from each band, in rising order: 1.5 is too low to be shown as normal, 50 is
    // normal, 103 gives status 4 and 108 status 5. The exact limits between them are not pinned
    // down here.
    struct Case {
        double speed;
        int status;
    } cases[] = {{1.5, 1}, {50.0, 0}, {103.0, 4}, {108.0, 5}};
    for (const Case& c : cases) {
        In().apu.speed = c.speed;
        StepSd();
        EXPECT_EQ(SdPageRecord<SdApuData>(*m_sim).speed.status, c.status) << c.speed;
    }
}

TEST_F(SdPageDataTest, TyrePressureLimitsAndHottestBrake)
{
    Show(kWheelKey);
    ASSERT_EQ(PageCode(), 26);
    // Both limits belong to the normal range: 303975 and 2026500 give status 0, while one unit
    // outside either, 303974 or 2026501, gives status 4.
    const double pressures[6] = {303975.0, 2026500.0, 2026501.0, 303974.0, 1000000.0, 1000000.0};
    const int statuses[6] = {0, 0, 4, 4, 0, 0};
    // Less each wheel's offset, wheels 1 and 2 are the hottest at 150.
    const double temperatures[6] = {100.0, 162.0, 151.0, 50.0, 50.0, 50.0};
    for (uint32_t i = 0; i < 6; ++i) {
        m_sim->Record(WheelOutputs[i]).tyrePressure = pressures[i];
        m_sim->Record(WheelOutputs[i]).brakeTemperature = temperatures[i];
    }
    m_sim->Set(LgciuGroundSignals[1], uint8_t{1}); // one unit is enough
    StepSd();
    const auto& r = SdPageRecord<SdA320WheelData>(*m_sim);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(r.wheels[i].tyreStatus, statuses[i]) << i;
        EXPECT_EQ(r.wheels[i].hottest, i == 1 ? 1 : 0) << i; // equal temperatures: the first
    }

    // No landing gear interface unit: nothing shown.
    m_sim->Set(LgciuGroundSignals[1], uint8_t{0});
    // Both checks below look at wheels that showed something a step earlier: wheel 2 had status 4
    // and wheel 1 was the hottest. The same reference r sees the change because the step rewrites
    // the area it points into.
    StepSd();
    EXPECT_EQ(r.wheels[2].tyreStatus, 1);
    EXPECT_EQ(r.wheels[1].hottest, 0);
}

// The page remembers the last locked state of a leg, as the leg's own state 2 does not tell which
// way it is moving. The door codes come out as 0 for down, 1 for in transit from down and 3 for in
// transit from up.
TEST_F(SdPageDataTest, GearInTransitShowsWhereItCameFrom)
{
    Show(kWheelKey);
    // The gear's leg states: 0 down and locked, 1 up and locked, 2 in transit.
    m_sim->Set(GearLeg2DownState, int32_t{1});
    // This step lets the page see the leg locked up. Without it the transit below would have no
    // known starting point.
    StepSd();
    m_sim->Set(GearLeg2DownState, int32_t{2});
    StepSd();
    const auto& r = SdPageRecord<SdA320WheelData>(*m_sim);
    EXPECT_EQ(r.doorState[1], 3);
    m_sim->Set(GearLeg2DownState, int32_t{0});
    StepSd();
    EXPECT_EQ(r.doorState[1], 0);
    m_sim->Set(GearLeg2DownState, int32_t{2});
    StepSd();
    EXPECT_EQ(r.doorState[1], 1);
    EXPECT_EQ(r.gearState[1], 1);
}

TEST_F(SdPageDataTest, WheelPageFollowsTheLandingGearOutputs)
{
    Show(kWheelKey);
    ASSERT_EQ(PageCode(), 26);
    m_sim->Record(WheelOutputs[4]).brakeApplied = 1;
    m_sim->Record(WheelOutputs[4]).tyrePressure = 1000000.0;
    m_sim->Record(WheelOutputs[6]).brakeApplied = 1; // not an A320 wheel
    // Leg state 1, up and locked, is shown as door code 2, so the leg's numbers are translated and
    // not copied.
    m_sim->Set(GearLeg1DownState, int32_t{1});
    m_sim->Set(GearLeg3DownState, int32_t{7}); // not a state: shown as down
    m_sim->Set(AutoBrakeDemandSource, int32_t{3});
    m_sim->Set(AutoBrakeState, int32_t{5});
    // With this fault set the autobrake is expected to be unavailable, while normal braking still
    // reads 1 because it follows the BSCU channel byte.
    m_sim->Set(NormBrakeFault, uint8_t{1});
    m_sim->Set(LgciuGroundSignals[0], uint8_t{1});
    // A disagreement reported by one of the two units is enough to raise the page's single flag.
    m_sim->Set(LgciuGearDisagree[1], uint8_t{1});
    m_sim->Set(BscuOut[2], uint8_t{1}); // a channel
    m_sim->Set(BscuOut[3], uint8_t{1}); // anti-skid
    m_sim->Set(BscuOut[8], uint8_t{1}); // alternate braking
    StepSd();
    const auto& r = SdPageRecord<SdA320WheelData>(*m_sim);
    EXPECT_EQ(r.wheels[4].brakeApplied, 1);
    EXPECT_FLOAT_EQ(r.wheels[4].tyrePressure, 1000000.0f);
    EXPECT_EQ(r.wheels[5].brakeApplied, 0);
    EXPECT_EQ(r.doorState[0], 2);
    EXPECT_EQ(r.doorState[2], 0);
    // The demand source 3 becomes mode 4 on the page, whereas the autobrake state 5 is passed
    // through as it is.
    EXPECT_EQ(r.autoBrakeMode, 4);
    EXPECT_EQ(r.autoBrakeState, 5);
    EXPECT_EQ(r.autoBrakeAvailable, 0);
    EXPECT_EQ(r.lgciuOperative[0], 1);
    EXPECT_EQ(r.lgciuOperative[1], 0);
    EXPECT_EQ(r.gearDisagree, 1);
    EXPECT_EQ(r.normalBrakingAvailable, 1);
    EXPECT_EQ(r.antiSkidAvailable, 1);
    EXPECT_EQ(r.alternateBraking, 1);
    // Steering needs both bytes 0 and 2 of BscuOut. Here the channel byte 2 is set but byte 0 is
    // not; below, byte 0 is set without the channel, and then both together give 1.
    EXPECT_EQ(r.steeringAvailable, 0);

    // Without a BSCU channel the steering is not shown available.
    m_sim->Set(BscuOut[0], uint8_t{1});
    m_sim->Set(BscuOut[2], uint8_t{0});
    StepSd();
    EXPECT_EQ(r.normalBrakingAvailable, 0);
    EXPECT_EQ(r.steeringAvailable, 0);
    m_sim->Set(BscuOut[2], uint8_t{1});
    StepSd();
    EXPECT_EQ(r.steeringAvailable, 1);
}

TEST_F(SdPageDataTest, FuelPageFromTheFuelComputer)
{
    FuelOutputRecord& f = m_sim->Record(FuelOutput);
    f.tanks[1] = FuelTankEntry{.code = 3, .channel = 0, .quantity = 1000.0f};
    f.valves[1] = FuelValveEntry{.code = 1, .channel = 0, .open = 1, .unused9 = {}};
    f.pumps[2] = FuelPumpEntry{.code = 1, .channel = 0, .status = 7};
    // Quantities are multiplied by this factor on their way to the page, so the 1000 in tank 1
    // must read 2000. It has to be set before Show, which runs the step.
    m_weightUnitFactor = 2.0;
    Show(7);
    ASSERT_EQ(PageCode(), 22);
    const auto& r = SdPageRecord<SdA320FuelData>(*m_sim);
    EXPECT_FLOAT_EQ(r.tanks[1].value, 2000.0f);
    EXPECT_EQ(r.tanks[1].status, 5);
    EXPECT_EQ(r.crossfeed, 3);
    EXPECT_EQ(r.pumps[2], 4);
    // Pump 0 was not given a code, and it shows 5, unlike pump 2, whose status 7 becomes 4.
    EXPECT_EQ(r.pumps[0], 5);
}

TEST_F(SdPageDataTest, BleedPageFromTheBleedBlockWithItsPatches)
{
    // The type of the argument decides how many bytes are written, so the casts and the f suffixes
    // matter: a plain 30000.0 would be a double and would also overwrite the four bytes after the
    // field. The copy also avoids any need for the offset to be aligned.
    auto put = [this](int offset, auto v) { std::memcpy(In().bleedBlock + offset, &v, sizeof v); };
    put(184, int32_t{1}); // valve words 1 and 2 become the cross-line states 3 and 4
    put(208, int32_t{2});
    put(236, int32_t{5});
    put(188, int32_t{1});
    // 4 psi is about 27600 Pa, so 30000 lies above the limit and 20000 below it.
    put(292, 30000.0f); // engine 1 bleed above 4 psi, engine 2 below
    put(304, 20000.0f);
    In().bleedBytes[1] = 1;
    In().packInts[0] = 3;
    const float supply = 121590.0f;
    // The supply pressure travels as the bit pattern of a float inside an integer array. Assigning
    // it would convert the value to the integer 121590 and the page would read back something
    // else.
    std::memcpy(&In().packInts[2], &supply, sizeof supply);
    In().bleedInt = 1;
    Show(3);
    ASSERT_EQ(PageCode(), 29);
    const auto& r = SdPageRecord<SdA320BleedData>(*m_sim);
    EXPECT_EQ(r.hpValve1, 3);
    EXPECT_EQ(r.hpValve2, 4);
    EXPECT_EQ(r.crossbleed, 5);
    EXPECT_EQ(r.bleedValve1, 1);
    EXPECT_EQ(r.engines[0].pressureNormal, 1);
    EXPECT_EQ(r.engines[1].pressureNormal, 0);
    EXPECT_EQ(r.antiIceShown[0], 0);
    EXPECT_EQ(r.antiIceShown[1], 1);
    EXPECT_EQ(r.packValves[0], 3);
    EXPECT_FLOAT_EQ(r.supplyPressure, supply);
    EXPECT_EQ(r.ramAir, 1);
}

TEST_F(SdPageDataTest, CondPageIsTheConditioningBlockAsItComes)
{
    auto put = [this](int offset, auto v) { std::memcpy(In().conditioningBlock + offset, &v, sizeof v); };
    put(4, int32_t{3});
    // The text is exactly 15 characters, nine of words and six spaces, so copying 15 bytes leaves
    // out the literal's closing zero.
    std::memcpy(In().conditioningBlock + 8, "ALTN MODE      ", 15); // the whole field, no zero
    put(24, uint8_t{1});
    // Offset 64 starts an array of floats, so 64 + 4 is its second element and must arrive as
    // trimValves[1].
    put(64 + 4, 0.25f);
    put(78, uint8_t{1});
    put(80, int32_t{4});
    put(108 + 8, 12.5f);
    put(108 + 20, uint8_t{1});
    Show(9);
    ASSERT_EQ(PageCode(), 24);
    const auto& r = SdPageRecord<SdA320CondData>(*m_sim);
    EXPECT_EQ(r.hotAirValve, 3);
    // The string is built with an explicit length, because the field has no closing zero and
    // reading it as a C string would run on into the next bytes.
    EXPECT_EQ(std::string(r.modeText, sizeof r.modeText), "ALTN MODE      ");
    EXPECT_EQ(r.fanNormal[0], 0);
    EXPECT_EQ(r.fanNormal[1], 1);
    EXPECT_FLOAT_EQ(r.trimValves[1], 0.25f);
    EXPECT_EQ(r.cargoFitted[1], 1);
    EXPECT_EQ(r.aftCargoHotAirValve, 4);
    EXPECT_FLOAT_EQ(r.cargo[1].compartmentTemperature, 12.5f);
    EXPECT_EQ(r.cargo[1].ductHigh, 1);
}

TEST_F(SdPageDataTest, HydraulicSystemsFromTheBlockAndTheHydraulicArea)
{
    // Green gets a pressure and a status byte, blue a status byte alone. Blue therefore shows
    // pressure status 4 while its supply still counts as pressurised, which proves that the two
    // come from different inputs.
    m_sim->Set(HydraulicPressures[0], 206.0);
    m_sim->Set(HydraulicStatus[0], uint8_t{1});
    m_sim->Set(HydraulicStatus[1], uint8_t{1});
    A320HydInputs& h = In().hyd;
    h.panelRow[4] = 1; // yellow pump on
    h.systems[2].bytes[4] = 1;
    // The pump bytes are set on all three systems so that the zeros expected for green and blue
    // show that they are left out on purpose, not merely absent from the input.
    for (A320HydInputs::System& s : h.systems)
        s.bytes[1] = s.bytes[2] = 1; // electric pump running and normal
    Show(6);
    ASSERT_EQ(PageCode(), 23);
    const auto& r = SdPageRecord<SdA320HydData>(*m_sim);
    EXPECT_EQ(r.systems[0].pressureStatus, 0);
    EXPECT_EQ(r.systems[1].pressureStatus, 4);
    // Green: no pump on, so its supply is not pressurised; its valve follows its byte.
    EXPECT_EQ(r.systems[0].supplyPressurised, 0);
    EXPECT_EQ(r.systems[0].valveOpen, 0);
    // Blue: no engine pump and no valve; fed whenever the system is.
    EXPECT_EQ(r.systems[1].valveOpen, 1);
    EXPECT_EQ(r.systems[1].supplyPressurised, 1);
    // Only the yellow record carries the electric pump.
    EXPECT_EQ(r.systems[0].elecPumpRunning, 0);
    EXPECT_EQ(r.systems[1].elecPumpRunning, 0);
    EXPECT_EQ(r.systems[2].elecPumpRunning, 1);
    EXPECT_EQ(r.systems[2].elecPumpNormal, 1);
    EXPECT_EQ(r.systems[2].supplyPressurised, 1);
    EXPECT_EQ(r.systems[2].pumpDelivering, 1);
}

TEST_F(SdPageDataTest, UnwrittenBytesKeepThePreviousPage)
{
    Show(kEng);
    uint8_t* area = SdPageData(*m_sim);
    // Plants a marker in the shared area to show that a change of page does not clear it. The
    // offset must lie beyond the APU record too; if that record grew past byte 200, the marker
    // would be overwritten and the test would need another offset.
    area[200] = 0xA5; // beyond the ENGINE record
    Show(kApuKey);
    EXPECT_EQ(area[200], 0xA5);
}

// ------------------------------------------------------------------ standby

class StandbyTest : public EcamDataFixture {
protected:
    void Step(int steps = 1)
    {
        // Calls the standby update directly, so the system display's own step plays no part in
        // these tests.
        for (int i = 0; i < steps; ++i)
            m_ecam->UpdateStandbyInstruments(Context());
    }
    // Bus 6 feeds the standby horizon; the airspeed has its own supply, bus 7, which is set
    // separately where it matters.
    void Power(bool on) { m_sim->Record(ElectricalBuses12[6]).powered = on ? 1 : 0; }
    const StandbyOutputRecord& Out() { return m_sim->Record(StandbyOutput); }
};

TEST_F(StandbyTest, ToppledHorizonDriftsEverFasterToItsStops)
{
    Step();
    EXPECT_DOUBLE_EQ(Out().pitch, -25.0 + 0.00001);
    EXPECT_DOUBLE_EQ(Out().bank, 35.0 + 0.00001);
    Step();
    // The increment itself grows by 0.00001 a step: 0.00001 in the first and 0.00002 in the
    // second, 0.00003 in all.
    EXPECT_DOUBLE_EQ(Out().pitch, -25.0 + 0.00003);
    // At that growth n steps add 0.00001 x n(n + 1) / 2 degrees, about 125 after 5002. This is far
    // more than the 50 degrees from -25 to the pitch stop at 25, so the exact values below prove
    // that the drift is clamped.
    Step(5000);
    EXPECT_DOUBLE_EQ(Out().pitch, 25.0);
    EXPECT_DOUBLE_EQ(Out().bank, 45.0);
}

TEST_F(StandbyTest, KnobPulledUnpoweredErectsNothing)
{
    m_sim->Set(StandbyErectKnobA320, uint8_t{1});
    Step();
    EXPECT_EQ(Out().horizonErected, 0);
    Power(true);
    // The knob is released before the first powered step, so power and a pulled knob do not meet
    // in the same step. An earlier pull must not be remembered.
    m_sim->Set(StandbyErectKnobA320, uint8_t{0});
    Step();
    EXPECT_EQ(Out().horizonErected, 0);
}

TEST_F(StandbyTest, ErectedHorizonSurvivesTwentySecondsOfUnpoweredTimeInAll)
{
    m_sim->Set(PitchValue, 3.0);
    m_sim->Set(BankAngle, -10.0);
    Power(true);
    m_sim->Set(StandbyErectKnobA320, uint8_t{1});
    Step();
    // Erection outlasts the pull: from here on the knob stays released and the horizon must hold
    // by itself.
    m_sim->Set(StandbyErectKnobA320, uint8_t{0});
    EXPECT_EQ(Out().horizonErected, 1);
    EXPECT_DOUBLE_EQ(Out().pitch, 3.0);

    Power(false);
    Step(static_cast<int>(10.0 / kStep));
    EXPECT_EQ(Out().horizonErected, 1);
    EXPECT_GT(Out().pitch, 3.0); // drifting while unpowered

    Power(true);
    // One powered step brings the true attitude back at once, but it must not restart the count of
    // unpowered time.
    Step();
    EXPECT_DOUBLE_EQ(Out().pitch, 3.0);
    EXPECT_DOUBLE_EQ(Out().bank, -10.0);

    Power(false);
    // 10 s before and 9.9 s now make 19.9 s, just short of the limit of 20; the 0.2 s below brings
    // the total to 20.1 s and the horizon topples. If the powered step had reset the count, it
    // would still be erect.
    Step(static_cast<int>(9.9 / kStep));
    EXPECT_EQ(Out().horizonErected, 1);
    Step(static_cast<int>(0.2 / kStep));
    EXPECT_EQ(Out().horizonErected, 0);
    Power(true);
    Step();
    // Power by itself does not erect a toppled horizon; the knob would have to be pulled again.
    EXPECT_EQ(Out().horizonErected, 0);
}

TEST_F(StandbyTest, AirspeedNeedsItsBusAltitudeKeepsItsValue)
{
    Send(1, 3, 44, 2, 120.0);
    Send(1, 3, 40, 2, 1500.0);
    m_sim->Record(ElectricalBuses12[7]).powered = 0;
    Step();
    EXPECT_DOUBLE_EQ(Out().airspeed, 0.0);
    // Without power the airspeed drops to zero, but the altitude is still passed on and just
    // marked as not valid. A reader must look at altitudeValid, not at the number.
    EXPECT_DOUBLE_EQ(Out().altitude, 1500.0);
    EXPECT_EQ(Out().altitudeValid, 0);
    Power(true);
    m_sim->Record(ElectricalBuses12[7]).powered = 1;
    Step();
    EXPECT_DOUBLE_EQ(Out().airspeed, 120.0);
    EXPECT_EQ(Out().altitudeValid, 1);
}

// ------------------------------------------------------------------ the display system

// The trainer's A320 on the ground, then taxi, take-off and climb out.
TEST(EcamDataInDisplaySystem, FollowsThePhasesOfAFlight)
{
    // Resets state that is reached through the class and not through the block, so that clearing
    // the block is not enough to separate this test from earlier ones.
    InopSystem::ResetForTests();
    auto sim = std::make_unique<SimBlock>();
    sim->Clear();
    sim->Set(AircraftType, int32_t{13});
    for (uint32_t i = 0; i < 12; ++i)
        sim->Record(ElectricalBuses12[i]).powered = 1;
    sim->Set(OnGroundNose, uint8_t{1});
    sim->Set(OnGroundLeft, uint8_t{1});
    sim->Set(OnGroundRight, uint8_t{1});
    DisplaySystem display(sim.get());
    display.SetAircraftType(13);
    // Reads the code afresh on every call, as the page changes from step to step. It is stored as
    // a 32-bit integer inside the byte header of the output record.
    auto code = [&] { return *reinterpret_cast<int32_t*>(sim->Record(SdOutput).header + kSdPageCodeOffset); };
    auto run = [&](int steps) {
        for (int i = 0; i < steps; ++i)
            display.Step(1.0 / 60.0);
    };

    sim->Set(EcamFlightPhase, int32_t{1});
    run(1);
    EXPECT_EQ(code(), 21); // ELEC: the power-up page

    // Engines running: their N1 on the E/WD, the ENGINE page's oil.
    ZelkP0001_02_ArincBus bus(3, ZelkP0001_02_ArincBus::TableOf(sim.get(), 3));
    // Engine e sends from unit 54 + e into slot e. The N1 values differ, 21.5 and 22.5, so a swap
    // of the engines would show in the checks below.
    for (int e = 0; e < 2; ++e) {
        const double n1 = 21.5 + e, oil = 15.0;
        bus.SetSource(60, e, 54 + e);
        bus.SetSignal(60, &n1, ARINC_DOUBLE, 54 + e, e, 1);
        bus.SetSource(69, e, 54 + e);
        bus.SetSignal(69, &oil, ARINC_DOUBLE, 54 + e, e, 1);
        bus.SetLriStatus(1, 54 + e);
        sim->Record(EngineRecords[static_cast<uint32_t>(e)]).running = 1;
    }
    // No page is requested in this test, so the page follows from the phase: 1 gives ELEC, 2
    // WHEEL, 3 ENGINE and 6 CRUISE.
    sim->Set(EcamFlightPhase, int32_t{2});
    run(1);
    EXPECT_EQ(code(), 26); // WHEEL
    EXPECT_FLOAT_EQ(sim->Record(EwdOutput).n1[0].value, 21.5f);
    EXPECT_FLOAT_EQ(sim->Record(EwdOutput).n1[1].value, 22.5f);
    EXPECT_EQ(sim->Record(EwdOutput).n1[1].status, 0);

    sim->Set(EcamFlightPhase, int32_t{3});
    run(1);
    EXPECT_EQ(code(), 30); // ENGINE
    EXPECT_FLOAT_EQ(SdPageRecord<SdA320EngineData>(*sim).oil[1].quantity.value, 15.0f);

    // Just the nose gear's signal is cleared here; the two main gear signals keep their 1 from the
    // start of the test.
    sim->Set(OnGroundNose, uint8_t{0});
    sim->Set(FlapLeverUpFlag, uint8_t{1});
    sim->Set(EcamFlightPhase, int32_t{6});
    run(1);
    EXPECT_EQ(code(), 28); // CRUISE
    EXPECT_FLOAT_EQ(SdPageRecord<SdA320CruiseData>(*sim).oilQuantity2.value, 15.0f);

    // Frozen: nothing moves.
    sim->Set(EcamFlightPhase, int32_t{3});
    // Phase 3 would bring the ENGINE page, 30, within one step, as it did above. Ten frozen steps
    // must leave 28 in place.
    sim->Set(FreezeByte, uint8_t{1});
    run(10);
    EXPECT_EQ(code(), 28);
}

} // namespace

// ------------------------------------------------------------------ the generic page set

class SdGenericSetTest : public EcamDataFixture {
protected:
    void SetUp() override
    {
        // Takes the place of the base's SetUp, which is not called here. The phase is set
        // afterwards so that it is written into the block as Reset leaves it.
        Reset(8);
        m_sim->Set(EcamFlightPhase, int32_t{6});
    }
    void Show(int key)
    {
        m_sim->Record(EcamPanelGeneric).pageRequest = key;
        StepSd();
    }
};

TEST_F(SdGenericSetTest, RequestsSecondPressAndAllKeyOnGenericIds)
{
    StepSd();
    EXPECT_EQ(PageCode(), 20); // CRUISE
    // The requests form one sequence, each starting from the page the last one left. 14 opens page
    // 18, 0 releases the key and keeps the page, and a second 14 closes it, back to CRUISE.
    // Request 15 is the ALL key and moves on from page 6 to page 7.
    struct Case {
        int request;
        int code;
    } cases[] = {{14, 18}, {0, 18}, {14, 20}, {2, 6}, {0, 6}, {15, 7}, {0, 7}, {17, 19}, {18, 19}, {8, 12}};
    for (const Case& c : cases) {
        Show(c.request);
        EXPECT_EQ(PageCode(), c.code) << c.request;
    }
    EXPECT_EQ(m_sim->Record(EcamPanelGeneric).keyLight, 99); // the panel is not powered
}

TEST_F(SdGenericSetTest, FuelPageWithoutItsFuelUnit)
{
    Show(14);
    ASSERT_EQ(PageCode(), 18);
    const auto& r = SdPageRecord<SdFuelData>(*m_sim);
    for (int k = 0; k < 11; ++k)
        EXPECT_EQ(r.codes[k], 5) << k;
    EXPECT_EQ(r.fmu272Discretes56[0], 3);
    EXPECT_EQ(r.fmu272Discretes56[1], 3);
    EXPECT_EQ(r.fmu270Discretes56[0], 3);
    EXPECT_EQ(r.fmu270Discretes56[1], 3);

    // One code and one quantity are given, both for tank 6. The other tanks stay without data, so
    // tank 0 must still show status 1, and the 5678 is cut down to whole tens, 5670.
    In().generic.fuelCodes[6] = 2;
    Send(3, 41, 95, 0, 5678.0); // centre tank
    StepSd();
    EXPECT_EQ(r.codes[6], 2);
    EXPECT_FLOAT_EQ(r.tanks[6].value, 5670.0f);
    EXPECT_EQ(r.tanks[6].status, 0);
    EXPECT_EQ(r.tanks[0].status, 1);
}

TEST_F(SdGenericSetTest, IgnitionAlternatesFromOneStartToTheNext)
{
    Show(2);
    ASSERT_EQ(PageCode(), 6);
    SendEngine(0, 61, 20.0);
    In().genericIgnStart = 1;
    EngineRecord& engine = m_sim->Record(EngineRecords[0]);
    int channels[3] = {};
    // The starting flag is dropped and stepped between starts because the channel changes on a new
    // start; without that step the three passes would be one long start on one channel. The
    // expected pattern is A, B, A, with no claim about whether 1 or 2 comes first.
    for (int& channel : channels) {
        engine.starting = 1;
        StepSd();
        channel = SdPageRecord<SdEngineData>(*m_sim).ignition[0];
        engine.starting = 0;
        StepSd();
    }
    EXPECT_NE(channels[0], channels[1]);
    EXPECT_EQ(channels[0], channels[2]);
    EXPECT_TRUE(channels[0] == 1 || channels[0] == 2);
}

TEST_F(SdGenericSetTest, ElecAcDrivesLieOverTheFourthGeneratorBox)
{
    GenericElecInputs& e = In().genericElec;
    // Gives every source the same good values, so that each generator box, the fourth included,
    // has a reason to report all in range.
    for (auto& source : e.ac)
        source = A320ElecInputs::AcSource{.voltage = 115.0, .load = 40.0, .value4 = 0.0, .frequency = 400.0};
    e.drives[0].values[0] = 77.0;
    e.drives[1].bytes[3] = 1;
    m_sim->Record(ElectricalBuses10[0]).supplySource = 1;
    m_sim->Record(ElectricalBuses10[1]).supplySource = 3;
    Show(5);
    ASSERT_EQ(PageCode(), 9);
    const uint8_t* area = SdPageData(*m_sim);
    const auto& r = SdPageRecord<SdElecAcData>(*m_sim);
    // Each of the two buses adds one bit of its own to the word, 0x0012 together.
    EXPECT_EQ(r.sourceWord, 0x0010 | 0x0002);
    EXPECT_EQ(r.generators[0].allInRange, 1);
    float drive = 0.0f;
    // Read by raw offset because the drives overlap the fourth generator box and the record's own
    // fields do not name these bytes as drives. The drives end at byte 156, and the box's flag at
    // 157 must be left as it was written.
    std::memcpy(&drive, area + 128, sizeof drive);
    EXPECT_FLOAT_EQ(drive, 77.0f);
    EXPECT_EQ(area[156], 1); // the second drive's last byte
    EXPECT_EQ(area[157], 1); // box 3 all in range survives
}

TEST_F(SdGenericSetTest, FlightControlsSurfacesLettersAndSpoilers)
{
    GenericFlightControlInputs& f = In().genericFctl;
    f.hydraulicPressure[0] = f.hydraulicPressure[2] = 200.0; // blue lost
    f.speedBrake = 0.8;
    for (int32_t& state : f.computerStates)
        state = 4;
    Send(4, 7, 32, 0, -14.0); // aileron
    Show(13);
    ASSERT_EQ(PageCode(), 17);
    const auto& r = SdPageRecord<SdFltCtlData>(*m_sim);
    // No elevator signal: both elevators at 0.75 and not valid.
    EXPECT_FLOAT_EQ(r.elevatorLeft.position, 0.75f);
    EXPECT_FLOAT_EQ(r.elevatorRight.position, 0.75f);
    EXPECT_EQ(r.elevatorValid[0], 0);
    EXPECT_FLOAT_EQ(r.aileronOuterLeft.position, -0.5f);
    EXPECT_FLOAT_EQ(r.aileronOuterRight.position, 0.5f);
    // The inner ailerons move three quarters as far as the outer ones, 0.375 against 0.5, and the
    // right side mirrors the left.
    EXPECT_FLOAT_EQ(r.aileronInnerLeft.position, -0.375f);
    EXPECT_EQ(r.aileronValid[1], 1);
    // A lower-case letter marks a system without pressure: blue is lost, so it appears as b
    // between or beside the capitals of green and yellow.
    EXPECT_STREQ(r.elevatorLeft.letters, "bG");
    EXPECT_STREQ(r.rudderLetters, "GbY");
    // Speed brakes out: spoilers of kind 0 whose system has pressure.
    const uint8_t shown[12] = {0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(r.spoilers[i].shown, shown[i]) << i + 1;
    EXPECT_EQ(r.spoilers[3].normal, 0); // spoiler 4 on blue
    EXPECT_EQ(r.spoilers[0].normal, 1);
}

TEST_F(SdGenericSetTest, ConditioningTemperaturesNotShownWithoutValidData)
{
    GenericAirInputs& a = In().genericAir;
    In().generic.zoneTemperatures[2] = 22.0;
    a.ductTemperatures[4] = 30.0;
    a.trims[4] = 0.5;
    Show(10);
    ASSERT_EQ(PageCode(), 14);
    const auto& r = SdPageRecord<SdCondData>(*m_sim);
    // -1 stands for a temperature that is not shown. The trim of the same duct is passed on
    // regardless, so the valid flag covers the temperatures alone.
    EXPECT_FLOAT_EQ(r.zoneTemperatures[2], -1.0f);
    EXPECT_FLOAT_EQ(r.ducts[4].temperature, -1.0f);
    EXPECT_FLOAT_EQ(r.ducts[4].trim, 0.5f);
    In().generic.conditioningValid = 1;
    StepSd();
    EXPECT_FLOAT_EQ(r.zoneTemperatures[2], 22.0f);
    EXPECT_FLOAT_EQ(r.ducts[4].temperature, 30.0f);
}

TEST_F(SdGenericSetTest, BleedValveStates)
{
    GenericAirInputs& a = In().genericAir;
    // When command and position agree the state tells open from closed, with 1 and 2 for valve 0
    // but 3 and 4 for valves 2 and 5. When they differ it is 10, whichever of the two is set.
    struct Case {
        int valve;
        uint8_t commanded, actual;
        int state;
    } cases[] = {{0, 1, 1, 1}, {0, 0, 0, 2}, {2, 1, 1, 3}, {5, 0, 0, 4}, {8, 1, 0, 10}, {3, 0, 1, 10}};
    for (const Case& c : cases) {
        a.valveCommanded[c.valve] = c.commanded;
        a.valveActual[c.valve] = c.actual;
        // The request stays at 3 from one case to the next without a release, so it does not count
        // as a second press and page 7 stays up.
        Show(3);
        ASSERT_EQ(PageCode(), 7);
        EXPECT_EQ(SdPageRecord<SdBleedData>(*m_sim).valves[c.valve], c.state) << c.valve;
    }
}

TEST_F(SdGenericSetTest, HydraulicPumpLowComesFromThisStepsPumpFlags)
{
    GenericHydInputs& h = In().genericHyd;
    h.systems[1].pressure = 150.0;
    h.systems[1].bytes[2] = 1;
    h.pumps[1].on = 1;
    m_sim->Set(Engine1Running, uint8_t{1});
    Show(7);
    ASSERT_EQ(PageCode(), 11);
    const auto& r = SdPageRecord<SdHydData>(*m_sim);
    EXPECT_EQ(r.systems[1].pumpRunning, 1);
    // Running and low both read 1 after a single step, so the low flag is worked out after the
    // running flag of the same step. Taken from the previous step's flag, it would still be 0
    // here.
    EXPECT_EQ(r.systems[1].pumpLow, 1);
    EXPECT_EQ(r.systems[1].pressure.status, 0);
    EXPECT_EQ(r.systems[0].pressure.status, 4);
    // Setting this second flag is enough to clear the low indication, with the pressure and the
    // first flag unchanged.
    h.pumps[1].second = 1;
    StepSd();
    EXPECT_EQ(r.systems[1].pumpLow, 0);
}
