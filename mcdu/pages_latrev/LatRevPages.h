// The LAT REV pages: at the origin, at a flight-plan waypoint, at the destination and from the present position.
#pragma once

#include "mcdu/pages_fplan/ChooseNavAidPage.h"
#include "mcdu/pages_latrev/LatRevBasePage.h"
#include "simdata/WaypointRecord.h"

// LAT REV at the origin (runway or departure phase): DEPARTURES, FIX INFO.
class CLatRevPage : public CLatRevBasePage {
public:
    CLatRevPage();
    ~CLatRevPage() override;
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);

private:
    waypoint m_revised{};
};

// LAT REV at a plain, SID, STAR or computed waypoint: HOLD, AIRWAYS, NEXT WPT, crossing points.
class CStandardLatRevPage : public CLatRevBasePage {
public:
    CStandardLatRevPage();
    ~CStandardLatRevPage() override;
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);

private:
    McduPageId NextWaypointEntry(int slot, McduPageId currentPageId);
    int InsertNextWaypoint(int slot, int databaseIndex);

    waypoint m_revised{};
    CChooseNavAidPage m_choosePage;
    bool m_chooseReady = false;
    bool m_choosing = false;
    int m_insertSlot = 0;
    int m_candidates[CChooseNavAidPage::kCandidates]{};
};

// LAT REV at the destination: ARRIVAL, ALTN.
class CDestinationLatRevPage : public CLatRevBasePage {
public:
    CDestinationLatRevPage();
    ~CDestinationLatRevPage() override;
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);

private:
    waypoint m_destination{};
};

// LAT REV FROM PPOS: the lateral offset, HOLD at the present position, FIX INFO.
class CFromLatRevPage : public CLatRevBasePage {
public:
    CFromLatRevPage();
    ~CFromLatRevPage() override;
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);
    // Drops any offset, pending or active, and flies the plan again.
    void CancelOffset();

private:
    void EnterOffset(const char* text);
    static bool IsZeroOffset(const char* text);
    bool IsOffsetAccepted(double metres);
    McduPageId Erase(McduPageId currentPageId);
    McduPageId Insert(McduPageId currentPageId);
    void ShowOffsetField();

    waypoint m_revised{};
};
