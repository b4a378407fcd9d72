// Round instruments of the system pages: the engine dial with arc, ticks,
// labels, needle and digits; the legend between two dials; and the pressure
// dial with its ticks and needle head. Arcs and ticks use polar angles (0
// straight down, counter-clockwise on the screen); needles placed through a
// Dial use dial angles (0 straight up, clockwise).
#pragma once

#include <cstdint>

#include "cockpit/BaseDisplayItem.h"
#include "cockpit/Dial.h"

// The point of a polar angle in degrees on a radius about a centre.
POINT PolarDegreesPoint(int centreX, int centreY, int radius, double degrees);

struct BasicDialDefinition {
    DialRecord dial; // centre and radius are filled at placement
    double arcStart = 0.0;
    double arcEnd = 0.0;
    double bandStart = 0.0;
    double bandEnd = 0.0;
    double tick1 = 0.0;
    double tick2 = 0.0;
    double tick3 = 0.0;
    double scaleFactor = 1.0; // set by SetScale
    double label1Angle = 0.0;
    double label2Angle = 0.0;
    float upperLimit = 0.0f;
    float lowerLimit = 0.0f;
    char label1[4] = {};
    char label2[4] = {};
    uint8_t showTicks = 0;
    uint8_t showLabels = 0;
    uint8_t showRedArc = 0;
    uint8_t valueHigh = 0;
    uint8_t needleLine = 0;
    uint8_t showMark = 0;
    uint8_t showInvalid = 0;
};

// A value with its display status, as the dial draws it.
struct BasicDialValue {
    int32_t x = 0;
    int32_t y = 0;
    float value = 0.0f;
    int32_t status = 0;
};

class BasicDial : public BaseDisplayItem {
public:
    BasicDial();

    // Before the placement.
    void SetScale(const BasicDialDefinition& d);
    void SetMarkValue(double value) { m_markValue = value; }

    void Draw(const BasicDialValue& v);
    void DrawInColour(const BasicDialValue& v, COLORREF colour);

    const Dial& GetDial() const { return m_dial; }
    const RECT& GetValueBox() const { return m_valueBox; }

protected:
    void OnInitialise() override;

private:
    void DrawArc();
    void DrawArcInColour(int status);
    void DrawRest(const BasicDialValue& v);
    void DrawValue(const BasicDialValue& v);
    void DrawNeedle(const BasicDialValue& v);
    void DrawTicks();
    void DrawMark();
    void DrawLabels();

    BasicDialValue m_value;
    BasicDialDefinition m_def;
    Dial m_dial;
    int m_centreX = 0;
    int m_centreY = 0;
    int m_radius = 0;
    POINT m_arcPoints[2]{};
    POINT m_redArcPoints[2]{};
    POINT m_tickOuter[3]{};
    POINT m_tickInner[3]{};
    POINT m_valueHigh{};
    POINT m_valueLow{};
    RECT m_valueBox{};
    int m_needleInner = 0;
    int m_needleOuter = 0;
    int m_markInner = 0;
    int m_markOuter = 0;
    double m_markValue = 0.0;
    POINT m_labelPoints[2]{};
    COLORREF m_colour = 0;
};

class CenterDash : public BaseDisplayItem {
public:
    CenterDash();

    void SetTexts(const char* title, const char* unit);
    void SetColours(COLORREF title, COLORREF unit);
    void SetSingleText(const char* text);
    void UseSingleText() { m_singleText = true; }
    void HideDashes() { m_showDashes = false; }
    void ShowDashes() { m_showDashes = true; }
    // After the placement: dashes on, their ends slanted towards the dials.
    void SlantDashes();

    void DrawFrame() override;

    const RECT& GetLeftDash() const { return m_leftDash; }
    const RECT& GetRightDash() const { return m_rightDash; }

protected:
    void OnInitialise() override;

private:
    char m_title[10] = "NOT SET";
    char m_unit[10] = "UNKNOWN";
    COLORREF m_titleColour;
    COLORREF m_unitColour;
    bool m_singleText = false;
    bool m_showDashes = true; // the dashes are what the item is for
    POINT m_titlePoint{};
    POINT m_unitPoint{};
    POINT m_singlePoint{};
    RECT m_leftDash{};
    RECT m_rightDash{};
};

struct DisplayDialValue {
    double value = 0.0;
    COLORREF arcColour = 0;
    COLORREF needleColour = 0;
};

class DisplayDial : public BaseDisplayItem {
public:
    static constexpr int kMaxTicks = 10;

    DisplayDial();

    // After the placement: the angles of the dial type and the value range.
    void Setup(int type, double min, double max);
    void AddTick(double value, bool inward, double lengthPercent, COLORREF colour);
    void AddTickLinked(double value, bool inward, double lengthPercent, COLORREF colour, int link);
    void SetNeedleHead(double percent);
    void UseThickArc() { m_arcWidth = m_heavyWidthClass; }
    void UseThickTicks() { m_tickWidth = m_heavyWidthClass; }

    void Draw(const DisplayDialValue& v);
    void DrawToValue(const DisplayDialValue& v);
    void DrawArcWhite();
    using BaseDisplayItem::GetCentre;
    void GetCentre(POINT* out) const { *out = POINT{m_cx, m_cy}; }

    // Polar angle in degrees of a value (the range is not offset by min).
    double NeedleAngle(double value) const;
    int GetTickCount() const { return m_tickCount; }
    void GetTickPoints(int index, POINT* outer, POINT* inner) const;
    const POINT& GetFirstEnd() const { return m_firstEnd; }
    const POINT& GetSecondEnd() const { return m_secondEnd; }

protected:
    void OnInitialise() override;

private:
    struct Tick {
        int outerX = -1;
        int outerY = -1;
        int innerX = -1;
        int innerY = -1;
        COLORREF colour = 0;
        int link = -1;
    };
    void DrawNeedle(double value, COLORREF colour);
    void DrawTick(int index);

    int m_cx = 0;
    int m_cy = 0;
    int m_radius = 0;
    double m_sweep = 0.0;
    double m_range = 0.0;
    POINT m_tip{};
    double m_maxAngle = 0.0;
    double m_startAngle = 0.0;
    bool m_needleHead = false;
    int m_headRadius = 0;
    double m_needleAngle = 0.0;
    POINT m_firstEnd{};
    double m_min = 0.0;
    POINT m_secondEnd{};
    double m_max = 0.0;
    Tick m_ticks[kMaxTicks];
    int m_tickCount = 0;
    int m_tickWidth = 1;
    int m_arcWidth = 1;
};
