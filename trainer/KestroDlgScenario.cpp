// Main dialog: scenario files. "Save" writes the FCU, the aircraft and the
// flight plans into a file of the log folder; "Load" brings a chosen file
// back (ScenarioControls checks it first, refusing values that no aircraft
// can have).
#include <cmath>
#include <cstdio>
#include <string>

#include "foundation/IniFileReader.h"
#include "foundation/SettingsFile.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "platform/MessageBox.h"
#include "simdata/FlightModelFields.h"
#include "simdata/SimulationFields.h"
#include "simulation/SimManager.h"
#include "trainer/KestroDlg.h"
#include "trainer/KestroDlgScenario.h"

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
