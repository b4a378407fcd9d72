/*
 * Draws a fuselage side view with zone names and values, in a four-zone or a shorter three-zone
 * form. OnInitialise prepares both forms side by side, and the caller picks one at each draw by
 * calling Draw or DrawThreeZones. The two share the nose, the gap lines and most of the texts and
 * values, while DrawOutline paints whichever form it is handed. Drawing needs the canvas from
 * initialisation.
 */
#include "displays/ecam/sd_items/SdFusalage.h"

#include "cockpit/CanvasColours.h"

using namespace CanvasColour;

SdFusalage::SdFusalage()
    : BaseDisplayItem("%Z% SdFusalage Zelk_P_0001_03 SdFusalage.cpp $Revision: 1.1 $",
                      "%Z% SdFusalage Zelk_P_0001_03 SdFusalage.h $Revision: 1.1 $")
{}

void SdFusalage::OnInitialise()
{
    RECT r;
    GetRect(&r);
    auto place = [&](BaseDisplayItem& item, double w, double h, double left, double top) {
        DisplayCentredRecord c;
        c.left = r.left;
        c.top = r.top;
        c.right = r.right;
        c.bottom = r.bottom;
        c.width = w;
        c.height = h;
        c.leftPercent = left;
        c.topPercent = top;
        c.scale = m_scale;
        c.originX = r.left;
        c.originY = r.top;
        c.canvas = m_canvas;
        item.InitialiseCentred(c);
    };
    // The last AFT shares its place with MID and stands in for it in the three-zone form, so the
    // two must not be drawn together.
    const double textLefts[5] = {10, 30, 55, 80, 55};
    const char* names[5] = {"CKPT", "FWD", "MID", "AFT", "AFT"};
    for (int i = 0; i < 5; ++i) {
        place(m_texts[i], 5, 5, textLefts[i], 12);
        m_texts[i].SetText(names[i], SdTextStyle{1, 0, 0, 0});
    }
    // Value 4 likewise shares the place of value 2; values 5 and 6 sit below the deck.
    const double valuePlaces[7][2] = {{10, 28}, {30, 28}, {50, 28}, {75, 28}, {50, 28}, {30, 60}, {75, 60}};
    for (int i = 0; i < 7; ++i) {
        place(m_values[i], 10, 10, valuePlaces[i][0], valuePlaces[i][1]);
        if (i != 4)
            m_values[i].Init(SdValueStyle{1, 0, 1, 0});
    }

    auto p = [&](double x, double y) {
        POINT out;
        PercentToPixel(x, y, &out);
        return out;
    };
    auto line = [&](double x1, double y1, double x2, double y2) {
        const POINT a = p(x1, y1);
        const POINT b = p(x2, y2);
        return RECT{a.x, a.y, b.x, b.y};
    };
    m_four.top = line(15, 8, 90, 8);
    m_three.top = line(15, 8, 70, 8);
    m_four.deck = line(8, 50, 90, 50);
    m_three.deck = line(8, 50, 70, 50);
    m_gaps[0] = line(8, 52, 90, 52);
    m_gaps[1] = line(8, 54, 90, 54);
    m_bottoms[0] = line(27, 80, 50, 80);
    m_bottoms[1] = line(75, 80, 90, 80);
    // Only the first separator reaches the roof; the others start at 30 percent, below the zone
    // names. In the three-zone form they end at the deck, as it has no lower compartments.
    m_four.separators[0] = line(27, 8, 27, 80);
    m_four.separators[1] = line(50, 30, 50, 80);
    m_four.separators[2] = line(75, 30, 75, 80);
    m_four.separatorCount = 3;
    m_three.separators[0] = line(27, 8, 27, 50);
    m_three.separators[1] = line(50, 30, 50, 50);
    m_three.separatorCount = 2;

    auto tail = [&](Form& f, POINT t, int bottom, int maskInset, int maskRight) {
        // The arc's box reaches 50 units left and 30 right of t, which puts both arc ends back on
        // t.x. At scale 1 and t.x 500 the box spans 450 to 530 and the ends lie at 500, where the
        // roof line stops.
        const int left = t.x - ScaleLength(50);
        const int right = left + ScaleLength(80);
        f.tailArc = RECT{left, t.y, right, bottom};
        f.tailStart = POINT{right - ScaleLength(30), bottom};
        f.tailEnd = POINT{right - ScaleLength(30), t.y};
        // The inset leaves the arc's upper and lower ends standing while the middle is blanked.
        f.tailMask = RECT{t.x, t.y + maskInset, right + maskRight, bottom - maskInset};
    };
    tail(m_four, p(90, 8), p(90, 80).y, ScaleLength(30), 0);
    tail(m_three, p(70, 8), p(70, 50).y, ScaleLength(10), ScaleLength(10));

    const POINT n = p(9, 20);
    const int deckY = p(9, 50).y;
    const int left = n.x - ScaleLength(50);
    // The nose box is 70 wide, so its arc ends 10 units left of n.x at scale 1.
    const int right = left + ScaleLength(70);
    m_noseArc = RECT{left, deckY, right, n.y};
    m_noseStart = POINT{right - ScaleLength(30), n.y};
    m_noseEnd = POINT{right - ScaleLength(30), deckY};
}

// The bottoms pointer may be null when the count is 0, as the three-zone form passes it.
void SdFusalage::DrawOutline(const Form& f, const RECT* bottoms, int bottomCount)
{
    m_canvas->DrawLine(&f.top, m_widthClass, White);
    m_canvas->DrawLine(&f.deck, m_widthClass, White);
    for (int i = 0; i < bottomCount; ++i)
        m_canvas->DrawLine(&bottoms[i], m_widthClass, White);
    for (int i = 0; i < f.separatorCount; ++i)
        m_canvas->DrawLine(&f.separators[i], m_widthClass, White);
    // The black gaps split the separators into upper and lower compartments.
    for (const RECT& g : m_gaps)
        m_canvas->DrawLine(&g, m_heavyWidthClass, Black);
    // The mask has to follow the tail arc, since it erases part of it.
    m_canvas->DrawArc(&f.tailArc, &f.tailStart, &f.tailEnd, m_widthClass, White);
    m_canvas->FillRect(&f.tailMask, Black);
    m_canvas->DrawArc(&m_noseArc, &m_noseStart, &m_noseEnd, m_widthClass, White);
}

void SdFusalage::Draw(const SdZoneValue* zones)
{
    m_texts[0].Draw(White);
    m_texts[2].Draw(White);
    m_texts[1].Draw(White);
    m_texts[3].Draw(White);
    DrawOutline(m_four, m_bottoms, 2);
    // Needs six zones. The first four map straight across; zones 4 and 5 go to values 5 and 6,
    // skipping the one kept for the three-zone form.
    for (int i = 0; i < 4; ++i)
        m_values[i].Update(zones[i].value, zones[i].status);
    m_values[5].Update(zones[4].value, zones[4].status);
    m_values[6].Update(zones[5].value, zones[5].status);
}

void SdFusalage::DrawThreeZones(const SdZoneValue* zones)
{
    m_texts[0].Draw(White);
    m_texts[1].Draw(White);
    m_texts[4].Draw(White);
    DrawOutline(m_three, nullptr, 0);
    m_values[0].Update(zones[0].value, zones[0].status);
    m_values[1].Update(zones[1].value, zones[1].status);
    // Zone 2 is skipped and zone 3 takes the third place, so the array keeps the four-zone order
    // and needs at least four entries.
    m_values[4].Update(zones[3].value, zones[3].status);
}
