/*
 * Turns course, heading and deviation errors into limited roll commands for the autopilot's
 * lateral modes. Track holds the shared course law: a mode passes its inputs through SetInputs and
 * then calls Command, which filters, limits and integrates them. Loc adds distance-scheduled gains
 * and capture tests around that law, and RollOut reuses Loc with other gains. HeadingSelect stands
 * apart and uses heading error with yaw-rate damping. The modes read the channel's data record,
 * and a true first argument restarts the filters when a mode begins.
 */
#include "autoflight/ApLateralLaws.h"

#include <cmath>

#include "foundation/NumericHelpers.h"
#include "simdata/AutoflightFields.h"

namespace {
constexpr double kCaptureErrorLimit = 89.9;
constexpr double kCaptureSeconds = 5.0;
constexpr double kIntegratorBand = 7.0;
constexpr double kTargetJump = 0.1;

// Yaw-rate damping factor against calibrated airspeed (m/s).
constexpr double kDampingSpeeds[] = {120.0, 160.0, 200.0, 240.0, 300.0, 350.0, 400.0};
// Each factor belongs to the speed at the same index. HeadingSelect passes a length of 7 for both
// arrays, so adding a point means changing both arrays and both lengths.
constexpr double kDampingFactors[] = {1.3, 1.2, 1.0, 1.0, 0.9, 0.8, 0.6};

// Corrects by one turn at most, so the input must lie within plus or minus 540. Both -180 and 180
// pass through unchanged.
double Wrap180Closed(double angle)
{
    if (angle > 180.0)
        angle -= 360.0;
    if (angle < -180.0)
        angle += 360.0;
    return angle;
}
} // namespace

// Accepts any number of turns, because fmod first brings the angle inside one turn while keeping
// its sign. The result is above -180 and at most 180: 350 gives -10, and -180 gives 180.
double WrapAngle180(double angle)
{
    angle = std::fmod(angle, 360.0);
    if (angle > 180.0)
        angle -= 360.0;
    if (angle <= -180.0)
        angle += 360.0;
    return angle;
}

// ---------------------------------------------------------------- course law

Track::Track(const char* cppIdent, const char* headerIdent, const char* lawName) : ApBase(cppIdent, headerIdent)
{
    SetLawName(lawName);
}

Track::~Track() = default;

// Replaces the filter objects, so their history is lost. Command calls this by itself if the
// course washout does not exist yet.
void Track::InitialiseFilters()
{
    m_deviationWashout = std::make_unique<EngineeringFilter>(EngineeringFilter::kWashout, 1.0, 1.0);
    m_courseWashout = std::make_unique<EngineeringFilter>(EngineeringFilter::kWashout, 1.0, 1.0);
    m_deviationLag = std::make_unique<EngineeringFilter>(4.0);
    m_deviationWashout->FilterPreset(0.0);
    m_courseWashout->FilterPreset(0.0);
    m_deviationLag->FilterPreset(0.0);
    m_courseRate = m_deviationRate = 0.0;
    m_integratorGain = 0.001;
}

void Track::SetGains(double g0, double devLimit, double devGain, double crsGain, double cmdGain, double cmdLimit)
{
    m_gains[kGainSpare] = g0;
    m_gains[kDevLimit] = devLimit;
    m_gains[kDevGain] = devGain;
    m_gains[kCrsGain] = crsGain;
    m_gains[kCmdGain] = cmdGain;
    m_gains[kCmdLimit] = cmdLimit;
}

// Lets Loc reschedule these two gains each step while the limits and the command gain stay as
// SetGains left them.
void Track::SetDeviationGains(double devGain, double crsGain)
{
    m_gains[kDevGain] = devGain;
    m_gains[kCrsGain] = crsGain;
}

void Track::SetInputs(double target, double course, double deviation, double dt)
{
    m_target = target;
    m_course = course;
    m_deviation = deviation;
    m_dt = dt;
}

// The check matters because Lnav can get here on its first step, before Command has built the
// filters.
void Track::PresetDeviationRate(double value)
{
    if (m_deviationWashout)
        m_deviationWashout->FilterPreset(value);
}

void Track::SetLawName(const char* name)
{
    FormatText(m_lawName, sizeof m_lawName, "%s", name);
}

