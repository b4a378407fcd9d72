// Main dialog's lever panels: the check boxes and lever pictures, the levers
// the buttons set, and what each step shows of them.
#include <string>
#include <sys/stat.h>

#include "flightmodel/A320AeroModel.h"
#include "foundation/ShellOpenFile.h"
#include "foundation/SimFields.h"
#include "platform/Controls.h"
#include "platform/MessageBox.h"
#include "platform/System.h"
#include "simdata/FlightControlFields.h"
#include "simdata/SystemFields.h"
#include "simulation/Simulation.h"
#include "trainer/KestroDlgLevers.h"
#include "trainer/ResourcePictures.h"

namespace {

// The lever bitmaps, in the order of m_leverBitmaps.
constexpr UINT kLeverBitmaps[13] = {
    kestro::IDB_FLAPS_UP,   kestro::IDB_FLAPS_1,       kestro::IDB_FLAPS_2,        kestro::IDB_FLAPS_3,
    kestro::IDB_FLAPS_FULL, kestro::IDB_SPEEDBRAKE_IN, kestro::IDB_SPEEDBRAKE_OUT, kestro::IDB_THRUST_TOGA,
    kestro::IDB_THRUST_MCT, kestro::IDB_THRUST_CL,     kestro::IDB_THRUST_IDLE,    kestro::IDB_GEAR_UP,
    kestro::IDB_GEAR_DOWN,
};
// The index is the lever position, in the same order as the first five entries of kLeverBitmaps;
// FollowFlapLever uses one position for both tables.
constexpr int kFlapBoxes[5] = {1059, 1060, 1061, 1062, 1063};
constexpr int kThrustBoxes[4] = {1066, 1067, 1068, 1069};

// Detent values of the thrust-lever buttons, degrees of lever travel.
constexpr double kThrustToga = 97.5;
// Each detent must stay inside the band FollowThrustLevers tests for it, or the button would show
// another lever picture: 97.5 is above 97, 91.5 lies between 80 and 97, and 79.5 is just below 80.
constexpr double kThrustMct = 91.5;
constexpr double kThrustClimb = 79.5;

// The external flight-controls display program, beside the trainer.
constexpr const char* kFlightControlsProgram = "FltCtlsDisplay";

bool FileExists(const std::string& path)
{
    // A folder of that name, or a path that cannot be read, counts as no file.
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

void LeverPanels::Initialise()
{
    for (int i = 0; i < 13; ++i) {
        // The old bitmap is released first, so that Initialise can run again on the same panels.
        m_leverBitmaps[i].DeleteObject();
        m_leverBitmaps[i].LoadBitmap(kLeverBitmaps[i]);
    }
    // The shown states are set to differ from the levers selected below: flaps FULL against UP,
    // gear up against down, and a thrust band of -1 that no value gives. The first FollowLevers
    // therefore sees changes and puts up the pictures.
    m_shownFlap = 4;
    m_shownSpeedBrakeIn = false;
    m_shownGearUp = true;
    m_shownThrustBand = -1;
    SelectGearDown();
    ThrustIdle();
    SpeedBrakeIn();
    SetFlapLeverButton(0, 1059);
}

void LeverPanels::ShowLeverPicture(int pictureId, UINT bitmap)
{
    for (int i = 0; i < 13; ++i)
        if (kLeverBitmaps[i] == bitmap) {
            // The cast gives null when the control is missing or is not a static, and no picture
            // is set.
            if (CStatic* picture = dynamic_cast<CStatic*>(m_dialog.GetDlgItem(pictureId)))
                picture->SetBitmap(m_leverBitmaps[i]);
            return;
        }
}

void LeverPanels::SetFlapLeverButton(int position, int id)
{
    // The position goes to the take-off automation, not straight into the lever bytes. Only the
    // chosen box is checked here; FollowFlapLever clears the others when it sees the lever move.
    m_simulation.GetTakeOffAutomation().SetFlapLever(position);
    m_dialog.CheckDlgButton(id, 1);
}

void LeverPanels::SpeedBrakeIn()
{
    // Only the panel's own flag changes here. FollowSpeedBrake carries it to the picture, the
    // other check box and the simulation field.
    m_speedBrakeIn = true;
    m_dialog.CheckDlgButton(1064, 1);
}

void LeverPanels::SpeedBrakeOut()
{
    m_speedBrakeIn = false;
    m_dialog.CheckDlgButton(1065, 1);
}

void LeverPanels::SetThrustLeverValues(double value, int id)
{
    // Both levers get the same angle. The box is checked even without simulation data.
    if (m_sim) {
        m_sim->Set(ThrustLeverAngles[0], value);
        m_sim->Set(ThrustLeverAngles[1], value);
    }
    m_dialog.CheckDlgButton(id, 1);
}

void LeverPanels::ThrustToga()
{
    SetThrustLeverValues(kThrustToga, 1066);
}

void LeverPanels::ThrustMct()
{
    SetThrustLeverValues(kThrustMct, 1067);
}

void LeverPanels::ThrustClimb()
{
    SetThrustLeverValues(kThrustClimb, 1068);
}

void LeverPanels::ThrustIdle()
{
    SetThrustLeverValues(0.0, 1069);
}

void LeverPanels::SelectGearUp()
{
    // GearUp and GearDown are written as a pair, so that they stay opposite whichever button is
    // used.
    if (m_sim) {
        m_sim->Set(GearLeverUp, uint8_t{1});
        m_sim->Set(GearUp, uint8_t{1});
        m_sim->Set(GearDown, uint8_t{0});
    }
    m_dialog.CheckDlgButton(1070, 1);
}

void LeverPanels::SelectGearDown()
{
    if (m_sim) {
        m_sim->Set(GearLeverUp, uint8_t{0});
        m_sim->Set(GearUp, uint8_t{0});
        m_sim->Set(GearDown, uint8_t{1});
    }
    m_dialog.CheckDlgButton(1071, 1);
}

void LeverPanels::FollowLevers()
{
    FollowFlapLever();
    FollowSpeedBrake();
    FollowThrustLevers();
    FollowGearLever();
    // This comes last because it may replace m_speedBrakeIn with the display program's value; the
    // check boxes and picture then follow on the next step.
    FollowFlightControlsProgram();
}

void LeverPanels::FollowFlapLever()
{
    if (!m_sim)
        return;
    // The search starts from the position already shown, so with no lever byte set nothing
    // changes. When several are set the highest wins.
    int position = m_shownFlap;
    for (uint32_t i = 0; i < 5; ++i)
        if (m_sim->Get(FlapLever[i]) != 0)
            position = static_cast<int>(i);
    if (position == m_shownFlap)
        return;
    for (int id : kFlapBoxes)
        m_dialog.CheckDlgButton(id, 0);
    ShowLeverPicture(1050, kLeverBitmaps[position]);
    m_dialog.CheckDlgButton(kFlapBoxes[position], 1);
    m_shownFlap = position;
}

void LeverPanels::FollowSpeedBrake()
{
    const bool now = m_speedBrakeIn;
    if (m_shownSpeedBrakeIn && !now) {
        m_dialog.CheckDlgButton(1064, 0);
        m_dialog.CheckDlgButton(1065, 1);
        ShowLeverPicture(1049, kestro::IDB_SPEEDBRAKE_OUT);
    } else if (!m_shownSpeedBrakeIn && now) {
        m_dialog.CheckDlgButton(1064, 1);
        m_dialog.CheckDlgButton(1065, 0);
        ShowLeverPicture(1049, kestro::IDB_SPEEDBRAKE_IN);
    }
    // Without the display program the dialog writes the lever field on each step, 1 for in and 3
    // for out. With the program installed the field is only read here, in
    // FollowFlightControlsProgram.
    if (!m_flightControlsProgram && m_sim)
        m_sim->Set(SpeedBrakeLever, int32_t{now ? 1 : 3});
    m_speedBrakeExtended = !now;
    m_shownSpeedBrakeIn = now;
}

void LeverPanels::FollowThrustLevers()
{
    if (!m_sim)
        return;
    // The first lever alone decides the picture. An idle angle of 0 falls in band 2 and a climb
    // angle of 79.5 in band 3; from 97 upwards the band stays 5, which is TOGA.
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
        m_dialog.CheckDlgButton(id, 0);
    switch (band) {
    case 2:
        m_dialog.CheckDlgButton(1069, 1);
        ShowLeverPicture(1051, kestro::IDB_THRUST_IDLE);
        break;
    case 3:
        m_dialog.CheckDlgButton(1068, 1);
        ShowLeverPicture(1051, kestro::IDB_THRUST_CL);
        break;
    case 4:
        m_dialog.CheckDlgButton(1067, 1);
        ShowLeverPicture(1051, kestro::IDB_THRUST_MCT);
        break;
    default:
        m_dialog.CheckDlgButton(1066, 1);
        ShowLeverPicture(1051, kestro::IDB_THRUST_TOGA);
        break;
    }
    m_shownThrustBand = band;
}

void LeverPanels::FollowGearLever()
{
    if (!m_sim)
        return;
    // The lever field is followed, not the buttons, so a lever moved elsewhere in the simulation
    // shows here too.
    const bool up = m_sim->Get(GearLeverUp) != 0;
    if (up && !m_shownGearUp) {
        ShowLeverPicture(1056, kestro::IDB_GEAR_UP);
        m_dialog.CheckDlgButton(1070, 1);
        m_dialog.CheckDlgButton(1071, 0);
    } else if (!up && m_shownGearUp) {
        ShowLeverPicture(1056, kestro::IDB_GEAR_DOWN);
        m_dialog.CheckDlgButton(1070, 0);
        m_dialog.CheckDlgButton(1071, 1);
    }
    m_shownGearUp = up;
}

void LeverPanels::FollowFlightControlsProgram()
{
    if (!m_flightControlsProgram || !m_sim)
        return;
    // This counts the steps since the heartbeat last rose. Between 1 and 100 neither branch below
    // runs, so the button keeps its state through short gaps; from 101 it is enabled.
    ++m_flightControlsAlive;
    const int heartbeat = m_sim->Get(ExternalFlightControlsHeartbeat);
    if (heartbeat > m_lastHeartbeat)
        m_flightControlsAlive = 0;
    // The last value is kept even when it is lower, so a program that starts counting afresh is
    // noticed at its next rise.
    m_lastHeartbeat = heartbeat;
    if (m_flightControlsAlive > 100) {
        if (CWnd* button = m_dialog.GetDlgItem(1019))
            button->EnableWindow(TRUE);
    } else if (m_flightControlsAlive == 0) {
        if (CWnd* button = m_dialog.GetDlgItem(1019))
            button->EnableWindow(FALSE);
        // On a step with a new heartbeat the program's lever value overrides the panel's, and both
        // flags are set from it to stay opposite.
        m_speedBrakeExtended = m_sim->Get(SpeedBrakeLever) == 3;
        m_speedBrakeIn = !m_speedBrakeExtended;
        SetExtraDrag(m_speedBrakeExtended);
    }
}

void LeverPanels::SetExtraDrag(bool on)
{
    // Without an aerodynamic model the request is dropped.
    if (A320AeroModel* aero = m_simulation.GetAircraftModel().GetAeroModel())
        aero->SetExtraDrag(on);
}

std::string LeverPanels::FlightControlsProgramPath() const
{
    std::string path = plat::ProgramFolder();
    // The empty test must come first, since back() on an empty string is undefined. A folder that
    // already ends in a slash gets no second one.
    if (path.empty() || path.back() != '/')
        path += '/';
    return path + kFlightControlsProgram;
}

void LeverPanels::DetectFlightControlsProgram()
{
    // The state is reset before the file test, so a missing program leaves the panel in charge of
    // the speed brake. With -1 as the last heartbeat, even a first value of 0 counts as a rise.
    m_flightControlsProgram = false;
    m_flightControlsAlive = 0;
    m_lastHeartbeat = -1;
    if (!FileExists(FlightControlsProgramPath()))
        return;
    m_flightControlsProgram = true;
    if (CWnd* button = m_dialog.GetDlgItem(1019)) {
        button->ShowWindow(SW_SHOW);
        button->EnableWindow(TRUE);
    }
}

void LeverPanels::StartFlightControlsProgram()
{
    // The string is a named local declared before the opener, so the pointer handed over stays
    // valid for as long as the opener exists.
    const std::string path = FlightControlsProgramPath();
    Zelk_ShellOpenFile program(path.c_str(), &m_dialog);
    if (!program.ShowHelpFile())
        m_dialog.MessageBox(program.GetErrorText(), nullptr, MB_OK);
}
