#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "display_computers/nd/NdDataRecord.h"
#include "display_computers/pfd/PfdData.h"
#include "foundation/ArincBus.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "simdata/AutoflightFields.h"
#include "simdata/CockpitFields.h"
#include "simdata/DisplayFields.h"
#include "simdata/EngineFields.h"
#include "simdata/FlightControlFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/FmgcFields.h"
#include "simdata/SystemFields.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

// An A320 captain's PFD data on a block whose bus carries the first air data
// and inertial references, the radio altimeter and the gear and flap signals.
struct Fixture {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<ZelkP0001_02_ArincBus> bus1, bus3;
    std::unique_ptr<CPfdData> pfd;

    Fixture()
    {
        sim->Clear();
        bus1 = std::make_unique<ZelkP0001_02_ArincBus>(1, ZelkP0001_02_ArincBus::TableOf(sim.get(), 1));
        bus3 = std::make_unique<ZelkP0001_02_ArincBus>(3, ZelkP0001_02_ArincBus::TableOf(sim.get(), 3));
        for (int unit : {1, 4, 58})
            bus1->SetLriStatus(1, unit);
        bus3->SetLriStatus(1, 28);
        bus3->SetLriStatus(1, 10);
        pfd = std::make_unique<CPfdData>(0, sim.get());
        pfd->SetA320();
        AirData(47, 0.0, false);
        Inertial(19, 0.0, false);
        RadioAltitude(2000.0 * kMetresPerFoot);
    }
    void Publish(ZelkP0001_02_ArincBus& bus, int signal, int unit, int slot, double value, bool valid)
    {
        bus.SetSource(signal, slot, unit);
        bus.SetSignal(signal, &value, ARINC_DOUBLE, unit, slot, valid ? 1 : 0);
    }
    void AirData(int signal, double value, bool valid = true) { Publish(*bus1, signal, 1, 0, value, valid); }
    void Inertial(int signal, double value, bool valid = true) { Publish(*bus1, signal, 4, 0, value, valid); }
    void RadioAltitude(double metres) { Publish(*bus1, 116, 58, 0, metres, true); }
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
    void Run(int steps)
    {
        for (int i = 0; i < steps; ++i)
            pfd->Update(kStep);
    }
    const PfdOutputRecord& Record() const { return sim->Record(PfdOutputCaptain); }
};

TEST(PfdData, MachStatusAgainstTheMaximumMach)
{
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
    Fixture invalid;
    invalid.AirData(43, 0.7, false);
    invalid.Run(1);
    EXPECT_EQ(invalid.Record().machStatus, 1);
}

TEST(PfdData, VerticalSpeedCautionByHeightAndSource)
{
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
        f.RadioAltitude(c.radioFeet * kMetresPerFoot);
        const double v = c.feetPerMinute * kMetresPerFoot / 60.0;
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
    struct Case {
        double startKnots, knotsPerSecond;
        int hidden;
    } cases[] = {{100, 0.2, 1}, {100, 0.21, 0}, {30, 1.0, 1}};
    for (const Case& c : cases) {
        Fixture f;
        double cas = c.startKnots * kMetresPerSecondPerKnot;
        f.AirData(44, cas);
        f.Run(600); // settle the filters on the start speed
        for (int i = 0; i < 600; ++i) {
            cas += c.knotsPerSecond * kMetresPerSecondPerKnot * kStep;
            f.AirData(44, cas);
            f.Run(1);
        }
        EXPECT_EQ(f.Record().speedTrendHidden, c.hidden) << c.startKnots << " kt, " << c.knotsPerSecond;
    }
}

