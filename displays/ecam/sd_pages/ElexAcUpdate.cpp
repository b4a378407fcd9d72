// Drawing of the ELEC AC page from its input record.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "cockpit/CanvasColours.h"
#include "displays/ecam/sd_pages/ElexAc.h"

using namespace CanvasColour;

// Uses m_canvas without a check, so callers must make sure that it is set. Draw does this by
// returning early before its first DrawIdg or DrawText call.
void CElexAc::DrawText(const POINT& at, const char* text, COLORREF colour, uint16_t flags)
{
    DisplayTextRecord t;
    t.x = at.x;
    t.y = at.y;
    t.text = text;
    t.background = Black;
    t.colour = colour;
    t.flags = flags;
    t.lineColour = White;
    m_canvas->DrawTextRecord(&t);
}

// The block holds each float 4 bytes after its status byte: voltage at 4, load at 12, frequency at
// 20. A cleared status turns that value amber, and byte 29 does the same for the title.
void CElexAc::DrawGenerator(const uint8_t* g, Generator& box)
{
    GeneratorValues v;
    v.load = {FloatAt(g, 12), g[8] ? Green : Amber};
    v.voltage = {FloatAt(g, 4), g[0] ? White : Amber};
    v.frequency = {FloatAt(g, 20), g[16] ? White : Amber};
    v.frameColour = White;
    v.titleColour = g[29] ? White : Amber;
    box.DrawValues(v);
}

// When on, the box shows fixed values of 115 V and 400 Hz; the record only supplies the on flag.
// When off, just the title is drawn.
void CElexAc::DrawExternal(SystemBox& box, SystemTriangle& arrow, bool on)
{
    if (!on) {
        arrow.Draw(White);
        box.DrawTitle(White);
        return;
    }
    arrow.Draw(Green);
    SystemBoxValues v;
    v.rows[0] = {115.0, Green};
    v.rows[1] = {400.0, Green};
    box.DrawValues(White, v);
}

void CElexAc::DrawIdg(int side, const uint8_t* idg)
{
    const POINT(&a)[4] = m_idgGrid[side][0];
    const POINT(&b)[4] = m_idgGrid[side][1];
    DrawText(a[0], "IDG", idg[9] ? White : Amber, DRF_CENTRE);
    DrawText(b[0], side == 0 ? "1" : "2", idg[8] ? White : Amber, 0);
    struct Row {
        const char* label;
        float value;
        float limit;
    };
    const Row rows[2] = {{"C", FloatAt(idg, 0), 185.0f}, {"RISE", FloatAt(idg, 4), 20.0f}};
    for (int i = 0; i < 2; ++i) {
        DrawText(a[1 + i], rows[i].label, Cyan, 0);
        const float v = rows[i].value;
        // A temperature no int can hold is shown as invalid.
        if (!IsPrintableValue(v)) {
            DrawText(b[1 + i], "XX", Amber, DRF_CENTRE);
            continue;
        }
        char text[16];
        std::snprintf(text, sizeof(text), "%d", static_cast<int>(v));
        // The comparison uses the float, not the printed whole number, and the limit itself counts
        // as exceeded: 184.9 prints as a green 184, while 185.0 is amber.
        DrawText(b[1 + i], text, v < rows[i].limit ? Green : Amber, DRF_CENTRE);
    }
    // The row has room for one warning, so the order sets the priority: DISC hides LO PR, which
    // hides OVER TEMP.
    const char* warning = idg[12] ? "DISC" : idg[10] ? "LO PR" : idg[11] ? "OVER TEMP" : nullptr;
    if (warning != nullptr)
        DrawText(a[3], warning, Amber, DRF_CENTRE);
}

