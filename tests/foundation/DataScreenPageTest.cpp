/*
 * Checks the writer that fills the text lines of a data screen held in the simulation block. A
 * page is configured with its number, last sub-page and title; WriteTitle then compares that
 * number with the one selected in the block, wraps the sub-page and returns it, or returns -1 when
 * the page is not showing. The other writers put formatted text on single lines of at most 23
 * characters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/DataScreenPage.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"

namespace {

class DataScreenPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_sim->Clear();
        ResetDataScreenArea(*m_sim);
    }
    void Configure(int page, int last, const char* title)
    {
        DataScreenPageSetup setup{};
        setup.pageNumber = page;
        setup.lastSubPage = last;
        std::snprintf(setup.title, sizeof setup.title, "%s", title);
        setup.data = m_sim.get();
        m_page.Initialise(setup);
    }
    void Select(int page, int subPage)
    {
        m_sim->Set(DataScreenPage, static_cast<uint16_t>(page));
        // The field is unsigned, so -1 is stored as 65535; SubPage casts back to int16_t to
        // recover the sign.
        m_sim->Set(DataScreenSubPage, static_cast<uint16_t>(static_cast<int16_t>(subPage)));
    }
    std::string Line(int n) const { return m_sim->GetText(DebugScreenLines[static_cast<uint32_t>(n)]); }
    int SubPage() const { return static_cast<int16_t>(m_sim->Get(DataScreenSubPage)); }

    std::unique_ptr<SimBlock> m_sim = std::make_unique<SimBlock>();
    CDataScreenPage m_page;
};

TEST_F(DataScreenPageTest, ResetClearsTheAreaAndSelectsNoPage)
{
    m_sim->SetText(DebugScreenLines[5], "OLD");
    m_sim->Set(DataScreenPage, uint16_t{7});
    ResetDataScreenArea(*m_sim);
    EXPECT_EQ(Line(5), "");
    EXPECT_EQ(m_sim->Get(DataScreenPage), 0);
    EXPECT_EQ(SubPage(), 1);
}

TEST_F(DataScreenPageTest, WriterWithoutPageOrNotSelectedWritesNothing)
{
    Select(0, 1);
    EXPECT_EQ(m_page.WriteTitle(), -1); // never initialised
    // Page 0 means that no page is selected, so a writer configured as page 0 stays silent even
    // though the numbers match.
    Configure(0, 4, "NONE");
    EXPECT_EQ(m_page.WriteTitle(), -1);
    Configure(8, 4, "FLAPS");
    Select(9, 1);
    EXPECT_EQ(m_page.WriteTitle(), -1);
    EXPECT_EQ(Line(0), "");
}

TEST_F(DataScreenPageTest, SubPageWrapsIntoRangeAndTitleCarriesIt)
{
    struct Case {
        int selected, expected;
        // With 4 as the last sub-page the range is 0 to 4: stepping below goes to 4 and stepping
        // past it goes to 0. The corrected number is also written back to the block.
        const char* title;
    } cases[] = {{-1, 4, "PAGE...4"}, {5, 0, "PAGE...0"}, {4, 4, "PAGE...4"}, {2, 2, "PAGE...2"}};
    Configure(8, 4, "PAGE");
    for (const Case& c : cases) {
        Select(8, c.selected);
        EXPECT_EQ(m_page.WriteTitle(), c.expected) << c.selected;
        EXPECT_EQ(SubPage(), c.expected) << c.selected;
        EXPECT_EQ(Line(0), c.title) << c.selected;
    }
}

TEST_F(DataScreenPageTest, LongTitleIsCutTo23Characters)
{
    Configure(8, 4, "A320 FLAP/SLAT SYSTEM");
    Select(8, 4);
    ASSERT_EQ(m_page.WriteTitle(), 4);
    // The title has 21 characters and "...4" would make 25, so the cut at 23 drops the last dot
    // and the number. The return value still gives the sub-page.
    EXPECT_EQ(Line(0), "A320 FLAP/SLAT SYSTEM..");
}

TEST_F(DataScreenPageTest, LineNumbersAreLimitedAndTextsCut)
{
    Configure(8, 4, "PAGE");
    struct Case {
        int line, written;
    } cases[] = {{25, 19}, {-3, 0}, {7, 7}};
    for (const Case& c : cases) {
        m_page.WriteLineInt(c.line, "V...%d", c.line);
        EXPECT_EQ(Line(c.written), "V..." + std::to_string(c.line)) << c.line;
    }
    m_page.WriteLineString(3, "L1 ... %s", "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // The prefix takes 7 of the 23 characters, leaving room for 16 letters, A to P.
    EXPECT_EQ(Line(3), "L1 ... ABCDEFGHIJKLMNOP");
    m_page.WriteLineDouble(4, "%5.2f", 3.14159);
    EXPECT_EQ(Line(4), " 3.14");
    m_page.WriteLastLine("PUSH BACK TUG ATTACHED");
    EXPECT_EQ(Line(19), "PUSH BACK TUG ATTACHED");
}

TEST_F(DataScreenPageTest, ClearLineLeavesSpacesAndTerminator)
{
    Configure(8, 4, "PAGE");
    m_page.WriteLineText(2, "SOMETHING");
    m_page.ClearLine(2);
    // A cleared line holds 23 spaces and a terminator, unlike a reset one, which reads as empty.
    EXPECT_EQ(Line(2), std::string(23, ' '));
    EXPECT_EQ(m_sim->TextBuffer(DebugScreenLines[2])[23], '\0');
}

TEST_F(DataScreenPageTest, FlagAndValveTexts)
{
    EXPECT_EQ(CDataScreenPage::BoolChar(true), 'T');
    EXPECT_EQ(CDataScreenPage::BoolChar(false), 'F');
    EXPECT_STREQ(m_page.OpenClosedText(true), "OPEN");
    EXPECT_STREQ(m_page.OpenClosedText(false), "CLOSED");
}

} // namespace
