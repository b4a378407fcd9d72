// Display item base, screen base, ECAM line and valve.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "cockpit/BaseDisplayHead.h"
#include "cockpit/BaseDisplayItem.h"
#include "cockpit/CanvasFixture.h"
#include "cockpit/DisplayEcamLine.h"
#include "cockpit/DisplayValve.h"
#include "common/TempFolder.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "foundation/VersionIdent.h"

using namespace CanvasColour;
using plat::DrawKind;

namespace {
// Places display items, a screen and the ECAM and valve symbols on a test canvas, then compares
// the recorded draw calls and pixels with numbers worked out by hand. Boxes are given in percent
// and become pixels by way of the canvas size, a scale and an origin; the expected values
// correspond to a canvas of 800 by 800. Draw records pile up on the shared device context, so a
// test clears them before it counts the next drawing. Expectations that index records also fix the
// order of drawing.
DisplayBoxRecord Box(double w, double h, double l, double t, double scale, int ox, int oy, BaseDisplay* canvas)
{
    DisplayBoxRecord r;
    r.width = w;
    r.height = h;
    r.left = l;
    r.top = t;
    r.scale = scale;
    r.originX = ox;
    r.originY = oy;
    r.canvas = canvas;
    return r;
}

// Counts the calls to the two layout hooks, so a test can tell which form of initialisation ran
// and that it ran once. It also copies the rectangle from inside the hook, which shows what a
// derived item can already read at that moment.
class CountingItem : public BaseDisplayItem {
public:
    int initialised = 0;
    int lineInitialised = 0;
    RECT seen{};
    void OnInitialise() override
    {
        ++initialised;
        seen = GetReportedRect();
    }
    void OnInitialiseLine() override { ++lineInitialised; }
};
} // namespace

// Left is 20% of 800 = 160, times 0.5 = 80, plus the origin 100 = 180. Top is 240 * 0.5 + 50 =
// 170. The size is 80 * 0.5 = 40 by 40 * 0.5 = 20, giving right 220 and bottom 190.
TEST_F(CanvasTest, ItemPlacedInPercentLandsOnItsPixels)
{
    CountingItem item;
    item.InitialiseBox(Box(10, 5, 20, 30, 0.5, 100, 50, &m_canvas));
    RECT r;
    item.GetRect(&r);
    EXPECT_EQ(r.left, 180);
    EXPECT_EQ(r.top, 170);
    EXPECT_EQ(r.right, 220);
    EXPECT_EQ(r.bottom, 190);
    EXPECT_EQ(item.GetCentre().x, 200);
    EXPECT_EQ(item.GetCentre().y, 180);
    EXPECT_EQ(item.GetLineWidth(), 1);
    EXPECT_EQ(item.GetThickLineWidth(), 3);
    EXPECT_EQ(item.GetFontId(), 213);
    EXPECT_EQ(item.initialised, 1);
    EXPECT_EQ(item.seen.left, 180); // the rectangle exists when the layout hook runs

    // Its red frame lands on those pixels.
    item.DrawFrame();
    EXPECT_EQ(Pixel(180, 170), Red);
    EXPECT_EQ(Pixel(220, 180), Red);
    EXPECT_EQ(Pixel(200, 190), Red);
    // The centre keeps the background, so the frame is an outline and not a fill.
    EXPECT_EQ(Pixel(200, 180), Black);
    auto lines = OfKind(DrawKind::Line);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].penWidth, 1);
}

TEST_F(CanvasTest, ItemPixelsTruncateTowardZero)
{
    // The offset is cut toward zero before the origin is added. In the third row -1.1% of 800 is
    // -8.8, which becomes -8 and lands on 92; adding 100 first would give 91.2 and so 91. In the
    // second row a width of 266.4 becomes 266 and a height of 101.6 becomes 101.
    struct Case {
        double w, h, l, t, scale;
        int ox, oy;
        RECT want;
    } cases[] = {
        {10.0, 5.0, 20.0, 30.0, 0.5, 100, 50, {180, 170, 220, 190}},
        {33.3, 12.7, 1.1, 2.9, 1.0, 0, 0, {8, 23, 8 + 266, 23 + 101}},
        {10.0, 10.0, -1.1, -2.9, 1.0, 100, 100, {92, 77, 92 + 80, 77 + 80}},
        {10.0, 10.0, 10.0, 10.0, 1.7, 0, 0, {80, 80, 160, 160}}, // scale held to 1
        {10.0, 10.0, 10.0, 10.0, -0.2, 5, 6, {5, 6, 5, 6}},      // scale held to 0
        {12.5, 12.5, 12.5, 12.5, 0.25, 0, 0, {25, 25, 50, 50}},
    };
    for (const auto& c : cases) {
        BaseDisplayItem item;
        item.InitialiseBox(Box(c.w, c.h, c.l, c.t, c.scale, c.ox, c.oy, &m_canvas));
        RECT r;
        item.GetRect(&r);
        EXPECT_EQ(r.left, c.want.left) << c.w << "," << c.l << " @ " << c.scale;
        EXPECT_EQ(r.top, c.want.top) << c.h << "," << c.t << " @ " << c.scale;
        EXPECT_EQ(r.right, c.want.right) << c.w << " @ " << c.scale;
        EXPECT_EQ(r.bottom, c.want.bottom) << c.h << " @ " << c.scale;
    }
}

