// The text operations of the base page write exact cells of the side's screen
// record, and refuse what would leave a line or the title.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "fmgc_messages/Messages.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/SimBlock.h"
#include "foundation/TextFunctions.h"
#include "mcdu/McduBasePage.h"
#include "mcdu/McduScreenText.h"
#include "simdata/McduFields.h"

namespace {

// Binds one page to side 1 over a cleared simulation block and fresh shared data, so that the
// tests can call the page's text operations and then read the cells straight from the side's
// screen record. Refusals are read from the return value and from the page's error text. Tests
// with a table of cases either call SetUp again or fill the screen anew before a case, so that
// what one case wrote cannot satisfy the next.
struct PageFixture : ::testing::Test {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<FmcSharedData> shared = std::make_unique<FmcSharedData>();
    CMcduBasePage page;

    // The message table and the page's shared values are static and outlive a page, so they are
    // reset before the page is initialised. When a test calls this itself, a failed assertion here
    // leaves only this method and the test goes on.
    void SetUp() override
    {
        sim->Clear();
        CMessages::ResetMessageTable();
        CMcduBasePage::ResetSharedValues();
        ResetFmcSharedData(*shared);
        ASSERT_TRUE(page.Initialise(sim.get(), 1, shared.get()));
    }
    // The reference points into the live block; a test that needs the state before a call must
    // copy the record.
    McduScreenRecord& Screen(uint32_t side = 1) { return sim->Record(McduScreenRecords[side]); }
    // Fields not set here, such as Dashes, stay zero from the initialiser.
    static McduTextItem Item(const char* text, uint8_t colour, bool large, int row, int column, bool label = false)
    {
        McduTextItem item{};
        CopyText(item.Text, text, sizeof item.Text);
        item.Colour = colour;
        item.Large = large ? 1 : 0;
        item.Row = row;
        item.Column = column;
        item.IsLabel = label ? 1 : 0;
        return item;
    }
    // A zero cell shows as a dot, which tells a cell never written from one holding a blank.
    static std::string Chars(const McduCell* cells, int n)
    {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += cells[i].Char ? cells[i].Char : '.';
        return s;
    }
    std::string LastReport() { return page.GetErrorText(); }
    // A screen full of other cells, shifted by the seed.
    void FillScreen(size_t seed = 0)
    {
        // The bytes run from 0x21 to 0x7A and start over after 90: with seed 0, byte 89 is 0x7A
        // and byte 90 is 0x21 again. None is zero, so a terminator that was not written shows up.
        auto* bytes = reinterpret_cast<unsigned char*>(&Screen());
        for (size_t i = 0; i < sizeof(McduScreenRecord); ++i)
            bytes[i] = static_cast<unsigned char>(0x21 + (i + seed) % 90);
    }
};

// Exactly as long as a line has cells, so it fits at column 0 and nowhere else.
constexpr const char* k24 = "ABCDEFGHIJKLMNOPQRSTUVWX";

struct SendCase {
    const char* name;
    const char* text;
    int row;
    int column;
    bool accepted;
    const char* report; // part of the report when refused
};

TEST_F(PageFixture, SendTextAcceptsWhatFitsAndRefusesTheRestWritingNothing)
{
    // Column plus length may reach 24 but not pass it: 23 + 1 fits, 23 + 2 does not. Rows run from
    // 0 to 5, and too low and too high a row have reports of their own.
    const SendCase cases[] = {
        {"24 at column 0", k24, 2, 0, true, ""},
        {"24 at column 1", k24, 2, 1, false, "String too Far over to right"},
        {"1 at column 23", "Z", 2, 23, true, ""},
        {"2 at column 23", "YZ", 2, 23, false, "String too Far over to right"},
        {"negative column", "AB", 2, -1, false, "String starts past left side"},
        {"row 5", "AB", 5, 0, true, ""},
        {"row 6", "AB", 6, 0, false, "Invalid Row"},
        {"row -1", "AB", -1, 0, false, "Negative Row"},
    };
    for (const SendCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The lines hold an old text that a refused call leaves alone.
        for (McduLine& line : Screen().DataLines)
            for (McduCell& cell : line.Cells)
                cell = McduCell{'o', 0x10};
        // A copy of the whole record, so the comparison below also covers the title, the label
        // lines and the other rows.
        const McduScreenRecord before = Screen();
        EXPECT_EQ(page.SendText(Item(c.text, kMcduGreen, true, c.row, c.column)), c.accepted);
        if (!c.accepted) {
            EXPECT_NE(LastReport().find("CMcduBasePage::SendText"), std::string::npos);
            EXPECT_NE(LastReport().find(c.report), std::string::npos) << LastReport();
            EXPECT_EQ(std::memcmp(&before, &Screen(), sizeof before), 0);
            // Refused cases stop here; their rows, such as -1 and 6, must not be used as an index
            // below.
            continue;
        }
        const McduLine& line = Screen().DataLines[c.row];
        const int n = static_cast<int>(std::strlen(c.text));
        for (int i = 0; i < 24; ++i) {
            // Only the text's own cells change: Z at column 23 writes cell 23, and cells 0 to 22
            // keep their o and their old attribute.
            const bool written = i >= c.column && i < c.column + n;
            EXPECT_EQ(line.Cells[i].Char, written ? c.text[i - c.column] : 'o') << i;
            EXPECT_EQ(line.Cells[i].Attribute, written ? (kMcduGreen | kMcduLargeBit) : 0x10) << i;
        }
        EXPECT_EQ(line.Terminator, '\0');
        EXPECT_EQ(Screen().LabelLines[c.row].Terminator, '\0');
    }
}

TEST_F(PageFixture, TheOtherSidesRecordIsNotTouched)
{
    ASSERT_TRUE(page.SendText(Item(k24, kMcduWhite, true, 0, 0)));
    const McduScreenRecord& left = Screen(0);
    // Read byte by byte so that each field of the other side's record is covered, not just its
    // text cells; SetUp left them all zero.
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&left);
    for (size_t i = 0; i < sizeof left; ++i)
        ASSERT_EQ(bytes[i], 0) << i;
    // Side 1's first data line lies 700 + 66 bytes into the records.
    EXPECT_EQ(Screen(1).DataLines[0].Cells[0].Char, 'A');
}

