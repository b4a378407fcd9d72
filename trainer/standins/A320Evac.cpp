/*
 * Describes the evacuation model for slot 12 and passes that description to the base constructor,
 * adding no state or update of its own.
 */
#include "trainer/standins/A320Evac.h"

namespace {
SimModelClass s_class{.ident = "%Z% CA320_Evac Zelk_P_0002_90 A320Evac.cpp $Revision: 0.1 $",
                      .slot = 12,
                      .tableName = "EVAC",
                      .tableVersion = "stand-in 0.1",
                      .tableDescription = "A320 evacuation"};
}

CA320_Evac::CA320_Evac(SimBlock* sim) : StandInModel(sim, s_class) {}

CA320_Evac::~CA320_Evac() = default;
