/*
 * Turns each frame into steps of fixed length and sends each step down one of four paths: first,
 * start-up, paused or normal. What a path runs is a list of rows that the constructor puts into
 * the step schedule; a normal step runs the rows before the aircraft, the aircraft, then the rows
 * after it. The rows share data through the simulation block, so their order decides whether a row
 * sees this step's values or the last one's. Attach must supply the block before a frame does
 * anything; cockpit, simulation manager and view may be absent.
 */
#include "simulation/SimExecutive.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "display_computers/DisplaySystem.h"
#include "fmgc/DualFmc.h"
#include "foundation/NumericHelpers.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "simdata/AutoflightFields.h"
#include "simdata/EngineFields.h"
#include "simdata/FlightControlFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/SimulationFields.h"
#include "simdata/SystemFields.h"
#include "simulation/SimManager.h"
#include "simulation/TakeOffAutomation.h"

namespace {
// The panels take turns every other step, so each has seen the mouse within
// this many steps.
constexpr int kPanelRoundSteps = 4;

bool IsKnobRelease(int32_t state)
{
    return state == MOUSE_BACK || state == MOUSE_FORWARD;
}
} // namespace

// A null view is replaced by the member whose operations do nothing, so the rest of the code calls
// m_view without testing it. BuildSchedule relies on that, as it dereferences m_view at once.
SimExecutive::SimExecutive(SimExecutiveView* view, A320AircraftModel& aircraft, EnvironmentContainer& environment,
                           TakeOffAutomation& takeOff)
    : m_view(view ? view : &m_noView), m_environment(environment), m_aircraft(aircraft), m_takeOff(takeOff)
{
    ResetSteps();
    BuildSchedule();
}

// The aircraft is only referenced here but holds a pointer to this object's schedule, which must
// be taken back before the schedule is destroyed.
SimExecutive::~SimExecutive()
{
    m_aircraft.SetStepSchedule(nullptr);
}

