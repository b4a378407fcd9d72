/*
 * Exercises signal exchange over ARINC bus tables that live inside a shared simulation block. A
 * unit first claims a signal's slot with SetSource, then raises its own unit status, then writes
 * values with a slot status; readers see a value only while both statuses and the source agree.
 * Doubles are averaged over the valid slots, while integers and booleans come from the first valid
 * one. The table holds the shared state, so several bus objects over one table see each other's
 * writes, whereas error text and the validity of the last read belong to the object that made the
 * call.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "foundation/ArincBus.h"
#include "foundation/SimBlockRaw.h"

namespace {

// Each test gets its own zeroed block, so sources, slot statuses and unit statuses all start at 0
// and no test depends on another's writes.
class ArincBusTest : public ::testing::Test {
protected:
    void SetUp() override { m_block->Clear(); }
    // Returns a pointer into the block, not a copy, so tests can check or change the raw table
    // behind a bus object. The pointer is valid only while m_block lives.
    ArincBusTable* Table(int bus) { return ZelkP0001_02_ArincBus::TableOf(m_block.get(), bus); }
    std::unique_ptr<SimBlock> m_block = std::make_unique<SimBlock>();
};

constexpr int kAltitude = 40;    // double, bus 1
constexpr int kIruDiscrete = 30; // ARINC_BOOL, bus 1
constexpr int kFlapSetting = 55; // int32, bus 3

} // namespace

TEST_F(ArincBusTest, TablesLieAtTheirOffsets)
{
    // Tables 1 and 4 lie 18528 bytes apart, which is three equal strides of 6176. The positions
    // are fixed by the block's layout, so a change in the size of a table or of anything before it
    // shows up here.
    EXPECT_EQ(reinterpret_cast<uint8_t*>(Table(1)), SimBlockRaw::At(*m_block, 42632));
    EXPECT_EQ(reinterpret_cast<uint8_t*>(Table(4)), SimBlockRaw::At(*m_block, 61160));
    // Buses are numbered from 1 to 4. Bus 0 has no table, and a number outside the range gives
    // null rather than an address beyond the tables.
    EXPECT_EQ(Table(0), nullptr);
    EXPECT_EQ(Table(5), nullptr);
    EXPECT_EQ(ZelkP0001_02_ArincBus::TableOf(nullptr, 1), nullptr);
}

TEST_F(ArincBusTest, FreshBusReadsNothingValid)
{
    ZelkP0001_02_ArincBus bus(1, Table(1));
    double d = 99.0;
    // A failed read overwrites the output with zero, here 99.0 becoming 0.0, so a caller that
    // ignores the result sees 0 and not its earlier value.
    EXPECT_FALSE(bus.GetSignalValue(kAltitude, &d, ARINC_DOUBLE));
    EXPECT_EQ(d, 0.0);
    EXPECT_FALSE(bus.LastReadValid());
    int32_t i = 5;
    EXPECT_FALSE(bus.GetSignalValue(kAltitude, &i, ARINC_INT32));
    EXPECT_EQ(i, 0);
    // The slot pointer can be read even when the unit asked for has no valid slot: it leads to a
    // slot with status 0 and source 0, and callers test the status, not the pointer.
    const ArincSignalSlot* s = bus.GetSignalSlot(3, kAltitude, 0);
    EXPECT_EQ(s->status, 0);
    EXPECT_EQ(s->source, 0);
}

TEST_F(ArincBusTest, DoubleIsTheMeanOfValidSlotsAndFollowsUnitStatus)
{
    // Three objects share table 1, so the reader learns of the writes only through the table.
    ZelkP0001_02_ArincBus unitA(1, Table(1)), unitB(1, Table(1)), reader(1, Table(1));
    const int a = 4, b = 9;
    // The source must be set before the first write, because a write is refused unless the slot's
    // source equals the unit passed.
    ASSERT_TRUE(unitA.SetSource(kAltitude, 0, a));
    ASSERT_TRUE(unitB.SetSource(kAltitude, 1, b));
    unitA.SetLriStatus(1, a);
    unitB.SetLriStatus(1, b);
    double ten = 10.0, twenty = 20.0;
    EXPECT_TRUE(unitA.SetSignal(kAltitude, &ten, ARINC_DOUBLE, a, 0, 1));
    EXPECT_TRUE(unitB.SetSignal(kAltitude, &twenty, ARINC_DOUBLE, b, 1, 1));

    double v = 0;
    EXPECT_TRUE(reader.GetSignalValue(kAltitude, &v, ARINC_DOUBLE));
    // Slots 0 and 1 are valid, giving (10 + 20) / 2 = 15. The unsourced third slot is left out of
    // the divisor; counting it would give 10.
    EXPECT_DOUBLE_EQ(v, 15.0);
    EXPECT_TRUE(reader.LastReadValid());

    // The second unit dies: its slot is invalid at once, untouched.
    unitB.SetLriStatus(0, b);
    // Validity is worked out at each read from the source unit's status, so one call silences all
    // of a unit's slots without touching them. Only slot 0 still counts: 10 / 1 = 10.
    EXPECT_TRUE(reader.GetSignalValue(kAltitude, &v, ARINC_DOUBLE));
    EXPECT_DOUBLE_EQ(v, 10.0);
    // The table's slot still says 1 while GetSignalSlot reports 0, so the pointer returned for a
    // dead unit does not lead to the table's own slot.
    EXPECT_EQ(Table(1)->slots[kAltitude][1].status, 1);
    EXPECT_EQ(reader.GetSignalSlot(b, kAltitude, 1)->status, 0); // invalid slot handed out

    // The first unit clears its slot status: nothing valid.
    EXPECT_TRUE(unitA.SetSignalStatus(kAltitude, 0, a, 0));
    // Unit b is still down and unit a's slot status is now 0, so no slot is left to average and
    // the output is zeroed.
    EXPECT_FALSE(reader.GetSignalValue(kAltitude, &v, ARINC_DOUBLE));
    EXPECT_EQ(v, 0.0);

    // Slot statuses of all signals a unit sources, at once.
    unitA.SetLriSlotStatus(0, a, 1);
    EXPECT_TRUE(reader.GetSignalValue(kAltitude, &v, ARINC_DOUBLE));
    EXPECT_DOUBLE_EQ(v, 10.0);
}

TEST_F(ArincBusTest, IntegerAndBooleanTakeTheFirstValidSlot)
{
    ZelkP0001_02_ArincBus bus(3, Table(3));
    bus.SetSource(kFlapSetting, 1, 2);
    bus.SetSource(kFlapSetting, 2, 3);
    bus.SetLriStatus(1, 2);
    bus.SetLriStatus(1, 3);
    int32_t one = 1, three = 3;
    // Slot 2 is written before slot 1 to show that slot order decides, not the time of writing.
    // Slot 0 has no raised status and is skipped, so the read gives 1 from slot 1.
    bus.SetSignal(kFlapSetting, &three, ARINC_INT32, 3, 2, 1);
    bus.SetSignal(kFlapSetting, &one, ARINC_INT32, 2, 1, 1);
    int32_t out = 0;
    EXPECT_TRUE(bus.GetSignalValue(kFlapSetting, &out, ARINC_INT32));
    EXPECT_EQ(out, 1);
    // With unit 2 down, slot 1 is invalid and the search goes on to slot 2, which holds 3.
    bus.SetLriStatus(0, 2);
    EXPECT_TRUE(bus.GetSignalValue(kFlapSetting, &out, ARINC_INT32));
    EXPECT_EQ(out, 3);

    ZelkP0001_02_ArincBus bus1(1, Table(1));
    bus1.SetSource(kIruDiscrete, 0, 7);
    bus1.SetLriStatus(1, 7);
    uint8_t t = 1;
    EXPECT_TRUE(bus1.SetSignal(kIruDiscrete, &t, ARINC_BOOL, 7, 0, 1));
    uint8_t b = 0;
    EXPECT_TRUE(bus1.GetSignalValue(kIruDiscrete, &b, ARINC_BOOL));
    EXPECT_EQ(b, 1);
    // Type 4 reads leave the output alone.
    double untouched = 4.5;
    // The result still reports that a valid slot was found, so true does not prove that the output
    // was filled when the type is ARINC_NO_TYPE.
    EXPECT_TRUE(bus1.GetSignalValue(kIruDiscrete, &untouched, ARINC_NO_TYPE));
    EXPECT_EQ(untouched, 4.5);
}

TEST_F(ArincBusTest, WritingASlotOfAnotherUnitFailsAndWritesNothing)
{
    // Both objects are on the same table; what sets the intruder apart is the unit number 5 passed
    // with each call, not the object used.
    ZelkP0001_02_ArincBus owner(1, Table(1)), intruder(1, Table(1));
    owner.SetSource(kAltitude, 0, 4);
    owner.SetLriStatus(1, 4);
    double mine = 1000.0, theirs = -1.0;
    ASSERT_TRUE(owner.SetSignal(kAltitude, &mine, ARINC_DOUBLE, 4, 0, 1));

    EXPECT_FALSE(intruder.SetSignalValue(kAltitude, &theirs, ARINC_DOUBLE, 5, 0));
    // A report has three parts on separate lines: the checking function, the reason, and the
    // offending number between > and <. Here the number is the signal, 40, not the unit.
    EXPECT_STREQ(intruder.GetErrorText(), "ZelkP0001_02_ArincBus::IsSourcedBy\nSignal not sourced by this Lri\n>40<");
    // This call passes status 0, so the status of 1 checked below shows that a refusal for
    // ownership stops the status write as well as the value.
    EXPECT_FALSE(intruder.SetSignal(kAltitude, &theirs, ARINC_DOUBLE, 5, 0, 0));
    EXPECT_FALSE(intruder.SetSignalStatus(kAltitude, 0, 5, 0));
    double v = 0;
    owner.GetSignalValue(kAltitude, &v, ARINC_DOUBLE);
    EXPECT_DOUBLE_EQ(v, 1000.0);
    EXPECT_EQ(Table(1)->slots[kAltitude][0].status, 1);
    // Not a known type: nothing written, not a success.
    EXPECT_FALSE(owner.SetSignalValue(kAltitude, &theirs, ARINC_NO_TYPE, 4, 0));
    owner.GetSignalValue(kAltitude, &v, ARINC_DOUBLE);
    EXPECT_DOUBLE_EQ(v, 1000.0);
}

// Each write of each type touches only its own bytes, a refused write leaves
// the slot as it was with a report, and a write that succeeds leaves the last
// report alone.
TEST_F(ArincBusTest, WritesTouchTheirBytesOnlyAndRefusalsReport)
{
    ZelkP0001_02_ArincBus bus(1, Table(1));
    const int unit = 4;
    bus.SetSource(kAltitude, 0, unit);
    bus.SetSource(kIruDiscrete, 0, unit);
    bus.SetLriStatus(1, unit);
    const double d = -2.5;
    const int32_t i = 0x01020304;
    const uint8_t b = 0xAB;
    // One row is run twice, through SetSignalValue and through SetSignal, because the two differ
    // in what happens to the slot status.
    struct Case {
        const char* what;
        int signal;
        const void* value;
        int type, lri, slot;
        bool written;
        bool statusSet;     // by SetSignal, even when the value is refused
        int bytes;          // of the value written
        const char* report; // after the write; nullptr: the one before stays
    };
    // Rows without a report of their own expect the previous text to stay. That covers the
    // successes, but also three silent failures: a slot out of range, a null value and an unknown
    // type. For the last two SetSignal returns false and yet stores the status, so false does not
    // mean that the slot is unchanged.
    const Case cases[] = {
        {"double", kAltitude, &d, ARINC_DOUBLE, unit, 0, true, true, 8, nullptr},
        {"int32", kAltitude, &i, ARINC_INT32, unit, 0, true, true, 4, nullptr},
        {"bool", kIruDiscrete, &b, ARINC_BOOL, unit, 0, true, true, 1, nullptr},
        {"another unit's slot", kAltitude, &d, ARINC_DOUBLE, unit + 1, 0, false, false, 0,
         "ZelkP0001_02_ArincBus::IsSourcedBy\nSignal not sourced by this Lri\n>40<"},
        {"a slot not sourced", kAltitude, &d, ARINC_DOUBLE, unit, 1, false, false, 0,
         "ZelkP0001_02_ArincBus::IsSourcedBy\nSignal not sourced by this Lri\n>40<"},
        {"not on this bus", kFlapSetting, &d, ARINC_DOUBLE, unit, 0, false, false, 0,
         "ZelkP0001_02_ArincBus::IsSignalOnThisBus\nSignal not on this bus\n>55<"},
        {"slot out of range", kAltitude, &d, ARINC_DOUBLE, unit, 3, false, false, 0, nullptr},
        {"no value", kAltitude, nullptr, ARINC_DOUBLE, unit, 0, false, true, 0, nullptr},
        {"no type", kAltitude, &d, ARINC_NO_TYPE, unit, 0, false, true, 0, nullptr},
    };
    for (const Case& c : cases) {
        for (const bool withStatus : {false, true}) {
            // Slot 3 does not exist, so the out of range row watches slot 0 instead; indexing with
            // 3 would run into the next signal.
            ArincSignalSlot& slot = Table(1)->slots[c.signal][c.slot < 3 ? c.slot : 0];
            // A pattern that differs from zero shows both stray writes and bytes cleared by
            // mistake. Status 7 serves the same end, being neither 0 nor the 2 passed below.
            std::memset(slot.value, 0x55, sizeof slot.value);
            slot.status = 7;
            // This has to be a copy, since slot is a reference into the table and changes with the
            // write.
            const ArincSignalSlot before = slot;
            bus.SetErrorText("before");
            const bool ok = withStatus ? bus.SetSignal(c.signal, c.value, c.type, c.lri, c.slot, 2)
                                       : bus.SetSignalValue(c.signal, c.value, c.type, c.lri, c.slot);
            EXPECT_EQ(ok, c.written) << c.what << withStatus;
            uint8_t expected[8];
            // Starts from the old bytes and lays only the written ones over them. An int32
            // replaces bytes 0 to 3 and bytes 4 to 7 must still be 0x55; a bool replaces byte 0
            // alone.
            std::memcpy(expected, before.value, sizeof expected);
            if (c.written)
                std::memcpy(expected, c.value, static_cast<size_t>(c.bytes));
            EXPECT_EQ(std::memcmp(slot.value, expected, sizeof expected), 0) << c.what << withStatus;
            EXPECT_EQ(slot.status, c.statusSet && withStatus ? 2 : 7) << c.what << withStatus;
            EXPECT_STREQ(bus.GetErrorText(), c.report ? c.report : "before") << c.what << withStatus;
        }
    }
}

// A unit's slot status reaches every signal it sources in that slot, and
// nothing of other slots or other units.
TEST_F(ArincBusTest, UnitSlotStatusReachesItsOwnSignalsOnly)
{
    ZelkP0001_02_ArincBus bus(1, Table(1));
    const int a = 4, b = 5;
    const struct {
        int signal, slot, lri;
    } sources[] = {{0, 0, a}, {kAltitude, 0, a}, {126, 0, a}, {kAltitude, 1, a}, {21, 0, b}, {22, 2, a}};
    for (const auto& s : sources) {
        bus.SetSource(s.signal, s.slot, s.lri);
        // The status is set straight in the table, so the starting state does not rest on the
        // functions under test.
        Table(1)->slots[s.signal][s.slot].status = 1;
    }
    bus.SetLriSlotStatus(0, a, 0);
    for (const auto& s : sources)
        EXPECT_EQ(Table(1)->slots[s.signal][s.slot].status, s.slot == 0 && s.lri == a ? 0 : 1)
            << s.signal << " " << s.slot;
    bus.SetLriSlotStatus(3, a, 9); // no such slot: nothing changes
    bus.SetLriSlotStatus(2, a, 9);
    EXPECT_EQ(Table(1)->slots[22][2].status, 9);
    EXPECT_EQ(Table(1)->slots[kAltitude][1].status, 1);
}

TEST_F(ArincBusTest, SetSourceChecksItsNumbers)
{
    struct Case {
        int signal, slot, lri;
        bool ok;
        const char* report;
    };
    // The limits are signals 0 to 126, slots 0 to 2 and units 0 to 76. A bad signal or unit leaves
    // a report, while a bad slot is refused silently.
    const Case cases[] = {
        {127, 0, 1, false, "ZelkP0001_02_ArincBus::SetSource\nSignal > MAX_BUS_SYMBOLS\n>127<"},
        {-1, 0, 1, false, "ZelkP0001_02_ArincBus::SetSource\nSignal < 0\n>-1<"},
        {40, 0, -2, false, "ZelkP0001_02_ArincBus::SetSource\nLri < 0\n>-2<"},
        {40, 0, 77, false, "ZelkP0001_02_ArincBus::SetSource\nLri > MAX_LRI_ON_BUS\n>77<"},
        {40, 3, 1, false, ""},
        {40, -1, 1, false, ""},
        {126, 2, 76, true, ""},
    };
    for (const Case& c : cases) {
        // A new object for each row starts with empty error text, so a report cannot be left over
        // from the row before.
        ZelkP0001_02_ArincBus bus(1, Table(1));
        ArincBusTable before;
        std::memcpy(&before, Table(1), sizeof before);
        EXPECT_EQ(bus.SetSource(c.signal, c.slot, c.lri), c.ok) << c.signal << " " << c.slot << " " << c.lri;
        EXPECT_STREQ(bus.GetErrorText(), c.report);
        if (!c.ok) {
            // The whole table is compared, so a refused number that landed in some other slot
            // would also be caught.
            EXPECT_EQ(std::memcmp(&before, Table(1), sizeof before), 0);
        }
    }
    EXPECT_EQ(Table(1)->slots[126][2].source, 76);
}

TEST_F(ArincBusTest, BusMembership)
{
    ZelkP0001_02_ArincBus bus2(2, Table(2));
    EXPECT_FALSE(bus2.IsSignalOnThisBus(77));
    EXPECT_STREQ(bus2.GetErrorText(), "ZelkP0001_02_ArincBus::IsSignalOnThisBus\nSignal not on this bus\n>77<");
    double d = 1.0;
    // A cleared slot has source 0, equal to the unit passed here, so the refusal comes from the
    // bus check and not from ownership.
    EXPECT_FALSE(bus2.SetSignalValue(77, &d, ARINC_DOUBLE, 0, 0));
    EXPECT_FALSE(bus2.GetSignalValue(77, &d, ARINC_DOUBLE));
    for (int bus = 0; bus <= 4; ++bus) {
        ZelkP0001_02_ArincBus b(bus, bus == 0 ? nullptr : Table(bus));
        // Signal 0 counts as present on every bus number, including 0, which has no table.
        EXPECT_TRUE(b.IsSignalOnThisBus(0)) << bus;
    }
    struct Case {
        int bus, signal;
        bool on;
    };
    for (Case c : {Case{1, 13, true}, Case{1, 116, true}, Case{1, 80, false}, Case{2, 87, true}, Case{3, 118, true},
                   Case{3, 74, true}, Case{4, 36, true}, Case{4, 40, false}, Case{0, 40, false}, Case{1, 200, false}}) {
        // A null table is enough, because membership depends only on the bus number and the
        // signal. A number past the last signal, such as 200, is simply not on the bus.
        ZelkP0001_02_ArincBus b(c.bus, nullptr);
        EXPECT_EQ(b.IsSignalOnThisBus(c.signal), c.on) << c.bus << " " << c.signal;
    }
}

TEST_F(ArincBusTest, BusNumberIsClamped)
{
    // Numbers outside 0 to 4 are moved to the nearer end instead of being refused, so 7 acts as
    // bus 4 and -1 as bus 0.
    EXPECT_EQ(ZelkP0001_02_ArincBus(7, nullptr).GetBusNumber(), 4);
    EXPECT_EQ(ZelkP0001_02_ArincBus(-1, nullptr).GetBusNumber(), 0);
    EXPECT_EQ(ZelkP0001_02_ArincBus(2, nullptr).GetBusNumber(), 2);
}

TEST_F(ArincBusTest, NullTableNeverCrashes)
{
    // Without a table, writes fail, reads give 0, and GetSignalSlot still returns a slot that can
    // be read.
    ZelkP0001_02_ArincBus bus(1, nullptr);
    double d = 3.0;
    EXPECT_FALSE(bus.SetSource(kAltitude, 0, 1));
    EXPECT_FALSE(bus.SetSignal(kAltitude, &d, ARINC_DOUBLE, 1, 0, 1));
    EXPECT_FALSE(bus.GetSignalValue(kAltitude, &d, ARINC_DOUBLE));
    EXPECT_EQ(bus.SetLriStatus(1, 1), 0);
    EXPECT_EQ(bus.GetLriStatus(1), 0);
    bus.SetLriSlotStatus(0, 1, 1);
    EXPECT_EQ(bus.GetSignalSlot(1, kAltitude, 0)->status, 0);
    EXPECT_FALSE(bus.SetDiscrete(kIruDiscrete, 0, 1, 1, 0));
    EXPECT_EQ(bus.GetDiscrete(kIruDiscrete, 0, 1, 0), 0);
}

TEST_F(ArincBusTest, LriStatusRange)
{
    ZelkP0001_02_ArincBus bus(1, Table(1));
    // The status comes first and the unit second. The return value is the status stored, or 0 when
    // the unit is outside 0 to 76.
    EXPECT_EQ(bus.SetLriStatus(5, 76), 5);
    EXPECT_EQ(bus.GetLriStatus(76), 5);
    EXPECT_EQ(bus.SetLriStatus(5, 77), 0);
    EXPECT_EQ(bus.SetLriStatus(5, -1), 0);
    EXPECT_EQ(bus.GetLriStatus(77), 0);
    // The unused bytes directly follow the 77 unit statuses, so a write for unit 77 would land in
    // the first of them.
    EXPECT_EQ(Table(1)->unused[0], 0); // byte 77 untouched
}

TEST_F(ArincBusTest, Discretes)
{
    ZelkP0001_02_ArincBus bus(1, Table(1));
    bus.SetSource(kIruDiscrete, 0, 2);
    bus.SetSource(kAltitude, 0, 2);
    bus.SetLriStatus(1, 2);
    EXPECT_TRUE(bus.SetDiscrete(kIruDiscrete, 7, 1, 2, 0));
    EXPECT_TRUE(bus.SetDiscrete(kIruDiscrete, 0, 1, 2, 0));
    EXPECT_EQ(bus.GetDiscrete(kIruDiscrete, 7, 2, 0), 1);
    EXPECT_EQ(bus.GetDiscrete(kIruDiscrete, 3, 2, 0), 0);
    // Each logical position takes a whole byte of the 8-byte value, not a bit, so position 7 is
    // value[7]. This is why positions end at 7.
    EXPECT_EQ(Table(1)->slots[kIruDiscrete][0].value[7], 1);

    EXPECT_FALSE(bus.SetDiscrete(kIruDiscrete, 8, 1, 2, 0));
    EXPECT_STREQ(bus.GetErrorText(), "ZelkP0001_02_ArincBus::SetDescreteSignal\nLogical Position > 7\n>8<");
    EXPECT_FALSE(bus.SetDiscrete(kIruDiscrete, -1, 1, 2, 0));
    EXPECT_STREQ(bus.GetErrorText(), "ZelkP0001_02_ArincBus::SetDescreteSignal\nLogical Position < 0\n>-1<");
    // A read at a bad position returns 0, the same as a discrete that is off; only the report
    // tells them apart.
    EXPECT_EQ(bus.GetDiscrete(kIruDiscrete, 9, 2, 0), 0);
    EXPECT_STREQ(bus.GetErrorText(), "ZelkP0001_02_ArincBus::GetDescreteSignal\nLogical Position > 7\n>9<");

    // A double signal takes no discretes; reading one is silent.
    EXPECT_FALSE(bus.SetDiscrete(kAltitude, 1, 1, 2, 0));
    EXPECT_STREQ(bus.GetErrorText(), "ZelkP0001_02_ArincBus::SetDescreteSignal\nSignal not of type ARINC_BOOL");
    for (uint8_t byte : Table(1)->slots[kAltitude][0].value)
        EXPECT_EQ(byte, 0);
    // Clears the report left by the refused write, so that an empty text afterwards proves the
    // read added none.
    bus.SetErrorText("");
    EXPECT_EQ(bus.GetDiscrete(kAltitude, 1, 2, 0), 0);
    EXPECT_STREQ(bus.GetErrorText(), "");
    // Another unit's slot.
    EXPECT_FALSE(bus.SetDiscrete(kIruDiscrete, 1, 1, 3, 0));
    EXPECT_STREQ(bus.GetErrorText(), "ZelkP0001_02_ArincBus::IsSourcedBy\nSignal not sourced by this Lri\n>30<");
}

TEST_F(ArincBusTest, SignalDefinitions)
{
    struct Case {
        int signal, type;
        const char* name;
    };
    // Type 4 with an empty name stands for a signal without a definition, and the name is never
    // null in these rows. Signals 13 and 118 are undefined here and yet belong to buses 1 and 3,
    // so membership and definition have to be kept up separately.
    for (Case c : {Case{0, 3, "ADC_270_VALID"}, Case{51, 1, "Flap L"}, Case{52, 1, "Flap R"}, Case{101, 3, "FMU 270"},
                   Case{119, 1, "Wieght"}, Case{55, 2, "FLAP_SETTING_SIGNAL"}, Case{77, 1, "FMS_TGT_SPD"},
                   Case{13, 4, ""}, Case{118, 4, ""}, Case{126, 4, ""}, Case{127, 4, ""}, Case{-1, 4, ""}}) {
        EXPECT_EQ(ZelkP0001_02_ArincBus::GetSignalType(c.signal), c.type) << c.signal;
        EXPECT_STREQ(ZelkP0001_02_ArincBus::GetSignalName(c.signal), c.name) << c.signal;
    }
}

TEST_F(ArincBusTest, GarbageSourceInTheBlockIsNeverValid)
{
    // Another program may leave any number in a source field.
    ZelkP0001_02_ArincBus bus(1, Table(1));
    Table(1)->slots[kAltitude][0].status = 1;
    // There are only 77 unit statuses, so the source must be range checked before it is used as an
    // index. The slot's own status is 1, which leaves the source as the sole reason for refusal.
    Table(1)->slots[kAltitude][0].source = 100000;
    double v = 1;
    EXPECT_FALSE(bus.GetSignalValue(kAltitude, &v, ARINC_DOUBLE));
    EXPECT_EQ(v, 0.0);
}
