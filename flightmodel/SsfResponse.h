// The equations of motion's answer to the simulation manager's reset: clears
// the reset and trim requests when the trim that follows a reposition ends.
#pragma once

#include "foundation/SimBlock.h"

class SsfResponse {
public:
    SsfResponse() = default;
    explicit SsfResponse(SimBlock* sim) : m_sim(sim) {}
    ~SsfResponse() = default;

    void SetSimBlock(SimBlock* sim) { m_sim = sim; }
    bool IsConnected() const { return m_sim != nullptr; }
    // Clears the reset request and the trim request; nothing without a block.
    void Acknowledge();

private:
    SimBlock* m_sim = nullptr;
};
