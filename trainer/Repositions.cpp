// The main dialog's repositions: to an airport, back to the take-off
// position, to the top of climb or of descent.
#include "trainer/Repositions.h"

#include "environment/Atmosphere.h"
#include "fmgc/DualFmc.h"
#include "foundation/LogFile.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "platform/MessageBox.h"
#include "simdata/FcuValues.h"
#include "simdata/FlightModelFields.h"
#include "simulation/SimManager.h"
#include "trainer/AirportInit.h"
#include "trainer/KestroDlg.h"
#include "trainer/KestroDlgLog.h"
#include "trainer/RepoDlg.h"

// The dialog chooses where the aircraft is to stand: it is placed there at
// rest on its gear. In flight that would leave it at the field's height at
// its flying speed with the gear up, a flight that can no longer be set up.
bool Repositions::CanChooseAirport() const
{
    return m_sim && m_sim->Get(OnGroundLeft) != 0;
}

void Repositions::UpdateAirportButton()
{
    if (CWnd* airport = m_dialog.GetDlgItem(1001))
        airport->EnableWindow(CanChooseAirport() ? TRUE : FALSE);
}

void Repositions::ChooseAirport()
{
    if (!CanChooseAirport())
        return;
    AirportResult result;
    CAirportInit dialog(&m_dialog);
    dialog.SetResult(&result);
    dialog.DoModal();
    if (result.chosen)
        SetAirportPosition(result.latitude, result.longitude, result.elevation);
}

void Repositions::SetAirportPosition(double latitude, double longitude, double elevation)
{
    SimManager* manager = m_dialog.GetSimManager();
    if (!manager)
        return;
    manager->PlaceAtAirport(latitude, longitude, elevation);
    m_dialog.StandAtRest();
    // A new airport starts a new flight: nothing of the last one's autoflight stays.
    m_dialog.GetAircraftModel().StartAutoflightAfresh(true);
}

void Repositions::ChooseReposition()
{
    A320AircraftModel& aircraft = m_dialog.GetAircraftModel();
    if (!m_sim || !aircraft.GetDualFmc() || !m_planServices)
        return;
    ReposRequest request;
    request.aircraft = &aircraft;
    request.simManager = m_dialog.GetSimManager();
    request.sim = m_sim;
    request.plan = m_planServices.get();
    double point[3] = {};
    const FmgsPof fmgs = FromUnderlying<FmgsPof>(m_sim->Get(FmgsPhase));
    // Back to the take-off position needs a runway to stand on, not the airport's reference point.
    request.takeOffResetPossible = aircraft.HasDepartureRunway() && aircraft.GetFlightPlanPoint(point, 0) &&
                                   (fmgs == FmgsPof::Undetermined || fmgs == FmgsPof::Preflight);
    request.topOfClimb = m_planServices->HasTopOfClimb();
    request.topOfDescent = m_planServices->HasTopOfDescent();
    request.longitude = m_sim->Get(Longitude);
    request.latitude = m_sim->Get(Latitude);
    request.altitude = m_sim->Get(Altitude);
    request.heading = m_sim->Get(Heading);
    request.runwayAltitude = m_sim->Get(TerrainElevation) + A320AircraftModel::GetHeightOnGear();
    request.grossWeight = m_sim->Get(GrossWeight);
    request.speed = m_sim->Get(TrueAirspeed);
    request.generalPhase = FromUnderlying<GeneralPof>(m_sim->Get(GeneralPhase));
    request.fmgsPhase = fmgs;
    request.ecamPhase = FromUnderlying<EcamPof>(m_sim->Get(EcamFlightPhase));

    CRepoDlg dialog(&m_dialog);
    dialog.SetRequest(&request);
    const bool confirmed = dialog.DoModal() == IDOK;
    const ReposRequest::Result& result = request.result;
    if (!confirmed) {
        if (result.phaseChosen)
            FollowThePhaseChosen(result.fmgsPhaseChosen);
        return;
    }
    m_dialog.ResetTrack();
    // Every choice of the dialog: the autoflight as the new place expects.
    aircraft.StartAutoflightAfresh(result.onGround);
    if (result.todReposition)
        DoReposTod();
    if (result.tocReposition) {
        RepositionTarget target;
        target.altitude = MetresOfFeetDivided(result.fcuAltitudeFeet);
        target.speed = result.fcuSpeedKnots;
        target.heading = result.fcuHeadingDegrees;
        CopyText(target.name, result.waypoint, sizeof target.name);
        DoReposToc(target);
    }
    if (result.approachReset) {
        RepositionTarget target;
        target.latitude = result.latitude;
        target.longitude = result.longitude;
        target.altitude = MetresOfFeetDivided(result.fcuAltitudeFeet);
        target.heading = result.fcuHeadingDegrees;
        target.speed = CAtmosphere().CasToTas(result.fcuSpeedKnots * kMetresPerSecondPerKnot, target.altitude);
        DoReposApproach(target);
    }
    if (result.onGround) {
        m_dialog.StandAtRest();
        return;
    }
    m_dialog.FreezePosition();
    m_dialog.SetGearUp();
    m_dialog.SetThrustClimb();
    m_dialog.SetSpeedBrakeIn();
    m_dialog.SetFlapsUp();
    m_dialog.ReleaseGroundHold();
    m_dialog.SetWheelBrakes(false);
    if (!result.keepFcu)
        m_dialog.GetCockpitManager().SetFcuValues(static_cast<int>(result.fcuSpeedKnots),
                                                  static_cast<int>(result.fcuHeadingDegrees),
                                                  static_cast<int>(result.fcuAltitudeFeet), 0);
}

