/*
 * Steps a pair of engines with their FADECs and turns the result into forces, moments, reverser
 * states, start indications, panel lights and inoperative-system entries. For each engine the
 * FADEC fills the inputs, the engine model runs, and the FADEC publishes the outputs. Only when
 * both engines are done is the thrust summed, because the yaw moment needs the pair. The reversers
 * step after that, so their effect on thrust arrives one step later. Start indications come before
 * the panel lights, which show the fault copies they leave behind.
 */
#include "engines/A320Engines.h"

#include <algorithm>
#include <cmath>

#include "engines/V2500Engine.h"
#include "foundation/InopSystem.h"
#include "foundation/NumericHelpers.h"
#include "foundation/SimFields.h"
#include "foundation/ViewInitialise.h"
#include "simdata/AutoflightFields.h"
#include "simdata/EngineFields.h"
#include "simdata/FlightModelFields.h"

namespace {
// The pair takes no model-table slot of its own: its FADECs write theirs.
SimModelClass s_class{.ident = "%Z% A320Engines Zelk0302:01 A320Engines.cpp $Revision: 1.9 $"};

constexpr int kV2500 = 4;
constexpr int kCfm56 = 5;
constexpr int kPw6000 = 6;
constexpr double kYawArm = 9.7; // m, engine to centre line
constexpr double kFluctuationGain[2] = {0.987, 0.953};
} // namespace

A320Engines::A320Engines(SimBlock* sim) : SimModel(sim, s_class)
{
    // Without a simulation block no FADEC, engine or inoperative list is created, so Update and
    // the methods that reach them directly must not be called on such an object.
    if (m_sim == nullptr)
        return;
    const double condition[2] = {0.89, 0.999};
    for (int i = 0; i < 2; ++i) {
        m_fadec[i] = std::make_unique<CA320Fadec>(i, sim);
        m_engine[i] = std::make_unique<CV2500Engine>();
        m_engine[i]->Initialise(i, condition[i], sim);
    }
    m_inop = std::make_unique<InopSystem>(sim);
    // An engine type not listed below keeps 0. As the upper limit of the lever travel in
    // StepReverser, 0 would hold the travel at zero and the reverser would never count as active.
    double maximum = 0.0;
    switch (m_sim->Get(EngineType)) {
    case kV2500: maximum = 80.0; break;
    case kCfm56: maximum = 82.0; break;
    case kPw6000: maximum = 83.0; break;
    default: break;
    }
    for (auto& fadec : m_fadec)
        fadec->SetReverserMaximum(maximum);
    m_page.Initialise(sim, 12, 5, "A320 ENGINES");
}

A320Engines::~A320Engines() = default;

double A320Engines::GetEpr(int engine) const
{
    if ((engine != 0 && engine != 1) || !m_engine[engine])
        return 0.0;
    return m_engine[engine]->GetEpr();
}

// Any index other than 0 means the second engine here, whereas GetEpr answers 0 for an index out
// of range.
double A320Engines::GetVelocityRatio(int engine) const
{
    return m_engine[engine == 0 ? 0 : 1] ? m_engine[engine == 0 ? 0 : 1]->GetVelocityRatio() : 0.0;
}

void A320Engines::ResetFadecPower()
{
    for (auto& fadec : m_fadec)
        fadec->ResetPowerUp();
}

void A320Engines::ClearEngineFailures()
{
    for (auto& fadec : m_fadec)
        fadec->ClearEngineFailure();
    // The same keys under which InopList enters "ENG 1" and "ENG 2"; they have to change together.
    // InopList enters them again on the next step if a FADEC still reports a failure.
    m_inop->RemoveInopEntry(3485723);
    m_inop->RemoveInopEntry(8345198);
}

void A320Engines::SettleAtIdle()
{
    for (auto& fadec : m_fadec)
        fadec->SettleAtIdle();
    for (auto& engine : m_engine)
        if (engine)
            engine->SettleAtIdle();
}

