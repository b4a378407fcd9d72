// Placement of the ENGINE page's items in the reference square.
#include "displays/ecam/sd_pages/DisplayEng.h"

#include "cockpit/CanvasColours.h"
#include "foundation/TextFunctions.h"

namespace {

// Fills the record for a pair of dials that share one gauge description and differ only in their
// centres, 25 and 75. Of the three possible ticks, shown picks which are drawn; the red range is
// given in the same angles as the ticks.
TwinDialRecord GaugeRecord(const char* title, const char* unit, double fullScale, const bool (&shown)[3],
                           double redStart, double redEnd, bool oneDecimal)
{
    TwinDialRecord r;
    r.leftCentreX = 25;
    r.rightCentreX = 75;
    for (uint8_t& b : r.spare)
        b = 0xFF;
    // The copies are limited to the size of the record's own text fields.
    CopyText(r.title, title, sizeof(r.title));
    CopyText(r.unit, unit, sizeof(r.unit));
    r.gauge.fullScale = fullScale;
    r.gauge.lowest = 0;
    r.gauge.third = 0;
    r.gauge.startAngle = -90;
    static constexpr double kTickAngles[3] = {-90, -180, 90};
    for (int i = 0; i < 3; ++i)
        r.gauge.ticks[i] = SemiCircleTick{kTickAngles[i], shown[i] ? 1 : 0, CanvasColour::White};
    r.gauge.redStart = redStart;
    r.gauge.redEnd = redEnd;
    r.gauge.boxed = 0;
    r.gauge.centred = 1;
    r.gauge.oneDecimal = oneDecimal ? 1 : 0;
    r.gauge.tickNeedle = 1;
    return r;
}

} // namespace

void CDisplayEng::Layout()
{
    m_style = SdValueStyle{1, 1, 1, 1};
    m_title.InitialiseBox(BoxRecord(100, 10, 0, 0));

    m_oilQuantity.InitialiseBox(BoxRecord(100, 10, 0, 20));
    m_oilQuantity.Initialise(GaugeRecord("OIL", "QTY", 25, {true, true, true}, 0, 0, true));

    // Boxes 10 wide at these positions are centred on 25 and 75, in line with the dial centres set
    // in GaugeRecord.
    static constexpr double kLeft[2] = {20, 70};
    for (int e = 0; e < 2; ++e)
        m_n2[e].InitialiseBox(BoxRecord(10, 1, kLeft[e], 4));
    m_n2Legend.InitialiseBox(BoxRecord(30, 8, 35, 2));
    m_n2Legend.SetTexts("N2", "%");
    for (int e = 0; e < 2; ++e)
        m_fuelUsed[e].InitialiseBox(BoxRecord(10, 10, kLeft[e], 13));
    m_fuelUsedLegend.InitialiseBox(BoxRecord(30, 8, 35, 11));
    m_fuelUsedLegend.SetTexts("F.USED", "KG");

    m_oilPressure.InitialiseBox(BoxRecord(100, 10, 0, 35));
    // The tick at -90 is switched off here, at the angle where the red range from -140 ends.
    m_oilPressure.Initialise(GaugeRecord("   ", "PSI", 250, {false, true, true}, -140, -90, false));

    // Places an engine pair on one row. It uses m_style, which therefore has to be set before the
    // first call.
    auto values = [this](DisplaySdValue(&pair)[2], double top) {
        for (int e = 0; e < 2; ++e) {
            pair[e].InitialiseBox(BoxRecord(10, 10, kLeft[e], top));
            pair[e].Init(m_style);
        }
    };
    values(m_oilTemp, 49);
    m_oilTempLegend.InitialiseBox(BoxRecord(30, 8, 35, 47));
    m_oilTempLegend.SetTexts(" ", "&C");
    values(m_vibN1, 58);
    values(m_vibN2, 63);
    values(m_vibN3, 68);
    // Each legend starts 2 above its row of values: 56, 61 and 66 against 58, 63 and 68.
    static constexpr double kVibTop[3] = {56, 61, 66};
    static constexpr const char* kVibTitle[3] = {"VIB", " ", " "};
    static constexpr const char* kVibUnit[3] = {"N1", "N2", "N3"};
    for (int i = 0; i < 3; ++i) {
        m_vibLegends[i].InitialiseBox(BoxRecord(30, 8, 35, kVibTop[i]));
        m_vibLegends[i].SetTexts(kVibTitle[i], kVibUnit[i]);
    }

    // The valves are 8 wide, so they start at 21 and 71 to keep the centres at 25 and 75.
    static constexpr double kValveLeft[2] = {21, 71};
    for (int e = 0; e < 2; ++e)
        m_startValves[e].InitialiseBox(BoxRecord(8, 8, kValveLeft[e], 75));
    for (int e = 0; e < 2; ++e) {
        DisplayValve& v = m_startValves[e];
        POINT top{}, bottom{};
        v.GetTopCentre(&top);
        v.GetBottomCentre(&bottom);
        // The points for the start display are taken from the placed valve, so they move with it:
        // the pressure goes 5 scaled units below its bottom centre, the other two points 30 above
        // its top centre, one on each side.
        m_pressurePoints[e] = POINT{bottom.x, bottom.y + v.ScaleLength(5)};
        m_aPoints[e] = POINT{top.x - v.ScaleLength(40), top.y - v.ScaleLength(30)};
        m_bPoints[e] = POINT{top.x + v.ScaleLength(30), top.y - v.ScaleLength(30)};
    }

    // This box takes the same row, 75, as the start valves, so drawing both at once would make
    // them overlap.
    m_nacelle.InitialiseBox(BoxRecord(100, 10, 0, 75));
    m_nacelle.Initialise(GaugeRecord("NAC", "&C", 500, {true, true, true}, 0, 0, true));
    POINT l{}, r{}, b{};
    m_nacelle.GetLeftMiddle(&l);
    m_nacelle.GetRightMiddle(&r);
    m_nacelle.GetBottomCentre(&b);
    auto s = [this](int n) { return m_nacelle.ScaleLength(n); };
    // Both masks are s(110) wide and s(70) high and start s(40) above the dial's bottom centre.
    // Their size is added to an already scaled corner, so the two come out equally large whatever
    // the scale.
    m_masks[0] = RECT{l.x + s(170), b.y - s(40), l.x + s(170) + s(110), b.y - s(40) + s(70)};
    m_masks[1] = RECT{r.x - s(230), b.y - s(40), r.x - s(230) + s(110), b.y - s(40) + s(70)};
    m_zeroPoint = POINT{l.x + s(100), b.y - s(10)};
    // Lies at the right edge of the second mask when scaling is exact: 230 - 110 = 120 units in
    // from the dial's right side.
    m_350Point = POINT{r.x - s(120), b.y - s(10)};
}
