// The key codes of the MCDU key record (McduInputRecord, which keeps them as
// plain int32): the line-select and slew key held (LineKey) and the function
// key held (PageKey). Characters and CLR reach the pages as scratchpad text.
#pragma once

#include <cstdint>

#include "foundation/EnumCast.h"

// A line-select or slew key; also the index of the tables a page keeps per key.
enum class McduKey : int32_t {
    kNone = 0,
    kL1 = 1,
    kL2 = 2,
    kL3 = 3,
    kL4 = 4,
    kL5 = 5,
    kL6 = 6,
    kR1 = 7,
    kR2 = 8,
    kR3 = 9,
    kR4 = 10,
    kR5 = 11,
    kR6 = 12,
    // The vertical slew keys: which of the two sends which code is the panel's choice.
    kArrowUp = 13,
    kArrowDown = 14,
    kArrowLeft = 15,
    kArrowRight = 16,
};

// A function key.
enum class McduFunctionKey : int32_t {
    kNone = 0,
    kDir = 1,
    kProg = 2,
    kPerf = 3,
    kInit = 4,
    kFlightPlan = 5,
    kSecFlightPlan = 6,
    kRadNav = 7,
    kFuelPred = 8,
    kMcduMenu = 9,
    kAirport = 10,
    kData = 11,
};

// L1..L6.
constexpr bool IsLeftKey(McduKey key)
{
    return key >= McduKey::kL1 && key <= McduKey::kL6;
}
// R1..R6.
constexpr bool IsRightKey(McduKey key)
{
    return key >= McduKey::kR1 && key <= McduKey::kR6;
}
// One of the twelve line-select keys.
constexpr bool IsLineSelectKey(McduKey key)
{
    return key >= McduKey::kL1 && key <= McduKey::kR6;
}
// The row (0..5, top first) of a line-select key.
constexpr int KeyRow(McduKey key)
{
    return (ToUnderlying(key) - 1) % 6;
}
// The left or the right key of a row (0..5).
constexpr McduKey LeftKey(int row)
{
    return FromUnderlying<McduKey>(ToUnderlying(McduKey::kL1) + row);
}
constexpr McduKey RightKey(int row)
{
    return FromUnderlying<McduKey>(ToUnderlying(McduKey::kR1) + row);
}
