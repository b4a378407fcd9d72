// The HOLD page: a database, computed or present-position hold at the revised waypoint, and its course, turn and time.
#pragma once

#include "environment/Terrain.h"
#include "mcdu/pages_latrev/LatRevBasePage.h"
#include "simdata/WaypointRecord.h"

class CWayPoint;

class CHoldPage : public CLatRevBasePage {
public:
    // Magnetic variation in degrees, east positive, at a position.
    using VariationSource = double (*)(double latitude, double longitude);

    CHoldPage();
    ~CHoldPage() override;
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);
    // Where the page takes the variation of an entered course from (the terrain's grid unless set).
    void SetVariationSource(VariationSource source) { m_variationSource = source; }
    // A magnetic course made true (0..359) with the variation rounded to whole degrees, half away from zero.
    static int TrueCourse(int magneticCourse, double variation);

private:
    bool SetUpHold();
    bool CreatePresentPositionHold();
    void BindHoldWayPoint();
    void ShowTitle();
    void ShowHold();
    void ModifyInboundCourse();
    void ModifyDirection();
    void ModifyTime();
    double VariationAt(double latitude, double longitude);

    bool m_temporaryHold = false;
    bool m_holdAvailable = false;
    waypoint m_revised{};
    CWayPoint* m_hold = nullptr;
    CTerrain m_terrain;
    VariationSource m_variationSource = nullptr;
};
