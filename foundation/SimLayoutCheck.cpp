/*
 * Gathers the fields of the given registries into one list, links each to the field it names as
 * container or alias target, then expands them into elements and tests those against the block,
 * the areas and their targets. The elements inside the block are then sorted by first byte and
 * compared for shared bytes. The order matters: the links point into the finished list, and the
 * overlap pass needs both elements and links. A problem is added as text and the check goes on.
 */
#include "foundation/SimLayoutCheck.h"

#include <algorithm>
#include <map>

namespace {

struct Declared {
    const SimFieldRegistry* registry;
    const SimFieldInfo* info;
};

struct Element {
    size_t field; // index into the declared list
    uint32_t index;
    uint32_t first;
    uint32_t end; // one past the last byte
};

std::string Name(const Declared& d)
{
    return std::string(d.registry->subsystem) + "::" + d.info->name;
}

std::string Name(const Declared& d, uint32_t index)
{
    std::string name = Name(d);
    if (d.info->count > 1)
        name += "[" + std::to_string(index) + "]";
    return name;
}

std::string Range(uint32_t first, uint32_t end)
{
    return "[" + std::to_string(first) + "," + std::to_string(end) + ")";
}

} // namespace

std::vector<std::string> CheckSimLayout(std::span<const SimFieldRegistry> registries, std::span<const SimArea> areas)
{
    std::vector<std::string> problems;
    std::vector<Declared> declared;
    // Keyed by the bare field name without its subsystem, so one name used in two registries
    // counts as declared twice. emplace keeps the first entry, and later look-ups find that one.
    std::map<std::string, size_t> byName;
    for (const SimFieldRegistry& r : registries)
        for (const SimFieldInfo& f : r.fields) {
            declared.push_back({&r, &f});
            auto [it, fresh] = byName.emplace(f.name, declared.size() - 1);
            if (!fresh)
                problems.push_back(Name(declared.back()) + " is declared twice (also as " + Name(declared[it->second]) +
                                   ")");
        }

    // The field each one names as its container or alias target; none for own fields.
    std::vector<const Declared*> other(declared.size(), nullptr);
    for (size_t i = 0; i < declared.size(); ++i) {
        const SimFieldInfo& f = *declared[i].info;
        if (f.role == SimFieldRole::Own)
            continue;
        auto it = f.other ? byName.find(f.other) : byName.end();
        // A field that names itself is refused like an unknown name. Its link stays null, so the
        // overlap pass gives it no excuse for sharing bytes.
        if (it == byName.end() || it->second == i) {
            problems.push_back(Name(declared[i]) + " names " + (f.other ? f.other : "no field") +
                               ", which is not a declared field");
            continue;
        }
        // Points into declared, which must not grow from here on: a reallocation would leave these
        // pointers dangling.
        other[i] = &declared[it->second];
    }

    std::vector<Element> all;
    for (size_t i = 0; i < declared.size(); ++i) {
        const SimFieldInfo& f = *declared[i].info;
        // Without this skip, a zero size at offset 0 would give an end of 0, and e.end - 1 below
        // would wrap.
        if (f.count == 0 || f.elementSize == 0) {
            problems.push_back(Name(declared[i]) + " has no bytes");
            continue;
        }
        for (uint32_t k = 0; k < f.count; ++k) {
            // Summed in 64 bits so that a large offset or stride cannot wrap round to a small
            // place that seems to lie inside the block.
            const uint64_t first = uint64_t{f.offset} + uint64_t{k} * f.stride;
            const uint64_t end = first + f.elementSize;
            if (end > SimBlock::kSize) {
                problems.push_back(Name(declared[i], k) + " lies outside the block");
                continue;
            }
            const Element e{i, k, static_cast<uint32_t>(first), static_cast<uint32_t>(end)};
            const bool inArea = std::any_of(areas.begin(), areas.end(), [&](const SimArea& a) {
                // An area's last byte is inclusive while e.end is exclusive: an element [8,12)
                // fits an area of 8 to 11.
                return e.first >= a.first && e.end - 1 <= a.last;
            });
            if (!inArea)
                problems.push_back(Name(declared[i], k) + " at " + std::to_string(e.first) +
                                   " is not inside one area of the map");
            all.push_back(e);

            if (const Declared* o = other[i]) {
                const SimFieldInfo& t = *o->info;
                bool fits = false;
                for (uint32_t j = 0; j < t.count && !fits; ++j) {
                    const uint32_t tFirst = t.ElementOffset(j);
                    const uint32_t tEnd = tFirst + t.elementSize;
                    // With target elements [0,8) and [8,16), an inside field at [4,8) fits, but
                    // one at [6,10) straddles two elements and does not.
                    fits = f.role == SimFieldRole::Alias ? (e.first == tFirst && e.end == tEnd)
                                                         : (e.first >= tFirst && e.end <= tEnd);
                }
                if (!fits)
                    problems.push_back(
                        Name(declared[i], k) + " " + Range(e.first, e.end) +
                        (f.role == SimFieldRole::Alias ? " is declared an alias of " : " is declared inside ") +
                        Name(*o) + " but does not " +
                        (f.role == SimFieldRole::Alias ? "cover the same bytes as any of its elements"
                                                       : "lie inside any of its elements"));
            }
        }
    }

    // Two fields may share bytes when one leads to the other through its
    // chain of inside and alias declarations.
    auto leadsTo = [&](size_t from, size_t to) {
        // The step limit ends the walk when declarations form a loop that never reaches the field
        // sought, such as A naming B and B naming A.
        for (size_t steps = 0; steps <= declared.size(); ++steps) {
            const Declared* o = other[from];
            if (!o)
                return false;
            from = static_cast<size_t>(o - declared.data());
            if (from == to)
                return true;
        }
        return false; // a loop of declarations
    };
    // Sorting by first byte lets the inner loop below stop at the first element that starts at or
    // after the end of the current one. On equal starts the longer element comes first.
    std::stable_sort(all.begin(), all.end(), [](const Element& a, const Element& b) {
        return a.first != b.first ? a.first < b.first : a.end > b.end;
    });
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size() && all[j].first < all[i].end; ++j) {
            const Element& a = all[i];
            const Element& b = all[j];
            // Two fields inside the same container are still reported when they overlap, because
            // neither leads to the other.
            if (a.field == b.field || leadsTo(a.field, b.field) || leadsTo(b.field, a.field))
                continue;
            problems.push_back(Name(declared[a.field], a.index) + " " + Range(a.first, a.end) + " overlaps " +
                               Name(declared[b.field], b.index) + " " + Range(b.first, b.end));
        }
    return problems;
}
