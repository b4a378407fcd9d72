#include "trainer/standins/RealTimeAtmosphere.h"

#include "foundation/SimFields.h"
#include "foundation/VersionIdent.h"

namespace {
bool s_registered = false;
}

RealTimeAtmosphere::RealTimeAtmosphere(SimBlock* sim) : StandInModel(sim, 7, "RT ATMOSPHERE", "weather atmosphere")
{
    RegisterVersionIdents(s_registered, nullptr,
                          {"%Z% RealTimeAtmosphere Zelk_P_0002_90 RealTimeAtmosphere.cpp $Revision: 0.1 $"});
}

RealTimeAtmosphere::~RealTimeAtmosphere() = default;

void RealTimeAtmosphere::Update()
{
    BeginUpdate(0.0, false);
}
