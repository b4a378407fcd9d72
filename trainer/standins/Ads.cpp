/*
 * Describes the air data model for slot 13; its exemption from the freeze comes from the
 * honoursFreeze entry of the class record.
 */
#include "trainer/standins/Ads.h"

namespace {
SimModelClass s_class{.ident = "%Z% CAds Zelk_P_0002_90 Ads.cpp $Revision: 0.1 $",
                      .slot = 13,
                      .tableName = "ADS",
                      .tableVersion = "stand-in 0.1",
                      .tableDescription = "air data system",
                      .honoursFreeze = false};
}

CAds::CAds(SimBlock* sim) : StandInModel(sim, s_class) {}

CAds::~CAds() = default;
