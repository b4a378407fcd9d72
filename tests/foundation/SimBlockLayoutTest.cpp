// The shared block's accessors, its area map and the layout checker, shown on
// small fixture registries. The check over every subsystem's real fields runs
// in the trainer's tests, the one layer that sees them all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/SimBlock.h"
#include "foundation/SimBlockRaw.h"
#include "foundation/SimFields.h"
#include "foundation/SimLayoutCheck.h"

namespace {

// Matches a part of any message, so the tests depend neither on the order of the problems nor on
// their full wording.
bool Mentions(const std::vector<std::string>& problems, const std::string& text)
{
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& p) { return p.find(text) != std::string::npos; });
}

// A small registry for the checker's own tests.
struct Fixture {
    // An 8-byte field: it takes 30128 to 30135, so B, four bytes at 30132, lies over its second
    // half.
    static constexpr SimField<double> A{30128};
    static constexpr SimField<int32_t> B{30132}; // shares A's bytes, declared as nothing
    static constexpr SimField<int32_t> C{30136}; // inside D
    static constexpr SimField<double> D{30136};
    static constexpr SimField<double> E{30144}; // the same bytes as D2, not declared an alias
    static constexpr SimField<double> D2{30144};
    static constexpr SimField<double> F{30152}; // the same bytes as D3, declared its alias
    static constexpr SimField<double> D3{30152};
    static constexpr SimField<double> G{30160}; // declared inside D, but lies elsewhere
    // Three single bytes, 8 apart: 2145, 2153 and 2161.
    static constexpr SimArray<uint8_t, 3, 8> H{2145};
    static constexpr SimField<uint8_t> H1{2153};     // an alias of H's second element
    static constexpr SimField<uint8_t> H2{2154};     // between H's elements: no alias of it
    static constexpr SimField<double> Stray{30084};  // between the model table and sub-area 1
    static constexpr SimField<double> Across{30076}; // straddles an area border
    static constexpr SimField<uint8_t> Beyond{SimBlock::kSize};
};

} // namespace

TEST(SimBlockLayout, AreaMapIsOrderedAndInsideTheBlock)
{
    uint32_t lastTopEnd = 0;
    for (const SimArea& a : kSimAreaMap) {
        EXPECT_LE(a.first, a.last) << a.name;
        EXPECT_LT(a.last, SimBlock::kSize) << a.name;
        // Areas may lie within others. One that starts below lastTopEnd is part of an area already
        // counted and leaves the end alone; the next one at or past it becomes the new top area.
        if (a.first >= lastTopEnd)
            lastTopEnd = a.last + 1;
    }
    EXPECT_EQ(lastTopEnd, SimBlock::kSize);
}

TEST(SimBlockLayout, CheckerRefusesClashesAndUndeclaredAliases)
{
    using X = Fixture;
    static constexpr SimFieldInfo x[] = {
        SimFieldInfo::Of("A", X::A),
        SimFieldInfo::Of("B", X::B),
        SimFieldInfo::Of("C", X::C, SimFieldRole::Inside, "D"),
        SimFieldInfo::Of("D", X::D),
        SimFieldInfo::Of("E", X::E),
        SimFieldInfo::Of("D2", X::D2),
        SimFieldInfo::Of("F", X::F, SimFieldRole::Alias, "D3"),
        SimFieldInfo::Of("D3", X::D3),
    };
    const SimFieldRegistry regs[] = {{"x", x}};
    const std::vector<std::string> p = CheckSimLayout(regs);
    // Ranges are half open: A ends before 30136, where C and D begin, so A clashes with B alone.
    EXPECT_TRUE(Mentions(p, "x::A [30128,30136) overlaps x::B [30132,30136)"));
    EXPECT_TRUE(Mentions(p, "x::E [30144,30152) overlaps x::D2 [30144,30152)")) << "an undeclared alias";
    EXPECT_FALSE(Mentions(p, "x::C")) << "declared inside D";
    EXPECT_FALSE(Mentions(p, "x::F")) << "declared an alias of D3";
    // Declaring the relation removes the clash with the named field: C in D and F on D3 pass,
    // leaving the A/B and E/D2 pairs.
    EXPECT_EQ(p.size(), 2u);
}

