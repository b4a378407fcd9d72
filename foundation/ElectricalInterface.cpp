/*
 * Ties a numbered consumer to the powered state of its two buses. ConnectConsumer copies the bus
 * numbers from the consumer's record, IsPowered refreshes a flag for each bus, and
 * ReportPowerState turns those flags into load marks in the same record. They belong in that
 * order, because ReportPowerState does not read the bus tables itself.
 */
#include "foundation/ElectricalInterface.h"

#include "foundation/VersionIdent.h"

namespace {

bool g_registered = false;

// Powered byte of a bus; a number beyond the table leaves the flag as it was.
void RefreshFlag(const SimBlock& block, bool familyTable, int32_t bus, uint8_t& flag)
{
    if (bus <= -1) {
        flag = 0;
        return;
    }
    // The tables differ in length: bus 11 is read for aircraft types 10 to 14, but for other types
    // it leaves the flag untouched.
    if (familyTable) {
        if (bus < 12)
            flag = block.Record(ElectricalBuses12[static_cast<uint32_t>(bus)]).powered;
    } else {
        if (bus < 10)
            flag = block.Record(ElectricalBuses10[static_cast<uint32_t>(bus)]).powered;
    }
}

} // namespace

ZelkP0001_02_ElectricalInterface::ZelkP0001_02_ElectricalInterface()
    : m_primaryBus(-1),
      m_primaryPowered(0),
      m_secondaryBus(-1),
      m_secondaryPowered(0),
      m_consumer(0),
      m_block(nullptr),
      m_connected(0)
{
    RegisterVersionIdents(g_registered, "Electrical Interface Class ",
                          {"%Z% ZelkP0001_02_ElectricalInterface Zelk1010:05 ElectricalInterface.cpp $Revision: 1.2 $",
                           "%Z% ZelkP0001_02_ElectricalInterface Zelk1010:05 ElectricalInterface.h $Revision: 1.2 $"});
}

ZelkP0001_02_ElectricalInterface::~ZelkP0001_02_ElectricalInterface() = default;

void ZelkP0001_02_ElectricalInterface::ConnectConsumer(SimBlock* block, int consumer, int)
{
    m_block = block;
    m_consumer = consumer;
    // Cleared before the range check, so a consumer number outside 0..75 leaves both buses at -1
    // and the next IsPowered returns false.
    m_primaryBus = -1;
    m_secondaryBus = -1;
    m_connected = 0;
    if (block && consumer >= 0 && consumer < kConsumers) {
        const ElectricalConsumer& c = block->Record(ElectricalConsumers[static_cast<uint32_t>(consumer)]);
        m_primaryBus = c.primaryBus;
        m_secondaryBus = c.secondaryBus;
        m_connected = 1;
    }
}

bool ZelkP0001_02_ElectricalInterface::IsPowered()
{
    if (!m_block)
        return false;
    const int32_t type = m_block->Get(AircraftType);
    const bool family = type >= 10 && type <= 14;
    RefreshFlag(*m_block, family, m_primaryBus, m_primaryPowered);
    RefreshFlag(*m_block, family, m_secondaryBus, m_secondaryPowered);
    return m_primaryPowered != 0 || m_secondaryPowered != 0;
}

void ZelkP0001_02_ElectricalInterface::ReportPowerState(bool consumerOn)
{
    // m_connected is set only after the range check, which keeps the stored number a valid index
    // below.
    if (!m_connected || !m_block)
        return;
    ElectricalConsumer& c = m_block->Record(ElectricalConsumers[static_cast<uint32_t>(m_consumer)]);
    if (!consumerOn) {
        c.loadOnPrimary = 0;
        c.loadOnSecondary = 0;
    } else if (m_primaryPowered) {
        // The primary bus wins when both are powered, so the load is never marked on two buses.
        c.loadOnPrimary = 1;
        c.loadOnSecondary = 0;
    } else if (m_secondaryPowered) {
        c.loadOnPrimary = 0;
        c.loadOnSecondary = 1;
    } else {
        c.loadOnPrimary = 0;
        c.loadOnSecondary = 0;
    }
}
