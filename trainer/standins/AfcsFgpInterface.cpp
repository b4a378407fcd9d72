/*
 * Connects the FCU interface model to slot 21 by way of its class record. The constructor only
 * forwards to the base, and no data passes between the FCU and autopilot here.
 */
#include "trainer/standins/AfcsFgpInterface.h"

namespace {
SimModelClass s_class{.ident = "%Z% ZelkP0001_02_AfcsFgpInterface Zelk_P_0002_90 AfcsFgpInterface.cpp $Revision: 0.1 $",
                      .slot = 21,
                      .tableName = "FCU INTERFACE",
                      .tableVersion = "stand-in 0.1",
                      .tableDescription = "FCU interface"};
}

ZelkP0001_02_AfcsFgpInterface::ZelkP0001_02_AfcsFgpInterface(SimBlock* sim) : StandInModel(sim, s_class) {}

ZelkP0001_02_AfcsFgpInterface::~ZelkP0001_02_AfcsFgpInterface() = default;
