/*
 * Tests the building blocks of the electrical pages on their own: bus bars, generator boxes and
 * battery or rectifier boxes. A test places an item by percent or pixels, gives it a name, calls
 * Restart and one of its draw forms, and then compares the recorded texts and strokes. The tables
 * concentrate on limits, on values that cannot be shown, and on names longer than an item keeps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "displays/ecam/sd_items/ElecItems.h"
#include "foundation/TextFunctions.h"
#include "tests/displays/ecam/SdItemsFixture.h"

namespace {

using namespace CanvasColour;

class ElecItemsTest : public SdItemsTest {
protected:
    std::vector<std::string> TextList() const
    {
        std::vector<std::string> out;
        for (const auto& t : Texts())
            out.push_back(t.text);
        return out;
    }
    // Returns the first text that matches as a whole, or null, which the tests check where a value
    // might be absent.
    const plat::DrawRecord* Find(const std::string& text) const
    {
        for (const auto& r : m_dc.Records())
            if (r.kind == plat::DrawKind::Text && r.text == text)
                return &r;
        return nullptr;
    }
};

TEST_F(ElecItemsTest, BusBarPlacementAndColours)
{
    for (double scale : {1.0, 0.5}) {
        ElexBusRecord r;
        CopyText(r.name, "  AC 1  ", sizeof(r.name));
        r.xPercent = 50;
        r.yPercent = 10;
        r.scale = scale;
        r.canvas = &m_canvas;
        ElexBus plain;
        plain.Initialise(r);
        // The plain bar was initialised before this flag is set, so one record serves both bars
        // and they differ in centring alone.
        r.centred = 1;
        ElexBus centred;
        centred.Initialise(r);
        // The full canvas is 800 pixels, so 50 percent is 400 at scale 1.0 and 200 at 0.5;
        // likewise the 10 percent for y gives 80 and 40.
        const int half = static_cast<int>(400 * scale);
        const int width = m_canvas.GetTextWidth(213, "  AC 1  ");
        EXPECT_EQ(plain.GetTextPoint().x, half);
        EXPECT_EQ(centred.GetTextPoint().x, half - width / 2);
        POINT top{}, bottom{}, right{};
        centred.GetTopCentre(&top);
        centred.GetBottomCentre(&bottom);
        centred.GetRightMiddle(&right);
        EXPECT_EQ(top.x, half - width / 2 + width / 2);
        EXPECT_EQ(bottom.y, static_cast<int>(80 * scale) + m_canvas.GetTextHeight(213, "X"));
        // The full width is added to the left edge instead of half a width to the centre, because
        // halving cuts the fraction. With half = 400 and width = 101 the left edge is 350 and the
        // right one 451, not 450.
        EXPECT_EQ(right.x, half - width / 2 + width);
    }

    ElexBusPixelRecord p;
    CopyText(p.name, "DC ESS", sizeof(p.name));
    p.x = 300;
    p.y = 40;
    p.canvas = &m_canvas;
    ElexBus bus;
    bus.InitialisePixels(p);
    struct Case {
        bool powered, failed;
        const char* text;
        COLORREF colour;
    };
    // A failure wins over power: the third case is powered, yet the name gives way to the padded
    // XX in amber. The ground stays grey throughout.
    for (const Case& c : {Case{true, false, "DC ESS", Green}, Case{false, false, "DC ESS", Amber},
                          Case{true, true, "      XX       ", Amber}}) {
        Restart();
        bus.DrawWithCross(c.powered, c.failed);
        ASSERT_EQ(Texts().size(), 1u);
        EXPECT_EQ(Texts()[0].text, c.text);
        EXPECT_EQ(Texts()[0].textColour, c.colour);
        EXPECT_EQ(Texts()[0].bkColour, Grey);
    }

    ElexBusRecord longName;
    // The text has 33 characters and the bar keeps the first 29. Using the same bus again also
    // shows that Initialise replaces the earlier name.
    CopyText(longName.name, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456", sizeof(longName.name));
    longName.canvas = &m_canvas;
    bus.Initialise(longName);
    EXPECT_EQ(std::string(bus.GetName()).size(), 29u);
}

TEST_F(ElecItemsTest, GeneratorRows)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double load;
        const char* shown;
        COLORREF colour;
    };
    // Loads are cut toward zero, so 99.7 gives 99 and -0.9 gives 0 without a sign. NaN and 1e12,
    // which is beyond a 32-bit int, give XX.
    for (const Case& c :
         {Case{99.7, "99", Green}, Case{nan, "XX", Amber}, Case{1e12, "XX", Amber}, Case{-0.9, "0", Green}}) {
        Generator g;
        PlacePixels(g, 100, 100, 200, 200);
        g.Initialise("GEN 1");
        Restart();
        GeneratorValues v;
        // Green is asked for in each case, so the amber expected with XX must come from the
        // generator itself.
        v.load = {c.load, Green};
        v.voltage = {115.4, Green};
        v.frequency = {400.0, Green};
        v.frameColour = White;
        v.titleColour = White;
        g.DrawValues(v);
        const auto* shown = Find(c.shown);
        ASSERT_NE(shown, nullptr) << c.load;
        EXPECT_EQ(shown->textColour, c.colour);
        // A bad load must not disturb the rows for voltage and frequency.
        EXPECT_NE(Find("115"), nullptr);
        EXPECT_NE(Find("Hz"), nullptr);
    }
}

TEST_F(ElecItemsTest, GeneratorOffForms)
{
    struct Case {
        bool white;
        int index;
        const char* number; // nullptr: none
        COLORREF colour;
    };
    // The index is zero-based and the number shown is one higher; index 2 has no number. The flag
    // picks the number's colour, while OFF stays white and the name amber.
    for (const Case& c : {Case{true, 0, "1", White}, Case{false, 1, "2", Amber}, Case{true, 2, nullptr, 0}}) {
        Generator g;
        PlacePixels(g, 100, 100, 200, 200);
        g.Initialise("GEN");
        Restart();
        g.DrawOffNumbered(c.white, c.index);
        EXPECT_EQ(Find("OFF")->textColour, White);
        const auto texts = Texts();
        EXPECT_EQ(texts[2].text, "GEN");
        EXPECT_EQ(texts[2].textColour, Amber);
        if (c.number == nullptr) {
            EXPECT_EQ(texts.size(), 3u);
            continue;
        }
        // The number is the fourth text, so the size is asserted before it is read.
        ASSERT_EQ(texts.size(), 4u);
        EXPECT_EQ(texts[3].text, c.number);
        EXPECT_EQ(texts[3].textColour, c.colour);
    }
    Generator g;
    PlacePixels(g, 100, 100, 200, 200);
    g.InitialiseWithFont("APU GEN", 160);
    Restart();
    // Default values are enough here, since the check concerns the font of the title.
    g.DrawValues(GeneratorValues{});
    EXPECT_TRUE(InFont(*Find("APU GEN"), 160));
}

TEST_F(ElecItemsTest, BatteryForms)
{
    enum Form { Tr, Battery, A320 };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Form form;
        float volts;
        int status;
        const char* shown; // the voltage or "OFF"
        COLORREF shownColour;
        COLORREF nameColour;
    };
    // In the Tr form the name's colour follows the voltage, not the status: 1.0 V is not above 1
    // and gives amber, while 28 V with status 1 shows XXX under a white name. NaN fails the
    // comparison and turns the name amber; 1e20 passes it, so the name stays white although the
    // value cannot be shown. The Battery form turns the name amber when it shows OFF, and the A320
    // form keeps it white.
    const Case cases[] = {
        {Tr, 28.4f, 0, "28", Green, White},       {Tr, 1.0f, 0, "1", Green, Amber},
        {Tr, 28.0f, 1, "XXX", Amber, White},      {Tr, 28.0f, 4, "28", Amber, White},
        {Tr, nan, 0, "XXX", Amber, Amber},        {Tr, 1e20f, 0, "XXX", Amber, White},
        {Battery, 27.0f, 1, "OFF", White, Amber}, {Battery, 27.9f, 0, "27", Green, White},
        {A320, 0.05f, 0, "OFF", White, White},    {A320, 25.0f, 0, "25", Green, White},
    };
    for (double scale : {1.0, 0.5}) {
        for (const Case& c : cases) {
            SdBattery b;
            Place(b, 10, 10, 20, 20, scale);
            b.SetName("BAT 1");
            Restart();
            switch (c.form) {
            case Tr: b.Draw(c.volts, c.status, 50.0f, 0, Amber); break;
            case Battery: b.DrawBattery(c.volts, c.status, 50.0f, 0); break;
            case A320: b.DrawA320(c.volts, c.status, 50.0f, 0); break;
            }
            const auto* shown = Find(c.shown);
            ASSERT_NE(shown, nullptr) << c.form << " " << c.volts;
            EXPECT_EQ(shown->textColour, c.shownColour) << c.form << " " << c.volts;
            EXPECT_EQ(Find("BAT 1")->textColour, c.nameColour) << c.form << " " << c.volts;
            // Status 4 colours the frame as well as the value; the frame's first stroke stands for
            // the whole box.
            const bool amberFrame = c.status == 4;
            EXPECT_EQ(Lines().front().colour, amberFrame ? Amber : White);
        }
    }
    SdBattery b;
    PlacePixels(b, 100, 100, 200, 200);
    b.SetName("TR 1234567890");
    Restart();
    b.DrawName(White);
    // Nine of the thirteen characters remain.
    EXPECT_EQ(Texts()[0].text, "TR 123456");
}

} // namespace