TEST_F(CanvasTest, ItemWidthClassesByScale)
{
    // The limits belong to the lower class: exactly 0.8 still draws with widths 2 and 5, and
    // exactly 0.5 with 1 and 3. Only a scale above the limit moves up.
    struct Case {
        double scale;
        int normal, heavy;
    } cases[] = {{1.0, 3, 10}, {0.81, 3, 10}, {0.8, 2, 5}, {0.51, 2, 5}, {0.5, 1, 3}, {0.0, 1, 3}};
    for (const auto& c : cases) {
        BaseDisplayItem item;
        item.InitialiseBox(Box(10, 10, 0, 0, c.scale, 0, 0, &m_canvas));
        EXPECT_EQ(item.GetLineWidth(), c.normal) << c.scale;
        EXPECT_EQ(item.GetThickLineWidth(), c.heavy) << c.scale;
    }
}

TEST_F(CanvasTest, ItemCentredInASubWindow)
{
    // Here percentages refer to the sub-window, not the canvas, and the scale of 0.5 does not
    // shrink the result. The width is 50% of 400 = 200, leaving 200 to share, so 100 on the left.
    // The height is 10% of 200 = 20 and the top is 20% of 200 = 40 below the origin.
    DisplayCentredRecord r;
    r.centreHorizontally = 1;
    r.left = 40;
    r.top = 0;
    r.right = 440; // 400 wide
    r.bottom = 200;
    r.width = 50;
    r.height = 10;
    r.leftPercent = 99; // ignored when centred
    r.topPercent = 20;
    r.scale = 0.5;
    r.originX = 10;
    r.originY = 20;
    r.canvas = &m_canvas;
    CountingItem item;
    item.InitialiseCentred(r);
    RECT rect;
    item.GetRect(&rect);
    EXPECT_EQ(rect.right - rect.left, 200);
    EXPECT_EQ(rect.left, 10 + 100); // the sub-window's own left is not added
    EXPECT_EQ(rect.bottom - rect.top, 20);
    EXPECT_EQ(rect.top, 20 + 40);
    EXPECT_EQ(item.initialised, 1);
}

TEST_F(CanvasTest, ItemLineFormAndHelpers)
{
    CountingItem item;
    // The line form reads the same record differently: width and height hold the start point and
    // left and top the end point, all in percent. The start is 10% of 800 * 0.5 + 7 = 47 and 20%
    // of 800 * 0.5 + 9 = 89; the end follows from 30 and 40 in the same way.
    DisplayBoxRecord r = Box(10, 20, 30, 40, 0.5, 7, 9, &m_canvas);
    item.InitialiseLine(r);
    const int* ends = item.GetLineEnds();
    EXPECT_EQ(ends[0], 47);
    EXPECT_EQ(ends[1], 89);
    EXPECT_EQ(ends[2], 127);
    EXPECT_EQ(ends[3], 169);
    EXPECT_EQ(item.lineInitialised, 1);
    // The line form calls its own hook only, so an item that prepares itself in the box hook gets
    // no call here.
    EXPECT_EQ(item.initialised, 0);

    EXPECT_EQ(item.ScaleLength(14), 7);
    // 3 * 0.5 = 1.5 comes out as 2, so this helper rounds where the box placement truncates.
    EXPECT_EQ(item.ScaleLength(3), 2);
    EXPECT_EQ(item.PercentToLength(10), 40);
    // 33% of 50 is 16.5, plus 10 is 26.5, cut to 26.
    EXPECT_EQ(BaseDisplayItem::OffsetByPercent(33.0, 50.0, 10), 26);
    EXPECT_EQ(BaseDisplayItem::RoundDownToStep(5, 13.9f), 10);
    // Despite its name the step helper goes toward zero for negative values: -13.9 gives -10, not
    // -15. A step of 0 yields 0 and must not divide.
    EXPECT_EQ(BaseDisplayItem::RoundDownToStep(5, -13.9f), -10);
    EXPECT_EQ(BaseDisplayItem::RoundDownToStep(0, 99.0f), 0);
}

