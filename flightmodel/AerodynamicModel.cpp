/*
 * Scales six dimensionless coefficients into forces and moments for a derived aircraft model,
 * which must have set m_rho, m_v, m_area, m_chord and m_span before ComputeForcesAndMoments runs.
 */
#include "flightmodel/AerodynamicModel.h"

#include "foundation/VersionIdent.h"

namespace {
bool s_registered = false;
}

AerodynamicModel::AerodynamicModel()
{
    ClearOutputs();
}

AerodynamicModel::~AerodynamicModel() = default;

void AerodynamicModel::ReportVersion()
{
    RegisterVersionIdents(s_registered, "AeroDynamic Model Base Class ",
                          {"%Z% AerodynamicModel Zelk_P_0001_03 AerodynamicModel.cpp $Revision: 1.2 $",
                           "%Z% AerodynamicModel Zelk_P_0001_03 AerodynamicModel.h $Revision: 1.2 $"});
}

void AerodynamicModel::ClearOutputs()
{
    m_cl = m_cd = m_cy = m_cRoll = m_cm = m_cn = 0.0;
    m_lift = m_drag = m_sideForce = m_pitchingMoment = m_rollingMoment = m_yawingMoment = 0.0;
}

void AerodynamicModel::ComputeDynamicPressure()
{
    m_qbar = 0.5 * m_rho * m_v * m_v;
}

void AerodynamicModel::ComputeForcesAndMoments()
{
    ComputeDynamicPressure();
    CommonLookups();
    m_cl = ComputeCL();
    m_cd = ComputeCD();
    m_cy = ComputeCY();
    m_cRoll = ComputeCl();
    m_cm = ComputeCm();
    m_cn = ComputeCn();
    const double qs = m_qbar * m_area;
    m_lift = m_cl * qs;
    m_drag = m_cd * qs;
    m_sideForce = m_cy * qs;
    // Pitching scales with chord, rolling and yawing with span. With m_qbar 6000 Pa, area 100 m2
    // and chord 4 m, an m_cm of 0.01 gives 24000 N m.
    m_pitchingMoment = m_cm * qs * m_chord;
    m_rollingMoment = m_cRoll * qs * m_span;
    m_yawingMoment = m_cn * qs * m_span;
    AfterForces();
}
