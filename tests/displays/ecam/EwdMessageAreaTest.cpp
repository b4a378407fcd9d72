/*
 * Checks CDisplayEcam, the message area that draws one column of messages per call to
 * SetColumnMessages(). The aircraft type is set and the area initialised before a block is handed
 * over; without Initialise() the call draws nothing. Column 0 also brings the divider, the arrow
 * and the STS and ADV legends, while column 1 adds its messages without the STS legend. The tests
 * fill a zeroed block, pass it in and read the recorded texts and strokes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "displays/ecam/ewd/DisplayEcam.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "tests/displays/ecam/EwdFixture.h"

namespace {

using namespace CanvasColour;

class EwdMessageAreaTest : public EwdTest {
protected:
    void Init(CDisplayEcam& area, int type = 10)
    {
        area.SetAircraftType(type);
        area.Initialise(FullScreen());
    }
    static void Put(EcamMessageBlock& b, int slot, const char* text)
    {
        // strncpy writes no terminating zero when the text fills the space. Copying one byte less
        // than the field holds keeps its last byte at zero, provided the caller zeroed the block,
        // as the tests do with {}.
        std::strncpy(b.lines[slot].text, text, sizeof b.lines[slot].text - 1);
        b.lines[slot].colourCode = 4;
    }
    std::vector<std::string> TextStrings() const
    {
        std::vector<std::string> out;
        for (const auto& t : Texts())
            out.push_back(t.text);
        return out;
    }
};

TEST_F(EwdMessageAreaTest, LineTopsAtScaleOne)
{
    CDisplayEcam area;
    Init(area);
    // The lines are 4.125 percent apart. At that step the seventh starts at 96.75 and an eighth
    // would start at 100.875, past the end of the screen, which fits the limit of seven messages
    // tested next.
    EXPECT_DOUBLE_EQ(area.GetLineTopPercent(0), 72.0);
    EXPECT_DOUBLE_EQ(area.GetLineTopPercent(1), 76.125);
    EXPECT_DOUBLE_EQ(area.GetLineTopPercent(2), 80.25);
}

TEST_F(EwdMessageAreaTest, EmptySlotsCloseUpAndAnEighthMessageIsNotShown)
{
    CDisplayEcam area;
    Init(area);
    EcamMessageBlock b{};
    Put(b, 1, "FIRST");
    Put(b, 4, "SECOND");
    Put(b, 5, "THIRD");
    Restart();
    area.SetColumnMessages(0, &b);
    const auto texts = Texts();
    ASSERT_EQ(TextStrings(), (std::vector<std::string>{"FIRST", "SECOND", "THIRD"}));
    for (int i = 0; i < 3; ++i) {
        const RECT line = area.Line(i).GetStoredRect();
        const LONG y = texts[i].rect.top;
        EXPECT_GE(y, line.top - 2) << i;
        EXPECT_LE(y, line.bottom) << i;
    }

    EcamMessageBlock full{};
    const char* names[8] = {"M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8"};
    for (int i = 0; i < 8; ++i)
        Put(full, i, names[i]);
    Restart();
    area.SetColumnMessages(0, &full);
    EXPECT_EQ(Texts().size(), 7u);
    EXPECT_FALSE(Has("M8"));
}

TEST_F(EwdMessageAreaTest, ArrowStatusAndAdvisoryLegends)
{
    struct Case {
        uint8_t arrow, sts, adv, flash;
        bool sts_shown, adv_shown, arrow_shown;
    };
    // The arrow suppresses STS even when both flags are set. ADV needs its flag and the blink
    // phase together; the phase alone shows nothing.
    const Case cases[] = {
        {1, 1, 0, 0, false, false, true}, {0, 1, 0, 0, true, false, false},  {0, 0, 1, 0, false, false, false},
        {0, 0, 1, 1, false, true, false}, {0, 0, 0, 1, false, false, false},
    };
    for (const Case& c : cases) {
        CDisplayEcam area;
        Init(area);
        m_sim->Set(BlinkPhase30, c.flash);
        EcamMessageBlock b{};
        b.arrow = c.arrow;
        b.statusLegend = c.sts;
        b.advisory = c.adv;
        Restart();
        area.SetColumnMessages(0, &b);
        EXPECT_EQ(Has("STS"), c.sts_shown);
        EXPECT_EQ(Has("ADV"), c.adv_shown);
        int green = 0;
        for (const Stroke& s : Lines())
            green += s.colour == Green;
        EXPECT_EQ(green > 0, c.arrow_shown);
        // The divider stops at the arrow for either flag.
        EXPECT_EQ(area.GetDivider().bottom == area.GetArrowTopY(), c.arrow || c.sts);
    }
}

TEST_F(EwdMessageAreaTest, RightColumnFlagsAndUnknownColumnsAreIgnored)
{
    CDisplayEcam area;
    Init(area);
    EcamMessageBlock b{};
    b.statusLegend = 1;
    Put(b, 0, "RIGHT");
    Restart();
    area.SetColumnMessages(1, &b);
    EXPECT_FALSE(Has("STS"));
    EXPECT_TRUE(Has("RIGHT"));
    Restart();
    // Neither index names a column, so not even the divider may be drawn.
    area.SetColumnMessages(2, &b);
    area.SetColumnMessages(-1, &b);
    EXPECT_TRUE(m_dc.Records().empty());
}

TEST_F(EwdMessageAreaTest, DividerExtensionForTheA320FamilyOnly)
{
    // Types 9 and 14 lie just outside the range that gets the extension. With an empty block the
    // strokes counted are those of the frame: two, or three with the extension.
    for (auto [type, extension] : {std::pair{10, true}, {13, true}, {14, false}, {9, false}}) {
        CDisplayEcam area;
        Init(area, type);
        EXPECT_EQ(area.HasExtension(), extension) << type;
        EcamMessageBlock b{};
        Restart();
        area.SetColumnMessages(0, &b);
        EXPECT_EQ(Lines().size(), extension ? 3u : 2u) << type;
    }
}

TEST_F(EwdMessageAreaTest, NothingDrawnBeforeInitialise)
{
    CDisplayEcam area;
    EcamMessageBlock b{};
    Put(b, 0, "EARLY");
    Restart();
    area.SetColumnMessages(0, &b);
    EXPECT_TRUE(m_dc.Records().empty());
}

} // namespace
