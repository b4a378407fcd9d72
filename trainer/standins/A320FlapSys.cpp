/*
 * Places the flaps and slats model in slot 19 by handing its class record to the base; it computes
 * no flap position or movement itself.
 */
#include "trainer/standins/A320FlapSys.h"

namespace {
SimModelClass s_class{.ident = "%Z% CA320_FlapSys Zelk_P_0002_90 A320FlapSys.cpp $Revision: 0.1 $",
                      .slot = 19,
                      .tableName = "FLAPS",
                      .tableVersion = "stand-in 0.1",
                      .tableDescription = "A320 flaps and slats"};
}

CA320_FlapSys::CA320_FlapSys(SimBlock* sim) : StandInModel(sim, s_class) {}

CA320_FlapSys::~CA320_FlapSys() = default;