// Positive when the target lies clockwise of the course. Course 350 and target 10 wrap to -10 and
// 10, giving 20; the outer wrap handles pairs such as -170 and 170, where 340 becomes -20.
double Track::CourseError(double course, double target)
{
    return WrapAngle180(WrapAngle180(target) - WrapAngle180(course));
}

// Presets the filters to the present values so that a newly started law does not see the step from
// old data as a rate.
void Track::Reset(double deviation, double course)
{
    if (m_deviationLag)
        m_deviationLag->FilterPreset(deviation);
    if (m_deviationWashout)
        m_deviationWashout->FilterPreset(deviation);
    if (m_courseWashout)
        m_courseWashout->FilterPreset(course);
    m_courseRate = m_deviationRate = 0.0;
}

// Works on the values from the latest SetInputs call, so that call must come first. The course
// term turns the aircraft towards the target course, and the deviation command is subtracted from
// it.
double Track::Command(bool first)
{
    if (!m_courseWashout)
        InitialiseFilters();
    if (first) {
        Reset(m_deviation, m_course);
        m_integrator = 0.0;
    }
    m_courseRate = m_courseWashout->FilterUpdate(m_course, m_dt);
    m_deviationRate = m_deviationWashout->FilterUpdate(m_deviation, m_dt);
    // The product is negative at any change of sign, so the rate is also zeroed for one step when
    // the course passes through 0.
    if (m_previousCourse * m_course < 0.0) {
        // The course wrapped: its washout would see a jump of a full turn.
        m_courseWashout->FilterPreset(m_course);
        m_courseRate = 0.0;
    }
    m_previousCourse = m_course;
    m_courseError = CourseError(m_course, m_target);
    // With TrackSelect's gains, an error of 20 and no rate gives 20 * 2.0 * 0.75 = 30, which is
    // just the command limit; larger errors command no more.
    m_courseTerm = (m_courseRate + m_courseError) * m_gains[kCrsGain];
    const double bm = LimitValue(-1.0, m_deviationRate, 1.0);
    m_limitedDeviation = LimitValue(-m_gains[kDevLimit], m_deviation, m_gains[kDevLimit]);
    double deviation = 0.0;
    // While the course is nearly 90 degrees or more off, deviation is left out and the law only
    // turns towards the course. Zeroing the timer and the lag makes the deviation come back
    // through the capture phase below.
    if (m_courseError > kCaptureErrorLimit || m_courseError < -kCaptureErrorLimit) {
        m_captureTimer = 0.0;
        m_deviationLag->FilterPreset(0.0);
    } else if (m_captureTimer < kCaptureSeconds) {
        m_captureTimer += m_dt;
        // For the first five seconds a localiser law feeds the deviation through the lag, so it
        // grows from zero; other laws take it at once.
        deviation = m_isLoc ? m_deviationLag->FilterUpdate(m_limitedDeviation, m_dt) : m_limitedDeviation;
    } else {
        // Parks the timer just past the limit so that it stops counting but still selects this
        // branch.
        m_captureTimer = kCaptureSeconds + 0.1;
        deviation = m_limitedDeviation;
    }
    m_deviationCommand = (bm * m_deviationRateGain + deviation) * m_gains[kDevGain];
    // The same sum without the capture phase's hold-out or lag. Loc::CaptureCondition compares the
    // course term with this one, so it sees the full deviation even while the command ignores it.
    m_plainDeviationCommand = (bm * m_deviationRateGain + m_limitedDeviation) * m_gains[kDevGain];
    m_commandOut =
        LimitValue(-m_gains[kCmdLimit], (m_courseTerm - m_deviationCommand) * m_gains[kCmdGain], m_gains[kCmdLimit]);
    // The integrator's content belongs to the old target, so a change of more than 0.1 in one step
    // discards it.
    if (std::fabs(m_target - m_previousTarget) > kTargetJump)
        m_integrator = 0.0;
    m_previousTarget = m_target;
    // Integrates only small commands, so a large turn does not wind it up. A command of 5 with the
    // gain of 0.001 adds 0.005 per step.
    if (std::fabs(m_commandOut) < kIntegratorBand)
        m_integrator += m_commandOut * m_integratorGain;
    m_integrator = LimitValue(-4.0, m_integrator, 4.0);
    // The sum is not limited again, so the result can exceed the command limit by the integrator's
    // 4.
    m_finalCommand = m_commandOut + m_integrator;
    return m_finalCommand;
}

