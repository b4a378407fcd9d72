/*
 * Sets out the two forms of the page in pixels, then passes each frame's record to the form its
 * layout byte selects. Placement is a chain: pumps and valves are boxed from percentages, their
 * edge points are kept in members, and the line steps join those points, so a step that stores
 * points has to run before the steps that read them. The second form reuses the chain through
 * virtual Place steps, moving items and leaving out parts it does not draw. BoxRecord takes
 * percentages, while RefPoint and Units take reference units scaled by m_scale.
 */
#include "displays/ecam/sd_pages/A320SdFuel.h"

#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "foundation/VersionIdent.h"

namespace {
// The first two strings belong to the first layout and the last two to the second; kInitIdent also
// goes to the SdPage constructor.
constexpr const char* kInitIdent = "%Z% Zelk-P-0023 Zelk-P-0023-1000 Init.cpp $Revision: 1.1 $ ";
constexpr const char* kUpdateIdent = "%Z% Zelk-P-0023 Zelk-P-0023-1000 Update.cpp $Revision: 1.1 $ ";
constexpr const char* kInit2Ident = "%Z% Zelk-P-0023 Zelk-P-0023-1000 Init2.cpp $Revision: 1.1 $ ";
constexpr const char* kUpdate2Ident = "%Z% Zelk-P-0023 Zelk-P-0023-1000 Update.cpp $Revision: 1.2 $ ";
} // namespace

// ------------------------------------------------------------------ the page

CA320SdFuel::CA320SdFuel()
    : SdPage("%Z% Zelk-P-0001-02 Zelk-P-0023-01-1002  Fuel.h $Revision: 1.1 $",
             "%Z% Zelk-P-0023 Zelk-P-0023-1000 Fuel.cpp $Revision: 1.1 $ ", kInitIdent)
{}

CA320SdFuel::~CA320SdFuel() = default;

// The first layout's init ident is not reported here, because the constructor already hands that
// same string to SdPage.
void CA320SdFuel::ReportItemVersions()
{
    m_first.ReportUpdateIdent();
    m_second.ReportInitIdent();
    m_second.ReportUpdateIdent();
}

// Passes the page's own scale, origin, canvas and sim block on to the layouts, which are separate
// placement objects and know nothing of the page.
void CA320SdFuel::Layout()
{
    DisplayHeadInitRecord r;
    r.scale = m_scale;
    r.left = m_originX;
    r.top = m_originY;
    r.canvas = m_canvas;
    r.data = m_sim;
    // Both layouts are placed whatever the layout byte holds, so switching
    // between them needs no new placement.
    m_first.Initialise(r);
    m_second.Initialise(r);
}

void CA320SdFuel::Draw(const uint8_t* record)
{
    const SdA320FuelData d = RecordAt<SdA320FuelData>(record, 0);
    // Any nonzero byte selects the second layout. Update is not virtual, so the declared types of
    // m_first and m_second decide which version runs.
    if (d.secondLayout != 0)
        m_second.Update(d);
    else
        m_first.Update(d);
}

// ------------------------------------------------------------------ first layout: placement

CA320SdFuelLayout::CA320SdFuelLayout() = default;
CA320SdFuelLayout::~CA320SdFuelLayout() = default;

void CA320SdFuelLayout::ReportInitIdent()
{
    ReportVersionIdent(kInitIdent);
}

void CA320SdFuelLayout::ReportUpdateIdent()
{
    ReportVersionIdent(kUpdateIdent);
}

// Each edge is a RECT used as two end points, so one dimension is zero. For {10, 20, 110, 70} the
// top becomes {10, 20, 110, 20} and the left {10, 20, 10, 70}. GetFobFrame relies on this order.
void CA320SdFuelLayout::SetFrameEdges(const RECT& r, RECT (&edges)[4])
{
    edges[0] = RECT{r.left, r.top, r.right, r.top};
    edges[1] = RECT{r.left, r.top, r.left, r.bottom};
    edges[2] = RECT{r.right, r.top, r.right, r.bottom};
    edges[3] = RECT{r.left, r.bottom, r.right, r.bottom};
}

