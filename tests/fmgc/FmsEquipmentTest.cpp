#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fmgc/Fms.h"
#include "foundation/ArincBus.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "navdb/NavAidManager.h"
#include "navdb/NavFcns.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/FmgcFields.h"
#include "simdata/McduFields.h"

namespace {

// The FMS box on a block of its own, with the IRS, the air data and the
// clock played by the test on the buses.
struct FmsEquipmentTest : ::testing::Test {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<ZelkP0001_02_Fms> fms;
    std::unique_ptr<ZelkP0001_02_ArincBus> bus1;
    std::unique_ptr<ZelkP0001_02_ArincBus> bus2;

    static void SetUpTestSuite()
    {
        CNavAidManager navaids;
        ASSERT_TRUE(navaids.ReadDataBase((std::string(KESTRO_DATA_DIR) + "/NavData").c_str()));
    }

    void SetUp() override
    {
        sim->Clear();
        fms = std::make_unique<ZelkP0001_02_Fms>(sim.get());
        fms->SetAircraftType(13);
        bus1 = std::make_unique<ZelkP0001_02_ArincBus>(1, ZelkP0001_02_ArincBus::TableOf(sim.get(), 1));
        bus2 = std::make_unique<ZelkP0001_02_ArincBus>(2, ZelkP0001_02_ArincBus::TableOf(sim.get(), 2));
        for (uint32_t bus = 0; bus < 11; ++bus)
            sim->Record(ElectricalBuses12[bus]).powered = 1;
    }