TEST_F(CanvasTest, ItemAnchorsAndPixelPosition)
{
    BaseDisplayItem item;
    item.InitialiseBox(Box(10, 5, 20, 30, 0.5, 100, 50, &m_canvas)); // (180,170)-(220,190)
    POINT p;
    item.GetTopCentre(&p);
    EXPECT_TRUE(SamePoint(p, 200, 170));
    item.GetBottomCentre(&p);
    EXPECT_TRUE(SamePoint(p, 200, 190));
    item.GetLeftMiddle(&p);
    EXPECT_TRUE(SamePoint(p, 180, 180));
    item.GetRightMiddle(&p);
    EXPECT_TRUE(SamePoint(p, 220, 180));
    item.PercentToPixel(50, 100, &p);
    EXPECT_TRUE(SamePoint(p, 200, 190));
    // 90% of the height of 20 is 18, measured down from the top at 170. The next value, 15, is a
    // length and carries no top offset.
    EXPECT_EQ(item.GetNinetyPercentY(), 188);
    EXPECT_EQ(item.GetThreeQuarterHeight(), 15);

    // Moving by pixels shifts the stored rectangle and keeps its size: 10 plus half of 40 gives
    // 30. The percentages stay as they were, so callers that mix both kinds of getter see two
    // different places.
    item.SetPixelPosition(10, 10);
    item.GetTopCentre(&p);
    EXPECT_TRUE(SamePoint(p, 30, 10)); // the moved rectangle
    EXPECT_EQ(item.GetCentreX(), 200); // recomputed from the percentages
}

TEST_F(CanvasTest, ItemStateColours)
{
    BaseDisplayItem item;
    EXPECT_EQ(item.GetState(), -1);
    // States 0 and 1 keep white text beside the coloured symbol, while 4 and 5 colour the text as
    // well. The remaining states tested, including the initial -1, give black for both, which
    // vanishes on a black background.
    struct Case {
        int state;
        COLORREF colour, text;
    } cases[] = {{0, Green, White}, {1, Amber, White}, {2, Black, Black}, {3, Black, Black},
                 {4, Amber, Amber}, {5, Red, Red},     {6, Black, Black}, {-1, Black, Black}};
    for (const auto& c : cases) {
        EXPECT_EQ(item.GetStateColour(c.state), c.colour) << c.state;
        EXPECT_EQ(item.GetStateColour2(c.state), c.colour) << c.state;
        EXPECT_EQ(item.GetStateTextColour(c.state), c.text) << c.state;
    }
}

TEST_F(CanvasTest, ItemLabelsFillAndDialBand)
{
    BaseDisplayItem item;
    item.InitialiseBox(Box(25, 25, 25, 25, 1.0, 0, 0, &m_canvas)); // (200,200)-(400,400)
    const POINT at{210, 210};
    item.DrawLabelCyan(&at, "N1");
    auto texts = OfKind(DrawKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].textColour, Cyan);
    EXPECT_EQ(texts[0].bkColour, Black);
    // A negative font height is the GDI form that asks for character height rather than cell
    // height.
    EXPECT_EQ(texts[0].fontHeight, -28);

    m_dc.ClearRecords();
    item.FillBlack();
    auto fills = OfKind(DrawKind::FillRect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect.left, 200);
    EXPECT_EQ(fills[0].brushColour, Black);

    // A band from 90 to 180 degrees (PolarPoint: 0 down, 90 right).
    m_dc.ClearRecords();
    // The arguments are band width 10, outer radius 100 and the centre (300,300). The inner edge
    // therefore has radius 90, which explains 390 and 210 in the points below.
    item.SetDialGeometry(10, 100, 300, 300);
    item.DrawDialBand(90.0, 180.0, Amber);
    const POINT* band = item.GetBandPoints();
    EXPECT_TRUE(SamePoint(band[0], 400, 300)); // outer start
    EXPECT_TRUE(SamePoint(band[1], 390, 300)); // inner start
    EXPECT_TRUE(SamePoint(band[2], 300, 200)); // outer end
    EXPECT_TRUE(SamePoint(band[3], 300, 210)); // inner end
    auto arcs = OfKind(DrawKind::Arc);
    // The black arc must come first: drawn after the amber one it would paint over it. The third
    // arc runs along the inner edge, whose rectangle starts at 300 - 90 = 210.
    ASSERT_EQ(arcs.size(), 3u);
    EXPECT_EQ(arcs[0].penColour, Black);
    EXPECT_EQ(arcs[0].penWidth, 5);                      // heavy class 10
    EXPECT_TRUE(SamePoint(arcs[0].points[0], 300, 200)); // from the end angle ...
    EXPECT_TRUE(SamePoint(arcs[0].points[1], 400, 300)); // ... to the start angle
    EXPECT_EQ(arcs[1].penColour, Amber);
    EXPECT_EQ(arcs[2].rect.left, 210); // inner rectangle, moved in by the band
    EXPECT_EQ(OfKind(DrawKind::Line).size(), 2u);
}

