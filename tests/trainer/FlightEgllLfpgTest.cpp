// A whole flight in the main dialog without a window, on the trainer's own ini
// file and sample data: from a parked aircraft at EGLL a pilot initialises the
// flight on the drawn MCDU, sets the FCU, takes off with the Take Off button
// and engages the autopilot and autothrust, which fly the climb and the cruise
// towards LFPG; in cruise the pilot chooses the STAR and the ILS approach,
// cleared down before the T/D starts the descent; the managed descent along
// the STAR leads into the approach phase, the autopilot captures the
// localiser and the glide slope and lands on runway 09L.
// The pilot acts only through the panels, the lever panels and the buttons;
// on a failure the test leaves a trace of the flight and pictures of the
// cockpit at take-off, T/C, T/D and on the approach in its output folder.
// A second, shorter flight builds the same route from airways on the MCDU
// and is flown up to the cruise level. On the same plan, made at the gate,
// the trainer's dialogs (vertical profile, repositions, fuel) are checked
// against what the MCDU shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FlightFixture.h"
#include "foundation/Units.h"
#include "platform/Controls.h"
#include "simdata/FlightControlFields.h"
#include "trainer/VerticalViewDlg.h"

namespace {
using namespace flight;

struct FlightEgllLfpg : FlightFixture {
    FlightEgllLfpg() : FlightFixture("FlightEgllLfpgTest") {}
    // The README flight's line heads the flight table.
    static inline const std::string kReadmeFlight = "ReadmeFlightEgllLfpg";
    // The fuel burnt from the arrival's entry is predicted 30 % short (see the end of the flight).
    static constexpr double kEfobShare = 0.35;
    // PERF, NEXT PHASE to the APPROACH page: QNH, temperature and surface
    // wind of LFPG as the trainer's weather has them. ENTER DEST DATA,
    // raised in the cruise for want of them, goes and does not come back.
    double destinationDataAt = -1.0;
    void DestinationDataOnPerfApproach()
    {
        Page(kPerf);
        Run(1.0);
        for (int i = 0; i < 3 && Screen().find("APPROACH") == std::string::npos; ++i) {
            Lsk(12);
            Run(1.0);
        }
        ASSERT_NE(Screen().find("APPROACH"), std::string::npos) << Screen();
        // FINAL, under its label at the right of the first line, names the approach inserted.
        std::istringstream lines(Screen());
        std::string title, label, data;
        std::getline(lines, title);
        std::getline(lines, label);
        std::getline(lines, data);
        EXPECT_EQ(data.substr(18, 6), "ILS09L") << Screen();
        TakePicture("perf approach");
        char wind[16];
        std::snprintf(wind, sizeof wind, "%03d/%d", static_cast<int>(std::lround(sim->Get(SurfaceWindDirection))) % 360,
                      static_cast<int>(std::lround(sim->Get(SurfaceWindSpeed) * kKnotsPerMetrePerSecond)));
        ClearScratchpad();
        Enter("1013", 1);
        Enter("12", 2);
        Enter(wind, 3);
        Run(2.0);
        trace << Screen();
        const FmcSharedData& d = dlg->GetAircraftModel().GetDualFmc()->GetActiveData();
        ASSERT_TRUE(d.QnhEntered) << Screen();
        EXPECT_EQ(d.Qnh, 1013);
        EXPECT_TRUE(d.TemperatureEntered);
        destinationDataAt = time;
        Run(5.0);
        EXPECT_NE(Scratchpad(), "ENTER DEST DATA");
    }
    // No ENTER DEST DATA after the pilot entered the data.
    void ExpectNoDestinationDataAskedAfterTheEntry()
    {
        ASSERT_GE(destinationDataAt, 0.0);
        for (const McduMessage& m : mcduMessages)
            if (m.text == "ENTER DEST DATA") {
                EXPECT_LT(m.time, destinationDataAt) << MessagePlace(m);
            }
    }
    // In the approach phase the PFD shows the managed speed of the flaps set
    // (their lever steps: 0 clean, 1, 2, 3, 4 FULL): green dot, S, F, F, VAPP,
    // never below the envelope's floor 3 m/s over VLS.
    int configurationsSeen = 0;
    void ExpectTheSpeedOfTheConfiguration(int flaps)
    {
        CDualFmc& fmc = *dlg->GetAircraftModel().GetDualFmc();
        const double weight = fmc.GetActiveData().GrossWeight;
        CPerformanceManager& performance = fmc.GetActivePerformance();
        // One F speed for flaps 2 and 3 while CONF 3 is not the landing configuration.
        const double speeds[5] = {fmc.GetActiveData().GreenDotCas, performance.GetSSpeed(weight),
                                  performance.GetFSpeed(false, weight), performance.GetFSpeed(false, weight),
                                  fmc.GetActiveData().Vapp};
        const double floor = sim->Get(CharacteristicSpeeds[0]) + 3.0;
        const double expected = std::max(speeds[flaps], floor) * kKnotsPerMetrePerSecond;
        const double shown = sim->Record(PfdOutputCaptain).targetSpeed;
        trace << "flaps " << flaps << ": the PFD's target " << shown << " kt, the configuration's " << expected
              << " kt\n";
        EXPECT_NEAR(shown, expected, 3.0) << "flaps " << flaps;
        ++configurationsSeen;
    }
};

TEST_F(FlightEgllLfpg, FromTheGateAtEgllToTouchdownAtLfpg)
{
    tableRow.flight = kReadmeFlight;
    tableRow.route = "EGLL-LFPG co. route";
    tableRow.procedures = kReadmeRunway + ", KOPO1W ILS09L (the README)";
    // 2. "Airport": EGLL, at the gate. 3. "Weights": 5.0 t of fuel.
    ASSERT_NO_FATAL_FAILURE(ToEgll());
    ASSERT_NO_FATAL_FAILURE(LoadFuel(26));
    ASSERT_NEAR(sim->Get(FuelOnBoard), 5000.0, 100.0);
    // 4. INIT A with the company route, 5. INIT B with 5.0 t, 6. F-PLN with
    // the departure runway, 7. PERF TAKE OFF, 8. the FCU altitude and the FDs.
    ASSERT_NO_FATAL_FAILURE(CompanyRouteReadyForTakeOff(true, "5.0"));

    const std::vector<std::string> plan = EnRouteWaypoints();
    ASSERT_GE(plan.size(), 5u);
    ASSERT_EQ(plan.front(), "DVR");
    tableRow.plan = plan;
    CRouteManager& route = Route();

    // 9. "Take Off", 10. AP1, A/THR, the knobs pushed, the flaps up, 11. level in the cruise.
    ASSERT_NO_FATAL_FAILURE(TakeOffAndClimbToCruiseLevel());
    // Lined up on the runway chosen: the take-off began at its threshold, on its course.
    EXPECT_LT(NmBetween(flown.start, ProfilePoint{51.47747035, -0.48962591, -1.0, true}), 0.1)
        << "from the threshold of 09L";
    FcuSelectedValues v{};
    CPerformanceManager& performance = dlg->GetAircraftModel().GetDualFmc()->GetActivePerformance();
    ASSERT_TRUE(RunUntil(30.0, [&] { return sim->Get(FmgsPhase) == 4; })) << "cruise phase";
    // With the arrival joined to the route the descent is predicted: the
    // plan holds a T/D.
    EXPECT_GT(route.GetTopOfDescentSlot(), 0);

    // 12. The arrival chosen early in the cruise, a minute after the level
    // is reached, then the destination's data on PERF APPR.
    Run(60.0);
    ASSERT_NO_FATAL_FAILURE(ArrivalIls09lWithKopo1w());
    ASSERT_NO_FATAL_FAILURE(DestinationDataOnPerfApproach());
    // The STAR and approach waypoints now in the plan, up to the runway.
    std::vector<std::string> arrival;
    for (int slot = 0; slot < route.WayPointCount(); ++slot) {
        CWayPoint* w = route.GetWayPoint(slot);
        if (w == nullptr)
            continue;
        trace << w->GetName() << "(" << w->GetType() << ") ";
        if (w->GetType() == STAR_WAYPOINT || w->GetType() == ILS_INCPT_WAYPOINT)
            if (arrival.empty() || arrival.back() != w->GetName())
                arrival.push_back(w->GetName());
    }
    trace << "\n";
    const std::vector<std::string> kArrival = {"NURMO", "KOPOR", "PON", "CF09L"};
    ASSERT_EQ(arrival, kArrival);
    Run(10.0);
    const Prediction withArrival = PredictedNow();
    DumpPlan("arrival");
    const ProfilePoint arrivalEntry = HereNow();
    // The cruise along the plan until the T/D is the TO waypoint, the level
    // held by the autopilot below the PFD's VMAX.
    for (int second = 0; second < 2400 && toSeen.back() != "(T/D)"; ++second) {
        ASSERT_NO_FATAL_FAILURE(CheckSpeedAndAutopilot(second));
        ASSERT_NEAR(AltitudeFeet(), 29000.0, 100.0) << "second " << second;
        Run(1.0);
    }
    ASSERT_EQ(toSeen.back(), "(T/D)") << "the T/D ahead";
    trace << "T/D ahead\n";
    // The en-route waypoint after it: the T/D lies on the leg into it.
    ASSERT_NE(route.GetWayPoint(2), nullptr);
    const std::string afterTopOfDescent = route.GetWayPoint(2)->GetName();
    EXPECT_NE(std::find(plan.begin(), plan.end(), afterTopOfDescent), plan.end()) << afterTopOfDescent;
    // Cleared down before the T/D: the FCU altitude lowered with clicks on
    // the left half of the altitude knob.
    for (int i = 0; i < 60; ++i) {
        dlg->GetCockpitManager().GetFcuPanel().GetSelectedValues(v);
        if (v.altitudeFeet <= 10000)
            break;
        TurnFcuKnob(345 + 8, 90 + 20);
    }
    ASSERT_EQ(v.altitudeFeet, 10000);
    // The T/D stays ahead until it is reached: there, as it leaves the TO
    // line, the altitude knob pushed for the managed descent; the autopilot
    // takes the aircraft down towards the FCU altitude, below the PFD's VMAX.
    ASSERT_TRUE(RunUntil(1200.0, [&] { return toSeen.back() != "(T/D)"; })) << "at the T/D";
    TakePicture("T-D");
    EXPECT_EQ(toSeen.back(), afterTopOfDescent) << "the en-route waypoint after the T/D";
    PushFcuKnob(345 + 20, 90 + 20);
    ASSERT_TRUE(RunUntil(5.0, [&] { return sim->Get(FmgsPhase) == 5; })) << "descent phase";
    trace << "descent phase\n";
    Trace();
    EXPECT_EQ(Fma(sim->Record(FmaColumn2Captain)), "DES");
    // The PROG page, for the vertical deviation in the descent.
    Page(kProg);
    Run(1.0);
    trace << Screen();
    // The PFD's descent scale shows the V/DEV of the PROG page, above the
    // path positive.
    int descentSeconds = 0, vdevShown = 0, vdevCompared = 0, vdevAgrees = 0;
    for (int second = 0; second < 600 && AltitudeFeet() >= 25000.0; ++second) {
        ASSERT_NO_FATAL_FAILURE(CheckSpeedAndAutopilot(second));
        ASSERT_EQ(sim->Get(FmgsPhase), 5) << "second " << second;
        FollowMoreDrag();
        Run(1.0);
        const PfdOutputRecord& pfd = sim->Record(PfdOutputCaptain);
        ++descentSeconds;
        if (pfd.approachScaleMode != 2 || pfd.descentVdevStatus != 1)
            continue;
        ++vdevShown;
        if (const int prog = ProgVdev(); std::abs(prog) >= 200) {
            ++vdevCompared;
            vdevAgrees += (pfd.descentVdev > 0.0F) == (prog > 0) ? 1 : 0;
        }
    }
    trace << "descending\n";
    trace << "V/DEV shown " << vdevShown << " of " << descentSeconds << " s, sign compared " << vdevCompared
          << " times\n";
    EXPECT_GE(vdevShown, descentSeconds - 5) << "V/DEV valid in the managed descent";
    EXPECT_GT(vdevCompared, 0);
    EXPECT_EQ(vdevAgrees, vdevCompared) << "the V/DEV's sign follows the altitude error";
    Trace();
    ASSERT_LT(AltitudeFeet(), 25000.0) << "descending";

    // Cleared for the approach: the FCU altitude down to 2500 ft, the final
    // approach fix's altitude; the managed descent keeps the STAR's
    // constraints above it, and past the fix the aircraft holds 2500 ft until
    // the glide slope is captured from below (an FCU altitude under it took
    // the aircraft on past the fix in an open descent at idle thrust, below
    // the glide slope). Down to 3000 ft in steps of 1000, then a right click
    // on the knob for steps of 100.
    ASSERT_NO_FATAL_FAILURE(SetFcuAltitude(3000));
    ToggleFcuAltitudeStep();
    ASSERT_TRUE(dlg->GetCockpitManager().GetFcuPanel().IsAltitude100Mode());
    for (int i = 0; i < 10; ++i) {
        dlg->GetCockpitManager().GetFcuPanel().GetSelectedValues(v);
        if (v.altitude100Feet <= 2500)
            break;
        TurnFcuKnob(345 + 8, 90 + 20);
    }
    ASSERT_EQ(v.altitude100Feet, 2500);
    // Along the STAR in the descent phase, on to PON, where the STAR ends in
    // a hold: within 2 NM of it the pilot is cleared to the final approach
    // fix instead. The altitude at each STAR waypoint as it is passed.
    // A constraint holds where the aircraft passes the fix: abeam it, at the
    // point of the path nearest to it. The fixes are fly-by, so they are
    // sequenced as the turn begins, up to about 2 NM before that point.
    struct Fix {
        const char* name;
        double latitude = 0.0, longitude = 0.0;
        double nearest = 1e9; // NM
        double altitude = -1.0;
    } fixes[] = {{"NURMO"}, {"KOPOR"}};
    for (Fix& fix : fixes) {
        for (int slot = 0; slot < route.WayPointCount(); ++slot)
            if (CWayPoint* w = route.GetWayPoint(slot);
                w != nullptr && w->GetType() == STAR_WAYPOINT && std::strcmp(w->GetName(), fix.name) == 0) {
                fix.latitude = w->GetLatitude();
                fix.longitude = w->GetLongitude();
            }
        ASSERT_NE(fix.latitude, 0.0) << fix.name;
    }
    const auto followFixes = [&] {
        for (Fix& fix : fixes) {
            const double north = (fix.latitude - sim->Get(Latitude)) * 60.0;
            const double east = (fix.longitude - sim->Get(Longitude)) * 60.0 * std::cos(TimesPiOver180(fix.latitude));
            if (const double d = std::hypot(north, east); d < fix.nearest) {
                fix.nearest = d;
                fix.altitude = AltitudeFeet();
            }
        }
    };
    const auto distanceToPon = [&] {
        for (int slot = 0; slot < route.WayPointCount(); ++slot)
            if (CWayPoint* w = route.GetWayPoint(slot);
                w != nullptr && w->GetType() == STAR_WAYPOINT && std::strcmp(w->GetName(), "PON") == 0) {
                const double north = (w->GetLatitude() - sim->Get(Latitude)) * 60.0;
                const double east =
                    (w->GetLongitude() - sim->Get(Longitude)) * 60.0 * std::cos(TimesPiOver180(w->GetLatitude()));
                return std::hypot(north, east);
            }
        return -1.0;
    };
    std::string to = ToWaypoint();
    for (int second = 0; second < 1800 && distanceToPon() > 2.0; ++second) {
        ASSERT_NO_FATAL_FAILURE(CheckSpeedAndAutopilot(second));
        ASSERT_EQ(sim->Get(FmgsPhase), 5) << "second " << second;
        FollowMoreDrag();
        Run(1.0);
        followFixes();
        if (to != ToWaypoint()) {
            trace << "passed " << to << "\n";
            Trace();
            to = ToWaypoint();
        }
    }
    RetractSpeedBrakes();
    const double nurmo = fixes[0].altitude;
    const double kopor = fixes[1].altitude;
    trace << "abeam NURMO at " << nurmo << " ft, " << fixes[0].nearest << " NM off; abeam KOPOR at " << kopor << " ft, "
          << fixes[1].nearest << " NM off\n";
    ASSERT_STREQ(ToWaypoint(), "PON");
    ASSERT_GE(distanceToPon(), 0.0);
    ASSERT_LE(distanceToPon(), 2.0);
    const double pon = AltitudeFeet();
    trace << "near PON\n";
    Trace();

    // DIR TO CF09L, chosen from the plan on the DIR TO page and confirmed.
    Page(kDir);
    Run(1.0);
    trace << Screen();
    int fix = -1;
    for (int i = 0; i < 12 && ((fix = LineWith("CF09L", 1)) < 0 || fix > 5); ++i) {
        Slew(3);
        Run(0.5);
    }
    ASSERT_TRUE(fix >= 1 && fix <= 5) << Screen();
    Lsk(fix + 1);
    trace << Screen();
    Lsk(1);
    Run(1.0);
    trace << Screen();
    ASSERT_STREQ(ToWaypoint(), "CF09L");

    // The PFD's marker indications switch over their beacons: the outer
    // marker from 8000 to 7000 m before the threshold of 09L, the middle
    // marker from 1900 to 1600 m.
    constexpr double kThreshold[2] = {49.02473614, 2.52489020};
    const auto thresholdDistance = [&] {
        const double north = (sim->Get(Latitude) - kThreshold[0]) * 60.0 * kMetresPerNauticalMile;
        const double east = (sim->Get(Longitude) - kThreshold[1]) * 60.0 * kMetresPerNauticalMile *
                            std::cos(TimesPiOver180(kThreshold[0]));
        return std::hypot(north, east);
    };
    struct MarkerPassage {
        const char* name;
        uint8_t PfdOutputRecord::*flag;
        double from, to; // m before the threshold
        double on = -1.0, off = -1.0;
        bool was = false;
    } markers[] = {{"outer marker", &PfdOutputRecord::overOuterMarker, 8000.0, 7000.0},
                   {"middle marker", &PfdOutputRecord::overMiddleMarker, 1900.0, 1600.0}};
    bool stationShown = false;
    const auto followMarkers = [&] {
        const PfdOutputRecord& pfd = sim->Record(PfdOutputCaptain);
        for (MarkerPassage& m : markers) {
            const bool now = pfd.*m.flag != 0;
            if (now && !m.was && m.on < 0.0)
                m.on = thresholdDistance();
            if (!now && m.was && m.off < 0.0)
                m.off = thresholdDistance();
            m.was = now;
        }
        stationShown = stationShown || (pfd.ilsTuned != 0 && pfd.ilsIdent[0] != 0 && pfd.ilsFrequency > 108.0F &&
                                        pfd.ilsFrequency < 112.0F);
    };

    // The approach: the flaps and the gear on the lever panel as the speed
    // comes back, the APPR pushbutton once the ILS is received.
    bool apprPushed = false;
    int flaps = 0;
    bool locCapture = false, gsCapture = false;
    std::vector<std::string> unstable;
    double slowest = 1e9; // kt above VLS
    std::string slowestAt;
    for (int second = 0; second < 900 && AltitudeFeet() > 1000.0; ++second) {
        ASSERT_NO_FATAL_FAILURE(CheckSpeedAndAutopilot(second));
        if (!apprPushed && sim->Get(IlsValid[0]) && sim->Get(IlsValid[1])) {
            ClickFcu(465, 165);
            apprPushed = true;
            trace << "APPR\n";
            Trace();
        }
        static constexpr double kFlapSpeeds[4] = {225.0, 199.5, 180.0, 170.0};
        static constexpr int kFlapButtons[4] = {1060, 1061, 1062, 1063};
        if (flaps < 4 && CasKnots() < kFlapSpeeds[flaps]) {
            if (sim->Get(FmgsPhase) == 6) {
                ASSERT_NO_FATAL_FAILURE(ExpectTheSpeedOfTheConfiguration(flaps));
            }
            ASSERT_TRUE(plat::ClickButton(dlg.get(), kFlapButtons[flaps]));
            ++flaps;
            trace << "flaps " << flaps << "\n";
            if (flaps == 2) {
                ASSERT_TRUE(plat::ClickButton(dlg.get(), 1071));
            }
        }
        Run(1.0);
        followMarkers();
        // A stable approach from the DIR TO on: no open descent at idle
        // thrust towards the FCU altitude, the speed never 2 kt below VLS.
        const std::string thrust = Fma(sim->Record(FmaColumn1Captain[0]));
        const std::string vertical = Fma(sim->Record(FmaColumn2Captain));
        if (vertical == "OP DES" || (thrust == "THR IDLE" && AltitudeFeet() < v.altitude100Feet + 500.0))
            unstable.push_back(vertical + "/" + thrust + " at " + std::to_string(static_cast<int>(AltitudeFeet())) +
                               " ft");
        if (const double aboveVls = CasKnots() - sim->Get(CharacteristicSpeeds[0]) * kKnotsPerMetrePerSecond;
            aboveVls < slowest) {
            slowest = aboveVls;
            slowestAt = vertical + "/" + thrust + ", flaps " + std::to_string(flaps) + " at " +
                        std::to_string(static_cast<int>(AltitudeFeet())) + " ft";
        }
        locCapture = locCapture || Fma(sim->Record(FmaColumn3Captain[0])) == "LOC *";
        gsCapture = gsCapture || Fma(sim->Record(FmaColumn2Captain)) == "G/S *";
        if (to != ToWaypoint()) {
            trace << "passed " << to << "\n";
            Trace();
            to = ToWaypoint();
        }
    }
    trace << "end\n";
    Trace();
    TakePicture("approach");
    ASSERT_NO_FATAL_FAILURE(ExpectTheSpeedOfTheConfiguration(flaps));
    EXPECT_GE(configurationsSeen, 3) << "the speed of each configuration on the PFD";
    EXPECT_TRUE(unstable.empty()) << ::testing::PrintToString(unstable);
    trace << "the slowest on the approach " << slowest << " kt above VLS\n";
    std::printf("the slowest on the approach: %.1f kt from VLS (%s)\n", slowest, slowestAt.c_str());
    EXPECT_GE(slowest, -2.0) << slowestAt;
    // On the ILS below 1000 ft: the localiser and the glide slope captured
    // and tracked, landing flaps and the gear down.
    ASSERT_LT(AltitudeFeet(), 1000.0) << "on the approach below 1000 ft";
    EXPECT_TRUE(locCapture) << "LOC *";
    EXPECT_TRUE(gsCapture) << "G/S *";
    EXPECT_EQ(Fma(sim->Record(FmaColumn3Captain[0])), "LOC");
    EXPECT_EQ(Fma(sim->Record(FmaColumn2Captain)), "G/S");
    EXPECT_EQ(sim->Get(IlsValid[0]), 1);
    EXPECT_EQ(sim->Get(IlsValid[1]), 1);
    EXPECT_LT(std::fabs(sim->Get(IlsValues[1])), 0.5) << "localiser deviation";
    EXPECT_LT(std::fabs(sim->Get(IlsValues[2])), 0.5) << "glide slope deviation";
    EXPECT_EQ(flaps, 4);
    EXPECT_EQ(sim->Get(GearDown), 1);
    EXPECT_EQ(sim->Get(FmgsPhase), 6);
    // The approach phase came by itself at the (DECEL) on the way to CF09L.
    const std::vector<int> kPhases = {1, 2, 3, 4, 5, 6}; // PREFLIGHT to APPROACH
    EXPECT_EQ(phases, kPhases);
    EXPECT_GE(decelSequenced, 0.0) << "the (DECEL) sequenced";
    EXPECT_NEAR(approachPhase, decelSequenced, 2.0) << "the approach phase at the (DECEL)";
    EXPECT_EQ(sim->Get(AthrActive), 1);
    // The STAR's constraints at NURMO, at or below FL150, and KOPOR, at or
    // below FL110, were met where the path passed them. NURMO, where the
    // route joins the STAR, is flown once and by: the turn of about 76
    // degrees there at some 365 kt true passes it at R (1 / cos 38 - 1),
    // about 1.1 NM with a 25-degree bank.
    EXPECT_LT(fixes[0].nearest, 1.5) << "NURMO passed";
    EXPECT_LT(fixes[1].nearest, 1.0) << "KOPOR passed";
    EXPECT_LE(nurmo, 15000.0 + 50.0);
    EXPECT_LE(kopor, 11000.0 + 50.0);
    // And PON's, at or above 5000 ft, close before it where the pilot turns
    // direct to the final approach fix.
    EXPECT_GE(pon, 5000.0 - 50.0);
    // The arrival sequenced in plan order.
    std::vector<std::string> arrivalSeen;
    for (const std::string& name : toSeen)
        if (std::find(arrival.begin(), arrival.end(), name) != arrival.end() &&
            (arrivalSeen.empty() || arrivalSeen.back() != name))
            arrivalSeen.push_back(name);
    EXPECT_EQ(arrivalSeen, arrival);

    // The landing: in the flare the trainer's pilot, who flew the take-off,
    // brings the thrust levers to idle with the autopilot engaged, the pilot
    // pressing nothing; the lever panel and the message line show it. Then
    // the touchdown on runway 09L (threshold, true course and length of the
    // runway data).
    bool flare = false, land = false;
    double retardFeet = -1.0;
    std::string retardMessage;
    for (int step = 0; step < 1200 && sim->Get(OnGroundLeft) == 0; ++step) {
        land = land || ApproachCell() == "LAND";
        flare = flare || ApproachCell() == "FLARE";
        if (retardFeet < 0.0 && sim->Get(ThrustLeverAngles[0]) < 2.0 && sim->Get(ThrustLeverAngles[1]) < 2.0) {
            retardFeet = sim->Get(HeightAboveTerrain) / kMetresPerFoot;
            EXPECT_TRUE(flare) << "idle only in the flare";
            trace << "flare, levers to idle at " << retardFeet << " ft\n";
            Trace();
        }
        Run(flare && retardFeet < 0.0 ? 0.05 : 0.25);
        if (retardFeet >= 0.0 && retardMessage.empty())
            retardMessage = dlg->GetTrainerMessage();
        followMarkers();
    }
    trace << "touchdown\n";
    Trace();
    // Levelled at 2500 ft in FULL and down the glide slope the autothrust
    // holds VAPP: no sag below VLS at the capture, no surging N1 on final.
    ExpectASteadySpeedOnTheGlideSlope();
    PrintPredictions("EGLL-LFPG");
    Prediction flownFromArrival = flown;
    flownFromArrival.start = arrivalEntry;
    std::printf("with the arrival (in cruise): T/D %.1f NM from flown; EFOB %.0f vs %.0f kg; time %.0f vs %.0f s\n",
                NmBetween(withArrival.topOfDescent, flown.topOfDescent), withArrival.efob, sim->Get(FuelOnBoard),
                withArrival.flightTime, time - arrivalEntry.time - takeOffTime);
    PrintPhases(withArrival, flownFromArrival);
    const PredictionRow row = TableRow(kReadmeFlight, "the arrival, in cruise", withArrival, flownFromArrival);
    PrintPredictionRow(row);
    tableRow.prediction = row;
    tableRow.efobBound = kEfobShare;
    // The predictions against the flight. The plan at take-off holds the
    // climb but not yet the arrival, chosen in cruise: its T/C is checked,
    // and the T/D and the fuel of the prediction made once the arrival is
    // in. The fuel to burn from there is predicted 30 % short (1,000 kg
    // against 1,430): on the approach the prediction's fuel-flow model burns
    // 0.6 kg/s where the engines burn 1.15 (280 kg less), its descent flow
    // is a third under theirs (210 kg less) and its cruise burns 15 % more
    // than flown.
    EXPECT_LE(NmBetween(predicted.topOfClimb, flown.topOfClimb), 5.0) << "T/C";
    EXPECT_LE(NmBetween(withArrival.topOfDescent, flown.topOfDescent), 5.0) << "T/D";
    const double flownBurn = arrivalEntry.fuel - sim->Get(FuelOnBoard);
    EXPECT_NEAR(withArrival.start.fuel - withArrival.efob, flownBurn, kEfobShare * flownBurn)
        << "fuel burnt from the arrival's entry";
    ASSERT_EQ(sim->Get(OnGroundLeft), 1) << "touchdown";
    EXPECT_TRUE(land) << "LAND";
    EXPECT_TRUE(flare) << "FLARE";
    EXPECT_GT(retardFeet, 0.0) << "the levers to idle before the touchdown";
    EXPECT_LT(retardFeet, 10.0 / kMetresPerFoot + 1.0) << "below 10 m";
    EXPECT_EQ(dlg->GetShownThrustBand(), 2) << "Idle on the lever panel";
    EXPECT_EQ(retardMessage, "A/THR state changed to  NOT ON :  Thrust Lever set to idle");
    EXPECT_EQ(sim->Get(AthrActive), 0);
    std::printf("flare: the thrust levers to idle at %.1f ft\n", retardFeet);
    constexpr double kCourse = TimesPiOver180(85.39);
    const double north = (sim->Get(Latitude) - kThreshold[0]) * 60.0 * kMetresPerNauticalMile;
    const double east =
        (sim->Get(Longitude) - kThreshold[1]) * 60.0 * kMetresPerNauticalMile * std::cos(TimesPiOver180(kThreshold[0]));
    const double along = north * std::cos(kCourse) + east * std::sin(kCourse);
    const double across = east * std::cos(kCourse) - north * std::sin(kCourse);
    trace << "touchdown " << along << " m along, " << across << " m across\n";
    tableRow.landed = true;
    tableRow.along = along;
    tableRow.across = across;
    EXPECT_GT(along, 0.0) << "past the threshold";
    EXPECT_LT(along, 2695.0) << "on the runway";
    EXPECT_LT(std::fabs(across), 20.0) << "on the centre line";
    for (const MarkerPassage& m : markers) {
        trace << m.name << " on " << m.on << " m, off " << m.off << " m before the threshold\n";
        EXPECT_NEAR(m.on, m.from, 150.0) << m.name;
        EXPECT_NEAR(m.off, m.to, 150.0) << m.name;
    }
    EXPECT_TRUE(stationShown) << "the ILS ident and frequency on the PFD";
    std::printf("touchdown %.0f m past the threshold of 09L, %.1f m from the centre line, at %.0f kt\n", along, across,
                CasKnots());

    std::printf("STAR constraints: abeam NURMO at %.0f ft (at or below FL150), KOPOR at %.0f ft (at or below FL110), "
                "PON at %.0f ft (at or above 5000 ft)\n",
                nurmo, kopor, pon);
    std::printf("descent: highest CAS %.1f kt, %.1f kt at the speed limit's altitude; MORE DRAG %s, speed brakes "
                "out %d times\n",
                descentCasPeak, limitCrossingCas, moreDragAsked ? "asked" : "not asked", speedBrakeUses);
    EXPECT_GE(limitCrossingCas, 0.0) << "the descent limit altitude crossed in the managed descent";
    EXPECT_LE(limitCrossingCas, limitCrossingSpeed + 5.0) << "kt at the descent limit altitude";
    const double endFuel = sim->Get(FuelOnBoard);
    std::printf("fuel on board: %.0f kg at take-off, %.0f kg at the end (%.0f kg burnt); at take-off the FMC had "
                "%.0f kg and predicted %.0f kg at LFPG (%.0f kg to burn); its own fuel on board at the end %.0f kg\n",
                takeOffFuel, endFuel, takeOffFuel - endFuel, predictedFob, predictedEfob, predictedFob - predictedEfob,
                performance.GetFuelOnBoard());
    ExpectNoDestinationDataAskedAfterTheEntry();
    // Every en-route waypoint sequenced in plan order on the way.
    std::vector<std::string> sequenced;
    for (const std::string& name : toSeen)
        if (std::find(plan.begin(), plan.end(), name) != plan.end())
            sequenced.push_back(name);
    EXPECT_EQ(sequenced, plan);
    for (const std::string& name : toSeen)
        trace << name << " ";
    trace << "\n";
}

// The same flight with the route built on the MCDU from airways instead of
// the company route, flown up to the cruise level.
TEST_F(FlightEgllLfpg, RouteBuiltFromAirwaysFlownToTheCruiseLevel)
{
    ASSERT_NO_FATAL_FAILURE(ToEgll());

    ASSERT_NO_FATAL_FAILURE(EgllLfpgRouteFromAirways());
    ASSERT_EQ(EnRouteWaypoints().front(), "DVR");

    // The plan's en-route waypoints are the company route's.
    std::vector<std::string> companyRoute;
    std::ifstream file(std::string(KESTRO_DATA_DIR) + "/Routes/EGLL_LFPG_DVR1.Flp");
    for (std::string line; std::getline(file, line);)
        if (line.rfind("Name=", 0) == 0)
            companyRoute.push_back(line.substr(5, line.find('|') - 5));
    ASSERT_EQ(companyRoute, kDvrToNurmo);
    const std::vector<std::string> plan = EnRouteWaypoints();
    ASSERT_EQ(plan, companyRoute);

    ASSERT_NO_FATAL_FAILURE(PerfTakeOff());
    ASSERT_NO_FATAL_FAILURE(FcuAltitudeAndFlightDirectors());
    ASSERT_NO_FATAL_FAILURE(TakeOffAndClimbToCruiseLevel());
    const double level = time;
    // Level before DVR: on along the plan until DVR is passed.
    ASSERT_TRUE(RunUntil(600.0, [&] {
        const auto to = std::find(plan.begin(), plan.end(), std::string(ToWaypoint()));
        return to != plan.end() && to != plan.begin();
    })) << "DVR passed";
    Trace();
    // The en-route waypoints sequenced so far, in plan order: each TO
    // waypoint of the plan seen, the last one still ahead.
    std::vector<std::string> seen;
    for (const std::string& name : toSeen)
        if (std::find(plan.begin(), plan.end(), name) != plan.end())
            seen.push_back(name);
    for (const std::string& name : toSeen)
        trace << name << " ";
    trace << "\n";
    ASSERT_GE(seen.size(), 2u) << "DVR sequenced";
    EXPECT_EQ(seen, std::vector<std::string>(plan.begin(), plan.begin() + seen.size()));
    std::printf("cruise level captured at %.0f s, %zu en-route waypoints sequenced, TO %s\n", level, seen.size() - 1,
                ToWaypoint());
    Run(5.0);
    PrintPredictions("airways");
    EXPECT_LE(NmBetween(predicted.topOfClimb, flown.topOfClimb), 5.0) << "T/C";
}

// Two flights in one run of the program's code: the second dialog, built
// after the first is gone, flies the same as the first to the last digit of
// the trace, its pilot seeing the same MCDU messages (the first flight's
// cleared messages and page states must not carry over).
TEST_F(FlightEgllLfpg, TheSameFlightTwiceFliesTheSame)
{
    const auto fly = [&] {
        ASSERT_NO_FATAL_FAILURE(ToEgll());
        ASSERT_NO_FATAL_FAILURE(CompanyRouteReadyForTakeOff());
        ASSERT_NO_FATAL_FAILURE(TakeOffAndClimbToCruiseLevel());
        // In cruise within 180 NM of LFPG ENTER DEST DATA shows; the pilot
        // clears it, and it does not come back in this flight.
        for (int second = 0; second < 60; ++second) {
            Run(1.0);
            trace << "scratchpad " << Scratchpad() << "\n";
            ClearScratchpad();
            Trace();
        }
    };
    ASSERT_NO_FATAL_FAILURE(fly());
    const std::string first = trace.str();
    EXPECT_NE(first.find("scratchpad ENTER DEST DATA"), std::string::npos);
    EndDialog();
    ClearFlightRecord();
    ASSERT_NO_FATAL_FAILURE(StartDialog());
    ASSERT_NO_FATAL_FAILURE(fly());
    const std::string second = trace.str();
    std::istringstream a(first), b(second);
    std::string lineA, lineB;
    for (int line = 1; std::getline(a, lineA); ++line) {
        ASSERT_TRUE(std::getline(b, lineB)) << "the second flight's trace ends at line " << line;
        ASSERT_EQ(lineA, lineB) << "line " << line;
    }
    EXPECT_FALSE(std::getline(b, lineB)) << "the second flight's trace is longer";
}

// The trainer's dialogs on the same flight, planned at the gate as the
// README has it (5.0 t of block fuel, the fuel loaded to match) with the
// arrival chosen too: they show what the MCDU shows.
struct PlannedFlight : FlightFixture {
    PlannedFlight() : FlightFixture("FlightEgllLfpgTest") {}
    CDualFmc& Fmc() { return *dlg->GetAircraftModel().GetDualFmc(); }
    void Plan(bool arrival = true)
    {
        ASSERT_NO_FATAL_FAILURE(ToEgll());
        // The fuel the README loads with "Weights": 26 % of the tanks, 5.0 t.
        ASSERT_NO_FATAL_FAILURE(LoadFuel(26));
        Page(kInit);
        Run(1.0);
        Enter("EGLL/LFPG", 7);
        Run(2.0);
        Lsk(12);
        ExpectTheNewCruiseLevel("the company route's, inserted on INIT A");
        Enter("KST45", 3);
        Enter("30", 5);
        Enter("FL290", 6);
        ExpectTheNewCruiseLevel("entered on INIT A");
        ASSERT_NO_FATAL_FAILURE(InitB("5.0"));
        Page(kFPlan);
        Run(1.0);
        ClickMcdu(254, 450);
        Lsk(2);
        Run(1.0);
        ASSERT_NO_FATAL_FAILURE(ClearDiscontinuity());
        if (arrival) {
            ASSERT_NO_FATAL_FAILURE(ArrivalIls09lWithKopo1w());
        }
        ASSERT_NO_FATAL_FAILURE(PerfTakeOff());
        Run(30.0);
        ASSERT_GT(Route().GetTopOfClimbSlot(), 1);
        ASSERT_GT(Route().GetTopOfDescentSlot(), Route().GetTopOfClimbSlot());
    }
    // The vertical profile of the plan drawn into `plot` on a white picture, its drawing recorded.
    void DrawProfile(const RECT& plot, CDC& dc, CBitmap& bitmap)
    {
        CVerticalViewDlg profile;
        profile.SetValues(&Fmc(), Fmc().GetNumberOfActiveWayPoints());
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        bitmap.CreateBitmap(plot.right, plot.bottom + 100, 1, 32, nullptr);
        dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, plot.right, plot.bottom + 100, 0xFFFFFF);
        dc.StartRecording();
        profile.DrawProfile(&dc, plot);
    }
    // The plan's own cruise waypoints, in order.
    std::vector<std::string> CruiseWaypoints()
    {
        std::vector<std::string> names;
        for (int i = 0; i < Fmc().GetNumberOfActiveWayPoints(); ++i) {
            CWayPoint* w = Fmc().GetActiveWayPoint(i);
            if (w && w->GetPhase() == POF_CRUISE && !w->IsPerfPseudoType())
                names.push_back(w->GetName());
        }
        return names;
    }
};

