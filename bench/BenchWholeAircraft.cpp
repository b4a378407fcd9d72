// Steps per second of the whole aircraft model with the flight management computer flying an EGLL-LFPG plan of about
// 100 waypoints with its predictions, headless: in the climb, the cruise and the approach, and just after a route
// change. The x_real_time counter is the step rate over the 60 steps of a simulated second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "bench/FmcOnPlan.h"
#include "fmgc/DualFmc.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "navdb/AirportManager.h"
#include "simdata/AutoflightFields.h"
#include "simdata/CockpitFields.h"
#include "simdata/EngineFields.h"
#include "simdata/FcuValues.h"
#include "simdata/FlightControlFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/FmgcFields.h"
#include "simdata/SystemFields.h"
#include "simulation/A320AircraftModel.h"
#include "simulation/Simulation.h"

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr double kStepsPerSecond = 60.0;
constexpr double kEgll[2] = {51.4775, -0.4614};
constexpr double kLfpg[2] = {49.0097, 2.5478};
// Each iteration puts the aircraft in its place again (untimed) and times
// the steps after it, so every span is flown in the case's phase and place
// (a climb or an approach does not stay where it was put for long).
constexpr int kPlacements = 16;
constexpr int kTimedSteps = 20 * 60;

// Where the aircraft is put for a case: a fraction of the way from EGLL to
// LFPG on the straight line (the plan's fixes lie along it), heading along
// it; the reposition kind gives the phase the phase model takes. The FCU
// altitude is pushed (managed climb) or held.
struct Placement {
    const char* name;
    double fraction;
    double altitudeFeet;
    double trueAirspeedKnots;
    int repositionKind;
    FmgsPof phase;
    int fcuAltitudeFeet;
    bool managedClimb;
};
constexpr Placement kPlaces[] = {
    {"climb, FL100", 0.15, 10000.0, 290.0, 2, FmgsPof::Climb, 29000, true},
    {"cruise, FL290", 0.28, 29000.0, 460.0, 4, FmgsPof::Cruise, 29000, false},
    {"approach, 3000 ft", 0.90, 3000.0, 210.0, 6, FmgsPof::Approach, 3000, false},
};

// The whole aircraft at EGLL as the executive sets it up: power, air data
// and flight-control push-buttons, inertial references aligned, engines
// started.
struct WholeAircraft {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<Simulation> simulation = std::make_unique<Simulation>();
    A320AircraftModel* model = &simulation->GetAircraftModel();
    CDualFmc* fmc = nullptr;
    bool created = false;

    WholeAircraft()
    {
        sim->Clear();
        const std::string folder = std::string(KESTRO_DATA_DIR) + "/NavData";
        sim->SetText(NavDataFolder, folder.c_str());
        sim->SetText(FixFile, (folder + "/FixData.dat").c_str());
        AirportManager airports;
        airports.ReadDataBase((folder + "/PSSAPT.dat").c_str());
        SimBlock& s = *sim;
        s.Set(AircraftType, 10);
        simulation->Attach(sim.get());
        created = simulation->CreateAircraft();
        if (!created)
            return;
        fmc = model->GetDualFmc();
        s.Set(SeaLevelPressure, 101325.0);
        s.Set(SeaLevelTemperature, 288.15);
        s.Set(TimeAcceleration, 1.0);
        s.Set(RunningState, int32_t{RS_NORMAL});
        s.Set(SimulationMode, 1);
        s.Set(EngineType, int32_t{4});
        for (uint32_t b = 0; b < 11; ++b)
            s.Record(ElectricalBuses12[b]).powered = 1;
        for (uint32_t i = 0; i < 3; ++i) {
            s.Set(HydraulicPressures[i], 300.0);
            s.Set(HydraulicStatus[i], uint8_t{1});
            s.Set(AdrPushButtonA320[i], uint8_t{1});
        }
        for (uint32_t i = 0; i < 7; ++i)
            s.Set(FltCtlPushButtons[i], uint8_t{1});
        // The tank pumps on, as the trainer's start-up sets them: without
        // their pressure the engines get only the gravity feed and stay near
        // idle whatever the levers ask.
        for (uint32_t p = 0; p < 6; ++p)
            s.Set(FuelPanelSwitches[p], uint8_t{1});
        for (SimField<uint8_t> f :
             {EngineStart1, EngineStart2, EngineStartSwitch1, EngineStartSwitch2, EngineStartSwitch3})
            s.Set(f, uint8_t{1});
        s.Set(ParkingBrake, uint8_t{1});
        s.Set(QuickInertialAlign, uint8_t{1});
        s.Set(QuickEngineStart, uint8_t{1});
        Steps(60);
        s.Set(QuickInertialAlign, uint8_t{0});
        s.Set(QuickEngineStart, uint8_t{0});
        Steps(300);
        s.Set(ParkingBrake, uint8_t{0});
    }

