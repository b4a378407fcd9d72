/*
 * Sets up the engines model under slot 17 and counts the updates that find a quick engine start
 * requested.
 */
#include "trainer/standins/A320Engines.h"

#include "foundation/SimFields.h"

namespace {
SimModelClass s_class{.ident = "%Z% A320Engines Zelk_P_0002_90 A320Engines.cpp $Revision: 0.1 $",
                      .slot = 17,
                      .tableName = "ENGINES",
                      .tableVersion = "stand-in 0.1",
                      .tableDescription = "A320 engines"};
}

A320Engines::A320Engines(SimBlock* sim) : StandInModel(sim, s_class) {}

A320Engines::~A320Engines() = default;

void A320Engines::Update(double)
{
    // The request is read but not cleared, so one left set for three updates adds three to the
    // count.
    if (m_sim->Get(QuickEngineStart) != 0)
        ++m_startRequestsSeen;
}
