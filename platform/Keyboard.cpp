/*
 * Turns toolkit key events into Windows virtual-key state that can be polled. KeyboardObserveEvent
 * maps each accepted event to a key code and records it in one shared KeyState; GetAsyncKeyState
 * and TakeKeyPress then read that state independently, one per key, the other in order of
 * pressing. SetKeyboardWindow chooses whose events count, with the main window as the default.
 * InjectKeyEvent goes the other way: it builds a toolkit event from a virtual key and sends it to
 * a widget, without touching the state itself.
 */
#include "platform/Keyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <array>
#include <unordered_map>

#include "platform/App.h"
#include "platform/AppPrivate.h"
#include "platform/KeyboardPrivate.h"
#include "platform/WindowPrivate.h"

namespace plat {

namespace {

// Three views of the same presses: `down` is the key's current position, `pressed` stays set until
// GetAsyncKeyState reads it, and `presses` is a ring buffer emptied by TakeKeyPress. Reading one
// leaves the others as they are.
struct KeyState {
    std::array<bool, 256> down{};
    std::array<bool, 256> pressed{};
    // Presses not yet taken, oldest at head.
    std::array<uint8_t, kKeyPressCapacity> presses{};
    size_t pressHead = 0;
    size_t pressCount = 0;
    // Key codes by hardware scan code, so that a release finds the key its
    // press found whatever the modifiers did in between.
    std::unordered_map<quint32, int> byScanCode;
};

// Built on the first call and shared by all functions here without a lock.
KeyState& State()
{
    static KeyState s_state;
    return s_state;
}

// Not owned. KeyboardWidget dereferences it before the handle is checked, so the object must
// outlive its time here; null selects the main window.
CWnd* g_keyboardWindow = nullptr;

// A chosen window that is no longer live gives null rather than the main window, and
// KeyboardObserveEvent then ignores the event.
QWidget* KeyboardWidget()
{
    if (g_keyboardWindow != nullptr) {
        HWND h = g_keyboardWindow->m_hWnd;
        return IsLiveWindow(h) ? h->widget.data() : nullptr;
    }
    return MainWindowWidget();
}

struct KeyPair {
    int qtKey;
    int vk;
};

// Keys of the main keyboard (without the keypad modifier).
constexpr KeyPair kMainKeys[] = {
    {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Plus, VK_OEM_PLUS},
    {Qt::Key_Minus, VK_OEM_MINUS},
    {Qt::Key_Underscore, VK_OEM_MINUS},
    {Qt::Key_Slash, VK_OEM_2},
    {Qt::Key_Question, VK_OEM_2},
    {Qt::Key_Period, VK_OEM_PERIOD},
    {Qt::Key_Greater, VK_OEM_PERIOD},
    {Qt::Key_Comma, VK_OEM_COMMA},
    {Qt::Key_Less, VK_OEM_COMMA},
    {Qt::Key_Semicolon, VK_OEM_1},
    {Qt::Key_Colon, VK_OEM_1},
    {Qt::Key_QuoteLeft, VK_OEM_3},
    {Qt::Key_AsciiTilde, VK_OEM_3},
    // Shifted digits of a US keyboard: the digit key itself.
    {Qt::Key_Exclam, '1'},
    {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},
};

// Keys of the numeric keypad.
constexpr KeyPair kKeypadKeys[] = {
    {Qt::Key_Plus, VK_ADD},     {Qt::Key_Minus, VK_SUBTRACT}, {Qt::Key_Asterisk, VK_MULTIPLY},
    {Qt::Key_Slash, VK_DIVIDE}, {Qt::Key_Period, VK_DECIMAL}, {Qt::Key_Comma, VK_DECIMAL},
    {Qt::Key_Enter, VK_RETURN}, {Qt::Key_Return, VK_RETURN},  {Qt::Key_Home, VK_HOME},
    {Qt::Key_End, VK_END},      {Qt::Key_PageUp, VK_PRIOR},   {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_Left, VK_LEFT},    {Qt::Key_Right, VK_RIGHT},    {Qt::Key_Up, VK_UP},
    {Qt::Key_Down, VK_DOWN},    {Qt::Key_Insert, VK_INSERT},  {Qt::Key_Delete, VK_DELETE},
};

} // namespace

// Returns 0 for a key without a mapping, which KeyboardObserveEvent drops.
int VirtualKeyOfEvent(const QKeyEvent* event)
{
    int key = event->key();
    bool keypad = (event->modifiers() & Qt::KeypadModifier) != 0;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 'A' + (key - Qt::Key_A);
    // Key_5 gives VK_NUMPAD0 + 5 from the keypad and '5' from the main row.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return keypad ? VK_NUMPAD0 + (key - Qt::Key_0) : '0' + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return VK_F1 + (key - Qt::Key_F1);
    // The keypad table has to come first because both tables hold some of the same keys: Key_Plus
    // is VK_ADD here but VK_OEM_PLUS below. A keypad key missing from this table, such as
    // Key_Equal, still falls through to the main one.
    if (keypad) {
        for (const KeyPair& p : kKeypadKeys) {
            if (p.qtKey == key)
                return p.vk;
        }
    }
    for (const KeyPair& p : kMainKeys) {
        if (p.qtKey == key)
            return p.vk;
    }
    return 0;
}

// On false, `key` is left unset while `modifiers` and `text` are already cleared, so callers must
// check the result before using `key`.
bool ToolkitKeyOfVirtualKey(int vk, int& key, int& modifiers, char& text)
{
    modifiers = Qt::NoModifier;
    text = 0;
    if (vk >= 'A' && vk <= 'Z') {
        key = Qt::Key_A + (vk - 'A');
        text = (char)vk;
        return true;
    }
    if (vk >= '0' && vk <= '9') {
        key = Qt::Key_0 + (vk - '0');
        text = (char)vk;
        return true;
    }
    // The keypad modifier lets VirtualKeyOfEvent map the event back: VK_NUMPAD7 becomes Key_7 with
    // the modifier, and returns as VK_NUMPAD7 instead of '7'.
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) {
        key = Qt::Key_0 + (vk - VK_NUMPAD0);
        modifiers = Qt::KeypadModifier;
        text = (char)('0' + (vk - VK_NUMPAD0));
        return true;
    }
    if (vk >= VK_F1 && vk <= VK_F12) {
        key = Qt::Key_F1 + (vk - VK_F1);
        return true;
    }
    static const struct {
        int vk;
        int key;
        bool keypad;
        char text;
    } kTable[] = {
        {VK_ADD, Qt::Key_Plus, true, '+'},
        {VK_SUBTRACT, Qt::Key_Minus, true, '-'},
        {VK_MULTIPLY, Qt::Key_Asterisk, true, '*'},
        {VK_DIVIDE, Qt::Key_Slash, true, '/'},
        {VK_DECIMAL, Qt::Key_Period, true, '.'},
        {VK_OEM_PLUS, Qt::Key_Equal, false, '='},
        {VK_OEM_MINUS, Qt::Key_Minus, false, '-'},
        {VK_OEM_2, Qt::Key_Slash, false, '/'},
        {VK_OEM_PERIOD, Qt::Key_Period, false, '.'},
        {VK_OEM_COMMA, Qt::Key_Comma, false, ','},
        {VK_OEM_1, Qt::Key_Semicolon, false, ';'},
        {VK_OEM_3, Qt::Key_QuoteLeft, false, '`'},
        {VK_BACK, Qt::Key_Backspace, false, 0},
        {VK_TAB, Qt::Key_Tab, false, 0},
        {VK_RETURN, Qt::Key_Return, false, 0},
        {VK_SHIFT, Qt::Key_Shift, false, 0},
        {VK_CONTROL, Qt::Key_Control, false, 0},
        {VK_MENU, Qt::Key_Alt, false, 0},
        {VK_PAUSE, Qt::Key_Pause, false, 0},
        {VK_CAPITAL, Qt::Key_CapsLock, false, 0},
        {VK_ESCAPE, Qt::Key_Escape, false, 0},
        {VK_SPACE, Qt::Key_Space, false, ' '},
        {VK_PRIOR, Qt::Key_PageUp, false, 0},
        {VK_NEXT, Qt::Key_PageDown, false, 0},
        {VK_END, Qt::Key_End, false, 0},
        {VK_HOME, Qt::Key_Home, false, 0},
        {VK_LEFT, Qt::Key_Left, false, 0},
        {VK_UP, Qt::Key_Up, false, 0},
        {VK_RIGHT, Qt::Key_Right, false, 0},
        {VK_DOWN, Qt::Key_Down, false, 0},
        {VK_INSERT, Qt::Key_Insert, false, 0},
        {VK_DELETE, Qt::Key_Delete, false, 0},
    };
    for (const auto& e : kTable) {
        if (e.vk == vk) {
            key = e.key;
            modifiers = e.keypad ? Qt::KeypadModifier : Qt::NoModifier;
            text = e.text;
            return true;
        }
    }
    return false;
}

