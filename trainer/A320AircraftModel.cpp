/*
 * Builds the A320's system models on one shared SimBlock, steps them at staggered rates and
 * answers queries from them. Create makes the models and gives them their aircraft type; Step then
 * runs an optional flight model chain, the systems due on every step, one of two alternating
 * groups, one of four quarter-rate groups and the blink bytes. The step lengths and the phase
 * counter held in the object tie these parts together. Delete frees and clears the models, after
 * which Step does nothing and the queries return zero or false.
 */
#include "trainer/A320AircraftModel.h"

#include "foundation/SimFields.h"
#include "foundation/VersionIdent.h"
#include "trainer/standins/A320Adirs.h"
#include "trainer/standins/A320AeroModel.h"
#include "trainer/standins/A320CallsSys.h"
#include "trainer/standins/A320Engines.h"
#include "trainer/standins/A320Evac.h"
#include "trainer/standins/A320FlapSys.h"
#include "trainer/standins/A320FltCtls.h"
#include "trainer/standins/A320FuelModel.h"
#include "trainer/standins/A320Lights.h"
#include "trainer/standins/A320Undercariage.h"
#include "trainer/standins/Ads.h"
#include "trainer/standins/Afcs.h"
#include "trainer/standins/AfcsFgpInterface.h"
#include "trainer/standins/Ats.h"
#include "trainer/standins/Clock.h"
#include "trainer/standins/Comms.h"
#include "trainer/standins/DisplaySystem.h"
#include "trainer/standins/DualFmc.h"
#include "trainer/standins/Eqm.h"
#include "trainer/standins/Fms.h"
#include "trainer/standins/NavRadioSystem.h"
#include "trainer/standins/PhaseOfFlight.h"
#include "trainer/standins/RadioAltimeter.h"
#include "trainer/standins/RealTimeAtmosphere.h"
#include "trainer/standins/ThrottleBox.h"
#include "trainer/standins/Wbc.h"

namespace {
// One flag for all instances of the model, handed to RegisterVersionIdents by each constructor.
bool s_registered = false;
// Terrain elevation of the start-up position, metres.
constexpr double kStartTerrainElevation = 93.75;
// Height of the wheels above the terrain at the start, metres.
constexpr double kStartHeightOffset = 5.625;
// The FMGC and the panels work as an A320 (type 13); the block says 10.
constexpr int kA320Fit = 13;
} // namespace

A320AircraftModel::A320AircraftModel()
{
    RegisterVersionIdents(s_registered, "A320AircraftModel",
                          {"%Z% A320AircraftModel Zelk_P_0002_01 A320AircraftModel.cpp $Revision: 1.12 $",
                           "%Z% A320AircraftModel Zelk_P_0002_01 A320AircraftModel.h $Revision: 1.6 $"});
}

A320AircraftModel::~A320AircraftModel()
{
    Delete();
}

