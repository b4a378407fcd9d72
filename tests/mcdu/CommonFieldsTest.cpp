// The ready-made prompts and fields of the base page, cell by cell.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "flightplan/RouteManager.h"
#include "flightplan/WayPointManager.h"
#include "fmgc_messages/Messages.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/SimBlock.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "mcdu/McduBasePage.h"
#include "navdb/AirportManager.h"
#include "navdb/RunwayManager.h"
#include "performance/PerformanceManager.h"
#include "simdata/McduFields.h"

namespace {

// Pins down the exact characters, columns and attributes that the base page's prompts and fields
// write. A test sets values in the shared data, calls a Show or entry method, and reads the cells
// back from the screen record in the simulated block. The page holds no picture of its own here,
// so text from successive calls adds up on a row until the record is cleared. A derived fixture
// further down binds real managers, because the destination line needs a route with an end
// waypoint.
struct FieldsFixture : ::testing::Test {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<FmcSharedData> shared = std::make_unique<FmcSharedData>();
    CMcduBasePage page;

    // The message table and the page's shared values are static, so they are reset before
    // Initialise rather than carried over from the preceding test. One test leaves the weight unit
    // factor at pounds.
    void SetUp() override
    {
        sim->Clear();
        CMessages::ResetMessageTable();
        CMcduBasePage::ResetSharedValues();
        ResetFmcSharedData(*shared);
        // A fatal failure here makes GoogleTest skip the test body, so no field is drawn on an
        // unbound page.
        ASSERT_TRUE(page.Initialise(sim.get(), 0, shared.get()));
    }
    const McduScreenRecord& Screen() { return sim->Record(McduScreenRecords[0]); }
    std::string Data(int row)
    {
        std::string s;
        // A cell never written holds 0 and reads as '.', which keeps it distinct from a written
        // blank. That is how the tests see where a field ends.
        for (const McduCell& cell : Screen().DataLines[row].Cells)
            s += cell.Char ? cell.Char : '.';
        return s;
    }
    static McduTextItem Item(int row, int column, bool dashes = false)
    {
        McduTextItem item{};
        item.Colour = kMcduCyan;
        item.Large = 1;
        item.Row = row;
        item.Column = column;
        // Chooses the placeholder for a missing value: dashes when set, '@' boxes otherwise.
        item.Dashes = dashes ? 1 : 0;
        return item;
    }
};

TEST_F(FieldsFixture, PromptsStandWhereThePagesExpectThem)
{
    page.ShowReturnPrompt();
    EXPECT_EQ(Data(5), "<RETURN.................");
    EXPECT_EQ(Screen().DataLines[5].Cells[0].Attribute, kMcduWhite | kMcduLargeBit);
    page.ShowInsertPrompt();
    // INSERT* takes cells 17 to 23 and must leave the RETURN prompt in cells 0 to 6 standing.
    EXPECT_EQ(Data(5), "<RETURN..........INSERT*");
    EXPECT_EQ(Screen().DataLines[5].Cells[17].Attribute, kMcduAmber | kMcduLargeBit);
    page.ShowErasePrompt();
    // The row already holds the RETURN prompt, so just the six cells of this prompt are compared.
    EXPECT_EQ(Data(5).substr(0, 6), "{ERASE");
    page.ShowFixInfoPrompt();
    EXPECT_EQ(Data(0), "...............FIX INFO>");
}

TEST_F(FieldsFixture, WeightFieldsShowPlaceholdersByPlan)
{
    page.ShowWeightField(0, 0);
    EXPECT_EQ(Data(0).substr(0, 5), "@@@.@");
    EXPECT_EQ(Screen().DataLines[0].Cells[0].Attribute, kMcduAmber | kMcduLargeBit);

    CMcduBasePage sec;
    FmcSharedData* other = shared.get();
    McduPageInitRecord record{1, true, other, nullptr, nullptr, nullptr, nullptr, nullptr};
    // The three-argument form used in SetUp accepts a page without managers; the record form fails
    // and names a missing one in its error text.
    EXPECT_FALSE(sec.Initialise(sim.get(), record)); // the full form wants every manager
    EXPECT_NE(std::string(sec.GetErrorText()).find("Nav Aid Manager ptr is NULL"), std::string::npos);

    shared->ZfwEntered = true;
    // The entry is in tonnes and stays so. The unit factor is applied on drawing: 62.5 x 2.2046 =
    // 137.79, shown as 137.8, one cell longer than the metric text.
    shared->ZfwEntry = 62.5;
    page.ShowWeightField(0, 0);
    EXPECT_EQ(Data(0).substr(0, 5), " 62.5");
    CMcduBasePage::SetWeightUnitFactor(kPoundsPerKilogram);
    page.ShowWeightField(0, 0);
    EXPECT_EQ(Data(0).substr(0, 6), " 137.8");
}

TEST_F(FieldsFixture, CharacteristicSpeedsTruncatedOrBlank)
{
    // Speeds are stored in metres per second: 0.4 is 0.78 kt, which truncates to 0.
    shared->TakeOffSpeeds[0] = 0.4;    // 0 kt after truncation: blanks
    shared->ApproachSpeeds[1] = 72.0;  // 139.96 kt
    shared->GoAroundSpeeds[2] = 100.0; // 194.38 kt
    page.ShowFSpeed(0);
    EXPECT_EQ(Data(0).substr(9, 3), "   ");
    page.ShowSSpeed(1);
    EXPECT_EQ(Data(1).substr(9, 3), "139");
    page.ShowGreenDotSpeed(2);
    EXPECT_EQ(Data(2).substr(9, 3), "194");
    EXPECT_EQ(Screen().DataLines[2].Cells[9].Attribute, kMcduGreen | kMcduLargeBit);
    page.ShowFlightLevel(3, 4, 10668.0); // 34999.99 ft: truncated
    EXPECT_EQ(Data(3).substr(4, 5), "FL349");
    // 10670 m is 35006 ft, far enough above the level that the conversion factor's rounding no
    // longer matters.
    page.ShowFlightLevel(3, 4, 10670.0);
    EXPECT_EQ(Data(3).substr(4, 5), "FL350");
}

TEST_F(FieldsFixture, EntriesWithTheirPlaceholders)
{
    McduTextEntry text{};
    text.Entered = true; // valid but empty: the default, and no longer valid
    McduTextItem item = Item(1, 0);
    // The entry is changed as well as drawn: an empty text clears Entered and sets Flag.
    page.GetEntryText(text, item, "NONE");
    EXPECT_EQ(Data(1).substr(0, 4), "NONE");
    EXPECT_FALSE(text.Entered);
    EXPECT_TRUE(text.Flag);

    McduTextEntry missing{};
    item = Item(2, 0, true);
    // The width counts placeholder characters, so five dashes are drawn and the sixth cell stays
    // untouched.
    page.GetEntryTextOrPlaceholder(missing, item, 5);
    EXPECT_EQ(Data(2).substr(0, 6), "-----.");
    item = Item(2, 6);
    page.GetEntryTextOrPlaceholder(missing, item, 3);
    EXPECT_EQ(Data(2).substr(6, 4), "@@@.");

    struct NumberCase {
        int width;
        bool valid;
        const char* shown;
    };
    // Width 9 is held to seven cells, width 1 does not cut the number, and an invalid entry fills
    // its width with boxes.
    const NumberCase cases[] = {{3, true, " 42"}, {9, true, "     42"}, {1, true, "42"}, {4, false, "@@@@"}};
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.width);
        // Clears the screen between cases, so a longer text from the case before cannot remain
        // beside a shorter one.
        SetUp();
        McduIntegerEntry number{c.valid, false, 42};
        item = Item(4, 0);
        page.FormatEntryNumber(number, item, c.width);
        EXPECT_EQ(Data(4).substr(0, std::strlen(c.shown)), c.shown);
    }
}

