// Inside of the keyboard state: the translation of toolkit key events and the
// feed from the application's event filter. Layer-only.
#pragma once

class QKeyEvent;
class QObject;
class QEvent;

namespace plat {

// The virtual-key code of a key event (0 when the key has none).
int VirtualKeyOfEvent(const QKeyEvent* event);
// A toolkit key and modifiers for a virtual-key code, for injected events.
bool ToolkitKeyOfVirtualKey(int vk, int& key, int& modifiers, char& text);
// Called for every event the application delivers; feeds the key state from
// events of the keyboard window.
void KeyboardObserveEvent(QObject* receiver, QEvent* event);

} // namespace plat
