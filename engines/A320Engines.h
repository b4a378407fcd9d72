// The A320 engine installation: two FADECs and two engines fed from the block
// and the throttle box, their thrust and yawing moment for the equations of
// motion, the thrust reversers, bleed losses, start indications, panel
// lights and INOP entries.
#pragma once

#include <memory>

#include "engines/A320Fadec.h"
#include "engines/BasicEngine.h"
#include "foundation/DataScreenPage.h"
#include "foundation/ErrorReport.h"
#include "foundation/Remember.h"
#include "foundation/SimModel.h"

class CV2500Engine;
class InopSystem;

class A320Engines : public SimModel {
public:
    explicit A320Engines(SimBlock* sim);
    ~A320Engines() override;

    // EPR of engine 0 or 1; 0 for any other index.
    double GetEpr(int engine) const;
    double GetEngineEpr(int engine) const { return GetEpr(engine); }
    double GetVelocityRatio(int engine) const;
    void ResetFadecPower();
    void ClearEngineFailures();
    // Both engines, where they run, back at idle at once (a placement on the ground).
    void SettleAtIdle();

    const CV2500Engine& GetEngine(int engine) const { return *m_engine[engine == 0 ? 0 : 1]; }
    const CA320Fadec& GetFadec(int engine) const { return *m_fadec[engine == 0 ? 0 : 1]; }
    const ReverserRecord& GetReverser(int engine) const { return m_reverser[engine == 0 ? 0 : 1]; }
    double GetThrustFraction() const { return m_thrustFraction; }
    double GetQuickStartTimer() const { return m_quickStartTimer; }
    const Zelk_ErrorReport& GetErrors() const { return m_errors; }

protected:
    void Update(double dt) override;

private:
    void StepEngine(uint32_t i, double ambientPressure);
    void ThrustAndMoments(const double lossBase[2]);
    void StepReverser(uint32_t i);
    void StartIndications(uint32_t i);
    void PanelLights();
    void InopList();
    // Data-screen page 12: levers and EPR, predictions, reversers, by engine.
    void UpdateDebugPages();
    bool HasEngineModel() const;

    double m_dt = 0.0;
    std::unique_ptr<CA320Fadec> m_fadec[2];
    std::unique_ptr<CV2500Engine> m_engine[2];
    std::unique_ptr<InopSystem> m_inop;
    EngineOutputs m_out[2];
    EngineInputs m_in;
    double m_masterOffDelay[2] = {0.0, 0.0};
    double m_quickStartTimer = 0.0;
    long m_stepCounter = 0;
    ReverserRecord m_reverser[2];
    double m_loss[2] = {0.0, 0.0};
    double m_thrustFraction = 1.0;
    bool m_masterCopy[2] = {false, false};
    bool m_faultShownCopy[2] = {false, false};
    bool m_abortPendingCopy[2] = {false, false};
    Zelk_Remember m_starterLatch[2];
    int m_starterEngagements[2] = {0, 0};
    Zelk_ErrorReport m_errors;
    bool m_noModelReported = false;
    CDataScreenPage m_page;
};