    // One step as the executive makes it: the environment's height above
    // the terrain, then the aircraft.
    void Step()
    {
        sim->Set(HeightAboveTerrain, sim->Get(Altitude) - sim->Get(TerrainElevation));
        model->Step(kDt);
    }
    void Steps(int n)
    {
        for (int i = 0; i < n; ++i)
            Step();
    }
    // A button of the FCU pressed for two steps.
    void PressFcu(uint8_t FcuPanelOutputRecord::*button)
    {
        sim->Record(FcuPanelOutputA320).*button = 1;
        Steps(2);
        sim->Record(FcuPanelOutputA320).*button = 0;
        Steps(2);
    }

    // The aircraft put in the case's place as the simulation manager
    // repositions it, followed until the trim is done; then what the pilot
    // does: the EGLL-LFPG plan loaded with the INIT A and INIT B entries
    // (cost index 30, FL290, weights and fuel), a direct-to the first plan
    // waypoint ahead, the FCU set, AP1 and the autothrust engaged, managed
    // navigation; then the flight goes on untimed until the computer has
    // redone its predictions for the new phase and place.
    bool Place(const Placement& p)
    {
        const double lat = kEgll[0] + p.fraction * (kLfpg[0] - kEgll[0]);
        const double lon = kEgll[1] + p.fraction * (kLfpg[1] - kEgll[1]);
        double course = std::atan2((kLfpg[1] - kEgll[1]) * std::cos(lat * kRadiansPerDegree), kLfpg[0] - kEgll[0]) /
                        kRadiansPerDegree;
        course = course < 0.0 ? course + 360.0 : course;
        const double values[][2] = {{kSetLatitude, lat},
                                    {kSetLongitude, lon},
                                    {kSetAltitude, p.altitudeFeet * kMetresPerFoot},
                                    {kSetTrueAirspeed, p.trueAirspeedKnots * kMetresPerSecondPerKnotDefined},
                                    {kSetHeading, course},
                                    {kSetPitch, 0.0},
                                    {kSetRoll, 0.0},
                                    {kSetStabiliser, 0.0}};
        for (const auto& v : values) {
            SimSetValueEntry& entry = sim->Record(SetValueEntries[static_cast<uint32_t>(v[0])]);
            entry.value = v[1];
            entry.flag = 1;
        }
        // The plan is loaded in the cruise, and its cruise level's request
        // (two seconds) has lapsed before the reposition: a new cruise level
        // in the approach takes the phase back to the climb.
        CPerformanceManager& performance = fmc->GetActivePerformance();
        const long calculations = performance.GetCalculationCount();
        sim->Set(FmgsPhase, ToUnderlying(FmgsPof::Cruise));
        Steps(2);
        LoadPlan();
        Steps(3 * 60);
        sim->Set(RunningState, int32_t{RS_RESETTING});
        sim->Set(FmgsPhase, ToUnderlying(p.phase));
        sim->Set(RepositionKind, p.repositionKind);
        sim->Set(RepositionFlag, uint8_t{1});
        sim->Set(TrimRequest, uint8_t{1});
        for (int i = 0; i < 20000 && sim->Get(RepositionFlag) != 0; ++i)
            Step();
        sim->Set(RunningState, int32_t{RS_NORMAL});

        DirectToAhead(lat, lon, course);

        FcuPanelOutputRecord& fcu = sim->Record(FcuPanelOutputA320);
        fcu.altitudeHundredsOfFeet = static_cast<uint16_t>(HundredsOfFeetOfFeet(p.fcuAltitudeFeet));
        fcu.speedKnotsOrMachX1000 = static_cast<uint16_t>(sim->Get(IndicatedAirspeed) / kMetresPerSecondPerKnotDefined);
        fcu.headingDegrees = static_cast<uint16_t>(course);
        fcu.speedEvent = 2; // pulled: the selected speed
        Steps(2);
        fcu.speedEvent = 0;
        // The thrust levers in the climb detent; the autopilot engages once
        // five seconds in the air.
        for (uint32_t i = 0; i < 2; ++i)
            sim->Set(ThrustLeverAngles[i], 79.9);
        Steps(6 * 60);
        if (sim->Get(AutopilotEngaged1) == 0)
            PressFcu(&FcuPanelOutputRecord::ap1Pressed);
        if (sim->Get(AthrOn) == 0)
            PressFcu(&FcuPanelOutputRecord::athrPressed);
        fcu.headingEvent = 1;
        fcu.altitudeEvent = p.managedClimb ? 1 : 0;
        Steps(2);
        fcu.headingEvent = fcu.altitudeEvent = 0;
        // Settled: predictions redone since the plan was loaded, none for ten seconds since.
        long seen = calculations;
        int quiet = 0;
        for (int i = 0; i < 120 * 60 && (seen == calculations || quiet < 10 * 60 || !Predicted(p.phase)); ++i) {
            Step();
            quiet = performance.GetCalculationCount() == seen ? quiet + 1 : 0;
            seen = performance.GetCalculationCount();
        }
        if (sim->Get(RepositionFlag) != 0)
            failure = "the trim did not end";
        else if (sim->Get(FmgsPhase) != ToUnderlying(p.phase))
            failure = "not in the phase: " + std::to_string(sim->Get(FmgsPhase));
        else if (!Predicted(p.phase))
            failure = "no predictions";
        else
            failure.clear();
        return failure.empty();
    }
    std::string failure; // why the last placement failed

