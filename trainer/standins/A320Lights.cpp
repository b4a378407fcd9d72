#include "trainer/standins/A320Lights.h"

#include "foundation/SimFields.h"
#include "foundation/VersionIdent.h"

namespace {
bool s_registered = false;
}

CA320_Lights::CA320_Lights(SimBlock* sim) : StandInModel(sim, 11, "LIGHTS", "A320 lights")
{
    RegisterVersionIdents(s_registered, nullptr, {"%Z% CA320_Lights Zelk_P_0002_90 A320Lights.cpp $Revision: 0.1 $"});
}

CA320_Lights::~CA320_Lights() = default;
