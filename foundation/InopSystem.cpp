/*
 * Lets models list and unlist failed systems by key and lets displays read the result back in
 * pages. The list and the warning levels live in the shared block, while the key index, the hold
 * counters and the record tables live in g_shared, common to all objects of the program. Adding
 * and removing go through the index, which must follow each change of the list; the readers scan
 * the list itself. Raised levels return to 1 through UpdateWarningLatches after a hold, or at once
 * through ResetWarningLevels. An object made without a block has no list, and its list calls do
 * nothing or report empty.
 */
#include "foundation/InopSystem.h"

#include <algorithm>
#include <cstring>

#include "foundation/SimBlockRaw.h"
#include "foundation/TextFunctions.h"
#include "foundation/VersionIdent.h"

namespace {

bool g_registered = false;

struct CurrentEntry {
    int32_t key;
    char text[16];
    int32_t value;
};
// GetCurrentEntry copies the whole struct into a caller's 24-byte record, so its size must not
// change.
static_assert(sizeof(CurrentEntry) == InopSystem::kCurrentEntrySize);

// Where each listed key stands, so that the models' calls of every step find
// or miss their key without a scan of the list. It describes one list (built
// again when another list is used) that only InopSystem writes; a place found
// is checked against the key the list holds there.
class KeyIndex {
public:
    // Out of line: the models' look-ups of every step stay small enough to
    // be inlined where they are made.
    [[gnu::noinline]] void Build(const InopListArea* list)
    {
        m_list = list;
        std::fill(std::begin(m_keys), std::end(m_keys), 0);
        for (int j = 0; j < kInopMaxEntries; ++j) {
            const int32_t key = list->entries[j].key;
            // Entries are taken in rising order and a key already found is skipped, so a duplicate
            // key leads to its first entry.
            if (key > 0 && Find(key) < 0)
                Insert(key, j);
        }
    }
    void Forget() { m_list = nullptr; }
    // Whether the index of this list holds no entry of the key.
    bool Absent(const InopListArea* list, int32_t key) const { return list == m_list && Find(key) < 0; }
    // The entry holding the key (the first one), or -1.
    [[gnu::always_inline]] int Lookup(const InopListArea* list, int32_t key)
    {
        if (list != m_list)
            Build(list);
        int j = Find(key);
        // A place that no longer holds the key means the index is out of date, so it is built
        // again and asked once more.
        if (j >= 0 && list->entries[j].key != key) {
            Build(list);
            j = Find(key);
        }
        return j;
    }
    void Insert(int32_t key, int entry)
    {
        // Linear probing: start at the hash and step on, wrapping from 127 to 0, until a free
        // place or the key itself is met.
        for (uint32_t h = Hash(key);; h = (h + 1) & kMask)
            if (m_keys[h] == 0 || m_keys[h] == key) {
                m_keys[h] = key;
                m_entries[h] = static_cast<int8_t>(entry);
                return;
            }
    }

private:
    // A power of two, as kMask needs. With at most 48 keys there are always free places, and these
    // are what ends the probing in Find and Insert.
    static constexpr uint32_t kSize = 128; // over twice the list's 48 entries
    static constexpr uint32_t kMask = kSize - 1;
    // Multiplies modulo 2^32 and keeps the top 7 bits, which gives 0 to 127: key 1 lands on 79 and
    // key 2 on 30. The shift of 25 belongs to kSize 128 and must change with it.
    static uint32_t Hash(int32_t key) { return (static_cast<uint32_t>(key) * 2654435761u) >> 25; }
    int Find(int32_t key) const
    {
        for (uint32_t h = Hash(key);; h = (h + 1) & kMask) {
            if (m_keys[h] == key)
                return m_entries[h];
            if (m_keys[h] == 0)
                return -1;
        }
    }

    const InopListArea* m_list = nullptr;
    int32_t m_keys[kSize] = {}; // 0: a free place
    // Entry numbers run from 0 to 47 and fit in 8 bits.
    int8_t m_entries[kSize] = {};
};

// Shared by every InopSystem object of the program.
struct InopShared {
    bool initialised = false;
    // The level each new raise is measured against; 1 is the resting level.
    int32_t lastSet[3] = {1, 1, 1};
    int32_t hold[3] = {0, 0, 0};
    CurrentEntry current{};
    uint8_t pageRecords[InopSystem::kPageRecords][InopSystem::kPageRecordSize]{};
    uint8_t shortRecords[InopSystem::kShortRecords][InopSystem::kShortRecordSize]{};
    KeyIndex index;
};

InopShared g_shared;

constexpr uint32_t kMemoBytes = sizeof(StatusMemoRecord) * StatusMemos.count;

} // namespace

