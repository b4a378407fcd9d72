// Gathers every field that the subsystems declare in the shared block and
// checks that each lies inside the block and inside one area of the map, and
// that no two share bytes unless one is declared as lying inside the other.
//
// To add a subsystem: include its SimFields.h below and add one line to
// kRegistries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "trainer/SimFields.h"

namespace {

struct Registry {
    const char* subsystem;
    std::span<const SimFieldInfo> fields;
};

const Registry kRegistries[] = {
    {"foundation", kFoundationSimFields},
    {"trainer", kTrainerSimFields},
};

struct Element {
    std::string name;
    uint32_t first;
    uint32_t end; // one past the last byte
    bool inner;
};

std::vector<Element> Expand(std::span<const Registry> registries)
{
    std::vector<Element> out;
    for (const Registry& r : registries)
        for (const SimFieldInfo& f : r.fields)
            for (uint32_t i = 0; i < f.count; ++i) {
                std::string name = std::string(r.subsystem) + "::" + f.name;
                if (f.count > 1)
                    name += "[" + std::to_string(i) + "]";
                uint32_t first = f.offset + i * f.stride;
                out.push_back({name, first, first + f.elementSize, f.inner});
            }
    return out;
}

std::vector<std::string> LayoutProblems(std::span<const Registry> registries)
{
    std::vector<std::string> problems;
    std::vector<Element> all = Expand(registries);
    for (const Element& e : all) {
        if (e.end > SimBlock::kSize || e.end <= e.first) {
            problems.push_back(e.name + " lies outside the block");
            continue;
        }
        bool inArea = std::any_of(std::begin(kSimAreaMap), std::end(kSimAreaMap),
                                  [&](const SimArea& a) { return e.first >= a.first && e.end - 1 <= a.last; });
        if (!inArea)
            problems.push_back(e.name + " at " + std::to_string(e.first) + " is not inside one area of the map");
    }
    std::sort(all.begin(), all.end(), [](const Element& a, const Element& b) {
        return a.first != b.first ? a.first < b.first : a.end > b.end;
    });
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size() && all[j].first < all[i].end; ++j) {
            const Element& a = all[i];
            const Element& b = all[j];
            bool same = a.first == b.first && a.end == b.end;
            bool bInA = b.first >= a.first && b.end <= a.end;
            bool aInB = a.first >= b.first && a.end <= b.end;
            if (same || (b.inner && bInA) || (a.inner && aInB))
                continue;
            problems.push_back(a.name + " [" + std::to_string(a.first) + "," + std::to_string(a.end) + ") overlaps " +
                               b.name + " [" + std::to_string(b.first) + "," + std::to_string(b.end) + ")");
        }
    return problems;
}

} // namespace

TEST(SimBlockLayout, AreaMapIsOrderedAndInsideTheBlock)
{
    uint32_t lastTopEnd = 0;
    for (const SimArea& a : kSimAreaMap) {
        EXPECT_LE(a.first, a.last) << a.name;
        EXPECT_LT(a.last, SimBlock::kSize) << a.name;
        if (a.first >= lastTopEnd)
            lastTopEnd = a.last + 1;
    }
    EXPECT_EQ(lastTopEnd, SimBlock::kSize);
}

TEST(SimBlockLayout, DeclaredFieldsFitTheMapAndDoNotOverlap)
{
    std::vector<std::string> problems = LayoutProblems(kRegistries);
    for (const std::string& p : problems)
        ADD_FAILURE() << p;
    EXPECT_GT(Expand(kRegistries).size(), 200u);
}