// The step schedule: the executive's rows before the aircraft's, the
// aircraft's (its models, then the blink bytes) and the executive's after
// them. Within each run the rows are called in this order.
void SimExecutive::BuildSchedule()
{
    StepSchedule& s = m_schedule;
    // The rows capture the view object this name refers to, not the local name, so they stay valid
    // after the function returns, for as long as the view lives.
    SimExecutiveView& view = *m_view;
    s.Add({"StepCounter", "simulation", kStepStart, [this](double dt) { CountStep(dt); }});
    s.Add({"FirstStep", "simulation", kFirstStep, [this](double) { FirstStep(); }});
    s.Add({"InitialFuel", "simulation", kStartUpSteps, [this](double) { AskInitialFuel(); }});
    s.Add({"Paused", "simulation", kPausedSteps, [this](double) { Freeze(); }});
    s.Add({"Keyboard", "trainer", kBeforeModels, [&view](double) { view.PollKeyboard(); }});
    s.Add({"TakeOffAutomation", "simulation", kBeforeModels, [this](double dt) { m_takeOff.Step(dt); },
           [this] { return m_takeOff.IsActive(); }, "once active"});
    s.Add({"Panels", "cockpit", kBeforeModels, [this](double) { StepPanels(); }, {}, "turn every other step"});
    // Placed after Panels, so the age already includes the panels' chance in this step when it is
    // compared with the limit.
    s.Add({"MouseRelease", "simulation", kBeforeModels, [this](double) { AgeMouseRelease(); }});
    s.Add({"FcuRedraw", "cockpit", kBeforeModels, [this](double) { RedrawFcuOnRequest(); }, {}, "on request"});
    s.Add({"Environment", "environment", kBeforeModels, [this](double dt) { m_environment.Step(dt); }});
    m_aircraft.AddStepRows(s);
    m_aircraft.SetStepSchedule(&s);
    s.Add({"GroundService", "simulation", kAfterModels, [this](double) {
               if (m_sim->Get(GeneralPhase) != ToUnderlying(GeneralPof::Parked))
                   m_sim->Set(GroundServiceByte, uint8_t{0});
           }});
    s.Add({"SimManager", "simulation", kAfterModels, [this](double) {
               if (m_simManager)
                   m_simManager->DoSimManager();
           }});
    // The periodic jobs, by the normal steps since the counters were reset.
    s.Add({"RunStateRefresh", "trainer", kAfterModels, [&view](double) { view.RefreshRunState(); },
           [this] { return NormalStepDue(11); }, "every 11th"});
    // The offset keeps this off the refresh steps: samples fall on normal steps 5, 16, 27,
    // refreshes on 11, 22, 33.
    s.Add({"TrackSample", "trainer", kAfterModels, [&view](double) { view.SampleTrack(); },
           [this] { return NormalStepDue(11, 5); }, "5th of every 11"});
    s.Add({"Buttons", "trainer", kAfterModels, [&view](double) { view.UpdateButtons(); },
           [this] { return NormalStepDue(21); }, "every 21st"});
    s.Add({"MouseReleaseClear", "simulation", kAfterModels, [this](double) { ClearMouseRelease(); },
           [this] { return NormalStepDue(21); }, "every 21st"});
    s.Add({"BlinkPhase", "simulation", kAfterModels, [this](double) { m_blinkPhase = !m_blinkPhase; },
           [this] { return NormalStepDue(21); }, "every 21st"});
    s.Add({"ClimbDescentTrace", "simulation", kAfterModels, [this](double) { LogClimbDescentTrace(); },
           [this] { return NormalStepDue(1001); }, "every 1001st"});
    // The mode is looked at only on these steps, so with 1/60 s steps up to about 16.7 s of
    // simulated time can pass before the reposition is ended.
    s.Add({"RepositionEnd", "simulation", kAfterModels,
           [this](double) {
               if (m_sim->Get(SimulationMode) == 1)
                   EndReposition();
           },
           [this] { return NormalStepDue(1001); }, "every 1001st"});
    s.Add({"StatusLines", "trainer", kAfterModels, [&view](double) { view.UpdateStatusLines(); }});
    s.Add({"RunningState", "simulation", kAfterModels, [this](double) { PublishRunningState(); }});
    s.Add({"MessageLamp", "trainer", kAfterModels, [&view](double) { view.StepMessageLamp(); }});
    s.Add({"AircraftSetUp", "simulation", kAfterModels, [this](double) { SetUpAircraftSystems(); },
           [this] { return m_stepCounter == kAircraftSetUpStep; }, "step 40"});
    // Has to follow AircraftSetUp: both are due at the same step, and the take-off set-up then
    // finds the buses, hydraulics and fuel supply already written.
    s.Add({"TakeOffSetUp", "simulation", kAfterModels, [this](double) { m_takeOff.SetUp(); },
           [this] { return m_stepCounter == kAircraftSetUpStep && m_takeOff.IsActive(); }, "step 40, once active"});
    s.Add({"Levers", "trainer", kAfterModels, [&view](double) { view.FollowLevers(); }});
    // Last row of the step, so TimedStep reads a factor that is already limited when it decides
    // whether to run another step.
    s.Add({"TimeAcceleration", "simulation", kAfterModels, [this](double) { LimitTimeAcceleration(); }});
}

void SimExecutive::Attach(SimBlock* sim, PanelStepper* cockpit, CockpitMouseRecord* mouse)
{
    m_sim = sim;
    m_cockpit = cockpit;
    m_mouse = mouse ? mouse : &m_ownMouse;
}

// From here step 1 is the first step, steps 2 to 19 ask for fuel and step 20 is the earliest
// normal one. The simulated time, the blink phase and the reset latch keep their values.
void SimExecutive::ResetSteps()
{
    m_firstStep = true;
    m_stepCounter = 0;
    m_panelToggle = false;
    m_normalSteps = 0;
    m_stepPeriod = 1.0 / 60.0;
    m_fcuLatch.Set(false).Accept();
}

