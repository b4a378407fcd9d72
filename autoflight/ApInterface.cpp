/*
 * Gathers what the autopilot needs from the simulator fields, the FCU records and four ARINC buses
 * into the shared ApData, and sends window requests back to the FCU display. SetAircraftType()
 * picks the records and limits of the fit, Initialise() builds the buses, and GetInputs() then
 * runs once per step. Several readers depend on the order inside GetInputs(), and the FCU part
 * works with air and inertial values of the previous step. Knob edges, hold-off counters and the
 * heading synchronisation carry state from step to step, which Reset() largely clears.
 */
#include "autoflight/ApInterface.h"

#include <cmath>
#include <cstring>

#include "foundation/NumericHelpers.h"
#include "foundation/Units.h"
#include "foundation/VersionIdent.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FcuValues.h"
#include "simdata/FlightControlFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/FmgcFields.h"

// Static, so both channels share these limits, and SetAircraftType() on one object changes them
// for the others.
double ApInterface::s_vmo = 169.7670590172;
double ApInterface::s_mmo = 0.86;
double ApInterface::s_pitchUpperLimit = 30.0;
double ApInterface::s_pitchLowerLimit = -30.0;

namespace {
const char kCppIdent[] = "%Z% ApInterface Zelk_P_0001_02 ApInterface.cpp $Revision: 1.4 $";
const char kHeaderIdent[] = "%Z% ApInterface Zelk_P_0001_02 ApInterface.h $Revision: 1.2 $";
constexpr double kMaxCas = 500.0;
constexpr double kN1Running = 18.0;
constexpr double kN1Spread = 20.0;
constexpr double kNavArmHeight = 213.36; // 700 ft
constexpr double kNavDropHeight = 9.144; // 30 ft
// Counted in steps, not seconds, so the time it covers depends on the iteration rate.
constexpr int kSyncSteps = 20;
constexpr int kExpediteHoldSteps = 10;

// Knob states of the selection record.
constexpr uint8_t kPushed = 1;
constexpr uint8_t kPulled = 2;
constexpr uint8_t kTurning = 4;
} // namespace

ApInterface::ApInterface() : ApBase(kCppIdent, kHeaderIdent)
{
    // Reset() tests m_data and m_sim before use, so it can run here before either is attached.
    Reset();
    m_speedTrendFilter.FilterPreset(0.0);
}

ApInterface::~ApInterface() = default;

void ApInterface::ReportVersion()
{
    ApBase::ReportVersion();
}

// Needs m_sim, and without it leaves the buses as they were. The four buses are created together,
// which is why GetInputs() tests m_bus1 alone.
void ApInterface::Initialise()
{
    if (!m_sim)
        return;
    m_bus1 = std::make_unique<ZelkP0001_02_ArincBus>(1, ZelkP0001_02_ArincBus::TableOf(m_sim, 1));
    m_bus3 = std::make_unique<ZelkP0001_02_ArincBus>(3, ZelkP0001_02_ArincBus::TableOf(m_sim, 3));
    m_bus4 = std::make_unique<ZelkP0001_02_ArincBus>(4, ZelkP0001_02_ArincBus::TableOf(m_sim, 4));
    m_bus2 = std::make_unique<ZelkP0001_02_ArincBus>(2, ZelkP0001_02_ArincBus::TableOf(m_sim, 2));
    // The first FCU heading will usually differ from this 0.0. The zero countdown keeps
    // SynchroniseHeading() from taking that for a turn of the knob, since it starts a hold-off
    // only on a negative countdown.
    m_previousFcuHeadingDegrees = 0.0;
    m_headingHoldTimer = -1.0;
    m_previousRollMode = 0;
    m_previousTrkFpa = 0;
    m_syncCountdown = 0;
    m_suppressSync = false;
}

