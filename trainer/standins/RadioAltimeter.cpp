/*
 * Registers no height of its own: it only describes the radio altimeter for slot 20 and forwards
 * that description, with the SimBlock, to the base class.
 */
#include "trainer/standins/RadioAltimeter.h"

namespace {
SimModelClass s_class{.ident = "%Z% ZelkP0001_02_RadioAltimeter Zelk_P_0002_90 RadioAltimeter.cpp $Revision: 0.1 $",
                      .slot = 20,
                      .tableName = "RADIO ALTIMETER",
                      .tableVersion = "stand-in 0.1",
                      .tableDescription = "radio altimeter"};
}

ZelkP0001_02_RadioAltimeter::ZelkP0001_02_RadioAltimeter(SimBlock* sim) : StandInModel(sim, s_class) {}

ZelkP0001_02_RadioAltimeter::~ZelkP0001_02_RadioAltimeter() = default;