// The vertical profile at the dialog's own size: every waypoint's predicted
// point where the F-PLN has it (the cruise waypoints at FL290), each
// constraint box at its constraint's altitude, and texts at least 8 pixels tall.
TEST_F(PlannedFlight, VerticalProfileDrawsThePredictedProfileReadably)
{
    ASSERT_NO_FATAL_FAILURE(Plan());
    RECT plot{};
    plat::ScriptNextModal([&](CDialog& d) {
        ASSERT_NE(d.GetDlgItem(1105), nullptr);
        d.GetDlgItem(1105)->GetClientRect(&plot);
        d.EndDialog(IDCANCEL);
    });
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1007));
    ASSERT_GT(plot.right - plot.left, 1000);
    const int count = Fmc().GetNumberOfActiveWayPoints();
    CDC dc;
    CBitmap bitmap;
    ASSERT_NO_FATAL_FAILURE(DrawProfile(plot, dc, bitmap));

    std::vector<POINT> predicted;
    std::vector<std::string> texts;
    // The descent, from the T/D to the (DECEL), by the points' places across the plot.
    const ProfileGeometry g = ProfileGeometry::For(plot);
    int topOfDescent = -1, decel = -1;
    for (int i = 0; i < count; ++i)
        if (const CWayPoint* w = Fmc().GetActiveWayPoint(i)) {
            topOfDescent = w->GetType() == TOD_WAYPOINT ? i : topOfDescent;
            decel = w->GetType() == ILS_DECEL_WAYPOINT ? i : decel;
        }
    ASSERT_GT(decel, topOfDescent);
    ASSERT_GT(topOfDescent, 0);
    int lowestBlue = 0; // the lowest row a blue target-altitude step reaches along the descent
    for (const plat::DrawRecord& r : dc.Records()) {
        if (r.kind == plat::DrawKind::Polyline && r.penColour == 0x6E6E6E)
            predicted = r.points;
        if (r.kind == plat::DrawKind::Text)
            texts.push_back(r.text + "@" + std::to_string(r.points.at(0).y));
        if (r.kind == plat::DrawKind::Line && r.penColour == 0xFF0000)
            for (const POINT& p : r.points)
                if (p.x >= topOfDescent * g.step && p.x < decel * g.step)
                    lowestBlue = std::max(lowestBlue, static_cast<int>(p.y));
    }
    // The figures under the plot readable: whole knots or Mach with their
    // unit, the fuel in tonnes with its unit.
    int speeds = 0, fuels = 0;
    for (const std::string& t : texts) {
        const std::string text = t.substr(0, t.find('@'));
        if (text.rfind("IAS:", 0) == 0) {
            EXPECT_EQ(text.find('.'), std::string::npos) << text;
            EXPECT_EQ(text.substr(text.size() - 3), " kt") << text;
            ++speeds;
        }
        if (text.rfind("Mach:", 0) == 0)
            ++speeds;
        if (text.rfind("FOB:", 0) == 0) {
            EXPECT_EQ(text.substr(text.size() - 2), " t") << text;
            ++fuels;
        }
    }
    EXPECT_GT(speeds, 5);
    EXPECT_GT(fuels, 5);
    // No step of the target altitudes drops to the runway's elevation (392
    // ft) at the T/D: along the descent the lowest is the approach's 2,525 ft
    // at the (DECEL) that the last step before it goes down to.
    EXPECT_LE(lowestBlue, g.Row(2500.0));
    ASSERT_EQ(predicted.size(), static_cast<size_t>(count));
    const std::vector<std::string> cruise = CruiseWaypoints();
    ASSERT_GE(cruise.size(), 2u);
    int boxes = 0;
    for (int i = 0; i < std::min(count, CVerticalViewDlg::kMaxWaypoints); ++i) {
        CWayPoint* w = Fmc().GetActiveWayPoint(i);
        ASSERT_NE(w, nullptr);
        const std::string name = w->GetName();
        EXPECT_EQ(predicted[static_cast<size_t>(i)].y, g.Row(w->GetAltAtWpt() * kFeetPerMetre)) << name;
        if (std::find(cruise.begin(), cruise.end(), name) != cruise.end()) {
            EXPECT_NEAR(predicted[static_cast<size_t>(i)].y, g.Row(29000.0), 1) << name;
        }
        if (w->HasAltConstraint() && w->GetTgtAlt() > 0.0 && w->GetAltWindow() * kFeetPerMetre < 60000.0) {
            const int feet = static_cast<int>(w->GetAltWindow() * kFeetPerMetre);
            const std::string label = std::to_string(feet) + "@" + std::to_string(g.Row(feet) - 10);
            EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << name << " " << label;
            ++boxes;
        }
    }
    EXPECT_GE(boxes, 1) << "the STAR's constraints";
    // The origin's name under the plot, in black: its ink at least 8 pixels tall.
    int top = -1, bottom = -1;
    for (int y = g.labelRow; y < g.labelRow + 30; ++y)
        for (int x = 0; x < 40; ++x)
            if (dc.GetPixel(x, y) == 0x000000) {
                top = top < 0 ? y : top;
                bottom = y;
            }
    ASSERT_GE(top, 0);
    EXPECT_GE(bottom - top + 1, 8);
}

