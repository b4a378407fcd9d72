// The A320 BLEED page (code 29): the generic BLEED page's items with the
// A320 label positions, three supply arrows, the ground connection and its
// own reading of the page data.
#pragma once

#include "displays/ecam/sd_pages/DisplayBleed.h"

class CA320SdBleed : public CDisplayBleed {
public:
    CA320SdBleed();

    // The ram-air valve's drawing state for its code; codes outside the
    // known range show the fault state.
    static int RamAirState(int32_t code);
    // The pack flow control valve's drawing state for its code.
    static int PackValveState(int32_t code);

protected:
    void Layout() override;
    void Draw(const uint8_t* record) override;
};