    // IRS 1 (LRI 4, slot 0) sends a signal.
    void Irs(int signal, double value)
    {
        bus1->SetSource(signal, 0, 4);
        bus1->SetLriStatus(1, 4);
        bus1->SetSignal(signal, &value, ARINC_DOUBLE, 4, 0, 1);
    }
    // The air data computer 1 (LRI 1, slot 0) sends a signal.
    void AirData(int signal, double value)
    {
        bus1->SetSource(signal, 0, 1);
        bus1->SetLriStatus(1, 1);
        bus1->SetSignal(signal, &value, ARINC_DOUBLE, 1, 0, 1);
    }
    const FmsInputBlock& In() { return sim->Record(FmsInputs); }
    void Step(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            fms->Step(1.0 / 30.0);
    }
};

// The guidance targets the FMS sources on bus 2 are zeroed and marked valid
// again on every output step; signal 77, which bus 2 does not carry, is left
// as it stands.
TEST_F(FmsEquipmentTest, TargetsOnBusTwoAreRepublishedEachStep)
{
    ArincBusTable* table = ZelkP0001_02_ArincBus::TableOf(sim.get(), 2);
    ASSERT_NE(table, nullptr);
    Step(4);
    std::vector<int> sourced;
    for (int signal : {76, 78, 79})
        if (table->slots[signal][0].source == ZelkP0001_02_Fms::kLri)
            sourced.push_back(signal);
    ASSERT_FALSE(sourced.empty());
    const double scribble = 5.0;
    for (int signal : sourced) {
        std::memcpy(table->slots[signal][0].value, &scribble, sizeof scribble);
        table->slots[signal][0].status = 0;
    }
    ArincSignalSlot off = table->slots[77][0];
    off.status = 7;
    off.value[0] = 0x5A;
    table->slots[77][0] = off;
    Step(4);
    for (int signal : sourced) {
        double value = -1.0;
        std::memcpy(&value, table->slots[signal][0].value, sizeof value);
        EXPECT_EQ(value, 0.0) << signal;
        EXPECT_EQ(table->slots[signal][0].status, 1) << signal;
    }
    EXPECT_EQ(std::memcmp(&table->slots[77][0], &off, sizeof off), 0);
}

// The clock's time of day, whole seconds on bus 3, is the time the plan's predictions run from.
TEST_F(FmsEquipmentTest, ClockTimeOfDayArrivesInSeconds)
{
    ZelkP0001_02_ArincBus bus3(3, ZelkP0001_02_ArincBus::TableOf(sim.get(), 3));
    bus3.SetSource(118, 0, 60);
    bus3.SetLriStatus(1, 60);
    const int32_t timeOfDay = 7 * 3600 + 28 * 60 + 15;
    bus3.SetSignal(118, &timeOfDay, ARINC_INT32, 60, 0, 1);
    Step();
    EXPECT_EQ(In().ClockTime, timeOfDay);
    bus3.SetSignalStatus(118, 0, 60, 0); // the clock unpowered
    Step();
    EXPECT_EQ(In().ClockTime, 0);
}

TEST_F(FmsEquipmentTest, FcuWordsArriveInTheUnitsOfTheInputBlock)
{
    sim->Set(FcuSpeedTargetKnots, 250.0);
    sim->Set(FcuAltitudeHundredsOfFeet, 350.0);
    sim->Set(ActivePitchMode, 12);
    Step();
    EXPECT_NEAR(In().FcuSpeedMetresPerSecond, 128.6114f, 1e-3f);
    EXPECT_EQ(In().FcuAltitudeHundredsOfFeet, 350);
    EXPECT_EQ(In().ManagedProfile, 1);
}

// Thrust is at idle with a lever at idle, or with the levers in their
// detent while the autothrust flies the idle the autopilot asks for (the
// managed descent): the FMS's MORE DRAG needs it.
TEST_F(FmsEquipmentTest, ThrustIsIdleAtTheLeverStopOrWithTheAutothrustAtIdle)
{
    struct Case {
        double lever1, lever2;
        uint8_t athrActive, idleWanted;
        uint8_t idle;
    };
    const Case cases[] = {
        {79.9, 79.9, 1, 1, 1}, // managed descent, levers in the climb detent
        {79.9, 79.9, 1, 0, 0}, // autothrust on speed
        {79.9, 79.9, 0, 1, 0}, // autothrust off: the levers give the thrust
        {0.0, 79.9, 0, 0, 1},  // one lever at idle
        {79.9, 0.5, 1, 0, 1},
    };
    for (const Case& c : cases) {
        sim->Set(ThrustLeverAngles[0], c.lever1);
        sim->Set(ThrustLeverAngles[1], c.lever2);
        sim->Set(AthrActive, c.athrActive);
        sim->Set(IdleThrustWanted, c.idleWanted);
        Step();
        EXPECT_EQ(In().ThrustIdle, c.idle)
            << c.lever1 << " " << c.lever2 << " " << int{c.athrActive} << " " << int{c.idleWanted};
    }
}

TEST_F(FmsEquipmentTest, TrackInReferenceAddsTheVariationUnlessTrueIsSelected)
{
    Irs(29, 90.0);
    sim->Set(MagneticVariation, -3.0);
    Step();
    EXPECT_EQ(In().Irs[0].TrackValid, 1);
    EXPECT_FLOAT_EQ(In().Irs[0].TrackInReference, 87.0f);
    sim->Set(ReferenceSelectA320, uint8_t{1});
    Step();
    EXPECT_FLOAT_EQ(In().Irs[0].TrackInReference, 90.0f);
    EXPECT_EQ(In().TrueReference, 1);
}

TEST_F(FmsEquipmentTest, NoValidIrsGivesInvalidHeadings)
{
    Step();
    for (const FmsIrsInput& irs : In().Irs) {
        EXPECT_EQ(irs.Heading, kFmsInvalidHeading);
        EXPECT_EQ(irs.LriValid, 0);
        EXPECT_EQ(irs.InNavigation, 0);
    }
    EXPECT_EQ(In().Heading, kFmsInvalidHeading);
    Irs(20, 123.0);
    AirData(48, 130.0);
    Step();
    EXPECT_FLOAT_EQ(In().Heading, 123.0f);
    EXPECT_FLOAT_EQ(In().TrueAirspeed, 130.0f);
}

TEST_F(FmsEquipmentTest, PowerBytesReachTheBlockOnTheNextFrame)
{
    sim->Record(ElectricalBuses12[3]).powered = 0;
    Step();
    Step();
    EXPECT_EQ(In().Fms1Powered, 0);
    EXPECT_EQ(In().Fms2Powered, 1);
    EXPECT_TRUE(bus2->GetLriStatus(13));
    sim->Record(ElectricalBuses12[6]).powered = 0;
    Step();
    EXPECT_FALSE(bus2->GetLriStatus(13));
}

// The course goes out as it is; the deviation is scaled down near the
// steering point: half at 1000 m, a quarter at 400 m and less.
TEST_F(FmsEquipmentTest, CourseAndDeviationOnTheBus)
{
    sim->Set(Latitude, 50.0);
    sim->Set(Longitude, 1.0);
    sim->Set(FmsSteeringCourse, 100.0f);
    sim->Set(FmsNavValid, uint8_t{1});
    sim->Set(FmsDeviationEnabled, uint8_t{1});
    Step(); // powered: the box's unit is alive on bus 2
    struct Case {
        double distance;
        double scale;
    };
    for (const Case c : {Case{1000.0, 0.5}, Case{400.0, 0.25}, Case{100.0, 0.25}, Case{5000.0, 1.0}}) {
        const LonLatPosition p{1.0, 50.0, 0.0};
        LonLatPosition r{};
        ASSERT_TRUE(DestinationPoint(&p, 90.0, c.distance, &r));
        sim->Set(FmsReferenceLatitude, r.latitude);
        sim->Set(FmsReferenceLongitude, r.longitude);
        fms->OutputCourseAndDeviation();
        const double bearing = GreatCircleBetween(&p, &r, 1) * kDegreesPerRadian;
        const double full = FoldedAngleDifference(100.0, bearing);
        EXPECT_NEAR(sim->Get(FmsDeviation), full * c.scale, 0.005 * std::fabs(full)) << c.distance;
        double course = 0.0;
        EXPECT_TRUE(bus2->GetSignalValue(80, &course, ARINC_DOUBLE));
        EXPECT_DOUBLE_EQ(course, 100.0);
    }
    sim->Set(FmsNavValid, uint8_t{0});
    fms->OutputCourseAndDeviation();
    double course = 1.0;
    EXPECT_FALSE(bus2->GetSignalValue(80, &course, ARINC_DOUBLE));
    EXPECT_EQ(sim->Get(FmsCourse), 0.0);
    EXPECT_EQ(sim->Get(FmsDeviation), 0.0);
}

// The first VOR of the sample data away from the poles and the antimeridian.
NavAidRecord SomeVor()
{
    CNavAidManager m;
    NavAidRecord r{};
    for (int i = 0; m.GetNavAid(i, r); ++i)
        if (r.type == CNavAidManager::kVor && std::fabs(r.latitude) < 80.0 && std::fabs(r.longitude) < 170.0)
            return r;
    return NavAidRecord{};
}

// A VOR north-east of the aircraft tunes the left side at slot 1: the one
// found lies in the north-east box.
TEST_F(FmsEquipmentTest, VorNorthEastIsFoundAtSlotOneForTheLeftSide)
{
    const NavAidRecord vor = SomeVor();
    ASSERT_EQ(vor.type, CNavAidManager::kVor);
    const double lat = vor.latitude - 1.0, lon = vor.longitude - 1.0;
    Irs(17, lat);
    Irs(18, lon);
    Step(1); // slot 0: the boxes around the averaged position
    EXPECT_NEAR(fms->GetAveragedLatitude(), lat, 1e-9);
    Step(1); // slot 1: VOR search in box 0
    const int tuned = fms->GetAutoTunedNavaid(0);
    ASSERT_GE(tuned, 0);
    CNavAidManager m;
    NavAidRecord found{};
    ASSERT_TRUE(m.GetNavAid(tuned, found));
    EXPECT_EQ(found.type, CNavAidManager::kVor);
    EXPECT_GT(found.latitude, lat + 0.05);
    EXPECT_LT(found.latitude, lat + 1.5);
    EXPECT_GT(found.longitude, lon + 0.05);
    EXPECT_LT(found.longitude, lon + 1.5);
    const FmsRadioTuning& left = sim->Record(FmsRadioTuningRecords[0]);
    EXPECT_EQ(left.VorNavaid, tuned);
    EXPECT_EQ(left.AdfNavaid, -1);
    EXPECT_EQ(left.Manual, 0);
    Step(1);
    EXPECT_EQ(sim->Record(FmsInputs).AutoTunedNavaidLeft, tuned);
}

// A VOR within 0.05 degrees of the aircraft's longitude lies in no box.
TEST_F(FmsEquipmentTest, VorDueNorthIsNeverFound)
{
    const NavAidRecord vor = SomeVor();
    Irs(17, vor.latitude - 1.0);
    Irs(18, vor.longitude);
    for (int i = 0; i < 30; ++i) {
        Step(1);
        EXPECT_NE(fms->GetAutoTunedNavaid(0), vor.index);
        EXPECT_NE(fms->GetAutoTunedNavaid(1), vor.index);
    }
}

TEST_F(FmsEquipmentTest, ManualTuningIsNeverOverwritten)
{
    const NavAidRecord vor = SomeVor();
    FmsRadioTuning& left = sim->Record(FmsRadioTuningRecords[0]);
    sim->Set(FmsManualTuning[0], uint8_t{1}); // the computer reports the pilot's selection
    sim->Set(FmsNavaidIndex[0], int16_t{77});
    sim->Set(FmsNavaidIndex[2], int16_t{-1});
    Irs(17, vor.latitude - 1.0);
    Irs(18, vor.longitude - 1.0);
    Step(10);
    EXPECT_GE(fms->GetAutoTunedNavaid(0), 0);
    EXPECT_EQ(left.VorNavaid, 77);
    EXPECT_EQ(left.AdfNavaid, -1);
    EXPECT_EQ(left.Manual, 1);
}

// The RADIO NAV page's frequency-only ILS request goes to both receivers' records.
TEST_F(FmsEquipmentTest, FrequencyOnlyIlsRequestReachesBothReceivers)
{
    sim->Set(McduIlsFrequencyRequest, 109.5);
    sim->Set(McduIlsFrequencyRequested, uint8_t{1});
    Step(1);
    for (uint32_t side = 0; side < 2; ++side) {
        const FmsRadioTuning& r = sim->Record(FmsRadioTuningRecords[side]);
        EXPECT_EQ(r.FrequencyEntered, 1);
        EXPECT_DOUBLE_EQ(r.Frequency, 109.5);
    }
    sim->Set(McduIlsFrequencyRequested, uint8_t{0});
    Step(1);
    EXPECT_EQ(sim->Record(FmsRadioTuningRecords[0]).FrequencyEntered, 0);
    EXPECT_DOUBLE_EQ(sim->Record(FmsRadioTuningRecords[1]).Frequency, 0.0);
}

// Aft transfer from 22,500 ft clean while the CG is forward of 34.5 %;
// forward transfer on the way down after 25,000 ft.
TEST_F(FmsEquipmentTest, CentreOfGravityTransferRequests)
{
    ZelkP0001_02_ArincBus bus3(3, ZelkP0001_02_ArincBus::TableOf(sim.get(), 3));
    auto cg = [&](double value) {
        bus3.SetSource(120, 0, 50);
        bus3.SetLriStatus(1, 50);
        bus3.SetSignal(120, &value, ARINC_DOUBLE, 50, 0, 1);
    };
    auto flaps = [&](double value) {
        for (int signal : {51, 52}) {
            bus3.SetSource(signal, 0, 51);
            bus3.SetLriStatus(1, 51);
            bus3.SetSignal(signal, &value, ARINC_DOUBLE, 51, 0, 1);
        }
    };
    cg(33.0);
    flaps(0.0);
    AirData(41, 6900.0);
    AirData(47, 5.0);
    Step();
    EXPECT_EQ(sim->Get(FmsCgTransfer[0]), 1);
    EXPECT_EQ(sim->Get(FmsCgTransfer[1]), 1);
    EXPECT_EQ(sim->Get(FmsCgTransfer[2]), 0);
    cg(34.7); // inside the hysteresis: kept
    Step();
    EXPECT_EQ(sim->Get(FmsCgTransfer[1]), 1);
    cg(34.95);
    Step();
    EXPECT_EQ(sim->Get(FmsCgTransfer[1]), 0);
    cg(33.0);
    flaps(10.0); // not clean
    Step();
    EXPECT_EQ(sim->Get(FmsCgTransfer[1]), 0);

    flaps(0.0);
    AirData(41, 8000.0);
    Step();
    AirData(41, 7400.0);
    AirData(47, -5.0);
    Step();
    EXPECT_EQ(sim->Get(FmsCgTransfer[1]), 0);
    EXPECT_EQ(sim->Get(FmsCgTransfer[2]), 1);
}

TEST_F(FmsEquipmentTest, FrozenSimulationDoesNothing)
{
    sim->Set(FreezeByte, uint8_t{1});
    sim->Set(FcuSpeedTargetKnots, 250.0);
    Step(3);
    EXPECT_EQ(fms->GetSlot(), 0);
    EXPECT_EQ(In().FcuSpeedMetresPerSecond, 0.0f);
}

} // namespace
