/*
 * Draws the compass rose and the lateral deviation item on an in-memory picture and checks the
 * recorded draw calls instead of pixels. The fixture links picture, device context and canvas, and
 * each item gets the canvas through its box record before it draws. Recording starts anew for each
 * drawing, so counts of lines, arcs and texts belong to that drawing alone. Colours tell the
 * symbols apart: cyan for the selected heading, magenta for the ILS course, green for the track.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "cockpit/BaseDisplay.h"
#include "cockpit/CanvasColours.h"
#include "displays/nd/CompassRose.h"
#include "displays/nd/LateralDeviation.h"
#include "foundation/Units.h"
#include "platform/Gdi.h"

namespace {

using plat::DrawKind;
using plat::DrawRecord;

// A rose of the 800-unit square at scale 1: centre (400, 400), radius 304.
class NdRoseTest : public ::testing::Test {
protected:
    // The order matters: the context needs the picture, and the canvas needs the context before
    // its scale and fonts are set.
    void SetUp() override
    {
        m_picture = plat::Picture(800, 800, CanvasColour::Black);
        m_dc.CreatePictureDC(m_picture);
        m_canvas.AttachDeviceContext(&m_dc);
        m_canvas.SetScaleAndFonts(1.0);
    }
    void Place(CCompassRose& rose, bool arc)
    {
        // The mode is chosen before the box is initialised. The box is only 100 units wide, since
        // the drawing position comes from the record given to Draw.
        if (arc)
            rose.SetArcMode();
        DisplayBoxRecord b;
        b.width = 100;
        b.height = 100;
        b.scale = 1.0;
        b.canvas = &m_canvas;
        rose.InitialiseBox(b);
    }
    static CompassRoseRecord Record(bool arc, double heading)
    {
        CompassRoseRecord r;
        r.centreX = 400;
        r.centreY = arc ? 720 : 400;
        r.radius = arc ? 600 : 304;
        r.heading = heading;
        r.arcMode = arc ? 1 : 0;
        return r;
    }
    std::vector<DrawRecord> Draw(CCompassRose& rose, const CompassRoseRecord& r, bool arcLabels = false)
    {
        m_dc.StartRecording();
        // The two-digit arc labels come from a call of their own, so a test that expects them must
        // ask for them here.
        if (arcLabels)
            rose.DrawArcLabels(r.centreX, r.centreY, r.heading);
        rose.Draw(r);
        return m_dc.Records();
    }
    static std::vector<DrawRecord> Of(const std::vector<DrawRecord>& all, DrawKind kind, COLORREF colour)
    {
        std::vector<DrawRecord> out;
        // Texts are matched by text colour and everything else by pen colour. A filled shape
        // cannot be looked up by its brush this way.
        for (const auto& r : all)
            if (r.kind == kind && (kind == DrawKind::Text ? r.textColour : r.penColour) == colour)
                out.push_back(r);
        return out;
    }
    static bool HasText(const std::vector<DrawRecord>& all, const std::string& text)
    {
        for (const auto& r : all)
            if (r.kind == DrawKind::Text && r.text == text)
                return true;
        return false;
    }

    // Members are destroyed in reverse order, so the canvas goes before the context and the
    // context before the picture it draws on.
    plat::Picture m_picture;
    CDC m_dc;
    BaseDisplay m_canvas;
};

TEST_F(NdRoseTest, InvalidHeadingDrawsARedRingWithoutLabels)
{
    // The limit for a valid heading lies between -401 and -399.9, so negative headings as such are
    // accepted. Twelve labels are one for every 30 degrees.
    struct Case {
        double heading;
        COLORREF ring;
        size_t labels;
    } cases[] = {{-401.0, CanvasColour::Red, 0},
                 {-399.9, CanvasColour::White, 12},
                 {0.0, CanvasColour::White, 12},
                 {359.0, CanvasColour::White, 12}};
    for (const Case& c : cases) {
        CCompassRose rose;
        Place(rose, false);
        const auto records = Draw(rose, Record(false, c.heading));
        size_t rings = 0, texts = 0;
        for (const auto& r : records) {
            if (r.kind == DrawKind::Arc) {
                ++rings;
                EXPECT_EQ(r.penColour, c.ring) << c.heading;
            }
            texts += r.kind == DrawKind::Text ? 1 : 0;
        }
        EXPECT_EQ(rings, 1u) << c.heading;
        EXPECT_EQ(texts, c.labels) << c.heading;
    }
    CCompassRose arc;
    Place(arc, true);
    const auto records = Draw(arc, Record(true, -401.0), true);
    for (const auto& r : records)
        EXPECT_NE(r.kind, DrawKind::Text) << "no arc labels without a heading: " << r.text;
}

TEST_F(NdRoseTest, AnglesAreDrawnOnlyInsideTheirValidRange)
{
    // Both ends are excluded: -180 and 360 draw nothing, while -179.9 and 359.9 do. A drawn
    // selected heading gives three cyan lines, an ILS course two magenta ones.
    struct Case {
        double angle;
        bool drawn;
    } cases[] = {{-999.0, false}, {-180.0, false}, {360.0, false}, {359.9, true}, {-179.9, true}};
    for (const Case& c : cases) {
        CCompassRose rose;
        Place(rose, false);
        CompassRoseRecord r = Record(false, 0.0);
        r.selectedHeading = c.angle;
        r.ilsCourse = c.angle;
        const auto records = Draw(rose, r);
        EXPECT_EQ(Of(records, DrawKind::Line, CanvasColour::Cyan).size(), c.drawn ? 3u : 0u) << c.angle;
        EXPECT_EQ(Of(records, DrawKind::Line, CanvasColour::Magenta).size(), c.drawn ? 2u : 0u) << c.angle;
    }
}

TEST_F(NdRoseTest, ArcShowsAnOffScaleHeadingAsARotatedReadout)
{
    // Exactly 40 degrees still draws the triangle, and 41 switches to the text, alike on both
    // sides.
    struct Case {
        double offset; // selected heading right of the heading
        bool readout;
    } cases[] = {{41.0, true}, {40.0, false}, {-41.0, true}, {-40.0, false}};
    for (const Case& c : cases) {
        CCompassRose rose;
        Place(rose, true);
        CompassRoseRecord r = Record(true, 100.0);
        r.selectedHeading = 100.0 + c.offset;
        const auto records = Draw(rose, r);
        const auto texts = Of(records, DrawKind::Text, CanvasColour::Cyan);
        const auto lines = Of(records, DrawKind::Line, CanvasColour::Cyan);
        EXPECT_EQ(texts.size(), c.readout ? 1u : 0u) << c.offset;
        EXPECT_EQ(lines.size(), c.readout ? 0u : 3u) << c.offset << ": the triangle up to 40 degrees";
        if (!c.readout || texts.empty())
            continue;
        const bool right = c.offset > 0.0;
        // 100 + 41 gives 141, and 100 - 41 gives 59, padded to three digits. GDI counts escapement
        // in tenths of a degree, so -300 is 30 degrees.
        EXPECT_EQ(texts[0].text, right ? "141" : "059");
        EXPECT_EQ(texts[0].fontEscapement, right ? -300 : -3300) << "rotated 30 or 330 degrees";
        // Polar 150 degrees (30 right of the top) or 215 (35 left), at the radius plus 85 units.
        const double polar = TimesPiOver180(right ? 150.0 : 215.0);
        // Polar angle 180 points up because screen y grows downwards. For 150 degrees: x = 400 +
        // 685 * 0.5 = 742 and y = 720 - 593 = 127. The casts cut towards zero, so the sum must not
        // be formed before the cast.
        EXPECT_EQ(texts[0].points[0].x, 400 + static_cast<int>(685 * std::sin(polar)));
        EXPECT_EQ(texts[0].points[0].y, 720 + static_cast<int>(685 * std::cos(polar)));
    }
}

TEST_F(NdRoseTest, ArcLabelsWithinThirtyFiveDegreesOfTheHeading)
{
    CCompassRose rose;
    Place(rose, true);
    const auto records = Draw(rose, Record(true, 100.0), true);
    // With heading 100 the two-digit labels reach from 65 to 135 degrees, so 07 and 13 show, but
    // 05 and 14 do not. Multiples of 30 are missing from this list because they appear as main
    // labels without a leading zero.
    for (const char* shown : {"07", "08", "10", "11", "13"})
        EXPECT_TRUE(HasText(records, shown)) << shown;
    for (const char* hidden : {"01", "02", "04", "05", "14"})
        EXPECT_FALSE(HasText(records, hidden)) << hidden;
    for (const char* main : {"9", "12"})
        EXPECT_TRUE(HasText(records, main)) << main;
    EXPECT_FALSE(HasText(records, "15")) << "outside the arc's 45 degrees";
}

TEST_F(NdRoseTest, FullRoseHasItsTicksLabelsAndFixedQuadrantMarks)
{
    std::vector<RECT> marksAt[2];
    int k = 0;
    for (double heading : {0.0, 100.0}) {
        CCompassRose rose;
        Place(rose, false);
        const auto records = Draw(rose, Record(false, heading));
        int longTicks = 0, shortTicks = 0;
        // A tick is known by its ends: it starts on the ring at 304 and reaches 320 if long, 313
        // if short. Other white lines are skipped. The tolerance of 1.5 allows for end points
        // rounded to whole units. 36 long ticks are one per 10 degrees.
        for (const auto& l : Of(records, DrawKind::Line, CanvasColour::White)) {
            const double inner = std::hypot(l.points[0].x - 400, l.points[0].y - 400);
            const double outer = std::hypot(l.points[1].x - 400, l.points[1].y - 400);
            if (std::fabs(inner - 304) > 1.5)
                continue;
            if (std::fabs(outer - 320) < 1.5)
                ++longTicks;
            else if (std::fabs(outer - 313) < 1.5)
                ++shortTicks;
        }
        EXPECT_EQ(longTicks, 36) << heading;
        EXPECT_EQ(shortTicks, 72) << heading;
        EXPECT_EQ(Of(records, DrawKind::Text, CanvasColour::White).size(), 12u) << heading;
        for (const auto& p : records)
            if (p.kind == DrawKind::Polygon && p.brushColour == CanvasColour::White)
                marksAt[k].push_back(p.rect);
        EXPECT_EQ(marksAt[k].size(), 4u) << heading;
        ++k;
    }
    // 100 is no multiple of 90, so marks that turned with the heading would lie elsewhere. RECT is
    // four integers of one size without padding, so comparing bytes compares coordinates.
    for (size_t i = 0; i < marksAt[0].size() && i < marksAt[1].size(); ++i)
        EXPECT_TRUE(std::memcmp(&marksAt[0][i], &marksAt[1][i], sizeof(RECT)) == 0) << "the marks do not turn";
}

TEST_F(NdRoseTest, TrackLineRunsToTheDiamondTip)
{
    CCompassRose rose;
    Place(rose, false);
    CompassRoseRecord r = Record(false, 0.0);
    r.track = 90.0;
    r.trackLine = 1;
    const auto records = Draw(rose, r);
    const auto green = Of(records, DrawKind::Line, CanvasColour::Green);
    ASSERT_FALSE(green.empty());
    // The track line is the last green line drawn, after the diamond. 304 / 20 is an integer
    // division giving 15, so the tip lies at 400 + 304 - 30 = 674.
    const DrawRecord& line = green.back();
    EXPECT_EQ(line.points[0].x, 400);
    EXPECT_EQ(line.points[0].y, 400);
    EXPECT_EQ(line.points[1].x, 400 + 304 - 2 * (304 / 20)) << "tip of the diamond, inside the ring to the right";
    EXPECT_EQ(line.points[1].y, 400);
}

class NdDeviationTest : public NdRoseTest {
protected:
    // Centre x of the bar: the wide line parallel to a vertical course and off the centre line.
    int BarX(const LateralDeviationRecord& r, COLORREF colour)
    {
        // The bar is found by being exactly vertical and 192 units long, so this works only while
        // course and heading are equal. -1 means no such line was drawn.
        CLateralDeviation item;
        DisplayBoxRecord b;
        b.width = 100;
        b.height = 100;
        b.scale = 1.0;
        b.canvas = &m_canvas;
        item.InitialiseBox(b);
        m_dc.StartRecording();
        item.Draw(r);
        for (const auto& l : m_dc.Records())
            if (l.kind == DrawKind::Line && l.penColour == colour && l.points[0].x == l.points[1].x &&
                std::abs(l.points[1].y - l.points[0].y) == 2 * 96)
                return l.points[0].x;
        return -1;
    }
};

TEST_F(NdDeviationTest, BarOffsetByDeviationLimitedToTheOuterDot)
{
    struct Case {
        bool vor;
        double deviation;
        int barX;
    } cases[] = {
        {false, 0.0, 400},        // on the course through the centre
        {false, 1.6, 400 - 150},  // full scale: the left outer dot (radius 304 / 2 - 2)
        {false, 2.3, 400 - 150},  // limited
        {true, -5.0, 400 + 75},   // half the outer dot radius to the right
        {true, -14.0, 400 + 150}, // limited
        {true, 10.0, 400 - 150},
    };
    // A positive deviation moves the bar left. Full scale is 1.6 without VOR mode and 10 with it:
    // -5 gives 5 / 10 * 150 = 75 to the right. Without the limit 2.3 would give 215.
    for (const Case& c : cases) {
        LateralDeviationRecord r;
        r.deviation = c.deviation;
        r.course = 30.0;
        r.heading = 30.0;
        r.vorMode = c.vor ? 1 : 0;
        r.showBar = 1;
        r.to = 1;
        r.radius = 304;
        EXPECT_EQ(BarX(r, c.vor ? CanvasColour::Cyan : CanvasColour::Magenta), c.barX) << c.vor << " " << c.deviation;
    }
}

TEST_F(NdDeviationTest, VorArrowheadAtTheForwardEndForToAndTheRearForFrom)
{
    for (uint8_t to : {uint8_t{1}, uint8_t{0}}) {
        CLateralDeviation item;
        DisplayBoxRecord b;
        b.width = 100;
        b.height = 100;
        b.scale = 1.0;
        b.canvas = &m_canvas;
        item.InitialiseBox(b);
        LateralDeviationRecord r;
        r.heading = 0.0;
        r.course = 0.0;
        r.vorMode = 1;
        r.showBar = 1;
        r.to = to;
        r.radius = 304;
        m_dc.StartRecording();
        item.Draw(r);
        // The two arrowhead legs are short cyan lines starting on a bar end (y 400 -+ 96).
        int legs = 0;
        // The bar itself also starts at x 400, but ends there too, so the test on the second x
        // leaves only the slanted legs.
        for (const auto& l : m_dc.Records())
            if (l.kind == DrawKind::Line && l.penColour == CanvasColour::Cyan && l.points[0].x == 400 &&
                l.points[0].y == (to != 0 ? 400 - 96 : 400 + 96) && l.points[1].x != 400)
                ++legs;
        // The cast makes the message show a number, as a uint8_t would print as a character.
        EXPECT_EQ(legs, 2) << int(to);
    }
}

} // namespace
