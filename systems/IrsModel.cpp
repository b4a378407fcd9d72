/*
 * Steps a simulated inertial unit through off, self test, alignment and navigation. The setters
 * store mode, power, motion and reference position, and Update then picks the state from them, so
 * they belong before it in a step. Time spent off decides how much of an earlier alignment
 * survives. Only navigation refreshes the outputs: it moves the accelerations to the unit's place,
 * adds a growing drift to the reference position and measures the track from that drifted
 * position.
 */
#include "systems/IrsModel.h"

#include <algorithm>
#include <cmath>

#include "foundation/Units.h"
#include "navdb/NavFcns.h"

namespace {
constexpr double kFilterStep = 0.01;
constexpr double kTrackSamplePeriod = 0.1; // s
constexpr double kForgetAfterOff = 6.0;    // s off: the position and history are lost
constexpr double kFastRealignWindow = 5.0; // s off on the ground after navigating
constexpr double kFastAlignTime = 15.0;    // s
constexpr double kPositionHold = 60.0;     // s before the end the alignment waits for the position
} // namespace

IrsModel::IrsModel(double leverForward, double leverRight, double leverDown, double driftDegPerHour, double alignTime)
    : m_configuredAlignTime(alignTime),
      m_lever{leverForward, leverRight, leverDown},
      m_driftRate(driftDegPerHour / 3600.0)
{
    Reset();
    // Reset leaves 720 s here, so the configured time must be stored after it. A later Reset
    // brings back 720 s until the unit has been off for more than 6 s.
    m_alignTime = alignTime;
}

void IrsModel::Reset()
{
    m_driftAccumulator = 0.0;
    m_alignTime = 720.0;
    m_selfTestDuration = 0.5;
    m_positionEntered = m_wasNavigating = m_aligned = m_selfTestPending = m_powered = false;
    m_offTimer = 0.0;
    m_measuredTrack = m_filteredTrack = 0.0;
    // Assigning a new filter discards the old state together with its settings, so the time step
    // and preset have to follow each assignment.
    m_trackFilter = EngineeringFilter(0.5);
    m_trackFilter.SetTimeStep(kFilterStep);
    m_trackFilter.FilterPreset(0.0);
    m_headingWashout = EngineeringFilter(EngineeringFilter::kWashout, 1.0, 1.0);
    m_headingWashout.SetTimeStep(kFilterStep);
    m_headingWashout.FilterPreset(0.0);
}

void IrsModel::SetPowerAndStep(bool powered, double dt)
{
    m_powered = powered;
    m_stepTime = dt;
}

void IrsModel::SetInputs(const IrsInputRecord& in)
{
    m_in = in;
    // The washout advances on every call, so a second call within one step would feed it twice.
    m_headingWashoutOutput = m_headingWashout.Run(in.trueHeadingDeg);
}

void IrsModel::SetReferencePosition(double lon, double lat)
{
    m_referenceLongitude = lon;
    m_referenceLatitude = lat;
}

// Holds only while the unit is on: an Update in the off state clears the alignment again, and a
// pending self test still runs first.
void IrsModel::AlignNow()
{
    m_alignElapsed = m_alignTime + m_stepTime;
    m_aligned = true;
    m_positionEntered = true;
}

double IrsModel::GetRemainingAlignTime() const
{
    if (m_aligned)
        return 0.0;
    return std::clamp(m_alignTime - m_alignElapsed, 0.0, m_alignTime);
}

void IrsModel::Update(double dt)
{
    m_stepTime = dt;
    int state = m_mode;
    if (!m_aligned)
        state = kAlign;
    // The later tests override the earlier ones: off beats self test, which beats alignment, which
    // beats the selected mode.
    if (m_selfTestPending && m_mode != kModeOff)
        state = kSelfTest;
    if (!m_powered || m_mode == kModeOff)
        state = kOff;
    m_state = state;

    switch (m_state) {
    case kOff:
        m_offTimer += dt;
        // The timer restarts only in navigation, so separate off spells add up until then. After 3
        // s off on the ground the position is kept and realignment takes 15 s; after 7 s both
        // position and history are gone and the configured time applies.
        if (m_offTimer > kForgetAfterOff) {
            m_positionEntered = false;
            m_wasNavigating = false;
            m_alignTime = m_configuredAlignTime;
        }
        m_alignElapsed = 0.0;
        m_aligned = false;
        // Even one step off arms the self test and restarts the alignment from zero.
        m_selfTestPending = true;
        m_selfTestTimer = 0.0;
        break;
    case kNav:
        m_offTimer = 0.0;
        m_wasNavigating = true;
        ComputeOutputs(dt);
        break;
    case kAlign:
        if (m_in.onGround && m_wasNavigating && m_offTimer < kFastRealignWindow)
            m_alignTime = kFastAlignTime;
        Align(dt);
        break;
    case kSelfTest:
        m_selfTestTimer += dt;
        m_selfTestPending = m_selfTestTimer < m_selfTestDuration;
        break;
    default: break;
    }
}