TEST_F(FieldsFixture, NewDestinationAndNextWaypointFields)
{
    // Two letters are too short for an airport, so empty brackets appear. Both calls land on row 3
    // whatever the first argument.
    page.ShowNewDestField(0, "EG");
    EXPECT_EQ(Data(3).substr(18, 6), "[    ]");
    page.ShowNewDestField(1, "LFPG");
    EXPECT_EQ(Data(3).substr(18, 4), "LFPG");
    page.ShowNextWptField(2, "KONAN");
    EXPECT_EQ(Data(2).substr(18, 6), "KONAN.");
    // The brackets start at column 17, one cell before the ident, so that five blanks fit between
    // them.
    page.ShowNextWptField(1, "AB");
    EXPECT_EQ(Data(1).substr(17, 7), "[     ]");
}

} // namespace

namespace {

// The destination line reads the plan's end waypoint from a bound route manager.
struct DestinationFixture : FieldsFixture {
    WayPointManager wayPoints;
    AirportManager airports;
    CRunwayManager runways;
    CRouteManager route;
    CPerformanceManager performance;
    RoutePerfInterface perf{};
    // Declared last and so destroyed first, before the managers whose pointers it receives.
    CMcduBasePage full;

    void SetUp() override
    {
        // Must come first: it resets the shared data that the route manager is then bound to.
        FieldsFixture::SetUp();
        ASSERT_TRUE(route.InitialiseRouteManagement({shared.get(), &perf}));
        McduPageInitRecord record{0, false, shared.get(), &wayPoints, &airports, &runways, &route, &performance};
        ASSERT_TRUE(full.Initialise(sim.get(), record));
        waypoint end{};
        std::strcpy(end.Name, "LFPG");
        route.SetEndWayPointData(end);
    }
};

TEST_F(DestinationFixture, DistanceAndFuelFormatsFollowTheirSize)
{
    struct Case {
        double miles;
        double efob; // kg
        const char* line;
    };
    // The distance is right-aligned to end at cell 17, "NM" follows, and the fuel fills cells 20
    // to 23. One decimal is shown below ten tonnes: 9940 kg gives 9.9.
    const Case cases[] = {
        // 9.96 t would print as " 10.0", too long for its cells: shown as 10.
        {1234.0, 9960.0, "LFPG..........1234NM  10"},
        {99.0, 10000.0, "LFPG............99NM  10"},
        {500.0, 12345.0, "LFPG...........500NM  12"},
        {-1.0, 2500.0, "LFPG..........----NM 2.5"},
        {10.0, 9940.0, "LFPG............10NM 9.9"},
        // Figures a restored plan may carry: held to the cells, never an
        // overflowing conversion.
        {1e300, 1e300, "LFPG..........9999NM 999"},
        {5.0, -1e300, "LFPG............ 5NM-9.9"},
        {std::nan(""), std::nan(""), "LFPG..........----NM----"},
        {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), "LFPG..........9999NM----"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.miles);
        sim->Record(McduScreenRecords[0]) = McduScreenRecord{};
        // The block holds metres. The extra centimetre keeps the conversion back from falling just
        // below the whole mile.
        shared->DistanceToDestination = c.miles / kNauticalMilesPerMetre + (c.miles > 0 ? 0.01 : 0.0);
        shared->EfobAtDestination = c.efob;
        full.ShowDestinationLine();
        EXPECT_EQ(Data(5), c.line);
        EXPECT_EQ(Screen().DataLines[5].Cells[18].Attribute, kMcduGreen); // "NM" small
    }
    // Without an end waypoint only the header.
    CRouteManager empty;
    ASSERT_TRUE(empty.InitialiseRouteManagement({shared.get(), &perf}));
    sim->Record(McduScreenRecords[0]) = McduScreenRecord{};
    // A new page is needed because the other one is bound to the route that has an end waypoint.
    CMcduBasePage bare;
    McduPageInitRecord record{0, false, shared.get(), &wayPoints, &airports, &runways, &empty, &performance};
    ASSERT_TRUE(bare.Initialise(sim.get(), record));
    bare.ShowDestinationLine();
    EXPECT_EQ(Data(5), "........................");
    EXPECT_EQ(Screen().LabelLines[5].Cells[0].Char, 'D');
}

