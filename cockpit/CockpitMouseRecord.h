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

// The mouse events of the cockpit in the order they came. The panels read
// the record only on their turns (the MCDU's, then the EFIS panel's and the
// FCU's, every other step), so each event stays in the record until both
// turns have read it and only then makes way for the next: a click quicker
// than the turns, or a second click before the first was seen, is neither
// lost nor merged with the next. With nothing waiting the record keeps the
// last event (a held button stays held).
class CockpitMouseQueue {
public:
    static constexpr int kTurns = 2;
    // Events waiting beyond this replace the last one waiting, so that the
    // latest button state (a release) is never dropped.
    static constexpr int kCapacity = 128;

    // A button pressed at (x, y): its state.
    void Press(CockpitMouseRecord& record, int state, int x, int y)
    {
        m_button = CockpitMouseRecord{state, x, y};
        Push(record, m_button);
    }
    // A button released: MOUSE_CLEAR where it was pressed.
    void Release(CockpitMouseRecord& record)
    {
        m_button.state = MOUSE_CLEAR;
        Push(record, m_button);
    }
    // A knob pulled, pushed or stepped (the wheel, the page keys, Home) at
    // (x, y): for one round of turns, then the buttons' state again.
    void PostKnob(CockpitMouseRecord& record, int state, int x, int y)
    {
        Push(record, CockpitMouseRecord{state, x, y});
        Push(record, CockpitMouseRecord{m_button.state, x, y});
    }
    // A panel turn has read the record: the next event when both have.
    void TurnSeen(CockpitMouseRecord& record)
    {
        if (m_unseenTurns > 0)
            --m_unseenTurns;
        if (m_unseenTurns == 0 && m_count > 0) {
            Show(record, m_events[m_head]);
            m_head = (m_head + 1) % kCapacity;
            --m_count;
        }
    }
    int Waiting() const { return m_count; }
    void Reset()
    {
        m_head = m_count = m_unseenTurns = 0;
        m_button = CockpitMouseRecord{};
    }

private:
    void Push(CockpitMouseRecord& record, const CockpitMouseRecord& event)
    {
        if (m_count == 0 && m_unseenTurns == 0) {
            Show(record, event);
            return;
        }
        if (m_count == kCapacity) {
            m_events[(m_head + m_count - 1) % kCapacity] = event;
            return;
        }
        m_events[(m_head + m_count) % kCapacity] = event;
        ++m_count;
    }
    void Show(CockpitMouseRecord& record, const CockpitMouseRecord& event)
    {
        record = event;
        m_unseenTurns = kTurns;
    }

    CockpitMouseRecord m_events[kCapacity];
    int m_head = 0;
    int m_count = 0;
    int m_unseenTurns = 0;
    CockpitMouseRecord m_button; // the buttons' state and the last press's place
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
