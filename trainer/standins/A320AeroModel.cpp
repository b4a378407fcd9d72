/*
 * Gives the aerodynamics model its identity, slot 1 and table texts, and hands them with the
 * caller's SimBlock to the StandInModel base at construction.
 */
#include "trainer/standins/A320AeroModel.h"

namespace {
SimModelClass s_class{.ident = "%Z% A320AeroModel Zelk_P_0002_90 A320AeroModel.cpp $Revision: 0.1 $",
                      .slot = 1,
                      .tableName = "AERO MODEL",
                      .tableVersion = "stand-in 0.1",
                      .tableDescription = "A320 aerodynamics"};
}

A320AeroModel::A320AeroModel(SimBlock* sim) : StandInModel(sim, s_class) {}

A320AeroModel::~A320AeroModel() = default;
