/*
 * Steps CPfdData against a simulation block in memory and compares the PfdOutputRecord it writes
 * with expected values. A test publishes signals on two ARINC buses or sets block fields, calls
 * Update in steps of a sixtieth of a second, then reads the record of the side under test. Inputs
 * have to be in place before the step that is to use them, and some results need a second step
 * because a value kept from the step before decides them. Table tests build a new Fixture for each
 * case, so filter and flash state cannot pass from one case to the next.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "autoflight/SimFields.h"
#include "cockpit/SimFields.h"
#include "displays/SimFields.h"
#include "displays/nd/NdDataRecord.h"
#include "displays/pfd/PfdData.h"
#include "foundation/ArincBus.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"

namespace {

// Metres per second in one knot. Speeds go onto the bus and come back in the record in metres per
// second, while the cases are written in knots: 280 kt is about 144.04 m/s.
constexpr double kKnot = 0.5144456333854637853;
constexpr double kFoot = 0.3048;
// One step in seconds, so Run(60) is one second of simulated time and Run(600) is ten.
constexpr double kStep = 1.0 / 60.0;

// An A320 captain's PFD data on a block whose bus carries the first air data
// and inertial references, the radio altimeter and the gear and flap signals.
struct Fixture {
    // Declared first so that it is destroyed last: the buses and the PFD data are built on
    // pointers to this block.
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<ZelkP0001_02_ArincBus> bus1, bus3;
    std::unique_ptr<CPfdData> pfd;

    Fixture()
    {
        sim->Clear();
        bus1 = std::make_unique<ZelkP0001_02_ArincBus>(1, ZelkP0001_02_ArincBus::TableOf(sim.get(), 1));
        bus3 = std::make_unique<ZelkP0001_02_ArincBus>(3, ZelkP0001_02_ArincBus::TableOf(sim.get(), 3));
        // These are the units that AirData (1), Inertial (4) and RadioAltitude (58) publish under;
        // on bus 3, unit 28 serves GearDown and unit 10 serves Flaps. A helper that publishes
        // under another unit needs its status set here too.
        for (int unit : {1, 4, 58})
            bus1->SetLriStatus(1, unit);
        bus3->SetLriStatus(1, 28);
        bus3->SetLriStatus(1, 10);
        pfd = std::make_unique<CPfdData>(0, sim.get());
        pfd->SetA320();
        // Both vertical speed signals start out invalid, so a test that publishes neither sees the
        // status for a missing source. The radio altitude starts at 2000 ft, low enough to be
        // shown.
        AirData(47, 0.0, false);
        Inertial(19, 0.0, false);
        RadioAltitude(2000.0 * kFoot);
    }
    // Makes the unit the signal's source, then writes the value. The value goes by address with a
    // separate type tag, so the parameter has to stay a double as long as the tag is ARINC_DOUBLE.
    void Publish(ZelkP0001_02_ArincBus& bus, int signal, int unit, int slot, double value, bool valid)
    {
        bus.SetSource(signal, slot, unit);
        bus.SetSignal(signal, &value, ARINC_DOUBLE, unit, slot, valid ? 1 : 0);
    }
    void AirData(int signal, double value, bool valid = true) { Publish(*bus1, signal, 1, 0, value, valid); }
    void Inertial(int signal, double value, bool valid = true) { Publish(*bus1, signal, 4, 0, value, valid); }
    void RadioAltitude(double metres) { Publish(*bus1, 116, 58, 0, metres, true); }
    // Gives both signals of each pair the same value, so the two flap readings agree and so do the
    // two slat readings.
    void Flaps(double flap, double slat)
    {
        for (int s : {51, 52})
            Publish(*bus3, s, 10, 0, flap, true);
        for (int s : {53, 54})
            Publish(*bus3, s, 10, 0, slat, true);
    }
    void GearDown()
    {
        bus3->SetSource(56, 0, 28);
        bus3->SetSignalStatus(56, 0, 28, 1);
        bus3->SetDescreteSignal(56, 0, 1, 28, 0);
    }
    // Inputs are not published again between steps: a signal keeps its last value, which is how a
    // test holds a speed or height constant while time passes.
    void Run(int steps)
    {
        for (int i = 0; i < steps; ++i)
            pfd->Update(kStep);
    }
    // The fixture's PFD data is built for side 0, hence the captain's record. The reference points
    // into the block, so it shows the result of the latest step.
    const PfdOutputRecord& Record() const { return sim->Record(PfdOutputCaptain); }
};

TEST(PfdData, MachStatusAgainstTheMaximumMach)
{
    // The first two cases lie on either side of Mach 0.82: 0.815 gives status 4 and 0.821 gives 5.
    // Mach 0.4 gives 1, the same status as an invalid Mach, and 0.78 gives the normal 0.
    struct Case {
        double mach;
        int status;
    } cases[] = {{0.815, 4}, {0.821, 5}, {0.4, 1}, {0.78, 0}};
    for (const Case& c : cases) {
        Fixture f;
        f.AirData(43, c.mach);
        f.Run(1);
        EXPECT_EQ(f.Record().machStatus, c.status) << c.mach;
    }
    // Mach 0.7 gives status 0 when it is valid, as a later test shows, so the 1 expected here can
    // come only from the validity flag.
    Fixture invalid;
    invalid.AirData(43, 0.7, false);
    invalid.Run(1);
    EXPECT_EQ(invalid.Record().machStatus, 1);
}

TEST(PfdData, VerticalSpeedCautionByHeightAndSource)
{
    // At -1300 ft/min the status changes between 900 and 1100 ft of radio height: 4 against 0 with
    // the inertial source, 5 against 6 with air data alone. The last two cases reach 4 higher up
    // because the rate itself is larger, in descent or in climb.
    struct Case {
        double feetPerMinute, radioFeet;
        bool inertial;
        int status;
    } cases[] = {
        {-1300, 900, true, 4},   {-1300, 1100, true, 0}, {-1300, 900, false, 5},
        {-1300, 1100, false, 6}, {-2100, 2000, true, 4}, {6000, 3000, true, 4},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.RadioAltitude(c.radioFeet * kFoot);
        // Feet per minute to metres per second: -1300 x 0.3048 / 60 is about -6.604.
        const double v = c.feetPerMinute * kFoot / 60.0;
        // The fixture starts with both sources invalid, so the one published here is the only
        // valid vertical speed of the case.
        if (c.inertial)
            f.Inertial(19, v);
        else
            f.AirData(47, v);
        f.Run(2); // the radio altitude kept acts a step late
        EXPECT_EQ(f.Record().verticalSpeedStatus, c.status) << c.feetPerMinute << " at " << c.radioFeet;
        EXPECT_NEAR(f.Record().verticalSpeed, v, 1e-4);
    }
    Fixture none;
    none.Run(1);
    EXPECT_EQ(none.Record().verticalSpeedStatus, 1);
}

TEST(PfdData, SpeedTrendArrowThresholds)
{
    // At 100 kt the arrow appears between 0.20 and 0.21 kt per second. At 30 kt it stays hidden at
    // 1 kt per second, about five times that rate, so low speed hides it by itself; that ramp ends
    // at 40 kt.
    struct Case {
        double startKnots, knotsPerSecond;
        int hidden;
    } cases[] = {{100, 0.2, 1}, {100, 0.21, 0}, {30, 1.0, 1}};
    for (const Case& c : cases) {
        Fixture f;
        double cas = c.startKnots * kKnot;
        f.AirData(44, cas);
        f.Run(600); // settle the filters on the start speed
        // Ten seconds of steady acceleration, published anew before each step. At 0.21 kt per
        // second the speed climbs from 100 to 102.1 kt, and the filtered trend has time to settle
        // on the rate.
        for (int i = 0; i < 600; ++i) {
            cas += c.knotsPerSecond * kKnot * kStep;
            f.AirData(44, cas);
            f.Run(1);
        }
        EXPECT_EQ(f.Record().speedTrendHidden, c.hidden) << c.startKnots << " kt, " << c.knotsPerSecond;
    }
}

TEST(PfdData, InvalidCasHidesTheTrendAndFlagsTheSpeed)
{
    Fixture f;
    // 2000 m/s goes in and, after 20 seconds for the filter to settle, 1000 comes out: the
    // recorded speed is limited. The invalid 120 that follows must raise both flags within a
    // single step.
    f.AirData(44, 2000.0);
    f.Run(1200);
    EXPECT_NEAR(f.Record().cas, 1000.0, 1e-3);
    f.AirData(44, 120.0, false);
    f.Run(1);
    EXPECT_EQ(f.Record().casInvalid, 1);
    EXPECT_EQ(f.Record().speedTrendHidden, 1);
}

TEST(PfdData, BaroText)
{
    // The pressure is cut, not rounded, and padded to four characters: 998.6 gives " 998", not "
    // 999". An invalid pressure gives "xxxx" whatever its value.
    struct Case {
        double hectopascals;
        bool valid;
        const char* text;
    } cases[] = {{1013.25, true, "Std"}, {998.6, true, " 998"}, {1013.0, false, "xxxx"}};
    for (const Case& c : cases) {
        Fixture f;
        f.AirData(42, c.hectopascals, c.valid);
        f.Run(1);
        EXPECT_EQ(std::string(f.Record().baroText), c.text) << c.hectopascals;
    }
}

TEST(PfdData, MaximumSpeedFromGearAndSlats)
{
    // The three parts publish the same value on signal 40, so the differing limits come from the
    // configuration: 280 kt with the gear down, 231 kt with slats at 18 and flaps at 0, 350 kt
    // with neither.
    Fixture gear;
    gear.AirData(40, 1000.0);
    gear.GearDown();
    gear.Run(1);
    EXPECT_NEAR(gear.Record().maxSpeed, 280.0 * kKnot, 1e-3);

    Fixture slats;
    slats.AirData(40, 1000.0);
    slats.Flaps(0.0, 18.0);
    slats.Run(1);
    EXPECT_NEAR(slats.Record().maxSpeed, 231.0 * kKnot, 1e-3);

    Fixture clean;
    clean.AirData(40, 1000.0);
    clean.Run(1);
    EXPECT_NEAR(clean.Record().maxSpeed, 350.0 * kKnot, 1e-3); // VMO below the MMO's CAS down low
}

TEST(PfdData, RadioAltitudeShownBelow2500FeetOnly)
{
    // Above the limit the record carries the fixed value 862.0, not the measured height, which
    // would be 792.48 m for 2600 ft.
    struct Case {
        double feet;
        int status;
        float shown;
    } cases[] = {{1000.0, 0, static_cast<float>(1000.0 * kFoot)}, {2600.0, 1, 862.0F}};
    for (const Case& c : cases) {
        Fixture f;
        f.RadioAltitude(c.feet * kFoot);
        f.Run(1);
        EXPECT_EQ(f.Record().radioAltitudeStatus, c.status) << c.feet;
        EXPECT_FLOAT_EQ(f.Record().radioAltitude, c.shown) << c.feet;
    }
    // The 2000 ft published by the fixture is still on the bus; the unit's own status is what
    // turns the result into 5.
    Fixture dead;
    dead.bus1->SetLriStatus(0, 58);
    dead.Run(1);
    EXPECT_EQ(dead.Record().radioAltitudeStatus, 5);
}

TEST(PfdData, ApproachScaleModeFromLsPhaseAndApproach)
{
    // With LS pressed, pitch mode 13 in phase 6 with approach type 3 gives 128, while pitch mode 7
    // gives the plain 1. Without LS the same approach gives 4, phase 5 gives 2 and phase 4 gives
    // no scales.
    struct Case {
        bool ls;
        int phase, approachType, pitchMode;
        int mode;
    } cases[] = {
        {true, 6, 3, 13, 128}, {true, 6, 3, 7, 1}, {false, 5, 0, 0, 2}, {false, 6, 3, 13, 4}, {false, 4, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.sim->Record(EfisPanelOutputA320[0]).buttonPressed[6] = c.ls ? 1 : 0;
        f.sim->Set(FmgsPhase, c.phase);
        f.sim->Set(ApproachType, c.approachType);
        f.sim->Set(ActivePitchMode, c.pitchMode);
        f.Run(1);
        EXPECT_EQ(f.Record().approachScaleMode, c.mode) << c.ls << " " << c.phase << " " << c.pitchMode;
    }
}

TEST(PfdData, LocaliserStatusByLsAndReceiver)
{
    struct Case {
        bool ls, receiver;
        int status;
    } cases[] = {{true, true, 0}, {true, false, 1}};
    for (const Case& c : cases) {
        Fixture f;
        f.sim->Record(EfisPanelOutputA320[0]).buttonPressed[6] = c.ls ? 1 : 0;
        f.sim->Set(IlsSignalValid, uint8_t{c.receiver ? uint8_t{1} : uint8_t{0}});
        f.sim->Set(IlsValues[1], 0.1F);
        f.Run(2); // the scale mode of the previous step chooses the deviations
        EXPECT_EQ(f.Record().latDeviationStatus, c.status);
        // The deviation changes sign on its way into the record, and it is passed on even without
        // a receiver; the status alone tells a reader whether to use it.
        EXPECT_FLOAT_EQ(f.Record().latDeviation, -0.1F);
    }
}

TEST(PfdData, DecisionHeightFlashesNineSecondsThenHolds)
{
    Fixture f;
    // The minimum is 200 ft and the aircraft is at 150 ft, so the annunciation starts at once. For
    // nine seconds it follows the blink byte, which the test sets by hand to see both halves of
    // the flash.
    f.sim->Set(MinimumDh, static_cast<float>(200.0 * kFoot));
    f.RadioAltitude(150.0 * kFoot);
    f.Run(1);
    f.sim->Set(BlinkPhase30, uint8_t{0});
    f.Run(60);
    EXPECT_EQ(f.Record().dhAnnunciation, 0); // the blink byte is clear
    f.sim->Set(BlinkPhase30, uint8_t{1});
    f.Run(1);
    EXPECT_EQ(f.Record().dhAnnunciation, 1);
    f.sim->Set(BlinkPhase30, uint8_t{0});
    // 540 more steps bring the time below the minimum to about ten seconds. The blink byte is
    // clear, so a 1 now proves that the steady phase has begun.
    f.Run(9 * 60);
    EXPECT_EQ(f.Record().dhAnnunciation, 1); // held after 9 s
    // Above the minimum again. Two steps are needed because the radio altitude takes effect a step
    // late; dhSet stays 1, since a minimum is still entered.
    f.RadioAltitude(300.0 * kFoot);
    f.Run(2);
    EXPECT_EQ(f.Record().dhAnnunciation, 0);
    EXPECT_EQ(f.Record().dhSet, 1);
}

TEST(PfdData, FlightDirectorBarsAndTargets)
{
    Fixture f;
    FdBarRecord& fd = f.sim->Record(FdBars[0]);
    fd.pitch = 2.5;
    fd.roll = -4.0;
    fd.spare[0] = 1; // pitch bar hidden
    fd.shown = 1;
    fd.sensorsValid = 1;
    // With kind 2 the target comes from the cruise field, in hundreds of feet: 350.0 stands for
    // 35,000 ft and reaches the record as the whole number 350, marked as managed.
    f.sim->Set(FcuAltitudeKind, 2);
    f.sim->Set(FcuCruiseHundreds, 350.0);
    f.sim->Set(FcuMetricAlt, uint8_t{1});
    f.Run(1);
    // 90 stands for a bar that is not shown: the hidden pitch bar loses its 2.5, while the roll
    // bar keeps its -4.
    EXPECT_EQ(f.Record().fdPitchBar, 90.0F);
    EXPECT_EQ(f.Record().fdRollBar, -4.0F);
    EXPECT_EQ(f.Record().fdYawBar, 90.0F);
    EXPECT_EQ(f.Record().fdModeBits, 2); // in flight, heading-V/S
    EXPECT_EQ(f.Record().targetAltitude, 350);
    EXPECT_EQ(f.Record().targetAltitudeManaged, 1);
    EXPECT_EQ(f.Record().metricAltitudeSelected, 1);
}

TEST(PfdData, EachSideWritesItsOwnRecordAndBadSideIsTheCaptain)
{
    Fixture f;
    CPfdData other(1, f.sim.get());
    // Side 2 does not exist and falls back to side 0. This object is never stepped, so it cannot
    // overwrite the captain's record checked below.
    CPfdData bad(2, f.sim.get());
    EXPECT_EQ(bad.GetSide(), 0);
    other.SetSources(1, 1);
    f.AirData(43, 0.7);
    f.Run(1);
    other.Update(kStep);
    EXPECT_EQ(f.Record().machStatus, 0);
    EXPECT_FLOAT_EQ(f.Record().mach, 0.7F);
    // The first officer's air data reference 2 is silent: his record only says so.
    EXPECT_EQ(f.sim->Record(PfdOutputFirstOfficer).machStatus, 1);
    EXPECT_EQ(f.sim->Record(PfdOutputFirstOfficer).mach, 0.0F);
}

TEST(PfdData, HeadingIsTheSidesNdHeading)
{
    struct Case {
        int side;
        float heading;
        int32_t invalid;
    } cases[] = {{0, 50.0F, 0}, {1, 50.0F, 0}, {0, 359.5F, 0}, {1, 123.0F, 1}};
    for (const Case& c : cases) {
        Fixture f;
        // The fixture's own PFD data is not stepped here; the record read below is written by this
        // object alone, for the side of the case.
        CPfdData pfd(c.side, f.sim.get());
        pfd.SetA320();
        // The other side's ND shows something else: each PFD takes its own side's.
        NdData(f.sim->Record(NdDataRecords[static_cast<uint32_t>(1 - c.side)])).heading = 270.0F;
        NdDataRecord& nd = NdData(f.sim->Record(NdDataRecords[static_cast<uint32_t>(c.side)]));
        nd.heading = c.heading;
        nd.headingInvalid = c.invalid;
        pfd.Update(kStep);
        const PfdOutputRecord& r = f.sim->Record(c.side == 0 ? PfdOutputCaptain : PfdOutputFirstOfficer);
        // The heading is copied even when it is flagged invalid (123 in the last case), so a
        // reader of the record has to look at the flag.
        EXPECT_FLOAT_EQ(r.heading, c.heading) << c.side;
        EXPECT_EQ(r.headingInvalid, c.invalid) << c.side;
    }
}

TEST(PfdData, DriftAndFlightPathAngleFollowTheSidesNdTrackAndHeading)
{
    // Drift is track minus heading, brought into -180..180: heading 355 and track 5 give -350,
    // which becomes 10 to the right. If either angle is invalid, both drift and flight path angle
    // become 999.
    struct Case {
        float heading, track;
        int32_t headingInvalid, trackInvalid;
        double gamma;
        bool gammaValid;
        float drift, flightPath;
    } cases[] = {
        {50.0F, 58.0F, 0, 0, 3.0, true, 8.0F, 3.0F},
        {355.0F, 5.0F, 0, 0, 0.0, true, 10.0F, 0.0F},     // across north, to the right
        {5.0F, -5.0F, 0, 0, 0.0, true, -10.0F, 0.0F},     // a track sent as -180..180
        {90.0F, 80.0F, 0, 0, -2.5, false, -10.0F, -2.5F}, // on the ground the angle is still passed on
        {50.0F, 58.0F, 1, 0, 3.0, true, 999.0F, 999.0F},
        {50.0F, 58.0F, 0, 1, 3.0, true, 999.0F, 999.0F},
    };
    for (const Case& c : cases) {
        Fixture f;
        // The first officer's ND tracks elsewhere: the captain's PFD takes its own side's.
        NdDataRecord& other = NdData(f.sim->Record(NdDataRecords[1]));
        other.heading = 270.0F;
        other.track = 200.0F;
        NdDataRecord& nd = NdData(f.sim->Record(NdDataRecords[0]));
        nd.heading = c.heading;
        nd.headingInvalid = c.headingInvalid;
        nd.track = c.track;
        nd.trackInvalid = c.trackInvalid;
        f.Inertial(15, c.gamma, c.gammaValid);
        f.Run(1);
        EXPECT_NEAR(f.Record().driftAngle, c.drift, 1e-4) << c.heading << " " << c.track;
        EXPECT_FLOAT_EQ(f.Record().flightPathAngle, c.flightPath) << c.heading << " " << c.track;
    }
}

TEST(PfdData, HeadingBugHidesWithTheSidesNdSelectedHeading)
{
    // The bug is forced when the side's ND shows its selected heading or when the FCU change
    // window is open: the last case has the ND heading hidden and still expects 1.
    struct Case {
        int side;
        int32_t ndHidden;
        bool changeWindow;
        uint8_t forced;
    } cases[] = {{0, 0, false, 1}, {0, 1, false, 0}, {1, 1, false, 0}, {1, 0, false, 1}, {0, 1, true, 1}};
    for (const Case& c : cases) {
        Fixture f;
        CPfdData pfd(c.side, f.sim.get());
        pfd.SetA320();
        pfd.SetFcuChangeWindow(c.changeWindow);
        // The other side's ND says the opposite: each PFD follows its own side's.
        NdData(f.sim->Record(NdDataRecords[static_cast<uint32_t>(1 - c.side)])).selectedHeadingHidden = 1 - c.ndHidden;
        NdData(f.sim->Record(NdDataRecords[static_cast<uint32_t>(c.side)])).selectedHeadingHidden = c.ndHidden;
        pfd.Update(kStep);
        const PfdOutputRecord& r = f.sim->Record(c.side == 0 ? PfdOutputCaptain : PfdOutputFirstOfficer);
        EXPECT_EQ(r.headingBugForced, c.forced) << c.side << " " << c.ndHidden << " " << c.changeWindow;
    }
}

} // namespace