// The order matters. PlacePumps fills m_pumpTops, PlaceValves the LP, crossfeed and APU points,
// and PlaceTankTopLines the two top heights; the feed and pump lines read all of these. Run
// earlier, they would be built from the zeros the members start with. PlaceFobFrame likewise needs
// the box made by PlaceFob.
void CA320SdFuelLayout::Initialise(const DisplayHeadInitRecord& r)
{
    SetPlacement(r);
    PlaceTitle();
    PlaceOutline();
    PlaceQuantityPoints();
    PlacePumps();
    PlaceValves();
    PlaceTankTopLines();
    PlaceFeedLines();
    PlacePumpLines();
    PlaceLabels();
    PlaceFob();
    PlaceFobFrame();
    // In percent, and read by PlaceTemperatures, so it has to be set first. The second layout puts
    // its own height here and shares that step.
    m_temperatureTop = 79.5;
    PlaceTemperatures();
    PlaceFuelUsed();
    PlaceTransferValves();
}

void CA320SdFuelLayout::PlaceTitle()
{
    m_title.InitialiseBox(BoxRecord(100, 10, 45, 0));
}

void CA320SdFuelLayout::PlaceOutline()
{
    m_outline.InitialiseBox(BoxRecord(100, 100, 0, 0));
}

void CA320SdFuelLayout::PlaceQuantityPoints()
{
    // Reference units, in the order of the Tank enum. The outer tanks sit 10 units higher than the
    // other three.
    static constexpr int kPoints[kTankCount][2] = {{100, 555}, {250, 565}, {400, 565}, {550, 565}, {700, 555}};
    for (int i = 0; i < kTankCount; ++i)
        m_quantityPoints[i] = RefPoint(kPoints[i][0], kPoints[i][1]);
}

void CA320SdFuelLayout::PlacePumps()
{
    // Each pump is centred on its feed line: x 20, 30, 43.5, 56.5, 70, 80.
    static constexpr double kBoxes[kPumpCount][2] = {{16.6, 54}, {26.6, 54}, {40.1, 58},
                                                     {53.1, 58}, {66.6, 54}, {76.6, 54}};
    // A corner is the centre less half the size of 6.8: 20 - 3.4 gives 16.6 for the first pump.
    PlacePumpBoxes(6.8, kBoxes, 0.0);
}

// Shared by both layouts. The shift is added to the vertical corner only, so columns keep their x.
// The top point of each box is stored because the line steps attach there instead of working from
// the percentages again.
void CA320SdFuelLayout::PlacePumpBoxes(double size, const double (&corners)[kPumpCount][2], double shift)
{
    for (int p = 0; p < kPumpCount; ++p) {
        m_pumps[p].InitialiseBox(BoxRecord(size, size, corners[p][0], corners[p][1] + shift));
        m_pumps[p].UseThinLines();
        m_pumpTops[p] = SdPage::Top(m_pumps[p]);
    }
}

// The LP valves share the columns of the outermost pumps: 16.5 + 3.5 = 20 for L1 and 76.5 + 3.5 =
// 80 for R2.
void CA320SdFuelLayout::PlaceValves()
{
    m_valves[kLp1].InitialiseBox(BoxRecord(7, 7, 16.5, 23));
    m_valves[kLp2].InitialiseBox(BoxRecord(7, 7, 76.5, 23));
    m_valves[kCrossfeed].InitialiseBox(BoxRecord(7, 7, 46.5, 33));
    m_valves[kApuValve].InitialiseBox(BoxRecord(7, 7, 31.5, 26));
    // Points are kept for LP1 only. Both LP valves have top 23 and height 7, so engine 2's lines
    // borrow these heights; moving LP2 up or down alone would part it from its lines.
    m_lp1Bottom = SdPage::Bottom(m_valves[kLp1]);
    m_lp1Top = SdPage::Top(m_valves[kLp1]);
    m_crossfeedLeft = SdPage::Left(m_valves[kCrossfeed]);
    m_crossfeedRight = SdPage::Right(m_valves[kCrossfeed]);
    m_apuBottom = SdPage::Bottom(m_valves[kApuValve]);
    m_apuTop = SdPage::Top(m_valves[kApuValve]);
}

// Pixel y grows downwards, so subtracting 30 units puts a line above its pumps. The left and right
// lines mirror each other, reaching 55 units beyond the outer pump and 80 beyond the inner one.
void CA320SdFuelLayout::PlaceTankTopLines()
{
    const POINT* p = m_pumpTops;
    const int y = p[kL1].y - Units(30);
    SetPixelLine(m_tankTops[0], p[kL1].x - Units(55), y, p[kL2].x + Units(80), y, false);
    // Taken from R2 but used for the left wing's feed and stubs too, which holds because the four
    // wing pumps share one corner height.
    m_wingTopY = p[kR2].y - Units(30);
    SetPixelLine(m_tankTops[1], p[kR2].x + Units(55), m_wingTopY, p[kR1].x - Units(80), m_wingTopY, false);
    m_centreTopY = p[kC1].y - Units(30);
    SetPixelLine(m_tankTops[2], p[kC1].x - Units(55), m_centreTopY, p[kC2].x + Units(55), m_centreTopY, false);
}

