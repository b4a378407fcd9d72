// Main dialog: scenario files. "Save" writes the FCU, the aircraft and the
// flight plans into a file of the log folder; "Load" brings a chosen file
// back, refusing values that no aircraft can have.
#include <cmath>
#include <cstdio>
#include <string>

#include "foundation/IniFileReader.h"
#include "foundation/SettingsFile.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "foundation/ZelkFile.h"
#include "platform/MessageBox.h"
#include "simdata/FlightModelFields.h"
#include "simdata/SimulationFields.h"
#include "simulation/SimManager.h"
#include "trainer/KestroDlg.h"
#include "trainer/KestroDlgScenario.h"
#include "trainer/ScenarioCheck.h"

bool CKestroDlg::CanSaveScenario() const
{
    return m_scenarios.CanSave();
}

bool CKestroDlg::OpenScenarioFile(const char* name)
{
    return m_scenarios.Open(name);
}

void CKestroDlg::CloseScenarioFile()
{
    m_scenarios.Close();
}

void CKestroDlg::WriteFcuPart()
{
    m_scenarios.WriteFcuPart();
}

void CKestroDlg::WriteAircraftPart()
{
    m_scenarios.WriteAircraftPart();
}

bool CKestroDlg::WriteFlightPlanPart()
{
    return m_scenarios.WriteFlightPlanPart();
}

void CKestroDlg::OnSave()
{
    std::string name;
    std::string why;
    // Nothing could be written, or a failed save kept the file that was
    // there: say which file and why instead of leaving the user guessing.
    if (!m_scenarios.Save(name, why)) {
        MessageBox(("Unable to save the scenario file\n" + why).c_str(), "CKestroDlg::OnSave", MB_OK);
        return;
    }
    m_messageLine = std::string("Saved scenario file : ") + name;
    UpdateData(FALSE);
}

bool CKestroDlg::CheckScenarioValues(const char* path, std::string& why) const
{
    return CheckScenarioFile(path, why);
}

void CKestroDlg::OnLoad()
{
    const FileDialogTexts texts{"Scenario File", "Scenario File", "zelkf"};
    char folder[512];
    FormatText(folder, sizeof folder, "%s", m_sim ? m_sim->GetText(LogFileFolder).c_str() : ".");
    ZelkFile* chooser = new ZelkFile(ZelkFile::ReadExisting, this, folder, &texts);
    if (!chooser->IsValid()) {
        if (!chooser->IsCancelled())
            MessageBox("Unable to Open file", nullptr, MB_OK);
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
        MessageBox("Unable to read file", nullptr, MB_OK);
        return;
    }
    LoadScenarioFile(path);
}

bool CKestroDlg::LoadScenarioFile(const char* path)
{
    std::string why;
    if (!CheckScenarioValues(path, why)) {
        MessageBox(why.c_str(), "CKestroDlg::LoadScenario", MB_OK);
        return false;
    }
    if (!m_scenarios.OpenToRead(path))
        return false;
    LoadScenario(m_scenarios.GetFile());
    CloseScenarioFile();
    FreezePosition();
    return true;
}

void CKestroDlg::LoadScenario(SettingsFileClass* file)
{
    SimManager* manager = GetSimManager();
    const bool onGround = manager && manager->ReadAircraftSection(file) && m_sim->Get(ScenarioOnGroundByte);
    if (m_planServices)
        m_planServices->LoadFmgsSections(file);
    if (manager && manager->IsAirborne()) {
        SetWheelBrakes(false);
        OnAdiru();
        QuickEngineStart();
        SetGearUp();
        SetSpeedBrakeIn();
        SetClimbThrust();
        ReleaseGroundHold();
    } else if (onGround) {
        SetWheelBrakes(true);
        SetGearDown();
        ResetThrustAndGear();
        if (CWnd* takeOff = GetDlgItem(1006))
            takeOff->EnableWindow(TRUE);
        SetTakeOffState(1);
    } else {
        OnAdiru();
        QuickEngineStart();
        SetClimbThrust();
        ReleaseGroundHold();
        SetGearUp();
        SetSpeedBrakeIn();
        SetWheelBrakes(false);
    }
    m_cockpit.ReadFcuSection(file);
}

