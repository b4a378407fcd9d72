// Procedure picks: selection, the cascade that empties dependent picks, activation and the list marks.
#include <cstring>

#include "EntryFixture.h"

namespace {

// Works on procedure block 0 of the shared data through its four marks, numbered from 1. A pick
// goes into a mark as selected, loading the active procedures turns selected marks into active
// ones, and the colour and the list text are then taken from the mark. The block is reset after
// the base set-up, so each test starts from empty picks.
struct ProcedureMarks : EntryFixture {
    static constexpr int kKind = 0;
    void SetUp() override
    {
        EntryFixture::SetUp();
        page.ResetProcedureBlock(kKind);
    }
    ProcedureMark& Mark(int mark) { return *page.GetProcedureMark(kKind, mark); }
    // Names lie 27 characters apart after a lead of 2, so mark 3 starts at 2 + 2 * 27 = 56. A name
    // may have at most 26 characters, or it runs into the next mark's.
    void SetName(int mark, const char* name) { std::strcpy(shared->ProcedureNames[kKind] + 2 + (mark - 1) * 27, name); }
};

TEST_F(ProcedureMarks, ANewRunwayEmptiesTheDependentPicks)
{
    // Mark numbers and roles differ: marks 1, 2, 3 and 4 have roles 0, 3, 1 and 4.
    EXPECT_EQ(Mark(1).Role, 0);
    EXPECT_EQ(Mark(2).Role, 3);
    EXPECT_EQ(Mark(3).Role, 1);
    EXPECT_EQ(Mark(4).Role, 4);
    // The order matters: a pick in mark 3 empties marks 2 and 4, so those two are filled after it.
    page.MarkProcedureSelected(kKind, Mark(1), "27L");
    page.MarkProcedureSelected(kKind, Mark(3), "DVR1F");
    page.MarkProcedureSelected(kKind, Mark(2), "X");
    page.MarkProcedureSelected(kKind, Mark(4), "DVR");

    // The same runway again changes nothing.
    page.MarkProcedureSelected(kKind, Mark(1), "2 7L");
    // Names are compared without their blanks: "2 7L" is still 27L, so the cascade does not start.
    EXPECT_STREQ(Mark(3).Name, "DVR1F");
    EXPECT_TRUE(Mark(4).Selected);

    // Another SID empties the fourth kind and the transition only.
    page.MarkProcedureSelected(kKind, Mark(3), "CPT3F");
    EXPECT_STREQ(Mark(1).Name, "27L");
    EXPECT_STREQ(Mark(2).Name, "");
    EXPECT_STREQ(Mark(4).Name, "");
    EXPECT_FALSE(Mark(4).Selected);

    // Mark 4 is filled again so that the new runway has a pick there to empty, besides the one in
    // mark 3.
    page.MarkProcedureSelected(kKind, Mark(4), "CPT");
    page.MarkProcedureSelected(kKind, Mark(1), "09R");
    for (int mark : {2, 3, 4}) {
        EXPECT_STREQ(Mark(mark).Name, "") << mark;
        EXPECT_FALSE(Mark(mark).Selected) << mark;
    }
    EXPECT_TRUE(Mark(1).Selected);
    EXPECT_EQ(CMcduBasePage::GetProcedureMarkColour(Mark(1)), kMcduYellow);
    EXPECT_EQ(CMcduBasePage::GetProcedureMarkColour(Mark(3)), kMcduCyan);
}

TEST_F(ProcedureMarks, InsertingActivatesOnlyTheSelectedPicks)
{
    page.MarkProcedureSelected(kKind, Mark(1), "27L");
    CMcduBasePage::SetProcedureMarkName("OLD", Mark(3)); // active, not selected
    SetName(1, "27L");
    // The shared data now offers a name for mark 3 as well, but that mark is not selected, so
    // loading must pass over it and leave OLD in place.
    SetName(3, "NEW");
    page.LoadActiveProcedures(kKind);
    EXPECT_TRUE(Mark(1).Active);
    EXPECT_FALSE(Mark(1).Selected);
    EXPECT_STREQ(Mark(3).Name, "OLD");
    EXPECT_TRUE(CMcduBasePage::IsProcedureName(Mark(3), "O LD"));
    // Green stands for active, where a selected mark is yellow and one that is neither is cyan.
    EXPECT_EQ(CMcduBasePage::GetProcedureMarkColour(Mark(1)), kMcduGreen);

    // The names are not in mark order: the first goes to mark 1, the second to mark 3, the fourth
    // to mark 4 and the fifth to mark 2. The marks take these names without having been selected
    // first.
    ActiveProcedureRecord record{1, {"RWY", "STAR", "X", "TRANS", "VIA"}};
    page.LoadProcedureNames(kKind, record);
    EXPECT_STREQ(Mark(1).Name, "RWY");
    EXPECT_STREQ(Mark(3).Name, "STAR");
    EXPECT_STREQ(Mark(2).Name, "VIA");
    EXPECT_STREQ(Mark(4).Name, "TRANS");
    EXPECT_TRUE(Mark(2).Active);

    page.MarkProcedureSelected(kKind, Mark(4), "ABCDEFGHI");
    // A mark keeps seven characters of a name, so the last two of nine are dropped.
    EXPECT_STREQ(Mark(4).Name, "ABCDEFG");
}

TEST_F(ProcedureMarks, ListMarksStandByTheirPosition)
{
    page.MarkProcedureSelected(kKind, Mark(3), "ABCDE");
    page.ShowProcedureListEntry(102, Mark(3));
    EXPECT_EQ(Text(0, 19, 5), "ABCDE");
    EXPECT_EQ(Attribute(0, 19), kMcduYellow | kMcduLargeBit);
    // ABCDE filled columns 19 to 23 and the dashes of an empty mark take only 19 to 22, so an
    // uncleared line would still show the E at column 23.
    ClearScreen();
    page.ShowProcedureListEntry(102, Mark(2));
    EXPECT_EQ(Text(0, 19, 5), "----.");
    EXPECT_EQ(Attribute(0, 19), kMcduCyan | kMcduLargeBit);
    // The number sets the place: 102 draws at column 19 of row 0 and 101 at column 11.
    page.ShowProcedureListEntry(101, Mark(3));
    EXPECT_EQ(Text(0, 11, 5), "ABCDE");
    page.ShowEndPrompt(4);
    EXPECT_EQ(Text(4, 11, 3), "END");
    EXPECT_EQ(Attribute(4, 11), kMcduWhite | kMcduLargeBit);

    EXPECT_TRUE(page.SelectProcedureBlock(2));
    EXPECT_EQ(page.GetCurrentProcedureBlock(), &shared->ProcedureBlocks[2]);
    // Block 2 is the last one that can be selected.
    EXPECT_FALSE(page.SelectProcedureBlock(3));
}

} // namespace
