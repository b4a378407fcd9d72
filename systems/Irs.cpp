/*
 * Feeds three inertial units with the aircraft's simulated motion and publishes their results on
 * bus 1, one bus unit for each. A step settles power first, then reads the motion and any position
 * entry, runs the models, publishes by state and ends with the shared summary. Two states exist
 * side by side: the one each model keeps, and m_irState, which the owner sets through SetIrState
 * and which decides what reaches the bus. The position error made by an entry is common to the
 * three units. The getters hand out values stored by the last publication, so they depend on the
 * step having run.
 */
#include "systems/Irs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/NumericHelpers.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "navdb/NavFcns.h"
#include "simdata/FlightModelFields.h"
#include "simdata/FmgcFields.h"
#include "simdata/SystemFields.h"

namespace {
constexpr int kInitSlot = 6;
// HoldTimer applies this in UpdateA320, so a short break in supply, such as a bus transfer, does
// not drop a unit.
constexpr double kPowerHold = 4.0;         // s a unit stays powered after its power is lost
constexpr double kEntryFade = 300.0;       // s for an entered position error to fade out
constexpr double kAttitudeInAlign = 670.0; // s of alignment left from which attitude is sent
constexpr double kTrackMinSpeed = 20.0;    // m/s
constexpr int kInopKey = 1023152;
// The constructor names a source for each of these. The list covers the signals SetArincBusOutputs
// writes plus the discretes word 30, so a signal added there belongs here too.
constexpr int kSignals[] = {16, 21, 22, 20, 24, 25, 27, 28, 26, 19, 23, 17, 18, 29, 30, 15, 14, 13};
constexpr int kDiscretes = 30;
const char* const kSide[3] = {"L", "R", "C"};
} // namespace

ZelkP0001_02_Irs::ZelkP0001_02_Irs(SimBlock* sim) : m_sim(sim)
{
    // Each unit gets its own drift and alignment time, so the three neither finish together nor
    // agree exactly.
    constexpr double kAlignTimes[kUnits] = {723.0, 715.0, 717.0};
    constexpr double kDrift[kUnits] = {0.0012, 0.0004, 0.0008};
    for (int i = 0; i < kUnits; ++i)
        m_unit[i] = std::make_unique<IrsModel>(12.53, 0.0, -0.45, kDrift[i], kAlignTimes[i]);
    m_bus = std::make_unique<ZelkP0001_02_ArincBus>(1, ZelkP0001_02_ArincBus::TableOf(sim, 1));
    for (int i = 0; i < kUnits; ++i)
        for (int signal : kSignals)
            m_bus->SetSource(signal, i, kFirstLri + i);
    // The first publication needs the units and the bus to exist already. No position is valid
    // yet, so it also fills m_outputs with the out-of-range markers.
    for (int i = 0; i < kUnits; ++i)
        SetArincBusOutputs(i);
    m_initMessage = std::make_unique<ZelkP0001_02_InitMessage>(sim, kInitSlot);
    // Checked after the first publication because that pass is what counts failed writes. Later
    // failures still raise the counter but are not reported from here.
    if (m_failedWrites > 0)
        m_initMessage->SetInitError("ZelkP0001_02_Irs::SetArincBusOutputs(int Side)", "bus write failed");
    m_constructing = false;
    m_inop = std::make_unique<InopSystem>(sim);
}

ZelkP0001_02_Irs::~ZelkP0001_02_Irs() = default;