void CKestroDlg::SetClimbThrust()
{
    if (!m_sim)
        return;
    m_sim->Set(ThrustLeverAngles[0], 79.75);
    m_sim->Set(ThrustLeverAngles[1], 79.75);
}

void CKestroDlg::ResetThrustAndGear()
{
    if (m_sim) {
        m_sim->Set(ThrustLeverAngles[0], 0.0);
        m_sim->Set(ThrustLeverAngles[1], 0.0);
    }
    SetGearLever(false);
    SetTakeOffState(1);
}

void CKestroDlg::UpdateSaveButton()
{
    if (CWnd* save = GetDlgItem(1012))
        save->EnableWindow(CanSaveScenario() ? TRUE : FALSE);
}

// --- The scenario files ------------------------------------------------------

bool ScenarioFiles::CanSave() const
{
    if (!m_sim)
        return false;
    if (m_sim->Get(EomGroundSpeed) > 1.0 &&
        (std::fabs(m_sim->Get(BankAngle)) > 5.0 || std::fabs(m_sim->Get(FlightPathAngle)) > 0.001))
        return false;
    return true;
}

bool ScenarioFiles::Open(const char* name)
{
    Close();
    const std::string full = (m_sim ? m_sim->GetText(LogFileFolder) : std::string(".")) + "\\" + name;
    if (full.size() >= sizeof m_path) {
        // A cut path would save the lesson somewhere else.
        m_file = new SettingsFileClass();
        m_file->SetErrorText("The scenario path " + full + " is longer than " + std::to_string(sizeof m_path - 1) +
                             " characters: nothing is saved");
        return false;
    }
    char path[256];
    FormatText(path, sizeof path, "%s", full.c_str());
    CopyText(m_path, path, sizeof m_path);
    m_file = new SettingsFileClass(path, 1);
    if (!m_file->IsOpen())
        return false;
    m_file->PrintToSettingsFile("Scenario Created :: %s", path);
    return true;
}

void ScenarioFiles::Close()
{
    delete m_file;
    m_file = nullptr;
}

void ScenarioFiles::WriteFcuPart()
{
    m_file->WriteLineToSettingsFile(" ");
    m_cockpit.WriteFcuSection(m_file);
    m_file->WriteLineToSettingsFile(" ");
}

void ScenarioFiles::WriteAircraftPart()
{
    m_file->WriteLineToSettingsFile(" ");
    if (SimManager* manager = m_simulation.GetSimManager())
        manager->WriteAircraftSection(m_file);
    m_file->WriteLineToSettingsFile(" ");
}

bool ScenarioFiles::WriteFlightPlanPart()
{
    m_file->WriteLineToSettingsFile(" ");
    const bool saved = m_planServices && m_planServices->SaveFmgsSections(m_file);
    m_file->WriteLineToSettingsFile(" ");
    return saved;
}

bool ScenarioFiles::Save(std::string& savedName, std::string& why)
{
    char name[512] = {};
    if (!m_planServices || !m_planServices->MakeScenarioFileName(name, sizeof name) || name[0] == '\0')
        CopyText(name, "Kestro_Scenario.zelkf", sizeof name);
    // The name comes from MCDU entries and waypoint names: it stays one plain
    // file of the log folder.
    std::string stem = name;
    if (stem.size() > 6 && stem.compare(stem.size() - 6, 6, ".zelkf") == 0)
        stem.resize(stem.size() - 6);
    char safe[512];
    CopyText(safe, stem.c_str(), sizeof safe - 8);
    MakeSafeFileNamePart(safe);
    FormatText(name, sizeof name, "%s.zelkf", safe);
    if (!Open(name)) {
        why = m_file ? m_file->GetReport() : "";
        Close();
        return false;
    }
    WriteFcuPart();
    WriteAircraftPart();
    WriteFlightPlanPart();
    // "Saved" only once every byte is on the disk; a failed save keeps the
    // file that was there.
    const bool saved = m_file->CloseFile();
    why = saved ? std::string() : m_file->GetReport();
    Close();
    savedName = name;
    return saved;
}

bool ScenarioFiles::OpenToRead(const char* path)
{
    Close();
    m_file = new SettingsFileClass(path, 0);
    if (!m_file->IsOpen()) {
        Close();
        return false;
    }
    return true;
}
