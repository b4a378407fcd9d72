// Main dialog: the Take Off and brake buttons, the position freeze, the
// quick-action buttons, the repositions, and the maps with their track.
#include <cmath>
#include <string>

#include "environment/Atmosphere.h"
#include "fmgc/DualFmc.h"
#include "foundation/LogFile.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"
#include "platform/System.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FcuValues.h"
#include "simdata/FlightControlFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/SimulationFields.h"
#include "simdata/SystemFields.h"
#include "simulation/SimManager.h"
#include "trainer/AirportInit.h"
#include "trainer/DemoHelp.h"
#include "trainer/FuelDlg.h"
#include "trainer/KestroDlg.h"
#include "trainer/RepoDlg.h"
#include "trainer/VerticalViewDlg.h"

// --- Buttons ----------------------------------------------------------------

void CKestroDlg::OnTakeOff()
{
    GetTakeOffAutomation().Start();
}

void CKestroDlg::OnBrakes()
{
    SetWheelBrakes(!(m_sim && m_sim->Get(WheelBrakeDemand) > 0.5));
}

void CKestroDlg::OnSysReset()
{
    GetAircraftModel().ResetFlightControls();
}

void CKestroDlg::OnLbs()
{
    if (!m_sim)
        return;
    const uint8_t kilograms = m_sim->Get(OptUnitsKg) ? 0 : 1;
    m_sim->Set(OptUnitsKg, kilograms);
    CheckDlgButton(1081, kilograms == 0 ? 1 : 0);
}

void CKestroDlg::OnSpdUp()
{
    if (!m_sim)
        return;
    if (m_sim->Get(FmgsPhase) == ToUnderlying(FmgsPof::Cruise)) {
        const double factor = m_sim->Get(TimeAcceleration) > 1.0 ? 1.0 : 5.0;
        m_sim->Set(TimeAcceleration, factor);
        CheckDlgButton(1110, factor == 5.0 ? 1 : 0);
        return;
    }
    m_sim->Set(TimeAcceleration, 1.0);
    CheckDlgButton(1110, 0);
    MessageBox("Speed Up functions only in the Cruise Phase", nullptr, MB_OK);
}

void CKestroDlg::FreezePosition()
{
    if (SimManager* manager = GetSimManager()) {
        manager->SetFreeze(3, true);
        manager->SetFreeze(4, true);
    }
    m_continueMode = true;
}

void CKestroDlg::UnfreezePosition()
{
    if (SimManager* manager = GetSimManager()) {
        manager->SetFreeze(3, false);
        manager->SetFreeze(4, false);
    }
    m_continueMode = false;
}

void CKestroDlg::OnFlightControls()
{
    StartFlightControlsProgram();
}

// The dialog chooses where the aircraft is to stand: it is placed there at
// rest on its gear. In flight that would leave it at the field's height at
// its flying speed with the gear up, a flight that can no longer be set up.
bool CKestroDlg::CanChooseAirport() const
{
    return m_sim && m_sim->Get(OnGroundLeft) != 0;
}

void CKestroDlg::UpdateAirportButton()
{
    if (CWnd* airport = GetDlgItem(1001))
        airport->EnableWindow(CanChooseAirport() ? TRUE : FALSE);
}

void CKestroDlg::OnAirport()
{
    if (!CanChooseAirport())
        return;
    AirportResult result;
    CAirportInit dialog(this);
    dialog.SetResult(&result);
    dialog.DoModal();
    if (result.chosen)
        SetAirportPosition(result.latitude, result.longitude, result.elevation);
}

void CKestroDlg::SetAirportPosition(double latitude, double longitude, double elevation)
{
    SimManager* manager = GetSimManager();
    if (!manager)
        return;
    manager->SetValue(3, latitude);
    manager->SetValue(4, longitude);
    manager->SetValue(1, elevation + A320AircraftModel::GetHeightOnGear());
    manager->SetValue(15, elevation);
}

void CKestroDlg::OnWeights()
{
    if (!m_sim)
        return;
    A320AircraftModel& aircraft = GetAircraftModel();
    WeightsRecord record;
    record.zeroFuelWeight = aircraft.GetZeroFuelWeight();
    record.fuelOnBoard = m_sim->Get(FuelOnBoard);
    record.routeDistance = aircraft.GetRouteDistance();
    record.centreOfGravity = aircraft.GetCentreOfGravity();
    record.sim = m_sim;
    SimManager* manager = GetSimManager();
    record.fuelFreeze = manager && manager->GetFreeze(10);
    record.kilograms = m_sim->Get(OptUnitsKg) != 0;
    CFuelDlg dialog(this);
    dialog.SetRecord(&record);
    if (dialog.DoModal() == IDCANCEL)
        return;
    if (manager) {
        manager->SetValue(10, record.resultFuelOnBoard);
        manager->SetValue(14, record.resultZeroFuelWeight);
        manager->SetFreeze(10, record.fuelFreeze);
    }
    m_fuelText = record.fuelFreeze ? "FUEL FRZ" : "        ";
    aircraft.SetWbcEntry(record.resultZeroFuelWeight);
    UpdateData(FALSE);
}

