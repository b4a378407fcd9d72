// Binding, key handling and shared values of the base page, the page
// manager's side check, and the placeholder pages.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "common/McduCodePrinters.h"
#include "environment/MagneticVariation.h"
#include "flightplan/RouteManager.h"
#include "flightplan/WayPointManager.h"
#include "fmgc_messages/Messages.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/SimBlock.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "mcdu/McduBasePage.h"
#include "mcdu/McduManagement.h"
#include "mcdu/McduPage.h"
#include "mcdu/NoFunctionPage.h"
#include "mcdu/NotYetDonePage.h"
#include "navdb/AirportManager.h"
#include "navdb/RunwayManager.h"
#include "performance/PerformanceManager.h"
#include "simdata/McduFields.h"

namespace {

// Gives each test its own simulator block and shared data, both on the heap. The message table and
// the shared values of the pages are static, so they would carry over from one test to the next;
// SetUp resets them along with the two blocks.
struct BaseFixture : ::testing::Test {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<FmcSharedData> shared = std::make_unique<FmcSharedData>();

    void SetUp() override
    {
        sim->Clear();
        CMessages::ResetMessageTable();
        CMcduBasePage::ResetSharedValues();
        ResetFmcSharedData(*shared);
    }
    // Each side has a screen record of its own, so the index must be 0 or 1.
    McduScreenRecord& Screen(uint32_t side = 0) { return sim->Record(McduScreenRecords[side]); }
    // Joins the characters of the cells into one string, dropping the attributes; colours and
    // sizes are checked cell by cell instead.
    static std::string Line(const McduLine& line)
    {
        std::string s;
        for (const McduCell& cell : line.Cells)
            s += cell.Char;
        return s;
    }
};

// The go-around's cruise level reset sets the level's text with its altitude:
// NEW CRZ ALT names the text, which kept the level the pilot had entered.
TEST_F(BaseFixture, TheGoAroundCruiseLevelResetSetsTheLevelsTextToo)
{
    CRouteManager route;
    CPerformanceManager performance;
    CMcduManagement manager;
    // The manager gets the shared data through this call, made ahead of its initialisation,
    // whereas a page and CMessages take it as an argument of theirs.
    manager.SetFmcSharedData(shared.get());
    ASSERT_TRUE(manager.InitialiseMcduManager(sim.get(), &route, &performance, 0));
    // Altitude and text both start at FL270, so a reset that touched just one of them would show.
    shared->CruiseAltitude = 27000.0 * kMetresPerFoot;
    std::strcpy(shared->CruiseLevelText.Text, "FL270");
    manager.ResetCrzFlightLevel();
    // An empty plan is shorter than 200 NM: FL250.
    EXPECT_DOUBLE_EQ(shared->CruiseAltitude, 7620.00000003048);
    EXPECT_STREQ(shared->CruiseLevelText.Text, "FL250");
    EXPECT_TRUE(shared->CruiseLevelText.Entered);
}

// Records exist for sides 0 and 1 only: the page, its message manager and the
// page manager all refuse any other side with a report and bind nothing.
TEST_F(BaseFixture, OnlySidesZeroAndOneAreAccepted)
{
    struct Case {
        int side;
        bool accepted;
        const char* page;
        const char* messages;
        const char* manager;
    };
    // The strings are fragments to look for in the error texts. The page words its refusal
    // differently from the other two classes, which agree with each other. Side 2 is the first one
    // beyond the valid range.
    const Case cases[] = {
        {-1, false, "Side Negative", "Side Less than zero", "Side Less than zero"},
        {0, true, "", "", ""},
        {1, true, "", "", ""},
        {2, false, "Side Invalide", "Side > RIGHT", "Side > RIGHT"},
        {3, false, "Side Invalide", "Side > RIGHT", "Side > RIGHT"},
    };
    CRouteManager route;
    CPerformanceManager performance;
    // Page, messages and manager are built afresh for each side, so a binding made for side 0 or 1
    // cannot hide a refusal of side 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        CMcduBasePage page;
        EXPECT_EQ(page.Initialise(sim.get(), c.side, shared.get()), c.accepted);
        EXPECT_EQ(page.IsInitialised(), c.accepted);
        CMessages messages;
        EXPECT_EQ(messages.InitialiseMcduManager(sim.get(), shared.get(), c.side), c.accepted);
        CMcduManagement manager;
        manager.SetFmcSharedData(shared.get());
        EXPECT_EQ(manager.InitialiseMcduManager(sim.get(), &route, &performance, c.side), c.accepted);
        if (!c.accepted) {
            EXPECT_NE(std::string(page.GetErrorText()).find(c.page), std::string::npos) << page.GetErrorText();
            EXPECT_NE(std::string(messages.GetErrorText()).find(c.messages), std::string::npos);
            EXPECT_NE(std::string(manager.GetErrorText()).find(c.manager), std::string::npos);
            // Nothing bound: the page writes no text.
            McduTextItem item{};
            std::strcpy(item.Text, "X");
            EXPECT_FALSE(page.SendText(item));
        }
    }
}

