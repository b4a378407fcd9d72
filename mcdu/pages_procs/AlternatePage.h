// ALTERNATES: makes the airport entered at INIT A the plan's alternate, with its track, distance and extra fuel.
#pragma once

#include "flightplan/FltPlanAccess.h"
#include "mcdu/pages_procs/ProcBasePage.h"
#include "navdb/NavFcns.h"
#include "simdata/WaypointRecord.h"

struct FmcAlternateData;

class CAlternatePage : public CProcBasePage {
public:
    static constexpr double kExtraFuelPerNm = 35.0; // kg

    CAlternatePage();
    ~CAlternatePage() override;

    // `previousPageId` is the page shown in the update before this one.
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId, McduPageId previousPageId);
    void ReInitialise() override;

    // The pilot's airport on the OTHER ALTN line: looked up and measured from the destination.
    void EnterOtherAlternate(int line, const char* ident);
    void SetTmpSelected(int entry);
    // Rebuilds the plan's alternate section for the selected airport.
    void PerformInsert();
    // The alternate company route the pilot chose (its selection page, or
    // its name typed at INIT A's ALTN ROUTE): read from the route folder and
    // put in between the alternate's origin and its airport, in place of any
    // route there. False, with "%s NOT FOUND", when the folder holds no route
    // of that name from the destination to the alternate.
    bool InsertAlternateRoute();

private:
    FmcAlternateData& Data();
    // The destination the alternate is measured from; false when the plan has none.
    bool ReadDestination();
    // Whether the entry index is in range; logs the caller's bad index if not.
    bool ValidEntry(int entry, const char* caller);
    bool EntryAirport(int entry, const char* caller, double& latitude, double& longitude);
    // The destination and the entry's airport, for the track and distance between them.
    bool FromDestination(int entry, const char* caller, LonLatPosition& destination, LonLatPosition& airport);
    void GetTrack(int entry);
    void GetDistance(int entry);
    void GetExtra(int entry);
    int OtherAlternateLine();

    // Reads the chosen alternate route into m_access; false when the folder has none that fits.
    bool ReadAlternateRoute(const char* name);

    CFltPlanAccess m_access;
    McduPageId m_returnPageId;
    bool m_alternateInserted = false;
    bool m_keyReady = true;
    waypoint m_destination{};
};
