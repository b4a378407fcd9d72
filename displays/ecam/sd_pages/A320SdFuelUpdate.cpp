/*
 * Draws one frame of either layout from the page record, using the positions stored at placement.
 * Each Update runs a fixed list of steps that turn record states into colours, or into a choice to
 * draw or skip an item. Quantities, pumps and temperatures go through the same code in both, while
 * valves, fuel on board and fuel used have overrides in the second. Steps that write straight to
 * the canvas check it for null first.
 */
#include "cockpit/CanvasColours.h"
#include "displays/ecam/sd_pages/A320SdFuel.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"

using namespace CanvasColour;

namespace {

// Temperature statuses: drawn green, amber, pulsing, or not at all.
enum TemperatureForm { kTemperatureGreen, kTemperatureAmber, kTemperaturePulsing, kTemperatureHidden };

// Folds the record's status codes into four forms, so DrawTemperature need not know the codes.
// Status 5 gives amber, 3 pulses and 1 shows nothing.
TemperatureForm TemperatureFormOf(int status)
{
    switch (status) {
    case 0: return kTemperatureGreen;
    case 2:
    case 4:
    case 5:
    case 6: return kTemperatureAmber;
    case 3: return kTemperaturePulsing;
    default: return kTemperatureHidden; // 1, above 6 and below 0 carry no temperature
    }
}

} // namespace

// ------------------------------------------------------------------ shared steps

bool CA320SdFuelLayout::Flash() const
{
    // Without a sim block this is false, so pulsing items stay in one phase instead of reading
    // through a null pointer.
    return m_sim != nullptr && m_sim->Get(BlinkPhase30) != 0;
}

void CA320SdFuelLayout::DrawText(POINT at, const char* text, COLORREF colour, int fontId, bool centred)
{
    if (m_canvas == nullptr)
        return;
    if (centred)
        m_canvas->DrawTextCentre(&at, text, Black, colour, fontId);
    else
        m_canvas->DrawTextLeft(&at, text, Black, colour, fontId);
}

void CA320SdFuelLayout::DrawFrameLines(const RECT (&lines)[4], int widthClass, COLORREF colour)
{
    if (m_canvas == nullptr)
        return;
    for (const RECT& l : lines)
        m_canvas->DrawLine(&l, widthClass, colour);
}

void CA320SdFuelLayout::DrawQuantities(const SdA320FuelData& d)
{
    if (m_canvas == nullptr)
        return;
    for (int i = 0; i < kTankCount; ++i) {
        // A fresh record for each tank, so a box flag set for one does not carry over to the next.
        DisplayValueRecord r;
        r.x = m_quantityPoints[i].x;
        r.y = m_quantityPoints[i].y;
        // Always green; a quantity that is no number shows as not valid.
        const bool showable = IsShowableValue(d.tanks[i].value);
        r.value = showable ? d.tanks[i].value : 0.0f;
        // The state depends on the number alone. The tank's own status does not alter it; status 4
        // only adds the box below.
        r.state = showable ? 0 : DisplaySdValue::kInvalidStatus;
        r.background = Black;
        r.flags = DRF_CENTRE | DRF_FONT213;
        if (d.tanks[i].status == 4)
            r.flags |= DRF_BOX;
        r.lineColour = Amber;
        m_canvas->DrawValueRecord(&r);
    }
}

// Covers the six pumps that have a symbol. Entry 6 of the same array is read by DrawLines for the
// line above the APU valve.
void CA320SdFuelLayout::DrawPumps(const SdA320FuelData& d)
{
    for (int p = 0; p < kPumpCount; ++p)
        m_pumps[p].Draw(d.pumps[p]);
}

void CA320SdFuelLayout::DrawValves(const SdA320FuelData& d)
{
    m_valves[kLp1].DrawPosition(d.lpValves[0]);
    m_valves[kLp2].DrawPosition(d.lpValves[1]);
    m_valves[kApuValve].DrawPosition(d.apuLpValveClosed);
    m_valves[kCrossfeed].DrawState(d.crossfeed);
}

