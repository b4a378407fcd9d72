/*
 * Owns the models that make up the simulated aircraft and steps them at their different rates from
 * one table. Create builds the models in creation order against a shared simulation block, and
 * Delete releases them. Step first runs the flight model chain when the block's mode asks for it,
 * then the every-step, half-step, alternate and quarter runs, and last the rows marked as models
 * done. The remaining methods are null-checked queries and commands that reach a model through its
 * table row, so before Create they give neutral values or do nothing.
 */
#include "simulation/A320AircraftModel.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "autoflight/Afcs.h"
#include "autoflight/AfcsFgpInterface.h"
#include "autoflight/Ats.h"
#include "display_computers/DisplaySystem.h"
#include "engines/A320Engines.h"
#include "engines/ThrottleBox.h"
#include "environment/RealTimeAtmosphere.h"
#include "flightcontrols/A320FltCtls.h"
#include "flightmodel/A320AeroModel.h"
#include "flightmodel/AirDataSystem.h"
#include "flightmodel/Eqm.h"
#include "fmgc/DualFmc.h"
#include "fmgc/Fms.h"
#include "foundation/SimFields.h"
#include "foundation/VersionIdent.h"
#include "navdb/RunwayManager.h"
#include "simdata/FlightModelFields.h"
#include "simdata/FmgcFields.h"
#include "simdata/WaypointRecord.h"
#include "simulation/FmcComposition.h"
#include "simulation/PhaseOfFlight.h"
#include "systems/A320Adirs.h"
#include "systems/A320FlapSys.h"
#include "systems/A320Undercariage.h"
#include "systems/CabinModels.h"
#include "systems/Clock.h"
#include "systems/Comms.h"
#include "systems/FuelSystem.h"
#include "systems/NavRadio.h"
#include "systems/NavRadioSystem.h"
#include "systems/RadioAltimeter.h"
#include "systems/Wbc.h"

namespace {
// Lives at namespace level, so all aircraft objects in the process share the one flag.
bool s_registered = false;
// Terrain elevation of the start-up position, metres.
constexpr double kStartTerrainElevation = 93.75;
// Height of the reference point above the terrain with the aircraft resting
// on its gear, metres: at the start and at every placement on the ground.
constexpr double kStartHeightOffset = 5.625;
// The FMGC and the panels work as an A320 (type 13); the block says 10.
constexpr int kA320Fit = 13;

// Builds a model of the table on the block, with its further constructor
// arguments.
template <class Model, auto... Args> std::unique_ptr<SimModel> Build(SimBlock* sim)
{
    // The further arguments are template constants, so every instantiation keeps the plain
    // signature taking only the block and fits the table's build column. Build<ZelkP0001_02_Eqm,
    // 10> constructs the model with (sim, 10).
    return std::make_unique<Model>(sim, Args...);
}

// The computer with both MCDU sides and their pages.
std::unique_ptr<SimModel> BuildDualFmc(SimBlock* sim)
{
    return ComposeDualFmc(sim).fmc;
}
} // namespace

