// The A320 landing gear's computers: the two landing gear control and
// interface units, the brake and steering control unit with its autobrake,
// and the push-back tug.
#pragma once

#include <memory>

#include "foundation/ArincBus.h"
#include "foundation/InopSystem.h"
#include "foundation/SimBlock.h"
#include "simdata/SystemFields.h"

// One landing gear control and interface unit: its power, the gear lever
// turned into gear commands under the 260 kt extension protection, the gear
// agreement watch and the down-and-locked discretes on bus 3.
class CLgciu {
public:
    static constexpr double kMaxExtensionSpeed = 133.75586468022058; // m/s, 260 kt
    static constexpr double kPowerUpTime = 3.0;                      // s
    static constexpr double kTransitTime = 45.0;                     // s without disagreement after a lever move

    CLgciu(int unit, SimBlock* sim);
    ~CLgciu();

    // The power test of every step.
    bool IsOperative(double dt);
    // The command logic; only while the freeze byte is clear.
    void Update(double dt);
    // The bus output of an unpowered unit.
    void SendInoperative();

    bool IsMainGearCompressed() const { return m_mainCompressed; }
    bool GearAgrees() const { return m_gearAgrees; }
    void SetFailed(bool failed) { m_failed = failed; }
    bool IsFailed() const { return m_failed; }

private:
    bool ExtensionPermitted();
    void SendOutputs(uint8_t status);

    SimBlock* m_sim;
    int m_unit;
    std::unique_ptr<ZelkP0001_02_ArincBus> m_bus1;
    std::unique_ptr<ZelkP0001_02_ArincBus> m_bus3;
    double m_powerTime = 0.0;
    double m_transitTime = 0.0;
    bool m_downAllowed = false;
    bool m_operative = false;
    bool m_hasCompressionInput = false;
    bool m_mainCompressed = false;
    bool m_failed = false;
    bool m_gearAgrees = true;
    bool m_leverWasUp = false;
    bool m_downWasCommanded = false;
};

// The brake and steering control unit: braking mode, brake accumulator,
// autobrake LO/MED/MAX and rejected take-off, and the nose-wheel steering
// from the tiller and the rudder pedals.
class CBscu {
public:
    enum State { kDisarmed = 0, kArmed = 1, kBraking = 3, kOff = 4, kRtoArmed = 5 };
    enum Mode { kLo = 0, kMed = 1, kMax = 2, kNone = 3 };
    static constexpr double k1750Psi = 120.65640706452344; // bar
    static constexpr double kFullAccumulator = 43200.0;
    static constexpr double kPedalBrakeThreshold = 0.2;

    explicit CBscu(SimBlock* sim);
    ~CBscu();

    void Step(double dt);
    // Steering availability given whether a tug is present.
    bool SteeringAvailable(bool tugPresent);
    // Steering angle demanded, degrees.
    double SteeringAngle() const;
    void WriteCockpitOutputs();

    int GetState() const { return m_state; }
    int GetSelectedMode() const { return m_selectedMode; }
    int GetBrakeMode() const { return m_brakeMode; }
    double GetAccumulator() const { return m_accumulator; }
    double GetBrakeDemand() const { return m_brakeDemand; }
    bool IsRtoArmed() const { return m_rtoArmed; }
    double GetGroundTime() const { return m_groundTime; }
    double GetAirborneTime() const { return m_airborneTime; }

private:
    void UpdateMessages();
    bool UpdateInputs();
    double ModeLogic(double dt);
    void UpdateLamps();
    void ResetAutobrake();
    // On the rising edge of the reset request.
    void ResetForReposition();
    bool AnyEngineRunning() const;
    bool BothEnginesRunning() const;

    SimBlock* m_sim;
    std::unique_ptr<InopSystem> m_inop;
    std::unique_ptr<ZelkP0001_02_ArincBus> m_bus1;
    int m_state = kOff;
    int m_selectedMode = kNone;
    bool m_decelerating = false;
    bool m_mainGearCompressed = false;
    bool m_rtoArmed = false;
    bool m_rtoBraking = false;
    bool m_decelerationTrigger = false;
    bool m_brakesHot = false;
    bool m_brakeFanOn = false;
    bool m_buttonWasPressed[3] = {false, false, false};
    bool m_resetWasRequested = false;
    double m_deceleration = 0.0; // m/s², negative slowing
    double m_modeTime = 0.0;
    double m_airborneTime = 0.0;
    double m_groundTime = 0.0;
    double m_brakeDemand = 0.0;
    bool m_channel1 = false, m_channel2 = false;
    bool m_mainOnGround = false;
    bool m_parkingBrakeSet = false;
    bool m_parkingPressure = false;
    bool m_nwsAvailable = false;
    bool m_nwsEngaged = false;
    bool m_tugPresent = false;
    int m_brakeMode = 0;
    int m_antiSkidSources = 0;
    bool m_greenOk = false, m_blueOk = false, m_yellowOk = false;
    double m_accumulator = 10800.0;
    bool m_accumulatorCharged = false;
    bool m_pedalsApplied = false;
    bool m_greenAbove100 = false;
};

// The push-back tug: pushes the parked aircraft backwards while turning it
// through 90 degrees, then lets go when the parking brake is set.
class CPushBackTug {
public:
    enum State { kAttached = 0, kPushing = 1, kComplete = 2, kStandby = 3 };
    static constexpr double kConnectDelay = 3.0; // s

    CPushBackTug(double massParameter, double yawGain);
    void Reset();
    void Update(PushBackCommandRecord& command, double dt);

    bool IsPresent() const { return m_state != kStandby; }
    bool IsPushing() const { return m_state == kPushing; }
    int GetState() const { return m_state; }
    double GetForce() const { return m_force; }
    double GetYawMoment() const { return m_yawMoment; }
    double GetDistance() const { return m_distance; }
    double GetTargetSpeed() const { return m_targetSpeed; }
    double GetTargetHeading() const { return m_targetHeading; }
    double GetHeadingError() const { return m_headingError; }
    double GetYawRateError() const { return m_yawRateError; }

private:
    void Steer(const PushBackCommandRecord& command);

    double m_massParameter;
    double m_yawGain;
    bool m_requestWasSet = false;
    int m_state = kStandby;
    bool m_connected = false;
    bool m_turnComplete = false;
    bool m_turning = false;
    double m_targetSpeed = 0.0;
    double m_speedIntegral = 0.0;
    double m_force = 0.0;
    double m_distance = 0.0;
    double m_yawMoment = 0.0;
    double m_targetHeading = 0.0;
    double m_targetDistance = -50.0;
    double m_headingError = 0.0;
    double m_gain = 0.0;
    double m_connectTime = 0.0;
    double m_tugYaw = 0.0;
    double m_yawRateError = 0.0;
};
