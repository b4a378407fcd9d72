/*
 * Places the radio communications model in slot 23 through its class record; no frequencies or
 * messages are handled here.
 */
#include "trainer/standins/Comms.h"

namespace {
SimModelClass s_class{.ident = "%Z% CComms Zelk_P_0002_90 Comms.cpp $Revision: 0.1 $",
                      .slot = 23,
                      .tableName = "COMMS",
                      .tableVersion = "stand-in 0.1",
                      .tableDescription = "radio communications"};
}

CComms::CComms(SimBlock* sim) : StandInModel(sim, s_class) {}

CComms::~CComms() = default;