// The schedule table. Rows are in calling order: whenever a run comes, its
// models are called from the top down. A real model replaces its stand-in by
// its class in the model column.
A320AircraftModel::Schedule A320AircraftModel::MakeSchedule()
{
    // A chain row also has a normal run, so in a trimming step such a model can be stepped by
    // both. Eqm then gets one chain step and two half steps.
    constexpr unsigned kChain = kFlightModelChain;
    // A row's position must agree with its Row enumerator, since Get casts by it, and with
    // kModelOwners. The creation numbers must cover 1 to kModelCount without gaps or repeats: a
    // number outside that range would never be built and its model pointer would stay null.
    return Schedule{{
        // {name, place in the creation order, model, runs[, takes a time step]}
        {"Atmosphere", 7, Build<RealTimeAtmosphere>, kChain | kEveryStep, false},
        {"FcuInterface", 21, Build<ZelkP0001_02_AfcsFgpInterface>, kEveryStep},
        {"Afcs", 10, Build<CAfcs>, kEveryStep},
        {"FltCtls", 2, Build<CA320FltCtls>, kEveryStep},
        {"Adirs", 9, Build<CA320Adirs>, kEveryStep},
        {"DisplaySystem", 8, Build<DisplaySystem>, kEveryStep},
        {"RadioAltimeter", 20, Build<ZelkP0001_02_RadioAltimeter>, kEveryStep},
        {"Undercarriage", 6, Build<CA320_Undercariage>, kHalfSteps},
        {"Eqm", 3, Build<ZelkP0001_02_Eqm, 10>, kChain | kHalfSteps},
        {"DualFmc", 4, BuildDualFmc, kAlternate0},
        {"Ats", 26, Build<CAts>, kAlternate0},
        {"Aero", 1, Build<A320AeroModel>, kChain | kAlternate0},
        {"Flaps", 19, Build<CA320_FlapSys>, kQuarter3},
        {"Clock", 22, Build<ZelkP0001_02_Clock>, kQuarter3},
        {"Wbc", 16, Build<ZelkP0001_02_Wbc>, kQuarter3},
        {"ThrottleBox", 18, Build<CThrottleBox>, kChain | kQuarter3},
        {"Fms", 25, Build<ZelkP0001_02_Fms>, kAlternate1},
        {"Engines", 17, Build<A320Engines>, kChain | kAlternate1},
        {"Ads", 13, Build<AirDataSystem>, kAlternate1},
        {"Fuel", 15, Build<CFuelSystem>, kQuarter0},
        {"PhaseOfFlight", 5, Build<CPhaseOfFlight>, kQuarter1},
        {"NavRadios", 24, Build<CNavRadioSystem>, kQuarter2},
        {"Lights", 11, Build<CA320_Lights>, kNotStepped},
        {"Evac", 12, Build<CA320_Evac>, kNotStepped},
        {"Calls", 14, Build<CA320_CallsSys>, kNotStepped},
        {"Comms", 23, Build<CComms>, kNotStepped},
    }};
}

namespace {
// The folder of each row's model, in the order of the model table's rows.
constexpr const char* kModelOwners[] = {
    "environment", "autoflight",  "autoflight", "flightcontrols", "systems",     "display_computers", "systems",
    "systems",     "flightmodel", "fmgc",       "autoflight",     "flightmodel", "systems",           "systems",
    "systems",     "engines",     "fmgc",       "engines",        "flightmodel", "systems",           "simulation",
    "systems",     "systems",     "systems",    "systems",        "systems",
};
// Checks the number of entries only. Moving a row in the table needs the same move here, or the
// step schedule shows the wrong folder for it.
static_assert(std::size(kModelOwners) == A320AircraftModel::kModelCount);
} // namespace

// The table is filled first because AddStepRows takes references to its rows. Those references tie
// the schedule to this object's address.
A320AircraftModel::A320AircraftModel() : m_schedule(MakeSchedule())
{
    AddStepRows(m_ownSchedule);
    RegisterVersionIdents(s_registered, "A320AircraftModel",
                          {"%Z% A320AircraftModel Zelk_P_0002_01 A320AircraftModel.cpp $Revision: 1.12 $",
                           "%Z% A320AircraftModel Zelk_P_0002_01 A320AircraftModel.h $Revision: 1.6 $"});
}

// Releasing explicitly gives the models the creation order of Delete instead of the order in which
// the table member itself would be destroyed.
A320AircraftModel::~A320AircraftModel()
{
    Delete();
}

// The cast is unchecked: Model must be the class that the table builds for that row. Before Create
// and after Delete the result is null.
template <class Model> Model* A320AircraftModel::Get(Row row) const
{
    return static_cast<Model*>(m_schedule[row].model.get());
}