TEST_F(PageFixture, LabelLinesAreSmallAndEmptyTextsOnlySetTheTerminators)
{
    Screen().DataLines[3].Terminator = 'x';
    Screen().LabelLines[3].Terminator = 'x';
    ASSERT_TRUE(page.SendBlockLine(3, 1, "LBL", kMcduCyan));
    ASSERT_TRUE(page.SendBlockLine(4, 0, "DAT", kMcduCyan));
    // The same colour gives a label the bare colour and a data line the colour with the large bit,
    // although the caller passes no size.
    EXPECT_EQ(Screen().LabelLines[3].Cells[0].Attribute, kMcduCyan);
    EXPECT_EQ(Screen().DataLines[4].Cells[0].Attribute, kMcduCyan | kMcduLargeBit);

    // Marks are planted in both terminators and in a cell: the empty text has to replace the first
    // two and leave the third.
    Screen().DataLines[2].Terminator = 'x';
    Screen().LabelLines[2].Terminator = 'x';
    Screen().DataLines[2].Cells[0] = McduCell{'q', 4};
    ASSERT_TRUE(page.SendText(Item("", kMcduWhite, true, 2, 0)));
    EXPECT_EQ(Screen().DataLines[2].Cells[0].Char, 'q');
    EXPECT_EQ(Screen().DataLines[2].Terminator, '\0');
    EXPECT_EQ(Screen().LabelLines[2].Terminator, '\0');
}

struct TitleCase {
    const char* text;
    int first; // first cell written
};

