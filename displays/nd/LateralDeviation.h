// The course pointer with its lateral deviation dots and bar in the centre of the ROSE ILS and ROSE VOR pages.
#pragma once

#include "cockpit/BaseDisplayItem.h"

struct LateralDeviationRecord {
    double deviation = 0.0; // dots (ILS, limited to 1.6) or degrees (VOR, limited to 10)
    double course = 0.0;
    double heading = 0.0;
    uint8_t vorMode = 0;
    uint8_t showBar = 0;
    uint8_t to = 0;
    int32_t radius = 0;
};

class CLateralDeviation : public BaseDisplayItem {
public:
    CLateralDeviation();
    ~CLateralDeviation() override;

    void Draw(const LateralDeviationRecord& r);
    // Pixels across the course for a deviation, limited to the outer dot.
    int DeviationToPixels(double deviation) const;
    int GetOuterDotRadius() const { return m_outerDot; }
    int GetCentreX() const { return m_cx; }
    int GetCentreY() const { return m_cy; }

protected:
    void OnInitialise() override;

private:
    void DrawCoursePointer(int length, double course, double heading, COLORREF colour);
    void DrawDeviationBar(double deviation, double course, double heading);
    void DrawCourseCrossBar(double course, double heading);
    COLORREF Colour() const;
    POINT DotPoint(int radius, double heading, double course) const;

    double m_barHalf = 0.0;
    int m_cx = 0;
    int m_cy = 0;
    int m_lineWidth = 1;
    int m_crossHalf = 0;
    POINT m_frontOuter{}, m_backOuter{};
    double m_axis = 0.0;
    POINT m_frontInner{}, m_backInner{};
    bool m_vorMode = false;
    bool m_to = false;
    int m_tipX = 0;
    int m_halfRadius = 0;
    int m_outerDot = 0;
    int m_innerDot = 0;
};