// ---- Screen base ----------------------------------------------------------------------

TEST_F(CanvasTest, ScreenBaseGeometryPowerAndFit)
{
    BaseDisplayHead head;
    // The four numbers are left, top, right and bottom, so the screen is 400 by 300. 35% across is
    // 100 + 140 = 240 and 50% down is 50 + 150 = 200.
    head.SetScreen(&m_canvas, 100, 50, 500, 350);
    EXPECT_EQ(head.PercentToPixelX(35), 240);
    EXPECT_EQ(head.PercentToPixelY(50), 200);
    head.DrawInvalidDataLine();
    auto lines = OfKind(DrawKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    // The line goes from lower left to upper right and stops 10 pixels short of each edge.
    EXPECT_TRUE(SamePoint(lines[0].points[0], 110, 340));
    EXPECT_TRUE(SamePoint(lines[0].points[1], 490, 60));
    EXPECT_EQ(lines[0].penColour, Green);

    // The index selects a bit of the power mask. 0x05 has bits 0 and 2 set, so only those screens
    // are on; -1, which names no bit, must also read as off.
    struct Case {
        int index;
        bool on;
    } cases[] = {{0, true}, {2, true}, {1, false}, {3, false}, {4, false}, {5, false}, {-1, false}, {6, false}};
    for (const auto& c : cases) {
        head.SetScreenIndex(c.index);
        EXPECT_EQ(head.IsScreenOn(0x05), c.on) << c.index;
    }
    head.SetScreenIndex(5);
    EXPECT_TRUE(head.IsScreenOn(0x20));

    // The family covers fits 10 to 13 with both ends included; 9 and 14 test the values just
    // outside.
    for (int fit : {10, 11, 12, 13}) {
        head.SetAircraftFit(fit);
        EXPECT_TRUE(head.IsA320Family()) << fit;
    }
    for (int fit : {9, 14, 0}) {
        head.SetAircraftFit(fit);
        EXPECT_FALSE(head.IsA320Family()) << fit;
    }
    EXPECT_GT(head.GetCounterPeriod(), 0.0);
}

TEST_F(CanvasTest, StartupBannerShowsUpToFrame500)
{
    auto block = std::make_unique<SimBlock>();
    block->Clear();
    // The block pointer is shared by all heads and the block belongs to this test. It is set back
    // to null at the end so that later tests do not read freed memory.
    BaseDisplayHead::SetSharedBlock(block.get());
    BaseDisplayHead head;
    head.SetScreen(&m_canvas, 100, 50, 500, 350);
    EXPECT_LE(std::strlen(head.GetBannerText()), 31u);

    // Frame 500 is the last one with a banner; 501 below draws nothing at all.
    block->Set(FrameCounter, 500u);
    head.DrawStartupBanner();
    auto texts = OfKind(DrawKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(SamePoint(texts[0].points[0], 240, 200)); // follows the screen set since
    EXPECT_EQ(texts[0].textColour, Magenta);
    EXPECT_EQ(texts[0].bkColour, Grey);

    m_dc.ClearRecords();
    block->Set(FrameCounter, 501u);
    head.DrawStartupBanner();
    EXPECT_TRUE(Records().empty());

    // The two phases get opposite values, so a getter that reads the wrong one fails.
    block->Set(BlinkPhase60, uint8_t{1});
    block->Set(BlinkPhase30, uint8_t{0});
    EXPECT_TRUE(head.GetSlowFlash());
    EXPECT_FALSE(head.GetFastFlash());
    EXPECT_EQ(head.GetFrameCount(), 501u);
    BaseDisplayHead::SetSharedBlock(nullptr);
}

// ---- ECAM line ------------------------------------------------------------------------

namespace {
// Copies the terminator too when it fits. Text that fills the field is cut at its size and left
// without one, and the zeroed record covers the bytes after shorter text.
EcamLineRecord Line(const char* text, uint8_t attributes, int colour)
{
    EcamLineRecord r{};
    std::memcpy(r.text, text, std::min(std::strlen(text) + 1, sizeof r.text));
    r.attributes = attributes;
    r.colourCode = colour;
    return r;
}
} // namespace

class EcamLineTest : public CanvasTest {
protected:
    // The base set-up goes first because the line needs the canvas. The character count is given
    // before the box, so the layout can divide the 160 pixels by 24. Records are then cleared, so
    // tests count only their own drawing.
    void SetUp() override
    {
        CanvasTest::SetUp();
        m_line.SetCharacterCount(24);
        m_line.InitialiseBox(Box(40, 4, 5, 10, 0.5, 0, 0, &m_canvas)); // 160 wide at (20, 40)
        m_dc.ClearRecords();
    }
    std::vector<plat::DrawRecord> Texts() const { return OfKind(DrawKind::Text); }
    DisplayEcamLine m_line;
};

TEST_F(EcamLineTest, LayoutColumnsAndHeight)
{
    ASSERT_TRUE(m_line.IsLaidOut());
    // Integer division gives 6, not 6.67, and columns advance by that value. The first starts 2
    // pixels inside the left edge at 20, so column 3 is at 22 + 18 = 40.
    EXPECT_EQ(m_line.GetCellWidth(), 160 / 24);
    EXPECT_TRUE(SamePoint(m_line.GetColumn(0), 22, 40));
    EXPECT_TRUE(SamePoint(m_line.GetColumn(3), 22 + 3 * 6, 40));
    // The stored bottom follows the measured text height and not the 4% given for the box.
    EXPECT_EQ(m_line.GetStoredRect().bottom, 40 + m_canvas.GetTextHeight(200, "ABC"));
    EXPECT_EQ(m_line.GetRightEnd(), 22 + 23 * 6 + m_canvas.GetCharWidth(200, 'W'));

    DisplayEcamLine count;
    count.SetCharacterCount(25);
    EXPECT_EQ(count.GetCharacterCount(), 24);
    count.SetCharacterCount(0);
    EXPECT_EQ(count.GetCharacterCount(), 1);

    DisplayEcamLine notLaidOut;
    notLaidOut.Draw(Line("ABC", 0, 4));
    EXPECT_TRUE(Records().empty());
}

TEST_F(EcamLineTest, OffsetsFromTildeIndentAndCentring)
{
    // A tilde and digit set the column and are not drawn. Attribute 0x01 indents by one column,
    // but the tilde wins when both are present: "~5X" starts at 5, not 6. Attribute 0x80 centres,
    // so four characters in 24 columns start at (24 - 4) / 2 = 10.
    struct Case {
        const char* text;
        uint8_t attributes;
        const char* drawn;
        int columns;
    } cases[] = {
        {"~2ABC", 0, "ABC", 2}, {"ABC", 0x01, "ABC", 1}, {"ABCD", 0x80, "ABCD", 10},
        {"ABC", 0, "ABC", 0},   {"~5X", 0x01, "X", 5},
    };
    for (const auto& c : cases) {
        m_dc.ClearRecords();
        m_line.Draw(Line(c.text, c.attributes, 4));
        auto texts = Texts();
        ASSERT_EQ(texts.size(), 1u) << c.text;
        EXPECT_EQ(texts[0].text, c.drawn);
        EXPECT_EQ(texts[0].points[0].x, 22 + c.columns * 6) << c.text;
        EXPECT_EQ(texts[0].textColour, Green);
        EXPECT_EQ(texts[0].fontFace, "Courier New");
    }
}

TEST_F(EcamLineTest, LeaderBetweenLeftAndRightTexts)
{
    m_line.Draw(Line("ENG...OFF", 0, 2));
    // The texts are recorded as left, right, then dots, which is why the dots are read from index
    // 2. The dots in the message only mark the split; how many are drawn depends on the space
    // between the two texts.
    auto texts = Texts();
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "ENG");
    EXPECT_EQ(texts[0].textColour, Amber);
    EXPECT_EQ(texts[1].text, "OFF");
    EXPECT_EQ(texts[1].textColour, Cyan);
    const int rw = m_canvas.GetTextWidth(200, "OFF");
    EXPECT_EQ(texts[1].points[0].x, 180 - rw - m_line.ScaleLength(10));
    const int pitch = m_line.ScaleLength(25);
    // The scaled 14 is 7 and the scaled 10 is 5, so the leader ends 2 pixels before the right-hand
    // text. 180 is the right edge of the box, 20 + 160.
    const int leaderEnd = 180 - rw - m_line.ScaleLength(14);
    int x = 22 + m_canvas.GetTextWidth(200, "ENG") + pitch;
    size_t dots = 0;
    // x moves on together with the index, so after the loop it holds the place of the first dot
    // that was not drawn.
    for (size_t i = 2; i < texts.size(); ++i, x += pitch) {
        EXPECT_EQ(texts[i].text, ".");
        EXPECT_EQ(texts[i].points[0].x, x);
        EXPECT_LT(texts[i].points[0].x, leaderEnd);
        ++dots;
    }
    EXPECT_GE(x, leaderEnd); // no room for another dot
    EXPECT_GT(dots, 0u);

    // The data screen draws its leaders white.
    m_dc.ClearRecords();
    m_line.DrawRecord(Line("A...B", 0, 5), White);
    EXPECT_EQ(Texts()[1].textColour, White);
}

TEST_F(EcamLineTest, ColourCodesUnderlineAndBox)
{
    // Text and line colours differ for code 3 only. Codes outside 1 to 6, here 0 and 7, fall back
    // to black.
    struct Case {
        int code;
        COLORREF text, line;
    } cases[] = {{1, Red, Red},     {2, Amber, Amber},     {3, Cyan, Blue},   {4, Green, Green},
                 {5, White, White}, {6, Magenta, Magenta}, {0, Black, Black}, {7, Black, Black}};
    for (const auto& c : cases) {
        m_dc.ClearRecords();
        m_line.Draw(Line("APU BLEED", 0x02, c.code));
        auto texts = Texts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].textColour, c.text) << c.code;
        auto lines = OfKind(DrawKind::Line);
        ASSERT_EQ(lines.size(), 1u);
        // Underline of the first word only, under the text.
        EXPECT_TRUE(SamePoint(lines[0].points[0], 22, 40 + m_line.GetUnderlineDepth()));
        EXPECT_EQ(lines[0].points[1].x, 22 + m_canvas.GetTextWidth(200, "APU"));
        // Blue draws with the cyan pens.
        EXPECT_EQ(lines[0].penColour, c.line == Blue ? Cyan : (c.line == Black ? Black : c.line)) << c.code;
    }

    m_dc.ClearRecords();
    m_line.Draw(Line("APU BLEED", 0x04, 4));
    auto lines = OfKind(DrawKind::Line);
    ASSERT_EQ(lines.size(), 4u);
    // Attribute 0x04 boxes what follows the first blank. The box starts where "APU" ends, so the
    // blank lies inside it, and its width is that of "BLEED" plus 2.
    const int left = 22 + m_canvas.GetTextWidth(200, "APU");
    EXPECT_TRUE(SamePoint(lines[0].points[0], left, 40));
    EXPECT_EQ(lines[0].points[1].x, left + m_canvas.GetTextWidth(200, "BLEED") + 2);

    // No blank: no box.
    m_dc.ClearRecords();
    m_line.Draw(Line("APU", 0x04, 4));
    EXPECT_TRUE(OfKind(DrawKind::Line).empty());
}

