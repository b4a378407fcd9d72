// The main window's size as the runtime folder's settings keep it from one
// run to the next.
#pragma once

#include "platform/Window.h"

class LogFileClass;

namespace kestro {
// Whether the main window shows its picture larger with its buttons and
// lever panels below the picture than beside it, at a shown client size.
bool SideBelowIsLarger(int width, int height);
} // namespace kestro

class WindowSizeSetting {
public:
    // The window given the size the settings hold, when they hold one it
    // could have been shown at.
    void Restore(CWnd& window);
    // The window's size written to the settings when it changed; false when
    // they could not be written (the log, when open, and the terminal say why).
    bool Save(CWnd& window, LogFileClass* log);

private:
    plat::ShownSize m_storedSize; // the window's size as the settings hold it
};