TEST(SimBlockLayout, CheckerHoldsDeclarationsToTheirBytes)
{
    using X = Fixture;
    static constexpr SimFieldInfo x[] = {
        SimFieldInfo::Of("D", X::D),
        SimFieldInfo::Of("G", X::G, SimFieldRole::Inside, "D"),
        SimFieldInfo::Of("H", X::H),
        SimFieldInfo::Of("H1", X::H1, SimFieldRole::Alias, "H"),
        SimFieldInfo::Of("H2", X::H2, SimFieldRole::Alias, "H"),
        SimFieldInfo::Of("K", X::D2, SimFieldRole::Inside, "Nowhere"),
    };
    // Names have to be unique across registries: this D sits at other bytes than x's, yet it is
    // refused for its name.
    static constexpr SimFieldInfo y[] = {SimFieldInfo::Of("D", X::D3)};
    const SimFieldRegistry regs[] = {{"x", x}, {"y", y}};
    const std::vector<std::string> p = CheckSimLayout(regs);
    EXPECT_TRUE(Mentions(p, "x::G [30160,30168) is declared inside x::D but does not lie inside"));
    EXPECT_FALSE(Mentions(p, "x::H1"));
    // An alias of an array must fall on an element: 2153 is 2145 + 8, but 2154 hits none.
    EXPECT_TRUE(Mentions(p, "x::H2 [2154,2155) is declared an alias of x::H but does not cover"));
    EXPECT_TRUE(Mentions(p, "x::K names Nowhere, which is not a declared field"));
    EXPECT_TRUE(Mentions(p, "y::D is declared twice (also as x::D)"));
}

TEST(SimBlockLayout, CheckerFindsFieldsOutsideTheMap)
{
    using X = Fixture;
    // The macro takes the written expression as the field's name, hence the X:: in the messages
    // below.
    static constexpr SimFieldInfo y[] = {SIM_FIELD_INFO(X::Stray), SIM_FIELD_INFO(X::Across),
                                         SIM_FIELD_INFO(X::Beyond)};
    const SimFieldRegistry regs[] = {{"y", y}};
    const std::vector<std::string> p = CheckSimLayout(regs);
    EXPECT_TRUE(Mentions(p, "y::X::Stray at 30084 is not inside one area"));
    EXPECT_TRUE(Mentions(p, "y::X::Across at 30076 is not inside one area"));
    EXPECT_TRUE(Mentions(p, "y::X::Beyond lies outside the block"));
    EXPECT_EQ(p.size(), 3u);
}

TEST(SimBlockLayout, NamedOffsetsOfTheSharedRecord)
{
    // Bus numbers count from 1 and table indexes from 0, so bus 4 is ArincBusTables[3]. The tables
    // are 6176 bytes apart: 42632 + 3 * 6176 = 61160.
    EXPECT_EQ(ArincBusOffset(1), 42632u);
    EXPECT_EQ(ArincBusOffset(4), 61160u);
    EXPECT_EQ(ArincBusTables[3].offset, 61160u);
    // Entries are 76 bytes apart: 27043 + 39 * 76 = 30007.
    EXPECT_EQ(ModelTable[1].offset, 27043u);
    EXPECT_EQ(ModelTable[40].offset, 30007u);
    EXPECT_EQ(InitErrorRecords[40].offset + sizeof(InitErrorRecord), 102256u);
    // The entry starts at 2304; its value lies 8 bytes in, which is why the record test finds it
    // again at 2312.
    EXPECT_EQ(SetValueEntries[7].offset + 1, 2305u);
    EXPECT_EQ(SetValueEntries[7].offset + 8, 2312u);
    EXPECT_EQ(FreezeFlags[5].offset, PositionFreeze.offset);
    EXPECT_EQ(ElectricalConsumers[75].offset + 32, 35904u);
    EXPECT_EQ(StartupMessages.offset + sizeof(StartupMessageBlock), 107720u);
    EXPECT_EQ(InopList.offset + sizeof(InopListArea), 115884u);
}

