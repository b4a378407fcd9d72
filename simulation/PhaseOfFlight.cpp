/*
 * Works out the phase of flight three ways (general, FMGS and ECAM) and flies the take-off by hand
 * until an autopilot takes over. The phases live in the simulation block, and each pass of
 * CPhaseOfFlight starts from the values stored there. Update runs timers, reposition and input
 * sampling first, then the general phase, which drives the FMGS phase; the ECAM phase follows from
 * the sampled inputs and timers alone. A posted request is written last and overrides all three.
 * CTakeOffPilot is a separate mode machine that reads the flight director bars and writes lever
 * angles and pilot commands to the block.
 */
#include "simulation/PhaseOfFlight.h"

#include <algorithm>
#include <cmath>

#include "foundation/NumericHelpers.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "simdata/AutoflightFields.h"
#include "simdata/EngineFields.h"
#include "simdata/FcuValues.h"
#include "simdata/FlightModelFields.h"
#include "simdata/FmgcFields.h"
#include "simdata/SimulationFields.h"
#include "simdata/SystemFields.h"

namespace {

SimModelClass s_class{.ident = "%Z% CPhaseOfFlight Zelk_P_0002_90 PhaseOfFlight.cpp $Revision: 1.12 $",
                      .headerIdent = "%Z% CPhaseOfFlight Zelk_P_0002_90 PhaseOfFlight.h $Revision: 1.4 $",
                      .slot = 5,
                      .tableName = "PHASE OF FLIGHT",
                      .tableVersion = "1.12",
                      .tableDescription = "phases of flight",
                      .honoursFreeze = false};

// Speeds are in m/s and heights in metres, to be compared directly with the block's values: 50 kt
// x 0.51444 is 25.72 m/s, and 1500 ft x 0.3048 is 457.2 m.
constexpr double k50Knots = 25.72228166927319;
constexpr double k80Knots = 41.155650670837105;
constexpr double k60Knots = 30.86673800312783;
constexpr double k1500Feet = 457.2000000018288;
constexpr double k800Feet = 243.84000000097535;
constexpr int kDataPage = 31;

char Flag(bool b)
{
    return b ? 'T' : 'F';
}

} // namespace

CPhaseOfFlight::CPhaseOfFlight() : SimModel(nullptr, s_class) {}

CPhaseOfFlight::CPhaseOfFlight(SimBlock* sim) : SimModel(sim, s_class)
{
    // Without a block there is nowhere to store a phase. Update and the steps it calls use the
    // block untested, so a model built without one needs SetSimBlock before its first Update.
    if (m_sim) {
        m_sim->Set(GeneralPhase, ToUnderlying(GeneralPof::Parked));
        m_sim->Set(EcamFlightPhase, ToUnderlying(EcamPof::Parked));
    }
    ResetTimers();
}

CPhaseOfFlight::~CPhaseOfFlight() = default;

void CPhaseOfFlight::ResetTimers()
{
    m_state.groundTime = m_state.airborneTime = 0.0;
    m_state.ground30 = m_state.airborne30 = false;
    m_state.onGround = true;
    m_state.repositionLatch = false;
    // A new aircraft takes no request posted for an earlier one.
    m_state.request = false;
}

void CPhaseOfFlight::SetSimBlock(SimBlock* sim)
{
    SimModel::SetSimBlock(sim);
}

const char* CPhaseOfFlight::GeneralName(int phase)
{
    static const char* const kNames[] = {" PARKED     ", " TAXI       ", " TAKEOFF    ", " INIT_CLIMB ",
                                         " CLIMB      ", " CRUISE     ", " DESCENT    ", " APPROACH   ",
                                         " LANDING    ", " ROLL_OUT   "};
    // General and ECAM phases count from 1, so their names are found at phase - 1, while the FMGS
    // phases count from 0 and index directly. The range test keeps a stray block value out of the
    // array.
    const bool known = phase >= ToUnderlying(GeneralPof::Parked) && phase <= ToUnderlying(GeneralPof::RollOut);
    return known ? kNames[phase - 1] : " UNKNOWN    ";
}

const char* CPhaseOfFlight::FmgsName(int phase)
{
    static const char* const kNames[] = {" UNDETERMINED ", " PREFLIGHT    ", " TAKEOFF      ",
                                         " CLIMB        ", " CRUISE       ", " DESCENT      ",
                                         " APPROACH     ", " GO_ARROUND   ", " DONE         "};
    const bool known = phase >= ToUnderlying(FmgsPof::Undetermined) && phase <= ToUnderlying(FmgsPof::Done);
    return known ? kNames[phase] : " Default      ";
}

const char* CPhaseOfFlight::EcamName(int phase)
{
    static const char* const kNames[] = {" PARKED   ", " TAXI     ", " TAKEOFF  ", " 80 KNOTS ",
                                         " LIFT OFF ", " AIRBORNE ", " LANDING  ", " TOUCHDOWN",
                                         " FLT END  ", " SHUT DOWN", " AT GATE  "};
    const bool known = phase >= ToUnderlying(EcamPof::Parked) && phase <= ToUnderlying(EcamPof::AtGate);
    return known ? kNames[phase - 1] : " UNKNOWN  ";
}

void CPhaseOfFlight::Log(const char* text)
{
    m_log.WriteLogLine(text);
}

void CPhaseOfFlight::LogFmgsPhase(const char* format, FmgsPof phase)
{
    m_log.LogPrintf(format, FmgsName(ToUnderlying(phase)));
}

