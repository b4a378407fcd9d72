/*
 * Takes a fuel quantity posted in set-value entry 7, keeps it and publishes it as FuelOnBoard; the
 * getter answers from the kept copy.
 */
#include "trainer/standins/A320FuelModel.h"

#include "foundation/SimFields.h"

namespace {
SimModelClass s_class{.ident = "%Z% A320_FuelModel Zelk_P_0002_90 A320FuelModel.cpp $Revision: 0.1 $",
                      .slot = 15,
                      .tableName = "FUEL",
                      .tableVersion = "stand-in 0.1",
                      .tableDescription = "A320 fuel system"};
}

A320_FuelModel::A320_FuelModel(SimBlock* sim) : StandInModel(sim, s_class) {}

A320_FuelModel::~A320_FuelModel() = default;

void A320_FuelModel::Update(double)
{
    SimSetValueEntry& fuel = m_sim->Record(SetValueEntries[7]);
    if (fuel.flag) {
        m_fuel = fuel.value;
        // Clearing the flag makes a posted value apply once, so later writes to FuelOnBoard are
        // not overwritten at every update.
        fuel.flag = 0;
        m_sim->Set(FuelOnBoard, m_fuel);
    }
}

double A320_FuelModel::GetFuelQuantity() const
{
    if (!m_sim)
        return 0.0;
    int type = m_sim->Get(AircraftType);
    // The kept quantity is not changed here: with 8000 set, type 12 reads 8000 and type 11 reads
    // 0.
    return (type == 10 || type == 12 || type == 13) ? m_fuel : 0.0;
}