// Names the types without a model rather than those with one, so an unlisted type also runs the
// V2500 model.
bool A320Engines::HasEngineModel() const
{
    const int type = m_sim->Get(EngineType);
    return type != kCfm56 && type != kPw6000;
}

void A320Engines::Update(double dt)
{
    SimBlock& sim = *m_sim;
    m_dt = dt;
    // Forces the thrust scale to 1 for the first five steps; from then on a value set elsewhere
    // stays in force.
    if (m_stepCounter < 5)
        sim.Set(ThrustScale, 1.0);
    ++m_stepCounter;

    if (!HasEngineModel() && !m_noModelReported) {
        // An aircraft without thrust must not go unnoticed.
        m_noModelReported = true;
        m_errors.ReportOnce("A320Engines::Update", "No engine model for engine type", sim.Get(EngineType));
        ViewInitialise().PostInitMessage("A320 ENGINES", "No engine model for the selected engine type: no thrust");
    }

    // Reloaded on each step while the request stands, then counts down. StepEngine puts the
    // engines to their defaults for as long as it is positive, so the effect outlasts a brief
    // request by about 20 seconds.
    if (sim.Get(QuickEngineStart) != 0)
        m_quickStartTimer = 20.0;
    m_quickStartTimer -= dt;

    const AirDataRecord& air = sim.Record(AirData);
    // These inputs are common to both engines and filled once. StepEngine writes the remaining
    // fields of the same record for each engine in turn, so a field that differs between engines
    // must be set there on both passes, or the second engine inherits the first one's value.
    m_in.trueAirspeed = sim.Get(TrueAirspeed);
    m_in.altitude = sim.Get(Altitude);
    m_in.airDensity = air.Density;
    m_in.ambientTemperature = air.StaticTemperatureC;
    m_in.mach = air.Mach;
    m_in.freeze = sim.Get(FreezeByte);

    // Losses from the thrust as it stood before this step.
    double lossBase[2];
    for (uint32_t i = 0; i < 2; ++i)
        lossBase[i] = sim.Record(EngineRecords[i]).thrust;
    for (uint32_t i = 0; i < 2; ++i)
        StepEngine(i, air.StaticPressure);
    ThrustAndMoments(lossBase);
    for (uint32_t i = 0; i < 2; ++i) {
        StepReverser(i);
        sim.Set(FadecLeverEquivalents[i], m_fadec[i]->GetTlaEpr());
        StartIndications(i);
    }
    PanelLights();
    InopList();
    UpdateDebugPages();
    m_fadec[0]->UpdateInputValidity(0, false);
    m_fadec[1]->UpdateInputValidity(1, sim.Get(Engine2ReverserInhibit) != 0);
}

