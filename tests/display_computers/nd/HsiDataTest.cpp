/*
 * Runs CHsiData on a simulated data block and checks the navigation display record it writes.
 * Fixture fills the block and bus 1 with a steady flight; a test then changes a panel knob, bus
 * signal, radio or area record, runs one or more updates and reads the result back through NdData.
 * Nothing reaches the record until an update has run. Tests of the first officer's side build a
 * second CHsiData on the same block, while the terrain and TCAS tests expect the captain's object
 * to fill both sides' records.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "display_computers/nd/HsiData.h"
#include "display_computers/nd/NdDataRecord.h"
#include "foundation/ArincBus.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "simdata/AutoflightFields.h"
#include "simdata/CockpitFields.h"
#include "simdata/DisplayFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/FmgcFields.h"
#include "simdata/SystemFields.h"

namespace {

// Sixty updates a second. Run turns seconds into steps with it, and the wind and TCAS timings
// below are counted in these steps.
constexpr double kStep = 1.0 / 60.0;

// The captain's ND data of an A320 whose first inertial and air data
// references fly at 250 kt TAS heading 90 with a crosswind from the north.
struct Fixture {
    // Declared first so that it is destroyed last: the bus and the HSI object are both built on a
    // raw pointer to this block.
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<ZelkP0001_02_ArincBus> bus1;
    std::unique_ptr<CHsiData> hsi;

    Fixture()
    {
        // Clearing comes first, since it would wipe any value set before it.
        sim->Clear();
        sim->Set(RunningState, int32_t{RS_NORMAL});
        for (uint32_t i = 0; i < 12; ++i)
            sim->Record(ElectricalBuses12[i]).powered = 1;
        // The bus uses a table inside the block. CHsiData is given nothing but the block, so this
        // is how published signals reach it.
        bus1 = std::make_unique<ZelkP0001_02_ArincBus>(1, ZelkP0001_02_ArincBus::TableOf(sim.get(), 1));
        // These are the two units the fixture publishes from: 4 through Inertial, and 1 for signal
        // 48.
        for (int unit : {1, 4})
            bus1->SetLriStatus(1, unit);
        hsi = std::make_unique<CHsiData>(0, sim.get());
        hsi->SetA320();
        Inertial(17, 51.47);
        Inertial(18, -0.45);
        Heading(90.0);
        Inertial(29, 80.0); // track: pushed south by the wind
        Inertial(23, 260.0 * kMetresPerSecondPerKnot);
        // Speeds go onto the bus in metres per second, hence the conversion from knots.
        Publish(48, 1, 250.0 * kMetresPerSecondPerKnot);
        sim->Record(PfdOutputCaptain).pitchStatus = 0;
    }
    // Puts one value on bus 1, first naming the unit as the signal's source and then writing the
    // value for that same unit. With valid false the value is still sent but flagged as invalid,
    // which is how a test takes a signal away.
    void Publish(int signal, int unit, double value, bool valid = true)
    {
        bus1->SetSource(signal, 0, unit);
        bus1->SetSignal(signal, &value, ARINC_DOUBLE, unit, 0, valid ? 1 : 0);
    }
    void Inertial(int signal, double value) { Publish(signal, 4, value); }
    void Heading(double h) { Inertial(20, h); }
    // These accessors return references into the block, so a write is there for the next update
    // and a read shows the latest result.
    EfisPanelOutputRecord& Panel() { return sim->Record(EfisPanelOutputA320[0]); }
    EfisPanelInputRecord& Lamps() { return sim->Record(EfisPanelInputA320[0]); }
    NdDataRecord& Record() { return NdData(sim->Record(NdDataRecords[0])); }
    void Run(double seconds)
    {
        // Adding 0.5 before the cast rounds to the nearest step. Otherwise a quotient just below a
        // whole number, possible for 2.9 s at 174 steps, would lose a step. Run(kStep) is exactly
        // one update.
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5); ++i)
            hsi->Update(kStep);
    }
};

TEST(HsiData, ModeSelectorGivesTheModeCode)
{
    struct Case {
        int selector;
        int mode;
    } cases[] = {{0, kNdModeNav},    {1, kNdModeArc}, {2, kNdModePlan},
                 {3, kNdModeEngine}, {6, kNdModeIls}, {7, kNdModeVor}};
    // One fixture serves all rows, because the check after the loop needs the mode left by the
    // last row.
    Fixture f;
    for (const Case& c : cases) {
        f.Panel().modeKnob = c.selector;
        f.Run(kStep);
        EXPECT_EQ(f.Record().mode, c.mode) << c.selector;
    }
    f.Panel().modeKnob = 4; // selects nothing: the mode stays
    f.Run(kStep);
    EXPECT_EQ(f.Record().mode, kNdModeVor);
}

TEST(HsiData, RangeSelectorByMode)
{
    // The same knob position means different ranges by mode: position 3 is 320 NM in mode 1 but
    // 160 NM in mode 2.
    struct Case {
        int mode;
        int selector;
        int range;
    } cases[] = {{1, 3, 320}, {2, 3, 160}, {1, 6, 10}, {1, 0, 40}, {0, 7, 10}, {2, 2, 80}};
    for (const Case& c : cases) {
        // A new fixture for each row keeps a range from an earlier row from passing as this row's
        // result.
        Fixture f;
        f.Panel().modeKnob = c.mode;
        f.Panel().rangeKnob = c.selector;
        f.Run(kStep);
        EXPECT_EQ(f.Record().rangeNm, c.range) << c.mode << " " << c.selector;
    }
}

TEST(HsiData, PositionHeadingAndTrackFromTheSelectedReference)
{
    Fixture f;
    f.Panel().modeKnob = 1;
    f.Run(kStep);
    EXPECT_DOUBLE_EQ(f.Record().latitude, 51.47);
    EXPECT_DOUBLE_EQ(f.Record().longitude, -0.45);
    EXPECT_EQ(f.Record().positionValid, 1);
    EXPECT_FLOAT_EQ(f.Record().heading, 90.0F);
    EXPECT_FLOAT_EQ(f.Record().track, 80.0F);
    EXPECT_EQ(f.Record().headingInvalid, 0);
    EXPECT_EQ(f.Record().trackInvalid, 0);
    // Selector 0 leaves each side on its own source. Position 1 moves side 1 to source 2, and
    // position 7 moves side 0 there while side 1 stays on source 1.
    struct Case {
        int selector;
        int side;
        int source;
    } cases[] = {{0, 0, 0}, {0, 1, 1}, {1, 1, 2}, {7, 0, 2}, {7, 1, 1}, {3, 1, 0}};
    for (const Case& c : cases) {
        CHsiData h(c.side, f.sim.get());
        // The source follows from the side and the selector alone, so no update is needed before
        // asking for it.
        h.SetAttHdgSelector(c.selector);
        EXPECT_EQ(h.InertialSource(), c.source) << c.selector << " side " << c.side;
    }
}

TEST(HsiData, LandingSystemCourseOnlyWithAValidSignal)
{
    Fixture f;
    // A course and a valid signal are both present, yet the first check expects no course until
    // the side's receiver is powered too. An invalid course reads -999.
    f.sim->Set(IlsValues[3], 265.0F);
    f.sim->Set(IlsSignalValid, uint8_t{1});
    f.Run(kStep);
    EXPECT_EQ(f.Record().ilsCourseInvalid, 1) << "the side's receiver is not powered";
    EXPECT_FLOAT_EQ(f.Record().ilsCourse, -999.0F);
    f.sim->Record(NavRadioOutput).sideIls[0].powered = 1;
    f.Run(kStep);
    EXPECT_EQ(f.Record().ilsCourseInvalid, 0);
    EXPECT_FLOAT_EQ(f.Record().ilsCourse, 265.0F);
    // Validity is judged anew on each update: losing the signal withdraws the course on the next
    // step.
    f.sim->Set(IlsSignalValid, uint8_t{0});
    f.Run(kStep);
    EXPECT_EQ(f.Record().ilsCourseInvalid, 1) << "no valid signal";
}

TEST(HsiData, WindIsFrozenForThreeSecondsAfterTheHeadingStopsMoving)
{
    Fixture f;
    f.Run(3.0); // past the raw-wind steps
    const float steady = f.Record().windSpeed;
    EXPECT_GT(steady, 0.0F);
    EXPECT_FALSE(f.hsi->IsWindFrozen());
    // A turn: the heading moves every step for a second.
    for (int i = 0; i < 60; ++i) {
        // The heading climbs by half a degree a step, from 90.5 to 120, so it is still moving on
        // the loop's last update and the three seconds start from there.
        f.Heading(90.0 + 0.5 * (i + 1));
        f.Run(kStep);
    }
    EXPECT_TRUE(f.hsi->IsWindFrozen());
    // A stronger wind while frozen leaves the shown wind where it was.
    const float frozen = f.Record().windSpeed;
    // The lower speed on signal 48 changes the wind worked out from the signals, but the shown
    // value must stay within 0.05 of the frozen one.
    f.Publish(48, 1, 200.0 * kMetresPerSecondPerKnot);
    f.Run(2.9);
    EXPECT_TRUE(f.hsi->IsWindFrozen());
    EXPECT_NEAR(f.Record().windSpeed, frozen, 0.05F);
    // This brings the time since the last heading change to 3.1 s, just past the freeze.
    f.Run(0.2);
    EXPECT_FALSE(f.hsi->IsWindFrozen());
    // The shown wind approaches the new value gradually, so it gets two seconds before the
    // difference is checked.
    f.Run(2.0);
    EXPECT_GT(f.Record().windSpeed, frozen + 1.0F) << "the filter follows again";
}

TEST(HsiData, NoWindWithoutAValidTrack)
{
    Fixture f;
    f.Run(1.0);
    EXPECT_GT(f.Record().windSpeed, 0.0F);
    // The track keeps its value and loses its validity. The wind must fall to zero in a single
    // step, without the filter's gradual change.
    f.Publish(29, 4, 80.0, false);
    f.Run(kStep);
    EXPECT_EQ(f.Record().windSpeed, 0.0F);
    EXPECT_EQ(f.Record().trackInvalid, 1);
}

TEST(HsiData, OptionButtonsLightTheirLampAndSetTheirFlag)
{
    Fixture f;
    f.Panel().modeKnob = 1;
    // A press is one step with the button down and one with it up; the second step lets the next
    // press of the same button count as new.
    auto press = [&](int button) {
        f.Panel().buttonPressed[button] = 1;
        f.Run(kStep);
        f.Panel().buttonPressed[button] = 0;
        f.Run(kStep);
    };
    press(0); // CSTR
    EXPECT_EQ(f.Lamps().Lamp(0), 1);
    EXPECT_EQ(f.Record().showConstraints, 1);
    press(1); // WPT moves the option
    EXPECT_EQ(f.Lamps().Lamp(0), 0);
    EXPECT_EQ(f.Lamps().Lamp(1), 1);
    EXPECT_EQ(f.Record().showConstraints, 0);
    EXPECT_EQ(f.Record().showWaypoints, 1);
    press(1); // pressed again: no option
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(f.Lamps().Lamp(i), 0) << i;
    EXPECT_EQ(f.Record().showWaypoints, 0);
    struct Case {
        int button;
        // A pointer to member lets each row name the record flag that its button should set.
        uint8_t NdDataRecord::*flag;
    } cases[] = {{2, &NdDataRecord::showVorDme}, {3, &NdDataRecord::showNdb}, {4, &NdDataRecord::showAirports}};
    // No option is lit when the loop starts, and each row presses a different button, so every
    // press switches its option on.
    for (const Case& c : cases) {
        press(c.button);
        EXPECT_EQ(f.Lamps().Lamp(c.button), 1) << c.button;
        EXPECT_EQ(f.Record().*c.flag, 1) << c.button;
    }
}

} // namespace

namespace {

TEST(HsiData, NavaidSwitchesChooseEachBearingBlocksKind)
{
    Fixture f;
    f.Panel().modeKnob = 1; // ARC
    // The kind is 0 for ADF, 1 for VOR and 4 with neither switch set. The second needle's switches
    // stay off throughout, so its block reads 4 in every row.
    struct Case {
        uint8_t adf;
        uint8_t vor;
        int32_t kind;
    } cases[] = {{0, 1, 1}, {1, 0, 0}, {0, 0, 4}};
    for (const Case& c : cases) {
        f.Panel().switch1Adf = c.adf;
        f.Panel().switch1Vor = c.vor;
        f.Panel().switch2Adf = 0;
        f.Panel().switch2Vor = 0;
        f.Run(kStep);
        EXPECT_EQ(f.Record().navaid[0].source, c.kind) << int(c.adf) << int(c.vor);
        EXPECT_EQ(f.Record().navaid[0].inRange, 0) << "no receiver data yet";
        EXPECT_EQ(f.Record().navaid[0].stationIndex, -1) << "no navaid to mark on the map";
        EXPECT_EQ(f.Record().navaid[1].source, 4);
    }
}

TEST(HsiData, BearingBlocksTakeTheRadiosNeedleData)
{
    // A needle is shown when the kind the radios fed it from matches the switch: 1 for VOR, 0 for
    // ADF. In the third row the switch asks for VOR but the radios report 0, so the block is
    // blank. In the last row the data is shown, but station index 0 means no station and becomes
    // -1.
    struct Case {
        const char* what;
        int side;
        int needle;
        bool vorSwitch;      // else the ADF switch
        int32_t radioSource; // what the radios fed the needle from
        int32_t index;
        bool shown;
        const char* ident;
        int32_t stationIndex;
    } cases[] = {
        {"VOR 1 captain", 0, 0, true, 1, 77, true, "BNN", 77},
        {"ADF 2 first officer", 1, 1, false, 0, 12, true, "BNN", 12},
        {"radios still on ADF", 0, 0, true, 0, 77, false, "", -1},
        {"switches disagree", 1, 0, false, 4, 77, false, "", -1},
        {"no station found", 0, 1, true, 1, 0, true, "BNN", -1},
    };
    for (const Case& c : cases) {
        Fixture f;
        // This object is built for the row's side on the fixture's block. The fixture's own object
        // is never updated here, so the record holds this one's work.
        CHsiData hsi(c.side, f.sim.get());
        hsi.SetA320();
        EfisPanelOutputRecord& panel = f.sim->Record(EfisPanelOutputA320[static_cast<uint32_t>(c.side)]);
        panel.modeKnob = 1; // ARC
        (c.needle == 0 ? panel.switch1Vor : panel.switch2Vor) = c.vorSwitch ? 1 : 0;
        (c.needle == 0 ? panel.switch1Adf : panel.switch2Adf) = c.vorSwitch ? 0 : 1;
        NavRadioOutputRecord& radios = f.sim->Record(NavRadioOutput);
        NavNeedleSources& sources = radios.needleSources[c.side];
        (c.needle == 0 ? sources.needle1 : sources.needle2) = c.radioSource;
        NavNeedleData& needle = radios.needles[c.side][c.needle];
        needle.inRange = 1;
        // Four bytes: the three letters and the terminator.
        std::memcpy(needle.ident, "BNN", 4);
        needle.dme = 1234;
        needle.bearing = 45.5F;
        needle.frequency = 113.6F;
        needle.stationIndex = c.index;
        // The other side's needle must not leak in.
        radios.needles[1 - c.side][c.needle].bearing = 300.0F;
        hsi.Update(kStep);

        const NdNavaidRecord& b = NdData(f.sim->Record(NdDataRecords[static_cast<uint32_t>(c.side)])).navaid[c.needle];
        // The kind follows the switch even when the needle's data is withheld.
        EXPECT_EQ(b.source, c.vorSwitch ? 1 : 0) << c.what;
        EXPECT_EQ(b.inRange, c.shown ? 1 : 0) << c.what;
        EXPECT_STREQ(b.ident, c.ident) << c.what;
        EXPECT_EQ(b.stationIndex, c.stationIndex) << c.what;
        EXPECT_EQ(b.dme, c.shown ? 1234 : 0) << c.what;
        EXPECT_FLOAT_EQ(b.bearing, c.shown ? 45.5F : 0.0F) << c.what;
    }
}

TEST(HsiData, BearingBlocksOfTheRoseModesAndAFullLengthIdent)
{
    Fixture f;
    f.Panel().switch1Vor = 1;
    NavRadioOutputRecord& radios = f.sim->Record(NavRadioOutput);
    radios.needleSources[0].needle1 = 1;
    // The second needle has kind 4 and its switches are off, so its block must stay empty in both
    // modes.
    radios.needleSources[0].needle2 = 4;
    NavNeedleData& needle = radios.needles[0][0];
    needle.inRange = 1;
    std::memcpy(needle.ident, "ABCDE", 5); // no terminator in the radios' field
    needle.bearing = 210.0F;
    needle.stationIndex = 5;
    for (int knob : {6, 7}) { // ROSE ILS, ROSE VOR
        f.Panel().modeKnob = knob;
        f.Run(kStep);
        // The two rose modes keep their bearing blocks in different tails of the record, so the
        // tail has to be read by the mode just set.
        const NdNavaidRecord* blocks = knob == 6 ? IlsTail(f.Record()).source : VorTail(f.Record()).source;
        EXPECT_EQ(blocks[0].inRange, 1) << knob;
        // The record keeps four letters and a terminator, so the fifth letter is cut off.
        EXPECT_STREQ(blocks[0].ident, "ABCD") << knob;
        EXPECT_FLOAT_EQ(blocks[0].bearing, 210.0F) << knob;
        EXPECT_EQ(blocks[1].source, 4) << knob;
        EXPECT_EQ(blocks[1].inRange, 0) << knob;
    }
}

TEST(HsiData, RoseIlsTailCarriesTheReceiversDeviations)
{
    Fixture f;
    f.Panel().modeKnob = 6; // LS
    // The deviations and course are set before any validity flag, so the first update must leave
    // the tail invalid and its localiser at zero.
    f.sim->Set(IlsValues[1], 0.7F);
    f.sim->Set(IlsValues[2], -0.3F);
    f.sim->Set(IlsValues[3], 266.0F);
    f.Run(kStep);
    ASSERT_EQ(f.Record().mode, kNdModeIls);
    EXPECT_EQ(IlsTail(f.Record()).valid, 0);
    EXPECT_DOUBLE_EQ(IlsTail(f.Record()).localiser, 0.0);
    // Three flags act separately: the signal flag makes the tail valid, IlsValid[0] shows the
    // localiser bar and IlsValid[1] the glide slope.
    f.sim->Set(IlsSignalValid, uint8_t{1});
    f.sim->Set(IlsValid[0], uint8_t{1});
    f.sim->Set(IlsValid[1], uint8_t{1});
    f.Run(kStep);
    const NdIlsTail& t = IlsTail(f.Record());
    EXPECT_EQ(t.valid, 1);
    EXPECT_EQ(t.showBar, 1);
    EXPECT_EQ(t.glideSlopeValid, 1);
    // The inputs are floats and the tail holds doubles, so 0.7F does not equal 0.7 exactly and a
    // small tolerance is needed.
    EXPECT_NEAR(t.localiser, 0.7, 1e-6);
    EXPECT_NEAR(t.glideSlope, -0.3, 1e-6);
    EXPECT_FLOAT_EQ(t.course, 266.0F);
    EXPECT_FLOAT_EQ(t.frequency, 0.0F) << "no runway of the database behind the index";
    // Where the glide slope is not received (behind its antenna), its index
    // goes; outside the localiser's coverage the bar goes too.
    f.sim->Set(IlsValid[1], uint8_t{0});
    f.Run(kStep);
    EXPECT_EQ(IlsTail(f.Record()).showBar, 1);
    EXPECT_EQ(IlsTail(f.Record()).glideSlopeValid, 0);
    EXPECT_DOUBLE_EQ(IlsTail(f.Record()).glideSlope, 0.0);
    // Losing the localiser hides the bar and zeroes the deviation, but the tail stays valid
    // because the signal flag is still set.
    f.sim->Set(IlsValid[0], uint8_t{0});
    f.Run(kStep);
    EXPECT_EQ(IlsTail(f.Record()).valid, 1) << "the station is still tuned and shown";
    EXPECT_EQ(IlsTail(f.Record()).showBar, 0);
    EXPECT_DOUBLE_EQ(IlsTail(f.Record()).localiser, 0.0);
}

} // namespace

// The terrain inputs of both records from the captain's PFD, the terrain
// area and the phase; the reference elevation is the origin's on the
// ground, kept through the climb and the destination's from the cruise on.
TEST(HsiData, TerrainInputsFollowThePfdTheAreaAndThePhase)
{
    Fixture f;
    PfdOutputRecord& pfd = f.sim->Record(PfdOutputCaptain);
    pfd.altitude = 3000.0F;
    pfd.verticalSpeed = -5.0F;
    pfd.verticalSpeedStatus = 0;
    f.sim->Set(TerrainElevation, 25.0);
    f.sim->Set(FmsLandingElevation, 119.0F);
    f.sim->Set(FmsTransitionAltitude, 1828.8F);
    TerrainAreaRecord& area = f.sim->Record(TerrainArea);
    area.terrainOnNd[1] = 1;
    area.flags[1] = 1;
    // A state of 1 does not count as down and locked: the record's nose gear flag is expected to
    // stay 0 in every step.
    f.sim->Set(GearLeg1DownState, 1);
    // The steps run in order on one fixture. Phase 4 switches the reference to the landing
    // elevation, 119; phase 0 in the air goes back to 25, and phase 9 gives -1000.
    struct Step {
        int phase;
        bool onGround;
        float reference;
    } steps[] = {{1, true, 25.0F}, {3, false, 25.0F}, {4, false, 119.0F}, {0, false, 25.0F}, {9, false, -1000.0F}};
    for (const Step& s : steps) {
        f.sim->Set(FmgsPhase, s.phase);
        for (SimField<uint8_t> g : {OnGroundNose, OnGroundLeft, OnGroundRight})
            f.sim->Set(g, uint8_t{s.onGround ? uint8_t{1} : uint8_t{0}});
        f.Run(kStep);
        // Just the captain's object runs, yet both records must carry the same terrain data. They
        // differ in terrOnNd, since terrain was switched on for side 1 alone.
        for (uint32_t side = 0; side < 2; ++side) {
            const NdDataRecord& r = NdData(f.sim->Record(NdDataRecords[side]));
            EXPECT_FLOAT_EQ(r.terrainRefElevation, s.reference) << s.phase << " side " << side;
            EXPECT_FLOAT_EQ(r.terrainAltitude, 3000.0F);
            EXPECT_FLOAT_EQ(r.terrainVerticalSpeed, -5.0F);
            EXPECT_EQ(r.terrainInvalid, 0);
            EXPECT_EQ(r.terrainFlags[1], 1);
            EXPECT_EQ(r.terrOnNd, side == 1 ? 1 : 0) << side;
            EXPECT_EQ(r.noseGearDownLocked, 0);
        }
    }
    // The altitude of 3000 lies above the transition altitude of 1828.8. The 1000 set below lies
    // under it and clears the flag.
    EXPECT_EQ(f.Record().aboveTransition, 1);
    area.inhibit = 1;
    // This puts terrain on the captain's display although terrainOnNd[0] was never set; the
    // inhibit marks the data invalid without taking it off.
    area.bothNds[0] = 1;
    pfd.altitude = 1000.0F;
    f.Run(kStep);
    EXPECT_EQ(f.Record().terrainInvalid, 1);
    EXPECT_EQ(f.Record().terrOnNd, 1);
    EXPECT_EQ(f.Record().aboveTransition, 0);
}

TEST(HsiData, OffsideFmControlByTheFmSourceSelector)
{
    // Selector 1 puts side 0 under offside control and selector 7 does so for side 1. The other
    // two rows show that side 0 ignores 7 and that 0 affects nothing on side 1.
    struct Case {
        int side;
        int32_t selector;
        uint8_t offside;
    } cases[] = {{0, 1, 1}, {0, 7, 0}, {1, 7, 1}, {1, 0, 0}};
    for (const Case& c : cases) {
        Fixture f;
        CHsiData hsi(c.side, f.sim.get());
        hsi.SetA320();
        f.sim->Set(FmSourceSelectorFit7, c.selector);
        hsi.Update(kStep);
        EXPECT_EQ(NdData(f.sim->Record(NdDataRecords[static_cast<uint32_t>(c.side)])).offsideFmControl, c.offside)
            << c.side << " " << c.selector;
    }
}

// Ten intruders in use: the first nine are published one every four steps,
// then the list is rebuilt; the header flags are copied each step.
TEST(HsiData, TcasPublishesNineTargetsInTurn)
{
    Fixture f;
    TcasAreaRecord& tcas = f.sim->Record(TcasArea);
    tcas.flags[2] = 1; // traffic shown
    tcas.flags[5] = 1;
    tcas.word = 3;
    for (int k = 0; k < 12; ++k) {
        tcas.targets[k].inUse = k == 1 ? 0 : 1; // eleven in use, the second one free
        // Idents follow the slot number, so the free slot 1 shows as a gap: published index 1
        // carries ident 102. The index counts published targets, not slots.
        tcas.targets[k].ident = 100 + k;
    }
    // Starting at -1 keeps the loop below from taking an index already in the record for a
    // published target.
    f.Record().tcasTargetIndex = -1;
    std::vector<int> indexes, idents;
    // Nine targets at four steps each take 36 steps, so 42 leave a little room. A tenth target or
    // an early second round would lengthen the list and fail the comparison.
    for (int step = 0; step < 42; ++step) {
        f.hsi->Update(kStep);
        const NdDataRecord& r = f.Record();
        // A target stays in the record for several steps, so it is noted just when the index
        // changes.
        if (r.tcasTargetIndex >= 0 && (indexes.empty() || indexes.back() != r.tcasTargetIndex)) {
            TcasTargetRecord t;
            std::memcpy(&t, r.tcasTarget, sizeof t);
            indexes.push_back(r.tcasTargetIndex);
            idents.push_back(t.ident);
        }
    }
    const std::vector<int> kIndexes = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<int> kIdents = {100, 102, 103, 104, 105, 106, 107, 108, 109};
    EXPECT_EQ(indexes, kIndexes);
    EXPECT_EQ(idents, kIdents);
    for (uint32_t side = 0; side < 2; ++side) {
        const NdDataRecord& r = NdData(f.sim->Record(NdDataRecords[side]));
        EXPECT_EQ(r.tcasHeader[2], 1);
        EXPECT_EQ(r.tcasHeader[5], 1);
        EXPECT_EQ(r.tcasHeader[6], 1) << "the same byte as +5";
        int32_t word;
        // The word sits at byte 12 of the header, which is a plain byte array, so it is copied out
        // instead of read through a cast pointer.
        std::memcpy(&word, r.tcasHeader + 12, sizeof word);
        EXPECT_EQ(word, 3);
    }
}
