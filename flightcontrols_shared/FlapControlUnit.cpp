// The generic flap and slat control unit.
#include "flightcontrols_shared/FlapControlUnit.h"

#include <cstring>

#include "foundation/NumericHelpers.h"
#include "foundation/Units.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FlightControlFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/SimulationFields.h"

namespace {

constexpr int kSfcc1 = 34; // unit on bus 3 and electrical consumer
constexpr int kSfcc2 = 35;
constexpr int kModelSlot = 8;
constexpr int kSigCas = 44;
constexpr int kSigFlap1 = 51;
constexpr int kSigFlap2 = 52;
constexpr int kSigSlat1 = 53;
constexpr int kSigSlat2 = 54;
constexpr int kSigLeverState = 55;
constexpr int kBusSignals[] = {kSigFlap1, kSigSlat1, kSigFlap2, kSigSlat2, kSigLeverState};

constexpr double kLowSpeedFlap = 17.0;        // deg, position 1 below 100 kt
constexpr double kFlapMaximum = 32.0;         // deg
constexpr double kSlatMaximum = 32.0;         // deg
constexpr double k100Kt = 51.44456333854638;  // m/s
constexpr double k200Kt = 102.88912667709276; // m/s
constexpr double kLowSpeedTime = 10.0;        // s
constexpr double kSlatAlphaLockAngle = 1.0;   // deg the slats hold above
constexpr double kRestorableTarget = -5.0;

// Inoperative-list keys.
constexpr int kKeySfcc2 = 2341231;
constexpr int kKeySfcc1 = 2332231;
constexpr int kKeyFlapSystem = 2331731;
constexpr int kKeyFlapsLocked = 842596;
constexpr int kKeySlatsLocked = 441453;
constexpr int kKeyFlapsHydraulics = 73452136;
constexpr int kKeySlatsHydraulics = 76234121;

enum FaultBit : uint8_t {
    kNoFlapHydraulics = 1,
    kNoSlatHydraulics = 2,
    kChangePending = 4,
    kSlatsLocked = 8,
    kFlapsLocked = 16,
    kSlatAlphaLock = 32,
};

bool PhaseWithoutHydraulicEntries(EcamPof phase)
{
    switch (phase) {
    case EcamPof::Parked:
    case EcamPof::Above80Knots:
    case EcamPof::LiftOff:
    case EcamPof::Touchdown:
    case EcamPof::FlightEnd:
    case EcamPof::ShutDown:
    case EcamPof::AtGate: return true;
    default: return false;
    }
}

} // namespace

ZelkP0001_02_FlapControlUnit::ZelkP0001_02_FlapControlUnit(SimBlock* sim) : m_sim(sim)
{
    m_leverLatch.Set(static_cast<int32_t>(-1));
    m_constructing = true;
    m_power[0].ConnectConsumer(sim, kSfcc1);
    m_power[1].ConnectConsumer(sim, kSfcc2);
    m_initMessage = std::make_unique<ZelkP0001_02_InitMessage>(sim, kModelSlot);
    m_initMessage->SetInitMessage("FlapControlUnit", "$Revision: 1.5 $", "Multiple A/C fit");
    m_initMessage->SetInitError("ZelkP0001_02_FlapControlUnit::ZelkP0001_02_FlapControlUnit",
                                "Instansaited Flap Control Unit Model Zelk-P-0001-02-70XX");
    m_inop = std::make_unique<InopSystem>(sim);
    m_bus3 = std::make_unique<ZelkP0001_02_ArincBus>(3, ZelkP0001_02_ArincBus::TableOf(sim, 3));
    m_bus1 = std::make_unique<ZelkP0001_02_ArincBus>(1, ZelkP0001_02_ArincBus::TableOf(sim, 1));
    SetUpArincBus();
    OutputOnBus(false, kSfcc1);
    OutputOnBus(false, kSfcc2);
    m_constructing = false;
    ZelkP0001_02_FlapControlUnit::SetDefaults();
}

ZelkP0001_02_FlapControlUnit::~ZelkP0001_02_FlapControlUnit() = default;

void ZelkP0001_02_FlapControlUnit::SetDefaults()
{
    m_positions[0] = {0.0, 18.0, 124.75306609597497};
    m_positions[1] = {22.0, 26.0, 102.11745822701457};
    m_positions[2] = {26.0, 32.0, 96.97300189315992};
    m_positions[3] = {32.0, 32.0, 93.88632809284714};
    m_flapRateBase = 3.9;
    m_slatRateBase = 2.5;
    m_deadBand = 0.2;
    m_secondBand = 0.2;
}

