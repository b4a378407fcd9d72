// Drawing of the A320 ELEC page from its input record.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "cockpit/CanvasColours.h"
#include "displays/ecam/sd_pages/A320SdElec.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "simdata/EcamRecords.h"

using namespace CanvasColour;

namespace {

// Copied with memcpy because a byte pointer gives no alignment guarantee for a 16-bit read. The
// bytes are taken in the host's order.
uint16_t WordAt(const uint8_t* p, int offset)
{
    uint16_t v;
    std::memcpy(&v, p + offset, sizeof(v));
    return v;
}

} // namespace

// Positions come ready from Layout. m_canvas is used unchecked, so calls belong after the null
// return in Draw.
void CA320SdElec::DrawText(const POINT& at, const char* text, COLORREF colour, uint16_t flags)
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

// Blanks the rectangle first, then outlines its top and right, and the bottom on request. The left
// edge is left open in both forms.
void CA320SdElec::DrawTab(const RECT& tab, bool bottom)
{
    const int w = m_trs[2].GetLineWidth();
    m_canvas->FillRect(&tab, Black);
    m_canvas->DrawLine(tab.left, tab.top, tab.right, tab.top, w, White);
    m_canvas->DrawLine(tab.right, tab.top, tab.right, tab.bottom, w, White);
    if (bottom)
        m_canvas->DrawLine(tab.right, tab.bottom, tab.left, tab.bottom, w, White);
}

// A set byte 28 shows the generator as off and skips the readings. Otherwise each reading is green
// when its own status byte is nonzero and amber when it is 0. idg is null for the APU generator,
// so it is tested before use.
void CA320SdElec::DrawGenerator(const uint8_t* g, int index, const uint8_t* idg)
{
    Generator& box = m_generators[index];
    if (g[28]) {
        box.DrawOffNumbered(idg != nullptr && idg[8] != 0, index);
        return;
    }
    GeneratorValues v;
    v.load = {FloatAt(g, 12), g[8] ? Green : Amber};
    v.voltage = {FloatAt(g, 4), g[0] ? Green : Amber};
    v.frequency = {FloatAt(g, 20), g[16] ? Green : Amber};
    v.frameColour = White;
    v.titleColour = g[29] ? White : Amber;
    box.DrawValues(v);
}

void CA320SdElec::DrawIdg(int side, const uint8_t* idg)
{
    const IdgPoints& d = m_idg[side];
    const float temperature = FloatAt(idg, 0);
    const bool printable = IsPrintableValue(temperature);
    // 185 itself counts as hot: 184.9 is not, 185.0 is. A value that cannot be printed is hot too,
    // which also turns the IDG label amber.
    const bool hot = !printable || !(temperature < 185.0f);
    DrawText(d.label, "IDG", idg[9] && !hot && !idg[10] && !idg[12] ? White : Amber, DRF_CENTRE | DRF_FONT213);
    if (!printable) {
        // A temperature no int can hold is shown as invalid.
        DrawText(d.temperature, "XX", Amber, DRF_CENTRE | DRF_FONT213);
    } else {
        char text[16];
        std::snprintf(text, sizeof(text), "%d", static_cast<int>(temperature));
        // The pulsing band excludes both ends: 150 alternates with the blink phase between the
        // small and the large font, green in both, while 147 stays large.
        const bool pulse = temperature > 147.0f && temperature < 185.0f && m_sim != nullptr && m_sim->Get(BlinkPhase30);
        if (pulse) {
            const POINT low{d.temperature.x, d.temperature.y + m_canvas->GetSmallFontOffset()};
            DrawText(low, text, Green, DRF_CENTRE | DRF_FONT160);
        } else {
            DrawText(d.temperature, text, hot ? Amber : Green, DRF_CENTRE | DRF_FONT213);
        }
    }
    DrawText(d.number, side == 0 ? "1" : "2", idg[8] ? White : Amber, DRF_FONT213);
    DrawText(d.unit, "C", Cyan, DRF_FONT213);
    DrawText(d.riseLabel, "RISE", White, DRF_FONT160);
    const float rise = FloatAt(idg, 4);
    if (IsPrintableValue(rise)) {
        char text[16];
        std::snprintf(text, sizeof(text), "%d", static_cast<int>(rise));
        DrawText(d.riseValue, text, rise < 20.0f ? Green : Amber, DRF_FONT160);
    } else {
        DrawText(d.riseValue, "XX", Amber, DRF_FONT160);
    }
    // Only one warning is drawn, so the order of the tests is the priority: with bytes 10 and 12
    // both set, DISC is shown and LO PR is not.
    const char* warning = idg[12] ? "DISC" : idg[10] ? "LO PR" : idg[11] ? "OVER TEMP" : nullptr;
    if (warning != nullptr)
        DrawText(d.warning, warning, Amber, DRF_FONT160);
}