// Upright lines pass true as the last argument and level ones false. Engine feeds run from the
// tank top to the LP valve and cross the crossfeed's height on the way, which is where the level
// lines meet them.
void CA320SdFuelLayout::PlaceFeedLines()
{
    const POINT* p = m_pumpTops;
    SetPixelLine(m_lines[kEngine1Feed], p[kL1].x, m_wingTopY, p[kL1].x, m_lp1Bottom.y, true);
    SetPixelLine(m_lines[kEngine2Feed], p[kR2].x, m_wingTopY, p[kR2].x, m_lp1Bottom.y, true);
    SetPixelLine(m_lines[kRiserLeft], p[kC1].x, m_centreTopY, p[kC1].x, m_crossfeedLeft.y, true);
    SetPixelLine(m_lines[kRiserRight], p[kC2].x, m_centreTopY, p[kC2].x, m_crossfeedRight.y, true);
    // The APU valve's centre is 31.5 + 3.5 = 35, between L1 at 20 and C1 at 43.5, so this line
    // drops onto the left crossfeed line.
    SetPixelLine(m_lines[kApuDown], m_apuBottom.x, m_apuBottom.y, m_apuBottom.x, m_crossfeedLeft.y, true);
    // Covers only the part from the riser outwards. The piece between riser and valve is a
    // separate stub, because it is drawn only for some valve states.
    SetPixelLine(m_lines[kCrossfeedLeft], p[kC1].x, m_crossfeedLeft.y, p[kL1].x, m_crossfeedLeft.y, false);
    SetPixelLine(m_lines[kCrossfeedRight], p[kC2].x, m_crossfeedRight.y, p[kR2].x, m_crossfeedRight.y, false);
}

// The six pump stubs bridge the gap between pump top and tank top line. They are lines of their
// own so that each can be shown or left out by its pump's state while the feed beyond stays drawn.
void CA320SdFuelLayout::PlacePumpLines()
{
    const POINT* p = m_pumpTops;
    SetPixelLine(m_lines[kApuUp], m_apuTop.x, m_apuTop.y, m_apuTop.x, m_apuTop.y - Units(20), true);
    SetPixelLine(m_lines[PumpStub(kL1)], p[kL1].x, m_wingTopY, p[kL1].x, p[kL1].y, true);
    SetPixelLine(m_lines[PumpStub(kL2)], p[kL2].x, p[kL2].y, p[kL2].x, m_wingTopY, true);
    SetPixelLine(m_lines[PumpStub(kC1)], p[kC1].x, p[kC1].y, p[kC1].x, m_centreTopY, true);
    SetPixelLine(m_lines[PumpStub(kC2)], p[kC2].x, p[kC2].y, p[kC2].x, m_centreTopY, true);
    SetPixelLine(m_lines[PumpStub(kR1)], p[kR1].x, p[kR1].y, p[kR1].x, m_wingTopY, true);
    SetPixelLine(m_lines[PumpStub(kR2)], p[kR2].x, m_wingTopY, p[kR2].x, p[kR2].y, true);
    SetPixelLine(m_lines[kEngine1Line], p[kL1].x, m_lp1Top.y, p[kL1].x, m_lp1Top.y - Units(20), true);
    SetPixelLine(m_lines[kEngine2Line], p[kR2].x, m_lp1Top.y, p[kR2].x, m_lp1Top.y - Units(20), true);
    SetPixelLine(m_lines[kCrossfeedStubLeft], p[kC1].x, m_crossfeedLeft.y, m_crossfeedLeft.x, m_crossfeedLeft.y, false);
    SetPixelLine(m_lines[kCrossfeedStubRight], p[kC2].x, m_crossfeedRight.y, m_crossfeedRight.x, m_crossfeedRight.y,
                 false);
}

