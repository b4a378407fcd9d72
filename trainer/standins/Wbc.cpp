/*
 * Describes the weight and balance model to its base in slot 16, and limits the value entered.
 */
#include "trainer/standins/Wbc.h"

namespace {
SimModelClass s_class{.ident = "%Z% ZelkP0001_02_Wbc Zelk_P_0002_90 Wbc.cpp $Revision: 0.1 $",
                      .slot = 16,
                      .tableName = "WBC",
                      .tableVersion = "stand-in 0.1",
                      .tableDescription = "weight and balance"};
}

ZelkP0001_02_Wbc::ZelkP0001_02_Wbc(SimBlock* sim) : StandInModel(sim, s_class) {}

ZelkP0001_02_Wbc::~ZelkP0001_02_Wbc() = default;

void ZelkP0001_02_Wbc::SetEntry(double value)
{
    // 10 is held as 15, 50 as 40, and 27.5 stays.
    m_cg = value < 15.0 ? 15.0 : (value > 40.0 ? 40.0 : value);
}
