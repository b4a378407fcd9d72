// The A320 ELEC system page: the whole network on one page, from batteries
// and DC bars at the top through TRs, emergency generator and AC bars to the
// generators, IDGs and external power at the bottom.
#pragma once

#include "displays/ecam/sd_items/ElecItems.h"
#include "displays/ecam/sd_items/SystemBox.h"
#include "displays/ecam/sd_items/SystemLine.h"
#include "displays/ecam/sd_items/SystemTriangle.h"
#include "displays/ecam/sd_pages/SdPage.h"

class CA320SdElec : public SdPage {
public:
    static constexpr int kLineCount = 31;
    enum Bus { kDc1, kDc2, kDcBat, kDcEss, kAcEss, kAc1, kAc2, kBusCount };

    CA320SdElec();

    void DrawStaticInverter();

    SystemLine& Line(int number) { return m_lines[number - 1]; }
    ElexBus& BusBar(int bus) { return m_buses[bus]; }

protected:
    void Layout() override;
    void Draw(const uint8_t* record) override;
    void ReportItemVersions() override;

private:
    void DrawGenerator(const uint8_t* g, int index, const uint8_t* idg);
    void DrawIdg(int side, const uint8_t* idg);
    void DrawText(const POINT& at, const char* text, COLORREF colour, uint16_t flags);
    void DrawTab(const RECT& tab, bool bottom);

    SdBattery m_batteries[2];
    SdBattery m_trs[3]; // TR 1, TR 2, ESS TR
    SystemLine m_lines[kLineCount];
    ElexBus m_buses[kBusCount];
    Generator m_generators[3]; // GEN 1, GEN 2, APU GEN
    SystemTriangle m_apuGenArrow;
    SystemTriangle m_essTrArrow;
    SystemTriangle m_emerGenArrow;
    SystemTriangle m_inverterArrow;
    SystemBox m_emerGen;
    SystemBox m_ext;
    SystemBox m_statInv;
    POINT m_shedPoints[2]{};
    POINT m_landingRecoveryPoint{};
    POINT m_galleyPoint{};
    POINT m_galleyShedPoint{};
    double m_apuGenTop = 65;
    RECT m_essTrTab{};
    RECT m_emerGenTab{};
    struct IdgPoints {
        POINT label, number, temperature, unit, riseLabel, riseValue, warning;
    } m_idg[2]{};
};