void SimExecutive::Frame()
{
    if (m_view->IsClosing() || !m_sim)
        return;
    const double dt = m_stepPeriod;
    // Each step is 1/60 s, so three steps fill the 0.05 s of a frame at a rate of 20, and the two
    // of the default case fill the 1/30 s of a frame at 30.
    switch (m_sim->Get(IterationRate)) {
    case 20:
        TimedStep(dt);
        TimedStep(dt);
        TimedStep(dt);
        m_view->ShowWeights();
        m_view->InvalidatePicture();
        break;
    case 50:
    case 60:
        TimedStep(dt);
        m_view->InvalidatePicture();
        m_view->ShowWeights();
        break;
    default:
        TimedStep(dt);
        m_view->InvalidatePicture();
        TimedStep(dt);
        m_view->ShowWeights();
        break;
    }
    m_view->FrameDone();
}

void SimExecutive::TimedStep(double dt)
{
    // The factor is read again after every step: leaving the cruise sets it
    // back to 1, and the steps still to come fall away.
    const auto steps = [this] {
        // The factor is limited first and then rounded to whole steps: 0 gives 1, 2.4 gives 2, 2.5
        // gives 3 and 8 gives 5.
        return m_sim ? static_cast<int>(std::lround(LimitValue(1.0, m_sim->Get(TimeAcceleration), 5.0))) : 1;
    };
    // With a factor of 5 that falls to 1 during the second step, done is 2 and the loop ends
    // there.
    for (int done = 0; done < steps(); ++done)
        Step(dt);
}

void SimExecutive::Step(double dt)
{
    if (m_view->IsClosing()) {
        m_view->StepWhileClosing();
        return;
    }
    if (!m_sim)
        return;
    // Runs ahead of the choice of path, so the step counter and the simulated time also advance in
    // first, start-up and paused steps, unlike m_normalSteps.
    m_schedule.Run(kStepStart, dt);
    // The order of the tests matters: a pause is not looked at before step 20, so the first step
    // and the fuel request go ahead even when the view is paused.
    if (m_firstStep)
        m_schedule.Run(kFirstStep, dt);
    else if (m_stepCounter < kFirstModelStep)
        m_schedule.Run(kStartUpSteps, dt);
    else if (m_view->IsPaused())
        m_schedule.Run(kPausedSteps, dt);
    else
        NormalStep(dt);
}

void SimExecutive::CountStep(double dt)
{
    ++m_stepCounter;
    m_sim->Set(FrameCounter, static_cast<uint32_t>(m_stepCounter));
    m_simulatedTime += dt;
}

void SimExecutive::FirstStep()
{
    m_sim->Set(RunningState, int32_t{RS_FROZEN});
    m_view->ShowRunState();
    if (m_cockpit)
        m_cockpit->RedrawFcu();
    m_firstStep = false;
}

// The request is written again in each start-up step, so the flag is set anew if something has
// cleared it in between.
void SimExecutive::AskInitialFuel()
{
    SimSetValueEntry& fuel = m_sim->Record(SetValueEntries[7]);
    fuel.flag = 1;
    fuel.value = kInitialFuel;
}

void SimExecutive::Freeze()
{
    m_sim->Set(RunningState, int32_t{RS_FROZEN});
    m_view->ShowRunState();
    m_view->UpdateStatusLines();
}

void SimExecutive::NormalStep(double dt)
{
    // Counted before the rows run, so the first normal step is number 1. At 0 every periodic job
    // without an offset would be due at once.
    ++m_normalSteps;
    m_schedule.Run(kBeforeModels, dt);
    m_aircraft.Step(dt);
    m_schedule.Run(kAfterModels, dt);
}

void SimExecutive::StepPanels()
{
    const RECT picture = m_view->GetPictureRect();
    // The toggle starts false after a reset, so the first normal step gives the panels a turn,
    // then the third, the fifth and so on.
    m_panelToggle = !m_panelToggle;
    if (m_panelToggle && m_cockpit) {
        m_cockpit->StepPanels(picture, *m_mouse);
        m_view->PanelTurnDone();
    }
}

void SimExecutive::RedrawFcuOnRequest()
{
    // Redraws once when the request goes from zero to non-zero, not again while it stays set. The
    // latch is updated before the cockpit test, so it follows the request without a cockpit too.
    if (m_fcuLatch.Set(m_sim->Get(QuickFcuRedraw) != 0).BecameSet() && m_cockpit)
        m_cockpit->RedrawFcu();
}