// Leaves the block's list alone; the next object made with a block clears it, because initialised
// is false again.
void InopSystem::ResetForTests()
{
    g_shared = InopShared{};
}

InopSystem::InopSystem(SimBlock* block)
    : m_pageSize(kPageSize),
      m_entryCount(0),
      m_pageCount(0),
      m_pageType(0),
      m_memoArea(block ? SimBlockRaw::At(*block, StatusMemos.offset) : nullptr),
      m_list(block ? &block->Record(InopList) : nullptr),
      m_levels{0, 0, 0}
{
    RegisterVersionIdents(g_registered, "Inop System Class ",
                          {"%Z% InopSystem Zelk1010:07 InopSystem.cpp $Revision: 1.4 $",
                           "%Z% InopSystem Zelk1010:07 InopSystem.h $Revision: 1.4 $"});
    // Runs once for the program, at the first object that has a block; an object without one
    // leaves the task to a later object. Later objects must not clear, as they would wipe entries
    // the models have already made.
    if (!g_shared.initialised && m_list) {
        std::memset(m_list, 0, sizeof *m_list);
        std::memset(g_shared.pageRecords, 0, sizeof g_shared.pageRecords);
        std::memset(g_shared.shortRecords, 0, sizeof g_shared.shortRecords);
        g_shared.current = CurrentEntry{};
        // The list has just been emptied behind the index, so the next Lookup has to build it
        // afresh.
        g_shared.index.Forget();
        g_shared.initialised = true;
    }
}

InopSystem::~InopSystem() = default;

void InopSystem::AddInopEntry(const char* text, int key)
{
    // Keys of 0 or below are those of never-used and removed entries: they never add one.
    if (!m_list || key <= 0)
        return;
    if (g_shared.index.Lookup(m_list, key) >= 0)
        return; // already listed: the first text stays
    if (g_shared.current.key == key)
        return;
    for (int j = 0; j < kInopMaxEntries; ++j) {
        InopEntry& e = m_list->entries[j];
        // The first free entry is taken, never used (0) or removed (-1), so a new entry may stand
        // ahead of older ones.
        if (e.key < 1) {
            CopyText(e.text, text ? text : "", sizeof e.text);
            e.key = key;
            e.index = static_cast<uint16_t>(j);
            // Adding a key cannot break a probe chain, so the index needs no rebuild here, unlike
            // on removal.
            g_shared.index.Insert(key, j);
            return;
        }
    }
    // Full: the addition is dropped, no entry is overwritten.
}

// Returns early only for a positive key that the index of this very list does not hold. Everything
// else goes to RemoveListedEntry, kept out of line so that this frequent path stays short.
void InopSystem::RemoveInopEntry(int key)
{
    // The models remove their entries every step, nearly always unlisted ones.
    if (!m_list || (key > 0 && g_shared.current.key != key && g_shared.index.Absent(m_list, key)))
        return;
    RemoveListedEntry(key);
}

void InopSystem::RemoveListedEntry(int key)
{
    // Keys of 0 or below match never-used and removed entries: the first one found is marked removed.
    const int j = key > 0 ? g_shared.index.Lookup(m_list, key) : FirstEntryWithKey(key);
    if (j >= 0) {
        InopEntry& e = m_list->entries[j];
        e.key = -1;
        e.index = 0xFFFF;
        // Freeing a single place in the index could cut the probe chain of another key and hide
        // it, so the whole index is built again.
        g_shared.index.Build(m_list);
    }
    if (g_shared.current.key == key)
        g_shared.current = CurrentEntry{};
}

int InopSystem::FirstEntryWithKey(int key) const
{
    for (int j = 0; j < kInopMaxEntries; ++j)
        if (m_list->entries[j].key == key)
            return j;
    return -1;
}

// The levels are raised even if the key is already listed or the list is full, so a call repeated
// every step also renews the hold.
void InopSystem::AddInopAndWarn(const char* text, int key, int level1, int level2, int level3)
{
    AddInopEntry(text, key);
    RaiseWarningLevels(level1, level2, level3);
}

