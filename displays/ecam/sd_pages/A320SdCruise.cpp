/*
 * Draws the A320 CRUISE page from two sources: the vibration block inherited from the ENGINE page
 * and the cabin parts of a generic CRUISE page held as a member. Layout gives that member this
 * page's scale, origin, canvas and data, with its cabin positions changed. Draw then calls its
 * parts one by one and never draws it as a whole page. Fuel used, oil and the cabin speed and
 * altitude readings are this class's own items.
 */
#include "displays/ecam/sd_pages/A320SdCruise.h"

#include "cockpit/CanvasColours.h"
#include "foundation/Units.h"

using namespace CanvasColour;

namespace {

// Status of a cabin value that the writer leaves off the page.
constexpr int32_t kNotShown = 6;

} // namespace

CA320SdCruise::CA320SdCruise()
    : CA320SdEng("%Z% Zelk-P-0023 Zelk-P-0023-1000 A320_Crz.cpp $Revision: 1.1 $ ",
                 "%Z% Zelk-P-0023 Zelk-P-0023-1000 A320_Crz.cpp $Revision: 1.2 $ ",
                 "%Z% Zelk-P-0023 Zelk-P-0023-1000 Update.cpp $Revision: 1.2 $ ")
{}

void CA320SdCruise::Layout()
{
    // This item is used just for its box: 5 wide from 63, so the separator stands at 65.5 and runs
    // from 10 down to 40.
    m_separatorPlace.InitialiseBox(BoxRecord(5, 30, 63, 10));
    POINT top{}, bottom{};
    m_separatorPlace.GetTopCentre(&top);
    m_separatorPlace.GetBottomCentre(&bottom);
    m_separator = RECT{top.x, top.y, bottom.x, bottom.y};

    CruiseCabinLayout cabin;
    cabin.deltaLeft = 15;
    cabin.pLeft = 19;
    cabin.deltaValueLeft = 21;
    cabin.deltaTop = 57;
    cabin.landingTop = 45;
    cabin.cabinLabelLeft = 65;
    cabin.cabinValueLeft = 61;
    cabin.vsTop = 61;
    cabin.altTop = 75;
    // The arrow and dial follow the labels: arrow at 65 + 15 = 80 and 61, dial at 82 and 54.
    // Moving cabinLabelLeft or vsTop moves them too.
    cabin.arrowLeft = cabin.cabinLabelLeft + 15;
    cabin.arrowTop = cabin.vsTop;
    cabin.dialLeft = cabin.arrowLeft + 2;
    cabin.dialTop = cabin.arrowTop - 7;
    // The changed positions are handed over before Initialise, so that they are in place when the
    // generic page sets itself up. Its two section titles are boxed afterwards, replacing whatever
    // places it gave them.
    m_cruise.SetCabinLayout(cabin);
    DisplayHeadInitRecord init;
    init.scale = m_scale;
    init.left = m_originX;
    init.top = m_originY;
    init.canvas = m_canvas;
    init.data = m_sim;
    m_cruise.Initialise(init);
    m_cruise.EngineTitle().InitialiseBox(BoxRecord(80, 10, 5, 5));
    m_cruise.AirTitle().InitialiseBox(BoxRecord(80, 10, 5, 40));

    // The engine columns cover 2 to 17 and 43 to 58; the legends below, 16 to 46, bridge the gap
    // between them.
    static constexpr double kLeft[2] = {2, 43};
    for (int e = 0; e < 2; ++e) {
        m_fuelUsed[e].InitialiseBox(BoxRecord(15, 8, kLeft[e], 15));
        m_oil[e].InitialiseBox(BoxRecord(15, 14, kLeft[e], 31));
        m_oil[e].Init(SdValueStyle{1, 1, 1, 1});
    }
    m_fuelUsedLegend.InitialiseBox(BoxRecord(30, 10, 16, 11));
    m_fuelUsedLegend.SetTexts("F.USED", "KG");
    m_fuelUsedLegend.SlantDashes();
    m_oilLegend.InitialiseBox(BoxRecord(30, 10, 16, 25));
    m_oilLegend.SetTexts("OIL", "QT");
    m_oilLegend.SlantDashes();

    // The base layout is still needed, since DrawVibrations in Draw is inherited from that class.
    CA320SdEng::Layout();

    const SdTextStyle large{1, 0, 0, 0};
    const SdTextStyle small{0, 0, 0, 0};
    m_cabVsLabel.InitialiseBox(BoxRecord(10, 10, 65, 54));
    m_cabVsLabel.SetText("CAB V/S", large);
    m_cabVsUnit.InitialiseBox(BoxRecord(10, 10, 83, 55));
    m_cabVsUnit.SetText("FT/MIN", small);
    m_cabVs.InitialiseBox(BoxRecord(20, 10, 61, 61));
    m_cabAltLabel.InitialiseBox(BoxRecord(10, 10, 65, 70));
    m_cabAltLabel.SetText("CAB ALT", large);
    m_cabAltUnit.InitialiseBox(BoxRecord(10, 10, 83, 71));
    m_cabAltUnit.SetText("FT", small);
    m_cabAlt.InitialiseBox(BoxRecord(20, 10, 61, 75));
}

