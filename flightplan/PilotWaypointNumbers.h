// The numbers of the pilot-defined waypoint names (LL01, PBD02, PD03, ...):
// one counter per name kind, shared by both plans and both MCDU sides, saved
// and restored with a plan.
#pragma once

class PilotWaypointNumbers {
public:
    static constexpr int kKinds = 5;

    // Every counter back to 0: a new computer and a re-initialised page start afresh.
    static void Reset();
    // Counters in the order LL, PBD, PDX, PD and the fifth kind; each kept to 0..19.
    static void Set(const int counters[kKinds]);
    // The last number given to a name kind (0 "LL", 1 "PBD", 3, 4 "PD", 5 "PDX"); 0 for any other kind.
    static int Get(int kind);
    // The next number of a name kind; 0 once it has given 20, or for a kind without a counter.
    static int Next(int kind);

private:
    static int s_counters[kKinds];
};