TEST_F(FieldsFixture, RunwayLinesNameTheApproachAndMarkTheSelection)
{
    RunwayRecord ils{};
    std::strcpy(ils.runway, "27L");
    std::strcpy(ils.ilsIdent, "ILL");
    ils.length = 3901.0;
    ils.ilsFrequency = 109.5;
    ils.course = 270.3;
    page.ShowRunwayLine(ils, "ILS27L", 1);
    // The approach name matches the selected "ILS27L", hence green. Course and ident with
    // frequency go on the label line of the next row, 270.3 cut to 270.
    EXPECT_EQ(Data(1).substr(0, 14), "{ILS27L. 3901m");
    EXPECT_EQ(Screen().DataLines[1].Cells[1].Attribute, kMcduGreen | kMcduLargeBit);
    std::string label;
    for (const McduCell& cell : Screen().LabelLines[2].Cells)
        label += cell.Char ? cell.Char : '.';
    EXPECT_EQ(label, "...270... ILL/109.50....");

    RunwayRecord rnav{};
    std::strcpy(rnav.runway, "09");
    std::strcpy(rnav.ilsIdent, "RNV");
    rnav.length = 2000.0;
    // The ident "RNV" replaces the ILS prefix, giving RNV09. That differs from the selected
    // approach, so the line is cyan.
    page.ShowRunwayLine(rnav, "ILS27L", 3);
    EXPECT_EQ(Data(3).substr(0, 7), "{RNV09 ");
    EXPECT_EQ(Screen().DataLines[3].Cells[1].Attribute, kMcduCyan | kMcduLargeBit);
}

} // namespace
