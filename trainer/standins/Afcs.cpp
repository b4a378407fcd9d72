/*
 * Supplies the class record that puts the autopilot and FD model in slot 10; no guidance is
 * computed here.
 */
#include "trainer/standins/Afcs.h"

namespace {
SimModelClass s_class{.ident = "%Z% CAfcs Zelk_P_0002_90 Afcs.cpp $Revision: 0.1 $",
                      .slot = 10,
                      .tableName = "AFCS",
                      .tableVersion = "stand-in 0.1",
                      .tableDescription = "autopilot and FD"};
}

CAfcs::CAfcs(SimBlock* sim) : StandInModel(sim, s_class) {}

CAfcs::~CAfcs() = default;
