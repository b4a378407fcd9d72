// VERT REV: speed limit, speed and altitude constraints of one waypoint, or the constant-Mach segment in cruise.
#pragma once

#include "mcdu/pages_procs/ProcBasePage.h"
#include "simdata/WaypointRecord.h"

// Keeps what must outlast one update: which waypoint is revised, a speed limit awaiting its climb
// or descent assignment, and whether the last key was released. Update drives the private handlers
// and the drawing.
class CVerticalRevisionPage : public CProcBasePage {
public:
    static constexpr double kMinMach = 0.6;
    static constexpr double kMaxMach = 0.86;

    CVerticalRevisionPage();
    ~CVerticalRevisionPage() override;

    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);
    void ShowPageData() override;
    void ShowReturnPrompt() override;

private:
    void HandleKeys(McduKey key, const char* scratchpad);
    void EnterSpeedLimit();
    void EnterSpeedConstraint();
    void EnterAltitudeConstraint();
    bool ClearConstantMach();
    void EnterMach(const char* text);
    bool EnterNewConstantMach(const char* text);
    bool ChangeConstantMach(const char* text);
    bool TakeCruiseWaypoint(const char* name, char* into, bool& valid);
    bool CheckMach(double mach);
    void EnterEndWayPoint(const char* text);
    McduPageId PageForKey(McduKey key) const;
    void ShowSpeedLimit(bool climb);
    void ShowConstraints();
    void ShowConstantMach();
    void ShowExtraFuel();
    bool IsCruise() const { return m_waypoint.Pof == POF_CRUISE; }

    // -1 when no waypoint was found on opening.
    int m_revisedWayPointId = -1;
    // A copy, reread before and after the keys are handled; changes have to go through the route
    // manager to last.
    waypoint m_waypoint{};
    bool m_speedLimitPending = false;
    double m_pendingSpeed = 0.0;    // m/s
    double m_pendingAltitude = 0.0; // m
    // Once true, stays so until the page is opened again.
    bool m_promptsShown = false;
    bool m_keyReady = true;
    char m_scratchpad[23]{};
};
