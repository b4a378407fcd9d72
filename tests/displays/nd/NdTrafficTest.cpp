/*
 * Checks how traffic is drawn, first one intruder symbol alone and then the whole screen. The
 * symbol tests draw at (200, 200) and judge shape, colour, altitude text and arrow from the
 * recorded calls. The screen tests write traffic into the received data, run frames and look at
 * the texts. What the screen shows depends on earlier frames as well, so the order of the steps in
 * those tests matters.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cockpit/BaseDisplay.h"
#include "cockpit/CanvasColours.h"
#include "displays/nd/IntruderDiamond.h"
#include "platform/Gdi.h"
#include "tests/displays/nd/NdFixtures.h"

namespace {

using ndtest::NdScreenFixture;
using plat::DrawKind;
using plat::DrawRecord;

class IntruderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_picture = plat::Picture(400, 400, CanvasColour::Black);
        m_dc.CreatePictureDC(m_picture);
        m_canvas.AttachDeviceContext(&m_dc);
        m_canvas.SetScaleAndFonts(1.0);
        // Comes last, once the canvas has its device context and scale.
        m_item.Setup(&m_canvas, 1.0);
    }
    // The options are set on every call, so the mode of one case does not carry over to the next.
    // The records are returned by value and stay valid after a later drawing.
    std::vector<DrawRecord> Draw(const TcasIntruderRecord& r, int mode = 0)
    {
        TcasOptionsRecord o;
        o.displayMode = mode;
        m_item.SetOptions(o);
        m_dc.StartRecording();
        m_item.Draw(200, 200, r);
        return m_dc.Records();
    }

    plat::Picture m_picture;
    CDC m_dc;
    BaseDisplay m_canvas;
    IntruderDiamond m_item;
};

TEST_F(IntruderTest, RelativeAltitudeAboveForClimbersOfTheLevelAndBelowOtherwise)
{
    // The text has a sign and two digits. Zero takes a plus sign but is still drawn below the
    // symbol; only values above zero go above it.
    struct Case {
        int16_t altitude;
        const char* text;
        bool above;
    } cases[] = {{0, "+00", false}, {5, "+05", true}, {-3, "-03", false}, {12, "+12", true}, {-15, "-15", false}};
    for (const Case& c : cases) {
        TcasIntruderRecord r;
        r.relativeAltitude = c.altitude;
        r.alertLevel = 3;
        bool found = false;
        for (const auto& t : Draw(r))
            if (t.kind == DrawKind::Text && t.text == c.text) {
                found = true;
                // Screen y grows downwards, so a smaller y is above the centre at 200.
                EXPECT_EQ(t.points[0].y < 200, c.above) << c.altitude;
            }
        EXPECT_TRUE(found) << c.altitude;
    }
}

TEST_F(IntruderTest, SymbolByLevelAndDisplayMode)
{
    // Level 1 is a red square, but mode 1 turns it into the amber circle of level 2. Mode 2 leaves
    // level 2 out altogether.
    struct Case {
        int level;
        int mode;
        bool circle; // else a square
        COLORREF colour;
        bool drawn;
    } cases[] = {
        {1, 0, false, CanvasColour::Red, true},
        {1, 1, true, CanvasColour::Amber, true}, // mode 1: an advisory drawn as traffic
        {2, 0, true, CanvasColour::Amber, true},
        {2, 2, true, CanvasColour::Amber, false},
    };
    for (const Case& c : cases) {
        TcasIntruderRecord r;
        r.alertLevel = c.level;
        const auto records = Draw(r, c.mode);
        bool symbol = false;
        // Texts and lines are passed over, as they belong to the altitude and the arrow. An
        // ellipse counts as the circle and any other remaining shape as the square.
        for (const auto& d : records)
            symbol = symbol || ((d.kind == DrawKind::Ellipse) == c.circle && d.kind != DrawKind::Text &&
                                d.kind != DrawKind::Line && d.brushColour == c.colour);
        EXPECT_EQ(symbol, c.drawn) << c.level << " " << c.mode;
        if (!c.drawn) {
            EXPECT_TRUE(records.empty()) << "no symbol, altitude or arrow";
        }
    }
}

TEST_F(IntruderTest, ClimbingWinsOverDescending)
{
    TcasIntruderRecord r;
    r.alertLevel = 3;
    r.climbing = 1;
    r.descending = 1;
    int up = 0, down = 0;
    for (const auto& d : Draw(r))
        if (d.kind == DrawKind::Line && d.points[0].x == 230) {
            up += d.points[1].y < d.points[0].y ? 1 : 0;
            down += d.points[1].y > d.points[0].y ? 1 : 0;
        }
    EXPECT_EQ(up, 1);
    EXPECT_EQ(down, 0);
}

class NdTrafficTest : public ::testing::Test, public NdScreenFixture {
protected:
    // The data has room for one intruder at a time, so a frame must run before the next is sent.
    // The altitude of 10 + index gives +10 and +11, the three-character texts that Intruders
    // counts.
    void SendIntruder(int index, int level)
    {
        NdTrafficRecord t;
        std::memset(&t, 0, sizeof t);
        t.present = 1;
        t.latitude = 51.50F;
        t.longitude = -0.45F;
        t.alertLevel = level;
        t.relativeAltitude = static_cast<int16_t>(10 + index);
        Data().tcasTargetIndex = index;
        std::memcpy(Data().tcasTarget, &t, sizeof t);
    }
    int Intruders(const std::vector<DrawRecord>& frame)
    {
        int n = 0;
        for (const auto& r : frame)
            n += r.kind == DrawKind::Text && r.text.size() == 3 && r.text[0] == '+' ? 1 : 0;
        return n;
    }
};

TEST_F(NdTrafficTest, FilteredTrafficShowsAllIntrudersTheFrameAfterAnAlert)
{
    Data().tcasHeader[2] = 1; // traffic shown
    Data().tcasHeader[5] = 1; // filtered
    // Level 3 is no alert, so the filter hides it.
    SendIntruder(0, 3);
    EXPECT_EQ(Intruders(Frame()), 0);
    SendIntruder(1, 2);
    EXPECT_EQ(Intruders(Frame()), 0) << "the alert counts from the next frame";
    // Both intruders appear, including the level 3 one held back so far: the alert lifts the
    // filter for all traffic.
    EXPECT_EQ(Intruders(Frame()), 2);
    Data().tcasHeader[5] = 0;
    // The filter is off and the alert is still in place, so only this flag can hide the traffic.
    Data().tcasHeader[2] = 0;
    EXPECT_EQ(Intruders(Frame()), 0) << "traffic not selected";
}

TEST_F(NdTrafficTest, ValueRowMarksTheValuesSeenSinceZero)
{
    Data().tcasHeader[2] = 1;
    Data().tcasHeader[3] = 1;
    // The value is a 32-bit integer at byte 12 of the header, copied in because the header is an
    // array of bytes.
    auto setValue = [&](int32_t v) { std::memcpy(Data().tcasHeader + 12, &v, sizeof v); };
    // The marks build up from step to step: 3 and then 5 join 0, while 9 and -1 lie outside the
    // digits 0 to 7 and change nothing. A value of 0 clears the others, so the last step leaves
    // only 0 green.
    struct Step {
        int32_t value;
        std::vector<int> green;
    } steps[] = {{0, {0}}, {3, {0, 3}}, {5, {0, 3, 5}}, {9, {0, 3, 5}}, {-1, {0, 3, 5}}, {0, {0}}};
    for (const Step& s : steps) {
        setValue(s.value);
        const auto frame = Frame();
        for (int k = 0; k < 8; ++k) {
            const bool green = std::find(s.green.begin(), s.green.end(), k) != s.green.end();
            EXPECT_EQ(m_nd.Arc().Map().IsValueSeen(k), green) << s.value << " digit " << k;
            const std::string digit = " " + std::to_string(k) + " ";
            // Stays false if the digit is not drawn at all, so a missing digit fails as well as a
            // wrong colour.
            bool coloured = false;
            for (const auto& r : frame)
                if (r.kind == DrawKind::Text && r.text == digit)
                    coloured = r.textColour == (green ? CanvasColour::Green : CanvasColour::Red);
            EXPECT_TRUE(coloured) << s.value << " digit " << k;
        }
    }
}

} // namespace