void CA320SdFuelLayout::DrawLines(const SdA320FuelData& d)
{
    // The canvas draws this blue with its cyan pen.
    for (SystemLine& top : m_tankTops)
        top.Draw(Blue);
    // These stay green whatever the pumps and valves do; only the lines below react to the record.
    for (int line : {kEngine1Feed, kRiserLeft, kCrossfeedLeft, kApuDown, kEngine2Feed, kRiserRight, kCrossfeedRight})
        m_lines[line].Draw(Green);
    // Green needs both an open valve and state 1 in entry 6; either one missing turns the line
    // amber.
    m_lines[kApuUp].Draw(d.apuLpValveClosed == 0 && d.pumps[6] == 1 ? Green : Amber);
    // Only state 3 counts as open, so for any other state the stubs beside the valve are not drawn
    // green.
    const bool crossfeedOpen = d.crossfeed == 3;
    m_lines[kCrossfeedStubLeft].DrawIf(Green, crossfeedOpen);
    m_lines[kCrossfeedStubRight].DrawIf(Green, crossfeedOpen);
    for (int p = 0; p < kPumpCount; ++p)
        m_lines[PumpStub(p)].DrawIf(Green, d.pumps[p] == 1);
    // Colour follows lpValveNormal, not the valve position in lpValves, and the line is drawn in
    // both cases.
    m_lines[kEngine1Line].Draw(d.lpValveNormal[0] != 0 ? Green : Amber);
    m_lines[kEngine2Line].Draw(d.lpValveNormal[1] != 0 ? Green : Amber);
}

void CA320SdFuelLayout::DrawFob(const SdA320FuelData& d)
{
    DrawFrameLines(m_fobOuter, 5, White);
    if (d.fuelOnBoard.status == 1) {
        // Degraded: the number at the box corner, framed in amber, no label.
        if (m_canvas != nullptr) {
            // The item lends only its corner here. The number goes directly to the canvas, so
            // status 1 never reaches m_fob.Update.
            const RECT& box = m_fob.GetStoredRect();
            const bool showable = IsShowableValue(d.fuelOnBoard.value);
            DisplayValueRecord r;
            r.x = box.left;
            r.y = box.top;
            r.value = showable ? d.fuelOnBoard.value : 0.0f;
            r.state = showable ? 0 : DisplaySdValue::kInvalidStatus;
            r.background = Black;
            r.lineColour = White;
            m_canvas->DrawValueRecord(&r);
        }
        DrawFrameLines(m_fobInner, 1, Amber);
        return;
    }
    m_fob.Update(d.fuelOnBoard.value, d.fuelOnBoard.status);
    DrawText(m_fobPoint, "FOB", White, BaseDisplay::FontLarge);
}

void CA320SdFuelLayout::DrawFuelUsed(const SdA320FuelData& d)
{
    DrawText(m_fusedPoints[0], "F-USED", White, BaseDisplay::FontLarge);
    DrawText(m_fusedPoints[1], "F-USED", White, BaseDisplay::FontLarge);
    DrawText(m_enginePoints[0], "1", d.engineRunning[0] != 0 ? White : Amber, BaseDisplay::FontLarge);
    DrawText(m_enginePoints[1], "2", d.engineRunning[1] != 0 ? White : Amber, BaseDisplay::FontLarge);
    for (int e = 0; e < 2; ++e)
        m_fuelUsed[e].Update(d.fuelUsed[e].value, d.fuelUsed[e].status);
}

// The unit is only a caption. Nothing in these steps converts a value, so the record's numbers
// have to be in the unit that unitsKg names.
void CA320SdFuelLayout::DrawLabels(const SdA320FuelData& d)
{
    DrawText(m_leftPoint, "LEFT", White, BaseDisplay::FontLarge);
    DrawText(m_rightPoint, "RIGHT", White, BaseDisplay::FontLarge);
    DrawText(m_apuPoint, "APU", White, BaseDisplay::FontLarge);
    DrawText(m_centrePoint, "CTR", White, BaseDisplay::FontLarge);
    DrawText(m_unitPoint, MassUnit(d), Cyan, BaseDisplay::FontSmall);
}