void ZelkP0001_02_Irs::UpdateA320(double dt, const bool powered[kUnits])
{
    // A frozen step leaves timers, models, entry age and bus outputs as they were.
    if (m_sim->Get(FreezeByte) != 0)
        return;
    m_stepTime = dt;
    const bool quickAlign = m_sim->Get(QuickInertialAlign) != 0;
    for (int i = 0; i < kUnits; ++i) {
        m_powerIn[i] = powered[i];
        // Quick alignment also counts as power in the hold below, so it works on a unit whose
        // supply is off.
        if (quickAlign)
            m_unit[i]->AlignNow();
        m_unitPowered[i] = HoldTimer(quickAlign || m_powerIn[i], kPowerHold, m_powerHoldTimer[i], dt);
        m_unit[i]->SetPowerAndStep(m_unitPowered[i], dt);
    }

    ReadInputs();
    // The entry is taken before the reference is computed, so the models see the new position in
    // the same step.
    TakeAlignRequest();
    // The entry error ages with simulated time, once per step for all units.
    m_entryAge += dt;
    UpdateReference();
    for (int i = 0; i < kUnits; ++i) {
        m_unit[i]->SetInputs(m_input);
        m_unit[i]->SetReferencePosition(m_reference[0], m_reference[1]);
    }
    for (int i = 0; i < kUnits; ++i)
        m_unit[i]->Update(dt);
    // While the simulation moves or holds the aircraft (a reposition, the
    // position held until CONTINUE), the track is the
    // direction of its velocity: measured across a jump or a held position it
    // would be a bearing to nowhere, and every wind drawn from it wrong.
    const int running = m_sim->Get(RunningState);
    if (running == RS_RESETTING || running == RS_POS_FRZ || m_sim->Get(PositionFreeze) != 0) {
        // East comes first so the angle is a bearing from north: 50 m/s east with no north speed
        // gives 90 degrees. It is set after the models have run and before publication.
        const double track = std::atan2(m_sim->Get(EastSpeed), m_sim->Get(NorthSpeed)) * kDegreesPerRadian;
        for (int i = 0; i < kUnits; ++i)
            m_unit[i]->RestartTrack(track);
    }
    for (int i = 0; i < kUnits; ++i)
        PublishByState(i);
    ReportStateChange();

    // These are stored after the units have published, so signals 13, 14 and 15 carry the values
    // of the step before.
    m_angleOfAttack = m_sim->Get(EomAngleOfAttack) * kDegreesPerRadian;
    m_angleOfAttackRate = m_sim->Get(AngleOfAttackRate);
    m_flightPathAngle = m_sim->Get(FlightPathAngle) * kDegreesPerRadian;
    m_sideslip = m_sim->Get(SideslipAngle);

    PublishSummary();
    const IrsSummaryRecord& summary = m_sim->Record(IrsSummary);
    bool ok[kUnits];
    // PublishSummary has just refreshed adsPowered, so it must run before this test. A unit counts
    // as working only with its state not off, its held power present and its air data bus
    // supplied.
    for (int i = 0; i < kUnits; ++i)
        ok[i] = m_irState[i] != kIrOff && m_unitPowered[i] && summary.adsPowered[i] != 0;
    m_inop->SetInopUnits(ok[0], ok[1], ok[2], "IR", kInopKey);
}

void ZelkP0001_02_Irs::ReadInputs()
{
    for (uint32_t k = 0; k < 3; ++k) {
        m_input.bodyRates[k] = m_sim->Get(BodyRates[k]);
        m_input.bodyRateDerivs[k] = m_sim->Get(BodyAngularAccelerations[k]);
        m_input.bodyAccels[k] = m_sim->Get(BodyAccelerations[k]);
    }
    // Roll, pitch and heading rates, degrees per second on the block.
    m_input.eulerRates[0] = m_sim->Get(AttitudeRatesDegrees[1]) * kRadiansPerDegree;
    m_input.eulerRates[1] = m_sim->Get(AttitudeRatesDegrees[0]) * kRadiansPerDegree;
    m_input.eulerRates[2] = m_sim->Get(AttitudeRatesDegrees[2]) * kRadiansPerDegree;
    m_input.pitchRad = m_sim->Get(EulerBlock[5]);
    m_input.rollRad = m_sim->Get(EulerBlock[3]);
    m_input.verticalAccel = m_sim->Get(EarthAccelerations[2]);
    m_input.pitchDeg = m_sim->Get(AttitudeDegrees[0]);
    m_input.rollDeg = m_sim->Get(AttitudeDegrees[1]);
    m_input.trueHeadingDeg = m_sim->Get(AttitudeDegrees[2]);
    m_input.downwardVelocity = m_sim->Get(VerticalVelocity);
    // One wheel off the ground is enough to count as airborne. SetIrMode and the status of signal
    // 15 rely on this.
    m_onGround = m_sim->Get(OnGroundNose) != 0 && m_sim->Get(OnGroundLeft) != 0 && m_sim->Get(OnGroundRight) != 0;
    m_input.onGround = m_onGround;
}

// The INIT A ALIGN IRS prompt enters its position once, on the request's
// rising edge, as a present-position entry would.
void ZelkP0001_02_Irs::TakeAlignRequest()
{
    // A request that stays set enters nothing more; it has to clear and be set again for a second
    // entry.
    if (m_alignRequestLatch.Set(m_sim->Get(FmsIrsAlignRequest) != 0).BecameSet())
        EnterPosition(m_sim->Get(FmsIrsAlignPosition[0]), m_sim->Get(FmsIrsAlignPosition[1]));
}

void ZelkP0001_02_Irs::PublishSummary()
{
    double sum = 0.0;
    m_anyAligning = false;
    for (int i = 0; i < kUnits; ++i) {
        sum += m_unit[i]->GetRemainingAlignTime();
        m_anyAligning = m_anyAligning || m_irState[i] == kIrAligning;
    }
    m_remainingAlignMean = sum / kUnits;

    IrsSummaryRecord& summary = m_sim->Record(IrsSummary);
    // Indexed by unit: the first is supplied from bus 4, the second from bus 1 and the third from
    // bus 0.
    constexpr uint32_t kAdsBuses[kUnits] = {4, 1, 0};
    for (int i = 0; i < kUnits; ++i)
        summary.adsPowered[i] = m_sim->Record(ElectricalBuses12[kAdsBuses[i]]).powered != 0 ? 1 : 0;
    summary.aligning = m_anyAligning ? 1 : 0;
    summary.spare = 0;
    summary.remainingAlignTime = m_remainingAlignMean;
}