// Types 7 to 9 and 10 to 13 select a full set of records and limits. Types 5 and 6 just clear
// m_a320Fit, and other numbers change nothing. m_typed guards the writes to the display record, so
// it is set only along with m_display.
void ApInterface::SetAircraftType(int type)
{
    if (type >= 7 && type <= 9) {
        m_a320Fit = false;
        m_selection = FcuPanelOutputFit7;
        m_display = FcuPanelInputFit7;
        m_selectors = SelectorsFit7;
        m_reference = ReferenceSelectFit7;
        s_vmo = 169.7670590172;
        s_mmo = 0.86;
        s_pitchUpperLimit = 30.0;
        s_pitchLowerLimit = -30.0;
        m_typed = true;
    } else if (type >= 10 && type <= 13) {
        m_a320Fit = true;
        m_selection = FcuPanelOutputA320;
        m_display = FcuPanelInputA320;
        m_selectors = SelectorsA320;
        m_reference = ReferenceSelectA320;
        s_vmo = 180.0559716849;
        s_mmo = 0.82;
        s_pitchUpperLimit = 25.0;
        s_pitchLowerLimit = -12.0;
        m_typed = true;
    } else if (type == 5 || type == 6) {
        m_a320Fit = false;
    }
    if (m_data)
        m_data->a320Fit = m_a320Fit ? 1 : 0;
}

// The caller's fallback decides for the other fit or without a simulator; only the A320 fit looks
// at a bus record.
bool ApInterface::IsChannelPowered(bool fallback) const
{
    if (!m_a320Fit || !m_sim)
        return fallback;
    const uint32_t bus = m_side == 0 ? 7 : 3;
    return m_sim->Record(ElectricalBuses12[bus]).powered != 0;
}

void ApInterface::Reset()
{
    for (Zelk_Remember* latch : {&m_vsPushedLatch, &m_vsPulledLatch, &m_altPulledLatch, &m_altPushedLatch,
                                 &m_hdgPushedLatch, &m_hdgPulledLatch, &m_spdPulledLatch, &m_navRequestLatch,
                                 &m_expediteLatch, &m_navActiveLatch, &m_headingValidLatch, &m_spareLatch})
        *latch = Zelk_Remember();
    m_headingHoldTimer = -1.0;
    m_syncCountdown = 0;
    m_suppressSync = false;
    m_expediteCounter = 0;
    m_groundTimer = 0.0;
    m_airborneTimer = 0.0;
    if (m_data) {
        // Zero turns into -1 on the next pass of the timers, which the users of these counters
        // read as expired.
        m_data->vsHoldOff = 0;
        m_data->vsPullHoldOff = 0;
        m_data->headingHoldOff = 0;
    }
    // Drops requests still waiting in the display record, but only once a type has chosen which
    // record that is.
    if (m_sim && m_typed) {
        FcuPanelInputRecord& display = m_sim->Record(m_display);
        display.speedRequest = 0;
        display.headingRequest = 0;
        display.altitudeRequest = 0;
        display.fpaRequest = 0;
        display.vsRequest = 0;
    }
}

const FcuPanelOutputRecord* ApInterface::Selection() const
{
    return &m_sim->Record(m_selection);
}

// The value is copied even when the status says invalid, so callers must check valid or clear the
// value themselves. A null bus gives a default sensor. The memcpy takes the number out of the raw
// slot without relying on its alignment.
ApSensor ApInterface::ReadSlot(ZelkP0001_02_ArincBus* bus, int lri, int signal, int slot)
{
    ApSensor s;
    if (!bus)
        return s;
    const ArincSignalSlot* record = bus->GetSignalSlot(lri, signal, slot);
    s.valid = record->status != 0 ? 1 : 0;
    std::memcpy(&s.value, record->value, sizeof s.value);
    return s;
}

ApSensor ApInterface::ReadSignal(ZelkP0001_02_ArincBus* bus, int signal)
{
    ApSensor s;
    if (bus)
        s.valid = bus->GetSignalValue(signal, &s.value, ARINC_DOUBLE) ? 1 : 0;
    return s;
}

