/*
 * Draws a framed box with a title and up to four rows of number and unit. Setup works out the text
 * positions once and the draw calls only read them: LayoutRows gives the heights, LayoutColumns
 * the horizontal places. DrawValues, DrawValuesOn and DrawValuesTitleColour fill in fixed colours
 * and end in DrawValuesFull. The frame is copied from m_rect at placement and again at set-up, so
 * DrawValuesFull can show an empty frame before Setup has run, holding back title and rows until
 * then.
 */
#include "displays/ecam/sd_items/SystemBox.h"

#include <cmath>

#include "cockpit/CanvasColours.h"
#include "foundation/TextFunctions.h"

SystemBox::SystemBox()
    : SystemBox("%Z% SystemBox Zelk_P_0001_03 SystemBox.cpp $Revision: 1.1 $",
                "%Z% SystemBox Zelk_P_0001_03 SystemBox.h $Revision: 1.1 $")
{}

SystemBox::SystemBox(const char* sourceIdent, const char* headerIdent) : BaseDisplayItem(sourceIdent, headerIdent) {}

void SystemBox::OnInitialise()
{
    m_frame = m_rect;
}

void SystemBox::SetValueShift(int mode, int amount)
{
    // A mode other than 0 or 1 clears the shift; amount 5 gives -5 in mode 0 and +5 in mode 1.
    m_valueShift = mode == 0 ? -amount : mode == 1 ? amount : 0;
}

void SystemBox::Setup(const SystemBoxRecord& r)
{
    m_lastRow = r.lastRow;
    m_valueColumn = r.valueColumn;
    m_unitColumn = r.unitColumn;
    m_font = r.font;
    m_unitColour = r.unitColour;
    // The texts are copied into the box's own arrays, so the record's pointers need not outlive
    // this call; a null title counts as empty.
    CopyText(m_title, r.title != nullptr ? r.title : "", kTextSize);
    // Must be known before LayoutRows, which reserves a line for the title only when there is one.
    m_titleEmpty = m_title[0] == '\0';
    LayoutRows(r);
    LayoutColumns();
    m_setUp = true;
    m_pending = false;
}

void SystemBox::LayoutRows(const SystemBoxRecord& r)
{
    m_frame = m_rect;
    m_titlePoint.y = m_frame.top + 2 * m_widthClass;
    // Outside 1..4 rows the box keeps only its title and frame.
    if (!RowsInRange())
        return;
    for (int i = 0; i <= m_lastRow; ++i)
        CopyText(m_units[i], r.units[i] != nullptr ? r.units[i] : "", kTextSize);
    // The title takes one line of the height. A titled box 100 high with lastRow 2 has 4 lines and
    // a pitch of 25, so its rows sit at 27, 52 and 77 below the top. Without the title it has 3
    // lines, a pitch of 33, and rows at 3, 36 and 69. The range check above keeps the divisor at 1
    // or more.
    const int lines = m_lastRow + 1 + (m_titleEmpty ? 0 : 1);
    const int pitch = (m_frame.bottom - m_frame.top) / lines;
    const int first = m_titleEmpty ? 1 : pitch;
    for (int i = 0; i <= m_lastRow; ++i)
        m_rows[i].value.y = m_rows[i].unit.y = m_frame.top + pitch * i + first + 2;
}

void SystemBox::LayoutColumns()
{
    const int width = m_frame.right - m_frame.left;
    m_titlePoint.x = m_frame.left + width / 2;
    for (auto& row : m_rows) {
        // Percent of the width, cut to whole pixels: width 200 and column 40 give 80 from the left
        // edge, plus the shift. Number and unit get the same shift, so the gap between them stays.
        row.value.x = m_frame.left + static_cast<int>(width * m_valueColumn / 100.0) + m_valueShift;
        row.unit.x = m_frame.left + static_cast<int>(width * m_unitColumn / 100.0) + m_valueShift;
    }
}

void SystemBox::DrawValues(COLORREF frameColour, const SystemBoxValues& v)
{
    DrawValuesOn(CanvasColour::Black, frameColour, v);
}

void SystemBox::DrawValuesOn(COLORREF background, COLORREF frameColour, const SystemBoxValues& v)
{
    DrawValuesFull(CanvasColour::White, background, frameColour, v);
}

void SystemBox::DrawValuesTitleColour(COLORREF titleColour, COLORREF frameColour, const SystemBoxValues& v)
{
    DrawValuesFull(titleColour, CanvasColour::Black, frameColour, v);
}