void InopSystem::RaiseLevel(int which, int value)
{
    if (!m_list)
        return;
    int32_t& level = m_list->warningLevel[which];
    // A value equal to or above the last one is taken and starts the hold again; a lower one
    // changes neither level nor hold. After a raise to 3, a 2 is ignored until the level has
    // fallen back, while another 3 renews the 50 steps.
    if (value >= g_shared.lastSet[which]) {
        level = value;
        g_shared.hold[which] = kHoldSteps;
    }
    g_shared.lastSet[which] = level;
}

void InopSystem::RaiseWarningLevels(int level1, int level2, int level3)
{
    RaiseLevel(2, level3);
    RaiseLevel(1, level2);
    RaiseLevel(0, level1);
}

void InopSystem::UpdateWarningLatches()
{
    if (!m_list)
        return;
    for (int i = 0; i < 3; ++i) {
        // The counter stops at -1, so it cannot run away; from then on each step writes the
        // resting level 1 again.
        if (g_shared.hold[i] >= 0)
            --g_shared.hold[i];
        if (g_shared.hold[i] < 0) {
            m_list->warningLevel[i] = 1;
            g_shared.lastSet[i] = 1;
        }
    }
}

void InopSystem::ResetWarningLevels()
{
    for (int i = 0; i < 3; ++i) {
        if (m_list)
            m_list->warningLevel[i] = 1;
        g_shared.lastSet[i] = 1;
    }
}

void InopSystem::GetWarningLevels(int32_t* level1, int32_t* level2, int32_t* level3)
{
    // Without a list the levels read 0, which differs from the resting level 1.
    for (int i = 0; i < 3; ++i)
        m_levels[i] = m_list ? m_list->warningLevel[i] : 0;
    if (level1)
        *level1 = m_levels[0];
    if (level2)
        *level2 = m_levels[1];
    if (level3)
        *level3 = m_levels[2];
}

void InopSystem::SetFailedUnitsEntry(const char* text, int key)
{
    // The entry may already stand for other failed units of the system (unit 1
    // failed where unit 3 had): its text must name the units failed now.
    if (m_list && key > 0)
        if (const int j = g_shared.index.Lookup(m_list, key); j >= 0) {
            CopyText(m_list->entries[j].text, text, sizeof m_list->entries[j].text);
            return;
        }
    AddInopEntry(text, key);
}

// Files the failed units under a key chosen by their number and removes the other two keys. With
// name "PUMP" and base 100, units 1 and 3 failed give "PUMP 1+3" under 102, while 103 and 100 are
// removed. Keys base, base + 2 and base + 3 therefore belong to one system and must not serve
// another; base + 1 is not touched.
void InopSystem::SetInopUnits(bool unit1Ok, bool unit2Ok, bool unit3Ok, const char* name, int keyBase)
{
    char digits[3];
    int n = 0;
    if (!unit1Ok)
        digits[n++] = '1';
    if (!unit2Ok)
        digits[n++] = '2';
    if (!unit3Ok)
        digits[n++] = '3';
    if (n == 0) {
        RemoveInopEntry(keyBase + 3);
        RemoveInopEntry(keyBase + 2);
        RemoveInopEntry(keyBase);
        return;
    }
    // "NAME 1+3", cut to the buffer: built by hand, as a unit that stays
    // failed is named again every step.
    char text[25] = {};
    size_t length = 0;
    const auto put = [&](char c) {
        if (length < sizeof text - 1)
            text[length++] = c;
    };
    for (const char* c = name ? name : ""; *c != '\0' && length < sizeof text - 1; ++c)
        put(*c);
    for (int i = 0; i < n; ++i) {
        put(i == 0 ? ' ' : '+');
        put(digits[i]);
    }
    if (n == 3)
        SetFailedUnitsEntry(text, keyBase + 3);
    else
        RemoveInopEntry(keyBase + 3);
    if (n == 2)
        SetFailedUnitsEntry(text, keyBase + 2);
    else
        RemoveInopEntry(keyBase + 2);
    if (n == 1)
        SetFailedUnitsEntry(text, keyBase);
    else
        RemoveInopEntry(keyBase);
}