TEST(SimBlock, ValuesAreCopiedAtAnyOffset)
{
    auto block = std::make_unique<SimBlock>();
    block->Clear();
    SimBlock& sim = *block;
    sim[IterationRate] = 60;
    // Indexing gives something that reads and writes back, so += works on the stored bytes: 0 + 2
    // + 3 = 5.
    sim[FrameCounter] += 2;
    sim[FrameCounter] += 3;
    EXPECT_EQ(sim[IterationRate], 60);
    EXPECT_EQ(sim.Get(FrameCounter), 5u);
    static constexpr SimField<double> Odd{2513}; // no alignment needed
    sim[Odd] = 1.25;
    EXPECT_DOUBLE_EQ(sim[Odd], 1.25);
    double raw;
    // The bytes are copied out, since an offset like 2513 cannot be read through a double pointer
    // without breaking the alignment rule.
    std::memcpy(&raw, SimBlockRaw::At(sim, 2513), 8);
    EXPECT_DOUBLE_EQ(raw, 1.25);
    sim.Set(DataScreenPage, uint16_t{0xBEEF});
    // Values lie in the host's byte order; on a little-endian machine the low byte 0xEF comes
    // first.
    EXPECT_EQ(SimBlockRaw::Bytes(sim)[103474], 0xEF);
    EXPECT_EQ(SimBlockRaw::Bytes(sim)[103475], 0xBE);
}

TEST(SimBlock, TextsAreBoundedByTheirField)
{
    auto block = std::make_unique<SimBlock>();
    SimBlock& sim = *block;
    sim.Clear();
    // A field without a terminating zero never reads into its neighbour.
    std::memset(SimBlockRaw::At(sim, BannerTitle.offset), 'T', 50);
    // The P bytes mark the neighbouring field: a read that ran past the 50 Ts would bring them
    // into the text.
    std::memset(SimBlockRaw::At(sim, BannerProgressText.offset), 'P', 10);
    EXPECT_EQ(sim.GetText(BannerTitle), std::string(50, 'T'));
    char small[8];
    // The result is the number of characters copied, without the terminating zero: 8 bytes hold 7.
    EXPECT_EQ(sim.GetText(BannerTitle, small, sizeof small), 7u);
    EXPECT_STREQ(small, "TTTTTTT");

    std::string sixty(60, 'x');
    sim.SetText(BannerTitle, sixty.c_str());
    // SetText, unlike the raw fill above, keeps room for a zero: 49 of the 60 characters go in and
    // byte 49 ends them.
    EXPECT_EQ(sim.GetText(BannerTitle), std::string(49, 'x'));
    EXPECT_EQ(SimBlockRaw::Bytes(sim)[BannerTitle.offset + 49], 0);
    EXPECT_EQ(SimBlockRaw::Bytes(sim)[BannerProgressText.offset], 'P');
    sim.SetText(BannerTitle, "ab");
    // A shorter text has to wipe what is left of the longer one; the digest covers these bytes
    // too, so leftovers would make equal texts differ.
    for (uint32_t i = 2; i < 50; ++i)
        EXPECT_EQ(SimBlockRaw::Bytes(sim)[BannerTitle.offset + i], 0) << i;
    sim.SetText(BannerTitle, nullptr);
    EXPECT_EQ(sim.GetText(BannerTitle), "");
}

TEST(SimBlock, RecordsAreHandedOutInPlace)
{
    auto block = std::make_unique<SimBlock>();
    SimBlock& sim = *block;
    sim.Clear();
    // Record returns a reference into the block, not a copy. Table 1 lies at 42632 + 6176 = 48808.
    ArincBusTable& bus2 = sim.Record(ArincBusTables[1]);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(&bus2), SimBlockRaw::At(sim, 48808));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(&bus2.slots[0][0]) % alignof(ArincSignalSlot), 0u);
    sim.Record(SetValueEntries[7]).value = 3000.0;
    EXPECT_DOUBLE_EQ(sim.Get(SimField<double>{2312}), 3000.0);
}

// The digest is FNV-1a 64 over the whole block: the values below were worked
// out apart from the block, over 128648 bytes.
TEST(SimBlock, DigestIsFnv1aOverEveryByte)
{
    auto block = std::make_unique<SimBlock>();
    SimBlock& sim = *block;
    sim.Clear();
    const uint64_t cleared = sim.Digest();
    EXPECT_EQ(cleared, 0x0afede5423517bc5ull);
    sim.Set(FrameCounter, 1234567u);
    EXPECT_EQ(sim.Digest(), 0x289a8842abdaca42ull);
    sim.Set(FrameCounter, 0u);
    EXPECT_EQ(sim.Digest(), cleared) << "the digest holds no history";

    // One bit anywhere, the first and last bytes included, changes it.
    for (uint32_t offset : {0u, 2068u, SimBlock::kSize - 1}) {
        // Each pass puts the byte back to zero, so the next one compares against the same cleared
        // block.
        for (uint8_t bit : {uint8_t{0x01}, uint8_t{0x80}}) {
            *SimBlockRaw::At(sim, offset) = bit;
            EXPECT_NE(sim.Digest(), cleared) << offset << " bit " << int{bit};
            *SimBlockRaw::At(sim, offset) = 0;
        }
    }
    // The same bytes in another place give another digest.
    *SimBlockRaw::At(sim, 10) = 1;
    const uint64_t at10 = sim.Digest();
    *SimBlockRaw::At(sim, 10) = 0;
    *SimBlockRaw::At(sim, 11) = 1;
    EXPECT_NE(sim.Digest(), at10);
}

