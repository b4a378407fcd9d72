/*
 * Starts the equations of motion by posting an altitude and setting the mode word, and adds up the
 * gross weight. No motion is integrated here.
 */
#include "trainer/standins/Eqm.h"

#include "foundation/SimFields.h"

namespace {
SimModelClass s_class{.ident = "%Z% ZelkP0001_02_Eqm Zelk_P_0002_90 Eqm.cpp $Revision: 0.1 $",
                      .slot = 3,
                      .tableName = "EQM",
                      .tableVersion = "stand-in 0.1",
                      .tableDescription = "equations of motion"};
}

ZelkP0001_02_Eqm::ZelkP0001_02_Eqm(SimBlock* sim, int configuration)
    : StandInModel(sim, s_class), m_configuration(configuration)
{}

ZelkP0001_02_Eqm::~ZelkP0001_02_Eqm() = default;

void ZelkP0001_02_Eqm::Initialise(double heightOffset)
{
    if (!m_sim)
        return;
    SimSetValueEntry& altitude = m_sim->Record(SetValueEntries[2]);
    // Terrain at 120 with an offset of 5.5 posts 125.5; the flag then marks the value as pending.
    altitude.value = m_sim->Get(TerrainElevation) + heightOffset;
    altitude.flag = 1;
    m_sim->Set(SimulationMode, 1);
}

double ZelkP0001_02_Eqm::GetGrossWeight() const
{
    // Without a block the fuel share is left out: 50000 alone, against 58000 with 8000 of fuel on
    // board.
    return m_sim ? m_zeroFuelWeight + m_sim->Get(FuelOnBoard) : m_zeroFuelWeight;
}