void CKestroDlg::OnHelp()
{
    // The help file named in the ini file opens as a document of the runtime
    // folder through the desktop's opener, never as a program: the path comes
    // back from the shared block, which another process could have written.
    const std::string file = m_sim ? m_sim->GetText(HelpFile) : std::string();
    if (plat::OpenDocumentInFolder(file, plat::ProgramFolder()))
        return;
    const std::string why = plat::SystemErrorText(static_cast<int>(GetLastError()));
    char text[1400];
    FormatText(text, sizeof text, "The help page %s cannot be opened (%s).\nIt must be a page in the folder %s.",
               file.empty() ? "(none named in Kestro.ini)" : file.c_str(), why.c_str(), plat::ProgramFolder().c_str());
    if (LogFileClass* log = m_trainerLog.Get())
        log->LogPrintf("CKestroDlg::OnHelp-> %s", text);
    MessageBox(text, nullptr, MB_OK);
    CDemoHelp demo(this);
    demo.DoModal();
}

// --- Repositions --------------------------------------------------------------

void CKestroDlg::SetFlightPlanServices(std::unique_ptr<FlightPlanServices> services)
{
    m_planServices = std::move(services);
}

void CKestroDlg::OnReposition()
{
    A320AircraftModel& aircraft = GetAircraftModel();
    if (!m_sim || !aircraft.GetDualFmc() || !m_planServices)
        return;
    ReposRequest request;
    request.aircraft = &aircraft;
    request.simManager = GetSimManager();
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

    CRepoDlg dialog(this);
    dialog.SetRequest(&request);
    if (dialog.DoModal() != IDOK)
        return;
    ResetTrack();
    const ReposRequest::Result& result = request.result;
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
    if (result.onGround) {
        SetGearDown();
        SetThrustIdle();
        SetSpeedBrakeIn();
        SetFlapsUp();
        SetWheelBrakes(true);
        return;
    }
    FreezePosition();
    SetGearUp();
    SetThrustClimb();
    SetSpeedBrakeIn();
    SetFlapsUp();
    ReleaseGroundHold();
    SetWheelBrakes(false);
    if (!result.keepFcu)
        m_cockpit.SetFcuValues(static_cast<int>(result.fcuSpeedKnots), static_cast<int>(result.fcuHeadingDegrees),
                               static_cast<int>(result.fcuAltitudeFeet), 0);
}

void CKestroDlg::SetFcuFromTarget(double altitudeMetres, double speedKnots, double headingDegrees)
{
    m_cockpit.SetFcuValues(static_cast<int>(speedKnots), static_cast<int>(headingDegrees),
                           ThousandsOfFeetCutOfMetres(altitudeMetres), 0);
}

void CKestroDlg::StartCruiseReposition(double altitudeMetres, double speedKnots, double headingDegrees)
{
    m_planServices->SetRepositionFlag(1);
    SetFcuFromTarget(altitudeMetres, speedKnots, headingDegrees);
    SetTakeOffState(5);
    if (CPhaseOfFlight* phases = GetAircraftModel().GetPhaseOfFlight()) {
        phases->SetGeneralPhase(GeneralPof::Cruise);
        phases->SetPhaseOfFlightForFmgs(FmgsPof::Cruise);
    }
    m_planServices->SetFmgsPhase(FmgsPof::Cruise);
}

void CKestroDlg::FinishCruiseReposition()
{
    if (SimManager* manager = GetSimManager()) {
        manager->SetValue(10, m_planServices->GetFuelOnBoard());
        manager->SetValue(14, m_planServices->GetZeroFuelWeight());
    }
    FreezePosition();
    if (m_sim)
        m_sim->Set(RepositionNotice, uint8_t{1});
    if (LogFileClass* log = m_trainerLog.Get())
        log->WriteLogLine("---------- Complete Repositioning -----------");
}

void CKestroDlg::DoReposToc(const RepositionTarget& target)
{
    if (!m_planServices)
        return;
    StartCruiseReposition(target.altitude, target.speed, target.heading);
    if (LogFileClass* log = m_trainerLog.Get()) {
        log->WriteLogLine("                                      ------------------------------------");
        log->WriteLogLine("                                      CONTROL::Reposition to T/C pressed");
        log->WriteLogLine("                                      ------------------------------------");
    }
    if (!m_planServices->JumpTo(target.name))
        MessageBox("Sorry\nFailed to Initialise MCDU to T/C\nPlease use DIR TO instead", "CKestroDlg::DoReposToc",
                   MB_OK);
    FinishCruiseReposition();
}

void CKestroDlg::DoReposTod()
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
    if (LogFileClass* log = m_trainerLog.Get()) {
        log->WriteLogLine("------------------------------------");
        log->WriteLogLine("CONTROL::Reposition to T/D pressed");
        log->WriteLogLine("------------------------------------");
    }
    if (!m_planServices->JumpToTod())
        MessageBox("Sorry\nFailed to Initialise MCDU to T/D\nPlease use DIR TO instead", "CKestroDlg::DoReposTod",
                   MB_OK);
    FinishCruiseReposition();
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

void CKestroDlg::OnMaps()
{
    CDualFmc* fmc = GetAircraftModel().GetDualFmc();
    if (!fmc)
        return;
    CMaps2 maps(this);
    maps.SetValues(fmc, fmc->GetActiveRoute().GetNumberOfWayPoints(), m_sim, &m_track.GetTrack());
    maps.DoModal();
}

void CKestroDlg::OnVertPlan()
{
    CDualFmc* fmc = GetAircraftModel().GetDualFmc();
    if (!fmc)
        return;
    CVerticalViewDlg profile(this);
    profile.SetValues(fmc, fmc->GetActiveRoute().GetNumberOfWayPoints());
    profile.DoModal();
}