TEST_F(PageFixture, CentredTitlesFillTheLineWithBlanksAroundTheText)
{
    // The first cell is 12 less half the length, rounded down: one character starts at 12, two at
    // 11, fourteen at 12 - 7 = 5 and a full line at 0. The screen is not cleared between the
    // cases, so the blanks must also wipe what is left of the title before.
    const TitleCase cases[] = {{"A", 12}, {"AB", 11}, {k24, 0}, {"IN DEVELOPMENT", 5}};
    for (const TitleCase& c : cases) {
        SCOPED_TRACE(c.text);
        // The item's column plays no part in centring: it is 0 here, yet A lands in cell 12.
        ASSERT_TRUE(page.SendTitle(Item(c.text, kMcduRed, false, 0, 0)));
        const int n = static_cast<int>(std::strlen(c.text));
        std::string expected(24, ' ');
        expected.replace(static_cast<size_t>(c.first), static_cast<size_t>(n), c.text);
        EXPECT_EQ(Chars(Screen().Title, 24), expected);
        // The title has a cell after its 24 visible ones for the terminator. The loop below
        // includes it, so it must carry the colour as well.
        EXPECT_EQ(Screen().Title[24].Char, '\0');
        for (const McduCell& cell : Screen().Title)
            EXPECT_EQ(cell.Attribute, kMcduRed | kMcduTitleBit);
    }
}

TEST_F(PageFixture, TheTitleArrowSurvivesOnlyAfterTheTitle)
{
    ASSERT_TRUE(page.SendTitle(Item("F-PLN", kMcduWhite, true, 0, 0)));
    // The arrow takes the last visible cell, which SendTitle fills with a blank or text, so a page
    // has to send the title first and the arrow after it. Direction 1 gives the closing brace, 0
    // the opening one, and 2 is refused.
    ASSERT_TRUE(page.SendTitleArrow(1, kMcduWhite));
    EXPECT_EQ(Screen().Title[23].Char, '}');
    EXPECT_EQ(Screen().Title[23].Attribute, kMcduWhite | kMcduTitleBit);
    ASSERT_TRUE(page.SendTitleArrow(0, kMcduWhite));
    EXPECT_EQ(Screen().Title[23].Char, '{');
    EXPECT_FALSE(page.SendTitleArrow(2, kMcduWhite));
    ASSERT_TRUE(page.SendTitle(Item("F-PLN", kMcduWhite, true, 0, 0)));
    EXPECT_EQ(Screen().Title[23].Char, ' ');
}

// The title operations from a column once wrote past the title into data
// line 0; they refuse that now as SendText refuses a line that runs over.
struct TitleBoundCase {
    const char* name;
    bool from; // SendTitleFrom, else SendTitleText
    const char* text;
    int column;
    bool accepted;
    const char* report;
};

TEST_F(PageFixture, TitlesFromAColumnStayInsideTheTitle)
{
    // The same limit as for a line: 6 + 18 and 20 + 4 reach 24 and fit, 6 + 20 and 21 + 4 go past
    // it.
    const TitleBoundCase cases[] = {
        {"from 6, 18 characters", true, "ABCDEFGHIJKLMNOPQR", 6, true, ""},
        {"from 6, 20 characters", true, "ABCDEFGHIJKLMNOPQRST", 6, false, "String too Far over to right"},
        {"from -1", true, "AB", -1, false, "String starts past left side"},
        {"text at 20, 4 characters", false, "1/22", 20, true, ""},
        {"text at 21, 4 characters", false, "1/22", 21, false, "String too Far over to right"},
        {"text at 23, 24 characters", false, k24, 23, false, "String too Far over to right"},
        {"text at -2", false, "1/2", -2, false, "String starts past left side"},
    };
    for (const TitleBoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // An old title and a data line full of d are put down first, so that a stray write into
        // either shows.
        ASSERT_TRUE(page.SendTitle(Item("OLD", kMcduWhite, true, 0, 0)));
        for (McduCell& cell : Screen().DataLines[0].Cells)
            cell = McduCell{'d', 0x10};
        const McduScreenRecord before = Screen();
        const McduTextItem item = Item(c.text, kMcduGreen, true, 0, c.column);
        // SendTitleFrom is given the column as an argument and SendTitleText takes it from the
        // item; both are set to the same value here.
        const bool accepted = c.from ? page.SendTitleFrom(c.column, item) : page.SendTitleText(item);
        EXPECT_EQ(accepted, c.accepted);
        if (!c.accepted) {
            EXPECT_NE(LastReport().find(c.report), std::string::npos) << LastReport();
            EXPECT_EQ(std::memcmp(&before, &Screen(), sizeof before), 0);
        }
        // Never into data line 0.
        for (const McduCell& cell : Screen().DataLines[0].Cells)
            EXPECT_EQ(cell.Char, 'd');
    }
}

