/*
 * Draws one traffic intruder at a screen point: a symbol chosen by alert level, the relative
 * altitude, a climb or descent arrow and an optional text. Setup must run first with a canvas,
 * since it stores the canvas and the pixel sizes; until then Draw and DrawLine return without
 * drawing. The options stay in force between calls and decide which of the parts appear.
 */
#include "displays/nd/IntruderDiamond.h"

#include <cstdlib>

#include "cockpit/CanvasColours.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextFunctions.h"

using namespace CanvasColour;

IntruderDiamond::IntruderDiamond() : BaseDisplayItem("IntruderDiamond.cpp", "IntruderDiamond.h") {}

IntruderDiamond::~IntruderDiamond() = default;

void IntruderDiamond::Setup(BaseDisplay* canvas, double scale)
{
    if (canvas == nullptr)
        return;
    m_canvas = canvas;
    m_size = BaseDisplay::Scale(18, scale);
    m_textGap = BaseDisplay::Scale(22, scale);
    m_textOffset = BaseDisplay::Scale(21, scale);
    m_arrowLength = BaseDisplay::Scale(20, scale);
    m_arrowOffset = BaseDisplay::Scale(30, scale);
    // The floor of 1 keeps the arrow and its head from collapsing at very small scales. A size of
    // 18 gives a half of 9 and a third of 3.
    m_half = LimitInt(1, m_size / 2, 10000);
    m_third = LimitInt(1, m_half / 3, 1000);
    m_set = true;
}

void IntruderDiamond::FormatAltitude(char* out, int size, int v)
{
    // The zero is written into the format because the width in "%+02d" counts the sign: 5 would
    // come out as "+5" instead of "+05". Zero gives "+00" and -12 gives "-12".
    if (std::abs(v) < 10)
        FormatText(out, size, v < 0 ? "-0%d" : "+0%d", std::abs(v));
    else
        FormatText(out, size, "%+02d", v);
}

void IntruderDiamond::DrawLine(int x1, int y1, int x2, int y2)
{
    if (m_set)
        m_canvas->DrawLine(x1, y1, x2, y2, m_widthClass, Blue);
}

void IntruderDiamond::Draw(int x, int y, const TcasIntruderRecord& r)
{
    if (!m_set)
        return;
    const int s = m_size;
    int level = r.alertLevel;
    const int mode = m_options.displayMode;
    const bool symbols = mode == 0 || mode == 4 || mode == 1;
    // Only the local level changes, so the intruder gets the amber circle and amber text while the
    // caller's record keeps its level.
    if (mode == 1 && level == 1)
        level = 2;
    COLORREF colour = White;
    if (symbols) {
        switch (level) {
        case 0: {
            // The two triangles share the line at y and together make a filled diamond; level 3
            // draws the same shape as four open lines.
            const RECT up{x - s, y - s, x + s, y};
            const RECT down{x - s, y, x + s, y + s};
            m_canvas->DrawTriangleInRect(&up, 1, 4, White);
            m_canvas->DrawTriangleInRect(&down, 1, 5, White);
            break;
        }
        case 1: {
            colour = Red;
            const RECT square{x - s, y - s, x + s, y + s};
            m_canvas->DrawSolidRect(&square, Red);
            break;
        }
        case 2: {
            colour = Amber;
            const RECT box{x - s, y - s, x + s, y + s};
            m_canvas->FillEllipse(&box, Amber);
            break;
        }
        case 3:
            m_canvas->DrawLine(x, y - s, x + s, y, m_widthClass, White);
            m_canvas->DrawLine(x + s, y, x, y + s, m_widthClass, White);
            m_canvas->DrawLine(x, y + s, x - s, y, m_widthClass, White);
            m_canvas->DrawLine(x - s, y, x, y - s, m_widthClass, White);
            break;
        // An unknown level gets no symbol, but its altitude and arrow still follow in white.
        default: break;
        }
        char text[10];
        FormatAltitude(text, sizeof text, r.relativeAltitude);
        DisplayTextRecord t;
        t.x = x - s;
        // Zero counts as not above. With offsets of 21 and 22, +05 is placed at y - 43, while +00
        // and -05 go to y + 21.
        t.y = r.relativeAltitude >= 1 ? y - (m_textOffset + m_textGap) : y + m_textOffset;
        t.text = text;
        t.background = Black;
        t.colour = colour;
        t.flags = DRF_FONT160;
        m_canvas->DrawTextRecord(&t);
        const int ax = x + m_arrowOffset;
        // If both trend flags are set, the climb arrow wins.
        if (r.climbing != 0) {
            const POINT base{ax, y + m_half};
            m_canvas->DrawPolarLine(&base, m_arrowLength, 0.0, m_widthClass, colour);
            const RECT head{ax - m_third, y - m_half - m_third, ax + m_third, y - m_half};
            m_canvas->DrawTriangleInRect(&head, 1, 4, colour);
        } else if (r.descending != 0) {
            const POINT base{ax, y - m_half};
            m_canvas->DrawPolarLine(&base, m_arrowLength, 180.0, m_widthClass, colour);
            const RECT head{ax - m_third, y + m_half, ax + m_third, y + m_half + m_third};
            m_canvas->DrawTriangleInRect(&head, 1, 5, colour);
        }
    }
    if (m_options.showText != 0) {
        char text[10];
        CopyText(text, r.text, sizeof text);
        DisplayTextRecord t;
        t.x = x - m_half;
        // With a size of 18 and a gap of 22 this is y - 67, which stays clear of an altitude
        // placed at y - 43.
        t.y = y - 2 * s - m_half - m_textGap;
        t.text = text;
        t.background = Black;
        t.colour = Cyan;
        t.flags = DRF_FONT160;
        m_canvas->DrawTextRecord(&t);
    }
}