// Reads the record in two ways, as raw bytes and flag words by offset and as an SdA320ElecData, so
// a change to the record layout must be followed in both. Lines are selected by the numbers that
// Layout gave them.
void CA320SdElec::Draw(const uint8_t* r)
{
    const uint16_t dc = WordAt(r, 0);
    const uint16_t ac = WordAt(r, 2);

    const SdA320ElecData d = RecordAt<SdA320ElecData>(r, 0);
    m_title.DrawTitles("ELEC", "");
    for (int b = 0; b < 2; ++b) {
        const SdA320Battery& battery = d.batteries[b];
        m_batteries[b].DrawA320(battery.voltage, battery.voltageStatus, battery.current, battery.currentStatus);
    }
    const COLORREF c1 = (dc & 0x0080) ? Amber : Green;
    const COLORREF c2 = (dc & 0x0100) ? Amber : Green;
    if (dc & 0x0008)
        Line(19).DrawArrowRight(c1);
    if (d.batteryBytes2[0])
        Line(19).DrawArrowLeft(c1);
    if (dc & 0x0010)
        Line(20).DrawArrowLeft(c2);
    if (d.batteryBytes2[1])
        Line(20).DrawArrowRight(c2);

    if (m_canvas == nullptr)
        return;
    const bool emerRunning = r[29] != 0;
    const bool emerSupplying = r[30] != 0;
    // Supplying wins over running: readings, tab and green arrow in the first case, only the name
    // and a white arrow in the second.
    if (emerSupplying) {
        SystemBoxValues v;
        v.rows[0] = {115.0, Green};
        v.rows[1] = {400.0, Green};
        m_emerGen.DrawValues(White, v);
        DrawTab(m_emerGenTab, false);
        m_emerGenArrow.Draw(Green);
    } else if (emerRunning) {
        m_emerGen.DrawTextAtTitle("EMER GEN", White);
        m_emerGenArrow.Draw(White);
    }

    const SdElecRectifier& essTr = d.rectifiers[2];
    const int essStatus = essTr.voltage.status;
    if (essStatus == 1) {
        m_trs[2].DrawName(White);
        m_essTrArrow.Draw(White);
    } else {
        m_trs[2].Draw(essTr.voltage.value, essStatus, essTr.current.value, essTr.current.status, Amber);
        DrawTab(m_essTrTab, true);
        m_essTrArrow.Draw(Green);
    }

    auto lines = [this](std::initializer_list<int> numbers) {
        for (int n : numbers)
            Line(n).Draw(Green);
    };
    if (ac & 0x0001)
        lines({1});
    if (ac & 0x0002)
        lines({2});
    if (r[4])
        lines({3});
    if (r[5])
        lines({4});
    if (ac & 0x0040)
        lines({7});
    if (ac & 0x0080)
        lines({8});
    if ((ac & 0x0004) && (ac & 0x0010))
        lines({14, 15, 10, 18});
    if ((ac & 0x8000) && (ac & 0x0010))
        lines({16, 11, 18});
    if (ac & 0x0008) {
        lines({17});
        if ((ac & 0x0010) && !(ac & 0x0001))
            lines({14, 10});
        if ((ac & 0x0010) && !(ac & 0x0002))
            lines({15, 16, 11});
    }
    if (emerRunning && emerSupplying)
        lines({30, 31});
    if (essStatus == 0 && r[8] && (r[4] || r[5]))
        lines({28});
    if (ac & 0x1000)
        lines({9, 10, 13});
    if (ac & 0x2000)
        lines({9, 11, 12});
    if (dc & 0x0020)
        lines({5});
    if (dc & 0x0200)
        lines({6});
    if (dc & 0x0001)
        lines({21, 22});
    if (dc & 0x0004)
        lines({23});
    if (dc & 0x1000)
        lines({24, 25});
    if (dc & 0x2000)
        lines({26, 27});
    if (essStatus == 0)
        lines({29});

    m_buses[kDc1].Draw(r[6] != 0);
    m_buses[kDc2].Draw(r[7] != 0);
    m_buses[kDcEss].Draw(r[10] != 0);
    // Both batteries off (or no number): the DC BAT bar shows the failure cross.
    const bool batteriesOff = !(d.batteries[0].voltage >= 0.1f) && !(d.batteries[1].voltage >= 0.1f);
    m_buses[kDcBat].DrawWithCross(r[12] != 0, batteriesOff);
    m_buses[kAc1].Draw(r[4] != 0);
    m_buses[kAc2].Draw(r[5] != 0);
    m_buses[kAcEss].Draw(r[8] != 0);

    if (r[248])
        DrawText(m_shedPoints[0], "SHED", Amber, DRF_FONT160);
    if (r[27])
        DrawText(m_shedPoints[1], "SHED", Amber, DRF_FONT160);
    if (r[28])
        DrawText(m_landingRecoveryPoint, "LND RCVRY", Green, DRF_FONT160);

    for (int i = 0; i < 2; ++i) {
        const SdElecRectifier& tr = d.rectifiers[i];
        m_trs[i].Draw(tr.voltage.value, tr.voltage.status, tr.current.value, tr.current.status, Amber);
    }

    // Generator blocks start 32 bytes apart (36, 68, 100) and IDG blocks 16 apart (132, 148). The
    // IDG block is passed along because the off form needs its byte 8.
    DrawGenerator(r + 36, 0, r + 132);
    DrawGenerator(r + 68, 1, r + 148);
    m_apuGenArrow.Draw(r[18] ? Green : White);
    // Byte 19 alone gives only the title; byte 18 calls for the full box, whatever byte 19 holds.
    if (r[19])
        m_generators[2].DrawTitle(White);
    if (r[18])
        DrawGenerator(r + 100, 2, nullptr);

    DrawIdg(0, r + 132);
    DrawIdg(1, r + 148);

    if (r[20] || r[21]) {
        SystemBoxValues v;
        v.rows[0] = {115.0, Green};
        v.rows[1] = {400.0, Green};
        m_ext.DrawValues(White, v);
    }
    if (r[23]) {
        DrawText(m_galleyPoint, "GALLEY", White, DRF_FONT213);
        DrawText(m_galleyShedPoint, "SHED", White, DRF_FONT213);
    }
}