void A320Engines::StepEngine(uint32_t i, double ambientPressure)
{
    SimBlock& sim = *m_sim;
    CA320Fadec& fadec = *m_fadec[i];
    m_masterCopy[i] = sim.Get(i == 0 ? EngineStartSwitch1 : EngineStartSwitch2) != 0;
    fadec.ComputeThrustCommand();
    fadec.ReadPanelInputs();

    // Bridges short closures of the fuel valve: the engine sees it open until 0.25 s have run out.
    // With steps of 0.1 s the delay goes 0.25, 0.15, 0.05, -0.05, so fuel ends on the third step
    // after closing. Counting down before the reload gives an open valve the full delay whatever
    // the step length.
    m_masterOffDelay[i] -= m_dt;
    if (sim.Get(EngineFuelValves[i]) != 0)
        m_masterOffDelay[i] = 0.25;
    m_in.fuelValveOpen = m_masterOffDelay[i] > 0.0;
    m_in.fluctuationGain = kFluctuationGain[i];
    // Gauge pressure as a multiple of ambient: a duct at 45 with 15 outside gives 2. Both
    // pressures must be in the same unit, and an ambient of zero or less yields 0 instead of a
    // division by zero.
    m_in.starterPressure =
        ambientPressure > 0.0 ? (sim.Get(EngineBleedDuctPressure[i]) - ambientPressure) / ambientPressure : 0.0;
    m_in.fuelSupply = sim.Get(EngineFuelSupply[i]);
    m_in.engineFailure = sim.Get(EngineFailures[i]);
    const uint8_t startFailure = sim.Get(EngineStartFailures[i]);
    const uint8_t oilFailure = sim.Get(EngineOilFailures[i]);
    // One failure byte has a different effect on each side: a start failure means no light-off on
    // the first engine and a hot start on the second, an oil failure a leak on the first and
    // overheating on the second.
    m_in.noLightOff = i == 0 ? startFailure : 0;
    m_in.oilLeak = i == 0 ? oilFailure : 0;
    m_in.hotStart = i == 1 ? startFailure : 0;
    m_in.oilOverheat = i == 1 ? oilFailure : 0;
    // The reverser record still holds the state of the previous step, as StepReverser runs later
    // in Update.
    fadec.FillEngineInputs(m_in, m_reverser[i]);

    // Without a model m_out keeps its earlier contents, and the FADEC calls below still run on
    // them.
    if (HasEngineModel()) {
        CV2500Engine& engine = *m_engine[i];
        engine.SetHighIdle(sim.Get(HighIdleRequests[i]) != 0);
        if (m_quickStartTimer > 0.0)
            engine.SetDefaults();
        engine.SetInputs(m_in);
        engine.Update(m_dt);
        engine.GetOutputs(m_out[i]);
    }

    fadec.PublishEngineOutputs(m_out[i]);
    fadec.UpdateBusOutputs(m_dt, m_out[i].epr);
    fadec.UpdateFuelUsedReset();
    fadec.PublishThrustLimit();
    fadec.Update();
    // Read after the FADEC's update so that the record carries this step's failure state.
    EngineRecord& r = sim.Record(EngineRecords[i]);
    r.failed = fadec.GetEngineFailed();
    r.secondFault = fadec.GetSecondFault();
}

void A320Engines::ThrustAndMoments(const double lossBase[2])
{
    SimBlock& sim = *m_sim;
    const double scale = sim.Get(ThrustScale);
    double net[2];
    for (uint32_t i = 0; i < 2; ++i) {
        // The losses are shares of the earlier thrust: 0.4 percent for ignition, 0.8 for bleed and
        // 0.2 for the extra demand, which counts only with the bleed valve open. At 100000 N with
        // all three the loss is 1400 N.
        const double t = lossBase[i];
        const bool valveOpen = sim.Get(EngineBleedValveOpen[i]) != 0;
        const double ignition = sim.Get(EngineIgnitionInputs[i]) != 0 ? 0.004 * t : 0.0;
        const double bleed = valveOpen ? 0.008 * t : 0.0;
        const double extra = (sim.Get(ExtraBleedDemand[i]) != 0 && valveOpen) ? 0.002 * t : 0.0;
        m_loss[i] = ignition + bleed + extra;
    }
    const bool inhibit = sim.Get(OnGroundNose) != 0 && (sim.Get(ThrustInhibit1) != 0 || sim.Get(ThrustInhibit2) != 0);
    // Fades the thrust in and out over one second instead of switching it. The inhibits act only
    // with the nose gear on the ground; once it lifts, the fraction climbs back to 1.
    m_thrustFraction = LimitValue(0.0, m_thrustFraction + (inhibit ? -m_dt : m_dt), 1.0);
    for (uint32_t i = 0; i < 2; ++i) {
        EngineRecord& r = sim.Record(EngineRecords[i]);
        r.thrust = m_out[i].thrust * scale;
        r.sideForce = 0.0;
        r.verticalForce = 0.0;
        net[i] = (r.thrust - m_loss[i]) * m_thrustFraction;
    }
    // The reversers step after this: the direction factors are last step's.
    sim.Set(EngineForces[0], net[0] * m_reverser[0].directionFactor + net[1] * m_reverser[1].directionFactor);
    sim.Set(EngineForces[1], 0.0);
    sim.Set(EngineForces[2], 0.0);
    sim.Set(EngineMoments[0], 0.0);
    sim.Set(EngineMoments[1], 0.0);
    // Positive when the first engine pulls harder: 100000 N against 80000 N gives 9.7 * 20000 =
    // 194000 Nm.
    sim.Set(EngineMoments[2], kYawArm * (net[0] - net[1]));
    // The leading :: is needed because the member function StartIndications hides the data field
    // of the same name.
    for (uint32_t i = 0; i < 2; ++i)
        sim.Record(::StartIndications[i]).fuelOn = m_masterCopy[i];
}

