#include "trainer/standins/Clock.h"

#include "foundation/SimFields.h"
#include "foundation/VersionIdent.h"

namespace {
bool s_registered = false;
}

ZelkP0001_02_Clock::ZelkP0001_02_Clock(SimBlock* sim) : StandInModel(sim, 22, "CLOCK", "cockpit clock")
{
    RegisterVersionIdents(s_registered, nullptr, {"%Z% ZelkP0001_02_Clock Zelk_P_0002_90 Clock.cpp $Revision: 0.1 $"});
}

ZelkP0001_02_Clock::~ZelkP0001_02_Clock() = default;

void ZelkP0001_02_Clock::Update(double dt)
{
    if (!BeginUpdate(dt))
        return;
}
