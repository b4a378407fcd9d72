// The ND heading scale: full rose or 90-degree arc with its labels and the heading index, track diamond, course
// pointer, lubber line and aircraft symbol that ride on it.
#pragma once

#include "cockpit/BaseDisplayItem.h"
#include "displays/pfd/PfdSmallItems.h"

// What a page hands to the rose each frame. Angles outside (-180, 360) are not drawn; a heading not above -400 is
// invalid.
struct CompassRoseRecord {
    int32_t centreX = 0;
    int32_t centreY = 0;
    int32_t radius = 0;
    double heading = -401.0;
    double selectedHeading = -999.0;
    double track = -999.0;
    double ilsCourse = -999.0;
    uint8_t arcMode = 0;
    uint8_t trackLine = 0;
    uint8_t trueRef = 0;
};

class CCompassRose : public BaseDisplayItem {
public:
    CCompassRose();
    ~CCompassRose() override;

    void SetArcMode() { m_arcMode = true; }
    int GetRoseRadius() const { return PercentToLength(38); }

    void Draw(const CompassRoseRecord& r);
    void DrawArcLabels(int x, int y, double heading);
    void DrawLubberLine();
    void DrawAircraftSymbol();
    void DrawInnerCircle(int divisor, bool headingValid);

    static bool IsAngleShown(double v) { return v > -180.0 && v < 360.0; }
    static bool IsHeadingValid(double h) { return h > -400.0; }

protected:
    void OnInitialise() override;

private:
    POINT RingPoint(int radius, double bearingDeg) const;
    void DrawRose(double heading);
    void DrawTicks(int step, int count, int length, double heading, COLORREF colour, int leftX, int rightX);
    void DrawQuadrantMarks();
    void DrawHeadingIndex(double v, double heading);
    void DrawTrackDiamond(double v, double heading);
    void DrawCoursePointer(double v, double heading);
    void DrawOffScaleValue(double v, bool right, bool course);
    void DrawLabel(double angle, const char* text, int fontId);

    CDisplayTru m_tru;
    int m_cx = 0;
    int m_cy = 0;
    int m_radius = 0;
    bool m_arcMode = false;
    int m_markSize = 0;
    POINT m_diamondTip{};
    int m_lubberLength = 0;
    int m_lubberTop = 0;
    int m_mainFont = 213;
    int m_smallFont = 160;
    int m_longTick = 0;
    int m_shortTick = 0;
    int m_widthCopy = 1;
    int m_ringWidth = 1;
    int m_labelOffset = 0;
};