void Track::FillDebugRecord(CourseLawDebugRecord& r) const
{
    r.deviation = m_deviation;
    r.deviationLimit = m_gains[kDevLimit];
    r.deviationGain = m_gains[kDevGain];
    r.deviationRate = m_deviationRate;
    r.deviationCommand = m_deviationCommand;
    r.targetCourse = m_target;
    r.course = m_course;
    r.courseError = m_courseError;
    // Taken before the command gain and limit, unlike commandOut.
    r.command = m_courseTerm - m_deviationCommand;
    r.commandLimit = m_gains[kCmdLimit];
    r.commandGain = m_gains[kCmdGain];
    r.commandOut = m_commandOut;
    r.courseGain = m_gains[kCrsGain];
    r.integrator = m_integrator;
    r.finalCommand = m_finalCommand;
    r.isLoc = m_isLoc;
    FormatText(r.lawName, sizeof r.lawName, "%s", m_lawName);
}

TrackSelect::TrackSelect()
    : Track("%Z% TrackSelect Zelk_P_0001_02 ApLateralLaws.cpp $Revision: 1.3 $",
            "%Z% TrackSelect Zelk_P_0001_02 ApLateralLaws.h $Revision: 1.2 $", "TRACK C LAW")
{
    // The deviation gain is zero, so this is a pure course law.
    SetGains(90.0, 4.0, 0.0, 2.0, 0.75, 30.0);
}

double TrackSelect::Update(bool first)
{
    SetInputs(m_data->fcuHeadingDegrees, m_data->track.value, 0.0, m_data->stepTime);
    return Command(first);
}

HeadingHold::HeadingHold()
    : Track("%Z% HeadingHold Zelk_P_0001_02 ApLateralLaws.cpp $Revision: 1.3 $",
            "%Z% HeadingHold Zelk_P_0001_02 ApLateralLaws.h $Revision: 1.2 $", "TRACK C LAW")
{
    SetGains(20.0, 1.0, 10.0, 1.0, 0.75, 30.0);
}

double HeadingHold::Update(bool first)
{
    // Holds the track found on the first step, so the mode must be entered with first true.
    if (first)
        m_heldTrack = m_data->track.value;
    SetInputs(m_heldTrack, m_data->track.value, 0.0, m_data->stepTime);
    return Command(first);
}

// ---------------------------------------------------------------- heading select

HeadingSelect::HeadingSelect()
    : ApBase("%Z% HeadingSelect Zelk_P_0001_02 ApLateralLaws.cpp $Revision: 1.3 $",
             "%Z% HeadingSelect Zelk_P_0001_02 ApLateralLaws.h $Revision: 1.2 $"),
      m_gainTable(std::make_unique<Table>(TableVector{kDampingSpeeds, 7}, TableVector{kDampingFactors, 7})),
      m_yawRateLag(std::make_unique<EngineeringFilter>(0.25))
{
    m_yawRateLag->FilterPreset(0.0);
}

HeadingSelect::~HeadingSelect() = default;

void HeadingSelect::InitialiseGains()
{
    SetLawGain(kGainHeadingError, 1.9);
    SetLawGain(kGainHeadingYawRate, 2.5);
    SetLawGain(kGainHeadingSpare, 1.0);
}

// For target 350 and heading 10 the error is -20; times 1.9 that is -38, limited to -30. For an
// error of 10 at speed 200, a lagged yaw rate of 3 takes 7.5 off the 19, leaving 11.5.
double HeadingSelect::Update(bool first)
{
    const ApData& d = *m_data;
    if (first) {
        // Releases a heading kept by HoldCurrent, so the target follows the FCU again.
        m_hold = 0;
        m_yawRateLag->FilterPreset(d.yawRate.value);
    }
    if (!m_hold)
        m_targetHeading = d.fcuHeadingDegrees;
    const double heading = Wrap180Closed(d.heading.value);
    double target = m_targetHeading;
    if (target > 180.0)
        target -= 360.0;
    const double error = Wrap180Closed(target - heading);
    const double yawRate = m_yawRateLag->FilterUpdate(d.yawRate.value, d.stepTime);
    const double factor = m_gainTable->Lookup1D(d.cas.value);
    return LimitValue(-30.0, error * LawGain(kGainHeadingError) - factor * yawRate * LawGain(kGainHeadingYawRate),
                      30.0);
}