// Takes effect in the block at once, and the next Update carries on from it and may leave it in
// that same pass. RequestFmgsPhase is the way to hold a phase while a scenario loads.
void CPhaseOfFlight::SetPhaseOfFlightForFmgs(FmgsPof phase)
{
    if (!m_sim)
        return;
    m_sim->Set(FmgsPhase, ToUnderlying(phase));
    LogFmgsPhase("<POF>CPhaseOfFlight::SetPhaseOfFlightForFmgs set to %s ", phase);
}

void CPhaseOfFlight::SetPhaseOfFlightForEcam(EcamPof phase)
{
    if (!m_sim)
        return;
    m_sim->Set(EcamFlightPhase, ToUnderlying(phase));
    Log("<POF>CPhaseOfFlight::SetPhaseOfFlightForEcam called");
}

void CPhaseOfFlight::SetGeneralPhase(GeneralPof phase)
{
    if (m_sim)
        m_sim->Set(GeneralPhase, ToUnderlying(phase));
}

// Posts the phase for the end of Update instead of writing it now. One flag serves all three
// requests and Update then writes all three requested values, so the general, FMGS and ECAM phases
// should be posted together. The latch keeps RepositionPhases from applying its own table while
// the reposition flag is still up.
void CPhaseOfFlight::RequestGeneralPhase(GeneralPof phase)
{
    if (!m_sim)
        return;
    m_state.repositionLatch = true;
    m_state.requestedGeneral = phase;
    m_state.request = true;
}

void CPhaseOfFlight::RequestFmgsPhase(FmgsPof phase)
{
    if (!m_sim)
        return;
    m_state.repositionLatch = true;
    m_state.requestedFmgs = phase;
    m_state.request = true;
    // The timers are seeded to agree with the phase: 200 s on the ground or 500 s in the air, both
    // past the 30 s limits. UpdateTimers counts by this onGround before it reads the gear again,
    // so the seed also holds for the first pass after loading. Cruise leaves the timers as they
    // are.
    if (phase == FmgsPof::Undetermined || phase == FmgsPof::Preflight || phase == FmgsPof::Done) {
        m_state.groundTime = 200.0;
        m_state.airborneTime = 0.0;
        m_state.ground30 = true;
        m_state.airborne30 = false;
        m_state.onGround = true;
    } else if (phase != FmgsPof::Cruise) {
        m_state.groundTime = 0.0;
        m_state.airborneTime = 500.0;
        m_state.ground30 = false;
        m_state.airborne30 = true;
        m_state.onGround = false;
    }
}

void CPhaseOfFlight::RequestEcamPhase(EcamPof phase)
{
    if (!m_sim)
        return;
    m_state.repositionLatch = true;
    m_state.requestedEcam = phase;
    m_state.request = true;
}

void CPhaseOfFlight::Update(double dt)
{
    UpdateTimers(dt);
    UpdateEngineTimes(dt);
    // Must come before the phases are determined: it puts the new starting phases into the block,
    // and the three machines read them from there in this same pass.
    RepositionPhases();
    ReadInputs();
    DetermineGeneralPhase();
    DeterminePhaseOfFlightForFmgs(FromUnderlying<GeneralPof>(m_sim->Get(GeneralPhase)));
    DeterminePhaseOfFlightForEcam();
    WriteDataPage();
    // Written after the machines so that their results are overruled. While the scenario loads
    // this repeats on every pass; the first pass with the loading byte at 0 writes once more and
    // then drops the request.
    if (m_state.request) {
        m_sim->Set(FmgsPhase, ToUnderlying(m_state.requestedFmgs));
        m_sim->Set(EcamFlightPhase, ToUnderlying(m_state.requestedEcam));
        m_sim->Set(GeneralPhase, ToUnderlying(m_state.requestedGeneral));
        if (m_sim->Get(ScenarioLoadingByte) == 0)
            m_state.request = false;
    }
}

void CPhaseOfFlight::UpdateTimers(double dt)
{
    // Loading freezes the times and onGround alike, so the values seeded by a request are not
    // disturbed by gear contacts that come and go meanwhile.
    if (m_sim->Get(ScenarioLoadingByte) != 0)
        return;
    // Time is counted by the previous pass's onGround, and the gear is read only afterwards. The
    // pass that finds the touchdown therefore still adds to airborneTime; the next one clears it
    // and starts groundTime.
    if (m_state.onGround) {
        m_state.groundTime += dt;
        m_state.airborneTime = 0.0;
    } else {
        m_state.groundTime = 0.0;
        m_state.airborneTime += dt;
    }
    m_state.ground30 = m_state.groundTime > 30.0;
    m_state.airborne30 = m_state.airborneTime > 30.0;
    // Both sides must be down. A landing on one side first stays airborne until the other touches,
    // and a bounce restarts the ground time from 0.
    m_state.onGround = m_sim->Get(OnGroundLeft) != 0 && m_sim->Get(OnGroundRight) != 0;
}

