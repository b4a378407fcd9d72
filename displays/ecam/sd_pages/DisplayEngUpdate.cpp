// Drawing of the ENGINE page from its input record.
#include <cstring>

#include "cockpit/CanvasColours.h"
#include "displays/ecam/sd_pages/DisplayEng.h"

using namespace CanvasColour;

// The record is read as pairs, a float with its int four bytes later. Oil values lie in one block
// per engine: quantity, pressure and temperature come from 48, 56 and 64 for the first and from
// 72, 80 and 88 for the second.
void CDisplayEng::Draw(const uint8_t* a)
{
    m_title.DrawTitle("ENGINE", false);

    m_oilQuantityValues = TwinDialValues{FloatAt(a, 48), IntAt(a, 52), FloatAt(a, 72), IntAt(a, 76)};
    // Only the floats are scaled by m_oilPressureFactor; the ints pass through unchanged.
    m_oilPressureValues = TwinDialValues{FloatAt(a, 56) * m_oilPressureFactor, IntAt(a, 60),
                                         FloatAt(a, 80) * m_oilPressureFactor, IntAt(a, 84)};
    m_nacelleValues = TwinDialValues{FloatAt(a, 144), IntAt(a, 148), FloatAt(a, 152), IntAt(a, 156)};

    m_oilQuantity.Draw(m_oilQuantityValues);
    m_n2[0].DrawValue(FloatAt(a, 16), IntAt(a, 20));
    m_n2[1].DrawValue(FloatAt(a, 24), IntAt(a, 28));
    m_n2Legend.DrawFrame();
    m_fuelUsed[0].DrawValue(FloatAt(a, 32), IntAt(a, 36));
    m_fuelUsed[1].DrawValue(FloatAt(a, 40), IntAt(a, 44));
    m_fuelUsedLegend.DrawFrame();
    m_oilPressure.Draw(m_oilPressureValues);
    m_oilTemp[0].Update(FloatAt(a, 64), IntAt(a, 68));
    m_oilTemp[1].Update(FloatAt(a, 88), IntAt(a, 92));
    m_oilTempLegend.DrawFrame();
    m_vibN1[0].Update(FloatAt(a, 96), IntAt(a, 100));
    m_vibN1[1].Update(FloatAt(a, 120), IntAt(a, 124));
    m_vibLegends[0].DrawFrame();
    m_vibN2[0].Update(FloatAt(a, 104), IntAt(a, 108));
    m_vibN2[1].Update(FloatAt(a, 128), IntAt(a, 132));
    m_vibLegends[1].DrawFrame();
    // Byte 166 gates the third vibration row and its legend together, so a zero leaves no legend
    // without values.
    if (a[166] != 0) {
        m_vibN3[0].Update(FloatAt(a, 112), IntAt(a, 116));
        m_vibN3[1].Update(FloatAt(a, 136), IntAt(a, 140));
        m_vibLegends[2].DrawFrame();
    }
    // One nonzero byte is enough to switch both sides to the start view; the nacelle dial needs
    // both to be zero.
    if (a[162] != 0 || a[163] != 0)
        DrawStart(a);
    else
        DrawNacelle();
}

void CDisplayEng::DrawStart(const uint8_t* a)
{
    for (int e = 0; e < 2; ++e)
        m_startValves[e].DrawByState(a[160 + e] != 0 ? 0 : 1);
    if (m_canvas == nullptr)
        return;
    for (int e = 0; e < 2; ++e) {
        char text[16];
        StartAirText(FloatAt(a, 8 * e), IntAt(a, 4 + 8 * e), text, sizeof(text));
        m_canvas->DrawTextCentre(&m_pressurePoints[e], text, Black, Green, BaseDisplay::FontSmall);
    }
    for (int e = 0; e < 2; ++e) {
        const char* letters = IgniterLetters(a[164 + e]);
        // Each letter is drawn alone so that it lands at its own place: 'A' goes to m_aPoints,
        // anything else to m_bPoints, and an empty string draws nothing.
        for (const char* c = letters; *c != '\0'; ++c) {
            const char letter[2] = {*c, '\0'};
            m_canvas->DrawTextLeft(*c == 'A' ? &m_aPoints[e] : &m_bPoints[e], letter, Black, Green,
                                   BaseDisplay::FontSmall);
        }
    }
}

void CDisplayEng::DrawNacelle()
{
    m_nacelle.Draw(m_nacelleValues);
    if (m_canvas == nullptr)
        return;
    // The masks come after the dial so that they can black out what it drew beneath them, and
    // before the labels so that the text stays on top.
    m_canvas->FillRect(&m_masks[0], Black);
    m_canvas->FillRect(&m_masks[1], Black);
    m_canvas->DrawTextCentre(&m_zeroPoint, "0", Black, White, BaseDisplay::FontSmall);
    m_canvas->DrawTextCentre(&m_350Point, "350", Black, White, BaseDisplay::FontSmall);
}
