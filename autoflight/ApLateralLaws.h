// The lateral guidance laws of an autopilot channel: the course law and the laws built on it (track select,
// track hold, LNAV, localiser, roll-out), and the heading-select law. Each returns a bank order in degrees.
#pragma once

#include <memory>

#include "autoflight/ApBase.h"
#include "foundation/EngineeringFilter.h"
#include "foundation/Table.h"

// What the lateral-law debug pages show of a course law.
struct CourseLawDebugRecord {
    double deviation = 0.0;
    double deviationLimit = 0.0;
    double deviationGain = 0.0;
    double deviationRate = 0.0;
    double deviationCommand = 0.0;
    double targetCourse = 0.0;
    double course = 0.0;
    double courseError = 0.0;
    double command = 0.0;
    double commandLimit = 0.0;
    double commandGain = 0.0;
    double commandOut = 0.0;
    double courseGain = 0.0;
    double integrator = 0.0;
    double finalCommand = 0.0;
    uint8_t isLoc = 0;
    char lawName[20] = {};
};

// Wraps an angle into (-180, 180].
double WrapAngle180(double angle);

class Track : public ApBase {
public:
    enum Gain { kGainSpare = 0, kDevLimit = 1, kDevGain = 2, kCrsGain = 3, kCmdGain = 4, kCmdLimit = 5 };

    Track(const char* cppIdent, const char* headerIdent, const char* lawName);
    ~Track() override;
    void InitialiseFilters();
    void SetGains(double g0, double devLimit, double devGain, double crsGain, double cmdGain, double cmdLimit);
    void SetDeviationGains(double devGain, double crsGain);
    void SetInputs(double target, double course, double deviation, double dt);
    void PresetDeviationRate(double value);
    void SetLawName(const char* name);
    void SetLocMode() { m_isLoc = 1; }
    void ClearLocMode() { m_isLoc = 0; }
    static double CourseError(double course, double target);
    void Reset(double deviation, double course);
    double Command(bool first);
    void FillDebugRecord(CourseLawDebugRecord& r) const;

    double GetCourseError() const { return m_courseError; }
    double GetLimitedDeviation() const { return m_limitedDeviation; }
    double GetPlainDeviationCommand() const { return m_plainDeviationCommand; }
    double GetDeviationCommand() const { return m_deviationCommand; }
    double GetCourseTerm() const { return m_courseTerm; }
    double GetIntegrator() const { return m_integrator; }
    double GetGain(Gain g) const { return m_gains[g]; }

protected:
    char m_lawName[20] = {};
    double m_courseError = 0.0;
    double m_previousCourse = 0.0;
    double m_courseRate = 0.0;
    double m_deviationRate = 0.0;
    double m_deviationRateGain = 1.0;
    double m_integrator = 0.0;
    double m_integratorGain = 0.001;
    double m_previousTarget = 0.0;
    double m_captureTimer = 0.0;
    double m_commandOut = 0.0;
    double m_finalCommand = 0.0;
    std::unique_ptr<EngineeringFilter> m_deviationWashout;
    std::unique_ptr<EngineeringFilter> m_courseWashout;
    std::unique_ptr<EngineeringFilter> m_deviationLag;
    double m_gains[6] = {};
    double m_target = 0.0;
    double m_course = 0.0;
    double m_deviation = 0.0;
    double m_dt = 0.0;
    uint8_t m_isLoc = 0;
    double m_courseTerm = 0.0;
    double m_deviationCommand = 0.0;
    double m_limitedDeviation = 0.0;
    double m_plainDeviationCommand = 0.0;
};

class TrackSelect : public Track {
public:
    TrackSelect();
    double Update(bool first);
};

class HeadingHold : public Track {
public:
    HeadingHold();
    double Update(bool first);
    bool TrackValid() const { return m_data->track.valid != 0; }
    double GetHeldTrack() const { return m_heldTrack; }

private:
    double m_heldTrack = 0.0;
};

class HeadingSelect : public ApBase {
public:
    HeadingSelect();
    ~HeadingSelect() override;
    void InitialiseGains();
    bool Available() const { return m_data->stdAltitude.valid && m_data->verticalSpeed.valid; }
    double Update(bool first);
    // Holds the heading of the entry step.
    double HoldCurrent(bool first);
    double GetTargetHeading() const { return m_targetHeading; }

private:
    std::unique_ptr<Table> m_gainTable;
    uint8_t m_hold = 0;
    double m_targetHeading = 0.0;
    std::unique_ptr<EngineeringFilter> m_yawRateLag;
};

class Lnav : public Track {
public:
    Lnav();
    bool Available() const { return m_data->fmgcValid != 0; }
    // Runs its confirmation timer: call it every step while it matters.
    bool EngageCondition();
    static double RelativeAngle(double from, double to);
    double Update(bool first);
    double GetFade() const { return m_fade; }
    bool InTurn() const { return m_turn != 0; }

private:
    double DeviationTerm(double courseError, double deviation);

    double m_engageTimer = 0.0;
    double m_previousDesiredCourse = 0.0;
    double m_fade = 0.0;
    uint8_t m_turn = 0;
};

class Loc : public Track {
public:
    Loc();
    ~Loc() override;
    virtual void InitialiseGains();
    void Reset();
    bool Usable() const { return m_data->locValid && m_data->track.valid; }
    // The pilot arms LOC when cleared for the approach, often before the
    // localiser reaches the aircraft: a tuned receiver will do, and the
    // capture waits for the signal (Usable).
    bool Armable() const { return m_data->ilsTuned && m_data->track.valid; }
    // Steps the law as well.
    bool CaptureCondition(bool first);
    bool TrackCondition();
    double Update(bool first) { return Command(first, m_data->track.value); }
    double Command(bool first, double course);
    void WriteDebugLines(int side);
    double GetScheduledDevGain() const { return m_scheduledDevGain; }
    double GetScheduledCrsGain() const { return m_scheduledCrsGain; }
    bool GetTrackCondition() const { return m_trackCondition != 0; }

protected:
    Loc(const char* cppIdent, const char* headerIdent, const char* lawName);
    void ScheduleGains();

    std::unique_ptr<EngineeringFilter> m_distanceLag;
    std::unique_ptr<EngineeringFilter> m_rateWashout;
    uint8_t m_trackCondition = 0;
    uint8_t m_courseDominates = 0;
    uint8_t m_intercept = 0;
    double m_devGainBase = 17.0;
    double m_crsGainBase = 0.9;
    double m_captureTimer = 5.0; // starts reloaded: the first arming waits its 5 s too
    double m_scheduledDevGain = 17.0;
    double m_scheduledCrsGain = 0.9;
    double m_distanceScale = 5e-06;
    double m_spare = 1.2;
    double m_courseErrorToLoc = 0.0;
    double m_rateGain = 10.0;
    uint8_t m_captureLatch = 0;
    double m_locCommand = 0.0;
    double m_locDeviationRate = 0.0;
    double m_timeSinceEntry = 0.0;
};

// The localiser law stiffened for the runway, run by the yaw order.
class RollOut : public Loc {
public:
    RollOut();
    void InitialiseGains() override;
    void SetScheduleLatch(bool flag) { m_trackCondition = flag ? 0 : 1; }
    void ClearScheduleLatch() { m_trackCondition = 0; }
};
