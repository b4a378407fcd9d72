/*
 * Marks the FM equipment as powered by writing five fields of the shared FmsInputs record at each
 * update, leaving the rest of the record alone.
 */
#include "trainer/standins/Fms.h"

#include "fmgc/SimFields.h"

namespace {
SimModelClass s_class{.ident = "%Z% ZelkP0001_02_Fms Zelk_P_0002_90 Fms.cpp $Revision: 0.1 $",
                      .slot = 25,
                      .tableName = "FMS",
                      .tableVersion = "stand-in 0.1",
                      .tableDescription = "FM equipment"};
}

ZelkP0001_02_Fms::ZelkP0001_02_Fms(SimBlock* sim) : StandInModel(sim, s_class) {}

ZelkP0001_02_Fms::~ZelkP0001_02_Fms() = default;

void ZelkP0001_02_Fms::Update(double)
{
    // Both boxes and both MCDUs on, as the electrical network will say.
    FmsInputBlock& inputs = m_sim->Record(FmsInputs);
    // Written at every update, so a field cleared elsewhere is back at 1 after the next one.
    inputs.Fms1Powered = 1;
    inputs.Fms2Powered = 1;
    inputs.LeftMcduSupply = 1;
    inputs.RightMcduSupply = 1;
    inputs.McduDisplaySupply = 1;
}