void ZelkP0001_02_FlapControlUnit::SetUpArincBus()
{
    const int units[] = {kSfcc1, kSfcc2};
    for (int slot = 0; slot < 2; ++slot) {
        bool ok = true;
        for (int signal : kBusSignals)
            ok = m_bus3->SetSource(signal, slot, units[slot]) && ok;
        if (!ok)
            m_initMessage->SetInitError("ZelkP0001_02_FlapControlUnit::SetUpArincBus", m_bus3->GetErrorText());
    }
}

void ZelkP0001_02_FlapControlUnit::OutputOnBus(bool status, int unit)
{
    const int code = GetStateCode(m_changePending ? -2 : m_previousSelected);
    m_leverStateCode = code;
    const int slot = unit == kSfcc1 ? 0 : 1;
    const double values[] = {m_flapPosition[0], m_slatPosition[0], m_flapPosition[1], m_slatPosition[1]};
    bool ok = true;
    for (int i = 0; i < 4; ++i)
        ok = m_bus3->SetSignalValue(kBusSignals[i], &values[i], ARINC_DOUBLE, unit, slot) && ok;
    const int32_t code32 = code;
    ok = m_bus3->SetSignalValue(kSigLeverState, &code32, ARINC_INT32, unit, slot) && ok;
    if (!ok && m_constructing)
        m_initMessage->SetInitError("ZelkP0001_02_FlapControlUnit::OutputOnBus", m_bus3->GetErrorText());
    for (int signal : kBusSignals)
        m_bus3->SetSignalStatus(signal, slot, unit, status ? 1 : 0);
    SimBlock& sim = *m_sim;
    sim[FlapLeverUpFlag] = code == 1 ? 1 : 0;
    sim[FlapLeverCode] = code;
}

void ZelkP0001_02_FlapControlUnit::Update(double dt)
{
    SimBlock& sim = *m_sim;
    if (sim[FreezeByte])
        return;
    m_dt = dt;
    if (sim[WeatherSetRequest])
        RestorePositions();

    UpdateLowSpeedTimer();
    UpdatePower();
    UpdateInopEntries();

    m_leverLatch.Set(static_cast<int32_t>(ReadLever()));
    const int latched = m_leverLatch.GetInt();
    m_afterLoadRelief = ApplyLoadRelief(latched);
    if (!m_changePending)
        m_selectedPosition = m_afterLoadRelief;
    if (!m_moving) {
        if (IsOverspeed(m_selectedPosition)) {
            m_selectedPosition = NextLowerPosition(m_previousSelected);
            m_loadReliefActive = true;
        } else {
            m_selectedPosition = m_afterLoadRelief;
            m_loadReliefActive = false;
        }
    }
    m_changePending = !(m_selectedPosition == m_afterLoadRelief && latched == m_afterLoadRelief);

    TargetAndMove(dt, kFlapMaximum, kSlatMaximum);
}

void ZelkP0001_02_FlapControlUnit::TargetAndMove(double dt, double flapMaximum, double slatMaximum)
{
    SetTargets();
    m_angleOfAttack = m_sim->Record(MotionSummary).angleOfAttack * kDegreesPerRadian;
    ReadAlphaLock(m_airspeed, m_angleOfAttack);

    OutputOnBus(m_powered, kSfcc1);
    OutputOnBus(m_powered, kSfcc2);
    OutputStatusBits();
    OutputTargets();
    OnOutputsWritten();

    if (m_powered) {
        m_moving = false;
        MoveFlaps(dt);
        MoveSlats(dt);
        OutputPositionsWithin(flapMaximum, slatMaximum);
    }
}

void ZelkP0001_02_FlapControlUnit::SetTargets()
{
    SetTargetsWith(m_lowSpeed ? kLowSpeedFlap : m_positions[0].flap);
}

void ZelkP0001_02_FlapControlUnit::SetTargetsWith(double firstPositionFlap)
{
    switch (m_selectedPosition) {
    case 1:
        m_currentDeadBand = m_deadBand;
        m_flapTarget = firstPositionFlap;
        m_slatTarget = m_positions[0].slat;
        break;
    case 2:
    case 3:
    case 4:
        m_currentDeadBand = m_deadBand;
        m_flapTarget = m_positions[m_selectedPosition - 1].flap;
        m_slatTarget = m_positions[m_selectedPosition - 1].slat;
        break;
    default:
        m_currentDeadBand = 0.0;
        m_flapTarget = -1.0;
        m_slatTarget = -1.0;
        break;
    }
}

