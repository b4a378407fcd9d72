/*
 * Writes raw bytes into the AC electrical page's data, draws the page on a recorded canvas and
 * checks text colours and feed lines. Each test calls Build for a scale, fills Area() and then
 * calls Draw. The feed word sits in the first two bytes, single status bytes follow, and blocks of
 * values start at 32, 64, 128 and 144. The last test saves the drawn picture as PNG and loads it
 * again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "common/TempFolder.h"
#include "displays/ecam/sd_pages/ElexAc.h"
#include "simdata/EcamRecords.h"
#include "tests/displays/ecam/SdPageFixture.h"

namespace {

using namespace CanvasColour;

class ElecAcPageTest : public SdScreenPageTest<CElexAc> {
protected:
    // Names the feed lines by comparing recorded strokes with the ends of the page's own lines, so
    // the result holds at either scale. Strokes that are not green or match no line, such as arrow
    // heads, drop out. The break lets a stroke count once, and the numbers come in drawing order.
    std::vector<int> DrawnLines()
    {
        std::vector<int> out;
        for (const Stroke& s : Lines()) {
            for (int n = 1; n <= CElexAc::kLineCount; ++n) {
                int x1, y1, x2, y2;
                m_page->Line(n).GetEnds(&x1, &y1, &x2, &y2);
                if (s.x1 == x1 && s.y1 == y1 && s.x2 == x2 && s.y2 == y2 && s.colour == Green) {
                    out.push_back(n);
                    break;
                }
            }
        }
        return out;
    }
};

TEST_F(ElecAcPageTest, ZeroRecord)
{
    for (double scale : {1.0, 0.5}) {
        Build(scale);
        Draw();
        EXPECT_TRUE(DrawnLines().empty()) << scale;
        EXPECT_EQ(Find("GEN 1")->textColour, Amber);
        EXPECT_EQ(Find("GEN 2")->textColour, Amber);
        EXPECT_EQ(Find("APU GEN")->textColour, White);
        // Names are matched as whole strings, so the padding spaces belong to the expected text.
        EXPECT_EQ(Find("     AC ESS     ")->textColour, Amber);
        EXPECT_EQ(Find("TR 1")->textColour, White);
        EXPECT_EQ(Find("IDG")->textColour, Amber);
        EXPECT_EQ(Find("EMER GEN")->textColour, Amber);
        EXPECT_EQ(Find("STAT INV")->textColour, White);
        EXPECT_EQ(Find("EXT A"), nullptr);
        EXPECT_EQ(Find("SHED"), nullptr);
        EXPECT_EQ(Find("COMMERCIAL OFF"), nullptr);
    }
}

TEST_F(ElecAcPageTest, FeedLinesByWord)
{
    struct Case {
        uint16_t word;
        uint8_t acEss;
        std::vector<int> lines;
    };
    const Case cases[] = {
        {0x0001, 0, {1}},        {0x0004, 0, {10, 12, 13}}, {0x0400, 0, {19, 13, 14}},
        {0x0040, 1, {3, 4, 15}}, {0x0200, 0, {16, 17, 14}},
    };
    for (double scale : {1.0, 0.5}) {
        for (const Case& c : cases) {
            Build(scale);
            std::memcpy(Area(), &c.word, 2);
            Area()[6] = c.acEss;
            Draw();
            auto lines = DrawnLines();
            EXPECT_EQ(lines, c.lines) << std::hex << c.word << " at " << scale;
        }
    }
    // L1's arrow head: two more green strokes than the line itself.
    Build(1.0);
    const uint16_t w = 0x0001;
    std::memcpy(Area(), &w, 2);
    Draw();
    size_t green = 0;
    for (const Stroke& s : Lines())
        green += s.colour == Green;
    EXPECT_EQ(green, 3u);
}

TEST_F(ElecAcPageTest, IdgTemperaturesAndWarnings)
{
    struct Case {
        float temperature;
        const char* text;
        COLORREF colour;
    };
    // The amber limit includes 185 itself. 184.9 is cut to 184 rather than rounded, and stays
    // green; a value that is not a number shows XX in amber.
    for (const Case& c : {Case{185.0f, "185", Amber}, Case{184.9f, "184", Green},
                          Case{std::numeric_limits<float>::quiet_NaN(), "XX", Amber}}) {
        Build(1.0);
        SetFloat(128, c.temperature);
        Area()[128 + 12] = 1; // disconnected
        Area()[128 + 10] = 1; // and low oil pressure: only DISC
        Draw();
        const auto* t = Find(c.text);
        ASSERT_NE(t, nullptr) << c.temperature;
        EXPECT_EQ(t->textColour, c.colour);
        EXPECT_NE(Find("DISC"), nullptr);
        EXPECT_EQ(Find("LO PR"), nullptr);
    }
}

TEST_F(ElecAcPageTest, MessagesExternalPowerAndEssTr)
{
    Build(1.0);
    // With bytes 23 and 24 both set, the page shows COMMERCIAL OFF and leaves out the galley
    // message.
    Area()[24] = 1;
    Area()[23] = 1;
    Area()[26] = 1; // static inverter feeding: ESS TR not green
    Area()[6] = 1;
    Area()[20] = 1; // EXT A available, not on
    Draw();
    EXPECT_NE(Find("COMMERCIAL OFF"), nullptr);
    EXPECT_EQ(Find("GALLEY PARTIAL SHED"), nullptr);
    EXPECT_EQ(Find("ESS TR")->textColour, White);
    EXPECT_EQ(Find("EXT A")->textColour, White);
    // Only the static inverter shows values; EXT A is not on.
    EXPECT_NE(Find("115"), nullptr);
    // The index counts from zero, so 1 asks for a second "115", which would belong to another
    // source.
    EXPECT_EQ(Find("115", 1), nullptr);
    EXPECT_EQ(Find("EXT B"), nullptr);
}

TEST_F(ElecAcPageTest, RendersAsPng)
{
    TempFolder folder;
    for (double scale : {1.0, 0.5}) {
        for (bool typical : {false, true}) {
            Build(scale);
            if (typical) {
                // 0x0043 sets bits 0, 1 and 6 of the feed word.
                const uint16_t w = 0x0043;
                std::memcpy(Area(), &w, 2);
                for (int i : {2, 3, 6})
                    Area()[i] = 1;
                // The two blocks share one layout 32 bytes apart, so the same relative offsets
                // fill both; the pair at 128 and 144 below works the same way with a step of 16.
                for (int g : {32, 64}) {
                    Area()[g] = Area()[g + 8] = Area()[g + 16] = Area()[g + 29] = 1;
                    SetFloat(g + 4, 115.0f);
                    SetFloat(g + 12, 35.0f);
                    SetFloat(g + 20, 400.0f);
                }
                for (int idg : {128, 144}) {
                    SetFloat(idg, 60.0f);
                    SetFloat(idg + 4, 5.0f);
                    Area()[idg + 8] = Area()[idg + 9] = 1;
                }
            }
            // The same picture serves all four renderings, so it is cleared to keep the previous
            // one from showing through.
            m_picture.Fill(Black);
            Draw();
            // The name carries the record kind and the scale in percent, as in elec_ac_1_50.png,
            // which keeps the four files apart.
            const std::string path = folder.Path() + "/elec_ac_" + std::to_string(typical) + "_" +
                                     std::to_string(static_cast<int>(scale * 100)) + ".png";
            ASSERT_TRUE(plat::SavePicture(m_picture, path));
            // The picture stays 800 wide at half scale too; the scale changes the drawing, not the
            // canvas.
            ASSERT_EQ(plat::LoadPicture(path).Width(), 800);
        }
    }
}

} // namespace