// The offset must be smaller than the period, or the remainder can never equal it.
bool SimExecutive::NormalStepDue(uint64_t period, uint64_t offset) const
{
    return m_normalSteps % period == offset;
}

// Runs after the models of its step, so they first meet these values in the next normal step.
// Nothing here writes them again, so later changes by other code stand.
void SimExecutive::SetUpAircraftSystems()
{
    // Every bus of the A320 network powered, the first two fed from different sources (split).
    for (uint32_t bus = 0; bus < 11; ++bus)
        m_sim->Record(ElectricalBuses12[bus]).powered = 1;
    // Pairs of bus and source: buses 7 and 0 take source 0, buses 3 and 1 take source 1. The other
    // buses keep the source they have.
    const std::pair<uint32_t, int32_t> sources[] = {{7, 0}, {3, 1}, {0, 0}, {1, 1}};
    for (const auto& [bus, source] : sources)
        m_sim->Record(ElectricalBuses12[bus]).supplySource = source;
    // The ADIRS panel's ADR push-buttons on, so that the air data computers publish.
    for (uint32_t adr = 0; adr < 3; ++adr)
        m_sim->Set(AdrPushButtonA320[adr], uint8_t{1});
    // The flight-control computers' push-buttons on.
    for (uint32_t button = 0; button < 7; ++button)
        m_sim->Set(FltCtlPushButtons[button], uint8_t{1});
    for (uint32_t system = 0; system < 3; ++system) {
        m_sim->Set(HydraulicPressures[system], 300.0);
        m_sim->Set(HydraulicStatus[system], uint8_t{1});
    }
    // Full fuel supply to both engines; the fuel system of an A320 type
    // replaces it by its feed factors, with the tank pumps on.
    for (uint32_t engine = 0; engine < 2; ++engine)
        m_sim->Set(EngineFuelSupply[engine], 1.0);
    for (uint32_t pump = 0; pump < 6; ++pump)
        m_sim->Set(FuelPanelSwitches[pump], uint8_t{1});
    DisplaySystem::SetUpPanels(*m_sim);
}

void SimExecutive::LogClimbDescentTrace()
{
    if (!LogFileClass::IsLogOpen())
        return;
    const SimBlock& sim = *m_sim;
    // The block's vertical velocity is positive downwards, hence the sign: -5 m/s becomes about
    // +984 ft/min.
    const double verticalSpeed = -sim.Get(VerticalVelocity) * kFeetPerMetre * 60.0; // ft/min, climbing positive
    const double altitude = sim.Get(Altitude) * kFeetPerMetre;
    const double trueAirspeed = sim.Get(TrueAirspeed) * kKnotsPerMetrePerSecond;
    const double mass = m_aircraft.GetGrossWeight() / 1000.0; // t
    // The tables take the block's own metres and metres per second, and the mass in kilograms, so
    // the tonnes used for the log text are multiplied back.
    const RateRecord record{sim.Get(Altitude), sim.Get(TrueAirspeed), mass * 1000.0, 1.0};
    char line[100];
    if (verticalSpeed > 0.0) {
        std::snprintf(line, sizeof line, "@@@ TAS % 6.1f Mass % 5.1f Alt % 7.1f ROC % 8.1f", trueAirspeed, mass,
                      altitude, verticalSpeed);
        m_log.WriteLogLine(line);
        const double predicted = m_traceTables.GetClimbRate(record) * kFeetPerMetre * 60.0;
        std::snprintf(line, sizeof line, "^^^ TAS % 6.1f Mass % 5.1f Alt % 7.1f ROC % 8.1f % 4.1f", trueAirspeed, mass,
                      altitude, predicted, predicted - verticalSpeed);
    } else {
        std::snprintf(line, sizeof line, "@@@ TAS % 6.1f Mass % 5.1f Alt % 7.1f ROD % 8.1f", trueAirspeed, mass,
                      altitude, verticalSpeed);
        m_log.WriteLogLine(line);
        const double predicted = m_traceTables.GetDescentRate(record) * kFeetPerMetre * 60.0;
        // The table's descent rate counts as positive and the measured one is zero or negative, so
        // their sum is the difference: 1500 from the table and -1400 measured give 100. Level
        // flight is logged here as well.
        std::snprintf(line, sizeof line, "^^^ TAS % 6.1f Mass % 5.1f Alt % 7.1f ROD % 8.1f % 4.1f", trueAirspeed, mass,
                      altitude, predicted, predicted + verticalSpeed);
    }
    m_log.WriteLogLine(line);
}