// The vertical profile of the plan without its arrival, the descent to LFPG
// over waypoints without constraints: their target is LFPG's elevation, the
// floor the descent heads for. The target-altitude steps stay at the levels
// the aircraft flies, the cruise level up to the T/D, and no step drops
// there to 392 ft with the number beside it.
TEST_F(PlannedFlight, VerticalProfileStepsStayAtTheLevelsFlown)
{
    ASSERT_NO_FATAL_FAILURE(Plan(false));
    const RECT plot{0, 0, 1200, 500};
    const int count = Fmc().GetNumberOfActiveWayPoints();
    CDC dc;
    CBitmap bitmap;
    ASSERT_NO_FATAL_FAILURE(DrawProfile(plot, dc, bitmap));
    const ProfileGeometry g = ProfileGeometry::For(plot);
    int topOfDescent = -1, destination = -1;
    for (int i = 0; i < count; ++i)
        if (const CWayPoint* w = Fmc().GetActiveWayPoint(i)) {
            topOfDescent = w->GetType() == TOD_WAYPOINT ? i : topOfDescent;
            destination = w->GetType() == END_WAYPOINT && destination < 0 ? i : destination;
        }
    ASSERT_GT(topOfDescent, 0);
    ASSERT_GT(destination, topOfDescent + 2);
    // From the T/D to the last waypoint before LFPG, whose leg ends at LFPG's level.
    const int from = topOfDescent * g.step, to = (destination - 1) * g.step;
    int lowestBlue = 0;
    for (const plat::DrawRecord& r : dc.Records()) {
        if (r.kind == plat::DrawKind::Line && r.penColour == 0xFF0000)
            for (const POINT& p : r.points)
                if (p.x >= from && p.x < to)
                    lowestBlue = std::max(lowestBlue, static_cast<int>(p.y));
        if (r.kind == plat::DrawKind::Text && r.points.at(0).x > from && r.points.at(0).x < to) {
            EXPECT_NE(r.text, "392") << "at " << r.points.at(0).x;
        }
    }
    EXPECT_GT(lowestBlue, 0);
    EXPECT_LE(lowestBlue, g.Row(29000.0) + 1) << "the cruise level's step, and none below it";
}