void CA320SdFuelLayout::PlaceLabels()
{
    m_fusedPoints[0] = RefPoint(100, 80);
    m_fusedPoints[1] = RefPoint(580, 80);
    m_enginePoints[0] = RefPoint(220, 80);
    m_enginePoints[1] = RefPoint(700, 80);
    m_fobPoint = RefPoint(370, 100);
    m_leftPoint = RefPoint(30, 350);
    m_rightPoint = RefPoint(685, 350);
    m_centrePoint = RefPoint(370, 350);
    m_unitPoint = RefPoint(500, 10);
    m_apuPoint = RefPoint(250, 155);
}

void CA320SdFuelLayout::PlaceFob()
{
    m_fob.InitialiseBox(BoxRecord(10, 2, 46, 20));
    m_fob.Init(SdValueStyle{0, 0, 1, 1});
}

// With a scale of 1 and a value box {100, 50, 200, 70}, d is 20 and the outer frame is {80, 40,
// 220, 90}: the margin above is half that of the other sides. If ScaleLength gives 8 and 5, the
// inner frame is {88, 48, 212, 85}.
void CA320SdFuelLayout::PlaceFobFrame()
{
    // The frame grows with the value box.
    RECT v;
    m_fob.GetRect(&v);
    const int d = static_cast<int>(20 * m_scale);
    const RECT o{v.left - d, v.top - d / 2, v.right + d, v.bottom + d};
    SetFrameEdges(o, m_fobOuter);
    const int in = m_fob.ScaleLength(8);
    const int up = m_fob.ScaleLength(5);
    const RECT i{o.left + in, o.top + in, o.right - in, o.bottom - up};
    SetFrameEdges(i, m_fobInner);
}

void CA320SdFuelLayout::PlaceTemperatures()
{
    // Left outer, left inner, right inner, right outer: the same order as kTanks in
    // DrawTemperatures, which pairs boxes and tanks by index.
    static constexpr double kLefts[kTemperatureCount] = {8, 22, 66, 80};
    for (int i = 0; i < kTemperatureCount; ++i) {
        m_temperatures[i].InitialiseBox(BoxRecord(10, 10, kLefts[i], m_temperatureTop));
        m_temperatures[i].Init(SdValueStyle{0, 0, 0, 1});
    }
    m_degrees[0].InitialiseBox(BoxRecord(10, 10, 20, m_temperatureTop));
    m_degrees[1].InitialiseBox(BoxRecord(10, 10, 80, m_temperatureTop));
    for (CTextBox& b : m_degrees)
        b.SetFont(BaseDisplay::FontSmall);
}

void CA320SdFuelLayout::PlaceFuelUsed()
{
    PlaceFuelUsedAt(14.8, 74.8, 15);
}

void CA320SdFuelLayout::PlaceFuelUsedAt(double left1, double left2, double top)
{
    m_fuelUsed[0].InitialiseBox(BoxRecord(10, 10, left1, top));
    m_fuelUsed[1].InitialiseBox(BoxRecord(10, 10, left2, top));
    for (DisplaySdValue& v : m_fuelUsed)
        v.Init(SdValueStyle{0, 0, 1, 1});
}

// Side 0 is left and 1 is right, matching the index of the record's transfer valve states. Both
// boxes have their top at 67.5 - 2 - 1 = 64.5 percent.
void CA320SdFuelLayout::PlaceTransferValves()
{
    static constexpr double kLefts[2] = {20.0 - 2.0 / 3.0, 79.5 - 2.0 / 3.0};
    for (int side = 0; side < 2; ++side) {
        m_transfer[side].SetLengthFactor(6);
        m_transfer[side].InitialiseBox(BoxRecord(2, 2, kLefts[side], 67.5 - 2 - 1));
        m_transfer[side].SetSide(side);
    }
}

// ------------------------------------------------------------------ second layout: placement

CA321SdFuelLayout::CA321SdFuelLayout() = default;
CA321SdFuelLayout::~CA321SdFuelLayout() = default;

void CA321SdFuelLayout::ReportInitIdent()
{
    ReportVersionIdent(kInit2Ident);
}

void CA321SdFuelLayout::ReportUpdateIdent()
{
    ReportVersionIdent(kUpdate2Ident);
}