// Builds everything anew and then does the setup that needs all models present. On a false return
// the models stay built, but the initialisation and type settings after the check have not been
// made.
bool A320AircraftModel::Create(SimBlock* sim)
{
    // Releases the old set first, so that no old model is still alive while a new one is being
    // constructed.
    Delete();
    m_sim = sim;
    if (m_sim)
        m_sim->Set(TerrainElevation, kStartTerrainElevation);

    // The table is in calling order, so each creation number is searched for in turn. Aero, with
    // number 1, is built first although Atmosphere heads the table; Ats, with 26, comes last.
    for (int creation = 1; creation <= kModelCount; ++creation)
        for (ScheduledModel& row : m_schedule)
            if (row.creation == creation)
                row.model = row.build(sim);

    CDualFmc* dualFmc = GetDualFmc();
    if (!dualFmc->IsInitialised())
        return false;

    GetFlightControls()->Initialise();
    GetEqm()->Init(kStartHeightOffset);
    // The type is handed to each model separately, after construction. A new model that depends on
    // it needs its own call here.
    Get<AirDataSystem>(kAds)->SetAircraftType(kA320Fit);
    Get<DisplaySystem>(kDisplaySystem)->SetAircraftType(kA320Fit);
    Get<ZelkP0001_02_AfcsFgpInterface>(kFcuInterface)->SetAircraftType(kA320Fit);
    Get<ZelkP0001_02_Clock>(kClock)->SetAircraftType(kA320Fit);
    Get<CComms>(kComms)->SetAircraftType(kA320Fit);
    Get<CNavRadioSystem>(kNavRadios)->SetAircraftType(kA320Fit);
    Get<ZelkP0001_02_Fms>(kFms)->SetAircraftType(kA320Fit);
    GetAts()->SetAircraftType(kA320Fit);
    GetAfcs()->SetAircraftType(kA320Fit);
    dualFmc->SetAircraftType(kA320Fit);
    Get<ZelkP0001_02_Wbc>(kWbc)->SetAircraftType(kA320Fit);
    GetAeroModel()->SetAircraftType(kA320Fit);
    Get<CA320_FlapSys>(kFlaps)->SetAircraftType(kA320Fit);
    GetThrottleBox()->Initialise();
    return true;
}

// Goes forward through the creation numbers, not backward: Aero is released first and Ats last.
// Pointers obtained from the getters dangle afterwards. The block pointer, step count, phase and
// blink counters are kept.
void A320AircraftModel::Delete()
{
    for (int creation = 1; creation <= kModelCount; ++creation)
        for (ScheduledModel& row : m_schedule)
            if (row.creation == creation)
                row.model.reset();
}

int A320AircraftModel::GetModelCount() const
{
    int n = 0;
    for (const ScheduledModel& row : m_schedule)
        n += row.model != nullptr;
    return n;
}

void A320AircraftModel::Step(double dt)
{
    // One row stands for all, because the models are built and released together.
    if (!m_schedule[kFltCtls].model)
        return; // nothing built
    ++m_steps;
    // Must come before m_dt is updated, as the chain uses the period left by the previous step.
    StepFlightModel();
    // A run that comes every fourth step gets four periods, one that comes every second step gets
    // two. With dt = 0.02 the values are 0.08, 0.04, 0.02 and 0.01, so at a steady rate each model
    // covers the elapsed time.
    m_dt4 = 4.0 * dt;
    m_dt2 = 2.0 * dt;
    m_dt = dt;
    m_dtHalf = dt / 2.0;
    // Counts 0 to 15. Sixteen is a multiple of both 2 and 4, so the alternate and quarter rhythms
    // continue unbroken across the wrap.
    if (++m_phase > 15)
        m_phase = 0;
    StepEveryFrame();
    // The alternate run precedes the quarter run whatever the table order. At phase 3 Fms and
    // Engines are stepped first, then Flaps, Clock, Wbc and ThrottleBox, whereas in the chain
    // ThrottleBox comes before Engines.
    StepAlternate(m_phase % 2);
    StepQuarter(m_phase % 4);
    m_stepSchedule->Run(kModelsDone, m_dt);
}

void A320AircraftModel::AddStepRows(StepSchedule& schedule)
{
    for (int i = 0; i < kModelCount; ++i) {
        ScheduledModel& row = m_schedule[i];
        // The row is captured by reference, so the call finds whichever model Create last put
        // there. This object must outlive any schedule that holds these rows.
        schedule.Add({row.name, kModelOwners[i], row.runs, [this, &row](double dt) { StepModel(row, dt); }});
    }
    schedule.Add({"BlinkBytes", "simulation", kModelsDone, [this](double) { StepBlinkBytes(); }});
}

