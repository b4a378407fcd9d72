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

// Holds a button press in the mouse record until the panels have had their
// turns with it: the panels read the record once per turn, so a click whose
// press and release both fell between two turns would otherwise be lost.
class CockpitClickLatch {
public:
    // The cockpit manager's two turns: the MCDU's, and the EFIS panel's and FCU's.
    static constexpr int kTurns = 2;

    void Press(CockpitMouseRecord& record, int state, int x, int y)
    {
        record = CockpitMouseRecord{state, x, y};
        m_pressState = state;
        m_unseenTurns = kTurns;
        m_releasePending = false;
    }
    void Press(CockpitMouseRecord& record, int state) { Press(record, state, record.x, record.y); }
    // A button release: clears the record now, or once every turn has seen
    // the press (unless something else, a page key, replaced it meanwhile).
    void Release(CockpitMouseRecord& record)
    {
        if (m_unseenTurns > 0 && record.state == m_pressState)
            m_releasePending = true;
        else
            record.state = MOUSE_CLEAR;
    }
    // A panel turn has read the record.
    void TurnSeen(CockpitMouseRecord& record)
    {
        if (m_unseenTurns == 0 || --m_unseenTurns > 0 || !m_releasePending)
            return;
        if (record.state == m_pressState)
            record.state = MOUSE_CLEAR;
        m_releasePending = false;
    }
    bool IsReleasePending() const { return m_releasePending; }

private:
    int m_pressState = MOUSE_CLEAR;
    int m_unseenTurns = 0;
    bool m_releasePending = false;
};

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
