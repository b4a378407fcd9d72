/*
 * Fills the raw entries that CDisplayCb reads, draws the page and checks which texts come out,
 * where and in which colour. A test writes its entries first, then calls Draw, then reads back the
 * recorded texts and lines. Each test runs at scales 1.0 and 0.5, so positions are compared with
 * the page's own anchors and not with fixed pixels.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "displays/ecam/sd_pages/DisplayCb.h"
#include "foundation/SimBlock.h"
#include "simdata/DisplayFields.h"
#include "tests/displays/ecam/SdPageFixture.h"

namespace {

using namespace CanvasColour;

class SdCbTest : public SdPageTest<CDisplayCb> {
protected:
    uint8_t* Entry(int i) { return SdPageData(*m_sim) + CDisplayCb::kEntrySize * i; }
    void SetEntry(int i, const char* name, const char* shortText)
    {
        // Clearing first leaves zeros behind a shorter text. A name of 24 bytes or a short text of
        // 10 fills its field completely and gets no terminator.
        std::memset(Entry(i), 0, CDisplayCb::kEntrySize);
        std::memcpy(Entry(i), name, std::min<size_t>(std::strlen(name), 24));
        std::memcpy(Entry(i) + 24, shortText, std::min<size_t>(std::strlen(shortText), 10));
    }
    // The texts drawn in a colour, in order, with the name's dot leaders left out.
    std::vector<plat::DrawRecord> TextsIn(COLORREF colour) const
    {
        std::vector<plat::DrawRecord> out;
        for (const auto& r : Texts())
            if (r.textColour == colour && r.text.find_first_not_of('.') != std::string::npos)
                out.push_back(r);
        return out;
    }
};

TEST_P(SdCbTest, EmptyListDrawsTitleAndSeparator)
{
    Draw();
    auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "CB");
    auto lines = Lines();
    ASSERT_FALSE(lines.empty());
    for (const auto& l : lines)
        EXPECT_EQ(l.colour, White);
}

TEST_P(SdCbTest, UsedEntriesFillTheLinesFromTheTop)
{
    SetEntry(0, "FCU 1", "C12");
    SetEntry(5, "ADIRU 3", "F4");
    Draw();
    auto cyan = TextsIn(Cyan);
    ASSERT_EQ(cyan.size(), 2u);
    EXPECT_EQ(cyan[0].text, "C12");
    EXPECT_EQ(cyan[1].text, "F4");
    EXPECT_EQ(cyan[0].rect.top, m_page.Anchor(0).y);
    EXPECT_EQ(cyan[1].rect.top, m_page.Anchor(1).y);
    EXPECT_EQ(cyan[0].rect.left, m_page.Anchor(0).x);
    std::string white;
    for (const auto& r : TextsIn(White))
        white += r.text + "|";
    EXPECT_NE(white.find("FCU"), std::string::npos);
    EXPECT_NE(white.find("ADIRU"), std::string::npos);
}

TEST_P(SdCbTest, TextsAreBoundedByTheirFields)
{
    // A name filling all 24 bytes, and a short text of 10 bytes with no zero
    // running into the writer's key of its entry.
    std::memset(Entry(0), 'A', 24);
    std::memset(Entry(0) + 24, 'S', 12);
    std::memset(Entry(0) + 36, 'K', 4);
    Draw();
    std::string white;
    for (const auto& r : TextsIn(White))
        if (r.text != "CB")
            white += r.text;
    // Of the 24 name bytes only 23 are shown, while the short text may use all 10 of its bytes and
    // must stop before the two extra S bytes.
    EXPECT_EQ(white, std::string(23, 'A'));
    auto cyan = TextsIn(Cyan);
    ASSERT_EQ(cyan.size(), 1u);
    EXPECT_EQ(cyan[0].text, std::string(10, 'S'));
}

INSTANTIATE_TEST_SUITE_P(Scales, SdCbTest, ::testing::Values(1.0, 0.5));

} // namespace
