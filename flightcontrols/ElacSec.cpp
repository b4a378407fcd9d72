// The elevator and spoiler computers' reconfiguration, characteristic speeds,
// high-speed bias and automatic pitch trim, from the computer's own reads.
#include <cmath>

#include "flightcontrols/CElacSec.h"
#include "foundation/NumericHelpers.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FlightControlFields.h"
#include "simdata/FlightModelFields.h"

namespace {

// Collects what one computer knows about the other units, the hydraulics and the flight state, and
// turns it into laws, limits and trim orders. Reconfigure picks the pitch and roll laws, which
// UpdateAlphaSpeeds and the mode logic then read. ModeInputs, PitchInputs and RollInputs pack the
// computer's own reads for the steps that follow. Trim orders go into a single entry of the shared
// record, chosen by SetStabiliserChannel, next to two inhibit flags.
constexpr uint8_t kSlatsLockedBit = 8;
constexpr double kReducedBankLimit = 45.0; // deg
constexpr double kBankLimit = 67.0;        // deg
constexpr double kRecentringPitch = 2.5;   // deg
constexpr double kRecentringTime = 30.0;   // s
constexpr double kRecentringLimit = 0.2;   // deg
constexpr double kTrimInhibitBank = 33.0;  // deg

} // namespace

int CElacSec::Reconfigure(bool fault)
{
    const SimBlock& sim = *m_sim;
    ReconfigurationInputs in;
    in.computerNumber = m_computerNumber;
    in.computerState = m_computerState;
    // Each status other than operative counts as lost, so a unit that is still resetting is
    // treated like a failed one.
    for (uint32_t i = 0; i < 2; ++i)
        in.elacLost[i] = sim[ElacStatusCodes[i]] != kFccOperative;
    for (uint32_t i = 0; i < 3; ++i) {
        in.secLost[i] = sim[SecStatusCodes[i]] != kFccOperative;
        in.inertialPowered[i] = sim[InertialUnitPowered[i]] != 0;
        in.inertialValid[i] = m_inertialUnitStatus[i] != 0;
        in.airDataValid[i] = m_airDataUnitStatus[i] != 0;
        in.forceLaw[i] = sim[LawOverrides[i]] != 0;
    }
    in.slatsLocked = (sim[HighLiftFaultBits] & kSlatsLockedBit) != 0;
    in.meanSlat = m_meanSlat;
    in.meanFlap = m_meanFlap;
    in.slatFault = sim[SlatFault] != 0;
    in.bothFacsLost = !m_shared->fac[0].valid && !m_shared->fac[1].valid;
    in.spoilersBothSides = SpoilersAvailableBothSides();
    in.green = m_greenAvailable;
    in.blue = m_blueAvailable;
    in.yellow = m_yellowAvailable;
    in.alternateFlareWeight = m_alternateWeights.y;
    // The law of the previous step is an input to the choice, so it must be read before m_pitchLaw
    // is overwritten below.
    in.previousPitchLaw = m_pitchLaw;
    in.radioAltitude = sim[RadioAltitude];
    in.radioAltitudeValid = m_radioAltitudeValid;
    in.directRequest = sim[GearDown] != 0;
    in.fault = fault;

    // The leading colons reach the free function; without them the name would find this member.
    const ReconfigurationResult r = ::Reconfigure(in);
    m_pitchLaw = r.pitchLaw;
    m_rollLaw = r.rollLaw;
    // UpdateModes and ComputePitchCommand follow the code, UpdateAlphaSpeeds follows m_pitchLaw,
    // so both are set together.
    m_pitchLawCode = r.pitchLaw;
    for (int i = 0; i < 5; ++i)
        m_reasons[i] = r.reasons[i];
    m_dualFailure = r.reasons[0];
    return r.result;
}

void CElacSec::UpdateAlphaSpeeds()
{
    // Takes the pitch law last set by Reconfigure, so it belongs after it in a step if the speeds
    // are to match the new law.
    m_alphaSpeeds.UpdateAlphaSpeeds(*m_sim, m_pitchLaw, m_meanSlat, m_meanFlap, m_flapConfiguration);
    m_alphaSpeeds.GetAlphaSpeeds(m_alphaRecord);
}

// Steps the bias by m_dt. PitchInputs already calls this, so call that once per step.
double CElacSec::ComputeHighSpeedBias()
{
    return m_highSpeedBias.Step(m_cas, m_highSpeedReference, m_airspeedTrend, m_shared->elevatorFade, m_pitch, m_dt);
}

bool CElacSec::BankLimitReduced() const
{
    return IsOperative() && m_cas < m_alphaRecord.alphaProtection && !m_below50Ft;
}