// The source selection must come before the air and inertial reads that use it. ReadFcuInputs()
// runs before the inertial, ground and radio altitude reads, so its tests see those values from
// the previous step.
void ApInterface::GetInputs()
{
    if (!m_sim || !m_data || !m_bus1)
        return;
    ApData& d = *m_data;
    m_managedAltitude = m_sim->Get(FcuManagedAltitude) != 0;
    ReadAirDataSources();
    d.altitudeTargetMetres = m_sim->Get(FcuAltitudeTargetMetres);
    ReadFcuInputs();
    ReadAirData();
    ReadInertialData();
    ReadGroundState();
    d.radioAltitude = ReadSignal(m_bus1.get(), 116);
    d.radioAltimeterAlive = m_bus1->GetLriStatus(58);
    ReadEngines();
    ReadFlightManagement();
    // Protections.
    d.alphaFloor = m_a320Fit
                       ? m_sim->Get(AlphaFloor)
                       : static_cast<uint8_t>(m_bus2->GetDiscrete(38, 7, 7, 0) || m_bus2->GetDiscrete(38, 8, 8, 1) ||
                                              m_bus2->GetDiscrete(38, 9, 9, 2));
    d.vmoExceeded = m_sim->Get(VmoMmoExceeded);
    d.bankBeyond45 = d.roll.valid && std::fabs(d.roll.value) > 45.0;
    ReadSpeedLimits();
    const int detent1 = m_sim->Get(ThrustLeverDetent1);
    const int detent2 = m_sim->Get(ThrustLeverDetent2);
    // Detent 5 counts as both take-off and go-around thrust, detent 4 as take-off thrust alone.
    // One lever is enough.
    d.takeoffThrust = detent1 == 4 || detent1 == 5 || detent2 == 4 || detent2 == 5;
    d.goAroundThrust = detent1 == 5 || detent2 == 5;
    d.ilsDme = m_sim->Get(IlsValues[0]);
    d.locDeviation = m_sim->Get(IlsValues[1]);
    d.gsDeviation = m_sim->Get(IlsValues[2]);
    d.locCourse = m_sim->Get(IlsValues[3]);
    d.locValid = m_sim->Get(IlsValid[0]);
    d.gsValid = m_sim->Get(IlsValid[1]);
    d.ilsTuned = m_sim->Get(IlsTuned);
    d.flapConfig1 = m_sim->Get(FlapConfiguration) == 1;
    d.v2.value = m_sim->Get(FmV2);
    // A V2 of zero counts as not entered, and the take-off law then falls back to the FCU speed.
    d.v2.valid = d.v2.value > 1.0;
    // Reference track: magnetic when the reference selector says so.
    d.referenceTrack = d.track;
    if (m_sim->Get(m_reference) == 0) {
        // The sum is brought back to -180 to 180: a track of 175 with a variation of 10 gives 185,
        // then -175. The validity stays that of the track.
        double t = d.track.value + m_sim->Get(MagneticVariation);
        while (t > 180.0)
            t -= 360.0;
        while (t < -180.0)
            t += 360.0;
        d.referenceTrack.value = t;
    }
    const int ownIrs = m_side == 0 ? 4 : 5;
    // Unit 6 can stand in for the own unit of either side, so the sensors fail only when both are
    // dead.
    const bool irsAlive = m_bus1->GetLriStatus(ownIrs) != 0 || m_bus1->GetLriStatus(6) != 0;
    d.sensorsValid = d.longAcceleration.valid && d.pitch.valid && irsAlive;
    d.altitudeValid = d.baroAltitude.valid;
    d.pitchAxisSync = m_sim->Get(SurfaceDeflections[0]);
    if (!m_a320Fit) {
        // The surface checks below apply to the A320 fit; the other one counts as available.
        d.flightControlsAvailable = 1;
    } else if (m_sim->Get(SurfaceStatus[6]) != 0) {
        d.flightControlsAvailable = 0;
    } else {
        // Each group needs one working member. Both of the first pair lost, or all three of the
        // second group, makes the flight controls unavailable and so fails
        // CApEngage::InputsValid().
        const bool a = m_sim->Get(SurfaceStatus[0]) || m_sim->Get(SurfaceStatus[1]);
        const bool b = m_sim->Get(SurfaceStatus[2]) || m_sim->Get(SurfaceStatus[3]) || m_sim->Get(SurfaceStatus[5]);
        d.flightControlsAvailable = a && b;
    }
}

