// Draws flight-plan waypoints as MCDU lines: ident, time, speed and altitude, and the leg below each.
#pragma once

#include "mcdu/McduBasePage.h"

class CWayPoint;

class CShowFlightPlan : public CMcduBasePage {
public:
    CShowFlightPlan();
    ~CShowFlightPlan() override;

    bool Initialise(int side, FmcSharedData* shared, CRouteManager* route, SimBlock* sim, bool sec);
    void ShowLines(const int slots[6], bool efobMode);
    // Rows first..last only, row 5 the sixth slot's.
    void ShowLineRange(const int slots[6], bool efobMode, int firstRow, int lastRow);
    void SetHeaderFlag(bool on) { m_headerFlag = on; }

private:
    void ShowRows(const int slots[6], bool efobMode, int firstRow, int lastRow);
    void ShowRow(int row, int slot, bool firstRow);
    void ShowFromLine(int row, const waypoint& w);
    bool HasLegRow(int row) const;
    void ShowStandardLine(int row, const waypoint& w, bool firstLine);
    void ShowTimeColumn(int row, const waypoint& w, uint8_t colour);
    void ShowSpeedColumn(int row, const waypoint& w, uint8_t colour);
    void ShowLeg(int row, const waypoint& w, uint8_t colour);
    void ShowDistance(int row, const waypoint& w, uint8_t colour);
    const char* SpeedText(const waypoint& w);
    void ShowHoldPrompt(int row, const CWayPoint* hold);
    void ShowWind(int row, const waypoint& w, CWayPoint* wpt, uint8_t colour);
    void ShowMissedApproachLine(int row, const waypoint& w);
    static bool IsHold(const waypoint& w);
    uint8_t LineColour(const waypoint& w) const;

    int m_slots[6]{};
    bool m_efobMode = false;
    bool m_headerFlag = true;
    double m_previousSpeed = 0.0;
    double m_previousAltitude = 0.0;
    // The plan's first discontinuity after the FROM, -1 without one: beyond
    // it the predictions end, and no time or fuel is shown.
    int m_gapSlot = -1;
};