TEST_F(BaseFixture, MissingBindingsAreReported)
{
    CMcduBasePage page;
    // One pointer is missing at a time, so each report can be tied to its own cause.
    EXPECT_FALSE(page.Initialise(nullptr, 0, shared.get()));
    EXPECT_NE(std::string(page.GetErrorText()).find("Shared Memory is NULL"), std::string::npos);
    EXPECT_FALSE(page.Initialise(sim.get(), 0, nullptr));
    EXPECT_NE(std::string(page.GetErrorText()).find("FMC Shared pointer NULL"), std::string::npos);
    CMcduManagement manager;
    CPerformanceManager performance;
    // The performance manager is supplied and the route manager is not, and the error has to name
    // the missing one.
    EXPECT_FALSE(manager.InitialiseMcduManager(sim.get(), nullptr, &performance, 0));
    EXPECT_NE(std::string(manager.GetErrorText()).find("Route Manager pointer is NULL"), std::string::npos);
}

// Opens the key handling to the tests. Press acts as one update of a page: it takes over the
// scratchpad and then handles the key with the page's own targets and destinations, returning the
// page to show next. The scratchpad has to come first, because the handling converts its text.
struct KeyPage : CMcduBasePage {
    McduPageId Press(McduKey key, const char* scratchpad, McduPageId current)
    {
        TakeScratchpad(scratchpad);
        return HandleKeyEntry(key, Destinations(), Targets(), current);
    }
    // The destination is an untyped pointer, so it must fit the entry type set for the same key,
    // such as a McduIntegerEntry for kEntryInteger.
    void Target(McduKey key, McduPageId page, void* destination = nullptr)
    {
        SetTarget(key, page);
        // Keys up to R6 are line keys and can have a destination; the slew keys after them get a
        // target alone.
        if (key <= McduKey::kR6)
            SetDestination(key, destination);
    }
};

// The page shown while the keys are pressed.
constexpr McduPageId kShown = McduPageId::kProgress;

