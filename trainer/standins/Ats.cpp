/*
 * Enters the autothrust model under slot 26 through the base constructor; it adds no thrust logic
 * of its own.
 */
#include "trainer/standins/Ats.h"

namespace {
SimModelClass s_class{.ident = "%Z% CAts Zelk_P_0002_90 Ats.cpp $Revision: 0.1 $",
                      .slot = 26,
                      .tableName = "ATS",
                      .tableVersion = "stand-in 0.1",
                      .tableDescription = "autothrust"};
}

CAts::CAts(SimBlock* sim) : StandInModel(sim, s_class) {}

CAts::~CAts() = default;
