/*
 * Ties the cabin calls model to slot 14 through a file-local class record; stepping is left to the
 * base class, as no update is overridden.
 */
#include "trainer/standins/A320CallsSys.h"

namespace {
SimModelClass s_class{.ident = "%Z% CA320_CallsSys Zelk_P_0002_90 A320CallsSys.cpp $Revision: 0.1 $",
                      .slot = 14,
                      .tableName = "CALLS",
                      .tableVersion = "stand-in 0.1",
                      .tableDescription = "A320 cabin calls"};
}

CA320_CallsSys::CA320_CallsSys(SimBlock* sim) : StandInModel(sim, s_class) {}

CA320_CallsSys::~CA320_CallsSys() = default;
