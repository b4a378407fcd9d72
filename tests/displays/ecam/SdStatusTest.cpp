// The STATUS page: block copies, the left column's sections and limits, the
// INOP column with its heading and more-arrow.
#include <map>
#include <string>
#include <vector>

#include "common/EcamDataFixture.h"
#include "displays/ecam/SdStatusFixture.h"
#include "displays/ecam/status/DisplayStatus.h"
#include "foundation/InopSystem.h"

namespace {

// Builds one page of the INOP list with at most 16 entries. The texts are numbered through the
// whole list: page 0 starts with "SYS 1", and page 1 with 1 * 16 + 0 + 1, "SYS 17". Keys run
// upwards from firstKey, but firstKey 0 gives every entry key 0, which the page must treat as no
// entry.
StatusInopBlock InopBlock(int listCount, int shown, int last, int entries, int firstKey = 1)
{
    StatusInopBlock b{};
    b.listCount = static_cast<uint16_t>(listCount);
    b.pageShown = static_cast<uint16_t>(shown);
    b.lastPage = static_cast<uint16_t>(last);
    for (int i = 0; i < entries && i < 16; ++i) {
        b.entries[i].key = firstKey == 0 ? 0 : firstKey + i;
        std::snprintf(b.entries[i].text, sizeof b.entries[i].text, "SYS %d", shown * 16 + i + 1);
    }
    return b;
}

void SetCaution(StatusTextBlock& b, int i, const char* text)
{
    std::snprintf(b.cautions[i], sizeof b.cautions[i], "%s", text);
}

} // namespace

class SdStatusTest : public SdCanvasTest {
protected:
    // Makes a new page each time, because a page keeps copies of the blocks it has read. Recording
    // restarts last, so nothing drawn by Initialise reaches a check.
    void SetUp() override
    {
        SdCanvasTest::SetUp();
        m_page = std::make_unique<CDisplayStatus>();
        m_page->Initialise(Head());
        m_dc.StartRecording();
    }

    void Draw()
    {
        m_dc.StartRecording();
        m_page->Update();
    }

    // The left column as drawn: per line, its text parts left to right
    // joined by "..." (the dotted leader's dots left out); empty lines absent.
    std::map<int, std::string> LeftColumn() const
    {
        std::map<int, std::vector<std::pair<int, std::string>>> parts;
        for (const auto& r : Texts()) {
            // Texts from x 570 rightwards belong to the INOP side of the separator. The single
            // dots of the leader are dropped here, and the join below puts "..." in their place.
            if (r.points.empty() || r.points[0].x >= 570 || r.text == ".")
                continue;
            // A text belongs to the line whose first column has the same y. Texts at any other
            // height, such as a title, match no line and are left out.
            for (int i = 0; i < CDisplayStatus::kLineItems; ++i)
                if (r.points[0].y == m_page->LineItem(i).GetColumn(0).y)
                    parts[i].emplace_back(r.points[0].x, r.text);
        }
        std::map<int, std::string> out;
        for (auto& [line, list] : parts) {
            // Pairs sort by x first, which gives the order from left to right whatever the drawing
            // order. Blanks inside a part survive the join: "SPD BRAKE" and " DO NOT USE" become
            // "SPD BRAKE... DO NOT USE".
            std::sort(list.begin(), list.end());
            std::string joined;
            for (const auto& p : list)
                joined += (joined.empty() ? "" : "...") + p.second;
            out[line] = joined;
        }
        return out;
    }

    // The INOP column: the text drawn at each entry position.
    std::map<int, std::string> InopColumn() const
    {
        std::map<int, std::string> out;
        // Only a text that starts exactly at an entry point counts, so the column's title is not
        // picked up. If two texts share a point, the later one wins.
        for (const auto& r : Texts())
            for (int i = 0; i < CDisplayStatus::kInopPositions; ++i)
                if (!r.points.empty() && r.points[0].x == m_page->GetInopPoint(i).x &&
                    r.points[0].y == m_page->GetInopPoint(i).y)
                    out[i] = r.text;
        return out;
    }

    // Takes any record other than text with a green pen for the arrow, so a further green line on
    // the page would make this true as well.
    bool ArrowDrawn() const
    {
        for (const auto& r : m_dc.Records())
            if (r.kind != plat::DrawKind::Text && r.penColour == CanvasColour::Green)
                return true;
        return false;
    }

    std::unique_ptr<CDisplayStatus> m_page;
};

