// Inside of the application object. Layer-only.
#pragma once

class QWidget;

namespace plat {

// The widget of the program's main window, or null.
QWidget* MainWindowWidget();

} // namespace plat

namespace plat {
// Marks the program as ending: PumpMessages answers false from now on.
void RequestQuit();
} // namespace plat

namespace plat {
// Makes the toolkit's chooser window the one behind GetOpenFileName and
// GetSaveFileName (platform/FileChooser.h).
void InstallFileChooserWindow();
} // namespace plat
