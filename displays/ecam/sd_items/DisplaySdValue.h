// A number of the system pages coloured by its display status, with an
// optional cyan unit.
#pragma once

#include <cstdint>

#include "cockpit/BaseDisplayItem.h"

struct SdValueStyle {
    uint8_t unused = 0;
    uint8_t tenths = 0;
    uint8_t large = 0;
    uint8_t centred = 0;
};

// A value read from the shared block that can be printed as an integer: not
// NaN, not infinite and inside the int range (with room for the tenths).
bool IsShowableValue(double value);

class DisplaySdValue : public BaseDisplayItem {
public:
    static constexpr int kUnitSize = 10;
    // The status under which the canvas draws no number.
    static constexpr int kInvalidStatus = 1;

    DisplaySdValue();

    void Init(const SdValueStyle& style);
    void SetUnit(const char* unit, const SdValueStyle& style);
    void SetUnitPosition(int x, int y) { m_unitPoint = POINT{x, y}; }
    void SetFramed(bool framed) { m_framed = framed; }

    void Update(float value, int status);
    void DrawScaled(float factor, int status, double value);
    void DrawWithBackground(float value, int status, COLORREF background);
    void DrawGreen(float value);
    void DrawNoUnit(float value, int status);
    void DrawSized(float value, int status, bool small);

    POINT GetValuePoint() const { return m_valuePoint; }
    POINT GetUnitPoint() const { return m_unitPoint; }
    uint16_t GetStyle() const { return m_style; }

protected:
    void OnInitialise() override;

private:
    void DrawNumber(POINT at, float value, int status, COLORREF background, uint16_t style, COLORREF line);
    void DrawUnit(int drop, COLORREF background);

    POINT m_valuePoint{};
    POINT m_unitPoint{};
    char m_unit[kUnitSize] = "";
    bool m_unitShown = false;
    uint16_t m_style = DRF_FONT213;
    bool m_framed = false;
    POINT m_smallOffset{};
};
