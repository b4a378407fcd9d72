/*
 * Runs the take-off as a state machine that Step advances. Start merely asks for it; the next Step
 * lines the aircraft up or refuses, the roll then brings gear and flaps up, and an engaged
 * autopilot moves on to the released state. Levers, brakes and ground flags are written to the
 * attached block, and the view is told of brakes, gear and refusals. The lever setters also serve
 * callers outside the state machine, so they check for the block themselves.
 */
#include "simulation/TakeOffAutomation.h"

#include <cmath>

#include "autoflight/Ats.h"
#include "engines/A320Engines.h"
#include "environment/EnvironmentContainer.h"
#include "flightmodel/A320AeroModel.h"
#include "foundation/SimFields.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FlightControlFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/SimulationFields.h"
#include "simdata/SystemFields.h"
#include "simulation/A320AircraftModel.h"
#include "simulation/SimExecutive.h"
#include "simulation/SimManager.h"

namespace {
// True airspeeds above which the flaps come up to 1 and to 0 in the climb-out, m/s.
constexpr double k190Knots = 97.74467034323811;
constexpr double k210Knots = 108.0335830109474;
} // namespace

TakeOffAutomation::TakeOffAutomation(SimExecutiveView* view, A320AircraftModel& aircraft,
                                     EnvironmentContainer& environment)
    : m_view(view), m_aircraft(aircraft), m_environment(environment)
{}

void TakeOffAutomation::Start()
{
    // Nothing in the class clears this flag, so the schedule's row stays active after the take-off
    // is over.
    m_active = true;
    m_state = kStarting;
}

void TakeOffAutomation::Step(double dt)
{
    if (!m_sim)
        return;
    switch (m_state) {
    case kStarting: LineUp(); break;
    case kRolling: MonitorTakeOffRoll(); break;
    case kReleased:
    case 5:
    case 6:
    case 7:
    case 8: AfterTakeOff(); break;
    default: HoldOnGround(); break;
    }
    // The pilot steps after the state's work, so it already flies in the step that lined the
    // aircraft up.
    m_pilot.Step(m_sim, dt);
    // Looked at in every state, not just in the climb-out: an autopilot engaged while holding on
    // the ground also leads to the released state.
    if (m_sim->Get(AutopilotEngaged1) != 0 || m_sim->Get(AutopilotEngaged2) != 0) {
        m_pilot.SetMode(0);
        m_state = kReleased;
    }
}

void TakeOffAutomation::SetUp()
{
    m_state = kHoldingOnGround;
    m_environment.ResetWeatherFactor();
}

void TakeOffAutomation::HoldOnGround()
{
    SimBlock& sim = *m_sim;
    // The left flag alone decides. While it is set nothing below is written, so switches changed
    // later are not put back at each step.
    if (sim.Get(OnGroundLeft) != 0)
        return;
    sim.Set(StaticAirTemperature, 288.13);
    sim.Set(OnGroundLeft, uint8_t{1});
    sim.Set(OnGroundRight, uint8_t{1});
    sim.Set(OnGroundNose, uint8_t{1});
    sim.Set(ElectricalBus9Value, 28.0);
    sim.Set(SeaLevelPressure, 101325.0);
    sim.Set(SeaLevelTemperature, 286.15);
    for (uint32_t i = 0; i < 3; ++i) {
        sim.Set(AdrPushButtonA320[i], uint8_t{1});
        sim.Set(GroundHoldSwitchesA[i], uint8_t{1});
        sim.Set(GroundHoldSelectors[i], int32_t{0});
    }
    for (uint32_t i = 0; i < 7; ++i)
        sim.Set(FltCtlPushButtons[i], uint8_t{1});
    for (uint32_t i = 0; i < 8; ++i)
        sim.Set(GroundHoldSwitchesC[i], uint8_t{i < 6});
    for (uint32_t i : {0u, 1u, 5u, 6u}) {
        sim.Set(StartSwitchBytes[i], uint8_t{1});
        sim.Set(GroundHoldSwitchesD[i], uint8_t{1});
    }
    m_pilot.SetThrustLevers(0.0);
    SetWheelBrakes(true);
    SetGearLever(false);
    m_brakeHoldTimer = 0.0;
    m_environment.ResetWeatherFactor();
}

void TakeOffAutomation::LineUp()
{
    SimBlock& sim = *m_sim;
    // The plan's first point is a runway only once one is chosen on
    // DEPARTURES; before, it is the airport's reference point, which lies
    // between the runways and on none of their courses.
    double point[3] = {};
    if (!m_aircraft.HasDepartureRunway() || !m_aircraft.GetFlightPlanPoint(point, 0)) {
        Refuse("MCDU Departure runway not known\nPlease enter departure information\non the MCDU Departure Page");
        return;
    }
    if (sim.Get(FmV2) < 10.0) {
        Refuse("V2 speed not known\nPlease enter V speeds information\non the MCDU Take off performance Page");
        return;
    }
    if (A320AeroModel* aero = m_aircraft.GetAeroModel())
        aero->SetExtraDrag(false);
    // The flaps PERF TAKE OFF asks for; without an entry, by the weight.
    const int flaps = m_aircraft.GetTakeOffFlapLever();
    // A negative lever means no entry: a weight of 60000 then gives 2, and 55000 or less gives 1.
    SetFlapLever(flaps >= 0 ? flaps : (sim.Get(GrossWeight) > 55000.0 ? 2 : 1));
    double altitude = sim.Get(Altitude);
    const double runway = sim.Get(TerrainElevation) + 4.0;
    // Terrain at 100 gives a runway height of 104: an altitude of 110 is within 10 of it and
    // stays, 120 is replaced by 104.
    if (std::abs(altitude - runway) > 10.0)
        altitude = runway;
    if (m_simManager) {
        RepositionRecord r;
        r.latitude = point[0];
        r.longitude = point[1];
        r.heading = point[2];
        r.altitude = altitude;
        r.fuel = sim.Get(FuelOnBoard);
        m_simManager->RepositionOnGround(r);
    }
    // Brakes, state and pilot mode are set after the placing, so they hold whatever the placing
    // did to them.
    SetWheelBrakes(false);
    m_state = kRolling;
    LogBanner();
    m_pilot.SetMode(2);
}