// The repositions dialog on the planned flight: the T/C and T/D the F-PLN
// shows, the cruise waypoints, the approach to the arrival runway; back to
// the take-off position only once a departure runway is chosen; the present
// position in full.
// A (DECEL) placed again in the descent has no speed of its own until the
// predictions give it one: VERT PLAN shows it, and the approach past it, at
// the speed it is flown to, not the 97 kt of no speed.
TEST_F(PlannedFlight, VerticalProfileShowsTheDecelAtTheSpeedFlownToIt)
{
    ASSERT_NO_FATAL_FAILURE(Plan());
    const int count = Fmc().GetNumberOfActiveWayPoints();
    int decel = -1;
    for (int i = 0; i < count; ++i)
        if (const CWayPoint* w = Fmc().GetActiveWayPoint(i); w && w->GetType() == ILS_DECEL_WAYPOINT)
            decel = i;
    ASSERT_GT(decel, 1);
    Fmc().GetActiveRoute().GetWayPoint(decel)->SetTgtVtas(0.0);
    const RECT plot{0, 0, 1200, 500};
    CDC dc;
    CBitmap bitmap;
    ASSERT_NO_FATAL_FAILURE(DrawProfile(plot, dc, bitmap));
    const ProfileGeometry g = ProfileGeometry::For(plot);
    std::string before, atDecel, after;
    for (const plat::DrawRecord& r : dc.Records())
        if (r.kind == plat::DrawKind::Text && r.text.rfind("IAS:", 0) == 0) {
            const int x = r.points.at(0).x;
            if (x == (decel - 1) * g.step)
                before = r.text;
            if (x == decel * g.step)
                atDecel = r.text;
            if (x == (decel + 1) * g.step)
                after = r.text;
        }
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(atDecel, before);
    EXPECT_NE(atDecel, "IAS:  97 kt");
    EXPECT_NE(after, "IAS:  97 kt");
}

