// The BLEED page (code 7): engine bleed ports and valves, bleed pressure and
// temperature boxes, crossbleed, APU and ground air, the two packs, the
// distribution duct with its outlets, ram air and wing anti-ice.
#pragma once

#include "cockpit/DisplayValve.h"
#include "displays/ecam/sd_items/DisplayPack.h"
#include "displays/ecam/sd_items/SystemBox.h"
#include "displays/ecam/sd_items/SystemLine.h"
#include "displays/ecam/sd_items/SystemTriangle.h"
#include "displays/ecam/sd_pages/SdPage.h"

// One engine's bleed values in the page record (12 bytes).
struct BleedEngineRecord {
    float temperature; // degrees C
    float pressure;    // Pa
    uint8_t temperatureNormal;
    uint8_t pressureNormal;
    uint8_t spare[2];
};
// EngineAt copies these records straight out of the page bytes, so the size must stay 4 + 4 + 1 +
// 1 + 2 = 12. Engine 1 starts at byte 140 and engine 2 at 152, directly behind it.
static_assert(sizeof(BleedEngineRecord) == 12);

class CDisplayBleed : public SdPage {
public:
    // Above this a duct counts as pressurised.
    static constexpr float kDuctPressure = 121590.0f;
    // The order is bound in two places: the constructor lists m_valveItems in it, and ValveCode
    // reads the position code of valve i at byte 164 + 4 * i of the page data. kRamAir is 8, so
    // its code lies at byte 196. A new or moved entry must change both.
    enum ValveIndex {
        kEngine1Bleed,
        kEngine2Bleed,
        kEngine1Hp,
        kEngine2Hp,
        kApuValve,
        kCrossbleed,
        kPack1Valve,
        kPack2Valve,
        kRamAir,
        kValveCount
    };

    CDisplayBleed();

    // The engine accessors take 0 for engine 1 and 1 for engine 2, and index their arrays without
    // a range check.
    const SystemLine& IpLine(int engine) const { return m_ipLines[engine]; }
    const SystemLine& ValveToBox(int engine) const { return m_valveToBox[engine]; }
    const SystemLine& BoxToPack(int engine) const { return m_boxToPack[engine]; }
    const SystemLine& HpValveToDuct(int engine) const { return m_hpToDuct[engine]; }
    const SystemLine& HpStub(int engine) const { return m_hpStubs[engine]; }
    const SystemLine& HpFeed(int engine) const { return m_hpFeeds[engine]; }
    const SystemLine& DuctLine(int engine) const { return m_ductLines[engine]; }
    const SystemLine& PackOutlet(int pack) const { return m_packOutlets[pack]; }
    const SystemLine& Distribution() const { return m_distribution; }
    const SystemLine& ApuLine() const { return m_apuLine; }
    const SystemLine& RamAirLine() const { return m_ramAirLine; }
    // Side 0 left, 1 right; full or stub.
    const RECT& CrossbleedSegment(int side, bool full) const { return m_crossSegments[side][full ? 1 : 0]; }
    DisplayPack& Pack(int i) { return m_packs[i]; }
    // Takes a real valve; kValveCount is the table size and would read past its end.
    DisplayValve& Valve(ValveIndex i) { return *m_valveItems[i]; }

protected:
    void Layout() override;
    void Draw(const uint8_t* record) override;

    // Layout steps, in the order Layout runs them.
    void InitTitle();
    void InitEngineValves();
    void InitBleedBoxes();
    void InitCrossBleed();
    void InitPackValves();
    void InitEngineLines();
    void InitPackValveLines();
    void InitApuValve();
    void InitApuLine();
    void InitPacks();
    void InitPackOutletLines();
    void InitOutletArrows();
    void InitGroundConnection();
    void InitDuctLines();
    void InitRamAir();

    // Drawing steps; engine and side are 0 for engine 1, 1 for engine 2.
    void DrawEngineValves(int engine, bool running, int32_t bleedCode, int32_t hpCode);
    // The codes are those of this engine's bleed and HP valves; a stopped engine turns the lines
    // amber rather than hiding them all.
    void DrawEngineLines(int engine, bool running, int32_t bleedCode, int32_t hpCode);
    void DrawEngineLabels(bool engine1Running, bool engine2Running);
    void DrawBleedBox(int engine, BleedEngineRecord r);
    void DrawPacks(const uint8_t* record);
    void DrawPackValves(const uint8_t* record);
    void DrawPackValve(int index, int32_t code);
    void DrawPackOutletLines(const uint8_t* record);
    void DrawOutletArrows(const uint8_t* record);
    void DrawApu(bool shown, int32_t code);
    void DrawGroundConnection(bool shown);
    // Draws the same label and arrow as DrawGroundConnection, but green while supplying and white
    // otherwise.
    void DrawGroundConnectionColoured(bool supplying, bool shown);
    void DrawCrossBleed(const uint8_t* record);
    // The record gives the colour through its pressureNormal flag, and is read when on is set, so
    // it must be valid then.
    void DrawAntiIce(int side, bool on, const BleedEngineRecord* r);
    void DrawRamAir(int32_t code);

    void DrawText(POINT at, const char* text, COLORREF colour, uint16_t flags);

    DisplayValve m_engineBleedValves[2];
    DisplayValve m_hpValves[2];
    SystemBox m_bleedBoxes[2];
    DisplayValve m_crossbleedValve;
    DisplayValve m_packValves[2];
    DisplayValve m_apuValve;
    DisplayPack m_packs[2];
    SystemTriangle m_outletArrows[4];
    SystemTriangle m_groundArrow;
    DisplayValve m_ramAirValve;
    SystemTriangle m_antiIceArrows[2][2]; // side, upper/lower

    SystemLine m_ipLines[2];
    SystemLine m_valveToBox[2];
    SystemLine m_hpStubs[2];
    SystemLine m_hpFeeds[2];
    SystemLine m_hpToDuct[2];
    // Runs between bleed box and pack valve, shown when the bleed valve's code is 1.
    SystemLine m_boxToPack[2];
    // Covers the same stretch as m_boxToPack but follows the measured duct pressure, so it can
    // show when the engine's own bleed valve is closed.
    SystemLine m_ductLines[2];
    SystemLine m_apuLine;
    SystemLine m_packOutlets[2];
    SystemLine m_distribution;
    SystemLine m_ramAirLine;
    // Each RECT holds two line ends, not an area: left and top are the start, right and bottom the
    // end. The left side's segments run leftwards, so left is greater than right there.
    RECT m_crossSegments[2][2]{}; // side, stub/full

    // Text anchors in pixels, worked out once by Layout and reused on each draw.
    POINT m_ipPoints[2]{};
    POINT m_hpPoints[2]{};
    POINT m_engineNumberPoints[2]{};
    POINT m_psiPoints[2]{};
    POINT m_degreePoints[2]{};
    POINT m_apuPoint{};
    POINT m_groundPoint{};
    POINT m_antiPoints[2]{};
    POINT m_icePoints[2]{};
    POINT m_ramAirPoint{};

private:
    // Points at valves inside this same object, so a memberwise copy of the page would still refer
    // to the valves of the source.
    DisplayValve* m_valveItems[kValveCount];
};
