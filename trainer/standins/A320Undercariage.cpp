#include "trainer/standins/A320Undercariage.h"

namespace {
SimModelClass s_class{.ident = "%Z% CA320_Undercariage Zelk_P_0002_90 A320Undercariage.cpp $Revision: 0.1 $",
                      .slot = 6,
                      .tableName = "UNDERCARRIAGE",
                      .tableVersion = "stand-in 0.1",
                      .tableDescription = "A320 undercarriage"};
}

CA320_Undercariage::CA320_Undercariage(SimBlock* sim) : StandInModel(sim, s_class) {}

CA320_Undercariage::~CA320_Undercariage() = default;
