// The aircraft model headless with the sample navigation data: a quick-aligned
// aircraft at EGLL publishes valid attitude, position and radio height on
// bus 1, and near LFPG an ILS tuned on a radio panel's back-up gives the
// deviations of the runway's geometry; both sides' PFD and ND data show the
// inertial heading.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "common/SampleNavData.h"
#include "display_computers/nd/NdDataRecord.h"
#include "foundation/ArincBus.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "navdb/AirportManager.h"
#include "navdb/NavFcns.h"
#include "navdb/RunwayManager.h"
#include "platform/Clock.h"
#include "simdata/AutoflightFields.h"
#include "simdata/DisplayFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/SystemFields.h"
#include "simulation/A320AircraftModel.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

// The aircraft model alone on the sample data, standing where the set-value
// entries put it; the near-airport list is the terrain's, filled here.
struct NavigationRig {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    A320AircraftModel model;
    AirportManager airports;
    CRunwayManager runways;

    NavigationRig()
    {
        plat::SetSleepEnabled(false);
        AirportManager::ResetForTests();
        CRunwayManager::ResetForTests();
        const std::string folder = std::string(KESTRO_DATA_DIR) + "/NavData";
        EXPECT_TRUE(airports.ReadDataBase((folder + "/PSSAPT.dat").c_str()));
        EXPECT_TRUE(runways.ReadDataBase((folder + "/Runways.dat").c_str()));
        sim->Clear();
        SetSampleNavData(*sim);
        sim->Set(AircraftType, int32_t{10}); // as the dialog sets it
        EXPECT_TRUE(model.Create(sim.get()));
        for (uint32_t b = 0; b < 11; ++b)
            sim->Record(ElectricalBuses12[b]).powered = 1;
        sim->Set(SimulationMode, 1);
    }
    ~NavigationRig()
    {
        AirportManager::ResetForTests();
        CRunwayManager::ResetForTests();
        plat::SetSleepEnabled(true);
    }
    void Run(int steps)
    {
        for (int k = 0; k < steps; ++k)
            model.Step(kDt);
    }
    void MoveTo(double latitude, double longitude)
    {
        for (SetValueEntry e : {kSetLatitude, kSetLongitude}) {
            SimSetValueEntry& entry = sim->Record(SetValueEntries[e]);
            entry.value = e == kSetLatitude ? latitude : longitude;
            entry.flag = 1;
        }
    }
    void TurnTo(double trueHeading)
    {
        SimSetValueEntry& entry = sim->Record(SetValueEntries[kSetHeading]);
        entry.value = trueHeading;
        entry.flag = 1;
    }
    void NearAirport(const char* ident, double distance)
    {
        for (uint32_t k = 0; k < 10; ++k)
            sim->Record(NearAirports[k]) = NearAirportEntry{-1, 0, 1000000.0, 0.0};
        sim->Record(NearAirports[0]) = NearAirportEntry{airports.FindAirport(ident), 0, distance, 0.0};
    }
    RunwayRecord Runway(const char* airport, const char* name)
    {
        int found[20];
        const int count = runways.FindRunways(airport, found, 20);
        for (int i = 0; i < count; ++i) {
            RunwayRecord r{};
            if (runways.GetRunway(found[i], r) && std::strcmp(r.runway, name) == 0)
                return r;
        }
        ADD_FAILURE() << airport << " " << name;
        return RunwayRecord{};
    }
};

