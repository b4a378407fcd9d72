/*
 * Gives the display management model slot 8 and its table texts, then relies on the base class for
 * everything beyond construction and destruction.
 */
#include "trainer/standins/DisplaySystem.h"

namespace {
SimModelClass s_class{.ident = "%Z% DisplaySystem Zelk_P_0002_90 DisplaySystem.cpp $Revision: 0.1 $",
                      .slot = 8,
                      .tableName = "DISPLAY SYSTEM",
                      .tableVersion = "stand-in 0.1",
                      .tableDescription = "display management"};
}

DisplaySystem::DisplaySystem(SimBlock* sim) : StandInModel(sim, s_class) {}

DisplaySystem::~DisplaySystem() = default;
