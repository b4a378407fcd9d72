#include "trainer/standins/DualFmc.h"

#include "foundation/SimFields.h"
#include "foundation/VersionIdent.h"

namespace {
bool s_registered = false;
}

CDualFmc::CDualFmc(SimBlock* sim, int configuration)
    : StandInModel(sim, 4, "DUAL FMC", "dual FMGC"), m_configuration(configuration)
{
    RegisterVersionIdents(s_registered, nullptr, {"%Z% CDualFmc Zelk_P_0002_90 DualFmc.cpp $Revision: 0.1 $"});
}

CDualFmc::~CDualFmc() = default;

void CDualFmc::FmcUpdate(double dt)
{
    if (!BeginUpdate(dt))
        return;
}