void A320Engines::StepReverser(uint32_t i)
{
    SimBlock& sim = *m_sim;
    ReverserRecord& r = m_reverser[i];
    // Needs both main gears on the ground and the lever below 2.0. It is tested afresh on every
    // step, so a bounce or an advanced lever withdraws the unlock command at once.
    r.deployPermitted =
        sim.Get(OnGroundLeft) != 0 && sim.Get(OnGroundRight) != 0 && sim.Get(ThrustLeverAngles[i]) < 2.0;
    r.unlockCommand = r.deployPermitted && sim.Get(ReverserUnlockEnable) != 0 && m_fadec[i]->IsReverserPermitted();
    const double maximum = LimitValue(0.0, m_fadec[i]->GetReverserMaximum(), 100.0);
    if (r.unlockCommand) {
        r.leverTravel += 15.0 * m_dt;
        // Limited here as well as below, because the next line uses the value before the common
        // limits apply.
        r.direction = std::max(-1.0, r.direction - m_dt);
        // Follows the direction directly, so the factor drops at once on unlocking: with steps of
        // 0.1 s it goes from 1 to 0.28 * 0.9 = 0.252, then down to -0.28 after about two seconds.
        r.directionFactor = 0.28 * r.direction;
    } else {
        r.leverTravel -= 15.0 * m_dt;
        r.direction += m_dt;
        // Stowing ramps the factor on its own at 1 per second, so full forward thrust is back
        // about 1.28 s after leaving -0.28, while the direction needs 2 s from -1 to 1.
        r.directionFactor += m_dt;
    }
    r.leverTravel = LimitValue(0.0, r.leverTravel, maximum);
    r.direction = LimitValue(-1.0, r.direction, 1.0);
    r.directionFactor = LimitValue(-0.3, r.directionFactor, 1.0);
    sim.Set(ReverserUnlocked[i], static_cast<uint8_t>(r.unlockCommand));
    // The travel grows by 15 per second and must exceed 15, so a reverser becomes active a little
    // over one second after unlocking from rest. It goes inactive as soon as the unlock command
    // ends, though the travel is still running back.
    sim.Set(ReverserActive[i], static_cast<uint8_t>(r.leverTravel > 15.0 && r.unlockCommand));
}

