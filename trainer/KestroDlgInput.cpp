// Main dialog: the mouse into the cockpit mouse record, the first click that
// starts the simulation, and the keyboard polls of each simulation step.
#include "trainer/KestroDlgInput.h"

#include "cockpit/PanelPosition.h"
#include "platform/Keyboard.h"
#include "trainer/CockpitManager.h"
#include "trainer/KestroDlg.h"

namespace {

struct TypedKey {
    int vKey;
    char character;
};

// Keys that type into the MCDU, in the order they are polled. Backspace is
// the MCDU's CLR key ('&').
constexpr TypedKey kMcduKeys[] = {
    {'0', '0'},      {'1', '1'},           {'2', '2'},       {'3', '3'},        {'4', '4'},         {'5', '5'},
    {'6', '6'},      {'7', '7'},           {'8', '8'},       {'9', '9'},        {'A', 'A'},         {'B', 'B'},
    {'C', 'C'},      {'D', 'D'},           {'E', 'E'},       {'F', 'F'},        {'G', 'G'},         {'H', 'H'},
    {'I', 'I'},      {'J', 'J'},           {'K', 'K'},       {'L', 'L'},        {'M', 'M'},         {'N', 'N'},
    {'O', 'O'},      {'P', 'P'},           {'Q', 'Q'},       {'R', 'R'},        {'S', 'S'},         {'T', 'T'},
    {'U', 'U'},      {'V', 'V'},           {'W', 'W'},       {'X', 'X'},        {'Y', 'Y'},         {'Z', 'Z'},
    {VK_ADD, '+'},   {VK_SUBTRACT, '-'},   {VK_DIVIDE, '/'}, {VK_DECIMAL, '.'}, {VK_OEM_PLUS, '+'}, {VK_OEM_MINUS, '-'},
    {VK_OEM_2, '/'}, {VK_OEM_PERIOD, '.'}, {VK_BACK, '&'},
};

// The character a key types into the MCDU; 0 for a key that types nothing.
char McduCharacterOfKey(int vKey)
{
    for (const TypedKey& key : kMcduKeys)
        if (key.vKey == vKey)
            return key.character;
    return 0;
}

// Panel turns a typed CLR waits after another, so that the pages see the
// first one's flag drop before the second raises it again.
constexpr int kClearTurns = 4;

} // namespace

void CKestroDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    // The starting click returns from here only when the loop has ended.
    if (!m_loopStarted)
        StartSimulation();
    m_input.Press(MOUSE_LEFT_DOWN, point.x - m_originX, point.y - m_originY);
}

void CKestroDlg::OnLButtonUp(UINT nFlags, CPoint point)
{
    (void)nFlags;
    (void)point;
    m_input.Release();
}

void CKestroDlg::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    (void)nFlags;
    // The second press of a quick pair: the keys react to a press, and a key
    // clicked twice must act twice.
    m_input.Press(MOUSE_LEFT_DOWN, point.x - m_originX, point.y - m_originY);
    UpdateData(FALSE);
}

void CKestroDlg::OnRButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    m_input.Press(MOUSE_RIGHT_DOWN, point.x - m_originX, point.y - m_originY);
}

void CKestroDlg::OnRButtonUp(UINT nFlags, CPoint point)
{
    (void)nFlags;
    (void)point;
    m_input.Release();
}

void CKestroDlg::OnRButtonDblClk(UINT nFlags, CPoint point)
{
    (void)nFlags;
    m_input.PostKnob(MOUSE_BACK, point.x - m_originX, point.y - m_originY);
}

void CKestroDlg::OnMouseMove(UINT nFlags, CPoint point)
{
    (void)nFlags;
    m_input.MovePointer(POINT{point.x - m_originX, point.y - m_originY});
}

BOOL CKestroDlg::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    // The knob under the pointer: the wheel's position is in screen pixels.
    POINT p{pt.x, pt.y};
    ScreenToClient(&p);
    m_input.MovePointer(POINT{p.x - m_originX, p.y - m_originY});
    m_input.PostKnobAtPointer(zDelta < 0 ? MOUSE_BACK : MOUSE_FORWARD);
    return CDialog::OnMouseWheel(nFlags, zDelta, pt);
}

void CKestroDlg::StartSimulation()
{
    m_loopStarted = true;
    if (m_startupFailed || GetStepCounter() != 0)
        return;
    EnableStartButtons();
    StartRealTime();
}

void CKestroDlg::PollPageKeys()
{
    m_input.PollPageKeys(m_pictureRect);
}

void CKestroDlg::PollMcduKeys()
{
    m_input.PollMcduKeys(m_cockpit);
}

void CKestroDlg::PanelTurnSeen()
{
    m_input.PanelTurnSeen();
}

void CockpitInputQueue::Reset()
{
    m_mouse = CockpitMouseRecord{};
    m_clicks.Reset();
    m_pointer = POINT{};
    m_typedHead = m_typedCount = m_clearWait = 0;
    m_lastTyped = '@';
}

void CockpitInputQueue::PollPageKeys(const RECT& pictureRect)
{
    // Every key pressed since the last poll, in order: the page keys work the
    // knob under the pointer, the others wait to be typed.
    for (int vKey = plat::TakeKeyPress(); vKey != 0; vKey = plat::TakeKeyPress()) {
        switch (vKey) {
        case VK_NEXT: m_clicks.PostKnob(m_mouse, MOUSE_FORWARD, m_pointer.x, m_pointer.y); break;
        case VK_PRIOR: m_clicks.PostKnob(m_mouse, MOUSE_BACK, m_pointer.x, m_pointer.y); break;
        case VK_HOME: m_clicks.PostKnob(m_mouse, MOUSE_RIGHT_DOWN, m_pointer.x, m_pointer.y); break;
        default:
            if (const char c = McduCharacterOfKey(vKey); c != 0 && m_typedCount < kTypedCapacity) {
                m_typed[(m_typedHead + m_typedCount) % kTypedCapacity] = c;
                ++m_typedCount;
            }
            break;
        }
    }
    // The panels find the pointer through the panel position, in picture pixels.
    CPanelPosition::SetViewOffsets(pictureRect.left, pictureRect.top, m_mouse.x, m_mouse.y);
}

void CockpitInputQueue::PollMcduKeys(kestro::CockpitManager& cockpit)
{
    // Each typed character goes to the MCDU once, in order; a CLR after
    // another waits for the pages to have seen the first.
    m_lastTyped = '@';
    while (m_typedCount > 0) {
        const char c = m_typed[m_typedHead];
        if (c == '&' && m_clearWait > 0)
            break;
        cockpit.TypeMcduCharacter(c);
        m_lastTyped = c;
        m_typedHead = (m_typedHead + 1) % kTypedCapacity;
        --m_typedCount;
        if (c == '&')
            m_clearWait = kClearTurns;
    }
}

void CockpitInputQueue::PanelTurnSeen()
{
    m_clicks.TurnSeen(m_mouse);
    if (m_clearWait > 0)
        --m_clearWait;
}