double HeadingSelect::HoldCurrent(bool first)
{
    if (first) {
        m_targetHeading = m_data->heading.value;
        m_hold = 1;
        m_yawRateLag->FilterPreset(m_data->yawRate.value);
    }
    // Passes false even on the first step, because true would clear m_hold and replace the held
    // heading with the FCU's.
    return Update(false);
}

// ---------------------------------------------------------------- LNAV

Lnav::Lnav()
    : Track("%Z% Lnav Zelk_P_0001_02 ApLateralLaws.cpp $Revision: 1.3 $",
            "%Z% Lnav Zelk_P_0001_02 ApLateralLaws.h $Revision: 1.2 $", "L NAV")
{
    SetGains(90.0, 4.0, 12.0, 2.0, 0.75, 30.0);
}

// Both angles must be in the same one-turn range. From 350 to 10 gives 20; exactly opposite
// directions give -180.
double Lnav::RelativeAngle(double from, double to)
{
    double d = to - from;
    if (d > 180.0)
        d -= 360.0;
    if (d < -180.0)
        d += 360.0;
    if (d == 180.0)
        d = -180.0;
    return d;
}

bool Lnav::EngageCondition()
{
    const ApData& d = *m_data;
    const bool height = !d.radioAltitude.valid || d.radioAltitude.value > 15.24;
    const bool guidance = d.fmgcValid && d.referenceTrack.valid;
    const bool close = std::fabs(d.fmgcDeviation) < 8.0;
    const double angle = RelativeAngle(d.referenceTrack.value, d.fmgcCourse);
    const bool intercept = angle > -90.0 && angle < 90.0;
    const bool engaged = d.activeRollMode == RM_NAV || d.activeRollMode == RM_APP_NAV;
    // Once NAV is flying, valid guidance is enough to keep it. Engaging also needs a deviation
    // under 8 and an intercept angle under 90 degrees.
    const bool condition = engaged ? guidance : guidance && close && intercept;
    // The timer call stands first so that it runs every step, even when the height test fails.
    return ConfirmTimer(condition, 5.0, m_engageTimer, d.stepTime) && height;
}

double Lnav::DeviationTerm(double courseError, double deviation)
{
    // The fade climbs 0.1 per second, so the deviation needs ten seconds to regain full weight
    // after a turn. A deviation of 4 counts as 1.2 after three seconds.
    m_fade = m_turn ? 0.0 : LimitValue(0.0, m_fade + 0.1 * m_data->stepTime, 1.0);
    if (courseError > 90.0 || courseError < -90.0 || m_turn) {
        // Matches the washout to the zero deviation that Command is about to receive, so dropping
        // the term does not look like a rate.
        PresetDeviationRate(0.0);
        return 0.0;
    }
    return deviation * m_fade;
}

double Lnav::Update(bool first)
{
    const ApData& d = *m_data;
    if (!d.fmgcValid)
        return 0.0;
    const double desired = d.fmgcCourse;
    const double deviation = LimitValue(-4.0, d.fmgcDeviation, 4.0);
    // This is the error from the previous Command call, as the new one is worked out only at the
    // end of this method.
    double courseError = m_courseError;
    if (std::fabs(desired - m_previousDesiredCourse) > 0.1) {
        // A leg change or a turn: the cross-track term waits until the aircraft is on the new course.
        m_turn = 1;
        courseError = 46.0;
    }
    m_previousDesiredCourse = desired;
    const double term = DeviationTerm(courseError, deviation);
    SetInputs(desired, d.referenceTrack.value, term, d.stepTime);
    if (m_courseError > -45.0 && m_courseError < 45.0)
        m_turn = 0;
    return Command(first);
}

// ---------------------------------------------------------------- localiser and roll-out

