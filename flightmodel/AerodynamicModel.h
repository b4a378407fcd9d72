// Base of an aircraft's aerodynamic model: the fixed order in which the six
// coefficients are built and turned into three forces and three moments.
#pragma once

class AerodynamicModel {
public:
    AerodynamicModel();
    virtual ~AerodynamicModel();

    // The template step: dynamic pressure, the common lookups, the six
    // build-ups in the order CL, CD, CY, Cl, Cm, Cn (each stored before the
    // next runs, so a later build-up sees the earlier results of this step),
    // then the loads.
    void ComputeForcesAndMoments();
    void ComputeDynamicPressure();

    double GetLift() const { return m_lift; }
    double GetDrag() const { return m_drag; }
    double GetSideForce() const { return m_sideForce; }
    double GetPitchingMoment() const { return m_pitchingMoment; }
    double GetRollingMoment() const { return m_rollingMoment; }
    double GetYawingMoment() const { return m_yawingMoment; }
    double GetDynamicPressure() const { return m_qbar; }

    static void ReportVersion();

protected:
    virtual void CommonLookups() {}
    virtual double ComputeCL() { return -1.0; }
    virtual double ComputeCD() { return -1.0; }
    virtual double ComputeCY() { return -1.0; }
    virtual double ComputeCl() { return -1.0; }
    virtual double ComputeCm() { return -1.0; }
    virtual double ComputeCn() { return -1.0; }
    virtual void ReadInputs() {}

    void ClearOutputs();
    void AfterForces() {}

    // Coefficients.
    double m_cl = 0.0;
    double m_cd = 0.0;
    double m_cy = 0.0;
    double m_cRoll = 0.0; // Cl
    double m_cm = 0.0;
    double m_cn = 0.0;

    double m_qbar = 0.0;     // Pa
    double m_tailArm = 0.0;  // m, set by the derived class
    double m_area = 0.0;     // S, m2
    double m_chord = 0.0;    // c, m
    double m_span = 0.0;     // b, m
    double m_aspect = 0.0;   // A
    double m_tailArea = 0.0; // Sh, m2
    double m_tailFactor = 0.0;

    // Loads.
    double m_lift = 0.0;
    double m_drag = 0.0;
    double m_sideForce = 0.0;
    double m_pitchingMoment = 0.0;
    double m_rollingMoment = 0.0;
    double m_yawingMoment = 0.0;

    // Inputs of the dynamic pressure.
    double m_rho = 0.0; // kg/m3
    double m_v = 0.0;   // m/s
};