void SystemBox::DrawValuesFull(COLORREF titleColour, COLORREF background, COLORREF frameColour,
                               const SystemBoxValues& v)
{
    if (m_canvas == nullptr)
        return;
    if (m_setUp) {
        m_canvas->DrawTextCentre(&m_titlePoint, m_title, background, titleColour, m_font);
        // An out-of-range row count starts the loop at -1, so no row is touched and the arrays are
        // not indexed.
        for (int i = RowsInRange() ? m_lastRow : -1; i >= 0; --i) {
            const double value = v.rows[i].value;
            // A value that is no printable number is left out, its unit kept.
            if (std::isfinite(value) && value > -2.0e9 && value < 2.0e9)
                m_canvas->DrawNumberCentre(&m_rows[i].value, value, background, v.rows[i].colour, m_font);
            m_canvas->DrawTextLeft(&m_rows[i].unit, m_units[i], background, m_unitColour, m_font);
        }
    }
    DrawFrame(frameColour);
}

void SystemBox::DrawTitleAndText(const char* text, COLORREF colour)
{
    // Unlike DrawValuesFull, nothing appears before Setup, not even the frame. The frame takes the
    // text's colour.
    if (!m_setUp || m_canvas == nullptr)
        return;
    m_canvas->DrawTextCentre(&m_titlePoint, m_title, CanvasColour::Black, CanvasColour::White, m_font);
    const POINT at{m_frame.left + (m_frame.right - m_frame.left) / 2, m_frame.top + (m_frame.bottom - m_frame.top) / 2};
    m_canvas->DrawTextCentre(&at, text, CanvasColour::Black, colour, m_font);
    DrawFrame(colour);
}

void SystemBox::DrawCentredText(const char* text, COLORREF colour)
{
    if (m_canvas == nullptr)
        return;
    const int w = m_canvas->GetTextWidth(BaseDisplay::FontLarge, "X");
    const int cy = m_rect.top + (m_rect.bottom - m_rect.top) / 2;
    // Works from m_rect and a fixed font, so it needs no Setup. The text point is raised from mid
    // height by half the width of an "X": 10 pixels for a width of 20.
    const POINT at{m_rect.left + (m_rect.right - m_rect.left) / 2, cy - w / 2};
    m_canvas->DrawTextCentre(&at, text, CanvasColour::Black, colour, BaseDisplay::FontLarge);
    DrawFrame(colour);
}

void SystemBox::DrawRowText(int row, COLORREF background, const char* text, COLORREF colour)
{
    if (row < 0 || row >= kRowCount || m_canvas == nullptr)
        return;
    // The text starts at the point on which DrawValuesFull centres the row's number, and it
    // replaces that number while the unit stays.
    m_canvas->DrawTextLeft(&m_rows[row].value, text, background, colour, m_font);
    m_canvas->DrawTextLeft(&m_rows[row].unit, m_units[row], background, m_unitColour, m_font);
}

void SystemBox::DrawFrameThick(COLORREF colour, bool thick)
{
    if (!thick) {
        // The thin case goes through the virtual DrawFrame, so a derived class's override takes
        // effect here too; the thick case draws directly.
        DrawFrame(colour);
        return;
    }
    if (m_canvas != nullptr)
        m_canvas->DrawRect(&m_frame, m_heavyWidthClass, colour);
}

void SystemBox::DrawFrame(COLORREF colour)
{
    if (m_canvas != nullptr)
        m_canvas->DrawRect(&m_frame, m_widthClass, colour);
}

void SystemBox::DrawTitle(COLORREF colour)
{
    if (m_canvas != nullptr)
        m_canvas->DrawTextCentre(&m_titlePoint, m_title, CanvasColour::Black, colour, m_font);
}

void SystemBox::DrawTitleDefaultFont(COLORREF colour)
{
    if (m_canvas != nullptr)
        m_canvas->DrawTextCentre(&m_titlePoint, m_title, CanvasColour::Black, colour, BaseDisplay::FontLarge);
}

void SystemBox::DrawTextAtTitle(const char* text, COLORREF colour)
{
    if (m_canvas != nullptr)
        m_canvas->DrawTextCentre(&m_titlePoint, text, CanvasColour::Black, colour, BaseDisplay::FontLarge);
}

void SystemBox::GetTitlePoint(int* x, int* y) const
{
    *x = m_titlePoint.x;
    *y = m_titlePoint.y;
}