    // The plan and the pilot's INIT A and INIT B entries.
    void LoadPlan()
    {
        CRouteManager& route = fmc->GetActiveRoute();
        route.ClearFlightPlan();
        bench_fmc::FmcOnPlan::BuildEgllLfpgPlan(route);
        FmcSharedData& data = fmc->GetActiveData();
        data.FromTo.Entered = true;
        data.CruiseAltitude = 29000.0 * kMetresPerFoot;
        data.CruiseLevelText.Entered = true;
        data.CostIndex = 30;
        data.CostIndexEntered = true;
        data.ZfwEntered = true;
        CPerformanceManager& performance = fmc->GetActivePerformance();
        performance.SetZfw(52.6);
        performance.SetBlockFuel(6.0);
    }

    // The plan from the present position direct to the first waypoint ahead,
    // as the DIR TO page makes it: the waypoints before it go and the FROM
    // point becomes the turn point.
    void DirectToAhead(double lat, double lon, double course)
    {
        CRouteManager& route = fmc->GetActiveRoute();
        int ahead = -1;
        for (int slot = 1; slot < route.WayPointCount() && ahead < 0; ++slot) {
            const CWayPoint* w = route.GetWayPoint(slot);
            if (w == nullptr || (w->GetType() != STANDARD_WAYPOINT && w->GetType() != END_WAYPOINT))
                continue;
            const double north = w->GetLatitude() - lat;
            const double east = (w->GetLongitude() - lon) * std::cos(lat * kRadiansPerDegree);
            if (north * std::cos(course * kRadiansPerDegree) + east * std::sin(course * kRadiansPerDegree) > 2.0 / 60.0)
                ahead = slot;
        }
        if (ahead < 0)
            return;
        route.SetSequenceDelay(10);
        if (ahead > 1)
            route.CutBetween(ahead, 1);
        if (CWayPoint* from = route.GetWayPoint(0)) {
            from->SetCurvePointA(WayPointPosition{lon, lat, 0.0});
            from->SetName("T.P");
            from->SetLatitude(lat);
            from->SetLongitude(lon);
            from->SetAirway("DIRECT");
        }
        route.UpdateAllWayPoints();
    }

    // What shows that the predictions ran: none missing, a TO waypoint, and
    // the T/C ahead in the climb, the T/D ahead in the climb and the cruise.
    bool Predicted(FmgsPof phase)
    {
        CRouteManager& route = fmc->GetActiveRoute();
        if (fmc->GetActiveData().PredictionsUnavailable || route.GetToWaypoint() == nullptr)
            return false;
        if (phase == FmgsPof::Climb && route.GetTopOfClimbSlot() <= 0)
            return false;
        if ((phase == FmgsPof::Climb || phase == FmgsPof::Cruise) && route.GetTopOfDescentSlot() <= 0)
            return false;
        return true;
    }

    // The third waypoint after the TO waypoint deleted: a route change well
    // before the T/D.
    bool DeleteWaypointAhead()
    {
        CRouteManager& route = fmc->GetActiveRoute();
        for (int slot = 0; slot + 3 < route.WayPointCount(); ++slot)
            if (route.GetWayPoint(slot) == route.GetToWaypoint()) {
                route.DeleteWayPoint(slot + 3);
                return true;
            }
        return false;
    }
};

