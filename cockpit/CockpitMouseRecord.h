// The main dialog's mouse record that every panel step receives.
#pragma once

#include <cstdint>

// Mouse states of the cockpit: the state stays until the next mouse event.
enum CockpitMouseState : int32_t {
    MOUSE_CLEAR = 0,      // no button (every button-up)
    MOUSE_LEFT_DOWN = 1,  // left button held
    MOUSE_RIGHT_DOWN = 2, // right button held (also the home key)
    MOUSE_BACK = 3,       // wheel towards the user, right double click, page-up: pulls a knob
    MOUSE_FORWARD = 4,    // wheel away from the user, page-down: pushes a knob
    MOUSE_DBL_CLK = 5,    // left double click
};

struct CockpitMouseRecord {
    int32_t state = MOUSE_CLEAR;
    int32_t x = 0; // relative to the main picture's origin
    int32_t y = 0;
};
static_assert(sizeof(CockpitMouseRecord) == 12, "three ints");

// Display text of a state, as the trainer's event log shows it.
inline const char* CockpitMouseStateName(int state)
{
    switch (state) {
    case MOUSE_CLEAR: return "CLEAR";
    case MOUSE_LEFT_DOWN: return "LEFT_DOWN";
    case MOUSE_RIGHT_DOWN: return "RIGHT_DOWN";
    case MOUSE_BACK: return "BACK";
    case MOUSE_FORWARD: return "FORWARD";
    case MOUSE_DBL_CLK: return "DBL CLK";
    default: return "";
    }
}