void CPhaseOfFlight::UpdateEngineTimes(double dt)
{
    const bool engine1 = m_sim->Get(Engine1Running) != 0 && m_sim->Get(Engine1N1) > 18.0;
    const bool engine2 = m_sim->Get(Engine2Running) != 0 && m_sim->Get(Engine2N1) > 18.0;
    // An engine counts when its running flag is set and N1 is above 18. The time must pass 10 s
    // without a gap, and one pass below the limit restarts it. Either engine keeps the one-engine
    // time going, so a change from engine 1 to engine 2 without a gap does not reset it.
    m_oneEngineTime = engine1 || engine2 ? m_oneEngineTime + dt : 0.0;
    m_bothEnginesTime = engine1 && engine2 ? m_bothEnginesTime + dt : 0.0;
    m_oneEngineOn = m_oneEngineTime > 10.0;
    m_bothEnginesOn = m_bothEnginesTime > 10.0;
}

void CPhaseOfFlight::RepositionPhases()
{
    if (m_sim->Get(RepositionFlag) == 0) {
        m_state.repositionLatch = false;
        return;
    }
    // The table is applied once for each raising of the flag. The latch opens again only when the
    // flag has gone back to 0; without it the phases would be forced back on every pass while the
    // flag stays up.
    if (m_state.repositionLatch)
        return;
    m_state.repositionLatch = true;
    struct Kind {
        int kind;
        double ground, airborne;
        bool setGround;
        GeneralPof general;
        FmgsPof fmgs;
        EcamPof ecam;
    };
    using G = GeneralPof;
    using F = FmgsPof;
    using E = EcamPof;
    // Rows are found by their kind, not by position, so their order is free. The times feed the
    // ECAM limits: 500 s on the ground is past both 360 and 400, while 350 s is short of both.
    // Rows with setGround false leave groundTime untouched, and a kind without a row changes no
    // phase.
    static constexpr Kind kKinds[] = {
        {0, 500.0, 0.0, true, G::Taxi, F::Preflight, E::Taxi},
        {1, 350.0, 0.0, true, G::Parked, F::Preflight, E::Parked},
        {3, 500.0, 0.0, true, G::Parked, F::Preflight, E::Parked},
        {2, 0.0, 100.0, true, G::Climb, F::Climb, E::Airborne},
        {4, 0.0, 100.0, false, G::Cruise, F::Cruise, E::Airborne},
        {5, 0.0, 100.0, false, G::Descent, F::Descent, E::Airborne},
        {6, 0.0, 100.0, false, G::Approach, F::Approach, E::Airborne},
    };
    const int kind = m_sim->Get(RepositionKind);
    for (const Kind& k : kKinds) {
        if (k.kind != kind)
            continue;
        if (k.setGround)
            m_state.groundTime = k.ground;
        m_state.airborneTime = k.airborne;
        m_sim->Set(GeneralPhase, ToUnderlying(k.general));
        m_sim->Set(FmgsPhase, ToUnderlying(k.fmgs));
        m_sim->Set(EcamFlightPhase, ToUnderlying(k.ecam));
        return;
    }
}

void CPhaseOfFlight::ReadInputs()
{
    const SimBlock& sim = *m_sim;
    PhaseState& s = m_state;
    s.enginesOn = m_oneEngineOn;
    s.parkingBrake = sim.Get(ParkingBrake) != 0;
    // Both levers must be above 80. The settings of CTakeOffPilot fall on either side of this:
    // 91.9 and 99.9 count as take-off thrust, its climb setting of 79.9 does not.
    m_takeOffThrust = sim.Get(ThrustLeverAngles[0]) > 80.0 && sim.Get(ThrustLeverAngles[1]) > 80.0;
    s.speed = sim.Get(TrueAirspeed);
    // There is no lower speed limit, so standing still with an engine on and the brake released is
    // taxiing too. At 50 kt or more the flag drops.
    s.taxiing = s.onGround && s.enginesOn && !s.parkingBrake && s.speed < k50Knots;
    s.takeOff = s.onGround && s.enginesOn && m_takeOffThrust;
    // A pair counts only when both of its positions are above 1.0; one alone leaves the flag
    // false.
    s.pairA = sim.Get(FlightControlPositions[0]) > 1.0 && sim.Get(FlightControlPositions[1]) > 1.0;
    s.pairB = sim.Get(FlightControlPositions[2]) > 1.0 && sim.Get(FlightControlPositions[3]) > 1.0;
    s.gearNotAllDown =
        !(sim.Get(GearLeg1DownState) != 0 && sim.Get(GearLeg2DownState) != 0 && sim.Get(GearLeg3DownState) != 0);
    s.height = sim.Get(HeightAboveTerrain);
    // Above 20 m the aircraft is flying whatever the engines and brake say, so a glide with both
    // engines out keeps the flag. Lower down, off the ground, it takes an engine on and the brake
    // released.
    s.flying = (!s.onGround && s.enginesOn && !s.parkingBrake) || (!s.onGround && s.height > 20.0);
    s.altitude = sim.Get(Altitude);
    s.verticalSpeed = sim.Get(VerticalVelocity);
    s.level = s.flying && s.verticalSpeed > -1.0 && s.verticalSpeed < 1.0;
    const int type = sim.Get(AircraftType);
    // The type selects which of two bus tables holds the first bus record. Types outside 7 to 13
    // read as unpowered, which sends the ECAM phase from Parked to AtGate.
    if (type >= 7 && type <= 9)
        m_electricalPower = sim.Record(ElectricalBuses10[0]).powered != 0;
    else if (type >= 10 && type <= 13)
        m_electricalPower = sim.Record(ElectricalBuses12[0]).powered != 0;
    else
        m_electricalPower = false;
}

