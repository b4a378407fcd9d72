// The main dialog's Save and Load buttons: the scenario written into a file
// of the log folder, or a chosen file checked and loaded, with the levers,
// brakes and switches set for where the file leaves the aircraft and its
// position frozen until CONTINUE.
#pragma once

#include <memory>
#include <string>

class CKestroDlg;
class FlightPlanServices;
class ScenarioFiles;
class SettingsFileClass;
class SimBlock;

class ScenarioControls {
public:
    // The dialog whose levers, brakes and freeze a load sets (its windows
    // open over it), the dialog's block pointer (null while there is none),
    // its scenario files, its flight plan services (null without an FMC) and
    // the message line a save reports on.
    ScenarioControls(CKestroDlg& dialog, SimBlock* const& sim, ScenarioFiles& files,
                     const std::unique_ptr<FlightPlanServices>& planServices, std::string& messageLine)
        : m_dialog(dialog), m_sim(sim), m_files(files), m_planServices(planServices), m_messageLine(messageLine)
    {}
    ScenarioControls(const ScenarioControls&) = delete;
    ScenarioControls& operator=(const ScenarioControls&) = delete;

    void Save();
    // The file chooser, then the chosen file loaded.
    void ChooseAndLoad();
    // Checks the file's aircraft values, then loads it and freezes the position.
    bool LoadFile(const char* path);
    void UpdateSaveButton();

private:
    void Load(SettingsFileClass* file);
    void StartEnginesNotRunning();
    void SetClimbThrust();

    CKestroDlg& m_dialog;
    SimBlock* const& m_sim;
    ScenarioFiles& m_files;
    const std::unique_ptr<FlightPlanServices>& m_planServices;
    std::string& m_messageLine;
};
