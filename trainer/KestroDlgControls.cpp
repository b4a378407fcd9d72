// Main dialog: the flight plan services the repositions and scenario files
// use, and the position track the maps draw. The buttons' work is done by
// TrainerControls, Repositions and InstructorWindows.
#include <string>

#include "foundation/SimFields.h"
#include "simdata/FlightModelFields.h"
#include "trainer/KestroDlg.h"

// --- Repositions --------------------------------------------------------------

void CKestroDlg::SetFlightPlanServices(std::unique_ptr<FlightPlanServices> services)
{
    m_planServices = std::move(services);
}

// --- Maps, vertical profile and the position track ---------------------------

void CKestroDlg::InitialiseTrack()
{
    m_track.Initialise();
}

void CKestroDlg::ResetTrack()
{
    m_track.Reset();
}

void CKestroDlg::SampleTrack()
{
    if (!m_sim || m_sim->Get(TrueAirspeed) < 10.0)
        return;
    m_track.Sample(*m_sim, m_simulation.GetExecutive().GetSimulatedTime());
}
