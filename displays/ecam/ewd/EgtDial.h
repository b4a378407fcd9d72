// The round EGT gauge of one engine on the E/WD: scale arc, red band, limit
// marks, needle, the highest-value mark after a red exceedance and a boxed
// readout; a generic and an A320 parameter set.
#pragma once

#include "cockpit/BaseDisplayItem.h"
#include "cockpit/Dial.h"

struct EgtDialRecord {
    float amberLimit = 0.0f;
    float redLimit = 0.0f;
    float value = 0.0f;
    int32_t state = 0;
};

class EgtDial : public BaseDisplayItem {
public:
    EgtDial();
    // The A320 parameter set and drawing style; call before the item is placed.
    void SetA320Style();
    void Draw(const EgtDialRecord& r);

    // The dial angle (degrees clockwise from 12 o'clock) of a value.
    double DialAngle(double value) const;
    const Dial& GetDial() const { return m_dial; }
    bool IsExceeded() const { return m_exceeded; }
    double GetHighestRed() const { return m_highestRed; }
    int GetRadius() const { return m_radius; }

protected:
    void OnInitialise() override;

private:
    struct Set {
        double fullScale, minimum, spare, startAngle;
        double arcStart, arcEnd, redStart, redEnd;
        double ticks[3];
        bool ticksShown, digitsShown;
        char digits[2];
        double digitAngles[2];
    };
    void Load(const Set& s);
    POINT Polar(int radius, double degrees) const;
    void DrawTick(double value, int r1, int r2, int width, COLORREF colour);
    void DrawArcs(COLORREF arcColour, bool redBandArc);

    Set m_set{};
    double m_k = 1.0;
    bool m_a320 = false;
    Dial m_dial;
    RECT m_circle{};
    POINT m_centre{};
    int m_radius = 0;
    POINT m_arcStart{}, m_arcEnd{}, m_redStart{}, m_redEnd{};
    RECT m_tickLines[3]{};
    POINT m_digitPoints[2]{};
    POINT m_readout{};
    RECT m_readoutBox{};
    int m_needleInner = 0, m_needleOuter = 0, m_markInner = 0, m_markOuter = 0;
    bool m_exceeded = false;
    double m_highestRed = 0.0;
};
