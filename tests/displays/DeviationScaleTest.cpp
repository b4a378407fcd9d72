/*
 * Draws the deviation scale, the marker text and the course pointer on a recording canvas and
 * checks the geometry and colours of the recorded primitives. Each test places an item through the
 * fixture, starts a recording, draws once and then filters the records. The moving index is
 * recognised by its magenta lines and the scale dots by their white arcs. Positions are compared
 * as pixel offsets from the item's own centre, so they don't depend on where the box was placed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "cockpit/BaseDisplay.h"
#include "cockpit/CanvasColours.h"
#include "displays/pfd/DeviationScale.h"
#include "displays/pfd/PfdSmallItems.h"
#include "foundation/Units.h"
#include "platform/Gdi.h"
#include "tests/displays/PictureCanvasFixture.h"

namespace {

using plat::DrawKind;
using plat::DrawRecord;

// Items on an 800-pixel reference square at scale 1 (1 percent = 8 pixels).
class DeviationScaleTest : public PictureCanvasTest<800, 800> {
protected:
    // Sizes are percentages of the reference square, so a width of 25 gives 25 * 8 = 200 pixels.
    // The orientation travels in options[1], where 1 selects a vertical scale.
    void Place(BaseDisplayItem& item, double width, double height, bool vertical)
    {
        DisplayBoxRecord b;
        b.width = width;
        b.height = height;
        b.left = 10;
        b.top = 10;
        b.scale = 1.0;
        b.canvas = &m_canvas;
        b.options[1] = vertical ? 1 : 0;
        item.InitialiseBox(b);
    }
    std::vector<DrawRecord> Magenta() const
    {
        std::vector<DrawRecord> out;
        for (const auto& r : m_dc.Records())
            if (r.penColour == CanvasColour::Magenta && r.kind == DrawKind::Line)
                out.push_back(r);
        return out;
    }
    // The x range the magenta lines cover.
    std::pair<int, int> MagentaXs() const
    {
        // The limits start out reversed and far outside the canvas, so the first point replaces
        // both. With no magenta line they come back unchanged, which fails a position check
        // instead of passing by chance.
        int lo = 100000, hi = -100000;
        for (const auto& r : Magenta())
            for (const POINT& p : r.points) {
                lo = std::min<int>(lo, p.x);
                hi = std::max<int>(hi, p.x);
            }
        return {lo, hi};
    }
};

TEST_F(DeviationScaleTest, HorizontalScaleDotsAndDiamondPositions)
{
    CPfdDeviationScale scale;
    scale.SetRange(-1.6, 1.6, 4);
    Place(scale, 25, 5, false); // 200 pixels
    const int centre = scale.GetCentre();
    // Four dots over a range of 3.2 on 200 pixels give 62.5 pixels per unit, so the outer dots at
    // 1.6 lie 100 pixels out and the inner ones at 0.8 lie 50 pixels out.
    const int offsets[4] = {-100, -50, 50, 100};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ((scale.GetDots()[i].left + scale.GetDots()[i].right) / 2 - centre, offsets[i]) << i;

    // The diamond reaches 3 * r = 24 pixels to either side of its middle. At 0.8 it therefore
    // spans 50 - 24 = 26 to 50 + 24 = 74.
    const int r = 8;
    struct Case {
        double value;
        int left, right; // of the index, from the centre
    } cases[] = {
        {0.8, 50 - 3 * r, 50 + 3 * r}, // on the right inner dot
        {3.0, 100, 100 + 3 * r},       // half-diamond on the right outer dot
        {-3.0, -100 - 3 * r, -100},    // and on the left one
        {0.0, -3 * r, 3 * r},
    };
    for (const Case& c : cases) {
        m_dc.StartRecording();
        scale.DrawWithIndex(c.value, true);
        // Beyond the range only the outward half of the diamond is drawn, with two lines instead
        // of four, and its flat side stays on the outer dot.
        EXPECT_EQ(Magenta().size(), std::abs(c.value) > 1.6 ? 2u : 4u) << c.value;
        const auto [lo, hi] = MagentaXs();
        EXPECT_EQ(lo - centre, c.left) << c.value;
        EXPECT_EQ(hi - centre, c.right) << c.value;
    }
}

TEST_F(DeviationScaleTest, StatusDecidesWhatIsDrawn)
{
    CPfdDeviationScale scale;
    scale.SetRange(-1.6, 1.6, 4);
    Place(scale, 25, 5, false);
    // Status 6 suppresses everything and status 1 leaves the dots without an index. The hideDots
    // flag removes the dots but keeps the index.
    struct Case {
        int status;
        bool hideDots;
        bool dots, index;
    } cases[] = {{6, false, false, false}, {1, false, true, false}, {5, true, false, true}, {0, false, true, true}};
    for (const Case& c : cases) {
        m_dc.StartRecording();
        scale.DrawWithStatus(0.4F, c.status, c.hideDots);
        bool dots = false;
        for (const auto& r : m_dc.Records())
            dots = dots || (r.kind == DrawKind::Arc && r.penColour == CanvasColour::White);
        EXPECT_EQ(dots, c.dots) << c.status;
        EXPECT_EQ(!Magenta().empty(), c.index) << c.status;
        if (c.status == 6) {
            EXPECT_TRUE(m_dc.Records().empty());
        }
    }
}

TEST_F(DeviationScaleTest, ScaledIndexClampsAtTheEnd)
{
    CPfdDeviationScale scale;
    scale.SetRange(-0.2, 0.2, 4);
    scale.SetRectangleIndex();
    Place(scale, 25, 5, false);
    m_dc.StartRecording();
    scale.DrawScaled(-1000.0F, 0, -1.0 / kMetresPerNauticalMileReciprocal); // 0.54 NM, beyond 0.2
    const auto [lo, hi] = MagentaXs();
    // Both factors are negative, so the product is positive and the index goes to the right end.
    // The rectangle stays whole there, with its middle on the outer dot, unlike the diamond, which
    // is halved.
    EXPECT_EQ((lo + hi) / 2 - scale.GetCentre(), 100);
}

TEST_F(DeviationScaleTest, VerticalQuarterBelowTheCentre)
{
    CPfdDeviationScale scale;
    scale.SetRange(-0.8, 0.8, 4);
    Place(scale, 5, 25, true); // 200 pixels high
    m_dc.StartRecording();
    scale.DrawWithIndex(0.4, true);
    int lo = 100000, hi = -100000;
    for (const auto& r : Magenta())
        for (const POINT& p : r.points) {
            lo = std::min<int>(lo, p.y);
            hi = std::max<int>(hi, p.y);
        }
    // 0.4 is half of 0.8, hence half of the 100 pixels from centre to end. Since y grows
    // downwards, a positive value lies below the centre.
    EXPECT_EQ((lo + hi) / 2 - scale.GetCentre(), 50);
}

TEST_F(DeviationScaleTest, MarkerTexts)
{
    CMarker marker;
    Place(marker, 5, 5, false);
    // The outer marker wins when both flags are set. The colour of the last case is not compared,
    // because nothing is drawn.
    struct Case {
        bool outer, middle;
        const char* text;
        COLORREF colour;
    } cases[] = {
        {true, true, "OM", CanvasColour::Cyan}, {false, true, "MM", CanvasColour::Amber}, {false, false, "", 0}};
    for (const Case& c : cases) {
        m_dc.StartRecording();
        marker.Draw(c.outer, c.middle);
        std::vector<DrawRecord> texts;
        for (const auto& r : m_dc.Records())
            if (r.kind == DrawKind::Text)
                texts.push_back(r);
        if (c.text[0] == '\0') {
            EXPECT_TRUE(m_dc.Records().empty());
            continue;
        }
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, c.text);
        EXPECT_EQ(texts[0].textColour, c.colour);
    }
}

TEST_F(DeviationScaleTest, CoursePointerBar)
{
    CPfdCrs crs;
    Place(crs, 5, 2.5, false); // 40 x 20 pixels
    m_dc.StartRecording();
    crs.Draw(200);
    const auto lines = Magenta();
    // This must stop the test on failure, as the checks below index the second line.
    ASSERT_EQ(lines.size(), 2u);
    const RECT& r = crs.GetStoredRect();
    EXPECT_EQ(lines[1].points[0].y, r.bottom - 6);
    // The bar is as wide as the 40-pixel box and centred on the x passed to Draw: 200 - 20 = 180
    // and 200 + 20 = 220.
    EXPECT_EQ(lines[1].points[0].x, 180);
    EXPECT_EQ(lines[1].points[1].x, 220);
}

} // namespace