// The tests run from top to bottom and the last one that holds wins, so their order is their
// priority. When none holds, the phase read from the block is kept.
void CPhaseOfFlight::DetermineGeneralPhase()
{
    PhaseState& s = m_state;
    GeneralPof phase = FromUnderlying<GeneralPof>(m_sim->Get(GeneralPhase));
    if (s.onGround && !s.enginesOn && s.parkingBrake)
        phase = GeneralPof::Parked;
    if (s.taxiing && !s.takeOff)
        phase = GeneralPof::Taxi;
    if (s.takeOff)
        phase = GeneralPof::TakeOff;
    if (s.flying && s.pairA && s.altitude < 2000.0 && s.initClimbLatch)
        phase = GeneralPof::InitClimb;
    if (s.flying && s.pairA && s.altitude < 5000.0)
        phase = GeneralPof::Climb;
    if (s.level && s.altitude > 5000.0)
        phase = GeneralPof::Cruise;
    // Level flight ends at -1.0 and a descent needs less than -2.0, so a slow sink between the two
    // keeps the phase. The latch must come from a pass that ended in Cruise: after a reposition to
    // Cruise, one pass sets it and the next can enter Descent.
    if (s.flying && s.verticalSpeed < -2.0 && !s.pairA && !s.pairB && s.descentLatch)
        phase = GeneralPof::Descent;
    if (s.flying && s.pairA && s.approachLatch)
        phase = GeneralPof::Approach;
    if (s.flying && s.pairA && s.pairB && s.height < 500.0 && s.gearNotAllDown)
        phase = GeneralPof::Landing;
    if (s.onGround && s.enginesOn && s.speed > 10.0 && s.rollOutLatch)
        phase = GeneralPof::RollOut;
    m_sim->Set(GeneralPhase, ToUnderlying(phase));

    // Each latch lives for one pass. All are cleared and at most one is set from the phase just
    // chosen, which allows a given follow-on phase in the next pass only.
    s.initClimbLatch = s.descentLatch = s.approachLatch = s.rollOutLatch = false;
    switch (phase) {
    case GeneralPof::TakeOff: s.initClimbLatch = s.height < 300.0; break;
    case GeneralPof::Cruise: s.descentLatch = true; break;
    case GeneralPof::Descent: s.approachLatch = true; break;
    case GeneralPof::Landing: s.rollOutLatch = true; break;
    default: break;
    }
}