// Expects the row's model to exist; Step ensures this by returning early while nothing is built.
void A320AircraftModel::StepModel(ScheduledModel& row, double dt)
{
    // A row marked as taking no time step, such as Atmosphere, is still called but receives 0.
    const double step = row.takesTimeStep ? dt : 0.0;
    if (m_trace) // tested here: a call per model and step while nothing is traced
        Trace(row.name, step);
    row.model->Step(step);
}

void A320AircraftModel::StepFlightModel()
{
    // Without a block the mode counts as 0, so the chain does not run.
    int mode = m_sim ? m_sim->Get(SimulationMode) : 0;
    bool trimming = mode == 2 || mode == 3 || mode == 4;
    if (m_trace)
        Trace((std::string(m_schedule[kFltCtls].name) + (trimming ? ".FlightModelOn" : ".FlightModelOff")).c_str(),
              0.0);
    // Called in every step, also with false, so the flight controls learn when trimming ends. It
    // precedes the chain, whose models therefore run with the flag already set.
    GetFlightControls()->SetTrimming(trimming);
    // The chain runs with the step period of the previous step.
    if (trimming)
        m_stepSchedule->Run(kFlightModelChain, m_dt);
}

void A320AircraftModel::StepEveryFrame()
{
    m_stepSchedule->Run(kEveryStep, m_dt);
    // The whole run is repeated, not each model twice in a row: Undercarriage, Eqm, Undercarriage,
    // Eqm, each with half the period.
    for (int half = 0; half < 2; ++half)
        m_stepSchedule->Run(kHalfSteps, m_dtHalf);
}

void A320AircraftModel::StepAlternate(int phase)
{
    m_stepSchedule->Run(phase == 0 ? kAlternate0 : kAlternate1, m_dt2);
}

void A320AircraftModel::StepQuarter(int phase)
{
    // Relies on the four quarter runs being consecutive bits starting at kQuarter0. Phase 2 shifts
    // by two and gives kQuarter2, the navigation radios.
    m_stepSchedule->Run(static_cast<ScheduleRun>(kQuarter0 << phase), m_dt4);
}

void A320AircraftModel::Trace(const char* model, double dt) const
{
    if (m_trace)
        m_trace->push_back({model, dt, m_steps});
}

void A320AircraftModel::StepBlinkBytes()
{
    if (!m_sim)
        return;
    // At 61 the byte goes to 0 and the count restarts at -60. The byte stays 0 while the count
    // climbs to 0, then is 1 for counts 1 to 60: 61 calls at 0 and 60 at 1, a cycle of 121 calls.
    if (m_blink60 > 60) {
        m_sim->Set(BlinkPhase60, uint8_t{0});
        m_blink60 = -60;
    }
    if (m_blink60 > 0)
        m_sim->Set(BlinkPhase60, uint8_t{1});
    ++m_blink60;
    // The same pattern at half the length: 31 calls at 0 and 30 at 1, a cycle of 61.
    if (m_blink30 > 30) {
        m_sim->Set(BlinkPhase30, uint8_t{0});
        m_blink30 = -30;
    }
    if (m_blink30 > 0)
        m_sim->Set(BlinkPhase30, uint8_t{1});
    ++m_blink30;
}

A320AeroModel* A320AircraftModel::GetAeroModel() const
{
    return Get<A320AeroModel>(kAero);
}

CA320FltCtls* A320AircraftModel::GetFlightControls() const
{
    return Get<CA320FltCtls>(kFltCtls);
}

double A320AircraftModel::GetHeightOnGear()
{
    // The same height that Create gives to Eqm, so placements on the ground agree with the start.
    return kStartHeightOffset;
}

ZelkP0001_02_Eqm* A320AircraftModel::GetEqm() const
{
    return Get<ZelkP0001_02_Eqm>(kEqm);
}

CDualFmc* A320AircraftModel::GetDualFmc() const
{
    return Get<CDualFmc>(kDualFmc);
}

CPhaseOfFlight* A320AircraftModel::GetPhaseOfFlight() const
{
    return Get<CPhaseOfFlight>(kPhaseOfFlight);
}

