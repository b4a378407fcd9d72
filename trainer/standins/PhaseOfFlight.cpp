#include "trainer/standins/PhaseOfFlight.h"

#include "foundation/InitMessage.h"
#include "foundation/SimFields.h"
#include "foundation/VersionIdent.h"

namespace {
bool s_registered = false;
// The phase of flight's place in the model table.
constexpr int kSlot = 5;
} // namespace

CPhaseOfFlight::CPhaseOfFlight() = default;

CPhaseOfFlight::CPhaseOfFlight(SimBlock* sim)
{
    RegisterVersionIdents(s_registered, nullptr,
                          {"%Z% CPhaseOfFlight Zelk_P_0002_90 PhaseOfFlight.cpp $Revision: 0.1 $"});
    SetSimBlock(sim);
    if (!m_sim)
        return;
    m_sim->Set(GeneralPhase, 1);
    m_sim->Set(EcamFlightPhase, 1);
    ZelkP0001_02_InitMessage message(m_sim, kSlot);
    message.SetInitMessage("PHASE OF FLIGHT", "stand-in 0.1", "phases of flight");
}

CPhaseOfFlight::~CPhaseOfFlight() = default;

void CPhaseOfFlight::SetSimBlock(SimBlock* sim)
{
    m_sim = sim;
}

void CPhaseOfFlight::Update(double dt)
{
    if (!m_sim)
        return;
    ++m_updates;
    m_lastDt = dt;
    if (m_requestedGeneral >= 0)
        m_sim->Set(GeneralPhase, m_requestedGeneral);
    if (m_requestedFmgs >= 0)
        m_sim->Set(FmgsPhase, m_requestedFmgs);
    if (m_requestedEcam >= 0)
        m_sim->Set(EcamFlightPhase, m_requestedEcam);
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