Loc::Loc()
    : Loc("%Z% Loc Zelk_P_0001_02 ApLateralLaws.cpp $Revision: 1.3 $",
          "%Z% Loc Zelk_P_0001_02 ApLateralLaws.h $Revision: 1.2 $", "LOC C LAW")
{
    SetGains(90.0, 44.0, 20.0, 0.9, 1.0, 30.0);
}

Loc::Loc(const char* cppIdent, const char* headerIdent, const char* lawName)
    : Track(cppIdent, headerIdent, lawName),
      m_distanceLag(std::make_unique<EngineeringFilter>(0.5)),
      m_rateWashout(std::make_unique<EngineeringFilter>(EngineeringFilter::kWashout, 1.0, 1.0))
{
    m_distanceLag->FilterPreset(0.0);
    m_rateWashout->FilterPreset(0.0);
}

Loc::~Loc() = default;

void Loc::InitialiseGains()
{
    InitialiseFilters();
    m_distanceScale = 5e-06;
    m_spare = 1.2;
    m_devGainBase = 17.0;
    m_crsGainBase = 0.9;
    m_scheduledDevGain = m_devGainBase;
    m_scheduledCrsGain = m_crsGainBase;
    m_rateGain = 10.0;
    SetLocMode();
}

void Loc::Reset()
{
    // The filters restart from present values, and the capture latch must be earned again.
    Track::Reset(m_data->locDeviation, m_data->track.value);
    m_captureLatch = 0;
}

// Without an established track, or with LOC still armed, the lag is held at 1 / 5e-06 = 200000,
// where both factors are 1. Otherwise the gains follow the lagged DME: at a settled 1000, Loc's
// deviation gain is 17 * 0.5 = 8.5 and its course gain 0.9 * 0.005 = 0.0045.
void Loc::ScheduleGains()
{
    const ApData& d = *m_data;
    const bool scheduled = m_trackCondition && d.armedRollMode != RM_LOC;
    double input = d.ilsDme;
    if (!scheduled) {
        input = 1.0 / m_distanceScale;
        m_distanceLag->FilterPreset(input);
    }
    const double f = m_distanceLag->FilterUpdate(input, d.stepTime);
    m_scheduledDevGain = m_devGainBase * LimitValue(0.0, f / 2000.0, 1.0);
    m_scheduledCrsGain = m_crsGainBase * LimitValue(0.0, std::fabs(f * m_distanceScale), 1.0);
}

double Loc::Command(bool first, double course)
{
    const ApData& d = *m_data;
    const double dev = LimitValue(-44.0, d.locDeviation, 44.0);
    // Uses the rate from the previous step, since the washout is updated further down.
    double total = m_locDeviationRate * m_rateGain + dev;
    // Near the transmitter the beam narrows: the same deviation means less distance off the centre line.
    const double k = LimitValue(0.0, std::fabs(static_cast<double>(d.ilsDme)), 700.0) / 700.0;
    total *= k;
    // The washout gets the deviation without the rate term; otherwise the rate would feed back
    // into itself.
    const double scaled = dev * k;
    if (first) {
        m_rateWashout->FilterPreset(scaled);
        m_timeSinceEntry = 0.0;
    }
    m_locDeviationRate = m_rateWashout->FilterUpdate(scaled, d.stepTime);
    m_timeSinceEntry += d.stepTime;
    ScheduleGains();
    // Must precede Track::Command, which reads these gains.
    SetDeviationGains(m_scheduledDevGain, m_scheduledCrsGain);
    SetInputs(d.locCourse, course, total, d.stepTime);
    m_locCommand = Track::Command(first);
    return m_locCommand;
}

bool Loc::CaptureCondition(bool first)
{
    const ApData& d = *m_data;
    const bool base = Usable();
    Update(first);
    // The course term outweighs the deviation when it is time to turn in. With gains 0.9 and 17
    // and no rates, a course error of 30 gives 27: a deviation of 2 gives 34 and waits, while 1.5
    // gives 25.5 and captures.
    m_courseDominates = std::fabs(m_courseTerm) > std::fabs(m_plainDeviationCommand);
    m_courseErrorToLoc = CourseError(d.track.value, d.locCourse);
    m_intercept = m_courseErrorToLoc > -85.0 && m_courseErrorToLoc < 85.0;
    // Stays set until Reset, so capture does not depend on both tests holding in later steps.
    if (m_courseDominates && m_intercept)
        m_captureLatch = 1;
    const bool condition = d.activeRollMode == RM_LOC ? base : base && m_captureLatch;
    return ConfirmTimer(condition, 5.0, m_captureTimer, d.stepTime);
}

