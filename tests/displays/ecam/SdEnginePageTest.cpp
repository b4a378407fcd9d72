/*
 * Exercises the engine page of the system display through recorded drawings. Each page test builds
 * the page at a scale, writes raw bytes, ints or floats at fixed offsets into the page's data
 * area, draws, and then inspects the texts, lines and ellipses that were recorded. Build has to
 * come before the writes and Draw after them, as the checks read what the latest drawing left. The
 * first test needs no page and calls the static text helpers directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "common/TempFolder.h"
#include "displays/ecam/sd_pages/DisplayEng.h"
#include "foundation/Units.h"
#include "simdata/EcamRecords.h"
#include "tests/displays/ecam/SdPageFixture.h"

namespace {

using namespace CanvasColour;

class EnginePageTest : public SdScreenPageTest<CDisplayEng> {
protected:
    std::vector<std::string> TextList() const
    {
        std::vector<std::string> out;
        for (const auto& t : Texts())
            out.push_back(t.text);
        return out;
    }
    // Compares whole texts, so a number drawn in two parts, such as "1" and ".5", is not found as
    // "1.5".
    bool Has(const std::string& text) const
    {
        const auto list = TextList();
        return std::find(list.begin(), list.end(), text) != list.end();
    }
};

TEST(EnginePageText, StartAirAndIgniters)
{
    struct Air {
        double psi;
        int status;
        const char* text;
    };
    // 34.95 gives "34", so the fraction is dropped and not rounded. A status of 1 and a pressure
    // too large to show both give a single blank, not an empty text.
    for (const Air& c :
         {Air{100.2, 0, "100"}, Air{34.95, 0, "34"}, Air{0.0, 0, "0"}, Air{50.0, 1, " "}, Air{1.0e30, 0, " "}}) {
        char text[16];
        CDisplayEng::StartAirText(static_cast<float>(c.psi * kPascalsPerPsiReciprocal), c.status, text, sizeof(text));
        EXPECT_STREQ(text, c.text) << c.psi;
    }
    struct Ign {
        uint8_t code;
        const char* letters;
    };
    // The codes are no bit mask: 4 stands for both letters, while 3 gives just A, as 1 and 5 do.
    for (const Ign& c : {Ign{0, ""}, Ign{1, "A"}, Ign{2, "B"}, Ign{4, "AB"}, Ign{5, "A"}, Ign{6, "B"}, Ign{3, "A"}})
        EXPECT_STREQ(CDisplayEng::IgniterLetters(c.code), c.letters) << int(c.code);
}

TEST_F(EnginePageTest, N3RowFollowsTheFlag)
{
    for (double scale : {1.0, 0.5}) {
        Build(scale);
        SetFloat(112, 1.5f); // engine 1 N3 vibration
        Draw();
        const auto without = TextList();
        const size_t linesWithout = Lines().size();
        Area()[166] = 1;
        Draw();
        const auto with = TextList();
        // Only the two values ("1" ".5", "0" ".0") and the legend (" ", "N3") come in; the rest stays in order.
        EXPECT_EQ(with.size(), without.size() + 6) << scale;
        EXPECT_TRUE(Has("N3"));
        EXPECT_GT(Lines().size(), linesWithout); // the legend's dashes
        // Walks the longer list once and moves next on only at the text expected next, so it
        // reaches the old size only if the old texts all survive in their old order.
        size_t next = 0;
        for (const std::string& t : with)
            if (next < without.size() && t == without[next])
                ++next;
        EXPECT_EQ(next, without.size()) << scale;
    }
}

TEST_F(EnginePageTest, StartDisplayReplacesTheNacelleGauges)
{
    for (double scale : {1.0, 0.5}) {
        Build(scale);
        Draw();
        EXPECT_TRUE(Has("NAC"));
        EXPECT_TRUE(Has("350"));
        // Degree signs are drawn as small circles: the oil temperature's and the nacelle gauges'.
        const size_t nacelleEllipses = OfKind(plat::DrawKind::Ellipse).size();

        Area()[163] = 1; // only engine 2 starting
        Area()[160] = 1;
        // Codes 5 and 6 give one letter each, A and B, so the two engines can be told apart in the
        // texts.
        Area()[164] = 5;
        Area()[165] = 6;
        SetFloat(0, static_cast<float>(100.2 * kPascalsPerPsiReciprocal));
        SetFloat(8, static_cast<float>(34.95 * kPascalsPerPsiReciprocal));
        Draw();
        EXPECT_FALSE(Has("NAC"));
        EXPECT_TRUE(Has("100"));
        EXPECT_TRUE(Has("34"));
        EXPECT_TRUE(Has("A"));
        EXPECT_TRUE(Has("B"));
        // The nacelle's degree sign goes, the two start valves come.
        EXPECT_EQ(OfKind(plat::DrawKind::Ellipse).size(), nacelleEllipses + 1) << scale;
        const auto texts = Texts();
        const auto hundred = std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.text == "100"; });
        EXPECT_EQ(hundred->textColour, Green);
    }
}

TEST_F(EnginePageTest, GaugeValuesTitleAndFuelUsed)
{
    Build(1.0);
    SetFloat(56, 4.0f);
    SetFloat(32, 1234.0f);
    SetInt(36, 1); // below 10 kg: no number
    SetFloat(40, 2340.0f);
    SetFloat(16, 30.0f); // N2 on the grey ground
    Draw();
    // 4.0 times 14.504 is 58.016.
    EXPECT_NEAR(m_page->GetOilPressureValues().leftValue, 58.016, 1e-4);
    EXPECT_FALSE(Has("1234"));
    EXPECT_TRUE(Has("2340"));
    EXPECT_TRUE(Has("F.USED"));
    EXPECT_TRUE(Has("KG"));
    EXPECT_TRUE(Has("ENGINE"));
    // Plain title: the only line under "ENGINE" would be its underline.
    const auto title = Texts()[0];
    // A line counts as an underline if it is level, lies below the title's top and at most 3
    // pixels under its bottom, and spans the title's width to within a pixel.
    for (const Stroke& s : Lines())
        EXPECT_FALSE(s.y1 == s.y2 && s.y1 > title.rect.top && s.y1 <= title.rect.bottom + 3 &&
                     s.x1 <= title.rect.left + 1 && s.x2 >= title.rect.right - 1);
    const auto texts = Texts();
    const auto n2 = std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.text == "30"; });
    ASSERT_NE(n2, texts.end());
    EXPECT_EQ(n2->bkColour, Grey);
}

TEST_F(EnginePageTest, RendersAsPng)
{
    TempFolder folder;
    for (double scale : {1.0, 0.5}) {
        for (bool typical : {false, true}) {
            Build(scale);
            if (typical) {
                SetFloat(16, 60.0f);
                SetFloat(24, 61.0f);
                SetFloat(32, 450.0f);
                SetFloat(40, 460.0f);
                SetFloat(48, 17.5f);
                SetFloat(56, 3.0f);
                SetFloat(64, 80.0f);
                SetFloat(72, 17.0f);
                SetFloat(80, 3.1f);
                SetFloat(88, 82.0f);
                SetFloat(144, 120.0f);
                SetFloat(152, 125.0f);
            }
            m_picture.Fill(Black);
            Draw();
            // The names keep the four pictures apart, for example engine_0_100.png for untouched
            // data at full scale and engine_1_50.png for typical data at half scale.
            const std::string path = folder.Path() + "/engine_" + std::to_string(typical) + "_" +
                                     std::to_string(static_cast<int>(scale * 100)) + ".png";
            ASSERT_TRUE(plat::SavePicture(m_picture, path));
            const plat::Picture back = plat::LoadPicture(path);
            ASSERT_EQ(back.Width(), 800);
            EXPECT_EQ(back.GetPixel(0, 799), Black);
        }
    }
}

} // namespace
