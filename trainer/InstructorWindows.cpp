// The windows the main dialog's buttons open: weights and fuel, help,
// company routes, maps and the vertical profile.
#include "trainer/InstructorWindows.h"

#include <cerrno>
#include <filesystem>

#include "fmgc/DualFmc.h"
#include "foundation/LogFile.h"
#include "foundation/ShellOpenFile.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "platform/App.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"
#include "platform/System.h"
#include "simulation/SimManager.h"
#include "trainer/DemoHelp.h"
#include "trainer/FuelDlg.h"
#include "trainer/KestroDlg.h"
#include "trainer/KestroDlgLog.h"
#include "trainer/KestroDlgTrack.h"
#include "trainer/Maps2.h"
#include "trainer/VerticalViewDlg.h"

// Opens modal windows over the main dialog, which lends its aircraft model, shared block, track,
// log and fuel text by reference. The weights window works through a record: current values are
// copied in, the dialog edits the record, and unless it is cancelled the results go to the
// simulation manager, the aircraft model and the main dialog's text. Help and company routes hand
// a path in the program folder to an opener and show a message box on failure. The maps and the
// vertical profile need a dual FMC and do nothing without one.
void InstructorWindows::ShowWeights()
{
    if (!m_sim)
        return;
    A320AircraftModel& aircraft = m_dialog.GetAircraftModel();
    WeightsRecord record;
    record.zeroFuelWeight = aircraft.GetZeroFuelWeight();
    record.fuelOnBoard = m_sim->Get(FuelOnBoard);
    record.routeDistance = aircraft.GetRouteDistance();
    record.centreOfGravity = aircraft.GetCentreOfGravity();
    record.sim = m_sim;
    SimManager* manager = m_dialog.GetSimManager();
    // Index 10 stands for the fuel on board here and in the write-back below; without a manager
    // the freeze shows as off.
    record.fuelFreeze = manager && manager->GetFreeze(10);
    record.kilograms = m_sim->Get(OptUnitsKg) != 0;
    CFuelDlg dialog(&m_dialog);
    dialog.SetRecord(&record);
    if (dialog.DoModal() == IDCANCEL)
        return;
    if (manager) {
        manager->SetValue(10, record.resultFuelOnBoard);
        manager->SetValue(14, record.resultZeroFuelWeight);
        manager->SetFreeze(10, record.fuelFreeze);
    }
    // Eight blanks, as wide as "FUEL FRZ", clear the text; the screen changes at
    // UpdateData(FALSE).
    m_fuelText = record.fuelFreeze ? "FUEL FRZ" : "        ";
    aircraft.SetWbcEntry(record.resultZeroFuelWeight);
    m_dialog.UpdateData(FALSE);
}

void InstructorWindows::ShowHelp()
{
    // The help file named in the ini file opens as a document of the runtime
    // folder through the desktop's opener, never as a program: the path comes
    // back from the shared block, which another process could have written.
    const std::string file = m_sim ? m_sim->GetText(HelpFile) : std::string();
    if (plat::OpenDocumentInFolder(file, plat::ProgramFolder()))
        return;
    // Read at once, because the calls that follow could overwrite the last error.
    const int error = static_cast<int>(GetLastError());
    const std::string page = plat::NormalisePath(file);
    char text[1400];
    // ENOENT although the page exists as a regular file takes the other text, since the page
    // itself is then not what is missing.
    if (error == EACCES || (error == ENOENT && !std::filesystem::is_regular_file(page)))
        FormatText(text, sizeof text, "The help page %s cannot be opened (%s).\nIt must be a page in the folder %s.",
                   file.empty() ? "(none named in Kestro.ini)" : file.c_str(), plat::SystemErrorText(error).c_str(),
                   plat::ProgramFolder().c_str());
    else
        CopyText(text, Zelk_ShellOpenFile::PageNotShownText(page, error).c_str(), sizeof text);
    if (LogFileClass* log = m_log.Get())
        log->LogPrintf("CKestroDlg::OnHelp-> %s", text);
    m_dialog.MessageBox(text, nullptr, MB_OK);
    CDemoHelp demo(&m_dialog);
    demo.DoModal();
}

void InstructorWindows::ShowCompanyRoutes()
{
    // The company-route viewer lies beside the trainer; it finds the same ini file.
    std::string path = plat::ProgramFolder();
    // "/opt/k" becomes "/opt/k/", while "/opt/k/" gets no second slash.
    if (path.empty() || path.back() != '/')
        path += '/';
    path += "Varnhold";
    Zelk_ShellOpenFile viewer(path.c_str(), &m_dialog);
    if (!viewer.ShowHelpFile())
        m_dialog.MessageBox(viewer.GetErrorText(), nullptr, MB_OK);
}

void InstructorWindows::ShowMaps()
{
    CDualFmc* fmc = m_dialog.GetAircraftModel().GetDualFmc();
    if (!fmc)
        return;
    CMaps2 maps(&m_dialog);
    // The waypoint count is taken once, at opening; the track is passed by address and, as part of
    // the main dialog, outlives this modal window.
    maps.SetValues(fmc, fmc->GetActiveRoute().GetNumberOfWayPoints(), m_sim, &m_track.GetTrack());
    maps.DoModal();
}

void InstructorWindows::ShowVerticalProfile()
{
    CDualFmc* fmc = m_dialog.GetAircraftModel().GetDualFmc();
    if (!fmc)
        return;
    CVerticalViewDlg profile(&m_dialog);
    profile.SetValues(fmc, fmc->GetActiveRoute().GetNumberOfWayPoints());
    profile.DoModal();
}
