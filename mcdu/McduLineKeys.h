// The key table of a page: how each line key takes the scratchpad, the page
// each key leads to, the record its entry goes into, the flags that let a key
// lead on or take an entry, and whether this press was taken already.
#pragma once

#include <cstdint>

#include "fmgc_records/McduPageId.h"
#include "mcdu/McduKeyCodes.h"
#include "mcdu/McduPageRecords.h"

class McduLineKeys {
public:
    static constexpr int kLineKeys = 12;
    static constexpr int kKeys = 17;     // indexed by McduKey: none, the line keys, the slew keys
    static constexpr int kKeyFlags = 34; // k: target of key k; 17 + k: entry of line key k
    static constexpr int kDestinations = 13;

    // The key's place among the key flags.
    static constexpr int TargetFlag(McduKey key) { return ToUnderlying(key); }
    static constexpr int EntryFlag(McduKey key) { return kKeys + ToUnderlying(key); }

    // How line key `key` takes the scratchpad; other keys are ignored.
    void SetEntryType(McduKey key, int type);
    int GetEntryType(McduKey key) const;
    // No line key takes the scratchpad.
    void ClearEntryTypes();

    void SetKeyFlag(int position, bool on);
    bool IsKeyFlagSet(int position) const { return m_keyFlags[position] != 0; }
    // Every key may lead on and take its entry (a newly bound page).
    void SetAllKeyFlags();
    // No line key takes an entry.
    void ClearEntryFlags();

    // Whether the press of line key `key` takes its entry now: once per
    // press; the no-key code ends the press.
    bool TakesEntry(McduKey key);
    void MarkEntryTaken() { m_keyHandled = true; }

    McduPageId (&Targets())[kKeys] { return m_targets; }
    void* (&Destinations())[kDestinations] { return m_destinations; }

private:
    int32_t m_entryTypes[kLineKeys]{}; // L1, R1, L2, R2, ..., L6, R6
    void* m_destinations[kDestinations]{};
    McduPageId m_targets[kKeys]{};
    uint8_t m_keyFlags[kKeyFlags]{};
    bool m_keyHandled = false;
};