void ZelkP0001_02_FlapControlUnit::MoveFlaps(double dt)
{
    SimBlock& sim = *m_sim;
    m_currentFlapRate = FlapRate((m_flapPosition[0] + m_flapPosition[1]) / 2.0) * m_powerFactor;
    sim[SlatsExtendedFlag] = 0;
    sim[FlapsExtendedFlag] = 0;
    for (double& p : m_flapPosition) {
        if (p < m_flapTarget - m_currentDeadBand) {
            if (!m_flapsLocked)
                p += dt * m_currentFlapRate;
            m_moving = true;
            sim[FlapsExtendedFlag] = p > 0.0 ? 1 : 0;
        } else if (p > m_flapTarget + m_currentDeadBand) {
            if (!m_flapsLocked)
                p -= dt * m_currentFlapRate;
            m_moving = true;
            sim[FlapsExtendedFlag] = p > 0.0 ? 1 : 0;
        }
    }
}

void ZelkP0001_02_FlapControlUnit::MoveSlats(double dt)
{
    SimBlock& sim = *m_sim;
    m_meanSlat = (m_slatPosition[0] + m_slatPosition[1]) / 2.0;
    m_currentSlatRate = SlatRate(m_meanSlat) * m_powerFactor;
    m_slatAlphaLockActive = m_slatTarget < 0.0 && m_slatAlphaLockInput;
    for (double& p : m_slatPosition) {
        if (p < m_slatTarget - m_currentDeadBand) {
            if (!m_slatsLocked)
                p += dt * m_currentSlatRate;
            m_moving = true;
            sim[SlatsExtendedFlag] = p > 0.0 ? 1 : 0;
        } else if (p > m_slatTarget + m_currentDeadBand && !(p > kSlatAlphaLockAngle && m_slatAlphaLockActive)) {
            if (!m_slatsLocked)
                p -= dt * m_currentSlatRate;
            m_moving = true;
            sim[SlatsExtendedFlag] = p > 0.0 ? 1 : 0;
        }
    }
}

double ZelkP0001_02_FlapControlUnit::FlapRate(double x)
{
    const SimBlock& sim = *m_sim;
    const bool common = sim[HydraulicStatusFit7[0]] != 0;
    const bool second = sim[HydraulicStatusFit7[2]] != 0;
    const double k = (common ? m_flapRateBase / 2.0 : 0.0) + (second ? m_flapRateBase / 2.0 : 0.0);
    m_flapHydraulics = common || second;
    return k * ((kFlapMaximum - x) * 0.025 + 0.1);
}

double ZelkP0001_02_FlapControlUnit::SlatRate(double x)
{
    const SimBlock& sim = *m_sim;
    const bool common = sim[HydraulicStatusFit7[0]] != 0;
    const bool second = sim[HydraulicStatusFit7[1]] != 0;
    const double k = (common ? m_slatRateBase / 2.0 : 0.0) + (second ? m_slatRateBase / 2.0 : 0.0);
    m_slatHydraulics = common || second;
    return k * ((kSlatMaximum - x) * 0.04 + 0.1);
}

void ZelkP0001_02_FlapControlUnit::ReadAlphaLock(double, double)
{
    m_slatAlphaLockInput = (*m_sim)[LowSpeedFlag] != 0;
}

void ZelkP0001_02_FlapControlUnit::UpdateLowSpeedTimer()
{
    if (m_airspeed < k100Kt)
        m_lowSpeedTimer += m_dt;
    else if (m_airspeed > k200Kt)
        m_lowSpeedTimer = 0.0;
    m_lowSpeed = m_lowSpeedTimer > kLowSpeedTime;
}