// Host folders in the block's texts read as "@": the same run from another
// scratch folder or checkout digests alike, and only that.
TEST(SimBlock, DigestReadsHostFoldersAsOneWord)
{
    struct Text {
        SimText<1000> field;
        std::string value;
    };
    // Side a is digested with its places, side b plainly, with the @ already written in; alike
    // says whether the two must match.
    struct Case {
        const char* what;
        std::vector<Text> a;
        std::vector<std::string_view> placesA;
        std::vector<Text> b; // digested with no places
        bool alike;
    };
    // In the case of nested places, taking /w/tree first would leave @/build/runtime/Bitmaps/ and
    // miss the expected text, so the order of the list must not matter.
    const Case cases[] = {
        {"a folder",
         {{LogFileFolder, "/tmp/kestro_Flight_rGq0pi"}},
         {"/tmp/kestro_Flight_rGq0pi"},
         {{LogFileFolder, "@"}},
         true},
        {"a folder and the rest of its text, twice in one text",
         {{LogFileFolder, "Using /w/tree/data/Fix.dat and /w/tree/data/Sid.dat"}},
         {"/w/tree"},
         {{LogFileFolder, "Using @/data/Fix.dat and @/data/Sid.dat"}},
         true},
        {"in several fields",
         {{SidFile, "/w/t/SID.dat"}, {StarFile, "/w/t/STAR.dat"}},
         {"/w/t"},
         {{SidFile, "@/SID.dat"}, {StarFile, "@/STAR.dat"}},
         true},
        {"the longest place first, whatever their order",
         {{CockpitBitmapFolder, "/w/tree/build/runtime/Bitmaps/"}},
         {"/w/tree", "/w/tree/build"},
         {{CockpitBitmapFolder, "@/runtime/Bitmaps/"}},
         true},
        {"another rest", {{SidFile, "/w/t/SID.dat"}}, {"/w/t"}, {{SidFile, "@/SID.da"}}, false},
        {"another field", {{SidFile, "/w/t/SID.dat"}}, {"/w/t"}, {{StarFile, "@/SID.dat"}}, false},
        {"no place: the plain digest", {{SidFile, "/w/t/SID.dat"}}, {}, {{SidFile, "/w/t/SID.dat"}}, true},
    };
    auto a = std::make_unique<SimBlock>();
    auto b = std::make_unique<SimBlock>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        a->Clear();
        b->Clear();
        for (const Text& t : c.a)
            a->SetText(t.field, t.value.c_str());
        for (const Text& t : c.b)
            b->SetText(t.field, t.value.c_str());
        // The text gets shorter when a folder becomes @: /w/t/SID.dat has 12 characters, @/SID.dat
        // 9. For the digests to match, the shortened text must count as filled up with zeros to
        // the old length, as SetText leaves it in b.
        EXPECT_EQ(a->Digest(c.placesA) == b->Digest(), c.alike);
        EXPECT_EQ(b->Digest(std::vector<std::string_view>{"/elsewhere"}), b->Digest()) << "nothing to read";
    }

    // A text in the block's last bytes, without a terminating zero.
    a->Clear();
    b->Clear();
    const std::string text = "/w/tree/end";
    // Both texts start 11 bytes before the end of the block. In b the five characters leave six
    // zero bytes behind them; in a the text runs up to the last byte, so the search has to stop at
    // the block's end, not at a zero.
    std::memcpy(SimBlockRaw::At(*a, SimBlock::kSize - text.size()), text.data(), text.size());
    std::memcpy(SimBlockRaw::At(*b, SimBlock::kSize - text.size()), "@/end", 5);
    const std::string_view tree = "/w/tree";
    EXPECT_EQ(a->Digest(std::span(&tree, 1)), b->Digest());
}
