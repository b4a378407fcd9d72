// Main dialog: the lever panels, the Take Off and brake buttons, the position
// freeze and the quick-action buttons.
#include <cmath>
#include <string>
#include <sys/stat.h>

#include "environment/Atmosphere.h"
#include "flightmodel/A320AeroModel.h"
#include "fmgc/DualFmc.h"
#include "foundation/LogFile.h"
#include "foundation/ShellOpenFile.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"
#include "platform/System.h"
#include "simdata/AutoflightFields.h"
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
#include "trainer/ResourcePictures.h"
#include "trainer/VerticalViewDlg.h"

namespace {

// The lever bitmaps, in the order of m_leverBitmaps.
constexpr UINT kLeverBitmaps[13] = {
    kestro::IDB_FLAPS_UP,   kestro::IDB_FLAPS_1,       kestro::IDB_FLAPS_2,        kestro::IDB_FLAPS_3,
    kestro::IDB_FLAPS_FULL, kestro::IDB_SPEEDBRAKE_IN, kestro::IDB_SPEEDBRAKE_OUT, kestro::IDB_THRUST_TOGA,
    kestro::IDB_THRUST_MCT, kestro::IDB_THRUST_CL,     kestro::IDB_THRUST_IDLE,    kestro::IDB_GEAR_UP,
    kestro::IDB_GEAR_DOWN,
};
constexpr int kFlapBoxes[5] = {1059, 1060, 1061, 1062, 1063};
constexpr int kThrustBoxes[4] = {1066, 1067, 1068, 1069};

// Detent values of the thrust-lever buttons, degrees of lever travel.
constexpr double kThrustToga = 97.5;
constexpr double kThrustMct = 91.5;
constexpr double kThrustClimb = 79.5;

// The external flight-controls display program, beside the trainer.
constexpr const char* kFlightControlsProgram = "FltCtlsDisplay";

bool FileExists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

// --- Lever panels -----------------------------------------------------------

void CKestroDlg::InitialiseLevers()
{
    for (int i = 0; i < 13; ++i) {
        m_leverBitmaps[i].DeleteObject();
        m_leverBitmaps[i].LoadBitmap(kLeverBitmaps[i]);
    }
    m_shownFlap = 4;
    m_shownSpeedBrakeIn = false;
    m_shownGearUp = true;
    m_shownThrustBand = -1;
    SetGearDown();
    SetThrustIdle();
    SetSpeedBrakeIn();
    SetFlapsUp();
}

void CKestroDlg::ShowLeverPicture(int pictureId, UINT bitmap)
{
    for (int i = 0; i < 13; ++i)
        if (kLeverBitmaps[i] == bitmap) {
            if (CStatic* picture = dynamic_cast<CStatic*>(GetDlgItem(pictureId)))
                picture->SetBitmap(m_leverBitmaps[i]);
            return;
        }
}

void CKestroDlg::SetFlapLeverButton(int position, int id)
{
    SetFlapLever(position);
    CheckDlgButton(id, 1);
}

void CKestroDlg::OnSpeedBrakeIn()
{
    m_speedBrakeIn = true;
    CheckDlgButton(1064, 1);
}

void CKestroDlg::OnSpeedBrakeOut()
{
    m_speedBrakeIn = false;
    CheckDlgButton(1065, 1);
}

void CKestroDlg::SetThrustLeverValues(double value, int id)
{
    if (m_sim) {
        m_sim->Set(ThrustLeverAngles[0], value);
        m_sim->Set(ThrustLeverAngles[1], value);
    }
    CheckDlgButton(id, 1);
}

void CKestroDlg::OnThrustToga()
{
    SetThrustLeverValues(kThrustToga, 1066);
}

void CKestroDlg::OnThrustMct()
{
    SetThrustLeverValues(kThrustMct, 1067);
}

void CKestroDlg::OnThrustClimb()
{
    SetThrustLeverValues(kThrustClimb, 1068);
}

void CKestroDlg::OnThrustIdle()
{
    SetThrustLeverValues(0.0, 1069);
}

void CKestroDlg::OnGearUp()
{
    if (m_sim) {
        m_sim->Set(GearLeverUp, uint8_t{1});
        m_sim->Set(GearUp, uint8_t{1});
        m_sim->Set(GearDown, uint8_t{0});
    }
    CheckDlgButton(1070, 1);
}

void CKestroDlg::OnGearDown()
{
    if (m_sim) {
        m_sim->Set(GearLeverUp, uint8_t{0});
        m_sim->Set(GearUp, uint8_t{0});
        m_sim->Set(GearDown, uint8_t{1});
    }
    CheckDlgButton(1071, 1);
}

void CKestroDlg::FollowLevers()
{
    FollowFlapLever();
    FollowSpeedBrake();
    FollowThrustLevers();
    FollowGearLever();
    FollowFlightControlsProgram();
}

void CKestroDlg::FollowFlapLever()
{
    if (!m_sim)
        return;
    int position = m_shownFlap;
    for (uint32_t i = 0; i < 5; ++i)
        if (m_sim->Get(FlapLever[i]) != 0)
            position = static_cast<int>(i);
    if (position == m_shownFlap)
        return;
    for (int id : kFlapBoxes)
        CheckDlgButton(id, 0);
    ShowLeverPicture(1050, kLeverBitmaps[position]);
    CheckDlgButton(kFlapBoxes[position], 1);
    m_shownFlap = position;
}

void CKestroDlg::FollowSpeedBrake()
{
    const bool now = m_speedBrakeIn;
    if (m_shownSpeedBrakeIn && !now) {
        CheckDlgButton(1064, 0);
        CheckDlgButton(1065, 1);
        ShowLeverPicture(1049, kestro::IDB_SPEEDBRAKE_OUT);
    } else if (!m_shownSpeedBrakeIn && now) {
        CheckDlgButton(1064, 1);
        CheckDlgButton(1065, 0);
        ShowLeverPicture(1049, kestro::IDB_SPEEDBRAKE_IN);
    }
    if (!m_flightControlsProgram && m_sim)
        m_sim->Set(SpeedBrakeLever, int32_t{now ? 1 : 3});
    m_speedBrakeExtended = !now;
    m_shownSpeedBrakeIn = now;
}

void CKestroDlg::FollowThrustLevers()
{
    if (!m_sim)
        return;
    const double value = m_sim->Get(ThrustLeverAngles[0]);
    int band = 5;
    if (value < -10.0)
        band = 0;
    else if (value < 2.0)
        band = 2;
    else if (value < 80.0)
        band = 3;
    else if (value < 97.0)
        band = 4;
    if (band == m_shownThrustBand)
        return;
    for (int id : kThrustBoxes)
        CheckDlgButton(id, 0);
    switch (band) {
    case 2:
        CheckDlgButton(1069, 1);
        ShowLeverPicture(1051, kestro::IDB_THRUST_IDLE);
        break;
    case 3:
        CheckDlgButton(1068, 1);
        ShowLeverPicture(1051, kestro::IDB_THRUST_CL);
        break;
    case 4:
        CheckDlgButton(1067, 1);
        ShowLeverPicture(1051, kestro::IDB_THRUST_MCT);
        break;
    default:
        CheckDlgButton(1066, 1);
        ShowLeverPicture(1051, kestro::IDB_THRUST_TOGA);
        break;
    }
    m_shownThrustBand = band;
}

void CKestroDlg::FollowGearLever()
{
    if (!m_sim)
        return;
    const bool up = m_sim->Get(GearLeverUp) != 0;
    if (up && !m_shownGearUp) {
        ShowLeverPicture(1056, kestro::IDB_GEAR_UP);
        CheckDlgButton(1070, 1);
        CheckDlgButton(1071, 0);
    } else if (!up && m_shownGearUp) {
        ShowLeverPicture(1056, kestro::IDB_GEAR_DOWN);
        CheckDlgButton(1070, 0);
        CheckDlgButton(1071, 1);
    }
    m_shownGearUp = up;
}

void CKestroDlg::FollowFlightControlsProgram()
{
    if (!m_flightControlsProgram || !m_sim)
        return;
    ++m_flightControlsAlive;
    const int heartbeat = m_sim->Get(ExternalFlightControlsHeartbeat);
    if (heartbeat > m_lastHeartbeat)
        m_flightControlsAlive = 0;
    m_lastHeartbeat = heartbeat;
    if (m_flightControlsAlive > 100) {
        if (CWnd* button = GetDlgItem(1019))
            button->EnableWindow(TRUE);
    } else if (m_flightControlsAlive == 0) {
        if (CWnd* button = GetDlgItem(1019))
            button->EnableWindow(FALSE);
        m_speedBrakeExtended = m_sim->Get(SpeedBrakeLever) == 3;
        m_speedBrakeIn = !m_speedBrakeExtended;
        SetExtraDrag(m_speedBrakeExtended);
    }
}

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

void CKestroDlg::SetExtraDrag(bool on)
{
    if (A320AeroModel* aero = GetAircraftModel().GetAeroModel())
        aero->SetExtraDrag(on);
}

std::string CKestroDlg::FlightControlsProgramPath() const
{
    std::string path = plat::ProgramFolder();
    if (path.empty() || path.back() != '/')
        path += '/';
    return path + kFlightControlsProgram;
}

void CKestroDlg::DetectFlightControlsProgram()
{
    m_flightControlsProgram = false;
    m_flightControlsAlive = 0;
    m_lastHeartbeat = -1;
    if (!FileExists(FlightControlsProgramPath()))
        return;
    m_flightControlsProgram = true;
    if (CWnd* button = GetDlgItem(1019)) {
        button->ShowWindow(SW_SHOW);
        button->EnableWindow(TRUE);
    }
}

void CKestroDlg::StartFlightControlsProgram()
{
    const std::string path = FlightControlsProgramPath();
    Zelk_ShellOpenFile program(path.c_str(), this);
    if (!program.ShowHelpFile())
        MessageBox(program.GetErrorText(), nullptr, MB_OK);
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
    if (m_log)
        m_log->LogPrintf("CKestroDlg::OnHelp-> %s", text);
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
        target.altitude = result.fcuAltitude / kFeetPerMetre;
        target.speed = result.fcuSpeed;
        target.heading = result.fcuHeading;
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
        m_cockpit.SetFcuValues(static_cast<int>(result.fcuSpeed), static_cast<int>(result.fcuHeading),
                               static_cast<int>(result.fcuAltitude), 0);
}

void CKestroDlg::SetFcuFromTarget(double altitude, double speed, double heading)
{
    const int feet = static_cast<int>(altitude * kFeetPerMetre / 1000.0) * 1000;
    m_cockpit.SetFcuValues(static_cast<int>(speed), static_cast<int>(heading), feet, 0);
}

void CKestroDlg::StartCruiseReposition(double altitude, double speed, double heading)
{
    m_planServices->SetRepositionFlag(1);
    SetFcuFromTarget(altitude, speed, heading);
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
    if (m_log)
        m_log->WriteLogLine("---------- Complete Repositioning -----------");
}

void CKestroDlg::DoReposToc(const RepositionTarget& target)
{
    if (!m_planServices)
        return;
    StartCruiseReposition(target.altitude, target.speed, target.heading);
    if (m_log) {
        m_log->WriteLogLine("                                      ------------------------------------");
        m_log->WriteLogLine("                                      CONTROL::Reposition to T/C pressed");
        m_log->WriteLogLine("                                      ------------------------------------");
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
    if (m_log) {
        m_log->WriteLogLine("------------------------------------");
        m_log->WriteLogLine("CONTROL::Reposition to T/D pressed");
        m_log->WriteLogLine("------------------------------------");
    }
    if (!m_planServices->JumpToTod())
        MessageBox("Sorry\nFailed to Initialise MCDU to T/D\nPlease use DIR TO instead", "CKestroDlg::DoReposTod",
                   MB_OK);
    FinishCruiseReposition();
}

// --- Maps, vertical profile and the position track ---------------------------

void CKestroDlg::InitialiseTrack()
{
    m_track.ring.SetCapacity(PositionTrack::kPoints);
    m_track.ring.Reset();
    m_turning = false;
    m_nextTrackSample = 0.0;
}

void CKestroDlg::ResetTrack()
{
    m_turning = false;
    m_track.ring.Reset();
}

void CKestroDlg::SampleTrack()
{
    if (!m_sim || m_sim->Get(TrueAirspeed) < 10.0)
        return;
    const double now = m_simulation.GetExecutive().GetSimulatedTime();
    auto store = [this] {
        const int slot = m_track.ring.GetNext();
        if (slot >= 0 && slot < PositionTrack::kPoints) {
            m_track.points[slot][0] = m_sim->Get(Longitude);
            m_track.points[slot][1] = m_sim->Get(Latitude);
        }
    };
    if (std::abs(m_sim->Get(RollValue)) > 5.0) {
        if (!m_turning) {
            m_nextTrackSample = now + 5.0;
            m_turning = true;
        }
        if (now > m_nextTrackSample) {
            store();
            m_nextTrackSample += 5.0;
        }
    } else {
        m_turning = false;
    }
    if (!m_turning && now > m_nextTrackSample) {
        store();
        double interval = 300.0;
        const double altitude = m_sim->Get(Altitude);
        if (m_sim->Get(HeightAboveTerrain) < 300.0)
            interval = 5.0;
        else if (altitude < 200.0)
            interval = 30.0;
        else if (altitude < 1000.0)
            interval = 60.0;
        else if (altitude < 5000.0)
            interval = 100.0;
        m_nextTrackSample += interval;
    }
}

void CKestroDlg::OnMaps()
{
    CDualFmc* fmc = GetAircraftModel().GetDualFmc();
    if (!fmc)
        return;
    CMaps2 maps(this);
    maps.SetValues(fmc, fmc->GetActiveRoute().GetNumberOfWayPoints(), m_sim, &m_track);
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
