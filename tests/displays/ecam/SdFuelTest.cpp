/*
 * Checks the fuel page: its outline, its number formatting, and the pipes, valves, tanks and
 * jettison signs it draws from the page's data block. The page fixture owns a data block, writes
 * pump, valve, tank and value fields by byte offset, and redraws. Pipe colours are read back by
 * asking the page where a line lies and searching the recorded strokes for those ends, so a line
 * that was not drawn shows up as no colour. The page object lives through a whole test, and its
 * crossfeed valve remembers its state from one drawing to the next.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "displays/ecam/sd_items/FuelOutline.h"
#include "displays/ecam/sd_pages/DisplayFuel.h"
#include "foundation/SimBlock.h"
#include "simdata/DisplayFields.h"
#include "tests/displays/ecam/SdItemsFixture.h"

namespace {

using namespace CanvasColour;

class FuelOutlineTest : public SdItemsTest {};

TEST_F(FuelOutlineTest, PlacedOverTheWholePage)
{
    FuelOutline outline;
    DisplayBoxRecord b;
    b.width = 100;
    b.height = 100;
    b.scale = 1.0;
    b.canvas = &m_canvas;
    outline.InitialiseBox(b);
    const RECT& l1 = outline.GetLine(1);
    EXPECT_EQ((std::array<LONG, 4>{l1.left, l1.top, l1.right, l1.bottom}), (std::array<LONG, 4>{40, 440, 760, 440}));
    const RECT& l12 = outline.GetLine(12);
    EXPECT_EQ((std::array<LONG, 4>{l12.left, l12.top, l12.right, l12.bottom}),
              (std::array<LONG, 4>{320, 296, 480, 296}));
    outline.DrawFrame();
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0], (Stroke{40, 440, 760, 440, White}));
    EXPECT_EQ(lines[11], (Stroke{320, 296, 480, 296, White}));
}

TEST(FuelCyanTextTest, WholeValueWithOneDecimal)
{
    // 7.26 rounds to 7.3 and is padded to four characters, longer values widen the text, and
    // values that are not finite give an empty text.
    struct Case {
        float value;
        const char* text;
    } cases[] = {{123.4f, "123.4"},
                 {7.26f, " 7.3"},
                 {-12345.6f, "-12345.6"},
                 {std::numeric_limits<float>::quiet_NaN(), ""},
                 {std::numeric_limits<float>::infinity(), ""}};
    for (const auto& c : cases) {
        char text[24];
        CDisplayFuel::CyanText(c.value, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.value;
    }
}

class SdFuelTest : public SdItemsTest, public ::testing::WithParamInterface<double> {
protected:
    void SetUp() override
    {
        SdItemsTest::SetUp();
        m_sim = std::make_unique<SimBlock>();
        DisplayHeadInitRecord init;
        init.scale = GetParam();
        init.canvas = &m_canvas;
        init.data = m_sim.get();
        m_page.Initialise(init);
    }
    uint8_t* A() { return SdPageData(*m_sim); }
    void SetFloat(int offset, float v) { std::memcpy(A() + offset, &v, sizeof v); }
    void SetInt(int offset, int32_t v) { std::memcpy(A() + offset, &v, sizeof v); }
    // Pump i reads element {0, 1, 2, 6, 7, 8, 9, 10}[i].
    void SetPump(int pump, int32_t state)
    {
        // Elements 3 to 5 are skipped: pump 3 uses element 6 and so offset 12 + 4 * 6 = 36, and
        // pump 7 uses element 10 at offset 52.
        const int element[8] = {0, 1, 2, 6, 7, 8, 9, 10};
        SetInt(12 + 4 * element[pump], state);
    }
    void SetAllPumps(int32_t state)
    {
        for (int i = 0; i < 8; ++i)
            SetPump(i, state);
    }
    void Draw()
    {
        Restart();
        m_page.Update();
    }
    // The colour the line was drawn in, or nothing when it was not drawn.
    std::optional<COLORREF> Drawn(const SystemLine& line) const
    {
        int x1, y1, x2, y2;
        line.GetEnds(&x1, &y1, &x2, &y2);
        // Either direction counts, because the ends may be recorded in reverse. The first match
        // decides the colour; a later stroke over the same ends is not seen.
        for (const auto& l : Lines())
            if ((l.x1 == x1 && l.y1 == y1 && l.x2 == x2 && l.y2 == y2) ||
                (l.x1 == x2 && l.y1 == y2 && l.x2 == x1 && l.y2 == y1))
                return l.colour;
        return std::nullopt;
    }
    // Returns the first record with exactly this text, or null. The pointer leads into the
    // recorder, so use it before the next Draw.
    const plat::DrawRecord* FindText(const std::string& text) const
    {
        for (const auto& r : m_dc.Records())
            if (r.kind == plat::DrawKind::Text && r.text == text)
                return &r;
        return nullptr;
    }

    // Declared before the page so that it is destroyed after it; the page is given a bare pointer
    // to the block.
    std::unique_ptr<SimBlock> m_sim;
    CDisplayFuel m_page;
};

TEST_P(SdFuelTest, FeedAndCrossfeedLines)
{
    using C = std::optional<COLORREF>;
    const C none;
    struct Case {
        const char* name;
        int32_t others;       // state of every pump not named
        int feedingPump;      // -1: none
        int32_t feedingState; // its state
        int32_t crossfeed;
        // The expected colours, where none means the line must not be drawn. With pump 0 alone
        // feeding and the valve open, the left engine, the crossfeed and the right link are green.
        // With the valve closed, pump 1 gives a green riser and left engine feed and none of the
        // other lines listed here.
        C riser1, engineLeft, engineRight, crossfeedLines, linkLeft, linkRight, centre6;
    } cases[] = {
        {"bus lost", 5, -1, 5, 3, none, none, none, none, none, none, none},
        {"pump 1 only, closed", 2, 1, 1, 4, Green, Green, none, none, none, none, none},
        {"pump 0 only, open", 2, 0, 1, 3, none, Green, none, Green, none, Green, none},
        {"pump 6 only, open", 2, 6, 1, 3, none, none, none, Green, Green, Green, Green},
        {"pump 1 amber, crossfeed fault", 2, 1, 7, 8, Amber, Green, none, Amber, none, Amber, none},
    };
    for (const auto& c : cases) {
        // Sets every pump first and then overrides the named one; the other order would wipe it
        // out.
        SetAllPumps(c.others);
        if (c.feedingPump >= 0)
            SetPump(c.feedingPump, c.feedingState);
        SetInt(8, c.crossfeed);
        Draw();
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Drawn(m_page.PumpRiser(1)), c.riser1);
        EXPECT_EQ(Drawn(m_page.EngineFeed(0)), c.engineLeft);
        EXPECT_EQ(Drawn(m_page.EngineFeed(1)), c.engineRight);
        EXPECT_EQ(Drawn(m_page.CrossfeedLine(0)), c.crossfeedLines);
        EXPECT_EQ(Drawn(m_page.CrossfeedLine(1)), c.crossfeedLines);
        EXPECT_EQ(Drawn(m_page.FeedValveLink(0)), c.linkLeft);
        EXPECT_EQ(Drawn(m_page.FeedValveLink(1)), c.linkRight);
        EXPECT_EQ(Drawn(m_page.CentrePumpLine(0)), c.centre6);
        EXPECT_EQ(Drawn(m_page.PumpRiser(0)).has_value(), c.feedingPump == 0);
        EXPECT_EQ(Drawn(m_page.Header(0)).has_value(), c.feedingPump == 0);
        for (int p : {2, 3, 4, 5})
            EXPECT_EQ(Drawn(m_page.PumpRiser(p)), none) << p;
        for (int h = 1; h < 4; ++h)
            EXPECT_EQ(Drawn(m_page.Header(h)), none) << h;
    }
}

TEST_P(SdFuelTest, CrossfeedValveKeepsItsStateStartingClosed)
{
    // Code 0 leaves the valve as it was: at first that is closed, after code 3 it is open. The
    // steps build on each other, so their order matters.
    struct Step {
        int32_t code;
        int state;
    } steps[] = {{0, CDisplayFuel::kGreenVertical},   {3, CDisplayFuel::kGreenHorizontal},
                 {0, CDisplayFuel::kGreenHorizontal}, {9, CDisplayFuel::kAmberDiagonal},
                 {11, CDisplayFuel::kAmberDiagonal},  {4, CDisplayFuel::kGreenVertical}};
    // With every pump running, a missing crossfeed line can be due only to the valve.
    SetAllPumps(1);
    for (const auto& s : steps) {
        SetInt(8, s.code);
        Draw();
        EXPECT_EQ(m_page.GetValveState(CDisplayFuel::kCrossfeed), s.state) << s.code;
        // A closed crossfeed carries no fuel even with every pump running.
        EXPECT_EQ(Drawn(m_page.CrossfeedLine(0)).has_value(), s.state != CDisplayFuel::kGreenVertical) << s.code;
    }
}

TEST_P(SdFuelTest, InnerTankShowsBothParts)
{
    // Entry i has its amount at 88 + 8i and its status at 92 + 8i. Entries 1 and 2 are added for
    // the inner tank, 2000 + 500 = 2500 in the larger font, and entry 2 is also shown alone in the
    // smaller one.
    SetFloat(88 + 8 * 1, 2000.0f);
    SetFloat(88 + 8 * 2, 500.0f);
    SetFloat(88 + 8 * 6, 7000.0f);
    SetInt(92 + 8 * 6, 4);
    SetFloat(88 + 8 * 3, std::numeric_limits<float>::quiet_NaN());
    Draw();
    ASSERT_NE(FindText("2500"), nullptr);
    EXPECT_EQ(FindText("2500")->textColour, Green);
    EXPECT_TRUE(InFont(*FindText("2500"), 213));
    ASSERT_NE(FindText("500"), nullptr);
    EXPECT_TRUE(InFont(*FindText("500"), 160));
    ASSERT_NE(FindText("7000"), nullptr);
    EXPECT_EQ(FindText("7000")->textColour, Amber);
    // Casting a NaN to int commonly gives -2147483648, so these digits would show that one had
    // been converted.
    for (const auto& t : Texts())
        EXPECT_EQ(t.text.find("2147483648"), std::string::npos) << "a NaN tank is no number";
}

TEST_P(SdFuelTest, JettisonColours)
{
    // A fault wins over the active flag and turns line and text amber; active without a fault has
    // a green line but white text.
    struct Case {
        uint8_t active, fault;
        bool shown;
        COLORREF colour, text;
    } cases[] = {
        {0, 0, false, 0, 0}, {0, 1, true, Amber, Amber}, {1, 0, true, Green, White}, {1, 1, true, Amber, Amber}};
    for (const auto& c : cases) {
        A()[196] = c.active;
        A()[197] = c.fault;
        Draw();
        const plat::DrawRecord* text = FindText("JETTISON");
        ASSERT_EQ(text != nullptr, c.shown) << int(c.active) << int(c.fault);
        if (!c.shown) {
            EXPECT_FALSE(Drawn(m_page.JettisonLine(0)).has_value());
            continue;
        }
        EXPECT_EQ(text->textColour, c.text);
        EXPECT_EQ(Drawn(m_page.JettisonLine(0)), c.colour);
        EXPECT_FALSE(Drawn(m_page.JettisonLine(1)).has_value());
        // The arrow may be recorded as strokes or as a polygon. A stroke must be level and start
        // inside the arrow's rectangle; for a polygon the colour is enough.
        bool arrow = false;
        RECT r;
        m_page.JettisonArrow(0).GetRect(&r);
        for (const auto& l : Lines())
            arrow |= l.colour == c.colour && l.x1 >= r.left && l.x1 <= r.right && l.y1 >= r.top && l.y1 <= r.bottom &&
                     l.y1 == l.y2;
        for (const auto& p : OfKind(plat::DrawKind::Polygon))
            arrow |= p.brushColour == c.colour || p.penColour == c.colour;
        EXPECT_TRUE(arrow);
    }
}

TEST_P(SdFuelTest, CyanValuesAndTitles)
{
    SetFloat(152, 123.4f);
    SetFloat(160, 7.26f);
    SetFloat(168, 20.0f);
    A()[0] = 1;
    Draw();
    ASSERT_NE(FindText("123.4"), nullptr);
    EXPECT_EQ(FindText("123.4")->textColour, Cyan);
    EXPECT_NE(FindText(" 7.3"), nullptr);
    // (123.4 + 20.0) / 2 = 71.7; the second value, 7.26, takes no part.
    EXPECT_NE(FindText("71.7"), nullptr) << "the mean of the first and third";
    ASSERT_NE(FindText("FUEL"), nullptr);
    ASSERT_NE(FindText("1"), nullptr);
    EXPECT_EQ(FindText("1")->textColour, White);
    ASSERT_NE(FindText("2"), nullptr);
    EXPECT_EQ(FindText("2")->textColour, Amber);
    EXPECT_NE(FindText("FOB :"), nullptr);
    EXPECT_NE(FindText("APU"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Scales, SdFuelTest, ::testing::Values(1.0, 0.5));

} // namespace
