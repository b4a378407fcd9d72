#include "trainer/standins/A320Evac.h"

#include "foundation/SimFields.h"
#include "foundation/VersionIdent.h"

namespace {
bool s_registered = false;
}

CA320_Evac::CA320_Evac(SimBlock* sim) : StandInModel(sim, 12, "EVAC", "A320 evacuation")
{
    RegisterVersionIdents(s_registered, nullptr, {"%Z% CA320_Evac Zelk_P_0002_90 A320Evac.cpp $Revision: 0.1 $"});
}

CA320_Evac::~CA320_Evac() = default;