// Leaves out the tank top lines and transfer valves, and replaces PlaceFeedLines. So m_tankTops,
// m_wingTopY, m_centreTopY, the pump stubs and the APU valve with its lines stay unplaced here,
// and this layout's steps must not use them.
void CA321SdFuelLayout::Initialise(const DisplayHeadInitRecord& r)
{
    // Set before the other steps because they add these to their positions. m_shift is in percent,
    // m_labelShift in reference units.
    m_shift = 5.0;
    m_labelShift = 30;
    SetPlacement(r);
    PlaceTitle();
    PlaceOutline();
    PlaceQuantityPoints();
    PlacePumps();
    PlaceValves();
    PlaceFeedAndCrossfeed();
    PlacePumpLines();
    PlaceFuelUsed();
    PlaceLabels();
    // 57 + 5 puts the row at 62 percent, against 79.5 in the first layout.
    m_temperatureTop = 57 + m_shift;
    PlaceTemperatures();
    m_apuArrow.InitialiseBox(BoxRecord(4, 4, 22, 23 + m_shift));
    m_apuArrow.SetType(4); // left-pointing outline
    PlaceFob();
    PlaceFobFrame();
    // Kept so that DrawLegends can draw its slanted lines as wide as the outline's thick ones.
    m_wideLine = m_outline321.GetThickLineWidth();
}

void CA321SdFuelLayout::PlaceTitle()
{
    m_title.InitialiseBox(BoxRecord(100, 10, 2, 0));
}

void CA321SdFuelLayout::PlaceOutline()
{
    m_outline321.InitialiseBox(BoxRecord(100, 100, 0, m_shift));
}

// With the shift of 30 the wing quantities are at 410 and the centre one at 390.
void CA321SdFuelLayout::PlaceQuantityPoints()
{
    const int wing = 380 + m_labelShift;
    const int centre = 360 + m_labelShift;
    const int xs[kTankCount] = {100, 230, 400, 570, 700};
    for (int i = 0; i < kTankCount; ++i)
        m_quantityPoints[i] = RefPoint(xs[i], i == kCentre ? centre : wing);
}

// Adding half of 5 gives centres 28, 34, 45, 55, 66 and 72, symmetric about 50. The wing pumps'
// tops come to 42 percent and the centre ones' to 40.
void CA321SdFuelLayout::PlacePumps()
{
    static constexpr double kBoxes[kPumpCount][2] = {{25.5, 37}, {31.5, 37}, {42.5, 35},
                                                     {52.5, 35}, {63.5, 37}, {69.5, 37}};
    PlacePumpBoxes(5, kBoxes, m_shift);
}

void CA321SdFuelLayout::PlaceValves()
{
    m_valves[kLp1].InitialiseBox(BoxRecord(6, 6, 24.9, 14 + m_shift));
    m_valves[kLp2].InitialiseBox(BoxRecord(6, 6, 69.1, 14 + m_shift));
    m_valves[kCrossfeed].InitialiseBox(BoxRecord(6, 6, 47, 22 + m_shift));
    m_lp1Bottom = SdPage::Bottom(m_valves[kLp1]);
    m_lp1Top = SdPage::Top(m_valves[kLp1]);
    m_crossfeedLeft = SdPage::Left(m_valves[kCrossfeed]);
    m_crossfeedRight = SdPage::Right(m_valves[kCrossfeed]);
}

// With no tank top line in between, feeds and risers start right at the pump tops, which is why
// this layout needs no pump stubs.
void CA321SdFuelLayout::PlaceFeedAndCrossfeed()
{
    const POINT* p = m_pumpTops;
    const POINT xl = m_crossfeedLeft;
    const POINT xr = m_crossfeedRight;
    SetPixelLine(m_lines[kEngine1Feed], p[kL1].x, p[kL1].y, p[kL1].x, m_lp1Bottom.y, true);
    SetPixelLine(m_lines[kEngine2Feed], p[kR2].x, p[kR2].y, p[kR2].x, m_lp1Bottom.y, true);
    SetPixelLine(m_lines[kRiserLeft], p[kC1].x, p[kC1].y, p[kC1].x, xl.y, true);
    SetPixelLine(m_lines[kRiserRight], p[kC2].x, p[kC2].y, p[kC2].x, xr.y, true);
    SetPixelLine(m_lines[kCrossfeedLeft], p[kC1].x, xl.y, p[kL1].x, xl.y, false);
    SetPixelLine(m_lines[kCrossfeedRight], p[kC2].x, xr.y, p[kR2].x, xr.y, false);
    // The second pumps join their tank's feed halfway down to the crossfeed.
    const int mid = xl.y + (p[kL1].y - xl.y) / 2;
    // One mid serves both wings, since their pumps share a height. With the crossfeed at y 200 and
    // pump tops at 300, mid is 250: L2's line climbs from 300 to 250, then runs across to L1's
    // feed.
    SetPixelLine(m_secondPumpLines[kL2Up], p[kL2].x, p[kL2].y, p[kL2].x, mid, true);
    SetPixelLine(m_secondPumpLines[kL2Across], p[kL2].x, mid, p[kL1].x, mid, false);
    SetPixelLine(m_secondPumpLines[kR1Up], p[kR1].x, p[kR1].y, p[kR1].x, mid, true);
    SetPixelLine(m_secondPumpLines[kR1Across], p[kR1].x, mid, p[kR2].x, mid, false);
}

