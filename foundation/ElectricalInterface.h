// Links an equipment model to the electrical network in the shared block: the
// model is a numbered consumer, powered while its primary or secondary bus is.
#pragma once

#include <cstdint>

#include "foundation/ErrorReport.h"
#include "foundation/SimFields.h"

class ZelkP0001_02_ElectricalInterface : public Zelk_ErrorReport {
public:
    static constexpr int kConsumers = 76;

    ZelkP0001_02_ElectricalInterface();
    ~ZelkP0001_02_ElectricalInterface() override;

    // Keeps the block and consumer number and reads the consumer's buses.
    void ConnectConsumer(SimBlock* block, int consumer, int unused = 0);
    // Refreshes the powered flags from the bus table of the aircraft type.
    bool IsPowered();
    // Writes the consumer's load flags from the last IsPowered.
    void ReportPowerState(bool consumerOn);

    bool IsConnected() const { return m_connected != 0; }
    int GetPrimaryBus() const { return m_primaryBus; }
    int GetSecondaryBus() const { return m_secondaryBus; }

private:
    int32_t m_primaryBus;
    uint8_t m_primaryPowered;
    int32_t m_secondaryBus;
    uint8_t m_secondaryPowered;
    int32_t m_consumer;
    SimBlock* m_block;
    uint8_t m_connected;
};