// The first matching case wins: a reposition under way, the step that finds it ended, a placement
// on the ground, a waiting position freeze, then normal running. In the freeze case the running
// state is left as it was.
void SimExecutive::PublishRunningState()
{
    const bool placing = m_simManager && m_simManager->IsPlacingOnGround();
    if (m_sim->Get(RepositionFlag) != 0) {
        m_sim->Set(RunningState, int32_t{RS_RESETTING});
        // Remembers the reposition, so that the first normal step with the flag back at zero
        // pauses the view once.
        m_resetLatch = true;
    } else if (m_resetLatch) {
        // A trim ended by a placement on the ground: that placement's reset goes on.
        m_sim->Set(RunningState, int32_t{placing ? RS_RESETTING : RS_FROZEN});
        m_view->Pause();
        m_view->SetPauseButtonText("PAUSE");
        m_resetLatch = false;
    } else if (placing) {
        m_sim->Set(RunningState, int32_t{RS_RESETTING});
    } else if (m_view->IsContinueMode()) {
        m_view->SetPauseButtonText("CONTINUE");
    } else {
        // The button text is set only when the state changes to normal, for example after a pause,
        // and not in every step.
        if (m_sim->Get(RunningState) != RS_NORMAL)
            m_view->SetPauseButtonText("PAUSE");
        m_sim->Set(RunningState, int32_t{RS_NORMAL});
    }
}

void SimExecutive::LimitTimeAcceleration()
{
    // Time runs faster only in cruise, and never more than five times.
    if (m_sim->Get(FmgsPhase) != ToUnderlying(FmgsPof::Cruise) && m_sim->Get(TimeAcceleration) > 1.0) {
        m_sim->Set(TimeAcceleration, 1.0);
        m_view->ClearSpeedUp();
    }
    // Also catches what the test above lets through: a factor below 1 rises to 1, and in cruise
    // one of 8 falls to 5.
    m_sim->Set(TimeAcceleration, LimitValue(1.0, m_sim->Get(TimeAcceleration), 5.0));
}

void SimExecutive::ClearMouseRelease()
{
    // Pulls and pushes of the knobs (wheel, page keys) do not stay posted,
    // but one posted just before the clear waits until every panel has had
    // its turn, or the knob under the pointer would never see it.
    if (!IsKnobRelease(m_mouse->state))
        return;
    if (m_releaseAge >= kPanelRoundSteps) {
        m_mouse->state = MOUSE_CLEAR;
        m_releaseAge = 0;
    } else {
        // Leaves the clearing to AgeMouseRelease: a release of age 2 now is cleared two normal
        // steps later, at age 4.
        m_releaseClearDue = true;
    }
}

void SimExecutive::AgeMouseRelease()
{
    // Any other mouse state drops the pending clear too, so that it cannot cut short a release
    // posted later.
    if (!IsKnobRelease(m_mouse->state)) {
        m_releaseAge = 0;
        m_releaseClearDue = false;
        return;
    }
    ++m_releaseAge;
    if (m_releaseClearDue && m_releaseAge >= kPanelRoundSteps) {
        m_mouse->state = MOUSE_CLEAR;
        m_releaseAge = 0;
        m_releaseClearDue = false;
    }
}

// Public and so callable before a block is attached or without an FMC, hence both tests.
void SimExecutive::EndReposition()
{
    if (CDualFmc* fmc = m_aircraft.GetDualFmc())
        fmc->SetRepositionFlag(0);
    if (m_sim)
        m_sim->Set(RepositionNotice, uint8_t{0});
}

// A null manager is allowed: its row then does nothing and no placement is reported. A real one
// gets the aircraft here, before a step can run it.
void SimExecutive::SetSimManager(SimManager* manager)
{
    m_simManager = manager;
    if (manager)
        manager->SetAircraftModel(&m_aircraft);
}
