// One plan with the pilot's entries written as the body of a scenario-file
// section, and rebuilt from one.
#pragma once

#include "flightplan/RouteRecords.h"

class Ini_File_Reader;
class RouteAlternates;
class RouteEditor;
class RouteFrameUpdate;
class RouteLegs;
class RoutePlan;
class SettingsFileClass;

class RouteStateFile {
public:
    RouteStateFile(RoutePlan& plan, RouteEditor& editor, RouteLegs& legs, RouteAlternates& alternates,
                   RouteFrameUpdate& frame)
        : m_plan(plan), m_editor(editor), m_legs(legs), m_alternates(alternates), m_frame(frame)
    {}

    void SaveRouteState(SettingsFileClass* file, const PilotWaypointCounters& counters = {});
    void RestoreRouteState(SettingsFileClass* file, const char* section, PilotWaypointCounters* counters = nullptr);
    void WriteWindEntry(SettingsFileClass* file, const char* prefix, int table, int entry);
    void ReadWindEntry(Ini_File_Reader* reader, const char* section, const char* prefix, int table, int entry);
    int ReadWayPointSection(int index, Ini_File_Reader* reader, const char* section);
    void RestoreAlternateEnd();
    void RestoreAlternateAirport();
    // The FROM/TO's airports as their entry set them up: their indexes,
    // elevations and the plan's records of both, and the start and end
    // records with the transition altitudes taken from them at once.
    void RestoreCityPair();

private:
    RoutePlan& m_plan;
    RouteEditor& m_editor;
    RouteLegs& m_legs;
    RouteAlternates& m_alternates;
    RouteFrameUpdate& m_frame;
};
