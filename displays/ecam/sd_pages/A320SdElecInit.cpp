// Placement of the A320 ELEC page's items in the reference square.
#include "cockpit/CanvasColours.h"
#include "displays/ecam/sd_pages/A320SdElec.h"
#include "foundation/TextFunctions.h"

// A box must be initialised before anything reads its edges, because tabs, IDG texts and lines are
// derived from the anchor points of placed boxes. Moving a box here therefore moves its lines too.
// BoxRecord takes width, height, left and top: BAT 1 is 13.7 square at 20, 1.
void CA320SdElec::Layout()
{
    m_title.InitialiseBox(BoxRecord(100, 10, 0, 0));
    m_batteries[0].InitialiseBox(BoxRecord(13.7, 13.7, 20, 1));
    m_batteries[0].SetName("BAT 1");
    m_batteries[1].InitialiseBox(BoxRecord(13.7, 13.7, 66, 1));
    m_batteries[1].SetName("BAT 2");

    // The rows follow the Bus enum, since m_buses is indexed with it; reordering one without the
    // other would swap names and places between bars.
    static constexpr ElexBusPlace kBuses[kBusCount] = {
        {12, 17, "    DC 1    "}, {88, 17, "    DC 2    "}, {50, 7, "  DC BAT   "},  {50, 24, "  DC ESS   "},
        {50, 50, " AC ESS  "},    {12, 50, "    AC 1   "},  {88, 50, "    AC 2   "},
    };
    PlaceBuses(m_buses, kBuses, kBusCount, true, m_scale, m_originX, m_originY, m_canvas);

    m_trs[0].InitialiseBox(BoxRecord(13.7, 13.7, 5.15, 30));
    m_trs[0].SetName("TR 1");
    m_trs[1].InitialiseBox(BoxRecord(13.7, 13.7, 81.15, 30));
    m_trs[1].SetName("TR 2");
    m_inverterArrow.InitialiseBox(BoxRecord(4, 3, 46, 55));
    m_inverterArrow.SetType(2);
    m_inverterArrow.SetLabels("STAT", "INV");

    m_generators[0].InitialiseBox(BoxRecord(16, 18, 4, 60));
    m_generators[0].Initialise("GEN 1");
    m_generators[2].InitialiseBox(BoxRecord(16, 18, 42, m_apuGenTop));
    m_generators[2].InitialiseWithFont("APU GEN", BaseDisplay::FontSmall);
    m_generators[1].InitialiseBox(BoxRecord(16, 18, 80, 60));
    m_generators[1].Initialise("GEN 2");
    // Centred over the APU GEN box: 42 + 16/2 - 3.5/2 = 48.25. With m_apuGenTop at 65 the arrow
    // starts at 60.5 and ends at 64, leaving a gap of 1.
    m_apuGenArrow.InitialiseBox(BoxRecord(3.5, 3.5, 48.25, m_apuGenTop - 1 - 3.5));
    m_apuGenArrow.SetType(0);

    SdBattery& essTr = m_trs[2];
    essTr.InitialiseBox(BoxRecord(13.7, 13.7, 29, 33.5));
    essTr.SetName("ESS TR");
    m_essTrArrow.InitialiseBox(BoxRecord(3.5, 3.5, 44, 28.5));
    m_essTrArrow.SetType(0);
    auto s = [this](int n) { return m_trs[0].ScaleLength(n); };
    POINT p{}, q{};
    essTr.GetRightMiddle(&p);
    essTr.GetTopCentre(&q);
    m_essTrTab = RECT{p.x - s(2), q.y, p.x - s(2) + s(40), q.y + s(35)};

    for (int side = 0; side < 2; ++side) {
        POINT b{}, l{};
        m_generators[side].GetBottomCentre(&b);
        m_generators[side].GetLeftMiddle(&l);
        IdgPoints& d = m_idg[side];
        // The two sides are mirrored, not shifted: for GEN 1 the temperature lies 120 to the right
        // of the label, for GEN 2 it lies 100 to the left.
        d.label = POINT{l.x + s(side == 0 ? 15 : 20), b.y + s(6)};
        d.number = POINT{d.label.x + s(40), d.label.y};
        d.temperature = POINT{side == 0 ? d.label.x + s(120) : d.label.x - s(100), d.label.y};
        d.unit = POINT{side == 0 ? d.label.x + s(70) : d.label.x - s(60), d.label.y};
        d.riseLabel = POINT{side == 0 ? b.x + s(100) : b.x - s(150), b.y + s(55)};
        d.riseValue = POINT{side == 0 ? b.x + s(60) : b.x - s(50), b.y + s(55)};
        d.warning = POINT{side == 0 ? l.x - s(10) : l.x, b.y + s(32)};
    }

    SystemBoxRecord box;
    // One record serves three boxes: columns, rows and units are set once and only the title
    // changes before each Setup call.
    box.font = BaseDisplay::FontLarge;
    box.valueColumn = 25;
    box.unitColumn = 65;
    box.lastRow = 1;
    box.unitColour = CanvasColour::Cyan;
    box.units[0] = "V";
    box.units[1] = "Hz";
    m_ext.InitialiseBox(BoxRecord(12, 12, 63, 65));
    box.title = "EXT";
    m_ext.Setup(box);
    // Same place as EXT, so the two boxes would overdraw each other if both were shown.
    m_statInv.InitialiseBox(BoxRecord(12, 12, 63, 65));
    box.title = "STAT INV";
    m_statInv.Setup(box);
    m_emerGen.InitialiseBox(BoxRecord(22, 12, 53, 33.5));
    m_emerGen.SetValueShift(1, s(30));
    box.title = "EMER GEN";
    m_emerGen.Setup(box);
    POINT el{}, eb{};
    m_emerGen.GetLeftMiddle(&el);
    m_emerGen.GetBottomCentre(&eb);
    m_emerGenTab = RECT{el.x - s(2), eb.y + s(2) - s(60), el.x - s(2) + s(40), eb.y + s(2)};
    m_emerGenArrow.InitialiseBox(BoxRecord(3.5, 3.5, 53, 39.5));
    m_emerGenArrow.SetType(2);

    // The lines run between the items' anchor points (SdPage::Top and the others).
    ElexBus& ac1 = m_buses[kAc1];
    ElexBus& ac2 = m_buses[kAc2];
    ElexBus& acEss = m_buses[kAcEss];
    ElexBus& dc1 = m_buses[kDc1];
    ElexBus& dc2 = m_buses[kDc2];
    ElexBus& dcBat = m_buses[kDcBat];
    ElexBus& dcEss = m_buses[kDcEss];
    // P and Q are the junctions below AC 1 and AC 2: halfway from the bar's centre to its inner
    // end, and halfway down to the generator. A bar with centre 100 and right edge 180 puts P at x
    // 140.
    const POINT P{Top(ac1).x + (Right(ac1).x - Top(ac1).x) / 2,
                  Bottom(ac1).y + (Top(m_generators[0]).y - Bottom(ac1).y) / 2};
    const POINT Q{Top(ac2).x + (Left(ac2).x - Top(ac2).x) / 2,
                  Bottom(ac2).y + (Top(m_generators[1]).y - Bottom(ac2).y) / 2};
    // Taps at one third and two thirds of the DC BAT bar, for the lines to DC 1 and DC 2: edges at
    // 300 and 600 give 400 and 500.
    const int d1 = Left(dcBat).x + (Right(dcBat).x - Left(dcBat).x) / 3;
    const int d2 = Right(dcBat).x - (Right(dcBat).x - Left(dcBat).x) / 3;

    // v keeps x and runs to the given y, h keeps y and runs to the given x. Numbers count from 1,
    // as in Line(), and Draw selects lines by them, so a renumbering must be made in both places.
    auto v = [this](int n, POINT from, int toY) { SetPixelLine(m_lines[n - 1], from.x, from.y, from.x, toY, true); };
    auto h = [this](int n, POINT from, int toX) { SetPixelLine(m_lines[n - 1], from.x, from.y, toX, from.y, false); };
    v(1, Bottom(ac1), Top(m_generators[0]).y);
    v(2, Bottom(ac2), Top(m_generators[1]).y);
    v(3, Top(ac1), Bottom(m_trs[0]).y);
    v(4, Top(ac2), Bottom(m_trs[1]).y);
    v(5, Bottom(dc1), Top(m_trs[0]).y);
    v(6, Bottom(dc2), Top(m_trs[1]).y);
    h(7, Right(ac1), Left(acEss).x);
    h(8, Left(ac2), Right(acEss).x);
    h(9, P, Q.x);
    v(10, P, Bottom(ac1).y);
    v(11, Q, Bottom(ac2).y);
    h(12, P, Bottom(ac1).x);
    h(13, POINT{Q.x, P.y}, Bottom(ac2).x);
    h(14, P, Top(m_apuGenArrow).x);
    h(15, POINT{Top(m_apuGenArrow).x, P.y}, Top(m_ext).x);
    h(16, POINT{Top(m_ext).x, P.y}, Q.x);
    v(17, Top(m_apuGenArrow), Q.y);
    v(18, Top(m_ext), P.y);
    h(19, Left(dcBat), Right(m_batteries[0]).x);
    h(20, Right(dcBat), Left(m_batteries[1]).x);
    h(21, Right(dc1), Bottom(dcBat).x);
    v(22, Bottom(dcBat), Right(dc1).y);
    v(23, Top(dcEss), Right(dc1).y);
    v(24, POINT{d1, Bottom(dcBat).y}, Right(dc1).y);
    h(25, POINT{d1, Right(dc1).y}, Right(dc1).x);
    v(26, POINT{d2, Bottom(dcBat).y}, Left(dc2).y);
    h(27, POINT{d2, Left(dc2).y}, Left(dc2).x);
    v(28, Bottom(m_essTrArrow), Top(acEss).y);
    v(29, POINT{Bottom(m_essTrArrow).x, Top(essTr).y}, Bottom(m_essTrArrow).y);
    h(30, POINT{Top(essTr).x + s(94), Left(m_emerGen).y - s(30)}, Left(m_emerGen).x);
    v(31, Bottom(m_emerGenArrow), Top(acEss).y);

    m_shedPoints[0] = Bottom(dcEss);
    m_shedPoints[1] = Bottom(acEss);
    int vryWidth = 0;
    int recoveryHeight = 0;
    // Without a canvas no text can be measured; both sizes stay 0 and the message point falls back
    // to the bars' plain anchor values.
    if (m_canvas != nullptr) {
        vryWidth = m_canvas->GetTextWidth(BaseDisplay::FontSmall, "VRY");
        recoveryHeight = m_canvas->GetTextHeight(BaseDisplay::FontSmall, "LND RCVRY ");
    }
    m_landingRecoveryPoint = POINT{Bottom(acEss).x - vryWidth, Bottom(dcEss).y + recoveryHeight};
    m_galleyPoint = POINT{Right(m_generators[0]).x + s(20), Right(m_generators[0]).y};
    m_galleyShedPoint = POINT{m_galleyPoint.x, m_galleyPoint.y + s(40)};
}
