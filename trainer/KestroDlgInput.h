// The main dialog's input queues: the mouse events that wait for the panels'
// turns, the pointer the page keys and the wheel act under, and the typed
// characters that wait to go to the MCDU one step at a time.
#pragma once

#include "cockpit/CockpitMouseRecord.h"
#include "platform/Gdi.h"

namespace kestro {
class CockpitManager;
}

class CockpitInputQueue {
public:
    // Nothing waiting, the pointer at the picture's origin.
    void Reset();

    // A button pressed or released, a knob worked, the pointer moved: in
    // picture pixels.
    void Press(int state, int x, int y) { m_clicks.Press(m_mouse, state, x, y); }
    void Release() { m_clicks.Release(m_mouse); }
    void PostKnob(int state, int x, int y) { m_clicks.PostKnob(m_mouse, state, x, y); }
    void PostKnobAtPointer(int state) { PostKnob(state, m_pointer.x, m_pointer.y); }
    void MovePointer(POINT picturePoint) { m_pointer = picturePoint; }

    // The keys pressed since the last poll, each once and in order; the
    // panels then find the pointer through the panel position.
    void PollPageKeys(const RECT& pictureRect);
    // The typed characters to the MCDU, in order.
    void PollMcduKeys(kestro::CockpitManager& cockpit);
    // A panel turn has read the mouse record.
    void PanelTurnSeen();

    CockpitMouseRecord& GetMouseRecord() { return m_mouse; }
    const CockpitMouseRecord& GetMouseRecord() const { return m_mouse; }
    int GetMouseEventsWaiting() const { return m_clicks.Waiting(); }
    int GetTypedWaiting() const { return m_typedCount; }
    char GetLastTypedCharacter() const { return m_lastTyped; }

private:
    static constexpr int kTypedCapacity = 64;

    CockpitMouseRecord m_mouse;
    CockpitMouseQueue m_clicks;        // each event stays in m_mouse until the panels saw it
    POINT m_pointer{};                 // where the pointer is, in picture pixels
    char m_typed[kTypedCapacity] = {}; // typed characters not yet given to the MCDU
    int m_typedHead = 0;
    int m_typedCount = 0;
    int m_clearWait = 0; // panel turns until a typed CLR may follow another
    char m_lastTyped = '@';
};