// The block stays the caller's: it is kept and handed to the models but not deleted here, so it
// must outlive them. The model pointers are overwritten without being freed, so call Delete before
// creating again.
bool A320AircraftModel::Create(SimBlock* sim)
{
    m_sim = sim;
    // Written before the first model is built, so the start-up elevation is already in the block
    // when their constructors run.
    if (m_sim)
        m_sim->Set(TerrainElevation, kStartTerrainElevation);

    m_aero = new A320AeroModel(sim);
    m_fltCtls = new CA320FltCtls(sim);
    m_eqm = new ZelkP0001_02_Eqm(sim, 10);
    m_dualFmc = new CDualFmc(sim, 0);
    m_phaseOfFlight = new CPhaseOfFlight(sim);
    m_undercarriage = new CA320_Undercariage(sim);
    m_atmosphere = new RealTimeAtmosphere(sim);
    m_displaySystem = new DisplaySystem(sim);
    m_adirs = new CA320Adirs(sim);
    m_afcs = new CAfcs(sim);
    m_lights = new CA320_Lights(sim);
    m_evac = new CA320_Evac(sim);
    m_ads = new CAds(sim);
    m_calls = new CA320_CallsSys(sim);
    m_fuel = new A320_FuelModel(sim);
    m_wbc = new ZelkP0001_02_Wbc(sim);
    m_engines = new A320Engines(sim);
    m_throttleBox = new CThrottleBox(sim);
    m_flaps = new CA320_FlapSys(sim);
    m_radioAltimeter = new ZelkP0001_02_RadioAltimeter(sim);
    m_fcuInterface = new ZelkP0001_02_AfcsFgpInterface(sim);
    m_clock = new ZelkP0001_02_Clock(sim);
    m_comms = new CComms(sim);
    m_navRadios = new CNavRadioSystem(sim);
    m_fms = new ZelkP0001_02_Fms(sim);
    m_ats = new CAts(sim);

    // On failure the models stay allocated, without their initialisation or aircraft type, until
    // Delete or the destructor frees them. Step tests only that m_aero exists, so the caller must
    // heed this result before stepping.
    if (!m_dualFmc->IsInitialised())
        return false;

    m_fltCtls->Initialise();
    m_eqm->Initialise(kStartHeightOffset);
    m_ads->SetAircraftType(kA320Fit);
    m_displaySystem->SetAircraftType(kA320Fit);
    m_fcuInterface->SetAircraftType(kA320Fit);
    m_clock->SetAircraftType(kA320Fit);
    m_comms->SetAircraftType(kA320Fit);
    m_navRadios->SetAircraftType(kA320Fit);
    m_fms->SetAircraftType(kA320Fit);
    m_ats->SetAircraftType(kA320Fit);
    m_afcs->SetAircraftType(kA320Fit);
    m_dualFmc->SetAircraftType(kA320Fit);
    m_wbc->SetAircraftType(kA320Fit);
    m_aero->SetAircraftType(kA320Fit);
    m_flaps->SetAircraftType(kA320Fit);
    m_throttleBox->Initialise();
    return true;
}

void A320AircraftModel::Delete()
{
    // In the order of creation. Deleting a null pointer does nothing, so a
    // second call after Delete (the destructor) is harmless only if the
    // pointers are cleared as well.
    delete m_aero;
    delete m_fltCtls;
    delete m_eqm;
    delete m_dualFmc;
    delete m_phaseOfFlight;
    delete m_undercarriage;
    delete m_atmosphere;
    delete m_displaySystem;
    delete m_adirs;
    delete m_afcs;
    delete m_lights;
    delete m_evac;
    delete m_ads;
    delete m_calls;
    delete m_fuel;
    delete m_wbc;
    delete m_engines;
    delete m_throttleBox;
    delete m_flaps;
    delete m_radioAltimeter;
    delete m_fcuInterface;
    delete m_clock;
    delete m_comms;
    delete m_navRadios;
    delete m_fms;
    delete m_ats;
    // Cleared pointers also switch the object off: Step returns at once on a null m_aero, and the
    // queries test their own model's pointer before using it.
    m_aero = nullptr;
    m_fltCtls = nullptr;
    m_eqm = nullptr;
    m_dualFmc = nullptr;
    m_phaseOfFlight = nullptr;
    m_undercarriage = nullptr;
    m_atmosphere = nullptr;
    m_displaySystem = nullptr;
    m_adirs = nullptr;
    m_afcs = nullptr;
    m_lights = nullptr;
    m_evac = nullptr;
    m_ads = nullptr;
    m_calls = nullptr;
    m_fuel = nullptr;
    m_wbc = nullptr;
    m_engines = nullptr;
    m_throttleBox = nullptr;
    m_flaps = nullptr;
    m_radioAltimeter = nullptr;
    m_fcuInterface = nullptr;
    m_clock = nullptr;
    m_comms = nullptr;
    m_navRadios = nullptr;
    m_fms = nullptr;
    m_ats = nullptr;
}

// Counts the non-null pointers, each comparison adding 0 or 1. The result is 26 after Create, even
// when that returned false, and 0 after Delete. A model added to Create and Delete needs an entry
// here too.
int A320AircraftModel::GetModelCount() const
{
    const void* models[] = {m_aero,          m_fltCtls,
                            m_eqm,           m_dualFmc,
                            m_phaseOfFlight, m_undercarriage,
                            m_atmosphere,    m_displaySystem,
                            m_adirs,         m_afcs,
                            m_lights,        m_evac,
                            m_ads,           m_calls,
                            m_fuel,          m_wbc,
                            m_engines,       m_throttleBox,
                            m_flaps,         m_radioAltimeter,
                            m_fcuInterface,  m_clock,
                            m_comms,         m_navRadios,
                            m_fms,           m_ats};
    int n = 0;
    for (const void* m : models)
        n += m != nullptr;
    return n;
}