void A320Engines::UpdateDebugPages()
{
    const int page = m_page.WriteTitle();
    if (page < 0)
        return;
    const SimBlock& sim = *m_sim;
    // Even pages show engine 1, odd pages engine 2.
    const uint32_t i = static_cast<uint32_t>(page % 2);
    const CA320Fadec& fadec = *m_fadec[i];
    const EngineOutputs& out = m_out[i];
    const AutothrustLeverRecord& lever = sim.Record(AutothrustLevers[i]);
    m_page.WriteLineInt(0, "V2500 ENG %d", static_cast<int32_t>(i));
    // The page number holds both choices: page 3 gives 3 % 2 = 1, the second engine, and 3 / 2 =
    // 1, the comparison of predicted and actual values.
    switch (page / 2) {
    case 0:
        m_page.WriteLineDouble(2, "TLA ... %8.3f", sim.Get(ThrustLeverAngles[i]));
        m_page.WriteLineDouble(3, "TLA EQV ... %8.3f", fadec.GetTlaEquivalent());
        m_page.WriteLineDouble(4, "LIM FWD ... %8.3f", lever.forwardLimit);
        m_page.WriteLineDouble(5, "LIM FWD A... %8.3f", sim.Get(FadecLeverEquivalents[i]));
        m_page.WriteLineDouble(6, "LIM AFT ... %8.3f", lever.aftLimit);
        m_page.WriteLineDouble(7, "EPR TLA ... %8.3f", fadec.GetEprCommand());
        m_page.WriteLineDouble(8, "EPR ACT ... %8.3f", fadec.GetEprActual());
        m_page.WriteLineString(9, "ATHR ON ... %s", sim.Get(AthrActive) != 0 ? "T" : "F");
        m_page.WriteLineDouble(10, "ATHR TLA ... %8.3f", out.throttleAngle);
        m_page.WriteLineText(12, sim.Record(EngineRecords[i]).failed != 0 ? "HAS FAILED ... T" : "HAS FAILED ... F");
        break;
    case 1:
        m_page.WriteLineDouble(1, "TLA ... %8.3f", sim.Get(ThrustLeverAngles[i]));
        m_page.WriteLineDouble(2, "TLA EPR... %8.3f", fadec.GetTlaEpr());
        m_page.WriteLineDouble(3, "TLA POS... %8.3f", lever.position);
        m_page.WriteLineDouble(4, "TLA ACT... %8.3f", lever.actual);
        m_page.WriteLineDouble(6, "EPR CMD ... %8.3f", fadec.GetEprCommand());
        m_page.WriteLineDouble(7, "PRED EPR... %8.3f", fadec.GetPredictedEpr());
        m_page.WriteLineDouble(8, "EPR ... %8.3f", out.epr);
        m_page.WriteLineDouble(10, "PRED FF ... %8.3f", fadec.GetPredictedFuelFlow());
        m_page.WriteLineDouble(11, "FF ... %8.3f", out.fuelFlow);
        m_page.WriteLineDouble(13, "PRED N1 ... %8.3f", fadec.GetPredictedN1());
        m_page.WriteLineDouble(14, "N1 ... %8.3f", out.n1);
        m_page.WriteLineDouble(16, "THR N ... %8.3f", out.thrust / 1000.0);
        m_page.WriteLineDouble(17, "V Ratio ...%8.3f", GetVelocityRatio(static_cast<int>(i)));
        break;
    default: {
        const ReverserRecord& r = m_reverser[i];
        m_page.WriteLineString(2, "Rev Door Unlk ... %s", sim.Get(ReverserUnlocked[i]) != 0 ? "T" : "F");
        m_page.WriteLineString(3, "Rev Active ... %s", sim.Get(ReverserActive[i]) != 0 ? "T" : "F");
        m_page.WriteLineDouble(6, "RevTla ... %8.5f", r.leverTravel);
        m_page.WriteLineDouble(7, "RevDir ... %8.5f", r.direction);
        m_page.WriteLineDouble(8, "X Comp ... %8.5f", r.directionFactor);
        m_page.WriteLineDouble(11, "Thrust kN... %8.3f", sim.Get(EngineForces[0]) / 1000.0);
        break;
    }
    }
}

