/*
 * Identifies the lights model as slot 11 and leaves construction and stepping to the base class;
 * no lamp state is kept here.
 */
#include "trainer/standins/A320Lights.h"

namespace {
SimModelClass s_class{.ident = "%Z% CA320_Lights Zelk_P_0002_90 A320Lights.cpp $Revision: 0.1 $",
                      .slot = 11,
                      .tableName = "LIGHTS",
                      .tableVersion = "stand-in 0.1",
                      .tableDescription = "A320 lights"};
}

CA320_Lights::CA320_Lights(SimBlock* sim) : StandInModel(sim, s_class) {}

CA320_Lights::~CA320_Lights() = default;