void A320AircraftModel::Step(double dt)
{
    if (!m_aero)
        return; // nothing built
    // Must stay ahead of the assignments below, because the chain uses the m_dt left by the
    // previous step.
    StepFlightModel();
    // A group run on every second or fourth step is given two or four times dt, so at a steady
    // rate its models cover the same simulated time as the others. With dt = 0.05 the quarter
    // groups get 0.2 and the half steps 0.025.
    m_dt4 = 4.0 * dt;
    m_dt2 = 2.0 * dt;
    m_dt = dt;
    m_dtHalf = dt / 2.0;
    // The phase runs 0 to 15 and wraps. Sixteen divides by both 2 and 4, so neither rotation skips
    // a group at the wrap: phase 15 gives groups 1 and 3, and the next step, phase 0, gives groups
    // 0 and 0.
    if (++m_phase > 15)
        m_phase = 0;
    StepEveryFrame(dt);
    StepAlternate(m_phase % 2);
    StepQuarter(m_phase % 4);
    StepBlinkBytes();
}

// Runs an extra pass of five models in modes 2, 3 and 4, on top of their scheduled updates in the
// same step. The flight controls are told the state on every step, in the other modes too, so they
// also learn when it ends. Without a block the mode counts as 0 and the chain stays off.
void A320AircraftModel::StepFlightModel()
{
    int mode = m_sim ? m_sim->Get(SimulationMode) : 0;
    bool trimming = mode == 2 || mode == 3 || mode == 4;
    Trace(trimming ? "FltCtls.FlightModelOn" : "FltCtls.FlightModelOff", 0.0);
    m_fltCtls->SetFlightModelState(trimming);
    if (!trimming)
        return;
    // The chain runs with the step period of the previous step.
    Trace("Atmosphere", 0.0);
    m_atmosphere->Update();
    Trace("Eqm", m_dt);
    m_eqm->Update(m_dt);
    Trace("Aero", m_dt);
    m_aero->Update(m_dt);
    Trace("ThrottleBox", m_dt);
    m_throttleBox->Update(m_dt);
    Trace("Engines", m_dt);
    m_engines->Update(m_dt);
}

void A320AircraftModel::StepEveryFrame(double dt)
{
    Trace("Atmosphere", 0.0);
    m_atmosphere->Update();
    Trace("FcuInterface", dt);
    m_fcuInterface->Update(dt);
    Trace("Afcs", dt);
    m_afcs->Update(dt);
    Trace("FltCtls", dt);
    m_fltCtls->Update(dt);
    Trace("Adirs", dt);
    m_adirs->Update(dt);
    Trace("DisplaySystem", dt);
    m_displaySystem->Update(dt);
    Trace("RadioAltimeter", dt);
    m_radioAltimeter->Update(dt);
    // Undercarriage and Eqm advance in turn, in two halves that add up to dt, so the second
    // undercarriage update follows an Eqm update within the same step.
    for (int half = 0; half < 2; ++half) {
        Trace("Undercarriage", m_dtHalf);
        m_undercarriage->Update(m_dtHalf);
        Trace("Eqm", m_dtHalf);
        m_eqm->Update(m_dtHalf);
    }
}

// Even phases run the first group and odd phases the second. Quarter groups 0 and 2 therefore
// share their steps with the first group, 1 and 3 with the second.
void A320AircraftModel::StepAlternate(int phase)
{
    if (phase == 0) {
        Trace("DualFmc", m_dt2);
        m_dualFmc->FmcUpdate(m_dt2);
        Trace("Ats", m_dt2);
        m_ats->Update(m_dt2);
        Trace("Aero", m_dt2);
        m_aero->Update(m_dt2);
    } else {
        Trace("Fms", m_dt2);
        m_fms->Update(m_dt2);
        Trace("Engines", m_dt2);
        m_engines->Update(m_dt2);
        Trace("Ads", m_dt2);
        m_ads->Update(m_dt2);
    }
}