void KeyboardObserveEvent(QObject* receiver, QEvent* event)
{
    QEvent::Type t = event->type();
    if (t != QEvent::KeyPress && t != QEvent::KeyRelease && t != QEvent::WindowDeactivate)
        return;
    auto* widget = qobject_cast<QWidget*>(receiver);
    QWidget* source = KeyboardWidget();
    // Compares top-level windows, so a key delivered to a child control counts for the window that
    // holds it.
    if (widget == nullptr || source == nullptr || widget->window() != source)
        return;
    KeyState& s = State();
    // Only held keys are forgotten; presses already recorded can still be read afterwards.
    if (t == QEvent::WindowDeactivate) {
        // Keys released while another window has the focus never reach us.
        s.down.fill(false);
        s.byScanCode.clear();
        return;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    quint32 scan = key->nativeScanCode();
    int vk = 0;
    // With Num Lock changed in between, a key pressed as VK_NUMPAD7 may be released as VK_HOME.
    // Looking up the scan code clears VK_NUMPAD7, which would otherwise stay down.
    if (t == QEvent::KeyRelease && scan != 0) {
        auto it = s.byScanCode.find(scan);
        if (it != s.byScanCode.end())
            vk = it->second;
    }
    // Reached by presses, by releases with no remembered press, and by injected events, which
    // carry scan code 0.
    if (vk == 0)
        vk = VirtualKeyOfEvent(key);
    // The code indexes arrays of 256 entries, and 0 must stay out of the queue because
    // TakeKeyPress returns it for "empty".
    if (vk <= 0 || vk > 255)
        return;
    if (t == QEvent::KeyPress) {
        // Tested before `down` is set below, so a press reported again while the key is held
        // counts once.
        if (!key->isAutoRepeat() && !s.down[(size_t)vk]) {
            s.pressed[(size_t)vk] = true;
            // When the queue is full the newest press is left out of it, though `pressed` still
            // records it. The slot wraps: with a capacity of 4, head 3 and count 2, it is (3 + 2)
            // % 4 = 1.
            if (s.pressCount < s.presses.size()) {
                s.presses[(s.pressHead + s.pressCount) % s.presses.size()] = (uint8_t)vk;
                ++s.pressCount;
            }
        }
        // Auto-repeat sets this too, so a key still held after the state was cleared shows as down
        // again without counting as a new press.
        s.down[(size_t)vk] = true;
        if (scan != 0)
            s.byScanCode[scan] = vk;
    } else if (!key->isAutoRepeat()) {
        // Auto-repeat releases are skipped, since the key is still physically held.
        s.down[(size_t)vk] = false;
        if (scan != 0)
            s.byScanCode.erase(scan);
    }
}

void SetKeyboardWindow(CWnd* window)
{
    g_keyboardWindow = window;
}

// Leaves the chosen keyboard window alone. The queue's old bytes may stay, as a count of 0 makes
// them unreachable.
void ResetKeyboardState()
{
    State().down.fill(false);
    State().pressed.fill(false);
    State().byScanCode.clear();
    State().pressHead = 0;
    State().pressCount = 0;
}

// Removes and returns the oldest queued press, or 0 when none waits.
int TakeKeyPress()
{
    KeyState& s = State();
    if (s.pressCount == 0)
        return 0;
    const int vk = s.presses[s.pressHead];
    s.pressHead = (s.pressHead + 1) % s.presses.size();
    --s.pressCount;
    return vk;
}

void InjectKeyEvent(CWnd* window, int vKey, bool down, bool autoRepeat)
{
    if (window == nullptr || !IsLiveWindow(window->m_hWnd) || window->m_hWnd->widget == nullptr)
        return;
    int key = 0;
    int modifiers = 0;
    char text = 0;
    if (!ToolkitKeyOfVirtualKey(vKey, key, modifiers, text))
        return;
    // Sends to the focused widget when it lies in the same top-level window, as a real key would
    // go there; otherwise to the window's own widget.
    QWidget* target = window->m_hWnd->widget;
    QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && focus->window() == target->window())
        target = focus;
    QKeyEvent e(down ? QEvent::KeyPress : QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers),
                text != 0 ? QString(QChar::fromLatin1(text)) : QString(), autoRepeat);
    // Delivered before the call returns, so the event can live on the stack.
    QCoreApplication::sendEvent(target, &e);
}

} // namespace plat

// The high bit means held now, the low bit pressed since the last call for this key. Reading
// clears the low bit, so a second caller won't see the same press.
SHORT GetAsyncKeyState(int vKey)
{
    if (vKey < 0 || vKey > 255)
        return 0;
    plat::KeyState& s = plat::State();
    unsigned result = 0;
    if (s.down[(size_t)vKey])
        result |= 0x8000u;
    if (s.pressed[(size_t)vKey])
        result |= 0x0001u;
    s.pressed[(size_t)vKey] = false;
    // Bit 0x8000 becomes the sign: held and newly pressed is 0x8001, or -32767, so a negative
    // result means the key is down.
    return (SHORT)(uint16_t)result;
}
