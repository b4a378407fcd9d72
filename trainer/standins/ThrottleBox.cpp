/*
 * Describes the throttle box in one static record, slot 18, and passes it to the shared base
 * whenever a model is constructed.
 */
#include "trainer/standins/ThrottleBox.h"

namespace {
SimModelClass s_class{.ident = "%Z% CThrottleBox Zelk_P_0002_90 ThrottleBox.cpp $Revision: 0.1 $",
                      .slot = 18,
                      .tableName = "THROTTLE BOX",
                      .tableVersion = "stand-in 0.1",
                      .tableDescription = "throttle box"};
}

CThrottleBox::CThrottleBox(SimBlock* sim) : StandInModel(sim, s_class) {}

CThrottleBox::~CThrottleBox() = default;
