// Main dialog: the mouse into the cockpit mouse record, the first click that
// starts the simulation, and the keyboard polls of each simulation step.
#include "trainer/KestroDlg.h"

#include "cockpit/PanelPosition.h"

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

bool IsDown(SHORT state)
{
    return (static_cast<uint16_t>(state) & 0x8000u) != 0;
}

} // namespace

void CKestroDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    // The starting click returns from here only when the loop has ended.
    if (!m_loopStarted)
        StartSimulation();
    m_clicks.Press(m_mouse, MOUSE_LEFT_DOWN, point.x - m_originX, point.y - m_originY);
}

void CKestroDlg::OnLButtonUp(UINT nFlags, CPoint point)
{
    (void)nFlags;
    (void)point;
    m_clicks.Release(m_mouse);
}

void CKestroDlg::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    (void)nFlags;
    m_clicks.Press(m_mouse, MOUSE_DBL_CLK, point.x - m_originX, point.y - m_originY);
    UpdateData(FALSE);
}

void CKestroDlg::OnRButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    m_clicks.Press(m_mouse, MOUSE_RIGHT_DOWN, point.x - m_originX, point.y - m_originY);
}

void CKestroDlg::OnRButtonUp(UINT nFlags, CPoint point)
{
    (void)nFlags;
    (void)point;
    m_clicks.Release(m_mouse);
}

void CKestroDlg::OnRButtonDblClk(UINT nFlags, CPoint point)
{
    (void)nFlags;
    (void)point;
    m_clicks.Press(m_mouse, MOUSE_BACK);
}

BOOL CKestroDlg::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    m_mouse.state = zDelta < 0 ? MOUSE_BACK : MOUSE_FORWARD;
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
    // The panels find the pointer through the panel position, in picture pixels.
    CPanelPosition::SetViewOffsets(m_pictureRect.left, m_pictureRect.top, m_mouse.x, m_mouse.y);
    // A later key wins: Home over Page Up over Page Down.
    if (IsDown(GetAsyncKeyState(VK_NEXT)))
        m_mouse.state = MOUSE_FORWARD;
    if (IsDown(GetAsyncKeyState(VK_PRIOR)))
        m_mouse.state = MOUSE_BACK;
    if (IsDown(GetAsyncKeyState(VK_HOME)))
        m_mouse.state = MOUSE_RIGHT_DOWN;
}

void CKestroDlg::PollMcduKeys()
{
    m_noKey = true;
    for (const TypedKey& key : kMcduKeys)
        m_lastTyped = TypeKey(GetAsyncKeyState(key.vKey), key.character, m_lastTyped);
    if (m_noKey)
        m_lastTyped = '@';
}

char CKestroDlg::TypeKey(SHORT keyState, char key, char lastTyped)
{
    // Held means down and found down by the previous poll as well, so a fresh
    // press types from the second poll that sees it.
    const uint16_t state = static_cast<uint16_t>(keyState);
    const bool held = (state & 0x8000u) != 0 && (state & 0x0001u) == 0;
    if (!held)
        return lastTyped;
    if (key != lastTyped)
        m_cockpit.TypeMcduCharacter(key);
    m_noKey = false;
    return key;
}
