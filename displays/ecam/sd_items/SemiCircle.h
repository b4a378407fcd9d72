// Half-round gauge of the system pages (arc over the top, needle, up to three
// ticks, red arc, hub and readout) and two of them side by side with a legend.
#pragma once

#include <cstdint>

#include "cockpit/BaseDisplayItem.h"
#include "cockpit/Dial.h"

struct SemiCircleTick {
    double angle = 0.0; // polar degrees
    int32_t shown = 0;
    COLORREF colour = 0;
};

struct SemiCircleRecord {
    double fullScale = 100.0;
    double lowest = 0.0;
    double third = 0.0;
    double startAngle = 270.0; // dial degrees of the lowest value
    SemiCircleTick ticks[3];
    double redStart = 0.0; // polar degrees
    double redEnd = 0.0;
    uint8_t boxed = 0;
    uint8_t centred = 0;
    uint8_t oneDecimal = 0;
    uint8_t tickNeedle = 0;
};

class SemiCircle : public BaseDisplayItem {
public:
    SemiCircle();

    // Before the placement.
    void Setup(const SemiCircleRecord& r);
    void HideValue() { m_hideValue = true; }

    void DrawWithFill(float value, int status, double lower, double upper, COLORREF fill);
    void Draw(float value, int status, double lower, double upper);
    void DrawNeedleColour(float value, int status, double lower, double upper, COLORREF needle);
    void DrawUnclamped(float value, int status);

    const Dial& GetDial() const { return m_dial; }

protected:
    void OnInitialise() override;

private:
    void ComputePoints();
    void DrawAll(float value, int status, COLORREF fill, bool whiteArc, bool ownNeedleColour, COLORREF needle);

    bool m_hideValue = false;
    float m_value = 0.0f;
    int32_t m_status = 0;
    SemiCircleRecord m_record;
    Dial m_dial;
    int m_cx = 0;
    int m_cy = 0;
    int m_radius = 0;
    POINT m_arcEnds[2]{};
    POINT m_redArc[2]{};
    POINT m_tickOuter[3]{};
    POINT m_tickInner[3]{};
    RECT m_hub{};
    bool m_showRedArc = false;
    uint16_t m_style = DRF_FONT213;
    POINT m_readout{};
};

struct TwinDialRecord {
    double leftCentreX = 0.0; // percent of the twin dial's square
    double rightCentreX = 0.0;
    uint8_t spare[4] = {};
    char title[10] = {};
    char unit[10] = {};
    SemiCircleRecord gauge;
};

struct TwinDialValues {
    float leftValue = 0.0f;
    int32_t leftStatus = 0;
    float rightValue = 0.0f;
    int32_t rightStatus = 0;
};

class TwinDial : public BaseDisplayItem {
public:
    TwinDial();

    // After the twin dial itself is placed.
    void Initialise(const TwinDialRecord& r);
    void Draw(const TwinDialValues& v);

    SemiCircle& Left() { return m_left; }
    SemiCircle& Right() { return m_right; }

protected:
    void OnInitialise() override;

private:
    char m_title[10] = {};
    char m_unit[10] = {};
    SemiCircle m_left;
    SemiCircle m_right;
    POINT m_titlePoint{};
    POINT m_unitPoint{};
};