void TakeOffAutomation::Refuse(const char* why)
{
    // Back to holding, so that the refusal is shown once and not at each step; it takes another
    // Start to try again.
    m_state = kHoldingOnGround;
    if (m_view)
        m_view->TakeOffRefused(why);
}

void TakeOffAutomation::MonitorTakeOffRoll()
{
    SimBlock& sim = *m_sim;
    // Written again at each step above this height, so a lever put down by hand during the
    // climb-out does not stay down.
    if (sim.Get(HeightAboveTerrain) > 25.0)
        SetGearLever(true);
    if (sim.Get(FlapLever[0]) != 0)
        return;
    const double speed = sim.Get(TrueAirspeed);
    // The higher speed is tested first: 110 m/s goes straight to 0, 100 m/s to 1, and 90 m/s
    // leaves the take-off setting.
    if (speed > k210Knots)
        SetFlapLever(0);
    else if (speed > k190Knots)
        SetFlapLever(1);
}

void TakeOffAutomation::AfterTakeOff()
{
    m_pilot.Arm();
    if (m_sim->Get(OnGroundLeft) != 0) {
        // Each call adds 0.01 whatever the step's length, so the brakes come on after some 500
        // successive steps on the ground; one step in the air starts the count again.
        m_brakeHoldTimer += 0.01;
        if (m_brakeHoldTimer > 5.0)
            SetWheelBrakes(true);
    } else {
        m_brakeHoldTimer = 0.0;
    }
}

void TakeOffAutomation::ReleaseGroundHold()
{
    // The state has to leave holding along with the flags: HoldOnGround would set a cleared left
    // flag again at the next step.
    m_state = kReleased;
    m_pilot.SetMode(0);
    if (m_sim) {
        m_sim->Set(OnGroundNose, uint8_t{0});
        m_sim->Set(OnGroundLeft, uint8_t{0});
        m_sim->Set(OnGroundRight, uint8_t{0});
    }
}

void TakeOffAutomation::StandAtRest()
{
    m_state = kHoldingOnGround;
    m_brakeHoldTimer = 0.0;
    m_pilot.LetGo(m_sim);
    // Idle thrust at once: spooling down from take-off thrust would push the
    // aircraft past the brakes for seconds after it was put at rest.
    if (A320Engines* engines = m_aircraft.GetEngines())
        engines->SettleAtIdle();
    if (m_sim) {
        m_sim->Set(ThrustLeverAngles[0], 0.0);
        m_sim->Set(ThrustLeverAngles[1], 0.0);
        // The brake unit answers the parking brake; the brake values alone
        // it overwrites at its next step.
        m_sim->Set(ParkingBrake, uint8_t{1});
    }
    // Read before the autothrust's next step, the take-off detents of the
    // levers would engage the autopilot's take-off mode again on the ground.
    if (CAts* ats = m_aircraft.GetAts())
        ats->PublishLeverDetents();
    // Switching the wheel brakes on does not touch the parking brake, hence its own write above.
    SetWheelBrakes(true);
    SetGearLever(false);
    SetFlapLever(0);
}

void TakeOffAutomation::SetWheelBrakes(bool on)
{
    if (m_sim) {
        for (uint32_t i = 0; i < 3; ++i)
            m_sim->Set(BrakeValues[i], on ? 1.0 : 0.0);
        // Brakes off lets the aircraft roll: the parking brake goes too.
        if (!on)
            m_sim->Set(ParkingBrake, uint8_t{0});
    }
    if (m_view)
        m_view->ShowWheelBrakes(on);
}

void TakeOffAutomation::SetFlapLever(int position)
{
    if (!m_sim)
        return;
    // One flag of the five is set: 2 gives 0, 0, 1, 0, 0, and a position outside 0 to 3, such as
    // -1, sets the last one.
    const uint32_t set = position >= 0 && position <= 3 ? static_cast<uint32_t>(position) : 4u;
    for (uint32_t i = 0; i < 5; ++i)
        m_sim->Set(FlapLever[i], uint8_t{i == set});
}

void TakeOffAutomation::SetGearLever(bool up)
{
    if (m_sim) {
        m_sim->Set(GearLeverUp, uint8_t{up});
        // Positions and flags are written together so that they agree: lever up gives 0.0 for both
        // positions, GearUp 1 and GearDown 0.
        m_sim->Set(GearPosition1, up ? 0.0 : 1.0);
        m_sim->Set(GearPosition2, up ? 0.0 : 1.0);
        m_sim->Set(GearUp, uint8_t{up});
        m_sim->Set(GearDown, uint8_t{!up});
    }
    if (m_view)
        m_view->ShowGearLever();
}

void TakeOffAutomation::LogBanner()
{
    if (!LogFileClass::IsLogOpen())
        return;
    const char* blank = "                  ";
    const char* rule = "=============================================================";
    m_log.LogPrintf("%s", blank);
    m_log.LogPrintf("%s", blank);
    m_log.LogPrintf("%s", rule);
    m_log.LogPrintf("%s", rule);
    m_log.LogPrintf("%s", "                      TAKE OFF ");
    m_log.LogPrintf("%s", rule);
    m_log.LogPrintf("%s", rule);
    m_log.LogPrintf("%s", blank);
    m_log.LogPrintf("%s", blank);
}
