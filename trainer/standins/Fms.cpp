#include "trainer/standins/Fms.h"

namespace {
SimModelClass s_class{.ident = "%Z% ZelkP0001_02_Fms Zelk_P_0002_90 Fms.cpp $Revision: 0.1 $",
                      .slot = 25,
                      .tableName = "FMS",
                      .tableVersion = "stand-in 0.1",
                      .tableDescription = "FM equipment"};
}

ZelkP0001_02_Fms::ZelkP0001_02_Fms(SimBlock* sim) : StandInModel(sim, s_class) {}

ZelkP0001_02_Fms::~ZelkP0001_02_Fms() = default;