TEST(PfdData, InvalidCasHidesTheTrendAndFlagsTheSpeed)
{
    Fixture f;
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

// One display computer through a run of settings: each step's text is that
// of its own setting, never one kept from an earlier step, to the last byte.
TEST(PfdData, BaroTextFollowsEachChangeOfSetting)
{
    struct Step {
        double hectopascals;
        bool valid;
        char text[5];
    } steps[] = {{1013.25, true, "Std"},  {998.6, true, " 998"},  {998.9, true, " 998"}, {1001.0, true, "1001"},
                 {1001.0, false, "xxxx"}, {1013.25, true, "Std"}, {1013.2, true, "1013"}};
    Fixture f;
    for (const Step& s : steps) {
        f.AirData(42, s.hectopascals, s.valid);
        f.Run(1);
        EXPECT_EQ(std::memcmp(f.Record().baroText, s.text, sizeof s.text), 0)
            << s.hectopascals << " " << s.valid << " shows " << std::string(f.Record().baroText, 4);
    }
}

TEST(PfdData, MaximumSpeedFromGearAndSlats)
{
    Fixture gear;
    gear.AirData(40, 1000.0);
    gear.GearDown();
    gear.Run(1);
    EXPECT_NEAR(gear.Record().maxSpeed, 280.0 * kMetresPerSecondPerKnot, 1e-3);

    Fixture slats;
    slats.AirData(40, 1000.0);
    slats.Flaps(0.0, 18.0);
    slats.Run(1);
    EXPECT_NEAR(slats.Record().maxSpeed, 231.0 * kMetresPerSecondPerKnot, 1e-3);

    Fixture clean;
    clean.AirData(40, 1000.0);
    clean.Run(1);
    EXPECT_NEAR(clean.Record().maxSpeed, 350.0 * kMetresPerSecondPerKnot, 1e-3); // VMO below the MMO's CAS down low
}

TEST(PfdData, RadioAltitudeShownBelow2500FeetOnly)
{
    struct Case {
        double feet;
        int status;
        float shown;
    } cases[] = {{1000.0, 0, static_cast<float>(1000.0 * kMetresPerFoot)}, {2600.0, 1, 862.0F}};
    for (const Case& c : cases) {
        Fixture f;
        f.RadioAltitude(c.feet * kMetresPerFoot);
        f.Run(1);
        EXPECT_EQ(f.Record().radioAltitudeStatus, c.status) << c.feet;
        EXPECT_FLOAT_EQ(f.Record().radioAltitude, c.shown) << c.feet;
    }
    Fixture dead;
    dead.bus1->SetLriStatus(0, 58);
    dead.Run(1);
    EXPECT_EQ(dead.Record().radioAltitudeStatus, 5);
}

TEST(PfdData, ApproachScaleModeFromLsPhaseAndApproach)
{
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
        f.sim->Set(FmsApproachTypeSecond, c.approachType);
        f.sim->Set(ActivePitchMode, c.pitchMode);
        f.Run(1);
        EXPECT_EQ(f.Record().approachScaleMode, c.mode) << c.ls << " " << c.phase << " " << c.pitchMode;
    }
}

TEST(PfdData, LocaliserStatusByLsAndReceiver)
{
    // A received station shows each scale's index only where that scale's
    // signal reaches (behind the runway the glide slope, on a back course
    // both, are not received).
    struct Case {
        bool ls, receiver, localiser, glideSlope;
        int lateral, vertical;
    } cases[] = {{true, true, true, true, 0, 0},
                 {true, false, true, true, 1, 1},
                 {true, true, true, false, 0, 1},
                 {true, true, false, false, 1, 1}};
    for (const Case& c : cases) {
        Fixture f;
        f.sim->Record(EfisPanelOutputA320[0]).buttonPressed[6] = c.ls ? 1 : 0;
        f.sim->Set(IlsSignalValid, uint8_t{c.receiver ? uint8_t{1} : uint8_t{0}});
        NavSideIlsData& side = f.sim->Record(NavRadioOutput).sideIls[0];
        side.powered = 1;
        side.localiserValid = c.localiser ? 1 : 0;
        side.glideSlopeValid = c.glideSlope ? 1 : 0;
        side.localiserDeviation = 0.1F;
        f.Run(2); // the scale mode of the previous step chooses the deviations
        EXPECT_EQ(f.Record().latDeviationStatus, c.lateral) << c.ls << c.receiver << c.localiser << c.glideSlope;
        EXPECT_EQ(f.Record().vertDeviationStatus, c.vertical) << c.ls << c.receiver << c.localiser << c.glideSlope;
        EXPECT_FLOAT_EQ(f.Record().latDeviation, -0.1F);
    }
}

