// Waypoint entry classification, latitude/longitude, place/bearing/distance, place/distance and offset entries.
#include "EntryFixture.h"

#include "foundation/Units.h"

namespace {

using PositionEntries = EntryFixture;

// The number of slashes alone does not settle the kind: 4530.0N/07330.0W and ABC/10 both have one,
// yet the first is a latitude/longitude and the second a place/distance. An empty entry is invalid
// too, but without a message, unlike A/B/C/D.
TEST_F(PositionEntries, EntryTypes)
{
    struct Row {
        const char* text;
        int type;
        std::string message;
    };
    const Row rows[] = {
        {"WPT", kWptEntryName, ""},
        {"4530.0N/07330.0W", kWptEntryLatLong, ""},
        {"ABC/10", kWptEntryPd, ""},
        {"ABC/090/10", kWptEntryPbd, ""},
        {"ABC/090-DEF/180", kWptEntryPbdPbd, ""},
        {"A/B/C/D", kWptEntryInvalid, kFormatError},
        {"", kWptEntryInvalid, ""},
    };
    // The empty entry comes right after the one that raises a format error and expects no message,
    // so a message must not carry over from one entry to the next.
    for (const Row& row : rows) {
        EXPECT_EQ(page.GetEntryType(row.text), row.type) << row.text;
        EXPECT_EQ(Message(), row.message) << row.text;
    }
    // The entry is classified again because the loop ended on the empty one; the help text is then
    // that of the four-part entry.
    page.GetEntryType("A/B/C/D");
    EXPECT_EQ(Help(), "Expected P/D/B or P/D or L/L or P/B-P/B or Name");
}

// Degrees and minutes stand in one number, with the minutes divided by 60: N4530.5 is 45 + 30.5/60
// = 45.50833, and S and W make the result negative. The letter may lead or follow, but it must be
// there and suit the axis, so E4530.5 is no latitude. 190 degrees and 60 minutes are refused as
// out of range, with the same format error as a malformed entry.
TEST_F(PositionEntries, LatitudesAndLongitudes)
{
    struct Row {
        const char* text;
        bool longitude;
        bool ok;
        double degrees;
    };
    const Row rows[] = {
        {"N4530.5", false, true, 45.508333333333333},
        {"4530.5N", false, true, 45.508333333333333},
        {"S0530.0", false, true, -5.5},
        {"W12030.0", true, true, -120.5},
        {"E19000.0", true, false, 0},
        {"N4560.0", false, false, 0},
        {"N45", false, false, 0},
        {"4530.5", false, false, 0},
        {"E4530.5", false, false, 0},
    };
    for (const Row& row : rows) {
        // Starts at zero for each row, which is also what the refused rows expect to find
        // afterwards.
        double out = 0.0;
        EXPECT_EQ(page.GetLatLong(out, row.text, row.longitude), row.ok) << row.text;
        EXPECT_NEAR(out, row.degrees, 1e-9) << row.text;
        EXPECT_EQ(Message(), row.ok ? "" : kFormatError) << row.text;
        // The help follows the axis asked for, not the text typed: E4530.5 read as a latitude gets
        // the latitude help.
        EXPECT_EQ(Help(),
                  row.ok ? "" : (row.longitude ? "Expected BDDDMM.M or DDDMM.MB" : "Expected BDDMM.M or DDMM.MB"))
            << row.text;
    }
    double latitude = 0.0;
    double longitude = 0.0;
    EXPECT_TRUE(page.GetLatLongPair(latitude, longitude, "4530.0N/07330.0W"));
    EXPECT_DOUBLE_EQ(latitude, 45.5);
    EXPECT_DOUBLE_EQ(longitude, -73.5);
    // A third part refuses the whole entry, even though its first two parts are a good pair.
    EXPECT_FALSE(page.GetLatLongPair(latitude, longitude, "4530.0N/07330.0W/1"));
}

TEST_F(PositionEntries, PlaceBearingDistance)
{
    struct Row {
        const char* text;
        bool pd; // place/distance, else place/bearing/distance
        bool ok;
        double bearing;
        double miles;
        std::string help;
    };
    // An empty bearing counts as 0, so ABC//10 is accepted. Bearings end at 359, so north is 0 and
    // never 360. A distance may be negative only without a bearing: ABC/-20 is accepted, down to
    // -999. A wrong number of parts gets the general help, a value out of range the help that
    // names its limits; both are compared to the space.
    const Row rows[] = {
        {"ABC/090/10", false, true, 90, 10, ""},
        {"ABC//10", false, true, 0, 10, ""},
        {"ABC/360/10", false, false, 0, 0, "Expected Place / Bearing / Distance, where Bearing is 0 to 359"},
        {"ABC/090/1000", false, false, 0, 0, "Expected Place / Bearing / Distance, where Distance is 0 to 999"},
        {"ABC/090", false, false, 0, 0, "Expected Place / Bearing / Distance"},
        {"ABC/1/2/3", false, false, 0, 0, "Expected Place / Bearing / Distance"},
        {"ABC/-20", true, true, 0, -20, ""},
        {"ABC", true, false, 0, 0, "Expected Place  / Distance"},
        {"ABC/1000", true, false, 0, 0, "Expected Place /  Distance, where Distance is -999 to 999"},
        {"ABC/1/2", true, false, 0, 0, "Expected Place  / Distance"},
    };
    for (const Row& row : rows) {
        // Zeroed for each row, so a refused entry must leave the place empty and both numbers at
        // 0, even where its place was readable, as in ABC/360/10.
        PilotWaypointEntry e{};
        const bool ok = row.pd ? page.GetPd(e, row.text) : page.GetPbd(e, row.text);
        EXPECT_EQ(ok, row.ok) << row.text;
        EXPECT_STREQ(e.Place, row.ok ? "ABC" : "") << row.text;
        EXPECT_EQ(e.Bearing, row.bearing) << row.text;
        EXPECT_DOUBLE_EQ(e.Distance, row.miles * kMetresPerNauticalMileReciprocal) << row.text;
        EXPECT_EQ(Message(), row.ok ? "" : kFormatError) << row.text;
        EXPECT_EQ(Help(), row.help) << row.text;
    }
}

TEST_F(PositionEntries, Offsets)
{
    struct Row {
        const char* text;
        bool ok;
        double miles; // left positive
        std::string message;
    };
    // A zero or too large offset is out of range, but L100 with its three digits is already a
    // format error, as is a number without a side letter. R makes the result negative: R10 and 10R
    // both give -10 miles.
    const Row rows[] = {
        {"L5", true, 5, ""},
        {"5L", true, 5, ""},
        {"L25", true, 25, ""},
        {"25L", true, 25, ""},
        {"R10", true, -10, ""},
        {"10R", true, -10, ""},
        {"L51", false, 0, kOutOfRange},
        {"L0", false, 0, kOutOfRange},
        {"L100", false, 0, kFormatError},
        {"25", false, 0, kFormatError},
    };
    for (const Row& row : rows) {
        double metres = 0.0;
        EXPECT_EQ(page.GetOffset(row.text, metres), row.ok) << row.text;
        EXPECT_DOUBLE_EQ(metres, row.miles * kMetresPerNauticalMileReciprocal) << row.text;
        EXPECT_EQ(Message(), row.message) << row.text;
    }
}

} // namespace