bool Loc::TrackCondition()
{
    m_courseErrorToLoc = CourseError(m_data->track.value, m_data->locCourse);
    // m_limitedDeviation comes from the last run of the law and includes the rate term.
    // ScheduleGains reads the flag set here.
    m_trackCondition = std::fabs(m_limitedDeviation) < 0.2 && std::fabs(m_courseErrorToLoc) < 30.0;
    return m_trackCondition != 0;
}

void Loc::WriteDebugLines(int side)
{
    if (!m_sim || side != m_side)
        return;
    auto line = [this](uint32_t n, const char* format, auto... args) {
        char text[DebugScreenLines.elementSize];
        FormatText(text, sizeof text, format, args...);
        m_sim->SetText(DebugScreenLines[n], text);
    };
    const double course = std::fabs(m_courseTerm);
    // Uses the command actually flown, which may lack deviation during capture, so this line can
    // differ from the capture test's comparison.
    const double deviation = std::fabs(m_deviationCommand);
    const char* balance = "CRS CMDING";
    if (std::fabs(course - deviation) < 0.1)
        balance = "BALANCED";
    else if (deviation > course)
        balance = "DEV CMDING";
    line(2, "%s", balance);
    line(3, "LOC DEV...%5.2f", m_limitedDeviation);
    line(4, "CRS ERR...%5.2f", m_courseErrorToLoc);
    line(5, "RDEV CMD...%5.2f", m_plainDeviationCommand);
    line(6, "DEV CMD...%5.2f", m_deviationCommand);
    line(7, "CRS CMD...%5.2f", m_courseTerm);
    line(9, "LOC CMD...%5.2f", m_locCommand);
    // Shows the two live tests, not the latch, so the text can step back after capture has
    // latched.
    const char* state = "NOT CAPTURED";
    if (m_courseDominates && m_intercept)
        state = "CAPTURE ACTIVE";
    else if (m_courseDominates)
        state = "IN RANGE";
    else if (m_intercept)
        state = "CAPTURE ENABLED";
    line(11, "%s", state);
    line(13, "CRS GAIN...%5.2f", m_scheduledCrsGain);
    line(14, "LOC CMD...%5.2f", m_locCommand);
    line(15, "DEV GAIN...%5.2f", m_scheduledDevGain);
    line(16, "DME...%8.0f", static_cast<double>(m_data->ilsDme));
}

RollOut::RollOut()
    : Loc("%Z% RollOut Zelk_P_0001_02 ApLateralLaws.cpp $Revision: 1.3 $",
          "%Z% RollOut Zelk_P_0001_02 ApLateralLaws.h $Revision: 1.2 $", "LOC C LAW")
{
    SetGains(90.0, 6.0, 20.0, 1.3, 1.0, 30.0);
    m_devGainBase = 20.0;
    m_crsGainBase = 1.3;
    m_scheduledDevGain = m_devGainBase;
    m_scheduledCrsGain = m_crsGainBase;
    m_rateGain = 10.0;
    ClearLocMode();
}

// Restores the constructor's values, because ScheduleGains overwrites the working gains during
// use. The deviation limit is 6 against Loc's 44, and the law name changes to ROLL OUT only here.
void RollOut::InitialiseGains()
{
    InitialiseFilters();
    m_distanceScale = 5e-06;
    m_spare = 1.2;
    m_distanceLag->FilterPreset(0.0);
    SetGains(90.0, 6.0, 20.0, 1.3, 1.0, 30.0);
    m_devGainBase = 20.0;
    m_crsGainBase = 1.3;
    m_scheduledDevGain = m_devGainBase;
    m_scheduledCrsGain = m_crsGainBase;
    m_rateGain = 10.0;
    ClearLocMode();
    SetLawName("ROLL OUT");
}
