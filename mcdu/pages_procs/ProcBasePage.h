// What the DEPARTURES and ARRIVAL pages share: the runway table, the list lines and the runway waypoint.
#pragma once

#include "mcdu/pages_latrev/LatRevBasePage.h"
#include "navdb/RunwayManager.h"

struct waypoint;

// A runway of an airport with its database index.
struct ProcRunwayEntry {
    int DataBaseIndex;
    RunwayRecord Runway;
};

class CProcBasePage : public CLatRevBasePage {
public:
    CProcBasePage(const char* cppIdent, const char* hIdent);
    ~CProcBasePage() override;

    // The procedure list kinds of the shared picks.
    static constexpr int kDepartureList = 0;
    static constexpr int kArrivalList = 1;
    // Marks of a list kind: runway or approach, the fourth kind (the via), SID or STAR, transition.
    static constexpr int kRunwayMark = 1;
    static constexpr int kFourthMark = 2;
    static constexpr int kProcedureMark = 3;
    static constexpr int kTransitionMark = 4;

protected:
    // No line key takes an entry until the page's own steps enable one.
    void SetUpPage() override
    {
        ClearEntryTypes();
        m_isSetUp = true;
    }
    // Up to `max` runways of an airport into the table; returns the count.
    int ReadRunways(const char* airport, ProcRunwayEntry* table, int max);
    // The list index shown on visible line i of the side's scroll record.
    int ScrollLine(int i) const { return GetListView()[3 + i]; }
    // A runway waypoint of `airport` at the threshold, with the runway's far end.
    static waypoint RunwayWaypoint(const ProcRunwayEntry& entry, int airportIndex, const char* airport);
    bool KeyEnabled(McduKey key) const { return IsEntryFlagSet(key); }
    void EnableKey(McduKey key, bool on) { SetEntryFlag(key, on); }
    // The name of a mark in the list kind's names block.
    char* NameSlot(int kind, int mark);
    ProcedureMark& Mark(int kind, int mark) { return *GetProcedureMark(kind, mark); }

    // The plan's airports: INIT A's idents, else the first four characters of the plan's end points.
    const char* OriginIdent();
    const char* DestinationAirport();
    bool HasOrigin() { return OriginIdent()[0] != '\0'; }

    CRunwayManager m_runways;
    char m_origin[5]{};
    char m_destination[5]{};
};
