// A landing-gear wheel of the WHEEL pages: upper and lower arcs of the
// ellipse in its box, brake temperature, wheel number, tyre pressure and
// release marks; and the unit legends between the wheels of a pair.
#pragma once

#include <cstdint>

#include "cockpit/BaseDisplayItem.h"
#include "foundation/Units.h"

// One wheel as the pages read it from the page data.
struct WheelRecord {
    float temperature; // brake, degrees C
    int32_t temperatureStatus;
    float pressure; // tyre, Pa
    int32_t pressureStatus;
    uint8_t spare16;
    uint8_t hottest;
    uint8_t released;
    uint8_t spare19;
};
static_assert(sizeof(WheelRecord) == 20);

class Wheel : public BaseDisplayItem {
public:
    Wheel();
    // A number of 0 or less shows none.
    void SetNumber(int n);
    const char* GetLabel() const { return m_label; }

    void Draw(const WheelRecord& r);
    void DrawNose(const WheelRecord& r);
    void DrawA320(const WheelRecord& r);
    void DrawArc(COLORREF colour, bool upper);
    void DrawWhiteArc(bool upper) { DrawArc(CanvasColour::White, upper); }

    POINT TemperaturePoint() const { return m_p1; }
    POINT NumberPoint() const { return m_p2; }
    POINT PressurePoint() const { return m_p3; }

protected:
    void OnInitialise() override;

private:
    void DrawTemperature(const WheelRecord& r);
    void DrawTemperatureA320(const WheelRecord& r);
    void DrawLabel();
    void DrawPressure(const WheelRecord& r);
    void DrawRelease(const WheelRecord& r);

    int m_number = 0;
    char m_label[5] = {};
    RECT m_box{};
    float m_pressureFactor = static_cast<float>(kPsiPerPascal);
    POINT m_releaseLeft{}, m_releaseRight{};
    COLORREF m_temperatureColour = CanvasColour::Black;
    float m_roundedTemperature = 0.0f;
    int m_temperatureStatus = 0;
    POINT m_bottomCentre{}, m_topCentre{};
    POINT m_p1{}, m_p2{}, m_p3{};
    POINT m_upperStart{}, m_upperEnd{}, m_lowerStart{}, m_lowerEnd{};
};

class WheelUnits : public BaseDisplayItem {
public:
    WheelUnits();
    void DrawFrame() override { DrawLegends(); }
    void DrawLegends();
    void DrawA320Legends();
    void DrawPressureLegend();

protected:
    void OnInitialise() override;

private:
    RECT m_degree{};
    POINT m_upper{}, m_middle{}, m_lower{};
};