TEST_F(PageFixture, TitleTextKeepsTheRestOfTheTitle)
{
    ASSERT_TRUE(page.SendTitle(Item("INIT", kMcduWhite, true, 0, 0)));
    ASSERT_TRUE(page.SendTitleText(Item("1/2", kMcduWhite, false, 0, 20)));
    // INIT is centred from cell 10, and the page number replaces only cells 20 to 22.
    EXPECT_EQ(Chars(Screen().Title, 24), "          INIT      1/2 ");
    // The title bit is set whether the item asked for small, as here, or for large, as INIT did.
    EXPECT_EQ(Screen().Title[20].Attribute, kMcduWhite | kMcduTitleBit);
    EXPECT_EQ(Screen().Title[10].Attribute, kMcduWhite | kMcduTitleBit);
}

TEST_F(PageFixture, LampRequestsGoToTheSidesRecord)
{
    page.SetLampRequest(0, 2);
    page.SetLampRequest(1, 3);
    // Lamp 0 is the left one and 1 the right. A request for lamp 2 must leave both fields as the
    // first two calls set them.
    page.SetLampRequest(2, 1);
    EXPECT_EQ(Screen().LeftLamps, 2);
    EXPECT_EQ(Screen().RightLamps, 3);
    EXPECT_EQ(Screen(0).LeftLamps, 0);
}

TEST_F(PageFixture, WithoutTheBlockNothingIsWritten)
{
    // Never initialised, so it has no block to write to; the operations must return false with a
    // report.
    CMcduBasePage unbound;
    EXPECT_FALSE(unbound.SendText(Item("A", kMcduWhite, true, 0, 0)));
    EXPECT_NE(std::string(unbound.GetErrorText()).find("Shared Memory Not Yet Set"), std::string::npos);
    EXPECT_FALSE(unbound.SendTitle(Item("A", kMcduWhite, true, 0, 0)));
}

