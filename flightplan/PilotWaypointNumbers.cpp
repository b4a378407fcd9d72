/*
 * Hands out numbers from one static set of counters, with name kinds mapped to array slots before
 * each lookup.
 */
#include "flightplan/PilotWaypointNumbers.h"

#include "foundation/NumericHelpers.h"

int PilotWaypointNumbers::s_counters[kKinds] = {};

namespace {
// The counter of a name kind: 0 "LL", 1 "PBD", 3, 4 "PD", 5 "PDX".
int CounterIndex(int kind)
{
    // Kind 2 has no counter, so kinds 3 to 5 sit one slot lower: kind 5 uses slot 4.
    switch (kind) {
    case 0: return 0;
    case 1: return 1;
    case 3: return 2;
    case 4: return 3;
    case 5: return 4;
    default: return -1;
    }
}
} // namespace

void PilotWaypointNumbers::Reset()
{
    for (int& counter : s_counters)
        counter = 0;
}

void PilotWaypointNumbers::Set(const int counters[kKinds])
{
    // Indexed by slot, not kind: counters[2] belongs to kind 3.
    for (int i = 0; i < kKinds; ++i)
        s_counters[i] = LimitInt(0, counters[i], 19);
}

int PilotWaypointNumbers::Get(int kind)
{
    const int index = CounterIndex(kind);
    return index < 0 ? 0 : s_counters[index];
}

int PilotWaypointNumbers::Next(int kind)
{
    const int index = CounterIndex(kind);
    if (index < 0 || s_counters[index] >= 20)
        return 0;
    // Incremented before returning: 0 gives 1, 19 gives 20.
    return ++s_counters[index];
}
