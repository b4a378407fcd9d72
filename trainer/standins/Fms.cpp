#include "trainer/standins/Fms.h"

#include "foundation/SimFields.h"
#include "foundation/VersionIdent.h"

namespace {
bool s_registered = false;
}

ZelkP0001_02_Fms::ZelkP0001_02_Fms(SimBlock* sim) : StandInModel(sim, 25, "FMS", "FM equipment")
{
    RegisterVersionIdents(s_registered, nullptr, {"%Z% ZelkP0001_02_Fms Zelk_P_0002_90 Fms.cpp $Revision: 0.1 $"});
}

ZelkP0001_02_Fms::~ZelkP0001_02_Fms() = default;

void ZelkP0001_02_Fms::Update(double dt)
{
    if (!BeginUpdate(dt))
        return;
}