TEST_F(SdStatusTest, LeftColumnFollowsTheCodesFlagsAndLimits)
{
    struct Case {
        const char* name;
        void (*fill)(StatusTextBlock&);
        std::map<int, std::string> lines;
        // Counts the blank line after each of the three sections (limitations, procedure,
        // information) too. An empty column therefore has 3 lines, one limitation makes 4, and two
        // limitations with the caution heading and one caution make 2 + 3 + 2 = 7.
        int lineCount;
    };
    const Case cases[] = {
        {"both copies zero", [](StatusTextBlock&) {}, {}, 3},
        {"two limitation lines and a caution",
         [](StatusTextBlock& b) {
             b.limitationCode = 4;
             SetCaution(b, 0, "ENG 1 OIL LO PR");
         },
         {{0, "SPD BRAKE... DO NOT USE"},
          {1, "MAX SPD  ... 330/.82"},
          {5, "CANCELLED CAUTION"},
          {6, "ENG 1 OIL LO PR"}},
         7},
        {"first caution empty hides the others",
         [](StatusTextBlock& b) { SetCaution(b, 1, "ENG 1 OIL LO PR"); },
         {},
         3},
        {"empty cautions among the others take no line",
         [](StatusTextBlock& b) {
             SetCaution(b, 0, "A");
             SetCaution(b, 2, "C");
         },
         {{3, "CANCELLED CAUTION"}, {4, "A"}, {5, "C"}},
         6},
        {"full column drops the end of the information and the cautions",
         [](StatusTextBlock& b) {
             b.limitationCode = 32;
             b.procedureCode = 15;
             b.informationCode = 15;
             SetCaution(b, 0, "HYD G RSVR LO LVL");
         },
         {{0, "MIN RAT SPD  ...140 KTS"},
          {1, "MAX SPD  ... 320 KTS"},
          {2, "MAX BRK PRS ...1000 PSI"},
          {3, "FUEL GRVTY FEED"},
          {4, "AVOID NEGATIVE G FACTOR"},
          {6, "APP_PROC... ELEC EMER CNFG"},
          {7, "FOR SLAT EXTENSION:"},
          {8, "LAND RECOVERY ... ON"},
          {9, "FOR GO AROUND :"},
          {10, "S/F JAM PROC ...APPLY"},
          {11, "FOR LDG ... USE FLAP 3"},
          {12, "L/G GRAVITY EXT ... DN"},
          {13, "MAX SPEED ... 200KTS"},
          {14, "LDG DIST PROC ... APPLY"},
          {15, "WHEN L/G DN"},
          {16, "MAN PITCH TRIM ... USE"},
          {18, "ALTN LAW : PROT LOST"},
          {19, "WHEN L/G DN:DIRECT LAW "},
          {20, "FUEL CONSUMPT INCRSD"}},
         22},
        {"masked procedure with its progress record",
         [](StatusTextBlock& b) {
             // The mask applies only when the progress record names the same procedure as the
             // block and maskValid is set. Lines that are masked out leave no gap.
             b.procedureCode = 21;
             b.progress.procedureCode = 21;
             b.progress.maskValid = 1;
             // The line numbers count from 1, the flags from 0.
             for (int k : {1, 3, 5, 7, 9, 11})
                 b.progress.shown[k - 1] = 1;
         },
         {{1, "APP_PROC... "},
          {2, "CTR TK PUMPS...OFF"},
          {3, "GPWS FLAP MODE...OFF"},
          {4, "APPR SPD ... VREF+25"},
          {5, "LDG DIST PROC ... APPLY"}},
         8},
        {"progress record of another procedure shows every line",
         [](StatusTextBlock& b) {
             // The record belongs to procedure 20, so its single flag must not hide the lines of
             // procedure 21.
             b.procedureCode = 21;
             b.progress.procedureCode = 20;
             b.progress.maskValid = 1;
             b.progress.shown[0] = 1;
         },
         {{1, "APP_PROC... "},
          {2, "FOR LANDING...FLAP 3"},
          {3, "CTR TK PUMPS...OFF"},
          {4, "GPWS LDG FLAP 3...ON"},
          {5, "GPWS FLAP MODE...OFF"},
          {6, "APPR SPD ... VREF+25"},
          {7, "APPR SPD ... VREF+10"},
          {8, "LDG DIST PROC ... APPLY"}},
         11},
        {"masked information shows its flagged lines",
         [](StatusTextBlock& b) {
             b.informationCode = 3;
             b.informationShown[1] = 1;
             b.informationShown[3] = 1;
         },
         {{2, "PACK 2 AT FIXED TEMP"}, {3, "PACKS  AT FIXED TEMP"}},
         5},
        {"unmasked information ignores its flags",
         [](StatusTextBlock& b) { b.informationCode = 2; },
         {{2, "TEST STATUS INFO L1"}, {3, "TEST STATUS INFO L2"}},
         5},
        {"speed limitation printed",
         [](StatusTextBlock& b) { b.limitationCode = 27; },
         {{0, "MAX SPD  ... 185 KTS"}},
         4},
        {"approach capability and law lines",
         [](StatusTextBlock& b) {
             b.approachCapability = 3;
             b.alternateLaw = 1;
             b.protectionsLost = 1;
         },
         {{2, "CAT 3 SINGLE ONLY"}, {3, "ALTN LAW : PROT LOST"}, {4, "WHEN L/G DN:DIRECT LAW"}},
         6},
        {"reduced protection",
         [](StatusTextBlock& b) { b.alternateLaw = 1; },
         {{2, "ALTN LAW : REDUCED PROT"}, {3, "WHEN L/G DN:DIRECT LAW"}},
         5},
        {"blank record takes no line",
         [](StatusTextBlock& b) { b.procedureCode = 17; },
         {{1, "A/C FL      CAN ALT TGT"},
          {2, " 410          8000 "},
          {3, " 350          6500 "},
          {4, " 300          5000 "},
          {5, " 250          2500 "},
          {6, "<200             0 "},
          {7, "DURING FINAL APP "},
          {8, "MAN V/S CTL ... UP "}},
         11},
        {"code without a row adds nothing", [](StatusTextBlock& b) { b.limitationCode = 31; }, {}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case a new page over a zeroed block, so that no copy from the case before can
        // show through.
        SetUp();
        // Starts from all zeros: a case sets only the fields it is about, and the codes left at
        // zero add no lines.
        StatusTextBlock b{};
        c.fill(b);
        WriteBlock(kStatusBlockText, b);
        Draw();
        EXPECT_EQ(LeftColumn(), c.lines);
        EXPECT_EQ(m_page->GetLineCount(), c.lineCount);
    }
}

TEST_F(SdStatusTest, EmptyPageShowsTitleSeparatorAndInopHeadingOnly)
{
    // No block has been written, so the page draws from empty copies.
    Draw();
    std::vector<std::string> texts;
    for (const auto& r : Texts())
        texts.push_back(r.text);
    // Compares the whole list, so an extra text or another drawing order fails as well.
    EXPECT_EQ(texts, (std::vector<std::string>{"STATUS", "INOP SYS"}));
    EXPECT_FALSE(ArrowDrawn());
    // The separator runs at x 570 from y 100 to 700.
    bool separator = false;
    // The end points are compared in order, so a line drawn from bottom to top would not count.
    for (const auto& r : m_dc.Records())
        if (r.kind == plat::DrawKind::Line && r.points.size() == 2 && r.points[0].x == 570 && r.points[1].x == 570 &&
            r.points[0].y == 100 && r.points[1].y == 700 && r.penColour == CanvasColour::White)
            separator = true;
    EXPECT_TRUE(separator);
}

TEST_F(SdStatusTest, SpeedLimitationsPrintTheirKnotsInGreen)
{
    const std::pair<int, const char*> cases[] = {{22, "MAX SPD  ... 230 KTS"}, {23, "MAX SPD  ... 215 KTS"},
                                                 {24, "MAX SPD  ... 200 KTS"}, {27, "MAX SPD  ... 185 KTS"},
                                                 {29, "MAX SPD  ... 177 KTS"}, {25, "MAX SPD  ... 196 KTS"}};
    for (const auto& [code, text] : cases) {
        SCOPED_TRACE(code);
        // Selects straight into the line buffer without drawing. Clearing first makes record 1,
        // the first one of the buffer, the line of this code.
        m_page->ClearBuffer();
        m_page->SelectLimitations(code);
        EXPECT_STREQ(m_page->BufferRecord(1).text, text);
        EXPECT_EQ(m_page->BufferRecord(1).colourCode, 4);
        EXPECT_EQ(m_page->BufferRecord(1).attributes, 0);
    }
}

TEST_F(SdStatusTest, TablesKeepTheirBlanksAndTabs)
{
    m_page->ClearBuffer();
    m_page->SelectProcedure(10);
    // The buffer keeps the leading "~9" and the trailing blank just as the table holds them.
    // EXPECT_STREQ compares every character, so tidying the blanks or tabs in the tables would
    // fail here.
    EXPECT_STREQ(m_page->BufferRecord(1).text, "~9HYD Y LO PR ");
    EXPECT_TRUE(m_page->ProcedureLabelWanted());
    EXPECT_FALSE(m_page->ProceduresMasked());
    m_page->ClearBuffer();
    m_page->SelectProcedure(30);
    EXPECT_STREQ(m_page->BufferRecord(2).text, "GREEN ENG\t1 PUMP ...ON");
    // Procedure 30 asks for masking and procedure 10 does not, so each table row carries its own
    // setting.
    EXPECT_TRUE(m_page->ProceduresMasked());
    m_page->ClearBuffer();
    m_page->SelectProcedure(4);
    EXPECT_STREQ(m_page->BufferRecord(1).text, "APP SPD VREF+10\t     ");
    m_page->ClearBuffer();
    m_page->SelectInformation(15);
    // This line ends in a blank, while the same words drawn for alternateLaw have none; the two
    // come from different places and must not be merged without care.
    EXPECT_STREQ(m_page->BufferRecord(2).text, "WHEN L/G DN:DIRECT LAW ");
    EXPECT_EQ(m_page->BufferRecord(3).colourCode, 3);
}

TEST_F(SdStatusTest, InopColumnHeadingEntriesAndArrow)
{
    struct Case {
        const char* name;
        StatusInopBlock block;
        bool heading;
        std::map<int, std::string> column;
        bool arrow;
    };
    std::map<int, std::string> sixteen;
    for (int i = 0; i < 16; ++i)
        sixteen[i] = "SYS " + std::to_string(i + 1);
    // With a heading on position 0 every entry moves down by one, so "SYS 1" is expected at 1 and
    // "SYS 16" at 16.
    std::map<int, std::string> shifted;
    for (int i = 0; i < 16; ++i)
        shifted[i + 1] = "SYS " + std::to_string(i + 1);

    // The arrow is expected when a later page exists: shown 0 of last 1 has it, shown 1 of last 1
    // does not. Entries with key 0 give neither texts nor an arrow, even with a later page. In the
    // last case the block holds four entries, but a list count of 2 lets only two through.
    const Case cases[] = {
        {"17 entries, page 0 of last 1", InopBlock(17, 0, 1, 16), false, sixteen, true},
        {"17 entries, last page", InopBlock(17, 1, 1, 1), false, {{0, "SYS 17"}}, false},
        {"entries without keys", InopBlock(17, 0, 1, 16, 0), false, {}, false},
        {"heading on a later page", InopBlock(17, 1, 1, 1), true, {{1, "SYS 17"}}, false},
        {"heading and 16 entries", InopBlock(17, 0, 1, 16), true,
         [&] {
             auto m = shifted;
             m[0] = "CAT 3 DUAL";
             return m;
         }(),
         true},
        {"entries beyond the list count", InopBlock(2, 0, 0, 4), false, {{0, "SYS 1"}, {1, "SYS 2"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        StatusInopBlock b = c.block;
        if (c.heading) {
            // A key other than zero marks the heading as present. Cases without a heading leave it
            // at 0, and the shift stays 0.
            b.heading.key = 7;
            b.heading.colourCode = 2;
            std::snprintf(b.heading.text, sizeof b.heading.text, "CAT 3 DUAL");
        }
        WriteBlock(kStatusBlockInop, b);
        Draw();
        EXPECT_EQ(InopColumn(), c.column);
        EXPECT_EQ(ArrowDrawn(), c.arrow);
        EXPECT_EQ(m_page->GetHeadingShift(), c.heading ? 1 : 0);
    }
}

// Position 16 is needed only when a heading pushes 16 entries down by one. The line height is
// taken from the first two positions and must hold for the last step as well.
TEST_F(SdStatusTest, SeventeenthPositionLiesOneLineBelowTheSixteenthClearOfTheTitle)
{
    const int h = m_page->GetInopPoint(1).y - m_page->GetInopPoint(0).y;
    ASSERT_GT(h, 0);
    EXPECT_EQ(m_page->GetInopPoint(16).y, m_page->GetInopPoint(15).y + h);
    EXPECT_EQ(m_page->GetInopPoint(16).x, m_page->GetInopPoint(15).x);
    EXPECT_GT(m_page->GetInopPoint(0).y, m_page->GetInopTitlePoint().y);
}

TEST_F(SdStatusTest, SharedBlockTextsAreDrawnOnlyToTheirFieldWidth)
{
    StatusInopBlock inop = InopBlock(1, 0, 0, 1);
    // Fills the whole field, so a page that read up to a terminator would run on into the bytes
    // behind it. The text must stop after 16 characters.
    std::memset(inop.entries[0].text, 'X', sizeof inop.entries[0].text); // no terminator
    inop.heading.key = 1;
    std::memset(inop.heading.text, 'H', sizeof inop.heading.text);
    WriteBlock(kStatusBlockInop, inop);
    Draw();
    EXPECT_TRUE(Drew(std::string(16, 'X')));
    EXPECT_TRUE(Drew(std::string(16, 'H')));

    StatusTextBlock text{};
    for (auto& c : text.cautions)
        std::memset(c, 'C', sizeof c); // 120 bytes without a terminator
    text.limitationCode = 0;
    WriteBlock(kStatusBlockText, text);
    // The page still holds its INOP copy, so this update draws both columns, and the width limit
    // below covers the entries and the heading too.
    Draw();
    EXPECT_TRUE(Drew(std::string(23, 'C')));
    for (const auto& r : Texts())
        EXPECT_LE(r.text.size(), 23u) << r.text;
}

// Both kinds of block use the same area in turn, so the page must draw from its own copies. The
// text block overwrites the INOP block here, and then type 7, which is neither kind, must leave
// both copies as they are.
TEST_F(SdStatusTest, EachBlockKindKeepsItsCopy)
{
    StatusTextBlock text{};
    text.limitationCode = 7;
    WriteBlock(kStatusBlockInop, InopBlock(1, 0, 0, 1));
    Draw();
    WriteBlock(kStatusBlockText, text);
    Draw();
    int32_t other = 7;
    // Only the type number changes; the bytes of the text block stay in the area behind it.
    std::memcpy(SdPageData(*m_sim), &other, sizeof other);
    Draw();
    EXPECT_TRUE(Drew("SYS 1"));
    EXPECT_EQ(LeftColumn(), (std::map<int, std::string>{{0, "ENG 1 APPR IDLE ONLY"}}));
}

// The page fed by the display system's own STATUS step: the writer alternates
// between its two blocks every five calls, and both columns fill within ten.
class SdStatusFedTest : public EcamDataFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first because the record below takes its m_sim. The canvas is
        // built again here, since this class does not derive from SdCanvasTest.
        EcamDataFixture::SetUp();
        m_picture = plat::Picture(800, 800, CanvasColour::Black);
        m_dc.CreatePictureDC(m_picture);
        m_canvas.AttachDeviceContext(&m_dc);
        m_canvas.SetScaleAndFonts(1.0);
        DisplayHeadInitRecord r;
        r.scale = 1.0;
        r.right = 800;
        r.bottom = 800;
        r.canvas = &m_canvas;
        r.data = m_sim.get();
        m_page.Initialise(r);
    }

    plat::Picture m_picture;
    CDC m_dc;
    BaseDisplay m_canvas;
    // Declared after the canvas and its device context, so it is destroyed before them.
    CDisplayStatus m_page;
};

TEST_F(SdStatusFedTest, RealStatusStepFillsBothColumnsWithinTenSteps)
{
    constexpr int kStsKey = 15;
    // Twenty entries are more than one page holds, so the count checked at the end is 16.
    for (int key = 1; key <= 20; ++key)
        m_inop->AddInopEntry("ENTRY", key);
    m_inop->RaiseWarningLevels(4, 17, 2); // limitation, procedure, information
    // Fifteen characters and the terminator make the 16 bytes.
    std::memcpy(In().statusText, "ENG 1 OIL LO PR", 16);
    m_sim->Set(EcamFlightPhase, int32_t{6});
    m_sim->Record(EcamPanelA320).pageRequest = kStsKey;
    // The page must update after every step to catch each block while it lies in the shared area.
    // A single update at the end would see only the block written last.
    for (int step = 0; step < 10; ++step) {
        StepSd();
        m_page.Update();
    }
    ASSERT_EQ(PageCode(), kSdPageStatus);
    // Records one further update alone, so the entries are counted once and not once for each
    // step.
    m_dc.StartRecording();
    m_page.Update();
    int inop = 0;
    bool limitation = false;
    bool caution = false;
    for (const auto& r : m_dc.Records()) {
        if (r.kind != plat::DrawKind::Text)
            continue;
        // Adds 1 for each matching text, since the comparison counts as 0 or 1.
        inop += r.text == "ENTRY";
        limitation |= r.text == "SPD BRAKE";
        caution |= r.text == "ENG 1 OIL LO PR";
    }
    EXPECT_EQ(inop, 16);
    EXPECT_TRUE(limitation);
    EXPECT_TRUE(caution);
}