void ZelkP0001_02_Irs::UpdateReference()
{
    // The error shrinks linearly: 150 s after an entry the fade is 0.5, so an entry 0.2 degrees
    // off still shows 0.1. From 300 s on, the reference is the true position.
    const double fade = 1.0 - std::clamp(m_entryAge / kEntryFade, 0.0, 1.0);
    m_reference[0] = m_sim->Get(Longitude) + fade * m_entryDelta[0];
    m_reference[1] = m_sim->Get(Latitude) + fade * m_entryDelta[1];
}

void ZelkP0001_02_Irs::EnterPosition(double latitude, double longitude)
{
    // Only the difference is kept, so the reference goes on moving with the aircraft. A new entry
    // replaces the remains of an earlier one and restarts the fade.
    m_entryDelta[0] = longitude - m_sim->Get(Longitude);
    m_entryDelta[1] = latitude - m_sim->Get(Latitude);
    m_entryAge = 0.0;
    for (auto& unit : m_unit)
        unit->SetPositionEntered();
}

void ZelkP0001_02_Irs::PublishByState(int i)
{
    const int lri = kFirstLri + i;
    // The attitude state has no case of its own and falls to the default, which writes nothing, so
    // the bus keeps what was last sent.
    switch (m_irState[i]) {
    case kIrOff:
        m_bus->SetLriStatus(0, lri);
        m_bus->SetLriSlotStatus(i, lri, 0);
        m_bus->SetDiscrete(kDiscretes, 0, 0, lri, i);
        break;
    case kIrNav:
        m_bus->SetLriStatus(1, lri);
        m_bus->SetLriSlotStatus(i, lri, 1);
        m_bus->SetDiscrete(kDiscretes, 0, 1, lri, i);
        m_bus->SetDiscrete(kDiscretes, 2, 0, lri, i);
        m_bus->SetDiscrete(kDiscretes, 3, 1, lri, i);
        SetArincBusOutputs(i);
        break;
    case kIrAligning: {
        m_bus->SetLriStatus(1, lri);
        m_bus->SetLriSlotStatus(i, lri, 0);
        m_bus->SetDiscrete(kDiscretes, 0, 1, lri, i);
        m_bus->SetDiscrete(kDiscretes, 2, 1, lri, i);
        m_bus->SetDiscrete(kDiscretes, 3, 0, lri, i);
        // A unit starting from 723 s sends attitude once more than 53 s have run. Heading, track
        // and position wait for NAV.
        if (m_unit[i]->GetRemainingAlignTime() < kAttitudeInAlign) {
            const IrsUnitOutputs& o = m_unit[i]->Outputs();
            m_bus->SetSignal(21, &o.pitch, ARINC_DOUBLE, lri, i, 1);
            m_bus->SetSignal(22, &o.roll, ARINC_DOUBLE, lri, i, 1);
            m_bus->SetSignal(19, &o.verticalSpeed, ARINC_DOUBLE, lri, i, 1);
        }
        break;
    }
    default: break;
    }
}

double ZelkP0001_02_Irs::ToPublished(double trueAngle) const
{
    // East variation is positive and is subtracted: true 5 with variation 10 gives -5, and true
    // -175 gives -185, which wraps to 175. The clamp bounds the correction near the magnetic
    // poles.
    const double variation = std::clamp(m_sim->Get(MagneticVariation), -70.0, 70.0);
    return NormaliseAngle180(trueAngle - variation);
}