TEST(PfdData, DecisionHeightFlashesNineSecondsThenHolds)
{
    Fixture f;
    f.sim->Set(FmsDh, static_cast<float>(200.0 * kMetresPerFoot));
    f.RadioAltitude(150.0 * kMetresPerFoot);
    f.Run(1);
    f.sim->Set(BlinkPhase30, uint8_t{0});
    f.Run(60);
    EXPECT_EQ(f.Record().dhAnnunciation, 0); // the blink byte is clear
    f.sim->Set(BlinkPhase30, uint8_t{1});
    f.Run(1);
    EXPECT_EQ(f.Record().dhAnnunciation, 1);
    f.sim->Set(BlinkPhase30, uint8_t{0});
    f.Run(9 * 60);
    EXPECT_EQ(f.Record().dhAnnunciation, 1); // held after 9 s
    f.RadioAltitude(300.0 * kMetresPerFoot);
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
    f.sim->Set(FcuAltitudeKind, 2);
    f.sim->Set(FcuCruiseHundredsOfFeet, 350.0);
    f.sim->Set(FcuMetricAlt, uint8_t{1});
    f.Run(1);
    EXPECT_EQ(f.Record().fdPitchBar, 90.0F);
    EXPECT_EQ(f.Record().fdRollBar, -4.0F);
    EXPECT_EQ(f.Record().fdYawBar, 90.0F);
    EXPECT_EQ(f.Record().fdModeBits, 2); // in flight, heading-V/S
    EXPECT_EQ(f.Record().targetAltitude, 350);
    EXPECT_EQ(f.Record().targetAltitudeManaged, 1);
    EXPECT_EQ(f.Record().metricAltitudeSelected, 1);
}

// The speed target: the FCU's, but in the approach and the go-around with a
// managed speed the autothrust's target from the flight management, the
// speed of the configuration; never the approach bug (VAPP), which would show
// 129 kt on a clean aircraft at 250 kt.
TEST(PfdData, TheManagedSpeedTargetInTheApproachIsTheSpeedOfTheConfiguration)
{
    struct Case {
        int phase;
        uint8_t managed;
        int16_t target; // kt
    } cases[] = {{6, 1, 194}, {7, 1, 194}, {5, 1, 250}, {6, 0, 250}};
    for (const Case& c : cases) {
        Fixture f;
        f.sim->Set(FmgsPhase, int32_t{c.phase});
        f.sim->Set(FcuManagedSpeed, c.managed);
        f.sim->Set(FcuSpeedTargetKnots, 250.0);
        f.sim->Set(FcuTargetSpeedMetresPerSecond, uint16_t{100}); // green dot, 194.4 kt
        f.sim->Set(FmsApproachBugSpeed, 129.0F);
        f.Run(1);
        EXPECT_EQ(f.Record().targetSpeed, c.target) << c.phase << " " << int(c.managed);
    }
}

TEST(PfdData, EachSideWritesItsOwnRecordAndBadSideIsTheCaptain)
{
    Fixture f;
    CPfdData other(1, f.sim.get());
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
        CPfdData pfd(c.side, f.sim.get());
        pfd.SetA320();
        // The other side's ND shows something else: each PFD takes its own side's.
        NdData(f.sim->Record(NdDataRecords[static_cast<uint32_t>(1 - c.side)])).heading = 270.0F;
        NdDataRecord& nd = NdData(f.sim->Record(NdDataRecords[static_cast<uint32_t>(c.side)]));
        nd.heading = c.heading;
        nd.headingInvalid = c.invalid;
        pfd.Update(kStep);
        const PfdOutputRecord& r = f.sim->Record(c.side == 0 ? PfdOutputCaptain : PfdOutputFirstOfficer);
        EXPECT_FLOAT_EQ(r.heading, c.heading) << c.side;
        EXPECT_EQ(r.headingInvalid, c.invalid) << c.side;
    }
}