TEST_F(BaseFixture, PromptKeysFollowTheirFlagAlwaysKeysDoNot)
{
    KeyPage page;
    ASSERT_TRUE(page.Initialise(sim.get(), 0, shared.get()));
    // L1 is a prompt and works only while its target flag is set. R1 leads to its target whatever
    // its flag says, which is why both flags are cleared before the presses.
    page.SetEntryType(McduKey::kL1, kEntryPagePrompt);
    page.SetEntryType(McduKey::kR1, kEntryAlwaysToTarget);
    page.Target(McduKey::kL1, McduPageId::kFlightPlan);
    page.Target(McduKey::kR1, McduPageId::kLatRev);
    page.SetTargetFlag(McduKey::kL1, false);
    page.SetTargetFlag(McduKey::kR1, false);
    EXPECT_EQ(page.Press(McduKey::kL1, "", kShown), kShown);
    // Passing no key releases the last one, so that the next key counts as a new press.
    EXPECT_EQ(page.Press(McduKey::kNone, "", kShown), kShown);
    EXPECT_EQ(page.Press(McduKey::kR1, "", kShown), McduPageId::kLatRev);
    EXPECT_EQ(page.Press(McduKey::kNone, "", kShown), kShown);
    // With the flag set, the same key that was ignored above now leads to the flight plan.
    page.SetTargetFlag(McduKey::kL1, true);
    EXPECT_EQ(page.Press(McduKey::kL1, "", kShown), McduPageId::kFlightPlan);
    // A slew key counts as a prompt.
    page.Target(McduKey::kArrowUp, McduPageId::kDataIndex2);
    EXPECT_EQ(page.Press(McduKey::kArrowUp, "", kShown), McduPageId::kDataIndex2);
}

TEST_F(BaseFixture, AHeldLineKeyConvertsTheScratchpadOnce)
{
    KeyPage page;
    ASSERT_TRUE(page.Initialise(sim.get(), 0, shared.get()));
    McduIntegerEntry entry{};
    page.SetEntryType(McduKey::kL2, kEntryInteger);
    // kNoTarget makes this a pure entry key: a press stores a value and asks for no other page.
    page.Target(McduKey::kL2, CMcduBasePage::kNoTarget, &entry);
    page.Press(McduKey::kL2, "120", kShown);
    EXPECT_TRUE(entry.Valid);
    EXPECT_EQ(entry.Value, 120);
    // Emptied so that a second conversion during the hold would be noticed: 130 must not be stored
    // until the key has been released and pressed again.
    entry = McduIntegerEntry{};
    page.Press(McduKey::kL2, "130", kShown); // still held
    EXPECT_FALSE(entry.Valid);
    page.Press(McduKey::kNone, "130", kShown); // released
    page.Press(McduKey::kL2, "130", kShown);
    EXPECT_EQ(entry.Value, 130);
    // Not digits only: nothing stored.
    page.Press(McduKey::kNone, "", kShown);
    // Emptied again, because the 130 stored before would otherwise still be marked valid when 12A
    // is refused.
    entry = McduIntegerEntry{};
    page.Press(McduKey::kL2, "12A", kShown);
    EXPECT_FALSE(entry.Valid);
}

TEST_F(BaseFixture, ATextKeyOnAnEmptyScratchpadHandsTheFieldsTextBack)
{
    KeyPage page;
    // Side 1 is used so that the request has to turn up in that side's slot of Type1Requests.
    ASSERT_TRUE(page.Initialise(sim.get(), 1, shared.get()));
    page.SetEntryType(McduKey::kL1, kEntryText);
    page.Target(McduKey::kL1, CMcduBasePage::kNoTarget, &shared->FltNbr);
    std::strcpy(shared->FltNbr.Text, "KES123");
    // With nothing typed, the field's text goes out as a request for this side, and the field
    // itself is not marked as entered.
    page.Press(McduKey::kL1, "", McduPageId::kInitA);
    EXPECT_FALSE(shared->FltNbr.Entered);
    EXPECT_TRUE(shared->Type1Requests[1].TextMessage);
    EXPECT_STREQ(shared->Type1Requests[1].Text, "KES123");
    page.Press(McduKey::kNone, "", McduPageId::kInitA);
    // With text typed, the same key works the other way: KES9 replaces KES123 and both marks are
    // set.
    page.Press(McduKey::kL1, "KES9", McduPageId::kInitA);
    EXPECT_TRUE(shared->FltNbr.Entered);
    EXPECT_TRUE(shared->FltNbr.Flag);
    EXPECT_STREQ(shared->FltNbr.Text, "KES9");
}

