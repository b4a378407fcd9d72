// The ECAM side of the display system: the E/WD record, the SD page logic
// with its automatic page choice and page data, and the standby instruments.
// The display system runs its three steps in its own step order.
#pragma once

#include <cstdint>

#include "display_computers/ecam/EcamInputs.h"
#include "foundation/ArincBus.h"
#include "foundation/FlightPhase.h"
#include "foundation/Remember.h"
#include "simdata/EcamRecords.h"

// Turns simulator state into the E/WD, SD and standby-instrument data of one display system. The
// three public steps are separate calls, each handed the step context, and they share the inputs,
// bus objects and latches kept here, so a result can depend on earlier steps. For the SD, a page
// code is settled from pilot requests and the automatic choice, and the page writers then work
// from that code. Separate A320 and wide-body (generic) routines exist for most of this work.
class InopSystem;

// What the display system hands over each step.
struct EcamStepContext {
    double dt = 0.0;
    int aircraftType = 8;
    // Carried beside the type number so the steps need not repeat the type test: type 12 gives
    // true, while the default type 8 gives false.
    bool isA320 = false;
    bool allGearsOnGround = false;
    double weightUnitFactor = 1.0;
};

class EcamData {
public:
    // Both pointers are held raw and not deleted here, so the objects must outlive this one.
    // DisplaySystem declares its InopSystem ahead of its EcamData, which destroys the EcamData
    // first; keep that member order.
    EcamData(SimBlock* sim, InopSystem* inop);

    // The automatic page choice's configuration for an aircraft type.
    void ConfigureSdAuto(int aircraftType);

    void StepEwd(const EcamStepContext& context);
    void StepSdPages(const EcamStepContext& context);
    void UpdateStandbyInstruments(const EcamStepContext& context);

    // Hands out the live inputs, not a copy: a write through this reference changes what the next
    // step reads, without further checks.
    EcamInputs& Inputs() { return m_in; }
    int GetSelectedPage() const { return m_selectedPage.GetInt(); }
    int GetStatusSubPage() const { return m_statusSubPage; }
    bool IsSdCommandMode() const { return m_autoCommandMode; }

    // Level tests: 5 above (below) the warning limit, 4 above (below) the caution limit, else 0.
    static int LevelAbove(double value, double warning, double caution);
    // The warning limit comes first and is the lower of the two here. With warning 10 and caution
    // 20, a value of 8 gives 5, 15 gives 4 and 30 gives 0.
    static int LevelBelow(double value, double warning, double caution);

private:
    // E/WD
    void StepEwdEngines(bool wideBody);
    void StepEwdA320FuelAndLimit();
    void StepEwdWideBodyFuelAndLimit();
    void StepEwdCommonTail(bool wideBody);
    void StepEwdWarningLights();
    // SD page logic
    void StepSdPagesA320();
    void StepSdPagesGeneric();
    // The result arrives in two parts: the return value is a flag and the page number comes back
    // through the reference.
    bool ReadSdRequestA320(int& page, int current);
    bool ReadSdRequestGeneric(int& page, int current);
    void WriteSdKeyLightGeneric(int genericId);
    int StepStatusSubPage(int request);
    void StepStatusSubPageOnce();
    void WriteSdKeyLightA320(int pageCode);
    void WriteSdPermanentData();
    void WriteSdTime(StandardSdRecord& line);
    int PhaseDefaultA320() const;
    int PageCode() const;
    // Automatic choice
    int SelectSdAutoPage(int current);
    bool AutoPageReleased(int phaseDefault);
    bool AutoDoorOpened();
    bool AutoApuStarted();
    bool AutoGearMoved();
    bool AutoEngineStarted();
    bool AutoControlCheck(EcamPof phase);
    bool AutoCruise(EcamPof phase);
    bool AutoStatusHighLift();
    bool AutoPowerUp();
    bool EnginesNormNow() const;
    // Page data
    void WriteSdPage(int pageCode);
    void WriteSdPageGeneric(int genericId);
    void WriteSdFuel();
    void WriteSdCruise();
    void WriteSdDoor();
    void WriteSdEngine();
    void WriteSdCb();
    void WriteSdElecAc();
    void WriteSdBleed();
    void WriteSdCond();
    void WriteSdHyd();
    void WriteSdFltCtl();
    void WriteSdWheel();
    // Refreshes m_in.wheel from the gear's block fields, so values set earlier through Inputs()
    // for those fields do not last.
    void ReadWheelInputs();
    void WriteSdSpoilers(SdSpoilerPair* pairs);
    // The pointers carry no length, so count must fit the arrays behind them: WheelInputs has 6
    // wheels, GenericWheelInputs has 10.
    void WriteSdWheels(SdWheel* out, const WheelInputs::Wheel* wheels, int count, const double* offsets, bool shown);
    void WriteSdLegs(int32_t* first, int32_t* second, bool a320);
    void WriteSdElecDc();
    int OxygenStatus(const DoorInputs& doors, uint8_t advisory) const;
    void WriteSdPressureBlock(SdPressureBlock& block);
    void WriteSdPress();
    void WriteSdA320Cruise();
    void WriteSdA320Door();
    void WriteSdA320Elec();
    void WriteSdA320Fuel();
    void WriteSdA320Hyd();
    void WriteSdA320Cond();
    void WriteSdA320Bleed();
    void WriteSdA320Engine();
    void WriteSdA320Wheel();
    void WriteSdA320FltCtl();
    void WriteSdApu();
    void WriteSdStatus();
    void WriteSdGeneratorBox(SdGeneratorBox& box, const A320ElecInputs::AcSource& source);
    SdValue ReadEngineValue(int engine, int signal);
    SdValue FuelUsed(int engine);
    // The A320 fuel on board in the display unit, rounded down to 10.
    SdValue A320FuelOnBoard() const;
    int Advisory(int status) const;
    // Standby
    void ErectStandbyHorizon(double pitch, double bank);
    void DriftStandbyHorizon();

