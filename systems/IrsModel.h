// One inertial reference unit: self test, alignment with the present-position
// hold, and its navigation outputs (attitude, rates, accelerations at the
// unit's place, vertical speed, a drifting position and a filtered track).
#pragma once

#include "foundation/EngineeringFilter.h"

// The aircraft's true motion handed to every unit each step.
struct IrsInputRecord {
    double bodyRates[3];      // p, q, r, rad/s
    double bodyRateDerivs[3]; // rad/s^2
    double bodyAccels[3];     // ax, ay, az of the centre of gravity, m/s^2
    double eulerRates[3];     // roll, pitch, heading rates, rad/s
    double pitchRad, rollRad; // rad
    double verticalAccel;     // of the centre of gravity, m/s^2
    double pitchDeg, rollDeg; // degrees
    double trueHeadingDeg;    // degrees
    double downwardVelocity;  // m/s
    bool onGround;            // all three gear legs
};

// What a unit gives: g, degrees per second, degrees (angles in (-180, 180]), m/s.
struct IrsUnitOutputs {
    double longitudinalAccel = 0.0, lateralAccel = 0.0, normalAccel = 0.0, verticalAccel = 0.0;
    double pitchRate = 0.0, rollRate = 0.0, headingRate = 0.0;
    double pitch = 0.0, roll = 0.0, heading = 0.0;
    double verticalSpeed = 0.0;
    double longitude = 0.0, latitude = 0.0;
    double track = 0.0;
};

class IrsModel {
public:
    enum Mode { kModeOff = 0, kModeNav = 1, kModeAttitude = 2 };
    enum State { kOff = 0, kNav = 1, kAlign = 2, kSelfTest = 3 };

    IrsModel(double leverForward, double leverRight, double leverDown, double driftDegPerHour, double alignTime);

    void Reset();
    void SetMode(int mode) { m_mode = mode; }
    void SetPowerAndStep(bool powered, double dt);
    void SetInputs(const IrsInputRecord& in);
    void SetReferencePosition(double longitude, double latitude);
    void SetPositionEntered() { m_positionEntered = true; }
    void AlignNow();
    void Update(double dt);
    // The track starts again from `trackDeg` (true, degrees) at the present
    // position: a reposition or a held position moves the aircraft without
    // flying it, so no track can be measured across it.
    void RestartTrack(double trackDeg);

    int GetState() const { return m_state; }
    double GetRemainingAlignTime() const;
    bool NeedsPosition() const { return m_alignElapsed > m_alignTime - 61.0 && !m_positionEntered; }
    double GetAlignTime() const { return m_alignTime; }
    const IrsUnitOutputs& Outputs() const { return m_out; }

private:
    void Align(double dt);
    void ComputeOutputs(double dt);
    void UpdateTrack(double dt);

    IrsUnitOutputs m_out;
    int m_mode = kModeOff;
    int m_state = kOff;
    bool m_powered = false;
    double m_stepTime = 0.0;
    double m_trackSampleTimer = 0.0;
    double m_measuredTrack = 0.0;
    double m_filteredTrack = 0.0;
    bool m_positionEntered = false;
    double m_configuredAlignTime;
    double m_offTimer = 0.0;
    bool m_wasNavigating = false;
    EngineeringFilter m_trackFilter;
    EngineeringFilter m_headingWashout;
    double m_headingWashoutOutput = 0.0;
    double m_lever[3];
    IrsInputRecord m_in{};
    double m_driftRate;
    double m_driftAccumulator = 0.0;
    double m_driftedLongitude = 0.0, m_driftedLatitude = 0.0;
    double m_referenceLatitude = 0.0, m_referenceLongitude = 0.0;
    bool m_aligned = false;
    double m_alignElapsed = 0.0;
    double m_alignTime = 720.0;
    bool m_selfTestPending = false;
    double m_selfTestTimer = 0.0;
    double m_selfTestDuration = 0.5;
    double m_previousLatitude = 0.0, m_previousLongitude = 0.0;
};
