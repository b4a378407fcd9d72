// The warning and memo area of the E/WD: two columns of ECAM message lines
// under a white frame, with the green more-arrow and the "STS" and flashing
// "ADV" legends at the divider.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cockpit/DisplayEcamLine.h"
#include "displays/ecam/ewd/EwdHead.h"
#include "displays/ecam/sd_items/SystemTriangle.h"

// One column's messages as the caller hands them over.
struct EcamMessageBlock {
    uint8_t unused[8];
    uint8_t arrow;        // left column only
    uint8_t statusLegend; // left column only, when no arrow
    uint8_t advisory;     // left column only
    uint8_t spare;
    EcamLineRecord lines[8]; // empty when the first text byte is zero
};
static_assert(sizeof(EcamMessageBlock) == 268 && offsetof(EcamMessageBlock, lines) == 12);

class CDisplayEcam : public EwdHead {
public:
    static constexpr int kShownLines = 7;

    CDisplayEcam();
    CDisplayEcam(const CDisplayEcam&) = delete;
    CDisplayEcam& operator=(const CDisplayEcam&) = delete;

    void SetAircraftType(int type);
    void Initialise(const DisplayHeadInitRecord& r);
    // Keeps the column's block (0 left, 1 right) and redraws the area.
    void SetColumnMessages(int column, const EcamMessageBlock* block);
    void Draw();

    // Read access for tests.
    const DisplayEcamLine& Line(int i) const { return m_lines[i & 15]; }
    double GetLineTopPercent(int i) const { return m_lineTops[i & 7]; }
    const RECT& GetDivider() const { return m_divider; }
    bool HasExtension() const { return m_extension; }
    int GetArrowTopY() const { return m_arrowTopY; }

private:
    void InitialiseLines(double scale);
    void DrawFrame();
    void FillColumn(int column);
    void DrawLegend(POINT at, const char* text);

    int m_aircraftType = 0;
    bool m_extension = false;
    bool m_initialised = false;
    EcamMessageBlock m_blocks[2]{};
    int m_frameWidth = 0;
    int m_arrowTopY = 0;
    double m_areaWidth = 0.0, m_areaHeight = 0.0;
    RECT m_topLine{}, m_divider{}, m_extensionLine{};
    int m_areaBottom = 0;
    DisplayEcamLine m_lines[16];
    double m_lineTops[8] = {};
    RECT m_junction{};
    SystemTriangle m_arrow;
    RECT m_shaft{};
    POINT m_sts{}, m_adv{};
};