void CA320SdFuelLayout::DrawTemperatures(const SdA320FuelData& d)
{
    // The centre tank's temperature is not shown.
    static constexpr int kTanks[kTemperatureCount] = {kLeftOuter, kLeftInner, kRightInner, kRightOuter};
    // Four boxes are mapped onto five tanks: box 2 reads temperatures[3], the right inner tank,
    // because the centre's entry is skipped.
    for (int i = 0; i < kTemperatureCount; ++i)
        DrawTemperature(m_temperatures[i], d.temperatures[kTanks[i]]);
    for (CTextBox& b : m_degrees)
        b.DrawDegreesC(Cyan);
}

// Amber statuses 2, 4, 5 and 6 are all passed on as 4, and green as 0. The pulsing form keeps
// status 0 and hands the blink phase to DrawSized. A hidden temperature draws nothing, though its
// degree caption still appears.
void CA320SdFuelLayout::DrawTemperature(DisplaySdValue& item, const SdValue& t)
{
    switch (TemperatureFormOf(t.status)) {
    case kTemperatureGreen: item.Update(t.value, 0); break;
    case kTemperatureAmber: item.Update(t.value, 4); break;
    case kTemperaturePulsing: item.DrawSized(t.value, 0, Flash()); break;
    case kTemperatureHidden: break;
    }
}

void CA320SdFuelLayout::DrawTransferValve(A320FuelXfr& valve, int state)
{
    // States 1 and 2 lie across in green and 4 stands upright in green. Any other value, such as 0
    // or 3, falls through to upright amber.
    if (state == 1 || state == 2)
        valve.DrawHorizontal(Green);
    else if (state == 4)
        valve.DrawVertical(Green);
    else
        valve.DrawVertical(Amber); // closed, unknown or not valid
}

// ------------------------------------------------------------------ first layout

void CA320SdFuelLayout::Update(const SdA320FuelData& d)
{
    m_title.DrawTitle("FUEL", true);
    m_outline.DrawFrame();
    DrawQuantities(d);
    DrawPumps(d);
    DrawValves(d);
    DrawLines(d);
    DrawFob(d);
    DrawFuelUsed(d);
    DrawLabels(d);
    DrawTemperatures(d);
    // The index is the side given to the item by PlaceTransferValves, 0 for left and 1 for right.
    DrawTransferValve(m_transfer[0], d.outerTransferValves[0]);
    DrawTransferValve(m_transfer[1], d.outerTransferValves[1]);
}

// ------------------------------------------------------------------ second layout

void CA321SdFuelLayout::DrawValves(const SdA320FuelData& d)
{
    // The APU valve is left out because this layout never places it; the arrow drawn in Update
    // shows its state instead.
    m_valves[kLp1].DrawPosition(d.lpValves[0]);
    m_valves[kLp2].DrawPosition(d.lpValves[1]);
    m_valves[kCrossfeed].DrawState(d.crossfeed);
}

// Draws the two values only. The captions and engine numbers that the first layout draws in this
// step come from DrawLegends here.
void CA321SdFuelLayout::DrawFuelUsed(const SdA320FuelData& d)
{
    for (int e = 0; e < 2; ++e)
        m_fuelUsed[e].Update(d.fuelUsed[e].value, d.fuelUsed[e].status);
}

void CA321SdFuelLayout::DrawLegends(const SdA320FuelData& d)
{
    DrawText(m_enginePoints[0], "1", d.engineRunning[0] != 0 ? White : Amber, BaseDisplay::FontLarge);
    DrawText(m_enginePoints[1], "2", d.engineRunning[1] != 0 ? White : Amber, BaseDisplay::FontLarge);
    DrawText(m_fusedLegend, "F.USED", White, BaseDisplay::FontLarge, true);
    DrawText(m_bothLegend, "1+2", White, BaseDisplay::FontLarge, true);
    DrawText(m_legendUnit, MassUnit(d), Cyan, BaseDisplay::FontSmall, true);
    if (m_canvas != nullptr)
        for (const RECT& l : m_legendLines)
            m_canvas->DrawLine(&l, m_wideLine, White);
}

