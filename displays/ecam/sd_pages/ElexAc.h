// The ELEC AC system page: generators, external power, AC bus bars and their
// feed lines, transformer-rectifier symbols, static inverter, emergency
// generator and the two IDGs, drawn from the page's input record.
#pragma once

#include "displays/ecam/sd_items/ElecItems.h"
#include "displays/ecam/sd_items/SystemBox.h"
#include "displays/ecam/sd_items/SystemLine.h"
#include "displays/ecam/sd_items/SystemTriangle.h"
#include "displays/ecam/sd_pages/SdPage.h"

class CElexAc : public SdPage {
public:
    static constexpr int kLineCount = 20;
    enum Bus { kAc1, kAc2, kAcEss, kBusCount };
    enum Triangle { kTr1, kTr2, kApuTr, kEssTr, kEmerGen, kStatInv, kExtB, kExtA, kApuGen, kTriangleCount };
    enum Box { kBoxExtB, kBoxExtA, kBoxStatInv, kBoxCount };

    CElexAc();

    SystemLine& Line(int number) { return m_lines[number - 1]; }
    SystemTriangle& Symbol(int t) { return m_triangles[t]; }

protected:
    void Layout() override;
    void Draw(const uint8_t* record) override;
    void ReportItemVersions() override;

private:
    void DrawGenerator(const uint8_t* g, Generator& box);
    void DrawExternal(SystemBox& box, SystemTriangle& arrow, bool on);
    void DrawIdg(int side, const uint8_t* idg);
    void DrawText(const POINT& at, const char* text, COLORREF colour, uint16_t flags);

    Generator m_generators[3]; // GEN 1, GEN 2, APU GEN
    SystemLine m_lines[kLineCount];
    ElexBus m_buses[kBusCount];
    SystemTriangle m_triangles[kTriangleCount];
    SystemBox m_boxes[kBoxCount];
    POINT m_commercialPoint{};
    POINT m_emerGenPoint{};
    POINT m_shedPoint{};
    POINT m_landingRecoveryPoint{};
    double m_apuGenTop = 40;
    POINT m_idgGrid[2][2][4]{}; // side, column A/B, rows 1 to 4
};