TEST(SimBlockLayout, CheckerFindsClashesAndStrayFields)
{
    static constexpr SimField<double> A{30128};
    static constexpr SimField<int32_t> B{30132}; // inside A, not declared inner
    static constexpr SimField<int32_t> C{30136}; // inside D, declared inner
    static constexpr SimField<double> D{30136};
    static constexpr SimField<double> Stray{30084};  // between the model table and sub-area 1
    static constexpr SimField<double> Across{30080}; // straddles an area border
    static constexpr SimField<uint8_t> Beyond{SimBlock::kSize};
    static constexpr SimFieldInfo bad[] = {SIM_FIELD_INFO(A), SIM_FIELD_INFO(B), SIM_INNER_FIELD_INFO(C),
                                           SIM_FIELD_INFO(D)};
    static constexpr SimFieldInfo stray[] = {SIM_FIELD_INFO(Stray), SIM_FIELD_INFO(Across), SIM_FIELD_INFO(Beyond)};
    const Registry regs[] = {{"x", bad}, {"y", stray}};
    std::vector<std::string> p = LayoutProblems(regs);
    auto has = [&](const char* s) {
        return std::any_of(p.begin(), p.end(), [&](const std::string& t) { return t.find(s) != std::string::npos; });
    };
    EXPECT_TRUE(has("x::A [30128,30136) overlaps x::B"));
    EXPECT_FALSE(has("overlaps x::C"));
    EXPECT_TRUE(has("y::Stray at 30084 is not inside"));
    EXPECT_TRUE(has("y::Across at 30080 is not inside"));
    EXPECT_TRUE(has("y::Beyond lies outside the block"));
}

TEST(SimBlockLayout, NamedOffsetsOfTheSharedRecord)
{
    EXPECT_EQ(ArincBusOffset(1), 42632u);
    EXPECT_EQ(ArincBusOffset(4), 61160u);
    EXPECT_EQ(ArincBusTables[3].offset, 61160u);
    EXPECT_EQ(ModelTable[1].offset, 27043u);
    EXPECT_EQ(ModelTable[40].offset, 30007u);
    EXPECT_EQ(InitErrorRecords[40].offset + sizeof(InitErrorRecord), 102256u);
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
    sim[FrameCounter] += 2;
    sim[FrameCounter] += 3;
    EXPECT_EQ(sim[IterationRate], 60);
    EXPECT_EQ(sim.Get(FrameCounter), 5u);
    static constexpr SimField<double> Odd{2513}; // no alignment needed
    sim[Odd] = 1.25;
    EXPECT_DOUBLE_EQ(sim[Odd], 1.25);
    double raw;
    std::memcpy(&raw, sim.At(2513), 8);
    EXPECT_DOUBLE_EQ(raw, 1.25);
    sim.Set(Word103474, uint16_t{0xBEEF});
    EXPECT_EQ(sim.bytes[103474], 0xEF);
    EXPECT_EQ(sim.bytes[103475], 0xBE);
}

TEST(SimBlock, TextsAreBoundedByTheirField)
{
    auto block = std::make_unique<SimBlock>();
    SimBlock& sim = *block;
    sim.Clear();
    // A field without a terminating zero never reads into its neighbour.
    std::memset(sim.At(BannerTitle.offset), 'T', 50);
    std::memset(sim.At(BannerProgressText.offset), 'P', 10);
    EXPECT_EQ(sim.GetText(BannerTitle), std::string(50, 'T'));
    char small[8];
    EXPECT_EQ(sim.GetText(BannerTitle, small, sizeof small), 7u);
    EXPECT_STREQ(small, "TTTTTTT");

    std::string sixty(60, 'x');
    sim.SetText(BannerTitle, sixty.c_str());
    EXPECT_EQ(sim.GetText(BannerTitle), std::string(49, 'x'));
    EXPECT_EQ(sim.bytes[BannerTitle.offset + 49], 0);
    EXPECT_EQ(sim.bytes[BannerProgressText.offset], 'P');
    sim.SetText(BannerTitle, "ab");
    for (uint32_t i = 2; i < 50; ++i)
        EXPECT_EQ(sim.bytes[BannerTitle.offset + i], 0) << i;
    sim.SetText(BannerTitle, nullptr);
    EXPECT_EQ(sim.GetText(BannerTitle), "");
}

TEST(SimBlock, RecordsAreHandedOutInPlace)
{
    auto block = std::make_unique<SimBlock>();
    SimBlock& sim = *block;
    sim.Clear();
    ArincBusTable& bus2 = sim.Record(ArincBusTables[1]);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(&bus2), sim.At(48808));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(&bus2.slots[0][0]) % alignof(ArincSignalSlot), 0u);
    sim.Record(SetValueEntries[7]).value = 3000.0;
    EXPECT_DOUBLE_EQ(sim.Get(SimField<double>{2312}), 3000.0);
}
