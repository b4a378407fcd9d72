// The FUEL page (code 18): tank quantities over the tank outline, boost pumps
// and their feed lines, engine feed and crossfeed valves, transfers, APU feed,
// jettison, fuel used and fuel on board.
#pragma once

#include "cockpit/DisplayValve.h"
#include "displays/ecam/sd_items/DisplaySdValue.h"
#include "displays/ecam/sd_items/FuelOutline.h"
#include "displays/ecam/sd_items/SystemBox.h"
#include "displays/ecam/sd_items/SystemLine.h"
#include "displays/ecam/sd_items/SystemPump.h"
#include "displays/ecam/sd_items/SystemTriangle.h"
#include "displays/ecam/sd_pages/SdPage.h"

class CDisplayFuel : public SdPage {
public:
    static constexpr int kPumpCount = 8;
    static constexpr int kTankCount = 8;
    enum Valve { kEngine1Feed, kEngine2Feed, kCrossfeed, kTailValve, kValveCount };
    // The valve states by the bar: in line with its flow line means open, so
    // the feed valves open vertical and the crossfeed valve open horizontal.
    enum ValveState { kGreenVertical = 0, kGreenHorizontal = 1, kAmberHorizontal = 4, kAmberDiagonal = 5 };

    CDisplayFuel();

    // The colour a pump state gives its feed line, or false when it feeds nothing.
    static bool FeedColour(int state, COLORREF* colour);
    // The cyan value text: one decimal, at least four characters, never cut.
    static void CyanText(float value, char* out, int size);

    int GetValveState(Valve v) const { return m_valveStates[v]; }
    const FuelOutline& Outline() const { return m_outline; }
    const SystemLine& PumpRiser(int p) const { return m_risers[p]; }
    const SystemLine& CentrePumpLine(int i) const { return m_centrePumpLines[i]; }
    const SystemLine& EngineFeed(int side) const { return m_engineFeeds[side]; }
    const SystemLine& CrossfeedLine(int side) const { return m_crossfeedLines[side]; }
    const SystemLine& FeedValveLink(int side) const { return m_feedValveLinks[side]; }
    const SystemLine& Header(int i) const { return m_headers[i]; }
    const SystemLine& JettisonLine(int side) const { return m_jettisonLines[side]; }
    SystemTriangle& JettisonArrow(int side) { return m_jettisonArrows[side]; }

protected:
    void Layout() override;
    void Draw(const uint8_t* record) override;

private:
    void LayoutLines();
    void LayoutTail();
    void DrawValves(const uint8_t* a);
    void DrawTanks(const uint8_t* a);
    void DrawFeedLines(const uint8_t* a);
    void DrawTexts(const uint8_t* a);
    void DrawCyanValues(const uint8_t* a);
    void DrawTransfers(const uint8_t* a);
    void DrawTail(const uint8_t* a);
    void DrawJettison(const uint8_t* a);
    int PumpState(const uint8_t* a, int pump) const;
    POINT RefPoint(int x, int y) const;

    FuelOutline m_outline;
    SystemPump m_pumps[kPumpCount];
    SystemLine m_risers[6];
    SystemLine m_centrePumpLines[2];
    SystemLine m_engineFeeds[2];
    SystemLine m_crossfeedLines[2];
    // Pump 0 to 1, pump 3 to 4, pump 1 to 2, pump 5 to 4.
    SystemLine m_headers[4];
    // Box to tail valve, tail valve to tail line, up-arrow line left and
    // right, centre up line.
    SystemLine m_tailLines[5];
    SystemTriangle m_centreArrow;
    SystemTriangle m_upArrows[2];
    SystemTriangle m_downArrows[2];
    SystemTriangle m_outerArrows[2];
    SystemTriangle m_centreTransferArrows[2];
    SystemTriangle m_apuArrow;
    SystemLine m_feedValveLinks[2];
    SystemLine m_centreTransferLine;
    DisplaySdValue m_fuelUsed[3];
    SystemLine m_tailLine;
    SystemBox m_tailBox;
    DisplaySdValue m_fuelOnBoard;
    SystemTriangle m_jettisonArrows[2];
    SystemLine m_jettisonLines[2];
    DisplayValve m_valves[kValveCount];
    // The crossfeed valve keeps its state through codes that set none:
    // closed (bar across its line) until a code says otherwise.
    int m_valveStates[kValveCount] = {kAmberHorizontal, kAmberHorizontal, kGreenVertical, kGreenHorizontal};

    int m_pumpRecord[kPumpCount] = {0, 1, 2, 6, 7, 8, 9, 10};
    double m_upArrowLefts[2] = {32.0, 66.0};
    RECT m_upArrowRects[2]{};
    RECT m_downArrowRects[2]{};
    POINT m_tankPoints[kTankCount]{};
    POINT m_engineNumberPoints[2]{};
    POINT m_kgPoint{};
    POINT m_fusedPoint{};
    POINT m_fobPoint{};
    POINT m_fobKgPoint{};
    POINT m_cyanPoints[3]{};
    POINT m_cyanAveragePoint{};
    POINT m_apuPoint{};
    POINT m_jettisonPoints[2]{};
};
