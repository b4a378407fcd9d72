// The round N1 gauge of one engine on the E/WD: scale arc and red band,
// labels, ticks, needle, amber limit mark, thrust-command circle, transient
// band, "AVAIL" and a boxed readout with tenths; generic and A320 forms.
#pragma once

#include "cockpit/BaseDisplayItem.h"
#include "cockpit/Dial.h"

struct N1GaugeRecord {
    float n1 = 0.0f; // %
    int32_t state = 0;
    double command = 0.0;
    double amberLimit = 0.0;
    double transient = 0.0;
    uint8_t avail = 0;
    uint8_t eprEngine = 0; // the readout goes without its box
};
static_assert(sizeof(N1GaugeRecord) == 40);

class DisplayN1Data : public BaseDisplayItem {
public:
    DisplayN1Data();
    // Call before the item is placed: the layout depends on it.
    void SetA320Style() { m_a320 = true; }
    void Draw(const N1GaugeRecord& r);
    void DrawA320(const N1GaugeRecord& r);

    // Read access for tests.
    double DialAngle(double n1) const;
    int GetDigitX(int i) const { return m_digitX[i & 3]; }
    POINT GetCentre() const { return m_centre; }
    int GetRadius() const { return m_radius; }

protected:
    void OnInitialise() override;

private:
    POINT Polar(int radius, double degrees) const;
    POINT ValuePoint(double value, int radius) const;
    // Non-finite or wild inputs draw as the invalid state.
    static N1GaugeRecord Sanitised(const N1GaugeRecord& r);
    void DrawReadoutValue();
    void DrawAvail();
    void DrawCommandCircle();
    void DrawTransientBand();
    void DrawLabel(POINT at, const char* text);
    void DrawTickAt(double value, int r1, int r2, int width, COLORREF colour);

    N1GaugeRecord m_record{};
    bool m_a320 = false;
    Dial m_dial;
    RECT m_circle{};
    POINT m_centre{};
    int m_radius = 0;
    POINT m_valueAnchor{}, m_availAnchor{};
    POINT m_arcStart{}, m_arcEnd{}, m_redStart{}, m_redEnd{};
    POINT m_labels[3]{};
    RECT m_ticks[3]{};
    int m_digitX[4] = {};
    RECT m_readoutBox{};
    int m_needleInner = 0, m_needleOuter = 0;
};
