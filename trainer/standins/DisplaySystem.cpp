#include "trainer/standins/DisplaySystem.h"

#include "foundation/SimFields.h"
#include "foundation/VersionIdent.h"

namespace {
bool s_registered = false;
}

DisplaySystem::DisplaySystem(SimBlock* sim) : StandInModel(sim, 8, "DISPLAY SYSTEM", "display management")
{
    RegisterVersionIdents(s_registered, nullptr,
                          {"%Z% DisplaySystem Zelk_P_0002_90 DisplaySystem.cpp $Revision: 0.1 $"});
}

DisplaySystem::~DisplaySystem() = default;

void DisplaySystem::Update(double dt)
{
    if (!BeginUpdate(dt))
        return;
}