void A320Engines::StartIndications(uint32_t i)
{
    SimBlock& sim = *m_sim;
    StartIndicationRecord& s = sim.Record(::StartIndications[i]);
    const EngineRecord& r = sim.Record(EngineRecords[i]);
    const bool ignitionSelector = sim.Get(EngineStartSwitch3) != 0;
    // The only place where the fault flags are cleared: once the engine runs, or with both the
    // master switch and the ignition selector off. Until then they stay latched, even if the
    // engine model stops reporting the fault.
    if (r.running != 0 || (!m_masterCopy[i] && !ignitionSelector)) {
        s.faultWithoutAbort = s.faultLatched = s.unused3 = s.abortPending = 0;
        s.egtOverlimit = s.startTimeFault = 0;
    }
    const CV2500Engine& engine = *m_engine[i];
    if (sim.Get(EngineType) == kV2500) {
        m_abortPendingCopy[i] = engine.IsAbortPending();
        // Overwrites the flags only while the model reports a fault; faultWithoutAbort and
        // abortPending are then opposites.
        if (engine.GetStartFault()) {
            s.faultWithoutAbort = !m_abortPendingCopy[i];
            s.faultLatched = 1;
            s.abortPending = m_abortPendingCopy[i];
            s.startTimeFault = engine.GetStartTimeFault();
            s.egtOverlimit = engine.GetEgtOverlimitFault();
        }
    }
    s.faultShown = s.faultLatched != 0 || s.faultWithoutAbort != 0;
    // Kept for PanelLights, which runs after both engines have passed through here.
    m_faultShownCopy[i] = s.faultShown != 0;
    s.startValveShown = (r.starting != 0 && r.n2 < 43.0) || (s.faultLatched != 0 && s.abortPending != 0);
    // Counts starter engagements rather than steps; the count's parity picks the ignition code
    // below, so code 1 and code 2 alternate from one start to the next.
    if (m_starterLatch[i].Set(r.starting != 0).BecameSet(true))
        ++m_starterEngagements[i];
    if (s.faultLatched == 0 && s.abortPending == 0 && r.n2 >= 2.0) {
        s.ignitionOn = 1;
        if (sim.Get(EngineStartPushButtons[i]) != 0)
            s.ignitionCode = 4;
        else
            s.ignitionCode = (m_starterEngagements[i] % 2 == 1) ? 1 : 2;
    } else {
        s.ignitionCode = 0;
        s.ignitionOn = 0;
    }
}

void A320Engines::PanelLights()
{
    SimBlock& sim = *m_sim;
    const bool powered = sim.Record(ElectricalBuses12[2]).powered != 0;
    const bool test = sim.Get(LightsTest) != 0;
    for (uint32_t i = 0; i < 2; ++i) {
        // The lamp test lights every lamp regardless of its input, but not without bus power. The
        // first two lamps take their own inputs, the next two the start faults.
        sim.Set(EnginePanelLights[i], static_cast<uint8_t>(powered && (sim.Get(EnginePanelLightInputs[i]) || test)));
        sim.Set(EnginePanelLights[i + 2], static_cast<uint8_t>(powered && (m_faultShownCopy[i] || test)));
    }
}

void A320Engines::InopList()
{
    const SimBlock& sim = *m_sim;
    const bool running[2] = {sim.Record(EngineRecords[0]).running != 0, sim.Record(EngineRecords[1]).running != 0};
    const bool failed[2] = {m_fadec[0]->GetEngineFailed(), m_fadec[1]->GetEngineFailed()};
    // An engine that is not running passes the same value as one with its reverser permitted, so a
    // shutdown alone does not change the pair's entry.
    m_inop->SetInopPair(m_fadec[0]->IsReverserPermitted() || !running[0],
                        m_fadec[1]->IsReverserPermitted() || !running[1], "REVERSR", 3258424);
    if (failed[0])
        m_inop->AddInopAndWarn("ENG 1", 3485723, 1, 25, 1);
    else
        m_inop->RemoveInopEntry(3485723);
    if (failed[1])
        m_inop->AddInopAndWarn("ENG 2", 8345198, 1, 24, 1);
    else
        m_inop->RemoveInopEntry(8345198);
    const bool noseOnGround = sim.Get(OnGroundNose) != 0;
    // In flight with exactly one engine running, and the stopped one not reported as failed. A
    // failed engine has already gone through AddInopAndWarn above, so this covers a shutdown
    // without a failure.
    if (!noseOnGround && (running[0] != running[1]) && !(running[0] ? failed[1] : failed[0]))
        m_inop->RaiseWarningLevels(1, 20, 9);
    const int bleedKey[2] = {556721558, 556721559};
    const char* bleedText[2] = {"ENG 1 BLEED", "ENG 2 BLEED"};
    for (int i = 0; i < 2; ++i) {
        // A bleed is listed only with the nose gear off the ground, for an engine that has failed
        // or is not running; on the ground both entries are removed.
        if ((!failed[i] && running[i]) || noseOnGround)
            m_inop->RemoveInopEntry(bleedKey[i]);
        else
            m_inop->AddInopEntry(bleedText[i], bleedKey[i]);
    }
}
