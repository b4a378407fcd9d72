// Integer, decimal and '/'-field readers, the range test, the entry-type conversions and the entry limits per family.
#include <cstring>

#include "EntryFixture.h"
#include "flightplan/WayPointManager.h"
#include "mcdu/McduManagement.h"

namespace {

using NumericEntries = EntryFixture;

// Feeds typed texts to the page's readers and checks four results together: acceptance, the value
// written, the message and the help text. The first tests call the readers directly, while the
// later ones go through line keys, where an entry type set for the key selects the conversion and
// the result lands in a caller's entry structure. Limits depend on the aircraft family last set on
// a manager, so tests that rely on them set the family first.
TEST_F(NumericEntries, IntegerReaders)
{
    struct Row {
        const char* text;
        bool signedReader;
        bool ok;
        int value;
        std::string message;
        std::string help;
    };
    const std::string digitsHelp = "Expected an Integer Entry eg 123 or 5 or 2323";
    const std::string signedHelp = "Expected an Integer Entry between 0 and 999";
    // The two readers refuse differently. The unsigned one leaves the value alone and gives at
    // most a help text, while the signed one writes 0 and adds a message, out of range for 1000
    // and format error for 1A.
    const Row rows[] = {
        {"", false, false, -7, "", ""},
        {"123", false, true, 123, "", ""},
        {"12A", false, false, -7, "", digitsHelp},
        {"+999", true, true, 999, "", ""},
        {"+5", true, true, 5, "", ""},
        {"-1", true, false, 0, kOutOfRange, signedHelp},
        {"1000", true, false, 0, kOutOfRange, signedHelp},
        {"1A", true, false, 0, kFormatError, signedHelp},
    };
    for (const Row& row : rows) {
        // The start value of -7 shows whether a refusal left the value untouched or wrote 0 to it.
        int value = -7;
        const bool ok =
            row.signedReader ? page.ReadSignedInteger(row.text, value) : page.ReadUnsignedInteger(row.text, value);
        EXPECT_EQ(ok, row.ok) << row.text;
        EXPECT_EQ(value, row.value) << row.text;
        EXPECT_EQ(Message(), row.message) << row.text;
        EXPECT_EQ(Help(), row.help) << row.text;
    }
    int value = -7;
    EXPECT_TRUE(page.ReadIntegerText("", value)); // an empty text is 0 here
    EXPECT_EQ(value, 0);
    double decimal = 0.0;
    // Reading stops at the second point, so 1.2.3 is accepted as 1.2.
    EXPECT_TRUE(page.ReadDecimal("1.2.3", decimal));
    EXPECT_DOUBLE_EQ(decimal, 1.2);
    // Unlike the integer text above, an empty decimal is refused.
    EXPECT_FALSE(page.ReadDecimal("", decimal));
    EXPECT_EQ(Help(), "Expected an decimal Entry, eg 123.4 or 1.23 or 5.0 or 2.323");
}

TEST_F(NumericEntries, SlashFieldsAndRangeTest)
{
    char field[25] = {};
    // Empty fields are skipped and not counted: in A//B field 1 is B, and /5 has its 5 as field 0
    // and no field 1.
    EXPECT_TRUE(CMcduBasePage::GetSlashField("A//B", field, sizeof field, 1));
    EXPECT_STREQ(field, "B");
    EXPECT_TRUE(CMcduBasePage::GetSlashField("/5", field, sizeof field, 0));
    EXPECT_STREQ(field, "5");
    EXPECT_FALSE(CMcduBasePage::GetSlashField("/5", field, sizeof field, 1));

    struct Split {
        const char* text;
        int result;
        const char* a;
        const char* b;
    };
    // The split is made at the first slash only, and empty sides are kept. The result is 0 without
    // a slash, 1 when one side is empty and 2 when both hold text, so 12/34/5 gives 12 and 34/5
    // with result 2.
    const Split splits[] = {
        {"", 0, "", ""},      {"ABC", 0, "ABC", ""},        {"/12", 1, "", "12"},
        {"12/", 1, "12", ""}, {"12/34/5", 2, "12", "34/5"},
    };
    for (const Split& s : splits) {
        char a[25] = {};
        char b[25] = {};
        EXPECT_EQ(CMcduBasePage::SplitSlashEntry(s.text, a, sizeof a, b, sizeof b), s.result) << s.text;
        EXPECT_STREQ(a, s.a) << s.text;
        EXPECT_STREQ(b, s.b) << s.text;
    }

    // The arguments are minimum, value, maximum, and the maximum itself still passes.
    EXPECT_TRUE(page.CheckRange(0, 700, 700));
    EXPECT_EQ(Message(), "");
    EXPECT_FALSE(page.CheckRange(0, 700.5, 700));
    EXPECT_EQ(Message(), kOutOfRange);
    EXPECT_EQ(Help(), "Beyond Max value of 700.000000");
    EXPECT_FALSE(page.CheckRange(10, 9.5, 700));
    EXPECT_EQ(Help(), "below Min value of 10.000000");
}

TEST_F(NumericEntries, KnotsAndVappEntries)
{
    struct Row {
        const char* text;
        bool ok;
        std::string message;
        std::string help;
    };
    // Both ends, 100 and 210, are accepted. A text that is not a number gets the same message as a
    // value out of range, and only the help text tells them apart.
    const Row knots[] = {
        {"100", true, "", ""},
        {"210", true, "", ""},
        {"99", false, kOutOfRange, "Value of 99 too low"},
        {"211", false, kOutOfRange, "Value of 211 too high"},
        {"1X0", false, kOutOfRange, "Expected an Integer Entry NNN eg 123 or 156"},
    };
    for (const Row& row : knots) {
        page.TakeScratchpad(row.text);
        McduScratchpadEntry entry = page.GetScratchpadEntry();
        EXPECT_EQ(page.ReadKnotsEntry(entry), row.ok) << row.text;
        EXPECT_EQ(Message(), row.message) << row.text;
        EXPECT_EQ(Help(), row.help) << row.text;
    }
    // During take-off every knots entry is refused without a word.
    shared->FmsInputs.PhaseOfFlight = 2;
    // 150 lies inside the limits, so only the flight phase can be the cause of the refusal.
    page.TakeScratchpad("150");
    McduScratchpadEntry entry = page.GetScratchpadEntry();
    EXPECT_FALSE(page.ReadKnotsEntry(entry));
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(Help(), "");

    // Here the range is 100 to 350 and a refusal gives help but no message. The phase set to 2
    // above is not put back, yet 100 and 350 pass, so this reader does not share the take-off
    // refusal.
    const Row vapp[] = {
        {"100", true, "", ""},
        {"350", true, "", ""},
        {"99", false, "", "VAPP entry too low at 99 knots"},
        {"351", false, "", "VAPP entry too high at 351 knots"},
        {"C L R", false, "", ""},
    };
    for (const Row& row : vapp) {
        int value = 0;
        EXPECT_EQ(page.ReadVappEntry(row.text, value), row.ok) << row.text;
        EXPECT_EQ(Message(), row.message) << row.text;
        EXPECT_EQ(Help(), row.help) << row.text;
    }
}

// A page whose keys convert through the parsers.
struct KeyPage : CMcduBasePage {
    // The dispatch of kNone stands for releasing the key, so that pressing the same key twice, as
    // L1 with 140 and then 240, counts as two presses.
    void Press(McduKey key, const char* scratchpad)
    {
        TakeScratchpad(scratchpad);
        DispatchLineSelectKey(McduKey::kNone, nullptr);
        DispatchLineSelectKey(key, m_destination);
    }
    // Untyped, so the compiler cannot check it: before each press it must point to the structure
    // that the key's entry type fills, such as McduIntegerEntry for knots or McduTextEntry for a
    // flight level.
    void* m_destination = nullptr;
};

TEST_F(NumericEntries, LineKeysConvertThroughTheParsers)
{
    KeyPage keys;
    ASSERT_TRUE(keys.Initialise(sim.get(), kSide, shared.get()));
    keys.SetEntryType(McduKey::kL1, kEntryKnots);
    keys.SetEntryType(McduKey::kL2, kEntryTemperature);
    keys.SetEntryType(McduKey::kL3, kEntryFlightLevel);
    keys.SetEntryType(McduKey::kL4, kEntryRoutePair);

    McduIntegerEntry speed{};
    keys.m_destination = &speed;
    keys.Press(McduKey::kL1, "140");
    EXPECT_TRUE(speed.Valid && speed.Changed);
    EXPECT_EQ(speed.Value, 140);
    // Cleared so that a flag left from the accepted 140 cannot hide the refusal of 240.
    speed = McduIntegerEntry{};
    keys.Press(McduKey::kL1, "240");
    EXPECT_FALSE(speed.Valid);
    EXPECT_EQ(Message(), kOutOfRange);

    // A temperature makes the entry valid and leaves its changed flag.
    McduIntegerEntry temperature{};
    keys.m_destination = &temperature;
    keys.Press(McduKey::kL2, "-23");
    EXPECT_TRUE(temperature.Valid);
    EXPECT_FALSE(temperature.Changed);
    EXPECT_EQ(temperature.Value, -23);

    McduTextEntry level{};
    keys.m_destination = &level;
    // The text is stored as typed, with its FL prefix, and not turned into a number.
    keys.Press(McduKey::kL3, "FL350");
    EXPECT_TRUE(level.Entered);
    EXPECT_STREQ(level.Text, "FL350");

    McduTextEntry pair{};
    keys.m_destination = &pair;
    keys.Press(McduKey::kL4, "EGLL/LFPG");
    EXPECT_STREQ(pair.Text, "EGLL/LFPG");
    pair = McduTextEntry{};
    keys.Press(McduKey::kL4, "EGLL");
    EXPECT_FALSE(pair.Entered);
    EXPECT_EQ(Help(), "Origin/Destination entry expected to be XXXX/XXXX, EG KIAD/EDDM");
}

TEST_F(NumericEntries, IdentWeightAndFuelKeys)
{
    WayPointManager wayPoints; // no data: every ident is unknown
    KeyPage keys;
    ASSERT_TRUE(keys.Initialise(sim.get(), kSide, shared.get(), &wayPoints));
    CMcduManagement manager;
    // The limits are read through a static call, so setting the family on this manager also
    // governs the separate key page. Type 13 gives the 21.0 fuel maximum used below.
    manager.SetA320Type(13);
    keys.SetEntryType(McduKey::kL1, kEntryIdent);
    keys.SetEntryType(McduKey::kL2, kEntryWeight);
    keys.SetEntryType(McduKey::kL3, kEntryFuelLoad);

    McduTextEntry ident{};
    keys.m_destination = &ident;
    keys.Press(McduKey::kL1, "ABCDE");
    EXPECT_FALSE(ident.Entered);
    EXPECT_EQ(Message(), "ABCDE NOT IN DATA BASE");
    EXPECT_EQ(Screen().RightLamps, 1);

    McduDecimalEntry weight{};
    keys.m_destination = &weight;
    keys.Press(McduKey::kL2, "60.5");
    EXPECT_TRUE(weight.Valid && weight.Changed);
    EXPECT_EQ(weight.Value, 60.5);
    weight = McduDecimalEntry{};
    keys.Press(McduKey::kL2, "90.0");
    EXPECT_FALSE(weight.Valid);
    EXPECT_EQ(keys.GetScratchpadEntry().DecimalValue, 0.0); // a refused weight leaves 0
    EXPECT_EQ(Message(), kOutOfRange);

    McduDecimalEntry fuel{};
    keys.m_destination = &fuel;
    keys.Press(McduKey::kL3, "18.2");
    EXPECT_EQ(fuel.Value, 18.2);
    fuel = McduDecimalEntry{};
    // 21.5 is above the 21.0 maximum. The help text prints both numbers seven characters wide with
    // two decimals, hence the run of spaces.
    keys.Press(McduKey::kL3, "21.5");
    EXPECT_FALSE(fuel.Valid);
    EXPECT_EQ(Help(), "  21.50 Beyond Max Fuel Load of   21.00");
}

TEST_F(NumericEntries, EntryLimitsFollowTheAircraftFamily)
{
    CMcduManagement manager;
    manager.SetA320Type(12);
    EXPECT_EQ(CMcduBasePage::GetEntryLimits().FuelLoad.Max, 14.0);
    EXPECT_EQ(CMcduBasePage::GetEntryLimits().TaxiFuel.Max, 9.0);
    // Each pair has its own value per type: from 12 to 13 the fuel load maximum rises from 14.0 to
    // 21.0 while the taxi fuel maximum falls from 9.0 to about 4.49.
    manager.SetA320Type(13);
    EXPECT_EQ(CMcduBasePage::GetEntryLimits().FuelLoad.Max, 21.0);
    EXPECT_EQ(CMcduBasePage::GetEntryLimits().TaxiFuel.Max, 4.490564462691974);
    manager.SetA320Type(11);
    EXPECT_EQ(CMcduBasePage::GetEntryLimits().TaxiFuel.Max, 4.082331329719976);

    // 99.0 t passes the no-slash limits but not the weight limits.
    const EntryLimits& a320 = CMcduBasePage::GetEntryLimits();
    EXPECT_LE(99.0, a320.WeightNoSlash.Max);
    double tonnes = 0.0;
    // The text has no slash, yet ReadWeight tests it against the tighter weight pair and refuses
    // it.
    EXPECT_FALSE(page.ReadWeight("99.0", tonnes));
    EXPECT_EQ(Message(), kOutOfRange);

    // The A340 family keeps the reserve, final and fuel-value pairs.
    manager.SetA340Type(5);
    const EntryLimits& a340 = CMcduBasePage::GetEntryLimits();
    EXPECT_EQ(a340.ReserveFuel.Max, 11.0);
    EXPECT_EQ(a340.FinalFuel.Max, 5.0);
    EXPECT_EQ(a340.FuelValue.Max, 7.0);
    EXPECT_EQ(a340.Weight.Max, 1234124.0);
    // Changing family replaces the limits again: the fuel value maximum goes from 7.0 to 10.0 and
    // the weight maximum drops to 182.0.
    manager.SetA330Type(8);
    EXPECT_EQ(CMcduBasePage::GetEntryLimits().Weight.Max, 182.0);
    EXPECT_EQ(CMcduBasePage::GetEntryLimits().FuelValue.Max, 10.0);
}

} // namespace