// Unit 3 always counts as good, so base + 3 is never listed, but it is still removed on each call
// and must stay free for this system.
void InopSystem::SetInopPair(bool unit1Ok, bool unit2Ok, const char* name, int keyBase)
{
    SetInopUnits(unit1Ok, unit2Ok, true, name, keyBase);
}

int InopSystem::GetInopPage(int page, void* output, int size)
{
    uint8_t* out = static_cast<uint8_t*>(output);
    if (!out)
        size = 0;
    if (size > 0)
        std::memset(out, 0, static_cast<size_t>(size));
    int used = 0;
    // Counts the whole list before the page number is looked at, so GetEntryCount and GetPageCount
    // are renewed even for the empty page 3.
    if (m_list)
        for (const InopEntry& e : m_list->entries)
            if (e.key > 0)
                ++used;
    m_entryCount = static_cast<uint16_t>(used);
    m_pageCount = static_cast<uint16_t>(used / m_pageSize);
    if (page < 0 || page > 2)
        page = 3;
    m_pageType = page;
    if (page == 3 || !m_list)
        return 0;
    // Only whole records are written: a size of 100 holds 4 records of 24 bytes.
    const int maxRecords = size > 0 ? std::min(kPageSize, size / static_cast<int>(sizeof(InopEntry))) : 0;
    int found = 0;
    // A page is a fixed range of entries, page 1 being 16 to 31. Free ones are skipped and the
    // used ones packed together in the output, so a page may be short while a later one is full.
    for (int j = page * kPageSize; j < page * kPageSize + kPageSize; ++j) {
        const InopEntry& e = m_list->entries[j];
        if (e.key <= 0)
            continue;
        if (found < maxRecords) {
            uint8_t* rec = out + found * sizeof(InopEntry);
            std::memcpy(rec + offsetof(InopEntry, key), &e.key, sizeof e.key);
            CopyText(reinterpret_cast<char*>(rec + offsetof(InopEntry, text)), e.text, sizeof e.text);
        }
        // Counted even when the record no longer fits, so the result can exceed the number of
        // records written.
        ++found;
    }
    return found;
}

bool InopSystem::CountEntries()
{
    if (!m_list)
        return false;
    int used = 0;
    for (const InopEntry& e : m_list->entries)
        if (e.key > 0)
            ++used;
    // Stores the count in the shared list header, where GetWarningHeader picks it up; GetInopPage
    // keeps its count in the object instead.
    m_list->entryCount = used;
    return used > 0;
}

bool InopSystem::IsEmpty() const
{
    if (!m_list)
        return true;
    for (const InopEntry& e : m_list->entries)
        if (e.key > 0)
            return false;
    return true;
}

void InopSystem::GetCurrentEntry(void* output24) const
{
    if (output24)
        std::memcpy(output24, &g_shared.current, sizeof g_shared.current);
}

void InopSystem::GetWarningHeader(void* output24) const
{
    if (!output24)
        return;
    std::memset(output24, 0, 24);
    // Copies all that stands before the entries, which must stay within the 24 bytes of the
    // output.
    if (m_list)
        std::memcpy(output24, m_list, offsetof(InopListArea, entries));
}

void InopSystem::SetPageRecord(int index, const void* record20)
{
    if (index < 0 || index >= kPageRecords || !record20)
        return;
    std::memcpy(g_shared.pageRecords[index], record20, kPageRecordSize);
}

void InopSystem::GetPageRecord(int index, void* record20) const
{
    if (index < 0 || index >= kPageRecords || !record20)
        return;
    std::memcpy(record20, g_shared.pageRecords[index], kPageRecordSize);
}

void InopSystem::GetShortRecord(int index, void* output, int length) const
{
    if (index < 0 || index >= kShortRecords || !output)
        return;
    if (length < 0)
        length = 0;
    // Cut to the record's 5 bytes; output beyond them is left untouched.
    if (length > kShortRecordSize)
        length = kShortRecordSize;
    std::memset(output, 0, static_cast<size_t>(length));
    std::memcpy(output, g_shared.shortRecords[index], static_cast<size_t>(length));
}

void InopSystem::GetMemoArea(void* output, int length) const
{
    // A negative length has to be stopped here, as the cast below would turn it into a huge size.
    if (!output || !m_memoArea || length <= 0)
        return;
    size_t n = static_cast<size_t>(length);
    if (n > kMemoBytes)
        n = kMemoBytes;
    std::memcpy(output, m_memoArea, n);
}
