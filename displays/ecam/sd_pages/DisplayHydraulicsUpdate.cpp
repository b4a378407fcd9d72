// Drawing of the HYD page from its input record.
#include <cmath>
#include <cstring>

#include "cockpit/CanvasColours.h"
#include "displays/ecam/sd_pages/DisplayHydraulics.h"

using namespace CanvasColour;

void CDisplayHydraulics::Draw(const uint8_t* record)
{
    HydSysLineRecord columns[kColumnCount];
    // Column records follow a 4-byte head at a stride of 28 bytes, so the last one starts at 4 +
    // 28 * 3 = 88. They are copied because the byte pointer promises no alignment.
    for (int i = 0; i < kColumnCount; ++i)
        std::memcpy(&columns[i], record + 4 + 28 * i, sizeof(HydSysLineRecord));

    m_title.DrawTitle("HYD", true);
    for (int i = 0; i < kColumnCount; ++i)
        m_columns[i].Update(columns[i]);
    // Column 4 repeats GREEN: its pressure is not shown.
    for (int i = 0; i < 3; ++i) {
        const float psi = PressureToPsi(columns[i].pressureBar);
        // PressureToPsi gives NaN for an unusable pressure; 0 and status 1 then replace the value
        // and the record's own status. A good 206.8 bar is about 2999.4 psi and shows as 3000.
        m_pressures[i].Update(std::isfinite(psi) ? psi : 0.0f, std::isfinite(psi) ? columns[i].pressureStatus : 1);
    }

    static constexpr const char* kNames[kColumnCount] = {"GREEN", "BLUE", "YELLOW", "GREEN"};
    // The fourth name takes its colour from system 0, so both GREEN names agree even if the fourth
    // record differs from the first.
    static constexpr int kNameSystem[kColumnCount] = {0, 1, 2, 0};
    if (m_canvas != nullptr) {
        for (int i = 0; i < kColumnCount; ++i) {
            DisplayTextRecord t;
            t.x = m_namePoints[i].x;
            t.y = m_namePoints[i].y;
            t.text = kNames[i];
            t.background = Black;
            t.colour = columns[kNameSystem[i]].pressureNormal ? White : Amber;
            t.flags = DRF_CENTRE | DRF_FONT213;
            t.lineColour = White;
            m_canvas->DrawTextRecord(&t);
        }
    }
    m_psi.Draw(Cyan);
    for (int i = 0; i < 3; ++i)
        m_triangles[i].Draw(columns[i].pressureNormal ? Green : Amber);
    m_engineTexts[0].DrawString("1", DRF_CENTRE | DRF_FONT213, record[0] ? White : Amber);
    m_engineTexts[1].DrawString("2", DRF_CENTRE | DRF_FONT213, record[1] ? White : Amber);
}