// What the timed spans of a run did, for its counters.
struct Tally {
    int64_t steps = 0;
    long updates = 0;
    long calculations = 0;
    int spans = 0;
    int autopilotOn = 0; // spans that ended with AP1 engaged
    int inPhase = 0;     // spans that ended in the case's phase
    int recomputed = 0;  // spans after a route change whose recomputation came in them
    double firstRecompute = 0.0;

    void SetCounters(benchmark::State& state) const
    {
        state.SetItemsProcessed(steps);
        state.counters["x_real_time"] =
            benchmark::Counter(static_cast<double>(steps) / kStepsPerSecond, benchmark::Counter::kIsRate);
        // Prediction updates per simulated second, whole recomputations per span.
        state.counters["pred_updates/s"] = static_cast<double>(updates) * kStepsPerSecond / static_cast<double>(steps);
        state.counters["recomputes/span"] = static_cast<double>(calculations) / spans;
        state.counters["ap_on"] = static_cast<double>(autopilotOn) / spans;
        state.counters["in_phase"] = static_cast<double>(inPhase) / spans;
        if (recomputed > 0)
            state.counters["steps_to_recompute"] = firstRecompute / recomputed;
    }
};

// Each iteration: the aircraft placed again (untimed), with a route change
// when `changeRoute`, then `steps` steps timed.
void RunPlaced(benchmark::State& state, const Placement& p, bool changeRoute, int steps)
{
    WholeAircraft aircraft;
    if (!aircraft.created) {
        state.SkipWithError("the aircraft model was not created");
        return;
    }
    CPerformanceManager& performance = aircraft.fmc->GetActivePerformance();
    Tally tally;
    for (auto _ : state) {
        state.PauseTiming();
        if (!aircraft.Place(p)) {
            state.SkipWithError((std::string(p.name) + ": " + aircraft.failure).c_str());
            break;
        }
        if (changeRoute && !aircraft.DeleteWaypointAhead()) {
            state.SkipWithError("no waypoint to delete");
            break;
        }
        const long updates = performance.GetUpdateCount();
        const long calculations = performance.GetCalculationCount();
        int firstRecompute = 0;
        state.ResumeTiming();
        if (changeRoute) {
            // Which step of the span the recomputation comes in, as well.
            for (int i = 0; i < steps; ++i) {
                aircraft.Step();
                if (firstRecompute == 0 && performance.GetCalculationCount() != calculations)
                    firstRecompute = i + 1;
            }
        } else {
            aircraft.Steps(steps);
        }
        benchmark::ClobberMemory();
        state.PauseTiming();
        if (firstRecompute > 0) {
            tally.firstRecompute += firstRecompute;
            ++tally.recomputed;
        }
        tally.steps += steps;
        tally.updates += performance.GetUpdateCount() - updates;
        tally.calculations += performance.GetCalculationCount() - calculations;
        ++tally.spans;
        tally.autopilotOn += aircraft.sim->Get(AutopilotEngaged1) != 0;
        tally.inPhase += aircraft.sim->Get(FmgsPhase) == ToUnderlying(p.phase);
        state.ResumeTiming();
    }
    if (tally.spans > 0)
        tally.SetCounters(state);
}

// Arg: 0 the climb from FL100 (FCU FL290, managed), 1 the cruise at FL290,
// 2 the approach at 3000 ft before LFPG; 20 simulated seconds timed after
// each placement.
void BM_WholeAircraftInPhase(benchmark::State& state)
{
    const Placement& p = kPlaces[state.range(0)];
    state.SetLabel(p.name);
    RunPlaced(state, p, false, kTimedSteps);
}
BENCHMARK(BM_WholeAircraftInPhase)->DenseRange(0, 2)->Iterations(kPlacements)->Unit(benchmark::kMillisecond);

// In the cruise at FL290, the steps just after a route change (a waypoint
// ahead deleted): the computer takes the change into the plan and redoes its
// predictions within them. Arg: the steps timed after each change.
void BM_WholeAircraftAfterRouteChange(benchmark::State& state)
{
    const Placement& p = kPlaces[1];
    state.SetLabel(p.name);
    RunPlaced(state, p, true, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_WholeAircraftAfterRouteChange)
    ->Arg(60)
    ->Arg(8 * 60)
    ->Iterations(kPlacements)
    ->Unit(benchmark::kMillisecond);

} // namespace
