#include "trainer/standins/StandInModel.h"

#include "foundation/InitMessage.h"
#include "foundation/SimFields.h"

StandInModel::StandInModel(SimBlock* sim, int slot, const char* name, const char* description)
    : m_sim(sim), m_slot(slot)
{
    ZelkP0001_02_InitMessage message(sim, slot);
    message.SetInitMessage(name, "stand-in 0.1", description);
}

StandInModel::~StandInModel() = default;

bool StandInModel::BeginUpdate(double dt, bool honoursFreeze)
{
    if (!m_sim)
        return false;
    if (honoursFreeze && m_sim->Get(FreezeByte) != 0)
        return false;
    m_lastDt = dt;
    ++m_updates;
    return true;
}
