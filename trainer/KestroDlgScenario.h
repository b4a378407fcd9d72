// The main dialog's scenario files: the FCU, the aircraft and the flight
// plans written into a file of the log folder, and the file a load reads.
#pragma once

#include <memory>
#include <string>

class FlightPlanServices;
class SettingsFileClass;
class SimBlock;
class Simulation;
namespace kestro {
class CockpitManager;
}

class ScenarioFiles {
public:
    // The dialog's block pointer (null while there is none), the cockpit
    // whose FCU is kept, the simulation whose manager keeps the aircraft and
    // the dialog's flight plan services (null without an FMC).
    ScenarioFiles(SimBlock* const& sim, kestro::CockpitManager& cockpit, Simulation& simulation,
                  const std::unique_ptr<FlightPlanServices>& planServices)
        : m_sim(sim), m_cockpit(cockpit), m_simulation(simulation), m_planServices(planServices)
    {}
    ScenarioFiles(const ScenarioFiles&) = delete;
    ScenarioFiles& operator=(const ScenarioFiles&) = delete;

    // Only at rest or in steady flight.
    bool CanSave() const;
    // The file of that name in the log folder, to write.
    bool Open(const char* name);
    // The file at that path, to read.
    bool OpenToRead(const char* path);
    void Close();
    void WriteFcuPart();
    void WriteAircraftPart();
    bool WriteFlightPlanPart();
    // A file named from the flight plan written whole: its name, or false
    // with why not.
    bool Save(std::string& savedName, std::string& why);

    SettingsFileClass* GetFile() const { return m_file; }
    const char* GetPath() const { return m_path; }

private:
    SimBlock* const& m_sim;
    kestro::CockpitManager& m_cockpit;
    Simulation& m_simulation;
    const std::unique_ptr<FlightPlanServices>& m_planServices;
    char m_path[256] = {};
    SettingsFileClass* m_file = nullptr;
};
