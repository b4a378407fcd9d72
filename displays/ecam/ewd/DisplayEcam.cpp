/*
 * Lays out and paints two columns of message lines under a frame, with an arrow or legends at the
 * divider. Initialise computes the geometry once; SetColumnMessages then copies a block and
 * repaints both columns from the stored copies. Arrow, status and advisory flags are read from the
 * left block only.
 */
#include "displays/ecam/ewd/DisplayEcam.h"

#include <cstring>

#include "cockpit/CanvasColours.h"

using namespace CanvasColour;

CDisplayEcam::CDisplayEcam() = default;

void CDisplayEcam::SetAircraftType(int type)
{
    m_aircraftType = type;
    m_extension = type >= 10 && type <= 13;
}

void CDisplayEcam::Initialise(const DisplayHeadInitRecord& r)
{
    const double s = r.scale;
    m_frameWidth = static_cast<int>(15 * s);
    const double W = r.right - r.left;
    const double H = r.bottom - r.top;
    const int L = r.left;
    const int Ta = r.top + static_cast<int>(0.7 * W);
    const int Ba = Ta + static_cast<int>(0.3 * W);
    m_areaWidth = W;
    m_areaHeight = H;
    SetScreen(r.canvas, L, Ta, L + static_cast<int>(W), Ba);
    m_areaBottom = Ba;
    // Lines: the step is an eighth of the area, held so the last line stays on the screen.
    double d = (0.3 * W / 8) / H * 100 + 0.5;
    const double t0 = 70 + 2 * s;
    const double over = t0 + 8 * (0.5 * s + d) - 105;
    // Spreads the excess over the eight steps. For a square area at scale 1, d starts at 4.25 and
    // the rows would end at 110; over is 5, so d drops to 3.625 and they end at 105.
    if (over > 0)
        d -= over / 8;
    for (int i = 0; i < 8; ++i) {
        m_lineTops[i] = t0 + i * (0.5 * s + d);
        m_lines[i].SetCharacterCount(24);
        Place(r, m_lines[i], 65 - s, 30.0 / 8, 0, m_lineTops[i]);
        m_lines[8 + i].SetCharacterCount(12);
        Place(r, m_lines[8 + i], 35, 30.0 / 8, 65 + 3 * s, m_lineTops[i]);
    }
    const int Xd = L + static_cast<int>(0.65 * W);
    m_topLine = RECT{L, Ta, L + static_cast<int>(W), Ta};
    m_divider = RECT{Xd, Ta, Xd, Ba};
    m_extensionLine = RECT{Xd, Ta, Xd, Ta - (Ba - Ta)};
    m_junction = RECT{Xd - static_cast<int>(30 * s), Ta - static_cast<int>(15 * s), Xd + static_cast<int>(30 * s),
                      Ta + static_cast<int>(15 * s)};
    Place(r, m_arrow, 3, 3, 65 - 3.0 / 2, 98);
    POINT p{};
    m_arrow.GetLeftMiddle(&p);
    m_shaft = RECT{Xd, p.y, Xd, p.y - 20};
    m_arrow.GetTopCentre(&p);
    m_arrowTopY = p.y;
    // Without a canvas the height falls back to 0; Draw then returns early, so the legends are not
    // painted at these positions.
    const int h = r.canvas != nullptr ? r.canvas->GetTextHeight(213, "STS") : 0;
    m_sts = POINT{Xd, Ba - h + static_cast<int>(10 * s)};
    m_adv = POINT{Xd, Ta - h + static_cast<int>(10 * s)};
    m_initialised = true;
}

void CDisplayEcam::SetColumnMessages(int column, const EcamMessageBlock* block)
{
    // A bad column or null block leaves the stored messages untouched. A valid block sent before
    // Initialise is kept, though Draw paints nothing yet.
    if ((column != 0 && column != 1) || block == nullptr)
        return;
    std::memcpy(&m_blocks[column], block, sizeof(EcamMessageBlock));
    Draw();
}

void CDisplayEcam::DrawFrame()
{
    const EcamMessageBlock& left = m_blocks[0];
    // The divider stops at the arrow's top when an arrow or status legend needs the space below
    // it.
    m_divider.bottom = (left.arrow || left.statusLegend) ? m_arrowTopY : m_areaBottom;
    m_canvas->DrawLine(&m_topLine, m_frameWidth, White);
    m_canvas->DrawLine(&m_divider, m_frameWidth, White);
    if (m_extension)
        m_canvas->DrawLine(&m_extensionLine, m_frameWidth, White);
}

void CDisplayEcam::FillColumn(int column)
{
    int n = 0;
    for (const EcamLineRecord& line : m_blocks[column].lines) {
        if (line.text[0] == 0)
            continue;
        // Empty records take no row, so texts in records 0 and 2 land on rows 0 and 1. An eighth
        // filled record is dropped.
        if (n == kShownLines)
            break;
        m_lines[column * 8 + n].Draw(line);
        ++n;
    }
}

void CDisplayEcam::DrawLegend(POINT at, const char* text)
{
    DisplayTextRecord t;
    t.x = at.x;
    t.y = at.y;
    t.text = text;
    t.background = Black;
    t.colour = White;
    t.flags = DRF_CENTRE | DRF_BOX | DRF_FONT160;
    t.lineColour = White;
    m_canvas->DrawTextRecord(&t);
}

void CDisplayEcam::Draw()
{
    if (!m_initialised || m_canvas == nullptr)
        return;
    DrawFrame();
    FillColumn(0);
    FillColumn(1);
    // Blanks the crossing of the frame lines, so it must follow DrawFrame and precede the ADV
    // legend, which sits in this gap.
    m_canvas->FillRect(&m_junction, Black);
    const EcamMessageBlock& left = m_blocks[0];
    if (left.arrow) {
        m_arrow.SetType(3);
        m_arrow.Draw(Green);
        m_canvas->DrawLine(&m_shaft, m_frameWidth, Green);
    } else if (left.statusLegend) {
        DrawLegend(m_sts, "STS");
    }
    if (left.advisory && GetFastFlash())
        DrawLegend(m_adv, "ADV");
}