TEST(PfdData, DriftAndFlightPathAngleFollowTheSidesNdTrackAndHeading)
{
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

namespace {

// The characteristic speeds as the data concentrator publishes them: VLS
// normal, VLS direct, alpha protection, alpha max, stall warning.
void PublishCharacteristicSpeeds(SimBlock& sim, bool normalLaw)
{
    const double speeds[5] = {70.0, 72.0, 66.0, 60.0, 62.0};
    for (uint32_t i = 0; i < 5; ++i)
        sim.Set(CharacteristicSpeeds[i], speeds[i]);
    sim.Set(CharacteristicSpeedFlags[0], uint8_t{normalLaw ? uint8_t{1} : uint8_t{0}});
    sim.Set(CharacteristicSpeedFlags[1], uint8_t{1});
}

} // namespace

// Normal law gives VLS, the alpha-protection and the alpha-max strips;
// otherwise VLS direct and the stall-warning strip.
TEST(PfdData, CharacteristicSpeedsByTheFlightControlLaw)
{
    struct Case {
        bool normalLaw;
        float speed1, speed3;
        uint8_t altSet;
    } cases[] = {{true, 70.0F, 60.0F, 1}, {false, 72.0F, 62.0F, 0}};
    for (const Case& c : cases) {
        Fixture f;
        PublishCharacteristicSpeeds(*f.sim, c.normalLaw);
        f.Run(1);
        EXPECT_FLOAT_EQ(f.Record().charSpeed1, c.speed1) << c.normalLaw;
        EXPECT_FLOAT_EQ(f.Record().charSpeed3, c.speed3) << c.normalLaw;
        EXPECT_EQ(f.Record().charSpeedAltSet, c.altSet);
        EXPECT_EQ(f.Record().charSpeedsValid, 1);
        if (c.normalLaw) {
            EXPECT_FLOAT_EQ(f.Record().charSpeed2, 66.0F);
        }
    }
}

// On the ground V1 and VR; in flight green dot (slats in), S with the lever
// in 1, F in 2 and 3, and VFE of the next configuration below 15,000 ft.
TEST(PfdData, SpeedMarkersByLeverAndHeight)
{
    struct Case {
        const char* name;
        bool onGround;
        int lever; // 0..4
        float slatTarget;
        double altitudeFeet;
        float marker1, marker2, marker3, vfeNextKnots;
    };
    const double weight = 60000.0; // A320 tables: F 143 kt, S 185 kt
    const float greenDot = 105.0F;
    const float f2 = static_cast<float>((143.0 + 15.0) * kMetresPerSecondPerKnot),
                f3 = static_cast<float>(143.0 * kMetresPerSecondPerKnot);
    const float s = static_cast<float>(185.0 * kMetresPerSecondPerKnot);
    const Case cases[] = {
        {"ground", true, 1, 18.0F, 300.0, 65.0F, 70.0F, -1.0F, -1.0F},
        {"clean", false, 0, 0.0F, 10000.0, greenDot, -1.0F, -1.0F, 230.0F},
        {"flaps 1", false, 1, 18.0F, 10000.0, -1.0F, -1.0F, s, 200.5F},
        {"flaps 2", false, 2, 22.0F, 5000.0, -1.0F, f2, -1.0F, 185.5F},
        {"flaps 3", false, 3, 22.0F, 3000.0, -1.0F, f3, -1.0F, 177.5F},
        {"clean high", false, 0, 0.0F, 20000.0, greenDot, -1.0F, -1.0F, -1.0F},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.sim->Set(GrossWeight, weight);
        f.sim->Set(GreenDotSpeed, static_cast<double>(greenDot));
        f.sim->Set(SlatTargetPublished, c.slatTarget);
        f.sim->Set(FlapLever[static_cast<uint32_t>(c.lever)], uint8_t{1});
        f.sim->Set(FmsTakeOffSpeeds[0], 65.0F);
        f.sim->Set(FmsTakeOffSpeeds[1], 70.0F);
        f.sim->Set(OnGroundLeft, uint8_t{c.onGround ? uint8_t{1} : uint8_t{0}});
        f.sim->Set(OnGroundRight, uint8_t{c.onGround ? uint8_t{1} : uint8_t{0}});
        f.AirData(40, c.altitudeFeet * kMetresPerFoot);
        f.Run(2); // the ground markers follow the gear of the previous step
        EXPECT_FLOAT_EQ(f.Record().speedMarker1, c.marker1) << c.name;
        if (!c.onGround) {
            EXPECT_NEAR(f.Record().speedMarker2, c.marker2, 1e-4) << c.name;
            EXPECT_NEAR(f.Record().speedMarker3, c.marker3, 1e-4) << c.name;
            const float vfe =
                c.vfeNextKnots < 0.0F ? -1.0F : static_cast<float>(c.vfeNextKnots * kMetresPerSecondPerKnot);
            EXPECT_NEAR(f.Record().vfeNext, vfe, 1e-4) << c.name;
        } else {
            EXPECT_FLOAT_EQ(f.Record().speedMarker2, c.marker2) << c.name;
        }
    }
}

// The side's receiver: its station, the DME (blanked by a panel in
// navigation back-up), the markers and the LS reminder.
TEST(PfdData, LandingSystemStationMarkersAndReminder)
{
    struct Case {
        const char* name;
        bool backup, outer, middle, locArmed, appr, ls;
        int16_t dme;
        uint8_t reminder;
    } cases[] = {
        {"tuned", false, true, false, false, false, false, 1234, 0},
        {"back-up blanks the DME", true, false, true, false, false, false, 0, 0},
        {"LOC armed without LS", false, false, false, true, true, false, 1234, 1},
        {"LOC armed with LS", false, false, false, true, true, true, 1234, 0},
        {"LOC armed, no APPR", false, false, false, true, false, false, 1234, 0},
    };
    for (const Case& c : cases) {
        Fixture f;
        NavRadioOutputRecord& radios = f.sim->Record(NavRadioOutput);
        NavSideIlsData& side = radios.sideIls[0];
        side.powered = 1;
        NavIlsData station{};
        std::memcpy(station.ident, "ILFQ", 4);
        station.dme = 1234;
        station.frequency = 110.1F;
        station.course = 87;
        std::memcpy(side.sharedHead, &station, sizeof side.sharedHead);
        radios.overOuterMarker = c.outer ? 1 : 0;
        radios.overMiddleMarker = c.middle ? 1 : 0;
        f.sim->Record(RmpNavBackup[1]).backup = c.backup ? 1 : 0;
        f.sim->Set(ArmedRollMode, c.locArmed ? 7 : 0);
        f.sim->Record(FcuPanelInputA320).apprLamp = c.appr ? 1 : 0;
        f.sim->Record(EfisPanelOutputA320[0]).buttonPressed[6] = c.ls ? 1 : 0;
        f.Run(2); // LS is read at the end of a step
        const PfdOutputRecord& r = f.Record();
        EXPECT_EQ(r.ilsTuned, 1) << c.name;
        EXPECT_STREQ(r.ilsIdent, "ILFQ") << c.name;
        EXPECT_FLOAT_EQ(r.ilsFrequency, 110.1F) << c.name;
        EXPECT_EQ(r.ilsCourseWord, 87) << c.name;
        EXPECT_EQ(r.ilsDme, c.dme) << c.name;
        EXPECT_EQ(r.overOuterMarker, c.outer ? 1 : 0) << c.name;
        EXPECT_EQ(r.overMiddleMarker, c.middle ? 1 : 0) << c.name;
        EXPECT_EQ(r.lsReminder, c.reminder) << c.name;
    }
}

// In the descent phase the descent scale takes the flight management's
// vertical deviation, its index hidden without a valid one or in the glide
// slope, flare and land modes.
TEST(PfdData, DescentVerticalDeviation)
{
    struct Case {
        bool valid;
        int pitchMode;
        int status;
    } cases[] = {{true, 12, 1}, {false, 12, 6}, {true, 7, 6}, {true, 8, 6}};
    for (const Case& c : cases) {
        Fixture f;
        f.sim->Set(FmgsPhase, 5);
        f.sim->Set(FmsVdev, -120.0F);
        f.sim->Set(FmsVdevValid, uint8_t{c.valid ? uint8_t{1} : uint8_t{0}});
        f.sim->Set(ActivePitchMode, c.pitchMode);
        f.Run(2); // the scale mode of the previous step
        EXPECT_EQ(f.Record().approachScaleMode, 2);
        EXPECT_FLOAT_EQ(f.Record().descentVdev, -120.0F);
        EXPECT_EQ(f.Record().descentVdevStatus, c.status) << c.valid << " " << c.pitchMode;
    }
}

// On the ground the side-stick cross; in a managed descent the speed range.
TEST(PfdData, StickIndicatorOnTheGroundAndSpeedRangeInTheDescent)
{
    Fixture f;
    f.sim->Set(OnGroundLeft, uint8_t{1});
    f.sim->Set(OnGroundRight, uint8_t{1});
    f.sim->Set(PilotModelCommands[0], 10.0);
    f.sim->Set(PilotModelCommands[1], -5.0);
    f.sim->Record(EngineRecords[1]).running = 1;
    f.Run(2);
    EXPECT_EQ(f.Record().stickPitchOrValue, 99 - 66);
    EXPECT_EQ(f.Record().stickRollOrValue, 44);
    EXPECT_EQ(f.Record().stickIndicatorShown, 1);

    f.sim->Set(OnGroundLeft, uint8_t{0});
    f.sim->Set(OnGroundRight, uint8_t{0});
    f.sim->Set(FmgsPhase, 5);
    f.sim->Set(FmsSpeedTargetManaged, uint8_t{1});
    f.sim->Set(FcuManagedSpeed, uint8_t{1});
    f.sim->Set(FmsDescentWindow[0], int16_t{290});
    f.sim->Set(FmsDescentWindow[1], int16_t{260});
    f.Run(2);
    EXPECT_EQ(f.Record().stickPitchOrValue, 260); // low end
    EXPECT_EQ(f.Record().stickRollOrValue, 290);
    EXPECT_EQ(f.Record().stickIndicatorShown, 1);
    f.sim->Set(FmgsPhase, 4);
    f.Run(1);
    EXPECT_EQ(f.Record().stickIndicatorShown, 0);
}

// The TCAS light flashes with the blink byte for 9 s after an advisory
// starts, then stays lit; the advisory bytes are copied.
TEST(PfdData, TcasAdvisoryLightFlashesNineSecondsThenHolds)
{
    Fixture f;
    TcasAreaRecord& tcas = f.sim->Record(TcasArea);
    tcas.advisory = 1;
    tcas.resolutionAdvisory = 1;
    tcas.advisoryDirection = 1;
    tcas.targetVerticalSpeed = 7.5F;
    f.sim->Set(BlinkPhase30, uint8_t{0});
    f.Run(60);
    EXPECT_EQ(f.Record().tcasAdvisoryLight, 0);
    f.sim->Set(BlinkPhase30, uint8_t{1});
    f.Run(1);
    EXPECT_EQ(f.Record().tcasAdvisoryLight, 1);
    f.sim->Set(BlinkPhase30, uint8_t{0});
    f.Run(8 * 60);
    EXPECT_EQ(f.Record().tcasAdvisoryLight, 1) << "steady after 9 s";
    EXPECT_EQ(f.Record().tcasResolutionAdvisory, 1);
    EXPECT_EQ(f.Record().tcasAdvisoryDirection, 1);
    EXPECT_FLOAT_EQ(f.Record().tcasTargetVerticalSpeed, 7.5F);
    tcas.advisory = 0;
    f.Run(1);
    EXPECT_EQ(f.Record().tcasAdvisoryLight, 0);
}

// With an engine out the beta target, offset by 90 away from zero, replaces the sideslip.
TEST(PfdData, BetaTargetReplacesTheSideslipWithAnEngineOut)
{
    struct Case {
        bool engineOut;
        float target;
        float index;
    } cases[] = {{true, 0.05F, 90.05F}, {true, -0.05F, -90.05F}, {false, 0.05F, 0.12F}};
    for (const Case& c : cases) {
        Fixture f;
        f.Inertial(13, 0.3); // limited to 0.12
        f.sim->Set(FacEngineOut, uint8_t{c.engineOut ? uint8_t{1} : uint8_t{0}});
        f.sim->Set(FacDataValid, uint8_t{1});
        f.sim->Set(FacSideslipTarget, c.target);
        f.Run(1);
        EXPECT_NEAR(f.Record().sideslipIndex, c.index, 1e-5) << c.engineOut << " " << c.target;
    }
}

// The setting flashes with the blink byte when it is not changed at the
// transition altitude: local above it in the climb, standard below it in
// the descent.
TEST(PfdData, BaroSettingFlashesAcrossTheTransitionAltitude)
{
    struct Case {
        int phase;
        double hectopascals, altitudeFeet;
        bool blink;
        const char* text;
    } cases[] = {
        {3, 1005.0, 7000.0, true, ""},     {3, 1005.0, 7000.0, false, "1005"}, {3, 1013.25, 7000.0, true, "Std"},
        {3, 1005.0, 5000.0, true, "1005"}, {5, 1013.25, 5000.0, true, ""},     {5, 1013.25, 7000.0, true, "Std"},
        {6, 1005.0, 5000.0, true, "1005"},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.sim->Set(FmsTransitionAltitude, static_cast<float>(6000.0 * kMetresPerFoot));
        f.sim->Set(FmgsPhase, c.phase);
        f.sim->Set(BlinkPhase30, uint8_t{c.blink ? uint8_t{1} : uint8_t{0}});
        f.AirData(42, c.hectopascals);
        f.AirData(40, c.altitudeFeet * kMetresPerFoot);
        f.Run(1);
        EXPECT_STREQ(f.Record().baroText, c.text) << c.phase << " " << c.hectopascals << " " << c.altitudeFeet;
    }
}