// Status 1 adds the inner amber frame but, unlike in the first layout, the value still goes
// through m_fob and the label stays.
void CA321SdFuelLayout::DrawFob(const SdA320FuelData& d)
{
    DrawFrameLines(m_fobOuter, 5, White);
    m_fob.Update(d.fuelOnBoard.value, d.fuelOnBoard.status);
    DrawText(m_fobLabel, "FOB   :", White, BaseDisplay::FontLarge);
    DrawText(m_fobUnit, MassUnit(d), Cyan, BaseDisplay::FontSmall);
    if (d.fuelOnBoard.status == 1)
        DrawFrameLines(m_fobInner, 1, Amber);
}

void CA321SdFuelLayout::DrawFuelFlow(const SdA320FuelData& d)
{
    DrawText(m_fuelFlowLabel, "F.FLOW", White, BaseDisplay::FontSmall);
    DrawText(m_fuelFlowBoth, "1+2    :", White, BaseDisplay::FontSmall);
    DrawText(m_fuelFlowUnit, d.unitsKg != 0 ? "KG/MIN" : "LB/MIN", Cyan, BaseDisplay::FontSmall);
    // Checked after the captions, so a nonzero status removes the number and leaves its row
    // labelled.
    if (d.fuelFlowStatus != 0 || m_canvas == nullptr)
        return;
    const bool showable = IsShowableValue(d.fuelFlow);
    DisplayValueRecord r;
    r.x = m_fuelFlowValue.x;
    r.y = m_fuelFlowValue.y;
    r.value = showable ? d.fuelFlow : 0.0f;
    r.state = showable ? 0 : DisplaySdValue::kInvalidStatus;
    r.background = Black;
    r.flags = DRF_FONT160;
    r.lineColour = White;
    m_canvas->DrawValueRecord(&r);
}

// Hides the base Update and does not override it: a call through a CA320SdFuelLayout reference
// would run the first layout's list. DrawLines is not called, since it would draw tank tops, stubs
// and APU lines that have no placement here.
void CA321SdFuelLayout::Update(const SdA320FuelData& d)
{
    m_title.DrawTitle("FUEL", true);
    m_outline321.DrawFrame();
    DrawQuantities(d);
    DrawPumps(d);
    DrawValves(d);
    for (int line : {kEngine1Feed, kRiserLeft, kEngine2Feed, kRiserRight, kCrossfeedLeft, kCrossfeedRight})
        m_lines[line].Draw(Green);
    // Drawn green whatever the pump states; in this layout only the pump symbols show which pumps
    // run.
    for (SystemLine& l : m_secondPumpLines)
        l.Draw(Green);
    // The test is the reverse of the first layout's: the stubs disappear only for state 4. A state
    // of 1 hides them there and shows them here.
    const bool crossfeedShut = d.crossfeed == 4;
    m_lines[kCrossfeedStubLeft].DrawIf(Green, !crossfeedShut);
    m_lines[kCrossfeedStubRight].DrawIf(Green, !crossfeedShut);
    // The engine lines vanish when the LP valve state is 4, where the first layout keeps them and
    // turns them amber by lpValveNormal.
    m_lines[kEngine1Line].DrawIf(Green, d.lpValves[0] != 4);
    m_lines[kEngine2Line].DrawIf(Green, d.lpValves[1] != 4);
    DrawFuelUsed(d);
    DrawLegends(d);
    DrawTemperatures(d);
    DrawText(m_apuLabel, "APU", White, BaseDisplay::FontLarge);
    // Green for an open APU valve, white otherwise. Entry 6 of the pumps plays no part here.
    m_apuArrow.Draw(d.apuLpValveClosed == 0 ? Green : White);
    DrawFob(d);
    DrawFuelFlow(d);
}
