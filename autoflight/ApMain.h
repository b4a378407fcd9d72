// One autopilot and flight-director channel: its data record, inputs, engagement, altitude alert and debug
// page, run powered or unpowered each step. The mode logic and the guidance laws join it later; until then
// its modes stay 0 and its orders 0.
#pragma once

#include "autoflight/ApData.h"
#include "autoflight/ApEngage.h"
#include "autoflight/ApInterface.h"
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
    const ApInterface& Interface() const { return m_interface; }
    bool IsA320Fit() const { return m_a320Fit; }

    // One step of the altitude alert; returns whether the aircraft is beyond 1000 ft on the far side.
    bool UpdateAltitudeAlert();
    void ResetAltitudeAlert();

private:
    void ReportVersions();
    void DoPoweredModel(double dt);
    void DoUnPoweredModel(double dt);
    void WriteStandardPage();

    SimBlock* m_sim = nullptr;
    ApData m_data;
    bool m_initialising = false;
    ApInterface m_interface;
    CApEngage m_engage;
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
    ZelkP0001_02_ElectricalInterface m_power;
    bool m_powered = false;
    char m_pitchModeName[20] = {};
};