void ApInterface::ReadAirDataSources()
{
    const SelectorRecord& selectors = m_sim->Record(m_selectors);
    const int first = m_side == 0;
    switch (selectors.airData) {
    // Unit 3 replaces the own unit of the side that was switched: 1 moves the second side to it,
    // and 7 moves the first.
    case 1: m_airDataLri = first ? 1 : 3; break;
    case 7: m_airDataLri = first ? 3 : 2; break;
    default: m_airDataLri = first ? 1 : 2; break;
    }
    // Slots count from zero within a kind of unit: air data units 1 to 3 use slots 0 to 2, as do
    // heading units 4 to 6 below.
    m_airDataSlot = m_airDataLri - 1;
    switch (selectors.attitudeHeading) {
    case 0: m_headingLri = first ? 4 : 5; break;
    case 1: m_headingLri = first ? 4 : 6; break;
    case 7: m_headingLri = first ? 6 : 5; break;
    default: m_headingLri = 4; break;
    }
    m_headingSlot = m_headingLri - 4;
}

// Turns held knob states into pulses one step long, drops those that LAND forbids, and then runs
// the timers, heading and expedite logic on the result.
void ApInterface::ReadFcuInputs()
{
    ApData& d = *m_data;
    const FcuPanelOutputRecord& sel = *Selection();
    d.fcuSpeedTargetMetresPerSecond = FcuSpeedTargetMetresPerSecond(*m_sim);
    d.fcuMachTarget = m_sim->Get(FcuMachTarget);
    d.fcuHeadingDegrees = m_sim->Get(FcuHeadingTargetDegrees);
    d.fcuVerticalSpeedMetresPerSecond = FcuVerticalSpeedMetresPerSecond(*m_sim);
    d.fcuFpaDegrees = m_sim->Get(FcuFpaTargetDegrees);
    d.speedTargetValid = m_sim->Get(FcuSpeedTargetValid);
    d.speedKnobTurned = m_sim->Get(FcuKnobTurning[0]);
    d.altitudeKnobTurned = m_sim->Get(FcuKnobTurning[1]);
    d.vsKnobTurned = m_sim->Get(FcuKnobTurning[2]);
    d.headingKnobTurned = m_sim->Get(FcuKnobTurning[3]);
    d.apButtonOwn = m_side == 0 ? sel.ap1Pressed : sel.ap2Pressed;
    d.apButtonOther = m_side == 0 ? sel.ap2Pressed : sel.ap1Pressed;

    // Below 700 ft on the localizer a NAV request is ignored, so it cannot pull the aircraft off
    // the final approach.
    const bool locLow = d.activeRollMode == RM_LOC && d.radioAltitude.valid && d.radioAltitude.value < kNavArmHeight;
    const bool navRequest = m_sim->Get(NavEngageRequest) != 0 && !locLow;
    d.vsKnobPushed = m_vsPushedLatch.Set(sel.vsEvent == kPushed).BecameSet();
    d.vsKnobPulled = m_vsPulledLatch.Set(sel.vsEvent == kPulled).BecameSet();
    d.altitudeKnobPulled = m_altPulledLatch.Set(sel.altitudeEvent == kPulled).BecameSet();
    // Expedite counts as a push of the altitude knob. ReadExpedite() runs last, so the flag seen
    // here is that of the previous step.
    d.altitudeKnobPushed = m_altPushedLatch.Set(sel.altitudeEvent == kPushed || (d.expedite && m_a320Fit)).BecameSet();
    const bool headingPush = m_hdgPushedLatch.Set(sel.headingEvent == kPushed).BecameSet();
    const bool navEdge = m_navRequestLatch.Set(navRequest).BecameSet();
    d.headingKnobPushed = headingPush || navEdge;
    d.headingKnobPulled = m_hdgPulledLatch.Set(sel.headingEvent == kPulled).BecameSet();
    d.speedKnobPulled = m_spdPulledLatch.Set(sel.speedEvent == kPulled).BecameSet();
    // Clears the pulses after the latches were fed. Skipping the latches instead would make a knob
    // still held when LAND ends look like a new push.
    if (d.land) {
        // In LAND the FCU knobs no longer act on the vertical and lateral modes.
        d.vsKnobPushed = d.vsKnobPulled = 0;
        d.altitudeKnobPulled = d.altitudeKnobPushed = 0;
        d.headingKnobPushed = d.headingKnobPulled = 0;
    }
    d.managedSpeed = m_sim->Get(FcuManagedSpeed);
    RunVsTimers();
    SynchroniseHeading();
    ReadExpedite();
}