TEST_F(PlannedFlight, RepositionsDialogFindsWhatTheFplnShows)
{
    ASSERT_NO_FATAL_FAILURE(Plan());
    struct Seen {
        std::string takeOff, climb, descent, approach, latitude, longitude;
        bool takeOffEnabled = false, climbEnabled = false, descentEnabled = false, approachEnabled = false;
        std::vector<std::string> cruise;
    };
    const auto look = [&] {
        Seen seen;
        plat::ScriptNextModal([&](CDialog& d) {
            d.GetDlgItemText(1030, seen.takeOff);
            d.GetDlgItemText(1031, seen.climb);
            d.GetDlgItemText(1032, seen.descent);
            d.GetDlgItemText(1033, seen.approach);
            d.GetDlgItemText(1058, seen.latitude);
            d.GetDlgItemText(1059, seen.longitude);
            seen.takeOffEnabled = d.GetDlgItem(1026)->IsWindowEnabled();
            seen.climbEnabled = d.GetDlgItem(1027)->IsWindowEnabled();
            seen.descentEnabled = d.GetDlgItem(1028)->IsWindowEnabled();
            seen.approachEnabled = d.GetDlgItem(1029)->IsWindowEnabled();
            const CComboBox* list = dynamic_cast<CComboBox*>(d.GetDlgItem(1045));
            for (int i = 0; list && i < list->GetCount(); ++i) {
                std::string name;
                list->GetLBText(i, name);
                seen.cruise.push_back(name);
            }
            d.EndDialog(IDCANCEL);
        });
        EXPECT_TRUE(plat::ClickButton(dlg.get(), 1005));
        return seen;
    };
    const Seen seen = look();
    EXPECT_TRUE(seen.climbEnabled) << seen.climb;
    EXPECT_EQ(seen.climb, "Position reset to just after the T/C waypoint");
    EXPECT_TRUE(seen.descentEnabled) << seen.descent;
    EXPECT_TRUE(seen.approachEnabled) << seen.approach;
    EXPECT_EQ(seen.approach, "Position on intercept with the ILS\nLFPG09L ILS PNE") << "the arrival runway named";
    EXPECT_EQ(seen.cruise, CruiseWaypoints());
    EXPECT_NEAR(std::stod(seen.latitude), sim->Get(Latitude), 1e-4);
    EXPECT_NEAR(std::stod(seen.longitude), sim->Get(Longitude), 1e-4);
    // The plan starts at the airport, not on a runway.
    EXPECT_FALSE(seen.takeOffEnabled);
    EXPECT_EQ(seen.takeOff.rfind("No MCDU T/O position data", 0), 0u) << seen.takeOff;

    // DEPARTURES from LAT REV at EGLL: runway 27R.
    Page(kFPlan);
    Run(1.0);
    for (int i = 0; i < 20 && LineWith("EGLL") != 0; ++i)
        Slew(3);
    ASSERT_EQ(LineWith("EGLL"), 0) << Screen();
    Lsk(1);
    Run(1.0);
    Lsk(1);
    Run(1.0);
    ASSERT_NO_FATAL_FAILURE(ChooseFromList("27R"));
    Lsk(12);
    Run(2.0);
    ASSERT_TRUE(dlg->GetAircraftModel().HasDepartureRunway()) << Screen();
    const Seen withRunway = look();
    EXPECT_TRUE(withRunway.takeOffEnabled) << withRunway.takeOff;
    EXPECT_EQ(withRunway.takeOff, "Position reset to take off position on selected departure runway");
}

