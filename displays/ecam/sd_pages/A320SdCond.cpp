/*
 * Draws the A320 COND page: the generic outline and zones, plus a hot-air duct whose riser feeds
 * up to two cargo compartments. Layout adjusts the base class's placement values before running
 * its layout, then hangs the duct, riser and compartments on the items already placed. Draw first
 * stores whether the hot-air valve has code 3, because DrawZoneController reads that flag for its
 * colour, and then draws the zones, duct, texts and fitted compartments. The same green or amber
 * runs through the duct, the riser and the cargo lines.
 */
#include "displays/ecam/sd_pages/A320SdCond.h"

#include <cstring>

#include "cockpit/CanvasColours.h"
#include "simdata/EcamRecords.h"

using namespace CanvasColour;

namespace {

A320CargoCtl::Fields CargoOf(const SdA320CargoCompartment& c)
{
    A320CargoCtl::Fields f{};
    f.ductTemperature = c.ductTemperature;
    f.trimValve = c.trimValve;
    f.compartmentTemperature = c.compartmentTemperature;
    f.inletCode = c.inletValve;
    f.outletCode = c.outletValve;
    f.ductHigh = c.ductHigh;
    return f;
}

} // namespace

// ---- A320CargoCtl ----------------------------------------------------------------

void A320CargoCtl::Place(const DisplayBoxRecord& controller, const DisplayBoxRecord& inlet,
                         const DisplayBoxRecord& outlet, const DisplayBoxRecord& label, const char* name,
                         POINT riserEnd, double scale)
{
    // The controller's own value is switched off because DrawCompartment places the duct
    // temperature itself with DrawNumber.
    HideValue();
    ShowHotLegend();
    ShowColdLegend();
    InitialiseBox(controller);
    POINT b{};
    GetBottomCentre(&b);
    m_inlet.InitialiseBox(inlet);
    m_outlet.InitialiseBox(outlet);
    // Lengths are scaled through m_inlet, so its box must be initialised before the first use of
    // u.
    auto u = [this](int n) { return m_inlet.ScaleLength(n); };
    // The frame is 200 wide and 70 high in scaled units, centred over the middle of the
    // controller's bottom edge.
    m_frame = RECT{b.x - u(100), b.y - u(208), b.x + u(100), b.y - u(138)};
    SystemLinePixelRecord line;
    line.scale = scale;
    line.canvas = GetCanvas();
    // SetPoints hands over scale and canvas, and SetEnds then fixes the ends. The supply runs
    // level from the riser to above or below the controller's centre, and the drop joins it there
    // and runs vertically to the controller's bottom edge.
    m_supply.SetPoints(line);
    m_supply.SetEnds(riserEnd.x, riserEnd.y, b.x, riserEnd.y);
    m_drop.SetPoints(line);
    m_drop.SetEnds(b.x, riserEnd.y, b.x, b.y);
    POINT inletTop{};
    m_inlet.GetTopCentre(&inletTop);
    m_ductPoint = POINT{inletTop.x - u(15), inletTop.y - u(35)};
    m_label.InitialiseBox(label);
    m_label.SetText(name, SdTextStyle{1, 0, 0, 0});
    POINT labelRight{};
    m_label.GetRightMiddle(&labelRight);
    m_compartmentPoint = POINT{labelRight.x + u(100), labelRight.y - u(2)};
}

void A320CargoCtl::DrawNumber(POINT at, float value, int status)
{
    DisplayValueRecord r;
    r.x = at.x;
    r.y = at.y;
    r.value = value;
    r.state = status;
    r.background = Black;
    r.flags = DRF_CENTRE | DRF_FONT213;
    r.lineColour = Black;
    GetCanvas()->DrawValueRecord(&r);
}

// Checks the canvas once for the whole compartment; DrawNumber uses it without a check of its own.
void A320CargoCtl::DrawCompartment(const Fields& f, COLORREF line, int frameWidth)
{
    BaseDisplay* canvas = GetCanvas();
    if (canvas == nullptr)
        return;
    canvas->DrawRect(&m_frame, frameWidth, White);
    m_drop.Draw(line);
    m_supply.Draw(line);
    // The 0.0f stands in the place of the value hidden by Place; the trim valve position is what
    // matters here.
    Draw(0.0f, f.trimValve, line);
    m_inlet.DrawState(f.inletCode);
    m_outlet.DrawState(f.outletCode);
    // A high duct temperature selects display state 4, a normal one 0. The compartment temperature
    // has no such flag and uses 0.
    DrawNumber(m_ductPoint, f.ductTemperature, f.ductHigh != 0 ? 4 : 0);
    DrawNumber(m_compartmentPoint, f.compartmentTemperature, 0);
    m_label.Draw(White);
}

// ---- CA320SdCond -----------------------------------------------------------------

CA320SdCond::CA320SdCond() : CDisplayCond() {}

int CA320SdCond::HotAirState(int32_t code)
{
    return code == 3 ? 1 : code == 4 ? 3 : 5;
}

// Differs from HotAirState in code 4 alone: state 0 here, state 3 there.
int CA320SdCond::CargoHotAirState(int32_t code)
{
    return code == 3 ? 1 : code == 4 ? 0 : 5;
}

