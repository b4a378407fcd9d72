/*
 * Stores how the line keys take text and whether they may. TakesEntry combines a key's entry flag
 * with the handled mark, which MarkEntryTaken sets and the no-key code clears.
 */
#include "mcdu/McduLineKeys.h"

namespace {
// The place of a line key among the entry types: L1, R1, L2, R2, ..., L6, R6.
int EntryTypeIndex(McduKey key)
{
    // L1 gives 0, R1 gives 1 and R6 gives 5 * 2 + 1 = 11.
    return KeyRow(key) * 2 + (IsRightKey(key) ? 1 : 0);
}
} // namespace

void McduLineKeys::SetEntryType(McduKey key, int type)
{
    if (!IsLineSelectKey(key))
        return;
    m_entryTypes[EntryTypeIndex(key)] = type;
}

int McduLineKeys::GetEntryType(McduKey key) const
{
    return m_entryTypes[EntryTypeIndex(key)];
}

void McduLineKeys::ClearEntryTypes()
{
    for (int32_t& type : m_entryTypes)
        type = kEntryNone;
}

void McduLineKeys::SetKeyFlag(int position, bool on)
{
    if (position >= 0 && position < kKeyFlags)
        m_keyFlags[position] = on ? 1 : 0;
}

void McduLineKeys::SetAllKeyFlags()
{
    for (uint8_t& flag : m_keyFlags)
        flag = 1;
}

void McduLineKeys::ClearEntryFlags()
{
    for (int i = EntryFlag(McduKey::kL1); i <= EntryFlag(McduKey::kR6); ++i)
        m_keyFlags[i] = 0;
}

// Does not mark the press itself: it can return true again until the caller uses MarkEntryTaken.
bool McduLineKeys::TakesEntry(McduKey key)
{
    if (key == McduKey::kNone) {
        m_keyHandled = false;
        return false;
    }
    return IsLineSelectKey(key) && m_keyFlags[EntryFlag(key)] != 0 && !m_keyHandled;
}
