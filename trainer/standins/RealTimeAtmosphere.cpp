#include "trainer/standins/RealTimeAtmosphere.h"

namespace {
SimModelClass s_class{.ident = "%Z% RealTimeAtmosphere Zelk_P_0002_90 RealTimeAtmosphere.cpp $Revision: 0.1 $",
                      .slot = 7,
                      .tableName = "RT ATMOSPHERE",
                      .tableVersion = "stand-in 0.1",
                      .tableDescription = "weather atmosphere",
                      .honoursFreeze = false};
}

RealTimeAtmosphere::RealTimeAtmosphere(SimBlock* sim) : StandInModel(sim, s_class) {}

RealTimeAtmosphere::~RealTimeAtmosphere() = default;