    // The bus is taken by non-const reference, so a const method cannot pass m_bus1, m_bus3 or
    // m_bus4 to it.
    bool UnitAlive(ZelkP0001_02_ArincBus& bus, int unit) const;
    bool ReadSignal(ZelkP0001_02_ArincBus& bus, int unit, int signal, int slot, double& value);

    SimBlock* m_sim;
    InopSystem* m_inop;
    ZelkP0001_02_ArincBus m_bus1;
    ZelkP0001_02_ArincBus m_bus3;
    ZelkP0001_02_ArincBus m_bus4;
    EcamInputs m_in;
    // Held by value, so it stays usable after the caller's context has gone.
    EcamStepContext m_ctx;

    // E/WD
    int m_engineAvailCounter[2] = {};
    bool m_n1Mode[2] = {};
    double m_lightTimer[2] = {};

    // SD page logic
    uint8_t m_sdPanelPowered = 0;
    Zelk_Remember m_requestLatch;
    Zelk_Remember m_selectedPage;
    Zelk_Remember m_autoPage;
    bool m_holdSelection = false;
    int m_lastLightPage = 128;
    int16_t m_statusCopy[5] = {};
    int m_statusSubPage = 0;
    int m_statusCalls = 0;
    int m_statusBlock = 0;

    // Automatic choice: configuration
    int m_autoDoorPage = 11, m_autoApuPage = 9, m_autoWheelPage = 12, m_autoEnginePage = 2;
    // Status and power-up both start at page 17, so the page number alone does not tell which rule
    // chose it.
    int m_autoFctlPage = 13, m_autoCruisePage = 128, m_autoStatusPage = 17, m_autoPowerUpPage = 17;
    bool m_autoA320 = false;
    // Automatic choice: state
    bool m_autoCommandMode = false;
    bool m_autoCommandReleased = false;
    EcamPof m_autoPrevPhase{};
    bool m_autoEnginesNorm = true;
    bool m_autoAirborneSeen = false;
    double m_autoApuTimer = 0.0;
    double m_autoEngineTimer = 0.0;
    double m_autoCruiseTimer = 0.0;
    double m_autoFctlTimer = 0.0;
    // These start at 1 while the timers above start at 0.
    int m_autoApuDone = 1, m_autoEngineDone = 1, m_autoFctlDone = 1;
    bool m_autoCruiseNow = false, m_autoCruiseWait = false;
    // Twelve entries, matching the door arrays in DoorInputs and GenericAreaInputs; resize them
    // together.
    uint8_t m_autoDoorFlags[12] = {};
    Zelk_Remember m_latchApu15, m_latchApuStart, m_latchGear, m_latchEngine10, m_latchEngineStart;
    Zelk_Remember m_latchFctl, m_latchControlCheck, m_latchCruise, m_latchStatus, m_latchPowerUp;

    // Page data
    bool m_cabinAltitudeAdvisory = false;
    bool m_deltaPAdvisory = false;
    bool m_cabinVsAdvisory = false;
    // Starts at 1 for the three legs, in step with WheelInputs::legState, which starts at
    // kLegDownLocked.
    uint8_t m_legLastDownLocked[3] = {1, 1, 1};
    Zelk_Remember m_engineStartLatch[2];
    uint8_t m_ignitionChannel[2] = {1, 1};

    // Standby instruments
    double m_standbyPitch = -25.0;
    // Together with the pitch of -25 this starts the horizon tilted, while m_standbyErected is
    // still false.
    double m_standbyBank = 35.0;
    double m_standbyDriftStep = 0.0;
    double m_standbyErectTimer = -1.0;
    bool m_standbyErected = false;
};
