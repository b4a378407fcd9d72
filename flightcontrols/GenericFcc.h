// The generic three-channel flight-control computer: bus inputs, law-mode
// selection, the pitch, roll and yaw laws with their speed protections, a
// one-second blend after a mode change and the outputs on the block and bus 4.
#pragma once

#include <cstdint>
#include <memory>

#include "flightcontrols/GenericFccLaws.h"
#include "flightcontrols_shared/GenericFccAlphaSpeeds.h"
#include "foundation/ArincBus.h"
#include "foundation/EngineeringFilter.h"
#include "foundation/InitMessage.h"

// What the owner hands the computer each step.
struct FccInputs {
    double pitchDemand;
    double rollDemand;
    double yawDemand;
    double autopilotPitchDemand;
    double autopilotRollDemand;
    double autopilotYawDemand;
    double autopilotPitchUpper;
    double autopilotPitchLower;
    uint8_t powered;
    // The power, flag and autopilot fields are bytes, not bools: GetSecondPower treats anything
    // other than zero as on.
    uint8_t secondPower;
    uint8_t flag;
    uint8_t autopilotEngaged;
    int32_t requestedLaw; // 0 direct, 1 alternate, 4 invalid, any other normal
};

// Step is the public entry that takes time and inputs, and the getters only read what is already
// stored. The laws, the blend arrays and the last inputs live in the object between steps, so one
// instance serves one computer and must be stepped in time order.
class ZelkP0001_02_FlightControlComputer {
public:
    // The values match FccInputs::requestedLaw for 0, 1 and 4 only. A request of 3 means normal,
    // while 3 here means unpowered, so a request cannot simply be cast to a Mode.
    enum Mode { kDirect = 0, kAlternate = 1, kNormal = 2, kUnpowered = 3, kInvalid = 4 };

    // Only the stall-speed table is usable then, after InitAlphaSpeeds.
    ZelkP0001_02_FlightControlComputer();
    ZelkP0001_02_FlightControlComputer(SimBlock* sim, int side);
    ~ZelkP0001_02_FlightControlComputer();
    ZelkP0001_02_FlightControlComputer(const ZelkP0001_02_FlightControlComputer&) = delete;
    ZelkP0001_02_FlightControlComputer& operator=(const ZelkP0001_02_FlightControlComputer&) = delete;

    // This call and the next two go straight to m_speeds and touch no law, bus or sensor state,
    // which is why they can serve an object built without a SimBlock.
    void InitAlphaSpeeds() { m_speeds.InitAlphaSpeeds(); }
    void DeleteAlphaSpeedTables() { m_speeds.DeleteAlphaSpeedTables(); }
    double GetStallSpeed(double configuration, double weightKg) const
    {
        return m_speeds.GetStallSpeed(configuration, weightKg);
    }

    void Step(double dt, const FccInputs& inputs);
    void ResetLaws();

    bool IsConstructed() const { return m_constructed; }
    // Relies on the order of Mode: direct, alternate and normal sit at or below kNormal, unpowered
    // and invalid above it. A new mode must be placed on the correct side.
    bool AreLawsRunning() const { return m_mode <= kNormal; }
    int GetMode() const { return m_mode; }
    bool GetSecondPower() const { return m_inputs.secondPower != 0; }
    // The axis indexes the array directly, 0 pitch, 1 roll, 2 yaw. There is no range check, so
    // callers must stay within 0 to 2.
    double GetBlendedCommand(int axis) const { return m_blended[axis]; }
    double GetLawCommand(int axis) const { return m_command[axis]; }
    double GetSpeedTrend() const { return m_speedTrend; }
    int GetConfiguration() const { return m_configuration; }

private:
    void InitialiseState();
    void SetSide(int side);
    void SetUpSignalSources();
    void InputFromBus(double dt);
    int SelectMode() const;
    void RunMode(int mode);
    void RunNormalSet();
    void RunDirectSet();
    void AfterLawSet();
    void PublishOutputs();
    void OutputOnBus();
    void SetArincBusOutputs(bool valid);
    GenericFccSpeedInputs SpeedInputs() const;
    void ReportInit(const char* source, const char* text);

    int m_failed = 0;
    bool m_constructed = false;
    bool m_constructing = false;
    SimBlock* m_sim = nullptr;
    int m_side = 0;
    int m_unit = 7;
    std::unique_ptr<ZelkP0001_02_InitMessage> m_initMessage;
    std::unique_ptr<ZelkP0001_02_ArincBus> m_bus1;
    std::unique_ptr<ZelkP0001_02_ArincBus> m_bus3;
    std::unique_ptr<ZelkP0001_02_ArincBus> m_bus4;
    // The laws are held by value and carry integrators, filters, flare and trim state from one
    // step to the next.
    PitchCLaw m_pitchLaw;
    RollCLaw m_rollLaw;
    YawCLaw m_yawLaw;
    std::unique_ptr<EngineeringFilter> m_trendFilter;
    GenericFccAlphaSpeeds m_speeds;

    double m_dt = 0.0;
    // The initial value already counts as running in AreLawsRunning.
    int m_mode = kAlternate;
    bool m_previousAutopilot = false;
    double m_blendTimer = 0.0;
    double m_command[3] = {};  // pitch, roll, yaw, deg
    double m_previous[3] = {}; // at the last mode change
    double m_blended[3] = {};
    double m_lastCommand[3] = {};
    double m_trimOutput = 0.0;
    bool m_trimAvailable = false;
    double m_tolerance = 1.5;

    double m_pitchRate = 0.0, m_yawRate = 0.0, m_rollRate = 0.0;
    double m_pitch = 0.0, m_roll = 0.0;
    double m_cas = 0.0, m_radioAltitude = 0.0, m_standardAltitude = 0.0, m_mach = 0.0, m_sideslip = 0.0;
    bool m_inertialValid = false, m_airDataValid = false, m_radioAltitudeValid = false;

    // Zeroed at construction, so before any inputs are stored the power flags read as off and
    // requestedLaw reads as 0, direct.
    FccInputs m_inputs{};
    GenericFccSensors m_sensors{};
    double m_speedLimit = 0.0;
    double m_flapPosition = 0.0;
    double m_slatPosition = 0.0;
    int m_configuration = 1;
    bool m_clean = true;
    bool m_gear = false;
    double m_speedTrend = 0.0;
    double m_referenceSpeed = 0.0;

    double m_pitchSync = 0.0, m_rollSync = 0.0;
    bool m_monitor = false;
    bool m_autoTrim = false;
    bool m_below50Ft = false, m_below10Ft = false;
    bool m_inertialLatched = false;
};