// A phase box moves nothing: on the ground the flight starts afresh there;
// in the air an approach stays flown only in the approach phase.
void Repositions::FollowThePhaseChosen(FmgsPof phase)
{
    A320AircraftModel& aircraft = m_dialog.GetAircraftModel();
    if (CanChooseAirport()) {
        // On the ground the flight starts again where the aircraft stands.
        if (SimManager* manager = m_dialog.GetSimManager())
            manager->StopOnTheGround();
        m_dialog.StandAtRest();
        aircraft.StartAutoflightAfresh(true);
    } else if (phase != FmgsPof::Approach)
        aircraft.ClearApproachModes();
}

void Repositions::SetFcuFromTarget(double altitudeMetres, double speedKnots, double headingDegrees)
{
    m_dialog.GetCockpitManager().SetFcuValues(static_cast<int>(speedKnots), static_cast<int>(headingDegrees),
                                              ThousandsOfFeetCutOfMetres(altitudeMetres), 0);
}

void Repositions::StartCruiseReposition(double altitudeMetres, double speedKnots, double headingDegrees)
{
    m_planServices->SetRepositionFlag(1);
    SetFcuFromTarget(altitudeMetres, speedKnots, headingDegrees);
    m_dialog.SetTakeOffState(5);
    if (CPhaseOfFlight* phases = m_dialog.GetAircraftModel().GetPhaseOfFlight()) {
        phases->SetGeneralPhase(GeneralPof::Cruise);
        phases->SetPhaseOfFlightForFmgs(FmgsPof::Cruise);
    }
    m_planServices->SetFmgsPhase(FmgsPof::Cruise);
}

void Repositions::FinishCruiseReposition()
{
    if (SimManager* manager = m_dialog.GetSimManager()) {
        manager->SetValue(10, m_planServices->GetFuelOnBoard());
        manager->SetValue(14, m_planServices->GetZeroFuelWeight());
    }
    m_dialog.FreezePosition();
    if (m_sim)
        m_sim->Set(RepositionNotice, uint8_t{1});
    if (LogFileClass* log = m_log.Get())
        log->WriteLogLine("---------- Complete Repositioning -----------");
}

void Repositions::DoReposToc(const RepositionTarget& target)
{
    if (!m_planServices)
        return;
    StartCruiseReposition(target.altitude, target.speed, target.heading);
    if (LogFileClass* log = m_log.Get()) {
        log->WriteLogLine("                                      ------------------------------------");
        log->WriteLogLine("                                      CONTROL::Reposition to T/C pressed");
        log->WriteLogLine("                                      ------------------------------------");
    }
    if (!m_planServices->JumpTo(target.name))
        m_dialog.MessageBox("Sorry\nFailed to Initialise MCDU to T/C\nPlease use DIR TO instead",
                            "CKestroDlg::DoReposToc", MB_OK);
    FinishCruiseReposition();
}

void Repositions::DoReposApproach(const RepositionTarget& target)
{
    if (!m_planServices)
        return;
    // The predictions wait for the aircraft to be there, as for the T/C and T/D.
    m_planServices->SetRepositionFlag(1);
    if (!m_planServices->JumpToApproach(target))
        if (LogFileClass* log = m_log.Get())
            log->WriteLogLine("CONTROL::Approach Reset: no approach in the flight plan, the plan is not moved on");
}

void Repositions::DoReposTod()
{
    if (!m_planServices)
        return;
    RepositionTarget target;
    // Without T/D data there is nothing to re-sequence to.
    if (!m_planServices->GetTodRepositionData(target))
        return;
    CAtmosphere atmosphere;
    StartCruiseReposition(target.altitude,
                          atmosphere.ConvertSpeed(target.speed, target.altitude) * kKnotsPerMetrePerSecond,
                          target.heading);
    if (LogFileClass* log = m_log.Get()) {
        log->WriteLogLine("------------------------------------");
        log->WriteLogLine("CONTROL::Reposition to T/D pressed");
        log->WriteLogLine("------------------------------------");
    }
    if (!m_planServices->JumpToTod())
        m_dialog.MessageBox("Sorry\nFailed to Initialise MCDU to T/D\nPlease use DIR TO instead",
                            "CKestroDlg::DoReposTod", MB_OK);
    FinishCruiseReposition();
}
