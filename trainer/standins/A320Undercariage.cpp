#include "trainer/standins/A320Undercariage.h"

#include "foundation/SimFields.h"
#include "foundation/VersionIdent.h"

namespace {
bool s_registered = false;
}

CA320_Undercariage::CA320_Undercariage(SimBlock* sim) : StandInModel(sim, 6, "UNDERCARRIAGE", "A320 undercarriage")
{
    RegisterVersionIdents(s_registered, nullptr,
                          {"%Z% CA320_Undercariage Zelk_P_0002_90 A320Undercariage.cpp $Revision: 0.1 $"});
}

CA320_Undercariage::~CA320_Undercariage() = default;

void CA320_Undercariage::Update(double dt)
{
    if (!BeginUpdate(dt))
        return;
}
