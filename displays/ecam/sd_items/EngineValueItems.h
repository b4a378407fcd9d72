// Engine value items shared by the system pages and the engine displays: the
// EPR dial with its readout, fuel-flow and fuel-used numbers, and the N2 and
// labelled percent numbers on a grey ground while the engine is slow.
#pragma once

#include <cstdint>

#include "cockpit/BaseDisplayItem.h"
#include "cockpit/Dial.h"

struct EprDialRecord {
    float epr = 0.0f;
    int32_t status = 0;     // 0 valid, 1 not available, other failed
    double target = 0.0;    // 0 or less, or above 9.0: no target circle
    double maximum = -1.0;  // amber mark between 1.2 and 2.0
    double transient = 0.0; // shown from 0.1 in size
    uint8_t available = 0;  // "AVAIL"
    uint8_t reverserUnlocked = 0;
    uint8_t reverserDeployed = 0;
};

class DisplayEpr : public BaseDisplayItem {
public:
    DisplayEpr();

    void Draw(const EprDialRecord& r);
    void DrawA320(const EprDialRecord& r);

    // The dial value of an EPR: 0.8..1.9 folded so that the low range is compressed.
    static double MapEpr(double epr);
    const Dial& GetDial() const { return m_dial; }
    const POINT& GetReadoutPoint() const { return m_readout; }
    const POINT& GetLegendPoint() const { return m_legend; }
    int GetRadius() const { return m_radius; }

protected:
    void OnInitialise() override;

private:
    COLORREF StatusColour() const { return m_record.status == 0 ? CanvasColour::White : CanvasColour::Amber; }
    void DrawScaleArc();
    void DrawTicks();
    void DrawNeedle();
    void DrawTarget(COLORREF colour);
    void DrawMaximumMark();
    void DrawReadout(bool a320);
    void DrawLegend(const char* text, COLORREF colour, bool boxed, COLORREF boxColour);
    void DrawTransientBand();
    void DrawTransientArrow();
    void DrawLabel(const POINT& at, const char* text, COLORREF colour);

    Dial m_dial;
    int m_cx = 0;
    int m_cy = 0;
    int m_radius = 0;
    POINT m_readout{};
    RECT m_readoutBox{};
    POINT m_legend{};
    POINT m_arcEnds[2]{};
    RECT m_ticks[6]{};
    POINT m_labels[6]{};
    RECT m_band{};
    int m_markInner = 0;
    int m_markOuter = 0;
    EprDialRecord m_record;
};

class DisplayEprFf : public BaseDisplayItem {
public:
    DisplayEprFf();
    void Draw(float fuelFlow, int status);

protected:
    void OnInitialise() override;

private:
    POINT m_ffPoint{};
    POINT m_unitPoint{};
    POINT m_valuePoint{};
};

class DisplayFf : public BaseDisplayItem {
public:
    DisplayFf();
    void Draw(float fuelFlow, int status);

protected:
    void OnInitialise() override;

private:
    POINT m_valuePoint{};
};

class DisplayFuelUsed : public BaseDisplayItem {
public:
    DisplayFuelUsed();
    void DrawValue(float fuelUsed, int status);
    void DrawText(float fuelUsed, int status, bool small);

protected:
    void OnInitialise() override;

private:
    POINT m_valuePoint{};
    char m_text[20] = {};
};

class DisplayN2 : public BaseDisplayItem {
public:
    DisplayN2();
    void DrawValue(float n2, int status);
    void DrawValueA320(float n2, int status);

protected:
    void OnInitialise() override;

private:
    void DrawNumber(float n2, int status, float greyLimit);

    POINT m_valuePoint{};
    RECT m_greyBox{};
};

class DisplayN3 : public BaseDisplayItem {
public:
    DisplayN3();
    void Draw(float value, int status, const char* label);
    void DrawN3(float value, int status) { Draw(value, status, "N3"); }

protected:
    void OnInitialise() override;

private:
    POINT m_labelPoint{};
    POINT m_percentPoint{};
    POINT m_valuePoint{};
    RECT m_greyBox{};
};
