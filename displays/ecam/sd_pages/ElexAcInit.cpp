// Placement of the ELEC AC page's items in the reference square.
#include "cockpit/CanvasColours.h"
#include "displays/ecam/sd_pages/ElexAc.h"
#include "foundation/TextFunctions.h"

// Later steps read back earlier placements: the IDG grid needs the generators, the commercial text
// needs the grid, and the shed and landing recovery points need the AC ESS bus. Keep that order
// when moving items.
void CElexAc::Layout()
{
    m_title.InitialiseBox(BoxRecord(100, 10, 0, 0));

    static constexpr ElexBusPlace kBuses[kBusCount] = {
        {20, 35, "     AC 1     "}, {80, 35, "     AC 2     "}, {50, 18, "     AC ESS     "}};
    PlaceBuses(m_buses, kBuses, kBusCount, true, m_scale, m_originX, m_originY, m_canvas);

    m_generators[0].InitialiseBox(BoxRecord(16, 20, 12, 50));
    m_generators[0].Initialise("GEN 1");
    m_generators[1].InitialiseBox(BoxRecord(16, 20, 72, 50));
    m_generators[1].Initialise("GEN 2");
    m_generators[2].InitialiseBox(BoxRecord(16, 20, 42, m_apuGenTop));
    m_generators[2].InitialiseWithFont("APU GEN", BaseDisplay::FontSmall);

    struct LinePlace {
        bool vertical;
        double x1, y1, x2, y2;
    };
    static constexpr LinePlace kLines[kLineCount] = {
        {true, 20, 39, 20, 50},  {true, 80, 39, 80, 50},  {true, 20, 35, 20, 13},  {false, 20, 13, 50, 13},
        {true, 80, 35, 80, 13},  {false, 80, 13, 50, 13}, {true, 37, 62, 37, 25},  {false, 20, 25, 37, 25},
        {false, 37, 25, 80, 25}, {true, 62, 62, 62, 25},  {false, 80, 25, 62, 25}, {false, 20, 25, 62, 25},
        {true, 20, 25, 20, 34},  {true, 80, 25, 80, 34},  {true, 50, 18, 50, 9},   {true, 50, 37, 50, 25},
        {false, 80, 25, 50, 25}, {false, 20, 25, 50, 25}, {false, 20, 25, 80, 25}, {false, 60, 10.5, 50, 10.5},
    };
    for (int i = 0; i < kLineCount; ++i) {
        const LinePlace& l = kLines[i];
        m_lines[i].InitialisePercent(LineRecord(l.vertical, l.x1, l.y1, l.x2, l.y2));
    }

    auto triangle = [this](Triangle t, double w, double left, double top, int type) {
        m_triangles[t].InitialiseBox(BoxRecord(w, 3, left, top));
        m_triangles[t].SetType(type);
    };
    triangle(kTr1, 3, 25, 31.5, 0);
    m_triangles[kTr1].SetLabelPlaced("TR 1", true);
    triangle(kTr2, 3, 75, 31.5, 0);
    m_triangles[kTr2].SetLabelPlaced("TR 2", true);
    triangle(kApuTr, 3, 85, 31.5, 0);
    m_triangles[kApuTr].SetLabelsPlaced("APU", "TR", true);
    triangle(kEssTr, 3, 48.5, 4.5, 0);
    m_triangles[kEssTr].SetLabelPlaced("ESS TR", true);
    triangle(kEmerGen, 3, 40, 9, 6);
    POINT emerLeft{};
    m_triangles[kEmerGen].GetLeftMiddle(&emerLeft);
    m_emerGenPoint =
        POINT{emerLeft.x - m_triangles[kEmerGen].ScaleLength(120), emerLeft.y - m_triangles[kEmerGen].ScaleLength(10)};

    // One record serves all three boxes, with only the title changed in between. A change to its
    // fonts, columns or units also reaches STAT INV further down.
    SystemBoxRecord ext;
    ext.font = BaseDisplay::FontSmall;
    ext.valueColumn = 25;
    ext.unitColumn = 65;
    ext.lastRow = 1;
    ext.unitColour = CanvasColour::Cyan;
    ext.units[0] = "V";
    ext.units[1] = "Hz";
    static constexpr double kExtLeft[2] = {32, 56};
    static constexpr const char* kExtTitle[2] = {"EXT B", "EXT A"};
    // The index doubles as the Box value, so both tables must list EXT B before EXT A.
    for (int i = 0; i < 2; ++i) {
        m_boxes[i].InitialiseBox(BoxRecord(12, 12, kExtLeft[i], 65));
        ext.title = kExtTitle[i];
        m_boxes[i].Setup(ext);
    }
    triangle(kExtB, 3, 35.5, 62, 0);
    triangle(kExtA, 3, 60.5, 62, 0);
    // The arrow is 3 high and ends 1 above the APU generator: with its top at 40, the arrow covers
    // 36 to 39.
    triangle(kApuGen, 3, 48.5, m_apuGenTop - 1 - 3, 0);

    for (int side = 0; side < 2; ++side) {
        Generator& g = m_generators[side];
        POINT bottom{};
        g.GetBottomCentre(&bottom);
        const int a = bottom.x;
        const int b = bottom.x + g.ScaleLength(40);
        // At a scale of 1 the four rows lie 7, 37, 67 and 97 below the generator, with the second
        // column 40 to the right of the first.
        int row = bottom.y + g.ScaleLength(7);
        for (int r = 0; r < 4; ++r) {
            m_idgGrid[side][0][r] = POINT{a, row};
            m_idgGrid[side][1][r] = POINT{b, row};
            row += g.ScaleLength(30);
        }
    }

    m_boxes[kBoxStatInv].InitialiseBox(BoxRecord(12, 12, 63, 7));
    ext.title = "STAT INV";
    m_boxes[kBoxStatInv].Setup(ext);
    triangle(kStatInv, 3, 60, 9, 4);

    POINT apuBottom{};
    m_generators[2].GetBottomCentre(&apuBottom);
    m_commercialPoint = POINT{apuBottom.x, m_idgGrid[0][0][3].y + m_generators[0].ScaleLength(5)};
    m_buses[kAcEss].GetRightMiddle(&m_shedPoint);
    POINT essLeft{};
    m_buses[kAcEss].GetLeftMiddle(&essLeft);
    // The measured text ends in a space that the drawn text lacks, which keeps a gap before the
    // bus. Without a canvas the width is 0; Draw then returns before it uses this point.
    const int width = m_canvas != nullptr ? m_canvas->GetTextWidth(BaseDisplay::FontSmall, "LND RCVRY ") : 0;
    m_landingRecoveryPoint = POINT{essLeft.x - width, essLeft.y};
}
