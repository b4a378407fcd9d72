/*
 * Lists circuit breakers as rows of a name and a short text on either side of a vertical
 * separator. Layout fixes the ten rows and derives a text anchor from each. Draw then walks the
 * ten 40-byte entries of the page data and fills the rows from the top, skipping entries without a
 * name.
 */
#include "displays/ecam/sd_pages/DisplayCb.h"

#include <cstring>

#include "cockpit/CanvasColours.h"

using namespace CanvasColour;

CDisplayCb::CDisplayCb()
    : SdPage("%Z% CDisplayCb Zelk_P_0001_03 DisplayCb.cpp $Revision: 1.1 $",
             "%Z% CDisplayCb Zelk_P_0001_03 DisplayCbInit.cpp $Revision: 1.1 $",
             "%Z% CDisplayCb Zelk_P_0001_03 DisplayCbUpdate.cpp $Revision: 1.1 $")
{}

void CDisplayCb::Layout()
{
    m_title.InitialiseBox(BoxRecord(100, 10, 50, 0));
    SystemLinePixelRecord p;
    p.scale = m_scale;
    p.canvas = m_canvas;
    p.vertical = 1;
    // One x for both ends keeps the separator vertical; at a scale of 0.5 it stands 300 pixels
    // right of the origin.
    p.x1 = p.x2 = m_originX + static_cast<int>(600 * m_scale);
    p.y1 = m_originY + static_cast<int>(100 * m_scale);
    p.y2 = m_originY + static_cast<int>(700 * m_scale);
    m_separator.SetPoints(p);
    m_separatorX = p.x1;
    for (int i = 0; i < kEntries; ++i) {
        m_lines[i].SetCharacterCount(24);
        // Rows are 3.5 high at a pitch of 4, so the tops run from 14 to 50 with a gap of 0.5
        // between rows.
        m_lines[i].InitialiseBox(BoxRecord(70, 3.5, 2, 14 + 4 * i));
    }
    for (int i = 0; i < kEntries; ++i) {
        POINT top;
        m_lines[i].GetTopCentre(&top);
        // Takes the height from the row, which must already be placed, so that both texts start
        // level.
        m_anchors[i] = POINT{m_separatorX + m_title.ScaleLength(20), top.y};
    }
}

void CDisplayCb::Draw(const uint8_t* a)
{
    m_title.DrawTitle("CB", true);
    m_separator.DrawIfThick(White, true, true);
    DrawBreakers(a);
}

void CDisplayCb::DrawBreakers(const uint8_t* a)
{
    // Advances for named entries only, so the list has no holes: if entries 0 and 3 are named,
    // they take rows 0 and 1. It cannot pass the last row, as there are as many rows as entries.
    int line = 0;
    for (int i = 0; i < kEntries; ++i) {
        const uint8_t* entry = a + kEntrySize * i;
        // Both texts are bounded by their fields, terminated or not.
        char name[kNameSize];
        // At most 23 characters are taken, which leaves the last byte for the terminator.
        std::memcpy(name, entry, kNameSize - 1);
        name[kNameSize - 1] = '\0';
        if (name[0] == '\0')
            continue;
        EcamLineRecord r{};
        std::memcpy(r.text, name, sizeof name);
        r.attributes = 0;
        r.colourCode = 5;
        m_lines[line].DrawRecord(r, White);

        // One byte longer than the field, so a text using all 10 bytes still ends properly.
        char shortText[kShortTextSize + 1];
        std::memcpy(shortText, entry + kShortTextOffset, kShortTextSize);
        shortText[kShortTextSize] = '\0';
        DisplayTextRecord t;
        t.x = m_anchors[line].x;
        t.y = m_anchors[line].y;
        t.text = shortText;
        t.background = Black;
        t.colour = Cyan;
        t.flags = DRF_FONT213;
        t.lineColour = White;
        m_canvas->DrawTextRecord(&t);
        ++line;
    }
}