void CPhaseOfFlight::DeterminePhaseOfFlightForFmgs(GeneralPof g)
{
    using G = GeneralPof;
    using F = FmgsPof;
    SimBlock& sim = *m_sim;
    const bool loading = sim.Get(ScenarioLoadingByte) != 0;
    // Keeps the stored phase apart from one forced below. A pass that forces the approach runs the
    // Approach case at once, but its new-cruise-altitude test needs before to be Approach and so
    // waits a pass.
    const F before = FromUnderlying<F>(sim.Get(FmgsPhase));
    F phase = before;
    if (phase != F::Approach && sim.Get(FmForceApproach) != 0)
        phase = F::Approach;
    switch (phase) {
    // Picks the FMGS phase that fits the general one. TakeOff and RollOut have no entry here, so
    // the phase stays undetermined until the general phase moves on.
    case F::Undetermined:
        if (g == G::Parked || g == G::Taxi)
            phase = F::Done;
        else if (g == G::InitClimb || g == G::Climb)
            phase = F::Climb;
        else if (g == G::Cruise)
            phase = F::Cruise;
        else if (g == G::Descent)
            phase = F::Descent;
        else if (g == G::Approach || g == G::Landing)
            phase = F::Approach;
        break;
    case F::Preflight:
        if (g == G::TakeOff)
            phase = F::TakeOff;
        else if (g == G::Climb)
            phase = F::Climb;
        break;
    case F::TakeOff:
        // Any active pitch mode other than 9 ends the take-off phase. The Taxi test below comes
        // second and wins, so a rejected take-off, slowed below 50 kt with the levers back,
        // returns to Preflight even if the pitch mode has changed.
        if (sim.Get(ActivePitchMode) != 9) {
            Log("<POF>CPhaseOfFlight::DeterminePhaseOfFlightForFmgs New Pitch mode");
            phase = F::Climb;
        }
        if (g == G::Taxi) {
            Log("<POF>CPhaseOfFlight::DeterminePhaseOfFlightForFmgs RTO, back to Taxi");
            phase = F::Preflight;
        }
        break;
    case F::Climb:
        if ((sim.Get(FmAtCruiseLevel) != 0 || sim.Get(AltCruiseShown) != 0) && !loading) {
            Log("<POF>CPhaseOfFlight::DeterminePhaseOfFlightForFmgs At Crz FLVL");
            phase = F::Cruise;
        }
        // FmgsSpecialCases writes its decision to the block, not to phase. The phase is therefore
        // stored before the call and read back after it; without the read-back the final Set at
        // the end would undo the special case.
        sim.Set(FmgsPhase, ToUnderlying(phase));
        FmgsSpecialCases(g);
        phase = FromUnderlying<F>(sim.Get(FmgsPhase));
        break;
    case F::Cruise: {
        // Started down at the FCU with no T/D left to pass (one behind the
        // aircraft, as after a diversion close to the new airport): the
        // descent once the flight management asks for it (within 200 NM of
        // the destination, the FCU altitude below the cruise level) and the
        // aircraft is 500 ft below its cruise level.
        constexpr double k500Feet = 152.4; // m
        // With a cruise level of 10668 m (35000 ft) this holds below 10515.6 m, provided the
        // descent is requested. A cruise altitude of 0 or less rules this way out.
        const bool leftCruiseLevel = sim.Get(FmsDescentRequest) != 0 && sim.Get(FmsCruiseAltitude) > 0 &&
                                     sim.Get(Altitude) < FmsCruiseAltitudeMetres(sim) - k500Feet;
        if (!loading && (sim.Get(DecelerateRequest) != 0 || sim.Get(FmTopOfDescentPassed) != 0 || leftCruiseLevel)) {
            Log("<POF>CPhaseOfFlight::DeterminePhaseOfFlightForFmgs At TOD ");
            phase = F::Descent;
        }
        sim.Set(FmgsPhase, ToUnderlying(phase));
        FmgsSpecialCases(g);
        phase = FromUnderlying<F>(sim.Get(FmgsPhase));
        break;
    }
    case F::Descent:
        if ((g == G::Approach || g == G::Landing || sim.Get(FmApproachSequenced) != 0) && !loading) {
            Log("<POF>CPhaseOfFlight::DeterminePhaseOfFlightForFmgs At Approach");
            phase = F::Approach;
        }
        sim.Set(FmgsPhase, ToUnderlying(phase));
        FmgsSpecialCases(g);
        phase = FromUnderlying<F>(sim.Get(FmgsPhase));
        break;
    case F::Approach:
        // One lever in detent 5 is enough for a go-around. The tests below come later and win:
        // more than 30 s on the ground gives Done, and a new cruise altitude gives Climb over
        // either. A touch-and-go of less than 30 s does not end the flight.
        if ((sim.Get(ThrustLeverDetent1) == 5 || sim.Get(ThrustLeverDetent2) == 5) && !loading) {
            Log("<POF>CPhaseOfFlight::DeterminePhaseOfFlightForFmgs TOGA pressed ");
            phase = F::GoAround;
        }
        if (m_state.ground30)
            phase = F::Done;
        if (before == F::Approach && sim.Get(FmNewCruiseAltitudeInApproach) != 0 && !loading) {
            Log("<POF>CPhaseOfFlight::DeterminePhaseOfFlightForFmgs New Crz Alt in Approach ");
            phase = F::Climb;
        }
        break;
    case F::GoAround:
        if (before == F::GoAround && sim.Get(FmNewDestinationInGoAround) != 0 && !loading) {
            Log("<POF>CPhaseOfFlight::DeterminePhaseOfFlightForFmgs New destination in GA");
            phase = F::Climb;
        }
        sim.Set(FmgsPhase, ToUnderlying(phase));
        FmgsSpecialCases(g);
        phase = FromUnderlying<F>(sim.Get(FmgsPhase));
        break;
    case F::Done:
        // Two separate ways lead back to Preflight: a request after more than 30 s on the ground,
        // or both hold values at 0, which needs no time on the ground.
        if (m_state.ground30 && sim.Get(FmDoneToPreflight) != 0)
            phase = F::Preflight;
        if (sim.Get(FmPhaseDoneHold[0]) == 0 && sim.Get(FmPhaseDoneHold[1]) == 0)
            phase = F::Preflight;
        break;
    default: Log("<POF>CPhaseOfFlight::DeterminePhaseOfFlightForFmgs FMGS POV is defaulted"); break;
    }
    sim.Set(FmgsPhase, ToUnderlying(phase));
    // Logs a change once; without the comparison the same phase would be logged on every pass.
    if (ToUnderlying(phase) != m_lastLoggedFmgs) {
        LogFmgsPhase("<POF>CPhaseOfFlight::DeterminePhaseOfFlightForFmgs FMGS POV Isnow %s", phase);
        m_lastLoggedFmgs = ToUnderlying(phase);
    }
}

// Gets an in-flight phase back to the ground when the aircraft was put there without flying the
// approach. The 30 s limit keeps a brief ground contact from ending the flight. Climb, Cruise,
// Descent and GoAround call it; the result goes into the block, where they read it back.
void CPhaseOfFlight::FmgsSpecialCases(GeneralPof g)
{
    if (!m_state.ground30)
        return;
    if (g == GeneralPof::Parked) {
        Log("<POF>FmgsSpecialCases Aircraft reset back to Parked, POF = FMS_POF_DONE");
        m_sim->Set(FmgsPhase, ToUnderlying(FmgsPof::Done));
    } else if (g == GeneralPof::Taxi) {
        Log("<POF>FmgsSpecialCases Aircraft reset back to ground, POF = FMS_POF_PREFLIGHT");
        m_sim->Set(FmgsPhase, ToUnderlying(FmgsPof::Preflight));
    }
}

