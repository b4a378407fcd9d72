// The route the navigation displays draw, gathered from the flight management's trickle and shared by every map item.
#pragma once

#include <cstdint>

#include "simdata/NdFmsData.h"

// One object, owned by whoever owns the screens, handed to every map item.
// The flight management sends one waypoint record per frame with the count
// of waypoints and raises a change counter when a new route starts to pass.
// Records are gathered by slot; after a change the list shown keeps the old
// route until every slot of the new one has been filed since the change, so
// the list never mixes two routes.
class NdRouteState {
public:
    static constexpr int kMaxEntries = 250;

    NdRouteState();
    void Clear();

    // Files the frame's record and takes a completed route over. Reading the
    // same frame more than once changes nothing.
    void ReadFrame(const NdFmsData& area);

    int GetCount() const { return m_count; }
    bool GetEntry(int index, NdWaypointRecord* out) const;
    const NdWaypointRecord* Entry(int index) const;
    // First of the listed entries with the id (or the waypoint type).
    bool FindWaypointById(int id, NdWaypointRecord* out) const;
    bool FindWaypointByType(int type, NdWaypointRecord* out) const;
    bool IsGathering() const { return m_gathering; }
    // Moves whenever the listed route changes.
    uint32_t GetVersion() const { return m_version; }
    // Counts the routes taken over: moves each time the list shown changes.
    int GetListSerial() const { return m_listSerial; }

    // Kept by the map items of every page between frames.
    struct RouteMemory {
        NdWaypointRecord lastTo;
        NdWaypointRecord previousTo;
        // Where the active leg starts: the FROM waypoint, or the aircraft's
        // place at a direct-to until the list holds the plan it made.
        float fromLatitude = 0.0F;
        float fromLongitude = 0.0F;
        bool directToFrom = false;
        int directToListSerial = 0; // the list shown when the direct-to was seen
        bool holdEntryActive = false;
        int holdEntryForm = 0; // 6 or 7
    };
    RouteMemory& Memory() { return m_memory; }
    const RouteMemory& Memory() const { return m_memory; }

private:
    static void ClearRecord(NdWaypointRecord* r);

    NdWaypointRecord m_list[kMaxEntries];
    NdWaypointRecord m_buffer[kMaxEntries];
    bool m_filed[kMaxEntries];
    int m_count = 0;
    uint32_t m_version = 0;
    int m_listSerial = 0;
    int32_t m_lastCounter = 0;
    bool m_gathering = false;
    RouteMemory m_memory;
};
