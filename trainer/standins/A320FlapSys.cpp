#include "trainer/standins/A320FlapSys.h"

#include "foundation/SimFields.h"
#include "foundation/VersionIdent.h"

namespace {
bool s_registered = false;
}

CA320_FlapSys::CA320_FlapSys(SimBlock* sim) : StandInModel(sim, 19, "FLAPS", "A320 flaps and slats")
{
    RegisterVersionIdents(s_registered, nullptr, {"%Z% CA320_FlapSys Zelk_P_0002_90 A320FlapSys.cpp $Revision: 0.1 $"});
}

CA320_FlapSys::~CA320_FlapSys() = default;

void CA320_FlapSys::Update(double dt)
{
    if (!BeginUpdate(dt))
        return;
}
