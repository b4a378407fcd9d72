// The two bearing pointers across the ND's rose: single for receiver 1, double for receiver 2.
#pragma once

#include <cstdint>

#include "cockpit/BaseDisplay.h"
#include "display_computers/nd/NdDataRecord.h"

struct NavPointerSetup {
    POINT points[2] = {};
    // The two radii at which half the head width is turned into an angle, for the wide and the
    // narrow form.
    int32_t longLength = 0;
    int32_t shortLength = 0;
    int32_t headLength = 0;
    int32_t headWidth = 0;
};

struct NavPointerRecord {
    BaseDisplay* canvas = nullptr;
    // Needed only while Update runs, which copies the record; the pointer kept in m_frame may
    // outlive what it points to.
    const NdNavaidRecord* source1 = nullptr;
    const NdNavaidRecord* source2 = nullptr;
    int32_t outerRadius = 0;
    int32_t innerRadius = 0;
    double heading = 0.0;
    // Nonzero takes the full head size; zero shrinks the head to 70 % of its length and 80 % of
    // its width.
    uint8_t wide = 0;
    uint8_t alternativeColour = 0;
    int32_t centreX = 0;
    int32_t centreY = 0;
};

class DisplayNavPointer {
public:
    void Initialise(const NavPointerSetup& s);
    void Update(const NavPointerRecord& r);

private:
    POINT At(int radius, double angle) const;
    void Line(POINT a, POINT b, COLORREF colour) const;
    COLORREF Colour(const NdNavaidRecord& s) const;
    void DrawSingle(const NdNavaidRecord& s);
    void DrawDouble(const NdNavaidRecord& s);
    void DrawPair(double angle, int from, int to, COLORREF cross, COLORREF colour);
    // A source of 4 hides the pointer even when the station is in range.
    static bool IsShown(const NdNavaidRecord& s) { return s.inRange != 0 && s.source != 4; }

    NavPointerSetup m_setup;
    double m_wideAngle = 0.0;
    double m_narrowAngle = 0.0;
    int m_penWidth = 1;
    NavPointerRecord m_frame;
    NdNavaidRecord m_sources[2]{};
    // Derived per frame.
    int m_middle = 0;
    int m_stubEnd = 0;
    int m_headBase = 0;
    int m_headLength = 0;
    int m_headWidth = 0;
    // In degrees, unlike the angle At takes, so the draw methods convert it first.
    double m_halfAngle = 0.0;
    int m_pairEnd = 0;
    int m_headInner = 0;
};
