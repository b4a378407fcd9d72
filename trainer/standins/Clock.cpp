/*
 * Describes the cockpit clock for slot 22 and hands that to the base class; no time is counted
 * here, as no update is overridden.
 */
#include "trainer/standins/Clock.h"

namespace {
SimModelClass s_class{.ident = "%Z% ZelkP0001_02_Clock Zelk_P_0002_90 Clock.cpp $Revision: 0.1 $",
                      .slot = 22,
                      .tableName = "CLOCK",
                      .tableVersion = "stand-in 0.1",
                      .tableDescription = "cockpit clock"};
}

ZelkP0001_02_Clock::ZelkP0001_02_Clock(SimBlock* sim) : StandInModel(sim, s_class) {}

ZelkP0001_02_Clock::~ZelkP0001_02_Clock() = default;