CAfcs* A320AircraftModel::GetAfcs() const
{
    return Get<CAfcs>(kAfcs);
}

CAts* A320AircraftModel::GetAts() const
{
    return Get<CAts>(kAts);
}

A320Engines* A320AircraftModel::GetEngines() const
{
    return Get<A320Engines>(kEngines);
}

CA320Adirs* A320AircraftModel::GetAdirs() const
{
    return Get<CA320Adirs>(kAdirs);
}

CFuelSystem* A320AircraftModel::GetFuelModel() const
{
    return Get<CFuelSystem>(kFuel);
}

CThrottleBox* A320AircraftModel::GetThrottleBox() const
{
    return Get<CThrottleBox>(kThrottleBox);
}

double A320AircraftModel::GetZeroFuelWeight() const
{
    return GetEqm() ? GetEqm()->GetZeroFuelWeight() : 0.0;
}

double A320AircraftModel::GetGrossWeight() const
{
    return GetEqm() ? GetEqm()->GetGrossWeight() : 0.0;
}

double A320AircraftModel::GetFuelOnBoard() const
{
    return GetFuelModel() ? GetFuelModel()->GetFuelOnBoard() : 0.0;
}

// Fills record with latitude, longitude and course. Selector 0 is the only point served. The
// record may already have been written when the result is false.
bool A320AircraftModel::GetFlightPlanPoint(double record[3], int selector) const
{
    CDualFmc* fmc = GetDualFmc();
    if (selector != 0 || !fmc || !record)
        return false;
    // A departure runway: its threshold and its own course. Once the plan's
    // legs are made, the first point's course is that of the leg to the next
    // point, which a SID or a route may turn off the runway's.
    waypoint start{};
    if (fmc->GetActiveRoute().GetWayPointData(0, start) && start.Type == RUNWAY_WAYPOINT) {
        CRunwayManager runways;
        RunwayRecord runway{};
        const int index = runways.FindRunway(start.Name);
        if (index >= 0 && runways.GetRunway(index, runway)) {
            record[0] = runway.latitude;
            record[1] = runway.longitude;
            record[2] = runway.course;
            // A zero product means that at least one coordinate is exactly 0, which is taken as no
            // position.
            return record[0] * record[1] != 0.0;
        }
    }
    // Reached when the route does not begin with a runway, or when that runway cannot be found or
    // read by the runway manager.
    record[0] = fmc->GetStartLatitude();
    record[1] = fmc->GetStartLongitude();
    record[2] = fmc->GetStartCourse();
    return record[0] * record[1] != 0.0;
}

void A320AircraftModel::StartAutoflightAfresh(bool onGround)
{
    if (CAfcs* afcs = GetAfcs())
        afcs->StartAfresh(onGround);
    if (CAts* ats = GetAts())
        ats->StartAfresh(onGround);
    if (auto* fcu = Get<ZelkP0001_02_AfcsFgpInterface>(kFcuInterface))
        fcu->SelectSpeedAndAltitude();
}

void A320AircraftModel::ClearApproachModes()
{
    if (CAfcs* afcs = GetAfcs())
        afcs->ClearApproachModes();
}

bool A320AircraftModel::HasDepartureRunway() const
{
    CDualFmc* fmc = GetDualFmc();
    waypoint start{};
    // Tests the type of the first route point only, without looking up the runway.
    // GetFlightPlanPoint can therefore still fall back to the start position when this is true.
    return fmc && fmc->GetActiveRoute().GetWayPointData(0, start) && start.Type == RUNWAY_WAYPOINT;
}

int A320AircraftModel::GetTakeOffFlapLever() const
{
    CDualFmc* fmc = GetDualFmc();
    if (!fmc || !fmc->GetActiveData().TakeOffFlapsEntered)
        return -1;
    // PERF TAKE OFF keeps the entered digit 0..3 as 1..4.
    const int lever = fmc->GetActiveData().TakeOffFlaps - 1;
    // A kept value of 3 gives lever 2. A kept 0 would give -1 and a kept 5 would give 4; both are
    // reported as -1, the same as no entry.
    return lever >= 0 && lever <= 3 ? lever : -1;
}

