/*
 * Checks the aircraft and intercept symbols by the lines they draw. The fixture puts a canvas on a
 * device context over a picture, and the context records each drawing call. A test sizes a symbol
 * with a box, starts recording, draws at a known centre and compares the line ends, which depend
 * on the order in which the symbol draws its lines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cockpit/BaseDisplay.h"
#include "cockpit/CanvasColours.h"
#include "displays/nd/NdSymbols.h"
#include "foundation/Units.h"
#include "platform/Gdi.h"

namespace {

using plat::DrawKind;
using plat::DrawRecord;

class NdSymbolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_picture = plat::Picture(400, 400, CanvasColour::Black);
        m_dc.CreatePictureDC(m_picture);
        m_canvas.AttachDeviceContext(&m_dc);
        m_canvas.SetScaleAndFonts(1.0);
    }
    // One box unit is 8 pixels at scale 1, so 5 gives 40 pixels and 3.75 gives 30.
    DisplayBoxRecord Box(double width, double height)
    {
        DisplayBoxRecord b;
        b.width = width;
        b.height = height;
        b.scale = 1.0;
        b.canvas = &m_canvas;
        return b;
    }
    std::vector<DrawRecord> Lines()
    {
        std::vector<DrawRecord> out;
        for (const auto& r : m_dc.Records())
            if (r.kind == DrawKind::Line)
                out.push_back(r);
        return out;
    }
    static double Length(const DrawRecord& l)
    {
        return std::hypot(l.points[1].x - l.points[0].x, l.points[1].y - l.points[0].y);
    }

    // Destroyed in reverse order: the canvas goes before the context it points to, and the context
    // before its picture.
    plat::Picture m_picture;
    CDC m_dc;
    BaseDisplay m_canvas;
};

TEST_F(NdSymbolsTest, AircraftSymbolOfAFortyPixelBox)
{
    AcSymbol symbol;
    symbol.InitialiseBox(Box(5, 5)); // 40 pixels at scale 1
    ASSERT_EQ(symbol.GetArm(), 40);
    // The nose lies one and a half arms from the centre, 1.5 x 40 = 60. Screen y grows downwards,
    // so heading 0 gives -60 in y.
    struct Case {
        double heading;
        int noseDx; // where the fuselage's first end lies from the centre
        int noseDy;
    } cases[] = {{0.0, 0, -60}, {90.0, 60, 0}};
    for (const Case& c : cases) {
        m_dc.StartRecording();
        symbol.Draw(200, 200, c.heading);
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_NEAR(Length(lines[0]), 120.0, 1.5) << "fuselage";
        EXPECT_NEAR(Length(lines[1]), 120.0, 1.5) << "wings";
        // 80 x sin 155 degrees is about 33.8 pixels; whole-pixel ends need the tolerance.
        EXPECT_NEAR(Length(lines[2]), 2 * 40 * std::sin(TimesPiOver180(155.0)), 2.0) << "tail, each end truncated";
        EXPECT_EQ(lines[0].points[0].x - 200, c.noseDx) << c.heading;
        EXPECT_EQ(lines[0].points[0].y - 200, c.noseDy) << c.heading;
        EXPECT_EQ(lines[0].penColour, CanvasColour::Yellow);
    }
}

TEST_F(NdSymbolsTest, InterceptSymbolSteppedLineEndsInItsArrowhead)
{
    CInterceptSymbol symbol;
    DisplayBoxRecord b = Box(3.75, 2.5); // 30 x 20 pixels
    symbol.InitialiseBox(b);
    m_dc.StartRecording();
    symbol.Draw(100, 100, CanvasColour::White);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 7u);
    // The line starts one box width left of the centre and one box height below it: 100 - 30 and
    // 100 + 20.
    EXPECT_EQ(lines[0].points[0].x, 70);
    EXPECT_EQ(lines[0].points[0].y, 120);
    EXPECT_EQ(lines[2].points[0].x, 80);
    EXPECT_EQ(lines[2].points[0].y, 110);
    EXPECT_EQ(lines[2].points[1].x, 90);
    EXPECT_EQ(lines[2].points[1].y, 130);
    for (int i : {5, 6}) {
        EXPECT_EQ(lines[i].points[0].x, 100) << "arrowhead tip";
        EXPECT_EQ(lines[i].points[0].y, 120);
    }
}

} // namespace
