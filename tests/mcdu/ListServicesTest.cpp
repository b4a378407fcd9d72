// List scrolling per side, the route summary lines and the small page services.
#include <cstring>
#include <string>
#include <vector>

#include "EntryFixture.h"

namespace {

// Checks how the base page scrolls a list, lays out the route summary and performs its small
// services. A scroll call changes a kept position, so the calls within a test build on each other
// and their order matters. The results are read back through the list view, the side's screen
// record and the shared record.
constexpr McduKey kUp = McduKey::kArrowUp;
constexpr McduKey kDown = McduKey::kArrowDown;

using ListServices = EntryFixture;

TEST_F(ListServices, ShortListsNeverScroll)
{
    // Three entries fit on four lines, so no key, not even a repeated one, may move the first line
    // away from 0.
    for (McduKey key : {McduKey::kNone, kUp, kDown, kDown}) {
        page.SetScrollList(key, 0, 3, 4);
        EXPECT_EQ(page.GetListView()[0], 0) << ToUnderlying(key);
    }
}

TEST_F(ListServices, LongListsScrollBetweenTheirEnds)
{
    // Ten entries, four lines: the first line goes from 0 to 6 and no further.
    const int expectedDown[] = {1, 2, 3, 4, 5, 6, 6, 6};
    // The last first line is 10 - 4 = 6; the two further presses at the end of the table must
    // leave it there.
    for (int expected : expectedDown) {
        page.SetScrollList(kDown, 0, 10, 4);
        EXPECT_EQ(page.GetListView()[0], expected);
    }
    const int32_t* view = page.GetListView();
    // After the first line come the lowest and highest first line, 0 and 6, and then the entry
    // numbers of the successive lines from index 3 on. They are not cut at the list's end: index 8
    // holds 6 + 5 = 11 although the list has ten entries, so a user of the view must check against
    // the count.
    EXPECT_EQ(view[1], 0);
    EXPECT_EQ(view[2], 6);
    EXPECT_EQ(view[3], 6);
    EXPECT_EQ(view[4], 7);
    EXPECT_EQ(view[8], 11);
    EXPECT_EQ(Screen().ScrollArrows, 1);
    EXPECT_TRUE(shared->ScreenFlag[kSide]); // survives the page manager's copy
    for (int i = 0; i < 10; ++i)
        page.SetScrollList(kUp, 0, 10, 4);
    EXPECT_EQ(page.GetListView()[0], 0);

    // The other side keeps its own position.
    CMcduBasePage left;
    // Both pages share the sim block and the shared record, so only the side number keeps their
    // positions apart.
    ASSERT_TRUE(left.Initialise(sim.get(), 0, shared.get()));
    left.SetScrollList(kDown, 0, 10, 4);
    EXPECT_EQ(left.GetListView()[0], 1);
    EXPECT_EQ(page.GetListView()[0], 0);

    // Leaving a list must also take down the arrows and the flag, or they would stay for a page
    // that has nothing to scroll.
    page.ResetScrollList();
    EXPECT_EQ(Screen().ScrollArrows, 0);
    EXPECT_FALSE(shared->ScreenFlag[kSide]);
}

TEST_F(ListServices, WrappingGoesRoundTheEnds)
{
    page.SetScrollPosition(5);
    // Each call starts from the position the one before it left: 5 wraps down to 2, 2 wraps up to
    // 5, no key keeps 5, and the clamping variant stays at 5 instead of wrapping.
    EXPECT_EQ(page.ScrollWrap(kDown, 2, 5), 2);
    EXPECT_EQ(page.ScrollWrap(kUp, 2, 5), 5);
    EXPECT_EQ(page.ScrollWrap(McduKey::kNone, 2, 5), 5);
    EXPECT_EQ(page.ScrollClamp(kDown, 2, 5), 5);
}

TEST_F(ListServices, RouteSummaryLinesRunDownLabelAndDataLines)
{
    // Each token is set right-aligned in a field of six columns, four to a 24-column line, so E
    // starts the second line. Reading stops at the line break.
    page.ParseRouteSummary("Summary=A|B|C|D|E\nignored|F");
    ASSERT_EQ(page.GetRouteSummaryLineCount(), 2);
    EXPECT_STREQ(page.GetRouteSummaryLine(0), "     A     B     C     D");
    EXPECT_STREQ(page.GetRouteSummaryLine(1), "     E");
    page.ShowRouteSummaryLines(1, 3, 0);
    EXPECT_EQ(Text(1, 0, 24), "     A     B     C     D");
    EXPECT_EQ(Attribute(1, 5), kMcduGreen);
    EXPECT_EQ(Text(2, 0, 6, true), "     E");
    EXPECT_EQ(Attribute(2, 5, true), kMcduGreen);
    EXPECT_EQ(Text(2, 0, 6), "......");

    page.ParseRouteSummary(nullptr); // changes nothing
    EXPECT_EQ(page.GetRouteSummaryLineCount(), 2);
    // Tokens past the eightieth are not shown.
    std::string many = "Summary=";
    for (int i = 0; i < 90; ++i)
        many += "T|";
    page.ParseRouteSummary(many.c_str());
    // Ninety tokens would need 23 lines; the eighty that are kept fill exactly 20.
    EXPECT_EQ(page.GetRouteSummaryLineCount(), 20);
}

// A route file keeps the route between its airports as one text: each
// airway and point gets its own field, so the origin stands apart and nothing
// is cut at 24 columns.
TEST_F(ListServices, RouteSummaryOfARouteTextGivesEachPointItsField)
{
    struct Case {
        const char* summary;
        std::vector<std::string> lines;
    } cases[] = {
        {"Summary=EGLL|DVR R803 SANDY UL613 NURMO|LFPG|\n", {"  EGLL   DVR  R803 SANDY", " UL613 NURMO  LFPG"}},
        {"Summary=LFPG|MTD UN874 KOPOR UT426 DIMAL UT420 TIGER|EGLL|",
         {"  LFPG   MTD UN874 KOPOR", " UT426 DIMAL UT420 TIGER", "  EGLL"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.summary);
        page.ParseRouteSummary(c.summary);
        // Stops the case here when the count is wrong, so the loop below does not ask for lines
        // that were never made.
        ASSERT_EQ(page.GetRouteSummaryLineCount(), static_cast<int>(c.lines.size()));
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(page.GetRouteSummaryLine(static_cast<int>(i)), c.lines[i]);
    }
}

TEST_F(ListServices, SmallServices)
{
    EXPECT_EQ(CMcduBasePage::RoundDownTo50(74), 50);
    // 75 lies halfway between 50 and 100 and still gives 50: the value is cut, not rounded to the
    // nearest step.
    EXPECT_EQ(CMcduBasePage::RoundDownTo50(75), 50);
    EXPECT_EQ(CMcduBasePage::RoundToStep(1234.0, 10.0), 1230);

    std::strcpy(shared->FromTo.Text, "EGLL");
    page.SplitFromTo();
    EXPECT_STREQ(shared->OriginIcao, "EGLL");
    // Without a slash there is no destination yet, and dashes stand in its place.
    EXPECT_STREQ(shared->DestinationIcao, "----");
    std::strcpy(shared->FromTo.Text, "EGLL/LFPG");
    page.SplitFromTo();
    EXPECT_STREQ(shared->DestinationIcao, "LFPG");

    page.TakeScratchpad("CLR");
    EXPECT_TRUE(page.IsScratchpadClr());
    // A blank inside the word makes it an ordinary entry, not a CLR.
    page.TakeScratchpad("C LR");
    EXPECT_FALSE(page.IsScratchpadClr());
    page.TakeScratchpad("");
    EXPECT_TRUE(page.IsEntryEmpty());

    // The target holds nine characters and the terminator, so a longer name is cut at the ninth.
    char name[10];
    CMcduBasePage::CopyName10(name, "ABCDEFGHIJKL");
    EXPECT_STREQ(name, "ABCDEFGHI");
    page.ActivateApproachPhase();
    EXPECT_TRUE(shared->ActivateApproachRequest);
}

} // namespace
