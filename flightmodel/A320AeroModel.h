// The A320 aerodynamic model: reads the flight state and the surface, flap,
// slat, spoiler and gear positions from the block, builds the six
// coefficients from the type's tables and publishes them with the loads.
#pragma once

#include <memory>

#include "flightmodel/A320AeroTables.h"
#include "flightmodel/AerodynamicModel.h"
#include "foundation/EngineeringFilter.h"
#include "foundation/Remember.h"
#include "foundation/SimModel.h"

class A320AeroModel : public SimModel, public AerodynamicModel {
public:
    explicit A320AeroModel(SimBlock* sim);
    ~A320AeroModel() override;

    // Per-aircraft constants from the block's aircraft type (the argument is
    // not used).
    void SetAircraftType(int type);
    // 100000 N of drag added to the published drag while on.
    void SetExtraDrag(bool on) { m_extraDrag = on ? 100000.0 : 0.0; }
    double GetExtraDrag() const { return m_extraDrag; }

    // Stall lift factor, -1..1: 1 at or above the stall speed or near the ground.
    double ClampedDeltaFactor() const;

    // For the tests: the shaped inputs and constants of the last update.
    double GetRudder() const { return m_dr; }
    double GetStabiliser() const { return m_ih; }
    double GetSymmetricSpoiler() const { return m_ds; }
    double GetRollSpoiler() const { return m_dsr; }
    double GetRollSpoilerSign() const { return m_spoilerSign; }
    double GetRollRateNormalised() const { return m_pHat; }
    double GetYawRateNormalised() const { return m_rHat; }
    double GetChord() const { return m_chord; }
    double GetTailArm() const { return m_tailArm; }
    double GetAspectRatio() const { return m_aspect; }
    double GetPitchingMomentBeforeFade() const { return m_cmBeforeFade; }
    double GetTimeSinceReset() const { return m_timeSinceReset; }
    const A320AeroTables& GetTables() const { return m_tables; }
    // The lift and drag build-ups' parts of the last update.
    struct LiftDragParts {
        double wingLift, fuselageLift, tailLift;
        double wingDrag, gearDrag, tailDrag;
    };
    LiftDragParts GetLiftDragParts() const { return {m_clWing, m_clFuselage, m_clTail, m_cdWing, m_cdGear, m_cdTail}; }

protected:
    void Update(double dt) override;

    void CommonLookups() override;
    double ComputeCL() override;
    double ComputeCD() override;
    double ComputeCY() override;
    double ComputeCl() override;
    double ComputeCm() override;
    double ComputeCn() override;
    void ReadInputs() override;

private:
    void Initialise();
    void ClearMoments();
    void WriteOutputs();
    void WriteDebugPage();
    void WriteLine(int line, const char* format, double value);
    // Blend of the flap 0, 15 and 40 tables at the effective flap.
    static double FlapBlend(Table& t0, Table& t15, Table& t40, double alphaF, double mach, double flap);

    A320AeroTables m_tables;
    EngineeringFilter m_alphaLag{0.001};
    Zelk_Remember m_resetLatch;
    Zelk_Remember m_tailLiftLatch;
    Zelk_Remember m_tailMomentLatch;
    bool m_constructed = false;
    double m_extraDrag = 0.0;
    double m_dt = 0.0;
    double m_timeSinceReset = 0.0;
    double m_stabiliserOffset = 2.5;
    double m_tailContribution = 1.0;
    double m_rollAngleGain = -0.01;

    // Inputs.
    double m_qd = 0.0; // dynamic pressure of the air data, Pa
    double m_mach = 0.0;
    double m_alpha = 0.0;  // rad
    double m_beta = 0.0;   // rad
    double m_alphaF = 0.0; // deg, lagged
    double m_betaD = 0.0;  // deg
    double m_p = 0.0;
    double m_q = 0.0;
    double m_r = 0.0;
    double m_pDamping = 0.0;
    double m_phi = 0.0;
    double m_nz = 0.0;
    double m_de = 0.0;
    double m_ih = 0.0;
    double m_da = 0.0;
    double m_dr = 0.0;
    double m_fe = 0.0;
    double m_gear = 0.0;
    double m_ds = 0.0;
    double m_dsr = 0.0;
    double m_spoilerSign = 0.0;

    // Common lookups.
    double m_cybver = 1.0;
    double m_fv = 1.0;
    double m_cydrer = 1.0;
    double m_clper = 1.0;
    double m_kdr = 1.0;
    double m_pHat = 0.0;
    double m_rHat = 0.0;

    // Breakdown of the build-ups.
    double m_alphaT = 0.0; // rad
    double m_clhTerm = 0.0;
    double m_cldeTerm = 0.0;
    double m_clTail = 0.0;
    double m_clWing = 0.0;
    double m_clFuselage = 0.0;
    double m_cdWing = 0.0;
    double m_cdGear = 0.0;
    double m_cdTail = 0.0;
    double m_cyRudder = 0.0;
    double m_cyYawRate = 0.0;
    double m_cySideslip = 0.0;
    double m_clAileron = 0.0;
    double m_clSpoiler = 0.0;
    double m_clRudder = 0.0;
    double m_clRollRate = 0.0;
    double m_clYawRate = 0.0;
    double m_clTotal = 0.0;
    double m_cmBeforeFade = 0.0;
    double m_cmWing = 0.0;
    double m_cmTail = 0.0;
    double m_elevatorPart = 0.0;
    double m_tailLiftPart = 0.0;
    double m_cnRudder = 0.0;
    double m_cnRollRate = 0.0;
    double m_cnYawRate = 0.0;
    double m_cnSideslip = 0.0;
    double m_cnTotal = 0.0;
};