void CA321SdFuelLayout::PlacePumpLines()
{
    const POINT* p = m_pumpTops;
    const int stub = Units(14);
    SetPixelLine(m_lines[kEngine1Line], p[kL1].x, m_lp1Top.y, p[kL1].x, m_lp1Top.y - stub, true);
    SetPixelLine(m_lines[kEngine2Line], p[kR2].x, m_lp1Top.y, p[kR2].x, m_lp1Top.y - stub, true);
    SetPixelLine(m_lines[kCrossfeedStubLeft], p[kC1].x, m_crossfeedLeft.y, m_crossfeedLeft.x, m_crossfeedLeft.y, false);
    SetPixelLine(m_lines[kCrossfeedStubRight], p[kC2].x, m_crossfeedRight.y, m_crossfeedRight.x, m_crossfeedRight.y,
                 false);
}

void CA321SdFuelLayout::PlaceFuelUsed()
{
    PlaceFuelUsedAt(23, 67, 12);
}

// The engine numbers, centre legends and APU label hang from valve and pump points, so they follow
// those items when they move and need them placed first. The bottom rows have fixed reference
// positions.
void CA321SdFuelLayout::PlaceLabels()
{
    const POINT lp1 = SdPage::Top(m_valves[kLp1]);
    const POINT lp2 = SdPage::Top(m_valves[kLp2]);
    m_enginePoints[0] = POINT{lp1.x - Units(5), lp1.y - Units(90)};
    m_enginePoints[1] = POINT{lp2.x - Units(5), lp2.y - Units(90)};
    // The legend column above the crossfeed valve.
    const POINT xf = SdPage::Top(m_valves[kCrossfeed]);
    m_fusedLegend = POINT{xf.x, xf.y - Units(185)};
    m_bothLegend = POINT{xf.x, xf.y - Units(150)};
    m_legendUnit = POINT{xf.x, xf.y - Units(80)};
    const POINT f = m_fusedLegend;
    // A line's two end points, not an ordered rectangle: left is greater than right here. For a
    // legend at (400, 100) and scale 1 it runs from (330, 120) to (250, 130), and the next line
    // mirrors it.
    m_legendLines[0] = RECT{f.x - Units(70), f.y + Units(20), f.x - Units(150), f.y + Units(30)};
    m_legendLines[1] = RECT{f.x + Units(70), f.y + Units(20), f.x + Units(150), f.y + Units(30)};
    m_apuLabel = POINT{m_pumpTops[kL1].x - Units(110), m_crossfeedLeft.y - Units(15)};
    m_fobLabel = RefPoint(10, 650);
    m_fobUnit = RefPoint(240, 655);
    m_fuelFlowLabel = RefPoint(2, 590);
    m_fuelFlowBoth = RefPoint(30, 610);
    m_fuelFlowValue = RefPoint(200, 610);
    m_fuelFlowUnit = RefPoint(240, 610);
}

void CA321SdFuelLayout::PlaceFob()
{
    m_fob.InitialiseBox(BoxRecord(10, 2, 15, 81.25));
    m_fob.Init(SdValueStyle{0, 0, 1, 0});
}

// Unlike the first layout's frame, this one does not follow the value box, so moving the box means
// changing these numbers too.
void CA321SdFuelLayout::PlaceFobFrame()
{
    // A fixed frame round the bottom rows.
    const int left = m_originX + 2;
    const int top = RefY(640);
    const RECT o{left, top, left + Units(300), top + Units(50)};
    SetFrameEdges(o, m_fobOuter);
    // At scale 1 and origin 0 the outer frame spans x 2 to 302. If ScaleLength leaves lengths
    // unchanged, the inner one spans 132 to 232, which keeps the label starting at 10 and the unit
    // at 240 outside it.
    const RECT i{o.left + m_fob.ScaleLength(130), o.top + m_fob.ScaleLength(8), o.right - m_fob.ScaleLength(70),
                 o.bottom - m_fob.ScaleLength(5)};
    SetFrameEdges(i, m_fobInner);
}
