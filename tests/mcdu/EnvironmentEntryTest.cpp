// Temperature, QNH, radial, wind, derate, cabin-rate, cruise and tropopause entries.
#include <cstring>

#include "EntryFixture.h"
#include "foundation/Units.h"

namespace {

using EnvironmentEntries = EntryFixture;

// Feeds typed texts to the base page's entry readers and checks the returned flag, the value
// written out and the message or help text left behind. Most tests run a table of rows through one
// reader. Message() and Help() empty what they read, so a row that collects its own result leaves
// nothing to be mistaken for the next row's. The cruise and tropopause test looks at the shared
// record instead, because those entries are stored there and not handed back.
TEST_F(EnvironmentEntries, TemperaturesAndQnh)
{
    struct Row {
        const char* text;
        bool ok;
        int value;
        std::string message;
    };
    // The two refusals differ: "-100" has an acceptable shape but too large a value, while "12345"
    // is already refused as a format.
    const Row temperatures[] = {
        {"-23", true, -23, ""}, {"+10", true, 10, ""},           {"15", true, 15, ""},
        {"2", true, 2, ""},     {"-100", false, 0, kOutOfRange}, {"12345", false, 0, kFormatError},
    };
    for (const Row& row : temperatures) {
        // Starts at 0 on each row, so the expected 0 of a refused row holds whether the reader
        // leaves the output alone or zeroes it.
        int value = 0;
        EXPECT_EQ(page.GetTemp(row.text, value), row.ok) << row.text;
        EXPECT_EQ(value, row.value) << row.text;
        EXPECT_EQ(Message(), row.message) << row.text;
    }

    // A decimal point marks inches of mercury, converted to hPa and cut, not rounded: 29.7 is
    // about 1005.8 and gives 1005. Without the point the number is read as hPa, so "2992" is out
    // of range. Both ends, 950 and 1050, are accepted.
    const Row qnh[] = {
        {"1013", true, 1013, ""},       {"980", true, 980, ""},          {"29.72", true, 1006, ""},
        {"29.7", true, 1005, ""},       {"2992", false, 0, kOutOfRange}, {"31.01", true, 1050, ""},
        {"28.06", true, 950, ""},       {"1", false, 0, kFormatError},   {"29.721", false, 0, kFormatError},
        {"949", false, 0, kOutOfRange},
    };
    for (const Row& row : qnh) {
        int value = 0;
        EXPECT_EQ(page.GetQnh(row.text, value), row.ok) << row.text;
        EXPECT_EQ(value, row.value) << row.text;
        EXPECT_EQ(Message(), row.message) << row.text;
    }
    // The table loop never reads the help text, so these two refusals are entered again and their
    // texts read one by one.
    int value = 0;
    page.GetQnh("2992", value);
    EXPECT_EQ(Help(), "Beyond Max QNH of 1050, 31.01");
    page.GetQnh("1", value);
    EXPECT_EQ(Help(), "QNH entry expected to be NNNN, NNN,  or NN.NN,  eg 1013, 980, 29.72");
    // Drops the message left by the two calls above; otherwise the first radial row, which expects
    // none, would pick it up.
    Message();

    const Row radials[] = {{"360", true, 360, ""}, {"361", false, 0, kOutOfRange}, {"12A", false, 0, kFormatError}};
    for (const Row& row : radials) {
        int radial = 0;
        EXPECT_EQ(page.GetRadial(row.text, radial), row.ok) << row.text;
        EXPECT_EQ(radial, row.value) << row.text;
        EXPECT_EQ(Message(), row.message) << row.text;
    }
}

TEST_F(EnvironmentEntries, WindsAndWindComponents)
{
    // Direction is expected in degrees and speed in knots; the check converts the speed, since the
    // reader returns metres per second.
    struct Wind {
        const char* text;
        bool ok;
        double direction;
        double knots;
        std::string message;
    };
    // A missing slash or a letter in the speed is reported as out of range here, not as a format
    // error. CLR is a valid entry that gives a calm wind.
    const Wind winds[] = {
        {"270/35", true, 270, 35, ""},        {"270/201", false, 0, 0, kOutOfRange},
        {"370/10", false, 0, 0, kOutOfRange}, {"27035", false, 0, 0, kOutOfRange},
        {"270/3X", false, 0, 0, kOutOfRange}, {"CLR", true, 0, 0, ""},
    };
    for (const Wind& row : winds) {
        // The reader cuts the text at the slash, so it needs a writable copy: 24 characters and
        // the terminator.
        char text[25];
        std::strcpy(text, row.text);
        // Starting from -1 proves that CLR really writes 0 for both values instead of leaving
        // them.
        double direction = -1.0;
        double speed = -1.0;
        EXPECT_EQ(page.GetWind(text, direction, speed), row.ok) << row.text;
        // Outputs are compared for accepted rows only; nothing is asked of them after a refusal.
        if (row.ok) {
            EXPECT_DOUBLE_EQ(direction, row.direction) << row.text;
            EXPECT_DOUBLE_EQ(speed, row.knots * kMetresPerSecondPerKnot) << row.text;
        }
        EXPECT_EQ(Message(), row.message) << row.text;
    }
    char text[25] = "270/201";
    double direction = 0.0;
    double speed = 0.0;
    page.GetWind(text, direction, speed);
    EXPECT_STREQ(text, "270"); // split in place
    // The help text still quotes the whole entry although the buffer now ends at the slash.
    EXPECT_EQ(Help(),
              "scratch pad entry was >270/201< Wind Entry expected to be NNN/NNN that is DIR/SPD, Spd < 200 knts ");
    Message();

    struct Component {
        const char* text;
        bool ok;
        double knots;
        std::string message;
    };
    // Headwind is negative: HD020 gives -20 knots, TL5 gives +5. A bare T counts as zero, a letter
    // after the digits is a format error, and 201 is beyond the limit.
    const Component components[] = {
        {"HD020", true, -20, ""},
        {"TL5", true, 5, ""},
        {"T", true, 0, ""},
        {"-15", true, -15, ""},
        {"+201", false, 0, kOutOfRange},
        {"X20", false, 0, kFormatError},
        {"H20D", false, 0, kFormatError},
    };
    for (const Component& row : components) {
        // 99 is no expected result, so the "T" row passes only if the reader writes the 0 itself.
        double out = 99.0;
        EXPECT_EQ(page.GetWindComponent(row.text, out), row.ok) << row.text;
        if (row.ok) {
            EXPECT_DOUBLE_EQ(out, row.knots * kMetresPerSecondPerKnot) << row.text;
        }
        EXPECT_EQ(Message(), row.message) << row.text;
    }
    double out = 0.0;
    page.GetWindComponent("X20", out);
    EXPECT_EQ(Help(), "scratch pad entry was >X20< Wind Entry expected to be -XXX, HXXX, HDXXX, +XXX, TXXX or TLXXX");
}

TEST_F(EnvironmentEntries, DerateAndCabinRate)
{
    bool d1 = false;
    // Starts true so that reading D1 has to clear the other flag as well as set its own. The blank
    // inside "D 1" is ignored.
    bool d2 = true;
    EXPECT_TRUE(page.GetDerate("D 1", d1, d2));
    EXPECT_TRUE(d1);
    EXPECT_FALSE(d2);
    EXPECT_TRUE(page.GetDerate("CLR", d1, d2));
    // CLR is accepted and takes both derates away.
    EXPECT_FALSE(d1 || d2);
    EXPECT_FALSE(page.GetDerate("D3", d1, d2));
    EXPECT_EQ(Message(), kFormatError);
    EXPECT_EQ(Help(), "Expected D1 or D2 or CLR");

    struct Row {
        const char* text;
        bool ok;
        std::string message;
        std::string help;
    };
    // Both limits, 100 and 999, are accepted. A value outside them names the limit it broke in the
    // help text; a sign is a format error and the help quotes the entry.
    const Row rates[] = {
        {"100", true, "", ""},
        {"999", true, "", ""},
        {"99", false, kOutOfRange, "Cabin Rate entry Min is 100 ft/min"},
        {"1000", false, kOutOfRange, "Cabin Rate entry Max is 999 ft/min"},
        {"-300", false, kFormatError, "scratch pad entry was >-300< Cabin Rate expected to be 100 to 999"},
    };
    for (const Row& row : rates) {
        double rate = 0.0;
        // Only acceptance and texts are checked here; the rate itself is not compared.
        EXPECT_EQ(page.GetCabinRate(row.text, rate), row.ok) << row.text;
        EXPECT_EQ(Message(), row.message) << row.text;
        EXPECT_EQ(Help(), row.help) << row.text;
    }
}

// An unsigned cruise temperature is taken as below zero; a typed sign stands.
TEST_F(EnvironmentEntries, CruiseLevelAndTemperature)
{
    struct Row {
        const char* text;
        const char* level; // "" unchanged
        bool temperatureStored;
        int temperature;
    };
    const Row rows[] = {
        {"FL350/20", "FL350", true, -20}, {"FL350/+10", "FL350", true, 10}, {"/-45", "", true, -45},
        {"FL310", "FL310", false, 0},     {"FL370/X", "FL370", false, 0}, // a bad temperature leaves the level
    };
    for (const Row& row : rows) {
        // Level and temperature stay in the shared record, so each row starts from a reset one,
        // with the help buffer attached again as in SetUp.
        ResetFmcSharedData(*shared);
        shared->HelpBuffer = &help;
        char text[25];
        std::strcpy(text, row.text);
        page.EnterCruiseTemp(text);
        EXPECT_STREQ(shared->CruiseLevelText.Text, row.level) << row.text;
        // The entered mark goes with a typed level only: "/-45" stores a temperature and leaves
        // both the level text and its mark as they were.
        EXPECT_EQ(shared->CruiseLevelText.Entered, row.level[0] != '\0') << row.text;
        EXPECT_EQ(shared->CruiseTempValid, row.temperatureStored) << row.text;
        EXPECT_EQ(shared->CruiseTempJustEntered, row.temperatureStored) << row.text;
        EXPECT_EQ(shared->CruiseTempInt, row.temperature) << row.text;
    }

    // An entered temperature survives the default once; then ISA at the level.
    ResetFmcSharedData(*shared);
    char text[25] = "FL350/20";
    page.EnterCruiseTemp(text);
    // The first call only uses up the just-entered mark and keeps the typed -20; the second finds
    // the mark gone and replaces the value.
    page.ComputeDefaultCruiseTemp();
    EXPECT_EQ(shared->CruiseTempInt, -20);
    EXPECT_FALSE(shared->CruiseTempJustEntered);
    page.ComputeDefaultCruiseTemp();
    EXPECT_EQ(shared->CruiseTempInt, -54); // ISA at FL350 is -54.3
    EXPECT_TRUE(shared->CruiseTempValid);

    EXPECT_TRUE(page.EnterTropopause("36090"));
    EXPECT_EQ(shared->TropoFeet, 36090);
    EXPECT_TRUE(shared->TropoFlag && shared->TropoEntered);
    // 60000 ft is the highest tropopause accepted; one foot more is refused.
    EXPECT_TRUE(page.EnterTropopause("60000"));
    EXPECT_FALSE(page.EnterTropopause("60001"));
}

} // namespace