TEST(NavigationInTrainer, QuickAlignedAtEgllThenAnIlsAtLfpg)
{
    NavigationRig rig;
    SimBlock& sim = *rig.sim;
    const double egllLatitude = 51.471218, egllLongitude = -0.460978;
    rig.MoveTo(egllLatitude, egllLongitude);
    rig.NearAirport("EGLL", 500.0);
    sim.Set(QuickInertialAlign, uint8_t{1});
    rig.Run(17);
    sim.Set(QuickInertialAlign, uint8_t{0});
    rig.Run(120);

    ZelkP0001_02_ArincBus bus(1, ZelkP0001_02_ArincBus::TableOf(&sim, 1));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(bus.GetLriStatus(4 + i), 1);
        for (int signal : {21, 22, 20, 27, 17, 18})
            EXPECT_EQ(bus.GetSignalSlot(4 + i, signal, i)->status, 1) << signal;
        double latitude = 0.0, longitude = 0.0;
        std::memcpy(&latitude, bus.GetSignalSlot(4 + i, 17, i)->value, sizeof latitude);
        std::memcpy(&longitude, bus.GetSignalSlot(4 + i, 18, i)->value, sizeof longitude);
        EXPECT_NEAR(latitude, egllLatitude, 1e-4);
        EXPECT_NEAR(longitude, egllLongitude, 1e-4);
    }
    EXPECT_EQ(bus.GetLriStatus(58), 1);
    EXPECT_EQ(bus.GetSignalSlot(58, 116, 0)->status, 1);
    double radioHeight = -1.0;
    ASSERT_TRUE(bus.GetSignalValue(116, &radioHeight, ARINC_DOUBLE));
    EXPECT_NEAR(radioHeight, sim.Get(HeightAboveTerrain) - 5.0, 0.1);
    EXPECT_LE(std::fabs(radioHeight), 5.0 + 1e-6); // standing on the ground

    // 3 km before LFPG 08L on its extended centre line; the left panel's
    // back-up sets the ILS frequency.
    const RunwayRecord near = rig.Runway("LFPG", "08L");
    const RunwayRecord far = rig.Runway("LFPG", "26R");
    const LonLatPosition threshold{near.longitude, near.latitude, 0.0};
    const LonLatPosition farEnd{far.longitude, far.latitude, 0.0};
    const double course = CourseBetween(threshold, farEnd) * kDegreesPerRadian;
    LonLatPosition start;
    ASSERT_TRUE(DestinationPoint(&threshold, NormaliseAngle360(course + 180.0), 3000.0, &start));
    rig.MoveTo(start.latitude, start.longitude);
    rig.NearAirport("LFPG", 4000.0);
    RmpNavRecord& panel = sim.Record(RmpNavBackup[0]);
    panel.backup = 1;
    panel.vorFrequency = -1;
    panel.adfValue = -1;
    panel.ilsFrequency = 10870;
    panel.ilsCourse = 85;
    panel.mode = 7;
    panel.ilsSet = 1;
    rig.Run(240);

    const NavIlsData& ils = sim.Record(NavRadioOutput).ils;
    ASSERT_EQ(ils.valid, 1);
    EXPECT_FLOAT_EQ(ils.frequency, 108.70f);
    EXPECT_EQ(ils.course, 85);
    // The geometry from where the aircraft stands.
    const LonLatPosition aircraft{sim.Get(Longitude), sim.Get(Latitude), 0.0};
    const double distance = GreatCircleDistance(aircraft, threshold);
    EXPECT_NEAR(distance, 3000.0, 10.0); // two earth models
    EXPECT_NEAR(ils.dmeDistance, distance, 1.0);
    // The slope seen from where the path, 50 ft over the threshold, meets the runway.
    const double height = sim.Get(Altitude) - near.elevation;
    const double onRunway = 15.24 / std::tan(3.0 / kDegreesPerRadian);
    EXPECT_NEAR(ils.glideSlopeDeviation, std::atan2(height, distance + onRunway) * kDegreesPerRadian - 3.0, 0.02);
    LonLatPosition localiser;
    ASSERT_TRUE(DestinationPoint(&farEnd, course, 30.0, &localiser));
    const double bearing = CourseBetween(aircraft, localiser) * kDegreesPerRadian;
    const double trueCourse = 85.0 + sim.Get(MagneticVariation);
    EXPECT_NEAR(ils.localiserDeviation, FoldedAngleDifference(trueCourse, bearing), 0.05);
    // The autopilot reads the same words; on the approach both signals are received.
    EXPECT_EQ(sim.Get(IlsSignalValid), 1);
    EXPECT_EQ(sim.Get(IlsValid[0]), 1);
    EXPECT_EQ(sim.Get(IlsValid[1]), 1);

    // Behind the runway, 5 km past its far end on the centre line: the
    // station is still tuned and in range, but neither signal reaches there,
    // so the autopilot can capture neither.
    LonLatPosition behind;
    ASSERT_TRUE(DestinationPoint(&farEnd, course, 5000.0, &behind));
    rig.MoveTo(behind.latitude, behind.longitude);
    rig.Run(240);
    EXPECT_EQ(ils.valid, 1);
    EXPECT_EQ(sim.Get(IlsSignalValid), 1);
    EXPECT_EQ(sim.Get(IlsValid[0]), 0) << "no localiser on the back course";
    EXPECT_EQ(sim.Get(IlsValid[1]), 0) << "no glide slope behind its antenna";
    for (const NavSideIlsData& side : sim.Record(NavRadioOutput).sideIls) {
        EXPECT_EQ(side.localiserValid, 0);
        EXPECT_EQ(side.glideSlopeValid, 0);
    }
}

TEST(NavigationInTrainer, BothPfdsAndNdsShowTheInertialHeading)
{
    NavigationRig rig;
    SimBlock& sim = *rig.sim;
    rig.MoveTo(51.471218, -0.460978);
    rig.TurnTo(50.0);
    rig.NearAirport("EGLL", 500.0);
    sim.Set(QuickInertialAlign, uint8_t{1});
    rig.Run(17);
    sim.Set(QuickInertialAlign, uint8_t{0});
    rig.Run(120);

    ZelkP0001_02_ArincBus bus(1, ZelkP0001_02_ArincBus::TableOf(&sim, 1));
    ASSERT_EQ(bus.GetSignalSlot(4, 20, 0)->status, 1);
    double magnetic = 0.0;
    std::memcpy(&magnetic, bus.GetSignalSlot(4, 20, 0)->value, sizeof magnetic);
    EXPECT_NEAR(magnetic, 50.0 - sim.Get(MagneticVariation), 0.5);
    for (uint32_t side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        const PfdOutputRecord& pfd = sim.Record(side == 0 ? PfdOutputCaptain : PfdOutputFirstOfficer);
        const NdDataRecord& nd = NdData(sim.Record(NdDataRecords[side]));
        EXPECT_EQ(pfd.headingInvalid, 0);
        EXPECT_FLOAT_EQ(pfd.heading, nd.heading);
        EXPECT_NEAR(pfd.heading, magnetic, 0.5);
    }
}

} // namespace