void CElexAc::Draw(const uint8_t* r)
{
    // The feed word shares its two bytes with r[0] and r[1], and is read in the machine's byte
    // order.
    uint16_t word = 0;
    std::memcpy(&word, r, sizeof(word));

    m_title.DrawTitles("ELEC", "AC");
    DrawGenerator(r + 32, m_generators[0]);
    DrawGenerator(r + 64, m_generators[1]);
    m_triangles[kApuGen].Draw(r[17] ? Green : White);
    // The title is drawn even when r[17] is clear; the values appear only when it is set.
    m_generators[2].DrawTitle(White);
    if (r[17])
        DrawGenerator(r + 96, m_generators[2]);
    if (r[20])
        DrawExternal(m_boxes[kBoxExtA], m_triangles[kExtA], r[18] != 0);
    if (r[21])
        DrawExternal(m_boxes[kBoxExtB], m_triangles[kExtB], r[19] != 0);

    if (word & 0x0001)
        Line(1).DrawArrowUp(Green);
    if (word & 0x0002)
        Line(2).DrawArrowUp(Green);
    struct Feed {
        uint16_t bit;
        int lines[3];
    };
    // Each entry lists the lines that form one path, with 0 as padding for shorter ones. Paths may
    // share a line, which is then drawn again in the same green.
    static constexpr Feed kFeeds[] = {
        {0x0004, {10, 12, 13}}, {0x0008, {10, 11, 14}}, {0x0010, {7, 8, 13}},
        {0x0020, {7, 9, 14}},   {0x0040, {3, 4, 0}},    {0x0080, {5, 6, 0}},
        {0x0100, {16, 18, 13}}, {0x0200, {16, 17, 14}}, {0x0400, {19, 13, 14}},
    };
    for (const Feed& f : kFeeds) {
        if ((word & f.bit) == 0)
            continue;
        for (int n : f.lines)
            if (n != 0)
                Line(n).Draw(Green);
    }
    if (r[6])
        Line(15).Draw(Green);

    m_buses[kAc1].Draw(r[2] != 0);
    m_buses[kAc2].Draw(r[3] != 0);
    m_buses[kAcEss].Draw(r[6] != 0);

    const COLORREF c = r[25] ? Amber : White;
    // A symbol that is not green takes c for both symbol and label, so r[25] turns all the
    // inactive ones amber at once.
    auto tr = [this, c](Triangle t, bool green) {
        if (green)
            m_triangles[t].Draw(Green);
        else
            m_triangles[t].DrawWithLabelColour(c, c);
    };
    tr(kTr1, r[2] != 0);
    tr(kTr2, r[3] != 0);
    tr(kApuTr, r[3] != 0);
    // A set r[26] keeps ESS TR from going green, and also switches the static inverter and its
    // Line(20) on below.
    tr(kEssTr, r[6] != 0 && r[26] == 0);

    // DrawText needs the canvas, so everything after this point is skipped without one, including
    // the static inverter and the emergency generator symbol.
    if (m_canvas == nullptr)
        return;
    DrawIdg(0, r + 128);
    DrawIdg(1, r + 144);

    // COMMERCIAL OFF takes precedence when both flags are set, since the two texts share one
    // place.
    const char* commercial = r[24] ? "COMMERCIAL OFF" : r[23] ? "GALLEY PARTIAL SHED" : nullptr;
    if (commercial != nullptr)
        DrawText(m_commercialPoint, commercial, White, DRF_CENTRE | DRF_FONT160);

    if (!r[26]) {
        m_triangles[kStatInv].Draw(White);
        m_boxes[kBoxStatInv].DrawTitle(White);
    } else {
        m_triangles[kStatInv].Draw(Green);
        m_boxes[kBoxStatInv].DrawTitle(White);
        SystemBoxValues v;
        v.rows[0] = {115.0, Green};
        v.rows[1] = {400.0, Green};
        m_boxes[kBoxStatInv].DrawValues(White, v);
        Line(20).Draw(Green);
    }

    const COLORREF e = r[29] ? White : Amber;
    DrawText(m_emerGenPoint, "EMER GEN", e, DRF_FONT160);
    m_triangles[kEmerGen].Draw(e);

    if (r[27])
        DrawText(m_shedPoint, "SHED", Amber, DRF_FONT160);
    if (r[28])
        DrawText(m_landingRecoveryPoint, "LND RCVRY", Green, DRF_FONT160);
}
