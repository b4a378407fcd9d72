/*
 * Writes three phase numbers into the SimBlock by two routes: the Set methods write at once, while
 * the Request methods hold a value until the next update. When both are used for one phase between
 * updates, the request wins because it is written later.
 */
#include "trainer/standins/PhaseOfFlight.h"

#include "foundation/SimFields.h"

namespace {
SimModelClass s_class{.ident = "%Z% CPhaseOfFlight Zelk_P_0002_90 PhaseOfFlight.cpp $Revision: 0.1 $",
                      .slot = 5,
                      .tableName = "PHASE OF FLIGHT",
                      .tableVersion = "stand-in 0.1",
                      .tableDescription = "phases of flight",
                      .honoursFreeze = false};
}

CPhaseOfFlight::CPhaseOfFlight() : SimModel(nullptr, s_class) {}

CPhaseOfFlight::CPhaseOfFlight(SimBlock* sim) : SimModel(sim, s_class)
{
    // Without a block there is nowhere to put the starting phases, and SetSimBlock does not write
    // them later itself.
    if (!m_sim)
        return;
    m_sim->Set(GeneralPhase, 1);
    m_sim->Set(FmgsPhase, 1);
    m_sim->Set(EcamFlightPhase, 1);
}

CPhaseOfFlight::~CPhaseOfFlight() = default;

void CPhaseOfFlight::SetSimBlock(SimBlock* sim)
{
    SimModel::SetSimBlock(sim);
}

void CPhaseOfFlight::Update(double)
{
    // Negative means no request, so phase 0 can still be requested.
    if (m_requestedGeneral >= 0)
        m_sim->Set(GeneralPhase, m_requestedGeneral);
    if (m_requestedFmgs >= 0)
        m_sim->Set(FmgsPhase, m_requestedFmgs);
    if (m_requestedEcam >= 0)
        m_sim->Set(EcamFlightPhase, m_requestedEcam);
    // Without this reset an old request would overwrite later Set calls at every update.
    m_requestedGeneral = m_requestedFmgs = m_requestedEcam = -1;
}

void CPhaseOfFlight::SetPhaseOfFlightForFmgs(int phase)
{
    if (m_sim)
        m_sim->Set(FmgsPhase, phase);
}

void CPhaseOfFlight::SetPhaseOfFlightForEcam(int phase)
{
    if (m_sim)
        m_sim->Set(EcamFlightPhase, phase);
}

void CPhaseOfFlight::SetGeneralPhase(int phase)
{
    if (m_sim)
        m_sim->Set(GeneralPhase, phase);
}

void CPhaseOfFlight::RequestGeneralPhase(int phase)
{
    // A request made before a block is attached is dropped, not saved. With one, asking for 3 and
    // then 4 before an update writes only 4.
    if (m_sim)
        m_requestedGeneral = phase;
}

void CPhaseOfFlight::RequestFmgsPhase(int phase)
{
    if (m_sim)
        m_requestedFmgs = phase;
}

void CPhaseOfFlight::RequestEcamPhase(int phase)
{
    if (m_sim)
        m_requestedEcam = phase;
}
