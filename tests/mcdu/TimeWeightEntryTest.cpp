// Time entries and texts; weight, fuel, CG and fuel-time entries in either weight unit.
#include <cstdio>
#include <cstring>
#include <ctime>

#include "EntryFixture.h"
#include "mcdu/McduManagement.h"

namespace {

using TimeEntries = EntryFixture;

// An entry is six digits, or a sign with digits after it; the total stays positive and the sign is
// kept apart. "-0130" gives sign -1 and 5400 seconds.
TEST_F(TimeEntries, SignedTimes)
{
    // The time is written as sign, hours, minutes, seconds and total: 12:34:56 is 43200 + 2040 +
    // 56 = 45296 seconds.
    struct Row {
        const char* text;
        bool ok;
        TimeEntry t;
        std::string message;
    };
    // Four digits pass only behind a sign. Hour 24 and minute 60 are out of range, not format
    // errors, and an empty text is refused without a message.
    const Row rows[] = {
        {"123456", true, {0, 12, 34, 56, 45296}, ""},
        {"-0130", true, {-1, 1, 30, 0, 5400}, ""},
        {"+235959", true, {1, 23, 59, 59, 86399}, ""},
        {"1234", false, {}, kFormatError},
        {"240000", false, {}, kOutOfRange},
        {"126000", false, {}, kOutOfRange},
        {"", false, {}, ""},
    };
    for (const Row& row : rows) {
        // A new zeroed entry for each row, so that a refused text can be held against {} without
        // values left from the row before.
        TimeEntry t{};
        EXPECT_EQ(page.GetTime(row.text, t), row.ok) << row.text;
        EXPECT_EQ(t.Sign, row.t.Sign) << row.text;
        EXPECT_EQ(t.Hours, row.t.Hours) << row.text;
        EXPECT_EQ(t.Minutes, row.t.Minutes) << row.text;
        EXPECT_EQ(t.Seconds, row.t.Seconds) << row.text;
        EXPECT_EQ(t.Total, row.t.Total) << row.text;
        EXPECT_EQ(Message(), row.message) << row.text;
    }
    // The help line follows the kind of refusal: a format error names the accepted forms, a range
    // error the limits.
    TimeEntry t{};
    page.GetTime("1234", t);
    EXPECT_EQ(Help(), "Expected HHMMSS, or +HHMMSS or -HHMMSS");
    page.GetTime("240000", t);
    EXPECT_EQ(Help(), "Expected +/- HHMMS  range 0-235959");
}

// The formatters take seconds and drop whole days: 86400 + 45296 still reads 12:34. A negative
// time comes out as x in place of digits.
TEST_F(TimeEntries, TimeTexts)
{
    EXPECT_STREQ(page.FormatUtcHhmm(0), "0000");
    EXPECT_STREQ(page.FormatUtcHhmm(3661), "0101");
    EXPECT_STREQ(page.FormatUtcHhmm(-5), "xxxx");
    EXPECT_STREQ(page.FormatUtcHhmmss(3661), "01:01:01");
    EXPECT_STREQ(page.FormatUtcHhColonMmValue(86400 + 45296), "12:34");
    EXPECT_STREQ(page.FormatUtcHhColonMmValue(-1), "xx:xx");
    // The clock of the day is the calendar's UTC time, whatever the date.
    for (const int time : {0, 59, 60, 3599, 3600, 43199, 86399, 86400, 1700000000, 2147483647}) {
        // gmtime_r wants a pointer to time_t, which may be wider than int, so the value is copied
        // and the address of the int is not used.
        const std::time_t t = time;
        std::tm tm{};
        ASSERT_NE(gmtime_r(&t, &tm), nullptr);
        // Nine bytes hold "HH:MM:SS" and its terminator, the longest of the three texts.
        char hhmm[9], colon[9], seconds[9];
        std::snprintf(hhmm, sizeof hhmm, "%02d%02d", tm.tm_hour, tm.tm_min);
        std::snprintf(colon, sizeof colon, "%02d:%02d", tm.tm_hour, tm.tm_min);
        std::snprintf(seconds, sizeof seconds, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
        EXPECT_STREQ(page.FormatUtcHhmm(time), hhmm) << time;
        EXPECT_STREQ(page.FormatUtcHhColonMmValue(time), colon) << time;
        EXPECT_STREQ(page.FormatUtcHhmmss(time), seconds) << time;
    }

    // Six bytes, enough for "HH:MM" and the terminator.
    char field[6] = {};
    // The clock stands at 10:00. At 100 a second, 360100 takes 3601 seconds, and 39601 is
    // 11:00:01, drawn as 11:00. A speed of 4.9 is too low for an estimate, and a clock of 0 gives
    // dashes even at a good speed.
    shared->FmsInputs.ClockTime = 36000;
    shared->FmsInputs.GroundSpeed = 4.9f;
    EXPECT_STREQ(page.FormatEtaForDistance(field, 1000.0), "---");
    shared->FmsInputs.GroundSpeed = 100.0f;
    EXPECT_STREQ(page.FormatEtaForDistance(field, 360100.0), "11:00");
    shared->FmsInputs.ClockTime = 0;
    EXPECT_STREQ(page.FormatEtaForDistance(field, 360000.0), "---");
}

// The weight limits expected below, such as 35 as the least weight, go with type 13, which is set
// after the base fixture is ready.
struct WeightEntries : EntryFixture {
    CMcduManagement manager;
    void SetUp() override
    {
        EntryFixture::SetUp();
        manager.SetA320Type(13);
    }
    // Tests that do not call this have their entries taken as tonnes.
    void Pounds() { sim->Set(OptUnitsKg, uint8_t{0}); }
};

// The readers differ in which half of the entry comes first and in the order of their outputs.
TEST_F(WeightEntries, WeightsAndCgs)
{
    // The -1 in the refused rows is the preset of the loop: a refusal must write neither output,
    // even where one half is good, as in "60.5/46.0".
    struct Row {
        const char* text;
        bool ok;
        double cg;
        double tonnes;
        std::string message;
    };
    const Row pairs[] = {
        {"60.5/25.0", true, 25.0, 60.5, ""},       {"60.5", false, -1, -1, ""},
        {"60.5/X", false, -1, -1, kFormatError},   {"60.5/46.0", false, -1, -1, kOutOfRange},
        {"81.0/25.0", false, -1, -1, kOutOfRange},
    };
    for (const Row& row : pairs) {
        double cg = -1;
        double tonnes = -1;
        EXPECT_EQ(page.ReadWeightAndCg(row.text, cg, tonnes), row.ok) << row.text;
        EXPECT_EQ(cg, row.cg) << row.text;
        EXPECT_EQ(tonnes, row.tonnes) << row.text;
        EXPECT_EQ(Message(), row.message) << row.text;
    }
    double cg = 0.0;
    double tonnes = 0.0;
    EXPECT_TRUE(page.ReadCgAndWeight("25.0/60.5", cg, tonnes));
    EXPECT_EQ(cg, 25.0);
    EXPECT_EQ(tonnes, 60.5);
    // Here the weight is the first output and the CG the second, the reverse of the two readers
    // above. Both are double, so arguments in the wrong order would still compile.
    EXPECT_TRUE(page.ReadGrossWeightAndCg("70.0/25.5", tonnes, cg));
    EXPECT_EQ(cg, 25.5);
    EXPECT_EQ(tonnes, 70.0);
    // The slash decides: one reader refuses a text that has it, the next a text that lacks it.
    EXPECT_FALSE(page.ReadWeightNoSlash("/70.0", tonnes));
    EXPECT_EQ(Help(), "Expected NNN.N as entry");
    EXPECT_FALSE(page.ReadSlashCg("25.0", cg));
    EXPECT_EQ(Help(), "Expected /NNN.N as entry");
    EXPECT_TRUE(page.ReadCgEntry(true, "/30.0", cg));
    EXPECT_EQ(cg, 30.0);
    EXPECT_FALSE(page.ReadWeight("34.0", tonnes));
    EXPECT_EQ(Help(), "  34.00 Below min Weight range of 35.000000");
    Message();
}

// Entries are in thousands of pounds and results in tonnes: 140.0 becomes 63.50. The limit of
// 176.369810 is 80 tonnes.
TEST_F(WeightEntries, PoundsAreTurnedIntoTonnesOfKilograms)
{
    Pounds();
    double tonnes = 0.0;
    EXPECT_TRUE(page.ReadWeight("140.0", tonnes));
    EXPECT_NEAR(tonnes, 63.50, 0.005);
    // The refusal quotes the entry and the limit in pounds.
    EXPECT_FALSE(page.ReadWeight("180.0", tonnes));
    EXPECT_EQ(Message(), kOutOfRange);
    EXPECT_EQ(Help(), " 180.00 Beyond Max Weight range of 176.369810");
    // 44.0 is about 19.96 tonnes and passes; 47.0 is about 21.3, over the limit of 46.30, which is
    // 21 tonnes.
    EXPECT_TRUE(page.ReadFuelLoad("44.0", tonnes));
    EXPECT_FALSE(page.ReadFuelLoad("47.0", tonnes));
    EXPECT_EQ(Help(), "  47.00 Beyond Max Fuel Load of   46.30");
    Message();
}

TEST_F(WeightEntries, FuelEntries)
{
    struct Row {
        const char* text;
        bool ok;
        double value;
        std::string message;
        std::string help;
    };
    // The slash form has its own, higher limit: 15 with the slash, 11 without.
    const Row reserve[] = {
        {"/5.0", true, 5.0, "", ""},
        {"/16", false, -1, kOutOfRange, "Beyond Max value of 15.000000"},
        {"1.5", true, 1.5, "", ""},
        {"12.0", false, -1, kOutOfRange, "12.000000 Beyond Max value of 11.000000"},
    };
    for (const Row& row : reserve) {
        double out = -1;
        EXPECT_EQ(page.ReadReserveFuel(row.text, out), row.ok) << row.text;
        EXPECT_EQ(out, row.value) << row.text;
        EXPECT_EQ(Message(), row.message) << row.text;
        EXPECT_EQ(Help(), row.help) << row.text;
    }
    // A number behind the slash is minutes, returned as hours: /45 gives 0.75. Without the slash
    // it is fuel, returned as entered, so the output alone does not tell which was meant.
    const Row fuelOrTime[] = {
        {"/45", true, 0.75, "", ""},
        {"/0", true, 0.0, "", ""},
        {"/91", false, -1, kOutOfRange, "Expected /1 to /90 as entry"},
        {"2.0/30", false, -1, kFormatError, "Only a Fuel Load OR time can be entered not both"},
        {"2.0", true, 2.0, "", ""},
        {"5.5", false, -1, kOutOfRange, "Beyond Max value of 5.000000"},
    };
    for (const Row& row : fuelOrTime) {
        double out = -1;
        EXPECT_EQ(page.ReadFuelOrTime(row.text, out), row.ok) << row.text;
        EXPECT_EQ(out, row.value) << row.text;
        EXPECT_EQ(Message(), row.message) << row.text;
        EXPECT_EQ(Help(), row.help) << row.text;
    }
    // The two values lie on either side of the limit of 4.49.
    double tonnes = -1;
    EXPECT_TRUE(page.ReadTaxiFuel("4.4", tonnes));
    EXPECT_FALSE(page.ReadTaxiFuel("4.5", tonnes));
    EXPECT_EQ(Help(), "   4.50 Beyond Max Taxi value of    4.49");
    Message();

    // True means only that a fuel weight was read. A sensor choice returns false with no message
    // and sets the sensor, so a caller has to look at that output too.
    struct Sensor {
        const char* text;
        bool ok;
        int sensor;
        double tonnes;
        std::string message;
    };
    // Both orders of the pair give 0, /FF gives 1 and /FQ gives 2.
    const Sensor sensors[] = {
        {"/FF+FQ", false, 0, -1, ""},
        {"/FQ+FF", false, 0, -1, ""},
        {"/FQ", false, 2, -1, ""},
        {"/FF", false, 1, -1, ""},
        {"/XX", false, -1, -1, kFormatError},
        {"10.5", true, -1, 10.5, ""},
        {"22.0", false, -1, -1, kOutOfRange},
    };
    for (const Sensor& row : sensors) {
        // 0 is a valid choice, so -1 stands for no sensor chosen.
        int sensor = -1;
        double out = -1;
        EXPECT_EQ(page.ReadFuelOnBoard(row.text, sensor, out), row.ok) << row.text;
        EXPECT_EQ(sensor, row.sensor) << row.text;
        EXPECT_EQ(out, row.tonnes) << row.text;
        EXPECT_EQ(Message(), row.message) << row.text;
    }
}

} // namespace