TEST_F(BaseFixture, TheTwentyFirstPilotWaypointOfAKindHasNoNumber)
{
    // Numbers run from 1 to 20. The next call returns 0, so callers must treat 0 as no number
    // available.
    for (int i = 1; i <= 20; ++i)
        EXPECT_EQ(CMcduBasePage::NextPilotWaypointNumber(1), i);
    EXPECT_EQ(CMcduBasePage::NextPilotWaypointNumber(1), 0);
    // Kind 4 starts at 1 although kind 1 is used up, so the kinds count separately.
    EXPECT_EQ(CMcduBasePage::NextPilotWaypointNumber(4), 1);
    EXPECT_EQ(CMcduBasePage::NextPilotWaypointNumber(2), 0); // no such kind
    // 25 and -4 lie outside the range of 0 to 20 that a counter can reach.
    const int restored[5] = {3, 25, -4, 7, 19};
    CMcduBasePage::SetPilotWaypointCounters(restored);
    EXPECT_EQ(CMcduBasePage::GetPilotWaypointCounter(0), 3);
    // The getter's index is not the position in the array: index 1 answers 19, the fifth value
    // restored.
    EXPECT_EQ(CMcduBasePage::GetPilotWaypointCounter(1), 19);
    EXPECT_EQ(CMcduBasePage::GetPilotWaypointCounter(3), 0);
}

TEST_F(BaseFixture, PlaceholderPagesGoBackOnR6Only)
{
    CNoFunctionPage noFunction;
    CNotYetDonePage notYetDone;
    ASSERT_TRUE(noFunction.Initialise(sim.get(), 0, shared.get()));
    ASSERT_TRUE(notYetDone.Initialise(sim.get(), 1, shared.get()));
    constexpr McduPageId kNoFunction = McduPageId::kNoFunction;
    constexpr McduPageId kInDevelopment = McduPageId::kInDevelopment24;
    // Walks the key codes by number, from the first line key to the last slew key, so it relies on
    // their order in the enumeration. R6 is left out because it is the one key that leaves the
    // page.
    for (int code = ToUnderlying(McduKey::kL1); code <= ToUnderlying(McduKey::kArrowRight); ++code) {
        const auto key = FromUnderlying<McduKey>(code);
        if (key == McduKey::kR6)
            continue;
        // The manager passes a key once, then none while it is held.
        EXPECT_EQ(noFunction.Update(key, "", kNoFunction), kNoFunction) << code;
        EXPECT_EQ(notYetDone.Update(key, "", kInDevelopment), kInDevelopment) << code;
        // Updates without a key must keep the page as well, and they end the press before the next
        // code is tried.
        for (int released = 0; released < 2; ++released) {
            EXPECT_EQ(noFunction.Update(McduKey::kNone, "", kNoFunction), kNoFunction);
            EXPECT_EQ(notYetDone.Update(McduKey::kNone, "", kInDevelopment), kInDevelopment);
        }
    }
    EXPECT_EQ(noFunction.Update(McduKey::kR6, "", kNoFunction), McduPageId::kBack);
    EXPECT_EQ(notYetDone.Update(McduKey::kR6, "", kInDevelopment), McduPageId::kBack);
    // Held: once per press.
    EXPECT_EQ(notYetDone.Update(McduKey::kR6, "", kInDevelopment), kInDevelopment);

    // Exact cells: title colour with the title bit, block lines in their colours.
    const McduScreenRecord& left = Screen(0);
    EXPECT_EQ(left.Title[7].Char, 'N');
    EXPECT_EQ(left.Title[7].Attribute, kMcduMagenta | kMcduTitleBit);
    EXPECT_EQ(Line(left.LabelLines[1]), " FUNCTION NOT AVAILABLE ");
    EXPECT_EQ(left.LabelLines[1].Cells[1].Attribute, kMcduMagenta);
    // The two pages were bound to different sides, so both screens can be read after the loop
    // without one overwriting the other.
    const McduScreenRecord& right = Screen(1);
    EXPECT_EQ(right.Title[5].Char, 'I');
    EXPECT_EQ(right.Title[5].Attribute, kMcduRed | kMcduTitleBit);
    EXPECT_EQ(Line(right.LabelLines[4]), "WHATCH THIS SPACE THOUGH");
    EXPECT_EQ(Line(right.DataLines[5]), "                 RETURN>");
    // RETURN> takes the last seven of the 24 cells, so its first letter stands in cell 17.
    EXPECT_EQ(right.DataLines[5].Cells[17].Attribute, kMcduYellow | kMcduLargeBit);
}