TEST_F(EcamLineTest, UnterminatedTextAndBackground)
{
    EcamLineRecord r{};
    std::memset(r.text, 'A', sizeof r.text); // no terminator in the 24 bytes
    r.colourCode = 5;
    m_line.SetBackgroundColour(Grey);
    m_line.Draw(r);
    auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    // With all 24 bytes filled, 23 characters are drawn; reading on to find a terminator would run
    // past the field.
    EXPECT_EQ(texts[0].text, std::string(23, 'A'));
    auto fills = OfKind(DrawKind::FillRect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].brushColour, Grey);

    m_dc.ClearRecords();
    m_line.DrawText("CHECK", 4);
    EXPECT_EQ(Texts()[0].text, "CHECK");
    EXPECT_EQ(Texts()[0].textColour, Green);
}

// ---- Valve -------------------------------------------------------------------------------

TEST_F(CanvasTest, ValveLinesByPositionAndCode)
{
    DisplayValve valve;
    valve.InitialiseBox(Box(5, 5, 10, 10, 1.0, 0, 0, &m_canvas)); // (80,80)-(120,120)
    // The circle has radius 20 around (100,100). The diagonal ends lie at 20 * 0.707 = 14.1, cut
    // to 14, from the centre on both axes.
    EXPECT_TRUE(SamePoint(valve.GetDiagonalStart(), 100 - 14, 100 - 14));
    EXPECT_TRUE(SamePoint(valve.GetDiagonalEnd(), 114, 114));
    // Codes 1 and 4 draw the line upright, 2 and 3 across, 5 and 7 on the diagonal, with 5 in
    // amber. Codes 0 and 11 leave just a black circle.
    struct Case {
        int code;
        bool line;
        int x1, y1, x2, y2;
        COLORREF colour;
    } cases[] = {
        {1, true, 100, 120, 100, 80, Green}, {4, true, 100, 120, 100, 80, Green}, {2, true, 80, 100, 120, 100, Green},
        {3, true, 80, 100, 120, 100, Green}, {5, true, 86, 86, 114, 114, Amber},  {7, true, 86, 86, 114, 114, Green},
        {0, false, 0, 0, 0, 0, Black},       {11, false, 0, 0, 0, 0, Black},
    };
    for (const auto& c : cases) {
        m_dc.ClearRecords();
        valve.DrawState(c.code);
        auto ellipses = OfKind(DrawKind::Ellipse);
        ASSERT_EQ(ellipses.size(), 1u);
        EXPECT_EQ(ellipses[0].penColour, c.colour) << c.code;
        EXPECT_EQ(ellipses[0].penWidth, 3);
        auto lines = OfKind(DrawKind::Line);
        ASSERT_EQ(lines.size(), c.line ? 1u : 0u) << c.code;
        if (c.line) {
            EXPECT_TRUE(SamePoint(lines[0].points[0], c.x1, c.y1)) << c.code;
            EXPECT_TRUE(SamePoint(lines[0].points[1], c.x2, c.y2)) << c.code;
            EXPECT_EQ(lines[0].penColour, c.colour);
        }
    }
    m_dc.ClearRecords();
    // This form takes the colour from the caller; code 3 would otherwise be green.
    valve.DrawPositionInColour(3, White);
    EXPECT_EQ(OfKind(DrawKind::Line)[0].penColour, White);
}