void ZelkP0001_02_FlapControlUnit::UpdatePower()
{
    SimBlock& sim = *m_sim;
    m_sfcc1Failure = sim[Sfcc1Failure] != 0;
    m_sfcc1Operative = m_power[0].IsPowered() && !m_sfcc1Failure;
    m_sfcc2Operative = m_power[1].IsPowered();
    m_flapLockFailure = sim[FlapLockFailure] != 0;
    m_slatLockFailure = sim[SlatLockFailure] != 0;
    const int operative = (m_sfcc1Operative ? 1 : 0) + (m_sfcc2Operative ? 1 : 0);
    m_powerFactor = operative == 2 ? 1.0 : operative == 1 ? 0.5 : 0.0;
    m_powered = operative > 0;
    m_flapsLocked = !(m_powered && m_flapHydraulics);
    m_slatsLocked = !(m_powered && m_slatHydraulics);
    m_bus3->SetLriStatus(m_sfcc1Operative ? 1 : 0, kSfcc1);
    m_bus3->SetLriStatus(m_sfcc2Operative ? 1 : 0, kSfcc2);
    m_power[0].ReportPowerState(m_sfcc1Operative);
    m_power[1].ReportPowerState(m_sfcc2Operative);
    m_flapsLocked = m_flapsLocked && m_flapLockFailure;
    m_slatsLocked = m_slatsLocked && m_slatLockFailure;
}

void ZelkP0001_02_FlapControlUnit::OutputPositions()
{
    OutputPositionsWithin(kFlapMaximum, kSlatMaximum);
}

void ZelkP0001_02_FlapControlUnit::OutputPositionsWithin(double flapMaximum, double slatMaximum)
{
    SimBlock& sim = *m_sim;
    if (m_flapPosition[0] < 0.0 && m_flapPosition[1] < 0.0 && m_slatPosition[0] < 0.0 && m_slatPosition[1] < 0.0) {
        m_moving = false;
        sim[SlatsExtendedFlag] = 0;
        sim[FlapsExtendedFlag] = 0;
    }
    if (sim[FlapsExtendedFlag])
        m_flapsLocked = m_flapLockFailure;
    if (sim[SlatsExtendedFlag])
        m_slatsLocked = m_slatLockFailure;
    if (m_slatFault)
        m_slatsLocked = true;
    m_previousSelected = m_selectedPosition;
    sim[FlightControlPositions[2]] = LimitValue(0.0, m_flapPosition[0], flapMaximum);
    sim[FlightControlPositions[3]] = LimitValue(0.0, m_flapPosition[1], flapMaximum);
    sim[FlightControlPositions[0]] = LimitValue(0.0, m_slatPosition[0], slatMaximum);
    sim[FlightControlPositions[1]] = LimitValue(0.0, m_slatPosition[1], slatMaximum);
}

void ZelkP0001_02_FlapControlUnit::UpdateInopEntries()
{
    const SimBlock& sim = *m_sim;
    if (!m_sfcc1Operative && m_sfcc2Operative)
        m_inop->AddInopAndWarn("SFCC 2", kKeySfcc2, 1, 19, 1);
    else
        m_inop->RemoveInopEntry(kKeySfcc2);
    if (!m_sfcc2Operative && m_sfcc1Operative)
        m_inop->AddInopAndWarn("SFCC 1", kKeySfcc1, 1, 19, 1);
    else
        m_inop->RemoveInopEntry(kKeySfcc1);
    if (!m_sfcc1Operative && !m_sfcc2Operative)
        m_inop->AddInopAndWarn("FLAP SYSTEM", kKeyFlapSystem, 1, 19, 1);
    else
        m_inop->RemoveInopEntry(kKeyFlapSystem);
    if (m_flapsLocked)
        AddFlapsInop((sim[FlightControlPositions[2]] + sim[FlightControlPositions[3]]) / 2.0, kKeyFlapsLocked);
    else
        m_inop->RemoveInopEntry(kKeyFlapsLocked);
    if (m_slatsLocked)
        m_inop->AddInopEntry("SLATS", kKeySlatsLocked);
    else
        m_inop->RemoveInopEntry(kKeySlatsLocked);
    m_inop->RemoveInopEntry(kKeyFlapsHydraulics);
    m_inop->RemoveInopEntry(kKeySlatsHydraulics);
    if (!PhaseWithoutHydraulicEntries(FromUnderlying<EcamPof>(sim[EcamFlightPhase])) &&
        (m_sfcc1Operative || m_sfcc2Operative)) {
        if (!m_slatHydraulics)
            m_inop->AddInopEntry("SLATS", kKeySlatsHydraulics);
        if (!m_flapHydraulics)
            m_inop->AddInopEntry("FLAPS", kKeyFlapsHydraulics);
    }
}

void ZelkP0001_02_FlapControlUnit::AddFlapsInop(double x, int key)
{
    // The bounds are the flap angles of the low-speed position 1 and of positions 2 and 3.
    const int level = x < kLowSpeedFlap ? 21 : x < m_positions[1].flap ? 25 : x < m_positions[2].flap ? 26 : 28;
    m_inop->AddInopAndWarn("FLAPS", key, level, 22, 1);
}

