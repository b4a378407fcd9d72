/*
 * Shows one digit of a value by handing the canvas a record that names the strip, the cell and the
 * roll. The bitmap number, the loaded strip and the canvas must all be set before Draw does
 * anything, and SetGeometry gives the cell its height. The colour methods work on the strip's copy
 * in memory, so a new colour lasts for later draws.
 */
#include "displays/pfd/AltDigit.h"

AltRollParameters AltitudeRollFor(double scale)
{
    AltRollParameters p;
    // The limits belong to the smaller strip: exactly 0.9 takes the 24-pixel one, exactly 0.6 the
    // 16-pixel one.
    if (scale > 0.9) {
        p.resource = kAltitudeDigits40;
        p.pixelsPerDigit = 40;
        p.base = 12.55;
    } else if (scale > 0.6) {
        p.resource = kAltitudeDigits24;
        p.pixelsPerDigit = 24;
        p.base = 12.5;
    } else {
        p.resource = kAltitudeDigits16;
        p.pixelsPerDigit = 16;
        p.base = 12.65;
    }
    return p;
}

void CAltDigit::SetBitmapId(unsigned id)
{
    m_resource = id;
    m_valid = id > 0;
}

void CAltDigit::LoadBitmap(CDC* dc)
{
    m_loaded = true;
    m_memory.CreateCompatibleDC(dc);
    if (m_resource > 0)
        m_bitmap.LoadBitmap(m_resource);
    m_memory.SelectObject(&m_bitmap);
    // Zeroed first, so if nothing is filled in both sizes are 0 and the pixel loops do not run.
    BITMAP bm{};
    m_bitmap.GetBitmap(&bm);
    m_bitmapWidth = bm.bmWidth;
    m_bitmapHeight = bm.bmHeight;
}

void CAltDigit::SetCanvas(BaseDisplay* canvas)
{
    m_canvas = canvas;
    m_bound = canvas != nullptr;
}

void CAltDigit::SetGeometry(const AltDigitGeometry& geometry, int originX, int originY)
{
    // Only the middle of the given cell's height counts. With scale 0.5 and a cell from 100 to
    // 120, the middle is 110 and the drum spans 10 pixels either way.
    m_halfCell = static_cast<int>(geometry.scale * 20);
    m_cell = geometry.cell;
    m_cell.left += originX;
    m_cell.right += originX;
    const int middle = (geometry.cell.top + geometry.cell.bottom) / 2 + originY;
    m_cell.top = middle - m_halfCell;
    m_cell.bottom = middle + m_halfCell;
    m_divisor = geometry.divisor;
    if (geometry.roll != nullptr)
        m_parameters = *geometry.roll;
}

void CAltDigit::Draw(double feet)
{
    // A cell of no height (a zero scale) has nothing to show.
    if (!IsReady() || m_halfCell <= 0 || m_divisor == 0.0)
        return;
    m_roll.source = &m_memory;
    m_roll.bitmap = &m_bitmap;
    m_roll.target = &m_cell;
    m_roll.origin = m_parameters.base;
    m_roll.span = m_parameters.offset;
    m_roll.pixelsPerUnit = m_parameters.pixelsPerDigit;
    m_roll.vertical = m_parameters.vertical;
    m_roll.rollZone = m_parameters.rollZone;
    m_roll.step = m_divisor;
    m_canvas->DrawRollingDigit(feet, &m_roll);
}

void CAltDigit::Recolour(COLORREF colour)
{
    for (int x = 0; x < m_bitmapWidth; ++x)
        for (int y = 0; y < m_bitmapHeight; ++y)
            if (m_memory.GetPixel(x, y) != 0)
                m_memory.SetPixelV(x, y, colour);
}

COLORREF CAltDigit::GetFirstColour() const
{
    for (int x = 0; x < m_bitmapWidth; ++x)
        for (int y = 0; y < m_bitmapHeight; ++y) {
            const COLORREF c = m_memory.GetPixel(x, y);
            // CLR_INVALID has all bits set and would pass the second test. Blue and green lie
            // above the red byte, so a pixel with either of them passes.
            if (c != CLR_INVALID && c > 0x0000FF)
                return c;
        }
    return 0;
}