// On the A320 fit each press toggles expedite, which survives only in NAV and, after a short
// grace, in managed VNAV. The other fit passes the button straight through.
void ApInterface::ReadExpedite()
{
    ApData& d = *m_data;
    const FcuPanelOutputRecord& sel = *Selection();
    if (!m_a320Fit) {
        d.altPushButton = sel.expedPressed;
        return;
    }
    if (m_expediteLatch.Set(sel.expedPressed != 0).BecameSet()) {
        d.expedite = !d.expedite;
        if (d.expedite)
            m_expediteCounter = 0;
    }
    if (d.activeRollMode != RM_NAV)
        d.expedite = 0;
    // The grace gives the modes time to engage. The counter is 0 on the step of the press and
    // reaches 11 on the twelfth pass, the first that tests for managed VNAV.
    if (m_expediteCounter > kExpediteHoldSteps) {
        const bool managedVnav =
            (d.vnavSubMode == 4 || d.vnavSubMode == 5) && d.activePitchMode == PM_VNAV && d.managedSpeed != 0;
        if (!managedVnav)
            d.expedite = 0;
    }
    ++m_expediteCounter;
}

// The counters are in steps. At 20 steps per second a turn of the knob sets 60 for 3 s, or 900 for
// 45 s in VNAV, and a negative count means expired.
void ApInterface::RunVsTimers()
{
    ApData& d = *m_data;
    const int rate = d.iterationRate;
    if (d.vsKnobTurned)
        d.vsHoldOff = rate * (d.activePitchMode == PM_VNAV ? 45 : 3);
    --d.vsHoldOff;
    // A pull inherits what is left of the turn. Pulling without a recent turn copies an expired
    // count, so no hold-off starts.
    if (d.vsKnobPulled)
        d.vsPullHoldOff = d.vsHoldOff;
    --d.vsPullHoldOff;
    // A push ends the pull hold-off at once and levels off by asking for zero in whichever window
    // is shown.
    if (d.vsKnobPushed) {
        d.vsPullHoldOff = -1;
        if (Selection()->trkFpaMode)
            RequestFpaWindow(0.0);
        else
            RequestVsWindow(0.0);
    }
}

// Asks the display to show the present track or heading. With countdown set, SynchroniseHeading()
// treats the heading changes of the following steps as the echo of this request and not as the
// pilot's.
void ApInterface::RequestHeadingWindow(bool countdown)
{
    ++m_headingWindowRequests;
    if (m_typed) {
        const ApData& d = *m_data;
        double degrees = Selection()->trkFpaMode ? d.track.value : d.heading.value;
        // fmod keeps the sign, so a heading of -90 stays -90 here and becomes 270 with the
        // addition below.
        degrees = std::fmod(degrees, 360.0);
        if (degrees < 0.0)
            degrees += 360.0;
        FcuPanelInputRecord& display = m_sim->Record(m_display);
        display.headingValueDegrees = static_cast<float>(degrees);
        display.headingRequest = 1;
        m_data->requestCountdown = 10;
    }
    if (countdown)
        m_syncCountdown = kSyncSteps;
}

