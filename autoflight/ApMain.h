// One autopilot and flight-director channel: its data record, inputs, engagement, mode logic, guidance laws,
// axes, altitude alert, outputs and debug page, run powered or unpowered each step.
#pragma once

#include "autoflight/ApAxes.h"
#include "autoflight/ApData.h"
#include "autoflight/ApEngage.h"
#include "autoflight/ApInterface.h"
#include "autoflight/ApLateralLaws.h"
#include "autoflight/ApMode.h"
#include "autoflight/ApVerticalLaws.h"
#include "foundation/ElectricalInterface.h"

class ApMain {
public:
    static constexpr int kDebugPage = 24;
    static constexpr int kDebugSubPages = 14;

    ApMain();
    ApMain(const ApMain&) = delete;
    ApMain& operator=(const ApMain&) = delete;

    void Init(SimBlock* sim, int channel);
    void SetAircraftType(int type);
    void Update(double dt);
    // Publishes the debug values and, while the autopilot page is selected, fills it.
    void WriteDebugPage();
    // One line of the debug text area, bounded to its 24 bytes.
    void WriteLine(int line, const char* format, ...) KESTRO_PRINTF(3, 4);

    // What the container reads.
    const ApData& Data() const { return m_data; }
    ApData& Data() { return m_data; }
    bool ApAvailable() const { return m_data.apAvailable != 0; }
    bool ApEngaged() const { return m_data.apEngaged != 0; }
    double PitchOrder() const { return ApEngaged() ? m_data.pitchOrder : 0.0; }
    double RollOrder() const { return ApEngaged() ? m_data.rollOrder : 0.0; }
    double YawOrder() const { return ApEngaged() ? m_data.yawOrder : 0.0; }
    double RudderTrimOrder() const { return ApEngaged() ? m_data.rudderTrimOrder : 0.0; }
    double FdPitchOrder() const { return m_data.fdPitchOrder; }
    double FdRollOrder() const;
    double FdYawOrder() const { return m_data.fdYawOrder; }
    bool YawModeActive() const { return m_data.yawMode >= 1 && m_data.yawMode <= 3; }
    bool NavActive() const { return m_data.activeRollMode == RM_NAV; }
    bool ClimbThrustWanted() const;
    bool IdleThrustWanted() const;
    bool ApServiceable() const { return m_powered && m_engage.InputsValid(); }
    bool SensorsValid() const { return m_powered && m_engage.SensorsValid(); }
    bool DisconnectWarning() const { return m_engage.GetDisconnectWarning(); }
    bool ReasonIndication() const { return m_engage.GetReasonIndication() || m_powerLostWhileEngaged; }
    bool IsPowered() const { return m_powered; }
    void SetDualCapable(bool on) { m_data.dualCapable = on ? 1 : 0; }
    void SetMessageSink(const ApMessageSink* sink) { ApBase::SetMessageSink(sink); }
    void SetFmaSource(int state) { m_interface.SetFmaSource(state); }
    void ResetFcuWindows() { m_interface.ResetFcuWindows(); }
    void SetUseManPitchTrim(bool on) { m_interface.SetUseManPitchTrim(on); }
    void SetManPitchTrimOnly(bool on) { m_interface.SetManPitchTrimOnly(on); }
    void RequestLossOfDual() { m_engage.RequestLossOfDual(); }
    // A reset of the trainer: the autopilot off and the modes as the
    // aircraft's new place expects (ApMode::StartAfresh).
    void StartAfresh(bool onGround);
    void ClearApproachModes() { m_mode.ClearApproachModes(); }
    const ApInterface& Interface() const { return m_interface; }
    ApInterface& Interface() { return m_interface; }
    ApMode& Mode() { return m_mode; }
    const ApParts& Parts() const { return m_data.parts; }

    // The guidance dispatch: each selects the law of its active mode and returns its order.
    double PitchGuidanceOrder(double dt);
    double RollGuidanceOrder(double dt);
    double YawGuidanceOrder(double dt);
    double TakeOffSpeedTarget() const;
    double GoAroundSpeedTarget() const;
    double GetYawBlendFactor() const { return m_yawBlend; }
    double GetEngineOutOrder() const { return m_engineOutOrder; }
    int GetVnavSubMode() const { return m_data.vnavSubMode; }
    bool IsA320Fit() const { return m_a320Fit; }

    // One step of the altitude alert; returns whether the aircraft is beyond 1000 ft on the far side.
    bool UpdateAltitudeAlert();
    void ResetAltitudeAlert();

private:
    void ReportVersions();
    void DoPoweredModel(double dt);
    void DoUnPoweredModel(double dt);
    void WriteStandardPage();
    void WriteVsDump();
    void BindParts();
    void SetPitchLimits(int mode);
    void SynchroniseVsFpaWindow(bool first);
    double VnavOrder(bool first);
    void RevertRoll();

    SimBlock* m_sim = nullptr;
    ApData m_data;
    bool m_initialising = false;
    ApInterface m_interface;
    CApEngage m_engage;
    ApMode m_mode;
    AltHold m_altHold;
    HeadingSelect m_headingSelect;
    HeadingHold m_headingHold;
    VerticalSpeed m_verticalSpeed;
    AltAcquire m_altAcquire;
    LvlChange m_lvlChange;
    Vnav m_vnav;
    Lnav m_lnav;
    Srs m_srs;
    Loc m_loc;
    GlideSlope m_glideSlope;
    Flare m_flare;
    TrackSelect m_trackSelect;
    Fpa m_fpa;
    Final m_final;
    RollOut m_rollOut;
    ApPitch m_pitch;
    ApRoll m_roll;
    ApYaw m_yaw;
    bool m_powerLostWhileEngaged = false;
    bool m_a320Fit = false;
    int m_channel = 0;
    double m_takeoffGroundPitch = 10.0;
    bool m_alertTargetAbove = false;
    bool m_alertCaptured = false;
    double m_alertPreviousTarget = 0.0;
    bool m_initialised = false;
    double m_sideslipGain = -0.1;
    double m_sideslipRateGain = 2.0;
    double m_rollOutGain = -0.35;
    double m_yawDampingGain = 0.25;
    double m_runwayAlignGain = -0.4;
    int m_previousVnavSubMode = 0;
    bool m_vnavLatch = false;
    double m_vnavAltitude = 0.0;
    bool m_vsResync = false;
    bool m_fpaResync = false;
    // A reposition moves the aircraft under the active modes: their laws take
    // its new heading, altitude and track afresh, as on a mode's first step,
    // rather than steer back to what was held before the jump.
    bool m_repositioning = false;
    bool m_lawsRestart = false;
    double m_yawBlend = 0.0;
    double m_yawLawOrder = 0.0;
    double m_previousBlendedYaw = 0.0;
    double m_engineOutOrder = 0.0;
    double m_yawTotal = 0.0;
    int m_previousYawMode = 0;
    double m_yawDeviation = 0.0;
    double m_yawScaled = 0.0;
    double m_yawDamping = 0.0;
    double m_yawSum = 0.0;
    ZelkP0001_02_ElectricalInterface m_power;
    bool m_powered = false;
    char m_pitchModeName[20] = {};
};
