// A model's slot of the model table in the shared block: its name, version and
// description, and its last initialisation error with a running count.
#pragma once

#include <cstdint>

#include "foundation/ErrorReport.h"
#include "foundation/SimFields.h"

class ZelkP0001_02_InitMessage : public Zelk_ErrorReport {
public:
    // Enabled for slots 1 to 40; other slots write nothing.
    ZelkP0001_02_InitMessage(SimBlock* block, int slot);
    ~ZelkP0001_02_InitMessage() override;

    void SetInitMessage(const char* name, const char* version, const char* description);
    void SetInitError(const char* source, const char* text);

    bool IsEnabled() const { return m_enabled != 0; }

private:
    int32_t m_slot;
    uint8_t m_enabled;
    SimBlock* m_block;
};