// Decides when the heading window should jump to the present value and when the pilot's selection
// must stay. The previous roll mode, reference and heading are replaced at the top, so the tests
// below must use the local copies.
void ApInterface::SynchroniseHeading()
{
    ApData& d = *m_data;
    const int roll = d.activeRollMode;
    const int previousRoll = m_previousRollMode;
    const int trkFpa = Selection()->trkFpaMode;
    const bool trkFpaChanged = trkFpa != m_previousTrkFpa;
    m_previousRollMode = roll;
    m_previousTrkFpa = trkFpa;
    const bool navNow = roll == RM_NAV;
    const bool navBefore = previousRoll == RM_NAV;

    const bool headingChanged = d.fcuHeadingDegrees != m_previousFcuHeadingDegrees;
    m_previousFcuHeadingDegrees = d.fcuHeadingDegrees;
    // The first turn of the knob in NAV brings up the present value. That turn then starts a
    // hold-off of 60 s, so further turns adjust the window without another jump.
    if (navNow && headingChanged && d.headingHoldOff < 0)
        RequestHeadingWindow(false);
    // Entering NAV, an echo still running or a reset all cancel the pilot's hold, so the window
    // may be synchronised again.
    if ((navNow && !navBefore) || m_syncCountdown >= 1 || m_sim->Get(RunningState) == RS_RESETTING) {
        d.headingHoldOff = -1;
        m_headingHoldTimer = -1.0;
    }
    // Two clocks start on a pilot's turn: one in steps for NAV, and one of 45 s that protects the
    // selection when the mode or the reference changes.
    if (headingChanged && m_syncCountdown < 0) {
        d.headingHoldOff = d.iterationRate * 60;
        m_headingHoldTimer = 45.0;
    }
    --d.headingHoldOff;
    m_headingHoldTimer -= d.stepTime;
    // Turning the heading below 30 ft with NAV armed disarms NAV. The suppress flag then skips one
    // later synchronisation on a change of roll mode.
    if (headingChanged && d.radioAltitude.valid && d.radioAltitude.value < kNavDropHeight &&
        d.armedRollMode == RM_NAV) {
        d.armedRollMode = 0;
        RequestHeadingWindow(true);
        m_suppressSync = true;
    }
    // The latch is fed only on the ground, and asks for the window once when the heading becomes
    // valid.
    if (d.onGround && m_headingValidLatch.Set(d.heading.valid != 0).BecameSet())
        RequestHeadingWindow(true);
    const bool headingOrTrackEngaged = (roll == RM_HDG || roll == RM_TRACK) && roll != previousRoll &&
                                       (previousRoll == RM_NAV || previousRoll == 11 || previousRoll == 10);
    if ((navBefore && !navNow) || headingOrTrackEngaged) {
        if (m_suppressSync)
            m_suppressSync = false;
        else if (m_headingHoldTimer < 0.0)
            RequestHeadingWindow(true);
    }
    // Heading and track differ in wind, so the number shown no longer fits after the reference
    // changes, unless the pilot has just set it.
    if (trkFpaChanged && m_headingHoldTimer < 0.0)
        RequestHeadingWindow(true);
    // Counts on below zero. The pass that finds 0 neither cancels a hold nor starts one, which
    // leaves a step between the echo and the pilot's next turn.
    --m_syncCountdown;
}

void ApInterface::ReadAirData()
{
    ApData& d = *m_data;
    auto airData = [&](int signal) {
        ApSensor s = ReadSlot(m_bus1.get(), m_airDataLri, signal, m_airDataSlot);
        if (!s.valid)
            s.value = 0.0;
        return s;
    };
    d.cas = airData(44);
    // Written as a negated range so that a NaN fails too. Zero, as left by an invalid slot, and
    // 500 or more also end up as an invalid 0.0.
    if (!(d.cas.value > 0.0 && d.cas.value < kMaxCas)) {
        d.cas.value = 0.0;
        d.cas.valid = 0;
    }
    // Runs on invalid steps as well, with 0.0 as its input, so users of the trend must check its
    // validity.
    d.speedTrend.value = m_speedTrendFilter.FilterUpdate(d.cas.value, d.stepTime);
    d.speedTrend.valid = d.cas.valid;
    d.mach = airData(43);
    d.baroAltitude = airData(40);
    d.stdAltitude = airData(41);
    d.tas = airData(48);
}

void ApInterface::ReadInertialData()
{
    ApData& d = *m_data;
    d.longAcceleration = ReadSignal(m_bus1.get(), 27);
    // The bus gives accelerations as multiples of gravity; the scaling turns them into m/s²
    // whether or not they are valid.
    d.longAcceleration.value *= kGravity;
    d.verticalAcceleration = ReadSignal(m_bus1.get(), 16);
    d.verticalAcceleration.value *= kGravity;
    d.pitch = ReadSignal(m_bus1.get(), 21);
    d.roll = ReadSignal(m_bus1.get(), 22);
    d.pitchRate = ReadSignal(m_bus1.get(), 24);
    d.yawRate = ReadSignal(m_bus1.get(), 26);
    d.verticalSpeed = ReadSignal(m_bus1.get(), 19);
    d.fpa = ReadSignal(m_bus1.get(), 15);
    d.heading = ReadSlot(m_bus1.get(), m_headingLri, 20, m_headingSlot);
    // ReadSlot() keeps the old bytes of an invalid slot, so the value is zeroed here for users
    // that do not check validity, such as RequestHeadingWindow().
    if (!d.heading.valid)
        d.heading.value = 0.0;
    d.track = ReadSlot(m_bus1.get(), m_headingLri, 29, m_headingSlot);
    if (!d.track.valid)
        d.track.value = 0.0;
    d.apPitchSync = ReadSignal(m_bus4.get(), 35);
    d.apRollSync = ReadSignal(m_bus4.get(), 36);
}