// Within a case the later test wins when both hold, and a pass moves at most one phase on.
// Reaching a distant phase therefore takes several passes.
void CPhaseOfFlight::DeterminePhaseOfFlightForEcam()
{
    PhaseState& s = m_state;
    using E = EcamPof;
    E phase = FromUnderlying<E>(m_sim->Get(EcamFlightPhase));
    switch (phase) {
    case E::Parked:
        m_above1500 = false;
        if (!m_electricalPower) {
            // AtGate returns to Parked only above 400 s and with power, so starting from 390 s the
            // way back opens a little over 10 s later on the ground.
            s.groundTime = 390.0;
            phase = E::AtGate;
        }
        if (s.enginesOn)
            phase = E::Taxi;
        break;
    case E::Taxi:
        // Flying counts as well as take-off thrust, so an aircraft already in the air with its
        // engines on does not stay in Taxi.
        if (s.takeOff || s.flying)
            phase = E::TakeOff;
        if (!s.enginesOn)
            phase = E::Parked;
        break;
    case E::TakeOff:
        if (s.speed > k80Knots)
            phase = E::Above80Knots;
        if (!s.takeOff && s.onGround)
            phase = E::Taxi;
        break;
    case E::Above80Knots:
        if (!s.onGround)
            phase = E::LiftOff;
        // Entered above 80 kt but left for Taxi only below 60 kt and without take-off thrust, so a
        // speed wavering around 80 kt does not switch the phase back and forth.
        if (s.onGround && s.speed < k60Knots && !m_takeOffThrust)
            phase = E::Taxi;
        break;
    case E::LiftOff:
        if (s.airborneTime > 120.0 || s.height > k1500Feet)
            phase = E::Airborne;
        break;
    case E::Airborne:
        if (s.height > k1500Feet)
            m_above1500 = true;
        // Needs 1500 ft to have been passed first. A slow climber that became Airborne through the
        // 120 s timer at 700 ft is below 800 ft too, and would otherwise be taken for landing.
        if (s.height < k800Feet && m_above1500)
            phase = E::Landing;
        break;
    case E::Landing:
        // Leaving Landing takes 1500 ft although it was entered at 800 ft; the gap keeps uneven
        // terrain from toggling the phase.
        if (s.height > k1500Feet)
            phase = E::Airborne;
        if (s.onGround)
            phase = E::Touchdown;
        break;
    case E::Touchdown:
        if (s.height > k1500Feet)
            phase = E::Airborne;
        if (s.speed < k80Knots)
            phase = E::FlightEnd;
        break;
    case E::FlightEnd:
        m_above1500 = false;
        if (!s.enginesOn)
            phase = E::ShutDown;
        if (s.height > k1500Feet)
            phase = E::Airborne;
        break;
    case E::ShutDown:
        // groundTime runs from the touchdown, not from engine shutdown. After 420 s of rollout and
        // taxi the limit is already passed: the next pass gives AtGate, and with power the one
        // after gives Parked, since 420 is above 400 too.
        if (s.groundTime > 360.0)
            phase = E::AtGate;
        break;
    case E::AtGate:
        if (s.groundTime > 400.0 && m_electricalPower)
            phase = E::Parked;
        break;
    default: phase = E::Parked; break;
    }
    m_sim->Set(EcamFlightPhase, ToUnderlying(phase));
}

void CPhaseOfFlight::WriteDataPage()
{
    SimBlock& sim = *m_sim;
    if (sim.Get(DataScreenPage) != kDataPage)
        return;
    auto line = [&sim](uint32_t n, const char* format, auto... args) {
        // The buffer has the size of one screen line in the block, and FormatText is given that
        // size as its limit.
        char text[DebugScreenLines.elementSize];
        FormatText(text, sizeof text, format, args...);
        sim.SetText(DebugScreenLines[n], text);
    };
    sim.SetText(DebugScreenLines[0], "   PHASE OF FLIGHT ");
    // Read as signed so that stepping below page 0 shows: 65535 becomes -1 and wraps to 1, while 2
    // wraps to 0. The corrected number is stored back for the next step.
    int sub = static_cast<int16_t>(sim.Get(DataScreenSubPage));
    if (sub < 0)
        sub = 1;
    else if (sub > 1)
        sub = 0;
    sim.Set(DataScreenSubPage, static_cast<uint16_t>(sub));
    const int ecam = sim.Get(EcamFlightPhase);
    if (sub == 0) {
        const PhaseState& s = m_state;
        line(1, "General ...%s", GeneralName(sim.Get(GeneralPhase)));
        line(2, "FMGS ...%s", FmgsName(sim.Get(FmgsPhase)));
        line(3, "ECAM ...%s", EcamName(ecam));
        line(5, "On Ground... %c", Flag(s.onGround));
        line(6, "Engines On... %c", Flag(s.enginesOn));
        line(7, "P Brake On... %c", Flag(s.parkingBrake));
        line(8, "Take Off ... %c", Flag(s.takeOff));
        line(9, "Taxi ... %c", Flag(s.taxiing));
        line(10, "Flying ... %c", Flag(s.flying));
        return;
    }
    // Entry i stands for ECAM phase i + 1, so the order must follow the phase numbers; the X below
    // marks the current one.
    static const char* const kLines[] = {
        "ECAM P1 ELEX PWR...%c", "ECAM P2 1ST ENG ON...%c", "ECAM P3 TO PWR...%c",  "ECAM P4 >80 KTS...%c",
        "ECAM P5 LIFT OFF...%c", "ECAM P6 >1500 FT....%c",  "ECAM P7 <800 FT...%c", "ECAM P8 TOUCH DN...%c",
        "ECAM P9 <80KTS...%c",   "ECAM P10 ENG OFF...%c",   "ECAM P11 PARK+5...%c",
    };
    line(0, "ECAM ...%s", EcamName(ecam));
    for (int i = 0; i < 11; ++i)
        line(static_cast<uint32_t>(i + 1), kLines[i], ecam == i + 1 ? 'X' : ' ');
}

// ---------------------------------------------------------------------------

CTakeOffPilot::CTakeOffPilot() = default;