void A320AircraftModel::StepQuarter(int phase)
{
    switch (phase) {
    case 0:
        Trace("Fuel", m_dt4);
        m_fuel->Update(m_dt4);
        break;
    case 1:
        Trace("PhaseOfFlight", m_dt4);
        m_phaseOfFlight->Update(m_dt4);
        break;
    case 2:
        Trace("NavRadios", m_dt4);
        m_navRadios->Update(m_dt4);
        break;
    // Phase 3, the only other value the modulo can give.
    default:
        Trace("Flaps", m_dt4);
        m_flaps->Update(m_dt4);
        Trace("Clock", m_dt4);
        m_clock->Update(m_dt4);
        Trace("Wbc", m_dt4);
        m_wbc->Update(m_dt4);
        Trace("ThrottleBox", m_dt4);
        m_throttleBox->Update(m_dt4);
        break;
    }
}

// Each counter climbs by one a step, and its byte is written 1 while the counter is above zero.
// Past the limit the byte drops to 0 and the counter restarts at the negative limit. For the first
// byte, entry at 61 clears it and leaves -59; it stays 0 until the counter reaches 1, then is 1
// for 60 steps. That makes 61 steps off and 60 on, counted in steps and not in seconds, so the
// blink rate follows the step rate. The second byte has 31 off and 30 on.
void A320AircraftModel::StepBlinkBytes()
{
    if (!m_sim)
        return;
    if (m_blink60 > 60) {
        m_sim->Set(BlinkPhase60, uint8_t{0});
        m_blink60 = -60;
    }
    if (m_blink60 > 0)
        m_sim->Set(BlinkPhase60, uint8_t{1});
    ++m_blink60;
    if (m_blink30 > 30) {
        m_sim->Set(BlinkPhase30, uint8_t{0});
        m_blink30 = -30;
    }
    if (m_blink30 > 0)
        m_sim->Set(BlinkPhase30, uint8_t{1});
    ++m_blink30;
}

// Gives 0.0 while no models exist, as the other numeric queries do, so a caller cannot tell that
// from a real zero.
double A320AircraftModel::GetZeroFuelWeight() const
{
    return m_eqm ? m_eqm->GetZeroFuelWeight() : 0.0;
}

double A320AircraftModel::GetGrossWeight() const
{
    return m_eqm ? m_eqm->GetGrossWeight() : 0.0;
}

double A320AircraftModel::GetFuelOnBoard() const
{
    return m_fuel ? m_fuel->GetFuelQuantity() : 0.0;
}

// Only selector 0 is served; another selector, a null record or a missing FMC gives false and
// leaves the record alone.
bool A320AircraftModel::GetFlightPlanPoint(double record[3], int selector) const
{
    if (selector != 0 || !m_dualFmc || !record)
        return false;
    record[0] = m_dualFmc->GetFirstPointLatitude();
    record[1] = m_dualFmc->GetFirstPointLongitude();
    record[2] = m_dualFmc->GetFirstPointCourse();
    // A latitude or longitude of exactly zero counts as no point. The record has been overwritten
    // by then, so use its values only when the result is true.
    return record[0] * record[1] != 0.0;
}

double A320AircraftModel::GetCentreOfGravity() const
{
    return m_wbc ? m_wbc->GetCentreOfGravity() : 0.0;
}

// An entry made before Create or after Delete is dropped, not kept for later.
void A320AircraftModel::SetWbcEntry(double value)
{
    if (m_wbc)
        m_wbc->SetEntry(value);
}

double A320AircraftModel::GetRouteDistance() const
{
    return m_dualFmc ? m_dualFmc->GetRouteDistance() : 0.0;
}

bool A320AircraftModel::IsInHold() const
{
    return m_dualFmc && m_dualFmc->IsInHold();
}

bool A320AircraftModel::IsHoldExitArmed() const
{
    return m_dualFmc && m_dualFmc->IsHoldExitArmed();
}

bool A320AircraftModel::HasDiscontinuity() const
{
    return m_dualFmc && m_dualFmc->HasDiscontinuity();
}

// Without the radios the result is false and the record is left untouched.
bool A320AircraftModel::GetIlsIntercept(double record[4]) const
{
    return m_navRadios && m_navRadios->GetIlsIntercept(record);
}

void A320AircraftModel::ResetFlightControls()
{
    if (m_fltCtls)
        m_fltCtls->Reset();
}
