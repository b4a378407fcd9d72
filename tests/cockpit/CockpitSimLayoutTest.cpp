// The panel records lie inside the block and its area map and share no bytes
// with the foundation's fields, nor with each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "cockpit/SimFields.h"
#include "foundation/SimFields.h"

namespace {

// Expands both field tables into flat byte ranges, one for each array element, then holds the
// cockpit's ranges against the area map and the other ranges. The owner prefix put on each name is
// what later tells the two tables apart, so the checks depend on it. Ranges are half open: end is
// the first byte after the element. A second test pins record offsets that other code relies on.
struct Element {
    std::string name;
    uint32_t first;
    uint32_t end;
    bool inner;
};

void Add(std::vector<Element>& out, const char* owner, std::span<const SimFieldInfo> fields)
{
    for (const SimFieldInfo& f : fields)
        for (uint32_t i = 0; i < f.count; ++i) {
            const uint32_t first = f.offset + i * f.stride;
            out.push_back({std::string(owner) + "::" + f.name + "[" + std::to_string(i) + "]", first,
                           first + f.elementSize, f.inner});
        }
}

} // namespace

TEST(CockpitSimLayout, PanelRecordsFitTheMapAndOverlapNothing)
{
    std::vector<Element> all;
    Add(all, "foundation", kFoundationSimFields);
    Add(all, "cockpit", kCockpitSimFields);
    for (const Element& e : all) {
        if (e.name.rfind("cockpit::", 0) != 0)
            continue;
        ASSERT_LE(e.end, SimBlock::kSize) << e.name;
        // The map's last is inclusive and end is exclusive, hence the minus one. A single area
        // must hold the whole element.
        const bool inArea = std::any_of(std::begin(kSimAreaMap), std::end(kSimAreaMap),
                                        [&](const SimArea& a) { return e.first >= a.first && e.end - 1 <= a.last; });
        EXPECT_TRUE(inArea) << e.name << " at " << e.first;
    }
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = 0; j < all.size(); ++j) {
            const Element& a = all[i];
            const Element& b = all[j];
            if (i == j || a.name.rfind("cockpit::", 0) != 0)
                continue;
            // Ranges that only touch, such as [0,4) and [4,8), share no byte and pass.
            if (!(a.first < b.end && b.first < a.end))
                continue;
            const bool aInB = a.first >= b.first && a.end <= b.end;
            const bool bInA = b.first >= a.first && b.end <= a.end;
            // An overlap is allowed only when the element marked inner lies wholly within the
            // other one.
            if ((a.inner && aInB) || (b.inner && bInA))
                continue;
            ADD_FAILURE() << a.name << " [" << a.first << "," << a.end << ") overlaps " << b.name << " [" << b.first
                          << "," << b.end << ")";
        }
}

TEST(CockpitSimLayout, RecordsLieWhereAutoflightAndTheDisplaysLookForThem)
{
    EXPECT_EQ(EfisPanelOutputA320[1].offset, 126664u + 36u);
    EXPECT_EQ(EfisPanelInputA320[1].offset, 126063u + 18u);
    EXPECT_EQ(FcuPanelOutputA320.offset + sizeof(FcuPanelOutputRecord), EfisPanelOutputA320.offset);
    EXPECT_EQ(FcuPanelOutputFit7.offset + sizeof(FcuPanelOutputRecord), EfisPanelOutputFit7.offset);
}
