// The main dialog's Save and Load buttons.
#include "trainer/ScenarioControls.h"

#include <string>

#include "foundation/SettingsFile.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "foundation/ZelkFile.h"
#include "platform/MessageBox.h"
#include "simdata/EngineFields.h"
#include "simdata/SimulationFields.h"
#include "simulation/SimManager.h"
#include "trainer/KestroDlg.h"
#include "trainer/KestroDlgScenario.h"
#include "trainer/ScenarioCheck.h"

void ScenarioControls::Save()
{
    std::string name;
    std::string why;
    // Nothing could be written, or a failed save kept the file that was
    // there: say which file and why instead of leaving the user guessing.
    if (!m_files.Save(name, why)) {
        m_dialog.MessageBox(("Unable to save the scenario file\n" + why).c_str(), "CKestroDlg::OnSave", MB_OK);
        return;
    }
    m_messageLine = std::string("Saved scenario file : ") + name;
    m_dialog.UpdateData(FALSE);
}

void ScenarioControls::ChooseAndLoad()
{
    const FileDialogTexts texts{"Scenario File", "Scenario File", "zelkf"};
    char folder[512];
    FormatText(folder, sizeof folder, "%s", m_sim ? m_sim->GetText(LogFileFolder).c_str() : ".");
    ZelkFile* chooser = new ZelkFile(ZelkFile::ReadExisting, &m_dialog, folder, &texts);
    if (!chooser->IsValid()) {
        if (!chooser->IsCancelled())
            m_dialog.MessageBox("Unable to Open file", nullptr, MB_OK);
        chooser->CloseFile();
        delete chooser;
        return;
    }
    char path[512];
    CopyText(path, chooser->GetName(0), sizeof path);
    const bool readable = chooser->ReadLine();
    chooser->CloseFile();
    delete chooser;
    if (!readable) {
        m_dialog.MessageBox("Unable to read file", nullptr, MB_OK);
        return;
    }
    LoadFile(path);
}

bool ScenarioControls::LoadFile(const char* path)
{
    std::string why;
    if (!CheckScenarioFile(path, why)) {
        m_dialog.MessageBox(why.c_str(), "CKestroDlg::LoadScenario", MB_OK);
        return false;
    }
    if (!m_files.OpenToRead(path))
        return false;
    Load(m_files.GetFile());
    m_files.Close();
    m_dialog.FreezePosition();
    return true;
}

void ScenarioControls::Load(SettingsFileClass* file)
{
    CKestroDlg& d = m_dialog;
    SimManager* manager = d.GetSimManager();
    const bool onGround = manager && manager->ReadAircraftSection(file) && m_sim->Get(ScenarioOnGroundByte);
    // A lesson keeps no autoflight state: it starts afresh where the lesson
    // places the aircraft, as after any reset, before its FCU values are read.
    d.GetAircraftModel().StartAutoflightAfresh(onGround);
    if (m_planServices)
        m_planServices->LoadFmgsSections(file);
    // A lesson saved on the ground stands at rest there, loaded while the
    // aircraft still flies as well.
    if (onGround) {
        d.StandAtRest();
        if (CWnd* takeOff = d.GetDlgItem(1006))
            takeOff->EnableWindow(TRUE);
    } else if (manager && manager->IsAirborne()) {
        d.SetWheelBrakes(false);
        d.OnAdiru();
        StartEnginesNotRunning();
        d.SetGearUp();
        d.SetSpeedBrakeIn();
        SetClimbThrust();
        d.ReleaseGroundHold();
    } else {
        d.OnAdiru();
        StartEnginesNotRunning();
        SetClimbThrust();
        d.ReleaseGroundHold();
        d.SetGearUp();
        d.SetSpeedBrakeIn();
        d.SetWheelBrakes(false);
    }
    d.GetCockpitManager().ReadFcuSection(file);
}

// A quick start holds both engines at their start defaults (idle) for 20 s:
// engines that run already keep running, so that a lesson loaded in flight
// keeps the thrust its levers or the autothrust ask for.
void ScenarioControls::StartEnginesNotRunning()
{
    if (m_sim && m_sim->Record(EngineRecords[0]).running && m_sim->Record(EngineRecords[1]).running)
        return;
    m_dialog.QuickEngineStart();
}

void ScenarioControls::SetClimbThrust()
{
    if (!m_sim)
        return;
    m_sim->Set(ThrustLeverAngles[0], 79.75);
    m_sim->Set(ThrustLeverAngles[1], 79.75);
}

void ScenarioControls::UpdateSaveButton()
{
    if (CWnd* save = m_dialog.GetDlgItem(1012))
        save->EnableWindow(m_files.CanSave() ? TRUE : FALSE);
}
