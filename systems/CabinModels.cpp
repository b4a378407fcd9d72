// The A320 lights, cabin calls and evacuation models.
#include "systems/CabinModels.h"

namespace {
// Each model class has one static record, which its constructor hands to the SimModel base.
SimModelClass s_lights{.ident = "%Z% CA320_Lights Zelk_P_0002_90 CabinModels.cpp $Revision: 1.1 $"};
SimModelClass s_calls{.ident = "%Z% CA320_CallsSys Zelk_P_0002_90 CabinModels.cpp $Revision: 1.1 $"};
SimModelClass s_evac{.ident = "%Z% CA320_Evac Zelk_P_0002_90 CabinModels.cpp $Revision: 1.1 $"};
} // namespace

CA320_Lights::CA320_Lights(SimBlock* sim) : SimModel(sim, s_lights)
{
    // The power interface is tied to consumer 43 here, because the empty Update leaves no later
    // step that would do it.
    m_power.ConnectConsumer(sim, kConsumer);
}

CA320_Lights::~CA320_Lights() = default;

CA320_CallsSys::CA320_CallsSys(SimBlock* sim) : SimModel(sim, s_calls) {}

CA320_CallsSys::~CA320_CallsSys() = default;

CA320_Evac::CA320_Evac(SimBlock* sim) : SimModel(sim, s_evac) {}

CA320_Evac::~CA320_Evac() = default;
