/*
 * Fills two MCDU page managers with the same four page groups, moves them into a new flight
 * management computer, and returns it with plain pointers to both.
 */
#include "simulation/FmcComposition.h"

#include <utility>

#include "fmgc/DualFmc.h"
#include "mcdu/McduBasePage.h"
#include "mcdu/McduManagement.h"
#include "mcdu/pages_latrev/LatRevPageSet.h"
#include "mcdu/pages_perf/PerfPageSet.h"
#include "mcdu/pages_procs/ProcPageSet.h"
#include "mcdu/pages_prog/ProgPageSet.h"

ComposedFmc ComposeDualFmc(SimBlock* sim)
{
    ComposedFmc composed;
    CDualFmc::McduSides sides;
    for (int side = 0; side < 2; ++side) {
        auto mcdu = std::make_unique<CMcduManagement>();
        // A page id is looked for in the groups in this order.
        mcdu->AdoptPageGroup(std::make_unique<CPerfPageSet>());
        mcdu->AdoptPageGroup(std::make_unique<CLatRevPageSet>());
        mcdu->AdoptPageGroup(std::make_unique<CProgPageSet>());
        mcdu->AdoptPageGroup(std::make_unique<CProcPageSet>());
        // The address is taken before the move below empties mcdu. The computer owns the manager,
        // so this pointer is good only as long as composed.fmc lives.
        composed.mcdu[side] = mcdu.get();
        sides[side] = std::move(mcdu);
    }
    CMcduBasePage::ResetSharedValues();
    composed.fmc = std::make_unique<CDualFmc>(sim, 0, std::move(sides));
    return composed;
}
