#include "trainer/standins/A320FltCtls.h"

namespace {
SimModelClass s_class{.ident = "%Z% CA320FltCtls Zelk_P_0002_90 A320FltCtls.cpp $Revision: 0.1 $",
                      .slot = 2,
                      .tableName = "FLT CTLS",
                      .tableVersion = "stand-in 0.1",
                      .tableDescription = "A320 flight controls",
                      .honoursFreeze = false};
}

CA320FltCtls::CA320FltCtls(SimBlock* sim) : StandInModel(sim, s_class) {}

CA320FltCtls::~CA320FltCtls() = default;
