#include "trainer/standins/Afcs.h"

#include "foundation/SimFields.h"
#include "foundation/VersionIdent.h"

namespace {
bool s_registered = false;
}

CAfcs::CAfcs(SimBlock* sim) : StandInModel(sim, 10, "AFCS", "autopilot and FD")
{
    RegisterVersionIdents(s_registered, nullptr, {"%Z% CAfcs Zelk_P_0002_90 Afcs.cpp $Revision: 0.1 $"});
}

CAfcs::~CAfcs() = default;

void CAfcs::Update(double dt)
{
    if (!BeginUpdate(dt))
        return;
}
