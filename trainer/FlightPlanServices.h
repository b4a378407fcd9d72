// What the repositions and the scenario files ask of the flight management
// computer: the top of climb and descent, the cruise waypoints, the jumps
// that re-sequence the flight plan after a reposition, and the flight-plan
// sections of a scenario file. A computer that cannot answer a question
// says so (false, none), and the trainer carries on without it.
#pragma once

#include "foundation/FlightPhase.h"

class CDualFmc;
class SettingsFileClass;

// A point of the flight plan to reposition to.
struct RepositionTarget {
    double latitude = 0.0;  // degrees
    double longitude = 0.0; // degrees
    double heading = 0.0;   // degrees
    double altitude = 0.0;  // metres
    double speed = 0.0;     // true airspeed, m/s
    char name[10] = {};
};

// A cruise waypoint of the active flight plan.
struct CruiseWaypoint {
    RepositionTarget target;
    double targetSpeed = 0.0; // the stored target: a true airspeed in m/s, or a Mach number
    bool machTarget = false;
    double indicatedSpeed = 0.0; // m/s
};

class FlightPlanServices {
public:
    virtual ~FlightPlanServices() = default;
    virtual bool HasTopOfClimb() { return false; }
    virtual bool HasTopOfDescent() { return false; }
    virtual bool GetTodRepositionData(RepositionTarget& target)
    {
        (void)target;
        return false;
    }
    // Cruise waypoints in flight-plan order, at most `max`; returns how many.
    virtual int GetCruiseWaypoints(CruiseWaypoint* out, int max)
    {
        (void)out;
        (void)max;
        return 0;
    }
    virtual bool JumpTo(const char* name)
    {
        (void)name;
        return false;
    }
    virtual bool JumpToTod() { return false; }
    // The plan from an approach reset's point to the approach fix of the
    // localiser its heading meets.
    virtual bool JumpToApproach(const RepositionTarget& target)
    {
        (void)target;
        return false;
    }
    virtual void SetRepositionFlag(int flag) { (void)flag; }
    virtual void SetFmgsPhase(FmgsPof phase) { (void)phase; }
    virtual double GetFuelOnBoard() { return 0.0; }
    virtual double GetZeroFuelWeight() { return 0.0; }
    // The proposed scenario file name (without folder); false without one.
    virtual bool MakeScenarioFileName(char* buffer, int size);
    // The "[FMGS_ACT]" and "[FMGS_SEC]" sections; false when the computer
    // cannot save or restore its flight plans.
    virtual bool SaveFmgsSections(SettingsFileClass* file)
    {
        (void)file;
        return false;
    }
    virtual bool LoadFmgsSections(SettingsFileClass* file)
    {
        (void)file;
        return false;
    }
};

// The services the dual flight management computer offers today.
class DualFmcServices : public FlightPlanServices {
public:
    explicit DualFmcServices(CDualFmc* fmc) : m_fmc(fmc) {}
    // A T/C or T/D that lies ahead of the first leg, as the F-PLN shows it.
    bool HasTopOfClimb() override;
    bool HasTopOfDescent() override;
    // Halfway along the leg into the T/D, level at the cruise altitude.
    bool GetTodRepositionData(RepositionTarget& target) override;
    // The plan's own cruise waypoints (no T/C, T/D or other computed point).
    int GetCruiseWaypoints(CruiseWaypoint* out, int max) override;
    bool JumpTo(const char* name) override;
    bool JumpToTod() override;
    bool JumpToApproach(const RepositionTarget& target) override;
    void SetRepositionFlag(int flag) override;
    void SetFmgsPhase(FmgsPof phase) override;
    double GetFuelOnBoard() override;
    double GetZeroFuelWeight() override;
    bool MakeScenarioFileName(char* buffer, int size) override;
    bool SaveFmgsSections(SettingsFileClass* file) override;
    bool LoadFmgsSections(SettingsFileClass* file) override;

private:
    CDualFmc* m_fmc;
};

// Keeps letters, digits, '-' and '_' of a proposed file name part; any other
// character becomes '_' (no folders, no dots, no blanks in file names made
// from MCDU entries).
void MakeSafeFileNamePart(char* text);
