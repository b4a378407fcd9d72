// The frame update of a plan: the aircraft's own point, the origin and
// destination entries, one slot of the legs' cycle, the sequencing, the
// background tasks and the approach stored for a go-around.
#pragma once

#include "flightplan/WayPoint.h"
#include "foundation/Remember.h"

class RouteAlternates;
class RouteBackgroundTasks;
class RouteEditor;
class RouteEquiTimePoint;
class RouteLegs;
class RouteOffsets;
class RoutePlan;
class RouteSequencer;

// The stored ILS intercept and destination runway, put back after a go-around.
class CStoredApproach {
public:
    CStoredApproach();
    void Reset();
    void Store(const CWayPoint* wpt, int type);
    void Restore(CWayPoint* wpt, int type);
    bool IsStored() const { return m_stored; }
    bool IsRestored() const { return m_restored; }
    void SetIds(int a, int b, int c);

private:
    CWayPoint m_a;
    CWayPoint m_b;
    bool m_stored = false;
    bool m_restored = false;
    int m_count = 0;
    int m_ids[3] = {-1, -1, -1};
};

class RouteFrameUpdate {
public:
    RouteFrameUpdate(RoutePlan& plan, RouteEditor& editor, RouteLegs& legs, RouteAlternates& alternates,
                     RouteEquiTimePoint& etp, RouteSequencer& sequencer, RouteBackgroundTasks& background,
                     RouteOffsets& offsets);

    void Reset();
    // True in a housekeeping frame of the legs' cycle.
    bool PerFrameUpdate();
    void ResetAirportWatchers();
    // The start and end records and the transition altitudes of the origin
    // and destination airports whose indexes changed since the last call.
    void TakeAirportEntries();
    void RefreshTrackValues();

private:
    void UpdateStoredApproach();

    RoutePlan& m_plan;
    RouteEditor& m_editor;
    RouteLegs& m_legs;
    RouteAlternates& m_alternates;
    RouteEquiTimePoint& m_etp;
    RouteSequencer& m_sequencer;
    RouteBackgroundTasks& m_background;
    RouteOffsets& m_offsets;
    Zelk_Remember m_originWatcher;
    Zelk_Remember m_destinationWatcher;
    CStoredApproach m_storedApproach;
};
