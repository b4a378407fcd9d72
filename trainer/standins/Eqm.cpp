#include "trainer/standins/Eqm.h"

#include "foundation/SimFields.h"
#include "foundation/VersionIdent.h"

namespace {
bool s_registered = false;
}

ZelkP0001_02_Eqm::ZelkP0001_02_Eqm(SimBlock* sim, int configuration)
    : StandInModel(sim, 3, "EQM", "equations of motion"), m_configuration(configuration)
{
    RegisterVersionIdents(s_registered, nullptr, {"%Z% ZelkP0001_02_Eqm Zelk_P_0002_90 Eqm.cpp $Revision: 0.1 $"});
}

ZelkP0001_02_Eqm::~ZelkP0001_02_Eqm() = default;

void ZelkP0001_02_Eqm::Initialise(double heightOffset)
{
    if (!m_sim)
        return;
    SimSetValueEntry& altitude = m_sim->Record(SetValueEntries[2]);
    altitude.value = m_sim->Get(TerrainElevation) + heightOffset;
    altitude.flag = 1;
    m_sim->Set(SimulationMode, 1);
}

void ZelkP0001_02_Eqm::Update(double dt)
{
    if (!BeginUpdate(dt))
        return;
}

double ZelkP0001_02_Eqm::GetGrossWeight() const
{
    return m_sim ? m_zeroFuelWeight + m_sim->Get(FuelOnBoard) : m_zeroFuelWeight;
}