void ZelkP0001_02_Irs::SetArincBusOutputs(int i)
{
    const int lri = kFirstLri + i;
    const IrsUnitOutputs& o = m_unit[i]->Outputs();
    Output& out = m_outputs[i];
    auto put = [&](int signal, double value) {
        if (!m_bus->SetSignalValue(signal, &value, ARINC_DOUBLE, lri, i))
            ++m_failedWrites;
    };
    put(16, o.verticalAccel);
    put(27, o.longitudinalAccel);
    put(28, o.lateralAccel);
    // The simulated attitude failure affects the first unit only and sends zero pitch and roll.
    const bool failed = m_attitudeFail && i == 0;
    put(21, failed ? 0.0 : o.pitch);
    put(22, failed ? 0.0 : o.roll);
    out.heading = ToPublished(o.heading);
    put(20, out.heading);
    put(24, o.pitchRate);
    put(25, o.rollRate);
    put(26, o.headingRate);
    put(19, o.verticalSpeed);
    const double north = m_sim->Get(NorthSpeed), east = m_sim->Get(EastSpeed);
    m_groundSpeed = std::sqrt(north * north + east * east);
    out.groundSpeed = m_groundSpeed;
    put(23, m_groundSpeed);
    put(15, m_flightPathAngle);
    put(14, m_angleOfAttack);
    put(13, m_sideslip);
    // SetIrMode decides validity, not this method.
    if (m_positionValid[i]) {
        out.latitude = o.latitude;
        out.longitude = o.longitude;
        out.track = ToPublished(o.track);
        put(17, out.latitude);
        put(18, out.longitude);
        put(29, out.track);
        // Below 20 m/s the track is still written, but its status is 0.
        m_bus->SetSignalStatus(29, i, lri, m_groundSpeed >= kTrackMinSpeed ? 1 : 0);
    } else {
        for (int signal : {17, 18, 29})
            m_bus->SetSignalStatus(signal, i, lri, 0);
        // Values no real position or angle can take, kept for the getters. The heading was already
        // sent above, so this marker replaces only the stored copy.
        out.longitude = 181.0;
        out.latitude = 99.9;
        out.track = 361.0;
        out.heading = 361.0;
    }
    m_bus->SetSignalStatus(15, i, lri, m_onGround ? 0 : 1);
}

void ZelkP0001_02_Irs::ReportStateChange()
{
    // One unit is looked at per step, so each is checked every third step, and a change that
    // reverts in between goes unreported.
    const int i = m_roundRobin;
    const int state = m_unit[i]->GetState();
    m_stateLatch[i].Set(state);
    if (m_stateLatch[i].Changed()) {
        // Indexed by the model's state, whose value 3 is the self test, unlike value 3 of IrState.
        // A number outside the table gets the Unknown text.
        static const char* const kNames[] = {"IRU %s... OFF", "IRU %s... NAV", "IRU %s... ALIGN", "IRU %s... SelfTest"};
        char text[40];
        std::snprintf(text, sizeof text, state >= 0 && state <= 3 ? kNames[state] : "IRU %s... Unknown", kSide[i]);
        m_initMessage->SetInitError("ZelkP0001_02_IRS", text);
    }
    m_roundRobin = (m_roundRobin + 1) % kUnits;
}

void ZelkP0001_02_Irs::SetIrState(int state, int unit)
{
    if (unit >= 0 && unit < kUnits)
        m_irState[unit] = state;
}

void ZelkP0001_02_Irs::SetIrMode(int selector, int unit)
{
    if (unit < 0 || unit >= kUnits)
        return;
    switch (selector) {
    case 0:
        // Validity is sampled at this call, so SetIrState must already have set NAV; if NAV comes
        // later, the mode has to be set again.
        m_positionValid[unit] = m_irState[unit] == kIrNav;
        m_unit[unit]->SetMode(IrsModel::kModeNav);
        break;
    case 1:
        m_positionValid[unit] = false;
        // In the air the position is still withdrawn, but the model keeps its present mode.
        if (m_onGround)
            m_unit[unit]->SetMode(IrsModel::kModeAttitude);
        break;
    case 7:
        m_positionValid[unit] = false;
        m_unit[unit]->SetMode(IrsModel::kModeOff);
        break;
    default: break;
    }
}

int ZelkP0001_02_Irs::GetIruState(int unit) const
{
    // This is the model's own state, while GetIrState returns the owner's. An unknown unit reads
    // as 0, the same as off.
    return unit >= 0 && unit < kUnits ? m_unit[unit]->GetState() : 0;
}

bool ZelkP0001_02_Irs::GetPosition(int unit, double* longitude, double* latitude) const
{
    // On failure the caller's variables are left untouched, so the result must be tested before
    // they are used.
    if (unit < 0 || unit >= kUnits || m_irState[unit] != kIrNav)
        return false;
    *longitude = m_outputs[unit].longitude;
    *latitude = m_outputs[unit].latitude;
    return true;
}

bool ZelkP0001_02_Irs::GetTrackAndGroundSpeed(int unit, double* track, double* groundSpeed) const
{
    if (unit < 0 || unit >= kUnits || m_irState[unit] != kIrNav)
        return false;
    *track = m_outputs[unit].track;
    *groundSpeed = m_outputs[unit].groundSpeed;
    return true;
}

int ZelkP0001_02_Irs::GetRemainingAlignSeconds(int unit) const
{
    // The fraction is cut off, so 59.9 s reads 59 and the last second reads 0 before alignment
    // ends.
    return unit >= 0 && unit < kUnits ? static_cast<int>(m_unit[unit]->GetRemainingAlignTime()) : 0;
}

bool ZelkP0001_02_Irs::NeedsPosition(int unit) const
{
    return unit >= 0 && unit < kUnits && m_unit[unit]->NeedsPosition();
}