// ---- Version idents --------------------------------------------------------------------------

TEST(ItemVersions, BaseIdentsOnceItemIdentsEachCall)
{
    TempFolder tmp("kestro_idents");
    const std::string path = tmp.File("report.txt");
    ASSERT_TRUE(ConfigControl(path.c_str()));
    DisplayEcamLine a;
    DisplayValve b;
    a.RegisterVersions();
    b.RegisterVersions();
    a.RegisterVersions();
    // The report is closed before it is read back, so that everything written is in the file.
    CloseConfigReport();
    FILE* f = std::fopen(path.c_str(), "r");
    ASSERT_NE(f, nullptr);
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, f) != nullptr)
        text += buffer;
    std::fclose(f);
    // The search resumes one character after each hit, so it ends when no further match is found.
    auto count = [&text](const char* what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    };
    // The base idents may have been reported by an earlier test of this run: at most once.
    EXPECT_LE(count("BaseDisplayItem.cpp"), 1);
    EXPECT_EQ(count("DisplayEcamLine.cpp"), 2);
    EXPECT_EQ(count("DisplayValve.h"), 1);
}

TEST_F(CanvasTest, PolarLineFormsHoldTheBearing)
{
    const POINT centre{100, 100};
    // Bearing 0 points up here, unlike the dial band's angles, where 0 points down. The end is 100
    // - 50 = 50; an unheld -90 would give a horizontal line.
    m_canvas.DrawPolarLine(&centre, 50, -90.0, 1, White); // held to 0: straight up
    auto lines = OfKind(DrawKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(SamePoint(lines[0].points[1], 100, 50));
}
