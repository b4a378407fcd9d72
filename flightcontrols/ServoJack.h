// Hydraulic servo jacks and the control surfaces they move.
#pragma once

#include "foundation/NumericHelpers.h"

// A computer's command to one servo channel; the jack reads it every step.
struct ServoChannelRecord {
    double command = 0.0;       // deg
    double spoilerValue = 10.0; // the spoiler's gain, its upper travel
    int servoMode = 0;          // 5 engaged, 6 engaged without hydraulics, 7 not engaged, 8 off
    bool assigned = false;      // left-wing spoiler
    int spoilerIndex = -1;      // 0..4, -1 unassigned
    int computerNumber = 0;
};

inline constexpr int kServoEngaged = 5;
inline constexpr int kServoOff = 8;

class ServoJack {
public:
    ServoJack();

    struct Configuration {
        int firstControllerId;
        int secondControllerId;
        const ServoChannelRecord* firstChannel; // null: not connected
        const ServoChannelRecord* secondChannel;
        const double* pressure; // the supplying hydraulic system's pressure
        char hydraulicLetter;   // 'G', 'B' or 'Y'
    };
    void Configure(const Configuration& c);

    // The command given is the surface's common order; an engaged channel
    // overrides it with its own command.
    double Update(double command);

    void SetRateLimit(double upRate, double downRate, double stepTime);
    // The rate limit, or null while the jack follows its command unlimited.
    const RateLimitRecord* GetRateLimit() const { return m_rateLimiting ? &m_rate : nullptr; }

    double GetPosition() const { return m_position; }
    bool IsActive() const;
    bool IsPressurised() const;
    double GetPressure() const;
    bool IsControlled() const;
    bool IsOff() const;
    char GetHydraulicLetter() const { return m_hydraulicLetter; }
    int GetControllerId(int index) const;
    int GetChannelMode(int index) const;
    void SetReversed(bool reversed) { m_reversed = reversed; }
    void SetFailed(bool failed) { m_failed = failed; }
    bool IsFailed() const { return m_failed; }

private:
    double RateLimitedCommand(const ServoChannelRecord& channel);
    double Pressure() const { return m_pressure ? *m_pressure : 0.0; }

    int m_firstControllerId = 0;
    int m_secondControllerId = 0;
    const ServoChannelRecord* m_firstChannel;
    const ServoChannelRecord* m_secondChannel;
    const double* m_pressure = nullptr;
    char m_hydraulicLetter = 0;
    double m_position = 0.0;
    bool m_firstConnected = false;
    bool m_secondConnected = false;
    int m_firstMode = 0;
    int m_secondMode = 0;
    bool m_reversed = false;
    ServoChannelRecord m_idleChannel{0.0, 0.0, 0, false, 0, 0};
    bool m_failed = false;
    bool m_rateLimiting = false;
    double m_rateLimitedPosition = 0.0;
    RateLimitRecord m_rate{50.0, -50.0, 0.0};
};

// What the flight-control debug pages show of a surface.
struct ControlSurfaceStatus {
    double position;
    bool firstPressurised;
    bool secondPressurised;
    char firstLetter;
    char secondLetter;
    int firstControllerIds[2];
    int secondControllerIds[2];
    double firstPressure;
    double secondPressure;
    int firstModes[2];
    int secondModes[2];
};

// An elevator, aileron or spoiler moved by two jacks.
class CControlSurface {
public:
    CControlSurface();

    // A missing jack is replaced by the surface's own failed one.
    void Configure(ServoJack* first, ServoJack* second, double upperTravel, double lowerTravel);
    void Update(double trueAirspeed);

    double GetPosition() const { return m_position; }
    bool IsPowered() const { return m_powered; }
    void SetDroopGain(double gain) { m_droopGain = gain; }
    void GetStatus(ControlSurfaceStatus& status) const;

private:
    double m_position = 0.0;
    ServoJack* m_firstJack;
    ServoJack* m_secondJack;
    double m_upperTravel = 0.0;
    double m_lowerTravel = 0.0;
    ServoJack m_ownJack;
    bool m_powered = false;
    bool m_firstPressurised = false;
    bool m_secondPressurised = false;
    double m_droopGain = 1.0;
};
