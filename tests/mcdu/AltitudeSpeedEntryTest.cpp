// Altitude, flight-level, speed, Mach and SPD/ALT entries: what was typed and what the pilot gets.
#include <cstring>

#include "PlanEntryFixture.h"
#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "flightplan/WayPointManager.h"
#include "foundation/Units.h"
#include "navdb/AirportManager.h"
#include "navdb/RunwayManager.h"
#include "performance/PerformanceManager.h"

namespace {

using AltitudeEntries = EntryFixture;

// Three digits, with or without FL, count hundreds of feet, while four or five digits are feet:
// FL040, 040 and 4000 all give 4000 ft. The lower limit holds for both forms, as FL039 and 3990
// show. An empty entry is refused without any message.
TEST_F(AltitudeEntries, FlightLevels)
{
    struct Row {
        const char* text;
        bool ok;
        double feet;
        std::string message;
        std::string help;
    };
    const std::string formatHelp = "Flight Level entry expected to be FLNNN, or NNN,  eg FL240, 240 or FL320";
    const Row rows[] = {
        {"FL040", true, 4000, "", ""},
        {"040", true, 4000, "", ""},
        {"4000", true, 4000, "", ""},
        {"FL039", false, 0, kOutOfRange, "Flight Level entry Min is FL040"},
        {"3990", false, 0, kOutOfRange, "Flight Level entry Min is FL040"},
        {"FL410", true, 41000, "", ""},
        {"41001", true, 41001, "", ""},
        {"FL411", false, 0, kOutOfRange, "Flight Level entry Max is FL410"},
        {"123456", false, 0, kFormatError, formatHelp},
        {"FL3A0", false, 0, kFormatError, formatHelp},
        {"", false, 0, "", ""},
    };
    // Accepted rows follow refused ones, as FL410 does after 3990, so their empty message and help
    // also show that nothing is left over from the row before.
    for (const Row& row : rows) {
        // Starts at zero, which a refused entry must leave in place.
        double metres = 0.0;
        EXPECT_EQ(page.GetFlightLevel(row.text, metres), row.ok) << row.text;
        EXPECT_DOUBLE_EQ(metres, row.feet * kMetresPerFootReciprocal) << row.text;
        EXPECT_EQ(Message(), row.message) << row.text;
        EXPECT_EQ(Help(), row.help) << row.text;
    }
}

// Feet are rounded to the nearest ten, with a five going up: 12345 gives 12350 and 12344 gives
// 12340. The highLimit argument lets 45000 through, whereas 41002 is refused without it.
TEST_F(AltitudeEntries, AltitudesRoundToTensOfFeet)
{
    struct Row {
        const char* text;
        bool highLimit;
        bool ok;
        double feet;
        std::string message;
    };
    const Row rows[] = {
        {"12345", false, true, 12350, ""},        {"12344", false, true, 12340, ""},
        {"41002", false, false, 0, kOutOfRange},  {"45000", true, true, 45000, ""},
        {"123456", true, false, 0, kFormatError}, {"1A00", false, false, 0, kFormatError},
    };
    for (const Row& row : rows) {
        double metres = 0.0;
        EXPECT_EQ(page.GetAltitude(row.text, metres, row.highLimit), row.ok) << row.text;
        EXPECT_DOUBLE_EQ(metres, row.feet * kMetresPerFootReciprocal) << row.text;
        EXPECT_EQ(Message(), row.message) << row.text;
    }
    // Starts at -1 so that the zero below can only have been written by the call: NO is a valid
    // entry meaning a height of zero.
    double metres = -1.0;
    EXPECT_TRUE(page.GetDecisionHeight("NO", metres));
    EXPECT_EQ(metres, 0.0);
    // 700 is accepted and 710 is out of range, so the limit lies between these two.
    EXPECT_TRUE(page.GetDecisionHeight("700", metres));
    EXPECT_FALSE(page.GetDecisionHeight("710", metres));
    EXPECT_EQ(Message(), kOutOfRange);
}

// The speed limits themselves are refused: neither 100 nor 350 passes. Their value is stored all
// the same, so a caller must go by the result and not by the output. 25 has too few digits and
// leaves the output at zero. For Mach, .825 comes back as 0.82 and is accepted. ABC gives a help
// text but no message.
TEST_F(AltitudeEntries, SpeedsAndMachNumbers)
{
    struct Row {
        const char* text;
        bool ok;
        double value; // kt, or Mach below 1
        std::string message;
        std::string help;
    };
    const std::string speedHelp = "Speed entry invalid, expect NNN between 100 and 350";
    const std::string machHelp = "Mach entry invalid, expect .N or .NN between 0.15 and 0.82";
    const Row rows[] = {
        {"250", true, 250, "", ""},
        {"100", false, 100, kOutOfRange, speedHelp},
        {"350", false, 350, kOutOfRange, speedHelp},
        {"25", false, 0, kOutOfRange, speedHelp},
        {".78", true, 0.78, "", ""},
        {".9", false, 0.9, kOutOfRange, machHelp},
        {".825", true, 0.82, "", ""},
        {".78xx", false, 0, kOutOfRange, machHelp},
        {"ABC", false, 0, "", "Unable to decipher ABC as a speed or Mach"},
    };
    for (const Row& row : rows) {
        McduScratchpadEntry entry{};
        std::strcpy(entry.Text, row.text);
        double out = 0.0;
        EXPECT_EQ(page.ReadSpeedOrMach(entry, out), row.ok) << row.text;
        // Values below 1 are Mach numbers and are compared as they are; the others are knots and
        // come back in metres per second.
        EXPECT_DOUBLE_EQ(out, row.value < 1.0 ? row.value : row.value * kMetresPerSecondPerKnot) << row.text;
        EXPECT_EQ(Message(), row.message) << row.text;
        EXPECT_EQ(Help(), row.help) << row.text;
    }

    struct Value {
        const char* text;
        bool ok;
        int value;
        std::string message;
    };
    // This reader returns a whole number, knots or thousandths of Mach, so .78 gives 780. It
    // accepts 350, which ReadSpeedOrMach refuses.
    const Value values[] = {
        {".78", true, 780, ""},          {".3", false, -1, kOutOfRange},   {"350", true, 350, ""},
        {"351", false, -1, kOutOfRange}, {"3X0", false, -1, kFormatError},
    };
    for (const Value& row : values) {
        // A refused entry must leave this -1 untouched.
        int out = -1;
        EXPECT_EQ(page.ReadSpeedOrMachValue(row.text, out), row.ok) << row.text;
        EXPECT_EQ(out, row.value) << row.text;
        EXPECT_EQ(Message(), row.message) << row.text;
    }
}

// The altitude stands after a slash, and FL100 without one is refused silently. A plus sign means
// at or above, a minus sign at or below, and no sign sets neither flag. /FL410 is refused as out
// of range, yet its 41000 ft are still stored.
TEST_F(AltitudeEntries, ConstraintAltitudes)
{
    struct Row {
        const char* text;
        bool ok;
        double feet;
        bool above;
        bool below;
        std::string message;
    };
    const Row rows[] = {
        {"/+FL200", true, 20000, true, false, ""}, {"/-5000", true, 5000, false, true, ""},
        {"/-5005", true, 5000, false, true, ""}, // feet cut down to tens
        {"/120", true, 12000, false, false, ""}, // hundreds of feet
        {"/12", false, 0, false, false, ""},       {"/FL410", false, 41000, false, false, kOutOfRange},
        {"FL100", false, 0, false, false, ""},
    };
    for (const Row& row : rows) {
        McduScratchpadEntry entry{};
        std::strcpy(entry.Text, row.text);
        // The constraint points at the scratchpad entry it is to be read from, so the entry has to
        // outlive it.
        AltitudeConstraintEntry c{&entry, 0.0, false, false};
        // Here 5005 becomes 5000, whereas rounding as in GetAltitude would give 5010.
        EXPECT_EQ(page.ReadAltitudeEntry(c), row.ok) << row.text;
        EXPECT_DOUBLE_EQ(c.Altitude, row.feet * kMetresPerFootReciprocal) << row.text;
        EXPECT_EQ(c.AtOrAbove, row.above) << row.text;
        EXPECT_EQ(c.AtOrBelow, row.below) << row.text;
        EXPECT_EQ(Message(), row.message) << row.text;
    }
}

// A combined entry reads its altitude part as an altitude typed alone: every
// digit of a five-digit altitude and a signed flight level count.
TEST_F(AltitudeEntries, SpeedAltitudePairsKeepTheWholeAltitude)
{
    struct Row {
        const char* text;
        bool ok;
        double knots;
        double feet;
        bool above;
    };
    // The last row has no altitude part. It is refused as a whole: the speed stays zero too, and
    // no message appears.
    const Row rows[] = {
        {"250/FL100", true, 250, 10000, false},
        {"250/+12000", true, 250, 12000, true},
        {"250/+FL200", true, 250, 20000, true},
        {"250", false, 0, 0, false},
    };
    for (const Row& row : rows) {
        McduScratchpadEntry entry{};
        std::strcpy(entry.Text, row.text);
        // No entry pointer is needed here, since the text is passed to ReadSpeedAltitudePair as an
        // argument of its own.
        AltitudeConstraintEntry c{nullptr, 0.0, false, false};
        double speed = 0.0;
        EXPECT_EQ(page.ReadSpeedAltitudePair(entry, speed, c), row.ok) << row.text;
        EXPECT_DOUBLE_EQ(speed, row.knots * kMetresPerSecondPerKnot) << row.text;
        EXPECT_DOUBLE_EQ(c.Altitude, row.feet * kMetresPerFootReciprocal) << row.text;
        EXPECT_EQ(c.AtOrAbove, row.above) << row.text;
        EXPECT_EQ(Message(), "") << row.text;
    }
}

// Adds one named waypoint in slot 0 for the constraint to act on. A failed ASSERT in SetUp keeps
// the test body from running, so the test can rely on that slot being filled.
struct ConstraintFixture : PlanEntryFixture {
    void SetUp() override
    {
        PlanEntryFixture::SetUp();
        waypoint w{};
        std::strcpy(w.Name, "ABC");
        // Starts as a type other than the 8 expected later, so that the entry must have changed
        // it.
        w.AltCstrType = 5;
        w.Latitude = 51.0;
        w.Longitude = 1.0;
        ASSERT_GT(route.InsertThisWayPoint(w, 0), 0);
    }
};

TEST_F(ConstraintFixture, SpeedAltitudeEntrySetsBothConstraintsOfTheSlot)
{
    full.TakeScratchpad("250/+12000");
    EXPECT_TRUE(full.EnterSpeedAltitudeConstraint(full.GetScratchpadEntry(), 0));
    // Fetched once and used to the end: the later entries must change this same waypoint in place.
    CWayPoint* w = route.GetWayPoint(0);
    ASSERT_NE(w, nullptr);
    EXPECT_DOUBLE_EQ(w->GetTgtAlt(), 12000 * kMetresPerFootReciprocal);
    EXPECT_DOUBLE_EQ(w->GetSpdCstr(), 250 * kMetresPerSecondPerKnot);
    EXPECT_EQ(w->GetAltConstraintType(), 8); // speed and at-or-above

    // An altitude with no speed before the slash is enough to change the altitude.
    full.TakeScratchpad("/FL100");
    EXPECT_TRUE(full.EnterSpeedAltitudeConstraint(full.GetScratchpadEntry(), 0));
    EXPECT_DOUBLE_EQ(w->GetTgtAlt(), 10000 * kMetresPerFootReciprocal);

    // Two digits after the slash are too few, so the entry is refused and the 10000 ft from the
    // entry before must remain.
    full.TakeScratchpad("250/12");
    EXPECT_FALSE(full.EnterSpeedAltitudeConstraint(full.GetScratchpadEntry(), 0));
    EXPECT_DOUBLE_EQ(w->GetTgtAlt(), 10000 * kMetresPerFootReciprocal);
}

} // namespace