void CTakeOffPilot::Initialise()
{
    m_maxPitchRate = 3.0;
    m_rollRate = 0.03;
    m_steeringGain1 = -0.3;
    m_steeringGain2 = -0.1;
    m_rollBand = 3.0;
    m_rotationPitch = 15.0;
    m_fallbackPitch = 10.0;
    m_rotationHeight = 10.0;
}

bool CTakeOffPilot::AutopilotEngaged() const
{
    return m_sim->Get(AutopilotEngaged1) != 0 || m_sim->Get(AutopilotEngaged2) != 0;
}

void CTakeOffPilot::SetThrustLevers(double value)
{
    // Writes only when the demand moves by more than 2, so a steady demand leaves the levers free
    // for others to move. Going from 99.9 to 79.9 writes once; the next call with 79.9 writes
    // nothing.
    if (m_sim && std::fabs(value - m_lastThrust) > 2.0) {
        m_sim->Set(ThrustLeverAngles[0], value);
        m_sim->Set(ThrustLeverAngles[1], value);
    }
    m_lastThrust = value;
}

void CTakeOffPilot::LetGo(SimBlock* sim)
{
    m_sim = sim;
    m_mode = 0;
    m_armed = false;
    m_timer = 0.0;
    m_pitchCommand = m_rollCommand = m_thrust = m_lastThrust = 0.0;
    if (m_sim)
        ClearOutputs();
}

// The block keeps the last commands written to it, so they must be zeroed when the pilot stops, or
// the last stick and steering would stay applied.
void CTakeOffPilot::ClearOutputs()
{
    for (uint32_t i = 0; i < 3; ++i) {
        m_sim->Set(PilotModelCommands[i], 0.0);
        m_sim->Set(PilotModelInputs[i], 0.0);
    }
}

double CTakeOffPilot::PitchTarget(bool withRotation) const
{
    // The rotation goes to the take-off attitude and the climb-out never goes
    // steeper, whatever the bars ask for: steeper, the speed bleeds away
    // faster than the bars catch it, and beyond 25 degrees the bars are gone.
    // Bars that are not shown guide nobody: the pilot flies a fixed attitude.
    const FdBarRecord& bars = m_sim->Record(FdBars[0]);
    const double fd = bars.pitch;
    double target;
    // The bar is a deviation, so the present pitch is added to get an attitude: a bar of 8 with
    // the nose at 12 gives 20, which the limit below cuts to 15. A bar of 90 or more counts as not
    // shown.
    if (withRotation && m_sim->Get(HeightAboveTerrain) < m_rotationHeight)
        target = m_rotationPitch;
    else if (fd >= 90.0 || bars.shown == 0)
        target = withRotation ? m_fallbackPitch : 10.0;
    else
        target = fd + m_sim->Get(PitchValue);
    return std::min(target, m_rotationPitch);
}

// Runs one pass of the take-off: mode 2 starts it, 3 waits, 4 sets thrust, 5 rolls, 6 rotates and
// 7 climbs out. Mode 0 is idle, and Step itself never enters mode 2. An unknown mode falls back to
// 0.
void CTakeOffPilot::Step(SimBlock* sim, double dt)
{
    m_sim = sim;
    if (!m_sim)
        return;
    const int modeBefore = m_mode;
    const double pitch = m_sim->Get(PitchValue);
    // The first pass has no earlier pitch and a dt of 0 cannot be divided by, so both give a rate
    // of 0 rather than a false jump for PitchHold.
    m_pitchRateNow = m_lastPitchValid && dt > 0.0 ? (pitch - m_lastPitch) / dt : 0.0;
    m_lastPitch = pitch;
    m_lastPitchValid = true;
    switch (m_mode) {
    case 0:
        m_timer = 0.0;
        m_pitchCommand = m_rollCommand = m_thrust = 0.0;
        // m_armed outlives the climb-out. When an autopilot later brings the aircraft below 10 m,
        // the levers are closed once and the arming ends.
        if (m_armed && m_sim->Get(HeightAboveTerrain) < 10.0 && AutopilotEngaged()) {
            SetThrustLevers(0.0);
            m_mode = 0;
            m_armed = false;
        }
        break;
    case 2:
        m_mode = 3;
        m_armed = false;
        break;
    case 3:
        m_timer += dt;
        // Waits for more than 3 s and the normal running state; if that has not come after 20 s,
        // the take-off is given up.
        if (m_timer > 20.0)
            m_mode = 0;
        else if (m_sim->Get(RunningState) == RS_NORMAL && m_timer > 3.0)
            m_mode = 4;
        break;
    case 4:
        m_thrust = m_sim->Get(FlexThrustMode) != 0 && m_sim->Get(ThrustLimitWritten) != 0 ? 91.9 : 99.9;
        // Written directly, because SetThrustLevers would skip the write if m_lastThrust still
        // held the same value from an earlier take-off.
        m_sim->Set(ThrustLeverAngles[0], m_thrust);
        m_sim->Set(ThrustLeverAngles[1], m_thrust);
        m_lastThrust = m_thrust;
        m_mode = 5;
        break;
    case 5: {
        // Limited to 65 to 200 m/s, so a speed still at 0 does not start the rotation at a
        // standstill: it then comes above 65 m/s.
        const double rotation = LimitValue(65.0, m_sim->Get(FmSpeeds[0]), 200.0);
        if (m_sim->Get(TrueAirspeed) > rotation)
            m_mode = 6;
        GroundSteering(true);
        break;
    }
    case 6:
        if (m_sim->Get(TrueAirspeed) > m_sim->Get(FmSpeeds[1])) {
            PitchHold(PitchTarget(true), dt);
            // While the yaw mode is active the wings are held level; the roll bar is followed only
            // once it ends.
            const bool yawValid = m_sim->Record(FdBars[0]).yawModeActive != 0;
            RollHold(yawValid ? 0.0 : m_sim->Record(FdBars[0]).roll);
            GroundSteering(false);
        } else {
            GroundSteering(true);
        }
        if (m_sim->Get(HeightAboveTerrain) > 100.0)
            m_mode = 7;
        m_armed = true;
        break;
    case 7:
        PitchHold(PitchTarget(false), dt);
        RollHold(m_sim->Record(FdBars[0]).roll);
        if (m_sim->Get(FmsAboveThrustReduction) != 0)
            m_thrust = 79.9;
        SetThrustLevers(m_thrust);
        m_armed = true;
        break;
    default: m_mode = 0; break;
    }
    // Comes after the mode's work so that it overrules what this pass wrote. Outputs are cleared
    // only if the pilot was flying at the start of the pass, so an idle pilot does not overwrite
    // another source's commands. m_armed is left set for mode 0.
    if (AutopilotEngaged() || m_sim->Get(StateChangeFlag) != 0) {
        if (modeBefore != 0)
            ClearOutputs();
        m_mode = 0;
    }
}

