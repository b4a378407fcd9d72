// The SD page tables: A320 panel ids to page codes and generic ids, the
// key-light codes, the ALL key's next page and each flight phase's page.
// Values from outside programs go through the tables' defaults.
#pragma once

#include "foundation/FlightPhase.h"

namespace SdTables {

// A320 panel ids 2..15 and what each maps to; any other id is CRUISE.
struct A320Row {
    int id;
    int pageCode;
    int genericId;
};
inline constexpr A320Row kA320Rows[] = {
    {2, 30, 2},   // ENG
    {3, 29, 3},   // BLEED
    {4, 8, 4},    // PRESS
    {5, 21, 5},   // ELEC
    {6, 23, 7},   // HYD
    {7, 22, 14},  // FUEL
    {8, 13, 9},   // APU
    {9, 24, 10},  // COND
    {10, 25, 11}, // DOOR
    {11, 26, 12}, // WHEEL
    {12, 27, 13}, // F/CTL
    {15, 19, 17}, // STS
};
inline constexpr int kCruiseCode = 28;
inline constexpr int kCruiseGenericId = 128;
inline constexpr int kNoPageA320 = 127;

constexpr int PageCodeOfA320(int id)
{
    for (const A320Row& row : kA320Rows)
        if (row.id == id)
            return row.pageCode;
    return kCruiseCode;
}

constexpr int A320ToGeneric(int id)
{
    for (const A320Row& row : kA320Rows)
        if (row.id == id)
            return row.genericId;
    return kCruiseGenericId;
}

// Generic ids to A320 ids; ELEC DC (6) shows the one ELEC page.
constexpr int GenericToA320(int genericId)
{
    if (genericId == 6)
        return 5;
    for (const A320Row& row : kA320Rows)
        if (row.genericId == genericId)
            return row.id;
    return kNoPageA320;
}

// The panel's key light of a page code; 99 lights no key.
constexpr int KeyLightA320(int pageCode)
{
    for (const A320Row& row : kA320Rows)
        if (row.pageCode == pageCode)
            return row.id;
    return 99;
}

// The ALL key's order, used by both sets on their own ids.
constexpr int NextPage(int id)
{
    constexpr int order[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17, 128};
    constexpr int count = static_cast<int>(sizeof order / sizeof order[0]);
    for (int i = 0; i < count; ++i)
        if (order[i] == id)
            return order[(i + 1) % count];
    return 128;
}

constexpr bool IsIgnoredRequestA320(int request)
{
    return request == -1 || request == 0 || request == 1 || request == 14 || request == 16 || request == 17;
}

// The page of each ECAM flight phase 1..11: generic id and A320 id
// (-1: no page, CRUISE).
struct PhaseRow {
    int genericId;
    int a320Id;
};
inline constexpr PhaseRow kPhaseDefaults[12] = {
    {128, -1}, // outside 1..11
    {11, 10},  // 1 PARKED: DOOR
    {12, 11},  // 2 TAXI: WHEEL
    {2, 2},    // 3 TAKEOFF: ENGINE
    {2, 2},    // 4 80 KNOTS
    {2, 2},    // 5 LIFT OFF
    {128, -1}, // 6 AIRBORNE: CRUISE
    {12, 11},  // 7 LANDING: WHEEL
    {12, 11},  // 8 TOUCHDOWN
    {11, 10},  // 9 FLT END: DOOR
    {11, 10},  // 10 SHUT DOWN
    {11, 10},  // 11 AT GATE
};

constexpr const PhaseRow& PhaseDefault(int phase)
{
    const bool known = phase >= ToUnderlying(EcamPof::Parked) && phase <= ToUnderlying(EcamPof::AtGate);
    return kPhaseDefaults[known ? phase : 0];
}
constexpr int PhaseDefaultGeneric(int phase)
{
    return PhaseDefault(phase).genericId;
}
constexpr int PhaseDefaultA320(int phase)
{
    return PhaseDefault(phase).a320Id;
}

} // namespace SdTables
