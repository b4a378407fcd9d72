/*
 * Checks the electrical page by writing flags, bit words and voltages into its record and reading
 * back the strokes and texts. Build has to run before a test touches the record or the page, and
 * it leaves both batteries at 28 V. Strokes are matched to the page's numbered lines by their end
 * points. Find takes an optional index for texts that occur more than once, counted from 0, and
 * gives null when there is no such occurrence.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "common/TempFolder.h"
#include "displays/ecam/sd_pages/A320SdElec.h"
#include "foundation/SimFields.h"
#include "simdata/EcamRecords.h"
#include "tests/displays/ecam/SdPageFixture.h"

namespace {

using namespace CanvasColour;

class A320ElecPageTest : public SdScreenPageTest<CA320SdElec> {
protected:
    void Build(double scale)
    {
        // The base builds the screen and the record first; the defaults are then written into that
        // record.
        SdScreenPageTest::Build(scale);
        // Batteries and the ESS TR on by default.
        SetFloat(168, 28.0f);
        SetFloat(184, 28.0f);
    }
    // Copying the bytes puts no alignment demand on the offset.
    void SetWord(int offset, uint16_t v) { std::memcpy(Area() + offset, &v, sizeof(v)); }
    // Valid once m_screen160 has been measured on the present canvas. A height that differs from
    // it is reported as 213, whatever it is.
    int FontOf(const plat::DrawRecord& r) const { return r.fontHeight == m_screen160 ? 160 : 213; }
    std::vector<Stroke> OnLine(int n) const
    {
        int x1, y1, x2, y2;
        m_page->Line(n).GetEnds(&x1, &y1, &x2, &y2);
        // Matches in the drawn direction only, unlike a search that accepts both. Returning all
        // matches lets a test see a line drawn twice as well as one left out.
        std::vector<Stroke> out;
        for (const Stroke& s : Lines())
            if (s.x1 == x1 && s.y1 == y1 && s.x2 == x2 && s.y2 == y2)
                out.push_back(s);
        return out;
    }

    LONG m_screen160 = 0;
};

TEST_F(A320ElecPageTest, IdgTemperaturePulsesWithTheFlashByte)
{
    struct Case {
        float temperature;
        uint8_t flash;
        const char* text;
        int font;
        COLORREF colour;
    };
    // At 160 the flash byte switches the font between 160 and 213. At 147 and 185 the flash byte
    // is set too, but the font stays 213, so the pulse belongs to a band between them; 185 is
    // amber instead.
    const Case cases[] = {
        {160.0f, 1, "160", 160, Green},
        {160.0f, 0, "160", 213, Green},
        {147.0f, 1, "147", 213, Green},
        {185.0f, 1, "185", 213, Amber},
    };
    for (const Case& c : cases) {
        Build(1.0);
        // The font heights of this canvas, to tell the two fonts apart.
        m_dc.StartRecording();
        // The height in pixels depends on the canvas, so it is measured on a probe letter, the
        // last record at that moment.
        m_screen->DrawTextLeftXY(0, 0, "X", Black, White, 160);
        m_screen160 = m_dc.Records().back().fontHeight;
        SetFloat(132, c.temperature);
        m_sim->Set(BlinkPhase30, c.flash);
        Draw();
        const auto* t = Find(c.text);
        ASSERT_NE(t, nullptr) << c.temperature;
        EXPECT_EQ(FontOf(*t), c.font) << c.temperature << " flash " << int(c.flash);
        EXPECT_EQ(t->textColour, c.colour) << c.temperature;
    }
}

TEST_F(A320ElecPageTest, BatteriesOffAndDcBatCross)
{
    for (double scale : {1.0, 0.5}) {
        Build(scale);
        // Minus 1 V on both batteries gives two OFF texts, and the DC BAT title is replaced by the
        // amber cross.
        SetFloat(168, -1.0f);
        SetFloat(184, -1.0f);
        Draw();
        EXPECT_NE(Find("OFF", 0), nullptr);
        EXPECT_NE(Find("OFF", 1), nullptr);
        const auto* cross = Find("      XX       ");
        ASSERT_NE(cross, nullptr) << scale;
        EXPECT_EQ(cross->textColour, Amber);
        EXPECT_EQ(Find("  DC BAT   "), nullptr);
    }
}

TEST_F(A320ElecPageTest, BatteryLineColoursAndHeads)
{
    struct Case {
        uint16_t dc;
        COLORREF colour;
    };
    // Bit 0x0008 alone draws the line in green; adding 0x0080 makes it amber.
    for (const Case& c : {Case{0x0008, Green}, Case{0x0088, Amber}}) {
        Build(1.0);
        SetWord(0, c.dc);
        Draw();
        const auto line = OnLine(19);
        ASSERT_EQ(line.size(), 1u) << std::hex << c.dc;
        EXPECT_EQ(line[0].colour, c.colour);
        // The head at the DC BAT end: two strokes from the right end of E19.
        int x1, y1, x2, y2;
        m_page->Line(19).GetEnds(&x1, &y1, &x2, &y2);
        const int headX = std::max(x1, x2);
        int heads = 0;
        // Counts strokes that start at the head's tip in the line's colour. The line itself may
        // start there too, so a stroke whose far end has the x of either line end is left out.
        for (const Stroke& s : Lines())
            heads += s.x1 == headX && s.y1 == y1 && s.colour == c.colour && !(s.x2 == x1 || s.x2 == x2);
        EXPECT_EQ(heads, 2) << std::hex << c.dc;
    }
}

TEST_F(A320ElecPageTest, GeneratorsEmergencyGeneratorEssTrAndExt)
{
    Build(1.0);
    // The generator blocks start at 36, 68 and 100, and the off flag is byte 28 of a block: 64 for
    // GEN 1 and 128 for the APU generator.
    Area()[36 + 28] = 1;  // GEN 1 switched off, its number flag clear
    Area()[100 + 28] = 1; // APU GEN switched off
    Area()[18] = 1;
    Area()[29] = 1; // EMER GEN running, not supplying
    SetInt(236, 1); // ESS TR not working
    Draw();
    EXPECT_EQ(Find("GEN 1", 1)->textColour, Amber);
    // GEN 1's number beside its title and the IDG's; the APU GEN gets no number.
    EXPECT_EQ(Find("1")->textColour, Amber);
    EXPECT_NE(Find("1", 1), nullptr);
    EXPECT_EQ(Find("1", 2), nullptr);
    EXPECT_EQ(Find("2", 1), nullptr);
    EXPECT_EQ(Find("EMER GEN")->textColour, White);
    EXPECT_TRUE(OnLine(30).empty());
    EXPECT_TRUE(OnLine(31).empty());
    EXPECT_TRUE(OnLine(28).empty());
    EXPECT_TRUE(OnLine(29).empty());
    EXPECT_EQ(Find("ESS TR")->textColour, White);
    EXPECT_EQ(Find("EXT"), nullptr);

    Area()[30] = 1;
    Area()[21] = 1;
    Draw();
    EXPECT_EQ(OnLine(30).size(), 1u);
    EXPECT_EQ(OnLine(31).size(), 1u);
    EXPECT_NE(Find("EXT"), nullptr);
}

TEST_F(A320ElecPageTest, RendersAsPng)
{
    TempFolder folder;
    for (double scale : {1.0, 0.5}) {
        for (bool typical : {false, true}) {
            Build(scale);
            if (typical) {
                SetWord(0, 0x3225);
                SetWord(2, 0x00C3);
                for (int i : {4, 5, 6, 7, 8, 10, 12})
                    Area()[i] = 1;
                // Both engine generator blocks get the same flags and values, each at the same
                // distance from the block's start.
                for (int g : {36, 68}) {
                    Area()[g] = Area()[g + 8] = Area()[g + 16] = Area()[g + 29] = 1;
                    SetFloat(g + 4, 115.0f);
                    SetFloat(g + 12, 35.0f);
                    SetFloat(g + 20, 400.0f);
                }
                for (int tr : {200, 216, 232})
                    SetFloat(tr, 28.0f);
            }
            m_picture.Fill(Black);
            Draw();
            // The flag and the scale keep the names apart: the typical record at half scale is
            // saved as a320_elec_1_50.png.
            const std::string path = folder.Path() + "/a320_elec_" + std::to_string(typical) + "_" +
                                     std::to_string(static_cast<int>(scale * 100)) + ".png";
            ASSERT_TRUE(plat::SavePicture(m_picture, path));
            // Loading the file again shows that it is a readable picture, 800 wide at both scales.
            // What it shows is not compared.
            ASSERT_EQ(plat::LoadPicture(path).Width(), 800);
        }
    }
}

} // namespace
