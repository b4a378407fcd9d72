// The list of inoperative systems for the STATUS page, kept in the shared
// block so that every model and display shares one list: up to 48 entries of
// a key and a text of up to 15 characters, read in pages of 16, and three
// warning levels that fall back to 1 at the 51st hold step after a raise.
#pragma once

#include <cstdint>

#include "foundation/SimFields.h"

class InopSystem {
public:
    static constexpr int kPageSize = 16;
    // Entries 0 to 33: the systems models fill the STATUS procedure table up
    // to index 33.
    static constexpr int kPageRecords = 34;
    static constexpr int kPageRecordSize = 20;
    static constexpr int kShortRecords = 21;
    static constexpr int kShortRecordSize = 5;
    static constexpr int kCurrentEntrySize = 24;
    static constexpr int kHoldSteps = 50;

    // Binds the block's list; the first object of the run clears the list and
    // the shared side tables.
    explicit InopSystem(SimBlock* block);
    ~InopSystem();

    void AddInopEntry(const char* text, int key);
    void RemoveInopEntry(int key);
    void AddInopAndWarn(const char* text, int key, int level1, int level2, int level3);
    void RaiseWarningLevels(int level1, int level2, int level3);
    // One hold step for all three levels; once per display update.
    void UpdateWarningLatches();
    void ResetWarningLevels();
    void GetWarningLevels(int32_t* level1, int32_t* level2, int32_t* level3);

    // Keeps one entry for the failed units of a system under base, base + 2
    // or base + 3 (one, two or three units failed).
    void SetInopUnits(bool unit1Ok, bool unit2Ok, bool unit3Ok, const char* name, int keyBase);
    void SetInopPair(bool unit1Ok, bool unit2Ok, const char* name, int keyBase);

    // Fills one page (0 to 2; other numbers are the empty page 3) of 24-byte
    // records into output[size]; result: used entries of the page.
    int GetInopPage(int page, void* output, int size);
    bool CountEntries();
    bool IsEmpty() const;
    int GetEntryCount() const { return m_entryCount; }
    int GetPageCount() const { return m_pageCount; }
    int GetPageType() const { return m_pageType; }
    // The same values under the names the display pages use.
    int GetLastPageIndex() const { return m_pageCount; }
    int GetPageAsked() const { return m_pageType; }
    void GetHeaderInts(int32_t* level1, int32_t* level2, int32_t* level3) { GetWarningLevels(level1, level2, level3); }
    // The list header (levels, count) as a 24-byte record; the last 4 bytes are zero.
    void GetWarningHeader(void* output24) const;

    void GetCurrentEntry(void* output24) const;
    void SetPageRecord(int index, const void* record20);
    void GetPageRecord(int index, void* record20) const;
    void SetStatusEntry(int index, const void* record20) { SetPageRecord(index, record20); }
    void GetShortRecord(int index, void* output, int length) const;
    // Copies up to `length` bytes (at most the 400 of the area).
    void GetMemoArea(void* output, int length) const;

    // Forgets the program-wide state, as at program start (tests).
    static void ResetForTests();

private:
    void RaiseLevel(int which, int value);
    int FirstEntryWithKey(int key) const;
    [[gnu::noinline]] void RemoveListedEntry(int key);
    void SetFailedUnitsEntry(const char* text, int key);

    uint16_t m_pageSize;
    uint16_t m_entryCount;
    uint16_t m_pageCount;
    int32_t m_pageType;
    uint8_t* m_memoArea;
    InopListArea* m_list;
    int32_t m_levels[3];
};