// The CG the pilot plans by: once INIT B has the ZFWCG, the flight
// management's CG of the gross weight (the weight without fuel at its CG and
// the fuel at its own), as FUEL PRED shows it; before, the weight and
// balance computer's.
double A320AircraftModel::GetCentreOfGravity() const
{
    if (CDualFmc* fmc = GetDualFmc(); fmc && fmc->GetActiveData().ZfwCgEntered)
        return fmc->GetActiveData().CentreOfGravity;
    ZelkP0001_02_Wbc* wbc = Get<ZelkP0001_02_Wbc>(kWbc);
    return wbc ? wbc->GetCg() : 0.0;
}

void A320AircraftModel::SetWbcEntry(double value)
{
    // The value goes to the weight and balance computer as its zero fuel weight.
    if (ZelkP0001_02_Wbc* wbc = Get<ZelkP0001_02_Wbc>(kWbc))
        wbc->SetZeroFuelWeight(value);
}

double A320AircraftModel::GetRouteDistance() const
{
    return GetDualFmc() ? GetDualFmc()->GetRouteDistance() : 0.0;
}

bool A320AircraftModel::IsInHold() const
{
    return GetDualFmc() && GetDualFmc()->IsInHold();
}

bool A320AircraftModel::IsHoldExitArmed() const
{
    return GetDualFmc() && GetDualFmc()->IsHoldExitArmed();
}

bool A320AircraftModel::HasDiscontinuity() const
{
    return GetDualFmc() && GetDualFmc()->HasDiscontinuity();
}

// Prefers the intercept of the tuned receiver and otherwise works it out from the arrival runway
// of the flight plan. The runway text is optional and is written only on success.
bool A320AircraftModel::GetIlsIntercept(double record[4], std::string* runway) const
{
    if (!record)
        return false;
    CDualFmc* fmc = GetDualFmc();
    // Zeroed so that the name is empty when there is no computer to fill it, which makes the
    // airport comparison below fail.
    waypoint end{};
    if (fmc)
        fmc->GetActiveRoute().GetEndWayPointData(end);
    const auto named = [runway](const RunwayRecord& r) {
        if (runway == nullptr)
            return;
        // The record's text fields are fixed arrays, so the length is bounded by the array in case
        // no terminator is present.
        const std::string airport(r.airport, strnlen(r.airport, sizeof r.airport));
        const std::string name(r.runway, strnlen(r.runway, sizeof r.runway));
        const std::string ident(r.ilsIdent, strnlen(r.ilsIdent, sizeof r.ilsIdent));
        *runway = airport + name + (ident.empty() ? "" : " ILS " + ident);
    };
    CNavRadioSystem* radios = Get<CNavRadioSystem>(kNavRadios);
    // A separate buffer keeps the caller's record untouched when the receiver's answer is not
    // accepted.
    double work[4];
    if (radios && radios->GetIlsIntercept(work)) {
        const RunwayRecord& tuned = radios->GetIlsInterceptRunway();
        const bool manual = m_sim && m_sim->Get(FmsIlsWords[1]) != 0;
        // A nonzero manual word accepts the tuned runway at any airport. Otherwise its airport
        // must match the first four characters of the route's end point. The test for an empty
        // name keeps an empty airport from matching an empty end point.
        if (manual || (end.Name[0] != '\0' && std::strncmp(tuned.airport, end.Name, 4) == 0)) {
            std::copy(work, work + 4, record);
            named(tuned);
            return true;
        }
    }
    // The receiver not yet tuned for it: the arrival runway the flight plan ends at.
    if (!fmc || (end.Type != END_RWY_WAYPOINT && end.Type != RUNWAY_WAYPOINT))
        return false;
    CRunwayManager runways;
    RunwayRecord arrival{};
    const int index = runways.FindRunway(end.Name);
    // The checks run left to right: the index must be valid before the runway is read, and the
    // runway read before its intercept position is computed.
    if (index < 0 || !runways.GetRunway(index, arrival) || !IlsInterceptPosition(arrival, record))
        return false;
    named(arrival);
    return true;
}

void A320AircraftModel::ResetFlightControls()
{
    if (CA320FltCtls* controls = GetFlightControls())
        controls->ResetComputers();
}