void IrsModel::Align(double dt)
{
    if (m_aligned)
        return;
    // Freezes the clock until the position is entered. With 720 s it stops just past 660 s,
    // leaving nearly 60 s to run; with an alignment of less than 60 s it never starts.
    if (m_alignElapsed > m_alignTime - kPositionHold && !m_positionEntered)
        return;
    m_alignElapsed += dt;
    if (m_alignElapsed > m_alignTime) {
        m_driftAccumulator = 0.0;
        m_aligned = true;
    }
}

void IrsModel::ComputeOutputs(double dt)
{
    if (!m_aligned)
        return;
    const double p = m_in.bodyRates[0], q = m_in.bodyRates[1], r = m_in.bodyRates[2];
    const double pd = m_in.bodyRateDerivs[0], qd = m_in.bodyRateDerivs[1], rd = m_in.bodyRateDerivs[2];
    const double x = m_lever[0], y = m_lever[1], z = m_lever[2];
    const double theta = m_in.pitchRad, phi = m_in.rollRad;
    // The lever terms carry the acceleration from the centre of gravity to the unit. A steady yaw
    // of 0.1 rad/s with the unit 10 m forward gives -(0.1 * 0.1) * 10 = -0.1 m/s^2, about -0.01 g.
    m_out.longitudinalAccel =
        (m_in.bodyAccels[0] - (q * q + r * r) * x - (rd - p * q) * y + (p * r + qd) * z - kGravity * std::sin(theta)) /
        kGravity;
    m_out.lateralAccel = (m_in.bodyAccels[1] + (p * q + rd) * x - (p * p + r * r) * y - (pd - q * r) * z -
                          kGravity * std::cos(theta) * std::sin(phi)) /
                         kGravity;
    m_out.normalAccel = (m_in.bodyAccels[2] + (p * r - qd) * x + (q * r + pd) * y - (p * p + q * q) * z) / kGravity;
    m_out.verticalAccel = (m_in.verticalAccel - (qd - p * r) * x + (q * r + pd) * y - (p * p + q * q) * z) / kGravity;
    m_out.rollRate = m_in.eulerRates[0] * kDegreesPerRadian;
    m_out.pitchRate = m_in.eulerRates[1] * kDegreesPerRadian;
    m_out.headingRate = m_in.eulerRates[2] * kDegreesPerRadian;
    m_out.pitch = NormaliseAngle180(m_in.pitchDeg);
    m_out.roll = NormaliseAngle180(m_in.rollDeg);
    m_out.heading = NormaliseAngle180(m_in.trueHeadingDeg);
    m_out.verticalSpeed = -m_in.downwardVelocity;

    // Grows without limit until the next alignment completes, pushing longitude up and latitude
    // down by the same number of degrees.
    m_driftAccumulator += m_driftRate * dt;
    m_driftedLongitude = m_referenceLongitude + m_driftAccumulator;
    m_driftedLatitude = m_referenceLatitude - m_driftAccumulator;
    m_out.longitude = m_driftedLongitude;
    m_out.latitude = m_driftedLatitude;
    UpdateTrack(dt);
}

void IrsModel::RestartTrack(double trackDeg)
{
    m_measuredTrack = NormaliseAngle180(trackDeg);
    m_filteredTrack = m_trackFilter.FilterPreset(m_measuredTrack);
    m_out.track = m_filteredTrack;
    // This is the drifted position of the last ComputeOutputs, so a new reference position counts
    // here only after an Update in navigation.
    m_previousLongitude = m_driftedLongitude;
    m_previousLatitude = m_driftedLatitude;
    m_trackSampleTimer = 0.0;
}

void IrsModel::UpdateTrack(double dt)
{
    // The sampling call adds no time itself: at a dt of 0.05 s two calls fill the period and the
    // third measures.
    if (m_trackSampleTimer < kTrackSamplePeriod) {
        m_trackSampleTimer += dt;
    } else {
        const LonLatPosition from{m_previousLongitude, m_previousLatitude, 0.0};
        const LonLatPosition to{m_driftedLongitude, m_driftedLatitude, 0.0};
        m_measuredTrack = NormaliseAngle180(GreatCircleBetween(&from, &to, 1) * kDegreesPerRadian);
        m_previousLongitude = m_driftedLongitude;
        m_previousLatitude = m_driftedLatitude;
        m_trackSampleTimer = 0.0;
    }
    // Heading changes lead the sampled track by at most 1.5 degrees: a washout output of 2 gives
    // 1, and 10 gives 1.5.
    const double lead = std::clamp(0.5 * m_headingWashoutOutput, -1.5, 1.5);
    // The sign test below also fires on a crossing of 0, so going from 1 to -1 presets the filter
    // too.
    const double t = NormaliseAngle180(lead + m_measuredTrack);
    // Across +-180 the filter jumps to the new value instead of swinging through 0.
    if (t * m_filteredTrack < 0.0)
        m_filteredTrack = m_trackFilter.FilterPreset(t);
    else
        m_filteredTrack = m_trackFilter.FilterUpdate(t, dt);
    m_out.track = m_filteredTrack;
}
