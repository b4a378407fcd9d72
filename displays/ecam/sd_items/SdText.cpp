/*
 * Keeps one text with its flags and paints it at the item's corner. SetText builds the flags from
 * the style, placement fixes the corner and the underline, and Draw combines them. DrawString
 * shares only the corner and leaves the kept text alone.
 */
#include "displays/ecam/sd_items/SdText.h"

#include "cockpit/CanvasColours.h"
#include "foundation/TextFunctions.h"

SdText::SdText()
    : BaseDisplayItem("%Z% SdText Zelk_P_0001_03 SdText.cpp $Revision: 1.1 $",
                      "%Z% SdText Zelk_P_0001_03 SdText.h $Revision: 1.1 $")
{}

void SdText::OnInitialise()
{
    m_underline = RECT{m_rect.left, m_rect.bottom, m_rect.right, m_rect.bottom};
    m_textPoint = POINT{m_rect.left, m_rect.top};
}

void SdText::SetText(const char* text, const SdTextStyle& style)
{
    CopyText(m_text, text != nullptr ? text : "", kTextSize);
    // Assigning rather than adding clears the centre and box flags of an earlier call;
    // m_underlined has no such reset.
    m_style = style.large ? DRF_FONT213 : DRF_FONT160;
    if (style.centred)
        m_style |= DRF_CENTRE;
    if (style.box)
        m_style |= DRF_BOX;
    if (style.underline)
        m_underlined = true;
}

void SdText::Draw(COLORREF colour)
{
    if (m_canvas == nullptr)
        return;
    DisplayTextRecord r;
    r.x = m_textPoint.x;
    r.y = m_textPoint.y;
    r.text = m_text;
    r.background = CanvasColour::Black;
    r.colour = colour;
    r.flags = static_cast<uint16_t>(m_style);
    r.lineColour = CanvasColour::White;
    m_canvas->DrawTextRecord(&r);
    if (m_underlined)
        m_canvas->DrawLine(&m_underline, m_heavyWidthClass, CanvasColour::White);
}

// The caller's pointer and flags go into the record as they are: there is no null replacement as
// in SetText, and m_style plays no part.
void SdText::DrawString(const char* text, uint16_t style, COLORREF colour)
{
    if (m_canvas == nullptr)
        return;
    DisplayTextRecord r;
    r.x = m_textPoint.x;
    r.y = m_textPoint.y;
    r.text = text;
    r.background = CanvasColour::Black;
    r.colour = colour;
    r.flags = style;
    r.lineColour = CanvasColour::White;
    m_canvas->DrawTextRecord(&r);
}