TEST_F(BaseFixture, TheTestPageStaysOnItsIdWithItsFixedText)
{
    CMcduPage page;
    ASSERT_TRUE(page.Initialise(sim.get(), 0, shared.get()));
    // An id above those in the page table; Update must hand it back unchanged.
    constexpr auto kBeyondTable = FromUnderlying<McduPageId>(110);
    EXPECT_EQ(page.Update(kBeyondTable), kBeyondTable);
    EXPECT_EQ(Line(Screen().LabelLines[0]), "0---  above line 1 ----3");
    EXPECT_EQ(Line(Screen().DataLines[0]), "<12345678 LSK 1 6789012>");
    EXPECT_EQ(Line(Screen().DataLines[5]), "<XXXXXXXX LSK 6 XXXXXXX>");
    // Data lines carry the large bit, while label lines have the colour alone.
    EXPECT_EQ(Screen().DataLines[5].Cells[0].Attribute, kMcduWhite | kMcduLargeBit);
    EXPECT_EQ(Screen().LabelLines[5].Cells[0].Attribute, kMcduWhite);
}

// An ILS course made magnetic: by the variation of the runway's airport, or,
// for an airport the data base does not hold, by the variation model's at
// the runway; north reads 360, never 0 (an ILS course of none).
TEST_F(BaseFixture, RunwayCoursesAreMadeMagneticByTheAirportOrTheModel)
{
    AirportManager airports;
    ASSERT_TRUE(airports.ReadDataBase((std::string(KESTRO_DATA_DIR) + "/NavData/PSSAPT.dat").c_str()));
    WayPointManager wayPoints;
    CNotYetDonePage page;
    ASSERT_TRUE(page.Initialise(sim.get(), 0, shared.get(), &wayPoints, &airports));
    // The magnetic course is the true course minus the variation, with west negative: EGLL gives
    // 269.7 + 1.6 = 271.3. At LFPG, 359.6 + 0.4 makes exactly 360, which must stay 360. ZZZZ is
    // not in the airport file, so its expected values come from the model at the runway's
    // position.
    struct Case {
        const char* what;
        const char* airport;
        double latitude, longitude, course; // true, degrees
        double magnetic;
    } cases[] = {
        {"EGLL, 1.6 W", "EGLL", 51.4775, -0.4614, 269.7, 271.3},
        {"LFPG, 0.4 W", "LFPG", 49.0097, 2.5626, 85.38, 85.78},
        {"north at LFPG", "LFPG", 49.0097, 2.5626, 359.6, 360.0},
        {"not in the data base, in Iceland", "ZZZZ", 64.13, -21.94, 10.0, 10.0 - MagneticVariationAt(64.13, -21.94)},
        {"not in the data base, in Finland", "ZZZZ", 60.32, 24.96, 180.0, 180.0 - MagneticVariationAt(60.32, 24.96)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunwayRecord runway{};
        CopyText(runway.airport, c.airport, sizeof runway.airport);
        runway.latitude = c.latitude;
        runway.longitude = c.longitude;
        runway.course = c.course;
        // The sums are done in floating point, so a tiny tolerance takes the place of equality.
        EXPECT_NEAR(page.GetMagneticCourse(runway), c.magnetic, 1e-9);
    }
    // The Iceland row above takes its expected value from the model itself and would also pass
    // with a variation of zero. This line pins down the sign and a least size.
    EXPECT_LT(MagneticVariationAt(64.13, -21.94), -5.0) << "the model gives Iceland its westerly variation";
}

} // namespace