// The reposition to the first cruise waypoint re-sequences the plan there
// and sets the FCU to the cruise level; the take-off automation waits for
// the departure runway, then sets the flaps PERF TAKE OFF asks for (1), not
// the weight's (2 above 55 t).
TEST_F(PlannedFlight, CruiseRepositionAndTakeOffFlapsFollowThePlan)
{
    ASSERT_NO_FATAL_FAILURE(Plan());
    ASSERT_GT(sim->Get(GrossWeight), 55000.0);
    // Without a runway: the message, and the aircraft stays at the gate.
    const double gate[2] = {sim->Get(Latitude), sim->Get(Longitude)};
    plat::ScriptMessageBoxAnswers({IDOK});
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1006));
    Run(2.0);
    ASSERT_EQ(plat::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(plat::ShownMessageBoxes()[0].text.rfind("MCDU Departure runway not known", 0), 0u);
    EXPECT_NEAR(sim->Get(Latitude), gate[0], 1e-6);
    EXPECT_NEAR(sim->Get(Longitude), gate[1], 1e-6);
    EXPECT_EQ(sim->Get(FlapLever[0]), 1) << "the flaps still up";
    plat::ClearMessageBoxRecord();
    ASSERT_NO_FATAL_FAILURE(DepartureOn(kReadmeRunway, ""));
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1006));
    Run(0.5);
    EXPECT_EQ(sim->Get(FlapLever[1]), 1) << "PERF TAKE OFF's flaps 1";
    EXPECT_EQ(sim->Get(FlapLever[2]), 0);

    const std::string first = CruiseWaypoints().front();
    plat::ScriptNextModal([&](CDialog& d) {
        EXPECT_TRUE(plat::ClickButton(&d, 1027));
        EXPECT_TRUE(plat::ClickButton(&d, 1038));
    });
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1005));
    EXPECT_TRUE(plat::ShownMessageBoxes().empty()) << plat::ShownMessageBoxes().front().text;
    FcuSelectedValues v{};
    dlg->GetCockpitManager().GetFcuPanel().GetSelectedValues(v);
    EXPECT_EQ(v.altitudeFeet, 29000);
    // The waypoint before it is the FROM, so it is the TO waypoint.
    EXPECT_EQ(ToWaypoint(), first);
    EXPECT_EQ(sim->Get(FmgsPhase), 4);
}

