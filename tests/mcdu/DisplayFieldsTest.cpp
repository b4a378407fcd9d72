// Speed, altitude and fuel fields: the value, and the exact text, column and attribute on the side's screen.
#include <cstring>

#include "PlanEntryFixture.h"
#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "flightplan/WayPointManager.h"
#include "foundation/Units.h"
#include "mcdu/McduManagement.h"
#include "navdb/AirportManager.h"
#include "navdb/RunwayManager.h"
#include "performance/PerformanceManager.h"

namespace {

// Checks how speeds, altitudes and fuel figures become text, first through the plain formatters
// and then as cells with attributes on the side's screen. Inputs are metric (metres, metres per
// second, kilograms) and are converted on drawing. The plan tests insert a waypoint into a real
// route manager and pass a copied record to the page, which looks up the live waypoint by its id
// for the predicted altitude. Changes to the live waypoint therefore reach a copied field only
// when the record is acquired again.
constexpr uint8_t kLarge = kMcduLargeBit;

using DisplayFields = EntryFixture;

TEST_F(DisplayFields, FeetAndFlightLevels)
{
    struct Row {
        int feet;
        const char* text;
    };
    // Feet are cut to tens, not rounded (12345 gives 12340), right-aligned in five cells, held to
    // 99990 at the top and to 0 for negative values.
    const Row rows[] = {
        {123456, "99990"}, {12345, "12340"}, {955, "  950"}, {5, "    0"}, {0, "    0"}, {-20, "    0"},
    };
    for (const Row& row : rows) {
        char text[10] = {};
        CMcduBasePage::FormatFeet(text, sizeof text, row.feet);
        EXPECT_STREQ(text, row.text) << row.feet;
    }
    char text[10] = {};
    // At the threshold itself feet, above it a flight level.
    EXPECT_STREQ(CMcduBasePage::FormatAltitudeAgainst(text, sizeof text, 5000 * kMetresPerFootReciprocal,
                                                      5000 * kMetresPerFootReciprocal),
                 " 5000");
    // Multiplying feet by this constant gives metres, the unit of both the altitude and the
    // threshold.
    EXPECT_STREQ(CMcduBasePage::FormatAltitudeAgainst(text, sizeof text, 5100 * kMetresPerFootReciprocal,
                                                      5000 * kMetresPerFootReciprocal),
                 "FL051");
    // The extra centimetre keeps truncation from turning a value just under 35000 ft into FL349.
    CMcduBasePage::FormatFlightLevel(text, sizeof text, 35000 * kMetresPerFootReciprocal + 0.01);
    EXPECT_STREQ(text, "FL350");
}

TEST_F(DisplayFields, SpeedsBelowAndMachAboveTwentyFiveThousandFeet)
{
    EXPECT_STREQ(page.FormatSpeedOrMach(0.78, 10000.0), ".78");
    // A small first argument is taken as Mach, a larger one as true airspeed in m/s. At 10000 m
    // sound travels at about 299.5 m/s, so 200 m/s is Mach 0.668, cut to .66.
    EXPECT_STREQ(page.FormatSpeedOrMach(200.0, 10000.0), ".66");
    const std::string low = page.FormatSpeedOrMach(0.78, 5000.0);
    EXPECT_EQ(low.size(), 3u);
    // Mach 0.78 at 5000 m is roughly 390 kt calibrated. The wide bounds catch a Mach figure or a
    // true airspeed of about 486 kt shown by mistake.
    EXPECT_GT(std::stoi(low), 330);
    EXPECT_LT(std::stoi(low), 420);
    // Knots are rounded, unlike Mach: 128.6 m/s is 249.98 kt and shows as 250.
    EXPECT_STREQ(page.FormatSpeedOrMach(128.6, 0.0), "250"); // TAS is CAS at sea level
    EXPECT_STREQ(page.FormatSpeedOrMach(20.0, 0.0), "39 ");  // left-aligned
}

TEST_F(DisplayFields, FuelFieldsInEitherUnit)
{
    // Kilograms, shown in thousands of the chosen unit: 10000 kg x 2.2046 is 22.0 thousand pounds.
    shared->FuelOnBoard = 10000.0;
    CMcduBasePage::SetWeightUnitFactor(kPoundsPerKilogram);
    page.ShowFuelValue("FOB", 2, 0);
    EXPECT_EQ(Text(2, 0, 9), " 22.0/FOB");
    EXPECT_EQ(Attribute(2, 0), kMcduGreen | kLarge);
    EXPECT_EQ(Attribute(2, 5), kMcduWhite | kLarge);
    EXPECT_EQ(Attribute(2, 6), kMcduGreen | kLarge);
    CMcduBasePage::SetWeightUnitFactor(1.0);
    ClearScreen();
    page.ShowFuelValue("FOB", 2, 0);
    EXPECT_EQ(Text(2, 0, 9), " 10.0/FOB");
    // 50 kg is too little to show as a figure, so dashes take its place.
    shared->FuelOnBoard = 50.0;
    page.ShowFuelValue("FOB", 2, 0);
    EXPECT_EQ(Text(2, 0, 5), "-----");

    struct Reserve {
        double kg;
        double percent;
        const char* text;
    };
    // Fuel and percentage fall back to dashes independently, each when its own value is zero.
    const Reserve reserves[] = {
        {0.0, 5.0, "---.-/5.0"},
        {1500.0, 5.0, "  1.5/5.0"},
        {1500.0, 0.0, "  1.5/-.-"},
        {0.0, 0.0, "---.-/-.-"},
    };
    for (const Reserve& row : reserves) {
        shared->RouteReserve = row.kg;
        shared->RouteReservePercent = row.percent;
        page.ShowReserveFuelPercent(1);
        EXPECT_EQ(Text(1, 0, 9), row.text);
        EXPECT_EQ(Attribute(1, 0), kMcduCyan | kLarge);
    }

    // No alternate time yet: "/----" in white whatever the field's colour.
    shared->AlternateFuel = 2300.0;
    shared->AlternateFuelEntered = true;
    shared->AlternateTime = 0;
    page.ShowAlternateFuel(3);
    EXPECT_EQ(Text(3, 0, 11), "  2.3./----");
    EXPECT_EQ(Attribute(3, 0), kMcduCyan | kLarge);
    EXPECT_EQ(Attribute(3, 6), kMcduWhite);
    // The reverse case: no fuel but a time, so the fuel part is dashed and 45 is padded to four
    // digits.
    shared->ExtraFuel = 0.0;
    shared->ExtraTime = 45;
    page.ShowExtraFuel(4);
    EXPECT_EQ(Text(4, 0, 11), "---.-./0045");
    EXPECT_EQ(Attribute(4, 6), kMcduGreen);
    // The minimum adds the alternate fuel still set above: 1200 + 2300 = 3500 kg, shown as 3.5.
    shared->FinalReserve = 1200.0;
    page.ShowMinDestFob(5);
    EXPECT_EQ(Text(5, 19, 5), "  3.5");
    EXPECT_EQ(Attribute(5, 19), kMcduGreen);
}

// One update of the side after the pilot's unit changes to pounds.
TEST_F(DisplayFields, WeightUnitFollowsTheBlockByte)
{
    CMcduManagement manager;
    RoutePerfInterface perf{};
    CRouteManager route;
    CPerformanceManager performance;
    ASSERT_TRUE(route.InitialiseRouteManagement({shared.get(), &perf}));
    manager.SetFmcSharedData(shared.get());
    McduInputRecord input{};
    manager.SetInputRecord(0, &input);
    ASSERT_TRUE(manager.InitialiseMcduManager(sim.get(), &route, &performance, 0));
    // Zero selects pounds. Writing the byte changes nothing by itself; the factor follows at the
    // next McduUpdate.
    sim->Set(OptUnitsKg, uint8_t{0});
    manager.McduUpdate();
    EXPECT_DOUBLE_EQ(CMcduBasePage::GetWeightUnitFactor(), kPoundsPerKilogram);
}

struct PlanFields : PlanEntryFixture {
    void SetUp() override { PlanEntryFixture::SetUp(); }
    // A plan waypoint of a type at slot 0, with its record as the pages get it.
    waypoint Add(int type, double predictedFuel)
    {
        waypoint w{};
        std::strcpy(w.Name, "ABC");
        w.Type = type;
        // Kind 5 is the one the altitude column draws without a constraint mark.
        w.AltCstrType = 5;
        w.Latitude = 51.0;
        w.Longitude = 1.0;
        const int id = route.InsertThisWayPoint(w, 0);
        EXPECT_GT(id, 0);
        CWayPoint* wpt = route.AcquireWayPoint(id);
        // The fuel is set on the manager's own waypoint, so the record has to be acquired
        // afterwards to carry it.
        wpt->SetPredFuel(predictedFuel);
        waypoint record{};
        route.AcquireWayPoint(record, id);
        return record;
    }
};

TEST_F(PlanFields, EfobOfAPlanLine)
{
    struct Row {
        int type;
        double kg;
        const char* text; // "" nothing drawn
        uint8_t colour;
    };
    // From ten tonnes the decimal is dropped, and negative fuel shows as 0.0. Type 9 gets amber
    // dashes even with a prediction, and type 14 draws nothing.
    const Row rows[] = {
        {6, 12300.0, "12   ", kMcduGreen},
        {6, 8400.0, "8.4  ", kMcduGreen},
        {6, -500.0, "0.0  ", kMcduGreen},
        {9, 8400.0, "---.-", kMcduAmber},
        {14, 8400.0, "", 0},
    };
    for (const Row& row : rows) {
        ClearScreen();
        const waypoint w = Add(row.type, row.kg);
        full.ShowEfobField(2, 19, false, w);
        // Cells left untouched read as dots, which tells "nothing drawn" apart from drawn blanks.
        if (row.text[0] == '\0') {
            EXPECT_EQ(Text(2, 19, 5), ".....") << row.type;
            continue;
        }
        EXPECT_EQ(Text(2, 19, 5), row.text) << row.kg;
        EXPECT_EQ(Attribute(2, 19), row.colour) << row.kg;
    }
}

TEST_F(PlanFields, AltitudeColumnOfAPlanLine)
{
    shared->TransitionAltitude = 6000 * kMetresPerFootReciprocal;
    shared->TransitionLevel = 6000 * kMetresPerFootReciprocal;
    shared->CruiseLevelText.Entered = true;
    waypoint w = Add(6, 0.0);
    route.SetTgtAltConstraint(0, 12000 * kMetresPerFootReciprocal, true, false);
    // The earlier copy predates the constraint, so the record is read again.
    route.AcquireWayPoint(w, w.UniqueId);
    // Marks the constraint as the pilot's own, which shows '+' for at or above instead of a star.
    w.CstrEntered = 1;
    // The braces hold row, column and the altitude of the line above, here 0 so that no ditto
    // marks appear.
    full.FormatSpeedAltitudeColumn({3, 13, 0.0}, w);
    EXPECT_EQ(Text(3, 13, 6), "FL120+");
    EXPECT_EQ(Attribute(3, 13), kMcduMagenta | kLarge);

    // A waypoint the route manager no longer has shows dashes.
    waypoint gone = w;
    // No waypoint has this id, so the lookup fails. Four dashes are drawn, not the five of a known
    // waypoint without an altitude.
    gone.UniqueId = 999;
    gone.CstrEntered = 0;
    gone.AltCstrType = 5;
    ClearScreen();
    full.FormatSpeedAltitudeColumn({3, 13, 0.0}, gone);
    EXPECT_EQ(Text(3, 13, 6), "----..");
    EXPECT_EQ(Attribute(3, 13), kMcduGreen);
}

// A constrained waypoint shows its constraint's altitude until the
// predictions give it one of its own; then the predicted altitude, with the
// constraint's star beside it: along a SID's AT OR ABOVE 6000 ft the climb
// shows FL249 there, not 6000 between FL110 and FL290.
TEST_F(PlanFields, AltitudeColumnShowsThePredictionWithTheConstraintsMark)
{
    shared->TransitionAltitude = 6000 * kMetresPerFootReciprocal;
    shared->TransitionLevel = 6000 * kMetresPerFootReciprocal;
    shared->CruiseLevelText.Entered = true;
    const waypoint base = Add(0, 0.0);
    // The limit equals the transition altitude, so it shows as feet, 6000, and not as FL060.
    route.SetTgtAltConstraint(0, 6000 * kMetresPerFootReciprocal, true, false);
    CWayPoint* wpt = route.AcquireWayPoint(base.UniqueId);
    ASSERT_TRUE(wpt->HasAltConstraint());
    struct Row {
        const char* name;
        double predictedFeet; // 0: none yet
        bool unavailable;
        // 24950 ft is cut to FL249, not rounded to FL250. With predictions unavailable the
        // constraint's altitude returns although a prediction is still stored.
        const char* text;
    } rows[] = {{"no prediction yet", 0, false, " 6000*"},
                {"predicted", 24950, false, "FL249*"},
                {"predictions unavailable", 24950, true, " 6000*"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ClearScreen();
        wpt->SetAltAtWpt(row.predictedFeet * kMetresPerFootReciprocal);
        shared->PredictionsUnavailable = row.unavailable;
        waypoint w{};
        // Acquired anew for each row, after the live waypoint's altitude was changed.
        route.AcquireWayPoint(w, base.UniqueId);
        w.Pof = POF_CLIMB;
        w.Slot = 2;
        w.CstrEntered = 0; // the SID's own
        full.FormatSpeedAltitudeColumn({3, 13, 11000 * kMetresPerFootReciprocal}, w);
        EXPECT_EQ(Text(3, 13, 6), row.text);
        EXPECT_EQ(Attribute(3, 18), kMcduMagenta | kLarge) << "the constraint's star";
    }
}

TEST_F(PlanFields, AltitudeColumnKinds)
{
    // The altitude and the level differ on purpose: 5000 ft lies between them, so the phase alone
    // decides between feet and a flight level.
    shared->TransitionAltitude = 6000 * kMetresPerFootReciprocal;
    shared->TransitionLevel = 4000 * kMetresPerFootReciprocal;
    const waypoint base = Add(6, 0.0);
    CWayPoint* wpt = route.AcquireWayPoint(base.UniqueId);
    // Rows that show an altitude get it from this prediction, found through the id that the copies
    // below keep.
    wpt->SetAltAtWpt(5000 * kMetresPerFootReciprocal);

    struct Row {
        const char* name;
        int type;
        int kind;
        bool entered;
        bool cruiseValid;
        double targetFeet;
        double lineAboveFeet;
        int phase;
        const char* text; // cells 13 to 18
        uint8_t attribute;
        uint8_t markAttribute;
    };
    // Phase 2 is climb and 4 descent. Kinds 3 and 4 are at and at or below; 6 and 7 are
    // constraints that cannot be met or are ignored. A mark attribute of 0 means cell 18 was not
    // written.
    const Row rows[] = {
        // Same predicted altitude as the line above: ditto marks.
        {"ditto", 6, 5, false, true, 5000, 5000, 2, "  \" ..", kMcduGreen, 0},
        // No cruise level and no constraint: dashes.
        {"no cruise", 6, 5, false, false, 5000, 0, 2, "-----.", kMcduGreen, 0},
        {"no target", 6, 5, false, true, 5, 0, 2, "-----.", kMcduGreen, 0},
        // Predicted feet in climb against the origin's transition altitude.
        {"climb", 6, 5, false, true, 5000, 0, 2, " 5000.", kMcduGreen, 0},
        // Against the destination's lower one it is a flight level.
        {"descent", 6, 5, false, true, 5000, 0, 4, "FL050.", kMcduGreen, 0},
        {"temporary", 9, 5, false, true, 5000, 0, 2, " 5000.", kMcduAmber, 0},
        {"missed", 42, 5, false, true, 5000, 0, 2, " 5000.", kMcduWhite, 0},
        // Constraint kinds the pilot did not enter mark a star.
        {"unable", 6, 6, false, true, 5000, 0, 2, " 5000*", kMcduGreen | kLarge, kMcduAmber | kLarge},
        {"ignored", 6, 7, false, true, 5000, 0, 2, " 5000*", kMcduGreen | kLarge, kMcduWhite | kLarge},
        {"entered at", 9, 3, true, true, 5000, 0, 2, " 5000.", kMcduMagenta | kLarge, 0},
        {"entered below", 6, 4, true, true, 5000, 0, 2, " 5000-", kMcduMagenta | kLarge, kMcduMagenta | kLarge},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ClearScreen();
        shared->CruiseLevelText.Entered = row.cruiseValid;
        // The row's settings go into a copy, leaving the base record and the route unchanged for
        // the next row.
        waypoint w = base;
        w.Type = row.type;
        w.AltCstrType = row.kind;
        w.CstrEntered = row.entered ? 1 : 0;
        w.TgtAlt = row.targetFeet * kMetresPerFootReciprocal;
        w.Pof = row.phase;
        w.Slot = 2;
        // The ditto row passes 5000 ft as the line above, equal to the prediction; the other rows
        // pass 0.
        full.FormatSpeedAltitudeColumn({3, 13, row.lineAboveFeet * kMetresPerFootReciprocal}, w);
        EXPECT_EQ(Text(3, 13, 6), row.text);
        EXPECT_EQ(Attribute(3, 13), row.attribute);
        EXPECT_EQ(Attribute(3, 18), row.markAttribute);
    }
}

} // namespace