void CA320SdCond::Layout()
{
    // These base members are set before the base layout runs so that it can place its items by
    // them. m_rowTop becomes 20 + 15.5 = 35.5, which puts the hot-air valve at 42.5 and the HOT
    // and AIR texts at 41.5 and 45.5.
    m_outlineLeft = 5;
    m_outlineTop = 20;
    m_rowBase = 5;
    m_rowTop = m_outlineTop + 15.5;
    CDisplayCond::Layout();

    m_hotAirValve.InitialiseBox(BoxRecord(6, 6, 80 - 6, m_rowTop + 7));
    m_cargoHotAirValve.InitialiseBox(BoxRecord(6, 6, 55, 80));

    POINT zoneBottom{}, valveLeft{};
    m_controllers[0].GetBottomCentre(&zoneBottom);
    m_hotAirValve.GetLeftMiddle(&valveLeft);
    SystemLinePixelRecord line;
    line.scale = m_scale;
    line.canvas = m_canvas;
    m_hotAirDuct.SetPoints(line);
    m_hotAirDuct.SetEnds(zoneBottom.x, valveLeft.y, valveLeft.x, valveLeft.y);
    // The riser leaves the duct halfway between the first zone's centre and the valve: for x of
    // 100 and 300 it stands at 200. Its lower end is where the supply lines of both compartments
    // start, so it must be known before they are placed.
    const POINT riserTop{(zoneBottom.x + valveLeft.x) / 2, valveLeft.y};
    m_riserEnd = POINT{riserTop.x, riserTop.y + m_hotAirValve.ScaleLength(300)};
    m_riser.SetPoints(line);
    m_riser.SetEnds(riserTop.x, riserTop.y, m_riserEnd.x, m_riserEnd.y);

    const SdTextStyle large{1, 1, 0, 0};
    const SdTextStyle small{0, 1, 0, 0};
    m_modeText.InitialiseBox(BoxRecord(5, 5, 37, 12));
    m_modeText.SetText("ALTN MODE", large);
    m_hot.InitialiseBox(BoxRecord(5, 5, 85, m_rowTop + 6));
    m_hot.SetText("HOT", large);
    m_air.InitialiseBox(BoxRecord(5, 5, 85, m_rowTop + 10));
    m_air.SetText("AIR", large);
    m_fans[0].InitialiseBox(BoxRecord(5, 5, 28, m_outlineTop - 3));
    m_fans[1].InitialiseBox(BoxRecord(5, 5, 70, m_outlineTop - 3));
    for (SdText& fan : m_fans)
        fan.SetText("FAN", small);

    struct CargoPlace {
        int item;
        double x;
        const char* name;
    };
    // The forward compartment is item 1 and the aft one item 0, the reverse of their order in the
    // page data; Draw crosses the indices to match.
    static constexpr CargoPlace kCargo[2] = {{1, 23, "FWD"}, {0, 65, "AFT"}};
    for (const CargoPlace& c : kCargo)
        m_cargo[c.item].Place(BoxRecord(8, 10, c.x, 68), BoxRecord(5, 5, c.x + 1.5, 63),
                              BoxRecord(5, 5, c.x + 14, 53.5), BoxRecord(0, 0, c.x - 4, 54), c.name, m_riserEnd,
                              m_scale);

    m_tempPoint = POINT{m_originX + m_hotAirValve.ScaleLength(550), m_originY + m_hotAirValve.ScaleLength(20)};
}

// Gets just a zone number, so it reads the record again through m_area. Zone n uses controller 2 *
// n: zone 1, for example, draws controller 2.
void CA320SdCond::DrawZoneController(int n)
{
    const SdA320CondData d = RecordAt<SdA320CondData>(m_area, 0);
    m_controllers[2 * n].Draw(d.ducts[n].temperature, d.trimValves[n], m_hotAir ? Green : Amber);
}

void CA320SdCond::Draw(const uint8_t* a)
{
    const SdA320CondData d = RecordAt<SdA320CondData>(a, 0);
    const int32_t hotAirCode = d.hotAirValve;
    m_hotAir = hotAirCode == 3;
    const COLORREF c = m_hotAir ? Green : Amber;
    m_title.DrawTitle("COND", true);
    DrawThreeZones(a);

    m_hotAirDuct.Draw(c);
    m_riser.Draw(c);
    m_hotAirValve.DrawByState(HotAirState(hotAirCode));
    m_hot.Draw(c);
    m_air.Draw(c);
    // A fan's legend appears only while its normal flag is 0.
    if (d.fanNormal[0] == 0)
        m_fans[0].Draw(Amber);
    if (d.fanNormal[1] == 0)
        m_fans[1].Draw(Amber);

    // The writer's text may fill the field without a terminating zero.
    char mode[kModeTextSize + 1] = {};
    // Should the record's field change size, the copy would overrun it or cut it short, so the
    // build stops here instead.
    static_assert(sizeof d.modeText == kModeTextSize);
    std::memcpy(mode, d.modeText, kModeTextSize);
    m_modeText.DrawString(mode, DRF_FONT213, White);

    if (m_canvas != nullptr) {
        m_canvas->DrawTextLeft(&m_tempPoint, "TEMP : ", Black, White, BaseDisplay::FontLarge);
        const POINT unit{m_tempPoint.x + m_hotAirValve.ScaleLength(110), m_tempPoint.y};
        m_canvas->DrawTextLeft(&unit, d.celsius != 0 ? m_canvas->GetCelsiusPrefix() : m_canvas->GetFahrenheitPrefix(),
                               Black, Cyan, BaseDisplay::FontLarge);
    }

    const int frameWidth = m_outline.GetLineWidth();
    if (d.cargoFitted[0] != 0)
        m_cargo[1].DrawCompartment(CargoOf(d.cargo[0]), c, frameWidth);
    // The cargo hot-air valve belongs to the aft compartment and is left out with it.
    if (d.cargoFitted[1] != 0) {
        m_cargo[0].DrawCompartment(CargoOf(d.cargo[1]), c, frameWidth);
        m_cargoHotAirValve.DrawByState(CargoHotAirState(d.aftCargoHotAirValve));
    }
}