// With the T/C the TO waypoint (the climb's waypoints flown), the plan has a
// T/C still ahead: the reposition to just after it is offered and lands on
// the first cruise waypoint.
TEST_F(PlannedFlight, CruiseRepositionWithTheTopOfClimbAsTheToWaypoint)
{
    ASSERT_NO_FATAL_FAILURE(Plan());
    const std::string first = CruiseWaypoints().front();
    for (int i = 0; i < 40 && Route().GetTopOfClimbSlot() > 1; ++i)
        Route().ConsumeWaypoint();
    ASSERT_EQ(Route().GetTopOfClimbSlot(), 1);
    std::string climb;
    plat::ScriptNextModal([&](CDialog& d) {
        d.GetDlgItemText(1031, climb);
        EXPECT_TRUE(plat::ClickButton(&d, 1027));
        EXPECT_TRUE(plat::ClickButton(&d, 1038));
    });
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1005));
    EXPECT_EQ(climb, "Position reset to just after the T/C waypoint");
    EXPECT_TRUE(plat::ShownMessageBoxes().empty()) << plat::ShownMessageBoxes().front().text;
    EXPECT_EQ(ToWaypoint(), first);
    EXPECT_EQ(sim->Get(FmgsPhase), 4);
}

// INIT B, FUEL PRED and the F-PLN give the same fuel: the take-off weight
// from the weights entered, the destination EFOB of the F-PLN from the block
// less taxi and trip at the gate, from the fuel on board less the trip once
// taking off, held on the unchanged plan in flight, and the GW CG
// from the weights (ZFW at its ZFWCG and the fuel), not the computer's fixed
// figure.
TEST_F(PlannedFlight, FuelFiguresAgreeBetweenTheFuelPages)
{
    ASSERT_NO_FATAL_FAILURE(Plan());
    // The departure runway, which Take Off needs; the predictions made again.
    ASSERT_NO_FATAL_FAILURE(DepartureOn(kReadmeRunway, ""));
    Run(30.0);
    const FmcSharedData& d = Fmc().GetActiveData();
    // The engines have burnt a little of the block at the gate.
    EXPECT_NEAR(d.TakeOffWeight, 52600.0 + 5000.0 - d.TaxiFuel, 30.0);
    EXPECT_NEAR(d.EfobAtDestination, 5000.0 - d.TaxiFuel - d.TripFuel, 30.0);
    const double plannedEfob = d.EfobAtDestination;
    Page(kFPlan);
    Run(1.0);
    const std::string destination = DataLine(5);
    char efob[8];
    std::snprintf(efob, sizeof efob, "%.1f", d.EfobAtDestination / 1000.0);
    EXPECT_NE(destination.find(efob), std::string::npos) << destination;

    ASSERT_NO_FATAL_FAILURE(FcuAltitudeAndFlightDirectors());
    ASSERT_NO_FATAL_FAILURE(TakeOffAndClimbToCruiseLevel());
    // Lined up by Take Off without a taxi, the taxi fuel is not burnt: from
    // the take-off phase on the EFOB no longer takes it off the fuel on board.
    EXPECT_NEAR(predictedEfob, predictedFob - (5000.0 - d.TaxiFuel - plannedEfob), 30.0);
    // The plan unchanged, the EFOB predicted at take-off does not grow in the
    // climb, and falls by no more than what the climb burnt beyond its
    // prediction (the prediction's climb fuel flow is a third short of the
    // engines': 425 kg here, of which the EFOB loses 365); then it holds
    // from minute to minute in the cruise.
    ASSERT_TRUE(predicted.topOfClimb.set && flown.topOfClimb.set);
    // The EFOB is walked again from the fuel on board once a waypoint of the
    // plan is sequenced, not the T/C: the climb's burn beyond its prediction
    // shows then (the FROM waypoint's fuel is the fuel on board). Off 09L
    // the cruise level is reached just before DVR, so that is early in the
    // cruise.
    ASSERT_TRUE(RunUntil(300.0, [&] {
        const CWayPoint* from = Route().GetFromWaypoint();
        return from != nullptr && from->GetType() != TOC_WAYPOINT &&
               std::fabs(from->GetPredFuel() - d.FuelOnBoard) < 50.0;
    })) << "the predictions made again from a waypoint of the plan after the T/C";
    const double climbBeyond = predicted.topOfClimb.fuel - flown.topOfClimb.fuel;
    trace << "the climb burnt " << climbBeyond << " kg more than predicted\n";
    EXPECT_LE(d.EfobAtDestination, predictedEfob + 30.0);
    EXPECT_GE(d.EfobAtDestination, predictedEfob - climbBeyond - 30.0);
    for (int minute = 0; minute < 4; ++minute) {
        const double before = d.EfobAtDestination;
        Run(60.0);
        EXPECT_NEAR(d.EfobAtDestination, before, 50.0) << "minute " << minute;
    }
    Page(kFuel);
    Run(2.0);
    const double gw = d.GrossWeight, fuel = d.FuelOnBoard;
    const double expected = (52600.0 * 25.0 + fuel * CPerformanceManager::kFuelCentreOfGravity) / gw;
    EXPECT_NEAR(d.CentreOfGravity, expected, 0.05);
    EXPECT_NEAR(d.CentreOfGravity, 25.0, 3.0);
    char cg[8];
    std::snprintf(cg, sizeof cg, "%4.1f", d.CentreOfGravity);
    EXPECT_NE(DataLine(4).find(cg), std::string::npos) << Screen();
    // The Weights dialog shows the same CG, not a fixed figure of its own.
    std::string dialogCg;
    double sharedCg = 0.0;
    plat::ScriptNextModal([&](CDialog& weights) {
        weights.GetDlgItemText(1024, dialogCg);
        sharedCg = d.CentreOfGravity;
        weights.EndDialog(IDCANCEL);
    });
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1002));
    std::snprintf(cg, sizeof cg, "%4.1f", sharedCg);
    EXPECT_EQ(dialogCg, std::string(cg) + " %MAC");
}

} // namespace
