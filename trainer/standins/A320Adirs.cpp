/*
 * Registers the model's table entry under slot 9 and, at each update, counts whether a quick
 * alignment is being requested.
 */
#include "trainer/standins/A320Adirs.h"

#include "foundation/SimFields.h"

namespace {
SimModelClass s_class{.ident = "%Z% CA320Adirs Zelk_P_0002_90 A320Adirs.cpp $Revision: 0.1 $",
                      .slot = 9,
                      .tableName = "ADIRS",
                      .tableVersion = "stand-in 0.1",
                      .tableDescription = "A320 ADIRS",
                      .honoursFreeze = false};
}

CA320Adirs::CA320Adirs(SimBlock* sim) : StandInModel(sim, s_class) {}

CA320Adirs::~CA320Adirs() = default;

void CA320Adirs::Update(double)
{
    // Counts updates, not separate requests: a byte left set for 10 updates adds 10.
    if (m_sim->Get(QuickInertialAlign) != 0)
        ++m_alignRequestsSeen;
}