// A pilot's hand on the stick: the nose moves towards the target attitude
// at a rate that shrinks as the target nears and never exceeds the pilot's
// rate, and the stick is found by feeling the rate it gives. On the runway
// the stick moves the elevator and in the air it asks for a pitch rate; the
// same hand flies both without the attitude overshooting the target.
void CTakeOffPilot::PitchHold(double target, double dt)
{
    constexpr double kAttitudeGain = 0.5; // deg/s of rate per deg of attitude error
    constexpr double kRateGain = 1.0;     // stick per deg/s of rate error
    constexpr double kRateIntegral = 4.0; // stick per deg of rate error per second
    const double pitch = m_sim->Get(PitchValue);
    // With target 15 and pitch 5 the wish is 10 x 0.5 = 5 deg/s, limited to 3. At a present rate
    // of 1 the error is 2; with dt 0.05 the integral grows by 4 x 2 x 0.05 = 0.4 and the stick is
    // that sum plus 2.
    const double wanted = LimitValue(-m_maxPitchRate, (target - pitch) * kAttitudeGain, m_maxPitchRate);
    const double error = wanted - m_pitchRateNow;
    // The stored sum has the same limits as the stick, so it cannot wind up beyond full travel and
    // delay the reversal.
    m_pitchCommand = LimitValue(-15.0, m_pitchCommand + kRateIntegral * error * dt, 25.0);
    const double stick = LimitValue(-15.0, m_pitchCommand + kRateGain * error, 25.0);
    m_sim->Set(PilotModelCommands[0], AutopilotEngaged() ? 0.0 : stick);
}

void CTakeOffPilot::RollHold(double target)
{
    // A roll target beyond 70 either way is taken as no guidance and means wings level; smaller
    // ones are limited to 45.
    target = std::fabs(target) > 70.0 ? 0.0 : LimitValue(-45.0, target, 45.0);
    const double roll = m_sim->Get(RollValue);
    // The command grows by a fixed amount per call, not per second, so its speed depends on the
    // step rate. For a target of 25 and a band of 3 it builds by 0.03 a call until the roll
    // reaches 22, then drops to 0.
    if (roll < target - m_rollBand)
        m_rollCommand += m_rollRate;
    else if (roll > target + m_rollBand)
        m_rollCommand -= m_rollRate;
    else
        m_rollCommand = 0.0;
    m_rollCommand = LimitValue(-30.0, m_rollCommand, 30.0);
    m_sim->Set(PilotModelCommands[1], AutopilotEngaged() ? 0.0 : m_rollCommand);
}

void CTakeOffPilot::GroundSteering(bool on)
{
    double deviation = 0.0;
    bool valid = false;
    // The first flight director is used when shown, otherwise the second. With neither shown, or
    // without an active yaw mode, valid is false and the steering is centred below.
    if (m_sim->Record(FdBars[0]).shown != 0) {
        deviation = m_sim->Record(FdBars[0]).yaw;
        valid = m_sim->Record(FdBars[0]).yawModeActive != 0;
    } else if (m_sim->Record(FdBars[1]).shown != 0) {
        deviation = m_sim->Record(FdBars[1]).yaw;
        valid = m_sim->Record(FdBars[1]).yawModeActive != 0;
    }
    deviation = LimitValue(-20.0, deviation, 20.0);
    if (on && m_sim->Get(HeightAboveTerrain) <= 10.0 && !AutopilotEngaged() && valid) {
        // Steering fades with speed: full up to a ground speed of 40, half at 80 and none from
        // 120. At 80 a deviation of 10 gives a command of 0.5 x -0.3 x 10 = -1.5 and an input of
        // -0.5.
        const double factor = LimitValue(0.0, (80.0 - m_sim->Get(GroundSpeed)) / 80.0 + 0.5, 1.0);
        m_sim->Set(PilotModelCommands[2], factor * m_steeringGain1 * deviation);
        m_sim->Set(PilotModelInputs[2], deviation * factor * m_steeringGain2);
    } else {
        m_sim->Set(PilotModelCommands[2], 0.0);
        m_sim->Set(PilotModelInputs[2], 0.0);
    }
}
