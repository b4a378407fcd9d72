/*
 * Sets up the dual FMGC model under slot 4 and keeps the caller's configuration number, which is
 * stored without a range check.
 */
#include "trainer/standins/DualFmc.h"

namespace {
SimModelClass s_class{.ident = "%Z% CDualFmc Zelk_P_0002_90 DualFmc.cpp $Revision: 0.1 $",
                      .slot = 4,
                      .tableName = "DUAL FMC",
                      .tableVersion = "stand-in 0.1",
                      .tableDescription = "dual FMGC"};
}

CDualFmc::CDualFmc(SimBlock* sim, int configuration) : StandInModel(sim, s_class), m_configuration(configuration) {}

CDualFmc::~CDualFmc() = default;