// A block line writes exactly what the item of its text writes (cells past
// the text kept, both terminators, refusals and their reports), and the
// page's items hold what a copy of the text holds: over a screen full of
// other cells, for texts up to and past the line and rows in and out of range.
TEST_F(PageFixture, BlockLinesAndItemsWriteWhatTheirItemsWrite)
{
    struct Case {
        const char* text;
        int row;
        uint8_t isLabel;
    };
    // The table mixes an empty, a full and an overlong text, a null one and rows on both sides of
    // the range. Whether each is accepted is not stated here: the item sent with SendText decides,
    // and the block line has to agree.
    const Case cases[] = {
        {"", 0, 1},      {"A", 5, 0},    {"SHORT", 2, 1},
        {k24, 3, 0},     {k24, 4, 1},    {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 1, 0},
        {nullptr, 2, 0}, {"ROW", -1, 0}, {"ROW", 6, 1},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.text ? c.text : "(null)") + " row " + std::to_string(c.row);
        // The reference is built from an empty text in place of null, so a null text has to behave
        // just like an empty one. Data lines are large and labels small, as SendBlockLine makes
        // them.
        const McduTextItem reference = Item(c.text ? c.text : "", kMcduCyan, c.isLabel == 0, c.row, 0, c.isLabel != 0);
        const McduTextItem item = McduScreenText::Item(c.text, kMcduCyan, c.isLabel == 0, c.row, 0, c.isLabel != 0);
        // The whole text buffer is compared, including the bytes after the end of the string.
        EXPECT_EQ(std::memcmp(item.Text, reference.Text, sizeof item.Text), 0) << name;
        EXPECT_EQ(item.Colour, reference.Colour);
        EXPECT_EQ(item.Large, reference.Large);
        EXPECT_EQ(item.Row, reference.Row);
        EXPECT_EQ(item.Column, reference.Column);
        EXPECT_EQ(item.IsLabel, reference.IsLabel);
        EXPECT_EQ(item.Dashes, reference.Dashes);

        FillScreen();
        // Emptied before each sending, so that an accepted call cannot be matched against a report
        // left by an earlier one.
        page.SetErrorText("");
        const bool sent = page.SendText(reference);
        const std::string sentReport = LastReport();
        const McduScreenRecord expected = Screen();
        // The same fill as before the first sending; the two records can then differ only by what
        // the calls wrote.
        FillScreen();
        page.SetErrorText("");
        EXPECT_EQ(page.SendBlockLine(c.row, c.isLabel, c.text, kMcduCyan), sent) << name;
        EXPECT_EQ(LastReport(), sentReport) << name;
        EXPECT_EQ(std::memcmp(&Screen(), &expected, sizeof expected), 0) << name;
    }
}

// A block writes what its twelve lines sent one by one write, when it is sent
// again over other cells, after its text was changed in place and with other
// colours: its cells are kept from one sending to the next.
TEST_F(PageFixture, ABlockSentAgainWritesWhatItsLinesWrite)
{
    // Each line has room for 24 characters and the closing zero. Full, short and empty texts take
    // turns, so that some lines cover all their cells and others must leave some or all of them
    // alone.
    char block[12][25] = {};
    for (int i = 0; i < 12; ++i)
        CopyText(block[i], i % 3 == 0 ? k24 : (i % 3 == 1 ? "SHORT" : ""), sizeof block[i]);
    struct Case {
        const char* name;
        const char* line5; // the text of data line 2 (block line 5) this time
        uint8_t labelColour;
        uint8_t dataColour;
    };
    // Each row repeats the one before or changes one thing, so a kept cell that is out of date can
    // be traced to the text, the label colour or the data colour. The last row shortens the text:
    // the cells after E must come from the fill, not from the longer text sent earlier.
    const Case cases[] = {
        {"first", "SHORT", kMcduWhite, kMcduGreen},
        {"again", "SHORT", kMcduWhite, kMcduGreen},
        {"edited", "EDITED TEXT", kMcduWhite, kMcduGreen},
        {"again edited", "EDITED TEXT", kMcduWhite, kMcduGreen},
        {"label colour", "EDITED TEXT", kMcduCyan, kMcduGreen},
        {"data colour", "EDITED TEXT", kMcduCyan, kMcduAmber},
        {"shorter", "E", kMcduCyan, kMcduAmber},
    };
    size_t seed = 0;
    for (const Case& c : cases) {
        CopyText(block[5], c.line5, sizeof block[5]);
        // Another seed for each case puts different cells under the text, so cells remembered from
        // the previous sending do not match by chance.
        FillScreen(++seed);
        for (int i = 0; i < 12; ++i)
            ASSERT_TRUE(
                page.SendBlockLine(i / 2, i % 2 == 0 ? 1 : 0, block[i], i % 2 == 0 ? c.labelColour : c.dataColour));
        const McduScreenRecord expected = Screen();
        // The seed is not raised here, since the block must start from the same screen as the
        // twelve single lines.
        FillScreen(seed);
        ASSERT_TRUE(page.SendTextBlock(block, c.labelColour, c.dataColour)) << c.name;
        EXPECT_EQ(std::memcmp(&Screen(), &expected, sizeof expected), 0) << c.name;
    }
}

} // namespace