void CA320SdCruise::Draw(const uint8_t* a)
{
    const SdA320CruiseData d = RecordAt<SdA320CruiseData>(a, 0);
    m_cruise.Title().DrawTitle("CRUISE", true);
    m_cruise.AirTitle().DrawTitle("AIR", true);
    m_cruise.EngineTitle().DrawTitle("ENG", true);
    if (m_canvas != nullptr)
        m_canvas->DrawLine(&m_separator, m_cruise.EngineTitle().GetThickLineWidth(), White);

    m_fuelUsedLegend.DrawFrame();
    m_oilLegend.DrawFrame();
    m_fuelUsed[0].DrawValue(d.fuelUsed[0].value, d.fuelUsed[0].status);
    m_fuelUsed[1].DrawValue(d.fuelUsed[1].value, d.fuelUsed[1].status);
    m_oil[0].Update(d.oilQuantity.value, d.oilQuantity.status);
    m_oil[1].Update(d.oilQuantity2.value, d.oilQuantity2.status);
    // The first pair holds N1 and the second N2, each with engine 1 before engine 2.
    DrawVibrations({d.vibN1, d.vibN1Engine2}, {d.vibN2, d.vibN2Engine2});

    // The generic cabin methods get the raw record and not the copy, so the cabin fields must stay
    // where those methods look for them.
    m_cruise.DrawCabinVs(a);
    m_cabVsLabel.Draw(White);
    m_cabVsUnit.Draw(Cyan);
    const SdValue& vs = d.cabin.cabinVerticalSpeed;
    // With status 6 the number is left out while its label and unit remain. DrawScaled is given
    // the factor from metres per second: 2.5 m/s is about 492 ft/min.
    if (vs.status != kNotShown)
        m_cabVs.DrawScaled(vs.value, vs.status, kFeetPerMinutePerMetrePerSecond);
    m_cabAltLabel.Draw(White);
    m_cabAltUnit.Draw(Cyan);
    const SdValue& altitude = d.cabin.cabinAltitude;
    if (altitude.status != kNotShown)
        m_cabAlt.DrawScaled(altitude.value, altitude.status, kFeetPerMetre);
    m_cruise.DrawDeltaP(a);
    m_cruise.DrawLandingElevation(a);

    // The generic fuselage takes six entries. Cockpit, forward and aft go into 0, 1 and 3, and the
    // rest are filled with {0, 1}.
    const SdZoneValue zones[6] = {
        {d.cockpitTemperature, 0}, {d.forwardTemperature, 0}, {0, 1}, {d.aftTemperature, 0}, {0, 1}, {0, 1}};
    m_cruise.Fuselage().DrawThreeZones(zones);
}