void ZelkP0001_02_FlapControlUnit::AddSlatsInop(int key)
{
    m_inop->AddInopAndWarn("SLATS", key, 25, 21, 13);
}

int ZelkP0001_02_FlapControlUnit::ReadLever() const
{
    const SimBlock& sim = *m_sim;
    if (sim[FlapLeverDetents[0]])
        return -1;
    for (uint32_t i = 1; i <= 4; ++i)
        if (sim[FlapLeverDetents[i]])
            return static_cast<int>(i);
    return -1;
}

bool ZelkP0001_02_FlapControlUnit::IsOverspeed(int position)
{
    bool valid = false;
    m_airspeed = 0.0;
    const ArincSignalSlot* s = m_bus1->GetSignalSlot(1, kSigCas, 0);
    if (!s->status)
        s = m_bus1->GetSignalSlot(2, kSigCas, 1);
    if (s->status) {
        std::memcpy(&m_airspeed, s->value, sizeof m_airspeed);
        valid = true;
    }
    if (m_useSimAirspeed)
        m_airspeed = (*m_sim)[TrueAirspeed];
    if (!valid || position < 1 || position > 4)
        return false;
    return m_airspeed > m_positions[position - 1].limitSpeed;
}

int ZelkP0001_02_FlapControlUnit::NextLowerPosition(int position) const
{
    switch (position) {
    case 1:
    case -1: return -1;
    case 2:
    case 3:
    case 4: return position - 1;
    default: return m_previousSelected;
    }
}

int ZelkP0001_02_FlapControlUnit::ApplyLoadRelief(int lever)
{
    if (IsOverspeed(lever)) {
        m_loadReliefActive = true;
        return NextLowerPosition(lever);
    }
    return lever;
}

int ZelkP0001_02_FlapControlUnit::GetStateCode(int selection) const
{
    switch (selection) {
    case 1:
    case 2:
    case 3:
    case 4: return selection + (m_moving ? 11 : 1);
    case -2: return -1;
    default: return m_moving ? 10 : 1;
    }
}

const char* ZelkP0001_02_FlapControlUnit::GetLeverText()
{
    const char* text;
    switch (m_leverStateCode) {
    case 1: text = "UP"; break;
    case 2: text = "1"; break;
    case 3: text = "2"; break;
    case 4: text = "3"; break;
    case 5: text = "FULL"; break;
    case 10: text = "-> UP"; break;
    case 12: text = "-> 1"; break;
    case 13: text = "-> 2"; break;
    case 14: text = "-> 3"; break;
    case 15: text = "-> FULL"; break;
    case -1: text = "FLAP LOAD RELIEF"; break;
    default: text = "XXX"; break;
    }
    std::strncpy(m_leverText, text, sizeof m_leverText - 1);
    m_leverText[sizeof m_leverText - 1] = '\0';
    return m_leverText;
}

void ZelkP0001_02_FlapControlUnit::OutputStatusBits()
{
    uint8_t bits = 0;
    if (!m_flapHydraulics)
        bits |= kNoFlapHydraulics;
    if (!m_slatHydraulics)
        bits |= kNoSlatHydraulics;
    if (m_changePending)
        bits |= kChangePending;
    if (m_slatsLocked)
        bits |= kSlatsLocked;
    if (m_flapsLocked)
        bits |= kFlapsLocked;
    if (m_slatAlphaLockActive)
        bits |= kSlatAlphaLock;
    (*m_sim)[HighLiftFaultBits] = bits;
}

void ZelkP0001_02_FlapControlUnit::OutputTargets()
{
    SimBlock& sim = *m_sim;
    sim[FlapTargetPublished] = static_cast<float>(m_flapTarget);
    sim[SlatTargetPublished] = static_cast<float>(m_slatTarget);
    sim[SlatFault] = m_slatFault ? 1 : 0;
}

void ZelkP0001_02_FlapControlUnit::RestorePositions()
{
    const SimBlock& sim = *m_sim;
    if (sim[FlapTargetPublished] >= kRestorableTarget) {
        m_flapPosition[0] = m_flapPosition[1] = sim[FlapTargetPublished];
        m_slatPosition[0] = m_slatPosition[1] = sim[SlatTargetPublished];
    }
}