// Both sides must be down. A bounce restarts the ground time from zero, which also delays the end
// of the flare mode, since that waits for more than 30 s on the ground.
void ApInterface::ReadGroundState()
{
    ApData& d = *m_data;
    d.onGround = m_sim->Get(OnGroundLeft) && m_sim->Get(OnGroundRight);
    if (d.onGround) {
        m_airborneTimer = 0.0;
        m_groundTimer += d.stepTime;
    } else {
        m_groundTimer = 0.0;
        m_airborneTimer += d.stepTime;
    }
    d.timeOnGround = m_groundTimer;
    d.timeAirborne = m_airborneTimer;
    d.onGroundLong = m_groundTimer > 5.0;
}

void ApInterface::ReadEngines()
{
    const ApSensor n1 = ReadSlot(m_bus3.get(), 54, 60, 0);
    const ApSensor n2 = ReadSlot(m_bus3.get(), 55, 60, 1);
    const double e1 = n1.valid ? n1.value : 0.0;
    const double e2 = n2.valid ? n2.value : 0.0;
    int running = 0;
    // Two engines count only when both are above 18 and less than 20 apart. 40 and 30 give 2, but
    // 85 and 60 give 1, so a large split is handled like an engine failure. An invalid reading
    // counts as 0.
    if (e1 > kN1Running && e2 > kN1Running && std::fabs(e1 - e2) < kN1Spread)
        running = 2;
    else if (e1 > kN1Running || e2 > kN1Running)
        running = 1;
    m_data->enginesRunning = running;
}

void ApInterface::ReadFlightManagement()
{
    ApData& d = *m_data;
    const ApSensor course = ReadSlot(m_bus2.get(), 13, 80, 0);
    const ApSensor deviation = ReadSlot(m_bus2.get(), 13, 81, 0);
    d.fmgcCourse = course.value;
    d.fmgcDeviation = deviation.value;
    d.fmgcValid = course.valid && deviation.valid;
    // With the descent flag below, this makes VnavOrder() descend at its fixed rate instead of
    // using the level change law.
    d.cruisePhase = m_sim->Get(FmgsPhase) == ToUnderlying(FmgsPof::Cruise);
    // The VNAV order descends at the V/S sub-mode below the descent path: the
    // FMS's descent discrete says so; nothing writes the byte kept for it.
    d.descent = m_sim->Get(FmgcApBytes[0]) != 0 || m_sim->Get(FmsDiscretes[1]) != 0;
    d.finalEngage = m_sim->Get(FmgcApBytes[3]) && m_sim->Get(FmgcApBytes[2]);
    d.fmgcDecelerate = m_sim->Get(DecelerateRequest);
    d.fmaMessageCode = m_sim->Get(FmaMessageCode);
    d.approachType = m_sim->Get(FmsApproachTypeSecond);
}

void ApInterface::ReadSpeedLimits()
{
    ApData& d = *m_data;
    // Status 0 marks a usable value. The first display is preferred, then the second, and the
    // fixed limit of the type serves when neither has one.
    if (m_sim->Get(PfdVmaxStatus1) == 0)
        d.upperSpeedLimit = m_sim->Get(PfdVmax1);
    else if (m_sim->Get(PfdVmaxStatus2) == 0)
        d.upperSpeedLimit = m_sim->Get(PfdVmax2);
    else
        d.upperSpeedLimit = s_vmo;
    // Here zero or less means no value. The last resort of 51.4444 m/s is 100 kt, so the lower
    // limit stays positive.
    if (m_sim->Get(PfdVls1) > 0.0f)
        d.lowerSpeedLimit = m_sim->Get(PfdVls1);
    else if (m_sim->Get(PfdVls2) > 0.0f)
        d.lowerSpeedLimit = m_sim->Get(PfdVls2);
    else
        d.lowerSpeedLimit = 51.4444;
    d.mmo = s_mmo;
}