void CElacSec::SetStabiliserChannel(int group, int index)
{
    if (group < 0) {
        m_stabiliserGroup = -1;
        return;
    }
    // Groups stop at 2 and indices at 1, which keeps group x 2 + index within the six shared
    // entries: group 1, index 1 is entry 3, and the highest is 5.
    m_stabiliserGroup = group > 2 ? 2 : group;
    m_stabiliserIndex = index < 0 ? 0 : (index > 1 ? 1 : index);
    ClearStabiliserEntry();
}

ValidCommand* CElacSec::StabiliserEntry() const
{
    if (m_stabiliserGroup < 0 || !m_shared)
        return nullptr;
    return &m_shared->stabTrimChannels[m_stabiliserGroup * 2 + m_stabiliserIndex];
}

void CElacSec::ClearStabiliserEntry()
{
    if (ValidCommand* entry = StabiliserEntry())
        *entry = ValidCommand{};
}

// A computer without an entry returns before touching the inhibits, so they keep what the computer
// on the stabiliser wrote.
void CElacSec::ComputeStabiliserCommand(double dt)
{
    ValidCommand* entry = StabiliserEntry();
    if (!entry)
        return;
    const SimBlock& sim = *m_sim;
    entry->valid = 1;
    // After touchdown, in ground mode with the pitch below 2.5 degrees, the trim is recentred
    // during the first 30 s on the ground.
    const bool recentring = m_modes.mode == 0 && m_pitch < kRecentringPitch && m_secondGroundTimer < kRecentringTime;
    if (m_injectedFault) {
        m_stabiliser.Reset();
        entry->value = 0.0;
    } else if (recentring) {
        // The order is the present position held within 0.2 degrees of zero: from 3.0 it asks for
        // 0.2, while at -0.1 it asks for no change.
        entry->value = LimitValue(-kRecentringLimit, sim[StabiliserPosition], kRecentringLimit);
    } else {
        entry->value = m_stabiliser.Compute(m_inputs.flapLeverUp != 0, m_pitchCommand, dt, m_inputs.autopilot[1]);
    }
    // Both inhibits start clear on each call, so one lasts only as long as its cause. Low speed
    // blocks the negative direction alone; the other causes block both.
    bool noPositive = false, noNegative = false;
    if (m_below50Ft && !recentring)
        noPositive = noNegative = true;
    if (sim[LowSpeedFlag])
        noNegative = true;
    if (sim[PitchProtectionActive])
        noPositive = noNegative = true;
    if (std::fabs(m_roll) > kTrimInhibitBank)
        noPositive = noNegative = true;
    m_shared->noPositiveTrim = noPositive;
    m_shared->noNegativeTrim = noNegative;
}

ElacSecModeInputs CElacSec::ModeInputs() const
{
    ElacSecModeInputs in;
    in.onGround = m_onGround;
    in.below50Ft = m_below50Ft;
    in.gearDown = m_gearDown;
    in.autopilotEngaged = m_autopilotEngaged;
    in.pitch = m_pitch;
    // Still the command of the previous step when the modes are updated before the new one is
    // computed.
    in.command = m_pitchCommand;
    in.upperTravel = m_shared->limits.elevatorUpper;
    in.lowerTravel = m_shared->limits.elevatorLower;
    in.dt = m_dt;
    return in;
}

ElacSecPitchInputs CElacSec::PitchInputs()
{
    ElacSecPitchInputs in;
    in.stick = m_inputs.pitchStick;
    in.deadBand = m_inputs.pitchDeadBand;
    in.dt = m_dt;
    in.highSpeedBias = ComputeHighSpeedBias();
    in.cas = m_cas;
    in.pitch = m_pitch;
    in.pitchRate = m_pitchRate;
    in.roll = m_roll;
    in.yawRate = m_yawRate;
    in.radioAltitude = m_radioAltitude;
    in.dualFailure = m_dualFailure;
    in.autopilotGains[0] = m_autopilot[3];
    in.autopilotGains[1] = m_autopilot[4];
    in.autopilotPitch = m_autopilot[1];
    return in;
}

RollInput CElacSec::RollInputs() const
{
    RollInput in{};
    in.stick = m_inputs.rollStick;
    in.deadBand = m_inputs.rollDeadBand;
    in.dt = m_dt;
    in.cas = m_cas;
    in.roll = m_roll;
    in.rollRate = m_rollRate;
    in.yawRate = m_yawRate;
    // The limit is 45 degrees instead of 67 while slow, so the alpha record should be up to date
    // before this is called.
    in.bankLimit = BankLimitReduced() ? kReducedBankLimit : kBankLimit;
    in.protection = GetProtectionActive();
    return in;
}

void CElacSec::HandTrendToLaws()
{
    const double trend = m_airspeedTrend;
    m_pitchDirect.SetAirspeedTrend(trend);
    m_pitchAlternate.SetAirspeedTrend(trend);
    m_pitchNormal.SetAirspeedTrend(trend);
    m_flare.SetAirspeedTrend(trend);
}
